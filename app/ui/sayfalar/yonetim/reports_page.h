#pragma once
// The reports page (registry key "raporlar"): seven report tabs whose tab bar the main
// window hides, choosing the tab from the menu. Every table tab works alike and is set up,
// filled and drawn by one routine (`RaporSekmesi`): a fetch turns the server's rows into rows
// of display texts and keeps them, with their search texts and the numbers of the summed
// columns, in the tab's table model; the tab's filter bar then narrows the kept rows on the
// client, so a filter change redraws without a server call and without making a cell.
// Each drawing also keeps a printable report of exactly what the table shows, which the
// PDF and Excel buttons save.

#include "filtre_cubugu.h"
#include "ondalik.h"
#include "report_export.h"
#include "sayfalar/hesaplar/cari_ekstre_ortak.h"
#include "tablo_modeli.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class ApiClient;
class FiltreCubugu;
class PartiOzetGorunumu;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QVBoxLayout;
class SecimKutusu;
struct FiltreAlani;

// The table routines every table tab shares.
namespace raporlar_sayfasi {

// A read-only table with the (translated) headers, alternating rows, no row header and no
// sorting; the listed columns stretch.
QTableWidget* _tablo_kur(const QStringList& kolonlar, const QList<int>& genis_sutunlar = {}, QWidget* ebeveyn = nullptr);
// The same over a `TabloModeli` (the view's model): cells from `sag_ilk` on right-aligned,
// the total row bold on #f0eee7.
QTableView* _model_tablosu_kur(const QStringList& kolonlar, const QList<int>& genis_sutunlar, int sag_ilk, QWidget* ebeveyn);
// Shows the rows, then the total row when given (bold on #f0eee7); every cell carries its
// text as tooltip; cells from `sag_ilk` on are right-aligned.
void _tabloyu_doldur(QTableWidget* tablo, const QList<QStringList>& satirlar, int sag_ilk,
                     const std::optional<QStringList>& toplam_satiri = std::nullopt);
// Exact sum of one column, each cell read as display or typed text; an unreadable or
// missing cell adds nothing.
Ondalik _toplam(const QList<QStringList>& satirlar, int sutun);

// How long typing in a lot-tab box has to pause before the report is fetched.
inline constexpr int YAZMA_BEKLEMESI_MS = 300;
// What separates a lot number from its supplier in the lot picker.
inline const QString PARTI_AYRACI = QStringLiteral("  \u00b7  ");

} // namespace raporlar_sayfasi

class ReportsPage : public QWidget
{
    Q_OBJECT
public:
    ReportsPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    // The company-switch hook; the index is ignored (the main window passes 0). Fills the
    // currency note and the partner, supplier and lot pickers; while the page is on screen
    // it then reloads the current tab, so that nothing of the previous company stays shown.
    Q_INVOKABLE void _sirket_degisti(int indeks = 0);

    // ---- Header strip and tabs ----
    QLabel* para_notu = nullptr;
    QPushButton* pdf_butonu = nullptr;
    QPushButton* excel_butonu = nullptr;
    // Tabs 0 to 6: partner statement, lot analysis, stock movements, trial balance, stock
    // summary, sales report, purchase report; each carries its key as `cikti_anahtari`.
    QTabWidget* sekmeler = nullptr;

    // ---- Partner statement ----
    SecimKutusu* ekstre_cari_kutusu = nullptr;
    QComboBox* ekstre_tip_kutusu = nullptr;   // "Özet" (false) / "Ayrıntılı" (true)
    QPushButton* ekstre_yenile_butonu = nullptr;
    QLabel* ekstre_bakiye_etiketi = nullptr;
    FiltreCubugu* ekstre_filtre = nullptr;
    QTableWidget* ekstre_tablo = nullptr;
    QLabel* komisyon_baslik = nullptr;
    QTableWidget* komisyon_tablo = nullptr;

    // ---- Lot analysis ----
    SecimKutusu* parti_cari_kutusu = nullptr;
    SecimKutusu* parti_no_kutusu = nullptr;
    QPushButton* parti_yenile_butonu = nullptr;
    PartiOzetGorunumu* parti_gorunumu = nullptr;
    QScrollArea* parti_kaydirma = nullptr;

    // ---- Stock movements, trial balance, stock summary ----
    QPushButton* hareket_yenile_butonu = nullptr;
    QLabel* hareket_toplam_etiketi = nullptr;
    FiltreCubugu* hareket_filtre = nullptr;
    QTableView* hareket_tablo = nullptr;
    QCheckBox* mizan_sifir_kutusu = nullptr;
    QPushButton* mizan_yenile_butonu = nullptr;
    QLabel* mizan_toplam_etiketi = nullptr;
    FiltreCubugu* mizan_filtre = nullptr;
    QTableView* mizan_tablo = nullptr;
    QCheckBox* ozet_sifir_kutusu = nullptr;
    QPushButton* ozet_yenile_butonu = nullptr;
    QLabel* ozet_toplam_etiketi = nullptr;
    FiltreCubugu* ozet_filtre = nullptr;
    QTableView* ozet_tablo = nullptr;

    // ---- Sales and purchase reports ----
    QPushButton* satis_yenile_butonu = nullptr;
    FiltreCubugu* satis_filtre = nullptr;
    QTableView* satis_tablo = nullptr;
    QLabel* satis_toplam_etiketi = nullptr;
    QPushButton* alis_yenile_butonu = nullptr;
    FiltreCubugu* alis_filtre = nullptr;
    QTableView* alis_tablo = nullptr;
    QLabel* alis_toplam_etiketi = nullptr;

    // ---- Operations ----
    void _sekme_degisti(int indeks);
    // The working company's id; nothing without one.
    std::optional<QString> _sirket_id() const;
    // A reload button ("Yenile") that runs `islem`.
    QPushButton* _yenile_butonu(const std::function<void()>& islem);
    // Keeps what a tab has just drawn as its printable report (replacing the previous one).
    void _ciktiyi_kaydet(const QString& anahtar, const QString& baslik, const QStringList& kolonlar,
                         const QList<QStringList>& satirlar, const QStringList& toplam_satiri, const FiltreCubugu* filtre,
                         const QString& alt_baslik = {}, const QSet<int>& vurgulu_satirlar = {});
    // The current tab's report; without one it says "Rapor yok" and gives nothing.
    std::optional<RaporCiktisi> _gecerli_cikti();
    void _pdf_aktar();
    void _excel_aktar();

    void _ekstre_getir(bool sessiz = false);
    void _ekstre_ciz();
    std::optional<QString> _parti_cari_id() const;
    std::optional<QString> _parti_no_degeri() const;
    void _parti_cari_degisti();
    void _parti_listesini_tazele();
    void _parti_analizi_getir();
    // Posts the commission entitlement of the lot shown (only a report of one purchase has
    // the invoice to post for) and fetches the report again.
    void _hesaba_at();

    void _hareketler_getir();
    void _hareket_ciz();
    void _mizan_getir();
    void _mizan_ciz();
    void _stok_ozeti_getir();
    void _stok_ozeti_ciz();
    void _satis_raporu_getir();
    void _satis_ciz();
    void _alis_raporu_getir();
    void _alis_ciz();

    // ---- Table tabs ----
    // What one table tab is: its key, printed title and columns, where "TOPLAM" goes and the
    // decimals of each summed column (2: amounts and kilograms as amounts, 0: counts), and its
    // widgets. The numbers of the summed columns are read once per fetch.
    struct RaporSekmesi {
        QString anahtar;
        const char* baslik = nullptr;   // printed title, untranslated
        QStringList kolonlar;           // untranslated
        int etiket_sutunu = 0;
        QMap<int, int> toplamlar;       // column -> decimals of its sum
        FiltreCubugu* filtre = nullptr;
        QTableView* tablo = nullptr;
        TabloModeli* model = nullptr;
        QMap<int, QVector<Ondalik>> sayilar;
        // The sums of the summed columns over every kept row, where the fetch made them.
        QMap<int, Ondalik> tum_toplamlar;
        // The model holds each kept row's search text (its cells joined, in lower case).
        bool aranan_hazir = false;
    };
    // What a drawing shows: the rows that passed (indexes and rows) and the total row.
    struct Cizim {
        QVector<int> sira;
        QList<QStringList> satirlar;
        QStringList toplam;
    };
    // Rows of a fetch into the tab: kept, pick lists renewed, drawn.
    void _sekmeye_yaz(const QString& anahtar, QList<QStringList> satirlar);
    // Rows made ready for the table already (their model rows, and the numbers of the summed
    // columns in the order of those columns) into the tab, as `_sekmeye_yaz` ends.
    void _hazirlananlari_yaz(const QString& anahtar, QList<QStringList> satirlar, QVector<TabloModeli::Satir> model_satirlari,
                             std::vector<QVector<Ondalik>> sayilar);
    // A large report's pieces made ready as they were read into the tab: the model takes the
    // pieces, the tab keeps the model's rows, the numbers of the summed columns and their
    // sums over all rows; the pick lists get `secim_degerleri` (each pick column's values,
    // as `FiltreCubugu::secenekleri_yaz` takes them).
    void _parcalari_yaz(const QString& anahtar, std::vector<TabloModeli::HazirParca> parcalar, std::vector<QVector<Ondalik>> sayilar,
                        QMap<int, Ondalik> toplamlar, QMap<int, QStringList> secim_degerleri);
    // The tab's filter applied to its kept rows: the table, its total row and the printable
    // report follow.
    Cizim _sekmeyi_ciz(const QString& anahtar);
    // The sum of a summed column over the rows given.
    Ondalik _sekme_toplami(const QString& anahtar, int sutun, const QVector<int>& sira) const;
    std::map<QString, RaporSekmesi> _sekmeler;

    // ---- State ----
    // Prepared rows of the table tabs by key ("hareket", "mizan", "ozet", "satis", "alis").
    QMap<QString, QList<QStringList>> _ham;
    // The statement's groups (its "ekstre" rows) and commission groups ("ekstre_komisyon").
    cari_ekstre_ortak::EkstreGruplari _ekstre_ham;
    // The printable report of each tab by key, as last drawn.
    std::map<QString, RaporCiktisi> _son_cikti;
    QList<std::function<void()>> _sekme_yukleyicileri;
    bool _ilk_yukleme_yapildi = false;
    // The company the pickers were last filled for: a page shown again after a switch made
    // on another page fills them anew before it loads.
    QString _secici_sirketi;
    // Pending fetches of the lot tab while the user types.
    QTimer* _parti_cari_zamanlayici = nullptr;
    QTimer* _parti_no_zamanlayici = nullptr;

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void _ekstre_sekmesi_kur();
    void _parti_sekmesi_kur();
    void _hareket_sekmesi_kur();
    void _mizan_sekmesi_kur();
    void _stok_ozet_sekmesi_kur();
    void _satis_sekmesi_kur();
    void _alis_sekmesi_kur();
    // What tells one table tab from another at set-up: its filter fields, the stretching
    // columns, the first right-aligned one, a check box before the reload button, and a
    // label of totals above (bold, beside the button) or below the table.
    struct SekmeKurulumu {
        RaporSekmesi sekme;
        const char* sekme_basligi = nullptr;
        QList<FiltreAlani> filtre_alanlari;
        QList<int> genis_sutunlar;
        int sag_ilk = 0;
        QCheckBox** kutu = nullptr;
        const char* kutu_metni = nullptr;
        bool kutu_secili = false;
        QPushButton** yenile = nullptr;
        QLabel** ust_etiket = nullptr;
        QLabel** alt_etiket = nullptr;
        FiltreCubugu** filtre = nullptr;
        QTableView** tablo = nullptr;
        std::function<void()> getir;
        std::function<void()> ciz;
    };
    void _tablo_sekmesi_kur(SekmeKurulumu k);
    // A plain tab widget carrying its key, added under its title; gives its column.
    QWidget* _sekme_ekle(const QString& anahtar, const char* baslik, QVBoxLayout** duzen);
    // A failed fetch: "Hata" with the tab's message, a line break and the failure's text.
    void _hata(const char* mesaj, const std::exception& hata);
    // The pickers filled for the working company; false when the partners could not be read.
    bool _secicileri_doldur();

    bool _gosteriliyor = false;
};
