#pragma once
// The request log of the test controls (kept only with --test-controls): the last requests,
// oldest first, each entry written once as JSON text with the values of secret body keys
// replaced by "***". Bounded both in entries and in bytes, so large bodies cannot fill the
// memory; a body above the entry limit is noted by its size only.

#include <QByteArray>
#include <deque>
#include <mutex>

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
