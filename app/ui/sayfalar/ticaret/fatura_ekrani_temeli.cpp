/*
 * Gives invoice pages a shared frame: a stack with the list at index 0 and the editor at index 1,
 * whose details a page fills in through hooks. kur must be called once after construction, since
 * it runs those hooks. listeyi_yenile fetches the records and builds every row once;
 * _tabloyu_doldur then chooses rows by search and page filter and keeps _gorunen in step with the
 * table, which is how the toolbar actions find their record. The editor is cleared before a
 * document is started or opened, and listeye_don settles unanswered and unsaved input before it
 * shows the list again.
 */
#include "sayfalar/ticaret/fatura_ekrani_temeli.h"

#include "sayfalar/hesaplar/cari_ekstre_penceresi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "olcek.h"
#include "sayfalar/ticaret/tekrar_guvenli_kayit.h"
#include "table_utils.h"
#include "tablo_modeli.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace fatura_ekrani_ic {

// Holds one replaceable opener for the whole program. The static lives inside the function, so it
// is made on first use, and it stays empty until someone sets it.
std::function<void(const QString&, const QString&, QWidget*)>& ekstre_acicisi()
{
    static std::function<void(const QString&, const QString&, QWidget*)> a;
    return a;
}

QPushButton* arac_dugmesi(const char* glif_adi, const char* renk, const QString& metin, QWidget* ebeveyn)
{
    auto* d = new QPushButton(ikon(QString::fromLatin1(glif_adi), QColor(QString::fromLatin1(renk)), 16), metin, ebeveyn);
    d->setCursor(Qt::PointingHandCursor);
    return d;
}

} // namespace fatura_ekrani_ic

// Row texts and typed text must both pass through here, or they would not meet: "YILMAZ" becomes
// "yilmaz" by lower-casing, and "Yılmaz" reaches the same form once its dotless i is replaced.
// Lower-casing "İ" gives an i followed by a combining dot, which is why that dot is removed.
QString FaturaEkraniTemeli::arama_katla(const QString& metin)
{
    QString t = metin.toLower();
    // Lower-casing alone keeps "YILMAZ" from finding "Yılmaz" and "İ" from finding "i": the
    // four Turkish i's are one letter to a search.
    t.remove(QChar(0x0307));
    t.replace(QChar(0x0131), QLatin1Char('i'));
    return t;
}

void cari_ekstresi_ac(ApiClient& api, const QString& cari_id, const QString& cari_adi, QWidget* ebeveyn)
{
    // An opener that has been set takes over entirely and no window is created; an empty
    // std::function tests as false.
    if (const auto& acici = fatura_ekrani_ic::ekstre_acicisi()) {
        acici(cari_id, cari_adi, ebeveyn);
        return;
    }
    // The window deletes itself when it closes.
    auto* pencere = new CariEkstrePenceresi(api, cari_id, cari_adi, ebeveyn);
    // Blocks until the window is closed. As the window then deletes itself, `pencere` must not be
    // used after this call.
    pencere->exec();
}

namespace fatura_ekrani_test {
// Passing an empty function brings the real window back.
void ekstre_acicisi_ayarla(std::function<void(const QString&, const QString&, QWidget*)> acici)
{
    fatura_ekrani_ic::ekstre_acicisi() = std::move(acici);
}
} // namespace fatura_ekrani_test

// Makes just the empty stack. The pages wait for kur, because a virtual call from a base
// constructor would not reach the derived page's own version.
FaturaEkraniTemeli::FaturaEkraniTemeli(ApiClient& api_, QWidget* ebeveyn)
    : QWidget(ebeveyn), BASLIK(QString::fromUtf8(M("fatura"))), api(api_)
{
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    yigin = new QStackedWidget(this);
    dis->addWidget(yigin);
}

void FaturaEkraniTemeli::kur()
{
    Q_ASSERT_X(!kuruldu_, "FaturaEkraniTemeli::kur", "called twice");
    // Release builds drop the assertion, so this return is what stops a second call there; without
    // it two more pages would join the stack.
    if (kuruldu_)
        return;
    kuruldu_ = true;
    // The order fixes the stack indexes, list 0 and editor 1, on which duzenleyici_onde and the
    // two show methods depend.
    _liste_sayfasini_kur();
    _duzenleyici_sayfasini_kur();
    yigin->setCurrentIndex(0);
    // The list's toolbar and the editor's grid are each as wide as a Full HD page allows
    // in the longer languages; side by side in one measure they were not.
    olcek::yalniz_gecerli_sayfa_olculsun(yigin);
}

void FaturaEkraniTemeli::_liste_sayfasini_kur()
{
    using fatura_ekrani_ic::arac_dugmesi;
    auto* sayfa = new QWidget(yigin);
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);

    auto* arac = new QHBoxLayout;
    arac->setSpacing(8);
    yeni_butonu = arac_dugmesi(glif("plus"), "#185fa5", C("  Yeni ekle"), sayfa);
    duzenle_butonu = arac_dugmesi(glif("pen"), "#5f5e5a", C("  Düzenle"), sayfa);
    sil_butonu = arac_dugmesi(glif("trash"), "#a32d2d", C("  Sil"), sayfa);
    cari_butonu = arac_dugmesi(glif("address-card"), "#2f6f9f", C("  F5  Cari gör"), sayfa);
    cari_butonu->setToolTip(C("Seçili satırdaki carinin ekstresini açar"));
    yazdir_butonu = arac_dugmesi(glif("file-pdf"), "#a3432d", C("  Yazdır"), sayfa);
    yazdir_butonu->setToolTip(C("Seçili kaydın belge çıktısını PDF olarak kaydeder"));
    for (QPushButton* d : {yeni_butonu, duzenle_butonu, sil_butonu, cari_butonu, yazdir_butonu})
        arac->addWidget(d);
    // Each goes through the virtual call, so a page's replacement is what runs.
    connect(yeni_butonu, &QPushButton::clicked, this, [this] { yeni_fatura(); });
    connect(duzenle_butonu, &QPushButton::clicked, this, [this] { faturayi_ac(); });
    connect(sil_butonu, &QPushButton::clicked, this, [this] { faturayi_sil(); });
    connect(cari_butonu, &QPushButton::clicked, this, [this] { cari_ekstresini_ac(); });
    connect(yazdir_butonu, &QPushButton::clicked, this, [this] { belgeyi_yazdir(); });
    // A window shortcut of the page: live while the page shows; the editor ignores it.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { cari_ekstresini_ac(); });

    // A page's own buttons come in here, after the standard ones and before the stretch that
    // pushes the search field to the far end.
    liste_ek_butonlari(arac);

    arac->addStretch(1);
    arac->addWidget(new QLabel(C("Ara:"), sayfa));
    arama_alani = new QLineEdit(sayfa);
    arama_alani->setPlaceholderText(C("Fiş no, cari..."));
    arama_alani->setMinimumWidth(220);
    arama_alani->setClearButtonEnabled(true);
    // Each keystroke chooses among the rows already built; the server is not asked.
    connect(arama_alani, &QLineEdit::textChanged, this, [this] { _tabloyu_doldur(); });
    arac->addWidget(arama_alani);
    duzen->addLayout(arac);

    liste_tablosu = new QTableView(sayfa);
    QStringList basliklar;
    for (const QString& k : LISTE_KOLONLARI)
        basliklar << C(k);
    liste_modeli = new TabloModeli(basliklar, liste_tablosu);
    liste_tablosu->setModel(liste_modeli);
    liste_tablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_tablosu->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, so that _secili_kayit can name a single record.
    liste_tablosu->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_tablosu->setAlternatingRowColors(true);
    liste_tablosu->verticalHeader()->hide();
    kolonlari_ayarla(liste_tablosu, GENIS_SUTUNLAR);
    // The widths come from the rows on screen and 300 more, not from a thousand: a search
    // keystroke shows other rows and measures them. A longer text further down is elided
    // and shows in full as its tooltip.
    liste_tablosu->horizontalHeader()->setResizeContentsPrecision(300);
    connect(liste_tablosu, &QTableView::doubleClicked, this, [this] { faturayi_ac(); });
    duzen->addWidget(liste_tablosu, 1);

    liste_bilgi = new QLabel(sayfa);
    liste_bilgi->setTextFormat(Qt::PlainText);   // may carry the server's failure text
    liste_bilgi->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    liste_alt_cubugu = new QHBoxLayout;
    liste_alt_cubugu->setSpacing(12);
    // The text takes the spare width of the bar, leaving other widgets added to it at their own
    // size.
    liste_alt_cubugu->addWidget(liste_bilgi, 1);
    duzen->addLayout(liste_alt_cubugu);
    yigin->addWidget(sayfa);
}

void FaturaEkraniTemeli::_duzenleyici_sayfasini_kur()
{
    duzenleyici = new QWidget(yigin);
    duzenleyici_dikey = new QVBoxLayout(duzenleyici);
    duzenleyici_dikey->setContentsMargins(16, 12, 16, 12);
    duzenleyici_dikey->setSpacing(10);
    duzenleyici_basligi = new QLabel(duzenleyici);
    duzenleyici_basligi->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: #2c2c2a;"));
    duzenleyici_dikey->addWidget(duzenleyici_basligi);
    // The page adds its widgets below the heading, which kayitli_belgeyi_ac and yeni_fatura
    // rewrite for each document.
    duzenleyici_kur(duzenleyici_dikey);
    yigin->addWidget(duzenleyici);
}

bool FaturaEkraniTemeli::duzenleyici_onde() const
{
    // False before kur as well, since an empty stack has the index -1.
    return yigin->currentIndex() == 1;
}

void FaturaEkraniTemeli::_listeyi_goster()
{
    yigin->setCurrentIndex(0);
}

void FaturaEkraniTemeli::_duzenleyiciyi_goster()
{
    yigin->setCurrentIndex(1);
}

bool FaturaEkraniTemeli::degisiklik_var()
{
    // The base knows of no unsaved input, so listeye_don does not ask about saving unless a page
    // answers otherwise.
    return false;
}

void FaturaEkraniTemeli::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    // With the editor in front nothing is fetched; the list is refreshed when the user returns to
    // it through listeye_don.
    if (!duzenleyici_onde())
        listeyi_yenile();
}

void FaturaEkraniTemeli::listeyi_yenile()
{
    // Must be emptied first: _tabloyu_doldur decides by this text alone whether to show the count
    // or a failure, so an old message would outlive a successful fetch.
    getirme_hatasi_.clear();
    try {
        _kayitlar = kayitlari_getir();
    } catch (const std::exception& e) {
        // A failed fetch empties the list instead of leaving outdated records. The steps below
        // still run with zero rows, which clears the table and puts the message under it.
        _kayitlar.clear();
        // One line: the count line is a single line under the table.
        getirme_hatasi_ = hata_metni(e).simplified();
    } catch (...) {
        _kayitlar.clear();
        getirme_hatasi_ = hata_metni(std::current_exception()).simplified();
    }
    _satirlar.clear();
    _arama_metinleri.clear();
    _satirlar.reserve(_kayitlar.size());
    _arama_metinleri.reserve(_kayitlar.size());
    // Each record's texts and look are made here, once per fetch: a search or a filter
    // switch only chooses among these rows.
    QVector<TabloModeli::Satir> satirlar;
    satirlar.reserve(_kayitlar.size());
    for (int i = 0; i < _kayitlar.size(); ++i) {
        const QJsonObject& kayit = _kayitlar.at(i);
        TabloModeli::Satir satir;
        const QVariantList degerler = liste_satiri(kayit);
        satir.hucreler.reserve(degerler.size());
        for (const QVariant& d : degerler)
            satir.hucreler << d.toString();
        // The row remembers its place in the fetch; the same number indexes _kayitlar, _satirlar
        // and _arama_metinleri.
        satir.kayit = i;
        satir.aranan = arama_katla(satir.hucreler.join(QLatin1Char(' ')));
        // Set just for the span of satir_bicimle, during which satir_boya and satir_soluklastir
        // write through it. It is cleared before the local row is moved away, so no later call
        // writes into a dead object.
        bicimlenen_ = &satir;
        satir_bicimle(i, kayit);
        bicimlenen_ = nullptr;
        // The search text and the cells are copied out here, before the row is moved into the
        // model's list and its contents are gone.
        _arama_metinleri << satir.aranan;
        _satirlar.append({kayit, satir.hucreler});
        satirlar << std::move(satir);
    }
    // The model needs the new rows before the fill, because the fill asks the model which of them
    // hold the search text.
    liste_modeli->yaz(std::move(satirlar));
    _tabloyu_doldur();
}

bool FaturaEkraniTemeli::kayit_gecer_mi(const QJsonObject&)
{
    // The base lets every record through; the search is then the sole filter.
    return true;
}

void FaturaEkraniTemeli::_tabloyu_doldur()
{
    // The rows holding the search text (narrowed from the last answer while the user types
    // on), then the page's own filter; no text is made and no cell touched.
    const QVector<int> bulunan = liste_modeli->iceren(arama_katla(arama_alani->text().trimmed()));
    // The numbers are places in _satirlar, not table rows. If the search finds 0, 2 and 5 and the
    // page's filter refuses 2, this holds 0 and 5, and table row 1 shows record 5.
    QVector<int> gosterilen;
    gosterilen.reserve(bulunan.size());
    for (int i : bulunan)
        if (kayit_gecer_mi(_satirlar.at(i).first))
            gosterilen << i;

    // Filled in the same order as the rows shown, so _secili_kayit can use a table row as its
    // index. It has to happen before goster, which is handed the list by move.
    _gorunen.clear();
    _gorunen.reserve(gosterilen.size());
    for (int i : std::as_const(gosterilen))
        _gorunen << _satirlar.at(i).first;
    // A new set of rows: the selection of the previous one does not move to another record.
    liste_modeli->goster(std::move(gosterilen));
    // The column set-up fits the widths once, when the fill returns to the event loop.
    if (getirme_hatasi_.isEmpty())
        liste_bilgi->setText(C("Toplam fatura: {d1}", {{"d1", QString::number(_gorunen.size())}}));
    else
        liste_bilgi->setText(C("Liste alınamadı: {hata}", {{"hata", getirme_hatasi_}}));
}

void FaturaEkraniTemeli::satir_bicimle(int, const QJsonObject&) {}

// The row number is not used: the colour goes to the row that listeyi_yenile is building at that
// moment, and a call at another time does nothing.
void FaturaEkraniTemeli::satir_boya(int, const QColor& renk)
{
    if (bicimlenen_)
        bicimlenen_->zemin = renk;
}

// Works like satir_boya, but sets the text colour instead of the background.
void FaturaEkraniTemeli::satir_soluklastir(int, const QColor& renk)
{
    if (bicimlenen_)
        bicimlenen_->yazi = renk;
}

std::optional<QJsonObject> FaturaEkraniTemeli::_secili_kayit() const
{
    // Gives -1 when the table has no current row; the upper bound keeps the index inside _gorunen.
    const int satir = liste_tablosu->currentIndex().row();
    if (satir < 0 || satir >= _gorunen.size())
        return std::nullopt;
    // A table that took the focus has a current row that nobody chose and nothing shows.
    if (!liste_tablosu->selectionModel()->isRowSelected(satir, QModelIndex()))
        return std::nullopt;
    return _gorunen.at(satir);
}

// Takes the first of slip number, lot number and serial number that is there: a record with no
// slip number but lot "P-7" is called "P-7", and one with neither and serial number 12 is called
// "#12".
QString FaturaEkraniTemeli::_belge_adi(const QJsonObject& kayit)
{
    const QString fis = deger_metni(kayit.value(QStringLiteral("fis_no")));
    if (!fis.isEmpty())
        return fis;
    const QString parti = deger_metni(kayit.value(QStringLiteral("parti_no")));
    if (!parti.isEmpty())
        return parti;
    return QStringLiteral("#") + deger_metni(kayit.value(QStringLiteral("seri_no")));
}

void FaturaEkraniTemeli::cari_ekstresini_ac()
{
    if (duzenleyici_onde())
        return;
    const auto kayit = _secili_kayit();
    if (!kayit) {
        QMessageBox::information(this, C("Cari gör"), C("Listeden bir satır seçin."));
        return;
    }
    const QString cari = deger_metni(kayit->value(QStringLiteral("business_partner_id")));
    // A record can lack a partner, and without its id there is no statement to open.
    if (cari.isEmpty()) {
        QMessageBox::information(this, C("Cari gör"), C("Bu satırda cari bilgisi yok."));
        return;
    }
    cari_ekstresi_ac(api, cari, deger_metni(kayit->value(QStringLiteral("cari_unvan"))), this);
}

void FaturaEkraniTemeli::belgeyi_yazdir()
{
    if (duzenleyici_onde())
        return;
    const auto kayit = _secili_kayit();
    if (!kayit) {
        QMessageBox::information(this, C("Yazdır"), C("Listeden bir satır seçin."));
        return;
    }
    std::optional<RaporCiktisi> belge;
    try {
        belge = belge_ciktisi(*kayit);
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Belge hazırlanamadı"));
        return;
    }
    // An empty result is not treated as a failure: nothing is saved and no message appears here.
    if (belge)
        belge->pdf_olarak_kaydet(this);
}

void FaturaEkraniTemeli::yeni_fatura()
{
    // Runs before the editor is cleared, so a refusal leaves the page as it was. A page without a
    // repeat kind skips the check.
    if (const auto tur = tekrar_turu(); tur && !yanitsiz_kayit::yeni_belgeden_once(api, this, *tur, api.aktif_sirket_id()))
        return;
    duzenleyici_temizle();
    duzenleyici_basligi->setText(ceviri::cumle_basi(C("Yeni {d1}", {{"d1", C(BASLIK)}})));
    _duzenleyiciyi_goster();
}

void FaturaEkraniTemeli::yeni_moduna_gec()
{
    // An editor with unsaved input stays as it is; an unchanged one is cleared for the new
    // document.
    if (duzenleyici_onde() && degisiklik_var())
        return;
    yeni_fatura();
}

void FaturaEkraniTemeli::liste_moduna_gec()
{
    // From the editor the way out is listeye_don, which may ask questions and be refused, and
    // which fetches the list itself.
    if (duzenleyici_onde())
        listeye_don();
    else
        listeyi_yenile();
}

void FaturaEkraniTemeli::faturayi_ac()
{
    const auto kayit = _secili_kayit();
    if (!kayit) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir fatura seçin."));
        return;
    }
    QString hata;
    // The editor comes to the front only after it has been filled; on failure the list stays in
    // view and the reason is shown.
    if (!kayitli_belgeyi_ac(*kayit, &hata)) {
        QMessageBox::warning(this, C("Hata"), C("Fatura açılamadı:\n{hata}", {{"hata", hata}}));
        return;
    }
    _duzenleyiciyi_goster();
}

bool FaturaEkraniTemeli::kayitli_belgeyi_ac(const QJsonObject& kayit, QString* hata)
{
    // Cleared first, so nothing of the previous document mixes with the one being loaded.
    duzenleyici_temizle();
    try {
        duzenleyici_doldur(deger_metni(kayit.value(QStringLiteral("id"))));
    } catch (const std::exception& e) {
        // `hata` may be null when the caller has no use for the reason.
        if (hata)
            *hata = hata_metni(e);
        return false;
    }
    // The heading is set after the fill, so it names a document that did load.
    duzenleyici_basligi->setText(C("{d1} — düzenleme  (F9 ile kaydedin)", {{"d1", _belge_adi(kayit)}}));
    return true;
}

void FaturaEkraniTemeli::liste_ek_butonlari(QHBoxLayout*) {}

void FaturaEkraniTemeli::faturayi_sil()
{
    const auto kayit = _secili_kayit();
    if (!kayit) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir fatura seçin."));
        return;
    }
    const QString metin = ceviri::cumle_basi(
        C("{d1} numaralı {d2} kalemleriyle birlikte silinecek.\n\nBu işlem geri alınamaz. Devam edilsin mi?",
          {{"d1", _belge_adi(*kayit)}, {"d2", C(BASLIK)}}));
    // No is the default button, so Enter does not delete; any answer but Yes ends here.
    if (QMessageBox::question(this, C("Fatura silinsin mi?"), metin, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    try {
        fatura_sil_cagir(deger_metni(kayit->value(QStringLiteral("id"))));
    } catch (const std::exception& e) {
        // A refused deletion leaves the list untouched, with the same row still selected.
        hata_goster(this, e, C("Silinemedi"));
        return;
    }
    listeyi_yenile();
}

// Returns true once the list is in front and false when the user has to stay in the editor.
// ayrilabilir passes this answer on, so false also holds back whoever wants to leave the page.
bool FaturaEkraniTemeli::listeye_don()
{
    // A save that got no reply first; the user who leaves while the server cannot be reached
    // has been asked already.
    yanitsiz_kayit::Sonuclar sonuc;
    // This check comes before the question about unsaved input because its outcome decides whether
    // that question is asked at all. A page without a repeat kind leaves `sonuc` in its initial
    // state.
    if (const auto tur = tekrar_turu();
        tur && !yanitsiz_kayit::ayrilmadan_once(api, this, *tur, api.aktif_sirket_id(), &sonuc, ekrandaki_kayit()))
        return false;
    if (!yanitsiz_kayit::ulasilamadi(sonuc) && degisiklik_var()) {
        const auto cevap = QMessageBox::question(this, C("Kaydedilmedi"), C("Kaydedilmemiş bilgiler var. Kaydedilsin mi?"),
                                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                                 QMessageBox::Save);
        if (cevap == QMessageBox::Save) {
            // A save that worked has cleared the editor, shown the list and fetched it.
            if (kaydet())
                return true;
            // Reached when the save did not succeed. If changes remain, the user stays with them;
            // if none remain, the editor is cleared and the list shown as below.
            if (degisiklik_var())
                return false;
        } else if (cevap != QMessageBox::Discard) {
            // Cancel, or closing the box, keeps the editor and its contents.
            return false;
        }
    }
    duzenleyici_temizle();
    _listeyi_goster();
    listeyi_yenile();
    return true;
}

// Unlike listeye_don this asks nothing and fetches nothing: input still in the editor is dropped,
// so questions about it belong before the call.
void FaturaEkraniTemeli::turdan_ayril()
{
    duzenleyici_temizle();
    _listeyi_goster();
}

bool FaturaEkraniTemeli::ayrilabilir()
{
    // With the list in front there is no input to lose. Otherwise a true answer also means that
    // the editor has been cleared and the list fetched.
    return duzenleyici_onde() ? listeye_don() : true;
}

std::optional<yanitsiz_istekler::Tur> FaturaEkraniTemeli::tekrar_turu() const
{
    // No kind by default, which makes yeni_fatura and listeye_don skip their checks for saves that
    // got no reply.
    return std::nullopt;
}

QString FaturaEkraniTemeli::ekrandaki_kayit()
{
    // The base names no record; listeye_don passes this value on to the check for unanswered
    // saves.
    return QString();
}
