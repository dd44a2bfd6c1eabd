#pragma once
// A note saved from the calendar or the notebook carries a request id `istek_kimligi`: the
// server answers the same body under the same id with the note it made, never a second one.
// A save that got no answer (no reply, an unreadable one, a status that is no refusal) keeps
// its id with its body while the page lives, so that pressing save again on what is still on
// the screen settles it; an answer (the note, or a refusal) ends it, and another body is a
// new note under a new id. A note is no document to settle before leaving: nothing is kept
// beyond the page, and a note stored after all shows in the page's list.

#include <QJsonObject>
#include <QString>
#include <exception>
#include <functional>

class ApiClient;
class QWidget;

class NotIstegi
{
public:
    // Sends `govde` (a note without its id) with its request id and returns the stored
    // note; raises what the call raised.
    QJsonObject gonder(ApiClient& api, const QJsonObject& govde);

    // The last save got no answer: the note may be stored.
    bool belirsiz() const { return !bekleyen_.isEmpty(); }

    // Tells the user how the last save failed, with `ebeveyn` as parent: a refusal, or a save
    // that never left, under "Hata" as "Not kaydedilemedi:" and the reason; no answer as a
    // note that may have been stored (named by its date and title or opening words), the
    // server's reason when a reply came, and that saving it unchanged stores it once.
    void hata_goster(QWidget* ebeveyn, const std::exception& hata, const QJsonObject& govde) const;

private:
    QJsonObject bekleyen_;   // the body of a save without an answer
    QString kimlik_;
};
