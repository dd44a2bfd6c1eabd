#pragma once
// The bubble of a guided tour: title, body, step counter and the skip, back and next
// buttons, with a pointer towards the highlighted hole. None of the buttons takes the
// keyboard focus, so the tour's keys keep working after a click.
//
// A child widget cannot paint outside its own rectangle, and the pointer stands outside
// the bubble's frame, in the gap towards the hole: the bubble keeps the pointer's side and
// offset and gives its triangle, and the overlay paints it over the dimming.

#include <QFrame>
#include <QPolygon>
#include <QString>

class QLabel;
class QPushButton;

class _Balon : public QFrame
{
    Q_OBJECT
public:
    // The bubble's edge that carries the pointer (left, right, top, bottom), or none.
    enum class OkYonu { sol, sag, ust, alt, yok };

    explicit _Balon(QWidget* ebeveyn);

    QPushButton* gec_dugmesi = nullptr;
    QLabel* baslik = nullptr;
    QLabel* metin = nullptr;
    QLabel* sayac = nullptr;
    QPushButton* geri_dugmesi = nullptr;
    QPushButton* ileri_dugmesi = nullptr;

    // The body as plain text (the label holds it as rich text for the line height).
    void metni_yaz(const QString& yazi);
    QString metin_yazisi() const { return metin_yazisi_; }

    // Sets the pointer and repaints where it stands.
    void oku_ayarla(OkYonu yon, int ofset);
    OkYonu ok_yonu() const { return ok_yonu_; }
    int ok_ofseti() const { return ok_ofseti_; }
    // The offset as painted: held at least OK_EN from either end of its edge.
    int boyanan_ofset() const;
    // The pointer's triangle in the bubble's coordinates (base on the edge, tip outside);
    // empty without a pointer.
    QPolygon ok_ucgeni() const;

private:
    QString metin_yazisi_;
    OkYonu ok_yonu_ = OkYonu::sol;
    int ok_ofseti_ = 30;
};
