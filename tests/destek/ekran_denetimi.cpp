/*
 * Runs the screen check for one language and screen size taken from the environment. ekrani_kur
 * has to come before the application object, because Qt picks its platform when that is built.
 * After that each incele call measures a window, takes its picture and appends a Sonuc to
 * sonuclar_, from which ozeti_yaz builds the JSON summary; rapor words a single result. The list
 * of known missing translations passes from call to call, so the order of the screens decides
 * which one a missing text is counted under.
 */
#include "ekran_denetimi.h"

#include "ceviri.h"
#include "test_destek.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QTableView>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

namespace test_destek {

EkranDenemesi EkranDenemesi::ortamdan()
{
    EkranDenemesi d;
    const QString dil = qEnvironmentVariable("TARVELO_METIN_DILI").trimmed();
    if (!dil.isEmpty())
        d.dil = dil;
    // Just two positive numbers around a small x are taken: "1366x768" gives 1366 by 768, while
    // "1366", "1366X768" and "0x768" keep the default size.
    const QStringList boyut = qEnvironmentVariable("TARVELO_METIN_EKRANI").trimmed().split(QLatin1Char('x'));
    if (boyut.size() == 2 && boyut.at(0).toInt() > 0 && boyut.at(1).toInt() > 0)
        d.ekran = QSize(boyut.at(0).toInt(), boyut.at(1).toInt());
    d.ceviri_tam = qEnvironmentVariable("TARVELO_CEVIRI_TAM") == QLatin1String("1");
    return d;
}

QString EkranDenemesi::ad() const
{
    return QStringLiteral("%1_%2x%3").arg(dil).arg(ekran.width()).arg(ekran.height());
}

void ekrani_kur(const QSize& boyut)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An empty setting and plain "offscreen" get the configured screen; any other value,
    // "offscreen:configfile=..." included, stays as it is.
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString yol = gecici_kok() + QStringLiteral("/ekran-%1x%2.json").arg(boyut.width()).arg(boyut.height());
    QFile f(yol);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral(R"({"screens": [{"name": "ekran", "x": 0, "y": 0, "width": %1, "height": %2, )"
                               R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(boyut.width())
                    .arg(boyut.height())
                    .toUtf8());
    f.close();
    // Set after the file is closed, so that the platform plugin finds its whole content at
    // start-up.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + yol.toUtf8());
}

namespace {

// Climbs from `w` to `pencere`, prepending, so the path reads from the window inwards. Unnamed
// widgets and Qt's own "qt_" ones in between are left out, but both ends stay, by class alone if
// need be: an unnamed label in a dialog named ayar gives "QDialog#ayar/QLabel".
QString ad_yolu(const QWidget* w, const QWidget* pencere)
{
    QStringList parcalar;
    for (const QWidget* c = w; c; c = c->parentWidget()) {
        const QString ad = c->objectName();
        if (c == w || c == pencere || (!ad.isEmpty() && !ad.startsWith(QLatin1String("qt_"))))
            parcalar.prepend(ad.isEmpty() || ad.startsWith(QLatin1String("qt_"))
                                 ? QString::fromLatin1(c->metaObject()->className())
                                 : QStringLiteral("%1#%2").arg(QString::fromLatin1(c->metaObject()->className()), ad));
        if (c == pencere)
            break;
    }
    return parcalar.join(QLatin1Char('/'));
}

} // namespace

QStringList duzen_hatalari(QWidget* pencere, bool yana_kayabilir)
{
    QStringList sonuc;
    if (!pencere || !pencere->isVisible())
        return sonuc;
    QList<QWidget*> hepsi = pencere->findChildren<QWidget*>();
    hepsi.prepend(pencere);
    for (QWidget* w : std::as_const(hepsi)) {
        // findChildren also returns dialogs parented to this window; their window() is themselves,
        // so they are skipped. `pencere` must be a top-level window, or its children would be
        // skipped the same way.
        if (!w->isVisible() || (w != pencere && w->window() != pencere))
            continue;
        if (auto* alan = qobject_cast<QScrollArea*>(w)) {
            QWidget* icerik = alan->widget();
            if (!icerik || !icerik->isVisible())
                continue;
            // With the bar switched off the overflow is out of reach, so `yana_kayabilir` does not
            // excuse it. Content of 1000 px in a view of 980 px is then always a fault; with a bar
            // (maximum 20) it is one only when `yana_kayabilir` is false.
            const bool kayamaz = alan->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
            if (kayamaz && icerik->width() > alan->viewport()->width())
                sonuc << QStringLiteral("%1: its content is %2 px wide in a view of %3 px that cannot scroll sideways")
                             .arg(ad_yolu(alan, pencere))
                             .arg(icerik->width())
                             .arg(alan->viewport()->width());
            else if (!kayamaz && !yana_kayabilir && alan->horizontalScrollBar()->maximum() > 0)
                sonuc << QStringLiteral("%1: its content is %2 px wide in a view of %3 px: wider than the window")
                             .arg(ad_yolu(alan, pencere))
                             .arg(icerik->width())
                             .arg(alan->viewport()->width());
        } else if (auto* tablo = qobject_cast<QTableView*>(w)) {
            // A table is a scroll area of its own: on a wide screen its columns fit its view.
            if (yana_kayabilir || tablo->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                || tablo->horizontalScrollBar()->maximum() <= 0)
                continue;
            sonuc << QStringLiteral("%1: its columns are %2 px wide in a view of %3 px: the table scrolls sideways")
                         .arg(ad_yolu(tablo, pencere))
                         .arg(tablo->horizontalHeader()->length())
                         .arg(tablo->viewport()->width());
        } else if (auto* kutu = qobject_cast<QDateTimeEdit*>(w)) {
            if (!(kutu->displayedSections() & QDateTimeEdit::YearSection))
                continue;
            QLocale yerel = kutu->locale();
            // With grouping on, Turkish would write the year as 2.026 and the search below would
            // miss a correct field.
            yerel.setNumberOptions(QLocale::OmitGroupSeparator);
            // Day and month cannot pass for the year here: "dd.MM.yy" gives 17.12.26, without
            // 2026, and "dd.MM.yyyy" gives 17.12.2026.
            const QDate gun(2026, 12, 17);
            const QString gosterilen = yerel.toString(gun, kutu->displayFormat());
            if (!gosterilen.contains(yerel.toString(gun.year())))
                sonuc << QStringLiteral("%1: the date field writes the 17th of December 2026 as \"%2\" (format \"%3\"): "
                                        "the year is not in four digits")
                             .arg(ad_yolu(kutu, pencere), gosterilen, kutu->displayFormat());
        }
    }
    return sonuc;
}

EkranDenetcisi::EkranDenetcisi(const EkranDenemesi& deneme) : deneme_(deneme)
{
    klasor_ = cikti_klasoru() + QStringLiteral("/metin_butunlugu/") + deneme_.ad();
    QDir().mkpath(klasor_);
    // Texts missing before the first screen are not counted under it.
    bilinen_eksikler_ = ceviri::eksikler();
}

const EkranDenetcisi::Sonuc& EkranDenetcisi::incele(const QString& ekran, QWidget* pencere)
{
    Sonuc s;
    s.ekran = ekran;
    if (pencere) {
        if (!pencere->isVisible())
            pencere->show();
        QTest::qWaitForWindowExposed(pencere);
        // The window fitter corrects a shown window 60 ms later, up to four times 30 ms
        // apart; column fitting and other zero-delay work runs in between.
        QTest::qWait(220);
        s.kesikler = kesik_metinler(pencere);
        s.duzen = duzen_hatalari(pencere, deneme_.ekran.width() < YANA_KAYMASIZ_GENISLIK);
        // The screen's name becomes the file name, so a repeated name overwrites the earlier
        // picture.
        s.resim = klasor_ + QLatin1Char('/') + ekran + QStringLiteral(".png");
        pencere->grab().save(s.resim);
    }
    // If A was known and A and B are missing now, this screen gets B. Keeping the full list
    // afterwards stops the next screen from getting B again.
    const QStringList simdi = ceviri::eksikler();
    for (const QString& m : simdi)
        if (!bilinen_eksikler_.contains(m))
            s.eksikler.append(m);
    bilinen_eksikler_ = simdi;
    sonuclar_.append(s);
    // The reference points into sonuclar_, which the next call may reallocate: copy the result to
    // keep it longer.
    return sonuclar_.last();
}

// Gives an empty text when the result holds no finding, so callers can test for that.
QString EkranDenetcisi::rapor(const Sonuc& sonuc)
{
    QStringList satirlar;
    if (!sonuc.kesikler.isEmpty())
        satirlar << QStringLiteral("%1: %2 cut text(s):").arg(sonuc.ekran).arg(sonuc.kesikler.size()) << kesik_raporu(sonuc.kesikler);
    if (!sonuc.duzen.isEmpty())
        satirlar << QStringLiteral("%1: %2 layout fault(s):").arg(sonuc.ekran).arg(sonuc.duzen.size()) << sonuc.duzen;
    if (!sonuc.eksikler.isEmpty())
        satirlar << QStringLiteral("%1: no translation for:").arg(sonuc.ekran) << sonuc.eksikler;
    return satirlar.join(QLatin1Char('\n'));
}

void EkranDenetcisi::ozeti_yaz() const
{
    QJsonArray ekranlar;
    for (const Sonuc& s : sonuclar_) {
        QJsonArray kesikler;
        for (const KesikMetin& k : s.kesikler)
            kesikler.append(k.aciklama());
        ekranlar.append(QJsonObject{{QStringLiteral("ekran"), s.ekran},
                                    {QStringLiteral("kesikler"), kesikler},
                                    {QStringLiteral("duzen_hatalari"), QJsonArray::fromStringList(s.duzen)},
                                    {QStringLiteral("eksik_ceviriler"), QJsonArray::fromStringList(s.eksikler)},
                                    {QStringLiteral("resim"), QFileInfo(s.resim).fileName()}});
    }
    // Opening for writing empties the file, so each call replaces the summary instead of adding to
    // it.
    QFile f(klasor_ + QStringLiteral("/ozet.json"));
    if (f.open(QIODevice::WriteOnly))
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("deneme"), deneme_.ad()}, {QStringLiteral("ekranlar"), ekranlar}})
                    .toJson());
}

} // namespace test_destek
