#pragma once
// The SQLite file of the stand-in server, through the C API. One writing connection, guarded
// by the write lock: a request that writes holds it, so two writes never interleave inside a
// transaction. Reads of a request that writes nothing run on a connection of their own thread
// under WAL, in one read transaction (a consistent snapshot), and never wait for that lock. An
// in-memory database has no WAL and only the one connection: every request then holds the
// lock (see TASARIM.md).

#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class VeritabaniHatasi : public std::runtime_error
{
public:
    VeritabaniHatasi(int kod, const std::string& mesaj) : std::runtime_error(mesaj), kod(kod) {}
    int kod;
};

// A bound value: a null QVariant is SQL NULL; QString text; integers and bools INTEGER.
using Deger = QVariant;
using Degerler = std::initializer_list<Deger>;

class Veritabani
{
public:
    Veritabani() = default;
    ~Veritabani();
    Veritabani(const Veritabani&) = delete;
    Veritabani& operator=(const Veritabani&) = delete;

    // Opens (or creates) the file, or an in-memory database for ":memory:", and sets the
    // connection up: foreign keys, WAL for files, busy time-out, the Turkish folding function.
    // A new file is created readable by its owner alone (it holds password hashes).
    void ac(const QString& yol);
    void kapat();
    bool bellekte() const { return bellekte_; }

    // The connection this thread uses now: while it holds the write lock (or for an
    // in-memory database), the writing one; otherwise its own reading connection, whose
    // read transaction starts with the first statement.
    sqlite3* tutamak();
    sqlite3* yazma_tutamagi() const { return db_; }

    // Runs one or more statements without parameters, on the writing connection (taking the
    // write lock for as long as they run).
    void calistir(const QString& sql);

    // The write lock, counted per thread (taking it again inside is free). Taking it first
    // ends this thread's read snapshot, so what it reads afterwards includes its writes.
    void yazma_al();
    void yazma_birak();
    // Takes it only when nobody holds it.
    bool yazma_dene();
    int yazma_derinligi() const;
    // Inside a transaction of the writing connection (on this thread).
    bool islemde() const;
    // A request's reads share one snapshot: from the first read after okuma_kapsami_ac() to
    // okuma_bitir(). Outside such a scope each read statement sees the latest commit, and no
    // snapshot stays open (an open one would keep the WAL from being checkpointed).
    void okuma_kapsami_ac();
    void okuma_bitir();
    // Every connection maps the file again, empty: the pages a start-up step read (an upgrade
    // building indexes reads the whole file) no longer count in the process's memory.
    void haritalari_bosalt();

private:
    friend class OrtakOkuma;
    sqlite3* okuyucu();
    sqlite3* okuyucu_ac();
    // A reading connection no request holds, or a new one.
    sqlite3* odunc_al(bool soguk = false);
    void soguk_geri_ver(sqlite3* c);
    // Back to the pool after a request (its transaction ended), borrowed at `odunc`.
    void geri_ver(sqlite3* c, std::chrono::steady_clock::time_point odunc);
    // Ends the read snapshot of this thread (what it reads next includes every commit).
    void anlik_goruntuyu_bitir();
    void kur(sqlite3* c, bool okuma);
    static void haritayi_bosalt(sqlite3* c);

    sqlite3* db_ = nullptr;
    bool bellekte_ = false;
    QString yol_;
    quint64 nesil_ = 0;   // unique in the process: a reopened or new database makes the threads' reading connections stale
    std::mutex kilit_;
    // Counted each time the write lock is given back: a snapshot begun since the last count
    // has every commit up to now.
    std::atomic<quint64> yazma_surumu_{0};
    std::mutex okuyucu_kilidi_;
    std::vector<sqlite3*> okuyucular_;   // every reading connection (closed with the database)
    std::vector<sqlite3*> bostakiler_;   // those no request holds, the last returned last
    std::unordered_set<sqlite3*> sicaklar_;   // those whose map a large read filled since it was emptied
};

// One long read of a request split over threads: `ek` more reading connections that see the
// same snapshot as the calling thread's. Every commit happens under the write lock, so read
// transactions begun while it is held all see one state. The caller's snapshot is kept when
// the lock was not given back since it began, and begun again beside the others otherwise
// (a commit came after the request's first reads). For an in-memory database, while the
// caller holds the write lock or outside a request there is nothing to share: `ek_sayisi()`
// is 0 and everything runs on the calling thread.
class OrtakOkuma
{
public:
    OrtakOkuma(Veritabani& db, int ek);
    // On the calling thread, once no other thread reads through it.
    ~OrtakOkuma();
    OrtakOkuma(const OrtakOkuma&) = delete;
    OrtakOkuma& operator=(const OrtakOkuma&) = delete;

    int ek_sayisi() const { return int(baglantilar_.size()); }
    // Runs is(0) .. is(n-1), each once, on the calling thread and on one thread per extra
    // connection, as many at a time; each reads in the shared snapshot (and must not write).
    // Returns when all have ended; the first failure is thrown then, and no part not yet begun
    // begins after it.
    void calistir(int n, const std::function<void(int)>& is);

private:
    Veritabani& db_;
    std::vector<sqlite3*> baglantilar_;
};

// One prepared statement; steps through its rows.
class Sorgu
{
public:
    // Prepared on the connection of `tutamak()`; a statement that writes always goes to the
    // writing connection, holding the write lock until it is finished.
    Sorgu(Veritabani& db, const QString& sql, Degerler baglar = {});
    Sorgu(Veritabani& db, const QString& sql, const QList<Deger>& baglar);
    ~Sorgu();
    Sorgu(const Sorgu&) = delete;
    Sorgu& operator=(const Sorgu&) = delete;

    void bagla(int sira, const Deger& d);   // 1-based
    // Runs the prepared statement again with other values (a query per row of another).
    void yeniden(Degerler baglar);
    // The same, keeping the values bound (set the ones that change with bagla_utf8).
    void sifirla();
    // A text given as UTF-8, copied (no conversion: for a look-up per row of another read).
    void bagla_utf8(int sira, QByteArrayView m);
    bool adim();                            // true while a row is ready
    int sutun_sayisi() const;
    QString metin(int i) const;
    // The text of a column as stored (UTF-8), valid until the next step.
    QByteArrayView utf8(int i) const;
    qint64 tam(int i) const;
    bool bos_mu(int i) const;
    // A column as `satir` gives it (an integer as a double, text as a string, null).
    QJsonValue sutun(int i) const;
    // The current row as stored: INTEGER as a number, TEXT as a string, NULL as null.
    QJsonObject satir() const;
    // Rows the finished statement changed.
    int degisen() const;

private:
    Veritabani& db_;
    sqlite3* baglanti_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    bool kilit_aldi_ = false;
};

// Short forms for the common cases.
std::optional<QJsonObject> tek_satir(Veritabani& db, const QString& sql, Degerler baglar = {});
QList<QJsonObject> satirlar(Veritabani& db, const QString& sql, Degerler baglar = {});
QList<QJsonObject> satirlar(Veritabani& db, const QString& sql, const QList<Deger>& baglar);
qint64 sayi(Veritabani& db, const QString& sql, Degerler baglar = {});
std::optional<QString> metin_degeri(Veritabani& db, const QString& sql, Degerler baglar = {});
// Runs a statement; returns the number of rows it changed.
int yurut(Veritabani& db, const QString& sql, Degerler baglar = {});
int yurut(Veritabani& db, const QString& sql, const QList<Deger>& baglar);

// A JSON value as a bound value (numbers that are whole become integers).
Deger json_degeri(const QJsonValue& v);

// One write transaction (BEGIN IMMEDIATE) under the write lock. Rolled back unless
// onayla() ran.
class Islem
{
public:
    explicit Islem(Veritabani& db);
    ~Islem();
    void onayla();
    Islem(const Islem&) = delete;
    Islem& operator=(const Islem&) = delete;

private:
    Veritabani& db_;
    bool bitti_ = false;
};

// Holds the write lock for its lifetime.
class YazmaKilidi
{
public:
    explicit YazmaKilidi(Veritabani& db) : db_(db) { db_.yazma_al(); }
    ~YazmaKilidi() { db_.yazma_birak(); }
    YazmaKilidi(const YazmaKilidi&) = delete;
    YazmaKilidi& operator=(const YazmaKilidi&) = delete;

private:
    Veritabani& db_;
};
