#pragma once
// Seeding through the same internal functions as the paths, so seeded data obey the same
// rules and get the same audit entries: the demo business (--seed-demo and the test reset)
// and the fixtures of "/_test/tohum".
//
// A fixture is an object of arrays; each array names a kind of record and is created in the
// order the kinds were registered. Every element may carry `ref`, a local name, and refer to
// another element by {"ref": "<name>"} in place of its id. A later stage registers its own
// arrays with dizi_kaydet; a record that makes parts of its own names them in its reply under
// `_ek_refler` ({"lot1": id}), and they become "<ref>.lot1".

#include "baglam.h"

#include <functional>

namespace tohum {
// The demo business, inside the caller's transaction; with `ticaret` also its small trade
// history (what --seed-demo shows a newcomer; the test reset leaves it out unless asked).
void demo(Baglam& b, const QString& sifre, const QString& pin, bool ticaret = false);
// Creates the fixture in one transaction; gives {"<ref>": "<id>", ...}.
QJsonObject fikstur(Baglam& b, const QJsonObject& govde);

// One fixture array: its elements are created by `olustur` (which gives the record) with
// the element's business as the acting business.
using Olusturucu = std::function<QJsonObject(Baglam& b, const QJsonObject& eleman)>;
void dizi_kaydet(const QString& ad, int sira, Olusturucu olustur);
} // namespace tohum
