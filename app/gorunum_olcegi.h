#pragma once
// Automatic display scale of the back office. The style sheets size everything in pixels,
// so only a change of the logical pixel shrinks everything alike: the whole back office is
// scaled through QT_SCALE_FACTOR. Qt reads it once, when the application object is
// created, but the screen can only be measured after that; so every start applies the
// factor stored by the previous one and stores a new measurement for the next. A computer
// never measured restarts once, with BAYRAK, which forbids any further restart for the
// scale. The cashier terminal's size is never touched.
//
// The settings live in the area ("Zerbonat", "istemci"), opened by name: they are read
// before the Qt application exists.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace gorunum_olcegi {

inline constexpr int TASARIM_GENISLIGI = 2030;
inline constexpr int TASARIM_YUKSEKLIGI = 641;
inline constexpr double TABAN = 0.85;        // smallest factor ever applied
inline constexpr double TAVAN = 0.95;        // largest automatic factor
inline constexpr double ELLE_TAVAN = 1.2;    // largest fixed choice
inline constexpr double PAY = 0.98;          // share of the available area the window may use
// Qt's painter never draws below a device pixel ratio of 1: under a smaller QT_SCALE_FACTOR
// windows shrink while their content does not, and every screen cuts off its own text. A
// factor below this is measured and stored but not put into force.
inline constexpr double EN_AZ_CIZILEBILEN = 1.0;
extern const QStringList KADEMELER;          // "otomatik", "0.85", "0.90", "0.95", "1.00"
inline const QString BAYRAK = QStringLiteral("--olcek-kuruldu");
inline const QString OTOMATIK = QStringLiteral("otomatik");

// The stored choice, "otomatik" when absent or not one of KADEMELER.
QString secim();
double sinirla(double carpan, double tavan = TAVAN);
// The size the main window needs: the stored one, else the design size.
std::pair<int, int> olculen_yerlesim();
// Stores the needed size; a width under 800 or a height under 400 is ignored.
void yerlesimi_kaydet(int genislik, int yukseklik);
// The automatic factor for an unscaled logical area.
double gereken_carpan(int genislik, int yukseklik);
// The stored automatic factor, or nothing when none counts (absent, unreadable, outside
// 0.85 to 0.95).
std::optional<double> olculen_carpan();
// The factor for this start, or nothing when a measurement is due.
std::optional<double> uygulanacak_carpan();
// The factor in force: QT_SCALE_FACTOR of this process, 1.0 when absent or not a number.
double gecerli_carpan();

// The factor a start would run at when `carpan` is the one for it: itself, or 1.0 when it
// is within 0.001 of 1.0 or below EN_AZ_CIZILEBILEN.
double yururluge_girecek_carpan(double carpan);

// Before the application object: sets or removes QT_SCALE_FACTOR for the face `yuz`
// ("kasiyer" leaves it alone): set when the factor of this start differs from 1.0 and Qt can
// paint it (EN_AZ_CIZILEBILEN), else removed. True when this computer still needs its first
// measurement.
bool basta_uygula(const QString& yuz);
// After the application object: the automatic factor of the available area (in the
// scaled pixels Qt reports), stored with three decimals and given back.
double olcup_kaydet(int kullanilabilir_genislik, int kullanilabilir_yukseklik);
// Whether the one restart is due: never when the arguments carry BAYRAK, else when the
// factor the next start would put in force (yururluge_girecek_carpan of the new one) differs
// from the one in force by more than 0.01. Without arguments: this start's.
bool yeniden_baslatilmali(double yeni_carpan, const QStringList& argumanlar);
bool yeniden_baslatilmali(double yeni_carpan);

} // namespace gorunum_olcegi
