#pragma once
// The one form dialog of the back office for cards and short entries. The caller gives a
// title, the fields in order, the current values and, when needed, a validation hook, the
// keys to mark required and a field-change hook; the dialog lays out the form, runs the
// validation on save and gives the values back as one JSON object keyed like the fields.

#include "liste_durumu.h"

#include <QDialog>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class AranabilirKutu;
class QFormLayout;
class QLabel;
class QPushButton;

// One option of a choice field: shown text, stored value, optionally a Font Awesome glyph
// tinted with a colour before the text. Values compare by value and type (5 is not "5").
struct SecimSecenegi {
    QString metin;
    QJsonValue deger;
    QString ikon;
    QString renk;
};
using SecimSecenekleri = QList<SecimSecenegi>;

// What an add-new function of a search field gives back: the new search records and the
// id of the record it created.
struct YeniKayit {
    QList<QJsonObject> kayitlar;
    QJsonValue id;
};
using YeniKayitIslevi = std::function<std::optional<YeniKayit>(const QString& metin)>;

// The set-up of a field of kind "arama": its search records and, optionally, the function
// that opens a card for a typed text that matched nothing. A list that could not be loaded
// has its failure's text in `hata` and what fetches it again in `yukleyici`: the field says
// so, and the form is not saved until the list came.
struct AramaKurulumu {
    QList<QJsonObject> kayitlar;
    YeniKayitIslevi yeni_ekle;
    std::optional<QString> hata;
    liste_durumu::Yukleyici yukleyici;
};

// One form row. Kinds: "metin" (also any unknown kind), "sifre", "coklu_metin", "secim",
// "secim_zorunlu", "secim_yazilabilir", "onay", "arama".
struct KartAlani {
    QString anahtar;
    QString etiket;
    QString tur = QStringLiteral("metin");
    SecimSecenekleri secenekler;
    AramaKurulumu arama;
    bool zorunlu = false;
};

class CardDialog : public QDialog
{
    Q_OBJECT
public:
    // The values, or the message that stops the save.
    using Dogrulama = std::function<std::optional<QString>(const QJsonObject& veriler)>;
    using Degisince = std::function<void(const QString& anahtar, CardDialog* pencere)>;

    CardDialog(const QString& baslik, const QList<KartAlani>& alanlar, const QJsonObject& degerler = {},
               QWidget* ust = nullptr, Dogrulama dogrulama = {}, const QSet<QString>& zorunlu_anahtarlar = {},
               Degisince degisince = {});

    // One entry per field, hidden and disabled fields included; blank texts and no choice
    // are null, check boxes true or false, a search field the chosen record's id.
    QJsonObject veriler() const;
    // One field's value as veriler gives it; null for a key that is not in the form.
    QJsonValue deger(const QString& anahtar) const;

    // Replaces a choice field's options, keeping the chosen value when `koru` and the new
    // options still offer it; otherwise nothing is chosen and an editable field is emptied.
    // Emits no change and calls no hook.
    void secenekleri_ayarla(const QString& anahtar, const SecimSecenekleri& secenekler, bool koru = true);
    // Chooses the option with that value; a value no option has leaves nothing chosen (and
    // empties an editable field). With `sessiz` the change hook is not called.
    void sec(const QString& anahtar, const QJsonValue& deger, bool sessiz = true);
    // The typed text of an editable choice field (no option chosen), without any hook.
    void metin_ayarla(const QString& anahtar, const QString& metin);
    void etkin_ayarla(const QString& anahtar, bool etkin);
    // Shows or hides the field with its label; a hidden field is still in veriler.
    void gorunur_ayarla(const QString& anahtar, bool gorunur);

    // The input widget of a field (nullptr for an unknown key), and the two buttons.
    QWidget* alan(const QString& anahtar) const;
    QPushButton* kaydet_dugmesi() const { return kaydet_; }
    QPushButton* vazgec_dugmesi() const { return vazgec_; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    struct Alan {
        KartAlani tanim;
        QWidget* girdi = nullptr;
        SecimSecenekleri secenekler;
    };

    void _kaydetmeyi_dene();
    void _degisti(const QString& anahtar);
    void _secenekleri_doldur(Alan& alan, const SecimSecenekleri& secenekler);
    static bool _secim_turu(const QString& tur);

    QList<Alan> alanlar_;
    QHash<QString, int> sira_;
    QFormLayout* form_ = nullptr;
    Dogrulama dogrulama_;
    Degisince degisince_;
    int sessiz_ = 0;
    QWidget* son_girdi_ = nullptr;
    QPushButton* kaydet_ = nullptr;
    QPushButton* vazgec_ = nullptr;
};
