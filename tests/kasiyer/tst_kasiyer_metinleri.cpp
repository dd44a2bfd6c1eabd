// Texts of the terminal drawn whole on a small till (1024 x 768), measured on what the
// screens really paint: the sale table's header and product cells (two batches of one
// product read differently), the account movements' kind button at a readable size, the
// print dialog's buttons, the save dialog of the receipt's copies (finger-sized rows, whole
// names and columns), the receipt number's one name at the till in every language, and
// the waste-bin sign of the delete buttons drawn from a colour emoji font. Against the
// stand-in server, driven by touch.

#include "../sunucu/sunucu_test_ortak.h"

#include "api_client.h"
#include "ceviri.h"
#include "dil_destek.h"
#include "dokunma.h"
#include "dugme_siralari.h"
#include "gercek_dil.h"
#include "kasiyer/cari_hareket.h"
#include "kasiyer/pencere.h"
#include "kasiyer/satis_ekrani.h"
#include "kasiyer/satis_fisi.h"
#include "kasiyer/secim_penceresi.h"
#include "kasiyer/son_satislar_ekrani.h"
#include "kasiyer/tuslar.h"
#include "kasiyer_ayarlari.h"
#include "sigma_olcusu.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "yerel_ayarlar.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>
#include <QLayout>
#include <QJsonArray>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTextLayout>
#include <QtTest>

using dokunma::dokun;
using test_destek::DiyalogCevaplayici;
using S = KasiyerSatisEkrani;

namespace {

QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// The next pick list: the row whose text holds `parca` is tapped, then "Seç".
void sec(const QString& parca)
{
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* p = qobject_cast<SecimPenceresi*>(d);
        if (!p)
            return false;
        for (int i = 0; i < p->liste->count(); ++i)
            if (p->liste->item(i)->text().contains(parca)) {
                dokun(p->liste->viewport(), p->liste->visualItemRect(p->liste->item(i)).center());
                break;
            }
        dokun(p->sec_dugmesi);
        return true;
    });
}

// The pieces `w` draws whose ink has its middle inside `alan`, and the problems of those
// that reach beyond `oda`.
QStringList parcalar(const QList<sigma_olcusu::CizilenMetin>& hepsi, const QRect& alan, const QRect& oda, QStringList* sorunlar)
{
    QStringList l;
    for (const sigma_olcusu::CizilenMetin& c : hepsi) {
        if (!alan.contains(c.murekkep.center().toPoint()))
            continue;
        l << c.metin;
        const double t = sigma_olcusu::tasma(c, oda);
        if (t > 0)
            *sorunlar << QStringLiteral("\"%1\" reaches %2 px beyond its room").arg(c.metin).arg(t, 0, 'f', 1);
        if (c.metin.contains(QChar(0x2026)))
            *sorunlar << QStringLiteral("\"%1\" shortened").arg(c.metin);
    }
    return l;
}

// The inner space of a push button, as its style lays it out.
QRect dugme_icerigi(QPushButton* d)
{
    QStyleOptionButton o;
    o.initFrom(d);
    o.text = d->text();
    return d->style()->subElementRect(QStyle::SE_PushButtonContents, &o, d);
}

// A button's text without its mnemonic marks, as it is drawn.
QString dugme_metni(const QPushButton* d)
{
    QString m = d->text();
    m.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    m.remove(QLatin1Char('&'));
    m.replace(QChar(0xE000), QLatin1Char('&'));
    return m;
}

// A button's text drawn whole, every piece inside its inner space and at least `en_az` px.
QString dugme_sorunu(QPushButton* d, int en_az)
{
    QStringList sorunlar;
    const auto hepsi = sigma_olcusu::cizilenler(d);
    const QStringList l = parcalar(hepsi, d->rect(), dugme_icerigi(d), &sorunlar);
    // Pieces run on (a mnemonic splits a word) or stand on lines of their own.
    if (l.join(QString()).remove(QLatin1Char(' ')) != dugme_metni(d).remove(QLatin1Char(' ')))
        sorunlar << QStringLiteral("drew \"%1\"").arg(l.join(QLatin1Char('|')));
    for (const sigma_olcusu::CizilenMetin& c : hepsi)
        if (QFontInfo(c.yazi).pixelSize() < en_az)
            sorunlar << QStringLiteral("\"%1\" at %2 px").arg(c.metin).arg(QFontInfo(c.yazi).pixelSize());
    return sorunlar.isEmpty() ? QString() : d->text() + QStringLiteral(": ") + sorunlar.join(QStringLiteral("; "));
}

} // namespace

class KasiyerMetinleriTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s_;
    sunucu_testi::Demo d_;
    std::unique_ptr<ApiClient> api_;

    QJsonObject alis(const char* r, const char* parti, const QJsonObject& satir) const { return sunucu_testi::bugunku_alis(d_, r, parti, satir); }
    QJsonObject kilo(const char* kg) const { return sunucu_testi::kilo_kalemi(d_, kg, "10", "400"); }

private slots:
    void initTestCase()
    {
        ceviri::yukle(QStringLiteral("tr"));
        ceviri::qt_cevirisini_yukle(*qApp);
        tema::uygula(*qApp);
        s_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s_->basladi(), qPrintable(s_->cikti()));
        yerel_ayarlar::fabrika_ayarlari();
        d_ = sunucu_testi::demo(*s_);
        QVERIFY(!d_.jeton.isEmpty());
        // Two batches of one product, and a counted one.
        const QJsonObject ref = s_->tohum(QJsonObject{
            {"alislar", QJsonArray{alis("A40", "P-40", kilo("40")), alis("A41", "P-41", kilo("1250.5")),
                                   alis("A12", "P-12",
                                        QJsonObject{{"stock_item_id", d_.stoklar.value(3)}, {"depot_id", d_.depo}, {"adet", 12},
                                                    {"fiyat", "4"}, {"tutar", "48"}, {"vergi_orani", "0"}})}}});
        QVERIFY2(ref.contains(QStringLiteral("A12.lot1")), qPrintable(s_->son_hata()));
        KasiyerAyarlari().depoyu_kaydet(d_.depo, QStringLiteral("ANA — Ana depo"));
        api_ = std::make_unique<ApiClient>(s_->adres());
        const QJsonObject k = api_->giris(QStringLiteral("yonetici"), sunucu_testi::DEMO_PAROLA);
        api_->aktif_sirket = std::optional<QJsonObject>(k.value(QStringLiteral("sirketler")).toArray().first().toObject());
        api_->aktif_donem_id = d_.donem;
    }

    void cleanup()
    {
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
    }

    // The product column keeps what the fixed columns leave (about 100 px): its title and
    // each line's product and batch are drawn whole, and the two batches of the tomatoes
    // differ on screen.
    void satis_tablosu_dar_sutunda_butun()
    {
        KasiyerSatisEkrani e(*api_);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.yeni_satis_baslat();
        QTableWidget* t = e.tablo;
        for (const char* parti : {"P-40", "P-41", "P-12"}) {
            const int r = t->rowCount() - 1;
            sec(QString::fromLatin1(parti));
            dokun(t->viewport(), t->visualItemRect(t->item(r, S::URUN)).center());
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
            dokun(e.ekle_dugmesi);
        }
        QCOMPARE(t->rowCount(), 4);
        // The Part's widths: every column but the product's is fixed.
        QCOMPARE(t->columnWidth(S::ADET), 122);
        QCOMPARE(t->columnWidth(S::TUTAR), 150);
        QVERIFY2(t->columnWidth(S::URUN) < 110, qPrintable(QString::number(t->columnWidth(S::URUN))));
        QTest::qWait(50);

        QStringList sorunlar;
        // The header: "Ürün / Parti" inside its section's room.
        QHeaderView* b = t->horizontalHeader();
        const QRect kesit(b->sectionViewportPosition(S::URUN), 0, b->sectionSize(S::URUN), b->height());
        const QStringList baslik = parcalar(sigma_olcusu::cizilenler(b->viewport()), kesit, kesit.adjusted(12, 0, -12, 0), &sorunlar);
        QCOMPARE(baslik.join(QString()), QStringLiteral("Ürün / Parti"));

        // The product cells: the name and the batch label, every piece inside the cell.
        const auto hucreler = sigma_olcusu::cizilenler(t->viewport());
        QStringList satirlar;
        const QStringList beklenen{QStringLiteral("Domates|P-40"), QStringLiteral("Domates|P-41"), QStringLiteral("Marul|P-12")};
        for (int r = 0; r < 3; ++r) {
            const QRect h = t->visualItemRect(t->item(r, S::URUN));
            const QString cizilen = parcalar(hucreler, h, h.adjusted(10, 6, -10, -6), &sorunlar).join(QLatin1Char(' '));
            satirlar << cizilen;
            for (const QString& parca : beklenen.at(r).split(QLatin1Char('|')))
                if (!cizilen.contains(parca))
                    sorunlar << QStringLiteral("row %1 drew \"%2\", no \"%3\"").arg(r).arg(cizilen, parca);
        }
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
        QVERIFY(satirlar.at(0) != satirlar.at(1));
        // The line without a batch says so whole as well.
        const QRect bos = t->visualItemRect(t->item(3, S::URUN));
        const QString davet = parcalar(hucreler, bos, bos.adjusted(10, 6, -10, -6), &sorunlar).join(QLatin1Char(' '));
        QCOMPARE(davet.simplified(), QStringLiteral("▸ Ürün seçmek için dokunun"));
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
        // The one-line text stays the item's, for its tooltip.
        QCOMPARE(t->item(1, S::URUN)->toolTip(), t->item(1, S::URUN)->text());
        QVERIFY(t->item(1, S::URUN)->text().startsWith(QStringLiteral("Domates  ·  P-41")));
        QVERIFY(e.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_satis_iki_parti_1024x768.png")));
    }

    // The kind button's share is narrow at 1024 x 768: its text is drawn whole at a size a
    // cashier reads, in both kinds.
    void tur_dugmesi_okunur()
    {
        KasiyerCariHareket e(*api_);
        e.resize(1024, 768);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        for (const QString& metin : {QStringLiteral("Tahsilat — para girer"), QStringLiteral("Ödeme — para çıkar")}) {
            QTRY_COMPARE(e.tur_dugmesi->text(), metin);
            QTest::qWait(20);
            const QString sorun = dugme_sorunu(e.tur_dugmesi, 16);
            QVERIFY2(sorun.isEmpty(), qPrintable(sorun));
            for (QPushButton* d : {e.cari_dugmesi, e.tutar_dugmesi, e.aciklama_dugmesi, e.kaydet_dugmesi, e.sil_dugmesi, e.geri_dugmesi}) {
                const QString s = dugme_sorunu(d, 16);
                QVERIFY2(s.isEmpty(), qPrintable(s));
            }
            QVERIFY(e.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_cari_hareket_%1_1024x768.png")
                                                                    .arg(metin.startsWith(u'T') ? QStringLiteral("tahsilat") : QStringLiteral("odeme"))));
            dokun(e.tur_dugmesi);
        }
    }

    // The movement screen's delete button, in the terminal's window, takes the room of its
    // text on one line, up to the 260 px it may have; a text longer than that is drawn on
    // two lines or smaller, never below 16 px.
    void hareket_sil_dugmesi_yerini_alir_data()
    {
        QTest::addColumn<QString>("dil");
        for (const Dil& d : DILLER)
            QTest::newRow(qPrintable(d.kod)) << d.kod;
    }
    void hareket_sil_dugmesi_yerini_alir()
    {
        QFETCH(QString, dil);
        ceviri::yukle(dil);
        KasiyerPenceresi w(*api_);
        ceviri::yukle(QStringLiteral("tr"));
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w._cari_hareket_ac();
        QTest::qWait(20);
        QPushButton* d = w.cari->sil_dugmesi;
        // Narrow for a moment, as at a first Show before the layout has run (the button
        // fitter then shrinks its font): the layout gives it back the room of its text.
        d->resize(100, d->height());
        QTest::qWait(20);
        w.cari->layout()->invalidate();
        QTest::qWait(50);
        QFont f = d->font();
        f.setPixelSize(d->property("ilkPiksel").toInt() > 0 ? d->property("ilkPiksel").toInt() : QFontInfo(d->font()).pixelSize());
        QStyleOptionButton o;
        o.initFrom(d);
        const int ic = d->style()->subElementRect(QStyle::SE_PushButtonContents, &o, d).width();
        const bool sigar = QFontMetrics(f).horizontalAdvance(d->text()) <= ic + (260 - d->width());
        const tuslar::DugmeMetniDuzeni duzen = tuslar::dugme_metni_duzeni(d);
        const QString durum = QStringLiteral("\"%1\" in %2 px drawn as \"%3\"").arg(d->text()).arg(d->width()).arg(duzen.satirlar.join(QLatin1Char('|')));
        QVERIFY2(d->width() <= 260, qPrintable(durum));
        if (sigar)
            QVERIFY2(!duzen.kendi_cizer, qPrintable(durum));
        else
            QVERIFY2(d->width() == 260, qPrintable(durum));
        const QString s = dugme_sorunu(d, 16);
        QVERIFY2(s.isEmpty(), qPrintable(s));
    }

    // The print dialog of a receipt: its buttons' texts whole ("Yazdır", not "Yazdı").
    void fis_yazdirma_penceresi_butun()
    {
        KasiyerAyarlari().yazici_adi_yaz(QString());
        const QJsonObject gorunum{{"fis_no", "S-1"}, {"tarih", bugun()}, {"para_birimi", "TRY"}, {"net_tutar", "10"},
                                  {"_musteri_adi", "Akdeniz"}, {"_satirlar", QJsonArray{}}};
        SatisFisi fis(gorunum, api_->aktif_sirket.al());
        QStringList sorunlar;
        QStringList metinler;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* p = qobject_cast<QPrintDialog*>(d);
            if (!p)
                return false;
            for (QPushButton* b : p->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>()) {
                if (!b->isVisible())
                    continue;
                metinler << dugme_metni(b);
                const QString s = dugme_sorunu(b, 1);
                if (!s.isEmpty())
                    sorunlar << s;
            }
            p->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_fis_yazdirma_penceresi.png"));
            p->reject();
            return true;
        });
        QVERIFY(!fis.yazdir(nullptr));
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY2(metinler.contains(QStringLiteral("Yazdır")), qPrintable(metinler.join(QLatin1Char('|'))));
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
    }

    // The save dialog of a receipt's PDF and Excel copies, opened from today's sales in the
    // till's window on this program's screen: its rows are finger-sized as the pick lists'
    // are, every label, place, column title and file cell is drawn whole (no "Компю…"), and
    // a tap on a file takes its name.
    void fis_kayit_penceresi_parmak_boyunda_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("bg PDF") << QStringLiteral("bg") << true;
        QTest::newRow("bg Excel") << QStringLiteral("bg") << false;
        QTest::newRow("de PDF") << QStringLiteral("de") << true;
        QTest::newRow("de Excel") << QStringLiteral("de") << false;
    }
    void fis_kayit_penceresi_parmak_boyunda()
    {
        QFETCH(QString, dil);
        QFETCH(bool, pdf);
        const test_destek::GercekDil d(dil);
        const QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(klasor + QStringLiteral("/Günsonu raporları")));
        const QString dosya = pdf ? QStringLiteral("Fis_DM2026-14_20261217_0930.pdf") : QStringLiteral("Fis_DM2026-14_20261217_0930.xlsx");
        for (const QString& ad : {dosya, QStringLiteral("Отчет за деня.pdf"), QStringLiteral("Tagesbericht.xlsx")}) {
            QFile f(klasor + QLatin1Char('/') + ad);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        KasiyerPenceresi w(*api_);
        w.resize(QGuiApplication::primaryScreen()->geometry().size());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QJsonObject gorunum{{"fis_no", "DM2026-15"}, {"tarih", bugun()}, {"para_birimi", "TRY"}, {"net_tutar", "10"},
                                  {"_musteri_adi", "Akdeniz"}, {"_satirlar", QJsonArray{}}};
        SatisFisi fis(gorunum, api_->aktif_sirket.al());
        QStringList sorunlar;
        int satirlar = 0;
        QString alinan;
        DiyalogCevaplayici::ozel([&](QDialog* pencere) {
            auto* f = qobject_cast<QFileDialog*>(pencere);
            if (!f)
                return false;
            auto* agac = f->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* yerler = f->findChild<QListView*>(QStringLiteral("sidebar"));
            if (!agac || !yerler) {
                sorunlar << QStringLiteral("not Qt's own file dialog");
                f->reject();
                return true;
            }
            // The folder and the two files of the filter's kind.
            if (!QTest::qWaitFor([agac] { return agac->model()->rowCount(agac->rootIndex()) == 3; }, 5000))
                sorunlar << QStringLiteral("the folder shows %1 entries").arg(agac->model()->rowCount(agac->rootIndex()));
            QTest::qWait(100);
            for (QAbstractItemView* g : std::initializer_list<QAbstractItemView*>{agac, yerler}) {
                for (int r = 0; r < g->model()->rowCount(g->rootIndex()); ++r) {
                    const QModelIndex i = g->model()->index(r, 0, g->rootIndex());
                    ++satirlar;
                    if (g->visualRect(i).height() < 60)
                        sorunlar << QStringLiteral("%1 row \"%2\" %3 px high").arg(g->objectName(), i.data().toString()).arg(g->visualRect(i).height());
                }
            }
            for (QLabel* e : f->findChildren<QLabel*>())
                if (e->isVisible())
                    if (const QString s = sigma_olcusu::etiket(e); !s.isEmpty())
                        sorunlar << s;
            // Whatever is painted, in the lists, their titles, the boxes and the buttons:
            // never shortened, never beyond its widget.
            for (QWidget* c : f->findChildren<QWidget*>()) {
                if (!c->isVisible())
                    continue;
                for (const sigma_olcusu::CizilenMetin& m : sigma_olcusu::cizilenler(c)) {
                    if (m.metin.contains(QChar(0x2026)))
                        sorunlar << QStringLiteral("%1 \"%2\" shortened").arg(QString::fromLatin1(c->metaObject()->className()), m.metin);
                    else if (const double t = sigma_olcusu::tasma(m, c->rect()); t > 0)
                        sorunlar << QStringLiteral("%1 \"%2\" %3 px beyond its room").arg(QString::fromLatin1(c->metaObject()->className()), m.metin).arg(t, 0, 'f', 1);
                }
            }
            f->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kasiyer_fis_kayit_penceresi_%1_%2_%3x%4.png")
                                                              .arg(dil, pdf ? QStringLiteral("pdf") : QStringLiteral("xlsx"))
                                                              .arg(QGuiApplication::primaryScreen()->geometry().width())
                                                              .arg(QGuiApplication::primaryScreen()->geometry().height()));
            // A tap on a file: its name in the name box.
            for (int r = 0; r < agac->model()->rowCount(agac->rootIndex()); ++r) {
                const QModelIndex i = agac->model()->index(r, 0, agac->rootIndex());
                if (i.data().toString() == dosya) {
                    agac->scrollTo(i);
                    dokun(agac->viewport(), agac->visualRect(i).center());
                }
            }
            if (auto* ad = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                alinan = ad->text();
            f->reject();
            return true;
        });
        QVERIFY(!(pdf ? fis.pdf_kaydet(w.gecmis) : fis.excel_kaydet(w.gecmis)));
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
        QVERIFY(satirlar >= 4);
        QCOMPARE(alinan, dosya);
    }

    // The same on a Full HD till: this test program again on a screen of that size.
    void fis_kayit_penceresi_full_hd()
    {
        if (QGuiApplication::primaryScreen()->geometry().size() == QSize(1920, 1080))
            QSKIP("this is the run on the Full HD screen");
        QString cikti;
        QVERIFY2(dokunma::baska_ekranda({QStringLiteral("fis_kayit_penceresi_parmak_boyunda")}, 1920, 1080, &cikti), qPrintable(cikti));
    }

    // The receipt number has one name at the till in every language: today's sales' column,
    // the receipt, the sale screen, the receipt workbook and the confirmation say it alike
    // (the till's word: "paragon" in Polish, "Bon" in German), while the back office keeps
    // the documents' word.
    void kasadaki_fis_numarasi_tek_adla_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("kasada");
        QTest::addColumn<QString>("ana_programda");
        QTest::newRow("tr") << "tr" << "Fiş no" << "Fiş no";
        QTest::newRow("en") << "en" << "Receipt no." << "Receipt no.";
        QTest::newRow("bg") << "bg" << "Бележка №" << "№ на документ";
        QTest::newRow("bs") << "bs" << "Račun br." << "Br. dokumenta";
        QTest::newRow("hr") << "hr" << "Račun br." << "Br. dokumenta";
        QTest::newRow("sr") << "sr" << "Рачун бр." << "Бр. документа";
        QTest::newRow("mk") << "mk" << "Сметка бр." << "Бр. на документ";
        QTest::newRow("sq") << "sq" << "Kupon nr." << "Nr. dok.";
        QTest::newRow("ro") << "ro" << "Bon nr." << "Nr. document";
        QTest::newRow("pl") << "pl" << "Paragon nr" << "Nr dokumentu";
        QTest::newRow("de") << "de" << "Bon-Nr." << "Beleg-Nr.";
        QTest::newRow("ar") << "ar" << "رقم الإيصال" << "رقم الإيصال";
    }
    void kasadaki_fis_numarasi_tek_adla()
    {
        QFETCH(QString, dil);
        QFETCH(QString, kasada);
        QFETCH(QString, ana_programda);
        test_destek::dile_gec(dil);
        SonSatislarEkrani gecmis(*api_);
        const QString sutun = gecmis.tablo->horizontalHeaderItem(SonSatislarEkrani::S_FIS)->text();
        const QJsonObject gorunum{{"fis_no", "S-1"}, {"tarih", bugun()}, {"para_birimi", "TRY"}, {"net_tutar", "10"},
                                  {"_musteri_adi", "Akdeniz"}, {"_satirlar", QJsonArray{}}};
        const QString fis = SatisFisi(gorunum, api_->aktif_sirket.al())._html();
        const QStringList kasa_metinleri{C("Fiş no: {fis_no}"), C("Fiş no: {d1}"), C("Fiş no {d1}  ·  {d2}  ·  {d3} {para}")};
        const QString belgelerde = C("Fiş no");
        test_destek::dile_gec(QStringLiteral("tr"));
        QCOMPARE(sutun, kasada);
        QVERIFY2(fis.contains(QLatin1Char('>') + kasada + QStringLiteral("</td>")), qPrintable(fis));
        for (const QString& m : kasa_metinleri)
            QVERIFY2(m.startsWith(kasada), qPrintable(m));
        QCOMPARE(belgelerde, ana_programda);
    }

    // A row of big buttons as its width changes: wide, every word whole on one line at the
    // buttons' own 19 px, a toggle keeping the room of its longer state while it shows the
    // shorter; narrower, one smaller size for all, never below the body size; too narrow even
    // for that, the body size on one line, a text that does not fit shortened with an
    // ellipsis, and the row no wider than it was given.
    void tek_boyda_sira_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("boy");       // px the row is drawn in
        QTest::addColumn<bool>("kisaltir"); // a text is shortened
        QTest::newRow("wide") << 1200 << 19 << false;
        QTest::newRow("middle") << 670 << 0 << false;
        QTest::newRow("too narrow") << 300 << tuslar::GOVDE_PIKSEL << true;
    }
    void tek_boyda_sira()
    {
        QFETCH(int, genislik);
        QFETCH(int, boy);
        QFETCH(bool, kisaltir);
        QWidget w;
        auto* sira = new QHBoxLayout(&w);
        sira->setContentsMargins(0, 0, 0, 0);
        sira->setSpacing(10);
        QPushButton* uzun = tuslar::buyuk_dugme(QStringLiteral("Tahsilat — para girer"), QStringLiteral("#ffffff"), tuslar::YESIL, 62, &w);
        QPushButton* kisa = tuslar::buyuk_dugme(QStringLiteral("Tutar"), tuslar::LACIVERT, QStringLiteral("#eef1f4"), 62, &w);
        QPushButton* cift = tuslar::buyuk_dugme(QStringLiteral("Nakit"), QStringLiteral("#ffffff"), tuslar::LACIVERT, 62, &w);
        const QString cift_uzun = QStringLiteral("Veresiye — cariye yazılır");
        for (QPushButton* d : {uzun, kisa, cift}) {
            d->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            sira->addWidget(d, 1);
        }
        tuslar::tek_boyda(sira, {{cift, {QStringLiteral("Nakit"), cift_uzun}}});
        w.resize(genislik, 80);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);

        QCOMPARE(w.width(), genislik);
        QList<test_destek::DugmeYazisi> yazilar;
        for (QPushButton* d : {uzun, kisa, cift})
            yazilar << test_destek::dugme_yazisi(d);
        const QString durum = [&] {
            QStringList l;
            for (const auto& y : yazilar)
                l << QStringLiteral("\"%1\" %2 px wide: %3 px, %4 line(s), drew %5")
                         .arg(y.dugme->text()).arg(y.dugme->width()).arg(y.en_buyuk).arg(y.satir).arg(y.parcalar.join(QLatin1Char('|')));
            return l.join(QLatin1Char('\n'));
        }();
        for (const auto& y : yazilar) {
            QVERIFY2(y.satir == 1, qPrintable(durum));
            QVERIFY2(y.en_kucuk == y.en_buyuk && y.en_buyuk == yazilar.first().en_buyuk, qPrintable(durum));
            QVERIFY2(y.en_buyuk >= tuslar::GOVDE_PIKSEL && y.en_buyuk <= 19, qPrintable(durum));
        }
        if (boy)
            QVERIFY2(yazilar.first().en_buyuk == boy, qPrintable(durum));
        else
            QVERIFY2(yazilar.first().en_buyuk > tuslar::GOVDE_PIKSEL && yazilar.first().en_buyuk < 19, qPrintable(durum));
        const bool kisaltilmis = std::any_of(yazilar.begin(), yazilar.end(), [](const auto& y) {
            return y.parcalar.join(QString()).contains(QChar(0x2026));
        });
        QVERIFY2(kisaltilmis == kisaltir, qPrintable(durum));
        if (!kisaltir) {
            // The toggle's other state would fit as it stands.
            QFont f = cift->font();
            QVERIFY2(QFontMetrics(f).horizontalAdvance(cift_uzun) <= dugme_icerigi(cift).width(), qPrintable(durum));
            cift->setText(cift_uzun);
            QTest::qWait(50);
            const QString s = dugme_sorunu(cift, yazilar.first().en_buyuk);
            QVERIFY2(s.isEmpty(), qPrintable(s));
            QCOMPARE(test_destek::dugme_yazisi(cift).en_buyuk, yazilar.first().en_buyuk);
        }
    }

    // The delete buttons keep their sign: the waste bin is drawn from a colour emoji font
    // the application's font falls back to, never as an empty box.
    void silme_isareti_cizilir()
    {
        QVERIFY2(QApplication::font().families().contains(QStringLiteral("Noto Color Emoji")),
                 qPrintable(QApplication::font().families().join(QLatin1Char(','))));
        KasiyerSatisEkrani satis(*api_);
        SonSatislarEkrani gecmis(*api_);
        KasiyerCariHareket cari(*api_);
        for (QPushButton* d : {satis.sil_dugmesi, gecmis.sil_dugmesi, cari.sil_dugmesi}) {
            d->ensurePolished();
            QVERIFY(d->text().startsWith(QStringLiteral("🗑")));
            QTextLayout yerlesim(d->text(), d->font());
            yerlesim.beginLayout();
            yerlesim.createLine();
            yerlesim.endLayout();
            bool bulundu = false;
            for (const QGlyphRun& parca : yerlesim.glyphRuns(0, 2)) {
                QVERIFY(!parca.glyphIndexes().isEmpty());
                QVERIFY2(parca.glyphIndexes().first() != 0, qPrintable(d->text()));
                QVERIFY2(tema::RENKLI_SIMGE_AILELERI.contains(parca.rawFont().familyName()), qPrintable(parca.rawFont().familyName()));
                bulundu = true;
            }
            QVERIFY(bulundu);
        }
    }
};

KASIYER_TEST_MAIN(KasiyerMetinleriTesti)
#include "tst_kasiyer_metinleri.moc"
