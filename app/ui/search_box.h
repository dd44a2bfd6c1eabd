#pragma once
// The type-to-search select box: the user types, the matching records open in a list under
// the box with the best match on top, and Enter, Tab or leaving the box turns the text into
// a choice (the highlighted row, the only match, an exact label) or, when nothing matches,
// into a request for a new record with the typed text. A box whose list could not be loaded
// says so, asks for no new record and fetches the list again when the user types or asks.
//
// A search record is a JSON object with `id` and `etiket` (the shown label), an optional
// `arama` searched instead of the label, and any keys of the caller, passed through as given.

#include "ceviri.h"
#include "liste_durumu.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace search_box_ic { class OdakGozcusu; }
class QCompleter;
class QListView;
class QStringListModel;

// The single row of the list when nothing matches.
inline constexpr const char* YENI_EKLE_ETIKETI = M("➕  Bulunamadı — yeni ekle");

// Leaving the box for these reasons decides on the typed text; a popup opening, another
// window or a shortcut taking the focus decides nothing.
inline constexpr Qt::FocusReason KARAR_SEBEPLERI[] = {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason};

class AranabilirKutu : public QLineEdit
{
    Q_OBJECT
public:
    static QString varsayilan_ipucu();   // "Yazarak ara..."

    explicit AranabilirKutu(const QString& ipucu = varsayilan_ipucu(), QWidget* ust = nullptr);

    // Replaces the records (their order is the tie-break of the ranking), drops the choice
    // and empties the text. Emits nothing.
    void kayitlari_ayarla(const QList<QJsonObject>& kayitlar);
    const QList<QJsonObject>& kayitlar() const { return kayitlar_; }

    // The chosen record; nothing again as soon as the user edits the text.
    std::optional<QJsonObject> secili_kayit() const { return secili_; }
    // Chooses the first record with this id and shows its label, without a signal and
    // without moving the focus; an unknown id changes nothing.
    void secili_yap(const QJsonValue& id);

    // The decision of Enter and Tab: the highlighted row, the only row, an exact label, the
    // only match or an add-new request. Gives whether a decision was made (highlighting
    // the first of several rows counts). For a form that handles Tab itself.
    bool onayla();

    // The list could not be loaded (`hata`, the failure's text): the hint and the list's one
    // row say so, nothing typed becomes a request for a new record, and typing, Enter or
    // that row fetch it again with `yukleyici` (none: the owner loads it and hands it over
    // with kayitlari_ayarla, which ends this state). Choice and text are emptied.
    void alinamadi(const QString& hata, liste_durumu::Yukleyici yukleyici = {});
    bool liste_alinamadi() const { return durum_.alinamadi_mi(); }
    // The failure's text while the list is missing.
    QString liste_hatasi() const { return durum_.alinamadi_mi() ? durum_.hata() : QString(); }
    // Fetches a missing list now, keeping the typed text (the list stays closed); true when
    // the list is there afterwards. `yazarken`: asked by a typed letter (not again right
    // after a failed try).
    bool yeniden_yukle(bool yazarken = false);
    // Hands a missing list over as the owner fetched it for another box, keeping the typed
    // text; a box whose list is there is left as it is.
    void eksik_listeyi_doldur(const QList<QJsonObject>& kayitlar);

    // The row texts the list holds now (ranked labels, the add-new row, or the row saying
    // the list could not be loaded).
    QStringList satirlar() const { return satirlar_; }
    QListView* liste() const { return liste_; }

Q_SIGNALS:
    // A record was chosen by the user or by a decision: the caller's record, unchanged.
    void secim_yapildi(const QJsonObject& kayit);
    // Nothing matched the typed text (trimmed, case as typed); the box is already empty.
    void yeni_kayit_istendi(const QString& metin);

protected:
    bool event(QEvent* olay) override;

private:
    friend class search_box_ic::OdakGozcusu;

    struct Aranan {
        QString etiket;
        QString gorunen;      // the label as a list row shows it: in its own direction
        int genislik = -1;    // label width in the list's font, measured when first needed
    };

    void _duzenlendi(const QString& metin);
    // The list for a text: ranked rows, the add-new row, or the missing list's row; shown
    // for a text, or always with `goster`.
    void _listeyi_kur(const QString& metin, bool goster = false);
    void _durumu_goster();
    void _metni_koruyarak_ayarla(const QList<QJsonObject>& kayitlar);
    QList<int> _eslesen_kayitlar(const QString& aranan) const;
    QStringView _metin(int kayit) const;
    void _satirlari_koy(const QStringList& satirlar);
    void _genisligi_ayarla(const QList<int>& sirali);
    void _listeden_secildi(const QString& satir, bool odagi_tasi = true);
    bool _onayla_veya_yeni(bool liste_ile, bool odak_kaybi = false);
    void _sec(int sira, bool odagi_tasi);
    void _yeni_iste(bool sonraya_birak);
    int _etiketli_kayit(const QString& etiket, Qt::CaseSensitivity duyarlik) const;
    void _odak_gidiyor(Qt::FocusReason sebep);

    QList<QJsonObject> kayitlar_;
    std::vector<Aranan> arananlar_;
    // The lower-cased, folded search texts of all records in one text, each followed by a line
    // break; record i starts at baslar_[i] (one entry more, the end); and how often each
    // character occurs in them.
    QString metinler_;
    QString harfli_metinler_;        // the same texts before folding the Turkish letters
    std::vector<bool> harfli_var_;   // whether folding changed record i's text
    std::vector<qsizetype> baslar_;
    std::vector<quint32> siklik_;
    QString genislik_yazi_tipi_;   // the font the cached widths were measured in
    std::optional<QJsonObject> secili_;
    QStringList satirlar_;
    QList<int> satir_kayitlari_;   // record index of each row (-1 the add-new row, -2 the missing list's)
    bool karar_veriliyor_ = false;
    liste_durumu::Durum durum_;
    // The owner's hint and tooltip while the box shows the missing list's in their place.
    QString sahibin_ipucu_;
    QString sahibin_aciklamasi_;

    QCompleter* tamamlayici_;
    QStringListModel* model_;
    QListView* liste_;
    void _listeyi_pencereye_bagla();
};
