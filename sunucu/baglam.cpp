/*
 * Answers what a handler asks about its request. The raw body is parsed on first use and kept, and
 * the plain object is derived from that parse and kept too, so the body calls may come in any
 * order. Checks on rights and tenant go through kim() and need `ben` to be filled first. A failed
 * check ends the handler with an exception, except for field errors added to a Govde, which are
 * collected. Without a request, the input reads as empty.
 */
#include "baglam.h"

#include "sunucu.h"

#include <QJsonDocument>

bool Kimlik::yetkili(const QString& kod) const
{
    // A missing list grants every right, an empty list none; whoever fills a Kimlik must keep the
    // two apart.
    if (sistem || admin() || !yetkiler)
        return true;
    return yetkiler->contains(kod);
}

namespace yetki {

const QStringList& kodlar()
{
    static const QStringList l{QStringLiteral("alis"),     QStringLiteral("satis"),    QStringLiteral("stok"),
                               QStringLiteral("kasa"),     QStringLiteral("masraf"),   QStringLiteral("raporlar"),
                               QStringLiteral("defter"),   QStringLiteral("kayitlar"), QStringLiteral("devir"),
                               QStringLiteral("yedek"),    QStringLiteral("tanimlar"), QStringLiteral("ayarlar")};
    return l;
}

QString etiket(const QString& kod)
{
    static const QMap<QString, QString> e{
        {QStringLiteral("alis"), QStringLiteral("Alış")},
        {QStringLiteral("satis"), QStringLiteral("Satış")},
        {QStringLiteral("stok"), QStringLiteral("Stok")},
        {QStringLiteral("kasa"), QStringLiteral("Kasa / Cari")},
        {QStringLiteral("masraf"), QStringLiteral("Masraf fişleri")},
        {QStringLiteral("raporlar"), QStringLiteral("Raporlar")},
        {QStringLiteral("defter"), QStringLiteral("Not defteri")},
        {QStringLiteral("kayitlar"), QStringLiteral("İşlem kayıtları")},
        {QStringLiteral("devir"), QStringLiteral("Dönem devri")},
        {QStringLiteral("yedek"), QStringLiteral("Yedekleme")},
        {QStringLiteral("tanimlar"), QStringLiteral("Tanım kartları (düzenleme)")},
        {QStringLiteral("ayarlar"), QStringLiteral("Ayarlar")},
    };
    // An unknown code serves as its own label, so a refusal still names something.
    return e.value(kod, kod);
}

} // namespace yetki

Baglam::Baglam(Sunucu& s, const Istek* i)
    : sunucu(s), db(s.db), istek(i)
{
    if (istek) {
        const QByteArray t = istek->baslik("X-Terminal").trimmed();
        // The comparison is exact after trimming; any other value, such as "Ana", leaves
        // `terminal` empty.
        if (t == "ana" || t == "kasiyer")
            terminal = QString::fromLatin1(t);
    }
}

// The clock is read anew on each call, also through simdi() and bugun(). A handler that needs one
// moment for several fields must keep the value.
QDateTime Baglam::an() const { return sunucu.saat.simdi(); }
QString Baglam::simdi() const { return SunucuSaati::damga(an()); }
QDate Baglam::bugun() const { return an().date(); }

const json_ham::Cozum& Baglam::ham_govde()
{
    if (!ham_) {
        json_ham::Cozum c;
        // Without a request this is a temporary, which the reference keeps alive to the end of the
        // block.
        const QByteArray& g = istek ? istek->govde : QByteArray();
        // Every body of these paths is an object: anything else is refused unread.
        const qsizetype ilk = [&] {
            qsizetype i = 0;
            while (i < g.size() && (g[i] == ' ' || g[i] == '\t' || g[i] == '\n' || g[i] == '\r'))
                ++i;
            return i;
        }();
        // Undefined marks a refused body. It is stored like a good result, so the body is not
        // examined again.
        if (ilk >= g.size() || g[ilk] != '{' || !json_ham::coz(g, c))
            c.deger = QJsonValue(QJsonValue::Undefined);
        ham_ = std::move(c);
    }
    return *ham_;
}

const QJsonObject& Baglam::govde()
{
    if (!govde_) {
        const json_ham::Cozum& c = ham_govde();
        // govde_ stays unset when this throws, so a later call refuses the body again.
        if (!c.deger.isObject())
            alan_hatasi(QStringLiteral("body"), QString(), QStringLiteral("Gövde geçerli bir JSON nesnesi olmalı."));
        govde_ = c.deger.toObject();
    }
    return *govde_;
}

QJsonObject Baglam::govde_kesin(const QStringList& anahtarlar)
{
    QJsonObject g = govde();
    for (const QString& k : anahtarlar) {
        const QJsonValue v = g.value(k);
        // A number sent as 12.50 becomes the text "12.50"; strings and missing keys stay as they
        // are. The change is made on a copy, so govde() still gives the number.
        if (v.isDouble())
            g.insert(k, ham_govde().sayilar.value(json_ham::yol(QString(), k)));
    }
    return g;
}

const QJsonObject& Baglam::govde_istege_bagli()
{
    // Filling govde_ here makes govde() return at once, without reaching the raw body, which it
    // would refuse for being empty.
    if (!govde_ && (!istek || istek->govde.trimmed().isEmpty()))
        govde_ = QJsonObject();
    return govde();
}

QString Baglam::sorgu(const QString& anahtar) const { return istek ? istek->sorgu.value(anahtar) : QString(); }
QString Baglam::parametre(const QString& ad) const { return istek ? istek->parametreler.value(ad) : QString(); }
QString Baglam::uzak_adres() const { return istek ? istek->uzak_adres : QString(); }

const Kimlik& Baglam::kim() const
{
    if (!ben)
        throw Ret(401, QStringLiteral("Oturum açılmamış."));
    return *ben;
}

void Baglam::yetki_gerek(const QStringList& herhangi) const
{
    const Kimlik& k = kim();
    for (const QString& kod : herhangi)
        if (k.yetkili(kod))
            return;
    // Only the first code is named, so the caller's order decides the message. An empty list
    // refuses everyone, admins too.
    throw Ret(403, QStringLiteral("Bu işlem için yetkiniz yok: %1.").arg(yetki::etiket(herhangi.value(0))));
}

void Baglam::admin_gerek(const QString& mesaj) const
{
    const Kimlik& k = kim();
    if (k.sistem || k.admin())
        return;
    throw Ret(403, mesaj.isEmpty() ? QStringLiteral("Kullanıcı kartlarını yalnızca yöneticiler düzenleyebilir.") : mesaj);
}

QJsonObject Baglam::sirket(const QString& id) const
{
    // The tenant is part of the query, so another business's company gives the same 404 as an id
    // that does not exist.
    const auto s = tek_satir(db, QStringLiteral("SELECT * FROM sirket WHERE id=? AND tenant_id=?"), {id, tenant()});
    if (!s)
        bulunamadi(QStringLiteral("Şirket bulunamadı."));
    return *s;
}

QString Baglam::sorgu_sirketi()
{
    const QString id = sorgu(QStringLiteral("company_id")).trimmed();
    if (id.isEmpty())
        alan_hatasi(QStringLiteral("query"), QStringLiteral("company_id"), mesaj::SIRKET_SECILMEDI);
    // Called only for its 404; the row is not needed.
    sirket(id);
    return id;
}

void Baglam::sorgu_kiracisi() const
{
    const QString t = sorgu(QStringLiteral("tenant_id")).trimmed();
    if (!t.isEmpty() && t != tenant())
        bulunamadi();
}

void Baglam::govde_kiracisi(Govde& g) const
{
    const auto t = g.kimlik(QStringLiteral("tenant_id"));
    // Collected and not thrown, so it is reported together with the body's other field errors.
    if (t && *t != tenant())
        g.hatalar().govde(QStringLiteral("tenant_id"), QStringLiteral("Kiracı oturumdaki işletmeyle uyuşmuyor."));
}

QString Baglam::govde_sirketi(Govde& g) const
{
    const auto id = g.kimlik(QStringLiteral("company_id"));
    if (!id) {
        // A field that already has an error keeps that one and does not get a second.
        if (!g.hatalar().var(QStringLiteral("company_id")))
            g.hatalar().govde(QStringLiteral("company_id"), mesaj::SIRKET_SECILMEDI);
        // The caller must raise the collected errors before it uses this empty id.
        return QString();
    }
    // The other field errors come first; an unknown company is a 404 of its own.
    if (!tek_satir(db, QStringLiteral("SELECT id FROM sirket WHERE id=? AND tenant_id=?"), {*id, tenant()})) {
        g.hatalar().firlat();
        bulunamadi(QStringLiteral("Şirket bulunamadı."));
    }
    return *id;
}

