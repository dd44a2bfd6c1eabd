// The application-wide rule that shows server and failure text as it stands: message boxes
// nobody gave a format, widget tooltips and table cell tooltips that Qt would read as
// markup. What a box or a tooltip asks for itself (rich text set on purpose, plain text)
// stays as it was.

#include "duz_metin.h"
#include "test_destek.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

using test_destek::DiyalogCevaplayici;

namespace {

const QString ISARETLI = QStringLiteral("<h2 style=\"color:#1a7f37\">Giriş başarılı</h2><img src=\"/tmp/yerel.png\">");

// Asks `w` for its tooltip at `nokta`, as the mouse resting there does.
void ipucu_iste(QWidget* w, QPoint nokta)
{
    QHelpEvent olay(QEvent::ToolTip, nokta, w->mapToGlobal(nokta));
    QApplication::sendEvent(w, &olay);
}

} // namespace

class DuzMetinTesti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        duz_metin::kur();
        duz_metin::kur();   // once only
    }
    void cleanup()
    {
        QToolTip::hideText();
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
    }

    // A box left to Qt's guess shows the letters of the markup; one that asked for rich
    // text keeps it.
    void mesaj_kutulari_data()
    {
        QTest::addColumn<int>("istenen");
        QTest::addColumn<int>("gorulen");
        QTest::newRow("secilmemis") << int(Qt::AutoText) << int(Qt::PlainText);
        QTest::newRow("zengin istenmis") << int(Qt::RichText) << int(Qt::RichText);
        QTest::newRow("duz istenmis") << int(Qt::PlainText) << int(Qt::PlainText);
    }
    void mesaj_kutulari()
    {
        QFETCH(int, istenen);
        QFETCH(int, gorulen);
        int bicim = -1;
        QString metin;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            bicim = int(m->textFormat());
            metin = m->text();
            m->done(QMessageBox::Ok);
            return true;
        });
        QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Kaydedilemedi"), ISARETLI, QMessageBox::Ok);
        if (istenen != int(Qt::AutoText))
            kutu.setTextFormat(Qt::TextFormat(istenen));
        kutu.exec();
        QCOMPARE(bicim, gorulen);
        QCOMPARE(metin, ISARETLI);

        // The static helpers the pages call go the same way.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            bicim = int(m->textFormat());
            m->done(QMessageBox::Ok);
            return true;
        });
        QMessageBox::warning(nullptr, QStringLiteral("Hata"), QStringLiteral("Tanımlar alınamadı:\n") + ISARETLI);
        QCOMPARE(bicim, int(Qt::PlainText));
    }

    // A tooltip Qt would read as markup is shown as its letters; a plain one is Qt's own.
    void ipuclari_data()
    {
        QTest::addColumn<QString>("ipucu");
        QTest::addColumn<QString>("gorulen");
        QTest::newRow("isaretli") << ISARETLI << duz_metin::zengin(ISARETLI);
        QTest::newRow("duz") << QStringLiteral("Programdan çık") << QStringLiteral("Programdan çık");
    }
    void ipuclari()
    {
        QFETCH(QString, ipucu);
        QFETCH(QString, gorulen);
        QWidget pencere;
        pencere.resize(400, 300);
        auto* etiket = new QLabel(QStringLiteral("Not"), &pencere);
        etiket->setGeometry(10, 10, 120, 30);
        etiket->setToolTip(ipucu);
        auto* tablo = new QTableWidget(2, 1, &pencere);
        tablo->setGeometry(10, 60, 300, 200);
        auto* hucre = new QTableWidgetItem(QStringLiteral("Açıklama"));
        hucre->setToolTip(ipucu);
        tablo->setItem(0, 0, hucre);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        ipucu_iste(etiket, QPoint(5, 5));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), gorulen);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());

        ipucu_iste(tablo->viewport(), tablo->visualItemRect(hucre).center());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), gorulen);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());

        // An empty cell asks for nothing.
        ipucu_iste(tablo->viewport(), tablo->visualRect(tablo->model()->index(1, 0)).center());
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
    }

    // A label left to Qt's guess shows the letters of the markup, whether its text came
    // before it was shown or after; one that asked for rich text keeps it, and so do the
    // tooltip's own label and the label of a box that asked for rich text.
    void etiketler_data()
    {
        QTest::addColumn<int>("istenen");
        QTest::addColumn<bool>("sonra_yazilan");
        QTest::addColumn<int>("gorulen");
        QTest::newRow("secilmemis") << int(Qt::AutoText) << false << int(Qt::PlainText);
        QTest::newRow("secilmemis, gosterildikten sonra yazilan") << int(Qt::AutoText) << true << int(Qt::PlainText);
        QTest::newRow("zengin istenmis") << int(Qt::RichText) << false << int(Qt::RichText);
        QTest::newRow("duz istenmis") << int(Qt::PlainText) << true << int(Qt::PlainText);
    }
    void etiketler()
    {
        QFETCH(int, istenen);
        QFETCH(bool, sonra_yazilan);
        QFETCH(int, gorulen);
        QWidget pencere;
        pencere.resize(400, 200);
        auto* etiket = new QLabel(&pencere);
        if (istenen != int(Qt::AutoText))
            etiket->setTextFormat(Qt::TextFormat(istenen));
        if (!sonra_yazilan)
            etiket->setText(ISARETLI);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        if (sonra_yazilan)
            etiket->setText(ISARETLI);
        QCOMPARE(int(etiket->textFormat()), gorulen);
        QCOMPARE(etiket->text(), ISARETLI);
        QCOMPARE(test_destek::gorunen_metin(etiket) == ISARETLI, gorulen == int(Qt::PlainText));
    }
    void kendi_bicimli_etiketler()
    {
        QWidget pencere;
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QToolTip::showText(pencere.mapToGlobal(QPoint(5, 5)), QStringLiteral("<b>kalın</b> ipucu"), &pencere);
        QTRY_VERIFY(QToolTip::isVisible());
        QLabel* ipucu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                ipucu = qobject_cast<QLabel*>(w);
        QVERIFY(ipucu);
        QCOMPARE(ipucu->textFormat(), Qt::AutoText);
        QCOMPARE(test_destek::gorunen_metin(ipucu), QStringLiteral("kalın ipucu"));
        QToolTip::hideText();

        Qt::TextFormat kutu_etiketi = Qt::AutoText;
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            if (auto* e = m->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                kutu_etiketi = e->textFormat();
            m->done(QMessageBox::Ok);
            return true;
        });
        QMessageBox kutu(QMessageBox::Information, QStringLiteral("Oturum"), QStringLiteral("<b>Ayşe</b><br>Görev: —"), QMessageBox::Ok);
        kutu.setTextFormat(Qt::RichText);
        kutu.exec();
        QCOMPARE(kutu_etiketi, Qt::RichText);
    }

    void zengin_metin_harfleri_gosterir()
    {
        const QString z = duz_metin::zengin(QStringLiteral("a < b & \"c\"\nikinci satır"));
        QTextDocument belge;
        belge.setHtml(z);
        QCOMPARE(belge.toPlainText(), QStringLiteral("a < b & \"c\"\nikinci satır"));
        QTextDocument isaretli;
        isaretli.setHtml(duz_metin::zengin(ISARETLI));
        QCOMPARE(isaretli.toPlainText(), ISARETLI);
        QVERIFY(!isaretli.toHtml().contains(QStringLiteral("<img")));
    }
};

TARVELO_TEST_MAIN(DuzMetinTesti)
#include "tst_duz_metin.moc"
