#include "calisma_modu.h"

#include "ceviri.h"
#include "yerel_ayarlar.h"

#include <QCoreApplication>
#include <mutex>
#include <stdexcept>

const QList<ModBayragi> MOD_BAYRAKLARI{
    {QStringLiteral("kasiyer"), {QStringLiteral("--kasiyer"), QStringLiteral("-k")}},
    {QStringLiteral("ana"), {QStringLiteral("--ana"), QStringLiteral("-a")}},
};

namespace calisma_modu_ic {
std::mutex kilit;
std::optional<QStringList> argumanlar;

bool gecerli_mi(const QString& mod)
{
    return mod == u"ana" || mod == u"kasiyer";
}
} // namespace calisma_modu_ic

std::optional<QString> bayraktaki_mod(const QStringList& argumanlar)
{
    QStringList sade;
    sade.reserve(argumanlar.size());
    for (const QString& a : argumanlar)
        sade << a.trimmed().toLower();
    for (const ModBayragi& m : MOD_BAYRAKLARI)
        for (const QString& b : m.bayraklar)
            if (sade.contains(b))
                return m.mod;
    return std::nullopt;
}

QString calisma_modu(const QStringList& argumanlar)
{
    if (const auto m = bayraktaki_mod(argumanlar))
        return *m;
    // A flag never rewrites the stored face: a start from a cashier shortcut does not turn
    // the computer into a till.
    return kayitli_mod();
}

QString calisma_modu()
{
    return calisma_modu(baslangic_argumanlari());
}

QString mod_bayragi(const QString& mod)
{
    for (const ModBayragi& m : MOD_BAYRAKLARI)
        if (m.mod == mod)
            return m.bayraklar.first();
    return QStringLiteral("--ana");
}

QString kayitli_mod()
{
    // Asked for every request's header, so no store is opened per call: one settings object
    // per thread, which sees every change this process makes to the area at once (Qt shares
    // the store among the objects of one process).
    thread_local const std::unique_ptr<QSettings> alan = yerel_ayarlar::ac(ISTEMCI_ALANI);
    const QVariant v = alan->value(QString::fromLatin1(anahtar::KURULUM_MODU));
    const QString m = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray ? v.toString().trimmed()
                                                                                                : QString();
    return calisma_modu_ic::gecerli_mi(m) ? m : QStringLiteral("ana");
}

void calisma_modunu_ayarla(const QString& mod)
{
    if (!calisma_modu_ic::gecerli_mi(mod))
        throw std::invalid_argument(C("Mod yalnızca 'ana' veya 'kasiyer' olabilir.").toStdString());
    yerel_ayarlar::yaz(ISTEMCI_ALANI, QString::fromLatin1(anahtar::KURULUM_MODU), mod);
}

void baslangic_argumanlarini_ayarla(const QStringList& argumanlar)
{
    std::lock_guard<std::mutex> k(calisma_modu_ic::kilit);
    calisma_modu_ic::argumanlar = argumanlar;
}

QStringList baslangic_argumanlari()
{
    {
        std::lock_guard<std::mutex> k(calisma_modu_ic::kilit);
        if (calisma_modu_ic::argumanlar)
            return *calisma_modu_ic::argumanlar;
    }
    QStringList a = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    if (!a.isEmpty())
        a.removeFirst();
    return a;
}
