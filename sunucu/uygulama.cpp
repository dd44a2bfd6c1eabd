#include "uygulama.h"

#include "bayraklar.h"
#include "http_katmani.h"
#include "kripto.h"
#include "sema.h"
#include "baglam.h"
#include "tohum.h"
#include "sunucu.h"
#include "yollar.h"

#include <QFile>
#include <QStringList>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace uygulama_ic {

void hata_yaz(const QString& m) { std::fprintf(stderr, "tarvelo-sunucu: %s\n", m.toLocal8Bit().constData()); }

// The PIN lookup key: 32 random bytes in "<db>.pin-anahtari" beside the database, created
// with mode 0600, so that a copy of the database alone does not give the PINs away.
bool pin_anahtari_hazirla(Sunucu& s)
{
    if (s.db.bellekte()) {
        s.pin_anahtari = kripto::rastgele(32);
        return true;
    }
    const QString yol = s.ayarlar.veritabani + QStringLiteral(".pin-anahtari");
    QFile f(yol);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            hata_yaz(QStringLiteral("PIN anahtarı okunamadı: %1").arg(yol));
            return false;
        }
        s.pin_anahtari = f.readAll();
        if (s.pin_anahtari.size() != 32) {
            hata_yaz(QStringLiteral("PIN anahtarı bozuk: %1").arg(yol));
            return false;
        }
        return true;
    }
    const QByteArray anahtar = kripto::rastgele(32);
    const int fd = ::open(yol.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 || ::write(fd, anahtar.constData(), size_t(anahtar.size())) != anahtar.size() || ::fsync(fd) != 0) {
        if (fd >= 0)
            ::close(fd);
        hata_yaz(QStringLiteral("PIN anahtarı yazılamadı: %1").arg(yol));
        return false;
    }
    ::close(fd);
    s.pin_anahtari = anahtar;
    if (sayi(s.db, QStringLiteral("SELECT count(*) FROM kullanici WHERE pin_arama IS NOT NULL")) > 0)
        hata_yaz(QStringLiteral("uyarı: PIN anahtarı bulunamadı, yenisi oluşturuldu; kayıtlı kasiyer şifreleri yeniden tanımlanana "
                                "kadar PIN girişi çalışmaz"));
    return true;
}

} // namespace uygulama_ic

int sunucu_calistir(int argc, char** argv)
{
    using uygulama_ic::hata_yaz;
    QStringList argumanlar;
    for (int i = 1; i < argc; ++i)
        argumanlar << QString::fromLocal8Bit(argv[i]);
    QString hata;
    const auto ayarlar = bayraklar::oku(argumanlar, hata);
    if (!ayarlar) {
        hata_yaz(hata);
        std::fprintf(stderr, "%s\n", bayraklar::kullanim().toLocal8Bit().constData());
        return 2;
    }

    // Request bodies of up to 2 MiB come and go on many worker threads: taken from and given
    // back to the system whole (never kept in a thread's heap), so that a burst of large
    // bodies does not leave the process large.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 8);

    // A peer that went away must not end the process; SIGINT and SIGTERM are taken by one
    // thread of our own (blocked here, so every worker thread inherits the mask).
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t sinyaller;
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGINT);
    sigaddset(&sinyaller, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);

    Sunucu s(*ayarlar);
    try {
        s.db.ac(ayarlar->veritabani);
        sema::kur(s.db);
    } catch (const std::exception& e) {
        hata_yaz(QString::fromUtf8(e.what()));
        return 1;
    }
    if (!uygulama_ic::pin_anahtari_hazirla(s))
        return 1;
    yollari_kaydet(s);
    if (ayarlar->demo_tohumla) {
        try {
            if (sayi(s.db, QStringLiteral("SELECT count(*) FROM kiraci")) > 0) {
                hata_yaz(QStringLiteral("--seed-demo: veritabanında zaten bir işletme var; demo eklenmedi"));
            } else {
                Baglam b(s);
                Islem t(s.db);
                tohum::demo(b, ayarlar->demo_parola, ayarlar->demo_pin, true);
                t.onayla();
            }
        } catch (const std::exception& e) {
            hata_yaz(QStringLiteral("demo işletmesi kurulamadı: %1").arg(QString::fromUtf8(e.what())));
            return 1;
        }
    }

    // The upgrade and the seed read the file through these connections' maps.
    s.db.haritalari_bosalt();
    HttpKatmani http(s);
    const int port = http.baglan(ayarlar->port, hata);
    if (port < 0) {
        hata_yaz(hata);
        return 1;
    }
    if (ayarlar->test_kontrolleri)
        hata_yaz(QStringLiteral("uyarı: test kontrolleri açık (/_test/); yalnızca testler için"));
    std::printf("tarvelo-sunucu dinliyor http://127.0.0.1:%d\n", port);
    std::fflush(stdout);

    std::atomic<bool> sinyal_geldi{false};
    std::thread bekci([&] {
        int sinyal = 0;
        sigwait(&sinyaller, &sinyal);
        sinyal_geldi = true;
        http.durdur();
    });
    http.dinle();
    // The listener also ends without a signal (it failed); wake the watcher then.
    if (!sinyal_geldi)
        pthread_kill(bekci.native_handle(), SIGTERM);
    bekci.join();
    s.db.kapat();
    return 0;
}
