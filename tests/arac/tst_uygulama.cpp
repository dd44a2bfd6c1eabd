#include "hata_kaydi.h"
#include "test_destek.h"
#include "uygulama.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <cstring>
#include <pthread.h>
#include <stdexcept>
#include <thread>

namespace {
QList<QJsonObject> istisnalar()
{
    QList<QJsonObject> r;
    for (const QJsonObject& k : hata_kaydi::kayitlar())
        if (k.value("tur").toString() == hata_kaydi::ISTISNA)
            r << k;
    return r;
}

QJsonObject dosyadaki_son_kayit()
{
    QFile f(hata_kaydi::dosya());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> s = f.readAll().trimmed().split('\n');
    return QJsonDocument::fromJson(s.last()).object();
}
} // namespace

// The child processes of `sonlandirma`: an error thrown where nothing catches it.
__attribute__((noinline)) void kacak_firlat(const char* ne)
{
    if (std::strcmp(ne, "is") == 0)
        throw std::runtime_error("kaçak hata");
    throw std::logic_error("ana kaçak");
}

// Thrown from a slot; a named function so that it can be found in the recorded stack.
__attribute__((noinline)) void kaydet_dugmesi_bozuk(int sayi)
{
    throw std::runtime_error("Kayıt bozuk: " + std::to_string(sayi));
}

class UygulamaTesti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        hata_kaydi::kur();
        QVERIFY(qobject_cast<Uygulama*>(QCoreApplication::instance()));
    }
    void init() { hata_kaydi::temizle(); }

    // A timer's slot that throws: one record, and the loop keeps running timers.
    void zamanlayici_yuvasi()
    {
        bool sonraki = false;
        QTimer::singleShot(1, [] { throw std::runtime_error("zamanlayıcıda patladı"); });
        QTimer::singleShot(20, [&] { sonraki = true; });
        QTRY_VERIFY(sonraki);
        const QList<QJsonObject> k = istisnalar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].value("ozet").toString(), QStringLiteral("std::runtime_error: zamanlayıcıda patladı"));
        const QString ayrinti = k[0].value("ayrinti").toString();
        QVERIFY2(ayrinti.startsWith(QStringLiteral("std::runtime_error: zamanlayıcıda patladı\n\nAlıcı: ")), qPrintable(ayrinti));
        QVERIFY2(ayrinti.contains(QStringLiteral("olay: Timer")), qPrintable(ayrinti));
        QCOMPARE(k[0].value("ekran").toString(), QString());
    }

    // A click whose slot throws, twice: the button and the window go on working.
    void dugme_tiklamasi()
    {
        QPushButton dugme(QStringLiteral("Kaydet"));
        int tiklama = 0;
        connect(&dugme, &QPushButton::clicked, [&] { kaydet_dugmesi_bozuk(++tiklama); });
        dugme.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dugme));
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QCOMPARE(tiklama, 2);
        const QList<QJsonObject> k = istisnalar();
        QCOMPARE(k.size(), 2);
        QCOMPARE(k[1].value("ozet").toString(), QStringLiteral("std::runtime_error: Kayıt bozuk: 1"));
        QCOMPARE(k[0].value("ozet").toString(), QStringLiteral("std::runtime_error: Kayıt bozuk: 2"));
        QVERIFY(k[0].value("ayrinti").toString().contains(QStringLiteral("Alıcı: QPushButton")));
        QVERIFY(!dugme.isDown());
    }

    // The record is also printed on the standard error output (the packaged program has no
    // console, but a developer's terminal does).
    void standart_hataya_yazilir()
    {
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("TARVELO_UYGULAMA_COCUGU"), QStringLiteral("1"));
        p.setProcessEnvironment(ortam);
        p.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 7);   // the loop went on to its own quit
        const QString hata = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(hata.contains(QStringLiteral("Yakalanmamış hata: std::runtime_error: çocukta patladı")), qPrintable(hata));
    }

    // An error that nothing catches outside an event handler ends the process (C++ cannot
    // go on after it), but the terminate hook records it first, with the stack where it
    // was thrown.
    void sonlandirma_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ayrinti_basi");
        QTest::newRow("iş parçacığı") << "is" << hata_kaydi::IS_PARCACIGI_ISTISNASI
                                      << "İş parçacığı: kacak-is\n\nstd::runtime_error: kaçak hata";
        QTest::newRow("ana iş parçacığı") << "ana" << hata_kaydi::ISTISNA << "std::logic_error: ana kaçak";
    }
    void sonlandirma()
    {
        QFETCH(QString, durum);
        QFETCH(QString, tur);
        QFETCH(QString, ayrinti_basi);
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("TARVELO_SONLANDIRMA_COCUGU"), durum);
        p.setProcessEnvironment(ortam);
        p.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        const QJsonObject k = dosyadaki_son_kayit();
        QCOMPARE(k.value("tur").toString(), tur);
        const QString ayrinti = k.value("ayrinti").toString();
        QVERIFY2(ayrinti.startsWith(ayrinti_basi), qPrintable(ayrinti));
        QVERIFY2(ayrinti.contains(QStringLiteral("kacak_firlat")), qPrintable(ayrinti));
    }

    void cizici_adi()
    {
        const QJsonObject o = hata_kaydi::ortam_nesnesi(hata_kaydi::ortam());
        QCOMPARE(o.value("cizici").toString(), QApplication::style()->objectName());
        QVERIFY(!o.value("cizici").toString().isEmpty());
        QVERIFY(o.value("cizici").toString() != QStringLiteral("?"));
    }
};

int main(int argc, char** argv)
{
    // Children keep their parent's temporary folders, so the parent reads their log.
    const QByteArray cocuk = qgetenv("TARVELO_SONLANDIRMA_COCUGU");
    if (!cocuk.isEmpty()) {
        hata_kaydi::kur();
        if (cocuk == "is") {
            std::thread t([] {
                pthread_setname_np(pthread_self(), "kacak-is");
                kacak_firlat("is");
            });
            t.join();
        }
        kacak_firlat("ana");
        return 0;
    }
    if (qEnvironmentVariableIsSet("TARVELO_UYGULAMA_COCUGU")) {
        // Child of `standart_hataya_yazilir`: a throwing slot, then a normal end.
        Uygulama uygulama(argc, argv);
        hata_kaydi::kur();
        QTimer::singleShot(0, [] { throw std::runtime_error("çocukta patladı"); });
        QTimer::singleShot(10, [] { QCoreApplication::exit(7); });
        return uygulama.exec();
    }
    test_destek::ortami_hazirla();
    Uygulama uygulama(argc, argv);
    UygulamaTesti test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uygulama.moc"
