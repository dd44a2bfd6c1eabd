#pragma once
// The frame of the two invoice pages (purchases and sales): a stack of a list page (toolbar,
// search, list table, count line) and an editor page (a title line over the page's own
// editor). The frame fetches, filters and paints the list, deletes, opens and prints the
// selected invoice, opens the partner statement of the selected row (F5) and guards the
// editor against being left with unsaved changes. Whatever differs between purchases and
// sales comes from the page through the hooks below; hooks and members keep their names
// because the main window, the tours and the expense button address them.
//
// How a page completes the frame (two steps, so that the construction hooks run as the
// page's own operations and not as the frame's, which they would inside its constructor):
//
//     class PurchasePage : public FaturaEkraniTemeli {
//     public:
//         PurchasePage(ApiClient& api, QWidget* ebeveyn) : FaturaEkraniTemeli(api, ebeveyn)
//         {
//             LISTE_KOLONLARI = {M("Parti no"), ...};   // Turkish source texts
//             GENIS_SUTUNLAR = {1, 5};
//             BASLIK = M("alış faturası");
//             kur();   // builds the list and editor pages; runs liste_ek_butonlari and
//                      // duzenleyici_kur of this page; call it last, exactly once
//         }
//         // the required hooks: kayitlari_getir, liste_satiri, duzenleyici_kur,
//         // duzenleyici_temizle, duzenleyici_doldur, kaydet, belge_ciktisi, fatura_sil_cagir
//     };
//
// The constructor never calls the server: the list is first fetched when the page is shown
// with the list in front, and the editor loads its definitions when it is first cleared.
// A page's kaydet() ends a successful save itself: duzenleyici_temizle(), _listeyi_goster(),
// listeyi_yenile(), then it returns the server's reply. The editor keys (F2, F3, F9) belong to
// the page's editor: a QShortcut on `duzenleyici` is live exactly while the editor shows.
// F5 opens the statement through cari_ekstresi_ac below.
//
// Failures: a hook that may fail throws (an ApiHatasi of the server client, or any
// std::exception); the frame catches and shows it where the flow says so. Everything runs
// on the UI thread and every server call waits for its reply.

#include "report_export.h"
#include "tablo_modeli.h"
#include "yanitsiz_istekler.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <optional>

class ApiClient;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

// The partner statement of one partner, run modally with `ebeveyn` as parent.
void cari_ekstresi_ac(ApiClient& api, const QString& cari_id, const QString& cari_adi, QWidget* ebeveyn);

namespace fatura_ekrani_test {
// Tests: what cari_ekstresi_ac runs instead of the statement window; empty restores it.
void ekstre_acicisi_ayarla(std::function<void(const QString& cari_id, const QString& cari_adi, QWidget* ebeveyn)> acici);
} // namespace fatura_ekrani_test

class FaturaEkraniTemeli : public QWidget
{
    Q_OBJECT
public:
    FaturaEkraniTemeli(ApiClient& api, QWidget* ebeveyn = nullptr);

    // ---- Per-page constants, set by the page before kur() ----
    // List column titles (Turkish source texts, translated in the header), in column order.
    QStringList LISTE_KOLONLARI;
    // Indexes of the list columns that stretch.
    QList<int> GENIS_SUTUNLAR;
    // The document word of titles and questions (a Turkish source text).
    QString BASLIK;

    // ---- Members (the page contract) ----
    ApiClient& api;
    QStackedWidget* yigin = nullptr;   // 0: list page, 1: editor page
    QPushButton* yeni_butonu = nullptr;
    QPushButton* duzenle_butonu = nullptr;
    QPushButton* sil_butonu = nullptr;
    QPushButton* cari_butonu = nullptr;
    QPushButton* yazdir_butonu = nullptr;
    QLineEdit* arama_alani = nullptr;
    // Every row's texts and look are made once per fetch; a search or filter only hands the
    // model the rows that show.
    QTableView* liste_tablosu = nullptr;
    TabloModeli* liste_modeli = nullptr;
    QLabel* liste_bilgi = nullptr;
    // The row of the list's info line, where a page's own switches stand after the count
    // (the toolbar above is as wide as a Full HD page allows in the longer languages).
    QHBoxLayout* liste_alt_cubugu = nullptr;
    QWidget* duzenleyici = nullptr;
    QVBoxLayout* duzenleyici_dikey = nullptr;
    QLabel* duzenleyici_basligi = nullptr;

    // The records of the last fetch, in server order.
    QList<QJsonObject> _kayitlar;
    // For each record: (record, display texts), made once per fetch.
    QList<QPair<QJsonObject, QStringList>> _satirlar;
    // For each prepared row: its display texts joined by blanks, as arama_katla gives them.
    QStringList _arama_metinleri;
    // The records shown, in table order: table row i shows element i.
    QList<QJsonObject> _gorunen;

    // True while the editor page is in front.
    bool duzenleyici_onde() const;

    // How a search compares texts: lower-cased, with the Turkish dotted and dotless i's
    // taken as one letter.
    static QString arama_katla(const QString& metin);

    // ---- Hooks, in their order ----
    // The records of the list. Throws on failure (the list is then empty).
    virtual QList<QJsonObject> kayitlari_getir() = 0;
    // One value per list column; each is shown as text (QVariant::toString).
    virtual QVariantList liste_satiri(const QJsonObject& kayit) = 0;
    // Builds the editor into `duzen`; called once, by kur().
    virtual void duzenleyici_kur(QVBoxLayout* duzen) = 0;
    // Resets the editor for a new document.
    virtual void duzenleyici_temizle() = 0;
    // Loads a saved document; throws when it cannot.
    virtual void duzenleyici_doldur(const QString& belge_id) = 0;
    // The editor holds changes that are not saved.
    virtual bool degisiklik_var();
    // Validates and saves; on success the server's reply, after the page has cleared the
    // editor, shown the list and fetched it again. Nothing when stopped or failed, with the
    // editor's fields unchanged.
    virtual std::optional<QJsonObject> kaydet() = 0;
    // Fetches the list again and fills the table.
    Q_INVOKABLE virtual void listeyi_yenile();
    // The page's own filter: false hides the record whatever the search text.
    virtual bool kayit_gecer_mi(const QJsonObject& kayit);
    // Re-filters the prepared rows into the table (no fetch, no hook but kayit_gecer_mi
    // and satir_bicimle).
    virtual void _tabloyu_doldur();
    // Gives a fetched record's row its look, once per fetch: `satir` is the record's place
    // among the records, the row the services below then style.
    virtual void satir_bicimle(int satir, const QJsonObject& kayit);
    // Service, from satir_bicimle: the background of every cell of the row.
    void satir_boya(int satir, const QColor& renk);
    // F5 and "  F5  Cari gör".
    virtual void cari_ekstresini_ac();
    // The printable document of a record (fetches the full record); nothing when the page
    // has none. Throws on failure.
    virtual std::optional<RaporCiktisi> belge_ciktisi(const QJsonObject& kayit) = 0;
    // "  Yazdır".
    virtual void belgeyi_yazdir();
    // Service, from satir_bicimle: the text colour of every cell of the row.
    void satir_soluklastir(int satir, const QColor& renk = QColor(0x9a, 0x98, 0x90));
    // "  Yeni ekle".
    virtual void yeni_fatura();
    // The shell's entry for a new document.
    Q_INVOKABLE virtual void yeni_moduna_gec();
    // The shell's entry for the list.
    Q_INVOKABLE virtual void liste_moduna_gec();
    // "  Düzenle" and a double-click.
    virtual void faturayi_ac();
    // Service: the stored document `kayit` in the editor (cleared first), the title naming it;
    // false when it could not be loaded (`hata` gets why).
    bool kayitli_belgeyi_ac(const QJsonObject& kayit, QString* hata = nullptr);
    // Deletes the document on the server; throws on failure.
    virtual void fatura_sil_cagir(const QString& belge_id) = 0;
    // Adds the page's own list buttons after the five base buttons; called once, by kur().
    virtual void liste_ek_butonlari(QHBoxLayout* arac_cubugu);
    // "  Sil".
    virtual void faturayi_sil();
    // Leaves the editor for the list, asking first when there are unsaved changes; false
    // when the editor stays.
    virtual bool listeye_don();
    // Before a tour switches page: clears the editor and shows the list, without asking
    // and without fetching.
    Q_INVOKABLE virtual void turdan_ayril();
    // Before a menu change and before logging out: may the user leave?
    Q_INVOKABLE virtual bool ayrilabilir();
    // The kind of the page's repeat-safe creates; nothing when it has none. A create of that
    // kind whose reply was lost is resolved before the editor is left and before a new
    // document starts (tekrar_guvenli_kayit.h).
    virtual std::optional<yanitsiz_istekler::Tur> tekrar_turu() const;
    // How the user knows the document the editor holds when it is stored nowhere (typed or
    // changed since, and not the kept create of a lost reply): named apart when leaving while
    // a kept create has no answer (yanitsiz_kayit::ayrilmadan_once). Empty otherwise.
    virtual QString ekrandaki_kayit();

protected:
    // Second construction step; see the top of this file.
    void kur();
    void showEvent(QShowEvent* olay) override;

    // The record of the selected row, or nothing (the current row, when it is selected).
    std::optional<QJsonObject> _secili_kayit() const;
    // How the title and the delete question name a record: `fis_no`, else `parti_no`, else
    // "#" and `seri_no`.
    static QString _belge_adi(const QJsonObject& kayit);
    void _listeyi_goster();
    void _duzenleyiciyi_goster();

private:
    void _liste_sayfasini_kur();
    void _duzenleyici_sayfasini_kur();

    bool kuruldu_ = false;
    // The text of the last failed fetch; empty after a fetch that worked.
    QString getirme_hatasi_;
    // The row satir_bicimle is styling while a fetch's rows are made; null otherwise.
    TabloModeli::Satir* bicimlenen_ = nullptr;
};
