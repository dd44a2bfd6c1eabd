#pragma once
// The request log of the test controls (kept only with --test-controls): the last requests,
// oldest first, each entry written once as JSON text with its body as it came, byte for
// byte, but for the values of secret keys, replaced by "***". Bounded both in entries and in
// bytes, so large bodies cannot fill the memory; a body above the entry limit is noted by
// its size only.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <deque>
#include <mutex>
#include <optional>

class IstekGunlugu
{
public:
    static constexpr int AZAMI = 5000;
    static constexpr qsizetype AZAMI_GOVDE = 256 * 1024;          // of one entry's body
    static constexpr qsizetype AZAMI_BAYT = 32 * 1024 * 1024;     // of the whole log
    // Takes an entry (a JSON object as text, without `sira`) and gives it the next `sira`.
    void ekle(const QByteArray& girdi);
    // The entries after `sonra`, as one JSON list text.
    QByteArray liste(qint64 sonra = 0) const;
    void temizle();

    // A request body as the entry's JSON value: the body itself, byte for byte, when it is
    // one valid JSON text, with the value of every key of `gizli` at any depth replaced by
    // "***" where it stands (a null value stays: it hides nothing). Nothing when the body is
    // no JSON: its bytes cannot be told apart from secrets.
    static std::optional<QByteArray> govde_degeri(const QByteArray& govde, const QSet<QString>& gizli);

private:
    struct Girdi {
        qint64 sira;
        QByteArray json;
    };
    mutable std::mutex kilit_;
    std::deque<Girdi> girdiler_;
    qsizetype bayt_ = 0;
    qint64 sira_ = 0;
};
