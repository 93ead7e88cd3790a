#include "app/veri/oynatici_secenekleri.h"

#include <gtest/gtest.h>

namespace {

using namespace zarvo;

TEST(OynaticiSecenegiGecerli, DuzAdlarGecerDosyaKodVeCikisAdlariReddedilir) {
    const struct {
        const char* ad;
        bool gecerli;
    } durumlar[] = {
        {"demuxer-max-bytes", true},
        {"hwdec", true},
        {"profile", true},
        {"vd-lavc-threads", true},
        {"network-timeout", true},
        {"cache", true},
        {"sub-ass-override", true},
        {"osd-level", true},
        {"Hwdec", false},
        {"-cache", false},
        {"o", false},
        {"of", false},
        {"", false},
        {"hw dec", false},
        // the Part's words
        {"cache-dir", false},
        {"log-file", false},
        {"input-ipc-server", false},
        {"stream-record", false},
        {"cookies", false},
        {"config-dir", false},
        {"include", false},
        {"scripts", false},
        {"screenshot-template", false},
        {"watch-later-options", false},
        {"http-proxy", false},
        {"icc-profile", false},
        {"dump-stats", false},
        {"ytdl-raw-options", false},
        // filter graphs, raw FFmpeg options, shaders, lookup tables
        {"vf", false},
        {"af", false},
        {"vf-add", false},
        {"lavfi-complex", false},
        {"demuxer-lavf-o", false},
        {"stream-lavf-o", false},
        {"vd-lavc-o", false},
        {"demuxer-lavf-o-append", false},
        {"glsl-shaders", false},
        {"glsl-shader", false},
        {"lut", false},
        {"target-lut", false},
        // scripts, playlists and input
        {"load-scripts", false},
        {"load-unsafe-playlists", false},
        {"osc", false},
        {"access-references", false},
        {"playlist", false},
        {"input-commands", false},
        {"sub-ass-styles", false},
        // outputs, devices, trust, writing
        {"ao", false},
        {"vo", false},
        {"ao-pcm-file", false},
        {"vo-image-outdir", false},
        {"audio-device", false},
        {"dvd-device", false},
        {"wid", false},
        {"tls-verify", false},
        {"cache-on-disk", false},
        {"save-position-on-quit", false},
        {"resume-playback", false},
        // anchored: only whole names match
        {"vfx", true},
        {"avo", true},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(oynaticiSecenegiGecerli(QString::fromUtf8(d.ad)), d.gecerli) << d.ad;
    }
    EXPECT_TRUE(oynaticiSecenegiGecerli(QString(48, QLatin1Char('a'))));
    EXPECT_FALSE(oynaticiSecenegiGecerli(QString(49, QLatin1Char('a'))));
}

TEST(OynaticiSecenekleri, SiraKorunurGecersizlerVeUygunsuzDegerlerDusurulur) {
    const SiraliMetinHaritasi ayar{{"demuxer-max-bytes", "64MiB"},
                                   {"cache-dir", "C:\\x"},
                                   {"Hwdec", "auto"},
                                   {"profile", "fast"},
                                   {"hwdec", ""},
                                   {"cache", QString(200, 'y')},
                                   {"cache-secs", QString(201, 'y')}};
    EXPECT_EQ(oynaticiSecenekleri(ayar, {}),
              (SiraliMetinHaritasi{
                  {"demuxer-max-bytes", "64MiB"}, {"profile", "fast"}, {"cache", QString(200, 'y')}}));
    EXPECT_EQ(oynaticiSecenekleri({}, {}), SiraliMetinHaritasi{});
}

TEST(OynaticiSecenekleri, DerlemeSecenekleriAyniAdiEzerYeniAdSonaEklenir) {
    const SiraliMetinHaritasi ayar{{"hwdec", "auto"}, {"cache", "yes"}};
    EXPECT_EQ(oynaticiSecenekleri(ayar, QStringLiteral(" hwdec = no ,bozuk, vo=gpu,network-timeout=30=x,")),
              (SiraliMetinHaritasi{{"hwdec", "no"}, {"cache", "yes"}, {"network-timeout", "30=x"}}));
}

TEST(OynaticiHatalari, ListelerBuyukKucukHarfeDuyarliParcaArar) {
    EXPECT_TRUE(oynaticiHatasiGecici(QStringLiteral("[ffmpeg] Error decoding video frame 12")));
    EXPECT_FALSE(oynaticiHatasiGecici(QStringLiteral("error decoding video")));
    EXPECT_TRUE(oynaticiHatasiZararsiz(QStringLiteral("stream: Cannot seek in this stream.")));
    EXPECT_FALSE(oynaticiHatasiZararsiz(QStringLiteral("Error decoding audio")));
    EXPECT_FALSE(oynaticiHatasiGecici(QStringLiteral("Failed to create file cache")));
}

} // namespace
