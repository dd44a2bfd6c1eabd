#include "search_box.h"

#include "bicim.h"
#include "olcek.h"
#include "yazi_yonu.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringListModel>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace search_box_ic {

const QRegularExpression& bosluklar()
{
    static const QRegularExpression ifade(QStringLiteral("\\s+"));
    return ifade;
}

// What separates the words of a record's search text: white space and the em dash.
inline bool ayirac(QChar c)
{
    return c.isSpace() || c.unicode() == 0x2014;
}

// The score of one typed word against a record's search text that contains it, its first
// occurrence at `ilk`: 0 when the word is one of the text's words, 1 when one of them starts
// with it, 2 otherwise. Read off the occurrences themselves (one at a word's start, ending at
// a word's end) instead of splitting the text into words for every record and keystroke.
int kelime_puani(QStringView metin, QStringView kelime, qsizetype ilk, bool ayiracli)
{
    // A typed word holding a separator is never a word of the text, nor the start of one.
    if (ayiracli)
        return 2;
    int en_iyi = 2;
    for (qsizetype i = ilk; i >= 0; i = metin.indexOf(kelime, i + 1)) {
        if (i > 0 && !ayirac(metin.at(i - 1)))
            continue;
        const qsizetype son = i + kelime.size();
        if (son == metin.size() || ayirac(metin.at(son)))
            return 0;
        en_iyi = 1;
    }
    return en_iyi;
}

// A lower-cased text as it is compared: a capital dotted I lowers to "i" and a combining
// dot, and counts as "i".
QString kucuk_harfli(const QString& metin)
{
    QString s = metin.toLower();
    if (s.contains(QChar(0x0307)))
        s.replace(QStringLiteral("i\u0307"), QStringLiteral("i"));
    return s;
}

// A lower-cased text with the Turkish letters folded to their base letters, character for
// character: "yilmaz" typed on a keyboard without "ı" finds "Yılmaz", "simsek" "Şimşek".
// Gives whether anything changed.
bool katla(QString& s)
{
    bool degisti = false;
    for (QChar& c : s) {
        if (c.unicode() < 0x80)
            continue;
        char16_t y = 0;
        switch (c.unicode()) {
        case u'ı': case u'î': y = u'i'; break;
        case u'ş': y = u's'; break;
        case u'ğ': y = u'g'; break;
        case u'ç': y = u'c'; break;
        case u'ö': y = u'o'; break;
        case u'ü': case u'û': y = u'u'; break;
        case u'â': y = u'a'; break;
        default: break;
        }
        if (y) {
            c = QChar(y);
            degisti = true;
        }
    }
    return degisti;
}

// Label widths by font, shared by every box: an editor with a box per row measures each
// label of its records once, not once per row.
int etiket_genisligi(const QFontMetrics& olcu, const QString& yazi_tipi, const QString& etiket)
{
    static QString onbellek_yazi_tipi;
    static QHash<QString, int> onbellek;
    if (yazi_tipi != onbellek_yazi_tipi || onbellek.size() > 200000) {
        onbellek.clear();
        onbellek_yazi_tipi = yazi_tipi;
    }
    auto bulunan = onbellek.constFind(etiket);
    if (bulunan != onbellek.constEnd())
        return *bulunan;
    const int genislik = olcu.horizontalAdvance(etiket);
    onbellek.insert(etiket, genislik);
    return genislik;
}

// Sees the box's focus loss before the completer does: the completer swallows it while its
// list is open, and leaving the box must decide all the same.
class OdakGozcusu : public QObject
{
public:
    explicit OdakGozcusu(AranabilirKutu* kutu) : QObject(kutu) { kutu->installEventFilter(this); }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() != QEvent::FocusOut)
            return false;
        // A box being destroyed is no longer one and decides nothing.
        if (auto* kutu = qobject_cast<AranabilirKutu*>(nesne))
            kutu->_odak_gidiyor(static_cast<QFocusEvent*>(olay)->reason());
        return false;
    }
};

} // namespace search_box_ic

QString AranabilirKutu::varsayilan_ipucu()
{
    return C("Yazarak ara...");
}

AranabilirKutu::AranabilirKutu(const QString& ipucu, QWidget* ust) : QLineEdit(ust)
{
    setPlaceholderText(ipucu);
    setMinimumHeight(32);

    model_ = new QStringListModel(this);
    tamamlayici_ = new QCompleter(model_, this);
    tamamlayici_->setCaseSensitivity(Qt::CaseInsensitive);
    tamamlayici_->setFilterMode(Qt::MatchContains);
    // The list shows exactly the rows the box put in, in the box's order.
    tamamlayici_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);

    liste_ = new QListView;
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setUniformItemSizes(true);   // thousands of rows are laid out without measuring each
    tamamlayici_->setPopup(liste_);      // the completer owns the list from here
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setTextElideMode(Qt::ElideNone);
    liste_->setMinimumWidth(360);
    // The box runs the list itself: the texts of highlighted rows do not replace what the
    // user typed, and every choice goes through the one decision below.
    tamamlayici_->setWidget(this);
    new search_box_ic::OdakGozcusu(this);   // installed after the completer, so it runs first

    connect(tamamlayici_, QOverload<const QString&>::of(&QCompleter::activated), this,
            [this](const QString& satir) { _listeden_secildi(satir); });
    connect(this, &QLineEdit::textEdited, this, &AranabilirKutu::_duzenlendi);
}

void AranabilirKutu::kayitlari_ayarla(const QList<QJsonObject>& kayitlar)
{
    if (durum_.alinamadi_mi()) {
        durum_.yuklendi();
        _durumu_goster();
    }
    kayitlar_ = kayitlar;
    arananlar_.clear();
    arananlar_.reserve(size_t(kayitlar_.size()));
    std::vector<QString> kucuk;
    kucuk.reserve(size_t(kayitlar_.size()));
    qsizetype uzunluk = 0;
    for (const QJsonObject& kayit : kayitlar_) {
        QString metin = deger_metni(kayit.value(QStringLiteral("arama")));
        if (metin.isEmpty())
            metin = deger_metni(kayit.value(QStringLiteral("etiket")));
        Aranan a;
        a.etiket = deger_metni(kayit.value(QStringLiteral("etiket")));
        a.gorunen = yazi_yonu::kendi_yonunde(a.etiket);
        arananlar_.push_back(std::move(a));
        kucuk.push_back(search_box_ic::kucuk_harfli(metin));
        uzunluk += kucuk.back().size() + 1;
    }
    // The texts as written, then folded in place, character for character (the same
    // positions in both): the folded ones are searched, the written ones tell which
    // matches hold the words as typed.
    harfli_metinler_.clear();
    harfli_metinler_.reserve(uzunluk);
    metinler_.clear();
    metinler_.reserve(uzunluk);
    baslar_.clear();
    baslar_.reserve(kucuk.size() + 1);
    harfli_var_.assign(kucuk.size(), false);
    for (size_t i = 0; i < kucuk.size(); ++i) {
        baslar_.push_back(metinler_.size());
        harfli_metinler_ += kucuk[i];
        harfli_metinler_ += QLatin1Char('\n');
        harfli_var_[i] = search_box_ic::katla(kucuk[i]);
        metinler_ += kucuk[i];
        metinler_ += QLatin1Char('\n');   // white space: never inside a typed word
    }
    baslar_.push_back(metinler_.size());
    // How often each character occurs: a typed word is looked for by its rarest one.
    siklik_.assign(65536, 0);
    for (const QChar c : std::as_const(metinler_))
        ++siklik_[c.unicode()];
    secili_.reset();
    liste_->hide();
    setText(QString());
    // The list as for an empty text: every record, in the given order.
    QList<int> hepsi;
    hepsi.reserve(kayitlar_.size());
    QStringList satirlar;
    satirlar.reserve(kayitlar_.size());
    for (int i = 0; i < kayitlar_.size(); ++i) {
        hepsi.append(i);
        satirlar.append(arananlar_[size_t(i)].gorunen);
    }
    satir_kayitlari_ = hepsi;
    _satirlari_koy(satirlar);
    _genisligi_ayarla(hepsi);
}

void AranabilirKutu::alinamadi(const QString& hata, liste_durumu::Yukleyici yukleyici)
{
    kayitlari_ayarla({});   // ends an earlier missing state: the hint below is the owner's
    sahibin_ipucu_ = placeholderText();
    sahibin_aciklamasi_ = toolTip();
    durum_.alinamadi(hata, std::move(yukleyici));
    _durumu_goster();
}

void AranabilirKutu::_durumu_goster()
{
    if (durum_.alinamadi_mi()) {
        const QString metin = liste_durumu::alinamadi_metni(durum_.hata());
        setPlaceholderText(metin);
        setToolTip(metin);
    } else {
        setPlaceholderText(sahibin_ipucu_);
        setToolTip(sahibin_aciklamasi_);
    }
}

bool AranabilirKutu::yeniden_yukle(bool yazarken)
{
    if (!durum_.alinamadi_mi())
        return true;
    const std::optional<QList<QJsonObject>> gelen = durum_.yeniden_dene(yazarken);
    if (!gelen) {
        _durumu_goster();   // the new failure's text
        return false;
    }
    // The state is loaded already: the owner's hint back.
    _durumu_goster();
    _metni_koruyarak_ayarla(*gelen);
    return true;
}

void AranabilirKutu::eksik_listeyi_doldur(const QList<QJsonObject>& kayitlar)
{
    if (durum_.alinamadi_mi())
        _metni_koruyarak_ayarla(kayitlar);
}

void AranabilirKutu::_metni_koruyarak_ayarla(const QList<QJsonObject>& kayitlar)
{
    const QString metin = text();
    const int imlec = cursorPosition();
    kayitlari_ayarla(kayitlar);
    setText(metin);
    setCursorPosition(imlec);
}

void AranabilirKutu::secili_yap(const QJsonValue& id)
{
    for (const QJsonObject& kayit : kayitlar_) {
        if (kayit.value(QStringLiteral("id")) == id) {
            secili_ = kayit;
            setText(deger_metni(kayit.value(QStringLiteral("etiket"))));
            return;
        }
    }
}

QStringView AranabilirKutu::_metin(int i) const
{
    return QStringView(metinler_).sliced(baslar_[size_t(i)], baslar_[size_t(i) + 1] - baslar_[size_t(i)] - 1);
}

QList<int> AranabilirKutu::_eslesen_kayitlar(const QString& aranan) const
{
    // Matched with the letters folded on both sides; of two matches that score the same,
    // one that holds the words as typed comes first.
    const QString harfli = search_box_ic::kucuk_harfli(aranan);
    QString katli = harfli;
    const bool katlanmis_aranan = search_box_ic::katla(katli);
    const QStringList yazilan = harfli.split(search_box_ic::bosluklar(), Qt::SkipEmptyParts);
    const QStringList kelimeler = katli.split(search_box_ic::bosluklar(), Qt::SkipEmptyParts);
    const QStringView harfli_tum(harfli_metinler_);
    // Whether word j, found folded at `yer` of record `kayit`, is there as typed: mostly
    // right at that place (both texts have the same positions), else anywhere in the record.
    auto aynen_mi = [&](int kayit, qsizetype j, qsizetype yer) {
        const QString& k = yazilan.at(j);
        if (harfli_tum.sliced(yer, k.size()) == k)
            return true;
        return QStringView(harfli_tum)
            .sliced(baslar_[size_t(kayit)], baslar_[size_t(kayit) + 1] - baslar_[size_t(kayit)] - 1)
            .contains(k);
    };
    QList<int> sonuc;
    const int n = int(arananlar_.size());
    if (kelimeler.isEmpty()) {
        sonuc.reserve(n);
        for (int i = 0; i < n; ++i)
            sonuc.append(i);
        return sonuc;
    }
    QList<bool> ayiracli;
    for (const QString& k : kelimeler)
        ayiracli.append(std::any_of(k.begin(), k.end(), search_box_ic::ayirac));
    // The longest word is looked for in all texts at once, by its rarest character (a fast
    // scan of one long text instead of a search per record); the other words only in the
    // records that hold it.
    qsizetype ilk = 0;
    for (qsizetype j = 1; j < kelimeler.size(); ++j)
        if (kelimeler.at(j).size() > kelimeler.at(ilk).size())
            ilk = j;
    const QString& anahtar = kelimeler.at(ilk);
    qsizetype capa = 0;
    for (qsizetype j = 1; j < anahtar.size(); ++j)
        if (siklik_[anahtar.at(j).unicode()] < siklik_[anahtar.at(capa).unicode()])
            capa = j;
    const QChar capa_harfi = anahtar.at(capa);
    const QStringView tum(metinler_);

    // Scores are small (0 to 2 per word): one bucket per score keeps the given order
    // within a score, a stable sort in one pass.
    std::vector<QList<int>> kovalar(size_t(2 * (2 * kelimeler.size() + 1)));
    int kayit = 0;
    qsizetype yer = 0;
    while ((yer = tum.indexOf(capa_harfi, yer)) >= 0) {
        const qsizetype bas = yer - capa;
        while (kayit + 1 < n && baslar_[size_t(kayit) + 1] <= yer)
            ++kayit;
        // A start before the record's own text would take in the line break before it.
        if (bas < baslar_[size_t(kayit)] || bas + anahtar.size() > tum.size() || tum.sliced(bas, anahtar.size()) != anahtar) {
            ++yer;
            continue;
        }
        // This record holds the word: the others, then the score; the scan goes on from the
        // next record.
        const QStringView metin = _metin(kayit);
        // A text without letters to fold holds the words as typed when they have none either.
        const bool harfli_kayit = harfli_var_[size_t(kayit)];
        bool aynen = harfli_kayit ? aynen_mi(kayit, ilk, bas) : !katlanmis_aranan;
        int puan = search_box_ic::kelime_puani(metin, anahtar, bas - baslar_[size_t(kayit)], ayiracli.at(ilk));
        bool hepsi = true;
        for (qsizetype j = 0; j < kelimeler.size() && hepsi; ++j) {
            if (j == ilk)
                continue;
            const qsizetype i = metin.indexOf(kelimeler.at(j));
            if (i < 0) {
                hepsi = false;
            } else {
                puan += search_box_ic::kelime_puani(metin, kelimeler.at(j), i, ayiracli.at(j));
                if (aynen && harfli_kayit)
                    aynen = aynen_mi(kayit, j, baslar_[size_t(kayit)] + i);
            }
        }
        if (hepsi)
            kovalar[size_t(2 * puan + (aynen ? 0 : 1))].append(kayit);
        yer = baslar_[size_t(kayit) + 1];
    }
    qsizetype toplam = 0;
    for (const QList<int>& kova : kovalar)
        toplam += kova.size();
    sonuc.reserve(toplam);
    for (const QList<int>& kova : kovalar)
        sonuc.append(kova);
    return sonuc;
}

void AranabilirKutu::_duzenlendi(const QString& metin)
{
    secili_.reset();
    // Typing asks for a missing list again; a loaded one is never fetched here.
    if (durum_.alinamadi_mi())
        yeniden_yukle(true);
    _listeyi_kur(metin);
}

void AranabilirKutu::_listeyi_kur(const QString& metin, bool goster)
{
    const QString aranan = metin.trimmed().toLower();
    QList<int> sira;
    if (durum_.alinamadi_mi()) {
        sira = {-2};   // what could not be looked up is never offered as new
    } else {
        sira = _eslesen_kayitlar(aranan);
        if (!aranan.isEmpty() && sira.isEmpty())
            sira = {-1};   // the single add-new row
    }
    // The same rows in the same order (a broad text typed on): the list stays as it is.
    if (sira != satir_kayitlari_ || satirlar_.size() != sira.size()) {
        QStringList satirlar;
        satirlar.reserve(sira.size());
        for (int i : sira)
            satirlar.append(i == -2 ? liste_durumu::satir_metni(durum_.hata())
                            : i < 0 ? C(YENI_EKLE_ETIKETI)
                                    : arananlar_[size_t(i)].gorunen);
        satir_kayitlari_ = sira;
        _satirlari_koy(satirlar);
    }
    _genisligi_ayarla(satir_kayitlari_);
    if (metin.isEmpty() && !goster) {
        liste_->hide();
    } else {
        _listeyi_pencereye_bagla();
        tamamlayici_->complete();
    }
}

void AranabilirKutu::_listeyi_pencereye_bagla()
{
    // The completer makes its list a window of its own, out of reach of the style sheet
    // of the window the box sits in (its row rule): the list becomes a popup child of that
    // window, as a combo box's list is.
    QWidget* pencere = window();
    if (pencere == this || liste_->parentWidget() == pencere)
        return;
    const bool gorunur = liste_->isVisible();
    liste_->setParent(pencere, liste_->windowFlags() | Qt::Popup);
    if (gorunur)
        liste_->show();
}

void AranabilirKutu::_satirlari_koy(const QStringList& satirlar)
{
    satirlar_ = satirlar;
    model_->setStringList(satirlar);
}

void AranabilirKutu::_genisligi_ayarla(const QList<int>& sirali)
{
    const QFontMetrics olcu = liste_->fontMetrics();
    const QString yazi_tipi = liste_->font().key();
    if (yazi_tipi != genislik_yazi_tipi_) {
        for (Aranan& a : arananlar_)
            a.genislik = -1;
        genislik_yazi_tipi_ = yazi_tipi;
    }
    int en_genis = 0;
    for (int i : sirali) {
        if (i < 0) {
            const QString satir = i == -2 ? liste_durumu::satir_metni(durum_.hata()) : C(YENI_EKLE_ETIKETI);
            en_genis = qMax(en_genis, olcu.horizontalAdvance(satir));
            continue;
        }
        Aranan& a = arananlar_[size_t(i)];
        if (a.genislik < 0)
            a.genislik = search_box_ic::etiket_genisligi(olcu, yazi_tipi, a.etiket);
        en_genis = qMax(en_genis, a.genislik);
    }
    const int gereken = en_genis + 24 + liste_->verticalScrollBar()->sizeHint().width();
    const int tavan = int(std::floor(olcek::kullanilabilir_alan(this).width() * 0.7));
    const int genislik = qMax(qMin(gereken, tavan), width());
    liste_->setMinimumWidth(genislik);
    liste_->setMaximumWidth(genislik);
}

int AranabilirKutu::_etiketli_kayit(const QString& etiket, Qt::CaseSensitivity duyarlik) const
{
    for (int i = 0; i < kayitlar_.size(); ++i)
        if (arananlar_[size_t(i)].etiket.compare(etiket, duyarlik) == 0)
            return i;
    return -1;
}

void AranabilirKutu::_listeden_secildi(const QString& gorunen_satir, bool odagi_tasi)
{
    // A row shows its label in its own direction; the record is found by the plain label.
    const QString satir = yazi_yonu::sade(gorunen_satir);
    if (durum_.alinamadi_mi()) {
        // The missing list's row: asked again, and the list as it now stands.
        yeniden_yukle();
        _listeyi_kur(text(), true);
        return;
    }
    if (satir == C(YENI_EKLE_ETIKETI)) {
        _yeni_iste(false);
        return;
    }
    const int i = _etiketli_kayit(satir, Qt::CaseSensitive);
    if (i >= 0)
        _sec(i, odagi_tasi);
}

void AranabilirKutu::_sec(int sira, bool odagi_tasi)
{
    const QJsonObject kayit = kayitlar_.at(sira);
    secili_ = kayit;
    liste_->hide();
    setText(arananlar_[size_t(sira)].etiket);
    QPointer<AranabilirKutu> ben(this);
    emit secim_yapildi(kayit);
    if (!ben || !odagi_tasi)
        return;
    // The move to the next field is part of this choice, not a reason for another one.
    const bool onceki = karar_veriliyor_;
    karar_veriliyor_ = true;
    focusNextChild();
    if (ben)
        karar_veriliyor_ = onceki;
}

void AranabilirKutu::_yeni_iste(bool sonraya_birak)
{
    const QString metin = text().trimmed();
    secili_.reset();
    liste_->hide();
    setText(QString());
    if (sonraya_birak) {
        // Asked while the focus is moving: the caller opens a modal card, which must not run
        // in the middle of the focus change.
        QTimer::singleShot(0, this, [this, metin] { emit yeni_kayit_istendi(metin); });
    } else {
        emit yeni_kayit_istendi(metin);
    }
}

bool AranabilirKutu::_onayla_veya_yeni(bool liste_ile, bool odak_kaybi)
{
    if (durum_.alinamadi_mi()) {
        // Leaving decides nothing on a list that is not there; confirming asks for it again
        // and shows what came (the next confirmation decides on it) or that it did not.
        if (odak_kaybi)
            return false;
        yeniden_yukle();
        _listeyi_kur(text(), true);
        return true;
    }
    if (liste_ile && liste_->isVisible()) {
        QAbstractItemModel* gorunen = liste_->model();
        const int satir_sayisi = gorunen ? gorunen->rowCount() : 0;
        const QModelIndexList secilen = liste_->selectionModel()->selectedIndexes();
        QString alinan;
        bool alindi = false;
        if (!secilen.isEmpty()) {
            alinan = secilen.first().data().toString();
            alindi = true;
        } else if (satir_sayisi == 1) {
            alinan = gorunen->index(0, 0).data().toString();
            alindi = true;
        } else if (satir_sayisi > 1) {
            // The first Enter highlights the best match; the next one takes it.
            liste_->setCurrentIndex(gorunen->index(0, 0));
            return true;
        }
        if (alindi) {
            liste_->hide();
            _listeden_secildi(alinan, true);
            return true;
        }
    }
    const QString metin = text().trimmed();
    if (metin.isEmpty())
        return false;
    // An exact label wins over any number of other matches.
    int i = _etiketli_kayit(metin, Qt::CaseInsensitive);
    if (i < 0) {
        const QList<int> eslesen = _eslesen_kayitlar(metin.toLower());
        if (eslesen.isEmpty()) {
            _yeni_iste(odak_kaybi);
            return true;
        }
        if (eslesen.size() > 1)
            return false;
        i = _etiketli_kayit(arananlar_[size_t(eslesen.first())].etiket, Qt::CaseSensitive);
    }
    // Leaving the box already moves the focus; only a confirming key moves it on.
    _sec(i, !odak_kaybi);
    return true;
}

bool AranabilirKutu::onayla()
{
    QPointer<AranabilirKutu> ben(this);
    const bool onceki = karar_veriliyor_;
    karar_veriliyor_ = true;
    const bool yapildi = _onayla_veya_yeni(true);
    if (ben)
        karar_veriliyor_ = onceki;
    return yapildi;
}

bool AranabilirKutu::event(QEvent* olay)
{
    if (olay->type() == QEvent::KeyPress) {
        auto* tus = static_cast<QKeyEvent*>(olay);
        const Qt::KeyboardModifiers degistirici = tus->modifiers() & ~Qt::KeypadModifier;
        const bool onay = degistirici == Qt::NoModifier
                          && (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter || tus->key() == Qt::Key_Tab);
        if (onay) {
            QPointer<AranabilirKutu> ben(this);
            const bool yapildi = onayla();
            if (!ben)
                return true;
            if (yapildi) {
                tus->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(olay);
}

void AranabilirKutu::_odak_gidiyor(Qt::FocusReason sebep)
{
    const bool karar_sebebi = std::find(std::begin(KARAR_SEBEPLERI), std::end(KARAR_SEBEPLERI), sebep) != std::end(KARAR_SEBEPLERI);
    if (!isEnabled() || karar_veriliyor_ || !karar_sebebi)
        return;
    liste_->hide();   // the user went elsewhere
    QPointer<AranabilirKutu> ben(this);
    karar_veriliyor_ = true;
    _onayla_veya_yeni(false, true);
    if (ben)
        karar_veriliyor_ = false;
}
