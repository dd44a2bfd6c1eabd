#include "buyuk_json.h"

#include "is_havuzu.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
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

namespace buyuk_json_ic {

// The next element's start after the first "},{" in [i, son); -1 when there is none.
qsizetype sonraki_kesim(const char* v, qsizetype i, qsizetype son)
{
    while (i + 2 < son) {
        const void* p = std::memchr(v + i, '}', size_t(son - 2 - i));
        if (!p)
            return -1;
        i = static_cast<const char*>(p) - v;
        if (v[i + 1] == ',' && v[i + 2] == '{')
            return i + 2;
        ++i;
    }
    return -1;
}

// The elements [p, q) of a list text read as a list of their own; nothing when they do not.
std::optional<QJsonArray> liste_oku(const char* v, qsizetype p, qsizetype q)
{
    QByteArray parca;
    parca.reserve(q - p + 2);
    parca += '[';
    parca += QByteArrayView(v + p, q - p);
    parca += ']';
    QJsonParseError hata;
    const QJsonDocument d = QJsonDocument::fromJson(parca, &hata);
    if (hata.error != QJsonParseError::NoError || !d.isArray())
        return std::nullopt;
    return d.array();
}

} // namespace buyuk_json_ic

QByteArray buyuk_json::akarak(const std::function<QByteArray(const std::function<void(const QByteArray&)>&)>& al,
                              const std::function<void(size_t, const QJsonArray&)>& isle, bool& okundu, qsizetype esik,
                              qsizetype parca_boyu)
{
    using namespace buyuk_json_ic;
    bellegi_tut();
    okundu = false;
    const int genislik = is_havuzu::genislik();
    parca_boyu = std::max<qsizetype>(parca_boyu, 1);
    // The pieces cut and not yet taken, each a copy of its text: a few at most, so that a
    // transfer faster than the reading does not hold a second copy of the whole text.
    struct Parca {
        size_t k;
        qsizetype p, q;   // its elements in the text
        QByteArray metin; // a copy of them, or empty to be read from the whole text
    };
    std::mutex kilit;
    std::condition_variable degisti;
    std::deque<Parca> bekleyen;
    bool kapandi = false;
    std::vector<char> okunan;   // per piece: read on its own
    std::exception_ptr hata;
    const size_t bekleme_siniri = size_t(genislik);
    QByteArray metin;           // the whole text, once it is in
    std::vector<qsizetype> kesimler;   // each piece's start, then one past the list's end
    bool bicim_disi = false;

    auto ver = [&](qsizetype p, qsizetype q, QByteArray kopya) {
        std::lock_guard<std::mutex> g(kilit);
        bekleyen.push_back(Parca{okunan.size(), p, q, std::move(kopya)});
        okunan.push_back(0);
        degisti.notify_one();
    };
    qsizetype arama = 0;   // where the search for the next cut goes on
    auto gelen = [&](const QByteArray& m) {
        if (bicim_disi)
            return;
        const char* v = m.constData();
        const qsizetype n = m.size();
        if (kesimler.empty()) {
            qsizetype i = 0;
            while (i < n && bosluk(v[i]))
                ++i;
            if (i >= n)
                return;
            if (v[i] != '[') {
                bicim_disi = true;   // not a bare list: read whole at the end
                return;
            }
            kesimler.push_back(i + 1);
        }
        for (;;) {
            {
                std::lock_guard<std::mutex> g(kilit);
                if (bekleyen.size() >= bekleme_siniri)
                    return;
            }
            const qsizetype bas = kesimler.back();
            arama = std::max(arama, bas + parca_boyu);
            if (arama + 2 >= n)
                return;
            const qsizetype k = sonraki_kesim(v, arama, n);
            if (k < 0) {
                arama = n - 2;   // every "},{" starting before it was looked at
                return;
            }
            kesimler.push_back(k);
            ver(bas, k - 1, QByteArray(v + bas, k - 1 - bas));
        }
    };
    auto oku = [&](Parca& p) {
        const char* v = p.metin.isEmpty() ? metin.constData() : p.metin.constData();
        const qsizetype bas = p.metin.isEmpty() ? p.p : 0;
        const qsizetype son = p.metin.isEmpty() ? p.q : p.metin.size();
        std::optional<QJsonArray> l = liste_oku(v, bas, son);
        p.metin = QByteArray();
        if (!l)
            return;
        isle(p.k, *l);
        std::lock_guard<std::mutex> g(kilit);
        okunan[p.k] = 1;
    };
    auto calis = [&] {
        for (;;) {
            Parca p;
            {
                std::unique_lock<std::mutex> g(kilit);
                degisti.wait(g, [&] { return kapandi || !bekleyen.empty(); });
                if (bekleyen.empty())
                    return;
                p = std::move(bekleyen.front());
                bekleyen.pop_front();
            }
            try {
                oku(p);
            } catch (...) {
                std::lock_guard<std::mutex> g(kilit);
                if (!hata)
                    hata = std::current_exception();
            }
        }
    };
    auto kapat = [&] {
        std::lock_guard<std::mutex> g(kilit);
        kapandi = true;
        degisti.notify_all();
    };
    // The last cuts once the text is whole: what is left shared among the threads.
    auto kalani_ver = [&] {
        qsizetype bas = 0, son = 0;
        QString ad;
        if (bicim_disi || metin.size() < esik || !liste_yeri(metin, bas, son, ad) || !ad.isEmpty() || kesimler.empty()
            || kesimler.front() != bas || kesimler.back() > son)
            return false;
        const char* v = metin.constData();
        const qsizetype pay = std::max<qsizetype>((son - kesimler.back()) / genislik, 64 * 1024);
        for (;;) {
            const qsizetype p = kesimler.back();
            const qsizetype k = p + pay < son ? sonraki_kesim(v, p + pay, son) : -1;
            if (k < 0) {
                kesimler.push_back(son + 1);
                ver(p, son, QByteArray());
                return true;
            }
            kesimler.push_back(k);
            ver(p, k - 1, QByteArray());
        }
    };

    bool tam = false;
    is_havuzu::hepsi(genislik, [&](int k) {
        if (k == 0) {
            try {
                metin = al(gelen);
                tam = kalani_ver();
            } catch (...) {
                std::lock_guard<std::mutex> g(kilit);
                hata = std::current_exception();
            }
            kapat();
        }
        calis();
    });
    if (hata)
        std::rethrow_exception(hata);
    if (!tam)
        return metin;
    // As `parca_parca`: a piece that did not read holds a cut that does not stand; it is read
    // again with the pieces after it until they read as one, those taken in handed on empty.
    const char* v = metin.constData();
    const size_t n = kesimler.size() - 1;
    for (size_t k = 0; k < n;) {
        size_t l = k + 1;
        if (!okunan[k]) {
            std::optional<QJsonArray> birlikte;
            for (l = k + 2; l <= n; ++l)
                if ((birlikte = liste_oku(v, kesimler[k], kesimler[l] - 1)))
                    break;
            if (!birlikte)
                return metin;   // no JSON at all: the whole reader says why
            isle(k, *birlikte);
            for (size_t i = k + 1; i < l; ++i)
                isle(i, QJsonArray());
        }
        k = l;
    }
    okundu = true;
    return metin;
}
