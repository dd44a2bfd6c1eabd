/*
 * Runs the login dialog in two stages with one button: first user and password, then company and
 * warehouse. Opening fills the user list and then checks the server, which decides whether the
 * button is enabled. A successful login switches to the second stage, and starting there puts the
 * chosen company and warehouse into the ApiClient before the dialog is accepted. isyeri_asamasi_
 * tells the stage and mesgul_ blocks a second run while a call is under way. depo_yok_ and
 * depo_hatasi_ keep an empty warehouse list apart from one that could not be fetched.
 */
#include "kabuk/giris_penceresi.h"

#include "api_client.h"
#include "calisma_deposu.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "olcek.h"
#include "parola_kurali.h"
#include "surum.h"
#include "tema.h"
#include "varlik.h"
#include "yazi_yonu.h"
#include "yerel_ayarlar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>

namespace giris_ic {

const QString SON_KULLANICI = QString::fromLatin1(anahtar::SON_KULLANICI);
const QString SON_DEPO = QString::fromLatin1(anahtar::SON_DEPO);

// Ids come as text or as numbers; they are compared as text.
QString id_metni(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // Going through an integer keeps large ids whole: 1234567 gives "1234567", while formatting it
    // as a double with the default six digits would give "1.23457e+06".
    if (v.isDouble())
        return QString::number(v.toVariant().toLongLong());
    return v.toVariant().toString();
}

QString pencere_sayfasi()
{
    // The selectors depend on the object name set in the constructor; under another name none of
    // these rules would apply.
    return QStringLiteral(
        "QDialog#girisPenceresi { background: #ffffff; }"
        "QDialog#girisPenceresi QLineEdit { padding: 9px 11px; font-size: 14px; border: 1px solid #d9d7cf;"
        " border-radius: 8px; background: #ffffff; }"
        "QDialog#girisPenceresi QLineEdit:focus { border: 1px solid #378add; }");
}

QString ana_dugme_sayfasi()
{
    return QStringLiteral("QPushButton { background: %1; color: #ffffff; font-weight: 600; padding: 9px 22px;"
                          " border: none; border-radius: 8px; }"
                          "QPushButton:hover { background: #0d2846; }"
                          "QPushButton:pressed { background: #0a1f37; }"
                          "QPushButton:disabled { background: #9aa6b4; color: #eef1f5; }")
        .arg(tema::LACIVERT);
}

QLabel* yazi(const QString& metin, QWidget* ebeveyn)
{
    auto* l = new QLabel(metin, ebeveyn);
    l->setStyleSheet(QStringLiteral("font-size: 13px;"));
    return l;
}

} // namespace giris_ic

// Gives no value when the file is not found, the width is not positive, the SVG is invalid or the
// pixmap cannot be made, so callers must test the result before using it.
std::optional<QPixmap> marka_pixmap(const QString& dosya_adi, int genislik, double oran)
{
    const QString yol = varlik::yol(dosya_adi);
    if (yol.isEmpty() || genislik <= 0)
        return std::nullopt;
    QSvgRenderer svg(yol);
    if (!svg.isValid())
        return std::nullopt;
    const QSize dogal = svg.defaultSize();
    // The height follows the drawing's proportions: 200 x 100 at width 88 gives 44. At ratio 1.5
    // the pixmap then holds 132 x 66 pixels but still counts as 88 x 44. A default width of zero
    // cannot be divided by and takes height 90.
    const int yukseklik =
        dogal.width() == 0 ? 90 : int(std::floor(double(genislik) * double(dogal.height()) / double(dogal.width())));
    const double o = std::max(1.0, oran);
    QPixmap resim(int(std::floor(genislik * o)), int(std::floor(yukseklik * o)));
    if (resim.isNull())
        return std::nullopt;
    resim.setDevicePixelRatio(o);
    resim.fill(Qt::transparent);
    QPainter boya(&resim);
    boya.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    svg.render(&boya, QRectF(0, 0, genislik, yukseklik));
    // Closed before the return, because the result is built from the pixmap while the local
    // painter still exists.
    boya.end();
    return resim;
}

// The layout comes back without a parent, so the caller has to add it to its own layout. Without a
// picture the emblem label stays as an empty square of the same size, and the heading keeps its
// shape.
QHBoxLayout* marka_basligi(QWidget* ebeveyn, int amblem, int yazi_piksel)
{
    auto* satir = new QHBoxLayout;
    satir->setSpacing(16);
    satir->addStretch(1);
    auto* resim = new QLabel(ebeveyn);
    resim->setObjectName(QStringLiteral("amblem"));
    resim->setFixedSize(amblem, amblem);
    resim->setAlignment(Qt::AlignCenter);
    if (const auto p = marka_pixmap(varlik::AMBLEM_DOSYASI, amblem, ebeveyn ? ebeveyn->devicePixelRatioF() : 1.0))
        resim->setPixmap(*p);
    satir->addWidget(resim);
    auto* marka = new QLabel(ebeveyn);
    marka->setObjectName(QStringLiteral("marka"));
    marka->setTextFormat(Qt::RichText);
    // The brand name is not translated; its two halves carry the two brand colours.
    marka->setText(QStringLiteral("<span style=\"font-size:%1px; font-weight:300; color:%2;\">Tar</span>"
                                  "<span style=\"font-size:%1px; font-weight:700; color:%3;\">velo</span>")
                       .arg(yazi_piksel)
                       .arg(tema::LACIVERT, tema::YESIL));
    satir->addWidget(marka);
    satir->addStretch(1);
    return satir;
}

QString giris_kullanicisi_metni(const QJsonObject& girdi)
{
    return girdi.value(QStringLiteral("ad_soyad")).toString() + QStringLiteral("  (")
        + girdi.value(QStringLiteral("kullanici_adi")).toString() + QLatin1Char(')');
}

// All widgets are built before the last block runs, because loading the users and checking the
// server write to the status label, the button and the server field. The check comes second, so
// its message is the one that remains. The constructor returns only when both calls have answered
// or failed.
GirisPenceresi::GirisPenceresi(ApiClient& api_, QWidget* ebeveyn) : QDialog(ebeveyn), api(api_)
{
    setObjectName(QStringLiteral("girisPenceresi"));
    setWindowTitle(UYGULAMA_ADI + QStringLiteral(" — ") + C("Giriş yap"));
    setModal(true);
    setStyleSheet(giris_ic::pencere_sayfasi());
    // Comes before the fixed width, so that maximumWidth() in the next line already carries the
    // screen's limit.
    olcek::pencereyi_sinirla(this);
    setFixedWidth(std::min(GENISLIK, maximumWidth()));

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(28, 24, 28, 22);
    dikey->setSpacing(14);

    // 1-3. Brand, subtitle, rule.
    dikey->addLayout(marka_basligi(this, 88, 34));
    auto* alt_baslik = new QLabel(C("HAL VE STOK YÖNETİMİ"), this);
    alt_baslik->setObjectName(QStringLiteral("alt_baslik"));
    alt_baslik->setAlignment(Qt::AlignCenter);
    // The window keeps its width: a longer subtitle goes on to a second line.
    alt_baslik->setWordWrap(true);
    QFont f = alt_baslik->font();
    f.setPixelSize(12);
    // Spaced letters would break the joined letters of the Arabic script.
    if (ceviri::alfabe() != u"arap")
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    alt_baslik->setFont(f);
    tema::aksanlar_sigsin(alt_baslik);
    alt_baslik->setStyleSheet(QStringLiteral("color: #888780;"));
    dikey->addWidget(alt_baslik);
    auto* cizgi = new QFrame(this);
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(QStringLiteral("background: #e2e0d9; border: none;"));
    dikey->addWidget(cizgi);

    // 4-7. One grid, so that every label column lines up: user and password, the tick box,
    // company and warehouse (second stage), the server address (hidden until needed).
    auto* izgara = new QGridLayout;
    izgara->setVerticalSpacing(8);
    izgara->setHorizontalSpacing(10);
    izgara->setColumnStretch(1, 1);
    kullanici_kutusu_ = new QComboBox(this);
    kullanici_kutusu_->setObjectName(QStringLiteral("kullanici"));
    kullanici_kutusu_->setMinimumWidth(240);
    sifre_ = new QLineEdit(this);
    sifre_->setObjectName(QStringLiteral("sifre"));
    sifre_->setEchoMode(QLineEdit::Password);
    sifre_->setPlaceholderText(QStringLiteral("••••"));
    sifre_->setMaxLength(GIRIS_AZAMI_HANE);
    // The validator matches the whole text, so a letter anywhere is refused, in pasted text too.
    sifre_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(GIRIS_AZAMI_HANE)), sifre_));
    sifre_->setToolTip(C("4 rakam"));
    izgara->addWidget(giris_ic::yazi(C("Kullanıcı:"), this), 0, 0);
    izgara->addWidget(kullanici_kutusu_, 0, 1);
    izgara->addWidget(giris_ic::yazi(C("Parola:"), this), 1, 0);
    izgara->addWidget(sifre_, 1, 1);
    // Choosing a user leads straight on to the password. In support mode the name is typed in this
    // very box, and an index change must not take the focus away from it.
    connect(kullanici_kutusu_, &QComboBox::currentIndexChanged, this, [this] {
        if (!destek_modu_)
            sifre_->setFocus();
    });

    hatirla_ = new QCheckBox(C("Beni hatırla"), this);
    hatirla_->setObjectName(QStringLiteral("beni_hatirla"));
    izgara->addWidget(hatirla_, 2, 0, 1, 2);

    sirket_kutusu_ = new QComboBox(this);
    sirket_kutusu_->setObjectName(QStringLiteral("sirket"));
    depo_kutusu_ = new QComboBox(this);
    depo_kutusu_->setObjectName(QStringLiteral("depo"));
    // With this policy the size hint follows the entries, and boyu_ayarla relies on that hint to
    // widen the dialog.
    for (QComboBox* kutu : {sirket_kutusu_, depo_kutusu_})
        kutu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Labels stand at 0 and 2, boxes at 1 and 3; the grid code below uses these positions. The
    // list lets the whole group be hidden now and shown together after the login.
    isyeri_alanlari_ = {giris_ic::yazi(C("Şirket:"), this), sirket_kutusu_, giris_ic::yazi(C("Çalışılan depo:"), this),
                        depo_kutusu_};
    izgara->addWidget(isyeri_alanlari_[0], 3, 0);
    izgara->addWidget(sirket_kutusu_, 3, 1);
    izgara->addWidget(isyeri_alanlari_[2], 4, 0);
    izgara->addWidget(depo_kutusu_, 4, 1);
    for (QWidget* w : isyeri_alanlari_)
        w->hide();
    connect(sirket_kutusu_, &QComboBox::currentIndexChanged, this, [this] { depolari_yukle(); });

    sunucu_alani_ = new QLineEdit(api.adres.al(), this);
    sunucu_alani_->setObjectName(QStringLiteral("sunucu_adresi"));
    sunucu_alanlari_ = {giris_ic::yazi(C("Sunucu:"), this), sunucu_alani_};
    izgara->addWidget(sunucu_alanlari_[0], 5, 0);
    izgara->addWidget(sunucu_alani_, 5, 1);
    sunucu_kutusu_goster(false);
    dikey->addLayout(izgara);

    // 8. Status.
    durum_ = new QLabel(this);
    durum_->setObjectName(QStringLiteral("durum"));
    durum_->setWordWrap(true);
    durum_->setTextFormat(Qt::PlainText);
    dikey->addWidget(durum_);
    durum_yaz(QString());

    // 9. The one button of both stages.
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugme_ = new QPushButton(QStringLiteral("  ") + C("Giriş yap"), this);
    dugme_->setObjectName(QStringLiteral("giris_dugmesi"));
    dugme_->setIcon(ikon(QStringLiteral("right-to-bracket"), Qt::white, 16));
    dugme_->setStyleSheet(giris_ic::ana_dugme_sayfasi());
    // Return in a field presses the default button, in both stages; keyPressEvent filters the
    // repeats of a held key.
    dugme_->setDefault(true);
    dugme_->setCursor(Qt::PointingHandCursor);
    dugmeler->addWidget(dugme_);
    dikey->addLayout(dugmeler);
    connect(dugme_, &QPushButton::clicked, this, &GirisPenceresi::dugmeye_basildi);

    // 10. Version.
    auto* surum = new QLabel(C("Sürüm {no}", {{QStringLiteral("no"), SURUM}}), this);
    surum->setObjectName(QStringLiteral("surum"));
    surum->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    surum->setStyleSheet(QStringLiteral("color: #b0aea6; font-size: 11px;"));
    dikey->addWidget(surum);

    auto* sunucu_kisayolu = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")), this);
    connect(sunucu_kisayolu, &QShortcut::activated, this, &GirisPenceresi::sunucu_alanini_ac_kapat);
    auto* destek_kisayolu = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+G")), this);
    connect(destek_kisayolu, &QShortcut::activated, this, &GirisPenceresi::destek_girisi);

    // Opening: the remembered user, the list, the focus, the server.
    const QString son = yerel_ayarlar::metin(ISTEMCI_ALANI, giris_ic::SON_KULLANICI).value_or(QString());
    // The tick mirrors the store: it is on exactly when a name is remembered. Logging in without
    // it deletes that name.
    hatirla_->setChecked(!son.isEmpty());
    kullanicilari_yukle();
    sifre_->setFocus();
    sunucuyu_denetle();
    boyu_ayarla();
}

// True means the address may be used. An address that sifresiz_adres_mi does not flag passes
// without a question; otherwise only "Yes" counts, and closing the box with Escape is a "No". An
// empty address is shown as the default one.
bool sifresiz_adresi_onayla(QWidget* ebeveyn, const QString& adres)
{
    if (!sifresiz_adres_mi(adres))
        return true;
    // Anyone on the way reads the password and the records and may answer in the server's
    // place; the address entry is open to anyone at the computer.
    QMessageBox kutu(QMessageBox::Warning, C("Şifresiz bağlantı"),
                     C("Bağlantı şifrelenmiyor: {adres} adresi https ile başlamıyor. Parolanız ve işletmenizin bütün "
                       "bilgileri ağda açık gider; aynı ağdaki biri bunları okuyabilir ya da sunucunun yerine cevap "
                       "verebilir. Bu adresten program güncellemesi de kurulmaz.\n\nBu adresi yalnızca güvendiğiniz bir "
                       "ağda kullanın. Yine de bu adres kullanılsın mı?",
                       {{QStringLiteral("adres"), adres.trimmed().isEmpty() ? VARSAYILAN_ADRES : adres.trimmed()}}),
                     QMessageBox::Yes | QMessageBox::No, ebeveyn);
    // The message contains an address typed by hand, which must be shown as it is and not read as
    // markup.
    kutu.setTextFormat(Qt::PlainText);
    kutu.setDefaultButton(QMessageBox::No);
    return kutu.exec() == QMessageBox::Yes;
}

void GirisPenceresi::durum_yaz(const QString& metin, const QString& renk)
{
    durum_->setText(metin);
    durum_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(renk));
    // The colour is also kept as a property, so it can be read back without parsing the style
    // sheet.
    durum_->setProperty("renk", renk);
}

// Shows or hides label and field together but leaves the window size alone; callers follow up with
// boyu_ayarla. A hidden field keeps its text, and giris_yap still reads it.
void GirisPenceresi::sunucu_kutusu_goster(bool goster)
{
    for (QWidget* w : sunucu_alanlari_)
        w->setVisible(goster);
}

void GirisPenceresi::boyu_ayarla()
{
    // The workplace boxes show their entries whole: a long company title widens the dialog
    // beyond its usual width, never beyond the screen.
    int genislik = GENISLIK;
    if (isyeri_asamasi_ && layout()) {
        // The widths read in the loop are only current once the layout has placed the widgets just
        // shown or filled.
        layout()->activate();
        // The width outside the box is kept and the box's own width is replaced by what it needs:
        // a dialog of 460 with a box of 300 whose entries need 380 gives 460 - 300 + 380 = 540.
        for (QComboBox* kutu : {sirket_kutusu_, depo_kutusu_})
            genislik = std::max(genislik, width() - kutu->width() + kutu->sizeHint().width());
    }
    // A fixed width is also the maximum: the cap is the screen's, as when the dialog was built.
    setFixedWidth(std::min(genislik, olcek::kullanilabilir_alan(this).width()));
    if (layout())
        layout()->activate();
    adjustSize();
}

void GirisPenceresi::kullanicilari_yukle()
{
    QJsonArray liste;
    try {
        liste = api.giris_kullanicilari();
    } catch (const std::exception&) {
        // No list: the box stays empty and says so below.
    }
    const QString son = yerel_ayarlar::metin(ISTEMCI_ALANI, giris_ic::SON_KULLANICI).value_or(QString());
    {
        // Filling the box changes its index, and the connected handler would move the focus to the
        // password field each time.
        const QSignalBlocker sessiz(kullanici_kutusu_);
        kullanici_kutusu_->clear();
        // The visible text is only for reading; the user name goes in as item data, and that is
        // what the login sends. Entries without a user name are left out.
        for (const QJsonValue& v : liste) {
            const QJsonObject g = v.toObject();
            const QString ad = g.value(QStringLiteral("kullanici_adi")).toString();
            if (!ad.isEmpty())
                kullanici_kutusu_->addItem(giris_kullanicisi_metni(g), ad);
        }
        if (!son.isEmpty()) {
            // A remembered name the server no longer lists is still offered.
            if (kullanici_kutusu_->findData(son) < 0)
                kullanici_kutusu_->addItem(son, son);
            kullanici_kutusu_->setCurrentIndex(kullanici_kutusu_->findData(son));
        }
    }
    // The box is tested, not the call: a remembered name is enough to log in with, so a failed
    // list brings no message then.
    if (kullanici_kutusu_->count() == 0)
        durum_yaz(C("Kullanıcı listesi alınamadı. Sunucu bağlantısını kontrol edin."), durum_rengi::HATA);
}

// Ends in one of three states. Unreachable: the address field opens and the button is off. Client
// too old: the button is off. Otherwise the button is on, the address field is hidden and the
// server's version is shown.
void GirisPenceresi::sunucuyu_denetle()
{
    QJsonObject yanit;
    try {
        yanit = api.saglik_kontrolu();
    } catch (const std::exception&) {
        durum_yaz(C("Sunucuya ulaşılamıyor ({d1}). İnternet bağlantınızı kontrol edin; sorun sürerse aşağıdaki sunucu "
                    "adresini yöneticinize doğrulatın.",
                    {{QStringLiteral("d1"), api.adres.al()}}),
                  durum_rengi::HATA);
        sunucu_kutusu_goster(true);
        // A disabled button also stops giris_yap. The way out is a new address:
        // sunucu_alanini_ac_kapat takes it over and runs this check again.
        dugme_->setEnabled(false);
        boyu_ayarla();
        return;
    }
    // Read through a variant, so a number is accepted as well as text. A missing or empty value
    // becomes "0.0.0", which sets no real minimum.
    QString asgari = yanit.value(QStringLiteral("asgari_istemci_surumu")).toVariant().toString().trimmed();
    if (asgari.isEmpty())
        asgari = QStringLiteral("0.0.0");
    if (surum_karsilastir(SURUM, asgari) < 0) {
        // No update is started from here: the update window belongs to the main window.
        durum_yaz(C("Bu sürüm ({SURUM}) artık desteklenmiyor. Sunucu en az {asgari} istiyor. Lütfen programı güncelleyin.",
                    {{QStringLiteral("SURUM"), SURUM}, {QStringLiteral("asgari"), asgari}}),
                  durum_rengi::HATA);
        dugme_->setEnabled(false);
        return;
    }
    // An earlier check against another address may have switched the button off, so success has to
    // switch it on again.
    dugme_->setEnabled(true);
    sunucu_kutusu_goster(false);
    QString surum = yanit.value(QStringLiteral("surum")).toVariant().toString();
    if (surum.isEmpty())
        surum = QStringLiteral("?");
    durum_yaz(C("Sunucu bağlı · sürüm {d1}", {{QStringLiteral("d1"), surum}}), durum_rengi::BASARI);
    boyu_ayarla();
}

// Works as a two-step switch: the first press opens the field, the next one applies its text and
// closes it. An unchanged address closes the field without a question or a server call.
void GirisPenceresi::sunucu_alanini_ac_kapat()
{
    // After the login the session belongs to this server: the address stays.
    if (isyeri_asamasi_ || mesgul_)
        return;
    // isHidden() tells the field's own state; isVisible() would also be false whenever the dialog
    // itself is not on screen.
    if (sunucu_alani_->isHidden()) {
        sunucu_kutusu_goster(true);
        sunucu_alani_->setFocus();
        boyu_ayarla();
        return;
    }
    const QString yeni = sunucu_alani_->text().trimmed();
    if (yeni != api.adres.al() && !sifresiz_adresi_onayla(this, yeni)) {
        // The field stays open with the typed address, to be corrected.
        sunucu_alani_->setFocus();
        return;
    }
    sunucu_kutusu_goster(false);
    if (yeni != api.adres.al()) {
        api.adres_degistir(yeni);
        // The field takes the address as the client now holds it, because giris_yap compares the
        // two as text and would otherwise see another change.
        sunucu_alani_->setText(api.adres.al());
        // The users of the new server, then its check (which writes the status last).
        kullanicilari_yukle();
        sunucuyu_denetle();
    }
    boyu_ayarla();
}

// Makes the user box editable so that a name outside the list can be typed. It works once per
// dialog and only before the login; nothing here switches back.
void GirisPenceresi::destek_girisi()
{
    if (destek_modu_ || isyeri_asamasi_)
        return;
    destek_modu_ = true;
    kullanici_kutusu_->setEditable(true);
    // Under the default policy, Return would add the typed name to the list as an entry without a
    // user name behind it.
    kullanici_kutusu_->setInsertPolicy(QComboBox::NoInsert);
    // No completion: the name typed is the name sent.
    kullanici_kutusu_->setCompleter(nullptr);
    kullanici_kutusu_->clearEditText();
    kullanici_kutusu_->lineEdit()->setPlaceholderText(C("Kullanıcı adı"));
    kullanici_kutusu_->setFocus();
    // A refused version (or an unreachable server) keeps its message: the login stays
    // impossible, and the user must go on seeing why.
    if (!dugme_->isEnabled())
        return;
    durum_yaz(C("Destek girişi"), durum_rengi::DESTEK);
}

void GirisPenceresi::keyPressEvent(QKeyEvent* olay)
{
    // A held Return repeats its key press; only the real press counts.
    if ((olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) && olay->isAutoRepeat()) {
        // The event ends here and never reaches the default button. Otherwise a Return held during
        // the login could go on to press "Başla" in the second stage.
        olay->accept();
        return;
    }
    QDialog::keyPressEvent(olay);
}

void GirisPenceresi::dugmeye_basildi()
{
    if (isyeri_asamasi_)
        basla();
    else
        giris_yap();
}

void GirisPenceresi::giris_yap()
{
    if (isyeri_asamasi_ || mesgul_ || !dugme_->isEnabled())
        return;
    QString ad;
    if (destek_modu_) {
        // Typed text is sent trimmed. If it equals an entry's visible text, the user name stored
        // with that entry replaces it below: "Ad Soyad  (ad1)" sends "ad1".
        ad = kullanici_kutusu_->currentText().trimmed();
        // An entry picked from the list in support mode still sends its user name.
        const int i = kullanici_kutusu_->findText(kullanici_kutusu_->currentText());
        if (i >= 0 && !kullanici_kutusu_->itemData(i).toString().isEmpty())
            ad = kullanici_kutusu_->itemData(i).toString();
    } else {
        ad = kullanici_kutusu_->currentData().toString();
    }
    if (ad.isEmpty()) {
        durum_yaz(C("Listeden kullanıcı seçin."), durum_rengi::HATA);
        return;
    }
    const QString sifre = sifre_->text();
    if (sifre.isEmpty()) {
        durum_yaz(C("Parolanızı girin."), durum_rengi::HATA);
        return;
    }
    const QString adres = sunucu_alani_->text().trimmed();
    // An address edited in the open field counts even if the shortcut was not pressed again.
    // Unlike the shortcut, this path neither reloads the users nor checks the server: the login
    // itself is the first call to the new address.
    if (adres != api.adres.al()) {
        if (!sifresiz_adresi_onayla(this, adres)) {
            sunucu_kutusu_goster(true);
            sunucu_alani_->setFocus();
            boyu_ayarla();
            return;
        }
        api.adres_degistir(adres);
        sunucu_alani_->setText(api.adres.al());
    }

    // Each return below sets this back. If one did not, later presses of the button would do
    // nothing.
    mesgul_ = true;
    dugme_->setEnabled(false);
    durum_yaz(C("Giriş yapılıyor..."));
    durum_->repaint();   // the call below holds the UI thread
    QJsonObject kayit;
    try {
        kayit = api.giris(ad, sifre);
    } catch (const std::exception& h) {
        // Only a status error that carries a detail shows its own text; any other failure gets the
        // general sentence.
        const auto* d = dynamic_cast<const DurumHatasi*>(&h);
        durum_yaz(d && !d->detay().isNull() ? hata_metni(h) : C("Giriş yapılamadı. Sunucuya ulaşılamıyor olabilir."),
                  durum_rengi::HATA);
        mesgul_ = false;
        dugme_->setEnabled(true);
        // With the old password selected, the next digit typed replaces it.
        sifre_->selectAll();
        sifre_->setFocus();
        return;
    }

    // The password is never stored; a developer account's name never either.
    if (kayit.value(QStringLiteral("gelistirici")).toBool() || !hatirla_->isChecked())
        yerel_ayarlar::sil(ISTEMCI_ALANI, giris_ic::SON_KULLANICI);
    else
        yerel_ayarlar::yaz(ISTEMCI_ALANI, giris_ic::SON_KULLANICI, ad);

    if (kayit.value(QStringLiteral("sirketler")).toArray().isEmpty()) {
        // This login cannot go on: it ends on the server too, so no live token is left behind.
        api.cikis();
        // The message box runs its own event loop. The button is still disabled while it is open,
        // so giris_yap cannot start again although mesgul_ is already false.
        mesgul_ = false;
        QMessageBox::warning(this, C("Şirket yok"),
                             C("Hesabınıza tanımlı şirket bulunamadı. Yöneticinizden şirket ataması yapmasını isteyin."));
        dugme_->setEnabled(true);
        return;
    }
    mesgul_ = false;
    isyeri_asamasina_gec(kayit);
}

// One-way step into the second stage. The flag is set first because boyu_ayarla widens the window
// for the two boxes only when it is on.
void GirisPenceresi::isyeri_asamasina_gec(const QJsonObject& kayit)
{
    isyeri_asamasi_ = true;
    kullanici = kayit;
    kullanici_kutusu_->setEnabled(false);
    sifre_->setEnabled(false);
    hatirla_->hide();
    sunucu_kutusu_goster(false);
    for (QWidget* w : isyeri_alanlari_)
        w->show();
    const QJsonArray sirketler = kayit.value(QStringLiteral("sirketler")).toArray();
    {
        // The first entry added becomes current and would load its warehouses at once. With
        // signals held back, the explicit depolari_yukle below is the only request.
        const QSignalBlocker sessiz(sirket_kutusu_);
        sirket_kutusu_->clear();
        for (const QJsonValue& v : sirketler) {
            const QJsonObject s = v.toObject();
            // The whole company record travels as item data: depolari_yukle takes the id from it,
            // and basla passes it on to the client.
            sirket_kutusu_->addItem(yazi_yonu::kendi_yonunde(s.value(QStringLiteral("unvan")).toString()), QVariant(s));
        }
    }
    sirket_kutusu_->setEnabled(sirket_kutusu_->count() > 1);
    depolari_yukle();
    dugme_->setText(QStringLiteral("  ") + C("Başla"));
    dugme_->setIcon(ikon(QStringLiteral("play"), Qt::white, 16));
    // giris_yap left the button off. It goes on even if the warehouses could not be loaded,
    // because pressing it is how the list is asked for again.
    dugme_->setEnabled(true);
    depo_kutusu_->setFocus();
    boyu_ayarla();
}

// Runs on entering the second stage, on each change of company and as a retry from basla. It
// handles its own errors, so callers learn the outcome from depo_yok_, depo_hatasi_ and the box.
void GirisPenceresi::depolari_yukle()
{
    const int i = sirket_kutusu_->currentIndex();
    if (i < 0)
        return;
    const QJsonObject sirket = sirket_kutusu_->itemData(i).toJsonObject();
    // Both flags describe the current company only, so they are reset before each request.
    depo_yok_ = false;
    depo_hatasi_ = false;
    QJsonArray depolar;
    try {
        // Work starts only in an active warehouse; an inactive one is not offered.
        depolar = etkin_depolar(api.depolar(giris_ic::id_metni(sirket.value(QStringLiteral("id")))));
    } catch (const std::exception& h) {
        // Not knowing the warehouses is not the same as having none.
        depo_hatasi_ = true;
        // Entries of the company chosen before must not stay selectable under the new one.
        depo_kutusu_->clear();
        // The server's text, or the transport's own sentence (no reply is no surprise here).
        const auto* a = dynamic_cast<const ApiHatasi*>(&h);
        const QString neden = a && !dynamic_cast<const DurumHatasi*>(&h) ? a->mesaj() : hata_metni(h);
        durum_yaz(C("Depo listesi alınamadı.") + QLatin1Char('\n') + neden, durum_rengi::HATA);
        boyu_ayarla();
        return;
    }
    depo_kutusu_->clear();
    for (const QJsonValue& v : depolar) {
        const QJsonObject d = v.toObject();
        depo_kutusu_->addItem(yazi_yonu::kendi_yonunde(d.value(QStringLiteral("kod")).toString() + QStringLiteral(" — ")
                                                       + d.value(QStringLiteral("ad")).toString()),
                              QVariant(d));
    }
    if (depolar.isEmpty()) {
        depo_yok_ = true;
        // This entry has no data behind it, so basla sees no warehouse selected and depends on
        // depo_yok_ to let the user in.
        depo_kutusu_->addItem(C("Depo tanımlı değil"));
        durum_yaz(C("Bu şirkette depo tanımlı değil. Girişten sonra Tanımlar > Depo kartlarından ekleyebilirsiniz."),
                  durum_rengi::UYARI);
        boyu_ayarla();
        return;
    }
    const QString son = yerel_ayarlar::metin(ISTEMCI_ALANI, giris_ic::SON_DEPO).value_or(QString());
    if (!son.isEmpty()) {
        // Ids are compared as text, so a stored "7" finds both 7 and "7". If the remembered
        // warehouse is not in this company's list, the first entry stays selected.
        for (int j = 0; j < depo_kutusu_->count(); ++j) {
            if (giris_ic::id_metni(depo_kutusu_->itemData(j).toJsonObject().value(QStringLiteral("id"))) == son) {
                depo_kutusu_->setCurrentIndex(j);
                break;
            }
        }
    }
    durum_yaz(C("Şirket ve depoyu seçip 'Başla' deyin."), durum_rengi::BASARI);
    boyu_ayarla();
}

void GirisPenceresi::basla()
{
    if (!isyeri_asamasi_ || mesgul_)
        return;
    if (depo_hatasi_) {
        // Ask again instead of guessing: a press of "Başla" retries the list.
        mesgul_ = true;
        depolari_yukle();
        mesgul_ = false;
        // Stops here even if the retry worked: the list has only just been filled, and the user
        // should see the warehouse before starting with a second press.
        return;
    }
    const int si = sirket_kutusu_->currentIndex();
    if (si < 0)
        return;
    // An entry without data, or no entry at all, gives an empty object, which counts as nothing
    // selected.
    const QJsonObject depo = depo_kutusu_->currentData().toJsonObject();
    const bool secili = !depo.isEmpty();
    // No selection is accepted only when the company is known to have no warehouse; the user is
    // then warned and goes on without one.
    if (!secili && !depo_yok_) {
        durum_yaz(C("Çalışılacak depo seçin."), durum_rengi::HATA);
        return;
    }
    if (!secili)
        QMessageBox::warning(this, C("Depo yok"),
                             C("Bu şirkette tanımlı depo yok. Programa girebilirsiniz ama stok ve satış ekranları depo "
                               "isteyecek.\n\nİlk iş olarak Tanımlar > Depo kartları bölümünden bir depo ekleyin."));
    // Set before accept(), so the client already holds both when exec() returns. Without a
    // warehouse, aktif_depo is emptied, so no earlier one remains.
    api.aktif_sirket = std::optional<QJsonObject>(sirket_kutusu_->itemData(si).toJsonObject());
    api.aktif_depo = secili ? std::optional<QJsonObject>(depo) : std::optional<QJsonObject>();
    // Starting without a warehouse leaves the remembered id untouched for the next login.
    if (secili)
        yerel_ayarlar::yaz(ISTEMCI_ALANI, giris_ic::SON_DEPO, giris_ic::id_metni(depo.value(QStringLiteral("id"))));
    accept();
}

// Escape and the window's close button both arrive here, while a successful start goes through
// accept() and keeps its session. Before the second stage, or without a token, nothing is ended on
// the server.
void GirisPenceresi::reject()
{
    // Closed after the login: the program ends, and so does the session on the server.
    if (isyeri_asamasi_ && !api.jeton.al().isEmpty())
        api.cikis();
    QDialog::reject();
}
