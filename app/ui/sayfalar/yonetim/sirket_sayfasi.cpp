/*
 * Shows companies as rows and cards, and turns a filled-in card into ApiClient calls. The rows are
 * read with kayitlari_getir and made into column texts by satir_degerleri, while alan_tanimlari
 * gives the card's fields under the same JSON keys, so the values entered can go out without
 * renaming. Creating needs the working company for its tenant; updating and deleting need only the
 * id of the record. Both writing paths bring the currency into upper case before sending.
 */
#include "sayfalar/yonetim/sirket_sayfasi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"

#include <QJsonArray>
#include <QMessageBox>

// The column headings stand in the order of the values satir_degerleri returns, so a column is
// added, moved or removed in both places.
SirketSayfasi::SirketSayfasi(ApiClient& api_, QWidget* ebeveyn)
    : KartListesi(api_,
                  KartListesiAyarlari{C("şirket"),
                                      {C("Ünvan"), C("Ülke"), C("Para birimi"), C("Vergi no"), C("İl"), C("Aktif")},
                                      {0},
                                      false,
                                      false,
                                      true},
                  ebeveyn)
{
    setObjectName(QStringLiteral("sirket_sayfasi"));
}

QList<QJsonObject> SirketSayfasi::kayitlari_getir(const std::optional<QJsonObject>&)
{
    QList<QJsonObject> l;
    for (const QJsonValue& v : api.sirketler())
        l << v.toObject();
    return l;
}

QStringList SirketSayfasi::satir_degerleri(const QJsonObject& kayit)
{
    return {deger_metni(kayit.value(QStringLiteral("unvan"))),
            deger_metni(kayit.value(QStringLiteral("ulke"))),
            deger_metni(kayit.value(QStringLiteral("ana_para_birimi"))),
            ya_da_cizgi(kayit, QStringLiteral("vergi_no")),
            ya_da_cizgi(kayit, QStringLiteral("il")),
            aktif_metni(kayit)};
}

QList<KartAlani> SirketSayfasi::alan_tanimlari(bool duzenleme)
{
    // The sales document prefix is kept on the settings page, not here.
    QList<KartAlani> a{
        kart_alani(QStringLiteral("unvan"), C("Ünvan")),
        kart_alani(QStringLiteral("ulke"), C("Ülke")),
        kart_alani(QStringLiteral("ana_para_birimi"), C("Ana para birimi")),
        kart_alani(QStringLiteral("vergi_no"), C("Vergi no")),
        kart_alani(QStringLiteral("vergi_dairesi"), C("Vergi dairesi")),
        kart_alani(QStringLiteral("ticaret_sicil_no"), C("Ticaret sicil no")),
        kart_alani(QStringLiteral("il"), C("İl")),
        kart_alani(QStringLiteral("ilce"), C("İlçe")),
        kart_alani(QStringLiteral("adres"), C("Adres"), QStringLiteral("coklu_metin")),
        kart_alani(QStringLiteral("telefon"), C("Telefon")),
        kart_alani(QStringLiteral("email"), C("E-posta")),
        kart_alani(QStringLiteral("iban"), C("IBAN")),
    };
    // The active flag is offered only on an existing record; a new card has no such field.
    if (duzenleme)
        a << kart_alani(QStringLiteral("aktif"), C("Aktif"), QStringLiteral("onay"));
    return a;
}

// The same two fields are required for new and edited cards. The currency is not among them,
// because olustur fills in an empty one.
ZorunluAlanlar SirketSayfasi::zorunlu_alanlar(bool)
{
    return {{QStringLiteral("unvan"), C("Ünvan")}, {QStringLiteral("ulke"), C("Ülke")}};
}

void SirketSayfasi::olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler)
{
    // The tenant of the new company is copied from the working company, so without one there is
    // nothing to copy and no request is sent.
    if (!sirket) {
        QMessageBox::warning(this, C("Kiracı bulunamadı"), C("İlk şirket kaydı sistem kurulumunda oluşturulur."));
        return;
    }
    degerler.insert(QStringLiteral("tenant_id"), sirket->value(QStringLiteral("tenant_id")));
    // Trimming comes before the empty test, so a currency of spaces alone also becomes EUR, and "
    // usd " is sent as "USD".
    QString para = deger_metni(degerler.value(QStringLiteral("ana_para_birimi"))).trimmed();
    if (para.isEmpty())
        para = QStringLiteral("EUR");
    degerler.insert(QStringLiteral("ana_para_birimi"), para.toUpper());
    // The second function corrects a card that already exists: it takes the id from that card and
    // the values from its own copy of degerler, which already holds the tenant and the final
    // currency.
    _kart_istegi.gonder(
        degerler, [this](const QJsonObject& g) { return api.sirket_olustur(g); },
        [this, degerler](const QJsonObject& kart) { return api.sirket_guncelle(deger_metni(kart.value(QStringLiteral("id"))), _duzeltme(degerler)); });
}

QString SirketSayfasi::belirsiz_olusturma_metni(const QJsonObject& degerler)
{
    return C("Şirket “{ad}” açılmış olabilir.", {{QStringLiteral("ad"), deger_metni(degerler.value(QStringLiteral("unvan")))}});
}

void SirketSayfasi::guncelle(const QJsonObject& kayit, QJsonObject degerler)
{
    // Unlike in olustur, an empty currency gets no default here and goes out as it came; "usd"
    // becomes "USD".
    const QString para = deger_metni(degerler.value(QStringLiteral("ana_para_birimi")));
    if (!para.isEmpty())
        degerler.insert(QStringLiteral("ana_para_birimi"), para.toUpper());
    api.sirket_guncelle(deger_metni(kayit.value(QStringLiteral("id"))), degerler);
}

void SirketSayfasi::sil(const QJsonObject& kayit)
{
    api.sirket_sil(deger_metni(kayit.value(QStringLiteral("id"))));
}
