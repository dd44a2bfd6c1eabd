/*
 * Supplies the shared card list with what is particular to partner cards: columns, form fields,
 * required fields, and the requests that load, create, change and delete a card. Loading turns the
 * company's partners into JSON objects, and each object is later turned into one row of texts. The
 * form's values come back as an object under the same keys, which creating and updating send to
 * the server. The partner kinds come from the "cari_tipi" list in both rows and form, with a
 * built-in list behind it.
 */
#include "sayfalar/yonetim/cari_sayfasi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"

#include <QJsonArray>

namespace cari_sayfasi_ic {

// Every partner of the company, the inactive ones included, so that one saved inactive can
// be found and made active again; the active-only box filters. Other screens keep asking
// for the active ones only.
QJsonArray tum_cariler(const ApiClient& api, const QString& company_id)
{
    return api.cariler(company_id, QString(), true);
}

} // namespace cari_sayfasi_ic

CariSayfasi::CariSayfasi(ApiClient& api_, QWidget* ebeveyn)
    : KartListesi(api_,
                  KartListesiAyarlari{C("cari kartı"),
                                      {C("Seri"), C("Tip"), C("Ünvan"), C("Yetkili"), C("Telefon"), C("Vergi no"), C("Aktif")},
                                      {2},
                                      true,
                                      true,
                                      false},
                  ebeveyn)
{
    setObjectName(QStringLiteral("cari_sayfasi"));
}

Secenekler CariSayfasi::yerlesik_tipler()
{
    // Only the labels are translated; the values are the fixed keys compared with a card's
    // "kart_tipi", so they must stay the same in every language.
    return {{C("Müşteri"), QStringLiteral("musteri")},
            {C("Tedarikçi"), QStringLiteral("tedarikci")},
            {C("Müşteri + Tedarikçi"), QStringLiteral("musteri_ve_tedarikci")}};
}

QList<QJsonObject> CariSayfasi::kayitlari_getir(const std::optional<QJsonObject>& sirket)
{
    QList<QJsonObject> l;
    // Without a company there is nothing to ask for: the list is empty and no request is made.
    if (!sirket)
        return l;
    for (const QJsonValue& v : cari_sayfasi_ic::tum_cariler(api, deger_metni(sirket->value(QStringLiteral("id")))))
        l << v.toObject();
    return l;
}

QStringList CariSayfasi::satir_degerleri(const QJsonObject& kayit)
{
    Secenekler tipler = _secenekler(QStringLiteral("cari_tipi"));
    // The same fallback as in the form, so a card saved as "musteri" from the built-in kinds shows
    // the label it was chosen by.
    if (tipler.isEmpty())
        tipler = yerlesik_tipler();
    // The order must follow the seven headings given in the constructor, from "Seri" to "Aktif".
    return {deger_metni(kayit.value(QStringLiteral("kod"))),
            secenek_etiketi(tipler, deger_metni(kayit.value(QStringLiteral("kart_tipi")))),
            deger_metni(kayit.value(QStringLiteral("unvan"))),
            ya_da_cizgi(kayit, QStringLiteral("yetkili")),
            ya_da_cizgi(kayit, QStringLiteral("telefon")),
            ya_da_cizgi(kayit, QStringLiteral("vergi_no")),
            aktif_metni(kayit)};
}

QList<KartAlani> CariSayfasi::alan_tanimlari(bool duzenleme)
{
    // The form asks the list anew each time it opens: a kind added on the settings page
    // is offered at once.
    Secenekler tipler = api.secenekler(QStringLiteral("cari_tipi"));
    if (tipler.isEmpty())
        tipler = yerlesik_tipler();
    QList<KartAlani> a{
        kart_alani(QStringLiteral("kart_tipi"), C("Kart tipi"), QStringLiteral("secim"), secim_secenekleri(tipler)),
        kart_alani(QStringLiteral("unvan"), C("Ünvan")),
        kart_alani(QStringLiteral("yetkili"), C("Yetkili")),
        kart_alani(QStringLiteral("telefon"), C("Telefon")),
        kart_alani(QStringLiteral("gsm"), QStringLiteral("GSM")),   // the same in every language
        kart_alani(QStringLiteral("email"), C("E-posta")),
        kart_alani(QStringLiteral("vergi_no"), C("Vergi no")),
        kart_alani(QStringLiteral("vergi_dairesi"), C("Vergi dairesi")),
        kart_alani(QStringLiteral("ulke"), C("Ülke")),
        kart_alani(QStringLiteral("il"), C("İl")),
        kart_alani(QStringLiteral("adres"), C("Adres"), QStringLiteral("coklu_metin")),
        kart_alani(QStringLiteral("notlar"), C("Notlar"), QStringLiteral("coklu_metin")),
    };
    // A new card's form has no active box; the state can be changed only on an existing card.
    if (duzenleme)
        a << kart_alani(QStringLiteral("aktif"), C("Aktif"), QStringLiteral("onay"));
    return a;
}

ZorunluAlanlar CariSayfasi::zorunlu_alanlar(bool)
{
    // The key must match the field's key in alan_tanimlari. The rule is the same for a new card
    // and an edited one.
    return {{QStringLiteral("unvan"), C("Ünvan")}};
}

void CariSayfasi::olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler)
{
    // With no company both ids below are undefined, and inserting an undefined value leaves the
    // key out of the object.
    const QJsonObject s = sirket.value_or(QJsonObject());
    degerler.remove(QStringLiteral("kod"));   // the server gives the serial
    degerler.insert(QStringLiteral("tenant_id"), s.value(QStringLiteral("tenant_id")));
    degerler.insert(QStringLiteral("company_id"), s.value(QStringLiteral("id")));
    // The first function must send the body it is handed, not the captured values. The second
    // corrects an existing card, found by that card's own id, from a copy of the values prepared
    // above.
    _kart_istegi.gonder(
        degerler, [this](const QJsonObject& g) { return api.cari_olustur(g, GovdeSirasi::CariKarti); },
        [this, degerler](const QJsonObject& kart) { return api.cari_guncelle(deger_metni(kart.value(QStringLiteral("id"))), _duzeltme(degerler)); });
}

QString CariSayfasi::belirsiz_olusturma_metni(const QJsonObject& degerler)
{
    // The card is named by its title, as the values hold no serial to name it by.
    return C("Cari kartı “{ad}” açılmış olabilir.", {{QStringLiteral("ad"), deger_metni(degerler.value(QStringLiteral("unvan")))}});
}

void CariSayfasi::guncelle(const QJsonObject& kayit, QJsonObject degerler)
{
    api.cari_guncelle(deger_metni(kayit.value(QStringLiteral("id"))), degerler);
}

void CariSayfasi::sil(const QJsonObject& kayit)
{
    api.cari_sil(deger_metni(kayit.value(QStringLiteral("id"))));
}
