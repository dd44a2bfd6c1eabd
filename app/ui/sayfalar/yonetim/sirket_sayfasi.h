#pragma once
// The companies of the definitions page: every company the server lists, whatever the
// working company. A new company belongs to the working company's business; the first
// company of an installation is made by the first-run set-up.

#include "sayfalar/yonetim/kart_listesi.h"

class SirketSayfasi : public KartListesi
{
    Q_OBJECT
public:
    SirketSayfasi(ApiClient& api, QWidget* ebeveyn = nullptr);

    QList<QJsonObject> kayitlari_getir(const std::optional<QJsonObject>& sirket) override;
    QStringList satir_degerleri(const QJsonObject& kayit) override;
    QList<KartAlani> alan_tanimlari(bool duzenleme) override;
    void olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler) override;
    QString belirsiz_olusturma_metni(const QJsonObject& degerler) override;
    void guncelle(const QJsonObject& kayit, QJsonObject degerler) override;
    void sil(const QJsonObject& kayit) override;
    ZorunluAlanlar zorunlu_alanlar(bool duzenleme) override;
};
