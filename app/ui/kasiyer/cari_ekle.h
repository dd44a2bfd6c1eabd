#pragma once
// The quick customer card of the counter: a name and an optional phone, for a customer who
// comes for the first time; tax data and address are added later in the back office.
// `musteri_olustur` opens it and creates the partner through the back office's partner path
// (the server gives the code), so the back office sees the card at its next load. The create
// is repeat-safe (KartIstegi): after a failure the card comes back with what was typed, and
// saving it again unchanged after a lost reply is answered with the card already made.

#include <QDialog>
#include <QJsonObject>
#include <QString>
#include <optional>

class ApiClient;
class QLabel;
class QLineEdit;
class QPushButton;

class KasiyerCariEkle : public QDialog
{
    Q_OBJECT
public:
    explicit KasiyerCariEkle(const QString& unvan = QString(), QWidget* ebeveyn = nullptr, const QString& telefon = QString());

    // The card's data on "Kaydet ve seç", nothing on "Vazgeç".
    static std::optional<QJsonObject> al(const QString& unvan = QString(), QWidget* ebeveyn = nullptr,
                                         const QString& telefon = QString());

    // {unvan (trimmed), kart_tipi "musteri", gsm (trimmed; only when a phone was typed)}.
    QJsonObject veri() const;

    // "Kaydet ve seç": a blank name keeps the card open and says so.
    void _kaydet();

    QLabel* baslik_etiketi;
    QLineEdit* unvan_alani;
    QLineEdit* telefon_alani;
    QPushButton* unvan_klavyesi;
    QPushButton* telefon_klavyesi;
    QLabel* durum_etiketi;
    QPushButton* vazgec_dugmesi;
    QPushButton* kaydet_dugmesi;
};

// Opens the card preset with `aranan` and creates the partner of the working company: the
// created partner record, or nothing (no company, or cancelled). A failure is told (a
// refusal with the server's reason; a lost reply as a card that may have been opened) and
// the card opens again with what was typed, under the same request while it is unchanged.
std::optional<QJsonObject> musteri_olustur(ApiClient& api, const QString& aranan = QString(), QWidget* ebeveyn = nullptr);
