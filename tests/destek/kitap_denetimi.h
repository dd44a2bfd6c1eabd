#pragma once
// A workbook read back as a spreadsheet program lays it out when it is opened: which of
// its cells a reader sees whole, and each sheet's page set-up. openpyxl reads the file; the
// layout is modelled on LibreOffice Calc's (checked by eye against its PDFs): a text without
// an alignment of its own sits at the side of its own direction; a text runs on over the
// empty cells on its way and is cut by the first filled one, or by the sheet's edge at
// column A; a wrapped text stays in its cell and needs the row's height; a number too wide
// for its cell shows "###". Widths are counted as the writer's font allows: capitals and
// digits a full column unit at 11 points, blanks, points, commas and colons half, other
// characters 0.85, bold 1.15 times wider.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kitap_denetimi {

// {"sayfalar": [{"ad", "sagdan_sola", "kagit" (the paper code or null), "yon",
//   "sayfaya_sigdir", "sayfa_genisligi", "sayfa_yuksekligi" (null when not given),
//   "okunmayanlar": ["A1 'text': why", ...], "yanlar": {"A1": "left" | "right" | "center"}}]}
// "yanlar" gives each text cell the side it is shown at. Empty when the file does not read.
QJsonObject oku(const QString& yol);

QJsonObject sayfa(const QJsonObject& kitap, int i);

// Every sheet's unreadable cells as "sheet!A1 'text': why".
QStringList okunmayanlar(const QJsonObject& kitap);

// The PDF LibreOffice makes of the workbook (in `klasor`), or an empty text when it is not
// installed here or made none.
QString libreoffice_pdf(const QString& yol, const QString& klasor);

} // namespace kitap_denetimi
