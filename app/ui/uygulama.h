#pragma once
// The program's application object. An error that escapes an event handler (a slot, a
// timer, a click) would otherwise end the program; here it is recorded in the error log as
// "İstisna", printed to the standard error output, and the event loop goes on.

#include <QApplication>

class Uygulama : public QApplication
{
    Q_OBJECT
public:
    Uygulama(int& argc, char** argv);
    ~Uygulama() override;

    bool notify(QObject* alici, QEvent* olay) override;
};
