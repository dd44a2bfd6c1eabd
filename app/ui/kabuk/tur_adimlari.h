#pragma once
// The guided tours of the back office: their sections in a fixed order (the settings page
// lists their labels, the main window goes to their menu keys), the menu keys that have a
// tour, and the step scripts.
//
// Each script takes the window its tour covers (the main window; the lot detail window for
// the lot tour) and gives its steps with their texts already translated. Targets are read
// from the window and its pages only when their step comes, by member name: a page built
// later is found then, and a member a page does not have (yet) is a missing target, whose
// step the engine skips. Every tour ends with the same closing step, `_bitis`.

#include "ceviri.h"
#include "kabuk/tur_adimi.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <type_traits>

class MainWindow;
class PartiDetayPenceresi;
class QWidget;

namespace tur_adimlari {

struct Bolum {
    // The tour's name in the tour registry.
    QString ad;
    // Turkish source text, shown through C.
    const char* etiket;
    QString anahtar;
};

inline const QList<Bolum> BOLUMLER{
    {QStringLiteral("ana_ekran"), M("Ana ekran"), QStringLiteral("dashboard")},
    {QStringLiteral("alis_yeni"), M("Alış girişi"), QStringLiteral("alis.yeni")},
    {QStringLiteral("alis_liste"), M("Alış listesi"), QStringLiteral("alis.liste")},
    {QStringLiteral("satis_yeni"), M("Satış girişi"), QStringLiteral("satis.yeni")},
    {QStringLiteral("satis_liste"), M("Satış listesi"), QStringLiteral("satis.liste")},
    {QStringLiteral("stok"), M("Stok"), QStringLiteral("stok.urunler")},
    {QStringLiteral("kasa"), M("Kasa / Cari"), QStringLiteral("kasa")},
    {QStringLiteral("raporlar"), M("Raporlar"), QStringLiteral("raporlar.ekstre")},
    {QStringLiteral("gunsonu"), M("Gün Sonu"), QStringLiteral("gunsonu")},
    {QStringLiteral("ayarlar"), M("Ayarlar"), QStringLiteral("ayarlar")},
};

// Menu key to tour name; only the keys of BOLUMLER have a tour.
inline const QHash<QString, QString> MENUDEN_TUR = [] {
    QHash<QString, QString> h;
    for (const Bolum& b : BOLUMLER)
        h.insert(b.anahtar, b.ad);
    return h;
}();

// The translated label of a section.
inline QString etiket(const Bolum& bolum)
{
    return C(bolum.etiket);
}

// The closing step of a tour, with the screen's translated label.
Adim _bitis(const QString& ekran);

QList<Adim> ana_ekran_adimlari(MainWindow* w);
QList<Adim> alis_yeni_adimlari(MainWindow* w);
QList<Adim> alis_liste_adimlari(MainWindow* w);
QList<Adim> satis_yeni_adimlari(MainWindow* w);
QList<Adim> satis_liste_adimlari(MainWindow* w);
QList<Adim> stok_adimlari(MainWindow* w);
QList<Adim> kasa_adimlari(MainWindow* w);
QList<Adim> raporlar_adimlari(MainWindow* w);
QList<Adim> gunsonu_adimlari(MainWindow* w);
QList<Adim> ayarlar_adimlari(MainWindow* w);
QList<Adim> parti_detay_adimlari(PartiDetayPenceresi* p);

// Reading a member by name. TUR_OKUYUCU(ad) is an operation that reads `ad` of whatever it
// is given; handed to uye_oku with an object whose class has no such member, it is simply
// not callable, and the answer is nothing. The scripts thus compile against pages that are
// still growing, and find the member as soon as the page has it.
#define TUR_OKUYUCU(ad) [](auto* n_) -> decltype((n_->ad)) { return n_->ad; }

// Whether `okuyucu` finds its member on a T.
template <typename T, typename F>
constexpr bool uye_var_mi(F)
{
    return std::is_invocable_v<F, T*>;
}

// The member as an H (a QWidget, or a subclass checked with qobject_cast); nothing without
// an object, without such a member, or when it holds something else.
template <typename H, typename T, typename F>
H* uye_oku(T* nesne, F okuyucu)
{
    if constexpr (std::is_invocable_v<F, T*>) {
        if (!nesne)
            return nullptr;
        QWidget* w = okuyucu(nesne);
        if constexpr (std::is_same_v<H, QWidget>)
            return w;
        else
            return qobject_cast<H*>(w);
    } else {
        return nullptr;
    }
}

// The card `anahtar` of a `kartlar`-like map member; nothing when the member or the card is
// missing.
template <typename T, typename F>
QWidget* kart_oku(T* nesne, F okuyucu, const QString& anahtar)
{
    if constexpr (std::is_invocable_v<F, T*>) {
        if (!nesne)
            return nullptr;
        const auto& kartlar = okuyucu(nesne);
        const auto k = kartlar.constFind(anahtar);
        if (k == kartlar.constEnd())
            return nullptr;
        return *k;
    } else {
        return nullptr;
    }
}

} // namespace tur_adimlari
