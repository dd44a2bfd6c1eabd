// Every write of the client against the stand-in server: the keys of each body, of its lines
// and of its payment splits arrive in the order the records of their screens list them. The
// order is read from the request log's text, which keeps a body byte for byte. Each row is
// one screen's record; keys a record does not list ("aa_ek", "zz_ek") follow the listed ones
// in sorted order. A write of ApiClient that no row covers fails the walk.

#include "api_client.h"
#include "gecikme_kaydi.h"
#include "hata_kaydi.h"
#include "json_sirasi.h"
#include "sunucu_sureci.h"
#include "test_destek.h"

#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

using L = QStringList;
using S = GovdeSirasi;
using Cagri = std::function<void(ApiClient&, const QJsonObject&)>;

// QJsonObject hands its keys out sorted, and "aa" comes before the first letters of every listed
// key. A body written in plain sorted order would therefore start with aa_ek instead of ending
// with the two extras. zz_ek pins the other end: the extras must come in sorted order among
// themselves.
const L EKLER{"aa_ek", "zz_ek"};

// One row of the table: how to make a write, and what the request log must then show for it.
// govde() builds the body from `anahtarlar`, `alt` and `ekli`; sira() makes the call and compares
// method, path and key order with the same fields.
struct Yazma {
    const char* ad;
    const char* islem;
    // Used only for the name in the coverage check. The call itself gets its shape from the copy
    // captured in `cagri`, so a row has to give the same value in both places, as in S::Kasiyer
    // and satis_olustur(S::Kasiyer).
    S sira;
    // Receives the body from govde(). Callables of methods without a body argument ignore it, and
    // the hata_bildir one takes just the "kayitlar" array out of it.
    Cagri cagri;
    const char* yontem;
    const char* yol;
    L anahtarlar;                  // the record's keys, in its order
    // Every key here also stands in `anahtarlar`. That list fixes the key's place in the body,
    // while this one makes govde() replace its text value with an array.
    QList<QPair<QString, L>> alt;  // lists of objects under a key: the keys of each element
    // False takes EKLER out of both the body and the expected order. The elements of `alt` carry
    // them regardless.
    bool ekli = true;              // the caller gives the body, which may carry keys of its own
};

const L SATIS_KALEMI{"lot_id", "fiyat", "tutar", "brut_kilo", "net_kilo", "koli_sayisi", "fire_kg", "indirim_tutari", "vergi_orani"};
// The creator's id comes second here, while KASIYER_SATISI and FIYAT_GIRISI have it fifth. All
// three travel through satis_faturasi_guncelle, so the order depends on the GovdeSirasi value
// passed along and cannot be one fixed list per method.
const L SATIS{"tenant_id", "olusturan_kullanici_id", "company_id", "business_partner_id", "period_id", "fis_no", "tarih", "vade_tarihi",
              "odeme_tipi", "odemeler", "aciklama", "kur_degeri", "para_birimi", "indirim_tutari", "kalemler", "istek_kimligi"};
const L ODEME{"odeme_tipi", "tutar"};
// The request id is the seventh key here, right after fis_no, and not the last one as in SATIS.
const L KASIYER_SATISI{"tenant_id", "company_id", "business_partner_id", "period_id", "olusturan_kullanici_id", "fis_no", "istek_kimligi",
                       "tarih", "odeme_tipi", "odemeler", "para_birimi", "indirim_tutari", "fiyat_bekliyor", "kalemler"};
const L KASIYER_KALEMI{"lot_id", "fiyat", "tutar", "net_kilo", "brut_kilo", "fire_kg", "koli_sayisi", "indirim_tutari"};
const L FIYAT_GIRISI{"tenant_id", "company_id", "business_partner_id", "period_id", "olusturan_kullanici_id", "fis_no", "tarih",
                     "vade_tarihi", "odeme_tipi", "aciklama", "para_birimi", "kur_degeri", "indirim_tutari", "kalemler"};
// The same nine keys as SATIS_KALEMI in another sequence: net_kilo and koli_sayisi come before
// brut_kilo, and vergi_orani before indirim_tutari. Merging the two lists would break one of the
// screens' rows.
const L FIYAT_KALEMI{"lot_id", "fiyat", "tutar", "net_kilo", "koli_sayisi", "brut_kilo", "fire_kg", "vergi_orani", "indirim_tutari"};
const L ALIS{"tenant_id", "olusturan_kullanici_id", "company_id", "business_partner_id", "period_id", "fis_no", "parti_no", "tarih",
             "vade_tarihi", "satis_tipi", "arac_plaka", "aciklama", "kur_degeri", "para_birimi", "nakliye_tutari", "gumruk_tutari",
             "komisyon_tutari", "giris_bedeli", "indirim_tutari", "kalemler", "istek_kimligi"};
const L ALIS_KALEMI{"stock_item_id", "fiyat", "tutar", "depot_id", "palet_sayisi", "fire_kg", "brut_kilo", "net_kilo", "adet",
                    "indirim_tutari", "vergi_orani"};
// Without a request id. The row for a new voucher appends istek_kimligi behind kalemler; the
// correction uses the list as it is.
const L MASRAF{"tenant_id", "company_id", "tarih", "purchase_invoice_id", "sales_invoice_id", "odeme_sekli", "cash_register_id",
               "business_partner_id", "para_birimi", "aciklama", "olusturan_kullanici_id", "kalemler"};
const L MASRAF_KALEMI{"ad", "adet", "birim_fiyat", "vergi_orani"};
// Shared by the new card and its correction. The rows append what differs: tenant_id and
// company_id for a new card, aktif for a correction.
const L CARI_KARTI{"kart_tipi", "unvan", "yetkili", "telefon", "gsm", "email", "vergi_no", "vergi_dairesi", "ulke", "il", "adres", "notlar"};
const L SIRKET_KARTI{"unvan", "ulke", "ana_para_birimi", "vergi_no", "vergi_dairesi", "ticaret_sicil_no", "il", "ilce", "adres",
                     "telefon", "email", "iban"};
const L STOK_KARTI{"stok_tipi", "ad", "olcum", "birim", "grup", "alt_grup"};
// The cashier's movement row lists the same keys without belge_no, and both rows call
// kasa_hareket_olustur with no shape argument. One order inside the client has to satisfy both, so
// a listed key that is absent must not shift the others.
const L HAREKET{"tenant_id", "company_id", "olusturan_kullanici_id", "cash_register_id", "business_partner_id", "islem_tipi", "tarih",
                "tutar", "para_birimi", "belge_no", "aciklama", "istek_kimligi"};

// Builds the whole table anew at each call. sira_data() hands out indexes and sira() looks them up
// in a second copy, so the rows must come in the same sequence every time: nothing here may depend
// on state that changes between calls.
QList<Yazma> yazmalar()
{
    // Turns a pointer to a const member function into a Cagri. `f` is captured by value because
    // the returned callable outlives this call. The answer is dropped, since the walk reads the
    // request from the server's log.
    const auto olustur = [](QJsonObject (ApiClient::*f)(const QJsonObject&) const) -> Cagri {
        return [f](ApiClient& a, const QJsonObject& g) { (a.*f)(g); };
    };
    // The id "k-1" is the one at the end of the paths in the correction rows. No such record has
    // to exist on the server: sira() accepts a refusal.
    const auto guncelle = [](QJsonObject (ApiClient::*f)(const QString&, const QJsonObject&) const) -> Cagri {
        return [f](ApiClient& a, const QJsonObject& g) { (a.*f)(QStringLiteral("k-1"), g); };
    };
    // cari_olustur takes the shape as a second argument, so its signature does not fit `olustur`.
    // The same holds for the two sales helpers below.
    const auto cari = [](S sira) -> Cagri { return [sira](ApiClient& a, const QJsonObject& g) { a.cari_olustur(g, sira); }; };
    const auto satis_olustur = [](S sira) -> Cagri {
        return [sira](ApiClient& a, const QJsonObject& g) { a.satis_faturasi_olustur(g, sira); };
    };
    const auto satis_guncelle = [](S sira) -> Cagri {
        return [sira](ApiClient& a, const QJsonObject& g) { a.satis_faturasi_guncelle(QStringLiteral("k-1"), g, sira); };
    };
    // The first text of each row becomes its QTest tag, so it should tell screens apart even where
    // they share a method and a path. A new row also needs its GovdeSirasi value to match what the
    // client's own list says for that method.
    return {
        // Master data. The cards send their form's fields in the form's order, then what the
        // card adds; a quick partner card starts with the name, the full card with the kind.
        {"şirket kartı, yeni", "sirket_olustur", S::Olagan, olustur(&ApiClient::sirket_olustur), "POST", "/tanimlar/sirketler",
         SIRKET_KARTI + L{"tenant_id"}},
        {"şirket kartı, düzeltme", "sirket_guncelle", S::Olagan, guncelle(&ApiClient::sirket_guncelle), "PATCH", "/tanimlar/sirketler/k-1",
         SIRKET_KARTI + L{"aktif"}},
        {"ayarlar: para birimi ve fiş öneki", "sirket_guncelle", S::Olagan, guncelle(&ApiClient::sirket_guncelle), "PATCH",
         "/tanimlar/sirketler/k-1", L{"ana_para_birimi", "satis_fis_onek"}},
        {"depo kartı, yeni", "depo_olustur", S::Olagan, olustur(&ApiClient::depo_olustur), "POST", "/tanimlar/depolar",
         L{"kod", "ad", "adres", "tenant_id", "company_id"}},
        {"depo kartı, düzeltme", "depo_guncelle", S::Olagan, guncelle(&ApiClient::depo_guncelle), "PATCH", "/tanimlar/depolar/k-1",
         L{"ad", "adres", "aktif"}},
        {"hızlı cari kartı (kasa, satış, alış, masraf)", "cari_olustur", S::Olagan, cari(S::Olagan), "POST", "/tanimlar/cariler",
         L{"unvan", "kart_tipi", "telefon", "vergi_no", "tenant_id", "company_id"}},
        {"kasiyerin yeni müşterisi", "cari_olustur", S::Olagan, cari(S::Olagan), "POST", "/tanimlar/cariler",
         L{"unvan", "kart_tipi", "gsm", "tenant_id", "company_id"}},
        {"cari kartı, yeni", "cari_olustur", S::CariKarti, cari(S::CariKarti), "POST", "/tanimlar/cariler",
         CARI_KARTI + L{"tenant_id", "company_id"}},
        {"cari kartı, düzeltme", "cari_guncelle", S::Olagan, guncelle(&ApiClient::cari_guncelle), "PATCH", "/tanimlar/cariler/k-1",
         CARI_KARTI + L{"aktif"}},
        {"kalem kartı, yeni", "stok_karti_olustur", S::Olagan, olustur(&ApiClient::stok_karti_olustur), "POST", "/tanimlar/stok-kartlari",
         STOK_KARTI + L{"tenant_id", "company_id"}},
        {"alışın hızlı kalem kartı", "stok_karti_olustur", S::Olagan, olustur(&ApiClient::stok_karti_olustur), "POST",
         "/tanimlar/stok-kartlari", L{"stok_tipi", "ad", "olcum", "birim", "grup", "tenant_id", "company_id"}},
        {"kalem kartı, düzeltme", "stok_karti_guncelle", S::Olagan, guncelle(&ApiClient::stok_karti_guncelle), "PATCH",
         "/tanimlar/stok-kartlari/k-1", STOK_KARTI + L{"aktif"}},
        {"kullanıcı kartı, yeni", "kullanici_olustur", S::Olagan, olustur(&ApiClient::kullanici_olustur), "POST", "/tanimlar/kullanicilar",
         L{"kullanici_adi", "ad_soyad", "rol", "gorev", "email", "sifre", "pin", "yetkiler", "tenant_id"}},
        {"kullanıcı kartı, düzeltme", "kullanici_guncelle", S::Olagan, guncelle(&ApiClient::kullanici_guncelle), "PATCH",
         "/tanimlar/kullanicilar/k-1", L{"ad_soyad", "rol", "gorev", "email", "sifre", "pin", "yetkiler", "aktif"}},
        {"liste değeri, yeni", "liste_ogesi_ekle", S::Olagan, olustur(&ApiClient::liste_ogesi_ekle), "POST", "/tanimlar/listeler",
         L{"tenant_id", "liste_kodu", "etiket"}},
        {"liste değeri, yeni ad", "liste_ogesi_guncelle", S::Olagan, guncelle(&ApiClient::liste_ogesi_guncelle), "PATCH",
         "/tanimlar/listeler/k-1", L{"etiket"}},
        {"takvim ve defter notu", "not_olustur", S::Olagan, olustur(&ApiClient::not_olustur), "POST", "/defter",
         L{"tenant_id", "company_id", "tarih", "baslik", "icerik", "hatirlatma_tarihi", "istek_kimligi"}},
        {"not düzeltmesi", "not_guncelle", S::Olagan, guncelle(&ApiClient::not_guncelle), "PATCH", "/defter/k-1",
         L{"tarih", "baslik", "icerik", "hatirlatma_tarihi"}},
        {"kasa kartı, yeni", "kasa_olustur", S::Olagan, olustur(&ApiClient::kasa_olustur), "POST", "/kasa/kasalar",
         L{"kod", "ad", "para_birimi", "varsayilan", "tenant_id", "company_id"}},
        {"kasa kartı, düzeltme", "kasa_guncelle", S::Olagan, guncelle(&ApiClient::kasa_guncelle), "PATCH", "/kasa/kasalar/k-1",
         L{"ad", "para_birimi", "varsayilan", "aktif"}},
        // Movements. A create the user may repeat sends its request id last.
        {"kasa sayfasının hareketi", "kasa_hareket_olustur", S::Olagan, olustur(&ApiClient::kasa_hareket_olustur), "POST",
         "/kasa/hareketler", HAREKET},
        {"kasiyerin cari hareketi", "kasa_hareket_olustur", S::Olagan, olustur(&ApiClient::kasa_hareket_olustur), "POST",
         "/kasa/hareketler",
         L{"tenant_id", "company_id", "olusturan_kullanici_id", "cash_register_id", "business_partner_id", "islem_tipi", "tarih", "tutar",
           "para_birimi", "aciklama", "istek_kimligi"}},
        {"kasa hareketi düzeltmesi", "kasa_hareketi_guncelle", S::Olagan, guncelle(&ApiClient::kasa_hareketi_guncelle), "PATCH",
         "/kasa/hareketler/k-1", L{"cash_register_id", "business_partner_id", "islem_tipi", "tarih", "tutar", "belge_no", "aciklama"}},
        {"çöpe atma", "stok_sifirla", S::Olagan, [](ApiClient& a, const QJsonObject& g) { a.stok_sifirla(g); }, "POST", "/stok/sifirla",
         L{"tenant_id", "company_id", "lot_id", "kilo", "koli_sayisi", "sebep", "aciklama", "olusturan_kullanici_id"}},
        {"dönem devri", "devret", S::Olagan, [](ApiClient& a, const QJsonObject& g) { a.devret(g); }, "POST", "/devirler",
         L{"tenant_id", "company_id", "kaynak_period_id", "olusturan_kullanici_id", "yeni_donem_ad", "yeni_donem_baslangic",
           "yeni_donem_bitis", "kapatilacak_cariler"}},
        // Invoices and vouchers, with their lines and payment splits.
        {"alış faturası, yeni", "alis_faturasi_olustur", S::Olagan, olustur(&ApiClient::alis_faturasi_olustur), "POST", "/alis-faturalari",
         ALIS, {{"kalemler", ALIS_KALEMI}}},
        {"alış faturası, düzeltme", "alis_faturasi_guncelle", S::Olagan, guncelle(&ApiClient::alis_faturasi_guncelle), "PUT",
         "/alis-faturalari/k-1", ALIS, {{"kalemler", ALIS_KALEMI}}},
        {"satış faturası, yeni", "satis_faturasi_olustur", S::Olagan, satis_olustur(S::Olagan), "POST", "/satis-faturalari", SATIS,
         {{"odemeler", ODEME}, {"kalemler", SATIS_KALEMI}}},
        {"satış faturası, düzeltme", "satis_faturasi_guncelle", S::Olagan, satis_guncelle(S::Olagan), "PUT", "/satis-faturalari/k-1", SATIS,
         {{"odemeler", ODEME}, {"kalemler", SATIS_KALEMI}}},
        {"kasiyerin satışı, yeni", "satis_faturasi_olustur", S::Kasiyer, satis_olustur(S::Kasiyer), "POST", "/satis-faturalari",
         KASIYER_SATISI, {{"odemeler", ODEME}, {"kalemler", KASIYER_KALEMI}}},
        {"kasiyerin satışı, düzeltme", "satis_faturasi_guncelle", S::Kasiyer, satis_guncelle(S::Kasiyer), "PUT", "/satis-faturalari/k-1",
         KASIYER_SATISI, {{"odemeler", ODEME}, {"kalemler", KASIYER_KALEMI}}},
        {"fiyat girişi", "satis_faturasi_guncelle", S::FiyatGirisi, satis_guncelle(S::FiyatGirisi), "PUT", "/satis-faturalari/k-1",
         FIYAT_GIRISI, {{"kalemler", FIYAT_KALEMI}}},
        {"masraf fişi, yeni", "masraf_fisi_olustur", S::Olagan, olustur(&ApiClient::masraf_fisi_olustur), "POST", "/masraf-fisleri",
         MASRAF + L{"istek_kimligi"}, {{"kalemler", MASRAF_KALEMI}}},
        {"masraf fişi, düzeltme", "masraf_fisi_guncelle", S::Olagan, guncelle(&ApiClient::masraf_fisi_guncelle), "PATCH",
         "/masraf-fisleri/k-1", MASRAF, {{"kalemler", MASRAF_KALEMI}}},
        // Bodies the client builds itself.
        {"hata bildirimi", "hata_bildir", S::Olagan, [](ApiClient& a, const QJsonObject& g) { a.hata_bildir(g.value("kayitlar").toArray()); },
         "POST", "/hatalar/bildir", L{"kullanici_adi", "surum", "isletim_sistemi", hata_kaydi::CALISMA_ORTAMI_ANAHTARI, "mimari", "kayitlar"},
         {{"kayitlar", L{"tur", "ozet", "ayrinti", "ekran", "zaman"}}}, false},
        {"ilk kurulum", "ilk_kurulum", S::Olagan, [](ApiClient& a, const QJsonObject& g) { a.ilk_kurulum(g); }, "POST", "/kurulum",
         L{"firma_adi", "ana_para_birimi", "ad_soyad", "email", "kullanici_adi", "sifre", "kurulum_modu"}},
        {"parola değiştirme", "sifre_degistir", S::Olagan,
         [](ApiClient& a, const QJsonObject&) { a.sifre_degistir(QStringLiteral("0000"), QStringLiteral("9999")); }, "POST",
         "/oturum/sifre-degistir", L{"eski_sifre", "yeni_sifre"}, {}, false},
        {"kasiyer şifresiyle giriş", "pin_giris", S::Olagan, [](ApiClient& a, const QJsonObject&) { a.pin_giris(QStringLiteral("0000")); },
         "POST", "/oturum/pin-giris", L{"pin"}, {}, false},
        {"giriş", "giris", S::Olagan,
         [](ApiClient& a, const QJsonObject&) { a.giris(QStringLiteral("yonetici"), QStringLiteral("yanlis")); }, "POST", "/oturum/giris",
         L{"kullanici_adi", "sifre"}, {}, false},
    };
}

// Joins method and shape into one comparable name: satis_faturasi_olustur with S::Kasiyer gives
// "satis_faturasi_olustur/Kasiyer".
QString adi(const QString& islem, S sira)
{
    // Indexed by the enum's integer value, so the names must stand in the order GovdeSirasi
    // declares its values, and a new value needs its entry here before adi() is called with it.
    static const char* const adlar[] = {"Olagan", "CariKarti", "Kasiyer", "FiyatGirisi"};
    return islem + QLatin1Char('/') + QLatin1String(adlar[int(sira)]);
}

// A body with every key of the record (and two of its own when `ekli`); lists under the
// keys of `alt` hold two objects of their element's keys and two more, always the caller's.
// Values do not matter here.
QJsonObject govde(const Yazma& y)
{
    // Each value is its key with a prefix, so "tutar" holds "d-tutar", a text even where a number
    // belongs. Insertion order is lost, because QJsonObject sorts its keys. The order later found
    // in the log can therefore only come from the client and never from the body handed to it.
    const auto nesne = [](const L& anahtarlar) {
        QJsonObject o;
        for (const QString& a : anahtarlar)
            o.insert(a, QStringLiteral("d-") + a);
        return o;
    };
    // Keys that also stand in `alt` get a text here first; the loop below replaces it with the
    // array. Two elements are used so that the order is checked beyond the first one.
    QJsonObject g = nesne(y.anahtarlar + (y.ekli ? EKLER : L{}));
    for (const auto& [anahtar, alt] : y.alt)
        g.insert(anahtar, QJsonArray{nesne(alt + EKLER), nesne(alt + EKLER)});
    return g;
}

} // namespace

// Runs all rows against one server process and one login. Each row gets a client of its own, which
// receives the kept token and user, and starts from an emptied request log. Rows therefore do not
// depend on each other's requests.
class TestGovdeSirasi : public QObject
{
    Q_OBJECT

private:
    // Declared before the server, so it is destroyed after it. It holds the latency file that
    // initTestCase() sets.
    QTemporaryDir klasor;
    // Set in initTestCase() and dereferenced in sira() without a check. That holds because QTest
    // runs no test function once initTestCase() has failed.
    std::unique_ptr<test_destek::SunucuSureci> sunucu;
    // Token and user of the one login, copied out of a client that lives only inside
    // initTestCase().
    QString jeton;
    QJsonObject kullanici;

private slots:
    void initTestCase()
    {
        QVERIFY(klasor.isValid());
        // Set before the first ApiClient exists, so that no request is made while the latency
        // records still point elsewhere.
        gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("gecikme.jsonl")));
        sunucu = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->son_hata()));
        // The first text given here is the password the login below sends, so the two change
        // together.
        QVERIFY(sunucu->sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        ApiClient api(sunucu->adres());
        kullanici = api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        jeton = api.jeton.al();
        QVERIFY(!jeton.isEmpty());
    }

    void cleanupTestCase() { sunucu.reset(); }

    // The rows and ApiClient's writes are the same set: a new write, or a new shape of one,
    // needs its row here.
    void her_yazmanin_satiri_var()
    {
        QSet<QString> bilinen;
        for (const ApiClient::GovdeliIslem& g : ApiClient::govdeli_islemler())
            bilinen << adi(g.islem, g.sira);
        // A set, so several rows for one write count once: the company card's correction and the
        // settings page both give "sirket_guncelle/Olagan". The comparison notices a method or
        // shape with no row at all, but not a second screen missing for a pair that is already
        // covered.
        QSet<QString> satirli;
        for (const Yazma& y : yazmalar())
            satirli << adi(QString::fromLatin1(y.islem), y.sira);
        // Compared in both directions: a write without a row means an unchecked order, a row
        // without a write means a stale table. The lists are sorted because a QSet has no stable
        // order and the failure text would otherwise vary between runs.
        QStringList satirsiz = (bilinen - satirli).values();
        QStringList yazmasiz = (satirli - bilinen).values();
        satirsiz.sort();
        yazmasiz.sort();
        QVERIFY2(satirsiz.isEmpty(), qPrintable(QStringLiteral("writes without a row: ") + satirsiz.join(QStringLiteral(", "))));
        QVERIFY2(yazmasiz.isEmpty(), qPrintable(QStringLiteral("rows of no write: ") + yazmasiz.join(QStringLiteral(", "))));
    }

    void sira_data()
    {
        // The column carries an index instead of the row itself, since an int needs no meta-type
        // declaration for QFETCH.
        QTest::addColumn<int>("no");
        const QList<Yazma> y = yazmalar();
        for (int i = 0; i < y.size(); ++i)
            QTest::newRow(y.at(i).ad) << i;
    }

    void sira()
    {
        QFETCH(int, no);
        // A copy, because yazmalar() returns a temporary and a reference from at() would dangle
        // after this statement.
        const Yazma y = yazmalar().at(no);
        // The login and password rows may change the client's token. As the client ends with the
        // row, the next one starts again from the kept token.
        ApiClient api(sunucu->adres());
        api.jeton = jeton;
        api.kullanici = kullanici;
        // Has to come before the call: the check below expects exactly one request in the log and
        // reads it at index 0.
        QVERIFY(sunucu->istekleri_temizle());
        try {
            y.cagri(api, govde(y));
        } catch (const ApiHatasi&) {
            // The server may refuse what the row sends: what arrived counts.
        } catch (const std::logic_error& e) {
            QFAIL(e.what());   // the write has no order for this shape
        }
        // Exactly one request must have arrived. Zero, when the client gave up before sending,
        // stops the test here and keeps first() from being called on an empty array; two would
        // mean that the client repeated the write or sent something extra.
        const QJsonArray gelen = sunucu->istekler();
        QCOMPARE(gelen.size(), 1);
        QCOMPARE(gelen.first().toObject().value("yontem").toString(), QString::fromLatin1(y.yontem));
        QCOMPARE(gelen.first().toObject().value("yol").toString(), QString::fromLatin1(y.yol));

        // The parsed form above is enough for method and path, but its objects give their keys
        // sorted. The order has to come from the raw text.
        const QByteArray metin = sunucu->istekler_metni();
        // The path into that text: element 0 of the log, then its "govde". The line checks extend
        // it, for instance to 0, govde, kalemler, 1 for the second line of an invoice.
        const L yol{QStringLiteral("0"), QStringLiteral("govde")};
        // When there is no object at that path, the fallback list appears in the failure message
        // instead of an empty optional being read. Rows with `ekli` false must show the listed
        // keys and nothing else.
        QCOMPARE(anahtar_sirasi(metin, yol).value_or(L{"(nesne yok)"}), y.anahtarlar + (y.ekli ? EKLER : L{}));
        for (const auto& [anahtar, alt] : y.alt)
            for (const QString& oge : {QStringLiteral("0"), QStringLiteral("1")})
                QCOMPARE(anahtar_sirasi(metin, yol + L{anahtar, oge}).value_or(L{"(nesne yok)"}), alt + EKLER);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included below, after
// the class definition.
TARVELO_TEST_MAIN(TestGovdeSirasi)
#include "tst_govde_sirasi.moc"
