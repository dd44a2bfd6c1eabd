#pragma once
// Failures of server calls. Every operation of ApiClient raises one of three kinds, all
// under ApiHatasi, so a screen can catch them together or tell them apart:
//   DurumHatasi    the server answered with a status outside 200..299 (reply attached);
//   TasimaHatasi   no reply at all (refused, unresolvable, TLS, any time-out, closed client);
//   CozumlemeHatasi a successful reply whose body is not the JSON the operation returns.
// The sales screens rely on the difference: after a transport failure the request may have
// reached the server, so the same request id is sent again.
//
// Messages never carry the request body, a password, a PIN or the Authorization header.

#include <QJsonValue>
#include <QString>
#include <stdexcept>

class ApiHatasi : public std::runtime_error
{
public:
    explicit ApiHatasi(const QString& mesaj);
    // The message as text (what() is its UTF-8 form).
    QString mesaj() const;
    // Name of the kind, as shown by the error texts ("TasimaHatasi: ...").
    virtual QString tur_adi() const;
};

class DurumHatasi : public ApiHatasi
{
public:
    DurumHatasi(int durum, QString govde, QJsonValue json, const QString& yontem, const QString& yol);
    QString tur_adi() const override;

    // The server's `detail` (a text, or a list of {loc, msg} for field errors); null when
    // the body is not a JSON object or has none.
    QJsonValue detay() const;

    int durum;          // HTTP status code
    QString govde;      // reply body as text
    QJsonValue json;    // decoded reply body, null when it is not JSON
};

class TasimaHatasi : public ApiHatasi
{
public:
    enum class Neden {
        Baglanti,      // refused, reset, closed before a reply
        Cozumleme,     // host name not resolvable
        ZamanAsimi,    // connect, read, write or pool wait over its limit
        Tls,           // TLS handshake or certificate
        Kapali,        // the client was closed (or switched address) while the call ran
        Diger,
    };
    TasimaHatasi(Neden neden, const QString& mesaj, bool gonderilmedi = false);
    QString tur_adi() const override;

    Neden neden;
    // The request certainly never left this computer (the connection was refused, the name
    // not found, the client closed or not ready before the call): the server has nothing of
    // it. False whenever it may have gone out, however far.
    bool gonderilmedi = false;
};

class CozumlemeHatasi : public ApiHatasi
{
public:
    explicit CozumlemeHatasi(const QString& mesaj);
    QString tur_adi() const override;
};
