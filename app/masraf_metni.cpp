/*
 * Takes an invoice's number from its JSON and sets it into sentences for the user, worded
 * separately for a purchase and a sale. belge_kimligi yields the number; the other functions take
 * it as an argument.
 */
#include "masraf_metni.h"

#include "ceviri.h"

namespace masraf_metni_ic {
QString alan_metni(const QJsonObject& o, const char* anahtar)
{
    const QJsonValue v = o.value(QLatin1String(anahtar));
    if (v.isString())
        return v.toString().trimmed();
    // A number with a fraction is cut toward zero through the fallback value, so 12.7 gives "12".
    if (v.isDouble())
        return QString::number(v.toInteger(qint64(v.toDouble())));
    return {};
}
} // namespace masraf_metni_ic

QString belge_kimligi(const QJsonObject& fatura, bool alis)
{
    using masraf_metni_ic::alan_metni;
    // alan_metni trims, so a lot of blanks counts as missing and the purchase falls through to
    // fis_no.
    if (alis) {
        if (const QString p = alan_metni(fatura, "parti_no"); !p.isEmpty())
            return p;
    }
    if (const QString f = alan_metni(fatura, "fis_no"); !f.isEmpty())
        return f;
    return QStringLiteral("-");
}

QString belge_ozeti(bool alis, const QString& numara)
{
    return alis ? C("{d1} partili alış", {{"d1", numara}}) : C("{d1} fiş numaralı satış", {{"d1", numara}});
}

QString ait_oldugu_belge(bool alis, const QString& numara)
{
    return alis ? C("{d1} partili alışa ait masraf fişi", {{"d1", numara}}) : C("{d1} fiş numaralı satışa ait masraf fişi", {{"d1", numara}});
}

QString baglanti_metni(bool alis, const QString& numara)
{
    return alis ? C("Bu masraf {d1} partili alışa bağlanacak ve o partinin maliyetine dağıtılacak.", {{"d1", numara}})
                : C("Bu masraf {d1} fiş numaralı satışa bağlanacak.", {{"d1", numara}});
}
