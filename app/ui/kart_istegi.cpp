#include "kart_istegi.h"

#include "api_hatalari.h"
#include "ceviri.h"
#include "duz_metin.h"
#include "hata.h"
#include "hata_kaydi.h"
#include "yanitsiz_istekler.h"

#include <QUuid>

QJsonObject KartIstegi::gonder(const QJsonObject& govde, const Olustur& olustur)
{
    // The same card as the one whose answer is missing goes again under its id.
    kimlik_ = bekleyen_ && bekleyen_->govde == govde ? bekleyen_->kimlik : QUuid::createUuid().toString(QUuid::WithoutBraces);
    son_govde_ = govde;
    QJsonObject g = govde;
    g.insert(yanitsiz_istekler::ISTEK_KIMLIGI, kimlik_);
    try {
        const QJsonObject kart = olustur(g);
        bekleyen_.reset();
        return kart;
    } catch (const DurumHatasi& h) {
        if (yanitsiz_istekler::reddedildi_mi(h))
            bekleyen_.reset();   // answered: the next save is a new request
        else
            bekleyen_ = Bekleyen{govde, kimlik_};
        throw;
    } catch (const std::exception& h) {
        // A request that never left leaves what was pending as it was: a first sending
        // stored nothing, a repeat still may have been stored by the one before it.
        if (!yanitsiz_istekler::gonderilmedi_mi(h))
            bekleyen_ = Bekleyen{govde, kimlik_};
        throw;
    }
}

bool KartIstegi::belirsiz() const
{
    return bekleyen_ && bekleyen_->govde == son_govde_;
}

namespace kart_istegi {

void hata_goster(QWidget* ebeveyn, const std::exception& hata, const KartIstegi& istek, const QString& baslik,
                 const QString& belirsiz_metni, const QString& red_basligi, const QString& red_metni, const QString& ekran)
{
    const auto* durum = dynamic_cast<const DurumHatasi*>(&hata);
    if (!istek.belirsiz()) {
        if (durum) {
            const QString neden = hata_metni(hata);
            duz_metin::uyari(ebeveyn, red_basligi, red_metni.isEmpty() ? neden : red_metni + QStringLiteral("\n\n") + neden);
        } else {
            gonderilemedi_goster(ebeveyn, hata, ekran);
        }
        return;
    }
    const QString ne = QString::fromUtf8(hata.what());
    hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Kartın yanıtı gelmedi: ") + ne, ne, ekran);
    QStringList parcalar{belirsiz_metni};
    // A reply that came (a 5xx, a lapsed login) says why; its reason is shown.
    parcalar << (durum ? C("Sunucunun yanıtı: {neden}", {{QStringLiteral("neden"), hata_metni(hata)}}) : C("Sunucudan yanıt gelmedi."));
    parcalar << C("Bilgileriniz formda duruyor. Aynen yeniden kaydederseniz sunucu ikinci bir kart açmaz, açtığı kartı verir.");
    duz_metin::uyari(ebeveyn, baslik, parcalar.join(QStringLiteral("\n\n")));
}

} // namespace kart_istegi
