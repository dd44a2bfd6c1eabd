// The reports page against the stand-in server's demo business (with its trade): building
// and the first show (what is asked, what is not), the way in from the sidebar for every
// report key, the figures of every tab, client-side filters that send nothing, the partner
// statement with its item rows and commission box, the lot tab's pickers, its pause before
// a typed fetch and its entitlement button, failed fetches that keep the tab, a company
// switch made elsewhere, the PDF and Excel output (read back with pdftotext and openpyxl),
// the shared table routines, replies the stand-in never sends (from a server of the test's
// own), and a picture of every tab.

#include "api_client.h"
#include "bicim.h"
#include "dil_destek.h"
#include "filtre_cubugu.h"
#include "json_uyeleri.h"
#include "kabuk/main_window.h"
#include "kabuk/sidebar.h"
#include "olcek.h"
#include "saat.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"
#include "sayfalar/hesaplar/parti_ozet_karti.h"
#include "sayfalar/yonetim/reports_page.h"
#include "sunucu_sureci.h"
#include "tablo_modeli.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_http_sunucusu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using test_destek::DiyalogCevaplayici;
using test_destek::SunucuSureci;

namespace {

// Every cell of a table as shown: its text, colour, bold or italic, and tooltip.
QStringList gorunen_hucreler(const QTableView* t)
{
    QStringList l;
    // The model is read instead of the painted widget, so rows scrolled out of view are included
    // and a failed comparison names the differing text.
    const QAbstractItemModel* m = t->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            const QFont f = i.data(Qt::FontRole).value<QFont>();
            // The four looks are joined with bars into one string per cell, so comparing two lists
            // compares text, colour, font and tooltip at once. A cell without a colour reads as
            // #000000, because that is the name Qt gives an invalid colour.
            l << i.data().toString() + QLatin1Char('|') + i.data(Qt::ForegroundRole).value<QColor>().name() + (f.bold() ? "|b" : "")
                     + (f.italic() ? "|i" : "") + QLatin1Char('|') + i.data(Qt::ToolTipRole).toString();
        }
    return l;
}

// init() seeds the demo with this password and giris() logs in with it, so both have to take it
// from here.
const QString PAROLA = QStringLiteral("1234");
// The note under the tabs as it reads for a company that keeps its books in TRY. The company
// switch test replaces "(TRY)" with "(EUR)" in this text, so the currency code has to stay in
// parentheses.
const QString NOT_METNI = QStringLiteral(
    "Tüm tutarlar ana para birimi (TRY) cinsindendir. Farklı para birimiyle kesilen faturalar, fatura tarihindeki kurla "
    "çevrilmiş haliyle yer alır.");
// Entries of the partner pickers exactly as shown: code, blank, em dash, blank, title. sec() looks
// for the whole text, so a changed blank or dash here makes the choice fail.
const QString KAYA = QStringLiteral("C00003 — Kaya Gıda Ltd.");
const QString YILMAZ = QStringLiteral("C00001 — Yılmaz Tarım Ürünleri");
// The separator between lot number and supplier in the lot picker, with two blanks on each side of
// the dot. Expected entries are built as number + ARA + supplier.
const QString ARA = QStringLiteral("  ·  ");

QString metin(const QJsonObject& o, const char* a)
{
    // Going through QVariant turns numbers into text as well, so an id can be compared whether it
    // came as a number or as a string. A missing or null member gives an empty string.
    return o.value(QLatin1String(a)).toVariant().toString();
}

// A table of the page read through its model (a table widget's too), as each cell shows.
QStringList satir(const QTableView* t, int r)
{
    QStringList l;
    for (int c = 0; c < t->model()->columnCount(); ++c) {
        const QVariant v = t->model()->index(r, c).data();
        // A cell for which the model has no data at all reads as "<boş>", so it cannot pass for a
        // cell that holds an empty text. Expected rows with "" therefore demand that the cell
        // exists.
        l << (v.isValid() ? v.toString() : QStringLiteral("<boş>"));
    }
    return l;
}

QList<QStringList> satirlar(const QTableView* t)
{
    QList<QStringList> l;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        l << satir(t, r);
    return l;
}

QString metin(const QTableView* t, int r, int c)
{
    return t->model()->index(r, c).data().toString();
}
int hiza(const QTableView* t, int r, int c)
{
    // A cell with no alignment set gives 0. That is why the tests check a text column by masking
    // with Qt::AlignRight and expecting 0, not by comparing with a full alignment.
    return t->model()->index(r, c).data(Qt::TextAlignmentRole).toInt();
}
bool kalin(const QTableView* t, int r, int c)
{
    // Without a font of its own the cell yields a default QFont, which is not bold, so a missing
    // font role counts as plain text.
    return qvariant_cast<QFont>(t->model()->index(r, c).data(Qt::FontRole)).bold();
}
QColor zemin(const QTableView* t, int r, int c)
{
    return qvariant_cast<QBrush>(t->model()->index(r, c).data(Qt::BackgroundRole)).color();
}

QStringList ogeler(const QComboBox* k)
{
    QStringList l;
    for (int i = 0; i < k->count(); ++i)
        l << k->itemText(i);
    return l;
}

// The pick boxes of a filter bar in field order, and its "at least" number fields.
SecimKutusu* secim(FiltreCubugu* f, int sira)
{
    // The index counts pick boxes alone, from 0: in the movements' bar 0 is the direction and 3
    // the lot. An index past the last box gives a null pointer.
    return f->findChildren<SecimKutusu*>().value(sira);
}

QLineEdit* en_az(FiltreCubugu* f, int sira)
{
    QList<QLineEdit*> l;
    // The bar has other line edits too, such as its search field, so the number fields are told
    // apart by their placeholder. The placeholder is the Turkish text, so this helper works only
    // while the interface runs in Turkish.
    for (QLineEdit* e : f->findChildren<QLineEdit*>())
        if (e->placeholderText() == u"en az")
            l << e;
    return l.value(sira);
}

void sec(QComboBox* k, const QString& metin_)
{
    // The text must match in full. A failed check here leaves just this helper: the test is marked
    // as failed, but the calling function runs on with the old choice.
    const int i = k->findText(metin_);
    QVERIFY2(i >= 0, qPrintable(metin_));
    // Choosing the entry that is already current changes nothing and emits no index change, so a
    // test that waits for a fetch has to pick a different entry.
    k->setCurrentIndex(i);
}

QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    // Two minutes is the limit for one tool. waitForFinished() is also false when the program
    // could not be started, so a missing tool gives this same text and shows up in the failure
    // message of the check that reads it.
    if (!p.waitForFinished(120000))
        return QStringLiteral("<zaman aşımı>");
    // Error output follows the normal output, so a tool's complaint is seen in the failed check.
    // For the two workbook readers it also means that a line on the error channel spoils the JSON
    // and the result is empty.
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// Every cell text of a workbook, sheet after sheet, in reading order.
const char* const OKUYUCU = R"PY(
import json, sys
import openpyxl
kitap = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([str(h.value) for s in kitap.worksheets for satir in s.iter_rows() for h in satir if h.value is not None]))
)PY";

// Per sheet, the rows of a workbook as their cell values (numbers as numbers).
const char* const SATIR_OKUYUCU = R"PY(
import json, sys
import openpyxl
kitap = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([[[h.value for h in satir] for satir in s.iter_rows()] for s in kitap.worksheets], default=str))
)PY";

QJsonArray excel_satirlari(const QString& yol)
{
    // The script is written to the tests' temporary folder and run from there with the workbook's
    // path as its argument. Its name differs from that of the other reader, so neither overwrites
    // the other.
    const QString betik = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("rapor_satir_okuyucu.py"));
    QFile f(betik);
    if (f.open(QIODevice::WriteOnly))
        f.write(SATIR_OKUYUCU);
    // Closing writes the buffered script to disk. Python must not be started before that, or it
    // could read an empty or partial file.
    f.close();
    // Output that is no valid JSON gives an empty array, so a failed reader appears to the caller
    // as a workbook without sheets.
    return QJsonDocument::fromJson(calistir(QStringLiteral("/usr/bin/python3"), {betik, yol}).toUtf8()).array();
}

QStringList excel_hucreleri(const QString& yol)
{
    const QString betik = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("rapor_okuyucu.py"));
    QFile f(betik);
    if (f.open(QIODevice::WriteOnly))
        f.write(OKUYUCU);
    f.close();
    // The reader turns each value into text with str(), so figures come as plain numbers: 6625 and
    // 50112.5, not 6.625 and 50.112,5. The expected workbook cells in the tests are written that
    // way.
    QStringList l;
    for (const QJsonValue& v : QJsonDocument::fromJson(calistir(QStringLiteral("/usr/bin/python3"), {betik, yol}).toUtf8()).array())
        l << v.toString();
    return l;
}

// The PDF's text holds the part, blanks and line breaks aside: narrow columns wrap their
// cells.
bool pdf_icerir(const QString& pdf, const QString& parca)
{
    // Compiled once and shared by the calls, as the exports look up many parts in each PDF.
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    // Blanks go from both sides, so "Mal çıkışı" is found even when the cell broke after "Mal".
    // The price is that a part may also match across the border of two neighbouring cells.
    return QString(pdf).remove(bosluk).contains(QString(parca).remove(bosluk));
}

} // namespace

// One server process serves the whole run, and init() puts it back to the same demo before each
// test, so tests do not depend on each other's changes. Most checks work by marking the request
// log with son_sira(), acting on the page like a user, and then comparing what was asked after the
// mark and what the widgets and the stored report hold.
class RaporlarTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> sunucu_;
    // The administrator's token for requests the tests send to the server themselves, beside the
    // page's own ApiClient. It is fetched again in init() after each reset.
    QString jeton_;
    // Id of the first company in the server's list after the reset. giris() works in it unless it
    // is given another one.
    QString sirket_;

    QString goruntu_yolu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

    // The administrator logged in, working in the demo company and its active period.
    std::unique_ptr<ApiClient> giris(const QString& sirket_id = QString())
    {
        // Each call makes a client of its own, so a test can hold two of them in different
        // companies. The page keeps a reference to the client, which therefore has to be declared
        // before the page.
        auto api = std::make_unique<ApiClient>(sunucu_->adres());
        api->giris(QStringLiteral("yonetici"), PAROLA);
        const QString aranan = sirket_id.isEmpty() ? sirket_ : sirket_id;
        // The whole company record is stored, not just its id, since the page also shows the title
        // and the currency. If no company has the id, the client stays without a working company.
        for (const QJsonValue& v : sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton_).dizi())
            if (metin(v.toObject(), "id") == aranan)
                api->aktif_sirket = std::optional<QJsonObject>(v.toObject());
        // The period whose "aktif" flag is set becomes the working period, with its id for the
        // queries and its name for the printed header. Without an active period both stay unset.
        for (const QJsonValue& v : sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/donemler"), {{"company_id", aranan}}), jeton_).dizi())
            if (v.toObject().value(QStringLiteral("aktif")).toBool()) {
                api->aktif_donem_id = metin(v.toObject(), "id");
                api->aktif_donem_adi = metin(v.toObject(), "ad");
            }
        return api;
    }

    qint64 son_sira()
    {
        const QJsonArray l = sunucu_->istekler();
        // The number of the newest logged request, or 0 for an empty log. Tests take it right
        // before the action they examine and pass it to istekler_sonra() or sorgular(), which look
        // at later requests alone. Setup requests must be finished by then, or they would be
        // counted.
        return l.isEmpty() ? 0 : l.last().toObject().value(QStringLiteral("sira")).toInteger();
    }

    // "GET /path" of every request after `sira`.
    QStringList istekler_sonra(qint64 sira)
    {
        QStringList l;
        for (const QJsonValue& v : sunucu_->istekler(sira))
            l << metin(v.toObject(), "yontem") + QLatin1Char(' ') + metin(v.toObject(), "yol");
        return l;
    }

    // The query of each request to `yol` after `sira`.
    QList<QJsonObject> sorgular(qint64 sira, const QString& yol)
    {
        QList<QJsonObject> l;
        // Requests to other paths are skipped, so the size of the result tells how often this one
        // report was asked. Query values are compared as text, a switch for example as "true" or
        // "false".
        for (const QJsonValue& v : sunucu_->istekler(sira))
            if (metin(v.toObject(), "yol") == yol)
                l << v.toObject().value(QStringLiteral("sorgu")).toObject();
        return l;
    }

    void goster(QWidget& w, const QSize& boyut = QSize(1280, 860))
    {
        // The size is set before the window is shown, so the first layout already has it. Showing
        // the page is also what starts its first fetch, so the mark in the request log has to be
        // taken before this helper when that fetch is to be counted.
        w.resize(boyut);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    // A purchase list row of the demo period by lot number.
    QString alis_id(const QString& parti)
    {
        // The list is asked with the company alone, so a lot is found whoever supplied it. The
        // first row with the number wins, and an unknown number gives an empty id, which callers
        // should check before building a path from it.
        for (const QJsonValue& v : sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/raporlar/parti-listesi"), {{"company_id", sirket_}}), jeton_).dizi())
            if (metin(v.toObject(), "parti_no") == parti)
                return metin(v.toObject(), "purchase_invoice_id");
        return {};
    }

    // Saves the current tab through both buttons, as a user does; gives the PDF's text and
    // the workbook's cells.
    std::pair<QString, QStringList> disa_aktar(ReportsPage& s, const QString& ad)
    {
        const QString pdf = goruntu_yolu(ad + QStringLiteral(".pdf"));
        const QString xlsx = goruntu_yolu(ad + QStringLiteral(".xlsx"));
        // Files left by an earlier run are removed first. Otherwise an export that wrote nothing
        // would go unnoticed, because the old file would be read back.
        QFile::remove(pdf);
        QFile::remove(xlsx);
        // The answers are queued before the click because the dialogs block inside it. For the PDF
        // they come in this order: page choice, file name, closing message. The handler returns
        // false for a dialog of another kind, so it accepts the page choice and nothing else.
        DiyalogCevaplayici::ozel([](QDialog* d) {
            if (!qobject_cast<SayfaSecimi*>(d))
                return false;
            d->accept();
            return true;
        });
        DiyalogCevaplayici::dosya_secimi(pdf);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s.pdf_butonu->click();
        // The Excel button asks for a file name and then shows its message; there is no page
        // choice here, so none is queued. A surplus answer would make cleanup() fail.
        DiyalogCevaplayici::dosya_secimi(xlsx);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s.excel_butonu->click();
        // The raw mode gives the text in the order in which it was drawn, and "-" sends it to the
        // standard output, where calistir() picks it up.
        return {calistir(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}), excel_hucreleri(xlsx)};
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // Taken off as an event filter of the application, so it no longer sees the events of the
        // windows that the tests size and show themselves.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        // Started once, as a process start for each test would be slow. If it does not come up,
        // its own output is put in the failure message.
        sunucu_ = std::make_unique<SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    void init()
    {
        // Brings back the demo with its trade, so that the figures expected below hold whatever
        // the test before has posted or seeded.
        QCOMPARE(sunucu_->post(QStringLiteral("/_test/sifirla"), QJsonObject{{"demo", true}, {"ticaret", true}, {"sifre", PAROLA}, {"pin", "5678"}}).durum,
                 200);
        // Answers and seen texts of the previous test are dropped, since gorulen_metinler() is
        // compared as a complete list. Token and company id are then read after the reset, so that
        // they belong to the fresh demo.
        DiyalogCevaplayici::temizle();
        jeton_ = sunucu_->giris(QStringLiteral("yonetici"), PAROLA);
        sirket_ = metin(sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton_).dizi().first().toObject(), "id");
    }

    void cleanup()
    {
        // An answer still waiting means that a dialog the test expected never opened. Without this
        // check such a test would pass.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // Faults planted by a test and a clock it has set would otherwise reach into the next one.
        sunucu_->arizalari_temizle();
        saat::ayarla(std::nullopt);
    }

    // ---- Frame ----

    void kurulum_sunucuya_sormaz()
    {
        auto api = giris();
        const qint64 sira = son_sira();
        ReportsPage s(*api);
        // The constructor only builds the widgets; fetching waits for the first show. The main
        // window can therefore create the page without any cost on the server.
        QCOMPARE(istekler_sonra(sira), QStringList());
        const QStringList basliklar{"Cari ekstre", "Parti analizi", "Stok hareketleri", "Cari mizan", "Stok özeti", "Satış raporu", "Alış raporu"};
        const QStringList anahtarlar{"ekstre", "parti", "hareket", "mizan", "ozet", "satis", "alis"};
        QCOMPARE(s.sekmeler->count(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(s.sekmeler->tabText(i), basliklar.at(i));
            // The property on each tab's widget is the key under which the tab's last drawn report
            // is kept in _son_cikti. The export tests use it to find the stored report of the
            // current tab.
            QCOMPARE(s.sekmeler->widget(i)->property("cikti_anahtari").toString(), anahtarlar.at(i));
        }
        QCOMPARE(s.para_notu->text(), QString());
        QCOMPARE(s.pdf_butonu->text(), QStringLiteral("  PDF"));
        QCOMPARE(s.pdf_butonu->toolTip(), QStringLiteral("Ekrandaki raporu PDF olarak kaydet"));
        QCOMPARE(s.excel_butonu->text(), QStringLiteral("  Excel"));
        QCOMPARE(s.excel_butonu->toolTip(), QStringLiteral("Ekrandaki raporu Excel'e aktar"));
        QCOMPARE(s.ekstre_yenile_butonu->text(), QStringLiteral("  Yenile"));
        // The two switches start differently: partner balances include the zero ones, the stock
        // summary hides them. The first requests of both tabs carry these states as "false" and
        // "true".
        QVERIFY(!s.mizan_sifir_kutusu->isChecked());
        QVERIFY(s.ozet_sifir_kutusu->isChecked());
        QCOMPARE(ogeler(s.ekstre_tip_kutusu), (QStringList{"Özet", "Ayrıntılı"}));
        // The page has not been shown, so isVisible() would be false for each child. isHidden()
        // tells whether the widget itself was hidden on purpose.
        QVERIFY(s.komisyon_baslik->isHidden());
        QVERIFY(s.komisyon_tablo->isHidden());
        QCOMPARE(satirlar(s.ekstre_tablo), QList<QStringList>());
        // Nothing drawn yet: both buttons say so.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s.pdf_butonu->click();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s.excel_butonu->click();
        // For each box the list holds its title and then its text, so two clicks give four
        // entries.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Rapor yok", "Önce raporu görüntüleyin.", "Rapor yok", "Önce raporu görüntüleyin."}));
        QCOMPARE(istekler_sonra(sira), QStringList());
    }

    void ilk_gosterim_secicileri_doldurur()
    {
        auto api = giris();
        ReportsPage s(*api);
        const qint64 sira = son_sira();
        goster(s);
        // Partners and lots, never a statement: no partner is chosen yet.
        QCOMPARE(istekler_sonra(sira), (QStringList{"GET /tanimlar/cariler", "GET /raporlar/parti-listesi"}));
        QCOMPARE(s.para_notu->text(), NOT_METNI);
        const QStringList cariler{YILMAZ, "C00002 — Akdeniz Meyve Pazarı", KAYA, "C00004 — Özdemir Manav"};
        QCOMPARE(ogeler(s.ekstre_cari_kutusu), cariler);
        // The lot tab's supplier picker has "Tümü" in front of the same partners, as a supplier is
        // optional there, while a statement needs a partner and offers no such entry.
        QCOMPARE(ogeler(s.parti_cari_kutusu), QStringList{"Tümü"} + cariler);
        // No entry is preselected. Picking the first partner by default would fetch a statement
        // nobody asked for.
        QCOMPARE(s.ekstre_cari_kutusu->currentIndex(), -1);
        QCOMPARE(s.parti_cari_kutusu->currentText(), QString());
        QCOMPARE(ogeler(s.parti_no_kutusu),
                 (QStringList{"Tümü", "P-103" + ARA + "Yılmaz Tarım Ürünleri", "P-102" + ARA + "Kaya Gıda Ltd.", "P-101" + ARA + "Yılmaz Tarım Ürünleri"}));
        QCOMPARE(s.parti_no_kutusu->currentIndex(), -1);
        // No fetch follows the filling, not even after the typing pause.
        QTest::qWait(450);
        QCOMPARE(istekler_sonra(sira), (QStringList{"GET /tanimlar/cariler", "GET /raporlar/parti-listesi"}));
        // Each entry carries the partner's id.
        const QJsonArray kayitlar = sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/cariler"), {{"company_id", sirket_}}), jeton_).dizi();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(s.ekstre_cari_kutusu->itemData(i).toString(), metin(kayitlar.at(i).toObject(), "id"));
            // Shifted by one because "Tümü" stands first in this picker. That entry carries no id,
            // which is how it is told apart from a partner.
            QCOMPARE(s.parti_cari_kutusu->itemData(i + 1).toString(), metin(kayitlar.at(i).toObject(), "id"));
        }
        QCOMPARE(s.parti_no_kutusu->itemData(1).toString(), QStringLiteral("P-103"));
        QVERIFY(!s.parti_cari_kutusu->itemData(0).isValid());

        // Shown again for the same company: the pickers stay, the current tab loads.
        s.hide();
        s.sekmeler->setCurrentIndex(3);
        // The mark is taken after the tab change, so what counts is the second show alone. It has
        // to ask for one report and for neither the partners nor the lots.
        const qint64 sira2 = son_sira();
        s.show();
        QCOMPARE(istekler_sonra(sira2), QStringList{"GET /raporlar/cari-mizan"});
    }

    void kenar_cubugundan_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<int>("sekme");
        // For the statement the path is empty: without a chosen partner it asks for nothing, so in
        // that row the count of each report has to be 0.
        QTest::addColumn<QString>("yol");   // the tab's report path; "" for the statement
        QTest::newRow("ekstre") << "raporlar.ekstre" << 0 << "";
        QTest::newRow("parti") << "raporlar.parti" << 1 << "/raporlar/parti-detay";
        QTest::newRow("hareket") << "raporlar.hareket" << 2 << "/stok/hareketler";
        QTest::newRow("mizan") << "raporlar.mizan" << 3 << "/raporlar/cari-mizan";
        QTest::newRow("stok özeti") << "raporlar.stok_ozeti" << 4 << "/raporlar/stok-ozeti";
        QTest::newRow("satış") << "raporlar.satis" << 5 << "/raporlar/satis-raporu";
        QTest::newRow("alış") << "raporlar.alis" << 6 << "/raporlar/alis-raporu";
    }

    void kenar_cubugundan()
    {
        QFETCH(QString, anahtar);
        QFETCH(int, sekme);
        QFETCH(QString, yol);
        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        goster(w);
        const qint64 sira = son_sira();
        QToolButton* girdi = w.sidebar->dugme(anahtar);
        QVERIFY(girdi);
        girdi->click();
        ReportsPage* s = w.raporlar_sayfasi;
        QCOMPARE(w.sayfalar->currentWidget(), s);
        QVERIFY(s->isVisible());
        QCOMPARE(s->sekmeler->currentIndex(), sekme);
        const QStringList l = istekler_sonra(sira);
        // Single paths are counted instead of comparing the whole list, since the main window may
        // send requests of its own after the mark. Exactly one of each picker list shows that the
        // switch to the page and the choice of the tab do not load them twice.
        QCOMPARE(l.count(QStringLiteral("GET /tanimlar/cariler")), 1);
        QCOMPARE(l.count(QStringLiteral("GET /raporlar/parti-listesi")), 1);
        QCOMPARE(l.count(QStringLiteral("GET /raporlar/cari-ekstre")), 0);
        // The report of the chosen tab is asked once and those of the other tabs not at all.
        // Should the page load its old tab before switching, a second path would show up here.
        for (const QString& y : {"/raporlar/parti-detay", "/stok/hareketler", "/raporlar/cari-mizan", "/raporlar/stok-ozeti",
                                 "/raporlar/satis-raporu", "/raporlar/alis-raporu"})
            QCOMPARE(l.count(QStringLiteral("GET ") + y), y == yol ? 1 : 0);
        QCOMPARE(s->para_notu->text(), NOT_METNI);
    }

    // ---- Table tabs ----

    void cari_mizan()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        const qint64 sira = son_sira();
        s.sekmeler->setCurrentIndex(3);
        // Credits carry a minus sign, so the balance is a plain sum: 4.797 + (-26.776,5) =
        // -21.979,5.
        QCOMPARE(s.mizan_toplam_etiketi->text(), QStringLiteral("Toplam borç: 4.797   Toplam alacak: -26.776,5   Bakiye: -21.979,5"));
        QCOMPARE(sorgular(sira, QStringLiteral("/raporlar/cari-mizan")).value(0).value(QStringLiteral("sifir_bakiyeleri_gizle")).toString(),
                 QStringLiteral("false"));
        QCOMPARE(s.mizan_tablo->model()->rowCount(), 5);
        // The cells show the server's amounts as they came, "-4372.50", while the total row and
        // the label use the Turkish notation, "-26.776,5". The empty third cell is a partner
        // without a tax number.
        QCOMPARE(satir(s.mizan_tablo, 2), (QStringList{"C00003", "Kaya Gıda Ltd.", "", "0.00", "-4372.50"}));
        QCOMPARE(satir(s.mizan_tablo, 4), (QStringList{"", "TOPLAM", "", "4.797", "-26.776,5"}));
        QVERIFY(kalin(s.mizan_tablo, 4, 1));
        QCOMPARE(zemin(s.mizan_tablo, 4, 3), QColor(0xf0, 0xee, 0xe7));
        QCOMPARE(hiza(s.mizan_tablo, 0, 3), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(hiza(s.mizan_tablo, 0, 2) & Qt::AlignRight, 0);

        // One partner: the figures follow the rows shown, without a request.
        const qint64 sira2 = son_sira();
        // Box 1 filters by the partner's title; box 0 belongs to the column before it. The new
        // label holds that partner alone: 0 + (-4.372,5) = -4.372,5.
        sec(secim(s.mizan_filtre, 1), QStringLiteral("Kaya Gıda Ltd."));
        QCOMPARE(s.mizan_toplam_etiketi->text(), QStringLiteral("Toplam borç: 0   Toplam alacak: -4.372,5   Bakiye: -4.372,5"));
        QCOMPARE(s.mizan_tablo->model()->rowCount(), 2);
        QCOMPARE(istekler_sonra(sira2), QStringList());

        // The switch asks the server again, hiding zero balances.
        s.mizan_sifir_kutusu->setChecked(true);
        // The mark before the filter is used again: the filter has sent nothing, so this one
        // request can come only from the switch.
        QCOMPARE(sorgular(sira2, QStringLiteral("/raporlar/cari-mizan")).size(), 1);
        QCOMPARE(sorgular(sira2, QStringLiteral("/raporlar/cari-mizan")).value(0).value(QStringLiteral("sifir_bakiyeleri_gizle")).toString(),
                 QStringLiteral("true"));
        // The chosen partner stays chosen.
        QCOMPARE(secim(s.mizan_filtre, 1)->currentText(), QStringLiteral("Kaya Gıda Ltd."));
        QCOMPARE(s.mizan_tablo->model()->rowCount(), 2);
    }

    void stok_ozeti()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        const qint64 sira = son_sira();
        s.sekmeler->setCurrentIndex(4);
        // The total row below shows 4.600 kg in, 2.000 kg sold and 2.575 kg left. The missing 25
        // kg are the goods out at price 0 that the movements test finds, so what is left cannot be
        // worked out from purchases and sales alone.
        QCOMPARE(s.ozet_toplam_etiketi->text(), QStringLiteral("4 ürün   ·   Kalan: 2.575 kg"));
        QCOMPARE(sorgular(sira, QStringLiteral("/raporlar/stok-ozeti")).value(0).value(QStringLiteral("sifirlari_gizle")).toString(), QStringLiteral("true"));
        QCOMPARE(satir(s.ozet_tablo, 0), (QStringList{"K00001", "Domates", "0", "1.800", "0", "850", "0", "925"}));
        // Counted in pieces: no kilograms.
        QCOMPARE(satir(s.ozet_tablo, 3), (QStringList{"K00004", "Marul", "300", "-", "100", "-", "200", "-"}));
        // The dashes of the counted item add nothing: the total is 300 pieces in from that row and
        // 4.600 kg from the weighed ones, each in its own column.
        QCOMPARE(satir(s.ozet_tablo, 4), (QStringList{"", "TOPLAM", "300", "4.600", "100", "2.000", "200", "2.575"}));
        QCOMPARE(hiza(s.ozet_tablo, 0, 2), int(Qt::AlignRight | Qt::AlignVCenter));

        // "1.000" typed is a thousand: Domates and Portakal came in with more.
        const qint64 sira2 = son_sira();
        // Field 1 is the incoming weight. Read as a decimal, the text would mean one kilogram and
        // let smaller items through too; read as a thousand it leaves two products with 925 +
        // 1.050 = 1.975 kg.
        en_az(s.ozet_filtre, 1)->setText(QStringLiteral("1.000"));
        QCOMPARE(s.ozet_toplam_etiketi->text(), QStringLiteral("2 ürün   ·   Kalan: 1.975 kg"));
        QCOMPARE(istekler_sonra(sira2), QStringList());

        s.ozet_sifir_kutusu->setChecked(false);
        // The weight filter is still set here. The switch has to reach the server because hidden
        // zero rows were not in the reply and cannot be brought back from the rows at hand.
        QCOMPARE(sorgular(sira2, QStringLiteral("/raporlar/stok-ozeti")).size(), 1);
        QCOMPARE(sorgular(sira2, QStringLiteral("/raporlar/stok-ozeti")).value(0).value(QStringLiteral("sifirlari_gizle")).toString(), QStringLiteral("false"));
    }

    void stok_hareketleri()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(2);
        QCOMPARE(s.hareket_toplam_etiketi->text(), QStringLiteral("14 hareket   ·   Toplam tutar: 50.112,5"));
        // The 14 movements and the total row, which is a row of the same model. Tests that look at
        // movements alone drop the last row.
        QCOMPARE(s.hareket_tablo->model()->rowCount(), 15);
        const QList<QStringList> l = satirlar(s.hareket_tablo);
        // The date in the first cell is left out, as the test does not pin it. The price and the
        // amount stand as the server sent them: 1.200 kg at 8.50 make 10200.00.
        QCOMPARE(l.at(0).mid(1), (QStringList{"Mal girişi", "YT-4521", "Yılmaz Tarım Ürünleri", "P-101", "ANA", "-", "1.200", "8.50", "10200.00"}));
        // A count without kilograms; a write-off is goods out.
        QCOMPARE(l.at(5).mid(6, 2), (QStringList{"300", "-"}));
        QCOMPARE(l.at(8).mid(1), (QStringList{"Mal çıkışı", "", "", "P-101", "ANA", "-", "25", "0.00", "0.00"}));
        // The word stands in the depot column, next to the sums of weight and amount. Pieces and
        // price have no total and stay empty.
        QCOMPARE(l.at(14), (QStringList{"", "", "", "", "", "TOPLAM", "", "6.625", "", "50.112,5"}));
        QCOMPARE(ogeler(secim(s.hareket_filtre, 0)), (QStringList{"Tümü", "Mal girişi", "Mal çıkışı"}));

        // Filters narrow table, totals and label without asking the server.
        const qint64 sira = son_sira();
        sec(secim(s.hareket_filtre, 0), QStringLiteral("Mal girişi"));
        QCOMPARE(s.hareket_toplam_etiketi->text(), QStringLiteral("5 hareket   ·   Toplam tutar: 31.600"));
        // The minimum applies to the weight and comes on top of the direction. Two purchases pass,
        // of 1.200 and 2.000 kg, which gives the 3.200 of the total row.
        en_az(s.hareket_filtre, 0)->setText(QStringLiteral("1.000"));
        QCOMPARE(s.hareket_toplam_etiketi->text(), QStringLiteral("2 hareket   ·   Toplam tutar: 20.200"));
        QCOMPARE(satir(s.hareket_tablo, 2).value(7), QStringLiteral("3.200"));
        QCOMPARE(istekler_sonra(sira), QStringList());
        // The reload asks again and keeps the filters.
        s.hareket_yenile_butonu->click();
        QCOMPARE(istekler_sonra(sira), QStringList{"GET /stok/hareketler"});
        QCOMPARE(s.hareket_toplam_etiketi->text(), QStringLiteral("2 hareket   ·   Toplam tutar: 20.200"));
    }

    // The search looks in every cell of the kept rows in lower case (a text over two cells
    // too): it narrows the table, its total and the printable report, beside a pick filter,
    // and finds the same after a reload.
    void stok_hareketleri_arama_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QString>("yon");
        QTest::addRow("a partner, typed as written") << QStringLiteral("Yılmaz") << QString();
        QTest::addRow("a voucher number in capitals") << QStringLiteral("YT-4521") << QString();
        // Lot number and depot code stand in neighbouring columns, and the row is searched as its
        // cells joined with one blank. A phrase may therefore run over the border between two
        // cells.
        QTest::addRow("over two cells") << QStringLiteral("p-101 ana") << QString();
        QTest::addRow("with the direction picked") << QStringLiteral("p-101") << QStringLiteral("Mal çıkışı");
        QTest::addRow("blanks around") << QStringLiteral("  yt-4521 ") << QString();
    }
    void stok_hareketleri_arama()
    {
        QFETCH(QString, aranan);
        QFETCH(QString, yon);
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(2);
        // The full list is read while no filter is set, and the expected rows are then worked out
        // from it by the test's own rule. The demo's figures thus need not be repeated here.
        QList<QStringList> hepsi = satirlar(s.hareket_tablo);
        hepsi.removeLast();   // the total row
        if (!yon.isEmpty())
            sec(secim(s.hareket_filtre, 0), yon);
        QList<QStringList> beklenen;
        for (const QStringList& r : std::as_const(hepsi))
            if (r.join(QLatin1Char(' ')).toLower().contains(aranan.trimmed().toLower()) && (yon.isEmpty() || r.at(1) == yon))
                beklenen << r;
        // The search has to find something and also leave something out. Otherwise a search that
        // did nothing, or one that emptied the table, could pass.
        QVERIFY(!beklenen.isEmpty() && beklenen.size() < hepsi.size());
        // Rows that match the direction alone. This many have to come back once the search text is
        // cleared, as the pick filter stays in force.
        const int yonlu = int(std::count_if(hepsi.cbegin(), hepsi.cend(), [&](const QStringList& r) { return yon.isEmpty() || r.at(1) == yon; }));
        // The second round repeats the search on rows fetched anew by the reload at the end of the
        // first. It would fail if the search still worked on texts prepared for the old rows.
        for (int tur = 0; tur < 2; ++tur) {
            s.hareket_filtre->arama_alani()->setText(aranan);
            QList<QStringList> gorunen = satirlar(s.hareket_tablo);
            QCOMPARE(gorunen.takeLast().at(5), QStringLiteral("TOPLAM"));
            QCOMPARE(gorunen, beklenen);
            QCOMPARE(s._son_cikti.at(QStringLiteral("hareket")).satirlar, beklenen);
            QVERIFY(s.hareket_toplam_etiketi->text().startsWith(QString::number(beklenen.size()) + QStringLiteral(" hareket")));
            s.hareket_filtre->arama_alani()->clear();
            QCOMPARE(s.hareket_tablo->model()->rowCount(), yonlu + 1);
            s.hareket_yenile_butonu->click();
        }
    }

    // A text that stands on many rows of a report is kept once: the tab's rows, its table
    // and its printable report show the same string, not a copy each.
    void tekrarlanan_metin_bir_kez()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(2);
        // Three places are compared: the rows as fetched, the rows of the table's model and the
        // rows of the stored report. No filter is set, so row j is the same movement in each of
        // them.
        const QList<QStringList>& ham = s._ham[QStringLiteral("hareket")];
        const auto* model = static_cast<const TabloModeli*>(s.hareket_tablo->model());
        const RaporCiktisi& cikti = s._son_cikti.at(QStringLiteral("hareket"));
        QCOMPARE(cikti.satirlar.size(), ham.size());
        int paylasilan = 0;
        for (int c = 0; c < 10; ++c)
            for (int i = 0; i < ham.size(); ++i)
                for (int j = i + 1; j < ham.size(); ++j) {
                    const QString& a = ham.at(i).at(c);
                    // Empty cells are passed over, since an empty string need not point to any
                    // shared buffer. Differing texts are of no interest either.
                    if (a.isEmpty() || a != ham.at(j).at(c))
                        continue;
                    // Comparing constData() compares addresses: equal addresses mean that the
                    // strings share one buffer. Equal text alone would also hold for separate
                    // copies, which is what has to be avoided with very long lists.
                    QVERIFY2(a.constData() == ham.at(j).at(c).constData(), qPrintable(QStringLiteral("%1 in rows %2 and %3").arg(a).arg(i).arg(j)));
                    QCOMPARE(model->satirlar().at(j).hucreler.at(c).constData(), a.constData());
                    QCOMPARE(cikti.satirlar.at(j).at(c).constData(), a.constData());
                    ++paylasilan;
                }
        // The demo's movements repeat their lots, depots and partners.
        QVERIFY(paylasilan > 20);
    }

    void satis_raporu()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        const qint64 sira = son_sira();
        s.sekmeler->setCurrentIndex(5);
        // The payment type list is read at each fetch, before the report.
        QCOMPARE(istekler_sonra(sira), (QStringList{"GET /tanimlar/listeler", "GET /raporlar/satis-raporu"}));
        QCOMPARE(s.satis_tablo->model()->rowCount(), 6);
        QCOMPARE(satir(s.satis_tablo, 0).mid(1), (QStringList{"DM2026-1", "Akdeniz Meyve Pazarı", "", "karma", "5400.00", "54.00", "5454.00"}));
        QCOMPARE(satir(s.satis_tablo, 2).value(4), QStringLiteral("Peşin"));
        QCOMPARE(satir(s.satis_tablo, 4).value(4), QStringLiteral("Açık hesap"));
        // Taxable amount and tax add up across the total row: 18.462,5 + 184,62 = 18.647,12.
        QCOMPARE(satir(s.satis_tablo, 5), (QStringList{"", "", "TOPLAM", "", "", "18.462,5", "184,62", "18.647,12"}));
        // One sum for each type, in the order in which the types first appear in the rows:
        // 13.597,12 + 5.050 + 0 = 18.647,12. A type whose rows add up to 0 is still listed, as it
        // does occur.
        QCOMPARE(s.satis_toplam_etiketi->text(), QStringLiteral("Ödeme tipi toplamları —  karma: 13.597,12   |   Peşin: 5.050   |   Açık hesap: 0   |   GENEL: 18.647,12"));
        // The three amount columns are right-aligned alike.
        for (int c : {5, 6, 7})
            QCOMPARE(hiza(s.satis_tablo, 0, c), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(hiza(s.satis_tablo, 0, 4) & Qt::AlignRight, 0);

        const qint64 sira2 = son_sira();
        sec(secim(s.satis_filtre, 2), QStringLiteral("Peşin"));
        QCOMPARE(s.satis_tablo->model()->rowCount(), 2);
        QCOMPARE(satir(s.satis_tablo, 1), (QStringList{"", "", "TOPLAM", "", "", "5.000", "50", "5.050"}));
        QCOMPARE(s.satis_toplam_etiketi->text(), QStringLiteral("Ödeme tipi toplamları —  Peşin: 5.050   |   GENEL: 5.050"));
        // Nothing shown: the label says so and the export refuses an empty report.
        s.satis_filtre->arama_alani()->setText(QStringLiteral("yok böyle"));
        // The total row stays even when no sale matches, so one row means an empty result. The
        // export has to look at the rows without the total to see that there is nothing to save.
        QCOMPARE(s.satis_tablo->model()->rowCount(), 1);
        QCOMPARE(s.satis_toplam_etiketi->text(), QStringLiteral("Ödeme tipi toplamları —  kayıt yok   |   GENEL: 0"));
        QCOMPARE(istekler_sonra(sira2), QStringList());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // This is a different refusal from "Rapor yok": the tab has drawn a report, but the report
        // has no rows.
        s.pdf_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Boş rapor", "Aktarılacak satır yok."}));
    }

    void alis_raporu()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(6);
        QCOMPARE(s.alis_tablo->model()->rowCount(), 4);
        // The type code is shown by its label. The amounts of the row add up, 11200.00 + 112.00 =
        // 11312.00.
        QCOMPARE(satir(s.alis_tablo, 1).mid(1), (QStringList{"KG-0098", "P-102", "Kaya Gıda Ltd.", "", "Komisyon", "11200.00", "112.00", "11312.00"}));
        // No document number: an empty cell, and no empty choice.
        QCOMPARE(satir(s.alis_tablo, 2).mid(1, 2), (QStringList{"", "P-103"}));
        QCOMPARE(ogeler(secim(s.alis_filtre, 0)), (QStringList{"Tümü", "KG-0098", "YT-4521"}));
        // In this report the total's word stands in the supplier column, and the three sums follow
        // from column 6 on: 33.100 + 616 = 33.716.
        QCOMPARE(satir(s.alis_tablo, 3), (QStringList{"", "", "", "TOPLAM", "", "", "33.100", "616", "33.716"}));
        for (int r : {0, 3})
            for (int c : {6, 7, 8})
                QCOMPARE(hiza(s.alis_tablo, r, c), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(hiza(s.alis_tablo, 0, 5) & Qt::AlignRight, 0);
        QCOMPARE(s.alis_toplam_etiketi->text(), QStringLiteral("Satış tipi toplamları —  Sermaye: 22.404   |   Komisyon: 11.312   |   GENEL: 33.716"));
        sec(secim(s.alis_filtre, 3), QStringLiteral("Sermaye"));
        // The group without rows disappears from the label instead of staying as 0, and the grand
        // total is that of the rows shown.
        QCOMPARE(s.alis_toplam_etiketi->text(), QStringLiteral("Satış tipi toplamları —  Sermaye: 22.404   |   GENEL: 22.404"));
    }

    // ---- Partner statement ----

    void ekstre_kaya()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        const qint64 sira = son_sira();
        sec(s.ekstre_cari_kutusu, KAYA);
        const QList<QJsonObject> q = sorgular(sira, QStringLiteral("/raporlar/cari-ekstre"));
        // Choosing the partner is enough to fetch the statement, and it fetches once. The reload
        // button is not needed for the first view.
        QCOMPARE(q.size(), 1);
        QCOMPARE(q.at(0).value(QStringLiteral("ayrintili")).toString(), QStringLiteral("false"));
        QCOMPARE(q.at(0).value(QStringLiteral("period_id")).toString(), api->aktif_donem_id.al());
        // The period is named by its id alone; no start date goes along with it.
        QVERIFY(!q.at(0).contains(QStringLiteral("baslangic")));
        // The commission goods are in their box only, never in the account.
        QCOMPARE(s.ekstre_tablo->rowCount(), 5);
        for (int r = 0; r < 5; ++r)
            QVERIFY(satir(s.ekstre_tablo, r).value(1) != u"Komisyonlu mal");
        // The balance is debit minus credit: 3.800,12 - 8.172,62 = -4372.50. The total row gives
        // it with its sign and in the server's notation, the label below without the sign and with
        // the word for a creditor.
        QCOMPARE(satir(s.ekstre_tablo, 4), (QStringList{"", "", "", "", "TOPLAM", "3.800,12", "8.172,62", "-4372.50"}));
        QCOMPARE(s.ekstre_bakiye_etiketi->text(), QStringLiteral("Borç: 3.800,12   Alacak: 8.172,62   Bakiye: 4.372,5 (Alacaklı)"));
        QVERIFY(!s.komisyon_baslik->isHidden());
        QVERIFY(s.komisyon_baslik->text().startsWith(QStringLiteral("KOMİSYONLU MAL GİRİŞLERİ")));
        QVERIFY(!s.komisyon_tablo->isHidden());
        QCOMPARE(s.komisyon_tablo->rowCount(), 1);
        // The goods taken on commission stand here with their full amount, tax included. Added to
        // the account's credit they would make the partner look owed for goods that may not be
        // sold yet.
        QCOMPARE(satir(s.komisyon_tablo, 0).mid(1), (QStringList{"P-102 / KG-0098", "Alış", "11312.00"}));

        // The detailed view: each sale with its item rows, highlighted on screen and in print.
        const qint64 sira2 = son_sira();
        s.ekstre_tip_kutusu->setCurrentIndex(1);
        QCOMPARE(sorgular(sira2, QStringLiteral("/raporlar/cari-ekstre")).value(0).value(QStringLiteral("ayrintili")).toString(), QStringLiteral("true"));
        // Two more rows than in the short view: the sale at row 1 is followed by its items at rows
        // 2 and 3.
        QCOMPARE(s.ekstre_tablo->rowCount(), 7);
        QCOMPARE(satir(s.ekstre_tablo, 2).value(3), QStringLiteral("   • Domates"));
        QVERIFY(s.ekstre_tablo->item(2, 4)->font().italic());
        QCOMPARE(s.ekstre_tablo->item(3, 0)->background().color(), QColor(0xf2, 0xf8, 0xfb));
        const RaporCiktisi& c = s._son_cikti.at(QStringLiteral("ekstre"));
        // Row numbers within the report's own rows, which do not contain the total. That is why
        // there are 6 rows here and 7 in the table.
        QCOMPARE(c.vurgulu_satirlar, (QSet<int>{2, 3}));
        QCOMPARE(c.satirlar.size(), 6);
        QCOMPARE(c.alt_baslik, KAYA);
        QCOMPARE(c.baslik, QStringLiteral("Cari Ekstre"));

        // A filter on document type: a sale with its items; the balance is the running
        // balance of the last row shown, not a sum over the rows.
        const qint64 sira3 = son_sira();
        sec(secim(s.ekstre_filtre, 0), QStringLiteral("Satış"));
        // The sale, its two items and the total. Item rows follow their document through the
        // filter although they have no document type of their own to match.
        QCOMPARE(s.ekstre_tablo->rowCount(), 4);
        // The sale stands after an earlier credit of 4.372,50, so the balance on its row is
        // 3.800,12 - 4.372,50 = -572.38. Summing the rows shown would give 3.800,12 instead, which
        // is no balance the partner ever had.
        QCOMPARE(satir(s.ekstre_tablo, 3), (QStringList{"", "", "", "", "TOPLAM", "3.800,12", "0", "-572.38"}));
        QCOMPARE(s.ekstre_bakiye_etiketi->text(), QStringLiteral("Borç: 3.800,12   Alacak: 0   Bakiye: 572,38 (Alacaklı)"));
        // The highlighted rows are numbered anew after filtering: the items moved from 2 and 3 to
        // 1 and 2. Old numbers would colour the wrong lines in print.
        QCOMPARE(s._son_cikti.at(QStringLiteral("ekstre")).vurgulu_satirlar, (QSet<int>{1, 2}));
        // The report's belge_tarihi field carries the scope line with the filters in force. It is
        // printed under the title.
        QCOMPARE(s._son_cikti.at(QStringLiteral("ekstre")).belge_tarihi, QStringLiteral("Kapsam: Belge tipi: Satış"));
        // The commission box is no row of the account: filters leave it.
        QCOMPARE(s.komisyon_tablo->rowCount(), 1);
        QCOMPARE(istekler_sonra(sira3), QStringList());

        const auto [pdf, excel] = disa_aktar(s, QStringLiteral("ekstre_kaya"));
        for (const QString& parca : {"Cari Ekstre", "Kapsam: Belge tipi: Satış", "C00003 — Kaya Gıda Ltd.", "• Domates", "• Portakal", "TOPLAM", "-572.38",
                                     "Kayıt sayısı"})
            QVERIFY2(pdf_icerir(pdf, parca), qPrintable(parca + "\n" + pdf));
        QVERIFY(!pdf_icerir(pdf, QStringLiteral("Komisyonlu mal")));
        for (const QString& hucre : {"Cari Ekstre", "Kapsam: Belge tipi: Satış", "C00003 — Kaya Gıda Ltd.", "TOPLAM", "-572.38"})
            QVERIFY2(excel.contains(hucre), qPrintable(hucre + "\n" + excel.join(" | ")));
        // Exactly one cell: the item appears in the workbook's account once, and no second copy of
        // it is written elsewhere.
        QVERIFY(excel.filter(QStringLiteral("• Domates")).size() == 1);
        QVERIFY(excel.filter(QStringLiteral("Komisyonlu mal")).isEmpty());
    }

    void ekstre_carisiz()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        const qint64 sira = son_sira();
        // The automatic fetches are silent; the reload button asks for a partner.
        s.ekstre_tip_kutusu->setCurrentIndex(1);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s.ekstre_yenile_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Şirket ve cari seçin."}));
        QCOMPARE(istekler_sonra(sira), QStringList());
    }

    // ---- Lot analysis ----

    void parti_secicileri()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        qint64 sira = son_sira();
        s.sekmeler->setCurrentIndex(1);
        // First with neither filter.
        QCOMPARE(istekler_sonra(sira), QStringList{"GET /raporlar/parti-detay"});
        // With no supplier and no lot chosen the filter is left out of the query altogether, not
        // sent as an empty value. The report then covers the whole company.
        QVERIFY(!sorgular(sira, QStringLiteral("/raporlar/parti-detay")).value(0).contains(QStringLiteral("parti_no")));
        QVERIFY(s._son_cikti.count(QStringLiteral("parti")));
        QVERIFY(s.parti_kaydirma->widget() == s.parti_gorunumu);

        // A supplier chosen: its lots only, then its report.
        sira = son_sira();
        sec(s.parti_cari_kutusu, YILMAZ);
        // The lot list is asked at once, the report after a pause, so the test waits until both
        // are in the log. The lots come first because the choice of supplier decides which of them
        // may stay chosen.
        QTRY_COMPARE(istekler_sonra(sira), (QStringList{"GET /raporlar/parti-listesi", "GET /raporlar/parti-detay"}));
        const QString yilmaz = s.parti_cari_kutusu->currentData().toString();
        QCOMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-listesi")).value(0).value(QStringLiteral("business_partner_id")).toString(), yilmaz);
        QCOMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).value(0).value(QStringLiteral("business_partner_id")).toString(), yilmaz);
        QCOMPARE(ogeler(s.parti_no_kutusu), (QStringList{"Tümü", "P-103" + ARA + "Yılmaz Tarım Ürünleri", "P-101" + ARA + "Yılmaz Tarım Ürünleri"}));
        // Refilling the lot box changes its text and index. If those signals were let through,
        // another report request would follow after the pause.
        QTest::qWait(400);
        QCOMPARE(istekler_sonra(sira).size(), 2);

        // Typing asks once, for the text as it stands after the pause.
        sira = son_sira();
        s.parti_no_kutusu->lineEdit()->setFocus();
        // Four key strokes, one request. No lot has the number "P-10"; the text goes to the server
        // as typed, and the supplier chosen before still applies.
        QTest::keyClicks(s.parti_no_kutusu->lineEdit(), QStringLiteral("P-10"));
        QTest::qWait(700);
        const QList<QJsonObject> q = sorgular(sira, QStringLiteral("/raporlar/parti-detay"));
        QCOMPARE(q.size(), 1);
        QCOMPARE(q.at(0).value(QStringLiteral("parti_no")).toString(), QStringLiteral("P-10"));
        QCOMPARE(q.at(0).value(QStringLiteral("business_partner_id")).toString(), yilmaz);
        QCOMPARE(istekler_sonra(sira).size(), 1);

        // A lot chosen from the list: its number, whatever else the box shows.
        sira = son_sira();
        // The box is emptied and an entry is chosen within the same pause, so one request has to
        // cover both changes.
        s.parti_no_kutusu->lineEdit()->clear();
        sec(s.parti_no_kutusu, "P-101" + ARA + "Yılmaz Tarım Ürünleri");
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 1);
        // The entry's text also names the supplier, but what is sent is the number kept with the
        // entry.
        QCOMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).last().value(QStringLiteral("parti_no")).toString(), QStringLiteral("P-101"));
        QCOMPARE(s._parti_no_degeri(), std::optional<QString>(QStringLiteral("P-101")));
        // An emptied box means every lot again.
        s.parti_no_kutusu->lineEdit()->clear();
        // Emptying the text of an editable Qt box does not move its current index. The value
        // therefore has to be judged by the text, or the old lot would still be used.
        QCOMPARE(s._parti_no_degeri(), std::nullopt);
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 2);
        QVERIFY(!sorgular(sira, QStringLiteral("/raporlar/parti-detay")).last().contains(QStringLiteral("parti_no")));

        // Another supplier keeps the chosen lot while it is still listed for it, and
        // empties the box otherwise.
        sec(s.parti_no_kutusu, "P-101" + ARA + "Yılmaz Tarım Ürünleri");
        // The mark is not renewed from here on, so the expected number of report requests grows by
        // one with each step: 3, 4 and 5.
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 3);
        sec(s.parti_cari_kutusu, QStringLiteral("Tümü"));
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 4);
        QCOMPARE(s.parti_no_kutusu->count(), 4);
        // Rebuilding the list for another supplier would clear the choice by itself. The page has
        // to look up the old lot in the new list and set it again.
        QCOMPARE(s.parti_no_kutusu->currentText(), "P-101" + ARA + "Yılmaz Tarım Ürünleri");
        QCOMPARE(s._parti_cari_id(), std::nullopt);
        sec(s.parti_cari_kutusu, KAYA);
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 5);
        // The commission supplier has no lot P-101, so the box ends without an index and without
        // text. A leftover text would be sent as a filter and give an empty report.
        QCOMPARE(s.parti_no_kutusu->currentIndex(), -1);
        QCOMPARE(s.parti_no_kutusu->currentText(), QString());
        QVERIFY(!sorgular(sira, QStringLiteral("/raporlar/parti-detay")).last().contains(QStringLiteral("parti_no")));
        // Erasing the supplier's text drops the supplier filter.
        s.parti_cari_kutusu->lineEdit()->clear();
        // The same rule as for the lot: the index still points to the supplier, but an empty text
        // means no supplier.
        QCOMPARE(s._parti_cari_id(), std::nullopt);
    }

    void hesaba_at()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(1);
        // A report over every lot names no invoice: nothing to post for.
        QVERIFY(!s.parti_gorunumu->hesaba_at_butonu->isVisibleTo(&s));
        qint64 sira = son_sira();
        sec(s.parti_no_kutusu, "P-102" + ARA + "Kaya Gıda Ltd.");
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 1);
        QVERIFY(s.parti_gorunumu->hesaba_at_butonu->isVisibleTo(&s));
        QCOMPARE(s.parti_gorunumu->hesaba_at_butonu->text(), QStringLiteral("Hesabı güncelle"));

        // The invoice id is read by the test itself to check the path of the posting, and the mark
        // is set after that.
        const QString fatura = alis_id(QStringLiteral("P-102"));
        QVERIFY(!fatura.isEmpty());
        sira = son_sira();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        s.parti_gorunumu->hesaba_at_butonu->click();
        // One posting to the invoice of the shown lot, then the report again, so the entitlement
        // on screen is the one just posted. The chosen lot has to survive this reload, which the
        // query check below confirms.
        QCOMPARE(istekler_sonra(sira), (QStringList{"POST /alis-faturalari/" + fatura + "/hesaba-at", "GET /raporlar/parti-detay"}));
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(0), QStringLiteral("Hesaba işlendi"));
        QVERIFY(DiyalogCevaplayici::gorulen_metinler().value(1).startsWith(QStringLiteral("Hakediş güncellendi.")));
        QCOMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).value(0).value(QStringLiteral("parti_no")).toString(), QStringLiteral("P-102"));
        QVERIFY(s.parti_gorunumu->hesaba_at_butonu->isVisibleTo(&s));
    }

    // The demo's commission lot and all lots together: the business's profit leaves out what
    // is owed to the supplier; the sales table adds up to its total on screen and in the
    // workbook, its discount shown as its own row; the counts say what they count.
    // All lots: the sales lines made rows as the reply is read show what the reply read whole
    // shows, cell by cell with each cell's look, the discount rows among them, and print so.
    void parti_analizi_tum_partiler_butun_okumayla_ayni()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        const qint64 sira = son_sira();
        s.sekmeler->setCurrentIndex(1);
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 1);
        // A second view, filled from the reply read as one object. The page's own view got its
        // sales lines as rows while the reply was being read, so the two go different ways to the
        // same picture.
        PartiOzetGorunumu butun;
        butun.goster(api->parti_detay_raporu(sirket_));
        // Both this check and the one on the discount text make sure that there is something to
        // compare: several sales lines, and at least one discount row among them.
        QVERIFY(butun._veri.value(QStringLiteral("satislar")).toArray().size() > 1);
        const auto& hucreler = gorunen_hucreler;
        PartiOzetGorunumu* g = s.parti_gorunumu;
        const QStringList beklenen = hucreler(butun.satis_tablosu);
        QVERIFY(beklenen.join(QLatin1Char('\n')).contains(QStringLiteral("Fatura indirimi payı")));
        QCOMPARE(hucreler(g->satis_tablosu), beklenen);
        QCOMPARE(hucreler(g->alis_tablosu), hucreler(butun.alis_tablosu));
        QCOMPARE(g->satis_alti->text(), butun.satis_alti->text());
        QCOMPARE(g->kartlar.value("satilan")->alt_etiketi->text(), butun.kartlar.value("satilan")->alt_etiketi->text());
        QCOMPARE(g->durum_notu->text(), butun.durum_notu->text());
        const std::optional<RaporCiktisi> c = butun.cikti();
        QVERIFY(c);
        const RaporCiktisi& sayfadaki = s._son_cikti.at(QStringLiteral("parti"));
        QCOMPARE(sayfadaki.satirlar, c->satirlar);
        // The number of sections is compared before the loop, so that the loop can index both
        // lists safely and a missing section is reported as such.
        QCOMPARE(sayfadaki.bolumler.size(), c->bolumler.size());
        for (qsizetype i = 0; i < c->bolumler.size(); ++i) {
            QCOMPARE(sayfadaki.bolumler.at(i).satirlar, c->bolumler.at(i).satirlar);
            QCOMPARE(sayfadaki.bolumler.at(i).toplam, c->bolumler.at(i).toplam);
        }
    }

    // A period's sales lines come in pieces (the reply's reader hands them so, and lines
    // read from objects are made in pieces of their own): a sale whose lines stand in two
    // pieces still gets one discount row, after its last line, of all its lines' shares; a
    // sale whose shares add up to nothing gets none; and the view is the same whatever the
    // pieces.
    void parti_analizi_parcalara_bolunen_satis()
    {
        // 2,004 lines, a sale each, but lines 1,998-2,001 are one sale with shares 1.25,
        // 0.5, 0 and 0.25 (the cut of the lines read from objects falls inside it), and the
        // last two lines one sale whose shares cancel.
        QJsonArray satislar;
        for (int i = 0; i < 2004; ++i) {
            const bool ortak = i >= 1998 && i <= 2001;
            const bool son = i >= 2002;
            const QString fis = ortak ? QStringLiteral("F-ORTAK") : son ? QStringLiteral("F-SON") : QStringLiteral("F-%1").arg(i);
            QString pay = QStringLiteral("0.00");
            // The shares of the common slip add up to 1.25 + 0.50 + 0.00 + 0.25 = 2.00. The line
            // with 0.00 in between must not end the sum early.
            if (ortak)
                pay = QStringList{"1.25", "0.50", "0.00", "0.25"}.at(i - 1998);
            // 2.00 and -2.00 cancel, so this sale has shares on its lines but no discount to show.
            if (son)
                pay = i == 2002 ? QStringLiteral("2.00") : QStringLiteral("-2.00");
            satislar.append(QJsonObject{{"tarih", "2026-03-01"}, {"fis_no", fis}, {"cari_unvan", "Manav"}, {"stok_adi", "Domates"},
                                        {"koli", QJsonValue::Null}, {"net_kilo", "10.000"}, {"fiyat", "20.00"}, {"tutar", "200.00"}, {"indirim_payi", pay}});
        }
        const QJsonObject rapor{{"fatura", QJsonObject{{"parti_no", "P-1"}, {"ana_para_birimi", "TRY"}}},
                                {"ozet", QJsonObject{{"satis_adedi", 2000}, {"satilan_kg", "20030.000"}}},
                                {"alis_kalemleri", QJsonArray{}},
                                {"stok_durumu", QJsonArray{}},
                                {"satislar", satislar}};
        PartiOzetGorunumu nesnelerden;
        nesnelerden.goster(rapor);
        QStringList indirim_satirlari;
        const QAbstractItemModel* m = nesnelerden.satis_tablosu->model();
        // For each discount row its position, the slip number of the row above and its amount are
        // noted. The slip number shows which sale it closes.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 2).data().toString() == QStringLiteral("Fatura indirimi payı"))
                indirim_satirlari << QString::number(r) + QLatin1Char(' ') + m->index(r - 1, 1).data().toString() + QLatin1Char(' ')
                                         + m->index(r, 7).data().toString();
        // The 2.002 lines before it fill rows 0 to 2001, so the discount stands at row 2002, right
        // after the last line of its slip. The amount is shown as a deduction, -2.
        QCOMPARE(indirim_satirlari, QStringList{QStringLiteral("2002 F-ORTAK -2")});
        // 2.004 lines and one discount row. The slip whose shares cancel adds none.
        QCOMPARE(m->rowCount(), 2005);
        QVERIFY(m->index(2002, 7).data(Qt::FontRole).value<QFont>().italic());
        // The row below the discount is an ordinary sales line again, with its amount in bold. The
        // italic look has to stay on the discount row and not slip to its neighbour.
        QVERIFY(m->index(2003, 7).data(Qt::FontRole).value<QFont>().bold());

        // Read in pieces of a few lines each, cut anywhere: the same view and printed sections.
        const QByteArray metin = QJsonDocument(rapor).toJson(QJsonDocument::Compact);
        // The smallest size forces a cut at the earliest possible place each time, the larger ones
        // put several lines into a piece. The slip with four lines is thus split in different
        // ways.
        for (const qsizetype parca_boyu : {qsizetype(1), qsizetype(700), qsizetype(5000)}) {
            PartiOzetGorunumu::SatisSatirlari okunan;
            // The reader collects the sales lines into okunan while the call returns the rest of
            // the reply as an object. Both are then given to goster() together, so neither can be
            // left out.
            const std::optional<QJsonObject> o = json_uyeleri::oku(metin, okunan.okuyucu(), 0, parca_boyu);
            QVERIFY(o);
            PartiOzetGorunumu parcalardan;
            parcalardan.goster(*o, std::move(okunan));
            QCOMPARE(gorunen_hucreler(parcalardan.satis_tablosu), gorunen_hucreler(nesnelerden.satis_tablosu));
            QCOMPARE(parcalardan.satis_alti->text(), nesnelerden.satis_alti->text());
            QCOMPARE(parcalardan.cikti()->bolumler.at(1).satirlar, nesnelerden.cikti()->bolumler.at(1).satirlar);
        }
        // Shown again: the rows and the discount row's look are those of the new report only.
        QJsonArray bir_satis{satislar.at(0)};
        // The model is kept and filled again, so the pointer m taken above still serves. Row
        // styles remembered for row 2002 of the long report must be gone.
        QJsonObject yeni = rapor;
        QJsonObject satir = bir_satis.at(0).toObject();
        satir.insert("indirim_payi", "3.00");
        yeni.insert("satislar", QJsonArray{satir});
        nesnelerden.goster(yeni);
        // One line and its discount row. The discount is now row 1 and italic, while row 0 has the
        // look of a plain line.
        QCOMPARE(m->rowCount(), 2);
        QVERIFY(m->index(1, 2).data(Qt::FontRole).value<QFont>().italic());
        QVERIFY(m->index(0, 2).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(m->index(1, 7).data().toString(), QStringLiteral("-3"));
    }

    void parti_analizi_rakamlari()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(1);
        qint64 sira = son_sira();
        sec(s.parti_no_kutusu, "P-102" + ARA + "Kaya Gıda Ltd.");
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 1);
        PartiOzetGorunumu* g = s.parti_gorunumu;
        // The business's share in a commission lot: 6.112,5 takings - 1.740 costs - 4.372,5 owed
        // to the supplier = 0. Leaving out the last figure would show the supplier's money as
        // profit.
        QCOMPARE(g->kartlar.value("net_kar")->deger_etiketi->text(), QStringLiteral("0 TRY"));
        QCOMPARE(g->kartlar.value("net_kar")->alt_etiketi->text(), QStringLiteral("hasılattan masraf ve tedarikçi hakedişi düşülmüş"));
        // 950 kg sold and 1.050 kg left make a lot of 2.000 kg, of which 950 kg are 47,5 percent,
        // shown as 48.
        QCOMPARE(g->kartlar.value("satilan")->alt_etiketi->text(), QStringLiteral("partinin %48'i  ·  3 satış"));
        QCOMPARE(g->durum_notu->text(), QStringLiteral("Bu parti komisyonda — bizim payımız 0 TRY. Satılan 950 kg karşılığı 6.112,5 TRY hasılat, 1.740 TRY masraf, "
                                                       "4.372,5 TRY tedarikçi hakedişi. Elde 1.050 kg mal duruyor."));
        QVERIFY(!g->durum_notu->text().contains(QStringLiteral("KÂRDA")));
        QStringList tutarlar;
        const QAbstractItemModel* m = g->satis_tablosu->model();
        for (int r = 0; r < m->rowCount(); ++r)
            tutarlar << m->index(r, 2).data().toString() + QLatin1Char('=') + m->index(r, 7).data().toString();
        // The discount comes straight after the lines of its sale, not at the end of the table, so
        // it is expected at the third place.
        QCOMPARE(tutarlar.mid(2, 1), QStringList{QStringLiteral("Fatura indirimi payı=-50")});
        // Four sales lines and the discount row, the same four lines that the text under the table
        // counts.
        QCOMPARE(tutarlar.size(), 5);
        Ondalik toplam;
        // The amounts are added as shown, in decimal arithmetic. Without the row of -50 the lines
        // would give 6.162,5 and not match the total of 6.112,5.
        for (int r = 0; r < m->rowCount(); ++r)
            toplam += *girdi_oku(m->index(r, 7).data().toString());
        QCOMPARE(para_yaz(toplam), QStringLiteral("6.112,5"));
        // Weighed and counted goods sold: the line totals both.
        QCOMPARE(g->satis_alti->text(), QStringLiteral("3 satış, 4 satır   ·   950 kg  ·  100 adet   ·   6.112,5 TRY"));
        QVERIFY(m->index(2, 7).data(Qt::FontRole).value<QFont>().italic());
        goster(s, QSize(1920, 1080));
        QVERIFY(g->grab().save(goruntu_yolu("parti_analizi_komisyon.png")));

        // The workbook's sales sheet: the amounts above the total row add up to it.
        const auto [pdf, hucreler] = disa_aktar(s, QStringLiteral("parti_analizi_komisyon"));
        QVERIFY2(pdf_icerir(pdf, QStringLiteral("Fatura indirimi payı")), qPrintable(pdf));
        QVERIFY(hucreler.contains(QStringLiteral("Fatura indirimi payı")));
        const QJsonArray kitap = excel_satirlari(goruntu_yolu("parti_analizi_komisyon.xlsx"));
        bool bulundu = false;
        // The sheet is looked for by the title in its first cell, as the workbook also holds other
        // sections on sheets of their own.
        for (const QJsonValue& sayfa : kitap) {
            const QJsonArray satirlar = sayfa.toArray();
            if (satirlar.isEmpty() || satirlar.first().toArray().first().toString() != QStringLiteral("Bu partiden yapılan satışlar"))
                continue;
            int tutar_sutunu = -1;
            double satir_toplami = 0;
            for (const QJsonValue& v : satirlar) {
                const QJsonArray h = v.toArray();
                // Until the heading row with "Tutar" has been met, rows are passed over: they are
                // the title and the details above the table. The column is found by its heading,
                // so a new column before it does not break the test.
                if (tutar_sutunu < 0) {
                    for (int c = 0; c < h.size(); ++c)
                        if (h.at(c) == QJsonValue(QStringLiteral("Tutar")))
                            tutar_sutunu = c;
                    continue;
                }
                // The total row ends the sum. Its figure has to equal what was added up from the
                // rows above, the discount row included.
                if (h.contains(QJsonValue(QStringLiteral("TOPLAM")))) {
                    QCOMPARE(h.at(tutar_sutunu).toDouble(), satir_toplami);
                    QCOMPARE(satir_toplami, 6112.5);
                    bulundu = true;
                    break;
                }
                satir_toplami += h.at(tutar_sutunu).toDouble();
            }
        }
        // Without this check a missing sheet or a missing total row would let the loop finish
        // without comparing anything.
        QVERIFY2(bulundu, qPrintable(QJsonDocument(kitap).toJson()));

        // All lots: the supplier's entitlement is no profit of the business.
        sira = son_sira();
        s.parti_no_kutusu->lineEdit()->clear();
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 1);
        // Expected is the profit of the two lots bought outright, each asked from its own invoice
        // report. The commission lot brings the business 0, as shown above, and so adds nothing.
        Ondalik sermaye;
        for (const char* parti : {"P-101", "P-103"})
            sermaye += *sayi_oku(sunucu_->get(QStringLiteral("/alis-faturalari/") + alis_id(QString::fromLatin1(parti)) + QStringLiteral("/parti-detay"), jeton_)
                                     .nesne()
                                     .value(QStringLiteral("ozet"))
                                     .toObject()
                                     .value(QStringLiteral("net_kar")));
        // Were the supplier's entitlement counted as profit, the card would show 4.372,5 TRY more
        // than the two lots earned.
        QCOMPARE(g->kartlar.value("net_kar")->deger_etiketi->text(), para_yaz(sermaye) + QStringLiteral(" TRY"));
        QVERIFY2(g->durum_notu->text().contains(QStringLiteral("masraf payı, 4.372,5 TRY tedarikçi hakedişi.")), qPrintable(g->durum_notu->text()));
        QVERIFY(g->grab().save(goruntu_yolu("parti_analizi_hepsi.png")));
    }

    // All lots of the demo, bought outright and on commission, one of them with a plate: the
    // header names both kinds and no plate; that lot alone names its plate and its kind.
    void parti_analizi_karma_baslik()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        qint64 sira = son_sira();
        s.sekmeler->setCurrentIndex(1);
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 1);
        PartiOzetGorunumu* g = s.parti_gorunumu;
        const QString hepsi = g->alt_baslik_etiketi->text();
        // Lots of both kinds are in the report, so the header joins the two names. Taking the kind
        // of the first lot would be wrong for the rest.
        QVERIFY2(hepsi.endsWith(QStringLiteral("   ·   Sermaye ve komisyon")), qPrintable(hepsi));
        QVERIFY2(!hepsi.contains(QStringLiteral("Plaka")), qPrintable(hepsi));
        QVERIFY2(!g->baslik_etiketi->text().contains(QStringLiteral("Fiş")), qPrintable(g->baslik_etiketi->text()));
        QVERIFY(g->grab().save(goruntu_yolu("parti_analizi_karma_baslik.png")));
        const auto [pdf, hucreler] = disa_aktar(s, QStringLiteral("parti_analizi_karma"));
        QVERIFY2(pdf_icerir(pdf, QStringLiteral("Sermaye ve komisyon")), qPrintable(pdf));
        QVERIFY2(!pdf.contains(QStringLiteral("Plaka")), qPrintable(pdf));
        // The plate belongs to a single purchase, so it must not appear in a report over several,
        // neither on screen nor in the two files.
        QVERIFY(!hucreler.join(QLatin1Char('\n')).contains(QStringLiteral("07 ABC 123")));

        sira = son_sira();
        sec(s.parti_no_kutusu, "P-101" + ARA + "Yılmaz Tarım Ürünleri");
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 1);
        // With one lot left, the header names its plate and then its kind, now one word instead of
        // two.
        QVERIFY2(g->alt_baslik_etiketi->text().endsWith(QStringLiteral("   ·   Plaka: 07 ABC 123   ·   Sermaye")), qPrintable(g->alt_baslik_etiketi->text()));
    }

    // Posting writes to the purchase and needs the purchase right: a user who may read the
    // reports alone is not offered it (the server would only refuse it).
    void hesaba_at_alis_yetkisi_ister()
    {
        QVERIFY2(!sunucu_->tohum(QJsonObject{{"kullanicilar", QJsonArray{QJsonObject{{"ref", "raporcu"}, {"kullanici_adi", "raporcu"}, {"ad_soyad", "Rapor Okur"},
                                                                                     {"sifre", "4321"}, {"yetkiler", QJsonArray{"raporlar"}}}}}})
                      .isEmpty(),
                 qPrintable(sunucu_->son_hata()));
        auto api = giris();
        // The same client logs in a second time as the restricted user. Company and period set by
        // giris() stay in place, so the page works in the demo company with the rights of the new
        // user.
        api->giris(QStringLiteral("raporcu"), QStringLiteral("4321"));
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(1);
        const qint64 sira = son_sira();
        sec(s.parti_no_kutusu, "P-102" + ARA + "Kaya Gıda Ltd.");
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 1);
        // The strip with the entitlement is there, so the lot is one that could be posted. What
        // hides the button is therefore the missing right and not the kind of lot.
        QVERIFY(s.parti_gorunumu->hakedis_seridi->isVisibleTo(&s));
        QVERIFY(!s.parti_gorunumu->hesaba_at_butonu->isVisibleTo(&s));
    }

    void hesaba_at_birden_cok_faturada_gizli()
    {
        // A second commission purchase of the same supplier.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"alislar", QJsonArray{QJsonObject{
                            {"ref", "a"},
                            {"company_id", sirket_},
                            {"business_partner_id", metin(sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/cariler"), {{"company_id", sirket_}}), jeton_).dizi().at(2).toObject(), "id")},
                            {"tarih", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
                            {"para_birimi", "TRY"},
                            {"parti_no", "P-104"},
                            {"satis_tipi", "komisyon"},
                            {"kalemler", QJsonArray{QJsonObject{{"stock_item_id", metin(sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/stok-kartlari"), {{"company_id", sirket_}}), jeton_).dizi().at(2).toObject(), "id")},
                                                                {"depot_id", metin(sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/depolar"), {{"company_id", sirket_}}), jeton_).dizi().at(0).toObject(), "id")},
                                                                {"brut_kilo", "100"}, {"net_kilo", "100"}, {"fiyat", "5"}, {"tutar", "500"}, {"vergi_orani", "0"}}}}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(1);
        const qint64 sira = son_sira();
        sec(s.parti_cari_kutusu, KAYA);
        QTRY_COMPARE(sorgular(sira, QStringLiteral("/raporlar/parti-detay")).size(), 1);
        // Confirms that the report really covers two invoices. With one, the button would rightly
        // be there and the next check would test the wrong case.
        QCOMPARE(s.parti_gorunumu->_veri.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("fatura_sayisi")).toInt(), 2);
        QVERIFY(!s.parti_gorunumu->hesaba_at_butonu->isVisibleTo(&s));
        // Even a click the user could not make posts nothing.
        s.parti_gorunumu->hesaba_at_butonu->click();
        QCOMPARE(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/alis-faturalari/") + alis_id(QStringLiteral("P-102")) + QStringLiteral("/hesaba-at")).size(), 0);
    }

    // ---- Failures ----

    void basarisiz_getirme_data()
    {
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("yol");
        // The first line of the message, different for each tab. The server's own reason follows
        // on the next line.
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ekstre") << 0 << "/raporlar/cari-ekstre" << "Ekstre alınamadı:";
        QTest::newRow("parti") << 1 << "/raporlar/parti-detay" << "Parti analizi alınamadı:";
        QTest::newRow("hareket") << 2 << "/stok/hareketler" << "Hareketler alınamadı:";
        QTest::newRow("mizan") << 3 << "/raporlar/cari-mizan" << "Mizan alınamadı:";
        QTest::newRow("özet") << 4 << "/raporlar/stok-ozeti" << "Stok özeti alınamadı:";
        QTest::newRow("satış") << 5 << "/raporlar/satis-raporu" << "Satış raporu alınamadı:";
        QTest::newRow("alış") << 6 << "/raporlar/alis-raporu" << "Alış raporu alınamadı:";
    }

    void basarisiz_getirme()
    {
        QFETCH(int, sekme);
        QFETCH(QString, yol);
        QFETCH(QString, mesaj);
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(sekme);
        // The statement is the one report that needs a choice first; the other tabs load as soon
        // as they are opened.
        if (sekme == 0)
            sec(s.ekstre_cari_kutusu, KAYA);
        // The lot tab has no single table, so its place is null and the report object held by its
        // view is compared instead.
        QTableView* tablo = QList<QTableView*>{s.ekstre_tablo, nullptr, s.hareket_tablo, s.mizan_tablo, s.ozet_tablo, s.satis_tablo, s.alis_tablo}.at(sekme);
        QPushButton* yenile = QList<QPushButton*>{s.ekstre_yenile_butonu, s.parti_yenile_butonu, s.hareket_yenile_butonu, s.mizan_yenile_butonu,
                                                  s.ozet_yenile_butonu, s.satis_yenile_butonu, s.alis_yenile_butonu}.at(sekme);
        const QString anahtar = s.sekmeler->currentWidget()->property("cikti_anahtari").toString();
        // Table, view, stored report and scope line are copied after a good fetch, as the failed
        // one has to leave each of them as it was.
        const QList<QStringList> onceki_tablo = tablo ? satirlar(tablo) : QList<QStringList>();
        const QJsonObject onceki_rapor = s.parti_gorunumu->_veri;
        const QList<QStringList> onceki_cikti = s._son_cikti.at(anahtar).satirlar;
        const QString onceki_tarih = s._son_cikti.at(anahtar).belge_tarihi;
        // An empty start would make "unchanged" meaningless, so there must be rows before the
        // fault is planted.
        QVERIFY(!onceki_cikti.isEmpty());
        QVERIFY(tablo == nullptr || tablo->model()->rowCount() > 1);

        // The fault is planted after the first fetch and matches GET on this one path, so the tab
        // has been drawn once and just the reload fails.
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yol", yol}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 503}, {"detail", "Bakımdayız."}}).isEmpty());
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        yenile->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Hata", mesaj + "\nBakımdayız."}));
        if (tablo)
            QCOMPARE(satirlar(tablo), onceki_tablo);
        QCOMPARE(s.parti_gorunumu->_veri, onceki_rapor);
        // The stored report must stay too: the buttons then still save what is seen on screen.
        QCOMPARE(s._son_cikti.at(anahtar).satirlar, onceki_cikti);
        QCOMPARE(s._son_cikti.at(anahtar).belge_tarihi, onceki_tarih);
    }

    // A failed partner fetch leaves the pickers as they were.
    void cari_listesi_alinamazsa()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yol", "/tanimlar/cariler"}, {"yontem", "GET"}, {"tur", "durum"}, {"durum", 500}}).isEmpty());
        const qint64 sira = son_sira();
        // Calls the hook that runs on a company switch. After the failed first request it must not
        // go on to the lots, or the lot list could belong to another company than the partners.
        s._sirket_degisti(0);
        QCOMPARE(istekler_sonra(sira).mid(0, 1), QStringList{"GET /tanimlar/cariler"});
        QVERIFY(!istekler_sonra(sira).contains(QStringLiteral("GET /raporlar/parti-listesi")));
        // The old entries stay: four partners here, and "Tümü" with three lots in the lot box.
        QCOMPARE(s.ekstre_cari_kutusu->count(), 4);
        QCOMPARE(s.parti_no_kutusu->count(), 4);
        QCOMPARE(s.para_notu->text(), NOT_METNI);
    }

    // ---- Company switch ----

    void baska_sayfada_sirket_degisirse()
    {
        // Records seeded in one call refer to each other by a made-up "ref" name. The server
        // replaces each reference with the id of the new record and answers with the ids by name,
        // from which the company's id is read below.
        const QJsonObject ref = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s"}, {"unvan", "İkinci Ticaret"}, {"ana_para_birimi", "EUR"}}}},
            {"depolar", QJsonArray{QJsonObject{{"ref", "d"}, {"company_id", QJsonObject{{"ref", "s"}}}, {"kod", "D2"}, {"ad", "Depo"}}}},
            {"cariler", QJsonArray{QJsonObject{{"ref", "c"}, {"company_id", QJsonObject{{"ref", "s"}}}, {"unvan", "Deniz Tedarik"}, {"kart_tipi", "tedarikci"}}}},
            {"stok_kartlari", QJsonArray{QJsonObject{{"ref", "k"}, {"company_id", QJsonObject{{"ref", "s"}}}, {"ad", "Elma"}, {"stok_tipi", "urun"}, {"olcum", "agirlik"}, {"birim", "kg"}}}},
            {"alislar", QJsonArray{QJsonObject{{"company_id", QJsonObject{{"ref", "s"}}}, {"business_partner_id", QJsonObject{{"ref", "c"}}},
                                               {"tarih", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}, {"para_birimi", "EUR"}, {"parti_no", "Z-1"},
                                               {"satis_tipi", "sermaye"},
                                               {"kalemler", QJsonArray{QJsonObject{{"stock_item_id", QJsonObject{{"ref", "k"}}}, {"depot_id", QJsonObject{{"ref", "d"}}},
                                                                                   {"brut_kilo", "10"}, {"net_kilo", "10"}, {"fiyat", "1"}, {"tutar", "10"}, {"vergi_orani", "0"}}}}}}}});
        QVERIFY2(!ref.isEmpty(), qPrintable(sunucu_->son_hata()));
        const QString ikinci = metin(ref, "s");
        auto api = giris();
        // This client serves as a source for the second company's record and its active period,
        // which are then copied into the page's client.
        auto diger = giris(ikinci);
        ReportsPage s(*api);
        // The tab is chosen before the first show, so the balance is the report that each later
        // show has to fetch.
        s.sekmeler->setCurrentIndex(3);
        goster(s);
        s.hide();
        // The switch happens while another page shows: the page learns of it when shown.
        api->aktif_sirket = diger->aktif_sirket.al();
        api->aktif_donem_id = diger->aktif_donem_id.al();
        api->aktif_donem_adi = diger->aktif_donem_adi.al();
        qint64 sira = son_sira();
        s.show();
        // The pickers are filled before the tab is loaded. The report of the new company must not
        // be asked while the pickers still offer the partners of the old one.
        QCOMPARE(istekler_sonra(sira), (QStringList{"GET /tanimlar/cariler", "GET /raporlar/parti-listesi", "GET /raporlar/cari-mizan"}));
        for (const QJsonObject& q : sorgular(sira, QStringLiteral("/tanimlar/cariler")) + sorgular(sira, QStringLiteral("/raporlar/cari-mizan")))
            QCOMPARE(q.value(QStringLiteral("company_id")).toString(), ikinci);
        // The server gave the code when the partner was seeded, so it is asked for instead of
        // being assumed.
        const QString kod = metin(sunucu_->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/cariler"), {{"company_id", ikinci}}), jeton_).dizi().at(0).toObject(), "kod");
        QCOMPARE(ogeler(s.ekstre_cari_kutusu), QStringList{kod + " — Deniz Tedarik"});
        QCOMPARE(ogeler(s.parti_no_kutusu), (QStringList{"Tümü", "Z-1" + ARA + "Deniz Tedarik"}));
        // The currency in the note is that of the new company, the rest of the sentence stays the
        // same.
        QCOMPARE(s.para_notu->text(), QString(NOT_METNI).replace(QStringLiteral("(TRY)"), QStringLiteral("(EUR)")));
        QCOMPARE(s.mizan_tablo->model()->rowCount(), 2);

        // A switch while the page shows (the main window's hook): the tab follows at once.
        {
            auto ilk = giris();
            api->aktif_sirket = ilk->aktif_sirket.al();
            api->aktif_donem_id = ilk->aktif_donem_id.al();
        }
        sira = son_sira();
        s._sirket_degisti(0);
        QCOMPARE(istekler_sonra(sira), (QStringList{"GET /tanimlar/cariler", "GET /raporlar/parti-listesi", "GET /raporlar/cari-mizan"}));
        QCOMPARE(s.ekstre_cari_kutusu->count(), 4);
        QCOMPARE(s.mizan_tablo->model()->rowCount(), 5);
        // Without a working company the hook and every loader do nothing.
        api->aktif_sirket = std::optional<QJsonObject>();
        sira = son_sira();
        s._sirket_degisti(0);
        // Each tab's loader is called directly, so each of them has to check for a company on its
        // own. The pickers keep their last content.
        for (int i = 0; i < 7; ++i)
            s._sekme_degisti(i);
        QCOMPARE(istekler_sonra(sira), QStringList());
        QCOMPARE(s.ekstre_cari_kutusu->count(), 4);
    }

    // ---- Output ----

    void disa_aktarim_data()
    {
        QTest::addColumn<int>("sekme");
        // The same figure is expected in two forms: as shown in the PDF, "50.112,5", and as a
        // number in the workbook, "50112.5". A workbook cell with the first form would be text and
        // could not be added up.
        QTest::addColumn<QStringList>("pdf_parcalari");
        QTest::addColumn<QStringList>("excel_hucreleri");   // figures are numbers in the workbook
        // The number of records without the total row, so 14 for the movements although the table
        // has 15 rows.
        QTest::addColumn<int>("kayit");
        QTest::newRow("hareket") << 2 << QStringList{"Stok Hareketleri", "YT-4521", "Mal çıkışı", "TOPLAM", "6.625", "50.112,5"}
                                 << QStringList{"Stok Hareketleri", "YT-4521", "Mal çıkışı", "TOPLAM", "6625", "50112.5"} << 14;
        QTest::newRow("mizan") << 3 << QStringList{"Cari Mizan", "Özdemir Manav", "-22404.00", "TOPLAM", "-26.776,5"}
                               << QStringList{"Cari Mizan", "Özdemir Manav", "-22404", "TOPLAM", "-26776.5"} << 4;
        QTest::newRow("özet") << 4 << QStringList{"Stok Özeti", "Portakal", "1.050", "TOPLAM", "2.575"}
                              << QStringList{"Stok Özeti", "Portakal", "1050", "TOPLAM", "2575"} << 4;
        QTest::newRow("satış") << 5 << QStringList{"Satış Raporu", "DM2026-4", "karma", "TOPLAM", "18.647,12"}
                               << QStringList{"Satış Raporu", "DM2026-4", "karma", "TOPLAM", "18647.12"} << 5;
        QTest::newRow("alış") << 6 << QStringList{"Alış Raporu", "KG-0098", "Komisyon", "TOPLAM", "33.716"}
                              << QStringList{"Alış Raporu", "KG-0098", "Komisyon", "TOPLAM", "33716"} << 3;
    }

    void disa_aktarim()
    {
        QFETCH(int, sekme);
        QFETCH(QStringList, pdf_parcalari);
        QFETCH(QStringList, excel_hucreleri);
        QFETCH(int, kayit);
        // The clock is fixed at 09:41 for the drawing and moved to 10:05 before the export, so the
        // two times can be told apart in the output.
        saat::ayarla(QDateTime(QDate(2026, 12, 15), QTime(9, 41)));
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(sekme);
        // The report time is the drawing's, not the export's.
        saat::ayarla(QDateTime(QDate(2026, 12, 15), QTime(10, 5)));
        const QString anahtar = s.sekmeler->currentWidget()->property("cikti_anahtari").toString();
        const auto [pdf, excel] = disa_aktar(s, QStringLiteral("rapor_") + anahtar);
        const QStringList ortak{"Kapsam: Filtre uygulanmadı", "Şirket", "Demo Sebze Meyve Ticaret Ltd. Şti.", "Para birimi", "TRY", "Dönem",
                                api->aktif_donem_adi.al(), "Kayıt sayısı", "Rapor tarihi", "15.12.2026 09:41"};
        for (const QString& p : pdf_parcalari + ortak)
            QVERIFY2(pdf_icerir(pdf, p), qPrintable(p + "\n" + pdf));
        for (const QString& p : excel_hucreleri + ortak)
            QVERIFY2(excel.contains(p), qPrintable(p + "\n" + excel.join(" | ")));
        // The later time must not appear anywhere. The figures are those of 09:41, and the print
        // has to say so.
        QVERIFY(!pdf.contains(QStringLiteral("10:05")));
        const QList<BilgiCifti> bilgiler = s._son_cikti.at(anahtar).ust_bilgiler;
        // Company, currency, period, record count and report time, in this order; the count is
        // therefore at index 3.
        QCOMPARE(bilgiler.size(), 5);
        QCOMPARE(bilgiler.at(3), (BilgiCifti{"Kayıt sayısı", QString::number(kayit)}));
    }

    // The sales report in the languages people print it in: the filter summary once in the
    // PDF and in the workbook (the scope line under the title), and the taxable amount
    // aligned as the tax and the amount are, on screen, in the report and in the PDF.
    void satis_raporu_ciktisi_data()
    {
        QTest::addColumn<QString>("dil");
        for (const char* d : {"tr", "de", "pl", "en", "ar"})
            QTest::newRow(d) << QString::fromLatin1(d);
    }
    void satis_raporu_ciktisi()
    {
        QFETCH(QString, dil);
        // The language is changed before the page is built, so that its fixed texts are made in
        // it.
        test_destek::dile_gec(dil);
        // Goes back to Turkish on each way out, a failed check included. The tests after this one
        // compare Turkish texts.
        const auto geri = qScopeGuard([] { test_destek::dile_gec(QStringLiteral("tr")); });
        auto api = giris();
        ReportsPage s(*api);
        goster(s, QSize(1366, 768));
        s.sekmeler->setCurrentIndex(5);
        const QString ad = QStringLiteral("satis_raporu_") + dil;
        const auto [pdf, excel] = disa_aktar(s, ad);
        const QString ozet = C("Filtre uygulanmadı");
        const QString kapsam = doldur(C("Kapsam: {ozet}"), {{QStringLiteral("ozet"), ozet}});
        // Cells that end with the filter summary. The scope line is such a cell, and it has to be
        // the sole one, so the summary must not stand again among the details.
        const QStringList biten = excel.filter(QRegularExpression(QRegularExpression::escape(ozet) + QStringLiteral("$")));
        QCOMPARE(biten, QStringList{kapsam});
        // The workbook's cells hold plain texts; its sheet runs in the language's direction.
        const QStringList isaretli = excel.filter(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{061C}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
        QVERIFY2(isaretli.isEmpty(), qPrintable(isaretli.join(QStringLiteral(" | "))));
        // The sheet's own setting is read back: True for Arabic, and None for the other languages,
        // where the attribute is not written at all.
        QCOMPARE(calistir(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), QStringLiteral("import openpyxl, sys; print([s.sheet_view.rightToLeft for s in openpyxl.load_workbook(sys.argv[1]).worksheets])"),
                           goruntu_yolu(ad + QStringLiteral(".xlsx"))}).trimmed(),
                 dil == u"ar" ? QStringLiteral("[True]") : QStringLiteral("[None]"));
        if (dil != u"ar") {   // pdftotext gives Arabic letter by letter
            QStringList satirlar;
            for (const QString& l : pdf.split(QLatin1Char('\n')))
                if (l.trimmed().endsWith(ozet))
                    satirlar << l.trimmed();
            QCOMPARE(satirlar, QStringList{kapsam});
        }

        // On screen and in the report the three amounts are aligned alike.
        QCOMPARE(s.satis_tablo->model()->rowCount(), 6);
        for (int r = 0; r < 6; ++r)
            for (int c : {5, 6, 7})
                QVERIFY2(hiza(s.satis_tablo, r, c) & Qt::AlignRight, qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
        const RaporCiktisi& cikti = s._son_cikti.at(QStringLiteral("satis"));
        // The export works out the alignment of the 8 columns from the rows' contents. A column
        // with an empty or odd cell could fall back to the left, so the last three are checked for
        // equality.
        QCOMPARE(report_export::_hizalamalar(8, cikti.satirlar).mid(5), (QStringList{"right", "right", "right"}));

        // Where each figure of a column stands on the page: a right-aligned column has its
        // figures' right edges in one line and their left edges apart.
        const QString kutular = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), goruntu_yolu(ad + QStringLiteral(".pdf")), QStringLiteral("-")});
        auto saga_dayali = [&](const QStringList& rakamlar) {
            QList<double> solda, sagda;
            for (const QString& r : rakamlar) {
                // The dots of the figure are escaped, or "54.00" would also match other characters
                // in that place. The closing tag ties the match to a whole word, and the first
                // such word on the pages is taken.
                const QRegularExpression d(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>") + QRegularExpression::escape(r) + QStringLiteral("</word>"));
                const QRegularExpressionMatch e = d.match(kutular);
                if (!e.hasMatch())
                    return QStringLiteral("%1 not found").arg(r);
                solda << e.captured(1).toDouble();
                sagda << e.captured(2).toDouble();
            }
            // Right edges may differ by less than 1 point for rounding, left edges have to differ
            // by more than 2. The second condition needs figures of different width, such as 54.00
            // and 184,62, and rules out a column that would count as aligned on both sides.
            const auto [sol_az, sol_cok] = std::minmax_element(solda.begin(), solda.end());
            const auto [sag_az, sag_cok] = std::minmax_element(sagda.begin(), sagda.end());
            return (*sag_cok - *sag_az < 1.0 && *sol_cok - *sol_az > 2.0) ? QStringLiteral("right") : QStringLiteral("not right");
        };
        QCOMPARE(saga_dayali({"5400.00", "3762.50", "18.462,5"}), QStringLiteral("right"));
        QCOMPARE(saga_dayali({"54.00", "37.62", "184,62"}), QStringLiteral("right"));
        QCOMPARE(saga_dayali({"5454.00", "3800.12", "18.647,12"}), QStringLiteral("right"));
        // Turns the first page into a small picture beside the PDF for looking at by eye. Its
        // result is not checked.
        calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                             goruntu_yolu(ad + QStringLiteral(".pdf")), goruntu_yolu(ad)});
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_satis_1366_") + dil + QStringLiteral(".png"))));
    }

    // A filtered table prints what it shows: its rows, its total, its filters.
    void suzulmus_cikti()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        s.sekmeler->setCurrentIndex(2);
        sec(secim(s.hareket_filtre, 0), QStringLiteral("Mal girişi"));
        const auto [pdf, excel] = disa_aktar(s, QStringLiteral("rapor_hareket_giris"));
        // The purchases' sum is 31.600 in print and 31600 in the workbook, the same total as on
        // the filtered screen.
        for (const QString& p : {"Kapsam: Yön: Mal girişi", "31.600", "KG-0098"})
            QVERIFY2(pdf_icerir(pdf, p), qPrintable(p + "\n" + pdf));
        for (const QString& p : {"Kapsam: Yön: Mal girişi", "31600", "KG-0098"})
            QVERIFY2(excel.contains(p), qPrintable(p + "\n" + excel.join(" | ")));
        // A sale's slip number belongs to goods going out, which the filter has left out, so
        // neither file may mention it.
        QVERIFY(!pdf_icerir(pdf, QStringLiteral("DM2026-1")));
        QVERIFY(!excel.contains(QStringLiteral("DM2026-1")));
        const RaporCiktisi& c = s._son_cikti.at(QStringLiteral("hareket"));
        QCOMPARE(c.satirlar.size(), 5);
        QCOMPARE(c.toplam->value(9), QStringLiteral("31.600"));
        // The record count follows the filter too: 5 purchases, not the 14 movements that were
        // fetched.
        QCOMPARE(c.ust_bilgiler.at(3).second, QStringLiteral("5"));
    }

    void parti_ciktisi()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s);
        // A tab that has drawn nothing yet has no output, even when another tab has one.
        s.sekmeler->setCurrentIndex(3);
        // With the signals blocked the tab changes without its loader being run. This gives a tab
        // on show that has never drawn anything, while the balance tab before it has a stored
        // report.
        s.sekmeler->blockSignals(true);
        s.sekmeler->setCurrentIndex(6);
        s.sekmeler->blockSignals(false);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        // The export goes by the current tab's key, so it must not fall back to the report drawn
        // last.
        s.excel_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Rapor yok", "Önce raporu görüntüleyin."}));
        DiyalogCevaplayici::temizle();
        s.sekmeler->setCurrentIndex(1);
        sec(s.parti_no_kutusu, "P-101" + ARA + "Yılmaz Tarım Ürünleri");
        // The report comes after the pause that follows a change of lot. Exporting at once would
        // save the report over all lots, so the test waits until the view holds this one.
        QTRY_COMPARE(s.parti_gorunumu->_veri.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("parti_no")).toString(), QStringLiteral("P-101"));
        const auto [pdf, excel] = disa_aktar(s, QStringLiteral("rapor_parti"));
        QVERIFY2(pdf_icerir(pdf, QStringLiteral("P-101")), qPrintable(pdf));
        QVERIFY2(pdf_icerir(pdf, QStringLiteral("Domates")), qPrintable(pdf));
        QVERIFY(!excel.filter(QStringLiteral("Domates")).isEmpty());
        QCOMPARE(s._son_cikti.at(QStringLiteral("parti")).baslik, s.parti_gorunumu->cikti()->baslik);
    }

    // ---- Shared routines ----

    void toplam_data()
    {
        QTest::addColumn<QStringList>("hucreler");
        QTest::addColumn<QString>("beklenen");
        // A single dot with three digits after it separates thousands, while the two digits of
        // "12.50" below make it a decimal point. The totals depend on this rule because cells mix
        // both notations.
        QTest::newRow("binlik nokta") << QStringList{"12.000"} << "12000";
        QTest::newRow("virgül") << QStringList{"1,5"} << "1.5";
        QTest::newRow("sunucu tutarı") << QStringList{"12.50"} << "12.5";
        QTest::newRow("eksi") << QStringList{"-4372.50", "3800.12"} << "-572.38";
        QTest::newRow("tire, boş, kelime") << QStringList{"-", "", "karma", "2"} << "2";
        // Both notations in one column: 1200 + 0,25 + 8,50 = 1208,75, and the dash adds nothing.
        QTest::newRow("karışık") << QStringList{"1.200", "0,25", "8.50", "-"} << "1208.75";
    }

    void toplam()
    {
        QFETCH(QStringList, hucreler);
        QFETCH(QString, beklenen);
        QList<QStringList> l;
        // The figure stands in column 1 behind a filler, so a sum over the wrong column would be
        // noticed.
        for (const QString& h : hucreler)
            l << QStringList{QStringLiteral("x"), h};
        // A row too short for the column adds nothing.
        l << QStringList{QStringLiteral("kısa")};
        // Trailing zeros are dropped in this form, so 12.50 is expected as "12.5".
        QCOMPARE(raporlar_sayfasi::_toplam(l, 1).sade_metin(), beklenen);
    }

    void tablo_yordamlari()
    {
        QWidget ust;
        // The second argument lists the columns that take up the free width, here the product
        // name, and the last one is the parent that owns the table.
        QTableWidget* t = raporlar_sayfasi::_tablo_kur({"Kod", "Ürün", "Tutar"}, {1}, &ust);
        QCOMPARE(t->parentWidget(), &ust);
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("Ürün"));
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(t->alternatingRowColors());
        QVERIFY(!t->isSortingEnabled());
        QVERIFY(t->verticalHeader()->isHidden());
        QCOMPARE(t->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);

        raporlar_sayfasi::_tabloyu_doldur(t, {{"A", "Elma", "12.50"}, {"B", "Uzun bir ürün adı", "3"}}, 2, QStringList{"", "TOPLAM", "15,5"});
        QCOMPARE(t->rowCount(), 3);
        // Each cell carries its text as a tooltip, so a name cut off by a narrow column can still
        // be read.
        QCOMPARE(t->item(1, 1)->toolTip(), QStringLiteral("Uzun bir ürün adı"));
        // The 2 in the call makes the amount column right-aligned and leaves the columns before it
        // as text.
        QCOMPARE(t->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(t->item(0, 1)->textAlignment() & Qt::AlignRight, 0);
        QVERIFY(!t->item(0, 1)->font().bold());
        for (int c = 0; c < 3; ++c) {
            // The total row is set apart by bold type, background and text colour, and in each of
            // its cells, the empty one included.
            QVERIFY(t->item(2, c)->font().bold());
            QCOMPARE(t->item(2, c)->background().color(), QColor(0xf0, 0xee, 0xe7));
            QCOMPARE(t->item(2, c)->foreground().color(), QColor(0x2c, 0x2c, 0x2a));
        }
        // Filled again: previous contents go, no total row without one.
        raporlar_sayfasi::_tabloyu_doldur(t, {{"C", "Armut", "1"}}, 2);
        QCOMPARE(t->rowCount(), 1);
        QVERIFY(!t->item(0, 1)->font().bold());
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("Armut"));
    }

    // Rows the stand-in server never sends, from a server of the test's own.
    void sunucunun_vermedigi_satirlar()
    {
        test_destek::YerelHttpSunucusu yerel([](httplib::Server& s) {
            auto json = [](const char* govde) {
                // The handler keeps the pointer to the body, which is safe because the bodies are
                // string literals and live as long as the program.
                return [govde](const httplib::Request&, httplib::Response& y) { y.set_content(govde, "application/json"); };
            };
            s.Get("/tanimlar/cariler", json(R"([{"id": "c1", "kod": "K1", "unvan": "Bir"}])"));
            s.Get("/raporlar/parti-listesi", json(R"([{"parti_no": "", "cari_unvan": "Boş"}, {"parti_no": "Q-1", "cari_unvan": "Bir"}])"));
            // The first movement has an unusual kind, a null slip number, an empty lot, 0 pieces
            // and no weight at all. The second gives its amount as a number instead of a text.
            s.Get("/stok/hareketler", json(R"([
                {"tarih": "2026-01-02", "hareket_tipi": "transfer", "fis_no": null, "cari_unvan": "Bir", "parti_no": "", "depo_kodu": "A",
                 "koli": 0, "fiyat": "1.00", "tutar": "1000.00"},
                {"tarih": "2026-01-03", "hareket_tipi": "giris", "fis_no": "F", "cari_unvan": "Bir", "parti_no": "Q-1", "depo_kodu": "A",
                 "koli": 12, "net_kilo": "1000.500", "fiyat": "2", "tutar": 2001}])"));
            s.Get("/raporlar/cari-mizan", json(R"([{"kod": "A", "unvan": "A", "borc": "100.00", "alacak": "0.00"},
                                                   {"kod": "B", "unvan": "B", "vergi_no": "123", "borc": "40.00", "alacak": "0.00"},
                                                   {"kod": "C", "unvan": "C", "borc": "0.00", "alacak": "-160.00"}])"));
            s.Get("/raporlar/stok-ozeti", json(R"([{"kod": "U", "ad": "Üzüm", "gelen_koli": 0, "gelen_kg": "1.005", "satilan_koli": 0,
                                                   "satilan_kg": "0.000", "kalan_koli": 0, "kalan_kg": "1.005"}])"));
            s.Get("/tanimlar/listeler", json(R"([{"deger": "nakit2", "etiket": "Nakit", "varsayilan": false},
                                                 {"deger": "nakit3", "etiket": "Nakit", "varsayilan": false}])"));
            s.Get("/raporlar/satis-raporu", json(R"({"satirlar": [
                {"tarih": "2026-01-02", "fis_no": "S1", "cari_unvan": "Bir", "odeme_tipi": "nakit2", "tutar": "10.00"},
                {"tarih": "2026-01-02", "fis_no": "S2", "cari_unvan": "Bir", "odeme_tipi": "nakit3", "matrah": "", "vergi_tutari": "", "tutar": "5.50"},
                {"tarih": "2026-01-03", "fis_no": "S3", "cari_unvan": "Bir", "odeme_tipi": "karma", "matrah": "20.00", "vergi_tutari": "2.00", "tutar": "22.00"}]})"));
            s.Get("/raporlar/alis-raporu", json(R"({"satirlar": [
                {"tarih": "2026-01-02", "cari_unvan": "Bir", "satis_tipi": "ozel", "tutar": "7.00"}]})"));
        });
        ApiClient api(yerel.adres());
        // No login takes place. The client gets a company by hand and no period, which is enough
        // for the page to load.
        api.aktif_sirket = std::optional<QJsonObject>(QJsonObject{{"id", "s1"}, {"tenant_id", "t1"}, {"unvan", "Yerel"}, {"ana_para_birimi", "TRY"}});
        ReportsPage s(api);
        goster(s);
        // A lot without a number is not offered.
        QCOMPARE(ogeler(s.parti_no_kutusu), (QStringList{"Tümü", "Q-1" + ARA + "Bir"}));

        s.sekmeler->setCurrentIndex(2);
        // A kind other than "giris" is shown as goods out. An empty slip number stays empty, while
        // an empty lot, 0 pieces and a missing weight become dashes.
        QCOMPARE(satir(s.hareket_tablo, 0), (QStringList{"2026-01-02", "Mal çıkışı", "", "Bir", "-", "A", "-", "-", "1.00", "1000.00"}));
        QCOMPARE(satir(s.hareket_tablo, 1).mid(6), (QStringList{"12", "1.000,5", "2", "2001"}));
        // The dash put in place of an empty lot number is a value like the others in the pick
        // list, so movements without a lot can be picked.
        QCOMPARE(ogeler(secim(s.hareket_filtre, 3)), (QStringList{"Tümü", "-", "Q-1"}));
        QCOMPARE(satir(s.hareket_tablo, 2).value(7), QStringLiteral("1.000,5"));
        // The amounts add up across their two forms: "1000.00" as text and 2001 as a number make
        // 3.001.
        QCOMPARE(s.hareket_toplam_etiketi->text(), QStringLiteral("2 hareket   ·   Toplam tutar: 3.001"));

        s.sekmeler->setCurrentIndex(3);
        // 100 + 40 = 140 in debit and -160 in credit leave -20.
        QCOMPARE(s.mizan_toplam_etiketi->text(), QStringLiteral("Toplam borç: 140   Toplam alacak: -160   Bakiye: -20"));
        QCOMPARE(satir(s.mizan_tablo, 1).value(2), QStringLiteral("123"));

        // 1,005 kg left: three decimals in the cell, two (half to even) in the totals.
        s.sekmeler->setCurrentIndex(4);
        QCOMPARE(satir(s.ozet_tablo, 0).value(7), QStringLiteral("1,005"));
        QCOMPARE(satir(s.ozet_tablo, 1).value(7), QStringLiteral("1"));
        QCOMPARE(s.ozet_toplam_etiketi->text(), QStringLiteral("1 ürün   ·   Kalan: 1 kg"));

        // Two codes with one label are one group; a missing base or tax is "0".
        s.sekmeler->setCurrentIndex(5);
        // The first sale lacks both fields and the second has them empty, and either way the cell
        // shows "0" instead of staying blank.
        QCOMPARE(satir(s.satis_tablo, 0).mid(4), (QStringList{"Nakit", "0", "0", "10.00"}));
        QCOMPARE(satir(s.satis_tablo, 1).mid(4), (QStringList{"Nakit", "0", "0", "5.50"}));
        QCOMPARE(satir(s.satis_tablo, 3).mid(5), (QStringList{"20", "2", "37,5"}));
        // The groups go by label: 10 + 5,50 = 15,5 for the two cash codes. They come first as they
        // appear first, although their sum is the smaller one.
        QCOMPARE(s.satis_toplam_etiketi->text(), QStringLiteral("Ödeme tipi toplamları —  Nakit: 15,5   |   karma: 22   |   GENEL: 37,5"));

        // An unknown sale type shows as its code; no document or lot number: empty cells.
        s.sekmeler->setCurrentIndex(6);
        QCOMPARE(satir(s.alis_tablo, 0), (QStringList{"2026-01-02", "", "", "Bir", "", "ozel", "0", "0", "7.00"}));
        QCOMPARE(ogeler(secim(s.alis_filtre, 0)), QStringList{"Tümü"});
    }

    // Tens of thousands of movements come in several pieces: the table shows them in the
    // list's order with its sums, every pick list holds each value of its column once (trimmed,
    // sorted, a text only some piece holds too), and the search, a picked value and the
    // printable report see every piece's rows.
    void cok_parcali_hareketler()
    {
        constexpr int N = 60000;
        QByteArray govde("[");
        for (int i = 0; i < N; ++i) {
            QJsonObject o{{"tarih", QStringLiteral("2026-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))},
                          {"hareket_tipi", i % 3 ? "cikis" : "giris"},
                          {"cari_unvan", i == N - 1 ? QStringLiteral("Son Cari") : QStringLiteral("Cari %1").arg(i % 50)},
                          {"parti_no", i % 7 ? QStringLiteral("P-%1").arg(i % 300) : QString()},
                          {"depo_kodu", QStringLiteral("D%1").arg(i % 3)},
                          {"koli", i % 5},
                          {"net_kilo", QStringLiteral("%1.500").arg(i % 40)},
                          {"fiyat", "2.00"},
                          {"tutar", QStringLiteral("%1.25").arg(i % 97)}};
            // A slip number on four movements; one written with blanks around, some missing.
            if (i % 1000 != 0)
                o.insert(QStringLiteral("fis_no"), i == 20001 ? QStringLiteral(" F-5000 ") : QStringLiteral("F-%1").arg(i / 4));
            if (i)
                govde += ',';
            govde += QJsonDocument(o).toJson(QJsonDocument::Compact);
        }
        govde += ']';
        // More than two pieces of the reader.
        QVERIFY(govde.size() > 9 * 1024 * 1024);
        // The handler refers to govde instead of copying it. That holds because govde is declared
        // before the server and so outlives it.
        test_destek::YerelHttpSunucusu yerel([&govde](httplib::Server& s) {
            s.Get("/tanimlar/cariler", [](const httplib::Request&, httplib::Response& y) { y.set_content("[]", "application/json"); });
            s.Get("/raporlar/parti-listesi", [](const httplib::Request&, httplib::Response& y) { y.set_content("[]", "application/json"); });
            s.Get("/stok/hareketler", [&govde](const httplib::Request&, httplib::Response& y) {
                y.set_content(govde.constData(), size_t(govde.size()), "application/json");
            });
        });
        ApiClient api(yerel.adres());
        api.aktif_sirket = std::optional<QJsonObject>(QJsonObject{{"id", "s1"}, {"tenant_id", "t1"}, {"unvan", "Yerel"}, {"ana_para_birimi", "TRY"}});
        ReportsPage s(api);
        goster(s);
        s.sekmeler->setCurrentIndex(2);
        QList<QStringList> l = satirlar(s.hareket_tablo);
        QCOMPARE(l.size(), N + 1);
        QCOMPARE(l.takeLast().value(5), QStringLiteral("TOPLAM"));
        // A few rows spread over the list: 0 and 30000 without a slip, 20001 with the blanks, and
        // the last one. The position of each shows that the pieces were joined in order.
        for (int i : {0, 1, 4, 20001, 22499, 30000, N - 1}) {
            // The table shows the text as it came, blanks included. Trimming belongs to the pick
            // list.
            QCOMPARE(l.at(i).value(2), i % 1000 == 0 ? QString() : i == 20001 ? QStringLiteral(" F-5000 ") : QStringLiteral("F-%1").arg(i / 4));
            QCOMPARE(l.at(i).value(9), QStringLiteral("%1.25").arg(i % 97));
        }
        QCOMPARE(l.at(7).value(4), QStringLiteral("-"));
        Ondalik tutar, kilo;
        for (const QStringList& r : std::as_const(l)) {
            // Amounts stand as the server sent them and can be read directly. Weights are shown in
            // Turkish notation, so dots are removed and the comma becomes a point before reading.
            tutar += *Ondalik::oku(r.at(9));
            kilo += *Ondalik::oku(QString(r.at(7)).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
        }
        QCOMPARE(s.hareket_toplam_etiketi->text(), QStringLiteral("%1 hareket   ·   Toplam tutar: %2").arg(N).arg(para_yaz(tutar)));
        QCOMPARE(satir(s.hareket_tablo, N).value(7), para_yaz(kilo));
        // Each pick list (kind, slip, partner, lot, depot) from the rows shown.
        for (int j = 0; j < 5; ++j) {
            QSet<QString> degerler;
            for (const QStringList& r : std::as_const(l))
                if (const QString d = r.at(j + 1).trimmed(); !d.isEmpty())
                    degerler.insert(d);
            QStringList beklenen(degerler.cbegin(), degerler.cend());
            beklenen.sort(Qt::CaseSensitive);
            beklenen.prepend(QStringLiteral("Tümü"));
            QCOMPARE(ogeler(secim(s.hareket_filtre, j)), beklenen);
        }
        QCOMPARE(s._son_cikti.at(QStringLiteral("hareket")).satirlar, l);
        QCOMPARE(s._ham.value(QStringLiteral("hareket")), l);

        s.hareket_filtre->arama_alani()->setText(QStringLiteral("son cari"));
        // The search text is in lower case while the cell has capitals. The one match is in the
        // last row, so the search has to reach the last piece.
        QCOMPARE(satirlar(s.hareket_tablo).value(0), l.last());
        QCOMPARE(s.hareket_toplam_etiketi->text(), QStringLiteral("1 hareket   ·   Toplam tutar: %1").arg(para_yaz(*Ondalik::oku(l.last().at(9)))));
        s.hareket_filtre->arama_alani()->clear();
        sec(secim(s.hareket_filtre, 1), QStringLiteral("F-6001"));
        QList<QStringList> secilen = satirlar(s.hareket_tablo);
        secilen.removeLast();
        // Slip F-6001 covers movements 6001 * 4 = 24004 to 24007, none of which divides by 1000,
        // so four rows are expected and in the list's order.
        QCOMPARE(secilen, (QList<QStringList>{l.at(24004), l.at(24005), l.at(24006), l.at(24007)}));
        QCOMPARE(s._son_cikti.at(QStringLiteral("hareket")).satirlar, secilen);
    }

    // ---- Pictures ----

    void goruntuler()
    {
        auto api = giris();
        ReportsPage s(*api);
        goster(s, QSize(1360, 900));
        sec(s.ekstre_cari_kutusu, KAYA);
        s.ekstre_tip_kutusu->setCurrentIndex(1);
        // Gives pending layout and paint events time to run, so the picture shows the finished
        // table.
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_ekstre.png"))));
        s.sekmeler->setCurrentIndex(1);
        sec(s.parti_no_kutusu, "P-102" + ARA + "Kaya Gıda Ltd.");
        // The lot report comes after the typing pause. A picture taken at once would still show
        // the report over all lots.
        QTRY_COMPARE(s.parti_gorunumu->_veri.value(QStringLiteral("fatura")).toObject().value(QStringLiteral("parti_no")).toString(), QStringLiteral("P-102"));
        QTest::qWait(100);
        QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_parti.png"))));
        // The first two names stay empty because those tabs need a choice before the picture and
        // were saved above. The list is indexed by tab number.
        const QStringList adlar{"", "", "hareket", "mizan", "ozet", "satis", "alis"};
        for (int i = 2; i < 7; ++i) {
            s.sekmeler->setCurrentIndex(i);
            QTest::qWait(100);
            QVERIFY(s.grab().save(goruntu_yolu(QStringLiteral("raporlar_%1.png").arg(adlar.at(i)))));
        }
    }
};

TARVELO_TEST_MAIN(RaporlarTesti)
#include "tst_raporlar.moc"
