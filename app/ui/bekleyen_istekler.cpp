#include "bekleyen_istekler.h"

#include "api_hatalari.h"
#include "yanitsiz_istekler.h"

#include <QUuid>

BekleyenIstekler::Olusan BekleyenIstekler::olustur(QJsonObject& bekleyen, QString& kimlik, const QJsonObject& govde,
                                                   const std::function<QJsonObject(const QJsonObject&)>& olustur)
{
    for (;;) {
        // A repeat of a create without an answer: this form's own, or the same body pending
        // from another form of this run.
        const bool tekrar = !bekleyen.isEmpty() || this->kimlik(govde).has_value();
        if (bekleyen.isEmpty()) {
            kimlik = this->kimlik(govde).value_or(QUuid::createUuid().toString(QUuid::WithoutBraces));
            bekleyen = govde;
        }
        const QJsonObject gonderilen = bekleyen;
        QJsonObject g = gonderilen;
        g.insert(yanitsiz_istekler::ISTEK_KIMLIGI, kimlik);
        QJsonObject kayit;
        try {
            kayit = olustur(g);
        } catch (const DurumHatasi& h) {
            // A repeat refused for this user alone (no right, not found: the server looks at
            // the right before the id) says nothing of the first sending: it stays pending.
            if (!yanitsiz_istekler::reddedildi_mi(h) || (tekrar && yanitsiz_istekler::tekrarda_belirsiz_mi(h))) {
                tut(gonderilen, kimlik);
                throw;
            }
            // Answered: nothing was made under that id.
            birak(gonderilen);
            bekleyen = QJsonObject();
            if (gonderilen == govde)
                throw;
            // The refused one was an earlier body: what the form holds now is a new create.
            continue;
        } catch (const std::exception& h) {
            // A request that never left leaves what was pending as it was: a first sending
            // stored nothing, a repeat still may have been stored by the one before it.
            if (!yanitsiz_istekler::gonderilmedi_mi(h))
                tut(gonderilen, kimlik);
            else if (!tekrar)
                bekleyen = QJsonObject();
            throw;
        }
        birak(gonderilen);
        bekleyen = QJsonObject();
        return {kayit, gonderilen == govde};
    }
}
