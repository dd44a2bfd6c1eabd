#include "json_uyeleri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <cstring>
#include <vector>

namespace json_uyeleri_ic {

bool bosluk(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the string opening at v[i] (just after its closing quote), or -1.
qsizetype dizgi_sonu(const char* v, qsizetype i, qsizetype n)
{
    const qsizetype ic = ++i;
    while (i < n) {
        const void* p = std::memchr(v + i, '"', size_t(n - i));
        if (!p)
            return -1;
        const qsizetype q = static_cast<const char*>(p) - v;
        // A quote after an odd run of backslashes is escaped.
        qsizetype b = q;
        while (b > ic && v[b - 1] == '\\')
            --b;
        if (((q - b) & 1) == 0)
            return q + 1;
        i = q + 1;
    }
    return -1;
}

// The end of the value starting at v[i], or -1. Brackets are only counted: whether they
// pair up rightly is for Qt's reader to find in what it is given.
qsizetype deger_sonu(const char* v, qsizetype i, qsizetype n)
{
    if (i >= n)
        return -1;
    if (v[i] == '"')
        return dizgi_sonu(v, i, n);
    if (v[i] == '[' || v[i] == '{') {
        int derinlik = 0;
        while (i < n) {
            const char c = v[i];
            if (c == '"') {
                i = dizgi_sonu(v, i, n);
                if (i < 0)
                    return -1;
                continue;
            }
            if (c == '[' || c == '{')
                ++derinlik;
            else if ((c == ']' || c == '}') && --derinlik == 0)
                return i + 1;
            ++i;
        }
        return -1;
    }
    while (i < n && v[i] != ',' && v[i] != '}' && v[i] != ']' && !bosluk(v[i]))
        ++i;
    return i;
}

struct Liste {
    QString ad;
    qsizetype bas = 0, son = 0;   // the value's text, its brackets included
};

// The list members of `esik` bytes or more of the object in `metin`; false when it is no
// object of members this finds its way through.
bool uzun_listeler(const QByteArray& metin, qsizetype esik, std::vector<Liste>& listeler)
{
    const char* v = metin.constData();
    const qsizetype n = metin.size();
    qsizetype i = 0;
    auto atla = [&] {
        while (i < n && bosluk(v[i]))
            ++i;
    };
    atla();
    if (i >= n || v[i] != '{')
        return false;
    ++i;
    atla();
    if (i < n && v[i] == '}')
        return true;
    while (i < n) {
        if (v[i] != '"')
            return false;
        const qsizetype ad_bas = i + 1;
        const qsizetype ad_son = dizgi_sonu(v, i, n);
        if (ad_son < 0)
            return false;
        i = ad_son;
        atla();
        if (i >= n || v[i] != ':')
            return false;
        ++i;
        atla();
        const qsizetype bas = i;
        const qsizetype son = deger_sonu(v, i, n);
        if (son < 0)
            return false;
        if (v[bas] == '[' && son - bas >= esik) {
            // A name with an escape in it is left to the whole reader.
            const QByteArrayView ad(v + ad_bas, ad_son - 1 - ad_bas);
            if (ad.contains('\\'))
                return false;
            listeler.push_back({QString::fromUtf8(ad), bas, son});
        }
        i = son;
        atla();
        if (i >= n)
            return false;
        if (v[i] == '}')
            return true;
        if (v[i] != ',')
            return false;
        ++i;
        atla();
    }
    return false;
}

} // namespace json_uyeleri_ic

std::optional<QJsonObject> json_uyeleri::oku(const QByteArray& metin, qsizetype esik)
{
    using namespace json_uyeleri_ic;
    if (metin.size() < esik)
        return std::nullopt;
    std::vector<Liste> listeler;
    if (!uzun_listeler(metin, esik, listeler) || listeler.empty())
        return std::nullopt;
    // The rest: the object with each long list as an empty one.
    QByteArray kalan;
    qsizetype yer = 0;
    for (const Liste& l : listeler) {
        kalan += QByteArrayView(metin.constData() + yer, l.bas - yer);
        kalan += "[]";
        yer = l.son;
    }
    kalan += QByteArrayView(metin.constData() + yer, metin.size() - yer);
    QJsonParseError hata;
    const QJsonDocument d = QJsonDocument::fromJson(kalan, &hata);
    if (hata.error != QJsonParseError::NoError || !d.isObject())
        return std::nullopt;
    QJsonObject o = d.object();
    for (const Liste& l : listeler) {
        // The list's own text, not copied: it lives as long as `metin`.
        const QByteArray liste = QByteArray::fromRawData(metin.constData() + l.bas, l.son - l.bas);
        std::optional<QJsonValue> deger = buyuk_json::oku(liste, 0);
        if (!deger) {
            // A list too short to cut, or one whose cuts did not stand: read it whole.
            const QJsonDocument ld = QJsonDocument::fromJson(liste, &hata);
            if (hata.error != QJsonParseError::NoError || !ld.isArray())
                return std::nullopt;
            deger = QJsonValue(ld.array());
        }
        if (!deger->isArray())
            return std::nullopt;
        o.insert(l.ad, *deger);
    }
    return o;
}
