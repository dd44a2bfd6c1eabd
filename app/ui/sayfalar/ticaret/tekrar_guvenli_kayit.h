#pragma once
// Repeat-safe saving of the document in an invoice editor. Every request of a new document
// carries a request id `istek_kimligi` (a random version 4 UUID):
//   - a failure with a reply (a status error) means the server answered this request: the
//     next attempt is a new request under a new id;
//   - a failure without one (no connection, a time-out, an unreadable reply) means the
//     request may have been saved: it is kept as it was sent, id and body. An unchanged save
//     repeats it as it is, and the server answers the repeat with what the first one made.
//     A changed save first repeats it; when the reply holds a document, the editor now edits
//     that document and the change goes to it as an update; when the repeat is refused, the
//     change is posted as a request of its own under a new id.
// Either way one save makes at most one document. The page clears this (`yenile`) whenever
// its editor is cleared.

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class TekrarGuvenliKayit
{
public:
    TekrarGuvenliKayit();

    // The request id of the document in the editor.
    const QString& kimlik() const { return kimlik_; }
    // A new request: a new id and nothing kept.
    void yenile();
    // The create request that got no reply, exactly as it was sent; nothing otherwise.
    const std::optional<QJsonObject>& yanitsiz() const { return yanitsiz_; }

    using Olustur = std::function<QJsonObject(const QJsonObject& govde)>;
    using Guncelle = std::function<QJsonObject(const QString& id, const QJsonObject& govde)>;
    // The repeated earlier request made `kayit`, whose id is now in `duzenlenen_id`: the page
    // takes it over (its title, its own fields) and may adjust the body of the change.
    using Benimse = std::function<void(const QJsonObject& kayit, QJsonObject& govde)>;

    // Sends `govde` with this id in `istek_kimligi`: a create while `duzenlenen_id` is empty,
    // else an update of that document. A failure is shown under "Kaydedilemedi" with
    // `ebeveyn` as parent and gives nothing; the reply of a save that worked is returned.
    std::optional<QJsonObject> gonder(QWidget* ebeveyn, QJsonObject govde, QString& duzenlenen_id, const Olustur& olustur,
                                      const Guncelle& guncelle, const Benimse& benimse);

private:
    QString kimlik_;
    std::optional<QJsonObject> yanitsiz_;
};
