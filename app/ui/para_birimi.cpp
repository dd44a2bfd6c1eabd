/*
 * Supplies currency choices and fills the combo box that shows them. Options come from the
 * tenant's server list or, failing that, the built-in table, and enter the box as label plus code.
 * A refill reads the chosen code, swaps the items and hands the code to kod_sec, which appends it
 * if the new list lacks it, so the choice survives.
 */
#include "para_birimi.h"

#include "api_client.h"
#include "liste_etiketi.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalBlocker>

namespace para_birimi {

QList<ParaSecenegi> kurulum_secenekleri()
{
    QList<ParaSecenegi> sonuc;
    for (const auto& [kod, etiket] : YEDEK_LISTE)
        sonuc.append({kod, C(etiket)});
    return sonuc;
}

QList<ParaSecenegi> secenekleri_getir(const ApiClient& api)
{
    const QString tenant = api.aktif_tenant_id();
    if (tenant.isEmpty())
        return kurulum_secenekleri();
    QJsonArray ogeler;
    try {
        ogeler = api.liste_ogeleri(tenant, LISTE_KODU);
    } catch (const ApiHatasi&) {
        return kurulum_secenekleri();   // no connection, a server error: the built-in list, quietly
    }
    QList<ParaSecenegi> sonuc;
    for (const QJsonValue& o : ogeler) {
        const QJsonObject oge = o.toObject();
        const QJsonValue deger = oge.value(QStringLiteral("deger"));
        // A code sent as a number becomes text through QVariant; a null or missing one ends up
        // empty and is skipped.
        const QString kod = deger.isString() ? deger.toString() : deger.toVariant().toString();
        if (kod.isEmpty())
            continue;
        sonuc.append({kod, etiket(oge)});
    }
    return sonuc.isEmpty() ? kurulum_secenekleri() : sonuc;
}

} // namespace para_birimi

ParaBirimiKutusu::ParaBirimiKutusu(QWidget* ust, int genislik) : QComboBox(ust)
{
    setEditable(false);   // a first letter still jumps through the list
    setMinimumWidth(genislik);
}

void ParaBirimiKutusu::secenekleri_yukle(const ApiClient& api)
{
    secenekleri_koy(para_birimi::secenekleri_getir(api));
}

void ParaBirimiKutusu::secenekleri_koy(const QList<para_birimi::ParaSecenegi>& secenekler)
{
    // Read before clear(), which drops the selection along with the items.
    const QString onceki = kod();
    {
        // Silences the index changes of clear() and the first addItem; the block ends before
        // kod_sec, so moving to a restored code can still signal.
        const QSignalBlocker sessiz(this);
        clear();
        for (const auto& [kod, etiket] : secenekler)
            addItem(etiket, kod);
    }
    // With no earlier code the first item stays chosen, as Qt selects the first one added to an
    // empty box.
    if (!onceki.isEmpty())
        kod_sec(onceki);
}

QString ParaBirimiKutusu::kod() const
{
    const int i = currentIndex();
    if (i < 0)
        return QString();
    const QVariant veri = itemData(i);
    if (veri.isValid() && !veri.isNull())
        return veri.toString();
    // An item of an older form carries no code: the first word of its text.
    const QString metin = itemText(i).trimmed();
    if (metin.isEmpty())
        return QString();
    // For example "TRY — Türk lirası" gives "TRY".
    return metin.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toUpper().left(3);
}

void ParaBirimiKutusu::kod_sec(const QString& kod)
{
    const QString aranan = kod.trimmed().toUpper();
    if (aranan.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < count(); ++i) {
        // Compares item data only, so an item without a code never matches by its text.
        if (itemData(i).toString().toUpper() == aranan) {
            setCurrentIndex(i);
            return;
        }
    }
    // A record in a currency no longer listed is shown and saved with its own code.
    addItem(aranan, aranan);
    setCurrentIndex(count() - 1);
}
