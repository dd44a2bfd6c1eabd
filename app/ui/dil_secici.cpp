#include "dil_secici.h"

#include <algorithm>

#include "ceviri.h"
#include "dugme_sigdir.h"
#include "tema.h"
#include "varlik.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace dil_secici {

const QMap<QString, QString> KISALTMA{
    {QStringLiteral("tr"), QStringLiteral("TR")}, {QStringLiteral("en"), QStringLiteral("EN")},
    {QStringLiteral("bg"), QStringLiteral("BG")}, {QStringLiteral("bs"), QStringLiteral("BA")},
    {QStringLiteral("hr"), QStringLiteral("HR")}, {QStringLiteral("sr"), QStringLiteral("RS")},
    {QStringLiteral("mk"), QStringLiteral("MK")}, {QStringLiteral("sq"), QStringLiteral("AL")},
    {QStringLiteral("ro"), QStringLiteral("RO")}, {QStringLiteral("pl"), QStringLiteral("PL")},
    {QStringLiteral("ar"), QStringLiteral("AR")},
};

QString kisaltma(const QString& kod) { return KISALTMA.value(kod, kod.toUpper()); }

std::function<void()>& cikis_islevi()
{
    static std::function<void()> f;
    return f;
}

int& gecikme_ms()
{
    static int ms = 400;
    return ms;
}

void cikisi_degistir(std::function<void()> cikis) { cikis_islevi() = std::move(cikis); }

void gecikmeyi_ayarla(int ms) { gecikme_ms() = ms < 0 ? 400 : ms; }

const QString KUTU_SAYFASI = QStringLiteral(
    "QComboBox { font-size: 14px; padding: 6px 10px; color: #1d2733; background: #ffffff; }"
    "QComboBox QAbstractItemView { font-size: 14px; color: #1d2733; background: #ffffff; "
    "selection-background-color: #185fa5; selection-color: #ffffff; outline: none; }");

} // namespace dil_secici

QIcon bayrak_ikonu(const QString& kod) { return varlik::bayrak(kod); }

// ---- DilKutusu ----------------------------------------------------------------------------

DilKutusu::DilKutusu(QWidget* ebeveyn, const QString& secili) : QComboBox(ebeveyn)
{
    setStyleSheet(dil_secici::KUTU_SAYFASI);
    setIconSize(QSize(22, 15));
    for (const Dil& d : ceviri::kullanilabilir_diller())
        addItem(bayrak_ikonu(d.kod), dil_secici::kisaltma(d.kod) + QStringLiteral("   ") + d.ad, d.kod);
    dili_sec(secili.isEmpty() ? ceviri::kayitli_dil() : secili);
}

void DilKutusu::dili_sec(const QString& kod)
{
    const int i = findData(kod);
    if (i >= 0)
        setCurrentIndex(i);
}

QString DilKutusu::secili_dil() const { return currentData().toString(); }

// ---- DilIzgarasi --------------------------------------------------------------------------

DilIzgarasi::DilIzgarasi(QWidget* ebeveyn, const QString& secili) : QWidget(ebeveyn)
{
    secili_ = secili.isEmpty() ? ceviri::kayitli_dil() : secili;
    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(8);
    const QList<Dil> diller = ceviri::kullanilabilir_diller();
    for (int n = 0; n < diller.size(); ++n) {
        const Dil& d = diller.at(n);
        auto* dugme = new QPushButton(bayrak_ikonu(d.kod), QStringLiteral("  ") + d.ad, this);
        dugme->setIconSize(QSize(24, 16));
        dugme->setCheckable(true);
        dugme->setCursor(Qt::PointingHandCursor);
        dugme->setMinimumHeight(42);
        // Three to a row must fit a narrow dialog: the columns share the grid's width
        // equally, whatever each name's length, and a name that then does not fit is drawn
        // smaller by the button fitter rather than widening the grid. The fitter measures
        // with the padding these buttons really have, so that a name that fits keeps the
        // size of the others.
        dugme->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        dugme->setMinimumWidth(std::min(dugme->sizeHint().width(), 120));
        dugme->setProperty(dugme_sigdir::YATAY_DOLGU_OZELLIGI, YATAY_DOLGU);
        // A flag is chosen by a click or the space bar; Return belongs to the dialog's own
        // default button. An auto-default flag would also be widened by the fitter to its
        // bold text, pushing the grid past a narrow dialog.
        dugme->setAutoDefault(false);
        dugme->setProperty("dil_kodu", d.kod);
        connect(dugme, &QPushButton::clicked, this, [this, kod = d.kod] {
            secili_ = kod;
            gorunumu_yaz();
            Q_EMIT secildi(kod);
        });
        izgara->addWidget(dugme, n / 3, n % 3);
        dugmeler_ << dugme;
    }
    for (int sutun = 0; sutun < 3; ++sutun)
        izgara->setColumnStretch(sutun, 1);
    gorunumu_yaz();
}

void DilIzgarasi::gorunumu_yaz()
{
    // Qt mirrors text-align itself in a right-to-left layout: "left" is the start side.
    const QString ortak = QStringLiteral("QPushButton { text-align: left; padding: 6px %1px; font-size: 13px; border-radius: 8px; ")
                              .arg(YATAY_DOLGU);
    for (QPushButton* d : dugmeler_) {
        const bool secili = d->property("dil_kodu").toString() == secili_;
        d->setChecked(secili);
        d->setStyleSheet(ortak
                         + (secili ? QStringLiteral("border: 2px solid #185fa5; background: #eef4fb; color: #12334f; font-weight: 600; }")
                                   : QStringLiteral("border: 1px solid #d9d7cf; background: #ffffff; color: #2c2c2a; }")));
    }
}

// ---- DilDegisimOrtusu ---------------------------------------------------------------------

DilDegisimOrtusu::DilDegisimOrtusu(QWidget* pencere, const QString& yeni_kod,
                                   const std::optional<std::pair<QString, QString>>& metinler)
    : QWidget(pencere)
{
    // Translated in the new language without loading its dictionary: other threads go on
    // translating with the one loaded now.
    const QString baslik = metinler ? metinler->first : dilde_cevir(yeni_kod, QString::fromUtf8(M("Dil değiştiriliyor")));
    const QString alt = metinler ? metinler->second
                                 : dilde_cevir(yeni_kod, QString::fromUtf8(M("Program birkaç saniye içinde yeniden açılacak.")));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* duzen = new QVBoxLayout(this);
    duzen->setSpacing(10);
    duzen->addStretch(1);
    baslik_ = new QLabel(baslik, this);
    baslik_->setAlignment(Qt::AlignCenter);
    baslik_->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: #12355B; background: transparent;"));
    alt_baslik_ = new QLabel(alt, this);
    alt_baslik_->setAlignment(Qt::AlignCenter);
    alt_baslik_->setWordWrap(true);
    alt_baslik_->setStyleSheet(QStringLiteral("font-size: 13px; color: #5f5e5a; background: transparent;"));
    duzen->addWidget(baslik_);
    duzen->addWidget(alt_baslik_);
    duzen->addStretch(1);
    if (pencere) {
        setGeometry(pencere->rect());
        pencere->installEventFilter(this);
    }
}

bool DilDegisimOrtusu::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == parentWidget() && olay->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return QWidget::eventFilter(nesne, olay);
}

void DilDegisimOrtusu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(244, 246, 249, 235));
}

// Clicks end here: the window below no longer answers.
void DilDegisimOrtusu::mousePressEvent(QMouseEvent* olay) { olay->accept(); }
void DilDegisimOrtusu::mouseReleaseEvent(QMouseEvent* olay) { olay->accept(); }
void DilDegisimOrtusu::mouseDoubleClickEvent(QMouseEvent* olay) { olay->accept(); }
void DilDegisimOrtusu::wheelEvent(QWheelEvent* olay) { olay->accept(); }

// ---- dili_degistir ------------------------------------------------------------------------

void dili_degistir(QWidget* pencere, const QString& kod)
{
    if (kod == ceviri::kayitli_dil())
        return;
    bool tanimli = false;
    for (const Dil& d : DILLER)
        tanimli = tanimli || d.kod == kod;
    if (!tanimli)
        return;   // nothing would be stored: a restart would bring the same language back
    // A second choice in the 400 ms before the restart would start a second copy.
    static bool baslatiliyor = false;
    if (baslatiliyor)
        return;
    baslatiliyor = true;
    ceviri::dili_kaydet(kod);
    if (pencere) {
        auto* ortu = new DilDegisimOrtusu(pencere, kod);
        ortu->show();
        ortu->raise();
        ortu->repaint();
    }
    QTimer::singleShot(dil_secici::gecikme_ms(), qApp, [] {
        baslatiliyor = false;
        ceviri::programi_yeniden_baslat();
        if (dil_secici::cikis_islevi())
            dil_secici::cikis_islevi()();
        else
            QCoreApplication::quit();
    });
}
