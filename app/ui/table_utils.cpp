#include "table_utils.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "olcek.h"
#include "satir_kurali.h"
#include "search_box.h"
#include "yazi_yonu.h"

#include <QAbstractItemModel>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <array>

namespace table_utils_ic {

int tazeleme = 0;

QList<int> genis_sutunlar(const QTableView* tablo)
{
    QList<int> sonuc;
    for (const QVariant& v : tablo->property("genisSutunlar").toList())
        sonuc.append(v.toInt());
    return sonuc;
}

void genis_sutunlari_sigdir(QTableView* tablo);

// A horizontal header whose titles may go on to two lines: a table whose columns are as wide
// as their titles (numbers under long titles of a translation) then fits its view instead of
// scrolling sideways. Each title breaks at the blank that leaves the shorter longer line; a
// title without a blank stays on one line.
class SaranBaslik : public QHeaderView
{
public:
    explicit SaranBaslik(QWidget* ust) : QHeaderView(Qt::Horizontal, ust)
    {
        // What QTableView gives the header it makes itself.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    bool sariyor() const { return sariyor_; }
    void sarsin(bool evet)
    {
        if (sariyor_ == evet)
            return;
        sariyor_ = evet;
        // The header's height and section hints follow the new titles.
        if (count() > 0)
            headerDataChanged(Qt::Horizontal, 0, count() - 1);
        updateGeometry();
    }

    // The widest cell of each column at the last fitting pass (0 for a stretched one).
    QVector<int> icerik;

    QString iki_satir(const QString& baslik) const
    {
        const QFontMetrics olcu(font());
        qsizetype en_iyi = -1;
        int en_iyi_genislik = 0;
        for (qsizetype i = 0; i < baslik.size(); ++i) {
            if (baslik.at(i) != QLatin1Char(' ') || i == 0 || i == baslik.size() - 1)
                continue;
            const int genislik = std::max(olcu.horizontalAdvance(baslik.left(i)), olcu.horizontalAdvance(baslik.mid(i + 1)));
            if (en_iyi < 0 || genislik < en_iyi_genislik) {
                en_iyi = i;
                en_iyi_genislik = genislik;
            }
        }
        return en_iyi < 0 ? baslik : baslik.left(en_iyi) + QLatin1Char('\n') + baslik.mid(en_iyi + 1);
    }

    // The width a title needs on one line or on two.
    int ipucu(int sutun, bool sarili) const
    {
        return std::clamp(boyut(sutun, sarili).width(), minimumSectionSize(), maximumSectionSize());
    }

protected:
    QSize sectionSizeFromContents(int sutun) const override { return boyut(sutun, sariyor_); }

    void initStyleOptionForIndex(QStyleOptionHeader* secenek, int sutun) const override
    {
        QHeaderView::initStyleOptionForIndex(secenek, sutun);
        if (!sariyor_ || !model())
            return;
        secenek->text = iki_satir(model()->headerData(sutun, orientation(), Qt::DisplayRole).toString());
        // Eliding measures the text as one line: a section too narrow clips its lines instead.
        if (auto* v2 = qstyleoption_cast<QStyleOptionHeaderV2*>(secenek))
            v2->textElideMode = Qt::ElideNone;
    }

private:
    QSize boyut(int sutun, bool sarili) const
    {
        if (!sarili || !model())
            return QHeaderView::sectionSizeFromContents(sutun);
        // The base measures the model's title: measure the two lines in its place.
        QStyleOptionHeaderV2 secenek;
        initStyleOption(&secenek);
        secenek.section = sutun;
        const QVariant yazi = model()->headerData(sutun, orientation(), Qt::FontRole);
        secenek.fontMetrics = QFontMetrics(yazi.canConvert<QFont>() ? qvariant_cast<QFont>(yazi) : font());
        secenek.text = iki_satir(model()->headerData(sutun, orientation(), Qt::DisplayRole).toString());
        if (isSortIndicatorShown())
            secenek.sortIndicator = QStyleOptionHeader::SortDown;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &secenek, QSize(), this);
    }

    bool sariyor_ = false;
};

// The fitting of a table whose titles may wrap (`icerik` of the header measured already):
// titles on one line where the columns fit the view so, else on two.
void basliklari_sigdir(QTableView* tablo, SaranBaslik* baslik);
// Whether the view's width now calls for the other title form: one line would fit again, or
// the columns no longer fit on one line.
bool sarma_degisir(QTableView* tablo, SaranBaslik* baslik);

// What the set-up keeps beside a table (a child of it, so it goes with the table): the
// pending-pass flag the fill checks for every cell, and the tooltip of elided cells.
class KolonKurulumu : public QObject
{
public:
    explicit KolonKurulumu(QTableView* tablo) : QObject(tablo)
    {
        tablo->viewport()->installEventFilter(this);
        // A table shown empty has its titles to fit too, measured in the header's own sheet,
        // which only reaches the header once the table is shown.
        tablo->installEventFilter(this);
        if (QAbstractItemModel* model = tablo->model()) {
            connect(model, &QAbstractItemModel::rowsInserted, this, &KolonKurulumu::planla);
            connect(model, &QAbstractItemModel::modelReset, this, &KolonKurulumu::planla);
            connect(model, &QAbstractItemModel::dataChanged, this, &KolonKurulumu::planla);
            connect(model, &QAbstractItemModel::headerDataChanged, this, &KolonKurulumu::planla);
        }
    }

    void planla()
    {
        // A model that only changed which of its rows show (a search, a filter) says so: the
        // pass then measures a sample of a hundred rows, not a thousand, so a keystroke over a
        // quarter of a million rows does not wait for the widths of rows the user filtered out.
        auto* t = qobject_cast<QTableView*>(parent());
        if (!t || !t->model() || !t->model()->property("yalnizSuzuldu").toBool())
            tam_ = true;
        if (bekliyor_)
            return;
        // The model also signals while the table is being destroyed (it deletes its model
        // first): a table that is no longer one schedules nothing.
        auto* tablo = qobject_cast<QTableView*>(parent());
        if (!tablo)
            return;
        bekliyor_ = true;
        tablo->setProperty("tazelemeBekliyor", true);
        // This object is the timer's context: with the table gone, the pass never runs.
        QTimer::singleShot(0, this, [this] {
            bekliyor_ = false;
            if (auto* t = qobject_cast<QTableView*>(parent())) {
                t->setProperty("tazelemeBekliyor", false);
                QHeaderView* baslik = t->horizontalHeader();
                const int hassasiyet = baslik->resizeContentsPrecision();
                if (!tam_)
                    baslik->setResizeContentsPrecision(std::min(hassasiyet, SUZGEC_ORNEGI));
                tam_ = false;
                kolonlari_tazele(t);
                baslik->setResizeContentsPrecision(hassasiyet);
            }
        });
    }

protected:
    // The full text of an elided cell as its tooltip; a cell with a tooltip of its own keeps it.
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::Show && nesne == parent()) {
            planla();
            return false;
        }
        if (olay->type() == QEvent::Resize && nesne == parent()) {
            QTimer::singleShot(0, this, [this] {
                auto* t = qobject_cast<QTableView*>(parent());
                if (!t)
                    return;
                if (auto* baslik = dynamic_cast<SaranBaslik*>(t->horizontalHeader()); baslik && sarma_degisir(t, baslik))
                    basliklari_sigdir(t, baslik);
                else
                    genis_sutunlari_sigdir(t);
            });
            return false;
        }
        if (olay->type() != QEvent::ToolTip)
            return false;
        auto* tablo = qobject_cast<QTableView*>(parent());
        if (!tablo || nesne != tablo->viewport())
            return false;
        auto* yardim = static_cast<QHelpEvent*>(olay);
        const QModelIndex indeks = tablo->indexAt(yardim->pos());
        if (!indeks.isValid() || indeks.data(Qt::ToolTipRole).isValid())
            return false;
        const QString metin = indeks.data(Qt::DisplayRole).toString();
        const QRect hucre = tablo->visualRect(indeks);
        if (!metin.isEmpty() && tablo->sizeHintForIndex(indeks).width() > hucre.width()) {
            QToolTip::showText(yardim->globalPos(), metin, tablo->viewport(), hucre);
        } else {
            QToolTip::hideText();
            olay->ignore();
        }
        return true;
    }

private:
    static constexpr int SUZGEC_ORNEGI = 100;
    bool bekliyor_ = false;
    bool tam_ = true;   // a change since the last pass calls for the whole sample
};

// The plain delegate of a set-up table, keeping the size it measured for each cell: the
// fitting pass after a fill measures a thousand rows of every column, and a search that
// refills the table shows cells it measured before, so a keystroke costs look-ups instead of
// laying out the texts again. A cell is measured by the delegate itself (the same size as
// without the keeping) the first time its text comes with its font, alignment and the view's
// state and direction; a cell with an icon, a check box or a size of its own, and a table
// that wraps its texts (the width then follows the cell), are always measured. What was kept
// is dropped when the view's style changes.
class OlcenTemsilci : public yazi_yonu::KendiYonundeTemsilci
{
public:
    explicit OlcenTemsilci(QAbstractItemView* gorunum) : KendiYonundeTemsilci(gorunum)
    {
        // A watcher of its own: the delegate's own event filter is for its editors.
        gorunum->installEventFilter(new Gozcu(this));
    }

    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override
    {
        std::array<QModelRoleData, 6> roller{QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::FontRole), QModelRoleData(Qt::TextAlignmentRole),
                                             QModelRoleData(Qt::DecorationRole), QModelRoleData(Qt::CheckStateRole), QModelRoleData(Qt::SizeHintRole)};
        indeks.multiData(roller);
        const QVariant& metin = roller[0].data();
        if ((metin.isValid() && metin.typeId() != QMetaType::QString) || roller[3].data().isValid() || roller[4].data().isValid()
            || roller[5].data().isValid() || (secenek.features & QStyleOptionViewItem::WrapText))
            return KendiYonundeTemsilci::sizeHint(secenek, indeks);
        // The font as the delegate makes it: the cell's own over the view's.
        const QFont yazi = roller[1].data().isValid() ? qvariant_cast<QFont>(roller[1].data()).resolve(secenek.font) : secenek.font;
        int yazi_sirasi = int(yazilar_.indexOf(yazi));
        if (yazi_sirasi < 0) {
            if (yazilar_.size() >= 16 || bellek_.size() >= 200000) {
                yazilar_.clear();
                bellek_.clear();
            }
            yazilar_.append(yazi);
            yazi_sirasi = int(yazilar_.size()) - 1;
        }
        const Anahtar anahtar{metin.toString(), yazi_sirasi, roller[2].data().toInt(), int(secenek.state), int(secenek.features), int(secenek.direction)};
        const auto bulunan = bellek_.constFind(anahtar);
        if (bulunan != bellek_.constEnd())
            return *bulunan;
        const QSize boyut = KendiYonundeTemsilci::sizeHint(secenek, indeks);
        bellek_.insert(anahtar, boyut);
        return boyut;
    }

private:
    class Gozcu : public QObject
    {
    public:
        explicit Gozcu(OlcenTemsilci* temsilci) : QObject(temsilci), temsilci_(temsilci) {}

    protected:
        bool eventFilter(QObject*, QEvent* olay) override
        {
            if (olay->type() == QEvent::StyleChange || olay->type() == QEvent::FontChange) {
                temsilci_->yazilar_.clear();
                temsilci_->bellek_.clear();
            }
            return false;
        }

    private:
        OlcenTemsilci* temsilci_;
    };

    struct Anahtar {
        QString metin;
        int yazi, hiza, durum, ozellikler, yon;
        bool operator==(const Anahtar& o) const
        {
            return yazi == o.yazi && hiza == o.hiza && durum == o.durum && ozellikler == o.ozellikler && yon == o.yon && metin == o.metin;
        }
    };
    friend size_t qHash(const Anahtar& a, size_t tohum) { return qHashMulti(tohum, a.metin, a.yazi, a.hiza, a.durum, a.ozellikler, a.yon); }

    mutable QList<QFont> yazilar_;
    mutable QHash<Anahtar, QSize> bellek_;
};

namespace {

// The columns' width with the titles on one line or on two, from the measured cells.
int sutunlar_genisligi(QTableView* tablo, SaranBaslik* baslik, bool sarili)
{
    const QList<int> genis = genis_sutunlar(tablo);
    int toplam = 0;
    for (int c = 0; c < baslik->count(); ++c)
        if (!baslik->isSectionHidden(c))
            toplam += std::max(genis.contains(c) ? 0 : baslik->icerik.value(c), baslik->ipucu(c, sarili));
    return toplam;
}

} // namespace

bool sarma_degisir(QTableView* tablo, SaranBaslik* baslik)
{
    if (baslik->icerik.size() != baslik->count())
        return false;
    const bool sigmali = sutunlar_genisligi(tablo, baslik, false) > tablo->viewport()->width();
    return sigmali != baslik->sariyor();
}

void basliklari_sigdir(QTableView* tablo, SaranBaslik* baslik)
{
    baslik->sarsin(sutunlar_genisligi(tablo, baslik, false) > tablo->viewport()->width());
    const QList<int> genis = genis_sutunlar(tablo);
    for (int c = 0; c < baslik->count(); ++c)
        if (!genis.contains(c) && !baslik->isSectionHidden(c))
            baslik->resizeSection(c, std::max(baslik->icerik.value(c), baslik->sectionSizeHint(c)));
    // The header's height follows its titles' lines.
    QMetaObject::invokeMethod(tablo, "updateGeometries");
    genis_sutunlari_sigdir(tablo);
}

// A stretched column takes what the others leave; where that is less than its title needs
// (long titles of a translation, a narrow screen), it keeps its title's width and the table
// scrolls sideways instead; with room again it stretches.
void genis_sutunlari_sigdir(QTableView* tablo)
{
    QHeaderView* baslik = tablo->horizontalHeader();
    if (!tablo->model() || baslik->isHidden())
        return;
    QList<int> genis;
    for (int c : genis_sutunlar(tablo))
        if (c >= 0 && c < baslik->count() && !baslik->isSectionHidden(c))
            genis.append(c);
    if (genis.isEmpty())
        return;
    int sabit = 0;
    for (int c = 0; c < baslik->count(); ++c)
        if (!baslik->isSectionHidden(c) && !genis.contains(c))
            sabit += baslik->sectionSize(c);
    // What each stretched column gets: an even share of the rest, never below the minimum.
    const int pay = std::max(baslik->minimumSectionSize(), (tablo->viewport()->width() - sabit) / int(genis.size()));
    bool dar = false;
    for (int c : genis)
        dar = dar || baslik->sectionSizeHint(c) > pay;
    for (int c : genis) {
        if (!dar) {
            baslik->setSectionResizeMode(c, QHeaderView::Stretch);
        } else if (baslik->sectionResizeMode(c) == QHeaderView::Stretch || baslik->sectionSize(c) < baslik->sectionSizeHint(c)) {
            baslik->setSectionResizeMode(c, QHeaderView::Interactive);
            baslik->resizeSection(c, std::max(baslik->sectionSizeHint(c), pay));
        }
    }
}

QString kod(const QJsonValue& deger) { return deger_metni(deger).trimmed().toUpper(); }

QString ana_para_birimi(const ApiClient& api)
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    return sirket ? kod(sirket->value(QStringLiteral("ana_para_birimi"))) : QString();
}

bool yok_mu(const QJsonValue& deger)
{
    return deger.isUndefined() || deger.isNull() || (deger.isString() && deger.toString().trimmed().isEmpty());
}

// The rate entered on the invoice; nothing when none was entered; a rate of zero is none.
// `okunamadi` tells a rate that is there but unreadable.
std::optional<Ondalik> kur(const QJsonObject& fatura, bool* okunamadi = nullptr)
{
    const QJsonValue deger = fatura.value(QStringLiteral("kur_degeri"));
    if (okunamadi)
        *okunamadi = false;
    if (yok_mu(deger))
        return std::nullopt;
    const std::optional<Ondalik> k = sayi_oku(deger);
    if (!k) {
        if (okunamadi)
            *okunamadi = true;
        return std::nullopt;
    }
    if (k->sifir_mi())
        return std::nullopt;
    return k;
}

QString birlestir(const QString& tutar, const QString& ek)
{
    return ek.isEmpty() || tutar.isEmpty() ? tutar : tutar + QLatin1Char(' ') + ek;
}

} // namespace table_utils_ic

int table_utils::tazeleme_sayisi()
{
    return table_utils_ic::tazeleme;
}

void kolonlari_ayarla(QTableView* tablo, const QList<int>& genis_sutunlar)
{
    if (!tablo)
        return;
    // Only the plain delegate is replaced: a page's own delegate stays.
    if (tablo->itemDelegate() && tablo->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        tablo->setItemDelegate(new table_utils_ic::OlcenTemsilci(tablo));
    QHeaderView* baslik = tablo->horizontalHeader();
    baslik->setMinimumSectionSize(60);
    const int sutun_sayisi = tablo->model() ? tablo->model()->columnCount() : 0;
    for (int c = 0; c < sutun_sayisi; ++c)
        baslik->setSectionResizeMode(c, genis_sutunlar.contains(c) ? QHeaderView::Stretch : QHeaderView::Interactive);
    tablo->setTextElideMode(Qt::ElideRight);
    tablo->setWordWrap(false);
    QVariantList liste;
    for (int c : genis_sutunlar)
        liste.append(c);
    tablo->setProperty("genisSutunlar", liste);
    tablo->verticalHeader()->setDefaultSectionSize(olcek::satir_yuksekligi(tablo));
    olcek::en_az_satir(tablo);

    // Set up once; a second call only renews the columns.
    for (QObject* cocuk : tablo->children())
        if (dynamic_cast<table_utils_ic::KolonKurulumu*>(cocuk))
            return;
    new table_utils_ic::KolonKurulumu(tablo);
}

void kolonlari_tazele(QTableView* tablo)
{
    if (!tablo || !tablo->model())
        return;
    ++table_utils_ic::tazeleme;
    const QList<int> genis = table_utils_ic::genis_sutunlar(tablo);
    const int sutun_sayisi = tablo->model()->columnCount();
    if (auto* baslik = dynamic_cast<table_utils_ic::SaranBaslik*>(tablo->horizontalHeader())) {
        // The cells are measured once; the titles' form then decides the widths.
        baslik->icerik.fill(0, sutun_sayisi);
        for (int c = 0; c < sutun_sayisi; ++c)
            if (!genis.contains(c) && !tablo->isColumnHidden(c))
                baslik->icerik[c] = static_cast<QAbstractItemView*>(tablo)->sizeHintForColumn(c);
        table_utils_ic::basliklari_sigdir(tablo, baslik);
        return;
    }
    for (int c = 0; c < sutun_sayisi; ++c)
        if (!genis.contains(c) && !tablo->isColumnHidden(c))
            tablo->resizeColumnToContents(c);
    table_utils_ic::genis_sutunlari_sigdir(tablo);
}

void basliklar_sarilsin(QTableView* tablo)
{
    if (!tablo || dynamic_cast<table_utils_ic::SaranBaslik*>(tablo->horizontalHeader()))
        return;
    QHeaderView* eski = tablo->horizontalHeader();
    auto* baslik = new table_utils_ic::SaranBaslik(tablo);
    baslik->setVisible(!eski->isHidden());
    baslik->setStretchLastSection(eski->stretchLastSection());
    baslik->setDefaultAlignment(eski->defaultAlignment());
    tablo->setHorizontalHeader(baslik);
}

bool satir_dokunulmamis_mi(const QTableWidget* tablo, int satir)
{
    QList<std::optional<QString>> metinler;
    QList<bool> secimler;
    for (int c = 0; c < tablo->columnCount(); ++c) {
        if (QWidget* w = tablo->cellWidget(satir, c)) {
            auto* kutu = qobject_cast<AranabilirKutu*>(w);
            if (!kutu)
                kutu = w->findChild<AranabilirKutu*>();   // a box inside a cell's container
            if (kutu)
                secimler.append(kutu->secili_kayit().has_value());
            continue;   // a plain drop-down preselects a value by itself: no touch
        }
        const QTableWidgetItem* hucre = tablo->item(satir, c);
        metinler.append(hucre ? std::optional<QString>(hucre->text()) : std::nullopt);
    }
    return dokunulmamis_mi(metinler, secimler);
}

std::optional<Ondalik> ana_para_tutari(const QJsonObject& fatura, const ApiClient& api)
{
    using namespace table_utils_ic;
    const QJsonValue net_degeri = fatura.value(QStringLiteral("net_tutar"));
    const std::optional<Ondalik> net = yok_mu(net_degeri) ? std::optional<Ondalik>(Ondalik(0)) : sayi_oku(net_degeri);
    if (!net)
        return std::nullopt;
    const QString pb = kod(fatura.value(QStringLiteral("para_birimi")));
    if (pb.isEmpty() || pb == ana_para_birimi(api))
        return net;
    const QJsonValue sabit = fatura.value(QStringLiteral("ana_para_tutari"));
    if (!sabit.isUndefined() && !sabit.isNull())
        return sayi_oku(sabit);
    bool okunamadi = false;
    const std::optional<Ondalik> k = kur(fatura, &okunamadi);
    if (!k)
        return std::nullopt;
    return (*net * *k).yuvarla(2);
}

QString tutar_gosterimi(const QJsonObject& fatura, const ApiClient& api)
{
    using namespace table_utils_ic;
    if (const std::optional<Ondalik> tutar = ana_para_tutari(fatura, api))
        return birlestir(para_yaz(*tutar), ana_para_birimi(api));
    return birlestir(para_yaz(fatura.value(QStringLiteral("net_tutar"))), kod(fatura.value(QStringLiteral("para_birimi"))));
}

QString kur_gosterimi(const QJsonObject& fatura, const ApiClient& api)
{
    using namespace table_utils_ic;
    const QString pb = kod(fatura.value(QStringLiteral("para_birimi")));
    if (pb.isEmpty() || pb == ana_para_birimi(api))
        return QString();
    const std::optional<Ondalik> k = kur(fatura);
    if (!k)
        return C("kur girilmemiş");
    return para_yaz(fatura.value(QStringLiteral("net_tutar"))) + QLatin1Char(' ') + pb + QStringLiteral(" × ") + para_yaz(*k);
}

bool vergi_gosterilsin_mi(const std::optional<Ondalik>& vergi)
{
    return vergi && vergi->isaret() > 0;
}

QString para_sembolu(const QString& kod)
{
    const QString k = kod.trimmed().toUpper();
    if (k.isEmpty())
        return QString();
    return PARA_SEMBOLLERI.value(k, k);
}

QString toplam_metni(const std::optional<Ondalik>& brut, const std::optional<Ondalik>& net, const QString& para_birimi,
                     const QString& kur_metni, const ApiClient& api, const std::optional<Ondalik>& vergi,
                     const std::optional<Ondalik>& matrah)
{
    using namespace table_utils_ic;
    const QString ana = ana_para_birimi(api);
    const QString pb = para_birimi.trimmed().toUpper();
    const QString sembol = para_sembolu(pb.isEmpty() ? ana : pb);
    auto tutar = [&sembol](const std::optional<Ondalik>& d) { return birlestir(para_yaz(d.value_or(Ondalik(0))), sembol); };

    QString satir;
    if (vergi_gosterilsin_mi(vergi))
        satir = C("Matrah: {d1}    Vergi: {d2}    Genel toplam: {d3}",
                  {{"d1", tutar(matrah ? matrah : brut)}, {"d2", tutar(vergi)}, {"d3", tutar(net)}});
    else
        satir = C("Brüt: {d1}    Net: {d2}", {{"d1", tutar(brut)}, {"d2", tutar(net)}});
    if (pb.isEmpty() || pb == ana)
        return satir;

    const Ondalik k = girdi_oku(kur_metni).value_or(Ondalik(0));
    if (k.sifir_mi())
        return satir + QStringLiteral("     ") + C("⚠ {pb} faturası — kur girilmedi", {{"pb", pb}});
    const Ondalik karsilik = (net.value_or(Ondalik(0)) * k).yuvarla(2);
    return satir + QStringLiteral("     ")
           + C("=  {tutar} {pb}   (× {kur})", {{"tutar", para_yaz(karsilik)}, {"pb", para_sembolu(ana)}, {"kur", para_yaz(k)}});
}

Ondalik sutun_toplami(const QTableWidget* tablo, int sutun, const SatirSuzgeci& suzgec)
{
    Ondalik toplam(0);
    for (int r = 0; r < tablo->rowCount(); ++r) {
        if (suzgec && !suzgec(r))
            continue;
        const QTableWidgetItem* hucre = tablo->item(r, sutun);
        if (!hucre)
            continue;
        if (const std::optional<Ondalik> d = girdi_oku(hucre->text()))
            toplam += *d;
    }
    return toplam;
}

QMap<int, QString> miktar_toplamlari(const QTableWidget* tablo, const QList<int>& adet_sutunlari,
                                     const QList<int>& kilo_sutunlari, const QList<int>& para_sutunlari,
                                     const QString& para_birimi, const SatirSuzgeci& miktar_suzgeci,
                                     const HucreSuzgeci& hucre_suzgeci)
{
    auto suzgec = [&](int c, bool miktar) -> SatirSuzgeci {
        if (!hucre_suzgeci)
            return miktar ? miktar_suzgeci : SatirSuzgeci();
        return [&, c, miktar](int r) { return (!miktar || !miktar_suzgeci || miktar_suzgeci(r)) && hucre_suzgeci(r, c); };
    };
    QMap<int, QString> sonuc;
    for (int c : adet_sutunlari)
        sonuc.insert(c, adet_yaz(sutun_toplami(tablo, c, suzgec(c, true)), QStringLiteral("0")));
    for (int c : kilo_sutunlari)
        sonuc.insert(c, kilo_yaz(sutun_toplami(tablo, c, suzgec(c, true)), QStringLiteral("0")) + QLatin1Char(' ') + C("kg"));
    const QString sembol = para_sembolu(para_birimi);
    for (int c : para_sutunlari)
        sonuc.insert(c, table_utils_ic::birlestir(para_yaz(sutun_toplami(tablo, c, suzgec(c, false)), QStringLiteral("0")), sembol));
    return sonuc;
}

ToplamSatiri::ToplamSatiri(QTableView* kalem_tablosu, QWidget* ust) : QTableWidget(ust), kalemler_(kalem_tablosu)
{
    setObjectName(QStringLiteral("toplamSatiri"));
    setStyleSheet(QStringLiteral(
        "#toplamSatiri { background: #F0EEE7; border: none; border-top: 2px solid #8A8880; font-weight: 700; }"));
    setRowCount(1);
    setColumnCount(_kalem_sutunlari());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    setTextElideMode(Qt::ElideNone);
    const int yukseklik = qMax(verticalHeader()->defaultSectionSize(), 28);
    setRowHeight(0, yukseklik);
    setFixedHeight(yukseklik + 4);
    for (int c = 0; c < columnCount(); ++c) {
        auto* hucre = new QTableWidgetItem;
        hucre->setFlags(Qt::ItemIsEnabled);
        setItem(0, c, hucre);
    }

    connect(kalemler_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int sutun, int, int yeni) {
        if (sutun < columnCount())
            setColumnWidth(sutun, yeni);
        // A column narrowed by hand below its total's need is widened again afterwards.
        if (!genisletme_bekliyor_ && !_genisleyen_mi(sutun) && yeni < _gereken(sutun)) {
            genisletme_bekliyor_ = true;
            QTimer::singleShot(0, this, [this] {
                genisletme_bekliyor_ = false;
                _genislet();
            });
        }
    });
    connect(kalemler_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int deger) { horizontalScrollBar()->setValue(deger); });
    // The row header grows with the row count; the strip's columns start after it.
    connect(kalemler_->verticalHeader(), &QHeaderView::geometriesChanged, this, &ToplamSatiri::esitle);
    esitle();
}

int ToplamSatiri::_kalem_sutunlari() const
{
    return kalemler_->model() ? kalemler_->model()->columnCount() : 0;
}

bool ToplamSatiri::_genisleyen_mi(int sutun) const
{
    return kalemler_->horizontalHeader()->sectionResizeMode(sutun) == QHeaderView::Stretch
           || table_utils_ic::genis_sutunlar(kalemler_).contains(sutun);
}

int ToplamSatiri::_gereken(int sutun) const
{
    const QTableWidgetItem* hucre = item(0, sutun);
    if (!hucre || hucre->text().isEmpty())
        return 0;
    QFont kalin = font();
    kalin.setBold(true);
    return QFontMetrics(kalin).horizontalAdvance(hucre->text()) + _PAY;
}

void ToplamSatiri::_genislet()
{
    for (int c = 0; c < columnCount() && c < _kalem_sutunlari(); ++c) {
        if (c == etiket_sutunu_ || _genisleyen_mi(c))
            continue;
        const int gereken = _gereken(c);
        if (gereken > kalemler_->columnWidth(c))
            kalemler_->setColumnWidth(c, gereken);
    }
}

void ToplamSatiri::yaz(const QMap<int, QString>& metinler, int etiket_sutunu)
{
    etiket_sutunu_ = etiket_sutunu;
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* hucre = item(0, c);
        if (c == etiket_sutunu) {
            hucre->setText(C("Toplam"));
            hucre->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            hucre->setText(metinler.value(c));
            hucre->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    _genislet();
    esitle();
}

void ToplamSatiri::esitle()
{
    if (columnCount() != _kalem_sutunlari()) {
        const int eski = columnCount();
        setColumnCount(_kalem_sutunlari());
        for (int c = eski; c < columnCount(); ++c) {
            auto* hucre = new QTableWidgetItem;
            hucre->setFlags(Qt::ItemIsEnabled);
            setItem(0, c, hucre);
        }
    }
    // Columns start where the item table's start: past its row header and frame.
    const int bas = (kalemler_->verticalHeader()->isVisible() ? kalemler_->verticalHeader()->width() : 0)
                    + kalemler_->frameWidth();
    if (isRightToLeft())
        setViewportMargins(0, 0, bas, 0);
    else
        setViewportMargins(bas, 0, 0, 0);
    for (int c = 0; c < columnCount(); ++c) {
        setColumnHidden(c, kalemler_->isColumnHidden(c));
        setColumnWidth(c, kalemler_->columnWidth(c));
    }
    horizontalScrollBar()->setRange(kalemler_->horizontalScrollBar()->minimum(), kalemler_->horizontalScrollBar()->maximum());
    horizontalScrollBar()->setValue(kalemler_->horizontalScrollBar()->value());
}
