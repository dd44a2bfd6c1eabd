#pragma once
// Today's sales at the counter, newest first: a receipt printed again, saved as PDF or
// Excel, a sale opened for editing on the sale screen (double tap), or deleted. Only the
// rows dated today are kept; the terminal window reloads the list at every opening. While
// a receipt's print job is followed, a line says so and the print button rests.

#include "kasiyer/satis_fisi.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

class ApiClient;
class QLabel;
class QPushButton;
class QTableWidget;

class SonSatislarEkrani : public QWidget
{
    Q_OBJECT
public:
    enum Sutun { S_FIS, S_SAAT, S_MUSTERI, S_TUTAR, S_DURUM };
    static const QStringList BASLIKLAR;

    explicit SonSatislarEkrani(ApiClient& api, QWidget* ebeveyn = nullptr);

    void yenile();
    // The current row's sale; nothing after telling the cashier to pick one.
    std::optional<QJsonObject> _secili();
    // The receipt of a saved sale, made from its full record; nothing after a failure was told.
    std::optional<SatisFisi> _fis_hazirla(const QJsonObject& satir);
    void _yazdir();
    void _pdf();
    void _excel();
    void _duzenle();
    void _sil();
    // The summary line: one total, or one per currency when the rows have several.
    static QString ozet_metni(const QList<QJsonObject>& satirlar);
    void _yazdirma_durumunu_yaz();

    ApiClient& api;
    QList<QJsonObject> _faturalar;
    QHash<QString, QString> _cari_adlari;
    QTableWidget* tablo;
    QLabel* ozet_etiketi;
    // "… yazdırılıyor…" while a receipt's print job is followed.
    QLabel* yazdirma_durumu;
    // The receipt number of the job being followed.
    std::optional<QString> _izlenen_fis;
    QPushButton* geri_dugmesi;
    QPushButton* yenile_dugmesi;
    QPushButton* yazdir_dugmesi;
    QPushButton* pdf_dugmesi;
    QPushButton* excel_dugmesi;
    QPushButton* sil_dugmesi;

signals:
    void geri_istendi();
    void duzenle_istendi(const QString& fatura_id);
};
