#pragma once
// System paths: health, the newest client installer and its download, error reports from
// the client, and the notification summary of a company.

#include "baglam.h"

#include <QJsonArray>
#include <functional>

// Notification producers: each gives the items of its kind for a company (and optionally a
// period). The trade records of a later stage register theirs here.
using BildirimUreticisi = std::function<QJsonArray(Baglam& b, const QString& company_id, const QString& period_id)>;
void bildirim_ureticisi_kaydet(const QString& ad, BildirimUreticisi uretici);
