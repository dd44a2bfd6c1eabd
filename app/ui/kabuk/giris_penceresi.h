#pragma once
// The login before the back office opens, in two stages inside one window: the user and
// the password (after the server has answered and accepted this version), then the company
// and the warehouse to work in. Accepted only after "Başla": the client then holds the
// token, `kullanici`, `aktif_sirket` and `aktif_depo` (nothing when the company has none).
//
// Every server call runs on the UI thread and waits for its reply.

#include <QDialog>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QString>
#include <optional>

class ApiClient;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// An SVG of the assets folder drawn at a logical width for a screen of device pixel ratio
// `oran` (at least 1): an image of width x height logical pixels, the height following the
// drawing's proportions. Nothing when the file is missing or is no valid SVG.
std::optional<QPixmap> marka_pixmap(const QString& dosya_adi, int genislik, double oran = 1.0);

// The brand header of the start-up dialogs: the emblem at `amblem` pixels in a square label
// (left empty when it cannot be drawn) beside the brand mark "Tar" + "velo" at `yazi` pixels.
QHBoxLayout* marka_basligi(QWidget* ebeveyn, int amblem, int yazi);

// A login user entry (`kullanici_adi`, `ad_soyad`) as the user box shows it:
// "Ad Soyad  (kullanici_adi)".
QString giris_kullanicisi_metni(const QJsonObject& girdi);

// Before the client is pointed at `adres`: an address whose traffic would go unencrypted to
// another computer (sifresiz_adres_mi) is taken only after the user confirmed a warning
// (default No). True when the address may be used.
bool sifresiz_adresi_onayla(QWidget* ebeveyn, const QString& adres);

// Colours of the status lines of the start-up dialogs.
namespace durum_rengi {
inline const QString IPUCU = QStringLiteral("#888780");
inline const QString HATA = QStringLiteral("#b3261e");
inline const QString BASARI = QStringLiteral("#1e7d3a");
inline const QString UYARI = QStringLiteral("#b8860b");
inline const QString DESTEK = QStringLiteral("#185FA5");
} // namespace durum_rengi

class GirisPenceresi : public QDialog
{
    Q_OBJECT
public:
    static constexpr int GENISLIK = 460;

    // Loads the remembered user and the user list, then checks the server.
    explicit GirisPenceresi(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;
    // The user record of the login; empty until the workplace stage.
    QJsonObject kullanici;

    bool isyeri_asamasinda() const { return isyeri_asamasi_; }
    bool destek_modunda() const { return destek_modu_; }
    // The chosen company has no warehouse (set by the last warehouse load).
    bool depo_yok() const { return depo_yok_; }

    // The health and version check; enables or disables the login.
    void sunucuyu_denetle();
    // Ctrl+Shift+S: shows the server field, or hides it and moves to its address.
    void sunucu_alanini_ac_kapat();
    // Ctrl+Shift+G: a user name that the list does not offer may be typed.
    void destek_girisi();
    // The button (or Return): logs in in the first stage, starts work in the second.
    void dugmeye_basildi();
    void giris_yap();
    void depolari_yukle();
    void basla();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void kullanicilari_yukle();
    void isyeri_asamasina_gec(const QJsonObject& kayit);
    void sunucu_kutusu_goster(bool goster);
    void durum_yaz(const QString& metin, const QString& renk = durum_rengi::IPUCU);
    void boyu_ayarla();

    QComboBox* kullanici_kutusu_ = nullptr;
    QLineEdit* sifre_ = nullptr;
    QCheckBox* hatirla_ = nullptr;
    QComboBox* sirket_kutusu_ = nullptr;
    QComboBox* depo_kutusu_ = nullptr;
    QLineEdit* sunucu_alani_ = nullptr;
    QList<QWidget*> isyeri_alanlari_;   // company and warehouse with their labels
    QList<QWidget*> sunucu_alanlari_;   // the server field with its label
    QLabel* durum_ = nullptr;
    QPushButton* dugme_ = nullptr;

    bool isyeri_asamasi_ = false;
    bool destek_modu_ = false;
    bool depo_yok_ = false;
    bool depo_hatasi_ = false;   // the last warehouse load failed: "Başla" loads again
    bool mesgul_ = false;        // a request of the button is under way
};
