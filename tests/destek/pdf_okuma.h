#pragma once
// A written PDF read back with the programs a user has (poppler's pdfinfo, pdftotext and
// pdffonts, fontconfig's fc-list, qpdf when installed): its paper, its words where they
// stand, the fonts it uses and whether each holds a language's letters. Header-only.

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <memory>

namespace pdf_okuma {

inline QString calistir(const QString& program, const QStringList& argumanlar, int* cikis = nullptr)
{
    QProcess p;
    p.start(program, argumanlar);
    if (!p.waitForFinished(120000)) {
        if (cikis)
            *cikis = -1;
        return QStringLiteral("<zaman aşımı>");
    }
    if (cikis)
        *cikis = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// The first page's size in points as pdfinfo gives it ("595.28 x 841.89"), empty when the
// file does not read.
inline QString sayfa_boyu(const QString& yol)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+) pts")).match(calistir(QStringLiteral("pdfinfo"), {yol}));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The paper named in points, rounded to whole points: 595 x 842 for A4 whether the file
// writes 595 or 595.28.
inline QString yuvarlak_boy(const QString& boy)
{
    const QStringList p = boy.split(QStringLiteral(" x "));
    if (p.size() != 2)
        return boy;
    return QStringLiteral("%1 x %2").arg(std::lround(p.at(0).toDouble())).arg(std::lround(p.at(1).toDouble()));
}

struct Kelime {
    QString metin;
    int sayfa = 0;   // from 1
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // points, origin top left
};

// Every word of every page with its box (pdftotext -bbox).
inline QList<Kelime> kelimeler(const QString& yol)
{
    const QString html = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), yol, QStringLiteral("-")});
    static const QRegularExpression parca(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">(.*?)</word>"));
    QList<Kelime> l;
    int sayfa = 0;
    for (auto it = parca.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++sayfa;
            continue;
        }
        // Arabic comes back in its presentation forms: as plain letters.
        l << Kelime{QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText().normalized(QString::NormalizationForm_KC), sayfa, m.captured(1).toDouble(),
                    m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
    }
    return l;
}

// How many lines the words stand on (words whose middles lie within two points share one).
inline int satir_sayisi(const QList<Kelime>& l)
{
    QList<std::pair<int, double>> ortalar;
    for (const Kelime& k : l) {
        const double orta = (k.y0 + k.y1) / 2;
        if (std::none_of(ortalar.begin(), ortalar.end(), [&](const auto& o) { return o.first == k.sayfa && std::abs(o.second - orta) < 2; }))
            ortalar << std::pair{k.sayfa, orta};
    }
    return int(ortalar.size());
}

// The words `l` grouped by the line they stand on, the lines in their order down the pages.
inline QList<QList<Kelime>> satir_gruplari(const QList<Kelime>& l)
{
    QList<QList<Kelime>> gruplar;
    for (const Kelime& k : l) {
        const double orta = (k.y0 + k.y1) / 2;
        auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const QList<Kelime>& g) {
            return g.front().sayfa == k.sayfa && std::abs((g.front().y0 + g.front().y1) / 2 - orta) < 2;
        });
        if (it == gruplar.end())
            gruplar << QList<Kelime>{k};
        else
            *it << k;
    }
    std::sort(gruplar.begin(), gruplar.end(), [](const QList<Kelime>& a, const QList<Kelime>& b) {
        return a.front().sayfa != b.front().sayfa ? a.front().sayfa < b.front().sayfa : a.front().y0 < b.front().y0;
    });
    return gruplar;
}

// The words of every line as they stand from left to right, one text per line, in the
// order of the lines down the pages: a left-to-right value reads as written in a line of
// either direction.
inline QStringList satirlar(const QList<Kelime>& l)
{
    QList<QList<Kelime>> gruplar = satir_gruplari(l);
    QStringList sonuc;
    for (QList<Kelime>& g : gruplar) {
        std::sort(g.begin(), g.end(), [](const Kelime& a, const Kelime& b) { return a.x0 < b.x0; });
        QStringList s;
        for (const Kelime& k : g)
            s << k.metin;
        sonuc << s.join(QLatin1Char(' '));
    }
    return sonuc;
}

// The lines of the words `l` down the pages, each as a reader of a right-to-left page takes
// it in: from the right, each right-to-left word whole (pdftotext gives Arabic glyph by glyph,
// the glyphs of one word touching), each run of left-to-right words (a number and its unit, a
// date) read from its left, a lone mark (a colon, a middle dot, a slash, a bracket) by itself.
inline QStringList sagdan_okunan_satirlar(const QList<Kelime>& l)
{
    QList<QList<Kelime>> gruplar = satir_gruplari(l);
    auto sagdan = [](const QString& t) {
        return std::any_of(t.begin(), t.end(), [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
    };
    auto isaret_mi = [](const QString& t) { return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); }); };
    QStringList sonuc;
    for (QList<Kelime>& satir : gruplar) {
        std::sort(satir.begin(), satir.end(), [](const Kelime& a, const Kelime& b) { return a.x0 > b.x0; });
        QStringList okunan, soldan;
        auto soldan_bitir = [&] {
            std::reverse(soldan.begin(), soldan.end());
            if (!soldan.isEmpty())
                okunan << soldan.join(QLatin1Char(' '));
            soldan.clear();
        };
        const Kelime* onceki = nullptr;
        for (const Kelime& k : std::as_const(satir)) {
            if (sagdan(k.metin)) {
                soldan_bitir();
                if (onceki && sagdan(onceki->metin) && onceki->x0 - k.x1 < 1.0 && !okunan.isEmpty())
                    okunan.last() += k.metin;
                else
                    okunan << k.metin;
            } else if (isaret_mi(k.metin)) {
                soldan_bitir();
                okunan << k.metin;
            } else {
                soldan << k.metin;
            }
            onceki = &k;
        }
        soldan_bitir();
        sonuc << okunan.join(QLatin1Char(' '));
    }
    return sonuc;
}

// The words of `metin` (direction marks aside) that the file's text does not hold: a letter
// its font lacks prints as an empty box and reads back as nothing. Read as pdftotext gives
// the text (a right-to-left word whole, in its letters' order).
inline QStringList eksik_kelimeler(const QString& yol, const QString& metin)
{
    const QString metni = calistir(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")}).normalized(QString::NormalizationForm_KC);
    QString sade = metin;
    sade.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
    QStringList eksik;
    // A word without the punctuation at its ends: a colon may stand on either side of a
    // right-to-left word in the text read back.
    static const QRegularExpression uclar(QStringLiteral("^[^\\p{L}\\p{N}]+|[^\\p{L}\\p{N}]+$"));
    for (QString w : sade.normalized(QString::NormalizationForm_KC).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!w.remove(uclar).isEmpty() && !metni.contains(w))
            eksik << w;
    return eksik;
}

// The fonts the file uses, by their PostScript names without the subset prefix.
inline QStringList fontlar(const QString& yol)
{
    QStringList l;
    const QStringList satir = calistir(QStringLiteral("pdffonts"), {yol}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < satir.size(); ++i) {
        const QString ad = satir.at(i).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (ad.isEmpty())
            continue;
        const QString sade = ad.contains(QLatin1Char('+')) ? ad.section(QLatin1Char('+'), 1) : ad;
        if (!l.contains(sade))
            l << sade;
    }
    return l;
}

// The pieces of text the file sets in a font that lacks their letters (they print as empty
// boxes), as "font: text": each piece with its font as pdftohtml reads them (a family and
// its bold and italic marks, matched to the file's own font names), its letters
// (presentation forms as their plain letters) looked up in the installed font of that name.
// A font not installed here counts as lacking them.
inline QStringList harfleri_eksik_parcalar(const QString& yol)
{
    const QStringList adlar = fontlar(yol);
    const QString xml = calistir(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                                              QStringLiteral("-q"), yol});
    static const QRegularExpression tanim(QStringLiteral("<fontspec id=\"(\\d+)\"[^>]*family=\"([^\"]*)\""));
    static const QRegularExpression parca(QStringLiteral("<text [^>]*font=\"(\\d+)\"[^>]*>(.*?)</text>"));
    QHash<QString, QString> aileler;
    for (auto it = tanim.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        aileler.insert(m.captured(1), m.captured(2));
    }
    // The file's font of a family in a weight and slant: "DejaVuSans" bold italic is
    // "DejaVuSans-BoldOblique".
    auto font_adi = [&](const QString& aile, bool kalin, bool egik) {
        for (const QString& ad : adlar) {
            if (!ad.startsWith(aile))
                continue;
            const QString ek = ad.mid(aile.size());
            const bool k = ek.contains(QStringLiteral("Bold"));
            const bool e = ek.contains(QStringLiteral("Oblique")) || ek.contains(QStringLiteral("Italic"));
            if (k == kalin && e == egik)
                return ad;
        }
        return aile + (kalin || egik ? QStringLiteral("-") : QString()) + (kalin ? QStringLiteral("Bold") : QString())
            + (egik ? QStringLiteral("Oblique") : QString());
    };
    QHash<QString, std::shared_ptr<QRawFont>> yazilar;
    auto yazi = [&](const QString& ad) -> const QRawFont* {
        auto it = yazilar.find(ad);
        if (it == yazilar.end()) {
            const QString dosya = calistir(QStringLiteral("fc-list"), {QStringLiteral(":postscriptname=%1").arg(ad), QStringLiteral("file")})
                                      .section(QLatin1Char(':'), 0, 0).trimmed();
            auto f = std::make_shared<QRawFont>();
            if (!dosya.isEmpty())
                f->loadFromFile(dosya, 12, QFont::PreferDefaultHinting);
            it = yazilar.insert(ad, f);
        }
        return it.value()->isValid() ? it.value().get() : nullptr;
    };
    QStringList eksik;
    for (auto it = parca.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString icerik = m.captured(2);
        const QString metin = QTextDocumentFragment::fromHtml(icerik).toPlainText().normalized(QString::NormalizationForm_KC);
        const QString ad = font_adi(aileler.value(m.captured(1)), icerik.contains(QStringLiteral("<b>")), icerik.contains(QStringLiteral("<i>")));
        for (const char32_t c : metin.toUcs4()) {
            if (!QChar::isLetter(c))
                continue;
            const QRawFont* f = yazi(ad);
            if (!f || !f->supportsCharacter(c)) {
                eksik << ad + QStringLiteral(": ") + metin;
                break;
            }
        }
    }
    return eksik;
}

// qpdf's verdict on the file's structure: empty when sound or when qpdf is not installed
// (`var` tells which).
inline QString qpdf_sorunu(const QString& yol, bool* var = nullptr)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (var)
        *var = !program.isEmpty();
    if (program.isEmpty())
        return {};
    int cikis = 0;
    const QString cikti = calistir(program, {QStringLiteral("--check"), yol}, &cikis);
    return cikis == 0 ? QString() : cikti;
}

} // namespace pdf_okuma
