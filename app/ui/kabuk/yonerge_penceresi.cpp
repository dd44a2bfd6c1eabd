/*
 * Builds a modal dialog with one long rich-text page and a single button under it. The constructor
 * asks `_govde` for the page once and shows it in a word-wrapped label inside a scroll area, so an
 * open dialog keeps the language it was built in. `_govde` joins the HTML piece by piece and takes
 * its numbered list from `maddeler`, which returns plain text. Each translated text is escaped
 * before it enters the markup, except two that carry bold tags of their own.
 */
#include "kabuk/yonerge_penceresi.h"

#include "ceviri.h"
#include "dugme_sigdir.h"
#include "olcek.h"
#include "tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace yonerge_penceresi_ic {

// A translated text that carries no markup of its own, made safe to stand in the page.
QString duz(const QString& metin)
{
    // Turns <, >, & and the double quote into entities, so "a < b" is shown as typed and cannot
    // open a tag.
    return metin.toHtmlEscaped();
}

} // namespace yonerge_penceresi_ic

// The order of the pairs is their numbering: `_govde` puts them into an ordered list, so moving a
// pair renumbers the page. The texts stay plain, because `_govde` escapes both halves; a tag
// written here would show up as letters.
QList<std::pair<QString, QString>> YonergePenceresi::maddeler()
{
    return {
        {C("Önce turu tamamlayın."),
         C("İki dakika sürer ve ekranların yerini öğretir. Ayarlar'dan istediğiniz an tekrar açabilirsiniz.")},
        {C("İlk alışınızı gerçek verinizle girin."),
         C("Deneme kaydı girmeyin. Gerçek bir fişle başlamak, programın size gerçek rakamlar göstermesini "
           "sağlar; öğrenmenin en hızlı yolu bu.")},
        {C("Parti numaralarınızı tanıdık yazın."),
         C("Kendi defterinizdeki numarayı kullanın; yoksa size tanıdık gelen bir kod verin. Bundan sonra bütün "
           "raporlarınız bu numaraya göre konuşacak — «581'i sattık mı?» diye sorduğunuzda program da aynı "
           "numarayı bilecek.")},
        {C("Satmadan önce almış olun."),
         C("Alışını girmediğiniz bir ürünü satamazsınız. Satış ekranı yalnızca stokta duran partileri gösterir; "
           "bu bir kısıt değil, kâr hesabınızın doğru olmasının şartı.")},
        {C("Fiyatı bilmiyorsanız boş bırakın."),
         C("Malı verin, fişi fiyatsız kaydedin. Belge «fiyat bekliyor» işaretiyle durur, gün sonunda listeden "
           "tamamlarsınız. Uydurma fiyat yazmak, düzeltilmesi en zor hatadır.")},
        {C("Nakliyeyi, indirmeyi fatura satırı yapmayın."),
         C("Bunlar için masraf fişi var (F8). Fatura satırı yaparsanız tedarikçinin hesabına borç yazılır — "
           "oysa o parayı ona borçlu değilsiniz. Masraf fişi malın maliyetine girer, cariye girmez.")},
        {C("Kasiyer terminalini tezgâha koyun."),
         C("Satışı malın çıktığı yerde kaydedin. Akşam toplu girilen satış, hatırlanan satıştır; hatırlanan "
           "satış eksik olur.")},
        {C("Günü kapatın."),
         C("Gün sonu ekranı kasadaki parayla kayıtları karşılaştırır. Fark varsa aynı gün bulunur; ertesi gün "
           "aranan fark bulunmaz.")},
        {C("İlk haftanın sonunda parti analizine bakın."),
         C("Asıl göreceğiniz şey orada: hangi parti kazandırdı, hangisi zarar etti, hangi tedarikçi size iyi "
           "mal veriyor. O ekranı bir kez gördükten sonra bu programı neden kullandığınızı bir daha "
           "sormayacaksınız.")},
    };
}

QString YonergePenceresi::_govde()
{
    using yonerge_penceresi_ic::duz;
    // The side on which lines start, spelled as a style sheet expects it. It decides the place of
    // the coloured bar and goes into the name of the list's margin.
    const QString bas = tema::BAS();
    // Kept as a template because two headings use it; `arg` returns a filled copy and leaves the
    // "%1" here in place.
    const QString baslik3 = QStringLiteral("<h3 style=\"color:#12355B; margin:18px 0px 6px 0px;\">%1</h3>");
    QString h;
    h += QStringLiteral("<h2 style=\"color:#12355B; margin:0px 0px 10px 0px;\">%1</h2>")
             .arg(duz(C("Tarvelo dünyasına hoş geldiniz")));
    h += QStringLiteral("<p>%1</p>")
             .arg(duz(C("Programı tanımanız için kısa bir yönerge hazırladık. Aşağıdaki sırayı izlerseniz Tarvelo’i "
                      "okuyarak değil, ilk birkaç kaydınızı girerken öğrenirsiniz.")));
    h += baslik3.arg(duz(C("Önce en önemlisi: bu program PARTİYİ takip eder")));
    h += QStringLiteral("<p>%1</p>").arg(duz(C("Çoğu program «elimde 400 kilo var» der. Tarvelo şunu der:")));
    // The highlighted paragraph. Qt's rich text draws no border or inner spacing on a
    // paragraph, so it is a one-row table whose narrow first cell is the border, on the
    // side where lines start (Qt does not mirror table columns by itself).
    const QString kenar = QStringLiteral("<td width=\"3\" bgcolor=\"#378add\"></td>");
    // Not passed through `duz`, since escaping would print the <b> tags as letters. A translation
    // therefore has to keep the tags paired and write a literal & or < as an entity.
    const QString icerik =
        QStringLiteral("<td bgcolor=\"#f2f6fa\" style=\"padding:10px 12px;\">%1</td>")
            .arg(C("120 kilosu bir tedarikçiden 18 liraya aldığınız <b>581 numaralı partiden</b>, 280 kilosu başka "
                   "bir tedarikçiden 21 liraya aldığınız <b>594 numaralı partiden</b>."));
    // The cell order does the mirroring: with "right" the text cell comes first and the bar last,
    // otherwise the bar leads.
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin:8px 0px;\">"
                        "<tr>%1</tr></table>")
             .arg(bas == QLatin1String("right") ? icerik + kenar : kenar + icerik);
    h += QStringLiteral("<p>%1</p>")
             .arg(duz(C("Fark şurada: sattığınız malın hangi partiden çıktığını bildiği için o partinin kaça girdiğini, "
                      "ne kadar masraf yediğini, kaça satıldığını ve size ne bıraktığını tek tuşla söyleyebilir. "
                      "Ortalama değil, gerçek. Hangi tedarikçinin malı kâr bırakıyor, hangi parti elde kalıyor, fire "
                      "nereden geliyor — hepsinin cevabı partide.")));
    // The second text with its own <b> tags, left unescaped for the same reason as the highlighted
    // paragraph.
    h += QStringLiteral("<p>%1</p>")
             .arg(C("Bu yüzden tek bir alışkanlık kazanmanız yeter: <b>her mal girişinde partiyi doğru yazın.</b> "
                    "Gerisini program yapıyor."));
    h += baslik3.arg(duz(C("Yönergeler")));
    // The negative margin takes back part of the indent Qt gives a list, on the side where lines
    // start: "right" yields margin-right:-18px.
    h += QStringLiteral("<ol style=\"margin-%1:-18px;\">").arg(bas);
    // Title and explanation go in through one two-argument `arg` call, which fills both places in
    // a single pass; with two chained calls a "%2" inside a title would be taken for the second
    // place.
    for (const auto& [baslik, aciklama] : maddeler())
        h += QStringLiteral("<li style=\"margin-bottom:9px;\"><b>%1</b> %2</li>")
                 .arg(baslik.toHtmlEscaped(), aciklama.toHtmlEscaped());
    h += QStringLiteral("</ol>");
    const QString adres = DESTEK_EPOSTA.toHtmlEscaped();
    const QString baglanti = QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(adres);
    // Escaping comes before filling. `duz` leaves the braces of {eposta} alone, so the placeholder
    // survives it, and the link put in afterwards keeps its tags. The other way round the reader
    // would see the raw <a> markup.
    h += QStringLiteral("<p style=\"margin-top:16px;\">%1</p>")
             .arg(doldur(duz(C("Hepsi bu. Sorunuz olursa {eposta} adresinden bize yazabilirsiniz. Kolay gelsin.")),
                         {{QStringLiteral("eposta"), baglanti}}));
    return h;
}

YonergePenceresi::YonergePenceresi(QWidget* ebeveyn, bool ilk_acilis) : QDialog(ebeveyn)
{
    setWindowTitle(C("Kullanım yönergeleri"));
    setModal(true);
    olcek::pencereyi_sinirla(this);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    // Created without a parent; `setWidget` below hands it to the scroll area, which then owns and
    // deletes it.
    auto* icerik = new QWidget;
    auto* icerik_duzeni = new QVBoxLayout(icerik);
    icerik_duzeni->setContentsMargins(24, 20, 24, 20);
    etiket = new QLabel(icerik);
    etiket->setObjectName(QStringLiteral("yonergeMetni"));
    etiket->setTextFormat(Qt::RichText);
    etiket->setWordWrap(true);
    etiket->setStyleSheet(QStringLiteral("font-size: 13px; color: #2c2c2a;"));
    // Makes links work by mouse and keyboard and lets the reader select text, such as the address.
    etiket->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The mail link opens the mail program.
    etiket->setOpenExternalLinks(true);
    etiket->setText(_govde());
    icerik_duzeni->addWidget(etiket);
    // Takes up spare height, so a page shorter than the window stays at the top.
    icerik_duzeni->addStretch(1);

    kaydirma = new QScrollArea(this);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, which makes the label wrap again on each resize; that
    // is why the horizontal bar can be switched off below.
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Called after the page has its layout and label, as `QScrollArea` expects of a widget it is
    // to size.
    kaydirma->setWidget(icerik);
    // The scroll area takes the extra height, while the button row stays outside it and remains
    // visible however far the page is scrolled.
    duzen->addWidget(kaydirma, 1);

    auto* alt = new QHBoxLayout;
    alt->setContentsMargins(24, 10, 24, 14);
    alt->addStretch(1);
    // `ilk_acilis` changes this caption and nothing else. The dialog starts no tour itself: both
    // captions lead to the same `accept`, and acting on it is up to the caller.
    dugme = new QPushButton(ilk_acilis ? C("Anladım, tura başlayalım") : C("Kapat"), this);
    dugme->setDefault(true);
    // A default button's text is painted bolder than its size hint measures.
    dugme_sigdir::kalin_metne_yer_ac(dugme, {dugme->text()});
    connect(dugme, &QPushButton::clicked, this, &QDialog::accept);
    alt->addWidget(dugme);
    duzen->addLayout(alt);

    olcek::pencereyi_sigdir(this, 720, 640);
}
