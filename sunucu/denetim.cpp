/*
 * Writes audit entries and supports undoing deletions. Callers snapshot rows as JSON before
 * deleting them and pass that JSON to the entry, and the same row objects can later be inserted
 * again. Two static maps, filled by the registration functions, answer which records still point
 * at a row and how a deleted kind is brought back. The text helpers turn JSON records into the
 * readable lines stored as an entry's detail.
 */
#include "denetim.h"

#include "kripto.h"
#include "sunucu.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

namespace denetim_ic {
struct Kullanim {
    QString isim;
    QString sql;
};
// The outer key is the table and the inner key the noun, so the checks run in noun order, not in
// the order they were registered. The map is built on the first call, so registration works
// however early it runs.
QMap<QString, QMap<QString, Kullanim>>& kullanimlar()
{
    static QMap<QString, QMap<QString, Kullanim>> m;
    return m;
}
QMap<QString, denetim::GeriAlinabilir>& geri_alinabilirler()
{
    static QMap<QString, denetim::GeriAlinabilir> m;
    return m;
}

// Null, missing and empty text all give the same dash, so both sides of a change line stay
// visible.
QString deger_metni(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("—");
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("evet") : QStringLiteral("hayır");
    case QJsonValue::Double:
        // Seventeen significant digits tell any two doubles apart: 1250 stays 1250, while 0.1
        // reads 0.10000000000000001.
        return QString::number(v.toDouble(), 'g', 17);
    case QJsonValue::String:
        return v.toString().isEmpty() ? QStringLiteral("—") : v.toString();
    case QJsonValue::Array: {
        QStringList l;
        // Elements go through the same function, so a null inside a list shows as a dash.
        for (const QJsonValue& e : v.toArray())
            l << deger_metni(e);
        return l.join(QStringLiteral(", "));
    }
    default:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    }
}
} // namespace denetim_ic

namespace denetim {

QString yaz(Baglam& b, const DenetimGirdisi& g)
{
    const QString id = kripto::uuid4();
    QString tenant, kullanici_id, kullanici_adi;
    if (b.ben) {
        tenant = b.ben->tenant_id;
        kullanici_id = b.ben->kullanici_id;
        kullanici_adi = b.ben->kullanici_adi;
    }
    // Values given in the entry win over the acting user's. The user id has no such override, so
    // it stays empty when nobody is logged in.
    if (g.tenant_id)
        tenant = *g.tenant_id;
    if (g.kullanici_adi)
        kullanici_adi = *g.kullanici_adi;
    // Optional columns get null instead of empty text; `kayit` relies on this when it tests for
    // null.
    auto bos_null = [](const QString& s) { return s.isEmpty() ? Deger() : Deger(s); };
    // The values are bound by position, so a new column must be added at the same place in the
    // column list, the question marks and the value list.
    yurut(b.db,
          QStringLiteral("INSERT INTO denetim_kaydi (id, tenant_id, company_id, olusturma_tarihi, kullanici_id, kullanici_adi, "
                         "terminal, islem, varlik, kayit_id, ozet, detay, anlik_goruntu) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          {id, bos_null(tenant), bos_null(g.company_id), b.simdi(), bos_null(kullanici_id), bos_null(kullanici_adi),
           bos_null(b.terminal), g.islem, g.varlik, bos_null(g.kayit_id), g.ozet, bos_null(g.detay),
           g.anlik_goruntu ? Deger(QString::fromUtf8(QJsonDocument(*g.anlik_goruntu).toJson(QJsonDocument::Compact))) : Deger()});
    return id;
}

// Must run before the rows are deleted: a row that is gone gives an empty `satir` and no error.
// Table names and conditions are put into the SQL as text, so they must be constants of the
// program; only the id and `deger` are bound.
QJsonObject anlik_goruntu(Veritabani& db, const QString& tablo, const QString& id, const QList<AltSatirlar>& alt)
{
    const auto satir = tek_satir(db, QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(tablo), {id});
    QJsonArray altlar;
    // The groups keep the order of `alt` and the rows within each group their rowid order, so
    // reinserting from first to last repeats that order. Each row carries its table's name because
    // the list is flat.
    for (const AltSatirlar& a : alt)
        for (const QJsonObject& s : satirlar(db, QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid").arg(a.tablo, a.kosul), {a.deger}))
            altlar.append(QJsonObject{{QStringLiteral("tablo"), a.tablo}, {QStringLiteral("satir"), s}});
    return QJsonObject{{QStringLiteral("sema"), 1},
                       {QStringLiteral("tablo"), tablo},
                       {QStringLiteral("satir"), satir.value_or(QJsonObject())},
                       {QStringLiteral("alt"), altlar}};
}

// The keys become the column names, so a column missing from `satir` gets the table's default.
// {"ad": "X", "id": "7"} gives (ad,id) VALUES (?,?). At least one key is needed, as SQLite takes
// no empty column list.
void satir_ekle(Veritabani& db, const QString& tablo, const QJsonObject& satir)
{
    QStringList sutunlar, yerler;
    QList<Deger> degerler;
    for (auto it = satir.begin(); it != satir.end(); ++it) {
        sutunlar << it.key();
        yerler << QStringLiteral("?");
        degerler << json_degeri(it.value());
    }
    yurut(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tablo, sutunlar.join(QLatin1Char(',')), yerler.join(QLatin1Char(','))),
          degerler);
}

QString degisiklikler(const QJsonObject& eski, const QJsonObject& yeni, const QStringList& anahtarlar, const QStringList& gizli)
{
    QStringList satirlar_;
    for (const QString& k : anahtarlar) {
        const QJsonValue e = eski.value(k), y = yeni.value(k);
        // A secret is listed whenever the new record carries it, without a comparison, and neither
        // value reaches the text.
        if (gizli.contains(k)) {
            if (yeni.contains(k))
                satirlar_ << QStringLiteral("%1: (değişti)").arg(k);
            continue;
        }
        // A stored null and a key absent from the new record both mean no value, so the pair is
        // not a change.
        if (e == y || (e.isNull() && y.isUndefined()))
            continue;
        satirlar_ << QStringLiteral("%1: %2 → %3").arg(k, denetim_ic::deger_metni(e), denetim_ic::deger_metni(y));
    }
    return satirlar_.join(QLatin1Char('\n'));
}

QString alanlar(const QJsonObject& kayit, const QStringList& anahtarlar)
{
    QStringList l;
    for (const QString& k : anahtarlar) {
        // Zero and false count as values and are kept; only null, missing and empty text are left
        // out.
        const QJsonValue v = kayit.value(k);
        if (v.isNull() || v.isUndefined() || (v.isString() && v.toString().isEmpty()))
            continue;
        l << QStringLiteral("%1: %2").arg(k, denetim_ic::deger_metni(v));
    }
    return l.join(QLatin1Char('\n'));
}

void kullanim_kaydet(const QString& tablo, const QString& isim, const QString& sayma_sql)
{
    // Registering the same noun for a table again replaces its query.
    denetim_ic::kullanimlar()[tablo][isim] = denetim_ic::Kullanim{isim, sayma_sql};
}

QString kullanim(Veritabani& db, const QString& tablo, const QString& id)
{
    QStringList parcalar;
    const auto& m = denetim_ic::kullanimlar()[tablo];
    for (const auto& k : m) {
        // Runs one query per registered check with the id as its only parameter. Counts of 0 and 5
        // leave just the second in the text.
        const qint64 n = sayi(db, k.sql, {id});
        if (n > 0)
            parcalar << QStringLiteral("%1 %2").arg(n).arg(k.isim);
    }
    return parcalar.join(QStringLiteral(", "));
}

void geri_alinabilir_kaydet(const GeriAlinabilir& g) { denetim_ic::geri_alinabilirler().insert(g.varlik, g); }

// The pointer leads into the static map, so the caller does not own it. An unregistered kind gives
// nullptr.
const GeriAlinabilir* geri_alinabilir(const QString& varlik)
{
    const auto& m = denetim_ic::geri_alinabilirler();
    const auto it = m.constFind(varlik);
    return it == m.constEnd() ? nullptr : &it.value();
}

QJsonObject kayit(const QJsonObject& s)
{
    const bool silme = s.value(QStringLiteral("islem")).toString() == QLatin1String("silme");
    // A missing key is undefined, not null, so the row must be read with both the `anlik_goruntu`
    // and `geri_alindi` columns. Without them the first would count as present and the second as
    // already undone.
    const bool goruntu = !s.value(QStringLiteral("anlik_goruntu")).isNull();
    const bool geri_alindi = !s.value(QStringLiteral("geri_alindi")).isNull();
    // The snapshot itself is not passed on; the reply only tells through `geri_alinabilir` whether
    // an undo is possible.
    return QJsonObject{
        {QStringLiteral("id"), s.value(QStringLiteral("id"))},
        {QStringLiteral("olusturma_tarihi"), s.value(QStringLiteral("olusturma_tarihi"))},
        {QStringLiteral("kullanici_adi"), s.value(QStringLiteral("kullanici_adi"))},
        {QStringLiteral("kullanici_id"), s.value(QStringLiteral("kullanici_id"))},
        {QStringLiteral("terminal"), s.value(QStringLiteral("terminal"))},
        {QStringLiteral("islem"), s.value(QStringLiteral("islem"))},
        {QStringLiteral("varlik"), s.value(QStringLiteral("varlik"))},
        {QStringLiteral("ozet"), s.value(QStringLiteral("ozet"))},
        {QStringLiteral("detay"), s.value(QStringLiteral("detay"))},
        {QStringLiteral("geri_alinabilir"), silme && goruntu && !geri_alindi},
        {QStringLiteral("kayit_id"), s.value(QStringLiteral("kayit_id"))},
        {QStringLiteral("company_id"), s.value(QStringLiteral("company_id"))},
        {QStringLiteral("tenant_id"), s.value(QStringLiteral("tenant_id"))},
        {QStringLiteral("geri_alindi"), s.value(QStringLiteral("geri_alindi"))},
    };
}

} // namespace denetim
