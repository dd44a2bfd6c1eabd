/*
 * Runs a searchable table of cards with buttons to add, edit and delete, while subclasses supply
 * the records, texts, form fields and server calls through hooks. Showing the list loads it:
 * listeyi_yenile fetches the records and prepares their texts, then _tabloyu_doldur filters them
 * into the table. The prepared lists share the index of _kayitlar, whereas _gorunen follows the
 * table rows, so a selected row is looked up there. Adding and editing go through _formu_gonder,
 * which reopens the dialog after a failed save. Every successful change reloads the list first and
 * then emits kartlar_degisti.
 */
#include "sayfalar/yonetim/kart_listesi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "table_utils.h"
#include "tema.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

KartAlani KartListesi::kart_alani(const QString& anahtar, const QString& etiket, const QString& tur,
                                  const SecimSecenekleri& secenekler)
{
    KartAlani a;
    a.anahtar = anahtar;
    a.etiket = etiket;
    a.tur = tur;
    a.secenekler = secenekler;
    return a;
}

SecimSecenekleri KartListesi::secim_secenekleri(const Secenekler& ciftler)
{
    SecimSecenekleri l;
    l.reserve(ciftler.size());
    for (const Secenek& c : ciftler)
        l.append({c.first, QJsonValue(c.second), {}, {}});
    return l;
}

// A code without a matching pair is returned as it is, so the cell shows the raw code rather than
// nothing.
QString KartListesi::secenek_etiketi(const Secenekler& ciftler, const QString& kod)
{
    for (const Secenek& c : ciftler)
        if (c.second == kod)
            return c.first;
    return kod;
}

// Text made only of blanks also becomes the dash, because it is trimmed before the test.
QString KartListesi::ya_da_cizgi(const QJsonObject& kayit, const QString& anahtar)
{
    const QString m = deger_metni(kayit.value(anahtar)).trimmed();
    return m.isEmpty() ? QStringLiteral("-") : m;
}

// A card with no "aktif" value, or with null, counts as active. Any other value must be a JSON
// boolean: toBool gives false for a number or a text, so 1 would count as inactive.
bool KartListesi::aktif_mi(const QJsonObject& kayit)
{
    const QJsonValue a = kayit.value(QStringLiteral("aktif"));
    return a.isUndefined() || a.isNull() || a.toBool();
}

QString KartListesi::aktif_metni(const QJsonObject& kayit)
{
    return aktif_mi(kayit) ? C("Evet") : C("Hayır");
}

namespace kart_listesi_ic {

// A form value that counts as not given.
bool bos_mu(const QJsonValue& v)
{
    if (v.isUndefined() || v.isNull())
        return true;
    // An unticked box counts as not given, so a required tick box has to be ticked.
    if (v.isBool())
        return !v.toBool();
    if (v.isString())
        return v.toString().trimmed().isEmpty();
    // Numbers are always given, zero included.
    return false;
}

} // namespace kart_listesi_ic

KartListesi::KartListesi(ApiClient& api_, const KartListesiAyarlari& ayarlar, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      BASLIK(ayarlar.baslik),
      KOLONLAR(ayarlar.kolonlar),
      GENIS_SUTUNLAR(ayarlar.genis_sutunlar),
      sirket_gerekli(ayarlar.sirket_gerekli),
      AKTIF_SUZGECI(ayarlar.aktif_suzgeci),
      SON_KAYIT_SILINEMEZ(ayarlar.son_kayit_silinemez),
      api(api_)
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);

    auto* arac = new QHBoxLayout;
    arac->setSpacing(8);
    yeni_butonu = new QPushButton(ikon(QStringLiteral("plus"), QColor(0x18, 0x5f, 0xa5)), C("  Yeni ekle"), this);
    duzenle_butonu = new QPushButton(ikon(QStringLiteral("pen"), QColor(0x5f, 0x5e, 0x5a)), C("  Düzenle"), this);
    sil_butonu = new QPushButton(ikon(QStringLiteral("trash"), QColor(0xa3, 0x2d, 0x2d)), C("  Sil"), this);
    for (QPushButton* d : {yeni_butonu, duzenle_butonu, sil_butonu})
        arac->addWidget(d);
    arac->addStretch(1);
    if (AKTIF_SUZGECI) {
        aktif_suzgeci = new QCheckBox(C("Sadece aktif olanlar"), this);
        // Ticked before its signal is connected further down, because the fill that a toggle
        // starts needs the table and the search box, which do not exist yet.
        aktif_suzgeci->setChecked(true);
        arac->addWidget(aktif_suzgeci);
    }
    arac->addWidget(new QLabel(C("Ara:"), this));
    arama_alani = new QLineEdit(this);
    arama_alani->setPlaceholderText(C("Kod veya ad..."));
    arama_alani->setMinimumWidth(220);
    arac->addWidget(arama_alani);
    duzen->addLayout(arac);

    tablo = new QTableWidget(0, int(KOLONLAR.size()), this);
    tablo->setHorizontalHeaderLabels(KOLONLAR);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setAlternatingRowColors(true);
    tablo->verticalHeader()->setVisible(false);
    kolonlari_ayarla(tablo, GENIS_SUTUNLAR);
    duzen->addWidget(tablo, 1);

    bilgi_etiketi = new QLabel(this);
    bilgi_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    duzen->addWidget(bilgi_etiketi);

    tema::tiklaninca_vurgu_sonsun(yeni_butonu, [this] { _yeni(); });
    tema::tiklaninca_vurgu_sonsun(duzenle_butonu, [this] { _duzenle(); });
    tema::tiklaninca_vurgu_sonsun(sil_butonu, [this] { _sil(); });
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this] { _duzenle(); });
    connect(arama_alani, &QLineEdit::textChanged, this, [this] { _tabloyu_doldur(); });
    if (aktif_suzgeci)
        connect(aktif_suzgeci, &QCheckBox::toggled, this, [this] { _tabloyu_doldur(); });

    // Records are not loaded here: a virtual call from this constructor would not reach the
    // subclass's kayitlari_getir. This fill only writes the count of zero, and showEvent does the
    // loading.
    _tabloyu_doldur();
}

// Folds text for searching. Both the typed text and the record texts must pass through it,
// otherwise equal words would not match: "YILMAZ" and "Yılmaz" both end as "yilmaz".
QString KartListesi::arama_katla(const QString& metin)
{
    QString t = metin.toLower();
    // "İ" lower-cases to "i" with a combining dot, and "ı" stays apart from "i": without
    // this, "YILMAZ" would not find "Yılmaz".
    t.remove(QChar(0x0307));
    t.replace(QChar(0x0131), QLatin1Char('i'));
    return t;
}

void KartListesi::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    // A window restored from the task bar is no new show of the list; reloading then could
    // change the list under an open card dialog.
    if (!olay->spontaneous())
        listeyi_yenile();
}

// Fetches the active company's records and rebuilds everything derived from them. When the fetch
// fails, the old rows stay if they belong to the same company and are removed if they do not. The
// argument is not used.
void KartListesi::listeyi_yenile(int)
{
    // Emptied before the fetch, so that row texts made below through _secenekler use newly read
    // options.
    secenek_onbellegi_.clear();
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    const QString sirket_id = api.aktif_sirket_id();
    QList<QJsonObject> kayitlar;
    try {
        kayitlar = kayitlari_getir(sirket);
    } catch (...) {
        // Cards of another company never stay on screen under this one: editing one of
        // them would change the other company's card.
        if (!_kayitlar.isEmpty() && yuklenen_sirket_ != sirket_id) {
            _kayitlar.clear();
            doldurulan_.reset();
            satir_metinleri_.clear();
            arama_metinleri_.clear();
            aktifler_.clear();
            yuklenen_sirket_ = sirket_id;
            _tabloyu_doldur();
        }
        hata_goster(this, std::current_exception(), C("Liste alınamadı"));
        return;
    }
    _kayitlar = kayitlar;
    // The filter result is a list of record numbers, and new records can give the same numbers as
    // before. Without this reset, _tabloyu_doldur would take the table as up to date and keep the
    // old texts.
    doldurulan_.reset();
    yuklenen_sirket_ = sirket_id;
    // Row and search texts change only with the records and the option cache, so they are
    // made once here and a keystroke only compares.
    satir_metinleri_.clear();
    arama_metinleri_.clear();
    aktifler_.clear();
    satir_metinleri_.reserve(_kayitlar.size());
    arama_metinleri_.reserve(_kayitlar.size());
    aktifler_.reserve(_kayitlar.size());
    // The three lists grow together, one entry per record, so index i means the same card in each
    // of them and in _kayitlar.
    for (const QJsonObject& k : std::as_const(_kayitlar)) {
        satir_metinleri_.append(satir_degerleri(k));
        arama_metinleri_.append(arama_katla(arama_metni(k)));
        aktifler_.append(aktif_mi(k));
    }
    _tabloyu_doldur();
}

// Filters the loaded records by the search text and the active box, and writes the matches to the
// table without asking the server. With four records of which number 1 is inactive, a ticked box
// and an empty search give 0, 2, 3; table row 1 then shows record 2, and _gorunen holds that same
// record at position 1.
void KartListesi::_tabloyu_doldur()
{
    const QString aranan = arama_katla(arama_alani->text().trimmed());
    const bool yalniz_aktif = aktif_suzgeci && aktif_suzgeci->isChecked();
    QList<int> gosterilen;
    gosterilen.reserve(_kayitlar.size());
    for (int i = 0; i < _kayitlar.size(); ++i)
        if ((!yalniz_aktif || aktifler_.at(i)) && (aranan.isEmpty() || arama_metinleri_.at(i).contains(aranan)))
            gosterilen << i;
    // Most letters of a word keep the rows shown: the table is left as it is then, with the
    // selection cleared and the columns fitted as after any fill (refilling, fitting and
    // redrawing thousands of unchanged rows was most of such a keystroke).
    if (doldurulan_ && *doldurulan_ == gosterilen && tablo->rowCount() == gosterilen.size()) {
        tablo->clearSelection();
        tablo->setCurrentIndex(QModelIndex());
        kolonlari_tazele(tablo);
        bilgi_etiketi->setText(C("Toplam kayıt: {d1}", {{QStringLiteral("d1"), QString::number(gosterilen.size())}}));
        return;
    }
    // Rebuilt together with the rows, because _secili_kayit uses the table row as an index into
    // it.
    _gorunen.clear();
    _gorunen.reserve(gosterilen.size());
    for (int i : std::as_const(gosterilen))
        _gorunen << _kayitlar.at(i);
    doldurulan_ = gosterilen;

    tablo->setUpdatesEnabled(false);
    // Turns painting on again however the function is left; otherwise an exception would leave the
    // table frozen.
    const auto devam = qScopeGuard([this] { tablo->setUpdatesEnabled(true); });
    // A selection of the previous fill would point at another record now.
    tablo->clearSelection();
    tablo->setCurrentIndex(QModelIndex());
    tablo->setRowCount(int(gosterilen.size()));
    const int sutun = tablo->columnCount();
    QAbstractItemModel* model = tablo->model();
    {
        // A keystroke refills thousands of rows: cells are written again rather than made
        // anew, and one change signal stands for all of them.
        const QSignalBlocker sessiz(model);
        const QString bos;
        for (int r = 0; r < gosterilen.size(); ++r) {
            const QStringList& metinler = satir_metinleri_.at(gosterilen.at(r));
            for (int c = 0; c < sutun; ++c) {
                // A row with fewer texts than columns gets blanks, since a reused cell would
                // otherwise keep the text of the record it showed before.
                const QString& metin = c < metinler.size() ? metinler.at(c) : bos;
                if (QTableWidgetItem* h = tablo->item(r, c))
                    h->setText(metin);
                else
                    tablo->setItem(r, c, new QTableWidgetItem(metin));
            }
        }
    }
    // An empty table has no valid first and last index to announce.
    if (!gosterilen.isEmpty())
        emit model->dataChanged(model->index(0, 0), model->index(int(gosterilen.size()) - 1, sutun - 1));
    bilgi_etiketi->setText(C("Toplam kayıt: {d1}", {{QStringLiteral("d1"), QString::number(gosterilen.size())}}));
}

CardDialog::Degisince KartListesi::kart_degisince()
{
    return {};
}

// An empty text lets the deletion go on; anything else is shown to the user and stops it.
QString KartListesi::silme_engeli(const QJsonObject&)
{
    return {};
}

// Names the card in the delete question by its first two columns, for example "D1 — Merkez", so a
// subclass should put the telling columns first or override this.
QString KartListesi::kayit_adi(const QJsonObject& kayit)
{
    const QStringList m = satir_degerleri(kayit);
    return m.mid(0, 2).join(QStringLiteral(" — "));
}

// By default every column can be searched, as one text joined with blanks. listeyi_yenile folds
// the result again with arama_katla.
QString KartListesi::arama_metni(const QJsonObject& kayit)
{
    return satir_degerleri(kayit).join(QLatin1Char(' ')).toLower();
}

QJsonObject KartListesi::kayit_formu(const QJsonObject& kayit)
{
    return kayit;
}

ZorunluAlanlar KartListesi::zorunlu_alanlar(bool)
{
    return {};
}

std::optional<QString> KartListesi::_dogrula(const QJsonObject& degerler, bool duzenleme)
{
    return _eksik_alanlar(degerler, duzenleme);
}

// An empty text means that a failed creation is reported as a plain error; a subclass returns a
// sentence here when the card may exist despite the failure.
QString KartListesi::belirsiz_olusturma_metni(const QJsonObject&)
{
    return {};
}

// Takes the company keys out of a creation body so that the rest can be sent as an update. The
// body is a copy, so the caller's object keeps them.
QJsonObject KartListesi::_duzeltme(QJsonObject govde)
{
    govde.remove(QStringLiteral("tenant_id"));
    govde.remove(QStringLiteral("company_id"));
    return govde;
}

// The code is required only while creating, which suits forms that leave it out when editing.
ZorunluAlanlar KartListesi::_kod_ve_ad(bool duzenleme) const
{
    if (duzenleme)
        return {{QStringLiteral("ad"), C("Ad")}};
    return {{QStringLiteral("kod"), C("Kod")}, {QStringLiteral("ad"), C("Ad")}};
}

// Asks the server once per list code and keeps the answer until the next listeyi_yenile. If the
// call throws, nothing is stored and the next use asks again.
Secenekler KartListesi::_secenekler(const QString& liste_kodu)
{
    const auto bulunan = secenek_onbellegi_.constFind(liste_kodu);
    if (bulunan != secenek_onbellegi_.constEnd())
        return *bulunan;
    const Secenekler ciftler = api.secenekler(liste_kodu);
    secenek_onbellegi_.insert(liste_kodu, ciftler);
    return ciftler;
}

std::optional<QString> KartListesi::_eksik_alanlar(const QJsonObject& degerler, bool duzenleme)
{
    QStringList satirlar;
    // A key missing from the form values reads as undefined, so it is reported just like an empty
    // field.
    for (const auto& [anahtar, etiket] : zorunlu_alanlar(duzenleme))
        if (kart_listesi_ic::bos_mu(degerler.value(anahtar)))
            satirlar << QStringLiteral("• ") + etiket;
    if (satirlar.isEmpty())
        return std::nullopt;
    return C("Şu alanlar zorunlu:\n") + satirlar.join(QLatin1Char('\n'));
}

std::optional<QJsonObject> KartListesi::_secili_kayit() const
{
    const int satir = tablo->currentRow();
    // The current row alone is not enough: a table can keep a current cell while no row is
    // selected, and an edit or a deletion would then hit a card that the user does not see marked.
    if (satir < 0 || satir >= _gorunen.size() || !tablo->selectionModel()->isRowSelected(satir, QModelIndex()))
        return std::nullopt;
    return _gorunen.at(satir);
}

QString KartListesi::_baslik(const char* sablon) const
{
    return ceviri::cumle_basi(C(QString::fromUtf8(sablon), {{QStringLiteral("d1"), BASLIK}}));
}

// Shows the form and sends it until a save succeeds or the user gives up. Returns true only when
// gonder came back without throwing; cancelling, or a required field still missing after the
// dialog, gives false. The callers reload the list after true.
bool KartListesi::_formu_gonder(const QString& baslik, bool duzenleme, QJsonObject degerler, const QString& hata_basligi,
                                const std::function<void(const QJsonObject&)>& gonder)
{
    QSet<QString> zorunlu;
    for (const auto& z : zorunlu_alanlar(duzenleme))
        zorunlu.insert(z.first);
    for (;;) {
        // The inner block destroys the dialog before anything is sent, so its values are copied
        // out first.
        QJsonObject girilen;
        {
            // The mode is fixed for the dialog's life: the check captures it by value.
            CardDialog pencere(baslik, alan_tanimlari(duzenleme), degerler, this,
                               [this, duzenleme](const QJsonObject& v) { return _dogrula(v, duzenleme); }, zorunlu,
                               kart_degisince());
            if (pencere.exec() != QDialog::Accepted)
                return false;
            girilen = pencere.veriler();
        }
        // Checked once more on the values taken from the dialog, whatever _dogrula accepted.
        // Unlike a failed save, a miss here ends the loop.
        if (const std::optional<QString> eksik = _eksik_alanlar(girilen, duzenleme)) {
            QMessageBox::information(this, C("Eksik bilgi"), *eksik);
            return false;
        }
        try {
            gonder(girilen);
            return true;
        } catch (const std::exception& e) {
            // Only a creation can leave open whether a card now exists, so an update is always
            // reported as a plain error.
            const QString belirsiz = duzenleme ? QString() : belirsiz_olusturma_metni(girilen);
            if (belirsiz.isEmpty())
                hata_goster(this, e, hata_basligi);
            else
                kart_istegi::hata_goster(this, e, _kart_istegi, baslik, belirsiz, hata_basligi, QString(), objectName());
        } catch (...) {
            hata_goster(this, std::current_exception(), hata_basligi);
        }
        // What was typed comes back in the same dialog, so a refusal costs no retyping.
        degerler = girilen;
    }
}

void KartListesi::_yeni()
{
    // The company is read once, before the dialog opens, and the same copy goes to olustur on
    // every attempt, so the card belongs to the company that was active when the form was started.
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (sirket_gerekli && !sirket) {
        QMessageBox::information(this, C("Uyarı"), C("Aktif şirket bulunamadı (alt bilgi çubuğuna bakın)."));
        return;
    }
    _kart_istegi = KartIstegi();   // a new form: no failure of an earlier one to tell
    if (!_formu_gonder(_baslik(M("Yeni {d1}")), false, {}, C("Kaydedilemedi"),
                       [this, &sirket](const QJsonObject& v) { olustur(sirket, v); })) {
        // Cancelled after a save whose outcome is unknown (or whose card was made): the list
        // shows what the server holds, so that a card made is not typed again.
        if (!_kart_istegi.kart_olabilir())
            return;
    }
    listeyi_yenile();
    emit kartlar_degisti();
}

void KartListesi::_duzenle()
{
    // A copy of the record is kept, so the update goes to the card the form was opened with, even
    // if the rows change meanwhile.
    const std::optional<QJsonObject> kayit = _secili_kayit();
    if (!kayit) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir kayıt seçin."));
        return;
    }
    if (!_formu_gonder(_baslik(M("{d1} düzenle")), true, kayit_formu(*kayit), C("Güncellenemedi"),
                       [this, &kayit](const QJsonObject& v) { guncelle(*kayit, v); }))
        return;
    listeyi_yenile();
    emit kartlar_degisti();
}

// Runs the checks from cheapest to final: a selected row, the subclass's objection, the rule for
// the last record, the user's consent and a readable id. Only then is sil called, and each stop
// before it leaves the list as it was.
void KartListesi::_sil()
{
    const std::optional<QJsonObject> kayit = _secili_kayit();
    if (!kayit) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir kayıt seçin."));
        return;
    }
    const QString baslik = _baslik(M("{d1} sil"));
    const QString engel = silme_engeli(*kayit);
    if (!engel.isEmpty()) {
        QMessageBox::information(this, baslik, engel);
        return;
    }
    // Every loaded record counts, whatever the search or the active box hides.
    if (SON_KAYIT_SILINEMEZ && _kayitlar.size() <= 1) {
        QMessageBox::information(this, baslik,
                                 C("Son {d1} kaydı silinemez. Program çalışmak için en az bir tane istiyor; sonuncusu silinirse "
                                   "ekranlar açılmaz hale gelir.\n\nÖnce yenisini ekleyin, sonra bunu silin.",
                                   {{QStringLiteral("d1"), BASLIK}}));
        return;
    }
    const QString soru = C("{d1}\n\nBu {d2} silinsin mi? Bu işlem geri alınamaz.",
                           {{QStringLiteral("d1"), kayit_adi(*kayit)}, {QStringLiteral("d2"), BASLIK}});
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (QMessageBox::question(this, baslik, soru, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Stops here rather than sending a deletion that names no card.
    if (deger_metni(kayit->value(QStringLiteral("id"))).isEmpty()) {
        QMessageBox::warning(this, C("Silinemedi"), C("Seçili kaydın kimliği okunamadı. Listeyi yenileyip tekrar deneyin."));
        return;
    }
    try {
        sil(*kayit);
    } catch (...) {
        hata_goster(this, std::current_exception(), C("Silinemedi"));
        return;
    }
    // The list is reloaded before the signal, so receivers that look at this list find it without
    // the deleted card if the reload succeeded.
    listeyi_yenile();
    emit kartlar_degisti();
}
