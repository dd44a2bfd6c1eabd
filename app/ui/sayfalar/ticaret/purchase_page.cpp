/*
 * Runs the purchase invoice screen: a list of stored purchases, and an editor that turns a form
 * and a table of lines into the body sent to the server. A typed cell goes through _hucre_degisti
 * to _satiri_hesapla, which writes the net weight and the amount, marks refused cells and
 * refreshes the totals, and these end by rewriting the minimum prices. Table writes made by the
 * code run under _hesaplama_kilidi, so that they do not start that chain again. Loading fills the
 * form first and takes its signature last, and degisiklik_var compares the form with that
 * signature. Saving checks the header and then the lines, sends through _istek as a create or an
 * update depending on _duzenlenen_id, and on success clears the editor before the list is fetched
 * again.
 */
#include "sayfalar/ticaret/purchase_page.h"

#include "api_client.h"
#include "bekleme_gostergesi.h"
#include "belge.h"
#include "bicim.h"
#include "calisma_deposu.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "date_field.h"
#include "form_utils.h"
#include "hata.h"
#include "hata_kaydi.h"
#include "ikon.h"
#include "kalem_karti.h"
#include "kart_istegi.h"
#include "liste_etiketi.h"
#include "odak.h"
#include "para_birimi.h"
#include "saat.h"
#include "sayfalar/hesaplar/parti_detay_penceresi.h"
#include "sayfalar/ticaret/alis_kalemi.h"
#include "sayfalar/ticaret/fatura_ortak.h"
#include "sayfalar/ticaret/masraf_dugmesi.h"
#include "satir_kurali.h"
#include "sayi_alani.h"
#include "search_box.h"
#include "table_utils.h"
#include "vergi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace alis_kalemi;

// Pairs of the label shown and the value stored, offered when a partner card is opened from the
// partner box. The second text is data and must not be translated.
const QList<std::pair<const char*, const char*>> PurchasePage::KART_TIPLERI{
    {M("Tedarikçi"), "tedarikci"}, {M("Müşteri"), "musteri"}, {M("Müşteri + Tedarikçi"), "musteri_ve_tedarikci"}};
// Used by _yeni_stok_karti when the server returns no options for stok_tipi. The labels are
// translated at that moment, through C, and not here.
const QList<std::pair<const char*, const char*>> PurchasePage::STOK_TIPLERI{
    {M("Ürün"), "urun"}, {M("Hizmet"), "hizmet"}, {M("Sarf malzeme"), "sarf_malzeme"}};
// Keys of the cost amounts in the invoice header. Their order is tied to MASRAF_ADLARI, because
// _eski_masraflari_ayarla reads both lists with the same index. The signature and the saved body
// walk this list too, so a key added here also enters those.
const QStringList PurchasePage::BASLIK_MASRAFLARI{QStringLiteral("nakliye_tutari"), QStringLiteral("gumruk_tutari"),
                                                  QStringLiteral("komisyon_tutari"), QStringLiteral("giris_bedeli"),
                                                  QStringLiteral("indirim_tutari")};
// The label at index i belongs to the key at index i of BASLIK_MASRAFLARI; a name added or moved
// in one list needs the same change in the other.
const QList<const char*> PurchasePage::MASRAF_ADLARI{M("Nakliye"), M("Gümrük"), M("Komisyon"), M("Giriş bedeli"), M("İndirim")};

namespace alis_sayfasi_ic {

// The number columns are typed through the number field (live thousands points).
const QList<int> SAYI_SUTUNLARI{PALET, ADET, BRUT, FIRE, FIYAT, INDIRIM};
// Edits of these recompute the line.
const QList<int> GIRDI_SUTUNLARI{ADET, BRUT, FIRE, FIYAT, INDIRIM};
// The rule of each number column: what the server takes as typed (or computed).
const QList<std::pair<int, SayiKurali>> SAYI_KURALLARI{{PALET, SAYI_KURALI}, {ADET, SAYI_KURALI},  {BRUT, KILO_KURALI},
                                                       {FIRE, KILO_KURALI},  {NET, KILO_KURALI},   {FIYAT, FIYAT_KURALI},
                                                       {INDIRIM, PARA_KURALI}, {VERGI, ORAN_KURALI}, {TUTAR, PARA_KURALI}};
// A cell the server would refuse: marked in place, its text kept, left out of the maths.
const QColor REDDEDILEN_ZEMIN(0xfb, 0xec, 0xeb);
const QColor REDDEDILEN_YAZI(0xb3, 0x26, 0x1e);
// Takes the partner's place in the signature while none is chosen. A control character keeps that
// state apart from a chosen partner whose id reads as an empty text.
const QString CARI_YOK = QStringLiteral("\x01");
// The discount is stored among the header costs but must be told apart from them: _vergi_ozeti
// takes it off the totals, and _masraf_toplami leaves it out of the costs spread over the goods.
const QString INDIRIM_ANAHTARI = QStringLiteral("indirim_tutari");

using fatura_ortak::kilitle;

// A decimal text as it travels: the exact decimal read, with a point, without grouping
// (12,50 typed goes as 12.50).
QString giden(const Ondalik& d)
{
    return d.metin();
}

// Lets an optional field left blank go out as JSON null instead of an empty text; a default-built
// QJsonValue is null. Spaces alone count as blank, and other text is sent trimmed.
QJsonValue bos_ise_null(const QString& metin)
{
    const QString t = metin.trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// The chosen currency's whole name: the box is never narrower than it needs (the row it
// stands in may leave it less on a narrow screen in the longer languages).
void para_kutusunu_genislet(QComboBox* k)
{
    // The text, the icon's room, the drop-down arrow and the sheet's padding.
    const int gereken = k->fontMetrics().horizontalAdvance(k->currentText()) + k->iconSize().width() + 8 + 56;
    // The width never falls below 170. With a 16 pixel icon, a text of 60 pixels asks for 60 + 16
    // + 8 + 56 = 140 and gets 170, while a text of 120 pixels asks for 200 and gets it.
    k->setMinimumWidth(std::max(170, gereken));
}

} // namespace alis_sayfasi_ic

PurchasePage::PurchasePage(ApiClient& api_, QWidget* ebeveyn) : FaturaEkraniTemeli(api_, ebeveyn)
{
    setObjectName(QStringLiteral("purchase_page"));
    LISTE_KOLONLARI = {M("İlgili"), M("Fiş no"), M("Parti no"), M("Tarih"), M("Vade"),
                       M("Satış tipi"), M("Plaka"), M("Açıklama"), M("Fatura tutarı"), M("Kur")};
    // Indexes into LISTE_KOLONLARI: 0 is the partner and 7 the description. A column put in before
    // either of them shifts these numbers.
    GENIS_SUTUNLAR = {0, 7};
    BASLIK = QString::fromUtf8(M("alış faturası"));
    // The titles and column lists above are set before the build. The lines below need it done:
    // kapanan_kutusu is created in liste_ek_butonlari and does not exist earlier.
    kur();
    liste_alt_cubugu->addWidget(kapanan_kutusu);
    // Tells the page about a request that got no answer at first and was stored later. With the
    // page as receiver, Qt drops the connection when the page is destroyed.
    connect(&yanitsiz_istekler::bildirici(), &yanitsiz_istekler::Bildirici::kaydedildi, this, &PurchasePage::_yanitsiz_kaydedildi);
}

std::optional<yanitsiz_istekler::Tur> PurchasePage::tekrar_turu() const
{
    return yanitsiz_istekler::Tur::Alis;
}

// Names the new purchase standing unsaved in the editor. The result is empty when a stored
// purchase is loaded, when nothing was entered, and when the form still equals the signature taken
// as its request stayed unanswered, since that request is kept already.
QString PurchasePage::ekrandaki_kayit()
{
    // The editor's own create kept as it stands is no entry of its own.
    if (!_duzenlenen_id.isEmpty() || !degisiklik_var()
        || (_istek.yanitsiz(api.aktif_sirket_id()) && _ozet_al() == _yanitsiz_ozeti))
        return QString();
    // The name is built from the trimmed batch number alone, so it can be made while the rest of
    // the form is still incomplete.
    return yanitsiz_kayit::istek_adi(yanitsiz_istekler::Tur::Alis,
                                     QJsonObject{{QStringLiteral("parti_no"), parti_no_alani->text().trimmed()}});
}

// Settles the editor after its unanswered create turns out to be stored. Left as it is, the form
// would look like an unsaved purchase, and a second save could enter the same goods again.
void PurchasePage::_yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit)
{
    // Three cases do not concern this editor: another kind of document, an editor that already
    // holds a stored purchase, and a body that is not the one its own _istek sent.
    if (tur != yanitsiz_istekler::Tur::Alis || !_duzenlenen_id.isEmpty() || !_istek.kendisi_mi(govde))
        return;
    // Changed since: the stored purchase was told with its own number, and the editor's next
    // save writes what it holds into that purchase (the request remembers it).
    if (_ozet_al() != _yanitsiz_ozeti)
        return;
    // The form is what was stored: the editor holds the stored purchase, not a copy of it; when it
    // cannot be loaded, a new and empty editor holds no copy either.
    if (!kayitli_belgeyi_ac(kayit))
        duzenleyici_temizle();
}

// ---------------------------------------------------------------------------------------
// List

void PurchasePage::liste_ek_butonlari(QHBoxLayout* arac)
{
    parti_detay_butonu = new QPushButton(ikon(QString::fromLatin1(glif("boxes-stacked")), QColor(0x18, 0x5f, 0xa5), 16),
                                         C("  F11  Parti detayı"), this);
    parti_detay_butonu->setToolTip(C("Seçili fişin partisinden ne satıldı, ne kaldı, kâr/zarar durumu"));
    parti_detay_butonu->setCursor(Qt::PointingHandCursor);
    connect(parti_detay_butonu, &QPushButton::clicked, this, &PurchasePage::parti_detayini_ac);
    arac->addWidget(parti_detay_butonu);
    liste_masraf_butonu = masraf_dugmesi::dugme_ekle(this, arac, true);
    // A window shortcut of the page: it acts only while the list shows.
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(f11, &QShortcut::activated, this, &PurchasePage::parti_detayini_ac);

    kapanan_kutusu = new QCheckBox(C("Kapanan partileri göster"), this);
    kapanan_kutusu->setToolTip(C("Tüm ürünleri satılıp biten partiler listede gizlenir"));
    // The closed batches are filtered in kayitlari_getir after the answer has come, so each toggle
    // fetches the list again.
    connect(kapanan_kutusu, &QCheckBox::toggled, this, [this] { listeyi_yenile(); });
    // Beside the list's count, below the table (see the constructor): beside the buttons it
    // made the list wider than a Full HD page in Bulgarian, Macedonian and Serbian.
}

// Supplies the rows of the list in the order the server sent them. Without an active company the
// list is empty and no request is made.
QList<QJsonObject> PurchasePage::kayitlari_getir()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return {};
    // Without a working period every period's purchases come.
    const QJsonArray satirlar = api.alis_faturalari(sirket, api.aktif_donem_id.al());
    // Read once, so that the whole list is filtered by one state of the box. A row that lacks
    // parti_kapandi stays visible, because toBool gives false for a missing value.
    const bool kapananlar = kapanan_kutusu->isChecked();
    QList<QJsonObject> l;
    l.reserve(satirlar.size());
    for (const QJsonValue& v : satirlar) {
        const QJsonObject o = v.toObject();
        if (kapananlar || !o.value(QStringLiteral("parti_kapandi")).toBool())
            l << o;
    }
    return l;
}

QVariantList PurchasePage::liste_satiri(const QJsonObject& k)
{
    auto m = [&k](const char* a) { return deger_metni(k.value(QLatin1String(a))); };
    // The ten values stand in the order of LISTE_KOLONLARI, which the constructor sets; a value
    // added or moved here needs the same change in the headings there.
    return {m("cari_unvan"),
            m("fis_no"),
            m("parti_no"),
            m("tarih"),
            m("vade_tarihi"),
            satis_tipi_adi(m("satis_tipi")),
            m("arac_plaka"),
            m("aciklama"),
            tutar_gosterimi(k, api),
            kur_gosterimi(k, api)};
}

void PurchasePage::satir_bicimle(int satir, const QJsonObject& k)
{
    // Shown on request and no longer of interest: faded, never coloured.
    if (k.value(QStringLiteral("parti_kapandi")).toBool())
        satir_soluklastir(satir, KAPANAN_RENGI);
}

std::optional<RaporCiktisi> PurchasePage::belge_ciktisi(const QJsonObject& kayit)
{
    // The list row has no lines, names or tax breakdown: the stored purchase is fetched anew.
    return belge::alis_belgesi(api, api.alis_faturasi(deger_metni(kayit.value(QStringLiteral("id")))));
}

void PurchasePage::fatura_sil_cagir(const QString& belge_id)
{
    api.alis_faturasi_sil(belge_id);
}

void PurchasePage::parti_detayini_ac()
{
    // The F11 shortcut belongs to the whole page and can also fire while the editor is in front.
    // This test stops it there; the selected list row would have nothing to do with the form on
    // screen.
    if (duzenleyici_onde())
        return;
    const auto kayit = _secili_kayit();
    if (!kayit) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir alış fişi seçin."));
        return;
    }
    // The window works from the id of the selected purchase, not from the row's values. exec keeps
    // this method waiting until it is closed, so the window can live on the stack.
    PartiDetayPenceresi pencere(api, deger_metni(kayit->value(QStringLiteral("id"))), this);
    pencere.exec();
}

// ---------------------------------------------------------------------------------------
// Editor layout

void PurchasePage::duzenleyici_kur(QVBoxLayout* duzen)
{
    // The editor's page is the parent of what is built here, so Qt deletes the widgets together
    // with it. The connections made along the way can fire before the build is finished, which the
    // methods they call have to bear.
    QWidget* sayfa = duzenleyici;
    auto* grup = new QGroupBox(C("Fatura bilgileri"), sayfa);
    auto* izgara = new QGridLayout(grup);
    izgara->setHorizontalSpacing(12);
    izgara->setVerticalSpacing(8);

    cari_kutusu = new AranabilirKutu(C("Ad veya kod yazın..."), grup);
    cari_kutusu->setMinimumWidth(260);
    zorunlu_isaretle(cari_kutusu);
    fis_no_alani = new QLineEdit(grup);
    fis_no_alani->setPlaceholderText(C("İsteğe bağlı"));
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
    satis_tipi_kutusu = new QComboBox(grup);
    satis_tipi_kutusu->addItem(C("Sermaye"), QStringLiteral("sermaye"));
    satis_tipi_kutusu->addItem(C("Komisyon"), QStringLiteral("komisyon"));
    izgara->addWidget(new QLabel(C("Tarih:"), grup), 1, 0);
    izgara->addWidget(tarih_alani, 1, 1);
    izgara->addWidget(new QLabel(C("Vade:"), grup), 1, 2);
    izgara->addWidget(vade_alani, 1, 3);
    izgara->addWidget(new QLabel(C("Satış tipi:"), grup), 1, 4);
    izgara->addWidget(satis_tipi_kutusu, 1, 5);

    plaka_alani = new QLineEdit(grup);
    para_birimi_alani = new ParaBirimiKutusu(grup, 170);
    kur_alani = new SayiSatiri(grup);
    kur_alani->setPlaceholderText(C("Çevrim kuru"));
    kur_alani->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    izgara->addWidget(new QLabel(C("Araç plaka:"), grup), 2, 0);
    izgara->addWidget(plaka_alani, 2, 1);
    izgara->addWidget(new QLabel(C("Para birimi:"), grup), 2, 2);
    izgara->addWidget(para_birimi_alani, 2, 3);
    izgara->addWidget(new QLabel(C("Kur:"), grup), 2, 4);
    izgara->addWidget(kur_alani, 2, 5);

    parti_no_alani = new QLineEdit(grup);
    parti_no_alani->setPlaceholderText(C("Sevkiyat / araç parti numarası"));
    zorunlu_isaretle(parti_no_alani);
    aciklama_alani = new QLineEdit(grup);
    izgara->addWidget(zorunlu_etiket(C("Parti no:"), grup), 3, 0);
    izgara->addWidget(parti_no_alani, 3, 1);
    izgara->addWidget(new QLabel(C("Açıklama:"), grup), 3, 2);
    izgara->addWidget(aciklama_alani, 3, 3, 1, 3);
    izgara->setColumnStretch(1, 2);
    izgara->setColumnStretch(3, 1);
    izgara->setColumnStretch(5, 1);
    duzen->addWidget(grup);

    connect(cari_kutusu, &AranabilirKutu::secim_yapildi, this, [this] { _cari_degisti(); });
    connect(cari_kutusu, &AranabilirKutu::yeni_kayit_istendi, this, [this](const QString& m) { _yeni_cari_ekle(m); });
    // The rate and the currency both enter the totals and the minimum prices. These connections
    // exist before the table, the totals row and the totals label do, and _toplamlari_guncelle
    // returns early until all three are there.
    connect(kur_alani, &QLineEdit::textChanged, this, [this] { _toplamlari_guncelle(); });
    connect(para_birimi_alani, &QComboBox::currentTextChanged, this, [this] { _toplamlari_guncelle(); });
    connect(para_birimi_alani, &QComboBox::currentTextChanged, this,
            [k = para_birimi_alani] { alis_sayfasi_ic::para_kutusunu_genislet(k); });

    duzen->addWidget(zorunlu_aciklamasi(sayfa));

    auto* rehber = new QLabel(C("Nakliye, gümrük gibi masraflar bu faturaya yazılmaz — F8 ile masraf fişi açın. Tedarikçinin "
                                "hesabına geçmez, maliyete dağıtılır."),
                              sayfa);
    rehber->setWordWrap(true);
    rehber->setStyleSheet(
        QStringLiteral("QLabel { background: #f2f7fc; border-radius: 8px; padding: 9px 12px; color: #2d5170; font-size: 12px; }"));
    duzen->addWidget(rehber);

    // Starts hidden; _eski_masraflari_ayarla shows it for a purchase whose header carries costs or
    // a discount and hides it again for the others.
    eski_masraf_notu = new QLabel(sayfa);
    eski_masraf_notu->setWordWrap(true);
    eski_masraf_notu->setStyleSheet(
        QStringLiteral("QLabel { background: #fdf6e3; border-radius: 8px; padding: 9px 12px; color: #7a5c15; font-size: 12px; }"));
    eski_masraf_notu->hide();
    duzen->addWidget(eski_masraf_notu);

    asgari_notu = new QLabel(C("Asgari satış: bu maldan zarar etmemek için gereken en düşük birim fiyat — vergi dahil alış fiyatı "
                               "ve payına düşen masraflar. Masraf fişleri fiş kaydedildikten sonra hesaba katılır."),
                             sayfa);
    asgari_notu->setWordWrap(true);
    asgari_notu->setStyleSheet(QStringLiteral("font-size: 11px; color: #7a786f;"));
    duzen->addWidget(asgari_notu);

    // Starts without lines. The headings come from KOLONLAR in its own order, so that order has to
    // follow the column constants used as indexes throughout this code.
    tablo = new QTableWidget(0, SUTUN_SAYISI, sayfa);
    QStringList basliklar;
    for (const char* k : KOLONLAR)
        basliklar << C(k);
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->verticalHeader()->hide();
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not take ownership of a delegate, so each one gets the table as its parent and
    // goes when the table goes.
    for (int c : alis_sayfasi_ic::SAYI_SUTUNLARI)
        tablo->setItemDelegateForColumn(c, new SayiDuzenleyici(tablo));
    kolonlari_ayarla(tablo, {URUN});
    // cellChanged is also sent when code writes a cell, not just when the user does. The writes in
    // this class therefore hold _hesaplama_kilidi, which _hucre_degisti tests first.
    connect(tablo, &QTableWidget::cellChanged, this, &PurchasePage::_hucre_degisti);
    // Mouse events in a table arrive at its viewport, not at the table itself, so the filter that
    // adds a line on a click in the empty area has to sit there.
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
    masraf_butonu = masraf_dugmesi::duzenleyici_dugmesi(this, alt, true);
    alt->addStretch(1);
    alt->addWidget(toplam_etiketi);
    alt->addWidget(kaydet_butonu);
    duzen->addLayout(alt);
    connect(satir_ekle_butonu, &QPushButton::clicked, this, &PurchasePage::satir_ekle);
    connect(satir_sil_butonu, &QPushButton::clicked, this, &PurchasePage::satir_sil);
    connect(kaydet_butonu, &QPushButton::clicked, this, [this] { kaydet(); });

    // The keys get the same three actions as the buttons, so both ways pass through the same
    // checks.
    fatura_ortak::duzenleyici_tuslari(sayfa, this, [this] { satir_ekle(); }, [this] { satir_sil(); }, [this] { kaydet(); });

    enter_ile_gecis(sayfa);
}

// A press on the empty area of the table adds a line, and returning true ends the event there.
// Other events go on to the base class, whose own filtering would be lost without that call.
bool PurchasePage::eventFilter(QObject* nesne, QEvent* olay)
{
    if (fatura_ortak::bosluga_basildi(tablo, nesne, olay)) {
        satir_ekle();
        return true;
    }
    return FaturaEkraniTemeli::eventFilter(nesne, olay);
}

// ---------------------------------------------------------------------------------------
// Definitions, balance, quick cards

void PurchasePage::_tanimlari_yukle()
{
    // Loads the partners, stock cards and warehouses of the active company, and runs on every
    // clearing of the editor and after a new partner card. Without an active company nothing is
    // touched.
    const auto sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    const QString sirket_id = api.aktif_sirket_id();
    para_birimi_alani->secenekleri_yukle(api);
    // The company's main currency is chosen here, which is how a cleared editor gets it back.
    // duzenleyici_doldur picks the stored purchase's own currency later.
    para_birimi_alani->kod_sec(deger_metni(sirket->value(QStringLiteral("ana_para_birimi"))));
    alis_sayfasi_ic::para_kutusunu_genislet(para_birimi_alani);
    auto liste = [](const QJsonArray& a) {
        QList<QJsonObject> l;
        l.reserve(a.size());
        for (const QJsonValue& v : a)
            l << v.toObject();
        return l;
    };
    // Each list on its own: one that does not come is said in its boxes, which fetch it
    // again, and never reads as "not found".
    std::optional<QString> hata;
    try {
        cari_kutusu->kayitlari_ayarla(fatura_ortak::cari_arama_kayitlari(api.cariler(sirket_id)));
    } catch (const std::exception& e) {
        hata = hata_metni(e);
        // A list from an earlier load stays usable when the new request fails; the box shows the
        // failure when it has no records to offer.
        if (cari_kutusu->kayitlar().isEmpty())
            fatura_ortak::cari_listesi_alinamadi(api, cari_kutusu, *hata);
    }
    try {
        // The assignment happens after the request has returned, so a failed one keeps the earlier
        // cards. On success the old error is dropped as well, and lines that were built without a
        // list are filled without touching the lines that have one.
        _stok_kartlari = liste(api.stok_kartlari(sirket_id));
        _stok_hatasi.reset();
        const QList<QJsonObject> kayitlar = _stok_kayitlari();
        for (int r = 0; r < tablo->rowCount(); ++r)
            if (AranabilirKutu* k = _stok_kutusu(r))
                k->eksik_listeyi_doldur(kayitlar);
    } catch (const std::exception& e) {
        if (!hata)
            hata = hata_metni(e);
        // With earlier cards still at hand the lines can go on working, and the error is not kept.
        // Without them the error is stored, so that lines added later show it too, and it is put
        // into the boxes that are empty now.
        if (_stok_kartlari.isEmpty()) {
            _stok_hatasi = hata_metni(e);
            for (int r = 0; r < tablo->rowCount(); ++r)
                if (AranabilirKutu* k = _stok_kutusu(r); k && k->kayitlar().isEmpty())
                    _stok_kutusu_alinamadi(k);
        }
    }
    try {
        // A failed request leaves the earlier warehouses in _depolar. Lines already in the table
        // are not refilled in either case: their warehouse boxes are built in _bos_satir_kur.
        _depolar = liste(api.depolar(sirket_id));
    } catch (const std::exception& e) {
        if (!hata)
            hata = hata_metni(e);
    }
    // One message for the whole load, with the text of the first failure. If the partners and the
    // warehouses both fail, the partners' error is the one shown.
    if (hata)
        QMessageBox::warning(this, C("Hata"), C("Tanımlar alınamadı:\n{hata}", {{"hata", *hata}}));
}

QList<QJsonObject> PurchasePage::_stok_kayitlari() const
{
    QList<QJsonObject> kayitlar;
    kayitlar.reserve(_stok_kartlari.size());
    for (const QJsonObject& k : std::as_const(_stok_kartlari))
        kayitlar << stok_arama_kaydi(k);
    return kayitlar;
}

// Shows the stored error in a line's card box and gives the box a way to fetch the list again.
// _stok_hatasi must hold a value, since it is read without a test; both callers make sure of that.
void PurchasePage::_stok_kutusu_alinamadi(AranabilirKutu* kutu)
{
    // A line can be removed before the callback runs. The QPointer becomes null then, and as it is
    // used for comparing only, nothing reaches a deleted box.
    kutu->alinamadi(*_stok_hatasi, [this, kutu = QPointer<AranabilirKutu>(kutu)] {
        QList<QJsonObject> kartlar;
        for (const QJsonValue& v : api.stok_kartlari(api.aktif_sirket_id()))
            kartlar << v.toObject();
        // Set after the answer has been read to its end. A request that throws leaves the earlier
        // cards and the stored error as they were.
        _stok_kartlari = kartlar;
        _stok_hatasi.reset();
        const QList<QJsonObject> kayitlar = _stok_kayitlari();
        // The other lines still without the list get it as well.
        for (int r = 0; r < tablo->rowCount(); ++r)
            if (AranabilirKutu* k = _stok_kutusu(r); k && k != kutu)
                k->eksik_listeyi_doldur(kayitlar);
        return kayitlar;
    });
}

void PurchasePage::_cari_degisti()
{
    fatura_ortak::bakiyeyi_goster(api, cari_kutusu->secili_kayit(), bakiye_alani);
}

void PurchasePage::_yeni_cari_ekle(const QString& metin)
{
    const auto yeni = fatura_ortak::hizli_cari_karti(api, this, metin, QStringLiteral("tedarikci"), KART_TIPLERI);
    if (!yeni)
        return;
    // The lists are loaded again before the choice, so that the new partner is among the box's
    // records when its id is looked up.
    _tanimlari_yukle();
    cari_kutusu->secili_yap(yeni->value(QStringLiteral("id")));
    _cari_degisti();
}

// Opens a stock card from the name typed in a line, then gives all lines the new card list and
// chooses the new card in the line that asked. Each line's own choice has to survive the change of
// lists.
void PurchasePage::_yeni_stok_karti(AranabilirKutu* kutu, const QString& metin)
{
    const auto sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    Secenekler tipler = api.secenekler(QStringLiteral("stok_tipi"));
    if (tipler.isEmpty())
        for (const auto& [etiket, deger] : STOK_TIPLERI)
            tipler << Secenek{C(etiket), QString::fromLatin1(deger)};
    const QString baslik = C("Bulunamadı — yeni kalem kartı");
    // The functions passed here are the steps of the creation: ask the user, add the owner's ids,
    // create, and update a card that may already have been opened by an earlier attempt. An empty
    // result means that no card came of it, and the line stays as it was.
    const auto olusan = kart_istegi::hizli_olustur(
        this, QJsonObject{{QStringLiteral("ad"), metin}, {QStringLiteral("stok_tipi"), URUN_TIPI}},
        [&](const QJsonObject& onceki) -> std::optional<QJsonObject> {
            // onceki fills the dialog, so a repeated attempt starts from the values it is given
            // and not from an empty card. Cancelling returns nothing and ends the attempt.
            CardDialog kart(baslik, kalem_karti::alanlar(tipler, _stok_kartlari), onceki, this, kalem_karti::dogrula,
                            {QStringLiteral("ad"), QStringLiteral("birim"), QStringLiteral("olcum")}, kalem_karti::kurallari_uygula);
            if (kart.exec() != QDialog::Accepted)
                return std::nullopt;
            QJsonObject degerler = kart.veriler();
            // The finished values are checked once more before they leave the dialog step. A
            // message here ends the attempt, and no request is made with them.
            if (const auto mesaj = kalem_karti::dogrula(degerler)) {
                QMessageBox::information(this, C("Uyarı"), *mesaj);
                return std::nullopt;
            }
            return degerler;
        },
        [&sirket](QJsonObject degerler) {
            // The card has to belong to the active company, and these ids are not fields of the
            // dialog. The lambda holds the company by reference, which is valid because it is used
            // while this method is still running.
            degerler.insert(QStringLiteral("tenant_id"), sirket->value(QStringLiteral("tenant_id")));
            degerler.insert(QStringLiteral("company_id"), sirket->value(QStringLiteral("id")));
            return degerler;
        },
        [this](const QJsonObject& g) { return api.stok_karti_olustur(g); },
        [this](const QJsonObject& kart, QJsonObject degerler) {
            degerler.remove(QStringLiteral("kod"));   // the server gives the code
            return api.stok_karti_guncelle(deger_metni(kart.value(QStringLiteral("id"))), degerler);
        },
        [](const QJsonObject& v) { return C("Kalem kartı “{ad}” açılmış olabilir.", {{QStringLiteral("ad"), deger_metni(v.value(QStringLiteral("ad")))}}); },
        baslik, C("Eklenemedi"), QStringLiteral("alis_stok_karti"));
    if (!olusan)
        return;
    const QJsonObject yeni = *olusan;
    QJsonArray kartlar;
    try {
        // The whole list is fetched instead of adding the one card, so that _stok_kartlari and the
        // boxes show what the server holds.
        kartlar = api.stok_kartlari(api.aktif_sirket_id());
    } catch (...) {
        // Not the user's doing and nothing to decide: an unexpected failure for the error
        // log. The rows keep their lists; the new card is not chosen.
        hata_kaydi::yakalanmamis_istisna(std::current_exception(), QStringLiteral("Alış: yeni stok kartından sonra kartlar alınamadı"));
        return;
    }
    _stok_kartlari.clear();
    QList<QJsonObject> kayitlar;
    for (const QJsonValue& v : kartlar) {
        _stok_kartlari << v.toObject();
        kayitlar << stok_arama_kaydi(v.toObject());
    }
    // The asking line is found again by its box. A row number taken before the dialog could point
    // to another line by now; -1 remains when the box is no longer in the table.
    int soran = -1;
    {
        // Without the lock, choosing cards again could recompute line after line while their lists
        // are being changed. The one line whose card is new is computed after the block.
        const auto kilit = alis_sayfasi_ic::kilitle(_hesaplama_kilidi);
        for (int r = 0; r < tablo->rowCount(); ++r) {
            AranabilirKutu* k = _stok_kutusu(r);
            if (!k)
                continue;
            // Read before the new list is set, because setting the records can lose the choice. It
            // is then restored by id, as the records themselves are new objects.
            const auto onceki = k->secili_kayit();
            k->kayitlari_ayarla(kayitlar);
            if (k == kutu) {
                soran = r;
                k->secili_yap(yeni.value(QStringLiteral("id")));
            } else if (onceki) {
                k->secili_yap(onceki->value(QStringLiteral("id")));
            }
        }
    }
    if (soran < 0)
        return;
    // The new card decides the row's kind: the row is computed on its channel.
    _satiri_hesapla(soran);
    // The card is settled, so the focus moves on to the warehouse, the next thing to choose in the
    // line.
    if (QComboBox* depo = _depo_kutusu(soran)) {
        tablo->setCurrentCell(soran, DEPO);
        depo->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------------------------------
// Lines

AranabilirKutu* PurchasePage::_stok_kutusu(int satir) const
{
    // qobject_cast returns null when the cell holds no widget or one of another class, so callers
    // working over arbitrary rows must test the result.
    return qobject_cast<AranabilirKutu*>(tablo->cellWidget(satir, URUN));
}

QComboBox* PurchasePage::_depo_kutusu(int satir) const
{
    return qobject_cast<QComboBox*>(tablo->cellWidget(satir, DEPO));
}

// An empty cell and an unreadable one both come back as no value. Callers that must tell them
// apart ask _hucre_hatasi, which has a message for an unreadable input and none for an empty one.
std::optional<Ondalik> PurchasePage::_oku(int satir, int sutun) const
{
    const QTableWidgetItem* h = tablo->item(satir, sutun);
    if (!h || h->text().trimmed().isEmpty())
        return std::nullopt;
    return girdi_oku(h->text());
}

std::optional<QJsonObject> PurchasePage::_secili_kart(int satir) const
{
    const AranabilirKutu* kutu = _stok_kutusu(satir);
    return kutu ? kutu->secili_kayit() : std::nullopt;
}

bool PurchasePage::_stok_satiri_mi(int satir) const
{
    return stok_satiri_mi(_secili_kart(satir));
}

bool PurchasePage::_kilo_kanali_mi(int satir) const
{
    return kilo_kanali_mi(_secili_kart(satir));
}

// Appends one empty line and returns its row number. Adding a line by hand and loading a purchase
// both go through here, so both get the same widgets, signals and cells; the totals are left to
// the caller.
int PurchasePage::_bos_satir_kur()
{
    const auto kilit = alis_sayfasi_ic::kilitle(_hesaplama_kilidi);
    const int satir = tablo->rowCount();
    tablo->insertRow(satir);
    auto* kutu = new AranabilirKutu(C("Kalem adı yazın..."), tablo);
    // The cards come from the list already loaded, without a request for each line. If that list
    // failed to load, the box gets the error and the means to retry.
    kutu->kayitlari_ayarla(_stok_kayitlari());
    if (_stok_hatasi)
        _stok_kutusu_alinamadi(kutu);
    tablo->setCellWidget(satir, URUN, kutu);
    // Another card is another kind of line: the line is computed again.
    connect(kutu, &AranabilirKutu::secim_yapildi, this, [this, kutu] { _kutunun_satirini_hesapla(kutu); });
    // The connections hold the box and not its row number: removing a line above moves the row,
    // and _kutunun_satirini_hesapla looks up where the box stands at that moment.
    connect(kutu, &QLineEdit::textEdited, this, [this, kutu] { _kutunun_satirini_hesapla(kutu); });
    connect(kutu, &AranabilirKutu::yeni_kayit_istendi, this, [this, kutu](const QString& metin) {
        _kutunun_satirini_hesapla(kutu);
        _yeni_stok_karti(kutu, metin);
    });

    auto* depo = new QComboBox(tablo);
    // Goods go into an active warehouse only; a stored line's inactive one is added to its
    // own row when it is loaded.
    for (const QJsonObject& d : std::as_const(_depolar))
        if (depo_etkin_mi(d))
            depo->addItem(deger_metni(d.value(QStringLiteral("kod"))), d.value(QStringLiteral("id")).toVariant());
    if (depo->count() > 0)
        depo->setCurrentIndex(0);
    tablo->setCellWidget(satir, DEPO, depo);

    // URUN and DEPO hold widgets; each remaining column gets an item here. duzenleyici_doldur
    // relies on this and writes into the items of a new row without testing them.
    for (int c = 0; c < SUTUN_SAYISI; ++c) {
        if (c == URUN || c == DEPO)
            continue;
        auto* h = new QTableWidgetItem;
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // These three are computed, so the user cannot open them for typing. Code can still set
        // their text, since the flag affects editing in the view alone.
        if (c == ASGARI || c == NET || c == TUTAR)
            h->setFlags(h->flags() & ~Qt::ItemIsEditable);
        // This colour lasts: ASGARI has no number rule, so _satiri_isaretle never resets its
        // foreground as it does for the ruled columns.
        if (c == ASGARI)
            h->setForeground(QColor(0x18, 0x5f, 0xa5));
        tablo->setItem(satir, c, h);
    }
    return satir;
}

void PurchasePage::_kutunun_satirini_hesapla(AranabilirKutu* kutu)
{
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (tablo->cellWidget(r, URUN) == kutu) {
            // While the lock is held the boxes are being filled by code, and whoever holds it
            // computes afterwards what needs computing.
            if (!_hesaplama_kilidi)
                _satiri_hesapla(r);
            return;
        }
}

// Adds a line once the last one has its required numbers. Just the last line is tested here; the
// complete check of all lines is made when saving.
void PurchasePage::satir_ekle()
{
    const int son = tablo->rowCount() - 1;
    if (son >= 0) {
        // The card plays no part: a row without one is a weighed stock line.
        QList<int> gerekli;
        // A weighed line needs gross weight and price before the next one opens, a line that is
        // not weighed needs the price alone. With both empty on a weighed line, the message names
        // the gross weight, as it is tested first.
        if (_kilo_kanali_mi(son))
            gerekli << BRUT;
        gerekli << FIYAT;
        for (int c : std::as_const(gerekli)) {
            const QTableWidgetItem* h = tablo->item(son, c);
            if (!h || h->text().trimmed().isEmpty()) {
                QMessageBox::information(this, C("Satır tamamlanmadı"),
                                         C("Yeni satır açmadan önce mevcut satırda '{eksik}' alanını doldurun.", {{"eksik", C(KOLONLAR[c])}}));
                return;
            }
        }
    }
    const int satir = _bos_satir_kur();
    tablo->setCurrentCell(satir, URUN);
    if (AranabilirKutu* kutu = _stok_kutusu(satir))
        kutu->setFocus(Qt::OtherFocusReason);
    _toplamlari_guncelle();
}

// Removes the line that holds the current cell. With no current cell currentRow gives -1, and
// nothing happens.
void PurchasePage::satir_sil()
{
    const int satir = tablo->currentRow();
    if (satir < 0 || satir >= tablo->rowCount())
        return;
    tablo->removeRow(satir);
    // Removing a row changes no cell, so cellChanged is not sent and the totals have to be
    // refreshed here.
    _toplamlari_guncelle();
}

// Gives the reason why a cell's text would be refused, or nothing. An empty cell is no error here,
// because whether a number is required depends on the kind of line, and _kalem decides that.
std::optional<QString> PurchasePage::_hucre_hatasi(int satir, int sutun) const
{
    const QTableWidgetItem* h = tablo->item(satir, sutun);
    if (!h || h->text().trimmed().isEmpty())
        return std::nullopt;
    for (const auto& [c, kural] : alis_sayfasi_ic::SAYI_KURALLARI) {
        if (c != sutun)
            continue;
        // The computed cells only by their size: the user typed none of them.
        if (c == NET || c == TUTAR) {
            const auto d = girdi_oku(h->text());
            return d ? buyukluk_hatasi(*d, C(KOLONLAR[c]), kural) : std::nullopt;
        }
        // Decimals beyond those kept are the save's to name: the line computes from them
        // rounded, as it always did. A sign, a size or a text that is no number is not.
        SayiKurali boyut = kural;
        // A count of 2,5 therefore gets no mark while it is typed, and the line is still computed;
        // _kalem stops the save at it. The rule is copied first, so the shared table keeps its
        // number of decimals.
        boyut.ondalik = -1;
        return sayi_hatasi(h->text(), C(KOLONLAR[c]), boyut);
    }
    return std::nullopt;
}

// Marks or unmarks the number cells of a line according to _hucre_hatasi. Cells without an error
// are written as well, which is how a mark disappears after a correction.
void PurchasePage::_satiri_isaretle(int satir)
{
    // Colours and tool tips are item data, and changing them sends cellChanged just as a text
    // does. Without the lock, marking would start the computing that called it.
    const auto kilit = alis_sayfasi_ic::kilitle(_hesaplama_kilidi);
    for (const auto& [c, kural] : alis_sayfasi_ic::SAYI_KURALLARI) {
        QTableWidgetItem* h = tablo->item(satir, c);
        if (!h)
            continue;
        const std::optional<QString> hata = _hucre_hatasi(satir, c);
        // An invalid QVariant removes the colour, and the cell falls back to the table's own look.
        h->setData(Qt::BackgroundRole, hata ? QVariant(alis_sayfasi_ic::REDDEDILEN_ZEMIN) : QVariant());
        h->setData(Qt::ForegroundRole, hata ? QVariant(alis_sayfasi_ic::REDDEDILEN_YAZI) : QVariant());
        h->setToolTip(hata.value_or(QString()));
    }
}

void PurchasePage::_hucre_degisti(int satir, int sutun)
{
    if (_hesaplama_kilidi)
        return;
    // The tax rate and the pallet count do not enter the line's net weight or amount. Marking and
    // totals are enough, and the computed cells keep their text.
    if (sutun == VERGI || sutun == PALET) {
        _satiri_isaretle(satir);
        _toplamlari_guncelle();
        return;
    }
    // What remains after this test is an input of the computation. NET, TUTAR and ASGARI end here,
    // being results.
    if (!alis_sayfasi_ic::GIRDI_SUTUNLARI.contains(sutun))
        return;
    _satiri_hesapla(satir);
}

// Recomputes one line from its texts: net weight and amount, then the marks, then the totals of
// the whole table. It can be called again at will, since it reads the inputs and writes none of
// them.
void PurchasePage::_satiri_hesapla(int satir)
{
    // An input the server would refuse computes nothing: a negative count would otherwise
    // count as none, an 18-digit weight give an amount nobody typed.
    bool reddedilen = false;
    // One refused input stops the whole line. With a valid count and price but a refused discount,
    // net weight and amount are both emptied instead of showing an amount that ignores the
    // discount.
    for (int c : alis_sayfasi_ic::GIRDI_SUTUNLARI)
        reddedilen = reddedilen || _hucre_hatasi(satir, c).has_value();
    const Hesap h = reddedilen ? Hesap{}
                               : hesapla(_kilo_kanali_mi(satir), _oku(satir, ADET), _oku(satir, BRUT), _oku(satir, FIRE), _oku(satir, FIYAT),
                                         _oku(satir, INDIRIM));
    {
        const auto kilit = alis_sayfasi_ic::kilitle(_hesaplama_kilidi);
        // A computed cell without its inputs is emptied: nothing stale is ever sent.
        if (QTableWidgetItem* n = tablo->item(satir, NET))
            n->setText(h.net ? kilo_yaz(*h.net) : QString());
        if (QTableWidgetItem* t = tablo->item(satir, TUTAR))
            t->setText(h.tutar ? para_yaz(*h.tutar) : QString());
    }
    // Marking comes after the results are written, because NET and TUTAR are judged by size too.
    // In the other order they would be marked by their previous texts.
    _satiri_isaretle(satir);
    _toplamlari_guncelle();
}

// The common end of each change: it reads the table, the rate and the currency anew and keeps no
// running sums. A caller therefore has to finish its writes before calling it.
void PurchasePage::_toplamlari_guncelle()
{
    if (!tablo || !toplam_satiri || !toplam_etiketi)
        return;   // still being built
    const QString pb = para_birimi_alani->kod();
    // The first callback tells stock lines from the others. The second answers false for a refused
    // cell, so that its text stays visible in the line without entering the sums.
    toplam_satiri->yaz(miktar_toplamlari(tablo, {PALET, ADET}, {BRUT, FIRE, NET}, {TUTAR}, pb, [this](int r) { return _stok_satiri_mi(r); },
                                         [this](int r, int c) { return !_hucre_hatasi(r, c); }),
                       URUN);
    // The label takes its figures from the same summary that kaydet later checks for size, so the
    // total on screen and the total tested cannot differ.
    const VergiOzeti o = _vergi_ozeti();
    toplam_etiketi->setText(toplam_metni(o.brut_tutar, o.net_tutar, pb, kur_alani->text(), api, o.vergi_tutari, o.matrah));
    _asgari_fiyatlari_guncelle();
}

VergiOzeti PurchasePage::_vergi_ozeti() const
{
    QList<QPair<QVariant, QVariant>> satirlar;
    // A line without a usable amount is left out altogether. A line with an amount but an empty or
    // refused rate still counts, with a tax of 0.
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (const auto t = _oku(r, TUTAR); t && !_hucre_hatasi(r, TUTAR))
            satirlar.append({QVariant::fromValue(*t), QVariant::fromValue(_hucre_hatasi(r, VERGI) ? Ondalik(0) : _oku(r, VERGI).value_or(Ondalik(0)))});
    // The editor has no discount field: the discount is the one an older purchase carries.
    const Ondalik indirim = sayi_oku(_eski_tutarlar.value(alis_sayfasi_ic::INDIRIM_ANAHTARI)).value_or(Ondalik(0));
    return toplamlar(satirlar, QVariant::fromValue(indirim));
}

// ---------------------------------------------------------------------------------------
// Header costs, linked vouchers, minimum prices

void PurchasePage::_eski_masraflari_ayarla(const QJsonObject& fatura)
{
    // Fetched first, since the totals at the end use it for the minimum prices. An empty object,
    // as passed when the editor is cleared, has no id: the sum is 0 without a request, and the
    // loop below finds no costs.
    _bagli_masraf_toplami = _fis_masraflarini_getir(deger_metni(fatura.value(QStringLiteral("id"))));
    _eski_tutarlar.clear();
    QStringList girdiler;
    for (int i = 0; i < BASLIK_MASRAFLARI.size(); ++i) {
        const QString& anahtar = BASLIK_MASRAFLARI.at(i);
        const QJsonValue v = fatura.value(anahtar);
        // A missing or null amount is read as 0 and then skipped. _eski_tutarlar thus holds
        // non-zero amounts only, and the places that send or compare these costs put "0" for an
        // absent key.
        const QString metin = (v.isUndefined() || v.isNull()) ? QStringLiteral("0") : deger_metni(v);
        const auto d = sayi_oku(metin);
        if (!d || d->sifir_mi())
            continue;
        // The text is kept as it came, not the number read from it, so that saving can send it
        // back without a change of form.
        _eski_tutarlar.insert(anahtar, metin);
        girdiler << C(MASRAF_ADLARI.at(i)) + QStringLiteral(": ") + metin;
    }
    if (_eski_tutarlar.isEmpty()) {
        eski_masraf_notu->clear();
        eski_masraf_notu->hide();
    } else {
        eski_masraf_notu->setText(C("Bu fatura, masrafların fatura başlığına yazıldığı eski usulle kaydedilmiş. Tutarlar korunuyor ve "
                                    "toplama dahil; buradan değiştirilemiyor. Değiştirmek için satır olarak girin.")
                                  + QLatin1Char('\n') + girdiler.join(QStringLiteral("   ")));
        eski_masraf_notu->show();
    }
    _toplamlari_guncelle();
}

// Adds up the net amounts of the cost vouchers linked to a purchase. A new purchase has no id and
// so no vouchers, and gets 0. The sum is in the company's main currency; _masraf_toplami converts
// it.
Ondalik PurchasePage::_fis_masraflarini_getir(const QString& fatura_id)
{
    const QString sirket = api.aktif_sirket_id();
    if (fatura_id.isEmpty() || sirket.isEmpty())
        return Ondalik(0);
    QJsonArray fisler;
    try {
        fisler = api.masraf_fisleri(sirket, {{QStringLiteral("purchase_invoice_id"), fatura_id}});
    } catch (const std::exception&) {
        // The minimum prices still show the prices with tax.
        return Ondalik(0);
    }
    Ondalik toplam(0);
    for (const QJsonValue& v : fisler) {
        const QJsonValue net = v.toObject().value(QStringLiteral("net_tutar"));
        // A voucher without a net amount is passed over and does not spoil the sum: 100, null and
        // 50 give 150.
        if (net.isUndefined() || net.isNull())
            continue;
        if (const auto d = sayi_oku(net))
            toplam += *d;
    }
    return toplam;
}

// The costs to be spread over the goods, in the invoice's currency: the header costs of an older
// purchase plus the linked vouchers.
Ondalik PurchasePage::_masraf_toplami() const
{
    Ondalik havuz(0);
    for (auto it = _eski_tutarlar.begin(); it != _eski_tutarlar.end(); ++it) {
        // A discount lowers the price of the goods; it is no cost.
        if (it.key() == alis_sayfasi_ic::INDIRIM_ANAHTARI)
            continue;
        if (const auto d = sayi_oku(it.value()))
            havuz += *d;
    }
    // Without voucher costs no rate is needed, so the header costs count even when the rate field
    // is empty.
    if (_bagli_masraf_toplami.sifir_mi())
        return havuz;
    // Vouchers are in the company's main currency, the prices in the invoice's: another
    // currency takes them at the invoice's rate, and without a rate they cannot be counted.
    const auto sirket = api.aktif_sirket.al();
    const QString ana = sirket ? deger_metni(sirket->value(QStringLiteral("ana_para_birimi"))).trimmed().toUpper() : QString();
    const QString pb = para_birimi_alani->kod().trimmed().toUpper();
    // Equal currencies need no conversion. If either code is unknown the vouchers are added as
    // they are, since nothing shows that they differ.
    if (pb.isEmpty() || ana.isEmpty() || pb == ana)
        return havuz + _bagli_masraf_toplami;
    // The rate is main currency per unit of the invoice's: vouchers of 3000 at a rate of 30 add
    // 100. A missing, zero or negative rate leaves the header costs alone, which also keeps the
    // division from zero.
    const auto kur = girdi_oku(kur_alani->text());
    if (!kur || *kur <= Ondalik(0))
        return havuz;
    return havuz + _bagli_masraf_toplami / *kur;
}

// Recomputes the minimum price of all lines together, because a change in one line shifts the
// share of the costs that the others bear.
void PurchasePage::_asgari_fiyatlari_guncelle()
{
    QList<AsgariGirdi> girdiler;
    girdiler.reserve(tablo->rowCount());
    // The quantity is the net weight for a weighed line and the count for the others. Incomplete
    // lines are passed as well, so that the result at index r belongs to row r.
    for (int r = 0; r < tablo->rowCount(); ++r)
        girdiler << AsgariGirdi{_oku(r, _kilo_kanali_mi(r) ? NET : ADET), _oku(r, FIYAT), _oku(r, VERGI)};
    const QList<std::optional<Ondalik>> fiyatlar = asgari_fiyatlar(girdiler, _masraf_toplami());
    const auto kilit = alis_sayfasi_ic::kilitle(_hesaplama_kilidi);
    // A line whose minimum price cannot be worked out gets an empty cell, which also removes the
    // price it showed before. The lock keeps these writes from counting as edits.
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (QTableWidgetItem* h = tablo->item(r, ASGARI))
            h->setText(fiyatlar.at(r) ? sayi_yaz(*fiyatlar.at(r), 4) : QString());
}

// ---------------------------------------------------------------------------------------
// Clearing, loading, change signature

void PurchasePage::duzenleyici_temizle()
{
    // An empty id is what marks the editor as holding a new purchase: kaydet then creates instead
    // of updating, and degisiklik_var stops using the signature.
    _duzenlenen_id.clear();
    _acilis_ozeti.clear();
    _istek.yenile();

    _tanimlari_yukle();

    // Giving the box its own records again is the step meant to leave it without a chosen partner.
    // It is skipped when the list could not be fetched, so that the box keeps saying so.
    if (!cari_kutusu->liste_alinamadi())
        cari_kutusu->kayitlari_ayarla(cari_kutusu->kayitlar());
    _cari_degisti();
    // The list needs a single pointer type, hence the cast of the number field to its QLineEdit
    // base.
    for (QLineEdit* a : {fis_no_alani, parti_no_alani, plaka_alani, aciklama_alani, static_cast<QLineEdit*>(kur_alani)})
        a->clear();
    tarih_alani->setDate(saat::bugun());
    vade_alani->temizle();
    {
        const auto kilit = alis_sayfasi_ic::kilitle(_hesaplama_kilidi);
        tablo->setRowCount(0);
    }
    // The sale type keeps its choice; the currency came back to the main one above.
    _eski_masraflari_ayarla(QJsonObject());
}

void PurchasePage::duzenleyici_doldur(const QString& belge_id)
{
    // Fetched before the form is touched: if the request throws, this method has changed nothing
    // in the editor.
    const QJsonObject k = api.alis_faturasi(belge_id);
    _duzenlenen_id = deger_metni(k.value(QStringLiteral("id")));
    // The id must not stay empty, or the loaded purchase would count as new and the next save
    // would create a second one.
    if (_duzenlenen_id.isEmpty())
        _duzenlenen_id = belge_id;

    // No balance is fetched for a loaded purchase.
    fatura_ortak::kayitli_cariyi_sec(api, cari_kutusu, k.value(QStringLiteral("business_partner_id")));

    const QDate tarih = QDate::fromString(deger_metni(k.value(QStringLiteral("tarih"))), QStringLiteral("yyyy-MM-dd"));
    // An unreadable date leaves the field as it was instead of setting an invalid one.
    if (tarih.isValid())
        tarih_alani->setDate(tarih);
    vade_alani->ayarla(k.value(QStringLiteral("vade_tarihi")).toVariant());
    fis_no_alani->setText(deger_metni(k.value(QStringLiteral("fis_no"))));
    parti_no_alani->setText(deger_metni(k.value(QStringLiteral("parti_no"))));
    plaka_alani->setText(deger_metni(k.value(QStringLiteral("arac_plaka"))));
    aciklama_alani->setText(deger_metni(k.value(QStringLiteral("aciklama"))));
    const auto kur = sayi_oku(k.value(QStringLiteral("kur_degeri")));
    kur_alani->setText(kur ? sayi_yaz(*kur, -1) : QString());
    para_birimi_alani->kod_sec(deger_metni(k.value(QStringLiteral("para_birimi"))));
    const int tip = satis_tipi_kutusu->findData(deger_metni(k.value(QStringLiteral("satis_tipi"))));
    // A sale type that the box does not offer leaves the current choice standing.
    if (tip >= 0)
        satis_tipi_kutusu->setCurrentIndex(tip);

    {
        // Held for the whole filling, so the stored net weights and amounts are shown as they are.
        // Without it, each cell written would recompute the line from the inputs filled in so far.
        const auto kilit = alis_sayfasi_ic::kilitle(_hesaplama_kilidi);
        tablo->setRowCount(0);
        for (const QJsonValue& v : k.value(QStringLiteral("kalemler")).toArray()) {
            const QJsonObject s = v.toObject();
            const int satir = _bos_satir_kur();
            // The row was built just above with both of its boxes, so they are used without a test
            // here.
            _stok_kutusu(satir)->secili_yap(s.value(QStringLiteral("stock_item_id")));
            QComboBox* depo = _depo_kutusu(satir);
            int d = depo->findData(s.value(QStringLiteral("depot_id")).toVariant());
            if (d < 0)
                for (const QJsonObject& kayitli : std::as_const(_depolar))
                    if (deger_metni(kayitli.value(QStringLiteral("id"))) == deger_metni(s.value(QStringLiteral("depot_id")))) {
                        // The line's warehouse was made inactive since: kept for this line.
                        depo->addItem(deger_metni(kayitli.value(QStringLiteral("kod"))), kayitli.value(QStringLiteral("id")).toVariant());
                        // addItem puts the entry last, so its index is the count less one. The
                        // entry exists in this row's box alone, and new lines still do not offer
                        // it.
                        d = depo->count() - 1;
                    }
            if (d >= 0)
                depo->setCurrentIndex(d);
            // A pallet or item count of 0 is shown as an empty cell, so that it reads as not
            // given; a null value produces the empty text. Weights and prices are not passed
            // through this and keep a stored 0.
            auto sifirsa_bos = [](const QJsonValue& deger) {
                const auto o = sayi_oku(deger);
                return (!o || o->sifir_mi()) ? QJsonValue() : deger;
            };
            const QList<std::pair<int, QJsonValue>> degerler{
                {PALET, sifirsa_bos(s.value(QStringLiteral("palet_sayisi")))},
                {ADET, sifirsa_bos(s.value(QStringLiteral("adet")))},
                {BRUT, s.value(QStringLiteral("brut_kilo"))},
                {FIRE, s.value(QStringLiteral("fire_kg"))},
                {NET, s.value(QStringLiteral("net_kilo"))},
                {FIYAT, s.value(QStringLiteral("fiyat"))},
                {INDIRIM, s.value(QStringLiteral("indirim_tutari"))},
                {TUTAR, s.value(QStringLiteral("tutar"))},
                {VERGI, s.value(QStringLiteral("vergi_orani"))}};
            for (const auto& [sutun, deger] : degerler)
                tablo->item(satir, sutun)->setText(hucre_metni(sutun, deger));
        }
    }
    // The header costs and the linked vouchers, then the totals and minimum prices.
    _eski_masraflari_ayarla(k);
    // Taken after the lines and header costs are in place, since both are part of the signature.
    // Taken earlier, an untouched purchase would already count as changed.
    _acilis_ozeti = _ozet_al();
}

// Joins the state of the form into one text, for comparing and not for reading back. It works on
// texts and not on values, so a number written differently counts as a change even if it is equal.
QString PurchasePage::_ozet_al() const
{
    const auto cari = cari_kutusu->secili_kayit();
    QStringList parcalar{fis_no_alani->text(),
                         parti_no_alani->text(),
                         plaka_alani->text(),
                         aciklama_alani->text(),
                         kur_alani->text(),
                         para_birimi_alani->kod(),
                         tarih_alani->date().toString(QStringLiteral("yyyy-MM-dd")),
                         vade_alani->metin().value_or(QString()),
                         satis_tipi_kutusu->currentData().toString(),
                         cari ? deger_metni(cari->value(QStringLiteral("id"))) : alis_sayfasi_ic::CARI_YOK};
    // An absent cost is written as "0", so the header always gives the same number of parts.
    for (const QString& a : BASLIK_MASRAFLARI)
        parcalar << _eski_tutarlar.value(a, QStringLiteral("0"));
    // Even an empty line adds its parts and separators, so adding or removing one changes the
    // signature. The order of the lines counts too.
    for (int r = 0; r < tablo->rowCount(); ++r) {
        const auto kart = _secili_kart(r);
        parcalar << (kart ? deger_metni(kart->value(QStringLiteral("id"))) : QString());
        const QComboBox* depo = _depo_kutusu(r);
        parcalar << (depo ? depo->currentData().toString() : QString());
        for (int c = PALET; c < SUTUN_SAYISI; ++c) {
            const QTableWidgetItem* h = tablo->item(r, c);
            parcalar << (h ? h->text() : QString());
        }
    }
    return parcalar.join(QLatin1Char('|'));
}

// A loaded purchase is compared with the signature taken when it was opened. A new one counts as
// changed once it has a slip number or a line; a chosen partner or date alone does not count.
bool PurchasePage::degisiklik_var()
{
    if (!_duzenlenen_id.isEmpty())
        return _ozet_al() != _acilis_ozeti;
    return !fis_no_alani->text().trimmed().isEmpty() || tablo->rowCount() > 0;
}

// ---------------------------------------------------------------------------------------
// Saving

std::optional<QJsonObject> PurchasePage::_kalem(int satir, bool* dur)
{
    using alis_sayfasi_ic::giden;
    *dur = false;
    // A line has three outcomes: untouched gives nothing and leaves dur false, so it is skipped; a
    // fault gives nothing and sets dur, after its message has been shown; otherwise the finished
    // line is returned.
    if (satir_dokunulmamis_mi(tablo, satir))
        return std::nullopt;
    const QString no = QString::number(satir + 1);
    // Shows the message, sets dur and returns the empty result, so that a check can end the method
    // in one statement. Forgetting dur would silently drop the line and save the rest.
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
    const auto kart = _secili_kart(satir);
    if (!kart)
        return eksik(C("Satır {d1}: ürün seçilmedi.", {{"d1", no}}));
    // These two flags decide which cells are checked, required and sent. They come from the card
    // chosen now, so texts left from another kind of card are neither checked nor sent if their
    // column does not apply.
    const bool stoklu = stok_satiri_mi(kart);
    const bool kilo = kilo_kanali_mi(kart);
    // Every number that goes out is one the server takes as typed: an unreadable rate would
    // be left out and the line saved without tax; a negative count would come back refused
    // in the server's words.
    QList<std::pair<int, SayiKurali>> giden_sutunlar;
    if (stoklu)
        giden_sutunlar.append({PALET, SAYI_KURALI});
    giden_sutunlar.append({ADET, SAYI_KURALI});
    if (kilo)
        giden_sutunlar.append({{BRUT, KILO_KURALI}, {FIRE, KILO_KURALI}});
    giden_sutunlar.append({{FIYAT, FIYAT_KURALI}, {INDIRIM, PARA_KURALI}, {VERGI, ORAN_KURALI}});
    for (const auto& [sutun, kural] : std::as_const(giden_sutunlar)) {
        const QTableWidgetItem* h = tablo->item(satir, sutun);
        if (const auto hata = sayi_hatasi(h ? h->text() : QString(), C(KOLONLAR[sutun]), kural))
            return hatali(satir_iletisi(satir + 1, *hata));
    }
    // The computed cells can grow too large even from inputs that are each accepted, so their size
    // is tested separately.
    for (int sutun : {NET, TUTAR})
        if (const auto hata = _hucre_hatasi(satir, sutun))
            return hatali(satir_iletisi(satir + 1, *hata));
    // The sent inputs have passed their rules at this point, so a missing value among them means
    // an empty cell and no longer an unreadable one.
    const auto palet = _oku(satir, PALET);
    const auto adet = _oku(satir, ADET);
    const auto brut = _oku(satir, BRUT);
    const auto fire = _oku(satir, FIRE);
    const auto net = _oku(satir, NET);
    const auto fiyat = _oku(satir, FIYAT);
    const auto indirim = _oku(satir, INDIRIM);
    const auto vergi = _oku(satir, VERGI);
    const auto tutar = _oku(satir, TUTAR);
    // A weighed line has to have its net weight as well; the net cell is empty when the line could
    // not be computed.
    if (kilo && (!brut || !net || !fiyat))
        return eksik(C("Satır {d1}: brüt kg ve fiyat zorunlu.", {{"d1", no}}));
    // Here either the price or the amount is enough. The body below depends on this check: it
    // reads the amount without a test when the price is missing.
    if (!kilo && !fiyat && !tutar)
        return eksik(C("Satır {d1}: fiyat girin.", {{"d1", no}}));
    // The amount was computed from the typed count: cutting its fraction on the way would
    // store a count that does not match the amount.
    if (adet && adet->yuvarla(0) != *adet)
        return eksik(C("Satır {d1}: adet tam sayı olmalı.", {{"d1", no}}));
    if (stoklu && palet && palet->yuvarla(0) != *palet)
        return eksik(C("Satır {d1}: palet tam sayı olmalı.", {{"d1", no}}));

    // Price and amount stand in for each other when one is missing: an amount of 250 without a
    // price is sent as 250 in both. A zero price is a value and is not replaced.
    QJsonObject k{{QStringLiteral("stock_item_id"), kart->value(QStringLiteral("id"))},
                  {QStringLiteral("fiyat"), giden(fiyat ? *fiyat : *tutar)},
                  {QStringLiteral("tutar"), tutar ? giden(*tutar) : fiyat ? giden(*fiyat) : QStringLiteral("0")}};
    // Warehouse, pallets and waste are sent for stock lines alone; waste also requires a weighed
    // line. For a line that is no stock line, these keys are absent from the body, not null.
    if (stoklu) {
        const QComboBox* depo = _depo_kutusu(satir);
        const QString depo_id = depo ? depo->currentData().toString() : QString();
        k.insert(QStringLiteral("depot_id"), depo_id.isEmpty() ? QJsonValue() : QJsonValue(depo_id));
        if (palet)
            k.insert(QStringLiteral("palet_sayisi"), palet->sade_metin().toLongLong());
        if (kilo && fire)
            k.insert(QStringLiteral("fire_kg"), giden(*fire));
    }
    if (kilo) {
        k.insert(QStringLiteral("brut_kilo"), giden(*brut));
        k.insert(QStringLiteral("net_kilo"), giden(*net));
    }
    // The count was found to be whole above, so reading it as an integer loses nothing. An empty
    // count leaves the key out, as do an empty discount and tax rate below.
    if (adet)
        k.insert(QStringLiteral("adet"), adet->sade_metin().toLongLong());
    if (indirim)
        k.insert(QStringLiteral("indirim_tutari"), giden(*indirim));
    if (vergi)
        k.insert(QStringLiteral("vergi_orani"), giden(*vergi));
    return k;
}

// Checks, sends and closes the current purchase. It returns the server's answer, or nothing when a
// check failed or no answer came; in both of these cases the form keeps its contents for another
// try.
std::optional<QJsonObject> PurchasePage::kaydet()
{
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
    const QString parti_no = parti_no_alani->text().trimmed();
    if (parti_no.isEmpty()) {
        QMessageBox::information(this, C("Parti no zorunlu"),
                                 C("Parti numarası girmeden alış kaydedilemez.\n\nParti bazlı satış takibi bu numaraya dayanıyor: "
                                   "hangi araçtan gelen malın ne kadarının satıldığı buradan izleniyor."));
        parti_no_alani->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    if (tablo->rowCount() == 0) {
        QMessageBox::information(this, C("Uyarı"), C("En az bir kalem ekleyin (F2)."));
        return std::nullopt;
    }
    QJsonArray kalemler;
    // Stops at the first faulty line, so the user gets one message at a time. Since the body is
    // sent only after all lines have passed, a fault never leaves a partly saved purchase.
    for (int r = 0; r < tablo->rowCount(); ++r) {
        bool dur = false;
        const auto k = _kalem(r, &dur);
        if (dur)
            return std::nullopt;
        if (k)
            kalemler.append(*k);
    }
    // The earlier row count does not cover a table made up of untouched lines alone; those were
    // skipped above and leave nothing to save.
    if (kalemler.isEmpty()) {
        QMessageBox::information(this, C("Uyarı"), C("En az bir kalem ekleyin (F2)."));
        return std::nullopt;
    }
    // Lines that are each accepted can still add up to more than is taken, so the total is tested
    // on its own.
    if (const auto hata = buyukluk_hatasi(_vergi_ozeti().net_tutar, C("Fatura toplamı"))) {
        QMessageBox::warning(this, C("Hatalı değer"), *hata);
        return std::nullopt;
    }
    const QString donem = api.aktif_donem_id.al();
    if (donem.isEmpty()) {
        QMessageBox::warning(this, C("Dönem yok"), C("Aktif dönem bulunamadı (üst bara bakın)."));
        return std::nullopt;
    }
    // Stays null when the rate field is blank. A text that cannot be read stops the save, as
    // sending null for it would drop what the user typed.
    QJsonValue kur;
    if (!kur_alani->text().trimmed().isEmpty()) {
        const auto k = girdi_oku(kur_alani->text());
        if (!k) {
            QMessageBox::information(this, C("Uyarı"), C("Kur değeri geçersiz."));
            return std::nullopt;
        }
        kur = alis_sayfasi_ic::giden(*k);
    }

    using alis_sayfasi_ic::bos_ise_null;
    const auto kullanici = api.kullanici_id();
    const auto vade = vade_alani->metin();
    // The body is the same for a create and an update, and blank optional fields are sent as null
    // instead of being left out. On an update a cleared field is thus stated openly.
    QJsonObject govde{{QStringLiteral("tenant_id"), sirket->value(QStringLiteral("tenant_id"))},
                      {QStringLiteral("olusturan_kullanici_id"), kullanici ? QJsonValue(*kullanici) : QJsonValue()},
                      {QStringLiteral("company_id"), sirket->value(QStringLiteral("id"))},
                      {QStringLiteral("business_partner_id"), cari->value(QStringLiteral("id"))},
                      {QStringLiteral("period_id"), donem},
                      {QStringLiteral("fis_no"), bos_ise_null(fis_no_alani->text())},
                      {QStringLiteral("parti_no"), parti_no},
                      {QStringLiteral("tarih"), tarih_alani->date().toString(QStringLiteral("yyyy-MM-dd"))},
                      {QStringLiteral("vade_tarihi"), vade ? QJsonValue(*vade) : QJsonValue()},
                      {QStringLiteral("satis_tipi"), satis_tipi_kutusu->currentData().toString()},
                      {QStringLiteral("arac_plaka"), bos_ise_null(plaka_alani->text())},
                      {QStringLiteral("aciklama"), bos_ise_null(aciklama_alani->text())},
                      {QStringLiteral("kur_degeri"), kur},
                      {QStringLiteral("para_birimi"), para_birimi_alani->kod()},
                      {QStringLiteral("kalemler"), kalemler}};
    // Older purchases' header costs go back exactly as they came.
    for (const QString& a : BASLIK_MASRAFLARI)
        govde.insert(a, _eski_tutarlar.value(a, QStringLiteral("0")));

    // Read before sending and used for the wording afterwards. A create that _istek turned into a
    // correction of the kept purchase is reported as an update, even though the editor held no id.
    const bool yeni = _duzenlenen_id.isEmpty();
    // Both calls are handed over together with the id, and _istek picks the one that applies and
    // remembers an unanswered request. The body is moved in, so govde must not be used after this.
    const auto yanit = _istek.gonder(
        api, this, std::move(govde), _duzenlenen_id, [this](const QJsonObject& g) { return api.alis_faturasi_olustur(g); },
        [this](const QString& id, const QJsonObject& g) { return api.alis_faturasi_guncelle(id, g); }, kaydet_butonu);
    if (!yanit) {
        // Kept as the editor holds it (not a correction waiting for the kept one's answer).
        if (_istek.yanitsiz(api.aktif_sirket_id()) && !_istek.duzeltme_bekliyor())
            _yanitsiz_ozeti = _ozet_al();
        // The editor is not cleared, so the user can save again. The signature stored above lets
        // ekrandaki_kayit and _yanitsiz_kaydedildi see later whether the form still equals what
        // was sent.
        return std::nullopt;
    }
    const QString seri = deger_metni(yanit->value(QStringLiteral("seri_no")));
    fatura_ortak::kayit_mesaji(this,
                               yeni && !_istek.duzeltildi() ? C("Fatura kaydedildi. Seri no: {d1}", {{"d1", seri}})
                                    : C("Fatura güncellendi. Seri no: {d1}", {{"d1", seri}}),
                               *yanit);
    // Cleared before the list is shown, so the editor no longer holds changes or the saved
    // purchase's id. The list is fetched last and so includes what was just stored.
    duzenleyici_temizle();
    _listeyi_goster();
    listeyi_yenile();
    return yanit;
}
