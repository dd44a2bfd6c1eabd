#include "excel_yazici.h"

#include "bicim.h"
#include "ceviri.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <clocale>
#include <xlsxwriter.h>

#include <locale.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace excel_yazici {

namespace excel_ic {

// The library prints doubles with printf, which follows LC_NUMERIC (Qt sets it from the
// system): under a Turkish locale "1234.56" would come out as "1234,56" and the file would
// hold wrong numbers. For the time of a write this thread uses the C numeric locale.
class SayiYereli
{
public:
    SayiYereli()
    {
#ifdef _WIN32
        eski_mod_ = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
        const char* e = std::setlocale(LC_NUMERIC, nullptr);
        eski_ad_ = e ? e : "C";
        std::setlocale(LC_NUMERIC, "C");
#else
        c_ = newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE));
        if (c_)
            eski_ = uselocale(c_);
#endif
    }
    ~SayiYereli()
    {
#ifdef _WIN32
        std::setlocale(LC_NUMERIC, eski_ad_.c_str());
        _configthreadlocale(eski_mod_);
#else
        if (c_) {
            uselocale(eski_);
            freelocale(c_);
        }
#endif
    }
    SayiYereli(const SayiYereli&) = delete;
    SayiYereli& operator=(const SayiYereli&) = delete;

private:
#ifdef _WIN32
    int eski_mod_ = 0;
    std::string eski_ad_;
#else
    locale_t c_ = nullptr;
    locale_t eski_ = nullptr;
#endif
};

const QRegularExpression& tarih_deseni()
{
    static const QRegularExpression d(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    return d;
}

bool yasak_mi(char16_t c)
{
    return (c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0xFFFE || c == 0xFFFF;
}

// Without the characters a cell cannot hold and without direction marks, and cut to the
// cell limit (never between the two halves of a surrogate pair). The marks that order a
// sentence on screen would stay in the cell, unseen, and break search, sorting and
// copying; the sheet's own direction orders the cells.
QString temiz_metin(const QString& ham)
{
    const QString yonsuz = ceviri::yonsuz(ham);
    QString t;
    t.reserve(qMin(yonsuz.size(), qsizetype(AZAMI_METIN)));
    for (QChar c : yonsuz) {
        if (!yasak_mi(c.unicode()))
            t.append(c);
    }
    if (t.size() > AZAMI_METIN) {
        qsizetype n = AZAMI_METIN;
        if (t.at(n - 1).isHighSurrogate())
            --n;
        t.truncate(n);
    }
    return t;
}

lxw_color_t renk(const QString& altilik)
{
    bool tamam = false;
    const uint v = altilik.toUInt(&tamam, 16);
    return tamam ? lxw_color_t(v) : LXW_COLOR_BLACK;
}

uint8_t cizgi(int kalinlik)
{
    return kalinlik >= 2 ? LXW_BORDER_MEDIUM : (kalinlik == 1 ? LXW_BORDER_THIN : LXW_BORDER_NONE);
}

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

QString sonuc_metni(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

} // namespace excel_ic

QString Stil::anahtar() const
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14")
        .arg(int(kalin))
        .arg(int(italik))
        .arg(boyut)
        .arg(renk, zemin)
        .arg(ust_cizgi)
        .arg(ust_renk)
        .arg(alt_cizgi)
        .arg(alt_renk)
        .arg(int(hiza))
        .arg(int(dikey_orta))
        .arg(kenar)
        .arg(kenar_rengi)
        .arg(int(sar));
}

bool _sayi_mi(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (!QStringLiteral("0123456789,.-").contains(c))
            return false;
    }
    return true;
}

HucreDegeri hucre_degeri(const std::optional<QString>& ham)
{
    HucreDegeri d;
    if (!ham)
        return d;
    // A value isolated for a right-to-left screen is still the number or the day it shows.
    const QString t = ceviri::yonsuz(*ham).trimmed();
    const QRegularExpressionMatch e = excel_ic::tarih_deseni().match(t);
    if (e.hasMatch()) {
        const QDate tarih(e.captured(3).toInt(), e.captured(2).toInt(), e.captured(1).toInt());
        // Excel counts days from 1900; an impossible day ("31.02.2025") is shown as typed
        // rather than read as the whole number 31022025.
        if (tarih.isValid() && tarih.year() >= 1900) {
            d.tur = HucreDegeri::TARIH;
            d.tarih = tarih;
            return d;
        }
        d.metin = excel_ic::temiz_metin(*ham);
        return d;
    }
    if (_sayi_mi(t)) {
        int basamak = 0;
        for (QChar c : t)
            basamak += c.isDigit() ? 1 : 0;
        const QString govde = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
        const bool bastaki_sifir = govde.size() >= 2 && govde.at(0) == QLatin1Char('0') && govde.at(1).isDigit();
        if (basamak <= AZAMI_BASAMAK && !bastaki_sifir) {
            if (const auto s = girdi_oku(t)) {
                d.tur = HucreDegeri::SAYI;
                d.sayi = s->cift();
                return d;
            }
        }
    }
    d.metin = excel_ic::temiz_metin(*ham);
    return d;
}

QStringList _hizalamalar(int kolon_sayisi, const QList<QStringList>& satirlar)
{
    QStringList r;
    r.reserve(kolon_sayisi);
    for (int k = 0; k < kolon_sayisi; ++k) {
        int dolu = 0;
        int sayisal = 0;
        for (const QStringList& s : satirlar) {
            if (k >= s.size())
                continue;
            const QString t = ceviri::yonsuz(s.at(k)).trimmed();
            if (t.isEmpty())
                continue;
            ++dolu;
            if (_sayi_mi(t))
                ++sayisal;
        }
        r << ((dolu > 0 && double(sayisal) / dolu > 0.6) ? QStringLiteral("right") : QStringLiteral("left"));
    }
    return r;
}

// ----- layout -----------------------------------------------------------------------

double metin_genisligi(const QString& metin, const Stil& stil)
{
    double en_uzun = 0;
    for (const QString& satir : metin.split(QLatin1Char('\n'))) {
        double g = 0;
        for (QChar c : satir)
            g += (c.isUpper() || c.isDigit()) ? 1.0 : (QStringLiteral(" .,:").contains(c) ? 0.5 : 0.85);
        en_uzun = qMax(en_uzun, g);
    }
    const double olcek = (stil.boyut > 0 ? stil.boyut : 11.0) / 11.0 * (stil.kalin ? 1.15 : 1.0);
    return en_uzun * olcek + 1.0;
}

namespace excel_ic {

// The width a spreadsheet program gives a column it has no width for.
constexpr double VARSAYILAN_GENISLIK = 8.43;
constexpr double AZAMI_SATIR_YUKSEKLIGI = 409;
constexpr double BIR_PIKSEL = 1.0 / 7;

// Which way a cell's content may run on over empty neighbours, in column order: a text
// starting at the sheet's start side runs on to the following columns, one at the end
// side back towards column A (and the sheet's edge); a centred one both ways; numbers and
// dates never.
enum class Akis { ILERI, GERI, IKI_YANA, YOK };

Akis akis(Stil::Hiza hiza, bool sagdan_sola)
{
    switch (hiza) {
    case Stil::VARSAYILAN: return Akis::ILERI;   // written at the start side
    case Stil::SOL: return sagdan_sola ? Akis::GERI : Akis::ILERI;
    case Stil::SAG: return sagdan_sola ? Akis::ILERI : Akis::GERI;
    case Stil::ORTA: return Akis::IKI_YANA;
    }
    return Akis::ILERI;
}

// A number as the number format shows it: grouped thousands and two decimals.
QString sayi_gorunumu(double sayi)
{
    return QLocale(QLocale::English).toString(sayi, 'f', 2);
}

} // namespace excel_ic

// A written cell as the save needs it: what makes it readable whole, and what it holds.
// The cells reach the file only at the save, row after row, once the widths are known: the
// library then keeps one row in memory, not the whole sheet.
struct HucreKaydi {
    double gerek = 0;   // 0: an empty cell, which a text may run over
    excel_ic::Akis akis = excel_ic::Akis::YOK;
    HucreDegeri::Tur tur = HucreDegeri::METIN;
    QByteArray metin;   // a text cell's text
    double sayi = 0;
    QDate tarih;
    Stil stil;
    // The format of the cell as written (not wrapped), when the writer knows it already.
    lxw_format* bicim = nullptr;
};

// The body rows of a table, kept as the caller gave them (a shared copy of its list) and
// turned into cells only while the save passes their rows: a report of hundreds of
// thousands of rows holds no record per cell.
struct TabloBolgesi {
    int ilk_satir = 0;
    int kolon_sayisi = 0;
    QList<QStringList> satirlar;
    QList<bool> saga;   // per column: right-aligned
};

struct SayfaKaydi {
    lxw_worksheet* sayfa = nullptr;
    QMap<std::pair<int, int>, HucreKaydi> hucreler;
    QMap<int, double> genislikler;
    QList<TabloBolgesi> tablolar;
};

namespace excel_ic {

// `yazilacak` false: only what the widths need (the sizes and flows), not the bytes.
HucreKaydi hucre_kaydi(const QString& metin, const Stil& stil, HucreDegeri::Tur tur, double sayi, const QDate& tarih, bool sagdan_sola,
                       bool yazilacak = true)
{
    HucreKaydi h;
    h.tur = tur;
    if (yazilacak)
        h.stil = stil;
    h.sayi = sayi;
    h.tarih = tarih;
    switch (tur) {
    case HucreDegeri::METIN:
        if (yazilacak)
            h.metin = utf8(metin);
        h.gerek = metin.isEmpty() ? 0 : metin_genisligi(metin, stil);
        h.akis = akis(stil.hiza, sagdan_sola);
        break;
    case HucreDegeri::SAYI:
        h.gerek = metin_genisligi(sayi_gorunumu(sayi), stil);
        break;
    case HucreDegeri::TARIH:
        h.gerek = metin_genisligi(QStringLiteral("00.00.0000"), stil);
        break;
    }
    return h;
}

} // namespace excel_ic

namespace excel_ic {

struct SatirHucresi {
    int sutun;
    HucreKaydi h;
};

// The formats of a table's body cells, made once per table instead of once per cell.
struct BolgeBicimleri {
    Stil sol = stiller::govde(false), sag = stiller::govde(true);
    lxw_format* bicimler[2][3] = {{nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
};

// Every cell of row `r`, in column order: the recorded ones and those of the table whose
// body holds the row.
void satir_hucreleri(const SayfaKaydi& k, int r, const TabloBolgesi* t, BolgeBicimleri* b, Kitap& kitap, QList<SatirHucresi>& hucreler,
                     bool yazilacak)
{
    hucreler.clear();
    for (auto it = k.hucreler.lowerBound({r, std::numeric_limits<int>::min()}); it != k.hucreler.cend() && it.key().first == r; ++it)
        hucreler.append(SatirHucresi{it.key().second, it.value()});
    if (!t)
        return;
    const QStringList& s = t->satirlar.at(r - t->ilk_satir);
    for (int c = 0; c < t->kolon_sayisi; ++c) {
        const HucreDegeri d = hucre_degeri(c < s.size() ? s.at(c) : QString());
        const bool saga = t->saga.at(c);
        HucreKaydi h = hucre_kaydi(d.metin, saga ? b->sag : b->sol, d.tur, d.sayi, d.tarih, kitap.sagdan_sola(), yazilacak);
        if (yazilacak) {
            lxw_format*& f = b->bicimler[saga ? 1 : 0][int(d.tur)];
            if (!f)
                f = kitap.bicim(h.stil, d.tur);
            h.bicim = f;
        }
        hucreler.append(SatirHucresi{c, std::move(h)});
    }
    std::stable_sort(hucreler.begin(), hucreler.end(), [](const SatirHucresi& a, const SatirHucresi& b) { return a.sutun < b.sutun; });
}

// Makes every cell of a sheet readable whole, as the header of this file says, gives the
// sheet its column widths and row heights, and writes the cells row after row. Widening
// never narrows a column, so a cell dealt with keeps its room; the wraps are decided once
// every column has its width, and the widths are given before the first row is written.
void sigdir(SayfaKaydi& k, Kitap& kitap)
{
    // The rows in order as runs: a table's body is one run, each other recorded row one of
    // its own (one entry per run, not per row).
    struct Kosu {
        int ilk, son;
        const TabloBolgesi* tablo;
    };
    QList<Kosu> kosular;
    for (const TabloBolgesi& t : k.tablolar)
        kosular << Kosu{t.ilk_satir, t.ilk_satir + int(t.satirlar.size()) - 1, &t};
    auto tabloda = [&](int r) {
        for (const TabloBolgesi& t : k.tablolar)
            if (r >= t.ilk_satir && r < t.ilk_satir + t.satirlar.size())
                return true;
        return false;
    };
    for (auto it = k.hucreler.cbegin(); it != k.hucreler.cend(); ++it) {
        const int r = it.key().first;
        if ((kosular.isEmpty() || kosular.last().tablo || kosular.last().ilk != r) && !tabloda(r))
            kosular << Kosu{r, r, nullptr};
    }
    std::stable_sort(kosular.begin(), kosular.end(), [](const Kosu& a, const Kosu& b) { return a.ilk < b.ilk; });
    auto her_satir = [&](const std::function<void(int, const TabloBolgesi*)>& is) {
        for (const Kosu& kosu : std::as_const(kosular))
            for (int r = kosu.ilk; r <= kosu.son; ++r)
                is(r, kosu.tablo);
    };
    QHash<const TabloBolgesi*, BolgeBicimleri> bolge_bicimleri;

    auto genislik = [&](int c) { return k.genislikler.value(c, VARSAYILAN_GENISLIK); };
    auto toplam = [&](int ilk, int son) {
        double t = 0;
        for (int j = ilk; j <= son; ++j)
            t += genislik(j);
        return t;
    };
    // The columns a cell's content may use, and whether nothing stops it at the end.
    struct Alan {
        int ilk;
        int son;
        bool acik;
    };
    QList<SatirHucresi> hucreler;
    int son_dolu = -1;   // the row's last filled column
    auto dolu = [&](int c) {
        for (const SatirHucresi& h : std::as_const(hucreler))
            if (h.sutun == c)
                return h.h.gerek > 0;
        return false;
    };
    auto satiri_al = [&](int r, const TabloBolgesi* t, bool yazilacak) {
        satir_hucreleri(k, r, t, &bolge_bicimleri[t], kitap, hucreler, yazilacak);
        son_dolu = -1;
        for (const SatirHucresi& h : std::as_const(hucreler))
            if (h.h.gerek > 0)
                son_dolu = qMax(son_dolu, h.sutun);
    };
    auto alan = [&](int c, Akis a) {
        Alan al{c, c, false};
        if (a == Akis::GERI || a == Akis::IKI_YANA)
            while (al.ilk > 0 && !dolu(al.ilk - 1))
                --al.ilk;
        if (a == Akis::ILERI || a == Akis::IKI_YANA) {
            while (al.son < son_dolu && !dolu(al.son + 1))
                ++al.son;
            al.acik = al.son >= son_dolu;
        }
        return al;
    };
    // The room the content has: a centred text grows to both sides alike.
    auto oda = [&](int c, const HucreKaydi& h, const Alan& al) {
        const double once = toplam(al.ilk, c - 1);
        const double sonra = al.acik ? 1e9 : toplam(c + 1, al.son);
        switch (h.akis) {
        case Akis::ILERI: return genislik(c) + sonra;
        case Akis::GERI: return genislik(c) + once;
        case Akis::IKI_YANA: return genislik(c) + 2 * qMin(once, sonra);
        case Akis::YOK: break;
        }
        return genislik(c);
    };

    her_satir([&](int r, const TabloBolgesi* t) {
        satiri_al(r, t, false);
        for (const SatirHucresi& sh : std::as_const(hucreler)) {
            const HucreKaydi& h = sh.h;
            if (h.gerek <= 0)
                continue;
            const int c = sh.sutun;
            const Alan al = alan(c, h.akis);
            // A text stopped at the end grows the columns nearest to what stops it first.
            for (int j = h.akis == Akis::ILERI ? al.son : c; j >= c; --j) {
                const double eksik = h.gerek - oda(c, h, al);
                if (eksik <= 0)
                    break;
                // A pixel more: the file rounds a width to whole pixels of the default font.
                const double w = genislik(j);
                k.genislikler[j] = qMax(w, qMin(w + eksik + BIR_PIKSEL, AZAMI_GENISLIK));
            }
        }
    });
    for (auto it = k.genislikler.cbegin(); it != k.genislikler.cend(); ++it)
        worksheet_set_column(k.sayfa, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);

    struct Sarma {
        int ilk, son;
    };
    her_satir([&](int r, const TabloBolgesi* t) {
        satiri_al(r, t, true);
        // First the wraps, which give the row its height before its cells are written.
        QHash<int, Sarma> sarilan;
        double yukseklik = 0;
        for (const SatirHucresi& sh : std::as_const(hucreler)) {
            const HucreKaydi& h = sh.h;
            if (h.gerek <= 0 || h.tur != HucreDegeri::METIN)
                continue;
            const int c = sh.sutun;
            Alan al = alan(c, h.akis);
            if (h.gerek <= oda(c, h, al))
                continue;
            // Still too long: wrapped over the cells it may use (a wrapped text never runs on).
            if (h.akis != Akis::ILERI)
                al = Alan{c, c, false};
            const double en = toplam(al.ilk, al.son);
            const double satir = std::ceil((h.gerek - 1.0) / qMax(1.0, en - 1.0));
            const double punto = h.stil.boyut > 0 ? h.stil.boyut : 11.0;
            yukseklik = qMin(AZAMI_SATIR_YUKSEKLIGI, qMax(yukseklik, satir * punto * 1.4));
            sarilan.insert(c, Sarma{al.ilk, al.son});
        }
        if (yukseklik > 0)
            worksheet_set_row(k.sayfa, lxw_row_t(r), yukseklik, nullptr);
        const lxw_row_t satir = lxw_row_t(r);
        int kaplanan = -1;   // the last column a merged wrap covers
        for (const SatirHucresi& sh : std::as_const(hucreler)) {
            const HucreKaydi& h = sh.h;
            const int c = sh.sutun;
            if (c <= kaplanan)
                continue;
            if (const auto s = sarilan.constFind(c); s != sarilan.constEnd()) {
                Stil sar = h.stil;
                sar.sar = true;
                lxw_format* f = kitap.bicim(sar, HucreDegeri::METIN);
                if (s->son > s->ilk) {
                    worksheet_merge_range(k.sayfa, satir, lxw_col_t(s->ilk), satir, lxw_col_t(s->son), h.metin.constData(), f);
                    kaplanan = s->son;
                } else {
                    worksheet_write_string(k.sayfa, satir, lxw_col_t(c), h.metin.constData(), f);
                }
                continue;
            }
            lxw_format* f = h.bicim ? h.bicim : kitap.bicim(h.stil, h.tur);
            switch (h.tur) {
            case HucreDegeri::TARIH: {
                lxw_datetime g{h.tarih.year(), h.tarih.month(), h.tarih.day(), 0, 0, 0.0};
                worksheet_write_datetime(k.sayfa, satir, lxw_col_t(c), &g, f);
                break;
            }
            case HucreDegeri::SAYI:
                worksheet_write_number(k.sayfa, satir, lxw_col_t(c), h.sayi, f);
                break;
            case HucreDegeri::METIN:
                worksheet_write_string(k.sayfa, satir, lxw_col_t(c), h.metin.constData(), f);
                break;
            }
        }
    });
}

} // namespace excel_ic

// ----- workbook ---------------------------------------------------------------------

struct Kitap::Ic {
    bool sagdan_sola = false;
    QTemporaryDir klasor{QDir::tempPath() + QStringLiteral("/tarvelo-xlsx-XXXXXX")};
    QString ara_dosya;
    QByteArray ara_dosya_8bit;
    QByteArray klasor_8bit;
    lxw_workbook* kitap = nullptr;
    QHash<QString, lxw_format*> bicimler;
    std::vector<std::unique_ptr<SayfaKaydi>> sayfalar;
    bool kapandi = false;
};

Kitap::Kitap(bool sagdan_sola) : ic_(std::make_unique<Ic>())
{
    ic_->sagdan_sola = sagdan_sola;
    if (!ic_->klasor.isValid())
        throw KayitHatasi(C("Geçici klasör oluşturulamadı: {neden}", {{"neden", ic_->klasor.errorString()}}));
    ic_->ara_dosya = QDir(ic_->klasor.path()).filePath(QStringLiteral("kitap.xlsx"));
    ic_->ara_dosya_8bit = QFile::encodeName(ic_->ara_dosya);
    ic_->klasor_8bit = QFile::encodeName(ic_->klasor.path());
    lxw_workbook_options secenek{};
    secenek.constant_memory = LXW_TRUE;
    secenek.tmpdir = ic_->klasor_8bit.data();
    secenek.use_zip64 = LXW_FALSE;
    ic_->kitap = workbook_new_opt(ic_->ara_dosya_8bit.constData(), &secenek);
    if (!ic_->kitap)
        throw KayitHatasi(C("Excel çalışma kitabı oluşturulamadı."));
}

Kitap::~Kitap()
{
    if (ic_ && ic_->kitap && !ic_->kapandi) {
        // Never saved: closing writes the temporary file, which goes with the folder.
        excel_ic::SayiYereli y;
        workbook_close(ic_->kitap);
    }
}

Sayfa Kitap::sayfa_ekle(const QString& ad, const QString& yedek)
{
    const QString isim = _sekme_adi(ad, this, yedek);
    const QByteArray b = excel_ic::utf8(isim);
    lxw_worksheet* s = workbook_add_worksheet(ic_->kitap, b.constData());
    if (!s)
        throw KayitHatasi(C("Excel sayfası eklenemedi: {ad}", {{"ad", isim}}));
    if (ic_->sagdan_sola)
        worksheet_right_to_left(s);
    adlar_ << isim;
    auto kayit = std::make_unique<SayfaKaydi>();
    kayit->sayfa = s;
    ic_->sayfalar.push_back(std::move(kayit));
    return Sayfa(this, s, ic_->sayfalar.back().get(), isim);
}

bool Kitap::sagdan_sola() const
{
    return ic_->sagdan_sola;
}

lxw_format* Kitap::bicim(const Stil& stil, HucreDegeri::Tur tur)
{
    const QString anahtar = stil.anahtar() + QLatin1Char('#') + QString::number(int(tur));
    auto it = ic_->bicimler.constFind(anahtar);
    if (it != ic_->bicimler.constEnd())
        return it.value();
    lxw_format* f = workbook_add_format(ic_->kitap);
    if (stil.kalin)
        format_set_bold(f);
    if (stil.italik)
        format_set_italic(f);
    if (stil.boyut > 0)
        format_set_font_size(f, stil.boyut);
    if (!stil.renk.isEmpty())
        format_set_font_color(f, excel_ic::renk(stil.renk));
    if (!stil.zemin.isEmpty()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, excel_ic::renk(stil.zemin));
    }
    if (stil.ust_cizgi) {
        format_set_top(f, excel_ic::cizgi(stil.ust_cizgi));
        if (!stil.ust_renk.isEmpty())
            format_set_top_color(f, excel_ic::renk(stil.ust_renk));
    }
    if (stil.alt_cizgi) {
        format_set_bottom(f, excel_ic::cizgi(stil.alt_cizgi));
        if (!stil.alt_renk.isEmpty())
            format_set_bottom_color(f, excel_ic::renk(stil.alt_renk));
    }
    if (stil.kenar) {
        format_set_border(f, excel_ic::cizgi(stil.kenar));
        if (!stil.kenar_rengi.isEmpty())
            format_set_border_color(f, excel_ic::renk(stil.kenar_rengi));
    }
    switch (stil.hiza) {
    case Stil::SOL: format_set_align(f, LXW_ALIGN_LEFT); break;
    case Stil::ORTA: format_set_align(f, LXW_ALIGN_CENTER); break;
    case Stil::SAG: format_set_align(f, LXW_ALIGN_RIGHT); break;
    case Stil::VARSAYILAN:
        // A text starts at the sheet's start side whatever its own direction: left to
        // itself, a program puts a left-to-right text at the left of its cell, which in a
        // right-to-left sheet runs it off the sheet's edge at column A.
        if (tur == HucreDegeri::METIN)
            format_set_align(f, ic_->sagdan_sola ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
        break;
    }
    if (stil.dikey_orta)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (stil.sar) {
        format_set_text_wrap(f);
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    }
    if (tur == HucreDegeri::SAYI)
        format_set_num_format(f, SAYI_BICIMI.toLatin1().constData());
    else if (tur == HucreDegeri::TARIH)
        format_set_num_format(f, TARIH_BICIMI.toLatin1().constData());
    ic_->bicimler.insert(anahtar, f);
    return f;
}

void Kitap::kaydet(const QString& dosya_yolu)
{
    if (ic_->kapandi)
        throw KayitHatasi(C("Bu çalışma kitabı zaten kaydedildi."));
    lxw_error e;
    {
        // The rows reach the library's files while the sheets are written, numbers too.
        excel_ic::SayiYereli y;
        for (const auto& kayit : ic_->sayfalar)
            excel_ic::sigdir(*kayit, *this);
        e = workbook_close(ic_->kitap);
    }
    ic_->kapandi = true;
    if (e != LXW_NO_ERROR)
        throw KayitHatasi(C("Excel dosyası oluşturulamadı: {neden}", {{"neden", excel_ic::sonuc_metni(e)}}));
    QFile ara(ic_->ara_dosya);
    if (!ara.open(QIODevice::ReadOnly))
        throw KayitHatasi(C("Excel dosyası oluşturulamadı: {neden}", {{"neden", ara.errorString()}}));
    const QByteArray icerik = ara.readAll();
    ara.close();
    // The bytes go through a save file: written beside the target and renamed over it only
    // when complete, so a failed save leaves no partial file and keeps an older one.
    QSaveFile hedef(dosya_yolu);
    if (!hedef.open(QIODevice::WriteOnly) || hedef.write(icerik) != icerik.size() || !hedef.commit()) {
        const QString neden = hedef.errorString();
        hedef.cancelWriting();
        throw KayitHatasi(C("{yol} kaydedilemedi: {neden}", {{"yol", QDir::toNativeSeparators(dosya_yolu)}, {"neden", neden}}));
    }
}

// ----- sheet ------------------------------------------------------------------------

void Sayfa::kaydet_(int satir, int sutun, const QString& metin, const Stil& stil, HucreDegeri::Tur tur, double sayi, const QDate& tarih)
{
    // Written at the save (see excel_ic::sigdir); the format is made now, as a write would.
    HucreKaydi h = excel_ic::hucre_kaydi(metin, stil, tur, sayi, tarih, kitap_->sagdan_sola());
    h.bicim = kitap_->bicim(stil, tur);
    kayit_->hucreler.insert({satir, sutun}, std::move(h));
}

void Sayfa::hucre_yaz(int satir, int sutun, const std::optional<QString>& deger, const Stil& stil)
{
    const HucreDegeri d = hucre_degeri(deger);
    kaydet_(satir, sutun, d.metin, stil, d.tur, d.sayi, d.tarih);
}

void Sayfa::sayi_yaz(int satir, int sutun, double sayi, const Stil& stil)
{
    kaydet_(satir, sutun, QString(), stil, HucreDegeri::SAYI, sayi);
}

void Sayfa::metin_yaz(int satir, int sutun, const QString& metin, const Stil& stil)
{
    kaydet_(satir, sutun, excel_ic::temiz_metin(metin), stil, HucreDegeri::METIN);
}

void Sayfa::tablo_govdesi_(int ilk_satir, const QList<QStringList>& satirlar, const QStringList& hizalar)
{
    TabloBolgesi t;
    t.ilk_satir = ilk_satir;
    t.kolon_sayisi = int(hizalar.size());
    t.satirlar = satirlar;
    for (const QString& h : hizalar)
        t.saga << (h == QLatin1String("right"));
    kayit_->tablolar << std::move(t);
}

void Sayfa::genislik(int sutun, double karakter)
{
    // Given to the sheet at the save, once the texts have widened what they need.
    kayit_->genislikler[sutun] = karakter;
}

void Sayfa::bolmeleri_dondur(int satir)
{
    worksheet_freeze_panes(sayfa_, lxw_row_t(satir), 0);
}

void Sayfa::otomatik_filtre(int ilk_satir, int ilk_sutun, int son_satir, int son_sutun)
{
    worksheet_autofilter(sayfa_, lxw_row_t(ilk_satir), lxw_col_t(ilk_sutun), lxw_row_t(son_satir), lxw_col_t(son_sutun));
}

void Sayfa::yatay(bool evet)
{
    if (evet)
        worksheet_set_landscape(sayfa_);
    else
        worksheet_set_portrait(sayfa_);
}

void Sayfa::baslik_satirlari(int ilk, int son)
{
    worksheet_repeat_rows(sayfa_, lxw_row_t(ilk), lxw_row_t(son));
}

void Sayfa::kagit(QPageSize::PageSizeId boyut)
{
    // The paper codes of the workbook format.
    uint8_t kod = 9;
    switch (boyut) {
    case QPageSize::Letter: kod = 1; break;
    case QPageSize::Legal: kod = 5; break;
    case QPageSize::A3: kod = 8; break;
    case QPageSize::A5: kod = 11; break;
    default: kod = 9; break;
    }
    worksheet_set_paper(sayfa_, kod);
}

void Sayfa::bir_sayfa_genisligi()
{
    worksheet_fit_to_pages(sayfa_, 1, 0);
}

void _excel_hucresi_yaz(Sayfa& sayfa, int satir, int sutun, const std::optional<QString>& ham, const Stil& stil)
{
    sayfa.hucre_yaz(satir, sutun, ham, stil);
}

QString _sekme_adi(const QString& ad, const Kitap* kitap, const QString& yedek)
{
    // A tab name is a name, not a display text: no direction marks, which would count
    // against its length.
    QString t = ceviri::yonsuz(ad);
    for (QChar c : QStringLiteral("[]:*?/\\"))
        t.replace(c, QLatin1Char(' '));
    t = t.simplified();
    if (t.size() > 28)
        t.truncate(t.at(27).isHighSurrogate() ? 27 : 28);
    auto kirpilacak = [](QChar c) { return c == QLatin1Char('\'') || c.isSpace(); };
    while (!t.isEmpty() && kirpilacak(t.front()))
        t.remove(0, 1);
    while (!t.isEmpty() && kirpilacak(t.back()))
        t.chop(1);
    if (t.isEmpty())
        t = yedek;
    if (!kitap)
        return t;
    auto var_mi = [kitap](const QString& aday) {
        for (const QString& a : kitap->sayfa_adlari())
            if (a.compare(aday, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString aday = t;
    QString kok = t.left(25);
    if (kok.size() == 25 && kok.at(24).isHighSurrogate())
        kok.chop(1);
    for (int n = 2; var_mi(aday); ++n)
        aday = kok + QLatin1Char(' ') + QString::number(n);
    return aday;
}

// ----- styles -----------------------------------------------------------------------

namespace stiller {
Stil baslik() { Stil s; s.kalin = true; s.boyut = 13; s.renk = QStringLiteral("2C2C2A"); return s; }
Stil gri() { Stil s; s.boyut = 9; s.renk = QStringLiteral("888780"); return s; }
Stil kolon_basligi()
{
    Stil s;
    s.kalin = true;
    s.boyut = 10;
    s.renk = QStringLiteral("2C2C2A");
    s.zemin = QStringLiteral("ECE9E1");
    s.alt_cizgi = 2;
    s.alt_renk = QStringLiteral("8A8880");
    s.hiza = Stil::ORTA;
    s.dikey_orta = true;
    return s;
}
Stil govde(bool saga)
{
    Stil s;
    s.alt_cizgi = 1;
    s.alt_renk = QStringLiteral("D9D7CF");
    if (saga)
        s.hiza = Stil::SAG;
    return s;
}
Stil toplam(bool saga)
{
    Stil s;
    s.kalin = true;
    s.zemin = QStringLiteral("F0EEE7");
    s.ust_cizgi = 2;
    s.ust_renk = QStringLiteral("8A8880");
    s.alt_cizgi = 2;
    s.alt_renk = QStringLiteral("8A8880");
    if (saga)
        s.hiza = Stil::SAG;
    return s;
}
Stil alt_baslik() { Stil s; s.boyut = 10; s.renk = QStringLiteral("5F5E5A"); return s; }
Stil tarih_satiri() { Stil s; s.boyut = 10; s.kalin = true; s.renk = QStringLiteral("2C2C2A"); return s; }
Stil not_() { Stil s; s.boyut = 9; s.renk = QStringLiteral("5F5E5A"); return s; }
Stil ibare() { Stil s; s.boyut = 9; s.renk = QStringLiteral("6F6D66"); s.italik = true; return s; }
Stil marka() { Stil s; s.boyut = 9; s.renk = QStringLiteral("A5A39B"); return s; }
Stil bolum_basligi() { Stil s; s.kalin = true; s.boyut = 12; s.renk = QStringLiteral("2C2C2A"); return s; }
Stil kalin() { Stil s; s.kalin = true; return s; }
} // namespace stiller

double kolon_genisligi(int sutun, const QStringList& kolonlar, const QList<QStringList>& satirlar)
{
    // Counted as the cells hold the texts: without direction marks.
    qsizetype en_uzun = sutun < kolonlar.size() ? ceviri::yonsuz(kolonlar.at(sutun)).size() : 0;
    for (const QStringList& s : satirlar)
        if (sutun < s.size())
            en_uzun = qMax(en_uzun, ceviri::yonsuz(s.at(sutun)).size());
    return qBound(10.0, double(en_uzun + 3), 48.0);
}

int tablo_yaz(Sayfa& sayfa, int ilk_satir, const QStringList& kolonlar, const QList<QStringList>& satirlar,
              const std::optional<QStringList>& toplam, bool bos_toplam_satiri)
{
    const int n = int(kolonlar.size());
    const QStringList hizalar = _hizalamalar(n, satirlar);
    int r = ilk_satir;
    const Stil baslik = stiller::kolon_basligi();
    for (int k = 0; k < n; ++k)
        sayfa.metin_yaz(r, k, kolonlar.at(k), baslik);
    ++r;
    // The body as the caller's rows: each becomes cells only while the save writes it.
    if (n > 0 && !satirlar.isEmpty())
        sayfa.tablo_govdesi_(r, satirlar, hizalar);
    r += int(satirlar.size());
    if (toplam && !toplam->isEmpty()) {
        const Stil tsol = stiller::toplam(false);
        const Stil tsag = stiller::toplam(true);
        for (int k = 0; k < n; ++k)
            _excel_hucresi_yaz(sayfa, r, k, k < toplam->size() ? toplam->at(k) : QString(),
                               hizalar.at(k) == QLatin1String("right") ? tsag : tsol);
        ++r;
    } else if (bos_toplam_satiri) {
        ++r;
    }
    for (int k = 0; k < n; ++k)
        sayfa.genislik(k, kolon_genisligi(k, kolonlar, satirlar));
    return r;
}

void _excel_tablosu_yaz(Sayfa& sayfa, const QStringList& kolonlar, const QList<QStringList>& satirlar,
                        const std::optional<QStringList>& toplam, const QString& baslik)
{
    int h = 0;
    if (!baslik.isEmpty()) {
        sayfa.metin_yaz(0, 0, baslik, stiller::bolum_basligi());
        h = 2;
    }
    tablo_yaz(sayfa, h, kolonlar, satirlar, toplam, false);
    sayfa.bolmeleri_dondur(h + 1);
    sayfa.yatay(kolonlar.size() > 6);
    sayfa.bir_sayfa_genisligi();
}

} // namespace excel_yazici
