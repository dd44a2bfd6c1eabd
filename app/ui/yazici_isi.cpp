#include "yazici_isi.h"

#include <QByteArray>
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

bool qt_hata_diyor_mu(const QString& yazici)
{
#if QT_CONFIG(printer)
    const QPrinterInfo bilgi = QPrinterInfo::printerInfo(yazici);
    return !bilgi.isNull() && bilgi.state() == QPrinter::Error;
#else
    return false;
#endif
}

#ifdef TARVELO_CUPS
// The queue's state (3 idle, 4 printing, 5 stopped) and whether it accepts jobs; nothing
// when the print system does not know the queue.
struct KuyrukDurumu
{
    int durum = 0;
    bool kabul = false;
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
#endif

} // namespace ic

using namespace ic;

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

bool Takip::izle(const QString& baslik, int sure_ms) const
{
#ifdef TARVELO_CUPS
    if (!kuyruk_durumu(_yazici))
        return !qt_hata_diyor_mu(_yazici);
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
            return false;
        no = is->no;
        if (is->durum == IPP_JSTATE_COMPLETED)
            return !qt_hata_diyor_mu(_yazici);
        if (is->durum == IPP_JSTATE_CANCELED || is->durum == IPP_JSTATE_ABORTED)
            return false;
        const std::optional<KuyrukDurumu> d = kuyruk_durumu(_yazici);
        if (is->durum == IPP_JSTATE_STOPPED || (d && d->durum == IPP_PSTATE_STOPPED) || son.hasExpired())
            break;
        QThread::msleep(100);
    }
    cupsCancelJob2(CUPS_HTTP_DEFAULT, kuyruk(_yazici).constData(), no, 0);
    return false;
#else
    Q_UNUSED(baslik);
    Q_UNUSED(sure_ms);
    return !qt_hata_diyor_mu(_yazici);
#endif
}

} // namespace yazici_isi
