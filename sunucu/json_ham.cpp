/*
 * Reads JSON text by recursive descent and stores, beside the Qt value tree, the source text of
 * the numbers it meets under a key made from their place. `coz` builds a `Cozucu` on the stack and
 * calls `hepsi`, which enters `deger`; that picks a reader by the first byte, and `nesne` and
 * `dizi` call `deger` again for their contents. The readers share one cursor, one error text and
 * the path `yer_`, which `sayi` turns into the key. A failing reader returns false and its callers
 * pass that up at once. `yol` builds the same keys for lookups, and `duz_ondalik` judges the
 * stored number text.
 */
#include "json_ham.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVarLengthArray>
#include <cmath>
#include <limits>
#include <vector>

namespace json_ham_ic {

using json_ham::Cozum;

// Stands between the parts of a path, in `sayi` when storing and in `yol` when looking up; the two
// must use the same character or lookups find nothing.
const QChar AYRAC(0x1F);
// Bounds the recursion of `deger`, and so the stack a deeply nested text can use. The outermost
// value is at depth 0; a value at depth 200 is still read, one at 201 is refused.
constexpr int AZAMI_DERINLIK = 200;

// Reader methods start with `p_` on the first byte of their item and, on success, leave it just
// after the last one. White space between items is skipped by the callers, not by the readers.
class Cozucu
{
public:
    // Keeps pointers into `m` and a reference to `s`, so both must outlive this object.
    Cozucu(const QByteArray& m, Cozum& s) : p_(m.constData()), son_(m.constData() + m.size()), bas_(m.constData()), s_(s) {}

    bool hepsi(QString* hata)
    {
        bosluk();
        QJsonValue v;
        // The comma expression skips trailing white space only after a value was read. Text left
        // over is an error: "1 2" stops at position 2.
        if (!deger(v, 0) || (bosluk(), p_ != son_)) {
            // `hata_` is still empty when the value itself was good and only the rest of the text
            // was not, so that case gets its message here. Positions are byte offsets from 0, not
            // character counts.
            if (hata)
                *hata = hata_.isEmpty() ? QStringLiteral("beklenmeyen karakter, konum %1").arg(p_ - bas_) : hata_;
            return false;
        }
        s_.deger = v;
        return true;
    }

private:
    const char* p_;
    const char* son_;
    const char* bas_;
    Cozum& s_;
    QString hata_;
    // The path to the value being read: object keys, or list positions (-1 in `sira`).
    struct Parca {
        QString anahtar;
        // 0 or more marks a list element; -1 means that `anahtar` holds the key of an object
        // member.
        int sira = -1;
    };
    // Pushed just before `deger` reads a member or element and popped right after it, also on
    // failure, so it describes exactly the value being read.
    std::vector<Parca> yer_;

    bool bitti() const { return p_ >= son_; }

    void bosluk()
    {
        while (p_ < son_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
            ++p_;
    }

    // Keeps the first message, which comes from the innermost reader; later calls on the way out
    // don't overwrite it. Returns false so that a reader can fail with one `return`.
    bool hatali(const QString& m)
    {
        if (hata_.isEmpty())
            hata_ = QStringLiteral("%1, konum %2").arg(m).arg(p_ - bas_);
        return false;
    }

    // The length is checked first, so the comparison stays inside the text. What follows the word
    // is left to the caller: in "truex" the word is read and the x is then refused.
    bool kelime(const char* k, QJsonValue v, QJsonValue& sonuc)
    {
        const qsizetype n = qsizetype(qstrlen(k));
        if (son_ - p_ < n || qstrncmp(p_, k, size_t(n)) != 0)
            return hatali(QStringLiteral("geçersiz değer"));
        p_ += n;
        sonuc = v;
        return true;
    }

    bool deger(QJsonValue& v, int derinlik)
    {
        if (derinlik > AZAMI_DERINLIK)
            return hatali(QStringLiteral("iç içe değerler çok derin"));
        if (bitti())
            return hatali(QStringLiteral("değer bekleniyordu"));
        switch (*p_) {
        case '{':
            return nesne(v, derinlik);
        case '[':
            return dizi(v, derinlik);
        case '"': {
            QString m;
            if (!metin(m))
                return false;
            v = m;
            return true;
        }
        case 't':
            return kelime("true", true, v);
        case 'f':
            return kelime("false", false, v);
        case 'n':
            return kelime("null", QJsonValue(QJsonValue::Null), v);
        default:
            // Takes whatever is left, so a stray byte such as 'x' or ']' also ends here and is
            // refused for having no digit.
            return sayi(v);
        }
    }

    bool nesne(QJsonValue& v, int derinlik)
    {
        ++p_;
        QJsonObject o;
        bosluk();
        if (!bitti() && *p_ == '}') {
            ++p_;
            v = o;
            return true;
        }
        // After a comma the loop demands another quoted name, so `{"a":1,}` is refused.
        for (;;) {
            bosluk();
            if (bitti() || *p_ != '"')
                return hatali(QStringLiteral("alan adı bekleniyordu"));
            QString anahtar;
            if (!metin(anahtar))
                return false;
            bosluk();
            if (bitti() || *p_ != ':')
                return hatali(QStringLiteral("':' bekleniyordu"));
            ++p_;
            bosluk();
            yer_.push_back({anahtar, -1});
            QJsonValue alt;
            const bool tamam = deger(alt, derinlik + 1);
            yer_.pop_back();
            if (!tamam)
                return false;
            o.insert(anahtar, alt);
            bosluk();
            if (bitti())
                return hatali(QStringLiteral("'}' bekleniyordu"));
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == '}') {
                ++p_;
                v = o;
                return true;
            }
            return hatali(QStringLiteral("',' ya da '}' bekleniyordu"));
        }
    }

    bool dizi(QJsonValue& v, int derinlik)
    {
        ++p_;
        QJsonArray a;
        bosluk();
        if (!bitti() && *p_ == ']') {
            ++p_;
            v = a;
            return true;
        }
        // `i` is the element's position in the path. After a comma `deger` must find a value, so
        // in `[1,]` the closing bracket is refused.
        for (int i = 0;; ++i) {
            bosluk();
            yer_.push_back({QString(), i});
            QJsonValue alt;
            const bool tamam = deger(alt, derinlik + 1);
            yer_.pop_back();
            if (!tamam)
                return false;
            a.append(alt);
            bosluk();
            if (bitti())
                return hatali(QStringLiteral("']' bekleniyordu"));
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == ']') {
                ++p_;
                v = a;
                return true;
            }
            return hatali(QStringLiteral("',' ya da ']' bekleniyordu"));
        }
    }

    static int onaltilik(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool dort_hane(char16_t& k)
    {
        if (son_ - p_ < 4)
            return hatali(QStringLiteral("eksik \\u kaçışı"));
        int d = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = onaltilik(p_[i]);
            if (h < 0)
                return hatali(QStringLiteral("geçersiz \\u kaçışı"));
            d = d * 16 + h;
        }
        p_ += 4;
        k = char16_t(d);
        return true;
    }

    // Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
    static bool utf8_gecerli(const unsigned char* p, const unsigned char* son)
    {
        while (p < son) {
            const unsigned char c = *p;
            if (c < 0x80) {
                ++p;
                continue;
            }
            int n = 0;
            char32_t k = 0;
            // C0 and C1 are left out because they could only start overlong forms. The lead byte
            // gives the number `n` of following bytes and the top bits of `k`.
            if (c >= 0xC2 && c <= 0xDF) {
                n = 1;
                k = c & 0x1F;
            } else if (c >= 0xE0 && c <= 0xEF) {
                n = 2;
                k = c & 0x0F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                n = 3;
                k = c & 0x07;
            } else {
                return false;
            }
            // The sequence needs n + 1 bytes, so n or fewer left means it is cut off.
            if (son - p <= n)
                return false;
            for (int i = 1; i <= n; ++i) {
                if ((p[i] & 0xC0) != 0x80)
                    return false;
                k = (k << 6) | (p[i] & 0x3F);
            }
            // The byte patterns alone let some bad values through: E0 80 80 gives 0, ED A0 80
            // gives 0xD800 and F4 90 80 80 gives 0x110000.
            if ((n == 2 && (k < 0x800 || (k >= 0xD800 && k <= 0xDFFF))) || (n == 3 && (k < 0x10000 || k > 0x10FFFF)))
                return false;
            p += n + 1;
        }
        return true;
    }

    // Appends a run without escapes. Pure ASCII skips the UTF-8 check; other text is checked
    // first, because `QString::fromUtf8` would replace bad bytes instead of failing.
    bool parca_ekle(QString& sonuc, const char* bas, const char* son)
    {
        if (bas == son)
            return true;
        bool ascii = true;
        for (const char* p = bas; p < son && ascii; ++p)
            ascii = static_cast<unsigned char>(*p) < 0x80;
        if (ascii) {
            sonuc += QLatin1String(bas, son - bas);
            return true;
        }
        if (!utf8_gecerli(reinterpret_cast<const unsigned char*>(bas), reinterpret_cast<const unsigned char*>(son)))
            return hatali(QStringLiteral("geçersiz UTF-8"));
        sonuc += QString::fromUtf8(bas, son - bas);
        return true;
    }

    // `bas` marks the start of the run not yet copied; a run is appended whole at an escape or at
    // the closing quote. `m` is set only on success.
    bool metin(QString& m)
    {
        ++p_;   // the opening quote
        QString sonuc;
        const char* bas = p_;
        while (!bitti()) {
            const char c = *p_;
            if (c == '"') {
                if (!parca_ekle(sonuc, bas, p_))
                    return false;
                ++p_;
                m = sonuc;
                return true;
            }
            // Compared as unsigned, since bytes of UTF-8 sequences can be negative as plain
            // `char`.
            if (static_cast<unsigned char>(c) < 0x20)
                return hatali(QStringLiteral("metinde denetim karakteri"));
            if (c != '\\') {
                ++p_;
                continue;
            }
            if (!parca_ekle(sonuc, bas, p_))
                return false;
            ++p_;
            if (bitti())
                return hatali(QStringLiteral("yarım kaçış"));
            const char e = *p_++;
            switch (e) {
            case '"': sonuc += QLatin1Char('"'); break;
            case '\\': sonuc += QLatin1Char('\\'); break;
            case '/': sonuc += QLatin1Char('/'); break;
            case 'b': sonuc += QLatin1Char('\b'); break;
            case 'f': sonuc += QLatin1Char('\f'); break;
            case 'n': sonuc += QLatin1Char('\n'); break;
            case 'r': sonuc += QLatin1Char('\r'); break;
            case 't': sonuc += QLatin1Char('\t'); break;
            case 'u': {
                char16_t k = 0;
                if (!dort_hane(k))
                    return false;
                if (QChar::isHighSurrogate(k)) {
                    char16_t d = 0;
                    if (son_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                        return hatali(QStringLiteral("yarım vekil çifti"));
                    p_ += 2;
                    if (!dort_hane(d) || !QChar::isLowSurrogate(d))
                        return hatali(QStringLiteral("yarım vekil çifti"));
                    sonuc += QChar(k);
                    sonuc += QChar(d);
                } else if (QChar::isLowSurrogate(k)) {
                    return hatali(QStringLiteral("yarım vekil çifti"));
                } else {
                    sonuc += QChar(k);
                }
                break;
            }
            default:
                return hatali(QStringLiteral("geçersiz kaçış"));
            }
            // The next run starts after the escape; otherwise the escape's own text would be
            // copied too.
            bas = p_;
        }
        return hatali(QStringLiteral("kapanmamış metin"));
    }

    bool rakamlar()
    {
        const char* b = p_;
        while (!bitti() && *p_ >= '0' && *p_ <= '9')
            ++p_;
        return p_ > b;
    }

    // Checks the JSON number grammar by hand before converting. `deger` has made sure there is a
    // first byte to look at.
    bool sayi(QJsonValue& v)
    {
        const char* bas = p_;
        if (*p_ == '-')
            ++p_;
        if (bitti())
            return hatali(QStringLiteral("geçersiz sayı"));
        // A leading zero stands alone: in "01" the number ends after 0 and the caller refuses the
        // 1.
        if (*p_ == '0') {
            ++p_;
        } else if (!rakamlar()) {
            return hatali(QStringLiteral("geçersiz değer"));
        }
        if (!bitti() && *p_ == '.') {
            ++p_;
            if (!rakamlar())
                return hatali(QStringLiteral("geçersiz sayı"));
        }
        if (!bitti() && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (!bitti() && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (!rakamlar())
                return hatali(QStringLiteral("geçersiz sayı"));
        }
        const QByteArray ham(bas, p_ - bas);
        bool tamam = false;
        double d = ham.toDouble(&tamam);
        // A number too large for a double, such as 1e999, becomes the largest finite one with its
        // sign; the stored text still has the digits sent.
        if (!std::isfinite(d))
            d = (ham.startsWith('-') ? -1 : 1) * std::numeric_limits<double>::max();
        v = d;
        QString y;
        // In `{"kalemler":[{"tutar":1.50}]}` the key is kalemler, 0 and tutar joined by `AYRAC`,
        // and the text kept is "1.50". The separator goes by position, not by whether `y` is
        // empty, so an empty first key still counts as a part.
        for (const Parca& p : yer_) {
            if (&p != &yer_.front())
                y += AYRAC;
            y += p.sira >= 0 ? QString::number(p.sira) : p.anahtar;
        }
        s_.sayilar.insert(y, QString::fromLatin1(ham));
        return true;
    }
};

} // namespace json_ham_ic

namespace json_ham {

// Clears `sonuc` first, so nothing from an earlier parse stays. After a failure `sayilar` may hold
// numbers read before the error; `hata` is written only on failure.
bool coz(const QByteArray& metin, Cozum& sonuc, QString* hata)
{
    sonuc = Cozum();
    json_ham_ic::Cozucu c(metin, sonuc);
    return c.hepsi(hata);
}

QString yol(const QString& ust, const QString& parca)
{
    // A null `ust` means the top level; an empty but non-null one is a real key and gets a
    // separator.
    return ust.isNull() ? parca : ust + json_ham_ic::AYRAC + parca;
}

bool duz_ondalik(const QString& m)
{
    int i = 0;
    const int n = int(m.size());
    if (i < n && m.at(i) == QLatin1Char('-'))
        ++i;
    const int rakam_basi = i;
    // `isDigit` also accepts digits of other scripts, hence the ASCII limit.
    while (i < n && m.at(i).isDigit() && m.at(i).unicode() < 128)
        ++i;
    if (i == rakam_basi)
        return false;
    if (i < n && m.at(i) == QLatin1Char('.')) {
        ++i;
        const int kesir_basi = i;
        while (i < n && m.at(i).isDigit() && m.at(i).unicode() < 128)
            ++i;
        if (i == kesir_basi)
            return false;
    }
    // Leftover text fails here: "1E2" stops at the E. ".5" and "5." were refused above for lacking
    // digits, while leading zeros as in "007" pass.
    return i == n;
}

} // namespace json_ham
