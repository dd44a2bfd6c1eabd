#pragma once
// Every path group registers its paths here. A new group is one yol_*.cpp file with its
// registration function, declared below and called from yollari_kaydet.

class Sunucu;
class Yonlendirici;

void yollari_kaydet(Sunucu& s);

void sistem_yollari(Yonlendirici& y);       // yol_sistem.cpp: health, releases, error reports, notifications
void test_kontrol_yollari(Yonlendirici& y);  // yol_test.cpp: "/_test/..." (only with --test-controls)
