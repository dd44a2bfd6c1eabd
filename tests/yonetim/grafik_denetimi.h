#pragma once
// What the overview's weekly chart shows, read off its scene: the axis labels as drawn (a
// label the chart shortened reads "26.10 – 01...."), and the value labels' rectangles.

#include "sayfalar/yonetim/dashboard_page.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QStringList>
#include <QValueAxis>

namespace grafik_denetimi {

// A drawn text with its line breaks as blanks, so a label set on two lines compares with
// its one-line text.
inline QString tek_satir(QString t)
{
    t.replace(QChar::LineSeparator, QLatin1Char(' '));
    t.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.simplified();
}

// The visible texts the chart's scene draws (axis labels, title, legend), one line each.
inline QStringList cizilen_metinler(const DashboardPage& s)
{
    QStringList l;
    for (QGraphicsItem* o : s.grafik->scene()->items())
        if (auto* m = dynamic_cast<QGraphicsTextItem*>(o); m && m->isVisible() && !m->toPlainText().isEmpty())
            l << tek_satir(m->toPlainText());
    return l;
}

// Eight weeks up to the current one, each with purchases and sales of about the same size
// (six figures with decimals): on a narrow chart the two labels of a week meet.
inline QJsonArray yakin_haftalar(const QDate& bugun)
{
    QJsonArray l;
    const QDate pazartesi = bugun.addDays(1 - bugun.dayOfWeek());
    for (int i = 0; i < 8; ++i) {
        const double alis = 124000.75 + 3100.0 * i;
        l.append(QJsonObject{{"hafta_baslangic", pazartesi.addDays(7 * (i - 7)).toString(QStringLiteral("yyyy-MM-dd"))},
                             {"alis_toplam", QString::number(alis, 'f', 2)},
                             {"satis_toplam", QString::number(alis * 1.03, 'f', 2)},
                             {"fark", QString::number(alis * 0.03, 'f', 2)}});
    }
    return l;
}

// Eight weeks whose two figures differ widely, in turns: a low bar's label, wider than its
// bar, stands beside the taller bar of its own week or of the next.
inline QJsonArray karisik_haftalar(const QDate& bugun)
{
    QJsonArray l;
    const QDate pazartesi = bugun.addDays(1 - bugun.dayOfWeek());
    for (int i = 0; i < 8; ++i) {
        const double alis = i % 2 ? 96500.40 + 1200.0 * i : 14120.12 + 310.0 * i;
        const double satis = i % 2 ? 15310.75 + 270.0 * i : 98840.60 + 1500.0 * i;
        l.append(QJsonObject{{"hafta_baslangic", pazartesi.addDays(7 * (i - 7)).toString(QStringLiteral("yyyy-MM-dd"))},
                             {"alis_toplam", QString::number(alis, 'f', 2)},
                             {"satis_toplam", QString::number(satis, 'f', 2)},
                             {"fark", QString::number(satis - alis, 'f', 2)}});
    }
    return l;
}

// The bars of the weekly chart in scene coordinates, worked out from the plot area and the
// axis ranges (not through the chart's own mapping): "Alış" from a week's position less
// half the group's width up to it, "Satış" from it on as far.
inline QList<QRectF> hafta_cubuklari(const DashboardPage& s)
{
    QList<QRectF> l;
    auto* deger_ekseni = qobject_cast<QValueAxis*>(s.grafik->axes(Qt::Vertical).value(0));
    if (!s._hafta_serisi || !deger_ekseni)
        return l;
    const QRectF alan = s.grafik->plotArea();
    const QPointF yer = s.grafik->mapToScene(QPointF());
    const double n = s._kategoriler.size();
    const double yarim = s._hafta_serisi->barWidth() / 2;
    auto x = [&](double konum) { return yer.x() + alan.left() + (konum + 0.5) / n * alan.width(); };
    auto y = [&](double deger) {
        return yer.y() + alan.bottom() - (deger - deger_ekseni->min()) / (deger_ekseni->max() - deger_ekseni->min()) * alan.height();
    };
    const QList<QBarSet*> kumeler = s._hafta_serisi->barSets();
    for (int k = 0; k < kumeler.size(); ++k)
        for (int i = 0; i < kumeler.at(k)->count(); ++i) {
            const double sol = k == 0 ? i - yarim : i;
            l << QRectF(QPointF(x(sol), y(kumeler.at(k)->at(i))), QPointF(x(sol + yarim), y(0))).normalized();
        }
    return l;
}

// The problems of the weekly chart as shown: a category whose label is not drawn whole, a
// value label overlapping another one or a bar, or reaching outside the chart.
inline QStringList sorunlar(const DashboardPage& s)
{
    QStringList l;
    const QStringList cizilen = cizilen_metinler(s);
    auto* eksen = qobject_cast<QBarCategoryAxis*>(s.grafik->axes(Qt::Horizontal).value(0));
    if (!eksen)
        return {QStringLiteral("no category axis")};
    for (const QString& k : s._kategoriler)
        if (!cizilen.contains(tek_satir(k)))
            l << QStringLiteral("axis label \"%1\" drawn as one of: %2").arg(k, cizilen.join(QStringLiteral(" | ")));
    const QRectF grafik_alani = s.grafik->mapRectToScene(s.grafik->rect());
    const auto& e = s._deger_etiketleri;
    for (int i = 0; i < e.size(); ++i) {
        if (!e.at(i).oge->isVisible())
            continue;
        const QRectF a = e.at(i).oge->sceneBoundingRect();
        if (!grafik_alani.contains(a))
            l << QStringLiteral("value label \"%1\" outside the chart").arg(e.at(i).oge->text());
        for (int j = i + 1; j < e.size(); ++j)
            if (e.at(j).oge->isVisible() && a.intersects(e.at(j).oge->sceneBoundingRect()))
                l << QStringLiteral("value labels \"%1\" and \"%2\" overlap").arg(e.at(i).oge->text(), e.at(j).oge->text());
        // A pixel of give for the rounding of the two mappings.
        const QList<QRectF> cubuklar = hafta_cubuklari(s);
        for (int c = 0; c < cubuklar.size(); ++c)
            if (a.intersects(cubuklar.at(c).adjusted(1, 1, -1, 0)))
                l << QStringLiteral("value label \"%1\" overlaps the %2 bar of week %3")
                         .arg(e.at(i).oge->text(), c < cubuklar.size() / 2 ? QStringLiteral("purchase") : QStringLiteral("sales"))
                         .arg(c % (cubuklar.size() / 2) + 1);
    }
    return l;
}

} // namespace grafik_denetimi
