#pragma once
// The terminal's sale screen: one sale at the counter. The cashier chooses the customer,
// adds lines that each draw on one batch in stock in the till's warehouse, gives the count
// or the gross and tare weights, optionally the unit price and a discount, and sees nets,
// line amounts and totals. Nothing is typed in place: a tap on a cell opens the pick list
// or the number pad. Prices may stay open; such a sale is saved as price-pending and priced
// later in the back office. The payment is split only when the sale is saved.
//
// Four strips: the top strip (back, heading, receipt number), the customer strip, the
// line table with its two buttons, and the bottom strip (price warning, totals, "ÖDEME AL").
//
// Saving checks the lines against the batches' remainders as loaded at the start of the
// sale: lines of one batch share its remainder, and an edited sale counts the quantities it
// already took back in. It sends the sale repeat-safe: after a failure without a reply the
// same request goes again, so a lost reply never makes the sale twice. An edit loads only
// what the till can show and send back whole; anything else (a note, a due date, a rate, a
// sale discount, a tax rate, another currency) is left to the back office.

#include "kasiyer_ayarlari.h"
#include "liste_durumu.h"
#include "ondalik.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class ApiClient;
class QLabel;
class QPushButton;
class QTableWidget;

// One line of the sale; every value is exact or nothing.
struct SatisSatiri {
    std::optional<QJsonObject> parti;   // the stock balance row the line draws on
    std::optional<Ondalik> kasa;        // count, whole
    std::optional<Ondalik> brut;
    std::optional<Ondalik> dara;
    std::optional<Ondalik> net;         // recomputed from gross and tare at every drawing
    std::optional<Ondalik> fiyat;       // per kg on the weight channel, per piece on the count channel
    std::optional<Ondalik> indirim;
};

class KasiyerSatisEkrani : public QWidget
{
    Q_OBJECT
public:
    enum Sutun { URUN = 0, ADET, BRUT, DARA, NET, FIYAT, INDIRIM, TUTAR, SUTUN_SAYISI };
    // Column headers (source texts, shown through C).
    static const char* const BASLIKLAR[SUTUN_SAYISI];
    // The columns Tab walks; net and amount are computed.
    static const QList<int> GEZILEN_SUTUNLAR;
    // Decimals a field holds: what its pad takes and its cell shows.
    static constexpr int KILO_ONDALIK = 3;
    static constexpr int FIYAT_ONDALIK = 4;
    static constexpr int PARA_ONDALIK = 2;

    explicit KasiyerSatisEkrani(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;
    KasiyerAyarlari ayarlar;

    std::optional<QJsonObject> _musteri;
    // The id of the saved sale being edited; empty for a new sale.
    QString _duzenlenen_id;
    // The stored record of the sale being edited (its own quantities count as available).
    std::optional<QJsonObject> _duzenlenen_kayit;
    // Repeat-safe sending and the request id of this sale.
    TekrarGuvenliKayit _kayit{yanitsiz_istekler::Tur::Satis, GovdeSirasi::Kasiyer};
    QString _istek_kimligi() const { return _kayit.kimlik(); }
    QString _odeme_tipi = QStringLiteral("acik_hesap");
    QJsonArray _odemeler;
    QList<QJsonObject> _cariler;
    QList<QJsonObject> _partiler;
    // Why the customers or the batches did not come (nothing when they did): their pick
    // lists say so and fetch them again.
    std::optional<QString> _cariler_hatasi;
    std::optional<QString> _partiler_hatasi;
    QList<SatisSatiri> _satirlar;

    // Top strip.
    QPushButton* geri_dugmesi;
    QLabel* baslik_etiketi;
    QLabel* fis_no_etiketi;
    // Customer strip.
    QLabel* musteri_etiketi;
    QPushButton* musteri_dugmesi;
    QLabel* bakiye_etiketi;
    // Table area.
    QTableWidget* tablo;
    QPushButton* ekle_dugmesi;
    QPushButton* sil_dugmesi;
    // Bottom strip.
    QLabel* uyari_etiketi;
    QLabel* kilo_toplam_etiketi;
    QLabel* tutar_toplam_etiketi;
    QPushButton* kaydet_dugmesi;

    // A new sale: everything cleared, the lists loaded, one empty line.
    void yeni_satis_baslat();
    void satir_ekle();
    void satir_sil();
    // "ÖDEME AL". After the payment window or the price question the request goes out from
    // the event loop, once the screen was painted where that window stood.
    void kaydet();
    // Loads a saved sale of today for editing; false when the till cannot edit it.
    bool faturayi_duzenle(const QJsonObject& fatura);
    // The back button: asks when lines were given, then `iptal_edildi`.
    void _vazgec();

    void _tanimlari_yukle();
    void _fis_no_goster();
    void _musteri_sec();
    void _musteriyi_ayarla(const QJsonObject& cari);
    void _bakiyeyi_goster();
    void _hucreye_dokunuldu(int satir, int sutun);
    // The fixed columns' widths for the table's width (see the .cpp).
    void _sutunlari_dagit();
    void _sayi_al(int satir, int sutun);
    void _urun_sec(int satir);
    QList<QJsonObject> _parti_kayitlari() const;
    // A pick list's records, or, when they did not come (`hata`), one more try of `yukle`
    // and, failing that, the missing list with `yukle` to fetch it again.
    static liste_durumu::Liste _liste(const std::function<QList<QJsonObject>()>& kayitlar, const liste_durumu::Yukleyici& yukle,
                                      std::optional<QString>& hata);
    // Tab and Shift+Tab.
    void _sonraki_alan(bool geri);

    QList<SatisSatiri> _dolu_satirlar() const;
    static bool _kilo_kanali_mi(const SatisSatiri& satir);
    static std::optional<Ondalik> _net_hesapla(const SatisSatiri& satir);
    static std::optional<Ondalik> _satir_tutari(const SatisSatiri& satir);
    static Ondalik _toplam_tutar(const QList<SatisSatiri>& satirlar);
    // How the cashier knows the sale of these lines: its customer's name and total.
    QJsonObject _ozet(const QList<SatisSatiri>& dolu) const;
    // The batch label: `parti_no`, or "#" and `seri_no` without one.
    static QString parti_etiketi(const QJsonObject& parti);
    void _satiri_ciz(int satir);
    void _toplamlari_yaz();

    // The request body of the sale as it stands (the payment split as set).
    QJsonObject _govde() const;
    // The receipt view of a saved sale: the reply with the customer's name, the payment
    // names and the lines.
    QJsonObject _fis_gorunumu(const QJsonObject& yanit) const;
    // The receipt view of a stored sale from its record alone (a sale whose reply was lost,
    // found stored later): the names and lines the server gives.
    static QJsonObject kayittan_fis_gorunumu(const ApiClient& api, const QJsonObject& kayit);

signals:
    void iptal_edildi();
    void kaydedildi(const QJsonObject& fis);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _musteri_dugmesini_boya(bool secili);
    // The body of the sale confirmed (after the checks of a company and a period), kept
    // from now on when it is a new sale; nothing when refused.
    std::optional<QJsonObject> _onaylanan_govde();
    // The save's steps from the body on: the request, its outcome.
    void _kaydi_gonder(const QJsonObject& govde);
    // A table row of eight empty cells at the end; its index.
    int _tablo_satiri_ekle();
    // The first refusal of the lines (title, text), or nothing.
    std::optional<std::pair<QString, QString>> _satir_denetimi() const;
    // What the sale being edited already took of each batch (by `lot_id`).
    Ondalik _kendi_miktari(const QJsonObject& parti) const;
    // Why the till cannot send a stored sale back whole; empty when it can.
    QString _duzenleme_engeli(const QJsonObject& fatura) const;
    // A kept create was answered with a stored sale: when it is this screen's sale, the sale
    // is saved (`kaydedildi` with the stored record).
    void _yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit);
};
