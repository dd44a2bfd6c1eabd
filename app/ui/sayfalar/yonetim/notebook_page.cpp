/*
 * Lists the working company's notes beside a read-only view and a small entry form, and carries
 * saves and deletions to the server. A show loads the list; the load replaces `_notlar` and the
 * list rows together, so that a row number serves as an index into `_notlar` for the selection and
 * the deletion. A save goes through `_not_istegi`, which decides whether the form becomes a new
 * note or an edit of one stored earlier. After a save or a deletion that succeeded the list is
 * loaded again; a failed load leaves `_notlar` empty and one row with the reason.
 */
#include "sayfalar/yonetim/notebook_page.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "saat.h"
#include "tarih_alani.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace notebook_page_ic {

// The form in which the days of the entry form go into a note's body. Days that come from the
// server are shown as the text they arrive in, without being parsed.
const QString GUN_BICIMI = QStringLiteral("yyyy-MM-dd");

// A missing key reaches deger_metni as an undefined value; the callers test the text for being
// empty instead of testing the key.
QString alan(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar)));
}

// "yyyy-MM-dd  —  title", or the first 30 characters of the content with "..." for a note
// without a title.
QString liste_metni(const QJsonObject& n)
{
    // The three dots are added whatever the length: a note without a title whose content is "Ara"
    // ends in "Ara...".
    QString baslik = alan(n, "baslik");
    if (baslik.isEmpty())
        baslik = alan(n, "icerik").left(30) + QStringLiteral("...");
    return alan(n, "tarih") + QStringLiteral("  —  ") + baslik;
}

} // namespace notebook_page_ic

// Builds the list column and the form column and fetches nothing: the first load comes with the
// first show.
NotebookPage::NotebookPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("notebook_page"));
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(12);

    auto* sol = new QWidget(this);
    sol->setMaximumWidth(300);
    auto* sol_duzen = new QVBoxLayout(sol);
    sol_duzen->setContentsMargins(0, 0, 0, 0);
    liste = new QListWidget(sol);
    // The column is narrow: a failure line wraps instead of being cut.
    liste->setWordWrap(true);
    sol_duzen->addWidget(liste, 1);
    sil_butonu = new QPushButton(C("Seçili notu sil"), sol);
    sol_duzen->addWidget(sil_butonu);
    duzen->addWidget(sol);

    auto* sag = new QVBoxLayout;
    icerik_goruntule = new QPlainTextEdit(this);
    icerik_goruntule->setReadOnly(true);
    icerik_goruntule->setPlaceholderText(C("Soldan bir not seçin..."));
    sag->addWidget(icerik_goruntule, 1);
    sag->addWidget(new QLabel(C("Yeni not:"), this));

    auto* satir = new QHBoxLayout;
    satir->addWidget(new QLabel(C("Tarih:"), this));
    tarih_alani = new QDateEdit(this);
    tarih_alani->setCalendarPopup(true);
    tarih_bicimini_uygula(tarih_alani);
    tarih_alani->setDate(saat::bugun());
    satir->addWidget(tarih_alani);
    satir->addWidget(new QLabel(C("Başlık:"), this));
    baslik_alani = new QLineEdit(this);
    satir->addWidget(baslik_alani, 1);
    satir->addWidget(new QLabel(C("Hatırlat:"), this));
    hatirlatma_alani = new QDateEdit(this);
    hatirlatma_alani->setCalendarPopup(true);
    tarih_bicimini_uygula(hatirlatma_alani);
    // The lowest date stands for "no reminder". A QDateEdit shows its special text just while its
    // date equals its minimum, so the minimum and the date are both BOS_TARIH here, and
    // `_not_kaydet` tells a chosen reminder by comparing with minimumDate().
    hatirlatma_alani->setMinimumDate(BOS_TARIH);
    hatirlatma_alani->setSpecialValueText(C("Yok"));
    hatirlatma_alani->setDate(BOS_TARIH);
    takvimi_bugune_ac(hatirlatma_alani);
    // Room for the whole short date beside the pop-up arrow and the sheet's padding.
    for (QDateEdit* alan : {tarih_alani, hatirlatma_alani})
        alan->setMinimumWidth(alan->fontMetrics().horizontalAdvance(QStringLiteral("00 MMM. 0000")) + 56);
    satir->addWidget(hatirlatma_alani);
    sag->addLayout(satir);

    icerik_alani = new QPlainTextEdit(this);
    icerik_alani->setMaximumHeight(90);
    icerik_alani->setPlaceholderText(C("Not içeriği..."));
    sag->addWidget(icerik_alani);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    kaydet_butonu = new QPushButton(C("Notu kaydet"), this);
    alt->addWidget(kaydet_butonu);
    sag->addLayout(alt);
    duzen->addLayout(sag, 1);

    connect(liste, &QListWidget::currentRowChanged, this, &NotebookPage::_not_secildi);
    connect(kaydet_butonu, &QPushButton::clicked, this, &NotebookPage::_not_kaydet);
    connect(sil_butonu, &QPushButton::clicked, this, &NotebookPage::_not_sil);
}

void NotebookPage::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    _listeyi_yukle();
}

// Loads the notes into a local array first and replaces `_notlar` after the call, whether it
// worked or not. Without a working company it returns early and the list stays as it was.
void NotebookPage::_listeyi_yukle(int)
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    QJsonArray notlar;
    QString hata;
    try {
        notlar = api.notlar(notebook_page_ic::alan(*sirket, "id"));
    } catch (const ApiHatasi& e) {
        hata = hata_metni(e);
    }
    // Replaced before the list is filled, so that a row chosen from now on is looked up in the new
    // notes. After a failure the array is empty, and the row with the message points at nothing.
    _notlar = notlar;
    liste->clear();
    if (!hata.isEmpty()) {
        // The list held may be another company's: it goes, and the list says why.
        icerik_goruntule->clear();
        auto* girdi = new QListWidgetItem(C("Notlar yüklenemedi: {hata}", {{QStringLiteral("hata"), hata}}));
        // Enabled but not selectable: the text keeps its colour, yet the line cannot be picked
        // like a note.
        girdi->setFlags(Qt::ItemIsEnabled);
        girdi->setForeground(QColor(QStringLiteral("#a32d2d")));
        // A list sizes its rows for one line: this one gets the height of its wrapped text.
        const int genislik = std::max(liste->viewport()->width() - 8, 120);
        // The item's own text margins come off the width it wraps in.
        const QRect gereken = liste->fontMetrics().boundingRect(QRect(0, 0, genislik - 8, 10000), Qt::TextWordWrap, girdi->text());
        // With a viewport 290 pixels wide the row is 282 wide and its text is measured in 274. The
        // lower bound of 120 keeps a usable width while the viewport is still narrow.
        girdi->setSizeHint(QSize(genislik, gereken.height() + 8));
        liste->addItem(girdi);
        return;
    }
    for (const QJsonValue& v : std::as_const(_notlar)) {
        const QJsonObject n = v.toObject();
        auto* girdi = new QListWidgetItem(notebook_page_ic::liste_metni(n));
        if (!notebook_page_ic::alan(n, "hatirlatma_tarihi").isEmpty())
            girdi->setForeground(QColor(Qt::darkYellow));
        liste->addItem(girdi);
    }
}

// Clearing the list reports row -1, and the failure line is a row without a note behind it; the
// range test drops both, and the view keeps its text.
void NotebookPage::_not_secildi(int satir)
{
    if (satir < 0 || satir >= _notlar.size())
        return;
    const QJsonObject n = _notlar.at(satir).toObject();
    const QString baslik = notebook_page_ic::alan(n, "baslik");
    QString metin = notebook_page_ic::alan(n, "tarih") + QStringLiteral(" — ") + (baslik.isEmpty() ? C("(başlıksız)") : baslik) + QStringLiteral("\n\n")
                    + notebook_page_ic::alan(n, "icerik");
    const QString hatirlatma = notebook_page_ic::alan(n, "hatirlatma_tarihi");
    if (!hatirlatma.isEmpty())
        metin += C("\n\nHatırlatma: {d1}", {{QStringLiteral("d1"), hatirlatma}});
    icerik_goruntule->setPlainText(metin);
}

// Checks the form, builds the create body and leaves the sending to `_not_istegi`. The fields are
// emptied only after gonder has returned, since a failed save must be repeatable from what is
// still typed.
void NotebookPage::_not_kaydet()
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket) {
        QMessageBox::information(this, C("Uyarı"), C("Şirket seçin."));
        return;
    }
    const QString icerik = icerik_alani->toPlainText().trimmed();
    if (icerik.isEmpty()) {
        QMessageBox::information(this, C("Uyarı"), C("Not içeriği boş olamaz."));
        return;
    }
    const QString baslik = baslik_alani->text().trimmed();
    // An empty title goes out as null, not as an empty text.
    QJsonObject govde{{QStringLiteral("tenant_id"), api.aktif_tenant_id()},
                      {QStringLiteral("company_id"), notebook_page_ic::alan(*sirket, "id")},
                      {QStringLiteral("tarih"), tarih_alani->date().toString(notebook_page_ic::GUN_BICIMI)},
                      {QStringLiteral("baslik"), baslik.isEmpty() ? QJsonValue() : QJsonValue(baslik)},
                      {QStringLiteral("icerik"), icerik}};
    // Without a reminder the key is left out. When the save turns into an edit of a stored note,
    // the edit puts null in its place, so a reminder taken back in the form is cleared there too.
    if (hatirlatma_alani->date() != hatirlatma_alani->minimumDate())
        govde.insert(QStringLiteral("hatirlatma_tarihi"), hatirlatma_alani->date().toString(notebook_page_ic::GUN_BICIMI));
    try {
        const QJsonObject kayit = _not_istegi.gonder(api, govde);
        if (_not_istegi.duzeltildi())
            _not_istegi.duzeltme_bildir(this, kayit);
    } catch (const ApiHatasi& e) {
        _not_istegi.hata_goster(this, e, govde);
        // A note that may have been stored, or was, shows in the list.
        if (_not_istegi.belirsiz() || _not_istegi.kaydedilen())
            _listeyi_yukle();
        return;   // every field keeps what was typed
    }
    // The day in tarih_alani is not reset, so the next note starts with the same one.
    baslik_alani->clear();
    icerik_alani->clear();
    hatirlatma_alani->setDate(hatirlatma_alani->minimumDate());
    _listeyi_yukle();
}

void NotebookPage::_not_sil()
{
    const int satir = liste->currentRow();
    if (satir < 0 || satir >= _notlar.size())
        return;
    // NoButton as the default leaves the choice of the default button to Qt.
    const auto cevap = QMessageBox::question(this, C("Silinsin mi?"), C("Seçili not silinecek. Emin misiniz?"),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (cevap != QMessageBox::Yes)
        return;
    try {
        api.not_sil(notebook_page_ic::alan(_notlar.at(satir).toObject(), "id"));
    } catch (const ApiHatasi& e) {
        QMessageBox::warning(this, C("Hata"), C("Silinemedi:\n{hata}", {{QStringLiteral("hata"), hata_metni(e)}}));
        return;
    }
    // The view may still show the note just deleted, and the reload does not touch it on success.
    icerik_goruntule->clear();
    _listeyi_yukle();
}
