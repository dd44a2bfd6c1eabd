#pragma once
// One payment type of the payment window: a tick box named after the type and the amount
// paid with it. The window decides what the row shows; the row only keeps whether the
// amount in its field is the window's own (`otomatik`) or the user's.

#include "ondalik.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class SayiSatiri;

class OdemeSatiri : public QWidget
{
    Q_OBJECT
public:
    // `olcu`: the size factor of the variant (1.0 touch, 0.78 desk).
    OdemeSatiri(const QString& kod, const QString& ad, double olcu = 1.0, QWidget* ebeveyn = nullptr);

    // A base size of the rows scaled by the factor: its whole part, never below 11.
    static int olcekli(int taban, double olcu);

    // Writes an amount as the window's own.
    void tutari_yaz(const QString& metin);
    bool secili() const;
    // The field read as typed text; 0 when empty or unreadable.
    Ondalik tutar() const;

    QString kod;
    QCheckBox* kutucuk;
    SayiSatiri* tutar_alani;
    // True while the amount was written by the window; false once the user typed in the
    // field or the window cleared it.
    bool otomatik = false;
};
