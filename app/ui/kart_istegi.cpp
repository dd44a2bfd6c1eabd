#include "kart_istegi.h"

#include "api_hatalari.h"
#include "ceviri.h"
#include "duz_metin.h"
#include "hata.h"
#include "hata_kaydi.h"
#include "yanitsiz_istekler.h"

#include <QList>
#include <QUuid>

namespace kart_istegi_ic {

// The card creates of this run still without an answer: the body (without its id) and the id.
struct Bekleyen {
    QJsonObject govde;
    QString kimlik;
};
QList<Bekleyen>& bekleyenler()
{
    static QList<Bekleyen> l;
    return l;
}

int sirasi(const QJsonObject& govde)
{
    const QList<Bekleyen>& l = bekleyenler();
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).govde == govde)
            return i;
    return -1;
}

void birak(const QJsonObject& govde)
{
    if (const int i = sirasi(govde); i >= 0)
        bekleyenler().removeAt(i);
}

void tut(const QJsonObject& govde, const QString& kimlik)
{
    birak(govde);
    bekleyenler().append({govde, kimlik});
}

} // namespace kart_istegi_ic

QJsonObject KartIstegi::gonder(const QJsonObject& govde, const Olustur& olustur)
{
    using namespace kart_istegi_ic;
    // The same card as one whose answer is missing goes again under its id.
    const int i = sirasi(govde);
    kimlik_ = i >= 0 ? bekleyenler().at(i).kimlik : QUuid::createUuid().toString(QUuid::WithoutBraces);
    son_govde_ = govde;
    QJsonObject g = govde;
    g.insert(yanitsiz_istekler::ISTEK_KIMLIGI, kimlik_);
    try {
        const QJsonObject kart = olustur(g);
        birak(govde);
        return kart;
    } catch (const DurumHatasi& h) {
        if (yanitsiz_istekler::reddedildi_mi(h))
            birak(govde);   // answered: the next save is a new request
        else
            tut(govde, kimlik_);
        throw;
    } catch (const std::exception& h) {
        // A request that never left leaves what was pending as it was: a first sending
        // stored nothing, a repeat still may have been stored by the one before it.
        if (!yanitsiz_istekler::gonderilmedi_mi(h))
            tut(govde, kimlik_);
        throw;
    }
}

bool KartIstegi::belirsiz() const
{
    const int i = kart_istegi_ic::sirasi(son_govde_);
    return !kimlik_.isEmpty() && i >= 0 && kart_istegi_ic::bekleyenler().at(i).kimlik == kimlik_;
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

std::optional<QJsonObject> hizli_olustur(QWidget* ebeveyn, QJsonObject degerler,
                                         const std::function<std::optional<QJsonObject>(const QJsonObject&)>& ac,
                                         const std::function<QJsonObject(const QJsonObject&)>& govde, const KartIstegi::Olustur& olustur,
                                         const std::function<QString(const QJsonObject&)>& belirsiz, const QString& baslik,
                                         const QString& red_basligi, const QString& ekran)
{
    KartIstegi istek;
    for (;;) {
        const std::optional<QJsonObject> girilen = ac(degerler);
        if (!girilen)
            return std::nullopt;
        degerler = *girilen;
        try {
            return istek.gonder(govde(degerler), olustur);
        } catch (const DurumHatasi& e) {
            if (!istek.belirsiz()) {
                duz_metin::uyari(ebeveyn, red_basligi, hata_metni(e));
                return std::nullopt;
            }
            hata_goster(ebeveyn, e, istek, baslik, belirsiz(degerler), red_basligi, QString(), ekran);
        } catch (const std::exception& e) {
            hata_goster(ebeveyn, e, istek, baslik, belirsiz(degerler), red_basligi, QString(), ekran);
        }
    }
}

} // namespace kart_istegi
