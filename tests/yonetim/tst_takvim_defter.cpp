// The calendar and the notebook against the stand-in server: marking and listing the days,
// adding a note through the form (the reminder's day.month.year, refusals that keep the
// typed text, a failed save), the notebook's list, viewer, save and deletion, failed loads
// that say so, notes crossing between the two tabs, and the main window reloading the home
// tab on screen after a company switch.

#include "api_client.h"
#include "card_dialog.h"
#include "kabuk/main_window.h"
#include "olcek.h"
#include "saat.h"
#include "sayfalar/yonetim/calendar_page.h"
#include "sayfalar/yonetim/dashboard_page.h"
#include "sayfalar/yonetim/notebook_page.h"
#include "sayfalar/yonetim/ozet_kart.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"

#include <QCalendarWidget>
#include <QHorizontalStackedBarSeries>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTimer>
#include <QUuid>
#include <QHeaderView>
#include <QTableView>
#include <QScreen>
#include <QtTest>

using test_destek::DiyalogCevaplayici;
using test_destek::yol_ve_sorgu;

namespace {

// Goes into the reset request of init() and into the logins alike, so the two cannot drift apart.
const QString PAROLA = QStringLiteral("1234");
// The tests tell a day's mark by its background: this blue for a note's own day, the amber below
// for a reminder. Both are copies of colours the calendar page uses, so a change there has to be
// repeated here.
const QColor NOT_ZEMINI(QStringLiteral("#eaf3fc"));
const QColor HATIRLATMA_ZEMINI(QStringLiteral("#faeeda"));
// The end of the message about a note whose save got no answer.
const QString YENIDEN_KAYDET = QStringLiteral("Yazdıklarınız duruyor. Değiştirseniz de değiştirmeseniz de yeniden kaydedebilirsiniz: sunucu ikinci bir not "
                                               "açmaz; not kaydedildiyse son kaydettikleriniz o nota yazılır.");

// Goes through QVariant so that numbers and strings both come out as text. A missing key, a null
// and an empty string all give "", so tests that must tell them apart ask contains() or isNull()
// instead.
QString metin(const QJsonObject& o, const char* a)
{
    return o.value(QLatin1String(a)).toVariant().toString();
}

// The form in which days travel to the server and stand in the notebook's list, 2 June 2030 being
// "2030-06-02". The calendar's heading and the messages write dd.MM.yyyy instead.
QString gun(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The rows from top to bottom. Hints such as "no entry for this day" and load failures are rows
// too, so they turn up here like notes, and an expected list of one note also proves that no such
// line is present.
QStringList girdiler(QListWidget* l)
{
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

// What the note form held when it was looked at.
struct FormDurumu {
    // Stays false until formu_oku() runs. It tells a form that never came up from one that came up
    // with empty fields.
    bool goruldu = false;
    QString baslik, icerik, hatirlatma;
};

// Works on the note form alone: the three names have to give a line edit, a plain text edit and a
// line edit, as the casts are used directly. Callers have already made sure that the dialog is a
// CardDialog.
void formu_oku(CardDialog* d, FormDurumu& durum)
{
    durum.goruldu = true;
    durum.baslik = qobject_cast<QLineEdit*>(d->alan(QStringLiteral("baslik")))->text();
    durum.icerik = qobject_cast<QPlainTextEdit*>(d->alan(QStringLiteral("icerik")))->toPlainText();
    durum.hatirlatma = qobject_cast<QLineEdit*>(d->alan(QStringLiteral("hatirlatma_tarihi")))->text();
}

// Answers the next note form: types the three fields and clicks save once the answer is
// given (so that a message the save brings up can be answered in turn).
void formu_doldur(const QString& baslik, const QString& icerik, const QString& hatirlatma, QString* baslik_metni = nullptr)
{
    // Only queued here; it runs when a dialog appears. The texts are captured by copy, but
    // baslik_metni is a bare pointer, so its target has to live until the form has been answered.
    // Returning false for another kind of dialog says that this answer was not meant for it.
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* form = qobject_cast<CardDialog*>(d);
        if (!form)
            return false;
        // Read before anything is typed; callers that do not need the window title leave the
        // pointer null.
        if (baslik_metni)
            *baslik_metni = form->windowTitle();
        qobject_cast<QLineEdit*>(form->alan(QStringLiteral("baslik")))->setText(baslik);
        qobject_cast<QPlainTextEdit*>(form->alan(QStringLiteral("icerik")))->setPlainText(icerik);
        qobject_cast<QLineEdit*>(form->alan(QStringLiteral("hatirlatma_tarihi")))->setText(hatirlatma);
        // The click comes from the event loop later, and the form could be gone by then. The
        // QPointer turns null in that case and the click is skipped.
        QPointer<QPushButton> kaydet = form->kaydet_dugmesi();
        QTimer::singleShot(0, [kaydet] {
            if (kaydet)
                kaydet->click();
        });
        return true;
    });
}

// Answers the note form still (or again) open: reads it, then saves or cancels.
void formu_oku_ve(FormDurumu* durum, bool kaydet)
{
    // With kaydet the form is saved as it came back, otherwise it is closed without saving. durum
    // is written through the pointer when the form appears, so it must still exist then, and it
    // may be read once the click that opened the form has returned.
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* form = qobject_cast<CardDialog*>(d);
        if (!form)
            return false;
        // Read first, so that durum holds what the page put into the form and not the effect of
        // the answer.
        formu_oku(form, *durum);
        if (kaydet) {
            QPointer<QPushButton> dugme = form->kaydet_dugmesi();
            QTimer::singleShot(0, [dugme] {
                if (dugme)
                    dugme->click();
            });
        } else {
            form->reject();
        }
        return true;
    });
}

// Answers the note form come back: reads it, sets its content to `icerik`, then saves.
void formu_duzelt(FormDurumu* durum, const QString& icerik)
{
    // Differs from formu_oku_ve() in one step: after reading, the content is replaced while title
    // and reminder stay. durum therefore keeps the content that came back, not the correction, and
    // a test can check both.
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* form = qobject_cast<CardDialog*>(d);
        if (!form)
            return false;
        formu_oku(form, *durum);
        qobject_cast<QPlainTextEdit*>(form->alan(QStringLiteral("icerik")))->setPlainText(icerik);
        QPointer<QPushButton> dugme = form->kaydet_dugmesi();
        QTimer::singleShot(0, [dugme] {
            if (dugme)
                dugme->click();
        });
        return true;
    });
}

} // namespace

// The tests share one way of working. Answers to dialogs are queued in the order the dialogs will
// appear, before the click that opens them, because the click returns after they are closed. For
// the traffic, son_sira() is taken before an action, and istekler_sonra() or gonderilen_notlar()
// then give what was sent since. init() resets server, clock and queue for each test and each data
// row.
class TakvimDefterTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> sunucu_;
    // The token of the tests' own session, used to ask the server directly. It is separate from
    // the login of the ApiClient that a page works with, so looking at the server does not depend
    // on the rights of the user under test.
    QString jeton_;
    // The first company of the demo data, taken anew by init(). The helpers fall back on it when
    // no other company is named.
    QString sirket_id_;

    // Logs in and makes one company active, which the pages need before they load anything. The
    // companies are listed with the tests' own token, so this also works for a user with few
    // rights, such as the seller in defter_yetkisi_olmayan(). If no id matches, no company is set.
    std::unique_ptr<ApiClient> giris(const QString& kullanici = QStringLiteral("yonetici"), const QString& sifre = PAROLA,
                                     const QString& sirket_id = QString())
    {
        auto api = std::make_unique<ApiClient>(sunucu_->adres());
        api->giris(kullanici, sifre);
        const QString aranan = sirket_id.isEmpty() ? sirket_id_ : sirket_id;
        for (const QJsonValue& v : sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton_).dizi())
            if (metin(v.toObject(), "id") == aranan)
                api->aktif_sirket = std::optional<QJsonObject>(v.toObject());
        return api;
    }

    // Notes of the demo company (or another), in the order given: {tarih, baslik, icerik,
    // hatirlatma_tarihi}; an empty title or reminder is left out.
    bool notlar_ekle(const QList<QStringList>& notlar, const QString& sirket = QString())
    {
        // value() gives an empty text for a missing position, so a short list is a note without
        // those fields. The notes go in through the seeding path and not through POST /defter; a
        // fault rule set for note creates is therefore not used up here. Anything but 201 is
        // logged and returned as false, and the callers check it.
        QJsonArray l;
        for (const QStringList& n : notlar) {
            QJsonObject o{{"company_id", sirket.isEmpty() ? sirket_id_ : sirket}, {"tarih", n.value(0)}, {"icerik", n.value(2)}};
            if (!n.value(1).isEmpty())
                o.insert("baslik", n.value(1));
            if (!n.value(3).isEmpty())
                o.insert("hatirlatma_tarihi", n.value(3));
            l.append(o);
        }
        const test_destek::HttpYaniti y = sunucu_->post(QStringLiteral("/_test/tohum"), QJsonObject{{"notlar", l}});
        if (y.durum != 201)
            qWarning() << y.durum << y.govde;
        return y.durum == 201;
    }

    QJsonArray sunucudaki_notlar(const QString& sirket = QString())
    {
        // Asks the server itself, past the pages, to prove what was really stored. It is a GET
        // /defter of its own, so take it before the mark when requests are compared afterwards.
        return sunucu_->get(yol_ve_sorgu(QStringLiteral("/defter"), {{"company_id", sirket.isEmpty() ? sirket_id_ : sirket}}), jeton_).dizi();
    }

    qint64 son_sira()
    {
        // The number of the latest recorded request, or 0 when there is none. Taken before an
        // action, it is the mark after which the other helpers read.
        const QJsonArray l = sunucu_->istekler();
        return l.isEmpty() ? 0 : l.last().toObject().value(QStringLiteral("sira")).toInteger();
    }

    QStringList istekler_sonra(qint64 sira)
    {
        // Each request becomes method, space and path, for instance "GET /defter". Query
        // parameters are not part of it, so a test that cares about the company reads them from
        // the record itself.
        QStringList l;
        for (const QJsonValue& v : sunucu_->istekler(sira))
            l << v.toObject().value(QStringLiteral("yontem")).toString() + QLatin1Char(' ') + v.toObject().value(QStringLiteral("yol")).toString();
        return l;
    }

    // The bodies of the note creates sent after `sira`.
    QList<QJsonObject> gonderilen_notlar(qint64 sira)
    {
        // The record holds what was sent, whatever became of it: creates that were refused or got
        // no reply are in the list too, in the order of sending. That makes it possible to compare
        // a repeat with the first attempt.
        QList<QJsonObject> l;
        for (const QJsonValue& v : sunucu_->istekler(sira)) {
            const QJsonObject g = v.toObject();
            if (g.value("yontem").toString() == u"POST" && g.value("yol").toString() == u"/defter")
                l << g.value("govde").toObject();
        }
        return l;
    }

    // Showing a page is what makes it load, so a test that wants a fault in a later load adds the
    // rule after this call. A QVERIFY that fails in here returns from this helper; the failure is
    // recorded, but the calling test goes on.
    template <class Sayfa>
    void goster(Sayfa& s, const QSize& boyut = QSize(1100, 700))
    {
        s.resize(boyut);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
    }

    QString goruntu_yolu(const QString& ad) { return test_destek::cikti_klasoru() + QLatin1Char('/') + ad; }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // Removes the application's window-placing event filter, if present, so that the windows
        // keep the sizes given by goster().
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        // One server process serves all tests of the class; init() brings its data back to the
        // start each time. Its output is printed if it does not start.
        sunucu_ = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(sunucu_->basladi(), qPrintable(sunucu_->cikti()));
    }

    void init()
    {
        // The demo business with its purchases, sales and write-off.
        QCOMPARE(sunucu_->post(QStringLiteral("/_test/sifirla"),
                               QJsonObject{{"demo", true}, {"ticaret", true}, {"sifre", PAROLA}, {"pin", "5678"}}).durum, 200);
        // Answers and a fixed clock from a test that broke off must not reach the next one, so
        // both are cleared here as well as in cleanup().
        DiyalogCevaplayici::temizle();
        saat::ayarla(std::nullopt);
        // Has to follow the reset, which sets the password used here; the company id in turn needs
        // the token.
        jeton_ = sunucu_->giris(QStringLiteral("yonetici"), PAROLA);
        sirket_id_ = metin(sunucu_->get(QStringLiteral("/tanimlar/sirketler"), jeton_).dizi().first().toObject(), "id");
    }

    void cleanup()
    {
        // An answer still waiting means that an expected dialog never appeared, and the test fails
        // for it even when its own comparisons passed. A failure here returns at once, before the
        // lines below.
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        sunucu_->arizalari_temizle();
        saat::ayarla(std::nullopt);
    }

    // ---- Calendar ---------------------------------------------------------------------

    void takvim_ilk_halinde()
    {
        // The clock is fixed before the page is built, because the page takes its first selected
        // day and month from it. The expected 15.03.2031 then holds on whatever day the test runs.
        saat::ayarla(QDateTime(QDate(2031, 3, 15), QTime(10, 0)));
        auto api = giris();
        const qint64 sira = son_sira();
        CalendarPage s(*api);
        // Building the page sends nothing and leaves heading and marks empty. The single GET
        // /defter comes with the first showing, which is checked further down.
        QCOMPARE(istekler_sonra(sira), QStringList());
        QCOMPARE(s.takvim->selectedDate(), QDate(2031, 3, 15));
        QCOMPARE(s.takvim->monthShown(), 3);
        QCOMPARE(s.takvim->firstDayOfWeek(), Qt::Monday);
        QVERIFY(!s.takvim->isGridVisible());
        QCOMPARE(s.takvim->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        QVERIFY(s.gun_basligi->text().isEmpty());
        QVERIFY(s.takvim->dateTextFormat().isEmpty());
        QCOMPARE(s.bugun_butonu->text(), QStringLiteral("  Bugün"));
        QCOMPARE(s.ekle_butonu->text(), QStringLiteral("  Bu güne not ekle"));
        goster(s);
        QCOMPARE(istekler_sonra(sira), QStringList{"GET /defter"});
        QCOMPARE(s.gun_basligi->text(), QStringLiteral("15.03.2031"));
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"Bu güne ait kayıt yok."});
        // The hint is an ordinary list row, told from a note by its grey text.
        QCOMPARE(s.gun_listesi->item(0)->foreground().color(), QColor(QStringLiteral("#888780")));
    }

    // Two notes compete for the colour of day X: A is written on it, B has its reminder there. The
    // one listed later wins. With B on 2030-03-01 the order is A, B and X takes the reminder's
    // amber; with B on 2030-03-20 it is B, A and X takes the note's blue.
    void isaretleme_sirasi_data()
    {
        QTest::addColumn<QString>("b_gunu");   // the day of note B, whose reminder is on X
        QTest::addColumn<QColor>("x_zemini");
        QTest::addColumn<QStringList>("x_listesi");
        // The two shapes of an entry: a pin with title and content for a note on its own day, a
        // clock with the word for reminder on the day it points to. The content always follows on
        // a second line.
        const QString a = QStringLiteral("📌 Alım\nKasaları say");
        const QString b = QStringLiteral("⏰ Hatırlatma: Ödeme\nYılmaz'a ödeme yap");
        // The server lists the latest day first: B before A when B's day is later.
        QTest::newRow("A sonra B") << "2030-03-01" << HATIRLATMA_ZEMINI << QStringList{a, b};
        QTest::newRow("B sonra A") << "2030-03-20" << NOT_ZEMINI << QStringList{b, a};
    }

    void isaretleme_sirasi()
    {
        QFETCH(QString, b_gunu);
        QFETCH(QColor, x_zemini);
        QFETCH(QStringList, x_listesi);
        const QDate x(2030, 3, 10);
        QVERIFY(notlar_ekle({{gun(x), "Alım", "Kasaları say", ""}, {b_gunu, "Ödeme", "Yılmaz'a ödeme yap", gun(x)}}));
        auto api = giris();
        CalendarPage s(*api);
        goster(s);
        // Marked whatever month is shown.
        QVERIFY(s.takvim->monthShown() != 3 || s.takvim->yearShown() != 2030);
        // The whole mark changes together: background, bold type and text colour. Checking all
        // three shows that the later note does not leave half of the earlier one's format behind.
        const QTextCharFormat fx = s.takvim->dateTextFormat(x);
        QCOMPARE(fx.background().color(), x_zemini);
        QCOMPARE(fx.fontWeight(), int(QFont::Bold));
        QCOMPARE(fx.foreground().color(), QColor(x_zemini == NOT_ZEMINI ? "#185fa5" : "#854f0b"));
        // B's own day has nothing to compete with, so it is blue in both rows.
        QCOMPARE(s.takvim->dateTextFormat(QDate::fromString(b_gunu, "yyyy-MM-dd")).background().color(), NOT_ZEMINI);
        // Without an argument this is the map of all formatted days. Two entries, X and B's day,
        // mean that nothing else was marked.
        QCOMPARE(s.takvim->dateTextFormat().size(), 2);

        s.takvim->setSelectedDate(x);
        QCOMPARE(s.gun_basligi->text(), QStringLiteral("10.03.2030"));
        QCOMPARE(girdiler(s.gun_listesi), x_listesi);
        // The reminder's row depends on the data: row 1 when A comes first, row 0 when B does. It
        // is looked up by its clock sign.
        const int hatirlatma = int(x_listesi.indexOf(x_listesi.filter(QStringLiteral("⏰")).first()));
        QCOMPARE(s.gun_listesi->item(hatirlatma)->foreground().color(), QColor(QStringLiteral("#854f0b")));
        // A change of the month shown marks again from the notes held, without the server.
        const qint64 sira = son_sira();
        s.takvim->setCurrentPage(2030, 5);
        QCOMPARE(s.takvim->dateTextFormat(x).background().color(), x_zemini);
        QCOMPARE(istekler_sonra(sira), QStringList());
    }

    void kendi_gunune_hatirlatma()
    {
        const QDate x(2030, 6, 2);
        // The first note's reminder falls on its own day. The day then gets the reminder's colour,
        // but the note must not be listed twice, once as note and once as reminder. The second
        // note lies a day earlier and must not show up on x.
        QVERIFY(notlar_ekle({{gun(x), "", "Soğuk hava deposunu kontrol et", gun(x)}, {"2030-06-01", "Başka", "Başka gün", ""}}));
        auto api = giris();
        CalendarPage s(*api);
        goster(s);
        QCOMPARE(s.takvim->dateTextFormat(x).background().color(), HATIRLATMA_ZEMINI);
        s.takvim->setSelectedDate(x);
        // One entry, the note's own; no title reads "(başlıksız)".
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"📌 (başlıksız)\nSoğuk hava deposunu kontrol et"});
    }

    // Accepted are three numeric parts divided by dots, with or without leading zeros or spaces
    // around them, and a field left blank. Refused are other separators, a wrong number of parts,
    // an empty part, signs, letters, a year of two digits and days that do not exist. 29.02.2028
    // passes because 2028 is a leap year, while 30.02.2027 does not.
    void hatirlatma_girisi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gonderilen");   // empty: no reminder key
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("1.2.2027") << "1.2.2027" << "2027-02-01" << false;
        QTest::newRow("boşluklu") << " 1 . 2 . 2027 " << "2027-02-01" << false;
        QTest::newRow("sıfırlı") << "01.02.2027" << "2027-02-01" << false;
        QTest::newRow("artık gün") << "29.02.2028" << "2028-02-29" << false;
        QTest::newRow("yalnız boşluk") << "   " << "" << false;
        QTest::newRow("boş") << "" << "" << false;
        QTest::newRow("eğik çizgi") << "01/02/2027" << "" << true;
        QTest::newRow("iki parça") << "1.2" << "" << true;
        QTest::newRow("dört parça") << "1.2.2027.1" << "" << true;
        QTest::newRow("30 şubat") << "30.02.2027" << "" << true;
        QTest::newRow("31 nisan") << "31.04.2027" << "" << true;
        QTest::newRow("kısa yıl") << "5.3.27" << "" << true;
        QTest::newRow("harf") << "a.2.2027" << "" << true;
        QTest::newRow("eksi") << "-1.2.2027" << "" << true;
        QTest::newRow("boş parça") << "1..2027" << "" << true;
    }

    void hatirlatma_girisi()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, gonderilen);
        QFETCH(bool, reddedilir);
        auto api = giris();
        CalendarPage s(*api);
        goster(s);
        const QDate secili(2030, 7, 14);
        s.takvim->setSelectedDate(secili);
        const qint64 sira = son_sira();
        QString baslik_metni;
        FormDurumu sonra;
        // When the entry is refused three answers are needed in this order: the filled form, the
        // message box, and the same form again, which is read and cancelled. An accepted entry
        // needs the first alone.
        formu_doldur(QStringLiteral("Tartı"), QStringLiteral("Kantar ayarı yapılacak"), yazilan, &baslik_metni);
        if (reddedilir) {
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            formu_oku_ve(&sonra, false);
        }
        // The click returns once the form and whatever follows it are closed. The results can
        // therefore be read right below without waiting.
        QTest::mouseClick(s.ekle_butonu, Qt::LeftButton);
        QCOMPARE(baslik_metni, QStringLiteral("14.07.2030 için not"));
        const QList<QJsonObject> govdeler = gonderilen_notlar(sira);
        if (reddedilir) {
            // The record holds title and text of the boxes answered through mesaj_kutusu(). Forms
            // answered through ozel() leave no entry, which is why two texts are expected although
            // the form came up twice.
            QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                     (QStringList{"Eksik bilgi", "Hatırlatma tarihini GG.AA.YYYY biçiminde girin."}));
            // The form stayed open with everything typed.
            QVERIFY(sonra.goruldu);
            QCOMPARE(sonra.baslik, QStringLiteral("Tartı"));
            QCOMPARE(sonra.icerik, QStringLiteral("Kantar ayarı yapılacak"));
            QCOMPARE(sonra.hatirlatma, yazilan);
            QVERIFY(govdeler.isEmpty());
            // The refusal happens in the form: no create was sent, and the server confirms that it
            // holds no note.
            QCOMPARE(sunucudaki_notlar().size(), 0);
            return;
        }
        QCOMPARE(govdeler.size(), 1);
        const QJsonObject g = govdeler.first();
        QCOMPARE(metin(g, "tarih"), QStringLiteral("2030-07-14"));
        QCOMPARE(metin(g, "baslik"), QStringLiteral("Tartı"));
        QCOMPARE(metin(g, "icerik"), QStringLiteral("Kantar ayarı yapılacak"));
        QCOMPARE(metin(g, "company_id"), sirket_id_);
        QCOMPARE(metin(g, "tenant_id"), api->aktif_tenant_id());
        // Needed beside the comparison above, which two empty texts would pass as well.
        QVERIFY(!metin(g, "tenant_id").isEmpty());
        // Without a reminder the key has to be left out altogether, not sent as null or empty.
        // metin() could not tell these cases apart, so contains() is asked.
        if (gonderilen.isEmpty())
            QVERIFY(!g.contains("hatirlatma_tarihi"));
        else
            QCOMPARE(metin(g, "hatirlatma_tarihi"), gonderilen);
        // Loaded again: the day is marked and lists the note.
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"📌 Tartı\nKantar ayarı yapılacak"});
        // The selected day, 14.07.2030, is marked as a note, and the reminder's day, such as
        // 01.02.2027, in amber, although neither is in the month of the other.
        QCOMPARE(s.takvim->dateTextFormat(secili).background().color(), NOT_ZEMINI);
        if (!gonderilen.isEmpty())
            QCOMPARE(s.takvim->dateTextFormat(QDate::fromString(gonderilen, "yyyy-MM-dd")).background().color(), HATIRLATMA_ZEMINI);
    }

    // Content made of spaces and line breaks counts as empty. The order of events is the same as
    // for a refused reminder: form, message, form again with title and reminder still in place,
    // and nothing sent.
    void bos_icerik_kabul_edilmez()
    {
        auto api = giris();
        CalendarPage s(*api);
        goster(s);
        const qint64 sira = son_sira();
        FormDurumu sonra;
        formu_doldur(QStringLiteral("Yalnız başlık"), QStringLiteral("  \n  "), QStringLiteral("1.2.2027"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        formu_oku_ve(&sonra, false);
        QTest::mouseClick(s.ekle_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eksik bilgi", "Not içeriği boş olamaz."}));
        QCOMPARE(sonra.baslik, QStringLiteral("Yalnız başlık"));
        QCOMPARE(sonra.hatirlatma, QStringLiteral("1.2.2027"));
        QVERIFY(gonderilen_notlar(sira).isEmpty());
    }

    void basliksiz_not_null_gider()
    {
        auto api = giris();
        CalendarPage s(*api);
        goster(s);
        const qint64 sira = son_sira();
        // Nothing is chosen in the calendar, so the note goes to today. The content is sent
        // without its outer spaces.
        formu_doldur(QString(), QStringLiteral("  Kasa sayımı  "), QString());
        QTest::mouseClick(s.ekle_butonu, Qt::LeftButton);
        const QList<QJsonObject> govdeler = gonderilen_notlar(sira);
        QCOMPARE(govdeler.size(), 1);
        // isNull() is true for a key sent with null but not for a missing key, so the title has to
        // be present in the body as null. A reminder that was not given is left out instead, as
        // hatirlatma_girisi() checks.
        QVERIFY(govdeler.first().value("baslik").isNull());
        QCOMPARE(metin(govdeler.first(), "icerik"), QStringLiteral("Kasa sayımı"));
        QCOMPARE(metin(govdeler.first(), "tarih"), gun(QDate::currentDate()));
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"📌 (başlıksız)\nKasa sayımı"});
    }

    void kaydedilemezse_yazilan_kalir()
    {
        auto api = giris();
        CalendarPage s(*api);
        goster(s);
        // The rule answers one create with 503 and is then used up, so the second save of the same
        // form gets through. The returned value is not empty when the server has taken the rule;
        // without that check the test could pass with no fault at all.
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "POST"}, {"yol", "/defter"}, {"tur", "durum"}, {"durum", 503},
                                                 {"detail", "Veritabanı meşgul."}, {"sayi", 1}})
                     .isEmpty());
        FormDurumu ikinci;
        formu_doldur(QStringLiteral("Fatura"), QStringLiteral("Akdeniz'e fatura kes"), QStringLiteral("3.4.2031"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        formu_oku_ve(&ikinci, true);   // opened again with the typed values; this save goes through
        QTest::mouseClick(s.ekle_butonu, Qt::LeftButton);
        // A 503 is no refusal: the note may have been stored.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Kaydın sonucu henüz belli değil",
                              "Not kaydedilmiş olabilir: " + QDate::currentDate().toString("dd.MM.yyyy")
                                  + " — Fatura\n\nSunucunun yanıtı: Veritabanı meşgul.\n\n" + YENIDEN_KAYDET}));
        QVERIFY(ikinci.goruldu);
        QCOMPARE(ikinci.baslik, QStringLiteral("Fatura"));
        QCOMPARE(ikinci.icerik, QStringLiteral("Akdeniz'e fatura kes"));
        QCOMPARE(ikinci.hatirlatma, QStringLiteral("3.4.2031"));
        // One note in the end, although the form was saved twice. Its reminder, typed as 3.4.2031,
        // is stored with the day as 03 and the month as 04.
        const QJsonArray notlar = sunucudaki_notlar();
        QCOMPARE(notlar.size(), 1);
        QCOMPARE(metin(notlar.first().toObject(), "hatirlatma_tarihi"), QStringLiteral("2031-04-03"));
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"📌 Fatura\nAkdeniz'e fatura kes"});
    }

    void takvim_yuklenemezse_soyler()
    {
        QVERIFY(notlar_ekle({{gun(QDate::currentDate()), "Bugün", "Bugünün notu", ""}}));
        auto api = giris();
        CalendarPage s(*api);
        goster(s);
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"📌 Bugün\nBugünün notu"});
        // Added after the first load, which would otherwise have used up this single fault. The
        // reload is then called directly, since the page is already on screen.
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/defter"}, {"tur", "durum"}, {"durum", 503},
                                                 {"detail", "Sunucu bakımda."}, {"sayi", 1}})
                     .isEmpty());
        s._notlari_yukle();
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"Notlar yüklenemedi: Sunucu bakımda."});
        // The marks go as well. Keeping them would show days as noted while the list says that
        // nothing could be loaded.
        QVERIFY(s.takvim->dateTextFormat().isEmpty());
        // Another day says the same: nothing is known of any day.
        s.takvim->setSelectedDate(QDate::currentDate().addDays(-3));
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"Notlar yüklenemedi: Sunucu bakımda."});
        // The next load that works brings the notes back.
        s._notlari_yukle();
        s.takvim->setSelectedDate(QDate::currentDate());
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"📌 Bugün\nBugünün notu"});
    }

    void defter_yetkisi_olmayan()
    {
        // Adds a user whose one permission is for sales. The login works and a company is active,
        // so the refusal comes from the notebook's own permission and both pages have to show its
        // text in their lists.
        const QJsonObject r = sunucu_->tohum(QJsonObject{{"kullanicilar", QJsonArray{QJsonObject{
                                                              {"ref", "u"}, {"kullanici_adi", "satici"}, {"ad_soyad", "Satıcı"}, {"sifre", "4321"}, {"yetkiler", QJsonArray{"satis"}}}}}});
        QVERIFY2(!r.isEmpty(), qPrintable(sunucu_->son_hata()));
        auto api = giris(QStringLiteral("satici"), QStringLiteral("4321"));
        CalendarPage takvim(*api);
        goster(takvim);
        QCOMPARE(girdiler(takvim.gun_listesi), QStringList{"Notlar yüklenemedi: Bu işlem için yetkiniz yok: Not defteri."});
        NotebookPage defter(*api);
        goster(defter);
        QCOMPARE(girdiler(defter.liste), QStringList{"Notlar yüklenemedi: Bu işlem için yetkiniz yok: Not defteri."});
        // The line with the failure cannot be selected, so it cannot be taken for a note and
        // opened or deleted.
        QCOMPARE(defter.liste->item(0)->flags() & Qt::ItemIsSelectable, Qt::ItemFlags());
    }

    void bugun_dugmesi()
    {
        const QDate bugun = QDate::currentDate();
        QVERIFY(notlar_ekle({{gun(bugun), "Bugün", "Sabah teslimatı", ""}}));
        auto api = giris();
        CalendarPage s(*api);
        goster(s);
        // Two months back changes both the chosen day and the month on view. The button has to
        // bring back both, together with heading and list.
        s.takvim->setSelectedDate(bugun.addMonths(-2));
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"Bu güne ait kayıt yok."});
        QTest::mouseClick(s.bugun_butonu, Qt::LeftButton);
        QCOMPARE(s.takvim->selectedDate(), bugun);
        QCOMPARE(s.takvim->monthShown(), bugun.month());
        QCOMPARE(s.gun_basligi->text(), bugun.toString("dd.MM.yyyy"));
        QCOMPARE(girdiler(s.gun_listesi), QStringList{"📌 Bugün\nSabah teslimatı"});
    }

    void sirketsiz()
    {
        // Built by hand and not through giris(), which would make a company active. After the
        // login alone there is none.
        auto api = std::make_unique<ApiClient>(sunucu_->adres());
        api->giris(QStringLiteral("yonetici"), PAROLA);
        const qint64 sira = son_sira();
        CalendarPage takvim(*api);
        goster(takvim);
        NotebookPage defter(*api);
        goster(defter);
        QCOMPARE(istekler_sonra(sira), QStringList());
        QVERIFY(takvim.gun_basligi->text().isEmpty());
        // No answer for a form is queued: the calendar has to speak up before it opens one, and
        // cleanup() would not let an unused answer pass. The notebook gives its own wording for
        // the same case.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(takvim.ekle_butonu, Qt::LeftButton);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        defter.icerik_alani->setPlainText(QStringLiteral("Bir not"));
        QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Önce şirket seçin.", "Uyarı", "Şirket seçin."}));
        QCOMPARE(istekler_sonra(sira), QStringList());
    }

    // ---- Notebook ---------------------------------------------------------------------

    void defter_liste_ve_gosterim()
    {
        // The three notes cover the shapes of a list line. Without a title the first 30 characters
        // of the content stand in, followed by dots: the long text is cut after "çok da". The
        // short one gets the dots as well, and a title is shown as it is.
        QVERIFY(notlar_ekle({{"2030-01-05", "", "Bu not otuz karakterden çok daha uzun bir içerik taşıyor", ""},
                             {"2030-01-04", "", "Kısa içerik", "2030-02-01"},
                             {"2030-01-03", "Başlıklı", "İçerik satırı\nikinci satır", "2030-01-20"}}));
        auto api = giris();
        NotebookPage s(*api);
        QCOMPARE(s.tarih_alani->date(), QDate::currentDate());
        // 14 September 1752 is the lowest date of a QDateEdit by default. The field shows its
        // special text, here "Yok", when it stands on the lowest date, so this date means that
        // there is no reminder and must never be sent as one.
        QCOMPARE(s.hatirlatma_alani->date(), QDate(1752, 9, 14));
        QCOMPARE(s.hatirlatma_alani->text(), QStringLiteral("Yok"));
        QCOMPARE(s.icerik_goruntule->placeholderText(), QStringLiteral("Soldan bir not seçin..."));
        QCOMPARE(s.icerik_alani->placeholderText(), QStringLiteral("Not içeriği..."));
        QVERIFY(s.icerik_goruntule->isReadOnly());
        goster(s);
        QCOMPARE(girdiler(s.liste), (QStringList{"2030-01-05  —  Bu not otuz karakterden çok da...", "2030-01-04  —  Kısa içerik...",
                                                 "2030-01-03  —  Başlıklı"}));
        // A note without a reminder has no brush of its own and takes the list's normal colour;
        // the two with one are dark yellow.
        QCOMPARE(s.liste->item(0)->foreground().style(), Qt::NoBrush);
        QCOMPARE(s.liste->item(1)->foreground().color(), QColor(Qt::darkYellow));
        QCOMPARE(s.liste->item(2)->foreground().color(), QColor(Qt::darkYellow));

        s.liste->setCurrentRow(2);
        // The viewer puts day and title on the first line, then the content, then the reminder,
        // each set off by an empty line. The last part is missing for a note without a reminder,
        // as row 0 shows.
        QCOMPARE(s.icerik_goruntule->toPlainText(), QStringLiteral("2030-01-03 — Başlıklı\n\nİçerik satırı\nikinci satır\n\nHatırlatma: 2030-01-20"));
        s.liste->setCurrentRow(0);
        QCOMPARE(s.icerik_goruntule->toPlainText(),
                 QStringLiteral("2030-01-05 — (başlıksız)\n\nBu not otuz karakterden çok daha uzun bir içerik taşıyor"));
        // An emptied list leaves the viewer as it was.
        s.liste->clear();
        QCOMPARE(s.icerik_goruntule->toPlainText(),
                 QStringLiteral("2030-01-05 — (başlıksız)\n\nBu not otuz karakterden çok daha uzun bir içerik taşıyor"));
    }

    void defter_kaydetme_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QDate>("hatirlatma");   // invalid: left at "Yok"
        QTest::newRow("başlıklı, hatırlatmalı") << "  Sayım  " << QDate(2030, 9, 1);
        // A title of spaces alone counts as no title and goes out as null, while "  Sayım  " in
        // the row above is sent trimmed.
        QTest::newRow("başlıksız, hatırlatmasız") << "   " << QDate();
    }

    void defter_kaydetme()
    {
        QFETCH(QString, baslik);
        QFETCH(QDate, hatirlatma);
        QVERIFY(notlar_ekle({{"2030-01-03", "Eski", "Eski not", ""}}));
        auto api = giris();
        NotebookPage s(*api);
        goster(s);
        s.liste->setCurrentRow(0);
        // Kept to compare after the save: writing a new note must not touch the one being read.
        const QString gosterilen = s.icerik_goruntule->toPlainText();
        const QDate gun_secimi(2030, 8, 20);
        s.tarih_alani->setDate(gun_secimi);
        s.baslik_alani->setText(baslik);
        s.icerik_alani->setPlainText(QStringLiteral("  Depo sayımı yapılacak \n"));
        if (hatirlatma.isValid())
            s.hatirlatma_alani->setDate(hatirlatma);
        const qint64 sira = son_sira();
        QTest::mouseClick(s.kaydet_butonu, Qt::LeftButton);
        const QList<QJsonObject> govdeler = gonderilen_notlar(sira);
        QCOMPARE(govdeler.size(), 1);
        const QJsonObject g = govdeler.first();
        QCOMPARE(metin(g, "tarih"), QStringLiteral("2030-08-20"));
        QCOMPARE(metin(g, "icerik"), QStringLiteral("Depo sayımı yapılacak"));
        QCOMPARE(metin(g, "company_id"), sirket_id_);
        QCOMPARE(metin(g, "tenant_id"), api->aktif_tenant_id());
        if (baslik.trimmed().isEmpty())
            QVERIFY(g.value("baslik").isNull());
        else
            QCOMPARE(metin(g, "baslik"), baslik.trimmed());
        if (hatirlatma.isValid())
            QCOMPARE(metin(g, "hatirlatma_tarihi"), gun(hatirlatma));
        else
            QVERIFY(!g.contains("hatirlatma_tarihi"));
        // Emptied for the next note; the day stays, the viewer too; the list loaded again.
        QVERIFY(s.baslik_alani->text().isEmpty());
        QVERIFY(s.icerik_alani->toPlainText().isEmpty());
        QCOMPARE(s.hatirlatma_alani->text(), QStringLiteral("Yok"));
        QCOMPARE(s.tarih_alani->date(), gun_secimi);
        QCOMPARE(s.icerik_goruntule->toPlainText(), gosterilen);
        // One save is one create and one reload after it. A second GET or a missing one would fail
        // here.
        QCOMPARE(istekler_sonra(sira), (QStringList{"POST /defter", "GET /defter"}));
        // The new note stands on top because its day, 2030-08-20, is later than 2030-01-03.
        QCOMPARE(s.liste->count(), 2);
        QVERIFY(s.liste->item(0)->text().startsWith(QStringLiteral("2030-08-20  —  ")));
    }

    void defter_bos_icerik_ve_hata()
    {
        auto api = giris();
        NotebookPage s(*api);
        goster(s);
        const qint64 sira = son_sira();
        s.baslik_alani->setText(QStringLiteral("Başlık"));
        // Space, line break and tab: none of them counts as content, and nothing is sent.
        s.icerik_alani->setPlainText(QStringLiteral(" \n\t "));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(s.kaydet_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Uyarı", "Not içeriği boş olamaz."}));
        QCOMPARE(istekler_sonra(sira), QStringList());

        // A failed save keeps every field for another try.
        DiyalogCevaplayici::temizle();
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "POST"}, {"yol", "/defter"}, {"tur", "durum"}, {"durum", 500},
                                                 {"detail", "Yazılamadı."}, {"sayi", 1}})
                     .isEmpty());
        s.icerik_alani->setPlainText(QStringLiteral("Gerçek içerik"));
        s.hatirlatma_alani->setDate(QDate(2030, 5, 5));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(s.kaydet_butonu, Qt::LeftButton);
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Kaydın sonucu henüz belli değil",
                              "Not kaydedilmiş olabilir: " + saat::bugun().toString("dd.MM.yyyy")
                                  + " — Başlık\n\nSunucunun yanıtı: Yazılamadı.\n\n" + YENIDEN_KAYDET}));
        QCOMPARE(s.baslik_alani->text(), QStringLiteral("Başlık"));
        QCOMPARE(s.icerik_alani->toPlainText(), QStringLiteral("Gerçek içerik"));
        QCOMPARE(s.hatirlatma_alani->date(), QDate(2030, 5, 5));
        // This rule answers 500 without storing, so the server has nothing. The page cannot know
        // that, which is why its message says that the note may have been saved.
        QCOMPARE(sunucudaki_notlar().size(), 0);
        // The same click again goes through.
        QTest::mouseClick(s.kaydet_butonu, Qt::LeftButton);
        QCOMPARE(sunucudaki_notlar().size(), 1);
    }

    // A note saved while the server loses the reply (it stores the note and closes the
    // connection), answers a 5xx, or refuses it, then saved again as it stands, from the
    // notebook and from the calendar's form (which comes back with what was typed): one note.
    // The user is told which note may have been stored and that saving it unchanged stores
    // it once; the repeat goes under the first one's request id, a refusal's under a new one.
    void not_yanitsiz_kalinca_bir_kez_data()
    {
        QTest::addColumn<bool>("takvim");
        QTest::addColumn<QString>("ariza");   // "kayip", "sunucu_hatasi", "red"
        // Two pages and three outcomes give six rows, named for instance "defter, kayip".
        for (const bool takvim : {false, true})
            for (const char* a : {"kayip", "sunucu_hatasi", "red"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(takvim ? "takvim" : "defter", a))) << takvim << QString::fromLatin1(a);
    }
    void not_yanitsiz_kalinca_bir_kez()
    {
        QFETCH(bool, takvim);
        QFETCH(QString, ariza);
        auto api = giris();
        QJsonObject kural{{"yontem", "POST"}, {"yol", "/defter"}, {"sayi", 1}};
        if (ariza == u"kayip") {
            kural.insert("tur", "isle_sonra_sustur");
            kural.insert("kapat", true);
        } else {
            kural.insert("tur", "durum");
            // The two statuses stand for different states of knowledge. 422 is an answer: the note
            // was refused, and a later save is a new attempt. 500 leaves open whether it was
            // stored, so the next save has to be a repeat of the same one.
            kural.insert("durum", ariza == u"red" ? 422 : 500);
            kural.insert("detail", "Yazılamadı.");
        }
        QVERIFY(!sunucu_->ariza_ekle(kural).isEmpty());
        const qint64 sira = son_sira();
        const QString bugun = saat::bugun().toString("dd.MM.yyyy");
        // Both pages are built, but just the one under test is shown. The other one stays without
        // a load and adds nothing to the requests that are counted.
        CalendarPage takvim_sayfasi(*api);
        NotebookPage defter(*api);
        FormDurumu ikinci;
        if (takvim) {
            goster(takvim_sayfasi);
            formu_doldur(QStringLiteral("Sayım"), QStringLiteral("Depo sayımı"), QString());
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            formu_oku_ve(&ikinci, true);   // the form again, saved as it stands
            QTest::mouseClick(takvim_sayfasi.ekle_butonu, Qt::LeftButton);
            QVERIFY(ikinci.goruldu);
            QCOMPARE(ikinci.icerik, QStringLiteral("Depo sayımı"));
        } else {
            goster(defter);
            defter.baslik_alani->setText(QStringLiteral("Sayım"));
            defter.icerik_alani->setPlainText(QStringLiteral("Depo sayımı"));
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
            QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
            // Still there for the save again.
            QCOMPARE(defter.icerik_alani->toPlainText(), QStringLiteral("Depo sayımı"));
            // A note that was stored shows in the list already.
            if (ariza == u"kayip")
                QCOMPARE(defter.liste->count(), 1);
            // The second click finds the fields untouched, so it sends the same note once more. No
            // answer is queued for it: it has to succeed without a message.
            QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        const QString ad = "Not kaydedilmiş olabilir: " + bugun + " — Sayım\n\n";
        // Title and text of the single message, by outcome. The first two name the note's day and
        // title and say that saving again is harmless; the refusal gives just the server's reason,
        // since nothing is in doubt.
        const QStringList beklenen = ariza == u"kayip" ? QStringList{"Yanıt gelmedi", ad + "Sunucudan yanıt gelmedi.\n\n" + YENIDEN_KAYDET}
                                     : ariza == u"sunucu_hatasi"
                                         ? QStringList{"Kaydın sonucu henüz belli değil", ad + "Sunucunun yanıtı: Yazılamadı.\n\n" + YENIDEN_KAYDET}
                                         : QStringList{"Hata", "Not kaydedilemedi:\nYazılamadı."};
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), beklenen);
        // One note on the server, and shown once.
        const QJsonArray notlar = sunucudaki_notlar();
        QCOMPARE(notlar.size(), 1);
        QCOMPARE(metin(notlar.first().toObject(), "icerik"), QStringLiteral("Depo sayımı"));
        QCOMPARE(takvim ? takvim_sayfasi.gun_listesi->count() : defter.liste->count(), 1);
        // Both saves carried a request id: the same one while the outcome was open.
        const QList<QJsonObject> govdeler = gonderilen_notlar(sira);
        QCOMPARE(govdeler.size(), 2);
        const QString ilk = metin(govdeler.at(0), "istek_kimligi");
        // The id has to parse as a UUID; fromString() gives a null one for other text.
        QVERIFY(!QUuid::fromString(ilk).isNull());
        // Compares a comparison: the ids have to be equal for "kayip" and "sunucu_hatasi" and
        // different for "red". With "kayip" the equal id is what keeps the server from storing the
        // note a second time.
        QCOMPARE(metin(govdeler.at(1), "istek_kimligi") == ilk, ariza != u"red");
        if (!takvim)
            QVERIFY(defter.icerik_alani->toPlainText().isEmpty());
    }

    // A note whose save got no answer, corrected and saved again from the same form (the
    // notebook's fields, the calendar's form come back): the pending create goes again as
    // it was, under its id, and learns what became of it. Stored (the reply lost, or the
    // first sending lost on its way and stored by the repeat): the correction is written
    // into that note and the user told so. Not stored (the repeat refused): the correction
    // is a note of its own under a new id. Either way one note, holding the correction.
    void duzeltilen_not_tek_not_olur_data()
    {
        QTest::addColumn<bool>("takvim");
        QTest::addColumn<QJsonArray>("kurallar");   // the rules of the creates, in order
        QTest::addColumn<int>("gonderim");          // creates sent
        QTest::addColumn<bool>("duzenleme");        // the correction went as an edit
        // Three fates of the first create. In kayip it is stored and the reply withheld; in
        // ulasmadi it is dropped without being stored. In reddedildi two rules are used in turn:
        // 503 for the first sending, 422 for its repeat, and the third create meets no rule.
        const QJsonArray kayip{QJsonObject{{"tur", "isle_sonra_sustur"}, {"kapat", true}}};
        const QJsonArray ulasmadi{QJsonObject{{"tur", "isleme_sustur"}, {"kapat", true}}};
        const QJsonArray reddedildi{QJsonObject{{"tur", "durum"}, {"durum", 503}, {"detail", "Bakımdayız."}},
                                    QJsonObject{{"tur", "durum"}, {"durum", 422}, {"detail", "Şimdi olmaz."}}};
        for (const bool takvim : {false, true}) {
            const char* sayfa = takvim ? "takvim" : "defter";
            // The count is made up of the first create and its repeat, so 2 when the correction
            // then goes as an edit. After a refused repeat the correction is a create itself,
            // which makes 3.
            QTest::newRow(qPrintable(QStringLiteral("%1, yanıt kayboldu").arg(sayfa))) << takvim << kayip << 2 << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, ilk gönderim ulaşmadı").arg(sayfa))) << takvim << ulasmadi << 2 << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, tekrar reddedildi").arg(sayfa))) << takvim << reddedildi << 3 << false;
        }
    }
    void duzeltilen_not_tek_not_olur()
    {
        QFETCH(bool, takvim);
        QFETCH(QJsonArray, kurallar);
        QFETCH(int, gonderim);
        QFETCH(bool, duzenleme);
        auto api = giris();
        // The rules are completed with method and path and added in their given order, in which
        // the server has to use them up. They carry no count, and the numbers of creates expected
        // below rest on each acting once.
        for (const QJsonValue& v : kurallar) {
            QJsonObject kural = v.toObject();
            kural.insert("yontem", "POST");
            kural.insert("yol", "/defter");
            QVERIFY(!sunucu_->ariza_ekle(kural).isEmpty());
        }
        const qint64 sira = son_sira();
        const QString bugun = saat::bugun().toString("dd.MM.yyyy");
        const QString duzeltme = QStringLiteral("Depo sayımı cumartesi");
        CalendarPage takvim_sayfasi(*api);
        NotebookPage defter(*api);
        FormDurumu geri_gelen;
        if (takvim) {
            goster(takvim_sayfasi);
            formu_doldur(QStringLiteral("Sayım"), QStringLiteral("Depo sayımı"), QStringLiteral("20.12.2030"));
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            formu_duzelt(&geri_gelen, duzeltme);
            // One more box appears when the correction was written into the stored note: the
            // notice saying so. When the correction becomes a new note there is no notice, and an
            // answer left over would fail cleanup().
            if (duzenleme)
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            QTest::mouseClick(takvim_sayfasi.ekle_butonu, Qt::LeftButton);
            QVERIFY(geri_gelen.goruldu);
            QCOMPARE(geri_gelen.icerik, QStringLiteral("Depo sayımı"));
        } else {
            goster(defter);
            defter.baslik_alani->setText(QStringLiteral("Sayım"));
            defter.icerik_alani->setPlainText(QStringLiteral("Depo sayımı"));
            defter.hatirlatma_alani->setDate(QDate(2030, 12, 20));
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            if (duzenleme)
                DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
            QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
            QCOMPARE(defter.icerik_alani->toPlainText(), QStringLiteral("Depo sayımı"));
            defter.icerik_alani->setPlainText(duzeltme);
            QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
        }
        // One note on the server, holding the correction.
        const QJsonArray notlar = sunucudaki_notlar();
        QCOMPARE(notlar.size(), 1);
        const QJsonObject n = notlar.first().toObject();
        QCOMPARE(metin(n, "icerik"), duzeltme);
        QCOMPARE(metin(n, "baslik"), QStringLiteral("Sayım"));
        QCOMPARE(metin(n, "hatirlatma_tarihi"), QStringLiteral("2030-12-20"));
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // The failure, then (for an edit) which note now holds the correction.
        const QStringList gorulen = DiyalogCevaplayici::gorulen_metinler();
        // Each answered box adds two texts, its title and its body. That gives 4 with the notice
        // about the edit and 2 without it.
        QCOMPARE(gorulen.size(), duzenleme ? 4 : 2);
        QVERIFY(gorulen.at(1).startsWith("Not kaydedilmiş olabilir: " + bugun + " — Sayım\n\n"));
        QVERIFY(gorulen.at(1).endsWith(YENIDEN_KAYDET));
        if (duzenleme)
            QCOMPARE(gorulen.mid(2), (QStringList{"Not kaydedildi", "Yanıtı gelmeyen kayıt sunucuya ulaşmıştı; düzeltmeniz o nota yazıldı, ikinci "
                                                                    "bir not açılmadı: " + bugun + " — Sayım"}));
        // Shown once.
        QCOMPARE(takvim ? takvim_sayfasi.gun_listesi->count() : defter.liste->count(), 1);
        // The repeat is the pending create as it was sent; a new one only after its refusal.
        const QList<QJsonObject> govdeler = gonderilen_notlar(sira);
        QCOMPARE(govdeler.size(), gonderim);
        // Compares the whole bodies. The repeat carries the same id and still the old content
        // "Depo sayımı", not the correction. Sending new content under the old id would leave it
        // unclear which text the server holds.
        QCOMPARE(govdeler.at(1), govdeler.at(0));
        // After the refusal nothing is pending any more, so the correction travels under a fresh
        // id.
        if (gonderim > 2) {
            QVERIFY(metin(govdeler.at(2), "istek_kimligi") != metin(govdeler.at(0), "istek_kimligi"));
            QCOMPARE(metin(govdeler.at(2), "icerik"), duzeltme);
        }
        // The edit is addressed to the note the server holds, and is sent exactly once. In the
        // refused case there is no edit at all.
        QCOMPARE(sunucu_->istekler(QStringLiteral("PATCH"), "/defter/" + metin(n, "id")).size(), duzenleme ? 1 : 0);
        if (!takvim)
            QVERIFY(defter.icerik_alani->toPlainText().isEmpty());
        // A new note afterwards is a note of its own.
        const qint64 sonra = son_sira();
        if (takvim) {
            formu_doldur(QStringLiteral("Fatura"), QStringLiteral("Faturaları kes"), QString());
            QTest::mouseClick(takvim_sayfasi.ekle_butonu, Qt::LeftButton);
        } else {
            defter.icerik_alani->setPlainText(QStringLiteral("Faturaları kes"));
            QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
        }
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        QCOMPARE(sunucudaki_notlar().size(), 2);
        QCOMPARE(istekler_sonra(sonra).filter(QStringLiteral("PATCH")), QStringList());
    }

    // The reply of a note lost, and the correction written into the note it made does not
    // take: told with that note's day and title and the server's reason; nothing doubled.
    // Refused (403): saving again tries the correction again. Deleted since (404): the next
    // save would be a new note. No answer: told as unknown, and saving again writes it.
    void not_duzeltmesi_yazilamayinca_soylenir_data()
    {
        QTest::addColumn<QJsonObject>("kural");   // the rule of the edit
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<bool>("yeniden");         // saved again afterwards: the correction taken
        // The part all three messages begin with: the note's day and title. What differs is the
        // rest, depending on whether the server refused the edit, no longer has the note, or gave
        // no answer.
        const QString ad = QStringLiteral("Not kaydedilmişti (%1 — Sayım)").arg(saat::bugun().toString("dd.MM.yyyy"));
        QTest::newRow("yetki yok") << QJsonObject{{"tur", "durum"}, {"durum", 403}, {"detail", "Bu işlem için yetkiniz yok."}}
                                   << QStringList{"Hata", ad + ", ama son değişikliğiniz nota yazılmadı.\n\nSunucunun yanıtı: Bu işlem için yetkiniz yok."}
                                   << true;
        QTest::newRow("silinmiş") << QJsonObject{{"tur", "durum"}, {"durum", 404}, {"detail", "Kayıt bulunamadı."}}
                                  << QStringList{"Hata", ad + ", ama son değişikliğiniz nota yazılmadı.\n\nSunucunun yanıtı: Kayıt bulunamadı.\n\n"
                                                              "Not sunucuda artık yok; yeniden kaydederseniz yeni not olarak kaydedilir."}
                                  << false;
        QTest::newRow("yanıt kayboldu") << QJsonObject{{"tur", "isleme_sustur"}, {"kapat", true}}
                                        << QStringList{"Yanıt gelmedi", ad + "; son değişikliğinizin nota yazılıp yazılmadığı bilinmiyor.\n\nSunucudan "
                                                                             "yanıt gelmedi.\n\nYazdıklarınız duruyor; yeniden kaydederseniz "
                                                                             "değişiklik bu nota yazılır."}
                                        << true;
    }
    void not_duzeltmesi_yazilamayinca_soylenir()
    {
        QFETCH(QJsonObject, kural);
        QFETCH(QStringList, metinler);
        QFETCH(bool, yeniden);
        auto api = giris();
        // The first rule makes the create succeed on the server while the page gets no reply. The
        // second one hits the edit that follows; its path ends in a star because the note's id is
        // not known yet.
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "POST"}, {"yol", "/defter"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}}).isEmpty());
        kural.insert("yontem", "PATCH");
        kural.insert("yol", "/defter/*");
        QVERIFY(!sunucu_->ariza_ekle(kural).isEmpty());
        NotebookPage defter(*api);
        goster(defter);
        defter.baslik_alani->setText(QStringLiteral("Sayım"));
        defter.icerik_alani->setPlainText(QStringLiteral("Depo sayımı"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
        // Changing the content is what leads to an edit. The second save first repeats the create,
        // learns that the note exists, and then sends the PATCH that runs into the rule.
        defter.icerik_alani->setPlainText(QStringLiteral("Depo sayımı cumartesi"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // The first two texts belong to the lost reply of the create, so the message about the
        // edit starts at position 2.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().mid(2), metinler);
        // The form keeps what was typed; the server holds the one note as first saved.
        QCOMPARE(defter.icerik_alani->toPlainText(), QStringLiteral("Depo sayımı cumartesi"));
        QJsonArray notlar = sunucudaki_notlar();
        QCOMPARE(notlar.size(), 1);
        QCOMPARE(defter.liste->count(), 1);
        if (!yeniden)
            return;
        // The rule on the edit is used up by now, so this save succeeds and brings one box, the
        // notice that the correction was written.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        // Positions 0 and 1 are the lost reply, 2 and 3 the failed edit, so 4 is the title of the
        // third box. value() gives an empty text if that box never came, and the comparison fails
        // cleanly.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().value(4), QStringLiteral("Not kaydedildi"));
        notlar = sunucudaki_notlar();
        QCOMPARE(notlar.size(), 1);
        QCOMPARE(metin(notlar.first().toObject(), "icerik"), QStringLiteral("Depo sayımı cumartesi"));
        // Two creates in all, the first and its repeat. The last save knew the note already and
        // went straight to the edit.
        QCOMPARE(sunucu_->istekler(QStringLiteral("POST"), QStringLiteral("/defter")).size(), 2);
    }

    // A note whose reply was lost and that someone deleted before the correction was saved:
    // the repeat says the note is gone, and the correction is saved as the one note.
    void silinen_notun_duzeltmesi_yeni_not()
    {
        auto api = giris();
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "POST"}, {"yol", "/defter"}, {"tur", "isle_sonra_sustur"}, {"kapat", true}}).isEmpty());
        NotebookPage defter(*api);
        goster(defter);
        defter.icerik_alani->setPlainText(QStringLiteral("Depo sayımı"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
        QTRY_COMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        const QJsonArray ilk = sunucudaki_notlar();
        QCOMPARE(ilk.size(), 1);
        // Deleted with the tests' own session, so the page learns nothing of it. 204 is the reply
        // of a successful deletion.
        QCOMPARE(sunucu_->sil("/defter/" + metin(ilk.first().toObject(), "id"), jeton_).durum, 204);
        defter.icerik_alani->setPlainText(QStringLiteral("Depo sayımı cumartesi"));
        QTest::mouseClick(defter.kaydet_butonu, Qt::LeftButton);
        // Still the two texts of the first message: the second save goes through without another
        // box. The user is not told of the deletion, because the correction is kept in a note
        // either way.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler().size(), 2);
        const QJsonArray notlar = sunucudaki_notlar();
        QCOMPARE(notlar.size(), 1);
        QCOMPARE(metin(notlar.first().toObject(), "icerik"), QStringLiteral("Depo sayımı cumartesi"));
        QVERIFY(defter.icerik_alani->toPlainText().isEmpty());
    }

    void defter_silme()
    {
        QVERIFY(notlar_ekle({{"2030-01-05", "Birinci", "Bir", ""}, {"2030-01-04", "İkinci", "İki", ""}}));
        auto api = giris();
        NotebookPage s(*api);
        goster(s);
        // Nothing chosen: nothing happens, nothing is asked.
        s.liste->setCurrentRow(-1);
        qint64 sira = son_sira();
        QTest::mouseClick(s.sil_butonu, Qt::LeftButton);
        QCOMPARE(istekler_sonra(sira), QStringList());

        s.liste->setCurrentRow(1);
        bool varsayilan_yok = false;
        // Answered by hand to look at the box before it closes. The flag is captured by reference,
        // which works because the click below returns after the dialog is done.
        DiyalogCevaplayici::ozel([&](QDialog* d) {
            auto* m = qobject_cast<QMessageBox*>(d);
            if (!m)
                return false;
            // The question names no default button, so neither answer is prepared in advance.
            varsayilan_yok = m->defaultButton() == nullptr;
            m->button(QMessageBox::No)->click();
            return true;
        });
        QTest::mouseClick(s.sil_butonu, Qt::LeftButton);
        QVERIFY(varsayilan_yok);
        QCOMPARE(istekler_sonra(sira), QStringList());
        QCOMPARE(s.liste->count(), 2);

        // A failed deletion leaves the list.
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "DELETE"}, {"yol", "/defter/*"}, {"tur", "durum"}, {"durum", 409},
                                                 {"detail", "Not kilitli."}, {"sayi", 1}})
                     .isEmpty());
        // Two answers: yes to the question, then OK to the error that the 409 brings.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        QTest::mouseClick(s.sil_butonu, Qt::LeftButton);
        // The earlier question, refused through ozel(), is not in this record, so the list starts
        // with the second one.
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Silinsin mi?", "Seçili not silinecek. Emin misiniz?", "Hata", "Silinemedi:\nNot kilitli."}));
        QCOMPARE(s.liste->count(), 2);
        QVERIFY(!s.icerik_goruntule->toPlainText().isEmpty());

        // The server lists the notes in the order of the page, so position 1 is the chosen row.
        // The id is fetched before the mark below, because this read is a GET /defter itself and
        // would stand among the compared requests.
        const QString silinecek = metin(sunucudaki_notlar().at(1).toObject(), "id");
        sira = son_sira();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        QTest::mouseClick(s.sil_butonu, Qt::LeftButton);
        // The deletion addresses the chosen note and is followed by one reload. The viewer is
        // emptied, as the note it showed is gone.
        QCOMPARE(istekler_sonra(sira), (QStringList{"DELETE /defter/" + silinecek, "GET /defter"}));
        QVERIFY(s.icerik_goruntule->toPlainText().isEmpty());
        QCOMPARE(girdiler(s.liste), QStringList{"2030-01-05  —  Birinci"});
    }

    void defter_yuklenemezse_eski_liste_kalmaz()
    {
        QVERIFY(notlar_ekle({{"2030-01-05", "Birinci", "Bir", ""}}));
        auto api = giris();
        NotebookPage s(*api);
        goster(s);
        s.liste->setCurrentRow(0);
        QVERIFY(!s.icerik_goruntule->toPlainText().isEmpty());
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/defter"}, {"tur", "durum"}, {"durum", 500}, {"detail", "Okunamadı."}, {"sayi", 1}})
                     .isEmpty());
        s._listeyi_yukle();
        QCOMPARE(s.liste->count(), 1);
        QCOMPARE(s.liste->item(0)->text(), QStringLiteral("Notlar yüklenemedi: Okunamadı."));
        QCOMPARE(s.liste->item(0)->foreground().color(), QColor(QStringLiteral("#a32d2d")));
        // The notes held by the page go together with their rows. A row number could otherwise
        // still lead to an old note behind the line with the failure.
        QVERIFY(s._notlar.isEmpty());
        // A failure longer than the narrow list column is shown whole, on several lines.
        const QString uzun = QStringLiteral("Sunucuya ulaşılamadı: bağlantı zaman aşımına uğradı, ağ bağlantınızı denetleyin.");
        QVERIFY(!sunucu_->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/defter"}, {"tur", "durum"}, {"durum", 500}, {"detail", uzun}, {"sayi", 1}})
                     .isEmpty());
        s._listeyi_yukle();
        QCoreApplication::processEvents();
        const QString satir = s.liste->item(0)->text();
        QVERIFY(satir.endsWith(uzun));
        const QRect alan = s.liste->visualItemRect(s.liste->item(0));
        // Measures the room the text needs when wrapped at the width of the row, less 8 px for the
        // margins. The height of 10000 is there so that it sets no limit.
        const QRect gereken = QFontMetrics(s.liste->font()).boundingRect(QRect(0, 0, alan.width() - 8, 10000), Qt::TextWordWrap, satir);
        // A row wider than the viewport would mean scrolling sideways to read the end of the
        // message.
        QVERIFY2(alan.width() <= s.liste->viewport()->width(), qPrintable(QStringLiteral("%1 > %2").arg(alan.width()).arg(s.liste->viewport()->width())));
        QVERIFY2(gereken.width() <= alan.width() && gereken.height() <= alan.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(gereken.width()).arg(gereken.height()).arg(alan.width()).arg(alan.height())));
        QVERIFY(s.icerik_goruntule->toPlainText().isEmpty());
        // Delete has nothing to act on.
        const qint64 sira = son_sira();
        // Even with the row made current from code, past its flags, there is no note behind it and
        // nothing is sent.
        s.liste->setCurrentRow(0);
        QTest::mouseClick(s.sil_butonu, Qt::LeftButton);
        QCOMPARE(istekler_sonra(sira), QStringList());
    }

    void hatirlatma_takvimi_bu_ayda_acilir()
    {
        saat::ayarla(QDateTime(QDate(2031, 3, 15), QTime(10, 0)));
        auto api = giris();
        NotebookPage s(*api);
        goster(s);
        QDateEdit* kutu = s.hatirlatma_alani;
        // A click 6 px from the right edge, at half height, lands on the arrow of the field and
        // opens its calendar.
        QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(kutu->width() - 6, kutu->height() / 2));
        QCalendarWidget* takvim = kutu->calendarWidget();
        QVERIFY(takvim && takvim->isVisible());
        // The field itself stands on its lowest date in 1752. The calendar must not open there but
        // at the month of the clock, fixed to March 2031.
        QCOMPARE(takvim->yearShown(), 2031);
        QCOMPARE(takvim->monthShown(), 3);
        // Closing the calendar without a choice leaves the field without a reminder, although
        // another month was on view.
        takvim->parentWidget()->hide();
        QCOMPARE(kutu->text(), QStringLiteral("Yok"));
    }

    // The reminder's calendar opens whole: all six week rows of the month inside the pop-up,
    // the pop-up inside the screen, whatever the month (March 2031 starts on a Saturday and
    // needs six rows).
    void hatirlatma_takvimi_butun_acilir()
    {
        saat::ayarla(QDateTime(QDate(2031, 3, 15), QTime(10, 0)));
        auto api = giris();
        NotebookPage s(*api);
        // The page fills the screen, as in the main window, so the field stands near its bottom.
        const QRect alan = olcek::kullanilabilir_alan(&s);
        // Given the full usable area, so that there is little room below the field and the pop-up
        // has to find its place.
        s.setGeometry(alan);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QDateEdit* kutu = s.hatirlatma_alani;
        QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(kutu->width() - 6, kutu->height() / 2));
        QCalendarWidget* takvim = kutu->calendarWidget();
        QVERIFY(takvim && takvim->isVisible());
        QTest::qWait(50);
        QWidget* acilan = takvim->window();
        // The name Qt gives to the table inside its calendar. It is not part of the public
        // interface, hence the check that the table was found.
        auto* gorunum = takvim->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(gorunum);
        const QRect ekran = acilan->screen()->availableGeometry();
        // Above or below the field, never past the screen's top or bottom.
        QVERIFY2(acilan->frameGeometry().top() >= ekran.top() && acilan->frameGeometry().bottom() <= ekran.bottom(),
                 qPrintable(QStringLiteral("%1..%2").arg(acilan->frameGeometry().top()).arg(acilan->frameGeometry().bottom())));
        QCOMPARE(gorunum->model()->rowCount(), 7);   // the day names and six weeks
        const int son = gorunum->model()->rowCount() - 1;
        // With weeks from Monday, March 2031 fills the rows 1-2, 3-9, 10-16, 17-23, 24-30 and 31.
        // The last row therefore holds a day of the month, and cutting it off would hide the 31st.
        const QRect son_satir = gorunum->visualRect(gorunum->model()->index(son, 0));
        // bottom() is the last pixel inside the row, so it must be smaller than the height: in a
        // viewport of 200 px the lowest visible line is 199.
        QVERIFY2(son_satir.bottom() < gorunum->viewport()->height(), qPrintable(QStringLiteral("%1 >= %2").arg(son_satir.bottom()).arg(gorunum->viewport()->height())));
        acilan->grab().save(goruntu_yolu(QStringLiteral("defter_hatirlatma_takvimi.png")));
        acilan->hide();
    }

    // ---- Both tabs and the main window --------------------------------------------------

    void iki_sekme_arasinda()
    {
        auto api = giris();
        QTabWidget sekmeler;
        auto* takvim = new CalendarPage(*api);
        auto* defter = new NotebookPage(*api);
        // The tab widget takes ownership of both pages and deletes them when it goes. The client
        // is declared before it and so outlives them.
        sekmeler.addTab(takvim, QStringLiteral("Takvim"));
        sekmeler.addTab(defter, QStringLiteral("Defter"));
        goster(sekmeler);
        const QDate bugun = QDate::currentDate();
        formu_doldur(QStringLiteral("Takvimden"), QStringLiteral("Takvimde yazıldı"), QString());
        QTest::mouseClick(takvim->ekle_butonu, Qt::LeftButton);
        // Nothing tells the other page about the new note; it loads again because it becomes
        // visible. The same happens on the way back to the calendar.
        sekmeler.setCurrentWidget(defter);
        QCOMPARE(girdiler(defter->liste), QStringList{gun(bugun) + QStringLiteral("  —  Takvimden")});

        defter->baslik_alani->setText(QStringLiteral("Defterden"));
        defter->icerik_alani->setPlainText(QStringLiteral("Defterde yazıldı"));
        defter->hatirlatma_alani->setDate(bugun.addDays(2));
        QTest::mouseClick(defter->kaydet_butonu, Qt::LeftButton);
        sekmeler.setCurrentWidget(takvim);
        QCOMPARE(takvim->takvim->dateTextFormat(bugun.addDays(2)).background().color(), HATIRLATMA_ZEMINI);
        // The server lists the later of one day's notes first.
        QCOMPARE(girdiler(takvim->gun_listesi), (QStringList{"📌 Defterden\nDefterde yazıldı", "📌 Takvimden\nTakvimde yazıldı"}));
        takvim->takvim->setSelectedDate(bugun.addDays(2));
        QCOMPARE(girdiler(takvim->gun_listesi), QStringList{"⏰ Hatırlatma: Defterden\nDefterde yazıldı"});
    }

    void sirket_degisince_gorunen_sekme_yenilenir_data()
    {
        // The number is the position of the tab in the main window's home page.
        QTest::addColumn<int>("sekme");
        QTest::newRow("Genel bakış") << 0;
        QTest::newRow("Takvim") << 1;
        QTest::newRow("Defter") << 2;
    }

    void sirket_degisince_gorunen_sekme_yenilenir()
    {
        QFETCH(int, sekme);
        // Adds a second company with a depot and one note. The later objects name the company by
        // its ref, as its id does not exist yet, and the reply gives the id under that ref.
        const QJsonObject r = sunucu_->tohum(QJsonObject{
            {"sirketler", QJsonArray{QJsonObject{{"ref", "s2"}, {"unvan", "İkinci Hal Ltd."}, {"ana_para_birimi", "TRY"}}}},
            {"depolar", QJsonArray{QJsonObject{{"ref", "d2"}, {"company_id", QJsonObject{{"ref", "s2"}}}, {"kod", "İKİ"}, {"ad", "İkinci depo"}}}},
            {"notlar", QJsonArray{QJsonObject{{"company_id", QJsonObject{{"ref", "s2"}}}, {"tarih", gun(QDate::currentDate())}, {"baslik", "İkinci şirket"},
                                              {"icerik", "Yalnız ikinci şirketin notu"}}}}});
        QVERIFY2(!r.isEmpty(), qPrintable(sunucu_->son_hata()));
        const QString s2 = metin(r, "s2");
        QVERIFY(notlar_ekle({{gun(QDate::currentDate()), "Demo", "Demo şirketin notu", ""}}));

        auto api = giris();
        test_destek::turlari_gosterilmis_say(*api);
        MainWindow w(*api);
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.sayfalar->currentWidget(), w.dashboard_sekmeleri);
        w.dashboard_sekmeleri->setCurrentIndex(sekme);
        // The demo company has 3 batches. The second company has none, so this card shows after
        // the switch whether the overview was loaded again.
        QCOMPARE(w.genel_bakis->kart_parti->deger_etiketi->text(), QStringLiteral("3"));
        if (sekme == 1)
            QCOMPARE(girdiler(w.takvim_sayfasi->gun_listesi), QStringList{"📌 Demo\nDemo şirketin notu"});
        if (sekme == 2)
            QCOMPARE(girdiler(w.defter_sayfasi->liste), QStringList{gun(QDate::currentDate()) + QStringLiteral("  —  Demo")});

        const qint64 sira = son_sira();
        int yeni = -1;
        // Looks for the company by id, since its position in the box is not the test's to assume.
        for (int i = 0; i < w.sirket_kutusu->count(); ++i)
            if (metin(w.sirket_kutusu->itemData(i).toJsonObject(), "id") == s2)
                yeni = i;
        QVERIFY(yeni >= 0);
        w.sirket_kutusu->setCurrentIndex(yeni);
        QCOMPARE(api->aktif_sirket_id(), s2);
        // Only the tab on screen asked the server, for the new company.
        QStringList sayfa_istekleri;
        for (const QJsonValue& v : sunucu_->istekler(sira)) {
            const QJsonObject g = v.toObject();
            const QString yol = g.value("yol").toString();
            // Picks out the requests that the three tabs make and ignores whatever else the window
            // sends on a switch. Each one picked has to carry the new company's id, so a late
            // request for the old one is caught here.
            if (yol == u"/defter" || yol.startsWith(QStringLiteral("/raporlar/")) || yol == u"/stok/bakiye") {
                sayfa_istekleri << yol;
                QCOMPARE(metin(g.value("sorgu").toObject(), "company_id"), s2);
            }
        }
        if (sekme == 0) {
            // The overview makes three requests in this order. The new company has a depot but no
            // stock, which gives 0 batches, 0 kg and an empty bar series.
            QCOMPARE(sayfa_istekleri, (QStringList{"/stok/bakiye", "/raporlar/haftalik-ozet", "/raporlar/donem-ozeti"}));
            QCOMPARE(w.genel_bakis->kart_parti->deger_etiketi->text(), QStringLiteral("0"));
            QCOMPARE(w.genel_bakis->kart_toplam->deger_etiketi->text(), QStringLiteral("0 kg"));
            QCOMPARE(w.genel_bakis->_stok_serisi->count(), 0);
        } else if (sekme == 1) {
            QCOMPARE(sayfa_istekleri, QStringList{"/defter"});
            QCOMPARE(girdiler(w.takvim_sayfasi->gun_listesi), QStringList{"📌 İkinci şirket\nYalnız ikinci şirketin notu"});
        } else {
            QCOMPARE(sayfa_istekleri, QStringList{"/defter"});
            QCOMPARE(girdiler(w.defter_sayfasi->liste), QStringList{gun(QDate::currentDate()) + QStringLiteral("  —  İkinci şirket")});
        }
    }

    void goruntuler()
    {
        const QDate bugun = QDate::currentDate();
        // The days are counted from today, so that marks and entries fall near the month on view.
        // The notes cover the kinds a picture should show: one with a reminder ahead, one for
        // today, one without a title reminding on its own day, and one on a later day.
        QVERIFY(notlar_ekle({{gun(bugun.addDays(-3)), "Hal kirası", "Hal müdürlüğüne kira ödemesi yapılacak.", gun(bugun.addDays(4))},
                             {gun(bugun), "Sabah teslimatı", "Akdeniz Meyve Pazarı'na 40 kasa domates.", ""},
                             {gun(bugun), "", "Kantar ayarı için servis aranacak.", gun(bugun)},
                             {gun(bugun.addDays(6)), "Sayım", "Ay sonu depo sayımı.", ""}}));
        auto api = giris();
        CalendarPage takvim(*api);
        goster(takvim, QSize(1100, 640));
        QTest::qWait(100);
        QVERIFY(takvim.grab().save(goruntu_yolu(QStringLiteral("takvim.png"))));
        NotebookPage defter(*api);
        goster(defter, QSize(1100, 640));
        // The latest day comes first, so row 0 is the note six days ahead and row 1 is one of
        // today's.
        defter.liste->setCurrentRow(1);
        QTest::qWait(100);
        QVERIFY(defter.grab().save(goruntu_yolu(QStringLiteral("defter.png"))));
    }
};

TARVELO_TEST_MAIN(TakvimDefterTesti)
#include "tst_takvim_defter.moc"
