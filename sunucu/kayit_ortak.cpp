/*
 * Steps shared by the code that creates, lists, changes and deletes records: shaping database rows
 * for replies, settling fields the server controls, and running the SQL with its checks. Table,
 * column and sort names are put into the SQL text, because placeholders can't stand for them; they
 * must come from code, not from a request. Values are bound. Apart from `islemde_olustur`, the
 * functions here open no transaction, so callers that need several writes to stand or fall
 * together must open one.
 */
#include "kayit_ortak.h"

#include "denetim.h"
#include "json_yazici.h"
#include "sunucu.h"

#include <QJsonArray>

namespace kayit {

// The column's bytes go to the writer as UTF-8, without a `QString` in between.
void sutun_metni_ya_da_null(JsonYazici& y, const Sorgu& s, int i)
{
    if (s.bos_mu(i))
        y.bos();
    else
        y.utf8(s.utf8(i));
}

// Works on its own copy of the row. For the `mantiksal` keys only the number 1 becomes true; 0, 2
// and null become false, and a key the row lacks is not added. Removal comes last, so a key in
// both lists is gone.
QJsonObject satirdan(QJsonObject satir, const QStringList& mantiksal, const QStringList& cikar)
{
    for (const QString& k : mantiksal)
        if (satir.contains(k))
            satir.insert(k, satir.value(k).toInt() == 1);
    for (const QString& k : cikar)
        satir.remove(k);
    return satir;
}

// The body's creation time counts only when `b.tohum` is set; otherwise, or when none is given,
// the current time is used. An unreadable one is recorded as an error on the body and the current
// time is still returned, so the caller has to look at the recorded errors.
QString olusturma_damgasi(Baglam& b, Govde& g)
{
    if (!b.tohum) {
        g.sunucunun({QStringLiteral("id"), QStringLiteral("olusturma_tarihi")});
        return b.simdi();
    }
    g.sunucunun({QStringLiteral("id")});
    const auto m = g.metin(QStringLiteral("olusturma_tarihi"));
    if (!m)
        return b.simdi();
    if (const auto d = damga_metni(*m))
        return *d;
    g.hatalar().govde(QStringLiteral("olusturma_tarihi"), QStringLiteral("Tarih ya da ofsetli zaman olmalı."));
    return b.simdi();
}

bool yeni_aktif(Baglam& b, Govde& g)
{
    if (!b.tohum)
        return true;
    return g.mantiksal(QStringLiteral("aktif")).value_or(true);
}

// The first use of a company and kind inserts 1, later ones add 1. Increment and read are two
// statements, so call this inside a transaction, or two callers could read the same number.
QString sonraki_seri(Baglam& b, const QString& company_id, const QString& tur, const QString& onek)
{
    yurut(b.db,
          QStringLiteral("INSERT INTO sayac (company_id, tur, son_deger) VALUES (?,?,1) "
                         "ON CONFLICT(company_id, tur) DO UPDATE SET son_deger=son_deger+1"),
          {company_id, tur});
    const qint64 n = sayi(b.db, QStringLiteral("SELECT son_deger FROM sayac WHERE company_id=? AND tur=?"), {company_id, tur});
    // Pads to five digits: 42 with prefix "A" gives "A00042". Longer numbers are not cut: 123456
    // gives "A123456".
    return onek + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// An empty usage text means the record is free; otherwise the text fills `%1` in `sablon`.
void kullanimda_degil(Baglam& b, const QString& tablo, const QString& id, const QString& sablon)
{
    const QString ayrinti = denetim::kullanim(b.db, tablo, id);
    if (!ayrinti.isEmpty())
        cakisma(sablon.arg(ayrinti));
}

QString son_kayit_metni()
{
    return QStringLiteral("Program çalışmak için en az bir tane istiyor; sonuncusu silinirse ekranlar açılmaz hale gelir.\n\n"
                          "Önce yenisini ekleyin, sonra bunu silin.");
}

QJsonObject bul(Baglam& b, const QString& tablo, const QString& id, const QString& metin)
{
    const auto s = tek_satir(b.db, QStringLiteral("SELECT * FROM %1 WHERE id=? AND tenant_id=?").arg(tablo), {id, b.tenant()});
    // `bulunamadi` must not return, since `s` is dereferenced next. A row of another tenant gives
    // the same answer as one that doesn't exist.
    if (!s)
        bulunamadi(metin);
    return *s;
}

void sirket_hala_var(Baglam& b, const QJsonObject& satir)
{
    if (!tek_satir(b.db, QStringLiteral("SELECT id FROM sirket WHERE id=?"), {satir.value(QStringLiteral("company_id")).toString()}))
        cakisma(QStringLiteral("Kaydın bağlı olduğu şirket artık yok; önce şirketin silinmesini geri alın."));
}

Yanit sirket_listesi(Baglam& b, const QString& tablo, const QString& sira, const std::function<QJsonObject(const QJsonObject&)>& kayit_yap)
{
    const QString sirket = b.sorgu_sirketi();
    QJsonArray l;
    for (const QJsonObject& s : satirlar(b.db, QStringLiteral("SELECT * FROM %1 WHERE company_id=? ORDER BY %2").arg(tablo, sira), {sirket}))
        l.append(kayit_yap(s));
    return Yanit::tamam(l);
}

void degismez_anahtarlar(Govde& g, const QStringList& sabitler)
{
    g.yoksay({QStringLiteral("olusturan_kullanici_id")});
    g.sunucunun({QStringLiteral("id"), QStringLiteral("olusturma_tarihi")});
    for (const QString& k : sabitler)
        g.yasak(k, QStringLiteral("Bu alan sonradan değiştirilemez."));
}

// Runs one UPDATE per column, and none for an empty map. The row is picked by id alone, so the
// caller must have checked its tenant, as `bul` does.
void sutunlari_yaz(Baglam& b, const QString& tablo, const QString& id, const QMap<QString, Deger>& yeni)
{
    for (auto it = yeni.begin(); it != yeni.end(); ++it)
        yurut(b.db, QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(tablo, it.key()), {it.value(), id});
}

std::optional<QString> damga_metni(const QString& m)
{
    if (const auto an = SunucuSaati::damga_oku(m))
        return SunucuSaati::damga(*an);
    // A date without a time is put at noon, local time, so that an offset shift of less than
    // twelve hours keeps the same day.
    if (const auto gun = deger::tarih_oku(m))
        return SunucuSaati::damga(QDateTime(*gun, QTime(12, 0)));
    return std::nullopt;
}

Yanit islemde_olustur(Baglam& b, const QJsonObject& govde, const std::function<QJsonObject(Baglam&, const QJsonObject&)>& olustur)
{
    Islem t(b.db);
    const QJsonObject k = olustur(b, govde);
    // Reached only when `olustur` returns; an exception from it skips the commit. The reply is
    // built after the commit, so it reports a record already stored.
    t.onayla();
    return Yanit::olusturuldu(k);
}

void silip_kaydet(Baglam& b, const QString& tablo, const QString& id, const QString& varlik, const QString& company_id,
                  const QString& ozet, const QString& detay)
{
    // Taken before the DELETE, since the row can't be read afterwards; the audit entry carries it.
    const QJsonObject goruntu = denetim::anlik_goruntu(b.db, tablo, id);
    yurut(b.db, QStringLiteral("DELETE FROM %1 WHERE id=?").arg(tablo), {id});
    denetim::yaz(b, {QStringLiteral("silme"), varlik, id, company_id, ozet, detay, goruntu, {}, {}});
}

} // namespace kayit
