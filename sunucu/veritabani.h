#pragma once
// The SQLite file of the stand-in server, through the C API. One connection for the whole
// server, guarded by one lock: every request does its storage work while holding it, so two
// requests never interleave inside a transaction (see TASARIM.md).

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <stdexcept>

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
    void ac(const QString& yol);
    void kapat();
    bool bellekte() const { return bellekte_; }
    sqlite3* tutamak() const { return db_; }

    // Runs one or more statements without parameters.
    void calistir(const QString& sql);

    // The lock every request holds while it reads or writes.
    std::mutex& kilit() { return kilit_; }

private:
    sqlite3* db_ = nullptr;
    bool bellekte_ = false;
    std::mutex kilit_;
};

// One prepared statement; steps through its rows.
class Sorgu
{
public:
    Sorgu(Veritabani& db, const QString& sql, Degerler baglar = {});
    Sorgu(Veritabani& db, const QString& sql, const QList<Deger>& baglar);
    ~Sorgu();
    Sorgu(const Sorgu&) = delete;
    Sorgu& operator=(const Sorgu&) = delete;

    void bagla(int sira, const Deger& d);   // 1-based
    bool adim();                            // true while a row is ready
    int sutun_sayisi() const;
    QString metin(int i) const;
    qint64 tam(int i) const;
    bool bos_mu(int i) const;
    // The current row as stored: INTEGER as a number, TEXT as a string, NULL as null.
    QJsonObject satir() const;

private:
    Veritabani& db_;
    sqlite3_stmt* st_ = nullptr;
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

// One write transaction (BEGIN IMMEDIATE). Rolled back unless onayla() ran.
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
