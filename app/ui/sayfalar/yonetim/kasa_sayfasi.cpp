/*
 * Fills the card list frame for the cash boxes of the working company: which records to load, how
 * a row reads, which fields the dialog shows and which server call each flow makes. The frame
 * calls these hooks, and the box list keeps no state of its own. A create goes through
 * `_kart_istegi`, so its body is completed first and then serves both the create call and a later
 * edit of the card it made. Edits and deletes call the server directly with the record's id.
 */
#include "sayfalar/yonetim/kasa_sayfasi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"

#include <QJsonArray>

// The three flags go by position: creating needs a company, there is no active-only box, and the
// last loaded box may not be deleted.
KasaSayfasi::KasaSayfasi(ApiClient& api_, QWidget* ebeveyn)
    : KartListesi(api_,
                  KartListesiAyarlari{C("kasa"), {C("Kod"), C("Ad"), C("Para birimi"), C("Varsayılan"), C("Aktif")}, {1}, true, false, true},
                  ebeveyn)
{
    setObjectName(QStringLiteral("kasa_sayfasi"));
}

QList<QJsonObject> KasaSayfasi::kayitlari_getir(const std::optional<QJsonObject>& sirket)
{
    QList<QJsonObject> l;
    if (!sirket)
        return l;
    for (const QJsonValue& v : api.kasalar(deger_metni(sirket->value(QStringLiteral("id")))))
        l << v.toObject();
    return l;
}

QStringList KasaSayfasi::satir_degerleri(const QJsonObject& kayit)
{
    return {deger_metni(kayit.value(QStringLiteral("kod"))), deger_metni(kayit.value(QStringLiteral("ad"))),
            deger_metni(kayit.value(QStringLiteral("para_birimi"))),
            kayit.value(QStringLiteral("varsayilan")).toBool() ? C("✓  Peşin tahsilat buraya") : QString(), aktif_metni(kayit)};
}

QList<KartAlani> KasaSayfasi::alan_tanimlari(bool duzenleme)
{
    QList<KartAlani> a;
    // The code is asked for only on create, in step with `_kod_ve_ad`, which requires it there
    // alone.
    if (!duzenleme)
        a << kart_alani(QStringLiteral("kod"), C("Kod"));
    a << kart_alani(QStringLiteral("ad"), C("Ad"))
      << kart_alani(QStringLiteral("para_birimi"), C("Para birimi"), QStringLiteral("secim"),
                    secim_secenekleri(api.secenekler(QStringLiteral("para_birimi"))))
      << kart_alani(QStringLiteral("varsayilan"), C("Varsayılan kasa (peşin tahsilat)"), QStringLiteral("onay"));
    if (duzenleme)
        a << kart_alani(QStringLiteral("aktif"), C("Aktif"), QStringLiteral("onay"));
    return a;
}

ZorunluAlanlar KasaSayfasi::zorunlu_alanlar(bool duzenleme)
{
    return _kod_ve_ad(duzenleme);
}

void KasaSayfasi::olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler)
{
    const QJsonObject s = sirket.value_or(QJsonObject());
    // Codes are sent in upper case: "merkez" goes out as "MERKEZ".
    degerler.insert(QStringLiteral("kod"), deger_metni(degerler.value(QStringLiteral("kod"))).toUpper());
    // Without a currency list the box takes the company's own currency.
    if (deger_metni(degerler.value(QStringLiteral("para_birimi"))).isEmpty())
        degerler.insert(QStringLiteral("para_birimi"), deger_metni(s.value(QStringLiteral("ana_para_birimi"))).trimmed().toUpper());
    degerler.insert(QStringLiteral("tenant_id"), s.value(QStringLiteral("tenant_id")));
    degerler.insert(QStringLiteral("company_id"), s.value(QStringLiteral("id")));
    // The second call captures `degerler` after the inserts above, so it carries the same code and
    // currency as the create; `_duzeltme` takes the business and the company out again.
    _kart_istegi.gonder(
        degerler, [this](const QJsonObject& g) { return api.kasa_olustur(g); },
        [this, degerler](const QJsonObject& kart) { return api.kasa_guncelle(deger_metni(kart.value(QStringLiteral("id"))), _duzeltme(degerler)); });
}

QString KasaSayfasi::belirsiz_olusturma_metni(const QJsonObject& degerler)
{
    return C("Kasa “{ad}” açılmış olabilir.", {{QStringLiteral("ad"), deger_metni(degerler.value(QStringLiteral("ad")))}});
}

void KasaSayfasi::guncelle(const QJsonObject& kayit, QJsonObject degerler)
{
    // No currency chosen (an empty currency list) travels as null: the server keeps the
    // stored one.
    api.kasa_guncelle(deger_metni(kayit.value(QStringLiteral("id"))), degerler);
}

void KasaSayfasi::sil(const QJsonObject& kayit)
{
    api.kasa_sil(deger_metni(kayit.value(QStringLiteral("id"))));
}
