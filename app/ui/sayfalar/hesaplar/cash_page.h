#pragma once
// The cash and partner-account page (menu key "kasa"): the balance of every cash box, every
// account movement of the working company with a running balance computed here over the
// rows shown, and the hand-entered collections and payments, which are created, corrected
// and deleted here. Rows a document created name the screen that owns them. F5 opens the
// partner statement of the selected row. Everything is read again each time the page shows.

#include "api_client.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "ikon.h"
#include "ondalik.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace kasa_sayfasi_ic {
struct SatirBaglami;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TabloModeli;

class CashPage : public QWidget
{
    Q_OBJECT
public:
    // Columns, untranslated.
    inline static const QStringList KOLONLAR{M("Tarih"),    M("İşlem"),    M("Kasa"), M("Cari"),   M("Parti no"),
                                             M("Belge no"), M("Açıklama"), M("Borç"), M("Alacak"), M("Toplam")};
    static constexpr int SUTUN_CARI = 3;
    static constexpr int SUTUN_ACIKLAMA = 6;
    static constexpr int SUTUN_BORC = 7;
    static constexpr int SUTUN_ALACAK = 8;
    static constexpr int SUTUN_TOPLAM = 9;
    // Movement kind names by code, untranslated; an unknown kind shows as its code.
    inline static const QHash<QString, QString> ISLEM_ADLARI{
        {QStringLiteral("satis"), M("Satış")},
        {QStringLiteral("alis"), M("Alış")},
        {QStringLiteral("tahsilat"), M("Tahsilat")},
        {QStringLiteral("odeme"), M("Ödeme")},
        {QStringLiteral("komisyon_hakedis"), M("Komisyon hakedişi")},
        {QStringLiteral("masraf_fisi"), M("Masraf fişi")},
    };
    struct IslemTipi {
        const char* etiket;   // untranslated
        const char* deger;
        const char* glif;
        const char* renk;
    };
    // The choices of the form's kind field.
    inline static const QList<IslemTipi> ISLEM_TIPLERI{
        {M("Tahsilat — para girer"), "tahsilat", glif("arrow-down"), "#3b6d11"},
        {M("Ödeme — para çıkar"), "odeme", glif("arrow-up"), "#a32d2d"},
    };
    inline static const QSet<QString> SILINEBILIR_ISLEMLER{QStringLiteral("tahsilat"), QStringLiteral("odeme")};
    // Where a row of another kind is corrected or deleted, untranslated.
    inline static const QHash<QString, QString> BASKA_EKRAN{
        {QStringLiteral("satis"), M("Satış ekranından")},
        {QStringLiteral("alis"), M("Alış ekranından")},
        {QStringLiteral("komisyon_hakedis"), M("ilgili alış fişinin parti detayından (F11)")},
        {QStringLiteral("masraf_fisi"), M("Fişler ekranından")},
    };

    CashPage(ApiClient& api, QWidget* ebeveyn = nullptr);

    ApiClient& api;

    QPushButton* yeni_butonu;
    QPushButton* duzenle_butonu;
    QPushButton* sil_butonu;
    QPushButton* cari_butonu;
    QLineEdit* arama_alani;
    QLabel* bakiye_etiketi;
    // The movements over `TabloModeli`: its rows' texts are made once per reply.
    QTableView* tablo;
    QLabel* bilgi_etiketi;

    // Last fetched lists.
    QList<QJsonObject> _kasalar;
    QList<QJsonObject> _cariler;

    // The company-switch hook; the index is ignored. Reloads boxes, partners, movements.
    Q_INVOKABLE void _sirket_degisti(int indeks = 0);
    // Movements and balances.
    void _yenile();
    // The table made anew from the movements' records, then the search applied.
    void _tabloyu_doldur();
    // The movements' records, all and those that pass the search in the table's order: made
    // from the texts kept.
    QList<QJsonObject> _hareketler() const;
    QList<QJsonObject> _gorunen() const;
    // The movements set to `kayitlar`, as the server lists them, and the table made of them.
    void _hareketleri_yaz(const QList<QJsonObject>& kayitlar);
    // The search applied to the rows made: which show, their running balances and the totals.
    void _aramayi_uygula();
    void _yeni();
    void _hareketi_duzenle();
    void _hareketi_sil();
    void _cari_ekstresini_ac();
    // The quick partner card of the form's partner field, for the text typed there.
    std::optional<YeniKayit> _yeni_cari_ekle(const QString& metin);
    // The first failing message of the movement form, or nothing.
    static std::optional<QString> _hareket_dogrula(const QJsonObject& veriler);

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QList<KartAlani> _form_alanlari();
    QList<QJsonObject> _cari_kayitlari() const;
    // The current movement row, or nothing for no row and the total row.
    std::optional<QJsonObject> _secili_hareket() const;
    // Clears what was loaded for another company than `sirket`; true when it did.
    bool _baska_sirketin_verisini_temizle(const QString& sirket);
    void _bakiye_seridini_yaz(const QJsonArray& bakiyeler);
    // The running balance of a shown movement (index into the movements).
    Ondalik _bakiye(int hareket) const;

    struct HazirSatir;
    using Parcalar = std::vector<ApiClient::MetinliParca<HazirSatir>>;
    // What one load read: the ledger's rows, the box balances, and the first failure of the two.
    struct Okunan {
        Parcalar hazir;
        QJsonArray bakiyeler;
        std::exception_ptr hata;
    };
    // The ledger read here while, on a kept thread, `once` runs (when given) and then, if it
    // gave true, the box balances are read.
    Okunan _oku(const QString& sirket, const std::function<bool()>& once);
    // What was read put on the page, or its failure told.
    void _okunani_goster(const QString& sirket, Okunan& okunan);
    // What the rows of a reply are made with: read on the UI thread, used on the others.
    kasa_sayfasi_ic::SatirBaglami _satir_baglami() const;
    // The table made from rows made ready, in pieces in the list's order, emptied; with
    // `kayitlar` their records and the texts they look into are kept too (else they are
    // those kept already).
    void _tabloyu_kur(Parcalar& parcalar, bool kayitlar);

    // The texts of the movements last read, in the pieces they came in, and each movement's
    // record as a view into them: its object is made only for the row acted on.
    std::vector<QByteArray> metinler_;
    QVector<QByteArrayView> kayitlar_;
    // The movements that pass the search (table row i shows the model's source of row i, the
    // total row comes after them).
    int gorunen_sayisi_ = 0;

    TabloModeli* model_ = nullptr;
    // Per movement, made with its row: the amounts, in whole cents where
    // every movement's are (sums then cost no decimal arithmetic on a keystroke), whether
    // it is in another currency than the company's and whether it has a partner.
    // A plain amount comes as its cents (`*_kurustan`): its decimal is made from them by
    // `ondaliklari_doldur`, where the decimals are used.
    struct Tutar {
        Ondalik borc, alacak;
        qint64 borc_kurus = 0, alacak_kurus = 0;
        bool borc_kurustan = false, alacak_kurustan = false;
        bool yabanci = false;
        bool carili = false;
        QString para_birimi;
        void ondaliklari_doldur()
        {
            if (borc_kurustan)
                borc = Ondalik(borc_kurus) / Ondalik(100);
            if (alacak_kurustan)
                alacak = Ondalik(alacak_kurus) / Ondalik(100);
            borc_kurustan = alacak_kurustan = false;
        }
    };
    QVector<Tutar> tutarlar_;
    // The same in cents, packed close for a keystroke's pass: by movement, and the net of
    // each along `yuruyen_sira_` (nothing for another currency's).
    struct Kurus {
        qint64 borc = 0, alacak = 0;
        bool yabanci = false, carili = false;
    };
    QVector<Kurus> kuruslar_;
    QVector<std::optional<qint64>> sirali_net_;
    bool kurusla_ = true;
    // The movements oldest first by date and entry time: the order the running balance adds in.
    QVector<int> yuruyen_sira_;
    // Running balances of the rows shown, by movement (cents or exact, as `kurusla_`).
    QVector<qint64> bakiye_kurus_;
    QVector<Ondalik> bakiye_;
    // Why the last load of the movements failed (the failure's text); nothing after one that came.
    std::optional<QString> hareket_hatasi_;

    // The companies the loaded lists belong to: the boxes and partners, and the movements
    // with the box balances (empty before the first load and after a clearing).
    QString tanim_sirketi_;
    QString veri_sirketi_;
    // Why the partners of the working company never came (nothing when they did, or when
    // the ones shown are this company's from an earlier load): the form's partner box says
    // so and fetches them again.
    std::optional<QString> cariler_hatasi_;
    // Fetches the partners again (throws on failure) and gives their search records.
    QList<QJsonObject> _carileri_yukle();
    // The request id of the new movement in the form, and its create while unanswered
    // (tekrar_guvenli_kayit.h): saved again it is repeated, so it is stored once.
    TekrarGuvenliKayit istek_{yanitsiz_istekler::Tur::KasaHareketi};
};
