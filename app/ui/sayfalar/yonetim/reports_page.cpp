/*
 * Shows seven reports of the working company in tabs, filters and totals them, and keeps the shown
 * state ready for PDF and Excel. For a table tab a `_getir` method fetches and makes text rows,
 * `_sekmeye_yaz` or `_parcalari_yaz` stores them with the numbers read from them, and a `_ciz`
 * method draws through `_sekmeyi_ciz`; a filter change runs the drawing alone. These tabs share
 * `_sekmeler`, `_ham` and `_son_cikti`, looked up by a tab key, so storing has to come before
 * drawing. The partner statement and the lot analysis keep their own data and put only their
 * output into `_son_cikti`.
 */
#include "sayfalar/yonetim/reports_page.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "filtre_cubugu.h"
#include "hata.h"
#include "is_havuzu.h"
#include "ikon.h"
#include "json_uyeleri.h"
#include "liste_etiketi.h"
#include "olcek.h"
#include "saat.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"
#include "table_utils.h"
#include "tablo_modeli.h"
#include "tema.h"
#include "yetki.h"
#include "widgets.h"
#include "yuruyen.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVarLengthArray>
#include <mutex>
#include <vector>

namespace reports_page_ic {

using cari_ekstre_ortak::tutar_metni;

const QString TIRE = QStringLiteral("-");

// Column headers of the table tabs (source texts, translated where shown).
const QStringList HAREKET_KOLONLARI{M("Tarih"),  M("Tip"),    M("Fiş no"), M("Cari"),  M("Parti"),
                                    M("Depo"),   M("Adet"),   M("Net kg"), M("Fiyat"), M("Tutar")};
// The stock movements' pick-list columns (kind, slip, partner, lot, warehouse), as its
// filter bar has them: their values are gathered as the movements are read.
constexpr int HAREKET_SECIM_SUTUNLARI[] = {1, 2, 3, 4, 5};
// The filter fields, the summed columns, the label column and the first right-aligned column are
// given elsewhere as positions in these lists, and the fetch builds its cells in the same order.
// Moving a column means changing all of them.
const QStringList MIZAN_KOLONLARI{M("Kod"), M("Ünvan"), M("Vergi no"), M("Borç"), M("Alacak")};
const QStringList OZET_KOLONLARI{M("Kod"),          M("Ürün"),       M("Gelen adet"), M("Gelen kg"),
                                 M("Satılan adet"), M("Satılan kg"), M("Kalan adet"), M("Kalan kg")};
const QStringList SATIS_KOLONLARI{M("Tarih"),      M("Fiş no"), M("Cari"),  M("Vergi no"),
                                  M("Ödeme tipi"), M("Matrah"), M("Vergi"), M("Tutar")};
const QStringList ALIS_KOLONLARI{M("Tarih"),      M("Fiş no"), M("Parti no"), M("Cari"), M("Vergi no"),
                                 M("Satış tipi"), M("Matrah"), M("Vergi"),    M("Tutar")};

// The background and text colour of the total row, shared by the item tables and the model tables.
const QColor TOPLAM_ZEMIN{0xf0, 0xee, 0xe7};
const QColor TOPLAM_YAZI{0x2c, 0x2c, 0x2a};

// The lists hold source texts because they are made at program start; the translation is looked up
// when a table or an output is built.
QStringList cevrilmis(const QStringList& metinler)
{
    QStringList l;
    l.reserve(metinler.size());
    for (const QString& m : metinler)
        l << C(m);
    return l;
}

QString alan(const QJsonObject& o, const char* ad)
{
    return deger_metni(o.value(QLatin1String(ad)));
}

// A text field, or `yoksa` when it is missing or blank.
QString alan_ya_da(const QJsonObject& o, const char* ad, const QString& yoksa)
{
    const QString m = alan(o, ad).trimmed();
    return m.isEmpty() ? yoksa : m;
}

// A count as the server's whole number; `sifirsa` for zero, `yoksa` when missing.
QString adet_metni(const QJsonValue& v, const QString& sifirsa, const QString& yoksa)
{
    // Two fallbacks, since the reports differ: the stock movements pass "-" for both zero and
    // missing, the stock summary passes "0" for both.
    const std::optional<Ondalik> d = sayi_oku(v);
    if (!d)
        return yoksa;
    return d->sifir_mi() ? sifirsa : d->sade_metin();
}

// Kilograms in display form (at most three decimals), "-" when missing.
QString kilo_metni(const QJsonValue& v)
{
    const QString m = kilo_yaz(v);
    return m.isEmpty() ? TIRE : m;
}

// An amount as the server wrote it; "0" when missing or empty.
QString tutar_ya_da_sifir(const QJsonValue& v)
{
    // Used for the taxable base and the tax of the sales and purchase reports. Their amount column
    // goes through tutar_metni directly, without this fallback.
    const QString m = tutar_metni(v).trimmed();
    return m.isEmpty() ? QStringLiteral("0") : m;
}

// Filter fields from (label, column, kind) triples. The column is the position in the row's cells
// and not the order on the bar: the stock summary puts column 7 before column 3.
QList<FiltreAlani> alanlar(std::initializer_list<std::tuple<const char*, int, const char*>> tanimlar)
{
    QList<FiltreAlani> l;
    for (const auto& [etiket, kolon, tur] : tanimlar)
        l.append(FiltreAlani{C(etiket), kolon, QString::fromLatin1(tur)});
    return l;
}

QLabel* yari_kalin_etiket(QWidget* ust)
{
    auto* e = new QLabel(ust);
    e->setStyleSheet(QStringLiteral("font-weight: 600;"));
    return e;
}

QLabel* tur_toplami_etiketi(QWidget* ust)
{
    auto* e = new QLabel(ust);
    e->setWordWrap(true);
    e->setStyleSheet(QStringLiteral("color: #444441; font-size: 12px;"));
    tema::aksanlar_sigsin(e);
    return e;
}

// The per-type line under the sales and purchase tables: each type shown with its amount
// total in the order of its first row, then the grand total. `tutarlar` are the amounts of
// the kept rows, `sira` which kept row each of `satirlar` is.
QString tur_toplamlari(const QList<QStringList>& satirlar, int tur_sutunu, const QVector<Ondalik>& tutarlar, const QVector<int>& sira,
                       const char* giris)
{
    // The map sorts its keys, so the order of first appearance is kept beside it. With rows of the
    // types B, A, B the line reads B first and then A.
    QStringList siralama;
    QMap<QString, Ondalik> toplamlar;
    Ondalik genel;
    // `i` counts the shown rows and `sira` leads from there to the stored amounts. With amounts
    // 10, 5, 7 and the middle row filtered out, `sira` is 0, 2 and the second shown row takes 7.
    // An index out of range yields a default Ondalik instead of reading past the end.
    for (int i = 0; i < satirlar.size(); ++i) {
        const QString tur = satirlar.at(i).value(tur_sutunu);
        const Ondalik t = tutarlar.value(sira.value(i, -1));
        if (!toplamlar.contains(tur))
            siralama << tur;
        toplamlar[tur] += t;
        genel += t;
    }
    QStringList parcalar;
    for (const QString& tur : siralama)
        parcalar << tur + QStringLiteral(": ") + para_yaz(toplamlar.value(tur));
    return C(giris) + (parcalar.isEmpty() ? C("kayıt yok") : parcalar.join(QStringLiteral("   |   ")))
           + C("   |   GENEL: {d1}", {{QStringLiteral("d1"), para_yaz(genel)}});
}

// Rows [bas, son) of a fetch made ready for the table: equal texts of a column made one
// first (the kept rows, the table and the printable report then share one copy of each),
// then `yaz(i, aranan, sayilar)` gets each row's search text and the numbers of the summed
// columns `sutunlar`, in their order. Touches only those rows: for the pieces of a large
// reply read on several threads.
template <class Yaz>
void satirlari_hazirla(const QList<int>& sutunlar, QStringList* kaynak, int bas, int son, Yaz yaz)
{
    // Comes before `yaz`, because the callers hand the rows on from there: a copy of a row made
    // earlier would still hold the separate texts.
    TabloModeli::esitleri_paylastir(kaynak, bas, son);
    for (int i = bas; i < son; ++i) {
        const QStringList& satir = kaynak[i];
        QVarLengthArray<Ondalik, 4> sayilar;
        // A cell that girdi_oku cannot read counts as zero, so that each row yields a number for
        // each summed column. The inline room of four covers most tabs; the six sums of the stock
        // summary make the array allocate.
        for (int k = 0; k < sutunlar.size(); ++k)
            sayilar.append(girdi_oku(satir.value(sutunlar.at(k))).value_or(SIFIR));
        // The filter's search text; the model keeps it in its one block.
        yaz(i, satir.join(QLatin1Char(' ')).toLower(), sayilar);
    }
}

} // namespace reports_page_ic

// ----- shared table routines ----------------------------------------------------------

namespace raporlar_sayfasi {

QTableWidget* _tablo_kur(const QStringList& kolonlar, const QList<int>& genis_sutunlar, QWidget* ebeveyn)
{
    auto* t = new QTableWidget(0, int(kolonlar.size()), ebeveyn);
    t->setHorizontalHeaderLabels(reports_page_ic::cevrilmis(kolonlar));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    // Sorting stays off: the rows are in the report's order and the total has to remain the last
    // one.
    t->setSortingEnabled(false);
    t->verticalHeader()->setVisible(false);
    kolonlari_ayarla(t, genis_sutunlar);
    return t;
}

// The table for the larger reports. It draws from a TabloModeli instead of an item per cell; the
// model is a child of the view and goes with it. `_tablo_sekmesi_kur` relies on the model being of
// this class when it casts it back.
QTableView* _model_tablosu_kur(const QStringList& kolonlar, const QList<int>& genis_sutunlar, int sag_ilk, QWidget* ebeveyn)
{
    auto* t = new QTableView(ebeveyn);
    auto* model = new TabloModeli(reports_page_ic::cevrilmis(kolonlar), t);
    t->setModel(model);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->setSortingEnabled(false);
    t->verticalHeader()->setVisible(false);
    kolonlari_ayarla(t, genis_sutunlar);
    model->sayi_sutunlari(sag_ilk);
    model->toplam_bicimi(reports_page_ic::TOPLAM_ZEMIN, reports_page_ic::TOPLAM_YAZI);
    model->hucre_ipuclari(true);
    return t;
}

void _tabloyu_doldur(QTableWidget* tablo, const QList<QStringList>& satirlar, int sag_ilk, const std::optional<QStringList>& toplam_satiri)
{
    using namespace reports_page_ic;
    // No repainting while the cells are replaced one by one; the guard turns it on again on
    // whichever way the function is left.
    tablo->setUpdatesEnabled(false);
    const auto geri = qScopeGuard([tablo] { tablo->setUpdatesEnabled(true); });
    // With three rows and a total n is 4, and r == 3 is the total row. Without a total n equals
    // the number of rows, so r never reaches that index and the optional is not read.
    const int n = int(satirlar.size()) + (toplam_satiri ? 1 : 0);
    tablo->clearContents();
    tablo->setRowCount(n);
    QFont kalin = tablo->font();
    kalin.setBold(true);
    const int kolon_sayisi = tablo->columnCount();
    for (int r = 0; r < n; ++r) {
        const bool toplam = r == satirlar.size();
        const QStringList& satir = toplam ? *toplam_satiri : satirlar.at(r);
        for (int c = 0; c < kolon_sayisi; ++c) {
            // value(c) gives an empty text for a row shorter than the table, where at(c) would be
            // out of range.
            const QString metin = satir.value(c);
            auto* oge = new QTableWidgetItem(metin);
            oge->setToolTip(metin);
            if (c >= sag_ilk)
                oge->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (toplam) {
                oge->setFont(kalin);
                oge->setBackground(TOPLAM_ZEMIN);
                oge->setForeground(TOPLAM_YAZI);
            }
            // The table takes ownership of the item; the items of the previous filling were
            // deleted by clearContents.
            tablo->setItem(r, c, oge);
        }
    }
}

Ondalik _toplam(const QList<QStringList>& satirlar, int sutun)
{
    return cari_ekstre_ortak::sutun_toplami(satirlar, sutun);
}

} // namespace raporlar_sayfasi

// ----- the page -------------------------------------------------------------------------

ReportsPage::ReportsPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("reports_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);

    auto* ust = new QHBoxLayout;
    para_notu = new QLabel(this);
    para_notu->setWordWrap(true);
    para_notu->setStyleSheet(QStringLiteral("color: #185fa5; background: #eaf3fc; border-radius: 6px; padding: 6px 10px; font-size: 12px;"));
    ust->addWidget(para_notu, 1);
    pdf_butonu = new QPushButton(ikon(QStringLiteral("file-pdf"), QColor(0xa3, 0x2d, 0x2d), 16), C("  PDF"), this);
    pdf_butonu->setToolTip(C("Ekrandaki raporu PDF olarak kaydet"));
    excel_butonu = new QPushButton(ikon(QStringLiteral("file-excel"), QColor(0x1e, 0x7d, 0x3a), 16), C("  Excel"), this);
    excel_butonu->setToolTip(C("Ekrandaki raporu Excel'e aktar"));
    ust->addWidget(pdf_butonu);
    ust->addWidget(excel_butonu);
    duzen->addLayout(ust);
    tema::tiklaninca_vurgu_sonsun(pdf_butonu, [this] { _pdf_aktar(); });
    tema::tiklaninca_vurgu_sonsun(excel_butonu, [this] { _excel_aktar(); });

    sekmeler = new QTabWidget(this);
    duzen->addWidget(sekmeler, 1);

    // Starting a running QTimer again restarts its wait, which is what joins a burst of signals
    // into one fetch. The first timer renews the lot list and then the analysis, the second one
    // the analysis alone.
    _parti_cari_zamanlayici = new QTimer(this);
    _parti_cari_zamanlayici->setSingleShot(true);
    connect(_parti_cari_zamanlayici, &QTimer::timeout, this, &ReportsPage::_parti_cari_degisti);
    _parti_no_zamanlayici = new QTimer(this);
    _parti_no_zamanlayici->setSingleShot(true);
    connect(_parti_no_zamanlayici, &QTimer::timeout, this, &ReportsPage::_parti_analizi_getir);

    // The order of these calls is the order of the tabs, and `_sekme_yukleyicileri` below is
    // indexed by the tab number. A tab added or moved here needs its loader at the same place
    // there.
    _ekstre_sekmesi_kur();
    _parti_sekmesi_kur();
    _hareket_sekmesi_kur();
    _mizan_sekmesi_kur();
    _stok_ozet_sekmesi_kur();
    _satis_sekmesi_kur();
    _alis_sekmesi_kur();

    // The statement's loader is the silent one: opening its tab before a partner is chosen must
    // not raise a message, while the refresh button does.
    _sekme_yukleyicileri = {
        [this] { _ekstre_getir(true); }, [this] { _parti_analizi_getir(); }, [this] { _hareketler_getir(); },
        [this] { _mizan_getir(); },      [this] { _stok_ozeti_getir(); },    [this] { _satis_raporu_getir(); },
        [this] { _alis_raporu_getir(); },
    };
    // Last, so that adding the tabs runs no loader.
    connect(sekmeler, &QTabWidget::currentChanged, this, &ReportsPage::_sekme_degisti);
}

// Adds a tab and hands back, through `duzen`, the layout of the scrolled content into which the
// caller puts its widgets. The returned widget is the outer page of the tab.
QWidget* ReportsPage::_sekme_ekle(const QString& anahtar, const char* baslik, QVBoxLayout** duzen)
{
    auto* w = new QWidget(sekme_yuvasi(sekmeler));
    // `_gecerli_cikti` reads this property to find the shown tab's output, so the key has to be
    // the one under which the tab stores into `_son_cikti`.
    w->setProperty("cikti_anahtari", anahtar);
    // A tab wider than the room (a small screen, longer words) scrolls within itself from
    // its start; the page keeps its header and its buttons on the screen.
    auto* dis = new QVBoxLayout(w);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* icerik = new QWidget;
    *duzen = new QVBoxLayout(icerik);
    dis->addWidget(olcek::kaydirilabilir(icerik, w));
    sekmeler->addTab(w, C(baslik));
    return w;
}

QPushButton* ReportsPage::_yenile_butonu(const std::function<void()>& islem)
{
    auto* d = new QPushButton(ikon(QStringLiteral("arrows-rotate"), QColor(0x18, 0x5f, 0xa5), 16), C("  Yenile"), this);
    d->setAutoDefault(false);
    // The action is copied into the connection, so a temporary lambda may be passed in.
    connect(d, &QPushButton::clicked, this, [islem] { islem(); });
    return d;
}

void ReportsPage::_ekstre_sekmesi_kur()
{
    using namespace reports_page_ic;
    QVBoxLayout* d = nullptr;
    _sekme_ekle(QStringLiteral("ekstre"), M("Cari ekstre"), &d);
    // Made in the content they are laid out in, not moved there from the tab after: moving a
    // built filter bar or table into another parent walks its whole tree again.
    QWidget* ic = d->parentWidget();
    auto* satir = new QHBoxLayout;
    satir->addWidget(new QLabel(C("Cari:"), ic));
    ekstre_cari_kutusu = new SecimKutusu(ic, C("Cari adı veya kodu yazın..."), 340);
    satir->addWidget(ekstre_cari_kutusu);
    ekstre_tip_kutusu = new QComboBox(ic);
    // The entry's data, not its text, is what `_ekstre_getir` passes on as the flag for the
    // detailed statement; the texts may be translated freely.
    ekstre_tip_kutusu->addItem(C("Özet#gorunum"), false);
    ekstre_tip_kutusu->addItem(C("Ayrıntılı"), true);
    satir->addWidget(ekstre_tip_kutusu);
    ekstre_yenile_butonu = _yenile_butonu([this] { _ekstre_getir(false); });
    satir->addWidget(ekstre_yenile_butonu);
    satir->addStretch(1);
    ekstre_bakiye_etiketi = yari_kalin_etiket(ic);
    satir->addWidget(ekstre_bakiye_etiketi);
    d->addLayout(satir);

    ekstre_filtre = new FiltreCubugu(alanlar({{M("Tarih"), 0, "tarih"},
                                             {M("Belge tipi"), 1, "secim"},
                                             {M("Belge no"), 2, "secim"},
                                             {M("Parti no"), 3, "secim"},
                                             {M("Borç"), 5, "sayi"},
                                             {M("Alacak"), 6, "sayi"}}),
                                     ic);
    d->addWidget(ekstre_filtre);
    ekstre_tablo = raporlar_sayfasi::_tablo_kur(cari_ekstre_ortak::EKSTRE_KOLONLARI, {cari_ekstre_ortak::SUTUN_ACIKLAMA}, ic);
    d->addWidget(ekstre_tablo, 3);

    // The commission box and its table stay hidden until `_ekstre_ciz` finds commission groups in
    // a statement.
    komisyon_baslik = new QLabel(ic);
    komisyon_baslik->setWordWrap(true);
    komisyon_baslik->setStyleSheet(cari_ekstre_ortak::KOMISYON_KUTU_BICIMI);
    komisyon_baslik->hide();
    d->addWidget(komisyon_baslik);
    komisyon_tablo = raporlar_sayfasi::_tablo_kur(cari_ekstre_ortak::KOMISYON_KOLONLARI, {2}, ic);
    komisyon_tablo->setMaximumHeight(190);
    komisyon_tablo->hide();
    d->addWidget(komisyon_tablo, 1);

    // Silent, because the index also changes to -1 when the box loses its choice; a message box
    // would then appear without the user having asked for anything.
    connect(ekstre_cari_kutusu, &QComboBox::currentIndexChanged, this, [this] { _ekstre_getir(true); });
    connect(ekstre_tip_kutusu, &QComboBox::currentIndexChanged, this, [this] { _ekstre_getir(true); });
    // The filter draws again from `_ekstre_ham`; no request is sent.
    connect(ekstre_filtre, &FiltreCubugu::degisti, this, &ReportsPage::_ekstre_ciz);
}

void ReportsPage::_parti_sekmesi_kur()
{
    using raporlar_sayfasi::YAZMA_BEKLEMESI_MS;
    QVBoxLayout* d = nullptr;
    _sekme_ekle(QStringLiteral("parti"), M("Parti analizi"), &d);
    // Made in the content they are laid out in, not moved there from the tab after: moving a
    // built filter bar or table into another parent walks its whole tree again.
    QWidget* ic = d->parentWidget();
    auto* satir = new QHBoxLayout;
    satir->addWidget(new QLabel(C("Tedarikçi:"), ic));
    parti_cari_kutusu = new SecimKutusu(ic, C("Tümü — yazarak arayın"), 300);
    satir->addWidget(parti_cari_kutusu);
    satir->addWidget(new QLabel(C("Parti no:"), ic));
    parti_no_kutusu = new SecimKutusu(ic, C("Tümü — yazarak arayın"), 240);
    satir->addWidget(parti_no_kutusu);
    parti_yenile_butonu = _yenile_butonu([this] { _parti_analizi_getir(); });
    satir->addWidget(parti_yenile_butonu);
    satir->addStretch(1);
    d->addLayout(satir);

    // The view is made in the scroll area's viewport, where it is shown.
    parti_kaydirma = olcek::kaydirilabilir(nullptr, ic);
    parti_gorunumu = new PartiOzetGorunumu(parti_kaydirma->viewport());
    parti_gorunumu->hesaba_at_butonu->setAutoDefault(false);
    parti_kaydirma->setWidget(parti_gorunumu);
    d->addWidget(parti_kaydirma, 1);
    connect(parti_gorunumu->hesaba_at_butonu, &QPushButton::clicked, this, &ReportsPage::_hesaba_at);

    // Typing fetches once it pauses; a choice from the list fetches at the next turn of the
    // event loop, once for the signals one choice sends.
    connect(parti_cari_kutusu, &QComboBox::editTextChanged, this, [this] { _parti_cari_zamanlayici->start(YAZMA_BEKLEMESI_MS); });
    connect(parti_cari_kutusu, &QComboBox::currentIndexChanged, this, [this] { _parti_cari_zamanlayici->start(0); });
    // Sent even when the entry already current is picked again, in which case currentIndexChanged
    // stays quiet.
    connect(parti_cari_kutusu, &QComboBox::activated, this, [this] { _parti_cari_zamanlayici->start(0); });
    connect(parti_no_kutusu, &QComboBox::editTextChanged, this, [this] { _parti_no_zamanlayici->start(YAZMA_BEKLEMESI_MS); });
    connect(parti_no_kutusu, &QComboBox::currentIndexChanged, this, [this] { _parti_no_zamanlayici->start(0); });
    connect(parti_no_kutusu, &QComboBox::activated, this, [this] { _parti_no_zamanlayici->start(0); });
}

// Builds a table tab from its description. The widgets made here are written back through the
// pointers in `k` to the page's members, and the finished RaporSekmesi goes into `_sekmeler` under
// its key. kutu, ust_etiket and alt_etiket may be null, which leaves that part out; yenile, filtre
// and tablo are written without a test and must be set.
void ReportsPage::_tablo_sekmesi_kur(SekmeKurulumu k)
{
    using namespace reports_page_ic;
    QVBoxLayout* d = nullptr;
    _sekme_ekle(k.sekme.anahtar, k.sekme_basligi, &d);
    // Made in the content they are laid out in, not moved there from the tab after: moving a
    // built filter bar or table into another parent walks its whole tree again.
    QWidget* ic = d->parentWidget();
    auto* satir = new QHBoxLayout;
    QCheckBox* kutu = nullptr;
    if (k.kutu) {
        kutu = new QCheckBox(C(k.kutu_metni), ic);
        // Set before the toggled signal is connected at the end, so that the initial state starts
        // no fetch while the page is being built.
        kutu->setChecked(k.kutu_secili);
        satir->addWidget(kutu);
        *k.kutu = kutu;
    }
    *k.yenile = _yenile_butonu(k.getir);
    satir->addWidget(*k.yenile);
    satir->addStretch(1);
    if (k.ust_etiket) {
        *k.ust_etiket = yari_kalin_etiket(ic);
        satir->addWidget(*k.ust_etiket);
    }
    d->addLayout(satir);
    auto* filtre = new FiltreCubugu(k.filtre_alanlari, ic);
    d->addWidget(filtre);
    QTableView* tablo = raporlar_sayfasi::_model_tablosu_kur(k.sekme.kolonlar, k.genis_sutunlar, k.sag_ilk, ic);
    d->addWidget(tablo, 1);
    if (k.alt_etiket) {
        *k.alt_etiket = tur_toplami_etiketi(ic);
        d->addWidget(*k.alt_etiket);
    }
    *k.filtre = filtre;
    *k.tablo = tablo;
    // The filter, the table and the model are entered before the move: from then on `k.sekme` is
    // spent, and the other methods read the copy in `_sekmeler`.
    k.sekme.filtre = filtre;
    k.sekme.tablo = tablo;
    // The cast is unchecked; it holds because `_model_tablosu_kur` has just set a TabloModeli on
    // this table.
    k.sekme.model = static_cast<TabloModeli*>(tablo->model());
    _sekmeler.insert_or_assign(k.sekme.anahtar, std::move(k.sekme));
    connect(filtre, &FiltreCubugu::degisti, this, k.ciz);
    // The filter only draws again, but the box has to fetch: its state is a parameter of the
    // request, and the rows it leaves out are not here to be filtered.
    if (kutu)
        connect(kutu, &QCheckBox::toggled, this, k.getir);
}

void ReportsPage::_hareket_sekmesi_kur()
{
    using namespace reports_page_ic;
    SekmeKurulumu k;
    // After the key, the title and the columns comes the column that takes the word TOPLAM, here
    // 5, and then the summed columns with their decimals: 7 (net kg) and 9 (amount), two each.
    k.sekme = {QStringLiteral("hareket"), M("Stok Hareketleri"), HAREKET_KOLONLARI, 5, {{7, 2}, {9, 2}}};
    k.sekme_basligi = M("Stok hareketleri");
    // The pick-list fields, columns 1 to 5, have to match HAREKET_SECIM_SUTUNLARI: the fetch
    // gathers values for those columns alone, and a further "secim" field would get none from it.
    k.filtre_alanlari = alanlar({{M("Tarih"), 0, "tarih"},
                                 {M("Yön"), 1, "secim"},
                                 {M("Fiş no"), 2, "secim"},
                                 {M("Cari"), 3, "secim"},
                                 {M("Parti"), 4, "secim"},
                                 {M("Depo"), 5, "secim"},
                                 {M("Net kg"), 7, "sayi"},
                                 {M("Tutar"), 9, "sayi"}});
    k.genis_sutunlar = {3, 4};
    k.sag_ilk = 6;
    k.yenile = &hareket_yenile_butonu;
    k.ust_etiket = &hareket_toplam_etiketi;
    k.filtre = &hareket_filtre;
    k.tablo = &hareket_tablo;
    k.getir = [this] { _hareketler_getir(); };
    k.ciz = [this] { _hareket_ciz(); };
    _tablo_sekmesi_kur(std::move(k));
}

void ReportsPage::_mizan_sekmesi_kur()
{
    using namespace reports_page_ic;
    SekmeKurulumu k;
    // TOPLAM stands in the title column, and debit and credit are summed. Their difference is no
    // column; `_mizan_ciz` works it out for the label.
    k.sekme = {QStringLiteral("mizan"), M("Cari Mizan"), MIZAN_KOLONLARI, 1, {{3, 2}, {4, 2}}};
    k.sekme_basligi = M("Cari mizan");
    k.filtre_alanlari = alanlar({{M("Kod"), 0, "secim"}, {M("Ünvan"), 1, "secim"}, {M("Borç"), 3, "sayi"}, {M("Alacak"), 4, "sayi"}});
    k.genis_sutunlar = {1};
    k.sag_ilk = 3;
    k.kutu = &mizan_sifir_kutusu;
    k.kutu_metni = M("Bakiyesi sıfırları gösterme");
    k.kutu_secili = false;
    k.yenile = &mizan_yenile_butonu;
    k.ust_etiket = &mizan_toplam_etiketi;
    k.filtre = &mizan_filtre;
    k.tablo = &mizan_tablo;
    k.getir = [this] { _mizan_getir(); };
    k.ciz = [this] { _mizan_ciz(); };
    _tablo_sekmesi_kur(std::move(k));
}

void ReportsPage::_stok_ozet_sekmesi_kur()
{
    using namespace reports_page_ic;
    SekmeKurulumu k;
    // Piece counts are summed without decimals and kilograms with two. The number also chooses the
    // writer in `_sekmeyi_ciz`: 2 goes through para_yaz, anything else through sayi_yaz.
    k.sekme = {QStringLiteral("ozet"), M("Stok Özeti"), OZET_KOLONLARI, 1, {{2, 0}, {3, 2}, {4, 0}, {5, 2}, {6, 0}, {7, 2}}};
    k.sekme_basligi = M("Stok özeti");
    k.filtre_alanlari = alanlar({{M("Kod"), 0, "secim"}, {M("Ürün"), 1, "secim"}, {M("Kalan kg"), 7, "sayi"}, {M("Gelen kg"), 3, "sayi"}});
    k.genis_sutunlar = {1};
    k.sag_ilk = 2;
    k.kutu = &ozet_sifir_kutusu;
    k.kutu_metni = M("Hareketsizleri gizle");
    // Ticked from the start, so the first fetch already asks for the summary without the products
    // that had no movement.
    k.kutu_secili = true;
    k.yenile = &ozet_yenile_butonu;
    k.ust_etiket = &ozet_toplam_etiketi;
    k.filtre = &ozet_filtre;
    k.tablo = &ozet_tablo;
    k.getir = [this] { _stok_ozeti_getir(); };
    k.ciz = [this] { _stok_ozeti_ciz(); };
    _tablo_sekmesi_kur(std::move(k));
}

void ReportsPage::_satis_sekmesi_kur()
{
    using namespace reports_page_ic;
    SekmeKurulumu k;
    k.sekme = {QStringLiteral("satis"), M("Satış Raporu"), SATIS_KOLONLARI, 2, {{5, 2}, {6, 2}, {7, 2}}};
    k.sekme_basligi = M("Satış raporu");
    k.filtre_alanlari =
        alanlar({{M("Fiş no"), 1, "secim"}, {M("Cari"), 2, "secim"}, {M("Ödeme tipi"), 4, "secim"}, {M("Tutar"), 7, "sayi"}});
    k.genis_sutunlar = {2};
    // The three amounts (taxable base, tax, amount) are right-aligned alike, as in the PDF.
    k.sag_ilk = 5;
    k.yenile = &satis_yenile_butonu;
    k.alt_etiket = &satis_toplam_etiketi;
    k.filtre = &satis_filtre;
    k.tablo = &satis_tablo;
    k.getir = [this] { _satis_raporu_getir(); };
    k.ciz = [this] { _satis_ciz(); };
    _tablo_sekmesi_kur(std::move(k));
}

void ReportsPage::_alis_sekmesi_kur()
{
    using namespace reports_page_ic;
    SekmeKurulumu k;
    // The lot number is the third column here, so from there on each position is one higher than
    // in the sales report: the amounts are 6, 7 and 8 instead of 5, 6 and 7.
    k.sekme = {QStringLiteral("alis"), M("Alış Raporu"), ALIS_KOLONLARI, 3, {{6, 2}, {7, 2}, {8, 2}}};
    k.sekme_basligi = M("Alış raporu");
    k.filtre_alanlari = alanlar({{M("Fiş no"), 1, "secim"},
                                 {M("Parti no"), 2, "secim"},
                                 {M("Cari"), 3, "secim"},
                                 {M("Satış tipi"), 5, "secim"},
                                 {M("Tutar"), 8, "sayi"}});
    k.genis_sutunlar = {3};
    k.sag_ilk = 6;
    k.yenile = &alis_yenile_butonu;
    k.alt_etiket = &alis_toplam_etiketi;
    k.filtre = &alis_filtre;
    k.tablo = &alis_tablo;
    k.getir = [this] { _alis_raporu_getir(); };
    k.ciz = [this] { _alis_ciz(); };
    _tablo_sekmesi_kur(std::move(k));
}

// Stores the rows of a reply read in one go: makes the search text and the summed numbers of each
// row, then passes everything to `_hazirlananlari_yaz`. It draws nothing; the caller runs its
// `_ciz` method next. The stock movements normally go through `_parcalari_yaz` instead, as their
// pieces arrive prepared.
void ReportsPage::_sekmeye_yaz(const QString& anahtar, QList<QStringList> satirlar)
{
    RaporSekmesi& s = _sekmeler.at(anahtar);
    // Read once here: a filter change then adds numbers and searches texts made already.
    // A large report's pieces are read on a few threads, each writing its own rows only.
    const int n = int(satirlar.size());
    // The order of this list ties a column to its place in `sayilar`. `_hazirlananlari_yaz` asks
    // for the keys again and counts on the same order, so `toplamlar` must not change in between.
    const QList<int> sutunlar = s.toplamlar.keys();
    // A vector of its own for each column (copies of one would each be copied again when written).
    std::vector<QVector<Ondalik>> sayilar;
    for (qsizetype k = 0; k < sutunlar.size(); ++k)
        sayilar.emplace_back(n);
    // Plain pointers taken before the threads start: data() detaches a shared vector, and doing
    // that once here leaves the threads nothing but writes to elements of their own.
    std::vector<Ondalik*> sayi_yeri;
    for (QVector<Ondalik>& v : sayilar)
        sayi_yeri.push_back(v.data());
    QVector<TabloModeli::Satir> model_satirlari(n);
    TabloModeli::Satir* satir_yeri = model_satirlari.data();
    QStringList* kaynak = satirlar.data();
    // The ranges do not overlap, and the vectors already have their full size, so the writes need
    // no lock.
    TabloModeli::paralel(n, [&](int bas, int son) {
        reports_page_ic::satirlari_hazirla(sutunlar, kaynak, bas, son, [&](int i, QString aranan, const QVarLengthArray<Ondalik, 4>& d) {
            for (size_t k = 0; k < sayi_yeri.size(); ++k)
                sayi_yeri[k][i] = d.at(qsizetype(k));
            satir_yeri[i].aranan = std::move(aranan);
            satir_yeri[i].hucreler = kaynak[i];
            // The row's position in the reply, which is also its index in `_ham` and in the number
            // columns.
            satir_yeri[i].kayit = i;
        });
    });
    _hazirlananlari_yaz(anahtar, std::move(satirlar), std::move(model_satirlari), std::move(sayilar));
}

// Puts prepared rows in place of the tab's previous ones. Model, `_ham` and `sayilar` must
// describe the same rows in the same order afterwards, because an index from the filter is used in
// all three.
void ReportsPage::_hazirlananlari_yaz(const QString& anahtar, QList<QStringList> satirlar, QVector<TabloModeli::Satir> model_satirlari,
                                      std::vector<QVector<Ondalik>> sayilar)
{
    RaporSekmesi& s = _sekmeler.at(anahtar);
    const QList<int> sutunlar = s.toplamlar.keys();
    s.sayilar.clear();
    for (size_t k = 0; k < sayilar.size(); ++k)
        s.sayilar.insert(sutunlar.at(int(k)), std::move(sayilar[k]));
    // The sums over all rows were not made along with these numbers. With the map empty
    // `_sekmeyi_ciz` adds them itself; old entries left here would be shown as the totals of the
    // new rows.
    s.tum_toplamlar.clear();
    s.aranan_hazir = true;
    // The previous reply's rows let go of before the model drops its own (the last of them),
    // so that their memory goes back at once; the drawing that follows makes a new output.
    _son_cikti.erase(anahtar);
    _ham.remove(anahtar);
    s.model->yaz(std::move(model_satirlari));
    // Comes before the last line, which moves `satirlar` away; the pick lists would otherwise be
    // filled from an empty list.
    s.filtre->secenekleri_tazele(satirlar);
    _ham.insert(anahtar, std::move(satirlar));
}

// The counterpart of `_hazirlananlari_yaz` for rows prepared in pieces. The sums over all rows and
// the values of the pick lists come ready with them, so neither is worked out again from the rows.
void ReportsPage::_parcalari_yaz(const QString& anahtar, std::vector<TabloModeli::HazirParca> parcalar, std::vector<QVector<Ondalik>> sayilar,
                                 QMap<int, Ondalik> toplamlar, QMap<int, QStringList> secim_degerleri)
{
    RaporSekmesi& s = _sekmeler.at(anahtar);
    const QList<int> sutunlar = s.toplamlar.keys();
    s.sayilar.clear();
    for (size_t k = 0; k < sayilar.size(); ++k)
        s.sayilar.insert(sutunlar.at(int(k)), std::move(sayilar[k]));
    // Lets an unfiltered drawing take its totals from here instead of adding a number per row.
    s.tum_toplamlar = std::move(toplamlar);
    s.aranan_hazir = true;
    _son_cikti.erase(anahtar);
    _ham.remove(anahtar);
    s.model->parcalari_yaz(std::move(parcalar));
    s.filtre->secenekleri_yaz(std::move(secim_degerleri));
    // The page's rows are the model's, not a copy.
    _ham.insert(anahtar, s.model->hucre_listesi());
}

// Adds the stored numbers of a column over the rows named in `sira`. With the numbers 4, 6, 9 and
// `sira` 0, 2 the result is 13. A column that is not summed on this tab has no numbers and gives a
// default Ondalik; the indexes themselves are not tested and must come from the rows now stored.
Ondalik ReportsPage::_sekme_toplami(const QString& anahtar, int sutun, const QVector<int>& sira) const
{
    const RaporSekmesi& s = _sekmeler.at(anahtar);
    const auto bulunan = s.sayilar.constFind(sutun);
    Ondalik toplam;
    if (bulunan == s.sayilar.constEnd())
        return toplam;
    for (int i : sira)
        toplam += bulunan->at(i);
    return toplam;
}

// Draws a table tab from what is stored: asks the filter which rows pass, makes the totals of
// those rows, tells the model what to show and records the same rows for export. Returns the kept
// rows, their indexes and the total row, from which the caller writes its label. No request is
// made here.
ReportsPage::Cizim ReportsPage::_sekmeyi_ciz(const QString& anahtar)
{
    RaporSekmesi& s = _sekmeler.at(anahtar);
    const QList<QStringList> ham = _ham.value(anahtar);
    Cizim c;
    // The search texts are the model's, seen in place, and only while something is searched.
    // Rows kept by a fetch the page did not make itself (none yet) are read as they are.
    QStringList aranan;
    if (s.aranan_hazir && s.model->yazilan_sayisi() == ham.size() && !s.filtre->arama_alani()->text().trimmed().isEmpty()) {
        aranan.reserve(ham.size());
        for (int i = 0; i < ham.size(); ++i) {
            const QStringView a = s.model->aranan(i);
            // fromRawData copies nothing: the strings point into the model's own text. They have
            // to be gone before the model can be written again further down, hence the clear right
            // after the filter has used them.
            aranan << QString::fromRawData(a.data(), a.size());
        }
    }
    c.sira = s.filtre->gecenler(ham, aranan);
    aranan.clear();
    // Every row passed (the indexes come in order, each once): the kept list itself, and the
    // sums made with the rows where known.
    const bool hepsi = c.sira.size() == ham.size();
    if (hepsi) {
        // Assigning the list shares it with `_ham`, so an unfiltered report is not copied row by
        // row.
        c.satirlar = ham;
    } else {
        c.satirlar.reserve(c.sira.size());
        for (int i : std::as_const(c.sira))
            c.satirlar << ham.at(i);
    }
    c.toplam = QStringList(s.kolonlar.size());
    c.toplam[s.etiket_sutunu] = C("TOPLAM");
    for (auto t = s.toplamlar.constBegin(); t != s.toplamlar.constEnd(); ++t) {
        const auto bilinen = s.tum_toplamlar.constFind(t.key());
        // The ready sum holds for the complete list only. As soon as one row is filtered out, or
        // where no sum was stored, the column is added up over `c.sira`.
        const Ondalik toplam = hepsi && bilinen != s.tum_toplamlar.constEnd() ? *bilinen : _sekme_toplami(anahtar, t.key(), c.sira);
        c.toplam[t.key()] = t.value() == 2 ? para_yaz(toplam) : sayi_yaz(toplam, t.value());
    }
    // The model is written here only if it does not hold as many rows as `_ham`. These rows carry
    // no search text, so aranan_hazir goes off and the next search lets the filter read the cells.
    if (s.model->yazilan_sayisi() != ham.size()) {
        QVector<TabloModeli::Satir> model_satirlari(ham.size());
        for (int i = 0; i < ham.size(); ++i)
            model_satirlari[i].hucreler = ham.at(i);
        s.model->yaz(std::move(model_satirlari));
        s.aranan_hazir = false;
    }
    // The model gets the indexes of the rows to show, not the rows again, which keeps a filter
    // change cheap on a large report.
    s.model->goster(c.sira);
    TabloModeli::Satir toplam;
    toplam.hucreler = c.toplam;
    s.model->toplam_yaz(std::move(toplam));
    // Recorded at each drawing, with the kept rows and their total, so that an export gives what
    // the filter leaves on the screen.
    _ciktiyi_kaydet(anahtar, C(s.baslik), reports_page_ic::cevrilmis(s.kolonlar), c.satirlar, c.toplam, s.filtre);
    return c;
}

// ----- frame ------------------------------------------------------------------------------

void ReportsPage::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    // Tells `_sirket_degisti` that the show itself will load the tab. Without it the first show
    // would run the loader twice. The guard clears it again when the function is left.
    _gosteriliyor = true;
    const auto bitince = qScopeGuard([this] { _gosteriliyor = false; });
    const std::optional<QString> sirket = _sirket_id();
    // The pickers are filled at the first show and whenever the working company is no longer the
    // one they were filled for. `_secici_sirketi` changes only after a fill that worked, so after
    // a failed one the next show tries again.
    if (!_ilk_yukleme_yapildi || (sirket && *sirket != _secici_sirketi)) {
        _ilk_yukleme_yapildi = true;
        _sirket_degisti(0);
    }
    // Each show loads the current tab anew; the other tabs load when they are chosen.
    _sekme_degisti(sekmeler->currentIndex());
}

void ReportsPage::_sekme_degisti(int indeks)
{
    // A tab widget without a current tab reports -1.
    if (indeks < 0 || indeks >= _sekme_yukleyicileri.size())
        return;
    _sekme_yukleyicileri.at(indeks)();
}

std::optional<QString> ReportsPage::_sirket_id() const
{
    const QString id = api.aktif_sirket_id();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

// Fills the pickers for the working company. Called from the show, and able to take the index of a
// signal, which it ignores.
void ReportsPage::_sirket_degisti(int)
{
    if (!_sirket_id())
        return;
    _secicileri_doldur();
    // A switch while the page is on screen: the current tab follows at once. (A show runs
    // the loader itself.)
    if (isVisible() && !_gosteriliyor)
        _sekme_degisti(sekmeler->currentIndex());
}

// Fills the partner and supplier boxes for the working company and then the lot list. Returns
// false, with the old entries kept, when there is no company or the partners could not be read.
bool ReportsPage::_secicileri_doldur()
{
    const std::optional<QString> sirket = _sirket_id();
    if (!sirket)
        return false;
    const QJsonObject kayit = api.aktif_sirket.al().value_or(QJsonObject());
    // Set before the request, so the currency named here is right for the company even if the
    // partners cannot be read.
    para_notu->setText(C("Tüm tutarlar ana para birimi ({ana_pb}) cinsindendir. Farklı para birimiyle kesilen faturalar, fatura "
                         "tarihindeki kurla çevrilmiş haliyle yer alır.",
                         {{QStringLiteral("ana_pb"), deger_metni(kayit.value(QStringLiteral("ana_para_birimi")))}}));
    QJsonArray cariler;
    try {
        cariler = api.cariler(*sirket);
    } catch (const std::exception&) {
        return false;   // the pickers keep their entries
    }
    // A fetch still waiting was asked for with the old entries; it would run on boxes that have
    // just been filled anew.
    _parti_cari_zamanlayici->stop();
    _parti_no_zamanlayici->stop();
    {
        // Clearing and adding change the current index and the text. Unblocked, this would fetch a
        // statement and start the timers in the middle of the filling.
        const QSignalBlocker b1(ekstre_cari_kutusu);
        const QSignalBlocker b2(parti_cari_kutusu);
        ekstre_cari_kutusu->clear();
        parti_cari_kutusu->clear();
        // Carries no data, unlike the entries after it: `_parti_cari_id` reads the empty id as "no
        // supplier chosen" and the reports cover them all.
        parti_cari_kutusu->addItem(C(TUMU));
        for (const QJsonValue& v : cariler) {
            const QJsonObject c = v.toObject();
            const QString metin = reports_page_ic::alan(c, "kod") + QStringLiteral(" \u2014 ") + reports_page_ic::alan(c, "unvan");
            const QString id = reports_page_ic::alan(c, "id");
            ekstre_cari_kutusu->addItem(metin, id);
            parti_cari_kutusu->addItem(metin, id);
        }
        ekstre_cari_kutusu->bosalt();
        parti_cari_kutusu->bosalt();
    }
    // Entered after the filling, as the mark of which company the entries belong to.
    _secici_sirketi = *sirket;
    _parti_listesini_tazele();
    return true;
}

// `mesaj` is a source text with the placeholder {hata}, which the reason replaces after
// translation.
void ReportsPage::_hata(const char* mesaj, const std::exception& hata)
{
    QMessageBox::warning(this, C("Hata"), C(mesaj, {{QStringLiteral("hata"), hata_metni(hata)}}));
}

// Builds the printable form of a tab and stores it under the tab's key in place of the previous
// one. The record count is that of the rows handed in, without the total row; the report time is
// the time of drawing and not of the export.
void ReportsPage::_ciktiyi_kaydet(const QString& anahtar, const QString& baslik, const QStringList& kolonlar,
                                  const QList<QStringList>& satirlar, const QStringList& toplam_satiri, const FiltreCubugu* filtre,
                                  const QString& alt_baslik, const QSet<int>& vurgulu_satirlar)
{
    const QJsonObject sirket = api.aktif_sirket.al().value_or(QJsonObject());
    // The filter summary goes into the scope line under the title only: an info row with the
    // same summary printed it twice.
    const QString ozet = filtre->ozet();
    const QList<BilgiCifti> bilgiler{
        {C("Şirket"), deger_metni(sirket.value(QStringLiteral("unvan")))},
        {C("Para birimi"), deger_metni(sirket.value(QStringLiteral("ana_para_birimi")))},
        {C("Dönem"), api.aktif_donem_adi.al()},
        {C("Kayıt sayısı"), QString::number(satirlar.size())},
        {C("Rapor tarihi"), saat::simdi().toString(QStringLiteral("dd.MM.yyyy HH:mm"))},
    };
    _son_cikti.insert_or_assign(anahtar, RaporCiktisi(baslik, kolonlar, satirlar, alt_baslik, C("Kapsam: {ozet}", {{QStringLiteral("ozet"), ozet}}),
                                                      toplam_satiri, bilgiler, vurgulu_satirlar));
}

// The output of the shown tab, or a message and nothing when that tab has not been drawn yet. It
// is returned as a copy, so a drawing that replaces the stored one leaves the export in progress
// alone.
std::optional<RaporCiktisi> ReportsPage::_gecerli_cikti()
{
    const QWidget* sekme = sekmeler->currentWidget();
    const auto bulunan = sekme ? _son_cikti.find(sekme->property("cikti_anahtari").toString()) : _son_cikti.end();
    if (bulunan == _son_cikti.end()) {
        QMessageBox::information(this, C("Rapor yok"), C("Önce raporu görüntüleyin."));
        return std::nullopt;
    }
    return bulunan->second;
}

void ReportsPage::_pdf_aktar()
{
    if (const std::optional<RaporCiktisi> c = _gecerli_cikti())
        c->pdf_olarak_kaydet(this);
}

void ReportsPage::_excel_aktar()
{
    if (const std::optional<RaporCiktisi> c = _gecerli_cikti())
        c->excel_olarak_kaydet(this);
}

// ----- partner statement -----------------------------------------------------------------

void ReportsPage::_ekstre_getir(bool sessiz)
{
    // `sessiz` concerns the missing choice alone: a request that fails is reported in either case,
    // and the statement shown before stays.
    const std::optional<QString> sirket = _sirket_id();
    const QString cari = ekstre_cari_kutusu->currentIndex() >= 0 ? ekstre_cari_kutusu->currentData().toString() : QString();
    if (!sirket || cari.isEmpty()) {
        if (!sessiz)
            QMessageBox::information(this, C("Uyarı"), C("Şirket ve cari seçin."));
        return;
    }
    QJsonArray yanit;
    try {
        // No dates: the server answers for the working period, the filter bar narrows it.
        yanit = api.cari_ekstre(*sirket, cari, ekstre_tip_kutusu->currentData().toBool());
    } catch (const std::exception& h) {
        _hata(M("Ekstre alınamadı:\n{hata}"), h);
        return;
    }
    // Kept whole and unfiltered, as `_ekstre_ciz` starts from it at each filter change.
    _ekstre_ham = cari_ekstre_ortak::gruplari_hazirla(yanit);
    QList<QStringList> ana_satirlar;
    // The pick lists are filled from the main row of each group; the item rows of a detailed
    // statement add no values.
    for (const cari_ekstre_ortak::EkstreGrubu& g : _ekstre_ham.gruplar)
        ana_satirlar << g.ana;
    ekstre_filtre->secenekleri_tazele(ana_satirlar);
    _ekstre_ciz();
}

void ReportsPage::_ekstre_ciz()
{
    using namespace cari_ekstre_ortak;
    // The filter is asked through this predicate, while `_ekstre_ham` itself is left as it is.
    const EkstreGorunumu g = gorunumu_ac(_ekstre_ham.gruplar, [this](const QStringList& s) { return ekstre_filtre->satir_gecer_mi(s); });
    // Total and balance are made from the main rows. g.satirlar also holds the item rows that
    // g.kalem_indeksleri marks, and these are no entries of their own to be added.
    const QStringList toplam = toplam_satiri_yap(g.ana_satirlar);
    _ciktiyi_kaydet(QStringLiteral("ekstre"), C("Cari Ekstre"), reports_page_ic::cevrilmis(EKSTRE_KOLONLARI), g.satirlar, toplam, ekstre_filtre,
                    ekstre_cari_kutusu->currentText(), g.kalem_indeksleri);
    tabloyu_boya(ekstre_tablo, g.satirlar, g.kalem_indeksleri, toplam);
    ekstre_bakiye_etiketi->setText(bakiye_metni(g.ana_satirlar));
    // Taken from the unfiltered data: the commission table shows the same groups whatever the
    // filter bar says.
    const bool komisyon_var = !_ekstre_ham.komisyon_gruplari.isEmpty();
    if (komisyon_var) {
        komisyon_baslik->setText(C(KOMISYON_ACIKLAMASI));
        komisyon_tablosunu_boya(komisyon_tablo, _ekstre_ham.komisyon_gruplari);
    }
    komisyon_baslik->setVisible(komisyon_var);
    komisyon_tablo->setVisible(komisyon_var);
}

// ----- lot analysis ----------------------------------------------------------------------

std::optional<QString> ReportsPage::_parti_cari_id() const
{
    // An emptied box may still have a current entry, so the text is tested along with the index;
    // either one missing means all suppliers.
    if (parti_cari_kutusu->currentIndex() < 0 || parti_cari_kutusu->secili_deger().isEmpty())
        return std::nullopt;
    const QString id = parti_cari_kutusu->currentData().toString();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

std::optional<QString> ReportsPage::_parti_no_degeri() const
{
    const QString metin = parti_no_kutusu->secili_deger();
    // An emptied box means every lot, even while an entry is still current.
    if (metin.isEmpty())
        return std::nullopt;
    if (parti_no_kutusu->currentIndex() >= 0) {
        const QString secilen = parti_no_kutusu->currentData().toString();
        if (!secilen.isEmpty())
            return secilen;
    }
    // Reached when no entry with data is current, that is with typed text. The part before the
    // separator is the lot: "A12", PARTI_AYRACI and a partner's title give "A12", and a bare "A12"
    // stands as it is.
    const qsizetype ayrac = metin.indexOf(raporlar_sayfasi::PARTI_AYRACI);
    const QString parti = (ayrac >= 0 ? metin.left(ayrac) : metin).trimmed();
    if (parti.isEmpty())
        return std::nullopt;
    return parti;
}

// The list comes first: renewing it may change or drop the chosen lot, and the analysis reads that
// choice.
void ReportsPage::_parti_cari_degisti()
{
    _parti_listesini_tazele();
    _parti_analizi_getir();
}

// Fills the lot box with the lots of the chosen supplier, or of the whole company, and tries to
// keep the lot that was chosen. It does not fetch the analysis itself.
void ReportsPage::_parti_listesini_tazele()
{
    const std::optional<QString> sirket = _sirket_id();
    if (!sirket)
        return;
    QJsonArray partiler;
    try {
        partiler = api.parti_listesi(*sirket, _parti_cari_id().value_or(QString()));
    } catch (const std::exception&) {
        return;   // the picker keeps its entries
    }
    // Read before the box is cleared, which would take the text with it.
    const QString onceki = parti_no_kutusu->secili_deger();
    // Without this the refilling would start the lot timer and a second analysis after the
    // caller's own.
    const QSignalBlocker engel(parti_no_kutusu);
    parti_no_kutusu->clear();
    parti_no_kutusu->addItem(C(TUMU));
    for (const QJsonValue& v : partiler) {
        const QJsonObject p = v.toObject();
        const QString no = reports_page_ic::alan(p, "parti_no").trimmed();
        // A lot without a number could not be asked for: its empty data would read as "every lot".
        if (no.isEmpty())
            continue;
        parti_no_kutusu->addItem(no + raporlar_sayfasi::PARTI_AYRACI + reports_page_ic::alan(p, "cari_unvan"), no);
    }
    int bulunan = -1;
    if (!onceki.isEmpty())
        for (int i = 0; i < parti_no_kutusu->count() && bulunan < 0; ++i)
            if (parti_no_kutusu->itemText(i).startsWith(onceki, Qt::CaseInsensitive))
                bulunan = i;
    if (bulunan >= 0)
        parti_no_kutusu->setCurrentIndex(bulunan);
    else
        parti_no_kutusu->bosalt();
}

void ReportsPage::_parti_analizi_getir()
{
    const std::optional<QString> sirket = _sirket_id();
    if (!sirket)
        return;
    // A fetch still waiting for the typing to pause is covered by this one, which reads the boxes
    // as they are now.
    _parti_no_zamanlayici->stop();
    QJsonObject rapor;
    // A period's sales lines made rows as the reply is read, no object of each built.
    PartiOzetGorunumu::SatisSatirlari satislar;
    try {
        // No lot and no supplier both go out as empty texts. The reader from `satislar` takes the
        // sales lines out of the reply, so they reach the view beside `rapor` and not within it.
        rapor = api.parti_detay_raporu(*sirket, _parti_no_degeri().value_or(QString()), _parti_cari_id().value_or(QString()), satislar.okuyucu());
    } catch (const std::exception& h) {
        _hata(M("Parti analizi alınamadı:\n{hata}"), h);
        return;
    }
    parti_gorunumu->goster(rapor, std::move(satislar));
    // Only a report of one purchase names the invoice whose entitlement could be posted.
    const QString fatura = rapor.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("purchase_invoice_id")).toString();
    // Posting writes to the purchase: it needs the purchase right, the report alone does not.
    parti_gorunumu->hesaba_at_butonu->setVisible(!fatura.isEmpty() && var_mi(api, QStringLiteral("alis")));
    if (const std::optional<RaporCiktisi> c = parti_gorunumu->cikti())
        _son_cikti.insert_or_assign(QStringLiteral("parti"), *c);
}

void ReportsPage::_hesaba_at()
{
    // The invoice is taken from the report on show and not from the boxes, which may have been
    // changed since: what is posted is what the user has in view.
    const QString fatura =
        parti_gorunumu->_veri.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("purchase_invoice_id")).toString();
    if (fatura.isEmpty())
        return;
    QJsonObject sonuc;
    try {
        sonuc = api.komisyon_hesaba_at(fatura);
    } catch (const std::exception& h) {
        QMessageBox::warning(this, C("İşlenemedi"), hata_metni(h));
        return;
    }
    auto deger = [&](const char* ad) { return deger_metni(sonuc.value(QLatin1String(ad))); };
    const QString para = deger("para_birimi");
    // The flag in the reply tells a posting that was brought up to date from a first one, and
    // changes the opening sentence alone.
    const QString metin =
        C("{d1}.", {{QStringLiteral("d1"), sonuc.value(QStringLiteral("guncellendi")).toBool() ? C("Hakediş güncellendi") : C("Hakediş cari hesaba işlendi")}})
        + QStringLiteral("\n\n") + C("Satış hasılatı: {d2} {d3}", {{QStringLiteral("d2"), deger("hasilat")}, {QStringLiteral("d3"), para}})
        + QLatin1Char('\n') + C("Masraflar: −{d4} {d5}", {{QStringLiteral("d4"), deger("masraf")}, {QStringLiteral("d5"), para}})
        + QLatin1Char('\n') + C("Tedarikçi hakedişi: {d6} {d7}", {{QStringLiteral("d6"), deger("tutar")}, {QStringLiteral("d7"), para}})
        + QStringLiteral("\n\n") + C("Bu tutar tedarikçinin cari ekstresinde ALACAK olarak görünür.");
    QMessageBox::information(this, C("Hesaba işlendi"), metin);
    // Fetched again so that the view shows the state after the posting.
    _parti_analizi_getir();
}

// ----- stock movements, trial balance, stock summary ---------------------------------------

void ReportsPage::_hareketler_getir()
{
    using namespace reports_page_ic;
    const std::optional<QString> sirket = _sirket_id();
    if (!sirket)
        return;
    // Hundreds of thousands of movements, read as they come: each piece's rows are made and
    // made ready for the table (shared texts, the search texts as the model keeps them, the
    // summed numbers and their sums, the values of the pick lists) on the thread that read
    // it while the server still writes the pieces after it; after the last one the pieces
    // are only put side by side. The kinds translated before; no record of the movements is
    // kept.
    const QString giris = C("Mal girişi"), cikis = C("Mal çıkışı");
    // Read once and shared by the pieces: the order of this list gives the order of the columns in
    // `sayilar` and `toplamlar`, here and in `_parcalari_yaz`.
    const QList<int> sutunlar = _sekmeler.at(QStringLiteral("hareket")).toplamlar.keys();
    // What a piece's rows give beside their cells, by the piece's place in the list.
    struct ParcaEki {
        TabloModeli::HazirParca hazir;
        std::vector<QVector<Ondalik>> sayilar;
        std::vector<Ondalik> toplamlar;
        std::vector<QStringList> degerler;   // by pick column, as the filter bar lists them
    };
    // Guards `ekler` alone. The rows of a piece are prepared outside the lock, so the threads wait
    // for each other just while a finished piece is put in its place.
    std::mutex ek_kilidi;
    std::vector<ParcaEki> ekler;
    QList<QStringList> satirlar;
    try {
        satirlar = api.stok_hareketler<QStringList>(
            *sirket,
            [&giris, &cikis](const QJsonObject& o) {
                return QStringList{
                    alan(o, "tarih"),
                    alan(o, "hareket_tipi") == u"giris" ? giris : cikis,
                    alan(o, "fis_no"),
                    alan(o, "cari_unvan"),
                    alan_ya_da(o, "parti_no", TIRE),
                    alan(o, "depo_kodu"),
                    adet_metni(o.value(QLatin1String("koli")), TIRE, TIRE),
                    kilo_metni(o.value(QLatin1String("net_kilo"))),
                    tutar_metni(o.value(QLatin1String("fiyat"))),
                    tutar_metni(o.value(QLatin1String("tutar"))),
                };
            },
            [&](size_t k, QList<QStringList>& parca) {
                const int n = int(parca.size());
                ParcaEki ek;
                // An estimate that saves reallocations; longer texts make the buffer grow.
                ek.hazir.arama.reserve(qsizetype(n) * 96);
                // The vectors made here share one buffer until they are written; that happens on
                // this thread, in a piece no other thread sees yet.
                ek.sayilar.assign(size_t(sutunlar.size()), QVector<Ondalik>(n));
                ek.toplamlar.assign(size_t(sutunlar.size()), Ondalik());
                satirlari_hazirla(sutunlar, parca.data(), 0, n, [&ek](int i, QString aranan, const QVarLengthArray<Ondalik, 4>& d) {
                    // The texts are appended one after the other, so their order has to be the row
                    // order; satirlari_hazirla goes from 0 to n - 1 and keeps to it.
                    TabloModeli::arama_ekle(ek.hazir.arama, aranan);
                    for (size_t c = 0; c < ek.sayilar.size(); ++c) {
                        ek.sayilar[c][i] = d.at(qsizetype(c));
                        ek.toplamlar[c] += d.at(qsizetype(c));
                    }
                });
                // The pick lists' values, each once and sorted: after the last piece they are
                // only merged.
                for (const int sutun : HAREKET_SECIM_SUTUNLARI)
                    ek.degerler.push_back(FiltreCubugu::secim_degerleri(parca, sutun));
                // The rows go to the table from here: the list the call gives back stays empty.
                ek.hazir.hucreler = std::move(parca);
                // A moved-from list is set to empty explicitly, because the test after the call
                // takes a list that is not empty as rows that bypassed the pieces.
                parca = QList<QStringList>();
                const std::lock_guard<std::mutex> kilit(ek_kilidi);
                // Pieces may finish out of order. If piece 2 comes first the vector grows to three
                // places, and 0 and 1 stay empty until their threads are done.
                if (ekler.size() <= k)
                    ekler.resize(k + 1);
                ekler[k] = std::move(ek);
            });
    } catch (const std::exception& h) {
        // Nothing has been stored yet at this point: the pieces read so far are dropped and the
        // table keeps the previous rows.
        _hata(M("Hareketler alınamadı:\n{hata}"), h);
        return;
    }
    if (!satirlar.isEmpty()) {
        // Rows that came past the pieces (none yet): made ready as any tab's.
        _sekmeye_yaz(QStringLiteral("hareket"), std::move(satirlar));
        _hareket_ciz();
        return;
    }
    // The sums of the pieces added; the numbers of each summed column and the pick lists'
    // values put together, a column on each thread (the room of a column's numbers, some
    // megabytes, is touched there, once).
    qsizetype n = 0;
    // The number of rows in all pieces, needed below to reserve each column once.
    for (const ParcaEki& ek : ekler)
        n += ek.hazir.hucreler.size();
    std::vector<QVector<Ondalik>> sayilar(size_t(sutunlar.size()));
    QMap<int, Ondalik> toplamlar;
    for (size_t c = 0; c < sayilar.size(); ++c) {
        Ondalik t;
        for (const ParcaEki& ek : ekler)
            if (c < ek.toplamlar.size())
                t += ek.toplamlar[c];
        // Adding per piece is enough: with sums of 30 and 12 from two pieces the column gets 42,
        // and no row is read again.
        toplamlar.insert(sutunlar.at(int(c)), t);
    }
    constexpr int SECIM = int(std::size(HAREKET_SECIM_SUTUNLARI));
    std::vector<QStringList> degerler(static_cast<size_t>(SECIM));
    // The job number covers two kinds of work. SECIM is 5, so jobs 0 to 4 merge the pick lists;
    // with the two summed columns there are seven jobs, and job 6 is c = 1, the second of them.
    // Each job touches its own index in the shared vectors and no other, so no lock is needed.
    is_havuzu::hepsi(SECIM + int(sayilar.size()), [&](int k) {
        if (k < SECIM) {
            std::vector<QStringList> parca_degerleri;
            parca_degerleri.reserve(ekler.size());
            for (ParcaEki& ek : ekler)
                if (size_t(k) < ek.degerler.size())
                    parca_degerleri.push_back(std::move(ek.degerler[size_t(k)]));
            degerler[size_t(k)] = FiltreCubugu::degerleri_birlestir(std::move(parca_degerleri));
            return;
        }
        const size_t c = size_t(k - SECIM);
        QVector<Ondalik>& sutun = sayilar[c];
        // The columns are joined in the order of `ekler`, the same in which the pieces are handed
        // to the model. That keeps number i of a column with row i of the table.
        sutun.reserve(n);
        for (ParcaEki& ek : ekler) {
            if (c < ek.sayilar.size()) {
                sutun.append(ek.sayilar[c]);
                // The piece's copy is released as soon as it is joined, so that the numbers are
                // not held twice for the whole length of the work.
                ek.sayilar[c] = QVector<Ondalik>();
            }
        }
    });
    std::vector<TabloModeli::HazirParca> parcalar;
    parcalar.reserve(ekler.size());
    for (ParcaEki& ek : ekler)
        parcalar.push_back(std::move(ek.hazir));
    ekler.clear();
    QMap<int, QStringList> secim_degerleri;
    for (int j = 0; j < SECIM; ++j)
        secim_degerleri.insert(HAREKET_SECIM_SUTUNLARI[j], std::move(degerler[size_t(j)]));
    degerler.clear();
    // Everything is moved; from here on the tab's own state holds the rows.
    _parcalari_yaz(QStringLiteral("hareket"), std::move(parcalar), std::move(sayilar), std::move(toplamlar), std::move(secim_degerleri));
    _hareket_ciz();
}

void ReportsPage::_hareket_ciz()
{
    const Cizim c = _sekmeyi_ciz(QStringLiteral("hareket"));
    // c.toplam[9] is the amount total as already written for the total row, so the label and the
    // table show the same figure.
    hareket_toplam_etiketi->setText(Cn("{d1} hareket   ·   Toplam tutar: {d2}", c.satirlar.size(),
                                       {{QStringLiteral("d1"), QString::number(c.satirlar.size())}, {QStringLiteral("d2"), c.toplam[9]}}));
}

void ReportsPage::_mizan_getir()
{
    using namespace reports_page_ic;
    const std::optional<QString> sirket = _sirket_id();
    if (!sirket)
        return;
    QJsonArray yanit;
    try {
        // The box is passed on to the server, which decides the rows; nothing is left out here.
        yanit = api.cari_mizan(*sirket, mizan_sifir_kutusu->isChecked());
    } catch (const std::exception& h) {
        _hata(M("Mizan alınamadı:\n{hata}"), h);
        return;
    }
    QList<QStringList> satirlar;
    for (const QJsonValue& v : yanit) {
        const QJsonObject o = v.toObject();
        satirlar << QStringList{alan(o, "kod"), alan(o, "unvan"), alan(o, "vergi_no"), tutar_metni(o.value(QStringLiteral("borc"))),
                                tutar_metni(o.value(QStringLiteral("alacak")))};
    }
    _sekmeye_yaz(QStringLiteral("mizan"), std::move(satirlar));
    _mizan_ciz();
}

void ReportsPage::_mizan_ciz()
{
    const Cizim c = _sekmeyi_ciz(QStringLiteral("mizan"));
    // The balance needs numbers, and c.toplam holds formatted text. The two sums are therefore
    // made again from the stored numbers over the same kept rows.
    const Ondalik borc = _sekme_toplami(QStringLiteral("mizan"), 3, c.sira);
    const Ondalik alacak = _sekme_toplami(QStringLiteral("mizan"), 4, c.sira);
    mizan_toplam_etiketi->setText(C("Toplam borç: {d1}   Toplam alacak: {d2}   Bakiye: {d3}",
                                    {{QStringLiteral("d1"), c.toplam[3]},
                                     {QStringLiteral("d2"), c.toplam[4]},
                                     {QStringLiteral("d3"), para_yaz(mizan_bakiyesi(QVariant::fromValue(borc), QVariant::fromValue(alacak)))}}));
}

void ReportsPage::_stok_ozeti_getir()
{
    using namespace reports_page_ic;
    const std::optional<QString> sirket = _sirket_id();
    if (!sirket)
        return;
    QJsonArray yanit;
    try {
        yanit = api.stok_ozeti(*sirket, ozet_sifir_kutusu->isChecked());
    } catch (const std::exception& h) {
        _hata(M("Stok özeti alınamadı:\n{hata}"), h);
        return;
    }
    QList<QStringList> satirlar;
    const QString sifir = QStringLiteral("0");
    for (const QJsonValue& v : yanit) {
        const QJsonObject o = v.toObject();
        // Here missing and zero counts both read "0", while a missing weight becomes "-" through
        // kilo_metni.
        auto adet = [&](const char* a) { return adet_metni(o.value(QLatin1String(a)), sifir, sifir); };
        auto kilo = [&](const char* a) { return kilo_metni(o.value(QLatin1String(a))); };
        satirlar << QStringList{alan(o, "kod"),       alan(o, "ad"),          adet("gelen_koli"), kilo("gelen_kg"),
                                adet("satilan_koli"), kilo("satilan_kg"),     adet("kalan_koli"), kilo("kalan_kg")};
    }
    _sekmeye_yaz(QStringLiteral("ozet"), std::move(satirlar));
    _stok_ozeti_ciz();
}

void ReportsPage::_stok_ozeti_ciz()
{
    const Cizim c = _sekmeyi_ciz(QStringLiteral("ozet"));
    // Column 7 is the remaining weight, and the count is that of the products the filter lets
    // through.
    ozet_toplam_etiketi->setText(Cn("{d1} ürün   ·   Kalan: {d2} kg", c.satirlar.size(),
                                    {{QStringLiteral("d1"), QString::number(c.satirlar.size())}, {QStringLiteral("d2"), c.toplam[7]}}));
}

// ----- sales and purchase reports --------------------------------------------------------------

void ReportsPage::_satis_raporu_getir()
{
    using namespace reports_page_ic;
    const std::optional<QString> sirket = _sirket_id();
    if (!sirket)
        return;
    // Read again at every fetch; a failure gives an empty list and the built-in names.
    const Secenekler odeme_tipleri = api.secenekler(QStringLiteral("odeme_tipi"));
    QJsonObject yanit;
    try {
        yanit = api.satis_raporu(*sirket);
    } catch (const std::exception& h) {
        _hata(M("Satış raporu alınamadı:\n{hata}"), h);
        return;
    }
    QList<QStringList> satirlar;
    for (const QJsonValue& v : yanit.value(QStringLiteral("satirlar")).toArray()) {
        const QJsonObject o = v.toObject();
        // The cells follow SATIS_KOLONLARI. The payment type is turned into its shown name here,
        // so the pick list and the totals per type work on that name and not on the code.
        satirlar << QStringList{alan(o, "tarih"),
                                alan(o, "fis_no"),
                                alan(o, "cari_unvan"),
                                alan(o, "cari_vergi_no"),
                                odeme_tipi_adi(alan(o, "odeme_tipi"), odeme_tipleri),
                                tutar_ya_da_sifir(o.value(QStringLiteral("matrah"))),
                                tutar_ya_da_sifir(o.value(QStringLiteral("vergi_tutari"))),
                                tutar_metni(o.value(QStringLiteral("tutar")))};
    }
    // The decoded reply is larger than its rows: let go of before they are kept and drawn.
    yanit = QJsonObject();
    _sekmeye_yaz(QStringLiteral("satis"), std::move(satirlar));
    _satis_ciz();
}

void ReportsPage::_satis_ciz()
{
    const Cizim c = _sekmeyi_ciz(QStringLiteral("satis"));
    // Column 4 is the payment type and column 7 the amount. The numbers are those of all stored
    // rows, so `c.sira` goes along to find the amount of each shown row.
    satis_toplam_etiketi->setText(reports_page_ic::tur_toplamlari(c.satirlar, 4, _sekmeler.at(QStringLiteral("satis")).sayilar.value(7), c.sira,
                                                                  M("Ödeme tipi toplamları —  ")));
}

void ReportsPage::_alis_raporu_getir()
{
    using namespace reports_page_ic;
    const std::optional<QString> sirket = _sirket_id();
    if (!sirket)
        return;
    QJsonObject yanit;
    try {
        yanit = api.alis_raporu(*sirket);
    } catch (const std::exception& h) {
        _hata(M("Alış raporu alınamadı:\n{hata}"), h);
        return;
    }
    QList<QStringList> satirlar;
    for (const QJsonValue& v : yanit.value(QStringLiteral("satirlar")).toArray()) {
        const QJsonObject o = v.toObject();
        // The cells follow ALIS_KOLONLARI. Missing base and tax read "0", as in the sales report,
        // and the sale type is again stored under its shown name.
        satirlar << QStringList{alan(o, "tarih"),
                                alan(o, "fis_no"),
                                alan(o, "parti_no"),
                                alan(o, "cari_unvan"),
                                alan(o, "cari_vergi_no"),
                                satis_tipi_adi(alan(o, "satis_tipi")),
                                tutar_ya_da_sifir(o.value(QStringLiteral("matrah"))),
                                tutar_ya_da_sifir(o.value(QStringLiteral("vergi_tutari"))),
                                tutar_metni(o.value(QStringLiteral("tutar")))};
    }
    yanit = QJsonObject();
    _sekmeye_yaz(QStringLiteral("alis"), std::move(satirlar));
    _alis_ciz();
}

void ReportsPage::_alis_ciz()
{
    const Cizim c = _sekmeyi_ciz(QStringLiteral("alis"));
    // Column 5 is the sale type and column 8 the amount, one further than in the sales report
    // because of the lot number.
    alis_toplam_etiketi->setText(reports_page_ic::tur_toplamlari(c.satirlar, 5, _sekmeler.at(QStringLiteral("alis")).sayilar.value(8), c.sira,
                                                                 M("Satış tipi toplamları —  ")));
}
