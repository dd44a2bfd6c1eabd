/*
 * Gives the cashier terminal's settings as typed values: a getter fetches one key of the
 * KASIYER_ALANI area, puts a default in place of a missing value and bounds what it must before
 * handing it out, and a setter writes to the same key. The object holds no state of its own, so
 * calls may come in any order. Bounds are applied again on reading because the store can hold
 * values that did not come through these setters.
 */
#include "kasiyer_ayarlari.h"

#include "yerel_ayarlar.h"

#include <QVariant>
#include <algorithm>

namespace kasiyer_ayarlari_ic {
QString k(const char* a) { return QString::fromLatin1(a); }
// Upper case, then A4 unless it is exactly A5.
QString kagit(const QString& s)
{
    const QString b = s.toUpper();
    return b == u"A5" ? b : QStringLiteral("A4");
}
} // namespace kasiyer_ayarlari_ic

using kasiyer_ayarlari_ic::k;

std::optional<QString> KasiyerAyarlari::depo_id() const
{
    const auto v = yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::DEPO_ID));
    if (!v || v->isEmpty())
        return std::nullopt;
    return v;
}

QString KasiyerAyarlari::depo_adi() const
{
    return yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::DEPO_ADI)).value_or(QString());
}

void KasiyerAyarlari::depoyu_kaydet(const QString& id, const QString& ad)
{
    // Both keys go through one opened store and one sync, so the id and the name shown for it are
    // flushed together.
    auto s = yerel_ayarlar::ac(KASIYER_ALANI);
    s->setValue(k(anahtar::DEPO_ID), id);
    s->setValue(k(anahtar::DEPO_ADI), ad);
    s->sync();
}

int KasiyerAyarlari::kilit_dakika() const
{
    // The clamp works in 64 bits before the cast to int: a stored 5000000000 reads as 2147483647
    // instead of wrapping.
    const auto v = yerel_ayarlar::tam_sayi(KASIYER_ALANI, k(anahtar::KILIT_DAKIKA));
    if (!v)
        return 5;
    // A hand-edited number beyond the int range keeps its sign: huge stays on, very
    // negative stays off.
    return int(std::clamp<qint64>(*v, std::numeric_limits<int>::min(), KILIT_DAKIKA_EN_COK));
}

void KasiyerAyarlari::kilit_dakika_yaz(int dakika)
{
    // A negative number is stored as 0, so -3 and 0 leave the same "off" behind.
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::KILIT_DAKIKA), std::max(0, dakika));
}

int KasiyerAyarlari::onay_dakika() const
{
    const auto v = yerel_ayarlar::tam_sayi(KASIYER_ALANI, k(anahtar::ONAY_DAKIKA));
    // A stored 0 reads as 1 and a stored 9 as 5.
    return v ? int(std::clamp<qint64>(*v, 1, 5)) : 1;
}

void KasiyerAyarlari::onay_dakika_yaz(int dakika)
{
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::ONAY_DAKIKA), std::clamp(dakika, 1, 5));
}

bool KasiyerAyarlari::fis_basligi() const
{
    auto s = yerel_ayarlar::ac(KASIYER_ALANI);
    const QString a = k(anahtar::FIS_BASLIGI);
    if (!s->contains(a))
        return false;
    // The stored type decides, so the raw value is needed: the number 2 is on, while the text "2"
    // falls through to the comparison below and is off.
    const QVariant v = s->value(a);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    default:
        break;
    }
    const QString m = v.toString().trimmed().toLower();
    return m == u"true" || m == u"1" || m == u"yes";
}

void KasiyerAyarlari::fis_basligi_yaz(bool acik)
{
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_BASLIGI), acik);
}

QString KasiyerAyarlari::yazici_adi() const
{
    return yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::YAZICI_ADI)).value_or(QString());
}

void KasiyerAyarlari::yazici_adi_yaz(const QString& ad)
{
    // A name of blanks alone is stored empty, which means asking at every print.
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::YAZICI_ADI), ad.trimmed());
}

int KasiyerAyarlari::fis_genisligi_mm() const
{
    const auto v = yerel_ayarlar::tam_sayi(KASIYER_ALANI, k(anahtar::FIS_GENISLIGI_MM));
    // These bounds only keep the cast from wrapping; a stored -10 comes back as -10.
    return v ? int(std::clamp<qint64>(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) : 80;
}

void KasiyerAyarlari::fis_genisligi_mm_yaz(int mm)
{
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_GENISLIGI_MM), mm);
}

QString KasiyerAyarlari::fis_kagidi() const
{
    return kasiyer_ayarlari_ic::kagit(yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::FIS_KAGIDI)).value_or(QString()));
}

void KasiyerAyarlari::fis_kagidi_yaz(const QString& kagit)
{
    // The parameter hides the helper of the same name, hence the full qualification. "a5" is
    // stored as "A5", anything unknown as "A4".
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_KAGIDI), kasiyer_ayarlari_ic::kagit(kagit));
}
