#include "bekleme_gostergesi.h"

#include "ceviri.h"
#include "dugme_sigdir.h"
#include "sunucu_beklemesi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace bekleme_gostergesi_ic {

// Longest a dropping window may stay open after a wait when no later input ends it: the
// events of the wait are delivered at the first turn of the event loop, long before this.
constexpr qint64 AZAMI_SURE_NS = qint64(3000) * 1000000;

bool girdi_mi(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

class GirdiSuzgeci : public QObject
{
public:
    static GirdiSuzgeci& o()
    {
        static GirdiSuzgeci* s = [] {
            auto* g = new GirdiSuzgeci(qApp);
            qApp->installEventFilter(g);
            return g;
        }();
        return *s;
    }

    void basla()
    {
        if (derinlik_++ == 0 && !atiyor_) {
            // The last input before the wait: what the wait's events come after.
            bas_damga_ = son_damga_;
            bas_an_ = son_an_;
        }
    }

    void bitir()
    {
        if (--derinlik_ > 0)
            return;
        if (bas_damga_ == 0)
            return;   // no stamped input seen yet: nothing to compare with
        const qint64 simdi = sunucu_beklemesi::simdi_ns();
        // The wait's end on the platform's clock. The reference arrived a little after it
        // happened, so this is at most the true end: nothing after the wait is dropped.
        esik_ = bas_damga_ + quint64((simdi - bas_an_) / 1000000);
        bitis_ = simdi;
        atiyor_ = true;
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (!girdi_mi(olay->type()))
            return false;
        const quint64 damga = static_cast<QInputEvent*>(olay)->timestamp();
        if (atiyor_ && derinlik_ == 0) {
            if (sunucu_beklemesi::simdi_ns() - bitis_ > AZAMI_SURE_NS) {
                atiyor_ = false;
            } else if (damga != 0 && damga >= bas_damga_ && damga < esik_) {
                // Given during the wait: it acts on nothing. An accepted shortcut override
                // keeps the shortcut map from firing a key's shortcut.
                olay->accept();
                return true;
            } else if (damga >= esik_ && nesne->isWindowType()) {
                atiyor_ = false;
            }
        }
        // Only what the window system delivers (to a window, with its stamp) ties its clock
        // to ours; events sent straight to a widget may carry stamps of a clock of their own.
        if (damga != 0 && nesne->isWindowType()) {
            son_damga_ = damga;
            son_an_ = sunucu_beklemesi::simdi_ns();
        }
        return false;
    }

private:
    using QObject::QObject;

    quint64 son_damga_ = 0;
    qint64 son_an_ = 0;
    quint64 bas_damga_ = 0;
    qint64 bas_an_ = 0;
    int derinlik_ = 0;
    bool atiyor_ = false;
    quint64 esik_ = 0;
    qint64 bitis_ = 0;
};

// Holds a save back until the screen's window was exposed again (see the header).
class BoyamaBekleyicisi : public QObject
{
public:
    BoyamaBekleyicisi(QWidget* ekran, QAbstractButton* dugme, std::function<void()> is)
        : QObject(ekran), is_(std::move(is)), pencere_(ekran->window()->windowHandle())
    {
        // The button and the cursor show the wait from now on, as during the call.
        gosterge_.emplace(dugme);
        qApp->installEventFilter(this);
        sure_.setSingleShot(true);
        connect(&sure_, &QTimer::timeout, this, &BoyamaBekleyicisi::bitir);
        sure_.start(bekleme_gostergesi::AZAMI_MS);
    }

    ~BoyamaBekleyicisi() override { birak(); }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (!gosterge_)
            return false;
        if (girdi_mi(olay->type())) {
            olay->accept();
            return true;
        }
        // The expose is painted while it is handled; the save starts after that.
        if (olay->type() == QEvent::Expose && nesne == pencere_)
            QMetaObject::invokeMethod(this, &BoyamaBekleyicisi::bitir, Qt::QueuedConnection);
        return false;
    }

private:
    void birak()
    {
        sure_.stop();
        if (qApp)
            qApp->removeEventFilter(this);
        // The button as it was: the save's own wait takes it from here, without a paint between.
        gosterge_.reset();
    }

    void bitir()
    {
        if (!gosterge_)
            return;
        birak();
        deleteLater();
        const std::function<void()> is = std::move(is_);
        is();
    }

    std::function<void()> is_;
    QPointer<QWindow> pencere_;
    std::optional<BeklemeGostergesi> gosterge_;
    QTimer sure_;
};

} // namespace bekleme_gostergesi_ic

namespace bekleme_gostergesi {

void kur()
{
    if (qApp)
        bekleme_gostergesi_ic::GirdiSuzgeci::o();
}

QString metin()
{
    return C("Kaydediliyor...");
}

void yer_ac(QPushButton* dugme)
{
    if (dugme)
        dugme_sigdir::kalin_metne_yer_ac(dugme, {dugme->text(), metin()});
}

void ekran_boyaninca(QWidget* ekran, QAbstractButton* dugme, std::function<void()> is)
{
    if (!ekran)
        return;
    kur();
    new bekleme_gostergesi_ic::BoyamaBekleyicisi(ekran, dugme, std::move(is));
}

} // namespace bekleme_gostergesi

BeklemeGostergesi::BeklemeGostergesi(QAbstractButton* dugme, const QString& metin) : dugme_(dugme)
{
    bekleme_gostergesi::kur();
    if (dugme_) {
        eski_metin_ = dugme_->text();
        eski_etkin_ = dugme_->isEnabled();
        dugme_->setEnabled(false);
        dugme_->setText(metin.isEmpty() ? bekleme_gostergesi::metin() : metin);
        // The layout runs from the event loop, which does not turn before the call: now.
        if (QWidget* ust = dugme_->parentWidget(); ust && ust->layout())
            ust->layout()->activate();
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (dugme_)
        dugme_->window()->repaint();
    bekleme_gostergesi_ic::GirdiSuzgeci::o().basla();
}

BeklemeGostergesi::~BeklemeGostergesi()
{
    bekleme_gostergesi_ic::GirdiSuzgeci::o().bitir();
    QGuiApplication::restoreOverrideCursor();
    if (dugme_) {
        dugme_->setText(eski_metin_);
        dugme_->setEnabled(eski_etkin_);
    }
}
