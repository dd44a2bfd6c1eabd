#pragma once
// The stock page (menu keys "stok" and "stok.urunler"): the lots of the working company with
// what came in, what was sold and what remains, lots of one product gathered under a
// foldable product header, a warehouse filter, an in-stock switch, a search, and the
// write-off of a lot's stock. Its signal and list reload are wired crosswise with the
// wastage page by the main window.

#include "ondalik.h"
#include "tablo_modeli.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QJsonObject>
#include <QLatin1String>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class ApiClient;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QShowEvent;
class QTableView;
class TabloModeli;

class StockPage : public QWidget
{
    Q_OBJECT
public:
    // Column titles (source texts, shown through C); from ILK_SAYI_SUTUNU on, numbers.
    static const QStringList KOLONLAR;
    static constexpr int ILK_SAYI_SUTUNU = 7;
    static constexpr int URUN_SUTUNU = 4;

    StockPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    // Loads the stock balance with the current filters and redraws (the wastage page's
    // `stok_degisti` is connected to it).
    Q_INVOKABLE void listele();
    // The company-switch hook; the index is ignored. Rebuilds the warehouse filter on "Tümü",
    // then loads the list.
    Q_INVOKABLE void _sirket_degisti(int indeks = 0);

    ApiClient& api;
    // Named widgets (the stock tour points at tablo, depo_kutusu, bakiyeli_kutusu and
    // sifirla_butonu, and lays its preview over tablo's viewport).
    QComboBox* depo_kutusu;
    QCheckBox* bakiyeli_kutusu;
    QPushButton* yenile_butonu;
    QLineEdit* arama_alani;
    QPushButton* sifirla_butonu;
    QTableView* tablo;
    QLabel* ozet_etiketi;

    // Stock codes whose product header is open: kept across reloads, searches and filter
    // changes, changed only by clicks on headers.
    QSet<QString> _acik_gruplar;
    // For each table row, the lot of that row, or nothing for a product header.
    QList<std::optional<QJsonObject>> _gorunen;

    // Redraws from the kept reply (nothing before the first successful load).
    void _yeniden_ciz();
    // The write-off of the current lot ("  Çöpe at").
    void _stok_sifirla();

signals:
    // Emitted after a successful write-off.
    void stok_degisti();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    // One lot of the kept reply, read once when the reply arrives; its record from its text
    // in the reply when first shown.
    struct Lot {
        QByteArrayView ham;
        mutable std::optional<QJsonObject> kayit;
        QString lot_id;
        QString stok_adi;
        int cift = 0;   // its search pair
    };
    // The lots of one stock code and one lower-cased name: a search passes or leaves all of
    // them together, so a redraw tests each pair once and adds up the sums made when the
    // reply came, instead of going through every lot.
    struct Cift {
        QString aranan_ad, aranan_kod;   // lower-cased stok_adi and stok_kodu
        int grup = 0;
        int ilk_lot = 0;                 // the first of its lots in the server's order
        int lot_sayisi = 0;
        std::array<Ondalik, 6> toplam;   // of the quantities that are not null
        std::array<bool, 6> deger_var{};
    };
    // The lots of one stock code, in the server's order, and the pairs among them.
    struct Grup {
        QString stok_kodu;
        QVector<int> lotlar;
        QVector<int> ciftler;
    };
    // A reply's lots, numbered through but kept in the pieces they were read in: each piece
    // was made on a thread of its own, in memory of its own, and is not copied into one list.
    struct Lotlar {
        std::vector<QVector<Lot>> parcalar;
        std::vector<int> ilk{0};   // each piece's first lot; one more: how many in all
        int size() const { return ilk.back(); }
        const Lot& at(int i) const;
    };

    // A reply's lots, pairs and groups. Each lot is made on the thread that read it, the
    // groups and pairs of its piece with it; `bitir` then puts the pieces' groups and pairs
    // together in the server's order. The lots' rows are written without cells (`_hucreler`).
    struct Okuma {
        static const QList<QLatin1String> UYELER;
        // One piece of the reply: its lots and rows, and its own groups and pairs in the order
        // they first occur in it (a lot's `cift`, a pair's `grup` and `ilk_lot`, a group's
        // lots and pairs counted within the piece).
        struct Parca {
            QVector<Lot> lotlar;
            QVector<Cift> ciftler;
            QVector<Grup> gruplar;
            QHash<QString, int> grup_yeri;
            QHash<QPair<QString, QString>, int> cift_yeri;
        };
        std::vector<Parca> parcalar;
        std::vector<TabloModeli::HazirParca> hucreler;   // by piece
        Lotlar lotlar;
        QVector<Cift> ciftler;
        QVector<Grup> gruplar;
        QByteArray metin;
        void hazirla(const std::vector<qsizetype>& ogeler);
        void satir(size_t k, qsizetype i, const QJsonValue* degerler, QByteArrayView ham);
        void bitir();
    };

    // The current row: a product header by its stock code, a lot by its id.
    struct Gecerli {
        QString lot, grup;
    };
    Gecerli _gecerli() const;
    // The redraw that puts the cursor back on `onceki`.
    void _ciz(const Gecerli& onceki);

    void _depolari_kur();
    const QJsonObject& _kayit(int lot) const;
    // A lot's cells, made from its record when first asked for and kept until the next reply.
    const QStringList& _hucreler(int lot) const;
    void _tiklandi(const QModelIndex& indeks);

    TabloModeli* model_;
    bool yanit_var_ = false;
    QByteArray yanit_metni_;   // the lots' texts lie in it
    Lotlar lotlar_;
    mutable QHash<int, QStringList> hucre_onbellegi_;
    QString komisyon_, sermaye_;
    QVector<Cift> ciftler_;
    QVector<Grup> gruplar_;
    // The lots' rows of a reply not yet handed to the model (the model still shows the rows
    // of the reply before, which the redraw reads to keep the current row).
    std::optional<std::vector<TabloModeli::HazirParca>> yeni_satirlar_;
};
