#include "api_client.h"
#include "metin_butunlugu.h"
#include "search_box.h"
#include "table_utils.h"
#include "tema.h"
#include "test_destek.h"
#include "yazi_yonu.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <climits>

namespace {
// The header's sheet of the pages: a bold face wider than the table's own.
const QString BASLIK_SAYFASI = QStringLiteral("QHeaderView::section { font-size: 12px; font-weight: 600; border: none;"
                                              " border-bottom: 2px solid #c9dbea; padding: 6px 8px; }");

void doldur(QTableWidget* t, int satirlar, const std::function<QString(int, int)>& metin)
{
    for (int r = 0; r < satirlar; ++r) {
        const int satir = t->rowCount();
        t->insertRow(satir);
        for (int c = 0; c < t->columnCount(); ++c)
            t->setItem(satir, c, new QTableWidgetItem(metin(r, c)));
    }
}

// The tooltip a hover over the cell would show ("" for none).
QString ipucu(QTableWidget* t, int satir, int sutun)
{
    QToolTip::hideText();   // fades out after a moment
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000);
    const QRect hucre = t->visualRect(t->model()->index(satir, sutun));
    QHelpEvent olay(QEvent::ToolTip, hucre.center(), t->viewport()->mapToGlobal(hucre.center()));
    QApplication::sendEvent(t->viewport(), &olay);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
} // namespace

class TabloTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }

    // A whole fill costs one measuring pass, after the fill; columns are never left in
    // Qt's fit-to-contents mode.
    void tek_tazeleme()
    {
        QTableWidget t(0, 11);
        kolonlari_ayarla(&t, {2});
        t.resize(1200, 400);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QCoreApplication::processEvents();
        const int once = table_utils::tazeleme_sayisi();

        doldur(&t, 300, [](int r, int c) { return c == 5 ? QStringLiteral("Uzun bir açıklama metni %1").arg(r) : QString::number(r * c); });
        QCOMPARE(table_utils::tazeleme_sayisi(), once);   // nothing measured during the fill
        QVERIFY(t.property("tazelemeBekliyor").toBool());
        QTRY_COMPARE(table_utils::tazeleme_sayisi(), once + 1);
        QVERIFY(!t.property("tazelemeBekliyor").toBool());
        QCoreApplication::processEvents();
        QCOMPARE(table_utils::tazeleme_sayisi(), once + 1);

        QHeaderView* baslik = t.horizontalHeader();
        for (int c = 0; c < 11; ++c) {
            QVERIFY(baslik->sectionResizeMode(c) != QHeaderView::ResizeToContents);
            QCOMPARE(baslik->sectionResizeMode(c), c == 2 ? QHeaderView::Stretch : QHeaderView::Interactive);
        }
        QVERIFY(t.columnWidth(5) > t.columnWidth(1));   // fitted to the long texts
        QCOMPARE(baslik->minimumSectionSize(), 60);
        QCOMPARE(t.textElideMode(), Qt::ElideRight);
        QVERIFY(!t.wordWrap());
        QCOMPARE(t.property("genisSutunlar").toList(), QVariantList{2});

        // A second fill schedules another pass; setting up again adds no second watcher.
        kolonlari_ayarla(&t, {2});
        doldur(&t, 10, [](int, int) { return QStringLiteral("x"); });
        QTRY_COMPARE(table_utils::tazeleme_sayisi(), once + 2);
        QTest::qWait(5);
        QCOMPARE(table_utils::tazeleme_sayisi(), once + 2);
    }

    // The fitting pass keeps the sizes it measured, so that a refill of texts measured before
    // costs look-ups: the widths it gives are the ones measuring afresh gives, fill after
    // fill (texts new and seen before, bold, right-aligned, right to left, a number, an icon,
    // a check box), and after the table's style or font changed.
    void olculer_saklanir_genislik_ayni()
    {
        auto kur = [](QTableWidget& t, bool yeni_olcum) {
            kolonlari_ayarla(&t, {0});
            if (yeni_olcum)   // the delegate without kept sizes: every pass measures anew
                t.setItemDelegate(new yazi_yonu::KendiYonundeTemsilci(&t));
            t.resize(1200, 500);
            t.show();
        };
        QTableWidget saklayan(0, 7), olcen(0, 7);
        kur(saklayan, false);
        kur(olcen, true);
        QVERIFY(QTest::qWaitForWindowExposed(&saklayan) && QTest::qWaitForWindowExposed(&olcen));
        auto doldur_ikisi = [&](int tur) {
            for (QTableWidget* t : {&saklayan, &olcen}) {
                t->setRowCount(0);
                doldur(t, 40, [tur](int r, int c) {
                    switch (c) {
                    // One text plain in the first fill, bold (and widest) in the later ones.
                    case 1: return tur == 0 || r == 0 ? QStringLiteral("Toplam satırı") : QStringLiteral("Kalem %1").arg((r * 7 + tur * 3) % 50);
                    case 2: return QString(QStringLiteral("W").repeated(1 + (r + tur) % 30));
                    case 3: return (r + tur) % 4 == 0 ? QStringLiteral("شركة الخضار %1").arg(r) : QStringLiteral("%1,%2 kg").arg(r * tur).arg(r % 10);
                    default: return QStringLiteral("%1").arg(r * 13 + tur);
                    }
                });
                for (int r = 0; r < 40; r += 5) {
                    QFont kalin = t->font();
                    kalin.setBold(true);
                    if (tur > 0)
                        t->item(r, 1)->setFont(kalin);
                    t->item(r, 3)->setTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
                    t->item(r, 4)->setData(Qt::DisplayRole, r * 1000003);
                    t->item(r, 5)->setIcon(t->style()->standardIcon(QStyle::SP_DialogOkButton));
                    t->item(r, 6)->setCheckState(Qt::Checked);
                }
            }
            QTRY_VERIFY(!saklayan.property("tazelemeBekliyor").toBool() && !olcen.property("tazelemeBekliyor").toBool());
        };
        auto genislikler = [](const QTableWidget& t) {
            QList<int> l;
            for (int c = 1; c < t.columnCount(); ++c)
                l << t.columnWidth(c);
            return l;
        };
        for (int tur = 0; tur < 4; ++tur) {
            doldur_ikisi(tur);
            QCOMPARE(genislikler(saklayan), genislikler(olcen));
        }
        const QList<int> once = genislikler(saklayan);
        for (QTableWidget* t : {&saklayan, &olcen})
            t->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0 14px; }"));
        doldur_ikisi(3);
        QCOMPARE(genislikler(saklayan), genislikler(olcen));
        QVERIFY(genislikler(saklayan) != once);   // the padding counts: nothing kept from before it
        for (QTableWidget* t : {&saklayan, &olcen}) {
            QFont buyuk = t->font();
            buyuk.setPointSizeF(buyuk.pointSizeF() * 1.5);
            t->setFont(buyuk);
        }
        doldur_ikisi(2);
        QCOMPARE(genislikler(saklayan), genislikler(olcen));
    }

    // What keeps the sizes watches the table for style changes, and must not take the
    // table's own keys for an editor's: Tab and Return in the table end no edit.
    void tablonun_tuslari_duzenleyici_sayilmaz()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("editor that does not belong")));
        QTableWidget t(0, 3);
        kolonlari_ayarla(&t, {0});
        doldur(&t, 5, [](int r, int c) { return QString::number(r * c); });
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.setCurrentCell(1, 1);
        QSignalSpy kapanan(t.itemDelegate(), &QAbstractItemDelegate::closeEditor);
        for (const Qt::Key tus : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down})
            QTest::keyClick(&t, tus);
        QCOMPARE(kapanan.count(), 0);
        QCOMPARE(t.currentRow(), 2);
    }

    void en_az_dort_satir()
    {
        QTableWidget t(0, 3);
        kolonlari_ayarla(&t, {0});
        QVERIFY(t.minimumHeight() >= 4 * t.verticalHeader()->defaultSectionSize());
    }

    // The table may go before its pass runs (a page closed during a reload). Run this test
    // in a build with -DTARVELO_SANITIZE=address too.
    void silinen_tablo()
    {
        auto* t = new QTableWidget(0, 4);
        kolonlari_ayarla(t, {1});
        doldur(t, 50, [](int r, int) { return QString::number(r); });
        QVERIFY(t->property("tazelemeBekliyor").toBool());
        const int once = table_utils::tazeleme_sayisi();
        delete t;
        QTest::qWait(5);
        QCOMPARE(table_utils::tazeleme_sayisi(), once);
    }

    void kesik_hucrenin_ipucu()
    {
        QTableWidget t(0, 3);
        t.setHorizontalHeaderLabels({"Kod", "Açıklama", "Not"});
        kolonlari_ayarla(&t, {1});
        const QString uzun = QStringLiteral("Çok uzun bir kalem açıklaması, sütuna sığmayan bir metin ve devamı");
        doldur(&t, 2, [&](int r, int c) { return c == 1 ? (r == 0 ? uzun : QStringLiteral("Kısa")) : QStringLiteral("A1"); });
        t.item(1, 2)->setToolTip(QStringLiteral("Kendi ipucu"));
        t.resize(320, 200);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTRY_VERIFY(!t.property("tazelemeBekliyor").toBool());
        QCOMPARE(ipucu(&t, 0, 1), uzun);
        QCOMPARE(ipucu(&t, 1, 1), QString());   // fits: no tooltip
        QCOMPARE(ipucu(&t, 0, 0), QString());
        QCOMPARE(ipucu(&t, 1, 2), QStringLiteral("Kendi ipucu"));   // a page's own tooltip stays
        QVERIFY(t.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/kesik_hucre.png")));
    }

    void dokunulmamis_satir()
    {
        QTableWidget t(5, 3);
        QList<QJsonObject> kartlar{{{"id", 1}, {"etiket", "Domates"}}};
        for (int r = 0; r < 5; ++r) {
            QWidget* kutu_yeri = nullptr;
            auto* kutu = new AranabilirKutu;
            kutu->kayitlari_ayarla(kartlar);
            if (r == 3) {   // a box inside a container cell
                kutu_yeri = new QWidget;
                auto* d = new QHBoxLayout(kutu_yeri);
                d->setContentsMargins(0, 0, 0, 0);
                d->addWidget(kutu);
            }
            t.setCellWidget(r, 0, kutu_yeri ? kutu_yeri : kutu);
            auto* depo = new QComboBox;
            depo->addItems({"Merkez", "Hal"});   // preselects the first warehouse
            t.setCellWidget(r, 1, depo);
        }
        qobject_cast<AranabilirKutu*>(t.cellWidget(1, 0))->secili_yap(1);
        t.setItem(2, 2, new QTableWidgetItem(QStringLiteral("12,5")));
        t.cellWidget(3, 0)->findChild<AranabilirKutu*>()->secili_yap(1);
        t.setItem(4, 2, new QTableWidgetItem(QStringLiteral("   ")));
        QVERIFY(satir_dokunulmamis_mi(&t, 0));
        QVERIFY(!satir_dokunulmamis_mi(&t, 1));
        QVERIFY(!satir_dokunulmamis_mi(&t, 2));
        QVERIFY(!satir_dokunulmamis_mi(&t, 3));
        QVERIFY(satir_dokunulmamis_mi(&t, 4));
    }

    void para_metinleri_data()
    {
        QTest::addColumn<QJsonObject>("fatura");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("kur");
        QTest::newRow("ana para") << QJsonObject{{"para_birimi", "TRY"}, {"net_tutar", 950}, {"kur_degeri", 1}} << "950 TRY" << "";
        QTest::newRow("para birimsiz") << QJsonObject{{"net_tutar", "1234.5"}} << "1.234,5 TRY" << "";
        QTest::newRow("kucuk harf ana para") << QJsonObject{{"para_birimi", " try "}, {"net_tutar", 10}} << "10 TRY" << "";
        QTest::newRow("sabit tutar, kur yok")
            << QJsonObject{{"para_birimi", "USD"}, {"net_tutar", 950}, {"ana_para_tutari", "47500"}} << "47.500 TRY"
            << "kur girilmemiş";
        QTest::newRow("kurla")
            << QJsonObject{{"para_birimi", "USD"}, {"net_tutar", "2000.5"}, {"kur_degeri", "32.1"}} << "64.216,05 TRY"
            << "2.000,5 USD × 32,1";
        QTest::newRow("yarim kurus cifte yuvarlanir")
            << QJsonObject{{"para_birimi", "EUR"}, {"net_tutar", "0.5"}, {"kur_degeri", "0.25"}} << "0,12 TRY" << "0,5 EUR × 0,25";
        QTest::newRow("ikisi de yok") << QJsonObject{{"para_birimi", "USD"}, {"net_tutar", 950}} << "950 USD" << "kur girilmemiş";
        QTest::newRow("sifir kur") << QJsonObject{{"para_birimi", "USD"}, {"net_tutar", 950}, {"kur_degeri", 0}} << "950 USD"
                                   << "kur girilmemiş";
        QTest::newRow("okunamayan tutar") << QJsonObject{{"para_birimi", "USD"}, {"net_tutar", "abc"}} << "" << "kur girilmemiş";
    }
    void para_metinleri()
    {
        QFETCH(QJsonObject, fatura);
        QFETCH(QString, tutar);
        QFETCH(QString, kur);
        ApiClient api(QStringLiteral("http://127.0.0.1:9"));
        api.aktif_sirket = QJsonObject{{"id", "s1"}, {"ana_para_birimi", "TRY"}};
        QCOMPARE(tutar_gosterimi(fatura, api), tutar);
        QCOMPARE(kur_gosterimi(fatura, api), kur);
    }

    void ana_para_tutari_kurallari()
    {
        ApiClient api(QStringLiteral("http://127.0.0.1:9"));
        api.aktif_sirket = QJsonObject{{"ana_para_birimi", "TRY"}};
        QCOMPARE(ana_para_tutari(QJsonObject{{"para_birimi", "TRY"}}, api), Ondalik(0));   // missing net counts as 0
        QCOMPARE(ana_para_tutari(QJsonObject{{"para_birimi", "USD"}, {"net_tutar", 1}, {"ana_para_tutari", "x"}}, api),
                 std::nullopt);
        QCOMPARE(ana_para_tutari(QJsonObject{{"para_birimi", "USD"}, {"net_tutar", 1}, {"kur_degeri", "x"}}, api), std::nullopt);
        QCOMPARE(ana_para_tutari(QJsonObject{{"para_birimi", "USD"}, {"net_tutar", "0.125"}, {"kur_degeri", 1}}, api),
                 Ondalik("0.12"));
    }

    void semboller()
    {
        QCOMPARE(para_sembolu(QStringLiteral(" usd ")), QStringLiteral("$"));
        QCOMPARE(para_sembolu(QStringLiteral("try")), QStringLiteral("₺"));
        QCOMPARE(para_sembolu(QStringLiteral(" xyz")), QStringLiteral("XYZ"));
        QCOMPARE(para_sembolu(QString()), QString());
        QCOMPARE(PARA_SEMBOLLERI.size(), 24);
        QVERIFY(vergi_gosterilsin_mi(Ondalik("0.01")));
        QVERIFY(!vergi_gosterilsin_mi(Ondalik(0)));
        QVERIFY(!vergi_gosterilsin_mi(std::nullopt));
    }

    void toplam_metinleri_data()
    {
        QTest::addColumn<QString>("pb");
        QTest::addColumn<QString>("kur");
        QTest::addColumn<QString>("vergi");   // "" for nothing
        QTest::addColumn<QString>("matrah");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("vergisiz") << "" << "" << "0" << "" << "Brüt: 1.000 ₺    Net: 950 ₺";
        QTest::newRow("vergili") << "TRY" << "" << "18" << "900" << "Matrah: 900 ₺    Vergi: 18 ₺    Genel toplam: 950 ₺";
        QTest::newRow("matrahsiz") << "TRY" << "" << "18" << "" << "Matrah: 1.000 ₺    Vergi: 18 ₺    Genel toplam: 950 ₺";
        QTest::newRow("kur bos") << "usd" << "" << "" << "" << "Brüt: 1.000 $    Net: 950 $     ⚠ USD faturası — kur girilmedi";
        QTest::newRow("kur okunamaz") << "USD" << "abc" << "" << "" << "Brüt: 1.000 $    Net: 950 $     ⚠ USD faturası — kur girilmedi";
        QTest::newRow("kurla") << "USD" << "50" << "" << "" << "Brüt: 1.000 $    Net: 950 $     =  47.500 ₺   (× 50)";
        QTest::newRow("virgullu kur") << "EUR" << "35,125" << "" << "" << "Brüt: 1.000 €    Net: 950 €     =  33.368,75 ₺   (× 35,12)";
        QTest::newRow("sembolsuz") << "XYZ" << "2" << "" << "" << "Brüt: 1.000 XYZ    Net: 950 XYZ     =  1.900 ₺   (× 2)";
    }
    void toplam_metinleri()
    {
        QFETCH(QString, pb);
        QFETCH(QString, kur);
        QFETCH(QString, vergi);
        QFETCH(QString, matrah);
        QFETCH(QString, beklenen);
        ApiClient api(QStringLiteral("http://127.0.0.1:9"));
        api.aktif_sirket = QJsonObject{{"ana_para_birimi", "TRY"}};
        const auto oku = [](const QString& m) { return m.isEmpty() ? std::nullopt : Ondalik::oku(m); };
        QCOMPARE(toplam_metni(Ondalik(1000), Ondalik(950), pb, kur, api, oku(vergi), oku(matrah)), beklenen);
    }

    void toplamlar()
    {
        QTableWidget bos(0, 4);
        const QMap<int, QString> sifir = miktar_toplamlari(&bos, {0}, {1}, {2}, QStringLiteral("TRY"));
        QCOMPARE(sifir, (QMap<int, QString>{{0, "0"}, {1, "0 kg"}, {2, "0 ₺"}}));
        QCOMPARE(miktar_toplamlari(&bos, {}, {}, {2}, QString()), (QMap<int, QString>{{2, "0"}}));

        QTableWidget t(0, 4);
        doldur(&t, 4, [](int r, int c) {
            const QStringList satirlar[] = {{"10", "1.234,5", "100", "Domates"}, {"5", "", "50,25", "Biber"},
                                            {"abc", "0,5", "x", "Kavun"}, {"2", "3", "1.000", "Nakliye"}};
            return satirlar[r].at(c);
        });
        QCOMPARE(sutun_toplami(&t, 1), Ondalik("1238"));
        QCOMPARE(sutun_toplami(&t, 0, [](int r) { return r != 3; }), Ondalik(15));
        // The freight line stays out of counts and kilograms, not out of the money total.
        const auto hizmet_degil = [&t](int r) { return t.item(r, 3)->text() != QLatin1String("Nakliye"); };
        QCOMPARE(miktar_toplamlari(&t, {0}, {1}, {2}, QStringLiteral("EUR"), hizmet_degil),
                 (QMap<int, QString>{{0, "15"}, {1, "1.235 kg"}, {2, "1.150,25 €"}}));
    }

    void toplam_satiri()
    {
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        duzen->setSpacing(0);
        auto* t = new QTableWidget(0, 5);
        t->setHorizontalHeaderLabels({"Kalem", "Koli", "Kg", "Tutar", "Not"});
        kolonlari_ayarla(t, {0});
        auto* toplam = new ToplamSatiri(t);
        duzen->addWidget(t);
        duzen->addWidget(toplam);
        doldur(t, 3, [](int r, int c) {
            const QStringList satirlar[] = {{"Domates salkım", "12", "1.234,5", "45.000", "a"},
                                            {"Biber", "3", "200", "1.250,5", "b"},
                                            {"Kavun", "1", "15", "900", "c"}};
            return satirlar[r].at(c);
        });
        pencere.resize(700, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QTRY_VERIFY(!t->property("tazelemeBekliyor").toBool());

        QCOMPARE(toplam->objectName(), QStringLiteral("toplamSatiri"));
        QCOMPARE(toplam->rowCount(), 1);
        QCOMPARE(toplam->columnCount(), 5);
        QCOMPARE(toplam->focusPolicy(), Qt::NoFocus);
        QCOMPARE(toplam->editTriggers(), QAbstractItemView::NoEditTriggers);

        const QString genis_toplam = QStringLiteral("1.234.567.890,55 ₺");
        t->setColumnWidth(3, 70);
        toplam->yaz({{1, "16"}, {2, "1.449,5 kg"}, {3, genis_toplam}});
        QCOMPARE(toplam->item(0, 0)->text(), QStringLiteral("Toplam"));
        QCOMPARE(toplam->item(0, 3)->text(), genis_toplam);
        QFont kalin = toplam->font();
        kalin.setBold(true);
        const int gereken = QFontMetrics(kalin).horizontalAdvance(genis_toplam) + ToplamSatiri::_PAY;
        QCOMPARE(t->columnWidth(3), gereken);   // widened for the bold total
        QCOMPARE(toplam->columnWidth(3), gereken);
        const int genis_once = t->columnWidth(0);

        // Narrowed by hand below the need: widened again once the event loop runs.
        t->horizontalHeader()->resizeSection(3, 65);
        QCOMPARE(toplam->columnWidth(3), 65);
        QTRY_COMPARE(t->columnWidth(3), gereken);
        QCOMPARE(toplam->columnWidth(3), gereken);

        // A stretching column is never widened.
        toplam->yaz({{3, "1"}}, 4);
        toplam->yaz({{0, QString(300, QLatin1Char('W'))}}, 1);
        QVERIFY(t->columnWidth(0) <= genis_once);

        t->setColumnHidden(2, true);
        toplam->esitle();
        QVERIFY(toplam->isColumnHidden(2));
        t->setColumnHidden(2, false);
        toplam->esitle();
        QVERIFY(!toplam->isColumnHidden(2));
    }

    void toplam_satiri_kaydirmayi_izler()
    {
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        auto* t = new QTableWidget(0, 12);
        auto* toplam = new ToplamSatiri(t);
        duzen->addWidget(t);
        duzen->addWidget(toplam);
        for (int c = 0; c < 12; ++c)
            t->setColumnWidth(c, 120);
        doldur(t, 5, [](int r, int c) { return QString::number(r + c); });
        toplam->esitle();
        pencere.resize(400, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QVERIFY(t->horizontalScrollBar()->maximum() > 0);
        t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum() / 2);
        QCOMPARE(toplam->horizontalScrollBar()->value(), t->horizontalScrollBar()->value());
        QCOMPARE(toplam->columnWidth(5), 120);
    }

    void gorunum()
    {
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        duzen->setSpacing(0);
        auto* t = new QTableWidget(0, 11);
        t->setHorizontalHeaderLabels({"Tarih", "Seri no", "Cari", "Parti", "Kalem", "Koli", "Kg", "Fiyat", "Tutar",
                                      "Kur", "Açıklama"});
        t->verticalHeader()->hide();
        kolonlari_ayarla(t, {2, 10});
        auto* toplam = new ToplamSatiri(t);
        duzen->addWidget(t);
        duzen->addWidget(toplam);
        const QStringList cariler{"Kaya Tarım Ürünleri Ltd. Şti.", "Ahmet Yılmaz", "Deniz Gıda", "Güneş Hal Komisyon"};
        const QStringList kalemler{"Domates salkım", "Biber sivri", "Patlıcan", "Kavun"};
        doldur(t, 300, [&](int r, int c) {
            switch (c) {
            case 0: return QDate(2024, 5, 1).addDays(r % 30).toString(QStringLiteral("dd.MM.yyyy"));
            case 1: return QStringLiteral("SF-%1").arg(1000 + r);
            case 2: return cariler.at(r % 4);
            case 3: return QString::number(100 + r / 3);
            case 4: return kalemler.at(r % 4);
            case 5: return QString::number(r % 17 + 1);
            case 6: return QStringLiteral("%1,5").arg(r * 7 % 900);
            case 7: return QStringLiteral("%1,25").arg(12 + r % 9);
            case 8: return QStringLiteral("%1 TRY").arg(1000 + r * 13);
            case 9: return r % 5 == 0 ? QStringLiteral("2.000 USD × 32,5") : QString();
            default: return r % 3 == 0 ? QStringLiteral("Sabah teslim, hal girişinde tartıldı, fark yok") : QString();
            }
        });
        pencere.resize(1100, 420);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QTRY_VERIFY(!t->property("tazelemeBekliyor").toBool());
        toplam->yaz(miktar_toplamlari(t, {5}, {6}, {}, QStringLiteral("TRY")), 0);
        QTest::qWait(20);
        QVERIFY(pencere.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/tablo.png")));
    }

    // A cell keeps the side padding of the table's sheet on every row, selected or not, in
    // both directions, whichever of the project's delegates draws it: the style sheet hands an
    // item without a background of its own to the plain style, which knows no padding, so
    // today's sales showed "10 TRY" and "Tamam" against the grid lines on every row but the
    // selected one. Measured on the painted pixels: the first and last dark column of each
    // cell against its edges.
    void hucre_dolgusu_her_satirda_data()
    {
        QTest::addColumn<int>("temsilci");   // 0 the plain one, 1 the one of a set-up table
        QTest::addColumn<bool>("sagdan");
        QTest::newRow("kendi_yonunde_ltr") << 0 << false;
        QTest::newRow("kendi_yonunde_rtl") << 0 << true;
        QTest::newRow("kurulu_tablo_ltr") << 1 << false;
        QTest::newRow("kurulu_tablo_rtl") << 1 << true;
    }

    void hucre_dolgusu_her_satirda()
    {
        QFETCH(int, temsilci);
        QFETCH(bool, sagdan);
        QTableWidget t(0, 3);
        t.setLayoutDirection(sagdan ? Qt::RightToLeft : Qt::LeftToRight);
        t.verticalHeader()->hide();
        t.verticalHeader()->setDefaultSectionSize(58);
        t.setSelectionBehavior(QAbstractItemView::SelectRows);
        t.setSelectionMode(QAbstractItemView::SingleSelection);
        t.setShowGrid(false);
        t.setStyleSheet(QStringLiteral("QTableWidget { background: white; font-size: 17px; border: none; }"
                                       "QTableWidget::item { padding: 6px 12px; color: #1d2733; }"
                                       "QTableWidget::item:selected { background: #dff0e8; color: #12355B; }"));
        if (temsilci == 0)
            t.setItemDelegate(new yazi_yonu::KendiYonundeTemsilci(&t));
        else
            kolonlari_ayarla(&t, {});
        // Texts in the table's direction and against it (the delegate turns those round).
        const QStringList metinler{QStringLiteral("Tamam"), QStringLiteral("10 TRY"), QStringLiteral("تم البيع")};
        for (int r = 0; r < 3; ++r) {
            t.insertRow(r);
            for (int c = 0; c < 3; ++c) {
                auto* oge = new QTableWidgetItem(metinler.at(c));
                oge->setTextAlignment(Qt::Alignment(c == 1 ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter);
                t.setItem(r, c, oge);
            }
        }
        t.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        for (int c = 0; c < 3; ++c)
            t.setColumnWidth(c, 200);
        t.resize(640, 260);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTRY_VERIFY(!t.property("tazelemeBekliyor").toBool());
        for (int c = 0; c < 3; ++c)
            t.setColumnWidth(c, 200);
        t.selectionModel()->select(t.model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(t.selectionModel()->selectedRows().size(), 1);
        QCoreApplication::processEvents();
        const QImage resim = t.viewport()->grab().toImage();
        QVERIFY(resim.save(test_destek::cikti_klasoru() + QStringLiteral("/hucre_dolgusu_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                const QRect hucre = t.visualRect(t.model()->index(r, c));
                int sol = INT_MAX, sag = -1;
                for (int y = hucre.top(); y <= hucre.bottom(); ++y)
                    for (int x = hucre.left(); x <= hucre.right(); ++x)
                        if (qGray(resim.pixel(x, y)) < 140) {
                            sol = std::min(sol, x);
                            sag = std::max(sag, x);
                        }
                const QString ne = QStringLiteral("row %1 (%2), \"%3\": ink %4..%5 in cell %6..%7")
                                       .arg(r)
                                       .arg(r == 1 ? QStringLiteral("selected") : QStringLiteral("not selected"), metinler.at(c))
                                       .arg(sol - hucre.left())
                                       .arg(sag - hucre.left())
                                       .arg(0)
                                       .arg(hucre.width() - 1);
                QVERIFY2(sag >= 0, qPrintable(ne));
                QCOMPARE(resim.pixelColor(hucre.left() + 4, hucre.top() + 4) == QColor(0xdf, 0xf0, 0xe8), r == 1);
                // The side the text is aligned to: the start side of the table, the end side
                // for the amount.
                const bool sola = (c == 1) == sagdan;
                const int bosluk = sola ? sol - hucre.left() : hucre.right() - sag;
                QVERIFY2(bosluk >= 12 && bosluk <= 18, qPrintable(ne));
                // The other side keeps its padding too (nothing reaches past it).
                QVERIFY2(sol - hucre.left() >= 12 && hucre.right() - sag >= 12, qPrintable(ne));
            }
        }
    }

    // The room of a cell's text follows the sheet as it changes after the table was drawn:
    // the table's own sheet made wider, then the window's sheet giving it, then no padding
    // at all; and a selected row over a sheet that leaves only the selected item to itself.
    // Measured on the painted pixels of a row not selected: its first dark column against
    // the cell's start.
    void hucre_dolgusu_sayfayla_degisir_data()
    {
        QTest::addColumn<int>("temsilci");   // 0 the plain one, 1 the one of a set-up table
        QTest::newRow("kendi_yonunde") << 0;
        QTest::newRow("kurulu_tablo") << 1;
    }

    void hucre_dolgusu_sayfayla_degisir()
    {
        QFETCH(int, temsilci);
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        auto* t = new QTableWidget(0, 2, &pencere);
        duzen->addWidget(t);
        t->verticalHeader()->hide();
        t->setShowGrid(false);
        if (temsilci == 0)
            t->setItemDelegate(new yazi_yonu::KendiYonundeTemsilci(t));
        else
            kolonlari_ayarla(t, {});
        const QString taban = QStringLiteral("QTableWidget { background: white; font-size: 17px; border: none; }");
        t->setStyleSheet(taban + QStringLiteral("QTableWidget::item { padding: 4px 12px; color: #1d2733; }"));
        doldur(t, 3, [](int r, int c) { return QStringLiteral("Kayıt %1.%2").arg(r).arg(c); });
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        pencere.resize(640, 260);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QTRY_VERIFY(!t->property("tazelemeBekliyor").toBool());
        auto bosluk = [t](int satir) {
            for (int c = 0; c < 2; ++c)
                t->setColumnWidth(c, 260);
            QCoreApplication::processEvents();
            const QImage resim = t->viewport()->grab().toImage();
            const QRect hucre = t->visualRect(t->model()->index(satir, 0));
            int sol = INT_MAX;
            for (int y = hucre.top(); y <= hucre.bottom(); ++y)
                for (int x = hucre.left(); x <= hucre.right(); ++x)
                    if (qGray(resim.pixel(x, y)) < 140)
                        sol = std::min(sol, x);
            return sol == INT_MAX ? -1 : sol - hucre.left();
        };
        const int ilk = bosluk(0);
        QVERIFY2(ilk >= 12 && ilk <= 18, qPrintable(QString::number(ilk)));
        t->setStyleSheet(taban + QStringLiteral("QTableWidget::item { padding: 4px 40px; color: #1d2733; }"));
        const int genis = bosluk(0);
        QVERIFY2(genis >= 40 && genis <= 46, qPrintable(QString::number(genis)));
        // The window's sheet gives the padding now; the table's own gives none.
        t->setStyleSheet(taban);
        pencere.setStyleSheet(QStringLiteral("QTableWidget::item { padding: 4px 24px; color: #1d2733; }"));
        const int pencereden = bosluk(0);
        QVERIFY2(pencereden >= 24 && pencereden <= 30, qPrintable(QString::number(pencereden)));
        pencere.setStyleSheet(QString());
        const int yok = bosluk(0);
        QVERIFY2(yok >= 0 && yok < 12, qPrintable(QString::number(yok)));
        // Only the selected item has a rule of its own: its row keeps that padding, the others
        // none, in one paint.
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setStyleSheet(taban + QStringLiteral("QTableWidget::item:selected { padding: 4px 34px; background: #dff0e8; color: #12355B; }"));
        t->selectRow(1);
        const int secili = bosluk(1);
        QVERIFY2(secili >= 34 && secili <= 40, qPrintable(QString::number(secili)));
        const int secilmemis = bosluk(2);
        QVERIFY2(secilmemis >= 0 && secilmemis < 12, qPrintable(QString::number(secilmemis)));
    }

    // A table shown before any fill has its titles fitted too, in the bold face the header's
    // sheet gives them: a new invoice's empty grid and a transfer preview not yet fetched
    // showed "Fire/Dara (kg)" and "Kapanış bakiyesi" cut at the default width.
    void bos_tablonun_basliklari_sigar()
    {
        QWidget kap;
        kap.setStyleSheet(BASLIK_SAYFASI);
        auto* duzen = new QVBoxLayout(&kap);
        auto* t = new QTableWidget(0, 4, &kap);
        t->setHorizontalHeaderLabels({QStringLiteral("Ürün"), QStringLiteral("Fire/Dara (kg)"), QStringLiteral("Kapanış bakiyesi"),
                                      QStringLiteral("Net kg")});
        kolonlari_ayarla(t, {0});
        duzen->addWidget(t);
        kap.resize(900, 300);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        QTRY_VERIFY(!t->property("tazelemeBekliyor").toBool());
        QCoreApplication::processEvents();
        const auto kesikler = test_destek::kesik_metinler(&kap);
        QVERIFY2(kesikler.isEmpty(), qPrintable(test_destek::kesik_raporu(kesikler)));
        QVERIFY(t->columnWidth(2) >= t->horizontalHeader()->sectionSizeHint(2));
        // Titles set anew are fitted anew.
        t->setHorizontalHeaderLabels({QStringLiteral("Ürün"), QStringLiteral("Fire/Dara (kg)"), QStringLiteral("Kapanış bakiyesi (TRY)"),
                                      QStringLiteral("Net kg")});
        QTRY_VERIFY(t->columnWidth(2) >= t->horizontalHeader()->sectionSizeHint(2));
        QTRY_VERIFY(test_destek::kesik_metinler(&kap).isEmpty());
    }

    // Titles that may wrap: where numbers under long titles would not fit the view with the
    // titles on one line, the titles go on to two lines and the table needs no sideways
    // scrolling, every title whole; with room again they are back on one line. A title
    // without a blank stays on one line.
    void basliklar_iki_satira_iner()
    {
        QWidget kap;
        kap.setStyleSheet(BASLIK_SAYFASI);
        auto* duzen = new QVBoxLayout(&kap);
        auto* t = new QTableWidget(0, 7, &kap);
        t->setHorizontalHeaderLabels({QStringLiteral("Ürün adı"), QStringLiteral("Gelen adet toplamı"), QStringLiteral("Gelen kilogram toplamı"),
                                      QStringLiteral("Satılan adet toplamı"), QStringLiteral("Satılan kilogram toplamı"),
                                      QStringLiteral("Kalan adet toplamı"), QStringLiteral("Kalan/kilogram")});
        basliklar_sarilsin(t);
        kolonlari_ayarla(t, {0});
        duzen->addWidget(t);
        doldur(t, 5, [](int r, int c) { return c == 0 ? QStringLiteral("Domates") : QString::number(10 * r + c); });
        QHeaderView* baslik = t->horizontalHeader();
        // One line: the titles' widths; the view is narrower than that, wider than two lines.
        int tek = 0;
        for (int c = 0; c < 7; ++c)
            tek += baslik->sectionSizeHint(c);
        kap.resize(tek - 120, 300);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        QTRY_VERIFY(!t->property("tazelemeBekliyor").toBool());
        QCoreApplication::processEvents();
        const int tek_satir_boyu = QFontMetrics(baslik->font()).height();
        auto bak = [&](bool sarili) {
            QTRY_VERIFY2(sarili == (baslik->height() > 2 * tek_satir_boyu + 4), qPrintable(QString::number(baslik->height())));
            QTRY_COMPARE(t->horizontalScrollBar()->maximum(), 0);
            const auto kesikler = test_destek::kesik_metinler(&kap);
            QVERIFY2(kesikler.isEmpty(), qPrintable(test_destek::kesik_raporu(kesikler)));
        };
        bak(true);
        QVERIFY(kap.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/tablo_basliklari_sarili.png")));
        // The title without a blank keeps its one-line width.
        QVERIFY(t->columnWidth(6) >= QFontMetrics(baslik->font()).horizontalAdvance(QStringLiteral("Kalan/kilogram")));
        kap.resize(tek + 200, 300);
        bak(false);
        kap.resize(tek - 120, 300);
        bak(true);
    }
};

TARVELO_TEST_MAIN(TabloTesti)
#include "tst_tablo.moc"
