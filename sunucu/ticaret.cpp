/*
 * Holds what the trade records share: amounts, weights and prices between JSON, storage and
 * display, checked reading of request bodies and queries, and the ledger, cash and invoice header
 * rows. Money is kept as whole cents and weight as whole grams, while prices and rates stay
 * decimal text. A reader gives nothing for an absent value and throws for a bad one, so a
 * handler's later steps work on checked values. Rows booked for a document carry its kaynak_turu
 * and kaynak_id, by which they are collected, deleted and written back.
 */
#include "ticaret.h"

#include "kayit_ortak.h"
#include "kripto.h"
#include "sunucu.h"
#include "sunucu_saati.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace ticaret_ic {

// Above this a value is no amount of this business (and would not fit whole cents).
const Ondalik AZAMI("999999999999.99");

// Drops trailing zeros of the fraction but keeps at least en_az digits: "2.500" becomes "2.50" at
// 2 and "2" at 0. Zeros are added only when there is no point at all, so "2.5" at 2 stays as it is
// and a caller that needs two digits must round first.
QString kesir_kes(QString s, int en_az)
{
    const int nokta = int(s.indexOf(QLatin1Char('.')));
    if (nokta < 0)
        return en_az > 0 ? s + QLatin1Char('.') + QString(en_az, QLatin1Char('0')) : s;
    while (s.size() - nokta - 1 > en_az && s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// A whole number of units of 10^-basamak as its decimal text ("-0.005" for -5 at 3): the
// same text as the exact decimal's, without going through it (the reports write hundreds of
// thousands of amounts and weights).
QString sabit(qint64 n, int basamak)
{
    const bool eksi = n < 0;
    // Negating the smallest qint64 would overflow, so one is added before the negation and given
    // back as unsigned.
    const quint64 a = eksi ? quint64(-(n + 1)) + 1 : quint64(n);
    quint64 bolen = 1;
    for (int i = 0; i < basamak; ++i)
        bolen *= 10;
    QString s = QString::number(a / bolen);
    // The remainder needs its leading zeros: 5 of 1000 is "005", and without the padding 0.005
    // would read as 0.5.
    if (basamak > 0)
        s += QLatin1Char('.') + QString::number(a % bolen).rightJustified(basamak, QLatin1Char('0'));
    return eksi ? QLatin1Char('-') + s : s;
}

// Goes from the right, so the insertions do not shift the places still to come: "1234567" turns
// into "1234.567", then "1.234.567". It expects bare digits; a minus sign would be counted as one,
// which is why gosterim takes it off first.
QString grupla(const QString& tam)
{
    QString t = tam;
    for (int i = int(t.size()) - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char('.'));
    return t;
}

} // namespace ticaret_ic

namespace ticaret {

Ondalik kurustan(qint64 k) { return (Ondalik(k) / 100).yuvarla(2); }
Ondalik gramdan(qint64 g) { return (Ondalik(g) / 1000).yuvarla(3); }

// The inverse of kurustan: 12.34 gives 1234. An amount with more than two decimals is rounded to a
// whole cent here, so readers that must refuse such input compare before they call it.
qint64 kurus(const Ondalik& tutar) { return (tutar * 100).yuvarla(0).sade_metin().toLongLong(); }

QString para(qint64 k) { return ticaret_ic::sabit(k, 2); }
QString para(const Ondalik& tutar) { return tutar.yuvarla(2).metin(); }

// A weight that was not given becomes JSON null, which a reply keeps apart from "0.000".
QJsonValue kilo(const std::optional<qint64>& gram) { return gram ? QJsonValue(kilo_metni(*gram)) : QJsonValue(); }
QString kilo_metni(qint64 gram) { return ticaret_ic::sabit(gram, 3); }
QString kilo_sade(qint64 gram)
{
    QString s = ticaret_ic::sabit(gram, 3);
    // The point ends this loop, so zeros of the whole part survive: 10000 grams go from "10.000"
    // to "10." and then "10".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Writes a price with at least two decimals and no further trailing zeros: "2" gives "2.00", "2.5"
// gives "2.50", "2.125" stays. Both ways below must give the same text for the same price.
QString fiyat(const QString& saklanan)
{
    // A stored price is its plain form ("2", "2.125"): written by hand without the decimal
    // type, which the reports would call for thousands of lines.
    const int nokta = int(saklanan.indexOf(QLatin1Char('.')));
    const QStringView tam = nokta < 0 ? QStringView(saklanan) : QStringView(saklanan).left(nokta);
    const QStringView kesir = nokta < 0 ? QStringView() : QStringView(saklanan).mid(nokta + 1);
    auto rakamlar = [](QStringView v) {
        for (QChar c : v)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    // An empty fraction passes the digit test, so "2" takes this way too. A sign, a leading zero
    // as in "007" or an empty whole part goes to the decimal type below.
    if (!tam.isEmpty() && (tam.size() == 1 || tam.front() != QLatin1Char('0')) && rakamlar(tam) && rakamlar(kesir)) {
        QString k = kesir.toString();
        while (k.size() > 2 && k.endsWith(QLatin1Char('0')))
            k.chop(1);
        while (k.size() < 2)
            k += QLatin1Char('0');
        return tam.toString() + QLatin1Char('.') + k;
    }
    const auto d = Ondalik::oku(saklanan);
    // Text that is no number is shown as it is stored, so one odd row does not fail a whole list.
    if (!d)
        return saklanan;
    QString m = d->metin();
    // kesir_kes does not lengthen a fraction that is already there, so a price with one decimal is
    // brought to two before it.
    if (d->kesir_basamagi() < 2)
        m = d->yuvarla(2).metin();
    return ticaret_ic::kesir_kes(m, 2);
}

QJsonValue fiyat_json(const QJsonValue& v) { return v.isString() ? QJsonValue(fiyat(v.toString())) : QJsonValue(); }

QJsonValue oran(const QJsonValue& v)
{
    if (!v.isString())
        return QJsonValue();
    const auto d = Ondalik::oku(v.toString());
    // An unreadable rate goes out unchanged; a value that is no string has already become null
    // above.
    return d ? QJsonValue(d->sade_metin()) : v;
}

// Writes a number for people to read, with points between thousands and a comma before the
// fraction: 1234.5 at two decimals is "1.234,50". A negative ondalik means no rounding, just the
// plain form. The result is display text and does not go back through ondalik_oku once it holds a
// comma.
QString gosterim(const Ondalik& d, int ondalik)
{
    QString m = ondalik >= 0 ? d.yuvarla(ondalik).metin() : d.sade_metin();
    bool eksi = m.startsWith(QLatin1Char('-'));
    if (eksi)
        m.remove(0, 1);
    const int nokta = int(m.indexOf(QLatin1Char('.')));
    const QString tam = nokta < 0 ? m : m.left(nokta);
    QString r = ticaret_ic::grupla(tam);
    if (nokta >= 0)
        r += QLatin1Char(',') + m.mid(nokta + 1);
    return (eksi ? QStringLiteral("-") : QString()) + r;
}

QString para_gosterim(qint64 k) { return gosterim(kurustan(k), 2); }

// JSON numbers are doubles, so a whole number is exact here up to 2^53; a fraction would be cut
// off, and anything but a number becomes null.
QJsonValue tam_json(const QJsonValue& v) { return v.isDouble() ? QJsonValue(qint64(v.toDouble())) : QJsonValue(); }

QJsonValue gram_json(const QJsonValue& v) { return v.isDouble() ? QJsonValue(kilo_metni(qint64(v.toDouble()))) : QJsonValue(); }

// This and the two below cut by position and rely on the fixed form SunucuSaati::damga writes: 19
// characters reach the seconds, 23 the milliseconds, and the five from 11 on are hour and minute.
// The offset is left out of all three.
QString tarih_saat(const QString& damga) { return damga.left(19); }
QString saat(const QString& damga) { return damga.mid(11, 5); }
QString sira_koku(const QString& damga) { return damga.left(23); }

// Refuses a request by throwing. The readers below use their optional right after calling it, so
// it must not return.
void red(const QString& detay) { throw Ret(422, detay); }

// An array or a bare value is refused with 400 like a body that does not parse, so handlers can
// look fields up without checking the kind again.
QJsonObject govde(Baglam& b)
{
    const json_ham::Cozum& c = b.ham_govde();
    if (!c.deger.isObject())
        throw Ret(400, QStringLiteral("İstek gövdesi okunamadı."));
    return c.deger.toObject();
}

QJsonObject govde(Baglam& b, const govde_kurali::Kural& kural)
{
    return govde_kurali::denetle(govde(b), b.ham_govde().sayilar, kural);
}

// The one reader of numbers that the money, weight, count, price and rate readers build on.
// Undefined, null and blank text count as not given and return nothing; a boolean, an array, an
// object or text that is no number is refused by field name.
std::optional<Ondalik> ondalik_oku(const QJsonValue& v, const QString& alan)
{
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    std::optional<Ondalik> d;
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        // Plain decimals only: "1e5", "1,5" and "1 000" do not match and are refused, while "+5"
        // is read without its plus sign.
        static const QRegularExpression duz(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
        if (duz.match(t).hasMatch())
            d = Ondalik::oku(t.startsWith(QLatin1Char('+')) ? t.mid(1) : t);
    } else if (v.isDouble()) {
        d = Ondalik::ciftten(v.toDouble());
    }
    if (!d)
        red(QStringLiteral("'%1' sayı olarak okunamadı.").arg(alan));
    // The bound also protects the integer conversions of the callers: the largest amount in cents
    // or in grams stays far inside a qint64.
    if (d->mutlak() > ticaret_ic::AZAMI)
        red(QStringLiteral("Sayı çok büyük."));
    return d;
}

// Reads an amount into cents: "12.34" gives 1234. A third decimal that counts, as in 12.345, is
// refused and not rounded, so what is stored is what was sent. onek goes before the field name in
// the message about a negative value, for a caller that wants to say where the field stands.
std::optional<qint64> para_oku(const QJsonValue& v, const QString& alan, const QString& onek, bool eksi_olur)
{
    const auto d = ondalik_oku(v, alan);
    if (!d)
        return std::nullopt;
    if (*d != d->yuvarla(2))
        red(QStringLiteral("'%1' en fazla iki ondalık basamak olabilir.").arg(alan));
    if (!eksi_olur && d->isaret() < 0)
        red(QStringLiteral("%1'%2' eksi olamaz.").arg(onek, alan));
    return kurus(*d);
}

// Reads kilograms into whole grams: "1.25" gives 1250, and 0.0005 is refused because it is less
// than a gram. Zero is allowed; a caller that needs a quantity must check that itself.
std::optional<qint64> kilo_oku(const QJsonValue& v, const QString& alan, const QString& onek)
{
    const auto d = ondalik_oku(v, alan);
    if (!d)
        return std::nullopt;
    if (*d != d->yuvarla(3))
        red(QStringLiteral("'%1' en fazla üç ondalık basamak olabilir.").arg(alan));
    if (d->isaret() < 0)
        red(QStringLiteral("%1'%2' eksi olamaz.").arg(onek, alan));
    return (*d * 1000).yuvarla(0).sade_metin().toLongLong();
}

std::optional<qint64> tam_oku(const QJsonValue& v, const QString& alan, const QString& onek)
{
    const auto d = ondalik_oku(v, alan);
    if (!d)
        return std::nullopt;
    if (*d != d->yuvarla(0))
        red(QStringLiteral("'%1' tam sayı olmalı.").arg(alan));
    if (d->isaret() < 0)
        red(QStringLiteral("%1'%2' eksi olamaz.").arg(onek, alan));
    return d->yuvarla(0).sade_metin().toLongLong();
}

// Unlike money, a price stays decimal text, with up to six decimals: 0.125 per unit would be lost
// in whole cents. The plain form returned here is what fiyat's quick way expects when it shows the
// price.
std::optional<QString> fiyat_oku(const QJsonValue& v, const QString& alan, const QString& onek)
{
    const auto d = ondalik_oku(v, alan);
    if (!d)
        return std::nullopt;
    if (*d != d->yuvarla(6))
        red(QStringLiteral("'%1' en fazla altı ondalık basamak olabilir.").arg(alan));
    if (d->isaret() < 0)
        red(QStringLiteral("%1'%2' eksi olamaz.").arg(onek, alan));
    return d->sade_metin();
}

std::optional<QString> vergi_orani_oku(const QJsonValue& v, const QString& onek)
{
    const auto d = ondalik_oku(v, QStringLiteral("vergi_orani"));
    if (!d)
        return std::nullopt;
    // Both ends are allowed, so 0 and 100 are valid rates; nothing given stays apart from 0.
    if (d->isaret() < 0 || *d > Ondalik(100))
        red(QStringLiteral("%1vergi oranı 0 ile 100 arasında olmalı.").arg(onek));
    return d->sade_metin();
}

// Accepts an id as text or as a JSON number, so 12 and "12" name the same row. Whatever cannot be
// an id comes back as nothing, without a refusal; the callers decide whether that is an error.
std::optional<QString> kimlik_oku(const QJsonValue& v)
{
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    }
    // A number with a fraction is no id: 12.5 must not quietly find record 12.
    if (v.isDouble() && v.toDouble() == double(qint64(v.toDouble())))
        return QString::number(qint64(v.toDouble()));
    return std::nullopt;
}

// A value that is no string counts as not given, like a blank one; a field that must refuse a
// wrong kind needs its own check.
std::optional<QString> metin_oku(const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Nothing only for an absent or blank value. A number or an unreadable date is refused with mesaj,
// so a caller for whom the date is required still has to test the result, as fatura_basi_oku does.
std::optional<QDate> tarih_oku(const QJsonValue& v, const QString& mesaj)
{
    if (v.isUndefined() || v.isNull() || (v.isString() && v.toString().trimmed().isEmpty()))
        return std::nullopt;
    const auto d = v.isString() ? deger::tarih_oku(v.toString()) : std::nullopt;
    if (!d)
        red(mesaj);
    return d;
}

std::optional<QDate> sorgu_tarihi(Baglam& b, const QString& anahtar)
{
    const QString v = b.sorgu(anahtar).trimmed();
    if (v.isEmpty())
        return std::nullopt;
    const auto d = deger::tarih_oku(v);
    if (!d)
        red(QStringLiteral("Tarih geçersiz."));
    return d;
}

bool sorgu_mantiksal(Baglam& b, const QString& anahtar, bool varsayilan)
{
    const QString v = b.sorgu(anahtar).trimmed().toLower();
    if (v.isEmpty())
        return varsayilan;
    // Once the key has a value, the default no longer counts: "yes" reads as false even where
    // varsayilan is true.
    return v == QLatin1String("true") || v == QLatin1String("1");
}

QJsonObject sorgu_sirketi(Baglam& b)
{
    const QString id = b.sorgu(QStringLiteral("company_id")).trimmed();
    // The tenant is part of the condition, so a company of another tenant gets the same answer as
    // one that does not exist.
    const auto s = id.isEmpty() ? std::nullopt
                                : tek_satir(b.db, QStringLiteral("SELECT * FROM sirket WHERE id=? AND tenant_id=?"), {id, b.tenant()});
    if (!s)
        red(QStringLiteral("Şirket bulunamadı."));
    return *s;
}

QJsonObject sirket_oku(Baglam& b, const QJsonObject& g)
{
    const auto id = kimlik_oku(g.value(QStringLiteral("company_id")));
    const auto s = !id ? std::nullopt : tek_satir(b.db, QStringLiteral("SELECT * FROM sirket WHERE id=? AND tenant_id=?"), {*id, b.tenant()});
    if (!s)
        red(QStringLiteral("Şirket bulunamadı."));
    return *s;
}

// The tenant is taken from the session. A tenant_id in the body is optional and is only compared,
// so a body meant for another business is stopped before anything is written.
void kiraci_denetle(Baglam& b, const QJsonObject& g)
{
    const auto t = kimlik_oku(g.value(QStringLiteral("tenant_id")));
    if (t && *t != b.tenant())
        red(QStringLiteral("Kiracı oturumdaki işletmeyle uyuşmuyor."));
}

// Finds the period only inside the given company, so a valid id of another company's period is
// refused like a missing one.
QJsonObject donem(Baglam& b, const QString& company_id, const std::optional<QString>& period_id)
{
    const auto d = !period_id ? std::nullopt
                              : tek_satir(b.db, QStringLiteral("SELECT * FROM donem WHERE id=? AND company_id=?"), {*period_id, company_id});
    if (!d)
        red(QStringLiteral("Dönem bulunamadı."));
    return *d;
}

// Picks the period that covers the date, with an empty end date counting as open. Where two
// overlap, the later start wins: with one from January and one from July, a day in August falls in
// the July one. If none covers the date the active period is taken, and the result is empty if
// there is none either.
QString tarihin_donemi(Baglam& b, const QString& company_id, const QDate& tarih)
{
    const QString t = deger::tarih_yaz(tarih);
    if (const auto d = metin_degeri(b.db,
                                    QStringLiteral("SELECT id FROM donem WHERE company_id=? AND baslangic_tarihi<=? "
                                                   "AND (bitis_tarihi IS NULL OR bitis_tarihi>=?) ORDER BY baslangic_tarihi DESC, rowid DESC LIMIT 1"),
                                    {company_id, t, t}))
        return *d;
    return metin_degeri(b.db, QStringLiteral("SELECT id FROM donem WHERE company_id=? AND aktif=1"), {company_id}).value_or(QString());
}

QString tarihin_donemi_gerek(Baglam& b, const QString& company_id, const QDate& tarih)
{
    const QString d = tarihin_donemi(b, company_id, tarih);
    if (d.isEmpty())
        cakisma(QStringLiteral("Şirketin aktif dönemi yok."));
    return d;
}

// A row in devirler with the period as its source is what marks it as carried over; there is no
// flag on the period to keep in step.
bool devredildi_mi(Baglam& b, const QString& period_id)
{
    return sayi(b.db, QStringLiteral("SELECT count(*) FROM devirler WHERE kaynak_period_id=?"), {period_id}) > 0;
}

// Guards a write into a period whose balances have already gone on to another. An empty id passes,
// for records that have no period.
void devredilmemis(Baglam& b, const QString& period_id)
{
    if (period_id.isEmpty() || !devredildi_mi(b, period_id))
        return;
    const QString ad = metin_degeri(b.db, QStringLiteral("SELECT ad FROM donem WHERE id=?"), {period_id}).value_or(period_id);
    cakisma(QStringLiteral("Bu kayıt devredilmiş '%1' dönemine düşüyor; önce devri geri alın.").arg(ad));
}

// The first call for a company and kind creates the counter at 1, later ones add one. The number
// is read back by a second statement, so the two must run under the write lock that
// Sunucu::yonlendir takes for a request other than GET; otherwise another writer could advance it
// in between.
qint64 sayac_ilerlet(Baglam& b, const QString& company_id, const QString& tur)
{
    yurut(b.db,
          QStringLiteral("INSERT INTO sayac (company_id, tur, son_deger) VALUES (?,?,1) "
                         "ON CONFLICT(company_id, tur) DO UPDATE SET son_deger=son_deger+1"),
          {company_id, tur});
    return sayac_son(b, company_id, tur);
}

qint64 sayac_son(Baglam& b, const QString& company_id, const QString& tur)
{
    return sayi(b.db, QStringLiteral("SELECT son_deger FROM sayac WHERE company_id=? AND tur=?"), {company_id, tur});
}

// Turns cents of a document's currency into cents of the main one. An empty currency counts as the
// main one and returns k unchanged. For 1000 cents at a rate of "35.5" it works out 10.00 × 35.5 =
// 355.00 and returns 35500. A foreign amount without a readable rate gives nothing.
std::optional<qint64> ana_paraya(qint64 k, const QString& para_birimi, const std::optional<QString>& kur, const QString& ana)
{
    if (para_birimi.isEmpty() || para_birimi.compare(ana, Qt::CaseInsensitive) == 0)
        return k;
    const auto o = kur ? Ondalik::oku(*kur) : std::nullopt;
    if (!o)
        return std::nullopt;
    return kurus((kurustan(k) * *o).yuvarla(2));
}

// Without a usable rate the amount comes back unconverted. A caller that has to know whether it
// was converted must use ana_paraya.
qint64 cevir(qint64 k, const QString& para_birimi, const QJsonValue& kur, const QString& ana)
{
    const auto r = ana_paraya(k, para_birimi, kur.isString() ? std::optional<QString>(kur.toString()) : std::nullopt, ana);
    return r.value_or(k);
}

bool yabanci_mi(const QString& para_birimi, const QString& ana)
{
    return !para_birimi.isEmpty() && para_birimi.compare(ana, Qt::CaseInsensitive) != 0;
}

// Converts the unit price itself and keeps six decimals, since rounding it to cents would show in
// a line's total: "2.125" at a rate of 10 gives "21.25". Without a rate the price is shown in its
// own currency.
QString fiyat_cevir(const QString& saklanan, const QString& para_birimi, const QJsonValue& kur, const QString& ana)
{
    const auto o = kur.isString() ? Ondalik::oku(kur.toString()) : std::nullopt;
    if (!yabanci_mi(para_birimi, ana) || !o)
        return fiyat(saklanan);
    return fiyat((Ondalik::oku(saklanan).value_or(Ondalik()) * *o).yuvarla(6).metin());
}

QString odeme_tipi_etiketi(Baglam& b, const QString& tenant_id, const QString& kod)
{
    const auto e = metin_degeri(b.db, QStringLiteral("SELECT etiket FROM liste_ogesi WHERE tenant_id=? AND liste_kodu='odeme_tipi' AND deger=?"),
                                {tenant_id, kod});
    // A code without a list entry, or with a blank label, is shown as the code itself, so the text
    // built from it is not left without a name.
    return e && !e->trimmed().isEmpty() ? *e : kod;
}

QString odeme_aciklamasi(const QString& etiket) { return QStringLiteral("%1 ile ödeme").arg(etiket); }

// Books one ledger row and returns its new id. The values are bound by position and must keep the
// order of the column list. kaynak_turu and kaynak_id must name the document behind the row,
// because kaynak_satirlari and kaynak_satirlarini_sil find it by them alone.
QString cari_kaydi_ekle(Baglam& b, const CariKaydi& k)
{
    const QString id = kripto::uuid4();
    // Optional texts are stored as NULL when empty, so queries have one form of "not given" to
    // test.
    auto bos_null = [](const QString& s) { return s.isEmpty() ? Deger() : Deger(s); };
    yurut(b.db,
          QStringLiteral("INSERT INTO cari_kayitlari (id, tenant_id, company_id, period_id, business_partner_id, tarih, tur, borc_kurus, "
                         "alacak_kurus, belge_no, aciklama, odeme_tipi, kaynak_turu, kaynak_id, sira_zamani, bilgi, olusturma_tarihi) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), k.company_id, k.period_id, k.cari_id, k.tarih, k.tur, k.borc, k.alacak, bos_null(k.belge_no), bos_null(k.aciklama),
           bos_null(k.odeme_tipi), k.kaynak_turu, k.kaynak_id, k.sira, k.bilgi ? 1 : 0, b.simdi()});
    return id;
}

// The cash counterpart of cari_kaydi_ekle, tied to its document in the same way. A caller may hand
// over the creation stamp, for instance to keep an earlier one; left empty, it is the present
// time.
QString kasa_hareketi_ekle(Baglam& b, const KasaHareketi& h)
{
    const QString id = kripto::uuid4();
    auto bos_null = [](const QString& s) { return s.isEmpty() ? Deger() : Deger(s); };
    yurut(b.db,
          QStringLiteral("INSERT INTO kasa_hareketi (id, tenant_id, company_id, period_id, cash_register_id, business_partner_id, islem_tipi, "
                         "tarih, tutar_kurus, para_birimi, belge_no, aciklama, kaynak_turu, kaynak_id, olusturan_kullanici_id, "
                         "olusturma_tarihi, sira_zamani) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          {id, b.tenant(), h.company_id, h.period_id, h.kasa_id, bos_null(h.cari_id), h.islem_tipi, h.tarih, h.tutar, h.para_birimi,
           bos_null(h.belge_no), bos_null(h.aciklama), h.kaynak_turu, h.kaynak_id, h.olusturan, h.olusturma.isEmpty() ? b.simdi() : h.olusturma, h.sira});
    return id;
}

std::optional<QJsonObject> tahsilat_kasasi(Baglam& b, const QString& company_id)
{
    // The default register comes first, then the oldest one. An inactive register is not chosen
    // even if it is the default, so the result can be empty and the caller must handle that.
    return tek_satir(b.db, QStringLiteral("SELECT * FROM kasa WHERE company_id=? AND aktif=1 ORDER BY varsayilan DESC, rowid LIMIT 1"), {company_id});
}

// Takes a full copy of a document's ledger and cash rows, each with the name of its table, in the
// form satirlari_geri_yaz reads. It has to run before kaynak_satirlarini_sil; afterwards there is
// nothing left to copy.
QJsonArray kaynak_satirlari(Baglam& b, const QString& kaynak_turu, const QString& kaynak_id)
{
    QJsonArray a;
    for (const QString& tablo : {QStringLiteral("cari_kayitlari"), QStringLiteral("kasa_hareketi")}) {
        for (const QJsonObject& s : satirlar(b.db, QStringLiteral("SELECT * FROM %1 WHERE kaynak_turu=? AND kaynak_id=? ORDER BY rowid").arg(tablo),
                                             {kaynak_turu, kaynak_id}))
            a.append(QJsonObject{{QStringLiteral("tablo"), tablo}, {QStringLiteral("satir"), s}});
    }
    return a;
}

void kaynak_satirlarini_sil(Baglam& b, const QString& kaynak_turu, const QString& kaynak_id)
{
    yurut(b.db, QStringLiteral("DELETE FROM cari_kayitlari WHERE kaynak_turu=? AND kaynak_id=?"), {kaynak_turu, kaynak_id});
    yurut(b.db, QStringLiteral("DELETE FROM kasa_hareketi WHERE kaynak_turu=? AND kaynak_id=?"), {kaynak_turu, kaynak_id});
}

// Puts back rows copied by kaynak_satirlari with their ids, stamps and order keys as they were.
// Table and column names cannot be bound and go into the statement's text, so the list must come
// from that function. The columns are those of the stored copy, so they must still exist in the
// table.
void satirlari_geri_yaz(Baglam& b, const QJsonArray& l)
{
    for (const QJsonValue& v : l) {
        const QJsonObject o = v.toObject();
        QStringList sutunlar, yerler;
        QList<Deger> degerler;
        const QJsonObject s = o.value(QStringLiteral("satir")).toObject();
        // Name, placeholder and value are added in the same turn, which keeps the three lists in
        // step.
        for (auto it = s.begin(); it != s.end(); ++it) {
            sutunlar << it.key();
            yerler << QStringLiteral("?");
            degerler << json_degeri(it.value());
        }
        yurut(b.db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(o.value(QStringLiteral("tablo")).toString(), sutunlar.join(QLatin1Char(',')), yerler.join(QLatin1Char(','))),
              degerler);
    }
}

// Takes the customer or supplier only from the given company. eksik is the message for a missing
// id, as callers name that party differently; an id that finds nothing has one fixed message.
QJsonObject cari_oku(Baglam& b, const QJsonValue& v, const QString& company_id, const QString& eksik)
{
    const auto id = kimlik_oku(v);
    if (!id)
        red(eksik);
    const auto c = tek_satir(b.db, QStringLiteral("SELECT * FROM cari WHERE id=? AND company_id=?"), {*id, company_id});
    if (!c)
        red(QStringLiteral("Cari bulunamadı."));
    return *c;
}

QString olusturma_zamani(Baglam& b, const QJsonObject& g)
{
    // Only while b.tohum is set may the body choose its creation time. In other requests
    // olusturma_tarihi is ignored without an error and the server's clock counts.
    if (!b.tohum)
        return b.simdi();
    const auto m = metin_oku(g.value(QStringLiteral("olusturma_tarihi")));
    if (!m)
        return b.simdi();
    if (const auto d = kayit::damga_metni(*m))
        return *d;
    red(QStringLiteral("'olusturma_tarihi' tarih ya da ofsetli zaman olmalı."));
}

// Who is stored as the creator: a system session may name the user in the body, while a logged-in
// user is recorded as themselves whatever the body says. NULL stands for nobody known.
Deger olusturan(Baglam& b, const QJsonObject& g)
{
    if (b.kim().sistem) {
        const auto id = kimlik_oku(g.value(QStringLiteral("olusturan_kullanici_id")));
        return id ? Deger(*id) : Deger();
    }
    return b.kim().kullanici_id.isEmpty() ? Deger() : Deger(b.kim().kullanici_id);
}

// The full name, or the login name where that is empty. A user who no longer exists gives an empty
// text and no error, so old records can still be shown.
QString kullanici_adi(Baglam& b, const QJsonValue& kullanici_id)
{
    if (!kullanici_id.isString())
        return QString();
    const auto k = tek_satir(b.db, QStringLiteral("SELECT ad_soyad, kullanici_adi FROM kullanici WHERE id=?"), {kullanici_id.toString()});
    if (!k)
        return QString();
    const QString ad = k->value(QStringLiteral("ad_soyad")).toString();
    return ad.isEmpty() ? k->value(QStringLiteral("kullanici_adi")).toString() : ad;
}

} // namespace ticaret

namespace ticaret {

// A NULL amount stays null here; converted directly it would read as "0.00".
QJsonValue para_json(const QJsonValue& v) { return v.isNull() ? QJsonValue() : QJsonValue(para(qint64(v.toDouble()))); }
Deger sql_degeri(const std::optional<qint64>& v) { return v ? Deger(*v) : Deger(); }
Deger sql_degeri(const std::optional<QString>& v) { return v ? Deger(*v) : Deger(); }

// Adds an equality condition only when the query names a value. The text begins with " AND", so
// sql must already hold a WHERE with a condition. The value joins d at the same moment, which
// keeps the placeholders and values in the same order.
void sorgu_kosulu(Baglam& b, QString& sql, QList<Deger>& d, const QString& anahtar, const QString& sutun)
{
    const QString v = b.sorgu(anahtar).trimmed();
    if (!v.isEmpty()) {
        sql += QStringLiteral(" AND %1=?").arg(sutun);
        d << v;
    }
}

// Both ends are inclusive and either may be missing. The values go into d at once while the
// condition is only returned, so the caller must put the text into its statement before adding any
// further placeholder.
QString tarih_kosulu(Baglam& b, QList<Deger>& d, const QString& sutun)
{
    QString k;
    if (const auto t = sorgu_tarihi(b, QStringLiteral("baslangic"))) {
        k += QStringLiteral(" AND %1>=?").arg(sutun);
        d << deger::tarih_yaz(*t);
    }
    if (const auto t = sorgu_tarihi(b, QStringLiteral("bitis"))) {
        k += QStringLiteral(" AND %1<=?").arg(sutun);
        d << deger::tarih_yaz(*t);
    }
    return k;
}

// Reads and checks the head of an invoice before anything is written; eski is the stored invoice
// on an update and empty on a creation. The company comes first because the party and the period
// are looked up inside it. The invoice date is required, the due date is not.
FaturaBasi fatura_basi_oku(Baglam& b, const QJsonObject& g, const std::optional<QJsonObject>& eski, const QString& cari_eksik)
{
    kiraci_denetle(b, g);
    FaturaBasi f;
    f.sirket = sirket_oku(b, g);
    f.company = f.sirket.value(QStringLiteral("id")).toString();
    if (eski && eski->value(QStringLiteral("company_id")).toString() != f.company)
        red(QStringLiteral("Fatura başka bir şirkete taşınamaz."));
    f.cari = cari_oku(b, g.value(QStringLiteral("business_partner_id")), f.company, cari_eksik);
    f.period = donem(b, f.company, kimlik_oku(g.value(QStringLiteral("period_id")))).value(QStringLiteral("id")).toString();
    // An update can move an invoice between periods, so both the one it leaves and the one it
    // enters must not have been carried over: either balance would change.
    if (eski)
        devredilmemis(b, eski->value(QStringLiteral("period_id")).toString());
    devredilmemis(b, f.period);
    const auto tarih = tarih_oku(g.value(QStringLiteral("tarih")), QStringLiteral("Tarih geçersiz."));
    if (!tarih)
        red(QStringLiteral("Tarih geçersiz."));
    f.tarih = *tarih;
    f.vade = tarih_oku(g.value(QStringLiteral("vade_tarihi")), QStringLiteral("Vade tarihi geçersiz."));
    return f;
}

FaturaParasi fatura_parasi_oku(const QJsonObject& g)
{
    FaturaParasi p;
    const auto kur = ondalik_oku(g.value(QStringLiteral("kur_degeri")), QStringLiteral("kur_degeri"));
    // A rate of zero would wipe out every converted amount and a negative one would turn its sign,
    // so both are refused; no rate at all is left for cevrilebilir to judge.
    if (kur && kur->isaret() <= 0)
        red(QStringLiteral("Kur değeri sıfırdan büyük olmalı."));
    if (kur)
        p.kur = kur->sade_metin();
    p.para_birimi = metin_oku(g.value(QStringLiteral("para_birimi"))).value_or(QStringLiteral("")).toUpper();
    // toArray gives an empty array for a missing field or another kind of value, so these end in
    // the same refusal as an empty list.
    p.kalemler = g.value(QStringLiteral("kalemler")).toArray();
    if (p.kalemler.isEmpty())
        red(QStringLiteral("En az bir kalem gerekli."));
    return p;
}

// Requires a rate for an invoice in a foreign currency, since without one ana_paraya has no amount
// in the main currency to give. Seeding is exempt.
void cevrilebilir(Baglam& b, const FaturaParasi& p, const QJsonObject& sirket, const std::optional<QJsonObject>& eski)
{
    const QString ana = sirket.value(QStringLiteral("ana_para_birimi")).toString();
    if (!yabanci_mi(p.para_birimi, ana) || p.kur || b.tohum)
        return;
    // An invoice already stored in this currency without a rate may be saved again without one;
    // otherwise it could not be edited at all. Changing its currency to another foreign one, or
    // dropping a rate it had, still needs the rate.
    if (eski && eski->value(QStringLiteral("para_birimi")).toString().compare(p.para_birimi, Qt::CaseInsensitive) == 0
        && !eski->value(QStringLiteral("kur_degeri")).isString())
        return;
    red(QStringLiteral("Fatura %1 ile kesildi, tutarlar ana para biriminde (%2) tutulur: kur değerini girin.").arg(p.para_birimi, ana));
}

// alanlar is split at a comma followed by one space, so the list must be written just so: "tarih,
// kur_degeri" becomes "tarih=?, kur_degeri=?". degerler follows the same order, and the id is
// added last for the WHERE.
void baslik_guncelle(Baglam& b, const QString& tablo, const QString& alanlar, QList<Deger> degerler, const QString& id)
{
    QStringList atama;
    for (const QString& a : alanlar.split(QStringLiteral(", ")))
        atama << a + QStringLiteral("=?");
    degerler << id;
    yurut(b.db, QStringLiteral("UPDATE %1 SET %2 WHERE id=?").arg(tablo, atama.join(QStringLiteral(", "))), degerler);
}

// Takes the same alanlar and degerler as baslik_guncelle, so one pair can serve creation and
// update. ilk_alanlar and ilk carry the columns set only at creation. The placeholders are counted
// from the values, so a column without a value makes the statement fail.
void baslik_ekle(Baglam& b, const QString& tablo, const QString& ilk_alanlar, QList<Deger> ilk, const QString& alanlar, const QList<Deger>& degerler)
{
    ilk << degerler;
    yurut(b.db,
          QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)").arg(tablo, ilk_alanlar, alanlar, QStringList(ilk.size(), QStringLiteral("?")).join(QLatin1Char(','))),
          ilk);
}

QString cari_unvani(Baglam& b, const QString& cari_id)
{
    return metin_degeri(b.db, QStringLiteral("SELECT unvan FROM cari WHERE id=?"), {cari_id}).value_or(QString());
}

QString ana_para_birimi(Baglam& b, const QString& company_id)
{
    return metin_degeri(b.db, QStringLiteral("SELECT ana_para_birimi FROM sirket WHERE id=?"), {company_id}).value_or(QString());
}

QString fatura_para_birimi(Baglam& b, const QJsonObject& f)
{
    const QString para_b = f.value(QStringLiteral("para_birimi")).toString();
    // An invoice stored without a currency is in its company's main one.
    return para_b.isEmpty() ? ana_para_birimi(b, f.value(QStringLiteral("company_id")).toString()) : para_b;
}

void fatura_tutarlari(QJsonObject& r, const QJsonObject& f)
{
    r.insert(QStringLiteral("kur_degeri"), oran(f.value(QStringLiteral("kur_degeri"))));
    r.insert(QStringLiteral("brut_tutar"), para(qint64(f.value(QStringLiteral("brut_kurus")).toDouble())));
    r.insert(QStringLiteral("matrah"), para(qint64(f.value(QStringLiteral("matrah_kurus")).toDouble())));
    r.insert(QStringLiteral("vergi_tutari"), para(qint64(f.value(QStringLiteral("vergi_kurus")).toDouble())));
    r.insert(QStringLiteral("net_tutar"), para(qint64(f.value(QStringLiteral("net_kurus")).toDouble())));
    // This amount alone may be NULL, for a foreign invoice without a rate, and is then null in the
    // reply; the sums above are written as numbers in any case.
    r.insert(QStringLiteral("ana_para_tutari"), para_json(f.value(QStringLiteral("ana_para_kurus"))));
}

// The reply fields that invoice lines have in common; a caller adds its own to the object. Weights
// and the discount that were not given stay null, whereas amount, tax base and tax are written as
// money even when they are zero.
QJsonObject kalem_alanlari(const QJsonObject& k)
{
    return QJsonObject{
        {QStringLiteral("id"), k.value(QStringLiteral("id"))},
        {QStringLiteral("lot_id"), k.value(QStringLiteral("lot_id"))},
        {QStringLiteral("fiyat"), fiyat(k.value(QStringLiteral("fiyat")).toString())},
        {QStringLiteral("tutar"), para(qint64(k.value(QStringLiteral("tutar_kurus")).toDouble()))},
        {QStringLiteral("brut_kilo"), gram_json(k.value(QStringLiteral("brut_gram")))},
        {QStringLiteral("net_kilo"), gram_json(k.value(QStringLiteral("net_gram")))},
        {QStringLiteral("fire_kg"), gram_json(k.value(QStringLiteral("fire_gram")))},
        {QStringLiteral("indirim_tutari"), para_json(k.value(QStringLiteral("indirim_kurus")))},
        {QStringLiteral("vergi_orani"), oran(k.value(QStringLiteral("vergi_orani")))},
        {QStringLiteral("stok_kodu"), k.value(QStringLiteral("stok_kodu"))},
        {QStringLiteral("stok_adi"), k.value(QStringLiteral("stok_adi"))},
        {QStringLiteral("matrah"), para(qint64(k.value(QStringLiteral("matrah_kurus")).toDouble()))},
        {QStringLiteral("vergi_tutari"), para(qint64(k.value(QStringLiteral("vergi_kurus")).toDouble()))},
    };
}

// Fills in what follows from the invoice itself. The kind, debit or credit and the texts keep
// their defaults, so the caller must set them before cari_kaydi_ekle.
CariKaydi fatura_cari_kaydi(const QJsonObject& f, const QString& kaynak_turu)
{
    CariKaydi k;
    k.company_id = f.value(QStringLiteral("company_id")).toString();
    k.period_id = f.value(QStringLiteral("period_id")).toString();
    k.cari_id = f.value(QStringLiteral("business_partner_id")).toString();
    k.tarih = f.value(QStringLiteral("tarih")).toString();
    k.kaynak_turu = kaynak_turu;
    k.kaynak_id = f.value(QStringLiteral("id")).toString();
    // As text, "#0" sorts after the bare stamp and before "#1", which gives rows that share one
    // stamp a settled order.
    k.sira = f.value(QStringLiteral("sira_zamani")).toString() + QStringLiteral("#0");
    return k;
}

// belge names the invoice's number field and is used both to read it and as the key in the
// summary. The names and amounts are copied as text, so the summary stays readable after the
// invoice and its party are gone.
QJsonObject silinen_fatura_ozeti(Baglam& b, const QJsonObject& f, const QString& belge)
{
    return QJsonObject{{belge, f.value(belge)},
                       {QStringLiteral("cari"), cari_unvani(b, f.value(QStringLiteral("business_partner_id")).toString())},
                       {QStringLiteral("net"), para_gosterim(qint64(f.value(QStringLiteral("net_kurus")).toDouble()))},
                       {QStringLiteral("para"), fatura_para_birimi(b, f)}};
}

// Must be read before masraflari_serbest_birak, which clears the very column this searches. The
// ids are what masraflari_geri_bagla needs to tie the vouchers to the invoice again.
QJsonArray bagli_masraflar(Baglam& b, const QString& sutun, const QString& id)
{
    QJsonArray l;
    for (const QJsonObject& m : satirlar(b.db, QStringLiteral("SELECT id FROM masraf_fisleri WHERE %1=?").arg(sutun), {id}))
        l.append(m.value(QStringLiteral("id")));
    return l;
}

// The vouchers themselves stay; only their link is emptied, so they can be put on another invoice.
void masraflari_serbest_birak(Baglam& b, const QString& sutun, const QString& id)
{
    yurut(b.db, QStringLiteral("UPDATE masraf_fisleri SET %1=NULL WHERE %1=?").arg(sutun), {id});
}

void masraflari_geri_bagla(Baglam& b, const QString& sutun, const QString& id, const QJsonArray& masraflar)
{
    // Only a voucher nobody took meanwhile: a voucher belongs to one invoice at most.
    for (const QJsonValue& v : masraflar)
        yurut(b.db, QStringLiteral("UPDATE masraf_fisleri SET %1=? WHERE id=? AND purchase_invoice_id IS NULL AND sales_invoice_id IS NULL").arg(sutun),
              {id, v.toString()});
}

// Checks that everything a deleted invoice refers to is still there before it is put back. The
// party is reported with the step that helps, since its own deletion can be undone. The period
// must also not have been carried over meanwhile, or the returning invoice would change a balance
// already passed on.
void fatura_geri_alinabilir(Baglam& b, const QJsonObject& s)
{
    kayit::sirket_hala_var(b, s);
    if (!tek_satir(b.db, QStringLiteral("SELECT id FROM cari WHERE id=?"), {s.value(QStringLiteral("business_partner_id")).toString()}))
        cakisma(QStringLiteral("Faturanın carisi artık yok; önce carinin silinmesini geri alın."));
    if (!tek_satir(b.db, QStringLiteral("SELECT id FROM donem WHERE id=?"), {s.value(QStringLiteral("period_id")).toString()}))
        cakisma(QStringLiteral("Faturanın dönemi artık yok; geri alınamaz."));
    devredilmemis(b, s.value(QStringLiteral("period_id")).toString());
}

// Called for a single line, so a caller restoring an invoice has to go through its lines and do
// this before it writes any of them.
void kalem_karti_hala_var(Baglam& b, const QJsonObject& kalem)
{
    if (!tek_satir(b.db, QStringLiteral("SELECT id FROM stok_karti WHERE id=?"), {kalem.value(QStringLiteral("stock_item_id")).toString()}))
        cakisma(QStringLiteral("Faturanın bir stok kartı artık yok; önce kartın silinmesini geri alın."));
}

// The permission is checked before the body is read, so a user without it learns nothing about
// what is wrong with the body.
Yanit olusturma_yolu(Baglam& b, const QString& yetki, const govde_kurali::Kural& kural, const std::function<QJsonObject(const QJsonObject&)>& yaz)
{
    b.yetki_gerek({yetki});
    return kayit::islemde_olustur(b, govde(b, kural), [&](Baglam&, const QJsonObject& g) { return yaz(g); });
}

// The shared order of an update: permission, existence, body, write. bul returns nothing, so it
// can stop the update only by throwing; because it runs before the body is read, an unknown id is
// reported ahead of any fault in the fields.
Yanit guncelleme_yolu(Baglam& b, const QString& yetki, const govde_kurali::Kural& kural, const std::function<void(const QString&)>& bul,
                      const std::function<QJsonObject(const QJsonObject&, const QString&)>& yaz)
{
    b.yetki_gerek({yetki});
    const QString id = b.parametre(QStringLiteral("id"));
    bul(id);
    const QJsonObject g = govde(b, kural);
    // Opened only after the checks that need no write. If yaz throws, onayla is not reached and
    // the changes are not confirmed, so yaz may still refuse after it has begun writing.
    Islem t(b.db);
    const QJsonObject r = yaz(g, id);
    t.onayla();
    return Yanit::tamam(r);
}

} // namespace ticaret
