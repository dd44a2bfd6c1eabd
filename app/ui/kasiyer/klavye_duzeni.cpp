/*
 * Holds the letter tables of the on-screen keyboard and cuts them into key rows. The alphabet
 * lookup and the Latin test read the same shared table, so a language code it lacks is served A to
 * Z and counts as Latin.
 */
#include "klavye_duzeni.h"

namespace klavye_duzeni {

const QHash<QString, QString>& HARFLER()
{
    static const QHash<QString, QString> h{
        {QStringLiteral("tr"), LATIN_YEDEK + QStringLiteral("ÇĞİÖŞÜ")},
        {QStringLiteral("en"), LATIN_YEDEK},
        {QStringLiteral("de"), LATIN_YEDEK + QStringLiteral("ÄÖÜß")},
        {QStringLiteral("bs"), LATIN_YEDEK + QStringLiteral("ČĆĐŠŽ")},
        {QStringLiteral("hr"), LATIN_YEDEK + QStringLiteral("ČĆĐŠŽ")},
        {QStringLiteral("sq"), LATIN_YEDEK + QStringLiteral("ËÇ")},
        {QStringLiteral("ro"), LATIN_YEDEK + QStringLiteral("ĂÂÎȘȚ")},
        {QStringLiteral("pl"), LATIN_YEDEK + QStringLiteral("ĄĆĘŁŃÓŚŹŻ")},
        {QStringLiteral("bg"), QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ")},
        {QStringLiteral("sr"), QStringLiteral("АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ")},
        {QStringLiteral("mk"), QStringLiteral("АБВГДЃЕЖЗЅИЈКЛЉМНЊОПРСТЌУФХЦЧЏШ")},
        {QStringLiteral("ar"), QStringLiteral("ابتثجحخدذرزسشصضطظعغفقكلمنهوي")},
    };
    return h;
}

QString harfler(const QString& dil_kodu)
{
    return HARFLER().value(dil_kodu, LATIN_YEDEK);
}

QString ek_harfler(const QString& dil_kodu)
{
    // Without them names such as «فاطمة» or «أحمد» cannot be written.
    if (dil_kodu == QLatin1String("ar"))
        return QStringLiteral("ةىءأإآؤئ");
    return {};
}

bool latin_mi(const QString& dil_kodu)
{
    // Every letter beyond A to Z that a Latin alphabet of the table uses must stand here too: one
    // left out makes its whole language count as non-Latin.
    static const QString ek_latin = QStringLiteral("ÇĞİÖŞÜÄßČĆĐŠŽËĂÂÎȘȚĄĘŁŃÓŚŹŻ");
    for (const QChar c : harfler(dil_kodu)) {
        if (!LATIN_YEDEK.contains(c) && !ek_latin.contains(c))
            return false;
    }
    return true;
}

QStringList satirlara_bol(const QString& harfler, int tus_sayisi)
{
    QStringList satirlar;
    // At least one letter a row, since a step of 0 would never end the loop. A to Z in tens gives
    // rows of 10, 10 and 6 letters; an empty text gives no rows.
    const int n = std::max(1, tus_sayisi);
    for (int i = 0; i < harfler.size(); i += n)
        satirlar << harfler.mid(i, n);
    return satirlar;
}

} // namespace klavye_duzeni
