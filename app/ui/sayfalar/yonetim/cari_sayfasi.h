#pragma once
// The partner cards of the definitions page. Codes are the server's serials and never sent.
// The list loads inactive partners too and hides them while "Sadece aktif olanlar" is
// ticked, so that a partner saved inactive can be found and made active again.

#include "sayfalar/yonetim/kart_listesi.h"

class CariSayfasi : public KartListesi
{
    Q_OBJECT
public:
    CariSayfasi(ApiClient& api, QWidget* ebeveyn = nullptr);

    // The kinds offered when the list "cari_tipi" gives nothing: (label, value), labels
    // translated.
    static Secenekler yerlesik_tipler();

    QList<QJsonObject> kayitlari_getir(const std::optional<QJsonObject>& sirket) override;
    QStringList satir_degerleri(const QJsonObject& kayit) override;
    QList<KartAlani> alan_tanimlari(bool duzenleme) override;
    void olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler) override;
    QString belirsiz_olusturma_metni(const QJsonObject& degerler) override;
    void guncelle(const QJsonObject& kayit, QJsonObject degerler) override;
    void sil(const QJsonObject& kayit) override;
    ZorunluAlanlar zorunlu_alanlar(bool duzenleme) override;
};
