#pragma once
// Sales invoices (menu keys "satis", "satis.yeni", "satis.liste"): the list of the working
// company's sales in the working period and the sales editor, on the invoice page frame.
//
// A sale is written for one customer; every line draws from a batch that still has stock,
// sold by weight (gross, wastage or tare, net) or by count as its purchase fixed it. The
// editor computes each line as the user types, keeps a totals row and the totals line with
// the tax preview, shows the customer's balance and the next voucher number, and adds a
// missing customer through a quick card. F9 validates, asks the payment window for the
// split of a positive net and posts (new sale) or puts (edited sale) the record.
//
// Repeat-safe saving: every request of a new sale carries `istek_kimligi`. A failure with a
// reply (a status error) renews it. A failure without one (no connection, a time-out, an
// unreadable reply) keeps the request as it was sent, id and body: an unchanged save repeats
// it as it is; a changed save first repeats it, then, when the reply holds a sale, puts the
// change to that sale, and when it is refused, posts the change under a new id. Either way
// one save makes at most one sale.

#include "liste_etiketi.h"
#include "ondalik.h"
#include "sayfalar/ticaret/fatura_ekrani_temeli.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

class AranabilirKutu;
class IstegeBagliTarih;
class ParaBirimiKutusu;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class RozetliDugme;
class SayiSatiri;
class ToplamSatiri;

class SalesPage : public FaturaEkraniTemeli
{
    Q_OBJECT
public:
    SalesPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    // Row colours of the list: a sale waiting for prices, a sale with a line whose purchase
    // was deleted (this one wins).
    static inline const QColor FIYAT_BEKLEYEN_RENGI{0xfd, 0xf3, 0xd8};
    static inline const QColor OKSUZ_RENGI{0xfb, 0xe6, 0xde};
    // The card types of the quick partner card when the business has no list of its own.
    static const QList<std::pair<const char*, const char*>> KART_TIPLERI;

    // ---- List ----
    // Filters, each with a counter badge: sales waiting for prices, and sales whose purchase
    // was deleted (hidden unless the list holds one).
    RozetliDugme* fiyat_bekleyen_butonu = nullptr;
    RozetliDugme* oksuz_butonu = nullptr;
    bool _sadece_fiyat_bekleyen = false;
    bool _sadece_oksuz = false;

    // ---- Editor ----
    AranabilirKutu* cari_kutusu = nullptr;
    QLineEdit* fis_no_alani = nullptr;
    QLineEdit* bakiye_alani = nullptr;
    QDateEdit* tarih_alani = nullptr;
    IstegeBagliTarih* vade_alani = nullptr;
    QLabel* odeme_ozet_etiketi = nullptr;
    ParaBirimiKutusu* para_birimi_alani = nullptr;
    SayiSatiri* kur_alani = nullptr;
    SayiSatiri* indirim_alani = nullptr;
    QLineEdit* aciklama_alani = nullptr;
    QTableWidget* tablo = nullptr;
    ToplamSatiri* toplam_satiri = nullptr;
    QLabel* toplam_etiketi = nullptr;
    QPushButton* satir_ekle_butonu = nullptr;
    QPushButton* satir_sil_butonu = nullptr;
    QPushButton* kaydet_butonu = nullptr;

    // The batches with a balance (stock balance rows, server order).
    QList<QJsonObject> _partiler;
    // The payment split of the sale ({odeme_tipi, tutar}); empty for a new sale.
    QJsonArray _odemeler;
    QString _odeme_tipi = QStringLiteral("acik_hesap");
    // The sale being edited; empty for a new one.
    QString _duzenlenen_id;
    // Its stored voucher number, sent back unchanged.
    QString _duzenlenen_fis_no;
    // The change signature taken after loading.
    QString _acilis_ozeti;
    // On while the program writes into cells: cell changes then compute nothing.
    bool _hesaplama_kilidi = false;
    // The request id of the sale in the editor, and the create that got no reply.
    TekrarGuvenliKayit _istek{yanitsiz_istekler::Tur::Satis};
    // The change signature when this editor's create got no reply: the form is still that
    // request while the signature is the same.
    QString _yanitsiz_ozeti;

    // ---- Hooks of the frame ----
    QList<QJsonObject> kayitlari_getir() override;
    QVariantList liste_satiri(const QJsonObject& kayit) override;
    void duzenleyici_kur(QVBoxLayout* duzen) override;
    void duzenleyici_temizle() override;
    void duzenleyici_doldur(const QString& belge_id) override;
    bool degisiklik_var() override;
    std::optional<QJsonObject> kaydet() override;
    bool kayit_gecer_mi(const QJsonObject& kayit) override;
    void satir_bicimle(int satir, const QJsonObject& kayit) override;
    std::optional<RaporCiktisi> belge_ciktisi(const QJsonObject& kayit) override;
    void fatura_sil_cagir(const QString& belge_id) override;
    void liste_ek_butonlari(QHBoxLayout* arac_cubugu) override;
    // A sale waiting for prices opens the price entry window, never the editor.
    void faturayi_ac() override;
    std::optional<yanitsiz_istekler::Tur> tekrar_turu() const override;
    QString ekrandaki_kayit() override;
    // The editor's sale as the user knows it: the customer's name and the net.
    QJsonObject _kayit_ozeti() const;

    // ---- Editor operations ----
    // F2, "F2  Satır ekle" or a click below the last row.
    void satir_ekle();
    // F3 or "F3  Satır sil": the current line, without a question.
    void satir_sil();
    // Recomputes one line after a cell change.
    void _hucre_degisti(int satir, int sutun);
    // The cell read as typed text; nothing when missing, blank or unreadable.
    std::optional<Ondalik> _oku(int satir, int sutun) const;
    // The row is on the weight channel (also when no batch is chosen).
    bool _kilo_kanali_mi(int satir) const;
    // The net of the sale as the totals line shows it.
    Ondalik _net_tutar() const;
    void _toplamlari_guncelle();
    // Currencies, partners and batches.
    void _tanimlari_yukle();
    void _cari_degisti();
    void _sonraki_fis_nosunu_goster();
    void _odeme_ozetini_yaz();
    // The quick partner card for a typed name that matched nothing.
    void _yeni_cari_ekle(const QString& metin);
    // Appends an empty line whose batch box offers the batches in stock and `ekler`.
    int _bos_satir_kur(const QList<QJsonObject>& ekler = {});
    // The rows of a stored sale.
    void _kalemleri_doldur(const QJsonObject& kayit, const QSet<QString>& stoktaki_partiler);
    // The change signature of the editor.
    QString _ozet_al() const;
    // The batch box of a row.
    AranabilirKutu* _parti_kutusu(int satir) const;

signals:
    // A sale was saved, priced or deleted (the main window reloads its notifications).
    void veri_degisti();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _satiri_hesapla(int satir);
    void _kutunun_satirini_hesapla(AranabilirKutu* kutu);
    // The line of a row for the body; nothing (after its message) when the row stops the save.
    std::optional<QJsonObject> _kalem(int satir, bool* dur);
    std::optional<QJsonObject> _gonder(QJsonObject govde, bool yeni_satis);
    // The editor now edits `kayit`, which its create that got no reply made.
    // A kept create was answered with a stored sale (wherever it was repeated): when it is
    // this editor's, the editor loads the sale, or takes it over when the form was changed.
    void _yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit);

    // Payment type names of the business: asked once per list fetch, by its first row.
    std::optional<Secenekler> odeme_adlari_;
};
