#include "metin_butunlugu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QModelIndex>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QWidget>
#include <climits>
#include <optional>

namespace test_destek {

namespace metin_butunlugu_ic {

// The font engine rounds a glyph's tight bounds out to whole pixels, and anti-aliased edges
// fade there (a bold glyph's overhang at a right-aligned text's end): ink within one and a
// half pixels of the room counts as inside.
constexpr double TOLERANS = 1.5;
const QChar UC_NOKTA(0x2026);

// Characters that draw no glyph of their own: controls, direction and joining marks,
// variation selectors, line and paragraph separators.
bool cizilmez_mi(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0xFFFC;
}

// The characters of `metin` that `yazi` cannot show: neither the font itself nor any font
// the system falls back to has a glyph for them, so they come out as an empty box.
QString glifsiz_karakterler(const QString& metin, const QFont& yazi)
{
    const QFontMetricsF olcu(yazi);
    QString sonuc;
    for (const char32_t c : metin.toUcs4())
        if (!cizilmez_mi(c) && !QChar::isSpace(c) && !olcu.inFontUcs4(c))
            sonuc += QString::fromUcs4(&c, 1);
    return sonuc;
}

struct Parca {
    QString metin;
    QString glifsiz;         // characters the font (with its fallbacks) has no glyph for
    QRectF murekkep;         // ink of the glyphs, device coordinates
    bool kirpik = false;     // a clip was set while it was drawn
    QRegion kirpma;          // that clip, device coordinates
};

// A paint engine that draws nothing and keeps every piece of text with its clip. QPainter
// hands a full-featured engine its transform and clip instead of applying them itself.
class KayitMotoru final : public QPaintEngine
{
public:
    KayitMotoru() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<Parca> parcalar;
    // The direction of the widget painted. A painter on the screen takes it from the
    // widget; one on this device would lay right-to-left text out from the left.
    Qt::LayoutDirection yon = Qt::LeftToRight;

    bool begin(QPaintDevice*) override
    {
        donusum_ = QTransform();
        kirpik_ = false;
        kirpma_acik_ = true;
        kirpma_ = QRegion();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& durum) override
    {
        if (QPainter* p = painter(); p && p->layoutDirection() != yon)
            p->setLayoutDirection(yon);
        const DirtyFlags f = durum.state();
        if (f & DirtyTransform)
            donusum_ = durum.transform();
        if (f & DirtyClipEnabled)
            kirpma_acik_ = durum.isClipEnabled();
        if (f & DirtyClipRegion)
            kirp(durum.clipOperation(), donusum_.map(durum.clipRegion()));
        if (f & DirtyClipPath)
            kirp(durum.clipOperation(), QRegion(donusum_.map(durum.clipPath()).boundingRect().toAlignedRect()));
    }

    void drawTextItem(const QPointF& nokta, const QTextItem& oge) override
    {
        const QString metin = oge.text();
        if (metin.trimmed().isEmpty())
            return;
        const QRectF siki = QFontMetricsF(oge.font()).tightBoundingRect(metin);
        if (siki.isEmpty())
            return;
        Parca p;
        p.metin = metin;
        p.glifsiz = glifsiz_karakterler(metin, oge.font());
        p.murekkep = donusum_.mapRect(siki.translated(nokta));
        p.kirpik = kirpik_ && kirpma_acik_;
        p.kirpma = kirpma_;
        parcalar.append(p);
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
        if (islem == Qt::NoClip) {
            kirpik_ = false;
            kirpma_ = QRegion();
        } else if (islem == Qt::ReplaceClip || !kirpik_) {
            kirpik_ = true;
            kirpma_ = bolge;
        } else {
            kirpma_ &= bolge;
        }
    }

    QTransform donusum_;
    bool kirpik_ = false;
    bool kirpma_acik_ = true;
    QRegion kirpma_;
};

class KayitCihazi final : public QPaintDevice
{
public:
    explicit KayitCihazi(const QSize& boyut) : boyut_(boyut) {}
    ~KayitCihazi() override = default;
    QPaintEngine* paintEngine() const override { return &motor; }
    mutable KayitMotoru motor;

protected:
    int metric(PaintDeviceMetric olcu) const override
    {
        switch (olcu) {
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

// The pieces of text `w` draws itself (its children are not painted), in its coordinates.
QList<Parca> cizilenler(QWidget* w)
{
    KayitCihazi cihaz(w->size());
    cihaz.motor.yon = w->layoutDirection();
    w->render(&cihaz, QPoint(), QRegion(w->rect()), QWidget::RenderFlags());
    return cihaz.motor.parcalar;
}

bool gorunum_ici_mi(const QWidget* ust)
{
    auto* alan = qobject_cast<QAbstractScrollArea*>(ust ? ust->parentWidget() : nullptr);
    return alan && alan->viewport() == ust;
}

// A widget placed in a table or list cell: it goes with the cell.
bool hucrede_mi(const QWidget* w, const QWidget* pencere)
{
    for (const QWidget* c = w; c && c != pencere; c = c->parentWidget()) {
        const QWidget* ust = c->parentWidget();
        if (!gorunum_ici_mi(ust))
            continue;
        auto* gorunum = qobject_cast<QAbstractItemView*>(ust->parentWidget());
        if (gorunum && !qobject_cast<QHeaderView*>(gorunum))
            return true;
    }
    return false;
}

// The part of `w` its parents leave visible, in its own coordinates: each parent cuts it
// off, up to the window or to a scroll area's viewport, beyond which the content scrolls.
// A scroll area whose scroll bar is switched off in one direction cannot scroll there: its
// viewport cuts off in that direction like any parent.
QRect gorunen_alan(QWidget* w, QWidget* pencere)
{
    QRect r = w->rect();
    QPoint kayma;
    for (QWidget* c = w; c != pencere && c->parentWidget() && !c->isWindow(); c = c->parentWidget()) {
        QWidget* ust = c->parentWidget();
        if (gorunum_ici_mi(ust)) {
            const auto* alan = static_cast<const QAbstractScrollArea*>(ust->parentWidget());
            const QRect gorunum = ust->rect().translated(-(kayma + c->pos()));
            if (alan->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                r.setCoords(std::max(r.left(), gorunum.left()), r.top(), std::min(r.right(), gorunum.right()), r.bottom());
            if (alan->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                r.setCoords(r.left(), std::max(r.top(), gorunum.top()), r.right(), std::min(r.bottom(), gorunum.bottom()));
            break;
        }
        kayma += c->pos();
        r &= ust->rect().translated(-kayma);
    }
    return r;
}

// A parent of no size: a collapsed section or a menu folded away. What it holds is not shown,
// not cut.
bool kapali_atada_mi(const QWidget* w, const QWidget* pencere)
{
    for (const QWidget* c = w->parentWidget(); c && c != pencere && !gorunum_ici_mi(c); c = c->parentWidget())
        if (c->width() <= 0 || c->height() <= 0)
            return true;
    return false;
}

QString yer_adi(const QWidget* w, const QWidget* pencere)
{
    QStringList parcalar;
    for (const QWidget* c = w; c; c = c->parentWidget()) {
        const QString ad = c->objectName();
        if (c == w || !ad.isEmpty() || c == pencere)
            parcalar.prepend(ad.isEmpty() || ad.startsWith(QLatin1String("qt_")) ? QString::fromLatin1(c->metaObject()->className())
                                                                                : QStringLiteral("%1#%2").arg(QString::fromLatin1(c->metaObject()->className()), ad));
        if (c == pencere)
            break;
    }
    return parcalar.join(QLatin1Char('/'));
}

QString duz_metin(const QLabel* e)
{
    const bool zengin = e->textFormat() == Qt::RichText || (e->textFormat() == Qt::AutoText && Qt::mightBeRichText(e->text()));
    return zengin ? QTextDocumentFragment::fromHtml(e->text()).toPlainText() : e->text();
}

QString dugme_metni(const QAbstractButton* d)
{
    QString m = d->text();
    m.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    m.remove(QLatin1Char('&'));
    m.replace(QChar(0xE000), QLatin1Char('&'));
    return m;
}

// How far the ink reaches beyond `izin` on its widest side; 0 when it lies inside.
double tasma_miktari(const QRectF& murekkep, const QRegion& izin)
{
    const QRectF ic = murekkep.adjusted(TOLERANS, TOLERANS, -TOLERANS, -TOLERANS);
    if (!ic.isValid() || ic.isEmpty())
        return 0;
    const QRect kaba = ic.toAlignedRect();
    if (QRegion(kaba).subtracted(izin).isEmpty())
        return 0;
    if (izin.isEmpty())
        return std::max(murekkep.width(), murekkep.height());
    const QRectF s = izin.boundingRect();
    double t = 0;
    t = std::max(t, s.left() - murekkep.left());
    t = std::max(t, murekkep.right() - (s.left() + s.width()));
    t = std::max(t, s.top() - murekkep.top());
    t = std::max(t, murekkep.bottom() - (s.top() + s.height()));
    return t - TOLERANS > 0 ? t : 0;
}

struct Denetim {
    QWidget* pencere;
    QList<KesikMetin> sonuc;

    KesikMetin kayit(KesikMetin::Tur tur, QWidget* w, const QString& metin, const QString& cizilen, double tasma, const QRect& gorunen)
    {
        KesikMetin k;
        k.tur = tur;
        k.yer = yer_adi(w, pencere);
        k.sinif = QString::fromLatin1(w->metaObject()->className());
        k.metin = metin;
        k.cizilen = cizilen;
        k.tasma = tasma;
        k.alan = QRect(w->mapTo(pencere, gorunen.topLeft()), gorunen.size());
        return k;
    }

    // `baslik` gives the title of the section or tab a piece lies in (its centre), or the
    // widget's one text.
    // `kayan`: the widget scrolls in that direction with its view (a table's header), so
    // what lies beyond its edges there is scrolled away, not cut.
    void denetle(QWidget* w, const QString& metin, const std::function<QString(const QPointF&)>& baslik = {},
                 std::optional<Qt::Orientation> kayan = std::nullopt)
    {
        const QRect gercek = gorunen_alan(w, pencere);
        QRect gorunen = gercek;
        if (kayan && !gorunen.isEmpty()) {
            constexpr int UZAK = 1 << 20;
            if (*kayan == Qt::Horizontal)
                gorunen.setCoords(-UZAK, gorunen.top(), UZAK, gorunen.bottom());
            else
                gorunen.setCoords(gorunen.left(), -UZAK, gorunen.right(), UZAK);
        }
        if (gorunen.isEmpty()) {
            if (!metin.trimmed().isEmpty() && !kapali_atada_mi(w, pencere))
                sonuc.append(kayit(KesikMetin::Tur::Alansiz, w, metin, QString(), 0, gorunen));
            return;
        }
        const QList<Parca> parcalar = cizilenler(w);
        for (const Parca& p : parcalar) {
            const QString kendi = baslik ? baslik(p.murekkep.center()) : metin;
            QRegion izin(gorunen);
            if (p.kirpik)
                izin &= p.kirpma;
            const double tasma = tasma_miktari(p.murekkep, izin);
            if (!p.glifsiz.isEmpty())
                sonuc.append(kayit(KesikMetin::Tur::Glifsiz, w, kendi, p.glifsiz, 0, gercek));
            if (tasma > 0)
                sonuc.append(kayit(KesikMetin::Tur::Kesik, w, kendi, p.metin, tasma, gercek));
            else if (p.metin.contains(UC_NOKTA) && !kendi.contains(UC_NOKTA))
                sonuc.append(kayit(KesikMetin::Tur::Kisaltilmis, w, kendi, p.metin, 0, gercek));
        }
    }
};

} // namespace metin_butunlugu_ic

QString KesikMetin::aciklama() const
{
    QString ne;
    switch (tur) {
    case Tur::Kesik: ne = QStringLiteral("cut by %1 px").arg(tasma, 0, 'f', 1); break;
    case Tur::Kisaltilmis: ne = QStringLiteral("shortened"); break;
    case Tur::Alansiz: ne = QStringLiteral("no room"); break;
    case Tur::Glifsiz: ne = QStringLiteral("has characters no font can draw"); break;
    }
    QString s = QStringLiteral("%1 \"%2\" %3 (drawn \"%4\", visible %5x%6 at %7,%8)")
                    .arg(yer, metin, ne, cizilen)
                    .arg(alan.width())
                    .arg(alan.height())
                    .arg(alan.x())
                    .arg(alan.y());
    return s;
}

QList<KesikMetin> kesik_metinler(QWidget* pencere)
{
    using namespace metin_butunlugu_ic;
    Denetim d{pencere, {}};
    if (!pencere || !pencere->isVisible())
        return {};
    QList<QWidget*> hepsi = pencere->findChildren<QWidget*>();
    hepsi.prepend(pencere);
    for (QWidget* w : std::as_const(hepsi)) {
        if (!w->isVisible() || (w != pencere && w->window() != pencere) || hucrede_mi(w, pencere))
            continue;
        if (auto* e = qobject_cast<QLabel*>(w)) {
            if (!e->text().isEmpty())
                d.denetle(e, duz_metin(e));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!b->text().isEmpty())
                d.denetle(b, dugme_metni(b));
        } else if (auto* k = qobject_cast<QComboBox*>(w)) {
            if (!k->isEditable() && !k->currentText().isEmpty())
                d.denetle(k, k->currentText());
        } else if (auto* l = qobject_cast<QLineEdit*>(w)) {
            // A read-only field's text is a value the user reads, not one that scrolls while typed.
            if (l->isReadOnly() && l->echoMode() == QLineEdit::Normal && !l->text().isEmpty())
                d.denetle(l, l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // The box paints its own title (its children are not painted here).
            if (!g->title().isEmpty())
                d.denetle(g, g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            d.denetle(t, QString(), [t](const QPointF& nokta) {
                const int i = t->tabAt(nokta.toPoint());
                return i >= 0 ? t->tabText(i) : QString();
            });
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            if (!h->model())
                continue;
            QWidget* v = h->viewport();
            d.denetle(v, QString(), [h](const QPointF& nokta) {
                const int kesit = h->logicalIndexAt(h->orientation() == Qt::Horizontal ? int(nokta.x()) : int(nokta.y()));
                return kesit >= 0 ? h->model()->headerData(kesit, h->orientation()).toString() : QString();
            }, h->orientation());
        }
    }
    return d.sonuc;
}

QList<KesikMetin> kesik_hucreler(QAbstractItemView* gorunum, const QList<QModelIndex>& hucreler)
{
    using namespace metin_butunlugu_ic;
    QList<KesikMetin> sonuc;
    if (!gorunum || !gorunum->isVisible())
        return sonuc;
    QWidget* pencere = gorunum->window();
    QWidget* v = gorunum->viewport();
    for (const QModelIndex& i : hucreler) {
        const QRect hucre = gorunum->visualRect(i);
        const QString metin = i.data(Qt::DisplayRole).toString();
        KesikMetin k;
        k.yer = yer_adi(v, pencere) + QStringLiteral("[%1,%2]").arg(i.row()).arg(i.column());
        k.sinif = QString::fromLatin1(gorunum->metaObject()->className());
        k.metin = metin;
        k.alan = QRect(v->mapTo(pencere, hucre.topLeft()), hucre.size());
        if (!hucre.intersects(v->rect())) {
            k.tur = KesikMetin::Tur::Alansiz;
            sonuc.append(k);
            continue;
        }
        KayitCihazi cihaz(v->size());
        cihaz.motor.yon = v->layoutDirection();
        // The region is painted at the offset given: the cell where the viewport has it.
        v->render(&cihaz, hucre.topLeft(), QRegion(hucre), QWidget::RenderFlags());
        const QRegion izin(hucre & v->rect());
        for (const Parca& p : std::as_const(cihaz.motor.parcalar)) {
            if (!hucre.contains(p.murekkep.center().toPoint()))
                continue;   // a neighbour's text painted along
            k.cizilen = p.metin;
            if (!p.glifsiz.isEmpty()) {
                KesikMetin g = k;
                g.tur = KesikMetin::Tur::Glifsiz;
                g.cizilen = p.glifsiz;
                sonuc.append(g);
            }
            QRegion oda = izin;
            if (p.kirpik)
                oda &= p.kirpma;
            if (const double tasma = tasma_miktari(p.murekkep, oda); tasma > 0) {
                k.tur = KesikMetin::Tur::Kesik;
                k.tasma = tasma;
                sonuc.append(k);
            } else if (p.metin.contains(UC_NOKTA) && !metin.contains(UC_NOKTA)) {
                k.tur = KesikMetin::Tur::Kisaltilmis;
                sonuc.append(k);
            }
        }
    }
    return sonuc;
}

QString kesik_raporu(const QList<KesikMetin>& kesikler)
{
    QStringList satirlar;
    for (const KesikMetin& k : kesikler)
        satirlar.append(k.aciklama());
    return satirlar.join(QLatin1Char('\n'));
}

} // namespace test_destek
