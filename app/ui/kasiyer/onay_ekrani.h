#pragma once
// The screen after every saved sale: a big tick, the receipt number, customer and amount,
// a badge for a sale saved without prices, and the receipt's print, PDF and Excel. Left
// alone it counts down the terminal's confirmation time and asks for the home screen;
// touching any of its buttons ends the countdown for this sale. While a receipt's print
// job is followed, a line says so and its print button rests.

#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <optional>

class ApiClient;
class QLabel;
class QPushButton;
class QTimer;
class SatisFisi;

class OnayEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit OnayEkrani(ApiClient& api, QWidget* ebeveyn = nullptr);

    // Shows the receipt view of a sale just saved and starts the countdown from the full
    // confirmation time.
    void fatura_goster(const QJsonObject& fatura);
    // Stops the countdown and empties its line (every button; the terminal's lock).
    void _sayaci_durdur();
    // The confirmation time in seconds, read from the settings at every call.
    int _geri_donus_saniye() const;
    // One second of the countdown (the timer's tick).
    void _tik();

    ApiClient& api;
    std::optional<QJsonObject> _fatura;
    // The sales (by id) whose receipt's print job is being followed; an earlier sale's may
    // still be when the next one is on show.
    QStringList _izlenenler;
    int _kalan = 0;
    QTimer* _sayac;
    QLabel* tik;
    QLabel* baslik;
    QLabel* ozet;
    QLabel* rozet;
    // "… yazdırılıyor…" while the receipt of the sale on show is being printed.
    QLabel* yazdirma_durumu;
    QLabel* geri_sayim;
    QPushButton* yazdir_dugmesi;
    QPushButton* yeni_dugmesi;
    QPushButton* pdf_dugmesi;
    QPushButton* excel_dugmesi;
    QPushButton* don_dugmesi;

signals:
    void yeni_satis_istendi();
    void ana_ekran_istendi();

private:
    void _geri_sayimi_yaz();
    void _yazdirma_durumunu_yaz();
    SatisFisi _fis() const;
    void _yazdir();
    void _pdf();
    void _excel();
    void _yeni_satis();
    void _ana_ekrana_don();
};
