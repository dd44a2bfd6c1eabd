#pragma once
// One card of the lot summary: a title, a large value and a subtitle. The day-end page has
// a card of the same name and make with a larger value; this one lives in its own namespace
// so that both link into one library.

#include <QFrame>
#include <QString>

class QLabel;

namespace parti_ozet {

// Result colours of the lot screens.
inline const QString KAR_RENGI = QStringLiteral("#1e7d3a");
inline const QString ZARAR_RENGI = QStringLiteral("#b3261e");
inline const QString NOTR_RENGI = QStringLiteral("#2c2c2a");

class OzetKarti : public QFrame
{
    Q_OBJECT
public:
    explicit OzetKarti(const QString& baslik, QWidget* ebeveyn = nullptr);

    // The value, the subtitle (empty when not given) and the value's colour (neutral when
    // not given).
    void ayarla(const QString& deger, const QString& alt = QString(), const QString& renk = NOTR_RENGI);
    // The value's colour as last set.
    QString renk() const { return renk_; }

    QLabel* baslik_etiketi;
    QLabel* deger_etiketi;
    QLabel* alt_etiketi;

private:
    QString renk_ = NOTR_RENGI;
};

} // namespace parti_ozet
