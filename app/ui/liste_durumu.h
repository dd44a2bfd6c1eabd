#pragma once
// A pick list fetched from the server that may not have come: every box that offers such a
// list (the back office's type-to-search box, the till's touch pick list) keeps its failure
// here, says so in place of the list, offers no new record for what it could not look up,
// and fetches it again when the user types or asks.

#include <QJsonObject>
#include <QList>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <optional>

namespace liste_durumu {

// Fetches the records again; throws on failure.
using Yukleyici = std::function<QList<QJsonObject>()>;

// A list as its box gets it: the records, or the failure's text of a load that did not
// come (and what loads it again, when the owner gives one).
struct Liste {
    QList<QJsonObject> kayitlar;
    std::optional<QString> hata;
    Yukleyici yukleyici;
};

// The state of a box's list.
class Durum
{
public:
    // The list came.
    void yuklendi() { hata_.reset(); }
    // It did not, with the failure's text; `yukleyici` (may be empty) fetches it again.
    void alinamadi(const QString& hata, Yukleyici yukleyici);
    bool alinamadi_mi() const { return hata_.has_value(); }
    const QString& hata() const { return *hata_; }

    // Fetches again while the list is missing: the records when they came (the state is then
    // loaded), nothing when it failed again (the new failure's text is kept) or nothing can
    // fetch it.
    // `yazarken`: asked by a typed letter, which fetches only when the last try failed at
    // least yazarken_bekleme_ms ago (while a server does not answer, every letter would
    // otherwise wait for the call's time-out).
    std::optional<QList<QJsonObject>> yeniden_dene(bool yazarken = false);

private:
    std::optional<QString> hata_;
    Yukleyici yukleyici_;
    QElapsedTimer son_deneme_;   // the last try that failed
};

// How long after a failed try typing leaves the list alone (Enter, the list's row and the
// retry button always ask); the tests shorten it.
extern int yazarken_bekleme_ms;

// What a box says in place of its list: "Liste alınamadı: {hata}".
QString alinamadi_metni(const QString& hata);
// The row of a back-office box's list while it is missing, with the failure's text.
QString satir_metni(const QString& hata);

} // namespace liste_durumu
