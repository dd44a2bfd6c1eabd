#pragma once
// Which guided tour a user has seen or skipped on this computer, kept per user id in the
// client settings area ("tur/<tour>/<user id>", "bilinmeyen" without an id).

#include <QString>
#include <QStringList>

namespace tur_kaydi {

inline const QString ANA_EKRAN = QStringLiteral("ana_ekran");
inline const QString ALIS_YENI = QStringLiteral("alis_yeni");
inline const QString ALIS_LISTE = QStringLiteral("alis_liste");
inline const QString SATIS_YENI = QStringLiteral("satis_yeni");
inline const QString SATIS_LISTE = QStringLiteral("satis_liste");
inline const QString STOK = QStringLiteral("stok");
inline const QString KASA = QStringLiteral("kasa");
inline const QString RAPORLAR = QStringLiteral("raporlar");
inline const QString GUNSONU = QStringLiteral("gunsonu");
inline const QString AYARLAR = QStringLiteral("ayarlar");
inline const QString PARTI_DETAY = QStringLiteral("parti_detay");

inline const QStringList TURLAR{ANA_EKRAN, ALIS_YENI, ALIS_LISTE, SATIS_YENI, SATIS_LISTE, STOK,
                                KASA, RAPORLAR, GUNSONU, AYARLAR, PARTI_DETAY};

QString anahtar(const QString& tur_adi, const QString& kullanici_id);
// Both throw std::invalid_argument "Tanınmayan tur adı: {tur_adi}" for a name outside TURLAR.
bool gosterildi_mi(const QString& tur_adi, const QString& kullanici_id);
void gosterildi_yaz(const QString& tur_adi, const QString& kullanici_id);
// Every tour shows again for that user; other users keep theirs.
void sifirla(const QString& kullanici_id);

} // namespace tur_kaydi
