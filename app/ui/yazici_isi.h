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

// Whether Qt reports the printer in an error state. UI thread.
bool qt_hata_diyor_mu(const QString& yazici);

// Whether the print system lists the printer's jobs, so that a job sent to it can be
// followed.
bool izlenebilir_mi(const QString& yazici);

// Where a followed job stands when the follow ends.
enum class Sonuc {
    Basildi,     // the printer completed it
    Basiliyor,   // the printer has taken it (or its queue is moving) and is still at it
    Basilamadi,  // refused, stopped, aborted, or never taken: no longer in the queue
};

// The print system's jobs of this user on the printer, as they stand before a job is sent;
// `izle` finds the new job among them.
class Takip
{
public:
    explicit Takip(const QString& yazici);

    // After the job was handed over, follows the job of that title for up to `sure_ms`
    // milliseconds. It blocks for that long: call it off the UI thread.
    // The printer completing the job gives Basildi. A job the queue refused, cancelled or
    // aborted gives Basilamadi. A job stopped, on a stopped queue, or still not taken at the
    // end (a device that cannot be reached, a queue that does not move) is cancelled so that
    // it does not come out of the printer later, after the cashier was told it was not
    // printed, and gives Basilamadi. A job the printer has at the end (its backend says the
    // printer holds the data or has queued it), or one waiting behind the job the printer
    // has, is left alone: Basiliyor.
    // The program ending cuts the wait short, with the same rules.
    Sonuc izle(const QString& baslik, int sure_ms) const;

private:
    QString _yazici;
    int _son_is = 0;
};

} // namespace yazici_isi
