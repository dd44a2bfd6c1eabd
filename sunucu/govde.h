#pragma once
// Reading request bodies and query values: typed readers that record field errors instead
// of throwing, so that one reply names every failing field; and the value forms of the
// server (amounts in whole cents, dates, stamps).

#include "yanit.h"

#include <QDate>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The fixed field messages.
namespace mesaj {
inline const QString BILINMEYEN_ALAN = QStringLiteral("Bilinmeyen alan.");
inline const QString SUNUCU_BELIRLER = QStringLiteral("Bu alanı sunucu belirler.");
inline const QString ZORUNLU = QStringLiteral("Zorunlu alan.");
inline const QString METIN_OLMALI = QStringLiteral("Metin olmalı.");
inline const QString MANTIKSAL_OLMALI = QStringLiteral("true ya da false olmalı.");
inline const QString TARIH = QStringLiteral("Tarih yyyy-MM-dd biçiminde ve geçerli bir gün olmalı.");
inline const QString SIRKET_SECILMEDI = QStringLiteral("Şirket seçilmedi.");
inline const QString PARA_BIRIMI = QStringLiteral("Para birimi 3 harfli bir kod olmalı (örnek: TRY).");
} // namespace mesaj

// One JSON body object. Every reader marks its key as known; `bitir` then reports the keys
// nobody read ("Bilinmeyen alan.") and throws 422 when any field failed.
class Govde
{
public:
    Govde(const QJsonObject& nesne, AlanHatalari& hatalar) : o_(nesne), h_(hatalar) {}

    const QJsonObject& nesne() const { return o_; }
    AlanHatalari& hatalar() { return h_; }
    bool var(const QString& k) const { return o_.contains(k); }
    bool bos_mu(const QString& k) const;   // absent, null, or a blank text
    QJsonValue ham(const QString& k) { okunan_.insert(k); return o_.value(k); }

    // Keys that are accepted and not used (for example the creator the client names, which
    // the server takes from the token instead).
    void yoksay(const QStringList& anahtarlar);
    // Keys whose value the server gives: present at all is a field error.
    void sunucunun(const QStringList& anahtarlar);
    // A key that may not be sent here.
    void yasak(const QString& k, const QString& mesaj);

    // Text, trimmed; absent, null or blank gives nothing. A wrong type or a text over `azami`
    // characters is a field error (and gives nothing).
    std::optional<QString> metin(const QString& k, int azami = 0, const QString& azami_mesaj = QString());
    // The same, but absent/blank is the field error `eksik`.
    QString zorunlu_metin(const QString& k, const QString& eksik, int azami = 0, const QString& azami_mesaj = QString());
    std::optional<bool> mantiksal(const QString& k);
    // A date "yyyy-MM-dd"; absent or null gives nothing; anything else that does not read is
    // the error `mesaj`.
    std::optional<QDate> tarih(const QString& k, const QString& mesaj = mesaj::TARIH);
    // An id text, or nothing for absent/null/blank.
    std::optional<QString> kimlik(const QString& k);

    void bitir();

private:
    QJsonObject o_;
    AlanHatalari& h_;
    QSet<QString> okunan_;
};

namespace deger {
// "yyyy-MM-dd" with years 1900 to 2999 and a real calendar day.
std::optional<QDate> tarih_oku(const QString& metin);
QString tarih_yaz(const QDate& d);

// An amount as the client sends it: a JSON string or number holding a plain decimal.
enum class TutarHatasi { Yok, Gecersiz, SifirVeyaEksi, CokOndalik, CokBuyuk };
// Whole cents; at most two decimals (a value that cents cannot hold exactly is refused, never
// rounded), at most 999 999 999 999.99, above zero unless `sifir_olur`.
TutarHatasi kurus_oku(const QJsonValue& v, qint64& kurus, bool sifir_olur = false);
// "1250.50"
QString kurus_metni(qint64 kurus);
// "1.250,50": the display form of audit texts.
QString kurus_gosterim(qint64 kurus);

// Three letters A to Z after upper-casing; nothing otherwise.
std::optional<QString> para_birimi(const QString& metin);
// A plausible e-mail address: an at sign, and a full stop after the last one.
bool eposta_gecerli(const QString& metin);
// Trimmed and ASCII letters lower-cased: how user names compare.
QString ad_anahtari(const QString& ad);
// Exactly four digits.
bool dort_rakam(const QString& metin);
} // namespace deger
