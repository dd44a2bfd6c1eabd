/*
 * Runs the sales invoice page: a list of stored sales with two special filters, and an editor with
 * header fields, a table of lines and a running total. A cell edit goes through _hucre_degisti to
 * _satiri_hesapla and on to _toplamlari_guncelle, while _hesaplama_kilidi keeps the page's own
 * cell writes from starting that path again. Saving collects the lines through _kalem, asks for
 * the payment split when there is a net to pay, and ends in _gonder. An empty _duzenlenen_id marks
 * the editor as holding a new sale, and several methods branch on it. The text made by _ozet_al is
 * compared with an earlier one to tell whether the form has changed.
 */
#include "sayfalar/ticaret/sales_page.h"

#include "api_client.h"
#include "bekleme_gostergesi.h"
#include "belge.h"
#include "bicim.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "date_field.h"
#include "form_utils.h"
#include "hata.h"
#include "ikon.h"
#include "odak.h"
#include "para_birimi.h"
#include "saat.h"
#include "sayfalar/ticaret/fatura_ortak.h"
#include "sayfalar/ticaret/fiyat_giris_penceresi.h"
#include "sayfalar/ticaret/masraf_dugmesi.h"
#include "sayfalar/ticaret/odeme_penceresi.h"
#include "sayfalar/ticaret/satis_kalemi.h"
#include "satir_kurali.h"
#include "sayi_alani.h"
#include "search_box.h"
#include "table_utils.h"
#include "vergi.h"
#include "widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace satis_kalemi;

// Each pair is a label for the user and the code that belongs to it. The list is handed to the
// quick partner card opened by _yeni_cari_ekle.
const QList<std::pair<const char*, const char*>> SalesPage::KART_TIPLERI{
    {M("Müşteri"), "musteri"}, {M("Tedarikçi"), "tedarikci"}, {M("Müşteri + Tedarikçi"), "musteri_ve_tedarikci"}};

namespace satis_sayfasi_ic {

// The number columns are typed through the number field (live thousands points).
const QList<int> SAYI_SUTUNLARI{ADET, BRUT, FIRE, FIYAT, INDIRIM};
// Edits of these recompute the line.
const QList<int> GIRDI_SUTUNLARI{ADET, BRUT, FIRE, FIYAT, INDIRIM};
// Stands for "no partner picked" in the text built by _ozet_al. A control character cannot be
// confused with a partner whose id is an empty string.
const QString CARI_YOK = QStringLiteral("\x01");

using fatura_ortak::kilitle;

// Numbers enter the request body as this plain text and not as JSON doubles, so binary rounding
// cannot alter a price or a weight.
QString sade(const Ondalik& d)
{
    return d.sade_metin();
}

// A default QJsonValue is null, so an absent id reaches the server as null and not as an empty
// string.
QJsonValue kimlik_ya_da_null(const QString& id)
{
    return id.isEmpty() ? QJsonValue() : QJsonValue(id);
}

// A read-only field as wide as its value: the number the system gives is read whole, where
// the field's share of the row would scroll its start out of sight.
void degerine_genislesin(QLineEdit* alan)
{
    // The field is both sender and context of the connection, so the captured pointer cannot
    // outlive it.
    QObject::connect(alan, &QLineEdit::textChanged, alan, [alan](const QString& metin) {
        // Without this reset a cleared field would keep the width of its last value and go on
        // taking room from the rest of the row.
        if (metin.isEmpty()) {
            alan->setMinimumWidth(0);
            return;
        }
        // Style sheet fonts and padding are only applied once the widget is polished. Measuring
        // earlier could use the wrong font and give a width that cuts the number.
        alan->ensurePolished();
        QStyleOptionFrame secenek;
        secenek.initFrom(alan);
        // initFrom fills only the general part of the option. The frame width has to be set by
        // hand, because the style reads it when it adds the frame in sizeFromContents.
        secenek.lineWidth = alan->hasFrame() ? alan->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &secenek, alan) : 0;
        const QMargins bosluk = alan->textMargins();
        // The field keeps 2 px each side of its text and 1 px for the cursor.
        const int genislik = alan->fontMetrics().horizontalAdvance(metin) + 2 * 2 + 1 + bosluk.left() + bosluk.right();
        // A text 80 px wide in a field without text margins asks for 80 + 4 + 1 = 85 px. The style
        // then adds its own frame and padding to that.
        const QSize boyut =
            alan->style()->sizeFromContents(QStyle::CT_LineEdit, &secenek, QSize(genislik, alan->fontMetrics().height()), alan);
        alan->setMinimumWidth(boyut.width());
        // A line edit scrolls to keep its cursor visible, so the cursor goes to the start to keep
        // the beginning of the value in view.
        alan->setCursorPosition(0);
    });
}

} // namespace satis_sayfasi_ic

SalesPage::SalesPage(ApiClient& api_, QWidget* ebeveyn) : FaturaEkraniTemeli(api_, ebeveyn)
{
    setObjectName(QStringLiteral("sales_page"));
    // The order is shared with liste_satiri, which returns its eight values by position. A column
    // added or moved here has to be added or moved there too.
    LISTE_KOLONLARI = {M("İlgili"), M("Fiş no"), M("Tarih"), M("Vade"), M("Ödeme tipi"), M("Açıklama"), M("Fatura tutarı"), M("Kur")};
    // These are positions in LISTE_KOLONLARI: 0 is the partner column and 5 the description. They
    // have to follow when columns are reordered.
    GENIS_SUTUNLAR = {0, 5};
    BASLIK = QString::fromUtf8(M("satış faturası"));
    // Called from this constructor, virtual calls inside kur() reach the overrides of SalesPage.
    // From the base constructor they would stop at the base versions.
    kur();
    connect(&yanitsiz_istekler::bildirici(), &yanitsiz_istekler::Bildirici::kaydedildi, this, &SalesPage::_yanitsiz_kaydedildi);
}

// Names the same kind of request that _yanitsiz_kaydedildi lets through, so the two have to stay
// in step.
std::optional<yanitsiz_istekler::Tur> SalesPage::tekrar_turu() const
{
    return yanitsiz_istekler::Tur::Satis;
}

// ---------------------------------------------------------------------------------------
// List

void SalesPage::liste_ek_butonlari(QHBoxLayout* arac)
{
    fiyat_bekleyen_butonu = new RozetliDugme(ikon(QStringLiteral("tag"), QColor(0xa8, 0x76, 0x0a), 16), C("  Fiyat bekleyenler"), this);
    fiyat_bekleyen_butonu->setCheckable(true);
    fiyat_bekleyen_butonu->setToolTip(
        C("Kasa terminalinden fiyatsız gelen satışları göster. Satıra çift tıklayınca fiyat giriş penceresi açılır."));
    // The flag is set before the table is refilled, because kayit_gecer_mi reads it for the rows.
    connect(fiyat_bekleyen_butonu, &QPushButton::toggled, this, [this](bool acik) {
        _sadece_fiyat_bekleyen = acik;
        _tabloyu_doldur();
    });
    arac->addWidget(fiyat_bekleyen_butonu);
    masraf_dugmesi::dugme_ekle(this, arac, false);

    oksuz_butonu = new RozetliDugme(ikon(QStringLiteral("link-slash"), QColor(0xb3, 0x26, 0x1e), 16), C("  Alışı silinmiş"), this);
    oksuz_butonu->setCheckable(true);
    oksuz_butonu->setToolTip(C("Alış fişi silindiği için hiçbir partiden düşmeyen satışlar. Aynı parti numarasıyla yeni bir alış "
                               "girilirse kendiliğinden geri bağlanırlar."));
    connect(oksuz_butonu, &QPushButton::toggled, this, [this](bool acik) {
        _sadece_oksuz = acik;
        _tabloyu_doldur();
    });
    // Stays out of sight until kayitlari_getir counts at least one such sale.
    oksuz_butonu->hide();
    arac->addWidget(oksuz_butonu);
}

// Fetches the sales of the active company and period, and counts the two special kinds on the way.
// The counts cover the whole answer and not the filtered rows, so the badges show the full number
// while a filter is on.
QList<QJsonObject> SalesPage::kayitlari_getir()
{
    // The payment type names are asked again by the first row of this fetch: a failed fetch
    // before, a relabelled type or a company of another business never lasts past a reload.
    odeme_adlari_.reset();
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return {};
    const QJsonArray satirlar = api.satis_faturalari(sirket, api.aktif_donem_id.al());
    QList<QJsonObject> l;
    l.reserve(satirlar.size());
    int fiyat_bekleyen = 0;
    int oksuz = 0;
    for (const QJsonValue& v : satirlar) {
        const QJsonObject o = v.toObject();
        // A missing flag reads as false and adds nothing. One sale can count in both totals.
        fiyat_bekleyen += o.value(QStringLiteral("fiyat_bekliyor")).toBool() ? 1 : 0;
        oksuz += o.value(QStringLiteral("oksuz_satir_var")).toBool() ? 1 : 0;
        l << o;
    }
    fiyat_bekleyen_butonu->rozet_ayarla(fiyat_bekleyen);
    oksuz_butonu->rozet_ayarla(oksuz);
    oksuz_butonu->setVisible(oksuz > 0);
    // A filter whose kind of sale is gone switches itself off. The table is filled once,
    // by the fetch that runs this.
    auto kapat = [](RozetliDugme* d, bool& bayrak) {
        // Unchecking the button would emit toggled, and its handler would refill the table in the
        // middle of the fetch. With the signal blocked that handler does not run, so the flag has
        // to be cleared here as well.
        const QSignalBlocker sessiz(d);
        d->setChecked(false);
        bayrak = false;
    };
    // The button has just been hidden when the count is 0. Were its filter left on, the list would
    // stay empty with no visible button to switch it off. The same happens to the price filter
    // once its last waiting sale has been priced.
    if (oksuz_butonu->isChecked() && oksuz == 0)
        kapat(oksuz_butonu, _sadece_oksuz);
    if (fiyat_bekleyen_butonu->isChecked() && fiyat_bekleyen == 0)
        kapat(fiyat_bekleyen_butonu, _sadece_fiyat_bekleyen);
    return l;
}

QVariantList SalesPage::liste_satiri(const QJsonObject& k)
{
    // Filled by whichever needs it first, a list row here or _odeme_ozetini_yaz, and then shared,
    // so the names are not requested again for each row.
    if (!odeme_adlari_)
        odeme_adlari_ = api.secenekler(QStringLiteral("odeme_tipi"));
    auto m = [&k](const char* a) { return deger_metni(k.value(QLatin1String(a))); };
    return {m("cari_unvan"),
            m("fis_no"),
            m("tarih"),
            m("vade_tarihi"),
            odeme_tipi_adi(m("odeme_tipi"), odeme_adlari_),
            m("aciklama"),
            tutar_gosterimi(k, api),
            kur_gosterimi(k, api)};
}

// With both filters on, a sale has to carry both flags to be shown. With both off, the whole list
// passes.
bool SalesPage::kayit_gecer_mi(const QJsonObject& k)
{
    if (_sadece_oksuz && !k.value(QStringLiteral("oksuz_satir_var")).toBool())
        return false;
    if (_sadece_fiyat_bekleyen && !k.value(QStringLiteral("fiyat_bekliyor")).toBool())
        return false;
    return true;
}

// The order of the tests decides the colour of a sale that has both flags: it is painted as one
// whose purchase was deleted, not as one waiting for prices.
void SalesPage::satir_bicimle(int satir, const QJsonObject& k)
{
    if (k.value(QStringLiteral("oksuz_satir_var")).toBool())
        satir_boya(satir, OKSUZ_RENGI);
    else if (k.value(QStringLiteral("fiyat_bekliyor")).toBool())
        satir_boya(satir, FIYAT_BEKLEYEN_RENGI);
}

std::optional<RaporCiktisi> SalesPage::belge_ciktisi(const QJsonObject& kayit)
{
    // The list row has no lines: the stored sale is fetched anew.
    return belge::satis_belgesi(api, api.satis_faturasi(deger_metni(kayit.value(QStringLiteral("id")))));
}

void SalesPage::fatura_sil_cagir(const QString& belge_id)
{
    api.satis_faturasi_sil(belge_id);
    // A deleted sale waiting for prices leaves the notification count too.
    emit veri_degisti();
}

void SalesPage::faturayi_ac()
{
    const auto kayit = _secili_kayit();
    // Only a selected sale that waits for prices goes to the price window. The absence of a
    // selection is left to the base class, like an ordinary sale.
    if (!kayit || !kayit->value(QStringLiteral("fiyat_bekliyor")).toBool()) {
        FaturaEkraniTemeli::faturayi_ac();
        return;
    }
    // Weights and batches of the counter stay as they are: only the prices are written.
    FiyatGirisPenceresi pencere(api, deger_metni(kayit->value(QStringLiteral("id"))), this);
    // A window closed without accepting changes nothing here, so neither the list nor the
    // listeners are bothered.
    if (pencere.exec() != QDialog::Accepted)
        return;
    // New prices can change the amount and the waiting flag of the sale, so the list is refreshed
    // before the listeners are told.
    listeyi_yenile();
    emit veri_degisti();
}

// ---------------------------------------------------------------------------------------
// Editor layout

void SalesPage::duzenleyici_kur(QVBoxLayout* duzen)
{
    // Builds the editor from top to bottom: header fields, table, totals row, hint and buttons.
    // Signals connected early may fire before the table exists, which is why _toplamlari_guncelle
    // checks for tablo and toplam_satiri first.
    QWidget* sayfa = duzenleyici;
    auto* grup = new QGroupBox(C("Fatura bilgileri"), sayfa);
    auto* izgara = new QGridLayout(grup);
    izgara->setHorizontalSpacing(12);
    izgara->setVerticalSpacing(8);

    cari_kutusu = new AranabilirKutu(C("Ad veya kod yazın..."), grup);
    cari_kutusu->setMinimumWidth(260);
    zorunlu_isaretle(cari_kutusu);
    fis_no_alani = new QLineEdit(grup);
    fis_no_alani->setReadOnly(true);
    satis_sayfasi_ic::degerine_genislesin(fis_no_alani);
    // The field only displays. What kaydet sends as the number comes from _duzenlenen_fis_no and
    // not from this text.
    fis_no_alani->setToolTip(C("Fiş numarasını sistem verir (ÖNEK + yıl + sıra). Önek Ayarlar > Fiş numaralandırma bölümünden "
                               "değiştirilir."));
    bakiye_alani = new QLineEdit(grup);
    bakiye_alani->setReadOnly(true);
    bakiye_alani->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bakiye_alani->setPlaceholderText(QStringLiteral("—"));
    izgara->addWidget(zorunlu_etiket(C("İlgili:"), grup), 0, 0);
    izgara->addWidget(cari_kutusu, 0, 1);
    izgara->addWidget(new QLabel(C("Fiş no:"), grup), 0, 2);
    izgara->addWidget(fis_no_alani, 0, 3);
    izgara->addWidget(new QLabel(C("Bakiye:"), grup), 0, 4);
    izgara->addWidget(bakiye_alani, 0, 5);

    tarih_alani = new QDateEdit(saat::bugun(), grup);
    tarih_alani->setCalendarPopup(true);
    tarih_alani->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    vade_alani = new IstegeBagliTarih(C("Vade yok"), grup, true);
    odeme_ozet_etiketi = new QLabel(QStringLiteral("—"), grup);
    odeme_ozet_etiketi->setTextFormat(Qt::PlainText);   // a payment type's label may be typed by users
    odeme_ozet_etiketi->setStyleSheet(QStringLiteral("color: #444441;"));
    izgara->addWidget(new QLabel(C("Tarih:"), grup), 1, 0);
    izgara->addWidget(tarih_alani, 1, 1);
    izgara->addWidget(new QLabel(C("Vade:"), grup), 1, 2);
    izgara->addWidget(vade_alani, 1, 3);
    izgara->addWidget(new QLabel(C("Ödeme:"), grup), 1, 4);
    izgara->addWidget(odeme_ozet_etiketi, 1, 5);

    para_birimi_alani = new ParaBirimiKutusu(grup, 170);
    kur_alani = new SayiSatiri(grup);
    kur_alani->setPlaceholderText(C("Çevrim kuru"));
    kur_alani->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    indirim_alani = new SayiSatiri(grup);
    indirim_alani->setText(QStringLiteral("0"));
    indirim_alani->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    izgara->addWidget(new QLabel(C("Para birimi:"), grup), 2, 0);
    izgara->addWidget(para_birimi_alani, 2, 1);
    izgara->addWidget(new QLabel(C("Kur:"), grup), 2, 2);
    izgara->addWidget(kur_alani, 2, 3);
    izgara->addWidget(new QLabel(C("İndirim:"), grup), 2, 4);
    izgara->addWidget(indirim_alani, 2, 5);

    aciklama_alani = new QLineEdit(grup);
    izgara->addWidget(new QLabel(C("Açıklama:"), grup), 3, 0);
    izgara->addWidget(aciklama_alani, 3, 1, 1, 5);
    izgara->setColumnStretch(1, 2);
    izgara->setColumnStretch(3, 1);
    izgara->setColumnStretch(5, 1);
    duzen->addWidget(grup);

    connect(cari_kutusu, &AranabilirKutu::secim_yapildi, this, [this] { _cari_degisti(); });
    connect(cari_kutusu, &AranabilirKutu::yeni_kayit_istendi, this, [this](const QString& m) { _yeni_cari_ekle(m); });
    // Rate, currency and discount do not change any line, so they refresh the totals only and
    // leave the cells alone.
    connect(kur_alani, &QLineEdit::textChanged, this, [this] { _toplamlari_guncelle(); });
    connect(para_birimi_alani, &QComboBox::currentIndexChanged, this, [this] { _toplamlari_guncelle(); });
    connect(indirim_alani, &QLineEdit::textChanged, this, [this] { _toplamlari_guncelle(); });

    duzen->addWidget(zorunlu_aciklamasi(sayfa));

    tablo = new QTableWidget(0, SUTUN_SAYISI, sayfa);
    QStringList basliklar;
    // The labels have to stand in the order of the column constants, because satir_ekle and _kalem
    // name a column in their messages through KOLONLAR[column].
    for (const char* k : KOLONLAR)
        basliklar << C(k);
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->verticalHeader()->hide();
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    // A table does not take ownership of its delegates, so each one gets the table as parent and
    // is destroyed with it.
    for (int c : satis_sayfasi_ic::SAYI_SUTUNLARI)
        tablo->setItemDelegateForColumn(c, new SayiDuzenleyici(tablo));
    kolonlari_ayarla(tablo, {PARTI});
    // cellChanged is also emitted for writes made by the program, not only for typing. Code that
    // fills cells therefore holds _hesaplama_kilidi while it does so.
    connect(tablo, &QTableWidget::cellChanged, this, &SalesPage::_hucre_degisti);
    // In an item view the mouse events arrive at the viewport, so a filter on the table itself
    // would miss clicks on the empty area.
    tablo->viewport()->installEventFilter(this);
    duzen->addWidget(tablo, 1);

    toplam_satiri = new ToplamSatiri(tablo, sayfa);
    duzen->addWidget(toplam_satiri);

    auto* ipucu = new QLabel(C("F2 / boşluğa tıklama: yeni satır   ·   F3: satır sil   ·   F9: kaydet"), sayfa);
    ipucu->setStyleSheet(QStringLiteral("font-size: 11px; color: #888780;"));
    duzen->addWidget(ipucu);

    auto* alt = new QHBoxLayout;
    satir_ekle_butonu = new QPushButton(C("F2  Satır ekle"), sayfa);
    satir_sil_butonu = new QPushButton(C("F3  Satır sil"), sayfa);
    toplam_etiketi = new QLabel(C("Brüt: 0,00    Net: 0,00"), sayfa);
    toplam_etiketi->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600;"));
    kaydet_butonu = new QPushButton(C("F9  Kaydet"), sayfa);
    bekleme_gostergesi::yer_ac(kaydet_butonu);
    alt->addWidget(satir_ekle_butonu);
    alt->addWidget(satir_sil_butonu);
    masraf_dugmesi::duzenleyici_dugmesi(this, alt, false);
    alt->addStretch(1);
    alt->addWidget(toplam_etiketi);
    alt->addWidget(kaydet_butonu);
    duzen->addLayout(alt);
    connect(satir_ekle_butonu, &QPushButton::clicked, this, &SalesPage::satir_ekle);
    connect(satir_sil_butonu, &QPushButton::clicked, this, &SalesPage::satir_sil);
    connect(kaydet_butonu, &QPushButton::clicked, this, [this] { kaydet(); });

    fatura_ortak::duzenleyici_tuslari(sayfa, this, [this] { satir_ekle(); }, [this] { satir_sil(); }, [this] { kaydet(); });

    enter_ile_gecis(sayfa);
}

// A press on the empty area of the table adds a line and is consumed here. Everything else goes on
// to the base class, which may have its own use for it.
bool SalesPage::eventFilter(QObject* nesne, QEvent* olay)
{
    if (fatura_ortak::bosluga_basildi(tablo, nesne, olay)) {
        satir_ekle();
        return true;
    }
    return FaturaEkraniTemeli::eventFilter(nesne, olay);
}

// ---------------------------------------------------------------------------------------
// Definitions, balance, number preview, payment summary

void SalesPage::_tanimlari_yukle()
{
    // Loads what the editor offers for choice: currencies, partners and the batches with a
    // balance. Without an active company nothing is loaded and the earlier choices remain.
    const auto sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    const QString sirket_id = api.aktif_sirket_id();
    para_birimi_alani->secenekleri_yukle(api);
    // Starts from the main currency of the company. For a stored sale duzenleyici_doldur selects
    // the currency of that sale itself.
    para_birimi_alani->kod_sec(deger_metni(sirket->value(QStringLiteral("ana_para_birimi"))));
    QJsonArray cariler;
    QJsonObject bakiye;
    // Both answers are collected before either is used. When the second request fails, _partiler
    // still holds its earlier batches and is not left half replaced.
    try {
        cariler = api.cariler(sirket_id);
        bakiye = api.stok_bakiye(sirket_id, {}, true);
    } catch (const std::exception& e) {
        // Partners that never came are said in their box, which fetches them again.
        if (cari_kutusu->kayitlar().isEmpty())
            fatura_ortak::cari_listesi_alinamadi(api, cari_kutusu, hata_metni(e));
        QMessageBox::warning(this, C("Hata"), C("Tanımlar alınamadı:\n{hata}", {{"hata", hata_metni(e)}}));
        return;
    }
    cari_kutusu->kayitlari_ayarla(fatura_ortak::cari_arama_kayitlari(cariler));
    // Batch boxes of rows already in the table are not refreshed by this. _bos_satir_kur reads the
    // list at the moment a row is made.
    _partiler.clear();
    for (const QJsonValue& v : bakiye.value(QStringLiteral("satirlar")).toArray())
        _partiler << v.toObject();
    _cari_degisti();
}

void SalesPage::_cari_degisti()
{
    fatura_ortak::bakiyeyi_goster(api, cari_kutusu->secili_kayit(), bakiye_alani);
}

void SalesPage::_sonraki_fis_nosunu_goster()
{
    // Shows a preview of the number the next sale would get. The number is not reserved or sent:
    // kaydet passes null for a new sale.
    if (api.aktif_sirket_id().isEmpty())
        return;
    QString numara;
    try {
        // The date goes out in ISO form, unlike the dd.MM.yyyy shown in the field, and it is the
        // date the preview is asked for.
        numara = api.sonraki_satis_fis_no(api.aktif_sirket_id(), tarih_alani->date().toString(QStringLiteral("yyyy-MM-dd")));
    } catch (const std::exception&) {
        // A failed preview is not worth a message, since saving does not depend on it. The field
        // just stays empty.
        numara.clear();
    }
    fis_no_alani->setText(numara.isEmpty() ? QString() : C("{numara}  (otomatik)", {{"numara", numara}}));
}

void SalesPage::_odeme_ozetini_yaz()
{
    // No payments show as a dash, a single one by its type name, and more by their number: three
    // entries give "Karma (3 yöntem)".
    if (_odemeler.isEmpty()) {
        odeme_ozet_etiketi->setText(QStringLiteral("—"));
    } else if (_odemeler.size() == 1) {
        if (!odeme_adlari_)
            odeme_adlari_ = api.secenekler(QStringLiteral("odeme_tipi"));
        odeme_ozet_etiketi->setText(odeme_tipi_adi(deger_metni(_odemeler.at(0).toObject().value(QStringLiteral("odeme_tipi"))), odeme_adlari_));
    } else {
        odeme_ozet_etiketi->setText(C("Karma ({adet} yöntem)", {{"adet", QString::number(_odemeler.size())}}));
    }
}

void SalesPage::_yeni_cari_ekle(const QString& metin)
{
    const auto yeni = fatura_ortak::hizli_cari_karti(api, this, metin, QStringLiteral("musteri"), KART_TIPLERI);
    // The card was closed without a new partner, so the current choice in the box stays.
    if (!yeni)
        return;
    // The box does not know the new partner yet. The lists are loaded again first, so that the
    // selection by id below can find it.
    _tanimlari_yukle();
    cari_kutusu->secili_yap(yeni->value(QStringLiteral("id")));
    // The balance shown during the reload belonged to the choice before this one, so it is asked
    // again for the new partner.
    _cari_degisti();
}

// ---------------------------------------------------------------------------------------
// Lines

AranabilirKutu* SalesPage::_parti_kutusu(int satir) const
{
    // Gives null when the cell holds no batch box or the row does not exist, so a caller that
    // cannot be sure of the row has to check.
    return qobject_cast<AranabilirKutu*>(tablo->cellWidget(satir, PARTI));
}

// Blank cells and text that cannot be read as a number both give nothing. A caller that has to
// tell them apart, as _kalem does, must look at the cell's text itself.
std::optional<Ondalik> SalesPage::_oku(int satir, int sutun) const
{
    const QTableWidgetItem* h = tablo->item(satir, sutun);
    if (!h || h->text().trimmed().isEmpty())
        return std::nullopt;
    return girdi_oku(h->text());
}

// Decides whether a line is sold by weight or by count. Weight is the default: a line without a
// chosen batch, or whose batch has no measure, counts as weight until a batch measured by count is
// picked.
bool SalesPage::_kilo_kanali_mi(int satir) const
{
    const AranabilirKutu* kutu = _parti_kutusu(satir);
    const auto secili = kutu ? kutu->secili_kayit() : std::nullopt;
    return !secili || secili->value(QStringLiteral("olcum")).toString() != ADET_OLCUSU;
}

// Appends an empty line and returns its row number. The records in ekler are offered in this row
// only, which lets a stored line keep a batch that is no longer in stock.
int SalesPage::_bos_satir_kur(const QList<QJsonObject>& ekler)
{
    // Setting the items below emits cellChanged for each one. Without the lock a line would be
    // computed while some of its cells do not exist yet.
    const auto kilit = satis_sayfasi_ic::kilitle(_hesaplama_kilidi);
    const int satir = tablo->rowCount();
    tablo->insertRow(satir);
    auto* kutu = new AranabilirKutu(C("Ürün veya parti no yazın..."), tablo);
    QList<QJsonObject> kayitlar;
    kayitlar.reserve(_partiler.size() + ekler.size());
    for (const QJsonObject& p : std::as_const(_partiler))
        kayitlar << parti_arama_kaydi(p);
    for (const QJsonObject& p : ekler)
        kayitlar << parti_arama_kaydi(p);
    kutu->kayitlari_ayarla(kayitlar);
    // The table takes ownership of the box and deletes it with the row, which also ends the
    // connections made from it.
    tablo->setCellWidget(satir, PARTI, kutu);
    // Another batch is another channel: the line is computed again.
    connect(kutu, &AranabilirKutu::secim_yapildi, this, [this, kutu] { _kutunun_satirini_hesapla(kutu); });
    connect(kutu, &QLineEdit::textEdited, this, [this, kutu] { _kutunun_satirini_hesapla(kutu); });
    connect(kutu, &AranabilirKutu::yeni_kayit_istendi, this, [this, kutu] { _kutunun_satirini_hesapla(kutu); });
    // The batch column holds the box and gets no item. The other columns all get one, so later
    // code such as _kalemleri_doldur can write to them directly.
    for (int c = ADET; c < SUTUN_SAYISI; ++c) {
        auto* h = new QTableWidgetItem;
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Net and amount are results of _satiri_hesapla. A typed value would be overwritten by the
        // next calculation, so these cells are not editable.
        if (c == NET || c == TUTAR)
            h->setFlags(h->flags() & ~Qt::ItemIsEditable);
        tablo->setItem(satir, c, h);
    }
    return satir;
}

// Finds the row by its box and not by a stored row number, because deleting a line shifts those
// below it. After row 0 is removed, the box made for row 2 is found in row 1.
void SalesPage::_kutunun_satirini_hesapla(AranabilirKutu* kutu)
{
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (tablo->cellWidget(r, PARTI) == kutu) {
            // While a stored sale is being loaded, selecting its batch must not recompute the
            // line, or the stored net and amount would be replaced.
            if (!_hesaplama_kilidi)
                _satiri_hesapla(r);
            return;
        }
}

void SalesPage::satir_ekle()
{
    if (_partiler.isEmpty()) {
        QMessageBox::information(this, C("Uyarı"), C("Bakiyesi olan parti yok."));
        return;
    }
    const int son = tablo->rowCount() - 1;
    if (son >= 0) {
        // The last line has to hold its key figure before another is opened: gross kilos for a
        // weight batch, the count for a count batch. With no batch picked yet, the line counts as
        // weight and gross is asked for.
        const int gerekli = _kilo_kanali_mi(son) ? BRUT : ADET;
        const QTableWidgetItem* h = tablo->item(son, gerekli);
        if (!h || h->text().trimmed().isEmpty()) {
            QMessageBox::information(this, C("Satır tamamlanmadı"),
                                     C("Yeni satır açmadan önce mevcut satırda '{eksik}' alanını doldurun.", {{"eksik", C(KOLONLAR[gerekli])}}));
            return;
        }
    }
    const int satir = _bos_satir_kur();
    // The new row becomes the current one as well as getting the focus, because satir_sil removes
    // whatever the current row is.
    tablo->setCurrentCell(satir, PARTI);
    if (AranabilirKutu* kutu = _parti_kutusu(satir))
        kutu->setFocus(Qt::OtherFocusReason);
    _toplamlari_guncelle();
}

void SalesPage::satir_sil()
{
    // currentRow is -1 when no cell is current, for example in an empty table.
    const int satir = tablo->currentRow();
    if (satir < 0 || satir >= tablo->rowCount())
        return;
    tablo->removeRow(satir);
    _toplamlari_guncelle();
}

void SalesPage::_hucre_degisti(int satir, int sutun)
{
    // Changes made while the lock is held come from the page itself. Reacting to them would make
    // _satiri_hesapla trigger itself through its own writes.
    if (_hesaplama_kilidi)
        return;
    // The tax rate is not an input of hesapla. It only counts in the totals, so the line's net and
    // amount are left as they are.
    if (sutun == VERGI) {
        _toplamlari_guncelle();
        return;
    }
    if (!satis_sayfasi_ic::GIRDI_SUTUNLARI.contains(sutun))
        return;
    _satiri_hesapla(satir);
}

// Recomputes net and amount of one line from its input cells, then the totals. Blank inputs are
// passed on as missing and not as zero, so hesapla can tell the difference.
void SalesPage::_satiri_hesapla(int satir)
{
    const Hesap h = hesapla(_kilo_kanali_mi(satir), _oku(satir, ADET), _oku(satir, BRUT), _oku(satir, FIRE), _oku(satir, FIYAT),
                            _oku(satir, INDIRIM));
    {
        // The lock covers just the two result cells, whose setText would otherwise come back
        // through _hucre_degisti. It is released at the end of this block, before the totals are
        // drawn.
        const auto kilit = satis_sayfasi_ic::kilitle(_hesaplama_kilidi);
        // A computed cell without its inputs is emptied: nothing stale is ever sent.
        if (QTableWidgetItem* n = tablo->item(satir, NET))
            n->setText(h.net ? kilo_yaz(*h.net) : QString());
        if (QTableWidgetItem* t = tablo->item(satir, TUTAR))
            t->setText(h.tutar ? para_yaz(*h.tutar) : QString());
    }
    _toplamlari_guncelle();
}

// Redraws the totals row under the table and the summary label from the cells as they stand.
// Nothing is kept between calls, so any change to a line, the discount, the currency or the rate
// has to end here.
void SalesPage::_toplamlari_guncelle()
{
    if (!tablo || !toplam_satiri)
        return;   // still being built
    const QString pb = para_birimi_alani->kod();
    toplam_satiri->yaz(miktar_toplamlari(tablo, {ADET}, {BRUT, FIRE, NET}, {TUTAR}, pb), PARTI);
    QList<QPair<QVariant, QVariant>> satirlar;
    // Lines without an amount are left out, and a blank tax rate counts as 0. Amounts of 100 and
    // 50 with a blank third line give two entries.
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (const auto t = _oku(r, TUTAR))
            satirlar.append({QVariant::fromValue(*t), QVariant::fromValue(_oku(r, VERGI).value_or(Ondalik(0)))});
    // While the user is still typing, a discount that cannot be read counts as 0 for display.
    // kaydet checks the same text strictly before anything is sent.
    const VergiOzeti o = toplamlar(satirlar, QVariant::fromValue(girdi_oku(indirim_alani->text()).value_or(Ondalik(0))));
    toplam_etiketi->setText(toplam_metni(o.brut_tutar, o.net_tutar, pb, kur_alani->text(), api, o.vergi_tutari, o.matrah));
}

// Builds its list of lines in the same way as _toplamlari_guncelle. The two have to stay alike, or
// the payment window would ask for another net than the label shows.
Ondalik SalesPage::_net_tutar() const
{
    QList<QPair<QVariant, QVariant>> satirlar;
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (const auto t = _oku(r, TUTAR))
            satirlar.append({QVariant::fromValue(*t), QVariant::fromValue(_oku(r, VERGI).value_or(Ondalik(0)))});
    return toplamlar(satirlar, QVariant::fromValue(girdi_oku(indirim_alani->text()).value_or(Ondalik(0)))).net_tutar;
}

// ---------------------------------------------------------------------------------------
// Clearing, loading, change signature

void SalesPage::duzenleyici_temizle()
{
    // With the id gone the editor holds a new sale: the next save is a create, and degisiklik_var
    // no longer compares with _acilis_ozeti.
    _duzenlenen_id.clear();
    _duzenlenen_fis_no.clear();
    _istek.yenile();
    // This default also goes out with a new sale whose net is zero, because kaydet then skips the
    // payment window and leaves the type as it is.
    _odeme_tipi = QStringLiteral("acik_hesap");
    _odemeler = QJsonArray();
    _acilis_ozeti.clear();

    _tanimlari_yukle();

    // A box that is telling of a failed partner fetch is left alone, so the message stays
    // readable.
    if (!cari_kutusu->liste_alinamadi())
        cari_kutusu->kayitlari_ayarla(cari_kutusu->kayitlar());
    _cari_degisti();
    fis_no_alani->clear();
    aciklama_alani->clear();
    kur_alani->clear();
    // Has to follow the emptying of _odemeler above, or the label would still describe the
    // payments of the sale before.
    _odeme_ozetini_yaz();
    indirim_alani->setText(QStringLiteral("0"));
    tarih_alani->setDate(saat::bugun());
    vade_alani->temizle();
    {
        const auto kilit = satis_sayfasi_ic::kilitle(_hesaplama_kilidi);
        tablo->setRowCount(0);
    }
    _toplamlari_guncelle();
    // Comes after the date has been set to today, because the number is asked for the date in the
    // field.
    _sonraki_fis_nosunu_goster();
}

// Loads a stored sale into the editor. It uses the partner box and _partiler as they are and does
// not load them itself. With _partiler empty, every batch of the sale would be offered as sold
// out.
void SalesPage::duzenleyici_doldur(const QString& belge_id)
{
    // The sale is fetched before any field is touched, so a request that throws leaves the editor
    // as it was.
    const QJsonObject k = api.satis_faturasi(belge_id);
    _duzenlenen_id = deger_metni(k.value(QStringLiteral("id")));
    // Falls back to the id that was asked for. An empty id would turn the editor into a new sale,
    // and saving would store a second one.
    if (_duzenlenen_id.isEmpty())
        _duzenlenen_id = belge_id;

    fatura_ortak::kayitli_cariyi_sec(api, cari_kutusu, k.value(QStringLiteral("business_partner_id")));
    _cari_degisti();

    const QDate tarih = QDate::fromString(deger_metni(k.value(QStringLiteral("tarih"))), QStringLiteral("yyyy-MM-dd"));
    // An unreadable date leaves the field on its earlier value.
    if (tarih.isValid())
        tarih_alani->setDate(tarih);
    vade_alani->ayarla(k.value(QStringLiteral("vade_tarihi")).toVariant());
    // Kept apart from the field, because kaydet sends it back with the correction.
    _duzenlenen_fis_no = deger_metni(k.value(QStringLiteral("fis_no")));
    fis_no_alani->setText(_duzenlenen_fis_no);
    aciklama_alani->setText(deger_metni(k.value(QStringLiteral("aciklama"))));
    // A sale stored without a rate leaves the field empty, and kaydet turns an empty rate into
    // null again.
    const auto kur = sayi_oku(k.value(QStringLiteral("kur_degeri")));
    kur_alani->setText(kur ? sayi_yaz(*kur, -1) : QString());
    indirim_alani->setText(sayi_yaz(sayi_oku(k.value(QStringLiteral("indirim_tutari"))).value_or(Ondalik(0)), -1));
    para_birimi_alani->kod_sec(deger_metni(k.value(QStringLiteral("para_birimi"))));

    _odemeler = QJsonArray();
    // Each payment is reduced to its type and its amount as plain text, with "0" for an unreadable
    // amount. The list becomes the starting split in the payment window, and _ozet_al includes it
    // when looking for changes.
    for (const QJsonValue& v : k.value(QStringLiteral("odemeler")).toArray()) {
        const QJsonObject o = v.toObject();
        const auto tutar = sayi_oku(o.value(QStringLiteral("tutar")));
        _odemeler.append(QJsonObject{{QStringLiteral("odeme_tipi"), deger_metni(o.value(QStringLiteral("odeme_tipi")))},
                                     {QStringLiteral("tutar"), tutar ? tutar->sade_metin() : QStringLiteral("0")}});
    }
    const QString tip = deger_metni(k.value(QStringLiteral("odeme_tipi")));
    _odeme_tipi = tip.isEmpty() ? QStringLiteral("acik_hesap") : tip;
    _odeme_ozetini_yaz();

    // The ids of the batches still in stock let _kalemleri_doldur see which lines need an extra
    // record for a batch that is gone.
    QSet<QString> stokta;
    for (const QJsonObject& p : std::as_const(_partiler))
        stokta.insert(deger_metni(p.value(QStringLiteral("lot_id"))));
    {
        // Under the lock the lines show the net and amount that were stored. Without it each
        // written cell would start a calculation from a partly filled row.
        const auto kilit = satis_sayfasi_ic::kilitle(_hesaplama_kilidi);
        _kalemleri_doldur(k, stokta);
    }
    _toplamlari_guncelle();
    // Has to be the last step. Taken before all the fields are filled, the signature would make an
    // untouched sale look changed.
    _acilis_ozeti = _ozet_al();
}

void SalesPage::_kalemleri_doldur(const QJsonObject& kayit, const QSet<QString>& stoktaki_partiler)
{
    tablo->setRowCount(0);
    for (const QJsonValue& v : kayit.value(QStringLiteral("kalemler")).toArray()) {
        const QJsonObject k = v.toObject();
        const QJsonValue lot = k.value(QStringLiteral("lot_id"));
        QList<QJsonObject> ekler;
        // Without this record the box would have nothing to select for the line, and saving would
        // stop because no batch is picked.
        if (!stoktaki_partiler.contains(deger_metni(lot))) {
            // A batch sold out since: offered in this row only, marked, so the line keeps it.
            QStringList stok;
            for (const char* a : {"stok_kodu", "stok_adi"}) {
                const QString s = deger_metni(k.value(QLatin1String(a))).trimmed();
                if (!s.isEmpty())
                    stok << s;
            }
            // A missing serial number is shown as "?", so the choice in the box still has
            // something to read.
            const QString seri = deger_metni(k.value(QStringLiteral("parti_seri_no")));
            const QString olcum = deger_metni(k.value(QStringLiteral("olcum")));
            // The keys are those of the balance rows, since parti_arama_kaydi turns both kinds
            // into search records. The remaining weight is given as 0.
            ekler << QJsonObject{{QStringLiteral("lot_id"), lot},
                                 {QStringLiteral("seri_no"), seri.isEmpty() ? QStringLiteral("?") : seri},
                                 {QStringLiteral("parti_no"), k.value(QStringLiteral("parti_no"))},
                                 {QStringLiteral("stok_adi"), stok.isEmpty() ? C("(silinmiş stok kartı)") : stok.join(QStringLiteral(" — "))},
                                 {TUKENDI, true},
                                 {QStringLiteral("kalan_kg"), QStringLiteral("0")},
                                 {QStringLiteral("olcum"), olcum.isEmpty() ? QStringLiteral("agirlik") : olcum}};
        }
        const int satir = _bos_satir_kur(ekler);
        // The pointer needs no check here, because _bos_satir_kur has just placed a box in this
        // row.
        _parti_kutusu(satir)->secili_yap(lot);
        // Turns a zero or unreadable number into null for the optional columns, so they appear
        // blank as they would if nobody had typed in them. _kalem then leaves blank fields out of
        // the request.
        auto sifirsa_bos = [](const QJsonValue& d) {
            const auto o = sayi_oku(d);
            return (!o || o->sifir_mi()) ? QJsonValue() : d;
        };
        // When no gross weight can be read, the net weight takes its place in the cell. _kalem
        // refuses a weight line without gross, so the sale could otherwise not be saved again.
        const QJsonValue brut = k.value(QStringLiteral("brut_kilo"));
        // The values stand in the order of the column constants. The first place belongs to the
        // batch column, which holds a box, and the loop below starts after it.
        const QJsonValue degerler[SUTUN_SAYISI] = {
            QJsonValue(),
            sifirsa_bos(k.value(QStringLiteral("koli_sayisi"))),
            sayi_oku(brut) ? brut : k.value(QStringLiteral("net_kilo")),
            sifirsa_bos(k.value(QStringLiteral("fire_kg"))),
            k.value(QStringLiteral("net_kilo")),
            k.value(QStringLiteral("fiyat")),
            sifirsa_bos(k.value(QStringLiteral("indirim_tutari"))),
            sifirsa_bos(k.value(QStringLiteral("vergi_orani"))),
            k.value(QStringLiteral("tutar"))};
        for (int c = ADET; c < SUTUN_SAYISI; ++c)
            tablo->item(satir, c)->setText(hucre_metni(c, degerler[c]));
    }
}

// Joins everything the user can change into one text. It is only compared with another text from
// this method and not read back. It takes the fields as displayed, so the same number written in
// another way counts as a change.
QString SalesPage::_ozet_al() const
{
    QStringList odemeler;
    for (const QJsonValue& v : _odemeler) {
        const QJsonObject o = v.toObject();
        odemeler << deger_metni(o.value(QStringLiteral("odeme_tipi"))) + QLatin1Char('=') + deger_metni(o.value(QStringLiteral("tutar")));
    }
    // Sorted, so that the same payments in another order do not count as a change: "b=100" and
    // "a=50" give "a=50;b=100" whichever comes first.
    odemeler.sort();
    const auto cari = cari_kutusu->secili_kayit();
    QStringList parcalar{aciklama_alani->text(),
                         kur_alani->text(),
                         para_birimi_alani->kod(),
                         indirim_alani->text(),
                         tarih_alani->date().toString(QStringLiteral("yyyy-MM-dd")),
                         vade_alani->metin().value_or(QString()),
                         odemeler.join(QLatin1Char(';')),
                         cari ? deger_metni(cari->value(QStringLiteral("id"))) : satis_sayfasi_ic::CARI_YOK};
    // Lines enter in table order with their batch and all their cells, so adding, removing or
    // editing one changes the text.
    for (int r = 0; r < tablo->rowCount(); ++r) {
        const AranabilirKutu* kutu = _parti_kutusu(r);
        const auto parti = kutu ? kutu->secili_kayit() : std::nullopt;
        parcalar << (parti ? deger_metni(parti->value(QStringLiteral("id"))) : QString());
        for (int c = ADET; c < SUTUN_SAYISI; ++c) {
            const QTableWidgetItem* h = tablo->item(r, c);
            parcalar << (h ? h->text() : QString());
        }
    }
    return parcalar.join(QLatin1Char('|'));
}

bool SalesPage::degisiklik_var()
{
    // A stored sale is compared with the state it was opened in, so undoing an edit by hand makes
    // it unchanged again.
    if (!_duzenlenen_id.isEmpty())
        return _ozet_al() != _acilis_ozeti;
    // For a new sale only a chosen partner or a line counts as work. A changed date or description
    // alone does not.
    return cari_kutusu->secili_kayit().has_value() || tablo->rowCount() > 0;
}

// ---------------------------------------------------------------------------------------
// Saving

std::optional<QJsonObject> SalesPage::_kalem(int satir, bool* dur)
{
    *dur = false;
    // The method has three outcomes. An untouched line gives nothing with dur false and is
    // skipped, a faulty one gives nothing with dur true after the user has been told, and a good
    // one gives its JSON object.
    if (satir_dokunulmamis_mi(tablo, satir))
        return std::nullopt;
    const QString no = QString::number(satir + 1);
    auto eksik = [&](const QString& metin) {
        QMessageBox::warning(this, C("Eksik bilgi"), metin);
        *dur = true;
        return std::nullopt;
    };
    auto hatali = [&](const QString& metin) {
        QMessageBox::warning(this, C("Hatalı değer"), metin);
        *dur = true;
        return std::nullopt;
    };
    const AranabilirKutu* kutu = _parti_kutusu(satir);
    const auto parti = kutu ? kutu->secili_kayit() : std::nullopt;
    if (!parti)
        return eksik(C("Satır {d1}: parti seçilmedi.", {{"d1", no}}));
    // The channel of the batch decides which figure is required and whether the weights are
    // checked and sent at all.
    const bool kilo = _kilo_kanali_mi(satir);
    // Every number that goes out is one the server takes as typed, checked before the
    // payment window opens: an unreadable rate would be left out, a negative count refused
    // later in the server's words.
    QList<std::pair<int, SayiKurali>> giden_sutunlar{{ADET, SAYI_KURALI}};
    // The weights of a count line are not sent, so a leftover value in those cells does not block
    // saving.
    if (kilo)
        giden_sutunlar.append({{BRUT, KILO_KURALI}, {FIRE, KILO_KURALI}});
    giden_sutunlar.append({{FIYAT, FIYAT_KURALI}, {INDIRIM, PARA_KURALI}, {VERGI, ORAN_KURALI}});
    // The cell's text is checked and not the result of _oku, which gives nothing for unreadable
    // text just as it does for a blank cell.
    for (const auto& [sutun, kural] : std::as_const(giden_sutunlar)) {
        const QTableWidgetItem* h = tablo->item(satir, sutun);
        if (const auto hata = sayi_hatasi(h ? h->text() : QString(), C(KOLONLAR[sutun]), kural))
            return hatali(satir_iletisi(satir + 1, *hata));
    }
    // Net and amount are not typed, but inputs that are each within their limits can still produce
    // a result that is too large.
    for (int sutun : {NET, TUTAR})
        if (const auto d = _oku(satir, sutun))
            if (const auto hata = buyukluk_hatasi(*d, C(KOLONLAR[sutun]), sutun == NET ? KILO_KURALI : PARA_KURALI))
                return hatali(satir_iletisi(satir + 1, *hata));
    const auto adet = _oku(satir, ADET);
    const auto brut = _oku(satir, BRUT);
    const auto fire = _oku(satir, FIRE);
    const auto net = _oku(satir, NET);
    const auto fiyat = _oku(satir, FIYAT);
    const auto indirim = _oku(satir, INDIRIM);
    const auto vergi = _oku(satir, VERGI);
    const auto tutar = _oku(satir, TUTAR);
    // Past this point a weight line has a gross value, which the unchecked use of *brut further
    // down relies on.
    if (kilo && !brut)
        return eksik(C("Satır {d1}: brüt kg zorunlu.", {{"d1", no}}));
    if (!kilo && !adet)
        return eksik(C("Satır {d1}: adet zorunlu.", {{"d1", no}}));
    // A fraction would be dropped on the way while the amount was computed from it.
    if (adet && adet->yuvarla(0) != *adet)
        return eksik(C("Satır {d1}: adet tam sayı olmalı.", {{"d1", no}}));

    using satis_sayfasi_ic::sade;
    // Price and amount are sent as "0" when missing, so a line without a price can be saved. The
    // batch goes out under the id of the record picked in the box.
    QJsonObject k{{QStringLiteral("lot_id"), parti->value(QStringLiteral("id"))},
                  {QStringLiteral("fiyat"), fiyat ? sade(*fiyat) : QStringLiteral("0")},
                  {QStringLiteral("tutar"), tutar ? sade(*tutar) : QStringLiteral("0")}};
    if (kilo) {
        k.insert(QStringLiteral("brut_kilo"), sade(*brut));
        // If there is no net, the gross is sent in its place: a gross of 100 without a net gives
        // 100 for both.
        k.insert(QStringLiteral("net_kilo"), sade(net ? *net : *brut));
        if (fire)
            k.insert(QStringLiteral("fire_kg"), sade(*fire));
    }
    // The check for whole numbers above has already run, so no fraction is lost in the conversion
    // to an integer.
    if (adet)
        k.insert(QStringLiteral("koli_sayisi"), adet->sade_metin().toLongLong());
    if (indirim)
        k.insert(QStringLiteral("indirim_tutari"), sade(*indirim));
    if (vergi)
        k.insert(QStringLiteral("vergi_orani"), sade(*vergi));
    return k;
}

// Saves the sale and returns the server's answer, or nothing when a check fails, the payment
// window is cancelled or no answer comes back. The checks run before the payment window, so the
// user does not split a sum that would then be refused.
std::optional<QJsonObject> SalesPage::kaydet()
{
    using satis_sayfasi_ic::sade;
    const auto sirket = api.aktif_sirket.al();
    if (!sirket) {
        QMessageBox::information(this, C("Uyarı"), C("Aktif şirket bulunamadı."));
        return std::nullopt;
    }
    const auto cari = cari_kutusu->secili_kayit();
    if (!cari) {
        QMessageBox::information(this, C("Uyarı"), C("İlgili firmayı seçin."));
        cari_kutusu->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    if (tablo->rowCount() == 0) {
        QMessageBox::information(this, C("Uyarı"), C("En az bir kalem ekleyin (F2)."));
        return std::nullopt;
    }
    QJsonArray kalemler;
    for (int r = 0; r < tablo->rowCount(); ++r) {
        bool dur = false;
        const auto k = _kalem(r, &dur);
        // _kalem has already told the user what is wrong, so the save ends without a second
        // message.
        if (dur)
            return std::nullopt;
        if (k)
            kalemler.append(*k);
    }
    // The table had rows, but all of them were untouched and skipped, which amounts to an empty
    // sale.
    if (kalemler.isEmpty()) {
        QMessageBox::information(this, C("Uyarı"), C("En az bir kalem ekleyin (F2)."));
        return std::nullopt;
    }
    const QString donem = api.aktif_donem_id.al();
    if (donem.isEmpty()) {
        QMessageBox::warning(this, C("Dönem yok"), C("Aktif dönem bulunamadı (üst bara bakın)."));
        return std::nullopt;
    }
    // A discount that cannot be read is no discount of zero: the user meant one.
    if (const auto hata = sayi_hatasi(indirim_alani->text(), C("İndirim"), SAYI_KURALI)) {
        QMessageBox::information(this, C("Uyarı"), *hata);
        indirim_alani->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Unreadable text has been turned away above, so the fallback to 0 is for a blank field.
    const Ondalik indirim = girdi_oku(indirim_alani->text()).value_or(Ondalik(0));
    // No split of whole cents could match such a net, and the server refuses it.
    if (indirim.yuvarla(2) != indirim) {
        // Reached by a discount such as 5,125, which changes when rounded to two places. 5,10 does
        // not change and passes.
        QMessageBox::information(this, C("Uyarı"), C("İndirim en fazla iki ondalık basamak olabilir."));
        indirim_alani->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // The discount comes off the sum of the lines sent; above it the net would go below
    // zero, and the server refuses it in its own words.
    Ondalik satir_toplami(0);
    for (const QJsonValue& k : std::as_const(kalemler))
        satir_toplami += sayi_oku(k.toObject().value(QStringLiteral("tutar"))).value_or(Ondalik(0));
    // With lines of 100 and 50 a discount of 150 still passes, while 150,01 is refused.
    if (indirim > satir_toplami) {
        QMessageBox::information(this, C("Uyarı"), C("İndirim ({d1}) satır toplamını ({d2}) aşamaz.", {{"d1", para_yaz(indirim)}, {"d2", para_yaz(satir_toplami)}}));
        indirim_alani->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Stays null when the rate field is blank, so the server can tell a missing rate from a rate
    // of zero.
    QJsonValue kur;
    if (!kur_alani->text().trimmed().isEmpty()) {
        const auto k = girdi_oku(kur_alani->text());
        if (!k) {
            QMessageBox::information(this, C("Uyarı"), C("Kur değeri geçersiz."));
            return std::nullopt;
        }
        kur = sade(*k);
    }
    const Ondalik net = _net_tutar();
    // Each line was checked on its own in _kalem, but many large lines can still add up to a total
    // beyond the limit.
    if (const auto hata = buyukluk_hatasi(net, C("Fatura toplamı"))) {
        QMessageBox::warning(this, C("Hatalı değer"), *hata);
        return std::nullopt;
    }
    if (net > Ondalik(0)) {
        // The payments already held are passed in as the starting split, so correcting a sale does
        // not mean entering them again.
        OdemePenceresi pencere(api, net, para_birimi_alani->kod(), this, false, _odemeler);
        if (pencere.exec() != QDialog::Accepted)
            return std::nullopt;
        // Kept in the member even if sending fails afterwards, so the next attempt opens with the
        // same split.
        _odemeler = pencere.sonuc;
        // A set, so two payments of one type still give that type. Only different types together
        // make the sale "karma". An empty result leaves the earlier type in place.
        QSet<QString> tipler;
        for (const QJsonValue& v : std::as_const(_odemeler))
            tipler.insert(deger_metni(v.toObject().value(QStringLiteral("odeme_tipi"))));
        if (!tipler.isEmpty())
            _odeme_tipi = tipler.size() == 1 ? *tipler.begin() : QStringLiteral("karma");
        _odeme_ozetini_yaz();
    } else {
        // Nothing is left to pay, so payments entered for an earlier net must not be sent with the
        // sale.
        _odemeler = QJsonArray();
    }

    const auto kullanici = api.kullanici_id();
    const QString aciklama = aciklama_alani->text().trimmed();
    const auto vade = vade_alani->metin();
    // The same body serves a new sale and a correction. A new sale sends null as its number, a
    // correction sends back the number it was loaded with, and the blank optional fields go out as
    // null.
    QJsonObject govde{{QStringLiteral("tenant_id"), sirket->value(QStringLiteral("tenant_id"))},
                      {QStringLiteral("olusturan_kullanici_id"), kullanici ? QJsonValue(*kullanici) : QJsonValue()},
                      {QStringLiteral("company_id"), sirket->value(QStringLiteral("id"))},
                      {QStringLiteral("business_partner_id"), cari->value(QStringLiteral("id"))},
                      {QStringLiteral("period_id"), donem},
                      {QStringLiteral("fis_no"), _duzenlenen_id.isEmpty() ? QJsonValue() : satis_sayfasi_ic::kimlik_ya_da_null(_duzenlenen_fis_no)},
                      {QStringLiteral("tarih"), tarih_alani->date().toString(QStringLiteral("yyyy-MM-dd"))},
                      {QStringLiteral("vade_tarihi"), vade ? QJsonValue(*vade) : QJsonValue()},
                      {QStringLiteral("odeme_tipi"), _odeme_tipi},
                      {QStringLiteral("odemeler"), _odemeler},
                      {QStringLiteral("aciklama"), aciklama.isEmpty() ? QJsonValue() : QJsonValue(aciklama)},
                      {QStringLiteral("kur_degeri"), kur},
                      {QStringLiteral("para_birimi"), para_birimi_alani->kod()},
                      {QStringLiteral("indirim_tutari"), sade(indirim)},
                      {QStringLiteral("kalemler"), kalemler}};
    // Named by its customer and net in every message about it while it has no answer.
    _istek.ozet_ver(_kayit_ozeti());
    return _gonder(govde, _duzenlenen_id.isEmpty());
}

QJsonObject SalesPage::_kayit_ozeti() const
{
    // The box's pick is "code — name" (fatura_ortak::cari_arama_kaydi): the name is what the
    // user knows.
    const auto cari = cari_kutusu->secili_kayit();
    const QString etiket = cari ? deger_metni(cari->value(QStringLiteral("etiket"))) : QString();
    // In "C01 — Manav" the separator is found at 3 and is three characters long, so the name
    // starts at 6. Only the first separator is cut, so a name that contains one itself stays
    // whole. A label without one is used as it is.
    const qsizetype ayrac = etiket.indexOf(QStringLiteral(" — "));
    return QJsonObject{{QStringLiteral("musteri"), ayrac < 0 ? etiket : etiket.mid(ayrac + 3)},
                       {QStringLiteral("tutar"), _net_tutar().sade_metin()}};
}

// Names the unsaved new sale on the screen, or gives an empty text when there is none. Once a
// create without an answer has been edited further, it counts as an entry again, because the form
// no longer matches _yanitsiz_ozeti.
QString SalesPage::ekrandaki_kayit()
{
    // The editor's own create kept as it stands is no entry of its own.
    if (!_duzenlenen_id.isEmpty() || !degisiklik_var()
        || (_istek.yanitsiz(api.aktif_sirket_id()) && _ozet_al() == _yanitsiz_ozeti))
        return QString();
    return yanitsiz_kayit::istek_adi(yanitsiz_istekler::Tur::Satis,
                                     QJsonObject{{QStringLiteral("para_birimi"), para_birimi_alani->kod()}}, _kayit_ozeti());
}

void SalesPage::_yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit)
{
    // The notifier reports requests of other kinds and from other places too. Only the answer to
    // this editor's own create matters here, and only while the editor still holds a new sale.
    if (tur != yanitsiz_istekler::Tur::Satis || !_duzenlenen_id.isEmpty() || !_istek.kendisi_mi(govde))
        return;
    // Changed since: the stored sale was told with its own number, and the editor's next save
    // writes what it holds into that sale (the request remembers it).
    if (_ozet_al() != _yanitsiz_ozeti)
        return;
    // The form is what was stored: the editor holds the stored sale, not a copy of it; when it
    // cannot be loaded, a new and empty editor holds no copy either.
    if (!kayitli_belgeyi_ac(kayit))
        duzenleyici_temizle();
}

std::optional<QJsonObject> SalesPage::_gonder(QJsonObject govde, bool yeni_satis)
{
    // Both calls are handed over together with the id of the edited sale, which is empty for a new
    // one. The id is still needed here, so the editor is not cleared until the answer is in.
    const auto yanit = _istek.gonder(
        api, this, std::move(govde), _duzenlenen_id, [this](const QJsonObject& g) { return api.satis_faturasi_olustur(g); },
        [this](const QString& id, const QJsonObject& g) { return api.satis_faturasi_guncelle(id, g); }, kaydet_butonu);
    // Without an answer the form keeps its content. The signature stored below is what
    // ekrandaki_kayit and _yanitsiz_kaydedildi later compare with, to see whether the user has
    // gone on typing.
    if (!yanit) {
        // Kept as the editor holds it (not a correction waiting for the kept one's answer).
        if (_istek.yanitsiz(api.aktif_sirket_id()) && !_istek.duzeltme_bekliyor())
            _yanitsiz_ozeti = _ozet_al();
        return std::nullopt;
    }

    // The message is put together before the editor is cleared, because duzenleyici_temizle renews
    // _istek, and duzeltildi() is read from it.
    const QString seri = deger_metni(yanit->value(QStringLiteral("seri_no")));
    // A correction written into the sale its lost save made is an edit of that sale.
    const QString mesaj = yeni_satis && !_istek.duzeltildi() ? C("Satış kaydedildi. Seri no: {d1}", {{"d1", seri}})
                                     : C("Satış güncellendi. Seri no: {d1}", {{"d1", seri}});
    fatura_ortak::kayit_mesaji(this, mesaj, *yanit);
    // Clearing also loads the batches again, so the next sale is offered the balances left after
    // this one.
    duzenleyici_temizle();
    _listeyi_goster();
    listeyi_yenile();
    // Sent last, when the editor and the list already reflect the stored sale.
    emit veri_degisti();
    return yanit;
}
