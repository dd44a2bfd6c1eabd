#pragma once
// The audit log (registry key "loglar", no menu entry; the settings page asks for it).
// Placeholder until the audit log is built.

#include "sayfalar/yer_tutucu.h"

class AuditLogPage : public YerTutucuSayfa
{
    Q_OBJECT
public:
    AuditLogPage(ApiClient& api, QWidget* ebeveyn = nullptr);
    // Reloads the log for its filters; the main window calls it after a company switch.
    Q_INVOKABLE void yenile();
};
