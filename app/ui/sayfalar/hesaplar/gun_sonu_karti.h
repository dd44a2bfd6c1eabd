#pragma once
// One summary card of the day-end report: a title, a large value and a sub text. The lot
// summary has a card of the same name with a smaller value (parti_ozet::OzetKarti); each
// lives in its own namespace so that both link into one library.

#include <QFrame>
#include <QString>

class QLabel;

namespace gun_sonu {

inline const QString NOTR_RENGI = QStringLiteral("#2c2c2a");
inline const QString GIREN_RENGI = QStringLiteral("#1e7d3a");
inline const QString CIKAN_RENGI = QStringLiteral("#b3261e");

class OzetKarti : public QFrame
{
    Q_OBJECT
public:
    explicit OzetKarti(const QString& baslik, QWidget* ebeveyn = nullptr);

    // The value text, the sub text and the value's colour (the value stays 18 px bold).
    void ayarla(const QString& deger, const QString& alt = QString(), const QString& renk = NOTR_RENGI);
    // Back to the dash, without a sub text, in the neutral colour.
    void temizle();
    // The value's colour as last set.
    QString renk() const { return renk_; }

    QLabel* baslik_etiketi;
    QLabel* deger_etiketi;
    QLabel* alt_etiketi;

private:
    QString renk_ = NOTR_RENGI;
};

} // namespace gun_sonu
