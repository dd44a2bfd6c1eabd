/*
 * Loads one partner's account statement from the server and shows it as a table with a total row,
 * a balance line and, when there are any, the commission goods in a second table below. Grouping,
 * totals, colours and wording come from cari_ekstre_ortak; this code holds the widgets, the
 * request and the export. A load keeps the flattened rows, the item row positions and the total
 * row as members, and the PDF or Excel output is built from those members without asking the
 * server again. The three therefore have to be replaced together, from the same reply.
 */
#include "sayfalar/hesaplar/cari_ekstre_penceresi.h"

#include "api_client.h"
#include "hata.h"
#include "ikon.h"
#include "olcek.h"
#include "table_utils.h"
#include "tarih_alani.h"
#include "tema.h"
#include "yazi_yonu.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cari_ekstre_penceresi_ic {

// Keeps the order and count of the texts, so header text i still belongs to column i.
QStringList cevrilmis(const QStringList& metinler)
{
    QStringList l;
    for (const QString& m : metinler)
        l << C(m);
    return l;
}

QTableWidget* tablo_kur(const QStringList& kolonlar, int genis_sutun, QWidget* ust)
{
    auto* t = new QTableWidget(0, int(kolonlar.size()), ust);
    t->setHorizontalHeaderLabels(cevrilmis(kolonlar));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    // Sorting must stay off: item rows are known by their position and belong under their
    // document, and the total row has to remain last.
    t->setSortingEnabled(false);
    t->verticalHeader()->setVisible(false);
    kolonlari_ayarla(t, {genis_sutun});
    return t;
}

// No date gives an empty text, so callers choose their own wording for an open end.
QString gun_ay_yil(const std::optional<QDate>& tarih)
{
    return tarih ? tarih->toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace cari_ekstre_penceresi_ic

CariEkstrePenceresi::CariEkstrePenceresi(ApiClient& api_, const QString& cari_id_, const QString& cari_adi_, QWidget* parent)
    : QDialog(parent), api(api_), cari_id(cari_id_), cari_adi(cari_adi_)
{
    using namespace cari_ekstre_penceresi_ic;
    // The dialog is freed by its own close, so an instance on the stack would be destroyed twice.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(C("Cari ekstresi"));
    olcek::pencereyi_sinirla(this);
    olcek::pencereyi_sigdir(this, 1020, 660);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 14, 16, 14);
    duzen->setSpacing(10);

    auto* ust = new QHBoxLayout;
    baslik_etiketi = new QLabel(this);
    baslik_etiketi->setTextFormat(Qt::PlainText);   // the partner's name from the server
    baslik_etiketi->setText(cari_adi.isEmpty() ? C("Cari ekstresi") : yazi_yonu::kendi_yonunde(cari_adi));
    baslik_etiketi->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    ust->addWidget(baslik_etiketi);
    ust->addSpacing(16);
    ust->addWidget(new QLabel(C("Görünüm:"), this));
    gorunum_kutusu = new QComboBox(this);
    // The item data, not the label or the position, is what yenile() sends as the detail flag, so
    // labels may be translated freely.
    gorunum_kutusu->addItem(C("Özet#gorunum"), false);
    gorunum_kutusu->addItem(C("Ayrıntılı"), true);
    ust->addWidget(gorunum_kutusu);
    ust->addSpacing(12);
    ust->addWidget(new QLabel(C("Tarih:"), this));
    baslangic_alani = new TarihAlani(this, true, 100);
    ust->addWidget(baslangic_alani);
    auto* arasi = new QLabel(C("arası"), this);
    arasi->setStyleSheet(QStringLiteral("color: #97958d; font-size: 11px;"));
    ust->addWidget(arasi);
    bitis_alani = new TarihAlani(this, true, 100);
    ust->addWidget(bitis_alani);
    ust->addStretch(1);
    bakiye_etiketi = new QLabel(this);
    bakiye_etiketi->setStyleSheet(QStringLiteral("font-weight: 600;"));
    ust->addWidget(bakiye_etiketi);
    duzen->addLayout(ust);

    donem_notu = new QLabel(this);
    donem_notu->setWordWrap(true);
    donem_notu->setTextFormat(Qt::PlainText);
    donem_notu->setStyleSheet(cari_ekstre_ortak::DONEM_NOTU_BICIMI);
    donem_notu->hide();
    duzen->addWidget(donem_notu);

    // Spare height is shared 3 to 1 with the commission table while that one is visible; hidden,
    // it takes no room.
    tablo = tablo_kur(cari_ekstre_ortak::EKSTRE_KOLONLARI, cari_ekstre_ortak::SUTUN_ACIKLAMA, this);
    duzen->addWidget(tablo, 3);

    komisyon_baslik = new QLabel(this);
    komisyon_baslik->setWordWrap(true);
    komisyon_baslik->setStyleSheet(cari_ekstre_ortak::KOMISYON_KUTU_BICIMI);
    komisyon_baslik->hide();
    duzen->addWidget(komisyon_baslik);
    // Column 2 is the description in KOMISYON_KOLONLARI, the wide column here as in the table
    // above.
    komisyon_tablo = tablo_kur(cari_ekstre_ortak::KOMISYON_KOLONLARI, 2, this);
    komisyon_tablo->setMaximumHeight(190);
    komisyon_tablo->hide();
    duzen->addWidget(komisyon_tablo, 1);

    auto* alt = new QHBoxLayout;
    pdf_butonu = new QPushButton(ikon(QStringLiteral("file-pdf"), QColor(0xb3, 0x26, 0x1e)), C("  PDF"), this);
    excel_butonu = new QPushButton(ikon(QStringLiteral("file-excel"), QColor(0x1e, 0x7a, 0x4b)), C("  Excel"), this);
    kapat_butonu = new QPushButton(C("Kapat"), this);
    // Push buttons in a dialog are auto-default unless told otherwise; turned off here so that
    // Enter on a focused export button does not start an export and Kapat stays the default.
    pdf_butonu->setAutoDefault(false);
    excel_butonu->setAutoDefault(false);
    kapat_butonu->setDefault(true);
    alt->addWidget(pdf_butonu);
    alt->addWidget(excel_butonu);
    alt->addStretch(1);
    alt->addWidget(kapat_butonu);
    duzen->addLayout(alt);

    tema::tiklaninca_vurgu_sonsun(pdf_butonu, [this] { _disa_aktar(QStringLiteral("pdf")); });
    tema::tiklaninca_vurgu_sonsun(excel_butonu, [this] { _disa_aktar(QStringLiteral("excel")); });
    connect(kapat_butonu, &QPushButton::clicked, this, &QDialog::reject);

    // The first load runs before the signals are connected, so setting up the fields cannot
    // trigger further requests. From then on each change of the view or of either date is a
    // request of its own.
    yenile();
    connect(gorunum_kutusu, &QComboBox::currentIndexChanged, this, [this] { yenile(); });
    connect(baslangic_alani, &QDateEdit::dateChanged, this, [this] { yenile(); });
    connect(bitis_alani, &QDateEdit::dateChanged, this, [this] { yenile(); });
}

// Everything shown is replaced only after the reply has arrived; both early returns come before
// the first member or table is touched.
void CariEkstrePenceresi::yenile()
{
    using namespace cari_ekstre_penceresi_ic;
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    const std::optional<QDate> bas = baslangic_alani->tarih();
    const std::optional<QDate> son = bitis_alani->tarih();
    QJsonArray yanit;
    try {
        // The server gets ISO dates, 5 March 2024 as "2024-03-05", and an empty text for an end
        // that was not chosen.
        const auto tarih = [](const std::optional<QDate>& t) { return t ? t->toString(QStringLiteral("yyyy-MM-dd")) : QString(); };
        yanit = api.cari_ekstre(sirket, cari_id, gorunum_kutusu->currentData().toBool(), tarih(bas), tarih(son));
    } catch (const std::exception& h) {
        QMessageBox::warning(this, C("Cari ekstresi"), C("Ekstre alınamadı:\n{hata}", {{QStringLiteral("hata"), hata_metni(h)}}));
        return;
    }
    const cari_ekstre_ortak::EkstreGruplari gruplar = cari_ekstre_ortak::gruplari_hazirla(yanit);
    const cari_ekstre_ortak::EkstreGorunumu gorunum = cari_ekstre_ortak::gorunumu_ac(gruplar.gruplar);
    // Positions in kalem_indeksleri_ count within satirlar_: a document with two items followed by
    // a payment gives rows 0 to 3 and the positions {1, 2}.
    satirlar_ = gorunum.satirlar;
    kalem_indeksleri_ = gorunum.kalem_indeksleri;
    // Summed from the main rows alone, so a document's item rows do not count its amount a second
    // time in the detailed view.
    toplam_satiri_ = cari_ekstre_ortak::toplam_satiri_yap(gorunum.ana_satirlar);
    cari_ekstre_ortak::tabloyu_boya(tablo, satirlar_, kalem_indeksleri_, toplam_satiri_);
    bakiye_etiketi->setText(cari_ekstre_ortak::bakiye_metni(gorunum.ana_satirlar));

    // The server lists the working period's days alone: a chosen date outside them is told.
    if ((bas || son) && !donem_araligi_)
        donem_araligi_ = cari_ekstre_ortak::calisilan_donem_araligi(api);
    // If the period could not be read the optional is still empty: no note is shown, and the next
    // load with a date chosen tries again.
    const bool donem_disi = donem_araligi_ && cari_ekstre_ortak::donem_disinda_mi(*donem_araligi_, bas, son);
    if (donem_disi)
        donem_notu->setText(cari_ekstre_ortak::donem_disi_notu(api.aktif_donem_adi.al(), *donem_araligi_));
    // Set on every successful load, so the note goes away once the dates are back inside the
    // period or cleared.
    donem_notu->setVisible(donem_disi);

    const bool komisyon_var = !gruplar.komisyon_gruplari.isEmpty();
    if (komisyon_var) {
        komisyon_baslik->setText(C(cari_ekstre_ortak::KOMISYON_ACIKLAMASI));
        cari_ekstre_ortak::komisyon_tablosunu_boya(komisyon_tablo, gruplar.komisyon_gruplari);
    }
    // Without commission goods the old rows stay in the table, but heading and table are both
    // hidden.
    komisyon_baslik->setVisible(komisyon_var);
    komisyon_tablo->setVisible(komisyon_var);
}

// One open end is put into words: only a start of 01.02.2024 gives "Kapsam: 01.02.2024 – bugün",
// before translation.
QString CariEkstrePenceresi::_kapsam_metni() const
{
    using namespace cari_ekstre_penceresi_ic;
    const std::optional<QDate> bas = baslangic_alani->tarih();
    const std::optional<QDate> son = bitis_alani->tarih();
    if (!bas && !son)
        return C("Kapsam: {d1}", {{QStringLiteral("d1"), C("tümü")}});
    return C("Kapsam: {d1} – {d2}", {{QStringLiteral("d1"), bas ? gun_ay_yil(bas) : C("başlangıç yok")},
                                     {QStringLiteral("d2"), son ? gun_ay_yil(son) : C("bugün")}});
}

// The row count handed to the info rows includes item rows but not the total row, which is passed
// separately.
RaporCiktisi CariEkstrePenceresi::_cikti() const
{
    using namespace cari_ekstre_penceresi_ic;
    return RaporCiktisi(C("Cari Ekstre"), cevrilmis(cari_ekstre_ortak::EKSTRE_KOLONLARI), satirlar_, cari_adi, _kapsam_metni(), toplam_satiri_,
                        cari_ekstre_ortak::ust_bilgiler(api, cari_adi, int(satirlar_.size())), kalem_indeksleri_);
}

void CariEkstrePenceresi::_disa_aktar(const QString& tur)
{
    using namespace cari_ekstre_penceresi_ic;
    // Tests the rows and not the table, because the total row exists even when there is no
    // movement.
    if (satirlar_.isEmpty()) {
        QMessageBox::information(this, C("Cari ekstresi"), C("Aktarılacak kayıt yok."));
        return;
    }
    // Any value other than "pdf" is treated as Excel.
    const bool pdf = tur == QLatin1String("pdf");
    const RaporCiktisi cikti = _cikti();
    const QString uzanti = pdf ? QStringLiteral("pdf") : QStringLiteral("xlsx");
    // The system may name no documents folder, or one that does not exist; the home folder is used
    // then.
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (klasor.isEmpty() || !QDir(klasor).exists())
        klasor = QDir::homePath();
    QFileDialog secim(this, C("Kaydet"), klasor, pdf ? C("PDF dosyası (*.pdf)") : C("Excel dosyası (*.xlsx)"));
    secim.setAcceptMode(QFileDialog::AcceptSave);
    secim.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets this one: "ekstre" is saved as "ekstre.pdf" or
    // "ekstre.xlsx".
    secim.setDefaultSuffix(uzanti);
    secim.selectFile(cikti._dosya_adi(uzanti));
    if (secim.exec() != QDialog::Accepted)
        return;
    // value(0) yields an empty text for an empty selection, where at(0) would be out of range.
    const QString yol = secim.selectedFiles().value(0);
    if (yol.isEmpty())
        return;
    try {
        // This window asks no paper question: always A4 portrait.
        if (pdf)
            cikti.pdf_yaz(yol, QPageSize::A4, QStringLiteral("dikey"));
        else
            cikti.excel_yaz(yol);
    } catch (const KayitHatasi& h) {
        QMessageBox::warning(this, C("Cari ekstresi"), C("Kaydedilemedi:\n{hata}", {{QStringLiteral("hata"), h.metin()}}));
        return;
    }
    QMessageBox::information(this, C("Cari ekstresi"), C("Kaydedildi:\n{yol}", {{QStringLiteral("yol"), QDir::toNativeSeparators(yol)}}));
}
