#pragma once
// The working period window "Dönem devri ve arşiv": the company's periods with the switch
// to another one, the transfer of a period into a new one (closing balances per partner,
// the partners to close ticked, the new period named and dated) and the undo of the
// newest transfer. It loads once when built and never reloads while open: a switch, a
// transfer and an undo close it on success, and the next opening fetches anew. It writes
// only `aktif_donem_id` of the client; the opener has the main window read the periods
// again afterwards. It deletes itself when closed: openers build it on the heap and run it
// modally.

#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <optional>

class ApiClient;
class IstegeBagliTarih;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class DevirPenceresi : public QDialog
{
    Q_OBJECT
public:
    // Columns of the partner table.
    static constexpr int SUTUN_TIK = 0;
    static constexpr int SUTUN_KOD = 1;
    static constexpr int SUTUN_UNVAN = 2;
    static constexpr int SUTUN_BAKIYE = 3;

    DevirPenceresi(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    QTableWidget* donem_tablosu;
    QTableWidget* cari_tablosu;
    QLabel* ozet_etiketi;
    QLineEdit* yeni_ad;
    IstegeBagliTarih* yeni_baslangic;
    IstegeBagliTarih* yeni_bitis;
    QPushButton* doneme_gec_butonu;
    QPushButton* onizleme_butonu;
    QPushButton* devret_butonu;
    QPushButton* geri_al_butonu;
    QPushButton* kapat_butonu;
    QLabel* devir_etiketi;

    // The company's periods in the server's order (row i of the period table shows element
    // i) and its transfers, newest first.
    QList<QJsonObject> _donemler;
    QList<QJsonObject> _devirler;
    // The last preview fetched and the period it was fetched for.
    std::optional<QJsonObject> _onizleme;
    std::optional<QJsonObject> _onizlenen_donem;

    // Fetches the periods and the transfers and fills the period table and transfer line.
    void yenile();
    // The period of the current row; nothing (after saying so) when no row is current.
    std::optional<QJsonObject> _secili_donem();
    void _doneme_gec();
    void _onizlemeyi_getir();
    // The partner ids of the ticked rows of the preview, in row order.
    QJsonArray _kapatilacaklar() const;
    void _devret();
    void _devri_geri_al();
    // The box in the "Kapat" cell of a partner row.
    QCheckBox* _tik_kutusu(int satir) const;

private:
    // While the window is being built it is not on screen: messages go over the opener.
    QWidget* _mesaj_sahibi();
    // The rows of the preview the partner table shows.
    QList<QJsonObject> cari_satirlari_;
};
