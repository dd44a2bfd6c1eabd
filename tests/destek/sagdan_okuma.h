#pragma once
// Reading what a right-to-left screen or PDF shows, in the order a reader takes it in.

#include "sigma_olcusu.h"
#include "yazi_yonu.h"

#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace sagdan_okuma {

inline bool sagdan_harfli(const QString& metin)
{
    return std::any_of(metin.begin(), metin.end(), [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
}

// What a reader takes in, from the right, of the pieces painted on one line of a right-to-
// left screen. Each piece is one run of one direction as the text engine laid it out. A
// piece with right-to-left letters reads as it is; one without reads left to right, but
// the fields a "·" parts in it are taken from the right too, as the eye does: a code, a
// Latin name and an amount run together into one piece read backwards. Pieces are parted
// by a blank, so a full stop or a minus painted away from its word shows.
inline QString sagdan_oku(QList<sigma_olcusu::CizilenMetin> parcalar)
{
    std::sort(parcalar.begin(), parcalar.end(), [](const auto& a, const auto& b) { return a.murekkep.center().x() > b.murekkep.center().x(); });
    QStringList okunan;
    for (const sigma_olcusu::CizilenMetin& c : parcalar) {
        QString t = yazi_yonu::sade(c.metin);
        if (t.trimmed().isEmpty())
            continue;
        if (!sagdan_harfli(t)) {
            QStringList alanlar = t.split(QChar(0xB7));
            std::reverse(alanlar.begin(), alanlar.end());
            t = alanlar.join(QStringLiteral(" \u00B7 "));
        }
        okunan << t.simplified();
    }
    return okunan.join(QLatin1Char(' ')).simplified();
}

// The pieces on the line of the piece holding `isaret`, within the columns [sol, sag).
inline QList<sigma_olcusu::CizilenMetin> satirdakiler(const QList<sigma_olcusu::CizilenMetin>& hepsi, const QString& isaret,
                                               double sol = -1e9, double sag = 1e9)
{
    const auto bu = std::find_if(hepsi.begin(), hepsi.end(), [&](const auto& c) { return yazi_yonu::sade(c.metin).contains(isaret); });
    if (bu == hepsi.end())
        return {};
    const double y = bu->murekkep.center().y();
    const double pay = std::max(bu->murekkep.height(), 6.0) * 0.6;
    QList<sigma_olcusu::CizilenMetin> l;
    for (const auto& c : hepsi)
        if (std::abs(c.murekkep.center().y() - y) < pay && c.murekkep.center().x() >= sol && c.murekkep.center().x() < sag)
            l << c;
    return l;
}

// The pieces a rich-text document paints at its own size.
inline QList<sigma_olcusu::CizilenMetin> belgenin_cizdikleri(QTextDocument& belge)
{
    sigma_olcusu::sigma_olcusu_ic::KayitCihazi cihaz(belge.size().toSize() + QSize(1, 1));
    QPainter boya(&cihaz);
    belge.drawContents(&boya);
    boya.end();
    return cihaz.motor.parcalar;
}

// A line of pdftotext: its presentation forms as plain letters, its embedding marks away.
inline QString pdf_satiri(const QString& satir)
{
    return QString(satir).normalized(QString::NormalizationForm_KC).remove(QChar(0x202B)).remove(QChar(0x202C)).remove(QChar(0x202A));
}

// A line of pdftotext -layout as pieces from the left: pdftotext writes the words in the
// order they stand on the page, each right-to-left run in its logical order between
// embedding marks, and table cells apart by two blanks or more.
inline QList<sigma_olcusu::CizilenMetin> pdf_parcalari(const QString& satir)
{
    static const QRegularExpression ara(QStringLiteral("[\\x{202A}\\x{202B}\\x{202C}]|\\s{2,}"));
    QList<sigma_olcusu::CizilenMetin> l;
    for (const QString& parca : satir.split(ara)) {
        if (parca.trimmed().isEmpty())
            continue;
        sigma_olcusu::CizilenMetin c;
        c.metin = parca.normalized(QString::NormalizationForm_KC);
        c.murekkep = QRectF(l.size(), 0, 1, 1);
        l << c;
    }
    return l;
}

inline QString okunanlar(const QList<sigma_olcusu::CizilenMetin>& l)
{
    QStringList s;
    for (const auto& c : l)
        s << QStringLiteral("[%1 @%2,%3]").arg(yazi_yonu::sade(c.metin)).arg(c.murekkep.left()).arg(c.murekkep.top());
    return s.join(QLatin1Char(' '));
}

} // namespace sagdan_okuma
