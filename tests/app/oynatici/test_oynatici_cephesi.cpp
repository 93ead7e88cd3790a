#include "platform/gorev.h"
#include "tests/app/oynatici/sahte_oynatici.h"
#include "tests/ortak/test_yardim.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace zarvo::test {
namespace test_oynatici_cephesi {

// A downloads folder with a film, and a file there that is no media.
class IndirilenKlasor {
public:
    IndirilenKlasor() {
        yaz(film(), QByteArray("\0\0\0\x10"
                               "ftypisom"
                               "\0\0\0\0",
                               16) +
                        QByteArray(100, 'v'));
        yaz(liste(), "ffconcat version 1.0\nfile film.mp4\n");
    }
    QString film() const { return _klasor.filePath("film.mp4"); }
    QString liste() const { return _klasor.filePath("liste.mp4"); }
    bool onayli(const QString& yol) const { return yol == film() || yol == liste(); }

private:
    static void yaz(const QString& yol, const QByteArray& icerik) {
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write(icerik);
    }
    QTemporaryDir _klasor;
};

TEST(OynaticiCephesi, OpensOnlyNetworkStreamsAndVouchedFiles) {
    const IndirilenKlasor indirilen;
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
        {indirilen.film(), true},       {indirilen.film() + "/../film.mp4", false},
        {indirilen.liste(), false},
    };
    SahteOynatici o;
    o.yerelDosyaOnayiAta([&](const QString& yol) { return indirilen.onayli(yol); });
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

// The open hands over the text it checked; a downloaded file may not expand into others.
TEST(OynaticiCephesi, OpensExactlyWhatItChecked) {
    const IndirilenKlasor indirilen;
    SahteOynatici o;
    o.yerelDosyaOnayiAta([&](const QString& yol) { return indirilen.onayli(yol); });
    ASSERT_TRUE(tamamla(o.ac(" http://h.tv/a.mp4\t")));
    EXPECT_EQ(o.komutlar.back().value("url"), "http://h.tv/a.mp4");
    EXPECT_FALSE(o.komutlar.back().contains("options"));
    ASSERT_TRUE(tamamla(o.ac(" " + indirilen.film() + " ", 12.0)));
    EXPECT_EQ(o.komutlar.back().value("url"), indirilen.film());
    const QVariantMap secenekler = o.komutlar.back().value("options").toMap();
    EXPECT_EQ(secenekler.value("access-references"), "no");
    EXPECT_EQ(secenekler.value("demuxer"), "lavf");
    EXPECT_EQ(secenekler.value("demuxer-lavf-format"), "mov");
    EXPECT_EQ(secenekler.value("start"), "12.000");
}

// A file may claim any duration; beyond what a duration can be, or no number at all, it is
// unknown, and so is a position like it.
TEST(OynaticiCephesi, AbsurdDurationsAndPositionsAreUnknown) {
    const std::pair<double, std::optional<double>> tablo[] = {
        {0.0, 0.0},
        {5400.5, 5400.5},
        {1e7, 1e7},
        {1e7 + 1, std::nullopt},
        {1e297, std::nullopt},
        {-3.0, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& [bildirilen, beklenen] : tablo) {
        SahteOynatici o;
        o.ozellikler.insert("duration", QString::number(bildirilen, 'g', 17));
        o.ozellikler.insert("time-pos", QString::number(bildirilen, 'g', 17));
        o.ozellikler.insert("vid", "no");
        ASSERT_TRUE(tamamla(o.ac("http://h.tv/a.mp4")));
        ASSERT_TRUE(bekle([&] { return o.videoVar().has_value(); }));
        // As read when the file loads, and as the library reports it later.
        EXPECT_EQ(o.sure(), beklenen) << bildirilen;
        EXPECT_EQ(o.konum(), beklenen) << bildirilen;
        EXPECT_EQ(tamamla(o.sayiOku("duration")), beklenen) << bildirilen;
        o.ozellik("duration", 1.0);
        o.ozellik("time-pos", 1.0);
        o.ozellik("duration", bildirilen);
        o.ozellik("time-pos", bildirilen);
        EXPECT_EQ(o.sure(), beklenen) << bildirilen;
        EXPECT_EQ(o.konum(), beklenen) << bildirilen;
    }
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

} // namespace test_oynatici_cephesi
} // namespace zarvo::test
