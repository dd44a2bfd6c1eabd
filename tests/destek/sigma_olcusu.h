#pragma once
// Small measurements of whether one widget's text is drawn whole, in the widget's own font
// against the room its style leaves it. Each gives an empty text when the text fits, or
// what does not fit, for a test's failure message.

#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace sigma_olcusu {

// A label: one line (or its own line breaks) within its contents rect, or with word wrap
// the wrapped lines within it, no word wider than the rect.
inline QString etiket(QLabel* e)
{
    e->ensurePolished();
    const QRect oda = e->contentsRect().adjusted(e->margin(), e->margin(), -e->margin(), -e->margin());
    const QFontMetrics olcu(e->font());
    const int bayrak = int(e->alignment()) | (e->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect gereken = olcu.boundingRect(oda, bayrak, e->text());
    QString sorun;
    if (gereken.width() > oda.width())
        sorun = QStringLiteral("needs %1 px wide, has %2").arg(gereken.width()).arg(oda.width());
    else if (gereken.height() > oda.height())
        sorun = QStringLiteral("needs %1 px high, has %2").arg(gereken.height()).arg(oda.height());
    return sorun.isEmpty() ? sorun : QStringLiteral("\"%1\" %2").arg(e->text(), sorun);
}

} // namespace sigma_olcusu

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <climits>

namespace sigma_olcusu {

// One piece of text a widget drew: the text, its font, the ink of its glyphs and the clip
// it was drawn with (both in the widget's coordinates; no clip: an empty region).
struct CizilenMetin {
    QString metin;
    QFont yazi;
    QRectF murekkep;
    QRegion kirpma;
};

namespace sigma_olcusu_ic {
class KayitMotoru final : public QPaintEngine
{
public:
    KayitMotoru() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<CizilenMetin> parcalar;
    bool begin(QPaintDevice*) override
    {
        donusum_ = QTransform();
        kirpma_ = QRegion();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& d) override
    {
        if (d.state() & DirtyTransform)
            donusum_ = d.transform();
        if (d.state() & DirtyClipEnabled && !d.isClipEnabled())
            kirpma_ = QRegion();
        if (d.state() & DirtyClipRegion)
            kirp(d.clipOperation(), donusum_.map(d.clipRegion()));
        if (d.state() & DirtyClipPath)
            kirp(d.clipOperation(), QRegion(donusum_.map(d.clipPath()).boundingRect().toAlignedRect()));
    }
    void drawTextItem(const QPointF& nokta, const QTextItem& oge) override
    {
        if (oge.text().trimmed().isEmpty())
            return;
        CizilenMetin c;
        c.metin = oge.text();
        c.yazi = oge.font();
        c.murekkep = donusum_.mapRect(QFontMetricsF(oge.font()).tightBoundingRect(oge.text()).translated(nokta));
        c.kirpma = kirpma_;
        parcalar << c;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

private:
    void kirp(Qt::ClipOperation islem, const QRegion& bolge)
    {
        if (islem == Qt::NoClip)
            kirpma_ = QRegion();
        else if (islem == Qt::ReplaceClip || kirpma_.isEmpty())
            kirpma_ = bolge;
        else
            kirpma_ &= bolge;
    }
    QTransform donusum_;
    QRegion kirpma_;
};

class KayitCihazi final : public QPaintDevice
{
public:
    explicit KayitCihazi(const QSize& boyut) : boyut_(boyut) {}
    QPaintEngine* paintEngine() const override { return &motor; }
    mutable KayitMotoru motor;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return boyut_.width();
        case PdmHeight: return boyut_.height();
        case PdmWidthMM: return boyut_.width() * 254 / 960;
        case PdmHeightMM: return boyut_.height() * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize boyut_;
};
} // namespace sigma_olcusu_ic

// The pieces of text `w` itself paints (its children not painted).
inline QList<CizilenMetin> cizilenler(QWidget* w)
{
    sigma_olcusu_ic::KayitCihazi cihaz(w->size());
    w->render(&cihaz, QPoint(), QRegion(w->rect()), QWidget::RenderFlags());
    return cihaz.motor.parcalar;
}

// How far `c` reaches out of `oda` (and out of its clip, when it had one), in pixels; 0
// when it lies inside. The font engine rounds ink out to whole pixels: one pixel is let
// through.
inline double tasma(const CizilenMetin& c, const QRect& oda)
{
    QRectF izin = oda;
    if (!c.kirpma.isEmpty())
        izin &= c.kirpma.boundingRect();
    const QRectF m = c.murekkep.adjusted(1, 1, -1, -1);
    return std::max({0.0, izin.left() - m.left(), m.right() - izin.right(), izin.top() - m.top(), m.bottom() - izin.bottom()});
}

} // namespace sigma_olcusu
