#pragma once
// A summary card of the overview: a colour strip, a title, a large value and an optional
// second line under it.

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

class OzetKart : public QFrame
{
    Q_OBJECT
public:
    OzetKart(const QString& baslik, const QColor& renk, QWidget* ebeveyn = nullptr);

    // The value, and the second line shown only when it is not empty.
    void deger(const QString& metin, const QString& ikinci = QString());

    QLabel* baslik_etiketi;
    QLabel* deger_etiketi;
    QLabel* ikinci_etiket;
};
