#pragma once
// The touch kit of the cashier terminal and the back office's payment window: the
// terminal's colours and key style, big buttons, square icon buttons for the top strips,
// the PIN indicator, a numeric keypad, a numeric entry dialog and an on-screen keyboard.
// Everything is sized for a finger. A physical keyboard works too; a physical Enter
// confirms a dialog and never presses the key that happens to have focus (the keys take
// no focus at all).

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tuslar {

inline const QString LACIVERT = QStringLiteral("#12355B");
inline const QString YESIL = QStringLiteral("#2E8B6B");
inline const QString KIRMIZI = QStringLiteral("#b3261e");
inline const QString GRI = QStringLiteral("#5f5e5a");
inline const QString ACIK_ZEMIN = QStringLiteral("#f4f6f8");

// Plain touch keys: letters, space, delete, clear, comma.
extern const QString DUGME_STILI;

// The size in pixels of the till's running text (its lists, the dates, the weight total):
// no text on a touch button of a row is drawn smaller.
inline constexpr int GOVDE_PIKSEL = 16;

// The push buttons of the row `sira` draw their texts on one line and in one size: the
// largest, from their own size down to GOVDE_PIKSEL, at which every button gets the width
// its texts need within the row's width (the layout spreads the rest by its stretch
// factors). Kept so as the row is resized, a button is shown or hidden or its text or sheet
// changes. `metinler` names, per button, the texts it must show whole (a toggle's two
// states, the label of a button that later shows a customer's name); without an entry it is
// the button's text. Any other text that is too long for its button is shortened with an
// ellipsis on that one line. A row too narrow even at GOVDE_PIKSEL keeps its own widths.
void tek_boyda(QBoxLayout* sira, const QHash<QPushButton*, QStringList>& metinler = {});

// The text as `yazi` can draw it: a full-width character that no installed font has
// becomes its plain form ("＋" gives "+") instead of an empty box.
QString gosterilebilir(const QString& metin, const QFont& yazi);

// A big touch button at least `yukseklik` high. Its text is shown as the button's font can
// draw it (gosterilebilir). Confirming buttons are white on YESIL,
// cancelling ones #444441 on #e2e0d9, secondary ones #444441 on #e9ecf0.
QPushButton* buyuk_dugme(const QString& metin, const QString& yazi_rengi = QStringLiteral("#ffffff"),
                         const QString& zemin = LACIVERT, int yukseklik = 64, QWidget* ebeveyn = nullptr);
// How a big button's text is drawn in its room. A text that fits on one line at the
// button's own size is left to the style; one that does not runs onto further lines at
// its blanks, in the largest size (down to 11 px) at which every line fits the button's
// inner space; only when even 11 px is too large is a line shortened with an ellipsis.
// The button's text itself never changes.
struct DugmeMetniDuzeni {
    QFont yazi;
    QStringList satirlar;
    bool kendi_cizer = false;   // false: the style draws the text on one line
    bool kisaltildi = false;
};
DugmeMetniDuzeni dugme_metni_duzeni(const QPushButton* dugme);

// A square 48 x 48 icon button (Font Awesome glyph name) for a dark strip or a light
// background.
QPushButton* simge_dugmesi(const QString& glif, const QString& ipucu, QWidget* ebeveyn = nullptr, bool koyu_zemin = true);

} // namespace tuslar

// A row of PIN boxes; the first `dolu` show a dot.
class PinGosterge : public QWidget
{
    Q_OBJECT
public:
    explicit PinGosterge(int kutu_sayisi = 4, QWidget* ebeveyn = nullptr);
    void ayarla(int dolu);
    int dolu() const { return dolu_; }
    const QList<QLabel*>& kutular() const { return kutular_; }

private:
    QList<QLabel*> kutular_;
    int dolu_ = 0;
};

// Numeric keypad 1 2 3 / 4 5 6 / 7 8 9 / C 0 ←; keeps no value (its owner does).
class SayiTusTakimi : public QWidget
{
    Q_OBJECT
public:
    explicit SayiTusTakimi(QWidget* ebeveyn = nullptr, int tus_boyu = 96, int aralik = 12, bool yari_saydam = false);
    // The key with this text ("0" to "9", "C", "←").
    QPushButton* tus(const QString& metin) const;

signals:
    void basildi(const QString& rakam);
    void silindi();
    void temizlendi();

private:
    QList<QPushButton*> tuslar_;
};

// Modal dialog for one number. The raw value is digits with at most one comma as the
// decimal separator and no thousands points ("20000,15"); the caller reads it with
// girdi_oku. The display groups thousands, only on the screen.
// `azami_ondalik` caps the decimals a field can hold (weights 3, money 2, prices 4): a
// further digit after the comma is not taken, and the preset is written with that many
// decimals at most. Negative: no cap (the preset then with at most 3).
class SayiGirisPenceresi : public QDialog
{
    Q_OBJECT
public:
    SayiGirisPenceresi(const QString& baslik, const QString& simdiki = {}, bool ondalikli = true,
                       const QString& birim = {}, QWidget* ebeveyn = nullptr, int azami_ondalik = -1);

    // Opens the dialog; the raw text on "Tamam", nothing on "Vazgeç".
    static std::optional<QString> al(const QString& baslik, const QString& simdiki = {}, bool ondalikli = true,
                                     const QString& birim = {}, QWidget* ebeveyn = nullptr, int azami_ondalik = -1);
    int azami_ondalik() const { return azami_ondalik_; }
    QString metin() const { return deger_; }
    // What the display shows.
    QString gosterim() const;
    // The display text of a raw value: "0" when empty, thousands grouped with points.
    static QString gosterim_metni(const QString& ham);

    SayiTusTakimi* tus_takimi;
    QPushButton* virgul_dugmesi = nullptr;
    QPushButton* tamam_dugmesi;
    QPushButton* vazgec_dugmesi;

protected:
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void rakam_ekle(const QString& rakam);
    void virgul_ekle();
    void sil();
    void temizle();
    void yenile();

    bool ondalikli_;
    int azami_ondalik_;
    QString deger_;
    QLabel* ekran_;
};

// Modal on-screen keyboard for one line of text, in the alphabet of this computer's
// interface language, with a Latin toggle for a language with another script.
class EkranKlavyesi : public QDialog
{
    Q_OBJECT
public:
    EkranKlavyesi(const QString& baslik, const QString& simdiki = {}, QWidget* ebeveyn = nullptr);

    // The trimmed text on "Tamam" or Enter, nothing on "Vazgeç".
    static std::optional<QString> al(const QString& baslik, const QString& simdiki = {}, QWidget* ebeveyn = nullptr);
    QString metin() const;
    // Tests: the language is the stored one unless set here before the rows are built.
    void dili_ayarla(const QString& dil_kodu);

    bool latin_kipi() const { return latin_; }
    // The letter rows now shown (the digit row not included).
    QStringList harf_satirlari() const;
    QLineEdit* alan;
    QPushButton* bosluk_dugmesi;
    QPushButton* sil_dugmesi;
    QPushButton* temizle_dugmesi;
    // Only for a language that is not Latin.
    QPushButton* alfabe_dugmesi = nullptr;
    QPushButton* tamam_dugmesi;
    QPushButton* vazgec_dugmesi;
    // The key with this character, or null.
    QPushButton* tus(const QString& karakter) const;

protected:
    void keyPressEvent(QKeyEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void satirlari_kur();
    void alfabe_degistir();

    QString dil_;
    bool latin_ = false;
    QWidget* satirlar_;
    QGridLayout* izgara_ = nullptr;
    QList<QPushButton*> tuslar_;
    QStringList harf_satirlari_;
    QHBoxLayout* alt_sira_;
};
