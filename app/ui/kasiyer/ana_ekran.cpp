/*
 * Builds the cashier's home screen and keeps its status strip current. The constructor lays out
 * strips and cards, wires the buttons to signals, then sets up the health poll before the timer
 * that uses it. kullaniciyi_goster fills in the user's data and ends in durumu_yenile, which the
 * timer also calls to set the clock and trigger the poll. The poll's job runs _sunucu_iyi_mi off
 * the UI thread, and its result returns through _baglanti_durumu, which repaints only on a change.
 * Screen and job share a SaglikNobeti, through which the destructor turns away late jobs and waits
 * briefly for a running one.
 */
#include "kasiyer/ana_ekran.h"
#include "tema.h"

#include "api_client.h"
#include "arka_gorev.h"
#include "ceviri.h"
#include "kasiyer/eylem_karti.h"
#include "kasiyer/tuslar.h"
#include "saat.h"
#include "surum.h"
#include "yetki.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QHash>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Position carries the meaning: tarih_yazisi indexes this table with month() - 1 and the next one
// with dayOfWeek() - 1, so January and Monday must stay first and the lengths 12 and 7.
const char* const AYLAR[12] = {M("Ocak"),  M("Şubat"),   M("Mart"),  M("Nisan"), M("Mayıs"),  M("Haziran"),
                               M("Temmuz"), M("Ağustos"), M("Eylül"), M("Ekim"),  M("Kasım"), M("Aralık")};
const char* const GUNLER[7] = {M("Pazartesi"), M("Salı"),      M("Çarşamba"), M("Perşembe"),
                               M("Cuma"),      M("Cumartesi"), M("Pazar")};

namespace ana_ekran_ic {

// Both flags are read and written under kilit. The job holds its own shared pointer to this
// object, so it can still lock it and clear soruyor after the screen has been destroyed.
struct SaglikNobeti {
    std::mutex kilit;
    std::condition_variable bitti;
    bool kapandi = false;     // the screen is gone
    bool soruyor = false;     // a check is under way
};

// Translated once per run: a language change restarts the program.
const QStringList& adlar(const char* const* kaynak, int sayi)
{
    // Keyed by the table's address, so months and days get separate entries. sayi matters only on
    // the first call for a table, when its list is built.
    static QHash<const void*, QStringList> onbellek;
    auto it = onbellek.find(kaynak);
    if (it == onbellek.end()) {
        QStringList l;
        for (int i = 0; i < sayi; ++i)
            l << C(kaynak[i]);
        it = onbellek.insert(kaynak, l);
    }
    return *it;
}

QLabel* durum_etiketi(const QString& metin, QWidget* ebeveyn, const char* ad)
{
    auto* e = new QLabel(ebeveyn);
    // Set explicitly because a label's default format guesses: a name that contains something like
    // <b> would be taken for markup.
    e->setTextFormat(Qt::PlainText);   // user, warehouse and period names from the server
    e->setText(metin);
    e->setObjectName(QString::fromLatin1(ad));
    e->setStyleSheet(QStringLiteral("color: #6b6a66; font-size: 13px; border: none; background: transparent;"));
    return e;
}

QLabel* ayirac(QWidget* ebeveyn)
{
    auto* e = new QLabel(QStringLiteral("  •  "), ebeveyn);
    e->setObjectName(QStringLiteral("ayirac"));
    e->setStyleSheet(QStringLiteral("color: #cfd6dd; font-size: 13px; border: none; background: transparent;"));
    return e;
}
} // namespace ana_ekran_ic

QString tarih_yazisi(const QDate& gun)
{
    // An invalid date has month 0 and weekday 0, which would index the lists below at -1.
    if (!gun.isValid())
        return QString();
    // For 1 March 2027 month() is 3 and picks entry 2, Mart; dayOfWeek() is 1 for Monday and picks
    // entry 0, Pazartesi.
    const QStringList& aylar = ana_ekran_ic::adlar(AYLAR, 12);
    const QStringList& gunler = ana_ekran_ic::adlar(GUNLER, 7);
    // The comma is the language's own: Arabic writes «،».
    return C("{gun} {ay} {yil}, {hafta_gunu}", {{QStringLiteral("gun"), QString::number(gun.day())},
                                                {QStringLiteral("ay"), aylar.at(gun.month() - 1)},
                                                {QStringLiteral("yil"), QString::number(gun.year())},
                                                {QStringLiteral("hafta_gunu"), gunler.at(gun.dayOfWeek() - 1)}});
}

KasiyerAnaEkran::KasiyerAnaEkran(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using namespace ana_ekran_ic;
    setObjectName(QStringLiteral("kasiyerAnaEkran"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so. The rule below selects by object name, which keeps the colour off the child
    // widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#kasiyerAnaEkran { background: #f4f6f8; }"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    // 1. Top strip.
    auto* ust = new QWidget(this);
    ust->setObjectName(QStringLiteral("ustSerit"));
    ust->setAttribute(Qt::WA_StyledBackground, true);
    ust->setFixedHeight(70);
    ust->setStyleSheet(QStringLiteral("QWidget#ustSerit { background: %1; } QLabel { background: transparent; }")
                           .arg(tuslar::LACIVERT));
    auto* ust_sira = new QHBoxLayout(ust);
    ust_sira->setContentsMargins(22, 10, 22, 10);
    ust_sira->setSpacing(10);
    auto* marka = new QLabel(ust);
    marka->setObjectName(QStringLiteral("marka"));
    marka->setTextFormat(Qt::RichText);
    // The label reads this as HTML, so the translated word, the one part put in at run time, is
    // escaped first.
    marka->setText(QStringLiteral("<span style=\"font-size:20px; font-weight:300; color:#ffffff;\">Tar</span>"
                                  "<span style=\"font-size:20px; font-weight:700; color:#8fe0bd;\">velo</span>"
                                  "&nbsp;&nbsp;<span style=\"font-size:15px; color:rgba(255,255,255,0.6);\">%1</span>")
                       .arg(C("Kasiyer").toHtmlEscaped()));
    ust_sira->addWidget(marka);
    ust_sira->addStretch(1);
    guncelleme_dugmesi = tuslar::simge_dugmesi(QStringLiteral("rotate"), C("Güncelleme denetle"), ust);
    ayar_dugmesi = tuslar::simge_dugmesi(QStringLiteral("gear"), C("Kasa ayarları"), ust);
    kilit_dugmesi = tuslar::simge_dugmesi(QStringLiteral("lock"), C("Ekranı kilitle"), ust);
    cikis_dugmesi = tuslar::simge_dugmesi(QStringLiteral("power-off"), C("Programdan çık"), ust);
    guncelleme_dugmesi->setObjectName(QStringLiteral("guncelleme"));
    ayar_dugmesi->setObjectName(QStringLiteral("ayarlar"));
    kilit_dugmesi->setObjectName(QStringLiteral("kilit"));
    cikis_dugmesi->setObjectName(QStringLiteral("cikis"));
    connect(guncelleme_dugmesi, &QPushButton::clicked, this, &KasiyerAnaEkran::guncelleme_istendi);
    connect(ayar_dugmesi, &QPushButton::clicked, this, &KasiyerAnaEkran::ayarlar_istendi);
    connect(kilit_dugmesi, &QPushButton::clicked, this, &KasiyerAnaEkran::kilit_istendi);
    connect(cikis_dugmesi, &QPushButton::clicked, this, &KasiyerAnaEkran::cikis_istendi);
    for (QPushButton* d : {guncelleme_dugmesi, ayar_dugmesi, kilit_dugmesi, cikis_dugmesi})
        ust_sira->addWidget(d);
    dikey->addWidget(ust);

    // 2. Body.
    auto* govde = new QWidget(this);
    govde->setObjectName(QStringLiteral("govde"));
    auto* govde_duzeni = new QVBoxLayout(govde);
    govde_duzeni->setContentsMargins(70, 44, 70, 30);
    govde_duzeni->setSpacing(0);
    // This stretch and the one after the cards share the spare height equally, which keeps
    // greeting, date and cards in the middle of the body.
    govde_duzeni->addStretch(1);
    karsilama = new QLabel(govde);
    karsilama->setTextFormat(Qt::PlainText);   // the cashier's name from the server
    karsilama->setObjectName(QStringLiteral("karsilama"));
    tema::harf_payi_birak(karsilama);
    karsilama->setAlignment(Qt::AlignCenter);
    karsilama->setStyleSheet(
        QStringLiteral("font-size: 32px; font-weight: 700; color: %1; background: transparent;").arg(tuslar::LACIVERT));
    govde_duzeni->addWidget(karsilama);
    tarih_etiketi = new QLabel(govde);
    tarih_etiketi->setObjectName(QStringLiteral("tarih"));
    tarih_etiketi->setAlignment(Qt::AlignCenter);
    tarih_etiketi->setStyleSheet(QStringLiteral("font-size: 16px; color: #888780; background: transparent;"));
    govde_duzeni->addWidget(tarih_etiketi);
    govde_duzeni->addSpacing(40);
    auto* kartlar = new QHBoxLayout;
    kartlar->setSpacing(28);
    yeni_satis = new EylemKarti(QStringLiteral("＋"), C("Yeni satış"), C("Müşteri ve ürün seçerek satış fişi oluştur"),
                                tuslar::YESIL, govde);
    son_satislar = new EylemKarti(QStringLiteral("▤"), C("Son satışlar"), C("Bugünkü satışlar: fiş yazdır, görüntüle, sil"),
                                  tuslar::LACIVERT, govde);
    cari_hareket = new EylemKarti(QStringLiteral("⇅"), C("Cari hareket"), C("Tahsilat ve ödeme girişi; bugünkü hareketler"),
                                  tuslar::LACIVERT, govde);
    yeni_satis->setObjectName(QStringLiteral("yeni_satis"));
    son_satislar->setObjectName(QStringLiteral("son_satislar"));
    cari_hareket->setObjectName(QStringLiteral("cari_hareket"));
    connect(yeni_satis, &QPushButton::clicked, this, &KasiyerAnaEkran::yeni_satis_istendi);
    connect(son_satislar, &QPushButton::clicked, this, &KasiyerAnaEkran::son_satislar_istendi);
    connect(cari_hareket, &QPushButton::clicked, this, &KasiyerAnaEkran::cari_hareket_istendi);
    for (EylemKarti* k : {yeni_satis, son_satislar, cari_hareket})
        kartlar->addWidget(k, 1);
    EylemKarti::ayni_boyda({yeni_satis, son_satislar, cari_hareket});
    govde_duzeni->addLayout(kartlar);
    govde_duzeni->addStretch(1);
    dikey->addWidget(govde, 1);

    // 3. Status strip.
    auto* serit = new QWidget(this);
    serit->setObjectName(QStringLiteral("durumSeridi"));
    serit->setAttribute(Qt::WA_StyledBackground, true);
    serit->setFixedHeight(46);
    serit->setStyleSheet(QStringLiteral("QWidget#durumSeridi { background: #ffffff; border-top: 1px solid #e3e7ec; }"));
    auto* serit_sira = new QHBoxLayout(serit);
    serit_sira->setContentsMargins(22, 0, 22, 0);
    serit_sira->setSpacing(0);
    // Cashier, warehouse and period show a dash until kullaniciyi_goster sets the real names.
    durum_kasiyer = durum_etiketi(C("Kasiyer: {d1}", {{QStringLiteral("d1"), QStringLiteral("—")}}), serit, "durum_kasiyer");
    durum_depo = durum_etiketi(C("Depo: {d1}", {{QStringLiteral("d1"), QStringLiteral("—")}}), serit, "durum_depo");
    durum_donem = durum_etiketi(C("Dönem: {d1}", {{QStringLiteral("d1"), QStringLiteral("—")}}), serit, "durum_donem");
    durum_baglanti = durum_etiketi(C("Bağlantı kontrol ediliyor..."), serit, "durum_baglanti");
    durum_saat = durum_etiketi(QString(), serit, "durum_saat");
    durum_surum = durum_etiketi(QStringLiteral("v") + SURUM, serit, "durum_surum");
    serit_sira->addWidget(durum_kasiyer);
    serit_sira->addWidget(ayirac(serit));
    serit_sira->addWidget(durum_depo);
    serit_sira->addWidget(ayirac(serit));
    serit_sira->addWidget(durum_donem);
    serit_sira->addStretch(1);
    serit_sira->addWidget(durum_baglanti);
    serit_sira->addWidget(ayirac(serit));
    serit_sira->addWidget(durum_saat);
    serit_sira->addWidget(ayirac(serit));
    serit_sira->addWidget(durum_surum);
    dikey->addWidget(serit);

    // 4. The health poll; a result after the screen is gone is dropped.
    _nobet = std::make_shared<ana_ekran_ic::SaglikNobeti>();
    // The job captures the client's address and the shared guard, never the screen. The two
    // callbacks do use the screen; an error message is ignored and simply counts as no connection.
    _saglik_yoklamasi = std::make_unique<Yoklama>(
        [a = &api, nobet = _nobet] {
            {
                // Test and announcement happen under one lock. If the destructor gets it first,
                // the job sees kapandi and leaves the client alone; if the job gets it first, the
                // destructor sees soruyor and waits.
                std::lock_guard<std::mutex> k(nobet->kilit);
                if (nobet->kapandi)
                    return false;
                nobet->soruyor = true;
            }
            // Asked with the lock released, so that the destructor can take it and set kapandi
            // while a slow server is still being waited for.
            const bool iyi = _sunucu_iyi_mi(*a);
            // From here on the job uses only its own copy of the guard, as the screen may be gone
            // by now.
            std::lock_guard<std::mutex> k(nobet->kilit);
            nobet->soruyor = false;
            nobet->bitti.notify_all();
            return iyi;
        },
                                                  [this](bool iyi) { _baglanti_durumu(iyi); },
                                                  [this](const QString&) { _baglanti_durumu(false); }, this);

    // 5. The status timer, for the screen's whole life.
    _sayac = new QTimer(this);
    // The first tick comes one full interval after the start; an earlier check needs a call to
    // kullaniciyi_goster or durumu_yenile.
    _sayac->setInterval(DURUM_ARALIGI_MS);
    connect(_sayac, &QTimer::timeout, this, &KasiyerAnaEkran::durumu_yenile);
    _sayac->start();
}

KasiyerAnaEkran::~KasiyerAnaEkran()
{
    // A check that began before this point has registered with the client within
    // microseconds, and the client's own end then cuts it short; waiting a little covers the
    // moment in between without holding up a close behind a slow server.
    std::unique_lock<std::mutex> k(_nobet->kilit);
    // Set before the wait, so a job that has not yet passed its first test stops there.
    _nobet->kapandi = true;
    // The wait gives the lock up, which lets the job enter and clear soruyor. The condition is
    // tested first: with no check running this returns at once, otherwise on the job's notice or
    // when the 200 ms are over.
    _nobet->bitti.wait_for(k, std::chrono::milliseconds(200), [this] { return !_nobet->soruyor; });
}

void KasiyerAnaEkran::kullaniciyi_goster()
{
    // Without a user the empty object leads to an empty name, and so to the greeting without a
    // name and a dash in the strip.
    const QString ad = api.kullanici.al().value_or(QJsonObject()).value(QStringLiteral("ad_soyad")).toString();
    karsilama->setText(ad.isEmpty() ? C("Hoş geldiniz") : C("Hoş geldin, {ad}", {{QStringLiteral("ad"), ad}}));
    tarih_etiketi->setText(tarih_yazisi(saat::bugun()));
    const auto ya_da_tire = [](const QString& s) { return s.isEmpty() ? QStringLiteral("—") : s; };
    durum_kasiyer->setText(C("Kasiyer: {d1}", {{QStringLiteral("d1"), ya_da_tire(ad)}}));
    durum_depo->setText(C("Depo: {d1}", {{QStringLiteral("d1"), ya_da_tire(ayarlar.depo_adi())}}));
    durum_donem->setText(C("Dönem: {d1}", {{QStringLiteral("d1"), ya_da_tire(api.aktif_donem_adi.al())}}));
    // A task the cashier has no right to is not offered: the server would only refuse it.
    // Sales need "satis", customer collections and payments "kasa".
    yeni_satis->setVisible(var_mi(api, QStringLiteral("satis")));
    son_satislar->setVisible(var_mi(api, QStringLiteral("satis")));
    cari_hareket->setVisible(var_mi(api, QStringLiteral("kasa")));
    durumu_yenile();
}

void KasiyerAnaEkran::durumu_yenile()
{
    // Set here and not in the poll's reply, so the clock moves on even when the server does not
    // answer.
    durum_saat->setText(saat::simdi().time().toString(QStringLiteral("HH:mm")));
    _saglik_yoklamasi->tetikle();
}

bool KasiyerAnaEkran::_sunucu_iyi_mi(const ApiClient& api)
{
    // A normal return is the whole answer, and an exception of whatever type means no connection.
    // None may escape, because the job clears soruyor only after this call has returned.
    try {
        api.saglik_kontrolu();
        return true;
    } catch (...) {
        return false;
    }
}

void KasiyerAnaEkran::_baglanti_durumu(bool iyi)
{
    // _baglanti_iyi has three states: no result yet, good and bad. An empty optional equals
    // neither bool, so the first result always gets through and replaces the "checking" text.
    if (_baglanti_iyi == iyi)
        return;
    // Worked out before the new state is stored. An unchanged state has already returned, so a
    // value held here while iyi is true must be false: empty to true gives no signal, false to
    // true gives one.
    const bool geri_geldi = iyi && _baglanti_iyi.has_value();
    _baglanti_iyi = iyi;
    if (iyi) {
        durum_baglanti->setText(C("● Sunucu bağlı"));
        durum_baglanti->setStyleSheet(
            QStringLiteral("color: %1; font-size: 13px; font-weight: 600; border: none; background: transparent;").arg(tuslar::YESIL));
    } else {
        durum_baglanti->setText(C("● Sunucuya ulaşılamıyor"));
        durum_baglanti->setStyleSheet(
            QStringLiteral("color: #b3261e; font-size: 13px; font-weight: 600; border: none; background: transparent;"));
    }
    // Emitted last, so a directly connected slot finds the label and _baglanti_iyi already up to
    // date.
    if (geri_geldi)
        emit baglanti_geri_geldi();
}
