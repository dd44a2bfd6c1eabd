#pragma once
// A few members of every row of a long list, read without building the rows. A reply of tens
// of thousands of rows of twenty members each is tens of megabytes; a caller that sums two of
// them per row spends nearly all its time in Qt's reader building every row's object. Read
// with simdjson, which walks the text and converts only the values asked for. A list of a
// megabyte or more in the plain form the server writes is read on a few kept threads
// (is_havuzu.h), each element as a document of its own, and handed on in its order.

#include <QByteArray>
#include <QJsonValue>
#include <QLatin1String>
#include <QList>
#include <QByteArrayView>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace liste_uyeleri {

// The room past a text's end the reader may look at (simdjson's padding): a text whose
// buffer has it is read where it lies, any other from a copy.
inline constexpr qsizetype OKUMA_PAYI = 64;

// The members `uyeler` of each element of the list `liste`, the member of the JSON object
// `metin`: flat, element i's values from i * uyeler.size() on, in the order of `uyeler`,
// undefined where an element lacks one. The values are those Qt's reader gives (a whole
// number within ±2^53 an integer, any other a double; a text unescaped). Nothing when the
// text is not such an object of objects, or a member asked for holds a list or an object:
// the caller then reads it with Qt's reader, which also tells what is wrong with it.
std::optional<QList<QJsonValue>> oku(const QByteArray& metin, QLatin1String liste, const QList<QLatin1String>& uyeler);

// The same reading handed on element by element, for a caller that makes its own rows of
// them: `satir(degerler, ham)` gets element i's values (uyeler.size() of them, as above) and
// the element's own text, a view into `metin`. False where `oku` gives nothing; what was
// handed on before is then to be dropped. `satir` runs on the calling thread.
bool satirlar(const QByteArray& metin, QLatin1String liste, const QList<QLatin1String>& uyeler,
              const std::function<void(const QJsonValue* degerler, QByteArrayView ham)>& satir);

// The same reading handed on where it is read, for a caller that makes its rows on the
// reading threads: first `hazirla(ogeler)` with how many elements each piece of the list
// holds (the pieces in order), then `satir(k, i, degerler, ham)` for element i of piece k.
// The pieces are read on several threads at once, a piece's elements in their order on one;
// the values live only for the call. A list under a megabyte, or a text not of the plain
// form the server writes, is one piece read on the calling thread. False where `satirlar`
// gives false; what was handed on is then to be dropped.
bool parcalar(const QByteArray& metin, QLatin1String liste, const QList<QLatin1String>& uyeler,
              const std::function<void(const std::vector<qsizetype>& ogeler)>& hazirla,
              const std::function<void(size_t k, qsizetype i, const QJsonValue* degerler, QByteArrayView ham)>& satir);

// The same for a text that is itself a list of objects (a piece of a list read as it comes).
bool ogeler(const QByteArray& metin, const QList<QLatin1String>& uyeler,
            const std::function<void(const QJsonValue* degerler, QByteArrayView ham)>& satir);

} // namespace liste_uyeleri
