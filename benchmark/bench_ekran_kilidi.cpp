// The screen lock's snapshot: blurring a window-sized picture, the work the lock does on
// the UI thread between the click (or the idle timeout) and the card. A small laptop window,
// a full-HD window at ratio 1, the same window at ratio 1.5 and 2 (2.25 and four times the
// device pixels). Target: median under 60 ms at any ratio. The first run of each size also
// pays for memory the process has not used before (the result is a new picture of the
// window's device size); it is shown apart.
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
                              {"1920 x 1080, oran 1,5", QSize(1920, 1080), 1.5},
                              {"1920 x 1080, oran 2", QSize(1920, 1080), 2.0}};
    std::printf("bench_ekran_kilidi: blurring the lock snapshot (radius 18), the first run and 8 more each\n");
    bool tamam = true;
    double onceki_ortanca = 0;
    qint64 onceki_piksel = 0;
    for (const Durum& d : durumlar) {
        const QImage kaynak = ornek(d.boyut, d.oran);
        QList<double> sureler;
        double ilk = 0;
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer sure;
            sure.start();
            const QImage sonuc = bulaniklastir(kaynak, 18);
            if (i == 0)
                ilk = sure.nsecsElapsed() / 1e6;
            else
                sureler.append(sure.nsecsElapsed() / 1e6);
            if (sonuc.size() != kaynak.size())
                return 1;
        }
        std::sort(sureler.begin(), sureler.end());
        const double ortanca = sureler.at(sureler.size() / 2);
        // Growth against the case before, by device pixels.
        const qint64 piksel = qint64(kaynak.width()) * kaynak.height();
        std::printf("  %-22s median %6.1f ms, max %6.1f ms (first run %.1f ms)", d.ad, ortanca, sureler.last(), ilk);
        if (onceki_piksel > 0)
            std::printf(" | x%.2f device pixels: median x%.1f", double(piksel) / double(onceki_piksel), ortanca / std::max(onceki_ortanca, 0.001));
        std::printf("\n");
        onceki_ortanca = ortanca;
        onceki_piksel = piksel;
        tamam = tamam && ortanca < 60.0;
    }
    std::printf("  target: median < 60 ms at every size and ratio: %s\n", tamam ? "met" : "MISSED");
    return tamam ? 0 : 1;
}
