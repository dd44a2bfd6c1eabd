#pragma once
// Client-side user rights: the client only hides what the user may not open; the server
// enforces every right.

#include <QJsonValue>
#include <QSet>
#include <QString>
#include <optional>

class ApiClient;

// Permission codes of a user record: nothing (unrestricted) when `yetkiler` is null or
// absent or there is no user record; an empty set when it is not a list.
std::optional<QSet<QString>> yetkiler(const QJsonValue& kullanici);
bool var_mi(const QJsonValue& kullanici, const QString& kod);

// The same for the logged-in user of the client (`api.kullanici`; nobody logged in allows
// everything, as the server has the last word).
std::optional<QSet<QString>> yetkiler(const ApiClient& api);
bool var_mi(const ApiClient& api, const QString& kod);
