#pragma once
// A language as the program starts in it, with the shipped dictionaries and Qt's own
// catalogues (an empty one for English, none for some languages), for as long as the
// object lives; then Turkish again without them. Header-only: it needs the UI toolkit.

#include "ceviri.h"
#include "dil_destek.h"
#include "test_destek.h"

#include <QApplication>
#include <QDir>
#include <QList>
#include <QLocale>
#include <QTranslator>

namespace test_destek {

class GercekDil
{
public:
    explicit GercekDil(const QString& kod)
    {
        ceviri::sozluk_klasorunu_ayarla(QDir(kaynak_koku()).filePath(QStringLiteral("app/diller")));
        yerel_ = QLocale();
        onceki_ = qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
        dile_gec(kod);
        ceviri::qt_yerelini_uygula();
        ceviri::qt_cevirisini_yukle(*qApp);
    }
    ~GercekDil()
    {
        for (QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly))
            if (!onceki_.contains(t)) {
                qApp->removeTranslator(t);
                delete t;
            }
        ceviri::sozluk_klasorunu_ayarla({});
        dile_gec(QStringLiteral("tr"));
        QLocale::setDefault(yerel_);
    }
    GercekDil(const GercekDil&) = delete;
    GercekDil& operator=(const GercekDil&) = delete;

private:
    QList<QTranslator*> onceki_;
    QLocale yerel_;
};

} // namespace test_destek
