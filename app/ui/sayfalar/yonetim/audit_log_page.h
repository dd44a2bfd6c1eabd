#pragma once
// The audit log (registry key "loglar", no menu entry; the settings page asks for it): who
// entered a record and what changed lately, for the working company, with filters on dates,
// operation, record kind and a search text. A deleted record can be recreated from its
// entry ("Geri al"); the log itself is read-only.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class ApiClient;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TabloModeli;

namespace log_sayfasi_ic {
struct IslemAdi {
    QString kod;
    const char* etiket;
    const char* renk;
};
// Operation codes in the filter's order, with label and colour.
extern const QList<IslemAdi> ISLEM_ADLARI;
// Record kind codes in the filter's order, with label.
extern const QList<QPair<QString, const char*>> VARLIK_ADLARI;
// Terminal codes with label; anything else reads "—".
extern const QList<QPair<QString, const char*>> TERMINAL_ADLARI;
inline constexpr const char* DIGER_RENK = "#5f5e5a";
// Entries a reload shows at most (the server's own default); one more is asked, so that a
// longer answer tells the page that the list was cut.
inline constexpr int LOG_SINIRI = 1000;
} // namespace log_sayfasi_ic

class AuditLogPage : public QWidget
{
    Q_OBJECT
public:
    enum Sutun { S_ZAMAN, S_KULLANICI, S_TERMINAL, S_ISLEM, S_VARLIK, S_OZET, S_DETAY, S_GERI_AL, SUTUN_SAYISI };

    AuditLogPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    QDateEdit* baslangic_alani = nullptr;
    QDateEdit* bitis_alani = nullptr;
    QComboBox* islem_kutusu = nullptr;
    QComboBox* varlik_kutusu = nullptr;
    QLineEdit* arama_alani = nullptr;
    QPushButton* getir_butonu = nullptr;
    // The entries' texts are made once per reload; an undo button stands in its row's cell.
    QTableView* tablo = nullptr;
    TabloModeli* tablo_modeli = nullptr;
    QLabel* sayac_etiketi = nullptr;
    // Shown when the filter matched more entries than one reload lists.
    QLabel* kesinti_etiketi = nullptr;

    // Reloads the log for its filters; the main window calls it after a company switch.
    Q_INVOKABLE void yenile();
    // The undo of one entry's deletion, after a question.
    void _geri_al(const QJsonObject& kayit);
    // "2026-07-26T14:03:12.145Z" gives "26.07.2026 14:03", as the server wrote it (no
    // conversion to local time); a text that does not cut so is shown as it came.
    static QString _zaman(const QString& metin);

protected:
    void showEvent(QShowEvent* olay) override;
};
