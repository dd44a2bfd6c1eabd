// Pictures of one step of every tour right to left, under an Arabic fixture dictionary (see
// tur_resimleri_ortak.h), and a new user's first visits right to left (tur_ilk_ziyaret_ortak.h). A program of its own: the main window's sheet takes its sides once
// per run.

#include "ceviri.h"
#include "olcek.h"
#include "surum.h"
#include "tema.h"
#include "tur_ilk_ziyaret_ortak.h"
#include "tur_resimleri_ortak.h"

#include <QJsonObject>

class TurResimleriSagdanSolaTesti : public QObject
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
            {"{simdi} / {toplam}", QStringLiteral("{simdi} من {toplam}")},
            {"Kasa / Cari", QStringLiteral("الصندوق / الحسابات")},
            {"Brüt, fire ve net", QStringLiteral("القائم والهدر والصافي")},
            {"Kasa bakiyesi", QStringLiteral("رصيد الصندوق")},
            {"Masraflar", QStringLiteral("المصاريف")},
        }));
        ceviri::yukle(QStringLiteral("ar"));
        QVERIFY(ceviri::sagdan_sola_mi());
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        tema::uygula(*qApp);
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
    }

    void sagdan_sola() { tur_resimleri::resimler(true); }
    // A new user's first visits, right to left (tur_ilk_ziyaret_ortak.h).
    void ilk_ziyaretler() { tur_ilk_ziyaret::her_boyutta(true); }
};

TARVELO_TEST_MAIN(TurResimleriSagdanSolaTesti)
#include "tst_tur_resimleri_sagdan_sola.moc"
