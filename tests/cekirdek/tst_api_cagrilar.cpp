// Every server operation against the stand-in server: what arrived there (method, path,
// exact query, body, headers) is read back from the server's request log. Paths the server
// does not serve yet still arrive and are logged; the operation's failure is not the point.
// Then the login state and choice lists against real replies.

#include "api_client.h"
#include "calisma_modu.h"
#include "gecikme_kaydi.h"
#include "hata_kaydi.h"
#include "liste_etiketi.h"
#include "sunucu_sureci.h"
#include "test_destek.h"
#include "yetki.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// her_cagri swaps a query value that equals this whole string for the client's own user id just
// before it compares. Paths and bodies are compared as they are written in the table, so the
// placeholder has no effect there.
const QString UID = QStringLiteral("{uid}");   // the logged-in user's id, known at run time
// Undefined marks a row that expects no body. It is kept apart from a default QJsonValue, which is
// null and is used inside bodies as a real value, as in the yetkiler field of the
// kullanici_olustur row.
const QJsonValue GOVDESIZ(QJsonValue::Undefined);

// One row of the call table: how to make the call and what the server's log must show for it. Rows
// are filled by position, so a new field belongs at the end with a default. A row that sets
// donemsiz has to write out GOVDESIZ before it.
struct Satir {
    const char* ad;
    // Chooses the client in her_cagri: true gives one from girisli_istemci, false a bare
    // ApiClient. The same flag is then compared with yetkili in the log, so a logged-out row fails
    // if its request still carries a login.
    bool girisli;
    // The result is thrown away, because her_cagri judges the request by the log. The function may
    // set up the client first, as the filtered loglar row does, but it has to send exactly one
    // request.
    std::function<void(ApiClient&)> cagri;
    const char* yontem;
    // The path in its decoded form. The row with the id "a/b ö?" expects that text unchanged in
    // the path together with an empty query, so the question mark in an id must not start a query
    // string.
    QString yol;
    // The complete query, with each value as a string: the number 0 is expected as "0" and a false
    // as "false". A parameter too many fails the row just as a missing one does.
    QJsonObject sorgu;
    // The complete body, compared with its JSON types, so the text "12.50" does not match the
    // number 12.5. Password and PIN fields are expected as "***", which is how the log shows them.
    QJsonValue govde = GOVDESIZ;
    bool donemsiz = false;   // the client has no working period for this row
};

using O = QJsonObject;

// Builds the table anew on each call. her_cagri_data takes names and positions from one copy and
// her_cagri picks the row by position from another, so contents and order must not depend on
// run-time state. Position also matters between rows: they share one login, and a row placed after
// cikis would run with a login that has ended.
QList<Satir> satirlar()
{
    // One body shared by the invoice and expense voucher rows. The lambdas capture it by value
    // because they live on in the returned list after this local is gone. Its nested array shows
    // that line items arrive unchanged.
    const O fis{{"company_id", "c-1"}, {"kalemler", QJsonArray{O{{"ad", "Nakliye"}, {"tutar", "12.50"}}}}};
    return {
        // System
        {"saglik_kontrolu", true, [](ApiClient& a) { a.saglik_kontrolu(); }, "GET", "/saglik", {}},
        {"son_surum", true, [](ApiClient& a) { a.son_surum(); }, "GET", "/surum", {}},
        {"surum_indir", true, [](ApiClient& a) { a.surum_indir("/surum/indir/Tarvelo 0.5.exe"); }, "GET",
         "/surum/indir/Tarvelo 0.5.exe", {}},
        {"bildirimler", true, [](ApiClient& a) { a.bildirimler("c-1"); }, "GET", "/bildirimler", {{"company_id", "c-1"}}},
        {"bildirimler dönemli", true, [](ApiClient& a) { a.bildirimler("c-1", "d-9"); }, "GET", "/bildirimler",
         {{"company_id", "c-1"}, {"period_id", "d-9"}}},
        // Companies, warehouses, periods
        {"sirketler", true, [](ApiClient& a) { a.sirketler(); }, "GET", "/tanimlar/sirketler", {}},
        {"sirket_olustur", true, [](ApiClient& a) { a.sirket_olustur({{"unvan", "Yeni"}, {"tenant_id", "t-1"}}); }, "POST",
         "/tanimlar/sirketler", {}, O{{"unvan", "Yeni"}, {"tenant_id", "t-1"}}},
        {"sirket_guncelle", true, [](ApiClient& a) { a.sirket_guncelle("k-1", {{"unvan", "Başka"}}); }, "PATCH",
         "/tanimlar/sirketler/k-1", {}, O{{"unvan", "Başka"}}},
        {"sirket_sil", true, [](ApiClient& a) { a.sirket_sil("k-1"); }, "DELETE", "/tanimlar/sirketler/k-1",
         {{"kullanici_id", UID}}},
        {"sirket_sil girişsiz", false, [](ApiClient& a) { a.sirket_sil("k-1"); }, "DELETE", "/tanimlar/sirketler/k-1",
         {{"kullanici_id", ""}}},
        {"depolar", true, [](ApiClient& a) { a.depolar("c-1"); }, "GET", "/tanimlar/depolar", {{"company_id", "c-1"}}},
        {"depo_olustur", true, [](ApiClient& a) { a.depo_olustur({{"kod", "YAN"}, {"company_id", "c-1"}}); }, "POST",
         "/tanimlar/depolar", {}, O{{"kod", "YAN"}, {"company_id", "c-1"}}},
        {"depo_guncelle", true, [](ApiClient& a) { a.depo_guncelle("k-1", {{"ad", "Yan depo"}}); }, "PATCH",
         "/tanimlar/depolar/k-1", {}, O{{"ad", "Yan depo"}}},
        {"depo_sil", true, [](ApiClient& a) { a.depo_sil("k-1"); }, "DELETE", "/tanimlar/depolar/k-1", {{"kullanici_id", UID}}},
        {"donemler", true, [](ApiClient& a) { a.donemler("c-1"); }, "GET", "/tanimlar/donemler", {{"company_id", "c-1"}}},
        {"donemi_aktif_yap", true, [](ApiClient& a) { a.donemi_aktif_yap("k-1"); }, "POST", "/tanimlar/donemler/k-1/aktif-yap", {}},
        // Partners and stock cards
        {"cariler", true, [](ApiClient& a) { a.cariler("c-1"); }, "GET", "/tanimlar/cariler", {{"company_id", "c-1"}}},
        {"cariler tipli", true, [](ApiClient& a) { a.cariler("c-1", "musteri"); }, "GET", "/tanimlar/cariler",
         {{"company_id", "c-1"}, {"kart_tipi", "musteri"}}},
        {"cariler pasifli", true, [](ApiClient& a) { a.cariler("c-1", {}, true); }, "GET", "/tanimlar/cariler",
         {{"company_id", "c-1"}, {"pasifler", "true"}}},
        {"cariler tipli pasifli", true, [](ApiClient& a) { a.cariler("c-1", "tedarikci", true); }, "GET", "/tanimlar/cariler",
         {{"company_id", "c-1"}, {"kart_tipi", "tedarikci"}, {"pasifler", "true"}}},
        {"cariler pasifsiz", true, [](ApiClient& a) { a.cariler("c-1", {}, false); }, "GET", "/tanimlar/cariler",
         {{"company_id", "c-1"}}},
        {"cari", true, [](ApiClient& a) { a.cari("k-1"); }, "GET", "/tanimlar/cariler/k-1", {}},
        {"cari kodlu kimlik", true, [](ApiClient& a) { a.cari("a/b ö?"); }, "GET", "/tanimlar/cariler/a/b ö?", {}},
        {"cari_olustur", true, [](ApiClient& a) { a.cari_olustur({{"unvan", "Ali"}, {"company_id", "c-1"}}); }, "POST",
         "/tanimlar/cariler", {}, O{{"unvan", "Ali"}, {"company_id", "c-1"}}},
        {"cari_guncelle", true, [](ApiClient& a) { a.cari_guncelle("k-1", {{"telefon", "1"}}); }, "PATCH",
         "/tanimlar/cariler/k-1", {}, O{{"telefon", "1"}}},
        {"cari_sil", true, [](ApiClient& a) { a.cari_sil("k-1"); }, "DELETE", "/tanimlar/cariler/k-1", {{"kullanici_id", UID}}},
        {"stok_kartlari", true, [](ApiClient& a) { a.stok_kartlari("c-1"); }, "GET", "/tanimlar/stok-kartlari",
         {{"company_id", "c-1"}}},
        {"stok_karti_olustur", true, [](ApiClient& a) { a.stok_karti_olustur({{"ad", "Elma"}}); }, "POST",
         "/tanimlar/stok-kartlari", {}, O{{"ad", "Elma"}}},
        {"stok_karti_guncelle", true, [](ApiClient& a) { a.stok_karti_guncelle("k-1", {{"ad", "Armut"}}); }, "PATCH",
         "/tanimlar/stok-kartlari/k-1", {}, O{{"ad", "Armut"}}},
        {"stok_karti_sil", true, [](ApiClient& a) { a.stok_karti_sil("k-1"); }, "DELETE", "/tanimlar/stok-kartlari/k-1",
         {{"kullanici_id", UID}}},
        // Users
        {"kullanicilar", true, [](ApiClient& a) { a.kullanicilar("t-1"); }, "GET", "/tanimlar/kullanicilar", {{"tenant_id", "t-1"}}},
        {"kullanici_olustur", true,
         [](ApiClient& a) {
             // The null for yetkiler is expected to arrive as null, so the client must not drop
             // empty body fields the way it drops empty query filters.
             a.kullanici_olustur({{"kullanici_adi", "veli"}, {"sifre", "1357"}, {"pin", "2468"}, {"yetkiler", QJsonValue()}});
         },
         "POST", "/tanimlar/kullanicilar", {}, O{{"kullanici_adi", "veli"}, {"sifre", "***"}, {"pin", "***"}, {"yetkiler", QJsonValue()}}},
        {"kullanici_guncelle", true, [](ApiClient& a) { a.kullanici_guncelle("k-1", {{"gorev", "Kasa"}}); }, "PATCH",
         "/tanimlar/kullanicilar/k-1", {}, O{{"gorev", "Kasa"}}},
        {"kullanici_sil", true, [](ApiClient& a) { a.kullanici_sil("k-1"); }, "DELETE", "/tanimlar/kullanicilar/k-1",
         {{"silen_kullanici_id", UID}}},
        {"kullanici_sil girişsiz", false, [](ApiClient& a) { a.kullanici_sil("k-1"); }, "DELETE", "/tanimlar/kullanicilar/k-1",
         {{"silen_kullanici_id", ""}}},
        // Defined lists
        {"liste_ogeleri", true, [](ApiClient& a) { a.liste_ogeleri("t-1", "para_birimi"); }, "GET", "/tanimlar/listeler",
         {{"tenant_id", "t-1"}, {"liste_kodu", "para_birimi"}}},
        {"liste_ogesi_ekle", true, [](ApiClient& a) { a.liste_ogesi_ekle({{"liste_kodu", "odeme_tipi"}, {"etiket", "Çek"}}); },
         "POST", "/tanimlar/listeler", {}, O{{"liste_kodu", "odeme_tipi"}, {"etiket", "Çek"}}},
        {"liste_ogesi_guncelle", true, [](ApiClient& a) { a.liste_ogesi_guncelle("k-1", {{"etiket", "Senet"}}); }, "PATCH",
         "/tanimlar/listeler/k-1", {}, O{{"etiket", "Senet"}}},
        {"liste_ogesi_sil", true, [](ApiClient& a) { a.liste_ogesi_sil("k-1"); }, "DELETE", "/tanimlar/listeler/k-1", {}},
        // Notebook and audit log
        {"notlar", true, [](ApiClient& a) { a.notlar("c-1"); }, "GET", "/defter", {{"company_id", "c-1"}}},
        {"not_olustur", true, [](ApiClient& a) { a.not_olustur({{"icerik", "Ara"}}); }, "POST", "/defter", {}, O{{"icerik", "Ara"}}},
        {"not_guncelle", true, [](ApiClient& a) { a.not_guncelle("k-1", {{"icerik", "Ara"}}); }, "PATCH", "/defter/k-1", {}, O{{"icerik", "Ara"}}},
        {"not_sil", true, [](ApiClient& a) { a.not_sil("k-1"); }, "DELETE", "/defter/k-1", {}},
        {"loglar şirketsiz", true, [](ApiClient& a) { a.loglar({{"arama", ""}}); }, "GET", "/loglar", {{"tenant_id", ""}}},
        {"loglar süzgeçli", true,
         [](ApiClient& a) {
             // tenant_id comes from the working company and not from the filters: "t-1" is set
             // here and expected in the query. The row before sets no company and expects an empty
             // tenant_id that is still sent.
             a.aktif_sirket = O{{"id", "c-1"}, {"tenant_id", "t-1"}};
             // Shows which filters survive: the empty text and the invalid QVariant are dropped,
             // while 0 and false are kept as "0" and "false", and the date becomes "2026-03-01".
             // The search text contains & and =, so it arrives whole only if it is encoded.
             a.loglar({{"company_id", "c-1"}, {"arama", "a&b=c é"}, {"islem", ""}, {"varlik", QVariant()},
                       {"limit", 0}, {"geri_alinabilir", false}, {"baslangic", QDate(2026, 3, 1)}});
         },
         "GET", "/loglar",
         {{"tenant_id", "t-1"}, {"company_id", "c-1"}, {"arama", "a&b=c é"}, {"limit", "0"}, {"geri_alinabilir", "false"},
          {"baslangic", "2026-03-01"}}},
        {"silmeyi_geri_al", true, [](ApiClient& a) { a.silmeyi_geri_al("k-1"); }, "POST", "/loglar/k-1/geri-al",
         {{"kullanici_id", UID}}},
        // Cash
        {"kasalar", true, [](ApiClient& a) { a.kasalar("c-1"); }, "GET", "/kasa/kasalar", {{"company_id", "c-1"}}},
        {"kasa_olustur", true, [](ApiClient& a) { a.kasa_olustur({{"kod", "K2"}, {"varsayilan", false}}); }, "POST",
         "/kasa/kasalar", {}, O{{"kod", "K2"}, {"varsayilan", false}}},
        {"kasa_guncelle", true, [](ApiClient& a) { a.kasa_guncelle("k-1", {{"ad", "Kasa 2"}}); }, "PATCH", "/kasa/kasalar/k-1",
         {}, O{{"ad", "Kasa 2"}}},
        {"kasa_sil", true, [](ApiClient& a) { a.kasa_sil("k-1"); }, "DELETE", "/kasa/kasalar/k-1", {{"kullanici_id", UID}}},
        {"kasa_bakiyeleri", true, [](ApiClient& a) { a.kasa_bakiyeleri("c-1"); }, "GET", "/kasa/bakiye", {{"company_id", "c-1"}}},
        {"kasa_hareketler", true,
         [](ApiClient& a) {
             // The rule is stricter here than for loglar: the empty text, the 0 and the false are
             // all dropped. Of the four filters only baslangic arrives, next to company_id.
             a.kasa_hareketler("c-1", {{"baslangic", "2026-03-01"}, {"bitis", ""}, {"kasa_id", 0}, {"sadece_acik", false}});
         },
         "GET", "/kasa/hareketler", {{"company_id", "c-1"}, {"baslangic", "2026-03-01"}}},
        {"kasa_hareketi", true, [](ApiClient& a) { a.kasa_hareketi("k-1"); }, "GET", "/kasa/hareketler/k-1", {}},
        {"kasa_hareket_olustur", true, [](ApiClient& a) { a.kasa_hareket_olustur({{"tutar", "10.00"}}); }, "POST",
         "/kasa/hareketler", {}, O{{"tutar", "10.00"}}},
        {"kasa_hareketi_guncelle", true, [](ApiClient& a) { a.kasa_hareketi_guncelle("k-1", {{"aciklama", "x"}}); }, "PATCH",
         "/kasa/hareketler/k-1", {}, O{{"aciklama", "x"}}},
        {"kasa_hareketi_sil", true, [](ApiClient& a) { a.kasa_hareketi_sil("k-1"); }, "DELETE", "/kasa/hareketler/k-1",
         {{"kullanici_id", UID}}},
        // Stock
        {"stok_bakiye", true, [](ApiClient& a) { a.stok_bakiye("c-1"); }, "GET", "/stok/bakiye",
         {{"company_id", "c-1"}, {"sadece_bakiyeli", "false"}}},
        {"stok_bakiye depolu", true, [](ApiClient& a) { a.stok_bakiye("c-1", "w-1", true); }, "GET", "/stok/bakiye",
         {{"company_id", "c-1"}, {"sadece_bakiyeli", "true"}, {"depot_id", "w-1"}}},
        {"stok_sifirla", true, [](ApiClient& a) { a.stok_sifirla({{"lot_id", "l-1"}}); }, "POST", "/stok/sifirla", {},
         O{{"lot_id", "l-1"}}},
        {"fireler", true, [](ApiClient& a) { a.fireler("c-1"); }, "GET", "/stok/fireler", {{"company_id", "c-1"}}},
        {"fireler tarihli", true, [](ApiClient& a) { a.fireler("c-1", "2026-03-01", "2026-03-31"); }, "GET", "/stok/fireler",
         {{"company_id", "c-1"}, {"baslangic", "2026-03-01"}, {"bitis", "2026-03-31"}}},
        {"fire_sil", true, [](ApiClient& a) { a.fire_sil("k-1"); }, "DELETE", "/stok/fireler/k-1", {{"kullanici_id", UID}}},
        {"stok_hareketler", true, [](ApiClient& a) { a.stok_hareketler("c-1"); }, "GET", "/stok/hareketler", {{"company_id", "c-1"}}},
        // Purchase and sales invoices
        {"alis_faturalari", true, [](ApiClient& a) { a.alis_faturalari("c-1"); }, "GET", "/alis-faturalari", {{"company_id", "c-1"}}},
        {"alis_faturalari dönemli", true, [](ApiClient& a) { a.alis_faturalari("c-1", "d-9"); }, "GET", "/alis-faturalari",
         {{"company_id", "c-1"}, {"period_id", "d-9"}}},
        {"alis_faturasi", true, [](ApiClient& a) { a.alis_faturasi("k-1"); }, "GET", "/alis-faturalari/k-1", {}},
        {"alis_faturasi_olustur", true, [fis](ApiClient& a) { a.alis_faturasi_olustur(fis); }, "POST", "/alis-faturalari", {}, fis},
        {"alis_faturasi_guncelle", true, [fis](ApiClient& a) { a.alis_faturasi_guncelle("k-1", fis); }, "PUT",
         "/alis-faturalari/k-1", {}, fis},
        {"alis_faturasi_sil", true, [](ApiClient& a) { a.alis_faturasi_sil("k-1"); }, "DELETE", "/alis-faturalari/k-1",
         {{"kullanici_id", UID}}},
        {"parti_detayi", true, [](ApiClient& a) { a.parti_detayi("k-1"); }, "GET", "/alis-faturalari/k-1/parti-detay", {}},
        {"komisyon_hesaba_at", true, [](ApiClient& a) { a.komisyon_hesaba_at("k-1"); }, "POST", "/alis-faturalari/k-1/hesaba-at",
         {{"kullanici_id", UID}}},
        {"satis_faturalari", true, [](ApiClient& a) { a.satis_faturalari("c-1"); }, "GET", "/satis-faturalari", {{"company_id", "c-1"}}},
        {"satis_faturalari dönemli", true, [](ApiClient& a) { a.satis_faturalari("c-1", "d-9"); }, "GET", "/satis-faturalari",
         {{"company_id", "c-1"}, {"period_id", "d-9"}}},
        {"satis_faturasi", true, [](ApiClient& a) { a.satis_faturasi("k-1"); }, "GET", "/satis-faturalari/k-1", {}},
        {"sonraki_satis_fis_no", true, [](ApiClient& a) { a.sonraki_satis_fis_no("c-1"); }, "GET",
         "/satis-faturalari/sonraki-fis-no", {{"company_id", "c-1"}}},
        {"sonraki_satis_fis_no tarihli", true, [](ApiClient& a) { a.sonraki_satis_fis_no("c-1", "2026-03-02"); }, "GET",
         "/satis-faturalari/sonraki-fis-no", {{"company_id", "c-1"}, {"tarih", "2026-03-02"}}},
        {"satis_faturasi_olustur", true, [fis](ApiClient& a) { a.satis_faturasi_olustur(fis); }, "POST", "/satis-faturalari", {}, fis},
        {"satis_faturasi_guncelle", true, [fis](ApiClient& a) { a.satis_faturasi_guncelle("k-1", fis); }, "PUT",
         "/satis-faturalari/k-1", {}, fis},
        {"satis_faturasi_sil", true, [](ApiClient& a) { a.satis_faturasi_sil("k-1"); }, "DELETE", "/satis-faturalari/k-1",
         {{"kullanici_id", UID}}},
        {"satis_faturasi_sil girişsiz", false, [](ApiClient& a) { a.satis_faturasi_sil("k-1"); }, "DELETE",
         "/satis-faturalari/k-1", {{"kullanici_id", ""}}},
        // Expense vouchers
        {"masraf_fisleri", true,
         [](ApiClient& a) { a.masraf_fisleri("c-1", {{"purchase_invoice_id", "a-1"}, {"sales_invoice_id", ""}, {"sayfa", 0}}); },
         "GET", "/masraf-fisleri", {{"company_id", "c-1"}, {"purchase_invoice_id", "a-1"}}},
        {"masraf_fisi_olustur", true, [fis](ApiClient& a) { a.masraf_fisi_olustur(fis); }, "POST", "/masraf-fisleri", {}, fis},
        {"masraf_fisi_guncelle", true, [fis](ApiClient& a) { a.masraf_fisi_guncelle("k-1", fis); }, "PATCH",
         "/masraf-fisleri/k-1", {}, fis},
        {"masraf_fisi_vergi_kirilimi", true, [](ApiClient& a) { a.masraf_fisi_vergi_kirilimi("k-1"); }, "GET",
         "/masraf-fisleri/k-1/vergi-kirilimi", {}},
        {"masraf_fisi_kalemleri", true, [](ApiClient& a) { a.masraf_fisi_kalemleri("k-1"); }, "GET",
         "/masraf-fisleri/k-1/kalemler", {}},
        {"masraf_fisi_sil", true, [](ApiClient& a) { a.masraf_fisi_sil("k-1"); }, "DELETE", "/masraf-fisleri/k-1",
         {{"kullanici_id", UID}}},
        {"masraf_fisi_sil girişsiz", false, [](ApiClient& a) { a.masraf_fisi_sil("k-1"); }, "DELETE", "/masraf-fisleri/k-1", {}},
        // Reports: four calls add the working period themselves, the others never do.
        {"cari_hareketler", true, [](ApiClient& a) { a.cari_hareketler("c-1"); }, "GET", "/raporlar/cari-hareketler",
         {{"company_id", "c-1"}}},
        {"cari_hareketler carili", true, [](ApiClient& a) { a.cari_hareketler("c-1", "p-1"); }, "GET",
         "/raporlar/cari-hareketler", {{"company_id", "c-1"}, {"business_partner_id", "p-1"}}},
        {"cari_ekstre", true, [](ApiClient& a) { a.cari_ekstre("c-1", "p-1", true, "2026-01-01", "2026-03-31"); }, "GET",
         "/raporlar/cari-ekstre",
         {{"company_id", "c-1"}, {"business_partner_id", "p-1"}, {"ayrintili", "true"}, {"period_id", "d-7"},
          {"baslangic", "2026-01-01"}, {"bitis", "2026-03-31"}}},
        {"cari_ekstre dönemsiz", true, [](ApiClient& a) { a.cari_ekstre("c-1", "p-1"); }, "GET", "/raporlar/cari-ekstre",
         {{"company_id", "c-1"}, {"business_partner_id", "p-1"}, {"ayrintili", "false"}}, GOVDESIZ, true},
        {"cari_mizan", true, [](ApiClient& a) { a.cari_mizan("c-1"); }, "GET", "/raporlar/cari-mizan",
         {{"company_id", "c-1"}, {"sifir_bakiyeleri_gizle", "false"}, {"period_id", "d-7"}}},
        {"cari_mizan dönemsiz", true, [](ApiClient& a) { a.cari_mizan("c-1", true); }, "GET", "/raporlar/cari-mizan",
         {{"company_id", "c-1"}, {"sifir_bakiyeleri_gizle", "true"}}, GOVDESIZ, true},
        {"cari_bakiye", true, [](ApiClient& a) { a.cari_bakiye("c-1", "p-1"); }, "GET", "/raporlar/cari-bakiye",
         {{"company_id", "c-1"}, {"business_partner_id", "p-1"}}},
        {"parti_detay_raporu", true, [](ApiClient& a) { a.parti_detay_raporu("c-1"); }, "GET", "/raporlar/parti-detay",
         {{"company_id", "c-1"}, {"period_id", "d-7"}}},
        {"parti_detay_raporu süzgeçli", true, [](ApiClient& a) { a.parti_detay_raporu("c-1", "P-12", "p-1"); }, "GET",
         "/raporlar/parti-detay",
         {{"company_id", "c-1"}, {"period_id", "d-7"}, {"parti_no", "P-12"}, {"business_partner_id", "p-1"}}},
        {"parti_listesi", true, [](ApiClient& a) { a.parti_listesi("c-1", "p-1"); }, "GET", "/raporlar/parti-listesi",
         {{"company_id", "c-1"}, {"period_id", "d-7"}, {"business_partner_id", "p-1"}}},
        {"parti_listesi dönemsiz", true, [](ApiClient& a) { a.parti_listesi("c-1"); }, "GET", "/raporlar/parti-listesi",
         {{"company_id", "c-1"}}, GOVDESIZ, true},
        {"stok_ozeti", true, [](ApiClient& a) { a.stok_ozeti("c-1"); }, "GET", "/raporlar/stok-ozeti",
         {{"company_id", "c-1"}, {"sifirlari_gizle", "false"}}},
        {"satis_raporu", true, [](ApiClient& a) { a.satis_raporu("c-1"); }, "GET", "/raporlar/satis-raporu", {{"company_id", "c-1"}}},
        {"alis_raporu", true, [](ApiClient& a) { a.alis_raporu("c-1", "2026-01-01", "2026-01-31"); }, "GET",
         "/raporlar/alis-raporu", {{"company_id", "c-1"}, {"baslangic", "2026-01-01"}, {"bitis", "2026-01-31"}}},
        {"donem_ozeti", true, [](ApiClient& a) { a.donem_ozeti("c-1", "", "2026-01-31"); }, "GET", "/raporlar/donem-ozeti",
         {{"company_id", "c-1"}, {"bitis", "2026-01-31"}}},
        {"haftalik_ozet", true, [](ApiClient& a) { a.haftalik_ozet("c-1"); }, "GET", "/raporlar/haftalik-ozet", {{"company_id", "c-1"}}},
        {"gun_sonu", true, [](ApiClient& a) { a.gun_sonu("c-1", "2026-03-02"); }, "GET", "/raporlar/gun-sonu",
         {{"company_id", "c-1"}, {"tarih", "2026-03-02"}}},
        // Period transfer
        {"devir_onizleme", true, [](ApiClient& a) { a.devir_onizleme("c-1", "d-1"); }, "GET", "/devirler/onizleme",
         {{"company_id", "c-1"}, {"kaynak_period_id", "d-1"}}},
        {"devret", true, [](ApiClient& a) { a.devret({{"kaynak_period_id", "d-1"}}); }, "POST", "/devirler", {},
         O{{"kaynak_period_id", "d-1"}}},
        {"devirler", true, [](ApiClient& a) { a.devirler("c-1"); }, "GET", "/devirler", {{"company_id", "c-1"}}},
        {"devri_geri_al", true, [](ApiClient& a) { a.devri_geri_al("k-1"); }, "DELETE", "/devirler/k-1", {{"kullanici_id", UID}}},
        // Login and the calls around it
        {"giris_kullanicilari", false, [](ApiClient& a) { a.giris_kullanicilari(); }, "GET", "/oturum/kullanicilar", {}},
        {"oturumu_tazele", true, [](ApiClient& a) { a.oturumu_tazele(); }, "GET", "/oturum/ben", {}},
        {"sifre_degistir", true, [](ApiClient& a) { a.sifre_degistir("0000", "9999"); }, "POST", "/oturum/sifre-degistir", {},
         O{{"eski_sifre", "***"}, {"yeni_sifre", "***"}}},
        {"pin_giris", false, [](ApiClient& a) { a.pin_giris("0000"); }, "POST", "/oturum/pin-giris", {}, O{{"pin", "***"}}},
        {"giris", false, [](ApiClient& a) { a.giris("yonetici", "1234"); }, "POST", "/oturum/giris", {},
         O{{"kullanici_adi", "yonetici"}, {"sifre", "***"}}},
        {"ilk_kurulum", false,
         [](ApiClient& a) {
             // Runs without a login, and the seven fields must arrive under the same names. Only
             // sifre looks different in the expected body, because the log masks it.
             a.ilk_kurulum({{"firma_adi", "Yeni"}, {"ana_para_birimi", "EUR"}, {"ad_soyad", "Ada Yıldız"},
                            {"email", "ada@ornek.com"}, {"kullanici_adi", "ada"}, {"sifre", "2468"}, {"kurulum_modu", "ana"}});
         },
         "POST", "/kurulum", {},
         O{{"firma_adi", "Yeni"}, {"ana_para_birimi", "EUR"}, {"ad_soyad", "Ada Yıldız"}, {"email", "ada@ornek.com"},
           {"kullanici_adi", "ada"}, {"sifre", "***"}, {"kurulum_modu", "ana"}}},
        // Last: it ends the shared login on the server.
        {"cikis", true, [](ApiClient& a) { a.cikis(); }, "POST", "/oturum/cikis", {}},
    };
}

} // namespace

// Runs the table and then the scenario tests against one server process. QTest calls the slots in
// the order of their declaration, so the walk comes first and uses the login of initTestCase,
// while later tests get a new one from init. The common pattern is to take son_sira(), make the
// call and read istekler() from that number on, which leaves out whatever earlier steps have
// logged.
class TestApiCagrilar : public QObject
{
    Q_OBJECT

private:
    // Holds the file handed to gecikme in initTestCase. QTemporaryDir deletes the directory with
    // its contents when the test object is destroyed.
    QTemporaryDir klasor;
    // Created in initTestCase and released in cleanupTestCase. The tests in between use it without
    // a null check, because QTest does not run them when initTestCase has failed.
    std::unique_ptr<test_destek::SunucuSureci> sunucu;
    // Token of the latest administrator login, kept outside the client that obtained it so that
    // girisli_istemci can hand it to new ones. The last row of the walk ends this login on the
    // server, and init then replaces the token.
    QString jeton;
    // The user object that giris returned together with the token. The two belong to the same
    // login and are always replaced as a pair.
    QJsonObject kullanici;

    // Gives the number of the newest log entry, or 0 for an empty log. Passed to istekler() it
    // serves as an exclusive lower bound: if the last entry is 41 and the next call is logged as
    // 42, istekler(41) returns just entry 42.
    qint64 son_sira()
    {
        const QJsonArray l = sunucu->istekler();
        return l.isEmpty() ? 0 : qint64(l.last().toObject().value("sira").toDouble());
    }

    // Builds a client logged in as the demo administrator without a request of its own.
    std::unique_ptr<ApiClient> girisli_istemci()
    {
        // Token and user are set by hand because giris would send a request and appear in the log.
        // The user object is needed as well as the token: hata_bildirimi_govdesi expects the
        // user's name in the body although this client never logged in itself. No working company
        // is set, which istek_gondermeyenler relies on.
        auto api = std::make_unique<ApiClient>(sunucu->adres());
        api->jeton = jeton;
        api->kullanici = kullanici;
        return api;
    }

private slots:
    // Prepares what the whole run shares. A check that fails here makes QTest skip the test
    // functions, so they can take a running server and a token for granted.
    void initTestCase()
    {
        QVERIFY(klasor.isValid());
        // Set before the first client is built, so that the file lies in the temporary directory
        // from the first request on.
        gecikme::dosyayi_ayarla(klasor.filePath(QStringLiteral("gecikme.jsonl")));
        sunucu = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->son_hata()));
        // The password given here has to be the one used in the yonetici logins further down. init
        // passes the same values again, so a change has to be made in both places and in those
        // logins.
        QVERIFY(sunucu->sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        ApiClient api(sunucu->adres());
        kullanici = api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        // Copied out because this client ends with the method. It does not call cikis, since that
        // would end the login that the walk is about to share.
        jeton = api.jeton.al();
        // Without a token the rows with girisli set would fail one by one on yetkili. Stopping
        // here shows the one cause instead.
        QVERIFY(!jeton.isEmpty());
        // The walk first: its rows use this one login.
    }

    // Ends the server while QTest is still running, not when the test object is destroyed. QTest
    // also calls this after a failed initTestCase, where resetting a pointer that is still empty
    // does nothing.
    void cleanupTestCase() { sunucu.reset(); }

    // Every test but the walk starts from the demo business with a fresh login (the walk
    // writes and ends with a logout).
    void init()
    {
        // QTest calls init before each data row and not just once for the function, so without
        // this exit each row of the walk would cost a reset and a login. The name is compared as
        // text: if the slot is renamed, this string has to follow.
        if (qstrcmp(QTest::currentTestFunction(), "her_cagri") == 0)
            return;
        // Reset comes first and login second, so that the token and the user belong to the
        // business that the test will work on.
        QVERIFY(sunucu->sifirla(true, QStringLiteral("1234"), QStringLiteral("5678")));
        ApiClient api(sunucu->adres());
        kullanici = api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        jeton = api.jeton.al();
    }

    void her_cagri_data()
    {
        // The column carries just the position in the table. That keeps Satir, with its
        // std::function, out of Qt's meta-type system, and her_cagri fetches the row itself.
        QTest::addColumn<int>("sira");
        const QList<Satir> s = satirlar();
        for (int i = 0; i < s.size(); ++i)
            QTest::newRow(s.at(i).ad) << i;
    }

    // Makes one call and compares its single log entry with the row: method, path, query, body and
    // headers, in that order. The first mismatch ends the row, as QCOMPARE returns from the
    // method.
    void her_cagri()
    {
        QFETCH(int, sira);
        // Taken as a copy on purpose: satirlar() returns a temporary list, and a reference into it
        // would dangle after this line.
        const Satir satir = satirlar().at(sira);
        std::unique_ptr<ApiClient> api = satir.girisli ? girisli_istemci() : std::make_unique<ApiClient>(sunucu->adres());
        // Gives logged-in rows a working period even when their call must not send it. cari_mizan
        // expects period_id "d-7", while alis_faturalari with the same client expects none, so a
        // period added in the wrong place is noticed.
        if (satir.girisli && !satir.donemsiz)
            api->aktif_donem_id = QStringLiteral("d-7");
        // Read before the call because a row such as cikis changes who is logged in. Without a
        // user it is empty, and the logged-out rows spell out that empty value themselves.
        const QString uid = api->kullanici_id().value_or(QString());
        // Taken directly before the call, so that the count below covers nothing but the row's own
        // request.
        const qint64 once = son_sira();
        try {
            // Only ApiHatasi is swallowed. An exception of another type still fails the row.
            satir.cagri(*api);
        } catch (const ApiHatasi&) {
            // Paths the stand-in does not serve yet, ids that do not exist: what was sent counts.
        }
        // No entry means that the client gave up before sending, two mean that it repeated the
        // request or sent an extra one. The size check returns on failure, so first() below is
        // reached only with exactly one entry.
        const QJsonArray gelen = sunucu->istekler(once);
        QCOMPARE(gelen.size(), 1);   // exactly one request
        const QJsonObject g = gelen.first().toObject();
        // Tells apart updates that look alike: the invoice rows expect PUT, while the expense
        // voucher row expects PATCH.
        QCOMPARE(g.value("yontem").toString(), QString::fromLatin1(satir.yontem));
        QCOMPARE(g.value("yol").toString(), satir.yol);
        // A copy, because the row is const and the loop writes the real id through the iterator.
        // For example {"kullanici_id": "{uid}"} becomes {"kullanici_id": the id read above}.
        QJsonObject sorgu = satir.sorgu;
        for (auto it = sorgu.begin(); it != sorgu.end(); ++it)
            if (it.value().toString() == UID)
                it.value() = uid;
        // Compares whole objects, so the order of the parameters does not matter but their number,
        // names and values do.
        QCOMPARE(g.value("sorgu").toObject(), sorgu);
        // isNull() is true for a JSON null but not for a missing key, so the log entry has to
        // state the empty body explicitly. On failure the whole entry is printed, because the body
        // alone would not show which request it came with.
        if (satir.govde.isUndefined())
            QVERIFY2(g.value("govde").isNull(), qPrintable(QString::fromUtf8(QJsonDocument(g).toJson())));
        else
            QCOMPARE(g.value("govde"), satir.govde);
        const QJsonObject b = g.value("basliklar").toObject();
        // Checked in both directions: a login that is missing from a logged-in row and one that is
        // sent on a logged-out row both fail.
        QCOMPARE(b.value("yetkili").toBool(), satir.girisli);
        // The walk never sets a mode, so it depends on "ana" being in effect when the process
        // starts.
        QCOMPARE(b.value("X-Terminal").toString(), QStringLiteral("ana"));
        // Compared with the client's own answer instead of a fixed code, so the walk does not
        // depend on which language is the default.
        QCOMPARE(b.value("Accept-Language").toString(), api->dil());
    }

    // Shows that both headers are formed when a request is sent and not when the client is built.
    // The mode is set through a free function for the whole process, the language on the client
    // itself.
    void baslik_degerleri()
    {
        auto api = girisli_istemci();
        calisma_modunu_ayarla(QStringLiteral("kasiyer"));   // a face chosen after the client was built
        api->dili_ayarla(QStringLiteral("sq"));
        qint64 once = son_sira();
        api->saglik_kontrolu();
        QJsonObject b = sunucu->istekler(once).first().toObject().value("basliklar").toObject();
        QCOMPARE(b.value("X-Terminal").toString(), QStringLiteral("kasiyer"));
        QCOMPARE(b.value("Accept-Language").toString(), QStringLiteral("sq"));
        // Puts the process-wide mode back, as later tests in this process would otherwise send
        // "kasiyer". The second request shows that the change reaches the same client again.
        calisma_modunu_ayarla(QStringLiteral("ana"));
        // A new position is needed, since first() would otherwise return the earlier request with
        // the old mode.
        once = son_sira();
        api->saglik_kontrolu();
        b = sunucu->istekler(once).first().toObject().value("basliklar").toObject();
        QCOMPARE(b.value("X-Terminal").toString(), QStringLiteral("ana"));
    }

    // Calls that need nothing from the server send nothing.
    void istek_gondermeyenler()
    {
        // The client starts without a working company, which is the first of the two cases in
        // which secenekler has no tenant to ask for. Both return an empty list instead of
        // throwing.
        auto api = girisli_istemci();
        const qint64 once = son_sira();
        QVERIFY(api->secenekler(QStringLiteral("odeme_tipi")).isEmpty());   // no working company
        api->aktif_sirket = QJsonObject{{"id", "c-1"}};                      // a company without tenant_id
        QVERIFY(api->secenekler(QStringLiteral("odeme_tipi")).isEmpty());
        api->dili_ayarla(QStringLiteral("de"));
        (void)api->kullanici_id();
        // One count at the end covers all the calls above. If it is not 0, the paths in the log
        // tell which call sent something.
        QCOMPARE(sunucu->istekler(once).size(), 0);
    }

    void hata_bildirimi_govdesi()
    {
        auto api = girisli_istemci();
        // The item carries no kullanici_adi, so the name expected in the body can come only from
        // the client's logged-in user.
        const QJsonArray kayitlar{QJsonObject{{"tur", "hata"}, {"ozet", "Özet"}, {"ayrinti", "A"}, {"ekran", "Satış"},
                                              {"zaman", "2026-03-01T10:00:00"}}};
        const qint64 once = son_sira();
        const QJsonObject yanit = api->hata_bildir(kayitlar);
        // The server's count of accepted items, which has to match the one item sent.
        QCOMPARE(yanit.value("alinan").toInt(), 1);
        const QJsonObject g = sunucu->istekler(once).first().toObject().value("govde").toObject();
        QCOMPARE(g.value("kullanici_adi").toString(), QStringLiteral("yonetici"));   // the logged-in user's
        QCOMPARE(g.value("kayitlar").toArray(), kayitlar);
        QCOMPARE(g.value("surum").toString(), QStringLiteral(TARVELO_SURUM));
        // System, architecture and run environment differ between machines, so only their presence
        // is checked. A missing key reads as an empty text and fails as well.
        QVERIFY(!g.value("isletim_sistemi").toString().isEmpty());
        QVERIFY(!g.value("mimari").toString().isEmpty());
        QVERIFY(!g.value(hata_kaydi::CALISMA_ORTAMI_ANAHTARI).toString().isEmpty());

        // Nobody logged in and no name in the items: null.
        ApiClient girissiz(sunucu->adres());
        // This client has no login, yet the report still has to go out. The name must be sent as
        // an explicit null: a field left out would be Undefined, for which isNull() is false.
        const qint64 once2 = son_sira();
        girissiz.hata_bildir(kayitlar);
        QVERIFY(sunucu->istekler(once2).first().toObject().value("govde").toObject().value("kullanici_adi").isNull());
    }

    // Real replies: login state, re-reading the user, rights and choice lists.
    void giris_durumu_ve_secenekler()
    {
        ApiClient api(sunucu->adres());
        QVERIFY(var_mi(api, QStringLiteral("devir")));   // nobody logged in: the server decides
        const QJsonObject k = api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        // aktif_kullanici holds the display name, while the error-log record below carries the
        // login name.
        QCOMPARE(api.aktif_kullanici.al(), QStringLiteral("Demo Yönetici"));
        // Later error-log records carry the user.
        QCOMPARE(hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("deneme")).value("kullanici_adi").toString(),
                 QStringLiteral("yonetici"));
        // Compared as an optional, so a client that still has no id after the login fails here
        // too.
        QCOMPARE(api.kullanici_id(), std::optional<QString>(k.value("id").toString()));
        QVERIFY(var_mi(api, QStringLiteral("devir")));   // an administrator: yetkiler null
        // Checked now because first() is used on this list further down.
        const QJsonArray sirketler = k.value("sirketler").toArray();
        QVERIFY(!sirketler.isEmpty());

        // Besides re-reading the user, this call sets the working company. The choice lists and
        // aktif_tenant_id() below need it, so it has to come before them.
        QVERIFY(api.oturumu_tazele().has_value());
        QCOMPARE(api.aktif_sirket.al()->value("id"), sirketler.first().toObject().value("id"));   // none before

        // Choice lists of the working company's business, labels through the label rule.
        const Secenekler odeme = api.secenekler(QStringLiteral("odeme_tipi"));
        // Pairs here are label first and code second. odeme_secenekleri turns them round: {"Açık
        // hesap", "acik_hesap"} becomes {"acik_hesap", "Açık hesap"}. Both comparisons also fix
        // the order of the entries.
        QCOMPARE(odeme, (Secenekler{{"Açık hesap", "acik_hesap"}, {"Peşin", "pesin"}}));
        QCOMPARE(odeme_secenekleri(api), (QList<std::pair<QString, QString>>{{"acik_hesap", "Açık hesap"}, {"pesin", "Peşin"}}));

        // A user with two rights only.
        const QJsonObject yeni = api.kullanici_olustur({{"kullanici_adi", "satici"}, {"ad_soyad", "Satış Elemanı"},
                                                        {"sifre", "4321"}, {"yetkiler", QJsonArray{"alis", "satis"}},
                                                        {"tenant_id", api.aktif_tenant_id()}});
        QCOMPARE(yeni.value("kullanici_adi").toString(), QStringLiteral("satici"));
        // A client of its own, so that the administrator's login in api stays as it is while the
        // new user's rights are checked.
        ApiClient satici(sunucu->adres());
        satici.giris(QStringLiteral("satici"), QStringLiteral("4321"));
        // A list of rights limits the user to what it names: "satis" is in it, "devir" is not. The
        // administrator's null above allowed "devir" instead.
        QVERIFY(var_mi(satici, QStringLiteral("satis")));
        QVERIFY(!var_mi(satici, QStringLiteral("devir")));
        // Read as a set, so the order in which the server lists the rights does not matter.
        QCOMPARE(yetkiler(satici), std::optional<QSet<QString>>(QSet<QString>{"alis", "satis"}));
        // After the logout the rights are unknown again, so "devir" is allowed as it was before a
        // login. The user name for error records is cleared too, although api is still logged in:
        // that name belongs to the process and not to one client.
        satici.cikis();
        QVERIFY(var_mi(satici, QStringLiteral("devir")));
        QVERIFY(hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("deneme")).value("kullanici_adi").isNull());
    }

    // Follows the working company through three refreshes: one whose company is gone, one whose
    // company is still the user's, and one that fails.
    void oturumu_tazele_sirket_kurali()
    {
        ApiClient api(sunucu->adres());
        const QJsonObject k = api.giris(QStringLiteral("yonetici"), QStringLiteral("1234"));
        const QJsonObject ilk = k.value("sirketler").toArray().first().toObject();
        // A working company that is no longer among the user's: the first one takes its place.
        api.aktif_sirket = QJsonObject{{"id", "silinmis"}, {"unvan", "Eski"}};
        // A deliberately wrong name, so that the check below proves the refresh has written it
        // again.
        api.aktif_kullanici = QStringLiteral("başka");
        const auto tazelenen = api.oturumu_tazele();
        QVERIFY(tazelenen.has_value());
        QCOMPARE(api.aktif_kullanici.al(), QStringLiteral("Demo Yönetici"));
        QCOMPARE(api.aktif_sirket.al()->value("id"), ilk.value("id"));
        // One that still is stays.
        const QJsonObject kendi{{"id", ilk.value("id")}, {"unvan", "Yerel kopya"}};
        // Same id as the server's company but another unvan. The id decides whether the company
        // stays, and if it does, the local object is kept as it is and not overwritten with the
        // server's copy.
        api.aktif_sirket = kendi;
        api.oturumu_tazele();
        QCOMPARE(api.aktif_sirket.al()->value("unvan").toString(), QStringLiteral("Yerel kopya"));
        // A failed request changes nothing.
        QVERIFY(!sunucu->ariza_ekle({{"yontem", "GET"}, {"yol", "/oturum/ben"}, {"tur", "durum"}, {"durum", 500},
                                     {"detail", "Sunucu hatası: deneme"}})
                     .isEmpty());
        // Both values differ from what a successful refresh would set, so a partial update during
        // the failure would show up in either check.
        api.aktif_sirket = QJsonObject{{"id", "silinmis"}};
        api.aktif_kullanici = QStringLiteral("değişmez");
        // A server error comes back as an empty optional and not as an exception, so the caller
        // has to look at the result.
        QCOMPARE(api.oturumu_tazele(), std::nullopt);
        QCOMPARE(api.aktif_sirket.al()->value("id").toString(), QStringLiteral("silinmis"));
        QCOMPARE(api.aktif_kullanici.al(), QStringLiteral("değişmez"));
        QVERIFY(sunucu->arizalari_temizle());
        api.cikis();
    }

    // A write whose kept-alive connection closes after the server stored it: the caller sees
    // the transport failure, and the record exists once (the transport does not send it again
    // on a new connection by itself).
    void kayip_yanitli_yazma_bir_kez()
    {
        // The write must really be stored for the count at the end to mean something, hence the id
        // of an existing company on the next line.
        auto api = girisli_istemci();
        const QString sirket = api->sirketler().first().toObject().value("id").toString();
        api->cariler(sirket);   // a connection in the pool for the write to reuse
        // Added after the warm-up request and limited to POST on this path, so the reads of the
        // same path are not affected. An empty return value would mean that the server did not
        // take the rule.
        QVERIFY(!sunucu->ariza_ekle({{"yontem", "POST"}, {"yol", "/tanimlar/cariler"}, {"tur", "isle_sonra_sustur"},
                                     {"kapat", true}})
                     .isEmpty());
        const QString unvan = QStringLiteral("Tek Kayıt Ltd.");
        try {
            api->cari_olustur({{"company_id", sirket}, {"unvan", unvan}, {"kart_tipi", "musteri"}});
            QFAIL("the reply was lost: a transport failure");
        } catch (const TasimaHatasi&) {
        }
        // Removed before the records are read again, so that nothing but the one write runs under
        // the rule.
        QVERIFY(sunucu->arizalari_temizle());
        // Each comparison adds 0 or 1. A total of 0 would mean that the write was never stored, 2
        // that the transport had sent it again. Only 1 fits a stored write with a lost reply.
        int adet = 0;
        for (const auto& c : api->cariler(sirket))
            adet += c.toObject().value("unvan").toString() == unvan;
        QCOMPARE(adet, 1);
    }

    // A save that times out is a transport failure without a reply, so the screen keeps the
    // request id; the server's refusal is a status failure with its `detail`.
    void kayit_zaman_asimi_ve_ret()
    {
        // The client waits 1000 ms per phase while the server stays silent for 3000 ms, so the
        // client gives up first and by a clear margin.
        HttpAyarlari a;
        a.asama_ms = 1000;
        // The settings are static and are taken over when a client is built. They are therefore
        // set before girisli_istemci and cleared right after it: api keeps the short limit,
        // clients built later do not get it.
        ApiClient::test_ayarlari(a);
        auto api = girisli_istemci();
        ApiClient::test_ayarlari(std::nullopt);
        QVERIFY(!sunucu->ariza_ekle({{"yontem", "POST"}, {"yol", "/kasa/hareketler"}, {"tur", "isle_sonra_sustur"}, {"ms", 3000}})
                     .isEmpty());
        try {
            api->kasa_hareket_olustur({{"tutar", "5.00"}});
            QFAIL("must time out");
        } catch (const TasimaHatasi& h) {
            // The cause matters as well as the type: a closed connection is a TasimaHatasi too,
            // but this one has to be reported as a time-out.
            QCOMPARE(h.neden, TasimaHatasi::Neden::ZamanAsimi);
        } catch (const DurumHatasi&) {
            QFAIL("a time-out is no status failure");
        }
        QVERIFY(sunucu->arizalari_temizle());
        // A new client is needed, because the old one keeps the short limit for its whole life.
        api = girisli_istemci();   // the usual time-outs again
        try {
            // The same body as before. With the rule gone the server's answer arrives, and the
            // missing company turns it into a refusal.
            api->kasa_hareket_olustur({{"tutar", "5.00"}});
            QFAIL("the server refuses a movement without a company");
        } catch (const DurumHatasi& h) {
            QCOMPARE(h.durum, 422);
            // For this refusal the detail is a list and not a plain text, so code that shows it
            // has to handle both forms.
            QVERIFY(h.detay().isArray());
        }
    }
};

// The Q_OBJECT class stands in a .cpp file, so its moc output is included on the next line.
// Without it the class has no meta-object, which QTest needs to find the slots.
TARVELO_TEST_MAIN(TestApiCagrilar)
#include "tst_api_cagrilar.moc"
