/*
 * Lists the write-offs of a date range and undoes the chosen one. listele fetches them into
 * _kayitlar, _yeniden_ciz filters those by the search text into _gorunen and fills the table and
 * the total from it, and _geri_al turns the current table row back into a record by its index in
 * _gorunen. The rows must therefore keep the order of _gorunen. Typing in the search redraws
 * without asking the server, while an undo reloads and then tells listeners through stok_degisti.
 */
#include "sayfalar/hesaplar/write_off_page.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "saat.h"
#include "sayfalar/hesaplar/fire_sebepleri.h"
#include "table_utils.h"
#include "tarih_alani.h"
#include "yazi_yonu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The order must match the Sutun enum and the cell array in _yeniden_ciz, since both address a
// column by its position. The titles are kept as source texts and translated when the constructor
// builds the table.
const QStringList WriteOffPage::KOLONLAR{
    QString::fromUtf8(M("Tarih")), QString::fromUtf8(M("Ürün")),  QString::fromUtf8(M("Parti")),    QString::fromUtf8(M("Depo")),     QString::fromUtf8(M("Adet")),
    QString::fromUtf8(M("Kilo")),  QString::fromUtf8(M("Sebep")), QString::fromUtf8(M("Açıklama")), QString::fromUtf8(M("Kaydeden")),
};

namespace cop_sayfasi_ic {

QString ya_da_tire(const QJsonValue& deger)
{
    const QString metin = deger_metni(deger);
    return metin.isEmpty() ? QStringLiteral("-") : metin;
}

} // namespace cop_sayfasi_ic

WriteOffPage::WriteOffPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("write_off_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);

    auto* filtre = new QHBoxLayout;
    filtre->setSpacing(8);
    filtre->addWidget(new QLabel(C("Başlangıç:"), this));
    baslangic = new TarihAlani(this, false, 130);
    baslangic->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The starting range is one month up to today. QDate clamps to the length of the target month,
    // so on 31 March it begins on the last day of February.
    baslangic->setDate(saat::bugun().addMonths(-1));
    filtre->addWidget(baslangic);
    filtre->addWidget(new QLabel(C("Bitiş:"), this));
    bitis = new TarihAlani(this, false, 130);
    bitis->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    bitis->setDate(saat::bugun());
    filtre->addWidget(bitis);
    listele_butonu = new QPushButton(C("Listele"), this);
    filtre->addWidget(listele_butonu);
    filtre->addWidget(new QLabel(C("Ara:"), this));
    arama = new QLineEdit(this);
    arama->setPlaceholderText(C("Ürün, parti, açıklama..."));
    arama->setMinimumWidth(200);
    arama->setClearButtonEnabled(true);
    filtre->addWidget(arama);
    filtre->addStretch(1);
    geri_al_butonu = new QPushButton(ikon(QStringLiteral("rotate-left"), QColor(0x2e, 0x8b, 0x6b), 16), C("  Geri al"), this);
    geri_al_butonu->setToolTip(C("Seçili fire kaydını iptal eder; düşülen miktar partiye geri döner."));
    // Stays off until _yeniden_ciz has at least one row to show.
    geri_al_butonu->setEnabled(false);
    filtre->addWidget(geri_al_butonu);
    duzen->addLayout(filtre);

    auto* bilgi = new QLabel(C("Buradaki mallar satılmadı, fire olarak stoktan düşüldü. Ciroya ve cari hesaplara girmezler."), this);
    bilgi->setWordWrap(true);
    bilgi->setStyleSheet(QStringLiteral("color: #8a6d1a; background: #fdf3d8; border-radius: 6px; padding: 6px 10px; font-size: 12px;"));
    duzen->addWidget(bilgi);

    tablo = new QTableWidget(0, int(KOLONLAR.size()), this);
    QStringList basliklar;
    for (const QString& k : KOLONLAR)
        basliklar << C(k);
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->setAlternatingRowColors(true);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row at a time, because _geri_al works on a single current row.
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->verticalHeader()->setVisible(false);
    kolonlari_ayarla(tablo, {S_URUN, S_ACIKLAMA});
    duzen->addWidget(tablo, 1);

    ozet = new QLabel(this);
    ozet->setStyleSheet(QStringLiteral("color: #5f5e5a; font-size: 12px;"));
    duzen->addWidget(ozet);

    connect(listele_butonu, &QPushButton::clicked, this, &WriteOffPage::listele);
    // The new text is not passed on; _yeniden_ciz reads the field itself and filters the records
    // already fetched.
    connect(arama, &QLineEdit::textChanged, this, [this] { _yeniden_ciz(); });
    connect(geri_al_butonu, &QPushButton::clicked, this, &WriteOffPage::_geri_al);
}

void WriteOffPage::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    // Each showing fetches again. A changed date alone does not: it takes effect at the next
    // showing, undo or press of the list button.
    listele();
}

void WriteOffPage::listele()
{
    // With no active company there is nothing to ask for, and the table keeps what it had.
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    QJsonArray yanit;
    try {
        // The request carries year-first dates, whatever display format the two fields use.
        yanit = api.fireler(sirket, baslangic->date().toString(QStringLiteral("yyyy-MM-dd")),
                            bitis->date().toString(QStringLiteral("yyyy-MM-dd")));
    } catch (const std::exception& h) {
        // The old records are cleared only after a successful fetch, so a failure leaves the table
        // and _kayitlar as they were.
        hata_goster(this, h, C("Liste alınamadı"));
        return;
    }
    _kayitlar.clear();
    for (const QJsonValue& v : yanit)
        _kayitlar.append(v.toObject());
    _yeniden_ciz();
}

void WriteOffPage::_yeniden_ciz()
{
    using namespace cop_sayfasi_ic;
    // Blanks around the typed text and its case do not count: " ELMA " searches for "elma", and
    // blanks alone show every record.
    const QString aranan = arama->text().trimmed().toLower();
    _gorunen.clear();
    for (const QJsonObject& k : _kayitlar) {
        // The four fields are joined by a blank, so one search can run across two of them: "elma
        // 12" finds product "Elma" with lot "12A". The remaining columns are not searched.
        const QString metin = QStringList{deger_metni(k.value(QStringLiteral("stok_adi"))), deger_metni(k.value(QStringLiteral("parti_no"))),
                                          deger_metni(k.value(QStringLiteral("aciklama"))), deger_metni(k.value(QStringLiteral("depo_kodu")))}
                                  .join(QLatin1Char(' '))
                                  .toLower();
        if (aranan.isEmpty() || metin.contains(aranan))
            _gorunen.append(k);
    }

    // Painting is held back while the cells are replaced. The matching call after the loop must be
    // reached, or the table stops repainting.
    tablo->setUpdatesEnabled(false);
    // Going through zero rows drops the old items together with the current row, so a choice made
    // before the redraw does not pass to another record.
    tablo->setRowCount(0);
    tablo->setRowCount(int(_gorunen.size()));
    Ondalik toplam;
    for (int r = 0; r < _gorunen.size(); ++r) {
        const QJsonObject& k = _gorunen.at(r);
        const QJsonValue kilo = k.value(QStringLiteral("kilo"));
        // A record without readable kilograms adds zero: 12.5 kg, a record with a count alone and
        // 3 kg give a total of 15.5 kg.
        toplam += sayi_oku(kilo).value_or(SIFIR);
        // The cells stand in the order of Sutun; a new column has to be added here, in the enum,
        // in KOLONLAR and in the loop bound below.
        const QString hucreler[9] = {
            deger_metni(k.value(QStringLiteral("tarih"))),
            ya_da_tire(k.value(QStringLiteral("stok_adi"))),
            ya_da_tire(k.value(QStringLiteral("parti_no"))),
            ya_da_tire(k.value(QStringLiteral("depo_kodu"))),
            adet_yaz(k.value(QStringLiteral("koli_sayisi")), QStringLiteral("-")),
            kilo_yaz(kilo),
            fire_sebebi_adi(k.value(QStringLiteral("sebep"))),
            ya_da_tire(k.value(QStringLiteral("aciklama"))),
            ya_da_tire(k.value(QStringLiteral("kullanici"))),
        };
        for (int c = 0; c < 9; ++c) {
            auto* h = new QTableWidgetItem(hucreler[c]);
            h->setToolTip(hucreler[c]);
            if (c == S_ADET || c == S_KILO)
                h->setTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            tablo->setItem(r, c, h);
        }
    }
    tablo->setUpdatesEnabled(true);

    if (_gorunen.isEmpty())
        ozet->setText(C("Seçilen tarih aralığında fire kaydı yok."));
    else
        ozet->setText(Cn("{d1} kayıt   ·   Toplam çöpe giden: {d2} kg", _gorunen.size(),
                        {{QStringLiteral("d1"), QString::number(_gorunen.size())}, {QStringLiteral("d2"), kilo_yaz(toplam)}}));
    geri_al_butonu->setEnabled(!_gorunen.isEmpty());
}

void WriteOffPage::_geri_al()
{
    const int satir = tablo->currentRow();
    // The row is -1 when there is no current cell; the upper bound keeps the index inside
    // _gorunen.
    if (satir < 0 || satir >= _gorunen.size()) {
        QMessageBox::information(this, C("Uyarı"), C("Geri alınacak kaydı listeden seçin."));
        return;
    }
    // A copy and not a reference, because the question box runs its own event loop, in which a
    // redraw could replace _gorunen.
    const QJsonObject kayit = _gorunen.at(satir);
    const QJsonValue kilo = kayit.value(QStringLiteral("kilo"));
    const QJsonValue koli = kayit.value(QStringLiteral("koli_sayisi"));
    // A record of a lot counted in pieces may carry no kilograms: it names its count.
    const QString miktar = (sayi_oku(kilo) || !sayi_oku(koli))
        ? C("{d3} kg partiye geri eklenecek ve bu fire kaydı silinecek.", {{QStringLiteral("d3"), kilo_yaz(kilo, QStringLiteral("0"))}})
        : C("{d3} adet partiye geri eklenecek ve bu fire kaydı silinecek.", {{QStringLiteral("d3"), adet_yaz(koli)}});
    const QString soru = C("{d1} — parti {d2}", {{QStringLiteral("d1"), yazi_yonu::kendi_yonunde(deger_metni(kayit.value(QStringLiteral("stok_adi"))))},
                                                 {QStringLiteral("d2"), deger_metni(kayit.value(QStringLiteral("parti_no")))}})
        + QStringLiteral("\n\n") + miktar + QStringLiteral("\n\n") + C("Devam edilsin mi?");
    // No is the default button, so pressing Enter does not delete the record; closing the box also
    // counts as a refusal.
    if (QMessageBox::question(this, C("Fire kaydını geri al"), soru, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    try {
        api.fire_sil(deger_metni(kayit.value(QStringLiteral("id"))));
    } catch (const std::exception& h) {
        // After a failed undo nothing is reloaded and no signal goes out; the record stays in the
        // list.
        hata_goster(this, h, C("Geri alınamadı"));
        return;
    }
    // The reload comes first, so listeners are called after this page has been refreshed. listele
    // reports a failed fetch itself and returns, so the signal goes out in that case too.
    listele();
    emit stok_degisti();
}
