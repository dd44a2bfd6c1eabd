/*
 * Reads the fields of one JSON body and converts dates, amounts and other values between text and
 * their stored form. Each reader notes its key in `okunan_` and puts failures into the shared
 * error list, returning nothing for a bad value. Handlers therefore call `bitir` after the last
 * reader and before using the results. The functions in `deger` keep no state and report failure
 * through their return value.
 */
#include "govde.h"

#include "ondalik.h"

#include <QJsonValue>
#include <QRegularExpression>

// Does not mark the key as read, so a reader must still take it before `bitir`. Zero, false and an
// empty list are not blank.
bool Govde::bos_mu(const QString& k) const
{
    const QJsonValue v = o_.value(k);
    if (v.isUndefined() || v.isNull())
        return true;
    return v.isString() && v.toString().trimmed().isEmpty();
}

void Govde::yoksay(const QStringList& anahtarlar)
{
    for (const QString& k : anahtarlar)
        okunan_.insert(k);
}

void Govde::sunucunun(const QStringList& anahtarlar)
{
    for (const QString& k : anahtarlar) {
        // Marked even when it is refused, so that `bitir` does not add a second error for the same
        // key. A null value counts as sent too.
        okunan_.insert(k);
        if (o_.contains(k))
            h_.govde(k, mesaj::SUNUCU_BELIRLER);
    }
}

void Govde::yasak(const QString& k, const QString& m)
{
    okunan_.insert(k);
    if (o_.contains(k))
        h_.govde(k, m);
}

std::optional<QString> Govde::metin(const QString& k, int azami, const QString& azami_mesaj)
{
    okunan_.insert(k);
    const QJsonValue v = o_.value(k);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString()) {
        h_.govde(k, mesaj::METIN_OLMALI);
        return std::nullopt;
    }
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The limit applies to the trimmed text, and 0 means no limit. The size is in UTF-16 units, so
    // an emoji counts as two or more.
    if (azami > 0 && t.size() > azami) {
        h_.govde(k, azami_mesaj.isEmpty() ? QStringLiteral("En fazla %1 karakter olabilir.").arg(azami) : azami_mesaj);
        return std::nullopt;
    }
    return t;
}

QString Govde::zorunlu_metin(const QString& k, const QString& eksik, int azami, const QString& azami_mesaj)
{
    // `metin` has already reported a wrong type, so the "missing" message would be a second error
    // for one mistake. The check on `h_` does the same for a text that is too long.
    const bool yanlis_tur = o_.contains(k) && !o_.value(k).isNull() && !o_.value(k).isString();
    const auto t = metin(k, azami, azami_mesaj);
    if (!t && !yanlis_tur && !h_.var(k))
        h_.govde(k, eksik);
    // After a failure this is an empty text, which the caller must not use before `bitir` has run.
    return t.value_or(QString());
}

std::optional<bool> Govde::mantiksal(const QString& k)
{
    okunan_.insert(k);
    const QJsonValue v = o_.value(k);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isBool()) {
        h_.govde(k, mesaj::MANTIKSAL_OLMALI);
        return std::nullopt;
    }
    return v.toBool();
}

std::optional<QDate> Govde::tarih(const QString& k, const QString& m)
{
    okunan_.insert(k);
    const QJsonValue v = o_.value(k);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    // Unlike `metin`, an empty text is an error here; only an absent or null key means no date.
    const auto d = v.isString() ? deger::tarih_oku(v.toString()) : std::nullopt;
    if (!d)
        h_.govde(k, m);
    return d;
}

std::optional<QString> Govde::kimlik(const QString& k) { return metin(k); }

void Govde::bitir()
{
    // A key whose reader has not run yet would be reported as unknown, so this comes after all the
    // readers.
    for (auto it = o_.begin(); it != o_.end(); ++it)
        if (!okunan_.contains(it.key()))
            h_.govde(it.key(), mesaj::BILINMEYEN_ALAN);
    h_.firlat();
}

namespace deger {

std::optional<QDate> tarih_oku(const QString& metin)
{
    static const QRegularExpression bicim(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})$)"));
    const auto m = bicim.match(metin.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The calendar check refuses days the pattern lets through, such as 2023-02-29.
    const int y = m.captured(1).toInt(), a = m.captured(2).toInt(), g = m.captured(3).toInt();
    // A year outside 1900 to 2999 is a typing slip (26 for 2026), never a trading day.
    if (y < 1900 || y > 2999 || !QDate::isValid(y, a, g))
        return std::nullopt;
    return QDate(y, a, g);
}

// Zero padding makes text order equal date order, and `tarih_oku` reads the result back: 5 March
// 2024 gives 2024-03-05.
QString tarih_yaz(const QDate& d)
{
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Sets `kurus` only when the result is `Yok`. "1250.5" gives 125050, "12.345" is `CokOndalik`, and
// "-5" is `SifirVeyaEksi` even with `sifir_olur`.
TutarHatasi kurus_oku(const QJsonValue& v, qint64& kurus, bool sifir_olur)
{
    std::optional<Ondalik> o;
    if (v.isString()) {
        static const QRegularExpression duz(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
        const QString t = v.toString().trimmed();
        if (!duz.match(t).hasMatch())
            return TutarHatasi::Gecersiz;
        o = Ondalik::oku(t);
    } else if (v.isDouble()) {
        o = Ondalik::ciftten(v.toDouble());
    }
    // Null, booleans, lists and objects end here too, since neither branch reads them.
    if (!o)
        return TutarHatasi::Gecersiz;
    static const Ondalik AZAMI("999999999999.99");
    // Tested before the conversion to cents, so the result has at most 14 digits and fits a
    // qint64.
    if (o->mutlak() > AZAMI)
        return TutarHatasi::CokBuyuk;
    // A third decimal leaves a fraction after the multiplication: 12.345 becomes 1234.5, which
    // differs from its rounded value.
    const Ondalik k = *o * 100;
    if (k != k.yuvarla(0))
        return TutarHatasi::CokOndalik;
    if (o->isaret() < 0 || (!sifir_olur && o->sifir_mi()))
        return TutarHatasi::SifirVeyaEksi;
    kurus = k.yuvarla(0).sade_metin().toLongLong();
    return TutarHatasi::Yok;
}

QString kurus_metni(qint64 kurus) { return (Ondalik(kurus) / 100).yuvarla(2).metin(); }

QString kurus_gosterim(qint64 kurus)
{
    // The sign is taken off before grouping, otherwise -123456 would become "-.123.456".
    const QString m = kurus_metni(kurus < 0 ? -kurus : kurus);
    const int nokta = int(m.indexOf(QLatin1Char('.')));
    QString tam = m.left(nokta);
    // Works from the right so that the earlier positions stay valid: 1234567 becomes 1234.567,
    // then 1.234.567.
    for (int i = int(tam.size()) - 3; i > 0; i -= 3)
        tam.insert(i, QLatin1Char('.'));
    return (kurus < 0 ? QStringLiteral("-") : QString()) + tam + QLatin1Char(',') + m.mid(nokta + 1);
}

std::optional<QString> para_birimi(const QString& metin)
{
    const QString t = metin.trimmed().toUpper();
    static const QRegularExpression uc(QStringLiteral("^[A-Z]{3}$"));
    if (!uc.match(t).hasMatch())
        return std::nullopt;
    return t;
}

bool eposta_gecerli(const QString& metin)
{
    const QString t = metin.trimmed();
    const int at = int(t.lastIndexOf(QLatin1Char('@')));
    return at >= 0 && t.indexOf(QLatin1Char('.'), at + 1) > at;
}

QString ad_anahtari(const QString& ad)
{
    QString t = ad.trimmed();
    // Other letters stay as they are, so "ŞAHİN" gives "Şahİn". Stored keys depend on this exact
    // mapping.
    for (QChar& c : t)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return t;
}

// Nothing is trimmed and only ASCII digits count: "0042" passes, "42 " does not.
bool dort_rakam(const QString& metin)
{
    if (metin.size() != 4)
        return false;
    for (QChar c : metin)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return true;
}

} // namespace deger
