#include "sayfalar/yonetim/not_istegi.h"

#include "api_client.h"
#include "api_hatalari.h"
#include "bekleyen_istekler.h"
#include "bicim.h"
#include "ceviri.h"
#include "duz_metin.h"
#include "hata.h"
#include "hata_kaydi.h"
#include "yanitsiz_istekler.h"

#include <QDate>
#include <QList>
#include <QMessageBox>
#include <QStringList>

#include <utility>

namespace not_istegi_ic {

// The note saves of this run still without an answer.
BekleyenIstekler& bekleyenler()
{
    static BekleyenIstekler b;
    return b;
}

// The edit that makes a stored note what the form holds: its own fields, a reminder the
// form does not set cleared.
QJsonObject duzeltme(const QJsonObject& govde)
{
    QJsonObject d;
    for (const char* a : {"tarih", "baslik", "icerik", "hatirlatma_tarihi"})
        d.insert(QLatin1String(a), govde.value(QLatin1String(a)).isUndefined() ? QJsonValue() : govde.value(QLatin1String(a)));
    return d;
}

// How a note is named to the user: its day and its title, or its opening words.
struct Ad {
    QString tarih, ad;
};
Ad adi(const QJsonObject& n)
{
    const QDate tarih = QDate::fromString(deger_metni(n.value(QStringLiteral("tarih"))), QStringLiteral("yyyy-MM-dd"));
    const QString baslik = deger_metni(n.value(QStringLiteral("baslik"))).trimmed();
    return {tarih.toString(QStringLiteral("dd.MM.yyyy")),
            baslik.isEmpty() ? deger_metni(n.value(QStringLiteral("icerik"))).trimmed().left(30) : baslik};
}

} // namespace not_istegi_ic

void NotIstegi::yeni_form()
{
    // A pending body stays known to the run (tut): the same note typed again repeats it.
    bekleyen_ = QJsonObject();
    kimlik_.clear();
    not_.reset();
    son_ = QJsonObject();
    duzeltme_ = false;
    duzeltildi_ = false;
}

QJsonObject NotIstegi::gonder(ApiClient& api, const QJsonObject& govde)
{
    using namespace not_istegi_ic;
    duzeltme_ = false;
    duzeltildi_ = false;
    if (!not_) {
        const BekleyenIstekler::Olusan olusan
            = bekleyenler().olustur(bekleyen_, kimlik_, govde, [&api](const QJsonObject& g) { return api.not_olustur(g); });
        if (olusan.govdenin)
            return olusan.kayit;
        not_ = olusan.kayit;
    }
    // The note exists: what the form holds now is written into it.
    duzeltme_ = true;
    QJsonObject n;
    try {
        n = api.not_guncelle(deger_metni(not_->value(QStringLiteral("id"))), duzeltme(govde));
    } catch (const DurumHatasi& h) {
        // Deleted since: there is nothing left to correct; the next save is a new note.
        if (h.durum == 404)
            son_ = *std::exchange(not_, std::nullopt);
        throw;
    }
    duzeltme_ = false;
    duzeltildi_ = true;
    not_.reset();
    return n;
}

void NotIstegi::duzeltme_bildir(QWidget* ebeveyn, const QJsonObject& kayit) const
{
    const auto [tarih, ad] = not_istegi_ic::adi(kayit);
    QMessageBox::information(ebeveyn, C("Not kaydedildi"),
                             C("Yanıtı gelmeyen kayıt sunucuya ulaşmıştı; düzeltmeniz o nota yazıldı, ikinci bir not açılmadı: {tarih} — {not}",
                               {{QStringLiteral("tarih"), tarih}, {QStringLiteral("not"), ad}}));
}

void NotIstegi::hata_goster(QWidget* ebeveyn, const std::exception& hata, const QJsonObject& govde) const
{
    const auto* durum = dynamic_cast<const DurumHatasi*>(&hata);
    // A reply that came (a refusal, a 5xx, a lapsed login) says why.
    const QString neden = durum ? C("Sunucunun yanıtı: {neden}", {{QStringLiteral("neden"), hata_metni(hata)}}) : C("Sunucudan yanıt gelmedi.");
    const QString ne = QString::fromUtf8(hata.what());
    if (duzeltme_) {
        // The note was stored; only the correction written into it failed.
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Notun düzeltmesi yazılamadı: ") + ne, ne, QStringLiteral("defter"));
        const bool reddedildi = durum && yanitsiz_istekler::reddedildi_mi(*durum);
        const auto [tarih, ad] = not_istegi_ic::adi(not_ ? *not_ : son_);
        const std::initializer_list<std::pair<QString, QString>> alanlar{{QStringLiteral("tarih"), tarih}, {QStringLiteral("not"), ad}};
        QStringList parcalar;
        parcalar << (reddedildi ? C("Not kaydedilmişti ({tarih} — {not}), ama son değişikliğiniz nota yazılmadı.", alanlar)
                                : C("Not kaydedilmişti ({tarih} — {not}); son değişikliğinizin nota yazılıp yazılmadığı bilinmiyor.", alanlar));
        parcalar << neden;
        if (!not_)
            parcalar << C("Not sunucuda artık yok; yeniden kaydederseniz yeni not olarak kaydedilir.");
        else if (!reddedildi)
            parcalar << C("Yazdıklarınız duruyor; yeniden kaydederseniz değişiklik bu nota yazılır.");
        duz_metin::uyari(ebeveyn, reddedildi ? C("Hata") : durum ? sonucu_belirsiz_basligi() : C("Yanıt gelmedi"),
                         parcalar.join(QStringLiteral("\n\n")));
        return;
    }
    if (!belirsiz()) {
        QMessageBox::warning(ebeveyn, C("Hata"), C("Not kaydedilemedi:\n{hata}", {{QStringLiteral("hata"), hata_metni(hata)}}));
        return;
    }
    hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Notun yanıtı gelmedi: ") + ne, ne, QStringLiteral("defter"));
    // Named as it went out: that is the note that may be stored.
    Q_UNUSED(govde);
    const auto [tarih, ad] = not_istegi_ic::adi(bekleyen_);
    QStringList parcalar{C("Not kaydedilmiş olabilir: {tarih} — {not}", {{QStringLiteral("tarih"), tarih}, {QStringLiteral("not"), ad}})};
    parcalar << neden;
    parcalar << C("Yazdıklarınız duruyor. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: sunucu ikinci bir not açmaz; "
                  "not kaydedildiyse son kaydettikleriniz o nota yazılır.");
    duz_metin::uyari(ebeveyn, durum ? sonucu_belirsiz_basligi() : C("Yanıt gelmedi"), parcalar.join(QStringLiteral("\n\n")));
}
