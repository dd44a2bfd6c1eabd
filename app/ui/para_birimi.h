#pragma once
// Currencies: the one list of ISO codes for a company's base currency and an invoice's
// currency, and the read-only currency box. The tenant's own list "para_birimi" comes from
// the server; without a company, or when the server cannot give it, the built-in list.

#include "ceviri.h"

#include <QComboBox>
#include <QList>
#include <QString>
#include <utility>

class ApiClient;

namespace para_birimi {

inline const QString LISTE_KODU = QStringLiteral("para_birimi");

// (ISO code, label); built-in labels are Turkish source texts translated where used.
using ParaSecenegi = std::pair<QString, QString>;
inline const QList<std::pair<QString, const char*>> YEDEK_LISTE{
    {QStringLiteral("TRY"), M("TRY — Türk lirası")},     {QStringLiteral("EUR"), M("EUR — Euro")},
    {QStringLiteral("USD"), M("USD — ABD doları")},      {QStringLiteral("GBP"), M("GBP — İngiliz sterlini")},
    {QStringLiteral("CHF"), M("CHF — İsviçre frangı")},  {QStringLiteral("RON"), M("RON — Romen leyi")},
    {QStringLiteral("RSD"), M("RSD — Sırp dinarı")},     {QStringLiteral("BAM"), M("BAM — Bosna-Hersek markı")},
    {QStringLiteral("MKD"), M("MKD — Makedon denarı")},  {QStringLiteral("ALL"), M("ALL — Arnavut leki")},
    {QStringLiteral("PLN"), M("PLN — Polonya zlotisi")}, {QStringLiteral("AED"), M("AED — BAE dirhemi")},
    {QStringLiteral("SAR"), M("SAR — Suudi riyali")},    {QStringLiteral("QAR"), M("QAR — Katar riyali")},
    {QStringLiteral("IQD"), M("IQD — Irak dinarı")},     {QStringLiteral("EGP"), M("EGP — Mısır lirası")},
};

// The built-in list, translated, without asking the server (the first set-up has no login).
QList<ParaSecenegi> kurulum_secenekleri();
// The working company's tenant's currencies; the built-in list without a company, on any
// failure of the call and when the tenant's list has no usable item.
QList<ParaSecenegi> secenekleri_getir(const ApiClient& api);

} // namespace para_birimi

// Read-only currency box: each item shows the label and carries the ISO code.
class ParaBirimiKutusu : public QComboBox
{
    Q_OBJECT
public:
    explicit ParaBirimiKutusu(QWidget* ust = nullptr, int genislik = 200);

    // Reloads the items from the server's list (see para_birimi::secenekleri_getir) and
    // chooses the code chosen before again.
    void secenekleri_yukle(const ApiClient& api);
    // The same with options at hand (the first set-up passes the built-in list).
    void secenekleri_koy(const QList<para_birimi::ParaSecenegi>& secenekler);
    // The chosen ISO code; empty when nothing is chosen.
    QString kod() const;
    // Chooses a code (trimmed, upper-cased); a code the list lacks is added and chosen; an
    // empty code leaves nothing chosen.
    void kod_sec(const QString& kod);
};
