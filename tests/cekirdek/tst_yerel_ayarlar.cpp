/*
 * Checks what the local settings store keeps, converts and forgets, together with the cashier
 * settings and tour records written on top of it, the permission lookup on a user record, and the
 * file modes on disk. The tests share real settings files, so each one starts from a factory reset
 * and writes what it needs. One helper fills the areas with non-default values and another lists
 * the keys left in an area, which lets the reset tests compare before and after. The permission
 * and file mode tests run once per row of their data functions.
 */
#include "kasiyer_ayarlari.h"
#include "parola_kurali.h"
#include "test_destek.h"
#include "tur_kaydi.h"
#include "yerel_ayarlar.h"
#include "yetki.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <sys/stat.h>

namespace {
QString k(const char* a) { return QString::fromLatin1(a); }

// Every key of the inventory, in its area, with a non-default value.
void hepsini_yaz()
{
    yerel_ayarlar::yaz(ISTEMCI_ALANI, k(anahtar::SUNUCU_ADRESI), "http://10.0.0.5:8000");
    yerel_ayarlar::yaz(ISTEMCI_ALANI, k(anahtar::DIL), "en");
    yerel_ayarlar::yaz(ISTEMCI_ALANI, k(anahtar::KURULUM_MODU), "kasiyer");
    // Goes through tur_kaydi because the key is built from tour and user. It lands in
    // ISTEMCI_ALANI beside the six keys written directly, which makes the seven the reset test
    // counts on.
    tur_kaydi::gosterildi_yaz(tur_kaydi::STOK, "u1");
    yerel_ayarlar::yaz(ISTEMCI_ALANI, k(anahtar::SON_KULLANICI), "ayse");
    yerel_ayarlar::yaz(ISTEMCI_ALANI, k(anahtar::SON_DEPO), "d1");
    yerel_ayarlar::yaz(ISTEMCI_ALANI, k(anahtar::GUNCELLEME_SON_DENETIM), "2026-12-01");
    KasiyerAyarlari ka;
    // Warehouse id and name are stored as two keys, so with the six setters below KASIYER_ALANI
    // ends up with eight.
    ka.depoyu_kaydet("d2", "Hal deposu");
    ka.kilit_dakika_yaz(9);
    ka.onay_dakika_yaz(3);
    ka.fis_basligi_yaz(true);
    ka.yazici_adi_yaz("Termal");
    ka.fis_genisligi_mm_yaz(58);
    ka.fis_kagidi_yaz("A5");
    yerel_ayarlar::yaz(OLCEK_ALANI, k(anahtar::GORUNUM_OLCEGI), "0.90");
    yerel_ayarlar::yaz(OLCEK_ALANI, k(anahtar::GORUNUM_OLCEGI_OLCULEN), "0.870");
    yerel_ayarlar::yaz(OLCEK_ALANI, k(anahtar::GORUNUM_OLCEGI_YERLESIM), "1668x641");
    yerel_ayarlar::yaz(OLCEK_ALANI, k(anahtar::GUNSONU_SAATI), "19:00");
    yerel_ayarlar::yaz(OLCEK_ALANI, k(anahtar::GUNSONU_SON_HATIRLATMA), "2026-12-01");
    yerel_ayarlar::yaz(OLCEK_ALANI, k(anahtar::OTOMATIK_KILIT_DAKIKA), 15);
}

// allKeys also lists keys inside groups by their full path, so a tour key such as "tur/stok/..."
// counts as one entry.
QStringList anahtarlar(const AyarAlani& alan)
{
    auto s = yerel_ayarlar::ac(alan);
    return s->allKeys();
}

// With anahtarli false the "yetkiler" key is left out altogether, which is a different record from
// one holding the key with a null value; the permission rows need both.
QJsonObject kullanici(const QJsonValue& yetkiler, bool anahtarli = true)
{
    QJsonObject o{{"id", "u1"}, {"kullanici_adi", "ayse"}};
    if (anahtarli)
        o["yetkiler"] = yetkiler;
    return o;
}
} // namespace

class YerelAyarlarTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before each test function and again before each data row, so no value
    // written by one test can satisfy or break the next.
    void init() { yerel_ayarlar::fabrika_ayarlari(); }

    void ayar_sifirlama_yalniz_yuzu_birakir()
    {
        hepsini_yaz();
        QVERIFY(anahtarlar(ISTEMCI_ALANI).size() >= 7);
        QCOMPARE(anahtarlar(KASIYER_ALANI).size(), 8);
        QCOMPARE(anahtarlar(OLCEK_ALANI).size(), 6);
        yerel_ayarlar::ayarlari_sifirla();
        // Comparing the whole list proves both halves at once: the setup mode survives, and the
        // server address, language, last user and tour record do not.
        QCOMPARE(anahtarlar(ISTEMCI_ALANI), QStringList{k(anahtar::KURULUM_MODU)});
        QCOMPARE(*yerel_ayarlar::metin(ISTEMCI_ALANI, k(anahtar::KURULUM_MODU)), QStringLiteral("kasiyer"));
        QVERIFY(anahtarlar(KASIYER_ALANI).isEmpty());
        QVERIFY(anahtarlar(OLCEK_ALANI).isEmpty());
        // With the keys gone the getters fall back to their defaults: 5 instead of the written 9,
        // "A4" instead of "A5".
        KasiyerAyarlari ka;
        QCOMPARE(ka.kilit_dakika(), 5);
        QCOMPARE(ka.fis_kagidi(), QStringLiteral("A4"));
        QVERIFY(!tur_kaydi::gosterildi_mi(tur_kaydi::STOK, "u1"));
    }

    // With no setup mode stored, the reset must not create an empty one while preserving it.
    void sifirlama_yuz_yokken_hepsini_bosaltir()
    {
        yerel_ayarlar::yaz(ISTEMCI_ALANI, k(anahtar::DIL), "en");
        yerel_ayarlar::ayarlari_sifirla();
        for (const AyarAlani& a : ALANLAR)
            QVERIFY(anahtarlar(a).isEmpty());
    }

    // Unlike ayarlari_sifirla, the factory reset takes the setup mode too.
    void fabrika_sifirlama_her_seyi_siler()
    {
        hepsini_yaz();
        yerel_ayarlar::fabrika_ayarlari();
        for (const AyarAlani& a : ALANLAR)
            QVERIFY(anahtarlar(a).isEmpty());
    }

    void alanlar_ve_metin_degerler()
    {
        // hepsini_yaz fills its areas by hand; an area added to ALANLAR but not there would pass
        // the emptiness checks without ever having held a key.
        QCOMPARE(ALANLAR.size(), std::size_t(3));
        QCOMPARE(QString::fromLatin1(ALANLAR[2].kurum), QStringLiteral("Zerbonat"));
        // Values come back as text on Linux; readers convert, and rubbish counts as absent.
        yerel_ayarlar::yaz(OLCEK_ALANI, k(anahtar::OTOMATIK_KILIT_DAKIKA), "abc");
        QVERIFY(!yerel_ayarlar::tam_sayi(OLCEK_ALANI, k(anahtar::OTOMATIK_KILIT_DAKIKA)));
        yerel_ayarlar::yaz(OLCEK_ALANI, k(anahtar::OTOMATIK_KILIT_DAKIKA), 30);
        QCOMPARE(*yerel_ayarlar::tam_sayi(OLCEK_ALANI, k(anahtar::OTOMATIK_KILIT_DAKIKA)), 30);
        // Truth words are matched regardless of case, and an unknown word gives no value rather
        // than false, so a caller can still apply its own default.
        yerel_ayarlar::yaz(ISTEMCI_ALANI, "x", "TRUE");
        QCOMPARE(*yerel_ayarlar::mantiksal(ISTEMCI_ALANI, "x"), true);
        yerel_ayarlar::yaz(ISTEMCI_ALANI, "x", "belki");
        QVERIFY(!yerel_ayarlar::mantiksal(ISTEMCI_ALANI, "x"));
    }

    void kasiyer_ayarlari_sinirlari()
    {
        KasiyerAyarlari ka;
        QCOMPARE(ka.onay_dakika(), 1);
        QCOMPARE(ka.fis_genisligi_mm(), 80);
        QVERIFY(!ka.fis_basligi());
        // The upper limit is 5, so 9 reads back as 5.
        ka.onay_dakika_yaz(9);
        QCOMPARE(ka.onay_dakika(), 5);
        // Written past the setter, so the getter itself has to raise 0 to the minimum of 1; a
        // hand-edited file gets the same treatment.
        yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::ONAY_DAKIKA), 0);
        QCOMPARE(ka.onay_dakika(), 1);
        // Here 0 is a legal value, so -3 stops at 0 and not at 1.
        ka.kilit_dakika_yaz(-3);
        QCOMPARE(ka.kilit_dakika(), 0);
        yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_BASLIGI), "Yes");
        QVERIFY(ka.fis_basligi());
        ka.fis_kagidi_yaz("a5");
        QCOMPARE(ka.fis_kagidi(), QStringLiteral("A5"));
        // An unknown paper size falls back to "A4"; it does not keep the "A5" stored just before.
        ka.fis_kagidi_yaz("Letter");
        QCOMPARE(ka.fis_kagidi(), QStringLiteral("A4"));
        ka.yazici_adi_yaz("  Termal 80  ");
        QCOMPARE(ka.yazici_adi(), QStringLiteral("Termal 80"));
    }

    void tur_kaydi_kullanici_basina()
    {
        QCOMPARE(tur_kaydi::TURLAR.size(), 11);
        // An empty user id is filed under "bilinmeyen", so a tour can be recorded with nobody
        // signed in.
        QCOMPARE(tur_kaydi::anahtar(tur_kaydi::KASA, QString()), QStringLiteral("tur/kasa/bilinmeyen"));
        QVERIFY(!tur_kaydi::gosterildi_mi(tur_kaydi::KASA, QString()));
        tur_kaydi::gosterildi_yaz(tur_kaydi::KASA, QString());
        QVERIFY(tur_kaydi::gosterildi_mi(tur_kaydi::KASA, QString()));
        QVERIFY(yerel_ayarlar::var_mi(ISTEMCI_ALANI, "tur/kasa/bilinmeyen"));
        tur_kaydi::gosterildi_yaz(tur_kaydi::STOK, "u1");
        tur_kaydi::gosterildi_yaz(tur_kaydi::STOK, "u2");
        // Only u1's records go: u2's and those of the unnamed user must outlive it.
        tur_kaydi::sifirla("u1");
        QVERIFY(!tur_kaydi::gosterildi_mi(tur_kaydi::STOK, "u1"));
        QVERIFY(tur_kaydi::gosterildi_mi(tur_kaydi::STOK, "u2"));
        QVERIFY(tur_kaydi::gosterildi_mi(tur_kaydi::KASA, QString()));
        // Caught by hand because the message text is checked as well as the type; QFAIL is reached
        // only if nothing was thrown.
        try {
            tur_kaydi::gosterildi_yaz("uydurma", "u1");
            QFAIL("unknown tour accepted");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Tanınmayan tur adı: uydurma"));
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, tur_kaydi::gosterildi_mi("", "u1"));
    }

    void yetkiler_data()
    {
        QTest::addColumn<QJsonValue>("kayit");
        QTest::addColumn<bool>("devir");
        QTest::addColumn<bool>("alis");
        // Null, a missing key and no record at all grant everything, whereas an empty list or a
        // value of the wrong type grants nothing. The text "alis" therefore fails even when "alis"
        // is the permission asked for.
        QTest::newRow("null her sey") << QJsonValue(kullanici(QJsonValue::Null)) << true << true;
        QTest::newRow("bos liste hicbiri") << QJsonValue(kullanici(QJsonArray{})) << false << false;
        QTest::newRow("metin hicbiri") << QJsonValue(kullanici(QStringLiteral("alis"))) << false << false;
        QTest::newRow("anahtarsiz her sey") << QJsonValue(kullanici(QJsonValue(), false)) << true << true;
        QTest::newRow("giris yok her sey") << QJsonValue() << true << true;
        QTest::newRow("alis satis") << QJsonValue(kullanici(QJsonArray{"alis", "satis"})) << false << true;
    }
    void yetkiler()
    {
        QFETCH(QJsonValue, kayit);
        QFETCH(bool, devir);
        QFETCH(bool, alis);
        QCOMPARE(var_mi(kayit, QStringLiteral("devir")), devir);
        QCOMPARE(var_mi(kayit, QStringLiteral("alis")), alis);
    }

    void parola_hanesi() { QCOMPARE(HANE, 4); }

    // The settings files hold the server address, the last user and the terminal's setup:
    // readable by the user alone, whether made now or left by an earlier version under
    // the usual umask.
    void dosyalar_yalniz_kullanicinin_data()
    {
        QTest::addColumn<int>("alan");
        QTest::addColumn<bool>("onceden_var");
        // Each area gives two rows, one with no file beforehand and one with an existing file, so
        // three areas make six runs.
        for (int i = 0; i < int(ALANLAR.size()); ++i) {
            const QString ad = QStringLiteral("%1/%2").arg(QString::fromLatin1(ALANLAR[i].kurum),
                                                           QString::fromLatin1(ALANLAR[i].uygulama));
            QTest::newRow(qPrintable(ad + QStringLiteral(" yeni"))) << i << false;
            QTest::newRow(qPrintable(ad + QStringLiteral(" eski dosya"))) << i << true;
        }
    }
    void dosyalar_yalniz_kullanicinin()
    {
        QFETCH(int, alan);
        QFETCH(bool, onceden_var);
        // Under 022 an ordinarily created file gets 0666 less 022, which is 0644, so a final 0600
        // can only come from the settings code. The mask belongs to the whole process, hence the
        // old one is kept and put back after the writes.
        const mode_t eski_maske = ::umask(022);
        const AyarAlani a = ALANLAR[alan];
        const QString yol = yerel_ayarlar::ac(a)->fileName();
        QFile::remove(yol);
        if (onceden_var) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Keys without a group live under [General] in the INI format, so this line reads back
            // as plain "son_depo".
            f.write("[General]\nson_depo=d1\n");
            f.close();
            QVERIFY(QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                   | QFileDevice::ReadOther));
        }
        yerel_ayarlar::yaz(a, QStringLiteral("deneme"), QStringLiteral("değer"));
        yerel_ayarlar::yaz(a, QStringLiteral("deneme2"), 2);   // a second write replaces the file again
        ::umask(eski_maske);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(yol).constData(), &st), 0);
        // st_mode also carries the file type, so only the permission bits are compared.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QCOMPARE(yerel_ayarlar::metin(a, QStringLiteral("deneme")), std::optional<QString>(QStringLiteral("değer")));
        // Tightening the mode of an existing file must not cost its contents.
        if (onceden_var)
            QCOMPARE(yerel_ayarlar::metin(a, QStringLiteral("son_depo")), std::optional<QString>(QStringLiteral("d1")));
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included here, after the
// class, for its slots to be found and linked.
TARVELO_TEST_MAIN(YerelAyarlarTesti)
#include "tst_yerel_ayarlar.moc"
