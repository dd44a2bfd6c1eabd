#pragma once
// The cashier terminal's settings on this computer (area "Tarvelo"/"kasiyer"), typed.

#include <QString>

class KasiyerAyarlari
{
public:
    QString depo_id() const;          // empty: none chosen
    QString depo_adi() const;
    void depoyu_kaydet(const QString& id, const QString& ad);   // both together

    int kilit_dakika() const;         // default 5; 0 = off
    void kilit_dakika_yaz(int dakika);   // written as at least 0
    int onay_dakika() const;          // default 1, clamped to 1..5
    void onay_dakika_yaz(int dakika);
    bool fis_basligi() const;         // default off; "true", "1", "yes" read as on
    void fis_basligi_yaz(bool acik);
    QString yazici_adi() const;       // trimmed; empty = ask at every print
    void yazici_adi_yaz(const QString& ad);
    int fis_genisligi_mm() const;     // 58 or 80, default 80
    void fis_genisligi_mm_yaz(int mm);
    QString fis_kagidi() const;       // "A4" or "A5", default "A4"
    void fis_kagidi_yaz(const QString& kagit);
};
