/*
 * Builds the step lists of the guided tours, one list per screen, plus one for the batch detail
 * window. Small helpers pair two texts with a target, which is either a whole widget or a part of
 * one such as a column or a tab. Texts are fixed while a list is built, but targets stay closures
 * over the window pointer and are resolved when called. The window must therefore be alive for as
 * long as a list's targets can be called. The lists end with the closing step from _bitis, whose
 * title names the screen just shown.
 */
#include "kabuk/tur_adimlari.h"

#include "kabuk/main_window.h"
#include "kabuk/tur_hedefleri.h"
#include "para_birimi.h"
#include "sayfalar/hesaplar/cash_page.h"
#include "sayfalar/hesaplar/day_end_page.h"
#include "sayfalar/hesaplar/gun_sonu_karti.h"
#include "sayfalar/hesaplar/parti_detay_penceresi.h"
#include "sayfalar/hesaplar/parti_ozet_gorunumu.h"
#include "sayfalar/hesaplar/parti_ozet_karti.h"
#include "sayfalar/hesaplar/stock_page.h"
#include "sayfalar/ticaret/purchase_page.h"
#include "sayfalar/ticaret/sales_page.h"
#include "sayfalar/yonetim/dashboard_page.h"
#include "sayfalar/yonetim/ozet_kart.h"
#include "sayfalar/yonetim/reports_page.h"
#include "sayfalar/yonetim/settings_page.h"
#include "search_box.h"
#include "sayi_alani.h"
#include "tarih_alani.h"
#include "widgets.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace tur_adimlari {

namespace tur_adimlari_ic {

using Hedef = std::function<QWidget*()>;
using Alan = std::function<TurAlani()>;

// A step with a whole widget (or none) as its target; the texts are source texts.
Adim adim(const char* baslik, const char* metin, Hedef hedef = {}, const char* ileri = nullptr)
{
    // Only the whole widget target is filled here; alan stays empty, because a filled alan would
    // take precedence over hedef. bitince stays empty as well.
    Adim a;
    // The text is stored as a finished string, so a list built before a language change keeps the
    // earlier wording.
    a.baslik = C(baslik);
    a.metin = C(metin);
    a.hedef = std::move(hedef);
    // A null ileri leaves the optional unset, and the button then keeps its usual text. Testing
    // the pointer first also keeps null from reaching C.
    if (ileri)
        a.ileri_yazisi = C(ileri);
    return a;
}

// A step whose target is a part of a widget (a tab, a column).
Adim alanli(const char* baslik, const char* metin, Alan alan)
{
    // The counterpart of adim for partial targets: hedef stays empty and the next button keeps its
    // usual text. Callers pass a closure that yields the widget together with a rectangle inside
    // it.
    Adim a;
    a.baslik = C(baslik);
    a.metin = C(metin);
    a.alan = std::move(alan);
    return a;
}

// The menu button of a key, looked up when the step comes.
Hedef menu(MainWindow* w, const char* anahtar)
{
    // The key is copied into a string that the closure owns, so the target does not depend on the
    // caller's pointer later.
    const QString k = QString::fromLatin1(anahtar);
    // A missing sidebar yields null, which counts as a missing target. The window pointer itself
    // is not checked, so it must be valid whenever the step is placed. The stated return type lets
    // the button and nullptr share one QWidget pointer result.
    return [w, k]() -> QWidget* { return w->sidebar ? w->sidebar->dugme(k) : nullptr; };
}

// A member of a page of `sahip`: the page and the member are both read at the step's turn.
template <typename S, typename P, typename F>
Hedef uye(S* sahip, P sayfa, F okuyucu)
{
    // The closure holds copies of the owner pointer and both readers, never the page pointer. For
    // example, uye(w, alis, TUR_OKUYUCU(tablo)) first runs alis(w) to get the current page and
    // then reads tablo from it. A page replaced between two placements is therefore followed
    // without rebuilding the list.
    return [sahip, sayfa, okuyucu]() -> QWidget* { return uye_oku<QWidget>(sayfa(sahip), okuyucu); };
}

// Column `i` of a table member.
template <typename S, typename P, typename F>
Alan sutun(S* sahip, P sayfa, F okuyucu, int i)
{
    // The member is read as a QTableView, so this helper suits table members only. The qualified
    // call picks the function in tur_hedefleri rather than this template of the same name. The
    // index is taken as given, so it has to follow the table's column order.
    return [sahip, sayfa, okuyucu, i] { return tur_hedefleri::sutun(uye_oku<QTableView>(sayfa(sahip), okuyucu), i); };
}

// Card `anahtar` of a `kartlar` map member.
template <typename S, typename P, typename F>
Hedef kart(S* sahip, P sayfa, F okuyucu, const char* anahtar)
{
    // Copied for the same reason as in menu(): the closure outlives this call.
    const QString k = QString::fromLatin1(anahtar);
    // The key is looked up in the map at the step's turn, not here. A misspelt key therefore
    // compiles and lets the list be built, and only shows when that step comes up.
    return [sahip, sayfa, okuyucu, k]() -> QWidget* { return kart_oku(sayfa(sahip), okuyucu, k); };
}

// Turns a section key into the label shown to the user, for the title of the closing step. The
// tour then names a screen with the same label that BOLUMLER gives it.
QString bolum_etiketi(const QString& ad)
{
    // A linear search where the first entry with an equal name wins. The comparison is exact, so
    // the keys written in the lists below must match b.ad letter for letter.
    for (const Bolum& b : BOLUMLER)
        if (b.ad == ad)
            return etiket(b);
    // An unknown key is returned unchanged, so the closing title would read "alis_yeni tanıtımı
    // bitti" if that key were not in BOLUMLER. The tour still ends normally, with the raw key on
    // screen.
    return ad;
}

} // namespace tur_adimlari_ic

using namespace tur_adimlari_ic;

// Makes the shared last step. It takes the screen's display name rather than its key, which is why
// most callers pass the key through bolum_etiketi first. It sets neither hedef nor alan, so the
// step points at nothing.
Adim _bitis(const QString& ekran)
{
    Adim a;
    // The name is filled into a named placeholder instead of being joined to the sentence, so a
    // translation can put it wherever its grammar needs it. The placeholder must keep the name
    // ekran in every translation.
    a.baslik = C("{ekran} tanıtımı bitti", {{QStringLiteral("ekran"), ekran}});
    a.metin = C("Diğer ekranlar da ilk girdiğinizde kendilerini böyle tanıtacak — bir kez, sonra bir daha çıkmayacak. İstediğiniz an Ayarlar'dan tekrar açabilirsiniz.");
    // Replaces the usual text of the next button, so the tour closes with an acknowledgement.
    a.ileri_yazisi = C("Anladım");
    return a;
}

// The tour of the main window. It greets the user, walks through nine menu buttons, then six
// buttons held by the window itself, then two parts of the overview page and two dashboard tabs.
// Nothing is read from w while the list is built; the pointer is only captured, so parts of the
// window may still be created afterwards.
QList<Adim> ana_ekran_adimlari(MainWindow* w)
{
    // The braces passed as the third argument of the first step stand for an empty target, needed
    // there only to reach the button text that follows. The menu keys must be ones the sidebar's
    // dugme() knows. The window's own buttons are read from w at each call and cast to the QWidget
    // pointer that Hedef returns. The calendar and notebook steps pass tab indexes 1 and 2, so
    // reordering the dashboard tabs means changing these numbers too.
    return {
        adim(M("Tarvelo'e hoş geldiniz"),
             M("Programı ilk kez açıyorsunuz. Kısa bir tanıtımla ekrandaki yerleri gösterelim; iki dakika sürer. İstediğiniz anda «Turu geç» diyebilirsiniz."), {}, M("Başlayalım")),
        adim(M("Alış"),
             M("Stoğa ürün girmenin tek yolu alış kaydıdır. Malı aldığınızda buradan yazarsınız: hangi cariden, hangi parti, kaç kilo veya kaç adet. Program stoğu ve tedarikçiye olan borcunuzu bu kayıttan çıkarır."),
             menu(w, "alis")),
        adim(M("Satış"),
             M("Sattığınız malı buradan yazarsınız. Fiyat satış anında belli değilse boş bırakabilirsiniz; gün sonunda «fiyat bekleyen» listesinden tamamlarsınız."),
             menu(w, "satis")),
        adim(M("Fişler"),
             M("Nakliye, hamaliye, komisyon gibi masraflar buraya yazılır. Masrafı bir alış fişine bağlarsanız malın gerçek maliyetine eklenir."),
             menu(w, "fisler")),
        adim(M("Stok"),
             M("Elinizde ne kaldığını parti parti gösterir. Çürüyen veya fire veren malı «çöpe atılanlar» ile düşersiniz; düşülen mal kaybolmaz, kaydı kalır."),
             menu(w, "stok")),
        adim(M("Kasa / Cari"),
             M("Para giriş çıkışı ve cari hesaplar burada. Kimden ne alacağınız, kime ne borcunuz olduğu bu ekrandan izlenir."),
             menu(w, "kasa")),
        adim(M("Raporlar"),
             M("Cari ekstre, mizan, parti analizi ve stok özeti. Bir carinin bütün hareketini görmek için «Cari ekstre», bir partinin kâr zararı için «Parti analizi»."),
             menu(w, "raporlar")),
        adim(M("Tanımlar"),
             M("Cari kartlar, ürün kartları, kasalar, depolar ve kullanıcılar. Bunları önceden doldurmanız şart değil; alış yazarken de yeni kart açabilirsiniz."),
             menu(w, "tanimlar")),
        adim(M("Gün Sonu"),
             M("Günü kapatırken kasadaki paranın kayıtla tutup tutmadığını buradan görürsünüz."),
             menu(w, "gunsonu")),
        adim(M("Ayarlar"),
             M("Dil, para birimi, fiş numaralandırma ve ekran kilidi gibi işletme ayarları burada. Bu turu tekrar başlatmak isterseniz de buradan yaparsınız."),
             menu(w, "ayarlar")),
        adim(M("Çalışılan depo"),
             M("İki deponuz varsa buradan geçersiniz. Alış ve satış kayıtları seçili depoya işlenir; deponun adı alt çubukta da yazar."),
             [w] { return static_cast<QWidget*>(w->depo_dugmesi); }),
        adim(M("Oturum bilgisi ve parola"),
             M("Kimin oturumunun açık olduğunu gösterir; parolanızı da buradan değiştirirsiniz."),
             [w] { return static_cast<QWidget*>(w->kullanici_dugmesi); }),
        adim(M("Hata bildir"),
             M("Bir şey ters giderse programın tuttuğu kayıtları tek tuşla bize gönderir. Yeni bir hata oluştuğunda bu simge kendiliğinden kırmızıya döner — kırmızıysa basmanız yeterli, ne yazacağınızı düşünmenize gerek yok."),
             [w] { return static_cast<QWidget*>(w->hata_dugmesi); }),
        adim(M("Güncelleme denetle"),
             M("Yeni bir sürüm çıktıysa indirip kurar. Program bunu günde bir kez kendiliğinden de yapar; buradan istediğiniz an bakabilirsiniz."),
             [w] { return static_cast<QWidget*>(w->guncelleme_dugmesi); }),
        adim(M("Bekleyen işler"),
             M("Fiyatı girilmemiş satış, kapanmamış gün, biten parti gibi sizden bir şey bekleyen işler bu çanın altında toplanır."),
             [w] { return static_cast<QWidget*>(w->bildirim_butonu); }),
        adim(M("Ekranı kilitle"),
             M("Tezgâhtan ayrılırken buna basın. Oturumunuz kapanmaz, işiniz kaybolmaz; ekran yalnızca parolayla açılır. Ayarlar'da belirlediğiniz süre boyunca dokunulmazsa ekran kendiliğinden de kilitlenir."),
             [w] { return static_cast<QWidget*>(w->kilit_butonu); }),
        adim(M("Özet kartlar"),
             M("Kalan stok, açık parti, gelen ve satılan miktarlar. Şu an boşlar; ilk alışınızı yazdığınız anda dolmaya başlarlar. Buradaki görüntü bir örnektir."),
             uye(w, [](MainWindow* p) { return p->genel_bakis; }, TUR_OKUYUCU(kart_toplam))),
        adim(M("Stok grafiği"),
             M("Ürün bazında elinizde ne kaldığını gösterir. Üstteki seçeneklerden dönemi, kapsamı ve ölçüyü değiştirebilirsiniz. Buradaki görüntü bir örnektir."),
             uye(w, [](MainWindow* p) { return p->genel_bakis; }, TUR_OKUYUCU(gorunum))),
        alanli(M("Takvim"),
             M("Aylık takvim. Bir güne not ya da hatırlatma yazabilirsiniz; notu olan günler takvimde işaretli görünür."),
             [w] { return tur_hedefleri::sekme(w->dashboard_sekmeleri, 1); }),
        alanli(M("Defter"),
             M("Notlarınızın tarih sırasıyla durduğu yer. Takvimde gün gün baktığınız notların tamamını burada tek listede görür, arayıp bulursunuz."),
             [w] { return tur_hedefleri::sekme(w->dashboard_sekmeleri, 2); }),
        _bitis(bolum_etiketi(QStringLiteral("ana_ekran"))),
    };
}

// The tour of the purchase form. It follows the way a slip is filled in: header fields first, then
// the item table as a whole, then three of its columns, and last the buttons for rows, expenses
// and saving. A step covering several controls points at one of them; the step on adding and
// deleting rows, for instance, marks only the add button.
QList<Adim> alis_yeni_adimlari(MainWindow* w)
{
    // Picks the page from the window. It captures nothing and is copied into each target, so the
    // targets stay valid after this function has returned.
    const auto alis = [](MainWindow* p) { return p->alis_sayfasi; };
    // The column steps use indexes 0, 5 and 8 of tablo. They are plain numbers, so inserting a
    // column before one of them makes the step mark a neighbour, with no compile error. The step
    // on gross, waste and net has one index for three values and marks column 5 alone. F2, F3 and
    // F9 are written into the texts and not read from the buttons, so a changed shortcut has to be
    // changed here as well.
    return {
        adim(M("Alış fişi"),
             M("Buradasınız. Bir alış fişi iki parçadan oluşur: üstte belgenin kendisi (kimden, ne zaman, hangi parti), altta aldığınız kalemler."), {}, M("Anlat")),
        adim(M("Kimden aldınız"),
             M("Tedarikçinin adını veya kodunu yazmaya başlayın, liste kendiliğinden süzülür. Cari kayıtlı değilse listenin altındaki «Yeni cari» ile buradan açabilirsiniz — faturayı bırakıp Tanımlar'a gitmenize gerek yok."),
             uye(w, alis, TUR_OKUYUCU(cari_kutusu))),
        adim(M("Fiş numarası"),
             M("Program bir numara önerir; tedarikçinin kendi fiş numarasını kullanmak isterseniz üzerine yazın. Aynı numara ikinci kez girilemez."),
             uye(w, alis, TUR_OKUYUCU(fis_no_alani))),
        adim(M("Bakiye"),
             M("Cariyi seçtiğiniz anda o tedarikçiye olan güncel borcunuz burada belirir. Ödeme yaparken bakmak için başka bir ekrana geçmenize gerek kalmıyor."),
             uye(w, alis, TUR_OKUYUCU(bakiye_alani))),
        adim(M("Tarih ve vade"),
             M("Tarih bugün gelir. Vade boş bırakılabilir; yazarsanız ödeme günü yaklaşan fişler «Bekleyen işler»de çıkar."),
             uye(w, alis, TUR_OKUYUCU(tarih_alani))),
        adim(M("Alış tipi"),
             M("«Sermaye» kendi paranızla aldığınız maldır. «Komisyon» başkasının malını satmak üzere aldığınızdır: o mal sizin borcunuza yazılmaz, satılınca hesaplaşırsınız."),
             uye(w, alis, TUR_OKUYUCU(satis_tipi_kutusu))),
        adim(M("Parti numarası"),
             M("Bu fişle giren malın parti numarası. Gün içinde «581'i sattık mı?» diye konuşulan numara budur; boş bırakırsanız program sıradakini verir."),
             uye(w, alis, TUR_OKUYUCU(parti_no_alani))),
        adim(M("Para birimi ve kur"),
             M("Fişi başka para biriminde yazabilirsiniz. Kur alanı dolduğunda tutarlar ana para biriminize de çevrilir; raporlar o çevrilmiş değerle çalışır."),
             uye(w, alis, TUR_OKUYUCU(para_birimi_alani))),
        adim(M("Kalemler"),
             M("Aldığınız mallar buraya satır satır girilir. Her satır bir ürün: ne kadar geldi, kaça geldi. Buradaki görüntü bir örnektir."),
             uye(w, alis, TUR_OKUYUCU(tablo))),
        alanli(M("Ürün sütunu"),
             M("Ürün adını yazmaya başlayın. Kayıtlı değilse aynı satırdan yeni kalem kartı açabilirsiniz; kartta kilo ile mi adet ile mi satıldığını seçersiniz ve o seçim partiye kopyalanır."),
             sutun(w, alis, TUR_OKUYUCU(tablo), 0)),
        alanli(M("Brüt, fire ve net"),
             M("Brüt kantardan okunan ağırlık, fire ıskarta ve dara. Net kendiliğinden hesaplanır ve stoğa giren miktar odur — elle düzeltmenize gerek yok."),
             sutun(w, alis, TUR_OKUYUCU(tablo), 5)),
        alanli(M("Fiyat ve tutar"),
             M("Fiyatı yazdığınızda tutar kendiliğinden çıkar. Adetle alınan bir partide çarpan kilo değil adettir; program hangisi olduğunu partiden bilir."),
             sutun(w, alis, TUR_OKUYUCU(tablo), 8)),
        adim(M("Satır ekle ve sil"),
             M("F2 yeni satır açar, F3 seçili satırı siler. Klavyeden çalışmak faresiz de mümkün: sekme tuşu sizi sütun sütun ilerletir."),
             uye(w, alis, TUR_OKUYUCU(satir_ekle_butonu))),
        adim(M("Masraf ekle"),
             M("Nakliye, hamaliye, gümrük buraya. Bunları fatura satırı olarak yazmayın: o zaman tedarikçinin hesabına borç yazılır, oysa o parayı ona borçlu değilsiniz. Masraf fişi malın maliyetine girer, cariye girmez."),
             uye(w, alis, TUR_OKUYUCU(masraf_butonu))),
        adim(M("Kaydet"),
             M("F9 fişi kaydeder. Kaydedilen fişin partisi anında stoğa girer ve satışa hazır olur."),
             uye(w, alis, TUR_OKUYUCU(kaydet_butonu))),
        _bitis(bolum_etiketi(QStringLiteral("alis_yeni"))),
    };
}

// The tour of the purchase list. It starts with the table, goes on to the actions for a selected
// slip, and ends with the two ways of narrowing the list: the closed batches box and the search
// field.
QList<Adim> alis_liste_adimlari(MainWindow* w)
{
    // The same page object as in the form's tour, since both views are members of alis_sayfasi.
    // What separates the two tours is the members they read.
    const auto alis = [](MainWindow* p) { return p->alis_sayfasi; };
    // Member names matter here: liste_tablosu and liste_masraf_butonu belong to the list, while
    // tablo and masraf_butonu are the form's counterparts used above. Mixing them up still
    // compiles, because both sit on the same page, but the step would mark a widget of the other
    // view. The texts name F5, F8 and F11 literally.
    return {
        adim(M("Alış listesi"),
             M("Girdiğiniz bütün alış fişleri burada. Satıra çift tıklamak fişi düzenlemek için açar. Buradaki görüntü bir örnektir."),
             uye(w, alis, TUR_OKUYUCU(liste_tablosu))),
        adim(M("Yeni, düzenle, sil"),
             M("Yeni bir fiş açmak, seçili fişi düzeltmek veya silmek için. Silinen bir fişin partisi de stoktan düşer; o partiden satış yapıldıysa program silmenize izin vermez."),
             uye(w, alis, TUR_OKUYUCU(yeni_butonu))),
        adim(M("Cari gör"),
             M("F5, seçili satırdaki tedarikçinin ekstresini açar. «Bu adama ne kadar borcumuz var» sorusu genelde listeye bakarken doğuyor; cevabı için Raporlar'a gidip cariyi yeniden aramanıza gerek yok."),
             uye(w, alis, TUR_OKUYUCU(cari_butonu))),
        adim(M("Yazdır"),
             M("Seçili fişin belge çıktısını PDF olarak kaydeder: üstte sizin ve tedarikçinin bilgileri, ortada kalemler, altta toplam. Bu bir fatura değildir — çıktının altında da yazıyor."),
             uye(w, alis, TUR_OKUYUCU(yazdir_butonu))),
        adim(M("Masraf ekle"),
             M("F8, seçili fişe masraf fişi açar: nakliye, gümrük, hamaliye. Bu tutarlar tedarikçinin hesabına YAZILMAZ — onun alacağı gönderdiği malın bedelidir. Masraf, partilerin maliyetine dağıtılır."),
             uye(w, alis, TUR_OKUYUCU(liste_masraf_butonu))),
        adim(M("Parti detayı"),
             M("F11, seçili fişin partisini açar: o partiden ne satıldı, ne kaldı, kâr mı zarar mı. En çok sorulan soru bu ve cevabı tek tuş."),
             uye(w, alis, TUR_OKUYUCU(parti_detay_butonu))),
        adim(M("Kapanan partiler"),
             M("Tümü satılıp biten partiler listeden gizlenir; günlük işte gözünüz yalnızca elinizde duran mala baksın diye. Bunu işaretlerseniz kapanmış partiler de görünür ve solgun renkte yazılır."),
             uye(w, alis, TUR_OKUYUCU(kapanan_kutusu))),
        adim(M("Arama"),
             M("Fiş numarası veya cari adıyla süzer. Liste uzadıkça en çok kullanacağınız alan burası olacak."),
             uye(w, alis, TUR_OKUYUCU(arama_alani))),
        _bitis(bolum_etiketi(QStringLiteral("alis_liste"))),
    };
}

// The tour of the sales form. It is shorter than the purchase one because it explains only what
// differs and sends the reader back to the purchase form for the shared layout.
QList<Adim> satis_yeni_adimlari(MainWindow* w)
{
    // Reads the sales page at call time; the list tour below uses the same page with other
    // members.
    const auto satis = [](MainWindow* p) { return p->satis_sayfasi; };
    // The opening text promises four differences, and the next four steps deliver them: batch,
    // payment, empty price and invoice discount. Adding or removing one of these means changing
    // that sentence too. The marking leaves the table after column 0 for the payment label and
    // comes back for column 5, so the order follows the explanation and not the position on
    // screen. Both indexes depend on the column order of the sales table.
    return {
        adim(M("Satış fişi"),
             M("Düzen alış fişiyle aynı: üstte belge bilgileri, altta kalemler. Farklı olan dört şeyi göstereceğiz."), {}, M("Anlat")),
        alanli(M("Parti seçimi"),
             M("Satışta ürün değil PARTİ seçiyorsunuz. Aynı ürünün iki partisi farklı maliyetle girmiş olabilir; hangisinden sattığınızı program bilmezse kâr zarar hesabı yapılamaz. Listede yalnızca elinizde malı kalan partiler çıkar."),
             sutun(w, satis, TUR_OKUYUCU(tablo), 0)),
        adim(M("Ödeme#tip"),
             M("Ödeme, kaydederken soruluyor: tutar belli olduğunda. Bir satışı birden fazla yönteme bölebilirsiniz — yarısı nakit, kalanı açık hesap gibi. Tahsil edilen kısım kasaya girer, açık hesapta kalan müşterinin borcunda görünür."),
             uye(w, satis, TUR_OKUYUCU(odeme_ozet_etiketi))),
        alanli(M("Fiyatı boş bırakabilirsiniz"),
             M("Fiyat çoğu zaman satış anında belli olmaz. Malı verip fişi fiyatsız kaydedin; fiyat netleşince listedeki «Fiyat bekleyenler» düğmesinden tamamlarsınız."),
             sutun(w, satis, TUR_OKUYUCU(tablo), 5)),
        adim(M("Fatura indirimi"),
             M("Satır satır değil, fişin tamamına verilen indirim. Toplamdan düşülür ve müşterinin borcuna o hâliyle yazılır."),
             uye(w, satis, TUR_OKUYUCU(indirim_alani))),
        adim(M("Kaydet"),
             M("F9 fişi kaydeder. Satılan miktar partiden düşer; parti bitmişse listeden kendiliğinden çekilir."),
             uye(w, satis, TUR_OKUYUCU(kaydet_butonu))),
        _bitis(bolum_etiketi(QStringLiteral("satis_yeni"))),
    };
}

// The tour of the sales list. Between the general steps it explains two buttons that the purchase
// list tour does not have: one for sales still waiting for a price and one for sales whose
// purchase slip was deleted.
QList<Adim> satis_liste_adimlari(MainWindow* w)
{
    const auto satis = [](MainWindow* p) { return p->satis_sayfasi; };
    // By its own text, the button for sales without a purchase is shown only while such sales
    // exist. Its target can therefore be a hidden widget when the step comes, unlike a missing
    // one, which would give null. The step on new, edit and delete marks yeni_butonu alone.
    return {
        adim(M("Satış listesi"),
             M("Kestiğiniz bütün satış fişleri burada. Buradaki görüntü bir örnektir."),
             uye(w, satis, TUR_OKUYUCU(liste_tablosu))),
        adim(M("Yeni, düzenle, sil"),
             M("Yeni bir satış fişi açmak, seçili fişi düzeltmek veya silmek için. Silinen bir satışın miktarı partiye geri döner; stok kendiliğinden düzelir."),
             uye(w, satis, TUR_OKUYUCU(yeni_butonu))),
        adim(M("Fiyat bekleyenler"),
             M("Kasadan fiyatsız geçen satışları süzer ve üstünde kaç tane olduğunu gösterir. Gün sonunda buraya basıp fiyatları tamamlarsınız; liste boşaldığında günü kapatabilirsiniz."),
             uye(w, satis, TUR_OKUYUCU(fiyat_bekleyen_butonu))),
        adim(M("Alışı silinmiş satışlar"),
             M("Bu düğme yalnızca öyle bir satış varsa görünür: alış fişi silindiği için hiçbir partiden düşmeyen satışlar. Aynı parti numarasıyla yeni bir alış girilirse kendiliğinden geri bağlanırlar."),
             uye(w, satis, TUR_OKUYUCU(oksuz_butonu))),
        adim(M("Cari gör"),
             M("F5, seçili satırdaki müşterinin ekstresini açar — ne aldı, ne ödedi, ne kaldı."),
             uye(w, satis, TUR_OKUYUCU(cari_butonu))),
        adim(M("Yazdır"),
             M("Seçili fişin belge çıktısını PDF olarak kaydeder: üstte sizin ve müşterinin bilgileri, ortada kalemler, altta toplam ve varsa banka hesabınız. Bu bir fatura değildir — çıktının altında da yazıyor."),
             uye(w, satis, TUR_OKUYUCU(yazdir_butonu))),
        _bitis(bolum_etiketi(QStringLiteral("satis_liste"))),
    };
}

// The tour of the stock page. The table step doubles as the introduction, so there is no separate
// opening step and no special button text.
QList<Adim> stok_adimlari(MainWindow* w)
{
    const auto stok = [](MainWindow* p) { return p->stok_sayfasi; };
    // The second step tells the warehouse filter apart from the warehouse button in the top bar,
    // which the main window's tour explains. If either changes its role, both texts need another
    // look. The step on throwing goods away is bound to sifirla_butonu, so search for that member
    // name and not for the title.
    return {
        adim(M("Stok"),
             M("Elinizde ne kaldığı parti parti burada. Her satır bir parti: ne kadar girdi, ne kadar satıldı, ne kaldı. Buradaki görüntü bir örnektir."),
             uye(w, stok, TUR_OKUYUCU(tablo))),
        adim(M("Depo süzgeci"),
             M("İki deponuz varsa hangisine baktığınızı buradan seçersiniz. Üst çubuktaki depo, yeni kayıtların işleneceği depodur; burası ise yalnızca bu listeyi süzer."),
             uye(w, stok, TUR_OKUYUCU(depo_kutusu))),
        adim(M("Sadece stokta olanlar"),
             M("İşaretliyken tükenmiş partiler gizlenir. Günlük işte gözünüz elinizdeki mala baksın diye böyle açılıyor; geçmişe bakmak için işareti kaldırın."),
             uye(w, stok, TUR_OKUYUCU(bakiyeli_kutusu))),
        adim(M("Çöpe at"),
             M("Çürüyen, dökülen, elde kalıp atılan malı düşer. SATIŞ DEĞİLDİR: fiyat oluşmaz, kimsenin hesabına yazılmaz. Düşülen mal da kaybolmaz — «Çöpe atılanlar» listesinde kaydı durur ve kimin ne zaman düştüğü yazar."),
             uye(w, stok, TUR_OKUYUCU(sifirla_butonu))),
        _bitis(bolum_etiketi(QStringLiteral("stok"))),
    };
}

// The tour of the cash page. It moves from the table to entering a movement, then to the balance,
// and closes with what may be edited afterwards.
QList<Adim> kasa_adimlari(MainWindow* w)
{
    const auto kasa = [](MainWindow* p) { return p->kasa_sayfasi; };
    // The third step points at a label, not a control; uye accepts either, since it reads the
    // member as a plain QWidget. The last explained step describes a rule and uses duzenle_butonu
    // only as the place to show it. The rule itself is not enforced here, so a change to it must
    // be carried into this text by hand.
    return {
        adim(M("Kasa / Cari"),
             M("Paranın girip çıktığı yer. Peşin satışların tahsilatı buraya kendiliğinden düşer; elle girdiğiniz tahsilat ve ödemeler de burada durur. Buradaki görüntü bir örnektir."),
             uye(w, kasa, TUR_OKUYUCU(tablo))),
        adim(M("Yeni hareket"),
             M("Müşteriden aldığınız parayı «tahsilat», tedarikçiye verdiğinizi «ödeme» olarak yazarsınız. Cariyi seçtiğiniz anda borcu da görünür."),
             uye(w, kasa, TUR_OKUYUCU(yeni_butonu))),
        adim(M("Kasa bakiyesi"),
             M("Kasada o an ne kadar para olması gerektiğini gösterir. Gün sonunda sayımla karşılaştıracağınız rakam budur."),
             uye(w, kasa, TUR_OKUYUCU(bakiye_etiketi))),
        adim(M("Düzenleme sınırı"),
             M("Elle girdiğiniz kayıtları düzeltebilirsiniz. Peşin satışla birlikte doğan tahsilat düzeltilemez: tutarı değiştirilse fatura «şu kadar tahsil edildi» derken kasa başka rakam gösterirdi ve ikisi bir daha tutmazdı."),
             uye(w, kasa, TUR_OKUYUCU(duzenle_butonu))),
        _bitis(bolum_etiketi(QStringLiteral("kasa"))),
    };
}

// The tour of the reports page, with two explained steps. It introduces the choice of report and
// the export, and leaves the individual reports to the user.
QList<Adim> raporlar_adimlari(MainWindow* w)
{
    const auto raporlar = [](MainWindow* p) { return p->raporlar_sayfasi; };
    // The first step marks sekmeler as a whole through uye, not one entry through alanli as the
    // dashboard tabs do. The two report names in its text are typed in, and the main window's tour
    // repeats them, so renaming a report touches both lists. The export step speaks of PDF and
    // Excel but marks the PDF button.
    return {
        adim(M("Raporlar"),
             M("Soldaki menüden hangi raporu istediğinizi seçiyorsunuz. En çok kullanılan ikisi: bir carinin bütün hareketi için «Cari ekstre», bir partinin kâr zararı için «Parti analizi»."),
             uye(w, raporlar, TUR_OKUYUCU(sekmeler))),
        adim(M("PDF ve Excel"),
             M("Her rapor olduğu gibi dışarı alınabilir. Müşteriye ekstre göndermek ya da muhasebecinize dosya vermek için."),
             uye(w, raporlar, TUR_OKUYUCU(pdf_butonu))),
        _bitis(bolum_etiketi(QStringLiteral("raporlar"))),
    };
}

// The tour of the day end page. It begins with a summary card, then shows how to choose another
// day and where deleted slips are listed.
QList<Adim> gunsonu_adimlari(MainWindow* w)
{
    const auto gunsonu = [](MainWindow* p) { return p->gunsonu_sayfasi; };
    // The first step speaks of the whole summary but needs one widget to point at, so it takes the
    // card stored under "ciro" in the page's kartlar map. Renaming that key on the page calls for
    // the same change here.
    return {
        adim(M("Gün Sonu"),
             M("Günün özeti: kaç fiş kesildi, ne kadar mal çıktı, ne kadar para girdi. Kasadaki nakdi bu rakamlarla karşılaştırırsınız."),
             kart(w, gunsonu, TUR_OKUYUCU(kartlar), "ciro")),
        adim(M("Gün seçimi"),
             M("Bugünle açılır. Geçmiş bir günü seçerek o günün dökümüne de bakabilirsiniz."),
             uye(w, gunsonu, TUR_OKUYUCU(tarih_alani))),
        adim(M("Silinen fişler"),
             M("Gün içinde silinen kayıtlar burada kimin sildiğiyle birlikte yazar. Bu bölüm bilerek var: silinen bir fişin izsiz kaybolması, kasadaki farkın sebebini bulunamaz hâle getirirdi."),
             uye(w, gunsonu, TUR_OKUYUCU(silinen_kutusu))),
        _bitis(bolum_etiketi(QStringLiteral("gunsonu"))),
    };
}

// The tour of the settings page. It opens without a target and then goes through eleven parts of
// the page, with the danger area as the last one before the closing step.
QList<Adim> ayarlar_adimlari(MainWindow* w)
{
    const auto ayarlar = [](MainWindow* p) { return p->ayarlar_sayfasi; };
    // Ten steps read members ending in _bolumu and mark a whole section, so the controls inside a
    // section can change without touching the target. The danger step reads tehlike_kutusu
    // instead. The step about reopening the tour shows the place that the closing text of _bitis
    // sends the user to, so the two should stay in agreement.
    return {
        adim(M("Ayarlar"),
             M("Buradaki her şey işletmeye özel. Bir kez doğru kurulduğunda bir daha dönmezsiniz — ama yanlış bırakılırsa sonradan düzeltmek zor olan birkaç tanesi var; onları göstereceğiz."), {}, M("Anlat")),
        adim(M("Dil"),
             M("Dil BU BİLGİSAYARA özeldir, kullanıcı hesabına bağlı değildir. Aynı işletmedeki iki terminal farklı dilde çalışabilir; kasada Arnavutça, ofiste Almanca gibi."),
             uye(w, ayarlar, TUR_OKUYUCU(dil_bolumu))),
        adim(M("Ana para birimi"),
             M("Bütün raporlar ve bakiyeler bu birime göre hesaplanır. Fatura başka bir para biriminde yazılırsa girdiğiniz kurla buraya çevrilir. Kayıt girmeye başlamadan önce doğru seçin: sonradan değiştirmek geçmiş rakamların anlamını değiştirir."),
             uye(w, ayarlar, TUR_OKUYUCU(para_bolumu))),
        adim(M("Fiş numaralandırma"),
             M("Numarayı sistem verir: önek + yıl + sıra. Sayaç her yıl başında sıfırlanır ve aynı numara iki kez verilmez. Elle girilmemesinin sebebi kasiyer terminalinin de aynı seriden çekmesi — iki yerde numara verilse çakışırdı."),
             uye(w, ayarlar, TUR_OKUYUCU(fis_bolumu))),
        adim(M("Gün sonu saati"),
             M("Bu saat geldiğinde program gün sonu raporunu almanız için hatırlatır. Kapanış saatiniz neyse onu yazın; raporu istediğiniz an sol menüden de alabilirsiniz."),
             uye(w, ayarlar, TUR_OKUYUCU(gunsonu_bolumu))),
        adim(M("Otomatik kilit"),
             M("Belirlediğiniz süre boyunca dokunulmazsa ekran kilitlenir ve yalnızca parolayla açılır. Tezgâhta açık kalan bir program, oradan geçen herkesin erişebildiği bir programdır."),
             uye(w, ayarlar, TUR_OKUYUCU(kilit_bolumu))),
        adim(M("Tanımlı listeler"),
             M("Cari tipleri, stok tipleri, ödeme tipleri ve para birimleri. Buraya eklediğiniz öğe ilgili ekranlarda kendiliğinden çıkar; iş değiştikçe programın değişmesine gerek kalmıyor."),
             uye(w, ayarlar, TUR_OKUYUCU(liste_bolumu))),
        adim(M("İşlem logları"),
             M("Girilen her kayıt kim tarafından ne zaman girildiğiyle birlikte tutulur. Bir rakam tutmadığında bakılacak ilk yer burasıdır."),
             uye(w, ayarlar, TUR_OKUYUCU(denetim_bolumu))),
        adim(M("Dönem devri"),
             M("Sezon kapanınca stok ve cari bakiyeleri yeni döneme aktarılır, eski dönem salt okunur olur. Geçmiş kayıtlarınız silinmez — yalnızca değiştirilemez hâle gelir."),
             uye(w, ayarlar, TUR_OKUYUCU(devir_bolumu))),
        adim(M("Bağlantı hızı"),
             M("Program yavaş geldiğinde buraya bakın: gecikmenin internetten mi yoksa sunucudan mı geldiğini ayrı ayrı gösterir. Destek isterken bu ekranın görüntüsü işimizi çok kolaylaştırır."),
             uye(w, ayarlar, TUR_OKUYUCU(hiz_bolumu))),
        adim(M("Bu turu tekrar açmak"),
             M("Tur bir kez gösterilir. İşe yeni başlayan biri için ya da unuttuğunuz bir yer olursa buradan yeniden başlatabilirsiniz."),
             uye(w, ayarlar, TUR_OKUYUCU(tur_bolumu))),
        adim(M("Tehlikeli alan"),
             M("Ayarları sıfırlama ve fabrika ayarlarına dönme burada, kapalı bir bölümün içinde. Açmak için ayrı bir adım gerekiyor ve onay yazısını elle yazmanız isteniyor — yanlışlıkla basılabilecek bir yerde durmasınlar diye."),
             uye(w, ayarlar, TUR_OKUYUCU(tehlike_kutusu))),
        _bitis(bolum_etiketi(QStringLiteral("ayarlar"))),
    };
}

// The tour of the batch detail window. Its owner is that window and not MainWindow, which is why
// uye and kart are templates over the owner type. The pointer is captured as it is, so the targets
// must not be called after the window has been destroyed.
QList<Adim> parti_detay_adimlari(PartiDetayPenceresi* p)
{
    // The cards belong to the view inside the window, so this step inward comes before the map is
    // read.
    const auto gorunum = [](PartiDetayPenceresi* q) { return q->gorunum; };
    // The four card steps follow the money: purchase cost, expenses, realised profit and then
    // profit on the part sold. The export button is a member of the window itself, not of the
    // view, so its page reader simply returns the window it was given. The closing step passes its
    // title through C directly instead of looking up a section key with bolum_etiketi.
    return {
        adim(M("Parti detayı"),
             M("Programın en değerli ekranı burası. Bir partinin kaça girdiğini, ne kadar masraf yediğini, kaça satıldığını ve size ne bıraktığını tek yerde gösterir. Ortalama değil — bu partinin gerçek rakamları."), {}, M("Anlat")),
        adim(M("Alış tutarı"),
             M("Bu partiye giren mal için ödediğiniz para. Alış fişini girdiğiniz an oluşuyor; ayrıca bir yere yazmanız gerekmiyor."),
             kart(p, gorunum, TUR_OKUYUCU(kartlar), "alis_tutari")),
        adim(M("Masraflar"),
             M("Nakliye, hamaliye, gümrük — masraf fişiyle (F8) girdikleriniz buraya işler. Malın maliyetine girer, tedarikçinin hesabına yazılmaz. «Masrafı fatura satırı yapmayın» denmesinin sebebi bu satır."),
             kart(p, gorunum, TUR_OKUYUCU(kartlar), "masraf")),
        adim(M("Gerçekleşen kâr/zarar"),
             M("Çıkan para ile geri gelen paranın farkı. Parti bitene kadar eksi görünür ve BU DOĞRU: mal elde durduğu sürece para cepte değil. Kâr, mal satıldıkça oluşuyor."),
             kart(p, gorunum, TUR_OKUYUCU(kartlar), "gerceklesen_kar")),
        adim(M("Satılana göre kâr"),
             M("Yalnızca satılan kısmın hesabı: o malın maliyeti ve masraf payı düşülmüş hâli. «Bu maldan kazanıyor muyum» sorusunun cevabı burada; elde kalan mal bu rakamı bozmuyor."),
             kart(p, gorunum, TUR_OKUYUCU(kartlar), "net_kar")),
        adim(M("Belgeye dökün"),
             M("Bu tabloyu PDF ya da Excel olarak alabilirsiniz. Tedarikçiyle hesaplaşırken elinizde partinin tam dökümü olur."),
             uye(p, [](PartiDetayPenceresi* q) { return q; }, TUR_OKUYUCU(pdf_butonu))),
        _bitis(C("Parti detayı")),
    };
}

} // namespace tur_adimlari
