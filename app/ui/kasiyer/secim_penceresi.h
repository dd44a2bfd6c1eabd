#pragma once
// The terminal's touch pick list: finger-sized rows over a search box, instead of the back
// office's drop-down lists. The sale screen picks its customer and the batch of a line with
// it, the account movements screen the customer of a movement.
//
// A pick record is a JSON object with `id`, `etiket` (the main line) and `alt` (a smaller
// second line, may be empty); any further key goes through untouched, so a caller puts its
// source record under `kayit` and reads it back from the result. With a new-record label the
// list also offers a button that hands back a new-record request: {YENI: true, "aranan": the
// trimmed search text}.
//
//     const auto secim = SecimPenceresi::al(C("Müşteri seç"), kayitlar, C("..."), this, C("＋ Yeni müşteri"));
//     if (!secim) ...                                   // cancelled
//     else if (secim->value(SecimPenceresi::YENI).toBool()) ...   // create `aranan`
//     else ... secim->value("kayit") ...
//
// A list that could not be loaded is opened with its failure (a liste_durumu::Liste): the
// window says so in place of the rows, offers no new record, and fetches it again when the
// cashier types or taps "Yeniden dene".
//
// The search folds Turkish letters and case on both sides, so "sogan" and "SOĞAN" find
// "Soğan" and "IŞIK" finds "ışık"; it matches the main line, a blank and the second line.

#include "liste_durumu.h"

#include <QDialog>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class SecimPenceresi : public QDialog
{
    Q_OBJECT
public:
    // The key of a new-record request.
    static const QString YENI;

    // `ipucu` null: "Aramak için yazın". The new-record button exists only with a label.
    SecimPenceresi(const QString& baslik, const QList<QJsonObject>& kayitlar, const QString& ipucu = QString(),
                   QWidget* ebeveyn = nullptr, const QString& yeni_etiketi = QString());

    // Runs the list modally: the chosen pick record, a new-record request, or nothing.
    static std::optional<QJsonObject> al(const QString& baslik, const QList<QJsonObject>& kayitlar,
                                         const QString& ipucu = QString(), QWidget* ebeveyn = nullptr,
                                         const QString& yeni_etiketi = QString());
    // The same for a list that may not have come: with `liste.hata` the window opens saying so.
    static std::optional<QJsonObject> al(const QString& baslik, const liste_durumu::Liste& liste,
                                         const QString& ipucu = QString(), QWidget* ebeveyn = nullptr,
                                         const QString& yeni_etiketi = QString());

    // The list could not be loaded (the failure's text): no rows, the failure in their place,
    // no new record; `yukleyici` fetches it again on typing and on "Yeniden dene".
    void alinamadi(const QString& hata, liste_durumu::Yukleyici yukleyici);
    bool liste_alinamadi() const { return durum_.alinamadi_mi(); }
    // Fetches a missing list now and shows it (or the new failure).
    void _yeniden_dene(bool yazarken = false);

    // Letter folding of the search: Turkish letters to their plain forms, language-neutral
    // lower case, blanks at both ends removed.
    static QString _sadelestir(const QString& metin);

    // Shows the records whose searched text contains the folded query, highlights the first.
    void _suz(const QString& metin);
    // Enter in the search box: the first shown row, whatever row is highlighted.
    void _ilkini_sec();
    // "Seç" and a double tap: the highlighted row.
    void _secileni_al();
    void _yeni_iste();
    void _klavyeyi_ac();

    // The records of the shown rows, in order.
    QList<QJsonObject> gorunen_kayitlar() const;

    QList<QJsonObject> kayitlar;
    // After acceptance: the chosen record or the new-record request.
    std::optional<QJsonObject> sonuc;

    QLabel* baslik_etiketi;
    QLineEdit* arama;
    QPushButton* klavye_dugmesi;
    QListWidget* liste;
    QLabel* sayi_etiketi;
    QPushButton* vazgec_dugmesi;
    QPushButton* yeni_dugmesi = nullptr;
    QPushButton* yeniden_dugmesi;   // shown while the list is missing
    QPushButton* sec_dugmesi;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _al(int satir);
    // The rows of `kayitlar`, made once; a search hides and shows them.
    void _satirlari_kur();
    void _durumu_goster();

    // The folded searched text of each record, made once: a keystroke folds only the query.
    QStringList aranan_metinler_;
    liste_durumu::Durum durum_;
};
