/*
 * Modal dialog that asks how much of one lot goes to waste, and why. The constructor reads the
 * lot's remaining kilograms and count from its JSON record and builds an amount field for each
 * remainder above zero, filled in with the whole remainder. Confirming runs the checks in
 * `_onayla` against those same stored remainders and closes the dialog only when they pass.
 * Nothing is written off here: the opener reads the amounts, reason and note through the getters,
 * which take them from the widgets at the time of the call.
 */
#include "sayfalar/hesaplar/stok_sifirlama_penceresi.h"

#include "bicim.h"
#include "ceviri.h"
#include "olcek.h"
#include "sayfalar/hesaplar/oran_hesabi.h"
#include "sayfalar/hesaplar/fire_sebepleri.h"
#include "yazi_yonu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace stok_sifirlama_ic {

// Gives nothing both for a field that was not built and for one holding only spaces, so a caller
// that must tell the two apart has to test the pointer itself.
std::optional<Ondalik> alan_degeri(const QLineEdit* alan)
{
    // An amount field is created only for a remainder above zero, so the pointer must be null for
    // one that was left out.
    if (!alan)
        return std::nullopt;
    const QString metin = alan->text().trimmed();
    if (metin.isEmpty())
        return std::nullopt;
    return girdi_oku(metin);
}

} // namespace stok_sifirlama_ic

StokSifirlamaPenceresi::StokSifirlamaPenceresi(const QJsonObject& lot, QWidget* ebeveyn) : QDialog(ebeveyn)
{
    setWindowTitle(C("Stok sıfırla"));
    setModal(true);
    setMinimumWidth(460);
    olcek::pencereyi_sinirla(this);
    // Kept as members because `_onayla` later compares the typed amounts with them.
    kalan_kg_ = sayi_oku(lot.value(QStringLiteral("kalan_kg")));
    kalan_koli_ = sayi_oku(lot.value(QStringLiteral("kalan_koli")));
    const bool kilo_var = kalan_kg_ && kalan_kg_->isaret() > 0;
    // A count sold above the remainder leaves a negative count: that field could never be
    // confirmed, so each amount field stands only while its remainder is above zero.
    const bool koli_var = kalan_koli_ && kalan_koli_->isaret() > 0;

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(20, 18, 20, 16);
    duzen->setSpacing(12);

    auto* baslik = new QLabel(C("Bu partiden mal çöpe düşülecek"), this);
    baslik->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700; color: #b3261e;"));
    duzen->addWidget(baslik);

    // A lot without a batch number is named by its serial number instead: an empty `parti_no` with
    // `seri_no` 57 shows as "#57".
    QString parti = deger_metni(lot.value(QStringLiteral("parti_no")));
    if (parti.isEmpty())
        parti = QStringLiteral("#") + deger_metni(lot.value(QStringLiteral("seri_no")));
    const QString depo = lot.contains(QStringLiteral("depo_kodu")) ? deger_metni(lot.value(QStringLiteral("depo_kodu"))) : QStringLiteral("-");
    // With neither kilograms nor a count in the record, the kilogram entry still appears as zero,
    // so the list is not left empty. A count is shown even at zero or below, although it then gets
    // no field.
    QStringList kalanlar;
    // A lot with no kilograms left names only its count.
    if (kilo_var || !kalan_koli_)
        kalanlar << QStringLiteral("<b>%1 %2</b>").arg(kilo_yaz(kalan_kg_.value_or(SIFIR)).toHtmlEscaped(), C("kg").toHtmlEscaped());
    if (kalan_koli_)
        kalanlar << QStringLiteral("<b>%1: %2</b>").arg(C("Adet").toHtmlEscaped(), adet_yaz(*kalan_koli_).toHtmlEscaped());
    bilgi_kutusu = new QLabel(this);
    bilgi_kutusu->setTextFormat(Qt::RichText);
    bilgi_kutusu->setWordWrap(true);
    // The label renders rich text, so values from the record are escaped; `kalanlar` was escaped
    // piece by piece and carries its own bold tags. Passing all arguments in one `arg` call keeps
    // a "%1" inside a product name from being taken as a placeholder.
    bilgi_kutusu->setText(QStringLiteral("<b>%1</b><br>%2 %3 · %4 %5<br>%6 %7")
                              .arg(yazi_yonu::kendi_yonunde(deger_metni(lot.value(QStringLiteral("stok_adi")))).toHtmlEscaped(), C("Parti").toHtmlEscaped(),
                                   parti.toHtmlEscaped(), C("Depo").toHtmlEscaped(), depo.toHtmlEscaped(),
                                   C("Partide kalan:").toHtmlEscaped(), kalanlar.join(QStringLiteral(" · "))));
    bilgi_kutusu->setStyleSheet(
        QStringLiteral("background: #fdf3d8; border-radius: 8px; padding: 10px 12px; font-size: 13px; color: #6b5a1a;"));
    duzen->addWidget(bilgi_kutusu);

    auto* form = new QFormLayout;
    form->setSpacing(10);
    if (kilo_var) {
        // The text written by `kilo_yaz` is read back by `girdi_oku`, so the two must agree on the
        // number format.
        kilo_alani = new QLineEdit(kilo_yaz(*kalan_kg_), this);
        kilo_alani->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        form->addRow(C("Çöpe giden kg:"), kilo_alani);
    }
    if (koli_var) {
        koli_alani = new QLineEdit(adet_yaz(*kalan_koli_), this);
        koli_alani->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        form->addRow(C("Çöpe giden adet:"), koli_alani);
    }
    sebep_kutusu = new QComboBox(this);
    // The translated label is what the user sees; the code travels as item data, which `sebep`
    // returns.
    for (const auto& [kod, etiket] : FIRE_SEBEPLERI)
        sebep_kutusu->addItem(C(etiket), kod);
    sebep_kutusu->setCurrentIndex(0);
    form->addRow(C("Sebep:"), sebep_kutusu);
    aciklama_alani = new QLineEdit(this);
    aciklama_alani->setPlaceholderText(C("İsteğe bağlı not..."));
    form->addRow(C("Açıklama:"), aciklama_alani);
    duzen->addLayout(form);

    auto* not_etiketi = new QLabel(C("Bu bir SATIŞ DEĞİLDİR: fiyat oluşmaz, hiçbir cari hesaba borç yazılmaz, ciroya girmez. "
                                     "Kayıt 'Çöpe atılanlar' ekranında görünür ve gerekirse oradan geri alınabilir."),
                                   this);
    not_etiketi->setWordWrap(true);
    not_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    duzen->addWidget(not_etiketi);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    evet_butonu = new QPushButton(C("Evet, sıfırla"), this);
    // Push buttons in a QDialog are auto-default: without this, the button would become the
    // default on getting focus, and Enter would press it.
    evet_butonu->setAutoDefault(false);
    evet_butonu->setStyleSheet(QStringLiteral(
        "QPushButton { background: #b3261e; color: #ffffff; border: none; border-radius: 6px; font-weight: 600; padding: 7px 16px; }"
        "QPushButton:hover { background: #9d211a; }"));
    dugmeler->addWidget(evet_butonu);
    vazgec_butonu = new QPushButton(C("Vazgeç"), this);
    // Enter right after the dialog opens must write nothing off.
    vazgec_butonu->setDefault(true);
    dugmeler->addWidget(vazgec_butonu);
    duzen->addLayout(dugmeler);

    // Goes through `_onayla` rather than straight to `accept`, so that a wrong amount keeps the
    // dialog open.
    connect(evet_butonu, &QPushButton::clicked, this, &StokSifirlamaPenceresi::_onayla);
    connect(vazgec_butonu, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<Ondalik> StokSifirlamaPenceresi::kilo() const
{
    return stok_sifirlama_ic::alan_degeri(kilo_alani);
}

// Both the check in `_onayla` and the conversion in `koli` take the count from here, so they judge
// the same number after `kesirsiz`.
std::optional<Ondalik> StokSifirlamaPenceresi::_koli_degeri() const
{
    const std::optional<Ondalik> d = stok_sifirlama_ic::alan_degeri(koli_alani);
    if (!d)
        return std::nullopt;
    return kesirsiz(*d);
}

// Converts through the plain decimal text, so a value beyond the 64-bit range gives nothing
// instead of a wrapped number.
std::optional<qint64> StokSifirlamaPenceresi::koli() const
{
    const std::optional<Ondalik> d = _koli_degeri();
    if (!d)
        return std::nullopt;
    bool tamam = false;
    const qint64 n = d->sade_metin().toLongLong(&tamam);
    if (!tamam)
        return std::nullopt;
    return n;
}

// Returns the stored code, not the label, so the result does not depend on the display language.
QString StokSifirlamaPenceresi::sebep() const
{
    return sebep_kutusu->currentData().toString();
}

QString StokSifirlamaPenceresi::aciklama() const
{
    return aciklama_alani->text().trimmed();
}

// Each field that exists must hold an amount above zero and no larger than its remainder. With 120
// kg left, -5 gets the minus message, a blank or 0 asks for an amount, 130 is refused as too much,
// and 120 passes. The remainders can be dereferenced because a field exists only when its
// remainder has a value.
void StokSifirlamaPenceresi::_onayla()
{
    QStringList mesajlar;
    if (kilo_alani) {
        const std::optional<Ondalik> k = kilo();
        // A minus typed is no missing amount: the user is told what is wrong with it.
        if (k && k->isaret() < 0)
            mesajlar << C("Çöpe giden kilo eksi olamaz.");
        else if (!k || k->isaret() <= 0)
            mesajlar << C("Çöpe giden kiloyu yazın.");
        else if (*k > *kalan_kg_)
            mesajlar << C("Partide kalan: {kalan} kg. Daha fazlası düşülemez.", {{QStringLiteral("kalan"), kilo_yaz(*kalan_kg_)}});
    }
    if (koli_alani) {
        const std::optional<Ondalik> n = _koli_degeri();
        // The sign is tested on the number as typed, so the minus message does not depend on what
        // `kesirsiz` makes of it.
        const std::optional<Ondalik> yazilan = stok_sifirlama_ic::alan_degeri(koli_alani);
        if (yazilan && yazilan->isaret() < 0)
            mesajlar << C("Çöpe giden adet eksi olamaz.");
        else if (!n || n->isaret() <= 0)
            mesajlar << C("Çöpe giden adedi yazın.");
        else if (*n > *kalan_koli_)
            mesajlar << C("Partide kalan adet: {kalan}. Daha fazlası düşülemez.", {{QStringLiteral("kalan"), adet_yaz(*kalan_koli_)}});
    }
    // Messages for both fields are shown together, and returning before `accept` leaves the dialog
    // open with the typed values in place.
    if (!mesajlar.isEmpty()) {
        QMessageBox::information(this, C("Miktar"), mesajlar.join(QLatin1Char('\n')));
        return;
    }
    accept();
}
