/*
 * Gives a test program a throwaway home folder and answers modal dialogs without a user. A test
 * queues its answers before it opens the dialog; a timer then fires inside the dialog's own event
 * loop, finds the modal dialog and offers it to the front answer. The queue and the recorded texts
 * are shared by the whole process and stay until temizle().
 */
#include "test_destek.h"

#include "api_client.h"
#include "ceviri.h"
#include "tur_kaydi.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTextDocumentFragment>
#include <QLabel>
#include <deque>
#include <memory>

namespace test_destek {

namespace destek_ic {
// Owns the temporary folder, which is removed from disk when this pointer is destroyed or
// replaced.
std::unique_ptr<QTemporaryDir> kok;

struct Cevap {
    // Returns true once it has answered the dialog; false leaves it at the front of the queue for
    // the next tick.
    std::function<bool(QDialog*)> islem;
};

class Gozcu : public QObject
{
public:
    Gozcu()
    {
        zamanlayici.setInterval(15);
        QObject::connect(&zamanlayici, &QTimer::timeout, [this] { bak(); });
    }
    void ekle(std::function<bool(QDialog*)> islem)
    {
        cevaplar.push_back({std::move(islem)});
        zamanlayici.start();
    }
    void bak()
    {
        // Stops polling once nothing is queued; ekle() starts the timer again.
        if (cevaplar.empty()) {
            zamanlayici.stop();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        // Without an active modal widget, falls back to a visible top-level modal dialog; the last
        // one found wins.
        if (!w) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && qobject_cast<QDialog*>(t) && t->isModal())
                    w = t;
        }
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || !d->isVisible())
            return;
        // Only the front answer is tried, so a file answer waiting there holds back a message box
        // answer queued behind it.
        if (cevaplar.front().islem(d))
            cevaplar.pop_front();
    }
    QTimer zamanlayici;
    std::deque<Cevap> cevaplar;
    QStringList gorulen;
};

Gozcu& gozcu()
{
    static Gozcu* g = new Gozcu;   // lives until the program ends, with the application
    return *g;
}
} // namespace destek_ic

void ortami_hazirla()
{
    destek_ic::kok = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarvelo-test-XXXXXX"));
    const QString yol = destek_ic::kok->path();
    const QByteArray y = yol.toUtf8();
    // Qt reads these variables itself, the platform name while QApplication is constructed, so
    // they have to be set before that.
    qputenv("HOME", y);
    qputenv("XDG_CONFIG_HOME", y + "/.config");
    qputenv("XDG_DATA_HOME", y + "/.local/share");
    qputenv("XDG_CACHE_HOME", y + "/.cache");
    QDir().mkpath(yol + QStringLiteral("/calisma"));
    QDir().mkpath(yol + QStringLiteral("/runtime"));
    // The XDG rules want the runtime folder open to its owner alone (0700), and Qt warns about
    // other permissions.
    QFile::setPermissions(yol + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", y + "/runtime");
    // A platform chosen by the caller stays, so a test can also be run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program sets this itself; a value left in the shell must not change a test.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("TARVELO_SUNUCU");
    // A Turkish computer: the dictionaries of other languages ship with the program, and a
    // start without a stored language would otherwise follow the machine's own locale. A
    // test that wants another system language sets it itself.
    ceviri::sistem_yerelini_ayarla(QStringLiteral("tr_TR"));
}

QString gecici_kok()
{
    return destek_ic::kok ? destek_ic::kok->path() : QDir::tempPath();
}

QString cikti_klasoru()
{
    // The environment variable wins over the compiled-in macro of the same name.
    QString yol = qEnvironmentVariable("TARVELO_TEST_CIKTI");
    if (yol.isEmpty())
        yol = QStringLiteral(TARVELO_TEST_CIKTI);
    QDir().mkpath(yol);
    return yol;
}

QString veri_yolu(const QString& ad)
{
    return QDir(QStringLiteral(TARVELO_TEST_VERI)).filePath(ad);
}

QString kaynak_koku()
{
    return QStringLiteral(TARVELO_KAYNAK_KOKU);
}

bool sozluk_kur(const QString& kod, const QJsonObject& girdiler)
{
    const QString klasor = gecici_kok() + QStringLiteral("/diller");
    QDir().mkpath(klasor);
    QFile f(klasor + QStringLiteral("/") + kod + QStringLiteral(".json"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(girdiler).toJson());
    f.close();
    // Reached only after close() has flushed the file; a failed open leaves the previous folder in
    // use.
    ceviri::sozluk_klasorunu_ayarla(klasor);
    return true;
}

void turlari_gosterilmis_say(const ApiClient& api)
{
    // With nobody logged in, the tours are recorded under an empty user id.
    const QString kim = api.kullanici_id().value_or(QString());
    for (const QString& tur : tur_kaydi::TURLAR)
        tur_kaydi::gosterildi_yaz(tur, kim);
}

void DiyalogCevaplayici::mesaj_kutusu(QMessageBox::StandardButton dugme)
{
    destek_ic::gozcu().ekle([dugme](QDialog* d) {
        auto* m = qobject_cast<QMessageBox*>(d);
        if (!m)
            return false;
        destek_ic::gozcu().gorulen << m->windowTitle() << m->text();
        // A click sends the box's usual signals; a box without this button is closed with the
        // button's value as its result.
        QAbstractButton* b = m->button(dugme);
        if (b)
            b->click();
        else
            m->done(dugme);
        return true;
    });
}

void DiyalogCevaplayici::girdi_kutusu(const QString& metin, bool kabul)
{
    destek_ic::gozcu().ekle([metin, kabul](QDialog* d) {
        auto* g = qobject_cast<QInputDialog*>(d);
        if (!g)
            return false;
        destek_ic::gozcu().gorulen << g->windowTitle() << g->labelText();
        if (kabul) {
            g->setTextValue(metin);
            g->accept();
        } else {
            g->reject();
        }
        return true;
    });
}

void DiyalogCevaplayici::dosya_secimi(const QString& yol)
{
    destek_ic::gozcu().ekle([yol](QDialog* d) {
        auto* f = qobject_cast<QFileDialog*>(d);
        if (!f)
            return false;
        // The empty entry stands in for the text, keeping title and text in pairs: titles at 0, 2,
        // 4.
        destek_ic::gozcu().gorulen << f->windowTitle() << QString();
        if (yol.isEmpty()) {
            f->reject();
        } else {
            // For "/tmp/a/x.pdf" this moves to /tmp/a, and the name line below gets "x.pdf".
            f->selectFile(yol);
            // A visible save dialog keeps its proposed name while its name line has the focus.
            if (auto* satir = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                satir->setText(QFileInfo(yol).fileName());
            // accept() is protected in QFileDialog but public in QDialog; being virtual, the file
            // dialog's own version still runs.
            static_cast<QDialog*>(f)->accept();
        }
        return true;
    });
}

void DiyalogCevaplayici::ozel(std::function<bool(QDialog*)> islem)
{
    // Records no texts by itself, unlike the other three kinds of answer.
    destek_ic::gozcu().ekle(std::move(islem));
}

QStringList DiyalogCevaplayici::gorulen_metinler()
{
    return destek_ic::gozcu().gorulen;
}

int DiyalogCevaplayici::bekleyen_cevap_sayisi()
{
    // Above zero after a test means that an expected dialog did not appear or was of another kind.
    return int(destek_ic::gozcu().cevaplar.size());
}

void DiyalogCevaplayici::temizle()
{
    destek_ic::gozcu().cevaplar.clear();
    destek_ic::gozcu().gorulen.clear();
}

QString gorunen_metin(const QLabel* etiket)
{
    const bool zengin = etiket->textFormat() == Qt::RichText
        || (etiket->textFormat() == Qt::AutoText && Qt::mightBeRichText(etiket->text()));
    return zengin ? QTextDocumentFragment::fromHtml(etiket->text()).toPlainText() : etiket->text();
}

QStringList isaretli_okunan_etiketler(const QWidget* kok, const QString& isaret)
{
    QStringList bulunan;
    // With the mark "abc", a label holding "<img src=abc>" is listed, since its rendered text
    // drops the mark.
    for (const QLabel* e : kok->findChildren<QLabel*>())
        if (e->text().contains(isaret) && !gorunen_metin(e).contains(isaret))
            bulunan << QStringLiteral("%1 \"%2\"").arg(e->objectName(), e->text());
    return bulunan;
}

} // namespace test_destek
