#pragma once
// Prices for a sale the counter saved without them. Only the price and the discount of each
// line can be written: the weights, counts and batches stay as the cashier entered them.
// The window loads the sale while it is built; a sale that cannot be fetched shows
// "Fatura alınamadı" and the window never appears (exec returns Rejected at once).
// Saving puts the whole sale back without a payment split, so that the server fits the
// stored split to the new total; its warning about that is shown before the window closes.

#include "ceviri.h"
#include "ondalik.h"

#include <QColor>
#include <QDialog>
#include <QJsonObject>
#include <QStringList>
#include <optional>

class ApiClient;
class QLabel;
class QPushButton;
class QTableWidget;

class FiyatGirisPenceresi : public QDialog
{
    Q_OBJECT
public:
    static inline const QColor GIRILEBILIR_ZEMIN{0xfd, 0xf3, 0xd8};
    static inline const QColor GIRILEBILIR_YAZI{0x8a, 0x6d, 0x1a};
    static inline const QColor SALT_OKUNUR_YAZI{0x6b, 0x6a, 0x66};
    // Shown in an empty writable cell; no value, it reads as empty.
    static constexpr const char* DAVET_METNI = M("Fiyat gir →");
    static constexpr const char* DAVET_METNI_INDIRIM = M("İndirim →");
    enum Sutun { F_URUN, F_PARTI, F_ADET, F_NET, F_FIYAT, F_INDIRIM, F_TUTAR };
    static const QStringList FIYAT_BASLIKLARI;

    FiyatGirisPenceresi(ApiClient& api, const QString& fatura_id, QWidget* ebeveyn = nullptr);

    // Rejected at once, without showing, when the sale could not be loaded.
    int exec() override;

    ApiClient& api;
    QString fatura_id;
    std::optional<QJsonObject> fatura;

    QLabel* baslik_etiketi = nullptr;
    QTableWidget* tablo = nullptr;
    QLabel* toplam_etiketi = nullptr;
    QLabel* ipucu_etiketi = nullptr;
    QPushButton* kaydet_butonu = nullptr;
    QPushButton* vazgec_butonu = nullptr;

    void _yukle();
    void _hucre_degisti(int satir, int sutun);
    void _toplami_yaz();
    void _kaydet();

    // The quantity of a line: the stored count for a counted batch, else the net weight.
    Ondalik _miktar(int satir) const;
    // A writable cell read back: nothing for a blank cell, an invitation or unreadable text.
    std::optional<Ondalik> _oku(int satir, int sutun) const;

private:
    bool yuklenemedi_ = false;
};
