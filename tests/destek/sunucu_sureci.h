#pragma once
// The stand-in server as a process of a test: SunucuSureci starts TARVELO_SUNUCU_YOLU with
// `--port 0 --db :memory: --test-controls --kdf-iterations 1000` (each of --db and
// --kdf-iterations may be replaced through the extra flags), reads its one "listening" line,
// and stops it in its destructor (SIGTERM, then SIGKILL after 10 s). Should the test process
// die without its destructors, the server gets SIGTERM too: start it from a thread that
// outlives it (the main thread, usually).
//
// It talks to the server with a tiny blocking HTTP/1.1 client of its own (QTcpSocket, one
// connection per call, "Connection: close"), never through ApiClient, so that it can drive
// the server's test controls from any test:
//
//     test_destek::SunucuSureci sunucu;                 // QVERIFY(sunucu.basladi())
//     sunucu.sifirla(true, "1234", "5678");             // the demo business
//     const QString jeton = sunucu.giris("yonetici", "1234");
//     auto y = sunucu.get("/tanimlar/sirketler", jeton);   // y.durum, y.dizi(), y.detay()
//     const QJsonObject ref = sunucu.tohum(fikstur);     // {"<ref>": "<id>", ...}
//     sunucu.ariza_ekle({{"yol", "/kasa/hareketler"}, {"yontem", "POST"},
//                        {"tur", "isle_sonra_sustur"}, {"kapat", true}});
//     sunucu.saati_ilerlet(25 * 3600);                   // the server clock moves on
//     sunucu.baglanti_sayisi();                          // connections a client opened
//     sunucu.durdur(); ... sunucu.yeniden_baslat();       // down for a while, back on its port
//
// Test-control helpers never throw: on a failure they return an empty value (false, empty
// object) and son_hata() says why.

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

class QTcpSocket;

namespace test_destek {

using HttpBasliklari = QList<QPair<QByteArray, QByteArray>>;

struct HttpYaniti {
    int durum = 0;                            // 0: no reply (closed without one, or timed out)
    QByteArray govde;
    QMap<QByteArray, QByteArray> basliklar;   // names in lower case
    QJsonValue json() const;                  // undefined when the body is not JSON
    QJsonObject nesne() const;
    QJsonArray dizi() const;
    // `detail` as text: the sentence itself, or the `msg` texts of a field list joined by "; ".
    QString detay() const;
    // For a 422: the `loc` of each field error as "body.kod", "query.company_id", ...
    QStringList hata_yerleri() const;
};

// One request to 127.0.0.1:port. `yol` may carry an encoded query ("/x?a=1"). `kaynak`, when
// given, is the loopback address the request comes from ("127.0.0.7"): the server tells
// clients apart by address (login throttles).
HttpYaniti http_istegi(int port, const QByteArray& yontem, const QString& yol, const QByteArray& govde = QByteArray(),
                       const HttpBasliklari& basliklar = {}, int zaman_asimi_ms = 30000, const QString& kaynak = QString());
// A path with a query, each value percent-encoded: yol_ve_sorgu("/defter", {{"company_id", id}}).
QString yol_ve_sorgu(const QString& yol, const QList<QPair<QString, QString>>& sorgu);

// One kept-alive connection for many requests, as a client's pool uses it (load and
// durability tests). Reconnects once when the server closed it. Not thread-safe: one per
// thread.
class KaliciBaglanti
{
public:
    explicit KaliciBaglanti(int port) : port_(port) {}
    ~KaliciBaglanti();
    HttpYaniti istek(const QByteArray& yontem, const QString& yol, const QJsonValue& govde = QJsonValue(QJsonValue::Undefined),
                     const QString& jeton = QString(), int zaman_asimi_ms = 30000);

private:
    int port_;
    QTcpSocket* soket_ = nullptr;
};

// A mixed load: `istemci` threads, each with its own kept-alive connection, send `istek`
// requests each: cash movement and partner writes, balance, list and session reads, a
// partner update. Every write is counted, so that the caller can check afterwards that
// none was lost.
struct YukSonucu {
    int istek = 0;
    int basarisiz = 0;          // any reply other than the expected status
    int hareket_yazildi = 0;    // answered cash movement writes
    qint64 hareket_kurus = 0;   // their amounts summed (all collections)
    int cari_yazildi = 0;       // answered partner writes
    QStringList cariler;        // the ids of those partners
    QMap<QString, QString> son_telefonlar;   // partner id -> the phone of its last answered update
    qint64 sure_ms = 0;         // wall time of the whole run
    double medyan_ms = 0;
    double p95_ms = 0;
    // Reads and writes apart: reads must never wait behind writes.
    double okuma_medyan_ms = 0, okuma_p95_ms = 0, okuma_p99_ms = 0;
    double yazma_medyan_ms = 0, yazma_p95_ms = 0, yazma_p99_ms = 0;
    QStringList ornek_hatalar;  // the first few failures
};
YukSonucu yuk_calistir(int port, const QString& jeton, const QString& sirket, const QString& kasa, int istemci, int istek);

class SunucuSureci
{
public:
    // `test_kontrolleri` false starts the server as it runs for users, without
    // --test-controls (the helpers of the test controls then fail).
    explicit SunucuSureci(const QStringList& ek_bayraklar = {}, bool test_kontrolleri = true);
    ~SunucuSureci();
    SunucuSureci(const SunucuSureci&) = delete;
    SunucuSureci& operator=(const SunucuSureci&) = delete;

    bool basladi() const { return port_ > 0; }
    int port() const { return port_; }
    QString adres() const;   // "http://127.0.0.1:<port>"
    qint64 pid() const;
    // Everything the server wrote to standard output and standard error so far.
    QString cikti();

    // Requests. `govde` undefined: no body. `jeton`: sent as "Authorization: Bearer ...".
    HttpYaniti istek(const QByteArray& yontem, const QString& yol, const QJsonValue& govde = QJsonValue(QJsonValue::Undefined),
                     const QString& jeton = QString(), const HttpBasliklari& basliklar = {});
    HttpYaniti get(const QString& yol, const QString& jeton = QString());
    HttpYaniti post(const QString& yol, const QJsonValue& govde = QJsonValue(QJsonValue::Undefined), const QString& jeton = QString());
    HttpYaniti patch(const QString& yol, const QJsonValue& govde, const QString& jeton = QString());
    HttpYaniti sil(const QString& yol, const QString& jeton = QString());
    // Password login; the token, or empty on a failure.
    QString giris(const QString& kullanici_adi, const QString& sifre);

    // Test controls.
    bool sifirla(bool demo = false, const QString& sifre = QString(), const QString& pin = QString());
    QJsonObject tohum(const QJsonObject& fikstur);
    QJsonArray istekler(qint64 sonra = 0);
    // The same list as the server wrote it, each body byte for byte as it came: the order of
    // a body's keys is read from this text (`anahtar_sirasi`, `ham_deger` with the entry's
    // position, "govde" and the path inside the body). Empty on a failure.
    QByteArray istekler_metni(qint64 sonra = 0);
    // The logged requests of one method and path, oldest first.
    QJsonArray istekler(const QString& yontem, const QString& yol);
    // The body of the last logged request of one method and path, byte for byte as it came;
    // empty when there is none.
    QByteArray son_govde_metni(const QString& yontem, const QString& yol);
    bool istekleri_temizle();
    QString ariza_ekle(const QJsonObject& kural);   // the rule's id
    bool arizalari_temizle();
    QString saati_ayarla(const QDateTime& an);       // the server's "now" afterwards
    QString saati_ilerlet(qint64 saniye);
    bool saati_birak();
    QJsonObject ayar(const QJsonObject& degerler);
    // Connections accepted whose first request was not a test control (-1 on a failure).
    qint64 baglanti_sayisi();
    // "ok" when PRAGMA integrity_check passes.
    QString butunluk();
    QString son_hata() const { return son_hata_; }

    // SIGTERM and wait; gives the exit code (-1 when it had to be killed).
    int durdur();
    // After durdur (or without it: it stops first), the server again on the same port with
    // the same flags, as a server that was down comes back: clients keep their address. Its
    // data survive only in a --db file; the request log and the fault rules start empty.
    // False when that port cannot be had again (another process listens on it now: son_hata
    // says so); the helper then has no port (basladi() is false), so that no request of the
    // test reaches whatever listens there.
    bool yeniden_baslat();
    // SIGKILL at once.
    void oldur();

private:
    bool kontrol(const HttpYaniti& y, int beklenen, const char* ne);
    void oku();
    bool baslat(const QStringList& arg);

    QProcess surec_;
    QStringList arg_;
    int port_ = -1;
    QByteArray cikti_;
    QString son_hata_;
};

} // namespace test_destek
