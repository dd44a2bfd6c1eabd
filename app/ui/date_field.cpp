/*
 * Wraps a date box and a clear button so that one reserved date stands for "no value". The box
 * itself holds the whole state: clearing and loading write its date, and the readers compare that
 * date with the reserved one, so no separate flag can drift out of step. A change from either side
 * passes through the box's own change signal and leaves as degisti.
 */
#include "date_field.h"

#include "ceviri.h"
#include "odak.h"
#include "tema.h"

#include <QHBoxLayout>
#include <QJsonValue>
#include <QKeyEvent>
#include <QToolButton>

bool date_field_ic::TarihKutusu::event(QEvent* olay)
{
    if (olay->type() == QEvent::KeyPress) {
        auto* tus = static_cast<QKeyEvent*>(olay);
        // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier; both mean backwards.
        const bool geri = tus->key() == Qt::Key_Backtab
                          || (tus->key() == Qt::Key_Tab && (tus->modifiers() & Qt::ShiftModifier));
        const bool ileri = tus->key() == Qt::Key_Tab && !geri;
        if ((ileri || geri) && !(tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Take over what was typed into the sections before leaving them.
            interpretText();
            odak::sonraki_girdiye_gec(this, ileri);
            tus->accept();
            return true;
        }
    }
    return QDateEdit::event(olay);
}

QString IstegeBagliTarih::varsayilan_ipucu()
{
    static const QString ipucu = C("Seçilmedi");
    return ipucu;
}

IstegeBagliTarih::IstegeBagliTarih(const QString& ipucu, QWidget* ust, bool tabda_atla) : QWidget(ust)
{
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(4);

    alan = new date_field_ic::TarihKutusu(this);
    alan->setCalendarPopup(true);
    tarih_bicimini_uygula(alan);
    // Qt shows the special text only while the box holds its minimum, so the minimum and the empty
    // date must stay equal.
    alan->setMinimumDate(BOS_TARIH);
    alan->setSpecialValueText(ipucu);
    alan->setDate(BOS_TARIH);
    takvimi_bugune_ac(alan);
    if (tabda_atla)
        alan->setFocusPolicy(Qt::ClickFocus);
    satir->addWidget(alan, 1);

    temizle_dugmesi = new QToolButton(this);
    temizle_dugmesi->setText(QStringLiteral("✕"));
    temizle_dugmesi->setToolTip(C("Vadeyi temizle"));
    temizle_dugmesi->setCursor(Qt::PointingHandCursor);
    temizle_dugmesi->setFixedWidth(26);
    temizle_dugmesi->setFocusPolicy(Qt::NoFocus);
    tema::ikon_dugmesi(temizle_dugmesi);
    satir->addWidget(temizle_dugmesi);

    setFocusProxy(alan);
    connect(temizle_dugmesi, &QToolButton::clicked, this, &IstegeBagliTarih::temizle);
    // Connected after the initial setDate, so construction emits no degisti.
    connect(alan, &QDateEdit::dateChanged, this, &IstegeBagliTarih::degisti);
}

void IstegeBagliTarih::temizle()
{
    alan->setDate(BOS_TARIH);
}

bool IstegeBagliTarih::bos_mu() const
{
    return alan->date() == BOS_TARIH;
}

std::optional<QDate> IstegeBagliTarih::tarih() const
{
    if (bos_mu())
        return std::nullopt;
    return alan->date();
}

std::optional<QString> IstegeBagliTarih::metin() const
{
    if (bos_mu())
        return std::nullopt;
    return alan->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void IstegeBagliTarih::ayarla(const QVariant& deger)
{
    QDate gun;
    // A JSON value is unwrapped and sent through once more as a plain variant; JSON null arrives
    // there as null and empties the field.
    if (deger.metaType() == QMetaType::fromType<QJsonValue>()) {
        ayarla(deger.value<QJsonValue>().toVariant());
        return;
    }
    if (deger.isValid() && !deger.isNull()) {
        // A date-time loses its time part, whereas text must match exactly: " 2024-05-03 " is
        // trimmed and read, "2024-05-03T10:00" gives an invalid date.
        if (deger.metaType().id() == QMetaType::QDate)
            gun = deger.toDate();
        else if (deger.metaType().id() == QMetaType::QDateTime)
            gun = deger.toDateTime().date();
        else
            gun = QDate::fromString(deger.toString().trimmed(), QStringLiteral("yyyy-MM-dd"));
    }
    // An invalid or missing date empties the field; one before the lowest date is raised
    // to it, which is empty too.
    if (!gun.isValid() || gun < BOS_TARIH)
        gun = BOS_TARIH;
    alan->setDate(gun);
}

void IstegeBagliTarih::setReadOnly(bool salt_okunur)
{
    alan->setReadOnly(salt_okunur);
    // Read-only stops typing but not setDate, so the clear button must be disabled separately.
    temizle_dugmesi->setEnabled(!salt_okunur);
}
