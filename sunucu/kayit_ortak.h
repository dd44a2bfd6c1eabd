#pragma once
// Small pieces shared by the record modules: stored rows to reply records, creation
// stamps (back-dated by fixtures), serial numbers, and the in-use refusal.

#include "baglam.h"
#include "veritabani.h"
#include "yanit.h"

#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <functional>

class JsonYazici;

namespace kayit {
// The stored row with its 0/1 columns as booleans and the named columns left out.
QJsonObject satirdan(QJsonObject satir, const QStringList& mantiksal, const QStringList& cikar = {});
// The creation stamp of a new record: now, or in a fixture the given `olusturma_tarihi`
// (a stamp with offset, or a date). Outside fixtures the key belongs to the server.
QString olusturma_damgasi(Baglam& b, Govde& g);
// `aktif` of a new record: only fixtures may create an inactive one.
bool yeni_aktif(Baglam& b, Govde& g);
// The next serial of a company's counter: "C00001", "K00001", ... (never given twice).
QString sonraki_seri(Baglam& b, const QString& company_id, const QString& tur, const QString& onek);
// 409 with `sablon` ("... kullanımda (%1); silinemez. ...") when anything points at the record.
void kullanimda_degil(Baglam& b, const QString& tablo, const QString& id, const QString& sablon);
// The last-record refusal of warehouses, cash boxes, companies and users.
QString son_kayit_metni();
// A JSON text value or null.
inline QJsonValue metin_ya_da_null(const std::optional<QString>& s) { return s ? QJsonValue(*s) : QJsonValue(); }
inline Deger deger_ya_da_null(const std::optional<QString>& s) { return s ? Deger(*s) : Deger(); }
// Column `i` of the row `s` stands on, written as a JSON text as stored, or null when the
// column is null (an empty text stays "").
void sutun_metni_ya_da_null(JsonYazici& y, const Sorgu& s, int i);
// The row of `tablo` with this id within the token's business; 404 otherwise.
QJsonObject bul(Baglam& b, const QString& tablo, const QString& id, const QString& bulunamadi_metni = QString());
// Undo: the company of a row must still exist (409 naming what to do first).
void sirket_hala_var(Baglam& b, const QJsonObject& satir);
// The list reply of the query company's rows of `tablo` (`company_id` required), in
// `sira` order, each as `kayit_yap` gives it.
Yanit sirket_listesi(Baglam& b, const QString& tablo, const QString& sira, const std::function<QJsonObject(const QJsonObject&)>& kayit_yap);
// The keys a change never takes: the creator is ignored, the id and creation stamp belong
// to the server, and each of `sabitler` ("company_id", "tenant_id") is refused.
void degismez_anahtarlar(Govde& g, const QStringList& sabitler);
// Writes the changed columns of one row (column names come from the code, never the body).
void sutunlari_yaz(Baglam& b, const QString& tablo, const QString& id, const QMap<QString, Deger>& yeni);
// A creation stamp a fixture gives ("...+03:00", or a date taken as noon) as stored; nothing
// when it reads as neither (each caller refuses that in its own form).
std::optional<QString> damga_metni(const QString& m);
// The rest of a create path once its right is checked: the write and its reply (201) in one
// transaction.
Yanit islemde_olustur(Baglam& b, const QJsonObject& govde, const std::function<QJsonObject(Baglam&, const QJsonObject&)>& olustur);
// Deletes the row of `tablo` with this id and writes its "silme" entry, whose snapshot an
// undo restores from. Runs inside the caller's transaction.
void silip_kaydet(Baglam& b, const QString& tablo, const QString& id, const QString& varlik, const QString& company_id,
                  const QString& ozet, const QString& detay);
} // namespace kayit
