#include "uygulama.h"

#include "duz_metin.h"
#include "hata_kaydi.h"

#include <QMetaEnum>
#include <QStyle>

Uygulama::Uygulama(int& argc, char** argv) : QApplication(argc, argv)
{
    // The error log's environment snapshot names the style; the core has no widgets.
    hata_kaydi::cizici_saglayicisi_ayarla([] {
        QStyle* stil = QApplication::style();
        return stil ? stil->objectName() : QString();
    });
    duz_metin::kur();
}

Uygulama::~Uygulama()
{
    hata_kaydi::cizici_saglayicisi_ayarla({});
}

bool Uygulama::notify(QObject* alici, QEvent* olay)
{
    // Taken before the call: the handler may have destroyed the receiver before it threw.
    const char* sinif = alici ? alici->metaObject()->className() : "?";
    const int olay_turu = olay ? int(olay->type()) : 0;
    try {
        return QApplication::notify(alici, olay);
    } catch (...) {
        try {
            const char* olay_adi = QMetaEnum::fromType<QEvent::Type>().valueToKey(olay_turu);
            const QString baglam = QStringLiteral("Alıcı: %1 · olay: %2\n\nOlay döngüsündeki yığın:\n%3")
                                       .arg(QString::fromLatin1(sinif),
                                            olay_adi ? QString::fromLatin1(olay_adi) : QString::number(olay_turu),
                                            hata_kaydi::su_anki_yigin());
            hata_kaydi::yakalanmamis_istisna(std::current_exception(), baglam);
        } catch (...) {
            // Recording must never take the program down with it.
        }
        return false;
    }
}
