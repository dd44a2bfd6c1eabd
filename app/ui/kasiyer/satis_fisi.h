#pragma once
// The receipt handed to the customer for one saved sale: a rich-text document printed on
// A4 or A5, saved as a PDF or as a one-sheet Excel workbook. A plain object made for one
// output and dropped after it; the terminal settings (company block, paper, printer) are
// read at the moment of output.
//
// The receipt view is a sales invoice record with `_musteri_adi`, `_satirlar` (lines of
// `urun`, `parti`, `kasa`, `net`, `fiyat`, `tutar`) and optionally `_odemeler` (`ad`,
// `tutar`) added. Numbers may be JSON numbers or decimal texts with a point.

#include "kasiyer_ayarlari.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

class SatisFisi
{
public:
    // Paper sizes in millimetres; any other setting is A4.
    static const QMap<QString, QSizeF> KAGITLAR;
    inline static const QString IZGARA_RENGI = QStringLiteral("#b9b7b0");
    inline static const QString IZGARA_BASLIK_ZEMINI = QStringLiteral("#f0efea");
    // Pixels per millimetre of the document (96 dpi).
    static constexpr double PIKSEL_MM = 3.78;
    static constexpr double KENAR_MM = 12;
    // How long a print's job is followed before its outcome is told: a job the printer has
    // not taken by then is withdrawn and told as not printed; one it is printing is left to
    // finish and told as still printing.
    inline static int YAZDIRMA_BEKLEME_MS = 15000;

    SatisFisi(const QJsonObject& fatura, const std::optional<QJsonObject>& sirket, const QString& kasiyer = {});

    QJsonArray satirlar() const;
    QString fis_no() const;

    // True when the document went to a printer. A job on a print queue is then followed off
    // the UI thread (`_izleniyor` is set): on the UI thread, `izleme_bitti` runs once the
    // outcome is known, and then a job not printed is told under "Yazdırılamadı" and one still
    // printing as such, both by the receipt's number; nothing is delivered once `ebeveyn` is
    // gone (the job's fate does not depend on it).
    bool yazdir(QWidget* ebeveyn, std::function<void()> izleme_bitti = {});
    // The chosen path, or nothing (cancelled, or no output possible). A file that cannot
    // be written throws KayitHatasi.
    std::optional<QString> pdf_kaydet(QWidget* ebeveyn);
    std::optional<QString> excel_kaydet(QWidget* ebeveyn);

    // The file writers behind the dialogs. The PDF goes on to further pages when the
    // receipt is longer than one; returns its page count.
    int _pdf_yaz(const QString& yol) const;
    void _excel_yaz(const QString& yol) const;

    QString _html() const;
    // The document at the paper's text width, broken into pages of the printable height.
    std::unique_ptr<QTextDocument> _belge() const;
    // Named A4 or A5, portrait, 12 mm margins.
    void _sayfayi_ayarla(QPagedPaintDevice& aygit) const;
    // "Fis_<number>_<yyyyMMdd>_<HHmm>.<uzanti>".
    QString _dosya_adi(const QString& uzanti) const;
    // "A5" or "A4", as the setting says.
    QString _kagit() const;
    // "Satış fişi <number>": the PDF's title and the print job's name.
    QString _belge_adi() const;

    QJsonObject fatura;
    QJsonObject sirket;
    QString kasiyer;
    KasiyerAyarlari ayarlar;
    // Set by `yazdir` when the job it sent is being followed.
    bool _izleniyor = false;
};

// The three outputs as the terminal's screens offer them, with their messages: a printing
// failure under "Yazdırılamadı", a file failure under "Kaydedilemedi", a saved file under
// "Kaydedildi" with its path; a cancelled dialog says nothing.
namespace fis_ciktisi {
void yazdir(SatisFisi& fis, QWidget* ebeveyn, std::function<void()> izleme_bitti = {});
void pdf(SatisFisi& fis, QWidget* ebeveyn);
void excel(SatisFisi& fis, QWidget* ebeveyn);
} // namespace fis_ciktisi
