/*
 * Lists one day's sales of the active company in a table and offers printing, export, editing and
 * deletion for the current row. yenile() loads customer names and invoices, filters and sorts them
 * into _faturalar and fills the table in the same order, so a table row number is also an index
 * into that list. Every action starts at _secili(), and those that produce a receipt go on through
 * _fis_hazirla(), which fetches the full record. The constructor loads nothing, so yenile() has to
 * run before there are rows to act on.
 */
#include "kasiyer/son_satislar_ekrani.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "kasiyer/birim_toplamlari.h"
#include "kasiyer/dokunmatik_liste.h"
#include "kasiyer/satis_fisi.h"
#include "kasiyer/tuslar.h"
#include "olcek.h"
#include "saat.h"
#include "yazi_yonu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

// The order has to match the Sutun values, because cells are addressed by those numbers. The list
// is a static object built before any screen exists; the constructor passes each entry through C()
// when it sets the headers.
const QStringList SonSatislarEkrani::BASLIKLAR{M("Fiş no#kasa"), M("Saat"), M("Müşteri"), M("Tutar"), M("Durum")};

namespace son_satislar_ic {

// Goes through QVariant so that an id sent as a JSON number and one sent as a string both give
// text; QJsonValue::toString() alone returns an empty string for a number.
QString kimlik(const QJsonValue& v) { return v.toVariant().toString(); }

// Takes a number or a numeric string. A missing or unreadable value becomes 0 and so sorts behind
// the positive serials.
qint64 seri(const QJsonObject& o) { return o.value(QStringLiteral("seri_no")).toVariant().toLongLong(); }

// An amount that cannot be read counts as a default Ondalik, so one odd row stops neither the
// table nor the total.
Ondalik tutar(const QJsonObject& o) { return sayi_oku(o.value(QStringLiteral("net_tutar"))).value_or(Ondalik()); }

} // namespace son_satislar_ic

namespace ssi = son_satislar_ic;

SonSatislarEkrani::SonSatislarEkrani(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace tuslar;
    setObjectName(QStringLiteral("sonSatislar"));
    // A QWidget subclass paints no style sheet background without this attribute. The rule is
    // bound to the object name so that the child widgets do not inherit the background.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#sonSatislar { background: %1; }").arg(ACIK_ZEMIN));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    auto* ust = new QWidget(this);
    ust->setObjectName(QStringLiteral("ustSerit"));
    ust->setAttribute(Qt::WA_StyledBackground, true);
    ust->setFixedHeight(70);
    ust->setStyleSheet(QStringLiteral("#ustSerit { background: %1; }").arg(LACIVERT));
    auto* ust_sira = new QHBoxLayout(ust);
    ust_sira->setContentsMargins(18, 10, 18, 10);
    ust_sira->setSpacing(12);
    geri_dugmesi = simge_dugmesi(QStringLiteral("arrow-left"), C("Ana ekrana dön"), ust);
    auto* baslik = new QLabel(C("Bugünkü satışlar"), ust);
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 21px; font-weight: 700;"));
    yenile_dugmesi = simge_dugmesi(QStringLiteral("rotate-right"), C("Listeyi yenile"), ust);
    ust_sira->addWidget(geri_dugmesi);
    ust_sira->addWidget(baslik);
    ust_sira->addStretch();
    ust_sira->addWidget(yenile_dugmesi);
    dikey->addWidget(ust);

    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(18, 14, 18, 8);
    govde->setSpacing(10);
    tablo = new QTableWidget(0, int(BASLIKLAR.size()), this);
    QStringList basliklar;
    for (const QString& b : BASLIKLAR)
        basliklar << C(b);
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->verticalHeader()->hide();
    tablo->verticalHeader()->setDefaultSectionSize(58);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setItemDelegate(new yazi_yonu::KendiYonundeTemsilci(tablo));
    QHeaderView* yatay = tablo->horizontalHeader();
    // The customer column takes whatever width is left. The others are Fixed, so they keep the
    // widths set below and cannot be dragged.
    for (int i = 0; i < tablo->columnCount(); ++i)
        yatay->setSectionResizeMode(i, i == S_MUSTERI ? QHeaderView::Stretch : QHeaderView::Fixed);
    tablo->setColumnWidth(S_FIS, 160);
    tablo->setColumnWidth(S_SAAT, 100);
    tablo->setColumnWidth(S_TUTAR, 170);
    tablo->setColumnWidth(S_DURUM, 170);
    tablo->setStyleSheet(QStringLiteral(
        "QTableWidget { background: white; border: 1px solid #dfe4ea; border-radius: 14px; font-size: 17px; gridline-color: #eef1f4; }"
        "QTableWidget::item { padding: 6px 12px; }"
        "QTableWidget::item:selected { background: #dff0e8; color: %1; }"
        "QHeaderView::section { background: #f4f6f8; color: #6b6a66; font-size: 14px; font-weight: 700; border: none; "
        "border-bottom: 1px solid #dfe4ea; padding: 8px 12px; }")
                             .arg(LACIVERT));
    olcek::en_az_satir(tablo, 4);
    dokunmatik_liste::kur(tablo);
    govde->addWidget(tablo, 1);

    ozet_etiketi = new QLabel(this);
    ozet_etiketi->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(GRI));
    govde->addWidget(ozet_etiketi);

    yazdirma_durumu = new QLabel(this);
    yazdirma_durumu->setStyleSheet(QStringLiteral("color: %1; font-size: 17px; font-weight: 600;").arg(LACIVERT));
    yazdirma_durumu->hide();
    govde->addWidget(yazdirma_durumu);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(12);
    yazdir_dugmesi = buyuk_dugme(C("🖨  Fiş yazdır"), QStringLiteral("#ffffff"), LACIVERT, 66, this);
    pdf_dugmesi = buyuk_dugme(C("PDF"), QStringLiteral("#444441"), QStringLiteral("#e9ecf0"), 66, this);
    excel_dugmesi = buyuk_dugme(C("Excel"), QStringLiteral("#444441"), QStringLiteral("#e9ecf0"), 66, this);
    sil_dugmesi = buyuk_dugme(C("🗑  Satışı sil"), QStringLiteral("#ffffff"), KIRMIZI, 66, this);
    dugmeler->addWidget(yazdir_dugmesi, 2);
    dugmeler->addWidget(pdf_dugmesi, 1);
    dugmeler->addWidget(excel_dugmesi, 1);
    dugmeler->addWidget(sil_dugmesi, 2);
    // The row belongs to no widget yet at this point. tek_boyda() copes with that because its
    // first sizing pass is deferred until after addLayout() below.
    tek_boyda(dugmeler);
    govde->addLayout(dugmeler);
    dikey->addLayout(govde, 1);

    connect(geri_dugmesi, &QPushButton::clicked, this, &SonSatislarEkrani::geri_istendi);
    connect(yenile_dugmesi, &QPushButton::clicked, this, &SonSatislarEkrani::yenile);
    connect(yazdir_dugmesi, &QPushButton::clicked, this, &SonSatislarEkrani::_yazdir);
    connect(pdf_dugmesi, &QPushButton::clicked, this, &SonSatislarEkrani::_pdf);
    connect(excel_dugmesi, &QPushButton::clicked, this, &SonSatislarEkrani::_excel);
    connect(sil_dugmesi, &QPushButton::clicked, this, &SonSatislarEkrani::_sil);
    // The signal's row and column are dropped: the tap has already made that row current, and
    // _duzenle() reads the current row.
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this] { _duzenle(); });
}

// Adds the amounts up per currency. birimler keeps the order of first appearance, which a QHash
// would not. Rows of 100 TRY, 40 EUR and 50 TRY give the currencies TRY, EUR with the totals 150
// and 40.
QString SonSatislarEkrani::ozet_metni(const QList<QJsonObject>& satirlar)
{
    if (satirlar.isEmpty())
        return C("Bugün henüz satış yapılmadı.");
    QStringList birimler;
    QHash<QString, Ondalik> toplamlar;
    for (const QJsonObject& s : satirlar) {
        const QString birim = deger_metni(s.value(QStringLiteral("para_birimi")));
        if (!birimler.contains(birim))
            birimler << birim;
        // operator[] creates a default Ondalik the first time a currency is met, and the amount is
        // added to that.
        toplamlar[birim] += ssi::tutar(s);
    }
    const QString metin = birim_toplamlari(birimler, toplamlar);
    return Cn("{d1} satış  ·  toplam {d2}", satirlar.size(), {{QStringLiteral("d1"), QString::number(satirlar.size())}, {QStringLiteral("d2"), metin}});
}

// Without an active company nothing changes. When the invoice request fails, _faturalar and the
// table both keep their former rows, so row numbers still match the list; only the customer names
// have been replaced by then.
void SonSatislarEkrani::yenile()
{
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    const QString sirket_id = api.aktif_sirket_id();
    _cari_adlari.clear();
    try {
        for (const QJsonValue& v : api.cariler(sirket_id)) {
            const QJsonObject c = v.toObject();
            _cari_adlari.insert(ssi::kimlik(c.value(QStringLiteral("id"))), c.value(QStringLiteral("unvan")).toString());
        }
    } catch (...) {
        // Names are a nicety: a failure here, even halfway through, leaves an empty map, and the
        // sales still load with a dash in the customer column.
        _cari_adlari.clear();
    }
    QJsonArray gelen;
    try {
        gelen = api.satis_faturalari(sirket_id, api.aktif_donem_id.al());
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Liste alınamadı"));
        return;
    }
    // The dates are compared as exact text, so a row is kept only when its tarih has just this
    // form, such as 2024-03-05 with nothing after it.
    const QString bugun = saat::bugun().toString(QStringLiteral("yyyy-MM-dd"));
    QList<QJsonObject> satirlar;
    for (const QJsonValue& v : gelen) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("tarih")).toString() == bugun)
            satirlar << o;
    }
    // Descending by serial number. Sales with equal serials keep the order in which they were
    // received.
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const QJsonObject& a, const QJsonObject& b) { return ssi::seri(a) > ssi::seri(b); });
    // Stored in the very order the rows are filled below; _secili() relies on it.
    _faturalar = satirlar;

    // Going through zero rows deletes the old items, which the table owns, before the new ones are
    // set.
    tablo->setRowCount(0);
    tablo->setRowCount(int(satirlar.size()));
    const Qt::Alignment sol = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < satirlar.size(); ++r) {
        const QJsonObject& s = satirlar.at(r);
        // setItem() hands the item over to the table. The returned pointer only serves further
        // styling, as for the status cell.
        auto hucre = [&](int sutun, const QString& metin, Qt::Alignment hiza) {
            auto* h = new QTableWidgetItem(metin);
            h->setTextAlignment(hiza);
            tablo->setItem(r, sutun, h);
            return h;
        };
        hucre(S_FIS, deger_metni(s.value(QStringLiteral("fis_no"))), sol);
        // In 2024-03-05T14:27:09 the five characters from index 11 are 14:27. A shorter text gives
        // an empty cell, and the time is shown as sent, without a time zone conversion.
        hucre(S_SAAT, s.value(QStringLiteral("olusturma_tarihi")).toString().mid(11, 5), sol);
        const QString ad = _cari_adlari.value(ssi::kimlik(s.value(QStringLiteral("business_partner_id"))));
        hucre(S_MUSTERI, ad.isEmpty() ? QStringLiteral("—") : ad, sol);
        // Trimming removes the space left at the end when a sale has no currency.
        hucre(S_TUTAR, (para_yaz(ssi::tutar(s)) + QLatin1Char(' ') + deger_metni(s.value(QStringLiteral("para_birimi")))).trimmed(), sag);
        if (s.value(QStringLiteral("fiyat_bekliyor")).toBool())
            hucre(S_DURUM, C("Fiyat bekliyor"), sol)->setForeground(QColor(Qt::darkYellow));
        else
            hucre(S_DURUM, C("Tamam#durum"), sol);
    }
    ozet_etiketi->setText(ozet_metni(satirlar));
    // The newest sale is the current row. Not selectRow: in a right-to-left table it looks
    // for the first column at the viewport's far edge, finds none and selects nothing.
    if (!satirlar.isEmpty())
        tablo->setCurrentCell(0, S_FIS);
}

std::optional<QJsonObject> SonSatislarEkrani::_secili()
{
    // currentRow() is -1 when no cell is current. The result is a copy, so it stays usable when a
    // later yenile() replaces the list.
    const int r = tablo->currentRow();
    if (r < 0 || r >= _faturalar.size()) {
        QMessageBox::information(this, C("Satış seçilmedi"), C("Önce listeden bir satışa dokunun."));
        return std::nullopt;
    }
    return _faturalar.at(r);
}

// Uses only the id of the list row and fetches the sale again, then adds the keys _musteri_adi and
// _satirlar to that record for SatisFisi. The customer name comes from the map filled by the last
// yenile() and is empty for an unknown customer.
std::optional<SatisFisi> SonSatislarEkrani::_fis_hazirla(const QJsonObject& satir)
{
    QJsonObject kayit;
    try {
        kayit = api.satis_faturasi(ssi::kimlik(satir.value(QStringLiteral("id"))));
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Detay alınamadı"));
        return std::nullopt;
    }
    kayit.insert(QStringLiteral("_musteri_adi"), _cari_adlari.value(ssi::kimlik(kayit.value(QStringLiteral("business_partner_id")))));
    const bool bekliyor = kayit.value(QStringLiteral("fiyat_bekliyor")).toBool();
    QJsonArray satirlar;
    for (const QJsonValue& v : kayit.value(QStringLiteral("kalemler")).toArray()) {
        const QJsonObject k = v.toObject();
        const QString urun = deger_metni(k.value(QStringLiteral("stok_adi")));
        const QString parti = deger_metni(k.value(QStringLiteral("parti_no")));
        // Maps the names of the record to those of a receipt line, for example koli_sayisi to kasa
        // and net_kilo to net. While the sale waits for its price, fiyat is sent as JSON null;
        // tutar passes through unchanged.
        QJsonObject s{{QStringLiteral("urun"), urun.isEmpty() ? C("Ürün") : urun},
                      {QStringLiteral("parti"), parti.isEmpty() ? QStringLiteral("—") : parti},
                      {QStringLiteral("kasa"), k.value(QStringLiteral("koli_sayisi"))},
                      {QStringLiteral("net"), k.value(QStringLiteral("net_kilo"))},
                      {QStringLiteral("fiyat"), bekliyor ? QJsonValue() : k.value(QStringLiteral("fiyat"))},
                      {QStringLiteral("tutar"), k.value(QStringLiteral("tutar"))}};
        satirlar.append(s);
    }
    kayit.insert(QStringLiteral("_satirlar"), satirlar);
    // A reprint carries no payment block.
    kayit.remove(QStringLiteral("_odemeler"));
    // This is the user signed in now, not a name read from the sale's record.
    const QString kasiyer = api.kullanici.al().value_or(QJsonObject()).value(QStringLiteral("ad_soyad")).toString();
    return SatisFisi(kayit, api.aktif_sirket.al(), kasiyer);
}

// Derives the line and the button from _izlenen_fis alone, so it has to be called after each
// change of that field.
void SonSatislarEkrani::_yazdirma_durumunu_yaz()
{
    if (_izlenen_fis)
        yazdirma_durumu->setText(C("{d1} numaralı fiş yazdırılıyor…", {{QStringLiteral("d1"), *_izlenen_fis}}));
    yazdirma_durumu->setVisible(_izlenen_fis.has_value());
    yazdir_dugmesi->setEnabled(!_izlenen_fis);
}

void SonSatislarEkrani::_yazdir()
{
    // One job followed at a time: a second press would print a receipt twice.
    if (_izlenen_fis)
        return;
    const std::optional<QJsonObject> s = _secili();
    if (!s)
        return;
    std::optional<SatisFisi> fis = _fis_hazirla(*s);
    if (!fis)
        return;
    // The callback captures only this, because fis is a local that ends with this method. It frees
    // the print button by clearing _izlenen_fis first and refreshing the display afterwards.
    fis_ciktisi::yazdir(*fis, this, [this] {
        _izlenen_fis.reset();
        _yazdirma_durumunu_yaz();
    });
    // Without this flag no job is followed: no line appears and the print button stays enabled.
    if (fis->_izleniyor) {
        _izlenen_fis = fis->fis_no();
        _yazdirma_durumunu_yaz();
    }
}

// Both helpers have already told the cashier why they return nothing, so an empty result ends
// quietly here, as it does in _yazdir() and _excel().
void SonSatislarEkrani::_pdf()
{
    const std::optional<QJsonObject> s = _secili();
    if (!s)
        return;
    if (std::optional<SatisFisi> fis = _fis_hazirla(*s))
        fis_ciktisi::pdf(*fis, this);
}

void SonSatislarEkrani::_excel()
{
    const std::optional<QJsonObject> s = _secili();
    if (!s)
        return;
    if (std::optional<SatisFisi> fis = _fis_hazirla(*s))
        fis_ciktisi::excel(*fis, this);
}

// Opens nothing itself: the id goes out as text to whatever is connected to the signal.
void SonSatislarEkrani::_duzenle()
{
    const std::optional<QJsonObject> s = _secili();
    if (!s)
        return;
    emit duzenle_istendi(ssi::kimlik(s->value(QStringLiteral("id"))));
}

void SonSatislarEkrani::_sil()
{
    // Taken before the question opens, so the sale named in the question is the one whose id is
    // deleted.
    const std::optional<QJsonObject> s = _secili();
    if (!s)
        return;
    QMessageBox soru(QMessageBox::Question, C("Satışı sil"),
                     C("{d1} numaralı satış silinsin mi?", {{QStringLiteral("d1"), deger_metni(s->value(QStringLiteral("fis_no")))}})
                         + QStringLiteral("\n\n")
                         + C("Satılan mal stoğa geri döner. Bu işlem ana programda kimin sildiğiyle birlikte kayda geçer."),
                     QMessageBox::Yes | QMessageBox::No, this);
    // A stray Enter then answers No and deletes nothing.
    soru.setDefaultButton(QMessageBox::No);
    soru.exec();
    // Testing for Yes rather than No means that closing the box or pressing Escape also leaves the
    // sale alone.
    if (soru.clickedButton() != soru.button(QMessageBox::Yes))
        return;
    try {
        api.satis_faturasi_sil(ssi::kimlik(s->value(QStringLiteral("id"))));
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Silinemedi"));
        return;
    }
    // Loads the list again instead of removing one row, which keeps the table, _faturalar and the
    // summary in step. After a failed deletion this is not reached.
    yenile();
}
