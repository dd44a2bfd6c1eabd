#pragma once
// The first set-up of an installation, before any login. Stand-in: it asks only for the
// server address and the face of this computer, and stores both.

#include <QDialog>

class ApiClient;
class QComboBox;
class QLineEdit;

class IlkKurulumPenceresi : public QDialog
{
    Q_OBJECT
public:
    explicit IlkKurulumPenceresi(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    // Confirms: switches the client to the typed address when it differs, stores the face
    // and closes the dialog as accepted.
    void onayla();

private:
    QLineEdit* adres_ = nullptr;
    QComboBox* mod_ = nullptr;
};
