/*
 * Fills the card list frame for the users of the working company's tenant, and adds handling for
 * permissions and secrets. Permissions travel as one `yetkiler` value, but the dialog shows them
 * as a switch and a tick box per entry of YETKILER: `kayit_formu` spreads the value over those
 * boxes and `_yetkileri_topla` gathers them again before a create or an edit. Passwords and PINs
 * start empty when a card is edited, are checked while the dialog is open, and are left out of the
 * edit when not typed. The last active administrator is kept from deletion.
 */
#include "sayfalar/yonetim/kullanici_sayfasi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTableWidget>
#include <QRegularExpression>

// Pairs of (label, code), the reverse of YETKILER. The labels are held untranslated; C translates
// them when a row or a form is built.
const QList<std::pair<const char*, QString>> KullaniciSayfasi::ROLLER{
    {M("Kullanıcı"), QStringLiteral("kullanici")},
    {M("Admin"), QStringLiteral("admin")},
};

// The order here is the order of the tick boxes and of the codes in the `yetkiler` array. A code
// gets a box, and is collected on saving, only when it has an entry here.
const QList<std::pair<QString, const char*>> KullaniciSayfasi::YETKILER{
    {QStringLiteral("alis"), M("Alış")},
    {QStringLiteral("satis"), M("Satış")},
    {QStringLiteral("stok"), M("Stok")},
    {QStringLiteral("kasa"), M("Kasa / Cari")},
    {QStringLiteral("masraf"), M("Masraf fişleri")},
    {QStringLiteral("raporlar"), M("Raporlar")},
    {QStringLiteral("defter"), M("Not defteri")},
    {QStringLiteral("kayitlar"), M("İşlem kayıtları")},
    {QStringLiteral("devir"), M("Dönem devri")},
    {QStringLiteral("yedek"), M("Yedekleme")},
    {QStringLiteral("tanimlar"), M("Tanım kartları (düzenleme)")},
    {QStringLiteral("ayarlar"), M("Ayarlar")},
};

// Keys that exist only in the form: the switch, and the prefix that turns a permission code into a
// box key, as in "yetki_alis". They have to be taken out before a body is sent.
const QString KullaniciSayfasi::YETKI_SINIRLA = QStringLiteral("_yetki_sinirla");
const QString KullaniciSayfasi::YETKI_ONEKI = QStringLiteral("yetki_");

namespace kullanici_sayfasi_ic {

bool admin_mi(const QJsonObject& k)
{
    return k.value(QStringLiteral("rol")).toString() == QLatin1String("admin");
}

// A typed secret that is not exactly four digits (an empty one is "not typed").
bool dort_rakam_degil(const QJsonValue& v)
{
    // Static, so the pattern is built once. "0042" passes, while "123" and "12a4" are refused.
    static const QRegularExpression dort(QStringLiteral("^[0-9]{4}$"));
    const QString m = deger_metni(v);
    return !m.isEmpty() && !dort.match(m).hasMatch();
}

void bossa_cikar(QJsonObject& degerler, const QString& anahtar)
{
    if (deger_metni(degerler.value(anahtar)).isEmpty())
        degerler.remove(anahtar);
}

} // namespace kullanici_sayfasi_ic

KullaniciSayfasi::KullaniciSayfasi(ApiClient& api_, QWidget* ebeveyn)
    : KartListesi(api_,
                  KartListesiAyarlari{C("kullanıcı"),
                                      {C("Kullanıcı adı"), C("Ad soyad"), C("Rol"), C("Görev"), C("E-posta"), C("Kasiyer girişi"), C("Aktif")},
                                      {1},
                                      true,
                                      true,
                                      true},
                  ebeveyn)
{
    setObjectName(QStringLiteral("kullanici_sayfasi"));
    // Only an administrator writes user cards (the server refuses everybody else): the
    // others read the list, and nothing offers them a card to save.
    const QJsonObject ben = api.kullanici.al().value_or(QJsonObject());
    if (!ben.isEmpty() && ben.value(QStringLiteral("rol")).toString() != u"admin") {
        for (QPushButton* d : {yeni_butonu, duzenle_butonu, sil_butonu})
            if (d)
                d->hide();
        // Hiding the buttons is not enough, since a double click on a row starts the edit flow
        // too.
        disconnect(tablo, &QTableWidget::cellDoubleClicked, this, nullptr);
    }
}

QList<QJsonObject> KullaniciSayfasi::kayitlari_getir(const std::optional<QJsonObject>& sirket)
{
    QList<QJsonObject> l;
    if (!sirket)
        return l;
    // Users are asked for by tenant, not by company, so two companies of one tenant list the same
    // users.
    for (const QJsonValue& v : api.kullanicilar(deger_metni(sirket->value(QStringLiteral("tenant_id")))))
        l << v.toObject();
    return l;
}

QStringList KullaniciSayfasi::satir_degerleri(const QJsonObject& kayit)
{
    const QString rol = deger_metni(kayit.value(QStringLiteral("rol")));
    // A role outside ROLLER shows its raw code, and an empty one a dash.
    QString rol_metni = rol.isEmpty() ? QStringLiteral("-") : rol;
    for (const auto& [etiket, deger] : ROLLER)
        if (deger == rol)
            rol_metni = C(etiket);
    return {deger_metni(kayit.value(QStringLiteral("kullanici_adi"))),
            deger_metni(kayit.value(QStringLiteral("ad_soyad"))),
            rol_metni,
            ya_da_cizgi(kayit, QStringLiteral("gorev")),
            ya_da_cizgi(kayit, QStringLiteral("email")),
            kayit.value(QStringLiteral("pin_tanimli")).toBool() ? C("Açık") : QStringLiteral("-"),
            aktif_metni(kayit)};
}

CardDialog::Degisince KullaniciSayfasi::kart_degisince()
{
    return &KullaniciSayfasi::_yetki_kutulari_gorunurlugu;
}

QList<KartAlani> KullaniciSayfasi::alan_tanimlari(bool duzenleme)
{
    SecimSecenekleri roller;
    for (const auto& [etiket, deger] : ROLLER)
        roller.append({C(etiket), QJsonValue(deger), {}, {}});
    QList<KartAlani> a;
    if (!duzenleme)
        a << kart_alani(QStringLiteral("kullanici_adi"), C("Kullanıcı adı"));
    a << kart_alani(QStringLiteral("ad_soyad"), C("Ad soyad")) << kart_alani(QStringLiteral("rol"), C("Rol"), QStringLiteral("secim"), roller)
      << kart_alani(QStringLiteral("gorev"), C("Görev")) << kart_alani(QStringLiteral("email"), C("E-posta"))
      << kart_alani(QStringLiteral("sifre"), duzenleme ? C("Parola (4 rakam) — boş: değişmez") : C("Parola (4 rakam)"), QStringLiteral("sifre"))
      << kart_alani(QStringLiteral("pin"),
                    duzenleme ? C("Kasiyer terminali giriş şifresi (4 rakam) — boş: değişmez")
                              : C("Kasiyer terminali giriş şifresi (4 rakam) — isteğe bağlı"),
                    QStringLiteral("sifre"))
      << kart_alani(YETKI_SINIRLA, C("Yetkileri sınırla"), QStringLiteral("onay"));
    for (const auto& [kod, etiket] : YETKILER)
        a << kart_alani(YETKI_ONEKI + kod, QStringLiteral("    ") + C(etiket), QStringLiteral("onay"));
    if (duzenleme)
        a << kart_alani(QStringLiteral("aktif"), C("Aktif"), QStringLiteral("onay"));
    return a;
}

void KullaniciSayfasi::_yetki_kutulari_gorunurlugu(const QString& anahtar, CardDialog* pencere)
{
    if (anahtar != QLatin1String("rol"))
        return;
    // An administrator may do everything: the rows would mean nothing. They keep their
    // ticks, so switching the role back shows them as they were.
    const bool gorunur = pencere->deger(QStringLiteral("rol")).toString() != QLatin1String("admin");
    pencere->gorunur_ayarla(YETKI_SINIRLA, gorunur);
    for (const auto& y : YETKILER)
        pencere->gorunur_ayarla(YETKI_ONEKI + y.first, gorunur);
}

void KullaniciSayfasi::_yetkileri_topla(QJsonObject& degerler)
{
    // `take` removes the form's keys as it reads them, so of the permissions the body carries
    // `yetkiler` alone. The loop runs even with the switch off, because the box keys must leave
    // the body either way. With the switch on and only `alis` and `kasa` ticked, the result is
    // ["alis", "kasa"].
    const bool sinirla = degerler.take(YETKI_SINIRLA).toBool(false);
    QJsonArray secilen;
    for (const auto& y : YETKILER)
        if (degerler.take(YETKI_ONEKI + y.first).toBool(false))
            secilen.append(y.first);
    // The switch off means unrestricted whatever is ticked; on with nothing ticked means
    // no access anywhere.
    degerler.insert(QStringLiteral("yetkiler"), sinirla ? QJsonValue(secilen) : QJsonValue());
}

QJsonObject KullaniciSayfasi::kayit_formu(const QJsonObject& kayit)
{
    QJsonObject f = kayit;
    const QJsonValue yetkiler = kayit.value(QStringLiteral("yetkiler"));
    const QJsonArray liste = yetkiler.toArray();
    // An array, even an empty one, means restricted; null or a missing value means unrestricted.
    // `toArray` gives an empty array for the latter too, so only the switch tells "no access" from
    // "no limit". From ["stok"] the switch and the `yetki_stok` box come out ticked.
    f.insert(YETKI_SINIRLA, yetkiler.isArray());
    for (const auto& y : YETKILER)
        f.insert(YETKI_ONEKI + y.first, liste.contains(QJsonValue(y.first)));
    // The secret fields start empty, and `guncelle` reads an empty one as unchanged.
    f.insert(QStringLiteral("sifre"), QString());
    f.insert(QStringLiteral("pin"), QString());
    return f;
}

ZorunluAlanlar KullaniciSayfasi::zorunlu_alanlar(bool duzenleme)
{
    if (duzenleme)
        return {{QStringLiteral("ad_soyad"), C("Ad soyad")}};
    return {{QStringLiteral("kullanici_adi"), C("Kullanıcı adı")}, {QStringLiteral("ad_soyad"), C("Ad soyad")}, {QStringLiteral("sifre"), C("Parola")}};
}

std::optional<QString> KullaniciSayfasi::_dogrula(const QJsonObject& degerler, bool duzenleme)
{
    using namespace kullanici_sayfasi_ic;
    // The required-field check comes first: on create it catches an empty password, which the
    // digit check below lets through.
    if (std::optional<QString> eksik = KartListesi::_dogrula(degerler, duzenleme))
        return eksik;
    // The server refuses anything but four digits; the dialog says so while it is open.
    if (dort_rakam_degil(degerler.value(QStringLiteral("sifre"))))
        return C("Parola 4 rakam olmalı.");
    if (dort_rakam_degil(degerler.value(QStringLiteral("pin"))))
        return C("Kasiyer şifresi 4 rakam olmalı.");
    return std::nullopt;
}

void KullaniciSayfasi::olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler)
{
    using namespace kullanici_sayfasi_ic;
    degerler.insert(QStringLiteral("tenant_id"), sirket.value_or(QJsonObject()).value(QStringLiteral("tenant_id")));
    // An empty PIN is dropped before `degerler` is captured; the missing key is how the edit below
    // knows that none was typed.
    bossa_cikar(degerler, QStringLiteral("pin"));
    _yetkileri_topla(degerler);
    // The body (with the password) is kept in memory only, for a repeat after a lost reply.
    _kart_istegi.gonder(degerler, [this](const QJsonObject& g) { return api.kullanici_olustur(g); }, [this, degerler](const QJsonObject& kart) {
        // A PIN left empty on the new card means none: the edit removes one an earlier save set.
        QJsonObject d = _duzeltme(degerler);
        if (!d.contains(QStringLiteral("pin")))
            d.insert(QStringLiteral("pin"), QJsonValue(QJsonValue::Null));
        return api.kullanici_guncelle(deger_metni(kart.value(QStringLiteral("id"))), d);
    });
}

QString KullaniciSayfasi::belirsiz_olusturma_metni(const QJsonObject& degerler)
{
    return C("Kullanıcı “{ad}” oluşturulmuş olabilir.", {{QStringLiteral("ad"), deger_metni(degerler.value(QStringLiteral("kullanici_adi")))}});
}

// Treats a missing PIN differently from the edit that follows a create: there it is sent as null
// to remove the PIN, here the key is left out so the stored one stays.
void KullaniciSayfasi::guncelle(const QJsonObject& kayit, QJsonObject degerler)
{
    using namespace kullanici_sayfasi_ic;
    // An empty secret field leaves the stored one as it is.
    bossa_cikar(degerler, QStringLiteral("sifre"));
    bossa_cikar(degerler, QStringLiteral("pin"));
    _yetkileri_topla(degerler);
    api.kullanici_guncelle(deger_metni(kayit.value(QStringLiteral("id"))), degerler);
}

void KullaniciSayfasi::sil(const QJsonObject& kayit)
{
    api.kullanici_sil(deger_metni(kayit.value(QStringLiteral("id"))));
}

bool KullaniciSayfasi::_tek_admin_mi(const QJsonObject& kayit) const
{
    using namespace kullanici_sayfasi_ic;
    // Deleting an ordinary user or an inactive administrator does not lower the number of active
    // administrators.
    if (!admin_mi(kayit) || !aktif_mi(kayit))
        return false;
    // All loaded users count, whatever the search or the active box hides.
    int aktif_admin = 0;
    for (const QJsonObject& k : _kayitlar)
        if (admin_mi(k) && aktif_mi(k))
            ++aktif_admin;
    // The record is counted with the others, so 1 means nobody else is left. With one active and
    // one inactive administrator, the active one is blocked and the inactive one is not.
    return aktif_admin <= 1;
}

QString KullaniciSayfasi::silme_engeli(const QJsonObject& kayit)
{
    // An empty text tells the frame there is no obstacle. The frame's rule about the last loaded
    // record does not cover this case, where ordinary users may remain but no active administrator
    // would.
    if (!_tek_admin_mi(kayit))
        return {};
    return C("Son admin silinemez. Silinirse kullanıcı kartları, ayarlar ve dönem işlemleri kapanır; kalan kullanıcılar yeni bir "
             "admin açamaz.\n\nÖnce başka bir kullanıcıyı admin yapın.");
}
