#include "app/veri/json_alan.h"

#include <limits>

namespace zarvo {

Json jsonCozumle(const QByteArray& govde) {
    return jsonCozumle(QString::fromUtf8(govde));
}

namespace {

// nlohmann's own tree builder, stopped at the first level too deep: the parser keeps its stack
// on the heap, so the value is refused before one that deep exists. (The parser's callback
// sees the depth too, but it rescans the enclosing array at every element's end: a list of
// 100,000 entries then reads over ten times slower.)
class SinirliAgacKurucu : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Taban = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit SinirliAgacKurucu(Json& sonuc) : Taban(sonuc, false) {}
    bool start_object(std::size_t adet) {
        return ++_derinlik <= enFazlaJsonDerinligi && Taban::start_object(adet);
    }
    bool end_object() {
        --_derinlik;
        return Taban::end_object();
    }
    bool start_array(std::size_t adet) {
        return ++_derinlik <= enFazlaJsonDerinligi && Taban::start_array(adet);
    }
    bool end_array() {
        --_derinlik;
        return Taban::end_array();
    }

private:
    int _derinlik = 0;
};

} // namespace

Json jsonCozumle(const QString& metin) {
    Json deger;
    SinirliAgacKurucu kurucu(deger);
    if (!Json::sax_parse(metin.toStdString(), &kurucu)) {
        throw JsonCozmeHatasi();
    }
    return deger;
}

std::optional<QString> degerMetni(const Json& deger) {
    if (deger.is_string()) {
        return QString::fromStdString(deger.get_ref<const std::string&>());
    }
    if (deger.is_number() || deger.is_boolean()) {
        return QString::fromStdString(deger.dump());
    }
    return std::nullopt;
}

JsonTurHatasi::JsonTurHatasi(QString anahtar, QString beklenen)
    : _anahtar(std::move(anahtar)), _beklenen(std::move(beklenen)) {}

QString JsonTurHatasi::metin() const {
    return QStringLiteral("JsonTurHatasi: \"%1\" %2 olmalı").arg(_anahtar, _beklenen);
}

void nesneOlmali(const Json& deger, const char* anahtar) {
    if (!deger.is_object())
        throw JsonTurHatasi(QString::fromUtf8(anahtar), QStringLiteral("nesne"));
}

const Json* alanDegeri(const Json& nesne, const char* anahtar) {
    const auto yer = nesne.find(anahtar);
    if (yer == nesne.end() || yer->is_null())
        return nullptr;
    return &*yer;
}

QString metinAlani(const Json& nesne, const char* anahtar, const QString& varsayilan) {
    const Json* deger = alanDegeri(nesne, anahtar);
    if (!deger)
        return varsayilan;
    if (!deger->is_string())
        throw JsonTurHatasi(QString::fromUtf8(anahtar), QStringLiteral("metin"));
    return QString::fromStdString(deger->get_ref<const std::string&>());
}

bool mantikAlani(const Json& nesne, const char* anahtar, bool varsayilan) {
    const Json* deger = alanDegeri(nesne, anahtar);
    if (!deger)
        return varsayilan;
    if (!deger->is_boolean())
        throw JsonTurHatasi(QString::fromUtf8(anahtar), QStringLiteral("doğru/yanlış"));
    return deger->get<bool>();
}

qint64 tamsayiAlani(const Json& nesne, const char* anahtar, qint64 varsayilan) {
    const Json* deger = alanDegeri(nesne, anahtar);
    if (!deger)
        return varsayilan;
    // 3600.0 is a fractional number here, not an integer; an unsigned value beyond qint64 does
    // not fit either.
    const bool sigar = deger->is_number_integer() &&
                       (!deger->is_number_unsigned() ||
                        deger->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max()));
    if (!sigar)
        throw JsonTurHatasi(QString::fromUtf8(anahtar), QStringLiteral("tamsayı"));
    return deger->get<qint64>();
}

QStringList metinListesiAlani(const Json& nesne, const char* anahtar, const QStringList& varsayilan) {
    const Json* deger = alanDegeri(nesne, anahtar);
    if (!deger)
        return varsayilan;
    if (!deger->is_array())
        throw JsonTurHatasi(QString::fromUtf8(anahtar), QStringLiteral("metin dizisi"));
    QStringList liste;
    liste.reserve(qsizetype(deger->size()));
    for (const Json& oge : *deger) {
        if (!oge.is_string())
            throw JsonTurHatasi(QString::fromUtf8(anahtar), QStringLiteral("metin dizisi"));
        liste.append(QString::fromStdString(oge.get_ref<const std::string&>()));
    }
    return liste;
}

} // namespace zarvo
