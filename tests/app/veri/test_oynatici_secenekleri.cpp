#include "app/veri/oynatici_secenekleri.h"
#include "tests/app/veri/oynatici_deger_durumlari.h"

#include <gtest/gtest.h>

namespace test_oynatici_secenekleri {

namespace {

using namespace zarvo;

TEST(OynaticiSecenegiGecerli, YalnizIzinListesindekiAsilAdlarGecer) {
    const struct {
        const char* ad;
        bool gecerli;
    } durumlar[] = {
        {"demuxer-max-bytes", true},
        {"demuxer-max-back-bytes", true},
        {"cache", true},
        {"cache-secs", true},
        {"network-timeout", true},
        {"user-agent", true},
        {"referrer", true},
        {"hwdec", true},
        {"profile", true},
        {"vd-lavc-threads", true},
        {"Hwdec", false},
        {"-cache", false},
        {"o", false},
        {"of", false},
        {"", false},
        {"hw dec", false},
        {"options/hwdec", false},
        {"file-local-options/hwdec", false},
        // names that read or write files, run code or open sockets
        {"cache-dir", false},
        {"log-file", false},
        {"input-ipc-server", false},
        {"stream-record", false},
        {"cookies", false},
        {"config-dir", false},
        {"include", false},
        {"scripts", false},
        {"script-opts", false},
        {"ytdl-raw-options", false},
        {"demuxer-lavf-o", false},
        {"glsl-shaders", false},
        {"vf", false},
        {"tls-verify", false},
        {"http-header-fields", false},
        {"vo", false},
        // older aliases the player library still resolves to such options
        {"script", false},
        {"lua-opts", false},
        {"input-unix-socket", false},
        {"opengl-shaders", false},
        {"opengl-shader-cache-dir", false},
        {"ass-styles", false},
        // harmless, but nothing a backend tunes
        {"osd-level", false},
        {"sub-ass-override", false},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(oynaticiSecenegiGecerli(QString::fromUtf8(d.ad)), d.gecerli) << d.ad;
    }
}

TEST(IzinliOynaticiSecenekleri, HerDegerSecenegininDenetiminiGecmeli) {
    for (const auto& d : test::oynaticiDegerDurumlari) {
        const SiraliMetinHaritasi tek{{QString::fromUtf8(d.ad), QString::fromUtf8(d.deger)}};
        EXPECT_EQ(izinliOynaticiSecenekleri(tek).size(), d.gecerli ? 1u : 0u) << d.ad << "=" << d.deger;
    }
    const SiraliMetinHaritasi uzun{{"user-agent", QString(200, 'y')}, {"user-agent", QString(201, 'y')}};
    EXPECT_EQ(izinliOynaticiSecenekleri(uzun), (SiraliMetinHaritasi{{"user-agent", QString(200, 'y')}}));
}

TEST(OynaticiSecenekleri, SiraKorunurGecersizlerVeUygunsuzDegerlerDusurulur) {
    const SiraliMetinHaritasi ayar{{"demuxer-max-bytes", "64MiB"},
                                   {"cache-dir", "C:\\x"},
                                   {"Hwdec", "auto"},
                                   {"profile", "fast"},
                                   {"hwdec", ""},
                                   {"cache", "maybe"}};
    EXPECT_EQ(oynaticiSecenekleri(ayar, {}),
              (SiraliMetinHaritasi{{"demuxer-max-bytes", "64MiB"}, {"profile", "fast"}}));
    EXPECT_EQ(oynaticiSecenekleri({}, {}), SiraliMetinHaritasi{});
}

TEST(OynaticiSecenekleri, DerlemeSecenekleriAyniAdiEzerYeniAdSonaEklenir) {
    const SiraliMetinHaritasi ayar{{"hwdec", "auto"}, {"cache", "yes"}};
    EXPECT_EQ(oynaticiSecenekleri(ayar, QStringLiteral(" hwdec = no ,bozuk, vo=gpu,user-agent=Zarvo=1,")),
              (SiraliMetinHaritasi{{"hwdec", "no"}, {"cache", "yes"}, {"user-agent", "Zarvo=1"}}));
}

TEST(OynaticiHatalari, ListelerBuyukKucukHarfeDuyarliParcaArar) {
    EXPECT_TRUE(oynaticiHatasiGecici(QStringLiteral("[ffmpeg] Error decoding video frame 12")));
    EXPECT_FALSE(oynaticiHatasiGecici(QStringLiteral("error decoding video")));
    EXPECT_TRUE(oynaticiHatasiZararsiz(QStringLiteral("stream: Cannot seek in this stream.")));
    EXPECT_FALSE(oynaticiHatasiZararsiz(QStringLiteral("Error decoding audio")));
    EXPECT_FALSE(oynaticiHatasiGecici(QStringLiteral("Failed to create file cache")));
}

} // namespace

} // namespace test_oynatici_secenekleri
