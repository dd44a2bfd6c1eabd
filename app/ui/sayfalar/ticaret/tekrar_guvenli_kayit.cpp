#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"

#include "api_hatalari.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "sayfalar/ticaret/fatura_ortak.h"

#include <QMessageBox>
#include <QUuid>

namespace {
const QString ISTEK_KIMLIGI = QStringLiteral("istek_kimligi");
}

TekrarGuvenliKayit::TekrarGuvenliKayit()
{
    yenile();
}

void TekrarGuvenliKayit::yenile()
{
    kimlik_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    yanitsiz_.reset();
}

std::optional<QJsonObject> TekrarGuvenliKayit::gonder(QWidget* ebeveyn, QJsonObject govde, QString& duzenlenen_id, const Olustur& olustur,
                                                      const Guncelle& guncelle, const Benimse& benimse)
{
    using fatura_ortak::kayit_hatasi_metni;
    govde.insert(ISTEK_KIMLIGI, kimlik_);
    if (duzenlenen_id.isEmpty() && yanitsiz_ && *yanitsiz_ != govde) {
        // The request that got no reply may have made the document: it goes first, as it was.
        try {
            const QJsonObject onceki = olustur(*yanitsiz_);
            yanitsiz_.reset();
            // It did: the change goes to that document.
            duzenlenen_id = deger_metni(onceki.value(QStringLiteral("id")));
            benimse(onceki, govde);
        } catch (const DurumHatasi&) {
            // Refused: it made nothing. The change is a request of its own.
            yenile();
            govde.insert(ISTEK_KIMLIGI, kimlik_);
        } catch (const std::exception& e) {
            // Still no reply: nothing is known, nothing else is sent.
            QMessageBox::warning(ebeveyn, C("Kaydedilemedi"), hata_metni(e));
            return std::nullopt;
        }
    }

    try {
        return duzenlenen_id.isEmpty() ? olustur(govde) : guncelle(duzenlenen_id, govde);
    } catch (const DurumHatasi& e) {
        // The server answered this request: the next attempt is a new one.
        yenile();
        QMessageBox::warning(ebeveyn, C("Kaydedilemedi"), kayit_hatasi_metni(e));
        return std::nullopt;
    } catch (const std::exception& e) {
        // No reply: the request may have been saved. It is kept as sent, to be repeated.
        if (duzenlenen_id.isEmpty())
            yanitsiz_ = govde;
        QMessageBox::warning(ebeveyn, C("Kaydedilemedi"), kayit_hatasi_metni(e));
        return std::nullopt;
    }
}
