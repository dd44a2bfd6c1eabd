/*
 * Starts the server program as a child process and talks to it over loopback HTTP/1.1 on plain
 * sockets, so tests meet the real program. A start takes the port from the line the server prints
 * when it listens; requests then go to that port, and a restart tries to get the same port back.
 * SunucuSureci opens a new connection for each request, while KaliciBaglanti keeps one open, and
 * the load run gives each of its threads one of those. Replies from both come back as HttpYaniti,
 * where a durum of 0 stands for no usable reply. The helpers for the server's /_test paths check
 * the expected status through one function, which leaves the failure text in son_hata_.
 */
#include "sunucu_sureci.h"

#include "json_sirasi.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/prctl.h>
#include <mutex>
#include <optional>
#include <thread>

#ifndef TARVELO_SUNUCU_YOLU
// With no path given by the build, the text is empty: the file still compiles, and baslat() then
// fails with a message in son_hata_.
#define TARVELO_SUNUCU_YOLU ""
#endif

namespace test_destek {

// Text that does not parse, an empty body included, gives Undefined, so a test can tell it from an
// empty object.
QJsonValue HttpYaniti::json() const
{
    QJsonParseError h{};
    const QJsonDocument d = QJsonDocument::fromJson(govde, &h);
    if (h.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
}

// Undefined or the wrong kind of value turns into an empty object or array here, so callers can
// chain value() without checking first.
QJsonObject HttpYaniti::nesne() const { return json().toObject(); }
QJsonArray HttpYaniti::dizi() const { return json().toArray(); }

// The error text in either shape of "detail": a plain string as it is, or a list of objects whose
// "msg" texts are joined. [{"msg":"a"},{"msg":"b"}] gives "a; b"; no "detail" gives an empty text.
QString HttpYaniti::detay() const
{
    const QJsonValue d = nesne().value(QStringLiteral("detail"));
    if (d.isString())
        return d.toString();
    QStringList l;
    for (const QJsonValue& v : d.toArray())
        l << v.toObject().value(QStringLiteral("msg")).toString();
    return l.join(QStringLiteral("; "));
}

// One dotted place for each entry of a "detail" list: a "loc" of ["body","tutar"] gives
// "body.tutar". A "detail" that is a string gives an empty list.
QStringList HttpYaniti::hata_yerleri() const
{
    QStringList l;
    for (const QJsonValue& v : nesne().value(QStringLiteral("detail")).toArray()) {
        QStringList p;
        for (const QJsonValue& x : v.toObject().value(QStringLiteral("loc")).toArray())
            p << x.toString();
        l << p.join(QLatin1Char('.'));
    }
    return l;
}

// A chunked body decoded; nothing while its last (empty) piece has not come.
std::optional<QByteArray> parcalari_coz(const QByteArray& g)
{
    // With "5\r\nhello\r\n0\r\n\r\n" the first size line ends at 1, so the data starts at 3 and i
    // moves on to 3 + 5 + 2 = 10. There the size is 0, and the line end found from 13 on completes
    // the body.
    QByteArray sonuc;
    qsizetype i = 0;
    for (;;) {
        const qsizetype satir_sonu = g.indexOf("\r\n", i);
        if (satir_sonu < 0)
            return std::nullopt;
        bool tamam = false;
        // The size is hexadecimal, and what follows a ';' on its line is dropped: "1a;x=1" means
        // 26 bytes.
        const qint64 n = g.mid(i, satir_sonu - i).split(';').value(0).trimmed().toLongLong(&tamam, 16);
        if (!tamam || n < 0)
            return std::nullopt;
        i = satir_sonu + 2;
        if (n == 0)
            return g.indexOf("\r\n", i) >= 0 ? std::optional<QByteArray>(sonuc) : std::nullopt;
        // The 2 is the line end after the data. Until that has come too, the piece counts as
        // unfinished.
        if (g.size() < i + n + 2)
            return std::nullopt;
        sonuc += g.mid(i, n);
        i += n + 2;
    }
}

// One request on a connection of its own, read until the server closes it. A source address that
// cannot be bound, a failed connect or a reply without a full HTTP/1 head gives back an HttpYaniti
// with nothing filled in.
HttpYaniti http_istegi(int port, const QByteArray& yontem, const QString& yol, const QByteArray& govde,
                       const HttpBasliklari& basliklar, int zaman_asimi_ms, const QString& kaynak)
{
    HttpYaniti y;
    QTcpSocket s;
    // kaynak is the local address the request leaves from; it has to be bound before connecting.
    if (!kaynak.isEmpty() && !s.bind(QHostAddress(kaynak)))
        return y;
    s.connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(port));
    if (!s.waitForConnected(zaman_asimi_ms))
        return y;
    // "Connection: close" is what ends the read loop below: it waits for the server to hang up and
    // does not look at the body's length while reading. Without it a kept-open connection would
    // use up the whole time limit.
    QByteArray istek = yontem + ' ' + yol.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
        + "\r\nConnection: close\r\n";
    for (const auto& [ad, deger] : basliklar)
        istek += ad + ": " + deger + "\r\n";
    if (!govde.isEmpty())
        istek += "Content-Type: application/json\r\n";
    // Every request says how long its body is (0 for none), as HTTP clients do.
    if (!govde.isEmpty() || yontem != "GET")
        istek += "Content-Length: " + QByteArray::number(govde.size()) + "\r\n";
    istek += "\r\n";
    istek += govde;
    s.write(istek);
    // The clock starts after connecting, so connecting has its own zaman_asimi_ms, and writing and
    // reading share a second one.
    QElapsedTimer t;
    t.start();
    while (s.bytesToWrite() > 0 && t.elapsed() < zaman_asimi_ms)
        if (!s.waitForBytesWritten(int(zaman_asimi_ms - t.elapsed())))
            break;
    QByteArray gelen;
    while (t.elapsed() < zaman_asimi_ms) {
        if (s.bytesAvailable() > 0) {
            gelen += s.readAll();
            continue;
        }
        if (s.state() != QAbstractSocket::ConnectedState)
            break;
        // The time left can fall to zero or below after the loop's own check, and -1 would make Qt
        // wait without a limit, hence at least 1 ms.
        if (!s.waitForReadyRead(int(qMax<qint64>(1, zaman_asimi_ms - t.elapsed())))) {
            // A wait that merely timed out goes back to the loop's time check; a closed connection
            // or another error ends the reading, with the bytes that had come already taken.
            gelen += s.readAll();
            if (s.state() != QAbstractSocket::ConnectedState || s.error() != QAbstractSocket::SocketTimeoutError)
                break;
        }
    }
    gelen += s.readAll();
    const int bas_sonu = int(gelen.indexOf("\r\n\r\n"));
    if (!gelen.startsWith("HTTP/1.") || bas_sonu < 0)
        return y;
    // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes. "HTTP/1.1 200 OK"
    // then gives 200 as its second word; a word that is not a number gives 0.
    const QList<QByteArray> satirlar = gelen.left(bas_sonu).split('\n');
    const QList<QByteArray> durum = satirlar.first().trimmed().split(' ');
    y.durum = durum.value(1).toInt();
    for (int i = 1; i < satirlar.size(); ++i) {
        // Names are stored in lower case, so lookups must use lower case too. A line with no
        // colon, or with nothing before it, is skipped.
        const int iki = int(satirlar[i].indexOf(':'));
        if (iki > 0)
            y.basliklar.insert(satirlar[i].left(iki).trimmed().toLower(), satirlar[i].mid(iki + 1).trimmed());
    }
    y.govde = gelen.mid(bas_sonu + 4);
    // Chunked coding is looked at before a length, because the bytes then still hold the size
    // lines. With neither header the body is all that came before the server closed.
    if (y.basliklar.value("transfer-encoding").toLower() == "chunked") {
        const auto govde = parcalari_coz(y.govde);
        if (!govde)
            y.durum = 0;   // cut short: as good as no reply
        y.govde = govde.value_or(QByteArray());
    } else if (y.basliklar.contains("content-length")) {
        const int n = y.basliklar.value("content-length").toInt();
        if (y.govde.size() < n)
            y.durum = 0;   // cut short: as good as no reply
        y.govde.truncate(n);
    }
    return y;
}

// Keys and values are percent-encoded, the path is not: ("a b", "1&2") becomes "?a%20b=1%262".
// Order and repeated keys stay as given, and an empty list adds no '?'.
QString yol_ve_sorgu(const QString& yol, const QList<QPair<QString, QString>>& sorgu)
{
    QStringList p;
    for (const auto& [k, v] : sorgu)
        p << QString::fromLatin1(QUrl::toPercentEncoding(k)) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(v));
    return p.isEmpty() ? yol : yol + QLatin1Char('?') + p.join(QLatin1Char('&'));
}

namespace sunucu_sureci_ic {

// One reply read from a kept-alive connection: headers, then the body of its length.
HttpYaniti yanit_oku(QTcpSocket& s, int zaman_asimi_ms)
{
    // The server keeps this connection open, so the end of the reply must come from its headers.
    // Bytes beyond the stated length are dropped, so a connection may carry only one request at a
    // time. A reply that is not complete in time comes back empty, even if its status had already
    // been read.
    HttpYaniti y;
    QByteArray gelen;
    QElapsedTimer t;
    t.start();
    int bas_sonu = -1;
    qint64 uzunluk = -1;
    while (t.elapsed() < zaman_asimi_ms) {
        // The head is parsed once, when its blank line has come. gelen keeps the head in front of
        // the body until the reply is whole, so the body's offsets all count from bas_sonu + 4.
        if (bas_sonu < 0) {
            bas_sonu = int(gelen.indexOf("\r\n\r\n"));
            if (bas_sonu >= 0) {
                const QList<QByteArray> satirlar = gelen.left(bas_sonu).split('\n');
                y.durum = satirlar.first().trimmed().split(' ').value(1).toInt();
                for (int i = 1; i < satirlar.size(); ++i) {
                    const int iki = int(satirlar[i].indexOf(':'));
                    if (iki > 0)
                        y.basliklar.insert(satirlar[i].left(iki).trimmed().toLower(), satirlar[i].mid(iki + 1).trimmed());
                }
                // No length is read as 0, so a reply without a body, such as a 204, is returned at
                // once instead of waiting for the timeout.
                uzunluk = y.basliklar.value("content-length", "0").toLongLong();
                // A body of megabytes is read into its place once, not copied as it grows.
                gelen.reserve(bas_sonu + 4 + uzunluk);
            }
        }
        // A reply written while it is sent comes in pieces, up to an empty one.
        if (bas_sonu >= 0 && y.basliklar.value("transfer-encoding").toLower() == "chunked") {
            // Decoded once its last piece came (the empty one), not at every read.
            if (auto govde = gelen.endsWith("0\r\n\r\n") ? parcalari_coz(gelen.mid(bas_sonu + 4)) : std::nullopt) {
                // Reached only when all pieces decode. Data inside a piece may happen to end in
                // the same five bytes; decoding then gives nothing and reading goes on.
                y.govde = std::move(*govde);
                return y;
            }
        } else if (bas_sonu >= 0 && gelen.size() >= bas_sonu + 4 + uzunluk) {
            gelen.truncate(bas_sonu + 4 + uzunluk);
            gelen.remove(0, bas_sonu + 4);
            y.govde = std::move(gelen);
            return y;
        }
        // Bytes go straight into the reserved buffer, which is then cut to what was really read:
        // 100 held and 50 announced but 30 read leaves 130. A failed read returns -1, which counts
        // as 0 here so that no byte already held is lost.
        if (const qint64 n = s.bytesAvailable(); n > 0) {
            const qsizetype eski = gelen.size();
            gelen.resize(eski + n);
            gelen.resize(eski + qMax<qint64>(0, s.read(gelen.data() + eski, n)));
            continue;
        }
        if (s.state() != QAbstractSocket::ConnectedState || !s.waitForReadyRead(int(qMax<qint64>(1, zaman_asimi_ms - t.elapsed())))) {
            // Takes what came together with the close or the timeout. If the body is still short
            // of its length, the caller gets an empty reply and never part of one.
            gelen += s.readAll();
            if (bas_sonu < 0 || y.basliklar.value("transfer-encoding").toLower() == "chunked" || gelen.size() < bas_sonu + 4 + uzunluk)
                return HttpYaniti();
        }
    }
    return HttpYaniti();
}

} // namespace sunucu_sureci_ic

// The socket belongs to this object; istek() creates it when first needed and replaces it when it
// is no longer connected.
KaliciBaglanti::~KaliciBaglanti() { delete soket_; }

// Sends one request on the kept connection and waits for its reply. Only an object or an array
// becomes a body; other values, Undefined among them, send none. A GET without a usable reply is
// sent once more on a new socket, also after a timeout, so it can take longer than zaman_asimi_ms.
// Other methods return the empty reply at once, since the server may already have done the write.
HttpYaniti KaliciBaglanti::istek(const QByteArray& yontem, const QString& yol, const QJsonValue& govde, const QString& jeton, int zaman_asimi_ms)
{
    QByteArray g;
    if (govde.isObject())
        g = QJsonDocument(govde.toObject()).toJson(QJsonDocument::Compact);
    else if (govde.isArray())
        g = QJsonDocument(govde.toArray()).toJson(QJsonDocument::Compact);
    QByteArray istek = yontem + ' ' + yol.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port_) + "\r\n";
    if (!jeton.isEmpty())
        istek += "Authorization: Bearer " + jeton.toUtf8() + "\r\n";
    if (!g.isEmpty())
        istek += "Content-Type: application/json\r\n";
    if (!g.isEmpty() || yontem != "GET")
        istek += "Content-Length: " + QByteArray::number(g.size()) + "\r\n";
    istek += "\r\n" + g;
    for (int deneme = 0; deneme < 2; ++deneme) {
        // The socket of the previous call is used again while it is connected; a drop that Qt has
        // not noticed yet shows only as an empty reply further down.
        if (!soket_ || soket_->state() != QAbstractSocket::ConnectedState) {
            delete soket_;
            soket_ = new QTcpSocket;
            soket_->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(port_));
            if (!soket_->waitForConnected(zaman_asimi_ms))
                return HttpYaniti();
        }
        soket_->write(istek);
        while (soket_->bytesToWrite() > 0)
            if (!soket_->waitForBytesWritten(zaman_asimi_ms))
                break;
        const HttpYaniti y = sunucu_sureci_ic::yanit_oku(*soket_, zaman_asimi_ms);
        if (y.durum > 0 || deneme > 0)
            return y;
        // Closed by the server while idle: once more on a fresh connection (a lost reply
        // of a write is not repeated: only an empty answer without any byte is).
        delete soket_;
        // Without this the next round, the next call or the destructor would use the deleted
        // socket.
        soket_ = nullptr;
        if (yontem != "GET")
            return y;
    }
    return HttpYaniti();
}

namespace sunucu_sureci_ic {
// The median, p95 and p99 of a set of durations.
void yuzdelikler(std::vector<double> l, double& medyan, double& p95, double& p99)
{
    // Works on its own copy, so the caller's order stays. With 200 values the picks are the sorted
    // items at 100, 190 and 198; with 10 they are 5, 9 and 9. An even count gives the upper of the
    // two middle values, and an empty set leaves the outputs as they were.
    std::sort(l.begin(), l.end());
    if (l.empty())
        return;
    medyan = l[l.size() / 2];
    p95 = l[std::min(l.size() - 1, l.size() * 95 / 100)];
    p99 = l[std::min(l.size() - 1, l.size() * 99 / 100)];
}
} // namespace sunucu_sureci_ic

// Puts istemci threads on the server at once, each sending istek requests one after another, and
// returns what was confirmed so a test can compare it with the server's data. sirket and kasa go
// into the requests as they are, so both must already exist there.
YukSonucu yuk_calistir(int port, const QString& jeton, const QString& sirket, const QString& kasa, int istemci, int istek)
{
    YukSonucu sonuc;
    std::mutex kilit;
    std::vector<double> sureler, okumalar, yazmalar;
    sureler.reserve(size_t(istemci) * size_t(istek));
    QElapsedTimer toplam;
    toplam.start();
    std::vector<std::thread> iplikler;
    for (int c = 0; c < istemci; ++c) {
        // c is captured by value because the loop changes it while threads run. The rest is by
        // reference, which holds because every thread is joined before the function returns.
        iplikler.emplace_back([&, c] {
            KaliciBaglanti b(port);
            // Each thread counts in its own variables and merges them once at the end, so no
            // thread waits for the lock between timed requests.
            std::vector<double> benim, benim_okuma, benim_yazma;
            int basarisiz = 0, hareket = 0, cari = 0;
            qint64 kurus = 0;
            QStringList hatalar, carilerim;
            QMap<QString, QString> telefonlar;
            QString son_cari;
            const QString sq = QStringLiteral("?company_id=") + sirket;
            for (int i = 0; i < istek; ++i) {
                QElapsedTimer t;
                t.start();
                HttpYaniti y;
                int beklenen = 200;
                bool yazma = false;
                // Eight requests make a round, writes at 0, 2, 4 and 6 and reads between them. The
                // order matters: 6 changes the record that 2 created.
                switch (i % 8) {
                case 0:
                case 4: {
                    // Client 0 at request 4 gives 104, sent as "1.04": the remainder is padded to
                    // two digits, or it would read "1.4". Amounts are summed as whole numbers, so
                    // the total is exact.
                    const qint64 k = 100 + (c * 7 + i) % 900;   // 1.00 to 9.99
                    y = b.istek("POST", QStringLiteral("/kasa/hareketler"),
                                QJsonObject{{QStringLiteral("company_id"), sirket}, {QStringLiteral("cash_register_id"), kasa},
                                            {QStringLiteral("islem_tipi"), QStringLiteral("tahsilat")}, {QStringLiteral("tarih"), QStringLiteral("2026-04-01")},
                                            {QStringLiteral("tutar"), QStringLiteral("%1.%2").arg(k / 100).arg(k % 100, 2, 10, QLatin1Char('0'))},
                                            {QStringLiteral("belge_no"), QStringLiteral("Y%1-%2").arg(c).arg(i)}},
                                jeton);
                    beklenen = 201;
                    yazma = true;
                    // Only confirmed writes are counted; one whose reply was lost is a failure
                    // here even if the server stored it.
                    if (y.durum == 201) {
                        ++hareket;
                        kurus += k;
                    }
                    break;
                }
                case 1:
                    y = b.istek("GET", QStringLiteral("/kasa/bakiye") + sq, QJsonValue(QJsonValue::Undefined), jeton);
                    break;
                case 2:
                    y = b.istek("POST", QStringLiteral("/tanimlar/cariler"),
                                QJsonObject{{QStringLiteral("company_id"), sirket}, {QStringLiteral("unvan"), QStringLiteral("Yük %1-%2").arg(c).arg(i)}}, jeton);
                    beklenen = 201;
                    yazma = true;
                    if (y.durum == 201) {
                        ++cari;
                        son_cari = y.nesne().value(QStringLiteral("id")).toString();
                        carilerim << son_cari;
                    }
                    break;
                case 3:
                    y = b.istek("GET", QStringLiteral("/oturum/ben"), QJsonValue(QJsonValue::Undefined), jeton);
                    break;
                case 5:
                    y = b.istek("GET", QStringLiteral("/kasa/kasalar") + sq, QJsonValue(QJsonValue::Undefined), jeton);
                    break;
                case 6: {
                    const QString telefon = QStringLiteral("0242 %1").arg(i);
                    y = b.istek("PATCH", QStringLiteral("/tanimlar/cariler/") + son_cari, QJsonObject{{QStringLiteral("telefon"), telefon}}, jeton);
                    yazma = true;
                    // Keeps the last number the server accepted. If a create failed, the previous
                    // record is changed again and its entry is overwritten.
                    if (y.durum == 200)
                        telefonlar.insert(son_cari, telefon);
                    break;
                }
                default:
                    y = b.istek("GET", QStringLiteral("/saglik"));
                }
                // The time covers building the request and reading the whole reply, and for a
                // thread's first request also the connecting.
                const double ms = double(t.nsecsElapsed()) / 1e6;
                benim.push_back(ms);
                (yazma ? benim_yazma : benim_okuma).push_back(ms);
                if (y.durum != beklenen) {
                    ++basarisiz;
                    // At most five samples from each client, with the body cut to 200 bytes, keep
                    // a failure message readable when everything fails.
                    if (hatalar.size() < 5)
                        hatalar << QStringLiteral("istemci %1 istek %2: %3 %4").arg(c).arg(i).arg(y.durum).arg(QString::fromUtf8(y.govde.left(200)));
                }
            }
            // From here to the end of the thread the lock is held, as sonuc and the three duration
            // lists are shared.
            std::lock_guard<std::mutex> k(kilit);
            sureler.insert(sureler.end(), benim.begin(), benim.end());
            okumalar.insert(okumalar.end(), benim_okuma.begin(), benim_okuma.end());
            yazmalar.insert(yazmalar.end(), benim_yazma.begin(), benim_yazma.end());
            sonuc.istek += istek;
            sonuc.basarisiz += basarisiz;
            sonuc.hareket_yazildi += hareket;
            sonuc.hareket_kurus += kurus;
            sonuc.cari_yazildi += cari;
            sonuc.cariler << carilerim;
            for (auto it = telefonlar.begin(); it != telefonlar.end(); ++it)
                sonuc.son_telefonlar.insert(it.key(), it.value());
            sonuc.ornek_hatalar << hatalar;
        });
    }
    // After the joins no thread touches the shared lists, so they are read below without the lock.
    for (auto& t : iplikler)
        t.join();
    sonuc.sure_ms = toplam.elapsed();
    // Takes the p99 of all requests together, which is not passed on; reads and writes each report
    // their own.
    double p99 = 0;
    sunucu_sureci_ic::yuzdelikler(sureler, sonuc.medyan_ms, sonuc.p95_ms, p99);
    sunucu_sureci_ic::yuzdelikler(okumalar, sonuc.okuma_medyan_ms, sonuc.okuma_p95_ms, sonuc.okuma_p99_ms);
    sunucu_sureci_ic::yuzdelikler(yazmalar, sonuc.yazma_medyan_ms, sonuc.yazma_p95_ms, sonuc.yazma_p99_ms);
    return sonuc;
}

// Fills in defaults and starts the server. Port 0 lets the system pick a free one, so parallel
// tests do not collide. The database and the iteration count are added only when ek_bayraklar
// lacks the flag, matched as an item of its own: {"--db", "x.db"}. A constructor returns nothing,
// so a failed start shows in son_hata_.
SunucuSureci::SunucuSureci(const QStringList& ek_bayraklar, bool test_kontrolleri)
{
    QStringList arg{QStringLiteral("--port"), QStringLiteral("0")};
    if (test_kontrolleri)
        arg << QStringLiteral("--test-controls");
    if (!ek_bayraklar.contains(QStringLiteral("--db")))
        arg << QStringLiteral("--db") << QStringLiteral(":memory:");
    if (!ek_bayraklar.contains(QStringLiteral("--kdf-iterations")))
        arg << QStringLiteral("--kdf-iterations") << QStringLiteral("1000");
    arg << ek_bayraklar;
    baslat(arg);
}

// Returns true only once the server has said which port it listens on. On false, son_hata_ says
// why, and the process may still be running if it never printed that line; yeniden_baslat() and
// the destructor stop it.
bool SunucuSureci::baslat(const QStringList& arg)
{
    const QString program = QString::fromUtf8(TARVELO_SUNUCU_YOLU);
    if (program.isEmpty()) {
        son_hata_ = QStringLiteral("TARVELO_SUNUCU_YOLU boş: sunucu derlenmemiş");
        return false;
    }
    // The arguments are kept for yeniden_baslat(). The old output has to go, or the listening line
    // of an earlier run would match at once.
    arg_ = arg;
    cikti_.clear();
    surec_.setProgram(program);
    surec_.setArguments(arg);
    // A test that crashes never runs its destructors: the server then ends with it instead
    // of lingering (the signal comes when the starting thread ends).
    surec_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    surec_.start();
    if (!surec_.waitForStarted(10000)) {
        son_hata_ = QStringLiteral("sunucu başlamadı: %1").arg(surec_.errorString());
        return false;
    }
    // The line end is part of the pattern: output may arrive in pieces, and "…:54" of "…:54321"
    // must not be taken for the port.
    static const QRegularExpression satir(QStringLiteral(R"(tarvelo-sunucu dinliyor http://127\.0\.0\.1:(\d+)\n)"));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        oku();
        const auto m = satir.match(QString::fromUtf8(cikti_));
        if (m.hasMatch()) {
            port_ = m.captured(1).toInt();
            return true;
        }
        if (surec_.state() == QProcess::NotRunning)
            break;
        // The short wait lets the loop look again at the process state and the 15 second limit
        // even when nothing is printed.
        surec_.waitForReadyRead(100);
    }
    son_hata_ = QStringLiteral("dinleme satırı gelmedi: %1").arg(QString::fromUtf8(cikti_));
    return false;
}

// Starts the server again with the same arguments on the port it had, so addresses handed out
// earlier stay right. Works after durdur() or oldur() as well, since neither clears port_. Once it
// has failed, port_ is -1 and further calls return false at once.
bool SunucuSureci::yeniden_baslat()
{
    if (port_ <= 0)
        return false;
    if (surec_.state() != QProcess::NotRunning)
        durdur();
    // The first start asked for port 0; the number it got replaces that here. baslat() stores the
    // changed list, so later restarts ask for the same port too.
    QStringList arg = arg_;
    const int i = int(arg.indexOf(QStringLiteral("--port")));
    if (i >= 0 && i + 1 < arg.size())
        arg[i + 1] = QString::number(port_);
    const int eski = port_;
    // The port was just given up: a moment may pass before it can be bound again.
    for (int deneme = 0; deneme < 50; ++deneme) {
        // A server that came up on another port does not count: it is stopped below and the start
        // is tried again.
        if (baslat(arg) && port_ == eski)
            return true;
        // A process that started but did not announce the port must end before surec_ can start
        // another.
        if (surec_.state() != QProcess::NotRunning)
            durdur();
        // Takes in the last words of the ended process, which the search below needs.
        oku();
        // Another process listens on it now (another test's server, given it for its port 0
        // in a parallel run): the server will not share it, and waiting does not free it.
        if (cikti_.contains("port kullanımda")) {
            son_hata_ = QStringLiteral("127.0.0.1:%1 yeniden dinlenemedi: port bu arada başka bir sürecin oldu (%2)")
                            .arg(eski)
                            .arg(QString::fromUtf8(cikti_).trimmed());
            break;
        }
        // baslat() overwrites port_ when it succeeds on a different port, so the wanted one is put
        // back before the next try.
        port_ = eski;
        QThread::msleep(100);
    }
    // No server of this helper listens on it: requests must not reach what does.
    port_ = -1;
    return false;
}

// Ending through durdur() gives the server a chance to close down by itself, where the destructor
// of QProcess would simply kill it.
SunucuSureci::~SunucuSureci()
{
    if (surec_.state() != QProcess::NotRunning)
        durdur();
}

// Adds the waiting output of both channels to cikti_, standard output first, so lines of the two
// may not stand in the order they were written.
void SunucuSureci::oku()
{
    cikti_ += surec_.readAllStandardOutput();
    cikti_ += surec_.readAllStandardError();
}

QString SunucuSureci::adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
qint64 SunucuSureci::pid() const { return surec_.processId(); }

// Waits up to 20 ms for lines still on their way. That is no promise: a test looking for a certain
// line should ask repeatedly.
QString SunucuSureci::cikti()
{
    if (surec_.state() != QProcess::NotRunning)
        surec_.waitForReadyRead(20);
    oku();
    return QString::fromUtf8(cikti_);
}

// Sends one request through http_istegi() on a connection of its own. An object or array is
// written as compact JSON and a string byte for byte; any other value sends no body. An empty
// jeton leaves out the Authorization header, which is how a request without a login is made.
HttpYaniti SunucuSureci::istek(const QByteArray& yontem, const QString& yol, const QJsonValue& govde, const QString& jeton,
                               const HttpBasliklari& basliklar)
{
    HttpBasliklari b = basliklar;
    if (!jeton.isEmpty())
        b.append({"Authorization", "Bearer " + jeton.toUtf8()});
    QByteArray g;
    if (govde.isObject())
        g = QJsonDocument(govde.toObject()).toJson(QJsonDocument::Compact);
    else if (govde.isArray())
        g = QJsonDocument(govde.toArray()).toJson(QJsonDocument::Compact);
    else if (govde.isString())
        g = govde.toString().toUtf8();   // a raw body, for bodies that are not JSON
    return http_istegi(port_, yontem, yol, g, b);
}

HttpYaniti SunucuSureci::get(const QString& yol, const QString& jeton) { return istek("GET", yol, QJsonValue(QJsonValue::Undefined), jeton); }
HttpYaniti SunucuSureci::post(const QString& yol, const QJsonValue& govde, const QString& jeton) { return istek("POST", yol, govde, jeton); }
HttpYaniti SunucuSureci::patch(const QString& yol, const QJsonValue& govde, const QString& jeton) { return istek("PATCH", yol, govde, jeton); }
HttpYaniti SunucuSureci::sil(const QString& yol, const QString& jeton) { return istek("DELETE", yol, QJsonValue(QJsonValue::Undefined), jeton); }

// The token for later requests, or an empty text when the login was refused; the server's answer
// is then in son_hata_.
QString SunucuSureci::giris(const QString& kullanici_adi, const QString& sifre)
{
    const HttpYaniti y = post(QStringLiteral("/oturum/giris"), QJsonObject{{QStringLiteral("kullanici_adi"), kullanici_adi}, {QStringLiteral("sifre"), sifre}});
    if (!kontrol(y, 200, "giris"))
        return QString();
    return y.nesne().value(QStringLiteral("jeton")).toString();
}

// Compares the status and, when it differs, keeps the reply in son_hata_ and prints it as a
// warning. A success does not clear son_hata_, so the text is only meaningful right after a
// failure.
bool SunucuSureci::kontrol(const HttpYaniti& y, int beklenen, const char* ne)
{
    if (y.durum == beklenen)
        return true;
    son_hata_ = QStringLiteral("%1: durum %2: %3").arg(QString::fromLatin1(ne)).arg(y.durum).arg(QString::fromUtf8(y.govde));
    qWarning("%s", qPrintable(son_hata_));
    return false;
}

// An empty sifre or pin is left out of the request rather than sent as an empty value.
bool SunucuSureci::sifirla(bool demo, const QString& sifre, const QString& pin)
{
    QJsonObject g{{QStringLiteral("demo"), demo}};
    if (!sifre.isEmpty())
        g.insert(QStringLiteral("sifre"), sifre);
    if (!pin.isEmpty())
        g.insert(QStringLiteral("pin"), pin);
    return kontrol(post(QStringLiteral("/_test/sifirla"), g), 200, "sifirla");
}

// Returns the "ref" object of the answer. An empty object can mean a failed request or an answer
// without "ref"; son_hata_ is set only for the first.
QJsonObject SunucuSureci::tohum(const QJsonObject& fikstur)
{
    const HttpYaniti y = post(QStringLiteral("/_test/tohum"), fikstur);
    if (!kontrol(y, 201, "tohum"))
        return QJsonObject();
    return y.nesne().value(QStringLiteral("ref")).toObject();
}

// With sonra at 0 or below the log is asked for without the filter. An empty list can also mean
// that the request failed.
QJsonArray SunucuSureci::istekler(qint64 sonra)
{
    const HttpYaniti y = get(sonra > 0 ? QStringLiteral("/_test/istekler?sonra=%1").arg(sonra) : QStringLiteral("/_test/istekler"));
    if (!kontrol(y, 200, "istekler"))
        return QJsonArray();
    return y.dizi();
}

// The same log as the bytes the server sent. Parsing into QJson types would lose the order of keys
// and the way numbers were written, such as 1.10.
QByteArray SunucuSureci::istekler_metni(qint64 sonra)
{
    const HttpYaniti y = get(sonra > 0 ? QStringLiteral("/_test/istekler?sonra=%1").arg(sonra) : QStringLiteral("/_test/istekler"));
    if (!kontrol(y, 200, "istekler_metni"))
        return QByteArray();
    return y.govde;
}

// Both texts must match the log entry exactly; the choice is made here, after fetching the log.
QJsonArray SunucuSureci::istekler(const QString& yontem, const QString& yol)
{
    QJsonArray l;
    for (const QJsonValue& v : istekler())
        if (v.toObject().value("yontem").toString() == yontem && v.toObject().value("yol").toString() == yol)
            l.append(v);
    return l;
}

QByteArray SunucuSureci::son_govde_metni(const QString& yontem, const QString& yol)
{
    // One read of the log: the entry is found in the decoded list, its body cut from the text.
    const QByteArray metin = istekler_metni();
    const QJsonArray l = QJsonDocument::fromJson(metin).array();
    // Searched from the end, so of several matches the last in the log wins. A match at index 3 is
    // then cut from the same text at the path "3", "govde", which keeps the body as it was written
    // there.
    for (qsizetype i = l.size() - 1; i >= 0; --i) {
        const QJsonObject g = l.at(i).toObject();
        if (g.value("yontem").toString() == yontem && g.value("yol").toString() == yol)
            return ham_deger(metin, {QString::number(i), QStringLiteral("govde")}).value_or(QByteArray());
    }
    return QByteArray();
}

bool SunucuSureci::istekleri_temizle() { return kontrol(sil(QStringLiteral("/_test/istekler")), 204, "istekleri_temizle"); }

// Returns the id the server gave the rule, or an empty text when it did not accept it.
QString SunucuSureci::ariza_ekle(const QJsonObject& kural)
{
    const HttpYaniti y = post(QStringLiteral("/_test/ariza"), kural);
    if (!kontrol(y, 201, "ariza_ekle"))
        return QString();
    return y.nesne().value(QStringLiteral("id")).toString();
}

bool SunucuSureci::arizalari_temizle() { return kontrol(sil(QStringLiteral("/_test/ariza")), 204, "arizalari_temizle"); }

// Sets the server's clock and returns the time it reports back. The offset is written by hand
// after the local time: -12600 seconds gives '-', 12600 / 3600 = 3 and 1800 / 60 = 30, so
// "-03:30". The sign is taken first and the digits from the absolute value, or both numbers would
// carry a minus.
QString SunucuSureci::saati_ayarla(const QDateTime& an)
{
    const int fark = an.offsetFromUtc();
    const QString metin = an.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (fark < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2").arg(qAbs(fark) / 3600, 2, 10, QLatin1Char('0')).arg((qAbs(fark) % 3600) / 60, 2, 10, QLatin1Char('0'));
    const HttpYaniti y = post(QStringLiteral("/_test/saat"), QJsonObject{{QStringLiteral("simdi"), metin}});
    if (!kontrol(y, 200, "saati_ayarla"))
        return QString();
    return y.nesne().value(QStringLiteral("simdi")).toString();
}

// JSON numbers are doubles here, which hold whole seconds exactly up to 2^53.
QString SunucuSureci::saati_ilerlet(qint64 saniye)
{
    const HttpYaniti y = post(QStringLiteral("/_test/saat"), QJsonObject{{QStringLiteral("ileri_sn"), double(saniye)}});
    if (!kontrol(y, 200, "saati_ilerlet"))
        return QString();
    return y.nesne().value(QStringLiteral("simdi")).toString();
}

bool SunucuSureci::saati_birak() { return kontrol(sil(QStringLiteral("/_test/saat")), 204, "saati_birak"); }

QJsonObject SunucuSureci::ayar(const QJsonObject& degerler)
{
    const HttpYaniti y = post(QStringLiteral("/_test/ayar"), degerler);
    if (!kontrol(y, 200, "ayar"))
        return QJsonObject();
    return y.nesne();
}

// -1 means the question failed, which keeps it apart from a true count of 0.
qint64 SunucuSureci::baglanti_sayisi()
{
    const HttpYaniti y = get(QStringLiteral("/_test/baglantilar"));
    if (!kontrol(y, 200, "baglanti_sayisi"))
        return -1;
    return qint64(y.nesne().value(QStringLiteral("istemci")).toDouble());
}

QString SunucuSureci::butunluk()
{
    const HttpYaniti y = get(QStringLiteral("/_test/butunluk"));
    if (!kontrol(y, 200, "butunluk"))
        return QString();
    return y.nesne().value(QStringLiteral("sonuc")).toString();
}

// Asks the server to end with SIGTERM and gives it 10 seconds before killing it. The result is its
// exit code, or -1 when it had to be killed or crashed on the way down. The output is read after
// the end, so closing messages are in cikti() too.
int SunucuSureci::durdur()
{
    if (surec_.state() == QProcess::NotRunning) {
        oku();
        return surec_.exitCode();
    }
    surec_.terminate();
    if (!surec_.waitForFinished(10000)) {
        surec_.kill();
        surec_.waitForFinished(5000);
        oku();
        return -1;
    }
    oku();
    return surec_.exitStatus() == QProcess::NormalExit ? surec_.exitCode() : -1;
}

// Ends the server with SIGKILL, which it cannot catch, so none of its closing work runs: the way
// to test what is left after a sudden death. yeniden_baslat() can follow.
void SunucuSureci::oldur()
{
    if (surec_.state() == QProcess::NotRunning)
        return;
    surec_.kill();
    surec_.waitForFinished(5000);
    oku();
}

} // namespace test_destek
