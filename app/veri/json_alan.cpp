#include "app/veri/json_alan.h"

#include <limits>

namespace zarvo {

namespace {

// The length of the well-formed UTF-8 sequence at `p`, 0 when none starts there.
int utf8Uzunlugu(const unsigned char* p, const unsigned char* son) {
    const unsigned c = p[0];
    if (c < 0x80) {
        return 1;
    }
    int uzunluk = 0;
    unsigned alt = 0x80, ust = 0xBF; // the second byte's range, narrower after some leads
    if (c >= 0xC2 && c <= 0xDF) {
        uzunluk = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        uzunluk = 3;
        alt = c == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        ust = c == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        uzunluk = 4;
        alt = c == 0xF0 ? 0x90 : 0x80;
        ust = c == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (son - p < uzunluk || p[1] < alt || p[1] > ust) {
        return 0;
    }
    for (int i = 2; i < uzunluk; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF) {
            return 0;
        }
    }
    return uzunluk;
}

// `govde` with every malformed byte replaced by U+FFFD; the bytes as they are when all are
// well-formed, so the usual body is not copied.
QByteArray utf8Onarilmis(const QByteArray& govde) {
    const auto* bas = reinterpret_cast<const unsigned char*>(govde.constData());
    const auto* son = bas + govde.size();
    const unsigned char* p = bas;
    while (p < son) {
        const int n = utf8Uzunlugu(p, son);
        if (n == 0) {
            break;
        }
        p += n;
    }
    if (p == son) {
        return govde;
    }
    QByteArray onarilan;
    onarilan.reserve(govde.size() + 16);
    onarilan.append(govde.constData(), p - bas);
    while (p < son) {
        const int n = utf8Uzunlugu(p, son);
        if (n == 0) {
            onarilan.append("\xEF\xBF\xBD");
            ++p;
        } else {
            onarilan.append(reinterpret_cast<const char*>(p), n);
            p += n;
        }
    }
    return onarilan;
}

// nlohmann's own tree builder, stopped at the first level too deep: the parser keeps its stack
// on the heap, so the value is refused before one that deep exists. (The parser's callback
// sees the depth too, but it rescans the enclosing array at every element's end: a list of
// 100,000 entries then reads over ten times slower.)
class SinirliAgacKurucu : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Taban = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit SinirliAgacKurucu(Json& sonuc) : Taban(sonuc, false) {}
    bool null() { return yeniDeger() && Taban::null(); }
    bool boolean(bool deger) { return yeniDeger() && Taban::boolean(deger); }
    bool number_integer(Json::number_integer_t deger) { return yeniDeger() && Taban::number_integer(deger); }
    bool number_unsigned(Json::number_unsigned_t deger) {
        return yeniDeger() && Taban::number_unsigned(deger);
    }
    bool number_float(Json::number_float_t deger, const Json::string_t& yazi) {
        return yeniDeger() && Taban::number_float(deger, yazi);
    }
    bool string(Json::string_t& deger) { return yeniDeger() && Taban::string(deger); }
    bool binary(Json::binary_t& deger) { return yeniDeger() && Taban::binary(deger); }
    bool start_object(std::size_t adet) {
        return yeniDeger() && ++_derinlik <= enFazlaJsonDerinligi && Taban::start_object(adet);
    }
    bool end_object() {
        --_derinlik;
        return Taban::end_object();
    }
    bool start_array(std::size_t adet) {
        return yeniDeger() && ++_derinlik <= enFazlaJsonDerinligi && Taban::start_array(adet);
    }
    bool end_array() {
        --_derinlik;
        return Taban::end_array();
    }

private:
    bool yeniDeger() { return ++_degerler <= enFazlaJsonDegeri; }

    int _derinlik = 0;
    qint64 _degerler = 0;
};

Json baytlardanCozumle(const QByteArray& utf8) {
    Json deger;
    SinirliAgacKurucu kurucu(deger);
    if (!Json::sax_parse(utf8.cbegin(), utf8.cend(), &kurucu)) {
        throw JsonCozmeHatasi();
    }
    return deger;
}

} // namespace

Json jsonCozumle(const QByteArray& govde) {
    return baytlardanCozumle(utf8Onarilmis(govde));
}

Json jsonCozumle(const QString& metin) {
    return baytlardanCozumle(metin.toUtf8());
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
