#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"

#include "api_client.h"
#include "api_hatalari.h"
#include "bekleme_gostergesi.h"
#include "bicim.h"
#include "ceviri.h"
#include "duz_metin.h"
#include "hata.h"
#include "hata_kaydi.h"
#include "sayfalar/ticaret/fatura_ortak.h"

#include <QDate>
#include <QJsonArray>
#include <QStringList>
#include <QMessageBox>
#include <QUuid>

namespace tekrar_guvenli_ic {

using yanitsiz_istekler::ISTEK_KIMLIGI;
using yanitsiz_istekler::Tur;

QString yeni_kimlik()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The name of the kind in the error log.
QString ekran(Tur tur)
{
    return yanitsiz_istekler::tur_kodu(tur);
}

QString baslik()
{
    return C("Yanıtı gelmeyen kayıt");
}

// The stored document's number comes from the server: shown as it stands.
void bilgi(QWidget* ebeveyn, const QString& baslik, const QString& metin)
{
    QMessageBox kutu(QMessageBox::Information, baslik, metin, QMessageBox::Ok, ebeveyn);
    kutu.setTextFormat(Qt::PlainText);
    kutu.exec();
}

// Saving and settling show message boxes, whose event loops may start a settling (the
// server back, a timer): that waits until they are done.
bool cozuluyor = false;
int kaydediliyor = 0;

} // namespace tekrar_guvenli_ic

TekrarGuvenliKayit::TekrarGuvenliKayit(yanitsiz_istekler::Tur tur, GovdeSirasi sira) : tur_(tur), sira_(sira)
{
    // The input of a wait can only be told apart once the filter has seen input before it.
    bekleme_gostergesi::kur();
    yenile();
    // This editor's kept create answered, by whatever screen repeated it: a document made is
    // where its next save goes; a refusal made nothing, and the next save is a new request.
    kaydedildi_baglantisi_ = QObject::connect(&yanitsiz_istekler::bildirici(), &yanitsiz_istekler::Bildirici::kaydedildi,
                                              [this](yanitsiz_istekler::Tur t, const QJsonObject& govde, const QJsonObject& kayit) {
                                                  if (t == tur_ && kendisi_mi(govde))
                                                      kaydedilen_ = kayit;
                                              });
    reddedildi_baglantisi_ = QObject::connect(&yanitsiz_istekler::bildirici(), &yanitsiz_istekler::Bildirici::reddedildi,
                                              [this](yanitsiz_istekler::Tur t, const QJsonObject& govde) {
                                                  if (t == tur_ && kendisi_mi(govde) && !kaydedilen_)
                                                      yenile();
                                              });
}

TekrarGuvenliKayit::~TekrarGuvenliKayit()
{
    QObject::disconnect(kaydedildi_baglantisi_);
    QObject::disconnect(reddedildi_baglantisi_);
}

void TekrarGuvenliKayit::yenile()
{
    kimlik_ = tekrar_guvenli_ic::yeni_kimlik();
    kaydedilen_.reset();
    gonderilen_.reset();
    gonderilen_ozeti_ = QJsonObject();
}

std::optional<QJsonObject> TekrarGuvenliKayit::yanitsiz(const QString& sirket) const
{
    return yanitsiz_istekler::bul(tur_, sirket, kimlik_);
}

std::optional<QJsonObject> TekrarGuvenliKayit::bekleyen(const QString& sirket) const
{
    if (auto y = yanitsiz(sirket))
        return y;
    if (gonderilen_ && !kaydedilen_ && yanitsiz_istekler::sirketi(*gonderilen_) == sirket)
        return gonderilen_;
    return std::nullopt;
}

bool TekrarGuvenliKayit::kendisi_mi(const QJsonObject& govde) const
{
    return govde.value(tekrar_guvenli_ic::ISTEK_KIMLIGI).toString() == kimlik_;
}

std::optional<QJsonObject> TekrarGuvenliKayit::gonder(ApiClient& api, QWidget* ebeveyn, QJsonObject govde, QString& duzenlenen_id,
                                                      const Olustur& olustur, const Guncelle& guncelle, QAbstractButton* dugme,
                                                      const QString& hata_basligi)
{
    using namespace tekrar_guvenli_ic;
    using fatura_ortak::kayit_hatasi_metni;
    using yanitsiz_istekler::Sonuc;
    ++kaydediliyor;
    const struct Bitince {
        ~Bitince() { --kaydediliyor; }
    } bitince;
    const QString sirket = yanitsiz_istekler::sirketi(govde);
    const bool olusturma = duzenlenen_id.isEmpty();
    gonderilmedi_ = false;
    duzeltildi_ = false;
    duzeltme_bekliyor_ = false;
    govde.insert(ISTEK_KIMLIGI, kimlik_);
    if (olusturma && !kaydedilen_) {
        // The file lost what this editor sent (unreadable, settled by another copy of the
        // program): kept again as it was sent, for its repeat learns what it made. Another
        // body under the same id would be a second document.
        if (gonderilen_ && !yanitsiz(sirket))
            yanitsiz_istekler::sakla(tur_, sirket, *gonderilen_, sira_, gonderilen_ozeti_);
        // Changed since its save got no reply: what became of that one is learned first, by
        // sending it again as it was kept. Only then is it known whether what the editor holds
        // now is an edit of the document it made or a document of its own.
        if (const auto onceki = yanitsiz(sirket); onceki && *onceki != govde) {
            Sonuc s;
            {
                const BeklemeGostergesi bekleme(dugme);
                s = yanitsiz_istekler::coz(api, tur_, sirket, kimlik_);
            }
            switch (s.durum) {
            case Sonuc::Durum::Kaydedilmis:
                kaydedilen_ = s.kayit;
                break;
            case Sonuc::Durum::Silindi:
                // Stored and deleted since: nothing is made now; the next save is new.
                silindi(ebeveyn, s.govde, s.ozet);
                return std::nullopt;
            case Sonuc::Durum::Reddedildi:
            case Sonuc::Durum::Yok:
                // It made nothing: what the editor holds is created, under a new id.
                if (!kaydedilen_) {
                    yenile();
                    govde.insert(ISTEK_KIMLIGI, kimlik_);
                }
                break;
            case Sonuc::Durum::Bekletildi:
            case Sonuc::Durum::Ulasilamadi:
                // Still not known: nothing new goes out, or it could be a second document.
                duzeltme_bekliyor_ = true;
                try {
                    std::rethrow_exception(s.hata);
                } catch (const std::exception& e) {
                    const QString kayit = yanitsiz_kayit::istek_adi(tur_, s.govde, s.ozet);
                    if (s.durum == Sonuc::Durum::Bekletildi) {
                        duz_metin::uyari(ebeveyn, baslik(), yanitsiz_kayit::bekletildi_metni(tur_, e, s.govde, s.ozet));
                    } else if (yanitsiz_istekler::gonderilmedi_mi(e)) {
                        // The repeat never left: the first may well be stored; the correction
                        // is only on the screen.
                        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Düzeltme gönderilemedi: ") + QString::fromUtf8(e.what()),
                                           QString::fromUtf8(e.what()), ekran(tur_));
                        duz_metin::uyari(ebeveyn, C("Gönderilemedi"),
                                         C("Düzeltmeniz gönderilemedi: sunucuya bağlanılamadı. İlk kaydın sonucu hâlâ bilinmiyor:\n• "
                                           "{kayit}\n\nProgram ilk kaydı saklıyor; bağlantı gelince aynen yeniden gönderecek ve sunucu "
                                           "onu yalnızca bir kez kaydedecek. Düzeltmeniz ekranda duruyor; bağlantı gelince yeniden "
                                           "kaydedin.",
                                           {{"kayit", kayit}}));
                    } else {
                        yanitsiz_kayit_goster(ebeveyn, e, ekran(tur_), kayit);
                    }
                }
                return std::nullopt;
            }
        }
    }
    if (olusturma && kaydedilen_)
        return duzelt(api, ebeveyn, govde, guncelle, dugme, hata_basligi);

    std::optional<QJsonObject> yanit;
    if (olusturma) {
        gonderilen_ = govde;
        gonderilen_ozeti_ = ozet_;
    }
    try {
        const BeklemeGostergesi bekleme(dugme);
        yanit = olusturma ? yanitsiz_istekler::gonder(tur_, govde, olustur, sira_, ozet_) : guncelle(duzenlenen_id, govde);
    } catch (const DurumHatasi& e) {
        if (olusturma && yanitsiz_istekler::silinmis_mi(e)) {
            silindi(ebeveyn, govde, ozet_);
            return std::nullopt;
        }
        if (const QString id = olusturma ? yanitsiz_istekler::farkli_govdenin_kaydi(e) : QString(); !id.isEmpty()) {
            // The server holds another body under this id: that document is this editor's,
            // and what the editor holds is written into it.
            gonderilen_.reset();
            try {
                const BeklemeGostergesi bekleme(dugme);
                kaydedilen_ = yanitsiz_istekler::getir(api, tur_, id);
            } catch (const std::exception&) {
                kaydedilen_ = QJsonObject{{QStringLiteral("id"), id}};
            }
            return duzelt(api, ebeveyn, govde, guncelle, dugme, hata_basligi);
        }
        if (olusturma && (!yanitsiz_istekler::reddedildi_mi(e) || yanitsiz(sirket))) {
            // No refusal of this request (a 5xx, a lapsed login), or a repeat refused to this
            // user (no right, not found): it may have been stored. It stays kept under its id;
            // the server's words are shown with that.
            yanitsiz_kayit_goster(ebeveyn, e, ekran(tur_), yanitsiz_kayit::istek_adi(tur_, govde, ozet_));
            return std::nullopt;
        }
        if (!olusturma && guncelleme_belirsiz_mi(e)) {
            guncelleme_hatasi_goster(ebeveyn, e, hata_basligi.isEmpty() ? C("Kaydedilemedi") : hata_basligi);
            return std::nullopt;
        }
        // The server answered this request: the next attempt is a new one.
        yenile();
        duz_metin::uyari(ebeveyn, hata_basligi.isEmpty() ? C("Kaydedilemedi") : hata_basligi, kayit_hatasi_metni(e));
        return std::nullopt;
    } catch (const std::exception& e) {
        if (olusturma && yanitsiz_istekler::gonderilmedi_mi(e) && !yanitsiz(sirket)) {
            // It never left: nothing stored, nothing kept; the form still holds it.
            gonderilen_.reset();
            gonderilmedi_ = true;
            gonderilemedi_goster(ebeveyn, e, ekran(tur_));
        } else if (olusturma) {
            // No reply: the request may have been saved. It stays kept as sent, to be repeated.
            yanitsiz_kayit_goster(ebeveyn, e, ekran(tur_), yanitsiz_kayit::istek_adi(tur_, govde, ozet_));
        } else {
            // An update sent again sets the same values: nothing to keep.
            QMessageBox::warning(ebeveyn, C("Yanıt gelmedi"),
                                 C("Sunucudan yanıt gelmedi; değişiklik kaydedilmiş olabilir. Yeniden kaydetmeniz güvenlidir."));
        }
        return std::nullopt;
    }
    gonderilen_.reset();
    // The server answers again: the creates of this kind it left unanswered before, each told
    // on its own.
    yanitsiz_kayit::coz(api, ebeveyn, tur_, sirket);
    return yanit;
}

void TekrarGuvenliKayit::silindi(QWidget* ebeveyn, const QJsonObject& govde, const QJsonObject& ozet)
{
    yenile();
    duz_metin::uyari(ebeveyn, tekrar_guvenli_ic::baslik(),
                     yanitsiz_kayit::silindi_metni(tur_, govde, ozet) + QStringLiteral("\n\n")
                         + C("Ekrandakiler kaydedilmedi. Yeniden kaydederseniz yeni bir kayıt açılır."));
}

std::optional<QJsonObject> TekrarGuvenliKayit::duzelt(ApiClient& api, QWidget* ebeveyn, const QJsonObject& govde, const Guncelle& guncelle,
                                                      QAbstractButton* dugme, const QString& hata_basligi)
{
    using namespace tekrar_guvenli_ic;
    const QJsonObject kayit = *kaydedilen_;
    // The document as it stands before the edit: what a failed edit leaves.
    const QString belge = yanitsiz_kayit::kaydedildi_metni(tur_, kayit, ozet_);
    const QString sirket = yanitsiz_istekler::sirketi(govde);
    if (!guncelle) {
        // A kind that is never edited (a write-off): its document stands as it was stored.
        bilgi(ebeveyn, baslik(), belge);
        return kayit;
    }
    std::optional<QJsonObject> yanit;
    try {
        const BeklemeGostergesi bekleme(dugme);
        yanit = guncelle(deger_metni(kayit.value(QStringLiteral("id"))), govde);
    } catch (const std::exception& e) {
        const QString neden = fatura_ortak::kayit_hatasi_metni(e);
        if (guncelleme_belirsiz_mi(e)) {
            // An edit sent again sets the same values: the next save tries it again.
            const bool yanit_geldi = dynamic_cast<const DurumHatasi*>(&e) != nullptr;
            QStringList parcalar{belge};
            if (yanit_geldi)
                parcalar << neden;
            parcalar << C("Son kaydettiklerinizin bu kayda yazılıp yazılmadığı bilinmiyor. Yeniden kaydederseniz yine bu kayda yazılır; "
                          "ikinci bir kayıt açılmaz.");
            duz_metin::uyari(ebeveyn, yanit_geldi ? sonucu_belirsiz_basligi() : C("Yanıt gelmedi"), parcalar.join(QStringLiteral("\n\n")));
        } else if (const auto* d = dynamic_cast<const DurumHatasi*>(&e); d && d->durum == 404) {
            // Deleted since: nothing is left to correct, and the same edit would be refused
            // again; the next save is a new document.
            yenile();
            duz_metin::uyari(ebeveyn, hata_basligi.isEmpty() ? C("Kaydedilemedi") : hata_basligi,
                             belge + QStringLiteral("\n\n")
                                 + C("Bu kayıt sonradan silinmiş; son kaydettikleriniz yazılmadı. Yeniden kaydederseniz yeni bir "
                                     "kayıt açılır.")
                                 + QStringLiteral("\n\n") + neden);
        } else {
            // Refused (no right to edit it, a value it cannot take), or never left: the
            // document stays as it was stored, and nothing else was made.
            duz_metin::uyari(ebeveyn, hata_basligi.isEmpty() ? C("Kaydedilemedi") : hata_basligi,
                             belge + QStringLiteral("\n\n") + C("Son kaydettikleriniz bu kayda yazılmadı; ikinci bir kayıt da açılmadı.")
                                 + QStringLiteral("\n\n") + neden);
        }
        return std::nullopt;
    }
    kaydedilen_ = *yanit;
    duzeltildi_ = true;
    // Named as it is stored now, after the correction.
    bilgi(ebeveyn, baslik(),
          yanitsiz_kayit::kaydedildi_metni(tur_, *yanit, ozet_) + QStringLiteral("\n\n")
              + C("Son kaydettikleriniz bu kayda yazıldı; ikinci bir kayıt açılmadı."));
    // The server answers again: the other creates of this kind it left unanswered.
    yanitsiz_kayit::coz(api, ebeveyn, tur_, sirket);
    return yanit;
}

namespace yanitsiz_kayit {

namespace {

// A write-off's amount: "8 kg", "3 adet", or both.
QString fire_miktari(const QJsonObject& k)
{
    auto m = [&k](const char* a) { return deger_metni(k.value(QLatin1String(a))).trimmed(); };
    QStringList p;
    if (!m("kilo").isEmpty())
        p << kilo_yaz(sayi_oku(m("kilo")).value_or(Ondalik())) + QLatin1Char(' ') + C("kg");
    if (!m("koli_sayisi").isEmpty())
        p << m("koli_sayisi") + QLatin1Char(' ') + C("adet");
    return p.join(QStringLiteral(", "));
}

} // namespace

QString belge_adi(Tur tur, const QJsonObject& k)
{
    auto m = [&k](const char* a) { return deger_metni(k.value(QLatin1String(a))).trimmed(); };
    if (tur == Tur::Fire)
        return C("{stok}, parti {parti}, {miktar}", {{"stok", m("stok_adi")}, {"parti", m("parti_no")}, {"miktar", fire_miktari(k)}});
    if (tur == Tur::KasaHareketi) {
        const QDate tarih = QDate::fromString(m("tarih").left(10), QStringLiteral("yyyy-MM-dd"));
        return C("{islem} {tutar} {para}, {tarih}",
                 {{"islem", m("islem_tipi") == u"tahsilat" ? C("Tahsilat") : C("Ödeme")},
                  {"tutar", para_yaz(k.value(QStringLiteral("tutar")), QStringLiteral("0"))},
                  {"para", m("para_birimi")},
                  {"tarih", tarih.isValid() ? tarih.toString(QStringLiteral("dd.MM.yyyy")) : m("tarih")}});
    }
    if (!m("fis_no").isEmpty())
        return m("fis_no");
    if (tur == Tur::Alis && !m("parti_no").isEmpty())
        return m("parti_no");
    return QStringLiteral("#") + m("seri_no");
}

QString istek_adi(Tur tur, const QJsonObject& g, const QJsonObject& ozet)
{
    auto m = [](const QJsonObject& o, const char* a) { return deger_metni(o.value(QLatin1String(a))).trimmed(); };
    switch (tur) {
    case Tur::Satis: {
        // The total as the screen showed it; the lines' amounts when it was not kept.
        QString tutar = m(ozet, "tutar");
        if (tutar.isEmpty()) {
            Ondalik t;
            for (const QJsonValue& v : g.value(QStringLiteral("kalemler")).toArray())
                t += sayi_oku(m(v.toObject(), "tutar")).value_or(Ondalik());
            t -= sayi_oku(m(g, "indirim_tutari")).value_or(Ondalik());
            tutar = t.sade_metin();
        }
        const QString para = para_yaz(sayi_oku(tutar).value_or(Ondalik()), QStringLiteral("0"));
        if (m(ozet, "musteri").isEmpty())
            return C("Satış — {tutar} {para}", {{"tutar", para}, {"para", m(g, "para_birimi")}});
        return C("Satış — {musteri}, {tutar} {para}", {{"musteri", m(ozet, "musteri")}, {"tutar", para}, {"para", m(g, "para_birimi")}});
    }
    case Tur::Alis:
        return C("Alış — parti {parti}", {{"parti", m(g, "parti_no")}});
    case Tur::MasrafFisi: {
        const QDate tarih = QDate::fromString(m(g, "tarih").left(10), QStringLiteral("yyyy-MM-dd"));
        const QJsonArray kalemler = g.value(QStringLiteral("kalemler")).toArray();
        const QString ad = m(kalemler.first().toObject(), "ad");
        // The total with tax, each line rounded as the server does: two entries of one name
        // and date are told apart by it.
        Ondalik toplam;
        for (const QJsonValue& v : kalemler) {
            const QJsonObject k = v.toObject();
            const Ondalik adet = sayi_oku(m(k, "adet")).value_or(Ondalik(1));
            const Ondalik tutar = ((adet.sifir_mi() ? Ondalik(1) : adet) * sayi_oku(m(k, "birim_fiyat")).value_or(Ondalik())).yuvarla(2);
            toplam += tutar + (tutar * sayi_oku(m(k, "vergi_orani")).value_or(Ondalik()) / Ondalik(100)).yuvarla(2);
        }
        return C("Masraf fişi — {tarih}, {ad}, {tutar} {para}",
                 {{"tarih", tarih.isValid() ? tarih.toString(QStringLiteral("dd.MM.yyyy")) : m(g, "tarih")},
                  {"ad", ad},
                  {"tutar", para_yaz(toplam, QStringLiteral("0"))},
                  {"para", m(g, "para_birimi")}});
    }
    case Tur::KasaHareketi:
        return C("Kasa hareketi — {hareket}", {{"hareket", belge_adi(tur, g)}});
    case Tur::Fire:
        // The body names the lot by its id: its product and batch as the page showed them.
        return C("Fire — {fire}", {{"fire", belge_adi(tur, QJsonObject{{QStringLiteral("stok_adi"), ozet.value(QStringLiteral("stok"))},
                                                                        {QStringLiteral("parti_no"), ozet.value(QStringLiteral("parti"))},
                                                                        {QStringLiteral("kilo"), g.value(QStringLiteral("kilo"))},
                                                                        {QStringLiteral("koli_sayisi"), g.value(QStringLiteral("koli_sayisi"))}})}});
    }
    return QString();
}

QString kaydedildi_metni(Tur tur, const QJsonObject& kayit, const QJsonObject& ozet)
{
    const QString no = belge_adi(tur, kayit);
    auto m = [](const QJsonObject& o, const char* a) { return deger_metni(o.value(QLatin1String(a))).trimmed(); };
    // Its number is new to the user: the partner and the stored total say which document (a
    // correction may have changed them since the user last saw them).
    const QString tutar = para_yaz(kayit.value(QStringLiteral("net_tutar")), QStringLiteral("0"));
    const bool tutarli = !m(kayit, "net_tutar").isEmpty();
    const QString cari = !m(kayit, "cari_unvan").isEmpty() ? m(kayit, "cari_unvan")
                         : !m(kayit, "cari_adi").isEmpty() ? m(kayit, "cari_adi")
                                                           : m(ozet, "musteri");
    switch (tur) {
    case Tur::Satis:
        if (!cari.isEmpty() && tutarli)
            return C("Yanıtı gelmeyen satış kaydedilmiş: {no} — {musteri}, {tutar} {para}.",
                     {{"no", no}, {"musteri", cari}, {"tutar", tutar}, {"para", m(kayit, "para_birimi")}});
        return C("Yanıtı gelmeyen satış kaydedilmiş: {no}.", {{"no", no}});
    case Tur::Alis:
        if (!cari.isEmpty() && tutarli)
            return C("Yanıtı gelmeyen alış kaydedilmiş: {no} — {cari}, {tutar} {para}.",
                     {{"no", no}, {"cari", cari}, {"tutar", tutar}, {"para", m(kayit, "para_birimi")}});
        return C("Yanıtı gelmeyen alış kaydedilmiş: {no}.", {{"no", no}});
    case Tur::MasrafFisi:
        if (!cari.isEmpty() && tutarli)
            return C("Yanıtı gelmeyen masraf fişi kaydedilmiş: {no} — {cari}, {tutar} {para}.",
                     {{"no", no}, {"cari", cari}, {"tutar", tutar}, {"para", m(kayit, "para_birimi")}});
        if (tutarli)
            return C("Yanıtı gelmeyen masraf fişi kaydedilmiş: {no} — {tutar} {para}.",
                     {{"no", no}, {"tutar", tutar}, {"para", m(kayit, "para_birimi")}});
        return C("Yanıtı gelmeyen masraf fişi kaydedilmiş: {no}.", {{"no", no}});
    case Tur::KasaHareketi:
        return C("Yanıtı gelmeyen kasa hareketi kaydedilmiş: {no}.", {{"no", no}});
    case Tur::Fire:
        return C("Yanıtı gelmeyen fire kaydedilmiş: {no}.", {{"no", no}});
    }
    return no;
}

QString reddedildi_metni(Tur tur, const std::exception& hata, const QJsonObject& govde, const QJsonObject& ozet)
{
    return C("Yanıtı gelmeyen kayıt kaydedilmemiş; sunucu kabul etmedi:\n• {kayit}\n\n{neden}",
             {{"kayit", istek_adi(tur, govde, ozet)}, {"neden", fatura_ortak::kayit_hatasi_metni(hata)}});
}

QString silindi_metni(Tur tur, const QJsonObject& govde, const QJsonObject& ozet)
{
    return C("Yanıtı gelmeyen kayıt kaydedilmiş, ama sonradan silinmiş; artık sunucuda yok:\n• {kayit}",
             {{"kayit", istek_adi(tur, govde, ozet)}});
}

QString bekletildi_metni(Tur tur, const std::exception& hata, const QJsonObject& govde, const QJsonObject& ozet)
{
    return C("Yanıtı gelmeyen kayıt saklanıyor; sunucu sonucunu bu kullanıcıya bildirmedi:\n• {kayit}\n\n{neden}\n\nBu yanıt ilk "
             "gönderimin kaydedilip kaydedilmediğini göstermez. Program kaydı saklıyor: bu kayda yetkisi olan bir kullanıcı girince "
             "aynen yeniden gönderilecek ve sunucu onu yalnızca bir kez kaydedecek.",
             {{"kayit", istek_adi(tur, govde, ozet)}, {"neden", fatura_ortak::kayit_hatasi_metni(hata)}});
}

bool mesgul()
{
    return tekrar_guvenli_ic::cozuluyor || tekrar_guvenli_ic::kaydediliyor > 0;
}

Sonuclar coz(ApiClient& api, QWidget* ebeveyn, Tur tur, const QString& sirket, QAbstractButton* dugme)
{
    Sonuclar l;
    if (sirket.isEmpty() || tekrar_guvenli_ic::cozuluyor)
        return l;
    tekrar_guvenli_ic::cozuluyor = true;
    const struct Bitince {
        ~Bitince() { tekrar_guvenli_ic::cozuluyor = false; }
    } bitince;
    // Each kept request as it was kept, the oldest first, each told on its own.
    for (const QJsonObject& govde : yanitsiz_istekler::hepsi(tur, sirket)) {
        Sonuc s;
        {
            const BeklemeGostergesi bekleme(dugme);
            s = yanitsiz_istekler::coz(api, tur, sirket, govde.value(yanitsiz_istekler::ISTEK_KIMLIGI).toString());
        }
        if (s.durum == Sonuc::Durum::Yok)
            continue;   // settled meanwhile by another
        l << s;
        if (s.durum == Sonuc::Durum::Kaydedilmis) {
            tekrar_guvenli_ic::bilgi(ebeveyn, tekrar_guvenli_ic::baslik(), kaydedildi_metni(tur, s.kayit, s.ozet));
        } else if (s.durum == Sonuc::Durum::Silindi) {
            duz_metin::uyari(ebeveyn, tekrar_guvenli_ic::baslik(),
                             silindi_metni(tur, s.govde, s.ozet) + QStringLiteral("\n\n") + C("Yeniden kaydederseniz yeni bir kayıt açılır."));
        } else if (s.durum == Sonuc::Durum::Reddedildi) {
            try {
                std::rethrow_exception(s.hata);
            } catch (const std::exception& e) {
                duz_metin::uyari(ebeveyn, tekrar_guvenli_ic::baslik(), reddedildi_metni(tur, e, s.govde, s.ozet));
            }
        } else if (s.durum == Sonuc::Durum::Bekletildi) {
            // Answered for this user alone; the others may be answered all the same.
            try {
                std::rethrow_exception(s.hata);
            } catch (const std::exception& e) {
                duz_metin::uyari(ebeveyn, tekrar_guvenli_ic::baslik(), bekletildi_metni(tur, e, s.govde, s.ozet));
            }
        } else {
            // The server is not there: the others would only wait for it too.
            break;
        }
    }
    return l;
}

bool ulasilamadi(const Sonuclar& l)
{
    for (const Sonuc& s : l)
        if (s.durum == Sonuc::Durum::Ulasilamadi)
            return true;
    return false;
}

std::optional<QJsonObject> kaydedilen(const Sonuclar& l, const QString& istek_kimligi)
{
    std::optional<QJsonObject> k;
    for (const Sonuc& s : l)
        if (s.durum == Sonuc::Durum::Kaydedilmis && (istek_kimligi.isEmpty() || s.kimlik == istek_kimligi))
            k = s.kayit;
    return k;
}

QString bekleyenler_metni(Tur tur, const QString& sirket)
{
    QStringList l;
    for (const QJsonObject& govde : yanitsiz_istekler::hepsi(tur, sirket))
        l << QStringLiteral("• ")
                + istek_adi(tur, govde,
                            yanitsiz_istekler::ozeti(tur, sirket, govde.value(yanitsiz_istekler::ISTEK_KIMLIGI).toString()));
    return l.join(QLatin1Char('\n'));
}

namespace {

// "2 kayıt saklanıyor: • ...": the kept requests of the kind, each by name.
QString bekleyenler(Tur tur, const QString& sirket)
{
    const int n = int(yanitsiz_istekler::hepsi(tur, sirket).size());
    return Cn("Yanıtı gelmeyen {d1} kayıt saklanıyor; sunucuya ulaşıp ulaşmadığı bilinmiyor:", n, {{"d1", QString::number(n)}})
        + QLatin1Char('\n') + bekleyenler_metni(tur, sirket);
}

} // namespace

bool ayrilmadan_once(ApiClient& api, QWidget* ebeveyn, Tur tur, const QString& sirket, Sonuclar* sonuc, const QString& ekrandaki,
                     bool ekrandaki_kalir)
{
    const Sonuclar s = coz(api, ebeveyn, tur, sirket);
    if (sonuc)
        *sonuc = s;
    if (!ulasilamadi(s))
        return true;
    const int n = int(yanitsiz_istekler::hepsi(tur, sirket).size());
    // The kept ones by name and what becomes of them; the entry on the screen apart: it is
    // none of them, and leaving loses it.
    QString metin = bekleyenler(tur, sirket) + QStringLiteral("\n\n")
        + Cn("Sunucuya şu an ulaşılamıyor. Bağlantı gelince program bu kaydı aynen yeniden gönderecek ve sunucu onu yalnızca bir "
             "kez kaydedecek; sonucu size bildirilir.",
             n);
    if (!ekrandaki.isEmpty() && !ekrandaki_kalir)
        metin += QStringLiteral("\n\n") + C("Ekrandaki kayıt kaydedilmedi ve saklanmıyor; çıkarsanız silinir:") + QLatin1Char('\n')
            + QStringLiteral("• ") + ekrandaki;
    else if (!ekrandaki.isEmpty())
        metin += QStringLiteral("\n\n") + C("Ekrandaki kayıt kaydedilmedi ve saklanmıyor:") + QLatin1Char('\n') + QStringLiteral("• ")
            + ekrandaki + QLatin1Char('\n')
            + C("Bu ekrana dönünce yerinde durur, ama program kapanınca silinir; bağlantı gelince yeniden kaydedin.");
    metin += QStringLiteral("\n\n") + C("Yine de çıkılsın mı?");
    QMessageBox soru(QMessageBox::Question, tekrar_guvenli_ic::baslik(), metin, QMessageBox::Yes | QMessageBox::No, ebeveyn);
    soru.setTextFormat(Qt::PlainText);
    soru.setDefaultButton(QMessageBox::No);
    return soru.exec() == QMessageBox::Yes;
}

bool yeni_belgeden_once(ApiClient& api, QWidget* ebeveyn, Tur tur, const QString& sirket, Sonuclar* sonuc)
{
    if (sonuc)
        sonuc->clear();
    for (;;) {
        const Sonuclar s = coz(api, ebeveyn, tur, sirket);
        if (sonuc)
            *sonuc << s;
        if (!ulasilamadi(s))
            return true;
        const int n = int(yanitsiz_istekler::hepsi(tur, sirket).size());
        QMessageBox kutu(QMessageBox::Warning, tekrar_guvenli_ic::baslik(),
                         bekleyenler(tur, sirket) + QStringLiteral("\n\n")
                             + Cn("Sunucuya şu an ulaşılamıyor. Yeni kayıt, bu kaydın durumu anlaşılınca açılabilir.", n),
                         QMessageBox::Retry | QMessageBox::Cancel, ebeveyn);
        kutu.setTextFormat(Qt::PlainText);
        kutu.setDefaultButton(QMessageBox::Retry);
        if (kutu.exec() != QMessageBox::Retry)
            return false;
    }
}

Sonuclar hepsini_coz(ApiClient& api, QWidget* ebeveyn, const QString& sirket)
{
    Sonuclar l;
    for (const Tur tur : yanitsiz_istekler::TURLER) {
        const Sonuclar s = coz(api, ebeveyn, tur, sirket);
        l << s;
        // The server is not there: the other kinds would only wait for it too.
        if (ulasilamadi(s))
            break;
    }
    return l;
}

} // namespace yanitsiz_kayit
