#pragma once
// The creates of one kind (cards, notes) sent in this run and still without an answer: the
// body as the form sent it (without its request id) and that id. A form that sends the same
// body again, or another form of the same kind typed alike, repeats it under its id, so the
// server stores it once.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class BekleyenIstekler
{
public:
    // The id the body was sent under while it has no answer.
    std::optional<QString> kimlik(const QJsonObject& govde) const
    {
        for (const Bekleyen& b : l_)
            if (b.govde == govde)
                return b.kimlik;
        return std::nullopt;
    }
    void tut(const QJsonObject& govde, const QString& kimlik)
    {
        birak(govde);
        l_.append({govde, kimlik});
    }
    void birak(const QJsonObject& govde)
    {
        for (int i = 0; i < l_.size(); ++i)
            if (l_.at(i).govde == govde) {
                l_.removeAt(i);
                return;
            }
    }

private:
    struct Bekleyen {
        QJsonObject govde;
        QString kimlik;
    };
    QList<Bekleyen> l_;
};
