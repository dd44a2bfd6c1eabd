/*
 * Builds the menu from the MENU() tree and turns clicks, key presses and calls from outside into
 * one signal carrying a menu key. Plain entries and sub-entries go straight to _secildi, which
 * closes a group the key does not belong to, ticks the buttons and emits. A group's main button
 * goes to _akordeon, which opens or closes the group and, on opening, passes its first sub-entry
 * to _secildi. At most one group is open at a time, and acik_ holds its key. The button and
 * container tables are filled in the constructor and afterwards only read.
 */
#include "kabuk/sidebar.h"

#include "ceviri.h"
#include "ikon.h"
#include "saat.h"
#include "surum.h"
#include "tema.h"

#include <QFontMetrics>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QApplication>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace sidebar_ic {

// Key and glyph name are plain ASCII and can be read as Latin-1; the label may hold Turkish
// letters and goes through C instead.
MenuGirdisi girdi(const char* anahtar, const char* ikon, const char* etiket)
{
    return {QString::fromLatin1(anahtar), QString::fromLatin1(ikon), C(etiket)};
}

MenuBolumu bolum(const char* anahtar, const char* ikon, const char* etiket, QList<MenuGirdisi> alt = {})
{
    return {QString::fromLatin1(anahtar), QString::fromLatin1(ikon), C(etiket), std::move(alt)};
}

constexpr int ANA_PUNTO = 16;
constexpr int ALT_PUNTO = 14;
// Margins, icon and gap beside a label: main entries, and sub-entries with their indent.
constexpr int ANA_PAY = 67;
constexpr int ALT_PAY = 84;
constexpr int KAYMA_MS = 220;

// The key of a module's first sub-entry (empty for a plain entry).
QString ilk_alt_girdi(const QString& modul)
{
    for (const MenuBolumu& b : MENU())
        if (b.anahtar == modul && !b.alt.isEmpty())
            return b.alt.first().anahtar;
    return QString();
}

} // namespace sidebar_ic

const QList<MenuBolumu>& MENU()
{
    using sidebar_ic::bolum;
    using sidebar_ic::girdi;
    // Glyph names are written through glif() so that the icon test finds them.
    static const QList<MenuBolumu> menu{
        bolum("dashboard", glif("house"), M("Ana ekran")),
        bolum("alis", glif("cart-shopping"), M("Alış"),
              {girdi("alis.yeni", glif("file-circle-plus"), M("Yeni alış")), girdi("alis.liste", glif("list"), M("Alış listesi"))}),
        bolum("satis", glif("receipt"), M("Satış"),
              {girdi("satis.yeni", glif("file-circle-plus"), M("Yeni satış")), girdi("satis.liste", glif("list"), M("Satış listesi"))}),
        bolum("fisler", glif("receipt"), M("Fişler")),
        bolum("stok", glif("boxes-stacked"), M("Stok"),
              {girdi("stok.urunler", glif("boxes-stacked"), M("Stoktaki ürünler")),
               girdi("stok.cop", glif("trash-can"), M("Çöpe atılanlar"))}),
        bolum("kasa", glif("money-bill-wave"), M("Kasa / Cari")),
        bolum("raporlar", glif("chart-column"), M("Raporlar"),
              {girdi("raporlar.ekstre", glif("file-invoice"), M("Cari ekstre")),
               girdi("raporlar.mizan", glif("coins"), M("Cari mizan")),
               girdi("raporlar.parti", glif("chart-pie"), M("Parti analizi")),
               girdi("raporlar.stok_ozeti", glif("warehouse"), M("Stok özeti")),
               girdi("raporlar.satis", glif("money-bill-trend-up"), M("Satış raporu")),
               girdi("raporlar.alis", glif("cart-shopping"), M("Alış raporu")),
               girdi("raporlar.hareket", glif("arrow-right-arrow-left"), M("Stok hareketleri"))}),
        bolum("tanimlar", glif("folder-open"), M("Tanımlar"),
              {girdi("tanimlar.cari", glif("address-book"), M("Cari kartlar")),
               girdi("tanimlar.stok", glif("box"), M("Kalem kartları")),
               girdi("tanimlar.kasa", glif("cash-register"), M("Kasa tanımları")),
               girdi("tanimlar.sirket", glif("building"), M("Şirket kartları")),
               girdi("tanimlar.depo", glif("warehouse"), M("Depo kartları")),
               girdi("tanimlar.kullanici", glif("users"), M("Kullanıcı kartları"))}),
        bolum("gunsonu", glif("calendar-check"), M("Gün Sonu")),
        bolum("ayarlar", glif("gear"), M("Ayarlar")),
        bolum("cikis", glif("right-from-bracket"), M("Çıkış")),
    };
    return menu;
}

QString menu_modulu(const QString& anahtar)
{
    // A key without a point comes back whole, so a module's own key works here as well as a
    // sub-entry's.
    return anahtar.section(QLatin1Char('.'), 0, 0);
}

QString modul_rengi(const QString& anahtar)
{
    return MODUL_RENKLERI.value(menu_modulu(anahtar), QStringLiteral("#5f5e5a"));
}

bool Sidebar::menu_gorunur_mu(const QString& anahtar, const std::optional<QSet<QString>>& yetkiler)
{
    // No set at all and an empty set differ: without a set everything shows, while an empty one
    // leaves only the modules that need no permission.
    if (!yetkiler)
        return true;
    // Sub-entries are judged by their module, so "stok.cop" needs the code "stok". The code is not
    // always the module's name: "gunsonu" asks for "raporlar".
    const auto kod = MENU_YETKILERI.constFind(menu_modulu(anahtar));
    return kod == MENU_YETKILERI.constEnd() || yetkiler->contains(*kod);
}

int Sidebar::gerekli_genislik()
{
    // A chosen entry is drawn in semi-bold, and on a low screen the open menu scrolls: the
    // labels are measured in the bolder weight, with room for the scroll bar.
    const QFontMetrics ana(tema::yazi_tipi(sidebar_ic::ANA_PUNTO, true));
    const QFontMetrics alt(tema::yazi_tipi(sidebar_ic::ALT_PUNTO, true));
    int genislik = 0;
    for (const MenuBolumu& b : MENU()) {
        genislik = std::max(genislik, ana.horizontalAdvance(b.etiket) + sidebar_ic::ANA_PAY);
        for (const MenuGirdisi& g : b.alt)
            genislik = std::max(genislik, alt.horizontalAdvance(g.etiket) + sidebar_ic::ALT_PAY);
    }
    // With a widest main label of 120 px (187 with its allowance), a widest sub-label of 150 px
    // (234) and a scroll bar of 14 px, the menu becomes 248 px wide. The limits apply last, so a
    // very long label can still be cut at the upper one.
    genislik += QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return std::clamp(genislik, ASGARI_GENISLIK, AZAMI_GENISLIK);
}

Sidebar::Sidebar(QWidget* ebeveyn) : QFrame(ebeveyn)
{
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(gerekli_genislik());

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setWidgetResizable(true);
    auto* icerik = new QWidget(kaydirma);
    icerik->setObjectName(QStringLiteral("sidebaricerik"));
    auto* menu_sutunu = new QVBoxLayout(icerik);
    menu_sutunu->setContentsMargins(8, 12, 8, 4);
    menu_sutunu->setSpacing(2);
    // "Ayarlar" and "Çıkış" sit at the bottom, below the scrolling part: an open group on
    // a low window never pushes them out of view.
    auto* dip = new QWidget(this);
    dip->setObjectName(QStringLiteral("sidebardip"));
    auto* dip_sutunu = new QVBoxLayout(dip);
    dip_sutunu->setContentsMargins(8, 2, 8, 8);
    dip_sutunu->setSpacing(2);
    // The column that receives the next entry. It changes to the bottom one at "ayarlar" and stays
    // there for the rest of the loop, so a module placed after "ayarlar" in MENU() would also land
    // at the bottom.
    QVBoxLayout* sutun = menu_sutunu;

    for (const MenuBolumu& b : MENU()) {
        const bool kucuk = KUCUK_KALANLAR.contains(b.anahtar);
        if (b.anahtar == u"ayarlar")
            sutun = dip_sutunu;
        if (b.anahtar == u"cikis") {
            // The widgets start as children of the scrolling content; adding them to a layout
            // moves them to the widget that owns that layout, which for this line is the bottom
            // part.
            auto* cizgi = new QFrame(icerik);
            cizgi->setFixedHeight(1);
            cizgi->setStyleSheet(QStringLiteral("background: #d9d7cf; border: none;"));
            auto* kap = new QWidget(icerik);
            auto* d = new QVBoxLayout(kap);
            d->setContentsMargins(6, 4, 6, 4);
            d->addWidget(cizgi);
            sutun->addWidget(kap);
        }

        const QColor renk(modul_rengi(b.anahtar));
        auto* dugme = new QToolButton(icerik);
        const int simge = kucuk ? 16 : 19;
        dugme->setIcon(ikon(b.ikon, renk, simge));
        dugme->setIconSize(QSize(simge, simge));
        dugme->setText(QStringLiteral("   ") + b.etiket);
        dugme->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The exit entry is an action and not a page, so it can never stay ticked; setChecked has
        // no effect on it.
        dugme->setCheckable(b.anahtar != u"cikis");
        dugme->setFixedHeight(kucuk ? 40 : 46);
        dugme->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (b.anahtar == u"cikis")
            dugme->setObjectName(QStringLiteral("cikisbutonu"));
        else if (!kucuk)
            dugme->setObjectName(QStringLiteral("anamenu"));
        dugme->setProperty("menuAnahtari", b.anahtar);
        // Lets eventFilter see the button's key presses before the button does.
        dugme->installEventFilter(this);
        dugmeler_.insert(b.anahtar, dugme);
        sutun->addWidget(dugme);

        // An entry without sub-entries is chosen directly by its click. A group's button is
        // connected to _akordeon instead, further down.
        if (b.alt.isEmpty()) {
            const QString anahtar = b.anahtar;
            connect(dugme, &QToolButton::clicked, this, [this, anahtar] { _secildi(anahtar); });
            continue;
        }
        auto* kap = new QWidget(icerik);
        auto* alt_sutun = new QVBoxLayout(kap);
        // Layout margins are not mirrored by Qt: the indent goes on the line-start side.
        if (layoutDirection() == Qt::RightToLeft)
            alt_sutun->setContentsMargins(0, 0, 22, 6);
        else
            alt_sutun->setContentsMargins(22, 0, 0, 6);
        alt_sutun->setSpacing(1);
        for (const MenuGirdisi& g : b.alt) {
            auto* alt = new QToolButton(kap);
            alt->setObjectName(QStringLiteral("altmenu"));
            alt->setIcon(ikon(g.ikon, renk, 16));
            alt->setIconSize(QSize(16, 16));
            alt->setText(QStringLiteral("  ") + g.etiket);
            alt->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            alt->setCheckable(true);
            alt->setFixedHeight(37);
            alt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            alt->setProperty("menuAnahtari", g.anahtar);
            alt->setFocusPolicy(Qt::NoFocus);   // closed: Tab and Space never reach it
            alt->installEventFilter(this);
            dugmeler_.insert(g.anahtar, alt);
            alt_sutun->addWidget(alt);
            const QString anahtar = g.anahtar;
            connect(alt, &QToolButton::clicked, this, [this, anahtar] { _secildi(anahtar); });
        }
        // The height limit alone closes a group: the container stays visible in Qt's sense, and
        // _kaydir animates this limit.
        kap->setMaximumHeight(0);   // closed
        // Being in this table is what marks a module as a group for isaretle, sec and _kaydir.
        kaplar_.insert(b.anahtar, kap);
        sutun->addWidget(kap);
        const QString modul = b.anahtar;
        connect(dugme, &QToolButton::clicked, this, [this, modul] { _akordeon(modul); });
    }

    // The loop ended on the bottom column; the version footer belongs at the end of the scrolling
    // one.
    sutun = menu_sutunu;
    // Takes up the spare height, so the footer sits low when the menu is short and simply follows
    // the entries when it scrolls.
    sutun->addStretch(1);
    sutun->addSpacing(14);
    auto* surum = new QLabel(QStringLiteral("%1 v%2").arg(UYGULAMA_ADI, SURUM), icerik);
    surum->setObjectName(QStringLiteral("surumsatiri"));
    surum->setAlignment(Qt::AlignCenter);
    surum->setStyleSheet(QStringLiteral("color: rgba(68, 68, 65, 0.42); font-size: 11px; font-weight: 600; background: transparent;"));
    sutun->addWidget(surum);
    auto* haklar = new QLabel(C("© {yil} Tüm hakları saklıdır.", {{QStringLiteral("yil"), QString::number(saat::bugun().year())}}), icerik);
    haklar->setObjectName(QStringLiteral("haklarsatiri"));
    haklar->setAlignment(Qt::AlignCenter);
    haklar->setWordWrap(true);
    haklar->setStyleSheet(QStringLiteral("color: rgba(68, 68, 65, 0.30); font-size: 10px; background: transparent;"));
    sutun->addWidget(haklar);
    sutun->addSpacing(10);

    kaydirma->setWidget(icerik);
    // The scrolling part gets all the remaining height, while the bottom part keeps the height it
    // needs.
    dis->addWidget(kaydirma, 1);
    dis->addWidget(dip);

    // Comes last because ticking goes through the finished button table. No group is open yet, so
    // nothing slides.
    _secildi(QStringLiteral("dashboard"));
}

bool Sidebar::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::KeyPress) {
        auto* tus = static_cast<QKeyEvent*>(olay);
        auto* dugme = qobject_cast<QToolButton*>(nesne);
        // Enter on the number pad arrives with the keypad modifier, which is therefore ignored.
        // With Ctrl, Alt or Shift held, the key takes its normal course.
        if (dugme && (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) && !(tus->modifiers() & ~Qt::KeypadModifier)) {
            // A key held down counts as one press. The repeats are swallowed as well, so they do
            // not travel on to a parent widget.
            if (!tus->isAutoRepeat() && dugme->isEnabled())
                dugme->click();
            return true;
        }
    }
    return QFrame::eventFilter(nesne, olay);
}

QToolButton* Sidebar::dugme(const QString& anahtar) const
{
    return dugmeler_.value(anahtar, nullptr);
}

void Sidebar::yetkileri_uygula(const std::optional<QSet<QString>>& yetkiler)
{
    for (auto d = dugmeler_.constBegin(); d != dugmeler_.constEnd(); ++d)
        d.value()->setVisible(menu_gorunur_mu(d.key(), yetkiler));
    // The containers are hidden along with their buttons, otherwise an open group would leave its
    // margins and an empty strip behind. A module and its sub-entries share one permission, so the
    // two loops agree.
    for (auto k = kaplar_.constBegin(); k != kaplar_.constEnd(); ++k)
        k.value()->setVisible(menu_gorunur_mu(k.key(), yetkiler));
}

void Sidebar::isaretle(const QString& anahtar)
{
    const QString modul = menu_modulu(anahtar);
    // setChecked does not emit clicked, so ticking here cannot start another selection.
    for (auto d = dugmeler_.constBegin(); d != dugmeler_.constEnd(); ++d) {
        if (kaplar_.contains(d.key()))
            continue;   // accordion main buttons follow their accordion
        d.value()->setChecked(d.key() == anahtar);
    }
    // A sub-entry also ticks its group's button: "alis.yeni" marks both itself and "alis". The
    // buttons of other groups are left as they are.
    if (anahtar.contains(QLatin1Char('.')))
        if (QToolButton* ana = dugmeler_.value(modul, nullptr); ana && kaplar_.contains(modul))
            ana->setChecked(true);
}

void Sidebar::_secildi(const QString& anahtar)
{
    // With "alis" open, choosing "kasa" closes it, while "alis.liste" belongs to the same module
    // and leaves it open.
    if (!acik_.isEmpty() && menu_modulu(anahtar) != acik_) {
        // A copy is needed because acik_ is emptied before the key is used for the slide and the
        // button lookup.
        const QString kapanan = acik_;
        acik_.clear();
        _kaydir(kapanan, false);
        dugmeler_.value(kapanan)->setChecked(false);
    }
    // The buttons are ticked before the signal goes out, so a receiver that calls isaretle to put
    // the menu back on another page has the last word.
    isaretle(anahtar);
    emit secim_yapildi(anahtar);
}

void Sidebar::_akordeon(const QString& modul)
{
    // Clicking the open group closes it; any other group opens. Closing emits nothing, so the
    // selected page does not change.
    const bool ac = acik_ != modul;
    if (ac && !acik_.isEmpty()) {
        _kaydir(acik_, false);
        dugmeler_.value(acik_)->setChecked(false);
    }
    _kaydir(modul, ac);
    // The click has already toggled the checkable button by itself, so its state is set outright
    // to match the group.
    dugmeler_.value(modul)->setChecked(ac);
    // Must be set before _secildi runs. When "stok" opens in place of "alis",
    // _secildi("stok.urunler") compares its module with acik_; if that still said "alis", it would
    // close "alis" a second time and leave acik_ empty although "stok" is open.
    acik_ = ac ? modul : QString();
    if (ac)
        _secildi(sidebar_ic::ilk_alt_girdi(modul));
}

void Sidebar::_kaydir(const QString& modul, bool ac)
{
    QWidget* kap = kaplar_.value(modul, nullptr);
    if (!kap)
        return;
    // Only an open group's entries take the focus.
    const bool odak_icerde = kap->isAncestorOf(QApplication::focusWidget());
    // A closed group is only squeezed to no height, so its buttons would otherwise still be
    // reached with Tab. Open entries take the focus by Tab but not by a mouse click.
    for (QToolButton* alt : kap->findChildren<QToolButton*>())
        alt->setFocusPolicy(ac ? Qt::TabFocus : Qt::NoFocus);
    // Changing the policy does not take the focus away from a button that already has it. It moves
    // to the group's button, so the keyboard is not left on an entry nobody can see.
    if (!ac && odak_icerde)
        if (QToolButton* grup = dugmeler_.value(modul))
            grup->setFocus(Qt::OtherFocusReason);
    // Two running animations would both write the same height limit, so the earlier one is stopped
    // first. One that has finished deletes itself, and its QPointer then reads as null.
    if (QPropertyAnimation* eski = animasyonlar_.value(modul)) {
        eski->stop();
        eski->deleteLater();
    }
    auto* animasyon = new QPropertyAnimation(kap, "maximumHeight", this);
    animasyon->setDuration(sidebar_ic::KAYMA_MS);
    animasyon->setEasingCurve(QEasingCurve::InOutCubic);
    // Starting from the present height lets a group that is clicked again halfway turn back
    // without a jump: stopped at 50 px, it slides from 50 to 0.
    animasyon->setStartValue(kap->maximumHeight());
    // The open height comes from the layout: two visible entries of 37 px, 1 px between them and 6
    // px below make 81.
    animasyon->setEndValue(ac ? kap->sizeHint().height() : 0);
    animasyonlar_.insert(modul, animasyon);
    animasyon->start(QAbstractAnimation::DeleteWhenStopped);
}

void Sidebar::sec(const QString& anahtar)
{
    const QString modul = menu_modulu(anahtar);
    // For "stok.cop" with "stok" closed, the signal is emitted twice, first with "stok.urunler"
    // and then with "stok.cop". The group has to open first, because opening selects its first
    // sub-entry and would otherwise override the wanted key.
    if (kaplar_.contains(modul) && acik_ != modul)
        _akordeon(modul);
    _secildi(anahtar);
}
