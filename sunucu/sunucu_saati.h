#pragma once
// The server's clock. Every "now" of the server reads it: creation stamps, today, token
// expiry, throttle windows. The test controls can set it to an instant or move it forward;
// it then runs on from there.

#include <QDateTime>
#include <QElapsedTimer>
#include <mutex>
#include <optional>

class SunucuSaati
{
public:
    QDateTime simdi() const;   // local time
    void ayarla(const QDateTime& an);
    void ilerlet(qint64 saniye);
    void birak();

    // "2026-07-26T14:03:12.145+03:00": local time with its offset and milliseconds, one fixed
    // format so that texts sort and fixed positions cut the hour.
    static QString damga(const QDateTime& an);
    // Reads a stamp with an offset (or "Z"); nothing when it does not read.
    static std::optional<QDateTime> damga_oku(const QString& metin);

private:
    mutable std::mutex kilit_;
    std::optional<QDateTime> taban_;   // the instant set by the test control
    QElapsedTimer gecen_;              // time since it was set
};
