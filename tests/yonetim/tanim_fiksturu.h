#pragma once
// The master data the definitions page tests start from: the demo business (one company
// with warehouse ANA, cash box MERKEZ, four partners, five stock cards and the
// administrator "yonetici") plus, in one "/_test/tohum" call:
//
//   9 more partners of the demo company (13 in all): "IŞIK TARIM" (müşteri), "Hızlı
//     Nakliyat" of the user-made kind "nakliyeci" (list item "Nakliyeci"), "Eski Manav"
//     inactive, and six plain customers "Müşteri 1" … "Müşteri 6" with a contact;
//   "İkinci Şirket" (TRY), a second company of the business, with warehouse IKI, cash box
//     IKINCI and the partner "İkinci Şirketin Carisi";
//   the user "kasiyer1" (kullanici, PIN 2468, rights alis and satis).
//
// Helpers to answer the card dialog and to read what the server was sent.

#include "../sunucu/sunucu_test_ortak.h"
#include "api_client.h"
#include "card_dialog.h"
#include "test_destek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QKeyEvent>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

namespace tanim_testi {

using namespace sunucu_testi;
using test_destek::DiyalogCevaplayici;
using test_destek::SunucuSureci;

struct Fikstur {
    Demo d;
    QJsonObject ref;   // ISIK, NAKLIYECI, PASIF, S2, S2DEPO, S2KASA, S2CARI, KASIYER
    QString id(const char* ad) const { return ref.value(QString::fromLatin1(ad)).toString(); }
};

inline QJsonObject adli(const char* ad, QJsonObject o)
{
    o.insert(QStringLiteral("ref"), QString::fromLatin1(ad));
    return o;
}

inline Fikstur kur(SunucuSureci& s, bool* tamam = nullptr)
{
    Fikstur f;
    f.d = demo(s);
    const QString sirket = f.d.sirket;
    auto cari = [&](const QString& unvan, const QString& tip) {
        return QJsonObject{{QStringLiteral("company_id"), sirket}, {QStringLiteral("unvan"), unvan}, {QStringLiteral("kart_tipi"), tip}};
    };
    QJsonArray cariler{adli("ISIK", cari(QStringLiteral("IŞIK TARIM"), QStringLiteral("musteri"))),
                       adli("NAKLIYECI", cari(QStringLiteral("Hızlı Nakliyat"), QStringLiteral("nakliyeci")))};
    QJsonObject pasif = cari(QStringLiteral("Eski Manav"), QStringLiteral("musteri"));
    pasif.insert(QStringLiteral("aktif"), false);
    cariler.append(adli("PASIF", pasif));
    for (int i = 1; i <= 6; ++i) {
        QJsonObject c = cari(QStringLiteral("Müşteri %1").arg(i), QStringLiteral("musteri"));
        c.insert(QStringLiteral("yetkili"), QStringLiteral("Yetkili %1").arg(i));
        c.insert(QStringLiteral("telefon"), QStringLiteral("0242 111 00 0%1").arg(i));
        c.insert(QStringLiteral("vergi_no"), QStringLiteral("100000000%1").arg(i));
        cariler.append(c);
    }
    cariler.append(adli("S2CARI", QJsonObject{{QStringLiteral("company_id"), QJsonObject{{QStringLiteral("ref"), QStringLiteral("S2")}}},
                                              {QStringLiteral("unvan"), QStringLiteral("İkinci Şirketin Carisi")},
                                              {QStringLiteral("kart_tipi"), QStringLiteral("tedarikci")}}));
    const QJsonObject s2{{QStringLiteral("ref"), QStringLiteral("S2")}};
    f.ref = s.tohum(QJsonObject{
        {QStringLiteral("sirketler"), QJsonArray{adli("S2", {{QStringLiteral("tenant_id"), f.d.tenant},
                                                             {QStringLiteral("unvan"), QStringLiteral("İkinci Şirket")},
                                                             {QStringLiteral("ulke"), QStringLiteral("Türkiye")},
                                                             {QStringLiteral("ana_para_birimi"), QStringLiteral("TRY")}})}},
        {QStringLiteral("depolar"), QJsonArray{adli("S2DEPO", {{QStringLiteral("company_id"), s2},
                                                               {QStringLiteral("kod"), QStringLiteral("IKI")},
                                                               {QStringLiteral("ad"), QStringLiteral("İkinci depo")}})}},
        {QStringLiteral("kasalar"), QJsonArray{adli("S2KASA", {{QStringLiteral("company_id"), s2},
                                                               {QStringLiteral("kod"), QStringLiteral("IKINCI")},
                                                               {QStringLiteral("ad"), QStringLiteral("İkinci kasa")},
                                                               {QStringLiteral("para_birimi"), QStringLiteral("TRY")}})}},
        {QStringLiteral("cariler"), cariler},
        {QStringLiteral("kullanicilar"), QJsonArray{adli("KASIYER", {{QStringLiteral("tenant_id"), f.d.tenant},
                                                                     {QStringLiteral("kullanici_adi"), QStringLiteral("kasiyer1")},
                                                                     {QStringLiteral("ad_soyad"), QStringLiteral("Kasa Görevlisi")},
                                                                     {QStringLiteral("rol"), QStringLiteral("kullanici")},
                                                                     {QStringLiteral("sifre"), QStringLiteral("1357")},
                                                                     {QStringLiteral("pin"), QStringLiteral("2468")},
                                                                     {QStringLiteral("yetkiler"), QJsonArray{QStringLiteral("alis"), QStringLiteral("satis")}}})}},
        {QStringLiteral("liste_ogeleri"), QJsonArray{QJsonObject{{QStringLiteral("tenant_id"), f.d.tenant},
                                                                 {QStringLiteral("liste_kodu"), QStringLiteral("cari_tipi")},
                                                                 {QStringLiteral("etiket"), QStringLiteral("Nakliyeci")}}}},
    });
    if (f.ref.isEmpty())
        qWarning("tohum: %s", qPrintable(s.son_hata()));
    if (tamam)
        *tamam = !f.d.jeton.isEmpty() && f.ref.contains(QStringLiteral("KASIYER")) && f.d.cariler.size() == 4;
    return f;
}

// A client logged in as the demo administrator, working in the demo company.
inline std::unique_ptr<ApiClient> giris(SunucuSureci& s, const Fikstur& f)
{
    auto api = std::make_unique<ApiClient>(s.adres());
    const QJsonObject k = api->giris(QStringLiteral("yonetici"), DEMO_PAROLA);
    for (const QJsonValue& sirket : k.value(QStringLiteral("sirketler")).toArray())
        if (sirket.toObject().value(QStringLiteral("id")).toString() == f.d.sirket)
            api->aktif_sirket = std::optional<QJsonObject>(sirket.toObject());
    return api;
}

// ---- Reading the table ----

inline QStringList satir_metni(const QTableWidget* t, int r)
{
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c)
        l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}

inline QStringList sutun(const QTableWidget* t, int c)
{
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r)
        l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}

// The row whose column `c` reads `metin`, or -1.
inline int satir_bul(const QTableWidget* t, int c, const QString& metin)
{
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, c) && t->item(r, c)->text() == metin)
            return r;
    return -1;
}

// Clicks a row as a user does, so that it is current and selected.
inline void satir_sec(QTableWidget* t, int r)
{
    t->scrollToItem(t->item(r, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(r, 0)).center());
}

// ---- Answering the card dialog ----

// The next card dialog: `doldur` gets it once it is shown and saves or cancels it itself
// (it may open further dialogs). The title goes to `basliklar`.
inline void kart_cevapla(std::function<void(CardDialog*)> doldur, QStringList* basliklar = nullptr)
{
    DiyalogCevaplayici::ozel([doldur, basliklar](QDialog* d) {
        auto* k = qobject_cast<CardDialog*>(d);
        if (!k)
            return false;
        if (basliklar)
            *basliklar << k->windowTitle();
        QTimer::singleShot(0, k, [k, doldur] { doldur(k); });
        return true;
    });
}

// Key presses that carry any text, Turkish letters included (QTest's own key clicks take
// ASCII only).
inline void tusla(QWidget* hedef, const QString& metin)
{
    for (const QChar c : metin) {
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(hedef, &bas);
        QKeyEvent birak(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(hedef, &birak);
    }
}

// Types a text into a field as a user does (the old text replaced).
inline void yaz(CardDialog* k, const QString& anahtar, const QString& metin)
{
    QWidget* a = k->alan(anahtar);
    if (auto* m = qobject_cast<QPlainTextEdit*>(a)) {
        m->setFocus();
        m->selectAll();
        tusla(m, metin);
        return;
    }
    QLineEdit* s = qobject_cast<QLineEdit*>(a);
    if (auto* kutu = qobject_cast<QComboBox*>(a))
        s = kutu->lineEdit();
    if (!s)
        return;
    s->setFocus();
    s->selectAll();
    if (metin.isEmpty())
        QTest::keyClick(s, Qt::Key_Delete);
    else
        tusla(s, metin);
}

// Ticks or unticks a check box by clicking it.
inline void isaretle(CardDialog* k, const QString& anahtar, bool deger)
{
    auto* kutu = qobject_cast<QCheckBox*>(k->alan(anahtar));
    if (kutu && kutu->isChecked() != deger)
        QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(6, kutu->height() / 2));
}

// Chooses the option shown as `metin` in a drop-down.
inline void sec(CardDialog* k, const QString& anahtar, const QString& metin)
{
    if (auto* kutu = qobject_cast<QComboBox*>(k->alan(anahtar)))
        kutu->setCurrentIndex(kutu->findText(metin));
}

inline QString alan_metni(CardDialog* k, const QString& anahtar)
{
    QWidget* a = k->alan(anahtar);
    if (auto* m = qobject_cast<QPlainTextEdit*>(a))
        return m->toPlainText();
    if (auto* kutu = qobject_cast<QComboBox*>(a))
        return kutu->currentText();
    if (auto* s = qobject_cast<QLineEdit*>(a))
        return s->text();
    return QString();
}

inline void kaydet(CardDialog* k) { QTest::mouseClick(k->kaydet_dugmesi(), Qt::LeftButton); }
inline void vazgec(CardDialog* k) { QTest::mouseClick(k->vazgec_dugmesi(), Qt::LeftButton); }

// ---- The request log ----

// The number of the last logged request (0 when none).
inline qint64 son_sira(SunucuSureci& s)
{
    const QJsonArray l = s.istekler();
    return l.isEmpty() ? 0 : l.last().toObject().value(QStringLiteral("sira")).toInteger();
}

// "METHOD /path" of every request after `sira`, test controls left out.
inline QStringList istekler_sonra(SunucuSureci& s, qint64 sira)
{
    QStringList l;
    for (const QJsonValue& v : s.istekler(sira)) {
        const QJsonObject o = v.toObject();
        const QString yol = o.value(QStringLiteral("yol")).toString();
        if (!yol.startsWith(QLatin1String("/_test")))
            l << o.value(QStringLiteral("yontem")).toString() + QLatin1Char(' ') + yol;
    }
    return l;
}

// The body of the last request of that method and path.
inline QJsonObject son_govde(SunucuSureci& s, const QString& yontem, const QString& yol)
{
    const QJsonArray l = s.istekler(yontem, yol);
    return l.isEmpty() ? QJsonObject() : l.last().toObject().value(QStringLiteral("govde")).toObject();
}

// The same record as the server lists it.
inline QJsonObject kayit_bul(const QJsonArray& kayitlar, const QString& id)
{
    for (const QJsonValue& v : kayitlar)
        if (v.toObject().value(QStringLiteral("id")).toString() == id)
            return v.toObject();
    return {};
}

} // namespace tanim_testi
