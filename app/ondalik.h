#pragma once
// Exact decimal number: every amount, weight and count of the program and of the stand-in
// server. A thin value class over the Intel decimal library's decimal128 (34 significant
// digits, IEEE 754-2008 decimal arithmetic: the exponent is kept, so 1.50 stays 1.50, and
// comparisons are numeric). Every rounding rounds half to even.

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

class Ondalik
{
public:
    Ondalik();                // 0
    Ondalik(int deger);       // whole numbers convert implicitly: toplam + 1, Ondalik(0)
    Ondalik(qint64 deger);
    // A literal of the program itself, such as Ondalik("0.01"); an unreadable text is a
    // programming error (assert) and gives 0.
    explicit Ondalik(const char* sabit);

    // A plain decimal text: optional sign, digits with an optional fraction, optional
    // exponent ("1e3"). No blanks, no group separators, no words for infinity or NaN.
    // An exponent beyond the range of decimal128 or more than 34 significant digits
    // (which would be rounded) give nothing.
    static std::optional<Ondalik> oku(QStringView metin);
    // A binary floating-point number by its shortest text that reads back as the same
    // number (0.1 gives 0.1); infinity and NaN give nothing.
    static std::optional<Ondalik> ciftten(double deger);

    Ondalik operator+(const Ondalik& b) const;
    Ondalik operator-(const Ondalik& b) const;
    Ondalik operator*(const Ondalik& b) const;
    // Quotient to 34 significant digits. Division by zero gives 0 and asserts in debug.
    Ondalik operator/(const Ondalik& b) const;
    Ondalik operator-() const;
    Ondalik& operator+=(const Ondalik& b) { return *this = *this + b; }
    Ondalik& operator-=(const Ondalik& b) { return *this = *this - b; }
    Ondalik& operator*=(const Ondalik& b) { return *this = *this * b; }
    Ondalik& operator/=(const Ondalik& b) { return *this = *this / b; }

    // Quotient rounded once (half to even) to the given number of significant digits.
    Ondalik bolu(const Ondalik& b, int anlamli_basamak) const;
    // Rounded half to even to `basamak` decimals (quantize to 10^-basamak). A value too
    // large for that many decimals in 34 digits is returned unchanged.
    Ondalik yuvarla(int basamak) const;
    // Rounded half to even to at most `n` significant digits.
    Ondalik anlamli(int n) const;

    int isaret() const;           // -1, 0 or 1; zero of either sign is 0
    bool sifir_mi() const { return isaret() == 0; }
    Ondalik mutlak() const;
    int us() const;               // exponent of the last kept digit: 1.50 gives -2
    int kesir_basamagi() const { return us() < 0 ? -us() : 0; }

    // Plain positional text with the exponent kept: "1.50", "-0.001", "1000" for 1e3.
    // Never an exponent, never "-0".
    QString metin() const;
    // The same without trailing zeros of the fraction: "1.5", "1000", "0".
    QString sade_metin() const;
    double cift() const;

    bool operator==(const Ondalik& b) const;
    bool operator!=(const Ondalik& b) const { return !(*this == b); }
    bool operator<(const Ondalik& b) const;
    bool operator>(const Ondalik& b) const { return b < *this; }
    bool operator<=(const Ondalik& b) const { return !(b < *this); }
    bool operator>=(const Ondalik& b) const { return !(*this < b); }

    // Same digits and the same exponent (1.5 and 1.50 are equal but not the same text).
    bool ayni_gosterim(const Ondalik& b) const { return metin() == b.metin(); }

private:
    quint64 w_[2];
};

Q_DECLARE_METATYPE(Ondalik)
