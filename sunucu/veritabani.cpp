#include "veritabani.h"

#include <QJsonValue>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace veritabani_ic {

[[noreturn]] void hata(sqlite3* db, int kod, const char* nerede)
{
    std::string m = std::string(nerede) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(kod));
    throw VeritabaniHatasi(kod, m);
}

// Case folding for searches in Turkish texts: the four letters I, ı, İ and i fold together,
// every other letter folds by Unicode's rule.
void tr_katla(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    const auto* m = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    QString s = QString::fromUtf8(m, sqlite3_value_bytes(argv[0]));
    s.replace(QChar(0x0130), QLatin1Char('i')).replace(QLatin1Char('I'), QLatin1Char('i')).replace(QChar(0x0131), QLatin1Char('i'));
    const QByteArray b = s.toCaseFolded().toUtf8();
    sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

} // namespace veritabani_ic

namespace veritabani_ic {

// What one thread holds of the database: its reading connection and whether its read
// transaction is open, and how often it took the write lock.
struct IsParcacigi {
    const Veritabani* db = nullptr;
    quint64 nesil = 0;
    sqlite3* okuma = nullptr;   // borrowed for the request in hand
    std::chrono::steady_clock::time_point odunc;   // when it was borrowed
    sqlite3* kendi = nullptr;   // reads outside a request
    bool kapsam = false;        // inside a request: its reads share one snapshot
    int yazma = 0;
    quint64 surum = 0;          // the write lock's count when the read transaction began
};
thread_local IsParcacigi is_parcacigi;
// Generations are counted for the whole process: a database opened where a closed one stood
// (the same address) must not find that one's connections in a thread's state.
std::atomic<quint64> son_nesil{0};

} // namespace veritabani_ic

namespace veritabani_ic {
IsParcacigi& durum(const Veritabani* db, quint64 nesil)
{
    IsParcacigi& d = is_parcacigi;
    if (d.db != db || d.nesil != nesil) {
        // The connection of an earlier database (or none yet): closed with it.
        d = IsParcacigi();
        d.db = db;
        d.nesil = nesil;
    }
    return d;
}
} // namespace veritabani_ic

Veritabani::~Veritabani() { kapat(); }

namespace veritabani_ic {
const char* const HARITA = "PRAGMA mmap_size=2147418112";
// A request that held its connection this long read much of the file (a list of the whole
// history), and its connection's map now holds those pages, counted in the process's memory
// once per connection that read them. When such a connection is given back, the maps of the
// other idle connections that did the same are emptied (the pool lends the one given back
// last first, so it is the one that stays warm): the pool keeps one large map, not one per
// connection a burst of requests opened. Emptying the map of the connection itself would
// cost the next large list its page faults again (a third of its time).
constexpr auto BUYUK_OKUMA = std::chrono::milliseconds(250);
} // namespace veritabani_ic

void Veritabani::haritayi_bosalt(sqlite3* c)
{
    // A new limit unmaps the file; the old one back maps it again at the next read, empty.
    sqlite3_exec(c, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
    sqlite3_exec(c, veritabani_ic::HARITA, nullptr, nullptr, nullptr);
}

void Veritabani::haritalari_bosalt()
{
    if (bellekte_)
        return;
    haritayi_bosalt(db_);
    std::lock_guard<std::mutex> k(okuyucu_kilidi_);
    for (sqlite3* c : bostakiler_)
        haritayi_bosalt(c);
    // The start-up's own reading connection (outside any request) is among okuyucular_ only.
    for (sqlite3* c : okuyucular_)
        if (std::find(bostakiler_.begin(), bostakiler_.end(), c) == bostakiler_.end() && sqlite3_get_autocommit(c))
            haritayi_bosalt(c);
}

void Veritabani::kur(sqlite3* c, bool okuma)
{
    using veritabani_ic::HARITA;
    sqlite3_extended_result_codes(c, 1);
    sqlite3_busy_timeout(c, 5000);
    auto exec = [c](const char* sql) {
        char* hata = nullptr;
        if (sqlite3_exec(c, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
            const std::string m = hata ? hata : "bilinmeyen hata";
            sqlite3_free(hata);
            throw VeritabaniHatasi(SQLITE_ERROR, m);
        }
    };
    exec("PRAGMA foreign_keys=ON");
    if (!bellekte_) {
        if (!okuma) {
            exec("PRAGMA journal_mode=WAL");
            // Every answered write is on disk before the answer leaves.
            exec("PRAGMA synchronous=NORMAL");
        }
        // Reads straight from the mapped file (shared by every connection) and a page cache
        // per connection: the big reports walk every lot and sales line. The whole file is
        // mapped (up to the library's limit of just under 2 GiB): pages past a smaller map
        // went through the small page cache, which one stock list of a large history empties
        // for every report after it.
        exec(HARITA);
        exec(okuma ? "PRAGMA cache_size=-8192" : "PRAGMA cache_size=-32768");
        if (okuma)
            exec("PRAGMA query_only=1");   // a reading connection never writes, whatever it is asked
    }
    sqlite3_create_function(c, "tr_katla", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &veritabani_ic::tr_katla, nullptr, nullptr);
}

void Veritabani::ac(const QString& yol)
{
    // Without counting its allocations SQLite takes no process-wide lock for each of them: a
    // long read split over threads spent a third of its time waiting for that lock. (Only
    // possible before SQLite starts; the first database of the process is early enough.)
    static const bool sayimsiz = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(sayimsiz);
    kapat();
    bellekte_ = (yol == QLatin1String(":memory:"));
    yol_ = yol;
    const QByteArray y = yol.toUtf8();
    if (!bellekte_) {
        // Created by us, for the owner alone; SQLite gives its -wal and -shm files the same mode.
        const int fd = ::open(y.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    int kod = sqlite3_open_v2(y.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (kod != SQLITE_OK) {
        std::string m = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(kod);
        sqlite3_close(db_);
        db_ = nullptr;
        throw VeritabaniHatasi(kod, "veritabanı açılamadı: " + m);
    }
    kur(db_, false);
    nesil_ = ++veritabani_ic::son_nesil;
}

void Veritabani::kapat()
{
    {
        std::lock_guard<std::mutex> k(okuyucu_kilidi_);
        for (sqlite3* c : okuyucular_)
            sqlite3_close_v2(c);
        okuyucular_.clear();
        bostakiler_.clear();
        sicaklar_.clear();
    }
    nesil_ = ++veritabani_ic::son_nesil;
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3* Veritabani::okuyucu_ac()
{
    sqlite3* c = nullptr;
    const QByteArray y = yol_.toUtf8();
    const int kod = sqlite3_open_v2(y.constData(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (kod != SQLITE_OK) {
        const std::string m = c ? sqlite3_errmsg(c) : sqlite3_errstr(kod);
        sqlite3_close(c);
        throw VeritabaniHatasi(kod, "okuma bağlantısı açılamadı: " + m);
    }
    kur(c, true);
    std::lock_guard<std::mutex> k(okuyucu_kilidi_);
    okuyucular_.push_back(c);
    return c;
}

sqlite3* Veritabani::odunc_al(bool soguk)
{
    // A request's own: the one used last, whose page cache is warm. A split read's extra
    // ones (which read without the map): those used longest ago.
    {
        std::lock_guard<std::mutex> k(okuyucu_kilidi_);
        if (!bostakiler_.empty()) {
            sqlite3* c = soguk ? bostakiler_.front() : bostakiler_.back();
            bostakiler_.erase(soguk ? bostakiler_.begin() : bostakiler_.end() - 1);
            if (soguk)
                sicaklar_.erase(c);
            return c;
        }
    }
    return okuyucu_ac();
}

void Veritabani::soguk_geri_ver(sqlite3* c)
{
    // Its map was left empty: lent again last, and never taken for one that holds a large
    // map (which would empty the warm maps of the others).
    std::lock_guard<std::mutex> k(okuyucu_kilidi_);
    bostakiler_.insert(bostakiler_.begin(), c);
}

sqlite3* Veritabani::okuyucu()
{
    veritabani_ic::IsParcacigi& d = veritabani_ic::durum(this, nesil_);
    if (!d.kapsam) {
        // Outside a request (the start-up): a connection of this thread, each statement on
        // its own.
        if (!d.kendi)
            d.kendi = okuyucu_ac();
        return d.kendi;
    }
    if (!d.okuma) {
        d.okuma = odunc_al();
        d.odunc = std::chrono::steady_clock::now();
    }
    if (sqlite3_get_autocommit(d.okuma)) {
        // One snapshot for every statement of the request; it starts with the first read.
        d.surum = yazma_surumu_.load();
        char* hata = nullptr;
        if (sqlite3_exec(d.okuma, "BEGIN", nullptr, nullptr, &hata) != SQLITE_OK) {
            const std::string m = hata ? hata : "BEGIN";
            sqlite3_free(hata);
            throw VeritabaniHatasi(SQLITE_ERROR, m);
        }
    }
    return d.okuma;
}

sqlite3* Veritabani::tutamak()
{
    if (bellekte_ || veritabani_ic::durum(this, nesil_).yazma > 0)
        return db_;
    return okuyucu();
}

void Veritabani::okuma_kapsami_ac() { veritabani_ic::durum(this, nesil_).kapsam = true; }

void Veritabani::okuma_bitir()
{
    veritabani_ic::IsParcacigi& d = veritabani_ic::durum(this, nesil_);
    d.kapsam = false;
    anlik_goruntuyu_bitir();
    if (d.okuma) {
        geri_ver(d.okuma, d.odunc);
        d.okuma = nullptr;
    }
}

void Veritabani::geri_ver(sqlite3* c, std::chrono::steady_clock::time_point odunc)
{
    std::vector<sqlite3*> soguyacak;
    if (std::chrono::steady_clock::now() - odunc >= veritabani_ic::BUYUK_OKUMA) {
        std::lock_guard<std::mutex> k(okuyucu_kilidi_);
        for (auto i = bostakiler_.begin(); i != bostakiler_.end();) {
            if (sicaklar_.erase(*i)) {
                soguyacak.push_back(*i);
                i = bostakiler_.erase(i);
            } else {
                ++i;
            }
        }
        sicaklar_.insert(c);
    }
    // Out of the pool while their maps go (an unmap of a large map takes a while).
    for (sqlite3* s : soguyacak)
        haritayi_bosalt(s);
    std::lock_guard<std::mutex> k(okuyucu_kilidi_);
    bostakiler_.insert(bostakiler_.begin(), soguyacak.begin(), soguyacak.end());
    bostakiler_.push_back(c);
}

void Veritabani::anlik_goruntuyu_bitir()
{
    veritabani_ic::IsParcacigi& d = veritabani_ic::durum(this, nesil_);
    if (d.okuma && !sqlite3_get_autocommit(d.okuma))
        sqlite3_exec(d.okuma, "COMMIT", nullptr, nullptr, nullptr);
}

void Veritabani::yazma_al()
{
    veritabani_ic::IsParcacigi& d = veritabani_ic::durum(this, nesil_);
    if (d.yazma++ > 0)
        return;
    anlik_goruntuyu_bitir();
    kilit_.lock();
}

bool Veritabani::yazma_dene()
{
    veritabani_ic::IsParcacigi& d = veritabani_ic::durum(this, nesil_);
    if (d.yazma > 0) {
        ++d.yazma;
        return true;
    }
    if (!kilit_.try_lock())
        return false;
    anlik_goruntuyu_bitir();
    d.yazma = 1;
    return true;
}

void Veritabani::yazma_birak()
{
    veritabani_ic::IsParcacigi& d = veritabani_ic::durum(this, nesil_);
    if (d.yazma <= 0)
        return;
    if (--d.yazma == 0) {
        ++yazma_surumu_;
        kilit_.unlock();
    }
}

int Veritabani::yazma_derinligi() const { return veritabani_ic::durum(this, nesil_).yazma; }

bool Veritabani::islemde() const
{
    return db_ && (bellekte_ || veritabani_ic::durum(this, nesil_).yazma > 0) && sqlite3_get_autocommit(db_) == 0;
}

void Veritabani::calistir(const QString& sql)
{
    YazmaKilidi k(*this);
    char* hata = nullptr;
    const QByteArray s = sql.toUtf8();
    int kod = sqlite3_exec(db_, s.constData(), nullptr, nullptr, &hata);
    if (kod != SQLITE_OK) {
        std::string m = hata ? hata : sqlite3_errstr(kod);
        sqlite3_free(hata);
        throw VeritabaniHatasi(kod, m);
    }
}

Sorgu::Sorgu(Veritabani& db, const QString& sql, Degerler baglar) : db_(db)
{
    const QByteArray s = sql.toUtf8();
    baglanti_ = db.tutamak();
    int kod = sqlite3_prepare_v2(baglanti_, s.constData(), int(s.size()), &st_, nullptr);
    if (kod != SQLITE_OK)
        veritabani_ic::hata(baglanti_, kod, "sorgu hazırlanamadı");
    if (baglanti_ != db.yazma_tutamagi() && !sqlite3_stmt_readonly(st_)) {
        // A write outside a writing request: on the writing connection, under the lock.
        sqlite3_finalize(st_);
        st_ = nullptr;
        db.yazma_al();
        kilit_aldi_ = true;
        baglanti_ = db.yazma_tutamagi();
        kod = sqlite3_prepare_v2(baglanti_, s.constData(), int(s.size()), &st_, nullptr);
        if (kod != SQLITE_OK) {
            db.yazma_birak();
            kilit_aldi_ = false;
            veritabani_ic::hata(baglanti_, kod, "sorgu hazırlanamadı");
        }
    }
    int i = 1;
    for (const Deger& d : baglar)
        bagla(i++, d);
}

Sorgu::Sorgu(Veritabani& db, const QString& sql, const QList<Deger>& baglar) : Sorgu(db, sql, {})
{
    int i = 1;
    for (const Deger& d : baglar)
        bagla(i++, d);
}

void Sorgu::yeniden(Degerler baglar)
{
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    int i = 1;
    for (const Deger& d : baglar)
        bagla(i++, d);
}

void Sorgu::sifirla() { sqlite3_reset(st_); }

void Sorgu::bagla_utf8(int sira, QByteArrayView m)
{
    // A view of no data is an empty text, never NULL.
    const int kod = sqlite3_bind_text(st_, sira, m.data() ? m.data() : "", int(m.size()), SQLITE_TRANSIENT);
    if (kod != SQLITE_OK)
        veritabani_ic::hata(baglanti_, kod, "değer bağlanamadı");
}

Sorgu::~Sorgu()
{
    sqlite3_finalize(st_);
    if (kilit_aldi_)
        db_.yazma_birak();
}

void Sorgu::bagla(int sira, const Deger& d)
{
    int kod;
    if (!d.isValid() || d.isNull()) {
        kod = sqlite3_bind_null(st_, sira);
    } else {
        switch (d.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            kod = sqlite3_bind_int64(st_, sira, d.toLongLong());
            break;
        case QMetaType::Double:
            kod = sqlite3_bind_double(st_, sira, d.toDouble());
            break;
        case QMetaType::QString:
            if (d.toString().isNull()) {   // a null text is stored as NULL
                kod = sqlite3_bind_null(st_, sira);
                break;
            }
            [[fallthrough]];
        default: {
            const QByteArray b = d.toString().toUtf8();
            kod = sqlite3_bind_text(st_, sira, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (kod != SQLITE_OK)
        veritabani_ic::hata(baglanti_, kod, "değer bağlanamadı");
}

bool Sorgu::adim()
{
    int kod = sqlite3_step(st_);
    if (kod == SQLITE_ROW)
        return true;
    if (kod == SQLITE_DONE)
        return false;
    veritabani_ic::hata(baglanti_, kod, "sorgu çalışmadı");
}

int Sorgu::degisen() const { return sqlite3_changes(baglanti_); }

int Sorgu::sutun_sayisi() const { return sqlite3_column_count(st_); }

QString Sorgu::metin(int i) const
{
    const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return m ? QString::fromUtf8(m, sqlite3_column_bytes(st_, i)) : QString();
}

QByteArrayView Sorgu::utf8(int i) const
{
    const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return m ? QByteArrayView(m, sqlite3_column_bytes(st_, i)) : QByteArrayView();
}

qint64 Sorgu::tam(int i) const { return sqlite3_column_int64(st_, i); }

bool Sorgu::bos_mu(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }

QJsonValue Sorgu::sutun(int i) const
{
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_NULL:
        return QJsonValue::Null;
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(st_, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st_, i);
    default:
        return metin(i);
    }
}

QJsonObject Sorgu::satir() const
{
    QJsonObject o;
    const int n = sutun_sayisi();
    for (int i = 0; i < n; ++i)
        o.insert(QString::fromUtf8(sqlite3_column_name(st_, i)), sutun(i));
    return o;
}

std::optional<QJsonObject> tek_satir(Veritabani& db, const QString& sql, Degerler baglar)
{
    Sorgu s(db, sql, baglar);
    if (s.adim())
        return s.satir();
    return std::nullopt;
}

QList<QJsonObject> satirlar(Veritabani& db, const QString& sql, Degerler baglar)
{
    Sorgu s(db, sql, baglar);
    QList<QJsonObject> l;
    while (s.adim())
        l.append(s.satir());
    return l;
}

QList<QJsonObject> satirlar(Veritabani& db, const QString& sql, const QList<Deger>& baglar)
{
    Sorgu s(db, sql, baglar);
    QList<QJsonObject> l;
    while (s.adim())
        l.append(s.satir());
    return l;
}

qint64 sayi(Veritabani& db, const QString& sql, Degerler baglar)
{
    Sorgu s(db, sql, baglar);
    return s.adim() ? s.tam(0) : 0;
}

std::optional<QString> metin_degeri(Veritabani& db, const QString& sql, Degerler baglar)
{
    Sorgu s(db, sql, baglar);
    if (s.adim() && !s.bos_mu(0))
        return s.metin(0);
    return std::nullopt;
}

int yurut(Veritabani& db, const QString& sql, Degerler baglar)
{
    Sorgu s(db, sql, baglar);
    while (s.adim()) {
    }
    return s.degisen();
}

int yurut(Veritabani& db, const QString& sql, const QList<Deger>& baglar)
{
    Sorgu s(db, sql, baglar);
    while (s.adim()) {
    }
    return s.degisen();
}

Deger json_degeri(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return Deger(qint64(v.toBool() ? 1 : 0));
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return Deger(qint64(d));
        return Deger(d);
    }
    case QJsonValue::String:
        return Deger(v.toString());
    default:
        return Deger();
    }
}

Islem::Islem(Veritabani& db) : db_(db)
{
    db_.yazma_al();
    try {
        db_.calistir(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        db_.yazma_birak();
        throw;
    }
}

Islem::~Islem()
{
    if (!bitti_) {
        try {
            db_.calistir(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        db_.yazma_birak();
    }
}

void Islem::onayla()
{
    db_.calistir(QStringLiteral("COMMIT"));
    bitti_ = true;
    db_.yazma_birak();
}

namespace veritabani_ic {
void yurut_ya_da_at(sqlite3* c, const char* sql)
{
    char* hata = nullptr;
    if (sqlite3_exec(c, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
        const std::string m = hata ? hata : sql;
        sqlite3_free(hata);
        throw VeritabaniHatasi(SQLITE_ERROR, m);
    }
}
// A deferred BEGIN takes its snapshot at the first read: this one, made while the write lock
// is held, fixes it.
constexpr const char* GORUNTUYU_AL = "SELECT 1 FROM sqlite_master LIMIT 1";
} // namespace veritabani_ic

OrtakOkuma::OrtakOkuma(Veritabani& db, int ek) : db_(db)
{
    using veritabani_ic::yurut_ya_da_at;
    veritabani_ic::IsParcacigi& d = veritabani_ic::durum(&db, db.nesil_);
    if (ek <= 0 || db.bellekte_ || !d.kapsam || d.yazma > 0)
        return;
    std::lock_guard<std::mutex> k(db.kilit_);
    // Nothing commits while the lock is held: every snapshot fixed now shows the same state.
    if (d.okuma && !sqlite3_get_autocommit(d.okuma) && d.surum != db.yazma_surumu_.load())
        db.anlik_goruntuyu_bitir();
    yurut_ya_da_at(db.okuyucu(), veritabani_ic::GORUNTUYU_AL);
    try {
        for (int i = 0; i < ek; ++i) {
            sqlite3* c = db.odunc_al(true);
            baglantilar_.push_back(c);
            // Read without the file's map: the connection used longest ago has a cold map,
            // and faulting a long read's pages into it cost more than the threads saved; a
            // page read into its cache is a copy.
            yurut_ya_da_at(c, "PRAGMA mmap_size=0");
            yurut_ya_da_at(c, "BEGIN");
            yurut_ya_da_at(c, veritabani_ic::GORUNTUYU_AL);
        }
    } catch (...) {
        for (sqlite3* c : baglantilar_) {
            if (!sqlite3_get_autocommit(c))
                sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_exec(c, veritabani_ic::HARITA, nullptr, nullptr, nullptr);
            db.soguk_geri_ver(c);
        }
        baglantilar_.clear();
        throw;
    }
}

OrtakOkuma::~OrtakOkuma()
{
    for (sqlite3* c : baglantilar_) {
        if (!sqlite3_get_autocommit(c))
            sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
        // Mapped again for the requests that use it as their own.
        sqlite3_exec(c, veritabani_ic::HARITA, nullptr, nullptr, nullptr);
        db_.soguk_geri_ver(c);
    }
}

void OrtakOkuma::calistir(int n, const std::function<void(int)>& is)
{
    std::atomic<int> sira{0};
    std::atomic<bool> durdu{false};
    std::mutex hata_kilidi;
    std::exception_ptr hata;
    auto isle = [&] {
        for (int i; !durdu.load() && (i = sira.fetch_add(1)) < n;) {
            try {
                is(i);
            } catch (...) {
                std::lock_guard<std::mutex> k(hata_kilidi);
                if (!hata)
                    hata = std::current_exception();
                durdu = true;
            }
        }
    };
    std::vector<std::thread> iscilar;
    const int ek = std::min(ek_sayisi(), n - 1);
    for (int j = 0; j < ek; ++j) {
        iscilar.emplace_back([this, j, &isle] {
            // This thread's statements go to connection j, in the shared snapshot, and the
            // thread's own state is as it found it afterwards.
            veritabani_ic::IsParcacigi& d = veritabani_ic::durum(&db_, db_.nesil_);
            d.okuma = baglantilar_[size_t(j)];
            d.kapsam = true;
            isle();
            d.okuma = nullptr;
            d.kapsam = false;
        });
    }
    isle();
    for (std::thread& t : iscilar)
        t.join();
    if (hata)
        std::rethrow_exception(hata);
}
