#pragma once
// What the screen lock shows in place of a window's content: a blurred picture of the
// window under a light veil. As a child it covers its parent window and follows its size,
// so that a dialog left open at the lock stays open but unreadable. As a window of its own
// (the lock overlay uses it so while a dialog is open) it lies over the main window and
// carries the lock card, which is then the only thing that takes input.

#include <QImage>
#include <QWidget>

class KilitPerdesi : public QWidget
{
    Q_OBJECT
public:
    // A child of `ebeveyn` covering it (no window flags), or a window of its own.
    explicit KilitPerdesi(QWidget* ebeveyn, Qt::WindowFlags bayraklar = {});

    void goruntu_ayarla(const QImage& goruntu);
    const QImage& goruntu() const { return goruntu_; }

    // Paints a cover: the area opaque in the window colour (nothing beneath shows through,
    // also where the window has grown past the picture), the picture at the top-left
    // corner, then the veil.
    static void ciz(QPainter& boya, const QRect& alan, const QImage& goruntu);

protected:
    void paintEvent(QPaintEvent* olay) override;
    bool eventFilter(QObject* izlenen, QEvent* olay) override;

private:
    QImage goruntu_;
};
