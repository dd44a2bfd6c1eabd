/*
 * Accumulates running balances by sorting an index list, so the movements stay where they are, and
 * nets trial-balance rows.
 */
#include "yuruyen.h"

#include "bicim.h"
#include "vergi.h"

#include <algorithm>
#include <numeric>

QList<Ondalik> bakiyeler(const QList<QJsonObject>& hareketler)
{
    auto metin = [](const QJsonObject& h, const char* k) {
        const QJsonValue v = h.value(QLatin1String(k));
        return v.isString() ? v.toString() : QString();
    };
    QList<int> sira(hareketler.size());
    std::iota(sira.begin(), sira.end(), 0);
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        // Dates compare as text, so oldest-first relies on a year-first, zero-padded form; a
        // missing or non-text date sorts first as empty.
        const QString ta = metin(hareketler[a], "tarih"), tb = metin(hareketler[b], "tarih");
        if (ta != tb)
            return ta < tb;
        return metin(hareketler[a], "_sira_zamani") < metin(hareketler[b], "_sira_zamani");
    });
    QList<Ondalik> sonuc(hareketler.size());
    Ondalik toplam;
    for (int i : sira) {
        const QJsonObject& h = hareketler[i];
        toplam += sayi_ya_da_sifir(h.value(QLatin1String("borc")).toVariant())
                - sayi_ya_da_sifir(h.value(QLatin1String("alacak")).toVariant());
        // Stored at the input position: borc 100 on 2024-01-02 listed before alacak 30 on
        // 2024-01-01 gives 70, -30.
        sonuc[i] = toplam;
    }
    return sonuc;
}

Ondalik mizan_bakiyesi(const QVariant& borc, const QVariant& alacak)
{
    return sayi_ya_da_sifir(borc) + sayi_ya_da_sifir(alacak);
}
