#pragma once
// Reading a large JSON object of several members, some of them long lists (a report of a
// lot: its purchase lines, its sales lines and a few short parts). `buyuk_json` reads a list,
// or an object whose one member is a list, in pieces on several threads; an object of more
// members it reads whole on one thread. Here the object's members are found first, each list
// member of `esik` bytes or more is read by `buyuk_json` in pieces, and the rest of the
// object, those lists left empty, by Qt's reader; the lists are then put in their places.
// What comes out equals what QJsonDocument::fromJson gives for the whole text.

#include "buyuk_json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QList>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace json_uyeleri {

// The object of `metin` read as above; nothing when it is no object, has no list member of
// `esik` bytes, or does not read so (the caller then reads it whole, and reports a text that
// is no JSON as it always did).
std::optional<QJsonObject> oku(const QByteArray& metin, qsizetype esik = buyuk_json::ESIK);

// The pieces a list handed on element by element is read in: under the size from which the
// on-demand reader splits a text over threads itself (liste_uyeleri), so that a piece's
// elements go to the caller as each is read, its values never all held at once, and the
// pieces alone share the threads. Pieces of 4 MB took half as long again to read.
inline constexpr qsizetype SATIR_PARCA_BOYU = 512 * 1024;

// One list member whose elements the caller makes its own rows of, with no object built
// for any element: a period's hundred thousand sales lines took most of a lot report's
// reading as Qt objects, and as many megabytes of fresh memory again as their text.
struct UyeSatirlari {
    QLatin1String liste;            // the member's name
    QList<QLatin1String> uyeler;    // the members read of each element (liste_uyeleri.h)
    // First how many elements each piece of the list holds (the pieces it is read in, in
    // order), then each element's values in order of `uyeler` (undefined where it lacks one)
    // with its piece and its place in the piece: the pieces are read on several threads at
    // once, a piece's elements in their order on one.
    std::function<void(const std::vector<qsizetype>& ogeler)> hazirla;
    std::function<void(size_t k, qsizetype i, const QJsonValue* degerler)> satir;
};

// The object of `metin` as `oku` gives it, but without the member `satirlar.liste`, whose
// elements go to `satirlar` instead (a list of any length; none when the object has no
// such member). Nothing when the text is no object of members this finds its way through,
// the member is no list of objects, it stands twice, or it holds lists or objects where
// members are asked for: what was handed on is then to be dropped, and the text read whole.
// `parca_boyu`: about how many bytes of the list make a piece.
std::optional<QJsonObject> oku(const QByteArray& metin, const UyeSatirlari& satirlar, qsizetype esik = buyuk_json::ESIK,
                               qsizetype parca_boyu = SATIR_PARCA_BOYU);

} // namespace json_uyeleri

namespace json_uyeleri_ic {
// Steps over JSON text without reading it (also for `liste_uyeleri`).
bool bosluk(char c);
// The end of the string opening at v[i] (just after its closing quote), or -1.
qsizetype dizgi_sonu(const char* v, qsizetype i, qsizetype n);
// The end of the value starting at v[i], or -1 (brackets only counted).
qsizetype deger_sonu(const char* v, qsizetype i, qsizetype n);
} // namespace json_uyeleri_ic
