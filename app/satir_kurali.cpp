#include "satir_kurali.h"

bool dokunulmamis_mi(const QList<std::optional<QString>>& metinler, const QList<bool>& secimler)
{
    for (bool secildi : secimler)
        if (secildi)
            return false;
    for (const auto& m : metinler)
        if (m && !m->trimmed().isEmpty())
            return false;
    return true;
}
