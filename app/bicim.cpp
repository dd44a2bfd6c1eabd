/*
 * Converts texts, JSON values and variants to exact decimals and writes decimals back with grouped
 * thousands. The typed overloads unwrap their value and end in a text reader or a direct
 * conversion. A missing value travels as nullopt, distinct from zero, until the writer replaces it
 * with the caller's `bos`.
 */
#include "bicim.h"

#include <QLocale>

namespace bicim_ic {

bool sadece_rakam(const QString& s)
{
    // Empty counts as not numeric, so girdi_oku leaves the point of ".500" as a decimal one.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString bosluksuz(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (!c.isSpace())
            r.append(c);
    return r;
}

} // namespace bicim_ic

std::optional<Ondalik> sayi_oku(const QString& metin)
{
    QString s = metin.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // A comma makes every point a thousands mark: "1.234,5" becomes "1234.5". Without one, "1.234"
    // keeps its point here, whereas girdi_oku reads 1234.
    if (s.contains(u',')) {
        s.remove(u'.');
        s.replace(u',', u'.');
    }
    return Ondalik::oku(s);
}

std::optional<Ondalik> sayi_oku(const char* metin) { return sayi_oku(QString::fromUtf8(metin)); }
std::optional<Ondalik> sayi_oku(const Ondalik& deger) { return deger; }
std::optional<Ondalik> sayi_oku(const std::optional<Ondalik>& deger) { return deger; }
std::optional<Ondalik> sayi_oku(double deger) { return Ondalik::ciftten(deger); }
std::optional<Ondalik> sayi_oku(int deger) { return Ondalik(deger); }
std::optional<Ondalik> sayi_oku(qint64 deger) { return Ondalik(deger); }

QString deger_metni(const QJsonValue& deger)
{
    if (deger.isString())
        return deger.toString();
    if (deger.isNull() || deger.isUndefined())
        return QString();
    return deger.toVariant().toString();
}

std::optional<Ondalik> sayi_oku(const QJsonValue& deger)
{
    switch (deger.type()) {
    case QJsonValue::Double: {
        // Qt keeps integers that fit exactly; take those digit for digit.
        const double d = deger.toDouble();
        // For 2.5 toInteger yields its default 0, which differs from 2.5, so ciftten takes over;
        // 3.0 yields 3 and stays an integer.
        const qint64 tam = deger.toInteger(0);
        if (double(tam) == d && (tam != 0 || d == 0.0))
            return Ondalik(tam);
        return Ondalik::ciftten(d);
    }
    case QJsonValue::String:
        return sayi_oku(deger.toString());
    default:
        return std::nullopt;
    }
}

std::optional<Ondalik> sayi_oku(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return std::nullopt;
    // canConvert alone would also admit types that merely convert; the type check takes just a
    // stored Ondalik, unchanged.
    if (deger.canConvert<Ondalik>() && deger.metaType() == QMetaType::fromType<Ondalik>())
        return deger.value<Ondalik>();
    switch (deger.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
        return Ondalik(deger.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Ondalik::ciftten(deger.toDouble());
    case QMetaType::QString:
        return sayi_oku(deger.toString());
    case QMetaType::QJsonValue:
        return sayi_oku(deger.toJsonValue());
    default:
        return std::nullopt;
    }
}

std::optional<Ondalik> girdi_oku(const QString& metin)
{
    QString s = bicim_ic::bosluksuz(metin.trimmed());
    if (s.isEmpty())
        return std::nullopt;
    if (s.contains(u',')) {
        s.remove(u'.');
        s.replace(u',', u'.');
    } else if (s.count(u'.') > 1) {
        // A number has one decimal point at most, so several can only group: "1.234.567" is
        // 1234567.
        s.remove(u'.');
    } else if (s.count(u'.') == 1) {
        const qsizetype nokta = s.indexOf(u'.');
        const QString once = s.left(nokta);
        const QString sonra = s.mid(nokta + 1);
        // Signs are stripped from this copy for the digit test alone; `once` keeps them, so
        // "-1.234" becomes "-1234".
        QString govde = once;
        while (!govde.isEmpty() && (govde.front() == u'+' || govde.front() == u'-'))
            govde.remove(0, 1);
        while (!govde.isEmpty() && (govde.back() == u'+' || govde.back() == u'-'))
            govde.chop(1);
        // Exactly three digits after a lone point mean thousands: "1.234" is 1234, while "1.23"
        // and "1.5" keep their decimals.
        if (sonra.size() == 3 && bicim_ic::sadece_rakam(sonra) && bicim_ic::sadece_rakam(govde))
            s = once + sonra;
    }
    return Ondalik::oku(s);
}

std::optional<Ondalik> girdi_oku(const char* metin) { return girdi_oku(QString::fromUtf8(metin)); }

std::optional<Ondalik> girdi_oku(const QJsonValue& deger)
{
    if (deger.isString())
        return girdi_oku(deger.toString());
    return sayi_oku(deger);
}

std::optional<Ondalik> girdi_oku(const QVariant& deger)
{
    // Texts must be caught here, bare or inside a QJsonValue, because sayi_oku would read their
    // lone point as decimal.
    if (deger.typeId() == QMetaType::QString)
        return girdi_oku(deger.toString());
    if (deger.typeId() == QMetaType::QJsonValue)
        return girdi_oku(deger.toJsonValue());
    return sayi_oku(deger);
}

QString sayi_yaz_degeri(const std::optional<Ondalik>& deger, int azami_basamak, const QString& bos)
{
    if (!deger)
        return bos;
    Ondalik d = *deger;
    if (azami_basamak >= 0)
        d = d.yuvarla(azami_basamak);
    // The sign is taken after rounding, so it belongs to the value actually shown.
    const bool eksi = d.isaret() < 0;
    // Grouping needs bare digits: with the minus left in, -123456 would come out as "-.123.456".
    const QString duz = d.mutlak().sade_metin();
    const qsizetype nokta = duz.indexOf(u'.');
    const QString tam = nokta < 0 ? duz : duz.left(nokta);
    const QString kesir = nokta < 0 ? QString() : duz.mid(nokta + 1);
    QString gruplu;
    const qsizetype n = tam.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes in wherever the digits left are a multiple of three: for 1234567 before i =
        // 1 and i = 4, giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            gruplu.append(u'.');
        gruplu.append(tam[i]);
    }
    QString sonuc = eksi ? QStringLiteral("-") + gruplu : gruplu;
    if (!kesir.isEmpty())
        sonuc += u',' + kesir;
    return sonuc;
}

QString donem_etiketi(const QJsonObject& donem)
{
    const QString ad = donem.value(QStringLiteral("ad")).toString().trimmed();
    if (!ad.isEmpty()) {
        QString kalan = ad;
        kalan.remove(u'-');
        kalan.remove(u' ');
        // A name of digits, hyphens and spaces, such as "2024-2025", gives way to the dates and
        // returns only when they don't span two different years.
        if (!bicim_ic::sadece_rakam(kalan))
            return ad;
    }
    const QString bas = donem.value(QStringLiteral("baslangic_tarihi")).toString().left(4);
    const QString bit = donem.value(QStringLiteral("bitis_tarihi")).toString().left(4);
    if (!bas.isEmpty() && !bit.isEmpty() && bas != bit)
        return bas + u'-' + bit;
    if (!ad.isEmpty())
        return ad;
    // Reached without a name: a start year stands alone when the end is missing or in the same
    // year; an end year alone gives the dash.
    if (!bas.isEmpty())
        return bas;
    return QStringLiteral("—");
}
