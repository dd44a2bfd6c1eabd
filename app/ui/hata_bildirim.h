#pragma once
// The error-report window: the errors this run recorded, each in full; a copy of all of
// them as JSON for sending by other means; clearing the log; and sending the records to the
// server. Nothing goes out unless the user presses "Gönder": records may hold customer data,
// and the user sees exactly what is sent.

#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class ApiClient;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class HataBildirimPenceresi : public QDialog
{
    Q_OBJECT
public:
    // The caller shows it modally (exec).
    explicit HataBildirimPenceresi(ApiClient& api, QWidget* ebeveyn = nullptr);

    // The clipboard text: `ortam` and `kayitlar` (the listed records, newest first), indented
    // by two blanks, keys in the log's order.
    QString pano_metni() const;
    // The error report items of the listed records, in list order.
    QJsonArray bildirim_ogeleri() const;

    void listeyi_doldur();
    void panoya_kopyala();
    void listeyi_temizle();
    void gonder();

    // Widgets, for the tests and the screenshots.
    QListWidget* liste() const { return liste_; }
    QPlainTextEdit* ayrinti() const { return ayrinti_; }
    QPushButton* gonder_dugmesi() const { return gonder_; }
    QPushButton* kopyala_dugmesi() const { return kopyala_; }
    QPushButton* temizle_dugmesi() const { return temizle_; }

private:
    void secim_degisti();

    ApiClient& api_;
    QList<QJsonObject> kayitlar_;   // the records the list was filled with, newest first
    QListWidget* liste_ = nullptr;
    QPlainTextEdit* ayrinti_ = nullptr;
    QPushButton* kopyala_ = nullptr;
    QPushButton* temizle_ = nullptr;
    QPushButton* kapat_ = nullptr;
    QPushButton* gonder_ = nullptr;
};
