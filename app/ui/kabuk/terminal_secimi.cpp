#include "kabuk/terminal_secimi.h"

#include "calisma_modu.h"
#include "ceviri.h"
#include "surum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

bool secim_gerekli(const QStringList& bayraklar)
{
    return !bayraktaki_mod(bayraklar).has_value();
}

TerminalSecimPenceresi::TerminalSecimPenceresi(QWidget* ebeveyn) : QDialog(ebeveyn)
{
    setWindowTitle(UYGULAMA_ADI);
    setModal(true);
    auto* dikey = new QVBoxLayout(this);
    dikey->addWidget(new QLabel(C("Hangi terminali açmak istiyorsunuz?"), this));
    auto* yatay = new QHBoxLayout;
    const QList<std::pair<QString, QString>> kartlar{{QStringLiteral("ana"), C("Ana terminal")},
                                                     {QStringLiteral("kasiyer"), C("Kasiyer terminali")}};
    for (const auto& [mod, baslik] : kartlar) {
        auto* d = new QPushButton(baslik, this);
        d->setObjectName(QStringLiteral("terminalKart"));
        d->setProperty("mod", mod);
        d->setAutoDefault(false);
        connect(d, &QPushButton::clicked, this, [this, m = mod] { _sec(m); });
        yatay->addWidget(d);
    }
    dikey->addLayout(yatay);
}

void TerminalSecimPenceresi::_sec(const QString& mod)
{
    secilen = mod;
    accept();
}

std::optional<QString> terminali_sor(QWidget* ebeveyn)
{
    TerminalSecimPenceresi p(ebeveyn);
    if (p.exec() != QDialog::Accepted || p.secilen.isEmpty())
        return std::nullopt;
    calisma_modunu_ayarla(p.secilen);
    return p.secilen;
}
