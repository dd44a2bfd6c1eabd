#pragma once
// The users of the working company's business: role, a four-digit password, an optional
// four-digit cashier PIN and, for ordinary users, an optional restriction to chosen
// permissions. The server enforces the permissions; this card only sets them. The last
// active administrator and the last user may not be deleted.

#include "sayfalar/yonetim/kart_listesi.h"

#include <utility>

class KullaniciSayfasi : public KartListesi
{
    Q_OBJECT
public:
    KullaniciSayfasi(ApiClient& api, QWidget* ebeveyn = nullptr);

    // Roles in form order: (Turkish label, stored value).
    static const QList<std::pair<const char*, QString>> ROLLER;
    // Permission codes in form order: (code, Turkish label).
    static const QList<std::pair<QString, const char*>> YETKILER;
    // The form-only restrict switch; with the "yetki_" + code boxes it is folded into
    // `yetkiler` before a save and never sent as such.
    static const QString YETKI_SINIRLA;
    static const QString YETKI_ONEKI;

    QList<QJsonObject> kayitlari_getir(const std::optional<QJsonObject>& sirket) override;
    QStringList satir_degerleri(const QJsonObject& kayit) override;
    CardDialog::Degisince kart_degisince() override;
    QList<KartAlani> alan_tanimlari(bool duzenleme) override;
    void olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler) override;
    QString belirsiz_olusturma_metni(const QJsonObject& degerler) override;
    void guncelle(const QJsonObject& kayit, QJsonObject degerler) override;
    void sil(const QJsonObject& kayit) override;
    QString silme_engeli(const QJsonObject& kayit) override;
    QJsonObject kayit_formu(const QJsonObject& kayit) override;
    ZorunluAlanlar zorunlu_alanlar(bool duzenleme) override;
    std::optional<QString> _dogrula(const QJsonObject& degerler, bool duzenleme) override;

    // An administrator sees no permission rows; hiding clears nothing.
    static void _yetki_kutulari_gorunurlugu(const QString& anahtar, CardDialog* pencere);
    // Takes the switch and the boxes out of the values and sets `yetkiler`: the ticked
    // codes in form order with the switch on, null with it off.
    static void _yetkileri_topla(QJsonObject& degerler);
    // The record is an active administrator and no other loaded user is one.
    bool _tek_admin_mi(const QJsonObject& kayit) const;
};
