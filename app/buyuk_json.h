#pragma once
// Reading a large JSON reply on several threads. A stock list or an invoice list of tens of
// thousands of rows is megabytes of text, and Qt's reader takes tens of milliseconds for it on
// one thread. A reply that is a list, or an object with one member that is a list (the form
// the server gives its long lists), is cut between elements of that list, the pieces are read
// on up to four threads with Qt's reader, and the elements are put together again (they are
// shared, not copied). What comes out equals what QJsonDocument::fromJson gives for the whole
// text. Qt's reader, not a faster parser: most of the time goes into building the
// QJsonObjects, which Qt's reader writes directly; filled key by key from simdjson's values
// they took twice as long as Qt's reader for the whole text.

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonValue>
#include <cstddef>
#include <functional>
#include <optional>

namespace buyuk_json {

// Texts shorter than this are read whole: starting threads costs more than it saves.
inline constexpr qsizetype ESIK = 1024 * 1024;
// A long text is cut into pieces of about this size, more of them than threads: a thread
// reading a copy of its piece holds only that much beside the text, and the threads share
// the work evenly.
inline constexpr qsizetype PARCA_BOYU = 4 * 1024 * 1024;

// The value of `metin` read in pieces; nothing when it is shorter than `esik`, not of the
// form above, or when a piece does not read (the caller then reads it whole, and reports a
// text that is no JSON as it always did). `parca_sayisi` 0: one piece per processor (at most
// four threads read), more for a text longer than that many times PARCA_BOYU.
std::optional<QJsonValue> oku(const QByteArray& metin, qsizetype esik = ESIK, int parca_sayisi = 0);

// The same reading, handed on piece by piece instead of joined: `hazirla(n)` first gets the
// number of pieces, then `isle(k, ogeler)` gets the elements of piece k (0 to n-1, in the
// list's order) on the thread that read it, so that what a caller makes of the elements is
// made there too, and no list of every element is ever built. A piece whose cut did not stand
// is read again with those after it and handed on again under its number (its elements then
// replace what it gave before), the pieces it took in once more, empty. False when `oku`
// would give nothing: what was handed on is then to be dropped, and the text read whole.
bool parcalar(const QByteArray& metin, const std::function<void(size_t n)>& hazirla,
              const std::function<void(size_t k, const QJsonArray& ogeler)>& isle, qsizetype esik = ESIK,
              int parca_sayisi = 0);

// A list's text cut between its elements while it still comes in. `ilerle` gets the text
// received so far (what it got before and more) and looks only at the new bytes; only the
// list's own level is followed (strings and the elements' insides are skipped over), the
// elements themselves are left to the reader of each piece.
class ListeKesici
{
public:
    // Looks at `metin` from where the previous call stopped. False once the text is seen not
    // to be a list (it starts otherwise, or something follows the list's end).
    bool ilerle(QByteArrayView metin);
    // Where the first element may start (just after the opening bracket, or the start of
    // the text kept after `kaydir`); -1 before the bracket.
    qsizetype bas() const { return bas_; }
    // The comma after the last element seen whole, or the closing bracket once the list
    // ended; -1 when there is none yet.
    qsizetype kesim() const { return kesim_; }
    bool kapandi() const { return kapandi_; }
    // The first `n` bytes of the text dropped (the caller keeps only what follows them, cut
    // after a comma `kesim` gave): the next call gets the text from there on, and the places
    // above count from there.
    void kaydir(qsizetype n);

private:
    qsizetype konum_ = 0;
    qsizetype bas_ = -1;
    qsizetype kesim_ = -1;
    int derinlik_ = 0;
    bool metinde_ = false;
    bool kacis_ = false;
    bool kapandi_ = false;
    bool degil_ = false;
};

} // namespace buyuk_json
