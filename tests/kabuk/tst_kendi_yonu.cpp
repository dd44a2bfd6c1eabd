// A record's text keeps its own direction where a window shows it in a label, left to right
// and right to left: a Latin "Örnek Gıda Ltd. Şti." in an Arabic window and an Arabic name
// ending in a full stop in a Turkish one show their stop at their own end, never at the
// window's line end in front of the name. Each check reads the painted pixels of the real
// window's label; each picture goes to the test output. The display form never reaches
// what the program keeps or sends.

#include "../kasiyer/dokunma.h"
#include "../sunucu/ticaret_test_ortak.h"

#include "api_client.h"
#include "dil_destek.h"
#include "kabuk/main_window.h"
#include "kasiyer/cari_hareket.h"
#include "kasiyer/secim_penceresi.h"
#include "olcek.h"
#include "saat.h"
#include "search_box.h"
#include "sayfalar/hesaplar/cari_ekstre_penceresi.h"
#include "sayfalar/yonetim/settings_page.h"
#include "tema.h"
#include "test_destek.h"
#include "yazi_yonu.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace ticaret_testi;

namespace {

const QString LATIN_AD = QStringLiteral("Örnek Gıda Ltd. Şti.");
const QString ARAP_AD = QStringLiteral("مؤسسة النور للتجارة.");

// The runs of painted columns of a text, left to right, each with its height.
struct Oge {
    int sol, sag, ust, alt;
};

QList<Oge> ogeler(const QImage& r)
{
    // The background is the colour of the corner; the text is what is clearly darker.
    const int zemin = r.pixelColor(0, 0).lightness();
    auto koyu = [&](int x, int y) { return r.pixelColor(x, y).lightness() < zemin - 70; };
    QList<Oge> l;
    for (int x = 0; x < r.width(); ++x) {
        int ust = INT_MAX, alt = -1;
        for (int y = 0; y < r.height(); ++y)
            if (koyu(x, y)) {
                ust = std::min(ust, y);
                alt = std::max(alt, y);
            }
        if (alt < 0)
            continue;
        if (!l.isEmpty() && l.last().sag == x - 1) {
            Oge& o = l.last();
            o.sag = x;
            o.ust = std::min(o.ust, ust);
            o.alt = std::max(o.alt, alt);
        } else {
            l << Oge{x, x, ust, alt};
        }
    }
    return l;
}

// Whether a run is a full stop: small and low, against the text's own height.
bool nokta_mi(const Oge& o, int yukseklik)
{
    const int g = o.sag - o.sol + 1, y = o.alt - o.ust + 1;
    return g * 4 <= yukseklik && y * 4 <= yukseklik;
}

struct Sonuc {
    bool solda_nokta = false, sagda_nokta = false;
    QString aciklama;
};

// The part `alan` of the widget as the window painted it (with the window's background).
Sonuc oku(QWidget* w, const QRect& alan, const QString& ad)
{
    QWidget* pencere = w->window();
    const QImage r = pencere->grab(QRect(w->mapTo(pencere, alan.topLeft()), alan.size())).toImage().convertToFormat(QImage::Format_RGB32);
    r.save(QDir(test_destek::cikti_klasoru()).filePath(ad + QStringLiteral(".png")));
    const QList<Oge> l = ogeler(r);
    Sonuc s;
    if (l.isEmpty())
        return s;
    int ust = INT_MAX, alt = -1;
    for (const Oge& o : l) {
        ust = std::min(ust, o.ust);
        alt = std::max(alt, o.alt);
    }
    const int yukseklik = alt - ust + 1;
    s.solda_nokta = nokta_mi(l.first(), yukseklik);
    s.sagda_nokta = nokta_mi(l.last(), yukseklik);
    s.aciklama = QStringLiteral("%1 runs, height %2, first %3-%4, last %5-%6")
                     .arg(l.size())
                     .arg(yukseklik)
                     .arg(l.first().sol)
                     .arg(l.first().sag)
                     .arg(l.last().sol)
                     .arg(l.last().sag);
    return s;
}

} // namespace

class KendiYonuTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<SunucuSureci> s;
    Tarihce t;
    std::unique_ptr<ApiClient> api;
    QJsonObject sirket;

private slots:
    void initTestCase()
    {
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{{"_surum", "0.4.42"},
                                                                          {"Şirket: {d1}", "الشركة: {d1}"},
                                                                          {"Şirket:", "الشركة:"},
                                                                          {"Cari ekstresi", "كشف الحساب"}}));
        test_destek::dile_gec(QStringLiteral("tr"));
        tema::uygula(*qApp);
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        saat::ayarla(SAAT);
        s = std::make_unique<SunucuSureci>();
        QVERIFY2(s->basladi(), qPrintable(s->cikti()));
        bool tamam = false;
        t = kur(*s, &tamam);
        QVERIFY2(tamam, qPrintable(s->son_hata()));
        api = std::make_unique<ApiClient>(s->adres());
        const QJsonObject k = api->giris("yonetici", DEMO_PAROLA);
        sirket = k.value("sirketler").toArray().first().toObject();
        test_destek::turlari_gosterilmis_say(*api);
    }
    void cleanup()
    {
        test_destek::dile_gec(QStringLiteral("tr"));
        test_destek::DiyalogCevaplayici::temizle();
        api->aktif_sirket = std::optional<QJsonObject>(sirket);
    }

    // The display form: marks only where the text runs against the window, and the plain
    // text back without them.
    void gorunen_bicim_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("yon");
        QTest::addColumn<bool>("isaretli");
        QTest::newRow("latin ad, sagdan sola") << LATIN_AD << int(Qt::RightToLeft) << true;
        QTest::newRow("latin ad, soldan saga") << LATIN_AD << int(Qt::LeftToRight) << false;
        QTest::newRow("arapca ad, soldan saga") << ARAP_AD << int(Qt::LeftToRight) << true;
        QTest::newRow("arapca ad, sagdan sola") << ARAP_AD << int(Qt::RightToLeft) << false;
        // A number runs left to right in any window: its stop and minus stay on its side.
        QTest::newRow("sayi, sagdan sola") << QStringLiteral("2025.") << int(Qt::RightToLeft) << true;
        QTest::newRow("eksi tutar, sagdan sola") << QStringLiteral("-4.372,5") << int(Qt::RightToLeft) << true;
        QTest::newRow("sayi, soldan saga") << QStringLiteral("-4.372,5") << int(Qt::LeftToRight) << false;
        QTest::newRow("harfsiz") << QStringLiteral("— · —") << int(Qt::RightToLeft) << false;
        QTest::newRow("bos") << QString() << int(Qt::RightToLeft) << false;
    }
    void gorunen_bicim()
    {
        QFETCH(QString, metin);
        QFETCH(int, yon);
        QFETCH(bool, isaretli);
        const QString g = yazi_yonu::kendi_yonunde(metin, Qt::LayoutDirection(yon));
        QCOMPARE(g != metin, isaretli);
        QCOMPARE(yazi_yonu::sade(g), metin);
        // A label holding only the text stays aligned as the window's direction puts it.
        if (isaretli)
            QCOMPARE(g.isRightToLeft(), yon == int(Qt::RightToLeft));
    }

    // A value going into a sentence: isolated in its own direction wherever it could take
    // its neighbours along, untouched where it cannot.
    void cumledeki_deger_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<int>("yon");
        QTest::addColumn<QString>("beklenen");
        const QString lri(QChar(0x2066)), rli(QChar(0x2067)), pdi(QChar(0x2069));
        QTest::newRow("latin ad, sagdan sola") << LATIN_AD << int(Qt::RightToLeft) << lri + LATIN_AD + pdi;
        QTest::newRow("latin ad, soldan saga") << LATIN_AD << int(Qt::LeftToRight) << LATIN_AD;
        QTest::newRow("arapca ad, sagdan sola") << ARAP_AD << int(Qt::RightToLeft) << rli + ARAP_AD + pdi;
        QTest::newRow("arapca ad, soldan saga") << ARAP_AD << int(Qt::LeftToRight) << rli + ARAP_AD + pdi;
        QTest::newRow("latinle baslayan karisik, soldan saga") << QStringLiteral("Kaya مخبز") << int(Qt::LeftToRight)
                                                               << lri + QStringLiteral("Kaya مخبز") + pdi;
        QTest::newRow("eksi tutar, sagdan sola") << QStringLiteral("-4.372,5") << int(Qt::RightToLeft) << lri + QStringLiteral("-4.372,5") + pdi;
        QTest::newRow("eksi tutar, soldan saga") << QStringLiteral("-4.372,5") << int(Qt::LeftToRight) << QStringLiteral("-4.372,5");
        QTest::newRow("harfsiz, sagdan sola") << QStringLiteral("—") << int(Qt::RightToLeft) << QStringLiteral("—");
        QTest::newRow("bos") << QString() << int(Qt::RightToLeft) << QString();
    }
    void cumledeki_deger()
    {
        QFETCH(QString, deger);
        QFETCH(int, yon);
        QFETCH(QString, beklenen);
        QCOMPARE(yazi_yonu::yalit(deger, Qt::LayoutDirection(yon)), beklenen);
        // Filled into a sentence, each placeholder gets its value so.
        QCOMPARE(yazi_yonu::doldur(QStringLiteral("{d1} · {d2} {d1}"), {{QStringLiteral("d1"), deger}, {QStringLiteral("d2"), QStringLiteral("—")}},
                                   Qt::LayoutDirection(yon)),
                 beklenen + QStringLiteral(" · — ") + beklenen);
    }

    // Where the full stop of the name lands in the real windows' labels, buttons and combo
    // boxes. "yalniz" says the widget shows only the name: its stop is then the outermost
    // mark at the name's own end. In every one the window's line end never starts with the
    // stop. (A label of the name alone followed the name already; a label with a sentence
    // around the name, a button and a combo box did not.)
    void nokta_adin_sonunda_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<bool>("yalniz");
        for (const QString& dil : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            const QByteArray y = dil == u"ar" ? "sagdan sola" : "soldan saga";
            QTest::newRow(("ekstre basligi, " + y).constData()) << dil << QStringLiteral("ekstre") << true;
            QTest::newRow(("ayarlar sirket adi, " + y).constData()) << dil << QStringLiteral("ayarlar") << true;
            QTest::newRow(("durum cubugu sirketi, " + y).constData()) << dil << QStringLiteral("durum") << false;
            QTest::newRow(("sirket kutusu, " + y).constData()) << dil << QStringLiteral("kutu") << true;
            QTest::newRow(("kasa cari dugmesi, " + y).constData()) << dil << QStringLiteral("kasa") << true;
            QTest::newRow(("kasa secim listesi satiri, " + y).constData()) << dil << QStringLiteral("liste") << true;
        }
    }
    void nokta_adin_sonunda()
    {
        QFETCH(QString, dil);
        QFETCH(QString, pencere);
        QFETCH(bool, yalniz);
        test_destek::dile_gec(dil);
        const bool rtl = dil == u"ar";
        // The name runs against the window: Latin right to left, Arabic left to right.
        const QString ad = rtl ? LATIN_AD : ARAP_AD;
        QJsonObject adli = sirket;
        adli.insert(QStringLiteral("unvan"), ad);
        api->aktif_sirket = std::optional<QJsonObject>(adli);

        std::unique_ptr<QWidget> w;
        QWidget* etiket = nullptr;
        if (pencere == u"ekstre") {
            auto* p = new CariEkstrePenceresi(*api, t.yilmaz(), ad);
            p->setAttribute(Qt::WA_DeleteOnClose, false);
            w.reset(p);
            etiket = p->baslik_etiketi;
        } else if (pencere == u"ayarlar") {
            auto* p = new SettingsPage(*api);
            w.reset(p);
            etiket = p->sirket_etiketi;
        } else if (pencere == u"durum") {
            auto* p = new MainWindow(*api);
            w.reset(p);
            etiket = p->durum_sirket;
        } else if (pencere == u"kasa") {
            // The till's partner button, after the partner was picked from the list by touch.
            api->cari_guncelle(t.yilmaz(), QJsonObject{{QStringLiteral("unvan"), ad}});
            auto* p = new KasiyerCariHareket(*api);
            w.reset(p);
            p->resize(1024, 768);
            p->show();
            QVERIFY(QTest::qWaitForWindowExposed(p));
            bool secildi = false;
            test_destek::DiyalogCevaplayici::ozel([&](QDialog* d) {
                auto* sp = qobject_cast<SecimPenceresi*>(d);
                if (!sp)
                    return false;
                for (int i = 0; i < sp->liste->count(); ++i)
                    if (sp->gorunen_kayitlar().value(i).value(QStringLiteral("etiket")).toString() == ad) {
                        sp->liste->scrollToItem(sp->liste->item(i));
                        dokunma::dokun(sp->liste->viewport(), sp->liste->visualItemRect(sp->liste->item(i)).center());
                        dokunma::dokun(sp->sec_dugmesi);
                        secildi = true;
                        return true;
                    }
                sp->reject();
                return true;
            });
            dokunma::dokun(p->cari_dugmesi);
            QVERIFY(secildi);
            QCOMPARE(p->_cari.value_or(QJsonObject()).value(QStringLiteral("unvan")).toString(), ad);
            QCOMPARE(yazi_yonu::sade(p->cari_dugmesi->text()), ad);
            etiket = p->cari_dugmesi;
        } else if (pencere == u"liste") {
            // The till's pick list, drawn by its own delegate: the partner's row as painted,
            // its first line (the name) alone.
            api->cari_guncelle(t.yilmaz(), QJsonObject{{QStringLiteral("unvan"), ad}});
            auto* p = new KasiyerCariHareket(*api);
            w.reset(p);
            p->resize(1024, 768);
            p->show();
            QVERIFY(QTest::qWaitForWindowExposed(p));
            std::optional<Sonuc> satir;
            test_destek::DiyalogCevaplayici::ozel([&](QDialog* d) {
                auto* sp = qobject_cast<SecimPenceresi*>(d);
                if (!sp)
                    return false;
                for (int i = 0; i < sp->liste->count(); ++i)
                    if (sp->gorunen_kayitlar().value(i).value(QStringLiteral("etiket")).toString() == ad) {
                        sp->liste->scrollToItem(sp->liste->item(i));
                        sp->liste->clearSelection();   // dark text on white, as the unpicked rows
                        QRect r = sp->liste->visualItemRect(sp->liste->item(i)).adjusted(18, 8, -18, -9);
                        if (!sp->liste->item(i)->data(Qt::UserRole + 2).toString().isEmpty()) {
                            QFont ust = sp->liste->font();
                            ust.setPixelSize(18);
                            r.setHeight(QFontMetrics(ust).height() + 10);   // the name's line, above the second
                        }
                        satir = oku(sp->liste->viewport(), r, QStringLiteral("kendi_yonu_liste_%1").arg(dil));
                        break;
                    }
                sp->reject();
                return true;
            });
            dokunma::dokun(p->cari_dugmesi);
            QVERIFY(satir);
            QVERIFY2(!(rtl ? satir->solda_nokta : satir->sagda_nokta), qPrintable(satir->aciklama));
            QVERIFY2(rtl ? satir->sagda_nokta : satir->solda_nokta, qPrintable(satir->aciklama));
            return;
        } else {
            // The main window's company choice, as it fills it from the user's companies:
            // the company is renamed on the server.
            api->sirket_guncelle(sirket.value(QStringLiteral("id")).toVariant().toString(), QJsonObject{{QStringLiteral("unvan"), ad}});
            auto* p = new MainWindow(*api);
            w.reset(p);
            p->sirket_listesini_tazele();
            QComboBox* kutu = p->findChild<QComboBox*>(QStringLiteral("sirketkutusu"));
            QVERIFY(kutu);
            QVERIFY(kutu->count() >= 1);
            kutu->setVisible(true);
            etiket = kutu;
            // What the program keeps is the record, never the display form.
            QCOMPARE(kutu->currentData().toJsonObject().value(QStringLiteral("unvan")).toString(), ad);
            QCOMPARE(yazi_yonu::sade(kutu->currentText()), ad);
        }
        QVERIFY(etiket);
        w->resize(1200, 760);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        if (auto* l = qobject_cast<QLabel*>(etiket))
            QVERIFY2(yazi_yonu::sade(l->text()).contains(ad), qPrintable(l->text()));
        w->grab().save(QDir(test_destek::cikti_klasoru()).filePath(QStringLiteral("kendi_yonu_%1_%2_pencere.png").arg(pencere, dil)));

        QRect alan = etiket->rect();
        if (qobject_cast<QPushButton*>(etiket))
            alan = alan.adjusted(8, 8, -8, -8);   // inside the frame
        if (auto* kutu = qobject_cast<QComboBox*>(etiket)) {
            // The text area only: the frame and the arrow are no marks of the text.
            QStyleOptionComboBox secenek;
            secenek.initFrom(kutu);
            secenek.editable = false;
            alan = kutu->style()->subControlRect(QStyle::CC_ComboBox, &secenek, QStyle::SC_ComboBoxEditField, kutu).adjusted(2, 2, -2, -2);
            QVERIFY(alan.isValid());
        }
        const Sonuc s = oku(etiket, alan, QStringLiteral("kendi_yonu_%1_%2").arg(pencere, dil));
        // The stop never leads the name at the window's line end (left in Arabic, right in Turkish).
        QVERIFY2(!(rtl ? s.solda_nokta : s.sagda_nokta), qPrintable(s.aciklama));
        if (yalniz)
            QVERIFY2(rtl ? s.sagda_nokta : s.solda_nokta, qPrintable(s.aciklama));
    }

    // The type-to-search list: its rows show the names in their own direction, and the
    // choice made from the list is the record with its plain name.
    void arama_listesi_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("soldan saga") << QStringLiteral("tr");
        QTest::newRow("sagdan sola") << QStringLiteral("ar");
    }
    void arama_listesi()
    {
        QFETCH(QString, dil);
        test_destek::dile_gec(dil);
        const bool rtl = dil == u"ar";
        const QString ad = rtl ? LATIN_AD : ARAP_AD;
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        auto* kutu = new AranabilirKutu;
        duzen->addWidget(kutu);
        duzen->addStretch(1);
        kutu->kayitlari_ayarla({QJsonObject{{"id", 1}, {"etiket", ad}}, QJsonObject{{"id", 2}, {"etiket", QStringLiteral("Başka kayıt")}}});
        pencere.resize(500, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        kutu->setFocus();
        // Typed as a keyboard of the name's script sends it (QTest's key table knows ASCII only).
        for (const QChar c : ad.left(4)) {
            QKeyEvent basildi(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent birakildi(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(kutu, &basildi);
            QApplication::sendEvent(kutu, &birakildi);
        }
        QTRY_VERIFY(kutu->liste()->isVisible());
        QCOMPARE(kutu->liste()->model()->rowCount(), 1);
        QCOMPARE(yazi_yonu::sade(kutu->satirlar().value(0)), ad);
        const QRect satir = kutu->liste()->visualRect(kutu->liste()->model()->index(0, 0));
        QWidget* alan = kutu->liste()->viewport();
        const Sonuc s = oku(alan, satir.adjusted(2, 1, -2, -1), QStringLiteral("kendi_yonu_arama_") + dil);
        QVERIFY2(!(rtl ? s.solda_nokta : s.sagda_nokta), qPrintable(s.aciklama));
        QVERIFY2(rtl ? s.sagda_nokta : s.solda_nokta, qPrintable(s.aciklama));
        // Enter on the only row takes it: the record and the box hold the plain name.
        QTest::keyClick(kutu, Qt::Key_Return);
        QTRY_VERIFY(kutu->secili_kayit().has_value());
        QCOMPARE(kutu->secili_kayit()->value(QStringLiteral("id")).toInt(), 1);
        QCOMPARE(kutu->text(), ad);
    }
};

TARVELO_TEST_MAIN(KendiYonuTesti)
#include "tst_kendi_yonu.moc"
