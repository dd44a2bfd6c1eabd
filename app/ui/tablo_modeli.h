#pragma once
// The one model of the large read-only tables (ledgers, reports, lists): every cell's text
// is made once per server reply, and a search or filter only hands over which of the rows
// stand in which table row, so that a quarter of a million rows show, and redraw on a
// keystroke, without a widget item per cell. It works with `kolonlari_ayarla` (which gives
// an elided cell its full text as tooltip) and with `ToplamSatiri`; a total row of its own
// may follow the rows, as the ledgers and reports show it, and rows the page makes per
// redraw may stand among them, as the stock page's product headers do.
//
// Use: `auto* m = new TabloModeli(basliklar, tablo); tablo->setModel(m);
// kolonlari_ayarla(tablo, {...}); m->sayi_sutunlari(7);` then per reply `m->yaz(satirlar, toplam)`
// and per keystroke `m->goster(m->iceren(katli_aranan))`.

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class TabloModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Satir {
        QStringList hucreler;   // display texts by column; a missing one is empty
        int kayit = -1;         // the page's own index of the row's record (-1: none)
        QString kimlik;         // the record's server id, where the page needs it
        QString aranan;         // what a search looks in, folded as the page searches (the
                                // model keeps it in its search text: written, the row's own is empty)
        QColor zemin;           // the row's background; invalid: the table's
        QColor yazi;            // the row's text colour; invalid: the column's or the table's
        bool kalin = false;
        QHash<int, QColor> renkler;   // text colour of single cells, over the row's and column's
        QHash<int, QString> ipuclari; // a cell's own tooltip, over the elided text's
    };
    struct SutunBicimi {
        Qt::Alignment hiza;   // empty: the view's
        QColor yazi;          // invalid: the table's
        bool kalin = false;
    };
    // What a computed column gives for a shown row (its table row): text and colour.
    using HucreMetni = std::function<QString(int satir)>;
    using HucreRengi = std::function<QColor(int satir)>;

    // `basliklar`: the column titles as shown (translated).
    explicit TabloModeli(const QStringList& basliklar, QObject* ust = nullptr);
    // A large table's memory goes back to the system (see `bellegi_geri_ver`).
    ~TabloModeli() override;

    void basliklari_yaz(const QStringList& basliklar);
    const QStringList& basliklar() const { return basliklar_; }
    // Columns from `ilk` on hold numbers: right-aligned (the far side in a right-to-left language).
    void sayi_sutunlari(int ilk, Qt::Alignment hiza = Qt::AlignRight | Qt::AlignVCenter);
    void sutun_bicimi(int sutun, const SutunBicimi& bicim);
    // A column whose cells are made when drawn (a running balance over the rows shown):
    // thousands of rows cost only the few on screen. Its `hucreler` text is not used.
    void hesaplanan_sutun(int sutun, HucreMetni metin, HucreRengi renk = {});
    // Every cell's tooltip is its whole text (a row's own `ipuclari` still come first), not
    // only an elided cell's.
    void hucre_ipuclari(bool evet) { hucre_ipuclari_ = evet; }
    // The total row's look where it gives none of its own: bold on this background.
    void toplam_bicimi(const QColor& zemin, const QColor& yazi = {});

    // The rows of a reply, all shown, then the total row when given.
    void yaz(QVector<Satir> satirlar, std::optional<Satir> toplam = std::nullopt);
    // A piece of a large reply made ready on the thread that read it: its rows' cells and
    // their search texts (`aranan` as a `Satir` gives it), one after another in UTF-8, each
    // closed by a NUL, as `arama_ekle` writes them. The model then only puts the pieces side
    // by side: no `Satir` per row, no search text encoded after the last piece came (`parcalari_yaz`).
    struct HazirParca {
        QList<QStringList> hucreler;
        QByteArray arama;
    };
    static void arama_ekle(QByteArray& blok, QStringView aranan);
    // The pieces' rows in their order, all shown, plain rows whose record index is their
    // place, then the total row when given. A piece whose search texts are fewer than its
    // rows gives the rows past them an empty one; texts past its last row are dropped.
    void parcalari_yaz(std::vector<HazirParca> parcalar, std::optional<Satir> toplam = std::nullopt);
    // Which rows are shown, in which order (indexes into the rows written): a search or a
    // filter redraws without making a text.
    void goster(QVector<int> sira);
    // The same with rows of the page's own among them (a group's header above its rows): an
    // entry `ara_satir(k)` of `sira` stands for `ara_satirlar[k]`. They last until the next
    // `goster` or `yaz`; the written rows, and what a search found in them, stay.
    void goster(QVector<int> sira, QVector<Satir> ara_satirlar);
    static constexpr int ara_satir(int k) { return -1 - k; }
    void tumunu_goster();
    // Replaces the total row (nothing: none).
    void toplam_yaz(std::optional<Satir> toplam);
    // Everything cleared: no rows, no total.
    void temizle();

    // The written rows whose `aranan` holds `katli` (all for an empty one), in their order.
    // Typing on narrows the previous answer instead of reading every row again, erasing
    // finds the answers of the texts typed before, and a whole pass reads the rows' texts
    // as one block.
    QVector<int> iceren(const QString& katli) const;

    // Runs `is` over [0, n) in a few pieces on as many threads, kept ones (is_havuzu.h; one
    // piece, on this thread, below `esik` rows): for making the cells of a large reply. `is` must touch only its
    // own rows and call nothing that is for the UI thread only (no `C`: translate before).
    static void paralel(int n, const std::function<void(int bas, int son)>& is, int esik = 20000);
    // Equal texts of a column in rows [bas, son) made one shared string: a date, a partner,
    // a lot number stand on thousands of rows, and a cell of its own costs a heap block
    // besides its text. What the cells hold is unchanged. A column whose texts differ from
    // row to row (amounts) is given up after a sample, so as not to gather them for nothing.
    // Touches only those rows: for the pieces of `paralel`, before the rows are shared.
    static void esitleri_paylastir(QStringList* satirlar, int bas, int son);
    // Hands the memory freed since back to the system once `birakilan` rows or more were let
    // go: the heap keeps freed blocks for reuse by the thread that made them, and the rows of
    // a large reply are made on several, so a page opened next grew beside them instead.
    static void bellegi_geri_ver(qsizetype birakilan);

    // ---- Reading ----
    // Rows shown, without the total row.
    int gorunen_sayisi() const { return int(sira_.size()); }
    const QVector<int>& sira() const { return sira_; }
    // The written rows as given (their `aranan` empty). The model keeps a plain row (cells and
    // a record index only) in a fraction of a `Satir`: these are made when first asked for,
    // and kept until the next `yaz`; `yazilan_sayisi` and `hucreler` read without them.
    const QVector<Satir>& satirlar() const;
    // How many rows were written, and the cells of written row `i` (empty outside).
    int yazilan_sayisi() const { return int(hucreler_.size()); }
    const QStringList& hucreler(int i) const;
    // The cells of all written rows, by row: a page that keeps the rows too keeps this list
    // (shared, not copied) instead of one of its own.
    const QList<QStringList>& hucre_listesi() const { return hucreler_; }
    bool toplam_var() const { return toplam_.has_value(); }
    bool toplam_mi(int r) const { return toplam_ && r == sira_.size(); }
    // The written row shown in table row `r`; -1 for the total row, a row among them and outside.
    int kaynak(int r) const { return r >= 0 && r < sira_.size() ? std::max(sira_.at(r), -1) : -1; }
    // Table row `r` is one of the rows given to `goster` among the written ones.
    bool ara_satir_mi(int r) const { return r >= 0 && r < sira_.size() && sira_.at(r) < 0; }
    // The `Satir` of table row `r` (the total row's too); nothing outside.
    const Satir* satir(int r) const;
    // The record index of table row `r`; -1 for the total row, a row without one, outside.
    int kayit(int r) const;
    // What cell (r, c) shows.
    QString metin(int r, int c) const;
    // The search text of written row `i` (its `aranan` as given, kept by the model); empty
    // outside. Valid until the next `yaz`. (The model searches its own copy in UTF-8: the
    // texts for this are made at the first call after a `yaz`.)
    QStringView aranan(int i) const;

    int rowCount(const QModelIndex& ust = QModelIndex()) const override;
    int columnCount(const QModelIndex& ust = QModelIndex()) const override;
    QVariant data(const QModelIndex& indeks, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indeks) const override;

private:
    qsizetype satirlari_birak();

    QStringList basliklar_;
    QVector<SutunBicimi> sutunlar_;
    QHash<int, std::pair<HucreMetni, HucreRengi>> hesaplanan_;
    // The written rows: their cells and record indexes by row, and the whole `Satir` of the few
    // that carry more (an id, a look of their own), its search text moved out: a quarter of a
    // million rows took some hundred bytes each in fields that stood empty.
    QVector<QStringList> hucreler_;
    QVector<int> kayitlar_;
    QHash<int, Satir> ozel_satirlar_;
    // The `Satir`s made on request for plain rows (stable addresses until the next `yaz`).
    mutable std::optional<QVector<Satir>> satirlar_onbellegi_;
    mutable QHash<int, std::shared_ptr<Satir>> bakilan_satirlar_;
    QVector<int> sira_;
    QVector<Satir> ara_satirlar_;
    std::optional<Satir> toplam_;
    QColor toplam_zemini_;
    QColor toplam_yazisi_;
    QFont kalin_;
    bool hucre_ipuclari_ = false;
    // The last search and its answer, narrowed while the user types on, and the answers
    // of the last few texts searched, found again while the user erases.
    // Every written row's `aranan` one after another in UTF-8, each closed by a NUL that no
    // typed text holds (so that no match runs over into the next row), and where each row's
    // starts (one more: the end): a keystroke searches one block of memory instead of a
    // string per row. A match of UTF-8 bytes is a match of the texts' characters.
    QByteArray arama_metni_;
    QVector<qsizetype> arama_bas_;
    // The same as UTF-16 with its row starts, made for `aranan` when first asked for.
    mutable QString arama_metni16_;
    mutable QVector<qsizetype> arama_bas16_;
    mutable bool arama16_hazir_ = false;
    bool icerir(int satir, std::string_view katli) const;
    // What every `yaz` ends with once the rows are in: all shown, the searches forgotten,
    // the memory of the `onceki` rows before handed back.
    void yazildi(qsizetype onceki, std::optional<Satir> toplam);
    // The `Satir` of table row `r` where one is kept (the total row, a page's row, a written
    // row that carries more); nothing for a plain written row and outside.
    const Satir* ozel_satir(int r) const;
    // The rows of [bas, son) whose text holds `katli`, in order, added to `sonuc`.
    void blokta_ara(int bas, int son, std::string_view katli, QVector<int>& sonuc) const;
    mutable QString son_aranan_;
    mutable QVector<int> son_sonuc_;
    mutable bool son_gecerli_ = false;
    mutable QHash<QString, QVector<int>> bulunanlar_;
    mutable QStringList bulunan_sirasi_;
};
