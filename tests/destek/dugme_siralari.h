#pragma once
// How the till's touch buttons draw their texts, measured on what they really paint: every
// button with a word on it draws it on one line, at the till's body size or larger, and the
// buttons of one row (one parent, one height, one top edge) all in one size. A card (a button
// whose words are labels on it, as the home screen's) may wrap its words, but each of them is
// at the body size or larger and the cards of a row draw their title, and their description,
// in one size. Header-only: the support library links only the core, this needs the touch kit.
//
//     const QStringList s = test_destek::dugme_sirasi_sorunlari(&pencere);
//     QVERIFY2(s.isEmpty(), qPrintable(s.join(QLatin1Char('\n'))));

#include "kasiyer/tuslar.h"
#include "sigma_olcusu.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <cmath>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

namespace test_destek {

// What one button drew: its lines and the sizes of its pieces.
struct DugmeYazisi {
    QPushButton* dugme = nullptr;
    int satir = 0;          // lines of text drawn
    int en_kucuk = 0;       // smallest piece, px
    int en_buyuk = 0;       // largest piece, px
    QStringList parcalar;   // the pieces drawn
};

inline DugmeYazisi dugme_yazisi(QPushButton* d)
{
    DugmeYazisi y;
    y.dugme = d;
    QList<sigma_olcusu::CizilenMetin> hepsi = sigma_olcusu::cizilenler(d);
    std::sort(hepsi.begin(), hepsi.end(), [](const auto& a, const auto& b) { return a.murekkep.center().y() < b.murekkep.center().y(); });
    double alt = -1e9;
    for (const sigma_olcusu::CizilenMetin& c : hepsi) {
        // A piece whose ink starts below the ink of the line before starts a line of its own.
        if (c.murekkep.top() >= alt) {
            ++y.satir;
            alt = c.murekkep.bottom();
        } else {
            alt = std::max(alt, c.murekkep.bottom());
        }
        const int p = QFontInfo(c.yazi).pixelSize();
        y.en_kucuk = y.en_kucuk ? std::min(y.en_kucuk, p) : p;
        y.en_buyuk = std::max(y.en_buyuk, p);
        y.parcalar << c.metin;
    }
    return y;
}

// The touch buttons of `pencere` that carry a word: not the keys of one sign (digits,
// letters, "⌨"), not icon buttons, not the buttons of Qt's own dialogs (questions, printing).
inline bool sozlu_dugme_mi(QPushButton* d, QWidget* pencere)
{
    if (!d->isVisibleTo(pencere) || d->width() <= 0)
        return false;
    if (d->window()->inherits("QAbstractPrintDialog") || d->window()->inherits("QMessageBox"))
        return false;
    for (QWidget* u = d->parentWidget(); u && u != pencere->parentWidget(); u = u->parentWidget())
        if (qobject_cast<QDialogButtonBox*>(u))
            return false;
    int harf = 0;
    for (const QChar c : d->text())
        harf += c.isLetter() ? 1 : 0;
    return harf >= 2;
}

// One line per fault: a button on more than one line or below the body size, a row in more
// than one size.
inline QStringList dugme_sirasi_sorunlari(QWidget* pencere, int govde = tuslar::GOVDE_PIKSEL)
{
    QStringList l;
    QMap<QString, QList<DugmeYazisi>> siralar;
    QMap<QString, QList<QPair<QPushButton*, QList<int>>>> kart_siralari;
    for (QPushButton* d : pencere->findChildren<QPushButton*>()) {
        if (d->text().isEmpty() && d->isVisibleTo(pencere)) {
            // A card: the sizes its labels draw in, in their order.
            QList<int> boylar;
            for (QLabel* e : d->findChildren<QLabel*>()) {
                int harf = 0;
                for (const QChar c : e->text())
                    harf += c.isLetter() ? 1 : 0;
                if (!e->isVisibleTo(d) || harf < 2)
                    continue;
                int en_kucuk = 0;
                for (const sigma_olcusu::CizilenMetin& c : sigma_olcusu::cizilenler(e)) {
                    const int p = QFontInfo(c.yazi).pixelSize();
                    en_kucuk = en_kucuk ? std::min(en_kucuk, p) : p;
                }
                if (en_kucuk && en_kucuk < govde)
                    l << QStringLiteral("\"%1\" on a card is drawn at %2 px, below %3 px").arg(e->text()).arg(en_kucuk).arg(govde);
                boylar << en_kucuk;
            }
            if (!boylar.isEmpty()) {
                const QPoint ust = d->mapTo(pencere, QPoint(0, 0));
                kart_siralari[QStringLiteral("%1/%2/%3").arg(quintptr(d->parentWidget())).arg(ust.y()).arg(d->height())] << qMakePair(d, boylar);
            }
            continue;
        }
        if (!sozlu_dugme_mi(d, pencere))
            continue;
        const DugmeYazisi y = dugme_yazisi(d);
        if (y.satir == 0)
            continue;
        const QString ad = QStringLiteral("\"%1\" (%2 px wide)").arg(d->text()).arg(d->width());
        if (y.satir > 1)
            l << QStringLiteral("%1 is drawn on %2 lines: %3").arg(ad).arg(y.satir).arg(y.parcalar.join(QLatin1Char('|')));
        if (y.en_kucuk < govde)
            l << QStringLiteral("%1 is drawn at %2 px, below %3 px").arg(ad).arg(y.en_kucuk).arg(govde);
        const QPoint ust = d->mapTo(pencere, QPoint(0, 0));
        const QString anahtar = QStringLiteral("%1/%2/%3").arg(quintptr(d->parentWidget())).arg(ust.y()).arg(d->height());
        siralar[anahtar] << y;
    }
    for (const QList<DugmeYazisi>& sira : std::as_const(siralar)) {
        QStringList boylar;
        bool ayni = true;
        for (const DugmeYazisi& y : sira) {
            boylar << QStringLiteral("\"%1\" %2 px").arg(y.dugme->text()).arg(y.en_buyuk);
            ayni = ayni && y.en_buyuk == sira.first().en_buyuk && y.en_kucuk == sira.first().en_kucuk;
        }
        if (!ayni)
            l << QStringLiteral("a row in more than one size: %1").arg(boylar.join(QStringLiteral(", ")));
    }
    for (const auto& sira : std::as_const(kart_siralari)) {
        QStringList boylar;
        bool ayni = true;
        for (const auto& k : sira) {
            QStringList b;
            for (int p : k.second)
                b << QString::number(p);
            boylar << QStringLiteral("%1: %2 px").arg(k.first->objectName(), b.join(QLatin1Char('/')));
            ayni = ayni && k.second == sira.first().second;
        }
        if (!ayni)
            l << QStringLiteral("cards side by side in more than one size: %1").arg(boylar.join(QStringLiteral(", ")));
    }
    return l;
}

// The contrast ratio of two colours as the web's accessibility guidelines define it (1 to 21;
// 4.5 is their least for body text).
inline double karsitlik(const QColor& a, const QColor& b)
{
    const auto parlaklik = [](const QColor& c) {
        const auto kanal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double x = parlaklik(a), y = parlaklik(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A label read on what its window shows: its text drawn at `en_az` px or more, and the ink of
// its letters against the colour most of its area shows (whatever lies behind it, a
// watermark included) at a contrast of at least `en_az_karsitlik`. Empty when readable.
inline QString yazi_okunurlugu(QLabel* e, int en_az, double en_az_karsitlik)
{
    QStringList l;
    for (const sigma_olcusu::CizilenMetin& c : sigma_olcusu::cizilenler(e))
        if (QFontInfo(c.yazi).pixelSize() < en_az) {
            l << QStringLiteral("drawn at %1 px, below %2 px").arg(QFontInfo(c.yazi).pixelSize()).arg(en_az);
            break;
        }
    const QImage resim = e->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect alan(e->mapTo(e->window(), QPoint(0, 0)), e->size());
    QHash<QRgb, int> sayilar;
    for (int y = alan.top(); y <= alan.bottom(); ++y)
        for (int x = alan.left(); x <= alan.right(); ++x)
            ++sayilar[resim.pixel(x, y)];
    QRgb zemin = 0;
    int en_cok = -1;
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it)
        if (it.value() > en_cok) {
            en_cok = it.value();
            zemin = it.key();
        }
    double en_iyi = 1;
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it)
        en_iyi = std::max(en_iyi, karsitlik(QColor(it.key()), QColor(zemin)));
    if (en_iyi < en_az_karsitlik)
        l << QStringLiteral("its ink stands %1:1 against %2, below %3:1").arg(en_iyi, 0, 'f', 2).arg(QColor(zemin).name()).arg(en_az_karsitlik);
    return l.isEmpty() ? QString() : QStringLiteral("\"%1\": %2").arg(e->text(), l.join(QStringLiteral("; ")));
}

} // namespace test_destek
