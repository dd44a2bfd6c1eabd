#pragma once
// The lot detail window of one purchase invoice: what its lot bought, sold and keeps, its
// costs and its profit or loss, the commission posting of a commission lot, and the lot
// report as PDF or Excel. It loads while it is built; when that first load fails the
// window never appears and a modal run of it returns Rejected at once.

#include <QDialog>
#include <QPointer>
#include <QString>

class ApiClient;
class PartiOzetGorunumu;
class QPushButton;
class QScrollArea;
class TurKaplamasi;

class PartiDetayPenceresi : public QDialog
{
    Q_OBJECT
public:
    PartiDetayPenceresi(ApiClient& api, const QString& fatura_id, QWidget* ebeveyn = nullptr);

    // Fetches the lot report of the invoice and shows it; on a failure warns and closes
    // the window (or keeps it from opening while it is being built).
    void yukle();
    // True when the load made while building failed: the window will not open.
    bool acilamadi() const { return acilamadi_; }

    int exec() override;
    void open() override;
    void setVisible(bool gorunur) override;

    ApiClient& api;
    const QString fatura_id;
    // The view inside the window (the lot tour reads it and its cards).
    PartiOzetGorunumu* gorunum;
    QPushButton* pdf_butonu;
    QPushButton* excel_butonu;
    QPushButton* kapat_butonu;
    QScrollArea* kaydirma;

    void _hesaba_at();
    void _pdf_aktar();
    void _excel_aktar();

    // The lot tour: asked at the first show of the window, started 400 ms later when the
    // user was never shown it; the overlay while it runs.
    static constexpr int TUR_GECIKMESI_MS = 400;
    QPointer<TurKaplamasi> tur_kaplamasi;
    void _turu_baslat();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    bool tur_denendi_ = false;
    // Wider than the opening size when the screen has room for the two upper tables whole.
    void _genisligi_ayarla();
    bool kuruluyor_ = true;
    bool acilamadi_ = false;
};
