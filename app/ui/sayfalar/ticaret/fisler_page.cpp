#include "sayfalar/ticaret/fisler_page.h"

#include "api_client.h"
#include "belge.h"
#include "bicim.h"
#include "ceviri.h"
#include "hata.h"
#include "ikon.h"
#include "liste_etiketi.h"
#include "masraf_metni.h"
#include "sayfalar/ticaret/fatura_ekrani_temeli.h"
#include "sayfalar/ticaret/masraf_fisi_penceresi.h"
#include "table_utils.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

const QStringList FislerPage::KOLONLAR{M("Fiş no"), M("Tarih"), M("İlgili"), M("Bağlı belge"), M("Açıklama"), M("Ödeme#tip"), M("Tutar")};

namespace fisler_sayfasi_ic {

QPushButton* arac_dugmesi(const char* glif_adi, const char* renk, const QString& metin, QWidget* ebeveyn)
{
    auto* d = new QPushButton(ikon(QString::fromLatin1(glif_adi), QColor(QString::fromLatin1(renk)), 16), metin, ebeveyn);
    d->setCursor(Qt::PointingHandCursor);
    return d;
}

QString ya_da_tire(const QString& metin)
{
    return metin.trimmed().isEmpty() ? QStringLiteral("-") : metin.trimmed();
}

} // namespace fisler_sayfasi_ic

FislerPage::FislerPage(ApiClient& api_, QWidget* ebeveyn) : QWidget(ebeveyn), api(api_)
{
    using fisler_sayfasi_ic::arac_dugmesi;
    setObjectName(QStringLiteral("fisler_page"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->setSpacing(10);

    auto* arac = new QHBoxLayout;
    arac->setSpacing(8);
    yeni_butonu = arac_dugmesi(glif("plus"), "#185fa5", C("  Serbest fiş"), this);
    yeni_butonu->setToolTip(C("Bir faturaya bağlı olmayan masraf: ofis gideri, kırtasiye, faturasız fiş. Hiçbir partiye dağıtılmaz."));
    duzenle_butonu = arac_dugmesi(glif("pen"), "#5f5e5a", C("  Düzenle"), this);
    sil_butonu = arac_dugmesi(glif("trash"), "#a32d2d", C("  Sil"), this);
    yazdir_butonu = arac_dugmesi(glif("file-pdf"), "#a3432d", C("  Yazdır"), this);
    yazdir_butonu->setToolTip(C("Seçili kaydın belge çıktısını PDF olarak kaydeder"));
    for (QPushButton* d : {yeni_butonu, duzenle_butonu, sil_butonu, yazdir_butonu})
        arac->addWidget(d);
    connect(yeni_butonu, &QPushButton::clicked, this, &FislerPage::_yeni);
    connect(duzenle_butonu, &QPushButton::clicked, this, &FislerPage::_duzenle);
    connect(sil_butonu, &QPushButton::clicked, this, &FislerPage::_sil);
    connect(yazdir_butonu, &QPushButton::clicked, this, &FislerPage::_yazdir);
    arac->addStretch(1);
    arac->addWidget(new QLabel(C("Ara:"), this));
    arama_alani = new QLineEdit(this);
    arama_alani->setPlaceholderText(C("Fiş no, açıklama, parti..."));
    arama_alani->setMinimumWidth(220);
    arama_alani->setClearButtonEnabled(true);
    connect(arama_alani, &QLineEdit::textChanged, this, &FislerPage::_tabloyu_doldur);
    arac->addWidget(arama_alani);
    duzen->addLayout(arac);

    bilgi_seridi = new QLabel(C("Masraf, bağlı olduğu faturanın carisine YAZILMAZ. Tedarikçinin alacağı gönderdiği malın bedelidir; "
                                "nakliye ya da gümrük onun hesabına eklenemez. Fişteki tutar partilerin maliyetine dağıtılır, ödemesi "
                                "ise fişte seçilen şekle göre kasaya ya da ilgili cariye işlenir."),
                              this);
    bilgi_seridi->setWordWrap(true);
    bilgi_seridi->setStyleSheet(QStringLiteral("background: #f2f7fc; border-radius: 8px; padding: 9px 12px; color: #2d5170; font-size: 12px;"));
    duzen->addWidget(bilgi_seridi);

    tablo = new QTableWidget(0, int(KOLONLAR.size()), this);
    QStringList basliklar;
    for (const QString& k : KOLONLAR)
        basliklar << C(k);
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setAlternatingRowColors(true);
    tablo->verticalHeader()->hide();
    kolonlari_ayarla(tablo, {ILGILI, BAGLI_BELGE, ACIKLAMA});
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this] { _duzenle(); });
    duzen->addWidget(tablo, 1);

    bilgi_etiketi = new QLabel(this);
    bilgi_etiketi->setStyleSheet(QStringLiteral("color: #888780; font-size: 12px;"));
    duzen->addWidget(bilgi_etiketi);
}

void FislerPage::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    _yenile();
}

void FislerPage::_yenile()
{
    const QString sirket = api.aktif_sirket_id();
    if (sirket.isEmpty())
        return;
    QJsonArray fisler, alislar, satislar;
    try {
        fisler = api.masraf_fisleri(sirket);
        // Without a period: a voucher of any period names its document.
        alislar = api.alis_faturalari(sirket);
        satislar = api.satis_faturalari(sirket);
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Fişler alınamadı"));
        return;
    }
    _fisler.clear();
    for (const QJsonValue& v : std::as_const(fisler))
        _fisler << v.toObject();
    _alis_adlari.clear();
    _alis_carileri.clear();
    for (const QJsonValue& v : std::as_const(alislar)) {
        const QJsonObject a = v.toObject();
        const QString id = deger_metni(a.value(QStringLiteral("id")));
        _alis_adlari.insert(id, belge_kimligi(a, true));
        _alis_carileri.insert(id, deger_metni(a.value(QStringLiteral("business_partner_id"))));
    }
    _satis_adlari.clear();
    _satis_carileri.clear();
    for (const QJsonValue& v : std::as_const(satislar)) {
        const QJsonObject s = v.toObject();
        const QString id = deger_metni(s.value(QStringLiteral("id")));
        _satis_adlari.insert(id, belge_kimligi(s, false));
        _satis_carileri.insert(id, deger_metni(s.value(QStringLiteral("business_partner_id"))));
    }
    _tabloyu_doldur();
}

QString FislerPage::_ilgili(const QJsonObject& fis) const
{
    const QString ad = deger_metni(fis.value(QStringLiteral("cari_adi"))).trimmed();
    return ad.isEmpty() ? C("Serbest fiş") : ad;
}

QString FislerPage::_bagli_belge(const QJsonObject& fis) const
{
    const QString alis = deger_metni(fis.value(QStringLiteral("purchase_invoice_id")));
    if (!alis.isEmpty())
        return belge_ozeti(true, _alis_adlari.value(alis, QStringLiteral("-")));
    const QString satis = deger_metni(fis.value(QStringLiteral("sales_invoice_id")));
    if (!satis.isEmpty())
        return belge_ozeti(false, _satis_adlari.value(satis, QStringLiteral("-")));
    return C("Serbest");
}

QString FislerPage::_belge_metni(const QJsonObject& fis) const
{
    const QString alis = deger_metni(fis.value(QStringLiteral("purchase_invoice_id")));
    if (!alis.isEmpty())
        return ait_oldugu_belge(true, _alis_adlari.value(alis, QStringLiteral("-")));
    const QString satis = deger_metni(fis.value(QStringLiteral("sales_invoice_id")));
    if (!satis.isEmpty())
        return ait_oldugu_belge(false, _satis_adlari.value(satis, QStringLiteral("-")));
    return C("Serbest fiş");
}

std::optional<QString> FislerPage::_belge_carisi(const QJsonObject& fis) const
{
    const QString alis = deger_metni(fis.value(QStringLiteral("purchase_invoice_id")));
    const QString satis = deger_metni(fis.value(QStringLiteral("sales_invoice_id")));
    QString cari;
    if (!alis.isEmpty())
        cari = _alis_carileri.value(alis);
    else if (!satis.isEmpty())
        cari = _satis_carileri.value(satis);
    if (cari.isEmpty())
        return std::nullopt;
    return cari;
}

QStringList FislerPage::_satir(const QJsonObject& fis) const
{
    using fisler_sayfasi_ic::ya_da_tire;
    const QString odeme = deger_metni(fis.value(QStringLiteral("odeme_sekli")));
    const QString odeme_adi = masraf_odeme_adi(odeme);
    return {ya_da_tire(deger_metni(fis.value(QStringLiteral("fis_no")))),
            deger_metni(fis.value(QStringLiteral("tarih"))),
            _ilgili(fis),
            _bagli_belge(fis),
            ya_da_tire(deger_metni(fis.value(QStringLiteral("aciklama")))),
            odeme_adi.isEmpty() ? QStringLiteral("-") : odeme_adi,
            para_yaz(fis.value(QStringLiteral("net_tutar")), QStringLiteral("0"))};
}

void FislerPage::_tabloyu_doldur()
{
    const QString aranan = FaturaEkraniTemeli::arama_katla(arama_alani->text().trimmed());
    _gorunen.clear();
    QList<QStringList> satirlar;
    Ondalik toplam;
    for (const QJsonObject& f : std::as_const(_fisler)) {
        const QStringList metinler = _satir(f);
        if (!aranan.isEmpty() && !FaturaEkraniTemeli::arama_katla(metinler.join(QLatin1Char(' '))).contains(aranan))
            continue;
        _gorunen << f;
        satirlar << metinler;
        if (const auto net = sayi_oku(f.value(QStringLiteral("net_tutar"))))
            toplam += *net;
    }
    tablo->clearSelection();
    tablo->setCurrentIndex(QModelIndex());
    tablo->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < KOLONLAR.size(); ++c) {
            auto* h = new QTableWidgetItem(satirlar.at(r).value(c));
            if (c == TUTAR)
                h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tablo->setItem(r, c, h);
        }
    bilgi_etiketi->setText(Cn("Toplam {d1} fiş — {d2}", _gorunen.size(), {{"d1", QString::number(_gorunen.size())}, {"d2", para_yaz(toplam)}}));
}

std::optional<QJsonObject> FislerPage::_secili() const
{
    const int satir = tablo->currentRow();
    if (satir < 0 || satir >= _gorunen.size() || !tablo->selectionModel()->isRowSelected(satir, QModelIndex()))
        return std::nullopt;
    return _gorunen.at(satir);
}

void FislerPage::_yeni()
{
    if (!api.aktif_sirket.al()) {
        QMessageBox::information(this, C("Uyarı"), C("Önce şirket seçin."));
        return;
    }
    if (MasrafFisiPenceresi::ac(api, this, std::nullopt, std::nullopt, std::nullopt, QString(), std::nullopt))
        _yenile();
}

void FislerPage::_duzenle()
{
    const auto fis = _secili();
    if (!fis) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir fiş seçin."));
        return;
    }
    auto kimlik = [&](const char* anahtar) -> std::optional<QString> {
        const QString id = deger_metni(fis->value(QLatin1String(anahtar)));
        return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    };
    if (MasrafFisiPenceresi::ac(api, this, kimlik("purchase_invoice_id"), kimlik("sales_invoice_id"), _belge_carisi(*fis),
                                _belge_metni(*fis), *fis))
        _yenile();
}

void FislerPage::_yazdir()
{
    const auto fis = _secili();
    if (!fis) {
        QMessageBox::information(this, C("Yazdır"), C("Listeden bir fiş seçin."));
        return;
    }
    // Built from records fetched now: the list row carries neither lines nor tax breakdown.
    std::optional<RaporCiktisi> cikti;
    try {
        const QString id = deger_metni(fis->value(QStringLiteral("id")));
        const QJsonArray kalemler = api.masraf_fisi_kalemleri(id);
        QJsonObject kopya = *fis;
        kopya.insert(QStringLiteral("vergi_kirilimi"), api.masraf_fisi_vergi_kirilimi(id));
        cikti = belge::masraf_belgesi(api, kopya, kalemler);
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Belge hazırlanamadı"));
        return;
    }
    cikti->pdf_olarak_kaydet(this);
}

void FislerPage::_sil()
{
    const auto fis = _secili();
    if (!fis) {
        QMessageBox::information(this, C("Uyarı"), C("Listeden bir fiş seçin."));
        return;
    }
    const QString metin = C("{d1} numaralı, {d2} tutarındaki masraf fişi silinsin mi?\n\nKasadan ödendiyse kasa hareketi de silinir ve "
                            "bağlı partinin maliyeti yeniden hesaplanır. Bu işlem geri alınamaz.",
                            {{"d1", fisler_sayfasi_ic::ya_da_tire(deger_metni(fis->value(QStringLiteral("fis_no"))))},
                             {"d2", para_yaz(fis->value(QStringLiteral("net_tutar")), QStringLiteral("0"))}});
    if (QMessageBox::question(this, C("Masraf fişi sil"), metin, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    try {
        api.masraf_fisi_sil(deger_metni(fis->value(QStringLiteral("id"))));
    } catch (const std::exception& e) {
        hata_goster(this, e, C("Silinemedi"));
        return;
    }
    _yenile();
}
