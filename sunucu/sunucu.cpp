#include "sunucu.h"

#include "baglam.h"
#include "json_yazici.h"
#include "oturum.h"

#include <cstdio>
#include <memory>

#ifndef TARVELO_SURUM
#define TARVELO_SURUM "0.0.0"
#endif

QString sunucu_surum_metni() { return QStringLiteral(TARVELO_SURUM); }

Sunucu::Sunucu(const SunucuAyarlari& a) : ayarlar(a)
{
    calisma_ayarlarini_sifirla();
}

QString Sunucu::asgari_istemci_surumu() const
{
    std::lock_guard<std::mutex> k(ayar_kilidi_);
    return asgari_istemci_surumu_;
}

QString Sunucu::sunucu_surumu() const
{
    std::lock_guard<std::mutex> k(ayar_kilidi_);
    return sunucu_surumu_;
}

void Sunucu::asgari_istemci_surumu_ayarla(const QString& s)
{
    std::lock_guard<std::mutex> k(ayar_kilidi_);
    asgari_istemci_surumu_ = s;
}

void Sunucu::sunucu_surumu_ayarla(const QString& s)
{
    std::lock_guard<std::mutex> k(ayar_kilidi_);
    sunucu_surumu_ = s;
}

void Sunucu::calisma_ayarlarini_sifirla()
{
    std::lock_guard<std::mutex> k(ayar_kilidi_);
    asgari_istemci_surumu_ = ayarlar.asgari_istemci_surumu;
    sunucu_surumu_ = sunucu_surum_metni();
    veritabani_hatasi_ = false;
}

bool Sunucu::test_yolu_mu(const QString& yol) const
{
    return ayarlar.test_kontrolleri && (yol.startsWith(QLatin1String("/_test/")) || yol == QLatin1String("/_test"));
}

Yanit Sunucu::isle(const Istek& istek)
{
    if (test_yolu_mu(istek.yol))
        return yonlendir(test_yollari, istek, false);
    if (istek.govde.size() > AZAMI_GOVDE)
        return Ret(413, QStringLiteral("İstek gövdesi çok büyük (en fazla 2 MiB).")).yanit();
    if (veritabani_hatasi_ && istek.yol != QLatin1String("/saglik"))
        return Ret(503, QStringLiteral("Veritabanına ulaşılamıyor.")).yanit();
    return yonlendir(yollar, istek, true);
}

Yanit Sunucu::yonlendir(const Yonlendirici& y, const Istek& istek, bool oturum_denetle)
{
    const auto e = y.bul(istek.yontem, istek.yol);
    if (!e.yol) {
        if (e.yontem_uymadi)
            return Ret(405, QStringLiteral("Bu yol bu yöntemle kullanılmaz.")).yanit();
        return Ret(404, QStringLiteral("Yol bulunamadı.")).yanit();
    }
    Istek kopya = istek;
    kopya.parametreler = e.parametreler;
    // A request that may write holds the write lock from its start to its end, so its checks
    // of stored state and the writes that depend on them are never overtaken. A read runs on
    // its thread's own connection in one snapshot and takes no lock (an in-memory database
    // has the one connection only, so there every request holds the lock).
    std::optional<YazmaKilidi> kilit;
    if (db.bellekte() || istek.yontem != QLatin1String("GET"))
        kilit.emplace(db);
    struct OkumaSonu {
        Veritabani& db;
        explicit OkumaSonu(Veritabani& d) : db(d) {}
        OkumaSonu(const OkumaSonu&) = delete;
        OkumaSonu& operator=(const OkumaSonu&) = delete;
        ~OkumaSonu() { db.okuma_bitir(); }
    };
    db.okuma_kapsami_ac();
    // Built in place: a temporary copied in would end the scope before the handler ran, and
    // every read would go to its thread's own connection (one map of the file per worker)
    // outside any snapshot.
    auto okuma = std::make_shared<OkumaSonu>(db);
    Baglam b(*this, &kopya);
    try {
        if (oturum_denetle && e.yol->erisim == Erisim::Oturumlu)
            b.ben = oturum::dogrula(b);
        Yanit y = e.yol->isleyici(b);
        if (y.akim) {
            if (kilit) {
                // Under the lock (an in-memory database) the reply is written whole now.
                JsonYazici j;
                y.akim(j);
                y.ham = j.al();
                y.akim = nullptr;
            } else {
                // Written while it is sent, on this thread, in the snapshot its checks read:
                // the read ends when the last copy of the writer goes.
                y.akim = [akim = std::move(y.akim), okuma](JsonYazici& j) { akim(j); };
            }
        }
        return y;
    } catch (const Ret& r) {
        return r.yanit();
    } catch (const VeritabaniHatasi& h) {
        std::fprintf(stderr, "tarvelo-sunucu: %s %s: veritabanı hatası: %s\n", qPrintable(istek.yontem), qPrintable(istek.yol), h.what());
        return Ret(500, QStringLiteral("Sunucu hatası: veritabanı işlemi başarısız")).yanit();
    } catch (const std::exception& h) {
        std::fprintf(stderr, "tarvelo-sunucu: %s %s: %s\n", qPrintable(istek.yontem), qPrintable(istek.yol), h.what());
        return Ret(500, QStringLiteral("Sunucu hatası: beklenmeyen hata")).yanit();
    }
}

bool Sunucu::bekle(qint64 ms)
{
    std::unique_lock<std::mutex> k(bekleme_kilidi_);
    return !bekleme_.wait_for(k, std::chrono::milliseconds(ms), [this] { return durmakta_.load(); });
}

void Sunucu::durduruluyor()
{
    {
        std::lock_guard<std::mutex> k(bekleme_kilidi_);
        durmakta_ = true;
    }
    bekleme_.notify_all();
}
