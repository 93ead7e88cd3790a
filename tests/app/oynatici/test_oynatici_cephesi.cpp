#include "platform/gorev.h"
#include "tests/app/oynatici/sahte_oynatici.h"
#include "tests/ortak/test_yardim.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zarvo::test {
namespace {

TEST(OynaticiCephesi, OpensOnlyNetworkStreamsAndVouchedFiles) {
    const std::vector<std::pair<QString, bool>> tablo{
        {"http://h.tv/a.m3u8", true},   {"HTTPS://h.tv/a", true},
        {"rtmp://h.tv/app", true},      {"rtmps://h.tv/app", true},
        {"rtsp://h.tv/s", true},        {"rtsps://h.tv/s", true},
        {"rtp://239.0.0.1:5000", true}, {"udp://239.0.0.1:1234", true},
        {"srt://h.tv:9000", true},      {"file:///etc/passwd", false},
        {"/etc/passwd", false},         {"av://lavfi:sine", false},
        {"lavfi://sine", false},        {"edl://a;b", false},
        {"memory://abc", false},        {"fd://3", false},
        {"http:///nohost", false},      {"", false},
        {"/indirilen/film.mp4", true},  {"../indirilen/film.mp4", false},
    };
    SahteOynatici o;
    o.yerelDosyaOnayiAta([](const QString& yol) { return yol == "/indirilen/film.mp4"; });
    for (const auto& [adres, acilir] : tablo) {
        QSignalSpy hatalar(&o, &Oynatici::hataIletisi);
        const auto onceki = o.acilanlar().size();
        EXPECT_EQ(tamamla(o.ac(adres)), acilir) << adres.toStdString();
        EXPECT_EQ(o.acilanlar().size(), onceki + (acilir ? 1 : 0)) << adres.toStdString();
        EXPECT_EQ(hatalar.size(), acilir ? 0 : 1) << adres.toStdString();
    }
    // A refused open also stops what played before it.
    EXPECT_EQ(o.komutlar.back().value("name"), "stop");
}

TEST(OynaticiCephesi, StartPositionAsNamedOption) {
    SahteOynatici o;
    ASSERT_TRUE(tamamla(o.ac("http://h.tv/film.mp4", 595.0)));
    const auto komut = o.komutlar.back();
    EXPECT_EQ(komut.value("flags"), "replace");
    EXPECT_EQ(komut.value("options").toMap().value("start"), "595.000");
}

TEST(OynaticiCephesi, LateEventsOfAReplacedFileAreDropped) {
    SahteOynatici o;
    QSignalSpy konumlar(&o, &Oynatici::konumDegisti);
    QSignalSpy sonlar(&o, &Oynatici::dosyaSonu);
    QSignalSpy hatalar(&o, &Oynatici::hataIletisi);
    ASSERT_TRUE(tamamla(o.ac("http://h.tv/eski.mp4")));
    ASSERT_TRUE(bekle([&] { return o.yeniDosyada(); }));
    o.ozellik("time-pos", 3000.0);
    EXPECT_EQ(konumlar.size(), 1);
    const qint64 eskiGiris = o.sonGiris();

    o.kendiliginden = false;
    ASSERT_TRUE(tamamla(o.ac("http://h.tv/yeni.mp4")));
    EXPECT_FALSE(o.yeniDosyada());
    // The old film goes on reporting until the new one starts: none of it passes.
    o.ozellik("time-pos", 3010.0);
    o.ozellik("duration", 6000.0);
    o.dosyaBitir(BitisNedeni::son, {}, eskiGiris);
    o.dosyaBitir(BitisNedeni::hata, "old error", eskiGiris);
    EXPECT_EQ(konumlar.size(), 1);
    EXPECT_EQ(sonlar.size(), 0);
    EXPECT_EQ(hatalar.size(), 0);
    EXPECT_FALSE(o.konum());

    o.dosyaBaslat();
    o.ozellik("time-pos", 3020.0); // started, not loaded yet
    EXPECT_EQ(konumlar.size(), 1);
    o.dosyaYukle();
    o.ozellik("time-pos", 1.5);
    EXPECT_EQ(konumlar.size(), 2);
    EXPECT_EQ(konumlar.back().at(0).toDouble(), 1.5);
    o.dosyaBitir(BitisNedeni::son);
    EXPECT_EQ(sonlar.size(), 1);
}

TEST(OynaticiCephesi, ValuesAreReadAgainWhenAFileLoads) {
    SahteOynatici o;
    o.ozellikler.insert("duration", "5400");
    o.ozellikler.insert("time-pos", "12");
    o.ozellikler.insert("vid", "no");
    QSignalSpy sureler(&o, &Oynatici::sureDegisti);
    ASSERT_TRUE(tamamla(o.ac("http://h.tv/a.mp4")));
    ASSERT_TRUE(bekle([&] { return o.videoVar().has_value(); }));
    // The library would not repeat a duration equal to the previous file's: the read gives it.
    ASSERT_EQ(sureler.size(), 1);
    EXPECT_EQ(o.sure(), 5400.0);
    EXPECT_EQ(o.konum(), 12.0);
    EXPECT_EQ(o.videoVar(), false);
}

// A player that goes cancels its waits: each waiting coroutine ends from the event loop and
// nothing after its await runs (it would touch the player).
TEST(OynaticiCephesi, WaitsAreCancelledWhenThePlayerGoes) {
    auto o = std::make_unique<SahteOynatici>();
    o->kendiliginden = false;
    bool sonrasi = false;
    auto oku = [&](Oynatici& oy) -> QCoro::Task<> {
        co_await oy.sayiOku("time-pos");
        sonrasi = true;
    };
    auto gorev = oku(*o);
    o.reset();
    EXPECT_FALSE(gorev.isReady());
    EXPECT_THROW(tamamla(std::move(gorev)), BeklemeIptali);
    EXPECT_FALSE(sonrasi);
}

} // namespace
} // namespace zarvo::test
