/*
 * Fills the hooks of KartListesi for warehouse cards: which records to load, what a row shows,
 * which fields the form has, and which server call creates, updates or deletes. The base class
 * runs the dialogs and calls these hooks; a failed call is left to throw, since the base catches
 * it and tells the user.
 */
#include "sayfalar/yonetim/depo_sayfasi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"

#include <QJsonArray>

// The column titles must keep the order of satir_degerleri, because the base fills cells by
// position.
DepoSayfasi::DepoSayfasi(ApiClient& api_, QWidget* ebeveyn)
    : KartListesi(api_, KartListesiAyarlari{C("depo"), {C("Kod"), C("Ad"), C("Adres"), C("Aktif")}, {2}, true, false, true}, ebeveyn)
{
    setObjectName(QStringLiteral("depo_sayfasi"));
}

QList<QJsonObject> DepoSayfasi::kayitlari_getir(const std::optional<QJsonObject>& sirket)
{
    QList<QJsonObject> l;
    // Without a company the list is empty and no server call is made.
    if (!sirket)
        return l;
    for (const QJsonValue& v : api.depolar(deger_metni(sirket->value(QStringLiteral("id")))))
        l << v.toObject();
    return l;
}

QStringList DepoSayfasi::satir_degerleri(const QJsonObject& kayit)
{
    return {deger_metni(kayit.value(QStringLiteral("kod"))), deger_metni(kayit.value(QStringLiteral("ad"))),
            ya_da_cizgi(kayit, QStringLiteral("adres")), aktif_metni(kayit)};
}

QList<KartAlani> DepoSayfasi::alan_tanimlari(bool duzenleme)
{
    QList<KartAlani> a;
    // The code is asked for only when creating; an edit form offers the active box in its place.
    if (!duzenleme)
        a << kart_alani(QStringLiteral("kod"), C("Kod"));
    a << kart_alani(QStringLiteral("ad"), C("Ad")) << kart_alani(QStringLiteral("adres"), C("Adres"), QStringLiteral("coklu_metin"));
    if (duzenleme)
        a << kart_alani(QStringLiteral("aktif"), C("Aktif"), QStringLiteral("onay"));
    return a;
}

ZorunluAlanlar DepoSayfasi::zorunlu_alanlar(bool duzenleme)
{
    return _kod_ve_ad(duzenleme);
}

void DepoSayfasi::olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler)
{
    const QJsonObject s = sirket.value_or(QJsonObject());
    // The code is stored in capitals whatever was typed: "d1" becomes "D1".
    degerler.insert(QStringLiteral("kod"), deger_metni(degerler.value(QStringLiteral("kod"))).toUpper());
    degerler.insert(QStringLiteral("tenant_id"), s.value(QStringLiteral("tenant_id")));
    degerler.insert(QStringLiteral("company_id"), s.value(QStringLiteral("id")));
    // Two ways to save are handed over: the first creates the card, the second updates a card
    // already known by its id. The second drops the company keys through _duzeltme.
    _kart_istegi.gonder(
        degerler, [this](const QJsonObject& g) { return api.depo_olustur(g); },
        [this, degerler](const QJsonObject& kart) { return api.depo_guncelle(deger_metni(kart.value(QStringLiteral("id"))), _duzeltme(degerler)); });
}

QString DepoSayfasi::belirsiz_olusturma_metni(const QJsonObject& degerler)
{
    return C("Depo “{ad}” açılmış olabilir.", {{QStringLiteral("ad"), deger_metni(degerler.value(QStringLiteral("ad")))}});
}

void DepoSayfasi::guncelle(const QJsonObject& kayit, QJsonObject degerler)
{
    api.depo_guncelle(deger_metni(kayit.value(QStringLiteral("id"))), degerler);
}

void DepoSayfasi::sil(const QJsonObject& kayit)
{
    api.depo_sil(deger_metni(kayit.value(QStringLiteral("id"))));
}
