#include "kabuk/tur_kaplamasi.h"

#include "ceviri.h"
#include "kabuk/tur_balonu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace tur_kaplamasi_ic {

enum class TurTusu { yok, gec, ileri, geri };

TurTusu tur_tusu(int tus)
{
    switch (tus) {
    case Qt::Key_Escape:
        return TurTusu::gec;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right:
        return TurTusu::ileri;
    case Qt::Key_Left:
    case Qt::Key_Backspace:
        return TurTusu::geri;
    default:
        return TurTusu::yok;
    }
}

} // namespace tur_kaplamasi_ic

TurKaplamasi::TurKaplamasi(QWidget* pencere, QList<Adim> adimlar)
    : QWidget(pencere), _pencere(pencere), _adimlar(std::move(adimlar))
{
    setFocusPolicy(Qt::StrongFocus);
    if (pencere) {
        setGeometry(pencere->rect());
        pencere->installEventFilter(this);
    }
    balon = new _Balon(this);
    balon->hide();
    connect(balon->ileri_dugmesi, &QPushButton::clicked, this, &TurKaplamasi::ileri);
    connect(balon->geri_dugmesi, &QPushButton::clicked, this, &TurKaplamasi::geri);
    connect(balon->gec_dugmesi, &QPushButton::clicked, this, [this] { _bitir(false); });
    hide();
    raise();
}

void TurKaplamasi::basla()
{
    if (bitti_)
        return;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    _sira = -1;
    ileri();
}

TurAlani TurKaplamasi::_hedefi_coz(const Adim& adim)
{
    try {
        if (adim.alan) {
            TurAlani a = adim.alan();
            if (!a || !a->first)
                return std::nullopt;
            return a;
        }
        if (adim.hedef) {
            QWidget* w = adim.hedef();
            if (!w)
                return std::nullopt;
            return std::make_pair(w, w->rect());
        }
    } catch (...) {
        // A target that cannot be found is a missing target, whatever the reason.
    }
    return std::nullopt;
}

bool TurKaplamasi::_gosterilebilir(const Adim& adim) const
{
    if (!adim.hedef && !adim.alan)
        return true;
    const TurAlani h = _hedefi_coz(adim);
    // isVisible: a widget under a hidden parent (a page of the stack that is not current)
    // is hidden too.
    return h && h->first->isVisible();
}

void TurKaplamasi::_adimi_zamanla()
{
    QTimer::singleShot(0, this, [this] {
        if (!bitti_)
            _adimi_goster();
    });
}

void TurKaplamasi::ileri()
{
    if (bitti_)
        return;
    int i = _sira + 1;
    while (i < _adimlar.size() && !_gosterilebilir(_adimlar.at(i)))
        ++i;
    _sira = i;
    if (i >= _adimlar.size()) {
        _bitir(true);
        return;
    }
    _adimi_zamanla();
}

void TurKaplamasi::geri()
{
    if (bitti_)
        return;
    for (int i = qMin(_gosterilen, int(_adimlar.size())) - 1; i >= 0; --i) {
        if (_gosterilebilir(_adimlar.at(i))) {
            _sira = i;
            _adimi_zamanla();
            return;
        }
    }
}

void TurKaplamasi::_adimi_goster()
{
    if (_sira < 0 || _sira >= _adimlar.size())
        return;
    _gosterilen = _sira;
    const Adim& adim = _adimlar.at(_gosterilen);
    const bool son = _gosterilen == _adimlar.size() - 1;

    balon->baslik->setText(adim.baslik);
    balon->metni_yaz(adim.metin);
    balon->sayac->setText(C("{simdi} / {toplam}", {{QStringLiteral("simdi"), QString::number(_gosterilen + 1)},
                                                   {QStringLiteral("toplam"), QString::number(_adimlar.size())}}));
    if (adim.ileri_yazisi)
        balon->ileri_dugmesi->setText(*adim.ileri_yazisi);
    else
        balon->ileri_dugmesi->setText(son ? C("Bitir") : C("İleri"));
    balon->gec_dugmesi->setVisible(!son);
    balon->geri_dugmesi->setVisible(_gosterilen != 0);
    balon->show();

    _hedefi_ekrana_getir();
    _yerlestir();
    // Again once the layouts have settled (a bubble whose texts changed, a page that has
    // just scrolled).
    const int gosterilen = _gosterilen;
    QTimer::singleShot(0, this, [this, gosterilen] {
        if (!bitti_ && _gosterilen == gosterilen)
            _yerlestir();
    });
    update();
}

void TurKaplamasi::_hedefi_ekrana_getir()
{
    if (_gosterilen < 0 || _gosterilen >= _adimlar.size())
        return;
    const TurAlani h = _hedefi_coz(_adimlar.at(_gosterilen));
    if (!h)
        return;
    QWidget* hedef = h->first;

    // The nearest scroll area around the target, within its window (a table is a scroll
    // view of another kind and has nothing to bring into view).
    QScrollArea* alan = nullptr;
    for (QWidget* w = hedef->parentWidget(); w; w = w->parentWidget()) {
        if ((alan = qobject_cast<QScrollArea*>(w)))
            break;
        if (w->isWindow())
            break;
    }
    if (!alan)
        return;

    QScrollBar* yatay = alan->horizontalScrollBar();
    const int onceki = yatay->value();
    bool biliniyor = false;
    for (const auto& [a, deger] : std::as_const(_ilk_yatay))
        biliniyor = biliniyor || a == alan;
    if (!biliniyor)
        _ilk_yatay.append({QPointer<QScrollArea>(alan), onceki});

    // The vertical position comes from Qt; the horizontal one is decided below.
    alan->ensureWidgetVisible(hedef, GORUNUR_YATAY_PAY, GORUNUR_DIKEY_PAY);

    QWidget* icerik = alan->widget();
    if (!icerik || !icerik->isAncestorOf(hedef)) {
        yatay->setValue(onceki);
        return;
    }
    // In content coordinates along the line: the scroll value counts from the line-start
    // side (Qt mirrors it right to left), so the target's start edge is its left edge, or
    // its right edge measured from the content's right side.
    // A step's part of a widget (one column of a wide table) counts by its own start edge,
    // so that the column explained comes into view, not only its table's start.
    const QRect parca = h->second;
    const int sol = hedef->mapTo(icerik, parca.topLeft()).x();
    const int bas = alan->isRightToLeft() ? icerik->width() - (sol + parca.width()) : sol;
    const int gorunen = alan->viewport()->width();
    if (onceki <= bas && bas < onceki + gorunen)
        yatay->setValue(onceki);
    else
        yatay->setValue(qMax(0, bas - YATAY_KENAR));
}

QRect TurKaplamasi::_hedef_dikdortgeni() const
{
    if (!_pencere || _gosterilen < 0 || _gosterilen >= _adimlar.size())
        return {};
    const Adim& adim = _adimlar.at(_gosterilen);
    if (!adim.hedef && !adim.alan)
        return {};
    const TurAlani h = _hedefi_coz(adim);
    if (!h || !h->first->isVisible())
        return {};
    QWidget* w = h->first;
    const QPoint kose = _pencere->isAncestorOf(w) ? w->mapTo(_pencere, QPoint(0, 0))
                                                  : _pencere->mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
    // Window coordinates to the overlay's (the overlay covers the window from its corner).
    const QRect r = h->second.translated(kose).translated(-pos());
    return r.adjusted(-PAY, -PAY, PAY, PAY);
}

void TurKaplamasi::_yerlestir()
{
    _delik = _hedef_dikdortgeni();
    const int W = width();
    const int H = height();
    // Inclusive edges, as Qt counts them.
    const int sag_kenar = W - 1;
    const int alt_kenar = H - 1;

    const int bw = BALON_EN;
    int bh = balon->heightForWidth(bw);
    if (bh <= 0)
        bh = balon->sizeHint().height();
    bh = qMax(bh, balon->minimumSizeHint().height());
    balon->resize(bw, bh);

    int x = 0;
    int y = 0;
    _Balon::OkYonu yon = _Balon::OkYonu::yok;
    int ofset = 0;
    const QRect& d = _delik;
    // The part of the hole inside the window: a target wider than the window (a page that
    // scrolls sideways) or partly out of view still has its card where it can be read.
    const QRect gorunen = d & rect();
    if (d.isEmpty() || gorunen.isEmpty()) {
        x = (W - bw) / 2;
        y = (H - bh) / 2;
    } else if (gorunen.width() >= bw + 2 * BALON_PAY && gorunen.height() >= bh + 2 * BALON_PAY) {
        x = gorunen.right() - bw - BALON_PAY;
        y = gorunen.top() + BALON_PAY;
    } else {
        const QPoint merkez = d.center();
        if (d.right() + BALON_PAY + bw <= sag_kenar) {
            x = d.right() + BALON_PAY;
            yon = _Balon::OkYonu::sol;
        } else if (d.left() - BALON_PAY - bw >= 0) {
            x = d.left() - BALON_PAY - bw;
            yon = _Balon::OkYonu::sag;
        } else if (d.bottom() + BALON_PAY + bh <= alt_kenar) {
            y = d.bottom() + BALON_PAY;
            yon = _Balon::OkYonu::ust;
        } else {
            y = d.top() - BALON_PAY - bh;
            yon = _Balon::OkYonu::alt;
        }
        if (yon == _Balon::OkYonu::sol || yon == _Balon::OkYonu::sag) {
            y = merkez.y() - bh / 2;
            y = qMax(y, 8);
            y = qMin(y, alt_kenar - bh - 8);
            ofset = merkez.y() - y;
        } else {
            x = merkez.x() - bw / 2;
            x = qMax(x, 8);
            x = qMin(x, sag_kenar - bw - 8);
            ofset = merkez.x() - x;
        }
    }
    // The card always stands inside the window, however the target lies: where the rules
    // above would put it out of the window (above a target at the window's top, beside a
    // target out of view), it is moved in and points nowhere, since it may then cover the
    // target.
    const int ic_x = qBound(0, x, qMax(0, W - bw));
    const int ic_y = qBound(0, y, qMax(0, H - bh));
    if (ic_x != x || ic_y != y) {
        x = ic_x;
        y = ic_y;
        yon = _Balon::OkYonu::yok;
        ofset = 0;
    }
    balon->move(x, y);
    balon->oku_ayarla(yon, ofset);
    update();
}

void TurKaplamasi::_bitir(bool tamamlandi)
{
    if (bitti_)
        return;
    bitti_ = true;
    std::function<void()> bitince;
    if (_gosterilen >= 0 && _gosterilen < _adimlar.size())
        bitince = _adimlar.at(_gosterilen).bitince;
    if (_pencere)
        _pencere->removeEventFilter(this);
    // Vertical positions stay where the tour left them.
    for (const auto& [alan, deger] : std::as_const(_ilk_yatay))
        if (alan)
            alan->horizontalScrollBar()->setValue(deger);
    hide();
    deleteLater();
    if (tamamlandi && bitince) {
        // After the receivers of `bitti`; dropped when the window is gone by then.
        QObject* baglam = _pencere ? static_cast<QObject*>(_pencere.data()) : qApp;
        QTimer::singleShot(0, baglam, bitince);
    }
    emit bitti(tamamlandi);
}

bool TurKaplamasi::event(QEvent* olay)
{
    // The tour's keys come to the overlay before any shortcut of the window sees them.
    if (olay->type() == QEvent::ShortcutOverride && !bitti_) {
        if (tur_kaplamasi_ic::tur_tusu(static_cast<QKeyEvent*>(olay)->key()) != tur_kaplamasi_ic::TurTusu::yok) {
            olay->accept();
            return true;
        }
    }
    return QWidget::event(olay);
}

bool TurKaplamasi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == _pencere && !bitti_ && (olay->type() == QEvent::Resize || olay->type() == QEvent::LayoutRequest)) {
        setGeometry(_pencere->rect());
        if (_gosterilen >= 0)
            _yerlestir();
    }
    return false;
}

void TurKaplamasi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath karanlik;
    karanlik.addRect(QRectF(rect()));
    if (!_delik.isEmpty()) {
        QPainterPath delik;
        delik.addRoundedRect(QRectF(_delik), KOSE, KOSE);
        karanlik = karanlik.subtracted(delik);
    }
    p.fillPath(karanlik, KARARTMA);
    if (!_delik.isEmpty()) {
        p.setPen(QPen(QColor(255, 255, 255, 150), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(_delik), KOSE, KOSE);
    }
    // The bubble's pointer, in the gap between bubble and hole.
    if (balon->isVisible()) {
        const QPolygon ok = balon->ok_ucgeni();
        if (!ok.isEmpty()) {
            p.setPen(QPen(QColor(18, 53, 91, 46), 1));
            p.setBrush(Qt::white);
            p.drawPolygon(ok.translated(balon->pos()));
        }
    }
}

void TurKaplamasi::mousePressEvent(QMouseEvent* olay)
{
    olay->accept();
}

void TurKaplamasi::mouseReleaseEvent(QMouseEvent* olay)
{
    olay->accept();
}

void TurKaplamasi::mouseDoubleClickEvent(QMouseEvent* olay)
{
    olay->accept();
}

void TurKaplamasi::wheelEvent(QWheelEvent* olay)
{
    olay->accept();
}

void TurKaplamasi::contextMenuEvent(QContextMenuEvent* olay)
{
    olay->accept();
}

void TurKaplamasi::keyPressEvent(QKeyEvent* olay)
{
    using tur_kaplamasi_ic::TurTusu;
    switch (tur_kaplamasi_ic::tur_tusu(olay->key())) {
    case TurTusu::gec:
        _bitir(false);
        return;
    case TurTusu::ileri:
        ileri();
        return;
    case TurTusu::geri:
        geri();
        return;
    case TurTusu::yok:
        break;
    }
    QWidget::keyPressEvent(olay);
}
