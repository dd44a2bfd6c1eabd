#pragma once
// The guided tours of the back office: their sections in a fixed order (the settings page
// lists their labels, the main window goes to their menu keys) and the menu keys that
// have a tour.

#include "ceviri.h"

#include <QHash>
#include <QList>
#include <QString>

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

} // namespace tur_adimlari
