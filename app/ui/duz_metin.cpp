#include "duz_metin.h"

#include "ceviri.h"
#include "hata_kaydi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

namespace duz_metin_ic {

class Kural : public QObject
{
public:
    explicit Kural(QObject* ebeveyn) : QObject(ebeveyn) { setObjectName(AD); }
    static inline const QString AD = QStringLiteral("duz_metin_kurali");

protected:
    bool eventFilter(QObject* alici, QEvent* olay) override
    {
        switch (olay->type()) {
        case QEvent::Show:
            // Before the box's own show handling, which sizes it by its text.
            if (auto* kutu = qobject_cast<QMessageBox*>(alici); kutu && kutu->textFormat() == Qt::AutoText)
                kutu->setTextFormat(Qt::PlainText);
            return false;
        case QEvent::Polish:
            // Before the label is first shown: one whose format was left to Qt's guess shows
            // its text as written. A tooltip's own label and a message box's (which follow
            // their owner's format) are left alone.
            if (auto* etiket = qobject_cast<QLabel*>(alici); etiket && etiket->textFormat() == Qt::AutoText
                && !etiket->inherits("QTipLabel") && !qobject_cast<QMessageBox*>(etiket->parentWidget()))
                etiket->setTextFormat(Qt::PlainText);
            return false;
        case QEvent::ToolTip:
            return ipucu(alici, static_cast<QHelpEvent*>(olay));
        default:
            return false;
        }
    }

private:
    static bool ipucu(QObject* alici, QHelpEvent* olay)
    {
        auto* w = qobject_cast<QWidget*>(alici);
        if (!w)
            return false;
        QString metin;
        QRect alan;
        // A table's cells keep their tooltips in the model; the view asks for them on its
        // viewport.
        auto* gorunum = qobject_cast<QAbstractItemView*>(w->parentWidget());
        if (gorunum && gorunum->viewport() == w) {
            const QModelIndex i = gorunum->indexAt(olay->pos());
            if (!i.isValid())
                return false;
            metin = i.data(Qt::ToolTipRole).toString();
            alan = gorunum->visualRect(i);
        } else {
            metin = w->toolTip();
        }
        if (metin.isEmpty() || !Qt::mightBeRichText(metin))
            return false;   // plain already: Qt shows it as it is
        QToolTip::showText(olay->globalPos(), duz_metin::zengin(metin), w, alan);
        return true;
    }
};

} // namespace duz_metin_ic

namespace duz_metin {

void kur()
{
    QCoreApplication* uygulama = QCoreApplication::instance();
    if (!uygulama || uygulama->findChild<QObject*>(duz_metin_ic::Kural::AD, Qt::FindDirectChildrenOnly))
        return;
    uygulama->installEventFilter(new duz_metin_ic::Kural(uygulama));
}

namespace {

// Zero width space: a place where a line may break, not seen.
constexpr char16_t KIRILMA_YERI = 0x200B;
constexpr int AZAMI_KESINTISIZ = 80;   // a longer run without blanks gets break places
constexpr int KIRILMA_ARALIGI = 40;

// The bounded part of `metin`; `kesildi` tells whether anything was left out.
QString sinirla(const QString& metin, bool& kesildi)
{
    qsizetype son = metin.size();
    qsizetype yer = -1;
    for (int i = 0; i < AZAMI_SATIR; ++i) {
        yer = metin.indexOf(QLatin1Char('\n'), yer + 1);
        if (yer < 0)
            break;
    }
    if (yer >= 0)
        son = yer;   // the line break after the last line shown
    if (son > AZAMI_KARAKTER) {
        son = AZAMI_KARAKTER;
        if (metin.at(son - 1).isHighSurrogate())
            --son;   // never half a character
    }
    kesildi = son < metin.size();
    QString sonuc = kesildi ? metin.left(son) + QChar(0x2026) : metin;
    // A run without blanks (a token, a hash, a page without spaces) does not wrap: the box
    // would be as wide as the run. It may break every few characters instead.
    qsizetype kosu = 0;
    for (qsizetype i = 0; i < sonuc.size(); ++i) {
        if (sonuc.at(i).isSpace() || sonuc.at(i) == QChar(KIRILMA_YERI)) {
            kosu = 0;
            continue;
        }
        if (++kosu <= AZAMI_KESINTISIZ)
            continue;
        qsizetype bas = i - kosu + 1;
        qsizetype bitis = i;
        while (bitis < sonuc.size() && !sonuc.at(bitis).isSpace())
            ++bitis;
        for (qsizetype k = bas + KIRILMA_ARALIGI; k < bitis; k += KIRILMA_ARALIGI + 1) {
            if (sonuc.at(k).isLowSurrogate())
                ++k;
            if (k >= bitis)
                break;
            sonuc.insert(k, QChar(KIRILMA_YERI));
            ++bitis;
        }
        i = bitis - 1;
        kosu = 0;
    }
    return sonuc;
}

} // namespace

QString sinirli(const QString& metin)
{
    bool kesildi = false;
    return sinirla(metin, kesildi);
}

QString gosterilecek(const QString& metin, const QString& baslik)
{
    bool kesildi = false;
    const QString kisa = sinirla(metin, kesildi);
    if (!kesildi)
        return kisa;
    const QString ilk_satir = metin.left(metin.indexOf(QLatin1Char('\n'))).left(200);
    hata_kaydi::kaydet(hata_kaydi::HATA,
                       (baslik.isEmpty() ? QString() : baslik + QStringLiteral(": ")) + QStringLiteral("uzun metin kısaltıldı: ")
                           + ilk_satir,
                       metin);
    return kisa + QStringLiteral("\n\n") + C("Metnin tamamı hata kayıtlarında.");
}

void uyari(QWidget* ebeveyn, const QString& baslik, const QString& metin)
{
    QMessageBox kutu(QMessageBox::Warning, baslik, QString(), QMessageBox::Ok, ebeveyn);
    kutu.setTextFormat(Qt::PlainText);
    bool kesildi = false;
    sinirla(metin, kesildi);
    kutu.setText(gosterilecek(metin, baslik));
    if (kesildi)   // the whole text one click away
        kutu.setDetailedText(metin);
    kutu.exec();
}

QString zengin(const QString& duz)
{
    return Qt::convertFromPlainText(duz, Qt::WhiteSpaceNormal);
}

} // namespace duz_metin
