#pragma once
// Customer money at the counter: a collection from a customer or a payment to one, entered
// by touch and booked to the working company's default cash box, and the cash movements of
// today in every box of the company. A wrong movement can be deleted after a question.
//
// A save whose reply was lost sends the same request id again when it is pressed again with
// the entry row unchanged, so the server books the money once.

#include "ondalik.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class ApiClient;
class QLabel;
class QPushButton;
class QTableWidget;

class KasiyerCariHareket : public QWidget
{
    Q_OBJECT
public:
    static const QStringList BASLIKLAR;

    explicit KasiyerCariHareket(ApiClient& api, QWidget* ebeveyn = nullptr);

    void yenile();

    // The entry row's buttons.
    void _cari_sec();
    void _tur_degistir();
    void _tutar_gir();
    void _aciklama_gir();
    void _kaydet();
    void _sil();
    // The working company's box: the remembered one, else the first open default box, else
    // the first open box; nothing when there is none or the list failed.
    std::optional<QJsonObject> _kasa_bul();
    // The body of a new movement (without the request id).
    QJsonObject _govde(const QJsonObject& kasa) const;
    // The status line: one sum each way, or one per currency when there are several.
    static QString durum_metni(const QList<QJsonObject>& hareketler);

    // The pick list of the partner button; the chosen pick record or a new-record request,
    // nothing when cancelled.
    std::optional<QJsonObject> _cari_listesi_ac(const QList<QJsonObject>& kayitlar);

    ApiClient& api;
    std::optional<QJsonObject> _cari;
    QString _islem_tipi = QStringLiteral("tahsilat");
    std::optional<Ondalik> _tutar;
    QString _aciklama;
    std::optional<QJsonObject> _kasa;
    QString _kasa_sirketi;
    QList<QJsonObject> _hareketler;
    // Kept after a save that got no reply: the body it sent and its request id.
    std::optional<QJsonObject> _bekleyen_govde;
    QString _istek_kimligi;

    QPushButton* geri_dugmesi;
    QPushButton* cari_dugmesi;
    QPushButton* tur_dugmesi;
    QPushButton* tutar_dugmesi;
    QPushButton* aciklama_dugmesi;
    QPushButton* kaydet_dugmesi;
    QTableWidget* tablo;
    QPushButton* sil_dugmesi;
    QLabel* durum_etiketi;

signals:
    void geri_istendi();

private:
    void _sigdir();
    void _tur_dugmesini_yaz();
    void _giris_satirini_yaz();
};
