#pragma once
// Replies and refusals. A path answers with a Yanit; a refusal anywhere below it throws a
// Ret, which becomes a reply with `detail` (a Turkish sentence, or for field errors a list of
// {loc, msg}).

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class JsonYazici;

using Basliklar = QList<QPair<QByteArray, QByteArray>>;

struct Yanit {
    int durum = 200;
    std::optional<QJsonValue> govde;   // none: a reply without body (204)
    Basliklar basliklar;
    // A file streamed from disk instead of a JSON body.
    QString dosya_yolu;
    QString dosya_adi;
    // A JSON body already written as text (object keys in their written order, large lists
    // without a document in between); it takes the place of `govde`.
    std::optional<QByteArray> ham;
    // A large list written while it is sent: `akim` writes the whole JSON body into the writer
    // it is given, which hands its text on in pieces as rows are added (`JsonYazici::akit`).
    // Over HTTP from a database file the reply goes out chunked, its first rows at once, in
    // the request's read snapshot; elsewhere (an in-memory database) it is written whole
    // first. What the writer needs from the request it takes by value: it runs after the
    // handler returned. It must not fail for anything a client sent (check that first).
    std::function<void(JsonYazici&)> akim;

    static Yanit json(int durum, const QJsonValue& govde) { return Yanit{durum, govde, {}, {}, {}, {}, {}}; }
    static Yanit tamam(const QJsonValue& govde) { return json(200, govde); }
    static Yanit olusturuldu(const QJsonValue& govde) { return json(201, govde); }
    static Yanit bos() { return Yanit{204, std::nullopt, {}, {}, {}, {}, {}}; }
    static Yanit metin(int durum, QByteArray json)
    {
        Yanit y{durum, std::nullopt, {}, {}, {}, {}, {}};
        y.ham = std::move(json);
        return y;
    }
    static Yanit akan(std::function<void(JsonYazici&)> yazici)
    {
        Yanit y{200, std::nullopt, {}, {}, {}, {}, {}};
        y.akim = std::move(yazici);
        return y;
    }
};

class Ret : public std::exception
{
public:
    Ret(int durum, const QString& detay) : durum(durum), detay(detay) {}
    Ret(int durum, const QJsonArray& alanlar) : durum(durum), detay(alanlar) {}
    const char* what() const noexcept override { return "ret"; }
    Yanit yanit() const
    {
        QJsonObject g = ekler;
        g.insert(QStringLiteral("detail"), detay);
        Yanit y = Yanit::json(durum, g);
        y.basliklar = basliklar;
        return y;
    }

    int durum;
    QJsonValue detay;
    Basliklar basliklar;
    // Keys of the reply beside `detail` (a machine-readable `kod` and what it names).
    QJsonObject ekler;
};

// Field errors of one request, collected in the order they were found; the first message of
// each field wins. `firlat` throws 422 when there is any.
class AlanHatalari
{
public:
    void ekle(const QString& yer, const QString& anahtar, const QString& mesaj);
    void govde(const QString& anahtar, const QString& mesaj) { ekle(QStringLiteral("body"), anahtar, mesaj); }
    void sorgu(const QString& anahtar, const QString& mesaj) { ekle(QStringLiteral("query"), anahtar, mesaj); }
    bool var(const QString& anahtar) const;
    bool bos() const { return liste_.isEmpty(); }
    void firlat() const;
    QJsonArray liste() const { return liste_; }

private:
    QJsonArray liste_;
};

// 422 with a single field.
[[noreturn]] void alan_hatasi(const QString& yer, const QString& anahtar, const QString& mesaj);
// 404 "Kayıt bulunamadı.", or another text.
[[noreturn]] void bulunamadi(const QString& detay = QString());
// 409 with a sentence; `ekler` as for Ret.
[[noreturn]] void cakisma(const QString& detay, const QJsonObject& ekler = QJsonObject());
