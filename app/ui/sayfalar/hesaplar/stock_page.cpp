#include "sayfalar/hesaplar/stock_page.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "sayfalar/hesaplar/stok_sifirlama_penceresi.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"
#include "table_utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

const QStringList StockPage::KOLONLAR{
    QString::fromUtf8(M("Seri no")),     QString::fromUtf8(M("Parti no")),   QString::fromUtf8(M("Giriş tarihi")), QString::fromUtf8(M("Stok kodu")),
    QString::fromUtf8(M("Ürün adı")),    QString::fromUtf8(M("Depo")),       QString::fromUtf8(M("Satış türü")),   QString::fromUtf8(M("Gelen adet")),
    QString::fromUtf8(M("Gelen kg")),    QString::fromUtf8(M("Satılan adet")), QString::fromUtf8(M("Satılan kg")), QString::fromUtf8(M("Kalan adet")),
    QString::fromUtf8(M("Kalan kg")),
};

namespace stok_sayfasi_ic {

// Product headers: bold dark blue on pale blue.
const QColor GRUP_YAZI(0x1f, 0x4e, 0x79);
const QColor GRUP_ZEMIN(0xee, 0xf2, 0xf6);

// The quantities in column order from ILK_SAYI_SUTUNU on (the last six of Okuma::UYELER).
enum { GELEN_KOLI, GELEN_KG, SATILAN_KOLI, SATILAN_KG, KALAN_KOLI, KALAN_KG };

const QString SIFIRLA_STILI = QStringLiteral(
    "QPushButton { background: #b3261e; color: #ffffff; border: none; border-radius: 6px; font-weight: 600; padding: 7px 14px; }"
    "QPushButton:hover { background: #9d211a; }"
    "QPushButton:pressed { background: #861c16; }"
    "QPushButton:disabled { background: #d6d4cc; }");

// A text field of the reply, or "-" when it is missing, null or empty.
QString ya_da_tire(const QJsonValue& deger)
{
    const QString metin = deger_metni(deger);
    return metin.isEmpty() ? QStringLiteral("-") : metin;
}

QStringList cevrilmis(const QStringList& metinler)
{
    QStringList l;
    for (const QString& m : metinler)
        l << C(m);
    return l;
}

} // namespace stok_sayfasi_ic

StockPage::StockPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace stok_sayfasi_ic;
    setObjectName(QStringLiteral("stock_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);

    auto* filtre = new QHBoxLayout;
    filtre->setSpacing(8);
    filtre->addWidget(new QLabel(C("Depo:"), this));
    depo_kutusu = new QComboBox(this);
    depo_kutusu->setMinimumWidth(160);
    depo_kutusu->addItem(C("Tümü"), QVariant());
    filtre->addWidget(depo_kutusu);
    bakiyeli_kutusu = new QCheckBox(C("Sadece stokta olanlar"), this);
    bakiyeli_kutusu->setChecked(true);
    filtre->addWidget(bakiyeli_kutusu);
    yenile_butonu = new QPushButton(C("Listele"), this);
    filtre->addWidget(yenile_butonu);
    filtre->addWidget(new QLabel(C("Ara:"), this));
    arama_alani = new QLineEdit(this);
    arama_alani->setPlaceholderText(C("Ürün adı veya stok kodu..."));
    arama_alani->setMinimumWidth(200);
    arama_alani->setClearButtonEnabled(true);
    filtre->addWidget(arama_alani);
    filtre->addStretch(1);
    sifirla_butonu = new QPushButton(ikon(QStringLiteral("trash-can"), QColor(0xff, 0xff, 0xff), 16), C("  Çöpe at"), this);
    sifirla_butonu->setToolTip(C("Seçili partinin kalan stoğunu fire (çöp) olarak düşer. Satış değildir: fiyat ve cari hesap oluşmaz."));
    sifirla_butonu->setStyleSheet(SIFIRLA_STILI);
    filtre->addWidget(sifirla_butonu);
    duzen->addLayout(filtre);

    tablo = new QTableView(this);
    model_ = new TabloModeli(cevrilmis(KOLONLAR), tablo);
    model_->sayi_sutunlari(ILK_SAYI_SUTUNU, Qt::AlignTrailing | Qt::AlignVCenter);
    model_->hucre_ipuclari(true);
    // A lot's cells are made when its row is first shown: a reply of tens of thousands of
    // lots shows a few dozen product headers until they are opened, and making every lot's
    // thirteen texts took longer than reading the reply.
    for (int c = 0; c < KOLONLAR.size(); ++c)
        model_->hesaplanan_sutun(c, [this, c](int r) {
            const int lot = model_->kaynak(r);
            return lot >= 0 && lot < lotlar_.size() ? _hucreler(lot).value(c) : QString();
        });
    tablo->setModel(model_);
    tablo->setAlternatingRowColors(true);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->verticalHeader()->setVisible(false);
    // Six number columns under long titles: in the longer languages their titles go on to
    // two lines rather than push the last column out of sight.
    basliklar_sarilsin(tablo);
    kolonlari_ayarla(tablo, {URUN_SUTUNU});
    duzen->addWidget(tablo, 1);

    ozet_etiketi = new QLabel(this);
    ozet_etiketi->setStyleSheet(QStringLiteral("color: #5f5e5a; font-size: 12px;"));
    duzen->addWidget(ozet_etiketi);

    connect(yenile_butonu, &QPushButton::clicked, this, &StockPage::listele);
    connect(bakiyeli_kutusu, &QCheckBox::toggled, this, [this] { listele(); });
    connect(arama_alani, &QLineEdit::textChanged, this, [this] { _yeniden_ciz(); });
    connect(tablo, &QTableView::clicked, this, &StockPage::_tiklandi);
    connect(sifirla_butonu, &QPushButton::clicked, this, &StockPage::_stok_sifirla);
}

void StockPage::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    _sirket_degisti();
}

void StockPage::_sirket_degisti(int)
{
    _depolari_kur();
    listele();
}

void StockPage::_depolari_kur()
{
    depo_kutusu->clear();
    depo_kutusu->addItem(C("Tümü"), QVariant());
    const QString sirket = api.aktif_sirket_id();
    if (!sirket.isEmpty()) {
        try {
            for (const QJsonValue& v : api.depolar(sirket)) {
                const QJsonObject d = v.toObject();
                depo_kutusu->addItem(deger_metni(d.value(QStringLiteral("kod"))) + QStringLiteral(" — ") + deger_metni(d.value(QStringLiteral("ad"))),
                                     deger_metni(d.value(QStringLiteral("id"))));
            }
        } catch (const std::exception&) {
            // Without the warehouses only "Tümü" is offered; the list itself still loads.
        }
    }
    depo_kutusu->setCurrentIndex(0);
}

void StockPage::listele()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty()) {
        QMessageBox::information(this, C("Uyarı"), C("Önce bir şirket seçin."));
        return;
    }
    Okuma okuma;
    try {
        okuma.metin = api.stok_bakiye_satirlari(
            sirket, depo_kutusu->currentData().toString(), bakiyeli_kutusu->isChecked(), Okuma::UYELER, [](qsizetype) {},
            [&okuma](const std::vector<qsizetype>& ogeler) { okuma.hazirla(ogeler); },
            [&okuma](size_t k, qsizetype i, const QJsonValue* d, QByteArrayView ham) { okuma.satir(k, i, d, ham); });
    } catch (const std::exception& h) {
        QMessageBox::warning(this, C("Hata"), C("Stok bakiyesi alınamadı:") + QLatin1Char('\n') + hata_metni(h));
        return;
    }
    okuma.bitir();
    // The current row is known by the lots it was made of: read before they are replaced.
    const Gecerli onceki = _gecerli();
    lotlar_ = std::move(okuma.lotlar);
    ciftler_ = std::move(okuma.ciftler);
    gruplar_ = std::move(okuma.gruplar);
    yeni_satirlar_ = std::move(okuma.hucreler);
    yanit_metni_ = std::move(okuma.metin);
    hucre_onbellegi_.clear();
    // Translated as the reply comes, as the rest of its rows' texts are.
    komisyon_ = C("Komisyon");
    sermaye_ = C("Sermaye");
    yanit_var_ = true;
    _ciz(onceki);
}

// The members a lot's place among the groups and search pairs is made of, its quantities
// last in column order; its cells and whole record are read from its text only when it is shown.
const QList<QLatin1String> StockPage::Okuma::UYELER{
    QLatin1String("lot_id"),     QLatin1String("stok_kodu"), QLatin1String("stok_adi"),
    QLatin1String("gelen_koli"), QLatin1String("gelen_kg"),  QLatin1String("satilan_koli"), QLatin1String("satilan_kg"),
    QLatin1String("kalan_koli"), QLatin1String("kalan_kg")};

void StockPage::Okuma::hazirla(const std::vector<qsizetype>& ogeler)
{
    // Again from the start when the reply is read a second time (by Qt's reader).
    parcalar = std::vector<Parca>(ogeler.size());
    hucreler = std::vector<TabloModeli::HazirParca>(ogeler.size());
    // Room for each piece at once (touched first where the piece is read).
    for (size_t k = 0; k < ogeler.size(); ++k) {
        parcalar[k].lotlar.reserve(ogeler[k]);
        hucreler[k].hucreler.reserve(ogeler[k]);
    }
}

void StockPage::Okuma::satir(size_t k, qsizetype i, const QJsonValue* d, QByteArrayView ham)
{
    using namespace stok_sayfasi_ic;
    enum { LOT_ID, STOK_KODU, STOK_ADI, ILK_MIKTAR };
    Parca& p = parcalar[k];
    Lot l;
    l.ham = ham;
    l.lot_id = deger_metni(d[LOT_ID]);
    const QString stok_kodu = deger_metni(d[STOK_KODU]);
    l.stok_adi = deger_metni(d[STOK_ADI]);
    std::array<std::optional<Ondalik>, 6> miktar;
    for (int m = 0; m < 6; ++m)
        miktar[size_t(m)] = sayi_oku(d[ILK_MIKTAR + m]);
    // The piece's group and pair of the lot, as they first occur in the piece.
    const int lot = int(i);
    auto g = p.grup_yeri.constFind(stok_kodu);
    if (g == p.grup_yeri.constEnd()) {
        g = p.grup_yeri.insert(stok_kodu, int(p.gruplar.size()));
        p.gruplar.append(Grup{stok_kodu, {}, {}});
    }
    p.gruplar[*g].lotlar.append(lot);
    const QString aranan_ad = l.stok_adi.toLower();
    auto c = p.cift_yeri.constFind({stok_kodu, aranan_ad});
    if (c == p.cift_yeri.constEnd()) {
        c = p.cift_yeri.insert({stok_kodu, aranan_ad}, int(p.ciftler.size()));
        Cift yeni;
        yeni.aranan_ad = aranan_ad;
        yeni.aranan_kod = stok_kodu.toLower();
        yeni.grup = *g;
        yeni.ilk_lot = lot;
        p.ciftler.append(yeni);
        p.gruplar[*g].ciftler.append(*c);
    }
    Cift& cift = p.ciftler[*c];
    ++cift.lot_sayisi;
    for (size_t m = 0; m < 6; ++m)
        if (const auto& v = miktar[m]) {
            cift.toplam[m] += *v;
            cift.deger_var[m] = true;
        }
    l.cift = *c;
    p.lotlar.append(std::move(l));
    // Its cells come from the model's columns when first shown (`_hucreler`).
    hucreler[k].hucreler.append(QStringList());
}

void StockPage::Okuma::bitir()
{
    // The pieces' groups and pairs made one in piece order: a group or pair first met in a
    // piece comes after those of the pieces before, so they stand in the order their code
    // and name first occur in the server's list, as the lots of each do.
    QHash<QString, int> grup_yeri;
    QHash<QPair<QString, QString>, int> cift_yeri;
    lotlar = Lotlar();
    lotlar.parcalar.reserve(parcalar.size());
    for (Parca& p : parcalar) {
        const int ilk = lotlar.size();
        QVector<int> grup_esi(p.gruplar.size()), cift_esi(p.ciftler.size());
        for (int yg = 0; yg < p.gruplar.size(); ++yg) {
            const Grup& yerel = p.gruplar.at(yg);
            auto g = grup_yeri.constFind(yerel.stok_kodu);
            if (g == grup_yeri.constEnd()) {
                g = grup_yeri.insert(yerel.stok_kodu, int(gruplar.size()));
                gruplar.append(Grup{yerel.stok_kodu, {}, {}});
            }
            grup_esi[yg] = *g;
            QVector<int>& lotlari = gruplar[*g].lotlar;
            for (int lot : yerel.lotlar)
                lotlari.append(ilk + lot);
        }
        for (int yc = 0; yc < p.ciftler.size(); ++yc) {
            const Cift& yerel = p.ciftler.at(yc);
            const int grup = grup_esi.at(yerel.grup);
            const QPair<QString, QString> anahtar{gruplar.at(grup).stok_kodu, yerel.aranan_ad};
            auto c = cift_yeri.constFind(anahtar);
            if (c == cift_yeri.constEnd()) {
                c = cift_yeri.insert(anahtar, int(ciftler.size()));
                Cift yeni = yerel;
                yeni.grup = grup;
                yeni.ilk_lot = ilk + yerel.ilk_lot;
                ciftler.append(std::move(yeni));
                gruplar[grup].ciftler.append(*c);
            } else {
                Cift& cift = ciftler[*c];
                cift.lot_sayisi += yerel.lot_sayisi;
                for (size_t m = 0; m < 6; ++m)
                    if (yerel.deger_var[m]) {
                        cift.toplam[m] += yerel.toplam[m];
                        cift.deger_var[m] = true;
                    }
            }
            cift_esi[yc] = *c;
        }
        for (Lot& l : p.lotlar)
            l.cift = cift_esi.at(l.cift);
        lotlar.ilk.push_back(ilk + int(p.lotlar.size()));
        lotlar.parcalar.push_back(std::move(p.lotlar));
    }
    parcalar = {};
}

const StockPage::Lot& StockPage::Lotlar::at(int i) const
{
    const size_t p = size_t(std::upper_bound(ilk.begin(), ilk.end(), i) - ilk.begin()) - 1;
    return parcalar[p].at(i - ilk[p]);
}

const QStringList& StockPage::_hucreler(int lot) const
{
    using namespace stok_sayfasi_ic;
    if (const auto h = hucre_onbellegi_.constFind(lot); h != hucre_onbellegi_.constEnd())
        return *h;
    const QJsonObject& o = _kayit(lot);
    QStringList h(StockPage::KOLONLAR.size());
    h[0] = deger_metni(o.value(QLatin1String("seri_no")));
    h[1] = ya_da_tire(o.value(QLatin1String("parti_no")));
    h[2] = ya_da_tire(o.value(QLatin1String("giris_tarihi")));
    h[3] = deger_metni(o.value(QLatin1String("stok_kodu")));
    h[4] = lotlar_.at(lot).stok_adi;
    h[5] = deger_metni(o.value(QLatin1String("depo_kodu")));
    h[6] = o.value(QLatin1String("satis_tipi")).toString() == QLatin1String("komisyon") ? komisyon_ : sermaye_;
    static const QLatin1String MIKTARLAR[] = {QLatin1String("gelen_koli"),   QLatin1String("gelen_kg"),   QLatin1String("satilan_koli"),
                                              QLatin1String("satilan_kg"), QLatin1String("kalan_koli"), QLatin1String("kalan_kg")};
    for (int m = 0; m < 6; ++m) {
        const std::optional<Ondalik> miktar = sayi_oku(o.value(MIKTARLAR[m]));
        h[ILK_SAYI_SUTUNU + m] = miktar ? kilo_yaz(*miktar) : QStringLiteral("-");
    }
    return *hucre_onbellegi_.insert(lot, h);
}

const QJsonObject& StockPage::_kayit(int lot) const
{
    const Lot& l = lotlar_.at(lot);
    if (!l.kayit)
        l.kayit = QJsonDocument::fromJson(QByteArray::fromRawData(l.ham.data(), l.ham.size())).object();
    return *l.kayit;
}

StockPage::Gecerli StockPage::_gecerli() const
{
    Gecerli g;
    const QModelIndex simdiki = tablo->currentIndex();
    const TabloModeli::Satir* s = simdiki.isValid() ? model_->satir(simdiki.row()) : nullptr;
    if (!s)
        return g;
    if (model_->ara_satir_mi(simdiki.row()))
        g.grup = s->kimlik;
    else if (s->kayit >= 0 && s->kayit < lotlar_.size())
        g.lot = lotlar_.at(s->kayit).lot_id;
    return g;
}

void StockPage::_yeniden_ciz()
{
    _ciz(_gecerli());
}

void StockPage::_ciz(const Gecerli& onceki)
{
    using namespace stok_sayfasi_ic;
    if (!yanit_var_)
        return;
    // The row that was current, to put the cursor back on it after the rows are rewritten.
    const QString& onceki_lot = onceki.lot;
    const QString& onceki_grup = onceki.grup;

    // 1. The passing lots: a lot passes with its pair (the text occurs in its lower-cased
    //    name or code).
    const QString aranan = arama_alani->text().trimmed().toLower();
    QVector<char> gecen(ciftler_.size());
    for (int c = 0; c < ciftler_.size(); ++c)
        gecen[c] = aranan.isEmpty() || ciftler_.at(c).aranan_ad.contains(aranan) || ciftler_.at(c).aranan_kod.contains(aranan);

    // 2. Groups by stock code, in the order their code first occurs among the passing lots.
    struct Gecen {
        int grup, ilk_lot, lot_sayisi;
    };
    QVector<Gecen> gecen_gruplar;
    int gecen_lot = 0;
    Ondalik gelen, satilan, kalan, kalan_adet;
    for (int g = 0; g < gruplar_.size(); ++g) {
        Gecen gg{g, -1, 0};
        for (int c : gruplar_.at(g).ciftler)
            if (gecen[c]) {
                const Cift& cift = ciftler_.at(c);
                if (gg.ilk_lot < 0 || cift.ilk_lot < gg.ilk_lot)
                    gg.ilk_lot = cift.ilk_lot;
                gg.lot_sayisi += cift.lot_sayisi;
                // 5. (below) The summary's sums, nulls as zero.
                gelen += cift.toplam[GELEN_KG];
                satilan += cift.toplam[SATILAN_KG];
                kalan += cift.toplam[KALAN_KG];
                kalan_adet += cift.toplam[KALAN_KOLI];
            }
        if (gg.lot_sayisi > 0) {
            gecen_gruplar.append(gg);
            gecen_lot += gg.lot_sayisi;
        }
    }
    std::sort(gecen_gruplar.begin(), gecen_gruplar.end(), [](const Gecen& a, const Gecen& b) { return a.ilk_lot < b.ilk_lot; });

    // 3. The presentation list: a single lot stands alone; two or more get a header, with
    //    their lot rows under it only while it is open.
    QVector<int> satirlar;
    QVector<TabloModeli::Satir> basliklar;
    QList<std::optional<QJsonObject>> gorunen;
    satirlar.reserve(gecen_lot + gecen_gruplar.size());
    gorunen.reserve(gecen_lot + gecen_gruplar.size());
    for (const Gecen& gg : std::as_const(gecen_gruplar)) {
        const Grup& grup = gruplar_.at(gg.grup);
        if (gg.lot_sayisi == 1) {
            satirlar.append(gg.ilk_lot);
            gorunen.append(_kayit(gg.ilk_lot));
            continue;
        }
        const bool acik = _acik_gruplar.contains(grup.stok_kodu);
        QStringList h(StockPage::KOLONLAR.size());
        h[0] = (acik ? QStringLiteral("▼") : QStringLiteral("▶")) + QStringLiteral("  ")
            + Cn("{adet} parti", gg.lot_sayisi, {{QStringLiteral("adet"), QString::number(gg.lot_sayisi)}});
        h[3] = grup.stok_kodu;
        h[4] = lotlar_.at(gg.ilk_lot).stok_adi;
        for (size_t m = 0; m < 6; ++m) {
            Ondalik toplam;
            bool deger_var = false;
            for (int c : grup.ciftler)
                if (gecen[c] && ciftler_.at(c).deger_var[m]) {
                    toplam += ciftler_.at(c).toplam[m];
                    deger_var = true;
                }
            h[ILK_SAYI_SUTUNU + m] = deger_var ? kilo_yaz(toplam) : QStringLiteral("-");
        }
        satirlar.append(TabloModeli::ara_satir(int(basliklar.size())));
        gorunen.append(std::nullopt);
        TabloModeli::Satir baslik;
        baslik.hucreler = std::move(h);
        baslik.kimlik = grup.stok_kodu;
        baslik.zemin = GRUP_ZEMIN;
        baslik.yazi = GRUP_YAZI;
        baslik.kalin = true;
        basliklar.append(std::move(baslik));
        if (acik)
            for (int i : grup.lotlar)
                if (gecen[lotlar_.at(i).cift]) {
                    satirlar.append(i);
                    gorunen.append(_kayit(i));
                }
    }

    // 4. The rows, with the table's painting paused while they are written.
    tablo->setUpdatesEnabled(false);
    if (yeni_satirlar_) {
        model_->parcalari_yaz(std::move(*yeni_satirlar_));
        yeni_satirlar_.reset();
    }
    model_->goster(std::move(satirlar), std::move(basliklar));
    _gorunen = std::move(gorunen);
    if (!onceki_lot.isEmpty() || !onceki_grup.isEmpty()) {
        for (int r = 0; r < model_->rowCount(); ++r) {
            const TabloModeli::Satir* s = model_->satir(r);
            const bool ayni = model_->ara_satir_mi(r) ? !onceki_grup.isEmpty() && s->kimlik == onceki_grup
                                                      : !onceki_lot.isEmpty() && s->kayit >= 0 && lotlar_.at(s->kayit).lot_id == onceki_lot;
            if (ayni) {
                tablo->setCurrentIndex(model_->index(r, 0));
                break;
            }
        }
    }
    tablo->setUpdatesEnabled(true);

    // 5. The summary over every passing lot, those under closed headers included.
    QString ozet = C("Parti: {d1}   |   Gelen: {d2} kg   |   Satılan: {d3} kg   |   Kalan: {d4} kg",
                     {{QStringLiteral("d1"), QString::number(gecen_lot)},
                      {QStringLiteral("d2"), kilo_yaz(gelen)},
                      {QStringLiteral("d3"), kilo_yaz(satilan)},
                      {QStringLiteral("d4"), kilo_yaz(kalan)}});
    if (!kalan_adet.sifir_mi())
        ozet += C("   |   Kalan adet: {d1}", {{QStringLiteral("d1"), kilo_yaz(kalan_adet)}});
    ozet_etiketi->setText(ozet);
}

void StockPage::_tiklandi(const QModelIndex& indeks)
{
    if (!indeks.isValid() || indeks.row() >= _gorunen.size() || _gorunen.at(indeks.row()))
        return;
    const QString kod = model_->satir(indeks.row())->kimlik;
    if (_acik_gruplar.contains(kod))
        _acik_gruplar.remove(kod);
    else
        _acik_gruplar.insert(kod);
    _yeniden_ciz();
}

void StockPage::_stok_sifirla()
{
    using namespace stok_sayfasi_ic;
    const QModelIndex simdiki = tablo->currentIndex();
    if (!simdiki.isValid() || simdiki.row() >= _gorunen.size()) {
        QMessageBox::information(this, C("Uyarı"), C("Sıfırlanacak partiyi listeden seçin."));
        return;
    }
    const std::optional<QJsonObject> lot = _gorunen.at(simdiki.row());
    if (!lot) {
        QMessageBox::information(this, C("Uyarı"),
                                 C("Ürün başlığı seçili. Önce başlığa tıklayıp partileri açın, sonra sıfırlanacak partiyi seçin."));
        return;
    }
    const bool adetle = lot->value(QStringLiteral("olcum")).toString() == QLatin1String("adet");
    const Ondalik kalan = sayi_oku(lot->value(adetle ? QStringLiteral("kalan_koli") : QStringLiteral("kalan_kg"))).value_or(SIFIR);
    if (kalan.isaret() <= 0) {
        QMessageBox::information(this, C("Stok yok"), C("Bu partide düşülecek stok kalmamış."));
        return;
    }
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    // A write-off still without an answer is repeated first, as it was sent: stored once, and
    // the list then shows what is left before another is typed.
    yanitsiz_kayit::Sonuclar onceki;
    if (!yanitsiz_kayit::yeni_belgeden_once(api, this, yanitsiz_istekler::Tur::Fire, sirket, &onceki))
        return;
    if (!onceki.isEmpty()) {
        listele();
        if (yanitsiz_kayit::kaydedilen(onceki))
            emit stok_degisti();
        return;
    }
    StokSifirlamaPenceresi pencere(*lot, this);
    if (pencere.exec() != QDialog::Accepted)
        return;

    const std::optional<Ondalik> kilo = pencere.kilo();
    const std::optional<qint64> koli = pencere.koli();
    const QString aciklama = pencere.aciklama();
    const std::optional<QString> kullanici = api.kullanici_id();
    const QJsonObject istek{
        {QStringLiteral("tenant_id"), api.aktif_tenant_id()},
        {QStringLiteral("company_id"), api.aktif_sirket_id()},
        {QStringLiteral("lot_id"), lot->value(QStringLiteral("lot_id"))},
        {QStringLiteral("kilo"), kilo ? QJsonValue(kilo->sade_metin()) : QJsonValue()},
        {QStringLiteral("koli_sayisi"), koli ? QJsonValue(*koli) : QJsonValue()},
        {QStringLiteral("sebep"), pencere.sebep()},
        {QStringLiteral("aciklama"), aciklama.isEmpty() ? QJsonValue() : QJsonValue(aciklama)},
        {QStringLiteral("olusturan_kullanici_id"), kullanici ? QJsonValue(*kullanici) : QJsonValue()},
    };
    // Under a request id of its own, kept while its reply is lost: sent again, it is stored once.
    TekrarGuvenliKayit kayit(yanitsiz_istekler::Tur::Fire);
    const QString parti = deger_metni(lot->value(QStringLiteral("parti_no"))).trimmed();
    kayit.ozet_ver(QJsonObject{{QStringLiteral("stok"), lot->value(QStringLiteral("stok_adi"))},
                               {QStringLiteral("parti"), parti.isEmpty() ? QStringLiteral("#") + deger_metni(lot->value(QStringLiteral("seri_no"))) : parti}});
    QString duzenlenen;   // a write-off is never edited
    const auto yanit = kayit.gonder(
        api, this, istek, duzenlenen, [this](const QJsonObject& g) { return api.stok_sifirla(g).toObject(); }, {}, sifirla_butonu,
        C("Sıfırlanamadı"));
    if (!yanit) {
        // It may have been stored although its reply was lost: the list shows the remainder
        // as it now is.
        if (kayit.yanitsiz(sirket))
            listele();
        return;
    }
    listele();
    emit stok_degisti();
}
