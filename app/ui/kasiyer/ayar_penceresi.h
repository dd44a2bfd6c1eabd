#pragma once
// The terminal's own settings window, opened from the home screen's gear and right after a
// PIN login when this till has no warehouse yet. It stores the terminal settings itself
// when saved; the language it only reports (`dil_degisti`, `yeni_dil`) and its opener
// applies it. A till has no keyboard: a tap on a number field opens the number pad, and
// the items of an open drop-down list are finger-sized. It also writes a translation
// report for support.

#include "kasiyer_ayarlari.h"

#include <QDialog>
#include <QString>

class ApiClient;
class DilKutusu;
class QCheckBox;
class QComboBox;
class QPushButton;
class QScrollArea;
class QSpinBox;

class KasiyerAyarPenceresi : public QDialog
{
    Q_OBJECT
public:
    static constexpr int KILIT_EN_COK = 120;

    explicit KasiyerAyarPenceresi(ApiClient& api, QWidget* ebeveyn = nullptr);

    // The translation report's file in the user's home folder, for the language in use.
    static QString ceviri_raporu_yolu();
    // The report's text: `surum` first, then the translation diagnostics in a fixed order,
    // indented by 2 blanks, non-ASCII letters as they are.
    static QByteArray ceviri_raporu_metni();

    ApiClient& api;
    KasiyerAyarlari ayarlar;
    QString yeni_dil;
    bool dil_degisti = false;

    DilKutusu* dil_kutusu;
    QComboBox* depo_kutusu;
    QSpinBox* kilit_kutusu;
    QSpinBox* onay_kutusu;
    QComboBox* yazici_kutusu;
    QComboBox* kagit_kutusu;
    QComboBox* genislik_kutusu;
    QCheckBox* baslik_kutusu;
    QPushButton* rapor_dugmesi;
    QPushButton* vazgec_dugmesi;
    QPushButton* kaydet_dugmesi;
    QScrollArea* kaydirma;

    void _mevcut_degerleri_yukle();
    void _kaydet();
    void _ceviri_raporu();
    // The number pad for one of the two number fields (what a tap on it opens).
    void _sayi_gir(QSpinBox* alan);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QString etiket_metni(QSpinBox* alan) const;
};
