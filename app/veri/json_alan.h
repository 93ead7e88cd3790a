#pragma once

#include "platform/hata.h"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace zarvo {

using Json = nlohmann::ordered_json;

// A text as JSON keeps it: UTF-8.
inline std::string utf8(const QString& metin) {
    return metin.toStdString();
}

// A JSON value whose type does not fit the field it is read into. The whole record read fails,
// so no half-read record is ever kept. The text names the key and the expected type, never the
// value (it may be a password).
class JsonTurHatasi : public MetinliHata {
public:
    JsonTurHatasi(QString anahtar, QString beklenen);
    QString metin() const override;
    const QString& anahtar() const { return _anahtar; }

private:
    QString _anahtar;
    QString _beklenen;
};

// A JSON answer that is no JSON at all (an error page, a cut-off body, junk around the value).
class JsonCozmeHatasi : public MetinliHata {
public:
    QString metin() const override { return QStringLiteral("JsonCozmeHatasi"); }
};

// The deepest nesting an outside body may have. Copying, comparing and writing a value recurse
// once per level, so a body nested tens of thousands deep would end the program on its stack;
// no answer we read nests beyond a handful of levels.
inline constexpr int enFazlaJsonDerinligi = 64;

// The most values (numbers, texts, lists, objects ...) an outside body may hold. A value takes
// tens of bytes in the tree against one or two in the body; the largest stream lists hold about
// 200,000 entries of 20 values.
inline constexpr qint64 enFazlaJsonDegeri = 5'000'000;

// An answer body as JSON, read from its bytes as they came, its malformed UTF-8 replaced rather
// than refused; throws JsonCozmeHatasi for a body that is no JSON, nests deeper than
// enFazlaJsonDerinligi or holds more than enFazlaJsonDegeri values. Every JSON text from outside
// is read through here.
Json jsonCozumle(const QByteArray& govde);
Json jsonCozumle(const QString& metin);

// A value as text where text is expected: a string as it stands, a number or boolean in its
// JSON notation (51.0 stays "51.0"); null, an array or an object is no text and gives nullopt,
// so a structured value from outside is never written out.
std::optional<QString> degerMetni(const Json& deger);

// Field readers over one JSON object: a missing key or a JSON null gives the default; a value of
// another type throws JsonTurHatasi. `nesne` must be an object (see nesneOlmali).
void nesneOlmali(const Json& deger, const char* anahtar);
QString metinAlani(const Json& nesne, const char* anahtar, const QString& varsayilan = {});
bool mantikAlani(const Json& nesne, const char* anahtar, bool varsayilan);
qint64 tamsayiAlani(const Json& nesne, const char* anahtar, qint64 varsayilan);
QStringList metinListesiAlani(const Json& nesne, const char* anahtar, const QStringList& varsayilan);
// The value under the key, or nullptr when it is missing or null.
const Json* alanDegeri(const Json& nesne, const char* anahtar);

} // namespace zarvo
