#pragma once
// The first set-up of an installation, before any login: the program language, then one
// form with the server address, the first company with its base currency, its administrator
// and the face of this computer. A computer of a business that already exists on that
// server ticks "already set up" and gives only the address and the face.
//
// The language changes live, without a restart: the next request's Accept-Language too.
// Accepted only when the business exists on the server (or the server answered, for an
// existing business); the face is then stored, and that stored face is the installation's
// set-up mark. The start-up restarts the program afterwards when the language changed.

#include "ceviri.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>
#include <utility>

class ApiClient;
class DilIzgarasi;
class DilKutusu;
class ParaBirimiKutusu;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QShowEvent;
class QStackedWidget;
class QVBoxLayout;

// The faces of a computer, in the order offered: (text, value).
inline const QList<std::pair<const char*, QString>> KURULUM_MODLARI{
    {M("Ana program — tüm modüller"), QStringLiteral("ana")},
    {M("Kasiyer terminali — sade satış ekranı"), QStringLiteral("kasiyer")},
};

class IlkKurulumPenceresi : public QDialog
{
    Q_OBJECT
public:
    static constexpr int GENISLIK = 520;
    // Room assumed for everything outside the scroll area while the frame is unknown.
    static constexpr int ILK_ACILIS_PAYI = 180;
    enum Adim { DIL_ADIMI = 0, FORM_ADIMI = 1 };

    explicit IlkKurulumPenceresi(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    int adim() const;

    // "Devam" of the language step: the language shown is stored when none ever was.
    void _dil_adimini_gec();
    // A language picked in the flag grid or in the language box: stored, loaded, sent from
    // now on, and every text of the dialog rewritten.
    void _dili_sec(const QString& kod);
    void _dili_degistir(const QString& kod);
    void _durum_yaz(const QString& metin, const QString& renk = QStringLiteral("#888780"));
    // As tall as the current step, never taller than the screen allows.
    void _boyu_ayarla();
    int _kaydirma_butcesi() const;
    // The confirm button (or Return in the password field): one attempt.
    void onayla();

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void dili_uygula(const QString& kod, bool izgaradan);
    void metinleri_yaz();
    void var_olan_degisti();
    // The explanation over the form, for the choice of the "already set up" box.
    void _aciklamayi_yaz();
    void gorunur_yap(QWidget* alan);
    QLabel* etiket_ekle(int satir, const char* metin, QWidget* alan, bool zorunlu);

    QScrollArea* kaydirma_ = nullptr;
    QStackedWidget* adimlar_ = nullptr;
    // Language step
    QLabel* dil_basligi_ = nullptr;
    DilIzgarasi* izgara_ = nullptr;
    QPushButton* devam_ = nullptr;
    // Form
    QVBoxLayout* form_duzeni_ = nullptr;
    QLabel* aciklama_ = nullptr;
    QGridLayout* izgara_duzeni_ = nullptr;
    DilKutusu* dil_kutusu_ = nullptr;
    QLineEdit* adres_ = nullptr;
    QCheckBox* var_olan_ = nullptr;
    QLabel* var_olan_etiketi_ = nullptr;   // its text, wrapped
    QLineEdit* firma_ = nullptr;
    ParaBirimiKutusu* para_ = nullptr;
    QLineEdit* ad_soyad_ = nullptr;
    QLineEdit* eposta_ = nullptr;
    QLineEdit* kullanici_adi_ = nullptr;
    QLineEdit* parola_ = nullptr;
    QComboBox* mod_ = nullptr;
    QLabel* ipucu_ = nullptr;
    QLabel* durum_ = nullptr;
    QPushButton* onay_ = nullptr;
    QLabel* surum_ = nullptr;

    struct Etiket {
        QLabel* etiket;
        const char* metin;
        bool zorunlu;
    };
    QList<Etiket> etiketler_;
    // The rows that only a new business needs.
    QList<QWidget*> yeni_isletme_alanlari_;

    QRect alan_;   // the available screen area, measured once
    bool mesgul_ = false;
};
