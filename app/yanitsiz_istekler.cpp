#include "yanitsiz_istekler.h"

#include "api_client.h"
#include "api_hatalari.h"
#include "bicim.h"
#include "hata_kaydi.h"
#include "platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace yanitsiz_istekler_ic {

using namespace yanitsiz_istekler;

const QString DOSYA_ADI = QStringLiteral("yanitsiz_istekler.json");
const QString ISTEKLER = QStringLiteral("istekler");
const QString KAYIT_EKRANI = QStringLiteral("Yanıtsız istekler");

// When the file cannot be written, what it should hold lives here for the rest of the run.
std::optional<QJsonArray>& bellekteki()
{
    static std::optional<QJsonArray> b;
    return b;
}

// Why the file is not to be read: not a plain file of this user's own, or open to others.
// Empty when it may be read.
QString guvensiz_nedeni(const QString& yol)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(QFile::encodeName(yol).constData(), &st) != 0)
        return {};
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("başka bir dosyaya bağlantı");
    if (!S_ISREG(st.st_mode))
        return {};   // not a file at all: nothing to read (writing it says so)
    if (st.st_uid != ::geteuid())
        return QStringLiteral("başka bir kullanıcının (uid %1)").arg(st.st_uid);
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return QStringLiteral("başkalarına açık (izinler %1)").arg(st.st_mode & 0777, 3, 8, QLatin1Char('0'));
#else
    Q_UNUSED(yol);
#endif
    return {};
}

// One kept request as the file holds it, its id beside it. The first versions' entries
// lack the id at this level: it is taken from the body. Nothing for an entry that cannot
// be repeated (no body, no id, a kind this program does not know).
std::optional<QJsonObject> duzgun(const QJsonObject& o)
{
    const QJsonObject govde = o.value(QStringLiteral("govde")).toObject();
    QString kimlik = o.value(ISTEK_KIMLIGI).toString();
    if (kimlik.isEmpty())
        kimlik = govde.value(ISTEK_KIMLIGI).toString();
    const QString tur = o.value(QStringLiteral("tur")).toString();
    bool bilinen = false;
    for (const Tur t : TURLER)
        bilinen = bilinen || tur_kodu(t) == tur;
    if (govde.isEmpty() || kimlik.isEmpty() || govde.value(ISTEK_KIMLIGI).toString() != kimlik || !bilinen)
        return std::nullopt;
    QJsonObject d = o;
    d.insert(ISTEK_KIMLIGI, kimlik);
    return d;
}

// Reads the file into `belge`; why it could not be, or empty when it was read.
QString belgeyi_oku(const QString& yol, QJsonDocument& belge)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("açılamadı (%1)").arg(f.errorString());
    const QByteArray ici = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return QStringLiteral("okunamadı (%1)").arg(f.errorString());
    if (ici.trimmed().isEmpty())
        return QStringLiteral("boş (%1 bayt)").arg(ici.size());
    QJsonParseError hata{};
    belge = QJsonDocument::fromJson(ici, &hata);
    if (hata.error != QJsonParseError::NoError)
        return QStringLiteral("JSON değil (%1. baytta: %2)").arg(hata.offset).arg(hata.errorString());
    if (!belge.object().value(ISTEKLER).isArray())
        return QStringLiteral("içinde istek listesi yok");
    return {};
}

QJsonArray oku()
{
    if (const auto& b = bellekteki())
        return *b;
    const QString yol = dosya();
    if (!QFileInfo::exists(yol) && !QFileInfo(yol).isSymLink())
        return {};
    if (const QString neden = guvensiz_nedeni(yol); !neden.isEmpty()) {
        // Sent with this user's login, a planted request would book in this user's name. Said
        // once a run: the file is looked at on every save.
        static QSet<QString> denilen;
        if (!denilen.contains(neden)) {
            denilen.insert(neden);
            hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Yanıtı gelmeyen istekler dosyası okunmadı: ") + neden, yol,
                               KAYIT_EKRANI);
        }
        return {};
    }
    if (!QFileInfo(yol).isFile())
        return {};   // not a file at all: nothing to read (writing it says so)
    // A file that cannot be read keeps nothing: its requests are lost, not misread. It is
    // never taken for a file of no requests in silence: what it held may have been waiting.
    QJsonDocument belge;
    const QString okunamadi = belgeyi_oku(yol, belge);
    if (!okunamadi.isEmpty()) {
        // Said once for each state of the file: it is looked at on every save.
        static QSet<QString> denilen;
        const QFileInfo bilgi(yol);
        const QString durum = okunamadi + QString::number(bilgi.size()) + bilgi.lastModified().toString(Qt::ISODateWithMs);
        if (!denilen.contains(durum)) {
            denilen.insert(durum);
            hata_kaydi::kaydet(hata_kaydi::HATA,
                               QStringLiteral("Yanıtı gelmeyen istekler dosyası okunamadı: %1. Bekleyen bir kayıt varsa yeniden "
                                              "gönderilemiyor; son kayıtların sunucuda olup olmadığı denetlenmeli.")
                                   .arg(okunamadi),
                               yol, KAYIT_EKRANI);
        }
        return {};
    }
    QJsonArray l;
    QSet<QString> gorulen;
    for (const QJsonValue& v : belge.object().value(ISTEKLER).toArray()) {
        const auto o = duzgun(v.toObject());
        if (!o || gorulen.contains(o->value(ISTEK_KIMLIGI).toString()))
            continue;
        gorulen.insert(o->value(ISTEK_KIMLIGI).toString());
        l.append(*o);
    }
    return l;
}

bool yaz(const QJsonArray& istekler)
{
    const QString yol = dosya();
    bool tamam = false;
    // A file this program may not read is not this user's to keep either: the list takes its
    // place (the folder is the user's own).
    if (QFileInfo(yol).isSymLink() || (QFileInfo(yol).isFile() && !guvensiz_nedeni(yol).isEmpty()))
        QFile::remove(yol);
    if (istekler.isEmpty()) {
        tamam = !QFileInfo::exists(yol) || QFile::remove(yol);
    } else {
        // Sale and cash bodies name partners and amounts: for this user alone, from the first
        // byte; and whole, whenever the program is killed (an empty file would hide the
        // requests it held before).
        tamam = platform::kullaniciya_ozel_yaz(yol, QJsonDocument(QJsonObject{{ISTEKLER, istekler}}).toJson(QJsonDocument::Indented));
    }
    if (tamam) {
        bellekteki().reset();
        return true;
    }
    if (!bellekteki())
        hata_kaydi::kaydet(hata_kaydi::HATA, QStringLiteral("Yanıtı gelmeyen istekler dosyaya yazılamadı."), yol, KAYIT_EKRANI);
    bellekteki() = istekler;
    return false;
}

bool bunun_mu(const QJsonObject& o, Tur tur, const QString& sirket)
{
    return o.value(QStringLiteral("tur")).toString() == tur_kodu(tur) && o.value(QStringLiteral("sirket")).toString() == sirket;
}

int sirasi(const QJsonArray& istekler, Tur tur, const QString& sirket, const QString& kimlik)
{
    for (int i = 0; i < istekler.size(); ++i) {
        const QJsonObject o = istekler.at(i).toObject();
        if (bunun_mu(o, tur, sirket) && o.value(ISTEK_KIMLIGI).toString() == kimlik)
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
    case Tur::Fire:
        return QStringLiteral("fire");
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

QList<QJsonObject> hepsi(Tur tur, const QString& sirket)
{
    QList<QJsonObject> l;
    for (const QJsonValue& v : yanitsiz_istekler_ic::oku())
        if (yanitsiz_istekler_ic::bunun_mu(v.toObject(), tur, sirket))
            l << v.toObject().value(QStringLiteral("govde")).toObject();
    return l;
}

std::optional<QJsonObject> bul(Tur tur, const QString& sirket, const QString& istek_kimligi)
{
    const QJsonArray l = yanitsiz_istekler_ic::oku();
    const int i = yanitsiz_istekler_ic::sirasi(l, tur, sirket, istek_kimligi);
    if (i < 0)
        return std::nullopt;
    return l.at(i).toObject().value(QStringLiteral("govde")).toObject();
}

std::optional<QJsonObject> bul(Tur tur, const QString& sirket)
{
    const QList<QJsonObject> l = hepsi(tur, sirket);
    if (l.isEmpty())
        return std::nullopt;
    return l.last();
}

namespace {

const QString GONDERILMEDI = QStringLiteral("gonderilmedi");

bool sakla_(Tur tur, const QString& sirket, const QJsonObject& govde, GovdeSirasi sira, const QJsonObject& ozet, bool gonderilmedi)
{
    QJsonArray l = yanitsiz_istekler_ic::oku();
    const QString kimlik = govde.value(ISTEK_KIMLIGI).toString();
    const int i = yanitsiz_istekler_ic::sirasi(l, tur, sirket, kimlik);
    QJsonObject o{{QStringLiteral("tur"), tur_kodu(tur)},
                  {QStringLiteral("sirket"), sirket},
                  {ISTEK_KIMLIGI, kimlik},
                  {QStringLiteral("zaman"), QDateTime::currentDateTime().toString(Qt::ISODate)},
                  {QStringLiteral("govde"), govde}};
    if (sira == GovdeSirasi::Kasiyer)
        o.insert(QStringLiteral("sira"), QStringLiteral("kasiyer"));
    if (!ozet.isEmpty())
        o.insert(QStringLiteral("ozet"), ozet);
    else if (i >= 0 && l.at(i).toObject().contains(QStringLiteral("ozet")))
        o.insert(QStringLiteral("ozet"), l.at(i).toObject().value(QStringLiteral("ozet")));
    if (gonderilmedi)
        o.insert(GONDERILMEDI, true);
    if (i < 0)
        l.append(o);
    else
        l.replace(i, o);
    return yanitsiz_istekler_ic::yaz(l);
}

// Kept by gonderilmeden_sakla and not sent since.
bool gonderilmeden_saklanmis(Tur tur, const QString& sirket, const QString& kimlik)
{
    const QJsonArray l = yanitsiz_istekler_ic::oku();
    const int i = yanitsiz_istekler_ic::sirasi(l, tur, sirket, kimlik);
    return i >= 0 && l.at(i).toObject().value(GONDERILMEDI).toBool();
}

} // namespace

bool sakla(Tur tur, const QString& sirket, const QJsonObject& govde, GovdeSirasi sira, const QJsonObject& ozet)
{
    return sakla_(tur, sirket, govde, sira, ozet, false);
}

bool gonderilmeden_sakla(Tur tur, const QString& sirket, const QJsonObject& govde, GovdeSirasi sira, const QJsonObject& ozet)
{
    return sakla_(tur, sirket, govde, sira, ozet, true);
}

QJsonObject ozeti(Tur tur, const QString& sirket, const QString& istek_kimligi)
{
    const QJsonArray l = yanitsiz_istekler_ic::oku();
    const int i = yanitsiz_istekler_ic::sirasi(l, tur, sirket, istek_kimligi);
    return i < 0 ? QJsonObject() : l.at(i).toObject().value(QStringLiteral("ozet")).toObject();
}

void birak(Tur tur, const QString& sirket, const QString& istek_kimligi)
{
    QJsonArray l = yanitsiz_istekler_ic::oku();
    const int i = yanitsiz_istekler_ic::sirasi(l, tur, sirket, istek_kimligi);
    if (i < 0)
        return;
    l.removeAt(i);
    yanitsiz_istekler_ic::yaz(l);
}

bool gonderilmedi_mi(const std::exception& hata)
{
    const auto* t = dynamic_cast<const TasimaHatasi*>(&hata);
    return t && t->gonderilmedi;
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
    case Tur::Fire:
        return api.stok_sifirla(govde).toObject();
    }
    return {};
}

QJsonObject getir(const ApiClient& api, Tur tur, const QString& id)
{
    switch (tur) {
    case Tur::Satis:
        return api.satis_faturasi(id);
    case Tur::Alis:
        return api.alis_faturasi(id);
    case Tur::KasaHareketi:
        return api.kasa_hareketi(id);
    case Tur::MasrafFisi:
    case Tur::Fire:
        break;
    }
    return QJsonObject{{QStringLiteral("id"), id}};
}

namespace {

QString istek_kodu(const DurumHatasi& h)
{
    return h.durum == 409 ? h.json.toObject().value(QStringLiteral("kod")).toString() : QString();
}

} // namespace

bool farkli_govde_mi(const DurumHatasi& h)
{
    return istek_kodu(h) == QLatin1String("istek_farkli_govde");
}

QString farkli_govdenin_kaydi(const DurumHatasi& h)
{
    return farkli_govde_mi(h) ? deger_metni(h.json.toObject().value(QStringLiteral("kayit_id"))) : QString();
}

bool silinmis_mi(const DurumHatasi& h)
{
    return istek_kodu(h) == QLatin1String("istek_kaydi_silinmis");
}

namespace {

// `tekrar`: an earlier sending may have been stored, whatever this one meets.
QJsonObject gonder_(Tur tur, const QJsonObject& govde, const std::function<QJsonObject(const QJsonObject&)>& olustur_, GovdeSirasi sira,
                    const QJsonObject& ozet, bool tekrar)
{
    const QString sirket = sirketi(govde);
    const QString kimlik = govde.value(ISTEK_KIMLIGI).toString();
    sakla(tur, sirket, govde, sira, ozet);
    QJsonObject yanit;
    try {
        yanit = olustur_(govde);
    } catch (const DurumHatasi& h) {
        // The server looked at this request and refused it: it made nothing. Refused to this
        // user, a repeat tells nothing of what the first sending made.
        if (reddedildi_mi(h) && !(tekrar && tekrarda_belirsiz_mi(h)))
            birak(tur, sirket, kimlik);
        throw;
    } catch (const TasimaHatasi& h) {
        if (!tekrar && h.gonderilmedi)
            birak(tur, sirket, kimlik);
        throw;
    }
    // No reply, or one that could not be read, raised past this: the request stays kept.
    birak(tur, sirket, kimlik);
    return yanit;
}

} // namespace

QJsonObject gonder(Tur tur, const QJsonObject& govde, const std::function<QJsonObject(const QJsonObject&)>& olustur_,
                   GovdeSirasi sira, const QJsonObject& ozet)
{
    const QString sirket = sirketi(govde);
    const QString kimlik = govde.value(ISTEK_KIMLIGI).toString();
    // Kept already and sent before: an earlier sending may have been stored. Kept before its
    // first sending, this is that first sending.
    const bool tekrar = bul(tur, sirket, kimlik).has_value() && !gonderilmeden_saklanmis(tur, sirket, kimlik);
    return gonder_(tur, govde, olustur_, sira, ozet, tekrar);
}

bool reddedildi_mi(const DurumHatasi& h)
{
    // A lapsed login, a time-out or a throttle of the server, and any 5xx (a gateway may
    // have timed out while the server went on), say nothing about whether it was stored.
    return h.durum >= 400 && h.durum < 500 && h.durum != 401 && h.durum != 408 && h.durum != 429;
}

bool tekrarda_belirsiz_mi(const DurumHatasi& h)
{
    return h.durum == 403 || h.durum == 404;
}

Sonuc coz(const ApiClient& api, Tur tur, const QString& sirket, const QString& istek_kimligi)
{
    Sonuc s;
    s.tur = tur;
    s.kimlik = istek_kimligi;
    const QJsonArray l = yanitsiz_istekler_ic::oku();
    const int i = yanitsiz_istekler_ic::sirasi(l, tur, sirket, istek_kimligi);
    if (i < 0)
        return s;
    const auto govde = std::optional<QJsonObject>(l.at(i).toObject().value(QStringLiteral("govde")).toObject());
    s.govde = *govde;
    s.ozet = l.at(i).toObject().value(QStringLiteral("ozet")).toObject();
    const GovdeSirasi sira = l.at(i).toObject().value(QStringLiteral("sira")).toString()
                                     == QLatin1String("kasiyer")
                                 ? GovdeSirasi::Kasiyer
                                 : GovdeSirasi::Olagan;
    try {
        // A repeat, also of one kept before its first sending: no form holds it any more
        // (the program was killed in between), so nothing may drop it but an answer.
        s.kayit = gonder_(tur, *govde, [&api, tur, sira](const QJsonObject& g) { return olustur(api, tur, g, sira); }, sira,
                          QJsonObject(), true);
        s.durum = Sonuc::Durum::Kaydedilmis;
    } catch (const DurumHatasi& h) {
        if (const QString id = farkli_govdenin_kaydi(h); !id.isEmpty()) {
            // Another body is stored under this id: the document it made stands (dropped by
            // gonder, as a refusal). Named as well as the server can name it.
            s.durum = Sonuc::Durum::Kaydedilmis;
            try {
                s.kayit = getir(api, tur, id);
            } catch (const std::exception&) {
                s.kayit = QJsonObject{{QStringLiteral("id"), id}};
            }
        } else {
            s.durum = tekrarda_belirsiz_mi(h) ? Sonuc::Durum::Bekletildi
                      : silinmis_mi(h)        ? Sonuc::Durum::Silindi
                      : reddedildi_mi(h)      ? Sonuc::Durum::Reddedildi
                                              : Sonuc::Durum::Ulasilamadi;
            s.hata = std::current_exception();
        }
    } catch (...) {
        s.durum = Sonuc::Durum::Ulasilamadi;
        s.hata = std::current_exception();
    }
    if (s.durum == Sonuc::Durum::Kaydedilmis)
        emit bildirici().kaydedildi(tur, s.govde, s.kayit);
    else if (s.durum == Sonuc::Durum::Reddedildi || s.durum == Sonuc::Durum::Silindi)
        emit bildirici().reddedildi(tur, s.govde);
    return s;
}

Bildirici& bildirici()
{
    static Bildirici b;
    return b;
}

} // namespace yanitsiz_istekler
