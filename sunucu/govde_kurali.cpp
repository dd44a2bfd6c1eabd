/*
 * Checks a JSON body against a table of field rules and gives back a copy whose numbers are in one
 * plain form. `denetle` walks the body with `nesne`, which hands each known field to `deger`; that
 * passes numbers to `ondalik` and returns to `nesne` for each object in a list. Errors gather in
 * one list during the walk, and `bitir` throws them together at the end. Two positions travel
 * along: a path that finds the digits as sent, and a label for the error's location.
 */
#include "govde_kurali.h"

#include "govde.h"
#include "yanit.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace govde_kurali_ic {

using namespace govde_kurali;

// More errors than this are not listed: a body of thousands of bad keys gets a short reply.
constexpr int AZAMI_HATA = 100;
// Above this a value is no amount of this business (and would not fit whole cents).
constexpr int AZAMI_TAM_BASAMAK = 12;

// Counted after trailing zeros are removed, so 1.500 passes as `Para`. Whole numbers are settled
// before this is asked.
int ondalik_siniri(Tur t)
{
    switch (t) {
    case Tur::Para: return 2;
    case Tur::Kilo: return 3;
    case Tur::Fiyat: return 6;
    case Tur::Oran: return 10;
    default: return 0;
    }
}

QString ondalik_mesaji(const QString& alan, int n)
{
    static const QStringList yazi{QStringLiteral("sıfır"), QStringLiteral("bir"), QStringLiteral("iki"), QStringLiteral("üç"),
                                  QString(), QString(), QStringLiteral("altı")};
    // Numbers without a word in the list fall back to digits: 6 gives "altı", 10 gives "10".
    const QString sayi = n < yazi.size() && !yazi.at(n).isEmpty() ? yazi.at(n) : QString::number(n);
    return QStringLiteral("'%1' en fazla %2 ondalık basamak olabilir.").arg(alan, sayi);
}

// Use one object per body, because the errors add up in it. It holds only a reference to the sent
// digits, so that table must outlive it.
class Denetci
{
public:
    explicit Denetci(const QHash<QString, QString>& sayilar) : sayilar_(sayilar) {}

    QJsonObject nesne(const QJsonObject& o, const Kural& kural, const QString& yer, const QString& ad)
    {
        // Starting from a copy keeps absent fields absent, and unknown keys stay in it too; their
        // errors make `bitir` throw before the copy is returned.
        QJsonObject sonuc = o;
        QSet<QString> bilinen;
        for (const Alan& a : kural) {
            bilinen.insert(a.ad);
            // Absence is no error here: the rules say what a field may hold, not that it must be
            // sent.
            if (!o.contains(a.ad))
                continue;
            const QJsonValue v = o.value(a.ad);
            const QJsonValue yeni = deger(v, a, json_ham::yol(yer, a.ad), ad);
            sonuc.insert(a.ad, yeni);
        }
        // Runs after the known fields, so unknown keys follow their errors in the reply.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!bilinen.contains(it.key()))
                hata(ad, it.key(), mesaj::BILINMEYEN_ALAN);
        return sonuc;
    }

    void bitir() const
    {
        if (!liste_.isEmpty())
            throw Ret(422, liste_);
    }

private:
    const QHash<QString, QString>& sayilar_;
    QJsonArray liste_;

    void hata(const QString& ust, const QString& anahtar, const QString& mesaj)
    {
        // Further errors are dropped while the walk goes on; the list is not empty by then, so the
        // body is still refused.
        if (liste_.size() >= AZAMI_HATA)
            return;
        QJsonArray loc{QStringLiteral("body")};
        // `ust` is empty at the top level. Field `kilo` in the second element of a list `satirlar`
        // gives ["body", "satirlar[1]", "kilo"]. Only the nearest list element is named, not the
        // ones around it.
        if (!ust.isEmpty())
            loc.append(ust);
        loc.append(anahtar);
        liste_.append(QJsonObject{{QStringLiteral("loc"), loc}, {QStringLiteral("msg"), mesaj}});
    }

    // After an error the value is returned unchanged, which is harmless because the whole body
    // will be refused. `ust` labels errors, while `yer` is used only to look up numbers.
    QJsonValue deger(const QJsonValue& v, const Alan& a, const QString& yer, const QString& ust)
    {
        // Null passes for every kind, so code that uses the result must be ready for it.
        if (v.isNull())
            return v;
        switch (a.tur) {
        case Tur::Metin:
        case Tur::Kimlik: {
            if (!v.isString()) {
                hata(ust, a.ad, mesaj::METIN_OLMALI);
                return v;
            }
            // A limit in the rule wins; otherwise ids get 100 characters and texts 1000. The
            // trimmed length is measured, but the text is passed on with its spaces.
            const int azami = a.azami > 0 ? a.azami : (a.tur == Tur::Kimlik ? 100 : 1000);
            if (v.toString().trimmed().size() > azami)
                hata(ust, a.ad, QStringLiteral("En fazla %1 karakter olabilir.").arg(azami));
            return v;
        }
        case Tur::Mantiksal:
            if (!v.isBool())
                hata(ust, a.ad, mesaj::MANTIKSAL_OLMALI);
            return v;
        case Tur::Tarih: {
            const QString m = a.ad == QLatin1String("vade_tarihi") ? QStringLiteral("Vade tarihi geçersiz.") : QStringLiteral("Tarih geçersiz.");
            if (!v.isString()) {
                hata(ust, a.ad, m);
                return v;
            }
            const QString t = v.toString().trimmed();
            // A blank date passes like an absent one, and the text goes on untrimmed.
            if (!t.isEmpty() && !deger::tarih_oku(t))
                hata(ust, a.ad, m);
            return v;
        }
        case Tur::Para:
        case Tur::Kilo:
        case Tur::Fiyat:
        case Tur::Oran:
        case Tur::Tam:
            return ondalik(v, a, yer, ust);
        case Tur::Kimlikler: {
            if (!v.isArray()) {
                hata(ust, a.ad, QStringLiteral("Liste olmalı."));
                return v;
            }
            for (const QJsonValue& e : v.toArray())
                if (!e.isString()) {
                    hata(ust, a.ad, QStringLiteral("Kimlik listesi olmalı."));
                    // One error is enough for the list, however many elements are wrong.
                    break;
                }
            return v;
        }
        case Tur::Nesneler: {
            if (!v.isArray()) {
                hata(ust, a.ad, QStringLiteral("Liste olmalı."));
                return v;
            }
            QJsonArray sonuc;
            const QJsonArray dizi = v.toArray();
            for (int i = 0; i < dizi.size(); ++i) {
                const QString ad = QStringLiteral("%1[%2]").arg(a.ad).arg(i);
                if (!dizi.at(i).isObject()) {
                    hata(ust, ad, QStringLiteral("Nesne olmalı."));
                    sonuc.append(dizi.at(i));
                    continue;
                }
                // The rule must have `alt` set for this kind, as it is dereferenced unchecked. The
                // path gets the index so that numbers inside the element are found under their own
                // position.
                sonuc.append(nesne(dizi.at(i).toObject(), *a.alt, json_ham::yol(yer, i), ad));
            }
            return sonuc;
        }
        }
        return v;
    }

    // A decimal as the digits that were sent: a text, or the text of a JSON number. Gives it
    // in one exact plain form: no sign for zero, no leading zeros, no trailing zeros after
    // the point; a whole number as a JSON number.
    QJsonValue ondalik(const QJsonValue& v, const Alan& a, const QString& yer, const QString& ust)
    {
        const QString okunamadi = QStringLiteral("'%1' sayı olarak okunamadı.").arg(a.ad);
        QString t;
        if (v.isString()) {
            t = v.toString().trimmed();
            if (t.isEmpty())
                return v;   // empty means absent
            static const QRegularExpression duz(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
            // The length is tested first, so the pattern never runs over a huge text. A sign, ".5"
            // and "5." are accepted; exponents and commas are not.
            if (t.size() > 200 || !duz.match(t).hasMatch()) {
                hata(ust, a.ad, okunamadi);
                return v;
            }
        } else if (v.isDouble()) {
            // The parsed double no longer shows which digits were sent, so the original text is
            // looked up by path. A number without an entry there is refused.
            t = sayilar_.value(yer);
            // Exponents (1E2) are not plain decimals: the digits must be what they say.
            if (t.isEmpty() || !json_ham::duz_ondalik(t)) {
                hata(ust, a.ad, okunamadi);
                return v;
            }
        } else {
            hata(ust, a.ad, okunamadi);
            return v;
        }
        bool eksi = false;
        if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
            eksi = t.startsWith(QLatin1Char('-'));
            // With the sign gone, the steps below see only digits and at most one point.
            t.remove(0, 1);
        }
        const int nokta = int(t.indexOf(QLatin1Char('.')));
        QString tam = nokta < 0 ? t : t.left(nokta);
        QString kesir = nokta < 0 ? QString() : t.mid(nokta + 1);
        // The last digit stays, so "007" becomes "7" and "000" becomes "0".
        while (tam.size() > 1 && tam.startsWith(QLatin1Char('0')))
            tam.remove(0, 1);
        // Reached for texts such as ".5", which become "0.5".
        if (tam.isEmpty())
            tam = QStringLiteral("0");
        while (kesir.endsWith(QLatin1Char('0')))
            kesir.chop(1);
        // Leading zeros are already gone, so only digits that count are measured, and the
        // conversion to qint64 below cannot overflow.
        if (tam.size() > AZAMI_TAM_BASAMAK) {
            hata(ust, a.ad, QStringLiteral("Sayı çok büyük."));
            return v;
        }
        if (a.tur == Tur::Tam) {
            // Only a real fraction fails: "3.00" has lost its zeros and passes as 3.
            if (!kesir.isEmpty()) {
                hata(ust, a.ad, QStringLiteral("'%1' tam sayı olmalı.").arg(a.ad));
                return v;
            }
            const qint64 n = tam.toLongLong();
            // Exact, since twelve digits are well within what a double holds. Negating the integer
            // first also avoids a negative zero.
            return double(eksi ? -n : n);
        }
        if (kesir.size() > ondalik_siniri(a.tur)) {
            hata(ust, a.ad, ondalik_mesaji(a.ad, ondalik_siniri(a.tur)));
            return v;
        }
        // "-007.50" has become 7 and 5 with a minus and gives "-7.5", while "-0.00" gives "0". The
        // result is text, so no later step meets a rounded double.
        const bool sifir = tam == QLatin1String("0") && kesir.isEmpty();
        return (eksi && !sifir ? QStringLiteral("-") : QString()) + tam + (kesir.isEmpty() ? QString() : QLatin1Char('.') + kesir);
    }
};

} // namespace govde_kurali_ic

namespace govde_kurali {

QJsonObject denetle(const QJsonObject& govde, const QHash<QString, QString>& sayilar, const Kural& kural)
{
    govde_kurali_ic::Denetci d(sayilar);
    const QJsonObject sonuc = d.nesne(govde, kural, QString(), QString());
    // Must come before the return, because the copy may still hold refused values and unknown
    // keys.
    d.bitir();
    return sonuc;
}

} // namespace govde_kurali
