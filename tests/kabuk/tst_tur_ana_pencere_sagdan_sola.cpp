// A tour over the real main window right to left, under an Arabic fixture dictionary
// (see tur_ana_pencere_ortak.h). A program of its own: the main window's sheet takes its
// sides once per run.

#include "tur_ana_pencere_ortak.h"

#include "ceviri.h"
#include "olcek.h"
#include "surum.h"
#include "tema.h"

#include <QJsonObject>

class TurAnaPencereSagdanSolaTesti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", SURUM},
            {"Turu geç  ✕", QStringLiteral("تخطي الجولة  ✕")},
            {"‹ Geri", QStringLiteral("رجوع ›")},
            {"İleri", QStringLiteral("التالي")},
            {"Bitir", QStringLiteral("إنهاء")},
            {"{simdi} / {toplam}", QStringLiteral("{simdi} من {toplam}")},
        }));
        ceviri::yukle(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        tema::uygula(*qApp);
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        QCOMPARE(tema::BAS(), QStringLiteral("right"));
    }

    void sagdan_sola() { tur_ana_pencere::ana_pencerede_tur(true); }
};

TARVELO_TEST_MAIN(TurAnaPencereSagdanSolaTesti)
#include "tst_tur_ana_pencere_sagdan_sola.moc"
