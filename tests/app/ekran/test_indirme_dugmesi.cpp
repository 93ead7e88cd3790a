/*
 * Tests the download button and its confirmation dialog in English: first the pure size-line
 * rules, then real clicks over a download service fed by a loopback HTTP server. The fixture
 * serves a slow 3 MiB film and an HTML page under a .mp4 path. It builds a catalog, a service and
 * a preference store in a temporary folder. Tests click buttons on a shown window, find the
 * top-level confirmation dialog with acikPencere and poll the service's records to see what was
 * queued or cancelled.
 */
#include "app/arayuz/denetimler.h"
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/ekran/indirme_dugmesi.h"
#include "app/icerik/yerel_katalog.h"
#include "app/veri/tercih_deposu.h"
#include "tests/app/ekran/deneme_indirme_servisi.h"
#include "tests/app/icerik/katalog_yardim.h"
#include "tests/ortak/ekran_goruntusu.h"
#include "tests/ortak/test_sunucu.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_indirme_dugmesi {

using namespace zarvo;
using namespace std::chrono_literals;
using test::bitir;

namespace {

// Sizes in the table below use binary units, so 700 * mib is 734003200 bytes.
constexpr qint64 mib = 1024 * 1024;

// English texts and number forms for the whole test program.
class IngilizceOrtam : public ::testing::Environment {
public:
    // Runs once before any test, so expected texts such as "1,000 MB", with US comma grouping,
    // match.
    void SetUp() override {
        Sozluk::ata(lookupMetin(u"en"));
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }
};
// Registered during static initialisation, before the tests run; googletest takes ownership of the
// environment.
const auto* const ingilizce = ::testing::AddGlobalTestEnvironment(new IngilizceOrtam);

// Moving free space from exactly 1000 MiB down by one byte flips the verdict to insufficient, and
// free space then reads "1,000 MB" instead of "1.0 GB". 1610612736 bytes is 1.5 × 1024³, shown as
// "1.5 GB"; 12884901888 is 12 × 1024³. While loading, the line reads "Calculating size…" whatever
// the info.
TEST(IndirmeOnayiKurallari, YerVeBoyutSatiri) {
    struct Durum {
        bool yukleniyor;
        std::optional<IndirmeBilgisi> bilgi;
        bool yetersiz;
        const char* satir;
    };
    const Durum durumlar[] = {
        {true, std::nullopt, false, "Calculating size…"},
        {false, IndirmeBilgisi{700 * mib, 1000 * mib}, false, "700 MB · 1.0 GB free"},
        {false, IndirmeBilgisi{700 * mib, 1000 * mib - 1}, true, "700 MB · 1,000 MB free"},
        {false, IndirmeBilgisi{1610612736, std::nullopt}, false, "1.5 GB"},
        {false, IndirmeBilgisi{std::nullopt, 12884901888}, false, "Size unknown · 12 GB free"},
        {false, IndirmeBilgisi{}, false, "Size unknown"},
        {false, std::nullopt, false, "Size unknown"},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(yerYetersiz(d.bilgi), d.yetersiz) << d.satir;
        EXPECT_EQ(boyutSatiri(d.yukleniyor, d.bilgi), QString::fromUtf8(d.satir));
    }
}

// Returns the first visible top-level widget of type T, or nullptr; the confirmation dialog is
// found here, not among the test window's children.
template <typename T> T* acikPencere() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* bulunan = qobject_cast<T*>(w); bulunan && bulunan->isVisible()) {
            return bulunan;
        }
    }
    return nullptr;
}

// The button over a real download service, a loopback server with a film and an HTML page.
class IndirmeDugmesiTesti : public ::testing::Test {
protected:
    // Declared first, so destroyed last: the catalog database, downloads and tercihler.ini inside
    // it outlive every member using them.
    QTemporaryDir klasor;
    test::TestSunucusu sunucu;
    std::unique_ptr<YerelKatalog> katalog;
    std::unique_ptr<test::DenemeIndirmeServisi> servis;
    std::shared_ptr<TercihDeposu> depo;
    QWidget pencere;

    // The film is 3 MiB of 'x', sent in 64 KiB pieces with a 20 ms pause before each: 48 pieces,
    // so a full download takes about a second or more.
    void SetUp() override {
        const std::string film(3 * 1024 * 1024, 'x');
        sunucu.sunucu().Get("/film.mp4", [film, this](const httplib::Request&, httplib::Response& y) {
            y.set_content_provider(
                film.size(), "video/mp4", [film, this](size_t ofset, size_t, httplib::DataSink& s) {
                    // Slow enough that the download is still running while the test looks.
                    sunucu.uyu(20ms);
                    // Writes the piece starting at the requested offset; min trims the last piece,
                    // and returning true keeps the stream going.
                    s.write(film.data() + ofset, std::min<size_t>(64 * 1024, film.size() - ofset));
                    return true;
                });
        });
        // The address alone looks downloadable; only the HTML response shows otherwise.
        sunucu.sunucu().Get("/sayfa.mp4", [](const httplib::Request&, httplib::Response& y) {
            y.set_content("<html>no</html>", "text/html");
        });
        sunucu.baslat();
        katalog = std::make_unique<YerelKatalog>(klasor.filePath(QStringLiteral("db")));
        servis = std::make_unique<test::DenemeIndirmeServisi>(*katalog, klasor.path());
        depo = std::make_shared<TercihDeposu>(klasor.filePath(QStringLiteral("tercihler.ini")));
        pencere.resize(700, 500);
        pencere.setStyleSheet(QStringLiteral("background: #080B12;"));
        pencere.show();
    }
    // Destroys the download service while the server, catalog and window still exist.
    void TearDown() override { servis.reset(); }
    Kanal film(const QString& yol = QStringLiteral("/film.mp4")) const {
        return test::kanal(
            {.ad = QStringLiteral("Kuzey Işıkları"), .adres = sunucu.adres(yol), .bolum = Bolum::film});
    }
    // agdan is what the environment reports for a network playback; true makes the confirmation
    // show its connection warning.
    IndirmeOrtami ortam(bool agdan = false) const {
        return IndirmeOrtami{depo, [agdan] {
                                 return agdan;
                             }};
    }
    // A timeout records a failure and returns nullptr, so callers follow with ASSERT_TRUE.
    IndirmeOnayi* onayAcildi() {
        IndirmeOnayi* onay = nullptr;
        EXPECT_TRUE(test::bekle([&] { return (onay = acikPencere<IndirmeOnayi>()) != nullptr; }));
        return onay;
    }
};

// Only the HTTP .mp4 film gets a visible button; a live .ts stream, a series address, an HLS film
// and an RTSP film stay hidden.
TEST_F(IndirmeDugmesiTesti, YalnizIndirilebilirlerdeGorunur) {
    const std::pair<Kanal, bool> durumlar[] = {
        {film(), true},
        {test::kanal({.ad = QStringLiteral("C"), .adres = QStringLiteral("http://h/c.ts")}), false},
        {test::kanal({.ad = QStringLiteral("S"), .adres = QStringLiteral("seri:S"), .bolum = Bolum::dizi}),
         false},
        {test::kanal(
             {.ad = QStringLiteral("H"), .adres = QStringLiteral("http://h/a.m3u8"), .bolum = Bolum::film}),
         false},
        {test::kanal(
             {.ad = QStringLiteral("R"), .adres = QStringLiteral("rtsp://h/a"), .bolum = Bolum::film}),
         false},
    };
    for (const auto& [kanal, gorunur] : durumlar) {
        IndirmeDugmesi dugme(kanal, QStringLiteral("L"), false, ortam(), &pencere);
        EXPECT_EQ(!dugme.isHidden(), gorunur) << kanal.adres().toStdString();
    }
}

// The first confirmation explains where downloads go; choosing "Download" queues it, even when
// the button was rebuilt away meanwhile, and the explanation is not shown again. Tapping the
// running download cancels it.
TEST_F(IndirmeDugmesiTesti, OnayIndirirVeIptalEder) {
    auto* dugme = new IndirmeDugmesi(film(), QStringLiteral("L"), false, ortam(true), &pencere);
    dugme->move(20, 20);
    dugme->show();
    EXPECT_EQ(dugme->etiket(), QStringLiteral("Download"));
    test::ekranGoruntusuKaydet(&pencere, QStringLiteral("indirme/dugme_bos"));
    dugme->click();
    IndirmeOnayi* onay = onayAcildi();
    ASSERT_TRUE(onay);
    // Shown because the fresh preference file has no bilgiGorulduAnahtari value yet.
    EXPECT_TRUE(onay->bilgiGoster());
    ASSERT_TRUE(test::bekle([&] { return !onay->yukleniyor(); }));
    EXPECT_EQ(onay->boyutYazisi(), QStringLiteral("3 MB")); // free space stays unknown here
    EXPECT_TRUE(onay->baglantiUyarisiGorunur());            // a network playback competes
    EXPECT_FALSE(onay->siraUyarisiGorunur());
    EXPECT_TRUE(onay->indirDugmesi()->isEnabled());
    test::ekranGoruntusuKaydet(onay, QStringLiteral("indirme/onay"));

    delete dugme; // rebuilt away while the dialog shows
    onay->indirDugmesi()->click();
    ASSERT_TRUE(test::bekle([&] { return servis->kayit(film().adres()).has_value(); }));
    EXPECT_EQ(depo->mantik(IndirmeOnayi::bilgiGorulduAnahtari), true);

    // A new button for the same address finds the queued record, so its label is no longer
    // "Download".
    dugme = new IndirmeDugmesi(film(), QStringLiteral("L"), true, ortam(), &pencere);
    dugme->move(20, 20);
    dugme->show();
    EXPECT_NE(dugme->etiket(), QStringLiteral("Download"));
    test::ekranGoruntusuKaydet(&pencere, QStringLiteral("indirme/dugme_suruyor"));
    // The compact form shows a running download's ring in place of the icon.
    ASSERT_TRUE(test::bekle([&] { return dugme->etiket() != Sozluk::su()->indirmeSirada(); }));
    const auto* halka = dugme->findChild<IlerlemeHalkasi*>();
    ASSERT_TRUE(halka);
    EXPECT_TRUE(halka->isVisible());
    test::ekranGoruntusuKaydet(&pencere, QStringLiteral("indirme/dugme_halka"));
    dugme->click();
    ASSERT_TRUE(test::bekle([&] { return dugme->etiket() == QStringLiteral("Download"); }));
    EXPECT_FALSE(servis->kayit(film().adres()).has_value());

    // Another confirmation: no explanation; "Cancel" queues nothing.
    dugme->click();
    onay = onayAcildi();
    ASSERT_TRUE(onay);
    EXPECT_FALSE(onay->bilgiGoster());
    const QPointer<IndirmeOnayi> kapanan(onay);
    onay->vazgecDugmesi()->click();
    // The button takes the answer from an event posted before the dialog's deletion.
    ASSERT_TRUE(test::bekle([&] {
        // sendPostedEvents without a type does not deliver DeferredDelete events, so the second
        // call lets deleteLater finish and the QPointer turn null.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !kapanan;
    }));
    EXPECT_FALSE(servis->kayit(film().adres()).has_value());
    delete dugme;
}

TEST_F(IndirmeDugmesiTesti, SayfaIndirilemez) {
    IndirmeDugmesi dugme(film(QStringLiteral("/sayfa.mp4")), QStringLiteral("L"), false, ortam(), &pencere);
    dugme.click();
    ASSERT_TRUE(test::bekle([&] {
        const auto etiketler = pencere.findChildren<QLabel*>();
        return std::any_of(etiketler.begin(), etiketler.end(),
                           [](QLabel* e) { return e->text() == Sozluk::su()->indirilemez(); });
    }));
    EXPECT_EQ(acikPencere<IndirmeOnayi>(), nullptr);
    EXPECT_FALSE(servis->kayit(film(QStringLiteral("/sayfa.mp4")).adres()).has_value());
}

} // namespace

} // namespace test_indirme_dugmesi
