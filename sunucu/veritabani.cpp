#include "veritabani.h"

#include <QJsonValue>
#include <sqlite3.h>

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

Veritabani::~Veritabani() { kapat(); }

void Veritabani::ac(const QString& yol)
{
    kapat();
    bellekte_ = (yol == QLatin1String(":memory:"));
    const QByteArray y = yol.toUtf8();
    int kod = sqlite3_open_v2(y.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (kod != SQLITE_OK) {
        std::string m = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(kod);
        sqlite3_close(db_);
        db_ = nullptr;
        throw VeritabaniHatasi(kod, "veritabanı açılamadı: " + m);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    calistir(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (!bellekte_) {
        calistir(QStringLiteral("PRAGMA journal_mode=WAL"));
        // Every answered write is on disk before the answer leaves.
        calistir(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // Reads straight from the mapped file and a larger page cache: the big reports
        // walk every lot and sales line, and copying pages through read() showed up there.
        calistir(QStringLiteral("PRAGMA mmap_size=268435456"));
        calistir(QStringLiteral("PRAGMA cache_size=-32768"));
    }
    sqlite3_create_function(db_, "tr_katla", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &veritabani_ic::tr_katla, nullptr, nullptr);
}

void Veritabani::kapat()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Veritabani::calistir(const QString& sql)
{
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
    int kod = sqlite3_prepare_v2(db.tutamak(), s.constData(), int(s.size()), &st_, nullptr);
    if (kod != SQLITE_OK)
        veritabani_ic::hata(db.tutamak(), kod, "sorgu hazırlanamadı");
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

Sorgu::~Sorgu() { sqlite3_finalize(st_); }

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
        veritabani_ic::hata(db_.tutamak(), kod, "değer bağlanamadı");
}

bool Sorgu::adim()
{
    int kod = sqlite3_step(st_);
    if (kod == SQLITE_ROW)
        return true;
    if (kod == SQLITE_DONE)
        return false;
    veritabani_ic::hata(db_.tutamak(), kod, "sorgu çalışmadı");
}

int Sorgu::sutun_sayisi() const { return sqlite3_column_count(st_); }

QString Sorgu::metin(int i) const
{
    const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return m ? QString::fromUtf8(m, sqlite3_column_bytes(st_, i)) : QString();
}

qint64 Sorgu::tam(int i) const { return sqlite3_column_int64(st_, i); }

bool Sorgu::bos_mu(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }

QJsonObject Sorgu::satir() const
{
    QJsonObject o;
    const int n = sutun_sayisi();
    for (int i = 0; i < n; ++i) {
        const QString ad = QString::fromUtf8(sqlite3_column_name(st_, i));
        switch (sqlite3_column_type(st_, i)) {
        case SQLITE_NULL:
            o.insert(ad, QJsonValue::Null);
            break;
        case SQLITE_INTEGER:
            o.insert(ad, double(sqlite3_column_int64(st_, i)));
            break;
        case SQLITE_FLOAT:
            o.insert(ad, sqlite3_column_double(st_, i));
            break;
        default:
            o.insert(ad, metin(i));
        }
    }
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
    return sqlite3_changes(db.tutamak());
}

int yurut(Veritabani& db, const QString& sql, const QList<Deger>& baglar)
{
    Sorgu s(db, sql, baglar);
    while (s.adim()) {
    }
    return sqlite3_changes(db.tutamak());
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

Islem::Islem(Veritabani& db) : db_(db) { db_.calistir(QStringLiteral("BEGIN IMMEDIATE")); }

Islem::~Islem()
{
    if (!bitti_) {
        try {
            db_.calistir(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void Islem::onayla()
{
    db_.calistir(QStringLiteral("COMMIT"));
    bitti_ = true;
}
