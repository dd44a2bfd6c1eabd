#pragma once
// The stock item cards of the definitions page: the full stock item card with its field
// rules and its own check before the required fields. Codes are the server's serials.

#include "sayfalar/yonetim/kart_listesi.h"

class StokSayfasi : public KartListesi
{
    Q_OBJECT
public:
    StokSayfasi(ApiClient& api, QWidget* ebeveyn = nullptr);

    // The kinds offered when the list "stok_tipi" gives nothing.
    static Secenekler yerlesik_tipler();

    QList<QJsonObject> kayitlari_getir(const std::optional<QJsonObject>& sirket) override;
    QStringList satir_degerleri(const QJsonObject& kayit) override;
    CardDialog::Degisince kart_degisince() override;
    QList<KartAlani> alan_tanimlari(bool duzenleme) override;
    void olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler) override;
    QString belirsiz_olusturma_metni(const QJsonObject& degerler) override;
    void guncelle(const QJsonObject& kayit, QJsonObject degerler) override;
    void sil(const QJsonObject& kayit) override;
    ZorunluAlanlar zorunlu_alanlar(bool duzenleme) override;
    std::optional<QString> _dogrula(const QJsonObject& degerler, bool duzenleme) override;
};
