#include "tarih_alani.h"

#include "ceviri.h"
#include "saat.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>

namespace tarih_alani_ic {

// Lives as a child of its date box; turns the calendar to the current month on each show.
class TakvimBekcisi : public QObject
{
public:
    TakvimBekcisi(QCalendarWidget* takvim, QObject* ust) : QObject(ust), takvim_(takvim)
    {
        takvim_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne == takvim_ && olay->type() == QEvent::Show) {
            const QDate bugun = saat::bugun();
            takvim_->setCurrentPage(bugun.year(), bugun.month());
        }
        return false;
    }

private:
    QCalendarWidget* takvim_;
};

} // namespace tarih_alani_ic

void takvimi_bugune_ac(QDateTimeEdit* kutu)
{
    if (!kutu || !kutu->calendarPopup())
        return;
    QCalendarWidget* takvim = kutu->calendarWidget();
    if (!takvim)
        return;
    // One watcher per calendar, however often this is called.
    for (QObject* cocuk : kutu->children())
        if (dynamic_cast<tarih_alani_ic::TakvimBekcisi*>(cocuk))
            return;
    new tarih_alani_ic::TakvimBekcisi(takvim, kutu);
}

TarihAlani::TarihAlani(QWidget* ust, bool tum_tarihler, int genislik)
    : QDateEdit(ust), tum_tarihler_(tum_tarihler)
{
    setCalendarPopup(true);
    setDateRange(TUMU_TARIHI, EN_BUYUK_TARIH);
    setFixedWidth(genislik);
    if (tum_tarihler_) {
        setSpecialValueText(C("Tümü"));
        setDate(TUMU_TARIHI);
    } else {
        setDate(saat::bugun());
    }
    takvimi_bugune_ac(this);
}

bool TarihAlani::tumu_mu() const
{
    return tum_tarihler_ && date() == TUMU_TARIHI;
}

std::optional<QDate> TarihAlani::tarih() const
{
    if (tumu_mu())
        return std::nullopt;
    return date();
}

void TarihAlani::temizle()
{
    if (tum_tarihler_)
        setDate(TUMU_TARIHI);
}
