#include "sayfalar/yonetim/not_istegi.h"

#include "api_client.h"
#include "api_hatalari.h"
#include "bicim.h"
#include "ceviri.h"
#include "duz_metin.h"
#include "hata.h"
#include "hata_kaydi.h"
#include "yanitsiz_istekler.h"

#include <QDate>
#include <QMessageBox>
#include <QStringList>
#include <QUuid>

QJsonObject NotIstegi::gonder(ApiClient& api, const QJsonObject& govde)
{
    // The note still on the screen as it went without an answer goes again under its id.
    if (bekleyen_.isEmpty() || bekleyen_ != govde)
        kimlik_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool tekrar = !bekleyen_.isEmpty() && bekleyen_ == govde;
    QJsonObject g = govde;
    g.insert(yanitsiz_istekler::ISTEK_KIMLIGI, kimlik_);
    try {
        const QJsonObject n = api.not_olustur(g);
        bekleyen_ = QJsonObject();
        return n;
    } catch (const DurumHatasi& h) {
        // Refused: it made nothing (unless it repeats one that may have, and the refusal is
        // this user's alone).
        if (yanitsiz_istekler::reddedildi_mi(h) && !(tekrar && yanitsiz_istekler::tekrarda_belirsiz_mi(h)))
            bekleyen_ = QJsonObject();
        else
            bekleyen_ = govde;
        throw;
    } catch (const std::exception& h) {
        // One that never left leaves things as they were: a first sending stored nothing, a
        // repeat may still have been stored by the one before it.
        if (!yanitsiz_istekler::gonderilmedi_mi(h))
            bekleyen_ = govde;
        else if (!tekrar)
            bekleyen_ = QJsonObject();
        throw;
    }
}

void NotIstegi::hata_goster(QWidget* ebeveyn, const std::exception& hata, const QJsonObject& govde) const
{
    if (!belirsiz()) {
        QMessageBox::warning(ebeveyn, C("Hata"), C("Not kaydedilemedi:\n{hata}", {{QStringLiteral("hata"), hata_metni(hata)}}));
        return;
    }
    const QString ne = QString::fromUtf8(hata.what());
    hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Notun yanıtı gelmedi: ") + ne, ne, QStringLiteral("defter"));
    const auto* durum = dynamic_cast<const DurumHatasi*>(&hata);
    const QDate tarih = QDate::fromString(deger_metni(govde.value(QStringLiteral("tarih"))), QStringLiteral("yyyy-MM-dd"));
    const QString baslik = deger_metni(govde.value(QStringLiteral("baslik"))).trimmed();
    const QString ad = baslik.isEmpty() ? deger_metni(govde.value(QStringLiteral("icerik"))).trimmed().left(30) : baslik;
    QStringList parcalar{C("Not kaydedilmiş olabilir: {tarih} — {not}",
                           {{QStringLiteral("tarih"), tarih.toString(QStringLiteral("dd.MM.yyyy"))}, {QStringLiteral("not"), ad}})};
    // A reply that came (a 5xx, a lapsed login) says why.
    parcalar << (durum ? C("Sunucunun yanıtı: {neden}", {{QStringLiteral("neden"), hata_metni(hata)}}) : C("Sunucudan yanıt gelmedi."));
    parcalar << C("Yazdıklarınız duruyor. Aynen yeniden kaydederseniz sunucu notu ikinci kez kaydetmez.");
    duz_metin::uyari(ebeveyn, durum ? sonucu_belirsiz_basligi() : C("Yanıt gelmedi"), parcalar.join(QStringLiteral("\n\n")));
}
