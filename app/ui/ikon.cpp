#include "ikon.h"

QIcon ikon(const QString& glif, const QColor& renk, int boyut)
{
    Q_UNUSED(glif);
    Q_UNUSED(renk);
    Q_UNUSED(boyut);
    return QIcon();
}
