#include "kabuk/onizleme.h"

#include <QWidget>

Onizleme::~Onizleme()
{
    kapat();
}

void Onizleme::ekle(QWidget* hedef, SahteKatman::Tur tur)
{
    if (!hedef || !hedef->parentWidget())
        return;
    _katmanlar.append(QPointer<SahteKatman>(new SahteKatman(hedef, tur)));
}

void Onizleme::kapat()
{
    // Detaching hides a widget there and then; the deletion may wait for the event loop.
    for (const QPointer<SahteKatman>& k : std::as_const(_katmanlar)) {
        if (!k)
            continue;
        k->setParent(nullptr);
        k->deleteLater();
    }
    _katmanlar.clear();
}
