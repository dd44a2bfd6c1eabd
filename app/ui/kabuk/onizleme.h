#pragma once
// The preview layers of one tour, laid before the tour's overlay (so they lie beneath it)
// and removed all at once when the tour ends.

#include "kabuk/sahte_katman.h"

#include <QList>
#include <QPointer>

class QWidget;

class Onizleme
{
public:
    Onizleme() = default;
    Onizleme(const Onizleme&) = delete;
    Onizleme& operator=(const Onizleme&) = delete;
    // Closes whatever is still laid.
    ~Onizleme();

    // A layer of `tur` over `hedef`; a missing widget (or one without a parent to hold the
    // layer) is passed over.
    void ekle(QWidget* hedef, SahteKatman::Tur tur);
    // Every layer leaves the screen in the same moment (detached from its parent) and is
    // deleted later; the list is emptied.
    void kapat();

    // In the order they were added.
    QList<QPointer<SahteKatman>> _katmanlar;
};
