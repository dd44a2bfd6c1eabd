/*
 * Lists the expense vouchers of the active company and adds, edits, deletes and prints them. Each
 * time the page is shown it reloads: the vouchers are fetched, their row texts, search texts and
 * amounts are prepared once, and the filter then picks the rows to show. Typing in the search box
 * runs only the filter. The records, the amounts and the model's rows share one index order, and a
 * second list follows the visible order so that a selected row leads back to its voucher. Partners
 * of linked invoices are fetched on edit and cached until the next reload.
 */
#include "sayfalar/ticaret/fisler_page.h"

#include "api_client.h"
#include "belge.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "liste_etiketi.h"
#include "masraf_metni.h"
#include "sayfalar/ticaret/fatura_ekrani_temeli.h"
#include "sayfalar/ticaret/masraf_fisi_penceresi.h"
#include "table_utils.h"
#include "tablo_modeli.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

// The order must match the values returned by _satir and the column constants used in the
// constructor. These are source texts, translated when the header is built.
const QStringList FislerPage::KOLONLAR{M("Fiş no"), M("Tarih"), M("İlgili"), M("Bağlı belge"), M("Açıklama"), M("Ödeme#tip"), M("Tutar")};

namespace fisler_sayfasi_ic {

QPushButton* arac_dugmesi(const char* glif_adi, const char* renk, const QString& metin, QWidget* ebeveyn)
{
    auto* d = new QPushButton(ikon(QString::fromLatin1(glif_adi), QColor(QString::fromLatin1(renk)), 16), metin, ebeveyn);
    d->setCursor(Qt::PointingHandCursor);
    return d;
}

// Text made only of blanks counts as empty: "  " gives "-", and " 12 " gives "12".
QString ya_da_tire(const QString& metin)
{
    return metin.trimmed().isEmpty() ? QStringLiteral("-") : metin.trimmed();
}

} // namespace fisler_sayfasi_ic

// Builds the widgets and connections without calling the server; the first fetch comes from
// showEvent.
FislerPage::FislerPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using fisler_sayfasi_ic::arac_dugmesi;
    setObjectName(QStringLiteral("fisler_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);

    auto* arac = new QHBoxLayout;
    arac->setSpacing(8);
    yeni_butonu = arac_dugmesi(glif("plus"), "#185fa5", C("  Serbest fiş"), this);
    yeni_butonu->setToolTip(C("Bir faturaya bağlı olmayan masraf: ofis gideri, kırtasiye, faturasız fiş. Hiçbir partiye dağıtılmaz."));
    duzenle_butonu = arac_dugmesi(glif("pen"), "#5f5e5a", C("  Düzenle"), this);
    sil_butonu = arac_dugmesi(glif("trash"), "#a32d2d", C("  Sil"), this);
    yazdir_butonu = arac_dugmesi(glif("file-pdf"), "#a3432d", C("  Yazdır"), this);
    yazdir_butonu->setToolTip(C("Seçili kaydın belge çıktısını PDF olarak kaydeder"));
    for (QPushButton* d : {yeni_butonu, duzenle_butonu, sil_butonu, yazdir_butonu})
        arac->addWidget(d);
    connect(yeni_butonu, &QPushButton::clicked, this, &FislerPage::_yeni);
    connect(duzenle_butonu, &QPushButton::clicked, this, &FislerPage::_duzenle);
    connect(sil_butonu, &QPushButton::clicked, this, &FislerPage::_sil);
    connect(yazdir_butonu, &QPushButton::clicked, this, &FislerPage::_yazdir);
    arac->addStretch(1);
    arac->addWidget(new QLabel(C("Ara:"), this));
    arama_alani = new QLineEdit(this);
    arama_alani->setPlaceholderText(C("Fiş no, açıklama, parti..."));
    arama_alani->setMinimumWidth(220);
    arama_alani->setClearButtonEnabled(true);
    // Also fires when the clear button empties the field, which brings all rows back.
    connect(arama_alani, &QLineEdit::textChanged, this, &FislerPage::_tabloyu_doldur);
    arac->addWidget(arama_alani);
    duzen->addLayout(arac);

    bilgi_seridi = new QLabel(C("Masraf, bağlı olduğu faturanın carisine YAZILMAZ. Tedarikçinin alacağı gönderdiği malın bedelidir; "
                                "nakliye ya da gümrük onun hesabına eklenemez. Fişteki tutar partilerin maliyetine dağıtılır, ödemesi "
                                "ise fişte seçilen şekle göre kasaya ya da ilgili cariye işlenir."),
                              this);
    bilgi_seridi->setWordWrap(true);
    bilgi_seridi->setStyleSheet(QStringLiteral("background: #f2f7fc; border-radius: 8px; padding: 9px 12px; color: #2d5170; font-size: 12px;"));
    duzen->addWidget(bilgi_seridi);

    tablo = new QTableView(this);
    QStringList basliklar;
    for (const QString& k : KOLONLAR)
        basliklar << C(k);
    // The table is the model's parent, so the model is destroyed with it.
    tablo_modeli = new TabloModeli(basliklar, tablo);
    tablo->setModel(tablo_modeli);
    tablo_modeli->sutun_bicimi(TUTAR, {Qt::AlignRight | Qt::AlignVCenter, {}, false});
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // _secili depends on this pair of settings: it asks whether a whole row is selected and
    // expects at most one.
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setAlternatingRowColors(true);
    tablo->verticalHeader()->hide();
    kolonlari_ayarla(tablo, {ILGILI, BAGLI_BELGE, ACIKLAMA});
    // The clicked index is not used: the press has already selected the row, and _duzenle reads
    // the selection as it does for the button.
    connect(tablo, &QTableView::doubleClicked, this, [this] { _duzenle(); });
    duzen->addWidget(tablo, 1);

    bilgi_etiketi = new QLabel(this);
    bilgi_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    duzen->addWidget(bilgi_etiketi);
}

// Reloading on each show brings in vouchers that were added or changed elsewhere while another
// page was in front.
void FislerPage::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    _yenile();
}

// Fetches the vouchers and rebuilds everything derived from them. The reply goes into a local
// array first and the members are cleared only afterwards, so a failed fetch leaves the rows, the
// selection data and the total as they were.
void FislerPage::_yenile()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    QJsonArray fisler;
    try {
        fisler = api.masraf_fisleri(sirket);
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Fişler alınamadı"));
        return;
    }
    // Each voucher carries its linked document's numbers, whatever that document's period:
    // the names need neither the company's purchases nor its sales. The partner of a linked
    // document is asked for when a voucher is edited, the one place it is needed.
    _fisler.clear();
    // The four maps are keyed by invoice id. Emptying the partner maps too means that an invoice
    // whose partner has changed is asked again after a reload.
    _alis_adlari.clear();
    _satis_adlari.clear();
    _alis_carileri.clear();
    _satis_carileri.clear();
    _fisler.reserve(fisler.size());
    for (const QJsonValue& v : std::as_const(fisler)) {
        const QJsonObject f = v.toObject();
        _fisler << f;
        // Puts the linked numbers under the key names of an invoice record, the form in which
        // belge_kimligi is given them.
        const QJsonObject bagli{{QStringLiteral("parti_no"), f.value(QStringLiteral("bagli_parti_no"))},
                                {QStringLiteral("fis_no"), f.value(QStringLiteral("bagli_fis_no"))}};
        // A purchase id takes precedence over a sales id, as in the other methods that look at the
        // link. A voucher with neither gets no entry and is shown as free.
        if (const QString alis = deger_metni(f.value(QStringLiteral("purchase_invoice_id"))); !alis.isEmpty())
            _alis_adlari.insert(alis, belge_kimligi(bagli, true));
        else if (const QString satis = deger_metni(f.value(QStringLiteral("sales_invoice_id"))); !satis.isEmpty())
            _satis_adlari.insert(satis, belge_kimligi(bagli, false));
    }
    QVector<TabloModeli::Satir> satirlar;
    satirlar.reserve(_fisler.size());
    tutarlar_.clear();
    tutarlar_.reserve(_fisler.size());
    // The index i ties three places together: the model row's `kayit`, _fisler and tutarlar_. An
    // amount that cannot be read still takes its place in tutarlar_ as an empty value; skipping it
    // would shift the amounts of all later rows.
    for (int i = 0; i < _fisler.size(); ++i) {
        const QJsonObject& f = _fisler.at(i);
        TabloModeli::Satir satir;
        satir.hucreler = _satir(f);
        satir.kayit = i;
        satir.kimlik = deger_metni(f.value(QStringLiteral("id")));
        // Built from the displayed texts, so a search also finds dates, payment names and amounts
        // as they are written in the table. The search text must go through the same folding, or
        // the Turkish i letters would not match.
        satir.aranan = FaturaEkraniTemeli::arama_katla(satir.hucreler.join(QLatin1Char(' ')));
        satirlar << satir;
        tutarlar_ << sayi_oku(f.value(QStringLiteral("net_tutar")));
    }
    tablo_modeli->yaz(std::move(satirlar));
    // Applies the text still in the search box, so a reload keeps the user's filter.
    _tabloyu_doldur();
}

// Fills the partner cache for the voucher's invoice, so that _belge_carisi can answer without a
// request. A free voucher needs nothing and succeeds at once; false comes only after the error has
// been shown.
bool FislerPage::_belge_carisini_getir(const QJsonObject& fis)
{
    const QString alis = deger_metni(fis.value(QStringLiteral("purchase_invoice_id")));
    const QString satis = deger_metni(fis.value(QStringLiteral("sales_invoice_id")));
    if (alis.isEmpty() && satis.isEmpty())
        return true;
    // Tests for the key and not for a value: an invoice without a partner is cached as an empty
    // text and is not fetched again.
    if ((!alis.isEmpty() && _alis_carileri.contains(alis)) || (alis.isEmpty() && _satis_carileri.contains(satis)))
        return true;
    try {
        if (!alis.isEmpty())
            _alis_carileri.insert(alis, deger_metni(api.alis_faturasi(alis).value(QStringLiteral("business_partner_id"))));
        else
            _satis_carileri.insert(satis, deger_metni(api.satis_faturasi(satis).value(QStringLiteral("business_partner_id"))));
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Fatura alınamadı"));
        return false;
    }
    return true;
}

QString FislerPage::_ilgili(const QJsonObject& fis) const
{
    const QString ad = deger_metni(fis.value(QStringLiteral("cari_adi"))).trimmed();
    return ad.isEmpty() ? C("Serbest fiş") : ad;
}

// The name was prepared at the reload; the dash stands in for an id that has no entry.
QString FislerPage::_bagli_belge(const QJsonObject& fis) const
{
    const QString alis = deger_metni(fis.value(QStringLiteral("purchase_invoice_id")));
    if (!alis.isEmpty())
        return belge_ozeti(true, _alis_adlari.value(alis, QStringLiteral("-")));
    const QString satis = deger_metni(fis.value(QStringLiteral("sales_invoice_id")));
    if (!satis.isEmpty())
        return belge_ozeti(false, _satis_adlari.value(satis, QStringLiteral("-")));
    return C("Serbest");
}

// Makes the same choice as _bagli_belge but in the wording passed to the voucher window, where a
// free voucher is also named differently than in the column.
QString FislerPage::_belge_metni(const QJsonObject& fis) const
{
    const QString alis = deger_metni(fis.value(QStringLiteral("purchase_invoice_id")));
    if (!alis.isEmpty())
        return ait_oldugu_belge(true, _alis_adlari.value(alis, QStringLiteral("-")));
    const QString satis = deger_metni(fis.value(QStringLiteral("sales_invoice_id")));
    if (!satis.isEmpty())
        return ait_oldugu_belge(false, _satis_adlari.value(satis, QStringLiteral("-")));
    return C("Serbest fiş");
}

// Reads the cache only, so _belge_carisini_getir must have succeeded first. Without it, an invoice
// not yet fetched would look like one that has no partner, as both give nothing.
std::optional<QString> FislerPage::_belge_carisi(const QJsonObject& fis) const
{
    const QString alis = deger_metni(fis.value(QStringLiteral("purchase_invoice_id")));
    const QString satis = deger_metni(fis.value(QStringLiteral("sales_invoice_id")));
    QString cari;
    if (!alis.isEmpty())
        cari = _alis_carileri.value(alis);
    else if (!satis.isEmpty())
        cari = _satis_carileri.value(satis);
    if (cari.isEmpty())
        return std::nullopt;
    return cari;
}

// One text per column, in the order of KOLONLAR; an added or moved column must change in both
// places and in the column constants.
QStringList FislerPage::_satir(const QJsonObject& fis) const
{
    using fisler_sayfasi_ic::ya_da_tire;
    const QString odeme = deger_metni(fis.value(QStringLiteral("odeme_sekli")));
    // A payment key without a known name comes back empty and is shown as a dash below.
    const QString odeme_adi = masraf_odeme_adi(odeme);
    return {ya_da_tire(deger_metni(fis.value(QStringLiteral("fis_no")))),
            deger_metni(fis.value(QStringLiteral("tarih"))),
            _ilgili(fis),
            _bagli_belge(fis),
            ya_da_tire(deger_metni(fis.value(QStringLiteral("aciklama")))),
            odeme_adi.isEmpty() ? QStringLiteral("-") : odeme_adi,
            para_yaz(fis.value(QStringLiteral("net_tutar")), QStringLiteral("0"))};
}

void FislerPage::_tabloyu_doldur()
{
    // The texts were made at the reload: a keystroke only picks the rows that hold it.
    const QVector<int> sira = tablo_modeli->iceren(FaturaEkraniTemeli::arama_katla(arama_alani->text().trimmed()));
    // The result holds record indexes, valid for _fisler and tutarlar_ alike. The table and
    // _gorunen are both filled from it in the same order, so table row n is _gorunen[n]; changing
    // one without the other would make the buttons act on the wrong voucher.
    tablo_modeli->goster(sira);
    _gorunen.clear();
    _gorunen.reserve(sira.size());
    // The total covers the visible rows only. A row with an unreadable amount is counted but adds
    // nothing: amounts of 100, unreadable and 50 show 3 vouchers and a total of 150.
    Ondalik toplam;
    for (int i : sira) {
        _gorunen << _fisler.at(i);
        if (const std::optional<Ondalik>& net = tutarlar_.at(i))
            toplam += *net;
    }
    bilgi_etiketi->setText(Cn("Toplam {d1} fiş — {d2}", _gorunen.size(), {{"d1", QString::number(_gorunen.size())}, {"d2", para_yaz(toplam)}}));
}

std::optional<QJsonObject> FislerPage::_secili() const
{
    // The row is -1 when there is no current cell. A current cell can also remain after its
    // selection has been cleared, so the row must be selected as well before edit, print or delete
    // may use it.
    const int satir = tablo->currentIndex().row();
    if (satir < 0 || satir >= _gorunen.size() || !tablo->selectionModel()->isRowSelected(satir, QModelIndex()))
        return std::nullopt;
    return _gorunen.at(satir);
}

void FislerPage::_yeni()
{
    if (!api.aktif_sirket.al()) {
        QMessageBox::information(this, C("Uyarı"), C("Önce şirket seçin."));
        return;
    }
    // The empty values stand for no purchase, no sale, no partner, no document text and no stored
    // voucher. The list is fetched again only when the window reports a result.
    if (MasrafFisiPenceresi::ac(api, this, std::nullopt, std::nullopt, std::nullopt, QString(), std::nullopt))
        _yenile();
}

void FislerPage::_duzenle()
{
    const auto fis = _secili();
    if (!fis) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir fiş seçin."));
        return;
    }
    // Turns an empty id into nothing, so the window is told of a missing link and not given a
    // blank id.
    auto kimlik = [&](const char* anahtar) -> std::optional<QString> {
        const QString id = deger_metni(fis->value(QLatin1String(anahtar)));
        return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    };
    // The window must not offer the linked document's partner: without it, no window.
    if (!_belge_carisini_getir(*fis))
        return;
    // _belge_carisi finds its answer here because the fetch above has just filled the cache or
    // found the partner there.
    if (MasrafFisiPenceresi::ac(api, this, kimlik("purchase_invoice_id"), kimlik("sales_invoice_id"), _belge_carisi(*fis),
                                _belge_metni(*fis), *fis))
        _yenile();
}

void FislerPage::_yazdir()
{
    const auto fis = _secili();
    if (!fis) {
        QMessageBox::information(this, C("Yazdır"), C("Listeden bir fiş seçin."));
        return;
    }
    // Built from records fetched now: the list row carries neither lines nor tax breakdown.
    std::optional<RaporCiktisi> cikti;
    try {
        const QString id = deger_metni(fis->value(QStringLiteral("id")));
        const QJsonArray kalemler = api.masraf_fisi_kalemleri(id);
        // The tax breakdown goes into a copy, so the record behind the list row stays as the
        // server sent it.
        QJsonObject kopya = *fis;
        kopya.insert(QStringLiteral("vergi_kirilimi"), api.masraf_fisi_vergi_kirilimi(id));
        cikti = belge::masraf_belgesi(api, kopya, kalemler);
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Belge hazırlanamadı"));
        return;
    }
    cikti->pdf_olarak_kaydet(this);
}

// Deletes the selected voucher after a confirmation. When the server refuses, the list stays as it
// is.
void FislerPage::_sil()
{
    const auto fis = _secili();
    if (!fis) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir fiş seçin."));
        return;
    }
    const QString metin = C("{d1} numaralı, {d2} tutarındaki masraf fişi silinsin mi?\n\nKasadan ödendiyse kasa hareketi de silinir ve "
                            "bağlı partinin maliyeti yeniden hesaplanır. Bu işlem geri alınamaz.",
                            {{"d1", fisler_sayfasi_ic::ya_da_tire(deger_metni(fis->value(QStringLiteral("fis_no"))))},
                             {"d2", para_yaz(fis->value(QStringLiteral("net_tutar")), QStringLiteral("0"))}});
    // No is the default button, so pressing Enter at once does not delete.
    if (QMessageBox::question(this, C("Masraf fişi sil"), metin, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    try {
        // Only the id is sent; the page itself does nothing about the cash entry or the cost that
        // the question mentions.
        api.masraf_fisi_sil(deger_metni(fis->value(QStringLiteral("id"))));
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Silinemedi"));
        return;
    }
    // A full reload, not the removal of one row, keeps the records, amounts, model rows and total
    // in step.
    _yenile();
}
