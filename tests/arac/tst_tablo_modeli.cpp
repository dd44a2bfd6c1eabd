#include "table_utils.h"
#include "tablo_modeli.h"
#include "tema.h"
#include "test_destek.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {
TabloModeli::Satir satir(const QStringList& hucreler, int kayit = -1)
{
    TabloModeli::Satir s;
    s.hucreler = hucreler;
    s.kayit = kayit;
    s.aranan = hucreler.join(QLatin1Char(' ')).toLower();
    return s;
}

// The rows the table shows, as the column's texts.
QStringList sutun(const QTableView& t, int c)
{
    QStringList l;
    for (int r = 0; r < t.model()->rowCount(); ++r)
        l << t.model()->index(r, c).data().toString();
    return l;
}

// The process's resident memory in kB; -1 where the system does not tell it.
qint64 tutulan_kb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return qint64(-1);
    for (const QByteArray& s : f.readAll().split('\n'))
        if (s.startsWith("VmRSS:"))
            return s.mid(6).trimmed().split(' ').value(0).toLongLong();
    return qint64(-1);
}
} // namespace

class TabloModeliTesti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }

    // The total row follows the rows shown, bold on its background; a record index and the
    // look of number columns come from the model; a filter keeps texts made once.
    void satirlar_ve_toplam()
    {
        QTableView t;
        auto* m = new TabloModeli({"Tarih", "Cari", "Borç", "Alacak"}, &t);
        t.setModel(m);
        kolonlari_ayarla(&t, {1});
        m->sayi_sutunlari(2);
        m->toplam_bicimi(QColor(0xf0, 0xee, 0xe7));
        m->sutun_bicimi(3, {Qt::AlignRight | Qt::AlignVCenter, QColor(Qt::darkGreen), false});
        TabloModeli::Satir kirmizi = satir({"02.01.2026", "Beta", "", "5"}, 11);
        kirmizi.renkler.insert(3, QColor(Qt::red));
        m->yaz({satir({"01.01.2026", "Alfa", "10", ""}, 10), kirmizi, satir({"03.01.2026", "Gama", "7", ""}, 12)},
               satir({"", "Toplam", "17", "5"}));

        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(sutun(t, 1), QStringList({"Alfa", "Beta", "Gama", "Toplam"}));
        QVERIFY(m->toplam_mi(3));
        QCOMPARE(m->kayit(1), 11);
        QCOMPARE(m->kayit(3), -1);
        QCOMPARE(m->kayit(7), -1);
        QCOMPARE(m->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!m->index(0, 1).data(Qt::TextAlignmentRole).isValid());
        QVERIFY(qvariant_cast<QFont>(m->index(3, 0).data(Qt::FontRole)).bold());
        QVERIFY(!m->index(0, 0).data(Qt::FontRole).isValid());
        QCOMPARE(qvariant_cast<QBrush>(m->index(3, 1).data(Qt::BackgroundRole)).color(), QColor(0xf0, 0xee, 0xe7));
        QCOMPARE(qvariant_cast<QBrush>(m->index(0, 3).data(Qt::ForegroundRole)).color(), QColor(Qt::darkGreen));
        QCOMPARE(qvariant_cast<QBrush>(m->index(1, 3).data(Qt::ForegroundRole)).color(), QColor(Qt::red));   // cell over column
        QCOMPARE(m->index(0, 0).flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // No tooltip of its own unless every cell is to carry its text.
        QVERIFY(!m->index(0, 1).data(Qt::ToolTipRole).isValid());
        m->hucre_ipuclari(true);
        QCOMPARE(m->index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Alfa"));
        QCOMPARE(m->index(3, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("17"));

        m->goster({2, 0, 9});   // an index outside the rows is dropped
        QCOMPARE(sutun(t, 1), QStringList({"Gama", "Alfa", "Toplam"}));
        QCOMPARE(m->kayit(0), 12);
        m->toplam_yaz(std::nullopt);
        QCOMPARE(sutun(t, 1), QStringList({"Gama", "Alfa"}));
        m->toplam_yaz(satir({"", "Σ"}));
        QCOMPARE(sutun(t, 1), QStringList({"Gama", "Alfa", "Σ"}));
        m->temizle();
        QCOMPARE(m->rowCount(), 0);
    }

    // Typing on narrows the previous answer; any other text reads every row: the answer is
    // always that of a whole search.
    void arama_data()
    {
        QTest::addColumn<QStringList>("yazilanlar");
        QTest::addColumn<int>("satir_sayisi");
        // Past 20,000 rows a whole pass is shared out over threads.
        for (int n : {500, 50000}) {
            QTest::addRow("typing on, %d", n) << QStringList{"a", "al", "alf", "alfa"} << n;
            QTest::addRow("erasing, %d", n) << QStringList{"alfa", "alf", "al", "a", ""} << n;
            QTest::addRow("typed, then erased, %d", n) << QStringList{"a", "al", "alf", "al", "a", "be", "a", "alf"} << n;
            QTest::addRow("other texts, %d", n) << QStringList{"be", "ga", "7", "a 1", "zz", "a"} << n;
            // The rows' texts lie one after another: a text never matches across two rows
            // ("alfa 0" and then "beta 1").
            QTest::addRow("over the end of a row, %d", n) << QStringList{"0beta", "0", "0b", "1gama", "a 1g"} << n;
        }
    }
    void arama()
    {
        QFETCH(QStringList, yazilanlar);
        QFETCH(int, satir_sayisi);
        TabloModeli m({"Ad", "No"});
        QVector<TabloModeli::Satir> satirlar;
        const QStringList adlar{"Alfa", "Beta", "Gama", "Alfabe", "Kale"};
        for (int i = 0; i < satir_sayisi; ++i)
            satirlar.append(satir({adlar.at(i % adlar.size()), QString::number(i)}, i));
        m.yaz(satirlar);
        for (const QString& y : yazilanlar) {
            QVector<int> beklenen;
            for (int i = 0; i < satirlar.size(); ++i)
                if (y.isEmpty() || satirlar.at(i).aranan.contains(y))
                    beklenen.append(i);
            QCOMPARE(m.iceren(y), beklenen);
        }
        // A new reply forgets the previous search.
        m.iceren(QStringLiteral("alfa"));
        m.yaz({satir({"Alfa kale", "1"}), satir({"Beta", "2"})});
        QCOMPARE(m.iceren(QStringLiteral("alfa k")), QVector<int>({0}));
    }

    // Equal texts of a column become one shared string in the rows given, and only there;
    // every cell keeps its text. Each cell starts as a copy of its own, as a reply's are.
    void esitleri_paylastir_data()
    {
        QTest::addColumn<QList<QStringList>>("satirlar");
        QTest::addColumn<int>("bas");
        QTest::addColumn<int>("son");
        QTest::addRow("apart and side by side") << QList<QStringList>{{"01.02", "Alfa", "5"}, {"01.02", "Beta", "5"}, {"02.02", "Alfa", "7"},
                                                                      {"01.02", "Alfa", "5"}}
                                                << 0 << 4;
        // A short row has no cell there; an empty text stays empty.
        QTest::addRow("rows of unequal length") << QList<QStringList>{{"A", "x"}, {"A"}, {}, {"A", "x", "z"}, {"", "x", "z"}, {"A", ""}, {"", ""}}
                                                << 0 << 7;
        QTest::addRow("a piece of the rows") << QList<QStringList>{{"A", "1"}, {"A", "1"}, {"A", "1"}, {"A", "1"}, {"A", "1"}} << 1 << 4;
        QTest::addRow("one row") << QList<QStringList>{{"A", "A"}, {"A", "A"}} << 1 << 2;
        // The same text in two columns is not what is gathered.
        QTest::addRow("same text, other column") << QList<QStringList>{{"A", "B"}, {"B", "A"}} << 0 << 2;
    }
    void esitleri_paylastir()
    {
        QFETCH(QList<QStringList>, satirlar);
        QFETCH(int, bas);
        QFETCH(int, son);
        const QList<QStringList> once = satirlar;
        for (QStringList& s : satirlar)
            for (QString& h : s)
                h = QString(h.constData(), h.size());   // a copy of its own
        QList<QStringList> kopya = satirlar;
        for (QStringList& s : kopya)
            s.detach();
        TabloModeli::esitleri_paylastir(satirlar.data(), bas, son);
        QCOMPARE(satirlar, once);
        for (int i = 0; i < satirlar.size(); ++i)
            for (int j = i + 1; j < satirlar.size(); ++j)
                for (int c = 0; c < std::min(satirlar.at(i).size(), satirlar.at(j).size()); ++c) {
                    const QString &a = satirlar.at(i).at(c), &b = satirlar.at(j).at(c);
                    if (a.isEmpty() || a != b)
                        continue;
                    const bool icinde = i >= bas && j < son;
                    QVERIFY2((a.constData() == b.constData()) == icinde, qPrintable(QStringLiteral("rows %1 and %2, column %3").arg(i).arg(j).arg(c)));
                }
        // Rows outside the piece are not touched.
        for (int i = 0; i < satirlar.size(); ++i)
            if (i < bas || i >= son)
                for (int c = 0; c < satirlar.at(i).size(); ++c)
                    QCOMPARE(satirlar.at(i).at(c).constData(), kopya.at(i).at(c).constData());
    }

    // A column of texts that differ from row to row is left after a sample, and the column
    // beside it is still gathered to the last row.
    void esitleri_paylastir_farkli_sutun()
    {
        const int n = 20000;
        QList<QStringList> satirlar;
        for (int i = 0; i < n; ++i)
            satirlar.append({QString::number(i) + QStringLiteral(",50"), QString::number(i % 3) + QStringLiteral(" kg")});
        TabloModeli::esitleri_paylastir(satirlar.data(), 0, n);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(satirlar.at(i).at(0), QString::number(i) + QStringLiteral(",50"));
            QCOMPARE(satirlar.at(i).at(1), QString::number(i % 3) + QStringLiteral(" kg"));
        }
        for (int i = n - 3; i < n; ++i)
            QCOMPARE(satirlar.at(i).at(1).constData(), satirlar.at(i % 3).at(1).constData());
    }

    // Rows the model alone holds get their equal cells made one as they are written; a
    // row the page keeps too is left to the page (making it one there would copy the row).
    void yazilanlarin_esitleri()
    {
        TabloModeli m({"Tarih", "Cari"});
        QVector<TabloModeli::Satir> satirlar;
        for (int i = 0; i < 6; ++i)
            satirlar.append(satir({QStringLiteral("0%1.01.2026").arg(i % 2 + 1), QStringLiteral("Alfa %1").arg(7)}, i));
        const QStringList tutulan = satirlar.at(5).hucreler;
        m.yaz(std::move(satirlar));
        const QVector<TabloModeli::Satir>& l = m.satirlar();
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(l.at(i).hucreler, (QStringList{QStringLiteral("0%1.01.2026").arg(i % 2 + 1), QStringLiteral("Alfa 7")}));
            QCOMPARE(l.at(i).hucreler.at(0).constData(), l.at(i % 2).hucreler.at(0).constData());
            QCOMPARE(l.at(i).hucreler.at(1).constData(), l.at(0).hucreler.at(1).constData());
        }
        QCOMPARE(l.at(5).hucreler.at(1).constData(), tutulan.at(1).constData());
        QVERIFY(l.at(5).hucreler.at(1).constData() != l.at(0).hucreler.at(1).constData());
        QCOMPARE(m.metin(5, 1), QStringLiteral("Alfa 7"));
        QCOMPARE(m.iceren(QStringLiteral("02.01")), QVector<int>({1, 3, 5}));
    }

    // A large table let go of gives its memory back to the system, though its rows were made
    // on several threads and a few of their texts live on elsewhere (as a page keeps some):
    // the heap kept the freed room around them, and the next page grew beside it.
    void buyuk_tablo_bellegi_geri_verir_data()
    {
        QTest::addColumn<bool>("kapat");
        QTest::addRow("the table closed") << true;
        QTest::addRow("its rows replaced by a short reply") << false;
    }
    void buyuk_tablo_bellegi_geri_verir()
    {
        QFETCH(bool, kapat);
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the heap given back is the C library's own");
#endif
        if (tutulan_kb() < 0)
            QSKIP("no /proc/self/status here");
        QStringList kalanlar;
        const qint64 once = tutulan_kb();
        auto m = std::make_unique<TabloModeli>(QStringList{"Tarih", "Cari", "Tutar"});
        const int n = 200000;
        QVector<TabloModeli::Satir> satirlar(n);
        TabloModeli::paralel(n, [&](int bas, int son) {
            for (int i = bas; i < son; ++i) {
                satirlar[i].hucreler = QStringList{QStringLiteral("2026-01-%1 satır").arg(i), QStringLiteral("Cari numarası %1").arg(i * 7),
                                                   QStringLiteral("%1,50 TL").arg(i)};
                satirlar[i].aranan = satirlar[i].hucreler.join(QLatin1Char(' ')).toLower();
            }
        });
        for (int i = 0; i < n; i += 400)
            kalanlar << satirlar.at(i).hucreler.at(1);
        m->yaz(std::move(satirlar));
        const qint64 dolu = tutulan_kb();
        QVERIFY2(dolu - once > 40 * 1024, qPrintable(QStringLiteral("%1 kB grown").arg(dolu - once)));
        if (kapat)
            m.reset();
        else
            m->yaz({satir({"01.01.2026", "Alfa", "5,00 TL"})});
        const qint64 sonra = tutulan_kb();
        QVERIFY2(sonra - once < (dolu - once) / 3,
                 qPrintable(QStringLiteral("%1 kB before, %2 kB with the table, %3 kB after").arg(once).arg(dolu).arg(sonra)));
        QCOMPARE(kalanlar.at(1), QStringLiteral("Cari numarası 2800"));
    }

    // A first large reply leaves the room its reading took (the reply's text, its decoded
    // pieces, made on the reading threads between the rows) with the heap: once its rows are
    // written, that room goes back to the system, without the UI thread waiting for it.
    void ilk_buyuk_yanitin_artigini_geri_verir()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the heap given back is the C library's own");
#endif
        if (tutulan_kb() < 0)
            QSKIP("no /proc/self/status here");
        const qint64 once = tutulan_kb();
        TabloModeli m({"Tarih", "Tutar"});
        const int n = 60000;
        QVector<TabloModeli::Satir> satirlar(n);
        std::vector<QString> parcalar(n);
        const QString tarih = QStringLiteral("2026-01-01");
        TabloModeli::paralel(n, [&](int bas, int son) {
            for (int i = bas; i < son; ++i) {
                if (i % 10 == 0)
                    parcalar[i] = QString(8000, QChar(u'a' + i % 26));
                satirlar[i].hucreler = QStringList{tarih, QString::number(i)};
            }
        });
        parcalar = {};
        const qint64 dolu = tutulan_kb();
        QVERIFY2(dolu - once > 50 * 1024, qPrintable(QStringLiteral("%1 kB grown").arg(dolu - once)));
        m.yaz(std::move(satirlar));
        QTRY_VERIFY2_WITH_TIMEOUT(tutulan_kb() - once < (dolu - once) / 2,
                                  qPrintable(QStringLiteral("%1 kB before, %2 kB with the pieces, %3 kB after").arg(once).arg(dolu).arg(tutulan_kb())), 5000);
        QCOMPARE(m.metin(n - 1, 1), QString::number(n - 1));
    }

    // The search text of a written row as given, for a search made outside the model;
    // nothing outside; a new reply's own.
    void aranan_metni()
    {
        TabloModeli m({"Ad"});
        m.yaz({satir({"Alfa Kale"}), satir({""}), satir({"Çam"})});
        QCOMPARE(m.aranan(0).toString(), QStringLiteral("alfa kale"));
        QCOMPARE(m.aranan(1).toString(), QString());
        QCOMPARE(m.aranan(2).toString(), QStringLiteral("çam"));
        QVERIFY(m.aranan(3).isEmpty());
        QVERIFY(m.aranan(-1).isEmpty());
        QVERIFY(m.satirlar().at(0).aranan.isEmpty());
        m.yaz({satir({"Beta"})});
        QCOMPARE(m.aranan(0).toString(), QStringLiteral("beta"));
        QVERIFY(m.aranan(1).isEmpty());
    }

    // The model's search answers as a search of each row's own text would, whatever letters
    // the rows hold (two-, three- and four-byte ones in UTF-8, a stray half of a pair), never
    // across two rows; and each row's text is given back as written (a stray half of a pair,
    // which no search can type, as the replacement character).
    void arama_her_harfte_satirin_kendisi_gibi()
    {
        const QString yarim = QString(QChar(0xD83C));   // a high surrogate alone
        const QStringList metinler{QStringLiteral("şeftali kasası ığdır"), QStringLiteral("domates 🍅 kg"), QStringLiteral("€ 12,50"),
                                   QString(), QStringLiteral("ab") + yarim + QStringLiteral("cd"), QStringLiteral("çam ağacı"),
                                   QStringLiteral("sonu ş"), QStringLiteral("şdomates"), QStringLiteral("İzmir i̇"), QStringLiteral("🍅🍅")};
        TabloModeli m({"Ad"});
        QVector<TabloModeli::Satir> satirlar;
        for (const QString& t : metinler) {
            TabloModeli::Satir s;
            s.hucreler = QStringList{t};
            s.aranan = t;
            satirlar << s;
        }
        m.yaz(satirlar);
        const QStringList arananlar{QStringLiteral("ş"), QStringLiteral("🍅"), QStringLiteral("🍅 kg"), QStringLiteral("€"), QStringLiteral("ı"),
                                    QStringLiteral("ğ"), QStringLiteral("a"), QStringLiteral("bcd"), QStringLiteral("ş ş"),
                                    QStringLiteral("şd"), QStringLiteral("kg€"), QStringLiteral("i̇"), QStringLiteral("ğaç"), QStringLiteral("🍅🍅")};
        for (const QString& k : arananlar) {
            QVector<int> beklenen;
            for (int i = 0; i < metinler.size(); ++i)
                if (metinler.at(i).contains(k))
                    beklenen << i;
            QCOMPARE(m.iceren(k), beklenen);
        }
        // Narrowed from the previous answer while typing on: the same.
        QCOMPARE(m.iceren(QStringLiteral("d")), QVector<int>({0, 1, 4, 7}));
        QCOMPARE(m.iceren(QStringLiteral("do")), QVector<int>({1, 7}));
        QCOMPARE(m.iceren(QStringLiteral("dom")), QVector<int>({1, 7}));
        for (int i = 0; i < metinler.size(); ++i)
            QCOMPARE(m.aranan(i).toString(), i == 4 ? QStringLiteral("ab") + QChar(QChar::ReplacementCharacter) + QStringLiteral("cd") : metinler.at(i));
    }

    // Rows written as pieces made ready where they were read show, search and give back their
    // texts as the same rows written one by one would: in the pieces' order, a record index
    // each (its place), never a match across two rows or two pieces, the previous rows gone.
    // A piece whose texts do not match its rows in number still gives each row its own.
    void parcalar_tek_tek_yazilanlar_gibi_data()
    {
        QTest::addColumn<QList<int>>("boylar");     // rows of each piece
        QTest::addColumn<QList<int>>("metinler");   // search texts written for each piece (-1: one per row)
        QTest::addColumn<QList<int>>("bos_arananlar");   // rows whose search text is expected empty
        QTest::addRow("one piece") << QList<int>{7} << QList<int>{-1} << QList<int>{};
        QTest::addRow("pieces, one empty between") << QList<int>{3, 0, 4, 1} << QList<int>{-1, -1, -1, -1} << QList<int>{};
        QTest::addRow("large, on threads") << QList<int>{30000, 25000, 1} << QList<int>{-1, -1, -1} << QList<int>{};
        QTest::addRow("a piece short of texts") << QList<int>{3, 4, 2} << QList<int>{-1, 2, -1} << QList<int>{5, 6};
        QTest::addRow("a piece with texts past its rows") << QList<int>{3, 2, 2} << QList<int>{-1, 4, -1} << QList<int>{};
        QTest::addRow("no pieces") << QList<int>{} << QList<int>{} << QList<int>{};
    }
    void parcalar_tek_tek_yazilanlar_gibi()
    {
        QFETCH(QList<int>, boylar);
        QFETCH(QList<int>, metinler);
        QFETCH(QList<int>, bos_arananlar);
        const QStringList adlar{"Alfa", "Beta", "Şeftali 🍅", "Gama", "", "Kale"};
        std::vector<TabloModeli::HazirParca> parcalar;
        QVector<TabloModeli::Satir> tek_tek;
        int no = 0;
        for (int k = 0; k < boylar.size(); ++k) {
            TabloModeli::HazirParca p;
            const int yazilacak = metinler.at(k) < 0 ? boylar.at(k) : metinler.at(k);
            for (int i = 0; i < std::max(boylar.at(k), yazilacak); ++i, ++no) {
                const TabloModeli::Satir s = satir({adlar.at(no % adlar.size()), QString::number(no)}, int(tek_tek.size()));
                if (i < boylar.at(k)) {
                    p.hucreler << s.hucreler;
                    tek_tek << s;
                    if (bos_arananlar.contains(int(tek_tek.size()) - 1))
                        tek_tek.last().aranan.clear();
                }
                if (i < yazilacak)
                    TabloModeli::arama_ekle(p.arama, s.aranan);
            }
            parcalar.push_back(std::move(p));
        }
        TabloModeli m({"Ad", "No"});
        m.yaz({satir({"eski", "9"}), satir({"eski", "8"})});
        m.iceren(QStringLiteral("eski"));
        m.parcalari_yaz(std::move(parcalar), satir({"TOPLAM", ""}));
        TabloModeli beklenen({"Ad", "No"});
        beklenen.yaz(tek_tek, satir({"TOPLAM", ""}));
        QCOMPARE(m.yazilan_sayisi(), int(tek_tek.size()));
        QCOMPARE(m.rowCount(), int(tek_tek.size()) + 1);
        QCOMPARE(m.hucre_listesi().size(), tek_tek.size());
        for (int i = 0; i < tek_tek.size(); i += std::max(1, int(tek_tek.size()) / 500)) {
            QCOMPARE(m.hucreler(i), tek_tek.at(i).hucreler);
            QCOMPARE(m.hucre_listesi().at(i), tek_tek.at(i).hucreler);
            QCOMPARE(m.kayit(i), i);
            QCOMPARE(m.aranan(i).toString(), tek_tek.at(i).aranan);
        }
        QCOMPARE(m.metin(int(tek_tek.size()), 0), QStringLiteral("TOPLAM"));
        // "1alfa": the end of one row and the start of the next, also where a piece ends.
        for (const QString& k : {QStringLiteral("eski"), QStringLiteral("alfa"), QStringLiteral("🍅 2"), QStringLiteral("1"),
                                 QStringLiteral("1alfa"), QStringLiteral("12"), QStringLiteral(" "), QString()})
            QCOMPARE(m.iceren(k), beklenen.iceren(k));
    }

    // Written rows that carry an id or a look of their own beside plain ones (kept without a
    // row record): each shows, reads and is given back as written, in any order shown, and
    // what one row is asked for stays valid while others are asked for.
    void sade_ve_ozel_satirlar()
    {
        TabloModeli m({"Kod", "Ad"});
        TabloModeli::Satir kimlikli = satir({"K1", "Kimlikli"}, 21);
        kimlikli.kimlik = QStringLiteral("lot-7");
        TabloModeli::Satir bos_kimlikli = satir({"K2", "Boş kimlik"}, 22);
        bos_kimlikli.kimlik = QStringLiteral("");
        TabloModeli::Satir renkli = satir({"R1", "Renkli"}, 23);
        renkli.renkler.insert(1, QColor(Qt::red));
        renkli.ipuclari.insert(0, QStringLiteral("kendi ipucu"));
        TabloModeli::Satir zeminli = satir({"Z1", "Zeminli"});
        zeminli.zemin = QColor(Qt::yellow);
        zeminli.yazi = QColor(Qt::blue);
        zeminli.kalin = true;
        const QVector<TabloModeli::Satir> verilen{satir({"S1", "Sade"}, 20), kimlikli, bos_kimlikli, renkli, zeminli, satir({"S2", "Sade iki"})};
        m.yaz(verilen);
        QCOMPARE(m.yazilan_sayisi(), 6);
        m.goster({5, 3, 0, 1, 4, 2});
        const int sira[] = {5, 3, 0, 1, 4, 2};
        QVector<const TabloModeli::Satir*> bakilan;
        for (int r = 0; r < 6; ++r) {
            const TabloModeli::Satir& v = verilen.at(sira[r]);
            const TabloModeli::Satir* s = m.satir(r);
            QVERIFY(s);
            bakilan << s;
            QCOMPARE(s->hucreler, v.hucreler);
            QCOMPARE(s->kayit, v.kayit);
            QCOMPARE(s->kimlik, v.kimlik);
            QCOMPARE(s->kimlik.isNull(), v.kimlik.isNull());
            QCOMPARE(s->zemin, v.zemin);
            QCOMPARE(s->yazi, v.yazi);
            QCOMPARE(s->kalin, v.kalin);
            QCOMPARE(s->renkler, v.renkler);
            QCOMPARE(s->ipuclari, v.ipuclari);
            QVERIFY(s->aranan.isEmpty());
            QCOMPARE(m.kayit(r), v.kayit);
            QCOMPARE(m.hucreler(sira[r]), v.hucreler);
            QCOMPARE(m.index(r, 1).data().toString(), v.hucreler.at(1));
            QCOMPARE(m.index(r, 0).data(Qt::ToolTipRole), v.ipuclari.contains(0) ? QVariant(v.ipuclari.value(0)) : QVariant());
            QCOMPARE(m.index(r, 1).data(Qt::FontRole).isValid(), v.kalin);
            QCOMPARE(m.index(r, 1).data(Qt::BackgroundRole).isValid(), v.zemin.isValid());
            const QColor yazi = v.renkler.value(1, v.yazi);
            QCOMPARE(m.index(r, 1).data(Qt::ForegroundRole).isValid(), yazi.isValid());
            if (yazi.isValid())
                QCOMPARE(m.index(r, 1).data(Qt::ForegroundRole).value<QBrush>().color(), yazi);
        }
        for (int r = 0; r < 6; ++r) {
            QCOMPARE(m.satir(r), bakilan.at(r));
            QCOMPARE(bakilan.at(r)->hucreler, verilen.at(sira[r]).hucreler);
        }
        const QVector<TabloModeli::Satir>& hepsi = m.satirlar();
        QCOMPARE(hepsi.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(hepsi.at(i).hucreler, verilen.at(i).hucreler);
            QCOMPARE(hepsi.at(i).kimlik, verilen.at(i).kimlik);
            QCOMPARE(hepsi.at(i).renkler, verilen.at(i).renkler);
            QCOMPARE(hepsi.at(i).kayit, verilen.at(i).kayit);
        }
        QCOMPARE(m.iceren(QStringLiteral("sade")), QVector<int>({0, 5}));
        QVERIFY(m.hucreler(6).isEmpty());
        QVERIFY(m.hucreler(-1).isEmpty());
        // The next reply's rows, none of the previous ones.
        m.yaz({satir({"Y1", "Yeni"}, 30)});
        QCOMPARE(m.yazilan_sayisi(), 1);
        QCOMPARE(m.satirlar().size(), 1);
        QCOMPARE(m.satir(0)->hucreler, QStringList({"Y1", "Yeni"}));
        QCOMPARE(m.kayit(0), 30);
        QVERIFY(!m.satir(1));
    }

    // Rows of the page's own among the written ones (group headers): they show their own
    // cells and look, never a computed column's text, stand for no written row, and go with
    // the next plain `goster` or `yaz`; the written rows and what a search found stay.
    void ara_satirlar()
    {
        TabloModeli m({"Kod", "Ad", "Kalan", "Yürüyen"});
        m.sayi_sutunlari(2);
        m.hesaplanan_sutun(3, [&m](int r) { return QStringLiteral("=") + m.metin(r, 2); });
        m.yaz({satir({"E1", "Elma", "5"}, 10), satir({"A1", "Armut", "7"}, 11), satir({"E2", "Elma", "3"}, 12)},
              satir({"", "Toplam", "15"}));
        const QVector<int> elma = m.iceren(QStringLiteral("elma"));
        QCOMPARE(elma, QVector<int>({0, 2}));

        TabloModeli::Satir baslik = satir({"E", "2 parti", "8", "-"});
        baslik.kimlik = QStringLiteral("E");
        baslik.kalin = true;
        baslik.zemin = QColor(0xee, 0xf2, 0xf6);
        baslik.yazi = QColor(0x1f, 0x4e, 0x79);
        // An entry for no header given, and one past the written rows, are left out.
        m.goster({TabloModeli::ara_satir(0), 0, 2, 1, TabloModeli::ara_satir(1), 3}, {baslik});
        QCOMPARE(m.rowCount(), 5);
        QCOMPARE(m.gorunen_sayisi(), 4);
        struct Beklenen {
            const char* ad;
            const char* yuruyen;
            bool ara;
            int kaynak, kayit;
        };
        const Beklenen beklenen[] = {{"2 parti", "-", true, -1, -1}, {"Elma", "=5", false, 0, 10}, {"Elma", "=3", false, 2, 12},
                                     {"Armut", "=7", false, 1, 11}, {"Toplam", "", false, -1, -1}};
        for (int r = 0; r < 5; ++r) {
            const Beklenen& b = beklenen[r];
            QCOMPARE(m.index(r, 1).data().toString(), QString::fromUtf8(b.ad));
            QCOMPARE(m.index(r, 3).data().toString(), QString::fromUtf8(b.yuruyen));
            QCOMPARE(m.ara_satir_mi(r), b.ara);
            QCOMPARE(m.kaynak(r), b.kaynak);
            QCOMPARE(m.kayit(r), b.kayit);
        }
        QVERIFY(m.toplam_mi(4));
        QCOMPARE(m.satir(0)->kimlik, QStringLiteral("E"));
        QVERIFY(m.index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m.index(1, 1).data(Qt::FontRole).isValid());
        QCOMPARE(m.index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xee, 0xf2, 0xf6));
        QCOMPARE(m.index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0x1f, 0x4e, 0x79));
        QCOMPARE(m.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!m.index(1, 2).data(Qt::BackgroundRole).isValid());
        // A search still answers over the written rows, from what it found before.
        QCOMPARE(m.iceren(QStringLiteral("elma")), elma);
        QCOMPARE(m.iceren(QStringLiteral("armut")), QVector<int>({1}));

        m.goster({1, 0});
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.index(0, 1).data().toString(), QStringLiteral("Armut"));
        QVERIFY(!m.ara_satir_mi(0));
        m.goster({TabloModeli::ara_satir(0), 0}, {baslik});
        m.yaz({satir({"K1", "Kiraz", "2"}, 20)});
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.index(0, 1).data().toString(), QStringLiteral("Kiraz"));
        QVERIFY(!m.ara_satir_mi(0));
    }

    // A large table: filling it, redrawing a search and drawing a computed column cost the
    // rows on screen, never a pass over every row; one fitting pass per fill.
    void buyuk_tablo_gorunenle_sinirli()
    {
        const int N = 200000;
        QVector<TabloModeli::Satir> satirlar;
        satirlar.reserve(N);
        for (int i = 0; i < N; ++i)
            satirlar.append(satir({QString::number(i), QStringLiteral("Cari %1").arg(i % 97), QStringLiteral("%1,00").arg(i)}, i));
        QTableView t;
        auto* m = new TabloModeli({"No", "Cari", "Tutar", "Bakiye"}, &t);
        t.setModel(m);
        kolonlari_ayarla(&t, {1});
        int sorulan = 0;
        m->hesaplanan_sutun(3, [&](int r) {
            ++sorulan;
            return QString::number(r * 2);
        });
        t.resize(900, 500);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const int once = table_utils::tazeleme_sayisi();
        m->yaz(satirlar);
        QCOMPARE(m->rowCount(), N);
        QTRY_VERIFY(!t.property("tazelemeBekliyor").toBool());
        QCOMPARE(table_utils::tazeleme_sayisi(), once + 1);
        t.viewport()->repaint();
        // The fitting pass measures at most a thousand rows; drawing, the rows on screen.
        QVERIFY2(sorulan <= 2 * 1000 + 100, qPrintable(QString::number(sorulan)));
        QCOMPARE(m->metin(5, 3), QStringLiteral("10"));
        sorulan = 0;
        m->goster(m->iceren(QStringLiteral("cari 5")));
        QTRY_VERIFY(!t.property("tazelemeBekliyor").toBool());
        t.viewport()->repaint();
        QVERIFY(m->gorunen_sayisi() > 1000);
        QVERIFY2(sorulan <= 2 * 1000 + 100, qPrintable(QString::number(sorulan)));
        QCOMPARE(m->metin(0, 1), QStringLiteral("Cari 5"));
        QCOMPARE(table_utils::tazeleme_sayisi(), once + 2);
    }

    // A search redraws a large table measuring a small sample, not the thousand rows a fill
    // measures; its widths still follow the rows it shows (here wider than any of the fill's).
    void suzgec_kucuk_ornekle_sigdirir()
    {
        const int N = 100000;
        QVector<TabloModeli::Satir> satirlar;
        satirlar.reserve(N);
        for (int i = 0; i < N; ++i)
            satirlar.append(satir({i < N - 50 ? QString::number(i) : QStringLiteral("Uzun bir kod %1 ile devamı").arg(i), QStringLiteral("Cari %1").arg(i % 97)}, i));
        QTableView t;
        auto* m = new TabloModeli({"Kod", "Cari", "Bakiye"}, &t);
        t.setModel(m);
        kolonlari_ayarla(&t, {1});
        int sorulan = 0;
        m->hesaplanan_sutun(2, [&](int r) {
            ++sorulan;
            return QString::number(r);
        });
        t.resize(900, 500);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        m->yaz(satirlar);
        QTRY_VERIFY(!t.property("tazelemeBekliyor").toBool());
        QVERIFY2(sorulan >= 1000, qPrintable(QString::number(sorulan)));   // the fill: a thousand rows
        const int dar = t.columnWidth(0);

        for (const QString& aranan : {QStringLiteral("cari 1"), QStringLiteral("uzun")}) {
            sorulan = 0;
            m->goster(m->iceren(aranan));
            TabloModeli::Satir toplam;
            toplam.hucreler = QStringList{QString(), QStringLiteral("TOPLAM"), QString()};
            m->toplam_yaz(toplam);
            QTRY_VERIFY(!t.property("tazelemeBekliyor").toBool());
            QVERIFY2(sorulan <= 2 * 100 + 100, qPrintable(aranan + QLatin1Char(' ') + QString::number(sorulan)));
        }
        QCOMPARE(m->gorunen_sayisi(), 50);
        QVERIFY2(t.columnWidth(0) > dar, qPrintable(QStringLiteral("%1 %2").arg(t.columnWidth(0)).arg(dar)));
        // A fill after that measures the whole sample again.
        sorulan = 0;
        m->yaz(satirlar);
        QTRY_VERIFY(!t.property("tazelemeBekliyor").toBool());
        QVERIFY2(sorulan >= 1000, qPrintable(QString::number(sorulan)));
    }

    // The column set-up's tooltip of an elided cell and a row's own tooltip work over the model;
    // the totals strip follows a view over it.
    void ipucu_ve_toplam_seridi()
    {
        QWidget pencere;
        auto* duzen = new QVBoxLayout(&pencere);
        duzen->setSpacing(0);
        auto* t = new QTableView;
        auto* m = new TabloModeli({"Kod", "Açıklama", "Tutar"}, t);
        t->setModel(m);
        kolonlari_ayarla(t, {1});
        auto* toplam = new ToplamSatiri(t);
        duzen->addWidget(t);
        duzen->addWidget(toplam);
        const QString uzun = QStringLiteral("Çok uzun bir kalem açıklaması, sütuna sığmayan bir metin ve devamı");
        TabloModeli::Satir kendi = satir({"A2", "Kısa", "5"});
        kendi.ipuclari.insert(2, QStringLiteral("Kendi ipucu"));
        m->yaz({satir({"A1", uzun, "1"}), kendi});
        pencere.resize(360, 260);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QTRY_VERIFY(!t->property("tazelemeBekliyor").toBool());
        auto ipucu = [t](int r, int c) {
            QToolTip::hideText();
            (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000);
            const QRect hucre = t->visualRect(t->model()->index(r, c));
            QHelpEvent olay(QEvent::ToolTip, hucre.center(), t->viewport()->mapToGlobal(hucre.center()));
            QApplication::sendEvent(t->viewport(), &olay);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(ipucu(0, 1), uzun);
        QCOMPARE(ipucu(1, 1), QString());
        QCOMPARE(ipucu(1, 2), QStringLiteral("Kendi ipucu"));

        QCOMPARE(toplam->columnCount(), 3);
        const QString genis = QStringLiteral("1.234.567.890,55 ₺");
        t->setColumnWidth(2, 70);
        toplam->yaz({{2, genis}});
        QFont kalin = toplam->font();
        kalin.setBold(true);
        QCOMPARE(t->columnWidth(2), QFontMetrics(kalin).horizontalAdvance(genis) + ToplamSatiri::_PAY);
        t->setColumnHidden(0, true);
        toplam->esitle();
        QVERIFY(toplam->isColumnHidden(0));
        QVERIFY(pencere.grab().save(test_destek::cikti_klasoru() + QStringLiteral("/tablo_modeli.png")));
    }
};

TARVELO_TEST_MAIN(TabloModeliTesti)
#include "tst_tablo_modeli.moc"
