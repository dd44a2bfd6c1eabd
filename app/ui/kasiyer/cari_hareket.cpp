/*
 * Books cash taken from or paid to a customer at the counter and lists today's movements with
 * their totals. The entry row lives in _cari, _islem_tipi, _tutar and _aciklama; the buttons only
 * show it, and the setters rewrite them after a change. _kaydet turns the row into a request body
 * with _govde and sends it through _kayit, which remembers a movement whose reply was lost;
 * leaving the page and late confirmations consult that same memory. yenile() fills _hareketler and
 * the table in the same order, which _sil depends on.
 */
#include "kasiyer/cari_hareket.h"

#include "api_client.h"
#include "api_hatalari.h"
#include "bicim.h"
#include "bekleme_gostergesi.h"
#include "ceviri.h"
#include "hata.h"
#include "kasiyer/birim_toplamlari.h"
#include "kasiyer/cari_ekle.h"
#include "kasiyer/dokunmatik_liste.h"
#include "kasiyer/secim_penceresi.h"
#include "kasiyer/tuslar.h"
#include "olcek.h"
#include "saat.h"
#include "sayfalar/hesaplar/hareket_duzeltme.h"
#include "yazi_yonu.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The order is fixed by index elsewhere: yenile() writes cells 0 to 4 in this order, and the
// constructor sets widths by the same numbers and stretches column 4.
const QStringList KasiyerCariHareket::BASLIKLAR{M("Saat"), M("Cari"), M("İşlem"), M("Tutar"), M("Açıklama")};

namespace cari_hareket_ic {

// Brings ids to one text form, so that a number 7 and a text "7" meet under the same hash key. A
// null id becomes an empty text.
QString kimlik(const QJsonValue& v) { return v.toVariant().toString(); }

QString stil(const QString& yazi, const QString& zemin, int piksel = 19, int yatay = 22)
{
    // The two-text arg fills %1 and %2 together; each later call takes the lowest place left, so
    // the size must come before the side padding.
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                          " font-size: %3px; font-weight: 700; padding: 10px %4px; }"
                          "QPushButton:pressed { background: %1; }"
                          "QPushButton:disabled { background: #d6d4cc; color: #ffffff; }")
        .arg(zemin, yazi)
        .arg(piksel)
        .arg(yatay);
}

} // namespace cari_hareket_ic

namespace chi = cari_hareket_ic;

// Builds the page and its connections without asking the server; the table stays empty until
// yenile() is called.
KasiyerCariHareket::KasiyerCariHareket(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace tuslar;
    setObjectName(QStringLiteral("cariHareket"));
    // A plain QWidget subclass paints its sheet's background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#cariHareket { background: %1; }").arg(ACIK_ZEMIN));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    auto* ust = new QWidget(this);
    ust->setObjectName(QStringLiteral("ustSerit"));
    ust->setAttribute(Qt::WA_StyledBackground, true);
    ust->setFixedHeight(70);
    ust->setStyleSheet(QStringLiteral("#ustSerit { background: %1; }").arg(LACIVERT));
    auto* ust_sira = new QHBoxLayout(ust);
    ust_sira->setContentsMargins(16, 10, 16, 10);
    ust_sira->setSpacing(0);
    geri_dugmesi = buyuk_dugme(C("‹  Geri"), QStringLiteral("#ffffff"), QStringLiteral("#1c4a7a"), 50, ust);
    geri_dugmesi->setMaximumWidth(160);
    auto* baslik = new QLabel(C("Cari hareketler"), ust);
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 21px; font-weight: bold;"));
    ust_sira->addWidget(geri_dugmesi);
    ust_sira->addSpacing(12);
    ust_sira->addWidget(baslik);
    ust_sira->addStretch();
    dikey->addWidget(ust);

    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(18, 14, 18, 8);
    govde->setSpacing(10);
    auto* giris = new QHBoxLayout;
    giris->setSpacing(10);
    cari_dugmesi = buyuk_dugme(C("Müşteri seçin"), LACIVERT, QStringLiteral("#eef1f4"), 62, this);
    tur_dugmesi = buyuk_dugme(C("Tahsilat — para girer"), QStringLiteral("#ffffff"), YESIL, 62, this);
    tutar_dugmesi = buyuk_dugme(C("Tutar"), LACIVERT, QStringLiteral("#eef1f4"), 62, this);
    aciklama_dugmesi = buyuk_dugme(C("Açıklama"), LACIVERT, QStringLiteral("#eef1f4"), 62, this);
    kaydet_dugmesi = buyuk_dugme(C("Kaydet"), QStringLiteral("#ffffff"), LACIVERT, 62, this);
    giris->addWidget(cari_dugmesi, 3);
    giris->addWidget(tur_dugmesi, 2);
    giris->addWidget(tutar_dugmesi, 2);
    giris->addWidget(aciklama_dugmesi, 2);
    giris->addWidget(kaydet_dugmesi, 2);
    // Long names and notes must not widen their share.
    for (QPushButton* d : {cari_dugmesi, tur_dugmesi, tutar_dugmesi, aciklama_dugmesi, kaydet_dugmesi})
        d->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // One size on one line for the row; a share too narrow for its label takes the room the
    // label needs from the others.
    tek_boyda(giris, {{cari_dugmesi, {C("Müşteri seçin")}},
                      {tur_dugmesi, {C("Tahsilat — para girer"), C("Ödeme — para çıkar")}},
                      {tutar_dugmesi, {C("Tutar")}},
                      {aciklama_dugmesi, {C("Açıklama")}},
                      {kaydet_dugmesi, {C("Kaydet"), bekleme_gostergesi::metin()}}});
    govde->addLayout(giris);

    tablo = new QTableWidget(0, int(BASLIKLAR.size()), this);
    QStringList basliklar;
    for (const QString& b : BASLIKLAR)
        basliklar << C(b);
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->verticalHeader()->hide();
    tablo->verticalHeader()->setDefaultSectionSize(52);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table does not take ownership of a delegate, so the parent given here is what frees it.
    tablo->setItemDelegate(new yazi_yonu::KendiYonundeTemsilci(tablo));
    QHeaderView* yatay = tablo->horizontalHeader();
    // The fixed columns below take 90 + 260 + 150 + 160 = 660 px; the note column gets whatever
    // width remains.
    for (int i = 0; i < tablo->columnCount(); ++i)
        yatay->setSectionResizeMode(i, i == 4 ? QHeaderView::Stretch : QHeaderView::Fixed);
    tablo->setColumnWidth(0, 90);
    tablo->setColumnWidth(1, 260);
    tablo->setColumnWidth(2, 150);
    tablo->setColumnWidth(3, 160);
    tablo->setStyleSheet(QStringLiteral(
        "QTableWidget { background: white; border: 1px solid #dfe4ea; border-radius: 14px; font-size: 16px; gridline-color: #eef1f4; }"
        "QTableWidget::item { padding: 0 12px; }"
        "QHeaderView::section { background: #f4f6f8; color: #6b6a66; font-size: 14px; font-weight: bold; border: none; padding: 8px 12px; }"));
    olcek::en_az_satir(tablo, 4);
    dokunmatik_liste::kur(tablo);
    govde->addWidget(tablo, 1);

    sil_dugmesi = buyuk_dugme(C("🗑  Hareketi sil"), QStringLiteral("#ffffff"), KIRMIZI, 56, this);
    sil_dugmesi->setMaximumWidth(260);
    // Laid out at the end side, the button is as wide as its hint, and the hint follows the
    // font the button fitter shrank it to while it was narrow (before the layout ran): its
    // text then stayed on two small lines. It keeps the room of its text at its own size.
    {
        // Applies the style sheet first; measured earlier, the font and padding would not yet be
        // those the button is drawn with.
        sil_dugmesi->ensurePolished();
        QStyleOptionButton o;
        o.initFrom(sil_dugmesi);
        // The width of 1000 is only a measuring frame: the style's contents rectangle is
        // subtracted from it, which leaves the space that padding and border take.
        o.rect = QRect(0, 0, 1000, 56);
        const int kenar = o.rect.width() - sil_dugmesi->style()->subElementRect(QStyle::SE_PushButtonContents, &o, sil_dugmesi).width();
        const int gereken = sil_dugmesi->fontMetrics().horizontalAdvance(sil_dugmesi->text()) + kenar + 1;
        // Capped at the button's maximum width. A text of 180 px with 44 px of padding asks for
        // 225 px; one of 240 px would ask for 285 and gets 260.
        sil_dugmesi->setMinimumWidth(std::min(260, gereken));
    }
    govde->addWidget(sil_dugmesi, 0, Qt::AlignTrailing);

    durum_etiketi = new QLabel(this);
    durum_etiketi->setTextFormat(Qt::PlainText);   // the server's failure text
    durum_etiketi->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(GRI));
    govde->addWidget(durum_etiketi);
    dikey->addLayout(govde, 1);

    connect(geri_dugmesi, &QPushButton::clicked, this, &KasiyerCariHareket::_geri);
    connect(cari_dugmesi, &QPushButton::clicked, this, &KasiyerCariHareket::_cari_sec);
    connect(tur_dugmesi, &QPushButton::clicked, this, &KasiyerCariHareket::_tur_degistir);
    connect(tutar_dugmesi, &QPushButton::clicked, this, &KasiyerCariHareket::_tutar_gir);
    connect(aciklama_dugmesi, &QPushButton::clicked, this, &KasiyerCariHareket::_aciklama_gir);
    connect(kaydet_dugmesi, &QPushButton::clicked, this, &KasiyerCariHareket::_kaydet);
    connect(sil_dugmesi, &QPushButton::clicked, this, &KasiyerCariHareket::_sil);
    // The notifier is shared, so this page also hears of requests that are not its own; the slot
    // sorts them out.
    connect(&yanitsiz_istekler::bildirici(), &yanitsiz_istekler::Bildirici::kaydedildi, this, &KasiyerCariHareket::_yanitsiz_kaydedildi);
}

void KasiyerCariHareket::_geri()
{
    // An amount in the row that is not the kept movement was never stored: the question says
    // so apart, by its own amount. The row keeps it while the program runs.
    const QString sirket = api.aktif_sirket_id();
    QString ekrandaki;
    // Without an amount there is nothing in the row to warn about, and `ekrandaki` stays empty.
    // The remembered cash box is used only if it belongs to the current company; otherwise an
    // empty object stands in and _govde falls back to its default currency.
    if (_tutar) {
        const std::optional<QJsonObject> kayitli = _kayit.yanitsiz(sirket);
        if (!kayitli || !_satirdaki_mi(*kayitli))
            ekrandaki = yanitsiz_kayit::istek_adi(yanitsiz_istekler::Tur::KasaHareketi,
                                                  _govde(_kasa && _kasa_sirketi == sirket ? *_kasa : QJsonObject()));
    }
    // A false answer keeps the cashier on this page; geri_istendi is emitted only after the
    // question has been settled.
    if (!yanitsiz_kayit::ayrilmadan_once(api, this, yanitsiz_istekler::Tur::KasaHareketi, sirket, nullptr, ekrandaki, true))
        return;
    emit geri_istendi();
}

// Compares only what the cashier enters. Date and cash box are left out, so a kept movement still
// matches its row after midnight. None of the four fields depends on the box, which is why an
// empty one will do for _govde.
bool KasiyerCariHareket::_satirdaki_mi(const QJsonObject& govde) const
{
    bool ayni = true;
    for (const char* a : {"business_partner_id", "islem_tipi", "tutar", "aciklama"})
        ayni = ayni && _govde(QJsonObject()).value(QLatin1String(a)) == govde.value(QLatin1String(a));
    return ayni;
}

// Clears customer, amount and note but keeps the kind, so several collections in a row need no new
// choice. The fields are emptied before the buttons are rewritten from them.
void KasiyerCariHareket::_kaydedildi()
{
    _kayit.yenile();
    _cari.reset();
    _tutar.reset();
    _aciklama.clear();
    _giris_satirini_yaz();
    yenile();
}

void KasiyerCariHareket::_yanitsiz_kaydedildi(yanitsiz_istekler::Tur tur, const QJsonObject& govde, const QJsonObject&)
{
    // Other kinds of request are ignored, as are cash movements that _kayit does not recognise as
    // the one it holds.
    if (tur != yanitsiz_istekler::Tur::KasaHareketi || !_kayit.kendisi_mi(govde))
        return;
    // The row still holds that very movement: it is booked, the row holds no copy of it. A
    // row changed since holds the cashier's correction of it: it stays, and its save writes
    // it into the movement booked (the request remembers it).
    if (_satirdaki_mi(govde)) {
        _kaydedildi();
        return;
    }
    // The list is reloaded in this case too, since the booked movement now belongs in it.
    yenile();
}

// The single place that turns the row's state into button texts; a field without a value shows its
// prompt again. Call it after a change to customer, amount or note.
void KasiyerCariHareket::_giris_satirini_yaz()
{
    const QString unvan = _cari ? _cari->value(QStringLiteral("unvan")).toString() : QString();
    cari_dugmesi->setText(_cari ? yazi_yonu::kendi_yonunde(unvan) : C("Müşteri seçin"));
    tutar_dugmesi->setText(_tutar ? yazi_yonu::kendi_yonunde(para_yaz(*_tutar)) : C("Tutar"));
    aciklama_dugmesi->setText(_aciklama.isEmpty() ? C("Açıklama") : yazi_yonu::kendi_yonunde(_aciklama));
    _tur_dugmesini_yaz();
}

void KasiyerCariHareket::_tur_dugmesini_yaz()
{
    const bool tahsilat = _islem_tipi == QLatin1String("tahsilat");
    tur_dugmesi->setText(tahsilat ? C("Tahsilat — para girer") : C("Ödeme — para çıkar"));
    _sigdir();
}

void KasiyerCariHareket::_sigdir()
{
    // The kind's colour; the entry row gives the new sheet its row's size again.
    const bool tahsilat = _islem_tipi == QLatin1String("tahsilat");
    // Replaces the whole sheet of the button, so everything but the colour has to come from stil()
    // again. A kind other than "tahsilat" gets the payment colour.
    tur_dugmesi->setStyleSheet(chi::stil(QStringLiteral("#ffffff"), tahsilat ? tuslar::YESIL : tuslar::KIRMIZI));
}

std::optional<QJsonObject> KasiyerCariHareket::_cari_listesi_ac(const QList<QJsonObject>& kayitlar)
{
    return SecimPenceresi::al(C("Müşteri seç"), kayitlar, QString(), this, C("＋ Yeni müşteri"));
}

// Fetches the partners anew on each tap, so a card added in the back office meanwhile can be
// chosen. Closing the list or the new customer card leaves the earlier choice in place.
void KasiyerCariHareket::_cari_sec()
{
    QJsonArray cariler;
    try {
        cariler = api.cariler(api.aktif_sirket_id());
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Liste alınamadı"));
        return;
    }
    QList<QJsonObject> kayitlar;
    for (const QJsonValue& v : cariler) {
        const QJsonObject c = v.toObject();
        // The full partner record travels along under "kayit", so the choice needs no second
        // lookup; the other fields serve the list.
        kayitlar << QJsonObject{{QStringLiteral("id"), c.value(QStringLiteral("id"))},
                                {QStringLiteral("etiket"), c.value(QStringLiteral("unvan")).toString()},
                                {QStringLiteral("alt"), c.value(QStringLiteral("vergi_no")).toString()},
                                {QStringLiteral("kayit"), c}};
    }
    const std::optional<QJsonObject> secim = _cari_listesi_ac(kayitlar);
    if (!secim)
        return;
    std::optional<QJsonObject> cari;
    // The new-customer entry carries no record. The text searched for becomes the preset name of
    // the new card.
    if (secim->value(SecimPenceresi::YENI).toBool())
        cari = musteri_olustur(api, secim->value(QStringLiteral("aranan")).toString(), this);
    else
        cari = secim->value(QStringLiteral("kayit")).toObject();
    if (!cari)
        return;
    _cari = cari;
    // Remembered at once, because the correction question in _kaydet looks names up by id and a
    // customer made just now is in no list loaded earlier.
    _cari_adlari.insert(chi::kimlik(cari->value(QStringLiteral("id"))), cari->value(QStringLiteral("unvan")).toString());
    _giris_satirini_yaz();
}

void KasiyerCariHareket::_tur_degistir()
{
    _islem_tipi = _islem_tipi == QLatin1String("tahsilat") ? QStringLiteral("odeme") : QStringLiteral("tahsilat");
    _tur_dugmesini_yaz();
}

// A stored 1234.5 is written "1.234,5" and reaches the pad as "1234,5". Cancelling keeps the old
// amount.
void KasiyerCariHareket::_tutar_gir()
{
    // The pad's raw form: a comma before the decimals, no thousands points.
    const QString simdiki = _tutar ? para_yaz(*_tutar).remove(QLatin1Char('.')) : QString();
    // Two decimals at most: the server refuses more.
    const std::optional<QString> metin = SayiGirisPenceresi::al(C("Tutar"), simdiki, true, QString(), this, 2);
    if (!metin)
        return;
    const std::optional<Ondalik> d = girdi_oku(*metin);
    // Zero, a negative number or unreadable input clears the amount, so a stored _tutar is above
    // zero.
    _tutar = (d && *d > Ondalik()) ? d : std::nullopt;
    _giris_satirini_yaz();
}

void KasiyerCariHareket::_aciklama_gir()
{
    const std::optional<QString> metin = EkranKlavyesi::al(C("Açıklama"), _aciklama, this);
    if (!metin)
        return;
    // A note of blanks only becomes empty, which _govde sends as null.
    _aciklama = metin->trimmed();
    _giris_satirini_yaz();
}

// Finds the cash box to book into and remembers it per company. A loading error passes through to
// the caller, which tells it apart from an empty result.
std::optional<QJsonObject> KasiyerCariHareket::_kasa_bul()
{
    const QString sirket = api.aktif_sirket_id();
    if (_kasa && _kasa_sirketi == sirket)
        return _kasa;
    // Dropped before the request, so that a failed load cannot leave another company's box behind.
    _kasa.reset();
    const QJsonArray kasalar = api.kasalar(sirket);
    std::optional<QJsonObject> ilk, varsayilan;
    for (const QJsonValue& v : kasalar) {
        const QJsonObject k = v.toObject();
        // A box without the "aktif" field counts as active.
        if (!k.value(QStringLiteral("aktif")).toBool(true))
            continue;
        if (!ilk)
            ilk = k;
        if (!varsayilan && k.value(QStringLiteral("varsayilan")).toBool())
            varsayilan = k;
    }
    // The first active default wins, else the first active box. With A (default but inactive), B
    // and C (default) the choice is C; without C it is B.
    _kasa = varsayilan ? varsayilan : ilk;
    // The company is noted only for a box that was found; with none, the next save asks the server
    // again.
    if (_kasa)
        _kasa_sirketi = sirket;
    return _kasa;
}

// Builds the request body from the row as it stands now. Besides saving, it serves for comparing
// and naming the row, so it must work with an empty box and with no customer or amount.
QJsonObject KasiyerCariHareket::_govde(const QJsonObject& kasa) const
{
    const QJsonObject sirket = api.aktif_sirket.al().value_or(QJsonObject());
    const std::optional<QString> kullanici = api.kullanici_id();
    const QString para = kasa.value(QStringLiteral("para_birimi")).toString();
    // QJsonObject drops a key given an undefined value, so an empty box leaves cash_register_id
    // out, while a missing customer, user or note is sent as an explicit null. The amount goes as
    // text, which spares it the rounding of a floating-point number.
    return QJsonObject{
        {QStringLiteral("tenant_id"), sirket.value(QStringLiteral("tenant_id"))},
        {QStringLiteral("company_id"), sirket.value(QStringLiteral("id"))},
        {QStringLiteral("olusturan_kullanici_id"), kullanici ? QJsonValue(*kullanici) : QJsonValue()},
        {QStringLiteral("cash_register_id"), kasa.value(QStringLiteral("id"))},
        {QStringLiteral("business_partner_id"), _cari ? _cari->value(QStringLiteral("id")) : QJsonValue()},
        {QStringLiteral("islem_tipi"), _islem_tipi},
        {QStringLiteral("tarih"), saat::bugun().toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("tutar"), _tutar ? _tutar->sade_metin() : QString()},
        {QStringLiteral("para_birimi"), para.isEmpty() ? QStringLiteral("EUR") : para},
        {QStringLiteral("aciklama"), _aciklama.isEmpty() ? QJsonValue() : QJsonValue(_aciklama)},
    };
}

// The row is checked before the server is asked for a cash box, so an incomplete entry costs no
// request. Each early return leaves the row as typed.
void KasiyerCariHareket::_kaydet()
{
    if (!_cari) {
        QMessageBox::warning(this, C("Müşteri seçilmedi"), C("Önce müşteri seçin."));
        return;
    }
    if (!_tutar || !(*_tutar > Ondalik())) {
        QMessageBox::warning(this, C("Tutar girilmedi"), C("Tutar sıfırdan büyük olmalı."));
        return;
    }
    std::optional<QJsonObject> kasa;
    try {
        kasa = _kasa_bul();
    } catch (const std::exception& e) {
        // The boxes could not be loaded: that is not "none defined".
        hata_goster(this, e, C("Kasalar alınamadı"));
        return;
    }
    if (!kasa) {
        QMessageBox::warning(this, C("Kasa yok"),
                             C("Bu şirkette açık bir kasa tanımlı değil. Ana programdan Tanımlar > Kasalar bölümünde bir kasa açın."));
        return;
    }
    // Built once, so the question below and the sending both deal with the same body, date
    // included.
    const QJsonObject govde = _govde(*kasa);
    // A row changed since its save got no reply: the cashier says whether it is that
    // movement's correction or the next one typed over it.
    if (!hareket_duzeltme::sor(_kayit, this, govde, [this](const QJsonValue& id) { return _cari_adlari.value(chi::kimlik(id)); }))
        return;
    // Repeat-safe: unchanged since its reply was lost, the movement goes again as it was; a
    // correction is written into the movement the lost one booked, or booked when that one
    // made nothing.
    QString duzeltilen;
    const std::optional<QJsonObject> yanit = _kayit.gonder(
        api, this, govde, duzeltilen, [this](const QJsonObject& g) { return api.kasa_hareket_olustur(g); },
        [this](const QString& id, const QJsonObject& g) {
            QJsonObject d;
            // A correction carries only these six fields; tenant, company, creating user and
            // currency stay out of the update.
            for (const char* a : {"cash_register_id", "business_partner_id", "islem_tipi", "tarih", "tutar", "aciklama"})
                d.insert(QLatin1String(a), g.value(QLatin1String(a)));
            return api.kasa_hareketi_guncelle(id, d);
        },
        kaydet_dugmesi);
    // Without an answer the row is not cleared, so the cashier can save the same entry again.
    if (!yanit) {
        // It may have been booked all the same: the list shows what the server holds.
        if (_kayit.yanitsiz(api.aktif_sirket_id()))
            yenile();
        return;
    }
    _kaydedildi();
}

void KasiyerCariHareket::_sil()
{
    const int r = tablo->currentRow();
    // The current row is -1 when nothing is chosen. The upper check keeps the index inside
    // _hareketler, which is a separate list from the table's rows.
    if (r < 0 || r >= _hareketler.size()) {
        QMessageBox::information(this, C("Hareket seçilmedi"), C("Önce silinecek hareketin satırına dokunun."));
        return;
    }
    // A copy, not a reference: the question below runs an event loop, in which a late confirmation
    // may call yenile() and refill _hareketler. The movement deleted is then still the one that
    // was asked about.
    const QJsonObject h = _hareketler.at(r);
    QMessageBox soru(QMessageBox::Question, C("Hareketi sil"),
                     C("Bu hareket silinsin mi? Cari bakiyesi değişecek ve bu işlem geri alınamaz."), QMessageBox::Yes | QMessageBox::No,
                     this);
    // Enter answers No, so the deletion needs a deliberate choice.
    soru.setDefaultButton(QMessageBox::No);
    soru.exec();
    if (soru.clickedButton() != soru.button(QMessageBox::Yes))
        return;
    try {
        api.kasa_hareketi_sil(chi::kimlik(h.value(QStringLiteral("id"))));
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Silinemedi"));
        return;
    }
    yenile();
}

// Sums receipts and payments separately per currency. Receipts of 100 TRY and 20 EUR with a
// payment of 30 TRY give "100 TRY + 20 EUR" in and "30 TRY" out; when all movements share one
// currency, the sums stand without a unit.
QString KasiyerCariHareket::durum_metni(const QList<QJsonObject>& hareketler)
{
    QStringList birimler;
    QHash<QString, Ondalik> giren, cikan;
    for (const QJsonObject& h : hareketler) {
        const QString birim = h.value(QStringLiteral("para_birimi")).toString();
        if (!birimler.contains(birim))
            birimler << birim;
        // An unreadable amount adds zero, yet its movement still counts in the number shown.
        const Ondalik tutar = sayi_oku(h.value(QStringLiteral("tutar"))).value_or(Ondalik());
        if (h.value(QStringLiteral("islem_tipi")).toString() == QLatin1String("tahsilat"))
            giren[birim] += tutar;
        else
            cikan[birim] += tutar;
    }
    return C("Bugün — hareket: {adet}  ·  giren {giren}  ·  çıkan {cikan}",
                             {{QStringLiteral("adet"), QString::number(hareketler.size())},
                              {QStringLiteral("giren"), birim_toplamlari(birimler, giren)},
                              {QStringLiteral("cikan"), birim_toplamlari(birimler, cikan)}});
}

// Reloads today's movements and rebuilds the table and the status line. The rows are removed
// first, so a failed load shows an empty table with the error text, not old entries.
void KasiyerCariHareket::yenile()
{
    tablo->setRowCount(0);
    if (!api.aktif_sirket.al())
        return;
    const QString sirket = api.aktif_sirket_id();
    const QString bugun = saat::bugun().toString(QStringLiteral("yyyy-MM-dd"));
    QJsonArray gelen;
    try {
        gelen = api.kasa_hareketler(sirket, {{QStringLiteral("baslangic"), bugun}, {QStringLiteral("bitis"), bugun}});
    } catch (const std::exception& e) {
        // Emptied together with the table, so the list holds no movement without a row.
        _hareketler.clear();
        durum_etiketi->setText(hata_metni(e));
        return;
    }
    QHash<QString, QString> adlar;
    try {
        for (const QJsonValue& v : api.cariler(sirket))
            adlar.insert(chi::kimlik(v.toObject().value(QStringLiteral("id"))), v.toObject().value(QStringLiteral("unvan")).toString());
    } catch (...) {
        // Names are an extra: if they cannot be loaded, the movements are still listed, with the
        // customer column blank.
        adlar.clear();
    }
    // Merged into the remembered names instead of replacing them, so a customer chosen earlier
    // stays known even after a failed load.
    for (auto it = adlar.cbegin(); it != adlar.cend(); ++it)
        _cari_adlari.insert(it.key(), it.value());
    _hareketler.clear();
    for (const QJsonValue& v : gelen)
        _hareketler << v.toObject();
    // The rows must exist before the cells are set; an item placed outside the row count would not
    // be shown.
    tablo->setRowCount(int(_hareketler.size()));
    const Qt::Alignment bas = Qt::AlignLeading | Qt::AlignVCenter;
    for (int r = 0; r < _hareketler.size(); ++r) {
        const QJsonObject& h = _hareketler.at(r);
        auto hucre = [&](int sutun, const QString& metin, Qt::Alignment hiza) {
            auto* o = new QTableWidgetItem(metin);
            o->setTextAlignment(hiza);
            // From here the table owns the item and deletes it when the rows are removed.
            tablo->setItem(r, sutun, o);
        };
        // Takes the hour and minute out of an ISO timestamp: in "yyyy-MM-ddTHH:mm:ss" the five
        // characters from index 11 are "HH:mm". A missing timestamp gives an empty cell.
        hucre(0, h.value(QStringLiteral("olusturma_tarihi")).toString().mid(11, 5), bas);
        hucre(1, adlar.value(chi::kimlik(h.value(QStringLiteral("business_partner_id")))), bas);
        hucre(2, h.value(QStringLiteral("islem_tipi")).toString() == QLatin1String("tahsilat") ? C("Tahsilat") : C("Ödeme"), bas);
        // Trimming removes the blank left at the end when a movement has no currency.
        hucre(3, (para_yaz(sayi_oku(h.value(QStringLiteral("tutar"))).value_or(Ondalik())) + QLatin1Char(' ')
                  + h.value(QStringLiteral("para_birimi")).toString()).trimmed(),
              Qt::AlignTrailing | Qt::AlignVCenter);
        hucre(4, h.value(QStringLiteral("aciklama")).toString(), bas);
    }
    durum_etiketi->setText(durum_metni(_hareketler));
}
