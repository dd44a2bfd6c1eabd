#pragma once
// Required-field marks: a red star after the label, the `zorunlu` property on the input
// (the main window's sheet turns it into a thin red stripe on the line-start side) and the
// footnote that explains the star.

#include "ceviri.h"

#include <QString>

class QLabel;
class QWidget;

inline const QString ZORUNLU_RENGI = QStringLiteral("#b3261e");
inline constexpr const char* ZORUNLU_IPUCU = M("Zorunlu alan — boş bırakılamaz");

// The label text (with its colon), a blank and a red bold star; the required tooltip.
QLabel* zorunlu_etiket(const QString& metin, QWidget* ust = nullptr);
// Tooltip, the `zorunlu` property, and a re-polish so that the stripe shows at once.
void zorunlu_isaretle(QWidget* girdi);
// "{yildiz} işaretli alanlar zorunludur." with the red star in place of {yildiz}.
QLabel* zorunlu_aciklamasi(QWidget* ust = nullptr);
