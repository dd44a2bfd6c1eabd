#include "kasiyer/satis_fisi.h"
#include "tema.h"

#include "arka_gorev.h"
#include "kasiyer/dokunmatik_liste.h"
#include "olcek.h"

#include "bicim.h"
#include "ceviri.h"
#include "dugme_sigdir.h"
#include "excel_yazici.h"
#include "hata.h"
#include "ibare.h"
#include "kayit_hatasi.h"
#include "saat.h"
#include "surum.h"
#include "yazi_yonu.h"
#include "yazici_isi.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QSaveFile>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QTreeView>
#include <QtPrintSupport/qtprintsupportglobal.h>
#if QT_CONFIG(printer)
#include <QPrinter>
#include <QPrinterInfo>
#endif
#if QT_CONFIG(printdialog)
#include <QLabel>
#include <QPrintDialog>
#endif

const QMap<QString, QSizeF> SatisFisi::KAGITLAR{{QStringLiteral("A4"), QSizeF(210, 297)},
                                                {QStringLiteral("A5"), QSizeF(148, 210)}};

namespace satis_fisi_ic {

QString kacis(const QString& metin)
{
    QString s = metin;
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return s;
}

QString metin(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar)));
}

// A number of the view: a JSON number or a decimal text; null, missing or unreadable is
// nothing.
std::optional<Ondalik> sayi(const QJsonObject& o, const char* anahtar)
{
    const QJsonValue v = o.value(QLatin1String(anahtar));
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    if (v.isString() && v.toString().trimmed().isEmpty())
        return std::nullopt;
    return sayi_oku(v);
}

bool sifir_disi(const std::optional<Ondalik>& d) { return d && !d->sifir_mi(); }

// The least height of a row of the copies' save dialog: a finger's, as in the pick lists.
constexpr int DOSYA_SATIRI = 60;

// Each column of the file list as wide as its widest shown text and its title.
void sutunlari_sigdir(QTreeView* agac)
{
    if (!agac->model())
        return;
    for (int s = 0; s < agac->model()->columnCount(agac->rootIndex()); ++s)
        agac->resizeColumnToContents(s);
}

// The save dialog as the till's pick lists are: Qt's own (a system dialog has a mouse's
// rows), most of the screen, finger-sized rows in the till's list text worked by a finger's
// drag and taps, the places beside it and the file list's columns each as wide as their
// texts (the dialog's own sizes cut "Компютър", the file kind and the date).
void parmakla_kullanilir(QFileDialog& d)
{
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setStyleSheet(QStringLiteral("QFileDialog QAbstractItemView { font-size: 17px; }"
                                   "QFileDialog QHeaderView { font-size: 14px; }"
                                   "QFileDialog QTreeView::item, QFileDialog QListView::item { min-height: %1px; }")
                        .arg(DOSYA_SATIRI));
    const QRect alan = olcek::kullanilabilir_alan(d.parentWidget());
    olcek::pencereyi_sinirla(&d);
    d.resize(std::min(alan.width() - 48, 1280), std::min(alan.height() - 48, 900));
    for (QAbstractItemView* liste : d.findChildren<QAbstractItemView*>()) {
        // The column titles keep their taps and drags; the drop-down lists of the two boxes
        // are the boxes' own.
        if (qobject_cast<QHeaderView*>(liste) || qobject_cast<QComboBox*>(liste->parentWidget() ? liste->parentWidget()->parentWidget() : nullptr))
            continue;
        dokunmatik_liste::kur(liste);
    }
    auto* agac = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* yerler = d.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* bolucu = d.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (agac && agac->model()) {
        // The list holds folders and one kind of file, the filter's: the kind column would only
        // take the room the names and dates need.
        agac->setColumnHidden(2, true);
        // The folder's files come in after the dialog opens, and again on every change of folder.
        QObject::connect(agac->model(), &QAbstractItemModel::rowsInserted, agac, [agac] { sutunlari_sigdir(agac); }, Qt::QueuedConnection);
        QObject::connect(agac->model(), &QAbstractItemModel::layoutChanged, agac, [agac] { sutunlari_sigdir(agac); }, Qt::QueuedConnection);
    }
    if (yerler && bolucu && bolucu->count() == 2) {
        QTimer::singleShot(0, &d, [yerler, bolucu] {
            const int gereken = yerler->sizeHintForColumn(0) + 2 * yerler->frameWidth() + yerler->verticalScrollBar()->sizeHint().width();
            const int yer = std::min(gereken, bolucu->width() / 3);
            yerler->setMinimumWidth(yer);
            bolucu->setSizes({yer, std::max(1, bolucu->width() - yer - bolucu->handleWidth())});
        });
    }
}

QString kayit_yolu_sor(QWidget* ebeveyn, const QString& baslik, const QString& oneri, const QString& suzgec,
                       const QString& uzanti)
{
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (klasor.isEmpty() || !QDir(klasor).exists())
        klasor = QDir::homePath();
    QFileDialog d(ebeveyn, baslik, klasor, suzgec);
    parmakla_kullanilir(d);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(uzanti);
    d.selectFile(oneri);
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.selectedFiles().value(0);
}

// Qt's own dialogs lay their buttons out in the plain weight, while the sheet draws the
// default button (and in a dialog any button that takes the focus) in weight 600: each
// gets the room of its heavier text, so that "Yazdır" is never drawn as "Yazdı".
void dugmelere_yer_ac(QDialog* pencere)
{
    for (QPushButton* d : pencere->findChildren<QPushButton*>()) {
        d->ensurePolished();
        QFont f = d->font();
        f.setWeight(QFont::DemiBold);
        int gereken = QFontMetrics(f).size(Qt::TextShowMnemonic, d->text()).width() + 2 * (dugme_sigdir::YATAY_DOLGU + dugme_sigdir::CERCEVE);
        if (!d->icon().isNull())
            gereken += d->iconSize().width() + dugme_sigdir::IKON_BOSLUGU;
        d->setMinimumWidth(std::max(d->minimumWidth(), gereken));
    }
}

// A receipt that did not reach the printer, told by its number: the outcome of a followed
// job may come when the screen has moved on to another sale. `kuyrukta_yok`: the print
// system holds no job of it (never queued, or withdrawn), so nothing comes out later.
void yazdirilamadi_de(QWidget* ebeveyn, const QString& no, bool kuyrukta_yok)
{
    QString metin;
    if (no.isEmpty())
        metin = C("Fiş yazıcıya gönderilemedi. Yazıcının açık ve bu bilgisayara bağlı olduğunu kontrol edin. Bu arada fişi PDF "
                  "olarak kaydedebilirsiniz.");
    else if (kuyrukta_yok)
        metin = C("{d1} numaralı fiş yazıcıya gönderilemedi ve sonradan kendiliğinden basılmayacak. Yazıcının açık ve bu "
                  "bilgisayara bağlı olduğunu kontrol edin. Bu arada fişi PDF olarak kaydedebilirsiniz.",
                  {{QStringLiteral("d1"), no}});
    else
        metin = C("{d1} numaralı fiş yazıcıya gönderilemedi. Yazıcının açık ve bu bilgisayara bağlı olduğunu kontrol edin. Bu "
                  "arada fişi PDF olarak kaydedebilirsiniz.",
                  {{QStringLiteral("d1"), no}});
    QMessageBox::warning(ebeveyn, C("Yazdırılamadı"), metin);
}

} // namespace satis_fisi_ic

namespace sfi = satis_fisi_ic;

SatisFisi::SatisFisi(const QJsonObject& fatura_, const std::optional<QJsonObject>& sirket_, const QString& kasiyer_)
    : fatura(fatura_), sirket(sirket_.value_or(QJsonObject())), kasiyer(kasiyer_)
{
}

QJsonArray SatisFisi::satirlar() const
{
    return fatura.value(QStringLiteral("_satirlar")).toArray();
}

QString SatisFisi::fis_no() const
{
    return sfi::metin(fatura, "fis_no");
}

QString SatisFisi::_kagit() const
{
    return ayarlar.fis_kagidi() == QLatin1String("A5") ? QStringLiteral("A5") : QStringLiteral("A4");
}

QString SatisFisi::_belge_adi() const
{
    return C("Satış fişi") + QLatin1Char(' ') + fis_no();
}

QString SatisFisi::_html() const
{
    using sfi::kacis;
    const bool a5 = _kagit() == QLatin1String("A5");
    const int govde = a5 ? 9 : 10;
    const int baslik = a5 ? 12 : 14;
    const bool rtl = ceviri::sagdan_sola_mi();
    const QString yon = rtl ? QStringLiteral("rtl") : QStringLiteral("ltr");
    const QString bas = rtl ? QStringLiteral("right") : QStringLiteral("left");
    const QString son = rtl ? QStringLiteral("left") : QStringLiteral("right");
    // Every record's text and number in its own direction, as the screens show them.
    const Qt::LayoutDirection yonu = rtl ? Qt::RightToLeft : Qt::LeftToRight;
    auto deger = [&](const QString& metin) { return kacis(yazi_yonu::kendi_yonunde(metin, yonu)); };
    const QString para_birimi = sfi::metin(fatura, "para_birimi");
    auto tutar_birim = [&](const QString& tutar) { return deger((tutar + QLatin1Char(' ') + para_birimi).trimmed()); };
    const QString tire = QStringLiteral("—");
    const QString pt = QStringLiteral("pt");
    auto boyut = [&](int n) { return QString::number(n) + pt; };

    QString h;
    h += QStringLiteral("<html><body dir='%1' style=\"font-family: 'Helvetica Neue', 'Segoe UI', 'DejaVu Sans', sans-serif; "
                        "font-size: %2;\">")
             .arg(yon, boyut(govde));

    // 1. The seller, only when asked for and named.
    const QString unvan = sfi::metin(sirket, "unvan").trimmed();
    if (ayarlar.fis_basligi() && !unvan.isEmpty()) {
        h += QStringLiteral("<p dir='%1' align='center' style='margin:0;'><span style='font-size:%2; font-weight:bold;'>%3</span>")
                 .arg(yon, boyut(baslik), deger(unvan));
        const QString adres = sfi::metin(sirket, "adres").trimmed();
        const QString telefon = sfi::metin(sirket, "telefon").trimmed();
        if (!adres.isEmpty())
            h += QStringLiteral("<br/><span style='font-size:%1;'>%2</span>").arg(boyut(govde - 1), deger(adres));
        if (!telefon.isEmpty())
            h += QStringLiteral("<br/><span style='font-size:%1;'>%2</span>")
                     .arg(boyut(govde - 1), kacis(C("Tel: {no}", {{QStringLiteral("no"), telefon}})));
        h += QStringLiteral("</p><hr/>");
    }

    // 2. Header pairs.
    // A label and its value at the line end. The rich-text engine keeps a two-cell table
    // of these in source order even in a right-to-left document, so the cells are written
    // in visual order there.
    auto satir = [&](const QString& etiket, const QString& deger, const QString& stil = {}) {
        const QString sol = QStringLiteral("<td width='50%' align='left' style='%1'>%2</td>").arg(stil, rtl ? deger : etiket);
        const QString sag = QStringLiteral("<td width='50%' align='right' style='%1'>%2</td>").arg(stil, rtl ? etiket : deger);
        return QStringLiteral("<tr>") + sol + sag + QStringLiteral("</tr>");
    };
    auto cift = [&](const QString& etiket, const QString& deger) { return satir(kacis(etiket), deger); };
    h += QStringLiteral("<table dir='%1' width='100%' cellspacing='0' cellpadding='0' style='border-collapse: collapse;'>").arg(yon);
    h += cift(C("Fiş no#kasa"), QStringLiteral("<b>%1</b>").arg(deger(fis_no())));
    h += cift(C("Tarih"), deger(sfi::metin(fatura, "tarih") + QLatin1Char(' ') + saat::simdi().toString(QStringLiteral("HH:mm"))));
    h += cift(C("Müşteri"), QStringLiteral("<b>%1</b>").arg(deger(sfi::metin(fatura, "_musteri_adi"))));
    if (!kasiyer.isEmpty())
        h += cift(C("Kasiyer"), deger(kasiyer));
    h += QStringLiteral("</table>");

    // 3.-4. The lines.
    h += QStringLiteral("<hr/>");
    const QString hucre = QStringLiteral("border: 1px solid %1; padding: 4px 6px;").arg(IZGARA_RENGI);
    h += QStringLiteral("<table dir='%1' width='100%' cellspacing='0' cellpadding='0' style='border-collapse: collapse;'>").arg(yon);
    // The columns in visual order too, the product at the line start.
    auto sira = [&](QStringList hucreler) {
        if (rtl)
            std::reverse(hucreler.begin(), hucreler.end());
        return hucreler.join(QString());
    };
    QStringList ust{QStringLiteral("<th align='%1' style='%2'>%3</th>").arg(bas, hucre, kacis(C("Ürün")))};
    for (const char* b : {"Miktar", "Fiyat", "Tutar"})
        ust << QStringLiteral("<th align='%1' style='%2'>%3</th>").arg(son, hucre, kacis(C(b)));
    h += QStringLiteral("<tr style='background-color:%1;'>").arg(IZGARA_BASLIK_ZEMINI) + sira(ust) + QStringLiteral("</tr>");
    Ondalik toplam_kilo;
    for (const QJsonValue& v : satirlar()) {
        const QJsonObject s = v.toObject();
        QString alt = C("Parti") + QLatin1Char(' ') + yazi_yonu::yalit(sfi::metin(s, "parti"), yonu);
        if (const std::optional<Ondalik> kasa = sfi::sayi(s, "kasa"))
            alt += C(" · {d1} adet", {{QStringLiteral("d1"), adet_yaz(*kasa)}});
        const std::optional<Ondalik> net = sfi::sayi(s, "net");
        if (sfi::sifir_disi(net))
            toplam_kilo += *net;
        const std::optional<Ondalik> fiyat = sfi::sayi(s, "fiyat");
        const std::optional<Ondalik> tutar = sfi::sayi(s, "tutar");
        h += QStringLiteral("<tr>")
             + sira({QStringLiteral("<td align='%1' style='%2'><b>%3</b><br/><span style='color:#666; font-size:%4;'>%5</span></td>")
                         .arg(bas, hucre, deger(sfi::metin(s, "urun")), boyut(govde - 2), kacis(alt)),
                     QStringLiteral("<td align='%1' style='%2'>%3</td>").arg(son, hucre, deger(kilo_yaz(net, tire) + QLatin1Char(' ') + C("kg"))),
                     QStringLiteral("<td align='%1' style='%2'>%3</td>").arg(son, hucre, fiyat ? deger(para_yaz(*fiyat)) : kacis(C("fiyat yok"))),
                     QStringLiteral("<td align='%1' style='%2'><b>%3</b></td>")
                         .arg(son, hucre, sfi::sifir_disi(tutar) ? deger(para_yaz(*tutar)) : tire)})
             + QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");

    // 5.-6. Totals.
    h += QStringLiteral("<hr/>");
    h += QStringLiteral("<table dir='%1' width='100%' cellspacing='0' cellpadding='0' style='border-collapse: collapse;'>").arg(yon);
    // The unit as the language writes it ("кг" in Bulgarian).
    h += satir(kacis(C("Toplam kilo")), deger(kilo_yaz(toplam_kilo) + QLatin1Char(' ') + C("kg")));
    // The sale's discount and tax stand between the lines and the total, so that the
    // printed amounts add up.
    if (const std::optional<Ondalik> indirim = sfi::sayi(fatura, "indirim_tutari"); sfi::sifir_disi(indirim))
        h += satir(kacis(C("İndirim")), tutar_birim(QStringLiteral("- ") + para_yaz(*indirim)));
    if (const std::optional<Ondalik> vergi = sfi::sayi(fatura, "vergi_tutari"); sfi::sifir_disi(vergi))
        h += satir(kacis(C("Vergi")), tutar_birim(para_yaz(*vergi)));
    const QString buyuk = QStringLiteral("font-size:%1; font-weight:bold;").arg(boyut(baslik));
    h += satir(kacis(C("TOPLAM")), tutar_birim(para_yaz(sfi::sayi(fatura, "net_tutar"), tire)), buyuk);
    h += QStringLiteral("</table>");

    // 7. Payments, when there are any.
    const QJsonArray odemeler = fatura.value(QStringLiteral("_odemeler")).toArray();
    if (!odemeler.isEmpty()) {
        h += QStringLiteral("<table dir='%1' width='100%' cellspacing='0' cellpadding='0' style='border-collapse: collapse;'>").arg(yon);
        for (const QJsonValue& v : odemeler) {
            const QJsonObject o = v.toObject();
            h += satir(deger(sfi::metin(o, "ad")), tutar_birim(para_yaz(sfi::sayi(o, "tutar"), QStringLiteral("0"))));
        }
        h += QStringLiteral("</table>");
    }

    // 8. Price pending.
    if (fatura.value(QStringLiteral("fiyat_bekliyor")).toBool()) {
        h += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='4' style='border-collapse: collapse; margin-top: 6px;'>"
                            "<tr><td align='center' style='border: 1px solid #000000; padding: 4px;'><b>%1</b><br/>%2</td></tr></table>")
                 .arg(kacis(C("FİYAT BEKLİYOR")), kacis(C("Bu fişin tutarı sonradan belirlenecektir.")));
    }

    // 9.-12. Thanks, rule, disclaimer, address.
    h += QStringLiteral("<p dir='%1' align='center' style='color:#666; font-size:%2;'>%3</p>")
             .arg(yon, boyut(govde - 1), kacis(C("Bizi tercih ettiğiniz için teşekkür ederiz.")));
    h += QStringLiteral("<hr/>");
    h += QStringLiteral("<p dir='%1' align='center' style='font-size:%2; margin:0;'>%3</p>").arg(yon, boyut(govde - 1), kacis(fis_ibaresi()));
    h += QStringLiteral("<p dir='%1' align='center' style='color:#666; font-size:%2; margin:0;'>%3</p>")
             .arg(yon, boyut(govde - 1), kacis(marka()));
    h += QStringLiteral("</body></html>");
    return h;
}

std::unique_ptr<QTextDocument> SatisFisi::_belge() const
{
    const QSizeF kagit = KAGITLAR.value(_kagit());
    auto belge = std::make_unique<QTextDocument>();
    belge->setDocumentMargin(0);
    QTextOption secenek = belge->defaultTextOption();
    secenek.setTextDirection(ceviri::sagdan_sola_mi() ? Qt::RightToLeft : Qt::LeftToRight);
    belge->setDefaultTextOption(secenek);
    belge->setHtml(_html());
    // The width inside the margins; the height of one printable page, so that printing
    // and the PDF break the receipt at the same places.
    belge->setPageSize(QSizeF((kagit.width() - 2 * KENAR_MM) * PIKSEL_MM, (kagit.height() - 2 * KENAR_MM) * PIKSEL_MM));
    return belge;
}

void SatisFisi::_sayfayi_ayarla(QPagedPaintDevice& aygit) const
{
    // A named size: a custom size in millimetres is replaced by some drivers' default.
    const QPageSize boyut(_kagit() == QLatin1String("A5") ? QPageSize::A5 : QPageSize::A4);
    aygit.setPageLayout(QPageLayout(boyut, QPageLayout::Portrait, QMarginsF(KENAR_MM, KENAR_MM, KENAR_MM, KENAR_MM),
                                    QPageLayout::Millimeter));
}

QString SatisFisi::_dosya_adi(const QString& uzanti) const
{
    QString no;
    for (const QChar c : fis_no())
        no += c.isLetterOrNumber() ? c : QLatin1Char('_');
    if (no.isEmpty())
        no = QStringLiteral("fis");
    const QDateTime an = saat::simdi();
    return QStringLiteral("Fis_%1_%2_%3.%4")
        .arg(no, an.toString(QStringLiteral("yyyyMMdd")), an.toString(QStringLiteral("HHmm")), uzanti);
}

bool SatisFisi::yazdir(QWidget* ebeveyn, std::function<void()> izleme_bitti)
{
    _izleniyor = false;
#if QT_CONFIG(printer)
    QPrinter yazici(QPrinter::HighResolution);
    _sayfayi_ayarla(yazici);
    // The print queue lists the job under the receipt's name.
    yazici.setDocName(_belge_adi());
    QString ad = ayarlar.yazici_adi();
    if (!ad.isEmpty() && QPrinterInfo::printerInfo(ad).isNull()) {
        QMessageBox::warning(ebeveyn, C("Yazıcı bulunamadı"),
                             C("Ayarlarda seçili yazıcı ({yazici}) bu bilgisayarda artık yok. Bu fiş için yazıcıyı seçin; kalıcı "
                               "olarak değiştirmek için kasiyer ayarlarından yeniden seçin.",
                               {{QStringLiteral("yazici"), ad}}));
        ad.clear();
    }
    if (!ad.isEmpty()) {
        yazici.setPrinterName(ad);
    } else {
#if QT_CONFIG(printdialog)
        QPrintDialog pencere(&yazici, ebeveyn);
        pencere.setWindowTitle(C("Fiş yazdır"));
        sfi::dugmelere_yer_ac(&pencere);
        // Qt's own labels: in a right-to-left translation they end with letters past their
        // advance.
        for (QLabel* e : pencere.findChildren<QLabel*>())
            tema::harf_payi_birak(e);
        if (pencere.exec() != QDialog::Accepted)
            return false;
#else
        return false;
#endif
    }
    const QString no = fis_no();
    auto yazdirilamadi = [&](bool kuyrukta_yok) {
        sfi::yazdirilamadi_de(ebeveyn, no, kuyrukta_yok);
        return false;
    };
    // A printer of this computer, not a file chosen in the dialog: a stopped queue or one
    // that refuses jobs gets none, and a job counts as printed only when the printer
    // completed it.
    const bool kuyruga = yazici.outputFormat() == QPrinter::NativeFormat;
    const QString kuyruk = yazici.printerName();
    if (kuyruga && !yazici_isi::hazir_mi(kuyruk))
        return yazdirilamadi(true);
    std::optional<yazici_isi::Takip> takip;
    if (kuyruga && yazici_isi::izlenebilir_mi(kuyruk))
        takip.emplace(kuyruk);
    _belge()->print(&yazici);
    if (yazici.printerState() == QPrinter::Error)
        return yazdirilamadi(false);
    if (!takip)
        return kuyruga && yazici_isi::qt_hata_diyor_mu(kuyruk) ? yazdirilamadi(false) : true;
    // The printer may take its time (waking up, jobs of others ahead): the job is followed
    // on a pool thread while the screen goes on.
    _izleniyor = true;
    const QPointer<QWidget> sahip(ebeveyn);
    auto bitti = [sahip, izleme_bitti] {
        if (izleme_bitti)
            izleme_bitti();
        return sahip.data();
    };
    calistir([t = *takip, baslik = _belge_adi(), sure = YAZDIRMA_BEKLEME_MS] { return t.izle(baslik, sure); },
             [bitti, no, kuyruk](yazici_isi::Sonuc sonuc) {
                 QWidget* e = bitti();
                 if (sonuc == yazici_isi::Sonuc::Basilamadi)
                     sfi::yazdirilamadi_de(e, no, true);
                 // Completed, yet Qt reports the printer in error.
                 else if (sonuc == yazici_isi::Sonuc::Basildi && yazici_isi::qt_hata_diyor_mu(kuyruk))
                     sfi::yazdirilamadi_de(e, no, false);
                 else if (sonuc == yazici_isi::Sonuc::Basiliyor)
                     QMessageBox::information(e, C("Fiş hâlâ yazdırılıyor"),
                                              C("{d1} numaralı fiş yazıcıya gönderildi ve hâlâ yazdırılıyor. Yazıcı bitirene "
                                                "kadar bekleyin; fişi yeniden yazdırmayın.",
                                                {{QStringLiteral("d1"), no}}));
             },
             [bitti](const QString& hata) { QMessageBox::warning(bitti(), C("Yazdırılamadı"), hata); }, ebeveyn);
    return true;
#else
    QMessageBox::warning(ebeveyn, C("Yazdırma yok"),
                         C("Bu kurulumda yazdırma desteği bulunamadı. Fişi PDF olarak kaydedip yazdırabilirsiniz."));
    return false;
#endif
}

int SatisFisi::_pdf_yaz(const QString& yol) const
{
    auto hata = [&](const QString& neden) {
        return KayitHatasi(C("{yol} kaydedilemedi: {neden}", {{"yol", QDir::toNativeSeparators(yol)}, {"neden", neden}}));
    };
    // Written beside the target and renamed over it only when complete.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        throw hata(dosya.errorString());
    int sayfa = 0;
    {
        QPdfWriter yazici(&dosya);
        yazici.setResolution(300);
        yazici.setTitle(_belge_adi());
        yazici.setCreator(UYGULAMA_ADI);
        _sayfayi_ayarla(yazici);
        std::unique_ptr<QTextDocument> belge = _belge();
        // Every page of the document, as a printer gets it: a long receipt goes on to a
        // second page instead of losing its last lines, totals and foot.
        belge->print(&yazici);
        sayfa = belge->pageCount();
    }
    if (!dosya.commit())
        throw hata(dosya.errorString());
    return sayfa;
}

std::optional<QString> SatisFisi::pdf_kaydet(QWidget* ebeveyn)
{
    const QString yol = sfi::kayit_yolu_sor(ebeveyn, C("Fişi PDF kaydet"), _dosya_adi(QStringLiteral("pdf")),
                                            QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (yol.isEmpty())
        return std::nullopt;
    _pdf_yaz(yol);
    return yol;
}

void SatisFisi::_excel_yaz(const QString& yol) const
{
    using excel_yazici::Stil;
    excel_yazici::Kitap kitap;
    excel_yazici::Sayfa sayfa = kitap.sayfa_ekle(C("Satış fişi"), C("Satış fişi"));

    Stil baslik;
    baslik.kalin = true;
    baslik.boyut = 14;
    sayfa.metin_yaz(0, 0, ayarlar.fis_basligi() ? sfi::metin(sirket, "unvan") : QString(), baslik);
    // A cell holds plain text: the sheet's direction orders the cells (a right-to-left
    // workbook in a right-to-left language), and no direction mark goes into a file.
    sayfa.metin_yaz(1, 0, doldur(C("Fiş no: {d1}"), {{"d1", fis_no()}}));
    sayfa.metin_yaz(2, 0, doldur(C("Tarih: {d1}"), {{"d1", sfi::metin(fatura, "tarih")}}));
    sayfa.metin_yaz(3, 0, doldur(C("Müşteri: {d1}"), {{"d1", sfi::metin(fatura, "_musteri_adi")}}));
    if (!kasiyer.isEmpty())
        sayfa.metin_yaz(4, 0, doldur(C("Kasiyer: {d1}"), {{"d1", kasiyer}}));

    Stil cerceve;
    cerceve.kenar = 1;
    cerceve.kenar_rengi = QStringLiteral("B9B7B0");
    Stil kolon = cerceve;
    kolon.kalin = true;
    kolon.hiza = Stil::ORTA;
    kolon.zemin = QStringLiteral("F0EFEA");
    Stil kalin_cerceve = cerceve;
    kalin_cerceve.kalin = true;

    int r = 6;
    const QStringList basliklar{C("Ürün"), C("Parti"), C("Adet"), C("Net kg"), C("Fiyat"), C("Tutar")};
    for (int i = 0; i < basliklar.size(); ++i)
        sayfa.metin_yaz(r, i, basliklar.at(i), kolon);
    ++r;

    // A cell with a number, or an empty bordered cell.
    auto sayi_hucresi = [&](int satir, int sutun, const std::optional<Ondalik>& d, const Stil& stil) {
        if (d)
            sayfa.sayi_yaz(satir, sutun, d->cift(), stil);
        else
            sayfa.metin_yaz(satir, sutun, QString(), stil);
    };
    Ondalik toplam_kilo;
    for (const QJsonValue& v : satirlar()) {
        const QJsonObject s = v.toObject();
        const std::optional<Ondalik> net = sfi::sayi(s, "net");
        const std::optional<Ondalik> tutar = sfi::sayi(s, "tutar");
        if (sfi::sifir_disi(net))
            toplam_kilo += *net;
        sayfa.metin_yaz(r, 0, sfi::metin(s, "urun"), cerceve);
        sayfa.metin_yaz(r, 1, sfi::metin(s, "parti"), cerceve);
        sayi_hucresi(r, 2, sfi::sayi(s, "kasa"), cerceve);
        sayi_hucresi(r, 3, sfi::sifir_disi(net) ? net : std::nullopt, cerceve);
        sayi_hucresi(r, 4, sfi::sayi(s, "fiyat"), cerceve);
        sayi_hucresi(r, 5, sfi::sifir_disi(tutar) ? tutar : std::nullopt, cerceve);
        ++r;
    }
    // Discount (as a negative amount) and tax, so that column F adds up to the total.
    auto tutar_satiri = [&](const QString& ad, const Ondalik& tutar) {
        sayfa.metin_yaz(r, 0, ad, cerceve);
        for (int sutun = 1; sutun < 5; ++sutun)
            sayfa.metin_yaz(r, sutun, QString(), cerceve);
        sayfa.sayi_yaz(r, 5, tutar.cift(), cerceve);
        ++r;
    };
    if (const std::optional<Ondalik> indirim = sfi::sayi(fatura, "indirim_tutari"); sfi::sifir_disi(indirim))
        tutar_satiri(C("İndirim"), -*indirim);
    if (const std::optional<Ondalik> vergi = sfi::sayi(fatura, "vergi_tutari"); sfi::sifir_disi(vergi))
        tutar_satiri(C("Vergi"), *vergi);
    sayfa.metin_yaz(r, 0, C("TOPLAM"), kalin_cerceve);
    sayfa.metin_yaz(r, 1, QString(), cerceve);
    sayfa.metin_yaz(r, 2, QString(), cerceve);
    sayfa.sayi_yaz(r, 3, toplam_kilo.cift(), kalin_cerceve);
    sayfa.metin_yaz(r, 4, QString(), cerceve);
    sayfa.sayi_yaz(r, 5, sfi::sayi(fatura, "net_tutar").value_or(Ondalik()).cift(), kalin_cerceve);
    ++r;
    for (const QJsonValue& v : fatura.value(QStringLiteral("_odemeler")).toArray()) {
        const QJsonObject o = v.toObject();
        sayfa.metin_yaz(r, 0, sfi::metin(o, "ad"));
        sayfa.sayi_yaz(r, 5, sfi::sayi(o, "tutar").value_or(Ondalik()).cift());
        ++r;
    }
    ++r;
    Stil ibare;
    ibare.boyut = 9;
    ibare.italik = true;
    ibare.renk = QStringLiteral("6F6D66");
    sayfa.metin_yaz(r++, 0, fis_ibaresi(), ibare);
    Stil adres;
    adres.boyut = 9;
    adres.renk = QStringLiteral("A5A39B");
    sayfa.metin_yaz(r, 0, marka(), adres);

    const double genislikler[] = {32, 16, 10, 12, 12, 14};
    for (int i = 0; i < 6; ++i)
        sayfa.genislik(i, genislikler[i]);
    // The receipt's paper, upright, its six columns on one page wide: the products with
    // their amounts.
    sayfa.kagit(_kagit() == QLatin1String("A5") ? QPageSize::A5 : QPageSize::A4);
    sayfa.yatay(false);
    sayfa.bir_sayfa_genisligi();
    kitap.kaydet(yol);
}

std::optional<QString> SatisFisi::excel_kaydet(QWidget* ebeveyn)
{
    // The XLSX writer is linked into every build of the program, so Excel output is
    // always possible here.
    const QString yol = sfi::kayit_yolu_sor(ebeveyn, C("Fişi Excel kaydet"), _dosya_adi(QStringLiteral("xlsx")),
                                            QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx"));
    if (yol.isEmpty())
        return std::nullopt;
    _excel_yaz(yol);
    return yol;
}

namespace fis_ciktisi {

namespace ic {
void hata_uyarisi(QWidget* ebeveyn, const QString& baslik, std::exception_ptr hata)
{
    try {
        std::rethrow_exception(hata);
    } catch (const KayitHatasi& h) {
        QMessageBox::warning(ebeveyn, baslik, h.metin());
    } catch (const std::exception& e) {
        QMessageBox::warning(ebeveyn, baslik, hata_metni(e));
    }
}

void dosyaya(SatisFisi& fis, QWidget* ebeveyn, bool pdf_mi)
{
    std::optional<QString> yol;
    try {
        yol = pdf_mi ? fis.pdf_kaydet(ebeveyn) : fis.excel_kaydet(ebeveyn);
    } catch (...) {
        hata_uyarisi(ebeveyn, C("Kaydedilemedi"), std::current_exception());
        return;
    }
    if (!yol)
        return;
    const QString metin = pdf_mi ? C("PDF kaydedildi:\n{yol}", {{QStringLiteral("yol"), QDir::toNativeSeparators(*yol)}})
                                 : C("Excel kaydedildi:\n{yol}", {{QStringLiteral("yol"), QDir::toNativeSeparators(*yol)}});
    QMessageBox::information(ebeveyn, C("Kaydedildi"), metin);
}
} // namespace ic

void yazdir(SatisFisi& fis, QWidget* ebeveyn, std::function<void()> izleme_bitti)
{
    try {
        fis.yazdir(ebeveyn, std::move(izleme_bitti));
    } catch (...) {
        ic::hata_uyarisi(ebeveyn, C("Yazdırılamadı"), std::current_exception());
    }
}

void pdf(SatisFisi& fis, QWidget* ebeveyn) { ic::dosyaya(fis, ebeveyn, true); }
void excel(SatisFisi& fis, QWidget* ebeveyn) { ic::dosyaya(fis, ebeveyn, false); }

} // namespace fis_ciktisi
