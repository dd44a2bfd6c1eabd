#pragma once
// Customer money at the counter: a collection from a customer or a payment to one, entered
// by touch and booked to the working company's default cash box, and the cash movements of
// today in every box of the company. A wrong movement can be deleted after a question.
//
// A save whose reply was lost is kept (tekrar_guvenli_kayit.h): pressed again unchanged it
// sends the same request, so the server books the money once; a row changed since is
// saved as the cashier says (hareket_duzeltme.h): as that movement's correction, or as a
// movement of its own while the lost one is kept and settled on its own. Leaving the
// screen settles it first.

#include "ondalik.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"

#include <QHash>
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
    // The back button: a movement whose reply was lost is settled first.
    void _geri();
    // The working company's box: the remembered one, else the first open default box, else
    // the first open box; nothing when there is none. Raises the failure of the list.
    std::optional<QJsonObject> _kasa_bul();
    // The body of a new movement (without the request id).
    QJsonObject _govde(const QJsonObject& kasa) const;
    // The entry row holds the movement `govde` (its partner, kind, amount and note).
    bool _satirdaki_mi(const QJsonObject& govde) const;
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
    // Partner names by id as last seen (the list, the partner chosen): a kept movement is
    // named by its partner also when the list cannot be fetched.
    QHash<QString, QString> _cari_adlari;
    // The request id of the movement in the entry row, and its create while unanswered.
    TekrarGuvenliKayit _kayit{yanitsiz_istekler::Tur::KasaHareketi};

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
    // The entry row after its movement was stored: partner, amount and note cleared.
    void _kaydedildi();
    void _yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit);
};
