#include "tablo_modeli.h"

#include <QBrush>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

TabloModeli::TabloModeli(const QStringList& basliklar, QObject* ust) : QAbstractTableModel(ust), basliklar_(basliklar)
{
    sutunlar_.resize(basliklar_.size());
    kalin_.setBold(true);
}

void TabloModeli::basliklari_yaz(const QStringList& basliklar)
{
    if (basliklar.size() != basliklar_.size()) {
        beginResetModel();
        basliklar_ = basliklar;
        sutunlar_.resize(basliklar_.size());
        endResetModel();
        return;
    }
    basliklar_ = basliklar;
    if (!basliklar_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(basliklar_.size()) - 1);
}

void TabloModeli::sayi_sutunlari(int ilk, Qt::Alignment hiza)
{
    for (int c = std::max(ilk, 0); c < sutunlar_.size(); ++c)
        sutunlar_[c].hiza = hiza;
}

void TabloModeli::sutun_bicimi(int sutun, const SutunBicimi& bicim)
{
    if (sutun >= 0 && sutun < sutunlar_.size())
        sutunlar_[sutun] = bicim;
}

void TabloModeli::hesaplanan_sutun(int sutun, HucreMetni metin, HucreRengi renk)
{
    if (metin)
        hesaplanan_.insert(sutun, {std::move(metin), std::move(renk)});
    else
        hesaplanan_.remove(sutun);
}

void TabloModeli::toplam_bicimi(const QColor& zemin, const QColor& yazi)
{
    toplam_zemini_ = zemin;
    toplam_yazisi_ = yazi;
}

void TabloModeli::yaz(QVector<Satir> satirlar, std::optional<Satir> toplam)
{
    beginResetModel();
    satirlar_ = std::move(satirlar);
    sira_.resize(satirlar_.size());
    for (int i = 0; i < sira_.size(); ++i)
        sira_[i] = i;
    ara_satirlar_.clear();
    toplam_ = std::move(toplam);
    son_gecerli_ = false;
    bulunanlar_.clear();
    bulunan_sirasi_.clear();
    endResetModel();
}

void TabloModeli::goster(QVector<int> sira)
{
    goster(std::move(sira), {});
}

void TabloModeli::goster(QVector<int> sira, QVector<Satir> ara_satirlar)
{
    beginResetModel();
    ara_satirlar_ = std::move(ara_satirlar);
    sira_.clear();
    sira_.reserve(sira.size());
    for (int i : std::as_const(sira))
        if (i < satirlar_.size() && -1 - i < ara_satirlar_.size())
            sira_.append(i);
    endResetModel();
}

void TabloModeli::tumunu_goster()
{
    QVector<int> hepsi(satirlar_.size());
    for (int i = 0; i < hepsi.size(); ++i)
        hepsi[i] = i;
    goster(std::move(hepsi));
}

void TabloModeli::toplam_yaz(std::optional<Satir> toplam)
{
    const int son = int(sira_.size());
    if (toplam_ && toplam) {
        toplam_ = std::move(toplam);
        emit dataChanged(index(son, 0), index(son, int(basliklar_.size()) - 1));
    } else if (toplam_) {
        beginRemoveRows(QModelIndex(), son, son);
        toplam_.reset();
        endRemoveRows();
    } else if (toplam) {
        beginInsertRows(QModelIndex(), son, son);
        toplam_ = std::move(toplam);
        endInsertRows();
    }
}

void TabloModeli::temizle()
{
    yaz({});
}

void TabloModeli::paralel(int n, const std::function<void(int, int)>& is, int esik)
{
    const int parca = n < esik ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    if (parca <= 1) {
        is(0, n);
        return;
    }
    std::vector<std::thread> iplikler;
    for (int k = 1; k < parca; ++k)
        iplikler.emplace_back([&is, n, parca, k] { is(int(qint64(n) * k / parca), int(qint64(n) * (k + 1) / parca)); });
    is(0, int(qint64(n) / parca));
    for (std::thread& t : iplikler)
        t.join();
}

QVector<int> TabloModeli::iceren(const QString& katli) const
{
    QVector<int> sonuc;
    if (katli.isEmpty()) {
        sonuc.resize(satirlar_.size());
        for (int i = 0; i < sonuc.size(); ++i)
            sonuc[i] = i;
        return sonuc;
    }
    const auto bulunan = bulunanlar_.constFind(katli);
    if (bulunan != bulunanlar_.constEnd()) {
        sonuc = *bulunan;
    } else if (son_gecerli_ && !son_aranan_.isEmpty() && katli.contains(son_aranan_)) {
        // A longer text that holds the previous one can only match rows that matched it.
        for (int i : std::as_const(son_sonuc_))
            if (satirlar_.at(i).aranan.contains(katli))
                sonuc.append(i);
    } else {
        const int n = int(satirlar_.size());
        std::vector<QVector<int>> parcalar(4);
        std::atomic<int> sira{0};
        paralel(n, [&](int bas, int son) {
            QVector<int>& p = parcalar[size_t(sira++)];
            for (int i = bas; i < son; ++i)
                if (satirlar_.at(i).aranan.contains(katli))
                    p.append(i);
        });
        // The pieces in the rows' order.
        std::sort(parcalar.begin(), parcalar.end(), [](const QVector<int>& a, const QVector<int>& b) {
            return !a.isEmpty() && (b.isEmpty() || a.first() < b.first());
        });
        for (const QVector<int>& p : parcalar)
            sonuc += p;
    }
    son_aranan_ = katli;
    son_sonuc_ = sonuc;
    son_gecerli_ = true;
    if (!bulunanlar_.contains(katli)) {
        bulunanlar_.insert(katli, sonuc);
        bulunan_sirasi_.append(katli);
        while (bulunan_sirasi_.size() > 16)
            bulunanlar_.remove(bulunan_sirasi_.takeFirst());
    }
    return sonuc;
}

const TabloModeli::Satir* TabloModeli::satir(int r) const
{
    if (r >= 0 && r < sira_.size()) {
        const int i = sira_.at(r);
        return i >= 0 ? &satirlar_.at(i) : &ara_satirlar_.at(-1 - i);
    }
    if (toplam_mi(r))
        return &*toplam_;
    return nullptr;
}

int TabloModeli::kayit(int r) const
{
    const Satir* s = toplam_mi(r) ? nullptr : satir(r);
    return s ? s->kayit : -1;
}

QString TabloModeli::metin(int r, int c) const
{
    const Satir* s = satir(r);
    if (!s)
        return {};
    if (kaynak(r) >= 0) {
        const auto h = hesaplanan_.constFind(c);
        if (h != hesaplanan_.constEnd())
            return h->first(r);
    }
    return s->hucreler.value(c);
}

int TabloModeli::rowCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(sira_.size()) + (toplam_ ? 1 : 0);
}

int TabloModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(basliklar_.size());
}

QVariant TabloModeli::data(const QModelIndex& indeks, int rol) const
{
    if (!indeks.isValid())
        return {};
    const int r = indeks.row();
    const int c = indeks.column();
    const Satir* s = satir(r);
    if (!s || c < 0 || c >= basliklar_.size())
        return {};
    const bool toplam = toplam_mi(r);
    switch (rol) {
    case Qt::DisplayRole:
        return metin(r, c);
    case Qt::ToolTipRole: {
        // None of its own: the column set-up shows an elided cell's full text.
        const auto i = s->ipuclari.constFind(c);
        if (i != s->ipuclari.constEnd())
            return *i;
        if (hucre_ipuclari_)
            return metin(r, c);
        return {};
    }
    case Qt::TextAlignmentRole:
        if (sutunlar_.at(c).hiza)
            return int(sutunlar_.at(c).hiza);
        return {};
    case Qt::FontRole:
        if (s->kalin || sutunlar_.at(c).kalin || toplam)
            return kalin_;
        return {};
    case Qt::ForegroundRole: {
        const auto i = s->renkler.constFind(c);
        if (i != s->renkler.constEnd())
            return QBrush(*i);
        if (kaynak(r) >= 0) {
            const auto h = hesaplanan_.constFind(c);
            if (h != hesaplanan_.constEnd() && h->second)
                if (const QColor renk = h->second(r); renk.isValid())
                    return QBrush(renk);
        }
        if (s->yazi.isValid())
            return QBrush(s->yazi);
        if (toplam && toplam_yazisi_.isValid())
            return QBrush(toplam_yazisi_);
        if (sutunlar_.at(c).yazi.isValid())
            return QBrush(sutunlar_.at(c).yazi);
        return {};
    }
    case Qt::BackgroundRole:
        if (s->zemin.isValid())
            return QBrush(s->zemin);
        if (toplam && toplam_zemini_.isValid())
            return QBrush(toplam_zemini_);
        return {};
    default:
        return {};
    }
}

QVariant TabloModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole && bolum >= 0 && bolum < basliklar_.size())
        return basliklar_.at(bolum);
    return QAbstractTableModel::headerData(bolum, yon, rol);
}

Qt::ItemFlags TabloModeli::flags(const QModelIndex& indeks) const
{
    if (!indeks.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
