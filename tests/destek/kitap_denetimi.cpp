/*
 * Checks a workbook from outside the program that wrote it, by two separate routes. oku hands the
 * file to an embedded Python script and returns the script's JSON, which sayfa and okunmayanlar
 * then pick apart without touching the file again. libreoffice_pdf has LibreOffice convert the
 * same file for a look at the real layout. Both routes keep their helper files under the test's
 * temporary folder and report failure by an empty result.
 */
#include "kitap_denetimi.h"

#include "test_destek.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kitap_denetimi {

namespace {

// Compares the width a text needs with the room it has, in column units. "Ad 1" at 11 points needs
// 1 + 0.85 + 0.5 + 1 plus a margin of 1, so 4.35. A merged area offers the sum of its columns.
// Left-aligned text runs on towards later columns and right-aligned text towards column A; in a
// right-to-left sheet it is the reverse. Centred text grows both ways at once, so the smaller side
// counts twice. A wrapped line takes 1.25 times the font size: at 11 points a 15 point row holds
// one line (13.75) but not two (27.5).
const char* const DENETCI = R"PY(
import json, math, sys, unicodedata
import openpyxl

def genislik(metin, boyut, kalin):
    en = 0.0
    for satir in metin.split("\n"):
        en = max(en, sum(1.0 if (c.isupper() or c.isdigit()) else (0.5 if c in " .,:" else 0.85) for c in satir))
    return en * boyut / 11.0 * (1.15 if kalin else 1.0) + 1.0

def kendi_yani(metin):
    for c in metin:
        b = unicodedata.bidirectional(c)
        if b in ("R", "AL"):
            return "right"
        if b == "L":
            return "left"
    return "left"

def gorunen_sayi(deger, bicim):
    if hasattr(deger, "isoformat"):
        return "00.00.0000"
    if bicim == "#,##0.00":
        return "{:,.2f}".format(deger)
    return str(deger)

kitap = openpyxl.load_workbook(sys.argv[1])
sonuc = {"sayfalar": []}
for s in kitap.worksheets:
    rtl = bool(s.sheet_view.rightToLeft)
    varsayilan = s.sheet_format.defaultColWidth or 8.43
    gen = {}
    for boyut in s.column_dimensions.values():
        if boyut.width and boyut.min:
            for i in range(boyut.min, boyut.max + 1):
                gen[i] = boyut.width - (0.71 if boyut.customWidth else 0)
    w = lambda i: gen.get(i, varsayilan)
    birlesik = {}
    for a in s.merged_cells.ranges:
        for r in range(a.min_row, a.max_row + 1):
            for c in range(a.min_col, a.max_col + 1):
                birlesik[(r, c)] = a
    dolu = set()
    for satir in s.iter_rows():
        for h in satir:
            if h.value is not None and h.value != "":
                dolu.add((h.row, h.column))
    for (r, c), a in birlesik.items():
        if (a.min_row, a.min_col) in dolu:
            dolu.add((r, c))
    son = {}
    for (r, c) in dolu:
        son[r] = max(son.get(r, 0), c)
    okunmayan, yanlar = [], {}
    for satir in s.iter_rows():
        for h in satir:
            if (h.row, h.column) not in dolu or h.value is None or h.value == "":
                continue
            r, c = h.row, h.column
            a = birlesik.get((r, c))
            ilk, sonuncu = (a.min_col, a.max_col) if a else (c, c)
            kendi = sum(w(i) for i in range(ilk, sonuncu + 1))
            boyut = h.font.sz or 11.0
            kalin = bool(h.font.b)
            if not isinstance(h.value, str):
                metin = gorunen_sayi(h.value, h.number_format)
                if genislik(metin, boyut, kalin) > kendi:
                    okunmayan.append("%s %r: shows ### (needs %.1f, has %.1f)" % (h.coordinate, metin, genislik(metin, boyut, kalin), kendi))
                continue
            metin = h.value
            gerek = genislik(metin, boyut, kalin)
            yatay = h.alignment.horizontal
            yan = yatay if yatay in ("left", "right", "center") else kendi_yani(metin)
            yanlar[h.coordinate] = yan
            if h.alignment.wrap_text:
                yukseklik = s.row_dimensions[r].height or 15.0
                satir_sayisi = math.ceil((gerek - 1.0) / max(1.0, kendi - 1.0))
                if satir_sayisi * boyut * 1.25 > yukseklik + 0.01:
                    okunmayan.append("%s %r: wraps into %d lines, the row is %.0f pt" % (h.coordinate, metin, satir_sayisi, yukseklik))
                continue
            # Room after the cell (towards the following columns) and before it (towards
            # column A, where the sheet ends).
            sonra, kesen = 0.0, None
            i = sonuncu + 1
            while i <= son.get(r, 0) and (r, i) not in dolu:
                sonra += w(i)
                i += 1
            if i <= son.get(r, 0):
                kesen = "cut by " + s.cell(row=r, column=i).coordinate
            else:
                sonra = float("inf")
            once, j = 0.0, ilk - 1
            while j >= 1 and (r, j) not in dolu:
                once += w(j)
                j -= 1
            onceki = "cut by " + s.cell(row=r, column=j).coordinate if j >= 1 else "runs off the sheet's edge"
            ileri = (yan == "left") != rtl
            if yan == "center":
                oda, neden = kendi + 2 * min(once, sonra), (kesen if kesen and sonra < once else onceki)
            elif ileri:
                oda, neden = kendi + sonra, kesen
            else:
                oda, neden = kendi + once, onceki
            if gerek > oda:
                okunmayan.append("%s %r: %s (needs %.1f, has %.1f)" % (h.coordinate, metin, neden, gerek, oda))
    ps = s.page_setup
    sig = s.sheet_properties.pageSetUpPr
    sonuc["sayfalar"].append({
        "ad": s.title, "sagdan_sola": rtl, "kagit": int(ps.paperSize) if ps.paperSize is not None else None,
        "yon": ps.orientation, "sayfaya_sigdir": bool(sig is not None and sig.fitToPage),
        "sayfa_genisligi": int(ps.fitToWidth) if ps.fitToWidth is not None else None,
        "sayfa_yuksekligi": int(ps.fitToHeight) if ps.fitToHeight is not None else None,
        "okunmayanlar": okunmayan, "yanlar": yanlar,
    })
print(json.dumps(sonuc))
)PY";

} // namespace

QJsonObject oku(const QString& yol)
{
    const QString betik = QDir(test_destek::gecici_kok()).filePath(QStringLiteral("kitap_denetcisi.py"));
    // Written on the first call and reused while the temporary folder keeps it. The inner scope
    // closes the file, and so flushes it, before Python starts.
    if (!QFileInfo::exists(betik)) {
        QFile f(betik);
        if (f.open(QIODevice::WriteOnly))
            f.write(DENETCI);
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {betik, yol});
    // A failed start or a run over 60 seconds is not handled here: it leaves no complete JSON,
    // which the parsing below turns into an empty object.
    p.waitForFinished(60000);
    // The script prints once, as its last step, so an error on the way leaves standard output
    // empty and the traceback on standard error.
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    // Even a workbook with nothing to report yields the "sayfalar" key, so an empty object can
    // only mean a failed read.
    if (o.isEmpty())
        qWarning().noquote() << QString::fromUtf8(p.readAllStandardError());
    return o;
}

// `i` counts from 0 in the workbook's sheet order. An index out of range gives an empty object, as
// QJsonArray::at returns an undefined value there.
QJsonObject sayfa(const QJsonObject& kitap, int i)
{
    return kitap.value(QStringLiteral("sayfalar")).toArray().at(i).toObject();
}

// Puts the sheet's name before each finding, as in "Kasa!B2 '1,234.50': shows ### (needs 8.0, has
// 6.0)". The list is also empty for the empty object of a failed read, so check the result of oku
// first.
QStringList okunmayanlar(const QJsonObject& kitap)
{
    QStringList r;
    for (const QJsonValue& v : kitap.value(QStringLiteral("sayfalar")).toArray()) {
        const QJsonObject s = v.toObject();
        for (const QJsonValue& o : s.value(QStringLiteral("okunmayanlar")).toArray())
            r << s.value(QStringLiteral("ad")).toString() + QLatin1Char('!') + o.toString();
    }
    return r;
}

QString libreoffice_pdf(const QString& yol, const QString& klasor)
{
    const QString lo = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (lo.isEmpty())
        return {};
    QDir().mkpath(klasor);
    // A profile of its own: a user's running LibreOffice and its settings stay apart.
    const QString profil = QUrl::fromLocalFile(QDir(test_destek::gecici_kok()).filePath(QStringLiteral("lo-profil"))).toString();
    QProcess c;
    // UserInstallation expects a URL, hence the fromLocalFile above. Without --outdir the PDF
    // would land in the working directory.
    c.start(lo, {QStringLiteral("-env:UserInstallation=") + profil, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                 QStringLiteral("pdf"), QStringLiteral("--outdir"), klasor, yol});
    // Also false when the program does not start; the limit is three minutes.
    if (!c.waitForFinished(180000))
        return {};
    // LibreOffice replaces just the last suffix, as completeBaseName does: rapor.2026.xlsx becomes
    // rapor.2026.pdf.
    const QString pdf = QDir(klasor).filePath(QFileInfo(yol).completeBaseName() + QStringLiteral(".pdf"));
    return QFileInfo::exists(pdf) ? pdf : QString();
}

} // namespace kitap_denetimi
