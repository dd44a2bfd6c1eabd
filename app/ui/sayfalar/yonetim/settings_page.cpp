/*
 * Builds the settings page and carries its edits to two places: the currency and receipt prefix go
 * to the server with the company, the day-end time and lock delay into the local settings. The
 * constructor lays out the sections; showing the page then reads the local values back and calls
 * `_sirket_degisti`, which refills what depends on the working company. Currency, prefix and
 * day-end time wait for the save button, while language, lock delay and list entries act at once.
 * `_liste_ogeleri` holds the last list read, row for row with its table, and every successful
 * change to a list reads it again.
 */
#include "sayfalar/yonetim/settings_page.h"
#include "tema.h"

#include "api_client.h"
#include "bicim.h"
#include "card_dialog.h"
#include "ceviri.h"
#include "dil_secici.h"
#include "gecikme_kaydi.h"
#include "hata.h"
#include "ikon.h"
#include "kabuk/tur_adimlari.h"
#include "liste_etiketi.h"
#include "para_birimi.h"
#include "sayfalar/hesaplar/devir_penceresi.h"
#include "table_utils.h"
#include "widgets.h"
#include "yazi_yonu.h"
#include "yerel_ayarlar.h"
#include "yetki.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace ayarlar_sayfasi_ic {

// Each number serves both as a segment's value and as the stored setting, with 0 meaning no
// automatic lock. `showEvent` selects by value, so dropping a number here leaves a machine that
// has it stored without a matching segment.
const QList<int> KILIT_DAKIKALARI{0, 5, 10, 15, 30, 60};

QString kilit_etiketi(int dakika)
{
    // Zero gets a word of its own; the other values go through the count-aware `Cn`, so 5 is shown
    // as "5 dk" before translation.
    if (dakika == 0)
        return C("Kapalı#kilit");
    return Cn("{d1} dk", dakika, {{QStringLiteral("d1"), QString::number(dakika)}});
}

// The titles stay source texts here, because constants at namespace scope are initialised before
// `main` runs; `_liste_bolumunu_kur` passes them through `C` when it fills the picker. The second
// value is the list code sent to the server, so it must not be translated.
const QList<QPair<const char*, QString>> LISTELER{
    {M("Cari tipleri"), QStringLiteral("cari_tipi")},
    {M("Stok tipleri"), QStringLiteral("stok_tipi")},
    {M("Ödeme tipleri"), QStringLiteral("odeme_tipi")},
    {M("Para birimleri"), QStringLiteral("para_birimi")},
};

const QColor MAVI(0x18, 0x5f, 0xa5);
const QColor KIRMIZI(0xb3, 0x26, 0x1e);
const QString ACIKLAMA_STILI = QStringLiteral("color: #888780; font-size: 12px;");
// One format for three uses: the field's display, the text written by `_gunsonu_saatini_kaydet`
// and the parse in `showEvent`. If it changes, a time stored in the former format may no longer
// parse, and `showEvent` then leaves the field as it was.
const QString SAAT_BICIMI = QStringLiteral("HH:mm");

// Gives the prefix that is sent to the server: " ab " becomes "AB", and a blank field becomes "F",
// the same letter the field shows as its placeholder.
QString onek_duzelt(const QString& yazilan)
{
    const QString onek = yazilan.trimmed();
    // QString::toUpper follows the Unicode default mapping, whatever the locale.
    return onek.isEmpty() ? QStringLiteral("F") : onek.toUpper();
}

QLabel* aciklama(const QString& metin, QWidget* ebeveyn)
{
    auto* e = new QLabel(metin, ebeveyn);
    // The descriptions are several sentences long; without wrapping, one label would set the
    // minimum width of the whole section.
    e->setWordWrap(true);
    e->setStyleSheet(ACIKLAMA_STILI);
    tema::aksanlar_sigsin(e);
    tema::harf_payi_birak(e);
    return e;
}

// Reads one field of a server object as text. A missing key reaches `deger_metni` as an undefined
// value rather than failing here, so callers need no check of their own before reading.
QString alan(const QJsonObject& o, const char* anahtar)
{
    return deger_metni(o.value(QLatin1String(anahtar)));
}

// The one field of the label form.
KartAlani etiket_alani()
{
    KartAlani a;
    a.anahtar = QStringLiteral("etiket");
    a.etiket = C("Görünen ad");
    return a;
}

// A built-in value: marked so, or not stored by the server yet.
bool yerlesik_mi(const QJsonObject& oge)
{
    // `toBool(false)` counts only a real JSON true, so a missing flag or one of another type reads
    // as not marked. The id test matters to edit and remove, which address the server by that id
    // and so must refuse an entry without one.
    return oge.value(QStringLiteral("varsayilan")).toBool(false) || alan(oge, "id").isEmpty();
}

// What a refused add shows: the reply's `detail`, the raw reply when it is no JSON object,
// the error's own text when there is no reply or nothing came of the former.
QString ekleme_hatasi(const ApiHatasi& e)
{
    QString metin;
    // The pointer form of the cast gives null for an error that carries no server reply; the text
    // then stays empty and the last line falls back to `hata_metni`.
    if (const auto* d = dynamic_cast<const DurumHatasi*>(&e)) {
        if (d->json.isObject()) {
            const QJsonValue detay = d->json.toObject().value(QStringLiteral("detail"));
            if (detay.isString())
                metin = detay.toString();
            else if (detay.isArray() || detay.isObject())
                metin = QString::fromUtf8(detay.isArray() ? QJsonDocument(detay.toArray()).toJson(QJsonDocument::Compact)
                                                          : QJsonDocument(detay.toObject()).toJson(QJsonDocument::Compact));
            else if (!detay.isUndefined() && !detay.isNull())
                metin = deger_metni(detay);
        } else {
            metin = d->govde;
        }
    }
    // Trimming serves the test alone; a usable text is returned as it came. For example,
    // {"detail": null} leaves the text empty and gives the error's own text, while a reply that is
    // a JSON array is shown raw.
    return metin.trimmed().isEmpty() ? hata_metni(e) : metin;
}

// The latency report's face: the first installed family of a list whose characters really
// all take one width. Neither fontconfig's "monospace" alias nor the system's fixed font can
// be trusted for it: on some machines they name a face Qt does not see as fixed-pitch.
QString sabit_aralikli_aile()
{
    // The order is the preference, as the loop returns at the first family that passes. The
    // system's fixed font comes last and has to pass the same measurements as the named ones.
    const QStringList adaylar{QStringLiteral("Menlo"),           QStringLiteral("Consolas"),       QStringLiteral("DejaVu Sans Mono"),
                              QStringLiteral("Liberation Mono"), QStringLiteral("Cascadia Mono"),  QStringLiteral("Noto Sans Mono"),
                              QStringLiteral("Ubuntu Mono"),     QStringLiteral("Courier New"),    QStringLiteral("Courier"),
                              QFontDatabase::systemFont(QFontDatabase::FixedFont).family()};
    // Checking the installed families first skips absent ones cheaply, before a font is made and
    // measured for them.
    const QStringList kurulu = QFontDatabase::families();
    for (const QString& aile : adaylar) {
        if (!kurulu.contains(aile, Qt::CaseInsensitive))
            continue;
        // Measured at 11 points, the size the report is shown in, since glyph widths can round
        // differently at other sizes.
        QFont f(aile);
        f.setPointSizeF(11);
        // A family the database lists may still be served by a stand-in.
        if (QFontInfo(f).family().compare(aile, Qt::CaseInsensitive) != 0)
            continue;
        const QFontMetricsF olcu(f);
        const qreal en = olcu.horizontalAdvance(QLatin1Char('i'));
        // A zero width is ruled out first: `qFuzzyCompare` is relative and means nothing against
        // zero. The letter "i" is the reference because it is among the narrowest in a
        // proportional face, where "W" would then differ and fail the family.
        bool sabit = en > 0;
        for (const QChar c : QStringLiteral("iWm0.|% -"))
            sabit = sabit && qFuzzyCompare(olcu.horizontalAdvance(c), en);
        if (sabit)
            return aile;
    }
    // Reached when no candidate passed. This font is returned unmeasured, which is why
    // `_gecikme_raporu` also sets a monospace style hint and fixed pitch on the font it makes.
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace ayarlar_sayfasi_ic

// Only builds and connects; the company's values and the stored local ones arrive when the page is
// shown. A section the user has no right to is still built and merely hidden, so its button and
// label pointers are valid for the other methods.
SettingsPage::SettingsPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace ayarlar_sayfasi_ic;
    setObjectName(QStringLiteral("settings_page"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);

    // 1. The top strip, outside the scrolling area.
    _ust_serit = new QFrame(this);
    _ust_serit->setObjectName(QStringLiteral("ayarlar_ust_serit"));
    // The rule is bound to the strip's object name so that the border and background do not spread
    // to the title, status label and button inside it.
    _ust_serit->setStyleSheet(QStringLiteral("#ayarlar_ust_serit { background: #ffffff; border-bottom: 1px solid #e3e7ec; }"));
    auto* serit = new QHBoxLayout(_ust_serit);
    serit->setContentsMargins(20, 10, 20, 10);
    serit->setSpacing(12);
    auto* baslik = new QLabel(C("Ayarlar"), _ust_serit);
    baslik->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #12355B;"));
    serit->addWidget(baslik);
    durum_etiketi = new QLabel(_ust_serit);
    durum_etiketi->setStyleSheet(QStringLiteral("color: #2E8B6B; font-size: 12px;"));
    serit->addWidget(durum_etiketi);
    serit->addStretch(1);
    kaydet_butonu = new QPushButton(ikon(QStringLiteral("floppy-disk"), Qt::white, 16), C("  Değişiklikleri kaydet"), _ust_serit);
    kaydet_butonu->setMinimumHeight(38);
    kaydet_butonu->setStyleSheet(QStringLiteral(
        "QPushButton { background: #185FA5; color: white; font-weight: bold; font-size: 13px; border: none; border-radius: 8px; padding: 0 16px; }"
        "QPushButton:hover { background: #14508C; }"
        "QPushButton:pressed { background: #114276; }"));
    connect(kaydet_butonu, &QPushButton::clicked, this, [this] { _kaydet(); });
    serit->addWidget(kaydet_butonu);
    dis->addWidget(_ust_serit);

    // 2. The scrolling content.
    kaydirma = new QScrollArea(this);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the view, which is what makes the wrapped descriptions
    // reflow instead of forcing a horizontal scroll bar.
    kaydirma->setWidgetResizable(true);
    auto* icerik = new QWidget(kaydirma);
    icerik->setObjectName(QStringLiteral("ayarlar_icerik"));
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(20, 16, 20, 16);
    duzen->setSpacing(14);
    kaydirma->setWidget(icerik);
    dis->addWidget(kaydirma, 1);
    // The sections are made in the scrolling content they are laid out in: one built under the
    // page and moved there after would have its whole tree walked again.
    auto bolum = [icerik](const QString& baslik) { return new QGroupBox(baslik, icerik); };

    // Language.
    dil_bolumu = bolum(C("Dil"));
    {
        QGridLayout* iz = _ayar_izgarasi(dil_bolumu);
        dil_kutusu = new DilKutusu(dil_bolumu);
        dil_kutusu->setMinimumWidth(260);
        _ayar_satiri(iz, C("Program dili:"), dil_kutusu,
                     C("Dil bu bilgisayara özeldir; kullanıcı hesabına bağlı değildir. Aynı işletmedeki her bilgisayar farklı dilde "
                       "çalışabilir. Seçim yapıldığında program birkaç saniye içinde yeniden açılır."));
        // `activated` fires for a choice made by the user, not when code sets the current entry;
        // with `currentIndexChanged`, selecting the present language in code would start a
        // language change.
        connect(dil_kutusu, &QComboBox::activated, this, [this](int i) { _dili_degistir(i); });
    }
    duzen->addWidget(dil_bolumu);

    // Currency.
    para_bolumu = bolum(C("Para birimi"));
    {
        QGridLayout* iz = _ayar_izgarasi(para_bolumu);
        // The dash stands until `_sirket_degisti` finds a working company; without one that method
        // returns early and the dash stays.
        sirket_etiketi = new QLabel(QStringLiteral("—"), para_bolumu);
        sirket_etiketi->setTextFormat(Qt::PlainText);   // the company's name from the server
        sirket_etiketi->setStyleSheet(QStringLiteral("font-weight: 600; color: #2c2c2a;"));
        _ayar_satiri(iz, C("Şirket:"), sirket_etiketi);
        para_birimi_kutusu = new ParaBirimiKutusu(para_bolumu, 260);
        _ayar_satiri(iz, C("Ana para birimi:"), para_birimi_kutusu,
                     C("Tüm raporların ve bakiyelerin temel alındığı birimdir. Faturalarda farklı bir para birimi kullanılırsa "
                       "girilen kur ile bu birime çevrilir."));
    }
    duzen->addWidget(para_bolumu);

    // Receipt numbering.
    fis_bolumu = bolum(C("Fiş numaralandırma"));
    {
        QGridLayout* iz = _ayar_izgarasi(fis_bolumu);
        fis_onek_alani = new QLineEdit(fis_bolumu);
        // The limit applies to what is typed, before `onek_duzelt` trims and upper-cases it on
        // saving.
        fis_onek_alani->setMaxLength(5);
        fis_onek_alani->setPlaceholderText(QStringLiteral("F"));
        fis_onek_alani->setMaximumWidth(120);
        _ayar_satiri(iz, C("Satış fişi öneki:"), fis_onek_alani,
                     C("Numaraları sistem verir: ÖNEK + yıl + sıra (örnek: F2026-1). Sayaç her yıl başında sıfırlanır, aynı numara "
                       "iki kez verilmez. Elle girilmemesinin sebebi kasiyer terminalinin de aynı seriden çekmesi — iki yerde numara "
                       "verilirse çakışır."));
        fis_ornek_etiketi = new QLabel(QStringLiteral("—"), fis_bolumu);
        fis_ornek_etiketi->setStyleSheet(QStringLiteral("color: #185FA5; font-weight: 600; font-size: 13px;"));
        _ayar_satiri(iz, C("Sıradaki numara:"), fis_ornek_etiketi);
    }
    duzen->addWidget(fis_bolumu);

    // Day-end time.
    gunsonu_bolumu = bolum(C("Gün sonu"));
    {
        QGridLayout* iz = _ayar_izgarasi(gunsonu_bolumu);
        // The default is what a machine without a stored, readable time shows. It reaches the
        // local settings only through a successful save.
        gunsonu_alani = new QTimeEdit(VARSAYILAN_GUNSONU, gunsonu_bolumu);
        gunsonu_alani->setDisplayFormat(SAAT_BICIMI);
        gunsonu_alani->setMaximumWidth(120);
        _ayar_satiri(iz, C("Gün sonu saati:"), gunsonu_alani,
                     C("Bu saat geldiğinde program gün sonu (Z) raporunu almanız için hatırlatır. Raporu istediğiniz an sol menüdeki "
                       "'Gün Sonu' düğmesinden de alabilirsiniz."));
    }
    duzen->addWidget(gunsonu_bolumu);

    // Screen lock.
    kilit_bolumu = bolum(C("Ekran kilidi"));
    {
        QGridLayout* iz = _ayar_izgarasi(kilit_bolumu);
        QList<SegmentSecici::Secenek> secenekler;
        for (const int dakika : KILIT_DAKIKALARI)
            secenekler.append({kilit_etiketi(dakika), dakika});
        kilit_secici = new SegmentSecici(secenekler, kilit_bolumu);
        kilit_secici->sec(0);
        _ayar_satiri(iz, C("Otomatik kilit:"), kilit_secici,
                     C("Bu süre boyunca ekrana dokunulmazsa program kendini kilitler; devam etmek için parola istenir. Oturum "
                       "kapanmaz, açık işiniz olduğu gibi kalır. Üst bardaki kilit simgesiyle istediğiniz an elle de kilitleyebilirsiniz."));
        // Stored as soon as a segment is chosen, without the save button, so the signal handler
        // writes the setting itself.
        connect(kilit_secici, &SegmentSecici::secildi, this, [this] { _kilit_suresini_kaydet(); });
    }
    duzen->addWidget(kilit_bolumu);

    // Defined lists.
    liste_bolumu = bolum(C("Tanımlı listeler"));
    _liste_bolumunu_kur();
    duzen->addWidget(liste_bolumu);

    // Launchers.
    denetim_bolumu = _baslatici_bolumu(icerik, C("Kayıt ve denetim"), log_butonu, ikon(QStringLiteral("clock-rotate-left"), MAVI, 16), C("  İşlem loglarını aç"),
                                       C("Programda yapılan tüm kayıt işlemleri (fatura, cari, stok, kasa) kim tarafından ne zaman "
                                         "yapıldığıyla birlikte tutulur."));
    // The page does not open the log itself; it passes the click on as its own signal, so whoever
    // holds the page decides what to show. The guidelines button below works in the same way.
    connect(log_butonu, &QPushButton::clicked, this, &SettingsPage::loglar_istendi);
    // The audit log is read with "kayitlar" only.
    denetim_bolumu->setVisible(var_mi(api, QStringLiteral("kayitlar")));
    duzen->addWidget(denetim_bolumu);

    hiz_bolumu = _baslatici_bolumu(icerik, C("Bağlantı hızı"), gecikme_butonu, ikon(QStringLiteral("gauge-high"), MAVI, 16), C("  Gecikme raporunu göster"),
                                   C("Sunucuyla yapılan her işlemin süresi kaydedilir ve ağ payı ile sunucu payı ayrı gösterilir. "
                                     "Program yavaş hissettiriyorsa gecikmenin nereden geldiği buradan görülür."));
    connect(gecikme_butonu, &QPushButton::clicked, this, [this] { _gecikme_raporu(); });
    duzen->addWidget(hiz_bolumu);

    tur_bolumu = _baslatici_bolumu(icerik, C("Tanıtım turu"), tur_butonu, ikon(QStringLiteral("compass"), MAVI, 16), C("  Turu yeniden başlat"),
                                   C("Her ekran, oraya ilk girdiğinizde kendini kısaca tanıtır — bir kez, sonra bir daha çıkmaz. "
                                     "Buradan merak ettiğiniz ekranı yeniden açabilir ya da hepsini sıfırlayıp tanıtımların baştan "
                                     "çıkmasını sağlayabilirsiniz."));
    connect(tur_butonu, &QPushButton::clicked, this, [this] { _turu_sec(); });
    duzen->addWidget(tur_bolumu);

    mevzuat_bolumu = _baslatici_bolumu(icerik, C("Yasal mevzuat ve kullanım yönergeleri"), yonerge_butonu, ikon(QStringLiteral("book-open"), MAVI, 16), C("  Kullanım yönergeleri"),
                                       C("Programı ilk açtığınızda gösterilen kullanım önerileri. Parti numaralandırma, satış sırası "
                                         "ve masraf kaydı gibi sonradan düzeltilmesi zor olan konular burada."));
    connect(yonerge_butonu, &QPushButton::clicked, this, &SettingsPage::yonerge_istendi);
    duzen->addWidget(mevzuat_bolumu);

    // The launcher helper assigns `devir_butonu` through its reference parameter, so the
    // connection below has to come after this call. The same holds for the other launchers.
    devir_bolumu = _baslatici_bolumu(icerik, C("Dönem devri ve arşiv"), devir_butonu, ikon(QStringLiteral("box-archive"), MAVI, 16), C("  Dönem devri"),
                                     C("Sezon kapanınca stok ve cari bakiyeleri yeni döneme aktarılır, eski dönem salt okunur hale "
                                       "gelir. Devir tarihi dönemin bitiş tarihi olarak yazılır."));
    connect(devir_butonu, &QPushButton::clicked, this, [this] { _devir_ac(); });
    devir_donem_etiketi = new QLabel(devir_bolumu);
    devir_donem_etiketi->setTextFormat(Qt::PlainText);
    devir_donem_etiketi->setStyleSheet(QStringLiteral("color: #185FA5; font-size: 12px; font-weight: 600;"));
    // Relies on `_baslatici_bolumu` giving its box a vertical layout as the outer one. If the
    // helper used another layout type, the cast would give null and this line would crash.
    qobject_cast<QVBoxLayout*>(devir_bolumu->layout())->addWidget(devir_donem_etiketi);
    // Has to follow the creation of `devir_donem_etiketi`, which it writes to without a null
    // check.
    _donem_satirini_yaz();
    devir_bolumu->setVisible(var_mi(api, QStringLiteral("devir")));
    duzen->addWidget(devir_bolumu);


    // Danger zone.
    tehlike_kutusu = bolum(C("Tehlikeli alan"));
    tehlike_kutusu->setObjectName(QStringLiteral("tehlike_kutusu"));
    tehlike_kutusu->setStyleSheet(QStringLiteral(
        "QGroupBox#tehlike_kutusu { border: 1px solid #e8c4c0; border-radius: 6px; margin-top: 12px; padding-top: 8px; }"
        "QGroupBox#tehlike_kutusu::title { color: #b3261e; subcontrol-origin: margin; left: 10px; padding: 0 4px; }"));
    {
        auto* td = new QVBoxLayout(tehlike_kutusu);
        tehlike_ac = new QPushButton(ikon(QStringLiteral("lock"), KIRMIZI, 16), C("  Bu bölümü aç"), tehlike_kutusu);
        // A checkable button keeps the open or closed state by itself; `toggled` hands that state
        // to `_tehlikeyi_ac_kapat`, so no separate flag is needed.
        tehlike_ac->setCheckable(true);
        connect(tehlike_ac, &QPushButton::toggled, this, [this](bool a) { _tehlikeyi_ac_kapat(a); });
        td->addWidget(tehlike_ac, 0, Qt::AlignLeading);
        tehlike_icerik = new QWidget(tehlike_kutusu);
        auto* ic = new QVBoxLayout(tehlike_icerik);
        ic->setContentsMargins(0, 4, 0, 0);
        auto* uyari = new QLabel(C("Bu bölümdeki işlemler YALNIZCA BU BİLGİSAYARI etkiler. Faturalar, cariler, stok ve kasa kayıtları "
                                   "sunucuda tutuluyor ve hiçbiri silinmez."),
                                 tehlike_icerik);
        uyari->setWordWrap(true);
        uyari->setStyleSheet(QStringLiteral("background: #fbf3f2; border-radius: 8px; padding: 10px; color: #7d2a24; font-size: 12px;"));
        ic->addWidget(uyari);
        // Makes one row of a red button and its explanation. The button comes back through the
        // reference into the page's member, so the two connections further down must stay after
        // these calls.
        auto satir = [&](QPushButton*& dugme, const QString& glif_adi, const QString& metin, const QString& aciklama_metni) {
            auto* h = new QHBoxLayout;
            h->setSpacing(12);
            dugme = new QPushButton(ikon(glif_adi, KIRMIZI, 16), metin, tehlike_icerik);
            dugme->setMinimumWidth(200);
            h->addWidget(dugme, 0, Qt::AlignTop);
            h->addWidget(aciklama(aciklama_metni, tehlike_icerik), 1);
            ic->addLayout(h);
        };
        satir(sifirla_butonu, QStringLiteral("rotate-left"), C("  Ayarları sıfırla"),
              C("Dil, sunucu adresi, gün sonu saati, ekran kilidi süresi ve kasa ayarları varsayılana döner."));
        satir(fabrika_butonu, QStringLiteral("triangle-exclamation"), C("  Fabrika ayarlarına dön"),
              C("Bu bilgisayardaki her şey silinir. Program ilk kurulmuş gibi açılır. Bilgisayar başka bir işletmeye devredilirken kullanılır."));
        connect(sifirla_butonu, &QPushButton::clicked, this, [this] { _ayarlari_sifirla(); });
        connect(fabrika_butonu, &QPushButton::clicked, this, [this] { _fabrika_ayarlari(); });
        // Matches the unchecked state of `tehlike_ac`. No `toggled` signal comes for the initial
        // state, so the content has to be hidden by hand.
        tehlike_icerik->setVisible(false);
        td->addWidget(tehlike_icerik);
    }
    duzen->addWidget(tehlike_kutusu);
    // Takes up the spare height, so that the sections keep their natural size at the top when the
    // window is taller than the content.
    duzen->addStretch(1);

    // The tours and tests find the sections by their member names too.
    const QList<QPair<QGroupBox*, const char*>> adlar{
        {dil_bolumu, "dil_bolumu"},         {para_bolumu, "para_bolumu"},       {fis_bolumu, "fis_bolumu"},
        {gunsonu_bolumu, "gunsonu_bolumu"}, {kilit_bolumu, "kilit_bolumu"},     {liste_bolumu, "liste_bolumu"},
        {denetim_bolumu, "denetim_bolumu"}, {devir_bolumu, "devir_bolumu"},     {hiz_bolumu, "hiz_bolumu"},
        {tur_bolumu, "tur_bolumu"},         {mevzuat_bolumu, "mevzuat_bolumu"}, {tehlike_kutusu, "tehlike_kutusu"},
    };
    // The danger zone gets the same name it already had; its style sheet selects on that name, so
    // changing the entry in the list would take its red border and title away.
    for (const auto& [b, ad] : adlar)
        b->setObjectName(QLatin1String(ad));
}

// Sets up three columns: label, field, explanation. The first has a fixed minimum of 130, the same
// as the labels themselves, so the fields line up across sections although each has its own grid;
// the third takes all the spare width.
QGridLayout* SettingsPage::_ayar_izgarasi(QGroupBox* bolum)
{
    using namespace ayarlar_sayfasi_ic;
    auto* iz = new QGridLayout(bolum);
    iz->setHorizontalSpacing(14);
    iz->setVerticalSpacing(10);
    iz->setColumnMinimumWidth(0, 130);
    iz->setColumnStretch(2, 1);
    return iz;
}

// Appends one row to a grid from `_ayar_izgarasi`. The grid must already belong to its section,
// because the label and the explanation take their parent from it.
void SettingsPage::_ayar_satiri(QGridLayout* iz, const QString& etiket, QWidget* alan_, const QString& aciklama_metni)
{
    using namespace ayarlar_sayfasi_ic;
    // An empty `QGridLayout` already reports one row, so the count alone would leave row 0 unused.
    // First call: count 1 and cell (0, 0) empty, so row 0. Second call: count 1 but the cell is
    // taken, so row 1. Third call: count 2, so row 2.
    const int satir = iz->rowCount() == 1 && !iz->itemAtPosition(0, 0) ? 0 : iz->rowCount();
    auto* e = new QLabel(etiket, iz->parentWidget());
    e->setMinimumWidth(130);
    // Trailing and leading are mirrored by Qt in a right-to-left layout, so the label ends next to
    // its field in either direction.
    e->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    iz->addWidget(e, satir, 0);
    iz->addWidget(alan_, satir, 1, Qt::AlignLeading | Qt::AlignVCenter);
    // Without an explanation the third column of the row stays empty; the company row and the
    // next-number row use this.
    if (!aciklama_metni.isEmpty())
        iz->addWidget(aciklama(aciklama_metni, iz->parentWidget()), satir, 2);
}

// Gives a box with a button and its explanation side by side. `dugme` is an output: the caller's
// pointer is set here, and the caller connects it afterwards. The row sits in an outer vertical
// layout so that a caller can add more beneath it, as the period section does.
QGroupBox* SettingsPage::_baslatici_bolumu(QWidget* icerik, const QString& baslik, QPushButton*& dugme, const QIcon& simge,
                                           const QString& metin, const QString& aciklama_metni)
{
    using namespace ayarlar_sayfasi_ic;
    auto* b = new QGroupBox(baslik, icerik);
    auto* dikey = new QVBoxLayout(b);
    auto* satir = new QHBoxLayout;
    satir->setSpacing(12);
    dugme = new QPushButton(simge, metin, b);
    satir->addWidget(dugme, 0, Qt::AlignTop);
    satir->addWidget(aciklama(aciklama_metni, b), 1);
    dikey->addLayout(satir);
    return b;
}

// Rewrites the line from the client's current period name, or a dash when that is empty. It makes
// no server call here, so it can be run after anything that may have changed the period.
void SettingsPage::_donem_satirini_yaz()
{
    using namespace ayarlar_sayfasi_ic;
    const QString ad = api.aktif_donem_adi.al();
    devir_donem_etiketi->setText(C("Çalışılan dönem: {d1}", {{QStringLiteral("d1"), ad.isEmpty() ? QStringLiteral("—") : yazi_yonu::kendi_yonunde(ad)}}));
}

// ---- Reload and company ------------------------------------------------------------------

void SettingsPage::showEvent(QShowEvent* olay)
{
    using namespace ayarlar_sayfasi_ic;
    QWidget::showEvent(olay);
    // Called here as well as in `_sirket_degisti`, since that method returns before its own call
    // when there is no working company.
    _donem_satirini_yaz();
    // A missing or unreadable stored time leaves the field alone. A readable one replaces what the
    // field shows, so a time typed but not saved does not outlast leaving the page and coming
    // back.
    if (const auto saat = yerel_ayarlar::metin(OLCEK_ALANI, QLatin1String(anahtar::GUNSONU_SAATI))) {
        const QTime t = QTime::fromString(*saat, SAAT_BICIMI);
        if (t.isValid())
            gunsonu_alani->setTime(t);
    }
    // sec() emits nothing and leaves the shown choice for a value that is none of the six.
    kilit_secici->sec(int(yerel_ayarlar::tam_sayi(OLCEK_ALANI, QLatin1String(anahtar::OTOMATIK_KILIT_DAKIKA)).value_or(0)));
    // Comes last because it may ask the server several times; the local values above are already
    // in place by then, whatever the replies are.
    _sirket_degisti();
}

// Runs on a company switch as well as on each show. The argument is ignored, and without a working
// company the fields keep what they show.
void SettingsPage::_sirket_degisti(int)
{
    using namespace ayarlar_sayfasi_ic;
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    sirket_etiketi->setText(yazi_yonu::kendi_yonunde(alan(*sirket, "unvan")));
    // The choices have to be loaded before the code is selected, since the company's currency is
    // picked from among them.
    para_birimi_kutusu->secenekleri_yukle(api);
    para_birimi_kutusu->kod_sec(alan(*sirket, "ana_para_birimi"));
    // The rest follows the company too, as on a show: a save must never write the previous
    // company's prefix into this one.
    _listeyi_yukle();
    // Puts the company's stored prefix into the field, replacing anything typed there, and asks
    // the server for the next number.
    _fis_ornegini_tazele();
    _donem_satirini_yaz();
}

// Fills the prefix field and the sample number together, so that the two belong to the same
// company. The sample follows the stored prefix, not what is being typed, and therefore changes
// after a save rather than during typing.
void SettingsPage::_fis_ornegini_tazele()
{
    using namespace ayarlar_sayfasi_ic;
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    const QString onek = alan(*sirket, "satis_fis_onek");
    fis_onek_alani->setText(onek.isEmpty() ? QStringLiteral("F") : onek);
    QString ornek;
    // The number is only a preview, so a failed request shows a dash instead of a message box;
    // otherwise each opening of the page without a connection would interrupt the user.
    try {
        ornek = api.sonraki_satis_fis_no(alan(*sirket, "id"));
    } catch (const std::exception&) {
        ornek.clear();
    }
    fis_ornek_etiketi->setText(ornek.isEmpty() ? QStringLiteral("—") : ornek);
}

// ---- Save --------------------------------------------------------------------------------

void SettingsPage::_kaydet()
{
    using namespace ayarlar_sayfasi_ic;
    // A copy that can be changed: the saved values are put into it further down before it replaces
    // the client's company.
    std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket) {
        QMessageBox::information(this, C("Uyarı"), C("Aktif şirket bulunamadı."));
        return;
    }
    // The body carries just the two fields this page edits. The prefix is normalised here, so the
    // field itself may still show what was typed until the refresh after the save.
    const QJsonObject govde{{QStringLiteral("ana_para_birimi"), para_birimi_kutusu->kod()},
                            {QStringLiteral("satis_fis_onek"), onek_duzelt(fis_onek_alani->text())}};
    QJsonObject yanit;
    try {
        yanit = api.sirket_guncelle(alan(*sirket, "id"), govde);
    } catch (const std::exception& e) {
        // Leaving here keeps the save whole: the day-end time is not written either, and the
        // client's company object stays as it was.
        hata_goster(this, e, C("Kaydedilemedi"));
        return;
    }
    // The values come from the reply, not from the form, so the client holds what the server
    // accepted. The company's other fields stay as they were in the copy.
    for (const QString& k : {QStringLiteral("ana_para_birimi"), QStringLiteral("satis_fis_onek")})
        sirket->insert(k, yanit.value(k));
    // Only when the working company is still the one saved.
    if (alan(api.aktif_sirket.al().value_or(QJsonObject()), "id") == alan(*sirket, "id"))
        api.aktif_sirket = sirket;
    // Written only after the server has accepted the rest, so the confirmation below covers all
    // three settings.
    _gunsonu_saatini_kaydet(gunsonu_alani->time());
    // Has to follow the assignment to `aktif_sirket` above, because it reads the prefix back from
    // there; run earlier, it would put the former prefix into the field.
    _fis_ornegini_tazele();
    durum_etiketi->setText(C("✓ Kaydedildi"));
    // With the label as the timer's context, the call is dropped if the label is destroyed before
    // the time is up.
    QTimer::singleShot(DURUM_SURESI_MS, durum_etiketi, [e = durum_etiketi] { e->clear(); });
}

// Stores hours and minutes as text, so half past six in the evening becomes "18:30"; `showEvent`
// parses it with the same format.
void SettingsPage::_gunsonu_saatini_kaydet(const QTime& saat)
{
    using namespace ayarlar_sayfasi_ic;
    yerel_ayarlar::yaz(OLCEK_ALANI, QLatin1String(anahtar::GUNSONU_SAATI), saat.toString(SAAT_BICIMI));
}

// ---- Local settings at once --------------------------------------------------------------

void SettingsPage::_dili_degistir(int)
{
    using namespace ayarlar_sayfasi_ic;
    // The index from the signal is not used; the language is asked from the box itself, and the
    // top-level window is handed over rather than this page.
    dili_degistir(window(), dil_kutusu->secili_dil());
}

void SettingsPage::_kilit_suresini_kaydet()
{
    using namespace ayarlar_sayfasi_ic;
    const QVariant secili = kilit_secici->secili_deger();
    // With no segment selected the value is invalid and counts as 0, which turns the automatic
    // lock off.
    const int dakika = secili.isValid() ? secili.toInt() : 0;
    // Stored before the signal goes out, so a receiver that reads the setting in response finds
    // the new value.
    yerel_ayarlar::yaz(OLCEK_ALANI, QLatin1String(anahtar::OTOMATIK_KILIT_DAKIKA), dakika);
    emit kilit_suresi_degisti();
}

// ---- Launchers ---------------------------------------------------------------------------

void SettingsPage::_turu_sec()
{
    using namespace ayarlar_sayfasi_ic;
    // The reset entry takes index 0 and pushes the tour sections down by one, which the lookup
    // below has to undo.
    QStringList girdiler{C("Tüm tanıtımları sıfırla")};
    for (const tur_adimlari::Bolum& b : tur_adimlari::BOLUMLER)
        girdiler << tur_adimlari::etiket(b);
    bool tamam = false;
    const QString secilen = QInputDialog::getItem(this, C("Tanıtım turu"), C("Neyi göstereyim?"), girdiler, 0, false, &tamam);
    if (!tamam)
        return;
    // The dialog returns a text, not a position, so the index is searched for. Choosing the third
    // entry gives 2 and therefore section 1 of `BOLUMLER`; if two sections had the same label, the
    // first would be found.
    const int i = int(girdiler.indexOf(secilen));
    // An empty name stands for resetting all introductions; a section is sent by its `ad`, not by
    // the translated label shown in the list.
    if (i == 0)
        emit tur_istendi(QString());
    else if (i > 0)
        emit tur_istendi(tur_adimlari::BOLUMLER.at(i - 1).ad);
}

void SettingsPage::_gecikme_raporu()
{
    using namespace ayarlar_sayfasi_ic;
    QDialog pencere(this);
    pencere.setObjectName(QStringLiteral("gecikme_raporu"));
    pencere.setWindowTitle(C("Gecikme raporu"));
    pencere.resize(760, 620);
    auto* d = new QVBoxLayout(&pencere);
    auto* metin = new QPlainTextEdit(&pencere);
    metin->setReadOnly(true);
    // Without wrapping, the report's columns stay aligned; a long line scrolls sideways instead.
    metin->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Set after `setReadOnly`, which chooses interaction flags of its own and would otherwise
    // overwrite these. Text can be selected with mouse or keyboard, so the report can be copied.
    metin->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont yazi(ayarlar_sayfasi_ic::sabit_aralikli_aile());
    yazi.setStyleHint(QFont::Monospace);
    yazi.setFixedPitch(true);
    yazi.setPointSizeF(11);
    metin->setFont(yazi);
    // The theme's sheet sets a text size for every text field; this one's own sheet wins.
    metin->setStyleSheet(QStringLiteral("QPlainTextEdit { font-family: \"%1\"; font-size: 11pt; }").arg(yazi.family()));
    // A report that cannot be read is explained inside the window, which opens in either case.
    try {
        metin->setPlainText(gecikme::rapor_metni());
    } catch (const std::exception& e) {
        metin->setPlainText(C("Rapor okunamadı: {hata}", {{QStringLiteral("hata"), hata_metni(e)}}));
    }
    d->addWidget(metin, 1);
    auto* dugmeler = new QDialogButtonBox(&pencere);
    QPushButton* kapat = dugmeler->addButton(C("Kapat"), QDialogButtonBox::RejectRole);
    kapat->setObjectName(QStringLiteral("kapat"));
    connect(dugmeler, &QDialogButtonBox::rejected, &pencere, &QDialog::reject);
    d->addWidget(dugmeler);
    // Blocks until the window is closed. The dialog is on the stack and owns its widgets, so
    // everything made above goes away when the method returns.
    pencere.exec();
}

void SettingsPage::_devir_ac()
{
    using namespace ayarlar_sayfasi_ic;
    // `exec` runs an event loop of its own, during which the page itself may be destroyed. The
    // guarded pointer turns null in that case, and the method then leaves without touching any
    // member.
    QPointer<SettingsPage> bu(this);
    auto* pencere = new DevirPenceresi(api, this);
    pencere->exec();
    if (!bu)
        return;
    // The main window sets the client's period from the server's active one and redraws
    // its strip; any other top-level window is left alone.
    QWidget* ust = window();
    // The method is found by its signature, so the page needs no knowledge of the main window's
    // class. It must be a slot or invokable there, and renaming it would make this step silently
    // do nothing. The direct call finishes before the period line is rewritten.
    if (ust && ust->metaObject()->indexOfMethod("donem_seridini_tazele()") >= 0)
        QMetaObject::invokeMethod(ust, "donem_seridini_tazele", Qt::DirectConnection);
    // Must stay after the call above, which is what brings the client's period name up to date;
    // the label would otherwise keep the old period.
    _donem_satirini_yaz();
}

// ---- Danger zone -------------------------------------------------------------------------

void SettingsPage::_tehlikeyi_ac_kapat(bool acik)
{
    using namespace ayarlar_sayfasi_ic;
    // The visibility and the button's text are set from the same flag, so the button names the
    // action that the next click performs.
    tehlike_icerik->setVisible(acik);
    tehlike_ac->setText(acik ? C("  Bu bölümü kapat") : C("  Bu bölümü aç"));
}

// Asks for a word to be typed before a step that cannot be undone here. Callers pass the word
// already translated, so the one shown in the prompt is the one compared.
bool SettingsPage::_onayli(const QString& baslik, const QString& mesaj, const QString& kelime)
{
    using namespace ayarlar_sayfasi_ic;
    bool tamam = false;
    const QString yazilan = QInputDialog::getText(
        this, baslik, mesaj + QStringLiteral("\n\n") + C("Onaylamak için '{kelime}' yazın:", {{QStringLiteral("kelime"), kelime}}),
        QLineEdit::Normal, QString(), &tamam);
    // Cancelling ends quietly, whereas a wrong word is answered with a message that nothing was
    // done.
    if (!tamam)
        return false;
    // Spaces around the word are forgiven, but case is not: " SIFIRLA " passes for "SIFIRLA",
    // while "sifirla" is refused.
    if (yazilan.trimmed() != kelime) {
        QMessageBox::information(this, baslik, C("Onaylanmadı, işlem yapılmadı."));
        return false;
    }
    return true;
}

// The message blocks until it is closed, so the user reads it before the restart. `quit` merely
// asks the event loop to end, so control still returns to the caller; nothing that depends on the
// old settings should follow this call.
void SettingsPage::_yeniden_baslat(const QString& mesaj)
{
    using namespace ayarlar_sayfasi_ic;
    QMessageBox::information(this, C("Tehlikeli alan"), mesaj);
    ceviri::programi_yeniden_baslat();
    QCoreApplication::quit();
}

void SettingsPage::_ayarlari_sifirla()
{
    using namespace ayarlar_sayfasi_ic;
    if (!_onayli(C("Ayarları sıfırla"), C("Dil, sunucu adresi, gün sonu saati ve ekran kilidi ayarları varsayılana dönecek."), C("SIFIRLA")))
        return;
    // The reset has to be done before the restart, so that the program starting again reads the
    // defaults.
    yerel_ayarlar::ayarlari_sifirla();
    _yeniden_baslat(C("Ayarlar sıfırlandı. Program şimdi yeniden açılacak."));
}

void SettingsPage::_fabrika_ayarlari()
{
    using namespace ayarlar_sayfasi_ic;
    if (!_onayli(C("Fabrika ayarlarına dön"),
                 C("Bu bilgisayardaki tüm kayıtlar silinecek. Sunucudaki fatura, cari ve stok verilerine DOKUNULMAYACAK."), C("FABRIKA")))
        return;
    // Clears through another `yerel_ayarlar` call than the plain reset, and likewise before the
    // restart.
    yerel_ayarlar::fabrika_ayarlari();
    _yeniden_baslat(C("Bilgisayar sıfırlandı. Program şimdi yeniden açılacak."));
}

// ---- Defined lists -----------------------------------------------------------------------

void SettingsPage::_liste_bolumunu_kur()
{
    using namespace ayarlar_sayfasi_ic;
    auto* d = new QVBoxLayout(liste_bolumu);
    d->addWidget(aciklama(C("Program içindeki seçim listelerini buradan yönetirsiniz. Örneğin cari tiplerine nakliyeci, gümrük, "
                            "personel gibi kendi tiplerinizi ekleyebilirsiniz. Bu bölümdeki değişiklikler anında kaydedilir."),
                          liste_bolumu));
    liste_katlanir = new KatlanirBolum(C("Listeyi göster"), liste_bolumu, false);
    auto* ic = new QVBoxLayout(liste_katlanir->icerik);
    ic->setContentsMargins(0, 6, 0, 0);
    auto* arac = new QHBoxLayout;
    arac->setSpacing(8);
    arac->addWidget(new QLabel(C("Liste:"), liste_katlanir->icerik));
    liste_kodu_kutusu = new QComboBox(liste_katlanir->icerik);
    // The shown title and the server's code travel together in each entry. `_listeyi_yukle` and
    // `_liste_ogesi_ekle` read the code from the entry's data, so reordering the lists is
    // harmless.
    for (const auto& [baslik, kod] : LISTELER)
        liste_kodu_kutusu->addItem(C(baslik), kod);
    liste_kodu_kutusu->setCurrentIndex(0);
    arac->addWidget(liste_kodu_kutusu);
    liste_ekle_butonu = new QPushButton(ikon(QStringLiteral("plus"), QColor(0x18, 0x5f, 0xa5), 16), C("  Yeni değer"), liste_katlanir->icerik);
    liste_duzenle_butonu = new QPushButton(ikon(QStringLiteral("pen"), QColor(0x5f, 0x5e, 0x5a), 16), C("  Düzenle"), liste_katlanir->icerik);
    liste_sil_butonu = new QPushButton(ikon(QStringLiteral("trash"), QColor(0xa3, 0x2d, 0x2d), 16), C("  Kaldır"), liste_katlanir->icerik);
    arac->addWidget(liste_ekle_butonu);
    arac->addWidget(liste_duzenle_butonu);
    arac->addWidget(liste_sil_butonu);
    arac->addStretch(1);
    ic->addLayout(arac);
    liste_hata_etiketi = new QLabel(liste_katlanir->icerik);
    // Plain text keeps markup in a failure message from being rendered.
    liste_hata_etiketi->setTextFormat(Qt::PlainText);   // the server's failure text
    liste_hata_etiketi->setWordWrap(true);
    liste_hata_etiketi->setStyleSheet(QStringLiteral("color: #a32d2d; font-size: 12px;"));
    liste_hata_etiketi->setVisible(false);
    ic->addWidget(liste_hata_etiketi);
    // The row number is the index into `_liste_ogeleri`, so the table must stay unsorted; with
    // sorting on, edit and remove would act on a different entry from the one selected.
    liste_tablosu = new QTableWidget(0, 2, liste_katlanir->icerik);
    liste_tablosu->setHorizontalHeaderLabels({C("Görünen ad"), C("Teknik değer")});
    // Cells cannot be changed in place: a new name has to go through the edit dialog, which
    // refuses built-in values and sends the change to the server.
    liste_tablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_tablosu->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_tablosu->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_tablosu->verticalHeader()->setVisible(false);
    liste_tablosu->setMinimumHeight(180);
    liste_tablosu->setMaximumHeight(260);
    kolonlari_ayarla(liste_tablosu, {0});
    ic->addWidget(liste_tablosu);
    d->addWidget(liste_katlanir);

    // Connected after the picker was filled, because adding the first entry already changes its
    // current index; connected earlier, building the page would fetch a list.
    connect(liste_kodu_kutusu, &QComboBox::currentIndexChanged, this, [this](int i) { _listeyi_yukle(i); });
    connect(liste_ekle_butonu, &QPushButton::clicked, this, [this] { _liste_ogesi_ekle(); });
    connect(liste_duzenle_butonu, &QPushButton::clicked, this, [this] { _liste_ogesi_duzenle(); });
    connect(liste_sil_butonu, &QPushButton::clicked, this, [this] { _liste_ogesi_sil(); });
}

// Fetches the chosen list and redraws the table. The argument is not used; the list is taken from
// the picker's current entry, so the method can also be called with no signal behind it.
void SettingsPage::_listeyi_yukle(int)
{
    using namespace ayarlar_sayfasi_ic;
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    QJsonArray ogeler;
    QString hata;
    try {
        ogeler = api.liste_ogeleri(alan(*sirket, "tenant_id"), liste_kodu_kutusu->currentData().toString());
    } catch (const std::exception& e) {
        hata = hata_metni(e);
    }
    // Assigned on failure too, when it is empty. Together with the emptied table this leaves
    // nothing selected, so edit and remove cannot act on the list shown before.
    _liste_ogeleri = ogeler;
    liste_tablosu->setRowCount(0);
    if (!hata.isEmpty()) {
        // An unread list is not an empty one: no count, and the reason instead of rows.
        liste_katlanir->sayi_yaz(std::nullopt);
        liste_hata_etiketi->setText(C("Liste okunamadı: {hata}", {{QStringLiteral("hata"), hata}}));
        liste_hata_etiketi->setVisible(true);
        return;
    }
    // Takes away the message of an earlier failed read; without this it would stay above a list
    // that has since been read.
    liste_hata_etiketi->clear();
    liste_hata_etiketi->setVisible(false);
    liste_katlanir->sayi_yaz(int(_liste_ogeleri.size()));
    liste_tablosu->setRowCount(int(_liste_ogeleri.size()));
    for (int r = 0; r < _liste_ogeleri.size(); ++r) {
        const QJsonObject o = _liste_ogeleri.at(r).toObject();
        // The first column shows the name that `etiket` gives for the entry, while the edit form
        // starts from the stored "etiket" field.
        auto* ad = new QTableWidgetItem(etiket(o));
        auto* deger = new QTableWidgetItem(alan(o, "deger"));
        deger->setForeground(QColor(0x88, 0x87, 0x80));
        // The table takes ownership of both items and deletes them when the rows are cleared at
        // the next load.
        liste_tablosu->setItem(r, 0, ad);
        liste_tablosu->setItem(r, 1, deger);
    }
}

// Gives the entry behind the table's current row, or nothing. It relies on rows and
// `_liste_ogeleri` having been filled together by `_listeyi_yukle`.
std::optional<QJsonObject> SettingsPage::_secili_liste_ogesi() const
{
    using namespace ayarlar_sayfasi_ic;
    const int r = liste_tablosu->currentRow();
    // The current row is -1 when none is chosen, which is also the case right after the table was
    // emptied.
    if (r < 0 || r >= _liste_ogeleri.size())
        return std::nullopt;
    return _liste_ogeleri.at(r).toObject();
}

void SettingsPage::_liste_ogesi_ekle()
{
    using namespace ayarlar_sayfasi_ic;
    const std::optional<QJsonObject> sirket = api.aktif_sirket.al();
    if (!sirket)
        return;
    CardDialog form(C("Yeni liste değeri"), {etiket_alani()}, {}, this);
    if (form.exec() != QDialog::Accepted)
        return;
    const QString etiket_metni = deger_metni(form.deger(QStringLiteral("etiket"))).trimmed();
    // A name of spaces alone is already empty after trimming, so it is refused before anything
    // reaches the server.
    if (etiket_metni.isEmpty()) {
        QMessageBox::information(this, C("Uyarı"), C("Görünen ad zorunlu."));
        return;
    }
    // Only the tenant, the list and the shown name are sent. The entry's id and technical value
    // come back with the list read below, not from this request.
    const QJsonObject govde{{QStringLiteral("tenant_id"), alan(*sirket, "tenant_id")},
                            {QStringLiteral("liste_kodu"), liste_kodu_kutusu->currentData().toString()},
                            {QStringLiteral("etiket"), etiket_metni}};
    try {
        api.liste_ogesi_ekle(govde);
    } catch (const ApiHatasi& e) {
        // `ekleme_hatasi` prefers the reason given in the server's reply, so the user sees why the
        // value was refused.
        QMessageBox::warning(this, C("Eklenemedi"), ekleme_hatasi(e));
        return;
    }
    _listeyi_yukle();
}

void SettingsPage::_liste_ogesi_duzenle()
{
    using namespace ayarlar_sayfasi_ic;
    const std::optional<QJsonObject> oge = _secili_liste_ogesi();
    if (!oge) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir değer seçin."));
        return;
    }
    // Checked before the form opens, so nobody types a new name for an entry that cannot be
    // changed.
    if (yerlesik_mi(*oge)) {
        QMessageBox::information(this, C("Varsayılan değer"),
                                 C("Bu, programla birlikte gelen bir değer; adı program diliyle birlikte kendiliğinden çevriliyor. "
                                   "Yalnızca kendi eklediğiniz değerler düzenlenebilir."));
        return;
    }
    CardDialog form(C("Liste değerini düzenle"), {etiket_alani()},
                    QJsonObject{{QStringLiteral("etiket"), alan(*oge, "etiket")}}, this);
    if (form.exec() != QDialog::Accepted)
        return;
    const QString etiket_metni = deger_metni(form.deger(QStringLiteral("etiket"))).trimmed();
    // An emptied name counts as giving up the edit: the entry keeps its name and no message
    // appears, unlike when adding.
    if (etiket_metni.isEmpty())
        return;
    try {
        // Sends the name alone, so this request does not ask for a change of the technical value.
        api.liste_ogesi_guncelle(alan(*oge, "id"), QJsonObject{{QStringLiteral("etiket"), etiket_metni}});
    } catch (const std::exception& e) {
        QMessageBox::warning(this, C("Güncellenemedi"), hata_metni(e));
        return;
    }
    _listeyi_yukle();
}

void SettingsPage::_liste_ogesi_sil()
{
    using namespace ayarlar_sayfasi_ic;
    const std::optional<QJsonObject> oge = _secili_liste_ogesi();
    if (!oge) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir değer seçin."));
        return;
    }
    if (yerlesik_mi(*oge)) {
        QMessageBox::information(this, C("Varsayılan değer"), C("Varsayılan değerler kaldırılamaz."));
        return;
    }
    const auto cevap = QMessageBox::question(
        this, C("Kaldırılsın mı?"),
        C("'{d1}' listeden kaldırılacak.\nBu değeri kullanan mevcut kayıtlar etkilenmez.", {{QStringLiteral("d1"), alan(*oge, "etiket")}}),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // Removal needs an explicit Yes; any other answer leaves the entry in place.
    if (cevap != QMessageBox::Yes)
        return;
    try {
        // The id cannot be empty here, because `yerlesik_mi` has already turned away entries
        // without one.
        api.liste_ogesi_sil(alan(*oge, "id"));
    } catch (const std::exception& e) {
        QMessageBox::warning(this, C("Kaldırılamadı"), hata_metni(e));
        return;
    }
    // Reading the list again updates the rows and the count in the section's title together, from
    // the server's state.
    _listeyi_yukle();
}
