#pragma once
// A large action card of the terminal's home screen: an icon text, a title and a one-line
// description on a coloured, rounded, shadowed button, lighter when hovered and darker when
// pressed.

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>

class QLabel;

class EylemKarti : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int EN_AZ_YUKSEKLIK = 260;

    // `renk` is "#" and six hexadecimal digits.
    EylemKarti(const QString& simge, const QString& baslik, const QString& aciklama, const QString& renk,
               QWidget* ebeveyn = nullptr);

    // The colour ("#rrggbb") with `miktar` added to each channel, each bounded to 0..255,
    // written again in lower-case hexadecimal.
    static QString _acikla(const QString& renk, int miktar);
    // The icon text as `yazi` can draw it: a full-width character that no installed font has
    // becomes its plain form ("＋" gives "+"), instead of an empty box.
    static QString gosterilebilir(const QString& simge, const QFont& yazi);

    QLabel* simge_etiketi;
    QLabel* baslik_etiketi;
    QLabel* aciklama_etiketi;

    // The title's size in pixels: 26, or smaller (down to 18) when one of its words alone is
    // wider than the card's inner width, which wrapping cannot help.
    static int baslik_pikseli(const QString& baslik, const QFont& yazi, int oda);
    // Cards side by side draw their titles in one size: the smallest that one of them needs.
    static void ayni_boyda(const QList<EylemKarti*>& kartlar);

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void _basligi_yaz(int piksel);

    int baslik_pikseli_ = 0;   // drawn
    int kendi_pikseli_ = 0;    // what this card's own width allows
    QList<QPointer<EylemKarti>> grup_;
};
