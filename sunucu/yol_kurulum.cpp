// The first set-up ("/kurulum", open): a new business in one request, refused once the
// database holds one.

#include "denetim.h"
#include "kripto.h"
#include "sunucu.h"
#include "yol_kasa.h"
#include "yol_kullanicilar.h"
#include "yol_listeler.h"
#include "yol_sirketler.h"
#include "yollar.h"

namespace kurulum_ic {

// Checks the whole body first, then creates the business, its administrator, a company, a
// warehouse and a cash desk in one transaction. Each step needs an id from an earlier one, so
// their order is fixed.
Yanit kur(Baglam& b)
{
    const QJsonObject govde = b.govde();
    AlanHatalari h;
    Govde g(govde, h);
    const QString firma = g.zorunlu_metin(QStringLiteral("firma_adi"), QStringLiteral("Firma adını girin."), 200);
    QString para;
    // An empty currency and an unknown one get different messages. `para` is filled only in the
    // valid case and stays empty otherwise, so it must not be used before g.bitir().
    if (g.bos_mu(QStringLiteral("ana_para_birimi"))) {
        g.ham(QStringLiteral("ana_para_birimi"));
        h.govde(QStringLiteral("ana_para_birimi"), QStringLiteral("Para birimini seçin."));
    } else if (const auto p = deger::para_birimi(g.ham(QStringLiteral("ana_para_birimi")).toString())) {
        para = *p;
    } else {
        h.govde(QStringLiteral("ana_para_birimi"), mesaj::PARA_BIRIMI);
    }
    const QString ad_soyad = g.zorunlu_metin(QStringLiteral("ad_soyad"), QStringLiteral("Ad ve soyadınızı girin."), 200);
    const QString email = g.zorunlu_metin(QStringLiteral("email"), QStringLiteral("E-posta adresinizi girin."), 200);
    if (!email.isEmpty() && !deger::eposta_gecerli(email))
        h.govde(QStringLiteral("email"), QStringLiteral("Geçerli bir e-posta adresi girin."));
    const QString kullanici_adi = g.zorunlu_metin(QStringLiteral("kullanici_adi"), QStringLiteral("Kullanıcı adı belirleyin."), 40);
    // The password is not trimmed.
    const QJsonValue s = g.ham(QStringLiteral("sifre"));
    // The same value later becomes both password and PIN, and the four-digit rule satisfies both
    // readers in kullanici_olustur(). "12a4" fails here, under this form's own field name.
    if (!s.isString() || s.toString().isEmpty())
        h.govde(QStringLiteral("sifre"), QStringLiteral("Parola belirleyin."));
    else if (!deger::dort_rakam(s.toString()))
        h.govde(QStringLiteral("sifre"), QStringLiteral("Parola 4 rakam olmalı."));
    // The mode is only written to the audit entry; what gets created below is the same for "ana"
    // and "kasiyer".
    const QString mod = g.metin(QStringLiteral("kurulum_modu")).value_or(QStringLiteral("ana"));
    if (mod != QLatin1String("ana") && mod != QLatin1String("kasiyer"))
        h.govde(QStringLiteral("kurulum_modu"), QStringLiteral("Kurulum tipi 'ana' veya 'kasiyer' olmalı."));
    g.bitir();

    Islem t(b.db);
    // Any row in `kiraci` is enough to refuse. Body errors are answered before this, so a faulty
    // form on a server already set up gets its field messages first.
    if (sayi(b.db, QStringLiteral("SELECT count(*) FROM kiraci")) > 0)
        cakisma(QStringLiteral("Bu sunucuda zaten kurulu bir işletme var. Bu bilgisayarı bağlamak için yalnızca sunucu adresini girin; yeni "
                               "kullanıcıları yöneticiniz Tanımlar → Kullanıcılar bölümünden ekler."));
    // Every entry of the set-up is written in the new administrator's name.
    Kimlik yonetici;
    yonetici.sistem = true;
    // The id is drawn before the user row exists, because the audit entry of the business already
    // needs an author. The same id is passed to kullanici_olustur() below, so the two match.
    yonetici.kullanici_id = kripto::uuid4();
    yonetici.kullanici_adi = kullanici_adi;
    yonetici.rol = QStringLiteral("admin");
    // Besides the tenant row this adds the built-in list items, so the new business starts with
    // filled lists.
    yonetici.tenant_id = isletme_olustur(b, firma);
    // Has to come before the calls below: they receive `b` and not `yonetici`, and
    // kullanici_olustur() stores b.tenant() in the user's row.
    b.ben = yonetici;
    denetim::yaz(b, {QStringLiteral("ekleme"), QStringLiteral("isletme"), yonetici.tenant_id, {}, QStringLiteral("İşletme kuruldu: %1").arg(firma),
                     QStringLiteral("kurulum_modu: %1").arg(mod), {}, {}, {}});
    // The set-up screen tells the user that this password also opens the cashier terminal.
    const QJsonObject kullanici = kullanici_olustur(b,
                                                    QJsonObject{{QStringLiteral("kullanici_adi"), kullanici_adi},
                                                                {QStringLiteral("ad_soyad"), ad_soyad},
                                                                {QStringLiteral("email"), email},
                                                                {QStringLiteral("rol"), QStringLiteral("admin")},
                                                                {QStringLiteral("sifre"), s.toString()},
                                                                {QStringLiteral("pin"), s.toString()},
                                                                {QStringLiteral("yetkiler"), QJsonValue()}},
                                                    yonetici.kullanici_id, true);
    const QJsonObject sirket = sirket_olustur(b, QJsonObject{{QStringLiteral("unvan"), firma}, {QStringLiteral("ana_para_birimi"), para}});
    // Ties the warehouse and the cash desk to the company just created; the cash desk also takes
    // the company's currency.
    const QString sirket_id = sirket.value(QStringLiteral("id")).toString();
    depo_olustur(b, QJsonObject{{QStringLiteral("company_id"), sirket_id}, {QStringLiteral("kod"), QStringLiteral("ANA")}, {QStringLiteral("ad"), QStringLiteral("Ana depo")}});
    kasa_olustur(b, QJsonObject{{QStringLiteral("company_id"), sirket_id},
                                {QStringLiteral("kod"), QStringLiteral("MERKEZ")},
                                {QStringLiteral("ad"), QStringLiteral("Merkez kasa")},
                                {QStringLiteral("para_birimi"), para},
                                {QStringLiteral("varsayilan"), true}});
    // Everything is confirmed at once, so a conflict in a later step can't leave a business
    // without an administrator or a company.
    t.onayla();
    // The user record's companies exist only now.
    const QJsonObject k = kullanici_kaydi(b, *tek_satir(b.db, QStringLiteral("SELECT * FROM kullanici WHERE id=?"), {yonetici.kullanici_id}));
    return Yanit::olusturuldu(QJsonObject{{QStringLiteral("tenant_id"), yonetici.tenant_id}, {QStringLiteral("sirket"), sirket}, {QStringLiteral("kullanici"), k}});
}

} // namespace kurulum_ic

// Open because no user exists yet who could sign in. The count of businesses in kur() is what
// closes the route after the first set-up.
void kurulum_yollari(Yonlendirici& y) { y.ekle(QStringLiteral("POST"), QStringLiteral("/kurulum"), Erisim::Acik, kurulum_ic::kur); }
