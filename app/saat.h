#pragma once
// The program's clock. Every date and time stamp of the core comes from here so that tests
// can set the time (a day-end reminder, an expired session, a stale update check).

#include <QDate>
#include <QDateTime>
#include <optional>

namespace saat {
QDateTime simdi();   // local time
QDate bugun();
// Tests: fix the clock at a moment, or give nothing to follow the system clock again.
void ayarla(const std::optional<QDateTime>& an);
// Tests: move a fixed clock forward.
void ilerlet(qint64 milisaniye);
} // namespace saat
