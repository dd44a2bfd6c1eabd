/*
 * Declares the warehouse variant of KartListesi, which adds no state of its own and only overrides
 * the hooks that the base calls while loading, showing and saving cards.
 */
#pragma once
// The warehouses of the definitions page; the last warehouse may not be deleted.

#include "sayfalar/yonetim/kart_listesi.h"

class DepoSayfasi : public KartListesi
{
    Q_OBJECT
public:
    DepoSayfasi(ApiClient& api, QWidget* ebeveyn = nullptr);

    QList<QJsonObject> kayitlari_getir(const std::optional<QJsonObject>& sirket) override;
    QStringList satir_degerleri(const QJsonObject& kayit) override;
    QList<KartAlani> alan_tanimlari(bool duzenleme) override;
    void olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler) override;
    QString belirsiz_olusturma_metni(const QJsonObject& degerler) override;
    void guncelle(const QJsonObject& kayit, QJsonObject degerler) override;
    void sil(const QJsonObject& kayit) override;
    // Must name only fields that alan_tanimlari offers in the same mode.
    ZorunluAlanlar zorunlu_alanlar(bool duzenleme) override;
};
