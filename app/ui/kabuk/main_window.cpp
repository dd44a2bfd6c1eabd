#include "kabuk/main_window.h"

#include "api_client.h"
#include "ceviri.h"
#include "surum.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

MainWindow::MainWindow(ApiClient& api_, QWidget* ebeveyn) : QMainWindow(ebeveyn), api(api_)
{
    setWindowTitle(UYGULAMA_ADI);
    auto* govde = new QWidget(this);
    auto* yatay = new QHBoxLayout(govde);
    yatay->setContentsMargins(0, 0, 0, 0);

    auto* menu = new QFrame(govde);
    menu->setObjectName(QStringLiteral("sidebar"));
    menu->setFixedWidth(230);
    auto* menu_duzeni = new QVBoxLayout(menu);
    menu_duzeni->addWidget(new QLabel(UYGULAMA_ADI, menu));
    menu_duzeni->addStretch(1);
    auto* cikis = new QPushButton(C("Çıkış yap"), menu);
    cikis->setObjectName(QStringLiteral("cikis"));
    connect(cikis, &QPushButton::clicked, this, &MainWindow::oturumu_kapat);
    menu_duzeni->addWidget(cikis);
    sidebar = menu;

    sayfalar = new QStackedWidget(govde);
    auto* yer_tutucu = new QLabel(C("Bu bölüm hazırlanıyor."), sayfalar);
    yer_tutucu->setAlignment(Qt::AlignCenter);
    sayfalar->addWidget(yer_tutucu);

    yatay->addWidget(sidebar);
    yatay->addWidget(sayfalar, 1);
    setCentralWidget(govde);

    durum_ = new QLabel(C("Kullanıcı: {d1}", {{QStringLiteral("d1"), api.aktif_kullanici.al()}}), this);
    statusBar()->addWidget(durum_);
}

void MainWindow::oturumu_kapat()
{
    api.cikis();
    oturum_kapatildi = true;
    close();
}

void MainWindow::donma_bildirimi(const QJsonObject& kayit)
{
    statusBar()->showMessage(kayit.value(QStringLiteral("ozet")).toString());
}

void MainWindow::closeEvent(QCloseEvent* olay)
{
    api.kapat();
    olay->accept();
}
