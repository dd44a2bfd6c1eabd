#pragma once
// Repeat-safe creates of the cards a user may save again after a lost reply: the partner and
// stock cards of the definitions page and the till's quick customer card. Each create
// carries a request id `istek_kimligi`; the server answers the same body under the same id
// with the card it made, never with a second card.
//
// A create that got no answer keeps its id, for the rest of this run, with its body: the same
// body sent again (from the form that comes back with what was typed after a failure, or
// from a card form opened anew and filled alike) goes under that id. An answer (the card, or
// a refusal) ends it; another body is a new request. Unlike the documents' requests
// (yanitsiz_istekler) nothing is written to the kept-requests file: a card is no document
// the user must settle before leaving, and after a restart it is found in its list.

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

    // Sends `govde` with its request id through `olustur` and returns the card; raises what
    // the call raised.
    QJsonObject gonder(const QJsonObject& govde, const Olustur& olustur);

    // The last create sent got no answer (no reply, an unreadable one, a status that is no
    // refusal, or a repeat of such a one that never left): its card may exist.
    bool belirsiz() const;
    // The request id of the last create sent; empty before the first.
    const QString& kimlik() const { return kimlik_; }

private:
    QJsonObject son_govde_;
    QString kimlik_;
};

namespace kart_istegi {

// Tells the user how a create sent by `istek` failed, with `ebeveyn` as parent:
//   - a refusal (the server answered, it made nothing): under `red_basligi`, the server's
//     reason after `red_metni` (nothing before it when empty);
//   - no answer: `belirsiz_metni` ("... “EON” açılmış olabilir."), the server's reason when a
//     reply came, and that saving the same values again opens no second card;
//   - a first sending that never left: it was not stored (gonderilemedi_goster).
// `ekran` names the screen in the error log.
void hata_goster(QWidget* ebeveyn, const std::exception& hata, const KartIstegi& istek, const QString& baslik,
                 const QString& belirsiz_metni, const QString& red_basligi, const QString& red_metni, const QString& ekran);

// The quick card of an editor (a name typed that matched nothing): `ac` runs the card form
// preset with the values given and gives what was saved, nothing when cancelled; `govde`
// makes the create's body of them. A refusal is told under `red_basligi` with the server's
// reason and gives nothing, as before; any other failure is told as above (`belirsiz` names
// the card from the values) and the form comes back with what was typed, so that saving it
// again is answered with the card already made. The created card, or nothing.
std::optional<QJsonObject> hizli_olustur(QWidget* ebeveyn, QJsonObject degerler,
                                         const std::function<std::optional<QJsonObject>(const QJsonObject&)>& ac,
                                         const std::function<QJsonObject(const QJsonObject&)>& govde, const KartIstegi::Olustur& olustur,
                                         const std::function<QString(const QJsonObject&)>& belirsiz, const QString& baslik,
                                         const QString& red_basligi, const QString& ekran);

} // namespace kart_istegi
