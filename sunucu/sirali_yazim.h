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
#include <QList>
#include <QVariant>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class OrtakOkuma;
class Sorgu;
class Veritabani;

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

// A long list ordered by date first, cut into date ranges that are each read and written on
// their own thread (those of an OrtakOkuma, in the request's one snapshot): the range whose
// turn it is sends its text as it goes, the ones after it keep theirs until their turn, and
// no range begins further than a few ahead of the one being sent (the memory stays that of
// a few ranges when the client reads slower than we write). The text is the same bytes as
// the ranges written one after another on one thread.
class SiraliParcalar
{
public:
    // One range's writer: its values go into `j` (a list is open in it); `akit()` between
    // rows hands what was written on when it is this range's turn.
    class Parca
    {
    public:
        JsonYazici j;
        void akit()
        {
            if (j.sonuc().size() >= JsonYazici::PARCA && s_.sirada_a_.load(std::memory_order_acquire) == i_)
                s_.gonder(j);
        }

    private:
        friend class SiraliParcalar;
        Parca(SiraliParcalar& s, int i) : s_(s), i_(i) {}
        SiraliParcalar& s_;
        const int i_;
    };

    // Threads beside the request's for a whole list (each reads and writes its range: four
    // in all leave the machine to the client reading the list and to other requests), and
    // the ranges a whole list is cut into (more than threads: one long range would leave
    // the others idle at the end).
    static constexpr int EK_OKUYUCU = 3;
    static constexpr int ARALIK_SAYISI = 32;

    // `y` has the list open; `n` ranges.
    SiraliParcalar(JsonYazici& y, int n);
    SiraliParcalar(const SiraliParcalar&) = delete;
    SiraliParcalar& operator=(const SiraliParcalar&) = delete;

    // Runs yaz(i, parca) for every range over the threads of `o` and sends the texts in the
    // ranges' order; returns once all went on. The first failure (of a range, or of sending)
    // is thrown here, after every thread ended, and no range begins after it.
    void calistir(OrtakOkuma& o, const std::function<void(int, Parca&)>& yaz);

    // Dates that begin ranges of about `boy` rows each (the first range begins before all
    // of them), from the rows per date in ascending date order. A date is never cut: its
    // rows, ties of every later key included, stay in one range.
    static std::vector<QByteArray> sinirlar(const std::vector<std::pair<QByteArray, qint64>>& gunler, qint64 boy);
    // The borders of a whole list made of the rows of `tablolar` (each with `tarih` and
    // `company_id`, bound as ?1 from `d`): ranges of about equal rows, ARALIK_SAYISI of them
    // unless that makes them smaller than `en_az` rows.
    static std::vector<QByteArray> tarih_sinirlari(Veritabani& db, std::initializer_list<const char*> tablolar, const QList<QVariant>& d, qint64 en_az);
    // Merges counts per date given in ascending order into one such list.
    static void gunleri_ekle(std::vector<std::pair<QByteArray, qint64>>& gunler, const std::vector<std::pair<QByteArray, qint64>>& ek);
    // The condition of range k among sinirlar.size() + 1 ranges (ascending) on `sutun`, with
    // its bounds as the parameters ?`alt_no` and ?`alt_no`+1: empty for a single range.
    static QString kosul(const QString& sutun, const std::vector<QByteArray>& sinirlar, int k, int alt_no);
    // Binds the bounds `kosul` named.
    static void bagla(Sorgu& s, const std::vector<QByteArray>& sinirlar, int k, int alt_no);

private:
    void gonder(JsonYazici& j);
    void gonder(QByteArray& metin);
    void bitti(int i, QByteArray metin);

    JsonYazici& y_;
    const int n_;
    std::mutex m_;
    std::condition_variable sira_degisti_;
    int sirada_ = 0;                       // the range whose text goes on now
    std::atomic<int> sirada_a_{0};         // the same, read by a range between its rows
    std::vector<std::optional<QByteArray>> biten_;   // finished ranges waiting for their turn
    std::vector<QByteArray> bos_metinler_;           // texts sent, their memory for the next ranges
    std::exception_ptr hata_;
};
