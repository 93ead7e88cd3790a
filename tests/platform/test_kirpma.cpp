#include "platform/kirpma.h"

#include <gtest/gtest.h>

namespace test_kirpma {

using zarvo::gizliBilgiyiKirp;
using zarvo::gizliDegerleriBildir;

struct KirpmaDurumu {
    const char* girdi;
    const char* beklenen;
};

class Kirpma : public ::testing::TestWithParam<KirpmaDurumu> {};

TEST_P(Kirpma, HesapBilgisiMetneUlasmaz) {
    EXPECT_EQ(gizliBilgiyiKirp(QString::fromUtf8(GetParam().girdi)).toStdString(), GetParam().beklenen);
}

INSTANTIATE_TEST_SUITE_P(
    Adresler, Kirpma,
    ::testing::Values(
        KirpmaDurumu{"no address here", "no address here"},
        KirpmaDurumu{"http://ali:gizli@example.com:8080/a.m3u", "http://***@example.com:8080/a.m3u"},
        KirpmaDurumu{"GET http://h.tv/player_api.php?username=ali&password=p1 failed",
                     "GET http://h.tv/player_api.php?*** failed"},
        KirpmaDurumu{"https://h.tv/live/ali/p1/123.ts", "https://h.tv/live/***/***/123.ts"},
        KirpmaDurumu{"http://h.tv/movie/ali/p1/55.mkv and http://h.tv/series/ali/p1/7.mp4",
                     "http://h.tv/movie/***/***/55.mkv and http://h.tv/series/***/***/7.mp4"},
        KirpmaDurumu{"http://h.tv/timeshift/ali/p1/60/2024-01-01:10-00/9.ts",
                     "http://h.tv/timeshift/***/***/60/2024-01-01:10-00/9.ts"},
        KirpmaDurumu{"http://h.tv:8000/ali/p1/123", "http://h.tv:8000/***/***/123"},
        // the short form with the sentence's punctuation after it, a trailing "/", another address
        KirpmaDurumu{"failed: http://h.tv/usr7/pw9/1234.", "failed: http://h.tv/***/***/1234."},
        KirpmaDurumu{"(http://h.tv/usr7/pw9/1234)", "(http://h.tv/***/***/1234)"},
        KirpmaDurumu{"url=http://h.tv/usr7/pw9/1234; next", "url=http://h.tv/***/***/1234; next"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234,http://h2.tv/usr7/pw9/55.ts",
                     "http://h.tv/***/***/1234,http://h2.tv/***/***/55.ts"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234/", "http://h.tv/***/***/1234/"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234.ts!", "http://h.tv/***/***/1234.ts!"},
        // the stream id ends where a player's options or request headers start
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234;x=1", "http://h.tv/***/***/1234;x=1"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234;reason=timeout", "http://h.tv/***/***/1234;reason=timeout"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234.ts;a=1", "http://h.tv/***/***/1234.ts;a=1"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234|User-Agent=x", "http://h.tv/***/***/1234|User-Agent=x"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234&x", "http://h.tv/***/***/1234&x"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234.ts:0", "http://h.tv/***/***/1234.ts:0"},
        KirpmaDurumu{"Failed to open http://127.0.0.1:1/usr7/pw9/1234.ts|User-Agent=VLC.",
                     "Failed to open http://127.0.0.1:1/***/***/1234.ts|User-Agent=VLC."},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234.ts|User-Agent=Mozilla/5.0 (X11)",
                     "http://h.tv/***/***/1234.ts|User-Agent=Mozilla/5.0 (X11)"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234abc", "http://h.tv/usr7/pw9/1234abc"},
        KirpmaDurumu{"http://h.tv/usr7/pw9/1234.abcdef", "http://h.tv/usr7/pw9/1234.abcdef"},
        // HLS segments of a live stream: token, user and password
        KirpmaDurumu{"http://h.tv:80/hlsr/a1b2c3d4/usr7/pw9/1234/170000/1.ts",
                     "http://h.tv:80/hlsr/***/***/***/1234/170000/1.ts"},
        KirpmaDurumu{"'rtmp://u:p@h/app/stream'", "'rtmp://***@h/app/stream'"},
        KirpmaDurumu{"http://h.tv/channels/news/index.m3u8", "http://h.tv/channels/news/index.m3u8"},
        KirpmaDurumu{"http://h.tv/#frag", "http://h.tv/?***"},
        // user info up to the last "@": passwords with "@", "/", blanks and quotes
        KirpmaDurumu{"http://ali:p@ss@h.tv/a.m3u", "http://***@h.tv/a.m3u"},
        KirpmaDurumu{"http://ali:pa/ss@h.tv/a.m3u", "http://***@h.tv/a.m3u"},
        KirpmaDurumu{"failed: http://ali:pa ss@h.tv/a.m3u (404)", "failed: http://***@h.tv/a.m3u (404)"},
        KirpmaDurumu{"http://ali:pa\"ss@h.tv/a", "http://***@h.tv/a"},
        KirpmaDurumu{"http://token@h.tv/a", "http://***@h.tv/a"},
        KirpmaDurumu{"http://a:b@h1/x and http://c:d@h2/y", "http://***@h1/x and http://***@h2/y"},
        // account segments behind a path prefix
        KirpmaDurumu{"http://h.tv/xc/live/ali/p1/1.ts", "http://h.tv/xc/live/***/***/1.ts"},
        KirpmaDurumu{"http://h.tv:8080/panel/a/MOVIE/ali/p1/5.mkv",
                     "http://h.tv:8080/panel/a/MOVIE/***/***/5.mkv"},
        // named values and tokens outside any address
        KirpmaDurumu{"body username=ali&password=p1&token=t0k; next",
                     "body username=***&password=***&token=***; next"},
        KirpmaDurumu{"{\"Authorization\": \"Bearer abc.DEF-12/3=\"}", "{\"Authorization\": \"Bearer ***\"}"},
        KirpmaDurumu{"form username%3Dali%26password%3Dp1", "form username%3D***%26password%3D***"},
        // percent-encoded addresses
        KirpmaDurumu{"u=http%3A%2F%2Fali%3Ap1%40h.tv%2Flive%2Fali%2Fp1%2F1.ts&x=1",
                     "u=http%3A%2F%2F***%40h.tv%2Flive%2F***%2F***%2F1.ts&x=1"},
        KirpmaDurumu{"http%3a%2f%2fh.tv%2fget.php%3fusername%3Dali%26password%3Dp1",
                     "http%3a%2f%2fh.tv%2fget.php%3F***"},
        // JSON-escaped addresses
        KirpmaDurumu{R"({"url":"http:\/\/ali:p1@h.tv\/live\/ali\/p1\/1.ts"})",
                     R"({"url":"http:\/\/***@h.tv\/live\/***\/***\/1.ts"})"},
        KirpmaDurumu{R"({"url":"http:\/\/h.tv\/get.php?username=ali&password=p1","n":1})",
                     R"({"url":"http:\/\/h.tv\/get.php?***","n":1})"},
        // no scheme, UNC paths
        KirpmaDurumu{"open //ali:p1@h.tv/x.m3u", "open //***@h.tv/x.m3u"},
        KirpmaDurumu{R"(\\ali:p1@nas\iptv\liste.m3u)", R"(\\***@nas\iptv\liste.m3u)"},
        KirpmaDurumu{R"(file "\\nas\live\ali\p1\1.ts")", R"(file "\\nas\live\***\***\1.ts")"},
        KirpmaDurumu{R"(C:\\Users\\x and a\\b)", R"(C:\\Users\\x and a\\b)"}));

TEST(BilinenGizliler, DuzYuzdeVeJsonBicimleriKirpilirGeriCekilinceKalir) {
    const QString parola = QStringLiteral("pa ss/ş\"1");
    gizliDegerleriBildir(QStringLiteral("deneme"),
                         {parola, QStringLiteral("k3y-ABCDEF"), QStringLiteral("ab")});
    const struct {
        const char* girdi;
        const char* beklenen;
    } durumlar[] = {
        {"hata: pa ss/ş\"1 x", "hata: *** x"},       {"a=pa%20ss%2F%C5%9F%221", "a=***"},
        {"a=pa%20ss%2f%c5%9f%221", "a=***"},         {"a=pa+ss%2F%C5%9F%221", "a=***"},
        {R"({"p":"pa ss/ş\"1"})", R"({"p":"***"})"}, {R"({"p":"pa ss\/\u015f\"1"})", R"({"p":"***"})"},
        {"key k3y-ABCDEF, ab", "key ***, ab"},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(gizliBilgiyiKirp(QString::fromUtf8(d.girdi)).toStdString(), d.beklenen) << d.girdi;
    }
    gizliDegerleriBildir(QStringLiteral("deneme"), {});
    EXPECT_EQ(gizliBilgiyiKirp(QStringLiteral("key k3y-ABCDEF")), QStringLiteral("key k3y-ABCDEF"));
}

} // namespace test_kirpma
