#include "sayfalar/hesaplar/cash_page.h"

#include "api_client.h"
#include "bicim.h"
#include "hata.h"
#include "is_havuzu.h"
#include "saat.h"
#include "satir_kurali.h"
#include "sayfalar/hesaplar/cari_ekstre_ortak.h"
#include "sayfalar/hesaplar/cari_ekstre_penceresi.h"
#include "sayfalar/hesaplar/hareket_duzeltme.h"
#include "sayfalar/ticaret/fatura_ortak.h"
#include "search_box.h"
#include "table_utils.h"
#include "tablo_modeli.h"
#include "tema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <numeric>
#include <stdexcept>

namespace kasa_sayfasi_ic {

const QString BOS_ISARETI = QStringLiteral("-");
using cari_ekstre_ortak::ALACAK_RENGI;
using cari_ekstre_ortak::BORC_RENGI;
using cari_ekstre_ortak::TOPLAM_ZEMIN;

QString alan(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar)));
}

// A blank text is shown as the mark; looked at without a trimmed copy (once per cell of a
// large ledger).
QString ya_da_isaret(const QString& metin)
{
    for (const QChar c : metin)
        if (!c.isSpace())
            return metin;
    return BOS_ISARETI;
}

Ondalik tutar(const QJsonObject& o, const char* anahtar)
{
    return sayi_oku(o.value(QLatin1String(anahtar))).value_or(SIFIR);
}

// Lower case for searching, with the Turkish dotted and dotless I: "IŞIK" and "ışık" are
// one word, and so are "İzmir" and "izmir".
QString katla(QString metin)
{
    metin.replace(QChar(0x0130), QLatin1Char('i'));
    metin.replace(QLatin1Char('I'), QChar(0x0131));
    return std::move(metin).toLower();
}

// A typed day.month.year with a four-digit year that is a real calendar date.
std::optional<QDate> girilen_tarih(const QString& metin)
{
    static const QRegularExpression bicim(QStringLiteral(R"(^(\d+)\.(\d+)\.([1-9]\d{3})$)"));
    const QRegularExpressionMatch m = bicim.match(metin.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate t(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return t.isValid() ? std::optional<QDate>(t) : std::nullopt;
}

QString cevir(const QHash<QString, QString>& tablo, const QString& kod)
{
    const auto bulunan = tablo.constFind(kod);
    return bulunan == tablo.constEnd() ? kod : C(*bulunan);
}

KartAlani form_alani(const QString& anahtar, const QString& etiket, const QString& tur, const SecimSecenekleri& secenekler = {},
                     bool zorunlu = false)
{
    KartAlani a;
    a.anahtar = anahtar;
    a.etiket = etiket;
    a.tur = tur;
    a.secenekler = secenekler;
    a.zorunlu = zorunlu;
    return a;
}

QList<QJsonObject> nesneler(const QJsonArray& dizi)
{
    QList<QJsonObject> l;
    for (const QJsonValue& v : dizi)
        l << v.toObject();
    return l;
}

// A movement's record from its text (kept as the reply wrote it).
QJsonObject kayit_nesnesi(QByteArrayView metin)
{
    return QJsonDocument::fromJson(QByteArray::fromRawData(metin.constData(), metin.size())).object();
}

// The quick partner card's types when the business has no list of its own.
const QList<std::pair<const char*, const char*>> CARI_TIPLERI{{M("Müşteri"), "musteri"}, {M("Tedarikçi"), "tedarikci"}};

} // namespace kasa_sayfasi_ic

CashPage::CashPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace kasa_sayfasi_ic;
    setObjectName(QStringLiteral("cash_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);

    auto* arac = new QHBoxLayout;
    arac->setSpacing(8);
    yeni_butonu = new QPushButton(ikon(QStringLiteral("plus"), QColor(0x18, 0x5f, 0xa5)), C("  Yeni hareket"), this);
    duzenle_butonu = new QPushButton(ikon(QStringLiteral("pen"), QColor(0x5f, 0x5e, 0x5a)), C("  Düzenle"), this);
    duzenle_butonu->setToolTip(C("Elle girilen tahsilat/ödeme kayıtları düzeltilebilir"));
    sil_butonu = new QPushButton(ikon(QStringLiteral("trash"), QColor(0xa3, 0x2d, 0x2d)), C("  Sil"), this);
    cari_butonu = new QPushButton(ikon(QStringLiteral("address-card"), QColor(0x2f, 0x6f, 0x9f)), C("  F5  Cari gör"), this);
    cari_butonu->setToolTip(C("Seçili satırdaki carinin ekstresini açar"));
    for (QPushButton* d : {yeni_butonu, duzenle_butonu, sil_butonu, cari_butonu})
        arac->addWidget(d);
    arac->addStretch(1);
    arac->addWidget(new QLabel(C("Ara:"), this));
    arama_alani = new QLineEdit(this);
    arama_alani->setPlaceholderText(C("Cari, belge no, açıklama..."));
    arama_alani->setMinimumWidth(220);
    arac->addWidget(arama_alani);
    duzen->addLayout(arac);

    bakiye_etiketi = new QLabel(this);
    bakiye_etiketi->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600; color: #185fa5; background: #dcebfa; "
                                                 "border-radius: 6px; padding: 6px 10px;"));
    duzen->addWidget(bakiye_etiketi);

    tablo = new QTableView(this);
    QStringList basliklar;
    for (const QString& k : KOLONLAR)
        basliklar << C(k);
    model_ = new TabloModeli(basliklar, tablo);
    tablo->setModel(model_);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setAlternatingRowColors(true);
    tablo->verticalHeader()->setVisible(false);
    kolonlari_ayarla(tablo, {SUTUN_CARI, SUTUN_ACIKLAMA});
    model_->sayi_sutunlari(SUTUN_BORC);
    model_->sutun_bicimi(SUTUN_BORC, {Qt::AlignRight | Qt::AlignVCenter, BORC_RENGI, false});
    model_->sutun_bicimi(SUTUN_ALACAK, {Qt::AlignRight | Qt::AlignVCenter, ALACAK_RENGI, false});
    model_->toplam_bicimi(TOPLAM_ZEMIN);
    model_->hucre_ipuclari(true);
    // The running balance depends on the rows the search keeps: made for the rows drawn.
    model_->hesaplanan_sutun(
        SUTUN_TOPLAM,
        [this](int r) {
            const int i = model_->kaynak(r);
            return i < 0 ? QString() : tutarlar_.at(i).yabanci ? BOS_ISARETI : para_yaz(_bakiye(i));
        },
        [this](int r) {
            const int i = model_->kaynak(r);
            if (i < 0 || tutarlar_.at(i).yabanci)
                return QColor();
            return _bakiye(i) > SIFIR ? BORC_RENGI : ALACAK_RENGI;
        });
    duzen->addWidget(tablo, 1);

    bilgi_etiketi = new QLabel(this);
    bilgi_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    duzen->addWidget(bilgi_etiketi);

    tema::tiklaninca_vurgu_sonsun(yeni_butonu, [this] { _yeni(); });
    tema::tiklaninca_vurgu_sonsun(duzenle_butonu, [this] { _hareketi_duzenle(); });
    tema::tiklaninca_vurgu_sonsun(sil_butonu, [this] { _hareketi_sil(); });
    tema::tiklaninca_vurgu_sonsun(cari_butonu, [this] { _cari_ekstresini_ac(); });
    connect(arama_alani, &QLineEdit::textChanged, this, [this] { _aramayi_uygula(); });
    connect(tablo, &QAbstractItemView::doubleClicked, this, [this] { _hareketi_duzenle(); });
    // A window shortcut only fires while the page is visible, so F5 of other pages is theirs.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, [this] { _cari_ekstresini_ac(); });

    _tabloyu_doldur();
}

void CashPage::showEvent(QShowEvent* olay)
{
    using namespace kasa_sayfasi_ic;
    QWidget::showEvent(olay);
    _sirket_degisti();
}

bool CashPage::_baska_sirketin_verisini_temizle(const QString& sirket)
{
    using namespace kasa_sayfasi_ic;
    bool temizlendi = false;
    if (!tanim_sirketi_.isEmpty() && tanim_sirketi_ != sirket) {
        _kasalar.clear();
        _cariler.clear();
        tanim_sirketi_.clear();
        temizlendi = true;
    }
    if (!veri_sirketi_.isEmpty() && veri_sirketi_ != sirket) {
        kayitlar_.clear();
        metinler_.clear();
        bakiye_etiketi->clear();
        veri_sirketi_.clear();
        _tabloyu_doldur();
        temizlendi = true;
    }
    return temizlendi;
}

void CashPage::_sirket_degisti(int)
{
    using namespace kasa_sayfasi_ic;
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    QJsonArray kasalar, cariler;
    std::exception_ptr tanim_hatasi;
    // Boxes and partners first, on the kept thread beside the ledger; the balances follow them
    // only when both came, as they always did.
    Okunan okunan = _oku(sirket, [&] {
        try {
            kasalar = api.kasalar(sirket);
            cariler = api.cariler(sirket);
        } catch (...) {
            tanim_hatasi = std::current_exception();
            return false;
        }
        return true;
    });
    if (tanim_hatasi) {
        try {
            std::rethrow_exception(tanim_hatasi);
        } catch (const std::exception& h) {
            // The ledger read beside them is dropped: nothing is shown without its boxes.
            okunan = Okunan();
            // Boxes, partners and rows of the previous company must not stay under this one.
            _baska_sirketin_verisini_temizle(sirket);
            // No partner of this company was loaded: the form's partner box says so, never
            // "not found".
            if (tanim_sirketi_ != sirket)
                cariler_hatasi_ = hata_metni(h);
            QMessageBox::warning(this, C("Hata"), C("Tanımlar alınamadı:") + QLatin1Char('\n') + hata_metni(h));
            return;
        }
    }
    _kasalar = nesneler(kasalar);
    _cariler = nesneler(cariler);
    cariler_hatasi_.reset();
    tanim_sirketi_ = sirket;
    _okunani_goster(sirket, okunan);
}

QList<QJsonObject> CashPage::_carileri_yukle()
{
    using namespace kasa_sayfasi_ic;
    _cariler = nesneler(api.cariler(api.aktif_sirket_id()));
    cariler_hatasi_.reset();
    return _cari_kayitlari();
}

namespace kasa_sayfasi_ic {

// A whole number of cents fits a 64-bit sum many times over below this many digits.
constexpr int KURUS_BASAMAGI = 14;

// The cents of an amount the server wrote plainly ("-1234.5", "932.40", "7"): read digit by
// digit, without a decimal. Nothing for any other form (more decimals, an exponent, blanks,
// too many digits), which is then read as a decimal.
std::optional<qint64> duz_kurus(const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    const QString m = v.toString();
    const QChar* c = m.constData();
    const qsizetype n = m.size();
    qsizetype i = 0;
    const bool eksi = n > 0 && c[0] == u'-';
    if (eksi)
        ++i;
    qint64 tam = 0;
    int basamak = 0;
    for (; i < n && c[i] >= u'0' && c[i] <= u'9'; ++i, ++basamak)
        tam = tam * 10 + (c[i].unicode() - u'0');
    if (basamak == 0 || basamak > KURUS_BASAMAGI)
        return std::nullopt;
    qint64 kesir = 0;
    if (i < n) {
        if (c[i] != u'.' || n - i - 1 < 1 || n - i - 1 > 2)
            return std::nullopt;
        for (qsizetype k = i + 1; k < n; ++k) {
            if (c[k] < u'0' || c[k] > u'9')
                return std::nullopt;
            kesir = kesir * 10 + (c[k].unicode() - u'0');
        }
        if (n - i - 1 == 1)
            kesir *= 10;
    }
    const qint64 kurus = tam * 100 + kesir;
    return eksi ? -kurus : kurus;
}

// A number of cents as `para_yaz` writes its amount: thousands after dots, the fraction after
// a comma without trailing zeros.
QString kurus_yaz(qint64 kurus)
{
    const bool eksi = kurus < 0;
    const quint64 m = eksi ? quint64(-kurus) : quint64(kurus);
    const QString tam = QString::number(m / 100);
    const int kesir = int(m % 100);
    QString sonuc;
    sonuc.reserve(tam.size() + tam.size() / 3 + 5);
    if (eksi)
        sonuc += u'-';
    for (qsizetype i = 0; i < tam.size(); ++i) {
        if (i > 0 && (tam.size() - i) % 3 == 0)
            sonuc += u'.';
        sonuc += tam.at(i);
    }
    if (kesir != 0) {
        sonuc += u',';
        sonuc += QChar(u'0' + kesir / 10);
        if (kesir % 10 != 0)
            sonuc += QChar(u'0' + kesir % 10);
    }
    return sonuc;
}

// What the reading threads need to make a movement's row: nothing of the UI thread's.
struct SatirBaglami {
    QString ana;   // the company's base currency
    QHash<QString, QString> islem_adlari;   // translated
};

} // namespace kasa_sayfasi_ic

// One movement made ready for the table on any thread: its record, its row's texts, its
// amounts and the key the running balance sorts by.
namespace kasa_sayfasi_ic {

// The members of a movement its row is made of, read from the reply without the rest.
enum Uye { BORC, ALACAK, PARA_BIRIMI, CARI_ID, CARI, BELGE_NO, ACIKLAMA, PARTI_NO, ISLEM, TARIH, SIRA_ZAMANI, KASA };
const QList<QLatin1String> UYELER{QLatin1String("borc"),     QLatin1String("alacak"),   QLatin1String("para_birimi"),
                                  QLatin1String("cari_id"),  QLatin1String("cari"),     QLatin1String("belge_no"),
                                  QLatin1String("aciklama"), QLatin1String("parti_no"), QLatin1String("islem"),
                                  QLatin1String("tarih"),    QLatin1String("_sira_zamani"), QLatin1String("kasa")};

} // namespace kasa_sayfasi_ic

// One movement made ready for the table on any thread: its record's text, its row's texts,
// its amounts and the key the running balance sorts by.
struct CashPage::HazirSatir {
    QByteArrayView kayit;
    TabloModeli::Satir satir;
    Tutar tutar;
    std::pair<QString, QString> anahtar;
    bool kurusla = true;   // its amounts are whole cents

    HazirSatir() = default;
    // `d`: the values of UYELER, in that order; `metin`: the movement's text.
    HazirSatir(const QJsonValue* d, QByteArrayView metin, const kasa_sayfasi_ic::SatirBaglami& b) : kayit(metin)
    {
        using namespace kasa_sayfasi_ic;
        Tutar& t = tutar;
        // Each value read once: a quarter of a million rows are made per reply, and every
        // text taken out of a record is a copy.
        const QJsonValue& borc = d[BORC];
        const QJsonValue& alacak = d[ALACAK];
        const std::optional<qint64> borc_kurus = duz_kurus(borc), alacak_kurus = duz_kurus(alacak);
        // A plain amount is its cents; its decimal is made from them only where one is used
        // (Tutar::ondaliklari_doldur), not read a second time from its text.
        if (borc_kurus) {
            t.borc_kurus = *borc_kurus;
            t.borc_kurustan = true;
        } else {
            t.borc = sayi_oku(borc).value_or(SIFIR);
            t.borc_kurus = kurus(t.borc, &kurusla);
        }
        if (alacak_kurus) {
            t.alacak_kurus = *alacak_kurus;
            t.alacak_kurustan = true;
        } else {
            t.alacak = sayi_oku(alacak).value_or(SIFIR);
            t.alacak_kurus = kurus(t.alacak, &kurusla);
        }
        t.para_birimi = deger_metni(d[PARA_BIRIMI]).toUpper();
        t.yabanci = !t.para_birimi.isEmpty() && !b.ana.isEmpty() && t.para_birimi.compare(b.ana, Qt::CaseInsensitive) != 0;
        t.carili = !deger_metni(d[CARI_ID]).isEmpty();
        auto tutar_metni = [&](const Ondalik& d, const std::optional<qint64>& k) {
            if (k ? *k == 0 : d.sifir_mi())
                return QString();
            const QString m = k ? kurus_yaz(*k) : para_yaz(d);
            return t.yabanci ? m + QLatin1Char(' ') + t.para_birimi : m;
        };
        const QString cari = deger_metni(d[CARI]), belge = deger_metni(d[BELGE_NO]), aciklama = deger_metni(d[ACIKLAMA]),
                      parti = deger_metni(d[PARTI_NO]);
        const QString islem = deger_metni(d[ISLEM]);
        const QJsonValue& tarih = d[TARIH];
        const QJsonValue& sira = d[SIRA_ZAMANI];
        const QString tarih_metni = tarih.isString() ? tarih.toString() : QString();
        satir.hucreler = QStringList{tarih.isString() ? tarih_metni : deger_metni(tarih),
                                     b.islem_adlari.value(islem, islem),
                                     ya_da_isaret(deger_metni(d[KASA])),
                                     ya_da_isaret(cari),
                                     ya_da_isaret(parti),
                                     ya_da_isaret(belge),
                                     ya_da_isaret(aciklama),
                                     tutar_metni(t.borc, borc_kurus),
                                     tutar_metni(t.alacak, alacak_kurus),
                                     QString()};
        QString aranan;
        aranan.reserve(cari.size() + belge.size() + aciklama.size() + parti.size() + 3);
        aranan += cari;
        aranan += QLatin1Char(' ');
        aranan += belge;
        aranan += QLatin1Char(' ');
        aranan += aciklama;
        aranan += QLatin1Char(' ');
        aranan += parti;
        satir.aranan = katla(std::move(aranan));
        anahtar = {tarih_metni, sira.isString() ? sira.toString() : QString()};
    }

    // The cents of an amount in another form; not whole ones clear `tam`.
    static qint64 kurus(const Ondalik& t, bool* tam)
    {
        static const Ondalik siniri("1e14");
        static const Ondalik yuz(100);
        if (!*tam)
            return 0;
        if (t.kesir_basamagi() > 2 || t.mutlak() >= siniri) {
            *tam = false;
            return 0;
        }
        return (t * yuz).yuvarla(0).metin().toLongLong();
    }
};

kasa_sayfasi_ic::SatirBaglami CashPage::_satir_baglami() const
{
    using namespace kasa_sayfasi_ic;
    // Amounts in the company's base currency add up; a box in another currency keeps its
    // rows out of the sums and the running balance (the server converts none of them).
    SatirBaglami b;
    const auto sirket = api.aktif_sirket.al();
    b.ana = sirket ? alan(*sirket, "ana_para_birimi") : QString();
    for (auto i = ISLEM_ADLARI.constBegin(); i != ISLEM_ADLARI.constEnd(); ++i)
        b.islem_adlari.insert(i.key(), C(i.value()));
    return b;
}

void CashPage::_yenile()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    Okunan okunan = _oku(sirket, {});
    _okunani_goster(sirket, okunan);
}

CashPage::Okunan CashPage::_oku(const QString& sirket, const std::function<bool()>& once)
{
    using namespace kasa_sayfasi_ic;
    // A ledger of years is hundreds of thousands of movements: each one's row is made as it
    // is read, on the reading threads. The small calls go one after another on a kept thread
    // meanwhile, so their round trips are not added to the ledger's.
    const SatirBaglami baglam = _satir_baglami();
    Okunan o;
    std::exception_ptr defter_hatasi, bakiye_hatasi;
    is_havuzu::hepsi(2, [&](int k) {
        if (k == 0) {
            try {
                o.hazir = api.cari_hareket_metinleri<HazirSatir>(
                    sirket, UYELER, [&baglam](const QJsonValue* d, QByteArrayView metin) { return HazirSatir(d, metin, baglam); });
            } catch (...) {
                defter_hatasi = std::current_exception();
            }
            return;
        }
        if (once && !once())
            return;
        try {
            o.bakiyeler = api.kasa_bakiyeleri(sirket);
        } catch (...) {
            bakiye_hatasi = std::current_exception();
        }
    });
    // The ledger's failure is told before the balances', as when they were read in turn.
    o.hata = defter_hatasi ? defter_hatasi : bakiye_hatasi;
    return o;
}

void CashPage::_okunani_goster(const QString& sirket, Okunan& o)
{
    using namespace kasa_sayfasi_ic;
    if (o.hata) {
        Parcalar().swap(o.hazir);
        try {
            std::rethrow_exception(o.hata);
        } catch (const std::exception& h) {
            // The same company keeps what it showed; rows of another company are cleared, so
            // nobody corrects or deletes them under this one, and that is said. Either way the
            // totals line says that the movements did not come: a ledger that failed (a reply too
            // slow or too large) is never shown as an empty one with zero totals.
            const bool temizlendi = _baska_sirketin_verisini_temizle(sirket);
            hareket_hatasi_ = hata_metni(h);
            if (veri_sirketi_.isEmpty())
                _tabloyu_doldur();
            else
                _aramayi_uygula();
            if (temizlendi)
                QMessageBox::warning(this, C("Hata"), C("Hareketler alınamadı:") + QLatin1Char('\n') + hata_metni(h));
            return;
        }
    }
    veri_sirketi_ = sirket;
    hareket_hatasi_.reset();
    _bakiye_seridini_yaz(o.bakiyeler);
    _tabloyu_kur(o.hazir, true);
}

void CashPage::_bakiye_seridini_yaz(const QJsonArray& bakiyeler)
{
    using namespace kasa_sayfasi_ic;
    if (bakiyeler.isEmpty()) {
        bakiye_etiketi->setText(C("Tanımlı kasa yok (Tanımlar > Kasa tanımları)"));
        return;
    }
    QStringList parcalar;
    for (const QJsonValue& v : bakiyeler) {
        const QJsonObject b = v.toObject();
        parcalar << alan(b, "kod") + QStringLiteral(": ") + cari_ekstre_ortak::tutar_metni(b.value(QStringLiteral("bakiye")))
                        + QLatin1Char(' ') + alan(b, "para_birimi");
    }
    bakiye_etiketi->setText(C("Kasa bakiyeleri —  {d1}", {{QStringLiteral("d1"), parcalar.join(QStringLiteral("     "))}}));
}

void CashPage::_tabloyu_doldur()
{
    using namespace kasa_sayfasi_ic;
    const SatirBaglami b = _satir_baglami();
    const int n = int(kayitlar_.size());
    QList<HazirSatir> hazir(n);
    // A large ledger's rows are made on a few threads: each piece writes its own rows only.
    HazirSatir* yer = hazir.data();
    const QByteArrayView* kaynak = kayitlar_.constData();
    TabloModeli::paralel(n, [&](int bas, int son) {
        QList<QJsonValue> d(UYELER.size());
        for (int i = bas; i < son; ++i) {
            const QJsonObject o = kayit_nesnesi(kaynak[i]);
            for (qsizetype j = 0; j < UYELER.size(); ++j)
                d[j] = o.value(UYELER.at(j));
            yer[i] = HazirSatir(d.constData(), kaynak[i], b);
        }
    });
    Parcalar parcalar(1);
    parcalar[0].satirlar = std::move(hazir);
    _tabloyu_kur(parcalar, false);
}

QList<QJsonObject> CashPage::_hareketler() const
{
    using namespace kasa_sayfasi_ic;
    QList<QJsonObject> l;
    l.reserve(kayitlar_.size());
    for (const QByteArrayView& k : kayitlar_)
        l << kayit_nesnesi(k);
    return l;
}

QList<QJsonObject> CashPage::_gorunen() const
{
    using namespace kasa_sayfasi_ic;
    QList<QJsonObject> l;
    l.reserve(gorunen_sayisi_);
    for (int r = 0; r < gorunen_sayisi_; ++r)
        l << kayit_nesnesi(kayitlar_.at(model_->kaynak(r)));
    return l;
}

void CashPage::_hareketleri_yaz(const QList<QJsonObject>& kayitlar)
{
    QByteArray metin;
    QList<qsizetype> sinirlar{0};
    for (const QJsonObject& o : kayitlar) {
        metin += QJsonDocument(o).toJson(QJsonDocument::Compact);
        sinirlar << metin.size();
    }
    kayitlar_.clear();
    for (qsizetype i = 0; i < kayitlar.size(); ++i)
        kayitlar_ << QByteArrayView(metin.constData() + sinirlar.at(i), sinirlar.at(i + 1) - sinirlar.at(i));
    metinler_.clear();
    metinler_.push_back(std::move(metin));
    _tabloyu_doldur();
}

void CashPage::_tabloyu_kur(Parcalar& parcalar, bool kayitlar)
{
    using namespace kasa_sayfasi_ic;
    // Where each piece's rows go; the pieces are then put in place on a few threads, each
    // piece's rows by one of them, and let go there.
    const int parca_sayisi = int(parcalar.size());
    std::vector<int> yerler(parca_sayisi + 1, 0);
    for (int k = 0; k < parca_sayisi; ++k)
        yerler[k + 1] = yerler[k] + int(parcalar[k].satirlar.size());
    const int n = yerler.back();
    // Tens of megabytes of fresh memory, whose first touch costs more than the rows' moves:
    // each list made on a thread of its own.
    QVector<TabloModeli::Satir> satirlar;
    QVector<Tutar> tutarlar;
    QVector<std::pair<QString, QString>> anahtarlar;
    QVector<QByteArrayView> yeni_kayitlar;
    auto ayir = [&](int k) {
        if (k == 0)
            satirlar = QVector<TabloModeli::Satir>(n);
        else if (k == 1)
            tutarlar = QVector<Tutar>(n);
        else if (k == 2)
            anahtarlar = QVector<std::pair<QString, QString>>(n);
        else if (kayitlar)
            yeni_kayitlar = QVector<QByteArrayView>(n);
    };
    if (n >= 20000)
        is_havuzu::hepsi(4, ayir);
    else
        for (int k = 0; k < 4; ++k)
            ayir(k);
    tutarlar_ = std::move(tutarlar);
    if (kayitlar) {
        // The texts the records look into, kept with them.
        std::vector<QByteArray> metinler;
        metinler.reserve(parcalar.size());
        for (ApiClient::MetinliParca<HazirSatir>& p : parcalar)
            metinler.push_back(std::move(p.metin));
        kayitlar_ = std::move(yeni_kayitlar);
        metinler_ = std::move(metinler);
    }
    std::vector<char> kurusla(parca_sayisi, 1);
    TabloModeli::Satir* satir_yeri = satirlar.data();
    Tutar* tutar_yeri = tutarlar_.data();
    std::pair<QString, QString>* anahtar_yeri = anahtarlar.data();
    QByteArrayView* kayit_yeri = kayitlar ? kayitlar_.data() : nullptr;
    auto yerlestir = [&](int k) {
        QList<HazirSatir>& parca = parcalar[k].satirlar;
        int i = yerler[k];
        bool tam = true;
        for (HazirSatir& h : parca) {
            satir_yeri[i] = std::move(h.satir);
            satir_yeri[i].kayit = i;
            tutar_yeri[i] = std::move(h.tutar);
            anahtar_yeri[i] = std::move(h.anahtar);
            if (kayit_yeri)
                kayit_yeri[i] = h.kayit;
            tam = tam && h.kurusla;
            ++i;
        }
        kurusla[k] = tam;
        parca = QList<HazirSatir>();
    };
    if (n >= 20000)
        is_havuzu::hepsi(parca_sayisi, yerlestir);
    else
        for (int k = 0; k < parca_sayisi; ++k)
            yerlestir(k);
    parcalar.clear();
    const bool hepsi_kurus = std::all_of(kurusla.begin(), kurusla.end(), [](char c) { return c != 0; });
    kurusla_ = hepsi_kurus;
    // The decimals of plain amounts where they are added up: every row's when some amount is
    // not whole cents, else those in another currency (summed apart, as decimals).
    for (Tutar& t : tutarlar_)
        if (!hepsi_kurus || t.yabanci)
            t.ondaliklari_doldur();
    // The running balance adds oldest first by date, then entry time, both as text; equal
    // keys keep the server's order (as `bakiyeler` of yuruyen.h, made once per reply here).
    // The server lists them newest first (or oldest first): a list already in either order
    // is put in order in one pass instead of a sort of a quarter of a million keys.
    yuruyen_sira_.resize(n);
    bool artan = true, azalan = true;
    for (int i = 1; i < n && (artan || azalan); ++i) {
        artan = artan && !(anahtarlar.at(i) < anahtarlar.at(i - 1));
        azalan = azalan && !(anahtarlar.at(i - 1) < anahtarlar.at(i));
    }
    if (artan) {
        std::iota(yuruyen_sira_.begin(), yuruyen_sira_.end(), 0);
    } else if (azalan) {
        // From the end, each run of equal keys in the server's order.
        int k = 0;
        for (int son = n; son > 0;) {
            int bas = son - 1;
            while (bas > 0 && !(anahtarlar.at(bas - 1) < anahtarlar.at(bas)) && !(anahtarlar.at(bas) < anahtarlar.at(bas - 1)))
                --bas;
            for (int i = bas; i < son; ++i)
                yuruyen_sira_[k++] = i;
            son = bas;
        }
    } else {
        std::iota(yuruyen_sira_.begin(), yuruyen_sira_.end(), 0);
        std::stable_sort(yuruyen_sira_.begin(), yuruyen_sira_.end(), [&](int a, int b) { return anahtarlar.at(a) < anahtarlar.at(b); });
    }
    kuruslar_.resize(n);
    sirali_net_.resize(n);
    for (int i = 0; i < n; ++i) {
        const Tutar& t = tutarlar_.at(i);
        kuruslar_[i] = {t.borc_kurus, t.alacak_kurus, t.yabanci, t.carili};
    }
    for (int k = 0; k < n; ++k) {
        const Kurus& t = kuruslar_.at(yuruyen_sira_.at(k));
        sirali_net_[k] = t.yabanci ? std::nullopt : std::optional<qint64>(t.borc - t.alacak);
    }
    model_->yaz(std::move(satirlar));
    _aramayi_uygula();
}

Ondalik CashPage::_bakiye(int hareket) const
{
    if (kurusla_)
        return Ondalik(bakiye_kurus_.value(hareket)) / Ondalik(100);
    return bakiye_.value(hareket);
}

void CashPage::_aramayi_uygula()
{
    using namespace kasa_sayfasi_ic;
    // Typing on narrows the rows found before; the texts were made with the reply.
    QVector<int> sira = model_->iceren(katla(arama_alani->text().trimmed()));
    const int n = int(tutarlar_.size());
    QVector<char> gorunur(n, 0);
    for (int i : std::as_const(sira))
        gorunur[i] = 1;
    gorunen_sayisi_ = int(sira.size());

    // The running balances of the rows shown, and the sums: in cents while every amount is
    // a whole number of them, exact decimals otherwise.
    Ondalik borc_toplami, alacak_toplami, cari_net;
    if (kurusla_) {
        bakiye_kurus_.fill(0, n);
        bakiye_.clear();
        qint64 yuruyen = 0;
        const int* yuruyen_sira = yuruyen_sira_.constData();
        const std::optional<qint64>* sirali_net = sirali_net_.constData();
        qint64* bakiye = bakiye_kurus_.data();
        for (int k = 0; k < n; ++k) {
            const int i = yuruyen_sira[k];
            if (!gorunur.at(i) || !sirali_net[k])
                continue;
            yuruyen += *sirali_net[k];
            bakiye[i] = yuruyen;
        }
        qint64 borc = 0, alacak = 0, net = 0;
        const Kurus* kuruslar = kuruslar_.constData();
        for (int i : std::as_const(sira)) {
            const Kurus& t = kuruslar[i];
            if (t.yabanci)
                continue;
            borc += t.borc;
            alacak += t.alacak;
            // What partners owe and are owed: rows without a partner are the business's own.
            if (t.carili)
                net += t.borc - t.alacak;
        }
        const Ondalik yuz(100);
        borc_toplami = Ondalik(borc) / yuz;
        alacak_toplami = Ondalik(alacak) / yuz;
        cari_net = Ondalik(net) / yuz;
    } else {
        bakiye_.fill(Ondalik(), n);
        bakiye_kurus_.clear();
        Ondalik yuruyen;
        for (int i : std::as_const(yuruyen_sira_)) {
            const Tutar& t = tutarlar_.at(i);
            if (!gorunur.at(i) || t.yabanci)
                continue;
            yuruyen += t.borc - t.alacak;
            bakiye_[i] = yuruyen;
        }
        for (int i : std::as_const(sira)) {
            const Tutar& t = tutarlar_.at(i);
            if (t.yabanci)
                continue;
            borc_toplami += t.borc;
            alacak_toplami += t.alacak;
            if (t.carili)
                cari_net += t.borc - t.alacak;
        }
    }
    // Per other currency, in the order met: its debit and credit.
    QStringList diger_sirasi;
    QHash<QString, std::pair<Ondalik, Ondalik>> diger;
    for (int i : std::as_const(sira)) {
        if (!kuruslar_.at(i).yabanci)
            continue;
        const Tutar& t = tutarlar_.at(i);
        if (!diger.contains(t.para_birimi))
            diger_sirasi << t.para_birimi;
        diger[t.para_birimi].first += t.borc;
        diger[t.para_birimi].second += t.alacak;
    }

    const bool yuklenemedi = hareket_hatasi_ && veri_sirketi_.isEmpty();
    model_->goster(std::move(sira));
    if (yuklenemedi) {
        // Nothing of this company came: no total row of zeros under no rows.
        model_->toplam_yaz(std::nullopt);
    } else {
        const Ondalik net = borc_toplami - alacak_toplami;
        TabloModeli::Satir toplam;
        toplam.hucreler = QStringList(KOLONLAR.size());
        toplam.hucreler[SUTUN_ACIKLAMA] = C("GENEL TOPLAM");
        toplam.hucreler[SUTUN_BORC] = para_yaz(borc_toplami);
        toplam.hucreler[SUTUN_ALACAK] = para_yaz(alacak_toplami);
        toplam.hucreler[SUTUN_TOPLAM] = para_yaz(net);
        toplam.renkler.insert(SUTUN_TOPLAM, net > SIFIR ? BORC_RENGI : ALACAK_RENGI);
        model_->toplam_yaz(std::move(toplam));
    }

    if (hareket_hatasi_) {
        bilgi_etiketi->setText(C("Hareketler alınamadı:") + QLatin1Char(' ') + *hareket_hatasi_);
        return;
    }
    QString yon;
    if (cari_net > SIFIR)
        yon = C("Cariler bize {d1} borçlu", {{QStringLiteral("d1"), para_yaz(cari_net)}});
    else if (cari_net < SIFIR)
        yon = C("Biz carilere {d1} borçluyuz", {{QStringLiteral("d1"), para_yaz(cari_net.mutlak())}});
    else
        yon = C("Kapalı#bakiye");
    QString metin = C("Toplam hareket: {d1}   ·   Borç {d2}   ·   Alacak {d3}   ·   {yon}",
                      {{QStringLiteral("d1"), QString::number(gorunen_sayisi_)},
                       {QStringLiteral("d2"), para_yaz(borc_toplami)},
                       {QStringLiteral("d3"), para_yaz(alacak_toplami)},
                       {QStringLiteral("yon"), yon}});
    for (const QString& pb : std::as_const(diger_sirasi))
        metin += QStringLiteral("   ·   ")
                 + C("{kod}: Borç {d1} · Alacak {d2} (toplama girmez)",
                     {{QStringLiteral("kod"), pb}, {QStringLiteral("d1"), para_yaz(diger[pb].first)}, {QStringLiteral("d2"), para_yaz(diger[pb].second)}});
    bilgi_etiketi->setText(metin);
}

std::optional<QJsonObject> CashPage::_secili_hareket() const
{
    using namespace kasa_sayfasi_ic;
    const int satir = tablo->currentIndex().row();
    if (satir < 0 || satir >= gorunen_sayisi_ || !tablo->selectionModel()->isRowSelected(satir, QModelIndex()))
        return std::nullopt;
    const int i = model_->kaynak(satir);
    if (i < 0 || i >= kayitlar_.size())
        return std::nullopt;
    return kayit_nesnesi(kayitlar_.at(i));
}

QList<QJsonObject> CashPage::_cari_kayitlari() const
{
    using namespace kasa_sayfasi_ic;
    QList<QJsonObject> l;
    for (const QJsonObject& c : _cariler)
        l << QJsonObject{{QStringLiteral("id"), c.value(QStringLiteral("id"))},
                         {QStringLiteral("etiket"), alan(c, "kod") + QStringLiteral(" — ") + alan(c, "unvan")}};
    return l;
}

QList<KartAlani> CashPage::_form_alanlari()
{
    using namespace kasa_sayfasi_ic;
    SecimSecenekleri tipler;
    for (const IslemTipi& t : ISLEM_TIPLERI)
        tipler << SecimSecenegi{C(t.etiket), QString::fromLatin1(t.deger), QString::fromLatin1(t.glif), QString::fromLatin1(t.renk)};
    SecimSecenekleri kasalar;
    for (const QJsonObject& k : _kasalar)
        kasalar << SecimSecenegi{alan(k, "kod") + QStringLiteral(" — ") + alan(k, "ad"), k.value(QStringLiteral("id")), {}, {}};
    KartAlani cari = form_alani(QStringLiteral("business_partner_id"), C("Cari"), QStringLiteral("arama"));
    // The page may be gone by the time the form asks (it never is while the form is open).
    cari.arama.kayitlar = _cari_kayitlari();
    cari.arama.yeni_ekle = [sayfa = QPointer<CashPage>(this)](const QString& metin) -> std::optional<YeniKayit> {
        if (!sayfa)
            return std::nullopt;
        return sayfa->_yeni_cari_ekle(metin);
    };
    if (cariler_hatasi_) {
        cari.arama.hata = cariler_hatasi_;
        cari.arama.yukleyici = [sayfa = QPointer<CashPage>(this)]() -> QList<QJsonObject> {
            if (!sayfa)
                throw std::runtime_error("the cash page is gone");
            return sayfa->_carileri_yukle();
        };
    }
    return {
        form_alani(QStringLiteral("islem_tipi"), C("İşlem tipi"), QStringLiteral("secim"), tipler),
        form_alani(QStringLiteral("cash_register_id"), C("Kasa"), QStringLiteral("secim"), kasalar),
        cari,
        form_alani(QStringLiteral("tarih"), C("Tarih (GG.AA.YYYY)"), QStringLiteral("metin")),
        form_alani(QStringLiteral("tutar"), C("Tutar"), QStringLiteral("metin")),
        form_alani(QStringLiteral("belge_no"), C("Belge no"), QStringLiteral("metin")),
        form_alani(QStringLiteral("aciklama"), C("Açıklama"), QStringLiteral("coklu_metin")),
    };
}

std::optional<QString> CashPage::_hareket_dogrula(const QJsonObject& veriler)
{
    using namespace kasa_sayfasi_ic;
    const std::optional<Ondalik> miktar = girdi_oku(deger_metni(veriler.value(QStringLiteral("tutar"))).trimmed());
    if (!miktar)
        return C("Geçerli bir tutar girin.");
    if (*miktar <= SIFIR)
        return C("Tutar sıfırdan büyük olmalı.");
    // What the server stores, by the editors' rule: beyond it the form would close and the
    // server refuse.
    if (const auto hata = sayi_hatasi(deger_metni(veriler.value(QStringLiteral("tutar"))).trimmed(), C("Tutar"), PARA_KURALI))
        return *hata;
    if (!girilen_tarih(deger_metni(veriler.value(QStringLiteral("tarih")))))
        return C("Tarihi GG.AA.YYYY biçiminde girin.");
    const QJsonValue kasa = veriler.value(QStringLiteral("cash_register_id"));
    if (kasa.isNull() || kasa.isUndefined() || deger_metni(kasa).isEmpty())
        return C("Kasa seçin.");
    return std::nullopt;
}

namespace kasa_sayfasi_ic {

const QSet<QString> ZORUNLU_ALANLAR{QStringLiteral("tarih"), QStringLiteral("tutar"), QStringLiteral("cash_register_id"),
                                    QStringLiteral("business_partner_id")};

// The values of a saved form, in the record's form (the form was validated).
QJsonObject hareket_alanlari(const QJsonObject& v)
{
    const QDate tarih = *girilen_tarih(deger_metni(v.value(QStringLiteral("tarih"))));
    const Ondalik miktar = *girdi_oku(deger_metni(v.value(QStringLiteral("tutar"))).trimmed());
    return QJsonObject{
        {QStringLiteral("cash_register_id"), v.value(QStringLiteral("cash_register_id"))},
        {QStringLiteral("business_partner_id"), v.value(QStringLiteral("business_partner_id"))},
        {QStringLiteral("islem_tipi"), v.value(QStringLiteral("islem_tipi"))},
        {QStringLiteral("tarih"), tarih.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("tutar"), miktar.metin()},
        {QStringLiteral("belge_no"), v.value(QStringLiteral("belge_no"))},
        {QStringLiteral("aciklama"), v.value(QStringLiteral("aciklama"))},
    };
}

} // namespace kasa_sayfasi_ic

void CashPage::_yeni()
{
    using namespace kasa_sayfasi_ic;
    if (!api.aktif_sirket.al()) {
        QMessageBox::information(this, C("Uyarı"), C("Önce şirket seçin."));
        return;
    }
    const QString sirket = api.aktif_sirket_id();
    if (_kasalar.isEmpty() && tanim_sirketi_ != sirket) {
        // The boxes never came (the server was not reached): that is not "none defined".
        try {
            _kasalar = nesneler(api.kasalar(sirket));
        } catch (const std::exception& h) {
            hata_goster(this, h, C("Kasalar alınamadı"));
            return;
        }
    }
    if (_kasalar.isEmpty()) {
        QMessageBox::information(this, C("Kasa yok"), C("Önce Tanımlar > Kasa tanımları bölümünden bir kasa oluşturun."));
        return;
    }
    // Partners that never came are asked for once more; still missing, the form's partner
    // box says so and asks again as the user types.
    if (cariler_hatasi_) {
        try {
            _carileri_yukle();
        } catch (const std::exception& h) {
            cariler_hatasi_ = hata_metni(h);
        }
    }
    // A movement whose reply was lost is settled first: a new one waits until it is.
    yanitsiz_kayit::Sonuclar onceki;
    if (!yanitsiz_kayit::yeni_belgeden_once(api, this, yanitsiz_istekler::Tur::KasaHareketi, sirket, &onceki))
        return;
    if (yanitsiz_kayit::kaydedilen(onceki))
        _yenile();
    istek_.yenile();
    QJsonObject degerler{{QStringLiteral("tarih"), saat::bugun().toString(QStringLiteral("dd.MM.yyyy"))},
                         {QStringLiteral("islem_tipi"), QString::fromLatin1(ISLEM_TIPLERI.first().deger)},
                         {QStringLiteral("cash_register_id"), _kasalar.first().value(QStringLiteral("id"))}};
    for (;;) {
        CardDialog form(C("Yeni kasa hareketi"), _form_alanlari(), degerler, this, &CashPage::_hareket_dogrula, ZORUNLU_ALANLAR);
        if (form.exec() != QDialog::Accepted) {
            // Leaving a form whose save got no reply: settled first, or asked.
            if (!istek_.yanitsiz(sirket))
                return;
            yanitsiz_kayit::Sonuclar sonuc;
            if (yanitsiz_kayit::ayrilmadan_once(api, this, yanitsiz_istekler::Tur::KasaHareketi, sirket, &sonuc)) {
                if (yanitsiz_kayit::kaydedilen(sonuc))
                    _yenile();
                return;
            }
            continue;
        }
        const QJsonObject v = form.veriler();
        if (const std::optional<QString> ileti = _hareket_dogrula(v)) {
            QMessageBox::information(this, C("Uyarı"), *ileti);
            return;
        }
        const QJsonObject ozellikler = hareket_alanlari(v);
        QString para_birimi = QStringLiteral("EUR");
        for (const QJsonObject& k : std::as_const(_kasalar))
            if (k.value(QStringLiteral("id")) == v.value(QStringLiteral("cash_register_id")))
                para_birimi = alan(k, "para_birimi");
        const std::optional<QString> kullanici = api.kullanici_id();
        QJsonObject govde{
            {QStringLiteral("tenant_id"), api.aktif_tenant_id()},
            {QStringLiteral("company_id"), sirket},
            {QStringLiteral("olusturan_kullanici_id"), kullanici ? QJsonValue(*kullanici) : QJsonValue()},
            {QStringLiteral("para_birimi"), para_birimi},
        };
        for (auto it = ozellikler.begin(); it != ozellikler.end(); ++it)
            govde.insert(it.key(), it.value());

        // A form changed since its save got no reply: the user says whether it is that
        // movement's correction or the next one typed over it (asked, the form comes back).
        if (!hareket_duzeltme::sor(istek_, this, govde, [this](const QJsonValue& id) {
                for (const QJsonObject& c : std::as_const(_cariler))
                    if (deger_metni(c.value(QStringLiteral("id"))) == deger_metni(id))
                        return alan(c, "unvan");
                return QString();
            })) {
            degerler = v;
            continue;
        }
        // Repeat-safe: the same form after a lost reply sends the same request; a correction
        // is written into the movement the lost one made, or made when that one made nothing.
        QString duzeltilen;
        const auto yanit = istek_.gonder(
            api, this, govde, duzeltilen, [this](const QJsonObject& g) { return api.kasa_hareket_olustur(g); },
            [this, ozellikler](const QString& id, const QJsonObject&) { return api.kasa_hareketi_guncelle(id, ozellikler); },
            yeni_butonu);
        if (yanit) {
            istek_.yenile();
            _yenile();
            return;
        }
        if (istek_.gonderilmedi()) {
            // Nothing reached the server: the form back as it was, to be saved again.
            degerler = v;
            continue;
        }
        if (!istek_.yanitsiz(sirket)) {
            // Refused (its reason was shown): the page stays as it was and the form comes
            // back as the user typed it, to be corrected or given up.
            degerler = v;
            continue;
        }
        // It may have been stored: the list as it now stands, and the form back as it was,
        // so Save sends the same request.
        _yenile();
        degerler = v;
    }
}

void CashPage::_hareketi_duzenle()
{
    using namespace kasa_sayfasi_ic;
    const std::optional<QJsonObject> satir = _secili_hareket();
    if (!satir) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir hareket seçin."));
        return;
    }
    const QString islem = alan(*satir, "islem");
    if (satir->value(QStringLiteral("duzenlenebilir")) != QJsonValue(true)) {
        QString metin = C("Bu kayıt bir belgeden doğdu; tutarı elle değiştirilirse belge ile kasa bir daha tutmaz.");
        if (BASKA_EKRAN.contains(islem))
            metin += QStringLiteral("\n\n") + C("Düzeltmek için {nereden} işlem yapın.", {{QStringLiteral("nereden"), cevir(BASKA_EKRAN, islem)}});
        QMessageBox::information(this, C("Bu satır buradan düzenlenemez"), metin);
        return;
    }
    const QString kaynak = alan(*satir, "kaynak_id");
    if (kaynak.isEmpty()) {
        QMessageBox::warning(this, C("Açılamadı"), C("Kaydın kimliği okunamadı. Listeyi yenileyip tekrar deneyin."));
        return;
    }
    QJsonObject kayit;
    try {
        kayit = api.kasa_hareketi(kaynak);
    } catch (const std::exception& h) {
        hata_goster(this, h, C("Açılamadı"));
        return;
    }
    const QStringList parcalar = alan(kayit, "tarih").split(QLatin1Char('-'));
    const QJsonValue miktar = kayit.value(QStringLiteral("tutar"));
    const QJsonObject degerler{
        {QStringLiteral("islem_tipi"), kayit.value(QStringLiteral("islem_tipi"))},
        {QStringLiteral("cash_register_id"), kayit.value(QStringLiteral("cash_register_id"))},
        {QStringLiteral("business_partner_id"), kayit.value(QStringLiteral("business_partner_id"))},
        {QStringLiteral("tarih"), parcalar.size() == 3 ? parcalar.at(2) + QLatin1Char('.') + parcalar.at(1) + QLatin1Char('.') + parcalar.at(0) : QString()},
        {QStringLiteral("tutar"), miktar.isNull() || miktar.isUndefined() ? QStringLiteral("0") : sayi_yaz(miktar, 2, QStringLiteral("0"))},
        {QStringLiteral("belge_no"), deger_metni(kayit.value(QStringLiteral("belge_no")))},
        {QStringLiteral("aciklama"), deger_metni(kayit.value(QStringLiteral("aciklama")))},
    };
    // The movement's own partner; an inactive one is not in the form's list.
    const QJsonValue eski_cari = kayit.value(QStringLiteral("business_partner_id"));
    bool cariye_dokunuldu = false;
    QJsonObject girilen = degerler;
    // A refused correction brings the form back as the user typed it.
    for (;;) {
        CardDialog form(C("Kasa hareketini düzenle"), _form_alanlari(), girilen, this, &CashPage::_hareket_dogrula, ZORUNLU_ALANLAR);
        // The partner list holds active partners only: a movement of a partner made inactive
        // opens with an empty field, and saving must not detach it unless the user says so.
        bool carisi_gosterilemedi = false;
        if (auto* kutu = qobject_cast<AranabilirKutu*>(form.alan(QStringLiteral("business_partner_id")))) {
            carisi_gosterilemedi = !eski_cari.isNull() && !eski_cari.isUndefined() && !kutu->secili_kayit() && !cariye_dokunuldu;
            connect(kutu, &QLineEdit::textEdited, &form, [&cariye_dokunuldu] { cariye_dokunuldu = true; });
            connect(kutu, &AranabilirKutu::secim_yapildi, &form, [&cariye_dokunuldu] { cariye_dokunuldu = true; });
        }
        if (form.exec() != QDialog::Accepted)
            return;
        const QJsonObject v = form.veriler();
        if (const std::optional<QString> ileti = _hareket_dogrula(v)) {
            QMessageBox::information(this, C("Uyarı"), *ileti);
            return;
        }
        QJsonObject govde = hareket_alanlari(v);
        if (carisi_gosterilemedi && !cariye_dokunuldu && v.value(QStringLiteral("business_partner_id")).isNull())
            govde.remove(QStringLiteral("business_partner_id"));
        try {
            api.kasa_hareketi_guncelle(kaynak, govde);
        } catch (const std::exception& h) {
            guncelleme_hatasi_goster(this, h, C("Kaydedilemedi"));
            girilen = v;
            // An untouched hidden partner stays as it was: the form opens as it first did.
            if (!cariye_dokunuldu)
                girilen.insert(QStringLiteral("business_partner_id"), eski_cari);
            continue;
        }
        break;
    }
    _yenile();
}

void CashPage::_hareketi_sil()
{
    using namespace kasa_sayfasi_ic;
    const std::optional<QJsonObject> satir = _secili_hareket();
    if (!satir) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir hareket seçin."));
        return;
    }
    const QString islem = alan(*satir, "islem");
    const QString islem_adi = ceviri::cumle_ici(cevir(ISLEM_ADLARI, islem));
    if (!SILINEBILIR_ISLEMLER.contains(islem)) {
        QString metin = C("Seçtiğiniz satır bir kasa hareketi değil, {d1} kaydı.", {{QStringLiteral("d1"), islem_adi}}) + QStringLiteral("\n\n");
        if (BASKA_EKRAN.contains(islem))
            metin += C("Silmek için {nereden} işlem yapın.", {{QStringLiteral("nereden"), cevir(BASKA_EKRAN, islem)}});
        else
            metin += C("Bu kayıt buradan silinemez.");
        QMessageBox::information(this, C("Bu satır buradan silinemez"), metin);
        return;
    }
    const QString kaynak = alan(*satir, "kaynak_id");
    if (kaynak.isEmpty()) {
        QMessageBox::warning(this, C("Silinemedi"), C("Kaydın kimliği okunamadı. Listeyi yenileyip tekrar deneyin."));
        return;
    }
    const Ondalik borc = tutar(*satir, "borc");
    const QString soru = ceviri::cumle_basi(
        C("{d1} tarihli {d2} tutarındaki {d3} silinsin mi?",
          {{QStringLiteral("d1"), alan(*satir, "tarih")},
           {QStringLiteral("d2"), para_yaz(borc.sifir_mi() ? tutar(*satir, "alacak") : borc)},
           {QStringLiteral("d3"), islem_adi}})
        + QStringLiteral("\n\n") + C("Cari bakiyesi ve kasa bakiyesi yeniden hesaplanır. Bu işlem geri alınamaz."));
    if (QMessageBox::question(this, C("Kasa hareketi sil"), soru, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    try {
        api.kasa_hareketi_sil(kaynak);
    } catch (const std::exception& h) {
        hata_goster(this, h, C("Silinemedi"));
        return;
    }
    _yenile();
}

void CashPage::_cari_ekstresini_ac()
{
    using namespace kasa_sayfasi_ic;
    const std::optional<QJsonObject> satir = _secili_hareket();
    if (!satir) {
        QMessageBox::information(this, C("Cari gör"), C("Listeden bir satır seçin."));
        return;
    }
    const QString cari_id = alan(*satir, "cari_id");
    if (cari_id.isEmpty()) {
        QMessageBox::information(this, C("Cari gör"), C("Bu hareket bir cariye bağlı değil."));
        return;
    }
    // It deletes itself when closed.
    auto* pencere = new CariEkstrePenceresi(api, cari_id, alan(*satir, "cari"), this);
    pencere->exec();
}

std::optional<YeniKayit> CashPage::_yeni_cari_ekle(const QString& metin)
{
    using namespace kasa_sayfasi_ic;
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return std::nullopt;
    // Over the movement form that asked for it; repeat-safe as the editors' quick card.
    QWidget* ust = QApplication::activeModalWidget();
    const std::optional<QJsonObject> olusan =
        fatura_ortak::hizli_cari_karti(api, ust ? ust : this, metin, QStringLiteral("musteri"), CARI_TIPLERI);
    if (!olusan)
        return std::nullopt;
    const QJsonObject& yeni = *olusan;
    try {
        _cariler = nesneler(api.cariler(deger_metni(sirket->value(QStringLiteral("id")))));
    } catch (const std::exception&) {
        // The partner exists; without a fresh list the reply itself is its record.
    }
    bool listede = false;
    for (const QJsonObject& c : std::as_const(_cariler))
        listede = listede || c.value(QStringLiteral("id")) == yeni.value(QStringLiteral("id"));
    if (!listede)
        _cariler << yeni;
    return YeniKayit{_cari_kayitlari(), yeni.value(QStringLiteral("id"))};
}
