#include "hata.h"

#include "api_hatalari.h"
#include "ceviri.h"
#include "duz_metin.h"
#include "hata_kaydi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#ifdef __GNUG__
#include <cxxabi.h>
#endif

namespace hata_ic {

const QString& varsayilan_baslik()
{
    static const QString baslik = C("Hata");
    return baslik;
}

// A JSON value as text: a text as it is, anything else as compact JSON.
QString json_metni(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isNull() || v.isUndefined())
        return {};
    if (v.isBool() || v.isDouble())
        return v.toVariant().toString();
    return QString::fromUtf8(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                         : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

QString yanit_metni(const DurumHatasi& h)
{
    QJsonValue detay;
    if (h.json.isObject())
        detay = h.json.toObject().value(QStringLiteral("detail"));
    else
        detay = h.govde;

    if (detay.isArray()) {
        QStringList satirlar;
        for (const QJsonValue& oge : detay.toArray()) {
            QString alan = C("alan");
            QString mesaj;
            if (oge.isObject()) {
                const QJsonObject o = oge.toObject();
                const QJsonArray yer = o.value(QStringLiteral("loc")).toArray();
                if (!yer.isEmpty())
                    alan = json_metni(yer.last());
                mesaj = json_metni(o.value(QStringLiteral("msg")));
            } else {
                mesaj = json_metni(oge);
            }
            satirlar << QStringLiteral("• ") + alan + QStringLiteral(": ") + mesaj;
        }
        return C("Eksik veya hatalı alanlar:") + QLatin1Char('\n') + satirlar.join(QLatin1Char('\n'));
    }
    const QString metin = json_metni(detay);
    if (!metin.isEmpty())
        return metin;
    return C("Sunucu hata döndürdü (kod {d1}).", {{"d1", h.durum > 0 ? QString::number(h.durum) : QStringLiteral("?")}});
}

// The type name without its namespaces ("runtime_error", "TasimaHatasi").
QString kisa_ad(QString ad)
{
    if (!ad.contains(QLatin1Char('<'))) {
        const int i = ad.lastIndexOf(QLatin1String("::"));
        if (i >= 0)
            ad = ad.mid(i + 2);
    }
    return ad;
}

QString tur_adi(const std::exception& hata)
{
    if (const auto* a = dynamic_cast<const ApiHatasi*>(&hata))
        return a->tur_adi();
    const char* ham = typeid(hata).name();
#ifdef __GNUG__
    int durum = 0;
    char* ad = abi::__cxa_demangle(ham, nullptr, nullptr, &durum);
    if (ad) {
        const QString s = QString::fromUtf8(ad);
        std::free(ad);
        return kisa_ad(s);
    }
#endif
    return kisa_ad(QString::fromUtf8(ham));
}

QString beklenmeyen_metni(const QString& tur, const QString& mesaj)
{
    // C++ keeps no trace inside a failure: the call stack of the place that shows it is
    // what can be told, with the failure's kind and message.
    const QString iz = tur + QStringLiteral(": ") + mesaj + QStringLiteral("\n") + hata_kaydi::su_anki_yigin(2);
    std::fprintf(stderr, "[hata] %s\n", iz.toLocal8Bit().constData());
    std::fflush(stderr);
    return C("Beklenmeyen bir hata oluştu:") + QStringLiteral("\n\n")
        + C("{d1}: {hata}", {{"d1", tur}, {"hata", mesaj}}) + QStringLiteral("\n\n") + C("Ayrıntı terminale yazıldı.");
}

} // namespace hata_ic

namespace hata_ic {

QString tam_metin(const std::exception& hata)
{
    if (const auto* d = dynamic_cast<const DurumHatasi*>(&hata))
        return yanit_metni(*d);
    return beklenmeyen_metni(tur_adi(hata), QString::fromUtf8(hata.what()));
}

QString tam_metin(std::exception_ptr hata)
{
    if (!hata)
        return {};
    try {
        std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        return tam_metin(e);
    } catch (...) {
    }
    return beklenmeyen_metni(kisa_ad(hata_kaydi::istisna_turu(hata)), hata_kaydi::istisna_mesaji(hata));
}

} // namespace hata_ic

// A text beyond what a label or a box can show is cut to its first lines there (the whole
// of it goes to the error log).
QString hata_metni(const std::exception& hata)
{
    return duz_metin::gosterilecek(hata_ic::tam_metin(hata));
}

QString hata_metni(std::exception_ptr hata)
{
    return duz_metin::gosterilecek(hata_ic::tam_metin(hata));
}

// The server's words, as they stand: never read as markup. The box keeps the whole text in
// its details.
void hata_goster(QWidget* ebeveyn, const std::exception& hata, const QString& baslik)
{
    duz_metin::uyari(ebeveyn, baslik, hata_ic::tam_metin(hata));
}

void hata_goster(QWidget* ebeveyn, std::exception_ptr hata, const QString& baslik)
{
    duz_metin::uyari(ebeveyn, baslik, hata_ic::tam_metin(hata));
}

QString saklanan_kayit_metni()
{
    return C("Program bu kaydı saklıyor: sunucuya ulaşılınca onu aynen yeniden gönderecek ve sunucu onu yalnızca bir kez "
             "kaydedecek; sonucu size bildirilir. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: ikinci bir kayıt "
             "açılmaz; kayıt yapıldıysa son kaydettikleriniz ona yazılır.");
}

bool guncelleme_belirsiz_mi(const std::exception& hata)
{
    if (const auto* d = dynamic_cast<const DurumHatasi*>(&hata))
        return d->durum >= 500;
    if (dynamic_cast<const CozumlemeHatasi*>(&hata))
        return true;   // a reply came, but not one that can be read
    const auto* t = dynamic_cast<const TasimaHatasi*>(&hata);
    return t && !t->gonderilmedi;
}

void guncelleme_hatasi_goster(QWidget* ebeveyn, const std::exception& hata, const QString& red_basligi)
{
    if (!guncelleme_belirsiz_mi(hata)) {
        hata_goster(ebeveyn, hata, red_basligi);
        return;
    }
    // A gateway may have timed out while the server went on: "not saved" would be a guess.
    const QString tekrar = C("Sunucudan yanıt gelmedi; değişiklik kaydedilmiş olabilir. Yeniden kaydetmeniz güvenlidir.");
    if (dynamic_cast<const DurumHatasi*>(&hata))
        duz_metin::uyari(ebeveyn, sonucu_belirsiz_basligi(),
                         hata_metni(hata) + QStringLiteral("\n\n")
                             + C("Sunucunun bu yanıtı değişikliğin yazılmadığını göstermez; değişiklik kaydedilmiş olabilir. "
                                 "Yeniden kaydetmeniz güvenlidir."));
    else
        duz_metin::uyari(ebeveyn, C("Yanıt gelmedi"), tekrar);
}

QString yanitsiz_kayit_metni(const QString& kayit)
{
    QString m = C("Sunucudan yanıt gelmedi; kayıt yapılmış olabilir.");
    if (!kayit.isEmpty())
        m += QStringLiteral("\n\n") + kayit;
    return m + QStringLiteral("\n\n") + saklanan_kayit_metni();
}

QString yanitsiz_kayit_metni(const std::exception& hata, const QString& kayit)
{
    if (!dynamic_cast<const DurumHatasi*>(&hata))
        return yanitsiz_kayit_metni(kayit);
    // A reply came: its reason first, as the server gave it.
    QString m = hata_metni(hata) + QStringLiteral("\n\n")
        + C("Sunucunun bu yanıtı kaydın yapılmadığını göstermez; kayıt yapılmış olabilir.");
    if (!kayit.isEmpty())
        m += QStringLiteral("\n\n") + kayit;
    return m + QStringLiteral("\n\n") + saklanan_kayit_metni();
}

void yanitsiz_kayit_goster(QWidget* ebeveyn, const std::exception& hata, const QString& ekran, const QString& kayit)
{
    const QString ne = hata_ic::tur_adi(hata) + QStringLiteral(": ") + QString::fromUtf8(hata.what());
    std::fprintf(stderr, "[hata] yanıtsız kayıt (%s): %s\n", ekran.toLocal8Bit().constData(), ne.toLocal8Bit().constData());
    std::fflush(stderr);
    hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Kaydın yanıtı gelmedi: ") + ne, ne + QStringLiteral("\n") + hata_kaydi::su_anki_yigin(1),
                       ekran);
    const bool yanit_geldi = dynamic_cast<const DurumHatasi*>(&hata) != nullptr;
    // A reply that is no refusal leaves the outcome open: a title saying "not saved" would
    // have the user type the record again, as a new one. The server's words are shown as
    // they stand, never read as markup.
    duz_metin::uyari(ebeveyn, yanit_geldi ? sonucu_belirsiz_basligi() : C("Yanıt gelmedi"), yanitsiz_kayit_metni(hata, kayit));
}

QString sonucu_belirsiz_basligi()
{
    return C("Kaydın sonucu henüz belli değil");
}

QString gonderilemedi_metni()
{
    return C("Kayıt sunucuya gönderilemedi: sunucuya bağlanılamadı, kaydedilmedi.\n\nGirdiğiniz bilgiler ekranda duruyor; "
             "bağlantı gelince yeniden kaydedin.");
}

void gonderilemedi_goster(QWidget* ebeveyn, const std::exception& hata, const QString& ekran)
{
    const QString ne = hata_ic::tur_adi(hata) + QStringLiteral(": ") + QString::fromUtf8(hata.what());
    hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Kayıt gönderilemedi: ") + ne, ne, ekran);
    QMessageBox::warning(ebeveyn, C("Gönderilemedi"), gonderilemedi_metni());
}
