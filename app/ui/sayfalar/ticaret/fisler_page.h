#pragma once
// The expense voucher list (menu key "fisler"): every voucher of the working company,
// whether entered from a purchase, a sale or here, with whom it concerns and whose cost it
// enters, so that what transport cost this month has one place to be answered. From here a
// free voucher (office rent, stationery, fuel) is entered, and a voucher is edited, deleted
// or saved as a PDF document.
//
// The page reloads on every show: the vouchers, and the purchases and sales of every period
// only to name the linked documents and their partners. A voucher's lines and tax breakdown
// are fetched only when it is printed (or edited, in the voucher window). The main window
// calls no hook of this page.

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class ApiClient;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTableWidget;

class FislerPage : public QWidget
{
    Q_OBJECT
public:
    // Column titles (Turkish source texts), in column order; the amount is the seventh.
    static const QStringList KOLONLAR;
    enum Sutun { FIS_NO = 0, TARIH, ILGILI, BAGLI_BELGE, ACIKLAMA, ODEME, TUTAR };

    FislerPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;
    QPushButton* yeni_butonu = nullptr;
    QPushButton* duzenle_butonu = nullptr;
    QPushButton* sil_butonu = nullptr;
    QPushButton* yazdir_butonu = nullptr;
    QLineEdit* arama_alani = nullptr;
    QLabel* bilgi_seridi = nullptr;
    QTableWidget* tablo = nullptr;
    QLabel* bilgi_etiketi = nullptr;

    // ---- State, replaced by every reload that works ----
    QList<QJsonObject> _fisler;        // server order
    QList<QJsonObject> _gorunen;       // table order
    QMap<QString, QString> _alis_adlari;    // purchase id -> batch number, else voucher number, else "-"
    QMap<QString, QString> _satis_adlari;   // sale id -> voucher number, else "-"
    QMap<QString, QString> _alis_carileri;  // purchase id -> its partner
    QMap<QString, QString> _satis_carileri; // sale id -> its partner

    // ---- Operations ----
    void _yenile();
    void _tabloyu_doldur();
    QStringList _satir(const QJsonObject& fis) const;
    QString _ilgili(const QJsonObject& fis) const;
    QString _bagli_belge(const QJsonObject& fis) const;
    QString _belge_metni(const QJsonObject& fis) const;
    std::optional<QString> _belge_carisi(const QJsonObject& fis) const;
    void _yeni();
    void _duzenle();
    void _yazdir();
    void _sil();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    // The voucher of the selected shown row, or nothing.
    std::optional<QJsonObject> _secili() const;
};
