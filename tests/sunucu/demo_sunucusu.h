#pragma once
// The frame of the server tests that start from the demo business: one server process for
// the whole program, the demo business fresh before every test.

#include "sunucu_test_ortak.h"

#include <memory>

namespace sunucu_testi {

// Not a Q_OBJECT: the test class that derives from it carries the slots and calls these
// from its initTestCase() and init().
class DemoSunucusu : public QObject
{
protected:
    std::unique_ptr<test_destek::SunucuSureci> s;
    Demo d;

    void sunucuyu_baslat()
    {
        s = std::make_unique<test_destek::SunucuSureci>();
        QVERIFY2(s->basladi(), qPrintable(s->son_hata()));
    }
    void demoyu_kur()
    {
        d = demo(*s);
        QVERIFY(!d.jeton.isEmpty());
    }
};

} // namespace sunucu_testi
