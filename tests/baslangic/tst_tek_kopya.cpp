// One running copy per user: the guard in this process, the program as a second and third
// process, a copy killed with SIGKILL, and the window raiser.

#include "baslangic.h"
#include "platform.h"
#include "program_sureci.h"
#include "tek_kopya.h"
#include "test_destek.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

#include <unistd.h>

using program_sureci::Ev;
using program_sureci::Program;

class TekKopyaTesti : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { nobeti_birak(); }

    void ad_kullaniciya_ozel_ve_kullanici_klasorunde()
    {
        const QString kullanici = platform::isletim_sistemi_kullanicisi();
        QVERIFY(!kullanici.isEmpty());
        QCOMPARE(tek_kopya::ad(), QStringLiteral("Tarvelo.tek-kopya.") + kullanici);
        QCOMPARE(tek_kopya::soket_yolu(), test_destek::gecici_kok() + QStringLiteral("/runtime/") + tek_kopya::ad());
    }

    void nobet_alinir_birakilir()
    {
        QVERIFY(!baska_kopya_var_mi());
        nobeti_birak();   // nothing held: nothing happens

        Nobetci* n = nobeti_devral();
        QVERIFY(n->dinliyor_mu());
        QCOMPARE(nobeti_devral(), n);   // one guard per process
        QSignalSpy cagri(n, &Nobetci::cagrildi);

        // The socket is the user's alone.
        const QFileInfo soket(tek_kopya::soket_yolu());
        QVERIFY(soket.exists());
        QCOMPARE(soket.ownerId(), uint(geteuid()));
        const QFileDevice::Permissions baskalari = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY2(!(soket.permissions() & baskalari), qPrintable(QString::number(int(soket.permissions()), 16)));
        QVERIFY(!(QFileInfo(soket.absolutePath()).permissions() & baskalari));

        QVERIFY(baska_kopya_var_mi());
        QVERIFY(cagri.wait(2000));
        QVERIFY(baska_kopya_var_mi());
        QTRY_COMPARE(cagri.count(), 2);

        nobeti_birak();
        QVERIFY(!QFileInfo::exists(tek_kopya::soket_yolu()));
        QVERIFY(!baska_kopya_var_mi());
    }

    void ikinci_program_ilkini_gorur_ve_cikar()
    {
        // This test is the running copy; the program, started by the same user, knocks.
        Nobetci* n = nobeti_devral();
        QSignalSpy cagri(n, &Nobetci::cagrildi);
        Program ikinci({QStringLiteral("--kasiyer")}, nullptr);
        QCOMPARE(ikinci.bitmesini_bekle(), 0);
        QCOMPARE(cagri.count(), 1);
        QCOMPARE(ikinci.satirlar(QStringLiteral("[ileti]")),
                 QStringList{QStringLiteral("[ileti] Tarvelo zaten açık: Program bu bilgisayarda zaten çalışıyor. "
                                            "Açık olan pencere öne getirildi.")});
        // It ends before it prints its environment line.
        QVERIFY(ikinci.satirlar(QStringLiteral("[ortam]")).isEmpty());
    }

    void iki_program_ve_sigkill()
    {
        Ev ev(QStringLiteral("kasiyer"));
        Program birinci({}, &ev);
        QVERIFY2(birinci.satir_bekle(QStringLiteral("[ortam]")), qPrintable(birinci.hepsi()));

        Program ikinci({QStringLiteral("--ana")}, &ev);
        QCOMPARE(ikinci.bitmesini_bekle(), 0);
        QCOMPARE(ikinci.satirlar(QStringLiteral("[ileti] Tarvelo zaten açık")).size(), 1);
        QVERIFY2(birinci.satir_bekle(QStringLiteral("[cagrildi]")), qPrintable(birinci.hepsi()));
        QCOMPARE(birinci.surec.state(), QProcess::Running);

        // A crash leaves the socket behind; the next start still becomes the running copy.
        birinci.surec.kill();
        QVERIFY(birinci.surec.waitForFinished(5000));
        QVERIFY(QFileInfo::exists(ev.yol(QStringLiteral("runtime/")) + tek_kopya::ad()));
        Program ucuncu({}, &ev);
        QVERIFY2(ucuncu.satir_bekle(QStringLiteral("[ortam]")), qPrintable(ucuncu.hepsi()));
        QVERIFY(ucuncu.satirlar(QStringLiteral("[ileti]")).isEmpty());

        // And it answers the next knock in its turn.
        Program dorduncu({}, &ev);
        QCOMPARE(dorduncu.bitmesini_bekle(), 0);
        QCOMPARE(dorduncu.satirlar(QStringLiteral("[ileti]")).size(), 1);
        QVERIFY(ucuncu.satir_bekle(QStringLiteral("[cagrildi]")));
    }

    void baska_kullanicinin_evi_ayri_kopyadir()
    {
        // Another user has another runtime folder and name: both copies run.
        Ev bir(QStringLiteral("kasiyer")), iki(QStringLiteral("kasiyer"));
        Program a({}, &bir);
        QVERIFY(a.satir_bekle(QStringLiteral("[ortam]")));
        Program b({}, &iki);
        QVERIFY2(b.satir_bekle(QStringLiteral("[ortam]")), qPrintable(b.hepsi()));
        QVERIFY(b.satirlar(QStringLiteral("[ileti]")).isEmpty());
    }

    void cagri_pencereleri_one_getirir()
    {
        QWidget kucuk;
        kucuk.resize(300, 200);
        kucuk.showMinimized();
        QWidget acik;
        acik.resize(300, 200);
        acik.show();
        QTRY_VERIFY(kucuk.isMinimized());
        QWidget gizli;   // never shown: stays hidden
        baslangic::pencereleri_one_getir();
        QTRY_VERIFY(!kucuk.isMinimized());
        QVERIFY(kucuk.isVisible());
        QVERIFY(acik.isVisible());
        QVERIFY(!gizli.isVisible());
    }
};

TARVELO_TEST_MAIN(TekKopyaTesti)
#include "tst_tek_kopya.moc"
