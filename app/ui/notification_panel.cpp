/*
 * Builds a popup frame that shows notification records as clickable cards in a scrolling column.
 * Records come in through doldur, which clears the column and makes one BildirimSatiri per record;
 * a click travels back out as tiklandi and then as bildirim_secildi, carrying the same JSON
 * object. The panel fetches nothing itself: a click on the reload button only leaves as
 * yenile_istendi. doldur also sets the height that dugmenin_altinda_ac uses for placing, so the
 * panel has to be filled before it is opened.
 */
#include "notification_panel.h"

#include "ceviri.h"
#include "olcek.h"
#include "tema.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

const QHash<QString, QColor> ONEM_RENKLERI{
    {QStringLiteral("acil"), QColor(0xb3, 0x26, 0x1e)},
    {QStringLiteral("uyari"), QColor(0xc2, 0x70, 0x3d)},
    {QStringLiteral("bilgi"), QColor(0x2f, 0x6f, 0x9f)},
};

// The table is filled on the first call rather than at program start, and the same words are
// returned from then on.
const QHash<QString, QString>& ONEM_ADLARI()
{
    static const QHash<QString, QString> adlar{
        {QStringLiteral("acil"), C("Acil")},
        {QStringLiteral("uyari"), C("Bekliyor")},
        {QStringLiteral("bilgi"), C("Bilgi")},
    };
    return adlar;
}

namespace bildirim {
QColor onem_rengi(const QString& onem)
{
    return ONEM_RENKLERI.value(onem, QColor(0x5f, 0x5e, 0x5a));
}

QString onem_adi(const QString& onem)
{
    return ONEM_ADLARI().value(onem);
}
} // namespace bildirim

// --- BildirimSatiri ----------------------------------------------------------------------

BildirimSatiri::BildirimSatiri(const QJsonObject& kayit, QWidget* ebeveyn) : QFrame(ebeveyn), bildirim(kayit)
{
    // A missing or non-text severity reads as an empty string: the card is still built, with the
    // grey bar and an empty word.
    const QString onem = kayit.value(QStringLiteral("onem")).toString();
    const QString renk = bildirim::onem_rengi(onem).name();
    setCursor(Qt::PointingHandCursor);
    // The order inside the rule matters: border: none after the coloured side would wipe the bar
    // out. tema::BAS() supplies the side's name.
    setStyleSheet(QStringLiteral("QFrame { background: #ffffff; border: none; border-%1: 4px solid %2; border-radius: 6px; }"
                                 "QFrame:hover { background: #f4f8fc; }")
                      .arg(tema::BAS(), renk));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(12, 9, 12, 9);
    duzen->setSpacing(3);
    auto* ust = new QHBoxLayout;
    ust->setSpacing(6);
    auto* baslik = new QLabel(kayit.value(QStringLiteral("baslik")).toString(), this);
    baslik->setObjectName(QStringLiteral("bildirimBaslik"));
    baslik->setTextFormat(Qt::PlainText);   // the server's words, as they stand
    baslik->setWordWrap(true);
    // QLabel is itself a QFrame, so the card's rule would match its labels too; no border and a
    // transparent background keep the bar from being drawn again in each one.
    baslik->setStyleSheet(QStringLiteral("border: none; background: transparent; color: #2c2c2a; font-size: 12px; font-weight: 600;"));
    ust->addWidget(baslik, 1);
    auto* kelime = new QLabel(bildirim::onem_adi(onem), this);
    kelime->setObjectName(QStringLiteral("bildirimOnem"));
    kelime->setStyleSheet(QStringLiteral("border: none; background: transparent; color: %1; font-size: 10px; font-weight: 700;").arg(renk));
    ust->addWidget(kelime, 0, Qt::AlignTop);
    duzen->addLayout(ust);
    auto* ozet = new QLabel(kayit.value(QStringLiteral("ozet")).toString(), this);
    ozet->setObjectName(QStringLiteral("bildirimOzet"));
    ozet->setTextFormat(Qt::PlainText);
    ozet->setWordWrap(true);
    ozet->setStyleSheet(QStringLiteral("border: none; background: transparent; color: #6b6a66; font-size: 11px;"));
    duzen->addWidget(ozet);
}

void BildirimSatiri::mousePressEvent(QMouseEvent* olay)
{
    // The signal's receivers run before the base class handler, so this object must outlive them
    // even if they refill the panel.
    emit tiklandi(bildirim);
    QFrame::mousePressEvent(olay);
}

// --- BildirimPaneli ----------------------------------------------------------------------

BildirimPaneli::BildirimPaneli(QWidget* ebeveyn) : QFrame(ebeveyn, Qt::Popup)
{
    setFixedWidth(GENISLIK);
    setStyleSheet(QStringLiteral("BildirimPaneli { background: #ffffff; border: 1px solid #cfd6dd; border-radius: 10px; }"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(12, 10, 12, 10);
    duzen->setSpacing(8);
    auto* ust = new QHBoxLayout;
    baslik = new QLabel(C("Bekleyen işler"), this);
    baslik->setStyleSheet(QStringLiteral("color: #12355B; font-size: 13px; font-weight: 700;"));
    ust->addWidget(baslik);
    ust->addStretch(1);
    yenile_dugmesi = new QPushButton(C("Yenile"), this);
    yenile_dugmesi->setFlat(true);
    yenile_dugmesi->setCursor(Qt::PointingHandCursor);
    yenile_dugmesi->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border: none; color: #2f6f9f; font-size: 11px; padding: 2px 4px; }"
        "QPushButton:hover { text-decoration: underline; }"));
    connect(yenile_dugmesi, &QPushButton::clicked, this, &BildirimPaneli::yenile_istendi);
    ust->addWidget(yenile_dugmesi);
    duzen->addLayout(ust);

    // Created without a parent; the scroll area takes ownership when it is given the widget.
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("bildirimIcerik"));
    icerik->setStyleSheet(QStringLiteral("#bildirimIcerik { background: transparent; }"));
    liste_ = new QVBoxLayout(icerik);
    liste_->setContentsMargins(0, 0, 0, 0);
    liste_->setSpacing(6);
    QScrollArea* kaydirma = olcek::kaydirilabilir(icerik, this);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    kaydirma->viewport()->setAutoFillBackground(false);
    duzen->addWidget(kaydirma, 1);
    // The type is written out because a bare {} would fit both overloads. This needs liste_ and
    // gives a new panel its empty text and height.
    doldur(QList<QJsonObject>{});
}

// An element that is not an object turns into an empty one and still gets a card.
void BildirimPaneli::doldur(const QJsonArray& kayitlar)
{
    QList<QJsonObject> l;
    for (const QJsonValue& v : kayitlar)
        l << v.toObject();
    doldur(l);
}

void BildirimPaneli::doldur(const QList<QJsonObject>& kayitlar)
{
    // takeAt hands over the layout item, which has to be deleted here; the closing stretch is an
    // item without a widget.
    while (QLayoutItem* o = liste_->takeAt(0)) {
        if (QWidget* w = o->widget()) {
            // Deferred deletion leaves the old card alive for a moment, so it is hidden at once.
            // Deleting it directly could destroy a card whose mousePressEvent is still running.
            w->hide();
            w->deleteLater();
        }
        delete o;
    }
    if (kayitlar.isEmpty()) {
        baslik->setText(C("Bekleyen işler"));
        auto* bos = new QLabel(C("Bekleyen iş yok. Her şey güncel."));
        bos->setObjectName(QStringLiteral("bildirimYok"));
        bos->setAlignment(Qt::AlignCenter);
        bos->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px; padding: 26px 8px;"));
        liste_->addWidget(bos);
        setFixedHeight(EN_AZ_YUKSEKLIK);
        return;
    }
    baslik->setText(C("Bekleyen işler ({d1})", {{QStringLiteral("d1"), QString::number(kayitlar.size())}}));
    for (const QJsonObject& k : kayitlar) {
        auto* satir = new BildirimSatiri(k);
        // The popup closes first, so a receiver that opens a window does not find it in the way.
        connect(satir, &BildirimSatiri::tiklandi, this, [this](const QJsonObject& kayit) {
            close();
            emit bildirim_secildi(kayit);
        });
        liste_->addWidget(satir);
    }
    liste_->addStretch(1);
    // An estimate of 62 pixels a card, limited at both ends: 1 record gives 120, raised to 150; 3
    // give 244; 7 give 492, cut to 460, and the rest scrolls.
    const qint64 yukseklik = 58 + 62 * qint64(kayitlar.size());
    setFixedHeight(int(std::clamp<qint64>(yukseklik, EN_AZ_YUKSEKLIK, AZAMI_YUKSEKLIK)));
}

void BildirimPaneli::dugmenin_altinda_ac(QWidget* dugme)
{
    if (!dugme) {
        show();
        return;
    }
    const QPoint alt_sol = dugme->mapToGlobal(QPoint(0, dugme->height()));
    // Lines up the right edges: a button 40 wide at x 1000 puts a panel 400 wide at 640.
    int x = alt_sol.x() + dugme->width() - width();
    int y = alt_sol.y() + 6;
    const QPoint orta = dugme->mapToGlobal(dugme->rect().center());
    if (QGuiApplication::screenAt(orta)) {
        const QRect alan = olcek::kullanilabilir_alan(dugme);
        // The left limit is applied last, so it wins when the area is too narrow for both margins.
        x = std::max(std::min(x, alan.right() - width() - 8), alan.left() + 8);
        if (y + height() > alan.bottom())
            y = std::max(alan.bottom() - height() - 8, alan.top() + 8);
    }
    move(x, y);
    show();
}
