/*
 * A modal dialog that lists the working company's periods, switches the active one, carries
 * closing balances over into a new period and undoes the latest transfer. The constructor builds
 * the widgets and ends with yenile(), which fills _donemler and _devirler and the period table
 * from them. A transfer needs a preview first: _onizlemeyi_getir() stores the reply, the previewed
 * period and its rows, and _devret() builds its request from those and from the ticked boxes.
 * Table rows and list entries are matched by index, so both must keep the same order. A switch, a
 * transfer or an undo that succeeds closes the dialog; after a failure it stays open for another
 * try.
 */
#include "sayfalar/hesaplar/devir_penceresi.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "date_field.h"
#include "form_utils.h"
#include "hata.h"
#include "ikon.h"
#include "olcek.h"
#include "table_utils.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace devir_penceresi_ic {

const QString NOT_STILI = QStringLiteral("color: #888780; font-size: 12px;");
const QString TIRE = QStringLiteral("-");

// A missing key reaches deger_metni as an undefined value, so callers need no check of their own.
// Keys are read as Latin-1, which holds as long as they stay plain ASCII.
QString alan(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar)));
}

QString ya_da(const QString& metin, const QString& bos)
{
    return metin.isEmpty() ? bos : metin;
}

QString d(int n)
{
    return QString::number(n);
}

// The stylesheet applies to this label alone; word wrap lets the long notes grow in height instead
// of widening the dialog.
QLabel* not_etiketi(const QString& metin, QWidget* ebeveyn)
{
    auto* e = new QLabel(metin, ebeveyn);
    e->setWordWrap(true);
    e->setStyleSheet(NOT_STILI);
    return e;
}

// The item has no owner until setItem() hands it to a table. The tooltip repeats the text so that
// a value cut off by a narrow column can still be read.
QTableWidgetItem* hucre(const QString& metin)
{
    auto* o = new QTableWidgetItem(metin);
    o->setToolTip(metin);
    return o;
}

// An element that is not an object becomes an empty object instead of being dropped, so the list
// keeps the length and order of the array.
QList<QJsonObject> nesneler(const QJsonArray& dizi)
{
    QList<QJsonObject> l;
    for (const QJsonValue& v : dizi)
        l << v.toObject();
    return l;
}

// What a failed transfer says: the server's `detail` when the reply is an object that has
// one, the raw reply when it is no JSON object, else the failure's own text.
QString devir_hatasi_metni(const std::exception& h)
{
    // Exceptions of another type give a null pointer here and fall through to the general text at
    // the end.
    if (const auto* d = dynamic_cast<const DurumHatasi*>(&h)) {
        const QJsonValue detay = d->detay();
        if (d->json.isObject()) {
            // A blank `detail`, such as "  ", does not count as a message; it fails this test and
            // the next one and ends at hata_metni(h), so the user never gets an empty box.
            if (detay.isString() && !detay.toString().trimmed().isEmpty())
                return detay.toString();
            if ((detay.isArray() && !detay.toArray().isEmpty()) || (detay.isObject() && !detay.toObject().isEmpty()))
                return hata_metni(h);   // a field list, as every screen shows it
        } else if (!d->govde.trimmed().isEmpty()) {
            return d->govde;
        }
    }
    return hata_metni(h);
}

} // namespace devir_penceresi_ic

DevirPenceresi::DevirPenceresi(ApiClient& api_, QWidget* ebeveyn) : QDialog(ebeveyn), api(api_)
{
    using namespace devir_penceresi_ic;
    // The dialog deletes itself once closed, so it has to be created with new, and a caller must
    // not use its pointer after accept().
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(C("Dönem devri ve arşiv"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 16, 16, 16);
    duzen->setSpacing(12);

    auto* govde = new QWidget;
    auto* govde_duzeni = new QVBoxLayout(govde);
    govde_duzeni->setContentsMargins(0, 0, 0, 0);
    govde_duzeni->setSpacing(12);
    duzen->addWidget(olcek::kaydirilabilir(govde, this), 1);

    // Periods.
    auto* donemler = new QGroupBox(C("Dönemler"), govde);
    auto* d_duzen = new QVBoxLayout(donemler);
    d_duzen->setContentsMargins(14, 14, 14, 12);
    d_duzen->addWidget(not_etiketi(C("Bir döneme geçtiğinizde bütün ekranlar o dönemin verilerini gösterir. Geçmiş bir dönemdeyken "
                                     "program üstünde uyarı çıkar."),
                                   donemler));
    donem_tablosu = new QTableWidget(0, 4, donemler);
    donem_tablosu->setHorizontalHeaderLabels({C("Dönem"), C("Başlangıç"), C("Bitiş"), C("Durum")});
    donem_tablosu->verticalHeader()->setVisible(false);
    // _secili_donem() reads the current row, so whole-row, single selection makes the highlighted
    // row the one the buttons act on.
    donem_tablosu->setSelectionBehavior(QAbstractItemView::SelectRows);
    donem_tablosu->setSelectionMode(QAbstractItemView::SingleSelection);
    donem_tablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cap keeps a long period list from taking the height the balance table below needs;
    // further rows are reached by scrolling inside the table.
    donem_tablosu->setMaximumHeight(120);
    kolonlari_ayarla(donem_tablosu, {0});
    d_duzen->addWidget(donem_tablosu);
    doneme_gec_butonu = new QPushButton(ikon(QStringLiteral("right-to-bracket"), QColor(0x18, 0x5f, 0xa5), 16), C("  Bu döneme geç"), donemler);
    d_duzen->addWidget(doneme_gec_butonu, 0, Qt::AlignLeading);
    govde_duzeni->addWidget(donemler);

    // Transfer.
    auto* devir = new QGroupBox(C("Dönemi devret"), govde);
    auto* v_duzen = new QVBoxLayout(devir);
    v_duzen->setContentsMargins(14, 14, 14, 12);
    v_duzen->setSpacing(10);
    v_duzen->addWidget(not_etiketi(C("Tik attığınız cariler kapanır: kalan bakiyeleri eski döneme zarar yazılır ve yeni dönemde hiç "
                                     "görünmezler. Tiksiz kalanların bakiyesi yeni döneme tek satır olarak devreder."),
                                   devir));
    onizleme_butonu = new QPushButton(ikon(QStringLiteral("list-check"), QColor(0x18, 0x5f, 0xa5), 16),
                                      C("  Seçili dönemin bakiyelerini getir"), devir);
    v_duzen->addWidget(onizleme_butonu, 0, Qt::AlignLeading);
    cari_tablosu = new QTableWidget(0, 4, devir);
    cari_tablosu->setHorizontalHeaderLabels({C("Kapat"), C("Kod"), C("Ünvan"), C("Kapanış bakiyesi")});
    cari_tablosu->verticalHeader()->setVisible(false);
    cari_tablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cari_tablosu->setMinimumHeight(280);
    kolonlari_ayarla(cari_tablosu, {SUTUN_UNVAN});
    // Keeps whichever is larger, 280 or the minimum the table has after kolonlari_ayarla().
    cari_tablosu->setMinimumHeight(qMax(280, cari_tablosu->minimumHeight()));
    // Set after kolonlari_ayarla(), so that this mode is the one that holds for the tick column.
    cari_tablosu->horizontalHeader()->setSectionResizeMode(SUTUN_TIK, QHeaderView::ResizeToContents);
    v_duzen->addWidget(cari_tablosu, 1);
    ozet_etiketi = new QLabel(devir);
    ozet_etiketi->setStyleSheet(QStringLiteral("color: #185fa5; font-size: 12px; font-weight: 600;"));
    v_duzen->addWidget(ozet_etiketi);

    auto* girdiler = new QHBoxLayout;
    girdiler->addWidget(zorunlu_etiket(C("Yeni dönem adı:"), devir));
    yeni_ad = new QLineEdit(devir);
    yeni_ad->setPlaceholderText(QStringLiteral("2027-2028"));
    yeni_ad->setMaximumWidth(160);
    zorunlu_isaretle(yeni_ad);
    girdiler->addWidget(yeni_ad);
    girdiler->addSpacing(12);
    girdiler->addWidget(zorunlu_etiket(C("Başlangıç:"), devir));
    yeni_baslangic = new IstegeBagliTarih(IstegeBagliTarih::varsayilan_ipucu(), devir);
    zorunlu_isaretle(yeni_baslangic->alan);
    girdiler->addWidget(yeni_baslangic);
    girdiler->addSpacing(12);
    // The end date has a plain label and no required mark: _devret() accepts it empty and sends
    // null.
    girdiler->addWidget(new QLabel(C("Bitiş:"), devir));
    yeni_bitis = new IstegeBagliTarih(IstegeBagliTarih::varsayilan_ipucu(), devir);
    girdiler->addWidget(yeni_bitis);
    girdiler->addStretch(1);
    v_duzen->addLayout(girdiler);

    auto* dugmeler = new QHBoxLayout;
    devret_butonu = new QPushButton(ikon(QStringLiteral("box-archive"), QColor(0xff, 0xff, 0xff), 16), C("  Dönemi devret"), devir);
    devret_butonu->setStyleSheet(QStringLiteral("QPushButton { background: #185fa5; color: #ffffff; font-weight: 600; padding: 6px 14px; "
                                                "border-radius: 4px; } QPushButton:disabled { background: #c8c6c0; color: #f2f1ee; }"));
    // Stays disabled until _onizlemeyi_getir() has loaded a period that has not been transferred
    // yet.
    devret_butonu->setEnabled(false);
    geri_al_butonu = new QPushButton(ikon(QStringLiteral("rotate-left"), QColor(0xa3, 0x2d, 0x2d), 16), C("  Son devri geri al"), devir);
    dugmeler->addWidget(devret_butonu);
    dugmeler->addWidget(geri_al_butonu);
    dugmeler->addStretch(1);
    v_duzen->addLayout(dugmeler);
    devir_etiketi = not_etiketi(QString(), devir);
    v_duzen->addWidget(devir_etiketi);
    govde_duzeni->addWidget(devir, 1);

    // Added to the outer layout and not to govde, so it is not part of the content handed to
    // kaydirilabilir().
    kapat_butonu = new QPushButton(C("Kapat"), this);
    duzen->addWidget(kapat_butonu, 0, Qt::AlignTrailing);

    // A stray Enter in a field must neither close the window nor start a transfer.
    for (QPushButton* b : {doneme_gec_butonu, onizleme_butonu, devret_butonu, geri_al_butonu, kapat_butonu})
        b->setAutoDefault(false);
    connect(doneme_gec_butonu, &QPushButton::clicked, this, [this] { _doneme_gec(); });
    connect(onizleme_butonu, &QPushButton::clicked, this, [this] { _onizlemeyi_getir(); });
    connect(devret_butonu, &QPushButton::clicked, this, [this] { _devret(); });
    connect(geri_al_butonu, &QPushButton::clicked, this, [this] { _devri_geri_al(); });
    connect(kapat_butonu, &QPushButton::clicked, this, &QDialog::accept);

    olcek::pencereyi_sinirla(this);
    olcek::pencereyi_sigdir(this, 900, 760);
    // Comes last because it writes to the tables, the label and the undo button created above. The
    // dialog is not visible yet at this point, which is the case _mesaj_sahibi() handles.
    yenile();
}

// While the dialog is hidden, as during the constructor's yenile(), an error box is attached to
// the parent window; with no parent, or once visible, the dialog itself owns it.
QWidget* DevirPenceresi::_mesaj_sahibi()
{
    return !isVisible() && parentWidget() ? parentWidget() : this;
}

// Without a working company nothing is fetched and the screen stays as it is.
void DevirPenceresi::yenile()
{
    using namespace devir_penceresi_ic;
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    // Both replies are collected in locals before either member changes. If the second call fails,
    // the old lists and the table drawn from them still belong together.
    QJsonArray donemler, devirler;
    try {
        donemler = api.donemler(sirket);
        devirler = api.devirler(sirket);
    } catch (const std::exception& h) {
        hata_goster(_mesaj_sahibi(), h);
        return;
    }
    _donemler = nesneler(donemler);
    _devirler = nesneler(devirler);

    donem_tablosu->clearContents();
    donem_tablosu->setRowCount(int(_donemler.size()));
    for (int r = 0; r < _donemler.size(); ++r) {
        const QJsonObject& p = _donemler.at(r);
        QString durum = p.value(QStringLiteral("aktif")).toBool() ? C("Çalışılan dönem") : C("Geçmiş");
        const QString id = alan(p, "id");
        // The period counts as transferred when some transfer names it as its source. Stopping at
        // the first match adds the suffix once, even if two transfers start from the same period.
        for (const QJsonObject& v : std::as_const(_devirler))
            if (alan(v, "kaynak_period_id") == id) {
                durum += C(" · devredildi");
                break;
            }
        donem_tablosu->setItem(r, 0, hucre(alan(p, "ad")));
        donem_tablosu->setItem(r, 1, hucre(ya_da(alan(p, "baslangic_tarihi"), TIRE)));
        donem_tablosu->setItem(r, 2, hucre(ya_da(alan(p, "bitis_tarihi"), TIRE)));
        donem_tablosu->setItem(r, 3, hucre(durum));
    }

    if (_devirler.isEmpty()) {
        devir_etiketi->setText(C("Henüz devir yapılmadı."));
    } else {
        // The first entry is treated as the latest transfer, so the list must arrive newest first.
        // _devri_geri_al() takes the same entry, which keeps this label and the undo in step.
        const QJsonObject& son = _devirler.first();
        devir_etiketi->setText(Cn("Son devir: {d1} → {d2} · {d3} cari kapatıldı", son.value(QStringLiteral("kapatilan_sayisi")).toInt(),
                                 {{QStringLiteral("d1"), ya_da(alan(son, "kaynak_donem_ad"), QStringLiteral("?"))},
                                  {QStringLiteral("d2"), ya_da(alan(son, "hedef_donem_ad"), QStringLiteral("?"))},
                                  {QStringLiteral("d3"), d(son.value(QStringLiteral("kapatilan_sayisi")).toInt())}}));
    }
    // Follows the list just loaded, so the undo button is enabled exactly when there is an entry
    // for _devri_geri_al() to take.
    geri_al_butonu->setEnabled(!_devirler.isEmpty());
}

std::optional<QJsonObject> DevirPenceresi::_secili_donem()
{
    // currentRow() is -1 when no row is current, for example in an empty table; the upper bound
    // guards the access to _donemler. The caller gets a copy, or nothing after the user has been
    // told to pick a row.
    const int r = donem_tablosu->currentRow();
    if (r < 0 || r >= _donemler.size()) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir dönem seçin."));
        return std::nullopt;
    }
    return _donemler.at(r);
}

void DevirPenceresi::_doneme_gec()
{
    using namespace devir_penceresi_ic;
    const std::optional<QJsonObject> donem = _secili_donem();
    if (!donem)
        return;
    const QString id = alan(*donem, "id");
    try {
        api.donemi_aktif_yap(id);
    } catch (const std::exception& h) {
        hata_goster(this, h);
        return;
    }
    // Changed only after the server accepted the switch, so a failed call leaves the client on the
    // period it was in.
    api.aktif_donem_id = id;
    QMessageBox::information(this, C("Dönem değişti"),
                             C("Artık {d1} dönemindesiniz. Ekranlar tazelenecek.", {{QStringLiteral("d1"), alan(*donem, "ad")}}));
    accept();
}

void DevirPenceresi::_onizlemeyi_getir()
{
    using namespace devir_penceresi_ic;
    const std::optional<QJsonObject> donem = _secili_donem();
    if (!donem)
        return;
    // The reply goes into a local first: when the request fails, the earlier preview, its period
    // and its rows remain untouched and consistent.
    QJsonObject onizleme;
    try {
        onizleme = api.devir_onizleme(api.aktif_sirket_id(), alan(*donem, "id"));
    } catch (const std::exception& h) {
        hata_goster(this, h);
        return;
    }
    _onizleme = onizleme;
    // Remembered with the preview because the user may select another row before pressing the
    // transfer button.
    _onizlenen_donem = donem;
    if (onizleme.value(QStringLiteral("devredildi_mi")).toBool()) {
        // The button has to be disabled here: _onizleme and _onizlenen_donem are already set, so
        // the check at the start of _devret() would let this period through.
        devret_butonu->setEnabled(false);
        QMessageBox::information(this, C("Zaten devredildi"),
                                 C("'{d1}' dönemi daha önce devredilmiş. Aynı dönem iki kez devredilemez — devredilseydi aynı bakiye iki "
                                   "döneme açılış olarak girer, cari borcu ikiye katlanırdı.",
                                   {{QStringLiteral("d1"), alan(*donem, "ad")}}));
        return;
    }

    // Entry r of this list is row r of the table; _kapatilacaklar() relies on that to turn a
    // ticked row into an id, so the table must not be sorted on its own.
    cari_satirlari_ = nesneler(onizleme.value(QStringLiteral("satirlar")).toArray());
    cari_tablosu->clearContents();
    cari_tablosu->setRowCount(int(cari_satirlari_.size()));
    Ondalik toplam;
    for (int r = 0; r < cari_satirlari_.size(); ++r) {
        const QJsonObject& s = cari_satirlari_.at(r);
        // A box in a centred cell widget, so the whole cell does not become a check item.
        auto* kap = new QWidget(cari_tablosu);
        auto* kap_duzeni = new QHBoxLayout(kap);
        kap_duzeni->setContentsMargins(0, 0, 0, 0);
        kap_duzeni->setAlignment(Qt::AlignCenter);
        // Each preview creates new, unticked boxes, so ticks from an earlier preview do not carry
        // over.
        kap_duzeni->addWidget(new QCheckBox(kap));
        cari_tablosu->setCellWidget(r, SUTUN_TIK, kap);
        cari_tablosu->setItem(r, SUTUN_KOD, hucre(ya_da(alan(s, "kod"), TIRE)));
        cari_tablosu->setItem(r, SUTUN_UNVAN, hucre(alan(s, "unvan")));
        // A missing or unreadable balance counts as zero, both in its cell and in the total.
        const Ondalik bakiye = sayi_oku(s.value(QStringLiteral("bakiye"))).value_or(SIFIR);
        // Signed sum: balances of 1500 and -500 give a total of 1000, not 2000.
        toplam += bakiye;
        QTableWidgetItem* b = hucre(para_yaz(bakiye));
        b->setTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        cari_tablosu->setItem(r, SUTUN_BAKIYE, b);
    }
    ozet_etiketi->setText(Cn("{d1} cari · toplam bakiye {d2} · {d3} parti hâlâ açık", cari_satirlari_.size(),
                            {{QStringLiteral("d1"), d(int(cari_satirlari_.size()))},
                             {QStringLiteral("d2"), para_yaz(toplam)},
                             {QStringLiteral("d3"), d(onizleme.value(QStringLiteral("acik_parti")).toInt())}}));
    // Enabled for an empty list as well; the transfer then goes out with no partners to close.
    devret_butonu->setEnabled(true);
}

// The cell holds the centring container, not the box, so the box is looked up among its children.
// The result is null for a row without a cell widget, and callers must check it.
QCheckBox* DevirPenceresi::_tik_kutusu(int satir) const
{
    QWidget* w = cari_tablosu->cellWidget(satir, SUTUN_TIK);
    return w ? w->findChild<QCheckBox*>() : nullptr;
}

// Collects the ids of the ticked rows in table order: with rows 0 and 2 of three ticked, the
// result holds the ids of entries 0 and 2. Ids are passed on as the JSON values received, without
// conversion to text. No ticks give an empty array, which is a valid choice.
QJsonArray DevirPenceresi::_kapatilacaklar() const
{
    QJsonArray l;
    for (int r = 0; r < cari_satirlari_.size() && r < cari_tablosu->rowCount(); ++r)
        if (const QCheckBox* k = _tik_kutusu(r); k && k->isChecked())
            l.append(cari_satirlari_.at(r).value(QStringLiteral("business_partner_id")));
    return l;
}

void DevirPenceresi::_devret()
{
    using namespace devir_penceresi_ic;
    if (!_onizleme || !_onizlenen_donem)
        return;
    // The period transferred is the one previewed, whatever row is current now.
    const QJsonObject kaynak = *_onizlenen_donem;
    // Trimmed before the test, so a name made of spaces counts as missing.
    const QString ad = yeni_ad->text().trimmed();
    const std::optional<QString> baslangic = yeni_baslangic->metin();
    if (ad.isEmpty() || !baslangic) {
        QMessageBox::information(this, C("Eksik bilgi"), C("Yeni dönemin adı ve başlangıç tarihi gerekli."));
        return;
    }
    // Read once, before the question, so the number the user confirms and the list sent are the
    // same.
    const QJsonArray kapatilacak = _kapatilacaklar();
    const QString soru = Cn("'{d1}' dönemi kapatılıp '{d2}' açılacak.\n\n"
                           "{d3} cari kapatılacak: kalan bakiyeleri eski döneme zarar yazılacak ve yeni dönemde görünmeyecekler.\n\n"
                           "Kalan carilerin bakiyesi yeni döneme devredecek.\n\n"
                           "Bu işlem 'Son devri geri al' ile geri alınabilir.",
                           kapatilacak.size(), {{QStringLiteral("d1"), alan(kaynak, "ad")}, {QStringLiteral("d2"), ad}, {QStringLiteral("d3"), d(int(kapatilacak.size()))}});
    // No is the default button, so pressing Enter by reflex does not start the transfer. Closing
    // the box also counts as a refusal.
    if (QMessageBox::question(this, C("Devir onayı"), soru, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const std::optional<QString> kullanici = api.kullanici_id();
    const std::optional<QString> bitis = yeni_bitis->metin();
    // An absent user or end date is sent as an explicit null; the key itself stays in the request.
    const QJsonObject istek{
        {QStringLiteral("tenant_id"), api.aktif_tenant_id()},
        {QStringLiteral("company_id"), api.aktif_sirket_id()},
        {QStringLiteral("kaynak_period_id"), kaynak.value(QStringLiteral("id"))},
        {QStringLiteral("olusturan_kullanici_id"), kullanici ? QJsonValue(*kullanici) : QJsonValue()},
        {QStringLiteral("yeni_donem_ad"), ad},
        {QStringLiteral("yeni_donem_baslangic"), *baslangic},
        {QStringLiteral("yeni_donem_bitis"), bitis ? QJsonValue(*bitis) : QJsonValue()},
        {QStringLiteral("kapatilacak_cariler"), kapatilacak},
    };
    try {
        api.devret(istek);
    } catch (const std::exception& h) {
        // Uses devir_hatasi_metni() so that the server's own reason is shown. The dialog stays
        // open with the ticks, name and dates in place, and the user can correct them and retry.
        QMessageBox::warning(this, C("Devredilemedi"), devir_hatasi_metni(h));
        return;
    }
    QMessageBox::information(this, C("Devir tamam"), C("'{d1}' dönemi açıldı ve çalışılan dönem oldu.", {{QStringLiteral("d1"), ad}}));
    accept();
}

void DevirPenceresi::_devri_geri_al()
{
    using namespace devir_penceresi_ic;
    if (_devirler.isEmpty())
        return;
    // Being a copy, it still holds the transfer the user was asked about even if _devirler is
    // reloaded while the question is open.
    const QJsonObject son = _devirler.first();
    const QString soru = Cn("'{d1} → {d2}' devri geri alınacak.\n\n"
                           "Kapatılan {d3} cari arşivden çıkacak, kapanış farkları silinecek ve devreden bakiyeler yok olacak. Yeni dönem "
                           "SİLİNMEZ — içine kayıt girdiyseniz onlar durur.",
                           son.value(QStringLiteral("kapatilan_sayisi")).toInt(), {{QStringLiteral("d1"), ya_da(alan(son, "kaynak_donem_ad"), QStringLiteral("?"))},
                            {QStringLiteral("d2"), ya_da(alan(son, "hedef_donem_ad"), QStringLiteral("?"))},
                            {QStringLiteral("d3"), d(son.value(QStringLiteral("kapatilan_sayisi")).toInt())}});
    if (QMessageBox::question(this, C("Devri geri al"), soru, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    try {
        api.devri_geri_al(alan(son, "id"));
    } catch (const std::exception& h) {
        hata_goster(this, h, C("Geri alınamadı"));
        return;
    }
    // After the undo the client moves back to the period the balances came from. As in
    // _doneme_gec(), this happens only once the server call has succeeded.
    api.aktif_donem_id = alan(son, "kaynak_period_id");
    QMessageBox::information(this, C("Geri alındı"), C("Devir geri alındı."));
    accept();
}
