#pragma once
// The payment window: splits the total of a sale over the payment types of the working
// company's business before the sale is saved. The back-office sales editor opens its desk
// variant, the cashier terminal its touch variant; the rules are the same:
//   - the split must cover the total exactly before it can be confirmed;
//   - every ticked type carries a positive amount;
//   - a single ticked type takes the whole total by itself (its amount cannot be typed);
//   - what remains (or is in excess) is shown after every keystroke.
// Nothing unpaid is written anywhere silently: a debt is the on-account type with its amount.
//
// Use: OdemePenceresi p(api, net, para_birimi, this, dokunmatik, mevcut_odemeler);
//      if (p.exec() == QDialog::Accepted) odemeler = p.sonuc;   // {odeme_tipi, tutar}
// The payment choices are fetched (one server call) while the window is built; when they
// cannot be had, the two minimum choices are offered.
//
// In the touch variant the terminal types nothing in place: tapping an enabled amount field
// opens the number pad; confirming the pad empty clears the field.

#include "ondalik.h"

#include <QDialog>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

class ApiClient;
class OdemeSatiri;
class QLabel;
class QPushButton;

class OdemePenceresi : public QDialog
{
    Q_OBJECT
public:
    // `toplam` nothing counts as 0; `mevcut`: a stored split to start from (an edited sale).
    OdemePenceresi(ApiClient& api, const std::optional<Ondalik>& toplam, const QString& para_birimi,
                   QWidget* ebeveyn = nullptr, bool dokunmatik = true, const QJsonArray& mevcut = {});

    // Size factors of the two variants.
    static constexpr double DOKUNMATIK_OLCU = 1.0;
    static constexpr double MASA_OLCU = 0.78;

    ApiClient& api;
    Ondalik toplam;
    QString para_birimi;
    // One row per payment choice, in the order of the choices.
    QList<OdemeSatiri*> satirlar;
    QLabel* baslik_etiketi;
    QLabel* kalan_etiketi;
    QPushButton* vazgec_dugmesi;
    QPushButton* kaydet_dugmesi;
    // After acceptance: one entry {odeme_tipi, tutar as decimal text} per ticked type, in
    // row order; the amounts add up exactly to `toplam`. Empty until confirmed.
    QJsonArray sonuc;

    bool dokunmatik() const { return dokunmatik_; }

    // The choice rule: after any tick or untick.
    void _secim_degisti();
    // The remaining rule: the remaining line and whether the split can be confirmed.
    void _kalani_yaz();
    // The confirm step of "Kaydet".
    void _kaydet();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _mevcudu_uygula(const QJsonArray& mevcut);
    void _tus_takimini_ac(OdemeSatiri* satir);
    QString _para_metni(const QString& sablon, const Ondalik& tutar) const;

    bool dokunmatik_;
};
