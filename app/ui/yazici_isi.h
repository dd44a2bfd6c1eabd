#pragma once
// A print job followed through the print system, so that a receipt is called printed only
// when the printer took it. Qt sends the job and says nothing when the queue refuses it,
// and a stopped queue or a device that does not answer keeps it without a word; the print
// system itself is asked before and after sending.
//
// Where the print system cannot be asked for its jobs (a platform without CUPS), only the
// printer's state as Qt reports it is checked.

#include <QString>

namespace yazici_isi {

// Whether a printer can take a job now: not stopped, not in error, accepting jobs.
bool hazir_mi(const QString& yazici);

// The print system's jobs of this user on the printer, as they stand before a job is sent;
// `izle` finds the new job among them.
class Takip
{
public:
    explicit Takip(const QString& yazici);

    // After the job was handed over: true once the printer completed the job of that title
    // within `sure_ms` milliseconds. A job that the queue refused, that was stopped, aborted
    // or is still waiting at the end gives false; a job left waiting is cancelled so that it
    // does not come out of the printer later, after the cashier was told it was not printed.
    bool izle(const QString& baslik, int sure_ms) const;

private:
    QString _yazici;
    int _son_is = 0;
};

} // namespace yazici_isi
