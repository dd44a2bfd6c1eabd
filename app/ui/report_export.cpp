#include "report_export.h"

#include "bicim.h"
#include "ceviri.h"
#include "ibare.h"
#include "saat.h"
#include "surum.h"
#include "yazi_yonu.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextTable>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace report_export {

namespace rapor_ic {

// The document is laid out as on a 96 dpi screen, whatever the screen really is: a
// one-pixel image with that resolution is the layout's device, and the painter scales to
// the writer's 300 dpi.
QImage& olcu_cihazi()
{
    static QImage cihaz = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        i.setDotsPerMeterX(3780);   // 96 dpi
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return cihaz;
}

// The rich-text engine scales the lengths of a document laid out for a device by that
// device's resolution over the display's (Qt's "default dpi"), which follows the display
// unless the application assumes 96 dpi. For the time of a write it does, so neither the
// display DPI nor QT_SCALE_FACTOR can change the PDF. The write blocks the UI thread, so
// no widget is laid out meanwhile.
class Dpi96
{
public:
    Dpi96() : onceki_(QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true); }
    ~Dpi96() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, onceki_); }
    Dpi96(const Dpi96&) = delete;
    Dpi96& operator=(const Dpi96&) = delete;

private:
    bool onceki_;
};

QFont alt_yazi_tipi()
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(ALT_YAZI_PIKSEL);
    f.setBold(false);
    return f;
}

// Whole-number rounding of a / b (b > 0, a >= 0) with halves to even.
int yuvarla_cift(qint64 a, qint64 b)
{
    qint64 q = a / b;
    const qint64 kalan = a % b;
    if (2 * kalan > b || (2 * kalan == b && (q % 2) != 0))
        ++q;
    return int(q);
}

QString yuzde(double v)
{
    return QString::number(v, 'g', 6);
}

struct Ortam {
    bool rtl = false;
    QString son;   // end side word
    int p = 5;
};

// Column order on the page: the rich-text engine does not mirror tables, so a
// right-to-left report emits its cells from the last column to the first.
QList<int> sutun_sirasi(int n, bool rtl)
{
    QList<int> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l << (rtl ? n - 1 - i : i);
    return l;
}

// A data table is a placeholder paragraph in the HTML: its rows are set in pieces of their
// own with the document's table API (the HTML engine needs several seconds for a few
// thousand rows, the table API a fraction of it) and put on the pages in that line's place.
QString tablo_isareti(int sira)
{
    return QChar(0xE000) + QString::number(sira) + QChar(0xE000);
}

void tablo_html(QString& h, QList<RaporBolumu>& tablolar, const QStringList& kolonlar, const QList<QStringList>& satirlar,
                const std::optional<QStringList>& toplam, const QSet<int>& vurgulu)
{
    if (kolonlar.isEmpty())
        return;
    h += QStringLiteral("<p class=\"tablo\">%1</p>").arg(tablo_isareti(int(tablolar.size())));
    tablolar << RaporBolumu{QString(), kolonlar, satirlar, toplam, vurgulu};
}

// Measures taken during one write. A report repeats its words (names, units, "Ltd.") and
// its kinds of cell thousands of times, and every measure shapes the text anew; the
// column rules measure each cell several times, and the drawing once more.
class OlcuOnbellegi
{
public:
    OlcuOnbellegi() : onceki_(etkin_) { etkin_ = this; }
    ~OlcuOnbellegi() { etkin_ = onceki_; }
    OlcuOnbellegi(const OlcuOnbellegi&) = delete;
    OlcuOnbellegi& operator=(const OlcuOnbellegi&) = delete;

    // The width of `metin` in `olcu`'s font (`anahtar` tells the font apart: size and weight).
    static double genislik(const QFontMetricsF& olcu, int anahtar, const QString& metin)
    {
        if (!etkin_)
            return olcu.horizontalAdvance(metin);
        QHash<QString, double>& h = etkin_->genislikler_[anahtar];
        const auto it = h.constFind(metin);
        if (it != h.constEnd())
            return it.value();
        const double g = olcu.horizontalAdvance(metin);
        h.insert(metin, g);
        return g;
    }
    static bool bolunmez(const QString& metin)
    {
        if (!etkin_)
            return _bolunmez_mu(metin);
        const auto it = etkin_->bolunmezler_.constFind(metin);
        if (it != etkin_->bolunmezler_.constEnd())
            return it.value();
        const bool b = _bolunmez_mu(metin);
        etkin_->bolunmezler_.insert(metin, b);
        return b;
    }

private:
    static thread_local OlcuOnbellegi* etkin_;
    OlcuOnbellegi* onceki_;
    QHash<int, QHash<QString, double>> genislikler_;
    QHash<QString, bool> bolunmezler_;
};
thread_local OlcuOnbellegi* OlcuOnbellegi::etkin_ = nullptr;

int font_anahtari(int pt, bool kalin)
{
    return pt * 2 + (kalin ? 1 : 0);
}

// The narrowest width (page pixels) each column needs so that none of its number, amount
// or date cells breaks: its widest such cell, in the body face (bold in the total row),
// plus the cell's inner margins, its borders and a little room for rounding. 0 for a
// column without such a cell.
QList<double> bolunmez_genislikler(const RaporBolumu& t, int pt, int p)
{
    const int n = int(t.kolonlar.size());
    QFont yazi;
    yazi.setFamilies(YAZI_TIPI_LISTESI);
    yazi.setPointSize(pt);
    QFont kalin_yazi = yazi;
    kalin_yazi.setBold(true);
    const QFontMetricsF olcu(yazi, &olcu_cihazi());
    const QFontMetricsF kalin_olcu(kalin_yazi, &olcu_cihazi());
    QList<double> l(n, 0.0);
    auto bak = [&](const QStringList& s, const QFontMetricsF& m, bool kalin) {
        for (int k = 0; k < n && k < s.size(); ++k)
            if (OlcuOnbellegi::bolunmez(s.at(k)))
                l[k] = std::max(l[k], OlcuOnbellegi::genislik(m, font_anahtari(pt, kalin), s.at(k).trimmed()) + 2.0 * p + 6.0);
    };
    for (const QStringList& s : t.satirlar)
        bak(s, olcu, false);
    if (t.toplam)
        bak(*t.toplam, kalin_olcu, true);
    return l;
}

// The width of each column's longest word (header and total row in bold), with the same
// margins.
QList<double> kelime_genislikleri(const RaporBolumu& t, int pt, int p)
{
    const int n = int(t.kolonlar.size());
    QFont yazi;
    yazi.setFamilies(YAZI_TIPI_LISTESI);
    yazi.setPointSize(pt);
    QFont kalin_yazi = yazi;
    kalin_yazi.setBold(true);
    const QFontMetricsF olcu(yazi, &olcu_cihazi());
    const QFontMetricsF kalin_olcu(kalin_yazi, &olcu_cihazi());
    QList<double> l(n, 0.0);
    auto bak = [&](const QStringList& s, const QFontMetricsF& m, bool kalin) {
        for (int k = 0; k < n && k < s.size(); ++k)
            for (const QStringView kelime : QStringView(s.at(k)).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                l[k] = std::max(l[k], OlcuOnbellegi::genislik(m, font_anahtari(pt, kalin), kelime.toString()) + 2.0 * p + 6.0);
    };
    bak(t.kolonlar, kalin_olcu, true);
    for (const QStringList& s : t.satirlar)
        bak(s, olcu, false);
    // The total row's words too: a "TOPLAM" in a narrow code column must not break.
    if (t.toplam)
        bak(*t.toplam, kalin_olcu, true);
    return l;
}

// Whether every column's floor (its unbroken numbers and its longest word) fits the width
// at this type size.
bool kelimeler_sigar_mi(const RaporBolumu& t, int pt, int p, double genislik)
{
    const QList<double> en_az = bolunmez_genislikler(t, pt, p);
    const QList<double> kelime = kelime_genislikleri(t, pt, p);
    double toplam = 0;
    for (qsizetype k = 0; k < en_az.size(); ++k)
        toplam += std::max(en_az.at(k), kelime.value(k));
    return toplam <= genislik;
}

// What a data table's pieces share, measured once over all its rows: the type size, the
// alignments and the column widths.
struct TabloOlcusu {
    int pt = 0;
    QStringList hizalar;
    QList<double> yuzdeler;
    // Each column's widest unbroken cell and longest word at that size (page pixels, with
    // the cell's margins).
    QList<double> bolunmez_piksel;
    QList<double> kelime_piksel;
};

TabloOlcusu tablo_olcusu(const RaporBolumu& t, int pt, int p, double genislik)
{
    TabloOlcusu o;
    // A word is never broken while smaller type can hold it: the table's own type shrinks.
    o.pt = _tablo_puntosu(t, pt, p, genislik);
    o.hizalar = _hizalamalar(int(t.kolonlar.size()), t.satirlar);
    o.bolunmez_piksel = bolunmez_genislikler(t, o.pt, p);
    o.kelime_piksel = kelime_genislikleri(t, o.pt, p);
    o.yuzdeler = _bolunmez_yuzdeler(_sutun_yuzdeleri(t.kolonlar, t.satirlar), o.bolunmez_piksel, genislik, o.kelime_piksel);
    return o;
}

// Border and inner margin above a row's text: the rows are cut apart there.
double ust_pay(bool baslik_satiri, bool toplam_satiri, int p)
{
    if (baslik_satiri)
        return 1.0 + p + 1;
    return (toplam_satiri ? 1.5 : 0.5) + p;
}

// The data table at the cursor: full width, collapsed borders, the header row, the body
// rows [bas, son) and, when `son` is the last, the total row; widths and alignments from
// the rules above. Gives the table.
QTextTable* tablo_ekle(QTextCursor& imlec, const RaporBolumu& t, const TabloOlcusu& o, int p, bool rtl, int bas, int son)
{
    const int n = int(t.kolonlar.size());
    const int pt = o.pt;
    const bool sonuncu = son >= t.satirlar.size();
    const bool toplamli = sonuncu && t.toplam && !t.toplam->isEmpty();
    const int satir_sayisi = 1 + (son - bas) + (toplamli ? 1 : 0);
    const QStringList& hizalar = o.hizalar;
    const QList<double>& yuzdeler = o.yuzdeler;
    const QList<int> sira = sutun_sirasi(n, rtl);

    // Borders belong to the cells (the engine's collapsed borders take seconds to paint):
    // half a pixel on each side of a cell makes one pixel between two cells, and the outer
    // edges get a whole one.
    QTextTableFormat tf;
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setCellSpacing(0);
    tf.setCellPadding(p);
    tf.setBorder(0);
    tf.setHeaderRowCount(1);
    tf.setMargin(0);
    QList<QTextLength> genislikler;
    for (int k : sira)
        genislikler << QTextLength(QTextLength::PercentageLength, yuzdeler.at(k));
    tf.setColumnWidthConstraints(genislikler);
    QTextTable* tablo = imlec.insertTable(satir_sayisi, n, tf);

    QTextCharFormat govde;
    govde.setFontFamilies(YAZI_TIPI_LISTESI);
    govde.setFontPointSize(pt);
    govde.setForeground(QColor(0x2c, 0x2c, 0x2a));
    QTextCharFormat baslik = govde;
    baslik.setFontWeight(QFont::Bold);
    // Upright like the rest: an oblique face may lack a script's letters.
    QTextCharFormat vurgu = govde;
    vurgu.setForeground(QColor(0x1f, 0x6f, 0x8b));
    QTextCharFormat kalin = govde;
    kalin.setFontWeight(QFont::Bold);
    QTextBlockFormat sola, saga;
    sola.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    saga.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    sola.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    saga.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // A number, an amount or a date is one line; only text wraps.
    QTextBlockFormat sola_tek = sola, saga_tek = saga;
    sola_tek.setNonBreakableLines(true);
    saga_tek.setNonBreakableLines(true);

    const QColor dis(0xb9, 0xb6, 0xad), ic(0xec, 0xeb, 0xe6), toplam_cizgisi(0x8a, 0x88, 0x80);
    enum Tur { BASLIK, GOVDE, VURGU, TOPLAM };
    QHash<int, QTextTableCellFormat> bicimler;
    auto hucre_bicimi = [&](Tur tur, int satir, int sutun) -> const QTextTableCellFormat& {
        const bool sol = sutun == 0, sag = sutun == n - 1, ust = satir == 0, alt = sonuncu && satir == satir_sayisi - 1;
        const int anahtar = int(tur) * 16 + (sol ? 1 : 0) + (sag ? 2 : 0) + (ust ? 4 : 0) + (alt ? 8 : 0);
        auto it = bicimler.find(anahtar);
        if (it != bicimler.end())
            return it.value();
        QTextTableCellFormat f;
        const QColor renk = tur == BASLIK ? dis : ic;
        auto kenar = [&](QTextFormat::Property genislik, QTextFormat::Property firca, QTextFormat::Property bicem, double g, const QColor& c) {
            f.setProperty(genislik, g);
            f.setProperty(firca, QBrush(c));
            f.setProperty(bicem, int(QTextFrameFormat::BorderStyle_Solid));
        };
        kenar(QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderBrush, QTextFormat::TableCellLeftBorderStyle, sol ? 1.0 : 0.5,
              sol ? dis : renk);
        kenar(QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderBrush, QTextFormat::TableCellRightBorderStyle, sag ? 1.0 : 0.5,
              sag ? dis : renk);
        kenar(QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellTopBorderStyle, ust ? 1.0 : 0.5,
              ust ? dis : renk);
        kenar(QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellBottomBorderStyle,
              alt ? 1.0 : 0.5, alt ? dis : renk);
        if (tur == BASLIK) {
            f.setBackground(QColor(0xec, 0xe9, 0xe1));
            f.setTopPadding(p + 1);
            f.setBottomPadding(p + 1);
            f.setLeftPadding(p);
            f.setRightPadding(p);
        } else if (tur == VURGU) {
            f.setBackground(QColor(0xf6, 0xfa, 0xfc));
        } else if (tur == TOPLAM) {
            f.setBackground(QColor(0xec, 0xe9, 0xe1));
            kenar(QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellTopBorderStyle, 1.5, toplam_cizgisi);
            kenar(QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellBottomBorderStyle, 1.5,
                  toplam_cizgisi);
        }
        return bicimler.insert(anahtar, f).value();
    };

    auto yaz = [&](int satir, int k, const QString& metin, const QTextCharFormat& karakter, Tur tur) {
        const int sutun = rtl ? n - 1 - k : k;
        QTextTableCell hucre = tablo->cellAt(satir, sutun);
        hucre.setFormat(hucre_bicimi(tur, satir, sutun));
        QTextCursor c = hucre.firstCursorPosition();
        const bool tek = satir > 0 && _bolunmez_mu(metin);
        const bool sag = hizalar.at(k) == QLatin1String("right");
        QTextBlockFormat blok = tek ? (sag ? saga_tek : sola_tek) : (sag ? saga : sola);
        // Each cell in its own direction: a Latin name in a right-to-left report keeps its
        // full stop at the end.
        if (!metin.isEmpty())
            blok.setLayoutDirection(metin.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        c.setBlockFormat(blok);
        // An empty cell gets no character format: in an empty cell it would replace the
        // cell's own format (background and borders).
        if (!metin.isEmpty())
            c.insertText(metin, karakter);
    };
    for (int k = 0; k < n; ++k)
        yaz(0, k, t.kolonlar.at(k), baslik, BASLIK);
    for (int i = bas; i < son; ++i) {
        const QStringList& s = t.satirlar.at(i);
        const bool vurgulu = t.vurgulu_satirlar.contains(i);
        for (int k = 0; k < n; ++k)
            yaz(i - bas + 1, k, k < s.size() ? s.at(k) : QString(), vurgulu ? vurgu : govde, vurgulu ? VURGU : GOVDE);
    }
    if (toplamli) {
        for (int k = 0; k < n; ++k)
            yaz(satir_sayisi - 1, k, k < t.toplam->size() ? t.toplam->at(k) : QString(), kalin, TOPLAM);
    }
    return tablo;
}

// A document laid out as the PDF's body is: no margin, the report's style sheet and
// direction, the text width of the page, no pages of its own (the pages are cut below).
void belge_hazirla(QTextDocument& belge, int m, bool rtl, double genislik)
{
    belge.documentLayout()->setPaintDevice(&olcu_cihazi());
    belge.setDocumentMargin(0);
    belge.setDefaultStyleSheet(stil_sayfasi(m, rtl));
    QTextOption secenek = belge.defaultTextOption();
    secenek.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    belge.setDefaultTextOption(secenek);
    belge.setTextWidth(genislik);
}

// Rows of a data table laid out together. A table of tens of thousands of rows laid out
// as one document takes memory by the row and its painting walks the whole table on every
// page; a piece holds a bounded number of rows, is laid out for measuring and (but for the
// first few, which are kept) again for painting, and is dropped when its rows are on paper.
inline constexpr int PARCA_SATIRI = 200;
// The first pieces measured are kept for the painting, so a short report is laid out once;
// the rest, laid out again, keep the memory bounded.
inline constexpr int SAKLANAN_PARCA = 5;

struct TabloParcasi {
    std::shared_ptr<QTextDocument> belge;
    // Top of each row in the document (the header row first, the total row last when the
    // piece has it), then the table's bottom.
    QList<double> ustler;
};

// The header row, the body rows [bas, son) of `t` and, with the last piece, its total row,
// set in a document as the placeholder paragraph of the body stands (the same type and
// line for its empty cells).
TabloParcasi parca_diz(const RaporBolumu& t, const TabloOlcusu& o, int m, int p, bool rtl, double genislik, int bas, int son)
{
    TabloParcasi r;
    r.belge = std::make_shared<QTextDocument>();
    QTextDocument& belge = *r.belge;
    belge_hazirla(belge, m, rtl, genislik);
    const QString yon = rtl ? QStringLiteral("rtl") : QStringLiteral("ltr");
    belge.setHtml(QStringLiteral("<html dir=\"%1\"><body dir=\"%1\"><p class=\"tablo\">%2</p></body></html>").arg(yon, tablo_isareti(0)));
    QTextCursor c(belge.begin());
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    // One edit: the layout follows every change made outside one.
    c.beginEditBlock();
    QTextTable* tablo = tablo_ekle(c, t, o, p, rtl, bas, son);
    c.endEditBlock();
    QAbstractTextDocumentLayout* yerlesim = belge.documentLayout();
    yerlesim->documentSize();   // lays the whole piece out
    const int satirlar = tablo->rows();
    const bool toplamli = son >= t.satirlar.size() && t.toplam && !t.toplam->isEmpty();
    r.ustler.reserve(satirlar + 1);
    for (int i = 0; i < satirlar; ++i) {
        const QTextBlock b = tablo->cellAt(i, 0).firstCursorPosition().block();
        r.ustler << yerlesim->blockBoundingRect(b).top() - ust_pay(i == 0, toplamli && i == satirlar - 1, p);
    }
    // The frame's box stands shifted by its first cell's margins; its height is right.
    r.ustler << r.ustler.first() + yerlesim->frameBoundingRect(tablo).height();
    return r;
}

// One band of a laid-out document put on a page: its part from `ust` to `alt`, drawn with
// its top at `y` of the page body. `kaynak` -1 is the body document, else a table piece.
struct Bant {
    int kaynak = -1;
    double ust = 0;
    double alt = 0;
    double y = 0;
};

// The band painted clipped to its place. Only what lies inside it is drawn: the paragraph
// or row that starts at the band's lower edge would be cut away on paper but still stand
// in the file's text.
void bant_ciz(QPainter& boya, QTextDocument& belge, const Bant& bant, double genislik)
{
    const QRectF alan(0, bant.ust, genislik, bant.alt - bant.ust);
    boya.save();
    boya.translate(0, bant.y - bant.ust);
    boya.setClipRect(alan);
    QAbstractTextDocumentLayout::PaintContext baglam;
    baglam.clip = alan.adjusted(0, 0.01, 0, -0.01);
    belge.documentLayout()->draw(&boya, baglam);
    boya.restore();
}

// The usual table is drawn straight with the painter instead: the rich-text engine spends
// about a millisecond a row on formats and layout. It is set by the same rules the engine
// follows for these tables (each column its percentage of the width, borders and paddings
// inside the cells, lines of the cell's font stacked at whole pixels, a row as high as its
// highest cell and rounded up to the pixel, an empty cell one line of the application's
// font), so the page looks the same. Only where a column could not hold a number or a word
// of its own, which the engine would settle by widening the column, the table still goes
// through the engine.
struct HizliTablo {
    const RaporBolumu* tablo = nullptr;
    const TabloOlcusu* olcu = nullptr;
    int p = 0;
    bool rtl = false;
    bool toplamli = false;
    QList<double> kenarlar;   // physical column edges, n + 1 of them
    QFont govde, kalin;
    double govde_satiri = 0, kalin_satiri = 0, bos_satir = 0;
    // Top of each row (the header first, the total row last when there is one), then the
    // table's bottom.
    QList<double> ustler;
};

enum class HucreTuru { BASLIK, GOVDE, VURGU, TOPLAM };

// Row `r` of the table: 0 the header, 1..n the body, n + 1 the total row.
int satir_sayisi(const HizliTablo& h)
{
    return 1 + int(h.tablo->satirlar.size()) + (h.toplamli ? 1 : 0);
}

HucreTuru hucre_turu(const HizliTablo& h, int r)
{
    if (r == 0)
        return HucreTuru::BASLIK;
    if (h.toplamli && r == satir_sayisi(h) - 1)
        return HucreTuru::TOPLAM;
    return h.tablo->vurgulu_satirlar.contains(r - 1) ? HucreTuru::VURGU : HucreTuru::GOVDE;
}

QString hucre_metni(const HizliTablo& h, int r, int k)
{
    if (r == 0)
        return h.tablo->kolonlar.at(k);
    const QStringList& s = hucre_turu(h, r) == HucreTuru::TOPLAM ? *h.tablo->toplam : h.tablo->satirlar.at(r - 1);
    return k < s.size() ? s.at(k) : QString();
}

// Border widths of a cell at physical column `j`: left, right, top, bottom.
std::array<double, 4> kenar_kalinliklari(const HizliTablo& h, int r, int j)
{
    const int n = int(h.tablo->kolonlar.size());
    const HucreTuru tur = hucre_turu(h, r);
    if (tur == HucreTuru::TOPLAM)
        return {j == 0 ? 1.0 : 0.5, j == n - 1 ? 1.0 : 0.5, 1.5, 1.5};
    return {j == 0 ? 1.0 : 0.5, j == n - 1 ? 1.0 : 0.5, r == 0 ? 1.0 : 0.5, r == satir_sayisi(h) - 1 ? 1.0 : 0.5};
}

double ic_genislik(const HizliTablo& h, int r, int j)
{
    const std::array<double, 4> b = kenar_kalinliklari(h, r, j);
    return h.kenarlar.at(j + 1) - h.kenarlar.at(j) - b[0] - b[1] - 2.0 * h.p;
}

QTextOption hucre_secenegi(const HizliTablo& h, int r, int k, const QString& metin)
{
    const bool sag = h.olcu->hizalar.at(k) == QLatin1String("right");
    QTextOption o(sag ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute);
    // Each cell in its own direction, as the engine's blocks are.
    o.setTextDirection(metin.isEmpty() ? (h.rtl ? Qt::RightToLeft : Qt::LeftToRight)
                                       : (metin.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight));
    // A number, an amount or a date is one line; only text wraps.
    o.setWrapMode(r > 0 && OlcuOnbellegi::bolunmez(metin) ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

// The cell's text laid out in its width; gives the height of its lines.
double hucre_diz(QTextLayout& l, const HizliTablo& h, int r, int k, double genislik)
{
    l.beginLayout();
    double y = 0;
    for (QTextLine s = l.createLine(); s.isValid(); s = l.createLine()) {
        s.setLineWidth(genislik);
        s.setPosition(QPointF(0, y));
        y += s.height();
    }
    l.endLayout();
    return y;
}

// Text the engine would not set as one plain paragraph of a cell (a line break makes a new
// paragraph there, a tab follows the document's tab stops).
bool duz_metin_mi(const QString& metin)
{
    for (QChar c : metin) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x2028 || u == 0x2029 || u == 0x000B || u == 0x000C)
            return false;
    }
    return true;
}

thread_local bool zengin_metin_zorla = false;
thread_local int dogrudan_tablo_sayisi = 0;

std::optional<HizliTablo> hizli_tablo(const RaporBolumu& t, const TabloOlcusu& o, int m, int p, bool rtl, double genislik)
{
    if (zengin_metin_zorla)
        return std::nullopt;
    const int n = int(t.kolonlar.size());
    HizliTablo h;
    h.tablo = &t;
    h.olcu = &o;
    h.p = p;
    h.rtl = rtl;
    h.toplamli = t.toplam && !t.toplam->isEmpty();
    const QList<int> sira = sutun_sirasi(n, rtl);
    // The column edges as the engine rounds them, read from the header alone set by it:
    // they follow the percentages only, as long as every column holds its contents.
    {
        const RaporBolumu baslik{QString(), t.kolonlar, {}, std::nullopt, {}};
        TabloParcasi olcek = parca_diz(baslik, o, m, p, rtl, genislik, 0, 0);
        QTextDocument& belge = *olcek.belge;
        const QTextTable* tablo = nullptr;
        for (QTextFrame::iterator it = belge.rootFrame()->begin(); !it.atEnd() && !tablo; ++it)
            tablo = qobject_cast<QTextTable*>(it.currentFrame());
        if (!tablo || tablo->columns() != n)
            return std::nullopt;
        QAbstractTextDocumentLayout* yerlesim = belge.documentLayout();
        for (int j = 0; j < n; ++j) {
            const QRectF kutu = yerlesim->blockBoundingRect(tablo->cellAt(0, j).firstCursorPosition().block());
            h.kenarlar << kutu.left() - (j == 0 ? 1.0 : 0.5) - p;
            if (j == n - 1)
                h.kenarlar << kutu.right() + p + 1.0;
        }
    }
    // Every column holds its widest number and its longest word: the engine keeps the
    // percentages then (the floors carry the cell's paddings and borders and a little more).
    for (int k = 0; k < n; ++k) {
        const int j = rtl ? n - 1 - k : k;
        const double ic = h.kenarlar.at(j + 1) - h.kenarlar.at(j) - 2.0 - 2.0 * p;
        if (std::max(o.bolunmez_piksel.value(k), o.kelime_piksel.value(k)) - 2.0 * p - 6.0 > ic)
            return std::nullopt;
    }
    h.govde = QGuiApplication::font();
    h.govde.setFamilies(YAZI_TIPI_LISTESI);
    h.govde.setPointSize(o.pt);
    h.govde = QFont(h.govde, &olcu_cihazi());
    h.kalin = h.govde;
    h.kalin.setBold(true);
    auto satir_boyu = [](const QFont& f) {
        QTextLayout l(QStringLiteral("x"), f, &olcu_cihazi());
        l.beginLayout();
        QTextLine s = l.createLine();
        s.setLineWidth(1e6);
        const double y = s.height();
        l.endLayout();
        return y;
    };
    h.govde_satiri = satir_boyu(h.govde);
    h.kalin_satiri = satir_boyu(h.kalin);
    h.bos_satir = satir_boyu(QFont(QGuiApplication::font(), &olcu_cihazi()));
    const QFontMetricsF govde_olcu(h.govde, &olcu_cihazi());
    const QFontMetricsF kalin_olcu(h.kalin, &olcu_cihazi());

    const int satirlar = satir_sayisi(h);
    h.ustler.reserve(satirlar + 1);
    double y = 0;
    for (int r = 0; r < satirlar; ++r) {
        h.ustler << y;
        const HucreTuru tur = hucre_turu(h, r);
        const bool kalin = tur == HucreTuru::BASLIK || tur == HucreTuru::TOPLAM;
        const double pay = tur == HucreTuru::BASLIK ? p + 1 : p;
        double en_yuksek = 0;
        for (int j = 0; j < n; ++j) {
            const int k = sira.at(j);
            const QString metin = hucre_metni(h, r, k);
            if (!duz_metin_mi(metin))
                return std::nullopt;
            const std::array<double, 4> b = kenar_kalinliklari(h, r, j);
            double icerik = h.bos_satir;
            if (!metin.isEmpty()) {
                const double ic = ic_genislik(h, r, j);
                // Most cells are one line, told by their width alone; the others are laid
                // out as they will be drawn.
                if (OlcuOnbellegi::genislik(kalin ? kalin_olcu : govde_olcu, font_anahtari(o.pt, kalin), metin) < ic - 0.05) {
                    icerik = kalin ? h.kalin_satiri : h.govde_satiri;
                } else {
                    QTextLayout l(metin, kalin ? h.kalin : h.govde, &olcu_cihazi());
                    l.setTextOption(hucre_secenegi(h, r, k, metin));
                    icerik = hucre_diz(l, h, r, k, ic);
                }
            }
            en_yuksek = std::max(en_yuksek, b[2] + pay + icerik + pay + b[3]);
        }
        // The engine puts its rows at whole pixels.
        y += std::ceil(en_yuksek - 1e-6);
    }
    h.ustler << y;
    ++dogrudan_tablo_sayisi;
    return h;
}

void hizli_satir_ciz(QPainter& boya, const HizliTablo& h, int r)
{
    static const QColor dis(0xb9, 0xb6, 0xad), ic(0xec, 0xeb, 0xe6), toplam_cizgisi(0x8a, 0x88, 0x80), zemin(0xec, 0xe9, 0xe1),
        vurgu_zemini(0xf6, 0xfa, 0xfc), yazi(0x2c, 0x2c, 0x2a), vurgu_yazisi(0x1f, 0x6f, 0x8b);
    const int n = int(h.tablo->kolonlar.size());
    const HucreTuru tur = hucre_turu(h, r);
    const bool kalin = tur == HucreTuru::BASLIK || tur == HucreTuru::TOPLAM;
    const double ust = h.ustler.at(r), alt = h.ustler.at(r + 1);
    const double pay = tur == HucreTuru::BASLIK ? h.p + 1 : h.p;
    // The cells' grounds and their lines above and below a row at a time: side by side they
    // make one ground and one line. Each cell keeps its own side lines, two halves between
    // two columns, as a viewer smooths them; the lines above and below cover the corners,
    // as in each cell.
    const double sol = h.kenarlar.first(), sag = h.kenarlar.last();
    if (tur == HucreTuru::BASLIK || tur == HucreTuru::TOPLAM)
        boya.fillRect(QRectF(sol, ust, sag - sol, alt - ust), zemin);
    else if (tur == HucreTuru::VURGU)
        boya.fillRect(QRectF(sol, ust, sag - sol, alt - ust), vurgu_zemini);
    const QColor& renk = tur == HucreTuru::BASLIK ? dis : ic;
    const std::array<double, 4> b = kenar_kalinliklari(h, r, 0);
    for (int j = 0; j < n; ++j) {
        const double x0 = h.kenarlar.at(j), x1 = h.kenarlar.at(j + 1);
        const double b0 = j == 0 ? 1.0 : 0.5, b1 = j == n - 1 ? 1.0 : 0.5;
        boya.fillRect(QRectF(x0, ust, b0, alt - ust), j == 0 ? dis : renk);
        boya.fillRect(QRectF(x1 - b1, ust, b1, alt - ust), j == n - 1 ? dis : renk);
    }
    const bool toplam = tur == HucreTuru::TOPLAM;
    boya.fillRect(QRectF(sol, ust, sag - sol, b[2]), toplam ? toplam_cizgisi : (r == 0 ? dis : renk));
    boya.fillRect(QRectF(sol, alt - b[3], sag - sol, b[3]), toplam ? toplam_cizgisi : (r == satir_sayisi(h) - 1 ? dis : renk));

    boya.setPen(tur == HucreTuru::VURGU ? vurgu_yazisi : yazi);
    for (int j = 0; j < n; ++j) {
        const int k = h.rtl ? n - 1 - j : j;
        const QString metin = hucre_metni(h, r, k);
        if (metin.isEmpty())
            continue;
        const std::array<double, 4> kb = kenar_kalinliklari(h, r, j);
        QTextLayout l(metin, kalin ? h.kalin : h.govde, &olcu_cihazi());
        l.setTextOption(hucre_secenegi(h, r, k, metin));
        hucre_diz(l, h, r, k, ic_genislik(h, r, j));
        l.draw(&boya, QPointF(h.kenarlar.at(j) + kb[0] + h.p, ust + kb[2] + pay));
    }
}

// The band's rows, clipped to it as the engine's bands are.
void hizli_bant_ciz(QPainter& boya, const HizliTablo& h, const Bant& bant, double genislik)
{
    boya.save();
    boya.translate(0, bant.y - bant.ust);
    boya.setClipRect(QRectF(0, bant.ust, genislik, bant.alt - bant.ust));
    const auto bas = std::upper_bound(h.ustler.begin(), h.ustler.end(), bant.ust + 1e-9);
    for (int r = std::max(0, int(bas - h.ustler.begin()) - 1); r + 1 < h.ustler.size() && h.ustler.at(r) < bant.alt - 1e-9; ++r)
        hizli_satir_ciz(boya, h, r);
    boya.restore();
}

// Where everything goes: bands page by page, cut as the rich-text engine cuts a document
// into pages (a paragraph or table row that does not fit goes to the next page whole, a
// data table's header row is repeated at the top of each page it runs on to).
class Sayfalama
{
public:
    explicit Sayfalama(double yukseklik) : B_(yukseklik) { sayfalar_.append(QList<Bant>()); }

    // A band that may not be cut, unless it is higher than a page; a header on every page.
    void yerlestir(int kaynak, double ust, double alt)
    {
        double h = alt - ust;
        if (h <= 0)
            return;
        if (y_ > bas_ + 1e-6 && y_ + h > B_ + 1e-6)
            yeni_sayfa();
        // Higher than a page: cut at the page's bottom, the rest on the next pages.
        while (y_ + h > B_ + 1e-6 && B_ - y_ > 1.0) {
            const double sigan = B_ - y_;
            ekle(kaynak, ust, ust + sigan);
            ust += sigan;
            h -= sigan;
            yeni_sayfa();
        }
        ekle(kaynak, ust, alt);
    }

    // A data table begins: its header and its first row stay together.
    void tablo_basi(int kaynak, double baslik_ust, double baslik_alt, double ilk_satir)
    {
        baslik_ = {kaynak, baslik_ust, baslik_alt, 0};
        tablo_ici_ = true;
        const double hb = baslik_alt - baslik_ust;
        if (y_ > 1e-6 && y_ + hb + ilk_satir > B_ + 1e-6)
            yeni_sayfa();
        ekle(kaynak, baslik_ust, baslik_alt);
        bas_ = y_;
    }
    // The header is drawn from the piece that holds the next rows.
    void baslik_kaynagi(int kaynak, double baslik_ust, double baslik_alt) { baslik_ = {kaynak, baslik_ust, baslik_alt, 0}; }
    void tablo_sonu()
    {
        tablo_ici_ = false;
        bas_ = 0;
    }

    int sayfa_sayisi() const { return int(sayfalar_.size()); }
    const QList<QList<Bant>>& sayfalar() const { return sayfalar_; }

private:
    void yeni_sayfa()
    {
        sayfalar_.append(QList<Bant>());
        y_ = 0;
        bas_ = 0;
        if (tablo_ici_) {
            ekle(baslik_.kaynak, baslik_.ust, baslik_.alt);
            bas_ = y_;
        }
    }
    void ekle(int kaynak, double ust, double alt)
    {
        QList<Bant>& s = sayfalar_.last();
        // Rows that follow each other in one piece are one band.
        if (!s.isEmpty() && s.last().kaynak == kaynak && qAbs(s.last().alt - ust) < 1e-9 && qAbs(s.last().y + (s.last().alt - s.last().ust) - y_) < 1e-9)
            s.last().alt = alt;
        else
            s.append(Bant{kaynak, ust, alt, y_});
        y_ += alt - ust;
    }

    double B_;
    double y_ = 0;
    double bas_ = 0;   // the page's first free place below a repeated header
    bool tablo_ici_ = false;
    Bant baslik_;
    QList<QList<Bant>> sayfalar_;
};

// A record's text in its own direction within a paragraph of the document's direction: a
// Latin name in a right-to-left document keeps its full stop at its end, a phone number its
// groups in order.
QString deger_html(const QString& metin, bool rtl)
{
    return kacis(yazi_yonu::kendi_yonunde(metin, rtl ? Qt::RightToLeft : Qt::LeftToRight));
}

void blok_html(QString& h, const QStringList& satirlar, bool rtl)
{
    bool ilk = true;
    for (const QString& s : satirlar) {
        if (s.trimmed().isEmpty())
            continue;
        h += QStringLiteral("<p class=\"%1\">%2</p>").arg(ilk ? QStringLiteral("antet_ilk") : QStringLiteral("antet_diger"), deger_html(s, rtl));
        ilk = false;
    }
}

// Qt writes each page box in whole points (A4 as 595 x 842). The paper's true size
// (595.28 x 841.89) has as many characters in Qt's six-decimal form, so it is put in place
// without moving any byte offset of the file.
void medya_kutusunu_duzelt(QByteArray& pdf, const QPageLayout& yerlesim)
{
    const QSize yuvarlak = yerlesim.fullRectPoints().size();
    // From the paper's own definition: Qt's point and inch tables are rounded too.
    const QPageSize boyut = yerlesim.pageSize();
    QSizeF gercek = boyut.definitionSize();
    switch (boyut.definitionUnits()) {
    case QPageSize::Millimeter: gercek *= 72.0 / 25.4; break;
    case QPageSize::Inch: gercek *= 72.0; break;
    default: gercek = boyut.size(QPageSize::Point); break;
    }
    if (yerlesim.orientation() == QPageLayout::Landscape)
        gercek.transpose();
    // Hundredths of a point, as PDF writers usually give paper sizes (595.28 x 841.89).
    gercek = QSizeF(std::round(gercek.width() * 100) / 100, std::round(gercek.height() * 100) / 100);
    auto kutu = [](double g, double y) {
        return QByteArrayLiteral("/MediaBox [0 0 ") + QByteArray::number(g, 'f', 6) + ' ' + QByteArray::number(y, 'f', 6) + ']';
    };
    const QByteArray eski = kutu(yuvarlak.width(), yuvarlak.height());
    const QByteArray yeni = kutu(gercek.width(), gercek.height());
    if (eski.size() == yeni.size() && eski != yeni)
        pdf.replace(eski, yeni);
}

} // namespace rapor_ic

QString kacis(const QString& metin)
{
    QString r;
    r.reserve(metin.size() + 8);
    for (QChar c : metin) {
        switch (c.unicode()) {
        case '&': r += QStringLiteral("&amp;"); break;
        case '<': r += QStringLiteral("&lt;"); break;
        case '>': r += QStringLiteral("&gt;"); break;
        default: r += c;
        }
    }
    return r;
}

QList<int> _sutun_yuzdeleri(const QStringList& kolonlar, const QList<QStringList>& satirlar)
{
    const int n = int(kolonlar.size());
    QList<int> ihtiyac;
    ihtiyac.reserve(n);
    qint64 toplam = 0;
    for (int k = 0; k < n; ++k) {
        QList<int> uzunluklar{int(kolonlar.at(k).size())};
        for (const QStringList& s : satirlar)
            if (k < s.size())
                uzunluklar << int(s.at(k).trimmed().size());
        std::sort(uzunluklar.begin(), uzunluklar.end());
        const int sira = int((qint64(uzunluklar.size()) * 9) / 10);   // floor(0.9 × count)
        const int i = qMax(4, uzunluklar.at(qMin(sira, int(uzunluklar.size()) - 1)));
        ihtiyac << i;
        toplam += i;
    }
    if (toplam == 0)
        toplam = 1;
    const int alt = qMax(4, 60 / qMax(1, n));
    const int ust = qMax(alt + 1, 220 / qMax(1, n));
    QList<int> paylar;
    int toplam_pay = 0;
    for (int i : ihtiyac) {
        const int pay = qBound(alt, rapor_ic::yuvarla_cift(qint64(i) * 100, toplam), ust);
        paylar << pay;
        toplam_pay += pay;
    }
    const int fark = 100 - toplam_pay;
    if (fark != 0 && !paylar.isEmpty()) {
        const int en_genis = int(std::max_element(paylar.begin(), paylar.end()) - paylar.begin());
        paylar[en_genis] = qMax(1, paylar.at(en_genis) + fark);
    }
    return paylar;
}

bool _bolunmez_mu(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return false;
    // A number or an amount (sign, digits and separators, a percent sign, a currency sign
    // or a short unit after it), a date with or without its time, a time.
    static const QRegularExpression sayi(
        QStringLiteral("^[-+\\x{2212}]?\\p{Sc}?\\s?[-+\\x{2212}]?\\d[\\d.,\\x{00A0}\\x{202F}' ]*\\s?(%|\\p{Sc}|[A-Za-z]{1,3})?$"));
    static const QRegularExpression tarih(
        QStringLiteral("^\\d{1,4}[./-]\\d{1,2}[./-]\\d{1,4}(\\s+\\d{1,2}:\\d{2}(:\\d{2})?)?$|^\\d{1,2}:\\d{2}(:\\d{2})?$"));
    return sayi.match(t).hasMatch() || tarih.match(t).hasMatch();
}

QList<double> _bolunmez_yuzdeler(const QList<int>& yuzdeler, const QList<double>& en_az_piksel, double genislik,
                                 const QList<double>& kelime_piksel)
{
    const int n = int(yuzdeler.size());
    QList<double> sonuc;
    for (int y : yuzdeler)
        sonuc << double(y);
    if (genislik <= 0 || en_az_piksel.size() != n)
        return sonuc;
    // Two floors per column: `en_az` keeps its numbers, amounts and dates whole; `taban`
    // adds the longest word (a code such as "SF-2025000" has no space to break at).
    const bool kelimeli = kelime_piksel.size() == n;
    QList<double> en_az(n, 0.0), taban(n, 0.0);
    double en_az_toplami = 0, taban_toplami = 0;
    for (int k = 0; k < n; ++k) {
        en_az[k] = std::min(100.0, en_az_piksel.at(k) * 100.0 / genislik);
        taban[k] = kelimeli ? std::max(en_az[k], std::min(100.0, kelime_piksel.at(k) * 100.0 / genislik)) : en_az[k];
        en_az_toplami += en_az[k];
        taban_toplami += taban[k];
    }
    if (taban_toplami <= 100.0) {
        // Room for every floor: a column below its floor gets it, and the room comes from
        // the columns above theirs, in proportion to what they have to spare (the wide text
        // columns give most of it).
        double gereken = 0, artan = 0;
        for (int k = 0; k < n; ++k) {
            gereken += std::max(0.0, taban[k] - sonuc[k]);
            artan += std::max(0.0, sonuc[k] - taban[k]);
        }
        if (gereken <= 0)
            return sonuc;
        const double oran = artan > 0 ? gereken / artan : 0.0;
        for (int k = 0; k < n; ++k) {
            if (sonuc[k] < taban[k])
                sonuc[k] = taban[k];
            else
                sonuc[k] -= (sonuc[k] - taban[k]) * oran;
        }
        return sonuc;
    }
    if (en_az_toplami <= 100.0) {
        // The paper holds the numbers but not every longest word: numbers stay whole, and
        // what is left is shared so each column gets the same fraction of the room its
        // longest word lacks. No column is wider than its word, so a word breaks only by
        // that shortfall, evenly over the columns, and text still wraps at spaces first.
        const double kalan = 100.0 - en_az_toplami;
        const double eksik = taban_toplami - en_az_toplami;
        const double pay = eksik > 0 ? kalan / eksik : 0.0;
        for (int k = 0; k < n; ++k)
            sonuc[k] = en_az[k] + (taban[k] - en_az[k]) * pay;
        return sonuc;
    }
    // Not even the numbers fit: every column gets its need in proportion.
    double toplam = 0;
    for (int k = 0; k < n; ++k)
        toplam += std::max(en_az[k], 1.0);
    for (int k = 0; k < n; ++k)
        sonuc[k] = std::max(en_az[k], 1.0) * 100.0 / toplam;
    return sonuc;
}

int _tablo_puntosu(const RaporBolumu& tablo, int pt, int p, double genislik)
{
    if (genislik <= 0 || tablo.kolonlar.isEmpty())
        return pt;
    for (int n = pt; n > EN_KUCUK_TABLO_PUNTOSU; --n)
        if (rapor_ic::kelimeler_sigar_mi(tablo, n, p, genislik))
            return n;
    // Not even the smallest type holds every longest word: the longest ones break there.
    return std::min(pt, EN_KUCUK_TABLO_PUNTOSU);
}

int govde_puntosu(int m)
{
    if (m <= 4)
        return 11;
    if (m <= 6)
        return 10;
    if (m <= 8)
        return 9;
    if (m <= 10)
        return 8;
    return 7;
}

int hucre_payi(int m)
{
    return m <= 8 ? 5 : 3;
}

double kenar_boslugu_mm(QPageSize::PageSizeId boyut)
{
    return (boyut == QPageSize::A5 || boyut == QPageSize::A6) ? 8.0 : 12.0;
}

QString stil_sayfasi(int m, bool rtl)
{
    const QString son = rtl ? QStringLiteral("left") : QStringLiteral("right");
    auto px = [](double v) { return QString::number(v, 'g', 6) + QStringLiteral("px"); };
    const int pt = govde_puntosu(m);
    const int p = hucre_payi(m);
    const QString P = px(p);
    QString css;
    auto kural = [&css](const QString& secici, const QString& govde) { css += secici + QStringLiteral(" { ") + govde + QStringLiteral(" }\n"); };
    kural(QStringLiteral("body"), QStringLiteral("font-family: %1; font-size: %2pt; color: #2c2c2a;").arg(YAZI_TIPI_ZINCIRI).arg(pt));
    kural(QStringLiteral("p"), QStringLiteral("margin-top: 0px; margin-bottom: 0px;"));
    kural(QStringLiteral("p.baslik"), QStringLiteral("font-size: 17pt; margin: 0px; margin-bottom: %1;").arg(px(2)));
    kural(QStringLiteral("p.konu"), QStringLiteral("font-size: 12pt; color: #5f5e5a; margin-bottom: %1;").arg(px(10)));
    kural(QStringLiteral("p.tarih"), QStringLiteral("font-size: 10.5pt; font-weight: bold; color: #2c2c2a; margin-top: %1; margin-bottom: %2;").arg(px(2), px(6)));
    kural(QStringLiteral("table.bilgi"), QStringLiteral("font-size: 9pt; margin-bottom: %1;").arg(px(12)));
    kural(QStringLiteral("td.etiket"), QStringLiteral("color: #888780; padding-%1: %2;").arg(son, px(8)));
    kural(QStringLiteral("td.deger"), QStringLiteral("color: #2c2c2a; padding-%1: %2;").arg(son, px(22)));
    kural(QStringLiteral("table.veri"), QStringLiteral("border-collapse: collapse; border: %1 solid #b9b6ad;").arg(px(1)));
    kural(QStringLiteral("th"), QStringLiteral("background-color: #ece9e1; border: %1 solid #b9b6ad; padding-top: %2; padding-bottom: %2; "
                                               "padding-left: %3; padding-right: %3; font-size: %4pt;")
                                    .arg(px(1), px(p + 1), P)
                                    .arg(pt));
    kural(QStringLiteral("td.h, td.vurgu, td.toplam"), QStringLiteral("border: %1 solid #ecebe6; padding: %2;").arg(px(1), P));
    // Told apart by colour and ground alone: an oblique face may lack a script's letters
    // (DejaVu Sans Oblique has no Arabic), which would print as empty boxes.
    kural(QStringLiteral("td.vurgu"), QStringLiteral("color: #1f6f8b; background-color: #f6fafc;"));
    kural(QStringLiteral("td.toplam"), QStringLiteral("background-color: #ece9e1; font-weight: bold; border-top: %1 solid #8a8880; "
                                                      "border-bottom: %1 solid #8a8880;").arg(px(1.5)));
    kural(QStringLiteral("p.bolum"), QStringLiteral("font-size: 11pt; font-weight: bold; color: #2c2c2a; margin-top: %1; margin-bottom: %2;").arg(px(14), px(4)));
    kural(QStringLiteral("p.tablo"), QStringLiteral("font-size: 1px; margin: 0px;"));
    kural(QStringLiteral("p.not"), QStringLiteral("font-size: 9pt; color: #5f5e5a; margin-top: %1;").arg(px(10)));
    kural(QStringLiteral("table.antet"), QStringLiteral("font-size: 9pt; margin-bottom: %1;").arg(px(14)));
    kural(QStringLiteral("p.antet_ilk"), QStringLiteral("font-weight: bold; font-size: 10.5pt; color: #2c2c2a; margin-bottom: %1;").arg(px(2)));
    kural(QStringLiteral("p.antet_diger"), QStringLiteral("color: #5f5e5a;"));
    kural(QStringLiteral("table.ozet"), QStringLiteral("font-size: 10pt; margin-top: %1;").arg(px(10)));
    kural(QStringLiteral("td.ozet_etiket"), QStringLiteral("color: #5f5e5a; padding-%1: %2;").arg(son, px(26)));
    kural(QStringLiteral("td.ozet_deger"), QStringLiteral("color: #2c2c2a; white-space: nowrap;"));
    kural(QStringLiteral("td.ozet_son"), QStringLiteral("font-weight: bold; font-size: 11.5pt; border-top: %1 solid #8a8880;").arg(px(1.5)));
    return css;
}

void _zengin_metin_zorla(bool zorla)
{
    rapor_ic::zengin_metin_zorla = zorla;
}

int _son_dogrudan_tablo_sayisi()
{
    return rapor_ic::dogrudan_tablo_sayisi;
}

AltBilgiOlcusu _alt_bilgi_olcusu(double genislik)
{
    AltBilgiOlcusu o;
    const QFontMetricsF fm(rapor_ic::alt_yazi_tipi(), &rapor_ic::olcu_cihazi());
    double toplam = 0;
    for (const QString& ibare : rapor_ibareleri()) {
        const double y = fm.boundingRect(QRectF(0, 0, genislik, 1e6), IBARE_BAYRAGI, ibare).height() + 2;
        o.ibare_yukseklikleri << y;
        toplam += y;
    }
    o.son_satir = fm.height();
    o.toplam = GOVDE_CIZGI_ARASI + CIZGI_IBARE_ARASI + toplam + IBARE_SON_ARASI + o.son_satir + SON_SATIR_PAYI;
    return o;
}

} // namespace report_export

using namespace report_export;

RaporCiktisi::RaporCiktisi(QString baslik_, QStringList kolonlar_, QList<QStringList> satirlar_, QString alt_baslik_,
                           QString belge_tarihi_, std::optional<QStringList> toplam_, QList<BilgiCifti> ust_bilgiler_,
                           QSet<int> vurgulu_satirlar_, QList<RaporBolumu> bolumler_, QStringList notlar_,
                           QStringList sol_blok_, QStringList sag_blok_, QList<BilgiCifti> ozet_)
    : baslik(std::move(baslik_)),
      kolonlar(std::move(kolonlar_)),
      satirlar(std::move(satirlar_)),
      alt_baslik(std::move(alt_baslik_)),
      belge_tarihi(std::move(belge_tarihi_)),
      toplam(std::move(toplam_)),
      ust_bilgiler(std::move(ust_bilgiler_)),
      vurgulu_satirlar(std::move(vurgulu_satirlar_)),
      bolumler(std::move(bolumler_)),
      notlar(std::move(notlar_)),
      sol_blok(std::move(sol_blok_)),
      sag_blok(std::move(sag_blok_)),
      ozet(std::move(ozet_))
{
}

bool RaporCiktisi::bos_mu() const
{
    if (!satirlar.isEmpty())
        return false;
    for (const RaporBolumu& b : bolumler)
        if (!b.satirlar.isEmpty())
            return false;
    return true;
}

QString RaporCiktisi::pdf_siniri_uyarisi() const
{
    qsizetype n = satirlar.size();
    for (const RaporBolumu& b : bolumler)
        n += b.satirlar.size();
    if (n <= EN_COK_PDF_SATIRI)
        return {};
    return Cn("Bu rapor {satir} satır; tek bir PDF dosyası en çok {sinir} satır alır. Filtreyi daraltıp (örneğin daha kısa bir dönem "
              "seçip) yeniden deneyin ya da raporu Excel'e aktarın.",
              n, {{QStringLiteral("satir"), adet_yaz(qint64(n))}, {QStringLiteral("sinir"), adet_yaz(qint64(EN_COK_PDF_SATIRI))}});
}

QString RaporCiktisi::_dosya_adi(const QString& uzanti) const
{
    // The title is a display text: its direction marks are no part of the name.
    const QString baslik = ceviri::yonsuz(this->baslik);
    QString ad;
    ad.reserve(baslik.size() + 20);
    for (qsizetype i = 0; i < baslik.size(); ++i) {
        const QChar c = baslik.at(i);
        if (c.isHighSurrogate() && i + 1 < baslik.size() && baslik.at(i + 1).isLowSurrogate()) {
            const char32_t kod = QChar::surrogateToUcs4(c, baslik.at(i + 1));
            if (QChar::isLetterOrNumber(kod))
                ad += baslik.mid(i, 2);
            else
                ad += QLatin1Char('_');
            ++i;
            continue;
        }
        ad += c.isLetterOrNumber() ? c : QLatin1Char('_');
    }
    return ad + saat::simdi().toString(QStringLiteral("_yyyyMMdd_HHmm.")) + uzanti;
}

QString RaporCiktisi::_govde_html(QList<RaporBolumu>* tablolar) const
{
    using namespace report_export::rapor_ic;
    const bool rtl = ceviri::sagdan_sola_mi();
    const QString son = rtl ? QStringLiteral("left") : QStringLiteral("right");
    auto px = [](double v) { return QString::number(v, 'g', 6); };
    QList<RaporBolumu> yerel;
    QList<RaporBolumu>& liste = tablolar ? *tablolar : yerel;
    QString h;
    h.reserve(4096);
    h += QStringLiteral("<html dir=\"%1\"><body dir=\"%1\">").arg(rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    if (!sol_blok.isEmpty() || !sag_blok.isEmpty()) {
        const QString bas = rtl ? QStringLiteral("right") : QStringLiteral("left");
        QString bas_hucre = QStringLiteral("<td width=\"50%\" valign=\"top\" align=\"%1\">").arg(bas);
        blok_html(bas_hucre, sol_blok, rtl);
        bas_hucre += QStringLiteral("</td>");
        QString son_hucre = QStringLiteral("<td width=\"50%\" valign=\"top\" align=\"%1\">").arg(son);
        blok_html(son_hucre, sag_blok, rtl);
        son_hucre += QStringLiteral("</td>");
        h += QStringLiteral("<table class=\"antet\" width=\"100%\" cellspacing=\"0\"><tr>");
        h += rtl ? son_hucre + bas_hucre : bas_hucre + son_hucre;
        h += QStringLiteral("</tr></table>");
    }
    h += QStringLiteral("<p class=\"baslik\">%1</p>").arg(kacis(baslik));
    h += QStringLiteral("<p class=\"konu\">%1</p>").arg(deger_html(alt_baslik, rtl));
    if (!belge_tarihi.isEmpty())
        h += QStringLiteral("<p class=\"tarih\">%1</p>").arg(kacis(belge_tarihi));
    h += QStringLiteral("<table class=\"bilgi\" align=\"%1\" cellspacing=\"0\" cellpadding=\"%2\">")
             .arg(rtl ? QStringLiteral("right") : QStringLiteral("left"), px(1));
    for (const BilgiCifti& c : ust_bilgiler) {
        if (c.second.isEmpty())
            continue;
        const QString etiket = QStringLiteral("<td class=\"etiket\">%1</td>").arg(kacis(c.first));
        const QString deger = QStringLiteral("<td class=\"deger\">%1</td>").arg(deger_html(c.second, rtl));
        h += QStringLiteral("<tr>") + (rtl ? deger + etiket : etiket + deger) + QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");
    tablo_html(h, liste, kolonlar, satirlar, toplam, vurgulu_satirlar);
    for (const RaporBolumu& b : bolumler) {
        h += QStringLiteral("<p class=\"bolum\">%1</p>").arg(kacis(b.baslik));
        tablo_html(h, liste, b.kolonlar, b.satirlar, b.toplam, b.vurgulu_satirlar);
    }
    if (!ozet.isEmpty()) {
        h += QStringLiteral("<table class=\"ozet\" align=\"%1\" cellspacing=\"0\" cellpadding=\"%2\">").arg(son, px(3));
        for (int i = 0; i < ozet.size(); ++i) {
            const bool sonuncu = i == ozet.size() - 1;
            const QString ek = sonuncu ? QStringLiteral(" ozet_son") : QString();
            const QString etiket = QStringLiteral("<td class=\"ozet_etiket%1\">%2</td>").arg(ek, kacis(ozet.at(i).first));
            const QString deger = QStringLiteral("<td class=\"ozet_deger%1\" align=\"%2\" width=\"%3\">%4</td>")
                                      .arg(ek, son, px(90), deger_html(ozet.at(i).second, rtl));
            h += QStringLiteral("<tr>") + (rtl ? deger + etiket : etiket + deger) + QStringLiteral("</tr>");
        }
        h += QStringLiteral("</table>");
    }
    for (const QString& n : notlar)
        if (!n.trimmed().isEmpty())
            h += QStringLiteral("<p class=\"not\">%1</p>").arg(deger_html(n, rtl));
    h += QStringLiteral("</body></html>");
    return h;
}

int RaporCiktisi::pdf_yaz(const QString& dosya_yolu, QPageSize::PageSizeId sayfa_boyutu, const QString& yon) const
{
    using namespace report_export::rapor_ic;
    if (bos_mu())
        throw KayitHatasi(C("Aktarılacak satır yok."));
    // Told before the work starts, never after minutes of it.
    if (const QString sinir = pdf_siniri_uyarisi(); !sinir.isEmpty())
        throw KayitHatasi(sinir);
    const bool rtl = ceviri::sagdan_sola_mi();
    int m = int(kolonlar.size());
    for (const RaporBolumu& b : bolumler)
        m = qMax(m, int(b.kolonlar.size()));

    // Written beside the target and renamed over it only when complete.
    QSaveFile dosya(dosya_yolu);
    if (!dosya.open(QIODevice::WriteOnly))
        throw KayitHatasi(C("{yol} kaydedilemedi: {neden}", {{"yol", QDir::toNativeSeparators(dosya_yolu)}, {"neden", dosya.errorString()}}));

    // Painted into memory first: the page boxes are mended before the bytes reach the file.
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter yazici(&tampon);
    yazici.setResolution(300);
    yazici.setTitle(baslik);
    yazici.setCreator(UYGULAMA_ADI);
    const double kenar = kenar_boslugu_mm(sayfa_boyutu);
    yazici.setPageLayout(QPageLayout(QPageSize(sayfa_boyutu),
                                     yon == QLatin1String("yatay") ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(kenar, kenar, kenar, kenar), QPageLayout::Millimeter));

    const Dpi96 dpi96;
    const OlcuOnbellegi onbellek;
    dogrudan_tablo_sayisi = 0;
    const QRectF alan_mm = yazici.pageLayout().paintRect(QPageLayout::Millimeter);
    const double W = alan_mm.width() * 96.0 / 25.4;
    const double s = double(yazici.width()) / W;
    const double H = double(yazici.height()) / s;
    const AltBilgiOlcusu alt = _alt_bilgi_olcusu(W);
    const double B = H - alt.toplam;

    const int pt = govde_puntosu(m);
    const int p = hucre_payi(m);

    // The body without its data tables: each stands there as an emptied placeholder line.
    QTextDocument belge;
    belge_hazirla(belge, m, rtl, W);
    QList<RaporBolumu> tablolar;
    belge.setHtml(_govde_html(&tablolar));
    QHash<int, int> yer_tablosu;   // block number -> table
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        const QString metin = b.text();
        if (metin.size() < 3 || metin.front() != QChar(0xE000) || metin.back() != QChar(0xE000))
            continue;
        bool tamam = false;
        const int sira = metin.mid(1, metin.size() - 2).toInt(&tamam);
        if (!tamam || sira < 0 || sira >= tablolar.size() || metin != tablo_isareti(sira))
            continue;
        yer_tablosu.insert(b.blockNumber(), sira);
        QTextCursor c(b);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    QAbstractTextDocumentLayout* yerlesim = belge.documentLayout();
    const double belge_boyu = yerlesim->documentSize().height();
    // The body's paragraphs and tables from top to bottom; a data table goes after its line.
    struct Oge {
        double ust;
        int tablo;
    };
    // A page may be cut above a line of the body, never through a table of it: the info and
    // summary tables float at their side, and the lines beside them go with them.
    QList<Oge> ogeler;
    double cerceve_sonu = 0;
    for (QTextFrame::iterator it = belge.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* f = it.currentFrame()) {
            const QRectF kutu = yerlesim->frameBoundingRect(f);
            cerceve_sonu = std::max(cerceve_sonu, kutu.top() + kutu.height());
            continue;
        }
        const QTextBlock b = it.currentBlock();
        if (!b.isValid())
            continue;
        const double ust = yerlesim->blockBoundingRect(b).top();
        const int tablo = yer_tablosu.value(b.blockNumber(), -1);
        if (tablo < 0 && ust < cerceve_sonu - 0.5)
            continue;
        ogeler << Oge{ust, tablo};
    }
    if (!ogeler.isEmpty())
        ogeler[0].ust = 0;
    // First the pages are cut from the measured heights, so that every page can carry the
    // page count; then each piece is laid out again and painted.
    struct ParcaTanimi {
        int tablo, bas, son;
    };
    QList<ParcaTanimi> parcalar;
    QList<TabloOlcusu> olculer(tablolar.size());
    QHash<int, TabloParcasi> saklanan;
    // Tables drawn straight; `olculer` must not move while they point into it.
    QHash<int, HizliTablo> hizlilar;
    Sayfalama plan(B);
    for (qsizetype k = 0; k < ogeler.size(); ++k) {
        const double ust = ogeler.at(k).ust, alt = k + 1 < ogeler.size() ? ogeler.at(k + 1).ust : belge_boyu;
        const int t = ogeler.at(k).tablo;
        if (t < 0) {
            plan.yerlestir(-1, ust, alt);
            continue;
        }
        const RaporBolumu& tablo = tablolar.at(t);
        olculer[t] = tablo_olcusu(tablo, pt, p, W);
        const int n = int(tablo.satirlar.size());
        if (std::optional<HizliTablo> h = hizli_tablo(tablo, olculer.at(t), m, p, rtl, W)) {
            const int kaynak = int(parcalar.size());
            parcalar << ParcaTanimi{t, 0, n};
            const QList<double>& u = hizlilar.insert(kaynak, std::move(*h)).value().ustler;
            plan.tablo_basi(kaynak, u.at(0), u.at(1), u.size() > 2 ? u.at(2) - u.at(1) : 0.0);
            for (qsizetype i = 1; i + 1 < u.size(); ++i)
                plan.yerlestir(kaynak, u.at(i), u.at(i + 1));
            plan.tablo_sonu();
            plan.yerlestir(-1, ust, alt);
            continue;
        }
        int bas = 0;
        do {
            const int son = std::min(n, bas + PARCA_SATIRI);
            const int kaynak = int(parcalar.size());
            parcalar << ParcaTanimi{t, bas, son};
            TabloParcasi olculen = parca_diz(tablo, olculer.at(t), m, p, rtl, W, bas, son);
            const QList<double> u = olculen.ustler;
            if (saklanan.size() < SAKLANAN_PARCA)
                saklanan.insert(kaynak, std::move(olculen));
            if (bas == 0)
                plan.tablo_basi(kaynak, u.at(0), u.at(1), u.size() > 2 ? u.at(2) - u.at(1) : 0.0);
            else
                plan.baslik_kaynagi(kaynak, u.at(0), u.at(1));
            for (qsizetype i = 1; i + 1 < u.size(); ++i)
                plan.yerlestir(kaynak, u.at(i), u.at(i + 1));
            bas = son;
        } while (bas < n);
        plan.tablo_sonu();
        // The rest of the placeholder's line stands under the table, as in a document the
        // table was put into.
        plan.yerlestir(-1, ust, alt);
    }
    const int sayfa_sayisi = plan.sayfa_sayisi();

    QPainter boya;
    if (!boya.begin(&yazici)) {
        dosya.cancelWriting();
        throw KayitHatasi(C("{yol} kaydedilemedi: {neden}", {{"yol", QDir::toNativeSeparators(dosya_yolu)}, {"neden", C("PDF çizilemedi.")}}));
    }
    boya.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    boya.scale(s, s);
    const QStringList ibareler = rapor_ibareleri();
    const QFont alt_yazi = alt_yazi_tipi();
    int etkin = -1;
    TabloParcasi parca;
    for (int i = 0; i < sayfa_sayisi; ++i) {
        if (i > 0)
            yazici.newPage();
        for (const Bant& bant : plan.sayfalar().at(i)) {
            if (const auto h = hizlilar.constFind(bant.kaynak); h != hizlilar.constEnd()) {
                hizli_bant_ciz(boya, h.value(), bant, W);
                continue;
            }
            QTextDocument* kaynak = &belge;
            if (bant.kaynak >= 0) {
                if (bant.kaynak != etkin) {
                    const ParcaTanimi& d = parcalar.at(bant.kaynak);
                    if (saklanan.contains(bant.kaynak))
                        parca = saklanan.take(bant.kaynak);
                    else
                        parca = parca_diz(tablolar.at(d.tablo), olculer.at(d.tablo), m, p, rtl, W, d.bas, d.son);
                    etkin = bant.kaynak;
                }
                kaynak = parca.belge.get();
            }
            bant_ciz(boya, *kaynak, bant, W);
        }

        // Footer: rule, the disclaimers, then page number (centred) and brand (line end).
        boya.save();
        boya.setPen(QPen(QColor(0xe2, 0xe0, 0xd9), 0.75));
        const double cizgi = B + GOVDE_CIZGI_ARASI;
        boya.drawLine(QPointF(0, cizgi), QPointF(W, cizgi));
        boya.setFont(alt_yazi);
        boya.setPen(QColor(0x6f, 0x6d, 0x66));
        double y = cizgi + CIZGI_IBARE_ARASI;
        for (int k = 0; k < ibareler.size() && k < alt.ibare_yukseklikleri.size(); ++k) {
            boya.drawText(QRectF(0, y, W, alt.ibare_yukseklikleri.at(k)), IBARE_BAYRAGI, ibareler.at(k));
            y += alt.ibare_yukseklikleri.at(k);
        }
        y += IBARE_SON_ARASI;
        boya.setPen(QColor(0xa5, 0xa3, 0x9b));
        const QString numara = sayfa_sayisi > 1
            ? QStringLiteral("%1  \u00b7  %2").arg(i + 1).arg(sayfa_sayisi)
            : QStringLiteral("1");
        const QRectF son_satir(0, y, W, alt.son_satir);
        boya.drawText(son_satir, Qt::AlignHCenter | Qt::AlignTop, numara);
        boya.drawText(son_satir, Qt::AlignRight | Qt::AlignTop, marka());   // mirrored to the left in RTL
        boya.restore();
    }
    if (!boya.end()) {
        dosya.cancelWriting();
        throw KayitHatasi(C("{yol} kaydedilemedi: {neden}", {{"yol", QDir::toNativeSeparators(dosya_yolu)}, {"neden", C("PDF çizilemedi.")}}));
    }
    tampon.close();
    medya_kutusunu_duzelt(veri, yazici.pageLayout());
    if (dosya.write(veri) != veri.size() || !dosya.commit())
        throw KayitHatasi(C("{yol} kaydedilemedi: {neden}", {{"yol", QDir::toNativeSeparators(dosya_yolu)}, {"neden", dosya.errorString()}}));
    return sayfa_sayisi;
}

void RaporCiktisi::excel_yaz(const QString& dosya_yolu) const
{
    using namespace excel_yazici;
    if (bos_mu())
        throw KayitHatasi(C("Aktarılacak satır yok."));
    Kitap kitap;
    Sayfa sayfa = kitap.sayfa_ekle(baslik, C("Rapor"));
    int r = 0;
    if (!sol_blok.isEmpty() || !sag_blok.isEmpty()) {
        auto dolu = [](const QStringList& l) {
            QStringList d;
            for (const QString& s : l)
                if (!s.trimmed().isEmpty())
                    d << s;
            return d;
        };
        const QStringList sol = dolu(sol_blok);
        const QStringList sag = dolu(sag_blok);
        const int n = int(qMax(sol.size(), sag.size()));
        for (int i = 0; i < n; ++i) {
            if (i < sol.size())
                sayfa.metin_yaz(r + i, 0, sol.at(i), i == 0 ? stiller::kalin() : stiller::gri());
            if (i < sag.size())
                sayfa.metin_yaz(r + i, 3, sag.at(i), i == 0 ? stiller::kalin() : stiller::gri());
        }
        r += n + 1;
    }
    sayfa.metin_yaz(r++, 0, baslik, stiller::baslik());
    if (!alt_baslik.isEmpty())
        sayfa.metin_yaz(r++, 0, alt_baslik, stiller::alt_baslik());
    if (!belge_tarihi.isEmpty())
        sayfa.metin_yaz(r++, 0, belge_tarihi, stiller::tarih_satiri());
    for (const BilgiCifti& c : ust_bilgiler) {
        if (c.second.isEmpty())
            continue;
        sayfa.metin_yaz(r, 0, c.first, stiller::gri());
        sayfa.metin_yaz(r, 1, c.second, stiller::gri());
        ++r;
    }
    ++r;
    const int h = r;
    r = tablo_yaz(sayfa, h, kolonlar, satirlar, toplam, true);
    if (!ozet.isEmpty()) {
        ++r;
        for (int i = 0; i < ozet.size(); ++i) {
            const bool sonuncu = i == ozet.size() - 1;
            Stil etiket = sonuncu ? stiller::kalin() : Stil{};
            Stil deger = etiket;
            if (sonuncu) {
                etiket.ust_cizgi = deger.ust_cizgi = 2;
                etiket.ust_renk = deger.ust_renk = QStringLiteral("8A8880");
            } else {
                etiket = stiller::gri();
            }
            deger.hiza = Stil::SAG;
            sayfa.metin_yaz(r, 0, ozet.at(i).first, etiket);
            _excel_hucresi_yaz(sayfa, r, 1, ozet.at(i).second, deger);
            ++r;
        }
    }
    if (!notlar.isEmpty()) {
        ++r;
        for (const QString& n : notlar)
            if (!n.trimmed().isEmpty())
                sayfa.metin_yaz(r++, 0, n, stiller::not_());
    }
    ++r;
    for (const QString& ibare : rapor_ibareleri())
        sayfa.metin_yaz(r++, 0, ibare, stiller::ibare());
    sayfa.metin_yaz(r++, 0, marka(), stiller::marka());

    sayfa.bolmeleri_dondur(h + 1);
    if (!kolonlar.isEmpty()) {
        sayfa.otomatik_filtre(h, 0, h + int(satirlar.size()), int(kolonlar.size()) - 1);
        sayfa.baslik_satirlari(h, h);
    }
    sayfa.yatay(kolonlar.size() > 6);
    // Printed one page wide: a page break between columns would cut the texts that run on
    // over the next columns (the letterhead, the title, the disclaimers).
    sayfa.bir_sayfa_genisligi();

    for (const RaporBolumu& b : bolumler) {
        if (b.kolonlar.isEmpty())
            continue;
        Sayfa bs = kitap.sayfa_ekle(b.baslik, C("Bölüm"));
        _excel_tablosu_yaz(bs, b.kolonlar, b.satirlar, b.toplam, b.baslik);
    }
    kitap.kaydet(dosya_yolu);
}

namespace report_export::rapor_ic {

QString kayit_yolu_sor(QWidget* ebeveyn, const QString& baslik, const QString& oneri, const QString& suzgec, const QString& uzanti)
{
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (klasor.isEmpty() || !QDir(klasor).exists())
        klasor = QDir::homePath();
    QFileDialog d(ebeveyn, baslik, klasor, suzgec);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(uzanti);
    d.selectFile(oneri);
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.selectedFiles().value(0);
}

bool bos_rapor_uyarisi(const RaporCiktisi& r, QWidget* ebeveyn)
{
    if (!r.bos_mu())
        return false;
    QMessageBox::information(ebeveyn, C("Boş rapor"), C("Aktarılacak satır yok."));
    return true;
}

} // namespace report_export::rapor_ic

void RaporCiktisi::pdf_olarak_kaydet(QWidget* ebeveyn) const
{
    if (rapor_ic::bos_rapor_uyarisi(*this, ebeveyn))
        return;
    // Before the paper is asked: nothing is chosen for a file that will not be written.
    if (const QString sinir = pdf_siniri_uyarisi(); !sinir.isEmpty()) {
        QMessageBox::information(ebeveyn, C("Rapor PDF için çok büyük"), sinir);
        return;
    }
    SayfaSecimi secim(ebeveyn);
    if (secim.exec() != QDialog::Accepted)
        return;
    const auto [boyut, yon] = secim.secimler();
    const QString yol = rapor_ic::kayit_yolu_sor(ebeveyn, C("PDF olarak kaydet"), _dosya_adi(QStringLiteral("pdf")),
                                                 QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (yol.isEmpty())
        return;
    try {
        pdf_yaz(yol, boyut, yon);
    } catch (const KayitHatasi& h) {
        QMessageBox::warning(ebeveyn, C("Kaydedilemedi"), h.metin());
        return;
    }
    QMessageBox::information(ebeveyn, C("Kaydedildi"), C("PDF oluşturuldu:\n{yol}", {{"yol", QDir::toNativeSeparators(yol)}}));
}

void RaporCiktisi::excel_olarak_kaydet(QWidget* ebeveyn) const
{
    if (rapor_ic::bos_rapor_uyarisi(*this, ebeveyn))
        return;
    const QString yol = rapor_ic::kayit_yolu_sor(ebeveyn, C("Excel'e aktar"), _dosya_adi(QStringLiteral("xlsx")),
                                                 QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx"));
    if (yol.isEmpty())
        return;
    try {
        excel_yaz(yol);
    } catch (const KayitHatasi& h) {
        QMessageBox::warning(ebeveyn, C("Kaydedilemedi"), h.metin());
        return;
    }
    QMessageBox::information(ebeveyn, C("Kaydedildi"),
                             C("Excel dosyası oluşturuldu:\n{yol}", {{"yol", QDir::toNativeSeparators(yol)}}));
}

namespace basili {

QString deger(const QString& deger)
{
    return ceviri::yalit(deger, ceviri::sagdan_sola_mi());
}

QString cumle(const QString& metin)
{
    // Every letter of a line of isolated values stands inside an isolate: without a mark of
    // its own the line would take the direction of its first value.
    if (metin.isEmpty() || !ceviri::sagdan_sola_mi())
        return metin;
    return QChar(0x200F) + metin;
}

QString birlestir(const QStringList& degerler, const QString& ayrac)
{
    QStringList l;
    l.reserve(degerler.size());
    for (const QString& d : degerler)
        l << deger(d);
    return cumle(l.join(ayrac));
}

QString etiketli(const QString& etiket, const QString& deger_)
{
    return etiket + QStringLiteral(": ") + deger(deger_);
}

} // namespace basili

RaporBolumu tablo_bolumu(const QTableWidget* tablo, const QString& baslik, const std::optional<QStringList>& toplam)
{
    RaporBolumu b;
    b.baslik = baslik;
    b.toplam = toplam;
    if (!tablo)
        return b;
    const QHeaderView* ust = tablo->horizontalHeader();
    QList<int> sutunlar;
    for (int g = 0; g < tablo->columnCount(); ++g) {
        const int k = ust->logicalIndex(g);
        if (k >= 0 && !tablo->isColumnHidden(k))
            sutunlar << k;
    }
    for (int k : sutunlar) {
        const QTableWidgetItem* o = tablo->horizontalHeaderItem(k);
        b.kolonlar << (o ? o->text() : QString());
    }
    for (int r = 0; r < tablo->rowCount(); ++r) {
        if (tablo->isRowHidden(r))
            continue;
        QStringList s;
        s.reserve(sutunlar.size());
        for (int k : sutunlar) {
            const QTableWidgetItem* o = tablo->item(r, k);
            s << (o ? o->text() : QString());
        }
        b.satirlar << s;
    }
    return b;
}

SayfaSecimi::SayfaSecimi(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(C("PDF ayarları"));
    setModal(true);
    auto* dikey = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    boyut_ = new QComboBox(this);
    for (const auto& [etiket, kimlik] : SAYFA_BOYUTLARI)
        boyut_->addItem(C(etiket), int(kimlik));
    yon_ = new QComboBox(this);
    for (const auto& [etiket, kelime] : YONLER)
        yon_->addItem(C(etiket), kelime);
    form->addRow(C("Kağıt boyutu:"), boyut_);
    form->addRow(C("Yön:"), yon_);
    dikey->addLayout(form);
    auto* dugmeler = new QDialogButtonBox(this);
    QPushButton* devam = dugmeler->addButton(C("Devam"), QDialogButtonBox::AcceptRole);
    dugmeler->addButton(C("Vazgeç"), QDialogButtonBox::RejectRole);
    devam->setDefault(true);
    connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);
    dikey->addWidget(dugmeler);
}

std::pair<QPageSize::PageSizeId, QString> SayfaSecimi::secimler() const
{
    return {QPageSize::PageSizeId(boyut_->currentData().toInt()), yon_->currentData().toString()};
}
