/*
 * Opens, checks and closes sessions stored in the oturum table. ac hands out a token and stores
 * its hash; dogrula hashes the presented token, finds the row, applies the expiry rules and builds
 * the acting user from the current kullanici row. Closing stamps kapanis and keeps the row, and a
 * stamped row no longer authenticates.
 */
#include "oturum.h"

#include "kripto.h"
#include "sunucu.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace oturum {

void kilitli(int saniye)
{
    Ret r(429, QStringLiteral("Çok fazla hatalı deneme. %1 saniye sonra tekrar deneyin.").arg(saniye));
    r.basliklar.append({"Retry-After", QByteArray::number(saniye)});
    throw r;
}

// Fills in only what the user row holds; oturum_id is left for dogrula to set.
Kimlik kimlik(const QJsonObject& s)
{
    Kimlik k;
    k.kullanici_id = s.value(QStringLiteral("id")).toString();
    k.kullanici_adi = s.value(QStringLiteral("kullanici_adi")).toString();
    k.ad_soyad = s.value(QStringLiteral("ad_soyad")).toString();
    k.tenant_id = s.value(QStringLiteral("tenant_id")).toString();
    k.rol = s.value(QStringLiteral("rol")).toString();
    const QJsonValue y = s.value(QStringLiteral("yetkiler"));
    // A null column leaves yetkiler at its default, while a text that does not parse as a JSON
    // array gives an empty list.
    if (y.isString()) {
        QStringList l;
        for (const QJsonValue& v : QJsonDocument::fromJson(y.toString().toUtf8()).array())
            l << v.toString();
        k.yetkiler = l;
    }
    return k;
}

std::optional<Kimlik> dogrula_istege_bagli(Baglam& b)
{
    try {
        return dogrula(b);
    } catch (const Ret&) {
        // Only Ret counts as "no user"; any other exception passes through to the caller.
        return std::nullopt;
    }
}

Kimlik dogrula(Baglam& b)
{
    const QByteArray baslik = b.istek ? b.istek->baslik("Authorization").trimmed() : QByteArray();
    // A missing header, another scheme or an empty token gets ACILMAMIS; from here on every
    // refusal gives SURESI_DOLDU, without telling which check failed.
    if (!baslik.startsWith("Bearer ") || baslik.mid(7).trimmed().isEmpty())
        throw Ret(401, ACILMAMIS);
    const QByteArray jeton = baslik.mid(7).trimmed();
    const QDateTime an = b.an();
    const QString simdi = SunucuSaati::damga(an);
    const auto o = tek_satir(b.db, QStringLiteral("SELECT * FROM oturum WHERE jeton_ozeti=?"), {kripto::sha256_hex(jeton)});
    if (!o || !o->value(QStringLiteral("kapanis")).isNull())
        throw Ret(401, SURESI_DOLDU);
    const auto bitis = SunucuSaati::damga_oku(o->value(QStringLiteral("bitis")).toString());
    const auto son = SunucuSaati::damga_oku(o->value(QStringLiteral("son_kullanim")).toString());
    // Both limits are exclusive: with an idle limit of 30 minutes and a last use at 10:00, the
    // session is refused from 10:30 on. A stamp that cannot be read counts as expired.
    if (!bitis || !son || *bitis <= an || son->addSecs(qint64(b.sunucu.ayarlar.oturum_bos_dakika) * 60) <= an)
        throw Ret(401, SURESI_DOLDU);
    // Read anew on each request, so deactivating a user or changing the role takes effect at the
    // next one.
    const auto k = tek_satir(b.db, QStringLiteral("SELECT * FROM kullanici WHERE id=?"), {o->value(QStringLiteral("kullanici_id")).toString()});
    if (!k || k->value(QStringLiteral("aktif")).toInt() != 1)
        throw Ret(401, SURESI_DOLDU);
    // The last use is written at most once a minute, to keep reads cheap; a read does not
    // wait for a write in hand for it (the next request writes it then).
    if (son->secsTo(an) >= 60 && b.db.yazma_dene()) {
        try {
            yurut(b.db, QStringLiteral("UPDATE oturum SET son_kullanim=? WHERE id=?"), {simdi, o->value(QStringLiteral("id")).toString()});
        } catch (...) {
            // The write turn taken by yazma_dene must be given back on failure too, before the
            // error goes on.
            b.db.yazma_birak();
            throw;
        }
        b.db.yazma_birak();
    }
    Kimlik kim = kimlik(*k);
    kim.oturum_id = o->value(QStringLiteral("id")).toString();
    return kim;
}

QString ac(Baglam& b, const QString& kullanici_id, const QString& tenant_id)
{
    // The token exists in clear only here and in the return value; it cannot be recovered from the
    // row later.
    const QString jeton = kripto::jeton_uret();
    const QDateTime an = b.an();
    // bitis is fixed at 24 hours after opening. dogrula moves only son_kullanim, so activity never
    // extends a session past that.
    yurut(b.db,
          QStringLiteral("INSERT INTO oturum (id, jeton_ozeti, kullanici_id, tenant_id, terminal, olusturma, son_kullanim, bitis) "
                         "VALUES (?,?,?,?,?,?,?,?)"),
          {kripto::uuid4(), kripto::sha256_hex(jeton.toLatin1()), kullanici_id, tenant_id,
           b.terminal.isEmpty() ? Deger() : Deger(b.terminal), SunucuSaati::damga(an), SunucuSaati::damga(an),
           SunucuSaati::damga(an.addSecs(24 * 3600))});
    return jeton;
}

void kapat(Baglam& b, const QString& oturum_id)
{
    // The null condition keeps the first closing time when a session is closed twice.
    yurut(b.db, QStringLiteral("UPDATE oturum SET kapanis=? WHERE id=? AND kapanis IS NULL"), {b.simdi(), oturum_id});
}

void hepsini_kapat(Baglam& b, const QString& kullanici_id, const QString& haric)
{
    // With no session to spare, "-" stands in for the id; ac gives sessions UUIDs, so it matches
    // none of them and all are closed.
    yurut(b.db, QStringLiteral("UPDATE oturum SET kapanis=? WHERE kullanici_id=? AND kapanis IS NULL AND id<>?"),
          {b.simdi(), kullanici_id, haric.isEmpty() ? QStringLiteral("-") : haric});
}

} // namespace oturum
