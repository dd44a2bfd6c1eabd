/*
 * Shows the working company's notes on a month calendar, with the selected day's notes and
 * reminders beside it, and adds new notes. _notlari_yukle() fetches the notes into _notlar, from
 * which both the day marks and the day list are drawn, so selecting a day or turning the page
 * needs no new request. A failed load leaves an empty array and an error text that the list
 * displays. _not_ekle() repeats its dialog until the note is sent or the user cancels, then
 * reloads so that the new note appears.
 */
#include "sayfalar/yonetim/calendar_page.h"

#include "api_client.h"
#include "bicim.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "saat.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace calendar_page_ic {

// The form in which days are read from notes, compared as text and sent. The screen and the
// reminder field use day-first dates instead, so the two must not be mixed.
const QString GUN_BICIMI = QStringLiteral("yyyy-MM-dd");

QTextCharFormat gun_bicimi(const char* yazi, const char* zemin)
{
    QTextCharFormat b;
    b.setFontWeight(QFont::Bold);
    b.setForeground(QColor(QLatin1String(yazi)));
    b.setBackground(QColor(QLatin1String(zemin)));
    return b;
}

QString alan(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar)));
}

// Covers notes saved without a title, which _not_ekle() sends as null; their list line would
// otherwise begin with nothing after the pin.
QString baslik_ya_da_bos(const QJsonObject& n)
{
    const QString b = alan(n, "baslik");
    return b.isEmpty() ? C("(başlıksız)") : b;
}

// Fills the three members this page needs and leaves the others as KartAlani sets them. The key
// given here is also the one under which the dialog's values are read back.
KartAlani form_alani(const QString& anahtar, const QString& etiket, const QString& tur = QStringLiteral("metin"))
{
    KartAlani a;
    a.anahtar = anahtar;
    a.etiket = etiket;
    a.tur = tur;
    return a;
}

} // namespace calendar_page_ic

CalendarPage::CalendarPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("calendar_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(12);

    auto* ust = new QHBoxLayout;
    bugun_butonu = new QPushButton(ikon(QStringLiteral("calendar-day"), QColor(QStringLiteral("#5f5e5a")), 16), C("  Bugün"), this);
    ust->addWidget(bugun_butonu);
    ust->addStretch(1);
    duzen->addLayout(ust);

    auto* govde = new QHBoxLayout;
    govde->setSpacing(12);
    takvim = new QCalendarWidget(this);
    takvim->setGridVisible(false);
    takvim->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    takvim->setFirstDayOfWeek(Qt::Monday);
    const QDate bugun = saat::bugun();
    // Done before the signals are connected, because their handlers use the heading and the list,
    // which are created further down.
    takvim->setSelectedDate(bugun);
    takvim->setCurrentPage(bugun.year(), bugun.month());
    govde->addWidget(takvim, 3);

    auto* panel = new QWidget(this);
    panel->setMinimumWidth(280);
    auto* sag = new QVBoxLayout(panel);
    sag->setContentsMargins(0, 0, 0, 0);
    sag->setSpacing(8);
    gun_basligi = new QLabel(panel);
    gun_basligi->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: #2c2c2a;"));
    sag->addWidget(gun_basligi);
    gun_listesi = new QListWidget(panel);
    gun_listesi->setObjectName(QStringLiteral("gunlistesi"));
    gun_listesi->setWordWrap(true);
    gun_listesi->setStyleSheet(QStringLiteral("#gunlistesi { background: #ffffff; border: 1px solid #e2e0d8; border-radius: 8px; font-size: 12px; }"
                                              "#gunlistesi::item { padding: 6px; border-bottom: 1px solid #f1efe8; }"));
    sag->addWidget(gun_listesi, 1);
    ekle_butonu = new QPushButton(ikon(QStringLiteral("plus"), QColor(QStringLiteral("#185fa5")), 16), C("  Bu güne not ekle"), panel);
    sag->addWidget(ekle_butonu);
    govde->addWidget(panel, 2);
    duzen->addLayout(govde, 1);

    // A new selection redraws the day list, while turning the page redraws the marks. Neither goes
    // to the server.
    connect(takvim, &QCalendarWidget::selectionChanged, this, &CalendarPage::_gun_secildi);
    connect(takvim, &QCalendarWidget::currentPageChanged, this, [this] { _gunleri_isaretle(); });
    connect(bugun_butonu, &QPushButton::clicked, this, &CalendarPage::_bugune_git);
    connect(ekle_butonu, &QPushButton::clicked, this, &CalendarPage::_not_ekle);
}

void CalendarPage::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    // The first load happens here, not in the constructor, and every later show refreshes the
    // notes.
    _notlari_yukle();
}

void CalendarPage::_notlari_yukle(int)
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    try {
        _notlar = api.notlar(calendar_page_ic::alan(*sirket, "id"));
        // Cleared only once the call has succeeded; after a failure the text must last, because
        // each newly selected day shows it again.
        _yukleme_hatasi.clear();
    } catch (const ApiHatasi& e) {
        // No notes rather than another company's; the day list says why.
        _notlar = QJsonArray();
        _yukleme_hatasi = hata_metni(e);
    }
    // Runs after success and failure alike, so marks and list both match whatever _notlar now
    // holds.
    _gunleri_isaretle();
    _gun_secildi();
}

void CalendarPage::_gunleri_isaretle()
{
    // A null date clears the formats of all days. Without this, days whose notes are gone would
    // keep their colours.
    takvim->setDateTextFormat(QDate(), QTextCharFormat());
    static const QTextCharFormat not_gunu = calendar_page_ic::gun_bicimi("#185fa5", "#eaf3fc");
    static const QTextCharFormat hatirlatma_gunu = calendar_page_ic::gun_bicimi("#854f0b", "#faeeda");
    // In load order, each format over the earlier ones: a note whose reminder falls on its
    // own day marks that day as a reminder day.
    for (const QJsonValue& v : std::as_const(_notlar)) {
        // The later note wins across notes too: if the first has a reminder on 2026-08-12 and the
        // second is dated 2026-08-12, that day ends up in the note colours.
        const QJsonObject n = v.toObject();
        const QDate gun = QDate::fromString(calendar_page_ic::alan(n, "tarih"), calendar_page_ic::GUN_BICIMI);
        // More than a skip of bad input: an unreadable text gives a null date, and passing that on
        // would wipe every mark set so far. The reminder below is checked for the same reason.
        if (gun.isValid())
            takvim->setDateTextFormat(gun, not_gunu);
        const QString hatirlatma = calendar_page_ic::alan(n, "hatirlatma_tarihi");
        if (hatirlatma.isEmpty())
            continue;
        const QDate h = QDate::fromString(hatirlatma, calendar_page_ic::GUN_BICIMI);
        if (h.isValid())
            takvim->setDateTextFormat(h, hatirlatma_gunu);
    }
}

QDate CalendarPage::_secili_tarih() const
{
    return takvim->selectedDate();
}

void CalendarPage::_gun_secildi()
{
    const QDate secili = _secili_tarih();
    gun_basligi->setText(secili.toString(QStringLiteral("dd.MM.yyyy")));
    gun_listesi->clear();
    const QString gun = secili.toString(calendar_page_ic::GUN_BICIMI);
    for (const QJsonValue& v : std::as_const(_notlar)) {
        const QJsonObject n = v.toObject();
        // Tested before the reminder, so a note whose reminder falls on its own day is listed
        // once, as a note. A note of 2026-08-10 with a reminder on 2026-08-12 appears on both
        // days, the second time as a reminder.
        if (calendar_page_ic::alan(n, "tarih") == gun) {
            gun_listesi->addItem(QStringLiteral("📌 ") + calendar_page_ic::baslik_ya_da_bos(n) + QLatin1Char('\n')
                                 + calendar_page_ic::alan(n, "icerik"));
        } else if (calendar_page_ic::alan(n, "hatirlatma_tarihi") == gun) {
            auto* girdi = new QListWidgetItem(
                C("⏰ Hatırlatma: {baslik}\n{d1}",
                  {{QStringLiteral("baslik"), calendar_page_ic::baslik_ya_da_bos(n)}, {QStringLiteral("d1"), calendar_page_ic::alan(n, "icerik")}}));
            girdi->setForeground(QColor(QStringLiteral("#854f0b")));
            gun_listesi->addItem(girdi);
        }
    }
    // From here on the list is empty and gets one line saying why. A failed load empties _notlar,
    // so its message is reached on whichever day is selected.
    if (gun_listesi->count() > 0)
        return;
    QListWidgetItem* girdi = nullptr;
    if (!_yukleme_hatasi.isEmpty()) {
        girdi = new QListWidgetItem(C("Notlar yüklenemedi: {hata}", {{QStringLiteral("hata"), _yukleme_hatasi}}));
        girdi->setForeground(QColor(QStringLiteral("#a32d2d")));
    } else {
        girdi = new QListWidgetItem(C("Bu güne ait kayıt yok."));
        girdi->setForeground(QColor(QStringLiteral("#888780")));
    }
    gun_listesi->addItem(girdi);
}

void CalendarPage::_bugune_git()
{
    const QDate bugun = saat::bugun();
    takvim->setSelectedDate(bugun);
    // Needed besides the selection: if today is already selected but the user has turned to
    // another month, selecting it again changes nothing, and this call brings the page back.
    takvim->setCurrentPage(bugun.year(), bugun.month());
}

// Reads day, month and year separated by dots and gives no value for anything else. "5.8.2026"
// gives 5 August 2026, since leading zeros are not required; "05.08.26" fails on the length of its
// year and "31.02.2026" because no such day exists.
std::optional<QDate> CalendarPage::_hatirlatma_oku(const QString& metin)
{
    const QStringList parcalar = metin.split(QLatin1Char('.'));
    if (parcalar.size() != 3)
        return std::nullopt;
    // toInt() alone would also take a sign, as in "+5"; this admits plain digits only and refuses
    // an empty part.
    static const QRegularExpression rakamlar(QStringLiteral("^[0-9]+$"));
    int sayilar[3];
    for (int i = 0; i < 3; ++i) {
        const QString p = parcalar.at(i).trimmed();
        if (!rakamlar.match(p).hasMatch())
            return std::nullopt;
        bool tamam = false;
        sayilar[i] = p.toInt(&tamam);
        // Digits can still be too many for an int: "99999999999" passes the pattern and fails
        // here.
        if (!tamam)
            return std::nullopt;
    }
    // The field asks for GG.AA.YYYY: a short year such as "27" would land in the year 27,
    // where nobody looks.
    if (parcalar.at(2).trimmed().size() != 4)
        return std::nullopt;
    // QDate takes year, month, day, so the parts go in reverse order.
    const QDate tarih(sayilar[2], sayilar[1], sayilar[0]);
    if (!tarih.isValid())
        return std::nullopt;
    return tarih;
}

void CalendarPage::_not_ekle()
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket) {
        QMessageBox::information(this, C("Uyarı"), C("Önce şirket seçin."));
        return;
    }
    // Taken once before the loop, so each try of this form is for the same day, the one named in
    // the dialog's title.
    const QDate gun = _secili_tarih();
    const QList<KartAlani> alanlar{calendar_page_ic::form_alani(QStringLiteral("baslik"), C("Başlık")),
                                   calendar_page_ic::form_alani(QStringLiteral("icerik"), C("Not"), QStringLiteral("coklu_metin")),
                                   calendar_page_ic::form_alani(QStringLiteral("hatirlatma_tarihi"), C("Hatırlatma (GG.AA.YYYY)"))};
    // Checked by the dialog itself, so that it stays open with what was typed.
    const CardDialog::Dogrulama dogrula = [](const QJsonObject& v) -> std::optional<QString> {
        // A returned text is the complaint to show; no value means the form is accepted. The
        // content is the one required field: title and reminder may stay empty.
        if (deger_metni(v.value(QStringLiteral("icerik"))).isEmpty())
            return C("Not içeriği boş olamaz.");
        const QString hatirlatma = deger_metni(v.value(QStringLiteral("hatirlatma_tarihi")));
        if (!hatirlatma.isEmpty() && !_hatirlatma_oku(hatirlatma))
            return C("Hatırlatma tarihini GG.AA.YYYY biçiminde girin.");
        return std::nullopt;
    };
    // A new form: a note saved from an earlier one is not corrected by this one.
    _not_istegi.yeni_form();
    // Lives outside the loop so that a dialog reopened after an error starts with what was typed.
    // The first one starts empty.
    QJsonObject degerler;
    for (;;) {
        CardDialog pencere(C("{d1} için not", {{QStringLiteral("d1"), gun.toString(QStringLiteral("dd.MM.yyyy"))}}), alanlar, degerler, this,
                           dogrula);
        // Cancelling needs no reload: if an earlier try may have stored the note, the list was
        // already refreshed in the error branch.
        if (pencere.exec() != QDialog::Accepted)
            return;
        degerler = pencere.veriler();
        const QString baslik = deger_metni(degerler.value(QStringLiteral("baslik")));
        QJsonObject govde{{QStringLiteral("tenant_id"), api.aktif_tenant_id()},
                          {QStringLiteral("company_id"), calendar_page_ic::alan(*sirket, "id")},
                          {QStringLiteral("tarih"), gun.toString(calendar_page_ic::GUN_BICIMI)},
                          {QStringLiteral("baslik"), baslik.isEmpty() ? QJsonValue() : QJsonValue(baslik)},
                          {QStringLiteral("icerik"), deger_metni(degerler.value(QStringLiteral("icerik")))}};
        const QString hatirlatma = deger_metni(degerler.value(QStringLiteral("hatirlatma_tarihi")));
        // The key is sent only when a reminder was entered. "5.8.2026" goes out as "2026-08-05";
        // the dialog's check has already made sure that the text can be read.
        if (const std::optional<QDate> h = hatirlatma.isEmpty() ? std::nullopt : _hatirlatma_oku(hatirlatma))
            govde.insert(QStringLiteral("hatirlatma_tarihi"), h->toString(calendar_page_ic::GUN_BICIMI));
        try {
            // The same request object serves every try of this form, so it knows what became of
            // the earlier ones. A refusal is thrown, which skips the break and leads back to the
            // dialog.
            const QJsonObject kayit = _not_istegi.gonder(api, govde);
            if (_not_istegi.duzeltildi())
                _not_istegi.duzeltme_bildir(this, kayit);
            break;
        } catch (const ApiHatasi& e) {
            _not_istegi.hata_goster(this, e, govde);
            // A note that may have been stored, or was, shows in the day's list; the dialog
            // opens again with what was typed, for another try or a cancel.
            if (_not_istegi.belirsiz() || _not_istegi.kaydedilen())
                _notlari_yukle();
        }
    }
    // Reached only through the break, after a successful send; it brings the note into the marks
    // and the list.
    _notlari_yukle();
}
