/*
 * Fetches one invoice's lot report into the embedded view and connects the buttons for posting and
 * exports to it. The constructor builds and sizes the window and loads last; `kuruluyor_` marks
 * that phase and `acilamadi_` records its failure, which exec, open and setVisible consult to keep
 * the window off the screen. A successful posting loads again. The first show may start the tour,
 * which is recorded as shown when its overlay finishes.
 */
#include "sayfalar/hesaplar/parti_detay_penceresi.h"

#include "api_client.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "kabuk/tur_adimlari.h"
#include "kabuk/tur_kaplamasi.h"
#include "olcek.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"
#include "table_utils.h"
#include "tur_kaydi.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <QGroupBox>
#include <QSplitter>
#include <QTableWidget>
#include <QStyle>
#include <QHeaderView>

PartiDetayPenceresi::PartiDetayPenceresi(ApiClient& api_, const QString& fatura_id_, QWidget* ebeveyn)
    : QDialog(ebeveyn), api(api_), fatura_id(fatura_id_)
{
    setWindowTitle(C("Parti detayı"));
    setModal(true);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(14, 12, 14, 12);
    duzen->setSpacing(10);

    auto* ust = new QHBoxLayout;
    ust->addStretch(1);
    // A stray Enter must neither post the entitlement nor start an export.
    pdf_butonu = new QPushButton(ikon(QStringLiteral("file-pdf"), QColor(0xa3, 0x2d, 0x2d), 16), QStringLiteral("  PDF"), this);
    excel_butonu = new QPushButton(ikon(QStringLiteral("file-excel"), QColor(0x1e, 0x7d, 0x3a), 16), C("  Excel"), this);
    kapat_butonu = new QPushButton(C("Kapat  (Esc)"), this);
    for (QPushButton* d : {pdf_butonu, excel_butonu, kapat_butonu}) {
        d->setAutoDefault(false);
        ust->addWidget(d);
    }
    duzen->addLayout(ust);

    gorunum = new PartiOzetGorunumu;
    gorunum->hesaba_at_butonu->setAutoDefault(false);
    kaydirma = olcek::kaydirilabilir(gorunum, this);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    duzen->addWidget(kaydirma, 1);

    connect(pdf_butonu, &QPushButton::clicked, this, &PartiDetayPenceresi::_pdf_aktar);
    connect(excel_butonu, &QPushButton::clicked, this, &PartiDetayPenceresi::_excel_aktar);
    connect(kapat_butonu, &QPushButton::clicked, this, &QDialog::reject);
    connect(gorunum->hesaba_at_butonu, &QPushButton::clicked, this, &PartiDetayPenceresi::_hesaba_at);

    olcek::pencereyi_sinirla(this);
    olcek::pencereyi_sigdir(this, 1280, 860);
    // Loaded after the sizing, because `_genisligi_ayarla` compares the needed width with the one
    // already set. The flag falls only afterwards, since yukle() reads it.
    yukle();
    kuruluyor_ = false;
}

void PartiDetayPenceresi::yukle()
{
    QJsonObject veri;
    try {
        veri = api.parti_detayi(fatura_id);
    } catch (const std::exception& h) {
        // While the window is being built it is not on screen: the warning goes over the opener.
        QWidget* sahip = kuruluyor_ && parentWidget() ? parentWidget() : this;
        QMessageBox::warning(sahip, C("Hata"), C("Parti detayı alınamadı:") + QLatin1Char('\n') + hata_metni(h));
        // A reject() here would be lost, as the opener has yet to call exec or open; the flag
        // carries the failure to them.
        if (kuruluyor_) {
            acilamadi_ = true;
            setResult(QDialog::Rejected);
        } else {
            reject();
        }
        return;
    }
    // Filled before measuring, as the widths come from the cells. Only the first load measures, so
    // a reload keeps the size and splitter position the user chose.
    gorunum->goster(veri);
    if (kuruluyor_)
        _genisligi_ayarla();
}

namespace {
// The width a table needs to show every column whole without scrolling sideways.
int tablo_eni(const QTableView* t)
{
    const QHeaderView* b = t->horizontalHeader();
    const QAbstractItemModel* m = t->model();
    int en = 0;
    for (int i = 0; i < b->count(); ++i) {
        if (b->isSectionHidden(i))
            continue;
        // A stretching section reports only the share it was given, so its need is measured from
        // its title and cells. A title of 60 and a longest cell of 110 pixels give 126.
        if (b->sectionResizeMode(i) != QHeaderView::Stretch) {
            en += b->sectionSize(i);
            continue;
        }
        int sutun = b->sectionSizeHint(i);
        for (int r = 0; r < m->rowCount(); ++r)
            sutun = std::max(sutun, t->fontMetrics().horizontalAdvance(m->index(r, i).data().toString()) + 16);
        en += sutun;
    }
    // The vertical scroll bar is counted even when none shows, so that its appearance does not
    // bring a sideways one.
    return en + 2 * t->frameWidth() + t->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}
} // namespace

void PartiDetayPenceresi::_genisligi_ayarla()
{
    // The opening width is a floor: on a wider screen the window grows until the purchase
    // lines and the per-product table stand side by side whole.
    for (QTableView* t : std::initializer_list<QTableView*>{gorunum->alis_tablosu, gorunum->durum_tablosu})
        kolonlari_tazele(t);
    const QMargins kutu = gorunum->alis_kutusu->contentsMargins() + gorunum->alis_kutusu->layout()->contentsMargins();
    const int sol = tablo_eni(gorunum->alis_tablosu) + kutu.left() + kutu.right();
    const int sag = tablo_eni(gorunum->durum_tablosu) + kutu.left() + kutu.right();
    const QMargins kenar = layout()->contentsMargins();
    // Panes of 700 and 800, a handle of 5, margins of 28, a bar of 17 and 8 spare make 1558; above
    // a width of 1280, so a wider window is asked for.
    const int gerekli = sol + sag + gorunum->yatay_bolucu->handleWidth() + kenar.left() + kenar.right()
                        + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    if (gerekli > width())
        olcek::pencereyi_sigdir(this, gerekli, height());
    // Once the window is on screen the splitter has its width: the two panes share it as
    // their tables need.
    QTimer::singleShot(0, this, [this, sol, sag] { gorunum->yatay_bolucu->setSizes({sol, sag}); });
}

int PartiDetayPenceresi::exec()
{
    // A rejection inside the constructor would not stop a later modal run by itself.
    if (acilamadi_) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// The outcome of open() is known only through signals, so a window that failed to load still emits
// both; an opener waiting on finished would otherwise hear nothing.
void PartiDetayPenceresi::open()
{
    if (acilamadi_) {
        setResult(QDialog::Rejected);
        emit rejected();
        emit finished(QDialog::Rejected);
        return;
    }
    QDialog::open();
}

// Covers a plain show() too, which reaches the screen without exec or open; hiding still passes.
void PartiDetayPenceresi::setVisible(bool gorunur)
{
    if (gorunur && acilamadi_)
        return;
    QDialog::setVisible(gorunur);
}

void PartiDetayPenceresi::showEvent(QShowEvent* olay)
{
    QDialog::showEvent(olay);
    if (tur_denendi_)
        return;   // later shows (after a minimise) ask nothing
    tur_denendi_ = true;
    try {
        if (tur_kaydi::gosterildi_mi(tur_kaydi::PARTI_DETAY, api.kullanici_id().value_or(QString())))
            return;
    } catch (...) {
        return;
    }
    QTimer::singleShot(TUR_GECIKMESI_MS, this, &PartiDetayPenceresi::_turu_baslat);
}

void PartiDetayPenceresi::_turu_baslat()
{
    // The window may have been hidden during the delay, and a second overlay must not cover a
    // running tour.
    if (!isVisible() || tur_kaplamasi)
        return;
    auto* kaplama = new TurKaplamasi(this, tur_adimlari::parti_detay_adimlari(this));
    tur_kaplamasi = kaplama;
    connect(kaplama, &TurKaplamasi::bitti, this, [this] {
        // The engine deletes the overlay later, from the event loop.
        tur_kaplamasi = nullptr;
        // Written when the tour ends, not when it starts: without that signal, or after a failed
        // write, which is swallowed, a later opening can offer it again.
        try {
            tur_kaydi::gosterildi_yaz(tur_kaydi::PARTI_DETAY, api.kullanici_id().value_or(QString()));
        } catch (...) {
        }
    });
    kaplama->basla();
}

void PartiDetayPenceresi::_hesaba_at()
{
    QJsonObject sonuc;
    try {
        sonuc = api.komisyon_hesaba_at(fatura_id);
    } catch (const std::exception& h) {
        QMessageBox::warning(this, C("İşlenemedi"), hata_metni(h));
        return;
    }
    auto alan = [&](const char* ad) { return sonuc.value(QLatin1String(ad)).toVariant().toString(); };
    const QString para = alan("para_birimi");
    const QString metin = C("{d1}.", {{QStringLiteral("d1"), sonuc.value(QStringLiteral("guncellendi")).toBool() ? C("Hakediş güncellendi")
                                                                                                                 : C("Hakediş cari hesaba işlendi")}})
        + QStringLiteral("\n\n") + C("Satış hasılatı: {d2} {d3}", {{QStringLiteral("d2"), alan("hasilat")}, {QStringLiteral("d3"), para}})
        + QLatin1Char('\n') + C("Masraflar: −{d4} {d5}", {{QStringLiteral("d4"), alan("masraf")}, {QStringLiteral("d5"), para}})
        + QLatin1Char('\n') + C("Tedarikçi hakedişi: {d6} {d7}", {{QStringLiteral("d6"), alan("tutar")}, {QStringLiteral("d7"), para}})
        + QStringLiteral("\n\n") + C("Bu tutar tedarikçinin cari ekstresinde ALACAK olarak görünür.");
    QMessageBox::information(this, C("Hesaba işlendi"), metin);
    // The strip's text and button take the posted state from this reload. If it fails, yukle()
    // closes the window although the posting stands.
    yukle();
}

void PartiDetayPenceresi::_pdf_aktar()
{
    // `cikti()` is empty until a report has been shown; the button then does nothing.
    if (const auto rapor = gorunum->cikti())
        rapor->pdf_olarak_kaydet(this);
}

void PartiDetayPenceresi::_excel_aktar()
{
    if (const auto rapor = gorunum->cikti())
        rapor->excel_olarak_kaydet(this);
}
