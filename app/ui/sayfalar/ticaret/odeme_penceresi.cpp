#include "sayfalar/ticaret/odeme_penceresi.h"

#include "api_client.h"
#include "bekleme_gostergesi.h"
#include "bicim.h"
#include "ceviri.h"
#include "kasiyer/tuslar.h"
#include "liste_etiketi.h"
#include "olcek.h"
#include "sayfalar/ticaret/odeme_satiri.h"
#include "sayi_alani.h"

#include <QCheckBox>
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace odeme_penceresi_ic {
const QString KIRMIZI = QStringLiteral("#b3261e");
const QString YESIL = QStringLiteral("#2E8B6B");
} // namespace odeme_penceresi_ic

OdemePenceresi::OdemePenceresi(ApiClient& api_, const std::optional<Ondalik>& toplam_, const QString& para_birimi_,
                               QWidget* ebeveyn, bool dokunmatik, const QJsonArray& mevcut)
    : QDialog(ebeveyn), api(api_), toplam(toplam_.value_or(Ondalik(0))), para_birimi(para_birimi_), dokunmatik_(dokunmatik)
{
    const double olcu = dokunmatik ? DOKUNMATIK_OLCU : MASA_OLCU;
    olcek::pencereyi_sinirla(this);
    setWindowTitle(C("Ödeme al"));
    setModal(true);
    setMinimumWidth(560);
    setObjectName(QStringLiteral("odemePenceresi"));
    setStyleSheet(QStringLiteral("QDialog#odemePenceresi { background: %1; }").arg(tuslar::ACIK_ZEMIN));

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(24, 20, 24, 20);
    duzen->setSpacing(14);

    baslik_etiketi = new QLabel(_para_metni(C("Toplam: {tutar} {para}"), toplam), this);
    baslik_etiketi->setAlignment(Qt::AlignCenter);
    // The window keeps its width: a text longer than a line goes on to the next.
    baslik_etiketi->setWordWrap(true);
    baslik_etiketi->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 700; color: #12355B;"));
    duzen->addWidget(baslik_etiketi);

    // The list of types is the business's own and can grow: it scrolls, the remaining line
    // and the buttons stay on screen.
    auto* icerik = new QWidget;
    auto* satir_duzeni = new QVBoxLayout(icerik);
    satir_duzeni->setContentsMargins(0, 0, 0, 0);
    satir_duzeni->setSpacing(10);
    for (const auto& [kod, ad] : odeme_secenekleri(api)) {
        auto* s = new OdemeSatiri(kod, ad, olcu, icerik);
        satirlar << s;
        satir_duzeni->addWidget(s);
    }
    satir_duzeni->addStretch(1);
    QScrollArea* kaydirma = olcek::kaydirilabilir(icerik, this);
    // The list is not squeezed for a longer remaining line: the window grows instead, and
    // only a list taller than half the screen scrolls.
    kaydirma->setMinimumHeight(std::min(icerik->sizeHint().height(), olcek::kullanilabilir_alan(this).height() / 2));
    kaydirma->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    duzen->addWidget(kaydirma, 1);

    kalan_etiketi = new QLabel(this);
    kalan_etiketi->setAlignment(Qt::AlignCenter);
    kalan_etiketi->setWordWrap(true);
    duzen->addWidget(kalan_etiketi);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(12);
    vazgec_dugmesi = tuslar::buyuk_dugme(C("Vazgeç"), QStringLiteral("#444441"), QStringLiteral("#e2e0d9"), 60, this);
    kaydet_dugmesi = tuslar::buyuk_dugme(C("Kaydet"), QStringLiteral("#ffffff"), tuslar::YESIL, 60, this);
    vazgec_dugmesi->setAutoDefault(false);
    // Enter in an amount field confirms, and does nothing while the split is incomplete.
    kaydet_dugmesi->setDefault(true);
    connect(vazgec_dugmesi, &QPushButton::clicked, this, &QDialog::reject);
    connect(kaydet_dugmesi, &QPushButton::clicked, this, &OdemePenceresi::_kaydet);
    alt->addWidget(vazgec_dugmesi, 1);
    alt->addWidget(kaydet_dugmesi, 2);
    duzen->addLayout(alt);

    for (OdemeSatiri* s : std::as_const(satirlar)) {
        connect(s->kutucuk, &QCheckBox::toggled, this, &OdemePenceresi::_secim_degisti);
        connect(s->tutar_alani, &QLineEdit::textChanged, this, &OdemePenceresi::_kalani_yaz);
        if (dokunmatik_)
            s->tutar_alani->installEventFilter(this);
    }
    _mevcudu_uygula(mevcut);
    _secim_degisti();
}

QString OdemePenceresi::_para_metni(const QString& sablon, const Ondalik& tutar) const
{
    const QString metin = doldur(sablon, {{QStringLiteral("tutar"), sayi_yaz(tutar, 2)}, {QStringLiteral("para"), para_birimi}});
    // Without a currency code the blank kept for it goes too.
    return para_birimi.isEmpty() ? metin.simplified() : metin;
}

void OdemePenceresi::_mevcudu_uygula(const QJsonArray& mevcut)
{
    for (const QJsonValue& v : mevcut) {
        const QJsonObject giris = v.toObject();
        const QString kod = deger_metni(giris.value(QStringLiteral("odeme_tipi")));
        OdemeSatiri* satir = nullptr;
        for (OdemeSatiri* s : std::as_const(satirlar))
            if (s->kod == kod) {
                satir = s;
                break;
            }
        if (!satir)
            continue;   // a type no longer offered
        satir->kutucuk->setChecked(true);
        satir->tutar_alani->setText(sayi_yaz(sayi_oku(giris.value(QStringLiteral("tutar"))).value_or(Ondalik(0)), 2));
        satir->otomatik = false;
    }
}

void OdemePenceresi::_secim_degisti()
{
    int secili = 0;
    for (const OdemeSatiri* s : std::as_const(satirlar))
        secili += s->secili() ? 1 : 0;
    for (OdemeSatiri* s : std::as_const(satirlar)) {
        const bool tek = s->secili() && secili == 1;
        s->tutar_alani->setEnabled(s->secili() && !tek);
        if (!s->secili()) {
            s->tutar_alani->clear();
            s->otomatik = false;
        } else if (tek) {
            if (s->tutar() != toplam)
                s->tutari_yaz(sayi_yaz(toplam, 2));
        } else if (s->otomatik) {
            // A second type was added: the whole total no longer stands in the first one.
            s->tutar_alani->clear();
            s->otomatik = false;
        }
    }
    _kalani_yaz();
}

void OdemePenceresi::_kalani_yaz()
{
    using namespace odeme_penceresi_ic;
    QString metin;
    bool tamam = false;
    Ondalik odenen(0);
    int secili = 0;
    bool eksik = false;
    for (const OdemeSatiri* s : std::as_const(satirlar)) {
        if (!s->secili())
            continue;
        ++secili;
        const Ondalik t = s->tutar();
        eksik = eksik || t <= Ondalik(0);
        odenen += t;
    }
    const Ondalik kalan = toplam - odenen;
    if (secili == 0)
        metin = C("Ödeme yöntemi seçin.");
    else if (eksik)
        metin = C("Seçtiğiniz yöntemlerden birine tutar girilmedi.");
    else if (kalan.sifir_mi()) {
        metin = C("Tutar tamamlandı.");
        tamam = true;
    } else if (kalan < Ondalik(0))
        metin = _para_metni(C("{tutar} {para} fazla girildi."), -kalan);
    else
        metin = _para_metni(C("{tutar} {para} kaldı."), kalan);
    kalan_etiketi->setText(metin);
    kalan_etiketi->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: %1;").arg(tamam ? YESIL : KIRMIZI));
    kaydet_dugmesi->setEnabled(tamam);
    // A line that now takes more lines makes the window taller, within the screen; the
    // window's minimum size does not count a wrapped text's height.
    if (isVisible() && layout()) {
        layout()->activate();
        const int gerekli = layout()->totalHeightForWidth(width());
        const int tavan = olcek::kullanilabilir_alan(this).height() - (frameGeometry().height() - height());
        if (gerekli > height())
            resize(width(), std::min(gerekli, std::max(tavan, height())));
    }
}

void OdemePenceresi::_kaydet()
{
    Ondalik odenen(0);
    bool secili = false;
    for (const OdemeSatiri* s : std::as_const(satirlar))
        if (s->secili()) {
            secili = true;
            odenen += s->tutar();
        }
    if (!secili || !(toplam - odenen).sifir_mi() || !kaydet_dugmesi->isEnabled())
        return;
    QJsonArray l;
    for (const OdemeSatiri* s : std::as_const(satirlar))
        if (s->secili())
            l.append(QJsonObject{{QStringLiteral("odeme_tipi"), s->kod}, {QStringLiteral("tutar"), s->tutar().sade_metin()}});
    sonuc = l;
    // The caller saves as soon as the window closes, holding the UI thread: for as long as
    // the window still shows on screen, it shows the save under way.
    kaydet_dugmesi->setEnabled(false);
    kaydet_dugmesi->setText(bekleme_gostergesi::metin());
    repaint();
    accept();
}

bool OdemePenceresi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (dokunmatik_ && (olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::MouseButtonRelease
                        || olay->type() == QEvent::MouseButtonDblClick)) {
        for (OdemeSatiri* s : std::as_const(satirlar)) {
            if (s->tutar_alani != nesne || !s->tutar_alani->isEnabled())
                continue;
            // A tap (touch arrives here as a synthesised mouse press and release) opens the
            // pad once, after the release is done with; nothing is typed in place.
            if (olay->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton)
                QTimer::singleShot(0, s, [this, s] { _tus_takimini_ac(s); });
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

void OdemePenceresi::_tus_takimini_ac(OdemeSatiri* satir)
{
    // Money: two decimals, as the split is checked to the cent.
    const auto girilen = SayiGirisPenceresi::al(satir->kutucuk->text(), satir->tutar_alani->text(), true, para_birimi, this, 2);
    if (!girilen)
        return;
    satir->tutar_alani->setText(girilen->isEmpty() ? QString() : grupla(*girilen));
    satir->otomatik = false;
}
