/*
 * Finds and calls optional operations on a page by name, through Qt's meta-object. The lookup in
 * bul decides which form of an operation can be called, and the functions below build on its
 * answer. Calls are direct, so the operation has finished when they return. An absent operation is
 * an ordinary case with its own result, not an error.
 */
#include "kabuk/sayfa_sozlesmesi.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

namespace sayfa_sozlesmesi_ic {

enum class Bicim { Yok, Argumansiz, TamSayili };

// The callable form of the named operation: the form without an argument is preferred.
QMetaMethod bul(const QObject* sayfa, const QString& ad, Bicim& bicim)
{
    bicim = Bicim::Yok;
    QMetaMethod bulunan;
    if (!sayfa)
        return bulunan;
    const QByteArray isim = ad.toLatin1();
    const QMetaObject* mo = sayfa->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // Signals and constructors also appear in the method list and are passed over here.
        if (m.name() != isim || (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot))
            continue;
        if (m.parameterCount() == 0) {
            bicim = Bicim::Argumansiz;
            return m;
        }
        // A form with one int is only remembered while the search goes on, since a form without
        // arguments may follow. A slot declared with (int = 0) is listed by moc in both forms and
        // so ends up called without an argument.
        if (m.parameterCount() == 1 && m.parameterType(0) == QMetaType::Int && bicim == Bicim::Yok) {
            bicim = Bicim::TamSayili;
            bulunan = m;
        }
    }
    return bulunan;
}

} // namespace sayfa_sozlesmesi_ic

namespace sayfa_sozlesmesi {

using sayfa_sozlesmesi_ic::Bicim;

bool sunar_mi(const QObject* sayfa, const QString& ad)
{
    Bicim bicim;
    sayfa_sozlesmesi_ic::bul(sayfa, ad, bicim);
    return bicim != Bicim::Yok;
}

bool cagir(QObject* sayfa, const QString& ad)
{
    Bicim bicim;
    const QMetaMethod m = sayfa_sozlesmesi_ic::bul(sayfa, ad, bicim);
    if (bicim == Bicim::Argumansiz)
        return m.invoke(sayfa, Qt::DirectConnection);
    if (bicim == Bicim::TamSayili)
        return m.invoke(sayfa, Qt::DirectConnection, Q_ARG(int, 0));
    return false;
}

bool ayrilabilir(QObject* sayfa)
{
    Bicim bicim;
    const QMetaMethod m = sayfa_sozlesmesi_ic::bul(sayfa, QStringLiteral("ayrilabilir"), bicim);
    // A page with no such operation, or one that takes an int or does not return bool, cannot hold
    // the user back.
    if (bicim != Bicim::Argumansiz || m.returnType() != QMetaType::Bool)
        return true;
    // Stays true if the call itself fails.
    bool cevap = true;
    m.invoke(sayfa, Qt::DirectConnection, Q_RETURN_ARG(bool, cevap));
    return cevap;
}

bool turdan_ayril(QObject* sayfa)
{
    return cagir(sayfa, QStringLiteral("turdan_ayril"));
}

QString sirket_yenile(QObject* sayfa)
{
    for (const QString& ad : SIRKET_KANCALARI)
        if (sunar_mi(sayfa, ad)) {
            cagir(sayfa, ad);
            return ad;
        }
    return QString();
}

} // namespace sayfa_sozlesmesi
