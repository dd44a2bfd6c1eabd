/*
 * Runs a modal form for one expense voucher and sends it to the server as a new record or as a
 * change to a stored one. ac() opens the window; the constructor builds the controls, loads
 * registers and partners, fills the rows and then takes a digest of the input. Typed cells pass
 * through _hucre_degisti into amounts and totals, while _govde turns the form into a request body
 * or an error text for _kaydet and _gonder. _belge_carisi keeps the linked document's partner off
 * the payee list. A new voucher without a reply is tracked by _istek, which reject and
 * _yanitsiz_kaydedildi consult.
 */
#include "sayfalar/ticaret/masraf_fisi_penceresi.h"

#include "api_client.h"
#include "api_hatalari.h"
#include "bekleme_gostergesi.h"
#include "bicim.h"
#include "ceviri.h"
#include "dugme_sigdir.h"
#include "hata.h"
#include "ikon.h"
#include "olcek.h"
#include "saat.h"
#include "satir_kurali.h"
#include "sayfalar/ticaret/fatura_ortak.h"
#include "sayi_alani.h"
#include "search_box.h"
#include "table_utils.h"
#include "vergi_kurali.h"
#include "yazi_yonu.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

// An entry joins the label, the value kept as item data and sent as odeme_sekli, and the sign with
// its colour. The order is that of the drop-down, so KASA, the first one, is what a new voucher
// starts with.
const QList<MasrafFisiPenceresi::OdemeSekli> MasrafFisiPenceresi::ODEME_SEKILLERI{
    {M("Kasadan ödendi"), MasrafFisiPenceresi::KASA, glif("cash-register"), "#3b6d11"},
    {M("Cariye borç — sonra ödenecek"), MasrafFisiPenceresi::CARI, glif("file-invoice"), "#a06a12"},
    {M("Ödenmiş / faturasız"), MasrafFisiPenceresi::ODENMIS, glif("check"), "#5f5e5a"},
};

// The positions must match the column constants AD, ADET, FIYAT, ORAN and TUTAR: _govde takes a
// column's name for its messages from KOLONLAR.at(sutun). The texts go through C() where they are
// shown.
const QStringList MasrafFisiPenceresi::KOLONLAR{M("Masraf"), M("Adet"), M("Birim fiyat"), M("Vergi %"), M("Tutar")};

namespace masraf_penceresi_ic {

// Item data of belge_turu, read back by _secili_tur. The free entry carries an empty string
// instead, so an empty kind means no link.
const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");

// The card types of the quick partner card when the business has no list of its own: the
// receipt holder first, so that payees entered here stay out of the supplier search.
const QList<std::pair<const char*, const char*>> KART_TIPLERI{{M("Fiş hamili"), "fis_hamili"}, {M("Tedarikçi"), "tedarikci"}};

// An id that was not chosen goes out as JSON null, not as an empty text.
QJsonValue kimlik_ya_da_null(const QString& id)
{
    // A default-constructed QJsonValue is null.
    return id.isEmpty() ? QJsonValue() : QJsonValue(id);
}

// Day, month and year as typed ("5.3.2026"); the year needs its four digits, since a short
// one would be stored as that year of the first century.
std::optional<QDate> girilen_tarih(const QString& metin)
{
    // The split keeps empty parts: "5..2026" still has three and fails later in toInt, while "5.3"
    // has two and is refused here.
    const QStringList p = metin.trimmed().split(QLatin1Char('.'));
    if (p.size() != 3 || p.at(2).trimmed().size() != 4)
        return std::nullopt;
    int s[3];
    for (int i = 0; i < 3; ++i) {
        bool tamam = false;
        const QString parca = p.at(i).trimmed();
        // QChar::isDigit also accepts the digits of other scripts, hence the limit of 127. A sign
        // is refused here too, although toInt would read "-5" or "+5".
        for (const QChar c : parca)
            if (!c.isDigit() || c.unicode() > 127)
                return std::nullopt;
        s[i] = parca.toInt(&tamam);
        if (!tamam)
            return std::nullopt;
    }
    // "5.3.2026" gives s = {5, 3, 2026}, which QDate takes as year, month, day. An impossible day
    // such as 31.2.2026 still makes an object, only an invalid one, so it has to be tested.
    const QDate d(s[2], s[1], s[0]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// A count of a row: 1 when empty, unreadable or zero.
Ondalik adet_ya_da_bir(const std::optional<Ondalik>& adet)
{
    return adet && !adet->sifir_mi() ? *adet : Ondalik(1);
}

} // namespace masraf_penceresi_ic

// Returns true when the caller should reload its list. With neither invoice id given the window
// opens in free mode, where the user may pick a document. A voucher given in fis is edited instead
// of a new one being made.
bool MasrafFisiPenceresi::ac(ApiClient& api, QWidget* ebeveyn, const std::optional<QString>& purchase_invoice_id,
                             const std::optional<QString>& sales_invoice_id, const std::optional<QString>& belge_carisi,
                             const QString& baglanti_metni, const std::optional<QJsonObject>& fis)
{
    // A new voucher waits until one whose reply was lost is settled.
    yanitsiz_kayit::Sonuclar onceki;
    // Editing a stored voucher passes over this check. After a refusal no window is built, and the
    // caller sees the same false as after a cancelled one.
    if (!fis && !yanitsiz_kayit::yeni_belgeden_once(api, ebeveyn, yanitsiz_istekler::Tur::MasrafFisi, api.aktif_sirket_id(), &onceki))
        return false;
    MasrafFisiPenceresi p(api, purchase_invoice_id, sales_invoice_id, belge_carisi, baglanti_metni, fis, ebeveyn);
    // A voucher found stored meanwhile, or this window's own found stored after a change, is
    // a saved one too: the caller's list shows it.
    const bool kabul = p.exec() == QDialog::Accepted;
    return kabul || p._kendi_kaydedildi || yanitsiz_kayit::kaydedilen(onceki);
}

// The order of the steps counts. The boxes must exist before the definitions are loaded into them,
// and the definitions must be there before _fisi_yukle looks up the stored register and partner;
// otherwise neither would be found.
MasrafFisiPenceresi::MasrafFisiPenceresi(ApiClient& api_, const std::optional<QString>& purchase_invoice_id,
                                         const std::optional<QString>& sales_invoice_id,
                                         const std::optional<QString>& belge_carisi, const QString& baglanti_metni,
                                         const std::optional<QJsonObject>& fis, QWidget* ebeveyn)
    : QDialog(ebeveyn), api(api_), _alis_id(purchase_invoice_id.value_or(QString())),
      _satis_id(sales_invoice_id.value_or(QString())), _belge_carisi(belge_carisi.value_or(QString())), _fis(fis)
{
    if (_fis)
        _fis_id = deger_metni(_fis->value(QStringLiteral("id")));
    // Decided once, from the ids handed in. In free mode _belge_secildi fills _alis_id or
    // _satis_id later, so the ids alone cannot tell the two modes apart afterwards.
    _serbest = _alis_id.isEmpty() && _satis_id.isEmpty();
    const bool duzenleme = !_fis_id.isEmpty();

    // 1. Window.
    olcek::pencereyi_sinirla(this);
    setWindowTitle(duzenleme ? C("Masraf fişini düzenle") : C("Masraf fişi"));
    setModal(true);
    setMinimumSize(760, 560);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(20, 16, 20, 16);
    duzen->setSpacing(12);

    // 2. Heading.
    baslik_etiketi = new QLabel(windowTitle(), this);
    baslik_etiketi->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; color: #2c2c2a;"));
    duzen->addWidget(baslik_etiketi);

    // 3. The strip naming the linked document; 4. in free mode the link group.
    if (!_serbest && !baglanti_metni.isEmpty()) {
        bilgi_seridi = new QLabel(baglanti_metni, this);
        bilgi_seridi->setWordWrap(true);
        bilgi_seridi->setStyleSheet(QStringLiteral("background: #f2f7fc; border-radius: 8px; padding: 9px 12px; color: #2d5170; font-size: 12px;"));
        duzen->addWidget(bilgi_seridi);
    }
    if (_serbest)
        _baglanti_bolumu(duzen);

    // 5. Date and description.
    auto* form = new QFormLayout;
    tarih_alani = new QLineEdit(saat::bugun().toString(QStringLiteral("dd.MM.yyyy")), this);
    tarih_alani->setMaximumWidth(140);
    form->addRow(C("Tarih (GG.AA.YYYY):"), tarih_alani);
    aciklama_alani = new QLineEdit(this);
    aciklama_alani->setPlaceholderText(C("Örn. 12.09 tarihli sevkiyatın nakliyesi"));
    form->addRow(C("Açıklama:"), aciklama_alani);
    duzen->addLayout(form);

    // 6. The line table.
    tablo = new QTableWidget(0, int(KOLONLAR.size()), this);
    QStringList basliklar;
    for (const QString& k : KOLONLAR)
        basliklar << C(k);
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setAlternatingRowColors(true);
    tablo->verticalHeader()->hide();
    kolonlari_ayarla(tablo, {AD});
    // One delegate serves the count and price columns and belongs to the table. The tax column
    // keeps the table's ordinary editor; its text is checked by _govde when saving.
    auto* sayilar = new SayiDuzenleyici(tablo);
    tablo->setItemDelegateForColumn(ADET, sayilar);
    tablo->setItemDelegateForColumn(FIYAT, sayilar);
    // This signal also comes for cells written by the code, not just for typing, which is why the
    // methods that fill rows hold _kilit.
    connect(tablo, &QTableWidget::itemChanged, this, &MasrafFisiPenceresi::_hucre_degisti);
    duzen->addWidget(tablo, 1);

    // 7. Row tools and the totals.
    auto* araclar = new QHBoxLayout;
    satir_ekle_butonu = new QPushButton(ikon(QStringLiteral("plus"), QColor(0x18, 0x5f, 0xa5), 16), C("  Satır ekle"), this);
    satir_sil_butonu = new QPushButton(ikon(QStringLiteral("trash"), QColor(0xa3, 0x2d, 0x2d), 16), C("  Satır sil"), this);
    toplam_etiketi = new QLabel(this);
    toplam_etiketi->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600; color: #185fa5;"));
    araclar->addWidget(satir_ekle_butonu);
    araclar->addWidget(satir_sil_butonu);
    araclar->addStretch(1);
    araclar->addWidget(toplam_etiketi);
    duzen->addLayout(araclar);
    connect(satir_ekle_butonu, &QPushButton::clicked, this, [this] { _satir_ekle(); });
    connect(satir_sil_butonu, &QPushButton::clicked, this, &MasrafFisiPenceresi::_satir_sil);

    // 8. Who paid it.
    auto* odeme_grubu = new QGroupBox(C("Bu masraf nasıl ödendi?"), this);
    auto* odeme_formu = new QFormLayout(odeme_grubu);
    odeme_kutusu = new QComboBox(odeme_grubu);
    // The item data is what counts: _odeme_degisti and _govde read it and _fisi_yukle finds the
    // stored way by it, so the label can be translated freely.
    for (const OdemeSekli& s : ODEME_SEKILLERI)
        odeme_kutusu->addItem(ikon(QString::fromLatin1(s.glif), QColor(QString::fromLatin1(s.renk)), 16), C(s.etiket), s.deger);
    // Its items carry 16 px signs: the sheet's inner space leaves a 28 px box a 12 px line,
    // too low for the sign and for a line with both tall letters and descenders.
    odeme_kutusu->setMinimumHeight(32);
    odeme_formu->addRow(C("Ödeme şekli:"), odeme_kutusu);
    kasa_kutusu = new QComboBox(odeme_grubu);
    odeme_formu->addRow(C("Kasa:"), kasa_kutusu);
    cari_kutusu = new AranabilirKutu(AranabilirKutu::varsayilan_ipucu(), odeme_grubu);
    odeme_formu->addRow(C("Kime ödendi / kime borç:"), cari_kutusu);
    connect(cari_kutusu, &AranabilirKutu::yeni_kayit_istendi, this, &MasrafFisiPenceresi::_yeni_cari_ekle);
    odeyen_ipucu = new QLabel(odeme_grubu);
    odeyen_ipucu->setWordWrap(true);
    odeyen_ipucu->setStyleSheet(QStringLiteral("color: #888780; font-size: 11px;"));
    odeme_formu->addRow(QString(), odeyen_ipucu);
    duzen->addWidget(odeme_grubu);
    connect(odeme_kutusu, &QComboBox::currentIndexChanged, this, &MasrafFisiPenceresi::_odeme_degisti);

    // 9. The status line.
    durum_etiketi = new QLabel(this);
    durum_etiketi->setTextFormat(Qt::PlainText);   // the server's failure text
    durum_etiketi->setWordWrap(true);
    durum_etiketi->setStyleSheet(QStringLiteral("color: #b3261e; font-size: 12px;"));
    duzen->addWidget(durum_etiketi);

    // 10. Buttons.
    auto* dugmeler = new QDialogButtonBox(this);
    kaydet_butonu = dugmeler->addButton(duzenleme ? C("Değişikliği kaydet") : C("Fişi kaydet"), QDialogButtonBox::AcceptRole);
    vazgec_butonu = dugmeler->addButton(C("Vazgeç"), QDialogButtonBox::RejectRole);
    kaydet_butonu->setDefault(true);
    // A default button's text is bold: its width is made for that.
    dugme_sigdir::kalin_metne_yer_ac(kaydet_butonu, {kaydet_butonu->text(), bekleme_gostergesi::metin()});
    connect(kaydet_butonu, &QPushButton::clicked, this, &MasrafFisiPenceresi::_kaydet);
    connect(vazgec_butonu, &QPushButton::clicked, this, &QDialog::reject);
    duzen->addWidget(dugmeler);

    // The fixed minimum must not let the window squeeze its form below what it needs.
    setMinimumSize(minimumSize().expandedTo(duzen->totalMinimumSize()));

    // The notifier is shared, so the slot itself decides whether a notice concerns this window.
    // With this window as receiver, Qt drops the connection when the window is destroyed.
    connect(&yanitsiz_istekler::bildirici(), &yanitsiz_istekler::Bildirici::kaydedildi, this, &MasrafFisiPenceresi::_yanitsiz_kaydedildi);

    // 11. Loading.
    _tanimlari_yukle();
    // _fisi_yukle also leaves at least one row, so the table has a row to type into either way.
    if (duzenleme)
        _fisi_yukle();
    else
        _satir_ekle();
    // Sets the enabled boxes and the hint for the way now selected. The change signal did not do
    // it: it was not yet connected while the items were added, and _fisi_yukle blocks it.
    _odeme_degisti();
    // Taken after all loading. degisiklik_var compares with this digest, and an earlier one would
    // make an untouched stored voucher look edited.
    _acilis_ozeti = _girdi_ozeti();
}

// ---------------------------------------------------------------------------------------
// Definitions and the partner list

void MasrafFisiPenceresi::_tanimlari_yukle()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    QJsonArray kasalar, cariler;
    // Both lists are fetched into locals before a member or box is touched, so a failure of the
    // second call does not leave new registers beside old partners.
    try {
        kasalar = api.kasalar(sirket);
        cariler = api.cariler(sirket);
    } catch (const std::exception& e) {
        // Partners that never came are said in their box, which fetches them again.
        if (_cariler.isEmpty())
            cari_kutusu->alinamadi(hata_metni(e), [this] {
                // Run when the box tries again. It refreshes _cariler and returns the filtered
                // records, so a document chosen in the meantime still has its partner left out.
                QList<QJsonObject> l;
                for (const QJsonValue& v : api.cariler(api.aktif_sirket_id()))
                    l << v.toObject();
                _cariler = l;
                return _cari_kayitlari();
            });
        hata_goster(this, e, C("Tanımlar alınamadı"));
        return;
    }
    _kasalar.clear();
    _cariler.clear();
    kasa_kutusu->clear();
    for (const QJsonValue& v : std::as_const(kasalar)) {
        const QJsonObject k = v.toObject();
        _kasalar << k;
        kasa_kutusu->addItem(
            yazi_yonu::kendi_yonunde(deger_metni(k.value(QStringLiteral("kod"))) + QStringLiteral(" — ") + deger_metni(k.value(QStringLiteral("ad")))),
            deger_metni(k.value(QStringLiteral("id"))));
    }
    if (kasa_kutusu->count() > 0)
        kasa_kutusu->setCurrentIndex(0);
    for (const QJsonValue& v : std::as_const(cariler))
        _cariler << v.toObject();
    _cari_listesini_tazele();
}

// Refills the partner box after the partner list or the linked document has changed, then puts the
// former choice back by its id. If that choice is the linked document's own partner it is not
// restored, and the status line says why.
void MasrafFisiPenceresi::_cari_listesini_tazele()
{
    // This return is also needed while the window is being built: _baglanti_bolumu gets here
    // through _belge_turu_degisti before cari_kutusu and durum_etiketi are created. At that point
    // _cariler is still empty, so neither is touched.
    if (_cariler.isEmpty())
        return;
    // Read before kayitlari_ayarla replaces the records, since the choice has to be looked up
    // again in the new ones.
    const auto onceki = cari_kutusu->secili_kayit();
    const QString onceki_id = onceki ? deger_metni(onceki->value(QStringLiteral("id"))) : QString();
    cari_kutusu->kayitlari_ayarla(_cari_kayitlari());
    if (onceki_id.isEmpty())
        return;
    if (!_belge_carisi.isEmpty() && onceki_id == _belge_carisi) {
        durum_etiketi->setText(C("Seçtiğiniz belgenin carisi masraf carisi olamaz; seçim temizlendi. Masrafı ALAN tarafı seçin "
                                 "(nakliyeci, gümrükçü)."));
        return;
    }
    cari_kutusu->secili_yap(onceki_id);
}

// With _belge_carisi "7" and partners 3, 7 and 9, the box is given 3 and 9. While _belge_carisi is
// empty, as in free mode before a document is chosen, the whole list is offered.
QList<QJsonObject> MasrafFisiPenceresi::_cari_kayitlari() const
{
    QList<QJsonObject> kayitlar;
    for (const QJsonObject& c : std::as_const(_cariler)) {
        if (!_belge_carisi.isEmpty() && deger_metni(c.value(QStringLiteral("id"))) == _belge_carisi)
            continue;
        kayitlar << fatura_ortak::cari_arama_kaydi(c);
    }
    return kayitlar;
}

// Opens the quick card with the text typed in the box, then fetches the partner list anew. The new
// partner is selected last, because the box must hold its record before secili_yap can look for
// it.
void MasrafFisiPenceresi::_yeni_cari_ekle(const QString& metin)
{
    if (!api.aktif_sirket.al())
        return;
    const auto yeni = fatura_ortak::hizli_cari_karti(api, this, metin, QStringLiteral("fis_hamili"), masraf_penceresi_ic::KART_TIPLERI);
    if (!yeni)
        return;
    QJsonArray cariler;
    try {
        cariler = api.cariler(api.aktif_sirket_id());
    } catch (const std::exception& e) {
        // The partner was made; only the list is stale. Said under the card's own title.
        hata_goster(this, e, C("Eklenemedi"));
        // _cariler and the box stay as they were, and the new partner is not selected.
        return;
    }
    _cariler.clear();
    for (const QJsonValue& v : std::as_const(cariler))
        _cariler << v.toObject();
    _cari_listesini_tazele();
    cari_kutusu->secili_yap(yeni->value(QStringLiteral("id")));
}

// ---------------------------------------------------------------------------------------
// The link group (free mode)

void MasrafFisiPenceresi::_baglanti_bolumu(QVBoxLayout* duzen)
{
    baglanti_grubu = new QGroupBox(C("Bağlı olduğu belge"), this);
    auto* form = new QFormLayout(baglanti_grubu);
    belge_turu = new QComboBox(baglanti_grubu);
    belge_turu->addItem(C("Serbest — hiçbir belgeye bağlı değil"), QString());
    belge_turu->addItem(C("Alış fişi / partisi"), masraf_penceresi_ic::ALIS);
    belge_turu->addItem(C("Satış fişi"), masraf_penceresi_ic::SATIS);
    form->addRow(C("Tür:"), belge_turu);
    belge_kutusu = new AranabilirKutu(AranabilirKutu::varsayilan_ipucu(), baglanti_grubu);
    form->addRow(C("Belge:"), belge_kutusu);
    auto* ipucu = new QLabel(C("Serbest bırakılırsa masraf hiçbir partinin maliyetine girmez ve kâr olduğundan yüksek görünür. Bir "
                               "belge seçilirse tutar o belgenin partilerine dağıtılır."),
                             baglanti_grubu);
    ipucu->setWordWrap(true);
    ipucu->setStyleSheet(QStringLiteral("color: #7a786f; font-size: 11px;"));
    form->addRow(QString(), ipucu);
    duzen->addWidget(baglanti_grubu);
    connect(belge_turu, &QComboBox::currentIndexChanged, this, &MasrafFisiPenceresi::_belge_turu_degisti);
    connect(belge_kutusu, &AranabilirKutu::secim_yapildi, this, &MasrafFisiPenceresi::_belge_secildi);
    // The items were added before the signal was connected, so this direct call sets the opening
    // state: free, with the document box disabled.
    _belge_turu_degisti();
    // A stored free voucher stays free: the server refuses a link added afterwards.
    if (_fis && !_fis_id.isEmpty())
        baglanti_grubu->setEnabled(false);
}

QString MasrafFisiPenceresi::_secili_tur() const
{
    // Outside free mode the group is not built and belge_turu does not exist; the kind then reads
    // as empty.
    return belge_turu ? belge_turu->currentData().toString() : QString();
}

// Drops the former link and its partner first, so that an invoice of one kind cannot stay linked
// while the box shows the other. The partner list is refreshed last, because the partner that was
// left out may be offered again.
void MasrafFisiPenceresi::_belge_turu_degisti()
{
    const QString tur = _secili_tur();
    _alis_id.clear();
    _satis_id.clear();
    _belge_carisi.clear();
    // Emptied before _belgeleri_getir fills it, so that it holds invoices of the current kind
    // alone.
    _belgeler.clear();
    belge_kutusu->setEnabled(!tur.isEmpty());
    belge_kutusu->kayitlari_ayarla({});
    belge_kutusu->setPlaceholderText(tur.isEmpty() ? C("Serbest fiş — belge seçilmez") : AranabilirKutu::varsayilan_ipucu());
    if (!tur.isEmpty())
        belge_kutusu->kayitlari_ayarla(_belgeleri_getir(tur));
    _cari_listesini_tazele();
}

// Returns short records (id and etiket) for the search box and, as a side effect, keeps the whole
// invoices in _belgeler, where _belge_secildi finds the partner. After a failed call the box has
// nothing to choose, and _govde refuses to save until the kind is set back to free.
QList<QJsonObject> MasrafFisiPenceresi::_belgeleri_getir(const QString& tur)
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return {};
    QJsonArray faturalar;
    try {
        // No period: documents of every period can carry expenses.
        faturalar = tur == masraf_penceresi_ic::ALIS ? api.alis_faturalari(sirket) : api.satis_faturalari(sirket);
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Belgeler alınamadı"));
        return {};
    }
    QList<QJsonObject> kayitlar;
    for (const QJsonValue& v : std::as_const(faturalar)) {
        const QJsonObject f = v.toObject();
        const QString id = deger_metni(f.value(QStringLiteral("id")));
        _belgeler.insert(id, f);
        kayitlar << QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("etiket"), _belge_etiketi(f, tur)}};
    }
    return kayitlar;
}

// Builds the text to search and pick by: a purchase is named by its parti_no when it has one,
// otherwise fis_no is used, and "-" when that is empty as well. Partner, date and amount follow
// where present, as in "P-7  —  partner  —  05.03.2026  —  amount".
QString MasrafFisiPenceresi::_belge_etiketi(const QJsonObject& f, const QString& tur)
{
    QStringList parcalar;
    const QString parti = deger_metni(f.value(QStringLiteral("parti_no"))).trimmed();
    const QString fis = deger_metni(f.value(QStringLiteral("fis_no"))).trimmed();
    if (tur == masraf_penceresi_ic::ALIS && !parti.isEmpty())
        parcalar << parti;
    else if (!fis.isEmpty())
        parcalar << fis;
    else
        parcalar << QStringLiteral("-");
    const QString cari = deger_metni(f.value(QStringLiteral("cari_unvan"))).trimmed();
    if (!cari.isEmpty())
        parcalar << cari;
    // The first ten characters are the date part: "2026-03-05T00:00:00" is cut to "2026-03-05". A
    // text that is no date just leaves this part out.
    const QDate tarih = QDate::fromString(deger_metni(f.value(QStringLiteral("tarih"))).left(10), Qt::ISODate);
    if (tarih.isValid())
        parcalar << tarih.toString(QStringLiteral("dd.MM.yyyy"));
    const QJsonValue ana = f.value(QStringLiteral("ana_para_tutari"));
    const QJsonValue net = f.value(QStringLiteral("net_tutar"));
    // ana_para_tutari goes first; net_tutar stands in when it is absent, null or empty. An amount
    // of zero is still a value and is shown.
    const QJsonValue tutar = !ana.isNull() && !ana.isUndefined() && !deger_metni(ana).isEmpty() ? ana : net;
    if (!tutar.isNull() && !tutar.isUndefined() && !deger_metni(tutar).isEmpty())
        parcalar << para_yaz(tutar);
    return parcalar.join(QStringLiteral("  —  "));
}

void MasrafFisiPenceresi::_belge_secildi(const QJsonObject& kayit)
{
    const QString id = deger_metni(kayit.value(QStringLiteral("id")));
    // A record that is not among the invoices last fetched changes nothing: the link and the
    // left-out partner stay as they are.
    if (!_belgeler.contains(id))
        return;
    const QJsonObject f = _belgeler.value(id);
    const QString tur = _secili_tur();
    // One id is set and the other emptied, so a voucher is not linked to both kinds. In free mode
    // these two feed the digest of _girdi_ozeti, while _govde reads the document box itself.
    _alis_id = tur == masraf_penceresi_ic::ALIS ? id : QString();
    _satis_id = tur == masraf_penceresi_ic::SATIS ? id : QString();
    _belge_carisi = deger_metni(f.value(QStringLiteral("business_partner_id")));
    // The partner chosen earlier may be the one this document belongs to, so the list is filtered
    // again and the choice checked.
    _cari_listesini_tazele();
}

// ---------------------------------------------------------------------------------------
// Lines and totals

void MasrafFisiPenceresi::_yaz(int satir, int sutun, const QString& metin)
{
    // The cell is made on the first write; alignment and flags are set just then, and later writes
    // change the text alone. The amount cell is not editable because it is worked out from count
    // and price.
    QTableWidgetItem* h = tablo->item(satir, sutun);
    if (!h) {
        h = new QTableWidgetItem;
        if (sutun != AD)
            h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (sutun == TUTAR)
            h->setFlags(h->flags() & ~Qt::ItemIsEditable);
        tablo->setItem(satir, sutun, h);
    }
    h->setText(metin);
}

int MasrafFisiPenceresi::_satir_ekle()
{
    // While the guard lives, _hucre_degisti ignores the cells written below. The new row has no
    // price, so the totals would not change anyway.
    const auto kilit = fatura_ortak::kilitle(_kilit);
    const int satir = tablo->rowCount();
    tablo->insertRow(satir);
    // The preset count "1" is known to _girdi_ozeti as an untouched cell. Another preset here
    // would have to be changed there too, or a blank row would count as typed input.
    for (int c = 0; c < KOLONLAR.size(); ++c)
        _yaz(satir, c, c == ADET ? QStringLiteral("1") : QString());
    tablo->setCurrentCell(satir, AD);
    return satir;
}

void MasrafFisiPenceresi::_satir_sil()
{
    const int satir = tablo->currentRow();
    if (satir < 0)
        return;
    tablo->removeRow(satir);
    // Removing a row does not come through itemChanged, so the totals are rewritten here. The last
    // row may go as well; _govde then refuses the empty voucher.
    _toplami_yaz();
}

// An absent cell, an empty one and an unreadable one can all come back as nothing. Where the
// difference matters, as in _govde, the text itself is looked at.
std::optional<Ondalik> MasrafFisiPenceresi::_oku(int satir, int sutun) const
{
    const QTableWidgetItem* h = tablo->item(satir, sutun);
    if (!h)
        return std::nullopt;
    return girdi_oku(h->text());
}

void MasrafFisiPenceresi::_hucre_degisti(QTableWidgetItem* hucre)
{
    // The method writes the amount cell itself, which raises the same signal again; the guard and
    // the column test keep it from running in a circle.
    if (_kilit || !hucre || hucre->column() == TUTAR)
        return;
    const int satir = hucre->row();
    {
        const auto kilit = fatura_ortak::kilitle(_kilit);
        // Count 3 and price 0.333 give 0.999, shown as 1.00. With the count cell emptied the count
        // is 1 and the amount becomes 0.33.
        const auto fiyat = _oku(satir, FIYAT);
        // The count counts as 1 when empty, unreadable or zero, as in the totals and the
        // saved line; an amount without a price would be a figure nothing adds up to.
        if (fiyat)
            _yaz(satir, TUTAR, para_yaz((masraf_penceresi_ic::adet_ya_da_bir(_oku(satir, ADET)) * *fiyat).yuvarla(2)));
        else
            _yaz(satir, TUTAR, QString());
    }
    _toplami_yaz();
}

MasrafFisiPenceresi::Toplamlar MasrafFisiPenceresi::_toplamlar() const
{
    Toplamlar t;
    // Adds up the rounded row amounts, not the exact products, so the total agrees with the
    // figures in the table: two rows of 3 × 0.333 make 1.00 + 1.00 = 2.00, not 1.998. Rows without
    // a readable price are left out.
    for (int r = 0; r < tablo->rowCount(); ++r) {
        const auto fiyat = _oku(r, FIYAT);
        if (!fiyat)
            continue;
        const Ondalik tutar = (masraf_penceresi_ic::adet_ya_da_bir(_oku(r, ADET)) * *fiyat).yuvarla(2);
        t.brut += tutar;
        // The tax is taken from the rounded amount. A rate that does not read counts as zero in
        // this running total, but stops the save in _govde.
        t.vergi += vergi_kurali::satir_vergisi(tutar, _oku(r, ORAN).value_or(Ondalik()));
    }
    t.net = t.brut + t.vergi;
    return t;
}

void MasrafFisiPenceresi::_toplami_yaz()
{
    const Toplamlar t = _toplamlar();
    toplam_etiketi->setText(C("Brüt: {d1}   Vergi: {d2}   Toplam: {d3}",
                              {{"d1", para_yaz(t.brut)}, {"d2", para_yaz(t.vergi)}, {"d3", para_yaz(t.net)}}));
}

// ---------------------------------------------------------------------------------------
// Payment way

void MasrafFisiPenceresi::_odeme_degisti()
{
    const QString sekil = odeme_kutusu->currentData().toString();
    // The register belongs to KASA alone; the partner is optional there and required for CARI. A
    // disabled box keeps its choice, so switching back brings it up again, and _govde leaves it
    // out of the body meanwhile.
    kasa_kutusu->setEnabled(sekil == KASA);
    cari_kutusu->setEnabled(sekil != ODENMIS);
    if (sekil == KASA)
        odeyen_ipucu->setText(C("İsteğe bağlı: paranın kime ödendiği kasa hareketinde görünür."));
    else if (sekil == CARI)
        odeyen_ipucu->setText(C("Masrafı ALAN tarafı seçin (nakliyeci, gümrükçü). Faturanın tedarikçisi listede yok: onun alacağı "
                                "gönderdiği malın bedeli, bu masraf ona yazılamaz."));
    else
        odeyen_ipucu->setText(C("Bu masraf hiçbir hesaba yazılmıyor; yalnızca maliyete giriyor."));
}

// ---------------------------------------------------------------------------------------
// Loading a stored voucher

void MasrafFisiPenceresi::_fisi_yukle()
{
    // Dereferences _fis, so it may be called just when a stored voucher was given, as the
    // constructor does.
    const QJsonObject& f = *_fis;
    // "2026-03-05" is split into year, month and day and written back as "05.03.2026", the form
    // girilen_tarih reads. A date of another shape leaves today's date standing.
    const QStringList tarih = deger_metni(f.value(QStringLiteral("tarih"))).left(10).split(QLatin1Char('-'));
    if (tarih.size() == 3)
        tarih_alani->setText(tarih.at(2) + QLatin1Char('.') + tarih.at(1) + QLatin1Char('.') + tarih.at(0));
    aciklama_alani->setText(deger_metni(f.value(QStringLiteral("aciklama"))));
    const int sekil = odeme_kutusu->findData(deger_metni(f.value(QStringLiteral("odeme_sekli"))));
    if (sekil >= 0) {
        const QSignalBlocker sessiz(odeme_kutusu);
        odeme_kutusu->setCurrentIndex(sekil);
    }
    const int kasa = kasa_kutusu->findData(deger_metni(f.value(QStringLiteral("cash_register_id"))));
    if (kasa >= 0)
        kasa_kutusu->setCurrentIndex(kasa);
    const QString cari = deger_metni(f.value(QStringLiteral("business_partner_id")));
    if (!cari.isEmpty())
        cari_kutusu->secili_yap(cari);

    QJsonArray kalemler;
    try {
        kalemler = api.masraf_fisi_kalemleri(_fis_id);
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Fiş kalemleri alınamadı"));
        kalemler = QJsonArray();
    }
    if (kalemler.isEmpty()) {
        _satir_ekle();
        return;
    }
    {
        // The amounts are shown as stored: the guard keeps _hucre_degisti from replacing them with
        // count times price until the user edits the row. The totals written at the end are worked
        // out from count, price and rate.
        const auto kilit = fatura_ortak::kilitle(_kilit);
        for (const QJsonValue& v : std::as_const(kalemler)) {
            const QJsonObject k = v.toObject();
            const int r = _satir_ekle();
            _yaz(r, AD, deger_metni(k.value(QStringLiteral("ad"))));
            _yaz(r, ADET, sayi_yaz(k.value(QStringLiteral("adet")), 3, QStringLiteral("1")));
            _yaz(r, FIYAT, sayi_yaz(k.value(QStringLiteral("birim_fiyat")), 4, QStringLiteral("0")));
            // Rates keep their decimals: a stored 8.5 rounded to 8 would be saved as 8.
            _yaz(r, ORAN, sayi_yaz(k.value(QStringLiteral("vergi_orani")), -1, QStringLiteral("0")));
            _yaz(r, TUTAR, para_yaz(k.value(QStringLiteral("tutar")), QStringLiteral("0")));
        }
    }
    _toplami_yaz();
}

// ---------------------------------------------------------------------------------------
// Save

std::optional<QJsonObject> MasrafFisiPenceresi::_govde(QString* hata) const
{
    using namespace masraf_penceresi_ic;
    // Builds the request without changing the form, so _yanitsiz_kaydedildi and _ekrandaki_kayit
    // can use it for comparing as well as _kaydet for saving. At the first obstacle it returns
    // nothing and writes the reason through hata, which must therefore point to a string.
    const auto sirket = api.aktif_sirket.al();
    if (!sirket) {
        *hata = C("Önce şirket seçin.");
        return std::nullopt;
    }
    const auto tarih = girilen_tarih(tarih_alani->text());
    if (!tarih) {
        *hata = C("Tarihi GG.AA.YYYY biçiminde girin.");
        return std::nullopt;
    }
    QJsonArray kalemler;
    for (int r = 0; r < tablo->rowCount(); ++r) {
        auto metin = [&](int sutun) { return tablo->item(r, sutun) ? tablo->item(r, sutun)->text() : QString(); };
        const QString ad = metin(AD).trimmed();
        const auto fiyat = _oku(r, FIYAT);
        // A price typed but unreadable is not a blank row: it is named below.
        if (ad.isEmpty() && metin(FIYAT).trimmed().isEmpty())
            continue;
        // A row holding just a count or a rate was passed over above as blank; one with a price
        // needs a name. Messages count rows from 1, hence r + 1.
        if (ad.isEmpty()) {
            *hata = C("Satır {d1}: masrafın adını yazın.", {{"d1", QString::number(r + 1)}});
            return std::nullopt;
        }
        // Every number goes out as typed or not at all: an unreadable rate would be saved
        // as no tax, a negative count refused later in the server's words.
        for (const auto& [sutun, kural] : {std::pair{ADET, SAYI_KURALI}, std::pair{FIYAT, FIYAT_KURALI}, std::pair{ORAN, ORAN_KURALI}}) {
            // A count that does not read is one piece, as the row's amount shows it.
            if (sutun == ADET && !girdi_oku(metin(ADET)))
                continue;
            // The cells are tried in the order count, price, rate, and the first one at fault ends
            // the check, so the user is told of one thing at a time.
            if (const auto e = sayi_hatasi(metin(sutun), C(KOLONLAR.at(sutun)), kural)) {
                *hata = satir_iletisi(r + 1, *e);
                return std::nullopt;
            }
        }
        // Stops a named row without a price before *fiyat is dereferenced below.
        if (!fiyat) {
            *hata = C("Satır {d1}: birim fiyat girin.", {{"d1", QString::number(r + 1)}});
            return std::nullopt;
        }
        // The same formula as in _hucre_degisti and _toplamlar, so the size is checked on the
        // figure the user sees. A change to the rounding has to be made in all three places.
        const Ondalik tutar = (adet_ya_da_bir(_oku(r, ADET)) * *fiyat).yuvarla(2);
        if (const auto e = buyukluk_hatasi(tutar, C(KOLONLAR.at(TUTAR)))) {
            *hata = satir_iletisi(r + 1, *e);
            return std::nullopt;
        }
        const auto oran = _oku(r, ORAN);
        // The figures go out as text, which keeps their decimal digits away from JSON's
        // floating-point numbers. The amount is used for the check above and is not part of the
        // line.
        kalemler.append(QJsonObject{{QStringLiteral("ad"), ad},
                                    {QStringLiteral("adet"), adet_ya_da_bir(_oku(r, ADET)).sade_metin()},
                                    {QStringLiteral("birim_fiyat"), fiyat->metin()},
                                    {QStringLiteral("vergi_orani"), oran && !oran->sifir_mi() ? oran->sade_metin() : QStringLiteral("0")}});
    }
    if (kalemler.isEmpty()) {
        *hata = C("En az bir masraf satırı girin.");
        return std::nullopt;
    }
    // Rows that pass one by one can still add up, with their tax, to more than the total may be.
    if (const auto e = buyukluk_hatasi(_toplamlar().net, C("Fiş toplamı"))) {
        *hata = *e;
        return std::nullopt;
    }
    const QString sekil = odeme_kutusu->currentData().toString();
    const auto cari = cari_kutusu->secili_kayit();
    if (sekil == CARI && !cari) {
        *hata = C("Cariye yazılan masrafta kime borçlanıldığı seçilmeli.");
        return std::nullopt;
    }
    // With no register defined, the box has no current data and a cash voucher would go out naming
    // none.
    if (sekil == KASA && kasa_kutusu->count() == 0) {
        *hata = C("Önce Tanımlar > Kasa tanımları bölümünden bir kasa oluşturun.");
        return std::nullopt;
    }
    // In free mode the link is the document box's current choice: a box emptied or edited
    // since links nothing.
    QString alis = _alis_id, satis = _satis_id;
    if (_serbest) {
        // A stored free voucher comes through here too: its group is disabled at the free kind, so
        // both links go out as null.
        const QString tur = _secili_tur();
        const auto secili = belge_kutusu->secili_kayit();
        const QString id = secili ? deger_metni(secili->value(QStringLiteral("id"))) : QString();
        alis = tur == ALIS ? id : QString();
        satis = tur == SATIS ? id : QString();
        if (!tur.isEmpty() && id.isEmpty()) {
            *hata = C("Bağlanacak belgeyi listeden seçin ya da türü 'Serbest' yapın.");
            return std::nullopt;
        }
    }
    const QString para = _para_birimi();
    const QString aciklama = aciklama_alani->text().trimmed();
    const auto kullanici = api.kullanici_id();
    // Fields that do not apply are sent as null, whatever their boxes still hold. KASA with a
    // partner sends both the register and the partner, CARI sends the partner alone, and ODENMIS
    // sends neither.
    return QJsonObject{
        {QStringLiteral("tenant_id"), sirket->value(QStringLiteral("tenant_id"))},
        {QStringLiteral("company_id"), sirket->value(QStringLiteral("id"))},
        {QStringLiteral("tarih"), tarih->toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("purchase_invoice_id"), kimlik_ya_da_null(alis)},
        {QStringLiteral("sales_invoice_id"), kimlik_ya_da_null(satis)},
        {QStringLiteral("odeme_sekli"), sekil},
        {QStringLiteral("cash_register_id"), sekil == KASA ? QJsonValue(kasa_kutusu->currentData().toString()) : QJsonValue()},
        {QStringLiteral("business_partner_id"), sekil != ODENMIS && cari ? cari->value(QStringLiteral("id")) : QJsonValue()},
        {QStringLiteral("para_birimi"), para},
        {QStringLiteral("aciklama"), aciklama.isEmpty() ? QJsonValue() : QJsonValue(aciklama)},
        {QStringLiteral("olusturan_kullanici_id"), kullanici ? QJsonValue(*kullanici) : QJsonValue()},
        {QStringLiteral("kalemler"), kalemler},
    };
}

void MasrafFisiPenceresi::_kaydet()
{
    // A refusal from _govde is shown in the status line and the window stays open for correction.
    // Failures while sending are reported within _gonder, so nothing is added for them here.
    QString hata;
    const auto govde = _govde(&hata);
    if (!govde) {
        durum_etiketi->setText(hata);
        return;
    }
    if (_gonder(*govde))
        accept();
}

bool MasrafFisiPenceresi::_gonder(const QJsonObject& govde)
{
    const QString baslik = C("Fiş kaydedilemedi");
    // Shared by two routes: the edit of a stored voucher, and _istek when the new voucher turns
    // out to be stored already. The request id is taken out of a copy before the update is sent,
    // so the caller's body keeps it.
    auto guncelle = [this](const QString& id, const QJsonObject& g) {
        QJsonObject d = g;
        d.remove(yanitsiz_istekler::ISTEK_KIMLIGI);
        return api.masraf_fisi_guncelle(id, d);
    };
    if (_fis) {
        try {
            // Lives inside the try block, so on an exception it is destroyed before the handler
            // shows its message.
            const BeklemeGostergesi bekleme(kaydet_butonu);
            guncelle(_fis_id, govde);
            return true;
        } catch (const std::exception& e) {
            guncelleme_hatasi_goster(this, e, baslik);
            return false;
        }
    }
    // A new voucher, repeat-safe; after a lost reply it may be the voucher the repeat found.
    return _istek
        .gonder(
            api, this, govde, _fis_id, [this](const QJsonObject& g) { return api.masraf_fisi_olustur(g); }, guncelle, kaydet_butonu,
            baslik)
        .has_value();
}

QString MasrafFisiPenceresi::_girdi_ozeti() const
{
    // The parts are in a fixed order, and an empty choice adds an empty part instead of none, so
    // that the same place always means the same input.
    QStringList parcalar{tarih_alani->text(), aciklama_alani->text(), odeme_kutusu->currentData().toString(),
                         kasa_kutusu->currentData().toString(), _alis_id, _satis_id};
    if (const auto cari = cari_kutusu->secili_kayit())
        parcalar << deger_metni(cari->value(QStringLiteral("id")));
    else
        parcalar << QString();
    for (int r = 0; r < tablo->rowCount(); ++r) {
        QStringList hucreler;
        // Stops at ORAN: the amount is worked out from the other cells and is no input of its own.
        for (int c = AD; c <= ORAN; ++c) {
            const QTableWidgetItem* h = tablo->item(r, c);
            hucreler << (h ? h->text().trimmed() : QString());
        }
        // A row as the window makes it (nothing but the preset count) holds nothing typed.
        const bool bos = hucreler.at(AD).isEmpty() && hucreler.at(FIYAT).isEmpty() && hucreler.at(ORAN).isEmpty()
                         && (hucreler.at(ADET).isEmpty() || hucreler.at(ADET) == u"1");
        if (!bos)
            parcalar << hucreler.join(QLatin1Char('\x1f'));
    }
    // Control characters separate the cells and the parts, as they are not expected in typed text.
    // Without them "ab" beside "c" and "a" beside "bc" would give the same digest.
    return parcalar.join(QLatin1Char('\x1e'));
}

bool MasrafFisiPenceresi::degisiklik_var() const
{
    // Compares what is there now with what was there on opening, so an entry typed and then taken
    // back is no change.
    return _girdi_ozeti() != _acilis_ozeti;
}

// Has three outcomes: accepted when the voucher proves to be stored, rejected when the user
// leaves, and no end at all when the user stays. The waiting request is settled before the
// question about typed input, because its answer may make that question needless.
void MasrafFisiPenceresi::reject()
{
    // The user leaving while a save waits for the server has been asked about leaving already.
    bool soruldu = false;
    if (!_fis) {
        // Found stored by a repeat: saved, whatever followed.
        if (!_fis_id.isEmpty()) {
            QDialog::accept();
            return;
        }
        const QString sirket = api.aktif_sirket_id();
        if (_istek.yanitsiz(sirket)) {
            // The entry on the screen, when it is not the kept one, is named apart: leaving
            // loses it, whatever becomes of the kept one. No keeps the window as it is.
            yanitsiz_kayit::Sonuclar sonuc;
            if (!yanitsiz_kayit::ayrilmadan_once(api, this, yanitsiz_istekler::Tur::MasrafFisi, sirket, &sonuc, _ekrandaki_kayit()))
                return;
            // During the call above a notice can reach _yanitsiz_kaydedildi, whose QDialog::accept
            // hides the window; going on would override that result with a rejection.
            if (!isVisible())
                return;   // the answer has ended the window already
            // This window's voucher stored as the window holds it: saved. Another kept voucher
            // found stored, or its own refused, is no save of what the window holds.
            if (!_fis_id.isEmpty()) {
                QDialog::accept();
                return;
            }
            soruldu = yanitsiz_kayit::ulasilamadi(sonuc);
        }
    }
    // Escape, "Vazgeç" and the window's close button alike: typed input is not thrown away
    // unasked (No, the default, keeps the window as it is).
    if (!soruldu && degisiklik_var()
        && QMessageBox::question(this, C("Kaydedilmedi"),
                                 C("Kaydedilmemiş bilgiler var. Fiş kaydedilmeden kapatılsın mı? Girdikleriniz kaybolacak."),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    QDialog::reject();
}

void MasrafFisiPenceresi::_yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit)
{
    // Passes over other kinds of document, a window that edits a stored voucher, a window whose
    // voucher is already known as stored, and requests that are not this window's own.
    if (tur != yanitsiz_istekler::Tur::MasrafFisi || _fis || !_fis_id.isEmpty() || !_istek.kendisi_mi(govde))
        return;
    QString hata;
    auto simdiki = _govde(&hata);
    // The body that was sent carries its request id. The fresh one needs the same id, or the two
    // would differ even with nothing changed.
    if (simdiki)
        simdiki->insert(yanitsiz_istekler::ISTEK_KIMLIGI, _istek.kimlik());
    // Unchanged: the window holds what is stored and ends as saved. Changed: the stored
    // voucher was told on its own, and the window's next save writes what it holds into it
    // (the request remembers it).
    _kendi_kaydedildi = true;
    // A form that no longer passes _govde counts as changed too. The window then stays open, and
    // since _kendi_kaydedildi is set, ac() reports a saved voucher even if the user cancels
    // afterwards.
    if (simdiki && *simdiki == govde) {
        _fis_id = deger_metni(kayit.value(QStringLiteral("id")));
        QDialog::accept();
    }
}

QString MasrafFisiPenceresi::_para_birimi() const
{
    // A stored voucher keeps its own currency; a new one takes the company's.
    QString para = _fis ? deger_metni(_fis->value(QStringLiteral("para_birimi"))).trimmed() : QString();
    // The company is asked only when the voucher gave no currency. If the company has none either,
    // EUR is used.
    if (para.isEmpty())
        if (const auto sirket = api.aktif_sirket.al())
            para = deger_metni(sirket->value(QStringLiteral("ana_para_birimi"))).trimmed();
    return para.isEmpty() ? QStringLiteral("EUR") : para;
}

QString MasrafFisiPenceresi::_ekrandaki_kayit() const
{
    using namespace masraf_penceresi_ic;
    // An empty result means there is nothing to name apart from the waiting request: either the
    // form is as it was opened, or its body equals the one already kept.
    if (!degisiklik_var())
        return QString();
    QString hata;
    auto simdiki = _govde(&hata);
    if (simdiki) {
        simdiki->insert(yanitsiz_istekler::ISTEK_KIMLIGI, _istek.kimlik());
        // QJsonObject compares keys and values, so this asks whether the screen still holds
        // exactly what was sent. The request id is inserted first because the kept body has it.
        if (const auto kayitli = _istek.yanitsiz(api.aktif_sirket_id()); kayitli && *kayitli == *simdiki)
            return QString();
        return yanitsiz_kayit::istek_adi(yanitsiz_istekler::Tur::MasrafFisi, *simdiki);
    }
    // Not savable as it stands (a row without a price, a date half typed): named by what it
    // holds all the same.
    const auto tarih = girilen_tarih(tarih_alani->text());
    QJsonArray kalemler;
    // More lenient than _govde, as this serves just for naming the entry: rows without a name are
    // left out, and a number that does not read becomes null instead of ending the work.
    for (int r = 0; r < tablo->rowCount(); ++r) {
        const QTableWidgetItem* ad = tablo->item(r, AD);
        if (!ad || ad->text().trimmed().isEmpty())
            continue;
        const auto hucre = [this, r](int c) {
            const auto d = _oku(r, c);
            return d ? QJsonValue(d->sade_metin()) : QJsonValue();
        };
        kalemler.append(QJsonObject{{QStringLiteral("ad"), ad->text().trimmed()},
                                    {QStringLiteral("adet"), hucre(ADET)},
                                    {QStringLiteral("birim_fiyat"), hucre(FIYAT)},
                                    {QStringLiteral("vergi_orani"), hucre(ORAN)}});
    }
    // A date that does not read is passed on as typed, so the user can recognise the entry. This
    // object is used for the name and is not sent as a voucher.
    return yanitsiz_kayit::istek_adi(
        yanitsiz_istekler::Tur::MasrafFisi,
        QJsonObject{{QStringLiteral("tarih"), tarih ? tarih->toString(QStringLiteral("yyyy-MM-dd")) : tarih_alani->text().trimmed()},
                    {QStringLiteral("para_birimi"), _para_birimi()},
                    {QStringLiteral("kalemler"), kalemler}});
}
