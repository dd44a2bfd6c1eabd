#pragma once
// A note saved from the calendar or the notebook carries a request id `istek_kimligi`: the
// server answers the same body under the same id with the note it made, never a second one.
//
// The request belongs to the note form (the notebook's fields, the calendar's form while it
// comes back), not to the body it sent. A save that got no answer (no reply, an unreadable
// one, a status that is no refusal, a repeat answered for this user alone) stays pending
// with its body and id; the next save of that form, changed or not, first sends the pending
// body again under its id: the server answers the note it made, or refuses (nothing was
// made). What the form holds now is then written into that note as an edit when it was
// made, or saved as a new note when it was not; while the repeat gets no answer either,
// nothing else is sent. So one note results, with what was saved last. A body still without
// an answer when its form is left is known to the other note forms of this run: one filled
// alike sends it under that id. A note is no document to settle before leaving: nothing is
// kept beyond the run, and a note stored after all shows in the pages' lists.

#include <QJsonObject>
#include <QString>
#include <exception>
#include <optional>

class ApiClient;
class QWidget;

class NotIstegi
{
public:
    // Saves the form: `govde` is a note's create body without its id. Returns the stored
    // note; raises what the last call raised.
    QJsonObject gonder(ApiClient& api, const QJsonObject& govde);

    // A new form (the calendar's form opened anew): what was saved from the last one is
    // no longer corrected by this one.
    void yeni_form();

    // The form's save got no answer: its note may be stored.
    bool belirsiz() const { return !bekleyen_.isEmpty(); }
    // The note the form's earlier save made, while the correction written into it failed.
    const std::optional<QJsonObject>& kaydedilen() const { return not_; }
    // The last save wrote the form into the note an earlier save of it had stored.
    bool duzeltildi() const { return duzeltildi_; }

    // Tells the user how the last save failed, with `ebeveyn` as parent: a refusal, or a save
    // that never left, under "Hata" as "Not kaydedilemedi:" and the reason; no answer as a
    // note that may have been stored (named by its date and title or opening words), the
    // server's reason when a reply came, and that saving again, changed or not, makes no
    // second note; a correction that the stored note did not take, naming that note.
    void hata_goster(QWidget* ebeveyn, const std::exception& hata, const QJsonObject& govde) const;
    // After a save that wrote the form into the note stored earlier (duzeltildi): says so,
    // naming the note `kayit`.
    void duzeltme_bildir(QWidget* ebeveyn, const QJsonObject& kayit) const;

private:
    QJsonObject bekleyen_;   // the body of the save without an answer
    QString kimlik_;
    std::optional<QJsonObject> not_;   // the note that save made, once known, until the form holds it
    QJsonObject son_;                  // that note, once found deleted since
    bool duzeltme_ = false;           // the last failure was that of the edit of that note
    bool duzeltildi_ = false;
};
