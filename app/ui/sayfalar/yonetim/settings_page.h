#pragma once
// The settings page (menu key "ayarlar"). One scrolling page with the working company's
// settings that live on the server (base currency, sales receipt prefix), this computer's
// own settings (language, day-end reminder time, automatic lock), the defined lists editor,
// the launchers (audit log, latency report, tours, usage guidelines, working period window)
// and the danger zone that resets this computer's settings and restarts the program.
//
// One save button writes the company fields and the day-end time together; the language,
// the lock, the defined lists and the danger zone take effect at once.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>
#include <QWidget>
#include <optional>

class ApiClient;
class CardDialog;
class DilKutusu;
class KatlanirBolum;
class ParaBirimiKutusu;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTimeEdit;
class SegmentSecici;

namespace ayarlar_sayfasi_ic {
// The automatic lock's choices in minutes, in the order shown; 0 is off.
extern const QList<int> KILIT_DAKIKALARI;
// The shown text of a lock choice.
QString kilit_etiketi(int dakika);
// (title, list code) of the defined lists, in the chooser's order.
extern const QList<QPair<const char*, QString>> LISTELER;
inline constexpr int DURUM_SURESI_MS = 3000;
inline const QTime VARSAYILAN_GUNSONU{19, 0};
// The prefix as it is saved: trimmed, "F" when empty, upper case by the Unicode rule that
// does not depend on the language ("fi" gives "FI", never a dotted capital I).
QString onek_duzelt(const QString& yazilan);
} // namespace ayarlar_sayfasi_ic

class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    SettingsPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    // ---- Top strip ----
    QWidget* _ust_serit = nullptr;
    QLabel* durum_etiketi = nullptr;
    QPushButton* kaydet_butonu = nullptr;
    QScrollArea* kaydirma = nullptr;

    // ---- Sections (the settings tour points at them) ----
    QGroupBox* dil_bolumu = nullptr;
    QGroupBox* para_bolumu = nullptr;
    QGroupBox* fis_bolumu = nullptr;
    QGroupBox* gunsonu_bolumu = nullptr;
    QGroupBox* kilit_bolumu = nullptr;
    QGroupBox* liste_bolumu = nullptr;
    QGroupBox* denetim_bolumu = nullptr;
    QGroupBox* hiz_bolumu = nullptr;
    QGroupBox* tur_bolumu = nullptr;
    QGroupBox* mevzuat_bolumu = nullptr;
    // Built always, shown only to a user with the right "devir" (decided once, here).
    QGroupBox* devir_bolumu = nullptr;
    QGroupBox* tehlike_kutusu = nullptr;

    // ---- Fields ----
    DilKutusu* dil_kutusu = nullptr;
    QLabel* sirket_etiketi = nullptr;
    ParaBirimiKutusu* para_birimi_kutusu = nullptr;
    QLineEdit* fis_onek_alani = nullptr;
    QLabel* fis_ornek_etiketi = nullptr;
    QTimeEdit* gunsonu_alani = nullptr;
    SegmentSecici* kilit_secici = nullptr;

    // ---- Launchers ----
    QPushButton* log_butonu = nullptr;        // "  İşlem loglarını aç"
    QPushButton* gecikme_butonu = nullptr;    // "  Gecikme raporunu göster"
    QPushButton* tur_butonu = nullptr;        // "  Turu yeniden başlat"
    QPushButton* yonerge_butonu = nullptr;    // "  Kullanım yönergeleri"
    QPushButton* devir_butonu = nullptr;      // "  Dönem devri"
    QLabel* devir_donem_etiketi = nullptr;

    // ---- Danger zone ----
    QPushButton* tehlike_ac = nullptr;
    QWidget* tehlike_icerik = nullptr;
    QPushButton* sifirla_butonu = nullptr;
    QPushButton* fabrika_butonu = nullptr;

    // ---- Defined lists ----
    KatlanirBolum* liste_katlanir = nullptr;
    QComboBox* liste_kodu_kutusu = nullptr;
    QPushButton* liste_ekle_butonu = nullptr;
    QPushButton* liste_duzenle_butonu = nullptr;
    QPushButton* liste_sil_butonu = nullptr;
    QTableWidget* liste_tablosu = nullptr;
    // Says that the list could not be read (hidden otherwise).
    QLabel* liste_hata_etiketi = nullptr;
    // The items of the last load, in the server's order; table row i shows item i.
    QJsonArray _liste_ogeleri;

    // ---- Operations ----
    void _kaydet();
    void _fis_ornegini_tazele();
    // The company-switch hook (the index is ignored): the name, the base currency, the
    // prefix with its sample, the period line and the defined list follow the new company.
    Q_INVOKABLE void _sirket_degisti(int indeks = 0);
    void _dili_degistir(int indeks = 0);
    void _kilit_suresini_kaydet();
    void _gunsonu_saatini_kaydet(const QTime& saat);
    void _tehlikeyi_ac_kapat(bool acik);
    bool _onayli(const QString& baslik, const QString& mesaj, const QString& kelime);
    void _yeniden_baslat(const QString& mesaj);
    void _ayarlari_sifirla();
    void _fabrika_ayarlari();
    void _turu_sec();
    void _gecikme_raporu();
    // Opens the working period window and waits until it is closed; then the top-level
    // window (the main window) reads the periods again, and the period line follows.
    Q_INVOKABLE void _devir_ac();

    void _listeyi_yukle(int indeks = 0);
    std::optional<QJsonObject> _secili_liste_ogesi() const;
    void _liste_ogesi_ekle();
    void _liste_ogesi_duzenle();
    void _liste_ogesi_sil();

signals:
    // The audit log page is asked for.
    void loglar_istendi();
    // A tour is asked for by section name; an empty name makes every tour show again.
    void tur_istendi(const QString& ad);
    // The usage guidelines are asked for.
    void yonerge_istendi();
    // The automatic-lock minutes were stored anew.
    void kilit_suresi_degisti();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QGridLayout* _ayar_izgarasi(QGroupBox* bolum);
    void _ayar_satiri(QGridLayout* izgara, const QString& etiket, QWidget* alan, const QString& aciklama = QString());
    // A section of one launcher button (made here, in the section) beside its explanation.
    QGroupBox* _baslatici_bolumu(QWidget* icerik, const QString& baslik, QPushButton*& dugme, const QIcon& simge, const QString& metin,
                                 const QString& aciklama);
    void _liste_bolumunu_kur();
    void _donem_satirini_yaz();
};
