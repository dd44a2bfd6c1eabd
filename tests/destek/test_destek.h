#pragma once
// Shared support of the test programs.
//
// TARVELO_TEST_MAIN(Class) replaces QTEST_MAIN: before the application exists it points
// HOME and the XDG folders at a fresh temporary folder (no test reads or writes a real
// user's settings or logs) and selects the offscreen platform.

#include <QDialog>
#include <QJsonObject>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QApplication>
#include <functional>

class ApiClient;
class QLabel;

namespace test_destek {

void ortami_hazirla();
// The temporary home of this test program.
QString gecici_kok();
// Folder for files a reviewer may look at (screenshots, PDFs); created.
QString cikti_klasoru();
// A file of tests/veri.
QString veri_yolu(const QString& ad);
// The source tree's top folder.
QString kaynak_koku();
// Writes the dictionary <kod>.json with `girdiler` into the temporary home's "diller" folder
// and points the translations at that folder; false when the file could not be written.
bool sozluk_kur(const QString& kod, const QJsonObject& girdiler);

// What a label shows of its text, as letters: a text the label reads as markup (rich text
// asked for, or left to Qt's guess and looking like markup) gives its rendered letters, so
// that "<b>x</b>" gives "x" and "<img src=...>" nothing; a plain one gives itself.
QString gorunen_metin(const QLabel* etiket);
// The labels under `kok` whose text holds `isaret` but that do not show it letter for letter.
QStringList isaretli_okunan_etiketler(const QWidget* kok, const QString& isaret);

// Marks every guided tour as shown to the user logged in on `api`, on this computer: the
// main window and the lot window then start none by themselves (their first-run dialog is
// modal), for tests about anything but the tours.
void turlari_gosterilmis_say(const ApiClient& api);

// Answering dialogs in advance. The next modal dialog that appears gets the answer; the
// text it showed is kept for the test to check. Answers are used in the order given.
class DiyalogCevaplayici
{
public:
    // The next QMessageBox is closed with `dugme`.
    static void mesaj_kutusu(QMessageBox::StandardButton dugme);
    // The next QInputDialog gets `metin` and is accepted (or rejected with `kabul` false).
    static void girdi_kutusu(const QString& metin, bool kabul = true);
    // The next QFileDialog selects `yol` and is accepted; an empty path cancels it.
    static void dosya_secimi(const QString& yol);
    // Any other dialog: `islem` gets it when it appears and answers it itself.
    static void ozel(std::function<bool(QDialog*)> islem);

    // Texts shown by the dialogs answered so far (title, then text), oldest first.
    static QStringList gorulen_metinler();
    static int bekleyen_cevap_sayisi();
    static void temizle();
};

} // namespace test_destek

#define TARVELO_TEST_MAIN(Sinif)                                                                   \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        test_destek::ortami_hazirla();                                                             \
        QApplication uygulama(argc, argv);                                                         \
        uygulama.setAttribute(Qt::AA_Use96Dpi, true);                                              \
        Sinif test;                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
