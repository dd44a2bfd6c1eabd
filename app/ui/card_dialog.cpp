/*
 * Builds a modal form from a list of field descriptions, keeps it in step with the caller's rules
 * while the user edits, and hands the values back as one JSON object. The constructor makes one
 * input per field and stores it in alanlar_; sira_ maps each key to its position there, and every
 * access by key goes through it. A user's change runs through _degisti to the caller's hook, which
 * may change other fields through the public setters. The Save button and Tab in the last field
 * both end in _kaydetmeyi_dene, which accepts the dialog only when nothing objects. sessiz_ keeps
 * changes made by the code from reaching the hook.
 */
#include "card_dialog.h"

#include "enter_tusu.h"

#include "ceviri.h"
#include "form_utils.h"
#include "ikon.h"
#include "bicim.h"
#include "olcek.h"
#include "search_box.h"
#include "tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace card_dialog_ic {

// Blank text becomes JSON null, so "not filled in" has one form for the validation hook and the
// caller: "  Ali " gives "Ali", while "   " gives null.
QJsonValue kirpilmis(const QString& metin)
{
    const QString k = metin.trimmed();
    return k.isEmpty() ? QJsonValue() : QJsonValue(k);
}

// The first match wins when two options hold the same value. -1 means no match and can go straight
// to setCurrentIndex, where it means nothing chosen.
int secenek_sirasi(const SecimSecenekleri& secenekler, const QJsonValue& deger)
{
    for (int i = 0; i < secenekler.size(); ++i)
        if (secenekler.at(i).deger == deger)
            return i;
    return -1;
}

} // namespace card_dialog_ic

// These are the kinds whose input is a QComboBox. secenekleri_ayarla and sec use the cast widget
// without a null check after this test, so a kind added here must also get a combo box in the
// constructor.
bool CardDialog::_secim_turu(const QString& tur)
{
    return tur == QLatin1String("secim") || tur == QLatin1String("secim_zorunlu") || tur == QLatin1String("secim_yazilabilir");
}

// The order matters: the fields come first, then the buttons, and only then the first calls of the
// hook, which may use any field or button of the finished form. The field descriptions are copied
// into alanlar_, so the caller's list need not outlive the call.
CardDialog::CardDialog(const QString& baslik, const QList<KartAlani>& alanlar, const QJsonObject& degerler,
                       QWidget* ust, Dogrulama dogrulama, const QSet<QString>& zorunlu_anahtarlar, Degisince degisince)
    : QDialog(ust), dogrulama_(std::move(dogrulama)), degisince_(std::move(degisince))
{
    using namespace card_dialog_ic;
    olcek::pencereyi_sinirla(this);
    setWindowTitle(baslik);
    setModal(true);
    setMinimumWidth(520);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(20, 16, 20, 16);
    duzen->setSpacing(12);

    auto* baslik_etiketi = new QLabel(baslik, this);
    baslik_etiketi->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: #2c2c2a;"));
    tema::harf_payi_birak(baslik_etiketi);
    duzen->addWidget(baslik_etiketi);

    form_ = new QFormLayout;
    form_->setVerticalSpacing(8);
    form_->setLabelAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    duzen->addLayout(form_);

    bool zorunlu_var = false;
    sessiz_++;   // building the widgets is no change of the user's
    for (const KartAlani& tanim : alanlar) {
        Alan alan;
        alan.tanim = tanim;
        const QJsonValue simdiki = degerler.value(tanim.anahtar);
        const QString& tur = tanim.tur;

        if (tur == QLatin1String("sifre")) {
            auto* satir = new QLineEdit(this);
            satir->setEchoMode(QLineEdit::Password);
            // The pattern also takes an empty or shorter entry, since the user has to pass through
            // those while typing. Insisting on exactly four digits is left to the validation hook.
            satir->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), satir));
            satir->setPlaceholderText(C("4 rakam"));
            satir->setText(deger_metni(simdiki));
            alan.girdi = satir;
        } else if (tur == QLatin1String("coklu_metin")) {
            auto* metin = new QPlainTextEdit(this);
            metin->setMaximumHeight(64);
            metin->setTabChangesFocus(true);   // Tab moves on (and saves in the last field)
            metin->setPlainText(deger_metni(simdiki));
            alan.girdi = metin;
        } else if (_secim_turu(tur)) {
            auto* kutu = new QComboBox(this);
            const bool yazilabilir = tur == QLatin1String("secim_yazilabilir");
            kutu->setEditable(yazilabilir);
            if (yazilabilir)
                kutu->setInsertPolicy(QComboBox::NoInsert);   // typed texts never become options
            // The widget has to be in alan.girdi before _secenekleri_doldur runs, because that
            // method finds the combo box through it.
            alan.girdi = kutu;
            _secenekleri_doldur(alan, tanim.secenekler);
            const int sira = secenek_sirasi(alan.secenekler, simdiki);
            // A stored value that matches an option wins. Without a match only "secim" falls back
            // to its first option; the other two kinds stay unchosen, so "secim_zorunlu" reads as
            // null until the user decides.
            if (sira >= 0)
                kutu->setCurrentIndex(sira);
            else if (tur == QLatin1String("secim") && !alan.secenekler.isEmpty())
                kutu->setCurrentIndex(0);
            else
                kutu->setCurrentIndex(-1);
            // A value no option has is shown as typed text, so opening and saving the form does
            // not lose it.
            if (yazilabilir && sira < 0)
                kutu->setEditText(deger_metni(simdiki));
            const QString anahtar = tanim.anahtar;
            // The lambda keeps its own copy of the key, as the loop's reference is gone when the
            // signal comes. The signal follows the index, so free text that selects no option does
            // not call the hook.
            connect(kutu, &QComboBox::currentIndexChanged, this, [this, anahtar] { _degisti(anahtar); });
        } else if (tur == QLatin1String("onay")) {
            auto* onay = new QCheckBox(this);
            // A real boolean is taken as it is. A missing or null value means unchecked, except
            // for the key "aktif", which starts checked so that a new card is active. Any other
            // type, such as the number 1, gives unchecked.
            onay->setChecked(simdiki.isBool() ? simdiki.toBool() : (simdiki.isUndefined() || simdiki.isNull())
                                                                        && tanim.anahtar == QLatin1String("aktif"));
            const QString anahtar = tanim.anahtar;
            connect(onay, &QCheckBox::toggled, this, [this, anahtar] { _degisti(anahtar); });
            alan.girdi = onay;
        } else if (tur == QLatin1String("arama")) {
            auto* kutu = new AranabilirKutu(AranabilirKutu::varsayilan_ipucu(), this);
            // The records go in before secili_yap below, so the stored id has a list to be found
            // in.
            kutu->kayitlari_ayarla(tanim.arama.kayitlar);
            if (tanim.arama.hata)
                kutu->alinamadi(*tanim.arama.hata, tanim.arama.yukleyici);
            if (!simdiki.isNull() && !simdiki.isUndefined())
                kutu->secili_yap(simdiki);
            const YeniKayitIslevi yeni_ekle = tanim.arama.yeni_ekle;
            if (yeni_ekle) {
                // yeni_ekle may open a card of its own, and this form can be destroyed while that
                // is open. The QPointer then turns null and the result is dropped. A function that
                // returns nothing leaves the field as it was.
                QPointer<AranabilirKutu> k(kutu);
                connect(kutu, &AranabilirKutu::yeni_kayit_istendi, this, [k, yeni_ekle](const QString& metin) {
                    const std::optional<YeniKayit> yeni = yeni_ekle(metin);
                    if (!yeni || !k)
                        return;
                    k->kayitlari_ayarla(yeni->kayitlar);
                    k->secili_yap(yeni->id);
                });
            }
            alan.girdi = kutu;
        } else {
            auto* satir = new QLineEdit(this);
            satir->setText(deger_metni(simdiki));
            alan.girdi = satir;
        }

        // Being required only changes the look here: the label and input are marked and the
        // explanation is added below. No code in this class refuses an empty required field, so
        // the validation hook has to.
        const bool zorunlu = tanim.zorunlu || zorunlu_anahtarlar.contains(tanim.anahtar);
        const QString etiket_metni = tanim.etiket + QLatin1Char(':');
        QLabel* etiket = nullptr;
        if (zorunlu) {
            zorunlu_var = true;
            etiket = zorunlu_etiket(etiket_metni, this);
            zorunlu_isaretle(alan.girdi);
        } else {
            etiket = new QLabel(etiket_metni, this);
        }
        etiket->setBuddy(alan.girdi);
        tema::aksanlar_sigsin(etiket);
        // Labels sit in the middle of one-line inputs, which the sheet makes taller.
        etiket->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        // A multi-line field is left out, as its label would otherwise be stretched to the height
        // of the whole text box.
        if (!qobject_cast<QPlainTextEdit*>(alan.girdi))
            etiket->setMinimumHeight(alan.girdi->sizeHint().height());
        form_->addRow(etiket, alan.girdi);
        // The size before the append is the new field's index: the third field gets 2. Fields are
        // never removed or reordered later, so the stored positions stay valid. Keys should be
        // unique: with a repeated key both rows show, but lookups reach only the later one.
        sira_.insert(tanim.anahtar, int(alanlar_.size()));
        alanlar_.append(alan);
    }
    // The counter is back at zero before the hook runs below, so a hook that calls sec with
    // `sessiz` false sets off the follow-up rules already at opening.
    sessiz_--;

    if (zorunlu_var)
        duzen->addWidget(zorunlu_aciklamasi(this));

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    vazgec_ = new QPushButton(C("Vazgeç"), this);
    vazgec_->setAutoDefault(false);   // Enter never cancels
    enter_tusu::enter_ile_basilmaz(vazgec_);
    kaydet_ = new QPushButton(C("Kaydet"), this);
    kaydet_->setDefault(true);
    dugmeler->addWidget(vazgec_);
    dugmeler->addWidget(kaydet_);
    duzen->addLayout(dugmeler);
    connect(kaydet_, &QPushButton::clicked, this, &CardDialog::_kaydetmeyi_dene);
    connect(vazgec_, &QPushButton::clicked, this, &QDialog::reject);

    // The rules also hold for the values the form opened with.
    if (degisince_)
        for (const Alan& a : std::as_const(alanlar_))
            degisince_(a.tanim.anahtar, this);

    if (!alanlar_.isEmpty()) {
        alanlar_.first().girdi->setFocus();
        // Tab in the last field saves instead of moving on.
        son_girdi_ = alanlar_.last().girdi;
        son_girdi_->installEventFilter(this);
        // In an editable combo box the inner line edit has the keyboard and receives the Tab, so
        // it needs the filter as well.
        if (auto* kutu = qobject_cast<QComboBox*>(son_girdi_); kutu && kutu->lineEdit())
            kutu->lineEdit()->installEventFilter(this);
    }
}

// Row i of the combo box and entry i of alan.secenekler must describe the same option, as values
// are read by index. Clearing and adding items can move the current index and emit signals, so
// callers silence the change and set the index themselves afterwards.
void CardDialog::_secenekleri_doldur(Alan& alan, const SecimSecenekleri& secenekler)
{
    auto* kutu = qobject_cast<QComboBox*>(alan.girdi);
    alan.secenekler = secenekler;
    kutu->clear();
    for (const SecimSecenegi& s : secenekler) {
        if (!s.ikon.isEmpty())
            kutu->addItem(ikon(s.ikon, s.renk.isEmpty() ? QColor(0x1D, 0x27, 0x33) : QColor(s.renk), 16), s.metin);
        else
            kutu->addItem(s.metin);
    }
}

QJsonObject CardDialog::veriler() const
{
    QJsonObject sonuc;
    // An empty field is inserted as null rather than skipped, so its key is still present in the
    // result.
    for (const Alan& a : alanlar_)
        sonuc.insert(a.tanim.anahtar, deger(a.tanim.anahtar));
    return sonuc;
}

// The order of the casts matters: a search box also counts as a QLineEdit, as metin_ayarla shows,
// and must be asked first, or its typed text would be returned instead of the chosen record's id.
QJsonValue CardDialog::deger(const QString& anahtar) const
{
    using namespace card_dialog_ic;
    const auto bulunan = sira_.constFind(anahtar);
    if (bulunan == sira_.constEnd())
        return QJsonValue();
    const Alan& a = alanlar_.at(*bulunan);
    if (auto* onay = qobject_cast<QCheckBox*>(a.girdi))
        return onay->isChecked();
    if (auto* kutu = qobject_cast<AranabilirKutu*>(a.girdi)) {
        const std::optional<QJsonObject> kayit = kutu->secili_kayit();
        return kayit ? kayit->value(QStringLiteral("id")) : QJsonValue();
    }
    if (auto* metin = qobject_cast<QPlainTextEdit*>(a.girdi))
        return kirpilmis(metin->toPlainText());
    if (auto* kutu = qobject_cast<QComboBox*>(a.girdi)) {
        const int sira = kutu->currentIndex();
        if (!kutu->isEditable())
            return sira >= 0 && sira < a.secenekler.size() ? a.secenekler.at(sira).deger : QJsonValue();
        // The index alone is not enough here, since it can still point at an option after the user
        // typed over it. With "Kg" (value 3) chosen and the text changed to "Koli", the result is
        // "Koli", not 3. Checking the current row first also picks the right one when two options
        // show the same text.
        const QString gorunen = kutu->currentText();
        if (sira >= 0 && sira < a.secenekler.size() && a.secenekler.at(sira).metin == gorunen)
            return a.secenekler.at(sira).deger;
        // A text typed exactly as an option shows means that option.
        for (const SecimSecenegi& s : a.secenekler)
            if (s.metin == gorunen)
                return s.deger;
        return kirpilmis(gorunen);
    }
    if (auto* satir = qobject_cast<QLineEdit*>(a.girdi))
        return kirpilmis(satir->text());
    return QJsonValue();
}

void CardDialog::secenekleri_ayarla(const QString& anahtar, const SecimSecenekleri& secenekler, bool koru)
{
    const auto bulunan = sira_.constFind(anahtar);
    if (bulunan == sira_.constEnd() || !_secim_turu(alanlar_.at(*bulunan).tanim.tur))
        return;
    Alan& a = alanlar_[*bulunan];
    auto* kutu = qobject_cast<QComboBox*>(a.girdi);
    const int onceki_sira = kutu->currentIndex();
    const bool secili_vardi = onceki_sira >= 0 && onceki_sira < a.secenekler.size();
    // The old value is copied before refilling, which replaces the list it comes from. With 2
    // chosen out of 1, 2, 3, a new list 2, 5 selects row 0, while 5, 7 leaves nothing chosen. Even
    // a "secim" field is then empty, unlike at opening, where it takes its first option.
    const QJsonValue onceki = secili_vardi ? a.secenekler.at(onceki_sira).deger : QJsonValue();
    const QSignalBlocker sessiz(kutu);
    _secenekleri_doldur(a, secenekler);
    const int yeni_sira = koru && secili_vardi ? card_dialog_ic::secenek_sirasi(a.secenekler, onceki) : -1;
    kutu->setCurrentIndex(yeni_sira);
    if (yeni_sira < 0 && kutu->isEditable())
        kutu->setEditText(QString());
}

void CardDialog::sec(const QString& anahtar, const QJsonValue& deger, bool sessiz)
{
    const auto bulunan = sira_.constFind(anahtar);
    if (bulunan == sira_.constEnd() || !_secim_turu(alanlar_.at(*bulunan).tanim.tur))
        return;
    const Alan& a = alanlar_.at(*bulunan);
    auto* kutu = qobject_cast<QComboBox*>(a.girdi);
    const int sira = card_dialog_ic::secenek_sirasi(a.secenekler, deger);
    // A counter instead of a flag lets silent stretches nest. The combo box still emits its
    // signal, but _degisti ignores it.
    sessiz_++;
    kutu->setCurrentIndex(sira);
    if (sira < 0 && kutu->isEditable())
        kutu->setEditText(QString());
    sessiz_--;
    // Called once and even if the index did not move, so the caller can rely on the rules running.
    // A hook that does this for its own key without a condition would call itself endlessly.
    if (!sessiz)
        _degisti(anahtar);
}

void CardDialog::metin_ayarla(const QString& anahtar, const QString& metin)
{
    QWidget* girdi = alan(anahtar);
    if (auto* kutu = qobject_cast<QComboBox*>(girdi); kutu && kutu->isEditable()) {
        const QSignalBlocker sessiz(kutu);
        // The index is cleared first, because changing it rewrites the edit text and would wipe a
        // text set before. If the text equals an option's text, deger still returns that option's
        // value.
        kutu->setCurrentIndex(-1);
        kutu->setEditText(metin);
    } else if (auto* satir = qobject_cast<QLineEdit*>(girdi); satir && !qobject_cast<AranabilirKutu*>(girdi)) {
        satir->setText(metin);
    }
}

void CardDialog::etkin_ayarla(const QString& anahtar, bool etkin)
{
    if (QWidget* girdi = alan(anahtar))
        girdi->setEnabled(etkin);
}

void CardDialog::gorunur_ayarla(const QString& anahtar, bool gorunur)
{
    if (QWidget* girdi = alan(anahtar))
        form_->setRowVisible(girdi, gorunur);
}

QWidget* CardDialog::alan(const QString& anahtar) const
{
    const auto bulunan = sira_.constFind(anahtar);
    return bulunan == sira_.constEnd() ? nullptr : alanlar_.at(*bulunan).girdi;
}

void CardDialog::_degisti(const QString& anahtar)
{
    // Both the widgets' signals and sec pass through this gate. The hook gets the dialog itself,
    // so it can read and change other fields.
    if (sessiz_ > 0 || !degisince_)
        return;
    degisince_(anahtar, this);
}

// Search fields are checked first, in form order, then the validation hook sees all values. The
// first problem shows its message and ends the attempt with the dialog still open.
void CardDialog::_kaydetmeyi_dene()
{
    for (const Alan& a : std::as_const(alanlar_)) {
        auto* kutu = qobject_cast<AranabilirKutu*>(a.girdi);
        // A disabled search field is exempt, as the user could not correct it. Hiding a field does
        // not exempt it; only etkin_ayarla does.
        if (!kutu || !kutu->isEnabled())
            continue;
        // A list that never came is fetched before saving; without it nothing is saved, so
        // an empty field never stands for a choice that could not be made.
        if (kutu->liste_alinamadi() && !kutu->yeniden_yukle()) {
            // Reached only when the list was missing and a new attempt to fetch it has just failed
            // too. If that attempt succeeds, the save goes on with the check of the typed text.
            QMessageBox::warning(this, C("Kaydedilmedi"),
                                 C("“{alan}” listesi alınamadı; liste gelmeden kayıt yapılamaz.", {{QStringLiteral("alan"), a.tanim.etiket}})
                                     + QStringLiteral("\n") + kutu->liste_hatasi());
            kutu->setFocus();
            return;
        }
        // Typed text that chose nothing is no empty field.
        const QString yazilan = kutu->text().trimmed();
        // Without this stop, deger would return null for such a field and the typed text would be
        // lost silently. Spaces alone count as empty and pass.
        if (!kutu->secili_kayit() && !yazilan.isEmpty()) {
            QMessageBox::information(this, C("Eksik bilgi"),
                                     C("“{alan}” alanına yazılan “{metin}” için listeden bir kayıt seçin ya da alanı boşaltın.",
                                       {{QStringLiteral("alan"), a.tanim.etiket}, {QStringLiteral("metin"), yazilan}}));
            kutu->setFocus();
            return;
        }
    }
    if (dogrulama_) {
        const std::optional<QString> ileti = dogrulama_(veriler());
        if (ileti) {
            QMessageBox::information(this, C("Eksik bilgi"), *ileti);
            return;   // everything the user entered stays as it is
        }
    }
    accept();
}

bool CardDialog::eventFilter(QObject* nesne, QEvent* olay)
{
    // The filter sits on the last input and, for an editable combo box, on its line edit; the
    // ancestor test covers the latter.
    if (olay->type() == QEvent::KeyPress && son_girdi_
        && (nesne == son_girdi_ || (qobject_cast<QWidget*>(nesne) && son_girdi_->isAncestorOf(static_cast<QWidget*>(nesne))))) {
        auto* tus = static_cast<QKeyEvent*>(olay);
        // Shift+Tab does not match, so the user can still go back from the last field.
        if (tus->key() == Qt::Key_Tab && tus->modifiers() == Qt::NoModifier) {
            // A search box without a choice first makes its own; Tab saves once nothing is
            // left to decide.
            if (auto* kutu = qobject_cast<AranabilirKutu*>(son_girdi_); kutu && !kutu->secili_kayit() && kutu->onayla())
                return true;
            _kaydetmeyi_dene();
            // The key is consumed even when the save was refused, so Tab does not move the focus
            // away from the field that _kaydetmeyi_dene may have pointed at.
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}
