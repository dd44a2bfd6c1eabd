#include "sema.h"

#include <QByteArray>
#include <QStringList>

namespace sema_ic {

// Step 1: the system, login, master data, lists, notebook, audit log and cash tables.
// Booleans are 0/1 with a CHECK, amounts whole cents, dates "yyyy-MM-dd", stamps the
// server's local time with offset. References are plain foreign keys (checked at the end of
// each statement), the last guard behind the explicit in-use checks.
const char* ADIM_1 = R"SQL(
CREATE TABLE kiraci (
  id TEXT PRIMARY KEY, ad TEXT NOT NULL, olusturma_tarihi TEXT NOT NULL);
CREATE TABLE sirket (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  unvan TEXT NOT NULL, ulke TEXT, ana_para_birimi TEXT NOT NULL CHECK(length(ana_para_birimi)=3),
  satis_fis_onek TEXT NOT NULL, vergi_no TEXT, vergi_dairesi TEXT, ticaret_sicil_no TEXT,
  il TEXT, ilce TEXT, adres TEXT, telefon TEXT, email TEXT, iban TEXT,
  aktif INTEGER NOT NULL DEFAULT 1 CHECK(aktif IN (0,1)), olusturma_tarihi TEXT NOT NULL);
CREATE INDEX sirket_kiraci ON sirket(tenant_id);
CREATE TABLE depo (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), kod TEXT NOT NULL, ad TEXT NOT NULL, adres TEXT,
  aktif INTEGER NOT NULL DEFAULT 1 CHECK(aktif IN (0,1)), olusturma_tarihi TEXT NOT NULL,
  UNIQUE(company_id, kod));
CREATE TABLE donem (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), ad TEXT NOT NULL,
  aktif INTEGER NOT NULL DEFAULT 0 CHECK(aktif IN (0,1)), baslangic_tarihi TEXT NOT NULL,
  bitis_tarihi TEXT, olusturma_tarihi TEXT NOT NULL);
CREATE UNIQUE INDEX donem_tek_aktif ON donem(company_id) WHERE aktif=1;
CREATE TABLE cari (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), kod TEXT NOT NULL, kart_tipi TEXT NOT NULL,
  unvan TEXT NOT NULL, yetkili TEXT, telefon TEXT, gsm TEXT, email TEXT, vergi_no TEXT,
  vergi_dairesi TEXT, ulke TEXT, il TEXT, adres TEXT, notlar TEXT,
  aktif INTEGER NOT NULL DEFAULT 1 CHECK(aktif IN (0,1)), olusturma_tarihi TEXT NOT NULL,
  UNIQUE(company_id, kod));
CREATE INDEX cari_aktif ON cari(company_id, aktif);
CREATE TABLE stok_karti (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), kod TEXT NOT NULL, stok_tipi TEXT NOT NULL,
  ad TEXT NOT NULL, olcum TEXT NOT NULL CHECK(olcum IN ('agirlik','adet')), birim TEXT NOT NULL,
  grup TEXT, alt_grup TEXT, aktif INTEGER NOT NULL DEFAULT 1 CHECK(aktif IN (0,1)),
  olusturma_tarihi TEXT NOT NULL, UNIQUE(company_id, kod));
CREATE TABLE sayac (
  company_id TEXT NOT NULL REFERENCES sirket(id), tur TEXT NOT NULL,
  son_deger INTEGER NOT NULL, PRIMARY KEY(company_id, tur));
CREATE TABLE kullanici (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  kullanici_adi TEXT NOT NULL, kullanici_adi_anahtar TEXT NOT NULL UNIQUE, ad_soyad TEXT NOT NULL,
  rol TEXT NOT NULL CHECK(rol IN ('admin','kullanici')), gorev TEXT, email TEXT,
  aktif INTEGER NOT NULL DEFAULT 1 CHECK(aktif IN (0,1)),
  gelistirici INTEGER NOT NULL DEFAULT 0 CHECK(gelistirici IN (0,1)),
  parola_ozeti TEXT NOT NULL, pin_ozeti TEXT, pin_arama TEXT UNIQUE, yetkiler TEXT,
  olusturma_tarihi TEXT NOT NULL);
CREATE TABLE oturum (
  id TEXT PRIMARY KEY, jeton_ozeti TEXT NOT NULL UNIQUE,
  kullanici_id TEXT NOT NULL REFERENCES kullanici(id) ON DELETE CASCADE,
  tenant_id TEXT NOT NULL, terminal TEXT, olusturma TEXT NOT NULL, son_kullanim TEXT NOT NULL,
  bitis TEXT NOT NULL, kapanis TEXT);
CREATE INDEX oturum_kullanici ON oturum(kullanici_id);
CREATE TABLE liste_ogesi (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  liste_kodu TEXT NOT NULL CHECK(liste_kodu IN ('odeme_tipi','cari_tipi','stok_tipi','para_birimi')),
  etiket TEXT NOT NULL, deger TEXT NOT NULL,
  varsayilan INTEGER NOT NULL DEFAULT 0 CHECK(varsayilan IN (0,1)), sira INTEGER NOT NULL,
  olusturma_tarihi TEXT NOT NULL, UNIQUE(tenant_id, liste_kodu, deger));
CREATE TABLE not_kaydi (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), tarih TEXT NOT NULL, baslik TEXT,
  icerik TEXT NOT NULL, hatirlatma_tarihi TEXT, olusturan_kullanici_id TEXT,
  olusturma_tarihi TEXT NOT NULL);
CREATE INDEX not_tarih ON not_kaydi(company_id, tarih);
CREATE TABLE kasa (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), kod TEXT NOT NULL, ad TEXT NOT NULL,
  para_birimi TEXT NOT NULL, varsayilan INTEGER NOT NULL DEFAULT 0 CHECK(varsayilan IN (0,1)),
  aktif INTEGER NOT NULL DEFAULT 1 CHECK(aktif IN (0,1)), olusturma_tarihi TEXT NOT NULL,
  UNIQUE(company_id, kod));
CREATE UNIQUE INDEX kasa_tek_varsayilan ON kasa(company_id) WHERE varsayilan=1;
CREATE TABLE kasa_hareketi (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), period_id TEXT NOT NULL REFERENCES donem(id),
  cash_register_id TEXT NOT NULL REFERENCES kasa(id), business_partner_id TEXT REFERENCES cari(id),
  islem_tipi TEXT NOT NULL CHECK(islem_tipi IN ('tahsilat','odeme')), tarih TEXT NOT NULL,
  tutar_kurus INTEGER NOT NULL CHECK(tutar_kurus > 0), para_birimi TEXT NOT NULL, belge_no TEXT,
  aciklama TEXT, kaynak_turu TEXT, kaynak_id TEXT, olusturan_kullanici_id TEXT,
  olusturma_tarihi TEXT NOT NULL);
CREATE INDEX kasa_hareketi_tarih ON kasa_hareketi(company_id, tarih);
CREATE INDEX kasa_hareketi_kasa ON kasa_hareketi(cash_register_id);
CREATE INDEX kasa_hareketi_cari ON kasa_hareketi(business_partner_id);
CREATE INDEX kasa_hareketi_kaynak ON kasa_hareketi(kaynak_turu, kaynak_id);
CREATE TABLE denetim_kaydi (
  id TEXT PRIMARY KEY, tenant_id TEXT, company_id TEXT, olusturma_tarihi TEXT NOT NULL,
  kullanici_id TEXT, kullanici_adi TEXT, terminal TEXT, islem TEXT NOT NULL, varlik TEXT NOT NULL,
  kayit_id TEXT, ozet TEXT NOT NULL, detay TEXT, anlik_goruntu TEXT, geri_alindi TEXT,
  geri_alan_kullanici_adi TEXT);
CREATE INDEX denetim_kiraci ON denetim_kaydi(tenant_id, olusturma_tarihi);
CREATE INDEX denetim_sirket ON denetim_kaydi(company_id);
CREATE TABLE hata_bildirimi (
  id TEXT PRIMARY KEY, tenant_id TEXT, kullanici_id TEXT, bildiren_ad TEXT, surum TEXT,
  isletim_sistemi TEXT, mimari TEXT, ortam TEXT, uzak_adres TEXT, olusturma_tarihi TEXT NOT NULL);
CREATE TABLE hata_kaydi (
  id TEXT PRIMARY KEY, bildirim_id TEXT NOT NULL REFERENCES hata_bildirimi(id) ON DELETE CASCADE,
  sira INTEGER NOT NULL, tur TEXT, ozet TEXT, ayrinti TEXT, ekran TEXT, zaman TEXT);
CREATE INDEX hata_kaydi_bildirim ON hata_kaydi(bildirim_id);
)SQL";

// Step 2: stock, trade, expense vouchers, the account ledger and period transfers. Money is
// whole cents (`*_kurus`), kilograms whole grams (`*_gram`), prices and rates their exact
// decimal text. Cash movements born of a sale or a voucher stay in `kasa_hareketi` (the one
// cash ledger) with their owner and ordering stamp.
const char* ADIM_2 = R"SQL(
ALTER TABLE kasa_hareketi ADD COLUMN sira_zamani TEXT;
CREATE TABLE alis_faturalari (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), period_id TEXT NOT NULL REFERENCES donem(id),
  business_partner_id TEXT NOT NULL REFERENCES cari(id), seri_no INTEGER NOT NULL, fis_no TEXT,
  parti_no TEXT NOT NULL, tarih TEXT NOT NULL, vade_tarihi TEXT,
  satis_tipi TEXT NOT NULL CHECK(satis_tipi IN ('sermaye','komisyon')), arac_plaka TEXT, aciklama TEXT,
  kur_degeri TEXT, para_birimi TEXT NOT NULL DEFAULT '',
  nakliye_kurus INTEGER NOT NULL DEFAULT 0, gumruk_kurus INTEGER NOT NULL DEFAULT 0,
  komisyon_kurus INTEGER NOT NULL DEFAULT 0, giris_bedeli_kurus INTEGER NOT NULL DEFAULT 0,
  indirim_kurus INTEGER NOT NULL DEFAULT 0, ek_masraflar TEXT NOT NULL DEFAULT '[]',
  brut_kurus INTEGER NOT NULL, matrah_kurus INTEGER NOT NULL, vergi_kurus INTEGER NOT NULL,
  net_kurus INTEGER NOT NULL, ana_para_kurus INTEGER, sira_zamani TEXT NOT NULL,
  olusturan_kullanici_id TEXT, olusturma_tarihi TEXT NOT NULL, guncelleme_tarihi TEXT NOT NULL);
CREATE INDEX alis_sirket_tarih ON alis_faturalari(company_id, tarih);
CREATE UNIQUE INDEX alis_parti_tek ON alis_faturalari(company_id, period_id, parti_no);
CREATE INDEX alis_cari ON alis_faturalari(business_partner_id);
CREATE TABLE alis_kalemleri (
  id TEXT PRIMARY KEY, fatura_id TEXT NOT NULL REFERENCES alis_faturalari(id) ON DELETE CASCADE,
  sira INTEGER NOT NULL, stock_item_id TEXT NOT NULL REFERENCES stok_karti(id),
  depot_id TEXT REFERENCES depo(id), satir_tipi TEXT NOT NULL, palet_sayisi INTEGER, adet INTEGER,
  brut_gram INTEGER, fire_gram INTEGER, net_gram INTEGER, fiyat TEXT NOT NULL, indirim_kurus INTEGER,
  vergi_orani TEXT, tutar_kurus INTEGER NOT NULL, indirim_payi_kurus INTEGER NOT NULL,
  matrah_kurus INTEGER NOT NULL, vergi_kurus INTEGER NOT NULL);
CREATE INDEX alis_kalem_fatura ON alis_kalemleri(fatura_id, sira);
CREATE INDEX alis_kalem_stok ON alis_kalemleri(stock_item_id);
CREATE INDEX alis_kalem_depo ON alis_kalemleri(depot_id);
CREATE TABLE lotlar (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id),
  fatura_id TEXT NOT NULL REFERENCES alis_faturalari(id) ON DELETE CASCADE,
  kalem_id TEXT NOT NULL REFERENCES alis_kalemleri(id), seri_no INTEGER NOT NULL,
  stock_item_id TEXT NOT NULL REFERENCES stok_karti(id), depot_id TEXT NOT NULL REFERENCES depo(id),
  olcum TEXT NOT NULL CHECK(olcum IN ('agirlik','adet')), gelen_gram INTEGER, gelen_koli INTEGER,
  sira INTEGER NOT NULL);
CREATE INDEX lot_sirket ON lotlar(company_id, depot_id);
CREATE INDEX lot_fatura ON lotlar(fatura_id, sira);
CREATE INDEX lot_stok ON lotlar(stock_item_id);
CREATE TABLE satis_faturalari (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), period_id TEXT NOT NULL REFERENCES donem(id),
  business_partner_id TEXT NOT NULL REFERENCES cari(id), seri_no INTEGER NOT NULL, fis_no TEXT NOT NULL,
  tarih TEXT NOT NULL, vade_tarihi TEXT, odeme_tipi TEXT NOT NULL, aciklama TEXT, kur_degeri TEXT,
  para_birimi TEXT NOT NULL DEFAULT '', indirim_kurus INTEGER NOT NULL DEFAULT 0,
  istek_kimligi TEXT UNIQUE, fiyat_bekliyor INTEGER NOT NULL CHECK(fiyat_bekliyor IN (0,1)),
  brut_kurus INTEGER NOT NULL, matrah_kurus INTEGER NOT NULL, vergi_kurus INTEGER NOT NULL,
  net_kurus INTEGER NOT NULL, ana_para_kurus INTEGER, sira_zamani TEXT NOT NULL,
  olusturan_kullanici_id TEXT, olusturma_tarihi TEXT NOT NULL, guncelleme_tarihi TEXT NOT NULL);
CREATE INDEX satis_sirket_tarih ON satis_faturalari(company_id, tarih);
CREATE INDEX satis_cari ON satis_faturalari(business_partner_id);
CREATE TABLE satis_kalemleri (
  id TEXT PRIMARY KEY, fatura_id TEXT NOT NULL REFERENCES satis_faturalari(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES sirket(id), sira INTEGER NOT NULL, lot_id TEXT REFERENCES lotlar(id),
  oksuz_parti_no TEXT, oksuz_depot_id TEXT, stock_item_id TEXT NOT NULL REFERENCES stok_karti(id),
  olcum TEXT NOT NULL CHECK(olcum IN ('agirlik','adet')), brut_gram INTEGER, net_gram INTEGER,
  koli_sayisi INTEGER, fire_gram INTEGER, fiyat TEXT NOT NULL, indirim_kurus INTEGER, vergi_orani TEXT,
  tutar_kurus INTEGER NOT NULL, indirim_payi_kurus INTEGER NOT NULL, matrah_kurus INTEGER NOT NULL,
  vergi_kurus INTEGER NOT NULL);
CREATE INDEX satis_kalem_fatura ON satis_kalemleri(fatura_id, sira);
CREATE INDEX satis_kalem_lot ON satis_kalemleri(lot_id, net_gram, koli_sayisi);
CREATE INDEX satis_kalem_oksuz ON satis_kalemleri(company_id, oksuz_parti_no) WHERE oksuz_parti_no IS NOT NULL;
CREATE INDEX satis_kalem_stok ON satis_kalemleri(stock_item_id);
CREATE TABLE satis_odemeleri (
  fatura_id TEXT NOT NULL REFERENCES satis_faturalari(id) ON DELETE CASCADE, sira INTEGER NOT NULL,
  odeme_tipi TEXT NOT NULL, tutar_kurus INTEGER NOT NULL, PRIMARY KEY(fatura_id, sira));
CREATE TABLE istek_kayitlari (
  istek_kimligi TEXT PRIMARY KEY, company_id TEXT NOT NULL, fatura_id TEXT, govde TEXT NOT NULL,
  ozet TEXT NOT NULL, uyari TEXT, olusturma_tarihi TEXT NOT NULL);
CREATE INDEX istek_fatura ON istek_kayitlari(fatura_id);
CREATE TABLE fireler (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), period_id TEXT NOT NULL REFERENCES donem(id),
  lot_id TEXT NOT NULL REFERENCES lotlar(id), tarih TEXT NOT NULL, kilo_gram INTEGER, koli_sayisi INTEGER,
  sebep TEXT NOT NULL, aciklama TEXT, olusturan_kullanici_id TEXT, olusturma_tarihi TEXT NOT NULL);
CREATE INDEX fire_lot ON fireler(lot_id, kilo_gram, koli_sayisi);
CREATE INDEX fire_sirket ON fireler(company_id, tarih);
CREATE TABLE masraf_fisleri (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), period_id TEXT NOT NULL REFERENCES donem(id),
  seri_no INTEGER NOT NULL, fis_no TEXT NOT NULL, tarih TEXT NOT NULL,
  purchase_invoice_id TEXT REFERENCES alis_faturalari(id), sales_invoice_id TEXT REFERENCES satis_faturalari(id),
  odeme_sekli TEXT NOT NULL CHECK(odeme_sekli IN ('kasa','cari','odenmis')),
  cash_register_id TEXT REFERENCES kasa(id), business_partner_id TEXT REFERENCES cari(id),
  para_birimi TEXT NOT NULL DEFAULT '', aciklama TEXT, brut_kurus INTEGER NOT NULL,
  vergi_kurus INTEGER NOT NULL, net_kurus INTEGER NOT NULL, sira_zamani TEXT NOT NULL,
  olusturan_kullanici_id TEXT, olusturma_tarihi TEXT NOT NULL, guncelleme_tarihi TEXT NOT NULL);
CREATE INDEX masraf_sirket ON masraf_fisleri(company_id, tarih);
CREATE INDEX masraf_alis ON masraf_fisleri(purchase_invoice_id);
CREATE INDEX masraf_satis ON masraf_fisleri(sales_invoice_id);
CREATE TABLE masraf_kalemleri (
  id TEXT PRIMARY KEY, fis_id TEXT NOT NULL REFERENCES masraf_fisleri(id) ON DELETE CASCADE,
  sira INTEGER NOT NULL, ad TEXT NOT NULL, adet TEXT NOT NULL, birim_fiyat TEXT NOT NULL,
  vergi_orani TEXT NOT NULL, tutar_kurus INTEGER NOT NULL, vergi_kurus INTEGER NOT NULL);
CREATE INDEX masraf_kalem_fis ON masraf_kalemleri(fis_id, sira);
CREATE TABLE cari_kayitlari (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), period_id TEXT NOT NULL REFERENCES donem(id),
  business_partner_id TEXT NOT NULL REFERENCES cari(id), tarih TEXT NOT NULL, tur TEXT NOT NULL,
  borc_kurus INTEGER NOT NULL DEFAULT 0, alacak_kurus INTEGER NOT NULL DEFAULT 0, belge_no TEXT,
  aciklama TEXT, odeme_tipi TEXT, kaynak_turu TEXT NOT NULL, kaynak_id TEXT NOT NULL,
  sira_zamani TEXT NOT NULL, bilgi INTEGER NOT NULL DEFAULT 0 CHECK(bilgi IN (0,1)),
  olusturma_tarihi TEXT NOT NULL);
CREATE INDEX cari_kaydi_cari ON cari_kayitlari(business_partner_id, tarih);
CREATE INDEX cari_kaydi_sirket ON cari_kayitlari(company_id, period_id);
CREATE INDEX cari_kaydi_kaynak ON cari_kayitlari(kaynak_turu, kaynak_id);
CREATE TABLE komisyon_hakedisleri (
  fatura_id TEXT PRIMARY KEY REFERENCES alis_faturalari(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES sirket(id), tutar_kurus INTEGER NOT NULL,
  hasilat_kurus INTEGER NOT NULL, masraf_kurus INTEGER NOT NULL, tarih TEXT NOT NULL,
  cari_kaydi_id TEXT NOT NULL, olusturma_tarihi TEXT NOT NULL, guncelleme_tarihi TEXT NOT NULL);
CREATE TABLE devirler (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES kiraci(id),
  company_id TEXT NOT NULL REFERENCES sirket(id), kaynak_period_id TEXT NOT NULL REFERENCES donem(id),
  hedef_period_id TEXT NOT NULL REFERENCES donem(id), kapatilan_sayisi INTEGER NOT NULL,
  devredilen_sayisi INTEGER NOT NULL, devredilen_toplam_kurus INTEGER NOT NULL,
  zarar_toplami_kurus INTEGER NOT NULL, kaynak_eski_bitis TEXT, olusturan_kullanici_id TEXT,
  olusturma_tarihi TEXT NOT NULL);
CREATE INDEX devir_kaynak ON devirler(kaynak_period_id);
CREATE TABLE devir_carileri (
  devir_id TEXT NOT NULL REFERENCES devirler(id) ON DELETE CASCADE,
  business_partner_id TEXT NOT NULL REFERENCES cari(id), kapatildi INTEGER NOT NULL,
  bakiye_kurus INTEGER NOT NULL, onceki_aktif INTEGER NOT NULL, cari_kaydi_id TEXT,
  PRIMARY KEY(devir_id, business_partner_id));
)SQL";

// Step 3: repeat-safe creates of purchases, cash movements and expense vouchers besides sales.
// A request record names the kind of record it made; each record keeps its request id in a
// unique column, a second guard behind the lookup.
const char* ADIM_3 = R"SQL(
ALTER TABLE istek_kayitlari RENAME COLUMN fatura_id TO kayit_id;
ALTER TABLE istek_kayitlari ADD COLUMN tur TEXT NOT NULL DEFAULT 'satis';
DROP INDEX istek_fatura;
CREATE INDEX istek_kayit ON istek_kayitlari(tur, kayit_id);
ALTER TABLE alis_faturalari ADD COLUMN istek_kimligi TEXT;
CREATE UNIQUE INDEX alis_istek ON alis_faturalari(istek_kimligi) WHERE istek_kimligi IS NOT NULL;
ALTER TABLE kasa_hareketi ADD COLUMN istek_kimligi TEXT;
CREATE UNIQUE INDEX kasa_hareketi_istek ON kasa_hareketi(istek_kimligi) WHERE istek_kimligi IS NOT NULL;
ALTER TABLE masraf_fisleri ADD COLUMN istek_kimligi TEXT;
CREATE UNIQUE INDEX masraf_istek ON masraf_fisleri(istek_kimligi) WHERE istek_kimligi IS NOT NULL;
)SQL";

// Step 4: indexes for what must not cost the whole history: the lot of a purchase line, one
// partner's sum in one period, and the company's sums per lot read in one ordered pass.
const char* ADIM_4 = R"SQL(
CREATE INDEX lot_kalem ON lotlar(kalem_id);
CREATE INDEX cari_kaydi_cari_donem ON cari_kayitlari(business_partner_id, period_id, bilgi, tur, borc_kurus, alacak_kurus);
CREATE INDEX cari_kaydi_bakiye ON cari_kayitlari(company_id, period_id, business_partner_id, bilgi, tur, borc_kurus, alacak_kurus);
CREATE INDEX kasa_hareketi_cari_donem ON kasa_hareketi(business_partner_id, period_id, islem_tipi, tutar_kurus);
CREATE INDEX kasa_hareketi_bakiye ON kasa_hareketi(company_id, period_id, business_partner_id, islem_tipi, tutar_kurus);
CREATE INDEX satis_kalem_sirket_lot ON satis_kalemleri(company_id, lot_id, net_gram, koli_sayisi);
CREATE INDEX fire_sirket_lot ON fireler(company_id, lot_id, kilo_gram, koli_sayisi);
)SQL";

// Step 5: for the day-end report, which reads every line of a day: a day's sales in its
// order, a sale's lines with what the report shows of them, and the purchase number of a
// sold lot, each from an index alone. The first two replace the indexes that were their
// first columns.
const char* ADIM_5 = R"SQL(
CREATE INDEX satis_gun_sirasi ON satis_faturalari(company_id, tarih, olusturma_tarihi, seri_no);
DROP INDEX satis_sirket_tarih;
CREATE INDEX satis_kalem_gun ON satis_kalemleri(fatura_id, sira, lot_id, oksuz_parti_no, stock_item_id, koli_sayisi, net_gram, fiyat, tutar_kurus);
DROP INDEX satis_kalem_fatura;
CREATE INDEX lot_kimlik_fatura ON lotlar(id, fatura_id);
CREATE INDEX alis_kimlik_parti ON alis_faturalari(id, parti_no);
)SQL";

// Step 6: a sales line keeps its lot's purchase number (`lot_parti_no`, null without a lot),
// so that the day-end report reads a day's lines from one index alone, without a lookup of
// the lot and of its purchase for every line. Triggers keep it right whatever writes the line
// or renames the purchase: the line is written with it (an undo writes the stored row, which
// may be older than a rename), bound to another lot or left without one. A sale's payment
// split is read from an index alone too.
const char* ADIM_6 = R"SQL(
CREATE INDEX satis_odeme_gun ON satis_odemeleri(fatura_id, sira, odeme_tipi, tutar_kurus);
ALTER TABLE satis_kalemleri ADD COLUMN lot_parti_no TEXT;
UPDATE satis_kalemleri SET lot_parti_no=(SELECT a.parti_no FROM lotlar l JOIN alis_faturalari a ON a.id=l.fatura_id WHERE l.id=satis_kalemleri.lot_id)
  WHERE lot_id IS NOT NULL;
DROP INDEX satis_kalem_gun;
CREATE INDEX satis_kalem_gun ON satis_kalemleri(fatura_id, sira, lot_parti_no, oksuz_parti_no, stock_item_id, koli_sayisi, net_gram, fiyat, tutar_kurus);
DROP INDEX lot_kimlik_fatura;
CREATE TRIGGER satis_kalemi_parti_yazilinca AFTER INSERT ON satis_kalemleri
  WHEN NEW.lot_parti_no IS NOT (SELECT a.parti_no FROM lotlar l JOIN alis_faturalari a ON a.id=l.fatura_id WHERE l.id=NEW.lot_id)
BEGIN
  UPDATE satis_kalemleri SET lot_parti_no=(SELECT a.parti_no FROM lotlar l JOIN alis_faturalari a ON a.id=l.fatura_id WHERE l.id=NEW.lot_id)
    WHERE rowid=NEW.rowid;
END;
CREATE TRIGGER satis_kalemi_lotu_degisince AFTER UPDATE OF lot_id ON satis_kalemleri
BEGIN
  UPDATE satis_kalemleri SET lot_parti_no=(SELECT a.parti_no FROM lotlar l JOIN alis_faturalari a ON a.id=l.fatura_id WHERE l.id=NEW.lot_id)
    WHERE rowid=NEW.rowid;
END;
CREATE TRIGGER alis_parti_no_degisince AFTER UPDATE OF parti_no ON alis_faturalari WHEN OLD.parti_no IS NOT NEW.parti_no
BEGIN
  UPDATE satis_kalemleri SET lot_parti_no=NEW.parti_no WHERE lot_id IN (SELECT id FROM lotlar WHERE fatura_id=NEW.id);
END;
)SQL";

// Step 7: what the lots gave out is kept per lot, so that the stock list reads it row by row
// instead of adding up every sales line and write-off of the company's history. A row per
// company and lot holds the sums of the lines' quantities and how many of them had a value
// (a sum of no value is null, as SQL's own sum gives it); a row whose counts all fall to
// zero is removed. Triggers keep it right whatever writes a line: a sale or a write-off
// written, changed, bound to another lot, orphaned or deleted (an undo and a cascade too),
// in the same transaction. The company's lots are read from an index that holds what the
// stock list shows of them, in the order of their id, the order of the sums.
const char* ADIM_7_TABLO = R"SQL(
CREATE INDEX lot_listesi ON lotlar(company_id, id, seri_no, fatura_id, stock_item_id, depot_id, olcum, gelen_gram, gelen_koli);
CREATE TABLE lot_toplamlari (
  company_id TEXT NOT NULL, lot_id TEXT NOT NULL,
  satilan_gram INTEGER, satilan_gram_n INTEGER NOT NULL DEFAULT 0,
  satilan_koli INTEGER, satilan_koli_n INTEGER NOT NULL DEFAULT 0,
  fire_gram INTEGER, fire_gram_n INTEGER NOT NULL DEFAULT 0,
  fire_koli INTEGER, fire_koli_n INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(company_id, lot_id)) WITHOUT ROWID;
)SQL";

// For one table of lines: the sums filled from its stored lines, and the triggers that keep
// them. $T the table, $G and $K its weight and count columns, $S the sums' prefix in
// `lot_toplamlari`, $A the name of its triggers. A line counts when it is bound to a lot and
// has a quantity.
const char* ADIM_7_SATIRLAR = R"SQL(
INSERT INTO lot_toplamlari (company_id, lot_id, $S_gram, $S_gram_n, $S_koli, $S_koli_n)
  SELECT company_id, lot_id, sum($G), count($G), sum($K), count($K) FROM $T
  WHERE lot_id IS NOT NULL GROUP BY company_id, lot_id HAVING count($G) + count($K) > 0
  ON CONFLICT(company_id, lot_id) DO UPDATE SET $S_gram=excluded.$S_gram, $S_gram_n=excluded.$S_gram_n,
    $S_koli=excluded.$S_koli, $S_koli_n=excluded.$S_koli_n;
CREATE TRIGGER $A_toplama_girince AFTER INSERT ON $T
  WHEN NEW.lot_id IS NOT NULL AND (NEW.$G IS NOT NULL OR NEW.$K IS NOT NULL)
BEGIN
  $EKLE
END;
CREATE TRIGGER $A_toplamdan_cikinca AFTER DELETE ON $T
  WHEN OLD.lot_id IS NOT NULL AND (OLD.$G IS NOT NULL OR OLD.$K IS NOT NULL)
BEGIN
  $CIKAR
END;
CREATE TRIGGER $A_toplami_degisince AFTER UPDATE OF company_id, lot_id, $G, $K ON $T
BEGIN
  $CIKAR
  $EKLE
END;
)SQL";

// A line's quantities out of its lot's sums (the row goes when nothing is left in it).
const char* ADIM_7_CIKAR = R"SQL(UPDATE lot_toplamlari SET
      $S_gram=CASE WHEN OLD.$G IS NULL THEN $S_gram WHEN $S_gram_n=1 THEN NULL ELSE $S_gram - OLD.$G END,
      $S_gram_n=$S_gram_n - (OLD.$G IS NOT NULL),
      $S_koli=CASE WHEN OLD.$K IS NULL THEN $S_koli WHEN $S_koli_n=1 THEN NULL ELSE $S_koli - OLD.$K END,
      $S_koli_n=$S_koli_n - (OLD.$K IS NOT NULL)
    WHERE OLD.lot_id IS NOT NULL AND company_id=OLD.company_id AND lot_id=OLD.lot_id;
  DELETE FROM lot_toplamlari WHERE OLD.lot_id IS NOT NULL AND company_id=OLD.company_id AND lot_id=OLD.lot_id
    AND satilan_gram_n=0 AND satilan_koli_n=0 AND fire_gram_n=0 AND fire_koli_n=0;)SQL";

// A line's quantities into its lot's sums.
const char* ADIM_7_EKLE = R"SQL(INSERT INTO lot_toplamlari (company_id, lot_id, $S_gram, $S_gram_n, $S_koli, $S_koli_n)
    SELECT NEW.company_id, NEW.lot_id, NEW.$G, NEW.$G IS NOT NULL, NEW.$K, NEW.$K IS NOT NULL
    WHERE NEW.lot_id IS NOT NULL AND (NEW.$G IS NOT NULL OR NEW.$K IS NOT NULL)
    ON CONFLICT(company_id, lot_id) DO UPDATE SET
      $S_gram=CASE WHEN excluded.$S_gram IS NULL THEN $S_gram ELSE coalesce($S_gram, 0) + excluded.$S_gram END,
      $S_gram_n=$S_gram_n + excluded.$S_gram_n,
      $S_koli=CASE WHEN excluded.$S_koli IS NULL THEN $S_koli ELSE coalesce($S_koli, 0) + excluded.$S_koli END,
      $S_koli_n=$S_koli_n + excluded.$S_koli_n;)SQL";

const char* adim_7()
{
    static const QByteArray adim = [] {
        auto satirlar = [](const char* tablo, const char* gram, const char* koli, const char* onek, const char* ad) {
            QString m = QString::fromUtf8(ADIM_7_SATIRLAR);
            m.replace(QLatin1String("$EKLE"), QString::fromUtf8(ADIM_7_EKLE)).replace(QLatin1String("$CIKAR"), QString::fromUtf8(ADIM_7_CIKAR));
            return m.replace(QLatin1String("$T"), QLatin1String(tablo))
                .replace(QLatin1String("$G"), QLatin1String(gram))
                .replace(QLatin1String("$K"), QLatin1String(koli))
                .replace(QLatin1String("$S"), QLatin1String(onek))
                .replace(QLatin1String("$A"), QLatin1String(ad));
        };
        return (QString::fromUtf8(ADIM_7_TABLO) + satirlar("satis_kalemleri", "net_gram", "koli_sayisi", "satilan", "satis_kalemi")
                + satirlar("fireler", "kilo_gram", "koli_sayisi", "fire", "fire"))
            .toUtf8();
    }();
    return adim.constData();
}

// Step 8: a card create whose body carries secrets (a user's password and PIN) keeps a salted
// digest of them with its request record, never the secrets: a repeat is judged by what the
// first request carried, not by the user's secrets of today.
const char* ADIM_8 = R"SQL(
ALTER TABLE istek_kayitlari ADD COLUMN gizli_ozet TEXT;
)SQL";

// Step 9: the account movement list reads both ledgers of a company newest first along an
// index each (a cash movement written before its ordering stamp existed orders by its
// creation time, the expression the list sorts by), instead of sorting the whole history.
// A sale's lines carry their lot with what the stock movement report shows of them, so the
// report reads them from the index alone in the sales' order. The audit log lists a business's
// newest entries first from an index in write order, stopping at its limit, instead of
// sorting every entry of the business.
const char* ADIM_9 = R"SQL(
CREATE INDEX denetim_sirasi ON denetim_kaydi(tenant_id);
CREATE INDEX cari_kaydi_defter ON cari_kayitlari(company_id, tarih, sira_zamani);
CREATE INDEX kasa_hareketi_defter ON kasa_hareketi(company_id, tarih, coalesce(sira_zamani, substr(olusturma_tarihi,1,23) || '#0'));
DROP INDEX satis_kalem_gun;
CREATE INDEX satis_kalem_gun ON satis_kalemleri(fatura_id, sira, lot_parti_no, oksuz_parti_no, stock_item_id, koli_sayisi, net_gram, fiyat, tutar_kurus, lot_id);
)SQL";

// Step 10: the bell counts the sales waiting for a price, a handful among a hundred thousand:
// a partial index finds them (and the oldest date) without reading the rest.
const char* ADIM_10 = R"SQL(
CREATE INDEX satis_fiyat_bekleyen ON satis_faturalari(company_id, tarih, period_id) WHERE fiyat_bekliyor=1;
)SQL";

// Step 11: the account movement list reads the lot numbers of every sale of the company in
// one pass, each sale's lines together in line order, from an index alone, instead of a
// search of the lines per sale.
const char* ADIM_11 = R"SQL(
CREATE INDEX satis_kalem_defter ON satis_kalemleri(company_id, fatura_id, sira, lot_parti_no, oksuz_parti_no);
)SQL";

// Step 12: the lot report reads the sales lines of its lots (a period's: a hundred thousand)
// from an index alone, by lot, instead of a search of the table per line.
const char* ADIM_12 = R"SQL(
CREATE INDEX satis_kalem_lot_raporu ON satis_kalemleri(lot_id, fatura_id, sira, koli_sayisi, net_gram, fiyat, tutar_kurus, matrah_kurus, stock_item_id);
)SQL";

// Step 13: the period summary walks every lot of the company with only what it sums of each,
// in id order beside the sums kept per lot: an index of a third of the width of the lot list's.
const char* ADIM_13 = R"SQL(
CREATE INDEX lot_ozeti ON lotlar(company_id, id, fatura_id, olcum, gelen_gram, gelen_koli);
)SQL";

// The upgrade steps, oldest first: step i brings a database from version i to i + 1.
const QList<const char*>& adimlar()
{
    static const QList<const char*> l{ADIM_1, ADIM_2, ADIM_3, ADIM_4, ADIM_5, ADIM_6, adim_7(), ADIM_8, ADIM_9, ADIM_10, ADIM_11, ADIM_12, ADIM_13};
    return l;
}

} // namespace sema_ic

namespace sema {

int surum() { return int(sema_ic::adimlar().size()); }

void kur(Veritabani& db)
{
    db.calistir(QStringLiteral("CREATE TABLE IF NOT EXISTS ayar (anahtar TEXT PRIMARY KEY, deger TEXT)"));
    const auto s = metin_degeri(db, QStringLiteral("SELECT deger FROM ayar WHERE anahtar='sema_surumu'"));
    int mevcut = s ? s->toInt() : 0;
    if (mevcut > surum())
        throw YeniSurumHatasi("veritabanı bu programdan yeni bir sürümle yazılmış (şema " + std::to_string(mevcut) + ")");
    if (mevcut == surum())
        return;
    Islem t(db);
    for (int i = mevcut; i < surum(); ++i)
        db.calistir(QString::fromUtf8(sema_ic::adimlar().at(i)));
    yurut(db, QStringLiteral("INSERT OR REPLACE INTO ayar (anahtar, deger) VALUES ('sema_surumu', ?)"), {QString::number(surum())});
    t.onayla();
}

QStringList veri_tablolari(Veritabani& db)
{
    QStringList l;
    Sorgu s(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' AND name<>'ayar'"));
    while (s.adim())
        l << s.metin(0);
    return l;
}

} // namespace sema
