/*
 * Asks for a new customer's name and phone on a touch card and creates the partner on the server.
 * musteri_olustur drives it: it checks the working company, shows the card through al(), adds the
 * company's ids to what veri() returns and sends the result through one KartIstegi. A failure goes
 * round the loop with the typed values, so that request object has to outlive the single card,
 * which is built anew each round.
 */
#include "kasiyer/cari_ekle.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "kart_istegi.h"
#include "kasiyer/tuslar.h"
#include "olcek.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace cari_ekle_ic {

const QString ALAN_STILI = QStringLiteral(
    "QLineEdit { background: #ffffff; border: 2px solid #dfe4ea; border-radius: 14px; padding: 14px 18px;"
    " font-size: 20px; color: #1d2733; }"
    "QLineEdit:focus { border-color: %1; }");

// A label over a text field with its keyboard button.
QLineEdit* alan_ekle(QDialog* pencere, QVBoxLayout* duzen, const QString& etiket, QPushButton*& klavye)
{
    auto* e = new QLabel(etiket, pencere);
    e->setStyleSheet(QStringLiteral("font-size: 15px; color: #444441;"));
    duzen->addWidget(e);
    auto* sira = new QHBoxLayout;
    sira->setSpacing(10);
    auto* alan = new QLineEdit(pencere);
    alan->setMinimumHeight(60);
    alan->setStyleSheet(ALAN_STILI.arg(tuslar::YESIL));
    sira->addWidget(alan, 1);
    klavye = tuslar::buyuk_dugme(QStringLiteral("⌨"), QStringLiteral("#ffffff"), tuslar::LACIVERT, 60, pencere);
    klavye->setFixedSize(84, 60);
    klavye->setToolTip(C("Ekran klavyesini aç"));
    // The key takes no focus, so a tap on it leaves the cursor in the text field.
    klavye->setFocusPolicy(Qt::NoFocus);
    // Enter in a dialog's text field also clicks an auto-default button; left on, Enter could open
    // the keyboard instead of just saving.
    klavye->setAutoDefault(false);
    sira->addWidget(klavye);
    duzen->addLayout(sira);
    // An empty optional from the keyboard leaves the field untouched, while an empty text clears
    // it. The dialog is the connection's context object, so the lambda cannot run after the dialog
    // is gone.
    QObject::connect(klavye, &QPushButton::clicked, pencere, [pencere, alan, etiket] {
        if (const auto metin = EkranKlavyesi::al(etiket, alan->text(), pencere))
            alan->setText(*metin);
    });
    return alan;
}

} // namespace cari_ekle_ic

KasiyerCariEkle::KasiyerCariEkle(const QString& unvan, QWidget* ebeveyn, const QString& telefon) : QDialog(ebeveyn)
{
    using namespace tuslar;
    setObjectName(QStringLiteral("kasiyerCariEkle"));
    setWindowTitle(C("Yeni müşteri"));
    setModal(true);
    olcek::pencereyi_sinirla(this);
    // The minimum never exceeds the maximum in force at this point, so the limiting call has to
    // stay above: with a maximum width of 600, min(720, 600) gives 600.
    setMinimumSize(std::min(720, maximumWidth()), std::min(480, maximumHeight()));
    setStyleSheet(QStringLiteral("QDialog#kasiyerCariEkle { background: %1; }").arg(ACIK_ZEMIN));

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(24, 22, 24, 22);
    duzen->setSpacing(14);
    baslik_etiketi = new QLabel(C("Yeni müşteri"), this);
    baslik_etiketi->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700; color: %1;").arg(LACIVERT));
    duzen->addWidget(baslik_etiketi);
    auto* not_etiketi = new QLabel(C("Kart hemen açılır ve satışa devam edersiniz. Vergi bilgileri ve adres sonradan ana "
                                     "programdan eklenebilir."),
                                   this);
    not_etiketi->setWordWrap(true);
    not_etiketi->setStyleSheet(QStringLiteral("font-size: 14px; color: #5f5e5a;"));
    duzen->addWidget(not_etiketi);

    unvan_alani = cari_ekle_ic::alan_ekle(this, duzen, C("Müşteri adı"), unvan_klavyesi);
    unvan_alani->setObjectName(QStringLiteral("musteriAdi"));
    unvan_alani->setText(unvan);
    telefon_alani = cari_ekle_ic::alan_ekle(this, duzen, C("Telefon (isteğe bağlı)"), telefon_klavyesi);
    telefon_alani->setObjectName(QStringLiteral("musteriTelefonu"));
    telefon_alani->setText(telefon);

    durum_etiketi = new QLabel(this);
    durum_etiketi->setWordWrap(true);
    durum_etiketi->setStyleSheet(QStringLiteral("font-size: 14px; color: #b3261e;"));
    duzen->addWidget(durum_etiketi);
    duzen->addStretch(1);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(12);
    vazgec_dugmesi = buyuk_dugme(C("Vazgeç"), QStringLiteral("#444441"), QStringLiteral("#e2e0d9"), 62, this);
    kaydet_dugmesi = buyuk_dugme(C("Kaydet ve seç"), QStringLiteral("#ffffff"), YESIL, 62, this);
    // Without focus and auto-default these two react to taps only; Enter reaches _kaydet through
    // the fields' returnPressed below, once per press.
    for (QPushButton* d : {vazgec_dugmesi, kaydet_dugmesi}) {
        d->setFixedHeight(62);
        d->setFocusPolicy(Qt::NoFocus);
        d->setAutoDefault(false);
    }
    alt->addWidget(vazgec_dugmesi);
    alt->addWidget(kaydet_dugmesi, 1);
    duzen->addLayout(alt);

    connect(vazgec_dugmesi, &QPushButton::clicked, this, &QDialog::reject);
    connect(kaydet_dugmesi, &QPushButton::clicked, this, &KasiyerCariEkle::_kaydet);
    connect(unvan_alani, &QLineEdit::returnPressed, this, &KasiyerCariEkle::_kaydet);
    connect(telefon_alani, &QLineEdit::returnPressed, this, &KasiyerCariEkle::_kaydet);
    unvan_alani->setFocus();
}

// Blocks until the card closes. The card lives on the stack, so its data is copied out by veri()
// before the fields are destroyed.
std::optional<QJsonObject> KasiyerCariEkle::al(const QString& unvan, QWidget* ebeveyn, const QString& telefon)
{
    KasiyerCariEkle k(unvan, ebeveyn, telefon);
    if (k.exec() != QDialog::Accepted)
        return std::nullopt;
    return k.veri();
}

QJsonObject KasiyerCariEkle::veri() const
{
    QJsonObject v{{QStringLiteral("unvan"), unvan_alani->text().trimmed()}, {QStringLiteral("kart_tipi"), QStringLiteral("musteri")}};
    const QString gsm = telefon_alani->text().trimmed();
    // A blank phone leaves the key out instead of sending an empty text; musteri_olustur relies on
    // the missing key to tell that there is no phone.
    if (!gsm.isEmpty())
        v.insert(QStringLiteral("gsm"), gsm);
    return v;
}

void KasiyerCariEkle::_kaydet()
{
    // A name of blanks only counts as empty, matching the trimming in veri(), so an accepted card
    // always yields a name.
    if (unvan_alani->text().trimmed().isEmpty()) {
        durum_etiketi->setText(C("Müşteri adını yazın."));
        unvan_alani->setFocus();
        return;
    }
    accept();
}

std::optional<QJsonObject> musteri_olustur(ApiClient& api, const QString& aranan, QWidget* ebeveyn)
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket) {
        QMessageBox::information(ebeveyn, C("Uyarı"), C("Önce şirket seçin."));
        return std::nullopt;
    }
    // Saved again after a lost reply, changed or not: the pending create is asked first, and
    // a card it made takes what was typed last.
    KartIstegi istek;
    // What the next card is preset with: the searched text at first, and after a failure the
    // values typed last.
    QString unvan = aranan, telefon;
    for (;;) {
        const std::optional<QJsonObject> kart = KasiyerCariEkle::al(unvan, ebeveyn, telefon);
        if (!kart)
            return istek.kart();   // a card made stays chosen
        // The ids go into a copy. `kart` keeps the card's fields alone, because the update below
        // sends those without tenant and company.
        QJsonObject govde = *kart;
        govde.insert(QStringLiteral("tenant_id"), sirket->value(QStringLiteral("tenant_id")));
        govde.insert(QStringLiteral("company_id"), sirket->value(QStringLiteral("id")));
        try {
            // The first callable creates the card, the second writes the latest fields into a card
            // that an earlier attempt already made. A returned record ends the loop; only an
            // exception leads to another round.
            return istek.gonder(govde, [&api](const QJsonObject& g) { return api.cari_olustur(g); }, [&api, &kart](const QJsonObject& k) {
                QJsonObject d = *kart;
                // A phone cleared since the first save is cleared on the card too.
                if (!d.contains(QStringLiteral("gsm")))
                    d.insert(QStringLiteral("gsm"), QJsonValue(QJsonValue::Null));
                return api.cari_guncelle(deger_metni(k.value(QStringLiteral("id"))), d);
            });
        } catch (const std::exception& e) {
            // Read from `kart`, not from the dialog, which no longer exists here. A missing gsm
            // reads as an empty text and leaves the phone field blank.
            unvan = kart->value(QStringLiteral("unvan")).toString();
            telefon = kart->value(QStringLiteral("gsm")).toString();
            kart_istegi::hata_goster(ebeveyn, e, istek, C("Müşteri kartı"),
                                     C("Müşteri kartı “{ad}” açılmış olabilir.", {{QStringLiteral("ad"), unvan}}), C("Müşteri kartı"),
                                     C("Müşteri kartı açılmadı; sunucu kabul etmedi:"), QStringLiteral("kasiyer_cari_ekle"));
        }
    }
}
