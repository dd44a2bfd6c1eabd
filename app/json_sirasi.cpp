#include "json_sirasi.h"

#include "json_satiri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cstring>
#include <utility>

namespace json_sirasi_ic {

// Walks a text that QJsonDocument has already accepted, so it only needs to find the
// tokens, never to judge them.
class Tarayici
{
public:
    Tarayici(const QByteArray& metin, const QStringList& yol) : m_(metin), yol_(yol) {}

    void calistir()
    {
        bosluk();
        deger(0, true);
    }

    // The keys of the object at the path.
    const std::optional<QStringList>& anahtarlar() const { return sonuc_; }
    // The text of the value at the path.
    std::optional<QByteArray> metni() const
    {
        if (!aralik_)
            return std::nullopt;
        return m_.mid(aralik_->first, aralik_->second - aralik_->first);
    }

private:
    void bosluk()
    {
        while (i_ < m_.size() && (m_[i_] == ' ' || m_[i_] == '\t' || m_[i_] == '\n' || m_[i_] == '\r'))
            ++i_;
    }

    // A text token from its opening quote; gives it decoded.
    QString metin()
    {
        const qsizetype bas = i_++;
        while (i_ < m_.size() && m_[i_] != '"')
            i_ += m_[i_] == '\\' ? 2 : 1;
        ++i_;
        // The escapes are Qt's business: the token is decoded by the parser itself.
        const QJsonDocument d = QJsonDocument::fromJson('[' + m_.mid(bas, i_ - bas) + ']');
        return d.array().at(0).toString();
    }

    // One value. `yolda`: it stands at the first `derinlik` keys of the path.
    void deger(int derinlik, bool yolda)
    {
        if (i_ >= m_.size())
            return;
        const qsizetype bas = i_;
        if (yolda)
            aralik_.reset();   // this occurrence replaces any earlier one
        const char c = m_[i_];
        if (c == '{') {
            nesne(derinlik, yolda);
        } else if (c == '[') {
            if (yolda)
                sonuc_.reset();   // a list is no object; one further down replaces any earlier
            const bool ic_yol = yolda && derinlik < yol_.size();
            ++i_;
            bosluk();
            int sira = 0;
            while (i_ < m_.size() && m_[i_] != ']') {
                deger(derinlik + 1, ic_yol && yol_.at(derinlik) == QString::number(sira++));
                bosluk();
                if (i_ < m_.size() && m_[i_] == ',') {
                    ++i_;
                    bosluk();
                }
            }
            ++i_;
        } else {
            // A later value of the same key replaces an earlier object.
            if (yolda)
                sonuc_.reset();
            if (c == '"') {
                metin();
            } else {
                while (i_ < m_.size() && !std::strchr(",}] \t\r\n", m_[i_]))
                    ++i_;
            }
        }
        if (yolda && derinlik == yol_.size())
            aralik_ = {bas, i_};
    }

    void nesne(int derinlik, bool yolda)
    {
        const bool hedef = yolda && derinlik == yol_.size();
        QStringList anahtarlar;
        if (yolda)
            sonuc_.reset();   // this occurrence replaces any earlier one
        ++i_;
        bosluk();
        while (i_ < m_.size() && m_[i_] != '}') {
            const QString anahtar = metin();
            bosluk();
            ++i_;   // ':'
            bosluk();
            if (hedef && !anahtarlar.contains(anahtar))
                anahtarlar << anahtar;
            deger(derinlik + 1, yolda && !hedef && anahtar == yol_.at(derinlik));
            bosluk();
            if (i_ < m_.size() && m_[i_] == ',') {
                ++i_;
                bosluk();
            }
        }
        ++i_;
        if (hedef)
            sonuc_ = anahtarlar;
    }

    const QByteArray& m_;
    const QStringList& yol_;
    qsizetype i_ = 0;
    std::optional<QStringList> sonuc_;
    std::optional<std::pair<qsizetype, qsizetype>> aralik_;
};

} // namespace json_sirasi_ic

std::optional<QStringList> anahtar_sirasi(const QByteArray& json, const QStringList& yol)
{
    QJsonParseError hata;
    const QJsonDocument d = QJsonDocument::fromJson(json, &hata);
    if (hata.error != QJsonParseError::NoError)
        return std::nullopt;
    json_sirasi_ic::Tarayici t(json, yol);
    t.calistir();
    return t.anahtarlar();
}

std::optional<QByteArray> ham_deger(const QByteArray& json, const QStringList& yol)
{
    QJsonParseError hata;
    const QJsonDocument d = QJsonDocument::fromJson(json, &hata);
    if (hata.error != QJsonParseError::NoError)
        return std::nullopt;
    json_sirasi_ic::Tarayici t(json, yol);
    t.calistir();
    return t.metni();
}

const AnahtarSirasi* AnahtarSirasi::alt(const QString& anahtar) const
{
    for (const auto& [a, s] : altlar)
        if (a == anahtar)
            return s;
    return nullptr;
}

namespace json_sirasi_ic {

void yaz(QByteArray& s, const QJsonValue& deger, const AnahtarSirasi* sira)
{
    if (deger.isObject()) {
        const QJsonObject nesne = deger.toObject();
        s += '{';
        bool ilk = true;
        const auto alan = [&](const QString& anahtar, const QJsonValue& d) {
            if (!ilk)
                s += ',';
            ilk = false;
            s += SiraliJson::metin_kodla(anahtar);
            s += ':';
            yaz(s, d, sira ? sira->alt(anahtar) : nullptr);
        };
        if (sira)
            for (const QString& anahtar : sira->anahtarlar) {
                const auto it = nesne.constFind(anahtar);
                if (it != nesne.constEnd())
                    alan(anahtar, *it);
            }
        for (auto it = nesne.constBegin(); it != nesne.constEnd(); ++it)
            if (!sira || !sira->anahtarlar.contains(it.key()))
                alan(it.key(), *it);
        s += '}';
    } else if (deger.isArray()) {
        // The objects of a list share the order given for the list.
        const QJsonArray dizi = deger.toArray();
        s += '[';
        for (qsizetype i = 0; i < dizi.size(); ++i) {
            if (i)
                s += ',';
            yaz(s, dizi.at(i), sira);
        }
        s += ']';
    } else {
        s += SiraliJson::deger_metni(deger);
    }
}

} // namespace json_sirasi_ic

QByteArray sirali_json(const QJsonValue& deger, const AnahtarSirasi* sira)
{
    QByteArray s;
    json_sirasi_ic::yaz(s, deger, sira);
    return s;
}
