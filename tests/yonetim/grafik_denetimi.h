#pragma once
// What the overview's weekly chart shows, read off its scene: the axis labels as drawn (a
// label the chart shortened reads "26.10 – 01...."), and the value labels' rectangles.

#include "sayfalar/yonetim/dashboard_page.h"

#include <QBarCategoryAxis>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QStringList>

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

// The problems of the weekly chart as shown: a category whose label is not drawn whole, a
// value label overlapping another one or reaching outside the chart.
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
    }
    return l;
}

} // namespace grafik_denetimi
