#pragma once
// The calendar: the second tab ("Takvim") of the main window's home entry. A month calendar
// marks the days that carry a note and the days that carry a reminder; the panel beside it
// lists the chosen day's notes and reminders and adds a note to that day. Reminders are only
// marked and listed: nothing alerts the user when one comes. Every show loads the working
// company's notes again.

#include <QDate>
#include "sayfalar/yonetim/not_istegi.h"

#include <QJsonArray>
#include <QString>
#include <QWidget>
#include <optional>

class ApiClient;
class QCalendarWidget;
class QLabel;
class QListWidget;
class QPushButton;

class CalendarPage : public QWidget
{
    Q_OBJECT
public:
    CalendarPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    QPushButton* bugun_butonu;
    QCalendarWidget* takvim;
    QLabel* gun_basligi;
    QListWidget* gun_listesi;
    QPushButton* ekle_butonu;

    // The load; the index is ignored (the main window's company reload passes 0).
    Q_INVOKABLE void _notlari_yukle(int indeks = 0);
    void _gunleri_isaretle();
    QDate _secili_tarih() const;
    void _gun_secildi();
    void _bugune_git();
    void _not_ekle();

    // A reminder typed as day.month.year (blanks around a part allowed, four-digit year);
    // nothing for any other text.
    static std::optional<QDate> _hatirlatma_oku(const QString& metin);

    // The notes of the last load, in the server's order.
    QJsonArray _notlar;
    // The request id of a note saved without an answer, for its save again.
    NotIstegi _not_istegi;
    // Why the last load failed; empty after a successful one.
    QString _yukleme_hatasi;

protected:
    void showEvent(QShowEvent* olay) override;
};
