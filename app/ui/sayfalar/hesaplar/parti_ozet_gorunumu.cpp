#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"

#include "bicim.h"
#include "ceviri.h"
#include "is_havuzu.h"
#include "json_uyeleri.h"
#include "sayfalar/hesaplar/fire_sebepleri.h"
#include "sayfalar/hesaplar/oran_hesabi.h"
#include "sayfalar/hesaplar/parti_ozet_karti.h"
#include "table_utils.h"
#include "tablo_modeli.h"
#include "tema.h"
#include "yazi_yonu.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

const QStringList PartiOzetGorunumu::ALIS_KOLONLARI{
    QString::fromUtf8(M("Ürün")),   QString::fromUtf8(M("Palet")), QString::fromUtf8(M("Adet")),    QString::fromUtf8(M("Brüt kg")), QString::fromUtf8(M("Fire/Dara")),
    QString::fromUtf8(M("Net kg")), QString::fromUtf8(M("Fiyat")), QString::fromUtf8(M("İndirim")), QString::fromUtf8(M("Tutar")),
};
const QStringList PartiOzetGorunumu::DURUM_KOLONLARI{
    QString::fromUtf8(M("Ürün")),     QString::fromUtf8(M("Satılan adet")),      QString::fromUtf8(M("Satılan kg")), QString::fromUtf8(M("Kalan adet")),
    QString::fromUtf8(M("Kalan kg")), QString::fromUtf8(M("Ort. satış fiyatı")), QString::fromUtf8(M("Hasılat")),
};
const QStringList PartiOzetGorunumu::SATIS_KOLONLARI{
    QString::fromUtf8(M("Tarih")), QString::fromUtf8(M("Fiş no")), QString::fromUtf8(M("Müşteri")), QString::fromUtf8(M("Ürün")),
    QString::fromUtf8(M("Adet")),  QString::fromUtf8(M("Kg")),     QString::fromUtf8(M("Fiyat")),   QString::fromUtf8(M("Tutar")),
};
const QStringList PartiOzetGorunumu::COP_KOLONLARI{
    QString::fromUtf8(M("Tarih")), QString::fromUtf8(M("Kayıt no")), QString::fromUtf8(M("Ürün")),     QString::fromUtf8(M("Adet")),
    QString::fromUtf8(M("Kg")),    QString::fromUtf8(M("Sebep")),    QString::fromUtf8(M("Açıklama")),
};
const QList<std::pair<QString, const char*>> PartiOzetGorunumu::KART_TANIMLARI{
    {QStringLiteral("alinan"), M("Alınan mal")},
    {QStringLiteral("alis_tutari"), M("Alış tutarı")},
    {QStringLiteral("masraf"), M("Masraflar")},
    {QStringLiteral("satilan"), M("Satılan mal")},
    {QStringLiteral("hasilat"), M("Satış hasılatı")},
    {QStringLiteral("kalan"), M("Elde kalan")},
    {QStringLiteral("gerceklesen_kar"), M("Gerçekleşen kâr/zarar")},
    {QStringLiteral("net_kar"), M("Satılana göre kâr")},
};
const QString PartiOzetGorunumu::ALT_TOPLAM_BICIMI =
    QStringLiteral("font-size: 12px; font-weight: 600; color: #6b6a66; padding: 2px 4px;");

namespace parti_ozet_ic {

const QColor BITTI_RENGI(0x97, 0x95, 0x8d);
// Rows from which a table's cells are made on the kept threads: a lot's few lines are made
// here, a period's thousands share the threads.
constexpr int PARALEL_ESIGI = 2000;

Ondalik sayi(const QJsonValue& deger)
{
    return sayi_oku(deger).value_or(SIFIR);
}

// A price: at most four decimals.
QString fiyat(const QJsonValue& deger)
{
    return sayi_yaz(deger, 4, QStringLiteral("0"));
}

// A count as the server sent it, "-" when it is empty or zero.
QString adet_ya_da_tire(const QJsonValue& deger)
{
    const QString metin = deger_metni(deger);
    if (metin.isEmpty() || sayi(deger).sifir_mi())
        return QStringLiteral("-");
    return metin;
}

// A row's kilograms: "-" where the row counts pieces and weighs nothing, as a weighed row
// shows "-" for its count; otherwise the amount, "0" included.
QString kilo_ya_da_tire(const QJsonValue& kilo, const QJsonValue& adet, bool tartilmamis)
{
    if (tartilmamis && sayi(adet).isaret() > 0)
        return QStringLiteral("-");
    return PartiOzetGorunumu::_bicim(kilo);
}
QString kilo_ya_da_tire(const QJsonValue& kilo, const QJsonValue& adet)
{
    return kilo_ya_da_tire(kilo, adet, sayi(kilo).sifir_mi());
}

// A purchase line of goods (the expense lines carry a count of their own, no goods).
bool urun_satiri_mi(const QJsonObject& kalem)
{
    const QString tip = deger_metni(kalem.value(QStringLiteral("satir_tipi")));
    return tip.isEmpty() || tip == QLatin1String("urun");
}

// The pieces written off: the server's total, or the sum of the write-offs of a reply without it.
Ondalik cop_adedi(const QJsonObject& veri)
{
    const QJsonObject o = veri.value(QStringLiteral("ozet")).toObject();
    if (o.contains(QStringLiteral("cop_adet")))
        return sayi(o.value(QStringLiteral("cop_adet")));
    Ondalik adet;
    for (const QJsonValue& v : veri.value(QStringLiteral("copler")).toArray())
        adet += sayi(v.toObject().value(QStringLiteral("koli")));
    return adet;
}

// The kilogram and count cells of a total row, as the quantity text gives them: each one when
// it is above zero, the kilograms as "0" when neither is.
std::pair<QString, QString> olcu_hucreleri(const Ondalik& kg, const Ondalik& adet)
{
    const bool adet_var = adet.isaret() > 0;
    return {kg.isaret() > 0 || !adet_var ? PartiOzetGorunumu::_bicim(kg) : QString(), adet_var ? PartiOzetGorunumu::_bicim(adet) : QString()};
}

QStringList cevrilmis(const QStringList& metinler)
{
    QStringList l;
    for (const QString& m : metinler)
        l << C(m);
    return l;
}

QList<QJsonObject> nesneler(const QJsonValue& deger)
{
    QList<QJsonObject> l;
    for (const QJsonValue& v : deger.toArray())
        l.append(v.toObject());
    return l;
}

// What every table of the view shows alike: read-only, its font, rows selected, stretching
// columns.
void tabloyu_ayarla(QTableView* t, double punto, const QList<int>& genis)
{
    t->setFont(tema::yazi_tipi(punto));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->setVisible(false);
    // Two tables side by side: long titles of a translation go on to two lines rather than
    // make either scroll sideways.
    basliklar_sarilsin(t);
    kolonlari_ayarla(t, genis);
    t->setMinimumHeight(70);
}

// A read-only table of the view with its columns.
QTableWidget* tablo_kur(const QStringList& kolonlar, double punto, const QList<int>& genis, QWidget* ebeveyn)
{
    auto* t = new QTableWidget(0, int(kolonlar.size()), ebeveyn);
    t->setHorizontalHeaderLabels(cevrilmis(kolonlar));
    tabloyu_ayarla(t, punto, genis);
    return t;
}

// Writes the rows; every cell carries its own text as tooltip.
void doldur(QTableWidget* t, const QList<QStringList>& satirlar, int sag_ilk)
{
    t->setUpdatesEnabled(false);
    t->setRowCount(0);
    t->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar.at(r).size() && c < t->columnCount(); ++c) {
            auto* h = new QTableWidgetItem(satirlar.at(r).at(c));
            h->setToolTip(satirlar.at(r).at(c));
            if (c >= sag_ilk)
                h->setTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            t->setItem(r, c, h);
        }
    t->setUpdatesEnabled(true);
}

// The sales rows: the partner and amount columns bold, and in a discount share's row
// italic and grey instead. The model keeps which written rows are discount rows, so that
// the rows go in as plain pieces, no `Satir` of its own for any.
const QColor INDIRIM_RENGI(0x6b, 0x6a, 0x66);
class SatisModeli : public TabloModeli
{
public:
    using TabloModeli::TabloModeli;
    // The written rows that are a sale's discount share, in ascending order.
    void indirim_satirlari(std::vector<int> satirlar) { indirim_satirlari_ = std::move(satirlar); }
    bool indirim_satiri_mi(int yazilan) const { return std::binary_search(indirim_satirlari_.begin(), indirim_satirlari_.end(), yazilan); }
    QVariant data(const QModelIndex& indeks, int rol) const override
    {
        if ((rol == Qt::FontRole || rol == Qt::ForegroundRole) && (indeks.column() == 2 || indeks.column() == 7)) {
            const int yazilan = kaynak(indeks.row());
            if (yazilan < 0)
                return TabloModeli::data(indeks, rol);
            const bool indirim = indirim_satiri_mi(yazilan);
            if (rol == Qt::ForegroundRole)
                return indirim ? QVariant(QBrush(INDIRIM_RENGI)) : TabloModeli::data(indeks, rol);
            QFont f;   // only the style: the size is the table's
            if (indirim)
                f.setItalic(true);
            else
                f.setBold(true);
            return f;
        }
        return TabloModeli::data(indeks, rol);
    }

private:
    std::vector<int> indirim_satirlari_;
};

// The view of a model, set up as `tablo_kur`'s tables; the cells from `sag_ilk` on are numbers
// and every cell carries its own text as tooltip, as `doldur` writes them.
QTableView* gorunum_kur(TabloModeli* model, double punto, const QList<int>& genis, int sag_ilk, QWidget* ebeveyn)
{
    auto* t = new QTableView(ebeveyn);
    model->setParent(t);
    t->setModel(model);
    model->hucre_ipuclari(true);
    model->sayi_sutunlari(sag_ilk, Qt::AlignTrailing | Qt::AlignVCenter);
    tabloyu_ayarla(t, punto, genis);
    return t;
}

QGroupBox* kutu(const QString& baslik, QTableView* tablo, QLabel* alt, QWidget* ebeveyn)
{
    auto* k = new QGroupBox(baslik, ebeveyn);
    auto* l = new QVBoxLayout(k);
    l->addWidget(tablo, 1);
    alt->setStyleSheet(PartiOzetGorunumu::ALT_TOPLAM_BICIMI);
    alt->setWordWrap(true);
    l->addWidget(alt);
    return k;
}

QString doldur_metin(const char* sablon, std::initializer_list<std::pair<QString, QString>> alanlar)
{
    return C(QString::fromUtf8(sablon), alanlar);
}

// The parts of the profit or loss sentence: profit or loss, sold by weight or by count.
const char* const CUMLE_SABLONLARI[2][2] = {
    {M("Bu parti ZARARDA — net {d1} {para}. Satılan {d2} kg karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf. "),
     M("Bu parti ZARARDA — net {d1} {para}. Satılan {d2} adet karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf. ")},
    {M("Bu parti KÂRDA — net {d1} {para}. Satılan {d2} kg karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf. "),
     M("Bu parti KÂRDA — net {d1} {para}. Satılan {d2} adet karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf. ")},
};
// The same with the figures the net is made of where the server names the expense share of
// what was sold: loss or profit, by weight or by count.
const char* const PAYLI_SABLONLAR[2][2] = {
    {M("Bu parti ZARARDA — net {d1} {para}. Satılan {d2} kg karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf payı. "),
     M("Bu parti ZARARDA — net {d1} {para}. Satılan {d2} adet karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf payı. ")},
    {M("Bu parti KÂRDA — net {d1} {para}. Satılan {d2} kg karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf payı. "),
     M("Bu parti KÂRDA — net {d1} {para}. Satılan {d2} adet karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf payı. ")},
};
// Lots bought outright and on commission gathered: the suppliers' entitlement is part of it.
const char* const KARMA_SABLONLAR[2][2] = {
    {M("Bu partiler ZARARDA — net {d1} {para}. Satılan {d2} kg karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf payı, "
       "{d9} {d10} tedarikçi hakedişi. "),
     M("Bu partiler ZARARDA — net {d1} {para}. Satılan {d2} adet karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf payı, "
       "{d9} {d10} tedarikçi hakedişi. ")},
    {M("Bu partiler KÂRDA — net {d1} {para}. Satılan {d2} kg karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf payı, "
       "{d9} {d10} tedarikçi hakedişi. "),
     M("Bu partiler KÂRDA — net {d1} {para}. Satılan {d2} adet karşılığı {d3} {d4} hasılat, {d5} {d6} maliyet, {d7} {d8} masraf payı, "
       "{d9} {d10} tedarikçi hakedişi. ")},
};
// A lot on commission: the goods are the supplier's, what the sales leave after the expenses
// is the supplier's entitlement, and the business's share is what remains; by weight or by
// count.
const char* const KOMISYON_SABLONLARI[2] = {
    M("Bu parti komisyonda — bizim payımız {d1} {para}. Satılan {d2} kg karşılığı {d3} {d4} hasılat, {d5} {d6} masraf, {d7} {d8} tedarikçi hakedişi. "),
    M("Bu parti komisyonda — bizim payımız {d1} {para}. Satılan {d2} adet karşılığı {d3} {d4} hasılat, {d5} {d6} masraf, {d7} {d8} tedarikçi hakedişi. "),
};
const QString KOMISYON_YAZI = QStringLiteral("#7a5c15");
const QString KOMISYON_ZEMIN = QStringLiteral("#fdf6e8");
// What remains: loss or profit, by weight or by count.
const char* const KALAN_SABLONLARI[2][2] = {
    {M("Elde kalan {d1} kg satılırsa tablo değişebilir."), M("Elde kalan {d1} adet satılırsa tablo değişebilir.")},
    {M("Elde {d1} kg mal duruyor."), M("Elde {d1} adet mal duruyor.")},
};

// A sales line's cells, and what the discount rows are made of after: the kind of its
// date as the server sent it (two lines are of one sale when their number, date and its
// kind agree) and its discount share.
struct SatisHucresi {
    QStringList hucreler;
    QJsonValue::Type tarih_turu = QJsonValue::Undefined;
    Ondalik pay;
};

// The cells of a sales line of the values of SATIS_UYELERI, in their order. Calls no `C`: it
// runs on the reading threads.
SatisHucresi satis_hucresi(const QJsonValue* d)
{
    SatisHucresi h;
    h.hucreler = QStringList{deger_metni(d[0]), deger_metni(d[1]), deger_metni(d[2]), deger_metni(d[3]),
                             adet_ya_da_tire(d[4]), kilo_ya_da_tire(d[5], d[4]), fiyat(d[6]), PartiOzetGorunumu::_bicim(d[7])};
    h.tarih_turu = d[0].type();
    h.pay = sayi(d[8]);
    return h;
}

} // namespace parti_ozet_ic

const QList<QLatin1String> PartiOzetGorunumu::SATIS_UYELERI{
    QLatin1String("tarih"), QLatin1String("fis_no"), QLatin1String("cari_unvan"), QLatin1String("stok_adi"), QLatin1String("koli"),
    QLatin1String("net_kilo"), QLatin1String("fiyat"), QLatin1String("tutar"), QLatin1String("indirim_payi"),
};

struct PartiOzetGorunumu::SatisSatirlari::Parcalar {
    std::vector<std::vector<parti_ozet_ic::SatisHucresi>> parcalar;
};

PartiOzetGorunumu::SatisSatirlari::SatisSatirlari() : p(std::make_unique<Parcalar>()) {}
PartiOzetGorunumu::SatisSatirlari::~SatisSatirlari() = default;
PartiOzetGorunumu::SatisSatirlari::SatisSatirlari(SatisSatirlari&&) noexcept = default;
PartiOzetGorunumu::SatisSatirlari& PartiOzetGorunumu::SatisSatirlari::operator=(SatisSatirlari&&) noexcept = default;

json_uyeleri::UyeSatirlari PartiOzetGorunumu::SatisSatirlari::okuyucu()
{
    Parcalar* d = p.get();
    json_uyeleri::UyeSatirlari o;
    o.liste = QLatin1String("satislar");
    o.uyeler = SATIS_UYELERI;
    o.hazirla = [d](const std::vector<qsizetype>& ogeler) {
        d->parcalar.clear();
        d->parcalar.resize(ogeler.size());
        for (size_t k = 0; k < ogeler.size(); ++k)
            d->parcalar[k].resize(size_t(ogeler[k]));
    };
    o.satir = [d](size_t k, qsizetype i, const QJsonValue* degerler) { d->parcalar[k][size_t(i)] = parti_ozet_ic::satis_hucresi(degerler); };
    return o;
}

PartiOzetGorunumu::PartiOzetGorunumu(QWidget* ebeveyn) : QWidget(ebeveyn)
{
    using namespace parti_ozet_ic;
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(10);

    baslik_etiketi = new QLabel(this);
    baslik_etiketi->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #2c2c2a;"));
    duzen->addWidget(baslik_etiketi);
    alt_baslik_etiketi = new QLabel(this);
    alt_baslik_etiketi->setStyleSheet(QStringLiteral("color: #5f5e5a; font-size: 13px;"));
    alt_baslik_etiketi->setWordWrap(true);
    duzen->addWidget(alt_baslik_etiketi);

    ozet_kutusu = new QGroupBox(C("Parti özeti"), this);
    auto* izgara = new QGridLayout(ozet_kutusu);
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(8);
    for (int i = 0; i < KART_TANIMLARI.size(); ++i) {
        auto* kart = new parti_ozet::OzetKarti(C(KART_TANIMLARI.at(i).second), ozet_kutusu);
        kartlar.insert(KART_TANIMLARI.at(i).first, kart);
        izgara->addWidget(kart, i / 4, i % 4);
    }
    duzen->addWidget(ozet_kutusu);

    hakedis_seridi = new QFrame(this);
    hakedis_seridi->setObjectName(QStringLiteral("hakedisseridi"));
    hakedis_seridi->setStyleSheet(
        QStringLiteral("QFrame#hakedisseridi { background: #fdf6e8; border: 1px solid #edd9ab; border-radius: 8px; }"));
    auto* serit = new QHBoxLayout(hakedis_seridi);
    serit->setContentsMargins(10, 6, 10, 6);
    serit->setSpacing(10);
    hakedis_metni = new QLabel(hakedis_seridi);
    hakedis_metni->setTextFormat(Qt::RichText);
    hakedis_metni->setWordWrap(true);
    hakedis_metni->setStyleSheet(QStringLiteral("color: #7a5c15; font-size: 12px;"));
    serit->addWidget(hakedis_metni, 1);
    hesaba_at_butonu = new QPushButton(C("Hesaba at"), hakedis_seridi);
    hesaba_at_butonu->setStyleSheet(QStringLiteral("font-weight: 600; color: #7a5c15;"));
    serit->addWidget(hesaba_at_butonu);
    hakedis_seridi->hide();
    duzen->addWidget(hakedis_seridi);

    durum_notu = new QLabel(this);
    durum_notu->setWordWrap(true);
    durum_notu->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600; padding: 6px 10px; border-radius: 6px;"));
    duzen->addWidget(durum_notu);

    alis_modeli = new TabloModeli(cevrilmis(ALIS_KOLONLARI));
    alis_tablosu = gorunum_kur(alis_modeli, 11, {1}, 1, this);
    durum_tablosu = tablo_kur(DURUM_KOLONLARI, 11, {0}, this);
    satis_modeli = new SatisModeli(cevrilmis(SATIS_KOLONLARI));
    satis_tablosu = gorunum_kur(satis_modeli, 14, {2, 3}, 4, this);
    cop_tablosu = tablo_kur(COP_KOLONLARI, 12, {2, 6}, this);
    alis_alti = new QLabel(this);
    durum_alti = new QLabel(this);
    satis_alti = new QLabel(this);
    cop_alti = new QLabel(this);
    // A table's summary line keeps room at its sides for Arabic letters whose ink reaches
    // past the end of the line it wraps to.
    for (QLabel* alt : {alis_alti, durum_alti, satis_alti, cop_alti})
        alt->setContentsMargins(6, 0, 6, 0);

    dikey_bolucu = new QSplitter(Qt::Vertical, this);
    yatay_bolucu = new QSplitter(Qt::Horizontal, dikey_bolucu);
    alis_kutusu = kutu(C("Alış fişi kalemleri"), alis_tablosu, alis_alti, yatay_bolucu);
    durum_kutusu = kutu(C("Ürün bazında satılan / kalan"), durum_tablosu, durum_alti, yatay_bolucu);
    yatay_bolucu->addWidget(alis_kutusu);
    yatay_bolucu->addWidget(durum_kutusu);
    yatay_bolucu->setSizes({560, 700});
    satis_kutusu = kutu(C("Bu partiden yapılan satışlar"), satis_tablosu, satis_alti, dikey_bolucu);
    cop_kutusu = kutu(C("Çöpe giden mal"), cop_tablosu, cop_alti, dikey_bolucu);
    dikey_bolucu->addWidget(yatay_bolucu);
    dikey_bolucu->addWidget(satis_kutusu);
    dikey_bolucu->addWidget(cop_kutusu);
    dikey_bolucu->setChildrenCollapsible(false);
    dikey_bolucu->setSizes({330, 430, 200});
    cop_kutusu->hide();
    duzen->addWidget(dikey_bolucu, 1);
}

QString PartiOzetGorunumu::_bicim(const QJsonValue& deger)
{
    return sayi_yaz(deger, 2, QStringLiteral("0"));
}

QString PartiOzetGorunumu::_bicim(const Ondalik& deger)
{
    return sayi_yaz(deger, 2, QStringLiteral("0"));
}

QStringList PartiOzetGorunumu::_miktar_parcalari(const Ondalik& kg, const Ondalik& adet)
{
    QStringList parcalar;
    if (kg.isaret() > 0)
        parcalar << _bicim(kg) + QLatin1Char(' ') + C("kg");
    if (adet.isaret() > 0)
        parcalar << C("{d1} adet", {{QStringLiteral("d1"), _bicim(adet)}});
    if (parcalar.isEmpty())
        parcalar << QStringLiteral("0 ") + C("kg");
    return parcalar;
}

QString PartiOzetGorunumu::_miktar_metni(const Ondalik& kg, const Ondalik& adet)
{
    return _miktar_parcalari(kg, adet).join(QStringLiteral("  ·  "));
}

QString PartiOzetGorunumu::_satis_orani(const Ondalik& satilan, const Ondalik& alinan)
{
    return tam_bolum(satilan * Ondalik(100), alinan).sade_metin();
}

QString PartiOzetGorunumu::_tutar(const QJsonValue& deger) const
{
    return _tutar(parti_ozet_ic::sayi(deger));
}

QString PartiOzetGorunumu::_tutar(const Ondalik& deger) const
{
    return para_.isEmpty() ? _bicim(deger) : _bicim(deger) + QLatin1Char(' ') + para_;
}

QString PartiOzetGorunumu::_baslik_metni() const
{
    const QJsonObject f = _veri.value(QStringLiteral("fatura")).toObject();
    QString parti = deger_metni(f.value(QStringLiteral("parti_no")));
    if (parti.isEmpty())
        parti = QStringLiteral("—");
    const QJsonValue sayi_degeri = f.value(QStringLiteral("fatura_sayisi"));
    const Ondalik fatura_sayisi = sayi_degeri.isUndefined() || sayi_degeri.isNull() ? Ondalik(1) : parti_ozet_ic::sayi(sayi_degeri);
    if (fatura_sayisi > Ondalik(1)) {
        // The lots are named while they fit one line; a longer list (all lots of years: tens
        // of thousands of characters, whose one line held the first paint for a second and
        // widened the view past any screen) ends with "…" after the last whole lot number.
        // The count says how many, and the purchase lines below name each.
        constexpr qsizetype EN_COK = 80;
        const QLatin1String ayrac(", ");
        if (parti.size() > EN_COK) {
            const qsizetype son = parti.lastIndexOf(ayrac, EN_COK - ayrac.size());
            const qsizetype kesim = son > 0 ? son : parti.indexOf(ayrac);
            if (kesim > 0)
                parti = parti.left(kesim) + ayrac + QChar(0x2026);
        }
        return Cn("{d1} parti   ·   {parti}", fatura_sayisi.sade_metin().toLongLong(), {{QStringLiteral("d1"), fatura_sayisi.sade_metin()}, {QStringLiteral("parti"), parti}});
    }
    // A purchase without a document number is named by its lot alone: no label with nothing after it.
    const QString fis = deger_metni(f.value(QStringLiteral("fis_no"))).trimmed();
    if (fis.isEmpty())
        return C("Parti {parti}", {{QStringLiteral("parti"), parti}});
    return C("Parti {parti}   ·   Fiş {d1}", {{QStringLiteral("parti"), parti}, {QStringLiteral("d1"), fis}});
}

QString PartiOzetGorunumu::_alt_baslik_metni(bool ekran) const
{
    // On screen, as in print, each part is isolated: beside an Arabic name a right-to-left
    // label ran the date's numbers backwards, and a name ending in Latin letters took the
    // date into its own run.
    const QString ayrac = QStringLiteral("   ·   ");
    return ekran ? basili::birlestir(_alt_baslik_parcalari(true), ayrac) : _alt_baslik_parcalari().join(ayrac);
}

QStringList PartiOzetGorunumu::_alt_baslik_parcalari(bool ekran) const
{
    const QJsonObject f = _veri.value(QStringLiteral("fatura")).toObject();
    auto alan = [&](const char* ad) { return deger_metni(f.value(QLatin1String(ad))); };
    QStringList parcalar;
    parcalar << (ekran ? yazi_yonu::kendi_yonunde(alan("cari_unvan")) : alan("cari_unvan"));
    const QString tarih = alan("tarih"), son = alan("son_tarih");
    if (!tarih.isEmpty() && !son.isEmpty() && tarih != son)
        parcalar << tarih + QStringLiteral(" – ") + son;
    else
        parcalar << tarih;
    if (!alan("arac_plaka").isEmpty())
        parcalar << C("Plaka: {d1}", {{QStringLiteral("d1"), alan("arac_plaka")}});
    // Lots gathered from both kinds are named as both ("karma"), never as the first kind.
    const QString tip = alan("satis_tipi");
    parcalar << (tip == QLatin1String("komisyon") ? C("Komisyon") : tip == QLatin1String("karma") ? C("Sermaye ve komisyon") : C("Sermaye"));
    const QString apb = alan("ana_para_birimi"), fpb = alan("para_birimi");
    if (!apb.isEmpty() && !fpb.isEmpty() && apb != fpb) {
        const QString kur = alan("kur_degeri");
        if (!kur.isEmpty())
            parcalar << C("Fatura {fpb}, tutarlar {apb} (× {kur})",
                          {{QStringLiteral("fpb"), fpb}, {QStringLiteral("apb"), apb}, {QStringLiteral("kur"), kur}});
        else
            parcalar << C("Fatura {fpb}, tutarlar {apb}", {{QStringLiteral("fpb"), fpb}, {QStringLiteral("apb"), apb}});
    }
    if (f.value(QStringLiteral("kur_eksik")).toBool())
        parcalar << C("⚠ kuru girilmemiş fatura var");
    parcalar.removeAll(QString());
    return parcalar;
}

void PartiOzetGorunumu::goster(const QJsonObject& veri)
{
    using namespace parti_ozet_ic;
    // The lines' cells made on a few threads (a period's lots sell in a hundred thousand
    // lines), in pieces as the reply's reader hands them.
    const QList<QJsonObject> satislar = nesneler(veri.value(QStringLiteral("satislar")));
    SatisSatirlari s;
    const int n = int(satislar.size());
    const int parca_sayisi = std::max(1, (n + PARALEL_ESIGI - 1) / PARALEL_ESIGI);
    s.p->parcalar.resize(size_t(parca_sayisi));
    is_havuzu::hepsi(parca_sayisi, [&](int k) {
        const int bas = k * PARALEL_ESIGI, son = std::min(n, bas + PARALEL_ESIGI);
        std::vector<SatisHucresi>& hucreler = s.p->parcalar[size_t(k)];
        hucreler.resize(size_t(std::max(0, son - bas)));
        QList<QJsonValue> degerler(SATIS_UYELERI.size());
        for (int i = bas; i < son; ++i) {
            for (qsizetype j = 0; j < SATIS_UYELERI.size(); ++j)
                degerler[j] = satislar.at(i).value(SATIS_UYELERI.at(j));
            hucreler[size_t(i - bas)] = satis_hucresi(degerler.constData());
        }
    });
    goster(veri, std::move(s));
}

void PartiOzetGorunumu::goster(const QJsonObject& veri, SatisSatirlari satis_satirlari_)
{
    using namespace parti_ozet_ic;
    using parti_ozet::KAR_RENGI;
    using parti_ozet::NOTR_RENGI;
    using parti_ozet::ZARAR_RENGI;
    _veri = veri;
    gosterildi_ = true;
    const QJsonObject f = veri.value(QStringLiteral("fatura")).toObject();
    const QJsonObject o = veri.value(QStringLiteral("ozet")).toObject();
    para_ = deger_metni(f.value(QStringLiteral("ana_para_birimi")));
    if (para_.isEmpty())
        para_ = deger_metni(f.value(QStringLiteral("para_birimi")));
    auto oz = [&](const char* ad) { return o.value(QLatin1String(ad)); };

    baslik_etiketi->setText(_baslik_metni());
    alt_baslik_etiketi->setText(_alt_baslik_metni(true));

    // The measures: kilograms, or the count where no kilograms are kept.
    auto olcu = [&](const char* kg, const char* adet) { return sayi(oz(kg)).sifir_mi() ? sayi(oz(adet)) : sayi(oz(kg)); };
    const Ondalik alinan = olcu("alinan_kg", "alinan_adet");
    const Ondalik satilan = olcu("satilan_kg", "satilan_adet");
    const Ondalik kalan = olcu("kalan_kg", "kalan_adet");
    const QString oran = _satis_orani(satilan, alinan);

    const QList<QJsonObject> alis = nesneler(veri.value(QStringLiteral("alis_kalemleri")));
    const QList<QJsonObject> durum = nesneler(veri.value(QStringLiteral("stok_durumu")));
    const QList<QJsonObject> copler = nesneler(veri.value(QStringLiteral("copler")));

    // The cards.
    kartlar.value(QStringLiteral("alinan"))
        ->ayarla(_miktar_metni(sayi(oz("alinan_kg")), sayi(oz("alinan_adet"))),
                 Cn("{d1} kalem", alis.size(), {{QStringLiteral("d1"), QString::number(alis.size())}}));
    kartlar.value(QStringLiteral("alis_tutari"))->ayarla(_tutar(oz("alis_tutari")), C("mal bedeli"));
    const QJsonObject m = veri.value(QStringLiteral("masraflar")).toObject();
    QList<std::pair<QString, Ondalik>> ciftler{
        {C("Nakliye"), sayi(m.value(QStringLiteral("nakliye_tutari")))},
        {C("Gümrük"), sayi(m.value(QStringLiteral("gumruk_tutari")))},
        {C("Komisyon"), sayi(m.value(QStringLiteral("komisyon_tutari")))},
        {C("Giriş bedeli"), sayi(m.value(QStringLiteral("giris_bedeli")))},
    };
    for (const QJsonObject& e : nesneler(veri.value(QStringLiteral("ek_masraf_dokumu")))) {
        QString ad = deger_metni(e.value(QStringLiteral("ad")));
        ciftler.append({ad.isEmpty() ? QStringLiteral("-") : ad, sayi(e.value(QStringLiteral("tutar")))});
    }
    ciftler.append({C("Satır masrafı"), sayi(m.value(QStringLiteral("satir_masraflari")))});
    QStringList dokum;
    for (const auto& [ad, tutar] : ciftler)
        if (tutar.isaret() > 0)
            dokum << ad + QStringLiteral(": ") + _bicim(tutar);
    kartlar.value(QStringLiteral("masraf"))
        ->ayarla(_tutar(oz("masraf_toplami")), dokum.isEmpty() ? C("masraf yok") : dokum.join(QStringLiteral(", ")));
    kartlar.value(QStringLiteral("satilan"))
        ->ayarla(_miktar_metni(sayi(oz("satilan_kg")), sayi(oz("satilan_adet"))),
                 Cn("partinin %{oran}'i  ·  {adet} satış", oz("satis_adedi").toVariant().toLongLong(), {{QStringLiteral("oran"), oran}, {QStringLiteral("adet"), deger_metni(oz("satis_adedi"))}}));
    kartlar.value(QStringLiteral("hasilat"))->ayarla(_tutar(oz("satis_hasilati")), C("satış toplamı"));
    const bool mal_var = kalan.isaret() > 0;
    kartlar.value(QStringLiteral("kalan"))
        ->ayarla(_miktar_metni(sayi(oz("kalan_kg")), sayi(oz("kalan_adet"))), mal_var ? C("satılmayı bekliyor") : C("parti tamamlandı"),
                 mal_var ? NOTR_RENGI : QStringLiteral("#5f5e5a"));
    const Ondalik gerceklesen = sayi(oz("gerceklesen_kar"));
    kartlar.value(QStringLiteral("gerceklesen_kar"))
        ->ayarla(_tutar(gerceklesen), mal_var ? C("elde kalan mal sayılmadan") : C("parti kapandı — kesin sonuç"),
                 gerceklesen.isaret() >= 0 ? KAR_RENGI : ZARAR_RENGI);
    const Ondalik net = sayi(oz("net_kar"));
    const QString satis_tipi = deger_metni(f.value(QStringLiteral("satis_tipi")));
    const bool komisyon = satis_tipi == QLatin1String("komisyon");
    kartlar.value(QStringLiteral("net_kar"))
        ->ayarla(_tutar(net), komisyon ? C("hasılattan masraf ve tedarikçi hakedişi düşülmüş") : C("satılan kısmın maliyeti ve masraf payı düşülmüş"),
                 net.isaret() >= 0 ? KAR_RENGI : ZARAR_RENGI);

    // The sentence names the figures its net is made of. A lot counted in pieces names its
    // sold and remaining count instead of kilograms.
    const bool karda = net.isaret() >= 0;
    const bool satilan_adetle = sayi(oz("satilan_kg")).sifir_mi() && sayi(oz("satilan_adet")).isaret() > 0;
    const bool kalan_adetle = sayi(oz("kalan_kg")).sifir_mi() && sayi(oz("kalan_adet")).isaret() > 0;
    const bool payli = o.contains(QStringLiteral("satilan_masraf_payi"));
    const QJsonObject hakedis = veri.value(QStringLiteral("hakedis")).toObject();
    const QString beklenen = _bicim(hakedis.value(QStringLiteral("beklenen")));
    const char* sablon = CUMLE_SABLONLARI[karda ? 1 : 0][satilan_adetle ? 1 : 0];
    if (komisyon)
        sablon = KOMISYON_SABLONLARI[satilan_adetle ? 1 : 0];
    else if (payli && !sayi(hakedis.value(QStringLiteral("beklenen"))).sifir_mi())
        sablon = KARMA_SABLONLAR[karda ? 1 : 0][satilan_adetle ? 1 : 0];
    else if (payli)
        sablon = PAYLI_SABLONLAR[karda ? 1 : 0][satilan_adetle ? 1 : 0];
    const QString satilan_metni = _bicim(oz(satilan_adetle ? "satilan_adet" : "satilan_kg"));
    QString cumle = komisyon ? doldur_metin(sablon, {{QStringLiteral("d1"), _bicim(net)},
                                                     {QStringLiteral("para"), para_},
                                                     {QStringLiteral("d2"), satilan_metni},
                                                     {QStringLiteral("d3"), _bicim(oz("satis_hasilati"))},
                                                     {QStringLiteral("d4"), para_},
                                                     {QStringLiteral("d5"), _bicim(oz("masraf_toplami"))},
                                                     {QStringLiteral("d6"), para_},
                                                     {QStringLiteral("d7"), beklenen},
                                                     {QStringLiteral("d8"), para_}})
                             : doldur_metin(sablon, {{QStringLiteral("d1"), _bicim(net)},
                                                     {QStringLiteral("para"), para_},
                                                     {QStringLiteral("d2"), satilan_metni},
                                                     {QStringLiteral("d3"), _bicim(oz("satis_hasilati"))},
                                                     {QStringLiteral("d4"), para_},
                                                     {QStringLiteral("d5"), _bicim(oz("satilan_maliyet"))},
                                                     {QStringLiteral("d6"), para_},
                                                     {QStringLiteral("d7"), _bicim(oz(payli ? "satilan_masraf_payi" : "masraf_toplami"))},
                                                     {QStringLiteral("d8"), para_},
                                                     {QStringLiteral("d9"), beklenen},
                                                     {QStringLiteral("d10"), para_}});
    if (!mal_var) {
        cumle += C("Partinin tamamı satıldı.");
    } else {
        const QString kalan_metni = _bicim(oz(kalan_adetle ? "kalan_adet" : "kalan_kg"));
        const char* ek = KALAN_SABLONLARI[karda ? 1 : 0][kalan_adetle ? 1 : 0];
        cumle += doldur_metin(ek, {{QStringLiteral("d1"), kalan_metni}});
    }
    durum_notu->setText(cumle);
    // A commission lot is no profit or loss of the business: it takes the commission's colours.
    const QString yazi = komisyon ? KOMISYON_YAZI : karda ? KAR_RENGI : ZARAR_RENGI;
    const QString zemin = komisyon ? KOMISYON_ZEMIN : karda ? QStringLiteral("#e9f5ec") : QStringLiteral("#fbeceb");
    durum_notu->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600; padding: 6px 10px; border-radius: 6px; color: %1; background: %2;")
                                  .arg(yazi, zemin));

    // The purchase lines: a row each, made on a few threads (a period's purchases gathered
    // are tens of thousands of lines), their sums added after in the lines' order.
    struct AlisOlcusu {
        Ondalik net_kg, adet, tutar;
        bool urun = true;
    };
    const int alis_sayisi = int(alis.size());
    QVector<TabloModeli::Satir> alis_satirlari(alis_sayisi);
    std::vector<AlisOlcusu> alis_olculeri(static_cast<size_t>(alis_sayisi));
    TabloModeli::paralel(alis_sayisi, [&](int bas, int son) {
        for (int i = bas; i < son; ++i) {
            const QJsonObject& k = alis.at(i);
            // A line of pieces (or an expense line) weighs nothing: all three kilogram cells go.
            const QJsonValue adet = k.value(QStringLiteral("adet"));
            const bool tartilmamis = sayi(k.value(QStringLiteral("brut_kilo"))).sifir_mi() && sayi(k.value(QStringLiteral("net_kilo"))).sifir_mi();
            auto kilo = [&](const char* ad) { return kilo_ya_da_tire(k.value(QLatin1String(ad)), adet, tartilmamis); };
            alis_satirlari[i].hucreler = QStringList{deger_metni(k.value(QStringLiteral("stok_adi"))), adet_ya_da_tire(k.value(QStringLiteral("palet_sayisi"))),
                                                     adet_ya_da_tire(adet),                               kilo("brut_kilo"),
                                                     kilo("fire_kg"),                                     kilo("net_kilo"),
                                                     fiyat(k.value(QStringLiteral("fiyat"))),             _bicim(k.value(QStringLiteral("indirim_tutari"))),
                                                     _bicim(k.value(QStringLiteral("tutar")))};
            AlisOlcusu& o_ = alis_olculeri[size_t(i)];
            o_.net_kg = sayi(k.value(QStringLiteral("net_kilo")));
            o_.tutar = sayi(k.value(QStringLiteral("tutar")));
            o_.urun = urun_satiri_mi(k);
            if (o_.urun)
                o_.adet = sayi(adet);
        }
    }, PARALEL_ESIGI);
    Ondalik net_kg, alinan_adet, tutar_toplami;
    int masraf_satiri = 0;
    for (const AlisOlcusu& o_ : alis_olculeri) {
        net_kg += o_.net_kg;
        tutar_toplami += o_.tutar;
        if (o_.urun)
            alinan_adet += o_.adet;
        else
            ++masraf_satiri;
    }
    alis_net_kg_ = net_kg;
    alis_adet_ = alinan_adet;
    alis_tutar_ = tutar_toplami;
    alis_modeli->yaz(std::move(alis_satirlari));
    QString alt = Cn("{adet} kalem   ·   {miktar}   ·   {tutar} {para}", alis.size(), {{QStringLiteral("adet"), QString::number(alis.size())},
                                                                     {QStringLiteral("miktar"), _miktar_metni(net_kg, alinan_adet)},
                                                                     {QStringLiteral("tutar"), _bicim(tutar_toplami)},
                                                                     {QStringLiteral("para"), para_}});
    if (masraf_satiri > 0)
        alt += Cn("   ({adet} masraf satırı)", masraf_satiri, {{QStringLiteral("adet"), QString::number(masraf_satiri)}});
    alis_alti->setText(alt);

    // Sold and remaining per product.
    QList<QStringList> satirlar;
    Ondalik satilan_kg, satilan_koli, kalan_kg, kalan_koli, hasilat;
    auto sayi_ya_da_sifir = [](const QJsonValue& v) {
        const QString metin = deger_metni(v);
        return metin.isEmpty() ? QStringLiteral("0") : metin;
    };
    auto tutar_ya_da_cizgi = [](const QJsonValue& v) { return v.isNull() || v.isUndefined() ? QStringLiteral("—") : _bicim(v); };
    for (const QJsonObject& d : durum) {
        const QJsonValue ort = d.value(QStringLiteral("ortalama_satis_fiyati"));
        satirlar << QStringList{deger_metni(d.value(QStringLiteral("stok_adi"))),
                                sayi_ya_da_sifir(d.value(QStringLiteral("satilan_koli"))),
                                tutar_ya_da_cizgi(d.value(QStringLiteral("satilan_kg"))),
                                sayi_ya_da_sifir(d.value(QStringLiteral("kalan_koli"))),
                                tutar_ya_da_cizgi(d.value(QStringLiteral("kalan_kg"))),
                                deger_metni(ort).isEmpty() || sayi(ort).sifir_mi() ? QStringLiteral("—") : fiyat(ort),
                                _bicim(d.value(QStringLiteral("satis_hasilati")))};
        satilan_kg += sayi(d.value(QStringLiteral("satilan_kg")));
        satilan_koli += sayi(d.value(QStringLiteral("satilan_koli")));
        kalan_kg += sayi(d.value(QStringLiteral("kalan_kg")));
        kalan_koli += sayi(d.value(QStringLiteral("kalan_koli")));
        hasilat += sayi(d.value(QStringLiteral("satis_hasilati")));
    }
    doldur(durum_tablosu, satirlar, 1);
    for (int r = 0; r < durum.size(); ++r)
        if (durum.at(r).value(QStringLiteral("bitti")).toBool())
            for (int c = 0; c < durum_tablosu->columnCount(); ++c)
                durum_tablosu->item(r, c)->setForeground(BITTI_RENGI);
    durum_alti->setText(Cn("{adet} ürün   ·   satılan {satilan}   ·   kalan {kalan}   ·   hasılat {hasilat} {para}", durum.size(),
                          {{QStringLiteral("adet"), QString::number(durum.size())},
                           {QStringLiteral("satilan"), _miktar_metni(satilan_kg, satilan_koli)},
                           {QStringLiteral("kalan"), _miktar_metni(kalan_kg, kalan_koli)},
                           {QStringLiteral("hasilat"), _bicim(hasilat)},
                           {QStringLiteral("para"), para_}}));

    // 9. The commission strip.
    _hakedis_seridini_guncelle();

    // The sales, line by line. A sale's share of its invoice discount is a row of its own
    // under its lines, so that the amounts shown add up to the revenue.
    // The lines' cells were made on the threads that read the reply (or from its objects),
    // in pieces; each piece becomes a piece of the model's rows on a thread of its own: first
    // each sale's last line sums the shares of the sale's lines (those before it with its
    // number and date, in a piece before too) and makes the discount row, then the piece's
    // rows are put in order with those rows among them. No row is copied after.
    std::vector<std::vector<SatisHucresi>>& parcalar = satis_satirlari_.p->parcalar;
    const size_t p_sayisi = parcalar.size();
    std::vector<qsizetype> ilk(p_sayisi + 1, 0);
    for (size_t k = 0; k < p_sayisi; ++k)
        ilk[k + 1] = ilk[k] + qsizetype(parcalar[k].size());
    const int satis_sayisi_ = int(ilk[p_sayisi]);
    auto hucre = [&](qsizetype i) -> const SatisHucresi& {
        const size_t k = size_t(std::upper_bound(ilk.begin(), ilk.end(), i) - ilk.begin()) - 1;
        return parcalar[k][size_t(i - ilk[k])];
    };
    // Two lines are of one sale when they stand together with the same number and date.
    auto ayni_satis = [&](const SatisHucresi& a, const SatisHucresi& b) {
        return a.hucreler.at(1) == b.hucreler.at(1) && a.hucreler.at(0) == b.hucreler.at(0) && a.tarih_turu == b.tarih_turu;
    };
    const QString indirim_payi = C("Fatura indirimi payı");
    // By piece: the discount rows, each after the line of its place in the piece.
    std::vector<std::vector<std::pair<size_t, QStringList>>> indirimler(p_sayisi);
    is_havuzu::hepsi(int(p_sayisi), [&](int k) {
        const std::vector<SatisHucresi>& parca = parcalar[size_t(k)];
        for (size_t j = 0; j < parca.size(); ++j) {
            const qsizetype i = ilk[size_t(k)] + qsizetype(j);
            const SatisHucresi& h = parca[j];
            if (i + 1 < satis_sayisi_ && ayni_satis(h, j + 1 < parca.size() ? parca[j + 1] : hucre(i + 1)))
                continue;
            // The shares summed in the lines' order, as they were added up before.
            qsizetype ilk_satir = i;
            while (ilk_satir > 0 && ayni_satis(hucre(ilk_satir - 1), h))
                --ilk_satir;
            Ondalik toplam_pay;
            for (qsizetype t = ilk_satir; t <= i; ++t)
                toplam_pay += hucre(t).pay;
            if (toplam_pay.sifir_mi())
                continue;
            indirimler[size_t(k)].emplace_back(j, QStringList{h.hucreler.at(0), h.hucreler.at(1), indirim_payi, QString(), QString(), QString(), QString(),
                                                              _bicim(SIFIR - toplam_pay)});
        }
    });
    // The sales are counted from their numbers only for a reply that does not count them.
    const bool fisleri_say = !o.contains(QStringLiteral("satis_adedi"));
    QSet<QString> fisler;
    if (fisleri_say)
        for (const auto& parca : parcalar)
            for (const SatisHucresi& h : parca)
                fisler.insert(h.hucreler.at(0) + QLatin1Char('\n') + h.hucreler.at(1));
    std::vector<TabloModeli::HazirParca> satis_parcalari(p_sayisi);
    is_havuzu::hepsi(int(p_sayisi), [&](int k) {
        std::vector<SatisHucresi>& parca = parcalar[size_t(k)];
        const auto& ek = indirimler[size_t(k)];
        QList<QStringList>& satirlar_ = satis_parcalari[size_t(k)].hucreler;
        satirlar_.reserve(qsizetype(parca.size() + ek.size()));
        auto e = ek.begin();
        for (size_t j = 0; j < parca.size(); ++j) {
            satirlar_.append(std::move(parca[j].hucreler));
            if (e != ek.end() && e->first == j)
                satirlar_.append(std::move((e++)->second));
        }
        // Freed here, on the thread that made most of them.
        std::vector<SatisHucresi>().swap(parca);
    });
    // The discount rows' places among all rows written.
    std::vector<int> indirim_yerleri;
    {
        int once = 0;
        for (size_t k = 0; k < p_sayisi; ++k) {
            int eklenen = 0;
            for (const auto& [j, _] : indirimler[k])
                indirim_yerleri.push_back(once + int(j) + ++eklenen);
            once += int(satis_parcalari[k].hucreler.size());
        }
    }
    parcalar.clear();
    static_cast<SatisModeli*>(satis_modeli)->indirim_satirlari(std::move(indirim_yerleri));
    satis_modeli->parcalari_yaz(std::move(satis_parcalari));
    const QJsonValue gercek = o.contains(QStringLiteral("gercek_satilan_kg")) ? oz("gercek_satilan_kg") : oz("satilan_kg");
    const QString satis_sayisi = o.contains(QStringLiteral("satis_adedi")) ? deger_metni(oz("satis_adedi")) : QString::number(fisler.size());
    satis_alti->setText(satis_sayisi_ == 0 ? C("Bu partiden henüz satış yapılmadı.")
                                           : Cn("{d1} satış, {d2} satır   ·   {d3}   ·   {d4} {para}", satis_sayisi_, {{QStringLiteral("d1"), satis_sayisi},
                                                                                                     {QStringLiteral("d2"), QString::number(satis_sayisi_)},
                                                                                                     {QStringLiteral("d3"), _miktar_metni(sayi(gercek), sayi(oz("satilan_adet")))},
                                                                                                     {QStringLiteral("d4"), _bicim(oz("satis_hasilati"))},
                                                                                                     {QStringLiteral("para"), para_}}));

    // The write-offs, only when the lot has some.
    if (copler.isEmpty()) {
        cop_kutusu->hide();
        cop_tablosu->setRowCount(0);
        cop_alti->clear();
        return;
    }
    cop_kutusu->show();
    satirlar.clear();
    for (const QJsonObject& c : copler) {
        const QString aciklama = deger_metni(c.value(QStringLiteral("aciklama")));
        satirlar << QStringList{deger_metni(c.value(QStringLiteral("tarih"))), QStringLiteral("#") + deger_metni(c.value(QStringLiteral("seri_no"))),
                                deger_metni(c.value(QStringLiteral("stok_adi"))), adet_ya_da_tire(c.value(QStringLiteral("koli"))),
                                kilo_ya_da_tire(c.value(QStringLiteral("net_kilo")), c.value(QStringLiteral("koli"))), fire_sebebi_adi(c.value(QStringLiteral("sebep"))),
                                aciklama.isEmpty() ? QStringLiteral("-") : aciklama};
    }
    doldur(cop_tablosu, satirlar, 3);
    cop_alti->setText(C("Çöp kaydı: {d1}   ·   Çöpe giden: {d2}",
                        {{QStringLiteral("d1"), QString::number(copler.size())}, {QStringLiteral("d2"), _miktar_metni(sayi(oz("cop_kg")), cop_adedi(veri))}}));
}

void PartiOzetGorunumu::_hakedis_seridini_guncelle()
{
    using parti_ozet_ic::sayi;
    const QJsonValue deger = _veri.value(QStringLiteral("hakedis"));
    const QJsonObject h = deger.toObject();
    if (!deger.isObject() || h.value(QStringLiteral("komisyon_mu")) != QJsonValue(true)) {
        hakedis_seridi->hide();
        return;
    }
    hakedis_seridi->show();
    const Ondalik beklenen = sayi(h.value(QStringLiteral("beklenen")));
    if (h.value(QStringLiteral("atildi")) == QJsonValue(true)) {
        const Ondalik atilan = sayi(h.value(QStringLiteral("tutar")));
        QString metin = C("Komisyon hakedişi cari hesaba işlendi: <b>{tutar}</b> ({tarih}). Alış faturası cari hesaba yansımaz; tedarikçiye "
                          "borç bu satırla doğar.",
                          {{QStringLiteral("tutar"), _tutar(atilan).toHtmlEscaped()},
                           {QStringLiteral("tarih"), deger_metni(h.value(QStringLiteral("tarih"))).toHtmlEscaped()}});
        if (beklenen != atilan)
            metin += C("<br><b>Güncel hesap {beklenen}</b> — aradaki {fark} fark, hakediş atıldıktan sonra yapılan satış/masraf "
                       "değişikliğinden geliyor. Güncellemek için düğmeye basın.",
                       {{QStringLiteral("beklenen"), _tutar(beklenen).toHtmlEscaped()},
                        {QStringLiteral("fark"), _tutar((beklenen - atilan).mutlak()).toHtmlEscaped()}});
        hakedis_metni->setText(metin);
        hesaba_at_butonu->setText(C("Hesabı güncelle"));
    } else {
        hakedis_metni->setText(C("Bu parti <b>komisyon</b> ile alındı: alış faturası tutarı bizim borcumuz değil, mal tedarikçinin. "
                                 "Tedarikçiye borç, mal satıldıkça doğar.<br>Şu anki hakediş: satış hasılatı − masraflar = <b>{tutar}</b>. "
                                 "Cari hesaba işlemek için 'Hesaba at' deyin.",
                                 {{QStringLiteral("tutar"), _tutar(beklenen).toHtmlEscaped()}}));
        hesaba_at_butonu->setText(C("Hesaba at"));
    }
}

std::optional<RaporCiktisi> PartiOzetGorunumu::cikti() const
{
    using parti_ozet_ic::sayi;
    if (!gosterildi_)
        return std::nullopt;
    const QJsonObject f = _veri.value(QStringLiteral("fatura")).toObject();
    const QJsonObject o = _veri.value(QStringLiteral("ozet")).toObject();
    auto oz = [&](const char* ad) { return o.value(QLatin1String(ad)); };
    const QString toplam = C("TOPLAM");
    auto bos_satir = [](int n) { return QStringList(qsizetype(n)); };

    // The main table: the purchase lines.
    RaporBolumu alis;
    alis.kolonlar = alis_modeli->basliklar();
    // The model's rows shared, not copied row by row.
    alis.satirlar = alis_modeli->hucre_listesi();
    std::optional<QStringList> alis_toplami;
    if (!alis.satirlar.isEmpty()) {
        QStringList t = bos_satir(int(ALIS_KOLONLARI.size()));
        t[0] = toplam;
        std::tie(t[5], t[2]) = parti_ozet_ic::olcu_hucreleri(alis_net_kg_, alis_adet_);
        t[8] = _bicim(alis_tutar_);
        alis_toplami = t;
    }

    QList<RaporBolumu> bolumler;
    RaporBolumu durum = tablo_bolumu(durum_tablosu, C("Ürün bazında satılan / kalan"));
    if (!durum.satirlar.isEmpty()) {
        Ondalik satilan, satilan_adet, kalan, kalan_adet, hasilat;
        for (const QJsonValue& v : _veri.value(QStringLiteral("stok_durumu")).toArray()) {
            satilan += sayi(v.toObject().value(QStringLiteral("satilan_kg")));
            satilan_adet += sayi(v.toObject().value(QStringLiteral("satilan_koli")));
            kalan += sayi(v.toObject().value(QStringLiteral("kalan_kg")));
            kalan_adet += sayi(v.toObject().value(QStringLiteral("kalan_koli")));
            hasilat += sayi(v.toObject().value(QStringLiteral("satis_hasilati")));
        }
        QStringList t = bos_satir(int(DURUM_KOLONLARI.size()));
        t[0] = toplam;
        std::tie(t[2], t[1]) = parti_ozet_ic::olcu_hucreleri(satilan, satilan_adet);
        std::tie(t[4], t[3]) = parti_ozet_ic::olcu_hucreleri(kalan, kalan_adet);
        t[6] = _bicim(hasilat);
        durum.toplam = t;
    }
    bolumler << durum;
    RaporBolumu satis;
    satis.baslik = C("Bu partiden yapılan satışlar");
    satis.kolonlar = satis_modeli->basliklar();
    satis.satirlar = satis_modeli->hucre_listesi();
    if (!satis.satirlar.isEmpty()) {
        QStringList t = bos_satir(int(SATIS_KOLONLARI.size()));
        t[2] = toplam;
        std::tie(t[5], t[4]) = parti_ozet_ic::olcu_hucreleri(
            sayi(o.contains(QStringLiteral("gercek_satilan_kg")) ? oz("gercek_satilan_kg") : oz("satilan_kg")), sayi(oz("satilan_adet")));
        t[7] = _bicim(oz("satis_hasilati"));
        satis.toplam = t;
    }
    bolumler << satis;
    if (!_veri.value(QStringLiteral("copler")).toArray().isEmpty()) {
        RaporBolumu cop = tablo_bolumu(cop_tablosu, C("Çöpe giden mal"));
        QStringList t = bos_satir(int(COP_KOLONLARI.size()));
        t[0] = toplam;
        std::tie(t[4], t[3]) = parti_ozet_ic::olcu_hucreleri(sayi(oz("cop_kg")), parti_ozet_ic::cop_adedi(_veri));
        cop.toplam = t;
        bolumler << cop;
    }
    const QJsonArray satir_masraflari = _veri.value(QStringLiteral("satir_masraflari")).toArray();
    const QJsonArray ek_masraflar = _veri.value(QStringLiteral("ek_masraf_dokumu")).toArray();
    if (!satir_masraflari.isEmpty() || !ek_masraflar.isEmpty()) {
        RaporBolumu masraf;
        masraf.baslik = C("Masraf satırları");
        masraf.kolonlar = QStringList{C("Sıra"), C("Kalem"), C("Açıklama"), C("Tutar")};
        Ondalik toplam_tutar;
        for (const QJsonValue& v : satir_masraflari) {
            const QJsonObject s = v.toObject();
            masraf.satirlar << QStringList{deger_metni(s.value(QStringLiteral("sira_no"))), deger_metni(s.value(QStringLiteral("stok_adi"))),
                                           deger_metni(s.value(QStringLiteral("aciklama"))), _bicim(s.value(QStringLiteral("tutar")))};
            toplam_tutar += sayi(s.value(QStringLiteral("tutar")));
        }
        for (const QJsonValue& v : ek_masraflar) {
            const QJsonObject e = v.toObject();
            const QString ad = deger_metni(e.value(QStringLiteral("ad")));
            masraf.satirlar << QStringList{QString(), ad.isEmpty() ? QStringLiteral("-") : ad, C("Ek masraf"), _bicim(e.value(QStringLiteral("tutar")))};
            toplam_tutar += sayi(e.value(QStringLiteral("tutar")));
        }
        masraf.toplam = QStringList{toplam, QString(), QString(), _bicim(toplam_tutar)};
        bolumler << masraf;
    }

    QString tarih = deger_metni(f.value(QStringLiteral("tarih")));
    if (tarih.isEmpty())
        tarih = QStringLiteral("—");
    // The quantities and amounts of the info pairs are put together for print: each figure
    // keeps its own direction, so an amount stays beside its currency in a right-to-left
    // report instead of going over to the unit of the count before it.
    auto miktar = [&](const char* kg, const char* adet) {
        return basili::birlestir(_miktar_parcalari(sayi(oz(kg)), sayi(oz(adet))), QStringLiteral("  ·  "));
    };
    const QString ayrac = QStringLiteral(" / ");
    const QList<BilgiCifti> bilgiler{
        {C("Alınan"), basili::birlestir({miktar("alinan_kg", "alinan_adet"), _tutar(oz("alis_tutari"))}, ayrac)},
        {C("Masraflar"), _tutar(oz("masraf_toplami"))},
        {C("Satılan"), basili::birlestir({miktar("satilan_kg", "satilan_adet"), _tutar(oz("satis_hasilati"))}, ayrac)},
        {C("Elde kalan"), miktar("kalan_kg", "kalan_adet")},
        {C("Gerçekleşen kâr/zarar"), _tutar(oz("gerceklesen_kar"))},
        {C("Satılana göre kâr"), _tutar(oz("net_kar"))},
    };
    return RaporCiktisi(C("Parti {d1} — Parti Raporu", {{QStringLiteral("d1"), deger_metni(f.value(QStringLiteral("parti_no")))}}), alis.kolonlar,
                        alis.satirlar, basili::birlestir(_alt_baslik_parcalari(), QStringLiteral("   ·   ")), basili::etiketli(C("Fiş tarihi"), tarih),
                        alis_toplami, bilgiler, {},
                        bolumler, QStringList{durum_notu->text()});
}
