#include "kart_istegi.h"

#include "api_hatalari.h"
#include "bekleyen_istekler.h"
#include "ceviri.h"
#include "duz_metin.h"
#include "hata.h"
#include "hata_kaydi.h"
#include "yanitsiz_istekler.h"

#include <QList>

namespace kart_istegi_ic {

// The card creates of this run still without an answer.
BekleyenIstekler& bekleyenler()
{
    static BekleyenIstekler b;
    return b;
}

// How a card is named: its title, name or user name.
QString kart_adi(const QJsonObject& kart)
{
    for (const char* anahtar : {"unvan", "ad", "kullanici_adi"}) {
        const QString m = kart.value(QLatin1String(anahtar)).toString().trimmed();
        if (!m.isEmpty())
            return m;
    }
    return QString();
}

} // namespace kart_istegi_ic

QJsonObject KartIstegi::gonder(const QJsonObject& govde, const Olustur& olustur, const Duzelt& duzelt)
{
    using namespace kart_istegi_ic;
    duzeltme_ = false;
    if (!kart_) {
        const BekleyenIstekler::Olusan olusan = bekleyenler().olustur(bekleyen_, kimlik_, govde, olustur);
        kart_ = olusan.kayit;
        if (olusan.govdenin)
            return *kart_;
    }
    // The card exists: what the form holds now is written into it.
    duzeltme_ = true;
    kart_ = duzelt(*kart_);
    duzeltme_ = false;
    return *kart_;
}

namespace kart_istegi {

void hata_goster(QWidget* ebeveyn, const std::exception& hata, const KartIstegi& istek, const QString& baslik,
                 const QString& belirsiz_metni, const QString& red_basligi, const QString& red_metni, const QString& ekran)
{
    const auto* durum = dynamic_cast<const DurumHatasi*>(&hata);
    // A reply that came (a refusal, a 5xx, a lapsed login) says why; its reason is shown.
    const QString neden = durum ? C("Sunucunun yanıtı: {neden}", {{QStringLiteral("neden"), hata_metni(hata)}}) : C("Sunucudan yanıt gelmedi.");
    if (istek.duzeltme_hatasi() && istek.kart()) {
        // The card was made; only the change written into it failed. An edit may be sent
        // again as often as needed.
        const QString ne = QString::fromUtf8(hata.what());
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Kartın düzeltmesi yazılamadı: ") + ne, ne, ekran);
        const QString ad = kart_istegi_ic::kart_adi(*istek.kart());
        const bool reddedildi = durum && yanitsiz_istekler::reddedildi_mi(*durum);
        QStringList parcalar;
        parcalar << (reddedildi ? C("“{ad}” kartı açıldı, ama son değişikliğiniz karta yazılmadı.", {{QStringLiteral("ad"), ad}})
                                : C("“{ad}” kartı açıldı; son değişikliğinizin karta yazılıp yazılmadığı bilinmiyor.", {{QStringLiteral("ad"), ad}}));
        parcalar << neden;
        // A refusal stands until its reason is dealt with; an edit without an answer may
        // simply be sent again.
        if (!reddedildi)
            parcalar << C("Bilgileriniz formda duruyor; yeniden kaydederseniz değişiklik bu karta yazılır.");
        duz_metin::uyari(ebeveyn, baslik, parcalar.join(QStringLiteral("\n\n")));
        return;
    }
    if (!istek.belirsiz()) {
        if (durum) {
            const QString metin = hata_metni(hata);
            duz_metin::uyari(ebeveyn, red_basligi, red_metni.isEmpty() ? metin : red_metni + QStringLiteral("\n\n") + metin);
        } else {
            gonderilemedi_goster(ebeveyn, hata, ekran);
        }
        return;
    }
    const QString ne = QString::fromUtf8(hata.what());
    hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Kartın yanıtı gelmedi: ") + ne, ne, ekran);
    QStringList parcalar{belirsiz_metni};
    parcalar << neden;
    parcalar << C("Bilgileriniz formda duruyor. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: sunucu ikinci bir kart açmaz; "
                  "kart açıldıysa son kaydettikleriniz o karta yazılır.");
    duz_metin::uyari(ebeveyn, baslik, parcalar.join(QStringLiteral("\n\n")));
}

std::optional<QJsonObject> hizli_olustur(QWidget* ebeveyn, QJsonObject degerler,
                                         const std::function<std::optional<QJsonObject>(const QJsonObject&)>& ac,
                                         const std::function<QJsonObject(const QJsonObject&)>& govde, const KartIstegi::Olustur& olustur,
                                         const std::function<QJsonObject(const QJsonObject& kart, const QJsonObject& degerler)>& duzelt,
                                         const std::function<QString(const QJsonObject&)>& belirsiz, const QString& baslik,
                                         const QString& red_basligi, const QString& ekran)
{
    KartIstegi istek;
    for (;;) {
        const std::optional<QJsonObject> girilen = ac(degerler);
        if (!girilen)
            return istek.kart();   // a card made stays chosen, though its change was not written
        degerler = *girilen;
        try {
            return istek.gonder(govde(degerler), olustur, [&](const QJsonObject& kart) { return duzelt(kart, degerler); });
        } catch (const DurumHatasi& e) {
            if (!istek.belirsiz() && !istek.duzeltme_hatasi()) {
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
