/*
 * Lists the log entries that match the filters and lets a deletion be undone from its row. Showing
 * the page, pressing Getir or Enter, and a completed undo all lead to yenile(), which reads the
 * company and filters afresh, asks the client, turns each entry into a row of texts and then sets
 * undo buttons on the rows that allow it. Each button carries its own copy of the entry to
 * _geri_al(), which asks, calls the client and reloads. The code tables at the top serve both the
 * filter boxes and the cells, so a code gets the same label in both places.
 */
#include "sayfalar/yonetim/audit_log_page.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "saat.h"
#include "table_utils.h"
#include "tablo_modeli.h"
#include "tarih_alani.h"
#include "yetki.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace log_sayfasi_ic {

// Undoing a deletion needs, besides the audit log's own right, the right that deleting the
// record needed: without it no "Geri al" is offered, since the server would only refuse it.
// A kind not listed here needs nothing more.
bool geri_alinabilir_mi(const ApiClient& api, const QString& varlik)
{
    // Maps a record kind to the right its undo needs, so "fire" asks for "stok" and "masraf_fisi"
    // for "masraf". Built on the first call and kept, since the function runs once for each
    // undoable entry of a reload.
    static const QHash<QString, QString> HAKLAR{
        {QStringLiteral("cari"), QStringLiteral("tanimlar")},          {QStringLiteral("stok"), QStringLiteral("tanimlar")},
        {QStringLiteral("kasa"), QStringLiteral("tanimlar")},          {QStringLiteral("sirket"), QStringLiteral("tanimlar")},
        {QStringLiteral("depo"), QStringLiteral("tanimlar")},          {QStringLiteral("kasa_hareketi"), QStringLiteral("kasa")},
        {QStringLiteral("liste_ogesi"), QStringLiteral("ayarlar")},    {QStringLiteral("not"), QStringLiteral("defter")},
        {QStringLiteral("fire"), QStringLiteral("stok")},              {QStringLiteral("alis_faturasi"), QStringLiteral("alis")},
        {QStringLiteral("satis_faturasi"), QStringLiteral("satis")},   {QStringLiteral("masraf_fisi"), QStringLiteral("masraf")}};
    if (varlik == u"kullanici") {
        // User cards are the administrator's.
        const std::optional<QJsonObject> ben = api.kullanici.al();
        // With no user held, the button is offered; a refusal would then reach the user through
        // the error box of _geri_al().
        return !ben || ben->value(QStringLiteral("rol")).toString() == u"admin";
    }
    const auto it = HAKLAR.constFind(varlik);
    // The end test must come first: it keeps it.value() from being read for a kind that is not in
    // the table.
    return it == HAKLAR.constEnd() || var_mi(api, it.value());
}

// The code is what goes to the server and what entries are matched by, so it must stay as the
// server writes it; label and colour are for display and can change freely.
const QList<IslemAdi> ISLEM_ADLARI{
    {QStringLiteral("ekleme"), M("Ekleme"), "#1e7d3a"},
    {QStringLiteral("guncelleme"), M("Güncelleme"), "#b8860b"},
    {QStringLiteral("silme"), M("Silme"), "#b3261e"},
    {QStringLiteral("giris"), M("Oturum açma"), "#185fa5"},
    {QStringLiteral("cikis"), M("Oturum kapatma"), "#5f5e5a"},
    {QStringLiteral("hata"), M("Hata"), "#b3261e"},
};

// A kind that is missing here, such as "masraf_fisi", still appears in the table under its raw
// code, but the filter box has no item for it.
const QList<QPair<QString, const char*>> VARLIK_ADLARI{
    {QStringLiteral("alis_faturasi"), M("Alış faturası")}, {QStringLiteral("satis_faturasi"), M("Satış faturası")},
    {QStringLiteral("cari"), M("Cari kartı")},             {QStringLiteral("stok"), M("Stok kartı")},
    {QStringLiteral("kasa_hareketi"), M("Kasa hareketi")}, {QStringLiteral("kullanici"), M("Kullanıcı")},
    {QStringLiteral("sirket"), M("Şirket")},               {QStringLiteral("depo"), M("Depo")},
};

const QList<QPair<QString, const char*>> TERMINAL_ADLARI{
    {QStringLiteral("ana"), M("Ana program")},
    {QStringLiteral("kasiyer"), M("Kasiyer")},
};

// The order must follow the Sutun enum, because colours, tooltips and buttons are placed by its
// values. A new column needs its heading here, its enum value and its cell in yenile() at the same
// position.
const QList<const char*> LOG_KOLONLARI{M("Tarih / saat"), M("Kullanıcı"), M("Terminal"), M("İşlem"),
                                  M("Kayıt tipi"),   M("Özet#kayit"), M("Ayrıntı"),  M("Geri al")};

// Returns the label of the first pair with this code. The caller chooses what an unknown code
// reads as: a dash for terminals, the code itself for record kinds.
QString ad_bul(const QList<QPair<QString, const char*>>& tablo, const QString& kod, const QString& yoksa)
{
    for (const auto& [k, etiket] : tablo)
        if (k == kod)
            return C(etiket);
    return yoksa;
}

QString alan(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar)));
}

} // namespace log_sayfasi_ic

AuditLogPage::AuditLogPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace log_sayfasi_ic;
    setObjectName(QStringLiteral("audit_log_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);

    auto* baslik = new QLabel(C("İşlem logları"), this);
    baslik->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; color: #2c2c2a;"));
    duzen->addWidget(baslik);
    auto* not_etiketi = new QLabel(C("Programda yapılan tüm kayıt işlemleri burada tutulur. Log kayıtları değiştirilemez ve silinemez."), this);
    not_etiketi->setWordWrap(true);
    not_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    duzen->addWidget(not_etiketi);

    auto* filtre = new QHBoxLayout;
    filtre->setSpacing(8);
    auto tarih = [this](const QDate& gun) {
        auto* a = new QDateEdit(gun, this);
        a->setCalendarPopup(true);
        a->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // Measured in the field's own font, so a full date still fits when the font is larger; the
        // added pixels leave room for the rest of the field.
        a->setMinimumWidth(a->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 56);
        return a;
    };
    // Set once, when the page is built; later days leave them where the user put them.
    const QDate bugun = saat::bugun();
    filtre->addWidget(new QLabel(C("Başlangıç:"), this));
    // On 26.07.2026 the range starts as 26.06.2026 to 26.07.2026.
    baslangic_alani = tarih(bugun.addDays(-30));
    filtre->addWidget(baslangic_alani);
    filtre->addWidget(new QLabel(C("Bitiş:"), this));
    bitis_alani = tarih(bugun);
    filtre->addWidget(bitis_alani);
    filtre->addWidget(new QLabel(C("İşlem:"), this));
    islem_kutusu = new QComboBox(this);
    // The item's data, not its label, is sent as the filter, so translating the labels does not
    // affect the query. "Tümü" carries an empty text, which means no filter.
    islem_kutusu->addItem(C("Tümü"), QString());
    for (const IslemAdi& i : ISLEM_ADLARI)
        islem_kutusu->addItem(C(i.etiket), i.kod);
    filtre->addWidget(islem_kutusu);
    filtre->addWidget(new QLabel(C("Kayıt tipi:"), this));
    varlik_kutusu = new QComboBox(this);
    varlik_kutusu->addItem(C("Tümü"), QString());
    for (const auto& [kod, etiket] : VARLIK_ADLARI)
        varlik_kutusu->addItem(C(etiket), kod);
    filtre->addWidget(varlik_kutusu);
    arama_alani = new QLineEdit(this);
    arama_alani->setPlaceholderText(C("Özet / kullanıcı içinde ara..."));
    arama_alani->setMinimumWidth(220);
    filtre->addWidget(arama_alani, 1);
    getir_butonu = new QPushButton(ikon(QStringLiteral("magnifying-glass"), QColor(0x18, 0x5f, 0xa5), 16), C("  Getir"), this);
    filtre->addWidget(getir_butonu);
    duzen->addLayout(filtre);

    tablo = new QTableView(this);
    QStringList basliklar;
    for (const char* k : LOG_KOLONLARI)
        basliklar << C(k);
    tablo_modeli = new TabloModeli(basliklar, tablo);
    tablo_modeli->sutun_bicimi(S_ISLEM, {{}, {}, true});
    tablo_modeli->sutun_bicimi(S_DETAY, {{}, QColor(0x88, 0x87, 0x80), false});
    tablo->setModel(tablo_modeli);
    tablo->verticalHeader()->setVisible(false);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setAlternatingRowColors(true);
    kolonlari_ayarla(tablo, {S_OZET});
    duzen->addWidget(tablo, 1);

    kesinti_etiketi = new QLabel(C("Liste kesildi: bu süzgece uyan kayıtların yalnızca en yenileri gösteriliyor, daha eskileri "
                                   "listelenmedi. Geri kalanları görmek için tarih aralığını daraltın ya da işlem, kayıt tipi veya "
                                   "arama ile süzün."),
                                 this);
    kesinti_etiketi->setWordWrap(true);
    kesinti_etiketi->setStyleSheet(QStringLiteral("color: #7a5c15; background: #fdf6e8; border: 1px solid #edd9ab; "
                                                  "border-radius: 6px; padding: 6px 10px; font-size: 12px;"));
    // Stays hidden until a reload finds the list cut.
    kesinti_etiketi->hide();
    duzen->addWidget(kesinti_etiketi);

    sayac_etiketi = new QLabel(this);
    sayac_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    duzen->addWidget(sayac_etiketi);

    // The dates and the two boxes are not connected, so changing them asks nothing of the server
    // until Getir or Enter is pressed; several filters can be set for one query.
    connect(getir_butonu, &QPushButton::clicked, this, &AuditLogPage::yenile);
    connect(arama_alani, &QLineEdit::returnPressed, this, &AuditLogPage::yenile);
}

void AuditLogPage::showEvent(QShowEvent* olay)
{
    using namespace log_sayfasi_ic;
    QWidget::showEvent(olay);
    // The constructor loads nothing, so this is what first fills the table. Coming back to the
    // page also picks up entries made meanwhile.
    yenile();
}

QString AuditLogPage::_zaman(const QString& metin)
{
    using namespace log_sayfasi_ic;
    // Only the number of parts is checked, not their content. An empty text has no "T", splits
    // into one part and comes back empty; a bare "2026-07-26" comes back unchanged for the same
    // reason. left(5) cuts "14:03:12.145Z" to "14:03".
    const QStringList parca = metin.split(QLatin1Char('T'));
    if (parca.size() != 2)
        return metin;
    const QStringList gun = parca.at(0).split(QLatin1Char('-'));
    if (gun.size() != 3)
        return metin;
    return gun.at(2) + QLatin1Char('.') + gun.at(1) + QLatin1Char('.') + gun.at(0) + QLatin1Char(' ') + parca.at(1).left(5);
}

void AuditLogPage::yenile()
{
    using namespace log_sayfasi_ic;
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket) {
        // Old rows belong to a company that is no longer active, so they go together with the
        // notice about a cut list.
        tablo_modeli->temizle();
        kesinti_etiketi->hide();
        sayac_etiketi->setText(C("Aktif şirket yok."));
        return;
    }
    // Dates are sent year first, unlike the day-first form the fields display.
    const QString gun_bicimi = QStringLiteral("yyyy-MM-dd");
    // Empty filters are left out by the call itself.
    const QVariantMap filtreler{
        {QStringLiteral("company_id"), alan(*sirket, "id")},
        {QStringLiteral("baslangic"), baslangic_alani->date().toString(gun_bicimi)},
        {QStringLiteral("bitis"), bitis_alani->date().toString(gun_bicimi)},
        {QStringLiteral("islem"), islem_kutusu->currentData().toString()},
        {QStringLiteral("varlik"), varlik_kutusu->currentData().toString()},
        {QStringLiteral("arama"), arama_alani->text().trimmed()},
        // One more than is shown: an answer that long means the server cut the list.
        {QStringLiteral("limit"), LOG_SINIRI + 1},
    };
    QJsonArray kayitlar;
    try {
        kayitlar = api.loglar(filtreler);
    } catch (const std::exception& e) {
        // Nothing on the page has been changed yet at this point, so after a failure the rows, the
        // notice and the count of the last successful load remain.
        QMessageBox::warning(this, C("Hata"), C("Loglar alınamadı:\n{hata}", {{QStringLiteral("hata"), hata_metni(e)}}));
        return;
    }
    // Must be read before the loop shortens the array. With 1001 entries it is true and one entry
    // is dropped, leaving 1000; with exactly 1000 it is false and nothing is dropped. Removing
    // from the end keeps the newest entries as long as the answer comes newest first, as the
    // notice tells the user.
    const bool kesildi = kayitlar.size() > LOG_SINIRI;
    while (kayitlar.size() > LOG_SINIRI)
        kayitlar.removeLast();

    QVector<TabloModeli::Satir> satirlar;
    satirlar.reserve(kayitlar.size());
    // Row numbers are collected here and the buttons made later, since a button needs the index of
    // a row the model already holds.
    QList<int> geri_alinabilenler;
    for (int r = 0; r < kayitlar.size(); ++r) {
        const QJsonObject k = kayitlar.at(r).toObject();
        const QString islem = alan(k, "islem");
        // Start values for an operation that is not in the table: its raw code in the neutral
        // colour. A match below replaces both.
        QString islem_etiketi = islem;
        QString renk = QString::fromLatin1(DIGER_RENK);
        for (const IslemAdi& i : ISLEM_ADLARI)
            if (i.kod == islem) {
                islem_etiketi = C(i.etiket);
                renk = QString::fromLatin1(i.renk);
            }
        const QString kullanici = alan(k, "kullanici_adi");
        TabloModeli::Satir satir;
        // One text per column, in the order of Sutun. The last is empty because the undo button
        // covers that cell.
        satir.hucreler = QStringList{
            _zaman(alan(k, "olusturma_tarihi")),
            kullanici.isEmpty() ? QStringLiteral("-") : kullanici,
            ad_bul(TERMINAL_ADLARI, alan(k, "terminal"), QStringLiteral("—")),
            islem_etiketi,
            ad_bul(VARLIK_ADLARI, alan(k, "varlik"), alan(k, "varlik")),
            alan(k, "ozet"),
            alan(k, "detay"),
            QString(),
        };
        satir.kayit = r;
        // Columns 0 to 6 get their full text as a tooltip, so a text cut by a narrow column can
        // still be read. The undo column, 7, is left out, as its cell has no text.
        for (int c = 0; c < S_GERI_AL; ++c)
            satir.ipuclari.insert(c, satir.hucreler.at(c));
        satir.renkler.insert(S_ISLEM, QColor(renk));
        satirlar << std::move(satir);
        // Both sides must agree: the server marks the entry as undoable and the user has the right
        // for its kind. An entry without the mark counts as not undoable.
        if (k.value(QStringLiteral("geri_alinabilir")).toBool(false) && geri_alinabilir_mi(api, alan(k, "varlik")))
            geri_alinabilenler << r;
    }
    // A new set of rows takes the buttons of the previous fill with it: a row whose new entry
    // cannot be undone keeps none.
    tablo_modeli->yaz(std::move(satirlar));
    // The same number addresses the entry and its row, because the loop above made exactly one row
    // per entry. Skipping an entry there would put buttons on the wrong rows.
    for (int r : std::as_const(geri_alinabilenler)) {
        const QJsonObject k = kayitlar.at(r).toObject();
        // Created without a parent; setIndexWidget() below hands it to the table, which then owns
        // and deletes it.
        auto* dugme = new QPushButton(ikon(QStringLiteral("rotate-left"), QColor(0x18, 0x5f, 0xa5), 16), C("  Geri al"));
        dugme->setToolTip(C("Silinen kaydı, silinme anındaki hâliyle yeniden oluşturur. Yeni bir seri numarası alır; fiş ve parti "
                            "numarası korunur."));
        // The entry is captured by value because the array it comes from is gone when this
        // function returns, long before a click.
        connect(dugme, &QPushButton::clicked, this, [this, k] { _geri_al(k); });
        tablo->setIndexWidget(tablo_modeli->index(r, S_GERI_AL), dugme);
    }
    // Set in both directions, so a narrower query takes away the notice left by a wider one.
    kesinti_etiketi->setVisible(kesildi);
    sayac_etiketi->setText(Cn("{d1} kayıt listelendi.", kayitlar.size(), {{QStringLiteral("d1"), QString::number(kayitlar.size())}}));
}

void AuditLogPage::_geri_al(const QJsonObject& kayit)
{
    using namespace log_sayfasi_ic;
    // What the recreated record gets anew and keeps is said only of the numbers its kind has:
    // a purchase has a serial, a document and a lot number; a sale and a voucher a serial and
    // a document number; a partner or stock card takes the next card code; the rest (a note,
    // a cash movement, a box) none of them.
    const QString varlik = alan(kayit, "varlik");
    QString numaralar;
    if (varlik == u"alis_faturasi")
        numaralar = C("Yeni bir seri numarası alacak; fiş ve parti numarası aynı kalacak.");
    else if (varlik == u"satis_faturasi" || varlik == u"masraf_fisi")
        numaralar = C("Yeni bir seri numarası alacak; fiş numarası aynı kalacak.");
    else if (varlik == u"cari" || varlik == u"stok")
        numaralar = C("Yeni bir kart kodu alacak.");
    QString soru = C("Bu kayıt yeniden oluşturulacak:\n\n{ozet}", {{QStringLiteral("ozet"), alan(kayit, "ozet")}}) + QStringLiteral("\n\n");
    if (!numaralar.isEmpty())
        soru += numaralar + QLatin1Char(' ');
    soru += C("Devam edilsin mi?");
    // No is the default button, so a hasty Enter recreates nothing. Any answer other than Yes
    // leaves without a call.
    if (QMessageBox::question(this, C("Silmeyi geri al"), soru, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    try {
        api.silmeyi_geri_al(alan(kayit, "id"));
    } catch (const std::exception& e) {
        QMessageBox::warning(this, C("Geri alınamadı"), C("Geri alınamadı:\n{hata}", {{QStringLiteral("hata"), hata_metni(e)}}));
        // Leaves without a reload, so the row and its button stay for another try.
        return;
    }
    QMessageBox::information(this, C("Geri alındı"), C("Kayıt yeniden oluşturuldu. İlgili listeyi açtığınızda görünecek."));
    // Fetches the log again, so whether this entry still has a button follows from the server's
    // new answer and not from what the page held.
    yenile();
}
