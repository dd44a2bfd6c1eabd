#include "yazici_isi.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QThread>
#include <algorithm>
#include <optional>
#include <QtPrintSupport/qtprintsupportglobal.h>
#if QT_CONFIG(printer)
#include <QPrinter>
#include <QPrinterInfo>
#endif
#ifdef TARVELO_CUPS
#include <cups/cups.h>
#endif

namespace yazici_isi {

namespace ic {

// Qt names a printer's instance after a slash; the print system takes the queue's name.
QByteArray kuyruk(const QString& yazici) { return yazici.section(QLatin1Char('/'), 0, 0).toUtf8(); }

#ifdef TARVELO_CUPS
// The queue's state (3 idle, 4 printing, 5 stopped), whether it accepts jobs, and the
// reasons its backend gives for that state; nothing when the print system does not know
// the queue.
struct KuyrukDurumu
{
    int durum = 0;
    bool kabul = false;
    QList<QByteArray> nedenler;
};

std::optional<KuyrukDurumu> kuyruk_durumu(const QString& yazici)
{
    const QByteArray ad = kuyruk(yazici);
    const QByteArray ornek = yazici.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t* hedef = cupsGetNamedDest(CUPS_HTTP_DEFAULT, ad.constData(), ornek.isEmpty() ? nullptr : ornek.constData());
    if (!hedef)
        return std::nullopt;
    KuyrukDurumu d;
    if (const char* s = cupsGetOption("printer-state", hedef->num_options, hedef->options))
        d.durum = QByteArray(s).toInt();
    const char* k = cupsGetOption("printer-is-accepting-jobs", hedef->num_options, hedef->options);
    d.kabul = !k || qstrcmp(k, "false") != 0;
    if (const char* n = cupsGetOption("printer-state-reasons", hedef->num_options, hedef->options))
        d.nedenler = QByteArray(n).split(',');
    cupsFreeDests(1, hedef);
    return d;
}

struct Is
{
    int no = 0;
    ipp_jstate_t durum = IPP_JSTATE_PENDING;
    QString baslik;
};

QList<Is> isler(const QString& yazici)
{
    cups_job_t* liste = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &liste, kuyruk(yazici).constData(), 1, CUPS_WHICHJOBS_ALL);
    QList<Is> sonuc;
    for (int i = 0; i < n; ++i)
        sonuc.append({liste[i].id, liste[i].state, QString::fromUtf8(liste[i].title)});
    cupsFreeJobs(n, liste);
    return sonuc;
}

// The queue's reasons without their severity suffix.
QList<QByteArray> nedenler(const KuyrukDurumu& d)
{
    QList<QByteArray> l;
    for (QByteArray n : d.nedenler) {
        n = n.trimmed();
        for (const char* ek : {"-report", "-warning", "-error"})
            if (n.endsWith(ek))
                n.chop(int(qstrlen(ek)));
        l << n;
    }
    return l;
}

// Whether the printer has the job in hand. A job "processing" says only that the print
// system runs its backend: a network backend that cannot reach its printer keeps retrying
// with the job processing and nothing coming out. The backends say when the printer has
// the data ("cups-waiting-for-job-completed": sent, the printer finishing it) or its own
// queue holds the job ("cups-remote-..."); a printer not there is said by the others
// ("connecting-to-device", "offline", ...). A job waiting behind the job the printer has in
// hand is in a queue that moves. A job held, or pending on an idle queue, is not taken.
bool alinmis(const Is& is, const std::optional<KuyrukDurumu>& d)
{
    if (!d || d->durum != IPP_PSTATE_PROCESSING || (is.durum != IPP_JSTATE_PROCESSING && is.durum != IPP_JSTATE_PENDING))
        return false;
    bool elinde = false;
    for (const QByteArray& n : nedenler(*d)) {
        if (n == "connecting-to-device" || n == "offline" || n == "timed-out" || n == "shutdown" || n == "paused")
            return false;
        if (n == "cups-waiting-for-job-completed" || n == "cups-remote-pending" || n == "cups-remote-processing")
            elinde = true;
    }
    return elinde;
}
#endif

} // namespace ic

using namespace ic;

bool qt_hata_diyor_mu(const QString& yazici)
{
#if QT_CONFIG(printer)
    const QPrinterInfo bilgi = QPrinterInfo::printerInfo(yazici);
    return !bilgi.isNull() && bilgi.state() == QPrinter::Error;
#else
    Q_UNUSED(yazici);
    return false;
#endif
}

bool izlenebilir_mi(const QString& yazici)
{
#ifdef TARVELO_CUPS
    return kuyruk_durumu(yazici).has_value();
#else
    Q_UNUSED(yazici);
    return false;
#endif
}

bool hazir_mi(const QString& yazici)
{
    if (qt_hata_diyor_mu(yazici))
        return false;
#ifdef TARVELO_CUPS
    if (const std::optional<KuyrukDurumu> d = kuyruk_durumu(yazici))
        return d->kabul && d->durum != IPP_PSTATE_STOPPED;
#endif
    return true;
}

Takip::Takip(const QString& yazici) : _yazici(yazici)
{
#ifdef TARVELO_CUPS
    for (const Is& i : isler(_yazici))
        _son_is = std::max(_son_is, i.no);
#endif
}

Sonuc Takip::izle(const QString& baslik, int sure_ms) const
{
#ifdef TARVELO_CUPS
    const QDeadlineTimer son(sure_ms);
    int no = 0;
    for (;;) {
        std::optional<Is> is;
        for (const Is& i : isler(_yazici))
            if (i.no > _son_is && i.baslik == baslik && (!is || i.no > is->no))
                is = i;
        // The job is made while the document is handed over; none afterwards means the
        // queue refused it. (A scheduler set to keep no job history could drop a completed
        // job before it is looked at: that is told as not printed, the safe side.)
        if (!is)
            return Sonuc::Basilamadi;
        no = is->no;
        if (is->durum == IPP_JSTATE_COMPLETED)
            return Sonuc::Basildi;
        if (is->durum == IPP_JSTATE_CANCELED || is->durum == IPP_JSTATE_ABORTED)
            return Sonuc::Basilamadi;
        const std::optional<KuyrukDurumu> d = kuyruk_durumu(_yazici);
        if (is->durum == IPP_JSTATE_STOPPED || (d && d->durum == IPP_PSTATE_STOPPED))
            break;
        // The application object waits for this thread when it goes: the program ending
        // ends the wait.
        if (son.hasExpired() || QCoreApplication::closingDown()) {
            // A receipt half out of the printer is not cancelled: the rest follows.
            if (alinmis(*is, d))
                return Sonuc::Basiliyor;
            break;
        }
        QThread::msleep(100);
    }
    cupsCancelJob2(CUPS_HTTP_DEFAULT, kuyruk(_yazici).constData(), no, 0);
    return Sonuc::Basilamadi;
#else
    Q_UNUSED(baslik);
    Q_UNUSED(sure_ms);
    return Sonuc::Basildi;
#endif
}

} // namespace yazici_isi
