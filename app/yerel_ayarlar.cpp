/*
 * Reads, writes and clears the user's settings, each call on a QSettings of its own opened by ac,
 * so no open store is shared between calls. The typed readers give nothing both for an absent key
 * and for a value that does not fit the type; the numeric ones parse what metin returns. Every
 * writer syncs before its store is closed.
 */
#include "yerel_ayarlar.h"

#include "platform.h"

namespace yerel_ayarlar {

std::unique_ptr<QSettings> ac(const AyarAlani& alan)
{
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                         QString::fromLatin1(alan.kurum), QString::fromLatin1(alan.uygulama));
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The settings are files here (the registry and the preference store elsewhere are the
    // user's own). Qt writes a settings file anew beside the old one and keeps the old
    // file's permissions, but makes a first file under the umask: a file made beforehand,
    // for the user alone, keeps every later write so.
    platform::kullaniciya_ozel_yap(s->fileName(), true);
#endif
    return s;
}

namespace ic {
std::optional<QVariant> ham(const AyarAlani& alan, const QString& anahtar)
{
    auto s = ac(alan);
    if (!s->contains(anahtar))
        return std::nullopt;
    return s->value(anahtar);
}
} // namespace ic

std::optional<QString> metin(const AyarAlani& alan, const QString& anahtar)
{
    const auto v = ic::ham(alan, anahtar);
    // canConvert alone is not enough: Qt counts a string list as convertible to QString, and an
    // INI value with unquoted commas comes back as such a list.
    if (!v || !v->canConvert<QString>() || v->typeId() == QMetaType::QStringList
        || v->typeId() == QMetaType::QVariantList || v->typeId() == QMetaType::QVariantMap)
        return std::nullopt;
    return v->toString();
}

std::optional<qint64> tam_sayi(const AyarAlani& alan, const QString& anahtar)
{
    const auto m = metin(alan, anahtar);
    if (!m)
        return std::nullopt;
    bool tamam = false;
    const qint64 n = m->trimmed().toLongLong(&tamam);
    return tamam ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> ondalikli(const AyarAlani& alan, const QString& anahtar)
{
    const auto m = metin(alan, anahtar);
    if (!m)
        return std::nullopt;
    bool tamam = false;
    const double d = m->trimmed().toDouble(&tamam);
    return tamam && qIsFinite(d) ? std::optional<double>(d) : std::nullopt;
}

std::optional<bool> mantiksal(const AyarAlani& alan, const QString& anahtar)
{
    const auto v = ic::ham(alan, anahtar);
    if (!v)
        return std::nullopt;
    if (v->typeId() == QMetaType::Bool)
        return v->toBool();
    // A text store hands a saved bool back as a string. " TRUE " reads as true and "0" as false,
    // while "2" or "yes" gives nothing rather than a guess.
    const QString m = v->toString().trimmed().toLower();
    if (m == u"true" || m == u"1")
        return true;
    if (m == u"false" || m == u"0")
        return false;
    return std::nullopt;
}

bool var_mi(const AyarAlani& alan, const QString& anahtar)
{
    return ac(alan)->contains(anahtar);
}

void yaz(const AyarAlani& alan, const QString& anahtar, const QVariant& deger)
{
    auto s = ac(alan);
    s->setValue(anahtar, deger);
    s->sync();
}

void sil(const AyarAlani& alan, const QString& anahtar)
{
    auto s = ac(alan);
    // QSettings also removes the keys nested below this one: removing "a" takes "a/b" with it.
    s->remove(anahtar);
    s->sync();
}

void ayarlari_sifirla()
{
    const QString mod = QString::fromLatin1(anahtar::KURULUM_MODU);
    for (const AyarAlani& alan : ALANLAR) {
        auto s = ac(alan);
        std::optional<QVariant> saklanan;
        // Read before clear, which would drop it too. An absent key stays absent instead of being
        // written back as an empty value.
        if (s->contains(mod))
            saklanan = s->value(mod);
        s->clear();
        if (saklanan)
            s->setValue(mod, *saklanan);
        s->sync();
    }
}

void fabrika_ayarlari()
{
    for (const AyarAlani& alan : ALANLAR) {
        auto s = ac(alan);
        // Unlike ayarlari_sifirla, this carries nothing over, the setup mode included.
        s->clear();
        s->sync();
    }
}

} // namespace yerel_ayarlar
