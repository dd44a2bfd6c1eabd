#include "sirali_yazim.h"

#include "veritabani.h"

#include <algorithm>

namespace {

// Three writers keep up with one thread stepping SQLite (a row costs it about as much to
// step as to write); the machine is shared with the client and the other requests.
constexpr int ISCI_SAYISI = 3;
// Pieces on their way at most: the workers never wait for the reader, and the memory stays
// that of a few pieces when the client reads slower than we write.
constexpr size_t YOLDAKI_EN_COK = 2 * ISCI_SAYISI + 2;

} // namespace

std::atomic<int> SiraliYazim::test_parca_boyu{0};

SiraliYazim::SiraliYazim(JsonYazici& y) : y_(y) {}

SiraliYazim::~SiraliYazim() { durdur(); }

void SiraliYazim::durdur()
{
    {
        const std::lock_guard<std::mutex> k(m_);
        dur_ = true;
    }
    is_var_.notify_all();
    for (std::thread& t : isciler_)
        t.join();
    isciler_.clear();
}

void SiraliYazim::calis()
{
    for (;;) {
        Is* is = nullptr;
        QByteArray metin;
        {
            std::unique_lock<std::mutex> k(m_);
            is_var_.wait(k, [this] { return dur_ || !bekleyen_.empty(); });
            if (dur_)
                return;
            is = bekleyen_.front();
            bekleyen_.pop_front();
            if (!metinler_.empty()) {
                metin = std::move(metinler_.back());
                metinler_.pop_back();
            }
        }
        std::exception_ptr hata;
        try {
            JsonYazici j;
            j.bellek_ver(std::move(metin));
            j.dizi_ac();
            is->yaz(j);
            metin = j.al();
        } catch (...) {
            hata = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> k(m_);
            is->metin = std::move(metin);
            is->hata = hata;
            is->bitti = true;
        }
        bitti_.notify_all();
    }
}

void SiraliYazim::ekle(std::function<void(JsonYazici&)> yaz, std::function<void()> sonra)
{
    if (isciler_.empty()) {
        isciler_.reserve(ISCI_SAYISI);
        for (int i = 0; i < ISCI_SAYISI; ++i)
            isciler_.emplace_back([this] { calis(); });
    }
    auto is = std::make_unique<Is>();
    is->yaz = std::move(yaz);
    is->sonra = std::move(sonra);
    {
        const std::lock_guard<std::mutex> k(m_);
        bekleyen_.push_back(is.get());
        sira_.push_back(std::move(is));
    }
    is_var_.notify_one();
    teslim_et(false);
    for (;;) {
        {
            const std::lock_guard<std::mutex> k(m_);
            if (sira_.size() < YOLDAKI_EN_COK)
                return;
        }
        teslim_et(true);
    }
}

void SiraliYazim::bitir()
{
    for (;;) {
        {
            const std::lock_guard<std::mutex> k(m_);
            if (sira_.empty())
                return;
        }
        teslim_et(true);
    }
}

// The finished pieces at the head, handed on in order; with `onundekini_bekle` at least the
// first one (waiting for it). The text goes on outside the lock: sending may wait for the
// client.
void SiraliYazim::teslim_et(bool onundekini_bekle)
{
    for (;;) {
        std::unique_ptr<Is> is;
        {
            std::unique_lock<std::mutex> k(m_);
            if (onundekini_bekle)
                bitti_.wait(k, [this] { return sira_.empty() || sira_.front()->bitti; });
            if (sira_.empty() || !sira_.front()->bitti)
                return;
            is = std::move(sira_.front());
            sira_.pop_front();
        }
        onundekini_bekle = false;
        if (is->hata)
            std::rethrow_exception(is->hata);
        // The worker's text opens a list of its own: its values go into ours.
        y_.parca(QByteArrayView(is->metin).sliced(1));
        if (is->sonra)
            is->sonra();
        is->metin.resize(0);
        const std::lock_guard<std::mutex> k(m_);
        metinler_.push_back(std::move(is->metin));
    }
}

namespace {

// Ranges begun at most beyond the one being sent: one per thread and two to spare, so that
// a thread that ended its range finds the next one free while the first is still sent.
constexpr int ONDEKI_EN_COK = 6;

} // namespace

SiraliParcalar::SiraliParcalar(JsonYazici& y, int n) : y_(y), n_(n), biten_(size_t(std::max(n, 0))) {}

void SiraliParcalar::calistir(OrtakOkuma& o, const std::function<void(int, Parca&)>& yaz)
{
    const int onde = std::max(ONDEKI_EN_COK, o.ek_sayisi() + 3);
    try {
        o.calistir(n_, [&](int i) {
            try {
                Parca p(*this, i);
                {
                    std::unique_lock<std::mutex> k(m_);
                    sira_degisti_.wait(k, [&] { return hata_ || i < sirada_ + onde; });
                    if (hata_)
                        std::rethrow_exception(hata_);
                    if (!bos_metinler_.empty()) {
                        p.j.bellek_ver(std::move(bos_metinler_.back()));
                        bos_metinler_.pop_back();
                    }
                }
                p.j.dizi_ac();
                yaz(i, p);
                bitti(i, p.j.al());
            } catch (...) {
                {
                    const std::lock_guard<std::mutex> k(m_);
                    if (!hata_)
                        hata_ = std::current_exception();
                }
                // Ranges waiting for their turn give up.
                sira_degisti_.notify_all();
                throw;
            }
        });
    } catch (...) {
        // The first failure, not a range that gave up because of it.
        if (hata_)
            std::rethrow_exception(hata_);
        throw;
    }
}

// What the range whose turn it is wrote so far goes on; its writer starts again in the same
// memory, its list still open (the next value comes after a comma).
void SiraliParcalar::gonder(JsonYazici& j)
{
    QByteArray metin = j.al();
    gonder(metin);
    j.bellek_ver(std::move(metin));
}

// A range's text opens a list of its own ("[a,b") or, past its first piece, goes on after a
// comma (",c,d"): either way its values go into ours.
void SiraliParcalar::gonder(QByteArray& metin)
{
    if (metin.size() > 1)
        y_.parca(QByteArrayView(metin).sliced(1));
    metin.resize(0);
}

void SiraliParcalar::bitti(int i, QByteArray metin)
{
    std::unique_lock<std::mutex> k(m_);
    if (sirada_ != i) {
        biten_[size_t(i)] = std::move(metin);
        return;
    }
    // Only the range whose turn it is sends, so nothing else writes into `y_` meanwhile;
    // then the ones after it that ended already, each still counted as the turn's.
    for (;;) {
        k.unlock();
        gonder(metin);
        k.lock();
        bos_metinler_.push_back(std::move(metin));
        ++sirada_;
        sirada_a_.store(sirada_, std::memory_order_release);
        if (sirada_ >= n_ || !biten_[size_t(sirada_)])
            break;
        metin = std::move(*biten_[size_t(sirada_)]);
        biten_[size_t(sirada_)].reset();
    }
    k.unlock();
    sira_degisti_.notify_all();
}

std::vector<QByteArray> SiraliParcalar::tarih_sinirlari(Veritabani& db, std::initializer_list<const char*> tablolar, const QList<QVariant>& d, qint64 en_az)
{
    std::vector<std::pair<QByteArray, qint64>> gunler;
    for (const char* tablo : tablolar) {
        std::vector<std::pair<QByteArray, qint64>> t;
        Sorgu g(db, QStringLiteral("SELECT tarih, count(*) FROM %1 WHERE company_id=?1 GROUP BY tarih ORDER BY tarih").arg(QLatin1String(tablo)), d);
        while (g.adim())
            t.emplace_back(g.utf8(0).toByteArray(), g.tam(1));
        gunleri_ekle(gunler, t);
    }
    qint64 toplam = 0;
    for (const auto& g : gunler)
        toplam += g.second;
    return sinirlar(gunler, SiraliYazim::parca_boyu(std::max<qint64>(toplam / ARALIK_SAYISI, en_az)));
}

std::vector<QByteArray> SiraliParcalar::sinirlar(const std::vector<std::pair<QByteArray, qint64>>& gunler, qint64 boy)
{
    std::vector<QByteArray> s;
    qint64 aralikta = 0;
    for (const auto& [gun, satir] : gunler) {
        if (aralikta >= boy && boy > 0) {
            s.push_back(gun);
            aralikta = 0;
        }
        aralikta += satir;
    }
    return s;
}

void SiraliParcalar::gunleri_ekle(std::vector<std::pair<QByteArray, qint64>>& gunler, const std::vector<std::pair<QByteArray, qint64>>& ek)
{
    std::vector<std::pair<QByteArray, qint64>> t;
    t.reserve(gunler.size() + ek.size());
    auto a = gunler.cbegin();
    auto b = ek.cbegin();
    while (a != gunler.cend() || b != ek.cend()) {
        if (b == ek.cend() || (a != gunler.cend() && a->first < b->first)) {
            t.push_back(*a++);
        } else if (a == gunler.cend() || b->first < a->first) {
            t.push_back(*b++);
        } else {
            t.emplace_back(a->first, a->second + b->second);
            ++a;
            ++b;
        }
    }
    gunler = std::move(t);
}

QString SiraliParcalar::kosul(const QString& sutun, const std::vector<QByteArray>& sinirlar, int k, int alt_no)
{
    QString s;
    if (k > 0)
        s += QStringLiteral(" AND %1>=?%2").arg(sutun).arg(alt_no);
    if (size_t(k) < sinirlar.size())
        s += QStringLiteral(" AND %1<?%2").arg(sutun).arg(alt_no + 1);
    return s;
}

void SiraliParcalar::bagla(Sorgu& s, const std::vector<QByteArray>& sinirlar, int k, int alt_no)
{
    if (k > 0)
        s.bagla_utf8(alt_no, sinirlar[size_t(k - 1)]);
    if (size_t(k) < sinirlar.size())
        s.bagla_utf8(alt_no + 1, sinirlar[size_t(k)]);
}
