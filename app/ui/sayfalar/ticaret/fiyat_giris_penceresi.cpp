/*
 * Fills a table from one fetched sale, lets the user type prices and discounts into it, and sends
 * the sale back with the new figures. The table cells are the working store: amounts are written
 * into them as text, and both the total and the saved lines are read back from that text. The
 * fetched JSON is never changed, and supplies everything that is not a price, a discount or an
 * amount. Loading happens at the end of construction with the table's signals blocked; after that,
 * each edit of a writable cell recalculates its row and then the total. Row r of the table stands
 * for element r of the sale's lines, so the rows must keep that order.
 */
#include "sayfalar/ticaret/fiyat_giris_penceresi.h"

#include "api_client.h"
#include "bicim.h"
#include "hata.h"
#include "olcek.h"
#include "sayfalar/ticaret/fatura_ortak.h"
#include "sayi_alani.h"
#include "vergi.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

// Kept as source texts and passed through C when the header is built. The order must match the
// Sutun values, which index both these titles and the cell texts in _yukle.
const QStringList FiyatGirisPenceresi::FIYAT_BASLIKLARI{M("Ürün"),    M("Parti"),   M("Adet"), M("Net kg"),
                                                        M("Fiyat *"), M("İndirim"), M("Tutar")};

namespace fiyat_giris_ic {

// A sale that was not loaded, or one without lines, gives an empty array, so callers can loop
// without a check of their own.
QJsonArray kalemler(const std::optional<QJsonObject>& fatura)
{
    return fatura ? fatura->value(QStringLiteral("kalemler")).toArray() : QJsonArray();
}

// Null, a missing key and a blank string all count as no value. A zero does count: 0 is passed on,
// "  " is not.
bool degeri_var(const QJsonValue& v)
{
    return !v.isNull() && !v.isUndefined() && !(v.isString() && v.toString().trimmed().isEmpty());
}

// Goes through C both when written and when compared, so an invitation is recognised in the
// translated language too.
QString davet(int sutun)
{
    return C(sutun == FiyatGirisPenceresi::F_FIYAT ? FiyatGirisPenceresi::DAVET_METNI : FiyatGirisPenceresi::DAVET_METNI_INDIRIM);
}

} // namespace fiyat_giris_ic

// The load comes last because it fills the table and labels created above it. Its failure cannot
// stop the construction, so it is remembered in yuklenemedi_ for exec to act on.
FiyatGirisPenceresi::FiyatGirisPenceresi(ApiClient& api_, const QString& fatura_id_, QWidget* ebeveyn)
    : QDialog(ebeveyn), api(api_), fatura_id(fatura_id_)
{
    setObjectName(QStringLiteral("fiyat_giris_penceresi"));
    setWindowTitle(C("Fiyat gir"));
    setModal(true);
    setMinimumSize(880, 520);
    olcek::pencereyi_sinirla(this);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(18, 16, 18, 14);
    dikey->setSpacing(12);

    baslik_etiketi = new QLabel(this);
    baslik_etiketi->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: #12355B;"));
    dikey->addWidget(baslik_etiketi);

    tablo = new QTableWidget(0, int(FIYAT_BASLIKLARI.size()), this);
    QStringList basliklar;
    for (const QString& b : FIYAT_BASLIKLARI)
        basliklar << C(b);
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->verticalHeader()->hide();
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press starts editing, so prices can be typed straight into the current cell without
    // a double click.
    tablo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tablo->horizontalHeader()->setSectionResizeMode(F_URUN, QHeaderView::Stretch);
    // The delegates are given the table as parent because a Qt view does not take ownership of a
    // delegate set on it.
    for (int c : {int(F_FIYAT), int(F_INDIRIM)})
        tablo->setItemDelegateForColumn(c, new SayiDuzenleyici(tablo));
    olcek::en_az_satir(tablo);
    connect(tablo, &QTableWidget::cellChanged, this, &FiyatGirisPenceresi::_hucre_degisti);
    dikey->addWidget(tablo, 1);

    toplam_etiketi = new QLabel(this);
    toplam_etiketi->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    toplam_etiketi->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: #12355B;"));
    dikey->addWidget(toplam_etiketi);

    ipucu_etiketi = new QLabel(C("Yalnızca fiyat ve indirim değiştirilebilir. Kilo ve parti bilgileri kasada girildiği gibi kalır."), this);
    ipucu_etiketi->setWordWrap(true);
    ipucu_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    dikey->addWidget(ipucu_etiketi);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    vazgec_butonu = new QPushButton(C("Vazgeç"), this);
    kaydet_butonu = new QPushButton(C("Kaydet"), this);
    kaydet_butonu->setDefault(true);
    dugmeler->addWidget(vazgec_butonu);
    dugmeler->addWidget(kaydet_butonu);
    dikey->addLayout(dugmeler);
    connect(vazgec_butonu, &QPushButton::clicked, this, &QDialog::reject);
    connect(kaydet_butonu, &QPushButton::clicked, this, &FiyatGirisPenceresi::_kaydet);

    _yukle();
}

int FiyatGirisPenceresi::exec()
{
    // The result is set as well as returned, so that result() agrees with what exec gave the
    // caller.
    if (yuklenemedi_) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// Fetches the sale and shows it with the amounts as the server sent them; a row's amount is
// recalculated only once its price or discount is edited. On failure fatura stays empty, which the
// other methods check for.
void FiyatGirisPenceresi::_yukle()
{
    try {
        fatura = api.satis_faturasi(fatura_id);
    } catch (const std::exception& e) {
        yuklenemedi_ = true;
        // Shown over the parent, because this window is not on screen yet.
        QMessageBox::warning(parentWidget(), C("Fatura alınamadı"), hata_metni(e));
        return;
    }
    auto m = [this](const char* a) { return deger_metni(fatura->value(QLatin1String(a))); };
    baslik_etiketi->setText(QStringList{m("fis_no"), m("tarih"), m("para_birimi")}.join(QStringLiteral("  ·  ")));

    const QJsonArray kalemler = fiyat_giris_ic::kalemler(fatura);
    {
        // Placing an item emits cellChanged. Unblocked, _hucre_degisti would run on half-built
        // rows, before their amount cell exists. The block ends with this scope, so later edits
        // are heard.
        const QSignalBlocker sessiz(tablo);
        tablo->setRowCount(int(kalemler.size()));
        QFont kalin = tablo->font();
        kalin.setBold(true);
        for (int r = 0; r < kalemler.size(); ++r) {
            const QJsonObject k = kalemler.at(r).toObject();
            auto v = [&k](const char* a) { return k.value(QLatin1String(a)); };
            const QString urun = deger_metni(v("stok_adi")).trimmed();
            const QString parti = deger_metni(v("parti_no")).trimmed();
            const auto fiyat = sayi_oku(v("fiyat"));
            const auto indirim = sayi_oku(v("indirim_tutari"));
            // One text per column in Sutun order; the loop below indexes it by column, so a new
            // column needs an entry here and a title. A missing price and a zero price look the
            // same: both show the invitation.
            const QString metinler[] = {urun.isEmpty() ? QStringLiteral("—") : urun,
                                        parti.isEmpty() ? QStringLiteral("—") : parti,
                                        adet_yaz(v("koli_sayisi"), QStringLiteral("—")),
                                        kilo_yaz(v("net_kilo")),
                                        fiyat && !fiyat->sifir_mi() ? sayi_yaz(*fiyat, 4) : C(DAVET_METNI),
                                        indirim && !indirim->sifir_mi() ? para_yaz(*indirim) : C(DAVET_METNI_INDIRIM),
                                        para_yaz(v("tutar"))};
            for (int c = 0; c < tablo->columnCount(); ++c) {
                auto* h = new QTableWidgetItem(metinler[c]);
                if (c >= F_ADET)
                    h->setTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
                if (c == F_FIYAT || c == F_INDIRIM) {
                    h->setBackground(GIRILEBILIR_ZEMIN);
                    h->setForeground(GIRILEBILIR_YAZI);
                    h->setFont(kalin);
                    h->setToolTip(C("Yazmak için çift tıklayın"));
                } else {
                    // Clearing this flag is what keeps the column read-only, since the table's
                    // edit triggers apply to every cell.
                    h->setFlags(h->flags() & ~Qt::ItemIsEditable);
                    h->setForeground(SALT_OKUNUR_YAZI);
                }
                tablo->setItem(r, c, h);
            }
        }
    }
    _toplami_yaz();
    // Starts on the first price, so typing can begin at once.
    if (tablo->rowCount() > 0)
        tablo->setCurrentCell(0, F_FIYAT);
}

// Callers turn an empty result into zero, so an invitation, a blank and unreadable text all
// calculate as 0.
std::optional<Ondalik> FiyatGirisPenceresi::_oku(int satir, int sutun) const
{
    const QTableWidgetItem* h = tablo->item(satir, sutun);
    if (!h)
        return std::nullopt;
    const QString t = h->text().trimmed();
    if (t.isEmpty() || t == fiyat_giris_ic::davet(sutun))
        return std::nullopt;
    return girdi_oku(t);
}

Ondalik FiyatGirisPenceresi::_miktar(int satir) const
{
    // Reads the line by row number, so the row must exist in the loaded sale.
    const QJsonObject k = fiyat_giris_ic::kalemler(fatura).at(satir).toObject();
    // The line's own measure, which the server takes from its batch, not from the card.
    QString olcum = deger_metni(k.value(QStringLiteral("olcum"))).trimmed();
    // A line without a measure is taken as sold by weight.
    if (olcum.isEmpty())
        olcum = QStringLiteral("agirlik");
    // The count comes from the stored line, while the weight below is read back from the text of
    // its cell. What cannot be read gives 0, and so a zero amount.
    if (olcum == QLatin1String("adet"))
        return sayi_oku(k.value(QStringLiteral("koli_sayisi"))).value_or(Ondalik(0));
    const QTableWidgetItem* h = tablo->item(satir, F_NET);
    return (h ? girdi_oku(h->text()) : std::nullopt).value_or(Ondalik(0));
}

// Recalculates one row from its cells. With 12.5 kg at 3.333 the product is 41.6625, rounded to
// 41.66; a discount of 1.66 leaves 40.00. A discount above the rounded product gives 0, not a
// negative amount.
void FiyatGirisPenceresi::_hucre_degisti(int satir, int sutun)
{
    if (sutun != F_FIYAT && sutun != F_INDIRIM)
        return;
    QTableWidgetItem* h = tablo->item(satir, sutun);
    if (h && h->text().trimmed().isEmpty()) {
        // Writing the invitation back would emit cellChanged and enter this method again.
        const QSignalBlocker sessiz(tablo);
        h->setText(fiyat_giris_ic::davet(sutun));
    }
    const Ondalik fiyat = _oku(satir, F_FIYAT).value_or(Ondalik(0));
    const Ondalik indirim = _oku(satir, F_INDIRIM).value_or(Ondalik(0));
    // Rounded to the cent first, then the discount: the counter's rule, not the editors'.
    Ondalik tutar = (_miktar(satir) * fiyat).yuvarla(2) - indirim;
    if (tutar < Ondalik(0))
        tutar = Ondalik(0);
    if (QTableWidgetItem* t = tablo->item(satir, F_TUTAR)) {
        const QSignalBlocker sessiz(tablo);
        t->setText(para_yaz(tutar));
    }
    _toplami_yaz();
}

// Adds the amount cells as shown, so the total always matches the column above it. An amount that
// cannot be read adds nothing.
void FiyatGirisPenceresi::_toplami_yaz()
{
    Ondalik toplam;
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (const QTableWidgetItem* h = tablo->item(r, F_TUTAR))
            toplam += girdi_oku(h->text()).value_or(Ondalik(0));
    const QString para = fatura ? deger_metni(fatura->value(QStringLiteral("para_birimi"))) : QString();
    toplam_etiketi->setText(C("Toplam: {d1} {para}", {{"d1", para_yaz(toplam)}, {"para", para}}));
}

// Builds the whole sale anew from the fetched JSON and the table, asks about lines without a
// price, then sends it. Declining the question or a failed update leaves the window open with what
// was typed.
void FiyatGirisPenceresi::_kaydet()
{
    if (!fatura)
        return;
    const QJsonArray kalemler = fiyat_giris_ic::kalemler(fatura);
    QJsonArray gonderilen;
    int fiyatsiz = 0;
    for (int r = 0; r < kalemler.size(); ++r) {
        const QJsonObject k = kalemler.at(r).toObject();
        const Ondalik fiyat = r < tablo->rowCount() ? _oku(r, F_FIYAT).value_or(Ondalik(0)) : Ondalik(0);
        const Ondalik indirim = r < tablo->rowCount() ? _oku(r, F_INDIRIM).value_or(Ondalik(0)) : Ondalik(0);
        const Ondalik tutar = r < tablo->rowCount() ? _oku(r, F_TUTAR).value_or(Ondalik(0)) : Ondalik(0);
        // Unreadable text was turned into zero above, so it is counted as a missing price and the
        // user is asked before it is saved.
        if (fiyat.sifir_mi())
            ++fiyatsiz;
        QJsonObject s;
        s.insert(QStringLiteral("lot_id"), k.value(QStringLiteral("lot_id")).isUndefined() ? QJsonValue() : k.value(QStringLiteral("lot_id")));
        s.insert(QStringLiteral("fiyat"), fiyat.sade_metin());
        s.insert(QStringLiteral("tutar"), tutar.sade_metin());
        // These go back from the fetched line and not from the formatted cells, so displaying them
        // cannot alter them. Keys without a value are left out.
        for (const char* a : {"net_kilo", "koli_sayisi", "brut_kilo", "fire_kg", "vergi_orani"}) {
            const QJsonValue v = k.value(QLatin1String(a));
            if (!fiyat_giris_ic::degeri_var(v))
                continue;
            // The count is sent as a JSON integer, rounded to a whole number first, whatever form
            // it arrived in; the other values keep the type they came with.
            if (qstrcmp(a, "koli_sayisi") == 0)
                s.insert(QString::fromLatin1(a), QJsonValue(qint64(sayi_oku(v).value_or(Ondalik(0)).yuvarla(0).sade_metin().toLongLong())));
            else
                s.insert(QString::fromLatin1(a), v);
        }
        // A zero discount is left out of the line, unlike a zero price, which is sent.
        if (!indirim.sifir_mi())
            s.insert(QStringLiteral("indirim_tutari"), indirim.sade_metin());
        gonderilen.append(s);
    }
    if (fiyatsiz > 0) {
        const auto cevap = QMessageBox::question(
            this, C("Eksik fiyat"),
            Cn("{fiyatsiz} kalemde hâlâ fiyat yok. Böyle kaydedilirse fatura fiyat bekleyen listesinde kalmaya devam eder.\n\nYine de "
              "kaydedilsin mi?",
              fiyatsiz, {{"fiyatsiz", QString::number(fiyatsiz)}}),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (cevap != QMessageBox::Yes)
            return;
    }

    const QJsonObject& f = *fatura;
    // Keeps each key in the body while turning a missing or blank value into an explicit null.
    auto ya_da_null = [&f](const char* a) {
        const QJsonValue v = f.value(QLatin1String(a));
        return fiyat_giris_ic::degeri_var(v) ? v : QJsonValue();
    };
    const auto sirket = api.aktif_sirket.al();
    const auto kullanici = api.kullanici_id();
    const QString odeme_tipi = deger_metni(f.value(QStringLiteral("odeme_tipi"))).trimmed();
    const QJsonValue kur = ya_da_null("kur_degeri");
    const QJsonValue indirim = ya_da_null("indirim_tutari");
    // No payment split and no request id: the server fits the stored split to the new
    // total, and a stored split sent back would no longer match it.
    const QJsonObject govde{
        {QStringLiteral("tenant_id"), sirket ? sirket->value(QStringLiteral("tenant_id")) : QJsonValue()},
        {QStringLiteral("company_id"), ya_da_null("company_id")},
        {QStringLiteral("business_partner_id"), ya_da_null("business_partner_id")},
        {QStringLiteral("period_id"), ya_da_null("period_id")},
        {QStringLiteral("olusturan_kullanici_id"), kullanici ? QJsonValue(*kullanici) : QJsonValue()},
        {QStringLiteral("fis_no"), ya_da_null("fis_no")},
        {QStringLiteral("tarih"), ya_da_null("tarih")},
        {QStringLiteral("vade_tarihi"), ya_da_null("vade_tarihi")},
        {QStringLiteral("odeme_tipi"), odeme_tipi.isEmpty() ? QStringLiteral("acik_hesap") : odeme_tipi},
        {QStringLiteral("aciklama"), ya_da_null("aciklama")},
        {QStringLiteral("para_birimi"), ya_da_null("para_birimi")},
        {QStringLiteral("kur_degeri"), kur.isNull() ? QJsonValue() : QJsonValue(deger_metni(kur))},
        {QStringLiteral("indirim_tutari"), indirim.isNull() ? QStringLiteral("0") : deger_metni(indirim)},
        {QStringLiteral("kalemler"), gonderilen},
    };

    QJsonObject yanit;
    try {
        // The window's own key order, which differs from the editor's.
        yanit = api.satis_faturasi_guncelle(fatura_id, govde, GovdeSirasi::FiyatGirisi);
    } catch (const std::exception& e) {
        // A 5xx or no reply: the prices may have been written.
        if (guncelleme_belirsiz_mi(e))
            guncelleme_hatasi_goster(this, e, C("Kaydedilemedi"));
        else
            QMessageBox::warning(this, C("Kaydedilemedi"), fatura_ortak::kayit_hatasi_metni(e));
        return;
    }
    // The server may have changed the payment split to fit the new total (a cash collection
    // among them): the user sees what it did before the window closes.
    const QString uyari = deger_metni(yanit.value(QStringLiteral("uyari"))).trimmed();
    // Shown after the update succeeded, so it does not hold back the save; the window is accepted
    // either way.
    if (!uyari.isEmpty())
        QMessageBox::warning(this, C("Dikkat"), uyari);
    accept();
}
