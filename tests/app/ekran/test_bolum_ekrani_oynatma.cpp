// The section screen of the demo playlist with the real player under a virtual X server: logos
// and posters and the channels' streams come from the demo backend on loopback.
#include "app/arayuz/tema.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/ekran/bolum_ekrani.h"
#include "app/ortak/gorsel_yukleyici.h"
#include "app/oynatici/mpv_oynatici.h"
#include "app/veri/tercihler.h"
#include "platform/ag.h"
#include "tests/app/ekran/ekran_yardim.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/deneme_katalog_servisi.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/sahte_sistem_arayuzu.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_yardim.h"
#include "tools/demo_arka_uc.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace test_bolum_ekrani_oynatma {

using namespace zarvo;
using namespace std::chrono_literals;

namespace {

// The pictures of the screen's entries.
QStringList resimler(BolumEkrani& ekran) {
    // Walks every channel in the screen's current state and keeps only the non-empty logo
    // addresses, so the list given to resimlerGelince holds only pictures that can actually be
    // asked for.
    QStringList adresler;
    for (const Kanal& k : ekran.durum().kanallar()) {
        if (!k.logo().isEmpty()) {
            adresler.append(k.logo());
        }
    }
    return adresler;
}

// Until the player has played on for half a second: the picture shown is a frame of its own.
bool ilerleyince(OynaticiPaneli& panel) {
    // The position is read once as the baseline, with no position counted as 0; the wait then
    // polls for up to 30 s. For example, a player at 12.3 s passes once it reports 12.8 s or more.
    const double bas = panel.oynatici().konum().value_or(0);
    return test::bekle([&] { return panel.oynatici().konum().value_or(0) >= bas + 0.5; }, 30s);
}

// The live section plays its first channel, goes full screen and back, and is then destroyed; the
// movies section is built afterwards over the same catalog, preferences and picture loader.
TEST(BolumEkraniOynatma, DemoListesiPanelVeTamEkran) {
    // The English texts are set before any widget exists, so every label the screens build comes
    // from them.
    Sozluk::ata(lookupMetin(u"en"));
    // The app's theme, so that the screenshots show the screen as a person sees it.
    temayiKur(zarvoTemasi());
    QTemporaryDir medya;
    QTemporaryDir klasor;
    // The media must be ready before the backend serves from that folder. The backend is attached
    // to the server before baslat, so no request can arrive before it is in place.
    ASSERT_TRUE(demo::medyaHazirla(medya.path()));
    test::TestSunucusu sunucu;
    demo::DemoArkaUc arkaUc(sunucu.sunucu(), medya.path());
    sunucu.baslat();

    // The catalog database, the preferences file and the picture cache all live in klasor, and
    // QTemporaryDir deletes them when the test ends.
    test::DenemeKatalogServisi katalog(klasor.filePath(QStringLiteral("db")));
    Tercihler tercihler(std::make_shared<test::BellekGuvenliDepo>(), [&] {
        return std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("t.ini")));
    });
    // The preferences finish loading before the screen that reads them is built.
    test::tamamla(tercihler.yukle());
    auto gorselAgi = std::make_shared<AgIstemcisi>();
    // gorselCevaplari watches the replies that the picture loader's network client receives;
    // resimlerGelince uses them to wait until the logos have arrived.
    const test::GelenCevaplar gorselCevaplari(*gorselAgi);
    GorselYukleyici yukleyici(gorselAgi, klasor.filePath(QStringLiteral("gorsel")));
    yukleyici.kaynakKonaklariniAta({QStringLiteral("127.0.0.1")}); // the demo backend's pictures
    test::SahteSistemArayuzu sistem;
    const CalmaListesi liste{.kimlik = QStringLiteral("demo"),
                             .adres = sunucu.adres(QStringLiteral("/liste.m3u"))};
    OynaticiDuzeni duzen;
    // Every player that the screen makes uses mpv's null audio output, so playback needs no sound
    // device under the virtual X server.
    duzen.oynaticiKur = [](int arabellek) {
        return std::make_unique<MpvOynatici>(
            arabellek, SiraliMetinHaritasi{{QStringLiteral("ao"), QStringLiteral("null")}});
    };

    auto ekran = std::make_unique<BolumEkrani>(
        BolumEkraniGirdileri{.bolum = Bolum::canli,
                             .baslik = QStringLiteral("Live TV"),
                             .ortam = {.liste = liste, .katalog = &katalog, .tercihler = &tercihler}},
        &sistem, nullptr, &yukleyici, duzen);
    // The fixed 1280 × 720 size gives the screenshots the same size on every run.
    ekran->resize(1280, 720);
    ekran->show();
    // The empty section syncs the playlist from the backend, then shows it.
    ASSERT_TRUE(test::bekle([&] { return ekran->durum().kanallar().size() == 3; }, 30s));
    // Waits until the logos have arrived before anything is clicked or captured.
    test::resimlerGelince(*ekran, resimler(*ekran), gorselCevaplari);

    OynaticiPaneli* panel = ekran->oynaticiPaneli();
    ASSERT_TRUE(panel);
    // Mouse positions are relative to the viewport, so the centre of row 0's visual rectangle is
    // clicked there and not on the view itself.
    QTest::mouseClick(ekran->girisler()->viewport(), Qt::LeftButton, {},
                      ekran->girisler()->visualRect(ekran->durum().model().index(0)).center());
    ASSERT_TRUE(test::bekle([&] { return panel->basladi(); }, 30s)) << "the channel did not start";
    ASSERT_TRUE(ilerleyince(*panel));
    test::ekranGoruntusuKaydet(ekran.get(), QStringLiteral("bolum/demo_canli_oynuyor"));

    // The pointer check shows that going full screen keeps the same panel object. The size wait
    // then lets the layout stretch it over the whole screen before playback is checked again.
    ekran->_buyut();
    ASSERT_EQ(ekran->oynaticiPaneli(), panel);
    EXPECT_TRUE(test::bekle([&] { return panel->size() == ekran->size(); }));
    ASSERT_TRUE(ilerleyince(*panel));
    EXPECT_TRUE(panel->basladi());
    EXPECT_EQ(panel->size(), ekran->size());
    test::ekranGoruntusuKaydet(ekran.get(), QStringLiteral("bolum/demo_canli_tam_ekran"));
    ekran->_kucult();
    // _buyut asks for full screen once and _kucult asks to leave it once, in that order.
    EXPECT_EQ(sistem.tamEkranIstekleri, (QList<bool>{true, false}));
    // The live screen is destroyed before the movies screen is built, so the two never exist at
    // the same time.
    ekran.reset();

    // Unlike the live screen, this one gets its own content client. The demo list has 2 movies
    // here against 3 live channels above.
    auto filmler = std::make_unique<BolumEkrani>(
        BolumEkraniGirdileri{.bolum = Bolum::film,
                             .baslik = QStringLiteral("Movies"),
                             .ortam = {.liste = liste, .katalog = &katalog, .tercihler = &tercihler},
                             .icerikIstemcisi = std::make_shared<AgIstemcisi>()},
        &sistem, nullptr, &yukleyici, duzen);
    filmler->resize(1280, 720);
    filmler->show();
    ASSERT_TRUE(test::bekle([&] { return filmler->durum().kanallar().size() == 2; }, 30s));
    test::resimlerGelince(*filmler, resimler(*filmler), gorselCevaplari);
    test::ekranGoruntusuKaydet(filmler.get(), QStringLiteral("bolum/demo_filmler"));
}

} // namespace

} // namespace test_bolum_ekrani_oynatma
