/*
 * Sends each server operation as one HTTP request and turns the reply into JSON. A call builds its
 * path, query and body; istek adds language and token and throws a DurumHatasi outside 200-299,
 * then a helper such as nesne_coz checks the reply's shape. Body key orders come from one table,
 * looked up by operation name and variant. Base address and transport form one Baglanti, copied
 * under a lock, so a call in flight keeps its own pair while another thread changes the address or
 * closes the client. Long lists may be split and read on several threads, and the destructor waits
 * for the counted calls.
 */
#include "api_client.h"

#include "buyuk_json.h"
#include "calisma_modu.h"
#include "ceviri.h"
#include "gecikme_kaydi.h"
#include "hata_kaydi.h"
#include "is_havuzu.h"
#include "json_sirasi.h"
#include "json_uyeleri.h"
#include "liste_uyeleri.h"
#include "ondalik.h"
#include "platform.h"
#include "sunucu_beklemesi.h"
#include "surum.h"
#include "yerel_ayarlar.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <cstring>
#include <deque>
#include <exception>
#include <stdexcept>
#include <vector>

namespace api_client_ic {

// Lives exactly as long as its client: a 401 handed over to the UI thread finds its client
// through this, or finds nothing when the client is gone.
struct Canli {
    // A plain pointer without ownership. yaniti_denetle follows it only after locking a weak_ptr
    // to this struct, which works only while somebody still holds the client's shared_ptr.
    ApiClient* sahip;
};

// Counts a call in flight for the destructor.
struct Cagri {
    // The calls are const members, so the client comes in as a const reference; the lock and the
    // counter are changed through it all the same and have to be mutable members.
    explicit Cagri(const ApiClient& a_) : a(a_)
    {
        std::lock_guard<std::mutex> k(a.cagri_kilidi_);
        ++a.cagri_sayisi_;
    }
    // Runs when the call throws as well. A request that failed without being taken off the count
    // would leave ~ApiClient waiting for ever.
    ~Cagri()
    {
        std::lock_guard<std::mutex> k(a.cagri_kilidi_);
        if (--a.cagri_sayisi_ == 0)
            a.cagri_bitti_.notify_all();   // under the lock: the waiter may free us right after
    }
    const ApiClient& a;
};

// Guards test_ayari, which test_ayarlari writes and _istemci_kur reads, possibly on different
// threads.
std::mutex test_kilidi;
// Empty means the default HttpAyarlari. The value is copied when a transport is built, so a change
// reaches clients created or moved to another address afterwards, not a transport that already
// exists.
std::optional<HttpAyarlari> test_ayari;

// Encodes an id for use as one path segment. A slash is encoded too: "a/b" becomes "a%2Fb" and
// cannot add a segment to the path.
QByteArray yol_kimligi(const QString& id)
{
    return QUrl::toPercentEncoding(id);
}

// Reads a scalar as text, because an id may arrive as a string or as a number: both "7" and 7 give
// "7". Null, a missing member, an object or a list gives an empty string, which the callers take
// as "not there".
QString json_metni(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble() || v.isBool())
        return v.toVariant().toString();
    return {};
}

// Decides whether loglar leaves a filter out. Only an invalid or null variant and an empty text
// count as empty; false and 0 are values here and are sent.
bool filtre_bos_mu(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    const int tur = v.typeId();
    if (tur == QMetaType::QString || tur == QMetaType::QByteArray)
        return v.toString().isEmpty();
    return false;
}

// Empty, false or zero, the filters that two list calls drop.
bool filtre_yanlis_mi(const QVariant& v)
{
    if (filtre_bos_mu(v))
        return true;
    const int tur = v.typeId();
    if (tur == QMetaType::Bool)
        return !v.toBool();
    // Ondalik is a custom type whose id is not a compile-time constant, so it is compared here and
    // cannot be a case label in the switch below.
    if (tur == qMetaTypeId<Ondalik>())
        return v.value<Ondalik>().sifir_mi();
    // Only real number types are tested for zero. A text "0" falls to the default branch, counts
    // as given and is sent.
    switch (tur) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble() == 0;
    default:
        return false;
    }
}

// Writes a filter value in the form the query carries: true or false for a bool, and for a date
// year, month and day with leading zeros, so 5 March 2024 becomes 2024-03-05. Types without a rule
// of their own use QVariant's text conversion.
QString sorgu_degeri(const QVariant& v)
{
    const int tur = v.typeId();
    if (tur == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (tur == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Qt::ISODate writes whole seconds; milliseconds in the value are dropped.
    if (tur == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    if (tur == qMetaTypeId<Ondalik>())
        return v.value<Ondalik>().metin();
    return v.toString();
}

// Any JSON value. An object or a list, what nearly every reply is, is parsed where it lies;
// only a bare value (Qt's document parser takes none at the top) is wrapped into a list,
// which copies it.
std::optional<QJsonValue> json_oku(const QByteArray& govde)
{
    // An empty result here is not yet an error: the text then goes through Qt's parser below, and
    // only that one decides that it is no JSON.
    if (auto v = buyuk_json::oku(govde))   // a long list, read on several threads
        return v;
    qsizetype i = 0;
    // These four characters are the whole of JSON's white space, so the first other character
    // tells an object or a list from a bare value. An empty text stops at once with i equal to its
    // size and takes the wrapping path.
    while (i < govde.size() && (govde[i] == ' ' || govde[i] == '\t' || govde[i] == '\n' || govde[i] == '\r'))
        ++i;
    QJsonParseError h;
    if (i < govde.size() && (govde[i] == '{' || govde[i] == '[')) {
        const QJsonDocument d = QJsonDocument::fromJson(govde, &h);
        if (h.error != QJsonParseError::NoError)
            return std::nullopt;
        return d.isObject() ? QJsonValue(d.object()) : QJsonValue(d.array());
    }
    const QJsonDocument d = QJsonDocument::fromJson("[" + govde + "]", &h);
    // The size test refuses what only the added brackets made valid. An empty body becomes "[]"
    // with 0 elements and "1,2" becomes "[1,2]" with 2, so both give nullopt; "null" becomes
    // "[null]" with 1 and is accepted as a Null value.
    if (h.error != QJsonParseError::NoError || !d.isArray() || d.array().size() != 1)
        return std::nullopt;
    return d.array().first();
}

// Never returns, and says so to the compiler: json_coz dereferences its optional right after this
// call. `beklenen` names the form that was expected, while method, path and status tell which
// request it was.
[[noreturn]] void cozulemedi(const char* yontem, const QString& yol, int durum, const QString& beklenen)
{
    throw CozumlemeHatasi(C("Sunucunun yanıtı beklenen biçimde değil ({d1}): {d2} {d3}, durum {d4}",
                            {{QStringLiteral("d1"), beklenen},
                             {QStringLiteral("d2"), QString::fromLatin1(yontem)},
                             {QStringLiteral("d3"), yol},
                             {QStringLiteral("d4"), QString::number(durum)}}));
}

// The status is used only for the error text. A reply that istek returned has already passed the
// 200-299 check.
QJsonValue json_coz(const HttpYanit& y, const char* yontem, const QString& yol)
{
    const auto v = json_oku(y.govde);
    if (!v)
        cozulemedi(yontem, yol, y.durum, QStringLiteral("JSON"));
    return *v;
}

// Checks the kind before converting, because toObject() on a list or a number yields an empty
// object, and a reply of the wrong form would then look like a record without fields.
QJsonObject nesne_coz(const HttpYanit& y, const char* yontem, const QString& yol)
{
    const QJsonValue v = json_coz(y, yontem, yol);
    if (!v.isObject())
        cozulemedi(yontem, yol, y.durum, C("JSON nesnesi"));
    return v.toObject();
}

// The same check for lists: toArray() on anything else gives an empty list, which a caller could
// not tell from "no records".
QJsonArray dizi_coz(const HttpYanit& y, const char* yontem, const QString& yol)
{
    const QJsonValue v = json_coz(y, yontem, yol);
    if (!v.isArray())
        cozulemedi(yontem, yol, y.durum, C("JSON listesi"));
    return v.toArray();
}

// A reply nobody reads: any JSON, or nothing at all.
QJsonValue serbest_coz(const HttpYanit& y, const char* yontem, const QString& yol)
{
    // json_oku reports an empty text as a failure, so a reply without a body, such as a 204, has
    // to be caught before it and becomes Null.
    if (y.govde.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Null);
    return json_coz(y, yontem, yol);
}

// Adds an optional parameter only when it has a value; an empty argument leaves the key out of the
// query instead of sending "key=".
void verilirse(QList<QPair<QString, QString>>& s, const char* anahtar, const QString& deger)
{
    if (!deger.isEmpty())
        s.append({QString::fromLatin1(anahtar), deger});
}

QString dogru_yanlis(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// Gives the base to which paths are appended as plain text. Every path begins with a slash, so
// closing slashes are cut: a base ending in "/api/" ends in "/api", and adding "/saglik" gives
// "/api/saglik" with one slash. Text that is no valid URL is used as typed, trimmed and in UTF-8.
QByteArray taban_metni(const QString& taban)
{
    const QUrl u(taban.trimmed(), QUrl::TolerantMode);
    QByteArray t = u.isValid() ? u.toEncoded() : taban.trimmed().toUtf8();
    while (t.endsWith('/'))
        t.chop(1);
    return t;
}

// The port written in the address, or else the scheme's usual one, so that an https address with
// :443 and one without compare as equal in taban_altinda_mi.
int varsayilan_kapi(const QUrl& u)
{
    return u.port(u.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// A full address is fetched with the token only when it lies under the server's base.
bool taban_altinda_mi(const QUrl& hedef, const QUrl& taban)
{
    // Scheme, host and effective port must all agree, and a target that carries user information
    // is refused even when the rest matches.
    if (hedef.scheme().compare(taban.scheme(), Qt::CaseInsensitive) != 0
        || hedef.host().compare(taban.host(), Qt::CaseInsensitive) != 0
        || varsayilan_kapi(hedef) != varsayilan_kapi(taban) || !hedef.userInfo().isEmpty())
        return false;
    // The base path is compared by whole segments. With a base path of "/api", both "/api" and
    // "/api/x" lie under it but "/apix" does not, which is why the slash is added before
    // startsWith. A base without a path covers every path of its host.
    QString on = taban.path();
    while (on.endsWith(QLatin1Char('/')))
        on.chop(1);
    const QString yol = hedef.path();
    return on.isEmpty() || yol == on || yol.startsWith(on + QLatin1Char('/'));
}

// An error reply need not be JSON, a proxy's HTML page for example. The raw text is kept in any
// case and the parsed value is Null when the text cannot be read.
DurumHatasi durum_hatasi(const HttpYanit& y, const char* yontem, const QString& yol)
{
    const auto j = json_oku(y.govde);
    return DurumHatasi(y.durum, QString::fromUtf8(y.govde), j ? *j : QJsonValue(QJsonValue::Null),
                       QString::fromLatin1(yontem), yol);
}

// Set on the thread that ends a token this client no longer uses: a 401 to that request
// says nothing about the current login.
thread_local bool eski_jeton_istegi = false;

// The 401 rule, a response hook: a 401 outside the login paths runs the client's
// expired-login callback on the UI thread. It never changes the reply, which still fails
// to its own caller.
void yaniti_denetle(const std::weak_ptr<Canli>& canli, const HttpIstek& istek, const HttpYanitBasi& yanit)
{
    if (yanit.durum != 401 || eski_jeton_istegi)
        return;
    // Decoded first, so a percent-encoded spelling of a login path is recognised too. The end of
    // the path is compared because the base address may put a prefix such as "/api" before it.
    const QString yol = QUrl::fromPercentEncoding(istek.yol());
    for (const QString& acik : ACIK_YOLLAR)
        if (yol.endsWith(acik))
            return;
    // Holds the weak pointer by value, since the lambda may run after this function has returned.
    // The lock is taken when it runs, not when it is queued, so a client destroyed in between is
    // noticed.
    auto cagir = [canli] {
        if (const auto c = canli.lock()) {
            // Taken into a local first, so that the test and the call see the same function even
            // if another thread sets a new one meanwhile.
            const std::function<void()> geri = c->sahip->oturum_dustu_geri_cagirma.al();
            if (geri)
                geri();
        }
    };
    QCoreApplication* uygulama = QCoreApplication::instance();
    // Without an application object there is no event loop to queue on, so the callback runs on
    // the calling thread. On the UI thread it runs directly; from another thread it is queued and
    // the request does not wait for it.
    if (!uygulama || QThread::currentThread() == uygulama->thread())
        cagir();
    else
        QMetaObject::invokeMethod(uygulama, cagir, Qt::QueuedConnection);
}

// Puts the program's mode into the X-Terminal header of a request.
void x_terminal_yaz(HttpIstek& istek)
{
    QString mod = QStringLiteral("ana");
    // An exception from calisma_modu stays here and the mode falls back to "ana", as it does for
    // an empty mode. The header therefore never goes out empty, and an unreadable mode does not
    // stop a request.
    try {
        mod = calisma_modu();
    } catch (...) {
        mod = QStringLiteral("ana");
    }
    if (mod.isEmpty())
        mod = QStringLiteral("ana");
    istek.baslik_yaz("X-Terminal", mod.toUtf8());
}

// The key orders of the request bodies. Where a record's screen lists its keys, they go in
// that order; a shape that serves several screens lists the union of their keys so that each
// screen's keys keep their own order. A write that puts an `istek_kimligi` into a record
// that does not list it gets it last.
struct GovdeTanimi {
    // Matches the name govde_yaz is called with. Together with `sira` it forms the key of a row.
    const char* islem;
    GovdeSirasi sira;
    // Points to one of the static orders in govde_tanimlari; the table does not own it.
    const AnahtarSirasi* anahtarlar;
};

// Everything here is static because the rows and the nested orders keep addresses of these objects
// after the function returns. The objects are built on the first call, which the language makes
// thread-safe, and an order for list elements has to be declared above the order that refers to
// it.
const std::vector<GovdeTanimi>& govde_tanimlari()
{
    using L = QStringList;
    // Login and the system.
    static const AnahtarSirasi giris{L{"kullanici_adi", "sifre"}, {}};
    static const AnahtarSirasi pin{L{"pin"}, {}};
    static const AnahtarSirasi sifre{L{"eski_sifre", "yeni_sifre"}, {}};
    static const AnahtarSirasi hata_ogesi{L{"tur", "ozet", "ayrinti", "ekran", "zaman"}, {}};
    // The second part assigns an order of its own to what lies under a key: the records in
    // "kayitlar" are written by hata_ogesi. The environment key is taken from the same constant
    // that hata_bildir uses, so the two cannot drift apart.
    static const AnahtarSirasi hata_bildirimi{
        L{"kullanici_adi", "surum", "isletim_sistemi", hata_kaydi::CALISMA_ORTAMI_ANAHTARI, "mimari", "kayitlar"},
        {{"kayitlar", &hata_ogesi}}};
    static const AnahtarSirasi kurulum{L{"firma_adi", "ana_para_birimi", "ad_soyad", "email", "kullanici_adi", "sifre", "kurulum_modu"}, {}};
    // Master data: the fields of each card in the order of its form, then what the card adds.
    // The quick partner cards (name, kind, phone, tax number) and the terminal's new customer
    // start with the name; the full partner card starts with the kind.
    static const AnahtarSirasi sirket{L{"unvan", "ulke", "ana_para_birimi", "satis_fis_onek", "vergi_no", "vergi_dairesi",
                                        "ticaret_sicil_no", "il", "ilce", "adres", "telefon", "email", "iban", "aktif", "tenant_id"},
                                      {}};
    static const AnahtarSirasi depo{L{"kod", "ad", "adres", "aktif", "tenant_id", "company_id"}, {}};
    static const AnahtarSirasi hizli_cari{L{"unvan", "kart_tipi", "yetkili", "telefon", "gsm", "email", "vergi_no", "vergi_dairesi",
                                            "ulke", "il", "adres", "notlar", "aktif", "tenant_id", "company_id"},
                                          {}};
    // Holds the same keys as hizli_cari with the first two swapped. cari_guncelle uses this order
    // for every correction, whichever way the card was created.
    static const AnahtarSirasi cari_karti{L{"kart_tipi", "unvan", "yetkili", "telefon", "gsm", "email", "vergi_no", "vergi_dairesi",
                                            "ulke", "il", "adres", "notlar", "aktif", "tenant_id", "company_id"},
                                          {}};
    static const AnahtarSirasi stok_karti{L{"stok_tipi", "ad", "olcum", "birim", "grup", "alt_grup", "aktif", "tenant_id", "company_id"}, {}};
    static const AnahtarSirasi kullanici{
        L{"kullanici_adi", "ad_soyad", "rol", "gorev", "email", "sifre", "pin", "yetkiler", "aktif", "tenant_id"}, {}};
    static const AnahtarSirasi liste_ogesi{L{"tenant_id", "liste_kodu", "etiket"}, {}};
    // The underscore is needed: `not` is a reserved alternative spelling of `!` in C++ and cannot
    // be a name.
    static const AnahtarSirasi not_{L{"tenant_id", "company_id", "tarih", "baslik", "icerik", "hatirlatma_tarihi", "istek_kimligi"}, {}};
    // Lists just the note's own fields. Tenant, company and request id belong to the creation and
    // are not part of a correction's order.
    static const AnahtarSirasi not_duzeltmesi{L{"tarih", "baslik", "icerik", "hatirlatma_tarihi"}, {}};
    static const AnahtarSirasi kasa{L{"kod", "ad", "para_birimi", "varsayilan", "aktif", "tenant_id", "company_id"}, {}};
    // Movements. The cash movement serves the cash page (create and correction) and the
    // terminal, which sends no document number.
    static const AnahtarSirasi kasa_hareketi{L{"tenant_id", "company_id", "olusturan_kullanici_id", "cash_register_id", "business_partner_id",
                                               "islem_tipi", "tarih", "tutar", "para_birimi", "belge_no", "aciklama", "istek_kimligi"},
                                             {}};
    static const AnahtarSirasi sifirlama{
        L{"tenant_id", "company_id", "lot_id", "kilo", "koli_sayisi", "sebep", "aciklama", "olusturan_kullanici_id", "istek_kimligi"}, {}};
    static const AnahtarSirasi devir{L{"tenant_id", "company_id", "kaynak_period_id", "olusturan_kullanici_id", "yeni_donem_ad",
                                       "yeni_donem_baslangic", "yeni_donem_bitis", "kapatilacak_cariler"},
                                     {}};
    static const AnahtarSirasi alis_kalemi{L{"stock_item_id", "fiyat", "tutar", "depot_id", "palet_sayisi", "fire_kg", "brut_kilo",
                                             "net_kilo", "adet", "indirim_tutari", "vergi_orani"},
                                           {}};
    static const AnahtarSirasi alis{L{"tenant_id", "olusturan_kullanici_id", "company_id", "business_partner_id", "period_id", "fis_no",
                                      "parti_no", "tarih", "vade_tarihi", "satis_tipi", "arac_plaka", "aciklama", "kur_degeri",
                                      "para_birimi", "nakliye_tutari", "gumruk_tutari", "komisyon_tutari", "giris_bedeli",
                                      "indirim_tutari", "kalemler", "istek_kimligi"},
                                    {{"kalemler", &alis_kalemi}}};
    // Shared by satis and kasiyer_satisi for the entries under "odemeler", so a change here alters
    // the bodies of both.
    static const AnahtarSirasi odeme{L{"odeme_tipi", "tutar"}, {}};
    static const AnahtarSirasi satis_kalemi{
        L{"lot_id", "fiyat", "tutar", "brut_kilo", "net_kilo", "koli_sayisi", "fire_kg", "indirim_tutari", "vergi_orani"}, {}};
    // The widest of the three orders for a sales invoice. The other two, kasiyer_satisi and
    // fiyat_girisi, serve the same endpoints and are chosen by the GovdeSirasi of the call.
    static const AnahtarSirasi satis{L{"tenant_id", "olusturan_kullanici_id", "company_id", "business_partner_id", "period_id", "fis_no",
                                       "tarih", "vade_tarihi", "odeme_tipi", "odemeler", "aciklama", "kur_degeri", "para_birimi",
                                       "indirim_tutari", "kalemler", "istek_kimligi", "fiyat_bekliyor"},
                                     {{"odemeler", &odeme}, {"kalemler", &satis_kalemi}}};
    static const AnahtarSirasi kasiyer_kalemi{
        L{"lot_id", "fiyat", "tutar", "net_kilo", "brut_kilo", "fire_kg", "koli_sayisi", "indirim_tutari"}, {}};
    // The order for S::Kasiyer. Unlike satis it lists no due date, note or exchange rate, it puts
    // the request id right after the voucher number, and its lines have an order of their own.
    static const AnahtarSirasi kasiyer_satisi{L{"tenant_id", "company_id", "business_partner_id", "period_id", "olusturan_kullanici_id",
                                                "fis_no", "istek_kimligi", "tarih", "odeme_tipi", "odemeler", "para_birimi",
                                                "indirim_tutari", "fiyat_bekliyor", "kalemler"},
                                              {{"odemeler", &odeme}, {"kalemler", &kasiyer_kalemi}}};
    // The same keys as satis_kalemi in a different sequence, so neither can stand in for the other
    // without changing the written body.
    static const AnahtarSirasi fiyat_kalemi{
        L{"lot_id", "fiyat", "tutar", "net_kilo", "koli_sayisi", "brut_kilo", "fire_kg", "vergi_orani", "indirim_tutari"}, {}};
    // Used only for S::FiyatGirisi on a correction. It lists neither "odemeler" nor
    // "fiyat_bekliyor" nor a request id.
    static const AnahtarSirasi fiyat_girisi{L{"tenant_id", "company_id", "business_partner_id", "period_id", "olusturan_kullanici_id",
                                              "fis_no", "tarih", "vade_tarihi", "odeme_tipi", "aciklama", "para_birimi", "kur_degeri",
                                              "indirim_tutari", "kalemler"},
                                            {{"kalemler", &fiyat_kalemi}}};
    static const AnahtarSirasi masraf_kalemi{L{"ad", "adet", "birim_fiyat", "vergi_orani"}, {}};
    static const AnahtarSirasi masraf{L{"tenant_id", "company_id", "tarih", "purchase_invoice_id", "sales_invoice_id", "odeme_sekli",
                                        "cash_register_id", "business_partner_id", "para_birimi", "aciklama", "olusturan_kullanici_id",
                                        "kalemler", "istek_kimligi"},
                                      {{"kalemler", &masraf_kalemi}}};

    using S = GovdeSirasi;
    // Name and variant together must be unique, because govde_yaz takes the first row that matches
    // both. An operation with several variants has a row for each; operations that write the same
    // record may point to one shared order.
    static const std::vector<GovdeTanimi> t{
        {"giris", S::Olagan, &giris},
        {"pin_giris", S::Olagan, &pin},
        {"sifre_degistir", S::Olagan, &sifre},
        {"hata_bildir", S::Olagan, &hata_bildirimi},
        {"ilk_kurulum", S::Olagan, &kurulum},
        {"sirket_olustur", S::Olagan, &sirket},
        {"sirket_guncelle", S::Olagan, &sirket},
        {"depo_olustur", S::Olagan, &depo},
        {"depo_guncelle", S::Olagan, &depo},
        {"cari_olustur", S::Olagan, &hizli_cari},
        {"cari_olustur", S::CariKarti, &cari_karti},
        {"cari_guncelle", S::Olagan, &cari_karti},
        {"stok_karti_olustur", S::Olagan, &stok_karti},
        {"stok_karti_guncelle", S::Olagan, &stok_karti},
        {"kullanici_olustur", S::Olagan, &kullanici},
        {"kullanici_guncelle", S::Olagan, &kullanici},
        {"liste_ogesi_ekle", S::Olagan, &liste_ogesi},
        {"liste_ogesi_guncelle", S::Olagan, &liste_ogesi},
        {"not_olustur", S::Olagan, &not_},
        {"not_guncelle", S::Olagan, &not_duzeltmesi},
        {"kasa_olustur", S::Olagan, &kasa},
        {"kasa_guncelle", S::Olagan, &kasa},
        {"kasa_hareket_olustur", S::Olagan, &kasa_hareketi},
        {"kasa_hareketi_guncelle", S::Olagan, &kasa_hareketi},
        {"stok_sifirla", S::Olagan, &sifirlama},
        {"alis_faturasi_olustur", S::Olagan, &alis},
        {"alis_faturasi_guncelle", S::Olagan, &alis},
        {"satis_faturasi_olustur", S::Olagan, &satis},
        {"satis_faturasi_olustur", S::Kasiyer, &kasiyer_satisi},
        {"satis_faturasi_guncelle", S::Olagan, &satis},
        {"satis_faturasi_guncelle", S::Kasiyer, &kasiyer_satisi},
        {"satis_faturasi_guncelle", S::FiyatGirisi, &fiyat_girisi},
        {"masraf_fisi_olustur", S::Olagan, &masraf},
        {"masraf_fisi_guncelle", S::Olagan, &masraf},
        {"devret", S::Olagan, &devir},
    };
    return t;
}

} // namespace api_client_ic

using namespace api_client_ic;

// Writes a body with its keys in the order of the matching row. A missing variant does not fall
// back to S::Olagan: "giris" with S::Kasiyer ends in the throw below. Since the body is built as
// an argument of istek, that happens before anything is sent.
QByteArray ApiClient::govde_yaz(const char* islem, const QJsonObject& veri, GovdeSirasi sira)
{
    // The names are compared as text, not by address: equal string literals in different places
    // need not be the same object.
    for (const GovdeTanimi& t : govde_tanimlari())
        if (t.sira == sira && qstrcmp(t.islem, islem) == 0)
            return sirali_json(veri, t.anahtarlar);
    // A write without its order is a fault of this file, found by the first call of it.
    throw std::logic_error(std::string("no key order for the body of ") + islem);
}

// Gives one entry for each row of the table, in its order, so an operation with two variants such
// as "cari_olustur" appears twice.
QList<ApiClient::GovdeliIslem> ApiClient::govdeli_islemler()
{
    QList<GovdeliIslem> l;
    for (const GovdeTanimi& t : govde_tanimlari())
        l.append({QString::fromLatin1(t.islem), t.sira});
    return l;
}

// The environment variable wins whenever it holds more than white space. Only without it does the
// kind of run decide between the local server and the production address.
QString varsayilan_adresi_belirle(const QString& ortam_degiskeni, bool gelistirme_calismasi)
{
    const QString ortam = ortam_degiskeni.trimmed();
    if (!ortam.isEmpty())
        return ortam;
    return gelistirme_calismasi ? QStringLiteral("http://127.0.0.1:8000") : QStringLiteral(TARVELO_URETIM_ADRESI);
}

// Worked out once, while the program's globals are initialised. Changing the environment variable
// later has no effect, and globals of other source files cannot count on it being ready during
// their own initialisation.
const QString VARSAYILAN_ADRES =
    varsayilan_adresi_belirle(qEnvironmentVariable("TARVELO_SUNUCU"), platform::derleme_agacindan_mi());

// Compared with the end of a request's path in yaniti_denetle. These paths are used for logging
// in, so a 401 from them is the caller's to handle and does not mean that a login has expired.
const QStringList ACIK_YOLLAR{QStringLiteral("/oturum/giris"), QStringLiteral("/oturum/pin-giris"),
                              QStringLiteral("/oturum/kullanicilar")};

// A saved address that is missing or blank counts as not saved and gives way to the default.
QString kayitli_adres()
{
    const auto s = yerel_ayarlar::metin(ISTEMCI_ALANI, QString::fromLatin1(anahtar::SUNUCU_ADRESI));
    if (s && !s->trimmed().isEmpty())
        return s->trimmed();
    return VARSAYILAN_ADRES;
}

void adresi_kaydet(const QString& adres)
{
    yerel_ayarlar::yaz(ISTEMCI_ALANI, QString::fromLatin1(anahtar::SUNUCU_ADRESI), adres.trimmed());
}

bool sifresiz_adres_mi(const QString& adres)
{
    QString a = adres.trimmed();
    // An empty text stands for the default address, as it does in adres_degistir, so that is the
    // one to judge.
    if (a.isEmpty())
        a = VARSAYILAN_ADRES;
    // Without a scheme curl talks plain http.
    if (!a.contains(QStringLiteral("://")))
        a.prepend(QStringLiteral("http://"));
    // The scheme had to be added before this: in "localhost:8000" QUrl would take "localhost" for
    // the scheme and find no host.
    const QUrl u(a, QUrl::TolerantMode);
    if (u.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0)
        return false;
    const QString ana = u.host();
    if (ana.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return false;
    // No name is looked up here. A host name that is not an IP literal gives a null address and is
    // reported as unencrypted, wherever it might lead.
    const QHostAddress ip(ana);
    return ip.isNull() || !ip.isLoopback();
}

// ---------------------------------------------------------------------------------------
// Construction, transport, state

ApiClient::ApiClient(const QString& adres_) : canli_(std::make_shared<Canli>(Canli{this}))
{
    // A blank argument means the saved address. An address given here is used for this client only
    // and is not saved.
    const QString a = adres_.trimmed().isEmpty() ? kayitli_adres() : adres_.trimmed();
    adres = a;
    dil_ = ceviri::kayitli_dil();
    // canli_ is already set by the initialiser list, and it has to be: _istemci_kur puts a weak
    // pointer to it into the response hook. No lock is needed while no other thread knows the
    // object.
    baglanti_ = Baglanti{_istemci_kur(), a, taban_metni(a)};
}

ApiClient::~ApiClient()
{
    // Comes first so that the connection has no transport any more: a request that starts from
    // here on fails in acik_baglanti instead of prolonging the wait below.
    kapat();
    canli_.reset();   // 401s still queued for the UI thread find no client
    // The wait releases the lock while it sleeps, so that ~Cagri can count down. `k` itself goes
    // at the end of this body, before the members, the mutex among them, are destroyed.
    std::unique_lock<std::mutex> k(cagri_kilidi_);
    cagri_bitti_.wait(k, [this] { return cagri_sayisi_ == 0; });
}

// An empty optional goes back to the default settings for the transports built from then on.
void ApiClient::test_ayarlari(const std::optional<HttpAyarlari>& ayarlar)
{
    std::lock_guard<std::mutex> k(test_kilidi);
    test_ayari = ayarlar;
}

// Builds a fresh transport with its hooks. The constructor and adres_degistir both come through
// here, so the hooks are the same after a change of address.
std::shared_ptr<HttpTasima> ApiClient::_istemci_kur() const
{
    HttpAyarlari ayarlar;
    {
        // The settings are copied inside a small block, so the lock is not held while the
        // transport is being built.
        std::lock_guard<std::mutex> k(test_kilidi);
        if (test_ayari)
            ayarlar = *test_ayari;
    }
    // The hook must hold a weak pointer. With a shared one the transport would keep the Canli
    // alive after its client, and `sahip` would point to a destroyed object.
    const std::weak_ptr<Canli> canli = canli_;
    std::vector<HttpTasima::IstekKancasi> once{&x_terminal_yaz, &gecikme::istek_gidiyor};
    std::vector<HttpTasima::YanitKancasi> sonra{
        [canli](const HttpIstek& i, const HttpYanitBasi& y) { yaniti_denetle(canli, i, y); },
        &gecikme::yanit_geldi};
    return std::make_shared<HttpTasima>(ayarlar, std::move(once), std::move(sonra));
}

// Returns a copy made under the lock. Its base address and transport belong together, and the
// shared_ptr keeps the transport alive for the caller even if another thread replaces it a moment
// later.
ApiClient::Baglanti ApiClient::baglanti() const
{
    std::lock_guard<std::mutex> k(baglanti_kilidi_);
    return baglanti_;
}

// Puts together a request without sending it. With `jetonla` false no Authorization header is
// added, and the caller may append one, as jetonu_sonlandir does.
HttpIstek ApiClient::istek_hazirla(const char* yontem, const QByteArray& url, const QByteArray& govde, bool jetonla,
                                   bool json_bekler) const
{
    HttpIstek i;
    i.yontem = QByteArray(yontem);
    i.url = url;
    if (json_bekler)
        i.basliklar.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
    // Language and token are read for each request, so a change takes effect from the next request
    // on, without a new transport.
    i.basliklar.append({QByteArrayLiteral("Accept-Language"), dil_.al().toUtf8()});
    i.basliklar.append({QByteArrayLiteral("User-Agent"), QStringLiteral("%1/%2").arg(UYGULAMA_ADI, SURUM).toUtf8()});
    if (jetonla) {
        // Read once into a local, so the test and the header use the same token. Without a token
        // the header is left out altogether rather than sent with nothing after "Bearer".
        const QString j = jeton.al();
        if (!j.isEmpty())
            i.basliklar.append({QByteArrayLiteral("Authorization"), "Bearer " + j.toUtf8()});
    }
    // Content-Type goes only with a body, so a GET or a POST without one carries neither.
    if (!govde.isEmpty()) {
        i.basliklar.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
        i.govde = govde;
    }
    return i;
}

namespace api_client_ic {

// Joins base, path and query. The path is taken as it is, so ids in it must already be encoded, as
// yol_id does. Parameters keep their order, and an empty value is still written: company_id 7 and
// an empty tarih give "?company_id=7&tarih=".
QByteArray sorgulu_url(const QByteArray& taban, const QString& yol, const QList<QPair<QString, QString>>& sorgu)
{
    QByteArray url = taban + yol.toUtf8();
    if (!sorgu.isEmpty()) {
        QByteArray q;
        for (const auto& [anahtar, deger] : sorgu) {
            if (!q.isEmpty())
                q += '&';
            // Key and value are both encoded, so a "&" or "=" inside a value becomes "%26" or
            // "%3D" and cannot start another parameter.
            q += QUrl::toPercentEncoding(anahtar) + '=' + QUrl::toPercentEncoding(deger);
        }
        url += '?' + q;
    }
    return url;
}

} // namespace api_client_ic

// Gives the connection for one call, or throws TasimaHatasi with the reason Kapali after kapat()
// has taken the transport away.
ApiClient::Baglanti ApiClient::acik_baglanti(const char* yontem, const QString& yol) const
{
    Baglanti b = baglanti();
    if (!b.tasima)
        throw TasimaHatasi(TasimaHatasi::Neden::Kapali,
                           C("Sunucu istemcisi kapatıldı: {d1} {d2}",
                             {{QStringLiteral("d1"), QString::fromLatin1(yontem)}, {QStringLiteral("d2"), yol}}),
                           true);
    return b;
}

// The way of every ordinary call: count, take the connection, build, send, check the status. What
// it returns has a status from 200 to 299, so the callers have only the body's form left to check.
HttpYanit ApiClient::istek(const char* yontem, const QString& yol, const Sorgu& sorgu, const QByteArray& govde) const
{
    // Counted before the connection is read, so that the destructor's wait covers the whole call.
    // Declared first, it is also destroyed last, after the copy of the connection has been
    // released.
    const Cagri cagri(*this);
    const Baglanti b = acik_baglanti(yontem, yol);
    const QByteArray url = sorgulu_url(b.taban_url, yol, sorgu);
    // On the UI thread the wait is the program working, not a freeze, within the time-out.
    const HttpAyarlari& sinir = b.tasima->ayarlar();
    const sunucu_beklemesi::Bekleme bekleme(sinir.azami_cagri_ms());
    HttpYanit y = b.tasima->gonder(istek_hazirla(yontem, url, govde, true, true));
    // Everything outside 200-299 is thrown, redirects included: a 204 passes, while a 304 becomes
    // a DurumHatasi.
    if (y.durum < 200 || y.durum > 299)
        throw durum_hatasi(y, yontem, yol);
    return y;
}

// The user's id for calls that the server attributes to somebody. With no user the key still goes,
// with an empty value.
ApiClient::Sorgu ApiClient::uid() const
{
    return {{QStringLiteral("kullanici_id"), kullanici_id().value_or(QString())}};
}

// The active period as a query part. Without one the list is empty, so adding it to a query leaves
// period_id out entirely.
ApiClient::Sorgu ApiClient::donem() const
{
    const QString d = aktif_donem_id.al();
    if (d.isEmpty())
        return {};
    return {{QStringLiteral("period_id"), d}};
}

// An empty result means no active company or a record without a usable id. A numeric id comes back
// as its text, so it can be compared with ids from other replies.
QString ApiClient::aktif_sirket_id() const
{
    const auto s = aktif_sirket.al();
    return s ? json_metni(s->value(QStringLiteral("id"))) : QString();
}

QString ApiClient::aktif_tenant_id() const
{
    const auto s = aktif_sirket.al();
    return s ? json_metni(s->value(QStringLiteral("tenant_id"))) : QString();
}

// Gives nullopt when nobody is logged in and also when the record has no id or an empty one, so a
// returned id is never empty.
std::optional<QString> ApiClient::kullanici_id() const
{
    const auto k = kullanici.al();
    if (!k)
        return std::nullopt;
    const QString id = json_metni(k->value(QStringLiteral("id")));
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

// Changes the language of this client's requests only. It is not saved here, and adres_degistir
// replaces it with the saved language.
void ApiClient::dili_ayarla(const QString& kod)
{
    dil_ = kod;
}

QString ApiClient::dil() const
{
    return dil_.al();
}

// Takes the transport out under the lock and closes it after releasing the lock, so that other
// threads asking for the connection are not held up by the closing. A second call finds no
// transport and does nothing; the address stays.
void ApiClient::kapat()
{
    std::shared_ptr<HttpTasima> eski;
    {
        std::lock_guard<std::mutex> k(baglanti_kilidi_);
        eski = std::move(baglanti_.tasima);
        baglanti_.tasima.reset();
    }
    if (eski)
        eski->kapat();
}

// Saves the address, builds a transport for it, swaps the connection and only then closes the old
// transport. Calls that took the old connection keep it with the old base address. On a client
// closed by kapat() this opens a connection again.
void ApiClient::adres_degistir(const QString& yeni_adres)
{
    QString yeni = yeni_adres.trimmed();
    if (yeni.isEmpty())
        yeni = VARSAYILAN_ADRES;
    adresi_kaydet(yeni);
    dil_ = ceviri::kayitli_dil();
    // Built before the lock is taken, so the lock covers nothing but the swap.
    auto yeni_tasima = _istemci_kur();
    std::shared_ptr<HttpTasima> eski;
    {
        std::lock_guard<std::mutex> k(baglanti_kilidi_);
        eski = std::move(baglanti_.tasima);
        // Transport, address and base are replaced in one assignment under the lock, so no request
        // can pair the new transport with the old base.
        baglanti_ = Baglanti{std::move(yeni_tasima), yeni, taban_metni(yeni)};
    }
    adres = yeni;
    if (eski)
        eski->kapat();
    // The token stays: the next request carries it to the new server.
}

// ---------------------------------------------------------------------------------------
// Login

QJsonObject ApiClient::girisi_kaydet(const QJsonObject& yanit)
{
    // Checks the login reply completely before keeping any of it. Token, user record and display
    // name are stored together, or a CozumlemeHatasi names the first one missing.
    const QJsonValue j = yanit.value(QStringLiteral("jeton"));
    const QJsonValue k = yanit.value(QStringLiteral("kullanici"));
    QString eksik;
    if (!j.isString() || j.toString().isEmpty())
        eksik = QStringLiteral("jeton");
    else if (!k.isObject())
        eksik = QStringLiteral("kullanici");
    else if (!k.toObject().value(QStringLiteral("ad_soyad")).isString())
        eksik = QStringLiteral("ad_soyad");
    if (!eksik.isEmpty()) {
        // The server opened a session all the same: it is closed again, so that no live
        // token is left behind that nobody can use or end.
        if (j.isString() && !j.toString().isEmpty()) {
            // cikis() sends whatever `jeton` holds, so the new token has to be stored before it is
            // called. cikis() then clears token and user again, which leaves nobody logged in.
            jeton = j.toString();
            cikis();
        }
        throw CozumlemeHatasi(C("Giriş yanıtı eksik: {d1} yok.", {{QStringLiteral("d1"), eksik}}));
    }
    const QJsonObject kayit = k.toObject();
    jeton = j.toString();
    kullanici = kayit;
    aktif_kullanici = kayit.value(QStringLiteral("ad_soyad")).toString();
    // From here on the error log knows the user by login name; cikis() takes the name back.
    hata_kaydi::kullaniciyi_bildir(kayit.value(QStringLiteral("kullanici_adi")).toString());
    return kayit;
}

// A refused login leaves istek as a DurumHatasi, before girisi_kaydet, so the earlier state stays.
// The path is in ACIK_YOLLAR, so a 401 here does not run the expired-login callback.
QJsonObject ApiClient::giris(const QString& kullanici_adi, const QString& sifre)
{
    const QString yol = QStringLiteral("/oturum/giris");
    const HttpYanit y = istek("POST", yol, {},
                              govde_yaz("giris", QJsonObject{{QStringLiteral("kullanici_adi"), kullanici_adi},
                                                             {QStringLiteral("sifre"), sifre}}));
    return girisi_kaydet(nesne_coz(y, "POST", yol));
}

QJsonObject ApiClient::pin_giris(const QString& pin)
{
    const QString yol = QStringLiteral("/oturum/pin-giris");
    const HttpYanit y = istek("POST", yol, {}, govde_yaz("pin_giris", QJsonObject{{QStringLiteral("pin"), pin}}));
    return girisi_kaydet(nesne_coz(y, "POST", yol));
}

QJsonArray ApiClient::giris_kullanicilari() const
{
    const QString yol = QStringLiteral("/oturum/kullanicilar");
    return dizi_coz(istek("GET", yol), "GET", yol);
}

// Fetches the user's record again for the token in use. An ApiHatasi gives nullopt and leaves the
// stored state as it was, since nothing is assigned before the reply has been read.
std::optional<QJsonObject> ApiClient::oturumu_tazele()
{
    QJsonObject kayit;
    try {
        const QString yol = QStringLiteral("/oturum/ben");
        kayit = nesne_coz(istek("GET", yol), "GET", yol);
    } catch (const ApiHatasi&) {
        return std::nullopt;
    }
    kullanici = kayit;
    const QJsonValue ad = kayit.value(QStringLiteral("ad_soyad"));
    // A missing or empty name is shown as a dash, the same text cikis() sets.
    aktif_kullanici = ad.isString() && !ad.toString().isEmpty() ? ad.toString() : QStringLiteral("—");
    const QJsonArray sirketler_ = kayit.value(QStringLiteral("sirketler")).toArray();
    // Keeps the active company if the new list still has its id, else takes the first of the list.
    // With company 3 active and a list of 1 and 2, company 1 becomes active. An empty list changes
    // nothing, and a company that is found keeps its stored record.
    if (!sirketler_.isEmpty()) {
        const QString etkin = aktif_sirket_id();
        bool var = false;
        // Without an active id nothing may match; otherwise an entry without an id would equal the
        // empty text and count as found.
        for (const QJsonValue& s : sirketler_)
            if (!etkin.isEmpty() && json_metni(s.toObject().value(QStringLiteral("id"))) == etkin)
                var = true;
        if (!var)
            aktif_sirket = sirketler_.first().toObject();
    }
    return kayit;
}

// The request goes out first because it needs the token that is cleared afterwards. The active
// company and period are left as they are.
void ApiClient::cikis()
{
    try {
        istek("POST", QStringLiteral("/oturum/cikis"));
    } catch (...) {
        // The logout is recorded when the server can be reached; locally it always happens.
    }
    jeton = QString();
    kullanici = std::nullopt;
    hata_kaydi::kullaniciyi_bildir(std::nullopt);
    aktif_kullanici = QStringLiteral("—");
}

// Ends a token other than the current one at the server. The client's own login state is neither
// used nor changed, and no failure reaches the caller.
void ApiClient::jetonu_sonlandir(const QString& eski_jeton) const
{
    if (eski_jeton.isEmpty())
        return;
    try {
        const Cagri cagri(*this);
        const Baglanti b = baglanti();
        if (!b.tasima)
            return;
        // Built without the current token, since the old one is appended next; otherwise the
        // request would carry two Authorization headers.
        HttpIstek i = istek_hazirla("POST", b.taban_url + "/oturum/cikis", {}, false, true);
        i.basliklar.append({QByteArrayLiteral("Authorization"), "Bearer " + eski_jeton.toUtf8()});
        eski_jeton_istegi = true;
        // Resets the flag when the block is left by a throw as well. A flag left on would make
        // this thread ignore every later 401, a truly expired login included.
        struct Geri {
            ~Geri() { eski_jeton_istegi = false; }
        } geri;
        // Sent directly and not through istek, so the status is not checked: whatever the server
        // answers, there is nothing left to do.
        b.tasima->gonder(std::move(i));
    } catch (...) {
        // The server ends an idle token by itself; an unreachable one changes nothing here.
    }
}

// Only the status counts. A refusal reaches the caller as a DurumHatasi, and the body of a success
// is not read.
void ApiClient::sifre_degistir(const QString& eski, const QString& yeni) const
{
    istek("POST", QStringLiteral("/oturum/sifre-degistir"), {},
          govde_yaz("sifre_degistir", QJsonObject{{QStringLiteral("eski_sifre"), eski}, {QStringLiteral("yeni_sifre"), yeni}}));
}

// Gives the label and value pairs of a list. Without an active company or tenant no request is
// made. An ApiHatasi gives an empty list too, so the caller cannot tell a failed request from a
// list without entries.
Secenekler ApiClient::secenekler(const QString& liste_kodu) const
{
    if (!aktif_sirket.al())
        return {};
    const QString tenant = aktif_tenant_id();
    if (tenant.isEmpty())
        return {};
    Secenekler sonuc;
    try {
        for (const QJsonValue& oge : liste_ogeleri(tenant, liste_kodu)) {
            const QJsonObject o = oge.toObject();
            // The value goes through json_metni, so a numeric "deger" becomes text like the
            // others.
            sonuc.append({etiket(o), json_metni(o.value(QStringLiteral("deger")))});
        }
    } catch (const ApiHatasi&) {
        return {};
    }
    return sonuc;
}

// ---------------------------------------------------------------------------------------
// System

QJsonObject ApiClient::saglik_kontrolu() const
{
    const QString yol = QStringLiteral("/saglik");
    return nesne_coz(istek("GET", yol), "GET", yol);
}

QJsonObject ApiClient::son_surum() const
{
    const QString yol = QStringLiteral("/surum");
    return nesne_coz(istek("GET", yol), "GET", yol);
}

QJsonObject ApiClient::ilk_kurulum(const QJsonObject& veri) const
{
    const QString yol = QStringLiteral("/kurulum");
    return nesne_coz(istek("POST", yol, {}, govde_yaz("ilk_kurulum", veri)), "POST", yol);
}

// Opens a download as a stream instead of reading it into memory. `yol` may be a full address or a
// path on the server. The caller reads the returned stream itself; the call stops being counted
// when this function returns.
std::unique_ptr<AkisYaniti> ApiClient::surum_indir(const QString& yol) const
{
    const Cagri cagri(*this);
    const Baglanti b = baglanti();
    if (!b.tasima)
        throw TasimaHatasi(TasimaHatasi::Neden::Kapali, C("Sunucu istemcisi kapatıldı: {d1} {d2}",
                                                          {{QStringLiteral("d1"), QStringLiteral("GET")},
                                                           {QStringLiteral("d2"), yol}}));
    const QString y = yol.trimmed();
    QByteArray url;
    bool jetonla = true;
    // Only a text that begins with one of these two schemes is a full address; everything else is
    // taken as a path under the server's base.
    if (y.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        || y.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        const QUrl hedef(y, QUrl::TolerantMode);
        url = hedef.toEncoded();
        // The token goes only to this installation's server.
        jetonla = taban_altinda_mi(hedef, QUrl(b.taban.trimmed(), QUrl::TolerantMode));
    } else {
        // The base ends without a slash, so a path given without one gets it here: "a/b" becomes
        // "/a/b".
        const QString yol_ = y.startsWith(QLatin1Char('/')) ? y : QLatin1Char('/') + y;
        url = b.taban_url + QUrl(yol_, QUrl::TolerantMode).toEncoded();
    }
    // The last argument leaves out the Accept header for JSON, since the content is a file.
    auto akis = b.tasima->akis_ac(istek_hazirla("GET", url, {}, jetonla, false));
    if (akis->durum() < 200 || akis->durum() > 299) {
        HttpYanit h;
        // Copies only the common part with the status; the body is not part of it and is read from
        // the stream next.
        static_cast<HttpYanitBasi&>(h) = akis->basi();
        // The limit for an error's body is 1 << 20, that is 1,048,576 bytes, since the text only
        // serves the error message.
        h.govde = akis->hepsini_oku(1 << 20);
        throw durum_hatasi(h, "GET", y);
    }
    return akis;
}

// Sends error records with a user name and facts about the environment. The name is the first
// non-empty one among the records, else that of the user logged in now, else null.
QJsonObject ApiClient::hata_bildir(const QJsonArray& kayitlar) const
{
    QJsonValue ad(QJsonValue::Null);
    for (const QJsonValue& k : kayitlar) {
        const QString a = k.toObject().value(QStringLiteral("kullanici_adi")).toString();
        if (!a.isEmpty()) {
            ad = a;
            break;
        }
    }
    // Still null only if no record carried a name; the current user is just the substitute.
    if (ad.isNull()) {
        const auto k = kullanici.al();
        const QString a = k ? k->value(QStringLiteral("kullanici_adi")).toString() : QString();
        if (!a.isEmpty())
            ad = a;
    }
    // The program and system facts of the error log's environment snapshot.
    QJsonObject govde{{QStringLiteral("kullanici_adi"), ad}, {QStringLiteral("kayitlar"), kayitlar}};
    const QStringList alinan{QStringLiteral("surum"), QStringLiteral("isletim_sistemi"),
                             hata_kaydi::CALISMA_ORTAMI_ANAHTARI, QStringLiteral("mimari")};
    // Takes over the listed facts alone. Others that ortam() may hold stay out of the body.
    for (const auto& [anahtar, deger] : hata_kaydi::ortam())
        if (alinan.contains(anahtar))
            govde.insert(anahtar, deger);
    const QString yol = QStringLiteral("/hatalar/bildir");
    return nesne_coz(istek("POST", yol, {}, govde_yaz("hata_bildir", govde)), "POST", yol);
}

QJsonObject ApiClient::bildirimler(const QString& company_id, const QString& period_id) const
{
    Sorgu s{{QStringLiteral("company_id"), company_id}};
    verilirse(s, "period_id", period_id);
    const QString yol = QStringLiteral("/bildirimler");
    return nesne_coz(istek("GET", yol, s), "GET", yol);
}

// ---------------------------------------------------------------------------------------
// The tables of calls. Each is one request: the path, its query and body, the reply's form.

#define API_NESNE(yontem, yol, ...) nesne_coz(istek(yontem, yol, ##__VA_ARGS__), yontem, yol)
// These are macros so that a braced query can be passed: its commas split it into several
// arguments, which __VA_ARGS__ puts together again. `##` drops the comma when nothing follows the
// path. The path expression is evaluated twice, once for the request and once for the error text,
// so it must have no side effects.
#define API_DIZI(yontem, yol, ...) dizi_coz(istek(yontem, yol, ##__VA_ARGS__), yontem, yol)
#define API_SERBEST(yontem, yol, ...) serbest_coz(istek(yontem, yol, ##__VA_ARGS__), yontem, yol)

namespace api_client_ic {
// Builds root, encoded id and an optional ending: "/tanimlar/donemler", "5" and "/aktif-yap" give
// "/tanimlar/donemler/5/aktif-yap".
QString yol_id(const char* kok, const QString& id, const char* son = "")
{
    return QString::fromLatin1(kok) + QLatin1Char('/') + QString::fromLatin1(yol_kimligi(id)) + QString::fromLatin1(son);
}
// The company goes into the query even when it is empty; only parameters added through verilirse
// are dropped when empty.
QList<QPair<QString, QString>> sirket_sorgusu(const QString& company_id)
{
    return {{QStringLiteral("company_id"), company_id}};
}
} // namespace api_client_ic

QJsonArray ApiClient::sirketler() const
{
    return API_DIZI("GET", QStringLiteral("/tanimlar/sirketler"));
}
QJsonObject ApiClient::sirket_olustur(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/tanimlar/sirketler"), {}, govde_yaz("sirket_olustur", veri));
}
QJsonObject ApiClient::sirket_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/tanimlar/sirketler", id), {}, govde_yaz("sirket_guncelle", veri));
}
void ApiClient::sirket_sil(const QString& id) const
{
    // The reply's body is not read; a deletion that returns has succeeded, because istek throws on
    // any other status. uid() names the user who deletes.
    istek("DELETE", yol_id("/tanimlar/sirketler", id), uid());
}
QJsonArray ApiClient::depolar(const QString& company_id) const
{
    return API_DIZI("GET", QStringLiteral("/tanimlar/depolar"), sirket_sorgusu(company_id));
}
QJsonObject ApiClient::depo_olustur(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/tanimlar/depolar"), {}, govde_yaz("depo_olustur", veri));
}
QJsonObject ApiClient::depo_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/tanimlar/depolar", id), {}, govde_yaz("depo_guncelle", veri));
}
void ApiClient::depo_sil(const QString& id) const
{
    istek("DELETE", yol_id("/tanimlar/depolar", id), uid());
}
QJsonArray ApiClient::donemler(const QString& company_id) const
{
    return API_DIZI("GET", QStringLiteral("/tanimlar/donemler"), sirket_sorgusu(company_id));
}
QJsonValue ApiClient::donemi_aktif_yap(const QString& id) const
{
    // Accepts any JSON or an empty body, since the form of this reply matters to nobody; an empty
    // one comes back as Null.
    return API_SERBEST("POST", yol_id("/tanimlar/donemler", id, "/aktif-yap"));
}

QJsonArray ApiClient::cariler(const QString& company_id, const QString& kart_tipi, bool pasifler) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "kart_tipi", kart_tipi);
    // Left out when false: the server's default, as other callers send it.
    if (pasifler)
        s.append({QStringLiteral("pasifler"), dogru_yanlis(true)});
    return API_DIZI("GET", QStringLiteral("/tanimlar/cariler"), s);
}
QJsonObject ApiClient::cari(const QString& id) const
{
    return API_NESNE("GET", yol_id("/tanimlar/cariler", id));
}
QJsonObject ApiClient::cari_olustur(const QJsonObject& veri, GovdeSirasi sira) const
{
    // `sira` decides between the order of the quick cards and that of the full partner card. The
    // path and the fields are the same.
    return API_NESNE("POST", QStringLiteral("/tanimlar/cariler"), {}, govde_yaz("cari_olustur", veri, sira));
}
QJsonObject ApiClient::cari_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/tanimlar/cariler", id), {}, govde_yaz("cari_guncelle", veri));
}
void ApiClient::cari_sil(const QString& id) const
{
    istek("DELETE", yol_id("/tanimlar/cariler", id), uid());
}
QJsonArray ApiClient::stok_kartlari(const QString& company_id) const
{
    return API_DIZI("GET", QStringLiteral("/tanimlar/stok-kartlari"), sirket_sorgusu(company_id));
}
QJsonObject ApiClient::stok_karti_olustur(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/tanimlar/stok-kartlari"), {}, govde_yaz("stok_karti_olustur", veri));
}
QJsonObject ApiClient::stok_karti_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/tanimlar/stok-kartlari", id), {}, govde_yaz("stok_karti_guncelle", veri));
}
void ApiClient::stok_karti_sil(const QString& id) const
{
    istek("DELETE", yol_id("/tanimlar/stok-kartlari", id), uid());
}

QJsonArray ApiClient::kullanicilar(const QString& tenant_id) const
{
    return API_DIZI("GET", QStringLiteral("/tanimlar/kullanicilar"), {{QStringLiteral("tenant_id"), tenant_id}});
}
QJsonObject ApiClient::kullanici_olustur(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/tanimlar/kullanicilar"), {}, govde_yaz("kullanici_olustur", veri));
}
QJsonObject ApiClient::kullanici_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/tanimlar/kullanicilar", id), {}, govde_yaz("kullanici_guncelle", veri));
}
void ApiClient::kullanici_sil(const QString& hedef_id) const
{
    // `kullanici_id` would be ambiguous on this path: the deleting user has a key of its own.
    istek("DELETE", yol_id("/tanimlar/kullanicilar", hedef_id),
          {{QStringLiteral("silen_kullanici_id"), kullanici_id().value_or(QString())}});
}

QJsonArray ApiClient::liste_ogeleri(const QString& tenant_id, const QString& liste_kodu) const
{
    return API_DIZI("GET", QStringLiteral("/tanimlar/listeler"),
                    {{QStringLiteral("tenant_id"), tenant_id}, {QStringLiteral("liste_kodu"), liste_kodu}});
}
QJsonObject ApiClient::liste_ogesi_ekle(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/tanimlar/listeler"), {}, govde_yaz("liste_ogesi_ekle", veri));
}
QJsonObject ApiClient::liste_ogesi_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/tanimlar/listeler", id), {}, govde_yaz("liste_ogesi_guncelle", veri));
}
void ApiClient::liste_ogesi_sil(const QString& id) const
{
    // Sent without a user id, as not_sil is too, unlike the deletions that pass uid().
    istek("DELETE", yol_id("/tanimlar/listeler", id));
}

QJsonArray ApiClient::notlar(const QString& company_id) const
{
    return API_DIZI("GET", QStringLiteral("/defter"), sirket_sorgusu(company_id));
}
QJsonObject ApiClient::not_olustur(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/defter"), {}, govde_yaz("not_olustur", veri));
}
QJsonObject ApiClient::not_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/defter", id), {}, govde_yaz("not_guncelle", veri));
}
void ApiClient::not_sil(const QString& id) const
{
    istek("DELETE", yol_id("/defter", id));
}
QJsonArray ApiClient::loglar(const QVariantMap& filtreler) const
{
    Sorgu s{{QStringLiteral("tenant_id"), aktif_tenant_id()}};
    // A QVariantMap is sorted by key, so the same filters always give the same query. Only empty
    // filters are skipped here: a false or a 0 is sent.
    for (auto it = filtreler.cbegin(); it != filtreler.cend(); ++it)
        if (!filtre_bos_mu(it.value()))
            s.append({it.key(), sorgu_degeri(it.value())});
    return API_DIZI("GET", QStringLiteral("/loglar"), s);
}
QJsonObject ApiClient::silmeyi_geri_al(const QString& id) const
{
    // A POST without a body; the user who undoes the deletion goes in the query.
    return API_NESNE("POST", yol_id("/loglar", id, "/geri-al"), uid());
}

// ---------------------------------------------------------------------------------------
// Cash

QJsonArray ApiClient::kasalar(const QString& company_id) const
{
    return API_DIZI("GET", QStringLiteral("/kasa/kasalar"), sirket_sorgusu(company_id));
}
QJsonObject ApiClient::kasa_olustur(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/kasa/kasalar"), {}, govde_yaz("kasa_olustur", veri));
}
QJsonObject ApiClient::kasa_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/kasa/kasalar", id), {}, govde_yaz("kasa_guncelle", veri));
}
void ApiClient::kasa_sil(const QString& id) const
{
    istek("DELETE", yol_id("/kasa/kasalar", id), uid());
}
QJsonArray ApiClient::kasa_bakiyeleri(const QString& company_id) const
{
    return API_DIZI("GET", QStringLiteral("/kasa/bakiye"), sirket_sorgusu(company_id));
}
QJsonArray ApiClient::kasa_hareketler(const QString& company_id, const QVariantMap& filtreler) const
{
    Sorgu s = sirket_sorgusu(company_id);
    // Stricter than loglar: a filter that is false or zero is dropped as well, so an unticked box
    // or an amount of 0 does not narrow the list.
    for (auto it = filtreler.cbegin(); it != filtreler.cend(); ++it)
        if (!filtre_yanlis_mi(it.value()))
            s.append({it.key(), sorgu_degeri(it.value())});
    return API_DIZI("GET", QStringLiteral("/kasa/hareketler"), s);
}
QJsonObject ApiClient::kasa_hareketi(const QString& id) const
{
    return API_NESNE("GET", yol_id("/kasa/hareketler", id));
}
QJsonObject ApiClient::kasa_hareket_olustur(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/kasa/hareketler"), {}, govde_yaz("kasa_hareket_olustur", veri));
}
QJsonObject ApiClient::kasa_hareketi_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/kasa/hareketler", id), {}, govde_yaz("kasa_hareketi_guncelle", veri));
}
void ApiClient::kasa_hareketi_sil(const QString& id) const
{
    istek("DELETE", yol_id("/kasa/hareketler", id), uid());
}

// ---------------------------------------------------------------------------------------
// Stock

namespace api_client_ic {
// The stock list's query, the same for every form it is read in.
QList<QPair<QString, QString>> stok_bakiye_sorgusu(const QString& company_id, const QString& depot_id, bool sadece_bakiyeli)
{
    QList<QPair<QString, QString>> s = sirket_sorgusu(company_id);
    // Written in both cases, "true" or "false", unlike `pasifler` in cariler, which is left out
    // when false.
    s.append({QStringLiteral("sadece_bakiyeli"), dogru_yanlis(sadece_bakiyeli)});
    verilirse(s, "depot_id", depot_id);
    return s;
}
} // namespace api_client_ic

QJsonObject ApiClient::stok_bakiye(const QString& company_id, const QString& depot_id, bool sadece_bakiyeli) const
{
    const Sorgu s = stok_bakiye_sorgusu(company_id, depot_id, sadece_bakiyeli);
    return API_NESNE("GET", QStringLiteral("/stok/bakiye"), s);
}
QByteArray ApiClient::stok_bakiye_satirlari(const QString& company_id, const QString& depot_id, bool sadece_bakiyeli,
                                            const QList<QLatin1String>& uyeler, const std::function<void(qsizetype)>& bastan,
                                            const std::function<void(const std::vector<qsizetype>&)>& hazirla,
                                            const std::function<void(size_t, qsizetype, const QJsonValue*, QByteArrayView)>& satir) const
{
    // Hands the rows of the stock list to `satir` one by one, each with the values of `uyeler` and
    // its own JSON text, and returns the buffer that holds these texts. The caller has to keep
    // that buffer as long as it uses the views. If the fast reader cannot take the text, `bastan`
    // is called a second time with the new size, and collecting starts over.
    const Sorgu s = stok_bakiye_sorgusu(company_id, depot_id, sadece_bakiyeli);
    const QString yol = QStringLiteral("/stok/bakiye");
    HttpYanit y = istek("GET", yol, s);
    bastan(y.govde.size());
    // On success the reply's own buffer is moved out, not rewritten, so views into it stay valid
    // for the caller.
    if (liste_uyeleri::parcalar(y.govde, QLatin1String("satirlar"), uyeler, hazirla, satir))
        return std::move(y.govde);
    const qsizetype n = uyeler.size();
    // Not the form above: Qt's reader, which reports a text that is no JSON object as always;
    // each row's text is then written anew.
    const QJsonArray liste = nesne_coz(y, "GET", yol).value(QStringLiteral("satirlar")).toArray();
    QByteArray metin;
    // Row i lies between entries i and i + 1. Two rows of 7 and 8 bytes give 0, 7, 15, so row 1 is
    // the 8 bytes from position 7.
    QList<qsizetype> sinirlar{0};
    // All rows are written before the first view is made. Appending may move `metin` to other
    // memory, which would leave views handed out earlier pointing to the old place.
    for (const QJsonValue& v : liste) {
        metin += QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        sinirlar << metin.size();
    }
    bastan(metin.size());
    // This path delivers everything as one piece, so there is a single count and every row has
    // piece number 0.
    hazirla(std::vector<qsizetype>{liste.size()});
    // One set of values, overwritten for each row: the pointer given to `satir` holds good only
    // during that call. A member the row lacks is Undefined.
    QList<QJsonValue> d(n);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QJsonObject o = liste.at(i).toObject();
        for (qsizetype j = 0; j < n; ++j)
            d[j] = o.value(uyeler.at(j));
        satir(0, i, d.constData(), QByteArrayView(metin.constData() + sinirlar.at(i), sinirlar.at(i + 1) - sinirlar.at(i)));
    }
    return metin;
}
QList<QJsonValue> ApiClient::stok_bakiye_uyeleri(const QString& company_id, const QString& depot_id, bool sadece_bakiyeli,
                                                const QList<QLatin1String>& uyeler) const
{
    const Sorgu s = stok_bakiye_sorgusu(company_id, depot_id, sadece_bakiyeli);
    const QString yol = QStringLiteral("/stok/bakiye");
    const HttpYanit y = istek("GET", yol, s);
    // The values come back as one flat list, row after row in the order of `uyeler`. With 3
    // members, member 1 of row 2 stands at 2 * 3 + 1 = 7. The list's size divided by the number of
    // members is the number of rows.
    if (std::optional<QList<QJsonValue>> degerler = liste_uyeleri::oku(y.govde, QLatin1String("satirlar"), uyeler))
        return *std::move(degerler);
    // Not the form above: Qt's reader, which reports a text that is no JSON object as always.
    QList<QJsonValue> degerler;
    for (const QJsonValue& v : nesne_coz(y, "GET", yol).value(QStringLiteral("satirlar")).toArray()) {
        const QJsonObject o = v.toObject();
        // A missing member still adds an Undefined value; skipping it would shift all values after
        // it.
        for (const QLatin1String& uye : uyeler)
            degerler.append(o.value(uye));
    }
    return degerler;
}
QJsonValue ApiClient::stok_sifirla(const QJsonObject& veri) const
{
    return API_SERBEST("POST", QStringLiteral("/stok/sifirla"), {}, govde_yaz("stok_sifirla", veri));
}
QJsonArray ApiClient::fireler(const QString& company_id, const QString& baslangic, const QString& bitis) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "baslangic", baslangic);
    verilirse(s, "bitis", bitis);
    return API_DIZI("GET", QStringLiteral("/stok/fireler"), s);
}
void ApiClient::fire_sil(const QString& id) const
{
    istek("DELETE", yol_id("/stok/fireler", id), uid());
}
void ApiClient::liste_parcalari(const QString& yol, const Sorgu& sorgu, const std::function<void(size_t)>& hazirla,
                                const std::function<void(size_t, const QJsonArray&)>& isle) const
{
    // Reads a list in pieces: `hazirla` learns how many there are, then `isle` gets each one with
    // its number. If the text cannot be split, the whole list is delivered as piece 0 of 1, even
    // when it is empty.
    const HttpYanit y = istek("GET", yol, sorgu);
    if (buyuk_json::parcalar(y.govde, hazirla, isle))
        return;
    const QJsonArray hepsi = dizi_coz(y, "GET", yol);
    hazirla(1);
    isle(0, hepsi);
}

void ApiClient::liste_akarak(const QString& yol, const Sorgu& sorgu, const std::function<void(size_t, const QJsonArray&)>& isle) const
{
    // Parses each piece before it goes to `isle`. `isle` may run on several threads at once and
    // the pieces may finish out of order, so it must be ready for both and use the number k to
    // place its result.
    const std::optional<QJsonArray> butun = liste_akarak_metin(yol, sorgu, [&isle](size_t k, QByteArray& metin) {
        QJsonParseError h;
        const QJsonDocument d = QJsonDocument::fromJson(metin, &h);
        // Frees the piece's text before `isle` works on the parsed elements, so that both are not
        // kept in memory during that time.
        metin = QByteArray();
        if (h.error != QJsonParseError::NoError || !d.isArray())
            return false;
        isle(k, d.array());
        return true;
    });
    // Set only when the text was not cut at all. No piece was handed out in that case, so number 0
    // is still free.
    if (butun)
        isle(0, *butun);
}

std::optional<QJsonArray> ApiClient::liste_akarak_metin(const QString& yol, const Sorgu& sorgu,
                                                        const std::function<bool(size_t, QByteArray&)>& isle) const
{
    // Streams a list and gives `isle` each piece as text; `isle` returns false for a text it
    // cannot read. nullopt means that everything went through `isle`, while a returned list was
    // read whole and `isle` saw none of it. When this throws, some pieces may already have been
    // processed, and the caller has to discard them.
    const Cagri cagri(*this);
    const Baglanti b = acik_baglanti("GET", yol);
    const sunucu_beklemesi::Bekleme bekleme(b.tasima->ayarlar().azami_cagri_ms());
    auto akis = b.tasima->akis_ac_cagri_sinirli(istek_hazirla("GET", sorgulu_url(b.taban_url, yol, sorgu), {}, true, true));
    HttpYanit y;
    static_cast<HttpYanitBasi&>(y) = akis->basi();
    // The status is known before the body arrives. An error reply is read whole, up to the
    // transport's limit, and never reaches the cutter.
    if (y.durum < 200 || y.durum > 299) {
        y.govde = akis->hepsini_oku(b.tasima->ayarlar().azami_yanit_bayt);
        throw durum_hatasi(y, "GET", yol);
    }
    // The reading thread takes the text in as it comes and hands on a piece of whole elements
    // each PARCA_BOYU bytes; the other threads read the pieces. Only the text not handed on
    // yet is kept. A text that does not start as a list is kept whole and read at the end, as
    // it always was; one that starts so but is no JSON fails as it always did.
    struct Kuyruk {
        std::mutex kilit;
        std::condition_variable var;
        std::deque<std::pair<size_t, QByteArray>> parcalar;
        // Set under the lock once no more pieces will come. A waiting thread leaves only when this
        // is set and the queue is empty.
        bool bitti = false;
    } kuyruk;
    // Set by the reader for a broken text or by any thread whose piece was refused. From then on
    // pieces are only taken from the queue, not processed.
    std::atomic<bool> bozuk{false};
    // Needs no lock: only the reading thread uses it during the run, and the code after hepsi
    // looks at it when the work is done.
    bool liste = true;   // false: kept whole in y.govde
    std::mutex hata_kilidi;
    std::exception_ptr hata;
    // To be called inside a catch block, where current_exception() is set. Only the first
    // exception is kept, and it is thrown again on the calling thread.
    auto hata_tut = [&] {
        const std::lock_guard<std::mutex> k(hata_kilidi);
        if (!hata)
            hata = std::current_exception();
    };
    auto okuyucu = [&] {
        buyuk_json::ListeKesici kesici;
        // The buffer is the reply's own body, so a text that turns out not to be a list is already
        // where dizi_coz reads it at the end.
        QByteArray& tampon = y.govde;
        // Numbers the pieces in the order of the text; only the reading thread counts.
        size_t k = 0;
        // The elements from the piece's start to `son` (a comma or the closing bracket).
        auto parca_yap = [&](qsizetype son) {
            const qsizetype bas = kesici.bas();
            QByteArray p;
            // With the room the fast reader of a piece may look past its end (liste_uyeleri.h).
            p.reserve(son - bas + 2 + liste_uyeleri::OKUMA_PAYI);
            // The brackets make every piece a complete JSON list: the elements 1,2,3 become
            // [1,2,3]. They are the 2 in the size reserved above.
            p += '[';
            p += QByteArrayView(tampon.constData() + bas, son - bas);
            p += ']';
            {
                const std::lock_guard<std::mutex> kilit(kuyruk.kilit);
                kuyruk.parcalar.emplace_back(k++, std::move(p));
            }
            kuyruk.var.notify_one();
        };
        while (!akis->bitti_mi()) {
            // Takes at most 1 << 20 bytes, 1,048,576, at a time, so cutting and parsing begin
            // while the rest is still under way.
            const QByteArray p = akis->oku(qint64(1) << 20);
            if (p.isEmpty())
                break;
            if (bozuk)
                continue;   // read to its end, not kept
            tampon.append(p);
            if (!liste)
                continue;
            // Failing with no start found means the text does not begin as a list, and it is then
            // kept whole. Failing after the start means the list itself is broken.
            if (!kesici.ilerle(tampon)) {
                if (kesici.bas() < 0)
                    liste = false;
                else
                    bozuk = true;
                continue;
            }
            // Cuts only between whole elements. One element longer than PARCA_BOYU therefore stays
            // in the buffer until its end has come, and a list that has already closed is left to
            // the code after the loop.
            if (kesici.bas() >= 0 && !kesici.kapandi() && kesici.kesim() - kesici.bas() >= buyuk_json::PARCA_BOYU) {
                // Handed on up to the comma; the text after it kept, from where the next piece starts.
                const qsizetype kesim = kesici.kesim();
                parca_yap(kesim);
                // Moved to the buffer's start in place: the buffer keeps its room, and the
                // text is not written to new memory every time.
                const qsizetype kalan = tampon.size() - (kesim + 1);
                // With 100 bytes in the buffer and the comma at 59, the 40 bytes from 60 to 99
                // move to the start. Source and target may overlap, which memmove allows and
                // memcpy does not.
                std::memmove(tampon.data(), tampon.constData() + kesim + 1, size_t(kalan));
                tampon.truncate(kalan);
                // The cutter's positions are offsets into the buffer, so they have to be shifted
                // by the same number of bytes that were removed.
                kesici.kaydir(kesim + 1);
            }
        }
        if (!liste || bozuk)
            return;
        // The stream ended before the closing bracket, as in "[1,2". Without this test a reply
        // that was cut off would pass for a shorter list.
        if (!kesici.kapandi()) {
            bozuk = true;
            return;
        }
        // What remains between the last cut and the closing bracket. If nothing was cut before and
        // this is empty, the list is "[]", no piece is made and `isle` is not called at all.
        const QByteArrayView son = QByteArrayView(tampon).sliced(kesici.bas(), kesici.kesim() - kesici.bas()).trimmed();
        // Nothing after the last comma: "[1,]" is no JSON, "[]" is an empty list.
        if (son.isEmpty() && k > 0)
            bozuk = true;
        else if (!son.isEmpty())
            parca_yap(kesici.kesim());
        // Frees the buffer now, while other threads may still be busy with the pieces.
        tampon = QByteArray();
    };
    // Takes pieces until the queue is empty and finished. Pieces still waiting when `bitti` is set
    // are worked off first, because only an empty queue ends the loop.
    auto okuyan = [&] {
        for (;;) {
            std::pair<size_t, QByteArray> p;
            {
                std::unique_lock<std::mutex> kilit(kuyruk.kilit);
                kuyruk.var.wait(kilit, [&] { return kuyruk.bitti || !kuyruk.parcalar.empty(); });
                if (kuyruk.parcalar.empty())
                    return;
                p = std::move(kuyruk.parcalar.front());
                kuyruk.parcalar.pop_front();
            }
            if (bozuk)
                continue;
            try {
                if (!isle(p.first, p.second))
                    bozuk = true;
            } catch (...) {
                hata_tut();
            }
        }
    };
    // Thread 0 reads the stream and then helps with the pieces, while the others work from the
    // start. With a width of 1 the same thread first fills the queue and then empties it. hepsi
    // must return only when all have finished, since they use local variables of this function.
    is_havuzu::hepsi(is_havuzu::genislik(), [&](int i) {
        if (i == 0) {
            try {
                okuyucu();
            } catch (...) {
                hata_tut();
            }
            {
                // Done even when the reader threw; otherwise the other threads would wait for ever
                // for a piece that never comes.
                const std::lock_guard<std::mutex> kilit(kuyruk.kilit);
                kuyruk.bitti = true;
            }
            kuyruk.var.notify_all();
        }
        okuyan();
    });
    // An exception takes precedence over a broken text, so the caller learns the cause, a lost
    // connection for example, and not just that the JSON was incomplete.
    if (hata)
        std::rethrow_exception(hata);
    if (bozuk)
        cozulemedi("GET", yol, y.durum, QStringLiteral("JSON"));
    // Reads the text that was kept whole and throws if it is no list after all, with the same
    // error as the other list calls.
    if (!liste)
        return dizi_coz(y, "GET", yol);
    return std::nullopt;
}

QJsonArray ApiClient::stok_hareketler(const QString& company_id) const
{
    return API_DIZI("GET", QStringLiteral("/stok/hareketler"), sirket_sorgusu(company_id));
}

// ---------------------------------------------------------------------------------------
// Purchase and sales invoices

QJsonArray ApiClient::alis_faturalari(const QString& company_id, const QString& period_id) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "period_id", period_id);
    return API_DIZI("GET", QStringLiteral("/alis-faturalari"), s);
}
QJsonObject ApiClient::alis_faturasi(const QString& id) const
{
    return API_NESNE("GET", yol_id("/alis-faturalari", id));
}
QJsonObject ApiClient::alis_faturasi_olustur(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/alis-faturalari"), {}, govde_yaz("alis_faturasi_olustur", veri));
}
QJsonObject ApiClient::alis_faturasi_guncelle(const QString& id, const QJsonObject& veri) const
{
    // Invoices are corrected with PUT; the other corrections here use PATCH.
    return API_NESNE("PUT", yol_id("/alis-faturalari", id), {}, govde_yaz("alis_faturasi_guncelle", veri));
}
void ApiClient::alis_faturasi_sil(const QString& id) const
{
    istek("DELETE", yol_id("/alis-faturalari", id), uid());
}
QJsonObject ApiClient::parti_detayi(const QString& id) const
{
    return API_NESNE("GET", yol_id("/alis-faturalari", id, "/parti-detay"));
}
QJsonObject ApiClient::komisyon_hesaba_at(const QString& id) const
{
    return API_NESNE("POST", yol_id("/alis-faturalari", id, "/hesaba-at"), uid());
}
QJsonArray ApiClient::satis_faturalari(const QString& company_id, const QString& period_id) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "period_id", period_id);
    return API_DIZI("GET", QStringLiteral("/satis-faturalari"), s);
}
QJsonObject ApiClient::satis_faturasi(const QString& id) const
{
    return API_NESNE("GET", yol_id("/satis-faturalari", id));
}
QString ApiClient::sonraki_satis_fis_no(const QString& company_id, const QString& tarih) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "tarih", tarih);
    // The number may come as text or as a number and is returned as text; an empty result means
    // that the reply did not contain one.
    return json_metni(API_NESNE("GET", QStringLiteral("/satis-faturalari/sonraki-fis-no"), s).value(QStringLiteral("fis_no")));
}
QJsonObject ApiClient::satis_faturasi_olustur(const QJsonObject& veri, GovdeSirasi sira) const
{
    // Orders exist for S::Olagan and S::Kasiyer. S::FiyatGirisi is known only to the correction,
    // and passing it here throws before anything is sent.
    return API_NESNE("POST", QStringLiteral("/satis-faturalari"), {}, govde_yaz("satis_faturasi_olustur", veri, sira));
}
QJsonObject ApiClient::satis_faturasi_guncelle(const QString& id, const QJsonObject& veri, GovdeSirasi sira) const
{
    return API_NESNE("PUT", yol_id("/satis-faturalari", id), {}, govde_yaz("satis_faturasi_guncelle", veri, sira));
}
void ApiClient::satis_faturasi_sil(const QString& id) const
{
    istek("DELETE", yol_id("/satis-faturalari", id), uid());
}

// ---------------------------------------------------------------------------------------
// Expense vouchers

QJsonArray ApiClient::masraf_fisleri(const QString& company_id, const QVariantMap& filtreler) const
{
    Sorgu s = sirket_sorgusu(company_id);
    // Filters that are empty, false or zero are left out, by the same rule as in kasa_hareketler.
    for (auto it = filtreler.cbegin(); it != filtreler.cend(); ++it)
        if (!filtre_yanlis_mi(it.value()))
            s.append({it.key(), sorgu_degeri(it.value())});
    return API_DIZI("GET", QStringLiteral("/masraf-fisleri"), s);
}
QJsonObject ApiClient::masraf_fisi_olustur(const QJsonObject& veri) const
{
    return API_NESNE("POST", QStringLiteral("/masraf-fisleri"), {}, govde_yaz("masraf_fisi_olustur", veri));
}
QJsonObject ApiClient::masraf_fisi_guncelle(const QString& id, const QJsonObject& veri) const
{
    return API_NESNE("PATCH", yol_id("/masraf-fisleri", id), {}, govde_yaz("masraf_fisi_guncelle", veri));
}
QJsonArray ApiClient::masraf_fisi_vergi_kirilimi(const QString& id) const
{
    return API_DIZI("GET", yol_id("/masraf-fisleri", id, "/vergi-kirilimi"));
}
QJsonArray ApiClient::masraf_fisi_kalemleri(const QString& id) const
{
    return API_DIZI("GET", yol_id("/masraf-fisleri", id, "/kalemler"));
}
void ApiClient::masraf_fisi_sil(const QString& id) const
{
    // Unlike every other deletion: the key only when there is a user.
    Sorgu s;
    if (const auto k = kullanici_id())
        s.append({QStringLiteral("kullanici_id"), *k});
    istek("DELETE", yol_id("/masraf-fisleri", id), s);
}

// ---------------------------------------------------------------------------------------
// Reports

QJsonArray ApiClient::cari_hareketler(const QString& company_id, const QString& business_partner_id) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "business_partner_id", business_partner_id);
    return API_DIZI("GET", QStringLiteral("/raporlar/cari-hareketler"), s);
}
QJsonArray ApiClient::cari_ekstre(const QString& company_id, const QString& business_partner_id, bool ayrintili,
                                  const QString& baslangic, const QString& bitis) const
{
    Sorgu s = sirket_sorgusu(company_id);
    // The partner is sent even when empty, unlike in cari_hareketler, where an empty one is left
    // out.
    s.append({QStringLiteral("business_partner_id"), business_partner_id});
    s.append({QStringLiteral("ayrintili"), dogru_yanlis(ayrintili)});
    // The active period goes along on its own, in addition to any dates given, so the statement
    // depends on the client's state and not only on the arguments.
    s += donem();
    verilirse(s, "baslangic", baslangic);
    verilirse(s, "bitis", bitis);
    return API_DIZI("GET", QStringLiteral("/raporlar/cari-ekstre"), s);
}
QJsonArray ApiClient::cari_mizan(const QString& company_id, bool sifir_bakiyeleri_gizle) const
{
    Sorgu s = sirket_sorgusu(company_id);
    s.append({QStringLiteral("sifir_bakiyeleri_gizle"), dogru_yanlis(sifir_bakiyeleri_gizle)});
    s += donem();
    return API_DIZI("GET", QStringLiteral("/raporlar/cari-mizan"), s);
}
QJsonObject ApiClient::cari_bakiye(const QString& company_id, const QString& business_partner_id) const
{
    // Does not send the active period, unlike cari_mizan and cari_ekstre.
    Sorgu s = sirket_sorgusu(company_id);
    s.append({QStringLiteral("business_partner_id"), business_partner_id});
    return API_NESNE("GET", QStringLiteral("/raporlar/cari-bakiye"), s);
}
namespace api_client_ic {
// The lot report's query, the same for both of its readers.
QList<QPair<QString, QString>> parti_detay_sorgusu(QList<QPair<QString, QString>> s, const QString& parti_no, const QString& business_partner_id)
{
    verilirse(s, "parti_no", parti_no);
    verilirse(s, "business_partner_id", business_partner_id);
    return s;
}
} // namespace api_client_ic

QJsonObject ApiClient::parti_detay_raporu(const QString& company_id, const QString& parti_no,
                                          const QString& business_partner_id) const
{
    // The fast reader's refusal is not an error: the same text then goes through nesne_coz, which
    // reads it or reports the failure.
    const QString yol = QStringLiteral("/raporlar/parti-detay");
    const HttpYanit y = istek("GET", yol, api_client_ic::parti_detay_sorgusu(sirket_sorgusu(company_id) + donem(), parti_no, business_partner_id));
    // An object of several lists, a period's sales lines among them: the long ones read on
    // several threads.
    if (std::optional<QJsonObject> o = json_uyeleri::oku(y.govde))
        return *o;
    return nesne_coz(y, "GET", yol);
}
QJsonObject ApiClient::parti_detay_raporu(const QString& company_id, const QString& parti_no, const QString& business_partner_id,
                                          const json_uyeleri::UyeSatirlari& satirlar) const
{
    // Like the other form, but the rows of one list go to the callbacks in `satirlar` instead of
    // into the result.
    const QString yol = QStringLiteral("/raporlar/parti-detay");
    const HttpYanit y = istek("GET", yol, api_client_ic::parti_detay_sorgusu(sirket_sorgusu(company_id) + donem(), parti_no, business_partner_id));
    if (std::optional<QJsonObject> o = json_uyeleri::oku(y.govde, satirlar))
        return *o;
    QJsonObject o = nesne_coz(y, "GET", yol);
    // take() removes the list from the object, so the returned report is without the rows that are
    // handed over below. A missing list gives no rows, and `hazirla` is then told 0.
    const QJsonValue liste = o.take(satirlar.liste);
    const QJsonArray ogeler = liste.toArray();
    satirlar.hazirla({ogeler.size()});
    // Reused for every row, so the values are valid only while `satir` runs. Each stands at the
    // position its name has in `satirlar.uyeler`.
    QList<QJsonValue> degerler(satirlar.uyeler.size());
    for (qsizetype i = 0; i < ogeler.size(); ++i) {
        const QJsonObject oge = ogeler.at(i).toObject();
        for (qsizetype j = 0; j < satirlar.uyeler.size(); ++j)
            degerler[j] = oge.value(satirlar.uyeler.at(j));
        satirlar.satir(0, i, degerler.constData());
    }
    return o;
}
QJsonArray ApiClient::parti_listesi(const QString& company_id, const QString& business_partner_id) const
{
    Sorgu s = sirket_sorgusu(company_id);
    s += donem();
    verilirse(s, "business_partner_id", business_partner_id);
    return API_DIZI("GET", QStringLiteral("/raporlar/parti-listesi"), s);
}
QJsonArray ApiClient::stok_ozeti(const QString& company_id, bool sifirlari_gizle) const
{
    Sorgu s = sirket_sorgusu(company_id);
    s.append({QStringLiteral("sifirlari_gizle"), dogru_yanlis(sifirlari_gizle)});
    return API_DIZI("GET", QStringLiteral("/raporlar/stok-ozeti"), s);
}
QJsonObject ApiClient::satis_raporu(const QString& company_id, const QString& baslangic, const QString& bitis) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "baslangic", baslangic);
    verilirse(s, "bitis", bitis);
    return API_NESNE("GET", QStringLiteral("/raporlar/satis-raporu"), s);
}
QJsonObject ApiClient::alis_raporu(const QString& company_id, const QString& baslangic, const QString& bitis) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "baslangic", baslangic);
    verilirse(s, "bitis", bitis);
    return API_NESNE("GET", QStringLiteral("/raporlar/alis-raporu"), s);
}
QJsonObject ApiClient::donem_ozeti(const QString& company_id, const QString& baslangic, const QString& bitis) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "baslangic", baslangic);
    verilirse(s, "bitis", bitis);
    return API_NESNE("GET", QStringLiteral("/raporlar/donem-ozeti"), s);
}
QJsonArray ApiClient::haftalik_ozet(const QString& company_id) const
{
    return API_DIZI("GET", QStringLiteral("/raporlar/haftalik-ozet"), sirket_sorgusu(company_id));
}
QJsonObject ApiClient::gun_sonu(const QString& company_id, const QString& tarih, QStringList* odeme_sirasi) const
{
    Sorgu s = sirket_sorgusu(company_id);
    verilirse(s, "tarih", tarih);
    const QString yol = QStringLiteral("/raporlar/gun-sonu");
    const HttpYanit y = istek("GET", yol, s);
    QJsonObject rapor = nesne_coz(y, "GET", yol);
    // QJsonObject keeps its keys sorted, so the server's order of the payment types is lost in
    // `rapor` and has to be read from the raw text. If the path ozet, odeme_kirilimi is not found,
    // the list is empty; a null pointer skips the step.
    if (odeme_sirasi)
        *odeme_sirasi = anahtar_sirasi(y.govde, {QStringLiteral("ozet"), QStringLiteral("odeme_kirilimi")}).value_or(QStringList());
    return rapor;
}

// ---------------------------------------------------------------------------------------
// Period transfer

QJsonObject ApiClient::devir_onizleme(const QString& company_id, const QString& kaynak_period_id) const
{
    Sorgu s = sirket_sorgusu(company_id);
    s.append({QStringLiteral("kaynak_period_id"), kaynak_period_id});
    return API_NESNE("GET", QStringLiteral("/devirler/onizleme"), s);
}
QJsonValue ApiClient::devret(const QJsonObject& veri) const
{
    // Any JSON or an empty body is accepted as the reply, as for stok_sifirla; only the status
    // tells whether the transfer was made.
    return API_SERBEST("POST", QStringLiteral("/devirler"), {}, govde_yaz("devret", veri));
}
QJsonArray ApiClient::devirler(const QString& company_id) const
{
    return API_DIZI("GET", QStringLiteral("/devirler"), sirket_sorgusu(company_id));
}
void ApiClient::devri_geri_al(const QString& id) const
{
    // Undoes a transfer by deleting its record, with the user in the query as in the other
    // deletions that pass uid().
    istek("DELETE", yol_id("/devirler", id), uid());
}

#undef API_NESNE
#undef API_DIZI
#undef API_SERBEST
