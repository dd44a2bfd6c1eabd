#include "tablo_modeli.h"

#include "is_havuzu.h"

#include <QBrush>
#include <QCoreApplication>
#include <QTimer>
#include <QScopeGuard>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <atomic>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

TabloModeli::TabloModeli(const QStringList& basliklar, QObject* ust) : QAbstractTableModel(ust), basliklar_(basliklar)
{
    sutunlar_.resize(basliklar_.size());
    kalin_.setBold(true);
}

namespace {

// `esitleri_paylastir` over rows [bas, son) whose cells `hucreler(i)` gives (nothing: a
// row left as it is).
template <class Hucreler>
void esitle(int bas, int son, Hucreler hucreler)
{
    if (son - bas < 2)
        return;
    int sutunlar = 0;
    for (int i = bas; i < son; ++i)
        if (const QStringList* h = hucreler(i))
            sutunlar = std::max(sutunlar, int(h->size()));
    // Rows of one record (the lines of one invoice) follow each other: the cell above is
    // tried before the texts seen.
    constexpr int ORNEK = 2048;
    for (int c = 0; c < sutunlar; ++c) {
        QSet<QString> gorulen;
        const QString* ustteki = nullptr;
        int bakilan = 0;
        for (int i = bas; i < son; ++i) {
            QStringList* satir = hucreler(i);
            if (!satir || c >= satir->size())
                continue;
            QString& h = (*satir)[c];
            ++bakilan;
            if (ustteki) {
                if (h.constData() == ustteki->constData())
                    continue;
                if (h == *ustteki) {
                    h = *ustteki;
                    continue;
                }
            }
            const auto bulunan = gorulen.constFind(h);
            if (bulunan != gorulen.constEnd())
                h = *bulunan;
            else
                gorulen.insert(h);
            ustteki = &h;
            // Mostly different texts: what is kept so far stays shared, the rest as it is.
            if (bakilan % ORNEK == 0 && gorulen.size() * 4 > qsizetype(bakilan) * 3)
                break;
        }
    }
}

// Below this a table's rows are a few megabytes: not worth a walk over the heap.
constexpr qsizetype GERI_VERME_ESIGI = 50000;

#ifdef __GLIBC__
// Requests to hand freed memory back made since the helper thread last looked (0: none runs).
std::atomic<int> geri_verme_istekleri{0};
#endif

// The freed memory handed back on a thread of its own, the caller not waiting: after a first
// large reply, the room its text and decoded pieces took on the reading threads stayed with
// the heap (some hundred megabytes at three years), and the walk costs the UI thread up to
// 150 ms. A request while one runs makes it walk once more when done. The walk holds each
// arena of the heap while it looks through it: started at once, the UI thread's own
// allocations (the pick lists, the column fitting, the first paint after the rows) waited
// for it, tens of milliseconds; it starts once the page has shown its rows.
constexpr int GERI_VERME_GECIKMESI_MS = 300;

void arkada_geri_ver()
{
#ifdef __GLIBC__
    if (geri_verme_istekleri.fetch_add(1) > 0)
        return;
    auto baslat = [] {
        std::thread([] {
            int gorulen = geri_verme_istekleri.load();
            do
                malloc_trim(0);
            while (!geri_verme_istekleri.compare_exchange_strong(gorulen, 0));
        }).detach();
    };
    if (QCoreApplication::instance())
        QTimer::singleShot(GERI_VERME_GECIKMESI_MS, QCoreApplication::instance(), baslat);
    else
        baslat();
#endif
}

// A row of cells and a record index only: kept without a `Satir` of its own.
bool sade(const TabloModeli::Satir& s)
{
    return s.kimlik.isNull() && !s.zemin.isValid() && !s.yazi.isValid() && !s.kalin && s.renkler.isEmpty() && s.ipuclari.isEmpty();
}

// The look of a plain written row: every field as a new `Satir` has it.
const TabloModeli::Satir& sade_gorunum()
{
    static const TabloModeli::Satir bos;
    return bos;
}

} // namespace

TabloModeli::~TabloModeli()
{
    const qsizetype n = hucreler_.size();
    hucreler_ = {};
    kayitlar_ = {};
    ozel_satirlar_ = {};
    satirlar_onbellegi_.reset();
    bakilan_satirlar_ = {};
    arama_metni_ = {};
    arama_metni16_ = {};
    bellegi_geri_ver(n);
}

void TabloModeli::bellegi_geri_ver(qsizetype birakilan)
{
#ifdef __GLIBC__
    if (birakilan >= GERI_VERME_ESIGI)
        malloc_trim(0);
#else
    Q_UNUSED(birakilan);
#endif
}

void TabloModeli::basliklari_yaz(const QStringList& basliklar)
{
    if (basliklar.size() != basliklar_.size()) {
        beginResetModel();
        basliklar_ = basliklar;
        sutunlar_.resize(basliklar_.size());
        endResetModel();
        return;
    }
    basliklar_ = basliklar;
    if (!basliklar_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(basliklar_.size()) - 1);
}

void TabloModeli::sayi_sutunlari(int ilk, Qt::Alignment hiza)
{
    for (int c = std::max(ilk, 0); c < sutunlar_.size(); ++c)
        sutunlar_[c].hiza = hiza;
}

void TabloModeli::sutun_bicimi(int sutun, const SutunBicimi& bicim)
{
    if (sutun >= 0 && sutun < sutunlar_.size())
        sutunlar_[sutun] = bicim;
}

void TabloModeli::hesaplanan_sutun(int sutun, HucreMetni metin, HucreRengi renk)
{
    if (metin)
        hesaplanan_.insert(sutun, {std::move(metin), std::move(renk)});
    else
        hesaplanan_.remove(sutun);
}

void TabloModeli::toplam_bicimi(const QColor& zemin, const QColor& yazi)
{
    toplam_zemini_ = zemin;
    toplam_yazisi_ = yazi;
}

// Drops the rows written before (inside a model reset); gives how many there were.
qsizetype TabloModeli::satirlari_birak()
{
    const qsizetype onceki = hucreler_.size();
    hucreler_ = {};
    kayitlar_ = {};
    ozel_satirlar_.clear();
    satirlar_onbellegi_.reset();
    bakilan_satirlar_.clear();
    arama_metni16_ = {};
    arama_bas16_ = {};
    arama16_hazir_ = false;
    return onceki;
}

void TabloModeli::yaz(QVector<Satir> satirlar, std::optional<Satir> toplam)
{
    beginResetModel();
    const qsizetype onceki = satirlari_birak();
    // The search text in one block, as UTF-8 (half the room of the rows' own texts, which
    // are mostly Latin letters and digits): each row's size first (on a few threads for a
    // large reply), then each row written into its place, the row's own text dropped; its
    // cells and record index kept by row, a row that carries more as its whole `Satir`.
    const int n = int(satirlar.size());
    arama_bas_.resize(n + 1);
    Satir* satir_yeri = satirlar.data();
    qsizetype* baslar = arama_bas_.data();
    paralel(n, [&](int bas, int son) {
        QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QByteArray tampon;
        for (int i = bas; i < son; ++i) {
            const QString& a = satir_yeri[i].aranan;
            if (tampon.size() < utf8.requiredSpace(a.size()))
                tampon.resize(utf8.requiredSpace(a.size()));
            baslar[i + 1] = utf8.appendToBuffer(tampon.data(), a) - tampon.data() + 1;
        }
    });
    qsizetype uzunluk = 0;
    for (int i = 0; i < n; ++i) {
        arama_bas_[i] = uzunluk;
        uzunluk += arama_bas_.at(i + 1);
        if (!sade(satirlar.at(i)))
            ozel_satirlar_.insert(i, Satir());
    }
    arama_bas_[n] = uzunluk;
    arama_metni_ = QByteArray(uzunluk, Qt::Uninitialized);
    hucreler_.resize(n);
    kayitlar_.resize(n);
    char* yer = arama_metni_.data();
    QStringList* hucre_yeri = hucreler_.data();
    int* kayit_yeri = kayitlar_.data();
    paralel(n, [&](int bas, int son) {
        QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        for (int i = bas; i < son; ++i) {
            QString& a = satir_yeri[i].aranan;
            utf8.appendToBuffer(yer + baslar[i], a);
            yer[baslar[i + 1] - 1] = 0;
            a = QString();
            hucre_yeri[i] = std::move(satir_yeri[i].hucreler);
            kayit_yeri[i] = satir_yeri[i].kayit;
        }
        // Equal cells made one, in the rows the model alone holds (a page that keeps the
        // rows too shares them before it writes).
        esitle(bas, son, [hucre_yeri](int i) {
            QStringList& h = hucre_yeri[i];
            return h.isDetached() ? &h : nullptr;
        });
    });
    for (auto o = ozel_satirlar_.begin(); o != ozel_satirlar_.end(); ++o) {
        *o = std::move(satirlar[o.key()]);
        o->hucreler = hucreler_.at(o.key());
    }
    satirlar = {};
    yazildi(onceki, std::move(toplam));
}

void TabloModeli::arama_ekle(QByteArray& blok, QStringView aranan)
{
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype eski = blok.size();
    const qsizetype gereken = eski + utf8.requiredSpace(aranan.size()) + 1;
    // Grown by half again at least: a piece's texts are appended one row at a time.
    if (blok.capacity() < gereken)
        blok.reserve(std::max(gereken, blok.capacity() + blok.capacity() / 2));
    blok.resize(gereken);
    char* son = utf8.appendToBuffer(blok.data() + eski, aranan);
    *son = 0;
    blok.resize(son + 1 - blok.constData());
}

void TabloModeli::parcalari_yaz(std::vector<HazirParca> parcalar, std::optional<Satir> toplam)
{
    beginResetModel();
    const qsizetype onceki = satirlari_birak();
    // A piece with fewer texts than rows gets empty ones for the rest, one with more loses
    // those after its last row: then every row's text ends at a NUL of its own.
    is_havuzu::hepsi(int(parcalar.size()), [&parcalar](int k) {
        HazirParca& parca = parcalar[size_t(k)];
        const char* metin = parca.arama.constData();
        const qsizetype uzunluk = parca.arama.size();
        qsizetype konum = 0;
        qsizetype sayi = 0;
        while (sayi < parca.hucreler.size() && konum < uzunluk) {
            const void* nul = std::memchr(metin + konum, 0, size_t(uzunluk - konum));
            if (!nul)
                break;
            konum = static_cast<const char*>(nul) - metin + 1;
            ++sayi;
        }
        if (sayi < parca.hucreler.size()) {
            parca.arama.truncate(konum);
            parca.arama.append(parca.hucreler.size() - sayi, '\0');
        } else if (konum < uzunluk) {
            parca.arama.truncate(konum);
        }
    });
    // Where each piece's rows and text start; each piece then copied into its place on a
    // thread of its own (the room is touched there, beside the others).
    const size_t p = parcalar.size();
    std::vector<int> ilk_satir(p + 1, 0);
    std::vector<qsizetype> ilk_bayt(p + 1, 0);
    for (size_t k = 0; k < p; ++k) {
        ilk_satir[k + 1] = ilk_satir[k] + int(parcalar[k].hucreler.size());
        ilk_bayt[k + 1] = ilk_bayt[k] + parcalar[k].arama.size();
    }
    const int n = ilk_satir[p];
    arama_bas_.resize(n + 1);
    arama_bas_[n] = ilk_bayt[p];
    arama_metni_ = QByteArray(ilk_bayt[p], Qt::Uninitialized);
    hucreler_.resize(n);
    kayitlar_.resize(n);
    char* yer = arama_metni_.data();
    qsizetype* baslar = arama_bas_.data();
    QStringList* hucre_yeri = hucreler_.data();
    int* kayit_yeri = kayitlar_.data();
    is_havuzu::hepsi(int(p), [&](int k) {
        HazirParca& parca = parcalar[size_t(k)];
        const qsizetype bayt = ilk_bayt[size_t(k)];
        const int bas = ilk_satir[size_t(k)];
        const char* metin = parca.arama.constData();
        const qsizetype uzunluk = parca.arama.size();
        if (uzunluk > 0)
            std::memcpy(yer + bayt, metin, size_t(uzunluk));
        qsizetype konum = 0;
        for (int i = 0; i < int(parca.hucreler.size()); ++i) {
            baslar[bas + i] = bayt + konum;
            konum = static_cast<const char*>(std::memchr(metin + konum, 0, size_t(uzunluk - konum))) - metin + 1;
            hucre_yeri[bas + i] = std::move(parca.hucreler[i]);
            kayit_yeri[bas + i] = bas + i;
        }
        parca = HazirParca();
    });
    parcalar = {};
    yazildi(onceki, std::move(toplam));
}

void TabloModeli::yazildi(qsizetype onceki, std::optional<Satir> toplam)
{
    const int n = int(hucreler_.size());
    sira_.resize(n);
    for (int i = 0; i < sira_.size(); ++i)
        sira_[i] = i;
    ara_satirlar_.clear();
    toplam_ = std::move(toplam);
    son_gecerli_ = false;
    bulunanlar_.clear();
    bulunan_sirasi_.clear();
    son_sonuc_ = {};
    endResetModel();
    // A large table's previous rows are gone: their room goes back. After a first large
    // reply, what reading it took goes back beside the UI thread, which does not wait for
    // the walk over the heap.
    if (onceki >= GERI_VERME_ESIGI)
        bellegi_geri_ver(onceki);
    else if (n >= GERI_VERME_ESIGI)
        arkada_geri_ver();
}

void TabloModeli::goster(QVector<int> sira)
{
    goster(std::move(sira), {});
}

void TabloModeli::goster(QVector<int> sira, QVector<Satir> ara_satirlar)
{
    // Only which rows show: the column set-up measures a smaller sample (table_utils).
    setProperty("yalnizSuzuldu", true);
    const auto geri = qScopeGuard([this] { setProperty("yalnizSuzuldu", false); });
    beginResetModel();
    ara_satirlar_ = std::move(ara_satirlar);
    sira_.clear();
    sira_.reserve(sira.size());
    for (int i : std::as_const(sira))
        if (i < hucreler_.size() && -1 - i < ara_satirlar_.size())
            sira_.append(i);
    endResetModel();
}

void TabloModeli::tumunu_goster()
{
    QVector<int> hepsi(hucreler_.size());
    for (int i = 0; i < hepsi.size(); ++i)
        hepsi[i] = i;
    goster(std::move(hepsi));
}

void TabloModeli::toplam_yaz(std::optional<Satir> toplam)
{
    // The sums of the rows a search or filter kept: as `goster`.
    setProperty("yalnizSuzuldu", true);
    const auto geri = qScopeGuard([this] { setProperty("yalnizSuzuldu", false); });
    const int son = int(sira_.size());
    if (toplam_ && toplam) {
        toplam_ = std::move(toplam);
        emit dataChanged(index(son, 0), index(son, int(basliklar_.size()) - 1));
    } else if (toplam_) {
        beginRemoveRows(QModelIndex(), son, son);
        toplam_.reset();
        endRemoveRows();
    } else if (toplam) {
        beginInsertRows(QModelIndex(), son, son);
        toplam_ = std::move(toplam);
        endInsertRows();
    }
}

void TabloModeli::temizle()
{
    yaz({});
}

void TabloModeli::paralel(int n, const std::function<void(int, int)>& is, int esik)
{
    const int parca = n < esik ? 1 : is_havuzu::genislik();
    if (parca <= 1) {
        is(0, n);
        return;
    }
    // More pieces than threads: a thread that gets a processor late leaves its share to the others.
    const int parcalar = parca * 4;
    is_havuzu::hepsi(parcalar, [&is, n, parcalar](int k) { is(int(qint64(n) * k / parcalar), int(qint64(n) * (k + 1) / parcalar)); });
}

void TabloModeli::esitleri_paylastir(QStringList* satirlar, int bas, int son)
{
    esitle(bas, son, [satirlar](int i) { return &satirlar[i]; });
}

QStringView TabloModeli::aranan(int i) const
{
    if (i < 0 || i >= hucreler_.size())
        return {};
    if (!arama16_hazir_) {
        // Made when first asked for (a search outside the model), kept until the next reply:
        // the block decoded, and where each row starts in it (a code unit per character not
        // continuing one, two for one of four bytes).
        arama_metni16_ = QString::fromUtf8(arama_metni_);
        const int n = int(hucreler_.size());
        arama_bas16_.resize(n + 1);
        const char* blok = arama_metni_.constData();
        const qsizetype* baslar = arama_bas_.constData();
        qsizetype* baslar16 = arama_bas16_.data();
        paralel(n, [&](int bas, int son) {
            for (int k = bas; k < son; ++k) {
                qsizetype birim = 0;
                for (qsizetype b = baslar[k]; b < baslar[k + 1]; ++b) {
                    const auto c = static_cast<unsigned char>(blok[b]);
                    birim += (c & 0xC0) != 0x80 ? (c >= 0xF0 ? 2 : 1) : 0;
                }
                baslar16[k + 1] = birim;
            }
        });
        arama_bas16_[0] = 0;
        for (int k = 0; k < n; ++k)
            arama_bas16_[k + 1] += arama_bas16_.at(k);
        arama16_hazir_ = true;
    }
    const qsizetype bas = arama_bas16_.at(i);
    return QStringView(arama_metni16_.constData() + bas, arama_bas16_.at(i + 1) - bas - 1);
}

bool TabloModeli::icerir(int satir, std::string_view katli) const
{
    const qsizetype bas = arama_bas_.at(satir);
    return std::string_view(arama_metni_.constData() + bas, size_t(arama_bas_.at(satir + 1) - bas - 1)).find(katli) != std::string_view::npos;
}

void TabloModeli::blokta_ara(int bas, int son, std::string_view katli, QVector<int>& sonuc) const
{
    if (bas >= son)
        return;
    const qsizetype ilk = arama_bas_.at(bas);
    const std::string_view blok(arama_metni_.constData() + ilk, size_t(arama_bas_.at(son) - ilk));
    const qsizetype* baslar = arama_bas_.constData();
    size_t konum = 0;
    int r = bas;
    while (konum < blok.size()) {
        const size_t p = blok.find(katli, konum);
        if (p == std::string_view::npos)
            break;
        // The row the match starts in (matches come in order: walked to, not looked up); the
        // search goes on from the next row's start.
        while (baslar[r + 1] <= ilk + qsizetype(p))
            ++r;
        sonuc.append(r);
        konum = size_t(baslar[r + 1] - ilk);
    }
}

QVector<int> TabloModeli::iceren(const QString& katli) const
{
    QVector<int> sonuc;
    if (katli.isEmpty()) {
        sonuc.resize(hucreler_.size());
        for (int i = 0; i < sonuc.size(); ++i)
            sonuc[i] = i;
        return sonuc;
    }
    const QByteArray katli8 = katli.toUtf8();
    const std::string_view k8(katli8.constData(), size_t(katli8.size()));
    const auto bulunan = bulunanlar_.constFind(katli);
    if (bulunan != bulunanlar_.constEnd()) {
        sonuc = *bulunan;
    } else if (son_gecerli_ && !son_aranan_.isEmpty() && katli.contains(son_aranan_)) {
        // A longer text that holds the previous one can only match rows that matched it.
        for (int i : std::as_const(son_sonuc_))
            if (icerir(i, k8))
                sonuc.append(i);
    } else {
        // One pass over the block, on this thread: a keystroke's work is a few milliseconds,
        // and pieces handed to other threads on a busy machine wait for a processor longer
        // than that.
        blokta_ara(0, int(hucreler_.size()), k8, sonuc);
    }
    son_aranan_ = katli;
    son_sonuc_ = sonuc;
    son_gecerli_ = true;
    if (!bulunanlar_.contains(katli)) {
        bulunanlar_.insert(katli, sonuc);
        bulunan_sirasi_.append(katli);
        while (bulunan_sirasi_.size() > 16)
            bulunanlar_.remove(bulunan_sirasi_.takeFirst());
    }
    return sonuc;
}

const QVector<TabloModeli::Satir>& TabloModeli::satirlar() const
{
    if (!satirlar_onbellegi_) {
        QVector<Satir> v(hucreler_.size());
        for (int i = 0; i < v.size(); ++i) {
            const auto o = ozel_satirlar_.constFind(i);
            if (o != ozel_satirlar_.constEnd()) {
                v[i] = *o;
            } else {
                v[i].hucreler = hucreler_.at(i);
                v[i].kayit = kayitlar_.at(i);
            }
        }
        satirlar_onbellegi_ = std::move(v);
    }
    return *satirlar_onbellegi_;
}

const QStringList& TabloModeli::hucreler(int i) const
{
    static const QStringList bos;
    return i >= 0 && i < hucreler_.size() ? hucreler_.at(i) : bos;
}

const TabloModeli::Satir* TabloModeli::ozel_satir(int r) const
{
    if (r >= 0 && r < sira_.size()) {
        const int i = sira_.at(r);
        if (i < 0)
            return &ara_satirlar_.at(-1 - i);
        const auto o = ozel_satirlar_.constFind(i);
        return o != ozel_satirlar_.constEnd() ? &*o : nullptr;
    }
    if (toplam_mi(r))
        return &*toplam_;
    return nullptr;
}

const TabloModeli::Satir* TabloModeli::satir(int r) const
{
    if (const Satir* s = ozel_satir(r))
        return s;
    const int i = kaynak(r);
    if (i < 0)
        return nullptr;
    if (satirlar_onbellegi_)
        return &satirlar_onbellegi_->at(i);
    std::shared_ptr<Satir>& s = bakilan_satirlar_[i];
    if (!s) {
        s = std::make_shared<Satir>();
        s->hucreler = hucreler_.at(i);
        s->kayit = kayitlar_.at(i);
    }
    return s.get();
}

int TabloModeli::kayit(int r) const
{
    if (toplam_mi(r))
        return -1;
    if (const int i = kaynak(r); i >= 0)
        return kayitlar_.at(i);
    const Satir* s = ozel_satir(r);
    return s ? s->kayit : -1;
}

QString TabloModeli::metin(int r, int c) const
{
    if (const int i = kaynak(r); i >= 0) {
        const auto h = hesaplanan_.constFind(c);
        if (h != hesaplanan_.constEnd())
            return h->first(r);
        return hucreler_.at(i).value(c);
    }
    const Satir* s = ozel_satir(r);
    return s ? s->hucreler.value(c) : QString();
}

int TabloModeli::rowCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(sira_.size()) + (toplam_ ? 1 : 0);
}

int TabloModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(basliklar_.size());
}

QVariant TabloModeli::data(const QModelIndex& indeks, int rol) const
{
    if (!indeks.isValid())
        return {};
    const int r = indeks.row();
    const int c = indeks.column();
    if (r < 0 || r >= rowCount() || c < 0 || c >= basliklar_.size())
        return {};
    // A plain written row has the look of a new `Satir`; none is made for it.
    const Satir* s = ozel_satir(r);
    if (!s)
        s = &sade_gorunum();
    const bool toplam = toplam_mi(r);
    switch (rol) {
    case Qt::DisplayRole:
        return metin(r, c);
    case Qt::ToolTipRole: {
        // None of its own: the column set-up shows an elided cell's full text.
        const auto i = s->ipuclari.constFind(c);
        if (i != s->ipuclari.constEnd())
            return *i;
        if (hucre_ipuclari_)
            return metin(r, c);
        return {};
    }
    case Qt::TextAlignmentRole:
        if (sutunlar_.at(c).hiza)
            return int(sutunlar_.at(c).hiza);
        return {};
    case Qt::FontRole:
        if (s->kalin || sutunlar_.at(c).kalin || toplam)
            return kalin_;
        return {};
    case Qt::ForegroundRole: {
        const auto i = s->renkler.constFind(c);
        if (i != s->renkler.constEnd())
            return QBrush(*i);
        if (kaynak(r) >= 0) {
            const auto h = hesaplanan_.constFind(c);
            if (h != hesaplanan_.constEnd() && h->second)
                if (const QColor renk = h->second(r); renk.isValid())
                    return QBrush(renk);
        }
        if (s->yazi.isValid())
            return QBrush(s->yazi);
        if (toplam && toplam_yazisi_.isValid())
            return QBrush(toplam_yazisi_);
        if (sutunlar_.at(c).yazi.isValid())
            return QBrush(sutunlar_.at(c).yazi);
        return {};
    }
    case Qt::BackgroundRole:
        if (s->zemin.isValid())
            return QBrush(s->zemin);
        if (toplam && toplam_zemini_.isValid())
            return QBrush(toplam_zemini_);
        return {};
    default:
        return {};
    }
}

QVariant TabloModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole && bolum >= 0 && bolum < basliklar_.size())
        return basliklar_.at(bolum);
    return QAbstractTableModel::headerData(bolum, yon, rol);
}

Qt::ItemFlags TabloModeli::flags(const QModelIndex& indeks) const
{
    if (!indeks.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
