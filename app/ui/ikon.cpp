/*
 * Turns a glyph name into a tinted icon. The name is looked up by binary search in a generated
 * table, its code point goes into an icon engine, and the engine draws it as text in the embedded
 * font at whatever size is asked for. The font is loaded on first need under a lock, and its
 * family name is kept for the rest of the run. An unknown name, or a font that did not load, ends
 * as a null icon.
 */
#include "ikon.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QMutex>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace ikonlar {

namespace ikon_ic {

struct Glif {
    const char* ad;
    char32_t kod;
};

// Sorted by name (bytewise) by the generator.
constexpr Glif TABLO[] = {
#include "ikon_tablosu.inc"
};

QString& yuklu_aile()
{
    static QString aile;
    return aile;
}

// Loads the embedded font once. The regular face of the package has the same family name,
// so the solid glyphs are picked by weight 900 and font merging is switched off.
const QString& aileyi_yukle()
{
    static QMutex kilit;
    static bool denendi = false;
    QMutexLocker k(&kilit);
    if (!denendi) {
        // Set before the load, so a failed attempt counts too: the family then stays empty and
        // later calls return it without trying again.
        denendi = true;
        const int no = QFontDatabase::addApplicationFont(QStringLiteral(":/ikonlar/fa-solid-900.ttf"));
        const QStringList aileler = no >= 0 ? QFontDatabase::applicationFontFamilies(no) : QStringList();
        if (!aileler.isEmpty())
            yuklu_aile() = aileler.first();
    }
    return yuklu_aile();
}

class IkonMotoru : public QIconEngine
{
public:
    IkonMotoru(char32_t kod, QColor renk, int boyut) : kod_(kod), renk_(renk), boyut_(boyut) {}

    void paint(QPainter* p, const QRect& alan, QIcon::Mode kip, QIcon::State) override
    {
        const int piksel = std::min(alan.width(), alan.height());
        if (piksel <= 0)
            return;
        QColor renk = renk_;
        // The fade multiplies the colour's own alpha: an opaque colour drops from 1.0 to 0.4, a
        // half-transparent one from 0.5 to 0.2.
        if (kip == QIcon::Disabled)
            renk.setAlphaF(renk.alphaF() * 0.4);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::TextAntialiasing);
        // The glyph box of the font is about one em; 0.86 keeps wide glyphs inside.
        p->setFont(yazi_tipi(std::max(1, int(piksel * 0.86))));
        p->setPen(renk);
        p->drawText(alan, Qt::AlignCenter, QString::fromUcs4(&kod_, 1));
        p->restore();
    }

    QPixmap pixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State durum) override
    {
        QPixmap pm(boyut);
        pm.fill(Qt::transparent);
        if (!boyut.isEmpty()) {
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), boyut), kip, durum);
        }
        return pm;
    }

    QPixmap scaledPixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State durum, qreal olcek) override
    {
        // A 16 x 16 request at scale 2 is painted into 32 x 32 pixels and marked with ratio 2, so
        // it still covers 16 x 16 logical units.
        QPixmap pm = pixmap(boyut * olcek, kip, durum);
        pm.setDevicePixelRatio(olcek);
        return pm;
    }

    QIconEngine* clone() const override { return new IkonMotoru(kod_, renk_, boyut_); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(boyut_, boyut_)};
    }
    QString key() const override { return QStringLiteral("tarvelo-glif"); }
    bool isNull() override { return false; }

private:
    char32_t kod_;
    QColor renk_;
    int boyut_;
};

} // namespace ikon_ic

char32_t kod_noktasi(const QString& glif)
{
    const QByteArray ad = glif.trimmed().toLatin1();
    const auto* bas = std::begin(ikon_ic::TABLO);
    const auto* son = std::end(ikon_ic::TABLO);
    // The search needs the table's bytewise order, which strcmp follows. It gives the first entry
    // not below the name, which may be a different one, hence the equality test after it.
    const auto* o = std::lower_bound(bas, son, ad, [](const ikon_ic::Glif& g, const QByteArray& a) {
        return std::strcmp(g.ad, a.constData()) < 0;
    });
    if (o == son || ad != o->ad)
        return 0;
    return o->kod;
}

bool var_mi(const QString& glif)
{
    return kod_noktasi(glif) != 0;
}

int ad_sayisi()
{
    return int(std::size(ikon_ic::TABLO));
}

QString aile()
{
    return ikon_ic::aileyi_yukle();
}

QFont yazi_tipi(int piksel)
{
    QFont f(ikon_ic::aileyi_yukle());
    f.setWeight(QFont::Black);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    f.setPixelSize(std::max(1, piksel));
    return f;
}

} // namespace ikonlar

QIcon ikon(const QString& glif, const QColor& renk, int boyut)
{
    const char32_t kod = ikonlar::kod_noktasi(glif);
    // Checked before an engine exists, because the engine's isNull() answers false in every case.
    if (kod == 0 || ikonlar::aile().isEmpty())
        return QIcon();
    // The QIcon takes ownership of the engine.
    return QIcon(new ikonlar::ikon_ic::IkonMotoru(kod, renk, boyut > 0 ? boyut : 32));
}

QPixmap ikon_pixmap(const QString& glif, const QColor& renk, int boyut)
{
    const QIcon i = ikon(glif, renk, boyut);
    // The size is tested here as well, since ikon() would turn 0 into 32 and still give an icon.
    if (i.isNull() || boyut <= 0)
        return QPixmap();
    return i.pixmap(QSize(boyut, boyut));
}
