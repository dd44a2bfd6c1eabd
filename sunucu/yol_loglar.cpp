// The audit log ("/loglar"): the business's entries with filters, and the undo of a deletion
// that recreates the deleted rows with their original ids exactly once.

#include "denetim.h"
#include "sunucu.h"
#include "yollar.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace loglar_ic {

// Each filter adds its SQL fragment and its bound value in the same step, so the placeholders in
// sql and the entries in d must keep the same order. Complaints about dates and the limit gather
// in h and are raised together before the query runs.
Yanit liste(Baglam& b)
{
    b.yetki_gerek({QStringLiteral("kayitlar")});
    b.sorgu_kiracisi();
    AlanHatalari h;
    QString sql = QStringLiteral("SELECT * FROM denetim_kaydi WHERE tenant_id=?");
    QList<Deger> d{b.tenant()};
    const QString sirket = b.sorgu(QStringLiteral("company_id")).trimmed();
    if (!sirket.isEmpty()) {
        b.sirket(sirket);
        // The company's entries and the business-wide ones (logins, users, lists, ...).
        sql += QStringLiteral(" AND (company_id=? OR company_id IS NULL)");
        d << sirket;
    }
    // Only the first ten characters of the stamp, its day, are compared, so both ends are
    // inclusive: with bitis=2024-03-05 an entry made that afternoon still passes, while the full
    // stamp, being the longer text, would sort after the bound.
    for (const auto& [anahtar, kosul] : {std::pair{QStringLiteral("baslangic"), QStringLiteral(" AND substr(olusturma_tarihi,1,10)>=?")},
                                         std::pair{QStringLiteral("bitis"), QStringLiteral(" AND substr(olusturma_tarihi,1,10)<=?")}}) {
        const QString v = b.sorgu(anahtar).trimmed();
        if (v.isEmpty())
            continue;
        if (const auto t = deger::tarih_oku(v)) {
            sql += kosul;
            d << deger::tarih_yaz(*t);
        } else {
            h.sorgu(anahtar, QStringLiteral("Tarih yyyy-MM-dd biçiminde olmalı."));
        }
    }
    // Each name serves as both query parameter and column name. Only these fixed names are spliced
    // into the SQL; the value from the request is bound.
    for (const QString& anahtar : {QStringLiteral("islem"), QStringLiteral("varlik"), QStringLiteral("kullanici_id")}) {
        const QString v = b.sorgu(anahtar).trimmed();
        if (!v.isEmpty()) {
            sql += QStringLiteral(" AND %1=?").arg(anahtar);
            d << v;
        }
    }
    const QString arama = b.sorgu(QStringLiteral("arama")).trimmed();
    if (!arama.isEmpty()) {
        // In SQL a NULL joined with || makes the whole text NULL, so without coalesce an entry
        // lacking a detay could never match. instr takes % and _ literally, unlike LIKE.
        sql += QStringLiteral(" AND instr(tr_katla(coalesce(ozet,'') || ' ' || coalesce(detay,'') || ' ' || coalesce(kullanici_adi,'')), tr_katla(?)) > 0");
        d << arama;
    }
    int limit = 1000;
    const QString l = b.sorgu(QStringLiteral("limit")).trimmed();
    if (!l.isEmpty()) {
        bool tamam = false;
        limit = l.toInt(&tamam);
        if (!tamam || limit < 1 || limit > 5000)
            h.sorgu(QStringLiteral("limit"), QStringLiteral("Sınır 1 ile 5000 arasında olmalı."));
    }
    h.firlat();
    // The highest rowids come first, so the limit cuts off the entries with the lowest ones.
    sql += QStringLiteral(" ORDER BY rowid DESC LIMIT ?");
    d << limit;
    QJsonArray a;
    for (const QJsonObject& s : satirlar(b.db, sql, d))
        a.append(denetim::kayit(s));
    return Yanit::tamam(a);
}

// A stamp that cannot be parsed is returned as it is, so the message still shows something.
QString zaman_metni(const QString& damga)
{
    const auto an = SunucuSaati::damga_oku(damga);
    return an ? an->toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : damga;
}

Yanit geri_al(Baglam& b)
{
    const QString id = b.parametre(QStringLiteral("id"));
    Islem t(b.db);
    const auto g = tek_satir(b.db, QStringLiteral("SELECT * FROM denetim_kaydi WHERE id=? AND tenant_id=?"), {id, b.tenant()});
    if (!g)
        bulunamadi(QStringLiteral("Log kaydı bulunamadı."));
    const QString varlik = g->value(QStringLiteral("varlik")).toString();
    const denetim::GeriAlinabilir* tur = denetim::geri_alinabilir(varlik);
    // tur is null when no undo is registered for the varlik; this test must stay ahead of every
    // use of tur.
    if (g->value(QStringLiteral("islem")).toString() != QLatin1String("silme") || g->value(QStringLiteral("anlik_goruntu")).isNull() || !tur)
        cakisma(QStringLiteral("Bu kayıt geri alınamaz; yalnızca silme işlemleri geri alınabilir."));
    if (!g->value(QStringLiteral("geri_alindi")).isNull())
        cakisma(QStringLiteral("Bu silme zaten geri alındı (%1).").arg(zaman_metni(g->value(QStringLiteral("geri_alindi")).toString())));
    b.yetki_gerek({QStringLiteral("kayitlar")});
    // Besides the log permission, the type's own is required. It depends on the entry, which is
    // why the entry is read first.
    tur->yetki(b);

    const QJsonObject goruntu = QJsonDocument::fromJson(g->value(QStringLiteral("anlik_goruntu")).toString().toUtf8()).object();
    QJsonObject satir = goruntu.value(QStringLiteral("satir")).toObject();
    // The row comes back only into the business it was deleted from.
    if (satir.value(QStringLiteral("tenant_id")).toString() != b.tenant())
        bulunamadi(QStringLiteral("Log kaydı bulunamadı."));
    // hazirla gets the row by reference and may change it, for example clearing a link to a
    // document that is gone. The insert and the later hooks use the changed row.
    tur->hazirla(b, satir, goruntu);
    denetim::satir_ekle(b.db, goruntu.value(QStringLiteral("tablo")).toString(), satir);
    for (const QJsonValue& v : goruntu.value(QStringLiteral("alt")).toArray()) {
        const QJsonObject a = v.toObject();
        denetim::satir_ekle(b.db, a.value(QStringLiteral("tablo")).toString(), a.value(QStringLiteral("satir")).toObject());
    }
    if (tur->geri_yukle)
        tur->geri_yukle(b, satir, goruntu);
    if (tur->sonra)
        tur->sonra(b, satir);
    // The mark is conditional and in the same transaction as the insert: a second undo (or a
    // repeat after a lost reply) finds it and changes nothing.
    if (yurut(b.db, QStringLiteral("UPDATE denetim_kaydi SET geri_alindi=?, geri_alan_kullanici_adi=? WHERE id=? AND geri_alindi IS NULL"),
              {b.simdi(), b.kim().kullanici_adi, id})
        != 1)
        cakisma(QStringLiteral("Bu silme zaten geri alındı."));
    const QString kayit_id = satir.value(QStringLiteral("id")).toString();
    // This entry is an "ekleme", so the check above refuses to undo the undo itself.
    denetim::yaz(b, {QStringLiteral("ekleme"), varlik, kayit_id, g->value(QStringLiteral("company_id")).toString(),
                     QStringLiteral("Silme geri alındı: %1").arg(g->value(QStringLiteral("ozet")).toString()), QStringLiteral("Log kaydı %1").arg(id), {}, {}, {}});
    const QJsonObject kayit = tur->kayit(b, kayit_id);
    t.onayla();
    return Yanit::olusturuldu(kayit);
}

} // namespace loglar_ic

void log_yollari(Yonlendirici& y)
{
    y.ekle(QStringLiteral("GET"), QStringLiteral("/loglar"), Erisim::Oturumlu, loglar_ic::liste);
    y.ekle(QStringLiteral("POST"), QStringLiteral("/loglar/{id}/geri-al"), Erisim::Oturumlu, loglar_ic::geri_al);
}
