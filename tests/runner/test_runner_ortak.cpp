#include "runner/eklentiler.h"
#include "runner/konak_pencere.h"
#include "runner/ortak/argumanlar.h"
#include "runner/ortak/baslik_temasi.h"
#include "runner/ortak/eklenti_sirasi.h"
#include "runner/ortak/olcekleme.h"
#include "runner/ortak/pencere_kanali.h"
#include "runner/ortak/tam_ekran_stili.h"
#include "tests/ortak/test_yardim.h"

#include <QFileInfo>
#include <QLibrary>
#include <QScreen>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace zarvo {

void PrintTo(const Dikdortgen& d, std::ostream* akis) {
    *akis << d.x << "," << d.y << " " << d.genislik << "x" << d.yukseklik;
}

namespace test_runner_ortak {

TEST(DpiOlcekleme, SifiraDogruKesilir) {
    struct Durum {
        unsigned dpi;
        int konum, genislik, yukseklik;
    };
    const Durum durumlar[] = {
        {96, 10, 1280, 720},   {120, 12, 1600, 900},  // 12.5 becomes 12
        {144, 15, 1920, 1080}, {168, 17, 2240, 1260}, // 17.5 becomes 17
        {192, 20, 2560, 1440},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(dpiIleOlcekle(10, d.dpi), d.konum) << d.dpi;
        EXPECT_EQ(dpiIleOlcekle(1280, d.dpi), d.genislik) << d.dpi;
        EXPECT_EQ(dpiIleOlcekle(720, d.dpi), d.yukseklik) << d.dpi;
    }
    EXPECT_EQ(dpiIleOlcekle(-10, 120), -12);
}

// The first window on screens of every size stays on the work area.
TEST(IlkPencere, CalismaAlaninaSigar) {
    const Dikdortgen istenen{10, 10, 1280, 720};
    struct Durum {
        const char* ad;
        Dikdortgen alan;
        Dikdortgen beklenen;
    };
    const Durum durumlar[] = {
        {"a large screen: as asked", {0, 0, 1920, 1040}, {10, 10, 1280, 720}},
        {"exactly the size with its margins", {0, 0, 1300, 740}, {10, 10, 1280, 720}},
        {"a portrait screen 1080 wide", {0, 0, 1080, 1880}, {10, 10, 1060, 720}},
        {"a small screen", {0, 0, 1024, 600}, {10, 10, 1004, 580}},
        {"a task bar at the top", {0, 40, 1366, 728}, {10, 40, 1280, 720}},
        {"a low screen under a task bar", {0, 40, 1366, 600}, {10, 40, 1280, 600}},
        {"a task bar at the left", {60, 0, 1220, 800}, {60, 10, 1220, 720}},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(alanaSigdir(istenen, d.alan), d.beklenen) << d.ad;
    }
}

TEST(BaslikTemasi, AcikTemaDegerindenKoyuBaslik) {
    EXPECT_EQ(koyuBaslik(std::nullopt), std::nullopt);
    EXPECT_EQ(koyuBaslik(0u), true);
    EXPECT_EQ(koyuBaslik(1u), false);
    EXPECT_EQ(koyuBaslik(2u), false);
}

TEST(Argumanlar, Utf16danUtf8e) {
    struct Durum {
        std::u16string girdi;
        std::string beklenen;
    };
    const Durum durumlar[] = {
        {u"", ""},
        {u"--tam", "--tam"},
        {u"\u00FC\u00E7 \u20AC", "\xC3\xBC\xC3\xA7 \xE2\x82\xAC"},
        {u"\U0001F4FA", "\xF0\x9F\x93\xBA"},                     // a surrogate pair
        {std::u16string(1, char16_t(0xD83D)), ""},               // lone high surrogate
        {u"a" + std::u16string(1, char16_t(0xDC00)) + u"b", ""}, // lone low surrogate
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(utf16danUtf8(d.girdi), d.beklenen);
    }
    EXPECT_EQ(utf16danUtf8(std::u16string(40000, u'x')).size(), enUzunArguman);
}

TEST(Argumanlar, ProgramDusulurBozukOlanBosKalir) {
    EXPECT_TRUE(girisArgumanlari({}).empty());
    EXPECT_TRUE(girisArgumanlari({u"zarvo.exe"}).empty());
    auto argumanlar =
        girisArgumanlari({u"zarvo.exe", u"bir", std::u16string(1, char16_t(0xDFFF)), u"\u0131"});
    EXPECT_EQ(argumanlar, (std::vector<std::string>{"bir", "", "\xC4\xB1"}));
}

TEST(TamEkranStili, YalnizcaBelirliBitlerKalkar) {
    constexpr std::uint32_t overlapped = 0x00CF0000; // WS_OVERLAPPEDWINDOW
    EXPECT_EQ(tamEkranStili(overlapped | 0x10000000 | 0x01000000), 0x100B0000u);
    EXPECT_EQ(tamEkranStili(0xFFFFFFFF), 0xFE3BFFFFu);
    EXPECT_EQ(tamEkranGenisStili(0xFFFFFFFF), 0xFFFDFCFEu);
    EXPECT_EQ(tamEkranGenisStili(0x00000008 | 0x00000100), 0x00000008u); // WS_EX_TOPMOST stays
    EXPECT_EQ(pencere_stili::girisKonumBayraklari, 0x0220u);
    EXPECT_EQ(pencere_stili::cikisKonumBayraklari, 0x0227u);
}

class SahtePencere : public TamEkranPenceresi {
public:
    bool tamEkranMi() const override { return durum; }
    bool pencereVar() const override { return var; }
    void tamEkranaGec(bool acik) override {
        ++gecis;
        durum = acik;
    }
    bool durum = false;
    bool var = true;
    int gecis = 0;
};

MetotYaniti yanitla(SahtePencere& pencere, const std::string& metot, const KanalDegeri& arguman = {}) {
    std::optional<BaytDizisi> ham;
    {
        MetotSonucu sonuc([&](const BaytDizisi& b) { ham = b; });
        pencereCagrisiniYanitla(pencere, {metot, arguman}, sonuc);
    }
    return kodlayici::yanitCoz(ham.value());
}

TEST(PencereKanali, TamEkranKurallari) {
    const KanalDegeri acik = KanalHaritasi{{"acik", true}};
    const KanalDegeri kapali = KanalHaritasi{{"acik", false}};
    struct Durum {
        const char* ad;
        bool once;
        bool pencereVar;
        KanalDegeri arguman;
        bool sonra;
        int gecis;
    };
    const Durum durumlar[] = {
        {"acik", false, true, acik, true, 1},
        {"acik iken acik", true, true, acik, true, 0},
        {"kapali iken kapali", false, true, kapali, false, 0},
        {"kapat", true, true, kapali, false, 1},
        {"argumansiz", false, true, {}, true, 1},
        {"argumansiz geri", true, true, {}, false, 1},
        {"acik bir sayi", false, true, KanalHaritasi{{"acik", 1}}, true, 1},
        {"acik yok", true, true, KanalHaritasi{{"kapali", true}}, false, 1},
        {"harita degil", false, true, KanalListesi{true}, true, 1},
        {"pencere yok", false, false, acik, false, 0},
    };
    for (const auto& d : durumlar) {
        SahtePencere pencere;
        pencere.durum = d.once;
        pencere.var = d.pencereVar;
        MetotYaniti yanit = yanitla(pencere, "tamEkran", d.arguman);
        EXPECT_EQ(yanit.tur, MetotYaniti::Tur::basari) << d.ad;
        EXPECT_TRUE(yanit.deger.bosMu()) << d.ad;
        EXPECT_EQ(pencere.durum, d.sonra) << d.ad;
        EXPECT_EQ(pencere.gecis, d.gecis) << d.ad;
    }
}

TEST(PencereKanali, DurumSorusuVeBilinmeyenMetot) {
    SahtePencere pencere;
    EXPECT_EQ(yanitla(pencere, "tamEkranMi").deger, KanalDegeri(false));
    yanitla(pencere, "tamEkran", KanalHaritasi{{"acik", true}});
    EXPECT_EQ(yanitla(pencere, "tamEkranMi").deger, KanalDegeri(true));
    EXPECT_EQ(yanitla(pencere, "kapat").tur, MetotYaniti::Tur::isleyiciYok);
}

// Where a window manager keeps the states, the host window goes back to the state it had before
// full screen: maximised stays maximised, and leaving that gives back the size from before.
TEST(KonakPencere, TamEkrandanOncekiDurumunaDoner) {
    KonakPencere pencere{MotorProjesi{}};
    const QRect normal(40, 30, 400, 300);
    pencere.setGeometry(normal);
    pencere.showMaximized();
    // The screen's free area, frame included.
    const QRect enBuyuk = pencere.screen()->availableGeometry();
    ASSERT_TRUE(test::bekle([&] { return pencere.frameGeometry() == enBuyuk; }))
        << "not maximised at the start";

    pencere.tamEkranaGec(true);
    EXPECT_TRUE(pencere.tamEkranMi());
    EXPECT_EQ(pencere.windowState(), Qt::WindowFullScreen);
    EXPECT_TRUE(test::bekle([&] { return pencere.geometry() == pencere.screen()->geometry(); }))
        << "full screen not covering the screen";

    pencere.tamEkranaGec(false);
    EXPECT_FALSE(pencere.tamEkranMi());
    EXPECT_EQ(pencere.windowState(), Qt::WindowMaximized);
    EXPECT_TRUE(test::bekle([&] { return pencere.frameGeometry() == enBuyuk; })) << "not maximised again";

    pencere.showNormal();
    EXPECT_TRUE(test::bekle([&] { return pencere.geometry() == normal; })) << "normal size lost";

    // From the normal state full screen and back gives the same normal window.
    pencere.tamEkranaGec(true);
    pencere.tamEkranaGec(false);
    EXPECT_EQ(pencere.windowState(), Qt::WindowNoState);
    EXPECT_TRUE(test::bekle([&] { return pencere.geometry() == normal; })) << "normal geometry not restored";
}

TEST(Eklentiler, Sira) {
    const std::vector<std::string_view> sira(eklentiSirasi.begin(), eklentiSirasi.end());
    EXPECT_EQ(sira, (std::vector<std::string_view>{"baglanti", "guvenli_depo", "video_kitapliklari",
                                                   "video_cikisi", "paylasim", "url_acici"}));
}

TEST(Eklentiler, OynaticiKitapligiYolu) {
    // Without a setting, a name the dynamic loader finds: the player library, which the runner
    // itself does not load.
    qunsetenv("LIBMPV_LIBRARY_PATH");
    const QString ad = oynaticiKitapligiYolu();
    EXPECT_TRUE(ad.startsWith("libmpv")) << ad.toStdString();
    QLibrary kitaplik(ad);
    EXPECT_TRUE(kitaplik.load()) << kitaplik.errorString().toStdString();
    EXPECT_TRUE(kitaplik.resolve("mpv_create"));
    qputenv("LIBMPV_LIBRARY_PATH", "/opt/zarvo/libmpv.so.2");
    EXPECT_EQ(oynaticiKitapligiYolu(), "/opt/zarvo/libmpv.so.2");
    qunsetenv("LIBMPV_LIBRARY_PATH");
}

} // namespace test_runner_ortak
} // namespace zarvo
