#pragma once
// The statement window of one partner, opened with F5 from the invoice lists and the cash
// page: the account in the working company and period, as a summary or with the item lines
// of each document, over an optional date range, with the commission goods apart, and its
// PDF (always A4 portrait) and Excel output. Callers build it on the heap and exec() it; it
// deletes itself when closed. It loads when built and again on each change of the view or a
// date; nothing is kept between openings.

#include "sayfalar/hesaplar/cari_ekstre_ortak.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class ApiClient;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TarihAlani;

class CariEkstrePenceresi : public QDialog
{
    Q_OBJECT
public:
    CariEkstrePenceresi(ApiClient& api, const QString& cari_id, const QString& cari_adi = {}, QWidget* parent = nullptr);

    ApiClient& api;
    const QString cari_id;
    const QString cari_adi;

    QLabel* baslik_etiketi;
    QComboBox* gorunum_kutusu;          // "Özet" (false) / "Ayrıntılı" (true)
    TarihAlani* baslangic_alani;
    TarihAlani* bitis_alani;
    QLabel* bakiye_etiketi;
    // Shown while a chosen date lies outside the working period, whose days alone are listed.
    QLabel* donem_notu;
    QTableWidget* tablo;
    QLabel* komisyon_baslik;
    QTableWidget* komisyon_tablo;
    QPushButton* pdf_butonu;
    QPushButton* excel_butonu;
    QPushButton* kapat_butonu;

    // Fetches the statement with the view and the dates and shows it; a failure says so
    // and leaves the window as it was.
    void yenile();
    // The document date line of the output: the chosen date range, or "tümü".
    QString _kapsam_metni() const;
    // What the export prints: the shown rows with the total row and the info rows.
    RaporCiktisi _cikti() const;
    // "pdf" or "excel": the save question, then the file.
    void _disa_aktar(const QString& tur);

private:
    QList<QStringList> satirlar_;
    QSet<int> kalem_indeksleri_;
    QStringList toplam_satiri_;
    // The working period's days, read once when a date is first chosen.
    std::optional<cari_ekstre_ortak::DonemAraligi> donem_araligi_;
};
