/*
 * Lists the logged errors in a dialog and lets the user send them to the server, copy them as JSON
 * or delete them. Refilling the list loads the records into kayitlar_, and the details pane, the
 * clipboard text and the send all read from that copy, so an error logged later appears in none of
 * them until the next refill. The clipboard text comes from a small indenting JSON writer that
 * keeps the log's field order, while the send builds its own reduced objects. Sending blocks the
 * UI thread; the records are marked as reported only when the call returns without throwing, and
 * then the list is refilled.
 */
#include "hata_bildirim.h"

#include "api_client.h"
#include "ceviri.h"
#include "dugme_sigdir.h"
#include "hata_kaydi.h"
#include "json_satiri.h"
#include "olcek.h"
#include "tema.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace hata_bildirim_ic {

// Keys of an error-log record in the order the log writes them; others (`sure_ms`) follow.
const QStringList KAYIT_SIRASI{QStringLiteral("zaman"), QStringLiteral("tur"), QStringLiteral("ozet"),
                               QStringLiteral("ayrinti"), QStringLiteral("ekran"), QStringLiteral("surum"),
                               QStringLiteral("kullanici_adi"), QStringLiteral("bildirildi")};

QByteArray girinti(int derinlik) { return QByteArray(2 * derinlik, ' '); }

// Declared ahead because nesne_yaz() and yaz() call each other for nested values.
QByteArray yaz(const QJsonValue& deger, int derinlik);

// Takes a list of pairs rather than a QJsonObject, which would sort its keys, so the caller
// decides the order. The opening brace gets no indent because the caller has already written the
// start of that line. At depth 1 the fields are indented by 4 spaces and the closing brace by 2.
QByteArray nesne_yaz(const QList<QPair<QString, QJsonValue>>& alanlar, int derinlik)
{
    if (alanlar.isEmpty())
        return "{}";
    QByteArray s = "{\n";
    for (int i = 0; i < alanlar.size(); ++i) {
        s += girinti(derinlik + 1) + SiraliJson::metin_kodla(alanlar[i].first) + ": " + yaz(alanlar[i].second, derinlik + 1);
        // No comma after the last field: JSON does not allow one.
        s += i + 1 < alanlar.size() ? ",\n" : "\n";
    }
    return s + girinti(derinlik) + "}";
}

// Known keys come first in log order, skipping those the object lacks; the second pass adds the
// rest in QJsonObject's own sorted order, so no field is lost. yaz() applies this to nested
// objects too.
QList<QPair<QString, QJsonValue>> sirali(const QJsonObject& o)
{
    QList<QPair<QString, QJsonValue>> alanlar;
    for (const QString& a : KAYIT_SIRASI)
        if (o.contains(a))
            alanlar.append({a, o.value(a)});
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!KAYIT_SIRASI.contains(it.key()))
            alanlar.append({it.key(), it.value()});
    return alanlar;
}

QByteArray yaz(const QJsonValue& deger, int derinlik)
{
    if (deger.isObject())
        return nesne_yaz(sirali(deger.toObject()), derinlik);
    if (deger.isArray()) {
        const QJsonArray d = deger.toArray();
        if (d.isEmpty())
            return "[]";
        QByteArray s = "[\n";
        for (int i = 0; i < d.size(); ++i) {
            s += girinti(derinlik + 1) + yaz(d.at(i), derinlik + 1);
            s += i + 1 < d.size() ? ",\n" : "\n";
        }
        return s + girinti(derinlik) + "]";
    }
    return SiraliJson::deger_metni(deger);
}

QString liste_metni(const QJsonObject& k)
{
    // The "T" between date and clock becomes two spaces, for reading only; the record itself keeps
    // its form.
    const QString zaman = k.value(QStringLiteral("zaman")).toString().replace(QLatin1Char('T'), QStringLiteral("  "));
    // The bullet marks a record not yet reported. A record without the key counts as unreported,
    // since toBool() then gives false.
    const QString isaret = k.value(QStringLiteral("bildirildi")).toBool() ? QString() : QStringLiteral("• ");
    QString ozet = k.value(QStringLiteral("ozet")).toString();
    if (tema::sagdan_sola()) {
        // Times and program messages read left to right also in a right-to-left interface:
        // without an embedding the date and the clock swap places and quotes move.
        const QChar LRE(0x202A), PDF(0x202C);
        // Each line has its own embedding, closed before the line break, so neither line relies on
        // the other's.
        return LRE + isaret + zaman + PDF + QLatin1Char('\n') + LRE + ozet + PDF;
    }
    return isaret + zaman + QLatin1Char('\n') + ozet;
}

// Missing fields become empty strings, so the layout stays the same; only an empty detail is
// replaced by a message.
QString ayrinti_metni(const QJsonObject& k)
{
    const QString ayrinti = k.value(QStringLiteral("ayrinti")).toString();
    return k.value(QStringLiteral("zaman")).toString() + QLatin1Char('\n')
        + k.value(QStringLiteral("tur")).toString() + QStringLiteral(" — ") + k.value(QStringLiteral("surum")).toString()
        + QLatin1Char('\n') + QString(60, QLatin1Char('-')) + QLatin1Char('\n')
        + k.value(QStringLiteral("ozet")).toString() + QStringLiteral("\n\n")
        + (ayrinti.isEmpty() ? C("Ayrıntı yok.") : ayrinti);
}


} // namespace hata_bildirim_ic

HataBildirimPenceresi::HataBildirimPenceresi(ApiClient& api, QWidget* ebeveyn) : QDialog(ebeveyn), api_(api)
{
    setWindowTitle(C("Hata bildir"));
    olcek::pencereyi_sinirla(this);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(18, 16, 18, 16);
    duzen->setSpacing(10);

    auto* aciklama = new QLabel(C("Programda oluşan hatalar aşağıda listeleniyor. Gönderdiğinizde yazılım ekibi "
                                  "sorunu görebilir ve düzeltebilir."),
                                this);
    aciklama->setWordWrap(true);
    aciklama->setStyleSheet(QStringLiteral("color: #5f5e5a; font-size: 12px;"));
    duzen->addWidget(aciklama);

    auto* bolucu = new QSplitter(Qt::Horizontal, this);
    liste_ = new QListWidget(bolucu);
    liste_->setWordWrap(true);
    liste_->setSpacing(3);
    ayrinti_ = new QPlainTextEdit(bolucu);
    ayrinti_->setReadOnly(true);
    QFont sabit;
    sabit.setFamilies({QStringLiteral("SF Mono"), QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                       QStringLiteral("monospace")});
    sabit.setStyleHint(QFont::Monospace);
    sabit.setFixedPitch(true);
    sabit.setPixelSize(12);
    ayrinti_->setFont(sabit);
    // The sheet's input font size would win over the font; traces keep their lines.
    ayrinti_->setStyleSheet(QStringLiteral("QPlainTextEdit { font-size: 12px; }"));
    ayrinti_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The order of these two calls fixes the indexes used by the stretch factors: 0 is the list, 1
    // the details.
    bolucu->addWidget(liste_);
    bolucu->addWidget(ayrinti_);
    bolucu->setStretchFactor(0, 2);
    bolucu->setStretchFactor(1, 3);
    // QSplitter scales these to the width it has, so only the ratio 2:3 counts; the stretch
    // factors apply when the window is resized.
    bolucu->setSizes({2000, 3000});
    bolucu->setChildrenCollapsible(false);
    duzen->addWidget(bolucu, 1);

    const QString dosya = tema::sagdan_sola() ? QChar(0x202A) + hata_kaydi::dosya() + QChar(0x202C) : hata_kaydi::dosya();
    auto* yol = new QLabel(C("Günlük dosyası: {yol}", {{"yol", dosya}}), this);
    yol->setWordWrap(true);
    yol->setTextInteractionFlags(Qt::TextSelectableByMouse);
    yol->setStyleSheet(QStringLiteral("color: #888780; font-size: 11px;"));
    duzen->addWidget(yol);

    auto* dugmeler = new QHBoxLayout;
    kopyala_ = new QPushButton(C("Panoya kopyala"), this);
    temizle_ = new QPushButton(C("Listeyi temizle"), this);
    kapat_ = new QPushButton(C("Kapat"), this);
    gonder_ = new QPushButton(C("Gönder"), this);
    // An auto-default button takes over Enter while it has the focus; with this off, Enter stays
    // with the send button.
    for (QPushButton* d : {kopyala_, temizle_, kapat_})
        d->setAutoDefault(false);
    gonder_->setDefault(true);
    // Both captions are given because gonder() switches the button between them.
    dugme_sigdir::kalin_metne_yer_ac(gonder_, {C("Gönder"), C("Gönderiliyor...")});
    dugmeler->addWidget(kopyala_);
    dugmeler->addWidget(temizle_);
    dugmeler->addStretch(1);
    dugmeler->addWidget(kapat_);
    dugmeler->addWidget(gonder_);
    duzen->addLayout(dugmeler);

    connect(liste_, &QListWidget::currentRowChanged, this, [this] { secim_degisti(); });
    connect(kopyala_, &QPushButton::clicked, this, [this] { panoya_kopyala(); });
    connect(temizle_, &QPushButton::clicked, this, [this] { listeyi_temizle(); });
    connect(kapat_, &QPushButton::clicked, this, &QDialog::reject);
    connect(gonder_, &QPushButton::clicked, this, [this] { gonder(); });

    olcek::pencereyi_sigdir(this, 860, 560);
    // Must come after the connections above: selecting the first row is what fills the details
    // pane.
    listeyi_doldur();
}

// Row i of the list is always kayitlar_[i], which secim_degisti() relies on, so both are rebuilt
// together. With no records nothing can be selected, hence the direct text in the details pane.
void HataBildirimPenceresi::listeyi_doldur()
{
    kayitlar_ = hata_kaydi::kayitlar();
    liste_->clear();
    for (const QJsonObject& k : kayitlar_)
        liste_->addItem(hata_bildirim_ic::liste_metni(k));
    const bool var = !kayitlar_.isEmpty();
    for (QPushButton* d : {gonder_, kopyala_, temizle_})
        d->setEnabled(var);
    if (var)
        liste_->setCurrentRow(0);
    else
        ayrinti_->setPlainText(C("Bu oturumda hata oluşmadı."));
}

void HataBildirimPenceresi::secim_degisti()
{
    const int i = liste_->currentRow();
    // currentRow() is -1 when no row is current; the pane then keeps its text.
    if (i >= 0 && i < kayitlar_.size())
        ayrinti_->setPlainText(hata_bildirim_ic::ayrinti_metni(kayitlar_.at(i)));
}

QString HataBildirimPenceresi::pano_metni() const
{
    QList<QPair<QString, QJsonValue>> ortam;
    for (const auto& [anahtar, deger] : hata_kaydi::ortam())
        ortam.append({anahtar, deger});
    QByteArray ortam_metni = hata_bildirim_ic::nesne_yaz(ortam, 1);
    QJsonArray kayitlar;
    for (const QJsonObject& k : kayitlar_)
        kayitlar.append(k);
    // The outer object is put together by hand because a QJsonObject would place "kayitlar" before
    // "ortam". Both values are written at depth 1, being one level inside these braces, so each
    // record starts at 4 spaces and its fields at 6.
    return QString::fromUtf8("{\n  \"ortam\": " + ortam_metni + ",\n  \"kayitlar\": " + hata_bildirim_ic::yaz(kayitlar, 1) + "\n}");
}

// Reduces each record to five text fields. toString() gives an empty string for a missing or
// non-text value, so every key is present. Records already reported are included as well.
QJsonArray HataBildirimPenceresi::bildirim_ogeleri() const
{
    QJsonArray ogeler;
    for (const QJsonObject& k : kayitlar_) {
        QJsonObject o;
        for (const char* a : {"tur", "ozet", "ayrinti", "ekran", "zaman"})
            o.insert(QLatin1String(a), k.value(QLatin1String(a)).toString());
        ogeler.append(o);
    }
    return ogeler;
}

void HataBildirimPenceresi::panoya_kopyala()
{
    QApplication::clipboard()->setText(pano_metni());
    QMessageBox::information(this, C("Hata bildir"), C("Kayıtlar panoya kopyalandı."));
}

void HataBildirimPenceresi::listeyi_temizle()
{
    // "No" is the default button, so pressing Enter deletes nothing.
    const auto cevap = QMessageBox::question(this, C("Hata bildir"), C("Kayıtlı hatalar silinsin mi? Bu işlem geri alınamaz."),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (cevap != QMessageBox::Yes)
        return;
    hata_kaydi::temizle();
    listeyi_doldur();
}

void HataBildirimPenceresi::gonder()
{
    const QJsonArray ogeler = bildirim_ogeleri();
    if (ogeler.isEmpty())
        return;
    // What goes out is the list as the user sees it; only these records are marked afterwards.
    const QList<QJsonObject> gonderilenler = kayitlar_;
    // Every way out from here has to restore the caption and the enabled state: the failure branch
    // does both itself, while on success listeyi_doldur() enables the button again.
    gonder_->setEnabled(false);
    gonder_->setText(C("Gönderiliyor..."));
    repaint();   // painted now: the call below holds the UI thread

    QJsonObject yanit;
    try {
        yanit = api_.hata_bildir(ogeler);
    } catch (const std::exception& e) {
        gonder_->setText(C("Gönder"));
        gonder_->setEnabled(true);
        QMessageBox::warning(this, C("Hata bildir"),
                             C("Gönderilemedi: {hata}", {{"hata", QString::fromUtf8(e.what())}}) + QStringLiteral("\n\n")
                                 + C("İnternet bağlantınızı kontrol edin. Bu arada 'Panoya kopyala' ile kayıtları elle "
                                     "iletebilirsiniz."));
        return;
    }
    // Has to run before the refill below, which reads the marks to decide which rows still carry a
    // bullet.
    hata_kaydi::bildirildi_isaretle(gonderilenler);
    gonder_->setText(C("Gönder"));
    const QJsonValue alinan = yanit.value(QStringLiteral("alinan"));
    // The server's own count is preferred; without a numeric "alinan" the number sent is shown.
    // With 5 sent, a reply of 3 shows 3, and a reply lacking the field shows 5.
    const QString adet = alinan.isDouble() ? QString::number(alinan.toInteger()) : QString::number(ogeler.size());
    QMessageBox::information(this, C("Hata bildir"), Cn("{adet} kayıt gönderildi. Teşekkürler.", adet.toLongLong(), {{"adet", adet}}));
    listeyi_doldur();
}
