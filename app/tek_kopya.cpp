#include "tek_kopya.h"

#include "platform.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

namespace tek_kopya {

QString ad()
{
    QString kullanici = platform::isletim_sistemi_kullanicisi().trimmed();
    if (kullanici.isEmpty())
        kullanici = QStringLiteral("ortak");
    return QStringLiteral("Tarvelo.tek-kopya.") + kullanici;
}

QString soket_yolu()
{
#ifdef Q_OS_UNIX
    // Qt checks that this folder belongs to the user and is 0700 (it makes one when the
    // session has none). A bare name would land in the shared temporary folder, where
    // another user could take it first.
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!klasor.isEmpty())
        return QDir(klasor).filePath(ad());
#endif
    return ad();
}

} // namespace tek_kopya

namespace tek_kopya_ic {
std::unique_ptr<Nobetci> nobetci;
} // namespace tek_kopya_ic

Nobetci::Nobetci(QObject* ebeveyn) : QObject(ebeveyn)
{
    const QString yol = tek_kopya::soket_yolu();
    // A copy that crashed leaves its socket behind; nobody answers on it any more.
    QLocalServer::removeServer(yol);
    sunucu_ = new QLocalServer(this);
    sunucu_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(sunucu_, &QLocalServer::newConnection, this, &Nobetci::baglanti_geldi);
    if (!sunucu_->listen(yol)) {
        delete sunucu_;
        sunucu_ = nullptr;
    }
}

Nobetci::~Nobetci()
{
    birak();
}

bool Nobetci::dinliyor_mu() const
{
    return sunucu_ && sunucu_->isListening();
}

void Nobetci::birak()
{
    if (!sunucu_)
        return;
    const QString yol = sunucu_->fullServerName();
    sunucu_->close();
    delete sunucu_;
    sunucu_ = nullptr;
    QLocalServer::removeServer(yol);
}

void Nobetci::baglanti_geldi()
{
    while (sunucu_ && sunucu_->hasPendingConnections()) {
        QLocalSocket* s = sunucu_->nextPendingConnection();
        s->disconnectFromServer();
        s->deleteLater();
        emit cagrildi();
    }
}

bool baska_kopya_var_mi()
{
    QLocalSocket soket;
    soket.connectToServer(tek_kopya::soket_yolu());
    if (!soket.waitForConnected(BEKLEME_MS))
        return false;
    soket.disconnectFromServer();
    return true;
}

Nobetci* nobeti_devral()
{
    if (!tek_kopya_ic::nobetci)
        tek_kopya_ic::nobetci = std::make_unique<Nobetci>();
    return tek_kopya_ic::nobetci.get();
}

void nobeti_birak()
{
    if (!tek_kopya_ic::nobetci)
        return;
    std::unique_ptr<Nobetci> n = std::move(tek_kopya_ic::nobetci);
    n->birak();
}
