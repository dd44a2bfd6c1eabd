#include "sayi_alani.h"

#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace sayi_alani_ic {

int rakam_sayisi(const QString& metin, int kadar)
{
    int n = 0;
    for (int i = 0; i < kadar && i < metin.size(); ++i)
        if (metin.at(i).isDigit())
            ++n;
    return n;
}

// The position just after the n-th digit, before any point that follows it; at the end
// when the text has fewer digits; at the start of the number (after a minus) for none.
int rakamdan_sonra(const QString& metin, int n)
{
    if (n <= 0)
        return metin.startsWith(QLatin1Char('-')) ? 1 : 0;
    int gorulen = 0;
    for (int i = 0; i < metin.size(); ++i) {
        if (metin.at(i).isDigit() && ++gorulen == n)
            return i + 1;
    }
    return metin.size();
}

// Whether every point of the text is a grouping point of the field's own kind.
bool gruplu_mu(const QString& metin)
{
    return !metin.contains(QLatin1Char('.')) || grupla(metin) == metin;
}

} // namespace sayi_alani_ic

QString grupla(const QString& metin)
{
    QString isaret;
    QString govde = metin;
    if (govde.startsWith(QLatin1Char('-'))) {
        isaret = QStringLiteral("-");
        govde.remove(0, 1);
    }
    const int virgul = govde.indexOf(QLatin1Char(','));
    const QString tam = virgul < 0 ? govde : govde.left(virgul);
    const QString kalan = virgul < 0 ? QString() : govde.mid(virgul);

    QString rakamlar;
    for (QChar c : tam)
        if (c.isDigit())
            rakamlar.append(c);
    QString gruplu;
    const int bas = rakamlar.size() % 3;
    for (int i = 0; i < rakamlar.size(); ++i) {
        if (i > 0 && (i - bas) % 3 == 0)
            gruplu.append(QLatin1Char('.'));
        gruplu.append(rakamlar.at(i));
    }
    return isaret + gruplu + kalan;
}

SayiSatiri::SayiSatiri(QWidget* ust) : QLineEdit(ust)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(DESEN), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Qt emits textChanged after textEdited, with the text of before a regrouping made in
    // the textEdited handler: the field's own text is what counts.
    connect(this, &QLineEdit::textChanged, this, [this] {
        const QString simdi = text();
        if (simdi != onceki_) {
            eskisi_ = onceki_;
            onceki_ = simdi;
        }
    });
    connect(this, &QLineEdit::textEdited, this, &SayiSatiri::_duzenlendi);
}

void SayiSatiri::_metni_koy(const QString& metin, int imlec)
{
    {
        const QSignalBlocker sessiz(this);
        setText(metin);
    }
    eskisi_ = onceki_;
    onceki_ = metin;
    setCursorPosition(imlec);
}

void SayiSatiri::_duzenlendi(const QString& yeni)
{
    using namespace sayi_alani_ic;
    if (elle_)
        return;
    // Whichever of textChanged and textEdited Qt emits first, the text before the edit is
    // the one before the new text.
    const QString eski = onceki_ == yeni ? eskisi_ : onceki_;

    // What this edit inserted: the part between the common start and the common end.
    int bas = 0;
    while (bas < eski.size() && bas < yeni.size() && eski.at(bas) == yeni.at(bas))
        ++bas;
    int son = 0;
    while (son < eski.size() - bas && son < yeni.size() - bas
           && eski.at(eski.size() - 1 - son) == yeni.at(yeni.size() - 1 - son))
        ++son;
    const QString eklenen = yeni.mid(bas, yeni.size() - bas - son);

    if (eklenen.contains(QLatin1Char('.'))) {
        elle_ = true;
        // The typed point becomes the decimal separator: the grouping points the field put
        // in itself must go, or 1.234 followed by ".5" would read as 12345. With a comma
        // in the text the comma stays the separator and the grouping stays valid.
        if (!eski.contains(QLatin1Char(',')) && eski.contains(QLatin1Char('.')) && gruplu_mu(eski)
            && !eklenen.contains(QLatin1Char(','))) {
            const int imlec_eski = cursorPosition();
            QString temiz;
            int imlec = 0;
            for (int i = 0; i < yeni.size(); ++i) {
                const bool kendi_noktasi = yeni.at(i) == QLatin1Char('.') && (i < bas || i >= yeni.size() - son);
                if (!kendi_noktasi)
                    temiz.append(yeni.at(i));
                if (i < imlec_eski && !kendi_noktasi)
                    ++imlec;
            }
            _metni_koy(temiz, qBound(0, imlec, int(temiz.size())));
        }
        return;
    }
    // A text the program put in with a point that is no grouping point (a decimal point
    // typed in an earlier edit of the same cell): regrouping would change the number.
    if (!gruplu_mu(eski)) {
        elle_ = true;
        return;
    }

    const int soldaki = rakam_sayisi(yeni, cursorPosition());
    const QString gruplu = grupla(yeni);
    if (gruplu == yeni)
        return;
    _metni_koy(gruplu, rakamdan_sonra(gruplu, soldaki));
}

QWidget* SayiDuzenleyici::createEditor(QWidget* ust, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new SayiSatiri(ust);
}

void SayiDuzenleyici::setEditorData(QWidget* duzenleyici, const QModelIndex& indeks) const
{
    auto* satir = qobject_cast<QLineEdit*>(duzenleyici);
    if (!satir)
        return;
    const QVariant deger = indeks.data(Qt::EditRole);
    satir->setText(deger.isValid() && !deger.isNull() ? deger.toString() : QString());
    satir->selectAll();
}

void SayiDuzenleyici::setModelData(QWidget* duzenleyici, QAbstractItemModel* model, const QModelIndex& indeks) const
{
    auto* satir = qobject_cast<QLineEdit*>(duzenleyici);
    if (!satir)
        return;
    model->setData(indeks, satir->text(), Qt::EditRole);
}
