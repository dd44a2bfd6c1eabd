#pragma once
// A long list written on several threads: the thread of the request reads its rows (SQLite
// steps one statement on one connection, in the request's snapshot) and gathers them in
// pieces of some thousands; other threads write each piece as JSON text, and the texts go on
// to the list's writer in the order the pieces were made, on the request's thread. The
// texts are the same bytes as one thread writing row after row.
//
// No worker outlives the list: the destructor (a failure of a read or of the connection
// included) waits for the pieces in hand and stops the workers, so what a piece's writing
// uses needs only to live as long as the SiraliYazim (declare it after).

#include "json_yazici.h"

#include <QByteArray>
#include <QByteArrayView>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SiraliYazim
{
public:
    // `y` has the list open; the pieces' values go into it.
    explicit SiraliYazim(JsonYazici& y);
    ~SiraliYazim();
    SiraliYazim(const SiraliYazim&) = delete;
    SiraliYazim& operator=(const SiraliYazim&) = delete;

    // A piece: `yaz` runs on another thread and writes its values into the list open in the
    // writer it is given; `sonra` runs on this thread once the piece's text went on (to take
    // back what the piece used). Waits while too many pieces are on their way.
    void ekle(std::function<void(JsonYazici&)> yaz, std::function<void()> sonra = {});
    // Every piece's text in order. The first failure of a piece's writing is thrown here (or
    // by `ekle`).
    void bitir();

    // Rows per piece for a list whose rows take about `varsayilan`'s worth: the tests set a
    // few rows (`/_test/ayar`), so that a small fixture crosses many pieces' borders.
    static int parca_boyu(int varsayilan)
    {
        const int t = test_parca_boyu.load(std::memory_order_relaxed);
        return t > 0 ? t : varsayilan;
    }
    static std::atomic<int> test_parca_boyu;   // 0: each list's own size

private:
    struct Is {
        std::function<void(JsonYazici&)> yaz;
        std::function<void()> sonra;
        QByteArray metin;
        std::exception_ptr hata;
        bool bitti = false;
    };
    void teslim_et(bool onundekini_bekle);
    void calis();
    void durdur();

    JsonYazici& y_;
    std::mutex m_;
    std::condition_variable is_var_, bitti_;
    std::deque<std::unique_ptr<Is>> sira_;   // every piece not yet handed on, in order
    std::deque<Is*> bekleyen_;               // those no worker took yet
    std::vector<std::thread> isciler_;
    std::vector<QByteArray> metinler_;       // texts handed on, their memory for the next pieces
    bool dur_ = false;
};

// The rows of one piece as a statement gave them, copied (a statement's texts last until its
// next step): the fields of a row one after another, read back in the same order.
class SatirBlogu
{
public:
    void temizle()
    {
        metin_.resize(0);
        alanlar_.clear();
        satir_ = 0;
    }
    void metin(QByteArrayView m)
    {
        alanlar_.push_back(Alan{nullptr, metin_.size(), m.size()});
        metin_.append(m.data(), m.size());
    }
    // A text that lives longer than the list (a name in a table read before): not copied.
    void kalici(QByteArrayView m) { alanlar_.push_back(Alan{m.data() ? m.data() : "", 0, m.size()}); }
    void tam(qint64 n) { alanlar_.push_back(Alan{nullptr, n, -1}); }
    void satir_bitti() { ++satir_; }
    int satir_sayisi() const { return satir_; }

    // The fields from the first, in the order they were added.
    class Okuyucu
    {
    public:
        explicit Okuyucu(const SatirBlogu& b) : b_(b) {}
        QByteArrayView metin()
        {
            const Alan& a = b_.alanlar_[i_++];
            return a.p ? QByteArrayView(a.p, a.n) : QByteArrayView(b_.metin_.constData() + a.deger, a.n);
        }
        qint64 tam() { return b_.alanlar_[i_++].deger; }

    private:
        const SatirBlogu& b_;
        size_t i_ = 0;
    };

private:
    struct Alan {
        const char* p;    // a lasting text; null: copied into metin_ at `deger`, or a number
        qint64 deger;
        qsizetype n;      // the text's size
    };
    QByteArray metin_;
    std::vector<Alan> alanlar_;
    int satir_ = 0;
};

// A list of statement rows written in pieces: `oku` is called with the piece being filled,
// `yaz` (on a worker) writes a filled piece's rows, read back in the order `oku` added them.
// Pieces are kept and filled again (fresh memory costs a fault per page the first time).
class SatirListesi
{
public:
    using Yazan = std::function<void(const SatirBlogu&, JsonYazici&)>;
    SatirListesi(JsonYazici& y, int parca_boyu, Yazan yaz) : parca_boyu_(SiraliYazim::parca_boyu(parca_boyu)), yaz_(std::move(yaz)), y_(y), yazim_(y)
    {
        dolan_ = yeni();
    }
    // The piece the next row goes into; call `satir_bitti` after each row.
    SatirBlogu& blok() { return *dolan_; }
    void satir_bitti()
    {
        dolan_->satir_bitti();
        if (dolan_->satir_sayisi() >= parca_boyu_)
            gonder();
    }
    // The rest, all in order. A list of one piece is written on this thread.
    void bitir()
    {
        if (!gonderildi_) {
            if (dolan_->satir_sayisi() > 0)
                yaz_(*dolan_, y_);
            y_.akit();
            return;
        }
        if (dolan_->satir_sayisi() > 0)
            gonder();
        yazim_.bitir();
    }

private:
    std::shared_ptr<SatirBlogu> yeni()
    {
        std::shared_ptr<SatirBlogu> b;
        if (bos_.empty()) {
            b = std::make_shared<SatirBlogu>();
        } else {
            b = std::move(bos_.back());
            bos_.pop_back();
        }
        b->temizle();
        return b;
    }
    void gonder()
    {
        gonderildi_ = true;
        std::shared_ptr<SatirBlogu> b = std::move(dolan_);
        dolan_ = yeni();
        yazim_.ekle([b, this](JsonYazici& j) { yaz_(*b, j); }, [b, this] { bos_.push_back(b); });
    }

    const int parca_boyu_;
    Yazan yaz_;
    JsonYazici& y_;
    std::vector<std::shared_ptr<SatirBlogu>> bos_;
    std::shared_ptr<SatirBlogu> dolan_;
    bool gonderildi_ = false;
    SiraliYazim yazim_;   // last: its workers stop before anything above goes
};
