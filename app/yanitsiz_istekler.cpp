#include "yanitsiz_istekler.h"

#include "api_client.h"
#include "api_hatalari.h"
#include "bicim.h"
#include "hata_kaydi.h"
#include "platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringList>

namespace yanitsiz_istekler_ic {

using namespace yanitsiz_istekler;

const QString DOSYA_ADI = QStringLiteral("yanitsiz_istekler.json");
const QString ISTEKLER = QStringLiteral("istekler");

// When the file cannot be written, what it should hold lives here for the rest of the run.
std::optional<QJsonArray>& bellekteki()
{
    static std::optional<QJsonArray> b;
    return b;
}

QJsonArray oku()
{
    if (const auto& b = bellekteki())
        return *b;
    QFile f(dosya());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A file that cannot be read keeps nothing: its requests are lost, not misread.
    return QJsonDocument::fromJson(f.readAll()).object().value(ISTEKLER).toArray();
}

bool yaz(const QJsonArray& istekler)
{
    const QString yol = dosya();
    bool tamam = false;
    if (istekler.isEmpty()) {
        tamam = !QFile::exists(yol) || QFile::remove(yol);
    } else {
        // Sale and cash bodies name partners and amounts: for this user alone, from the first
        // byte. QSaveFile creates its temporary file for the owner alone when the target
        // exists and then gives it the target's permissions, so the target is made (empty,
        // owner-only) or narrowed first; the temporary file becomes the file.
        QSaveFile f(yol);
        tamam = platform::kullaniciya_ozel_yap(yol, true) && f.open(QIODevice::WriteOnly)
            && f.write(QJsonDocument(QJsonObject{{ISTEKLER, istekler}}).toJson(QJsonDocument::Indented)) >= 0 && f.commit();
    }
    if (tamam) {
        bellekteki().reset();
        return true;
    }
    if (!bellekteki())
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Yanıtı gelmeyen istekler dosyaya yazılamadı."), yol,
                           QStringLiteral("Yanıtsız istekler"));
    bellekteki() = istekler;
    return false;
}

int sirasi(const QJsonArray& istekler, Tur tur, const QString& sirket)
{
    for (int i = 0; i < istekler.size(); ++i) {
        const QJsonObject o = istekler.at(i).toObject();
        if (o.value(QStringLiteral("tur")).toString() == tur_kodu(tur) && o.value(QStringLiteral("sirket")).toString() == sirket)
            return i;
    }
    return -1;
}

} // namespace yanitsiz_istekler_ic

namespace yanitsiz_istekler {

QString tur_kodu(Tur tur)
{
    switch (tur) {
    case Tur::Satis:
        return QStringLiteral("satis");
    case Tur::Alis:
        return QStringLiteral("alis");
    case Tur::MasrafFisi:
        return QStringLiteral("masraf_fisi");
    case Tur::KasaHareketi:
        return QStringLiteral("kasa_hareketi");
    }
    return QString();
}

QString dosya()
{
    return QDir(hata_kaydi::klasor()).filePath(yanitsiz_istekler_ic::DOSYA_ADI);
}

QString sirketi(const QJsonObject& govde)
{
    return deger_metni(govde.value(QStringLiteral("company_id")));
}

std::optional<QJsonObject> bul(Tur tur, const QString& sirket)
{
    const QJsonArray l = yanitsiz_istekler_ic::oku();
    const int i = yanitsiz_istekler_ic::sirasi(l, tur, sirket);
    if (i < 0)
        return std::nullopt;
    return l.at(i).toObject().value(QStringLiteral("govde")).toObject();
}

bool sakla(Tur tur, const QString& sirket, const QJsonObject& govde, GovdeSirasi sira)
{
    QJsonArray l = yanitsiz_istekler_ic::oku();
    const int i = yanitsiz_istekler_ic::sirasi(l, tur, sirket);
    QJsonObject o{{QStringLiteral("tur"), tur_kodu(tur)},
                        {QStringLiteral("sirket"), sirket},
                        {QStringLiteral("zaman"), QDateTime::currentDateTime().toString(Qt::ISODate)},
                        {QStringLiteral("govde"), govde}};
    if (sira == GovdeSirasi::Kasiyer)
        o.insert(QStringLiteral("sira"), QStringLiteral("kasiyer"));
    if (i < 0)
        l.append(o);
    else
        l.replace(i, o);
    return yanitsiz_istekler_ic::yaz(l);
}

void birak(Tur tur, const QString& sirket, const QString& istek_kimligi)
{
    QJsonArray l = yanitsiz_istekler_ic::oku();
    const int i = yanitsiz_istekler_ic::sirasi(l, tur, sirket);
    if (i < 0)
        return;
    const QJsonObject govde = l.at(i).toObject().value(QStringLiteral("govde")).toObject();
    if (!istek_kimligi.isEmpty() && govde.value(ISTEK_KIMLIGI).toString() != istek_kimligi)
        return;
    l.removeAt(i);
    yanitsiz_istekler_ic::yaz(l);
}

QJsonObject olustur(const ApiClient& api, Tur tur, const QJsonObject& govde, GovdeSirasi sira)
{
    switch (tur) {
    case Tur::Satis:
        return api.satis_faturasi_olustur(govde, sira);
    case Tur::Alis:
        return api.alis_faturasi_olustur(govde);
    case Tur::MasrafFisi:
        return api.masraf_fisi_olustur(govde);
    case Tur::KasaHareketi:
        return api.kasa_hareket_olustur(govde);
    }
    return {};
}

QJsonObject gonder(Tur tur, const QJsonObject& govde, const std::function<QJsonObject(const QJsonObject&)>& olustur_,
                   GovdeSirasi sira)
{
    const QString sirket = sirketi(govde);
    const QString kimlik = govde.value(ISTEK_KIMLIGI).toString();
    sakla(tur, sirket, govde, sira);
    QJsonObject yanit;
    try {
        yanit = olustur_(govde);
    } catch (const DurumHatasi& h) {
        // The server looked at this request and refused it: it made nothing.
        if (reddedildi_mi(h))
            birak(tur, sirket, kimlik);
        throw;
    }
    // No reply, or one that could not be read, raised past this: the request stays kept.
    birak(tur, sirket, kimlik);
    return yanit;
}

bool reddedildi_mi(const DurumHatasi& h)
{
    // A lapsed login, a time-out or a throttle of the server, and any 5xx (a gateway may
    // have timed out while the server went on), say nothing about whether it was stored.
    return h.durum >= 400 && h.durum < 500 && h.durum != 401 && h.durum != 408 && h.durum != 429;
}

Sonuc coz(const ApiClient& api, Tur tur, const QString& sirket)
{
    Sonuc s;
    s.tur = tur;
    const auto govde = bul(tur, sirket);
    if (!govde)
        return s;
    s.govde = *govde;
    const QJsonArray l = yanitsiz_istekler_ic::oku();
    const GovdeSirasi sira = l.at(yanitsiz_istekler_ic::sirasi(l, tur, sirket)).toObject().value(QStringLiteral("sira")).toString()
                                     == QLatin1String("kasiyer")
                                 ? GovdeSirasi::Kasiyer
                                 : GovdeSirasi::Olagan;
    try {
        s.kayit = gonder(tur, *govde, [&api, tur, sira](const QJsonObject& g) { return olustur(api, tur, g, sira); }, sira);
        s.durum = Sonuc::Durum::Kaydedilmis;
    } catch (const DurumHatasi& h) {
        s.durum = reddedildi_mi(h) ? Sonuc::Durum::Reddedildi : Sonuc::Durum::Ulasilamadi;
        s.hata = std::current_exception();
    } catch (...) {
        s.durum = Sonuc::Durum::Ulasilamadi;
        s.hata = std::current_exception();
    }
    if (s.durum == Sonuc::Durum::Kaydedilmis)
        emit bildirici().kaydedildi(tur, s.govde, s.kayit);
    else if (s.durum == Sonuc::Durum::Reddedildi)
        emit bildirici().reddedildi(tur, s.govde);
    return s;
}

Bildirici& bildirici()
{
    static Bildirici b;
    return b;
}

} // namespace yanitsiz_istekler
