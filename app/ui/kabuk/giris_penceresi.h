#pragma once
// The login before the back office opens. Stand-in: user name and password, then the
// user's first company and its first warehouse become the working ones.

#include <QDialog>

class ApiClient;
class QLabel;
class QLineEdit;

class GirisPenceresi : public QDialog
{
    Q_OBJECT
public:
    explicit GirisPenceresi(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    // One login attempt; accepted on success, the failure shown otherwise.
    void giris_yap();

private:
    QLineEdit* kullanici_ = nullptr;
    QLineEdit* sifre_ = nullptr;
    QLabel* durum_ = nullptr;
};
