#pragma once
// The wastage page (menu key "stok.cop"): the write-offs of a date range with their total
// kilograms, and the undo of a write-off, which puts the amount back into its lot. It offers
// no company-switch hook: it reloads when it is shown and on "Listele".

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QWidget>

class ApiClient;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTableWidget;
class TarihAlani;

class WriteOffPage : public QWidget
{
    Q_OBJECT
public:
    // Column titles (source texts, shown through C) and their indexes.
    static const QStringList KOLONLAR;
    enum Sutun { S_TARIH, S_URUN, S_PARTI, S_DEPO, S_ADET, S_KILO, S_SEBEP, S_ACIKLAMA, S_KULLANICI };

    WriteOffPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    // Loads the write-offs of the chosen date range and redraws (the stock page's
    // `stok_degisti` is connected to it).
    Q_INVOKABLE void listele();

    ApiClient& api;
    TarihAlani* baslangic;
    TarihAlani* bitis;
    QPushButton* listele_butonu;
    QLineEdit* arama;
    QPushButton* geri_al_butonu;
    QTableWidget* tablo;
    QLabel* ozet;

    // The records last fetched, in the server's order; those passing the search (row i
    // of the table shows element i).
    QList<QJsonObject> _kayitlar;
    QList<QJsonObject> _gorunen;

    void _yeniden_ciz();
    // The undo of the current record ("  Geri al").
    void _geri_al();

signals:
    // Emitted after a successful undo.
    void stok_degisti();

protected:
    void showEvent(QShowEvent* olay) override;
};
