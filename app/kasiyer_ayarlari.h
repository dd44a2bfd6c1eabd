#pragma once
// The cashier terminal's settings on this computer (area "Tarvelo"/"kasiyer"), typed. Every
// read goes to the store and every write straight to it; nothing is cached, so a value
// written through one instance is seen by every other at its next read. A missing or
// unreadable value reads as the key's default.

#include <QString>
#include <limits>
#include <optional>

class KasiyerAyarlari
{
public:
    // The largest idle time read back. Any whole number up to it is honoured exactly (the
    // terminal window runs a longer wait in several timer laps); a larger stored number
    // reads as this bound, which is still some four thousand years.
    static constexpr int KILIT_DAKIKA_EN_COK = std::numeric_limits<int>::max();

    // The warehouse id; nothing when none is stored or the stored text is empty.
    std::optional<QString> depo_id() const;
    QString depo_adi() const;
    // Both warehouse keys, always together.
    void depoyu_kaydet(const QString& id, const QString& ad);

    // Default 5; zero or a negative number means the idle lock is off. No lower bound on
    // reading; written as at least 0.
    int kilit_dakika() const;
    void kilit_dakika_yaz(int dakika);
    // Default 1; bounded to 1..5 on reading and on writing.
    int onay_dakika() const;
    void onay_dakika_yaz(int dakika);
    // Default off; a stored text is on when, trimmed and in lower case, it is "true", "1" or
    // "yes"; a stored boolean or number by its truth value.
    bool fis_basligi() const;
    void fis_basligi_yaz(bool acik);
    // Empty: ask at every print. Read as stored, written trimmed.
    QString yazici_adi() const;
    void yazici_adi_yaz(const QString& ad);
    // The roll printer's width; default 80, read and written without a check.
    int fis_genisligi_mm() const;
    void fis_genisligi_mm_yaz(int mm);
    // "A4" or "A5", default "A4"; case does not matter, blanks do (" A5" is no A5).
    QString fis_kagidi() const;
    void fis_kagidi_yaz(const QString& kagit);
};
