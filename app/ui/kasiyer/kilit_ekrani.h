#pragma once
// The terminal's lock screen, the only screen shown while nobody is logged in: a cashier
// logs in with a four-digit PIN alone, from the large keypad or a keyboard. The attempt
// starts by itself 120 ms after the fourth digit (the fourth box is seen filled first);
// there is no login button. The product's emblem lies faintly behind everything.

#include <QJsonObject>
#include <QString>
#include <QWidget>
#include <memory>

class ApiClient;
class PinGosterge;
class QLabel;
class QPushButton;
class QSvgRenderer;
class SayiTusTakimi;

class KilitEkrani : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PIN_UZUNLUGU = 4;
    static constexpr int TUS_ARALIGI = 12;
    static constexpr double ANTET_OPAKLIGI = 0.14;
    static constexpr double ANTET_ORANI = 0.92;
    static constexpr int GIRIS_GECIKMESI_MS = 120;
    // Everything on the screen but the keypad, and the key size bounds.
    static constexpr int KEYPAD_DISI = 330;
    static constexpr int EN_KUCUK_TUS = 68;
    static constexpr int EN_BUYUK_TUS = 128;
    // The hint's and the status line's grey: 4.5 : 1 and more against the screen and the
    // emblem shining through it.
    inline static const QString KOYU_GRI = QStringLiteral("#444441");

    explicit KilitEkrani(ApiClient& api, QWidget* ebeveyn = nullptr);
    ~KilitEkrani() override;

    // The key size for an available screen height: what is left beside the rest of the
    // screen, shared by four rows, bounded to 68..128.
    static int tus_boyu_hesapla(int kullanilabilir_yukseklik);

    ApiClient& api;
    PinGosterge* gosterge;
    QLabel* durum_etiketi;
    QLabel* ipucu_etiketi;
    SayiTusTakimi* tuslar;
    QPushButton* cikis_dugmesi;
    QLabel* amblem_etiketi;
    // The login column (fixed width).
    QWidget* sutun;

    // The digits typed so far (0 to 4).
    QString pin() const { return _pin; }
    int _tus_boyu() const { return tus_boyu_; }

    void _rakam_ekle(const QString& rakam);
    void _sil();
    void _temizle();
    void _giris_dene();
    void _durum(const QString& metin, const QString& renk = KOYU_GRI);

signals:
    void acildi(const QJsonObject& kullanici);
    void cikis_istendi();

protected:
    void paintEvent(QPaintEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void kutulari_ciz();
    void kose_dugmesini_yerlestir();

    QString _pin;
    int tus_boyu_;
    std::unique_ptr<QSvgRenderer> _antet;
};
