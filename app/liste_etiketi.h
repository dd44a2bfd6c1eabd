#pragma once
// How list items and stored codes (sale type, payment type, expense payment) are shown.
// Built-in labels are translated, labels the user wrote are shown as typed, and the stored
// value is never translated because records store it.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class ApiClient;

// One choice of a defined list: (label, value), the label already passed through etiket().
using Secenek = std::pair<QString, QString>;
using Secenekler = QList<Secenek>;

QString etiket(const QJsonObject& liste_ogesi);

QString satis_tipi_adi(const QString& kod, const std::optional<Secenekler>& secenekler = std::nullopt);
QString odeme_tipi_adi(const QString& kod, const std::optional<Secenekler>& secenekler = std::nullopt);
QString masraf_odeme_adi(const QString& kod, const std::optional<Secenekler>& secenekler = std::nullopt);

// Payment choices as (code, label), in the order offered; never fails, never empty.
// `odeme_listesi` fetches the tenant's "odeme_tipi" list (it may throw: that counts as empty).
QList<std::pair<QString, QString>> odeme_secenekleri(const std::function<Secenekler()>& odeme_listesi);
// The same over the working company's "odeme_tipi" list (`secenekler` of the client).
QList<std::pair<QString, QString>> odeme_secenekleri(const ApiClient& api);
