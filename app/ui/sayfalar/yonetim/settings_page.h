#pragma once
// The settings page (menu key "ayarlar"). Placeholder until the page is built: it carries
// the signals the main window answers, the button that opens the audit log, which has no
// other way in, and the way into the working period window.

#include "sayfalar/yer_tutucu.h"

class QGroupBox;
class QLabel;
class QPushButton;

class SettingsPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    SettingsPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    // The company-switch hook; the index is ignored.
    Q_INVOKABLE void _sirket_degisti(int indeks = 0);

    // Opens the working period window and waits until it is closed; then the top-level
    // window (the main window) reads the periods again, and the period line follows.
    Q_INVOKABLE void _devir_ac();

    // "  İşlem loglarını aç": asks for the audit log.
    QPushButton* log_butonu = nullptr;
    // "Dönem devri ve arşiv": built always, shown only to a user with the right "devir"
    // (decided once, when the page is built).
    QGroupBox* devir_bolumu = nullptr;
    QPushButton* devir_butonu = nullptr;
    QLabel* devir_donem_etiketi = nullptr;

signals:
    // The audit log page is asked for.
    void loglar_istendi();
    // The usage guidelines are asked for.
    void yonerge_istendi();
    // A tour is asked for by name; an empty name resets every tour.
    void tur_istendi(const QString& ad);
    // A new automatic-lock time was stored.
    void kilit_suresi_degisti();
};
