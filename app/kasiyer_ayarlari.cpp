#include "kasiyer_ayarlari.h"

#include "yerel_ayarlar.h"

#include <algorithm>

namespace kasiyer_ayarlari_ic {
QString k(const char* a) { return QString::fromLatin1(a); }
QString kagit(const QString& s)
{
    const QString b = s.trimmed().toUpper();
    return b == u"A5" ? b : QStringLiteral("A4");
}
} // namespace kasiyer_ayarlari_ic

using kasiyer_ayarlari_ic::k;

QString KasiyerAyarlari::depo_id() const
{
    return yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::DEPO_ID)).value_or(QString()).trimmed();
}

QString KasiyerAyarlari::depo_adi() const
{
    return yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::DEPO_ADI)).value_or(QString());
}

void KasiyerAyarlari::depoyu_kaydet(const QString& id, const QString& ad)
{
    auto s = yerel_ayarlar::ac(KASIYER_ALANI);
    s->setValue(k(anahtar::DEPO_ID), id);
    s->setValue(k(anahtar::DEPO_ADI), ad);
    s->sync();
}

int KasiyerAyarlari::kilit_dakika() const
{
    const auto v = yerel_ayarlar::tam_sayi(KASIYER_ALANI, k(anahtar::KILIT_DAKIKA));
    return v ? int(std::max<qint64>(0, *v)) : 5;
}

void KasiyerAyarlari::kilit_dakika_yaz(int dakika)
{
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::KILIT_DAKIKA), std::max(0, dakika));
}

int KasiyerAyarlari::onay_dakika() const
{
    const auto v = yerel_ayarlar::tam_sayi(KASIYER_ALANI, k(anahtar::ONAY_DAKIKA));
    return v ? int(std::clamp<qint64>(*v, 1, 5)) : 1;
}

void KasiyerAyarlari::onay_dakika_yaz(int dakika)
{
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::ONAY_DAKIKA), std::clamp(dakika, 1, 5));
}

bool KasiyerAyarlari::fis_basligi() const
{
    const auto m = yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::FIS_BASLIGI));
    if (!m)
        return false;
    const QString s = m->trimmed().toLower();
    return s == u"true" || s == u"1" || s == u"yes";
}

void KasiyerAyarlari::fis_basligi_yaz(bool acik)
{
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_BASLIGI), acik);
}

QString KasiyerAyarlari::yazici_adi() const
{
    return yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::YAZICI_ADI)).value_or(QString()).trimmed();
}

void KasiyerAyarlari::yazici_adi_yaz(const QString& ad)
{
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::YAZICI_ADI), ad.trimmed());
}

int KasiyerAyarlari::fis_genisligi_mm() const
{
    const auto v = yerel_ayarlar::tam_sayi(KASIYER_ALANI, k(anahtar::FIS_GENISLIGI_MM));
    return v && (*v == 58 || *v == 80) ? int(*v) : 80;
}

void KasiyerAyarlari::fis_genisligi_mm_yaz(int mm)
{
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_GENISLIGI_MM), mm == 58 ? 58 : 80);
}

QString KasiyerAyarlari::fis_kagidi() const
{
    return kasiyer_ayarlari_ic::kagit(yerel_ayarlar::metin(KASIYER_ALANI, k(anahtar::FIS_KAGIDI)).value_or(QString()));
}

void KasiyerAyarlari::fis_kagidi_yaz(const QString& kagit)
{
    yerel_ayarlar::yaz(KASIYER_ALANI, k(anahtar::FIS_KAGIDI), kasiyer_ayarlari_ic::kagit(kagit));
}
