#include "json_yazici.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Room of this size or more counts as large (see `ayir`).
constexpr qsizetype BUYUK = 256 * 1024;

// Large reply texts given back once they were sent, for the next large reply. On some
// machines a page the process has not touched before costs microseconds the first time it is
// written, so a fresh buffer of megabytes costs milliseconds (a stock list of 50,000 lots is
// over 20 MB). A few buffers, of a bounded size each and together, are kept, so that an idle
// server stays small.
constexpr qsizetype HAVUZ_EN_BUYUK = 64 * 1024 * 1024;
constexpr qsizetype HAVUZ_TOPLAMI = 96 * 1024 * 1024;
constexpr std::size_t HAVUZ_ADEDI = 4;
std::mutex havuz_kilidi;
std::vector<QByteArray> havuz;

} // namespace

void JsonYazici::ayir(qsizetype n)
{
    if (n >= BUYUK && b_.isEmpty()) {
        const std::lock_guard<std::mutex> k(havuz_kilidi);
        auto en_iyi = havuz.end();
        for (auto i = havuz.begin(); i != havuz.end(); ++i)
            if (i->capacity() >= n && (en_iyi == havuz.end() || i->capacity() < en_iyi->capacity()))
                en_iyi = i;
        if (en_iyi != havuz.end()) {
            b_ = std::move(*en_iyi);
            havuz.erase(en_iyi);
            return;
        }
    }
    b_.reserve(n);
#ifdef MADV_POPULATE_WRITE
    // Buffers this large come fresh from the system (the allocator gives them back whole,
    // see sunucu_calistir): their pages are mapped in one call instead of one fault each as
    // a report of megabytes is written. Only a hint: an older kernel just says no.
    if (b_.capacity() >= BUYUK) {
        const long sayfa = ::sysconf(_SC_PAGESIZE);
        const auto bas = (reinterpret_cast<quintptr>(b_.data()) + quintptr(sayfa) - 1) & ~quintptr(sayfa - 1);
        const auto son = (reinterpret_cast<quintptr>(b_.data()) + quintptr(b_.capacity())) & ~quintptr(sayfa - 1);
        if (son > bas)
            ::madvise(reinterpret_cast<void*>(bas), son - bas, MADV_POPULATE_WRITE);
    }
#endif
}

void JsonYazici::geri_ver(QByteArray&& metin)
{
    if (metin.capacity() < BUYUK || metin.capacity() > HAVUZ_EN_BUYUK || !metin.isDetached())
        return;
    metin.resize(0);   // keeps the memory
    const std::lock_guard<std::mutex> k(havuz_kilidi);
    qsizetype toplam = metin.capacity();
    for (const QByteArray& b : havuz)
        toplam += b.capacity();
    if (havuz.size() < HAVUZ_ADEDI && toplam <= HAVUZ_TOPLAMI)
        havuz.push_back(std::move(metin));
}

void JsonYazici::once()
{
    if (anahtar_yazildi_) {
        anahtar_yazildi_ = false;
        return;
    }
    if (!dolu_.isEmpty()) {
        if (dolu_.last())
            b_ += ',';
        dolu_.last() = true;
    }
}

JsonYazici& JsonYazici::nesne_ac()
{
    once();
    b_ += '{';
    dolu_.append(false);
    return *this;
}

JsonYazici& JsonYazici::nesne_kapat()
{
    dolu_.removeLast();
    b_ += '}';
    return *this;
}

JsonYazici& JsonYazici::dizi_ac()
{
    once();
    b_ += '[';
    dolu_.append(false);
    return *this;
}

JsonYazici& JsonYazici::dizi_kapat()
{
    dolu_.removeLast();
    b_ += ']';
    return *this;
}

JsonYazici& JsonYazici::anahtar(const QString& a)
{
    once();
    metin_yaz(a);
    b_ += ':';
    anahtar_yazildi_ = true;
    return *this;
}

JsonYazici& JsonYazici::ad_yaz(const char* a, qsizetype n)
{
    once();
    const qsizetype bas = b_.size();
    b_.resize(bas + n + 3);
    char* q = b_.data() + bas;
    *q++ = '"';
    std::memcpy(q, a, size_t(n));
    q += n;
    *q++ = '"';
    *q = ':';
    anahtar_yazildi_ = true;
    return *this;
}

void JsonYazici::metin_yaz(const QString& m)
{
    // Written character by character straight into the buffer (UTF-8), without a converted
    // copy of each text: a stock list writes hundreds of thousands of them.
    static const char* const onaltilik = "0123456789abcdef";
    const qsizetype bas = b_.size();
    b_.resize(bas + m.size() * 6 + 2);   // the most a text can take
    char* q = b_.data() + bas;
    *q++ = '"';
    const QChar* p = m.constData();
    const QChar* son = p + m.size();
    for (; p < son; ++p) {
        const char16_t c = p->unicode();
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *q++ = char(c);
                continue;
            }
            *q++ = '\\';
            switch (c) {
            case '"': *q++ = '"'; break;
            case '\\': *q++ = '\\'; break;
            case '\n': *q++ = 'n'; break;
            case '\r': *q++ = 'r'; break;
            case '\t': *q++ = 't'; break;
            case '\b': *q++ = 'b'; break;
            case '\f': *q++ = 'f'; break;
            default:
                *q++ = 'u';
                *q++ = '0';
                *q++ = '0';
                *q++ = onaltilik[c >> 4];
                *q++ = onaltilik[c & 15];
            }
            continue;
        }
        char32_t k = c;
        if (QChar::isHighSurrogate(c) && p + 1 < son && QChar::isLowSurrogate(p[1].unicode())) {
            k = QChar::surrogateToUcs4(c, p[1].unicode());
            ++p;
        } else if (QChar::isSurrogate(c)) {
            k = 0xFFFD;   // a lone half of a pair: the replacement character
        }
        if (k < 0x800) {
            *q++ = char(0xC0 | (k >> 6));
            *q++ = char(0x80 | (k & 0x3F));
        } else if (k < 0x10000) {
            *q++ = char(0xE0 | (k >> 12));
            *q++ = char(0x80 | ((k >> 6) & 0x3F));
            *q++ = char(0x80 | (k & 0x3F));
        } else {
            *q++ = char(0xF0 | (k >> 18));
            *q++ = char(0x80 | ((k >> 12) & 0x3F));
            *q++ = char(0x80 | ((k >> 6) & 0x3F));
            *q++ = char(0x80 | (k & 0x3F));
        }
    }
    *q++ = '"';
    b_.resize(q - b_.constData());
}

char* JsonYazici::utf8_yaz(char* q, QByteArrayView m)
{
    static const char* const onaltilik = "0123456789abcdef";
    *q++ = '"';
    for (const char ch : m) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != '"' && c != '\\') {
            *q++ = ch;
            continue;
        }
        *q++ = '\\';
        switch (c) {
        case '"': *q++ = '"'; break;
        case '\\': *q++ = '\\'; break;
        case '\n': *q++ = 'n'; break;
        case '\r': *q++ = 'r'; break;
        case '\t': *q++ = 't'; break;
        case '\b': *q++ = 'b'; break;
        case '\f': *q++ = 'f'; break;
        default:
            *q++ = 'u';
            *q++ = '0';
            *q++ = '0';
            *q++ = onaltilik[c >> 4];
            *q++ = onaltilik[c & 15];
        }
    }
    *q++ = '"';
    return q;
}

char* JsonYazici::sabit_yaz(char* q, qint64 n, int basamak)
{
    // "-0.005" for -5 at 3 decimals: the text of the exact decimal, written directly.
    char t[32];
    const bool eksi = n < 0;
    quint64 a = eksi ? quint64(-(n + 1)) + 1 : quint64(n);
    char* p = t + sizeof(t);
    for (int i = 0; i < basamak; ++i) {
        *--p = char('0' + a % 10);
        a /= 10;
    }
    if (basamak > 0)
        *--p = '.';
    do {
        *--p = char('0' + a % 10);
        a /= 10;
    } while (a > 0);
    if (eksi)
        *--p = '-';
    *q++ = '"';
    q = kopyala(q, QByteArrayView(p, t + sizeof(t) - p));
    *q++ = '"';
    return q;
}

char* JsonYazici::ham_yer(qsizetype n)
{
    once();
    const qsizetype bas = b_.size();
    b_.resize(bas + n);
    return b_.data() + bas;
}

void JsonYazici::ham_bitir(const char* son) { b_.resize(son - b_.constData()); }

JsonYazici& JsonYazici::utf8(QByteArrayView m)
{
    ham_bitir(utf8_yaz(ham_yer(m.size() * 6 + 2), m));
    return *this;
}

JsonYazici& JsonYazici::metin(const QString& m)
{
    once();
    metin_yaz(m);
    return *this;
}

JsonYazici& JsonYazici::tam(qint64 n)
{
    once();
    char t[24];
    const auto r = std::to_chars(t, t + sizeof(t), n);
    b_.append(t, r.ptr - t);
    return *this;
}

JsonYazici& JsonYazici::sabit(qint64 n, int basamak)
{
    ham_bitir(sabit_yaz(ham_yer(24 + basamak), n, basamak));
    return *this;
}

JsonYazici& JsonYazici::mantiksal(bool d)
{
    once();
    b_ += d ? "true" : "false";
    return *this;
}

JsonYazici& JsonYazici::bos()
{
    once();
    b_ += "null";
    return *this;
}

JsonYazici& JsonYazici::uyeler(QByteArrayView json)
{
    if (json.isEmpty())
        return *this;
    once();
    b_ += json;
    return *this;
}

JsonYazici& JsonYazici::parca(QByteArrayView json)
{
    if (json.isEmpty())
        return *this;
    once();
    if (!hedef_) {
        b_ += json;
        return *this;
    }
    if (!b_.isEmpty())
        gonder();
    // In pieces of the usual size: the server copies each piece it is given into a chunk of
    // its own, and a copy of megabytes would be fresh memory each time.
    for (qsizetype i = 0; i < json.size(); i += PARCA)
        hedef_(json.data() + i, std::min(PARCA, json.size() - i));
    return *this;
}

JsonYazici& JsonYazici::ham(const QByteArray& json)
{
    once();
    b_ += json;
    return *this;
}

void JsonYazici::deger_yaz(const QJsonValue& v, const QSet<QString>* gizli)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        bos();
        return;
    case QJsonValue::Bool:
        mantiksal(v.toBool());
        return;
    case QJsonValue::Double: {
        const double d = v.toDouble();
        once();
        if (!std::isfinite(d))
            b_ += "null";
        else if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            b_ += QByteArray::number(qint64(d));
        else
            b_ += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        return;
    }
    case QJsonValue::String:
        metin(v.toString());
        return;
    case QJsonValue::Array: {
        dizi_ac();
        const QJsonArray a = v.toArray();
        for (const QJsonValue& e : a)
            deger_yaz(e, gizli);
        dizi_kapat();
        return;
    }
    case QJsonValue::Object: {
        nesne_ac();
        const QJsonObject o = v.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            anahtar(it.key());
            if (gizli && gizli->contains(it.key()) && !it.value().isNull())
                metin(QStringLiteral("***"));
            else
                deger_yaz(it.value(), gizli);
        }
        nesne_kapat();
        return;
    }
    }
}

JsonYazici& JsonYazici::deger(const QJsonValue& v)
{
    deger_yaz(v, nullptr);
    return *this;
}

QByteArray JsonYazici::maskeli(const QJsonValue& v, const QSet<QString>& gizli)
{
    JsonYazici y;
    y.deger_yaz(v, &gizli);
    return y.al();
}
