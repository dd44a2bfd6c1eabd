#pragma once
// The notebook: the third tab ("Defter") of the main window's home entry. It lists every
// note of the working company, shows the chosen one read-only, writes a new note with a
// day, a title and an optional reminder day, and deletes the chosen note after a question.
// The notes are those the calendar shows by day. Every show loads the list again.

#include "sayfalar/yonetim/not_istegi.h"

#include <QJsonArray>
#include <QString>
#include <QWidget>

class ApiClient;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class NotebookPage : public QWidget
{
    Q_OBJECT
public:
    NotebookPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    QListWidget* liste;
    QPushButton* sil_butonu;
    QPlainTextEdit* icerik_goruntule;
    QDateEdit* tarih_alani;
    QLineEdit* baslik_alani;
    QDateEdit* hatirlatma_alani;   // at its lowest date it reads "Yok": no reminder
    QPlainTextEdit* icerik_alani;
    QPushButton* kaydet_butonu;

    // The load; the index is ignored (the main window's company reload passes 0).
    Q_INVOKABLE void _listeyi_yukle(int indeks = 0);
    void _not_secildi(int satir);
    void _not_kaydet();
    void _not_sil();

    // The notes of the last load; list row i shows note i.
    QJsonArray _notlar;
    // The request id of a note saved without an answer, for its save again.
    NotIstegi _not_istegi;

protected:
    void showEvent(QShowEvent* olay) override;
};
