#include "ceviri.h"
#include "ikon.h"
#include "tema.h"
#include "test_destek.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

class TemaTesti : public QObject
{
    Q_OBJECT

    void arapca_sozluk_kur()
    {
        const QString klasor = test_destek::gecici_kok() + QStringLiteral("/diller");
        QDir().mkpath(klasor);
        QFile f(klasor + QStringLiteral("/ar.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"_surum", "0.4.42"}, {"Kaydet", QStringLiteral("حفظ")}}).toJson());
        f.close();
        ceviri::sozluk_klasorunu_ayarla(klasor);
    }

private slots:
    void yonler_dile_gore()
    {
        ceviri::yukle(QStringLiteral("tr"));
        tema::yonleri_belirle();
        QCOMPARE(tema::BAS(), QStringLiteral("left"));
        QCOMPARE(tema::SON(), QStringLiteral("right"));

        arapca_sozluk_kur();
        ceviri::yukle(QStringLiteral("ar"));
        // Held for the run until fixed again.
        QCOMPARE(tema::BAS(), QStringLiteral("left"));
        tema::yonleri_belirle();
        QCOMPARE(tema::BAS(), QStringLiteral("right"));
        QCOMPARE(tema::SON(), QStringLiteral("left"));

        ceviri::yukle(QStringLiteral("tr"));
        tema::yonleri_belirle();
        QCOMPARE(tema::BAS(), QStringLiteral("left"));
    }

    void bilinmeyen_ikon_bos()
    {
        QVERIFY(ikon(QStringLiteral("boyle-bir-ikon-yok"), QColor(Qt::red), 16).isNull());
    }
};

TARVELO_TEST_MAIN(TemaTesti)
#include "tst_tema.moc"
