/*
 * Asks in a modal dialog which terminal this run should open, with one card per choice. Each card
 * record becomes a push button that carries its mode string twice: as a property for lookup and
 * inside the click handler. A click passes that string through _sec into secilen and accepts the
 * dialog. terminali_sor then applies the mode and returns it, while a dialog closed in any other
 * way leaves the mode untouched.
 */
#include "kabuk/terminal_secimi.h"

#include "calisma_modu.h"
#include "ceviri.h"
#include "ikon.h"
#include "olcek.h"
#include "surum.h"
#include "tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace terminal_secimi_ic {

// mod is the value a press hands on. baslik and metin go through C only when kart_yap builds the
// card. The pointers are not owned, so their strings must outlive the record.
struct Kart {
    const char* mod;
    const char* glif;
    QString renk;
    const char* baslik;
    const char* metin;
};

// The list order is the left to right order of the cards.
QList<Kart> kartlar()
{
    return {
        {"ana", glif("chart-line"), tema::LACIVERT, M("Ana terminal"),
         M("Programın bütün bölümleri: alış, satış, cari hesaplar, stok, raporlar ve ayarlar. İşletmeyi yöneten "
           "bilgisayar için.")},
        {"kasiyer", glif("cash-register"), tema::YESIL, M("Kasiyer terminali"),
         M("Yalnızca satış ekranı. Tezgahtaki satış personeli için sadeleştirilmiş terminal; muhasebe ve ayar ekranları "
           "açılmaz.")},
    };
}

// A label that lets every mouse event through to its card.
QLabel* gecirgen(QWidget* kart, const QString& sayfa)
{
    auto* l = new QLabel(kart);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(sayfa);
    return l;
}

QPushButton* kart_yap(const Kart& k, QWidget* ebeveyn)
{
    auto* d = new QPushButton(ebeveyn);
    d->setObjectName(QStringLiteral("terminalKart"));
    // The cards share one object name, so this property is what tells them apart in kart().
    d->setProperty("mod", QString::fromLatin1(k.mod));
    // The button has no text of its own, because labels draw the card, so assistive tools need
    // this name.
    d->setAccessibleName(C(k.baslik));
    d->setFixedSize(TerminalSecimPenceresi::KART_GENISLIK, TerminalSecimPenceresi::KART_YUKSEKLIK);
    d->setCursor(Qt::PointingHandCursor);
    // The selectors rely on the object name set above. The card's own colour marks both hover and
    // keyboard focus.
    d->setStyleSheet(QStringLiteral("QPushButton#terminalKart { background: %1; border: 1px solid %2; border-radius: 14px;"
                                    " padding: 0; }"
                                    "QPushButton#terminalKart:hover { border: 2px solid %3; background: %4; }"
                                    "QPushButton#terminalKart:focus { border: 2px solid %3; }")
                         .arg(tema::ZEMIN, tema::CIZGI, k.renk, tema::HAFIF));
    // The width left for wrapped text is 300 - 24 - 24 = 252 pixels. In height, 290 less margins
    // of 52, the icon's 64 and gaps of 28 leaves 146 for title and description, translations
    // included.
    auto* ic = new QVBoxLayout(d);
    ic->setContentsMargins(24, 28, 24, 24);
    ic->setSpacing(0);
    QLabel* simge = gecirgen(d, QString());
    simge->setObjectName(QStringLiteral("simge"));
    simge->setPixmap(ikon_pixmap(QString::fromLatin1(k.glif), QColor(k.renk), TerminalSecimPenceresi::SIMGE_PIKSEL));
    simge->setFixedHeight(TerminalSecimPenceresi::SIMGE_PIKSEL);
    ic->addWidget(simge);
    ic->addSpacing(18);
    QLabel* baslik = gecirgen(d, QStringLiteral("color: %1; font-size: 18px; font-weight: 600;").arg(tema::LACIVERT));
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setText(C(k.baslik));
    baslik->setWordWrap(true);
    ic->addWidget(baslik);
    ic->addSpacing(10);
    QLabel* metin = gecirgen(d, QStringLiteral("color: %1; font-size: 12px;").arg(tema::SOLUK));
    metin->setObjectName(QStringLiteral("metin"));
    metin->setText(C(k.metin));
    metin->setWordWrap(true);
    ic->addWidget(metin);
    ic->addStretch(1);
    return d;
}

} // namespace terminal_secimi_ic

bool secim_gerekli(const QStringList& bayraklar)
{
    // A mode found among the flags already answers the question.
    return !bayraktaki_mod(bayraklar).has_value();
}

TerminalSecimPenceresi::TerminalSecimPenceresi(QWidget* ebeveyn) : QDialog(ebeveyn)
{
    setObjectName(QStringLiteral("terminalSecimi"));
    setWindowTitle(UYGULAMA_ADI);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#terminalSecimi { background: %1; }").arg(tema::ZEMIN));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(36, 30, 36, 30);
    dikey->setSpacing(6);
    auto* soru = new QLabel(C("Hangi terminali açmak istiyorsunuz?"), this);
    soru->setObjectName(QStringLiteral("soru"));
    soru->setAlignment(Qt::AlignCenter);
    soru->setStyleSheet(QStringLiteral("color: %1; font-size: 20px; font-weight: 600;").arg(tema::LACIVERT));
    tema::harf_payi_birak(soru);
    dikey->addWidget(soru);
    auto* not_ = new QLabel(C("Seçiminiz yalnızca bu açılış için geçerlidir."), this);
    not_->setAlignment(Qt::AlignCenter);
    not_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(tema::SOLUK));
    dikey->addWidget(not_);
    dikey->addSpacing(18);
    auto* yatay = new QHBoxLayout;
    yatay->setSpacing(20);
    for (const terminal_secimi_ic::Kart& k : terminal_secimi_ic::kartlar()) {
        QPushButton* d = terminal_secimi_ic::kart_yap(k, this);
        // The mode is copied into the handler, since k refers to a temporary list that is gone
        // after the loop.
        connect(d, &QPushButton::clicked, this, [this, m = QString::fromLatin1(k.mod)] { _sec(m); });
        yatay->addWidget(d);
    }
    dikey->addLayout(yatay);
    olcek::pencereyi_sinirla(this);
}

QPushButton* TerminalSecimPenceresi::kart(const QString& mod) const
{
    for (QPushButton* d : findChildren<QPushButton*>(QStringLiteral("terminalKart")))
        if (d->property("mod").toString() == mod)
            return d;
    // Reached when no card carries exactly this mode; the comparison is case sensitive.
    return nullptr;
}

void TerminalSecimPenceresi::_sec(const QString& mod)
{
    // Stored before accept(), so the value is in place when exec() returns.
    secilen = mod;
    accept();
}

std::optional<QString> terminali_sor(QWidget* ebeveyn)
{
    TerminalSecimPenceresi p(ebeveyn);
    // Accepted alone is not enough: without a chosen mode there is nothing to apply.
    if (p.exec() != QDialog::Accepted || p.secilen.isEmpty())
        return std::nullopt;
    calisma_modunu_ayarla(p.secilen);
    return p.secilen;
}
