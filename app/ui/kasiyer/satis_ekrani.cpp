/*
 * Runs the cashier's sale screen, where a customer is picked, lines are filled by touch or key,
 * payment is taken and the sale is sent. `_satirlar` is the sale and the table only shows it:
 * entry i is table row i, and `_satiri_ciz` recomputes a line's net and redraws it after each
 * change. `yeni_satis_baslat` must run first, since it clears the state and loads the lists;
 * `faturayi_duzenle` builds on it. `kaydet` checks, asks for payment, fixes the body and sends it
 * through `_kayit`, whose request id ties a late answer to this sale.
 */
#include "kasiyer/satis_ekrani.h"

#include "api_client.h"
#include "api_hatalari.h"
#include "bekleme_gostergesi.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "kasiyer/baslik_sigdirici.h"
#include "kasiyer/cari_ekle.h"
#include "kasiyer/secim_penceresi.h"
#include "kasiyer/tuslar.h"
#include "kasiyer/urun_hucresi.h"
#include "liste_etiketi.h"
#include "olcek.h"
#include "satir_kurali.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "tema.h"
#include "yazi_yonu.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHash>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

// The titles stand in the order of the column constants, because the table is addressed by those
// constants and the header is filled from this array by position. They are kept as source texts
// and go through C only when the header is built.
const char* const KasiyerSatisEkrani::BASLIKLAR[SUTUN_SAYISI] = {M("Ürün / Parti"), M("Adet"),    M("Brüt kg"), M("Dara kg"),
                                                                 M("Net kg"),       M("Fiyat"),   M("İndirim"), M("Tutar")};
// The stops of the Tab key, in the order the cursor visits them. Net and amount are left out
// because they are computed and a touch on them does nothing.
const QList<int> KasiyerSatisEkrani::GEZILEN_SUTUNLAR{URUN, ADET, BRUT, DARA, FIYAT, INDIRIM};

namespace satis_ekrani_ic {

// The price cell: the hint of a line without a price ("Fiyat gir ▸") is longer than the
// narrow column in most languages, so it wraps at its blanks onto the row's second line,
// in the table's type or, where a word is still too wide, the largest smaller one (down to
// 12 px) at which it is whole; a price is one word and stays on one line.
class FiyatHucresi final : public yazi_yonu::KendiYonundeTemsilci
{
public:
    using KendiYonundeTemsilci::KendiYonundeTemsilci;

protected:
    // Changes only the option the cell is painted with, never the item. The base class fills in
    // the text and font first, and the fitting below works on that result.
    void initStyleOption(QStyleOptionViewItem* secenek, const QModelIndex& indeks) const override
    {
        KendiYonundeTemsilci::initStyleOption(secenek, indeks);
        // The table has word wrap switched off as a whole, so the cell has to ask for it here;
        // without the flag the hint would stay on one line and be cut.
        secenek->features |= QStyleOptionViewItem::WrapText;
        // A text without a blank has no place to wrap, so it keeps the table's font. Without a
        // widget there is no style to measure the room with.
        if (secenek->text.isEmpty() || !secenek->text.contains(QLatin1Char(' ')) || !secenek->widget)
            return;
        const QStyle* stil = secenek->widget->style();
        // The room the style lays the text out in: the cell less the sheet's inner spacing
        // and the style's own text margin on each side.
        const int pay = stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, secenek->widget) + 1;
        const QRect oda = stil->subElementRect(QStyle::SE_ItemViewItemText, secenek, secenek->widget).adjusted(pay, 0, -pay, 0);
        QFont yazi = secenek->font;
        // A font set in points reports a pixel size of -1, so the size really used is then taken
        // from QFontInfo. Starting the loop from -1 would skip the fitting altogether.
        const int en_buyuk = yazi.pixelSize() > 0 ? yazi.pixelSize() : QFontInfo(yazi).pixelSize();
        for (int piksel = en_buyuk; piksel >= 12; --piksel) {
            yazi.setPixelSize(piksel);
            // The height of 10000 leaves only the width as a limit, so the result tells how tall
            // the wrapped text becomes. Word wrap does not break inside a word, so a result wider
            // than the room means that one word alone is too wide at this size.
            const QRect gereken = QFontMetrics(yazi).boundingRect(QRect(0, 0, oda.width(), 10000), Qt::TextWordWrap, secenek->text);
            if (gereken.width() <= oda.width() && gereken.height() <= oda.height())
                break;
        }
        // Holds the first size that fitted, or 12 px when none did. A table font already below 12
        // px never enters the loop and stays as it was.
        secenek->font = yazi;
        // The option carries the metrics apart from the font; both have to change together, or the
        // layout would measure with the old size.
        secenek->fontMetrics = QFontMetrics(yazi);
    }
};

QString metin(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar)));
}

std::optional<Ondalik> sayi(const QJsonObject& o, const char* anahtar)
{
    return sayi_oku(o.value(QLatin1String(anahtar)));
}

// A stored value as a field of the screen: empty when missing or zero.
std::optional<Ondalik> sifirsiz(const QJsonObject& o, const char* anahtar)
{
    const std::optional<Ondalik> d = sayi(o, anahtar);
    if (!d || d->sifir_mi())
        return std::nullopt;
    return d;
}

// Decides which of two channels a batch is sold in. A counted batch takes its quantity, its
// remainder and its amount from the piece count; every other batch takes them from the net weight.
bool sayilan_mi(const QJsonObject& parti)
{
    return metin(parti, "olcum") == QLatin1String("adet");
}

// A missing value becomes JSON null and not 0, so that the confirmation can tell "not entered"
// from an entered zero.
QJsonValue ondalik_ya_da_bos(const std::optional<Ondalik>& d)
{
    return d ? QJsonValue(d->sade_metin()) : QJsonValue();
}

// Ids are compared as texts throughout this screen, with both sides passed through this function.
QString kimlik_metni(const QJsonValue& v)
{
    return deger_metni(v);
}

// The customers of the company: the partners of a customer type, else all of them. Throws
// when they do not come.
QList<QJsonObject> musteriler(ApiClient& api, const QString& sirket)
{
    QList<QJsonObject> hepsi, musteri;
    for (const QJsonValue& v : api.cariler(sirket)) {
        if (!v.isObject())
            continue;
        const QJsonObject c = v.toObject();
        hepsi << c;
        // The test is on the beginning of the type, so each type that starts with "musteri" counts
        // as a customer.
        if (metin(c, "kart_tipi").startsWith(QLatin1String("musteri")))
            musteri << c;
    }
    return musteri.isEmpty() ? hepsi : musteri;
}

// The batches with a balance in the till's warehouse. Throws when they do not come.
QList<QJsonObject> partiler(ApiClient& api, const QString& sirket, const QString& depo)
{
    QList<QJsonObject> l;
    const QJsonObject y = api.stok_bakiye(sirket, depo, true);
    for (const QJsonValue& v : y.value(QStringLiteral("satirlar")).toArray())
        if (v.isObject())
            l << v.toObject();
    return l;
}

} // namespace satis_ekrani_ic

namespace sei = satis_ekrani_ic;

// Builds the strips from top to bottom and connects them, but loads nothing: the table has no line
// and the lists are empty until `yeni_satis_baslat` or `faturayi_duzenle` runs. The widgets are
// owned through Qt's parent chain, which ends at this screen.
KasiyerSatisEkrani::KasiyerSatisEkrani(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace tuslar;
    setObjectName(QStringLiteral("kasiyerSatisEkrani"));
    // A plain QWidget subclass does not paint a style sheet's background without this attribute;
    // the strips below need it for the same reason.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#kasiyerSatisEkrani { background: %1; }").arg(ACIK_ZEMIN));

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    // 1. Top strip.
    auto* ust = new QWidget(this);
    ust->setObjectName(QStringLiteral("satisUst"));
    ust->setAttribute(Qt::WA_StyledBackground, true);
    ust->setFixedHeight(70);
    ust->setStyleSheet(QStringLiteral("QWidget#satisUst { background: %1; }").arg(LACIVERT));
    auto* ust_d = new QHBoxLayout(ust);
    ust_d->setContentsMargins(18, 10, 18, 10);
    ust_d->setSpacing(12);
    geri_dugmesi = simge_dugmesi(QStringLiteral("arrow-left"), C("Ana ekrana dön"), ust);
    ust_d->addWidget(geri_dugmesi);
    baslik_etiketi = new QLabel(C("Yeni satış"), ust);
    baslik_etiketi->setStyleSheet(QStringLiteral("color: #ffffff; font-size: 21px; font-weight: 700;"));
    tema::harf_payi_birak(baslik_etiketi);
    ust_d->addWidget(baslik_etiketi);
    ust_d->addStretch(1);
    fis_no_etiketi = new QLabel(ust);
    fis_no_etiketi->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.75); font-size: 15px;"));
    ust_d->addWidget(fis_no_etiketi);
    duzen->addWidget(ust);

    // 2. Customer strip.
    auto* musteri_seridi = new QWidget(this);
    musteri_seridi->setObjectName(QStringLiteral("satisMusteri"));
    musteri_seridi->setAttribute(Qt::WA_StyledBackground, true);
    musteri_seridi->setFixedHeight(96);
    musteri_seridi->setStyleSheet(QStringLiteral("QWidget#satisMusteri { background: #ffffff; border-bottom: 1px solid #e3e7ec; }"));
    auto* md = new QHBoxLayout(musteri_seridi);
    md->setContentsMargins(22, 14, 22, 14);
    md->setSpacing(14);
    musteri_etiketi = new QLabel(C("Müşteri *"), musteri_seridi);
    musteri_etiketi->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(GRI));
    md->addWidget(musteri_etiketi);
    musteri_dugmesi = new QPushButton(musteri_seridi);
    musteri_dugmesi->setObjectName(QStringLiteral("musteriDugmesi"));
    musteri_dugmesi->setMinimumHeight(64);
    musteri_dugmesi->setCursor(Qt::PointingHandCursor);
    // None of the large buttons takes the focus. It stays on the table, so Enter, Space and Tab
    // keep reaching `eventFilter` after a button was touched.
    musteri_dugmesi->setFocusPolicy(Qt::NoFocus);
    md->addWidget(musteri_dugmesi, 1);
    bakiye_etiketi = new QLabel(musteri_seridi);
    bakiye_etiketi->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(GRI));
    md->addWidget(bakiye_etiketi);
    duzen->addWidget(musteri_seridi);

    // 3. Table area.
    auto* alan = new QWidget(this);
    auto* ad = new QVBoxLayout(alan);
    ad->setContentsMargins(18, 14, 18, 8);
    ad->setSpacing(10);
    tablo = new QTableWidget(0, SUTUN_SAYISI, alan);
    tablo->setObjectName(QStringLiteral("satisTablosu"));
    QStringList basliklar;
    for (const char* b : BASLIKLAR)
        basliklar << C(b);
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->verticalHeader()->setVisible(false);
    tablo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tablo->verticalHeader()->setDefaultSectionSize(62);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    // Nothing is typed into a cell. A touch or Enter opens the number pad or the selection window,
    // the answer goes into `_satirlar`, and `_satiri_ciz` writes the cell from there. In-place
    // editing would change the table without changing the sale.
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setWordWrap(false);
    tablo->setStyleSheet(QStringLiteral(
                             "QTableWidget { background: #ffffff; border: 1px solid #dfe4ea; border-radius: 14px; font-size: 17px;"
                             " gridline-color: #eef1f4; }"
                             "QTableWidget::item { padding: 6px 10px; }"
                             "QTableWidget::item:selected { background: #dff0e8; color: %1; }"
                             "QHeaderView::section { color: #6b6a66; background: #f4f6f8;"
                             " border: none; border-bottom: 1px solid #dfe4ea; padding: 8px 12px; }")
                             .arg(LACIVERT));
    QHeaderView* ub = tablo->horizontalHeader();
    // The titles' size is the header's font, not the sheet's, so that a title too wide for
    // its section can be drawn smaller.
    QFont baslik_yazisi = ub->font();
    baslik_yazisi.setPixelSize(14);
    baslik_yazisi.setWeight(QFont::Bold);
    ub->setFont(baslik_yazisi);
    ub->viewport()->setFont(baslik_yazisi);   // the sections are painted on it
    new BaslikSigdirici(tablo, 12);
    // Every row keeps the sheet's inner spacing, not only the selected one.
    tablo->setItemDelegate(new yazi_yonu::KendiYonundeTemsilci(tablo));
    // The product and its batch on two lines: the column is narrow on a small till.
    tablo->setItemDelegateForColumn(URUN, new UrunHucresi(17, tablo));
    tablo->setItemDelegateForColumn(FIYAT, new satis_ekrani_ic::FiyatHucresi(tablo));
    ub->setSectionResizeMode(URUN, QHeaderView::Stretch);
    // The columns after the product start with these widths and are fixed; `_sutunlari_dagit`
    // repeats the same numbers and narrows them on a small till, so a change here has to be made
    // there too.
    for (int s = ADET; s < SUTUN_SAYISI; ++s) {
        ub->setSectionResizeMode(s, QHeaderView::Fixed);
        tablo->setColumnWidth(s, s == TUTAR ? 150 : 122);
    }
    // The viewport is watched for its size, which sets the column widths, and the table itself for
    // its keys. `eventFilter` tells the two apart by the object.
    tablo->viewport()->installEventFilter(this);
    olcek::en_az_satir(tablo, 4);
    tablo->installEventFilter(this);
    ad->addWidget(tablo, 1);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(12);
    ekle_dugmesi = buyuk_dugme(C("＋  Satır ekle"), QStringLiteral("#ffffff"), YESIL, 62, alan);
    sil_dugmesi = buyuk_dugme(C("🗑  Satırı sil"), QStringLiteral("#ffffff"), KIRMIZI, 62, alan);
    for (QPushButton* d : {ekle_dugmesi, sil_dugmesi}) {
        d->setFixedHeight(62);
        d->setFocusPolicy(Qt::NoFocus);
    }
    dugmeler->addWidget(ekle_dugmesi, 2);
    dugmeler->addWidget(sil_dugmesi, 1);
    dugmeler->addStretch(1);
    ad->addLayout(dugmeler);
    duzen->addWidget(alan, 1);

    // 4. Bottom strip.
    auto* alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("satisAlt"));
    alt->setAttribute(Qt::WA_StyledBackground, true);
    alt->setFixedHeight(110);
    alt->setStyleSheet(QStringLiteral("QWidget#satisAlt { background: #ffffff; border-top: 1px solid #e3e7ec; }"));
    auto* altd = new QHBoxLayout(alt);
    altd->setContentsMargins(22, 12, 22, 12);
    altd->setSpacing(18);
    uyari_etiketi = new QLabel(alt);
    uyari_etiketi->setWordWrap(true);
    uyari_etiketi->setStyleSheet(QStringLiteral("color: #a8760a; font-size: 14px;"));
    altd->addWidget(uyari_etiketi, 1);
    auto* toplamlar = new QVBoxLayout;
    toplamlar->setSpacing(2);
    kilo_toplam_etiketi = new QLabel(alt);
    kilo_toplam_etiketi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kilo_toplam_etiketi->setStyleSheet(QStringLiteral("color: %1; font-size: 16px;").arg(GRI));
    tutar_toplam_etiketi = new QLabel(alt);
    tutar_toplam_etiketi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tutar_toplam_etiketi->setStyleSheet(QStringLiteral("color: %1; font-size: 30px; font-weight: 700;").arg(LACIVERT));
    toplamlar->addWidget(kilo_toplam_etiketi);
    toplamlar->addWidget(tutar_toplam_etiketi);
    altd->addLayout(toplamlar);
    kaydet_dugmesi = buyuk_dugme(C("ÖDEME AL"), QStringLiteral("#ffffff"), YESIL, 80, alt);
    kaydet_dugmesi->setFixedHeight(80);
    kaydet_dugmesi->setMinimumWidth(230);
    kaydet_dugmesi->setFocusPolicy(Qt::NoFocus);
    bekleme_gostergesi::yer_ac(kaydet_dugmesi);
    altd->addWidget(kaydet_dugmesi);
    duzen->addWidget(alt);

    connect(geri_dugmesi, &QPushButton::clicked, this, &KasiyerSatisEkrani::_vazgec);
    connect(musteri_dugmesi, &QPushButton::clicked, this, &KasiyerSatisEkrani::_musteri_sec);
    connect(ekle_dugmesi, &QPushButton::clicked, this, &KasiyerSatisEkrani::satir_ekle);
    connect(sil_dugmesi, &QPushButton::clicked, this, &KasiyerSatisEkrani::satir_sil);
    connect(kaydet_dugmesi, &QPushButton::clicked, this, &KasiyerSatisEkrani::kaydet);
    connect(tablo, &QTableWidget::cellClicked, this, &KasiyerSatisEkrani::_hucreye_dokunuldu);

    // The notifier is shared by the whole program and reports kept requests of other kinds as
    // well, so the slot sorts out for itself whether the report concerns the sale on this screen.
    connect(&yanitsiz_istekler::bildirici(), &yanitsiz_istekler::Bildirici::kaydedildi, this, &KasiyerSatisEkrani::_yanitsiz_kaydedildi);

    _musteri_dugmesini_boya(false);
    _toplamlari_yaz();
}

// Draws the button in one of two looks. The caller says which one, so `_musteri` has to be set
// before this is called with true; otherwise the button is left without text.
void KasiyerSatisEkrani::_musteri_dugmesini_boya(bool secili)
{
    // "left" is the start side: Qt mirrors a button's text alignment in a right-to-left layout.
    if (!secili) {
        musteri_dugmesi->setText(C("Müşteri seçin"));
        musteri_dugmesi->setStyleSheet(QStringLiteral(
                                           "QPushButton { background: #f4f6f8; color: #444441; border: 2px solid #cfd6dd; border-radius: 14px;"
                                           " font-size: 19px; font-weight: 600; text-align: left; padding: 8px 18px; }"
                                           "QPushButton:pressed { border-color: %1; }")
                                           .arg(tuslar::YESIL));
        return;
    }
    musteri_dugmesi->setText(_musteri ? yazi_yonu::kendi_yonunde(sei::metin(*_musteri, "unvan")) : QString());
    musteri_dugmesi->setStyleSheet(QStringLiteral(
                                       "QPushButton { background: #f2faf6; color: #12355B; border: 2px solid %1; border-radius: 14px;"
                                       " font-size: 19px; font-weight: 700; text-align: left; padding: 8px 18px; }")
                                       .arg(tuslar::YESIL));
}

// ---- Starting a sale ------------------------------------------------------------------

void KasiyerSatisEkrani::yeni_satis_baslat()
{
    // 1. The state.
    _musteri.reset();
    // An empty id is what marks a sale as new. Saving, leaving and the handling of late answers
    // all test it, so an id left over from an earlier edit would send this sale as a change of
    // that one.
    _duzenlenen_id.clear();
    _duzenlenen_kayit.reset();
    // The split has to go with the old sale, because `kaydet` hands `_odemeler` to the payment
    // window and `_fis_gorunumu` falls back on it.
    _odemeler = QJsonArray();
    _satirlar.clear();
    _odeme_tipi = QStringLiteral("acik_hesap");
    // The new sale gets its own request id. With the old one, a late answer to the previous sale
    // would be taken for an answer to this one.
    _kayit.yenile();
    // 2. The screen.
    tablo->setRowCount(0);
    _musteri_dugmesini_boya(false);
    bakiye_etiketi->clear();
    uyari_etiketi->clear();
    fis_no_etiketi->clear();
    // 3. The lists, then the number the server expects to give.
    _tanimlari_yukle();
    // This number is only a forecast for the cashier. The body sends `fis_no` as null, so the
    // number on the saved sale is the server's.
    _fis_no_goster();
    // 4. One empty line.
    satir_ekle();
    _toplamlari_yaz();
}

// Each list has its own try block, so one that fails does not keep the other from loading. The
// error text is stored beside the list, and `_liste` reads it as the sign that the list has to be
// asked for again.
void KasiyerSatisEkrani::_tanimlari_yukle()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    // 1. Customers; 2. batches with a balance in the till's warehouse. A list that does not
    // come is kept as missing, never as empty.
    _cariler.clear();
    _cariler_hatasi.reset();
    try {
        _cariler = sei::musteriler(api, sirket);
    } catch (const std::exception& e) {
        _cariler_hatasi = hata_metni(e);
    }
    _partiler.clear();
    _partiler_hatasi.reset();
    try {
        _partiler = sei::partiler(api, sirket, ayarlar.depo_id().value_or(QString()));
    } catch (const std::exception& e) {
        _partiler_hatasi = hata_metni(e);
    }
}

// A failed request leaves the label blank and raises no message, because the number is not needed
// to sell or to save.
void KasiyerSatisEkrani::_fis_no_goster()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    QString no;
    try {
        no = api.sonraki_satis_fis_no(sirket);
    } catch (const std::exception&) {
        no.clear();
    }
    fis_no_etiketi->setText(no.isEmpty() ? QString() : C("Fiş no: {fis_no}", {{QStringLiteral("fis_no"), no}}));
}

// ---- Customer ---------------------------------------------------------------------------

void KasiyerSatisEkrani::_musteri_sec()
{
    // Turns the loaded customers into the entries of the selection window: a main text, a second
    // text and, under `kayit`, the whole record. The record comes back with the choice, so no
    // search by id is needed afterwards.
    const auto kayitlar = [this] {
        QList<QJsonObject> l;
        l.reserve(_cariler.size());
        for (const QJsonObject& c : std::as_const(_cariler))
            l << QJsonObject{{QStringLiteral("id"), c.value(QStringLiteral("id"))},
                             {QStringLiteral("etiket"), sei::metin(c, "unvan")},
                             {QStringLiteral("alt"), sei::metin(c, "kod")},
                             {QStringLiteral("kayit"), c}};
        return l;
    };
    // The loader throws when the server does not answer. The assignment and the clearing of the
    // error come after the request, so a failed try changes neither the list nor its stored error.
    const auto yukle = [this, kayitlar] {
        _cariler = sei::musteriler(api, api.aktif_sirket_id());
        _cariler_hatasi.reset();
        return kayitlar();
    };
    const auto secim = SecimPenceresi::al(C("Müşteri seç"), _liste(kayitlar, yukle, _cariler_hatasi), C("Müşteri adı veya kodu yazın"), this,
                                          C("＋ Yeni müşteri"));
    if (!secim)
        return;
    // The two ways to a customer meet here: a record made just now from the text that was searched
    // for, or one chosen from the list. Cancelling either window leaves the sale's present
    // customer in place.
    QJsonObject cari;
    if (secim->value(SecimPenceresi::YENI).toBool()) {
        const auto yeni = musteri_olustur(api, secim->value(QStringLiteral("aranan")).toString(), this);
        if (!yeni)
            return;
        // Added to the loaded list at once, so that the next opening of the window offers the new
        // customer without another request.
        _cariler << *yeni;
        cari = *yeni;
    } else {
        cari = secim->value(QStringLiteral("kayit")).toObject();
    }
    _musteriyi_ayarla(cari);
}

void KasiyerSatisEkrani::_musteriyi_ayarla(const QJsonObject& cari)
{
    _musteri = cari;
    _musteri_dugmesini_boya(true);
    _bakiyeyi_goster();
}

// Asks the server for the balance of the customer on the sale. It is information only, so a
// failure never stops the sale.
void KasiyerSatisEkrani::_bakiyeyi_goster()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty() || !_musteri)
        return;
    QJsonObject y;
    try {
        y = api.cari_bakiye(sirket, sei::kimlik_metni(_musteri->value(QStringLiteral("id"))));
    } catch (const std::exception&) {
        // The label is emptied so that the balance of the customer chosen before does not stand
        // beside the new name.
        bakiye_etiketi->clear();
        return;
    }
    // A missing balance counts as 0. A positive one is what the customer owes: 1250 is shown in
    // red as "Borç", while 0 and -200 are shown in grey as "Bakiye", the latter with its sign.
    const Ondalik bakiye = sei::sayi(y, "bakiye").value_or(Ondalik(0));
    const QString para = sei::metin(y, "para_birimi");
    const QString d1 = sayi_yaz(bakiye, 2);
    if (bakiye > Ondalik(0)) {
        bakiye_etiketi->setText(C("Borç: {d1} {para}", {{QStringLiteral("d1"), d1}, {QStringLiteral("para"), para}}));
        bakiye_etiketi->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(tuslar::KIRMIZI));
    } else {
        bakiye_etiketi->setText(C("Bakiye: {d1} {para}", {{QStringLiteral("d1"), d1}, {QStringLiteral("para"), para}}));
        bakiye_etiketi->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(tuslar::GRI));
    }
}

// ---- Lines ------------------------------------------------------------------------------

void KasiyerSatisEkrani::satir_ekle()
{
    // 1. The last line still has no batch: it is the one to fill.
    if (!_satirlar.isEmpty() && !_satirlar.last().parti) {
        // The cursor goes to the unfilled line and no second one is made. This is also why an
        // empty line can only be the last one of the sale.
        tablo->setCurrentCell(int(_satirlar.size()) - 1, URUN);
        tablo->setFocus();
        return;
    }
    // 2. A new empty line.
    _satirlar << SatisSatiri{};
    // The entry is appended to `_satirlar` before its table row is drawn, because `_satiri_ciz`
    // looks the line up by its row number and returns without drawing when there is none.
    const int r = _tablo_satiri_ekle();
    _satiri_ciz(r);
    tablo->setCurrentCell(r, URUN);
    tablo->setFocus();
}

// Adds a row at the end with an item in every cell. `_satiri_ciz` writes only into items that
// exist, so a row inserted without them would stay blank. The caller keeps `_satirlar` at the same
// length.
int KasiyerSatisEkrani::_tablo_satiri_ekle()
{
    const int r = tablo->rowCount();
    tablo->insertRow(r);
    for (int s = 0; s < SUTUN_SAYISI; ++s) {
        auto* oge = new QTableWidgetItem;
        oge->setTextAlignment(int(s == URUN ? Qt::AlignLeading : Qt::AlignTrailing) | Qt::AlignVCenter);
        tablo->setItem(r, s, oge);
    }
    return r;
}

void KasiyerSatisEkrani::satir_sil()
{
    const int r = tablo->currentRow();
    if (r < 0 || r >= _satirlar.size()) {
        QMessageBox::information(this, C("Satır seçilmedi"), C("Önce silinecek satıra dokunun."));
        return;
    }
    // The row and the entry go together. If only one were removed, every later line would be shown
    // and edited in its neighbour's place.
    tablo->removeRow(r);
    _satirlar.removeAt(r);
    // A sale always keeps at least one line to touch, so deleting the last one brings a fresh
    // empty line.
    if (_satirlar.isEmpty())
        satir_ekle();
    _toplamlari_yaz();
}

// Both a touch and the Enter or Space key arrive here. The key passes the current cell, which is
// -1 when there is none, so the row is tested before it is used.
void KasiyerSatisEkrani::_hucreye_dokunuldu(int satir, int sutun)
{
    if (satir < 0 || satir >= _satirlar.size())
        return;
    switch (sutun) {
    case URUN:
        _urun_sec(satir);
        break;
    case ADET:
    case FIYAT:
    case INDIRIM:
        _sayi_al(satir, sutun);
        break;
    case BRUT:
    case DARA:
        // A line whose product is not chosen yet counts as sold by weight, so the scale's figures
        // may be typed in before the batch is picked. Only a batch known to be counted refuses
        // them.
        if (!_kilo_kanali_mi(_satirlar[satir])) {
            QMessageBox::information(this, C("Bu ürün adetle satılıyor"),
                                     C("Bu partinin kilosu yok; miktarı KASA sütununa adet olarak yazın."));
            return;
        }
        _sayi_al(satir, sutun);
        break;
    default:
        break;   // net and amount are computed
    }
}

// One pad serves five fields: the switch picks the field the answer is written to, the pad's title
// and unit, and the number of decimals. A piece count takes no decimals, which also switches off
// the pad's decimal key argument (`ondalik > 0`).
void KasiyerSatisEkrani::_sayi_al(int satir, int sutun)
{
    SatisSatiri& s = _satirlar[satir];
    std::optional<Ondalik>* alan = nullptr;
    QString baslik, birim;
    int ondalik = KILO_ONDALIK;
    switch (sutun) {
    case ADET:
        alan = &s.kasa;
        baslik = C("Adet");
        ondalik = 0;
        break;
    case BRUT:
        alan = &s.brut;
        baslik = C("Brüt kilo");
        birim = C("kg");
        break;
    case DARA:
        alan = &s.dara;
        baslik = C("Dara (kg)");
        birim = C("kg");
        break;
    case FIYAT:
        alan = &s.fiyat;
        baslik = C("Birim fiyat");
        birim = C("birim fiyat");
        ondalik = FIYAT_ONDALIK;
        break;
    case INDIRIM:
        alan = &s.indirim;
        baslik = C("İndirim tutarı");
        birim = C("tutar");
        ondalik = PARA_ONDALIK;
        break;
    default:
        return;
    }
    // The pad takes no more decimals than the field holds, so the line keeps exactly what
    // its cell shows and what the server accepts.
    const auto girilen = SayiGirisPenceresi::al(baslik, sayi_yaz_degeri(*alan, ondalik), ondalik > 0, birim, this, ondalik);
    // A cancelled pad gives no text, and the field keeps the value it had.
    if (!girilen)
        return;
    // The sale may have moved on while the pad was open (a lock closes it as cancelled).
    if (satir >= _satirlar.size())
        return;
    *alan = girdi_oku(*girilen);
    // Drawing the line also recomputes its net, its amount and the totals, so a typed gross weight
    // reaches all of them through this one call.
    _satiri_ciz(satir);
}

// A batch without a number of its own is named by its serial number behind a hash sign: an empty
// `parti_no` with `seri_no` 17 gives "#17". `kayittan_fis_gorunumu` builds the same label from a
// stored line's fields.
QString KasiyerSatisEkrani::parti_etiketi(const QJsonObject& parti)
{
    const QString no = sei::metin(parti, "parti_no");
    return no.isEmpty() ? QStringLiteral("#") + sei::metin(parti, "seri_no") : no;
}

// Gives the selection windows their list. `hata` is the caller's stored error for that list and is
// changed here: a new failure replaces its text, and the loader handed in clears it on success.
liste_durumu::Liste KasiyerSatisEkrani::_liste(const std::function<QList<QJsonObject>()>& kayitlar, const liste_durumu::Yukleyici& yukle,
                                             std::optional<QString>& hata)
{
    // A list that did not come at the sale's start is asked for once more first.
    if (hata) {
        // On success the loader has already filled the screen's list and cleared the error, so the
        // next opening takes the loaded entries and does not ask the server. On failure the loader
        // goes along with the error text.
        try {
            return liste_durumu::Liste{yukle(), std::nullopt, {}};
        } catch (const std::exception& e) {
            hata = hata_metni(e);
            return liste_durumu::Liste{{}, hata, yukle};
        }
    }
    return liste_durumu::Liste{kayitlar(), std::nullopt, {}};
}

void KasiyerSatisEkrani::_urun_sec(int satir)
{
    const auto kayitlar = [this] { return _parti_kayitlari(); };
    const auto yukle = [this] {
        _partiler = sei::partiler(api, api.aktif_sirket_id(), ayarlar.depo_id().value_or(QString()));
        _partiler_hatasi.reset();
        return _parti_kayitlari();
    };
    const liste_durumu::Liste liste = _liste(kayitlar, yukle, _partiler_hatasi);
    // Tested only after `_liste`, whose second try may just have filled `_partiler`. A list that
    // failed to come is left to the selection window with its error, so it is not reported as
    // empty stock.
    if (!liste.hata && _partiler.isEmpty()) {
        QMessageBox::information(this, C("Stokta ürün yok"),
                                 C("Bu depoda satılabilir parti bulunamadı. Yöneticinizden mal alışı girmesini isteyin."));
        return;
    }
    const auto secim = SecimPenceresi::al(C("Ürün / parti seç"), liste, C("Ürün adı veya parti no yazın"), this);
    if (!secim || satir >= _satirlar.size())
        return;
    // Only the batch is replaced. Quantity, price and discount that were typed in before stay on
    // the line, and drawing it works out the amount by the new batch's channel.
    _satirlar[satir].parti = secim->value(QStringLiteral("kayit")).toObject();
    _satiri_ciz(satir);
}

// Prepares the entries of the product window. The second text names the batch and what is left of
// it, in pieces for a counted batch and in kilograms otherwise.
QList<QJsonObject> KasiyerSatisEkrani::_parti_kayitlari() const
{
    QList<QJsonObject> kayitlar;
    kayitlar.reserve(_partiler.size());
    for (const QJsonObject& p : std::as_const(_partiler)) {
        const QString d1 = parti_etiketi(p);
        QString alt;
        if (sei::sayilan_mi(p)) {
            alt = C("Parti {d1}  •  kalan {d2} adet",
                    {{QStringLiteral("d1"), d1}, {QStringLiteral("d2"), sayi_yaz(sei::sayi(p, "kalan_koli").value_or(Ondalik(0)), 0)}});
        } else {
            alt = C("Parti {d1}  •  kalan {d2} kg",
                    {{QStringLiteral("d1"), d1}, {QStringLiteral("d2"), sayi_yaz(sei::sayi(p, "kalan_kg").value_or(Ondalik(0)), 3)}});
            // A batch sold by weight shows its pieces as well when the server sends that number. A
            // missing one adds nothing to the text, while a 0 is written out.
            if (const auto koli = sei::sayi(p, "kalan_koli"))
                alt += C("  •  {d1} adet", {{QStringLiteral("d1"), sayi_yaz(*koli, 0)}});
        }
        kayitlar << QJsonObject{{QStringLiteral("id"), p.value(QStringLiteral("lot_id"))},
                                {QStringLiteral("etiket"), sei::metin(p, "stok_adi")},
                                {QStringLiteral("alt"), alt},
                                {QStringLiteral("kayit"), p}};
    }
    return kayitlar;
}

// A line without a batch belongs to the weight channel until a counted batch is chosen. The touch
// handler, the amount, the line check and the body all ask here, so they agree on which quantity
// counts.
bool KasiyerSatisEkrani::_kilo_kanali_mi(const SatisSatiri& satir)
{
    return !(satir.parti && sei::sayilan_mi(*satir.parti));
}

// Net is gross less tare, and a missing tare counts as 0: 50 less 2.5 gives 47.5. A tare larger
// than the gross gives 0 and not a negative weight. Without a gross weight there is no net at all,
// even if a tare was typed.
std::optional<Ondalik> KasiyerSatisEkrani::_net_hesapla(const SatisSatiri& satir)
{
    if (!satir.brut)
        return std::nullopt;
    const Ondalik n = *satir.brut - satir.dara.value_or(Ondalik(0));
    return n > Ondalik(0) ? n : Ondalik(0);
}

// Quantity times price is rounded to two decimals first and the discount is taken off afterwards:
// 12.5 kg at 3.333 is 41.6625, rounded 41.66, less 1.66 gives 40. A discount above the amount
// gives 0. Without a quantity or a price the amount is unknown, which is not the same as 0.
std::optional<Ondalik> KasiyerSatisEkrani::_satir_tutari(const SatisSatiri& satir)
{
    const std::optional<Ondalik> miktar = _kilo_kanali_mi(satir) ? satir.net : satir.kasa;
    if (!miktar || !satir.fiyat)
        return std::nullopt;
    const Ondalik t = (*miktar * *satir.fiyat).yuvarla(2) - satir.indirim.value_or(Ondalik(0));
    return t > Ondalik(0) ? t : Ondalik(0);
}

// Adds up the rounded amounts of the lines, so the total equals the sum of the cells the cashier
// sees. A line whose amount is unknown adds nothing.
Ondalik KasiyerSatisEkrani::_toplam_tutar(const QList<SatisSatiri>& satirlar)
{
    Ondalik t(0);
    for (const SatisSatiri& s : satirlar)
        if (const auto tutar = _satir_tutari(s))
            t += *tutar;
    return t;
}

// A line counts as sold once it has a batch. The total, the emptiness test in `kaydet`, the kept
// summary and the confirmation use this list, so the empty line waiting at the end never reaches
// them.
QList<SatisSatiri> KasiyerSatisEkrani::_dolu_satirlar() const
{
    QList<SatisSatiri> l;
    for (const SatisSatiri& s : _satirlar)
        if (s.parti)
            l << s;
    return l;
}

// The one place where `net` is worked out. The amount, the checks and the body read the stored
// `net`, so each change to a line has to end in this call before any of them is used.
void KasiyerSatisEkrani::_satiri_ciz(int r)
{
    if (r < 0 || r >= _satirlar.size())
        return;
    SatisSatiri& s = _satirlar[r];
    // 1. Net.
    s.net = _net_hesapla(s);
    const QString tire = QStringLiteral("—");
    // Writes text and colour together, so a cell that was drawn as a coloured hint gets the normal
    // colour back with its first real value.
    auto yaz = [&](int sutun, const QString& metin, const QColor& renk = QColor(0x1d, 0x27, 0x33)) {
        QTableWidgetItem* oge = tablo->item(r, sutun);
        if (!oge)
            return;
        oge->setText(metin);
        oge->setForeground(renk);
    };
    // 2. Product: one text, and its parts for the two lines the cell paints.
    QTableWidgetItem* urun = tablo->item(r, URUN);
    if (s.parti) {
        const QJsonObject& p = *s.parti;
        QString kalan;
        if (sei::sayilan_mi(p)) {
            kalan += C("   kalan {d1} adet", {{QStringLiteral("d1"), sayi_yaz(sei::sayi(p, "kalan_koli").value_or(Ondalik(0)), 0)}});
        } else {
            if (const auto kg = sei::sayi(p, "kalan_kg"))
                kalan += C("   kalan {kg} kg", {{QStringLiteral("kg"), sayi_yaz(*kg, 1)}});
            if (const auto koli = sei::sayi(p, "kalan_koli"); koli && !koli->sifir_mi())
                kalan += C(" · {koli} adet", {{QStringLiteral("koli"), sayi_yaz(*koli, 0)}});
        }
        const QString m = yazi_yonu::yalit(sei::metin(p, "stok_adi")) + QStringLiteral("  ·  ") + yazi_yonu::yalit(parti_etiketi(p)) + kalan;
        yaz(URUN, m);
        if (urun) {
            // The product cell paints from these three parts, while the joined text above serves
            // as the item's plain text and tooltip. Both are set here so that they cannot name
            // different batches.
            urun->setData(UrunHucresi::AD_ROLU, sei::metin(p, "stok_adi"));
            urun->setData(UrunHucresi::PARTI_ROLU, yazi_yonu::yalit(parti_etiketi(p)));
            urun->setData(UrunHucresi::KALAN_ROLU, kalan.trimmed());
            urun->setToolTip(m);
        }
    } else {
        yaz(URUN, C("▸ Ürün seçmek için dokunun"), QColor(0x6b, 0x6a, 0x66));
        if (urun) {
            for (const int rol : {UrunHucresi::AD_ROLU, UrunHucresi::PARTI_ROLU, UrunHucresi::KALAN_ROLU})
                urun->setData(rol, QVariant());
            urun->setToolTip(QString());
        }
    }
    // 3. Quantities.
    yaz(ADET, sayi_yaz_degeri(s.kasa, 0, tire));
    yaz(BRUT, sayi_yaz_degeri(s.brut, KILO_ONDALIK, tire));
    yaz(DARA, sayi_yaz_degeri(s.dara, KILO_ONDALIK, tire));
    yaz(NET, sayi_yaz_degeri(s.net, KILO_ONDALIK, tire));
    // 4. Price: every decimal the pad took.
    if (s.fiyat)
        yaz(FIYAT, sayi_yaz(*s.fiyat, FIYAT_ONDALIK));
    else
        yaz(FIYAT, C("Fiyat gir ▸"), QColor(0x00, 0x00, 0x80));
    // 5. Discount and amount.
    yaz(INDIRIM, s.indirim && !s.indirim->sifir_mi() ? sayi_yaz(*s.indirim, PARA_ONDALIK) : tire);
    const auto tutar = _satir_tutari(s);
    // An amount of 0 shows the same dash as an unknown one. The difference stays in the data: a
    // line without a price is counted in the warning below, whatever its amount cell shows.
    yaz(TUTAR, tutar && !tutar->sifir_mi() ? sayi_yaz(*tutar, PARA_ONDALIK) : tire);
    // 6. Totals.
    _toplamlari_yaz();
}

// Recounts everything from `_satirlar` on each call and keeps no running sums, so it may be called
// after any change and in any order.
void KasiyerSatisEkrani::_toplamlari_yaz()
{
    Ondalik kg(0);
    int fiyatsiz = 0;
    for (const SatisSatiri& s : std::as_const(_satirlar)) {
        if (s.net && !s.net->sifir_mi())
            kg += *s.net;
        // Only a missing price on a line with a batch is counted. A price that is present but 0
        // does not raise the warning, and neither does the empty last line.
        if (s.parti && !s.fiyat)
            ++fiyatsiz;
    }
    kilo_toplam_etiketi->setText(C("Toplam: {d1} kg", {{QStringLiteral("d1"), sayi_yaz(kg, 3)}}));
    // The amount the payment window will split: a line without a batch is not sold.
    tutar_toplam_etiketi->setText(sayi_yaz(_toplam_tutar(_dolu_satirlar()), 2));
    uyari_etiketi->setText(fiyatsiz ? Cn("⚠  {fiyatsiz} satırda fiyat girilmedi. Böyle kaydedilirse satış ana programda 'fiyat bekleyen' "
                                        "olarak görünür.",
                                        fiyatsiz, {{QStringLiteral("fiyatsiz"), QString::number(fiyatsiz)}})
                                    : QString());
}

// Moves the cursor one stop on or back through GEZILEN_SUTUNLAR, passing over the computed cells,
// and from the last stop of a line to the product cell of the next.
void KasiyerSatisEkrani::_sonraki_alan(bool geri)
{
    int r = std::max(0, tablo->currentRow());
    // A cursor on net or amount is on none of the stops and is treated as if it stood on the
    // product: Tab then leads to the piece count of the same line.
    int konum = GEZILEN_SUTUNLAR.indexOf(tablo->currentColumn());
    if (konum < 0)
        konum = 0;
    const int son = int(GEZILEN_SUTUNLAR.size()) - 1;
    if (!geri) {
        if (konum < son) {
            tablo->setCurrentCell(r, GEZILEN_SUTUNLAR[konum + 1]);
            return;
        }
        if (r + 1 < tablo->rowCount()) {
            tablo->setCurrentCell(r + 1, URUN);
            return;
        }
        // Past the last line: a new one when the last has its batch; satir_ekle puts the
        // cursor on the product cell of the last line either way.
        satir_ekle();
        tablo->setCurrentCell(tablo->rowCount() - 1, URUN);
        return;
    }
    if (konum > 0) {
        tablo->setCurrentCell(r, GEZILEN_SUTUNLAR[konum - 1]);
        return;
    }
    // Back from the product cell leads to the discount of the line above. On the first line there
    // is none above, so the cursor goes to that line's own discount cell.
    tablo->setCurrentCell(r > 0 ? r - 1 : r, INDIRIM);
}

// With a viewport of 960 px the fixed columns take 6 × 122 + 150 = 882 and leave 78. If the
// product title needs 100, 22 px are missing: three rounds take one pixel from each of the seven
// columns, and a fourth takes the last one from the first column.
void KasiyerSatisEkrani::_sutunlari_dagit()
{
    // The fixed columns keep their width while the product column has room for its title
    // at the smallest size the title fitter draws; on a till too narrow even for that they
    // give way evenly, each down to its own title's width at that size.
    QHeaderView* ub = tablo->horizontalHeader();
    QFont en_kucuk = ub->font();
    en_kucuk.setPixelSize(BaslikSigdirici::EN_KUCUK_PIKSEL);
    const QFontMetrics olcu(en_kucuk);
    const auto gerekli = [&](int s) {
        const QTableWidgetItem* oge = tablo->horizontalHeaderItem(s);
        // The title's width at the smallest size plus 28 px: twice the 12 px the sheet puts beside
        // a section's title, and 4 px to spare.
        return (oge ? olcu.horizontalAdvance(oge->text()) : 0) + 2 * 12 + 4;
    };
    QList<int> genislik;
    int sabit = 0;
    for (int s = ADET; s < SUTUN_SAYISI; ++s) {
        genislik << (s == TUTAR ? 150 : 122);
        sabit += genislik.last();
    }
    int eksik = gerekli(URUN) - (tablo->viewport()->width() - sabit);
    // Takes one pixel per column and round, so the narrowing stays even. It ends when nothing is
    // missing any more, or when a whole round found every column at its own minimum; the flag
    // keeps that second case from looping forever.
    for (bool degisti = true; eksik > 0 && degisti;) {
        degisti = false;
        for (int i = 0; i < genislik.size() && eksik > 0; ++i)
            if (genislik[i] > gerekli(ADET + i)) {
                --genislik[i];
                --eksik;
                degisti = true;
            }
    }
    // Only a width that really differs is set, so a resize that needs no new distribution does not
    // lay the table out again.
    for (int i = 0; i < genislik.size(); ++i)
        if (tablo->columnWidth(ADET + i) != genislik.at(i))
            tablo->setColumnWidth(ADET + i, genislik.at(i));
}

// A resize is acted on and then passed on, since the table still needs it. The handled keys return
// true and end here, because the table's own use of Tab and Enter would otherwise run as well.
bool KasiyerSatisEkrani::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == tablo->viewport() && olay->type() == QEvent::Resize)
        _sutunlari_dagit();
    if (nesne == tablo && olay->type() == QEvent::KeyPress) {
        auto* t = static_cast<QKeyEvent*>(olay);
        switch (t->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            _hucreye_dokunuldu(tablo->currentRow(), tablo->currentColumn());
            return true;
        case Qt::Key_Tab:
            _sonraki_alan(t->modifiers() & Qt::ShiftModifier);
            return true;
        // Qt normally reports Shift+Tab as a key of its own, Backtab. The Shift test above covers
        // a plain Tab that arrives with the modifier.
        case Qt::Key_Backtab:
            _sonraki_alan(true);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

// ---- Saving -------------------------------------------------------------------------------

Ondalik KasiyerSatisEkrani::_kendi_miktari(const QJsonObject& parti) const
{
    // The server releases what the stored sale took when the edit replaces it.
    if (!_duzenlenen_kayit)
        return Ondalik(0);
    // Batches are matched by id and the quantity is read in the batch's own channel, so pieces are
    // never added to a remainder in kilograms.
    const QString lot = sei::kimlik_metni(parti.value(QStringLiteral("lot_id")));
    const bool sayilan = sei::sayilan_mi(parti);
    Ondalik t(0);
    // Adds up every stored line of this batch, since one sale may hold several. If the stored sale
    // took 20 kg and the batch shows 5 kg left, the edited sale may ask for up to 25 kg.
    for (const QJsonValue& v : _duzenlenen_kayit->value(QStringLiteral("kalemler")).toArray()) {
        const QJsonObject k = v.toObject();
        if (sei::kimlik_metni(k.value(QStringLiteral("lot_id"))) != lot)
            continue;
        t += sei::sayi(k, sayilan ? "koli_sayisi" : "net_kilo").value_or(Ondalik(0));
    }
    return t;
}

std::optional<std::pair<QString, QString>> KasiyerSatisEkrani::_satir_denetimi() const
{
    // What earlier lines already asked of each batch: lines of one batch share its remainder.
    QHash<QString, Ondalik> istenen;
    int sira = 0;
    // Goes through the lines in the order shown and returns the title and text of the first
    // problem, or nothing when all of them pass. Within a line the sizes are tested first, then
    // the quantity, then the stock.
    for (const SatisSatiri& s : _satirlar) {
        if (!s.parti)
            continue;
        // Counts only lines with a batch. As the empty line can only be the last, the number in
        // the message is the row the cashier sees.
        ++sira;
        const QString no = QString::number(sira);
        const bool kilo = _kilo_kanali_mi(s);
        // The pad takes any number of digits: what the server cannot store is named here,
        // in the pad's words, before the payment window opens.
        // Weights by their own bound, written as kilograms.
        const std::tuple<const std::optional<Ondalik>*, QString, SayiKurali> alanlar[] = {
            {&s.kasa, C("Adet"), SAYI_KURALI},          {&s.brut, C("Brüt kilo"), KILO_KURALI}, {&s.dara, C("Dara (kg)"), KILO_KURALI},
            {&s.fiyat, C("Birim fiyat"), FIYAT_KURALI}, {&s.indirim, C("İndirim tutarı"), PARA_KURALI}};
        for (const auto& [deger, ad, kural] : alanlar)
            if (*deger)
                if (const auto hata = buyukluk_hatasi(**deger, ad, kural))
                    return std::pair{C("Hatalı değer"), C("{sira}. satır: {ileti}", {{QStringLiteral("sira"), no}, {QStringLiteral("ileti"), *hata}})};
        // The amount is tested apart from its factors: a quantity and a price that are each within
        // their bounds can still multiply to more than the amount may be.
        if (const auto tutar = _satir_tutari(s))
            if (const auto hata = buyukluk_hatasi(*tutar, C("Tutar")))
                return std::pair{C("Hatalı değer"), C("{sira}. satır: {ileti}", {{QStringLiteral("sira"), no}, {QStringLiteral("ileti"), *hata}})};
        const std::optional<Ondalik> miktar = kilo ? s.net : s.kasa;
        // A net of 0 is refused like a missing one, so a line whose tare uses up the whole gross
        // weight cannot be sold either.
        if (!miktar || miktar->sifir_mi()) {
            return std::pair{C("Eksik bilgi"), kilo ? C("{sira}. satırda brüt kilo girilmemiş. Net kilo hesaplanamıyor.", {{QStringLiteral("sira"), no}})
                                                    : C("{sira}. satırda adet girilmemiş.", {{QStringLiteral("sira"), no}})};
        }
        const QString lot = sei::kimlik_metni(s.parti->value(QStringLiteral("lot_id")));
        // A batch record without the remainder field counts as having nothing left, so the line is
        // refused unless the sale being edited already holds some of that batch.
        const Ondalik stok = sei::sayi(*s.parti, kilo ? "kalan_kg" : "kalan_koli").value_or(Ondalik(0)) + _kendi_miktari(*s.parti);
        // With 30 kg in a batch and two lines of 20 kg each, the first line passes and leaves 10,
        // and the second is refused with 10 kg left against 20 asked. Tested one by one against
        // the full stock, both would pass.
        const Ondalik kalan = stok - istenen.value(lot, Ondalik(0));
        if (*miktar > kalan) {
            // The shown remainder is held at 0, so the message does not speak of a negative stock.
            const QString d1 = sayi_yaz(kalan > Ondalik(0) ? kalan : Ondalik(0), 3);
            const QString d2 = sayi_yaz(*miktar, 3);
            return std::pair{C("Stok yetersiz"),
                             kilo ? C("{sira}. satır: partide {d1} kg kaldı, {d2} kg satılamaz.",
                                      {{QStringLiteral("sira"), no}, {QStringLiteral("d1"), d1}, {QStringLiteral("d2"), d2}})
                                  : C("{sira}. satır: partide {d1} adet kaldı, {d2} adet satılamaz.",
                                      {{QStringLiteral("sira"), no}, {QStringLiteral("d1"), d1}, {QStringLiteral("d2"), d2}})};
        }
        istenen[lot] = istenen.value(lot, Ondalik(0)) + *miktar;
    }
    return std::nullopt;
}

QJsonObject KasiyerSatisEkrani::_govde() const
{
    // Reads the state of the screen and changes nothing. `_vazgec` and `_yanitsiz_kaydedildi`
    // build the body again and compare it with the kept one, so a value that differs from call to
    // call, such as a time stamp, would make an unchanged sale look changed. The callers put the
    // request id of `_kayit` into the result.
    const QJsonObject sirket = api.aktif_sirket.al().value_or(QJsonObject());
    QJsonArray kalemler;
    bool fiyatsiz = false;
    for (const SatisSatiri& s : _satirlar) {
        if (!s.parti)
            continue;
        // One line without a price marks the whole sale as waiting for prices. The line itself is
        // sent with the text "0", so this flag is what tells a missing price from a real zero.
        fiyatsiz = fiyatsiz || !s.fiyat;
        QJsonObject k;
        k.insert(QStringLiteral("lot_id"), s.parti->value(QStringLiteral("lot_id")));
        // Plain decimal texts: every decimal the value has, no trailing zeros.
        k.insert(QStringLiteral("fiyat"), s.fiyat && !s.fiyat->sifir_mi() ? s.fiyat->sade_metin() : QStringLiteral("0"));
        const auto tutar = _satir_tutari(s);
        k.insert(QStringLiteral("tutar"), tutar && !tutar->sifir_mi() ? tutar->sade_metin() : QStringLiteral("0"));
        // The weights go out only for a line sold by weight. For a counted batch a weight typed in
        // before the batch was chosen is left out.
        if (_kilo_kanali_mi(s)) {
            k.insert(QStringLiteral("net_kilo"), s.net.value_or(Ondalik(0)).sade_metin());
            if (s.brut)
                k.insert(QStringLiteral("brut_kilo"), s.brut->sade_metin());
            if (s.dara && !s.dara->sifir_mi())
                k.insert(QStringLiteral("fire_kg"), s.dara->sade_metin());
        }
        // The piece count is sent whenever it was entered, also for a line sold by weight, where
        // it is extra information beside the kilograms. It goes out as a whole number, unlike the
        // decimal texts around it.
        if (s.kasa)
            k.insert(QStringLiteral("koli_sayisi"), s.kasa->yuvarla(0).sade_metin().toLongLong());
        if (s.indirim && !s.indirim->sifir_mi())
            k.insert(QStringLiteral("indirim_tutari"), s.indirim->sade_metin());
        kalemler.append(k);
    }
    const std::optional<QString> kullanici = api.kullanici_id();
    // A company record without a main currency is sent as TRY. `_duzenleme_engeli` assumes the
    // same default, so a sale written here can be opened again.
    const QString para = sei::metin(sirket, "ana_para_birimi");
    return QJsonObject{
        {QStringLiteral("tenant_id"), sirket.value(QStringLiteral("tenant_id"))},
        {QStringLiteral("company_id"), sirket.value(QStringLiteral("id"))},
        {QStringLiteral("business_partner_id"), _musteri ? _musteri->value(QStringLiteral("id")) : QJsonValue()},
        {QStringLiteral("period_id"), api.aktif_donem_id.al()},
        {QStringLiteral("olusturan_kullanici_id"), kullanici ? QJsonValue(*kullanici) : QJsonValue()},
        {QStringLiteral("fis_no"), QJsonValue()},
        {QStringLiteral("istek_kimligi"), _istek_kimligi()},
        {QStringLiteral("tarih"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("odeme_tipi"), _odeme_tipi},
        {QStringLiteral("odemeler"), _odemeler},
        {QStringLiteral("para_birimi"), para.isEmpty() ? QStringLiteral("TRY") : para},
        {QStringLiteral("indirim_tutari"), QStringLiteral("0")},
        {QStringLiteral("fiyat_bekliyor"), fiyatsiz},
        {QStringLiteral("kalemler"), kalemler},
    };
}

void KasiyerSatisEkrani::kaydet()
{
    // 1.-2. Customer and lines.
    if (!_musteri) {
        QMessageBox::warning(this, C("Müşteri seçilmedi"), C("Satış için müşteri seçmek zorunlu."));
        return;
    }
    // A copy of the lines with a batch, taken before any dialog opens. The checks on the total,
    // the price question and the payment window all work on this copy.
    const QList<SatisSatiri> dolu = _dolu_satirlar();
    if (dolu.isEmpty()) {
        QMessageBox::warning(this, C("Ürün yok"), C("En az bir ürün seçmelisiniz."));
        return;
    }
    // 3. Each line, in order.
    if (const auto ret = _satir_denetimi()) {
        QMessageBox::warning(this, ret->first, ret->second);
        return;
    }
    // The total has its own test, because many lines that are each within the bound can still add
    // up to more than it.
    if (const auto hata = buyukluk_hatasi(_toplam_tutar(dolu), C("Satış toplamı"))) {
        QMessageBox::warning(this, C("Hatalı değer"), *hata);
        return;
    }
    // 4. Payment.
    int fiyatsiz = 0;
    for (const SatisSatiri& s : dolu)
        fiyatsiz += s.fiyat ? 0 : 1;
    const Ondalik toplam = _toplam_tutar(dolu);
    // Three ways lead on from here. With a price missing the total is not final, so the cashier
    // confirms and no payment is taken. With every price given and a total of 0 there is nothing
    // to pay, and the sale goes out at once. Otherwise the payment window splits the total.
    if (fiyatsiz) {
        QMessageBox soru(QMessageBox::Question, C("Fiyat girilmedi"),
                         Cn("{d1} satırda fiyat yok. Satış fiyatsız kaydedilsin mi?", fiyatsiz, {{QStringLiteral("d1"), QString::number(fiyatsiz)}})
                             + QStringLiteral("\n\n") + C("Fiyat sonradan ana programdan girilebilir."),
                         QMessageBox::Yes | QMessageBox::No, this);
        soru.setDefaultButton(QMessageBox::Yes);
        soru.exec();
        // Compared with the Yes button itself, so closing the question in any other way, as a lock
        // does, counts as No and nothing is saved.
        if (soru.clickedButton() != soru.button(QMessageBox::Yes))
            return;
        _odemeler = QJsonArray();
    } else if (toplam.sifir_mi()) {
        _odemeler = QJsonArray();
        if (const auto govde = _onaylanan_govde())
            _kaydi_gonder(*govde);
        return;
    } else {
        const QString para = sei::metin(api.aktif_sirket.al().value_or(QJsonObject()), "ana_para_birimi");
        // Receives the present split, which after an edit or an earlier attempt holds the previous
        // payments. A cancelled window returns before `_odemeler` is replaced, so that split is
        // still there for the next try.
        OdemePenceresi pencere(api, toplam, para, this, true, _odemeler);
        if (pencere.exec() != QDialog::Accepted)
            return;
        _odemeler = pencere.sonuc;
        // A single payment gives the sale its own type; several make it "karma". One row of
        // "acik_hesap" keeps the sale "acik_hesap", while the same row beside a second one turns
        // it into "karma".
        _odeme_tipi = _odemeler.size() == 1 ? sei::metin(_odemeler.first().toObject(), "odeme_tipi") : QStringLiteral("karma");
    }
    const std::optional<QJsonObject> govde = _onaylanan_govde();
    if (!govde)
        return;
    // The question or the payment window was answered: the screen is painted where it stood
    // before the save holds the UI thread. The sale confirmed is kept already.
    bekleme_gostergesi::ekran_boyaninca(this, kaydet_dugmesi, [this, g = *govde] { _kaydi_gonder(g); });
}

// Turns the confirmed screen into the exact body that is sent, with the request id in it. It
// returns nothing, after telling the cashier, when no company or period is active. What is sent
// later is this body and not the screen, which may have changed by then.
std::optional<QJsonObject> KasiyerSatisEkrani::_onaylanan_govde()
{
    // 5. The body; a company and a period are needed.
    if (api.aktif_sirket_id().isEmpty()) {
        QMessageBox::warning(this, C("Şirket yok"), C("Aktif şirket bulunamadı."));
        return std::nullopt;
    }
    if (api.aktif_donem_id.al().isEmpty()) {
        QMessageBox::warning(this, C("Dönem yok"), C("Aktif dönem bulunamadı. Yöneticinize başvurun."));
        return std::nullopt;
    }
    QJsonObject govde = _govde();
    govde.insert(yanitsiz_istekler::ISTEK_KIMLIGI, _kayit.kimlik());
    // Named by its customer and total in every message about it while it has no answer.
    _kayit.ozet_ver(_ozet(_dolu_satirlar()));
    // A new sale confirmed is kept from this moment, not from its sending a moment later: a
    // program killed in between (a crash, a power cut) leaves it kept, and it is sent and
    // told at the next start. Not an edit (sent again it sets the same values), nor a
    // correction of a sale kept or stored before (that one is kept, or the sale it made is
    // known, under this id).
    const QString sirket = yanitsiz_istekler::sirketi(govde);
    if (_duzenlenen_id.isEmpty() && !_kayit.kaydedilen() && !_kayit.yanitsiz(sirket))
        yanitsiz_istekler::gonderilmeden_sakla(yanitsiz_istekler::Tur::Satis, sirket, govde, GovdeSirasi::Kasiyer,
                                               _ozet(_dolu_satirlar()));
    return govde;
}

// May run a moment after the confirmation, once the screen is painted, so it first checks that the
// body still belongs to the current request. `gonder` is given both calls, the one that creates
// and the one that updates, together with the edited id.
void KasiyerSatisEkrani::_kaydi_gonder(const QJsonObject& govde)
{
    // Settled meanwhile (the server back, a settling of the kept sales): the sale has its
    // answer, and a new id belongs to the next one.
    if (govde.value(yanitsiz_istekler::ISTEK_KIMLIGI).toString() != _kayit.kimlik())
        return;
    // 6.-7. Out, repeat-safe; the button shows the wait and stays off while it runs.
    const std::optional<QJsonObject> yanit = _kayit.gonder(
        api, this, govde, _duzenlenen_id, [this](const QJsonObject& g) { return api.satis_faturasi_olustur(g, GovdeSirasi::Kasiyer); },
        [this](const QString& id, const QJsonObject& g) { return api.satis_faturasi_guncelle(id, g, GovdeSirasi::Kasiyer); },
        kaydet_dugmesi);
    // Without a reply the lines, the customer and the payments stay on the screen and the request
    // id is not renewed here, so the cashier can go on from where the sale stood.
    if (!yanit)
        return;
    // 8. Saved.
    _kayit.yenile();
    const QString uyari = sei::metin(*yanit, "uyari");
    if (!uyari.isEmpty())
        QMessageBox::information(this, C("Dikkat"), uyari);
    emit kaydedildi(_fis_gorunumu(*yanit));
}

// Builds what the confirmation shows from the server's record alone, for a sale that is no longer
// on the screen. It fills the same underscore keys as `_fis_gorunumu`, so the confirmation reads
// both in the same way; a key added to one belongs in the other too.
QJsonObject KasiyerSatisEkrani::kayittan_fis_gorunumu(const ApiClient& api, const QJsonObject& kayit)
{
    QJsonObject fis = kayit;
    fis.insert(QStringLiteral("_musteri_adi"), sei::metin(kayit, "cari_unvan"));
    std::optional<Secenekler> adlar;
    try {
        // The list only supplies the names of the payment types. If it cannot be had, the sale is
        // still shown, with the names `odeme_tipi_adi` gives without it.
        adlar = api.secenekler(QStringLiteral("odeme_tipi"));
    } catch (...) {
        adlar.reset();
    }
    QJsonArray odemeler;
    for (const QJsonValue& v : kayit.value(QStringLiteral("odemeler")).toArray()) {
        const QJsonObject o = v.toObject();
        odemeler.append(QJsonObject{{QStringLiteral("ad"), odeme_tipi_adi(sei::metin(o, "odeme_tipi"), adlar)},
                                    {QStringLiteral("tutar"), o.value(QStringLiteral("tutar"))}});
    }
    fis.insert(QStringLiteral("_odemeler"), odemeler);
    // The flag covers the whole sale, and a missing price was sent as "0". The price of each line
    // is therefore left null while the sale waits for prices, so a placeholder 0 does not appear
    // as a price.
    const bool bekliyor = kayit.value(QStringLiteral("fiyat_bekliyor")).toBool();
    QJsonArray satirlar;
    for (const QJsonValue& v : kayit.value(QStringLiteral("kalemler")).toArray()) {
        const QJsonObject k = v.toObject();
        const QString parti = sei::metin(k, "parti_no");
        satirlar.append(QJsonObject{{QStringLiteral("urun"), sei::metin(k, "stok_adi")},
                                    {QStringLiteral("parti"), parti.isEmpty() ? QStringLiteral("#") + sei::metin(k, "parti_seri_no") : parti},
                                    {QStringLiteral("kasa"), k.value(QStringLiteral("koli_sayisi"))},
                                    {QStringLiteral("net"), k.value(QStringLiteral("net_kilo"))},
                                    {QStringLiteral("fiyat"), bekliyor ? QJsonValue() : k.value(QStringLiteral("fiyat"))},
                                    {QStringLiteral("indirim"), k.value(QStringLiteral("indirim_tutari"))},
                                    {QStringLiteral("tutar"), k.value(QStringLiteral("tutar"))}});
    }
    fis.insert(QStringLiteral("_satirlar"), satirlar);
    return fis;
}

// Called when a kept request turns out to be stored. Three tests drop what does not belong here: a
// request that is not a sale, any report while a stored sale is being edited, and a request other
// than the one this screen holds.
void KasiyerSatisEkrani::_yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit)
{
    if (tur != yanitsiz_istekler::Tur::Satis || !_duzenlenen_id.isEmpty() || !_kayit.kendisi_mi(govde))
        return;
    // The body is built afresh from the screen and given the current request id, so that it equals
    // the kept one only if nothing was changed since the sale was confirmed.
    QJsonObject simdiki = _govde();
    simdiki.insert(yanitsiz_istekler::ISTEK_KIMLIGI, _kayit.kimlik());
    // The screen holds something else by now: a correction of that sale, which its next save
    // writes into it (the request remembers it); the stored one was told by its number.
    if (simdiki != govde && !_dolu_satirlar().isEmpty())
        return;
    // Reached when the screen still shows exactly that sale or holds no filled line. Either way
    // the id is used up, and the next sale must not go out under it.
    _kayit.yenile();
    // The sale on the screen is stored: it ends as a save does, shown as the server holds it.
    // Not while the cashier is elsewhere (the sale was left).
    if (isVisible() && simdiki == govde)
        emit kaydedildi(kayittan_fis_gorunumu(api, kayit));
}

// The view after a normal save. The lines come from the screen, which still holds the sale just
// sent, so a missing price or weight stays missing and is not read back as 0.
QJsonObject KasiyerSatisEkrani::_fis_gorunumu(const QJsonObject& yanit) const
{
    QJsonObject fis = yanit;
    fis.insert(QStringLiteral("_musteri_adi"), _musteri ? sei::metin(*_musteri, "unvan") : QString());
    // The names of the company's own list; an unreachable list gives the built-in names.
    std::optional<Secenekler> adlar;
    try {
        adlar = api.secenekler(QStringLiteral("odeme_tipi"));
    } catch (...) {
        adlar.reset();
    }
    // The payments in the reply come first; the split entered on the screen is used when the reply
    // carries none.
    const QJsonArray kaynak = yanit.value(QStringLiteral("odemeler")).toArray().isEmpty() ? _odemeler
                                                                                         : yanit.value(QStringLiteral("odemeler")).toArray();
    QJsonArray odemeler;
    for (const QJsonValue& v : kaynak) {
        const QJsonObject o = v.toObject();
        odemeler.append(QJsonObject{{QStringLiteral("ad"), odeme_tipi_adi(sei::metin(o, "odeme_tipi"), adlar)},
                                    {QStringLiteral("tutar"), o.value(QStringLiteral("tutar"))}});
    }
    fis.insert(QStringLiteral("_odemeler"), odemeler);
    QJsonArray satirlar;
    for (const SatisSatiri& s : _dolu_satirlar()) {
        satirlar.append(QJsonObject{{QStringLiteral("urun"), sei::metin(*s.parti, "stok_adi")},
                                    {QStringLiteral("parti"), parti_etiketi(*s.parti)},
                                    {QStringLiteral("kasa"), sei::ondalik_ya_da_bos(s.kasa)},
                                    {QStringLiteral("net"), sei::ondalik_ya_da_bos(s.net)},
                                    {QStringLiteral("fiyat"), sei::ondalik_ya_da_bos(s.fiyat)},
                                    {QStringLiteral("indirim"), sei::ondalik_ya_da_bos(s.indirim)},
                                    {QStringLiteral("tutar"), sei::ondalik_ya_da_bos(_satir_tutari(s))}});
    }
    fis.insert(QStringLiteral("_satirlar"), satirlar);
    return fis;
}

// ---- Editing and leaving ------------------------------------------------------------------

QString KasiyerSatisEkrani::_duzenleme_engeli(const QJsonObject& f) const
{
    // The till sends a sale back whole from what it shows: whatever it cannot show would be
    // lost or changed on the way.
    if (!sei::metin(f, "aciklama").trimmed().isEmpty())
        return C("açıklama");
    // Each of these tests stands for a value that `_govde` does not take from the stored sale.
    // There is no due date and no exchange rate in the body, so saving the edit would drop them.
    if (!sei::metin(f, "vade_tarihi").isEmpty())
        return C("vade tarihi");
    if (!sei::metin(f, "kur_degeri").isEmpty())
        return C("döviz kuru");
    // The body sends a sale discount of "0", because the till knows discounts on lines only. A
    // stored sale discount would be wiped out by the first save.
    if (const auto ind = sei::sayi(f, "indirim_tutari"); ind && !ind->sifir_mi())
        return C("satış indirimi");
    for (const QJsonValue& v : f.value(QStringLiteral("kalemler")).toArray())
        if (const auto oran = sei::sayi(v.toObject(), "vergi_orani"); oran && !oran->sifir_mi())
            return C("satır vergisi");
    QString ana = sei::metin(api.aktif_sirket.al().value_or(QJsonObject()), "ana_para_birimi");
    if (ana.isEmpty())
        ana = QStringLiteral("TRY");
    const QString pb = sei::metin(f, "para_birimi");
    // A record without a currency is taken to be in the company's own. A foreign one is refused,
    // since the body is written in the main currency.
    if (!pb.isEmpty() && pb != ana)
        return C("para birimi {pb}", {{QStringLiteral("pb"), pb}});
    return QString();
}

// Loads a stored sale into the screen and returns whether it can be edited here. Both refusals
// come before any field of the sale is taken over, so after false the screen holds an empty new
// sale and not half of the old one.
bool KasiyerSatisEkrani::faturayi_duzenle(const QJsonObject& f)
{
    // 1. A new sale: the lists again, a new request id.
    yeni_satis_baslat();
    // What the till cannot send back whole stays with the back office.
    if (const QString engel = _duzenleme_engeli(f); !engel.isEmpty()) {
        QMessageBox::warning(this, C("Düzenlenemiyor"),
                             C("Bu satışta kasada gösterilemeyen bilgi var ({neden}). Satış buradan düzenlenemez; ana programdan "
                               "düzeltin.",
                               {{QStringLiteral("neden"), engel}}));
        return false;
    }
    // 2. Every line's batch among the loaded ones.
    const QJsonArray kalemler = f.value(QStringLiteral("kalemler")).toArray();
    // Filled in the order of the stored lines, one batch for each, so that step 6 can take the
    // batch of line i by its index.
    QList<QJsonObject> partiler;
    for (const QJsonValue& v : kalemler) {
        // A line without a batch id matches nothing, even if a loaded batch lacked its id as well,
        // and so the sale is refused.
        const QString lot = sei::kimlik_metni(v.toObject().value(QStringLiteral("lot_id")));
        std::optional<QJsonObject> bulunan;
        for (const QJsonObject& p : std::as_const(_partiler))
            if (!lot.isEmpty() && sei::kimlik_metni(p.value(QStringLiteral("lot_id"))) == lot) {
                bulunan = p;
                break;
            }
        if (!bulunan) {
            QMessageBox::warning(this, C("Düzenlenemiyor"),
                                 C("Bu satışta partisi artık listede olmayan kalem var (alış fişi silinmiş olabilir). Satış buradan "
                                   "düzenlenemez; ana programdan düzeltin."));
            return false;
        }
        partiler << *bulunan;
    }
    // 3. The edited id and the stored record.
    _duzenlenen_id = sei::kimlik_metni(f.value(QStringLiteral("id")));
    // Kept whole for `_kendi_miktari`, which needs the stored quantities to allow what this sale
    // already took from stock.
    _duzenlenen_kayit = f;
    // 4. The customer.
    QString ad = sei::metin(f, "_musteri_adi");
    if (ad.isEmpty())
        ad = sei::metin(f, "cari_unvan");
    if (ad.isEmpty())
        ad = C("Müşteri");
    // Made from the sale itself, so the customer need not be among the loaded ones. The id and the
    // name are enough, because the button, the balance, the body and the summary read only these
    // two.
    _musteri = QJsonObject{{QStringLiteral("id"), f.value(QStringLiteral("business_partner_id"))}, {QStringLiteral("unvan"), ad}};
    _musteri_dugmesini_boya(true);
    // 5. The payment split.
    _odemeler = QJsonArray();
    for (const QJsonValue& v : f.value(QStringLiteral("odemeler")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString tutar = sei::metin(o, "tutar");
        _odemeler.append(QJsonObject{{QStringLiteral("odeme_tipi"), sei::metin(o, "odeme_tipi")},
                                     {QStringLiteral("tutar"), tutar.isEmpty() ? QStringLiteral("0") : tutar}});
    }
    _odeme_tipi = sei::metin(f, "odeme_tipi");
    if (_odeme_tipi.isEmpty())
        _odeme_tipi = QStringLiteral("acik_hesap");
    // 6. The lines.
    tablo->setRowCount(0);
    // Removes the empty line that `yeni_satis_baslat` added; the stored lines would otherwise
    // follow behind it.
    _satirlar.clear();
    for (int i = 0; i < kalemler.size(); ++i) {
        const QJsonObject k = kalemler.at(i).toObject();
        SatisSatiri s;
        s.parti = partiler.at(i);
        if (const auto koli = sei::sayi(k, "koli_sayisi"))
            s.kasa = koli->yuvarla(0);
        // These fields take a stored 0 as not entered, so the cell shows its dash or hint and not
        // a zero.
        s.brut = sei::sifirsiz(k, "brut_kilo");
        s.net = sei::sifirsiz(k, "net_kilo");
        s.dara = sei::sifirsiz(k, "fire_kg");
        s.fiyat = sei::sifirsiz(k, "fiyat");
        s.indirim = sei::sifirsiz(k, "indirim_tutari");
        // A stored line may have gross and net without a tare. The tare is then their difference:
        // 50 gross and 48 net give 2. Without it, drawing the line would work out the net again as
        // 50 and the sale would grow by 2 kg.
        if (!s.dara && s.brut && s.net && *s.brut - *s.net > Ondalik(0))
            s.dara = *s.brut - *s.net;
        // Appended before the row is drawn, because drawing reads the line from `_satirlar` by its
        // row number.
        _satirlar << s;
        _satiri_ciz(_tablo_satiri_ekle());
    }
    // 7. A record without lines still gets its empty line.
    if (_satirlar.isEmpty())
        satir_ekle();
    // 8. Number, balance, totals.
    const QString no = sei::metin(f, "fis_no");
    // Replaces the forecast for the next sale that `yeni_satis_baslat` put there: an edit keeps
    // the number it was stored under.
    fis_no_etiketi->setText(C("Fiş no: {fis_no}", {{QStringLiteral("fis_no"), no}}));
    _bakiyeyi_goster();
    _toplamlari_yaz();
    return true;
}

// A short description of the sale, its customer and its total, handed along with the request,
// because the body itself holds only the customer's id and no total.
QJsonObject KasiyerSatisEkrani::_ozet(const QList<SatisSatiri>& dolu) const
{
    return QJsonObject{{QStringLiteral("musteri"), _musteri ? sei::metin(*_musteri, "unvan") : QString()},
                       {QStringLiteral("tutar"), _toplam_tutar(dolu).sade_metin()}};
}

// Leaving takes two steps: kept sales without an answer are dealt with first, and only then is the
// cashier asked about the lines on the screen. Each step can end with the cashier staying here.
void KasiyerSatisEkrani::_vazgec()
{
    // A sale whose reply was lost first: found stored, it shows as saved; while the server
    // cannot be reached the cashier was asked already, told apart of a sale on the screen
    // that is none of the kept ones (never stored, lost on leaving).
    const QString sirket = api.aktif_sirket_id();
    const std::optional<QJsonObject> kayitli = _kayit.yanitsiz(sirket);
    // Read before the settling below, which can reach `_yanitsiz_kaydedildi` and renew the id.
    // Afterwards the old id could no longer be found in the results.
    const QString kimlik = kayitli ? _kayit.kimlik() : QString();
    QString ekrandaki;
    if (const QList<SatisSatiri> dolu = _dolu_satirlar(); !dolu.isEmpty() && _duzenlenen_id.isEmpty()) {
        // The sale on the screen is compared with the kept body, request id included. If they are
        // equal, it is the kept sale and is not named a second time; if not, it gets a name of its
        // own for the question.
        QJsonObject simdiki = _govde();
        simdiki.insert(yanitsiz_istekler::ISTEK_KIMLIGI, _kayit.kimlik());
        if (!kayitli || *kayitli != simdiki)
            ekrandaki = yanitsiz_kayit::istek_adi(yanitsiz_istekler::Tur::Satis, simdiki, _ozet(dolu));
    }
    yanitsiz_kayit::Sonuclar sonuc;
    if (!yanitsiz_kayit::ayrilmadan_once(api, this, yanitsiz_istekler::Tur::Satis, sirket, &sonuc, ekrandaki))
        return;
    if (!kimlik.isEmpty() && yanitsiz_kayit::kaydedilen(sonuc, kimlik) && !isVisible())
        return;   // the sale on the screen was stored and shown as saved
    // The question is skipped when no line has a batch, so a chosen customer alone does not hold
    // the cashier back. It is also skipped when the server was not reached, because the earlier
    // step has asked by then.
    if (!yanitsiz_kayit::ulasilamadi(sonuc) && !_dolu_satirlar().isEmpty()) {
        QMessageBox soru(QMessageBox::Question, C("Satıştan vazgeç"), C("Girilen bilgiler silinecek. Ana ekrana dönülsün mü?"),
                         QMessageBox::Yes | QMessageBox::No, this);
        soru.setDefaultButton(QMessageBox::No);
        soru.exec();
        if (soru.clickedButton() != soru.button(QMessageBox::Yes))
            return;
    }
    // Nothing is cleared here. The state of the abandoned sale stays until the next
    // `yeni_satis_baslat` resets it.
    emit iptal_edildi();
}
