#pragma once
// An invoice editor row that was never touched is skipped on save instead of being
// reported as incomplete.

#include <QList>
#include <QString>
#include <optional>

// texts: the row's text cells (nothing for an empty cell); secimler: one flag per search
// box of the row (a record is chosen). A preselected plain drop-down is not a touch.
bool dokunulmamis_mi(const QList<std::optional<QString>>& metinler, const QList<bool>& secimler);
