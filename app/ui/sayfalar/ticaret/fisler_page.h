#pragma once
// The expense voucher list (menu key "fisler"): every voucher of the working company,
// whether entered from a purchase, a sale or here, with whom it concerns and whose cost it
// enters, so that what transport cost this month has one place to be answered. From here a
// free voucher (office rent, stationery, fuel) is entered, and a voucher is edited, deleted
// or saved as a PDF document.
//
// The page reloads on every show: the vouchers alone, each carrying the numbers of its
// linked document (of whatever period). The linked document's partner is fetched when a
// voucher is edited, and its lines and tax breakdown when it is printed (or edited, in the
// voucher window). The main window calls no hook of this page.

#include "ondalik.h"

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
class QTableView;
class TabloModeli;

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
    // Every voucher's texts are made once per reload; a search only picks the rows.
    QTableView* tablo = nullptr;
    TabloModeli* tablo_modeli = nullptr;
    QLabel* bilgi_etiketi = nullptr;

    // ---- State, replaced by every reload that works ----
    QList<QJsonObject> _fisler;        // server order
    QList<QJsonObject> _gorunen;       // table order
    QMap<QString, QString> _alis_adlari;    // purchase id -> batch number, else voucher number, else "-"
    QMap<QString, QString> _satis_adlari;   // sale id -> voucher number, else "-"
    // Filled as vouchers are edited, until the next reload.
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
    // Each voucher's amount as read once per reload (nothing: it does not read as a number).
    QList<std::optional<Ondalik>> tutarlar_;
    // The partner of the voucher's linked document into its map, fetched when not known;
    // false, after saying so, when it could not be fetched.
    bool _belge_carisini_getir(const QJsonObject& fis);
    // The voucher of the selected shown row, or nothing.
    std::optional<QJsonObject> _secili() const;
};
