#pragma once
// The common frame of the master-data card lists of the definitions page: a table of the
// cards of the working company, a toolbar to create, edit and delete, a search field and,
// where a card list asks for it, an active-only box. Entry and editing go through the card
// dialog built from the card list's fields. A card list gives its constants to the frame's
// constructor (a virtual call from there would not reach it) and supplies the hooks below;
// the frame owns the layout, the filtering, the three flows, the required-field rule, the
// deletion guards and the change signal.
//
// Nothing is loaded when the list is built: every show reloads it from the server, and
// typing in the search field only refilters what was loaded. Everything runs on the UI
// thread; every server call waits for its reply.

#include "card_dialog.h"
#include "kart_istegi.h"
#include "liste_etiketi.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class ApiClient;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The per-card constants, already translated.
struct KartListesiAyarlari {
    QString baslik;               // the card's noun in lower case ("kasa", "cari kartı")
    QStringList kolonlar;         // column titles, one per display text of a row
    QList<int> genis_sutunlar;    // the columns that stretch
    bool sirket_gerekli = true;   // creating a card needs a working company
    bool aktif_suzgeci = false;   // the toolbar carries "Sadece aktif olanlar"
    bool son_kayit_silinemez = false;   // the last loaded record may not be deleted
};

// Required fields of one mode: (key, translated label), in form order.
using ZorunluAlanlar = QList<QPair<QString, QString>>;

class KartListesi : public QWidget
{
    Q_OBJECT
public:
    KartListesi(ApiClient& api, const KartListesiAyarlari& ayarlar, QWidget* ebeveyn = nullptr);

    // ---- Per-card constants ----
    const QString BASLIK;
    const QStringList KOLONLAR;
    const QList<int> GENIS_SUTUNLAR;
    const bool sirket_gerekli;
    const bool AKTIF_SUZGECI;
    const bool SON_KAYIT_SILINEMEZ;

    ApiClient& api;

    QPushButton* yeni_butonu = nullptr;
    QPushButton* duzenle_butonu = nullptr;
    QPushButton* sil_butonu = nullptr;
    QCheckBox* aktif_suzgeci = nullptr;   // only with AKTIF_SUZGECI
    QLineEdit* arama_alani = nullptr;
    QTableWidget* tablo = nullptr;
    QLabel* bilgi_etiketi = nullptr;

    // The records of the last successful load, in server order.
    QList<QJsonObject> _kayitlar;
    // The records that pass the search and the active box; table row i shows element i.
    QList<QJsonObject> _gorunen;

    // Reloads the records and refills the table. The index is ignored (the main window's
    // company reload passes one).
    Q_INVOKABLE void listeyi_yenile(int indeks = 0);

    // ---- Shared pieces of the card lists ----
    // One form row of the card dialog.
    static KartAlani kart_alani(const QString& anahtar, const QString& etiket, const QString& tur = QStringLiteral("metin"),
                                const SecimSecenekleri& secenekler = {});
    // (label, value) pairs as choice options.
    static SecimSecenekleri secim_secenekleri(const Secenekler& ciftler);
    // The label of a code among the pairs; the code itself when no pair has it.
    static QString secenek_etiketi(const Secenekler& ciftler, const QString& kod);
    // A record field as display text, "-" when it is empty.
    static QString ya_da_cizgi(const QJsonObject& kayit, const QString& anahtar);
    // Whether a record counts as active: `aktif` true or missing.
    static bool aktif_mi(const QJsonObject& kayit);
    // "Evet" when the record counts as active, else "Hayır".
    static QString aktif_metni(const QJsonObject& kayit);

    // How the search compares texts: lower-cased, the Turkish dotted and dotless i's taken
    // as one letter, so "ışık" finds "IŞIK" and "istanbul" finds "İstanbul".
    static QString arama_katla(const QString& metin);

    // ---- Hooks, in their order ----
    // The records of the list for the working company (or none).
    virtual QList<QJsonObject> kayitlari_getir(const std::optional<QJsonObject>& sirket) = 0;
    // One display text per column.
    virtual QStringList satir_degerleri(const QJsonObject& kayit) = 0;
    // The dialog's field-change rule, or nothing.
    virtual CardDialog::Degisince kart_degisince();
    virtual QList<KartAlani> alan_tanimlari(bool duzenleme) = 0;
    // Send the create, update and delete calls; their failures pass to the frame. A card
    // whose create the server takes repeat-safe sends it through `_kart_istegi`.
    virtual void olustur(const std::optional<QJsonObject>& sirket, QJsonObject degerler) = 0;
    virtual void guncelle(const QJsonObject& kayit, QJsonObject degerler) = 0;
    virtual void sil(const QJsonObject& kayit) = 0;
    // Why this record may not be deleted; empty: no obstacle.
    virtual QString silme_engeli(const QJsonObject& kayit);
    // How the delete question names the record: the first two display texts.
    virtual QString kayit_adi(const QJsonObject& kayit);
    // The text searched: all display texts joined by a blank, lower-cased.
    virtual QString arama_metni(const QJsonObject& kayit);
    // The edit dialog's values: the record itself.
    virtual QJsonObject kayit_formu(const QJsonObject& kayit);
    virtual ZorunluAlanlar zorunlu_alanlar(bool duzenleme);
    // The dialog's check: the required-field message, or nothing.
    virtual std::optional<QString> _dogrula(const QJsonObject& degerler, bool duzenleme);
    // For a card created through `_kart_istegi`: how a create without an answer is told,
    // naming the card by what was typed ("Cari kartı “EON” açılmış olabilir."). Empty for
    // the other cards.
    virtual QString belirsiz_olusturma_metni(const QJsonObject& degerler);

    // The creates of the form open now (one per "Yeni ekle"): its pending create, the card it
    // made and how its last failure is told.
    KartIstegi _kart_istegi;
    // The body of an edit that writes a create's body into the card it made: the keys an edit
    // never sends (the business and the company) left out.
    static QJsonObject _duzeltme(QJsonObject govde);

    // ---- Services of the frame ----
    // The required pairs of the cards with a code: kod and ad on create, ad on edit.
    ZorunluAlanlar _kod_ve_ad(bool duzenleme) const;
    // The pairs of a defined list, asked once per reload.
    Secenekler _secenekler(const QString& liste_kodu);
    // "Şu alanlar zorunlu:" and the missing labels, or nothing when all are given.
    std::optional<QString> _eksik_alanlar(const QJsonObject& degerler, bool duzenleme);
    // The record under the current row when it is selected.
    std::optional<QJsonObject> _secili_kayit() const;
    // "Yeni {d1}", "{d1} düzenle", "{d1} sil" filled with BASLIK, first letter raised.
    QString _baslik(const char* sablon) const;

    // The three flows: "  Yeni ekle", "  Düzenle" (and a double click), "  Sil".
    void _yeni();
    void _duzenle();
    void _sil();
    // Refilters the loaded records into the table; no server call.
    void _tabloyu_doldur();

signals:
    // A card was created, changed or deleted; emitted after the reload.
    void kartlar_degisti();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    // Opens the card dialog until it is saved without a failure of `gonder`, or cancelled;
    // a failure shows under `hata_basligi` and the dialog comes back with what was typed.
    bool _formu_gonder(const QString& baslik, bool duzenleme, QJsonObject degerler, const QString& hata_basligi,
                       const std::function<void(const QJsonObject&)>& gonder);

    QHash<QString, Secenekler> secenek_onbellegi_;
    // Per loaded record: its display texts, its folded search text and whether it counts as
    // active.
    QList<QStringList> satir_metinleri_;
    QStringList arama_metinleri_;
    QList<bool> aktifler_;
    // The records the table shows, by their place in the loaded ones, while it holds the texts
    // of this load; nothing once the records were loaded again.
    std::optional<QList<int>> doldurulan_;
    // The working company the records were loaded for.
    QString yuklenen_sirket_;
};
