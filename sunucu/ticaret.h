#pragma once
// What the trade paths (stock, purchases, sales, expense vouchers, reports, period transfer)
// share: the value forms of their bodies and replies, the period of a record and the guard of
// transferred periods, the document counters, and the writing of account rows.
//
// Values: money is stored as whole cents, kilograms as whole grams (INTEGER columns: SQLite
// adds integers exactly and reports an overflow, it never rounds them), prices and rates as
// their exact decimal text. Every computation goes through Ondalik.

#include "baglam.h"
#include "govde_kurali.h"
#include "ondalik.h"
#include "veritabani.h"
#include "vergi_kurali.h"
#include "yanit.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <optional>

namespace ticaret {

// --- Replies -------------------------------------------------------------------------

Ondalik kurustan(qint64 kurus);
Ondalik gramdan(qint64 gram);
// Whole cents of a value that has at most two decimals (the caller rounds first otherwise).
qint64 kurus(const Ondalik& tutar);
// Money: exactly two decimals, "-" when negative, never "-0.00".
QString para(qint64 kurus);
QString para(const Ondalik& tutar);
// Kilograms: exactly three decimals ("20.000"); null for no value.
QJsonValue kilo(const std::optional<qint64>& gram);
QString kilo_metni(qint64 gram);
// Kilograms without trailing zeros ("20", "12.5").
QString kilo_sade(qint64 gram);
// A price as stored: at least two and at most six decimals ("2.00", "2.125").
QString fiyat(const QString& saklanan);
QJsonValue fiyat_json(const QJsonValue& saklanan);
// A rate or a voucher count: plain form without trailing zeros ("20", "0.5").
QJsonValue oran(const QJsonValue& saklanan);
// Display form inside sentences: points between thousands, a comma before the decimals.
// `ondalik` >= 0 keeps exactly that many decimals; -1 drops trailing zeros.
QString gosterim(const Ondalik& d, int ondalik = -1);
QString para_gosterim(qint64 kurus);
// A stored whole number as JSON (null stays null).
QJsonValue tam_json(const QJsonValue& v);
QJsonValue gram_json(const QJsonValue& v);   // a stored gram column as kilograms
QJsonValue para_json(const QJsonValue& v);   // a stored cents column as money (null stays null)
// SQL value of an optional (nothing is NULL).
Deger sql_degeri(const std::optional<qint64>& v);
Deger sql_degeri(const std::optional<QString>& v);
// "yyyy-MM-ddTHH:mm:ss" of a stored stamp (local time, no zone).
QString tarih_saat(const QString& damga);
// "HH:mm" of a stored stamp.
QString saat(const QString& damga);
// The ordering stamp of a document: "yyyy-MM-ddTHH:mm:ss.zzz" of its creation.
QString sira_koku(const QString& damga);

// --- Bodies ----------------------------------------------------------------------------

// 422 with a sentence (the trade paths answer their refusals as one text).
[[noreturn]] void red(const QString& detay);
// The request body as a JSON object: 400 "İstek gövdesi okunamadı." otherwise.
QJsonObject govde(Baglam& b);
// The same, checked against the shape of its path (422 with the field list) and with every
// decimal as the exact text of the digits sent.
QJsonObject govde(Baglam& b, const govde_kurali::Kural& kural);

// Readers of one body value. `alan` is the key named in refusals, `onek` the line prefix
// ("Satır 2: ") of the sign refusal. Absent, null and empty texts give nothing.
std::optional<Ondalik> ondalik_oku(const QJsonValue& v, const QString& alan);
// Money in whole cents: at most two decimals; negative values are refused unless allowed.
std::optional<qint64> para_oku(const QJsonValue& v, const QString& alan, const QString& onek = QString(), bool eksi_olur = false);
// Kilograms in whole grams: at most three decimals, never negative.
std::optional<qint64> kilo_oku(const QJsonValue& v, const QString& alan, const QString& onek = QString());
// A whole number (a JSON number or a text of digits), never negative.
std::optional<qint64> tam_oku(const QJsonValue& v, const QString& alan, const QString& onek = QString());
// A price as its exact text: at most six decimals, never negative.
std::optional<QString> fiyat_oku(const QJsonValue& v, const QString& alan, const QString& onek = QString());
// A tax rate: 0 to 100.
std::optional<QString> vergi_orani_oku(const QJsonValue& v, const QString& onek);
// An id: a text or a whole number, trimmed; nothing for absent/null/blank.
std::optional<QString> kimlik_oku(const QJsonValue& v);
// A text, trimmed; nothing for absent/null/blank.
std::optional<QString> metin_oku(const QJsonValue& v);
// A date "yyyy-MM-dd" or nothing; an unreadable one is refused with `mesaj`.
std::optional<QDate> tarih_oku(const QJsonValue& v, const QString& mesaj);
// A query date: empty gives nothing, an unreadable one 422 "Tarih geçersiz.".
std::optional<QDate> sorgu_tarihi(Baglam& b, const QString& anahtar);
// A query boolean: "true"/"false"; empty is `varsayilan`.
bool sorgu_mantiksal(Baglam& b, const QString& anahtar, bool varsayilan = false);
// List filters: " AND <sutun>=?" for a non-empty query value, and the " AND <sutun>>=?" /
// "<=?" of the `baslangic` and `bitis` query dates, their values appended to `d`.
void sorgu_kosulu(Baglam& b, QString& sql, QList<Deger>& d, const QString& anahtar, const QString& sutun);
QString tarih_kosulu(Baglam& b, QList<Deger>& d, const QString& sutun);

// The company of a query (`company_id`) or body: 422 "Şirket bulunamadı." when missing or
// not in the caller's business. Gives the stored company.
QJsonObject sorgu_sirketi(Baglam& b);
QJsonObject sirket_oku(Baglam& b, const QJsonObject& govde);
// Body `tenant_id`: empty or the caller's business.
void kiraci_denetle(Baglam& b, const QJsonObject& govde);

// --- Periods ---------------------------------------------------------------------------

// The company's period with this id, or 422 "Dönem bulunamadı.".
QJsonObject donem(Baglam& b, const QString& company_id, const std::optional<QString>& period_id);
// The period a date falls in: start <= date <= end (an open end has no limit), the latest
// start winning; with none, the active period; empty when the company has neither.
QString tarihin_donemi(Baglam& b, const QString& company_id, const QDate& tarih);
// The same, 409 "Şirketin aktif dönemi yok." when there is none.
QString tarihin_donemi_gerek(Baglam& b, const QString& company_id, const QDate& tarih);
bool devredildi_mi(Baglam& b, const QString& period_id);
// 409 when a transfer has closed the period.
void devredilmemis(Baglam& b, const QString& period_id);

// --- Counters ----------------------------------------------------------------------------

// The next number of a company's counter ("satis_seri", "satis_fis:2026", ...); a counter
// only grows, so a number is never given twice.
qint64 sayac_ilerlet(Baglam& b, const QString& company_id, const QString& tur);
qint64 sayac_son(Baglam& b, const QString& company_id, const QString& tur);

// --- Currency --------------------------------------------------------------------------

// The base amount of a document amount: unchanged in the base currency or without one,
// × rate rounded to the cent otherwise, nothing without a rate.
std::optional<qint64> ana_paraya(qint64 kurus, const QString& para_birimi, const std::optional<QString>& kur, const QString& ana_para_birimi);
// A figure converted by a document's rate for reports: 1:1 without a rate.
qint64 cevir(qint64 kurus, const QString& para_birimi, const QJsonValue& kur, const QString& ana_para_birimi);
// A stored price converted the same way, kept to six decimals, in the reply's price form.
QString fiyat_cevir(const QString& saklanan, const QString& para_birimi, const QJsonValue& kur, const QString& ana_para_birimi);
// Whether a document amount in `para_birimi` enters base sums only at a rate: a currency
// other than the base one.
bool yabanci_mi(const QString& para_birimi, const QString& ana_para_birimi);

// The label of a payment type of the business's list, the code itself without one: what a
// generated text shows a user.
QString odeme_tipi_etiketi(Baglam& b, const QString& tenant_id, const QString& kod);
// The generated description of a collection of another payment type.
QString odeme_aciklamasi(const QString& etiket);

// --- Account rows ------------------------------------------------------------------------

struct CariKaydi {
    QString company_id;
    QString period_id;
    QString cari_id;
    QString tarih;
    QString tur;   // satis, tahsilat, alis, komisyon_bilgi, komisyon_hakedis, masraf_fisi, acilis, devir_kapanis
    qint64 borc = 0;
    qint64 alacak = 0;
    QString belge_no;
    QString aciklama;
    QString odeme_tipi;
    QString kaynak_turu;   // satis, alis, masraf_fisi, devir
    QString kaynak_id;
    QString sira;          // "<creation>#<n>"
    bool bilgi = false;    // counts in no balance
};
// Inserts one account row; gives its id.
QString cari_kaydi_ekle(Baglam& b, const CariKaydi& k);

struct KasaHareketi {
    QString company_id;
    QString period_id;
    QString kasa_id;
    QString cari_id;       // empty: none
    QString islem_tipi;    // tahsilat, odeme
    QString tarih;
    qint64 tutar = 0;
    QString para_birimi;
    QString belge_no;
    QString aciklama;
    QString kaynak_turu;
    QString kaynak_id;
    QString sira;
    Deger olusturan;
    QString olusturma;     // the owner's creation stamp (empty: now)
};
// Inserts one document-born cash movement; gives its id.
QString kasa_hareketi_ekle(Baglam& b, const KasaHareketi& h);
// The cash box a sale collects into: the first active default box, else the first active one.
std::optional<QJsonObject> tahsilat_kasasi(Baglam& b, const QString& company_id);

// The owner rows of a document (account rows and cash movements), as a snapshot part and
// deleted.
QJsonArray kaynak_satirlari(Baglam& b, const QString& kaynak_turu, const QString& kaynak_id);
void kaynak_satirlarini_sil(Baglam& b, const QString& kaynak_turu, const QString& kaynak_id);
// Inserts rows of a snapshot part again ({tablo, satir} elements).
void satirlari_geri_yaz(Baglam& b, const QJsonArray& satirlar);

// The partner of a body: 422 `eksik` when missing, "Cari bulunamadı." when not a partner of
// the company. Gives the stored partner.
QJsonObject cari_oku(Baglam& b, const QJsonValue& v, const QString& company_id, const QString& eksik);

// The creation stamp of a new record: now; a fixture or the demo may give `olusturma_tarihi`
// (a stamp with offset, or a date, taken as noon).
QString olusturma_zamani(Baglam& b, const QJsonObject& govde);

// Who creates a record: the token's user; for the demo seed and the fixtures (the system
// acts) the body's `olusturan_kullanici_id`, or nobody.
Deger olusturan(Baglam& b, const QJsonObject& govde);

// The name of whoever created a row: `ad_soyad`, else `kullanici_adi`, else "".
QString kullanici_adi(Baglam& b, const QJsonValue& kullanici_id);

// --- Invoices ----------------------------------------------------------------------------

// What purchases and sales read alike from their bodies, in the order they refuse it: the
// business, the company (a stored invoice keeps its own), the partner (`cari_eksik` when
// missing), the period (neither the old nor the new one transferred), the dates.
struct FaturaBasi {
    QJsonObject sirket;
    QString company;
    QJsonObject cari;
    QString period;
    QDate tarih;
    std::optional<QDate> vade;
};
FaturaBasi fatura_basi_oku(Baglam& b, const QJsonObject& govde, const std::optional<QJsonObject>& eski, const QString& cari_eksik);
// The currency and the lines of an invoice body; the lines may not be empty.
struct FaturaParasi {
    std::optional<QString> kur;   // the rate's plain text
    QString para_birimi;
    QJsonArray kalemler;
};
FaturaParasi fatura_parasi_oku(const QJsonObject& govde);
// A document in another currency than the base one enters the base sums at its own rate:
// without one it cannot be converted and is refused. A document stored so already (by an
// older server, or a fixture that says so) keeps its currency on a change that leaves it.
void cevrilebilir(Baglam& b, const FaturaParasi& para, const QJsonObject& sirket, const std::optional<QJsonObject>& eski);

// The totals of an invoice's lines (each with `tutar` and `oran`) by the shared rule; every
// line takes its share of the discount, its base and its tax. A discount above the lines'
// sum is refused.
template <class Satir>
vergi_kurali::Toplam satir_toplamlari(QList<Satir>& satirlar, qint64 indirim)
{
    QList<QPair<Ondalik, Ondalik>> girdi;
    qint64 brut = 0;
    for (const Satir& s : satirlar) {
        girdi.append({kurustan(s.tutar), Ondalik::oku(s.oran.value_or(QStringLiteral("0"))).value_or(Ondalik())});
        brut += s.tutar;
    }
    if (indirim > brut)
        red(QStringLiteral("İndirim (%1) satır toplamını (%2) aşamaz.").arg(para_gosterim(indirim), para_gosterim(brut)));
    const vergi_kurali::Toplam t = vergi_kurali::toplamlar(girdi, kurustan(indirim));
    for (int i = 0; i < satirlar.size(); ++i) {
        satirlar[i].pay = kurus(t.paylar[i]);
        satirlar[i].matrah = kurus(t.satir_matrahi[i]);
        satirlar[i].vergi = kurus(t.satir_vergileri[i]);
    }
    return t;
}

// The header row of an invoice: its fields in `alanlar` order ("a, b, c") set on the stored
// row, or inserted after the columns that are given once, on creation.
void baslik_guncelle(Baglam& b, const QString& tablo, const QString& alanlar, QList<Deger> degerler, const QString& id);
void baslik_ekle(Baglam& b, const QString& tablo, const QString& ilk_alanlar, QList<Deger> ilk, const QString& alanlar, const QList<Deger>& degerler);

QString cari_unvani(Baglam& b, const QString& cari_id);
QString ana_para_birimi(Baglam& b, const QString& company_id);
// An invoice's currency: its own, else its company's base currency.
QString fatura_para_birimi(Baglam& b, const QJsonObject& fatura);
// The amounts of an invoice's record and of its list row.
void fatura_tutarlari(QJsonObject& r, const QJsonObject& fatura);
// What an invoice line's record shows alike for purchases and sales.
QJsonObject kalem_alanlari(const QJsonObject& kalem);
// The account row an invoice posts on its partner at its date, first among its rows.
CariKaydi fatura_cari_kaydi(const QJsonObject& fatura, const QString& kaynak_turu);

// The summary kept in a deleted invoice's snapshot; `belge` names it ("parti_no", "fis_no").
QJsonObject silinen_fatura_ozeti(Baglam& b, const QJsonObject& fatura, const QString& belge);
// Vouchers linked to an invoice through `sutun` (purchase_invoice_id, sales_invoice_id): the
// ids a deletion frees, the freeing, and the undo that links the still-free ones again.
QJsonArray bagli_masraflar(Baglam& b, const QString& sutun, const QString& id);
void masraflari_serbest_birak(Baglam& b, const QString& sutun, const QString& id);
void masraflari_geri_bagla(Baglam& b, const QString& sutun, const QString& id, const QJsonArray& masraflar);
// Undo of a deleted invoice: its company, partner and period must still be there and the
// period not transferred; then each line's card.
void fatura_geri_alinabilir(Baglam& b, const QJsonObject& satir);
void kalem_karti_hala_var(Baglam& b, const QJsonObject& kalem);

// --- Paths -------------------------------------------------------------------------------

// A create and a change path of a trade record: the right first, then (for a change) the
// stored record, the body, and the write with its reply in one transaction.
Yanit olusturma_yolu(Baglam& b, const QString& yetki, const govde_kurali::Kural& kural, const std::function<QJsonObject(const QJsonObject&)>& yaz);
Yanit guncelleme_yolu(Baglam& b, const QString& yetki, const govde_kurali::Kural& kural, const std::function<void(const QString&)>& bul,
                      const std::function<QJsonObject(const QJsonObject&, const QString&)>& yaz);

} // namespace ticaret
