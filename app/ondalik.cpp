/*
 * Does decimal arithmetic through the Intel decimal library. A value lives in w_ as the raw bits
 * of a BID_UINT128: ham copies them out for a library call and yaz copies the result back. Texts
 * and doubles enter through oku, which checks grammar and range before the library sees them.
 * Plain text output and the digit counts behind anlamli and bolu come from parcala, which splits
 * the library's own scientific text.
 */
#include "ondalik.h"

#include <QLocale>

#include <cstring>
#include <string>

extern "C" {
#include <bid_conf.h>
#include <bid_functions.h>
}

// The library takes the rounding mode and the flags at every call (no global state), so the
// class is safe to use from any thread.

namespace ondalik_ic {

constexpr _IDEC_round YAKIN_CIFT = BID_ROUNDING_TO_NEAREST;   // half to even
constexpr _IDEC_round SIFIRA_DOGRU = BID_ROUNDING_TO_ZERO;
constexpr int AZAMI_BASAMAK = 34;
// decimal128 holds exponents -6176..6111; a text's exponent outside this window cannot be
// meant and must not cost time or memory.
constexpr int AZAMI_US = 6111;
constexpr int ASGARI_US = -6176;

// Copies bytes instead of casting the pointer, because reading quint64 storage as another type
// would break C++ aliasing rules.
BID_UINT128 ham(const quint64* w)
{
    BID_UINT128 x;
    std::memcpy(&x, w, sizeof x);
    return x;
}

void yaz(quint64* w, const BID_UINT128& x) { std::memcpy(w, &x, sizeof x); }

// The library's scientific text ("+12345E-2") split into sign, coefficient digits and exponent.
struct Parcalar {
    bool eksi = false;
    std::string rakamlar;   // no leading zeros except a single "0"
    int us = 0;
    bool sonlu = true;
};

Parcalar parcala(const BID_UINT128& x)
{
    // The longest finite text is a sign, 34 digits, E, a signed four-digit exponent and the
    // terminator: 42 bytes.
    char tampon[64] = {};
    _IDEC_flags bayrak = 0;
    bid128_to_string(tampon, x, &bayrak);
    Parcalar p;
    const char* s = tampon;
    if (*s == '-') {
        p.eksi = true;
        ++s;
    } else if (*s == '+') {
        ++s;
    }
    // Infinity and NaN come as words, not digits. They are reported as "0" with sonlu false, so
    // callers that ignore sonlu see a zero.
    if (*s < '0' || *s > '9') {
        p.sonlu = false;
        p.rakamlar = "0";
        return p;
    }
    while (*s >= '0' && *s <= '9')
        p.rakamlar.push_back(*s++);
    if (*s == 'E' || *s == 'e')
        p.us = std::atoi(s + 1);
    const auto ilk = p.rakamlar.find_first_not_of('0');
    p.rakamlar = ilk == std::string::npos ? std::string("0") : p.rakamlar.substr(ilk);
    return p;
}

BID_UINT128 on_uzeri(int us)   // 1E<us>
{
    const std::string s = "1E" + std::to_string(us);
    _IDEC_flags bayrak = 0;
    return bid128_from_string(const_cast<char*>(s.c_str()), YAKIN_CIFT, &bayrak);
}

} // namespace ondalik_ic

using namespace ondalik_ic;

// The literal 0 matches int exactly, so this picks the int constructor and not the const char*
// one.
Ondalik::Ondalik() : Ondalik(0) {}

Ondalik::Ondalik(int deger) : Ondalik(static_cast<qint64>(deger)) {}

Ondalik::Ondalik(qint64 deger)
{
    yaz(w_, bid128_from_int64(static_cast<BID_SINT64>(deger)));
}

Ondalik::Ondalik(const char* sabit)
{
    const auto o = oku(QString::fromLatin1(sabit));
    Q_ASSERT_X(o.has_value(), "Ondalik", "unreadable decimal literal");
    *this = o.value_or(Ondalik());
}

std::optional<Ondalik> Ondalik::oku(QStringView metin)
{
    // Grammar check first: the library's own reader accepts words (inf, nan) and is lenient.
    const qsizetype n = metin.size();
    qsizetype i = 0;
    bool eksi = false;
    if (i < n && (metin[i] == u'+' || metin[i] == u'-')) {
        eksi = metin[i] == u'-';
        ++i;
    }
    // Digits are collected without the point, and kesir counts those after it: "1.50" gives "150"
    // and 2, hence 150E-2, which keeps the trailing zero.
    std::string rakamlar;
    int kesir = 0;
    bool rakam_var = false;
    while (i < n && metin[i] >= u'0' && metin[i] <= u'9') {
        rakamlar.push_back(char(metin[i].unicode()));
        rakam_var = true;
        ++i;
    }
    if (i < n && metin[i] == u'.') {
        ++i;
        while (i < n && metin[i] >= u'0' && metin[i] <= u'9') {
            rakamlar.push_back(char(metin[i].unicode()));
            ++kesir;
            rakam_var = true;
            ++i;
        }
    }
    if (!rakam_var)
        return std::nullopt;
    long long us = 0;
    if (i < n && (metin[i] == u'e' || metin[i] == u'E')) {
        ++i;
        bool us_eksi = false;
        if (i < n && (metin[i] == u'+' || metin[i] == u'-')) {
            us_eksi = metin[i] == u'-';
            ++i;
        }
        bool us_rakami = false;
        while (i < n && metin[i] >= u'0' && metin[i] <= u'9') {
            us = us * 10 + (metin[i].unicode() - u'0');
            us_rakami = true;
            // Checked at each digit, so us cannot overflow however long the exponent text is.
            if (us > 100000)   // far outside any representable exponent
                return std::nullopt;
            ++i;
        }
        if (!us_rakami)
            return std::nullopt;
        if (us_eksi)
            us = -us;
    }
    // Whatever is left over, such as a blank or a second point, refuses the whole text.
    if (i != n)
        return std::nullopt;

    // Leading zeros carry no digit; significant digits beyond 34 would be rounded away.
    const auto ilk = rakamlar.find_first_not_of('0');
    std::string katsayi = ilk == std::string::npos ? std::string("0") : rakamlar.substr(ilk);
    long long son_us = us - kesir;
    // Trailing zeros count as digits here: 1 followed by 34 zeros has 35 digits and gives nothing.
    if (katsayi.size() > std::size_t(AZAMI_BASAMAK))
        return std::nullopt;
    const long long duzeltilmis = son_us + static_cast<long long>(katsayi.size()) - 1;
    if (katsayi != "0" && (duzeltilmis > AZAMI_US || son_us < ASGARI_US))
        return std::nullopt;
    if (katsayi == "0") {
        // Zero keeps its exponent, clamped into range (0E-99999 is just zero).
        son_us = std::max<long long>(ASGARI_US, std::min<long long>(son_us, AZAMI_US - AZAMI_BASAMAK + 1));
    } else if (son_us > AZAMI_US - AZAMI_BASAMAK + 1) {
        // The largest exponent accepted for the last digit is 6111 - 34 + 1 = 6078, so "1e6078"
        // reads and "1e6079" gives nothing.
        return std::nullopt;
    }
    const std::string metin_ = std::string(eksi ? "-" : "") + katsayi + "E" + std::to_string(son_us);
    _IDEC_flags bayrak = 0;
    const BID_UINT128 x = bid128_from_string(const_cast<char*>(metin_.c_str()), YAKIN_CIFT, &bayrak);
    // A text the library could not take over exactly is refused, never silently rounded.
    if (bayrak & (BID_INEXACT_EXCEPTION | BID_OVERFLOW_EXCEPTION | BID_UNDERFLOW_EXCEPTION | BID_INVALID_EXCEPTION))
        return std::nullopt;
    Ondalik d;
    yaz(d.w_, x);
    return d;
}

std::optional<Ondalik> Ondalik::ciftten(double deger)
{
    if (!qIsFinite(deger))
        return std::nullopt;
    // Large values come out as "1e+20", which oku accepts; the result then has the exponent 20 and
    // a single digit.
    return oku(QString::number(deger, 'g', QLocale::FloatingPointShortest));
}

Ondalik Ondalik::operator+(const Ondalik& b) const
{
    _IDEC_flags bayrak = 0;
    Ondalik r;
    yaz(r.w_, bid128_add(ham(w_), ham(b.w_), YAKIN_CIFT, &bayrak));
    return r;
}

Ondalik Ondalik::operator-(const Ondalik& b) const
{
    _IDEC_flags bayrak = 0;
    Ondalik r;
    yaz(r.w_, bid128_sub(ham(w_), ham(b.w_), YAKIN_CIFT, &bayrak));
    return r;
}

// Exponents add up while the digits fit: 1.50 * 2.0 is 3.000, so products gain decimals until
// yuvarla cuts them.
Ondalik Ondalik::operator*(const Ondalik& b) const
{
    _IDEC_flags bayrak = 0;
    Ondalik r;
    yaz(r.w_, bid128_mul(ham(w_), ham(b.w_), YAKIN_CIFT, &bayrak));
    return r;
}

Ondalik Ondalik::operator/(const Ondalik& b) const
{
    Q_ASSERT_X(!b.sifir_mi(), "Ondalik", "division by zero");
    if (b.sifir_mi())
        return Ondalik();
    _IDEC_flags bayrak = 0;
    Ondalik r;
    yaz(r.w_, bid128_div(ham(w_), ham(b.w_), YAKIN_CIFT, &bayrak));
    return r;
}

Ondalik Ondalik::operator-() const
{
    Ondalik r;
    yaz(r.w_, bid128_negate(ham(w_)));
    return r;
}

Ondalik Ondalik::bolu(const Ondalik& b, int anlamli_basamak) const
{
    Q_ASSERT_X(!b.sifir_mi(), "Ondalik", "division by zero");
    if (b.sifir_mi())
        return Ondalik();
    // At 34 digits or more the plain division already rounds just once, to the nearest.
    if (anlamli_basamak >= AZAMI_BASAMAK)
        return *this / b;
    // Rounding the 34-digit nearest quotient again could round twice. Truncate to 34
    // digits instead; the only truncated tail that hides which side of the half the true
    // quotient lies on is an exact "5000...": nudge it by one unit away from zero.
    _IDEC_flags bayrak = 0;
    BID_UINT128 q = bid128_div(ham(w_), ham(b.w_), SIFIRA_DOGRU, &bayrak);
    Ondalik r;
    yaz(r.w_, q);
    // Only an inexact quotient needs the nudge. An exact 1.25 cut to two digits is a real tie and
    // goes to the even 1.2; a quotient just above it, truncated to 1.25000..., must become 1.3.
    if (bayrak & BID_INEXACT_EXCEPTION) {
        const Parcalar p = parcala(q);
        if (p.rakamlar.size() > std::size_t(anlamli_basamak)) {
            const std::string kuyruk = p.rakamlar.substr(anlamli_basamak);
            if (kuyruk[0] == '5' && kuyruk.find_first_not_of('0', 1) == std::string::npos) {
                const std::string birim = std::string(p.eksi ? "-" : "") + "1E" + std::to_string(p.us);
                _IDEC_flags b2 = 0;
                const BID_UINT128 u = bid128_from_string(const_cast<char*>(birim.c_str()), YAKIN_CIFT, &b2);
                // The unit carries the quotient's sign and stands at its last digit. That digit is
                // 0 or 5, so the addition cannot carry or need a 35th digit.
                yaz(r.w_, bid128_add(q, u, SIFIRA_DOGRU, &b2));
            }
        }
    }
    return r.anlamli(anlamli_basamak);
}

// Also pads: 1.5 to two decimals becomes 1.50, and 2.345 becomes 2.34. A negative basamak rounds
// left of the point, so -2 turns 1250 into 1200.
Ondalik Ondalik::yuvarla(int basamak) const
{
    _IDEC_flags bayrak = 0;
    const BID_UINT128 r = bid128_quantize(ham(w_), on_uzeri(-basamak), YAKIN_CIFT, &bayrak);
    // Raised when the result would not fit: 1E33 with two decimals would need 36 digits.
    if (bayrak & BID_INVALID_EXCEPTION)
        return *this;
    Ondalik d;
    yaz(d.w_, r);
    return d;
}

Ondalik Ondalik::anlamli(int n) const
{
    const Parcalar p = parcala(ham(w_));
    // Values that are short enough are not padded, unlike in yuvarla.
    if (!p.sonlu || int(p.rakamlar.size()) <= n)
        return *this;
    // Exponent of the first digit. For 123.45 and n = 3 it is -2 + 5 - 1 = 2, so quantizing to
    // exponent 2 - 3 + 1 = 0 gives 123.
    const int duzeltilmis = p.us + int(p.rakamlar.size()) - 1;
    _IDEC_flags bayrak = 0;
    const BID_UINT128 r = bid128_quantize(ham(w_), on_uzeri(duzeltilmis - n + 1), YAKIN_CIFT, &bayrak);
    if (bayrak & BID_INVALID_EXCEPTION)
        return *this;
    Ondalik d;
    yaz(d.w_, r);
    return d;
}

int Ondalik::isaret() const
{
    const BID_UINT128 x = ham(w_);
    // Zero is tested before the sign, since a negative zero has its sign bit set too.
    if (bid128_isZero(x))
        return 0;
    return bid128_isSigned(x) ? -1 : 1;
}

Ondalik Ondalik::mutlak() const
{
    Ondalik r;
    yaz(r.w_, bid128_abs(ham(w_)));
    return r;
}

int Ondalik::us() const
{
    return parcala(ham(w_)).us;
}

QString Ondalik::metin() const
{
    const Parcalar p = parcala(ham(w_));
    std::string s;
    if (p.us >= 0) {
        s = p.rakamlar;
        // A zero with a positive exponent stays "0" instead of growing into "000".
        if (p.rakamlar != "0")
            s.append(std::size_t(p.us), '0');
    } else {
        const int kesir = -p.us;
        std::string r = p.rakamlar;
        // Pads so that one digit stands before the point: 1E-3 becomes "0001", then "0.001".
        if (int(r.size()) <= kesir)
            r.insert(0, std::size_t(kesir - int(r.size()) + 1), '0');
        s = r.substr(0, r.size() - kesir) + "." + r.substr(r.size() - kesir);
    }
    // True when nothing but zeros and the point is left, so -0.00 prints as "0.00".
    const bool sifir = s.find_first_not_of("0.") == std::string::npos;
    if (p.eksi && !sifir)
        s.insert(0, 1, '-');
    return QString::fromLatin1(s.c_str());
}

QString Ondalik::sade_metin() const
{
    QString s = metin();
    // Without a point the zeros belong to the whole number; stripping them would turn 1000 into 1.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

// Nearest double, so digits can be lost and two different decimals may give the same result.
double Ondalik::cift() const
{
    _IDEC_flags bayrak = 0;
    return bid128_to_binary64(ham(w_), YAKIN_CIFT, &bayrak);
}

// Compares values, not bits, because 1.5 and 1.50 are equal but stored differently.
bool Ondalik::operator==(const Ondalik& b) const
{
    _IDEC_flags bayrak = 0;
    return bid128_quiet_equal(ham(w_), ham(b.w_), &bayrak) != 0;
}

// The header builds >, <= and >= on this operator, so a change here alters them all.
bool Ondalik::operator<(const Ondalik& b) const
{
    _IDEC_flags bayrak = 0;
    return bid128_quiet_less(ham(w_), ham(b.w_), &bayrak) != 0;
}
