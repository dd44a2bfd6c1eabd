// The screen lock's snapshot: blurring a window-sized picture, the work the lock does on
// the UI thread between the click (or the idle timeout) and the card. A full-HD window at
// ratio 1, the same window on a screen of ratio 2 (four times the device pixels), and a
// small laptop window. There is no target; the figures show what a lock costs.
#include "kabuk/kilit_ortusu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace {

// Something like a window: bands of colour and lines of text.
QImage ornek(const QSize& mantiksal, qreal oran)
{
    QImage r(mantiksal * oran, QImage::Format_ARGB32_Premultiplied);
    r.setDevicePixelRatio(oran);
    r.fill(QColor(0xfa, 0xfa, 0xf8));
    QPainter p(&r);
    p.fillRect(QRect(0, 0, mantiksal.width(), 60), QColor(0xf4, 0xf8, 0xfc));
    p.fillRect(QRect(0, 60, 236, mantiksal.height() - 60), QColor(0xf1, 0xef, 0xe8));
    for (int y = 80; y < mantiksal.height() - 30; y += 24)
        p.drawText(QPointF(260, y), QStringLiteral("SF-10%1  Kaya Tarım Ürünleri  1.250,00 TRY").arg(y));
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);

    struct Durum {
        const char* ad;
        QSize boyut;
        qreal oran;
    };
    const Durum durumlar[] = {{"1366 x 768, oran 1", QSize(1366, 768), 1.0},
                              {"1920 x 1080, oran 1", QSize(1920, 1080), 1.0},
                              {"1920 x 1080, oran 2", QSize(1920, 1080), 2.0}};
    std::printf("bench_ekran_kilidi: blurring the lock snapshot (radius 18), 9 runs each\n");
    for (const Durum& d : durumlar) {
        const QImage kaynak = ornek(d.boyut, d.oran);
        QList<double> sureler;
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer sure;
            sure.start();
            const QImage sonuc = bulaniklastir(kaynak, 18);
            sureler.append(sure.nsecsElapsed() / 1e6);
            if (sonuc.size() != kaynak.size())
                return 1;
        }
        std::sort(sureler.begin(), sureler.end());
        std::printf("  %-20s median %.1f ms, max %.1f ms\n", d.ad, sureler.at(sureler.size() / 2), sureler.last());
    }
    return 0;
}
