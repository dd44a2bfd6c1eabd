#pragma once
// JSON object with its keys in the order they were added (QJsonObject sorts them), for
// the JSON-lines files of the program: one compact line, UTF-8, non-ASCII written as is.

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
    bool bos_mu() const { return alanlar_.isEmpty(); }
    // One line without a line break.
    QByteArray satir() const;

    static QByteArray deger_metni(const QJsonValue& deger);

private:
    QList<QPair<QString, QByteArray>> alanlar_;  // key, encoded value
};
