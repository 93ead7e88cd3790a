#include "app/veri/surum_kaydi.h"

#include <gtest/gtest.h>

namespace test_surum_kaydi {

namespace {

using zarvo::Json;
using zarvo::SurumKaydi;

struct Durum {
    const char* json;
    std::optional<SurumKaydi> beklenen;
};

class SurumKaydiCozumle : public testing::TestWithParam<Durum> {};

TEST_P(SurumKaydiCozumle, AlanlariOkur) {
    EXPECT_EQ(SurumKaydi::cozumle(Json::parse(GetParam().json)), GetParam().beklenen);
}

INSTANTIATE_TEST_SUITE_P(
    Kayitlar, SurumKaydiCozumle,
    testing::Values(
        Durum{
            R"({"surum":"1.5.0","yapi":51,"adres":"https://x/p.zip","boyut":2000,"sha256":"ab12","imza":"QUJD"})",
            SurumKaydi{"1.5.0", 51, "https://x/p.zip", 2000, "ab12", "QUJD"}},
        Durum{R"({"yapi":"51","adres":"https://x/p.zip","boyut":"2000"})",
              SurumKaydi{"", 51, "https://x/p.zip", 2000, "", ""}},
        Durum{R"({"surum":1.5,"yapi":52,"adres":"https://x/p.zip","boyut":2.5})",
              SurumKaydi{"1.5", 52, "https://x/p.zip", 0, "", ""}},
        Durum{R"({"yapi":51.0,"adres":"https://x/p.zip"})", std::nullopt},
        Durum{R"({"yapi":"51 ","adres":"https://x/p.zip"})", std::nullopt},
        Durum{R"({"yapi":51})", std::nullopt}, Durum{R"({"yapi":51,"adres":null})", std::nullopt},
        Durum{R"({"yapi":0,"adres":"https://x/p.zip"})", std::nullopt},
        Durum{R"({"yapi":-3,"adres":"https://x/p.zip"})", std::nullopt},
        Durum{R"({"yapi":99999999999,"adres":"https://x/p.zip"})", std::nullopt},
        Durum{R"([{"yapi":51,"adres":"https://x/p.zip"}])", std::nullopt}, Durum{R"("51")", std::nullopt}));

} // namespace

} // namespace test_surum_kaydi
