#pragma once
// What every back-office page that is not built yet has in common: the shared client, a
// column layout and a card saying that the screen is not ready. Each such page keeps its
// real class name and the members the main window uses, so that a finished page replaces
// its placeholder without the shell changing.

#include <QString>
#include <QWidget>

class ApiClient;
class QLabel;
class QVBoxLayout;

// The card of a screen that is not built yet: the glyph, the screen's title and the
// sentence that it is not ready. `baslik_etiketi` (optional) receives the title label.
QWidget* yer_tutucu_karti(const QString& baslik, const QString& glif, QWidget* ebeveyn, QLabel** baslik_etiketi = nullptr);

class YerTutucuSayfa : public QWidget
{
    Q_OBJECT
public:
    YerTutucuSayfa(ApiClient& api, QWidget* ebeveyn);

    ApiClient& api;

protected:
    // The page's column (margins 16, 12, 16, 12).
    QVBoxLayout* duzen;
};
