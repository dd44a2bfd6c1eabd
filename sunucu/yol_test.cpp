// Test-only controls under "/_test/" (registered only with --test-controls): reset, fixture
// seed, request log, fault rules, clock override, health settings, connection counters and
// an integrity check. They need no token and write no audit entries.

#include "sema.h"
#include "sirali_yazim.h"
#include "sorgu_plani.h"
#include "sunucu.h"
#include "tohum.h"
#include "yollar.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace test_ic {

// Reads an optional whole number from the body. Absent or null gives `varsayilan`, which is not
// itself held to the range: ariza_ekle passes 0 for a field limited to 100..599 and so can tell
// "not given" apart. A wrong value is added to the field errors and the default returned, so the
// caller goes on reading the other fields.
int tam_sayi(Govde& g, const QString& k, int varsayilan, int en_az, int en_cok)
{
    const QJsonValue v = g.ham(k);
    if (v.isUndefined() || v.isNull())
        return varsayilan;
    // A value that is not a number becomes -1e18, which still fits a qint64; isDouble() below is
    // what refuses it.
    const double d = v.toDouble(-1e18);
    // The round trip through qint64 finds fractions: 2.5 comes back as 2 and is refused, 3.0
    // passes as 3.
    if (!v.isDouble() || d != double(qint64(d)) || d < en_az || d > en_cok) {
        g.hatalar().govde(k, QStringLiteral("%1 ile %2 arasında bir tam sayı olmalı.").arg(en_az).arg(en_cok));
        return varsayilan;
    }
    return int(d);
}

// Checks the whole body before it changes anything. The in-memory state is put back first and is
// not part of the transaction; clearing the tables and seeding the demo data share one
// transaction.
Yanit sifirla(Baglam& b)
{
    AlanHatalari h;
    Govde g(b.govde_istege_bagli(), h);
    const bool demo = g.mantiksal(QStringLiteral("demo")).value_or(false);
    const bool ticaret = g.mantiksal(QStringLiteral("ticaret")).value_or(false);
    const QString sifre = g.metin(QStringLiteral("sifre")).value_or(b.sunucu.ayarlar.demo_parola);
    // Without a `pin`, a `sifre` given in the body serves as both: {"demo": true, "sifre": "4821"}
    // gives pin 4821. The configured pin is used only when the body has neither.
    const QString pin = g.metin(QStringLiteral("pin")).value_or(g.var(QStringLiteral("sifre")) ? sifre : b.sunucu.ayarlar.demo_pin);
    // Checked only for a demo, the one case that uses the two values; a plain reset works whatever
    // the configured defaults are.
    if (demo && !deger::dort_rakam(sifre))
        h.govde(QStringLiteral("sifre"), QStringLiteral("Demo için 4 rakamlı bir parola gerekir (başlatma bayrağı ya da gövdede sifre)."));
    if (demo && !deger::dort_rakam(pin))
        h.govde(QStringLiteral("pin"), QStringLiteral("Kasiyer şifresi 4 rakam olmalı."));
    // Nothing below looks at `h` again, so a new check on the body belongs above this call.
    g.bitir();

    Sunucu& s = b.sunucu;
    s.saat.birak();
    s.kisitlayici.sifirla();
    s.arizalar.temizle();
    s.gunluk.temizle();
    s.calisma_ayarlarini_sifirla();
    // Undoes a piece size set through `ayar`. It is static and not a member of the server, so the
    // calls above do not reach it.
    SiraliYazim::test_parca_boyu = 0;
    s.toplam_baglanti = 0;
    s.istemci_baglantisi = 0;
    Islem t(b.db);
    // References are checked at the commit, when every table is empty.
    b.db.calistir(QStringLiteral("PRAGMA defer_foreign_keys=ON"));
    // With the checks deferred, a parent table may be emptied before its children. A table name
    // cannot be a bound parameter, so it goes into the text; it comes from the schema's list, not
    // from the request.
    for (const QString& tablo : sema::veri_tablolari(b.db))
        b.db.calistir(QStringLiteral("DELETE FROM %1").arg(tablo));
    // Inside the same transaction, so the old rows go and the demo rows arrive in one commit.
    if (demo)
        tohum::demo(b, sifre, pin, ticaret);
    t.onayla();
    return Yanit::tamam(QJsonObject{{QStringLiteral("tamam"), true}});
}

Yanit fikstur(Baglam& b)
{
    const QJsonObject refler = tohum::fikstur(b, b.govde());
    return Yanit::olusturuldu(QJsonObject{{QStringLiteral("ref"), refler}});
}

Yanit istekler(Baglam& b)
{
    bool tamam = false;
    // A missing or unreadable `sonra` counts as 0.
    const qint64 sonra = b.sorgu(QStringLiteral("sonra")).toLongLong(&tamam);
    return Yanit::metin(200, b.sunucu.gunluk.liste(tamam ? sonra : 0));
}

Yanit istekleri_sil(Baglam& b)
{
    b.sunucu.gunluk.temizle();
    return Yanit::bos();
}

Yanit ariza_ekle(Baglam& b)
{
    AlanHatalari h;
    Govde g(b.govde(), h);
    ArizaKurali k;
    // A rule without a method gets "*"; a given one is upper-cased, so "post" is stored as "POST".
    k.yontem = g.metin(QStringLiteral("yontem")).value_or(QStringLiteral("*")).toUpper();
    k.yol = g.zorunlu_metin(QStringLiteral("yol"), mesaj::ZORUNLU);
    k.tur = g.zorunlu_metin(QStringLiteral("tur"), mesaj::ZORUNLU);
    static const QStringList turler{QStringLiteral("gecikme"), QStringLiteral("isleme_sustur"), QStringLiteral("isle_sonra_sustur"),
                                    QStringLiteral("durum")};
    // An empty `tur` is left out here because zorunlu_metin already covers the required field.
    if (!k.tur.isEmpty() && !turler.contains(k.tur))
        h.govde(QStringLiteral("tur"), QStringLiteral("Tür şunlardan biri olmalı: %1.").arg(turler.join(QStringLiteral(", "))));
    k.sayi = tam_sayi(g, QStringLiteral("sayi"), 1, 0, 1000000);
    k.ms = tam_sayi(g, QStringLiteral("ms"), 0, 0, 600000);
    k.kapat = g.mantiksal(QStringLiteral("kapat")).value_or(false);
    // 0 can only mean "not given" or "refused", since an explicit 0 is outside 100..599.
    k.durum = tam_sayi(g, QStringLiteral("durum"), 0, 100, 599);
    // A `durum` of 700 also comes back as 0, but with its error already noted; h.var() keeps it
    // from being reported as missing too.
    if (k.tur == QLatin1String("durum") && k.durum == 0 && !h.var(QStringLiteral("durum")))
        h.govde(QStringLiteral("durum"), mesaj::ZORUNLU);
    const QJsonValue detay = g.ham(QStringLiteral("detail"));
    if (!detay.isUndefined() && !detay.isNull() && !detay.isString() && !detay.isArray())
        h.govde(QStringLiteral("detail"), QStringLiteral("Metin ya da {loc, msg} listesi olmalı."));
    // Null counts as not given. A list is kept as it came; its items are not checked here.
    k.detail = detay.isUndefined() || detay.isNull() ? QJsonValue(QStringLiteral("Test arızası.")) : detay;
    g.bitir();
    const QString id = b.sunucu.arizalar.ekle(k);
    return Yanit::olusturuldu(QJsonObject{{QStringLiteral("id"), id}});
}

// Drops all the rules at once; the id given by ariza_ekle is not used.
Yanit arizalari_sil(Baglam& b)
{
    b.sunucu.arizalar.temizle();
    return Yanit::bos();
}

// `simdi` wins when both fields are given, and `ileri_sn` is then ignored.
Yanit saat_ayarla(Baglam& b)
{
    AlanHatalari h;
    Govde g(b.govde(), h);
    const auto simdi = g.metin(QStringLiteral("simdi"));
    const QJsonValue ileri = g.ham(QStringLiteral("ileri_sn"));
    g.bitir();
    if (simdi) {
        const auto an = SunucuSaati::damga_oku(*simdi);
        // alan_hatasi must not return: `an` is dereferenced right after.
        if (!an)
            alan_hatasi(QStringLiteral("body"), QStringLiteral("simdi"), QStringLiteral("Saat ve ofsetiyle bir zaman olmalı."));
        b.sunucu.saat.ayarla(*an);
    } else if (ileri.isDouble()) {
        // The cast drops a fraction: 1.9 moves the clock by 1.
        b.sunucu.saat.ilerlet(qint64(ileri.toDouble()));
    } else {
        // Also reached when `ileri_sn` is not a number, such as the text "60".
        alan_hatasi(QStringLiteral("body"), QStringLiteral("simdi"), QStringLiteral("simdi ya da ileri_sn verin."));
    }
    return Yanit::tamam(QJsonObject{{QStringLiteral("simdi"), b.simdi()}});
}

Yanit saati_birak(Baglam& b)
{
    b.sunucu.saat.birak();
    return Yanit::bos();
}

// Changes only the settings the body names and answers with all four, so an empty object just
// reads them.
Yanit ayar(Baglam& b)
{
    AlanHatalari h;
    Govde g(b.govde(), h);
    const auto asgari = g.metin(QStringLiteral("asgari_istemci_surumu"));
    const auto surum = g.metin(QStringLiteral("sunucu_surumu"));
    const auto hata = g.mantiksal(QStringLiteral("veritabani_hatasi"));
    // Rows per piece of the lists written on several threads (0: each list's own).
    const QJsonValue parca = b.govde().value(QStringLiteral("liste_parcasi"));
    // The field is read from the body directly and not through `g`, so `g` is told about it before
    // bitir().
    g.yoksay({QStringLiteral("liste_parcasi")});
    // Unlike in tam_sayi, an explicit null is refused here.
    if (!parca.isUndefined() && (!parca.isDouble() || parca.toDouble() < 0 || parca.toDouble() != std::floor(parca.toDouble())))
        h.govde(QStringLiteral("liste_parcasi"), QStringLiteral("Geçersiz sayı."));
    g.bitir();
    // Capped before the cast, as a large number would not fit an int: 5e9 becomes 1000000.
    if (parca.isDouble())
        SiraliYazim::test_parca_boyu = int(std::min(parca.toDouble(), 1e6));
    Sunucu& s = b.sunucu;
    if (asgari)
        s.asgari_istemci_surumu_ayarla(*asgari);
    if (surum)
        s.sunucu_surumu_ayarla(*surum);
    if (hata)
        s.veritabani_hatasi_ayarla(*hata);
    return Yanit::tamam(QJsonObject{{QStringLiteral("asgari_istemci_surumu"), s.asgari_istemci_surumu()},
                                    {QStringLiteral("sunucu_surumu"), s.sunucu_surumu()},
                                    {QStringLiteral("veritabani_hatasi"), s.veritabani_hatasi()},
                                    {QStringLiteral("liste_parcasi"), SiraliYazim::test_parca_boyu.load()}});
}

Yanit baglantilar(Baglam& b)
{
    return Yanit::tamam(QJsonObject{{QStringLiteral("istemci"), double(b.sunucu.istemci_baglantisi.load())},
                                    {QStringLiteral("toplam"), double(b.sunucu.toplam_baglanti.load())}});
}

// Every stored row of every data table but the sessions (a read may touch a session's last
// use), in storage order: a test compares it before and after a refused write.
Yanit dokum(Baglam& b)
{
    QJsonObject o;
    for (const QString& tablo : sema::veri_tablolari(b.db)) {
        if (tablo == QLatin1String("oturum"))
            continue;
        // An empty table still gets its key, with an empty list.
        QJsonArray a;
        // A table without a rowid is stored in the order of its key, which a plain read gives.
        const bool satir_nosuz = metin_degeri(b.db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"), {tablo})
                                     .value_or(QString())
                                     .contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
        for (const QJsonObject& s : satirlar(b.db, QStringLiteral("SELECT * FROM %1%2").arg(tablo, satir_nosuz ? QString() : QStringLiteral(" ORDER BY rowid"))))
            a.append(s);
        o.insert(tablo, a);
    }
    return Yanit::tamam(o);
}

// The query plans of the queries that must find their rows through an index.
Yanit planlar(Baglam& b) { return Yanit::tamam(sorgu_plani::planlar(b.db)); }

// SQLite answers a single row "ok" when it finds no problem, otherwise a row for each problem
// found; the rows are joined by line breaks.
Yanit butunluk(Baglam& b)
{
    QStringList sonuc;
    Sorgu s(b.db, QStringLiteral("PRAGMA integrity_check"));
    while (s.adim())
        sonuc << s.metin(0);
    return Yanit::tamam(QJsonObject{{QStringLiteral("sonuc"), sonuc.join(QLatin1Char('\n'))}});
}

} // namespace test_ic

// Where a path has both POST and DELETE, DELETE undoes what POST set. The handlers live in a
// namespace of their own because stok_yol_ic has a `sifirla` with the same signature.
void test_kontrol_yollari(Yonlendirici& y)
{
    using namespace test_ic;
    y.ekle(QStringLiteral("POST"), QStringLiteral("/_test/sifirla"), Erisim::Acik, sifirla);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/_test/tohum"), Erisim::Acik, fikstur);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/_test/istekler"), Erisim::Acik, istekler);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/_test/istekler"), Erisim::Acik, istekleri_sil);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/_test/ariza"), Erisim::Acik, ariza_ekle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/_test/ariza"), Erisim::Acik, arizalari_sil);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/_test/saat"), Erisim::Acik, saat_ayarla);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/_test/saat"), Erisim::Acik, saati_birak);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/_test/ayar"), Erisim::Acik, ayar);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/_test/baglantilar"), Erisim::Acik, baglantilar);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/_test/butunluk"), Erisim::Acik, butunluk);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/_test/dokum"), Erisim::Acik, dokum);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/_test/planlar"), Erisim::Acik, planlar);
}
