#pragma once
// JSON object with its keys in the order they were added (QJsonObject sorts them), for
// the JSON-lines files of the program: one line, UTF-8, non-ASCII written as is, a blank
// after each comma and colon (`{"a": 1, "b": [1, 2]}`).

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

class SiraliJson
{
public:
    SiraliJson& ekle(const QString& anahtar, const QJsonValue& deger);
    SiraliJson& ekle(const QString& anahtar, const SiraliJson& alt);
    // A value already written as JSON text, such as a number with a fixed count of decimals
    // ("120.0", which QJsonValue would write as 120).
    SiraliJson& ekle_ham(const QString& anahtar, const QByteArray& json_metni);
    bool bos_mu() const { return alanlar_.isEmpty(); }
    // One line without a line break.
    QByteArray satir() const;

    static QByteArray deger_metni(const QJsonValue& deger);
    // A JSON string literal: quotes, backslash and control characters escaped, the rest
    // UTF-8 as is.
    static QByteArray metin_kodla(const QString& metin);

private:
    QList<QPair<QString, QByteArray>> alanlar_;  // key, encoded value
};
