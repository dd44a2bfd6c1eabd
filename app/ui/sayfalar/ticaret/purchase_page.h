#pragma once
// Purchase invoices (menu keys "alis", "alis.yeni", "alis.liste"): the list of the working
// company's purchases in the working period and the purchase editor, on the invoice page
// frame.
//
// One purchase records one delivery from one supplier under one batch number, bought
// outright ("sermaye") or to sell on commission ("komisyon"). Each line's stock card decides
// its kind: a card of type "urun" makes a stock line (it enters stock in the row's
// warehouse), any other type a line that does not; a stock card counted by the piece puts
// the line on the count channel, every other stock line is weighed (gross, wastage or tare,
// net). The editor computes each line as the user types, keeps a totals strip over the stock
// lines and the totals line with the tax preview, shows the minimum sale price of every line
// (price with tax plus its share of the invoice's costs), and adds a missing supplier or
// stock card through a quick card. F9 validates and posts (new purchase) or puts (edited
// purchase) the record, repeat-safe as the sales editor is.
//
// The list hides batches whose goods are all sold unless "Kapanan partileri göster" is
// ticked, and then shows them faded; F11 opens the batch detail window of the chosen row.

#include "ondalik.h"
#include "sayfalar/ticaret/fatura_ekrani_temeli.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"
#include "vergi.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class AranabilirKutu;
class IstegeBagliTarih;
class ParaBirimiKutusu;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class SayiSatiri;
class ToplamSatiri;

class PurchasePage : public FaturaEkraniTemeli
{
    Q_OBJECT
public:
    PurchasePage(ApiClient& api, QWidget* ebeveyn = nullptr);

    // The card types of the quick partner card when the business has no list of its own.
    static const QList<std::pair<const char*, const char*>> KART_TIPLERI;
    // The stock types of the quick stock card when the business has no list of its own.
    static const QList<std::pair<const char*, const char*>> STOK_TIPLERI;
    // The costs older purchases carry on their header, in this order, and their names.
    static const QStringList BASLIK_MASRAFLARI;
    static const QList<const char*> MASRAF_ADLARI;
    // The colour of a faded (closed) batch in the list.
    static inline const QColor KAPANAN_RENGI{0x9a, 0x98, 0x90};

    // ---- List ----
    QPushButton* parti_detay_butonu = nullptr;
    // "  F8  Masraf ekle" of the list, and its twin in the editor's bottom bar.
    QPushButton* liste_masraf_butonu = nullptr;
    QCheckBox* kapanan_kutusu = nullptr;

    // ---- Editor ----
    AranabilirKutu* cari_kutusu = nullptr;
    QLineEdit* fis_no_alani = nullptr;
    QLineEdit* bakiye_alani = nullptr;
    QDateEdit* tarih_alani = nullptr;
    IstegeBagliTarih* vade_alani = nullptr;
    QComboBox* satis_tipi_kutusu = nullptr;
    QLineEdit* plaka_alani = nullptr;
    ParaBirimiKutusu* para_birimi_alani = nullptr;
    SayiSatiri* kur_alani = nullptr;
    QLineEdit* parti_no_alani = nullptr;
    QLineEdit* aciklama_alani = nullptr;
    QLabel* eski_masraf_notu = nullptr;
    QLabel* asgari_notu = nullptr;
    QTableWidget* tablo = nullptr;
    ToplamSatiri* toplam_satiri = nullptr;
    QLabel* toplam_etiketi = nullptr;
    QPushButton* satir_ekle_butonu = nullptr;
    QPushButton* satir_sil_butonu = nullptr;
    QPushButton* masraf_butonu = nullptr;
    QPushButton* kaydet_butonu = nullptr;

    // The loaded definitions (server order); empty until the editor is first cleared.
    QList<QJsonObject> _stok_kartlari;
    // Why the stock cards never came (nothing when they did): the lines' boxes say so and
    // fetch them again.
    std::optional<QString> _stok_hatasi;
    QList<QJsonObject> _stok_kayitlari() const;
    void _stok_kutusu_alinamadi(AranabilirKutu* kutu);
    QList<QJsonObject> _depolar;
    // The purchase being edited; empty for a new one.
    QString _duzenlenen_id;
    // The change signature taken after loading; empty for a new purchase.
    QString _acilis_ozeti;
    // On while the program writes into cells: cell changes then compute nothing.
    bool _hesaplama_kilidi = false;
    // The header costs of the loaded purchase whose value is not zero, each as the server
    // sent it; sent back unchanged.
    QMap<QString, QString> _eski_tutarlar;
    // The net of the expense vouchers linked to the edited purchase, in the company's main
    // currency.
    Ondalik _bagli_masraf_toplami;
    // The request id of the purchase in the editor, and the create that got no reply.
    TekrarGuvenliKayit _istek{yanitsiz_istekler::Tur::Alis};
    // The change signature when this editor's create got no reply.
    QString _yanitsiz_ozeti;

    // ---- Hooks of the frame ----
    QList<QJsonObject> kayitlari_getir() override;
    QVariantList liste_satiri(const QJsonObject& kayit) override;
    void duzenleyici_kur(QVBoxLayout* duzen) override;
    void duzenleyici_temizle() override;
    void duzenleyici_doldur(const QString& belge_id) override;
    bool degisiklik_var() override;
    std::optional<QJsonObject> kaydet() override;
    void satir_bicimle(int satir, const QJsonObject& kayit) override;
    std::optional<RaporCiktisi> belge_ciktisi(const QJsonObject& kayit) override;
    void fatura_sil_cagir(const QString& belge_id) override;
    void liste_ek_butonlari(QHBoxLayout* arac_cubugu) override;
    std::optional<yanitsiz_istekler::Tur> tekrar_turu() const override;
    QString ekrandaki_kayit() override;

    // F11 and "  F11  Parti detayı": the batch detail window of the chosen row.
    void parti_detayini_ac();

    // ---- Editor operations ----
    // F2, "F2  Satır ekle" or a press below the last row.
    void satir_ekle();
    // F3 or "F3  Satır sil": the current line, without a question.
    void satir_sil();
    // Line maths after a cell change.
    void _hucre_degisti(int satir, int sutun);
    // The cell read as typed text; nothing when missing, blank or unreadable.
    std::optional<Ondalik> _oku(int satir, int sutun) const;
    // Why the server would refuse a number cell as it stands: unreadable, below zero, beyond
    // its bound (a computed one by its size alone); nothing for a blank or a good one, and
    // for other columns. Too many decimals are named on save.
    std::optional<QString> _hucre_hatasi(int satir, int sutun) const;
    // Marks the row's refused number cells (their reason as tooltip) and clears the others.
    void _satiri_isaretle(int satir);
    // The chosen stock card's search record of a row, or nothing.
    std::optional<QJsonObject> _secili_kart(int satir) const;
    bool _stok_satiri_mi(int satir) const;
    bool _kilo_kanali_mi(int satir) const;
    void _toplamlari_guncelle();
    // The tax preview of the lines on screen (the totals line and the save's size check).
    VergiOzeti _vergi_ozeti() const;
    // Currencies, partners, stock cards and warehouses.
    void _tanimlari_yukle();
    void _cari_degisti();
    // The quick partner card for a typed name that matched nothing.
    void _yeni_cari_ekle(const QString& metin);
    // The quick stock card for a name typed into a row's stock box.
    void _yeni_stok_karti(AranabilirKutu* kutu, const QString& metin);
    // Appends an empty line.
    int _bos_satir_kur();
    // The change signature of the editor.
    QString _ozet_al() const;
    AranabilirKutu* _stok_kutusu(int satir) const;
    QComboBox* _depo_kutusu(int satir) const;

    // ---- Header costs, linked vouchers and minimum prices ----
    // Keeps the header costs of `fatura` (none for an empty record), fetches its linked
    // vouchers, fills the legacy note and updates the totals.
    void _eski_masraflari_ayarla(const QJsonObject& fatura);
    // The net of the vouchers linked to a saved purchase; 0 without one or on a failure.
    Ondalik _fis_masraflarini_getir(const QString& fatura_id);
    // The costs spread over the lines: the kept header costs but the discount, and the
    // linked vouchers in the invoice's currency.
    Ondalik _masraf_toplami() const;
    // Writes every row's minimum sale price.
    void _asgari_fiyatlari_guncelle();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _satiri_hesapla(int satir);
    void _kutunun_satirini_hesapla(AranabilirKutu* kutu);
    // The line of a row for the body; nothing (after its message) when the row stops the save.
    std::optional<QJsonObject> _kalem(int satir, bool* dur);
    // A kept create of this editor was answered with a stored purchase: loaded, or taken
    // over when the form was changed since.
    void _yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit);
};
