#include "json_uyeleri.h"

#include <QString>
#include <simdjson.h>
#include <string_view>

namespace {

namespace sj = simdjson::dom;

bool deger_oku(const sj::element& e, QJsonValue& sonuc)
{
    switch (e.type()) {
    case sj::element_type::STRING: {
        const std::string_view m = e.get_string().value_unsafe();
        sonuc = QString::fromUtf8(m.data(), qsizetype(m.size()));
        return true;
    }
    case sj::element_type::INT64:
        sonuc = QJsonValue(qint64(e.get_int64().value_unsafe()));   // kept whole, as Qt's reader keeps it
        return true;
    case sj::element_type::UINT64:   // beyond 64 signed bits: Qt's reader makes it a double
    case sj::element_type::DOUBLE:
        sonuc = e.get_double().value_unsafe();
        return true;
    case sj::element_type::BOOL:
        sonuc = e.get_bool().value_unsafe();
        return true;
    case sj::element_type::NULL_VALUE:
        sonuc = QJsonValue(QJsonValue::Null);
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<QList<QJsonValue>> json_uyeleri::oku(const QByteArray& metin, QLatin1String liste, const QList<QLatin1String>& uyeler)
{
    // The document parser (not the on-demand one): it picks the processor's fastest code when
    // it runs, and checks the whole text.
    sj::parser ayristirici;
    sj::element kok;
    if (ayristirici.parse(metin.constData(), size_t(metin.size())).get(kok))
        return std::nullopt;
    sj::object nesne;
    if (kok.get_object().get(nesne))
        return std::nullopt;
    const std::string_view liste_adi(liste.data(), size_t(liste.size()));
    const qsizetype n = uyeler.size();
    QList<QJsonValue> sonuc;
    for (const sj::key_value_pair alan : nesne) {
        if (alan.key != liste_adi)
            continue;
        // A repeated list member: Qt's reader keeps the last.
        sonuc.clear();
        sj::array dizi;
        if (alan.value.get_array().get(dizi))
            return std::nullopt;
        sonuc.reserve(qsizetype(dizi.size()) * n);
        for (const sj::element oge : dizi) {
            sj::object o;
            if (oge.get_object().get(o))
                return std::nullopt;
            const qsizetype bas = sonuc.size();
            for (qsizetype j = 0; j < n; ++j)
                sonuc.append(QJsonValue(QJsonValue::Undefined));
            for (const sj::key_value_pair uye : o) {
                for (qsizetype j = 0; j < n; ++j) {
                    if (uye.key == std::string_view(uyeler.at(j).data(), size_t(uyeler.at(j).size()))) {
                        if (!deger_oku(uye.value, sonuc[bas + j]))
                            return std::nullopt;
                        break;
                    }
                }
            }
        }
    }
    return sonuc;   // no list member: no rows, as Qt's reader gives
}
