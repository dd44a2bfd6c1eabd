#pragma once
// The one client of the REST server. Built by each pass of the start-up loop and handed to
// every window and page, which hold it as `api`.
//
// Calling convention of every server operation: it runs on the calling thread and waits
// for the reply (the UI thread waits too; there is no nested event loop, so nothing else
// runs in the middle of a save); it sends exactly one request; a status outside 200..299
// raises DurumHatasi with the reply attached, no reply raises TasimaHatasi, a successful
// reply that is not the expected JSON raises CozumlemeHatasi. On success it returns the
// decoded JSON unchanged (an object, a list, or any JSON for replies nobody reads), or
// nothing. No operation retries, caches or converts a record.
//
// Query values travel as text: booleans "true"/"false", no user or no company as an empty
// value. "uid" below means `kullanici_id` with the logged-in user's id (empty when nobody
// is logged in). Path ids and query values are percent-encoded. Dates are "yyyy-MM-dd"
// texts prepared by the caller. An empty text for an optional argument means "not given".
//
// Threads: the HTTP client is shared by the UI thread, background jobs and the update
// download. The login state below may be read from any thread; each attribute is guarded
// on its own (a copy is taken under its lock). A 401 outside the login paths runs
// `oturum_dustu_geri_cagirma` on the UI thread, once per reply, even when the reply came to
// a background job; that request still raises its DurumHatasi to its caller.

#include "api_hatalari.h"
#include "http_tasima.h"
#include "liste_etiketi.h"
#include "liste_uyeleri.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace json_uyeleri {
struct UyeSatirlari;
}

// A value that one thread writes while others read it: every access takes a copy under
// the value's own lock. Reads: `api.jeton.al()` or a conversion (`QString j = api.jeton;`);
// writes: `api.aktif_sirket = sirket;`.
template <typename T>
class Korumali
{
public:
    Korumali() = default;
    Korumali(T deger) : deger_(std::move(deger)) {}
    Korumali(const Korumali&) = delete;
    Korumali& operator=(const Korumali&) = delete;

    T al() const
    {
        std::lock_guard<std::mutex> k(kilit_);
        return deger_;
    }
    operator T() const { return al(); }
    Korumali& operator=(T deger)
    {
        {
            std::lock_guard<std::mutex> k(kilit_);
            std::swap(deger_, deger);
        }
        return *this;   // the old value goes outside the lock
    }
    void ayarla(T deger) { *this = std::move(deger); }

private:
    mutable std::mutex kilit_;
    T deger_{};
};

// Server address of this computer: the stored `sunucu_adresi` when not empty, else
// VARSAYILAN_ADRES.
QString kayitli_adres();
// Stores the address trimmed of surrounding blanks.
void adresi_kaydet(const QString& adres);
// True for an address whose traffic goes unencrypted to another computer: any scheme but
// https, unless the host is this computer (localhost, 127.0.0.0/8, ::1). An empty text is
// the default address.
bool sifresiz_adres_mi(const QString& adres);
// Fixed when the program starts: TARVELO_SUNUCU when set and not empty; else the production
// server (a build setting) in an installed program; else "http://127.0.0.1:8000" for a run
// from a build tree.
extern const QString VARSAYILAN_ADRES;
QString varsayilan_adresi_belirle(const QString& ortam_degiskeni, bool gelistirme_calismasi);

// Paths whose 401 never means an expired login (a wrong password is not a lock).
extern const QStringList ACIK_YOLLAR;

namespace api_client_ic { struct Canli; struct Cagri; }

// Request bodies go out with their keys in the order their records list them, nested lines
// and payment splits too (a QJsonObject alone would sort them); keys a record does not list
// follow in sorted order. Each write knows the order of its body. Where callers of one write
// build bodies of different shapes, the caller names its shape; `Olagan` is the write's own.
enum class GovdeSirasi {
    Olagan,
    CariKarti,     // a partner card of the definitions page (`cari_olustur`)
    Kasiyer,       // the cashier terminal's sale
    FiyatGirisi,   // the price entry window's sale
};

class ApiClient
{
public:
    // `adres` empty: the stored address. Builds the HTTP client; sends nothing.
    explicit ApiClient(const QString& adres = {});
    // Closes the client and waits until calls still running on other threads have let go
    // (they end at once with a transport failure).
    ~ApiClient();
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    // ---- Login state (all empty at construction but aktif_kullanici) ----
    Korumali<QString> adres;                          // base address in use
    Korumali<QString> jeton;                          // bearer token, empty when logged out
    Korumali<std::optional<QJsonObject>> kullanici;   // logged-in user record
    Korumali<QString> aktif_kullanici{QStringLiteral("—")};   // display name
    Korumali<std::optional<QJsonObject>> aktif_sirket;        // working company
    Korumali<std::optional<QJsonObject>> aktif_depo;          // working warehouse
    Korumali<QString> aktif_donem_id;                 // empty when no period is active
    Korumali<QString> aktif_donem_adi;
    // Run on the UI thread when a request outside the login paths gets a 401.
    Korumali<std::function<void()>> oturum_dustu_geri_cagirma;

    // Shorthands: `id` and `tenant_id` of the working company (empty without one).
    QString aktif_sirket_id() const;
    QString aktif_tenant_id() const;

    // ---- Login, address, language ----
    // POST "/oturum/giris" {kullanici_adi, sifre}; stores token and user; gives the user.
    QJsonObject giris(const QString& kullanici_adi, const QString& sifre);
    // POST "/oturum/pin-giris" {pin}; the same.
    QJsonObject pin_giris(const QString& pin);
    // GET "/oturum/kullanicilar": login user entries (an empty list is valid).
    QJsonArray giris_kullanicilari() const;
    // GET "/oturum/ben": re-reads the user; any failure gives nothing and changes nothing.
    std::optional<QJsonObject> oturumu_tazele();
    // POST "/oturum/cikis", then forgets the login (company, warehouse, period stay). Never fails.
    void cikis();
    // POST "/oturum/cikis" with the given token instead of the held one: ends a session this
    // client no longer uses (the one a new login replaced). The login state is untouched,
    // a 401 of it never runs the expired-login callback, and every failure is ignored.
    void jetonu_sonlandir(const QString& eski_jeton) const;
    // POST "/oturum/sifre-degistir" {eski_sifre, yeni_sifre}.
    void sifre_degistir(const QString& eski, const QString& yeni) const;
    // `Accept-Language` of all later requests; sends nothing.
    void dili_ayarla(const QString& kod);
    QString dil() const;
    // Id of the logged-in user, nothing when logged out.
    std::optional<QString> kullanici_id() const;
    // (label, value) pairs of a defined list of the working company's business; empty
    // without a working company and on any failure.
    Secenekler secenekler(const QString& liste_kodu) const;
    // Closes the HTTP client and its connections; later calls fail with TasimaHatasi.
    void kapat();
    // Another server: the trimmed text, the default address when empty; stored, then a new
    // HTTP client. The login token is kept.
    void adres_degistir(const QString& yeni_adres);

    // ---- System ----
    QJsonObject saglik_kontrolu() const;                         // GET /saglik
    QJsonObject son_surum() const;                               // GET /surum
    // GET `yol` streamed (a path under the base address, with the token; a full address
    // elsewhere goes without it). A status outside 200..299 raises before anything is read.
    std::unique_ptr<AkisYaniti> surum_indir(const QString& yol) const;
    QJsonObject hata_bildir(const QJsonArray& kayitlar) const;  // POST /hatalar/bildir
    // POST "/kurulum" (no login needed): a new business with its first company and
    // administrator; refused once the server holds a business. Gives the server's reply.
    QJsonObject ilk_kurulum(const QJsonObject& veri) const;
    QJsonObject bildirimler(const QString& company_id, const QString& period_id = {}) const;

    // ---- Companies, warehouses, periods ----
    QJsonArray sirketler() const;
    QJsonObject sirket_olustur(const QJsonObject& veri) const;
    QJsonObject sirket_guncelle(const QString& sirket_id, const QJsonObject& veri) const;
    void sirket_sil(const QString& sirket_id) const;
    QJsonArray depolar(const QString& company_id) const;
    QJsonObject depo_olustur(const QJsonObject& veri) const;
    QJsonObject depo_guncelle(const QString& depo_id, const QJsonObject& veri) const;
    void depo_sil(const QString& depo_id) const;
    QJsonArray donemler(const QString& company_id) const;
    QJsonValue donemi_aktif_yap(const QString& donem_id) const;

    // ---- Partners and stock cards ----
    // Active partners only, unless `pasifler`: then the inactive ones too.
    QJsonArray cariler(const QString& company_id, const QString& kart_tipi = {}, bool pasifler = false) const;
    QJsonObject cari(const QString& cari_id) const;
    // `Olagan`: a quick partner card (name and kind first); `CariKarti`: the full card.
    QJsonObject cari_olustur(const QJsonObject& veri, GovdeSirasi sira = GovdeSirasi::Olagan) const;
    QJsonObject cari_guncelle(const QString& cari_id, const QJsonObject& veri) const;
    void cari_sil(const QString& cari_id) const;
    QJsonArray stok_kartlari(const QString& company_id) const;
    QJsonObject stok_karti_olustur(const QJsonObject& veri) const;
    QJsonObject stok_karti_guncelle(const QString& kart_id, const QJsonObject& veri) const;
    void stok_karti_sil(const QString& kart_id) const;

    // ---- Users ----
    QJsonArray kullanicilar(const QString& tenant_id) const;
    QJsonObject kullanici_olustur(const QJsonObject& veri) const;
    QJsonObject kullanici_guncelle(const QString& hedef_id, const QJsonObject& veri) const;
    // Sends `silen_kullanici_id` (the deleting user), never `kullanici_id`.
    void kullanici_sil(const QString& hedef_kullanici_id) const;

    // ---- Defined lists ----
    QJsonArray liste_ogeleri(const QString& tenant_id, const QString& liste_kodu) const;
    QJsonObject liste_ogesi_ekle(const QJsonObject& veri) const;
    QJsonObject liste_ogesi_guncelle(const QString& oge_id, const QJsonObject& veri) const;
    void liste_ogesi_sil(const QString& oge_id) const;          // no user id

    // ---- Notebook and audit log ----
    QJsonArray notlar(const QString& company_id) const;
    QJsonObject not_olustur(const QJsonObject& veri) const;
    // A correction of a stored note: any of `tarih`, `baslik`, `icerik`, `hatirlatma_tarihi`
    // (a null title or reminder clears it).
    QJsonObject not_guncelle(const QString& not_id, const QJsonObject& veri) const;
    void not_sil(const QString& not_id) const;                  // no user id
    // `tenant_id` of the working company (empty without one), then every filter whose value
    // is neither nothing nor an empty text (0 and false are sent).
    QJsonArray loglar(const QVariantMap& filtreler = {}) const;
    QJsonObject silmeyi_geri_al(const QString& log_id) const;

    // ---- Cash ----
    QJsonArray kasalar(const QString& company_id) const;
    QJsonObject kasa_olustur(const QJsonObject& veri) const;
    QJsonObject kasa_guncelle(const QString& kasa_id, const QJsonObject& veri) const;
    void kasa_sil(const QString& kasa_id) const;
    QJsonArray kasa_bakiyeleri(const QString& company_id) const;
    // Filters with an empty, false or zero value are dropped.
    QJsonArray kasa_hareketler(const QString& company_id, const QVariantMap& filtreler = {}) const;
    QJsonObject kasa_hareketi(const QString& hareket_id) const;
    QJsonObject kasa_hareket_olustur(const QJsonObject& veri) const;
    QJsonObject kasa_hareketi_guncelle(const QString& hareket_id, const QJsonObject& veri) const;
    void kasa_hareketi_sil(const QString& hareket_id) const;

    // ---- Stock ----
    QJsonObject stok_bakiye(const QString& company_id, const QString& depot_id = {},
                            bool sadece_bakiyeli = false) const;
    // The same request, only the members `uyeler` of its rows: flat, row i's values from
    // i * uyeler.size() on, in that order, undefined where a row lacks one (liste_uyeleri.h).
    // For a caller that sums a few members of a list of tens of megabytes without the rows'
    // objects. The failures are those of the call above.
    QList<QJsonValue> stok_bakiye_uyeleri(const QString& company_id, const QString& depot_id, bool sadece_bakiyeli,
                                          const QList<QLatin1String>& uyeler) const;
    // The same request read row by row where it is read, for a page that makes its own rows
    // without every row's object: as `liste_uyeleri::parcalar`, `hazirla(ogeler)` with how
    // many rows each piece holds, then `satir(k, i, degerler, ham)` for row i of piece k with
    // its members `uyeler` (as above) and its own JSON text, a view into the text returned,
    // which the caller keeps as long as it reads those views. The pieces' rows are made on
    // several threads at once: `satir` touches only its piece's own and calls nothing for the
    // UI thread only (no `C`). `bastan(boyut)` comes once the reply is in, with the size of
    // the rows' text, and again, dropping the rows handed on so far, when Qt's reader is to
    // read them after all (its rows then one piece, on the calling thread). The failures are
    // those of `stok_bakiye`.
    QByteArray stok_bakiye_satirlari(const QString& company_id, const QString& depot_id, bool sadece_bakiyeli,
                                     const QList<QLatin1String>& uyeler, const std::function<void(qsizetype boyut)>& bastan,
                                     const std::function<void(const std::vector<qsizetype>& ogeler)>& hazirla,
                                     const std::function<void(size_t k, qsizetype i, const QJsonValue* degerler, QByteArrayView ham)>& satir) const;
    QJsonValue stok_sifirla(const QJsonObject& veri) const;
    QJsonArray fireler(const QString& company_id, const QString& baslangic = {}, const QString& bitis = {}) const;
    void fire_sil(const QString& fire_id) const;
    QJsonArray stok_hareketler(const QString& company_id) const;
    // The same list made into the caller's rows as it is read: `satir` makes the row of one
    // movement on the thread that read it (a large reply is read on several), so it must
    // touch only what it is given and call nothing for the UI thread only (no `C`). The
    // rows come in the list's order; the request and its failures are those of the call above.
    // The list is read as it comes: its first pieces are made into rows while the server still
    // writes the rest. `parca(k, satirlar)`, when given, gets the rows of each piece once made
    // (k from 0 in the list's order; the rows returned are those of the pieces one after the
    // other, as `parca` left them), on the same thread and under the same rule.
    template <class T>
    QList<T> stok_hareketler(const QString& company_id, const std::function<T(const QJsonObject&)>& satir,
                             const std::function<void(size_t, QList<T>&)>& parca = {}) const
    {
        return satirlara_akarak<T>(QStringLiteral("/stok/hareketler"), {{QStringLiteral("company_id"), company_id}}, satir, parca);
    }

    // ---- Purchase and sales invoices ----
    QJsonArray alis_faturalari(const QString& company_id, const QString& period_id = {}) const;
    QJsonObject alis_faturasi(const QString& fatura_id) const;
    QJsonObject alis_faturasi_olustur(const QJsonObject& veri) const;
    QJsonObject alis_faturasi_guncelle(const QString& fatura_id, const QJsonObject& veri) const;   // PUT
    void alis_faturasi_sil(const QString& fatura_id) const;
    QJsonObject parti_detayi(const QString& fatura_id) const;
    QJsonObject komisyon_hesaba_at(const QString& fatura_id) const;
    QJsonArray satis_faturalari(const QString& company_id, const QString& period_id = {}) const;
    QJsonObject satis_faturasi(const QString& fatura_id) const;
    // The reply's `fis_no` as text, empty when it has none.
    QString sonraki_satis_fis_no(const QString& company_id, const QString& tarih = {}) const;
    // `Olagan`: the back-office sales editor's record; also `Kasiyer`, and `FiyatGirisi` for the update.
    QJsonObject satis_faturasi_olustur(const QJsonObject& veri, GovdeSirasi sira = GovdeSirasi::Olagan) const;
    QJsonObject satis_faturasi_guncelle(const QString& fatura_id, const QJsonObject& veri,
                                        GovdeSirasi sira = GovdeSirasi::Olagan) const;   // PUT
    void satis_faturasi_sil(const QString& fatura_id) const;

    // ---- Expense vouchers ----
    // Filters with an empty, false or zero value are dropped.
    QJsonArray masraf_fisleri(const QString& company_id, const QVariantMap& filtreler = {}) const;
    QJsonObject masraf_fisi_olustur(const QJsonObject& veri) const;
    QJsonObject masraf_fisi_guncelle(const QString& fis_id, const QJsonObject& veri) const;
    QJsonArray masraf_fisi_vergi_kirilimi(const QString& fis_id) const;
    QJsonArray masraf_fisi_kalemleri(const QString& fis_id) const;
    // `kullanici_id` only when a user is logged in; otherwise the bare path.
    void masraf_fisi_sil(const QString& fis_id) const;

    // ---- Reports ("period": `period_id` = aktif_donem_id when one is set) ----
    QJsonArray cari_hareketler(const QString& company_id, const QString& business_partner_id = {}) const;
    // The same made into the caller's rows as it is read, as `stok_hareketler` above.
    template <class T>
    QList<T> cari_hareketler(const QString& company_id, const std::function<T(const QJsonObject&)>& satir) const
    {
        return birlestir(cari_hareket_parcalari<T>(company_id, satir));
    }
    // The same rows in the pieces they were read in, in the list's order (a piece may be
    // empty): a caller that puts a quarter of a million rows in place on several threads
    // does so from these, without a joined list in between.
    template <class T>
    std::vector<QList<T>> cari_hareket_parcalari(const QString& company_id, const std::function<T(const QJsonObject&)>& satir) const
    {
        return akarak_parcalara<T>(QStringLiteral("/raporlar/cari-hareketler"), {{QStringLiteral("company_id"), company_id}}, satir, {});
    }
    // The same rows made from a few members of each movement, `uyeler`, read without Qt's
    // objects (liste_uyeleri.h): `satir(degerler, ham)` gets their values, in that order, and
    // the movement's own text, a view into the text of its piece, which is kept with the
    // piece's rows. Same threads, order and failures as above. A piece that reader does not
    // take is read by Qt's reader, as always, and its movements' texts are written anew.
    template <class T>
    struct MetinliParca {
        QByteArray metin;
        QList<T> satirlar;
    };
    template <class T>
    std::vector<MetinliParca<T>> cari_hareket_metinleri(const QString& company_id, const QList<QLatin1String>& uyeler,
                                                        const std::function<T(const QJsonValue*, QByteArrayView)>& satir) const
    {
        std::mutex kilit;
        std::vector<MetinliParca<T>> parcalar;
        auto koy = [&](size_t k, MetinliParca<T>&& p) {
            const std::lock_guard<std::mutex> k_(kilit);
            if (parcalar.size() <= k)
                parcalar.resize(k + 1);
            parcalar[k] = std::move(p);
        };
        std::optional<QJsonArray> butun = liste_akarak_metin(
            QStringLiteral("/raporlar/cari-hareketler"), {{QStringLiteral("company_id"), company_id}}, [&](size_t k, QByteArray& metin) {
                MetinliParca<T> p;
                // Room for as many rows as the piece can hold (an element of the lists read so
                // is far longer than this), made once: grown step by step, every row made so
                // far would be moved each time. Room never written is never touched.
                p.satirlar.reserve(metin.size() / 128 + 1);
                if (liste_uyeleri::ogeler(metin, uyeler, [&](const QJsonValue* d, QByteArrayView ham) { p.satirlar.append(satir(d, ham)); })) {
                    p.metin = std::move(metin);
                } else {
                    QJsonParseError h;
                    const QJsonDocument d = QJsonDocument::fromJson(metin, &h);
                    metin = QByteArray();
                    if (h.error != QJsonParseError::NoError || !d.isArray())
                        return false;
                    p = nesnelerden<T>(d.array(), uyeler, satir);
                }
                koy(k, std::move(p));
                return true;
            });
        if (butun)
            koy(0, nesnelerden<T>(*butun, uyeler, satir));
        return parcalar;
    }
    QJsonArray cari_ekstre(const QString& company_id, const QString& business_partner_id, bool ayrintili = false,
                           const QString& baslangic = {}, const QString& bitis = {}) const;
    QJsonArray cari_mizan(const QString& company_id, bool sifir_bakiyeleri_gizle = false) const;
    QJsonObject cari_bakiye(const QString& company_id, const QString& business_partner_id) const;
    QJsonObject parti_detay_raporu(const QString& company_id, const QString& parti_no = {},
                                   const QString& business_partner_id = {}) const;
    // The same with the list `satirlar.liste` (a period's sales lines) handed on element by
    // element instead of kept in the object (json_uyeleri.h). A reply of another form is read
    // whole and that list handed on from it, as one piece.
    QJsonObject parti_detay_raporu(const QString& company_id, const QString& parti_no, const QString& business_partner_id,
                                   const json_uyeleri::UyeSatirlari& satirlar) const;
    QJsonArray parti_listesi(const QString& company_id, const QString& business_partner_id = {}) const;
    QJsonArray stok_ozeti(const QString& company_id, bool sifirlari_gizle = false) const;
    QJsonObject satis_raporu(const QString& company_id, const QString& baslangic = {}, const QString& bitis = {}) const;
    QJsonObject alis_raporu(const QString& company_id, const QString& baslangic = {}, const QString& bitis = {}) const;
    QJsonObject donem_ozeti(const QString& company_id, const QString& baslangic = {}, const QString& bitis = {}) const;
    QJsonArray haftalik_ozet(const QString& company_id) const;
    // `odeme_sirasi`, when given, receives the codes of `ozet.odeme_kirilimi` in the order
    // the reply's text writes them (the decoded object sorts them); empty when it has none.
    QJsonObject gun_sonu(const QString& company_id, const QString& tarih = {}, QStringList* odeme_sirasi = nullptr) const;

    // ---- Period transfer ----
    QJsonObject devir_onizleme(const QString& company_id, const QString& kaynak_period_id) const;
    QJsonValue devret(const QJsonObject& veri) const;
    QJsonArray devirler(const QString& company_id) const;
    void devri_geri_al(const QString& devir_id) const;

    // Tests: the transport's phase time-outs of clients built from now on.
    static void test_ayarlari(const std::optional<HttpAyarlari>& ayarlar);
    // Every operation that sends a body, once for each body shape it knows.
    struct GovdeliIslem {
        QString islem;
        GovdeSirasi sira;
    };
    static QList<GovdeliIslem> govdeli_islemler();

private:
    using Sorgu = QList<QPair<QString, QString>>;

    std::shared_ptr<HttpTasima> _istemci_kur() const;
    // `govde`, when not empty, is sent as the JSON body: the text `govde_yaz` wrote.
    HttpYanit istek(const char* yontem, const QString& yol, const Sorgu& sorgu = {}, const QByteArray& govde = {}) const;
    HttpIstek istek_hazirla(const char* yontem, const QByteArray& url, const QByteArray& govde, bool jetonla,
                            bool json_bekler) const;
    // The body of the operation `islem` as JSON text, its keys in the order of that shape. A
    // write or shape without an order is a fault of this class: std::logic_error.
    static QByteArray govde_yaz(const char* islem, const QJsonObject& veri, GovdeSirasi sira = GovdeSirasi::Olagan);
    QJsonObject girisi_kaydet(const QJsonObject& yanit);
    Sorgu uid() const;
    Sorgu donem() const;
    // GET `yol` whose reply must be a list: `hazirla(n)` gets the number of pieces it is read
    // in, `isle(k, ogeler)` each piece's elements on the thread that read it (buyuk_json.h);
    // a short reply is one piece read here.
    void liste_parcalari(const QString& yol, const Sorgu& sorgu, const std::function<void(size_t)>& hazirla,
                         const std::function<void(size_t, const QJsonArray&)>& isle) const;
    template <class T>
    QList<T> satirlara(const QString& yol, const Sorgu& sorgu, const std::function<T(const QJsonObject&)>& satir) const
    {
        std::vector<QList<T>> parcalar;
        liste_parcalari(
            yol, sorgu, [&](size_t n) { parcalar.assign(n, QList<T>()); },
            [&](size_t k, const QJsonArray& ogeler) {
                QList<T> l;
                l.reserve(ogeler.size());
                for (const QJsonValue& e : ogeler)
                    l.append(satir(e.toObject()));
                parcalar[k] = std::move(l);
            });
        return birlestir(std::move(parcalar));
    }

    // GET `yol` whose reply must be a list, read as it comes in: `isle(k, ogeler)` gets piece k
    // (from 0, in the list's order, each once) on a reading thread while the pieces after it
    // are still coming. The failures are those of `liste_parcalari`; after one, what was
    // handed on is to be dropped.
    void liste_akarak(const QString& yol, const Sorgu& sorgu, const std::function<void(size_t, const QJsonArray&)>& isle) const;
    // The same handing on each piece's text, "[" its elements "]" (with the fast reader's room
    // past its end), to `isle`, which gives false when it is no JSON list (then the reply's
    // failure is that of a text that is no JSON). A reply that does not start as a list is
    // given back whole, read by Qt's reader, for the caller to take as one piece.
    std::optional<QJsonArray> liste_akarak_metin(const QString& yol, const Sorgu& sorgu,
                                                 const std::function<bool(size_t, QByteArray&)>& isle) const;
    // The elements of a list read by Qt's reader as `cari_hareket_metinleri` hands them on:
    // each element's text written anew, in one text.
    template <class T>
    static MetinliParca<T> nesnelerden(const QJsonArray& dizi, const QList<QLatin1String>& uyeler,
                                       const std::function<T(const QJsonValue*, QByteArrayView)>& satir)
    {
        MetinliParca<T> p;
        QList<qsizetype> sinirlar{0};
        for (const QJsonValue& v : dizi) {
            p.metin += QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
            sinirlar << p.metin.size();
        }
        const qsizetype n = uyeler.size();
        QList<QJsonValue> d(n);
        p.satirlar.reserve(dizi.size());
        for (qsizetype i = 0; i < dizi.size(); ++i) {
            const QJsonObject o = dizi.at(i).toObject();
            for (qsizetype j = 0; j < n; ++j)
                d[j] = o.value(uyeler.at(j));
            p.satirlar.append(satir(d.constData(), QByteArrayView(p.metin.constData() + sinirlar.at(i), sinirlar.at(i + 1) - sinirlar.at(i))));
        }
        return p;
    }
    template <class T>
    std::vector<QList<T>> akarak_parcalara(const QString& yol, const Sorgu& sorgu, const std::function<T(const QJsonObject&)>& satir,
                                           const std::function<void(size_t, QList<T>&)>& parca_bitti) const
    {
        std::mutex kilit;
        std::vector<QList<T>> parcalar;
        liste_akarak(
            yol, sorgu,
            [&](size_t k, const QJsonArray& ogeler) {
                QList<T> l;
                l.reserve(ogeler.size());
                for (const QJsonValue& e : ogeler)
                    l.append(satir(e.toObject()));
                if (parca_bitti)
                    parca_bitti(k, l);
                const std::lock_guard<std::mutex> k_(kilit);
                if (parcalar.size() <= k)
                    parcalar.resize(k + 1);
                parcalar[k] = std::move(l);
            });
        return parcalar;
    }
    template <class T>
    QList<T> satirlara_akarak(const QString& yol, const Sorgu& sorgu, const std::function<T(const QJsonObject&)>& satir,
                              const std::function<void(size_t, QList<T>&)>& parca_bitti) const
    {
        return birlestir(akarak_parcalara<T>(yol, sorgu, satir, parca_bitti));
    }
    // The pieces' rows one after the other, each piece let go once moved.
    template <class T>
    static QList<T> birlestir(std::vector<QList<T>> parcalar)
    {
        qsizetype n = 0;
        for (const QList<T>& p : parcalar)
            n += p.size();
        QList<T> hepsi;
        hepsi.reserve(n);
        for (QList<T>& p : parcalar) {
            for (T& t : p)
                hepsi.append(std::move(t));
            p = QList<T>();
        }
        return hepsi;
    }

    struct Baglanti {
        std::shared_ptr<HttpTasima> tasima;
        QString taban;
        QByteArray taban_url;   // encoded, without a trailing slash
    };
    Baglanti baglanti() const;
    // The connection of a call to `yol`; a closed client's failure (nothing was sent) when none.
    Baglanti acik_baglanti(const char* yontem, const QString& yol) const;

    mutable std::mutex baglanti_kilidi_;
    Baglanti baglanti_;
    Korumali<QString> dil_;
    std::shared_ptr<api_client_ic::Canli> canli_;

    // Calls in flight through this object, so the destructor can wait for them.
    mutable std::mutex cagri_kilidi_;
    mutable std::condition_variable cagri_bitti_;
    mutable int cagri_sayisi_ = 0;
    friend struct api_client_ic::Cagri;
};
