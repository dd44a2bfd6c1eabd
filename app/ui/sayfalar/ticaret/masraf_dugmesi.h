#pragma once
// The "Masraf ekle" action of the purchase and sales pages, in two places: a list toolbar
// button with F8, acting on the selected list row, and an editor button acting on the
// invoice that is open, saving it first when it was never saved. Either way the expense
// voucher window opens linked to the invoice, without that invoice's partner on offer (the
// supplier is owed the goods, not the transport), and the page's list is reloaded when a
// voucher was saved. `alis` is true on the purchase page, false on the sales page.
//
// F8 is a shortcut of the page: on the list it runs the list path; while the editor shows,
// the editor path, as the editor button's caption promises.

#include <QJsonObject>

class FaturaEkraniTemeli;
class QHBoxLayout;
class QPushButton;

namespace masraf_dugmesi {

// The list toolbar button (appended to `arac`) and the page's F8.
QPushButton* dugme_ekle(FaturaEkraniTemeli* ekran, QHBoxLayout* arac, bool alis);
// The editor's button (appended to `alt`, the editor's bottom bar).
QPushButton* duzenleyici_dugmesi(FaturaEkraniTemeli* ekran, QHBoxLayout* alt, bool alis);

// The list path: the selected row's invoice; nothing while the editor shows.
void masraf_ac(FaturaEkraniTemeli* ekran, bool alis);
// The editor path: the invoice in the editor, saved first when new.
void _duzenleyiciden_ac(FaturaEkraniTemeli* ekran, bool alis);
// Opens the voucher window for one invoice ({id, business_partner_id, parti_no, fis_no}).
void _ac(FaturaEkraniTemeli* ekran, bool alis, const QJsonObject& fatura);

} // namespace masraf_dugmesi
