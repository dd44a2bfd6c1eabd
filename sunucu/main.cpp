// tarvelo-sunucu: the stand-in REST server of the Tarvelo client (see README and TASARIM.md).
#include "uygulama.h"

int main(int argc, char** argv) { return sunucu_calistir(argc, argv); }
