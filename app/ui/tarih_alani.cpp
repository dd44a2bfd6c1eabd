#include "tarih_alani.h"

#include <QEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "ceviri.h"
#include "saat.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>

namespace tarih_alani_ic {

// Lives as a child of its date box; turns the calendar to the current month on each show.
// A calendar costs a table and its menus: it is made when the user first reaches for it (a
// press on the box, before the box opens it), not with every date box of every page while the
// main window is built.
class TakvimBekcisi : public QObject
{
public:
    explicit TakvimBekcisi(QDateTimeEdit* kutu) : QObject(kutu), kutu_(kutu)
    {
        kutu_->installEventFilter(this);
        if (QCalendarWidget* var = kutu_->findChild<QCalendarWidget*>())
            izle(var);
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne == kutu_ && !takvim_ && olay->type() == QEvent::MouseButtonPress)
            if (QCalendarWidget* t = kutu_->calendarWidget())
                izle(t);
        if (nesne == takvim_ && olay->type() == QEvent::Show) {
            const QDate bugun = saat::bugun();
            takvim_->setCurrentPage(bugun.year(), bugun.month());
        }
        return false;
    }

private:
    void izle(QCalendarWidget* takvim)
    {
        takvim_ = takvim;
        takvim_->installEventFilter(this);
    }

    QDateTimeEdit* kutu_;
    QCalendarWidget* takvim_ = nullptr;
};

} // namespace tarih_alani_ic

QString tarih_bicimi()
{
    return tarih_bicimi(QLocale());
}

QString tarih_bicimi(const QLocale& yerel)
{
    const QString kisa = yerel.dateFormat(QLocale::ShortFormat);
    QString sonuc;
    bool tirnakta = false;
    for (qsizetype i = 0; i < kisa.size();) {
        const QChar c = kisa.at(i);
        if (c == QLatin1Char('\'')) {
            tirnakta = !tirnakta;
            sonuc += c;
            ++i;
            continue;
        }
        if (tirnakta || c != QLatin1Char('y')) {
            sonuc += c;
            ++i;
            continue;
        }
        // A run of year letters, outside quoted text, becomes the four-digit year.
        qsizetype son = i;
        while (son < kisa.size() && kisa.at(son) == QLatin1Char('y'))
            ++son;
        sonuc += QStringLiteral("yyyy");
        i = son;
    }
    return sonuc;
}

void tarih_bicimini_uygula(QDateTimeEdit* kutu)
{
    if (kutu)
        kutu->setDisplayFormat(tarih_bicimi(kutu->locale()));
}

void takvimi_bugune_ac(QDateTimeEdit* kutu)
{
    if (!kutu || !kutu->calendarPopup())
        return;
    // One watcher per box, however often this is called.
    for (QObject* cocuk : kutu->children())
        if (dynamic_cast<tarih_alani_ic::TakvimBekcisi*>(cocuk))
            return;
    new tarih_alani_ic::TakvimBekcisi(kutu);
}

TarihAlani::TarihAlani(QWidget* ust, bool tum_tarihler, int genislik)
    : QDateEdit(ust), tum_tarihler_(tum_tarihler), istenen_genislik_(genislik)
{
    setCalendarPopup(true);
    tarih_bicimini_uygula(this);
    setDateRange(TUMU_TARIHI, EN_BUYUK_TARIH);
    if (tum_tarihler_) {
        setSpecialValueText(C("Tümü"));
        setDate(TUMU_TARIHI);
    } else {
        setDate(saat::bugun());
    }
    ensurePolished();
    genisligi_oturt();
    takvimi_bugune_ac(this);
}

int TarihAlani::gereken_genislik() const
{
    const QFontMetrics olcu(font());
    int metin = olcu.horizontalAdvance(specialValueText());
    // Digits differ in width in many faces: the widest day, month and year forms.
    for (int gun : {20, 22, 28, 30})
        for (int ay : {8, 10, 12})
            for (int yil : {2000, 2028, 2088})
                metin = std::max(metin, olcu.horizontalAdvance(textFromDateTime(QDateTime(QDate(yil, ay, gun), QTime(0, 0)))));
    const QSize icerik(metin + 2, olcu.height());   // 2: the blinking cursor's room
    QStyleOptionComboBox secenek;
    secenek.initFrom(this);
    secenek.editable = true;
    secenek.frame = true;
    secenek.subControls = QStyle::SC_All;
    return style()->sizeFromContents(QStyle::CT_ComboBox, &secenek, icerik, this).width();
}

void TarihAlani::genisligi_oturt()
{
    setFixedWidth(std::max(istenen_genislik_, gereken_genislik()));
}

void TarihAlani::changeEvent(QEvent* olay)
{
    QDateEdit::changeEvent(olay);
    if (olay->type() == QEvent::FontChange || olay->type() == QEvent::StyleChange)
        genisligi_oturt();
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
