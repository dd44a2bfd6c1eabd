#include "calisma_modu.h"

#include <mutex>

namespace calisma_modu_ic {
std::mutex kilit;
QString mod = QStringLiteral("ana");
} // namespace calisma_modu_ic

QString calisma_modu()
{
    std::lock_guard<std::mutex> k(calisma_modu_ic::kilit);
    return calisma_modu_ic::mod;
}

void calisma_modunu_ayarla(const QString& mod)
{
    std::lock_guard<std::mutex> k(calisma_modu_ic::kilit);
    calisma_modu_ic::mod = mod;
}
