/*
 * Shows the stock cards of one company and sends their changes through ApiClient. The card's
 * fields, its rules and its own check come from kalem_karti; this class supplies the kinds and the
 * loaded records, and adds what the server needs to place a new card. Rows and card form fall back
 * on the same built-in kinds, so a kind is named alike in both when no list is available.
 */
#include "sayfalar/yonetim/stok_karti_listesi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "kalem_karti.h"

#include <QJsonArray>

// Seven headings, in the order of the seven values from satir_degerleri; the first one, the
// serial, is filled from "kod".
StokSayfasi::StokSayfasi(ApiClient& api_, QWidget* ebeveyn)
    : KartListesi(api_,
                  KartListesiAyarlari{C("kalem kartı"),
                                      {C("Seri"), C("Tip"), C("Ad"), C("Ölçü"), C("Birim"), C("Grup"), C("Alt grup")},
                                      {2}},
                  ebeveyn)
{
    setObjectName(QStringLiteral("stok_karti_listesi"));
}

Secenekler StokSayfasi::yerlesik_tipler()
{
    return {{C("Ürün"), QStringLiteral("urun")}, {C("Hizmet"), QStringLiteral("hizmet")}, {C("Sarf malzeme"), QStringLiteral("sarf_malzeme")}};
}

QList<QJsonObject> StokSayfasi::kayitlari_getir(const std::optional<QJsonObject>& sirket)
{
    QList<QJsonObject> l;
    // Cards belong to a company, so without one the list is empty and the server is not asked.
    if (!sirket)
        return l;
    for (const QJsonValue& v : api.stok_kartlari(deger_metni(sirket->value(QStringLiteral("id")))))
        l << v.toObject();
    return l;
}

QStringList StokSayfasi::satir_degerleri(const QJsonObject& kayit)
{
    Secenekler tipler = _secenekler(QStringLiteral("stok_tipi"));
    if (tipler.isEmpty())
        tipler = yerlesik_tipler();
    const QString olcum = deger_metni(kayit.value(QStringLiteral("olcum")));
    // The dash stays when the record has no measure or when its measure matches none of the
    // options. The test for an empty measure keeps an option with an empty value from lending its
    // label to such a record.
    QString olcum_metni = QStringLiteral("-");
    for (const SecimSecenegi& s : kalem_karti::olcum_secenekleri())
        if (!olcum.isEmpty() && s.deger.toString() == olcum)
            olcum_metni = s.metin;
    return {deger_metni(kayit.value(QStringLiteral("kod"))),
            secenek_etiketi(tipler, deger_metni(kayit.value(QStringLiteral("stok_tipi")))),
            deger_metni(kayit.value(QStringLiteral("ad"))),
            olcum_metni,
            deger_metni(kayit.value(QStringLiteral("birim"))),   // as stored: a unit the user typed stays as typed
            ya_da_cizgi(kayit, QStringLiteral("grup")),
            ya_da_cizgi(kayit, QStringLiteral("alt_grup"))};
}

CardDialog::Degisince StokSayfasi::kart_degisince()
{
    // Hands over the function itself, so a change to the field rules is made in kalem_karti and
    // not here.
    return &kalem_karti::kurallari_uygula;
}

QList<KartAlani> StokSayfasi::alan_tanimlari(bool duzenleme)
{
    // The kinds are asked for each time the fields are built, and the built-in ones step in when
    // the answer is empty.
    Secenekler tipler = api.secenekler(QStringLiteral("stok_tipi"));
    if (tipler.isEmpty())
        tipler = yerlesik_tipler();
    // The groups already used on the loaded cards are the group suggestions.
    QList<KartAlani> a = kalem_karti::alanlar(tipler, _kayitlar, true);
    if (duzenleme)
        a << kart_alani(QStringLiteral("aktif"), C("Aktif"), QStringLiteral("onay"));
    return a;
}

ZorunluAlanlar StokSayfasi::zorunlu_alanlar(bool)
{
    return {{QStringLiteral("ad"), C("Kalem adı")}, {QStringLiteral("olcum"), C("Ölçü")}, {QStringLiteral("birim"), C("Birim")}};
}

// The order matters: the first message found is returned, so the base class looks for missing
// fields only once the card's own check has no objection.
std::optional<QString> StokSayfasi::_dogrula(const QJsonObject& degerler, bool duzenleme)
{
    // The card's own message says more than the list of missing fields.
    if (std::optional<QString> m = kalem_karti::dogrula(degerler))
        return m;
    return KartListesi::_dogrula(degerler, duzenleme);
}

void StokSayfasi::olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler)
{
    const QJsonObject s = sirket.value_or(QJsonObject());
    // The serial is taken out before sending, so a new card never goes out with a code from the
    // form; guncelle leaves the values as they are.
    degerler.remove(QStringLiteral("kod"));
    // Both ids come from the working company and replace whatever the values held under these
    // keys, so the card lands in that company and its tenant.
    degerler.insert(QStringLiteral("tenant_id"), s.value(QStringLiteral("tenant_id")));
    degerler.insert(QStringLiteral("company_id"), s.value(QStringLiteral("id")));
    // The first function creates the card; the second updates a card that already exists, by that
    // card's id, with the values prepared above and passed through _duzeltme.
    _kart_istegi.gonder(
        degerler, [this](const QJsonObject& g) { return api.stok_karti_olustur(g); },
        [this, degerler](const QJsonObject& kart) { return api.stok_karti_guncelle(deger_metni(kart.value(QStringLiteral("id"))), _duzeltme(degerler)); });
}

// The wording says only that the card may have been opened, and names it by "ad", since the form's
// values carry no serial to go by.
QString StokSayfasi::belirsiz_olusturma_metni(const QJsonObject& degerler)
{
    return C("Kalem kartı “{ad}” açılmış olabilir.", {{QStringLiteral("ad"), deger_metni(degerler.value(QStringLiteral("ad")))}});
}

void StokSayfasi::guncelle(const QJsonObject& kayit, QJsonObject degerler)
{
    api.stok_karti_guncelle(deger_metni(kayit.value(QStringLiteral("id"))), degerler);
}

void StokSayfasi::sil(const QJsonObject& kayit)
{
    api.stok_karti_sil(deger_metni(kayit.value(QStringLiteral("id"))));
}
