/*
 * Picks the display factor for this start and stores the one for the next. basta_uygula has to run
 * before the application object and sets QT_SCALE_FACTOR from the user's fixed choice or from the
 * stored measurement; olcup_kaydet later measures the screen and stores a new factor, and
 * yeniden_baslatilmali compares that with the one in force. The steps are linked through the
 * settings area and the environment variable, so stored values are checked again when read.
 */
#include "gorunum_olcegi.h"

#include "calisma_modu.h"
#include "yerel_ayarlar.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace gorunum_olcegi {

const QStringList KADEMELER{QStringLiteral("otomatik"), QStringLiteral("0.85"), QStringLiteral("0.90"),
                            QStringLiteral("0.95"), QStringLiteral("1.00")};

namespace gorunum_olcegi_ic {
// Tolerance of a factor read back from its three-decimal text.
constexpr double PAYLASIM = 1e-9;

QString anahtar_adi(const char* a)
{
    return QString::fromLatin1(a);
}

QString uc_ondalik(double d)
{
    return QString::number(d, 'f', 3);
}
} // namespace gorunum_olcegi_ic

using namespace gorunum_olcegi_ic;

QString secim()
{
    const QString s = yerel_ayarlar::metin(OLCEK_ALANI, anahtar_adi(anahtar::GORUNUM_OLCEGI)).value_or(QString()).trimmed();
    return KADEMELER.contains(s) ? s : OTOMATIK;
}

double sinirla(double carpan, double tavan)
{
    return std::clamp(carpan, TABAN, tavan);
}

std::pair<int, int> olculen_yerlesim()
{
    const QString s = yerel_ayarlar::metin(OLCEK_ALANI, anahtar_adi(anahtar::GORUNUM_OLCEGI_YERLESIM))
                          .value_or(QString())
                          .trimmed();
    static const QRegularExpression bicim(QStringLiteral("^(\\d{1,6})x(\\d{1,6})$"));
    const auto m = bicim.match(s);
    if (m.hasMatch()) {
        const int g = m.captured(1).toInt();
        const int y = m.captured(2).toInt();
        // The same minimums as in yerlesimi_kaydet, so a stored size that is too small falls back
        // to the design size.
        if (g >= 800 && y >= 400)
            return {g, y};
    }
    return {TASARIM_GENISLIGI, TASARIM_YUKSEKLIGI};
}

void yerlesimi_kaydet(int genislik, int yukseklik)
{
    if (genislik < 800 || yukseklik < 400)
        return;
    yerel_ayarlar::yaz(OLCEK_ALANI, anahtar_adi(anahtar::GORUNUM_OLCEGI_YERLESIM),
                       QStringLiteral("%1x%2").arg(genislik).arg(yukseklik));
}

double gereken_carpan(int genislik, int yukseklik)
{
    if (genislik <= 0 || yukseklik <= 0)
        return TAVAN;
    const auto [gerek_g, gerek_y] = olculen_yerlesim();
    // The tighter direction decides. With the design size, 1920 x 1040 gives 1920 * 0.98 / 2030 =
    // 0.927 across and 1.59 down, so 0.927; a width of 1366 gives 0.659, raised to 0.85.
    const double yatay = genislik * PAY / gerek_g;
    const double dikey = yukseklik * PAY / gerek_y;
    return sinirla(std::min(yatay, dikey));
}

std::optional<double> olculen_carpan()
{
    const auto d = yerel_ayarlar::ondalikli(OLCEK_ALANI, anahtar_adi(anahtar::GORUNUM_OLCEGI_OLCULEN));
    if (!d || *d < TABAN - PAYLASIM || *d > TAVAN + PAYLASIM)
        return std::nullopt;
    return d;
}

std::optional<double> uygulanacak_carpan()
{
    const QString s = secim();
    if (s != OTOMATIK)
        return sinirla(s.toDouble(), ELLE_TAVAN);
    return olculen_carpan();
}

double gecerli_carpan()
{
    bool tamam = false;
    const double d = qEnvironmentVariable("QT_SCALE_FACTOR").trimmed().toDouble(&tamam);
    return tamam && std::isfinite(d) && d > 0 ? d : 1.0;
}

double yururluge_girecek_carpan(double carpan)
{
    // 0.927 and 1.0005 both give 1.0, while 1.2 stays 1.2.
    return std::abs(carpan - 1.0) > 0.001 && carpan >= EN_AZ_CIZILEBILEN - PAYLASIM ? carpan : 1.0;
}

bool basta_uygula(const QString& yuz)
{
    if (yuz == u"kasiyer")
        return false;
    const auto c = uygulanacak_carpan();
    // Nothing usable is stored yet: the environment stays as it is and the caller learns that a
    // measurement is due.
    if (!c)
        return true;
    if (yururluge_girecek_carpan(*c) != 1.0)
        qputenv("QT_SCALE_FACTOR", uc_ondalik(*c).toLatin1());
    else
        qunsetenv("QT_SCALE_FACTOR");
    return false;
}

double olcup_kaydet(int kullanilabilir_genislik, int kullanilabilir_yukseklik)
{
    // Back to unscaled pixels: measuring the scaled area would shrink the factor further at
    // every start.
    const double f = gecerli_carpan();
    // 1536 reported pixels at a factor of 1.25 are 1920 unscaled ones.
    const int g = int(kullanilabilir_genislik * f);
    const int y = int(kullanilabilir_yukseklik * f);
    const double yeni = gereken_carpan(g, y);
    yerel_ayarlar::yaz(OLCEK_ALANI, anahtar_adi(anahtar::GORUNUM_OLCEGI_OLCULEN), uc_ondalik(yeni));
    return yeni;
}

bool yeniden_baslatilmali(double yeni_carpan, const QStringList& argumanlar)
{
    // Without this stop a factor that does not take effect could restart the program over and
    // over.
    if (argumanlar.contains(BAYRAK))
        return false;
    // A restart only pays when the next start would put the new factor in force: one Qt
    // cannot paint is stored but never applied, so the next start runs at 1.0 as well.
    return std::abs(yururluge_girecek_carpan(yeni_carpan) - gecerli_carpan()) > 0.01;
}

bool yeniden_baslatilmali(double yeni_carpan)
{
    return yeniden_baslatilmali(yeni_carpan, baslangic_argumanlari());
}

} // namespace gorunum_olcegi
