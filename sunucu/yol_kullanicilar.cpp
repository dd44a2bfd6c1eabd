/*
 * Serves the user cards of a business: listing, adding, changing and deleting users, plus the hook
 * that lets a deleted user be restored. A request body goes through small readers that collect
 * field errors in one AlanHatalari, and g.bitir() closes that stage before stored data is checked
 * or written. Slow digests are then made in b.kilitsiz(), after which come the uniqueness and
 * last-administrator checks, the write and the audit entry. Replies are built by kullanici_kaydi()
 * from the stored row, and the set-up route creates its first administrator through the same
 * kullanici_olustur().
 */
#include "yol_kullanicilar.h"

#include "denetim.h"
#include "istek_kaydi.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "oturum.h"
#include "sunucu.h"
#include "yol_sirketler.h"
#include "yollar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace kullanici_ic {

const QString PAROLA_4 = QStringLiteral("Parola 4 rakam olmalı.");
const QString PIN_4 = QStringLiteral("Kasiyer şifresi 4 rakam olmalı.");
const QString PIN_ALINMIS = QStringLiteral("Bu kasiyer şifresi başka bir kullanıcıda kayıtlı; başka bir şifre seçin.");
const QString SON_ADMIN_PASIF = QStringLiteral("Son aktif admin pasif yapılamaz ya da rolü değiştirilemez.\n\nÖnce başka bir kullanıcıyı admin yapın.");
// Fields that guncelle() compares for the audit entry. "sifre" and "pin" do not exist in the
// record of kullanici_kaydi(); guncelle() adds them to the new side as "*", so the log can show
// that they changed but not to what.
const QStringList DENETIM{QStringLiteral("ad_soyad"), QStringLiteral("rol"), QStringLiteral("gorev"), QStringLiteral("email"),
                          QStringLiteral("sifre"), QStringLiteral("pin"), QStringLiteral("yetkiler"), QStringLiteral("aktif")};

QString ozet(const QJsonObject& k)
{
    return QStringLiteral("%1 (%2)").arg(k.value(QStringLiteral("kullanici_adi")).toString(), k.value(QStringLiteral("ad_soyad")).toString());
}

// `yetkiler`: null, or a list of known codes (duplicates dropped, order kept).
std::optional<QJsonValue> yetkiler_oku(Govde& g)
{
    // Absent and null must stay apart here. Absent returns nothing, so guncelle() leaves the
    // column alone, while an explicit null returns a null value that overwrites the stored list.
    if (!g.var(QStringLiteral("yetkiler"))) {
        g.yoksay({QStringLiteral("yetkiler")});
        return std::nullopt;
    }
    const QJsonValue v = g.ham(QStringLiteral("yetkiler"));
    if (v.isNull())
        return QJsonValue();
    if (!v.isArray()) {
        g.hatalar().govde(QStringLiteral("yetkiler"), QStringLiteral("Yetkiler bir liste ya da boş (null) olmalı."));
        return std::nullopt;
    }
    QJsonArray l;
    for (const QJsonValue& e : v.toArray()) {
        const QString kod = e.toString();
        // toString() gives an empty string for a value that is not a string, so the type is tested
        // as well. Such a value is quoted in the message as compact JSON inside an array: the
        // number 5 appears as [5].
        if (!e.isString() || !yetki::kodlar().contains(kod)) {
            g.hatalar().govde(QStringLiteral("yetkiler"),
                              QStringLiteral("Tanınmayan yetki kodu: %1.").arg(e.isString() ? kod : QString::fromUtf8(QJsonDocument(QJsonArray{e}).toJson(QJsonDocument::Compact))));
            // One unknown code rejects the whole list; a shortened list is never returned, because
            // it would silently change the user's rights.
            return std::nullopt;
        }
        if (!l.contains(e))
            l.append(e);
    }
    return QJsonValue(l);
}

// Turns the value from yetkiler_oku() into column content: a list becomes compact JSON text,
// anything else an empty Deger. An empty list is stored as "[]" and so stays distinct from null
// when kullanici_kaydi() parses the column back.
Deger yetki_degeri(const QJsonValue& v)
{
    if (!v.isArray())
        return Deger();
    return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
}

// A password that is set: required or not, exactly four digits.
std::optional<QString> parola_oku(Govde& g, bool zorunlu)
{
    const QJsonValue v = g.ham(QStringLiteral("sifre"));
    // Absent, null and "" all count as "no password given". On creation that is an error; in
    // guncelle() it means that the stored password stays, so a form may send its empty password
    // box along.
    if (v.isUndefined() || v.isNull() || (v.isString() && v.toString().isEmpty())) {
        if (zorunlu)
            g.hatalar().govde(QStringLiteral("sifre"), QStringLiteral("Parola zorunlu."));
        return std::nullopt;
    }
    if (!v.isString() || !deger::dort_rakam(v.toString())) {
        g.hatalar().govde(QStringLiteral("sifre"), PAROLA_4);
        return std::nullopt;
    }
    return v.toString();
}

// A PIN: nothing (absent), null (remove it), or exactly four digits.
struct PinGirdisi {
    // True with an empty `pin` means removal; false means that the stored PIN must not be touched.
    // Test this before reading `pin`, or an absent field would look like a removal.
    bool verildi = false;
    std::optional<QString> pin;   // nothing with `verildi`: remove
};
PinGirdisi pin_oku(Govde& g)
{
    PinGirdisi p;
    if (!g.var(QStringLiteral("pin"))) {
        g.yoksay({QStringLiteral("pin")});
        return p;
    }
    const QJsonValue v = g.ham(QStringLiteral("pin"));
    p.verildi = true;
    if (v.isNull())
        return p;
    if (!v.isString() || !deger::dort_rakam(v.toString())) {
        g.hatalar().govde(QStringLiteral("pin"), PIN_4);
        // A malformed PIN is reset to "not given" after its error is recorded, so that it can't be
        // mistaken for a request to remove the PIN.
        p.verildi = false;
        return p;
    }
    p.pin = v.toString();
    return p;
}

// Returns nothing both for an absent role and for a wrong one; only the wrong one leaves an error
// behind. A caller that puts a default in place of nothing therefore still has to call g.bitir()
// before using it.
std::optional<QString> rol_oku(Govde& g)
{
    const auto r = g.metin(QStringLiteral("rol"));
    if (r && *r != QLatin1String("admin") && *r != QLatin1String("kullanici")) {
        g.hatalar().govde(QStringLiteral("rol"), QStringLiteral("Rol 'admin' veya 'kullanici' olmalı."));
        return std::nullopt;
    }
    return r;
}

std::optional<QString> eposta_oku(Govde& g)
{
    const auto e = g.metin(QStringLiteral("email"), 200);
    if (e && !deger::eposta_gecerli(*e)) {
        g.hatalar().govde(QStringLiteral("email"), QStringLiteral("Geçerli bir e-posta adresi girin."));
        return std::nullopt;
    }
    return e;
}

// Raises a conflict if another user has this lookup value. The query has no tenant condition, so a
// PIN is unique over the whole table. `haric` is the user being changed, whose own row must not
// count; it is empty on creation.
void pin_bos_mu(Baglam& b, const QString& arama, const QString& haric)
{
    // An empty `haric` is replaced by "-", which differs from the generated ids, so no such row is
    // left out. Were an empty string bound as NULL instead, id<>NULL would be true for no row and
    // the check would find nothing.
    if (tek_satir(b.db, QStringLiteral("SELECT id FROM kullanici WHERE pin_arama=? AND id<>?"), {arama, haric.isEmpty() ? QStringLiteral("-") : haric}))
        cakisma(PIN_ALINMIS);
}

// Callers ask this while the user in question is still stored as an active administrator and so is
// part of the count. A result of 1 then means that this user is the last one, which is why they
// test for <= 1.
qint64 aktif_admin_sayisi(Baglam& b)
{
    return sayi(b.db, QStringLiteral("SELECT count(*) FROM kullanici WHERE tenant_id=? AND rol='admin' AND aktif=1"), {b.tenant()});
}

QJsonObject satir(Baglam& b, const QString& id) { return kayit::bul(b, QStringLiteral("kullanici"), id); }

} // namespace kullanici_ic

// The same key and PIN give the same value each time, which is what allows an equality search in
// SQL. The stored pin_arama values depend on the key: under another key none of them would match
// any more.
QString pin_arama_degeri(Baglam& b, const QString& pin) { return kripto::hmac_sha256_hex(b.sunucu.pin_anahtari, pin.toUtf8()); }

// Expects a full row of `kullanici`, since it also reads pin_ozeti and tenant_id. The companies
// are the active ones of the user's tenant, not a choice made per user, and they are queried anew
// on each call, so liste() runs that query once per user.
QJsonObject kullanici_kaydi(Baglam& b, const QJsonObject& s)
{
    QJsonArray sirketler;
    for (const QJsonObject& c :
         satirlar(b.db, QStringLiteral("SELECT * FROM sirket WHERE tenant_id=? AND aktif=1 ORDER BY rowid"), {s.value(QStringLiteral("tenant_id")).toString()}))
        sirketler.append(sirket_kaydi(c));
    // The column holds JSON text or NULL. NULL stays null in the reply; text that does not parse
    // as an array comes out as an empty list.
    const QJsonValue y = s.value(QStringLiteral("yetkiler"));
    return QJsonObject{
        {QStringLiteral("id"), s.value(QStringLiteral("id"))},
        {QStringLiteral("tenant_id"), s.value(QStringLiteral("tenant_id"))},
        {QStringLiteral("kullanici_adi"), s.value(QStringLiteral("kullanici_adi"))},
        {QStringLiteral("ad_soyad"), s.value(QStringLiteral("ad_soyad"))},
        {QStringLiteral("rol"), s.value(QStringLiteral("rol"))},
        {QStringLiteral("gorev"), s.value(QStringLiteral("gorev"))},
        {QStringLiteral("email"), s.value(QStringLiteral("email"))},
        {QStringLiteral("aktif"), s.value(QStringLiteral("aktif")).toInt() == 1},
        {QStringLiteral("pin_tanimli"), !s.value(QStringLiteral("pin_ozeti")).isNull()},
        {QStringLiteral("gelistirici"), s.value(QStringLiteral("gelistirici")).toInt() == 1},
        {QStringLiteral("sirketler"), sirketler},
        {QStringLiteral("yetkiler"), y.isString() ? QJsonValue(QJsonDocument::fromJson(y.toString().toUtf8()).array()) : QJsonValue()},
        {QStringLiteral("olusturma_tarihi"), s.value(QStringLiteral("olusturma_tarihi"))},
    };
}

// Checks the body, tests name and PIN for uniqueness, makes the digests, inserts the row and
// writes the audit entry. It opens no transaction of its own: kur() calls it inside one, and
// ekle() hands it to kart_olustur(). Returns the record as read back from the table.
QJsonObject kullanici_olustur(Baglam& b, const QJsonObject& govde, const QString& verilen_id, bool serbest_ad, const KullaniciOzetleri* hazir)
{
    using namespace kullanici_ic;
    AlanHatalari h;
    Govde g(govde, h);
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    b.govde_kiracisi(g);
    QString ad = g.zorunlu_metin(QStringLiteral("kullanici_adi"), QStringLiteral("Kullanıcı adı zorunlu."));
    // Static, so the pattern is compiled once and shared by later calls. "ali.v-1" passes; "al" is
    // too short, and "ali v" fails on the space.
    static const QRegularExpression ad_kurali(QStringLiteral("^[A-Za-z0-9._-]{3,40}$"));
    // An empty name is left to the "required" message above, so that the user does not get two
    // errors for one empty box.
    if (!ad.isEmpty() && !serbest_ad && !ad_kurali.match(ad).hasMatch())
        h.govde(QStringLiteral("kullanici_adi"),
                QStringLiteral("Kullanıcı adı 3 ile 40 karakter arasında olmalı; harf, rakam, nokta, tire ve alt çizgi kullanılabilir."));
    const QString ad_soyad = g.zorunlu_metin(QStringLiteral("ad_soyad"), QStringLiteral("Ad soyad zorunlu."), 200);
    // A missing role gives an ordinary user; administrator rights have to be asked for by name.
    const QString rol = rol_oku(g).value_or(QStringLiteral("kullanici"));
    const auto gorev = g.metin(QStringLiteral("gorev"), 200);
    const auto email = eposta_oku(g);
    const auto sifre = parola_oku(g, true);
    const PinGirdisi pin = pin_oku(g);
    const auto yetkiler = yetkiler_oku(g);
    // The flag can become true only when b.tohum is set. Otherwise the field is passed to yasak()
    // and the column is written as false.
    bool gelistirici = false;
    if (b.tohum)
        gelistirici = g.mantiksal(QStringLiteral("gelistirici")).value_or(false);
    else
        g.yasak(QStringLiteral("gelistirici"), QStringLiteral("Bu alan buradan değiştirilemez."));
    const bool aktif = kayit::yeni_aktif(b, g);
    const QString olusturma = kayit::olusturma_damgasi(b, g);
    // The lines below dereference `sifre` without a test. That holds because parola_oku() recorded
    // an error when it returned nothing, and bitir() must not return while errors are recorded.
    g.bitir();

    // Names are compared by their key, not as typed, and guncelle() judges a changed name by the
    // same key. The column kullanici_adi keeps the trimmed spelling for display.
    const QString anahtar = deger::ad_anahtari(ad);
    if (tek_satir(b.db, QStringLiteral("SELECT id FROM kullanici WHERE kullanici_adi_anahtar=?"), {anahtar}))
        cakisma(QStringLiteral("Bu kullanıcı adı zaten kullanılıyor."));
    QString arama;
    // The lookup value is computed once and used twice: for the uniqueness check here and for the
    // pin_arama column below.
    if (pin.pin) {
        arama = pin_arama_degeri(b, *pin.pin);
        pin_bos_mu(b, arama, QString());
    }
    QString parola_ozeti, pin_ozeti;
    const int tur = b.sunucu.ayarlar.kdf_turu;
    b.kilitsiz([&] {
        // The conditions are tested from left to right, so a null `hazir` or an empty digest is
        // never compared further. kur() passes no `hazir`, and both digests are then made here.
        parola_ozeti = hazir && !hazir->parola_ozeti.isEmpty() && hazir->sifre == *sifre ? hazir->parola_ozeti : kripto::parola_ozeti(*sifre, tur);
        if (pin.pin)
            pin_ozeti = hazir && !hazir->pin_ozeti.isEmpty() && hazir->pin == *pin.pin ? hazir->pin_ozeti : kripto::parola_ozeti(*pin.pin, tur);
    });
    // kur() passes an id because it has already named this user as the author of earlier audit
    // entries; the row must carry the same one.
    const QString id = verilen_id.isEmpty() ? kripto::uuid4() : verilen_id;
    // pin_ozeti and pin_arama are filled together or both left null. One without the other would
    // give a PIN that can't be found, or one that is found but can't be verified. Absent rights
    // are stored as null, the same as an explicit null.
    yurut(b.db,
          QStringLiteral("INSERT INTO kullanici (id, tenant_id, kullanici_adi, kullanici_adi_anahtar, ad_soyad, rol, gorev, email, aktif, "
                         "gelistirici, parola_ozeti, pin_ozeti, pin_arama, yetkiler, olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), ad.trimmed(), anahtar, ad_soyad, rol, kayit::deger_ya_da_null(gorev), kayit::deger_ya_da_null(email), aktif,
           gelistirici, parola_ozeti, pin.pin ? Deger(pin_ozeti) : Deger(), pin.pin ? Deger(arama) : Deger(),
           yetki_degeri(yetkiler.value_or(QJsonValue())), olusturma});
    const QJsonObject k = kullanici_kaydi(b, satir(b, id));
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("kullanici"), id, {}, QStringLiteral("Kullanıcı eklendi: %1").arg(ozet(k)), {}, {}, {}, {}});
    return k;
}

namespace kullanici_ic {

Yanit liste(Baglam& b)
{
    // The route itself only asks for a session, so the right is checked here. Unlike the writing
    // handlers, which need an administrator, reading is also open to users with the right
    // "tanimlar".
    if (!b.kim().admin() && !b.kim().yetkili(QStringLiteral("tanimlar")))
        throw Ret(403, QStringLiteral("Bu işlem için yetkiniz yok: %1.").arg(yetki::etiket(QStringLiteral("tanimlar"))));
    b.sorgu_kiracisi();
    QJsonArray l;
    for (const QJsonObject& s : satirlar(b.db, QStringLiteral("SELECT * FROM kullanici WHERE tenant_id=? ORDER BY rowid"), {b.tenant()}))
        l.append(kullanici_kaydi(b, s));
    return Yanit::tamam(l);
}

// Leaves the repeat handling to kart_olustur() and gives it three callbacks: one prepares digests,
// one creates the user and one turns a row into a reply. The first passes its result to the second
// through `ozetler`. They hold references to this call's locals, so they must not be kept beyond
// it.
Yanit ekle(Baglam& b)
{
    b.admin_gerek();
    // The password and the PIN are kept with the request as a salted digest only, and a repeat
    // is judged by it: no answer tells whether a guess is the user's password or PIN of today.
    istek_kaydi::KartKurali kural;
    kural.disarida = {QStringLiteral("sifre"), QStringLiteral("pin")};
    // The digests of the user's own password and PIN are slow too: made before the
    // transaction, without the lock, so that other writes go on meanwhile.
    KullaniciOzetleri ozetler;
    kural.kilitsiz_hazirla = [&b, &ozetler] {
        const QJsonObject& g = b.govde();
        const int tur = b.sunucu.ayarlar.kdf_turu;
        const QJsonValue sifre = g.value(QStringLiteral("sifre")), pin = g.value(QStringLiteral("pin"));
        // The body has not been validated at this point, so only well-formed values are digested.
        // Anything else is skipped silently, and kullanici_olustur() reports the error later.
        if (sifre.isString() && deger::dort_rakam(sifre.toString())) {
            ozetler.sifre = sifre.toString();
            ozetler.parola_ozeti = kripto::parola_ozeti(ozetler.sifre, tur);
        }
        if (pin.isString() && deger::dort_rakam(pin.toString())) {
            ozetler.pin = pin.toString();
            ozetler.pin_ozeti = kripto::parola_ozeti(ozetler.pin, tur);
        }
    };
    return istek_kaydi::kart_olustur(
        b, istek_kaydi::KULLANICI, QStringLiteral("kullanici"), [&b](const QJsonObject& s) { return kullanici_kaydi(b, s); },
        [&ozetler](Baglam& c, const QJsonObject& g) { return kullanici_olustur(c, g, QString(), false, &ozetler); }, kural);
}

// Changes only what the body contains. Columns to write are gathered in `yeni`, digests are made
// without the lock, and the conflict checks, the update, the ending of sessions and the audit
// entry follow inside `t`.
Yanit guncelle(Baglam& b)
{
    b.admin_gerek();
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject eski = satir(b, id);
    AlanHatalari h;
    Govde g(b.govde(), h);
    kayit::degismez_anahtarlar(g, {QStringLiteral("tenant_id")});
    g.yasak(QStringLiteral("gelistirici"), QStringLiteral("Bu alan buradan değiştirilemez."));
    // Sending the name back unchanged is allowed, so a client may return the whole record. The
    // comparison uses the key; only a name with a different key is an error.
    if (g.var(QStringLiteral("kullanici_adi"))
        && deger::ad_anahtari(g.ham(QStringLiteral("kullanici_adi")).toString()) != eski.value(QStringLiteral("kullanici_adi_anahtar")).toString())
        h.govde(QStringLiteral("kullanici_adi"), QStringLiteral("Kullanıcı adı sonradan değiştirilemez."));
    // Column name to new value. A column missing here keeps its content, so a field is inserted
    // only if the body has it; one that is present but reads as nothing is inserted as null.
    QMap<QString, Deger> yeni;
    if (g.var(QStringLiteral("ad_soyad")))
        yeni.insert(QStringLiteral("ad_soyad"), g.zorunlu_metin(QStringLiteral("ad_soyad"), QStringLiteral("Ad soyad zorunlu."), 200));
    if (const auto r = rol_oku(g))
        yeni.insert(QStringLiteral("rol"), *r);
    if (g.var(QStringLiteral("gorev")))
        yeni.insert(QStringLiteral("gorev"), kayit::deger_ya_da_null(g.metin(QStringLiteral("gorev"), 200)));
    if (g.var(QStringLiteral("email")))
        yeni.insert(QStringLiteral("email"), kayit::deger_ya_da_null(eposta_oku(g)));
    const auto sifre = parola_oku(g, false);
    const PinGirdisi pin = pin_oku(g);
    if (const auto y = yetkiler_oku(g))
        yeni.insert(QStringLiteral("yetkiler"), yetki_degeri(*y));
    // Three outcomes matter below: absent, true and false. That is why the later conditions test
    // `aktif` first and then `*aktif`.
    const auto aktif = g.mantiksal(QStringLiteral("aktif"));
    if (aktif)
        yeni.insert(QStringLiteral("aktif"), *aktif);
    g.bitir();

    const int tur = b.sunucu.ayarlar.kdf_turu;
    QString parola_ozeti, pin_ozeti;
    b.kilitsiz([&] {
        if (sifre)
            parola_ozeti = kripto::parola_ozeti(*sifre, tur);
        if (pin.pin)
            pin_ozeti = kripto::parola_ozeti(*pin.pin, tur);
    });
    // Every check of stored state runs under the lock, inside the transaction.
    Islem t(b.db);
    const bool kendisi = id == b.kim().kullanici_id;
    // Only switching oneself off is refused; sending true for one's own card passes.
    if (kendisi && aktif && !*aktif)
        cakisma(QStringLiteral("Kendi kullanıcınızı pasif yapamazsınız."));
    const bool admindi = eski.value(QStringLiteral("rol")).toString() == QLatin1String("admin") && eski.value(QStringLiteral("aktif")).toInt() == 1;
    // Works out the state after the update, taking the old value where the body has none. For an
    // active administrator and {"rol": "kullanici"} the role test fails, so admin_kalir is false:
    // with one active administrator the change is refused, with two it goes through. {"aktif":
    // false} leads to the same result by the second test.
    const bool admin_kalir = yeni.value(QStringLiteral("rol"), eski.value(QStringLiteral("rol")).toString()).toString() == QLatin1String("admin")
        && yeni.value(QStringLiteral("aktif"), eski.value(QStringLiteral("aktif")).toInt() == 1).toBool();
    if (admindi && !admin_kalir && aktif_admin_sayisi(b) <= 1)
        cakisma(SON_ADMIN_PASIF);
    QString arama;
    // The user's own id is left out of the search, so sending the current PIN again is no
    // conflict.
    if (pin.pin) {
        arama = pin_arama_degeri(b, *pin.pin);
        pin_bos_mu(b, arama, id);
    }
    if (sifre)
        yeni.insert(QStringLiteral("parola_ozeti"), parola_ozeti);
    // Tests `verildi` and not `pin`, so that an explicit null reaches this place and clears both
    // columns together.
    if (pin.verildi) {
        yeni.insert(QStringLiteral("pin_ozeti"), pin.pin ? Deger(pin_ozeti) : Deger());
        yeni.insert(QStringLiteral("pin_arama"), pin.pin ? Deger(arama) : Deger());
    }
    kayit::sutunlari_yaz(b, QStringLiteral("kullanici"), id, yeni);
    // A new password ends the user's other sessions; an inactive user has none.
    if (aktif && !*aktif)
        oturum::hepsini_kapat(b, id);
    else if (sifre)
        oturum::hepsini_kapat(b, id, b.kim().oturum_id);
    const QJsonObject simdi_satir = satir(b, id);
    const QJsonObject simdi = kullanici_kaydi(b, simdi_satir);
    // Both sides come from kullanici_kaydi() so that they have the same form. A raw row holds
    // `aktif` as a number and the rights as text, and would show differences where nothing
    // changed.
    QJsonObject yeni_kayit = simdi, eski_kayit = kullanici_kaydi(b, eski);
    if (sifre)
        yeni_kayit.insert(QStringLiteral("sifre"), QStringLiteral("*"));
    if (pin.verildi)
        yeni_kayit.insert(QStringLiteral("pin"), QStringLiteral("*"));
    const QString fark = denetim::degisiklikler(eski_kayit, yeni_kayit, DENETIM, {QStringLiteral("sifre"), QStringLiteral("pin")});
    // A request that changes none of the compared fields, such as one repeating the same name,
    // still succeeds but leaves no audit entry.
    if (!fark.isEmpty())
        denetim::yaz(b, {QStringLiteral("guncelleme"), QStringLiteral("kullanici"), id, {}, QStringLiteral("Kullanıcı güncellendi: %1").arg(ozet(simdi)), fark, {}, {}, {}});
    t.onayla();
    return Yanit::tamam(simdi);
}

// Refuses in turn the caller's own card, the last active administrator and the last user of the
// tenant. The audit text names its fields one by one, so the digests in the row don't get into it.
Yanit sil(Baglam& b)
{
    b.admin_gerek();
    const QString id = b.parametre(QStringLiteral("id"));
    const QJsonObject u = satir(b, id);
    Islem t(b.db);
    if (id == b.kim().kullanici_id)
        cakisma(QStringLiteral("Kendi kullanıcınızı silemezsiniz."));
    // An inactive administrator is not part of the count and may be deleted even when only one
    // active administrator exists.
    if (u.value(QStringLiteral("rol")).toString() == QLatin1String("admin") && u.value(QStringLiteral("aktif")).toInt() == 1 && aktif_admin_sayisi(b) <= 1)
        cakisma(QStringLiteral("Son admin silinemez. Silinirse kullanıcı kartları, ayarlar ve dönem işlemleri kapanır; kalan kullanıcılar yeni "
                               "bir admin açamaz.\n\nÖnce başka bir kullanıcıyı admin yapın."));
    if (sayi(b.db, QStringLiteral("SELECT count(*) FROM kullanici WHERE tenant_id=?"), {b.tenant()}) <= 1)
        cakisma(QStringLiteral("Son kullanıcı kaydı silinemez. ") + kayit::son_kayit_metni());
    // The user's sessions go with the row.
    kayit::silip_kaydet(b, QStringLiteral("kullanici"), id, QStringLiteral("kullanici"), {}, QStringLiteral("Kullanıcı silindi: %1").arg(ozet(u)),
                        denetim::alanlar(u, {QStringLiteral("kullanici_adi"), QStringLiteral("ad_soyad"), QStringLiteral("rol"), QStringLiteral("gorev"),
                                             QStringLiteral("email")}));
    t.onayla();
    return Yanit::bos();
}

} // namespace kullanici_ic

void kullanici_yollari(Yonlendirici& y)
{
    using namespace kullanici_ic;
    y.ekle(QStringLiteral("GET"), QStringLiteral("/tanimlar/kullanicilar"), Erisim::Oturumlu, liste);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/tanimlar/kullanicilar"), Erisim::Oturumlu, ekle);
    y.ekle(QStringLiteral("PATCH"), QStringLiteral("/tanimlar/kullanicilar/{id}"), Erisim::Oturumlu, guncelle);
    y.ekle(QStringLiteral("DELETE"), QStringLiteral("/tanimlar/kullanicilar/{id}"), Erisim::Oturumlu, sil);

    // Makes deleted users restorable. The first callback demands an administrator, the second
    // looks for conflicts before the row returns, and the last builds the record of the restored
    // user.
    denetim::geri_alinabilir_kaydet(
        {QStringLiteral("kullanici"), QStringLiteral("kullanici"), [](Baglam& b) { b.admin_gerek(); },
         [](Baglam& b, QJsonObject& s, const QJsonObject&) {
             // The name may have been given to someone else since the deletion, so uniqueness is
             // tested again. The search uses the stored key and covers all tenants, as on
             // creation.
             if (tek_satir(b.db, QStringLiteral("SELECT id FROM kullanici WHERE kullanici_adi_anahtar=?"), {s.value(QStringLiteral("kullanici_adi_anahtar")).toString()}))
                 cakisma(QStringLiteral("Bu kullanıcı adı artık başka bir kullanıcıda: %1.").arg(s.value(QStringLiteral("kullanici_adi")).toString()));
             // The old row still carries its PIN lookup value. Restoring it beside a user who has
             // since taken that PIN would leave two owners for one PIN; a row without a PIN skips
             // the test.
             if (!s.value(QStringLiteral("pin_arama")).isNull()
                 && tek_satir(b.db, QStringLiteral("SELECT id FROM kullanici WHERE pin_arama=?"), {s.value(QStringLiteral("pin_arama")).toString()}))
                 cakisma(QStringLiteral("Kasiyer şifresi artık başka bir kullanıcıda; geri alınamaz."));
         },
         nullptr, [](Baglam& b, const QString& id) { return kullanici_kaydi(b, satir(b, id)); }});
}
