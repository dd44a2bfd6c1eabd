#pragma once
// The terminal's home screen: after a PIN login and after every finished task. Three large
// cards for the counter's tasks, a top strip with the brand and four icon buttons (update
// check, settings, lock, exit) and a status strip: who is logged in, the warehouse and
// period of the till, whether the server answers, the time and the program version.
//
// The screen only asks; the terminal window acts on its signals. A 60-second timer sets the
// clock and asks the server's health in the background, for the screen's whole life, so a
// slow network never freezes the counter and never shows a message.

#include "kasiyer_ayarlari.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class ApiClient;
class EylemKarti;
class QLabel;
class QPushButton;
class QTimer;
class Yoklama;
namespace ana_ekran_ic { struct SaglikNobeti; }

// Month names January to December and day names Monday to Sunday (source texts; shown
// through C).
extern const char* const AYLAR[12];
extern const char* const GUNLER[7];

// The long date: "1 Mart 2027, Pazartesi" (day without a leading zero, month name, year,
// weekday), the names in the language in use.
QString tarih_yazisi(const QDate& gun);

class KasiyerAnaEkran : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DURUM_ARALIGI_MS = 60000;

    explicit KasiyerAnaEkran(ApiClient& api, QWidget* ebeveyn = nullptr);
    ~KasiyerAnaEkran() override;

    // Greeting, date and status strip for the logged-in user; then durumu_yenile.
    void kullaniciyi_goster();
    // Sets the clock and asks for a health check (dropped while one is pending).
    void durumu_yenile();
    // The poll's job, on a worker thread: whether the server answers. Touches no widget and
    // no member of the screen, which may be gone before the reply.
    static bool _sunucu_iyi_mi(const ApiClient& api);
    // On the UI thread: shows the state when it changed.
    void _baglanti_durumu(bool iyi);

    ApiClient& api;
    KasiyerAyarlari ayarlar;
    std::optional<bool> _baglanti_iyi;
    std::unique_ptr<Yoklama> _saglik_yoklamasi;
    // Shared with the poll's job: a job that starts after the screen is gone asks nothing,
    // and the screen's end waits for a check that has just begun (the client may be freed
    // right after the screen).
    std::shared_ptr<ana_ekran_ic::SaglikNobeti> _nobet;
    QTimer* _sayac;

    QLabel* karsilama;
    QLabel* tarih_etiketi;
    QLabel* durum_kasiyer;
    QLabel* durum_depo;
    QLabel* durum_donem;
    QLabel* durum_baglanti;
    QLabel* durum_saat;
    QLabel* durum_surum;
    EylemKarti* yeni_satis;
    EylemKarti* son_satislar;
    EylemKarti* cari_hareket;
    QPushButton* guncelleme_dugmesi;
    QPushButton* ayar_dugmesi;
    QPushButton* kilit_dugmesi;
    QPushButton* cikis_dugmesi;

signals:
    void yeni_satis_istendi();
    void son_satislar_istendi();
    void cari_hareket_istendi();
    void kilit_istendi();
    void ayarlar_istendi();
    void guncelleme_istendi();
    void cikis_istendi();
    // The health check answered again after it had failed.
    void baglanti_geri_geldi();
};
