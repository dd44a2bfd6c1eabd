#include "donma_bekcisi.h"

#include "hata_kaydi.h"
#include "sunucu_beklemesi.h"

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstring>

#if defined(Q_OS_LINUX) && __has_include(<execinfo.h>)
#include <cerrno>
#include <csignal>
#include <execinfo.h>
#include <pthread.h>
#define DONMA_BEKCISI_SINYAL 1
#endif

const QString DonmaBekcisi::OKUNAMADI = QStringLiteral("(ana iş parçacığının yığını okunamadı)");

namespace donma_bekcisi_ic {

qint64 simdi_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

#ifdef DONMA_BEKCISI_SINYAL
// The UI thread's stack is read by the UI thread itself, in a signal handler that only
// fills this buffer: no allocation, no lock. The watcher turns the addresses into names
// afterwards, on its own thread.
constexpr int AZAMI_CERCEVE = 128;
void* cerceveler[AZAMI_CERCEVE];
std::atomic<int> cerceve_sayisi{0};
// 0 idle, 1 asked, 2 the handler is writing, 3 written.
std::atomic<int> istek{0};
std::mutex okuma_kilidi;   // one reading at a time, however many watchdogs exist

int sinyal()
{
    return SIGRTMIN + 4;
}

void yigin_isleyicisi(int)
{
    const int eski_errno = errno;
    int beklenen = 1;
    if (istek.compare_exchange_strong(beklenen, 2)) {
        cerceve_sayisi.store(backtrace(cerceveler, AZAMI_CERCEVE));
        istek.store(3);
    }
    errno = eski_errno;
}

void isleyiciyi_kur()
{
    static std::once_flag bir_kez;
    std::call_once(bir_kez, [] {
        // The first backtrace loads the unwinder, which allocates: do it here, not in the
        // handler.
        void* isinma[4];
        backtrace(isinma, 4);
        struct sigaction sa {};
        sa.sa_handler = yigin_isleyicisi;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(sinyal(), &sa, nullptr);
    });
}
#endif

} // namespace donma_bekcisi_ic

DonmaBekcisi::DonmaBekcisi(QObject* ebeveyn) : QObject(ebeveyn), son_damga_(donma_bekcisi_ic::simdi_ns())
{
#ifdef DONMA_BEKCISI_SINYAL
    static_assert(sizeof(pthread_t) <= sizeof(quintptr));
    const pthread_t ben = pthread_self();
    std::memcpy(&ana_is_parcacigi_, &ben, sizeof ben);
    donma_bekcisi_ic::isleyiciyi_kur();
#endif
    damga_zamanlayicisi_.setInterval(DAMGA_MS);
    connect(&damga_zamanlayicisi_, &QTimer::timeout, this, &DonmaBekcisi::damga);
    damga_zamanlayicisi_.start();
    izleyici_ = std::thread([this] { izle(); });
}

DonmaBekcisi::~DonmaBekcisi()
{
    durdur();
}

void DonmaBekcisi::durdur()
{
    damga_zamanlayicisi_.stop();
    {
        std::lock_guard<std::mutex> k(kilit_);
        calisiyor_.store(false);
    }
    uyandir_.notify_all();
    if (izleyici_.joinable() && izleyici_.get_id() != std::this_thread::get_id())
        izleyici_.join();
}

void DonmaBekcisi::damga()
{
    son_damga_.store(donma_bekcisi_ic::simdi_ns());
    bildirildi_.store(false);
}

double DonmaBekcisi::toplam_sure_ms(const QJsonObject& kayit)
{
    const QJsonValue damga = kayit.value(QStringLiteral("son_damga_ms"));
    if (!damga.isDouble())
        return kayit.value(QStringLiteral("sure_ms")).toDouble();
    return double(donma_bekcisi_ic::simdi_ns()) / 1e6 - damga.toDouble();
}

void DonmaBekcisi::izle()
{
#ifdef DONMA_BEKCISI_SINYAL
    pthread_setname_np(pthread_self(), "donma-bekcisi");
#endif
    qint64 onceki_tur = donma_bekcisi_ic::simdi_ns();
    std::unique_lock<std::mutex> k(kilit_);
    while (calisiyor_.load()) {
        uyandir_.wait_for(k, std::chrono::milliseconds(DAMGA_MS), [this] { return !calisiyor_.load(); });
        if (!calisiyor_.load())
            break;
        k.unlock();
        try {
            tur(onceki_tur);
        } catch (...) {
            // A failure while writing a freeze is ignored; the watcher goes on.
        }
        k.lock();
    }
}

// One round of the watcher.
//
// Telling a stop from a stall: the clock is the monotonic one, which keeps running while
// the process is stopped (SIGSTOP, a debugger) and, on some systems, while the computer
// sleeps. A stall holds only the UI thread: the watcher's rounds stay on time while the
// heartbeat ages. A stop holds every thread, the watcher too: its round comes back late.
// So a round that ends more than ESIK_MS after the previous one means the whole process
// was not running; it is discarded and the heartbeat counts as fresh. Such a round never
// reports, and a real freeze then needs ESIK_MS more to be seen. It also bounds `sure_ms`:
// the previous round saw less than ESIK_MS, so a report sees less than 2 x ESIK_MS.
void DonmaBekcisi::tur(qint64& onceki_tur)
{
    const qint64 simdi = donma_bekcisi_ic::simdi_ns();
    const qint64 esik_ns = qint64(ESIK_MS) * 1000000;
    if (simdi - onceki_tur > esik_ns) {
        son_damga_.store(simdi);
        onceki_tur = simdi;
        return;
    }
    onceki_tur = simdi;
    // A server call of the UI thread is a wait, not a freeze, until its time-out has passed;
    // its end is a sign of life like a heartbeat.
    const qint64 damga = std::max({son_damga_.load(), sunucu_beklemesi::son_bitis_ns(), sunucu_beklemesi::izin_bitisi_ns()});
    const double gecen_ms = double(simdi - damga) / 1e6;
    if (gecen_ms < ESIK_MS || bildirildi_.load())
        return;
    bildirildi_.store(true);

    QString yigin = ana_yigini_oku();
    if (yigin.trimmed().isEmpty())
        yigin = OKUNAMADI;
    const QString ozet = QStringLiteral("Arayüz %1 ms yanıt vermedi.").arg(qint64(std::nearbyint(gecen_ms)));
    QJsonObject kayit = hata_kaydi::kaydet(hata_kaydi::DONMA, ozet, yigin, QStringLiteral("Donma bekçisi"));
    hata_kaydi::bellekteki_kayda_ekle(kayit, QStringLiteral("sure_ms"), gecen_ms);
    kayit.insert(QStringLiteral("sure_ms"), gecen_ms);
    kayit.insert(QStringLiteral("son_damga_ms"), double(damga) / 1e6);
    emit takildi(kayit);
}

QString DonmaBekcisi::ana_yigini_oku()
{
#ifdef DONMA_BEKCISI_SINYAL
    using namespace donma_bekcisi_ic;
    std::lock_guard<std::mutex> k(okuma_kilidi);
    pthread_t hedef;
    std::memcpy(&hedef, &ana_is_parcacigi_, sizeof hedef);
    istek.store(1);
    if (pthread_kill(hedef, sinyal()) != 0) {
        istek.store(0);
        return {};
    }
    // A thread that blocks the signal (or is gone) never answers; one that is writing
    // finishes in moments.
    const qint64 vazgec = simdi_ns() + qint64(1000) * 1000000;
    const qint64 son_care = vazgec + qint64(1000) * 1000000;
    for (;;) {
        const int durum = istek.load();
        if (durum == 3)
            break;
        const qint64 an = simdi_ns();
        if (an > vazgec) {
            int beklenen = 1;
            if (istek.compare_exchange_strong(beklenen, 0))
                return {};
            if (an > son_care)
                return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void* kopya[AZAMI_CERCEVE];
    const int n = cerceve_sayisi.load();
    std::memcpy(kopya, cerceveler, sizeof(void*) * size_t(n));
    istek.store(0);
    // The first two frames are the handler and the kernel's signal return path.
    const int atla = std::min(n, 2);
    return hata_kaydi::yigin_metni(kopya + atla, n - atla);
#else
    return {};
#endif
}

namespace donma_bekcisi {

DonmaBekcisi* kur(QObject* ebeveyn)
{
    return new DonmaBekcisi(ebeveyn);
}

} // namespace donma_bekcisi
