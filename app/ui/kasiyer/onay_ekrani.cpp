/*
 * Shows a saved sale, offers its receipt's outputs and leaves for home when the countdown runs
 * out. Showing a sale stores it, refreshes the texts and restarts a one-second timer; each button
 * stops that timer before doing its work. The receipt is built anew from the stored sale for each
 * print, PDF or Excel. Print jobs are followed by the sale's key, apart from the sale on show, so
 * a job may end after the screen has moved on. Where to go next is only signalled, never decided
 * here.
 */
#include "kasiyer/onay_ekrani.h"

#include "api_client.h"
#include "bicim.h"
#include "ceviri.h"
#include "kasiyer/satis_fisi.h"
#include "kasiyer/tuslar.h"
#include "kasiyer_ayarlari.h"
#include "yazi_yonu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace onay_ekrani_ic {

// The key under which a sale's print job is followed: its id or, when that is missing or empty,
// its receipt number. Going through a variant lets a numeric id serve as well as a text one.
QString anahtar(const QJsonObject& fatura)
{
    const QString id = fatura.value(QStringLiteral("id")).toVariant().toString();
    return id.isEmpty() ? fatura.value(QStringLiteral("fis_no")).toVariant().toString() : id;
}

// Adds only the leading stretch. The caller adds its buttons and then a second stretch; without
// that one the row would sit at the right edge instead of the middle.
QHBoxLayout* ortali_sira(int aralik)
{
    auto* sira = new QHBoxLayout;
    sira->setSpacing(aralik);
    sira->addStretch();
    return sira;
}

} // namespace onay_ekrani_ic

OnayEkrani::OnayEkrani(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace tuslar;
    setObjectName(QStringLiteral("onayEkrani"));
    // A QWidget subclass paints a style sheet background only with this attribute; the name in the
    // selector keeps the colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#onayEkrani { background: #f4f6f8; }"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(60, 40, 60, 34);
    dikey->addStretch();

    tik = new QLabel(QStringLiteral("✓"), this);
    tik->setFixedSize(180, 180);
    tik->setAlignment(Qt::AlignCenter);
    // A radius of 90 px, half the fixed side of 180, turns the square label into a circle.
    tik->setStyleSheet(QStringLiteral("background: %1; color: white; font-size: 108px; border-radius: 90px;").arg(YESIL));
    dikey->addWidget(tik, 0, Qt::AlignHCenter);
    dikey->addSpacing(26);

    baslik = new QLabel(C("Satış kaydedildi"), this);
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: 700; color: %1;").arg(LACIVERT));
    dikey->addWidget(baslik);

    ozet = new QLabel(this);
    ozet->setTextFormat(Qt::PlainText);   // the receipt number and the customer's name from the server
    ozet->setAlignment(Qt::AlignCenter);
    ozet->setStyleSheet(QStringLiteral("font-size: 18px; color: %1;").arg(GRI));
    dikey->addWidget(ozet);

    rozet = new QLabel(this);
    rozet->setAlignment(Qt::AlignCenter);
    rozet->setStyleSheet(QStringLiteral("background: #fdf3d8; color: #8a6d1a; font-size: 15px; font-weight: 600; "
                                        "border-radius: 12px; padding: 10px;"));
    rozet->hide();
    dikey->addWidget(rozet, 0, Qt::AlignHCenter);

    yazdirma_durumu = new QLabel(this);
    yazdirma_durumu->setAlignment(Qt::AlignCenter);
    yazdirma_durumu->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 600; padding-top: 10px;").arg(LACIVERT));
    yazdirma_durumu->hide();
    dikey->addWidget(yazdirma_durumu);
    dikey->addSpacing(34);

    auto* sira1 = onay_ekrani_ic::ortali_sira(16);
    yazdir_dugmesi = buyuk_dugme(C("🖨  Fiş yazdır"), QStringLiteral("#ffffff"), LACIVERT, 78, this);
    yazdir_dugmesi->setMinimumWidth(250);
    yeni_dugmesi = buyuk_dugme(C("＋  Yeni satış"), QStringLiteral("#ffffff"), YESIL, 78, this);
    yeni_dugmesi->setMinimumWidth(250);
    sira1->addWidget(yazdir_dugmesi);
    sira1->addWidget(yeni_dugmesi);
    sira1->addStretch();
    tek_boyda(sira1);
    dikey->addLayout(sira1);
    dikey->addSpacing(12);

    auto* sira2 = onay_ekrani_ic::ortali_sira(16);
    pdf_dugmesi = buyuk_dugme(C("PDF olarak kaydet"), QStringLiteral("#444441"), QStringLiteral("#e9ecf0"), 54, this);
    pdf_dugmesi->setMinimumWidth(210);
    excel_dugmesi = buyuk_dugme(C("Excel olarak kaydet"), QStringLiteral("#444441"), QStringLiteral("#e9ecf0"), 54, this);
    excel_dugmesi->setMinimumWidth(210);
    sira2->addWidget(pdf_dugmesi);
    sira2->addWidget(excel_dugmesi);
    sira2->addStretch();
    tek_boyda(sira2);
    dikey->addLayout(sira2);
    dikey->addSpacing(14);

    don_dugmesi = buyuk_dugme(C("⌂  Ana ekrana dön"), QStringLiteral("#444441"), QStringLiteral("#e9ecf0"), 60, this);
    // As wide as the row above at its minimum: two buttons of 210 and the gap of 16 make 436.
    don_dugmesi->setMinimumWidth(436);
    dikey->addWidget(don_dugmesi, 0, Qt::AlignHCenter);
    dikey->addStretch();

    geri_sayim = new QLabel(this);
    geri_sayim->setAlignment(Qt::AlignCenter);
    geri_sayim->setStyleSheet(QStringLiteral("color: #a3a29d; font-size: 14px;"));
    dikey->addWidget(geri_sayim);

    _sayac = new QTimer(this);
    _sayac->setInterval(1000);
    connect(_sayac, &QTimer::timeout, this, &OnayEkrani::_tik);

    connect(yazdir_dugmesi, &QPushButton::clicked, this, &OnayEkrani::_yazdir);
    connect(yeni_dugmesi, &QPushButton::clicked, this, &OnayEkrani::_yeni_satis);
    connect(pdf_dugmesi, &QPushButton::clicked, this, &OnayEkrani::_pdf);
    connect(excel_dugmesi, &QPushButton::clicked, this, &OnayEkrani::_excel);
    connect(don_dugmesi, &QPushButton::clicked, this, &OnayEkrani::_ana_ekrana_don);
}

int OnayEkrani::_geri_donus_saniye() const
{
    return KasiyerAyarlari().onay_dakika() * 60;
}

void OnayEkrani::fatura_goster(const QJsonObject& fatura)
{
    _fatura = fatura;
    const std::optional<Ondalik> tutar = sayi_oku(fatura.value(QStringLiteral("net_tutar")));
    ozet->setText(C("Fiş no {d1}  ·  {d2}  ·  {d3} {para}",
                                    {{QStringLiteral("d1"), deger_metni(fatura.value(QStringLiteral("fis_no")))},
                                     {QStringLiteral("d2"), deger_metni(fatura.value(QStringLiteral("_musteri_adi")))},
                                     {QStringLiteral("d3"), para_yaz(tutar, QStringLiteral("0"))},
                                     {QStringLiteral("para"), deger_metni(fatura.value(QStringLiteral("para_birimi")))}}));
    if (fatura.value(QStringLiteral("fiyat_bekliyor")).toBool()) {
        rozet->setText(QStringLiteral("  ") + C("Fiyat bekliyor — tutar ana programdan girilecek") + QStringLiteral("  "));
        rozet->show();
    } else {
        // The same screen serves every sale, so the badge of an earlier unpriced one has to be
        // taken away.
        rozet->hide();
    }
    // Needs the new sale already stored: the print line and button are set by looking up its key
    // among the followed jobs.
    _yazdirma_durumunu_yaz();
    _kalan = _geri_donus_saniye();
    _geri_sayimi_yaz();
    // Starting a running timer restarts it, so the first second of a new sale is a full one.
    _sayac->start();
}

void OnayEkrani::_yazdirma_durumunu_yaz()
{
    // Judged by the sale on show alone: when an earlier sale's job ends, this runs again and
    // leaves the current sale's line and button as they should be.
    const bool izleniyor = _fatura && _izlenenler.contains(onay_ekrani_ic::anahtar(*_fatura));
    if (izleniyor)
        yazdirma_durumu->setText(
            C("{d1} numaralı fiş yazdırılıyor…", {{QStringLiteral("d1"), deger_metni(_fatura->value(QStringLiteral("fis_no")))}}));
    yazdirma_durumu->setVisible(izleniyor);
    yazdir_dugmesi->setEnabled(!izleniyor);
}

void OnayEkrani::_geri_sayimi_yaz()
{
    // Above one minute the time is told in minutes, rounded up: 61 to 120 seconds read 2, 121
    // reads 3. From 60 down it is told in seconds. The number is also passed by itself for the
    // choice of the plural form.
    if (_kalan > 60)
        geri_sayim->setText(Cn("Ana ekrana dönmeye kalan: {d1} dk", (_kalan + 59) / 60, {{QStringLiteral("d1"), QString::number((_kalan + 59) / 60)}}));
    else
        geri_sayim->setText(Cn("{d1} saniye sonra ana ekrana dönülecek", _kalan, {{QStringLiteral("d1"), QString::number(_kalan)}}));
}

void OnayEkrani::_tik()
{
    --_kalan;
    // Counted down before the test, so a start of 120 asks for home on the 120th tick and the line
    // never shows 0 on the way. A start of 0 ends at the first tick.
    if (_kalan <= 0) {
        _sayac->stop();
        geri_sayim->clear();
        emit ana_ekran_istendi();
        return;
    }
    _geri_sayimi_yaz();
}

void OnayEkrani::_sayaci_durdur()
{
    _sayac->stop();
    geri_sayim->clear();
}

SatisFisi OnayEkrani::_fis() const
{
    // With no user logged in the cashier's name is empty; a missing sale likewise becomes an empty
    // object below.
    const QString kasiyer = api.kullanici.al().value_or(QJsonObject()).value(QStringLiteral("ad_soyad")).toString();
    return SatisFisi(_fatura.value_or(QJsonObject()), api.aktif_sirket.al(), kasiyer);
}

void OnayEkrani::_yazdir()
{
    // Stopped before any check, so that even a press that prints nothing keeps the screen from
    // leaving for home.
    _sayaci_durdur();
    if (!_fatura)
        return;
    const QString anahtar = onay_ekrani_ic::anahtar(*_fatura);
    // A second press while its job is followed would print the receipt twice.
    if (_izlenenler.contains(anahtar))
        return;
    SatisFisi fis = _fis();
    // The callback holds the key, not the receipt or the sale: the receipt is local to this
    // method, and another sale may be on show by the time the job ends.
    fis_ciktisi::yazdir(fis, this, [this, anahtar] {
        _izlenenler.removeAll(anahtar);
        _yazdirma_durumunu_yaz();
    });
    // Listed only when the print call has marked the job as followed, because a listed key keeps
    // the button disabled until the callback removes it.
    if (fis._izleniyor) {
        _izlenenler << anahtar;
        _yazdirma_durumunu_yaz();
    }
}

void OnayEkrani::_pdf()
{
    _sayaci_durdur();
    if (!_fatura)
        return;
    SatisFisi fis = _fis();
    fis_ciktisi::pdf(fis, this);
}

void OnayEkrani::_excel()
{
    _sayaci_durdur();
    if (!_fatura)
        return;
    SatisFisi fis = _fis();
    fis_ciktisi::excel(fis, this);
}

void OnayEkrani::_yeni_satis()
{
    // Stopped before the signal: a countdown left running would ask for the home screen in the
    // middle of the next sale.
    _sayaci_durdur();
    emit yeni_satis_istendi();
}

void OnayEkrani::_ana_ekrana_don()
{
    _sayaci_durdur();
    emit ana_ekran_istendi();
}
