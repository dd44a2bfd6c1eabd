#include "sayfalar/hesaplar/hareket_duzeltme.h"

#include "bicim.h"
#include "ceviri.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"
#include "yanitsiz_istekler.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace hareket_duzeltme {

namespace {

// Null and an empty text are both "no note", "no document number".
QString metin(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar))).trimmed();
}

// "Akdeniz Meyve Pazarı — Tahsilat 1.115 TRY, 16.12.2026": the partner as the user chose it,
// the kind, amount and date as every message about a movement names them.
QString ad(const QJsonObject& hareket, const CariAdi& cari_adi)
{
    const QString h = yanitsiz_kayit::belge_adi(yanitsiz_istekler::Tur::KasaHareketi, hareket);
    const QString cari = cari_adi ? cari_adi(hareket.value(QStringLiteral("business_partner_id"))) : QString();
    return cari.isEmpty() ? h : C("{cari} — {hareket}", {{QStringLiteral("cari"), cari}, {QStringLiteral("hareket"), h}});
}

} // namespace

bool ayni_hareket(const QJsonObject& kayit, const QJsonObject& govde)
{
    for (const char* a : {"business_partner_id", "islem_tipi", "cash_register_id", "aciklama", "belge_no"})
        if (govde.contains(QLatin1String(a)) && metin(kayit, a) != metin(govde, a))
            return false;
    if (metin(kayit, "tarih").left(10) != metin(govde, "tarih").left(10))
        return false;
    const std::optional<Ondalik> t1 = sayi_oku(kayit.value(QStringLiteral("tutar")));
    const std::optional<Ondalik> t2 = sayi_oku(govde.value(QStringLiteral("tutar")));
    return t1 && t2 && *t1 == *t2;
}

bool sor(TekrarGuvenliKayit& kayit, QWidget* ebeveyn, const QJsonObject& govde, const CariAdi& cari_adi)
{
    const QString sirket = yanitsiz_istekler::sirketi(govde);
    QJsonObject simdiki = govde;
    simdiki.insert(yanitsiz_istekler::ISTEK_KIMLIGI, kayit.kimlik());
    QJsonObject onceki;
    bool kaydedilmis = false;
    if (const auto& k = kayit.kaydedilen()) {
        // Found stored since: the movement as the server holds it.
        if (ayni_hareket(*k, simdiki))
            return true;
        onceki = *k;
        kaydedilmis = true;
    } else if (const auto y = kayit.bekleyen(sirket)) {
        // The same row saved again is that very request repeated.
        if (*y == simdiki)
            return true;
        onceki = *y;
    } else {
        return true;
    }
    const QString metin_ = (kaydedilmis ? C("Yanıtı gelmeyen hareket kaydedilmiş:")
                                        : C("Yanıtı gelmeyen hareket saklanıyor; kaydedilip kaydedilmediği henüz bilinmiyor:"))
        + QStringLiteral("\n• ") + ad(onceki, cari_adi) + QStringLiteral("\n\n") + C("Giriş satırında şimdi başka bir hareket var:")
        + QStringLiteral("\n• ") + ad(simdiki, cari_adi) + QStringLiteral("\n\n")
        + C("Bu, o hareketin düzeltmesi mi, yoksa yeni bir hareket mi?\n\nDüzeltme: o hareket satırdakiyle değiştirilir; ikinci bir "
            "hareket açılmaz.\nYeni hareket: o hareket olduğu gibi kalır ve kendi başına sonuçlanır; satırdaki ayrıca kaydedilir.");
    QMessageBox soru(QMessageBox::Question, C("Düzeltme mi, yeni hareket mi?"), metin_,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ebeveyn);
    soru.setTextFormat(Qt::PlainText);   // partner names and notes as typed
    soru.button(QMessageBox::Yes)->setText(C("Düzeltme olarak kaydet"));
    soru.button(QMessageBox::No)->setText(C("Yeni hareket olarak kaydet"));
    soru.button(QMessageBox::Cancel)->setText(C("Vazgeç"));
    // Nothing is taken for the user: Enter and Escape give up.
    soru.setDefaultButton(QMessageBox::Cancel);
    soru.setEscapeButton(QMessageBox::Cancel);
    soru.exec();
    QAbstractButton* secilen = soru.clickedButton();
    if (secilen == soru.button(QMessageBox::Yes))
        return true;
    if (secilen == soru.button(QMessageBox::No)) {
        // The kept one stays kept under its own id and is settled on its own; this one is a
        // request of its own.
        kayit.yenile();
        return true;
    }
    return false;
}

} // namespace hareket_duzeltme
