#pragma once
// The three local settings areas of this computer and every key they hold. Everything about
// the business lives on the server; these are the computer's own settings.
//
// Each area is an (organisation, application) pair of Qt's native per-user store, always
// named explicitly: the display-scale keys are read before the Qt application exists.
// Where the store is a file, it is readable by the user alone. On
// some platforms values come back as text, so every reader converts, and a value that does
// not convert counts as absent.

#include <QSettings>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

struct AyarAlani {
    const char* kurum;
    const char* uygulama;
};

inline constexpr AyarAlani ISTEMCI_ALANI{"Tarvelo", "istemci"};
inline constexpr AyarAlani KASIYER_ALANI{"Tarvelo", "kasiyer"};
// Another organisation on purpose: existing computers keep their day-end time, lock
// minutes and scale measurement there.
inline constexpr AyarAlani OLCEK_ALANI{"Zerbonat", "istemci"};
inline constexpr std::array<AyarAlani, 3> ALANLAR{ISTEMCI_ALANI, KASIYER_ALANI, OLCEK_ALANI};

// Key names, by area.
namespace anahtar {
// ("Tarvelo", "istemci")
inline constexpr const char* SUNUCU_ADRESI = "sunucu_adresi";
inline constexpr const char* DIL = "dil";
inline constexpr const char* KURULUM_MODU = "kurulum_modu";
inline constexpr const char* TUR_GRUBU = "tur";
inline constexpr const char* SON_KULLANICI = "son_kullanici";
inline constexpr const char* SON_DEPO = "son_depo";
inline constexpr const char* GUNCELLEME_SON_DENETIM = "guncelleme_son_denetim";
// ("Tarvelo", "kasiyer")
inline constexpr const char* DEPO_ID = "depo_id";
inline constexpr const char* DEPO_ADI = "depo_adi";
inline constexpr const char* KILIT_DAKIKA = "kilit_dakika";
inline constexpr const char* ONAY_DAKIKA = "onay_dakika";
inline constexpr const char* FIS_BASLIGI = "fis_basligi";
inline constexpr const char* YAZICI_ADI = "yazici_adi";
inline constexpr const char* FIS_GENISLIGI_MM = "fis_genisligi_mm";
inline constexpr const char* FIS_KAGIDI = "fis_kagidi";
// ("Zerbonat", "istemci")
inline constexpr const char* GORUNUM_OLCEGI = "gorunum_olcegi";
inline constexpr const char* GORUNUM_OLCEGI_OLCULEN = "gorunum_olcegi_olculen";
inline constexpr const char* GORUNUM_OLCEGI_YERLESIM = "gorunum_olcegi_yerlesim";
inline constexpr const char* GUNSONU_SAATI = "gunsonu_saati";
inline constexpr const char* GUNSONU_SON_HATIRLATMA = "gunsonu_son_hatirlatma";
inline constexpr const char* OTOMATIK_KILIT_DAKIKA = "otomatik_kilit_dakika";
} // namespace anahtar

namespace yerel_ayarlar {

std::unique_ptr<QSettings> ac(const AyarAlani& alan);

// Typed readers: nothing when the key is absent or its value does not convert.
std::optional<QString> metin(const AyarAlani& alan, const QString& anahtar);
std::optional<qint64> tam_sayi(const AyarAlani& alan, const QString& anahtar);
std::optional<double> ondalikli(const AyarAlani& alan, const QString& anahtar);
// true/false, also as the texts "true"/"false"/"1"/"0" (any case).
std::optional<bool> mantiksal(const AyarAlani& alan, const QString& anahtar);
bool var_mi(const AyarAlani& alan, const QString& anahtar);

void yaz(const AyarAlani& alan, const QString& anahtar, const QVariant& deger);
void sil(const AyarAlani& alan, const QString& anahtar);

// Settings reset: every area goes back to its defaults; only the stored face survives.
void ayarlari_sifirla();
// Factory reset: all three areas are cleared completely; the next start is a first start.
void fabrika_ayarlari();

} // namespace yerel_ayarlar
