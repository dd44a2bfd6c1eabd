#include "kabuk/giris_penceresi.h"

#include "api_client.h"
#include "ceviri.h"
#include "surum.h"

#include <QFormLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

GirisPenceresi::GirisPenceresi(ApiClient& api_, QWidget* ebeveyn) : QDialog(ebeveyn), api(api_)
{
    setWindowTitle(UYGULAMA_ADI + QStringLiteral(" — ") + C("Giriş"));
    setModal(true);
    auto* dikey = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    kullanici_ = new QLineEdit(this);
    kullanici_->setObjectName(QStringLiteral("kullanici_adi"));
    sifre_ = new QLineEdit(this);
    sifre_->setObjectName(QStringLiteral("sifre"));
    sifre_->setEchoMode(QLineEdit::Password);
    sifre_->setMaxLength(8);
    sifre_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), sifre_));
    form->addRow(C("Kullanıcı adı"), kullanici_);
    form->addRow(C("Parola"), sifre_);
    dikey->addLayout(form);
    durum_ = new QLabel(this);
    durum_->setWordWrap(true);
    dikey->addWidget(durum_);
    auto* giris = new QPushButton(C("Giriş"), this);
    giris->setDefault(true);
    connect(giris, &QPushButton::clicked, this, &GirisPenceresi::giris_yap);
    dikey->addWidget(giris);
}

void GirisPenceresi::giris_yap()
{
    try {
        const QJsonObject k = api.giris(kullanici_->text().trimmed(), sifre_->text());
        const QJsonArray sirketler = k.value(QStringLiteral("sirketler")).toArray();
        if (!sirketler.isEmpty()) {
            const QJsonObject sirket = sirketler.first().toObject();
            api.aktif_sirket = std::optional<QJsonObject>(sirket);
            const QJsonArray depolar = api.depolar(sirket.value(QStringLiteral("id")).toString());
            if (!depolar.isEmpty())
                api.aktif_depo = std::optional<QJsonObject>(depolar.first().toObject());
        }
        accept();
    } catch (const DurumHatasi& h) {
        const QJsonValue d = h.detay();
        durum_->setText(d.isString() ? d.toString() : h.mesaj());
    } catch (const ApiHatasi& h) {
        durum_->setText(h.mesaj());
    }
}
