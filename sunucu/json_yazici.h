#pragma once
// Writing JSON text straight into a reply body: object keys in the order they are written
// (QJsonObject sorts them), and large lists without building a document first.

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QVector>
#include <cstring>
#include <functional>

class JsonYazici
{
public:
    // Objects and lists; `anahtar` names the next value inside an object.
    JsonYazici& nesne_ac();
    JsonYazici& nesne_kapat();
    JsonYazici& dizi_ac();
    JsonYazici& dizi_kapat();
    JsonYazici& anahtar(const QString& a);
    // A name of our own given as a literal (plain ASCII, nothing to escape): copied as it
    // is, without a conversion of each of the many keys of a large list.
    template <qsizetype N>
    JsonYazici& anahtar(const char (&a)[N])
    {
        return ad_yaz(a, N - 1);
    }

    JsonYazici& metin(const QString& m);
    // A text given as UTF-8 (as the database stores it), copied as it is but for escapes.
    JsonYazici& utf8(QByteArrayView m);
    JsonYazici& tam(qint64 n);
    // A whole number of units of 10^-basamak as a decimal text: sabit(1250, 2) is "12.50".
    JsonYazici& sabit(qint64 n, int basamak);
    JsonYazici& mantiksal(bool b);
    JsonYazici& bos();
    // Any Qt JSON value (its objects in Qt's key order).
    JsonYazici& deger(const QJsonValue& v);
    // A value already written as JSON text.
    JsonYazici& ham(const QByteArray& json);
    // Members of an object already written ("\"a\":1,\"b\":2", no braces), into the object
    // open now.
    JsonYazici& uyeler(QByteArrayView json);

    // anahtar(a) then the value.
    template <class T>
    JsonYazici& alan(const QString& a, const T& v)
    {
        anahtar(a);
        return deger(QJsonValue(v));
    }

    // Room for one value of at most n bytes that the caller writes itself (after the comma
    // the list or object needs): for a list of thousands of objects of one shape, written
    // with one reservation each instead of a call per member. `ham_bitir` takes the end of
    // what was written.
    char* ham_yer(qsizetype n);
    void ham_bitir(const char* son);
    // The pieces for such a value; each returns the end of what it wrote. A text takes at
    // most 6 * size + 2 bytes, a fixed-point number 24 + basamak.
    static char* utf8_yaz(char* q, QByteArrayView m);
    static char* sabit_yaz(char* q, qint64 n, int basamak);
    static char* kopyala(char* q, QByteArrayView m)
    {
        std::memcpy(q, m.data(), size_t(m.size()));
        return q + m.size();
    }

    // A writer that sends what it wrote: after `hedef` is set, `akit()` (called between rows)
    // hands the text written so far to it once it reaches a piece's size, and starts again
    // in the same memory; `bitir()` hands over the rest.
    void hedef_ver(std::function<void(const char*, qsizetype)> hedef) { hedef_ = std::move(hedef); }
    void akit()
    {
        if (hedef_ && b_.size() >= PARCA)
            gonder();
    }
    void bitir()
    {
        if (hedef_ && !b_.isEmpty())
            gonder();
    }
    static constexpr qsizetype PARCA = 64 * 1024;
    // Values of the list open now already written as JSON ("a,b,c"): with a target they go
    // on as they are (after what was written before them), without a copy into this writer.
    JsonYazici& parca(QByteArrayView json);
    // Writes from here on into this memory (emptied; its room kept): a writer made for each
    // piece of a list reuses the memory of an earlier piece.
    void bellek_ver(QByteArray&& b)
    {
        b_ = std::move(b);
        b_.resize(0);
    }

    const QByteArray& sonuc() const { return b_; }
    QByteArray al() { return std::move(b_); }
    // Room for n bytes; a large room is one given back before, or has its memory mapped at
    // once (see the definition).
    void ayir(qsizetype n);
    // A large text that was sent and is no longer needed, kept for the next large `ayir`.
    static void geri_ver(QByteArray&& metin);

    // A JSON value as compact text with the values of `gizli` keys (at any depth) written
    // as "***" (null stays null). Reads the value once; never copies it.
    static QByteArray maskeli(const QJsonValue& v, const QSet<QString>& gizli);

private:
    void gonder()
    {
        hedef_(b_.constData(), b_.size());
        b_.resize(0);   // keeps the memory
    }
    JsonYazici& ad_yaz(const char* a, qsizetype n);
    void once();   // the comma before a value in a list or an object
    void metin_yaz(const QString& m);
    void deger_yaz(const QJsonValue& v, const QSet<QString>* gizli);

    QByteArray b_;
    // One entry per open object or list: whether something was written in it already.
    QVector<bool> dolu_;
    bool anahtar_yazildi_ = false;
    std::function<void(const char*, qsizetype)> hedef_;
};
