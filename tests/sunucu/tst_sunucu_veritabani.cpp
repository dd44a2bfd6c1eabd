// The stand-in's database layer in this process: each thread's reading connection belongs to
// the database it was opened for, also when another database takes its place.

#include "veritabani.h"

#include <QTemporaryDir>
#include <QTest>
#include <optional>

class TstSunucuVeritabani : public QObject
{
    Q_OBJECT

    static void dosyayi_yaz(Veritabani& db, int deger)
    {
        db.calistir(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (%1)").arg(deger));
    }
    static int oku(Veritabani& db)
    {
        const std::optional<QJsonObject> r = tek_satir(db, QStringLiteral("SELECT x FROM t"));
        return r ? r->value(QStringLiteral("x")).toInt() : -1;
    }

private slots:
    // One file after another read on the same thread, outside a request (as a start-up or a
    // tool that builds several files does) and inside one: each read sees its own file.
    void sirayla_acilan_dosyalar_data()
    {
        QTest::addColumn<bool>("ayni_nesne");
        QTest::addColumn<bool>("istekte");
        QTest::newRow("new database where the closed one stood") << false << false;
        QTest::newRow("new database where the closed one stood, in a request") << false << true;
        QTest::newRow("the same database opened again") << true << false;
    }
    void sirayla_acilan_dosyalar()
    {
        QFETCH(bool, ayni_nesne);
        QFETCH(bool, istekte);
        QTemporaryDir klasor;
        QVERIFY(klasor.isValid());
        std::optional<Veritabani> db;
        for (int i = 1; i <= 3; ++i) {
            if (!ayni_nesne || !db)
                db.emplace();
            db->ac(klasor.filePath(QStringLiteral("v%1.sqlite").arg(i)));
            dosyayi_yaz(*db, i);
            if (istekte)
                db->okuma_kapsami_ac();
            try {
                QCOMPARE(oku(*db), i);
            } catch (const VeritabaniHatasi& h) {
                QFAIL(qPrintable(QStringLiteral("file %1: %2").arg(i).arg(QString::fromStdString(h.what()))));
            }
            if (istekte)
                db->okuma_bitir();
            if (!ayni_nesne)
                db.reset();
        }
    }
};

QTEST_GUILESS_MAIN(TstSunucuVeritabani)
#include "tst_sunucu_veritabani.moc"
