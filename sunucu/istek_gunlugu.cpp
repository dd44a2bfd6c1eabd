#include "istek_gunlugu.h"

#include "json_ham.h"

#include <QList>
#include <QPair>
#include <cstring>

void IstekGunlugu::ekle(const QByteArray& girdi)
{
    std::lock_guard<std::mutex> k(kilit_);
    ++sira_;
    // The entry's own object with its number in front.
    QByteArray j;
    j.reserve(girdi.size() + 24);
    j += "{\"sira\":";
    j += QByteArray::number(sira_);
    if (girdi.size() > 2)
        j += ',';
    j += girdi.mid(1);
    bayt_ += j.size();
    girdiler_.push_back({sira_, std::move(j)});
    while (!girdiler_.empty() && (girdiler_.size() > size_t(AZAMI) || bayt_ > AZAMI_BAYT)) {
        bayt_ -= girdiler_.front().json.size();
        girdiler_.pop_front();
    }
}

QByteArray IstekGunlugu::liste(qint64 sonra) const
{
    std::lock_guard<std::mutex> k(kilit_);
    QByteArray l = "[";
    bool ilk = true;
    for (const Girdi& g : girdiler_) {
        if (g.sira <= sonra)
            continue;
        if (!ilk)
            l += ',';
        ilk = false;
        l += g.json;
    }
    l += ']';
    return l;
}

void IstekGunlugu::temizle()
{
    std::lock_guard<std::mutex> k(kilit_);
    girdiler_.clear();
    bayt_ = 0;
}

namespace istek_gunlugu_ic {

// Walks a text that the strict parser has already accepted, so it only finds the tokens and
// the places of the secret values, never judges them.
class Maskeleyici
{
public:
    Maskeleyici(const QByteArray& metin, const QSet<QString>& gizli) : m_(metin), gizli_(gizli) {}

    QByteArray calistir()
    {
        bosluk();
        deger(false);
        if (araliklar_.isEmpty())
            return m_;
        QByteArray s;
        s.reserve(m_.size());
        qsizetype i = 0;
        for (const auto& [bas, son] : araliklar_) {
            s += m_.mid(i, bas - i);
            s += "\"***\"";
            i = son;
        }
        s += m_.mid(i);
        return s;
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
        bool kacisli = false;
        while (i_ < m_.size() && m_[i_] != '"') {
            kacisli = kacisli || m_[i_] == '\\';
            i_ += m_[i_] == '\\' ? 2 : 1;
        }
        ++i_;
        if (!kacisli)
            return QString::fromUtf8(m_.constData() + bas + 1, i_ - bas - 2);
        // An escaped key ("\u0073ifre") is still the key it spells.
        json_ham::Cozum c;
        json_ham::coz(m_.mid(bas, i_ - bas), c);
        return c.deger.toString();
    }

    // One value; `gizli` when it belongs to a secret key. Secret values inside a secret value
    // are covered by the outer one.
    void deger(bool gizli)
    {
        if (i_ >= m_.size())
            return;
        const qsizetype bas = i_;
        const bool kaydet = gizli && derinlik_ == 0;
        if (gizli)
            ++derinlik_;
        const char c = m_[i_];
        if (c == '{' || c == '[') {
            const bool nesne = c == '{';
            ++i_;
            bosluk();
            while (i_ < m_.size() && m_[i_] != (nesne ? '}' : ']')) {
                bool ic_gizli = false;
                if (nesne) {
                    ic_gizli = gizli_.contains(metin());
                    bosluk();
                    ++i_;   // ':'
                    bosluk();
                }
                deger(ic_gizli);
                bosluk();
                if (i_ < m_.size() && m_[i_] == ',') {
                    ++i_;
                    bosluk();
                }
            }
            ++i_;
        } else if (c == '"') {
            metin();
        } else {
            while (i_ < m_.size() && !std::strchr(",}] \t\r\n", m_[i_]))
                ++i_;
        }
        if (gizli)
            --derinlik_;
        if (kaydet && m_.mid(bas, i_ - bas) != "null")
            araliklar_.append({bas, i_});
    }

    const QByteArray& m_;
    const QSet<QString>& gizli_;
    qsizetype i_ = 0;
    int derinlik_ = 0;
    QList<QPair<qsizetype, qsizetype>> araliklar_;   // secret values, in text order
};

} // namespace istek_gunlugu_ic

std::optional<QByteArray> IstekGunlugu::govde_degeri(const QByteArray& govde, const QSet<QString>& gizli)
{
    json_ham::Cozum c;
    if (!json_ham::coz(govde, c))
        return std::nullopt;
    return istek_gunlugu_ic::Maskeleyici(govde, gizli).calistir();
}
