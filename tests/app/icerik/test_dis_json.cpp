#include "app/icerik/qovi_istemcisi.h"
#include "app/icerik/xtream_istemcisi.h"
#include "app/veri/json_alan.h"
#include "app/veri/surum_kaydi.h"

#include <gtest/gtest.h>
#include <optional>

namespace test_dis_json {

using namespace zarvo;

namespace {

QByteArray icIceDizi(int derinlik) {
    return QByteArray(derinlik, '[') + QByteArray(derinlik, ']');
}

// Three readers take a field as text: Xtream's stream name, the content details' summary and the
// version record's version. A structured value there is no text (writing it out recurses once
// per level), and a body nested deeper than any answer is refused before any reader sees it.
TEST(DisJson, YapiliDegerMetinOlmaz) {
    const xtream::AkisBilgisi akis{QStringLiteral("http://p.example"), QStringLiteral("u"),
                                   QStringLiteral("p")};
    struct Satir {
        QByteArray deger;
        std::optional<QString> metin; // nullopt: the body is refused
    };
    const Satir satirlar[] = {
        {R"("Ad 1")", QStringLiteral("Ad 1")},
        {"12", QStringLiteral("12")},
        {"51.0", QStringLiteral("51.0")},
        {"true", QStringLiteral("true")},
        {"null", QString()},
        {"[]", QString()},
        {"{}", QString()},
        {R"([["a"],{"b":[1]}])", QString()},
        {icIceDizi(100'000), std::nullopt},
    };
    for (const Satir& s : satirlar) {
        const QByteArray yayinlar = R"([{"stream_id":1,"name":)" + s.deger + "}]";
        const QByteArray kunye = R"({"durum":"hazir","ozet":)" + s.deger + "}";
        const QByteArray surum = R"({"yapi":51,"adres":"https://x/p.zip","surum":)" + s.deger + "}";
        const std::string ad = s.deger.left(20).toStdString();
        if (!s.metin) {
            EXPECT_THROW(xtream::kanallar(akis, Bolum::canli, "[]", yayinlar), JsonCozmeHatasi) << ad;
            EXPECT_THROW(qovi::kunye(kunye), JsonCozmeHatasi) << ad;
            EXPECT_THROW(jsonCozumle(surum), JsonCozmeHatasi) << ad;
            continue;
        }
        const auto kanallar = xtream::kanallar(akis, Bolum::canli, "[]", yayinlar);
        ASSERT_EQ(kanallar.size(), 1u) << ad;
        EXPECT_EQ(kanallar[0].ad(), *s.metin) << ad;
        const auto bilgi = qovi::kunye(kunye);
        ASSERT_TRUE(bilgi) << ad;
        EXPECT_EQ(bilgi->ozet, *s.metin) << ad;
        const auto kayit = SurumKaydi::cozumle(jsonCozumle(surum));
        ASSERT_TRUE(kayit) << ad;
        EXPECT_EQ(kayit->surum, *s.metin) << ad;
    }

    // A value that deep made some other way is still never written out.
    Json kayit = Json::parse(R"({"yapi":51,"adres":"https://x/p.zip"})");
    Json* ic = &kayit["surum"];
    for (int i = 0; i < 100'000; ++i) {
        *ic = Json::array({Json()});
        ic = &ic->back();
    }
    const auto okunan = SurumKaydi::cozumle(kayit);
    ASSERT_TRUE(okunan);
    EXPECT_EQ(okunan->surum, QString());
}

TEST(DisJson, DerinlikSiniri) {
    EXPECT_NO_THROW(jsonCozumle(icIceDizi(enFazlaJsonDerinligi)));
    EXPECT_THROW(jsonCozumle(icIceDizi(enFazlaJsonDerinligi + 1)), JsonCozmeHatasi);
    const QByteArray nesneler = QByteArray("{\"a\":").repeated(enFazlaJsonDerinligi) + "1" +
                                QByteArray("}").repeated(enFazlaJsonDerinligi);
    EXPECT_NO_THROW(jsonCozumle(nesneler));
    EXPECT_THROW(jsonCozumle("[" + nesneler + "]"), JsonCozmeHatasi);
}

// Beside the depth, the number of values is bounded: a list of small values takes tens of bytes
// in the tree for each of its bytes, and is refused once past the bound.
TEST(DisJson, DegerSayisiSiniri) {
    const QByteArray sifirlar = "[" + QByteArray("0,").repeated(enFazlaJsonDegeri - 1) + "0]";
    EXPECT_THROW(jsonCozumle(sifirlar), JsonCozmeHatasi);
}

// Bytes that are no UTF-8 are read as U+FFFD where they stand, each malformed byte once, and
// the characters around them are kept; a leading byte-order mark is no part of the value.
TEST(DisJson, BozukUtf8YerindeDegisir) {
    const struct {
        QByteArray govde;
        const char* metin;
    } durumlar[] = {
        {"[\"a\xff"
         "b\"]",
         "a\uFFFDb"},
        {"[\"\xc3\xbc\xc3\"]", "\u00FC\uFFFD"},               // a sequence cut off at the end
        {"[\"\xe2\x82x\"]", "\uFFFD\uFFFDx"},                 // cut off before a letter
        {"[\"\xed\xa0\x80\"]", "\uFFFD\uFFFD\uFFFD"},         // a surrogate written out
        {"[\"\xc0\xaf\"]", "\uFFFD\uFFFD"},                   // an overlong "/"
        {"\xef\xbb\xbf[\"\xf0\x9f\x98\x80\"]", "\U0001F600"}, // the mark, and a 4-byte sequence
    };
    for (const auto& d : durumlar) {
        const Json deger = jsonCozumle(d.govde);
        ASSERT_TRUE(deger.is_array() && deger.size() == 1 && deger[0].is_string())
            << d.govde.toHex().toStdString();
        EXPECT_EQ(QString::fromStdString(deger[0].get<std::string>()), QString::fromUtf8(d.metin))
            << d.govde.toHex().toStdString();
    }
}

} // namespace

} // namespace test_dis_json
