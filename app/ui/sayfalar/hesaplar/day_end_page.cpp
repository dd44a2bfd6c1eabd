/*
 * Builds and runs the page that shows one company's figures for one day: summary cards, the sales
 * table with its total row, and three tables that appear when they have rows. A load goes through
 * yenile(), which asks the API for the report, keeps it in `_rapor` with the company and day it
 * belongs to, and then calls _ciz() to hand parts of it to the fill methods. The PDF and Excel
 * exports are assembled from those same widgets plus `_rapor`, so they give what is on screen and
 * need a loaded report.
 */
#include "sayfalar/hesaplar/day_end_page.h"

#include "api_client.h"
#include "bicim.h"
#include "hata.h"
#include "ikon.h"
#include "olcek.h"
#include "sayfalar/hesaplar/gun_sonu_karti.h"
#include "table_utils.h"
#include "tarih_alani.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace gun_sonu_sayfasi_ic {

// Placeholders for cells without a value. The sales table uses the short dash for most of its
// columns, the cards and the other tables the long one.
const QString TIRE = QStringLiteral("-");
const QString CIZGI = QStringLiteral("—");
const QColor TOPLAM_ZEMINI(0xf0, 0xee, 0xe7);
const QColor GIREN(0x1e, 0x7d, 0x3a);
// Also the text colour of the deleted documents' rows, besides money leaving a box.
const QColor CIKAN(0xb3, 0x26, 0x1e);
const QColor FARK_RENGI(0x6b, 0x6a, 0x66);
// What lies between the lines' amounts and the turnover, each a row of its own above the day
// total: the summary's key, the row's untranslated text and its sign in the sum.
struct FarkSatiri {
    const char* anahtar;
    const char* metin;
    // Tested for being negative alone: below zero the amount is subtracted from zero before it is
    // shown, otherwise it is shown as it came.
    int isaret;
};
// The order here is the order of the rows above the day total. The keys are looked up in the
// report's summary, and a key that is absent there reads as zero and so gets no row.
const FarkSatiri FARK_SATIRLARI[] = {
    {"fatura_indirimi", M("Fatura indirimi"), -1},
    {"vergi_toplami", M("Vergi"), 1},
    {"cevrim_farki", M("Ana para birimine çevrim"), 1},
};

QString alan(const QJsonObject& o, const char* anahtar)
{
    // A key missing from the object gives an undefined value here, not an error, so callers pass
    // the result through ya_da() where an empty cell should show a dash.
    return deger_metni(o.value(QLatin1String(anahtar)));
}

QString ya_da(const QString& metin, const QString& bos)
{
    // Text of nothing but spaces counts as empty. Other text is returned untrimmed: " A1" stays "
    // A1", while "  " becomes the placeholder.
    return metin.trimmed().isEmpty() ? bos : metin;
}

QStringList cevrilmis(const QStringList& metinler)
{
    QStringList l;
    for (const QString& m : metinler)
        l << C(m);
    return l;
}

// An amount followed by the report's currency code (none when the report has none).
QString tutar(const QJsonValue& deger, const QString& para)
{
    const QString metin = DayEndPage::_bicim(deger);
    return para.isEmpty() ? metin : metin + QLatin1Char(' ') + para;
}

QTableWidget* tablo_kur(const QStringList& kolonlar, const QList<int>& genis, bool alternatif, QWidget* ebeveyn)
{
    // The table starts without rows and belongs to `ebeveyn`. Its column count comes from
    // `kolonlar`, so the column numbers written in the fill methods must follow the order of that
    // list.
    auto* t = new QTableWidget(0, int(kolonlar.size()), ebeveyn);
    t->setHorizontalHeaderLabels(cevrilmis(kolonlar));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(alternatif);
    t->verticalHeader()->setVisible(false);
    kolonlari_ayarla(t, genis);
    return t;
}

// A titled box around what `icerik` makes in it, under what `ust_not` makes when given. Made
// inside the box, not moved into it after: moving a built table walks its whole tree again.
QGroupBox* kutu(const QString& baslik, QWidget* ebeveyn, const std::function<QWidget*(QWidget*)>& icerik,
                const std::function<QWidget*(QWidget*)>& ust_not = {})
{
    auto* k = new QGroupBox(baslik, ebeveyn);
    auto* l = new QVBoxLayout(k);
    // The note is added without a stretch and the content with one, so spare height goes to the
    // table and the note keeps its own. Both callbacks must make their widget as a child of the
    // box they are given.
    if (ust_not)
        l->addWidget(ust_not(k));
    l->addWidget(icerik(k), 1);
    return k;
}

// One cell with its text as tooltip; numbers aligned to the line end.
QTableWidgetItem* hucre(QTableWidget* t, int satir, int sutun, const QString& metin, bool sayi = false,
                        const std::optional<QColor>& renk = std::nullopt)
{
    // The table takes ownership of the item in setItem(), which needs an existing row and column;
    // that is why the fill methods call setRowCount() before the first cell.
    auto* o = new QTableWidgetItem(metin);
    o->setToolTip(metin);
    if (sayi)
        o->setTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    if (renk)
        o->setForeground(*renk);
    t->setItem(satir, sutun, o);
    return o;
}

void bosalt(QTableWidget* t)
{
    // clearContents() drops the items but leaves the column headers, which clear() would remove as
    // well. The rows go in the second step.
    t->clearContents();
    t->setRowCount(0);
}

} // namespace gun_sonu_sayfasi_ic

// Builds the widgets from top to bottom, then draws an empty sales table and connects the controls
// at the end. No report is requested here: the first load comes when the page is shown.
DayEndPage::DayEndPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace gun_sonu_sayfasi_ic;
    setObjectName(QStringLiteral("day_end_page"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);
    dis->addWidget(olcek::kaydirilabilir(icerik, this));

    auto* ust = new QHBoxLayout;
    auto* baslik = new QLabel(C("Gün Sonu (Z) Raporu"), icerik);
    baslik->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #2c2c2a;"));
    ust->addWidget(baslik);
    ust->addSpacing(16);
    ust->addWidget(new QLabel(C("Tarih:"), icerik));
    tarih_alani = new TarihAlani(icerik, false, 130);
    tarih_alani->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    ust->addWidget(tarih_alani);
    yenile_butonu = new QPushButton(ikon(QStringLiteral("arrows-rotate"), QColor(0x18, 0x5f, 0xa5), 16), C("  Yenile"), icerik);
    ust->addWidget(yenile_butonu);
    ust->addStretch(1);
    pdf_butonu = new QPushButton(ikon(QStringLiteral("file-pdf"), QColor(0xa3, 0x2d, 0x2d), 16), QStringLiteral("  PDF"), icerik);
    excel_butonu = new QPushButton(ikon(QStringLiteral("file-excel"), QColor(0x1e, 0x7d, 0x3a), 16), C("  Excel"), icerik);
    ust->addWidget(pdf_butonu);
    ust->addWidget(excel_butonu);
    duzen->addLayout(ust);

    auto* not_ = new QLabel(C("Bu rapor gün içindeki satışları, kasaya giren ve kasadan çıkan parayı gösterir. Gün içinde silinen "
                              "alış/satış fişleri de aşağıda ayrıca listelenir."),
                            icerik);
    not_->setWordWrap(true);
    not_->setStyleSheet(QStringLiteral("color: #185fa5; background: #eaf3fc; border-radius: 6px; padding: 6px 10px; font-size: 12px;"));
    duzen->addWidget(not_);

    ozet_kutusu = new QGroupBox(C("Gün özeti"), icerik);
    auto* izgara = new QGridLayout(ozet_kutusu);
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(8);
    // Four cards to a row, in the order of KART_TANIMLARI: index 5 lands in row 1, column 1. The
    // cards are also kept by key, which is how the drawing and the export find them.
    for (int i = 0; i < KART_TANIMLARI.size(); ++i) {
        auto* kart = new gun_sonu::OzetKarti(C(KART_TANIMLARI.at(i).second), ozet_kutusu);
        kartlar.insert(KART_TANIMLARI.at(i).first, kart);
        izgara->addWidget(kart, i / 4, i % 4);
    }
    duzen->addWidget(ozet_kutusu);

    // The callback stores the table in its member while the box is being built, so the member is
    // set once kutu() returns. The stretch of 3 against 1 for the other boxes gives the sales most
    // of the height when those are visible.
    satis_kutusu = kutu(C("Gün içindeki satışlar"), icerik,
                        [this](QWidget* k) { return satis_tablosu = tablo_kur(SATIS_KOLONLARI, {3, SATIS_MUSTERI}, true, k); });
    duzen->addWidget(satis_kutusu, 3);

    alis_kutusu = kutu(C("Gün içindeki alışlar"), icerik, [this](QWidget* k) {
        alis_tablosu = tablo_kur(ALIS_KOLONLARI, {3}, false, k);
        // The cap keeps a long list of purchases from squeezing the sales table; beyond it the
        // list scrolls inside its own box.
        alis_tablosu->setMaximumHeight(190);
        return alis_tablosu;
    });
    duzen->addWidget(alis_kutusu, 1);

    kasa_kutusu = kutu(C("Gün içi kasa hareketleri"), icerik, [this](QWidget* k) {
        kasa_tablosu = tablo_kur(KASA_KOLONLARI, {3}, false, k);
        kasa_tablosu->setMaximumHeight(190);
        return kasa_tablosu;
    });
    duzen->addWidget(kasa_kutusu, 1);

    auto silinen_notu = [](QWidget* k) {
        auto* l = new QLabel(C("Bu fişler gün içinde kaydedilip sonradan silindi. Silinen bir ALIŞ stoğu ve tedarikçi bakiyesini "
                               "de değiştirir; gün kapatılmadan önce kontrol edilmesi önerilir."),
                             k);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #b3261e; font-size: 11px;"));
        return l;
    };
    silinen_kutusu = kutu(C("Gün içinde silinen fişler"), icerik, [this](QWidget* k) {
        silinen_tablosu = tablo_kur(SILINEN_KOLONLARI, {2}, false, k);
        silinen_tablosu->setMaximumHeight(150);
        return silinen_tablosu;
    }, silinen_notu);
    duzen->addWidget(silinen_kutusu, 1);

    // Hidden until a report has rows for them; each one's fill method then sets the visibility
    // again at every drawing.
    alis_kutusu->hide();
    kasa_kutusu->hide();
    silinen_kutusu->hide();
    // The day total row stands there before anything is loaded, as on a day without sales.
    _satislari_doldur({}, {});

    // A change of the day loads at once, without the button. Code that sets the field for its own
    // ends must therefore block its signals, as yenile() does.
    connect(tarih_alani, &QDateEdit::dateChanged, this, [this] { yenile(); });
    connect(yenile_butonu, &QPushButton::clicked, this, [this] { yenile(); });
    connect(pdf_butonu, &QPushButton::clicked, this, [this] { _pdf(); });
    connect(excel_butonu, &QPushButton::clicked, this, [this] { _excel(); });
}

void DayEndPage::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    // Loads at each showing, so documents entered on other pages meanwhile are counted when the
    // user comes back.
    yenile();
}

Ondalik DayEndPage::_ondalik(const QJsonValue& deger)
{
    // A value that cannot be read as a number counts as zero. Callers rely on this for missing
    // summary keys, which then compare, sort and test as zero.
    return sayi_oku(deger).value_or(SIFIR);
}

QString DayEndPage::_bicim(const QJsonValue& deger, int basamak)
{
    return sayi_yaz(deger, basamak, QStringLiteral("0"));
}

// Turns the payment breakdown into pairs of code and amount, largest first. Codes named in `sira`
// come first in that order, then those it does not name. With `sira` A, B and amounts A 50, B 50,
// X 80 the codes are gathered as A, B, X and the result is X 80, A 50, B 50.
QList<std::pair<QString, QJsonValue>> DayEndPage::_odeme_ciftleri(const QJsonObject& kirilim, const QStringList& sira)
{
    QStringList kodlar;
    // Codes without an entry in the breakdown are skipped, and a code repeated in `sira` is taken
    // once, so no amount appears twice.
    for (const QString& k : sira)
        if (kirilim.contains(k) && !kodlar.contains(k))
            kodlar << k;
    // Codes the order does not name are still added, so their amounts are not lost. QJsonObject
    // iterates by key, which makes their order repeatable.
    for (auto it = kirilim.begin(); it != kirilim.end(); ++it)
        if (!kodlar.contains(it.key()))
            kodlar << it.key();
    QList<std::pair<QString, QJsonValue>> ciftler;
    for (const QString& k : kodlar)
        ciftler.append({k, kirilim.value(k)});
    // The sort must be stable: equal amounts keep the order gathered above, which decides the type
    // shown as the card's main value on a tie.
    std::stable_sort(ciftler.begin(), ciftler.end(),
                     [](const auto& a, const auto& b) { return _ondalik(a.second) > _ondalik(b.second); });
    return ciftler;
}

// Loads the report of the working company for the day in the field and draws it. The reply goes
// into locals first, so a failed request leaves the last report and its company and day as they
// were.
void DayEndPage::yenile()
{
    using namespace gun_sonu_sayfasi_ic;
    const QString sirket = api.aktif_sirket_id();
    // Without a working company there is nothing to ask for; what is on screen stays as it is.
    if (sirket.isEmpty())
        return;
    const QDate gun = tarih_alani->date();
    QStringList sira;
    QJsonObject rapor;
    try {
        rapor = api.gun_sonu(sirket, gun.toString(QStringLiteral("yyyy-MM-dd")), &sira);
    } catch (const std::exception& h) {
        // What stays on screen must be the shown report's: another company's figures go,
        // and the field goes back to the day they belong to.
        if (_rapor && gosterilen_sirket_ != sirket) {
            // Compared before the day, because figures of another company may not stay even when
            // the day is the same. The date field keeps the day the user chose.
            _temizle();
        } else if (_rapor && gosterilen_gun_ != gun) {
            // Without the blocker setDate() would emit dateChanged and start another load from
            // inside the handling of this failure.
            const QSignalBlocker sus(tarih_alani);
            tarih_alani->setDate(gosterilen_gun_);
        }
        QMessageBox::warning(this, C("Hata"), C("Gün sonu alınamadı:\n{hata}", {{QStringLiteral("hata"), hata_metni(h)}}));
        return;
    }
    // These four are set together and before drawing: _ciz() reads the first two, and the next
    // failed load compares against the other two.
    _rapor = rapor;
    _odeme_kodlari = sira;
    gosterilen_sirket_ = sirket;
    gosterilen_gun_ = gun;
    _ciz();
}

// Puts the page back to having no report. Resetting `_rapor` also turns off the exports, as
// _cikti() gives nothing without it. The sales table is left with no rows at all, not even the day
// total, until the next drawing.
void DayEndPage::_temizle()
{
    using namespace gun_sonu_sayfasi_ic;
    _rapor.reset();
    _odeme_kodlari.clear();
    gosterilen_sirket_.clear();
    gosterilen_gun_ = QDate();
    for (gun_sonu::OzetKarti* k : std::as_const(kartlar))
        k->temizle();
    for (QTableWidget* t : {satis_tablosu, alis_tablosu, kasa_tablosu, silinen_tablosu})
        bosalt(t);
    alis_kutusu->hide();
    kasa_kutusu->hide();
    silinen_kutusu->hide();
}

void DayEndPage::_ciz()
{
    // Keeps the reference below valid: an empty optional must not be dereferenced.
    if (!_rapor)
        return;
    const QJsonObject& r = *_rapor;
    const QJsonObject ozet = r.value(QStringLiteral("ozet")).toObject();
    const QString para = deger_metni(r.value(QStringLiteral("para_birimi")));
    _kartlari_ciz(ozet, para);
    _satislari_doldur(r, ozet);
    _alislari_doldur(r.value(QStringLiteral("alislar")).toArray());
    _kasayi_doldur(r.value(QStringLiteral("kasa_hareketleri")).toArray(), para);
    _silinenleri_doldur(r.value(QStringLiteral("silinenler")).toArray());
}

// Fills the cards from the report's summary. The keys used here must be those of KART_TANIMLARI,
// since value() on a key that was never inserted yields a null pointer.
void DayEndPage::_kartlari_ciz(const QJsonObject& ozet, const QString& para)
{
    using namespace gun_sonu_sayfasi_ic;
    using gun_sonu::CIKAN_RENGI;
    using gun_sonu::GIREN_RENGI;
    using gun_sonu::NOTR_RENGI;
    auto o = [&](const char* anahtar) { return ozet.value(QLatin1String(anahtar)); };

    kartlar.value(QStringLiteral("fis"))->ayarla(deger_metni(o("fis_sayisi")), Cn("{d1} kalem", o("kalem_sayisi").toVariant().toLongLong(), {{QStringLiteral("d1"), deger_metni(o("kalem_sayisi"))}}));
    kartlar.value(QStringLiteral("kg"))->ayarla(_bicim(o("toplam_kg")) + QLatin1Char(' ') + C("kg"));
    kartlar.value(QStringLiteral("koli"))->ayarla(deger_metni(o("toplam_koli")));
    kartlar.value(QStringLiteral("ciro"))->ayarla(tutar(o("ciro"), para), C("gün toplamı"), GIREN_RENGI);
    // An absent count is shown as "0", so the note never starts with a blank.
    const QString alis_sayisi = ya_da(deger_metni(o("alis_sayisi")), QStringLiteral("0"));
    kartlar.value(QStringLiteral("alis"))->ayarla(tutar(o("alis_toplami"), para), Cn("{d1} fiş", o("alis_sayisi").toVariant().toLongLong(), {{QStringLiteral("d1"), alis_sayisi}}));
    _odeme_kartini_ciz(ozet, para);
    // The cash figures are those of the boxes in the report's currency; boxes in another
    // currency are named apart, never added in.
    auto diger = [&](const char* anahtar, const QString& alt) {
        // Builds a card's note. With no other currencies it is `alt` alone; with an entry of 120
        // in USD the note is `alt` followed by that amount and its code, and further entries are
        // joined by commas.
        QStringList l;
        for (const QJsonValue& v : o("diger_para_birimleri").toArray()) {
            const QJsonObject d = v.toObject();
            l << _bicim(d.value(QLatin1String(anahtar))) + QLatin1Char(' ') + deger_metni(d.value(QStringLiteral("para_birimi")));
        }
        return l.isEmpty() ? alt : C("{alt}; ayrıca {d1}", {{QStringLiteral("alt"), alt}, {QStringLiteral("d1"), l.join(QStringLiteral(", "))}});
    };
    kartlar.value(QStringLiteral("kasa_giren"))
        ->ayarla(tutar(o("tahsilat_toplami"), para), diger("tahsilat_toplami", C("gün içi tüm tahsilatlar")), GIREN_RENGI);
    kartlar.value(QStringLiteral("kasa_cikan"))->ayarla(tutar(o("odeme_toplami"), para), diger("odeme_toplami", C("gün içi tüm ödemeler")), CIKAN_RENGI);
    // The net may be negative, so its colour follows its sign; exactly zero takes the incoming
    // colour.
    kartlar.value(QStringLiteral("kasa_net"))
        ->ayarla(tutar(o("kasa_net"), para), diger("kasa_net", C("giren − çıkan")), _ondalik(o("kasa_net")) >= SIFIR ? GIREN_RENGI : CIKAN_RENGI);

    QString silinen_alt;
    // Three cases: nothing deleted, deletions split into sales and purchases with the zero part
    // left out, and a count above zero with neither part given, which gets the general text. With
    // 3 deleted, of them 3 sales and 0 purchases, the note names just the sales.
    if (_ondalik(o("silinen_sayisi")).sifir_mi()) {
        silinen_alt = C("temiz");
    } else {
        QStringList parcalar;
        if (!_ondalik(o("silinen_satis")).sifir_mi())
            parcalar << Cn("{d1} satış", o("silinen_satis").toVariant().toLongLong(), {{QStringLiteral("d1"), deger_metni(o("silinen_satis"))}});
        if (!_ondalik(o("silinen_alis")).sifir_mi())
            parcalar << Cn("{d1} alış", o("silinen_alis").toVariant().toLongLong(), {{QStringLiteral("d1"), deger_metni(o("silinen_alis"))}});
        silinen_alt = parcalar.isEmpty() ? C("kontrol edilmeli") : parcalar.join(QStringLiteral(" · "));
    }
    kartlar.value(QStringLiteral("silinen"))
        ->ayarla(deger_metni(o("silinen_sayisi")), silinen_alt, _ondalik(o("silinen_sayisi")).sifir_mi() ? NOTR_RENGI : CIKAN_RENGI);
}

// Shows the payment type with the largest amount as the card's value and the following ones as its
// note. Just the value carries the currency code.
void DayEndPage::_odeme_kartini_ciz(const QJsonObject& ozet, const QString& para)
{
    using namespace gun_sonu_sayfasi_ic;
    gun_sonu::OzetKarti* kart = kartlar.value(QStringLiteral("odeme"));
    // The names are asked for at every drawing, so a renamed payment type shows at once.
    const Secenekler adlar = api.secenekler(QStringLiteral("odeme_tipi"));
    const auto ciftler = _odeme_ciftleri(ozet.value(QStringLiteral("odeme_kirilimi")).toObject(), _odeme_kodlari);
    if (ciftler.isEmpty()) {
        kart->ayarla(CIZGI, C("satış yok"));
        return;
    }
    const QString deger = odeme_tipi_adi(ciftler.first().first, adlar) + QLatin1Char(' ') + tutar(ciftler.first().second, para);
    QStringList digerleri;
    // Starts at 1 because the first pair is the value already, and stops after three: with five
    // types the smallest is not named on the card.
    for (int i = 1; i < ciftler.size() && i <= 3; ++i)
        digerleri << odeme_tipi_adi(ciftler.at(i).first, adlar) + QLatin1Char(' ') + _bicim(ciftler.at(i).second);
    // Each type and amount in its own direction, the list in the language's: a type named in
    // Latin letters would otherwise turn a right-to-left list around (on screen and in the PDF).
    kart->ayarla(deger, digerleri.isEmpty() ? C("tek ödeme tipi") : basili::birlestir(digerleri, QStringLiteral(" · ")));
}

// Writes the sale lines, then the non-zero differences, then the day total. The constructor passes
// empty objects, which leaves the total row by itself. _cikti() counts on that row being the last
// one.
void DayEndPage::_satislari_doldur(const QJsonObject& rapor, const QJsonObject& ozet)
{
    using namespace gun_sonu_sayfasi_ic;
    const QJsonArray satirlar = rapor.value(QStringLiteral("satirlar")).toArray();
    QTableWidget* t = satis_tablosu;
    t->setUpdatesEnabled(false);
    // Repainting is switched back on however the method is left, also by an exception; otherwise
    // the table would stay frozen.
    const auto geri = qScopeGuard([t] { t->setUpdatesEnabled(true); });
    bosalt(t);
    // The rows between the lines and the day total, those that are not zero.
    QList<std::pair<QString, Ondalik>> farklar;
    for (const FarkSatiri& f : FARK_SATIRLARI) {
        // The sign is applied here, once: a discount of 10 becomes -10 and a tax of 18 stays 18.
        // Lines of 100 with these two explain a turnover of 108.
        const Ondalik d = _ondalik(ozet.value(QLatin1String(f.anahtar)));
        if (!d.sifir_mi())
            farklar.append({C(f.metin), f.isaret < 0 ? SIFIR - d : d});
    }
    // Room for everything at once. With 12 lines and 2 differences there are 15 rows: lines in 0
    // to 11, differences in 12 and 13, the total in 14.
    t->setRowCount(int(satirlar.size()) + int(farklar.size()) + 1);
    for (int r = 0; r < satirlar.size(); ++r) {
        const QJsonObject s = satirlar.at(r).toObject();
        hucre(t, r, 0, alan(s, "saat"));
        hucre(t, r, 1, ya_da(alan(s, "fis_no"), TIRE));
        hucre(t, r, 2, ya_da(alan(s, "parti_no"), TIRE));
        hucre(t, r, 3, ya_da(alan(s, "stok_adi"), TIRE));
        hucre(t, r, SATIS_MUSTERI, ya_da(alan(s, "cari_unvan"), TIRE));
        const QString koli = alan(s, "koli");
        // A crate count that is missing or zero shows a dash, so a sale by weight alone does not
        // read as "0".
        hucre(t, r, SATIS_ADET, koli.isEmpty() || _ondalik(s.value(QStringLiteral("koli"))).sifir_mi() ? TIRE : koli, true);
        hucre(t, r, SATIS_KG, _bicim(s.value(QStringLiteral("net_kilo"))), true);
        // The unit price is formatted with 4 digits instead of the default, as rounding it further
        // could make it disagree with the line's amount.
        hucre(t, r, 7, _bicim(s.value(QStringLiteral("fiyat")), 4), true);
        hucre(t, r, SATIS_TUTAR, _bicim(s.value(QStringLiteral("tutar"))), true);
        const QString kod = alan(s, "odeme_tipi");
        QString odeme = TIRE;
        if (!kod.isEmpty()) {
            // The names are fetched at the first line that has a payment code and then kept, so
            // the following rows cost no further lookup.
            if (!satis_odeme_adlari_)
                satis_odeme_adlari_ = api.secenekler(QStringLiteral("odeme_tipi"));
            odeme = odeme_tipi_adi(kod, *satis_odeme_adlari_);
        }
        hucre(t, r, 9, odeme);
        hucre(t, r, 10, ya_da(alan(s, "kullanici"), CIZGI));
    }
    // Told apart by their colour alone: an italic face may lack the glyphs of some scripts.
    for (int i = 0; i < farklar.size(); ++i) {
        const int r = int(satirlar.size()) + i;
        for (int c = 0; c < t->columnCount(); ++c) {
            QString metin;
            if (c == SATIS_MUSTERI)
                metin = farklar.at(i).first;
            else if (c == SATIS_TUTAR)
                metin = para_yaz(farklar.at(i).second, QStringLiteral("0"));
            // Cells without text are made too, so the whole row has items. The number alignment
            // covers the columns from SATIS_ADET to SATIS_TUTAR, so these must stay next to each
            // other.
            hucre(t, r, c, metin, c >= SATIS_ADET && c <= SATIS_TUTAR, FARK_RENGI);
        }
    }
    const int son = int(satirlar.size() + farklar.size());
    QFont kalin = t->font();
    kalin.setBold(true);
    for (int c = 0; c < t->columnCount(); ++c) {
        QString metin;
        // The totals are the summary's own figures, not sums made over the rows above, so the
        // screen agrees with the report even where line amounts were rounded.
        if (c == SATIS_MUSTERI)
            metin = C("GÜN TOPLAMI");
        else if (c == SATIS_KG)
            metin = _bicim(ozet.value(QStringLiteral("toplam_kg")));
        else if (c == SATIS_TUTAR)
            metin = _bicim(ozet.value(QStringLiteral("ciro")));
        QTableWidgetItem* o = hucre(t, son, c, metin, c >= SATIS_ADET && c <= SATIS_TUTAR);
        o->setFont(kalin);
        o->setBackground(TOPLAM_ZEMINI);
    }
}

void DayEndPage::_alislari_doldur(const QJsonArray& alislar)
{
    using namespace gun_sonu_sayfasi_ic;
    QTableWidget* t = alis_tablosu;
    bosalt(t);
    t->setRowCount(int(alislar.size()));
    for (int r = 0; r < alislar.size(); ++r) {
        const QJsonObject a = alislar.at(r).toObject();
        hucre(t, r, 0, alan(a, "saat"));
        hucre(t, r, 1, ya_da(alan(a, "fis_no"), TIRE));
        hucre(t, r, 2, ya_da(alan(a, "parti_no"), TIRE));
        hucre(t, r, 3, ya_da(alan(a, "cari_unvan"), CIZGI));
        hucre(t, r, 4, satis_tipi_adi(alan(a, "satis_tipi")));
        hucre(t, r, 5, _bicim(a.value(QStringLiteral("tutar"))), true);
    }
    // The box with its title goes away on a day without purchases, which leaves its height to the
    // sales.
    alis_kutusu->setVisible(!alislar.isEmpty());
}

void DayEndPage::_kasayi_doldur(const QJsonArray& hareketler, const QString& para)
{
    using namespace gun_sonu_sayfasi_ic;
    QTableWidget* t = kasa_tablosu;
    bosalt(t);
    t->setRowCount(int(hareketler.size()));
    for (int r = 0; r < hareketler.size(); ++r) {
        const QJsonObject h = hareketler.at(r).toObject();
        // Just the code "odeme" is money going out; other codes take the collection's name and
        // colour.
        const bool cikis = alan(h, "islem_tipi") == QLatin1String("odeme");
        hucre(t, r, 0, alan(h, "saat"));
        hucre(t, r, 1, cikis ? C("Ödeme") : C("Tahsilat"));
        hucre(t, r, 2, ya_da(alan(h, "cari_unvan"), CIZGI));
        hucre(t, r, 3, alan(h, "aciklama"));
        // A box in another currency than the report's names its own.
        const QString pb = alan(h, "para_birimi");
        // Both codes must be known and differ, ignoring case: "usd" against "USD" is the same
        // currency and adds nothing, and a row without a code is taken to be in the report's.
        const bool baska = !pb.isEmpty() && !para.isEmpty() && pb.compare(para, Qt::CaseInsensitive) != 0;
        hucre(t, r, 4, baska ? _bicim(h.value(QStringLiteral("tutar"))) + QLatin1Char(' ') + pb : _bicim(h.value(QStringLiteral("tutar"))), true,
              cikis ? CIKAN : GIREN);
    }
    kasa_kutusu->setVisible(!hareketler.isEmpty());
}

void DayEndPage::_silinenleri_doldur(const QJsonArray& silinenler)
{
    using namespace gun_sonu_sayfasi_ic;
    QTableWidget* t = silinen_tablosu;
    bosalt(t);
    t->setRowCount(int(silinenler.size()));
    for (int r = 0; r < silinenler.size(); ++r) {
        const QJsonObject s = silinenler.at(r).toObject();
        hucre(t, r, 0, alan(s, "saat"), false, CIKAN);
        hucre(t, r, 1, ya_da(alan(s, "tur"), CIZGI), false, CIKAN);
        hucre(t, r, 2, alan(s, "ozet"), false, CIKAN);
        hucre(t, r, 3, alan(s, "kullanici"), false, CIKAN);
    }
    silinen_kutusu->setVisible(!silinenler.isEmpty());
}

// Makes the export from the filled tables and cards, with the day, company and currency taken from
// `_rapor`. It gives nothing when no report is loaded, and then both export buttons do nothing.
std::optional<RaporCiktisi> DayEndPage::_cikti() const
{
    using namespace gun_sonu_sayfasi_ic;
    if (!_rapor)
        return std::nullopt;
    const QJsonObject ozet = _rapor->value(QStringLiteral("ozet")).toObject();
    // The sales lines without the screen's day total row, which comes as the total row.
    RaporBolumu ana = tablo_bolumu(satis_tablosu);
    // The last row is the day total, written again below as the total row; left in, it would
    // appear twice. The rows of the differences stay among the lines.
    if (!ana.satirlar.isEmpty())
        ana.satirlar.removeLast();
    // The total row needs one text per column, empty where there is no total.
    QStringList toplam;
    for (int i = 0; i < ana.kolonlar.size(); ++i)
        toplam << QString();
    auto koy = [&](int i, const QString& metin) {
        // The bound check lets a column number beyond the table's columns pass without effect.
        if (i < toplam.size())
            toplam[i] = metin;
    };
    koy(SATIS_MUSTERI, C("GÜN TOPLAMI"));
    koy(SATIS_KG, _bicim(ozet.value(QStringLiteral("toplam_kg"))));
    koy(SATIS_TUTAR, _bicim(ozet.value(QStringLiteral("ciro"))));

    QList<RaporBolumu> bolumler;
    // Sections follow the screen's order, and a table without rows is left out along with its
    // heading.
    for (const auto& [tablo, kutu_] : {std::pair{alis_tablosu, alis_kutusu}, std::pair{kasa_tablosu, kasa_kutusu},
                                       std::pair{silinen_tablosu, silinen_kutusu}})
        if (tablo->rowCount() > 0)
            bolumler << tablo_bolumu(tablo, kutu_->title());

    QList<BilgiCifti> bilgiler;
    // Read from the cards' labels and not worked out again, so the export repeats the values and
    // notes as they were drawn, in the order of KART_TANIMLARI.
    for (const auto& [anahtar, baslik] : KART_TANIMLARI) {
        const gun_sonu::OzetKarti* k = kartlar.value(anahtar);
        // The value and its note in brackets, each in its own direction, the line in the
        // report's.
        QString deger = k->deger_etiketi->text();
        if (!k->alt_etiketi->text().isEmpty())
            deger = basili::cumle(basili::deger(deger) + QStringLiteral("  (") + basili::deger(k->alt_etiketi->text()) + QLatin1Char(')'));
        bilgiler.append({k->baslik_etiketi->text(), deger});
    }
    // The day comes from the report, not from the date field, so it names the day the figures are
    // for.
    const QString tarih = ya_da(deger_metni(_rapor->value(QStringLiteral("tarih"))), CIZGI);
    const QString para = deger_metni(_rapor->value(QStringLiteral("para_birimi")));
    QStringList notlar;
    if (!para.isEmpty())
        notlar << basili::etiketli(C("Para birimi"), para);
    return RaporCiktisi(C("Gün Sonu (Z) Raporu"), ana.kolonlar, ana.satirlar, deger_metni(_rapor->value(QStringLiteral("sirket"))),
                        basili::etiketli(C("Rapor günü"), tarih), toplam, bilgiler, {}, bolumler, notlar);
}

void DayEndPage::_pdf()
{
    if (const auto rapor = _cikti())
        rapor->pdf_olarak_kaydet(this);
}

void DayEndPage::_excel()
{
    if (const auto rapor = _cikti())
        rapor->excel_olarak_kaydet(this);
}
