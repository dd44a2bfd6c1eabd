#pragma once
// The settings page (menu key "ayarlar"). Placeholder until the page is built: it carries
// the signals the main window answers and the button that opens the audit log, which has
// no other way in.

#include "sayfalar/yer_tutucu.h"

class QPushButton;

class SettingsPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    SettingsPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    // The company-switch hook; the index is ignored.
    Q_INVOKABLE void _sirket_degisti(int indeks = 0);

    // "  İşlem loglarını aç": asks for the audit log.
    QPushButton* log_butonu = nullptr;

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
