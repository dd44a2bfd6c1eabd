#pragma once
// What the purchase and the sales editors share beyond the page frame: the recalculation
// lock, the text of a failed save, the partner box (its records, a stored partner that is
// no longer offered, the balance beside it, the quick partner card), the press below the
// last line that adds one, the editor keys and the message of a save that worked.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QScopeGuard>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

class AranabilirKutu;
class ApiClient;
class QEvent;
class QLineEdit;
class QObject;
class QTableWidget;
class QWidget;

namespace fatura_ortak {

// Turns the recalculation lock on for a scope and restores what it was, so that nested
// program writes (loading builds rows) keep it on until the outermost one ends.
[[nodiscard]] inline auto kilitle(bool& kilit)
{
    const bool onceki = kilit;
    kilit = true;
    return qScopeGuard([&kilit, onceki] { kilit = onceki; });
}

// The message of a failed save: the server's `detail` (field errors as a list), else the
// reply's body, else the failure's own text.
QString kayit_hatasi_metni(const std::exception& e);

// The search record of a partner: its id and "kod — unvan".
QJsonObject cari_arama_kaydi(const QJsonObject& cari);
QList<QJsonObject> cari_arama_kayitlari(const QJsonArray& cariler);

// The partner box of a screen whose partner list did not come (`hata`): the box says so and
// fetches the company's partners again itself.
void cari_listesi_alinamadi(const ApiClient& api, AranabilirKutu* kutu, const QString& hata);

// Chooses the stored partner of a loaded document in the box, without a signal. A partner
// the box does not offer (an inactive one) is fetched and offered for this document, so
// that an edit keeps it instead of asking for another; when it cannot be fetched the box
// stays empty and the save asks for a partner.
void kayitli_cariyi_sec(const ApiClient& api, AranabilirKutu* kutu, const QJsonValue& cari_id);

// The balance field of the chosen partner: the balance, a blank and the company's main
// currency, green above zero, red below, grey at zero; emptied without a company, a
// partner or a reply.
void bakiyeyi_goster(const ApiClient& api, const std::optional<QJsonObject>& cari, QLineEdit* alan);

// The quick partner card for a typed name that matched nothing, preset to `kart_tipi`; the
// card types are the business's list, else `yerlesik_tipler` (label, value). Gives the
// created partner, or nothing when cancelled or refused (after its message). The create is
// repeat-safe: after a failure without an answer the card comes back with what was typed
// (kart_istegi::hizli_olustur).
std::optional<QJsonObject> hizli_cari_karti(const ApiClient& api, QWidget* ebeveyn, const QString& metin, const QString& kart_tipi,
                                            const QList<std::pair<const char*, const char*>>& yerlesik_tipler);

// A mouse press on the table's viewport that falls on no row (below the last row, or
// anywhere in an empty table).
bool bosluga_basildi(const QTableWidget* tablo, const QObject* nesne, const QEvent* olay);

// The editor keys F2, F3 and F9: window shortcuts of the editor page, live while it shows.
void duzenleyici_tuslari(QWidget* sayfa, QObject* baglam, std::function<void()> satir_ekle, std::function<void()> satir_sil,
                         std::function<void()> kaydet);

// The message of a save that worked: under "Kaydedildi", or, when the reply carries a
// warning of the server (`uyari`), a warning box "Dikkat" with the message, an empty line
// and the warning.
void kayit_mesaji(QWidget* ebeveyn, const QString& mesaj, const QJsonObject& yanit);

} // namespace fatura_ortak
