/*
 * Helper functions for an invoice editor, covering its partner box, balance field, line table,
 * shortcuts and save messages. Partner objects pass through one converter into the id and label
 * records of the box, whether they arrive as a list, on a retry or singly. Reading a stored
 * partner or a balance never interrupts the user: a failure there just leaves the field empty. No
 * state is kept here; the active company is read from the client at each call.
 */
#include "sayfalar/ticaret/fatura_ortak.h"

#include "api_client.h"
#include "bicim.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "hata.h"
#include "kart_istegi.h"
#include "search_box.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QTableWidget>

namespace fatura_ortak {

QString kayit_hatasi_metni(const std::exception& e)
{
    // Only a DurumHatasi carries a server reply; any other exception goes straight to hata_metni.
    // A detail string of blanks is passed over: with detail "  " and body "Bad gateway" the user
    // reads "Bad gateway".
    if (const auto* d = dynamic_cast<const DurumHatasi*>(&e)) {
        const QJsonValue detay = d->detay();
        if (detay.isString() && !detay.toString().trimmed().isEmpty())
            return detay.toString();
        // A list must be caught before the body check below, or the user would get the reply's raw
        // text instead of the worded field errors.
        if (detay.isArray())
            return hata_metni(e);
        if (!d->govde.trimmed().isEmpty())
            return d->govde;
    }
    return hata_metni(e);
}

QJsonObject cari_arama_kaydi(const QJsonObject& cari)
{
    // The id keeps its JSON type, while the label is plain text: kod "120" and unvan "Deniz" give
    // "120 — Deniz".
    return QJsonObject{{QStringLiteral("id"), cari.value(QStringLiteral("id"))},
                       {QStringLiteral("etiket"), deger_metni(cari.value(QStringLiteral("kod"))) + QStringLiteral(" — ")
                                                      + deger_metni(cari.value(QStringLiteral("unvan")))}};
}

QList<QJsonObject> cari_arama_kayitlari(const QJsonArray& cariler)
{
    QList<QJsonObject> l;
    l.reserve(cariler.size());
    for (const QJsonValue& v : cariler)
        l << cari_arama_kaydi(v.toObject());
    return l;
}

void cari_listesi_alinamadi(const ApiClient& api, AranabilirKutu* kutu, const QString& hata)
{
    // The box keeps this callback for a later retry, so the client must outlive the box. The
    // company id is read when the callback runs, so a retry asks for the company active at that
    // moment.
    kutu->alinamadi(hata, [&api] { return cari_arama_kayitlari(api.cariler(api.aktif_sirket_id())); });
}

void kayitli_cariyi_sec(const ApiClient& api, AranabilirKutu* kutu, const QJsonValue& cari_id)
{
    kutu->secili_yap(cari_id);
    // Done when the box already offers the partner. A document without a partner also stops here,
    // so no request goes out with an empty id.
    if (kutu->secili_kayit() || deger_metni(cari_id).isEmpty())
        return;
    try {
        const QJsonObject c = api.cari(deger_metni(cari_id));
        QList<QJsonObject> kayitlar = kutu->kayitlar();
        QJsonObject kayit = cari_arama_kaydi(c);
        // The document's own id value replaces the one in the reply, so the record holds exactly
        // the value that the selection below looks for.
        kayit.insert(QStringLiteral("id"), cari_id);
        kayitlar << kayit;
        kutu->kayitlari_ayarla(kayitlar);
        kutu->secili_yap(cari_id);
    } catch (const std::exception&) {
        // Left empty: the save asks for a partner.
    }
}

void bakiyeyi_goster(const ApiClient& api, const std::optional<QJsonObject>& cari, QLineEdit* alan)
{
    // The style goes together with the text; otherwise the colour of the previous partner's
    // balance would stay on the empty field.
    auto bosalt = [alan] {
        alan->clear();
        alan->setStyleSheet(QString());
    };
    const auto sirket = api.aktif_sirket.al();
    if (!sirket || !cari) {
        bosalt();
        return;
    }
    // Stays empty both when the call throws and when the reply holds no readable number, so an
    // unknown balance is blanked and never shown as a zero.
    std::optional<Ondalik> bakiye;
    try {
        bakiye = sayi_oku(api.cari_bakiye(api.aktif_sirket_id(), deger_metni(cari->value(QStringLiteral("id")))).value(QStringLiteral("bakiye")));
    } catch (const std::exception&) {
        bakiye.reset();
    }
    if (!bakiye) {
        bosalt();
        return;
    }
    const QString renk = *bakiye > Ondalik(0)   ? QStringLiteral("#3b6d11")
                         : *bakiye < Ondalik(0) ? QStringLiteral("#a32d2d")
                                                : QStringLiteral("#5f5e5a");
    alan->setText(para_yaz(*bakiye) + QLatin1Char(' ') + deger_metni(sirket->value(QStringLiteral("ana_para_birimi"))));
    alan->setStyleSheet(QStringLiteral("QLineEdit { font-weight: 600; background: #fafaf8; color: %1; }").arg(renk));
}

std::optional<QJsonObject> hizli_cari_karti(const ApiClient& api, QWidget* ebeveyn, const QString& metin, const QString& kart_tipi,
                                            const QList<std::pair<const char*, const char*>>& yerlesik_tipler)
{
    const auto sirket = api.aktif_sirket.al();
    if (!sirket)
        return std::nullopt;
    SecimSecenekleri tipler;
    for (const auto& [etiket, deger] : api.secenekler(QStringLiteral("cari_tipi")))
        tipler << SecimSecenegi{etiket, deger, {}, {}};
    // The built-in labels are source texts and are translated here; those of the business's own
    // list are used as they come.
    if (tipler.isEmpty())
        for (const auto& [etiket, deger] : yerlesik_tipler)
            tipler << SecimSecenegi{C(etiket), QString::fromLatin1(deger), {}, {}};
    auto alan = [](const char* anahtar, const QString& etiket, const char* tur = "metin", const SecimSecenekleri& secenekler = {}) {
        KartAlani a;
        a.anahtar = QString::fromLatin1(anahtar);
        a.etiket = etiket;
        a.tur = QString::fromLatin1(tur);
        a.secenekler = secenekler;
        return a;
    };
    KartAlani unvan = alan("unvan", C("Ünvan"));
    unvan.zorunlu = true;
    const QList<KartAlani> alanlar{unvan, alan("kart_tipi", C("Kart tipi"), "secim", tipler), alan("telefon", C("Telefon")),
                                   alan("vergi_no", C("Vergi no"))};
    const QString baslik = C("Cari bulunamadı — yeni cari kartı");
    // The callbacks run in stages: show the card, add the ids the card does not ask for, create
    // the partner or update one that exists, and word the notice about a card that may already
    // have been created. They capture locals of this function by reference, so they are valid only
    // while this call runs.
    return kart_istegi::hizli_olustur(
        ebeveyn, QJsonObject{{QStringLiteral("unvan"), metin}, {QStringLiteral("kart_tipi"), kart_tipi}},
        [&](const QJsonObject& degerler) -> std::optional<QJsonObject> {
            // A new dialog is built on each call from the values handed in, so a card that is
            // shown again starts from those and not from the first preset.
            CardDialog kart(baslik, alanlar, degerler, ebeveyn,
                            [](const QJsonObject& v) -> std::optional<QString> {
                                if (deger_metni(v.value(QStringLiteral("unvan"))).trimmed().isEmpty())
                                    return C("Ünvan zorunlu.");
                                return std::nullopt;
                            },
                            {QStringLiteral("unvan")});
            if (kart.exec() != QDialog::Accepted)
                return std::nullopt;
            return kart.veriler();
        },
        [&sirket](QJsonObject govde) {
            govde.insert(QStringLiteral("tenant_id"), sirket->value(QStringLiteral("tenant_id")));
            govde.insert(QStringLiteral("company_id"), sirket->value(QStringLiteral("id")));
            return govde;
        },
        [&api](const QJsonObject& g) { return api.cari_olustur(g); },
        [&api](const QJsonObject& kart, const QJsonObject& degerler) {
            return api.cari_guncelle(deger_metni(kart.value(QStringLiteral("id"))), degerler);
        },
        [](const QJsonObject& v) { return C("Cari kartı “{ad}” açılmış olabilir.", {{QStringLiteral("ad"), deger_metni(v.value(QStringLiteral("unvan")))}}); },
        baslik, C("Eklenemedi"), QStringLiteral("hizli_cari"));
}

bool bosluga_basildi(const QTableWidget* tablo, const QObject* nesne, const QEvent* olay)
{
    // The type test must come before the cast below, which is valid only for a mouse event.
    if (!tablo || nesne != tablo->viewport() || olay->type() != QEvent::MouseButtonPress)
        return false;
    const int y = static_cast<const QMouseEvent*>(olay)->position().toPoint().y();
    const int son = tablo->rowCount() - 1;
    // Both sides are viewport coordinates, so scrolling needs no correction. With the last row at
    // 60 and 30 high, a press at 95 lies below it and one at 75 does not.
    return son < 0 || y > tablo->rowViewportPosition(son) + tablo->rowHeight(son);
}

void duzenleyici_tuslari(QWidget* sayfa, QObject* baglam, std::function<void()> satir_ekle, std::function<void()> satir_sil,
                         std::function<void()> kaydet)
{
    // The shortcut belongs to the page and goes with it. `baglam` is the context of the
    // connection: once it is destroyed the key no longer runs the action.
    auto tus = [sayfa, baglam](Qt::Key k, std::function<void()> islem) {
        auto* s = new QShortcut(QKeySequence(k), sayfa);
        QObject::connect(s, &QShortcut::activated, baglam, std::move(islem));
    };
    tus(Qt::Key_F2, std::move(satir_ekle));
    tus(Qt::Key_F3, std::move(satir_sil));
    tus(Qt::Key_F9, std::move(kaydet));
}

void kayit_mesaji(QWidget* ebeveyn, const QString& mesaj, const QJsonObject& yanit)
{
    const QString uyari = deger_metni(yanit.value(QStringLiteral("uyari"))).trimmed();
    if (!uyari.isEmpty())
        QMessageBox::warning(ebeveyn, C("Dikkat"), mesaj + QStringLiteral("\n\n") + uyari);
    else
        QMessageBox::information(ebeveyn, C("Kaydedildi"), mesaj);
}

} // namespace fatura_ortak
