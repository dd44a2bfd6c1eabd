/*
 * Runs the set-up dialog as a stack of two pages, a language choice and a form, inside one scroll
 * area. The constructor builds the widgets without their texts; metinleri_yaz() fills these in and
 * runs again at each language change, so the captions follow live. The confirm button checks the
 * fields, points the client at the typed address and makes one blocking server call; the face of
 * the computer is stored and the dialog accepted only if that call does not throw. Steps that
 * change what is shown end in _boyu_ayarla(), which fits the window to the current page and the
 * screen area measured at construction.
 */
#include "kabuk/ilk_kurulum.h"

#include "api_client.h"
#include "calisma_modu.h"
#include "dil_secici.h"
#include "form_utils.h"
#include "hata.h"
#include "kabuk/giris_penceresi.h"
#include "odak.h"
#include "olcek.h"
#include "para_birimi.h"
#include "parola_kurali.h"
#include "surum.h"
#include "tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace ilk_kurulum_ic {

// The rules are tied to the object name `ilkKurulum`, which the constructor sets before applying
// this sheet; renaming one without the other drops the styling.
QString pencere_sayfasi()
{
    return QStringLiteral(
        "QDialog#ilkKurulum { background: #ffffff; }"
        "QDialog#ilkKurulum QScrollArea, QDialog#ilkKurulum QScrollArea > QWidget > QWidget { background: #ffffff; }"
        "QDialog#ilkKurulum QLineEdit { padding: 9px 11px; font-size: 14px; border: 1px solid #d9d7cf;"
        " border-radius: 8px; background: #ffffff; }"
        "QDialog#ilkKurulum QLineEdit:focus { border: 1px solid #378add; }");
}

// `dikey` is the vertical padding in pixels: 10 gives "padding: 10px 22px". The hover, pressed and
// disabled colours are fixed here and do not follow the theme constant.
QString ana_dugme_sayfasi(int dikey)
{
    return QStringLiteral("QPushButton { background: %1; color: #ffffff; font-weight: 600; padding: %2px 22px;"
                          " border: none; border-radius: 8px; }"
                          "QPushButton:hover { background: #0d2846; }"
                          "QPushButton:pressed { background: #0a1f37; }"
                          "QPushButton:disabled { background: #9aa6b4; color: #eef1f5; }")
        .arg(tema::LACIVERT)
        .arg(dikey);
}

// The e-mail address needs an at sign and a full stop after the last one.
bool eposta_gecerli(const QString& eposta)
{
    const qsizetype at = eposta.lastIndexOf(QLatin1Char('@'));
    return at >= 0 && eposta.indexOf(QLatin1Char('.'), at + 1) > at;
}

// Exactly HANE digits 0-9, as the server counts them.
bool parola_gecerli(const QString& parola)
{
    // Built on the first call and kept; for a HANE of 4 the pattern is ^[0-9]{4}$. Both anchors
    // matter, since match() would otherwise accept the digits inside a longer text.
    static const QRegularExpression kural(QStringLiteral("^[0-9]{%1}$").arg(HANE));
    return kural.match(parola).hasMatch();
}

} // namespace ilk_kurulum_ic

IlkKurulumPenceresi::IlkKurulumPenceresi(ApiClient& api_, QWidget* ebeveyn) : QDialog(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("ilkKurulum"));
    setModal(true);
    setStyleSheet(ilk_kurulum_ic::pencere_sayfasi());
    // Measured before any sizing, because _boyu_ayarla() and _kaydirma_butcesi() work from this
    // rectangle for the dialog's whole life.
    alan_ = olcek::kullanilabilir_alan(this);
    olcek::pencereyi_sinirla(this);
    // Read after the limit set above, so that a smaller maximum wins: with a maximum width of 480
    // the window is 480 wide, not 520.
    setFixedWidth(std::min(GENISLIK, maximumWidth()));

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(28, 24, 28, 22);
    dikey->setSpacing(14);
    dikey->addLayout(marka_basligi(this, 72, 28));

    kaydirma_ = new QScrollArea(this);
    kaydirma_->setObjectName(QStringLiteral("kaydirma"));
    kaydirma_->setFrameShape(QFrame::NoFrame);
    // The stack follows the width of the viewport, so its labels wrap instead of running out to
    // the side, where no scroll bar would reach them.
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    adimlar_ = new QStackedWidget;
    adimlar_->setObjectName(QStringLiteral("adimlar"));
    kaydirma_->setWidget(adimlar_);
    dikey->addWidget(kaydirma_, 1);

    // ---- Step 1: the language ----
    auto* dil_adimi = new QWidget;
    auto* dil_dikey = new QVBoxLayout(dil_adimi);
    dil_dikey->setContentsMargins(0, 0, 0, 0);
    dil_dikey->setSpacing(14);
    dil_basligi_ = new QLabel(dil_adimi);
    dil_basligi_->setAlignment(Qt::AlignCenter);
    dil_basligi_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; color: #2c2c2a;"));
    dil_dikey->addWidget(dil_basligi_);
    // A stored language wins over the system's, so opening the dialog again starts from the
    // earlier choice.
    const QString ilk_dil = ceviri::dil_secilmis_mi() ? ceviri::kayitli_dil() : ceviri::sistem_dili();
    izgara_ = new DilIzgarasi(dil_adimi, ilk_dil);
    izgara_->setObjectName(QStringLiteral("dil_izgarasi"));
    dil_dikey->addWidget(izgara_);
    auto* devam_satiri = new QHBoxLayout;
    devam_satiri->addStretch(1);
    devam_ = new QPushButton(dil_adimi);
    devam_->setObjectName(QStringLiteral("devam"));
    devam_->setStyleSheet(ilk_kurulum_ic::ana_dugme_sayfasi(10));
    devam_->setCursor(Qt::PointingHandCursor);
    devam_satiri->addWidget(devam_);
    dil_dikey->addLayout(devam_satiri);
    dil_dikey->addStretch(1);
    adimlar_->addWidget(dil_adimi);
    connect(izgara_, &DilIzgarasi::secildi, this, &IlkKurulumPenceresi::_dili_sec);
    connect(devam_, &QPushButton::clicked, this, &IlkKurulumPenceresi::_dil_adimini_gec);

    // ---- Step 2: the form ----
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    auto* form_dikey = new QVBoxLayout(form);
    form_duzeni_ = form_dikey;
    form_dikey->setSpacing(14);
    auto* cizgi = new QFrame(form);
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(QStringLiteral("background: #e2e0d9; border: none;"));
    form_dikey->addWidget(cizgi);
    aciklama_ = new QLabel(form);
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    aciklama_->setWordWrap(true);
    aciklama_->setStyleSheet(QStringLiteral("color: #5f5e5a; font-size: 12px;"));
    tema::harf_payi_birak(aciklama_);
    form_dikey->addWidget(aciklama_);

    auto* alanlar = new QWidget(form);
    izgara_duzeni_ = new QGridLayout(alanlar);
    izgara_duzeni_->setContentsMargins(0, 0, 0, 0);
    izgara_duzeni_->setVerticalSpacing(9);
    izgara_duzeni_->setHorizontalSpacing(10);
    izgara_duzeni_->setColumnStretch(1, 1);

    dil_kutusu_ = new DilKutusu(alanlar, ceviri::etkin_dil());
    dil_kutusu_->setObjectName(QStringLiteral("dil"));
    adres_ = new QLineEdit(api.adres.al(), alanlar);
    adres_->setObjectName(QStringLiteral("sunucu_adresi"));
    // A check box draws its text on one line: the text stands beside it in a label that
    // wraps, and a click on the label ticks the box as a click on its own text would.
    auto* var_olan_satiri = new QWidget(alanlar);
    auto* var_olan_duzeni = new QHBoxLayout(var_olan_satiri);
    var_olan_duzeni->setContentsMargins(0, 0, 0, 0);
    var_olan_duzeni->setSpacing(6);
    var_olan_ = new QCheckBox(var_olan_satiri);
    var_olan_->setObjectName(QStringLiteral("var_olan_isletme"));
    var_olan_duzeni->addWidget(var_olan_, 0, Qt::AlignTop);
    var_olan_etiketi_ = new QLabel(var_olan_satiri);
    var_olan_etiketi_->setObjectName(QStringLiteral("var_olan_isletme_metni"));
    var_olan_etiketi_->setWordWrap(true);
    var_olan_etiketi_->setBuddy(var_olan_);
    // A QLabel has no click signal; eventFilter() catches the mouse release and ticks the box.
    var_olan_etiketi_->installEventFilter(this);
    var_olan_duzeni->addWidget(var_olan_etiketi_, 1);
    firma_ = new QLineEdit(alanlar);
    firma_->setObjectName(QStringLiteral("firma_adi"));
    para_ = new ParaBirimiKutusu(alanlar);
    para_->setObjectName(QStringLiteral("para_birimi"));
    ad_soyad_ = new QLineEdit(alanlar);
    ad_soyad_->setObjectName(QStringLiteral("ad_soyad"));
    eposta_ = new QLineEdit(alanlar);
    eposta_->setObjectName(QStringLiteral("eposta"));
    kullanici_adi_ = new QLineEdit(alanlar);
    kullanici_adi_->setObjectName(QStringLiteral("kullanici_adi"));
    mod_ = new QComboBox(alanlar);
    mod_->setObjectName(QStringLiteral("kurulum_tipi"));
    // Enter walks from field to field; in the password field (hooked below, on purpose not)
    // it confirms through the default button, once.
    enter_ile_gecis(alanlar);
    parola_ = new QLineEdit(alanlar);
    parola_->setObjectName(QStringLiteral("parola"));
    parola_->setEchoMode(QLineEdit::Password);
    // This only cuts off what is too long. Letters and short input can still be typed and are
    // caught by parola_gecerli() on confirming.
    parola_->setMaxLength(HANE);
    // Tab order follows creation order by default, and the password field was created after the
    // set-up type box; these two calls put it back between the user name and that box, as the rows
    // show it.
    QWidget::setTabOrder(kullanici_adi_, parola_);
    QWidget::setTabOrder(parola_, mod_);

    // A box's longest entry must not widen the fixed-width window: the boxes take the
    // column's width and a long entry is shortened in the box (whole in its list).
    for (QComboBox* kutu : {static_cast<QComboBox*>(dil_kutusu_), static_cast<QComboBox*>(para_), mod_}) {
        kutu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        kutu->setMinimumContentsLength(12);
    }

    // The next free grid row. Each label is placed at `satir` first and its field at `satir++`, so
    // both share a row and the counter moves on once; swapping the two calls would put the label
    // one row too low.
    int satir = 0;
    etiket_ekle(satir, M("Dil:"), dil_kutusu_, false);
    izgara_duzeni_->addWidget(dil_kutusu_, satir++, 1);
    etiket_ekle(satir, M("Sunucu adresi:"), adres_, false);
    izgara_duzeni_->addWidget(adres_, satir++, 1);
    izgara_duzeni_->addWidget(var_olan_satiri, satir++, 0, 1, 2);
    // One table drives the rows a new business needs: a field added here gets its label, its
    // required mark and its place in the list that var_olan_degisti() hides. Its check and its
    // entry in the request still have to be added in onayla().
    const std::pair<const char*, QWidget*> yeni_alanlar[] = {
        {M("Firma adı"), firma_}, {M("Para birimi"), para_},          {M("Ad soyad"), ad_soyad_},
        {M("E-posta"), eposta_},  {M("Kullanıcı adı"), kullanici_adi_}, {M("Parola"), parola_},
    };
    for (const auto& [metin, alan] : yeni_alanlar) {
        QLabel* e = etiket_ekle(satir, metin, alan, true);
        izgara_duzeni_->addWidget(alan, satir++, 1);
        zorunlu_isaretle(alan);
        // Label and field both go into the list, otherwise hiding the field would leave its
        // caption standing alone.
        yeni_isletme_alanlari_ << e << alan;
    }
    etiket_ekle(satir, M("Kurulum tipi:"), mod_, false);
    izgara_duzeni_->addWidget(mod_, satir++, 1);
    form_dikey->addWidget(alanlar);

    ipucu_ = new QLabel(form);
    ipucu_->setObjectName(QStringLiteral("parola_ipucu"));
    ipucu_->setWordWrap(true);
    ipucu_->setStyleSheet(QStringLiteral("background: #f2f7fc; border-radius: 8px; padding: 9px 11px; color: #2d5170;"
                                         " font-size: 12px;"));
    form_dikey->addWidget(ipucu_);
    yeni_isletme_alanlari_ << ipucu_;

    durum_ = new QLabel(form);
    durum_->setObjectName(QStringLiteral("durum"));
    durum_->setWordWrap(true);
    durum_->setTextFormat(Qt::PlainText);
    form_dikey->addWidget(durum_);
    _durum_yaz(QString());

    auto* onay_satiri = new QHBoxLayout;
    onay_satiri->addStretch(1);
    onay_ = new QPushButton(form);
    onay_->setObjectName(QStringLiteral("onay"));
    onay_->setStyleSheet(ilk_kurulum_ic::ana_dugme_sayfasi(9));
    onay_->setCursor(Qt::PointingHandCursor);
    onay_satiri->addWidget(onay_);
    // Below the scrolling part: on a low screen the confirm button stays in view.
    auto* onay_kabi = new QWidget(this);
    onay_kabi->setObjectName(QStringLiteral("onaykabi"));
    onay_satiri->setContentsMargins(0, 0, 0, 0);
    // Setting the layout also makes the button a child of this container, although it was created
    // with the form as its parent. That takes it out of the scrolling page.
    onay_kabi->setLayout(onay_satiri);
    dikey->addWidget(onay_kabi);
    surum_ = new QLabel(form);
    surum_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    surum_->setStyleSheet(QStringLiteral("color: #b0aea6; font-size: 11px;"));
    form_dikey->addWidget(surum_);
    form_dikey->addStretch(1);
    adimlar_->addWidget(form);

    connect(onay_, &QPushButton::clicked, this, &IlkKurulumPenceresi::onayla);
    connect(dil_kutusu_, &QComboBox::currentIndexChanged, this, [this] { _dili_degistir(dil_kutusu_->secili_dil()); });
    connect(var_olan_, &QCheckBox::toggled, this, [this] { var_olan_degisti(); });

    // Nothing chosen at first: the user picks the currency.
    para_->secenekleri_koy(para_birimi::kurulum_secenekleri());
    para_->setCurrentIndex(-1);
    // Must come after all widgets and label records exist, since it writes to each of them. It
    // also fills the set-up type box for the first time.
    metinleri_yaz();

    // A computer whose language was ever chosen goes straight to the form.
    const bool form_ile = ceviri::dil_secilmis_mi();
    adimlar_->setCurrentIndex(form_ile ? FORM_ADIMI : DIL_ADIMI);
    // Set by hand because the page was chosen before the signal below was connected; from then on
    // currentChanged keeps the button's visibility in step with the page.
    onay_kabi->setVisible(form_ile);
    connect(adimlar_, &QStackedWidget::currentChanged, onay_kabi, [onay_kabi](int i) { onay_kabi->setVisible(i == FORM_ADIMI); });
    // Return presses the dialog's default button, so the default has to belong to the page in
    // view; _dil_adimini_gec() hands it over later.
    devam_->setDefault(!form_ile);
    onay_->setDefault(form_ile);
    if (form_ile)
        firma_->setFocus();
    _boyu_ayarla();
}

// Creates the label without text and records the untranslated `metin` with it, so that
// metinleri_yaz() can translate it anew for each language. The pointer is kept, not copied: it
// must outlive the dialog, as a string literal does.
QLabel* IlkKurulumPenceresi::etiket_ekle(int satir, const char* metin, QWidget* alan, bool zorunlu)
{
    auto* e = new QLabel(alan->parentWidget());
    e->setStyleSheet(QStringLiteral("font-size: 13px;"));
    e->setBuddy(alan);
    izgara_duzeni_->addWidget(e, satir, 0);
    etiketler_.append({e, metin, zorunlu});
    return e;
}

int IlkKurulumPenceresi::adim() const
{
    return adimlar_->currentIndex();
}

// Can be run any number of times: it overwrites texts and refills boxes, but leaves what the user
// typed in the line edits alone.
void IlkKurulumPenceresi::metinleri_yaz()
{
    setWindowTitle(UYGULAMA_ADI + QStringLiteral(" — ") + C("İlk kurulum"));
    const bool sagdan = ceviri::sagdan_sola_mi();
    setLayoutDirection(sagdan ? Qt::RightToLeft : Qt::LeftToRight);
    // Room between the fields and a scroll bar on the line-end side.
    form_duzeni_->setContentsMargins(sagdan ? 10 : 0, 0, sagdan ? 0 : 10, 0);
    dil_basligi_->setText(C("Program dilini seçin"));
    devam_->setText(C("Devam"));
    _aciklamayi_yaz();
    for (const Etiket& e : etiketler_) {
        if (e.zorunlu) {
            // The star and the tooltip as the shared required mark writes them.
            std::unique_ptr<QLabel> ornek(zorunlu_etiket(C(e.metin)));
            // The sample label has no parent and is only read; the unique_ptr deletes it at the
            // end of this block.
            e.etiket->setText(ornek->text());
            e.etiket->setToolTip(ornek->toolTip());
            e.etiket->setTextFormat(Qt::RichText);
        } else {
            e.etiket->setText(C(e.metin));
        }
    }
    // The list mixes labels, fields and the hint. A widget on which `zorunlu` was never set reads
    // as false and is passed over.
    for (QWidget* alan : yeni_isletme_alanlari_)
        if (alan->property("zorunlu").toBool())
            zorunlu_isaretle(alan);
    adres_->setPlaceholderText(C("https://sunucu.ornek.com"));
    var_olan_etiketi_->setText(C("İşletmem bu sunucuda zaten kurulu: yalnızca bağlan"));
    var_olan_->setAccessibleName(var_olan_etiketi_->text());
    firma_->setPlaceholderText(C("Örn. Yılmaz Sebze Meyve Ltd. Şti."));
    parola_->setPlaceholderText(C("4 rakam"));
    ipucu_->setText(C("Bu şifre hem ana programı hem de kasiyer terminalini açar. Personeliniz için ayrı kullanıcı ve "
                      "şifreleri programın içinden, Tanımlar → Kullanıcılar bölümünden ekleyebilirsiniz."));
    onay_->setText(C("Kurulumu tamamla"));
    surum_->setText(C("Sürüm {no}", {{QStringLiteral("no"), SURUM}}));

    // The boxes are refilled in the new language and keep their choice.
    const QString para = para_->kod();
    para_->secenekleri_koy(para_birimi::kurulum_secenekleri());
    if (para.isEmpty())
        para_->setCurrentIndex(-1);
    para_->setPlaceholderText(C("Seçin"));
    // The box is empty on the first run, so its index is -1 and the first face, "ana", is taken.
    // Later the value is carried over, not the text, which changes with the language: "kasiyer" is
    // found again at index 1.
    const QString mod = mod_->currentIndex() >= 0 ? mod_->currentData().toString() : KURULUM_MODLARI.first().second;
    {
        const QSignalBlocker sessiz(mod_);
        mod_->clear();
        for (const auto& [metin, deger] : KURULUM_MODLARI)
            mod_->addItem(C(metin), deger);
        mod_->setCurrentIndex(std::max(0, mod_->findData(mod)));
    }
}

void IlkKurulumPenceresi::_aciklamayi_yaz()
{
    // The line over the form says what the choice below it does: a business set up with its
    // administrator, or only the address of one already set up (the login comes next).
    aciklama_->setText(var_olan_->isChecked()
                           ? C("Bu bilgisayarı ilk kez hazırlıyorsunuz. İşletmenizin kurulu olduğu sunucunun adresini girin: program "
                               "yalnızca bu sunucuya bağlanır, yeni bir işletme ya da kullanıcı açmaz. Ardından kendi kullanıcınızla "
                               "giriş yaparsınız.")
                           : C("Bu bilgisayarı ilk kez hazırlıyorsunuz. Sunucu adresini, işletmenizi ve programa girecek "
                               "yöneticiyi belirleyin."));
}

// The fields of a new business are hidden, not cleared: unticking the box brings back what was
// typed. While they are hidden, onayla() neither checks nor sends them.
void IlkKurulumPenceresi::var_olan_degisti()
{
    const bool yeni = !var_olan_->isChecked();
    for (QWidget* w : yeni_isletme_alanlari_)
        w->setVisible(yeni);
    _aciklamayi_yaz();
    _durum_yaz(QString());
    _boyu_ayarla();
}

// An empty text hides the label, so it takes no room in the form. The window is not resized here;
// that is left to the caller.
void IlkKurulumPenceresi::_durum_yaz(const QString& metin, const QString& renk)
{
    durum_->setText(metin);
    durum_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(renk));
    durum_->setProperty("renk", renk);
    durum_->setVisible(!metin.isEmpty());
}

void IlkKurulumPenceresi::_dil_adimini_gec()
{
    // The language shown is the choice, also when no flag was pressed.
    if (!ceviri::dil_secilmis_mi())
        ceviri::dili_kaydet(ceviri::etkin_dil());
    // This change of page also brings up the confirm button, through the currentChanged connection
    // made in the constructor.
    adimlar_->setCurrentIndex(FORM_ADIMI);
    devam_->setDefault(false);
    onay_->setDefault(true);
    firma_->setFocus();
    _boyu_ayarla();
}

void IlkKurulumPenceresi::_dili_sec(const QString& kod)
{
    dili_uygula(kod, true);
}

void IlkKurulumPenceresi::_dili_degistir(const QString& kod)
{
    dili_uygula(kod, false);
}

// The order matters: the language is loaded before the client is told the active one and before
// metinleri_yaz() looks up its texts. An empty code changes nothing.
void IlkKurulumPenceresi::dili_uygula(const QString& kod, bool izgaradan)
{
    if (kod.isEmpty())
        return;
    ceviri::dili_kaydet(kod);
    ceviri::yukle(kod);
    // Server messages come in the new language from the next request on.
    api.dili_ayarla(ceviri::etkin_dil());
    if (izgaradan) {
        // Setting the box would otherwise emit currentIndexChanged and come back here through
        // _dili_degistir(), doing the whole change twice. A choice made in the box itself needs no
        // such update.
        const QSignalBlocker sessiz(dil_kutusu_);
        dil_kutusu_->dili_sec(kod);
    }
    metinleri_yaz();
    _boyu_ayarla();
}

void IlkKurulumPenceresi::onayla()
{
    // A second press during an attempt is dropped, and so is a confirmation arriving while the
    // language page is showing.
    if (mesgul_ || adim() != FORM_ADIMI)
        return;
    const bool yeni = !var_olan_->isChecked();
    const QString firma = firma_->text().trimmed();
    const QString ad_soyad = ad_soyad_->text().trimmed();
    const QString eposta = eposta_->text().trimmed();
    const QString kullanici_adi = kullanici_adi_->text().trimmed();
    const QString parola = parola_->text();   // never trimmed
    const QString mod = mod_->currentData().toString();
    if (yeni) {
        // Shows one message and leads the user to its field. It returns nothing, so `return
        // hata(...)` ends the attempt at the first failed check. Empty fields are reported first,
        // in form order, and only then a malformed e-mail address or password.
        auto hata = [this](const QString& metin, QWidget* odak) {
            _durum_yaz(metin, durum_rengi::HATA);
            gorunur_yap(odak);
            odak->setFocus();
        };
        if (firma.isEmpty())
            return hata(C("Firma adını girin."), firma_);
        if (para_->kod().isEmpty())
            return hata(C("Para birimini seçin."), para_);
        if (ad_soyad.isEmpty())
            return hata(C("Ad ve soyadınızı girin."), ad_soyad_);
        if (eposta.isEmpty())
            return hata(C("E-posta adresinizi girin."), eposta_);
        if (kullanici_adi.isEmpty())
            return hata(C("Kullanıcı adı belirleyin."), kullanici_adi_);
        if (parola.isEmpty())
            return hata(C("Parola belirleyin."), parola_);
        if (!ilk_kurulum_ic::eposta_gecerli(eposta))
            return hata(C("Geçerli bir e-posta adresi girin."), eposta_);
        if (!ilk_kurulum_ic::parola_gecerli(parola))
            return hata(C("Parola 4 rakam olmalı."), parola_);
    }
    const QString adres = adres_->text().trimmed();
    // An empty field keeps the client's present address, and an unchanged one is not asked about
    // again. If the user declines the warning, the client is left as it was and no request is
    // sent.
    if (!adres.isEmpty() && adres != api.adres.al()) {
        if (!sifresiz_adresi_onayla(this, adres)) {
            gorunur_yap(adres_);
            adres_->setFocus();
            return;
        }
        api.adres_degistir(adres);
    }

    mesgul_ = true;
    onay_->setEnabled(false);
    _durum_yaz(yeni ? C("İşletme oluşturuluyor...") : C("Sunucu denetleniyor..."));
    durum_->repaint();   // the call below holds the UI thread
    try {
        if (yeni)
            api.ilk_kurulum(QJsonObject{{QStringLiteral("firma_adi"), firma},
                                        {QStringLiteral("ana_para_birimi"), para_->kod()},
                                        {QStringLiteral("ad_soyad"), ad_soyad},
                                        {QStringLiteral("email"), eposta},
                                        {QStringLiteral("kullanici_adi"), kullanici_adi},
                                        {QStringLiteral("sifre"), parola},
                                        {QStringLiteral("kurulum_modu"), mod}});
        else
            api.saglik_kontrolu();
    } catch (const std::exception& h) {
        // When the server answered with a detail, that text is shown, such as its reason for
        // refusing the data. Other failures, including a status without a detail, get the general
        // message about address and connection.
        const auto* d = dynamic_cast<const DurumHatasi*>(&h);
        _durum_yaz(d && !d->detay().isNull() ? hata_metni(h)
                                              : C("Sunucuya ulaşılamadı. Adresi ve internet bağlantınızı kontrol edin."),
                   durum_rengi::HATA);
        // The dialog stays open with its fields as typed, and both locks are released so that the
        // user can correct them and try again.
        mesgul_ = false;
        onay_->setEnabled(true);
        _boyu_ayarla();
        gorunur_yap(nullptr);
        return;
    }
    mesgul_ = false;
    // Reached only when the call did not throw. Storing the face earlier would mark the computer
    // as set up after a failed attempt.
    calisma_modunu_ayarla(mod);
    accept();
}

void IlkKurulumPenceresi::gorunur_yap(QWidget* alan)
{
    // On a low screen the form scrolls: the message, then the field it is about, come
    // into view (the field wins when both do not fit).
    if (QWidget* adim = adimlar_->currentWidget(); adim && adim->layout())
        adim->layout()->activate();
    // The page's layout is activated first because a message that has just appeared moves the
    // widgets below it; scrolling before that would aim at old positions.
    kaydirma_->ensureWidgetVisible(durum_);
    if (alan)
        kaydirma_->ensureWidgetVisible(alan);
}

// The tallest the scroll area may be. `oda` is what the window needs around it: a frame of 700
// with a scroll area of 520 gives 180, which leaves 588 on a screen of 768. An implausible
// difference is replaced by ILK_ACILIS_PAYI, and the result never drops below 200.
int IlkKurulumPenceresi::_kaydirma_butcesi() const
{
    int oda = frameGeometry().height() - kaydirma_->height();
    if (oda <= 0 || oda >= alan_.height())
        oda = ILK_ACILIS_PAYI;
    return std::max(200, alan_.height() - oda);
}

void IlkKurulumPenceresi::_boyu_ayarla()
{
    QWidget* simdiki = adimlar_ ? adimlar_->currentWidget() : nullptr;
    if (!simdiki)
        return;
    // Only the current step counts for the stack's size.
    for (int i = 0; i < adimlar_->count(); ++i) {
        QWidget* w = adimlar_->widget(i);
        // A stacked widget takes its size from its largest page, hidden ones included; Ignored
        // takes the others out, or the short language page would be as tall as the form.
        w->setSizePolicy(w == simdiki ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                         w == simdiki ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    adimlar_->adjustSize();
    const QMargins kenar = layout()->contentsMargins();
    // Before the window is shown its width is not settled yet, so the intended one is used. At 520
    // with side margins of 28 the inner width is 520 - 28 - 28 - 20 = 444.
    const int pencere = isVisible() ? width() : GENISLIK;
    const int ic = std::max(200, pencere - kenar.left() - kenar.right() - 20);
    int yukseklik = 0;
    // The largest of three estimates: the plain size hints do not know how often the labels wrap
    // at this width, while heightForWidth() does.
    for (int h : {simdiki->sizeHint().height(), simdiki->minimumSizeHint().height(),
                  simdiki->layout() && simdiki->layout()->hasHeightForWidth() ? simdiki->layout()->heightForWidth(ic) : 0})
        yukseklik = std::max(yukseklik, h);
    if (alan_.isValid())
        yukseklik = std::min(yukseklik, _kaydirma_butcesi());
    // The minimum height is what makes adjustSize() below open the window this far. When the
    // screen limit cut it, the rest of the page is reached by scrolling.
    kaydirma_->setMinimumHeight(yukseklik);
    layout()->activate();
    adjustSize();
    if (alan_.isValid()) {
        // Centres the whole frame, title bar included, to match move(), which places the frame's
        // corner. A frame of 760 on an area of 700 would start about 30 above the top edge, so it
        // is moved down to keep the title bar in reach.
        QRect cerceve = frameGeometry();
        cerceve.moveCenter(alan_.center());
        if (cerceve.top() < alan_.top())
            cerceve.moveTop(alan_.top());
        move(cerceve.topLeft());
    }
}

bool IlkKurulumPenceresi::eventFilter(QObject* nesne, QEvent* olay)
{
    // The type is tested before the cast, as only a mouse event may be read as QMouseEvent.
    // Toggling emits toggled, so var_olan_degisti() runs as for a click on the box itself, and
    // returning true ends the event here.
    if (nesne == var_olan_etiketi_ && olay->type() == QEvent::MouseButtonRelease && var_olan_->isEnabled()
        && static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton) {
        var_olan_->toggle();
        var_olan_->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

void IlkKurulumPenceresi::showEvent(QShowEvent* olay)
{
    // The zero timer lets the event loop place the window first, so that _kaydirma_butcesi()
    // measures a real frame. With `this` as context, the call is dropped if the dialog is
    // destroyed before then.
    QDialog::showEvent(olay);
    // The frame is known once the window is really on the screen.
    QTimer::singleShot(0, this, [this] { _boyu_ayarla(); });
}
