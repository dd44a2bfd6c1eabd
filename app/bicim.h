#pragma once
// Number texts: the only rules for turning exact decimals into text and back.
// `sayi_oku` reads what came from the server or the program itself (the point is the
// decimal separator); `girdi_oku` reads what a user typed or a display text the program
// wrote (a comma separates decimals, points group thousands). Display always follows the
// Turkish convention: "1.234,5". Never asks Qt or the system locale.

#include "ondalik.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <optional>

inline const Ondalik SIFIR{};

// A JSON value as text: a text as it is, null or missing as empty, a number or a truth
// value as Qt writes it. Record fields read for display or search go through it.
QString deger_metni(const QJsonValue& deger);

std::optional<Ondalik> sayi_oku(const QString& metin);
std::optional<Ondalik> sayi_oku(const char* metin);
std::optional<Ondalik> sayi_oku(const Ondalik& deger);
std::optional<Ondalik> sayi_oku(const std::optional<Ondalik>& deger);
std::optional<Ondalik> sayi_oku(double deger);
std::optional<Ondalik> sayi_oku(int deger);
std::optional<Ondalik> sayi_oku(qint64 deger);
std::optional<Ondalik> sayi_oku(const QJsonValue& deger);
std::optional<Ondalik> sayi_oku(const QVariant& deger);

std::optional<Ondalik> girdi_oku(const QString& metin);
std::optional<Ondalik> girdi_oku(const char* metin);
// A decimal or a number is read as by sayi_oku; a text as typed text.
std::optional<Ondalik> girdi_oku(const QJsonValue& deger);
std::optional<Ondalik> girdi_oku(const QVariant& deger);
template <class T> std::optional<Ondalik> girdi_oku(const T& deger) { return sayi_oku(deger); }

// Display text of an already read value: at most `azami_basamak` decimals (half to even;
// a negative count keeps every decimal), no trailing zeros, `bos` when there is no value.
QString sayi_yaz_degeri(const std::optional<Ondalik>& deger, int azami_basamak = 3, const QString& bos = {});

template <class T> QString sayi_yaz(const T& deger, int azami_basamak = 3, const QString& bos = {})
{
    return sayi_yaz_degeri(sayi_oku(deger), azami_basamak, bos);
}
template <class T> QString para_yaz(const T& deger, const QString& bos = {}) { return sayi_yaz(deger, 2, bos); }
template <class T> QString kilo_yaz(const T& deger, const QString& bos = {}) { return sayi_yaz(deger, 3, bos); }
template <class T> QString adet_yaz(const T& deger, const QString& bos = {}) { return sayi_yaz(deger, 0, bos); }

// Label of a period record: its name when it has letters, else "start-end" years, else "—".
QString donem_etiketi(const QJsonObject& donem);
