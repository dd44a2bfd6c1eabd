#include "sayfalar/ticaret/masraf_dugmesi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "ikon.h"
#include "masraf_metni.h"
#include "sayfalar/ticaret/masraf_fisi_penceresi.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "search_box.h"
#include "yetki.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>

namespace masraf_dugmesi_ic {

const QColor RENK(0xa0, 0x6a, 0x12);

// What the editor of either page shows: the invoice id, the partner box and the numbers.
struct Duzenleyici {
    QString id;
    AranabilirKutu* cari = nullptr;
    QString parti_no;
    QString fis_no;
};

Duzenleyici duzenleyici(FaturaEkraniTemeli* ekran, bool alis)
{
    Duzenleyici d;
    if (alis) {
        if (auto* p = dynamic_cast<PurchasePage*>(ekran)) {
            d.id = p->_duzenlenen_id;
            d.cari = p->cari_kutusu;
            d.parti_no = p->parti_no_alani->text().trimmed();
            d.fis_no = p->fis_no_alani->text().trimmed();
        }
    } else if (auto* s = dynamic_cast<SalesPage*>(ekran)) {
        d.id = s->_duzenlenen_id;
        d.cari = s->cari_kutusu;
        d.fis_no = s->fis_no_alani->text().trimmed();
    }
    return d;
}

// The invoice as stored: the voucher links to it, so its strip names its stored numbers,
// not edits still unsaved in the editor. The record of the last list fetch, else the server's;
// nothing when neither can be had.
std::optional<QJsonObject> kayitli_fatura(FaturaEkraniTemeli* ekran, bool alis, const QString& id)
{
    for (const QJsonObject& k : std::as_const(ekran->_kayitlar))
        if (deger_metni(k.value(QStringLiteral("id"))) == id)
            return k;
    try {
        return alis ? ekran->api.alis_faturasi(id) : ekran->api.satis_faturasi(id);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace masraf_dugmesi_ic

namespace masraf_dugmesi {

QPushButton* dugme_ekle(FaturaEkraniTemeli* ekran, QHBoxLayout* arac, bool alis)
{
    auto* d = new QPushButton(ikon(QStringLiteral("receipt"), masraf_dugmesi_ic::RENK, 16), C("  F8  Masraf ekle"), ekran);
    d->setToolTip(C("Seçili fişe nakliye, gümrük, hamaliye gibi masraf ekler. Masraf faturanın carisine YAZILMAZ; maliyete "
                    "dağıtılır."));
    d->setCursor(Qt::PointingHandCursor);
    arac->addWidget(d);
    QObject::connect(d, &QPushButton::clicked, ekran, [ekran, alis] { masraf_ac(ekran, alis); });
    // A window shortcut of the page: live while the page shows in the active window.
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), ekran);
    // Vouchers are written with "masraf" only: without it the action is not offered at all.
    if (!var_mi(ekran->api, QStringLiteral("masraf"))) {
        d->hide();
        f8->setEnabled(false);
    }
    QObject::connect(f8, &QShortcut::activated, ekran, [ekran, alis] {
        if (ekran->duzenleyici_onde())
            _duzenleyiciden_ac(ekran, alis);
        else
            masraf_ac(ekran, alis);
    });
    return d;
}

QPushButton* duzenleyici_dugmesi(FaturaEkraniTemeli* ekran, QHBoxLayout* alt, bool alis)
{
    auto* d = new QPushButton(ikon(QStringLiteral("receipt"), masraf_dugmesi_ic::RENK, 16), C("F8  Masraf ekle"), ekran);
    d->setToolTip(C("Bu fişe masraf ekler. Masraf faturanın carisine YAZILMAZ."));
    d->setCursor(Qt::PointingHandCursor);
    alt->addWidget(d);
    QObject::connect(d, &QPushButton::clicked, ekran, [ekran, alis] { _duzenleyiciden_ac(ekran, alis); });
    if (!var_mi(ekran->api, QStringLiteral("masraf")))
        d->hide();
    return d;
}

void masraf_ac(FaturaEkraniTemeli* ekran, bool alis)
{
    // A list row hidden behind the editor is never acted on.
    if (ekran->yigin->currentIndex() != 0)
        return;
    const int satir = ekran->liste_tablosu->currentIndex().row();
    // A current row that nobody chose (the table took the focus) is no selection.
    if (satir < 0 || satir >= ekran->_gorunen.size() || !ekran->liste_tablosu->selectionModel()->isRowSelected(satir, QModelIndex())) {
        QMessageBox::information(ekran, C("Masraf ekle"), C("Listeden bir fiş seçin."));
        return;
    }
    _ac(ekran, alis, ekran->_gorunen.at(satir));
}

void _duzenleyiciden_ac(FaturaEkraniTemeli* ekran, bool alis)
{
    using namespace masraf_dugmesi_ic;
    const Duzenleyici d = duzenleyici(ekran, alis);
    const auto secili = d.cari ? d.cari->secili_kayit() : std::nullopt;
    QJsonObject fatura{{QStringLiteral("id"), d.id},
                       {QStringLiteral("business_partner_id"), secili ? secili->value(QStringLiteral("id")) : QJsonValue()},
                       {QStringLiteral("parti_no"), d.parti_no},
                       {QStringLiteral("fis_no"), d.fis_no}};
    if (d.id.isEmpty()) {
        // Saved first; a refusal or a cancelled payment window has said what it had to.
        const auto yanit = ekran->kaydet();
        if (!yanit)
            return;
        fatura.insert(QStringLiteral("id"), yanit->value(QStringLiteral("id")));
        for (const char* anahtar : {"fis_no", "parti_no", "business_partner_id"}) {
            const QJsonValue v = yanit->value(QLatin1String(anahtar));
            if (!v.isUndefined() && !v.isNull())
                fatura.insert(QLatin1String(anahtar), v);
        }
    } else if (const auto kayit = kayitli_fatura(ekran, alis, d.id)) {
        for (const char* anahtar : {"fis_no", "parti_no", "business_partner_id"})
            fatura.insert(QLatin1String(anahtar), kayit->value(QLatin1String(anahtar)));
    }
    _ac(ekran, alis, fatura);
}

void _ac(FaturaEkraniTemeli* ekran, bool alis, const QJsonObject& fatura)
{
    const QString numara = belge_kimligi(fatura, alis);
    const QString id = deger_metni(fatura.value(QStringLiteral("id")));
    const QString cari = deger_metni(fatura.value(QStringLiteral("business_partner_id")));
    const std::optional<QString> belge = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    const bool kaydedildi = MasrafFisiPenceresi::ac(ekran->api, ekran, alis ? belge : std::nullopt, alis ? std::nullopt : belge,
                                                    cari.isEmpty() ? std::nullopt : std::optional<QString>(cari),
                                                    baglanti_metni(alis, numara), std::nullopt);
    if (kaydedildi)
        ekran->listeyi_yenile();
}

} // namespace masraf_dugmesi
