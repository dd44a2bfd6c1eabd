#pragma once
// The back office's one window for the life of a login. Stand-in: a menu column with the
// logout button beside a page stack holding one placeholder page.

#include <QJsonObject>
#include <QMainWindow>

class ApiClient;
class QLabel;
class QStackedWidget;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;
    // True only when the user logged out; the start-up loop then opens the login again.
    bool oturum_kapatildi = false;
    QWidget* sidebar = nullptr;
    QStackedWidget* sayfalar = nullptr;

    // Logs out on the server and closes the window with `oturum_kapatildi` set.
    void oturumu_kapat();

public slots:
    // A freeze of the user interface (a record of the error log).
    void donma_bildirimi(const QJsonObject& kayit);

protected:
    void closeEvent(QCloseEvent* olay) override;

private:
    QLabel* durum_ = nullptr;
};
