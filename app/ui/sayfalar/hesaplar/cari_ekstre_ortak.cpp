/*
 * Turns the statement rows that the server sends as JSON into rows of display text, and paints
 * those rows into tables. A group is one main row with its item rows; gruplari_hazirla builds the
 * groups, gorunumu_ac flattens the ones that pass a filter, and the totals and tabloyu_boya work
 * on the flattened result. Amounts travel as text and are parsed again wherever they are summed or
 * coloured, so every step relies on the same column order. Totals and the balance need the list of
 * main rows, because an item row leaves its amount columns empty. The last functions deal with the
 * working period and the info rows of a printed report.
 */
#include "sayfalar/hesaplar/cari_ekstre_ortak.h"

#include "api_client.h"
#include "saat.h"

#include <QFont>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTableWidgetItem>

namespace cari_ekstre_ortak {

namespace ortak_ic {

// Stands for a missing lot number or description. komisyon_tablosunu_boya compares against it to
// recognise a missing lot, so writer and reader must share this constant.
const QString BOS_ISARETI = QStringLiteral("-");

// Missing values, blank strings and JSON types other than string and number all end as `yoksa`,
// since tutar_metni gives an empty text for them.
QString metin_ya_da(const QJsonValue& deger, const QString& yoksa)
{
    const QString m = tutar_metni(deger).trimmed();
    return m.isEmpty() ? yoksa : m;
}

// The order of these texts must match the SUTUN_ constants and the table headers;
// komisyon_tablosunu_boya also reads the date and the document number by the plain indexes 0 and
// 2. The balance is the server's own figure and is not recalculated here.
QStringList ana_satir(const QJsonObject& s)
{
    return QStringList{
        deger_metni(s.value(QStringLiteral("tarih"))),
        belge_adi(deger_metni(s.value(QStringLiteral("belge_tipi")))),
        deger_metni(s.value(QStringLiteral("belge_no"))),
        metin_ya_da(s.value(QStringLiteral("parti_no")), BOS_ISARETI),
        metin_ya_da(s.value(QStringLiteral("aciklama")), BOS_ISARETI),
        tutar_metni(s.value(QStringLiteral("borc"))),
        tutar_metni(s.value(QStringLiteral("alacak"))),
        tutar_metni(s.value(QStringLiteral("bakiye"))),
    };
}

// An item row borrows two columns of the main row: the product name goes under the lot, the
// reckoning under the description. With koli 2, kg 10, fiyat 5 and tutar 50 the untranslated text
// is "2 adet / 10 kg × 5 = 50".
QStringList kalem_satiri(const QJsonObject& k)
{
    // Sized up front with empty texts, so that the indexed writes below are valid and the
    // untouched columns stay blank.
    QStringList satir(EKSTRE_KOLONLARI.size());
    satir[SUTUN_PARTI] = QStringLiteral("   • ") + deger_metni(k.value(QStringLiteral("urun_adi")));
    // The reckoning reads left to right in every language, as a sum does: a right-to-left
    // sentence holds it whole, isolated, instead of turning its terms around.
    QString hesap = ceviri::yalitarak_doldur(C("{d1} kg × {d2} = {d3}"),
                                             {{QStringLiteral("d1"), metin_ya_da(k.value(QStringLiteral("kg")), QStringLiteral("—"))},
                                              {QStringLiteral("d2"), metin_ya_da(k.value(QStringLiteral("fiyat")), QStringLiteral("—"))},
                                              {QStringLiteral("d3"), tutar_metni(k.value(QStringLiteral("tutar")))}},
                                             false);
    if (ceviri::sagdan_sola_mi())
        hesap = QChar(0x2066) + hesap + QChar(0x2069);   // LRI … PDI
    satir[SUTUN_ACIKLAMA] = C("{koli} adet / {hesap}", {{QStringLiteral("koli"), metin_ya_da(k.value(QStringLiteral("koli")), QStringLiteral("-"))},
                                                         {QStringLiteral("hesap"), hesap}});
    return satir;
}

// False for zero, negative and unreadable texts alike, so a zero balance takes the credit colour
// in tabloyu_boya.
bool sifirdan_buyuk(const QString& metin)
{
    const std::optional<Ondalik> d = sayi(metin);
    return d && *d > SIFIR;
}

// The item belongs to the caller until setItem hands it to a table. The tooltip repeats the text
// so that a cell cut short by a narrow column can still be read.
QTableWidgetItem* hucre(const QString& metin)
{
    auto* oge = new QTableWidgetItem(metin);
    oge->setToolTip(metin);
    return oge;
}

} // namespace ortak_ic

// A code without an entry is shown as it came, so an unfamiliar document type still appears in the
// row.
QString belge_adi(const QString& kod)
{
    const auto bulunan = BELGE_ADLARI.constFind(kod);
    return bulunan == BELGE_ADLARI.constEnd() ? kod : C(*bulunan);
}

// A string keeps the server's exact spelling; only a JSON number goes through Ondalik. Null,
// missing and other types give an empty text.
QString tutar_metni(const QJsonValue& deger)
{
    if (deger.isString())
        return deger.toString();
    if (deger.isDouble()) {
        const std::optional<Ondalik> d = sayi_oku(deger);
        return d ? d->metin() : QString();
    }
    return QString();
}

// Zero counts as no amount: "0" gives nullopt, while a negative number is returned. Callers use
// this to ask whether a cell holds an amount worth colouring or showing.
std::optional<Ondalik> sayi(const QString& metin)
{
    const std::optional<Ondalik> d = girdi_oku(metin);
    if (!d || d->sifir_mi())
        return std::nullopt;
    return d;
}

// Cells that are unreadable or lie beyond the end of a short row are skipped, so one bad text does
// not spoil the sum.
Ondalik sutun_toplami(const QList<QStringList>& satirlar, int sutun)
{
    Ondalik toplam;
    for (const QStringList& s : satirlar)
        if (sutun >= 0 && sutun < s.size())
            if (const std::optional<Ondalik> d = girdi_oku(s.at(sutun)))
                toplam += *d;
    return toplam;
}

// Rows flagged `hesaba_katilmaz` go to their own list and so stay out of the main rows and their
// totals. A missing flag reads as false, and a missing `kalemler` gives a group without items.
// Server order is kept in both lists.
EkstreGruplari gruplari_hazirla(const QJsonArray& ekstre_satirlari)
{
    using namespace ortak_ic;
    EkstreGruplari sonuc;
    for (const QJsonValue& v : ekstre_satirlari) {
        const QJsonObject s = v.toObject();
        EkstreGrubu g;
        g.ana = ana_satir(s);
        for (const QJsonValue& k : s.value(QStringLiteral("kalemler")).toArray())
            g.kalemler << kalem_satiri(k.toObject());
        if (s.value(QStringLiteral("hesaba_katilmaz")).toBool())
            sonuc.komisyon_gruplari << g;
        else
            sonuc.gruplar << g;
    }
    return sonuc;
}

// The test sees the main row only, and items stay or go with it. An empty test lets every group
// through.
EkstreGorunumu gorunumu_ac(const QList<EkstreGrubu>& gruplar, const SatirTesti& gecer_mi)
{
    EkstreGorunumu g;
    for (const EkstreGrubu& grup : gruplar) {
        if (gecer_mi && !gecer_mi(grup.ana))
            continue;
        g.satirlar << grup.ana;
        g.ana_satirlar << grup.ana;
        for (const QStringList& k : grup.kalemler) {
            // Taken before the append, so it is the index the item is about to get: a first group
            // with two items has its main row at 0 and items at 1 and 2, and the next main row
            // lands at 3.
            g.kalem_indeksleri.insert(int(g.satirlar.size()));
            g.satirlar << k;
        }
    }
    return g;
}

QStringList toplam_satiri_yap(const QList<QStringList>& ana_satirlar)
{
    QStringList satir(EKSTRE_KOLONLARI.size());
    satir[SUTUN_ACIKLAMA] = C("TOPLAM");
    satir[SUTUN_BORC] = para_yaz(sutun_toplami(ana_satirlar, SUTUN_BORC));
    satir[SUTUN_ALACAK] = para_yaz(sutun_toplami(ana_satirlar, SUTUN_ALACAK));
    // The balance is copied from the last row rather than worked out from the two sums, so row
    // order matters, and in a filtered list debit less credit need not equal it.
    satir[SUTUN_BAKIYE] = ana_satirlar.isEmpty() ? QStringLiteral("0") : ana_satirlar.last().value(SUTUN_BAKIYE);
    return satir;
}

QString bakiye_metni(const QList<QStringList>& ana_satirlar)
{
    if (ana_satirlar.isEmpty())
        return C("Hareket yok");
    // An unreadable balance counts as zero and is therefore reported as closed.
    const Ondalik bakiye = girdi_oku(ana_satirlar.last().value(SUTUN_BAKIYE)).value_or(SIFIR);
    // The sign is expressed by this word, which is why the amount is printed without it: a balance
    // of -250 shows 250 with "Alacaklı".
    const QString yon = bakiye > SIFIR ? C("Borçlu") : bakiye < SIFIR ? C("Alacaklı") : C("Kapalı#bakiye");
    return C("Borç: {d1}   Alacak: {d2}   Bakiye: {d3} ({yon})",
             {{QStringLiteral("d1"), para_yaz(sutun_toplami(ana_satirlar, SUTUN_BORC))},
              {QStringLiteral("d2"), para_yaz(sutun_toplami(ana_satirlar, SUTUN_ALACAK))},
              {QStringLiteral("d3"), para_yaz(bakiye.mutlak())},
              {QStringLiteral("yon"), yon}});
}

// Replaces the whole content of the table. Sorting must be off while it runs: otherwise Qt can
// move a row as soon as its sort column is filled, and the remaining cells would land in another
// row.
void tabloyu_boya(QTableWidget* tablo, const QList<QStringList>& satirlar, const QSet<int>& kalem_indeksleri,
                  const std::optional<QStringList>& toplam_satiri)
{
    using namespace ortak_ic;
    tablo->setUpdatesEnabled(false);
    // Turns repainting back on at every way out, an exception included; without it the table would
    // stay frozen.
    const auto geri = qScopeGuard([tablo] { tablo->setUpdatesEnabled(true); });

    QList<QStringList> hepsi = satirlar;
    if (toplam_satiri)
        hepsi << *toplam_satiri;
    // The total row sits right after the data, at index 5 for five rows; -1 matches no row when
    // there is none.
    const int toplam_sirasi = toplam_satiri ? int(satirlar.size()) : -1;
    tablo->clearContents();
    tablo->setRowCount(int(hepsi.size()));

    QFont kalin = tablo->font();
    kalin.setBold(true);
    QFont egik = tablo->font();
    egik.setItalic(true);

    for (int r = 0; r < hepsi.size(); ++r) {
        const QStringList& satir = hepsi.at(r);
        const bool toplam = r == toplam_sirasi;
        const bool kalem = !toplam && kalem_indeksleri.contains(r);
        for (int c = 0; c < tablo->columnCount(); ++c) {
            // value() gives an empty text for a short row, so every cell still gets an item.
            const QString metin = satir.value(c);
            QTableWidgetItem* oge = hucre(metin);
            // Relies on debit, credit and balance being the last columns.
            if (c >= SUTUN_BORC)
                oge->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QColor renk = ANA_YAZI;
            if (toplam) {
                oge->setFont(kalin);
                oge->setBackground(TOPLAM_ZEMIN);
                if (c == SUTUN_BORC)
                    renk = BORC_RENGI;
                else if (c == SUTUN_ALACAK)
                    renk = ALACAK_RENGI;
                else if (c == SUTUN_BAKIYE)
                    renk = sifirdan_buyuk(metin) ? BORC_RENGI : ALACAK_RENGI;
            } else if (kalem) {
                oge->setFont(egik);
                oge->setBackground(KALEM_ZEMIN);
                renk = KALEM_YAZI;
            } else if (c == SUTUN_BORC && sayi(metin)) {
                renk = BORC_RENGI;
            } else if (c == SUTUN_ALACAK && sayi(metin)) {
                renk = ALACAK_RENGI;
            } else if (c == SUTUN_BAKIYE) {
                oge->setFont(kalin);
                renk = sifirdan_buyuk(metin) ? BORC_RENGI : ALACAK_RENGI;
            }
            oge->setForeground(renk);
            tablo->setItem(r, c, oge);
        }
    }
}

// Fills four columns: date, lot and receipt number, description, goods value. Lot "L1" with
// receipt "F7" reads "L1 / F7"; with neither, the placeholder is shown.
void komisyon_tablosunu_boya(QTableWidget* tablo, const QList<EkstreGrubu>& komisyon_gruplari)
{
    using namespace ortak_ic;
    tablo->setUpdatesEnabled(false);
    const auto geri = qScopeGuard([tablo] { tablo->setUpdatesEnabled(true); });
    tablo->clearContents();
    tablo->setRowCount(int(komisyon_gruplari.size()));
    for (int r = 0; r < komisyon_gruplari.size(); ++r) {
        const QStringList& ana = komisyon_gruplari.at(r).ana;
        QStringList parti_fis;
        const QString parti = ana.value(SUTUN_PARTI);
        if (!parti.isEmpty() && parti != BOS_ISARETI)
            parti_fis << parti;
        // A receipt without its own number carries the lot number there: shown once.
        if (!ana.value(2).isEmpty() && ana.value(2) != parti)
            parti_fis << ana.value(2);
        // The goods value of a receipt is its credit as the server wrote it (a receipt
        // posts nothing, so a debit stands there only from an older server).
        QString bedel;
        // sayi rejects zero, so a zero credit falls through to the debit, and the cell stays empty
        // when neither holds an amount.
        if (sayi(ana.value(SUTUN_ALACAK)))
            bedel = ana.value(SUTUN_ALACAK);
        else if (sayi(ana.value(SUTUN_BORC)))
            bedel = ana.value(SUTUN_BORC);
        const QStringList hucreler{ana.value(0), parti_fis.isEmpty() ? BOS_ISARETI : parti_fis.join(QStringLiteral(" / ")),
                                   ana.value(SUTUN_ACIKLAMA), bedel};
        for (int c = 0; c < hucreler.size() && c < tablo->columnCount(); ++c) {
            QTableWidgetItem* oge = hucre(hucreler.at(c));
            oge->setForeground(KOMISYON_YAZI);
            if (c == 3)
                oge->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tablo->setItem(r, c, oge);
        }
    }
}

// nullopt covers no selected period or company, a failed request and an id absent from the list;
// the caller cannot tell these apart.
std::optional<DonemAraligi> calisilan_donem_araligi(const ApiClient& api)
{
    const QString donem = api.aktif_donem_id.al();
    const QString sirket = api.aktif_sirket_id();
    if (donem.isEmpty() || sirket.isEmpty())
        return std::nullopt;
    QJsonArray donemler;
    try {
        donemler = api.donemler(sirket);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto gun = [](const QJsonObject& d, const char* anahtar) -> std::optional<QDate> {
        // The first ten characters are the date part, so "2026-01-31T00:00:00" reads as
        // 2026-01-31. An unreadable date leaves that end of the period open.
        const QDate t = QDate::fromString(deger_metni(d.value(QLatin1String(anahtar))).left(10), Qt::ISODate);
        return t.isValid() ? std::optional<QDate>(t) : std::nullopt;
    };
    for (const QJsonValue& v : donemler) {
        const QJsonObject d = v.toObject();
        if (deger_metni(d.value(QStringLiteral("id"))) == donem)
            return DonemAraligi{gun(d, "baslangic_tarihi"), gun(d, "bitis_tarihi")};
    }
    return std::nullopt;
}

// Both limits belong to the period: its last day is inside, the day after is outside. An absent
// date or an open end never counts as outside.
bool donem_disinda_mi(const DonemAraligi& donem, const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis)
{
    const auto disinda = [&](const std::optional<QDate>& t) {
        return t && ((donem.baslangic && *t < *donem.baslangic) || (donem.bitis && *t > *donem.bitis));
    };
    return disinda(baslangic) || disinda(bitis);
}

QString donem_disi_notu(const QString& donem_adi, const DonemAraligi& donem)
{
    // An open end of the period is written as "…".
    const auto gun = [](const std::optional<QDate>& t) { return t ? t->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("…"); };
    return C("Seçilen tarihlerin bir kısmı çalışılan dönemin ({donem}: {d1} – {d2}) dışında: ekstre yalnızca bu dönemin "
             "hareketlerini gösterir, dönem dışındaki günler listelenmedi. Onları görmek için Ayarlar > Dönem devri ve "
             "arşiv bölümünden o döneme geçin.",
             {{QStringLiteral("donem"), donem_adi}, {QStringLiteral("d1"), gun(donem.baslangic)}, {QStringLiteral("d2"), gun(donem.bitis)}});
}

QList<BilgiCifti> ust_bilgiler(const ApiClient& api, const QString& cari_adi, int kayit_sayisi, const QString& filtre_ozeti)
{
    // Without an active company an empty object is used, so the info rows keep their number and
    // order.
    const QJsonObject sirket = api.aktif_sirket.al().value_or(QJsonObject());
    return QList<BilgiCifti>{
        {C("Şirket"), deger_metni(sirket.value(QStringLiteral("unvan")))},
        {C("Cari"), cari_adi},
        {C("Para birimi"), deger_metni(sirket.value(QStringLiteral("ana_para_birimi")))},
        {C("Dönem"), api.aktif_donem_adi.al()},
        {C("Filtreler"), filtre_ozeti.isEmpty() ? QStringLiteral("—") : filtre_ozeti},
        {C("Kayıt sayısı"), QString::number(kayit_sayisi)},
        {C("Rapor tarihi"), saat::simdi().toString(QStringLiteral("dd.MM.yyyy HH:mm"))},
    };
}

} // namespace cari_ekstre_ortak
