/*
 * Returns the fixed phrases for printed paper, built anew at each call; the mark comes back just
 * as the build set it, without passing through C.
 */
#include "ibare.h"

#include "ceviri.h"

QStringList rapor_ibareleri()
{
    return {C("Bu belgenin mali değeri yoktur; resmî evrak niteliği taşımaz ve hiçbir kurum önünde ibraz edilemez."),
            C("İşletme içi bilgi amaçlı anlık dökümdür — yazdırıldığı andaki kayıtları gösterir. Fatura, yasal defter ya da beyan yerine geçmez.")};
}

QString fis_ibaresi()
{
    return C("Mali değeri yoktur — fatura ya da resmî belge değildir. İşletme içi bilgi fişidir.");
}

QString marka()
{
    return MARKA;
}
