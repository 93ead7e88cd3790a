/*
 * Checks bicimle's placeholder filling. Each {name} is replaced by its value in one pass, and
 * inserted text such as "{b}" is not scanned again. Unknown names, an empty name and an unclosed
 * brace stay as written, and a "%1" inside a value passes through unchanged.
 */
#include "app/dil/bicimle.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace test_bicimle {

struct BicimDurumu {
    const char* ad;
    QString kalip;
    QString sonuc;
};

class BicimleTest : public testing::TestWithParam<BicimDurumu> {};

// Values: a = "{b}", b = "x%1", c = "" (empty).
TEST_P(BicimleTest, InsertsEveryValueInOnePass) {
    const auto& d = GetParam();
    EXPECT_EQ(
        bicimle(d.kalip, {{u"a", QStringLiteral("{b}")}, {u"b", QStringLiteral("x%1")}, {u"c", QString()}}),
        d.sonuc);
}

// In "{{b}}" only the inner {b} is a placeholder, and the outer braces are kept, giving "{x%1}".
INSTANTIATE_TEST_SUITE_P(
    Durumlar, BicimleTest,
    testing::Values(BicimDurumu{"inserted_braces_not_rescanned", "{a} and {b}", "{b} and x%1"},
                    BicimDurumu{"percent_sign_kept", "%{b}%", "%x%1%"},
                    BicimDurumu{"empty_value_gives_nothing", "Resume · {c}", "Resume · "},
                    BicimDurumu{"unknown_name_kept", "{d} {b}", "{d} x%1"},
                    BicimDurumu{"unclosed_brace_kept", "{b} {a", "x%1 {a"},
                    BicimDurumu{"doubled_braces", "{{b}}", "{x%1}"},
                    BicimDurumu{"same_name_twice", "{b}{b}", "x%1x%1"}, BicimDurumu{"empty_name", "{}", "{}"},
                    BicimDurumu{"no_placeholder", "plain text", "plain text"},
                    BicimDurumu{"empty_template", "", ""}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

} // namespace test_bicimle
} // namespace zarvo
