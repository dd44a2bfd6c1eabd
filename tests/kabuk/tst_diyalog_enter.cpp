// Enter on a focused secondary button of every dialog with a default button: it presses
// the focused button (or nothing, for a button Enter must never trigger), never the
// default one; Space presses the focused button; Enter in a one-line field still reaches
// the default button. What reaches the stand-in server is checked too: nothing is sent
// from "Kapat" or "Sonra".

#include "api_client.h"
#include "card_dialog.h"
#include "guncelleme_penceresi.h"
#include "hata_bildirim.h"
#include "hata_kaydi.h"
#include "report_export.h"
#include "sayfalar/hesaplar/stok_sifirlama_penceresi.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using test_destek::DiyalogCevaplayici;
using test_destek::SunucuSureci;

namespace {

using Kurucu = std::function<std::unique_ptr<QDialog>(ApiClient&, const QJsonObject& surum)>;

// Gives the first visible button marked as default, or null when there is none. A dialog that has
// not been shown gives null too, because isVisible() is false until then.
QPushButton* varsayilan(QDialog* d)
{
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible())
            return b;
    return nullptr;
}

// Lists the buttons a user can reach with the keyboard apart from the default one: shown, enabled
// and with a focus policy. Like varsayilan(), it needs a dialog that is already on screen, or the
// list comes back empty.
QList<QPushButton*> ikincil_dugmeler(QDialog* d)
{
    QList<QPushButton*> l;
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (!b->isDefault() && b->isVisible() && b->isEnabled() && b->focusPolicy() != Qt::NoFocus)
            l << b;
    return l;
}

} // namespace

// QtTest keeps the cells of a data table as meta types, so addColumn and QFETCH need this for the
// builder function.
Q_DECLARE_METATYPE(Kurucu)

class DiyalogEnterTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> sunucu;
    // The server's reply to /surum, fetched once and passed to the builders; only the update
    // window's builder uses it.
    QJsonObject surum;

    // The requests since the last clearing whose path starts with `onek`.
    int istek_sayisi(const QString& onek)
    {
        int n = 0;
        for (const QJsonValue& v : sunucu->istekler())
            if (v.toObject().value("yol").toString().startsWith(onek))
                ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        tema::uygula(*qApp);
        const QString surumler = test_destek::gecici_kok() + "/surumler";
        QDir().mkpath(surumler);
        QFile f(surumler + "/Tarvelo-Kurulum-0.4.99.exe");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        // Closing writes out the 4096 bytes before the server is started on this directory.
        f.close();
        sunucu = std::make_unique<SunucuSureci>(QStringList{"--release-dir", surumler});
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->son_hata()));
        QVERIFY(sunucu->sifirla(true, "1234", "5678"));
        surum = sunucu->get("/surum").nesne();
        // The update window offers the download only where it could install.
        guncelleme_penceresi::kosullari_ayarla(true, true);
        // These two replacements do nothing, so a pressed button of the update window neither
        // opens an address nor ends the test program.
        guncelleme_penceresi::tarayiciyi_degistir([](const QUrl&) { return true; });
        guncelleme_penceresi::cikisi_degistir([] {});
    }
    // A failed check leaves the test function early, before its own clearing; clearing here keeps
    // a leftover answer out of the next row.
    void cleanup() { DiyalogCevaplayici::temizle(); }

    void dugmeler_data()
    {
        // An empty varsayilan_metin skips the check of the default button's text, though a default
        // button must still exist. An empty sunucu_yolu skips the request count. enter_almayan
        // names the buttons that react to Space but not to Enter.
        QTest::addColumn<Kurucu>("kurucu");
        QTest::addColumn<QString>("varsayilan_metin");
        QTest::addColumn<QString>("sunucu_yolu");   // what the default button would send
        QTest::addColumn<QStringList>("enter_almayan");

        QTest::newRow("hata bildir")
            << Kurucu([](ApiClient& api, const QJsonObject&) {
                   // This runs again for each dialog built: a row with two secondary buttons
                   // builds 1 + 2 * 3 = 7 of them.
                   hata_kaydi::kaydet(hata_kaydi::ISTISNA, "KeyError: 'tutar'", "Traceback");
                   return std::make_unique<HataBildirimPenceresi>(api);
               })
            << QStringLiteral("Gönder") << QStringLiteral("/hatalar") << QStringList();
        QTest::newRow("guncelleme")
            << Kurucu([](ApiClient& api, const QJsonObject& s) { return std::make_unique<GuncellemePenceresi>(api, s); })
            << QStringLiteral("İndir ve kur") << QStringLiteral("/surum/indir") << QStringList();
        QTest::newRow("kart")
            << Kurucu([](ApiClient&, const QJsonObject&) {
                   return std::make_unique<CardDialog>(QStringLiteral("Kasa"),
                                                       QList<KartAlani>{KartAlani{QStringLiteral("ad"), QStringLiteral("Adı")}});
               })
            << QStringLiteral("Kaydet") << QString() << QStringList{QStringLiteral("Vazgeç")};
        QTest::newRow("sayfa secimi")
            << Kurucu([](ApiClient&, const QJsonObject&) { return std::make_unique<SayfaSecimi>(); })
            << QStringLiteral("Devam") << QString() << QStringList();
        QTest::newRow("stok sifirlama")
            << Kurucu([](ApiClient&, const QJsonObject&) {
                   return std::make_unique<StokSifirlamaPenceresi>(
                       QJsonObject{{"urun_adi", "Domates"}, {"kalan_kg", "12.5"}, {"kalan_koli", 3}});
               })
            << QString() << QString() << QStringList();
    }
    // Works in two passes: one dialog is opened only to collect the button texts, then a new
    // dialog is built for each pair of text and key, because a press may close the dialog or
    // change its state.
    void dugmeler()
    {
        QFETCH(Kurucu, kurucu);
        QFETCH(QString, varsayilan_metin);
        QFETCH(QString, sunucu_yolu);
        QFETCH(QStringList, enter_almayan);
        ApiClient api(sunucu->adres());

        // The buttons of one fresh dialog, by text.
        QStringList metinler;
        {
            // The dialog dies at the end of this block, so texts are kept instead of button
            // pointers.
            auto d = kurucu(api, surum);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            QPushButton* v = varsayilan(d.get());
            QVERIFY(v);
            if (!varsayilan_metin.isEmpty())
                QCOMPARE(v->text(), varsayilan_metin);
            for (QPushButton* b : ikincil_dugmeler(d.get()))
                metinler << b->text();
        }
        // Without a secondary button the loops below would check nothing and the row would pass.
        QVERIFY(!metinler.isEmpty());

        for (const QString& metin : std::as_const(metinler)) {
            for (const Qt::Key tus : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                // Cleared before the dialog is built, so requests sent while it opens count as
                // well as those of the key press.
                QVERIFY(sunucu->istekleri_temizle());
                auto d = kurucu(api, surum);
                d->show();
                QVERIFY(QTest::qWaitForWindowExposed(d.get()));
                // Both buttons are looked up before the focus moves: an auto-default QPushButton
                // becomes the default one when it takes the focus, and a later search could return
                // the focused button itself.
                QPushButton* v = varsayilan(d.get());
                QPushButton* b = nullptr;
                for (QPushButton* x : ikincil_dugmeler(d.get()))
                    if (x->text() == metin)
                        b = x;
                QVERIFY(b);
                QSignalSpy varsayilana(v, &QPushButton::clicked);
                QSignalSpy odaktakine(b, &QPushButton::clicked);
                // A question the button may ask is declined.
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
                b->setFocus(Qt::TabFocusReason);
                QVERIFY(b->hasFocus());
                // The keypad's Enter carries the keypad modifier, as it does from a real keyboard;
                // Return and Space come without one.
                QTest::keyClick(b, tus, tus == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                // Names the failing case with the key in hex: "Vazgeç / 1000004" is Return,
                // 1000005 is Enter and 20 is Space.
                const QString satir = metin + QStringLiteral(" / ") + QString::number(int(tus), 16);
                QVERIFY2(varsayilana.isEmpty(), qPrintable(satir));
                // For "Vazgeç" on the card, Return and Enter must give 0 clicks and Space 1; a
                // button not in the list must give 1 for all three keys.
                const bool basilmaz = tus != Qt::Key_Space && enter_almayan.contains(metin);
                QVERIFY2(odaktakine.size() == (basilmaz ? 0 : 1), qPrintable(satir));
                // QDialog::Rejected is 0 too, so the result only rules out an accept; that the
                // dialog is still visible rules out a reject.
                if (basilmaz)
                    QVERIFY2(d->isVisible() && d->result() == 0, qPrintable(satir));
                if (!sunucu_yolu.isEmpty())
                    QVERIFY2(istek_sayisi(sunucu_yolu) == 0, qPrintable(satir));
                // A button that asked nothing leaves its prepared answer unused; it must not reach
                // the next round.
                DiyalogCevaplayici::temizle();
            }
        }
    }

    // The counterpart of dugmeler(): with the focus in a text field, Return must still accept the
    // dialog.
    void satirdaki_enter_varsayilani_basar()
    {
        QVERIFY(sunucu->istekleri_temizle());
        bool kaydedildi = false;
        CardDialog d(QStringLiteral("Kasa"), {KartAlani{QStringLiteral("ad"), QStringLiteral("Adı")}});
        connect(&d, &QDialog::accepted, this, [&] { kaydedildi = true; });
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* alan = d.findChild<QLineEdit*>();
        QVERIFY(alan);
        alan->setFocus();
        QTest::keyClicks(alan, QStringLiteral("Merkez"));
        QTest::keyClick(alan, Qt::Key_Return);
        // Checked without waiting, so the dialog has to be accepted while the key event is being
        // handled.
        QVERIFY(kaydedildi);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
};

TARVELO_TEST_MAIN(DiyalogEnterTesti)
#include "tst_diyalog_enter.moc"
