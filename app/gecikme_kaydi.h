#pragma once
// Latency log: where the time of a server call went. The server writes its own processing
// time into every reply (`X-Sure-Ms`); the client measures the whole call, takes the
// server's share off, and writes one JSON line per reply into "gecikme.jsonl" beside the
// error log. The file stays on the computer; the settings page shows `rapor_metni` of it.
// A separate file from the error log: it gets several lines a second.

#include "http_tasima.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace gecikme {

inline constexpr int AZAMI_SATIR = 20000;           // lines of one run before the file restarts
inline constexpr const char* SURE_BASLIGI = "x-sure-ms";
inline constexpr int ETIKET_EN = 14;                // report: row labels
inline constexpr int SAYI_EN = 12;                  // report: number columns
inline constexpr int ADET_EN = 6;                   // report: count column

// Request hook: stamps the start (monotonic clock) on the request.
void istek_gidiyor(HttpIstek& istek);
// Response hook: writes the line of a reply whose request carries a start. Never reads the
// body and never fails (a write that fails is dropped).
void yanit_geldi(const HttpIstek& istek, const HttpYanitBasi& yanit);

// The line of one reply, keys in the file's order; `sure_basligi` and `uzunluk` are the raw
// header values (nothing when absent).
QByteArray satir(const QDateTime& t, const QString& yol, const QString& yontem, double toplam_ms,
                 const std::optional<QByteArray>& sure_basligi,
                 const std::optional<QByteArray>& uzunluk, int durum);
// Appends one line (under the lock; the AZAMI_SATIR-th line after it starts the file anew).
void yaz(const QByteArray& satir);

// "gecikme.jsonl" in the error log's folder, fixed the first time it is needed in a run.
QString dosya();

// The file's readable lines in file order; no file gives an empty list.
QList<QJsonObject> satirlari_oku(const QString& yol = dosya());
// The plain-text report. Raises std::runtime_error when a line is not a latency line.
QString rapor_metni(const QString& yol = dosya());

// Tests: another file, and a new run (line count back to 0).
void dosyayi_ayarla(const QString& yol);
void yeni_calisma();

} // namespace gecikme
