// Login and session paths ("/oturum/..."): password and PIN login with throttling, the login
// list, the session's own user, logout and password change.

#include "denetim.h"
#include "kripto.h"
#include "oturum.h"
#include "sunucu.h"
#include "yol_kullanicilar.h"
#include "yollar.h"

#include <QCollator>
#include <QJsonArray>
#include <QLocale>
#include <algorithm>

namespace oturum_ic {

// Sent with 403 by both logins, and only after the password or PIN has proved right, so a wrong
// guess never shows that an account is passive.
const QString PASIF = QStringLiteral("Hesabınız pasif. Yöneticinize başvurun.");

// Callers put nothing after this call: `oturum::kilitli` must leave by an exception, as the
// attribute promises that control does not come back.
[[noreturn]] void kisitli(int saniye) { oturum::kilitli(saniye); }

// A throttle lock that has just begun is noted once in the audit log.
void kilitleri_yaz(Baglam& b, const QStringList& kilitler, const QString& ad, const QString& tenant)
{
    // Most failed attempts start no lock, and those should open no transaction.
    if (kilitler.isEmpty())
        return;
    Islem t(b.db);
    for (const QString& k : kilitler) {
        // Names what was locked: "ad" gives the user name, "genel" the PIN logins as a whole, and
        // any other key is taken as a lock on the caller's address.
        const QString kim = k == QLatin1String("ad") ? ad
            : k == QLatin1String("genel")            ? QStringLiteral("tüm kasiyer şifresi girişleri")
                                                     : QStringLiteral("adres %1").arg(b.uzak_adres());
        // The name goes into the last field only for a lock on the name; the other locks belong to
        // no single user.
        DenetimGirdisi g{QStringLiteral("giris"), QStringLiteral("oturum"), {}, {},
                         QStringLiteral("Hatalı giriş denemeleri nedeniyle giriş geçici olarak kilitlendi: %1").arg(kim), {}, {}, tenant,
                         k == QLatin1String("ad") ? std::optional<QString>(ad) : std::nullopt};
        denetim::yaz(b, g);
    }
    // Committed here because the callers throw their 401 or 400 right after this returns; the
    // entry has to be stored by then.
    t.onayla();
}

// A login that passed: a new session, its audit entry, and the reply.
Yanit girildi(Baglam& b, const QJsonObject& kullanici, const QString& yol)
{
    // Set before the rest, since the session and the audit entry below both read the user from
    // `b.ben`.
    b.ben = oturum::kimlik(kullanici);
    // The session and its audit entry share one transaction, so neither is stored without the
    // other.
    Islem t(b.db);
    const QString jeton = oturum::ac(b, b.ben->kullanici_id, b.ben->tenant_id);
    denetim::yaz(b, {QStringLiteral("giris"), QStringLiteral("oturum"), b.ben->kullanici_id, {},
                     QStringLiteral("Oturum açıldı: %1 (%2)").arg(b.ben->kullanici_adi, yol), {}, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(QJsonObject{{QStringLiteral("jeton"), jeton}, {QStringLiteral("kullanici"), kullanici_kaydi(b, kullanici)}});
}

// A text field of a login body: what was typed, untrimmed for secrets.
// Checks `gizli` against the hash column `sutun` of the user `u` found, outside the lock.
// Nobody found still costs one derivation, so the answer time does not tell names. The row
// is read again afterwards: the login counts only if the hash did not change meanwhile.
// Gives that fresh row, or nothing for a failed attempt.
std::optional<QJsonObject> dogrulanan(Baglam& b, const std::optional<QJsonObject>& u, const QString& gizli, const QString& sutun)
{
    const QString ozet = u ? u->value(sutun).toString() : kripto::sahte_ozet(b.sunucu.ayarlar.kdf_turu);
    bool dogru = false;
    // Other requests may change the database while this runs, so only texts already in hand are
    // used inside.
    b.kilitsiz([&] { dogru = kripto::parola_dogru(gizli, ozet); });
    // Read by id, so a user deleted during the derivation gives no row and the login fails. The
    // callers test `aktif` on this row, so a user made passive in the meantime is refused too.
    const auto simdi = u ? tek_satir(b.db, QStringLiteral("SELECT * FROM kullanici WHERE id=?"), {u->value(QStringLiteral("id")).toString()})
                         : std::optional<QJsonObject>();
    if (!u || !dogru || !simdi || simdi->value(sutun) != u->value(sutun))
        return std::nullopt;
    return simdi;
}

// On a missing, non-text or empty value the error is recorded in `h` and an empty string returned,
// so a caller must run `h.firlat()` before using the result. Text of spaces alone passes, as
// nothing is trimmed.
QString giris_metni(const QJsonObject& g, const QString& k, AlanHatalari& h, const QString& mesaj)
{
    const QJsonValue v = g.value(k);
    if (!v.isString() || v.toString().isEmpty()) {
        h.govde(k, mesaj);
        return QString();
    }
    return v.toString();
}

// The order matters: check the body, count the attempt, verify, then report the outcome to the
// throttle with the same `deneme`. A body with field errors stops at `h.firlat()` and costs no
// attempt.
Yanit giris(Baglam& b)
{
    const QJsonObject g = b.govde();
    AlanHatalari h;
    const QString ad = giris_metni(g, QStringLiteral("kullanici_adi"), h, QStringLiteral("Kullanıcı adı girin."));
    const QString sifre = giris_metni(g, QStringLiteral("sifre"), h, QStringLiteral("Parolanızı girin."));
    for (auto it = g.begin(); it != g.end(); ++it)
        if (it.key() != QLatin1String("kullanici_adi") && it.key() != QLatin1String("sifre"))
            h.govde(it.key(), mesaj::BILINMEYEN_ALAN);
    h.firlat();

    // The same key serves the throttle and the user look-up, so spellings that lead to one account
    // also share one count.
    const QString anahtar = deger::ad_anahtari(ad);
    const QString adres = b.uzak_adres();
    GirisKisitlayici& k = b.sunucu.kisitlayici;
    // Counted before the password is checked, so a burst of attempts cannot all pass the
    // lock while their derivations run; the password is not even checked while locked.
    const GirisKisitlayici::Deneme deneme = k.parola_dene(anahtar, adres, b.an().toMSecsSinceEpoch());
    if (deneme.kilit_sn > 0)
        kisitli(deneme.kilit_sn);
    const auto u = tek_satir(b.db, QStringLiteral("SELECT * FROM kullanici WHERE kullanici_adi_anahtar=?"), {anahtar});
    const auto simdi = dogrulanan(b, u, sifre, QStringLiteral("parola_ozeti"));
    if (!simdi) {
        k.parola_basarisiz(anahtar, deneme);
        // A name that matches nobody has no tenant, so its entry is written with an empty one.
        kilitleri_yaz(b, deneme.kilitlenen, ad.trimmed(), u ? u->value(QStringLiteral("tenant_id")).toString() : QString());
        throw Ret(401, QStringLiteral("Kullanıcı adı veya parola hatalı."));
    }
    // Reported before the `aktif` test: the password was right, so a passive user's login does not
    // count as a failed guess.
    k.parola_basarili(anahtar, adres, deneme);
    if (simdi->value(QStringLiteral("aktif")).toInt() != 1)
        throw Ret(403, PASIF);
    return girildi(b, *simdi, QStringLiteral("parola"));
}

// Works like `giris`, but the PIN alone both finds the user and proves who it is. With no name to
// count by, the throttle is given only the address.
Yanit pin_giris(Baglam& b)
{
    const QJsonObject g = b.govde();
    AlanHatalari h;
    const QJsonValue v = g.value(QStringLiteral("pin"));
    // A malformed PIN is a field error and not a failed attempt.
    if (!v.isString() || !deger::dort_rakam(v.toString()))
        h.govde(QStringLiteral("pin"), QStringLiteral("Kasiyer şifresi 4 rakam olmalı."));
    for (auto it = g.begin(); it != g.end(); ++it)
        if (it.key() != QLatin1String("pin"))
            h.govde(it.key(), mesaj::BILINMEYEN_ALAN);
    h.firlat();
    const QString pin = v.toString();
    const QString adres = b.uzak_adres();
    GirisKisitlayici& k = b.sunucu.kisitlayici;
    // Counted before the PIN is checked (see the password login).
    const GirisKisitlayici::Deneme deneme = k.pin_dene(adres, b.an().toMSecsSinceEpoch());
    if (deneme.kilit_sn > 0)
        kisitli(deneme.kilit_sn);
    // The row is found by a value derived from the PIN; `dogrulanan` still checks the PIN against
    // `pin_ozeti` before it counts.
    const auto u = tek_satir(b.db, QStringLiteral("SELECT * FROM kullanici WHERE pin_arama=?"), {pin_arama_degeri(b, pin)});
    const auto simdi = dogrulanan(b, u, pin, QStringLiteral("pin_ozeti"));
    if (!simdi) {
        k.pin_basarisiz(adres, deneme);
        // A wrong PIN points to no user, so there is neither a name nor a tenant to log.
        kilitleri_yaz(b, deneme.kilitlenen, QString(), QString());
        throw Ret(401, QStringLiteral("Şifre hatalı."));
    }
    k.pin_basarili(adres, deneme);
    if (simdi->value(QStringLiteral("aktif")).toInt() != 1)
        throw Ret(403, PASIF);
    return girildi(b, *simdi, QStringLiteral("kasiyer şifresi"));
}

// Open to callers without a session, so the query takes only the two name columns, and leaves out
// passive and developer accounts.
Yanit kullanicilar(Baglam& b)
{
    QList<QJsonObject> l = satirlar(b.db, QStringLiteral("SELECT kullanici_adi, ad_soyad FROM kullanici WHERE aktif=1 AND gelistirici=0"));
    // Sorted here and not in SQL, because SQLite by default compares bytes and would put "Çelik"
    // after "Zeki".
    QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::sort(l.begin(), l.end(), [&c](const QJsonObject& a, const QJsonObject& d) {
        const int k = c.compare(a.value(QStringLiteral("ad_soyad")).toString(), d.value(QStringLiteral("ad_soyad")).toString());
        if (k != 0)
            return k < 0;
        // Equal full names fall back on the user name; otherwise their order could change between
        // calls, as `std::sort` is not stable.
        return c.compare(a.value(QStringLiteral("kullanici_adi")).toString(), d.value(QStringLiteral("kullanici_adi")).toString()) < 0;
    });
    QJsonArray a;
    for (const QJsonObject& o : l)
        a.append(o);
    return Yanit::tamam(a);
}

// Reads the row again instead of answering from the session's identity, so changes made since the
// login show up.
Yanit ben(Baglam& b)
{
    const auto u = tek_satir(b.db, QStringLiteral("SELECT * FROM kullanici WHERE id=?"), {b.kim().kullanici_id});
    return Yanit::tamam(kullanici_kaydi(b, *u));
}

Yanit cikis(Baglam& b)
{
    Islem t(b.db);
    // Ends only the session this request came with; the user's other sessions are not named here.
    oturum::kapat(b, b.kim().oturum_id);
    denetim::yaz(b, {QStringLiteral("cikis"), QStringLiteral("oturum"), b.kim().kullanici_id, {},
                     QStringLiteral("Oturum kapatıldı: %1").arg(b.kim().kullanici_adi), {}, {}, {}, {}});
    t.onayla();
    return Yanit::bos();
}

// A valid session is not enough: the current password is asked for again, and its check is
// throttled under the same name key as the password login, so wrong guesses in both places add up.
Yanit sifre_degistir(Baglam& b)
{
    const QJsonObject g = b.govde();
    AlanHatalari h;
    const QString eski = giris_metni(g, QStringLiteral("eski_sifre"), h, QStringLiteral("Mevcut parolanızı girin."));
    const QJsonValue y = g.value(QStringLiteral("yeni_sifre"));
    // Only the new password must be four digits. The old one may be any non-empty text, so a
    // password of another form can still be replaced.
    if (!y.isString() || !deger::dort_rakam(y.toString()))
        h.govde(QStringLiteral("yeni_sifre"), QStringLiteral("Parola 4 rakam olmalı."));
    for (auto it = g.begin(); it != g.end(); ++it)
        if (it.key() != QLatin1String("eski_sifre") && it.key() != QLatin1String("yeni_sifre"))
            h.govde(it.key(), mesaj::BILINMEYEN_ALAN);
    h.firlat();
    const Kimlik kim = b.kim();
    const QString anahtar = deger::ad_anahtari(kim.kullanici_adi);
    GirisKisitlayici& k = b.sunucu.kisitlayici;
    const GirisKisitlayici::Deneme deneme = k.parola_dene(anahtar, b.uzak_adres(), b.an().toMSecsSinceEpoch());
    if (deneme.kilit_sn > 0)
        kisitli(deneme.kilit_sn);
    const auto u = tek_satir(b.db, QStringLiteral("SELECT * FROM kullanici WHERE id=?"), {kim.kullanici_id});
    const QString ozet = u->value(QStringLiteral("parola_ozeti")).toString();
    bool dogru = false;
    QString yeni_ozet;
    // Both derivations are done in one unlocked stretch, and the second only if the old password
    // was right; `yeni_ozet` stays empty otherwise and must not be used before the test below.
    b.kilitsiz([&] {
        dogru = kripto::parola_dogru(eski, ozet);
        if (dogru)
            yeni_ozet = kripto::parola_ozeti(y.toString(), b.sunucu.ayarlar.kdf_turu);
    });
    if (!dogru) {
        // Deliberately not 401: the client would take that for an expired login.
        k.parola_basarisiz(anahtar, deneme);
        kilitleri_yaz(b, deneme.kilitlenen, kim.kullanici_adi, kim.tenant_id);
        throw Ret(400, QStringLiteral("Mevcut parola hatalı."));
    }
    k.parola_basarili(anahtar, b.uzak_adres(), deneme);
    // The new hash, the closing of sessions and the audit entry are committed together, so the
    // password cannot change while sessions that should end stay open.
    Islem t(b.db);
    yurut(b.db, QStringLiteral("UPDATE kullanici SET parola_ozeti=? WHERE id=?"), {yeni_ozet, kim.kullanici_id});
    oturum::hepsini_kapat(b, kim.kullanici_id, kim.oturum_id);
    // The entry says only that the password changed; neither the old nor the new one is written to
    // the log.
    denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("kullanici"), kim.kullanici_id, {},
                     QStringLiteral("Parola değiştirildi: %1").arg(kim.kullanici_adi), QStringLiteral("sifre: (değişti)"), {}, {}, {}});
    t.onayla();
    return Yanit::bos();
}

} // namespace oturum_ic

void oturum_yollari(Yonlendirici& y)
{
    using namespace oturum_ic;
    // The handlers registered as `Acik` run without a session and must not rely on `b.kim()`;
    // those registered as `Oturumlu` all call it.
    y.ekle(QStringLiteral("POST"), QStringLiteral("/oturum/giris"), Erisim::Acik, giris);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/oturum/pin-giris"), Erisim::Acik, pin_giris);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/oturum/kullanicilar"), Erisim::Acik, kullanicilar);
    y.ekle(QStringLiteral("GET"), QStringLiteral("/oturum/ben"), Erisim::Oturumlu, ben);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/oturum/cikis"), Erisim::Oturumlu, cikis);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/oturum/sifre-degistir"), Erisim::Oturumlu, sifre_degistir);
}
