#include "istek_kaydi.h"

#include "denetim.h"
#include "kayit_ortak.h"
#include "kripto.h"
#include "oturum.h"
#include "sunucu.h"
#include "ondalik.h"
#include "veritabani.h"
#include "yanit.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace istek_kaydi {

const Tur SATIS{QStringLiteral("satis"), QStringLiteral("satış")};
const Tur ALIS{QStringLiteral("alis"), QStringLiteral("alış")};
const Tur KASA_HAREKETI{QStringLiteral("kasa_hareketi"), QStringLiteral("kasa hareketi")};
const Tur MASRAF_FISI{QStringLiteral("masraf_fisi"), QStringLiteral("masraf fişi")};
const Tur CARI{QStringLiteral("cari"), QStringLiteral("cari kartı")};
const Tur STOK_KARTI{QStringLiteral("stok_karti"), QStringLiteral("stok kartı")};
const Tur SIRKET{QStringLiteral("sirket"), QStringLiteral("şirket")};
const Tur DEPO{QStringLiteral("depo"), QStringLiteral("depo")};
const Tur KASA{QStringLiteral("kasa"), QStringLiteral("kasa")};
const Tur KULLANICI{QStringLiteral("kullanici"), QStringLiteral("kullanıcı")};
const Tur FIRE{QStringLiteral("fire"), QStringLiteral("fire kaydı")};

} // namespace istek_kaydi

namespace istek_kaydi_ic {

QJsonValue kanonik(const QJsonValue& v, const QSet<QString>& ondaliklar, const QString& anahtar = QString())
{
    if (v.isObject()) {
        QJsonObject r;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!it.value().isNull() && !it.value().isUndefined())
                r.insert(it.key(), kanonik(it.value(), ondaliklar, it.key()));
        return r;
    }
    if (v.isArray()) {
        QJsonArray a;
        for (const QJsonValue& e : v.toArray())
            a.append(kanonik(e, ondaliklar, anahtar));
        return a;
    }
    const bool kimlik = anahtar == QLatin1String("id") || anahtar.endsWith(QLatin1String("_id"));
    if ((kimlik || ondaliklar.contains(anahtar)) && v.isDouble()) {
        if (const auto d = Ondalik::ciftten(v.toDouble()))
            return d->sade_metin();
    }
    if (ondaliklar.contains(anahtar) && v.isString()) {
        const QString t = v.toString().trimmed();
        if (const auto d = Ondalik::oku(t.startsWith(QLatin1Char('+')) ? t.mid(1) : t))
            return d->sade_metin();
    }
    return v;
}

// The secrets of a body (the keys of `disarida` that are given) in one text: a JSON object
// of them, keys sorted. Absent, null and empty are alike: not given.
QString gizliler(const QJsonObject& govde, const QSet<QString>& disarida)
{
    QJsonObject o;
    for (const QString& k : disarida) {
        const QJsonValue v = govde.value(k);
        if (v.isUndefined() || v.isNull() || (v.isString() && v.toString().isEmpty()))
            continue;
        o.insert(k, v);
    }
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace istek_kaydi_ic

namespace istek_kaydi {

void farkli_govde(const Tur& tur, const QString& kayit_id)
{
    QJsonObject ek{{QStringLiteral("kod"), KOD_FARKLI_GOVDE}};
    if (!kayit_id.isEmpty())
        ek.insert(QStringLiteral("kayit_id"), kayit_id);
    cakisma(QStringLiteral("Bu istek kimliği farklı içerikli bir %1 için kullanılmış; sayfayı yenileyip yeniden kaydedin.").arg(tur.isim), ek);
}

void silinmis(const Tur& tur)
{
    cakisma(QStringLiteral("Bu istek kimliğiyle kaydedilen %1 daha sonra silinmiş.").arg(tur.isim),
            QJsonObject{{QStringLiteral("kod"), KOD_SILINMIS}});
}

std::optional<Istek> hazirla(const QJsonObject& govde, const QSet<QString>& ondaliklar, const QSet<QString>& disarida)
{
    const QJsonValue v = govde.value(QStringLiteral("istek_kimligi"));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        alan_hatasi(QStringLiteral("body"), QStringLiteral("istek_kimligi"), QStringLiteral("Metin olmalı."));
    const QString kimlik = v.toString().trimmed();
    if (kimlik.isEmpty())
        return std::nullopt;
    if (kimlik.size() > 100)
        alan_hatasi(QStringLiteral("body"), QStringLiteral("istek_kimligi"), QStringLiteral("İstek kimliği en fazla 100 karakter olabilir."));
    QJsonObject g = govde;
    for (const QString& k : disarida)
        g.remove(k);
    g.insert(QStringLiteral("istek_kimligi"), kimlik);
    Istek i;
    i.kimlik = kimlik;
    i.metin = QJsonDocument(istek_kaydi_ic::kanonik(g, ondaliklar).toObject()).toJson(QJsonDocument::Compact);
    i.ozet = QString::fromLatin1(QCryptographicHash::hash(i.metin, QCryptographicHash::Sha256).toHex());
    return i;
}

std::optional<Bulunan> bul(Baglam& b, const Istek& i, const Tur& tur, const QString& company_id)
{
    const auto k = tek_satir(b.db, QStringLiteral("SELECT * FROM istek_kayitlari WHERE istek_kimligi=?"), {i.kimlik});
    if (!k)
        return std::nullopt;
    // Another kind or company: nothing of that record is this request's to name.
    if (k->value(QStringLiteral("tur")).toString() != tur.kod || k->value(QStringLiteral("company_id")).toString() != company_id)
        farkli_govde(tur);
    if (k->value(QStringLiteral("kayit_id")).isNull())
        silinmis(tur);
    // The record this id made stands: the client corrects it instead of creating another.
    if (k->value(QStringLiteral("ozet")).toString() != i.ozet)
        farkli_govde(tur, k->value(QStringLiteral("kayit_id")).toString());
    return Bulunan{k->value(QStringLiteral("kayit_id")).toString(), k->value(QStringLiteral("uyari")).toString()};
}

void kaydet(Baglam& b, const Istek& i, const Tur& tur, const QString& company_id, const QString& kayit_id, const QString& uyari)
{
    yurut(b.db,
          QStringLiteral("INSERT INTO istek_kayitlari (istek_kimligi, tur, company_id, kayit_id, govde, ozet, uyari, olusturma_tarihi) "
                         "VALUES (?,?,?,?,?,?,?,?)"),
          {i.kimlik, tur.kod, company_id, kayit_id, QString::fromUtf8(i.metin), i.ozet, uyari.isEmpty() ? Deger() : Deger(uyari), b.simdi()});
}

void kayit_silindi(Baglam& b, const Tur& tur, const QString& kayit_id)
{
    yurut(b.db, QStringLiteral("UPDATE istek_kayitlari SET kayit_id=NULL WHERE tur=? AND kayit_id=?"), {tur.kod, kayit_id});
}

void kayit_geri_geldi(Baglam& b, const Tur& tur, const QJsonObject& satir)
{
    const QJsonValue kimlik = satir.value(QStringLiteral("istek_kimligi"));
    if (!kimlik.isString())
        return;
    yurut(b.db, QStringLiteral("UPDATE istek_kayitlari SET kayit_id=? WHERE istek_kimligi=? AND tur=? AND kayit_id IS NULL"),
          {satir.value(QStringLiteral("id")).toString(), kimlik.toString(), tur.kod});
}

Yanit kart_olustur(Baglam& b, const Tur& tur, const QString& tablo, const std::function<QJsonObject(const QJsonObject&)>& kayit_yap,
                   const std::function<QJsonObject(Baglam&, const QJsonObject&)>& olustur, const KartKurali& kural)
{
    const QJsonObject g = b.govde();
    const auto istek = hazirla(g, {}, kural.disarida);
    if (!istek) {
        if (kural.kilitsiz_hazirla)
            b.kilitsiz(kural.kilitsiz_hazirla);
        return kayit::islemde_olustur(b, g, olustur);
    }
    const QString sirket = g.value(QStringLiteral("company_id")).toString().trimmed();
    // A card of the whole business is kept under the business: another's id is a 409.
    const QString kapsam = sirket.isEmpty() ? b.tenant() : sirket;
    // Inside the open transaction: the company first (an id of another business is looked
    // up nowhere), then the id; gives the card a stored request made.
    auto ara = [&]() -> std::optional<QJsonObject> {
        if (!sirket.isEmpty() && !tek_satir(b.db, QStringLiteral("SELECT id FROM sirket WHERE id=? AND tenant_id=?"), {sirket, b.tenant()}))
            bulunamadi(QStringLiteral("Şirket bulunamadı."));
        const auto k = bul(b, *istek, tur, kapsam);
        if (!k)
            return std::nullopt;
        const auto satir = tek_satir(b.db, QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(tablo), {k->kayit_id});
        if (!satir)
            silinmis(tur);
        return satir;
    };
    auto olustur_ve_kaydet = [&](const QString& gizli_ozet) {
        QJsonObject govde_ = g;
        govde_.remove(QStringLiteral("istek_kimligi"));
        const QJsonObject r = olustur(b, govde_);
        kaydet(b, *istek, tur, kapsam, r.value(QStringLiteral("id")).toString());
        if (!gizli_ozet.isEmpty())
            yurut(b.db, QStringLiteral("UPDATE istek_kayitlari SET gizli_ozet=? WHERE istek_kimligi=?"), {gizli_ozet, istek->kimlik});
        return r;
    };
    const bool gizli = !kural.disarida.isEmpty();
    if (!gizli && !kural.kilitsiz_hazirla) {
        // BEGIN IMMEDIATE before the lookup: of two identical requests the second finds the first.
        Islem t(b.db);
        if (const auto satir = ara())
            return Yanit::tamam(kayit_yap(*satir));
        const QJsonObject r = olustur_ve_kaydet(QString());
        t.onayla();
        return Yanit::olusturuldu(r);
    }

    // With slow work to do: look the id up, do the work with the lock let go, look again
    // (another request of the same id may have made the card meanwhile: this one is then a
    // repeat of it), and only then write.
    const QString gizli_metin = gizli ? istek_kaydi_ic::gizliler(g, kural.disarida) : QString();
    QString gizli_ozet;
    bool hazir = false;
    for (;;) {
        {
            Islem t(b.db);
            if (const auto satir = ara()) {
                if (!gizli)
                    return Yanit::tamam(kayit_yap(*satir));
                break;
            }
            if (hazir) {
                const QJsonObject r = olustur_ve_kaydet(gizli_ozet);
                t.onayla();
                return Yanit::olusturuldu(r);
            }
        }   // nothing written: the transaction ends, so the lock can be let go
        const int kdf = b.sunucu.ayarlar.kdf_turu;
        b.kilitsiz([&] {
            if (kural.kilitsiz_hazirla)
                kural.kilitsiz_hazirla();
            if (gizli)
                gizli_ozet = kripto::parola_ozeti(gizli_metin, kdf);
        });
        hazir = true;
    }

    // A repeat, judged by the first request's own digest, never by the card's secrets of today
    // (a guess of a password set since learns nothing), and counted as a login is.
    const auto ozet = metin_degeri(b.db, QStringLiteral("SELECT gizli_ozet FROM istek_kayitlari WHERE istek_kimligi=?"), {istek->kimlik});
    if (!ozet || ozet->isEmpty())
        farkli_govde(tur);   // no digest kept: nothing to guess, nothing to count
    const QString anahtar = b.tenant() + QLatin1Char('\n') + istek->kimlik;
    GirisKisitlayici& kisit = b.sunucu.kisitlayici;
    int kilit_sn = 0;
    bool ayni = false, kilitlendi = false;
    b.kilitsiz([&] {
        const GirisKisitlayici::Deneme d = kisit.tekrar_dene(anahtar, b.an().toMSecsSinceEpoch());
        kilit_sn = d.kilit_sn;
        if (kilit_sn > 0)
            return;
        try {
            ayni = kripto::parola_dogru(gizli_metin, *ozet);
        } catch (...) {
            kisit.tekrar_bitti(anahtar, std::nullopt, b.an().toMSecsSinceEpoch());
            throw;
        }
        kilitlendi = kisit.tekrar_bitti(anahtar, ayni, b.an().toMSecsSinceEpoch());
    });
    if (kilit_sn > 0)
        oturum::kilitli(kilit_sn);
    if (!ayni) {
        if (kilitlendi) {
            // Noted once, as a login lock is.
            Islem t(b.db);
            denetim::yaz(b, {QStringLiteral("giris"), QStringLiteral("oturum"), {}, {},
                             QStringLiteral("Hatalı gizli bilgi denemeleri nedeniyle bir %1 isteği geçici olarak kilitlendi: istek kimliği %2").arg(tur.isim, istek->kimlik),
                             {}, {}, {}, {}});
            t.onayla();
        }
        // Its card is not named: which secrets it carried is what a guess is after.
        farkli_govde(tur);
    }
    // The card as it is now (it may have been deleted while the check ran).
    Islem t(b.db);
    const auto satir = ara();
    if (!satir)
        farkli_govde(tur);   // cannot be: a request record is never removed
    return Yanit::tamam(kayit_yap(*satir));
}

} // namespace istek_kaydi
