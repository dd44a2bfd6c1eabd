/*
 * Runs the till's settings dialog and writes a translation report on request. The constructor
 * builds the form, loads the stored values through _mevcut_degerleri_yukle and only then sizes the
 * window. The two minute fields take no typing: eventFilter catches clicks on them and _sayi_gir
 * opens the number pad. _kaydet refuses to go on without a warehouse, then stores the settings,
 * hands the warehouse to the client and leaves the language choice in yeni_dil and dil_degisti.
 * The report is put together by hand as JSON, so that its keys keep a chosen order.
 */
#include "kasiyer/ayar_penceresi.h"

#include "api_client.h"
#include "calisma_deposu.h"
#include "ceviri.h"
#include "dil_secici.h"
#include "kasiyer/tuslar.h"
#include "olcek.h"
#include "tema.h"
#include "surum.h"
#include "yazi_yonu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ayar_penceresi_ic {

// A drop-down whose open list has finger-sized items (the item rules need a list view).
QComboBox* acilir_liste(QWidget* ebeveyn, const char* ad)
{
    auto* k = new QComboBox(ebeveyn);
    k->setObjectName(QString::fromLatin1(ad));
    k->setView(new QListView(k));
    return k;
}

// The text line inside a number field (Qt keeps its accessor protected).
QLineEdit* satiri(const QSpinBox* alan)
{
    // A spin box creates its line edit as a child during its own construction, so callers use the
    // result without a null test.
    return alan->findChild<QLineEdit*>();
}

// A number of minutes, in the counted form the language gives that number ("1 minute",
// "5 minutes"); the number pad alone sets it, so a shown text is read back by its number.
class DakikaAlani final : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int deger) const override
    {
        return Cn("{d1} dakika", deger, {{QStringLiteral("d1"), QString::number(deger)}});
    }
    // Takes the first run of digits and stops at the next other character, wherever the language
    // puts the number: "15 dakika" gives 15. digitValue turns digits of other scripts into 0 to 9,
    // so Arabic "١٥" is 15 as well. Text without digits, such as the special text for the lock's
    // zero, keeps the present value.
    int valueFromText(const QString& metin) const override
    {
        QString rakamlar;
        for (const QChar c : metin)
            if (c.isDigit())
                rakamlar += QString::number(c.digitValue());
            else if (!rakamlar.isEmpty())
                break;
        bool tamam = false;
        const int n = rakamlar.toInt(&tamam);
        return tamam ? n : value();
    }
    // The base class would judge the text as a bare number and reject the translated words around
    // it. Typing is off, so there is no user input to filter here.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
};

// A number field that takes no typing: the number pad fills it.
QSpinBox* sayi_alani(QWidget* ebeveyn, const char* ad, int en_az, int en_cok)
{
    auto* s = new DakikaAlani(ebeveyn);
    s->setObjectName(QString::fromLatin1(ad));
    // setValue keeps to this range by itself, so a stored number outside it is pulled to the
    // nearer end when loaded.
    s->setRange(en_az, en_cok);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setFocusPolicy(Qt::NoFocus);
    // The field is two widgets, the box and the line inside it, and the pointer is mostly over the
    // line. Focus and cursor are therefore set on both.
    satiri(s)->setReadOnly(true);
    satiri(s)->setFocusPolicy(Qt::NoFocus);
    s->setCursor(Qt::PointingHandCursor);
    satiri(s)->setCursor(Qt::PointingHandCursor);
    return s;
}

QByteArray bosluk(int n) { return QByteArray(n, ' '); }

// One JSON value at an indent of `girinti` blanks (nested objects keep Qt's key order).
QByteArray deger_yaz(const QJsonValue& v, int girinti)
{
    // Elements go two blanks deeper than the bracket that closes them. At girinti 2 a list of two
    // strings puts each on its own line after four blanks, a comma after the first only, and the
    // closing bracket after two blanks.
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        // Without this case an empty list would be spread over two lines.
        if (a.isEmpty())
            return "[]";
        QByteArray s = "[\n";
        for (qsizetype i = 0; i < a.size(); ++i)
            s += bosluk(girinti + 2) + deger_yaz(a.at(i), girinti + 2) + (i + 1 < a.size() ? ",\n" : "\n");
        return s + bosluk(girinti) + ']';
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (o.isEmpty())
            return "{}";
        QByteArray s = "{\n";
        qsizetype i = 0;
        // The key goes through the scalar branch below, which gives it quotes and escapes; its
        // indent is not used there.
        for (auto it = o.begin(); it != o.end(); ++it, ++i)
            s += bosluk(girinti + 2) + deger_yaz(it.key(), 0) + ": " + deger_yaz(it.value(), girinti + 2)
                + (i + 1 < o.size() ? ",\n" : "\n");
        return s + bosluk(girinti) + '}';
    }
    // A scalar: Qt's own writing (escapes, numbers), taken out of a one-element list.
    const QByteArray s = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // Cuts off the two brackets: 5 is written as [5], three bytes, of which the middle one is
    // kept. A string keeps its quotes, since they lie inside the brackets.
    return s.mid(1, s.size() - 2);
}

// The keys that open the report after the version, in this order. Keys not named here are still
// written, after these, so a new diagnostic value needs no change to this list.
const char* const RAPOR_SIRASI[] = {"etkin_dil",          "kayitli_dil",     "sozluk_anahtar_sayisi",
                                     "sozluk_surumu",      "kullanilabilir_diller", "sozluk_klasoru",
                                     "sozluk_dosyasi_var_mi", "karsiligi_bulunamayan"};

} // namespace ayar_penceresi_ic

namespace kap_ic = ayar_penceresi_ic;

KasiyerAyarPenceresi::KasiyerAyarPenceresi(ApiClient& api_, QWidget* ebeveyn) : QDialog(ebeveyn), api(api_)
{
    // 1. Size, title, modality.
    setObjectName(QStringLiteral("kasiyerAyarPenceresi"));
    // Comes before the minimum width, which reads maximumWidth(): if the limit were 480, the
    // minimum would be 480 and not 560, so the two cannot contradict each other.
    olcek::pencereyi_sinirla(this);
    setWindowTitle(C("Kasa ayarları"));
    setModal(true);
    setMinimumWidth(std::min(560, maximumWidth()));
    // Until _kaydet runs, yeni_dil holds the stored language, so a cancelled dialog reports no
    // other choice.
    yeni_dil = ceviri::kayitli_dil();

    // 2. Look.
    setStyleSheet(QStringLiteral(
                      "QDialog#kasiyerAyarPenceresi { background: %1; }"
                      "QLabel { font-size: 15px; }"
                      "QComboBox, QSpinBox { font-size: 16px; padding: 10px 12px; min-height: 26px; }"
                      "QComboBox QAbstractItemView { font-size: 16px; }"
                      "QComboBox QAbstractItemView::item { font-size: 16px; min-height: 38px; }"
                      "QCheckBox { font-size: 15px; min-height: 38px; }")
                      .arg(tuslar::ACIK_ZEMIN));

    // 3. Layout.
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(22, 20, 22, 18);
    dikey->setSpacing(16);
    auto* baslik = new QLabel(C("Kasa ayarları"), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700; color: %1;").arg(tuslar::LACIVERT));
    dikey->addWidget(baslik);

    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("ayarFormu"));
    auto* form = new QFormLayout(icerik);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(12);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    dil_kutusu = new DilKutusu(icerik);
    dil_kutusu->setObjectName(QStringLiteral("dil_kutusu"));
    // This box is not made by acilir_liste, so it gets the list view for the item rules here.
    dil_kutusu->setView(new QListView(dil_kutusu));
    depo_kutusu = kap_ic::acilir_liste(icerik, "depo_kutusu");
    kilit_kutusu = kap_ic::sayi_alani(icerik, "kilit_kutusu", 0, KILIT_EN_COK);
    // Qt shows this text in place of the number at the minimum, so 0 reads as "off" and 1 is the
    // shortest lock time. The field below starts at 1 and has no such state.
    kilit_kutusu->setSpecialValueText(C("Kapalı#kilit"));
    onay_kutusu = kap_ic::sayi_alani(icerik, "onay_kutusu", 1, 5);
    yazici_kutusu = kap_ic::acilir_liste(icerik, "yazici_kutusu");
    kagit_kutusu = kap_ic::acilir_liste(icerik, "kagit_kutusu");
    genislik_kutusu = kap_ic::acilir_liste(icerik, "genislik_kutusu");
    baslik_kutusu = new QCheckBox(C("Fiş başlığında firma bilgilerimi göster"), icerik);
    baslik_kutusu->setObjectName(QStringLiteral("baslik_kutusu"));
    // The filter goes on the box and on its inner line, because a click reaches whichever of them
    // is under the finger. eventFilter compares against both fields, so both must exist before
    // this loop.
    for (QObject* o : {static_cast<QObject*>(kilit_kutusu), static_cast<QObject*>(kap_ic::satiri(kilit_kutusu)),
                       static_cast<QObject*>(onay_kutusu), static_cast<QObject*>(kap_ic::satiri(onay_kutusu))})
        o->installEventFilter(this);

    // Each label as high as its field, so its text stands level with the field's.
    QList<QLabel*> etiketler;
    // Adds one label and field as a form row. The buddy link is used below to match the heights,
    // and etiket_metni later finds the label through the row, so its text is also the number pad's
    // title.
    const auto satir = [&](const QString& etiket, QWidget* alan) {
        auto* e = new QLabel(etiket, icerik);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The form's edge is the label's: Arabic letters that reach past their advance keep it.
        tema::harf_payi_birak(e);
        e->setBuddy(alan);
        form->addRow(e, alan);
        etiketler << e;
    };
    satir(C("Dil:"), dil_kutusu);
    satir(C("Çalışılan depo:"), depo_kutusu);
    satir(C("Otomatik kilit:"), kilit_kutusu);
    satir(C("Satış sonrası ekran:"), onay_kutusu);
    satir(C("Fiş yazıcısı:"), yazici_kutusu);
    satir(C("Fiş kağıdı:"), kagit_kutusu);
    satir(C("Termal genişlik:"), genislik_kutusu);
    // The check box carries its own text; the empty label keeps it in line with the fields above.
    form->addRow(QString(), baslik_kutusu);

    // The form scrolls on a small screen; the buttons below stay in view.
    kaydirma = olcek::kaydirilabilir(icerik, this);
    kaydirma->setObjectName(QStringLiteral("ayarKaydirma"));
    // Scrolled by a finger; as a stop of the keyboard its focus ring would cross the labels.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"
                                           " QWidget#ayarFormu { background: transparent; }"));
    kaydirma->viewport()->setAutoFillBackground(false);
    // Now inside the window, the fields take its sheet and know their height.
    for (QLabel* e : etiketler) {
        // The size hint is only right once the sheet's font and padding have been applied, and
        // that would otherwise wait until the window is shown.
        e->buddy()->ensurePolished();
        e->setMinimumHeight(e->buddy()->sizeHint().height());
    }
    dikey->addWidget(kaydirma, 1);

    auto* ipucu = new QLabel(C("Otomatik kilit, kasada hareket olmadığında ekranı şifre ekranına döndürür. Böylece kasiyer "
                               "tezgahtan ayrıldığında başkası onun adına satış yapamaz."),
                             this);
    ipucu->setObjectName(QStringLiteral("ipucu"));
    ipucu->setWordWrap(true);
    ipucu->setStyleSheet(QStringLiteral("color: #888780; font-size: 13px;"));
    dikey->addWidget(ipucu);

    rapor_dugmesi = tuslar::buyuk_dugme(C("Çeviri raporu kaydet"), QStringLiteral("#444441"), QStringLiteral("#e2e0d9"), 48, this);
    rapor_dugmesi->setObjectName(QStringLiteral("rapor_dugmesi"));
    // Push buttons in a dialog are auto-default, so Enter could press one of them. It is switched
    // off for all three buttons here, so saving and cancelling need a deliberate press.
    rapor_dugmesi->setAutoDefault(false);
    connect(rapor_dugmesi, &QPushButton::clicked, this, &KasiyerAyarPenceresi::_ceviri_raporu);
    dikey->addWidget(rapor_dugmesi);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(12);
    vazgec_dugmesi = tuslar::buyuk_dugme(C("Vazgeç"), QStringLiteral("#444441"), QStringLiteral("#e2e0d9"), 56, this);
    vazgec_dugmesi->setObjectName(QStringLiteral("vazgec"));
    vazgec_dugmesi->setAutoDefault(false);
    connect(vazgec_dugmesi, &QPushButton::clicked, this, &QDialog::reject);
    kaydet_dugmesi = tuslar::buyuk_dugme(C("Kaydet"), QStringLiteral("#ffffff"), tuslar::YESIL, 56, this);
    kaydet_dugmesi->setObjectName(QStringLiteral("kaydet"));
    kaydet_dugmesi->setAutoDefault(false);
    connect(kaydet_dugmesi, &QPushButton::clicked, this, &KasiyerAyarPenceresi::_kaydet);
    alt->addWidget(vazgec_dugmesi);
    alt->addWidget(kaydet_dugmesi, 1);
    dikey->addLayout(alt);

    // 4. The stored values.
    _mevcut_degerleri_yukle();

    // The whole form when the screen has room for it (a scroll area alone asks for less):
    // as wide as its longest label and field with room for the scroll bar a short screen
    // shows, so that it never scrolls sideways; on a small screen the window stops at the
    // available area and the form scrolls.
    const QRect alan = olcek::kullanilabilir_alan(this);
    // What the scroll area hides of the form's wish: with a form of 600 and a scroll area of 400
    // the window gets 200 more than its own hint. A form that asks for less adds 0.
    const int eksik = std::max(0, icerik->sizeHint().height() - kaydirma->sizeHint().height());
    const QMargins kenar = dikey->contentsMargins();
    // Example: a form 520 wide, a scroll bar of 16 and margins of 22 on each side give 580, which
    // beats the minimum of 560. If only 500 are available, the resize below stops at 500.
    const int form_genisligi = std::max(icerik->sizeHint().width(), icerik->minimumSizeHint().width())
                               + kaydirma->verticalScrollBar()->sizeHint().width() + kenar.left() + kenar.right();
    resize(std::min(std::max({minimumWidth(), sizeHint().width(), form_genisligi}), alan.width()),
           std::min(sizeHint().height() + eksik, alan.height()));
}

// Fills the fields from the stored settings. Each list is cleared first, so a second call does not
// double its entries. A stored choice that is no longer on offer falls back to the first entry,
// and a later save writes that entry.
void KasiyerAyarPenceresi::_mevcut_degerleri_yukle()
{
    dil_kutusu->dili_sec(ceviri::kayitli_dil());

    depo_kutusu->clear();
    QJsonArray depolar;
    // With no active company there is nothing to ask for, and the list stays empty just as after a
    // failed request.
    if (const QString sirket = api.aktif_sirket_id(); !sirket.isEmpty()) {
        try {
            depolar = etkin_depolar(api.depolar(sirket));
        } catch (...) {
            depolar = {};   // the list says so; saving is refused until one can be chosen
        }
    }
    const std::optional<QString> kayitli = ayarlar.depo_id();
    // Stays 0 when no warehouse was stored or the stored one is not in the list: the first one is
    // then preselected.
    int secili = 0;
    for (const QJsonValue& v : depolar) {
        const QJsonObject d = v.toObject();
        if (d.isEmpty())
            continue;
        // Going through a variant lets an id sent as the number 12 and one sent as "12" compare
        // alike. The index is the count before the item is added, not the position in depolar,
        // because skipped entries take no row.
        if (kayitli && d.value(QStringLiteral("id")).toVariant().toString() == *kayitli)
            secili = depo_kutusu->count();
        // The whole object travels with the item, and _kaydet builds the stored name from it again
        // instead of taking the displayed text, which has been through kendi_yonunde.
        depo_kutusu->addItem(
            yazi_yonu::kendi_yonunde(d.value(QStringLiteral("kod")).toString() + QStringLiteral(" — ") + d.value(QStringLiteral("ad")).toString()),
            QVariant(d));
    }
    // This placeholder carries no object, and that is how _kaydet recognises that no warehouse can
    // be chosen.
    if (depo_kutusu->count() == 0)
        depo_kutusu->addItem(C("Depo tanımlı değil"), QVariant());
    depo_kutusu->setCurrentIndex(secili);

    kilit_kutusu->setValue(std::clamp(ayarlar.kilit_dakika(), 0, KILIT_EN_COK));
    onay_kutusu->setValue(ayarlar.onay_dakika());

    yazici_kutusu->clear();
    yazici_kutusu->addItem(C("Her yazdırmada sor"), QString());
    for (const QString& ad : QPrinterInfo::availablePrinterNames())
        yazici_kutusu->addItem(ad, ad);
    // A printer that is no longer installed gives -1 and falls back to entry 0, which asks at
    // every print.
    const int yazici = yazici_kutusu->findData(ayarlar.yazici_adi());
    yazici_kutusu->setCurrentIndex(yazici > 0 ? yazici : 0);

    kagit_kutusu->clear();
    kagit_kutusu->addItem(C("A4 (210 × 297 mm)"), QStringLiteral("A4"));
    kagit_kutusu->addItem(C("A5 (148 × 210 mm)"), QStringLiteral("A5"));
    // The search uses the fixed code and not the translated label. An unknown code gives -1,
    // raised to 0, which is A4; the width list below falls back to 80 mm in the same way.
    kagit_kutusu->setCurrentIndex(std::max(0, kagit_kutusu->findData(ayarlar.fis_kagidi())));

    genislik_kutusu->clear();
    genislik_kutusu->addItem(C("80 mm (standart termal)"), 80);
    genislik_kutusu->addItem(C("58 mm (dar termal)"), 58);
    genislik_kutusu->setCurrentIndex(std::max(0, genislik_kutusu->findData(ayarlar.fis_genisligi_mm())));

    baslik_kutusu->setChecked(ayarlar.fis_basligi());
}

void KasiyerAyarPenceresi::_kaydet()
{
    // Checked before anything is written, so a refused save leaves all settings as they were and
    // the dialog open.
    const QJsonObject depo = depo_kutusu->currentData().toJsonObject();
    if (depo.isEmpty()) {
        QMessageBox::warning(this, C("Depo seçilmedi"),
                             C("Satış yapılabilmesi için bir depo seçilmeli. Depo tanımlı değilse yöneticinizden ana "
                               "programdan tanımlamasını isteyin."));
        return;
    }
    ayarlar.depoyu_kaydet(depo.value(QStringLiteral("id")).toVariant().toString(),
                          depo.value(QStringLiteral("kod")).toString() + QStringLiteral(" — ") + depo.value(QStringLiteral("ad")).toString());
    ayarlar.fis_basligi_yaz(baslik_kutusu->isChecked());
    ayarlar.kilit_dakika_yaz(kilit_kutusu->value());
    ayarlar.onay_dakika_yaz(onay_kutusu->value());
    // Printer, paper and width are stored from the item data, so the stored values do not depend
    // on the language of the labels.
    ayarlar.yazici_adi_yaz(yazici_kutusu->currentData().toString());
    ayarlar.fis_kagidi_yaz(kagit_kutusu->currentData().toString());
    ayarlar.fis_genisligi_mm_yaz(genislik_kutusu->currentData().toInt());
    // The client gets the full object, while the settings above keep only the id and the display
    // name.
    api.aktif_depo = std::optional<QJsonObject>(depo);
    yeni_dil = dil_kutusu->secili_dil();
    // Compared with the stored language, not the one in use; choosing the stored one again is no
    // change, and neither is an empty choice. The language itself is not stored here.
    dil_degisti = !yeni_dil.isEmpty() && yeni_dil != ceviri::kayitli_dil();
    accept();
}

QString KasiyerAyarPenceresi::ceviri_raporu_yolu()
{
    // The name depends only on the language in use, so a later report in the same language
    // replaces the earlier one.
    return QDir(QDir::homePath()).filePath(QStringLiteral("Tarvelo_ceviri_") + ceviri::etkin_dil() + QStringLiteral(".json"));
}

QByteArray KasiyerAyarPenceresi::ceviri_raporu_metni()
{
    // A working copy: each key already placed is removed from it, and what is left at the end are
    // the keys the fixed list does not name.
    QJsonObject tani = ceviri::tani_bilgisi();
    // A list of pairs keeps the order in which it is filled; a QJsonObject would sort its keys.
    QList<QPair<QString, QJsonValue>> alanlar{{QStringLiteral("surum"), SURUM}};
    for (const char* a : kap_ic::RAPOR_SIRASI) {
        const QString k = QString::fromLatin1(a);
        alanlar.append({k, tani.value(k)});
        tani.remove(k);
    }
    // The remaining keys follow in the sorted order in which the object is walked.
    for (auto it = tani.begin(); it != tani.end(); ++it)
        alanlar.append({it.key(), it.value()});
    QByteArray s = "{\n";
    for (qsizetype i = 0; i < alanlar.size(); ++i)
        s += kap_ic::bosluk(2) + kap_ic::deger_yaz(alanlar[i].first, 0) + ": " + kap_ic::deger_yaz(alanlar[i].second, 2)
            + (i + 1 < alanlar.size() ? ",\n" : "\n");
    return s + "}\n";
}

void KasiyerAyarPenceresi::_ceviri_raporu()
{
    const QString yol = ceviri_raporu_yolu();
    // QSaveFile writes to a temporary file and puts it in place only at commit, so a write that
    // fails halfway leaves an earlier report untouched.
    QSaveFile dosya(yol);
    QString hata;
    if (!dosya.open(QIODevice::WriteOnly))
        hata = dosya.errorString();
    else if (dosya.write(ceviri_raporu_metni()) < 0 || !dosya.commit())
        hata = dosya.errorString();
    if (!hata.isEmpty()) {
        QMessageBox::warning(this, C("Çeviri raporu"), C("Dosya yazılamadı: {hata}", {{QStringLiteral("hata"), hata}}));
        return;
    }
    QMessageBox::information(this, C("Çeviri raporu"),
                             C("Rapor kaydedildi. Bu dosyayı bize gönderin:\n\n{yol}",
                               {{QStringLiteral("yol"), QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath())}}));
}

QString KasiyerAyarPenceresi::etiket_metni(QSpinBox* alan) const
{
    // The field's parent is the form's content widget, so its layout is the form and knows the
    // label of the row. A field outside a form gives an empty text.
    auto* form = alan->parentWidget() ? qobject_cast<QFormLayout*>(alan->parentWidget()->layout()) : nullptr;
    auto* etiket = form ? qobject_cast<QLabel*>(form->labelForField(alan)) : nullptr;
    QString m = etiket ? etiket->text().trimmed() : QString();
    // "Otomatik kilit:" becomes "Otomatik kilit": the colon belongs to the form, not to the pad's
    // title.
    if (m.endsWith(QLatin1Char(':')))
        m.chop(1);
    return m;
}

void KasiyerAyarPenceresi::_sayi_gir(QSpinBox* alan)
{
    // No value means the pad was cancelled, and the field stays as it is; an empty text is a
    // confirmed answer and is handled below.
    const auto metin = SayiGirisPenceresi::al(etiket_metni(alan), QString::number(alan->value()), false, C("dakika"), this);
    if (!metin)
        return;
    // Confirmed empty clears the field: its smallest value ("Kapalı" for the lock).
    bool tamam = false;
    // Read as 64 bits and clamped before it is narrowed to int, so a long entry cannot wrap round.
    // In the 1 to 5 field 9 becomes 5, and both 0 and an empty entry become 1.
    const qint64 n = metin->trimmed().toLongLong(&tamam);
    if (!tamam)
        alan->setValue(alan->minimum());
    else
        alan->setValue(int(std::clamp<qint64>(n, alan->minimum(), alan->maximum())));
}

bool KasiyerAyarPenceresi::eventFilter(QObject* nesne, QEvent* olay)
{
    // Maps the box or its inner line to the field it belongs to; for other objects alan stays null
    // and the dialog's own filter decides.
    QSpinBox* alan = nullptr;
    if (nesne == kilit_kutusu || nesne == kap_ic::satiri(kilit_kutusu))
        alan = kilit_kutusu;
    else if (nesne == onay_kutusu || nesne == kap_ic::satiri(onay_kutusu))
        alan = onay_kutusu;
    if (!alan)
        return QDialog::eventFilter(nesne, olay);
    switch (olay->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;   // no selecting, no dragging: the field only opens the pad
    // The pad opens on release and for the left button only; releases of other buttons are
    // swallowed like the presses above.
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton)
            _sayi_gir(alan);
        return true;
    case QEvent::Wheel:
        // A scroll over the field scrolls the form and never changes the minutes.
        QCoreApplication::sendEvent(kaydirma->viewport(), olay);
        return true;
    // Everything else, such as painting and resizing, must go on to the field, or it would no
    // longer be drawn.
    default:
        return QDialog::eventFilter(nesne, olay);
    }
}
