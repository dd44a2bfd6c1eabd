#include "istek_kaydi.h"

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

} // namespace istek_kaydi_ic

namespace istek_kaydi {

std::optional<Istek> hazirla(const QJsonObject& govde, const QSet<QString>& ondaliklar)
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
    if (k->value(QStringLiteral("tur")).toString() != tur.kod || k->value(QStringLiteral("company_id")).toString() != company_id
        || k->value(QStringLiteral("ozet")).toString() != i.ozet)
        cakisma(QStringLiteral("Bu istek kimliği farklı içerikli bir %1 için kullanılmış; sayfayı yenileyip yeniden kaydedin.").arg(tur.isim));
    if (k->value(QStringLiteral("kayit_id")).isNull())
        cakisma(QStringLiteral("Bu istek kimliğiyle kaydedilen %1 daha sonra silinmiş.").arg(tur.isim));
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

} // namespace istek_kaydi
