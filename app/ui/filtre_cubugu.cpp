/*
 * Builds a filter bar from a list of field descriptions and tests table rows against what its
 * controls hold. Each field becomes a date range, a number range or a pick box with completion,
 * and a change in them or in the search box is passed on as `degisti`. Filtering reads the
 * controls once into a `Suzgec` and holds the rows against that snapshot. The choices of the pick
 * boxes come from the rows themselves: distinct values are gathered per column, kept sorted, and
 * written with signals blocked so that a refill does not look like a user's change. The sort order
 * is shared by gathering, merging and the lookup of the earlier choice, so it must stay the same
 * in all three.
 */
#include "filtre_cubugu.h"

#include "bicim.h"
#include "ikon.h"
#include "tarih_alani.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringListModel>
#include <algorithm>
#include <iterator>
#include <thread>
#include <vector>

namespace filtre_cubugu_ic {

QLabel* aciklama(const QString& metin, int piksel, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    l->setStyleSheet(QStringLiteral("color: #97958d; font-size: %1px;").arg(piksel));
    return l;
}

// Two controls with their captions above and "arası" between them; `yap` makes each control
// in the box (a control made elsewhere and moved in would be styled and measured again).
template <class T, class Yap>
QWidget* aralik_kutusu(const QString& ilk_baslik, T*& ilk, const QString& ikinci_baslik, T*& ikinci, QWidget* ust, Yap yap)
{
    // Captions stand in row 0 over columns 0 and 2, the controls in row 1 with "arası" between
    // them in column 1.
    auto* kutu = new QWidget(ust);
    auto* izgara = new QGridLayout(kutu);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setHorizontalSpacing(6);
    izgara->setVerticalSpacing(1);
    izgara->addWidget(aciklama(ilk_baslik, 10, kutu), 0, 0, Qt::AlignHCenter);
    izgara->addWidget(aciklama(ikinci_baslik, 10, kutu), 0, 2, Qt::AlignHCenter);
    // `ilk` and `ikinci` are references to the caller's pointers, so the caller can reach the
    // controls later while the box, as their parent, owns them.
    ilk = yap(kutu);
    ikinci = yap(kutu);
    izgara->addWidget(ilk, 1, 0);
    izgara->addWidget(aciklama(C("arası"), 11, kutu), 1, 1);
    izgara->addWidget(ikinci, 1, 2);
    return kutu;
}

QLabel* alan_etiketi(const QString& metin, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    // One width for the column, wider where a language's caption needs it.
    l->setFixedWidth(std::max(ETIKET_GENISLIGI, l->sizeHint().width()));
    // Trailing is mirrored by Qt in a right-to-left layout, so the caption stays against its
    // control in both directions.
    l->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    return l;
}

} // namespace filtre_cubugu_ic

// ----- pick box ---------------------------------------------------------------------

SecimKutusu::SecimKutusu(QWidget* parent, const QString& ipucu, int genislik) : QComboBox(parent)
{
    // This comes first because a combo box has no line edit until it is editable, and the lines
    // below use `lineEdit()`.
    setEditable(true);
    // Without this, Enter would add the typed text to the entries.
    setInsertPolicy(QComboBox::NoInsert);
    setFixedWidth(genislik);
    lineEdit()->setPlaceholderText(ipucu.isEmpty() ? C(TUMU) : ipucu);
    tamamlayici_ = new QCompleter(model(), this);
    tamamlayici_->setCaseSensitivity(Qt::CaseInsensitive);
    tamamlayici_->setFilterMode(Qt::MatchContains);
    tamamlayici_->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(tamamlayici_);
    // The completion list is watched from the first time the box is reached for (see
    // eventFilter): made here, its list view would be built for every box of every report.
    lineEdit()->installEventFilter(this);
}

void SecimKutusu::girdileri_yaz(const QStringList& girdiler)
{
    // The combo's own model makes an item per entry (some 0.2 s for a slip-number list of a
    // three-year business); a list model takes the list as it is. The completer follows the
    // combo's model.
    if (!liste_) {
        liste_ = new QStringListModel(this);
        setModel(liste_);
        tamamlayici_->setModel(liste_);
    }
    // Replacing the list resets the model, so an earlier choice cannot be expected to survive;
    // `secenekleri_yaz` reads it before this call and puts it back after.
    liste_->setStringList(girdiler);
}

// Clears the index and the text, since freely typed text need not belong to an entry. The empty
// box then shows its placeholder and stands for no filter.
void SecimKutusu::bosalt()
{
    setCurrentIndex(-1);
    clearEditText();
}

// An empty box and the "Tümü" entry both give an empty text, which callers take as no filter.
// Other text is returned as it stands, whether or not it is an entry, and the row test compares it
// with the whole cell: "Ank" does not pass a row holding "Ankara".
QString SecimKutusu::secili_deger() const
{
    const QString t = currentText().trimmed();
    return t == C(TUMU) ? QString() : t;
}

// Finds the entry a Tab or Enter should take, in falling order of certainty: the highlighted row
// of the open list, the completer's current completion, then the first entry containing the typed
// text. Empty means there is nothing to take and the key keeps its usual effect.
QString SecimKutusu::alinacak_metin() const
{
    QAbstractItemView* liste = tamamlayici_->popup();
    if (liste->isVisible() && liste->currentIndex().isValid())
        return liste->currentIndex().data(Qt::DisplayRole).toString();
    const QString yazilan = lineEdit()->text().trimmed().toLower();
    // An empty box has nothing to take: Tab moves on as usual.
    if (yazilan.isEmpty())
        return {};
    // An empty prefix matches every entry, so the completion would then be the first of the list
    // whatever the box shows.
    if (!tamamlayici_->completionPrefix().isEmpty()) {
        const QString tamamlama = tamamlayici_->currentCompletion();
        if (!tamamlama.isEmpty())
            return tamamlama;
    }
    // Matching is anywhere in the entry and the list order decides: with "Adana" before "Ankara",
    // typing "an" takes "Adana".
    for (int i = 0; i < count(); ++i)
        if (itemText(i).toLower().contains(yazilan))
            return itemText(i);
    return {};
}

// Returns true when the key is used up here; the callers then stop the event, so Tab does not move
// the focus and Enter goes no further. False leaves the event to Qt.
bool SecimKutusu::tusu_isle(QKeyEvent* tus)
{
    if (tus->key() != Qt::Key_Tab && tus->key() != Qt::Key_Return && tus->key() != Qt::Key_Enter)
        return false;
    // Enter on the number pad carries the keypad modifier and is accepted; a combination such as
    // Ctrl+Enter is left alone.
    if (tus->modifiers() & ~(Qt::KeypadModifier))
        return false;
    const QString metin = alinacak_metin();
    if (metin.isEmpty())
        return false;
    tamamlayici_->popup()->hide();
    // Taking "Tümü" empties the box instead of writing the word into it, so the placeholder is
    // seen.
    if (metin == C(TUMU)) {
        bosalt();
    } else {
        // `MatchFixedString` ignores case, so with both "ankara" and "Ankara" in the list the
        // index may land on the other spelling. Writing the text afterwards keeps the one that was
        // taken.
        const int i = findText(metin, Qt::MatchFixedString);
        if (i >= 0)
            setCurrentIndex(i);
        setEditText(metin);
    }
    return true;
}

bool SecimKutusu::event(QEvent* olay)
{
    // Tab is taken for focus changes before keyPressEvent sees it.
    if (olay->type() == QEvent::KeyPress && tusu_isle(static_cast<QKeyEvent*>(olay)))
        return true;
    return QComboBox::event(olay);
}

bool SecimKutusu::eventFilter(QObject* nesne, QEvent* olay)
{
    // The list can only open on typing into the box or on a key there, which all come after
    // one of these.
    if (!liste_izleniyor_ && nesne == lineEdit()
        && (olay->type() == QEvent::FocusIn || olay->type() == QEvent::KeyPress || olay->type() == QEvent::InputMethod)) {
        liste_izleniyor_ = true;
        // `popup()` builds the list view on its first call. Qt calls the filter installed last
        // first, so keys arrive here before the completer's own handling of them.
        tamamlayici_->popup()->installEventFilter(this);
    }
    // An open completion list receives the keys itself, so both it and the line edit are watched.
    if (olay->type() == QEvent::KeyPress && (nesne == lineEdit() || nesne == tamamlayici_->popup())) {
        if (tusu_isle(static_cast<QKeyEvent*>(olay)))
            return true;
    }
    if (nesne == lineEdit() && olay->type() == QEvent::MouseButtonPress) {
        // A click into a filled box selects its text, so typing replaces it.
        if (!lineEdit()->text().isEmpty() && !lineEdit()->hasSelectedText()) {
            // The press is stopped after selecting, because the line edit's own handling would set
            // the cursor and drop the selection. With text already selected the click passes
            // through, so a second click can place the cursor.
            lineEdit()->setFocus(Qt::MouseFocusReason);
            lineEdit()->selectAll();
            return true;
        }
    }
    return QComboBox::eventFilter(nesne, olay);
}

// ----- filter bar -------------------------------------------------------------------

FiltreCubugu::FiltreCubugu(const QList<FiltreAlani>& alanlar, QWidget* parent) : QGroupBox(C("Filtreler"), parent)
{
    using namespace filtre_cubugu_ic;
    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(12, 10, 12, 10);
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(8);
    for (int i = 0; i < alanlar.size(); ++i) {
        const FiltreAlani& a = alanlar.at(i);
        // Fields fill the grid row by row, each taking a caption column and a control column. With
        // two fields to a row, field 5 would stand in row 2, columns 2 and 3.
        const int satir = i / SATIR_BASINA;
        const int k = i % SATIR_BASINA;
        izgara->addWidget(alan_etiketi(a.etiket + QLatin1Char(':'), this), satir, 2 * k);
        // Only the pointers of the field's own kind are set. The other methods tell the kind by
        // testing `baslangic`, `en_az` and `secim`, so a new kind needs a pointer of its own and a
        // branch in each of them.
        Kontrol kontrol;
        kontrol.alan = a;
        QWidget* denetim = nullptr;
        if (a.tur == QLatin1String("tarih")) {
            denetim = aralik_kutusu(C("başlangıç"), kontrol.baslangic, C("bitiş"), kontrol.bitis, this, [this](QWidget* kutu) {
                auto* t = new TarihAlani(kutu, true, TARIH_GENISLIGI);
                connect(t, &QDateEdit::dateChanged, this, &FiltreCubugu::degisti);
                return t;
            });
        } else if (a.tur == QLatin1String("sayi")) {
            denetim = aralik_kutusu(C("en az"), kontrol.en_az, C("en çok"), kontrol.en_cok, this, [this](QWidget* kutu) {
                auto* s = new QLineEdit(kutu);
                s->setFixedWidth(SAYI_GENISLIGI);
                s->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
                connect(s, &QLineEdit::textChanged, this, &FiltreCubugu::degisti);
                return s;
            });
            kontrol.en_az->setPlaceholderText(C("en az"));
            kontrol.en_cok->setPlaceholderText(C("en çok"));
        } else {
            // Any `tur` other than "tarih" and "sayi" ends up as a pick box.
            kontrol.secim = new SecimKutusu(this);
            // The edit text changes both on typing and on choosing an entry, so this one signal
            // covers both.
            connect(kontrol.secim, &QComboBox::editTextChanged, this, &FiltreCubugu::degisti);
            denetim = kontrol.secim;
        }
        izgara->addWidget(denetim, satir, 2 * k + 1, Qt::AlignLeading | Qt::AlignVCenter);
        kontroller_ << kontrol;
    }
    // Rounds up to the first row below the fields: five fields at two to a row use rows 0 to 2,
    // and (5 + 1) / 2 gives row 3.
    const int arama_satiri = int((alanlar.size() + SATIR_BASINA - 1) / SATIR_BASINA);
    izgara->addWidget(alan_etiketi(C("Ara:"), this), arama_satiri, 0);
    arama_ = new QLineEdit(this);
    arama_->setPlaceholderText(C("Tüm sütunlarda ara..."));
    arama_->setClearButtonEnabled(true);
    connect(arama_, &QLineEdit::textChanged, this, &FiltreCubugu::degisti);
    izgara->addWidget(arama_, arama_satiri, 1, 1, 2);
    auto* temizle_dugmesi = new QPushButton(ikon(QStringLiteral("eraser"), QColor(0x5f, 0x5e, 0x5a)), C("  Filtreleri temizle"), this);
    temizle_dugmesi->setFixedWidth(std::max(160, temizle_dugmesi->sizeHint().width()));
    connect(temizle_dugmesi, &QPushButton::clicked, this, &FiltreCubugu::temizle);
    izgara->addWidget(temizle_dugmesi, arama_satiri, 3, Qt::AlignLeading | Qt::AlignVCenter);
    // The empty column after the last control takes the spare width, so the controls stay together
    // at the leading side.
    izgara->setColumnStretch(2 * SATIR_BASINA, 1);
}

// Reads a date by its separator: a dash means year first, a dot means day first, so "2025-03-07"
// and "07.03.2025" are the same day. Anything else, a blank text included, gives no date.
std::optional<QDate> FiltreCubugu::_tarihe_cevir(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QStringList parcalar;
    bool yil_basta = false;
    if (t.contains(QLatin1Char('-'))) {
        parcalar = t.split(QLatin1Char('-'));
        yil_basta = true;
    } else if (t.contains(QLatin1Char('.'))) {
        parcalar = t.split(QLatin1Char('.'));
    } else {
        return std::nullopt;
    }
    // Pieces after the third are ignored, so "07.03.2025." with its closing dot still reads. A
    // time after the day does not: in "2025-03-07 14:30" the third piece is "07 14:30", which is
    // no integer.
    if (parcalar.size() < 3)
        return std::nullopt;
    int sayi[3];
    for (int i = 0; i < 3; ++i) {
        bool tamam = false;
        sayi[i] = parcalar.at(i).trimmed().toInt(&tamam);
        if (!tamam)
            return std::nullopt;
    }
    const QDate d = yil_basta ? QDate(sayi[0], sayi[1], sayi[2]) : QDate(sayi[2], sayi[1], sayi[0]);
    // Rejects days the calendar lacks, such as "31.02.2025".
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Blanks are removed inside the text too, so "1 250" reaches `girdi_oku` as "1250". Cells and the
// typed bounds both go through here and so are read by the same rule. The expression is static
// because this runs for each tested cell.
std::optional<Ondalik> FiltreCubugu::_sayiya_cevir(const QString& metin)
{
    static const QRegularExpression bosluk(QStringLiteral("\\s"));
    QString t = metin;
    t.remove(bosluk);
    return girdi_oku(t);
}

// The controls' state read once: what every row is then held against.
struct FiltreCubugu::Suzgec {
    // One shape for both kinds of range: dates use `bas` and `bit`, numbers `alt` and `ust`, and
    // the other pair stays empty. An empty bound is open on that side. `_suzgec` fills the fields
    // by position, and the two of a pair share a type, so swapping them would compile and turn the
    // range round.
    struct Aralik {
        int kolon;
        std::optional<QDate> bas, bit;
        std::optional<Ondalik> alt, ust;
    };
    struct Secim {
        int kolon;
        QString deger;
    };
    QString aranan;
    QList<Aralik> tarihler, sayilar;
    QList<Secim> secimler;

    // A row passes only when every criterion holds. `aranan_metni` may be null, and the row is
    // then joined and lowered here; when given, it must already be in lower case, because it is
    // compared as it is with the lowered search text. A criterion whose column the row does not
    // have is skipped and does not reject the row.
    bool gecer_mi(const QStringList& satir, const QString* aranan_metni) const
    {
        if (!aranan.isEmpty()) {
            // The cells are joined with a space, so a search can run over neighbours: "ali veli"
            // finds a row with the cells "Ali" and "Veli".
            if (aranan_metni ? !aranan_metni->contains(aranan) : !satir.join(QLatin1Char(' ')).toLower().contains(aranan))
                return false;
        }
        for (const Aralik& a : tarihler) {
            if (a.kolon < 0 || a.kolon >= satir.size())
                continue;
            const std::optional<QDate> d = _tarihe_cevir(satir.at(a.kolon).trimmed());
            // Both ends belong to the range. A cell that reads as no date fails as soon as either
            // bound is set; the number ranges below work the same way.
            if (a.bas && (!d || *d < *a.bas))
                return false;
            if (a.bit && (!d || *d > *a.bit))
                return false;
        }
        for (const Aralik& a : sayilar) {
            if (a.kolon < 0 || a.kolon >= satir.size())
                continue;
            const std::optional<Ondalik> n = _sayiya_cevir(satir.at(a.kolon).trimmed());
            if (a.alt && (!n || *n < *a.alt))
                return false;
            if (a.ust && (!n || *n > *a.ust))
                return false;
        }
        for (const Secim& s : secimler) {
            if (s.kolon < 0 || s.kolon >= satir.size())
                continue;
            // The whole cell must equal the choice, without regard to case.
            if (satir.at(s.kolon).trimmed().compare(s.deger, Qt::CaseInsensitive) != 0)
                return false;
        }
        return true;
    }
};

// Takes over only criteria that are set, so an untouched control costs nothing per row. A range
// with one readable bound is kept with the other side open; with none it is left out.
FiltreCubugu::Suzgec FiltreCubugu::_suzgec() const
{
    Suzgec s;
    s.aranan = arama_->text().trimmed().toLower();
    for (const Kontrol& k : kontroller_) {
        if (k.baslangic) {
            const std::optional<QDate> bas = k.baslangic->tarih();
            const std::optional<QDate> bit = k.bitis->tarih();
            if (bas || bit)
                s.tarihler.append({k.alan.kolon, bas, bit, std::nullopt, std::nullopt});
        } else if (k.en_az) {
            const std::optional<Ondalik> alt = _sayiya_cevir(k.en_az->text());
            const std::optional<Ondalik> ust = _sayiya_cevir(k.en_cok->text());
            if (alt || ust)
                s.sayilar.append({k.alan.kolon, std::nullopt, std::nullopt, alt, ust});
        } else if (k.secim) {
            const QString secilen = k.secim->secili_deger();
            if (!secilen.isEmpty())
                s.secimler.append({k.alan.kolon, secilen});
        }
    }
    return s;
}

// Reads all the controls again on each call; for many rows `filtrele` or `gecenler` does that
// once.
bool FiltreCubugu::satir_gecer_mi(const QStringList& satir) const
{
    return _suzgec().gecer_mi(satir, nullptr);
}

QList<QStringList> FiltreCubugu::filtrele(const QList<QStringList>& satirlar) const
{
    const Suzgec suzgec = _suzgec();
    QList<QStringList> r;
    for (const QStringList& s : satirlar)
        if (suzgec.gecer_mi(s, nullptr))
            r << s;
    return r;
}

// Gives the positions of the passing rows in rising order. Entry i of `aranan_metinler` must be
// the lowered search text of row i; a list of another length is ignored and the rows are joined
// one by one instead.
QVector<int> FiltreCubugu::gecenler(const QList<QStringList>& satirlar, const QStringList& aranan_metinler) const
{
    const Suzgec suzgec = _suzgec();
    const bool hazir = aranan_metinler.size() == satirlar.size();
    QVector<int> r;
    for (int i = 0; i < satirlar.size(); ++i)
        if (suzgec.gecer_mi(satirlar.at(i), hazir ? &aranan_metinler.at(i) : nullptr))
            r.append(i);
    return r;
}

// Collects the distinct trimmed values of a column, blanks left out. It works on its arguments
// alone, which lets `secenekleri_tazele` run it on several threads.
QStringList FiltreCubugu::secim_degerleri(const QList<QStringList>& satirlar, int kolon)
{
    QSet<QString> gorulen;
    // Equal texts standing on rows after each other are mostly one shared string by now.
    const QString* ustteki = nullptr;
    for (const QStringList& s : satirlar) {
        if (kolon < 0 || kolon >= s.size())
            continue;
        const QString& h = s.at(kolon);
        // Same address and length mean the same text, so the trimming and hashing are skipped.
        // Equal texts stored apart get past this test and are caught by the set.
        if (ustteki && h.constData() == ustteki->constData() && h.size() == ustteki->size())
            continue;
        ustteki = &h;
        QString v = h.trimmed();
        if (!v.isEmpty())
            gorulen.insert(std::move(v));
    }
    QStringList degerler(gorulen.cbegin(), gorulen.cend());
    // `degerleri_birlestir` and the lookup in `secenekleri_yaz` need exactly this case-sensitive
    // order.
    degerler.sort(Qt::CaseSensitive);
    return degerler;
}

// Merges lists that are each sorted as `secim_degerleri` leaves them and free of repeats.
// `set_union` keeps a value found in both once: "a", "c" with "b", "c" gives "a", "b", "c". Five
// lists become three, then two, then one; no lists give an empty result.
QStringList FiltreCubugu::degerleri_birlestir(std::vector<QStringList> listeler)
{
    // Neighbours merged two by two until one is left: each value is moved some log2(pieces)
    // times, against sorting all of them again.
    while (listeler.size() > 1) {
        std::vector<QStringList> sonraki;
        sonraki.reserve((listeler.size() + 1) / 2);
        for (size_t i = 0; i + 1 < listeler.size(); i += 2) {
            QStringList& a = listeler[i];
            QStringList& b = listeler[i + 1];
            QStringList birlesik;
            birlesik.reserve(a.size() + b.size());
            std::set_union(std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()), std::make_move_iterator(b.begin()),
                           std::make_move_iterator(b.end()), std::back_inserter(birlesik));
            // The emptied sources are released at once, so old and new lists do not pile up during
            // a round.
            a = QStringList();
            b = QStringList();
            sonraki.push_back(std::move(birlesik));
        }
        // With an odd count the last list has no partner and goes to the next round as it is.
        if (listeler.size() % 2)
            sonraki.push_back(std::move(listeler.back()));
        listeler = std::move(sonraki);
    }
    return listeler.empty() ? QStringList() : std::move(listeler.front());
}

// A column appears twice when two pick boxes stand for it; `secenekleri_yaz` counts on that.
QList<int> FiltreCubugu::secim_sutunlari() const
{
    QList<int> r;
    for (const Kontrol& k : kontroller_)
        if (k.secim)
            r << k.alan.kolon;
    return r;
}

void FiltreCubugu::secenekleri_tazele(const QList<QStringList>& satirlar)
{
    // With hundreds of thousands of rows each column is gathered on a thread of its own.
    const QList<int> sutunlar = secim_sutunlari();
    // Sized before a thread starts and not resized while they run: each thread writes only its own
    // element, so no lock is needed.
    std::vector<QStringList> sutun_degerleri(size_t(sutunlar.size()));
    auto topla = [&](size_t j) { sutun_degerleri[j] = secim_degerleri(satirlar, sutunlar.at(qsizetype(j))); };
    if (satirlar.size() < 20000 || sutunlar.size() < 2) {
        for (size_t j = 0; j < sutun_degerleri.size(); ++j)
            topla(j);
    } else {
        std::vector<std::thread> iplikler;
        // Threads start from the second column, as the calling thread gathers the first itself.
        // All are joined before the results are read and before the locals captured by reference
        // go away.
        for (size_t j = 1; j < sutun_degerleri.size(); ++j)
            iplikler.emplace_back(topla, j);
        topla(0);
        for (std::thread& t : iplikler)
            t.join();
    }
    QMap<int, QStringList> degerler;
    for (size_t j = 0; j < sutun_degerleri.size(); ++j)
        degerler.insert(sutunlar.at(qsizetype(j)), std::move(sutun_degerleri[j]));
    secenekleri_yaz(std::move(degerler));
}

// Each list must be sorted as `secim_degerleri` leaves it. A column missing from the map leaves
// its box with "Tümü" alone.
void FiltreCubugu::secenekleri_yaz(QMap<int, QStringList> degerler)
{
    const QList<int> sutunlar = secim_sutunlari();
    for (const Kontrol& k : kontroller_) {
        if (!k.secim)
            continue;
        const QString onceki = k.secim->secili_deger();
        // The values become the entries after "Tümü" in place: a copy of a hundred thousand
        // texts, each header touched, cost tens of milliseconds. (A column of two boxes is
        // copied for the first.)
        QStringList girdiler = sutunlar.count(k.alan.kolon) > 1 ? degerler.value(k.alan.kolon) : degerler.take(k.alan.kolon);
        girdiler.prepend(C(TUMU));
        // Refilling changes the edit text, which would otherwise send `degisti` for each box. The
        // block ends with this pass of the loop.
        const QSignalBlocker engel(k.secim);
        k.secim->girdileri_yaz(girdiler);
        // The values are sorted: the one chosen before is looked up, not searched for.
        const auto bulunan = std::lower_bound(girdiler.cbegin() + 1, girdiler.cend(), onceki);
        if (!onceki.isEmpty() && bulunan != girdiler.cend() && *bulunan == onceki) {
            // "Tümü" is entry 0 in both the list and the box, so the position found is the box's
            // index. A choice no longer among the values is dropped below, without a signal.
            k.secim->setCurrentIndex(int(bulunan - girdiler.cbegin()));
            k.secim->setEditText(onceki);
        } else {
            k.secim->bosalt();
        }
    }
}

void FiltreCubugu::temizle()
{
    {
        // The blockers must outlive every clearing and be gone before `degisti` is sent, hence the
        // inner block. There are at most two per field and one for the search box, which is what
        // is reserved.
        std::vector<QSignalBlocker> engeller;
        engeller.reserve(size_t(kontroller_.size()) * 2 + 1);
        for (const Kontrol& k : kontroller_) {
            if (k.baslangic) {
                engeller.emplace_back(k.baslangic);
                engeller.emplace_back(k.bitis);
                k.baslangic->temizle();
                k.bitis->temizle();
            } else if (k.en_az) {
                engeller.emplace_back(k.en_az);
                engeller.emplace_back(k.en_cok);
                k.en_az->clear();
                k.en_cok->clear();
            } else if (k.secim) {
                engeller.emplace_back(k.secim);
                k.secim->bosalt();
            }
        }
        engeller.emplace_back(arama_);
        arama_->clear();
    }
    // One redraw for the whole reset, also when nothing was set.
    Q_EMIT degisti();
}

// Describes the set filters in one line, for instance "Tarih: 01.03.2025 – bugün". The words for a
// missing start or end date are wording only; the filter leaves that side open.
QString FiltreCubugu::ozet() const
{
    QStringList parcalar;
    for (const Kontrol& k : kontroller_) {
        const QString bas = k.alan.etiket + QStringLiteral(": ");
        if (k.baslangic) {
            const std::optional<QDate> b = k.baslangic->tarih();
            const std::optional<QDate> s = k.bitis->tarih();
            if (b || s)
                parcalar << bas + (b ? b->toString(QStringLiteral("dd.MM.yyyy")) : C("başlangıç")) + QStringLiteral(" \u2013 ") +
                                (s ? s->toString(QStringLiteral("dd.MM.yyyy")) : C("bugün"));
        } else if (k.en_az) {
            // Number bounds are shown as typed, not as read, with an ellipsis for an empty side.
            const QString alt = k.en_az->text().trimmed();
            const QString ust = k.en_cok->text().trimmed();
            if (!alt.isEmpty() || !ust.isEmpty())
                parcalar << bas + (alt.isEmpty() ? QStringLiteral("\u2026") : alt) + QStringLiteral(" \u2013 ") +
                                (ust.isEmpty() ? QStringLiteral("\u2026") : ust);
        } else if (k.secim) {
            const QString v = k.secim->secili_deger();
            if (!v.isEmpty())
                parcalar << bas + v;
        }
    }
    const QString aranan = arama_->text().trimmed();
    if (!aranan.isEmpty())
        parcalar << C("Arama: {aranan}", {{"aranan", aranan}});
    if (parcalar.isEmpty())
        return C("Filtre uygulanmadı");
    return parcalar.join(QStringLiteral("   \u00b7   "));
}
