#include "buyuk_json.h"

#include "is_havuzu.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace buyuk_json_ic {

// glibc gives a heap's free top back to the system once it passes 128 KiB, so each large reply
// read after another finds its memory handed back, and its reading threads fault every page
// in again: in one process those faults wait on each other, and a list of megabytes read on
// four threads took twice as long as it does in memory kept. Kept up to 64 MiB a heap, it is
// written into again.
void bellegi_tut()
{
#if defined(__GLIBC__)
    static std::once_flag bir_kez;
    std::call_once(bir_kez, [] { mallopt(M_TRIM_THRESHOLD, 64 << 20); });
#endif
}

bool bosluk(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the list's elements lie, [bas, son), and the name of the one member around it (empty
// for a bare list); false for any other form.
bool liste_yeri(const QByteArray& m, qsizetype& bas, qsizetype& son, QString& ad)
{
    const char* v = m.constData();
    qsizetype i = 0, j = m.size();
    while (i < j && bosluk(v[i]))
        ++i;
    while (j > i && bosluk(v[j - 1]))
        --j;
    if (j - i < 2)
        return false;
    if (v[i] == '{') {
        // {"name":[ ... ]}: a name of plain characters, nothing to unescape.
        if (v[j - 1] != '}')
            return false;
        ++i;
        --j;
        while (i < j && bosluk(v[i]))
            ++i;
        if (i >= j || v[i] != '"')
            return false;
        const qsizetype ad_bas = ++i;
        while (i < j && v[i] != '"') {
            if (v[i] == '\\' || static_cast<unsigned char>(v[i]) < 0x20 || static_cast<unsigned char>(v[i]) >= 0x80)
                return false;
            ++i;
        }
        if (i >= j)
            return false;
        ad = QString::fromLatin1(v + ad_bas, i - ad_bas);
        ++i;
        while (i < j && bosluk(v[i]))
            ++i;
        if (i >= j || v[i] != ':')
            return false;
        ++i;
        while (i < j && bosluk(v[i]))
            ++i;
        while (j > i && bosluk(v[j - 1]))
            --j;
        if (ad.isEmpty())
            return false;
    }
    if (j - i < 2 || v[i] != '[' || v[j - 1] != ']')
        return false;
    bas = i + 1;
    son = j - 1;
    return true;
}

} // namespace buyuk_json_ic

namespace buyuk_json_ic {

// The list [bas, son) of `metin` read in pieces, as `buyuk_json::parcalar` hands them on.
bool parca_parca(const QByteArray& metin, qsizetype bas, qsizetype son, int parca_sayisi,
                 const std::function<void(size_t)>& hazirla, const std::function<void(size_t, const QJsonArray&)>& isle)
{
    bellegi_tut();
    const int islemci = is_havuzu::genislik();
    if (parca_sayisi <= 0)
        parca_sayisi = int(std::max<qsizetype>(islemci, (son - bas) / buyuk_json::PARCA_BOYU));
    // Cut points: the first "},{" after each equal share of the text. One inside a string or
    // deeper than the list itself leaves a piece that does not read (a string left open,
    // brackets that do not match), and then the whole text is read as one.
    std::vector<qsizetype> kesimler{bas};
    const char* v = metin.constData();
    for (int k = 1; k < parca_sayisi; ++k) {
        qsizetype i = std::max(kesimler.back() + 1, bas + (son - bas) * k / parca_sayisi);
        while (i + 2 < son) {
            const void* p = std::memchr(v + i, '}', size_t(son - 2 - i));
            if (!p) {
                i = son;
                break;
            }
            i = static_cast<const char*>(p) - v;
            if (v[i + 1] == ',' && v[i + 2] == '{')
                break;
            ++i;
        }
        if (i + 2 >= son)
            break;
        kesimler.push_back(i + 2);   // the next element's start; the comma before it is left out
    }
    if (kesimler.size() < 2)
        return false;
    kesimler.push_back(son + 1);

    const size_t n = kesimler.size() - 1;
    hazirla(n);
    std::vector<char> okundu(n, 0);
    // Pieces k to l-1 as one: from the first one's start to the comma before the next piece
    // (or the list's end).
    auto oku_parca = [&](size_t k, size_t l) {
        const qsizetype p = kesimler[k], q = kesimler[l] - 1;
        QByteArray parca;
        parca.reserve(q - p + 2);
        parca += '[';
        parca += QByteArrayView(v + p, q - p);
        parca += ']';
        QJsonParseError hata;
        const QJsonDocument d = QJsonDocument::fromJson(parca, &hata);
        if (hata.error != QJsonParseError::NoError || !d.isArray())
            return false;
        isle(k, d.array());
        okundu[k] = 1;
        return true;
    };
    // Each thread takes the next piece that nobody took: only as many copies of pieces live at
    // once as threads read.
    std::atomic<size_t> sira{0};
    auto calis = [&] {
        for (size_t k = sira++; k < n; k = sira++)
            oku_parca(k, k + 1);
    };
    is_havuzu::hepsi(int(std::min<size_t>(size_t(islemci), n)), [&calis](int) { calis(); });
    // From the list's start on, each piece that read starts where an element starts (the one
    // before it read and ended where one ends) and so ends where one ends. A piece that did
    // not read holds a cut that does not stand (in a string, or deeper than the list): it is
    // read again together with the piece after it, then the one after that, until the pieces
    // read as one; whatever the pieces inside read on their own is dropped.
    for (size_t k = 0; k < n;) {
        size_t l = k + 1;
        if (!okundu[k]) {
            while (l < n && !oku_parca(k, l + 1))
                ++l;
            if (l == n)
                return false;   // no JSON at all: the whole reader says why
            ++l;
            for (size_t i = k + 1; i < l; ++i)
                isle(i, QJsonArray());
        }
        k = l;
    }
    return true;
}

} // namespace buyuk_json_ic

std::optional<QJsonValue> buyuk_json::oku(const QByteArray& metin, qsizetype esik, int parca_sayisi)
{
    using namespace buyuk_json_ic;
    if (metin.size() < esik)
        return std::nullopt;
    qsizetype bas = 0, son = 0;
    QString ad;
    if (!liste_yeri(metin, bas, son, ad))
        return std::nullopt;
    std::vector<QJsonArray> parcalar;
    if (!parca_parca(
            metin, bas, son, parca_sayisi, [&](size_t n) { parcalar.assign(n, QJsonArray()); },
            [&](size_t k, const QJsonArray& a) { parcalar[k] = a; }))
        return std::nullopt;
    QJsonArray hepsi;
    for (const QJsonArray& p : parcalar)   // a piece read with the one before it is empty
        for (const QJsonValue& e : p)
            hepsi.append(e);
    if (ad.isEmpty())
        return QJsonValue(hepsi);
    return QJsonValue(QJsonObject{{ad, hepsi}});
}

bool buyuk_json::parcalar(const QByteArray& metin, const std::function<void(size_t)>& hazirla,
                          const std::function<void(size_t, const QJsonArray&)>& isle, qsizetype esik, int parca_sayisi)
{
    using namespace buyuk_json_ic;
    if (metin.size() < esik)
        return false;
    qsizetype bas = 0, son = 0;
    QString ad;
    // A bare list only: the one-member object is read by `oku`.
    if (!liste_yeri(metin, bas, son, ad) || !ad.isEmpty())
        return false;
    return parca_parca(metin, bas, son, parca_sayisi, hazirla, isle);
}

bool buyuk_json::ListeKesici::ilerle(QByteArrayView metin)
{
    const char* v = metin.data();
    const qsizetype n = metin.size();
    auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (qsizetype i = konum_; i < n && !degil_; ++i) {
        const char c = v[i];
        if (kapandi_) {
            degil_ = !bosluk(c);
        } else if (bas_ < 0) {
            if (c == '[') {
                bas_ = i + 1;
                derinlik_ = 1;
            } else {
                degil_ = !bosluk(c);
            }
        } else if (metinde_) {
            // The rest of a string up to its closing quote, at the speed of memchr.
            if (kacis_) {
                kacis_ = false;
            } else if (c == '\\') {
                kacis_ = true;
            } else if (c == '"') {
                metinde_ = false;
            } else {
                const void* t = std::memchr(v + i, '"', size_t(n - i));
                const char* tirnak = t ? static_cast<const char*>(t) : v + n;
                const void* k = std::memchr(v + i, '\\', size_t(tirnak - (v + i)));
                i = ((k ? static_cast<const char*>(k) : tirnak) - v) - 1;
            }
        } else if (c == '"') {
            metinde_ = true;
        } else if (c == '{' || c == '[') {
            ++derinlik_;
        } else if (c == '}' || c == ']') {
            if (--derinlik_ == 0) {
                // A list ends with its bracket; a brace there is no JSON.
                kesim_ = i;
                kapandi_ = c == ']';
                degil_ = c != ']';
            }
        } else if (c == ',' && derinlik_ == 1) {
            kesim_ = i;
        }
    }
    konum_ = n;
    return !degil_;
}

void buyuk_json::ListeKesici::kaydir(qsizetype n)
{
    konum_ -= n;
    if (bas_ >= 0)
        bas_ = std::max<qsizetype>(bas_ - n, 0);
    if (kesim_ >= 0)
        kesim_ -= n;
}
