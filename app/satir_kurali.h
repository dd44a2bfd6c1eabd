#pragma once
// Rules of an invoice editor line that need no widget: a row that was never touched is
// skipped on save instead of being reported as incomplete, and every typed number goes out
// only when the server can take it as it stands, so that nothing typed is dropped on the
// way and no refusal comes back later in the server's own words.

#include "ondalik.h"

#include <QList>
#include <QString>
#include <optional>

// texts: the row's text cells (nothing for an empty cell); secimler: one flag per search
// box of the row (a record is chosen). A preselected plain drop-down is not a touch.
bool dokunulmamis_mi(const QList<std::optional<QString>>& metinler, const QList<bool>& secimler);

// The largest amount, price or count the server stores (whole cents in twelve digits):
// 999.999.999.999,99.
Ondalik azami_sayi();
// The largest weight: whole grams in as many digits as the cents of an amount,
// 99.999.999.999,999 kg, which the server stores as it is.
Ondalik azami_kilo();

// What one typed number may be.
struct SayiKurali {
    // Decimals the server keeps for it; more are refused (-1: as many as typed).
    int ondalik = -1;
    // A percentage: 0 to 100.
    bool oran = false;
    // A weight: bounded by azami_kilo() and named in kilograms.
    bool agirlik = false;
};

// The server's limits, by the kind of value.
inline constexpr SayiKurali PARA_KURALI{2, false};
inline constexpr SayiKurali KILO_KURALI{3, false, true};
inline constexpr SayiKurali FIYAT_KURALI{6, false};
inline constexpr SayiKurali ORAN_KURALI{10, true};
inline constexpr SayiKurali SAYI_KURALI{10, false};   // counts: whole ones are the caller's check

// The typed text of one field checked against its rule, read as typed (girdi_oku): nothing
// when it is blank or can be sent, else the sentence that says why, naming the field as the
// user sees it ("Adet eksi olamaz."). Never negative; never beyond azami_sayi(), a weight
// never beyond azami_kilo().
std::optional<QString> sayi_hatasi(const QString& metin, const QString& ad, const SayiKurali& kural);
// The same for a value the editor computed (an amount, a net weight): only its size, the
// bound written as the value's kind is (a weight with kilo_yaz).
std::optional<QString> buyukluk_hatasi(const Ondalik& deger, const QString& ad, const SayiKurali& kural = PARA_KURALI);

// "Satır {d1}: " before a field's sentence, the row counted from 1.
QString satir_iletisi(int satir_no, const QString& ileti);
