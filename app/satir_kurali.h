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

// The largest amount, weight, price or count the server stores (whole cents in twelve
// digits): 999.999.999.999,99, the same for every number of a trade document.
Ondalik azami_sayi();

// What one typed number may be.
struct SayiKurali {
    // Decimals the server keeps for it; more are refused (-1: as many as typed).
    int ondalik = -1;
    // A percentage: 0 to 100.
    bool oran = false;
};

// The server's limits, by the kind of value.
inline constexpr SayiKurali PARA_KURALI{2, false};
inline constexpr SayiKurali KILO_KURALI{3, false};
inline constexpr SayiKurali FIYAT_KURALI{6, false};
inline constexpr SayiKurali ORAN_KURALI{10, true};
inline constexpr SayiKurali SAYI_KURALI{10, false};   // counts: whole ones are the caller's check

// The typed text of one field checked against its rule, read as typed (girdi_oku): nothing
// when it is blank or can be sent, else the sentence that says why, naming the field as the
// user sees it ("Adet eksi olamaz."). Never negative; never beyond azami_sayi().
std::optional<QString> sayi_hatasi(const QString& metin, const QString& ad, const SayiKurali& kural);
// The same for a value the editor computed (an amount, a net weight): only its size.
std::optional<QString> buyukluk_hatasi(const Ondalik& deger, const QString& ad);

// "Satır {d1}: " before a field's sentence, the row counted from 1.
QString satir_iletisi(int satir_no, const QString& ileti);
