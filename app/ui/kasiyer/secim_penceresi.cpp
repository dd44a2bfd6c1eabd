/*
 * Shows a modal pick list in which a search box narrows rows built once from JSON records. Every
 * record gets one row and one folded search text at the same index, and a search only hides or
 * shows rows, so these three stay in step until the rows are rebuilt. The ways of choosing a
 * record meet in `_al`, which stores the result before it closes the dialog; a new-record request
 * does the same on its own path. While `durum_` reports the list as missing, typing, Enter and the
 * retry button fetch again instead of filtering or choosing, and `_durumu_goster` brings the
 * widgets in line with that state.
 */
#include "kasiyer/secim_penceresi.h"

#include "bicim.h"
#include "ceviri.h"
#include "kasiyer/dokunmatik_liste.h"
#include "kasiyer/tuslar.h"
#include "olcek.h"
#include "yazi_yonu.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

const QString SecimPenceresi::YENI = QStringLiteral("_yeni_kayit");

namespace secim_penceresi_ic {

// These roles carry what the delegate paints and the way back from a row to its record.
constexpr int SIRA = Qt::UserRole;          // index of the record in `kayitlar`
constexpr int ETIKET = Qt::UserRole + 1;
constexpr int ALT = Qt::UserRole + 2;

// A row: the main line large, the second line smaller under it, a thin rule below. Every
// row is as high as a two-line row, so the list can lay out thousands of rows at once.
class SatirCizeri : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Both font helpers serve measuring and painting alike, so a size changed here moves the row
    // height and the text together.
    static QFont ust_yazi(const QFont& taban)
    {
        QFont f = taban;
        f.setPixelSize(18);
        f.setWeight(QFont::DemiBold);
        return f;
    }
    static QFont alt_yazi(const QFont& taban)
    {
        QFont f = taban;
        f.setPixelSize(14);
        return f;
    }

    // The index is ignored on purpose: the list is set to uniform item sizes, so a height that
    // depended on the record would be wrong for the other rows. With font heights of 24 and 19 a
    // row is 14 + 24 + 4 + 19 + 14 + 1 = 76 pixels, the last one being for the rule.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex&) const override
    {
        const int h = 14 + QFontMetrics(ust_yazi(o.font)).height() + 4 + QFontMetrics(alt_yazi(o.font)).height() + 14 + 1;
        return QSize(200, h);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const bool secili = o.state & QStyle::State_Selected;
        p->save();
        p->fillRect(o.rect, secili ? QColor(tuslar::YESIL) : QColor(0xff, 0xff, 0xff));
        p->setPen(QColor(0xee, 0xf1, 0xf4));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        // The insets mirror `sizeHint`: 14 above, and 14 plus the rule's pixel below. In a 76
        // pixel row 47 remain, which is 24 for the main line, a gap of 4 and 19 for the second
        // line. Change the numbers in both places.
        const QRect r = o.rect.adjusted(18, 14, -18, -15);
        // Left becomes right in a right-to-left layout, whatever the direction of the record's own
        // text.
        const Qt::Alignment yon = QStyle::visualAlignment(o.direction, Qt::AlignLeft) | Qt::AlignVCenter;
        // Record texts (a partner's name, its code) each in their own direction.
        const QString ust = yazi_yonu::kendi_yonunde(i.data(ETIKET).toString(), o.direction);
        const QString alt = yazi_yonu::kendi_yonunde(i.data(ALT).toString(), o.direction);
        const QFont uf = ust_yazi(o.font);
        const QFont af = alt_yazi(o.font);
        const int uh = QFontMetrics(uf).height();
        p->setFont(uf);
        p->setPen(secili ? QColor(0xff, 0xff, 0xff) : QColor(0x1d, 0x27, 0x33));
        QRect ur = r;
        if (alt.isEmpty())
            ur = r;   // a single line sits in the middle of the row
        else
            ur.setHeight(uh);
        p->drawText(ur, yon, QFontMetrics(uf).elidedText(ust, Qt::ElideRight, ur.width()));
        if (!alt.isEmpty()) {
            QRect ar = r;
            ar.setTop(r.top() + uh + 4);
            p->setFont(af);
            p->setPen(secili ? QColor(0xff, 0xff, 0xff) : QColor(0x6b, 0x6a, 0x66));
            p->drawText(ar, yon, QFontMetrics(af).elidedText(alt, Qt::ElideRight, ar.width()));
        }
        p->restore();
    }
};

QString metin_degeri(const QJsonObject& kayit, const char* anahtar)
{
    return deger_metni(kayit.value(QLatin1String(anahtar)));
}

} // namespace secim_penceresi_ic

namespace spi = secim_penceresi_ic;

// Builds the widgets, then the rows, then the connections, and filters once with an empty query at
// the end so that the first row starts highlighted and the count is filled in. `yeni_dugmesi`
// stays null without a label, so each later use has to check it.
SecimPenceresi::SecimPenceresi(const QString& baslik, const QList<QJsonObject>& kayitlar_, const QString& ipucu,
                               QWidget* ebeveyn, const QString& yeni_etiketi)
    : QDialog(ebeveyn), kayitlar(kayitlar_)
{
    using namespace tuslar;
    setObjectName(QStringLiteral("secimPenceresi"));
    setWindowTitle(baslik);
    setModal(true);
    olcek::pencereyi_sinirla(this);
    // The minimum is capped by the maximum in force: with a maximum width of 600 it becomes 600
    // instead of 720.
    setMinimumSize(std::min(720, maximumWidth()), std::min(640, maximumHeight()));
    setStyleSheet(QStringLiteral("QDialog#secimPenceresi { background: %1; }").arg(ACIK_ZEMIN));

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(20, 18, 20, 18);
    duzen->setSpacing(12);

    baslik_etiketi = new QLabel(baslik, this);
    baslik_etiketi->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700; color: %1;").arg(LACIVERT));
    duzen->addWidget(baslik_etiketi);

    auto* arama_sirasi = new QHBoxLayout;
    arama_sirasi->setSpacing(10);
    arama = new QLineEdit(this);
    arama->setObjectName(QStringLiteral("secimArama"));
    arama->setPlaceholderText(ipucu.isNull() ? C("Aramak için yazın") : ipucu);
    arama->setMinimumHeight(60);
    arama->setClearButtonEnabled(false);
    arama->setStyleSheet(QStringLiteral("QLineEdit { font-size: 20px; background: #ffffff; border: 2px solid #cfd6dd;"
                                        " border-radius: 12px; padding: 6px 14px; }"
                                        "QLineEdit:focus { border-color: %1; }")
                             .arg(YESIL));
    arama_sirasi->addWidget(arama, 1);
    klavye_dugmesi = buyuk_dugme(QStringLiteral("⌨"), QStringLiteral("#ffffff"), LACIVERT, 60, this);
    klavye_dugmesi->setFixedSize(84, 60);
    klavye_dugmesi->setToolTip(C("Ekran klavyesini aç"));
    // Buttons and list refuse the focus so that the search box keeps it after a tap and the next
    // key still goes into the search.
    klavye_dugmesi->setFocusPolicy(Qt::NoFocus);
    klavye_dugmesi->setAutoDefault(false);
    arama_sirasi->addWidget(klavye_dugmesi);
    duzen->addLayout(arama_sirasi);

    liste = new QListWidget(this);
    liste->setObjectName(QStringLiteral("secimListesi"));
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one row and reuse its size, which holds only while the delegate gives
    // every row the same height.
    liste->setUniformItemSizes(true);
    // The view does not take ownership of a delegate; the parent passed here is what deletes it.
    liste->setItemDelegate(new spi::SatirCizeri(liste));
    liste->setFocusPolicy(Qt::NoFocus);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dokunmatik_liste::kur(liste);
    liste->setStyleSheet(QStringLiteral("QListWidget { background: #ffffff; border: 1px solid #dfe4ea; border-radius: 14px;"
                                        " font-size: 18px; outline: none; }"));
    duzen->addWidget(liste, 1);

    sayi_etiketi = new QLabel(this);
    sayi_etiketi->setStyleSheet(QStringLiteral("font-size: 13px; color: #888780;"));
    duzen->addWidget(sayi_etiketi);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(12);
    vazgec_dugmesi = buyuk_dugme(C("Vazgeç"), QStringLiteral("#444441"), QStringLiteral("#e2e0d9"), 62, this);
    alt->addWidget(vazgec_dugmesi);
    if (!yeni_etiketi.isEmpty()) {
        yeni_dugmesi = buyuk_dugme(yeni_etiketi, QStringLiteral("#ffffff"), LACIVERT, 62, this);
        alt->addWidget(yeni_dugmesi);
    }
    yeniden_dugmesi = buyuk_dugme(C("Yeniden dene"), QStringLiteral("#ffffff"), LACIVERT, 62, this);
    yeniden_dugmesi->hide();
    alt->addWidget(yeniden_dugmesi);
    sec_dugmesi = buyuk_dugme(C("Seç"), QStringLiteral("#ffffff"), YESIL, 62, this);
    alt->addWidget(sec_dugmesi, 1);
    // The new-record button may be null in this list. Auto-default is turned off so that the
    // dialog does not pick one of these buttons for Enter.
    for (QPushButton* d : {vazgec_dugmesi, yeni_dugmesi, yeniden_dugmesi, sec_dugmesi}) {
        if (!d)
            continue;
        d->setFixedHeight(62);
        d->setFocusPolicy(Qt::NoFocus);
        d->setAutoDefault(false);
        d->setDefault(false);
    }
    duzen->addLayout(alt);

    _satirlari_kur();

    connect(arama, &QLineEdit::textChanged, this, [this](const QString& metin) {
        // Typing asks for a missing list again; a loaded one is never fetched here.
        if (durum_.alinamadi_mi())
            _yeniden_dene(true);
        else
            _suz(metin);
    });
    connect(yeniden_dugmesi, &QPushButton::clicked, this, [this] { _yeniden_dene(); });
    connect(klavye_dugmesi, &QPushButton::clicked, this, &SecimPenceresi::_klavyeyi_ac);
    connect(vazgec_dugmesi, &QPushButton::clicked, this, &QDialog::reject);
    connect(sec_dugmesi, &QPushButton::clicked, this, &SecimPenceresi::_secileni_al);
    if (yeni_dugmesi)
        connect(yeni_dugmesi, &QPushButton::clicked, this, &SecimPenceresi::_yeni_iste);
    connect(liste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* oge) {
        if (oge)
            liste->setCurrentItem(oge);
        _secileni_al();
    });
    arama->installEventFilter(this);

    // No failure can be recorded yet at this point; a caller reports one through `alinamadi` after
    // construction.
    _suz(QString());
    arama->setFocus();
}

std::optional<QJsonObject> SecimPenceresi::al(const QString& baslik, const QList<QJsonObject>& kayitlar,
                                              const QString& ipucu, QWidget* ebeveyn, const QString& yeni_etiketi)
{
    return al(baslik, liste_durumu::Liste{kayitlar, std::nullopt, {}}, ipucu, ebeveyn, yeni_etiketi);
}

// A failure is handed over before `exec`, so the window already opens in its missing state. Both
// places that accept the dialog set `sonuc` first, so an accepted dialog has a value to return.
std::optional<QJsonObject> SecimPenceresi::al(const QString& baslik, const liste_durumu::Liste& liste, const QString& ipucu,
                                              QWidget* ebeveyn, const QString& yeni_etiketi)
{
    SecimPenceresi p(baslik, liste.kayitlar, ipucu, ebeveyn, yeni_etiketi);
    if (liste.hata)
        p.alinamadi(*liste.hata, liste.yukleyici);
    if (p.exec() != QDialog::Accepted)
        return std::nullopt;
    return p.sonuc;
}

// Row i, `aranan_metinler_[i]` and `kayitlar[i]` must belong together, because `_suz` looks the
// search text up by row number. Run it after every change of `kayitlar`, and then filter again,
// since new rows start out visible with no highlight chosen here.
void SecimPenceresi::_satirlari_kur()
{
    liste->clear();
    aranan_metinler_.clear();
    aranan_metinler_.reserve(kayitlar.size());
    for (int i = 0; i < kayitlar.size(); ++i) {
        const QJsonObject& k = kayitlar[i];
        const QString etiket = spi::metin_degeri(k, "etiket");
        const QString alt_metin = spi::metin_degeri(k, "alt");
        // "Soğan" with the second line "P-12" is kept as "sogan p-12", so the query "an p" matches
        // across the blank.
        aranan_metinler_ << _sadelestir(etiket + QLatin1Char(' ') + alt_metin);
        // The delegate paints from the two text roles set below, not from this display text.
        auto* oge = new QListWidgetItem(alt_metin.isEmpty() ? etiket : etiket + QLatin1Char('\n') + alt_metin);
        oge->setData(spi::SIRA, i);
        oge->setData(spi::ETIKET, etiket);
        oge->setData(spi::ALT, alt_metin);
        liste->addItem(oge);
    }
}

void SecimPenceresi::alinamadi(const QString& hata, liste_durumu::Yukleyici yukleyici)
{
    kayitlar.clear();
    _satirlari_kur();
    durum_.alinamadi(hata, std::move(yukleyici));
    _durumu_goster();
}

// When no list comes back, the rows stay as they are and only the state is shown again. `yazarken`
// tells `durum_` that the attempt comes from typing and not from an explicit request.
void SecimPenceresi::_yeniden_dene(bool yazarken)
{
    if (const std::optional<QList<QJsonObject>> gelen = durum_.yeniden_dene(yazarken)) {
        kayitlar = *gelen;
        _satirlari_kur();
    }
    _durumu_goster();
}

// The count label doubles as the failure label, so its style is set in both branches. Once the
// list is there, the text in the box is applied at once, which covers what was typed while the
// list was missing.
void SecimPenceresi::_durumu_goster()
{
    const bool eksik = durum_.alinamadi_mi();
    yeniden_dugmesi->setVisible(eksik);
    // What could not be looked up is never offered as new.
    if (yeni_dugmesi)
        yeni_dugmesi->setVisible(!eksik);
    sec_dugmesi->setEnabled(!eksik);
    if (!eksik) {
        sayi_etiketi->setStyleSheet(QStringLiteral("font-size: 13px; color: #888780;"));
        _suz(arama->text());
        return;
    }
    sayi_etiketi->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; color: %1;").arg(tuslar::KIRMIZI));
    sayi_etiketi->setWordWrap(true);
    sayi_etiketi->setText(liste_durumu::alinamadi_metni(durum_.hata()));
}

// Letters are swapped before lowering because Unicode lowers "İ" to an i followed by a combining
// dot and leaves "ı" as it is, and neither would match a plain i. "IŞIK" becomes "ISIK" and then
// "isik", the same as "ışık". Records and queries must both pass through here.
QString SecimPenceresi::_sadelestir(const QString& metin)
{
    static const QList<std::pair<QChar, QChar>> HARFLER{
        {u'ı', u'i'}, {u'İ', u'i'}, {u'Ğ', u'G'}, {u'ğ', u'g'}, {u'Ü', u'U'}, {u'ü', u'u'}, {u'Ş', u'S'},
        {u'ş', u's'}, {u'Ö', u'O'}, {u'ö', u'o'}, {u'Ç', u'C'}, {u'ç', u'c'}, {u'Â', u'A'}, {u'â', u'a'},
        {u'Î', u'I'}, {u'î', u'i'}, {u'Û', u'U'}, {u'û', u'u'}};
    QString s = metin;
    for (QChar& c : s) {
        if (c.unicode() < 0x80)
            continue;
        for (const auto& [eski, yeni] : HARFLER)
            if (c == eski) {
                c = yeni;
                break;
            }
    }
    // QString lowers by the Unicode tables, never by a locale: "I" becomes "i".
    return s.toLower().trimmed();
}

// An empty or blank query shows every row. The highlight moves to the first match on each call, so
// an earlier choice does not survive further typing.
void SecimPenceresi::_suz(const QString& metin)
{
    const QString aranan = _sadelestir(metin);
    int gorunen = 0;
    int ilk = -1;
    // Painting is held back while rows are hidden one by one, so the list is redrawn once for the
    // whole search.
    liste->setUpdatesEnabled(false);
    for (int i = 0; i < liste->count(); ++i) {
        const bool goster = aranan.isEmpty() || aranan_metinler_[i].contains(aranan);
        liste->setRowHidden(i, !goster);
        if (goster) {
            ++gorunen;
            if (ilk < 0)
                ilk = i;
        }
    }
    liste->setUpdatesEnabled(true);
    if (ilk >= 0) {
        liste->setCurrentRow(ilk);
        liste->scrollToItem(liste->item(ilk));
    } else {
        // With no match the highlight is removed, which leaves "Seç" with nothing to take.
        liste->setCurrentRow(-1);
        liste->clearSelection();
    }
    sayi_etiketi->setText(gorunen ? Cn("{d1} kayıt", gorunen, {{QStringLiteral("d1"), QString::number(gorunen)}})
                                  : C("Eşleşen kayıt yok"));
}

QList<QJsonObject> SecimPenceresi::gorunen_kayitlar() const
{
    QList<QJsonObject> l;
    for (int i = 0; i < liste->count(); ++i)
        if (!liste->isRowHidden(i))
            l << kayitlar.value(liste->item(i)->data(spi::SIRA).toInt());
    return l;
}

// Ignores a row that does not exist or is hidden by the search. The result is stored before
// `accept`, because `al` reads it as soon as the dialog has ended.
void SecimPenceresi::_al(int satir)
{
    QListWidgetItem* oge = liste->item(satir);
    if (!oge || liste->isRowHidden(satir))
        return;
    sonuc = kayitlar.value(oge->data(spi::SIRA).toInt());
    accept();
}

// With no row shown it does nothing and the window stays open.
void SecimPenceresi::_ilkini_sec()
{
    for (int i = 0; i < liste->count(); ++i)
        if (!liste->isRowHidden(i)) {
            _al(i);
            return;
        }
}

void SecimPenceresi::_secileni_al()
{
    QListWidgetItem* oge = liste->currentItem();
    // An item can be current without being selected; only a row the cashier sees highlighted is
    // taken.
    if (!oge || !oge->isSelected())
        return;
    _al(liste->row(oge));
}

void SecimPenceresi::_yeni_iste()
{
    if (durum_.alinamadi_mi())
        return;
    // The text is passed on as typed apart from the outer blanks, not folded, so "Soğan " gives
    // "Soğan" and a new record can keep its Turkish letters.
    sonuc = QJsonObject{{YENI, true}, {QStringLiteral("aranan"), arama->text().trimmed()}};
    accept();
}

void SecimPenceresi::_klavyeyi_ac()
{
    const auto metin = EkranKlavyesi::al(C("Arama"), arama->text(), this);
    if (!metin)
        return;
    // A search given on the keyboard asks again for a missing list, the same text too.
    if (durum_.alinamadi_mi()) {
        // Without the blocker a changed text would start a fetch through `textChanged` and the
        // call below would start another. That explicit call is needed because setting the same
        // text emits no signal.
        const QSignalBlocker sessiz(arama);
        arama->setText(*metin);
        _yeniden_dene();
    } else {
        // The filtering follows from `textChanged`, so no direct call is needed.
        arama->setText(*metin);
    }
}

bool SecimPenceresi::eventFilter(QObject* nesne, QEvent* olay)
{
    // Enter in the search box takes the first row; it never reaches a button.
    if (nesne == arama && olay->type() == QEvent::KeyPress) {
        // Return is the key on the main block and Enter the one on the number pad; both count.
        // Returning true ends the event here, while other keys pass on to the box as usual.
        const int k = static_cast<QKeyEvent*>(olay)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (durum_.alinamadi_mi())
                _yeniden_dene();
            else
                _ilkini_sec();
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}
