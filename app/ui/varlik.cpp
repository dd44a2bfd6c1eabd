/*
 * Finds asset files by trying a short list of folders in order, and builds the flag lookups on
 * that one search; failure shows as an empty path or icon.
 */
#include "varlik.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace varlik {

QString yol(const QString& ad)
{
    // No climbing out of the folder with a name taken from elsewhere (a language code).
    if (ad.isEmpty() || ad.contains(QLatin1String("..")) || QDir::isAbsolutePath(ad))
        return {};
    // The first folder that has the file wins, so one beside the program hides the same name in
    // the build or source folders.
    QStringList klasorler;
    if (QCoreApplication::instance())
        klasorler << QCoreApplication::applicationDirPath() + QStringLiteral("/varliklar");
#ifdef TARVELO_DERLEME_VARLIKLAR
    klasorler << QStringLiteral(TARVELO_DERLEME_VARLIKLAR);
#endif
#ifdef TARVELO_KAYNAK_VARLIKLAR
    klasorler << QStringLiteral(TARVELO_KAYNAK_VARLIKLAR);
#endif
    for (const QString& k : klasorler) {
        const QString tam = QDir(k).filePath(ad);
        if (QFileInfo(tam).isFile())
            return tam;
    }
    return {};
}

QString bayrak_yolu(const QString& dil_kodu)
{
    // Only two or three small letters pass: "de" becomes "bayraklar/de.svg", "DE" gives an empty
    // path.
    static const QRegularExpression kod_bicimi(QStringLiteral("^[a-z]{2,3}$"));
    if (!kod_bicimi.match(dil_kodu).hasMatch())
        return {};
    return yol(QStringLiteral("bayraklar/") + dil_kodu + QStringLiteral(".svg"));
}

QIcon bayrak(const QString& dil_kodu)
{
    const QString y = bayrak_yolu(dil_kodu);
    return y.isEmpty() ? QIcon() : QIcon(y);
}

} // namespace varlik
