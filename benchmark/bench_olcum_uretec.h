// The three-year business of bench_olcum, made through the stand-in's own create functions
// in this process (the fixture path of "/_test/tohum", one transaction a day of business):
// at scale 1, 3,000 partners, 20,000 purchases of three lots, 100,000 sales of four lines,
// 150,000 till movements (the cash part of the sales, the vouchers paid from the till, and
// receipts and payments of their own), 5,000 expense vouchers, from 2024-01-02 to
// 2026-12-16 in the periods 2024, 2025 and 2026, each opened by the period transfer of the
// one before. The made file is kept in a cache folder keyed by the scale and GENERATOR_VERSION.
#pragma once

#include "baglam.h"
#include "bayraklar.h"
#include "kripto.h"
#include "sema.h"
#include "sunucu.h"
#include "tohum.h"
#include "veritabani.h"
#include "yanit.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cmath>
#include <cstdio>

namespace bench_olcum_uretec {

// Raise it whenever what the generator makes changes: older cached files are then not used.
constexpr int GENERATOR_VERSION = 1;

// Handed with PIN to tohum::demo during the build, so a cached file keeps the values it was built
// with; changing either needs a higher GENERATOR_VERSION.
inline const QString PAROLA = QStringLiteral("4826");
inline const QString PIN = QStringLiteral("7391");

// Target counts for one scale. The field kasa is the total wanted in the till, cash sales and
// till-paid vouchers included; uret subtracts those before it makes movements of their own.
struct Olcek {
    double oran = 1;
    int cari = 0, alis = 0, satis = 0, kasa = 0, masraf = 0;
};

inline Olcek olcek(double oran)
{
    // Rounds to the nearest count but never below 1, so a very small scale still has one element
    // of each kind. Scale 0.1 gives 300 partners, 2000 purchases, 10000 sales, 15000 till
    // movements and 500 vouchers.
    auto n = [oran](int tam) { return std::max(1, int(std::lround(tam * oran))); };
    return Olcek{oran, n(3000), n(20000), n(100000), n(150000), n(5000)};
}

// "0.1" -> "0.1", "1" -> "1": the scale as the file name and the tables print it.
inline QString oran_metni(double oran) { return QString::number(oran, 'g', 4); }

// The cache folder: $TARVELO_OLCUM_ONBELLEK, else the user's cache folder.
inline QString onbellek_klasoru()
{
    // A variable that is set but empty counts as unset, so the default folder is used.
    const QString ortam = qEnvironmentVariable("TARVELO_OLCUM_ONBELLEK");
    const QString k = !ortam.isEmpty() ? ortam : QDir::homePath() + QStringLiteral("/.cache/tarvelo-olcum");
    QDir().mkpath(k);
    return k;
}

// The version and the scale are both part of the name, so raising GENERATOR_VERSION leads to a
// path that does not exist yet and forces a build. Version 1 at scale 0.1 gives
// uc-yil-v1-olcek-0.1.sqlite.
inline QString dosya_yolu(double oran)
{
    return onbellek_klasoru() + QStringLiteral("/uc-yil-v%1-olcek-%2.sqlite").arg(GENERATOR_VERSION).arg(oran_metni(oran));
}

// A small deterministic random sequence, so every build of a scale is the same business.
class Zar
{
public:
    explicit Zar(quint64 tohum) : s_(tohum * 6364136223846793005ULL + 1442695040888963407ULL) {}
    // Needs ust >= alt, otherwise the divisor can become zero. The shift keeps the upper 31 bits,
    // because the low bits of a generator modulo 2^64 repeat after short cycles. For 4..12 the
    // remainder is 0..8, added to 4. Each call advances the state, so adding, removing or
    // reordering calls changes everything drawn afterwards.
    int sayi(int alt, int ust)   // alt..ust inclusive
    {
        s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return alt + int((s_ >> 33) % quint64(ust - alt + 1));
    }

private:
    quint64 s_;
};

// The element `i` of `n` spread over the days `gunler` from `ilk`.
inline int gun_sirasi(qint64 i, qint64 n, int ilk, int gun_sayisi) { return ilk + int(i * (gun_sayisi - ilk) / std::max<qint64>(1, n)); }

// The result of hazirla. An empty hata means dosya is ready to use; saniye stays 0 when the file
// came from the cache.
struct Yapim {
    QString dosya;
    double saniye = 0;
    bool onbellekten = false;
    QString hata;
};

// Builds the business into `yol`; the error text, or empty.
inline QString uret(const QString& yol, const Olcek& o)
{
    SunucuAyarlari ayar;
    ayar.veritabani = yol;
    Sunucu s(ayar);
    // The schema has to be in place before the demo data and the fixtures write to the database.
    s.db.ac(yol);
    sema::kur(s.db);
    // The PIN key beside the file, as the server makes it, so that the server started on a
    // copy reads the cashiers' PINs.
    s.pin_anahtari = kripto::rastgele(32);
    {
        QFile f(yol + QStringLiteral(".pin-anahtari"));
        // A short write counts as a failure too: 32 is the length of the key generated above. The
        // key is random for each build, so the database and its key file belong together.
        if (!f.open(QIODevice::WriteOnly) || f.write(s.pin_anahtari) != 32)
            return QStringLiteral("PIN anahtarı yazılamadı");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // Sets the server object's clock to 18:00 of the given business day, so code that reads this
    // clock sees the day being made and not the day of the build.
    auto saat = [&](const QDate& d) { s.saat.ayarla(QDateTime(d, QTime(18, 0))); };
    const QDate ilk_gun(2024, 1, 2), son_gun(2026, 12, 16);
    saat(QDate(2024, 1, 1));
    Baglam b(s);
    {
        // The demo data is committed as one transaction; an exception from tohum::demo leaves this
        // block before onayla is reached.
        Islem t(s.db);
        tohum::demo(b, PAROLA, PIN, false);
        t.onayla();
    }
    // These three lookups are dereferenced without a test, so they rely on the demo data having
    // made a company, a warehouse and a till. Every later document refers to these ids.
    const QString sirket = *metin_degeri(s.db, QStringLiteral("SELECT id FROM sirket ORDER BY rowid LIMIT 1"));
    const QString depo = *metin_degeri(s.db, QStringLiteral("SELECT id FROM depo WHERE company_id=? ORDER BY rowid LIMIT 1"), {sirket});
    const QString kasa = *metin_degeri(s.db, QStringLiteral("SELECT id FROM kasa WHERE company_id=? ORDER BY rowid LIMIT 1"), {sirket});
    auto fikstur = [&](const QJsonObject& g) { return tohum::fikstur(b, g); };

    // Partners: one in five a supplier, one in five both, the rest customers.
    for (int parca = 0; parca < o.cari; parca += 1000) {
        QJsonArray l;
        for (int i = parca; i < std::min(o.cari, parca + 1000); ++i) {
            const char* tip = i % 5 == 0 ? "tedarikci" : i % 5 == 1 ? "musteri_ve_tedarikci" : "musteri";
            l.append(QJsonObject{{QStringLiteral("company_id"), sirket},
                                 {QStringLiteral("unvan"), QStringLiteral("%1 %2 Gıda Ltd.").arg(i % 5 == 0 ? QStringLiteral("Üretici") : QStringLiteral("Manav")).arg(i + 1)},
                                 {QStringLiteral("kart_tipi"), QString::fromLatin1(tip)}});
        }
        fikstur(QJsonObject{{QStringLiteral("cariler"), l}});
    }
    // Read back in rowid order so that the positions, and with them the partner each document
    // gets, are the same in every build. The query also returns any partners the demo made for
    // this company, and a partner of both kinds lands in both lists.
    QStringList tedarikciler, musteriler;
    for (const QJsonObject& c : satirlar(s.db, QStringLiteral("SELECT id, kart_tipi FROM cari WHERE company_id=? ORDER BY rowid"), {sirket})) {
        const QString tip = c.value(QStringLiteral("kart_tipi")).toString();
        if (tip != QLatin1String("musteri"))
            tedarikciler << c.value(QStringLiteral("id")).toString();
        if (tip != QLatin1String("tedarikci"))
            musteriler << c.value(QStringLiteral("id")).toString();
    }
    // Fifteen more weighed products beside the demo's.
    {
        QJsonArray l;
        for (int i = 0; i < 15; ++i)
            l.append(QJsonObject{{QStringLiteral("company_id"), sirket}, {QStringLiteral("ad"), QStringLiteral("Ürün %1").arg(i + 1)},
                                 {QStringLiteral("stok_tipi"), QStringLiteral("urun")}, {QStringLiteral("olcum"), QStringLiteral("agirlik")},
                                 {QStringLiteral("birim"), QStringLiteral("kg")}, {QStringLiteral("grup"), i % 2 ? QStringLiteral("Sebze") : QStringLiteral("Meyve")}});
        fikstur(QJsonObject{{QStringLiteral("stok_kartlari"), l}});
    }
    // Takes the demo's weighed products together with the fifteen just made, so the list is not
    // empty and the modulo by its size below is defined.
    QStringList urunler;
    for (const QJsonObject& k : satirlar(s.db, QStringLiteral("SELECT id FROM stok_karti WHERE company_id=? AND stok_tipi='urun' AND olcum='agirlik' ORDER BY rowid"), {sirket}))
        urunler << k.value(QStringLiteral("id")).toString();

    // Both end days count: 1079 days lie between them, so this is 1080, and g runs from 0 to 1079.
    const int gun_sayisi = int(ilk_gun.daysTo(son_gun)) + 1;
    // The till's movements of their own: what the cash sales (every second) and the vouchers
    // paid from the till (every second) leave of the count.
    const int nakit_satis = (o.satis + 1) / 2;
    // Rounded up like nakit_satis, because the even indexes are the ones paid in cash and index 0
    // is even: of 5 vouchers, 0, 2 and 4 make three. These formulas must stay in step with the % 2
    // tests in the loops below.
    const int kasadan_masraf = (o.masraf + 1) / 2;
    // At scale 1 this is 150000 - 50000 - 2500 = 97500. When all counts are 1 the difference is
    // -1, which the lower bound turns into 0.
    const int kendi_hareketi = std::max(0, o.kasa - nakit_satis - kasadan_masraf);
    // The fixed seed makes the drawn prices, weights and amounts repeat from build to build.
    Zar zar(20240102);
    QStringList lotlar;   // lots bought on the days before, oldest first
    // These indexes run on across the days: each loop below stops at the first element that
    // belongs to a later day, and the next day resumes there. That works because gun_sirasi does
    // not decrease as its index grows.
    qint64 alis_i = 0, satis_i = 0, kasa_i = 0, masraf_i = 0;
    QString donem = *metin_degeri(s.db, QStringLiteral("SELECT id FROM donem WHERE company_id=? AND aktif=1"), {sirket});
    for (int g = 0; g < gun_sayisi; ++g) {
        const QDate gun = ilk_gun.addDays(g);
        saat(gun);
        // A new year: the period before is transferred into the new one.
        if (gun.month() == 1 && gun.day() <= 2 && gun.year() > 2024 &&
            !metin_degeri(s.db, QStringLiteral("SELECT id FROM donem WHERE company_id=? AND ad=?"), {sirket, QString::number(gun.year())})) {
            // Runs before the day's documents are made, so those of 1 January already carry the
            // new period. On 2 January the lookup finds the period by its name and the transfer is
            // not repeated.
            fikstur(QJsonObject{{QStringLiteral("devirler"),
                                 QJsonArray{QJsonObject{{QStringLiteral("company_id"), sirket},
                                                        {QStringLiteral("kaynak_period_id"), donem},
                                                        {QStringLiteral("yeni_donem_ad"), QString::number(gun.year())},
                                                        {QStringLiteral("yeni_donem_baslangic"), QDate(gun.year(), 1, 1).toString(Qt::ISODate)}}}}});
            // Read again because donem goes into every later purchase and sale, and is the source
            // of the next transfer.
            donem = *metin_degeri(s.db, QStringLiteral("SELECT id FROM donem WHERE company_id=? AND aktif=1"), {sirket});
        }
        const QString tarih = gun.toString(Qt::ISODate);
        QJsonArray alislar, satislar, hareketler, fisler;
        // At scale 1 the first day gets purchases 0 to 18: 18 * 1080 / 20000 is 0, while 19 * 1080
        // / 20000 is 1. The last one, 19999, falls on day 1079.
        for (; alis_i < o.alis && gun_sirasi(alis_i, o.alis, 0, gun_sayisi) == g; ++alis_i) {
            QJsonArray kalemler;
            for (int k = 0; k < 3; ++k) {
                const int fiyat = zar.sayi(4, 12);
                // Walks through the products in turn: purchase 0 takes products 0, 1 and 2,
                // purchase 1 starts at 3. With at least fifteen products the three lines of a
                // purchase differ.
                kalemler.append(QJsonObject{{QStringLiteral("stock_item_id"), urunler.at(int((alis_i * 3 + k) % urunler.size()))},
                                            {QStringLiteral("depot_id"), depo},
                                            {QStringLiteral("brut_kilo"), QStringLiteral("1000")},
                                            {QStringLiteral("net_kilo"), QStringLiteral("1000")},
                                            {QStringLiteral("fiyat"), QString::number(fiyat)},
                                            {QStringLiteral("tutar"), QString::number(fiyat * 1000)}});
            }
            // The ref is the key under which the fixture's reply returns this purchase's lots; it
            // is read again after the call.
            alislar.append(QJsonObject{{QStringLiteral("ref"), QStringLiteral("A%1").arg(alis_i)},
                                       {QStringLiteral("company_id"), sirket},
                                       {QStringLiteral("business_partner_id"), tedarikciler.at(int(alis_i % tedarikciler.size()))},
                                       {QStringLiteral("period_id"), donem},
                                       {QStringLiteral("fis_no"), QStringLiteral("F-%1").arg(alis_i + 1)},
                                       {QStringLiteral("parti_no"), QStringLiteral("P-%1").arg(alis_i + 1, 6, 10, QLatin1Char('0'))},
                                       {QStringLiteral("tarih"), tarih},
                                       {QStringLiteral("satis_tipi"), alis_i % 4 == 0 ? QStringLiteral("komisyon") : QStringLiteral("sermaye")},
                                       {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                                       {QStringLiteral("kalemler"), kalemler}});
        }
        // Sales from the second day on, drawing from the lots of the last few hundred bought.
        for (; !lotlar.isEmpty() && satis_i < o.satis && gun_sirasi(satis_i, o.satis, 1, gun_sayisi) == g; ++satis_i) {
            QJsonArray kalemler;
            int toplam = 0;
            for (int k = 0; k < 4; ++k) {
                // The weights are small beside the 1000 kg of a lot: at scale 1 at most 12 million
                // kg are sold of 60 million bought. Raising them, or narrowing the window below,
                // draws each lot down faster.
                const int kg = zar.sayi(5, 30), fiyat = zar.sayi(10, 30);
                const int pencere = int(std::min<qsizetype>(300, lotlar.size()));
                // Counts back from the newest lot, which relies on lotlar being oldest first.
                // After the 19 purchases of the first day there are 57 lots, so the offset is
                // 0..56 and each lot can be chosen; from 300 lots on, only the newest 300 can.
                const QString lot = lotlar.at(lotlar.size() - 1 - zar.sayi(0, pencere - 1));
                kalemler.append(QJsonObject{{QStringLiteral("lot_id"), lot},
                                            {QStringLiteral("brut_kilo"), QString::number(kg)},
                                            {QStringLiteral("net_kilo"), QString::number(kg)},
                                            {QStringLiteral("fiyat"), QString::number(fiyat)},
                                            {QStringLiteral("tutar"), QString::number(kg * fiyat)}});
                // The single payment of the sale carries this sum, so it has to match the line
                // amounts exactly.
                toplam += kg * fiyat;
            }
            // One customer of every hundred sales, so one statement is long.
            const QString cari = satis_i % 100 == 0 ? musteriler.at(0) : musteriler.at(int((satis_i * 7) % musteriler.size()));
            // Even sales are paid in cash, which is what nakit_satis counts. Multiples of 100 are
            // even, so the sales steered to the first customer above are all cash sales.
            const QString tip = satis_i % 2 == 0 ? QStringLiteral("pesin") : QStringLiteral("acik_hesap");
            satislar.append(QJsonObject{{QStringLiteral("company_id"), sirket},
                                        {QStringLiteral("business_partner_id"), cari},
                                        {QStringLiteral("period_id"), donem},
                                        {QStringLiteral("tarih"), tarih},
                                        {QStringLiteral("para_birimi"), QStringLiteral("TRY")},
                                        {QStringLiteral("aciklama"), satis_i % 4 == 0 ? QJsonValue(QStringLiteral("Sabah teslim %1").arg(satis_i)) : QJsonValue()},
                                        {QStringLiteral("odemeler"), QJsonArray{QJsonObject{{QStringLiteral("odeme_tipi"), tip}, {QStringLiteral("tutar"), QString::number(toplam)}}}},
                                        {QStringLiteral("kalemler"), kalemler}});
        }
        for (; kasa_i < kendi_hareketi && gun_sirasi(kasa_i, kendi_hareketi, 0, gun_sayisi) == g; ++kasa_i) {
            // Index 0 is a payment to a supplier, 1 and 2 are receipts from customers, and so on:
            // two receipts for each payment.
            const bool tahsilat = kasa_i % 3 != 0;
            hareketler.append(QJsonObject{{QStringLiteral("company_id"), sirket},
                                          {QStringLiteral("cash_register_id"), kasa},
                                          {QStringLiteral("business_partner_id"), tahsilat ? musteriler.at(int(kasa_i % musteriler.size())) : tedarikciler.at(int(kasa_i % tedarikciler.size()))},
                                          {QStringLiteral("islem_tipi"), tahsilat ? QStringLiteral("tahsilat") : QStringLiteral("odeme")},
                                          {QStringLiteral("tarih"), tarih},
                                          {QStringLiteral("tutar"), QString::number(zar.sayi(100, 5000))},
                                          {QStringLiteral("aciklama"), QStringLiteral("Hesaptan %1").arg(kasa_i + 1)}});
        }
        for (; masraf_i < o.masraf && gun_sirasi(masraf_i, o.masraf, 0, gun_sayisi) == g; ++masraf_i) {
            QJsonObject f{{QStringLiteral("company_id"), sirket},
                          {QStringLiteral("tarih"), tarih},
                          {QStringLiteral("odeme_sekli"), masraf_i % 2 == 0 ? QStringLiteral("kasa") : QStringLiteral("odenmis")},
                          {QStringLiteral("aciklama"), QStringLiteral("Hal gideri %1").arg(masraf_i + 1)},
                          {QStringLiteral("kalemler"), QJsonArray{QJsonObject{{QStringLiteral("ad"), QStringLiteral("Hamaliye")},
                                                                              {QStringLiteral("adet"), QString::number(zar.sayi(1, 6))},
                                                                              {QStringLiteral("birim_fiyat"), QString::number(zar.sayi(50, 400))},
                                                                              {QStringLiteral("vergi_orani"), QStringLiteral("20")}}}}};
            // The same even indexes that got "kasa" as their way of payment name the till; the
            // others carry no till id.
            if (masraf_i % 2 == 0)
                f.insert(QStringLiteral("cash_register_id"), kasa);
            fisler.append(f);
        }
        // Only kinds that have elements today enter the body. At small scales a day can be empty;
        // it is then skipped without a fixture call.
        QJsonObject govde;
        if (!alislar.isEmpty())
            govde.insert(QStringLiteral("alislar"), alislar);
        if (!satislar.isEmpty())
            govde.insert(QStringLiteral("satislar"), satislar);
        if (!hareketler.isEmpty())
            govde.insert(QStringLiteral("kasa_hareketleri"), hareketler);
        if (!fisler.isEmpty())
            govde.insert(QStringLiteral("masraf_fisleri"), fisler);
        if (govde.isEmpty())
            continue;
        // The whole day goes in one call. The lot ids of its purchases are known only from this
        // reply, which is why a sale can draw only from lots of earlier days.
        const QJsonObject refler = fikstur(govde);
        for (const QJsonValue& a : alislar) {
            const QString ref = a.toObject().value(QStringLiteral("ref")).toString();
            // The reply names the lots by ref and line number, for example A0.lot1 to A0.lot3; a
            // key that is absent or not a string is passed over. Appending at the end keeps lotlar
            // oldest first.
            for (int k = 1; k <= 3; ++k)
                if (refler.value(ref + QStringLiteral(".lot%1").arg(k)).isString())
                    lotlar << refler.value(ref + QStringLiteral(".lot%1").arg(k)).toString();
        }
        if (g % 60 == 0) {
            // The counts are running totals, and the till figure covers only the movements made on
            // their own. The flush shows progress at once even when the output is piped.
            std::printf("    %s: %lld purchases, %lld sales, %lld till movements, %lld vouchers\n", qPrintable(tarih), alis_i, satis_i, kasa_i, masraf_i);
            std::fflush(stdout);
        }
    }
    // Closed before returning because hazirla then renames only the database and its key file.
    // SQLite folds a write-ahead log into the main file when the last connection closes.
    s.db.kapat();
    return QString();
}

// The file of a scale: from the cache, else built (and kept there).
inline Yapim hazirla(double oran)
{
    Yapim y;
    y.dosya = dosya_yolu(oran);
    // Both files must exist, since a database without its key file does not count as cached.
    if (QFile::exists(y.dosya) && QFile::exists(y.dosya + QStringLiteral(".pin-anahtari"))) {
        y.onbellekten = true;
        return y;
    }
    // Built under a temporary name, so an interrupted or failed build does not appear under the
    // cached name.
    const QString gecici = y.dosya + QStringLiteral(".yapiliyor");
    // Clears what an earlier broken build left. A stale -wal or -shm must not lie beside a newly
    // created database of the same name.
    for (const QString& ek : {QString(), QStringLiteral(".pin-anahtari"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(gecici + ek);
    QElapsedTimer t;
    t.start();
    // Every exception becomes text in hata, so the caller has one thing to test. For Ret the text
    // is the status followed by the detail as compact JSON.
    try {
        y.hata = uret(gecici, olcek(oran));
    } catch (const Ret& r) {
        y.hata = QStringLiteral("%1 %2").arg(r.durum).arg(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("detail"), r.detay}}).toJson(QJsonDocument::Compact)));
    } catch (const std::exception& h) {
        y.hata = QString::fromUtf8(h.what());
    } catch (...) {
        y.hata = QStringLiteral("a create refused an element (see the server's reply format)");
    }
    // Measures the build alone, failed ones included, without the clearing before it or the
    // renaming after it.
    y.saniye = double(t.nsecsElapsed()) / 1e9;
    if (y.hata.isEmpty()) {
        // QFile::rename does not overwrite, so a leftover half of an earlier pair has to go first.
        QFile::remove(y.dosya + QStringLiteral(".pin-anahtari"));
        QFile::remove(y.dosya);
        // The key moves first and the database last. If the run stops in between, only the key is
        // there, the cache test fails and the next call builds again.
        if (!QFile::rename(gecici + QStringLiteral(".pin-anahtari"), y.dosya + QStringLiteral(".pin-anahtari")) || !QFile::rename(gecici, y.dosya))
            y.hata = QStringLiteral("could not move the built file into the cache");
    }
    return y;
}

} // namespace bench_olcum_uretec
