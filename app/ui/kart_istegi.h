#pragma once
// Repeat-safe creates of the cards a user may save again after a lost reply: the partner and
// stock cards of the definitions page and the till's quick customer card. Each create
// carries a request id `istek_kimligi`; the server answers the same body under the same id
// with the card it made, never with a second card.
//
// The request belongs to the form, not to the body it sent. A create that got no answer stays
// pending with its body and id until the form learns its outcome: the next save of that form,
// changed or not, first sends the pending body again under its id (the server answers the
// card it made, or refuses: nothing was made; a repeat answered 403 or 404 says nothing of
// the first sending and stays pending), then saves what the form holds now as an edit
// of that card when it was made, or as a new card when it was not. So one card results, with
// what was saved last. A body without an answer is also known to the other forms of this run:
// a form opened anew and filled alike sends it under that id. Unlike the documents' requests
// (yanitsiz_istekler) nothing is written to the kept-requests file: a card is no document the
// user must settle before leaving, and after a restart it is found in its list.

#include <QJsonObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

class KartIstegi
{
public:
    using Olustur = std::function<QJsonObject(const QJsonObject& govde)>;
    // Writes what the form holds now into the card the form's create made; gives the card.
    using Duzelt = std::function<QJsonObject(const QJsonObject& kart)>;

    // Saves the form: `govde` is the create's body (without its id), `duzelt` the edit of the
    // card made. Returns the card; raises what the last call raised.
    QJsonObject gonder(const QJsonObject& govde, const Olustur& olustur, const Duzelt& duzelt);

    // The form's create got no answer (no reply, an unreadable one, a status that is no
    // refusal, or a repeat of such a one that never left or was answered 403 or 404): its
    // card may exist.
    bool belirsiz() const { return !bekleyen_.isEmpty(); }
    // The card the form's create made, once known.
    const std::optional<QJsonObject>& kart() const { return kart_; }
    // The last failure was that of the edit of the card made.
    bool duzeltme_hatasi() const { return duzeltme_; }
    // A card of this form may exist: its create is pending or made.
    bool kart_olabilir() const { return belirsiz() || kart_.has_value(); }
    // The request id of the form's create; empty before the first.
    const QString& kimlik() const { return kimlik_; }

private:
    QJsonObject bekleyen_;   // the body of the create without an answer
    QString kimlik_;
    std::optional<QJsonObject> kart_;
    bool duzeltme_ = false;
};

namespace kart_istegi {

// Tells the user how a save sent by `istek` failed, with `ebeveyn` as parent:
//   - a refusal (the server answered, it made nothing): under `red_basligi`, the server's
//     reason after `red_metni` (nothing before it when empty);
//   - no answer: `belirsiz_metni` ("... “EON” açılmış olabilir."), the server's reason when a
//     reply came, and that saving again, changed or not, opens no second card;
//   - the card was made but the edit that followed failed: that the card was opened, naming
//     it, and that saving again writes the change into it;
//   - a first sending that never left: it was not stored (gonderilemedi_goster).
// `ekran` names the screen in the error log.
void hata_goster(QWidget* ebeveyn, const std::exception& hata, const KartIstegi& istek, const QString& baslik,
                 const QString& belirsiz_metni, const QString& red_basligi, const QString& red_metni, const QString& ekran);

// The quick card of an editor (a name typed that matched nothing): `ac` runs the card form
// preset with the values given and gives what was saved, nothing when cancelled; `govde`
// makes the create's body of them. A refusal of the create is told under `red_basligi` with
// the server's reason and gives nothing, as before; any other failure is told as above
// (`belirsiz` names the card from the values) and the form comes back with what was typed,
// so that saving it again, changed or not, gives one card with what was saved last
// (`duzelt` writes the values into the card made). The card, or nothing; a form cancelled
// after its card was made gives that card.
std::optional<QJsonObject> hizli_olustur(QWidget* ebeveyn, QJsonObject degerler,
                                         const std::function<std::optional<QJsonObject>(const QJsonObject&)>& ac,
                                         const std::function<QJsonObject(const QJsonObject&)>& govde, const KartIstegi::Olustur& olustur,
                                         const std::function<QJsonObject(const QJsonObject& kart, const QJsonObject& degerler)>& duzelt,
                                         const std::function<QString(const QJsonObject&)>& belirsiz, const QString& baslik,
                                         const QString& red_basligi, const QString& ekran);

} // namespace kart_istegi
