#pragma once
// The creates of one kind (cards, notes) sent in this run and still without an answer: the
// body as the form sent it (without its request id) and that id. A form that sends the same
// body again, or another form of the same kind typed alike, repeats it under its id, so the
// server stores it once.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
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

    // What a form's create made: the record, and whether it was made of the body the form
    // holds now (else of the earlier body still pending, and the form's body is a correction).
    struct Olusan {
        QJsonObject kayit;
        bool govdenin;
    };
    // Sends a form's create: the body still pending (`bekleyen`, under `kimlik`) as it was sent,
    // whatever the form holds now, since its answer says what became of the first sending;
    // else `govde` under a new id, or under the id the same body of another form is pending
    // under. A failure is raised as `olustur` raised it, leaving pending what may have been
    // stored; a refusal of an earlier body ends it and `govde` is sent as a new create.
    Olusan olustur(QJsonObject& bekleyen, QString& kimlik, const QJsonObject& govde,
                   const std::function<QJsonObject(const QJsonObject&)>& olustur);

private:
    struct Bekleyen {
        QJsonObject govde;
        QString kimlik;
    };
    QList<Bekleyen> l_;
};
