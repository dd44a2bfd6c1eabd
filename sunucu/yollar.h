#pragma once
// Every path group registers its paths here. A new group is one yol_*.cpp file with its
// registration function, declared below and called from yollari_kaydet.

class Sunucu;
class Yonlendirici;

void yollari_kaydet(Sunucu& s);

void sistem_yollari(Yonlendirici& y);       // yol_sistem.cpp: health, releases, error reports, notifications
void oturum_yollari(Yonlendirici& y);       // yol_oturum.cpp: login, PIN login, session, password change
void kurulum_yollari(Yonlendirici& y);      // yol_kurulum.cpp: the first set-up
void sirket_yollari(Yonlendirici& y);       // yol_sirketler.cpp: companies, warehouses, periods
void kart_yollari(Yonlendirici& y);         // yol_kartlar.cpp: partner and stock cards
void kullanici_yollari(Yonlendirici& y);    // yol_kullanicilar.cpp: users
void liste_yollari(Yonlendirici& y);        // yol_listeler.cpp: defined lists
void defter_yollari(Yonlendirici& y);       // yol_defter.cpp: notebook
void log_yollari(Yonlendirici& y);          // yol_loglar.cpp: audit log and undo
void kasa_yollari(Yonlendirici& y);         // yol_kasa.cpp: cash boxes, balances, movements
void stok_yollari(Yonlendirici& y);         // yol_stok.cpp: lot stock, write-offs, stock movements
void alis_yollari(Yonlendirici& y);         // yol_alis.cpp: purchase invoices, lot report, commission posting
void satis_yollari(Yonlendirici& y);        // yol_satis.cpp: sales invoices, sales notifications
void masraf_yollari(Yonlendirici& y);       // yol_masraf.cpp: expense vouchers
void rapor_yollari(Yonlendirici& y);        // yol_raporlar.cpp: "/raporlar/..."
void devir_yollari(Yonlendirici& y);        // yol_devir.cpp: period transfer
void test_kontrol_yollari(Yonlendirici& y); // yol_test.cpp: "/_test/..." (only with --test-controls)
