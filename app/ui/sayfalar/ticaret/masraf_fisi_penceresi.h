#pragma once
// The expense voucher window: transport, customs, porterage, office costs entered as lines
// with a tax rate each (above), and who paid them (below): a cash box, a debt to a partner,
// or nobody. A voucher is linked to one purchase, to one sale or to nothing; its amount is
// spread over the linked document's batches and is never written to that document's
// partner, so that partner is never offered as the voucher's partner.
//
// Opened in three ways, always through `ac`: linked to the invoice in hand (the invoice
// pages), as a new free voucher (the voucher list; the link group then lets the user link
// it to a purchase or sale), or to edit a stored voucher (with its own link, which cannot
// change; a free voucher shows the link group disabled at "Serbest").
//
// Validation messages go to the status line, never to a message box; failed server calls
// are shown with hata_goster under the title of their step. A new voucher is saved
// repeat-safe (tekrar_guvenli_kayit.h): after a save without a reply the same request is
// repeated, so that a save repeated after a lost reply cannot store the voucher (and its
// cash payment) twice; leaving the window and opening a new voucher settle it first.
// Every server call runs on the UI thread and waits for its reply.

#include "ondalik.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"

#include <QDialog>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class ApiClient;
class AranabilirKutu;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class MasrafFisiPenceresi : public QDialog
{
    Q_OBJECT
public:
    // Payment ways, in the order of the payment combo (the first preselected).
    struct OdemeSekli {
        const char* etiket;   // Turkish source text
        QString deger;
        const char* glif;
        const char* renk;
    };
    static inline const QString KASA = QStringLiteral("kasa");
    static inline const QString CARI = QStringLiteral("cari");
    static inline const QString ODENMIS = QStringLiteral("odenmis");
    static const QList<OdemeSekli> ODEME_SEKILLERI;
    // Line table columns (Turkish source texts) and their indexes.
    static const QStringList KOLONLAR;
    enum Sutun { AD = 0, ADET = 1, FIYAT = 2, ORAN = 3, TUTAR = 4 };

    // Builds the window, runs it modally; true when the voucher was saved. `fis` is the list
    // record of the voucher to edit, nothing for a new one; `baglanti_metni` is the strip
    // naming the linked document (may be empty).
    static bool ac(ApiClient& api, QWidget* ebeveyn, const std::optional<QString>& purchase_invoice_id,
                   const std::optional<QString>& sales_invoice_id, const std::optional<QString>& belge_carisi,
                   const QString& baglanti_metni, const std::optional<QJsonObject>& fis);

    MasrafFisiPenceresi(ApiClient& api, const std::optional<QString>& purchase_invoice_id,
                        const std::optional<QString>& sales_invoice_id, const std::optional<QString>& belge_carisi,
                        const QString& baglanti_metni, const std::optional<QJsonObject>& fis, QWidget* ebeveyn = nullptr);

    // A document's label in the link box: its number, partner, date and amount.
    static QString _belge_etiketi(const QJsonObject& fatura, const QString& tur);

    // ---- Widgets ----
    QLabel* baslik_etiketi = nullptr;
    QLabel* bilgi_seridi = nullptr;        // only when linked and given a text
    QGroupBox* baglanti_grubu = nullptr;   // free mode only
    QComboBox* belge_turu = nullptr;
    AranabilirKutu* belge_kutusu = nullptr;
    QLineEdit* tarih_alani = nullptr;
    QLineEdit* aciklama_alani = nullptr;
    QTableWidget* tablo = nullptr;
    QPushButton* satir_ekle_butonu = nullptr;
    QPushButton* satir_sil_butonu = nullptr;
    QLabel* toplam_etiketi = nullptr;
    QComboBox* odeme_kutusu = nullptr;
    QComboBox* kasa_kutusu = nullptr;
    AranabilirKutu* cari_kutusu = nullptr;
    QLabel* odeyen_ipucu = nullptr;
    QLabel* durum_etiketi = nullptr;
    QPushButton* kaydet_butonu = nullptr;
    QPushButton* vazgec_butonu = nullptr;

    // ---- State ----
    ApiClient& api;
    QString _alis_id;
    QString _satis_id;
    QString _belge_carisi;
    std::optional<QJsonObject> _fis;
    QString _fis_id;
    bool _serbest = false;
    // The documents offered in the link group, by id.
    QMap<QString, QJsonObject> _belgeler;
    QList<QJsonObject> _kasalar;
    QList<QJsonObject> _cariler;
    bool _kilit = false;
    // The request id of a new voucher, and its create while unanswered.
    TekrarGuvenliKayit _istek{yanitsiz_istekler::Tur::MasrafFisi};

    struct Toplamlar {
        Ondalik brut;
        Ondalik vergi;
        Ondalik net;
    };

    // ---- Operations ----
    void _tanimlari_yukle();
    void _fisi_yukle();
    void _baglanti_bolumu(class QVBoxLayout* duzen);
    void _belge_turu_degisti();
    QList<QJsonObject> _belgeleri_getir(const QString& tur);
    void _belge_secildi(const QJsonObject& kayit);
    void _cari_listesini_tazele();
    // The search records of the partners, without the chosen document's own.
    QList<QJsonObject> _cari_kayitlari() const;
    void _yeni_cari_ekle(const QString& metin);
    int _satir_ekle();
    void _satir_sil();
    std::optional<Ondalik> _oku(int satir, int sutun) const;
    void _hucre_degisti(QTableWidgetItem* hucre);
    Toplamlar _toplamlar() const;
    void _toplami_yaz();
    void _odeme_degisti();
    void _kaydet();

    // The body of the save, or the message that stops it.
    std::optional<QJsonObject> _govde(QString* hata) const;
    // The kind chosen in the link group ("", "alis" or "satis").
    QString _secili_tur() const;
    // What the window holds, as one text; and that text at the opening.
    QString _girdi_ozeti() const;
    QString _acilis_ozeti;

    // The window holds input that differs from what it opened with (a row holding nothing
    // but its preset count counts as empty).
    bool degisiklik_var() const;

    // Vazgeç, Escape, closing: a new voucher whose save got no reply is settled first (found
    // stored as the window holds it, the window ends as saved); typed input is thrown away
    // only when the user says Yes to a question that names it.
    void reject() override;

private:
    void _yaz(int satir, int sutun, const QString& metin);
    bool _gonder(const QJsonObject& govde);
    // A kept create was answered with a stored voucher: when it is this window's, unchanged
    // since, the window ends as saved; changed, what the window holds is an entry of its own,
    // saved under a new id.
    void _yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject& kayit);
    // How the user knows the entry the window holds when it is not its kept create (typed
    // since, or never sent); empty when it is, or when nothing was typed.
    QString _ekrandaki_kayit() const;
    // The voucher's currency: a stored one's own, else the company's.
    QString _para_birimi() const;
    // This window's own create was found stored (the caller's list shows it).
    bool _kendi_kaydedildi = false;
};
