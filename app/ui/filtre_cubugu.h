#pragma once
// The filter strip above a report table and its pick list. The bar filters rows the screen
// has already fetched (rows of display texts, as the table shows them); it never asks the
// server. A screen calls `secenekleri_tazele` after each fetch and redraws from its rows
// through `filtrele` on every `degisti`.

#include "ceviri.h"
#include "ondalik.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <vector>

class QCompleter;
class QStringListModel;
class QLineEdit;
class TarihAlani;

// The all-entry of a pick box and its default hint (translated where shown).
inline constexpr const char* TUMU = M("Tümü");
inline constexpr int ETIKET_GENISLIGI = 92;
inline constexpr int KUTU_GENISLIGI = 210;
inline constexpr int TARIH_GENISLIGI = 100;
inline constexpr int SAYI_GENISLIGI = 96;
inline constexpr int SATIR_BASINA = 3;

// One filterable column: the label shown before its control, the cell's position in each
// row, and the kind: "tarih" (date range), "sayi" (number range) or "secim" (pick list).
struct FiltreAlani {
    QString etiket;
    int kolon = 0;
    QString tur;
};

// An editable pick list whose list narrows as the user types. "Tümü" (first entry) means
// no filter; Tab, Return or Enter take the highlighted or first matching entry.
class SecimKutusu : public QComboBox
{
    Q_OBJECT
public:
    explicit SecimKutusu(QWidget* parent = nullptr, const QString& ipucu = {}, int genislik = KUTU_GENISLIGI);

    // No current entry and an empty text, so the hint shows.
    void bosalt();
    // The text trimmed; empty when it is "Tümü".
    QString secili_deger() const;
    QCompleter* tamamlayici() const { return tamamlayici_; }
    // The entries replaced at once by `girdiler`, without an item made per entry: a hundred
    // thousand slip numbers are one list handed over. From the first call on the box lists
    // from a plain list of texts (its entries carry no data of their own).
    void girdileri_yaz(const QStringList& girdiler);

protected:
    bool event(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    bool tusu_isle(QKeyEvent* tus);
    QString alinacak_metin() const;
    QCompleter* tamamlayici_;
    QStringListModel* liste_ = nullptr;
    bool liste_izleniyor_ = false;
};

class FiltreCubugu : public QGroupBox
{
    Q_OBJECT
public:
    explicit FiltreCubugu(const QList<FiltreAlani>& alanlar, QWidget* parent = nullptr);

    // Fills the pick lists from the rows; a chosen value still among them stays chosen.
    // Emits nothing.
    void secenekleri_tazele(const QList<QStringList>& satirlar);
    // The same from values made already, by cell column (a pick column missing: no values):
    // each column's as `secim_degerleri` or `degerleri_birlestir` give them.
    void secenekleri_yaz(QMap<int, QStringList> degerler);
    // The cell columns of the pick lists, in the bar's order.
    QList<int> secim_sutunlari() const;
    // What a pick list offers for column `kolon` of `satirlar`: the texts trimmed, the empty
    // left out, each once, sorted by character code. Touches no bar (no `C`): a large reply's
    // pieces are gathered on the threads that read them.
    static QStringList secim_degerleri(const QList<QStringList>& satirlar, int kolon);
    // Such lists of several pieces made one: what `secim_degerleri` gives for all their rows.
    static QStringList degerleri_birlestir(std::vector<QStringList> listeler);
    // Every filter and the search back to rest, then one `degisti`.
    void temizle();
    bool satir_gecer_mi(const QStringList& satir) const;
    QList<QStringList> filtrele(const QList<QStringList>& satirlar) const;
    // The indexes of the rows that pass, in their order. The controls are read once for
    // all rows; `aranan_metinler`, when given, holds each row's cells joined by blanks in
    // lower case (made once per fetch), so that a keystroke in the search joins no row.
    QVector<int> gecenler(const QList<QStringList>& satirlar, const QStringList& aranan_metinler = {}) const;
    // The active filters as one readable line, "Filtre uygulanmadı" when none.
    QString ozet() const;
    QLineEdit* arama_alani() const { return arama_; }

    // Cell readers of the row test: a date as year-month-day or day.month.year, a number
    // as a user-typed number (spaces ignored); nothing when the text does not read.
    static std::optional<QDate> _tarihe_cevir(const QString& metin);
    static std::optional<Ondalik> _sayiya_cevir(const QString& metin);

Q_SIGNALS:
    void degisti();

private:
    struct Suzgec;
    Suzgec _suzgec() const;
    struct Kontrol {
        FiltreAlani alan;
        TarihAlani* baslangic = nullptr;
        TarihAlani* bitis = nullptr;
        QLineEdit* en_az = nullptr;
        QLineEdit* en_cok = nullptr;
        SecimKutusu* secim = nullptr;
    };
    QList<Kontrol> kontroller_;
    QLineEdit* arama_;
};
