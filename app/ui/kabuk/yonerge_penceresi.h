#pragma once
// The guidance dialog: a scrollable page of advice on how to start working with the
// program (a welcome, the one idea that every lot is followed rather than averaged, and
// nine numbered guidelines). Shown before the general tour with a button that starts it,
// and from the settings with a close button. Its button accepts; Escape and the window's
// close button reject. Built anew each time it is shown.

#include <QDialog>
#include <QList>
#include <QString>
#include <utility>

class QLabel;
class QPushButton;
class QScrollArea;

class YonergePenceresi : public QDialog
{
    Q_OBJECT
public:
    // The support address of the dialog's last line: a setting of the build.
    inline static const QString DESTEK_EPOSTA = QStringLiteral(TARVELO_DESTEK_EPOSTA);

    // The nine guidelines as (short title, explanation), translated at each call.
    static QList<std::pair<QString, QString>> maddeler();
    // The dialog's rich text: every text translated on its own, the markup around it not.
    static QString _govde();

    explicit YonergePenceresi(QWidget* ebeveyn = nullptr, bool ilk_acilis = false);

    QScrollArea* kaydirma = nullptr;
    QLabel* etiket = nullptr;
    QPushButton* dugme = nullptr;
};
