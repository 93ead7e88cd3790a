#include "platform/kirpma.h"

#include <gtest/gtest.h>

using zarvo::gizliBilgiyiKirp;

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
        KirpmaDurumu{"'rtmp://u:p@h/app/stream'", "'rtmp://***@h/app/stream'"},
        KirpmaDurumu{"http://h.tv/channels/news/index.m3u8", "http://h.tv/channels/news/index.m3u8"},
        KirpmaDurumu{"http://h.tv/#frag", "http://h.tv/?***"}));
