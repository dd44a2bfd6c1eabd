/*
 * Tells the server's present time, from the machine's clock or from a set instant plus the time
 * run since, and turns instants into stamps and back. taban_ decides which of the two counts; it
 * and gecen_ change together under kilit_, so a reader does not meet a new base with an old
 * elapsed time.
 */
#include "sunucu_saati.h"

#include <QRegularExpression>
#include <QTimeZone>

QDateTime SunucuSaati::simdi() const
{
    std::lock_guard<std::mutex> k(kilit_);
    if (taban_)
        return taban_->addMSecs(gecen_.elapsed()).toLocalTime();
    return QDateTime::currentDateTime();
}

void SunucuSaati::ayarla(const QDateTime& an)
{
    std::lock_guard<std::mutex> k(kilit_);
    taban_ = an.toLocalTime();
    gecen_.start();
}

void SunucuSaati::ilerlet(qint64 saniye)
{
    // simdi and ayarla lock kilit_ themselves and std::mutex is not recursive, so it must not be
    // held here.
    const QDateTime su_an = simdi();
    ayarla(su_an.addSecs(saniye));
}

void SunucuSaati::birak()
{
    std::lock_guard<std::mutex> k(kilit_);
    taban_.reset();
}

QString SunucuSaati::damga(const QDateTime& an)
{
    const QDateTime y = an.toLocalTime();
    const int fark = y.offsetFromUtc();
    // The sign is written apart: -12600 seconds gives 12600 here and "-03:30" in the text.
    const int mutlak = fark < 0 ? -fark : fark;
    return y.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (fark < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2").arg(mutlak / 3600, 2, 10, QLatin1Char('0')).arg((mutlak % 3600) / 60, 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> SunucuSaati::damga_oku(const QString& metin)
{
    const QString m = metin.trimmed();
    // An offset or "Z" is required: a bare local time would mean different instants on
    // different machines.
    static const QRegularExpression bicim(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?(Z|[+-]\d{2}:\d{2})$)"));
    if (!bicim.match(m).hasMatch())
        return std::nullopt;
    QDateTime d = QDateTime::fromString(m, Qt::ISODateWithMs);
    // The pattern checks the shape only; a month 13 passes it and is refused here.
    if (!d.isValid())
        return std::nullopt;
    return d;
}
