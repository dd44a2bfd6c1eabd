#pragma once
// The popup under the main window's bell: one card per pending notification, a reload
// link, closing by itself on a click outside it. The owner fetches the notifications and
// fills the panel before every opening.

#include <QColor>
#include <QFrame>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace bildirim {
// Colour of a severity (`onem`); grey for anything unknown.
QColor onem_rengi(const QString& onem);
// The translated word of a severity; empty for anything unknown.
QString onem_adi(const QString& onem);
} // namespace bildirim

// Severity colours and words (translated when the module is first used).
extern const QHash<QString, QColor> ONEM_RENKLERI;
const QHash<QString, QString>& ONEM_ADLARI();

// One notification card.
class BildirimSatiri : public QFrame
{
    Q_OBJECT
public:
    explicit BildirimSatiri(const QJsonObject& bildirim, QWidget* ebeveyn = nullptr);
    const QJsonObject bildirim;

signals:
    void tiklandi(const QJsonObject& bildirim);

protected:
    void mousePressEvent(QMouseEvent* olay) override;
};

class BildirimPaneli : public QFrame
{
    Q_OBJECT
public:
    static constexpr int GENISLIK = 400;
    static constexpr int AZAMI_YUKSEKLIK = 460;
    static constexpr int EN_AZ_YUKSEKLIK = 150;

    explicit BildirimPaneli(QWidget* ebeveyn = nullptr);

    // Fills the panel with the records in their order and sets its height.
    void doldur(const QList<QJsonObject>& kayitlar);
    void doldur(const QJsonArray& kayitlar);
    // Places the panel under the button (right edges lined up, kept inside the available
    // area of the button's screen) and shows it.
    void dugmenin_altinda_ac(QWidget* dugme);

    QLabel* baslik;
    QPushButton* yenile_dugmesi;

signals:
    // A card was clicked; the panel has already closed.
    void bildirim_secildi(const QJsonObject& bildirim);
    void yenile_istendi();

private:
    QVBoxLayout* liste_;
};
