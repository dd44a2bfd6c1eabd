// The defined lists editor of the settings page against the stand-in server: loading on
// show and on a chooser change, adding (blank, duplicate, lost reply), renaming and
// removing the values the user made, built-in values refused with nothing sent, and a list
// that cannot be read said so instead of shown empty.

#include "../sunucu/sunucu_test_ortak.h"
#include "api_client.h"
#include "card_dialog.h"
#include "dil_destek.h"
#include "olcek.h"
#include "sayfalar/yonetim/settings_page.h"
#include "sunucu_sureci.h"
#include "tema.h"
#include "test_destek.h"
#include "widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QScrollArea>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using test_destek::DiyalogCevaplayici;
using namespace sunucu_testi;

namespace {

// Goes through QVariant so that a number is read as well as a string: 7 gives "7", where
// QJsonValue::toString() would give an empty text. A missing key gives an empty string.
QString metin(const QJsonObject& o, const char* a)
{
    return o.value(QLatin1String(a)).toVariant().toString();
}

// A cell without an item becomes an empty string instead of being skipped, so that the position in
// the result stays equal to the row number. satir_bul() depends on this.
QStringList sutun(QTableWidget* t, int c)
{
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r)
        l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}

// The whole text must match, case included; the first match wins and -1 means not found.
int satir_bul(QTableWidget* t, const QString& ad)
{
    return int(sutun(t, 0).indexOf(ad));
}

// Answers the next label form: types `etiket` and saves (or cancels); the title and the
// text the field held are kept.
void formu_doldur(const QString& etiket, bool kaydet = true, QString* baslik = nullptr, QString* onceki = nullptr)
{
    // The handler copies the pointers, not the strings, so `baslik` and `onceki` must stay alive
    // until the form has been answered. It returns false, touching nothing, when the dialog is not
    // a CardDialog.
    DiyalogCevaplayici::ozel([=](QDialog* d) {
        auto* form = qobject_cast<CardDialog*>(d);
        if (!form)
            return false;
        auto* alan = qobject_cast<QLineEdit*>(form->alan(QStringLiteral("etiket")));
        if (baslik)
            *baslik = form->windowTitle();
        // Read before setText() below, which would replace the text the form opened with. A form
        // without the field leaves a marker that matches no expected value.
        if (onceki)
            *onceki = alan ? alan->text() : QStringLiteral("<no field>");
        if (alan)
            alan->setText(etiket);
        // The click is put off to the next turn of the event loop, so it happens after this
        // handler has returned. The QPointer turns null if the button is destroyed before then,
        // and the click is dropped.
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

} // namespace

// Most tests follow one pattern: note the last request number, queue the answers for the dialogs
// to come, click, then compare the texts seen and the requests sent since the mark.
class TanimliListelerTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test_destek::SunucuSureci> s;
    // Refilled by init() before every test function and data row, so its ids and token must not be
    // kept from one test to the next.
    Demo d;

    // Logs a new client in and makes the demo company its active one. The company is looked up by
    // a direct server call with the demo token, not through the client; without a match this
    // method leaves the active company alone.
    std::unique_ptr<ApiClient> giris()
    {
        auto api = std::make_unique<ApiClient>(s->adres());
        api->giris(QStringLiteral("yonetici"), DEMO_PAROLA);
        for (const QJsonValue& v : s->get(QStringLiteral("/tanimlar/sirketler"), d.jeton).dizi())
            if (metin(v.toObject(), "id") == d.sirket)
                api->aktif_sirket = std::optional<QJsonObject>(v.toObject());
        return api;
    }

    // The number of the newest logged request, or 0 for an empty log. Taken before an action, it
    // is the mark from which liste_istekleri() counts.
    qint64 son_sira()
    {
        const QJsonArray l = s->istekler();
        return l.isEmpty() ? 0 : l.last().toObject().value(QStringLiteral("sira")).toInteger();
    }

    // Requests after `sira` to the lists paths, as "METHOD path".
    QStringList liste_istekleri(qint64 sira, QList<QJsonObject>* kayitlar = nullptr)
    {
        // Records are appended to `kayitlar` and the list is not emptied first, so a caller that
        // reuses its list has to clear it before the next call.
        QStringList l;
        for (const QJsonValue& v : s->istekler(sira)) {
            const QJsonObject g = v.toObject();
            // A prefix test, so that requests to a single value, with its id after the path, count
            // as well.
            if (!g.value("yol").toString().startsWith(QStringLiteral("/tanimlar/listeler")))
                continue;
            l << g.value("yontem").toString() + QLatin1Char(' ') + g.value("yol").toString();
            if (kayitlar)
                *kayitlar << g;
        }
        return l;
    }

    // This is itself a request to the lists path. A mark taken before this call would count it
    // among the page's own requests.
    QJsonArray sunucudaki(const QString& kod)
    {
        return s->get(test_destek::yol_ve_sorgu(QStringLiteral("/tanimlar/listeler"), {{"tenant_id", d.tenant}, {"liste_kodu", kod}}), d.jeton).dizi();
    }

    // A value the user made, added straight on the server.
    QString kendi_degeri(const QString& kod, const QString& etiket)
    {
        // Anything but 201 is only logged as a warning. The id returned is then empty if the reply
        // carries none, so callers that need the value check for that.
        const auto y = s->post(QStringLiteral("/tanimlar/listeler"), QJsonObject{{"tenant_id", d.tenant}, {"liste_kodu", kod}, {"etiket", etiket}}, d.jeton);
        if (y.durum != 201)
            qWarning() << y.durum << y.govde;
        return metin(y.nesne(), "id");
    }

    // Showing the page is what makes it load its lists, so faults and values meant for the first
    // load have to be in place before this call.
    void goster(SettingsPage& p)
    {
        p.resize(1100, 1600);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
    }

    // A failed check leaves only this helper and the calling test runs on, with the failure
    // recorded. Setting the current cell needs no mouse, so it also works while the foldout is
    // closed.
    void sec(SettingsPage& p, const QString& ad)
    {
        const int r = satir_bul(p.liste_tablosu, ad);
        QVERIFY2(r >= 0, qPrintable(ad));
        p.liste_tablosu->setCurrentCell(r, 0);
    }

private slots:
    void initTestCase()
    {
        tema::uygula(*qApp);
        // Takes the filter off the application, so that events of the test windows no longer pass
        // through it.
        if (auto* oturtucu = qApp->findChild<olcek::PencereOturtucu*>())
            qApp->removeEventFilter(oturtucu);
        s = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s->basladi(), qPrintable(s->cikti()));
    }

    // Answers left in the queue are dropped here too, so a test starts with none waiting.
    void init()
    {
        d = demo(*s);
        QVERIFY(!d.jeton.isEmpty());
        DiyalogCevaplayici::temizle();
    }

    // A queued answer that met no dialog fails the test. Faults still set on the server are
    // removed, because the server process is shared and the next test would run into them.
    void cleanup()
    {
        QCOMPARE(DiyalogCevaplayici::bekleyen_cevap_sayisi(), 0);
        DiyalogCevaplayici::temizle();
        s->arizalari_temizle();
    }

    void yerlesim_ve_yukleme()
    {
        auto api = giris();
        SettingsPage p(*api);
        QVERIFY(p.liste_bolumu->isAncestorOf(p.liste_katlanir));
        QVERIFY(!p.liste_katlanir->acik_mi());
        // Text and stored code are joined, so one comparison fixes both and their order. Other
        // tests choose by index and rely on that order: 1 is stok_tipi, 2 is odeme_tipi and 3 is
        // para_birimi.
        QStringList secenekler;
        for (int i = 0; i < p.liste_kodu_kutusu->count(); ++i)
            secenekler << p.liste_kodu_kutusu->itemText(i) + QLatin1Char('=') + p.liste_kodu_kutusu->itemData(i).toString();
        QCOMPARE(secenekler, (QStringList{"Cari tipleri=cari_tipi", "Stok tipleri=stok_tipi", "Ödeme tipleri=odeme_tipi",
                                          "Para birimleri=para_birimi"}));
        QCOMPARE(p.liste_kodu_kutusu->currentIndex(), 0);
        QCOMPARE(p.liste_ekle_butonu->text(), QStringLiteral("  Yeni değer"));
        QCOMPARE(p.liste_duzenle_butonu->text(), QStringLiteral("  Düzenle"));
        QCOMPARE(p.liste_sil_butonu->text(), QStringLiteral("  Kaldır"));
        QCOMPARE(p.liste_tablosu->horizontalHeaderItem(0)->text(), QStringLiteral("Görünen ad"));
        QCOMPARE(p.liste_tablosu->horizontalHeaderItem(1)->text(), QStringLiteral("Teknik değer"));
        QCOMPARE(p.liste_tablosu->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(p.liste_tablosu->selectionBehavior(), QAbstractItemView::SelectRows);

        // Taken after login and construction, so that only the requests caused by showing the page
        // are counted.
        const qint64 sira = son_sira();
        QList<QJsonObject> giden;
        goster(p);
        // The base-currency box reads the currency list; the section reads its own.
        QCOMPARE(liste_istekleri(sira, &giden), (QStringList{"GET /tanimlar/listeler", "GET /tanimlar/listeler"}));
        // The order is part of the check: the currency request comes first, the section's own
        // second.
        QCOMPARE(giden.at(0).value("sorgu").toObject().value("liste_kodu").toString(), QStringLiteral("para_birimi"));
        QCOMPARE(giden.at(1).value("sorgu").toObject().value("liste_kodu").toString(), QStringLiteral("cari_tipi"));
        QCOMPARE(giden.at(1).value("sorgu").toObject().value("tenant_id").toString(), d.tenant);
        // The expected rows are asked from the server and not written out here. The technical
        // values must match in number and in order.
        const QJsonArray sunucu = sunucudaki("cari_tipi");
        QCOMPARE(p.liste_tablosu->rowCount(), sunucu.size());
        QStringList degerler;
        for (const QJsonValue& v : sunucu)
            degerler << metin(v.toObject(), "deger");
        QCOMPARE(sutun(p.liste_tablosu, 1), degerler);
        QCOMPARE(sutun(p.liste_tablosu, 0).first(), QStringLiteral("Müşteri"));
        QCOMPARE(p.liste_tablosu->item(0, 1)->foreground().color(), QColor(QStringLiteral("#888780")));
        // The title carries the row count after two spaces: 4 values give "Listeyi göster  (4)".
        QCOMPARE(p.liste_katlanir->baslik_dugmesi->text().trimmed(), QStringLiteral("Listeyi göster  (%1)").arg(sunucu.size()));
        QVERIFY(p.liste_hata_etiketi->isHidden());

        // Another list: asked again, nothing cached.
        const qint64 sira2 = son_sira();
        // Emptied because liste_istekleri() appends; otherwise first() below would still be the
        // currency request.
        giden.clear();
        p.liste_kodu_kutusu->setCurrentIndex(1);
        // A single request shows that a change of the chooser reloads only this section and leaves
        // the base-currency box alone.
        QCOMPARE(liste_istekleri(sira2, &giden), QStringList{"GET /tanimlar/listeler"});
        QCOMPARE(giden.first().value("sorgu").toObject().value("liste_kodu").toString(), QStringLiteral("stok_tipi"));
        QCOMPARE(sutun(p.liste_tablosu, 1), (QStringList{"urun", "hizmet", "sarf_malzeme"}));
        // The chooser survives leaving and coming back; the show asks once more.
        p.hide();
        // Marked while the page is hidden, so the two requests counted next come from the second
        // show alone.
        const qint64 sira3 = son_sira();
        giden.clear();
        p.show();
        QCOMPARE(liste_istekleri(sira3, &giden).size(), 2);
        QCOMPARE(giden.at(1).value("sorgu").toObject().value("liste_kodu").toString(), QStringLiteral("stok_tipi"));
    }

    // Adds a value through the form, then tries the same name again, and follows both in the
    // request log and the table.
    void ekle()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        p.liste_katlanir->ac();
        // The row count before the addition; it must grow by exactly one and stay there after the
        // refused duplicate.
        const int once = p.liste_tablosu->rowCount();
        const qint64 sira = son_sira();
        QString baslik, onceki;
        // The blanks around the label check trimming: "  Nakliyeci " is typed and "Nakliyeci" must
        // be sent.
        formu_doldur(QStringLiteral("  Nakliyeci "), true, &baslik, &onceki);
        QTest::mouseClick(p.liste_ekle_butonu, Qt::LeftButton);
        QCOMPARE(baslik, QStringLiteral("Yeni liste değeri"));
        // An empty text also proves that the field was found, since a missing one would have left
        // the marker from formu_doldur().
        QCOMPARE(onceki, QString());
        QList<QJsonObject> giden;
        // The list is read again after the POST, so the new row comes from the server and not from
        // what was typed.
        QCOMPARE(liste_istekleri(sira, &giden), (QStringList{"POST /tanimlar/listeler", "GET /tanimlar/listeler"}));
        // The whole body is compared, so an additional key would fail too. No technical value is
        // sent; the "nakliyeci" checked below therefore comes with the reloaded list.
        QCOMPARE(giden.first().value("govde").toObject(),
                 (QJsonObject{{"tenant_id", d.tenant}, {"liste_kodu", "cari_tipi"}, {"etiket", "Nakliyeci"}}));
        QCOMPARE(p.liste_tablosu->rowCount(), once + 1);
        const int r = satir_bul(p.liste_tablosu, QStringLiteral("Nakliyeci"));
        QVERIFY(r >= 0);
        QCOMPARE(p.liste_tablosu->item(r, 1)->text(), QStringLiteral("nakliyeci"));
        QCOMPARE(p.liste_katlanir->baslik_dugmesi->text().trimmed(), QStringLiteral("Listeyi göster  (%1)").arg(once + 1));
        QVERIFY(p.liste_bolumu->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ayarlar_tanimli_listeler.png")));

        // The same label again: the server's sentence under "Eklenemedi", no reload.
        const qint64 sira2 = son_sira();
        // Differs from the stored "Nakliyeci" only in its first letter, and the server is still
        // expected to refuse it as a duplicate.
        formu_doldur(QStringLiteral("nakliyeci"));
        // Answers are used in the order in which the dialogs open: the form first, then the error
        // box.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.liste_ekle_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), (QStringList{"Eklenemedi", "Bu listede aynı adla bir değer zaten var."}));
        QCOMPARE(liste_istekleri(sira2), QStringList{"POST /tanimlar/listeler"});
        QCOMPARE(p.liste_tablosu->rowCount(), once + 1);
    }

    // `ariza` is the fault to set on the server, and an empty object means none. `istekler` lists
    // the requests expected: none for blanks, which the page must stop itself, and one POST
    // without a reload when the server refuses.
    void ekleme_hatalari_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QJsonObject>("ariza");
        QTest::addColumn<QStringList>("mesaj");
        QTest::addColumn<QStringList>("istekler");
        QTest::newRow("blanks") << "   " << QJsonObject() << QStringList{"Uyarı", "Görünen ad zorunlu."} << QStringList();
        QTest::newRow("server detail")
            << "Gümrük"
            << QJsonObject{{"tur", "durum"}, {"durum", 403}, {"detail", "Bu işlem için yetkiniz yok."}}
            << QStringList{"Eklenemedi", "Bu işlem için yetkiniz yok."} << QStringList{"POST /tanimlar/listeler"};
    }
    void ekleme_hatalari()
    {
        QFETCH(QString, yazilan);
        QFETCH(QJsonObject, ariza);
        QFETCH(QStringList, mesaj);
        QFETCH(QStringList, istekler);
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        const QStringList once = sutun(p.liste_tablosu, 0);
        if (!ariza.isEmpty()) {
            // Method and path are the same for any fault in this table, so they are added here and
            // the rows carry only the reply.
            ariza.insert("yontem", "POST");
            ariza.insert("yol", "/tanimlar/listeler");
            // The server answers an accepted fault with a non-empty result. Without this check a
            // rejected fault would let the addition succeed and the failure would show up far from
            // its cause.
            QVERIFY(!s->ariza_ekle(ariza).isEmpty());
        }
        const qint64 sira = son_sira();
        formu_doldur(yazilan);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.liste_ekle_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(), mesaj);
        QCOMPARE(liste_istekleri(sira), istekler);
        // Neither a stopped nor a refused addition may leave a row behind.
        QCOMPARE(sutun(p.liste_tablosu, 0), once);
    }

    // Without a reply there is no `detail`: the error's own text.
    void ekleme_yanitsiz()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        QVERIFY(!s->ariza_ekle(QJsonObject{{"yontem", "POST"}, {"yol", "/tanimlar/listeler"}, {"tur", "isleme_sustur"}, {"kapat", true}}).isEmpty());
        formu_doldur(QStringLiteral("Gümrük"));
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.liste_ekle_butonu->click();
        // value() gives an empty string past the end, so a missing message box fails the
        // comparison instead of reading outside the list.
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        QCOMPARE(g.value(0), QStringLiteral("Eklenemedi"));
        // Only the fixed part of the sentence is looked for; the full texts are printed if it is
        // not there.
        QVERIFY2(g.value(1).contains(QStringLiteral("Sunucuya ulaşılamadı")), qPrintable(g.join('|')));
    }

    // The form is filled before it is rejected, so it is the cancel and not an empty field that
    // keeps the request back.
    void iptal_bir_sey_gondermez()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        const qint64 sira = son_sira();
        formu_doldur(QStringLiteral("Gümrük"), false);
        p.liste_ekle_butonu->click();
        QCOMPARE(liste_istekleri(sira), QStringList());
    }

    void duzenle_ve_kaldir()
    {
        // Created before the page is shown, so that the first load already lists it.
        const QString id = kendi_degeri(QStringLiteral("cari_tipi"), QStringLiteral("Personel"));
        QVERIFY(!id.isEmpty());
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        sec(p, QStringLiteral("Personel"));
        // Kept from before the rename, to prove afterwards that only the label changed.
        const QString deger = p.liste_tablosu->item(p.liste_tablosu->currentRow(), 1)->text();

        // Rename: the stored label in the form, only `etiket` sent, the value unchanged.
        QString baslik, onceki;
        // Marks the log before the rename, so the PATCH to this id and the reload after it are all
        // that may follow.
        const qint64 sira = son_sira();
        formu_doldur(QStringLiteral(" Personel (geçici) "), true, &baslik, &onceki);
        p.liste_duzenle_butonu->click();
        QCOMPARE(baslik, QStringLiteral("Liste değerini düzenle"));
        QCOMPARE(onceki, QStringLiteral("Personel"));
        QList<QJsonObject> giden;
        QCOMPARE(liste_istekleri(sira, &giden), (QStringList{"PATCH /tanimlar/listeler/" + id, "GET /tanimlar/listeler"}));
        QCOMPARE(giden.first().value("govde").toObject(), (QJsonObject{{"etiket", "Personel (geçici)"}}));
        // Looked up again by the new label, because the reload refilled the table and the old row
        // number need not hold.
        const int r = satir_bul(p.liste_tablosu, QStringLiteral("Personel (geçici)"));
        QVERIFY(r >= 0);
        QCOMPARE(p.liste_tablosu->item(r, 1)->text(), deger);

        // A rename to blanks does nothing and says nothing.
        p.liste_tablosu->setCurrentCell(r, 0);
        // This mark serves the three steps that follow. Blanks and the answer No must leave the
        // log empty after it, so the final DELETE and GET are the only list requests since here.
        const qint64 sira2 = son_sira();
        formu_doldur(QStringLiteral("   "));
        p.liste_duzenle_butonu->click();
        QCOMPARE(liste_istekleri(sira2), QStringList());

        // Removal: No sends nothing; Yes removes and reloads.
        p.liste_tablosu->setCurrentCell(r, 0);
        // Answering No has to leave the value both on the server and in the table; the same
        // selection is used for the second attempt.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::No);
        p.liste_sil_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Kaldırılsın mı?", "'Personel (geçici)' listeden kaldırılacak.\nBu değeri kullanan mevcut kayıtlar etkilenmez."}));
        QCOMPARE(liste_istekleri(sira2), QStringList());
        // The count is taken after the refused removal, so the drop by one belongs to the
        // confirmed one.
        const int once = p.liste_tablosu->rowCount();
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        p.liste_sil_butonu->click();
        // The id in the path shows that the selected value was removed; the GET is the reload that
        // takes its row away.
        QCOMPARE(liste_istekleri(sira2), (QStringList{"DELETE /tanimlar/listeler/" + id, "GET /tanimlar/listeler"}));
        QCOMPARE(p.liste_tablosu->rowCount(), once - 1);
        QCOMPARE(satir_bul(p.liste_tablosu, QStringLiteral("Personel (geçici)")), -1);
    }

    // The question names no default: Enter does not answer it.
    void kaldirma_sorusunun_varsayilani_yok()
    {
        QVERIFY(!kendi_degeri(QStringLiteral("cari_tipi"), QStringLiteral("Komisyoncu")).isEmpty());
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        sec(p, QStringLiteral("Komisyoncu"));
        bool varsayilan_yok = false;
        // The handler captures by reference, which holds because the question opens and closes
        // within the click below.
        DiyalogCevaplayici::ozel([&](QDialog* dlg) {
            auto* m = qobject_cast<QMessageBox*>(dlg);
            if (!m)
                return false;
            // Accepts no default button at all, or one that is neither Yes nor No. In both cases
            // Enter cannot choose one of the two answers.
            varsayilan_yok = m->defaultButton() == nullptr
                || (m->defaultButton() != m->button(QMessageBox::Yes) && m->defaultButton() != m->button(QMessageBox::No));
            // Ends the question with the result No, so the value stays.
            m->done(QMessageBox::No);
            return true;
        });
        p.liste_sil_butonu->click();
        QVERIFY(varsayilan_yok);
    }

    // The same refusal is tried on both actions; `kaldir` picks the button, the HTTP method and
    // the expected title.
    void duzenleme_ve_kaldirma_hatalari_data()
    {
        QTest::addColumn<bool>("kaldir");
        QTest::newRow("rename") << false;
        QTest::newRow("removal") << true;
    }
    void duzenleme_ve_kaldirma_hatalari()
    {
        QFETCH(bool, kaldir);
        const QString id = kendi_degeri(QStringLiteral("odeme_tipi"), QStringLiteral("Çek"));
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // Index 2 is the payment types list, where the value was created. The change loads it, so
        // the row exists when it is selected next.
        p.liste_kodu_kutusu->setCurrentIndex(2);
        sec(p, QStringLiteral("Çek"));
        // The fault sits on the path of this one value, so loading the list is not affected and
        // only the PATCH or DELETE gets the 409.
        QVERIFY(!s->ariza_ekle(QJsonObject{{"yontem", kaldir ? "DELETE" : "PATCH"}, {"yol", "/tanimlar/listeler/" + id}, {"tur", "durum"},
                                           {"durum", 409}, {"detail", "Kayıt başka biri tarafından değiştirildi."}})
                     .isEmpty());
        const QStringList once = sutun(p.liste_tablosu, 0);
        const qint64 sira = son_sira();
        // The first dialog differs: removal asks a question, renaming opens the form. The error
        // box that follows is the same for both and is answered after the branch.
        if (kaldir) {
            DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Yes);
        } else {
            formu_doldur(QStringLiteral("Banka çeki"));
        }
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        (kaldir ? p.liste_sil_butonu : p.liste_duzenle_butonu)->click();
        const QStringList g = DiyalogCevaplayici::gorulen_metinler();
        // Only the last two texts are compared. A removal has the title and text of its question
        // in front of them, while the form of a rename adds nothing.
        QCOMPARE(g.mid(g.size() - 2), (QStringList{kaldir ? "Kaldırılamadı" : "Güncellenemedi", "Kayıt başka biri tarafından değiştirildi."}));
        QCOMPARE(liste_istekleri(sira).size(), 1);   // no reload
        QCOMPARE(sutun(p.liste_tablosu, 0), once);
    }

    // An empty object keeps the list as loaded. The second row has an id but is marked as
    // built-in, the third has neither id nor mark. All three must be refused, so an id alone does
    // not make a value editable.
    void yerlesik_degerler_data()
    {
        QTest::addColumn<QJsonObject>("oge");
        QTest::newRow("as the server gives it") << QJsonObject();
        QTest::newRow("built-in with an id") << QJsonObject{{"id", "x1"}, {"liste_kodu", "cari_tipi"}, {"etiket", "Müşteri"}, {"deger", "musteri"}, {"varsayilan", true}};
        QTest::newRow("no id, no mark") << QJsonObject{{"liste_kodu", "cari_tipi"}, {"etiket", "Eski"}, {"deger", "eski"}};
    }
    void yerlesik_degerler()
    {
        QFETCH(QJsonObject, oge);
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // The page's stored items and its table are replaced together, so that row 0 still stands
        // for item 0.
        if (!oge.isEmpty()) {
            p._liste_ogeleri = QJsonArray{oge};
            p.liste_tablosu->setRowCount(1);
            p.liste_tablosu->setItem(0, 0, new QTableWidgetItem(metin(oge, "etiket")));
        }
        // The first row is selected in all cases: the loaded list's first value, or the one just
        // put in.
        sec(p, sutun(p.liste_tablosu, 0).value(0));
        const qint64 sira = son_sira();
        // One box for each button: the refused edit, then the refused removal.
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.liste_duzenle_butonu->click();
        p.liste_sil_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Varsayılan değer",
                              "Bu, programla birlikte gelen bir değer; adı program diliyle birlikte kendiliğinden çevriliyor. Yalnızca kendi "
                              "eklediğiniz değerler düzenlenebilir.",
                              "Varsayılan değer", "Varsayılan değerler kaldırılamaz."}));
        // The refusal is made on the page, without asking the server.
        QCOMPARE(liste_istekleri(sira), QStringList());
    }

    void secim_yoksa()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // Takes the current cell away, so both buttons run without a chosen row and each must
        // answer with its own warning.
        p.liste_tablosu->setCurrentCell(-1, -1);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        DiyalogCevaplayici::mesaj_kutusu(QMessageBox::Ok);
        p.liste_duzenle_butonu->click();
        p.liste_sil_butonu->click();
        QCOMPARE(DiyalogCevaplayici::gorulen_metinler(),
                 (QStringList{"Uyarı", "Listeden bir değer seçin.", "Uyarı", "Listeden bir değer seçin."}));
    }

    // An unread list is said to be unread; it is not shown as a list without values.
    void okunamayan_liste()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        // Rows must be there first; otherwise the empty table after the failed read would prove
        // nothing.
        QVERIFY(p.liste_tablosu->rowCount() > 0);
        // Set after the first load, so it meets the read caused by the chooser. The test does not
        // remove it before the later read that must succeed, so it counts on the fault answering a
        // single GET.
        QVERIFY(!s->ariza_ekle(QJsonObject{{"yontem", "GET"}, {"yol", "/tanimlar/listeler"}, {"tur", "durum"}, {"durum", 503},
                                           {"detail", "Sunucu bakımda."}})
                     .isEmpty());
        p.liste_kodu_kutusu->setCurrentIndex(3);
        // The rows of the previous list have to go, or customer types would stand under the
        // currency choice.
        QCOMPARE(p.liste_tablosu->rowCount(), 0);
        // Visibility is asked relative to the foldout's content, because the foldout is still
        // closed and isVisible() would be false whatever the label's state.
        QVERIFY(p.liste_hata_etiketi->isVisibleTo(p.liste_katlanir->icerik));
        QCOMPARE(p.liste_hata_etiketi->text(), QStringLiteral("Liste okunamadı: Sunucu bakımda."));
        // No count in the title: a "(0)" would pass the unread list off as an empty one.
        QCOMPARE(p.liste_katlanir->baslik_dugmesi->text().trimmed(), QStringLiteral("Listeyi göster"));
        p.liste_katlanir->ac();
        QVERIFY(p.liste_bolumu->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ayarlar_liste_okunamadi.png")));
        // Read again: the reason goes, the rows come.
        p.liste_kodu_kutusu->setCurrentIndex(0);
        QVERIFY(p.liste_hata_etiketi->isHidden());
        QVERIFY(p.liste_tablosu->rowCount() > 0);
    }

    void sirketsiz()
    {
        auto api = giris();
        SettingsPage p(*api);
        goster(p);
        const QStringList once = sutun(p.liste_tablosu, 0);
        // Cleared only after the page has loaded, so there are rows whose survival can be checked.
        api->aktif_sirket = std::nullopt;
        const qint64 sira = son_sira();
        // Called directly because no chooser change is involved; without a company it must return
        // before sending and leave the rows in place.
        p._listeyi_yukle();
        p.liste_ekle_butonu->click();   // no form opens
        QCOMPARE(liste_istekleri(sira), QStringList());
        QCOMPARE(sutun(p.liste_tablosu, 0), once);
    }

    // A user's own value is shown as typed, a built-in one translated.
    void etiket_kurali_sagdan_sola()
    {
        // The user's label also gets a dictionary entry below, on purpose of the check: if the
        // page translated own values, "لا يترجم" would appear in place of "Tedarikçi Ortağı".
        QVERIFY(!kendi_degeri(QStringLiteral("cari_tipi"), QStringLiteral("Tedarikçi Ortağı")).isEmpty());
        QVERIFY(test_destek::sozluk_kur(QStringLiteral("ar"), QJsonObject{
            {"_surum", "0.4.42"}, {"Müşteri", "عميل"}, {"Tedarikçi", "مورد"}, {"Müşteri + Tedarikçi", "عميل + مورد"},
            {"Tedarikçi Ortağı", "لا يترجم"}, {"Tanımlı listeler", "القوائم المعرفة"}, {"Listeyi göster", "عرض القائمة"},
            {"Liste:", "القائمة:"}, {"Cari tipleri", "أنواع الحسابات"}, {"  Yeni değer", "  قيمة جديدة"}, {"  Düzenle", "  تعديل"},
            {"  Kaldır", "  إزالة"}, {"Görünen ad", "الاسم المعروض"}, {"Teknik değer", "القيمة التقنية"}}));
        // Switched before the page is built, so its texts and direction are Arabic from the start.
        test_destek::dile_gec(QStringLiteral("ar"));
        {
            // Page and client live in an inner block, so both are gone before the language is
            // switched back.
            auto api = giris();
            SettingsPage p(*api);
            goster(p);
            p.liste_katlanir->ac();
            const QStringList adlar = sutun(p.liste_tablosu, 0);
            // The built-in "Müşteri" must appear translated, which shows that the dictionary is in
            // use and gives the two checks after it their meaning.
            QVERIFY2(adlar.contains(QStringLiteral("عميل")), qPrintable(adlar.join('|')));
            QVERIFY(adlar.contains(QStringLiteral("Tedarikçi Ortağı")));
            QVERIFY(!adlar.contains(QStringLiteral("لا يترجم")));
            // Scrolls the section into the visible part of the page before its picture is taken.
            p.kaydirma->ensureWidgetVisible(p.liste_bolumu);
            QVERIFY(p.liste_bolumu->grab().save(test_destek::cikti_klasoru() + QStringLiteral("/ayarlar_tanimli_listeler_sagdan_sola.png")));
        }
        // The language holds for the whole program, so it is put back for whatever runs after this
        // test.
        test_destek::dile_gec(QStringLiteral("tr"));
    }
};

TARVELO_TEST_MAIN(TanimliListelerTesti)
#include "tst_tanimli_listeler.moc"
