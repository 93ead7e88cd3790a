#include "app/ekran/bolum_ekrani_durumu.h"
#include "app/icerik/katalog_servisi.h"
#include "app/veri/tercihler.h"
#include "tests/app/icerik/katalog_yardim.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/test_sunucu.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace test_bolum_ekrani_durumu {

using namespace zarvo;
using namespace std::chrono_literals;
using test::bitir;

namespace {

// A real catalog of a few thousand entries: 2,450 live channels in five categories (every
// seventh in an adult one), 150 radio stations, and one M3U series section.
class BolumDurumuTesti : public ::testing::Test {
protected:
    static constexpr int canliAdedi = 2450;

    QTemporaryDir klasor;
    YerelKatalog yerel{klasor.path()};
    AgIstemcisi istemci;
    KatalogServisi katalog{yerel, istemci};
    Tercihler tercihler{std::make_shared<test::BellekGuvenliDepo>(), [this] {
                            return std::make_shared<TercihDeposu>(
                                klasor.filePath(QStringLiteral("tercihler.ini")));
                        }};
    CalmaListesi liste{.kimlik = QStringLiteral("L1"), .adres = QStringLiteral("http://127.0.0.1:1/yok.m3u")};

    void SetUp() override {
        bitir(tercihler.yukle());
        QList<Kanal> canli;
        const QString kategoriler[] = {QStringLiteral("Haber"), QStringLiteral("Spor"),
                                       QStringLiteral("Belgesel"), QStringLiteral("Çocuk")};
        for (int i = 0; i < canliAdedi; ++i) {
            const QString kategori = i % 7 == 6 ? QStringLiteral("XXX Gece") : kategoriler[i % 4];
            canli.append(test::kanal({.ad = QStringLiteral("Kanal %1").arg(i, 4, 10, QLatin1Char('0')),
                                      .adres = QStringLiteral("http://t/c%1.ts").arg(i),
                                      .kategori = kategori}));
        }
        bitir(katalog.yerelKatalog().bolumuYaz(liste.kimlik, Bolum::canli, canli));
        QList<Kanal> radyo;
        for (int i = 0; i < 150; ++i) {
            radyo.append(test::kanal({.ad = QStringLiteral("Radyo %1").arg(i),
                                      .adres = QStringLiteral("http://t/r%1").arg(i),
                                      .bolum = Bolum::radyo}));
        }
        bitir(katalog.yerelKatalog().bolumuYaz(liste.kimlik, Bolum::radyo, radyo));
    }

    std::unique_ptr<BolumEkraniDurumu> durum(Bolum bolum = Bolum::canli, bool favoriler = false,
                                             bool yetiskin = false) {
        return std::make_unique<BolumEkraniDurumu>(
            BolumEkraniGirdileri{.bolum = bolum,
                                 .ortam = {.liste = liste, .katalog = &katalog, .tercihler = &tercihler},
                                 .favoriler = favoriler,
                                 .yetiskin = yetiskin});
    }
    static void acildi(BolumEkraniDurumu& d) {
        d.baslat();
        ASSERT_TRUE(test::bekle([&] { return d.nesil() > 0 && !d.yukleniyor() && !d.kanallar().isEmpty(); }));
    }
    // The categories are read after the first page.
    static void kategorilerGeldi(BolumEkraniDurumu& d) {
        ASSERT_TRUE(test::bekle([&] { return !d.kategoriler().isEmpty(); }));
    }
    // Spins the event loop until every read under way has ended. The catalog's worker runs its
    // jobs in turn, so a read queued now comes back after those queued before it; what they gave
    // back may start the next read, hence the rounds until two in a row change nothing. Settled:
    // no page read running, and the current generation's first page has landed.
    void dinlen(BolumEkraniDurumu& d) {
        const auto gorunen = [&] {
            return std::tuple(d.nesil(), d.yukleniyor(), d.kanallar().size(), d.kategoriler().size(),
                              d.favoriAdresleri().size());
        };
        int sakinTur = 0;
        for (int tur = 0; sakinTur < 2; ++tur) {
            ASSERT_LT(tur, 100) << "the reads do not settle";
            const auto once = gorunen();
            bitir(yerel.adet(liste.kimlik, Bolum::radyo));
            QCoreApplication::processEvents();
            const bool sakin = gorunen() == once && !d.yukleniyor() && (!d.kanallar().isEmpty() || d.bitti());
            sakinTur = sakin ? sakinTur + 1 : 0;
        }
    }
    // Waits for the search pause to end in a re-read of a newer generation than `nesil`.
    void aramaBitti(BolumEkraniDurumu& d, int nesil) {
        ASSERT_TRUE(test::bekle([&] { return d.nesil() > nesil; }));
        dinlen(d);
    }
    static QSet<QString> adresler(const BolumEkraniDurumu& d) {
        QSet<QString> sonuc;
        for (const Kanal& k : d.kanallar()) {
            sonuc.insert(k.adres());
        }
        return sonuc;
    }
};

TEST_F(BolumDurumuTesti, SayfalarKaydirdikcaGelir) {
    const auto d = durum();
    acildi(*d);
    // The adult lock hides every seventh channel.
    const int gorunen = canliAdedi - canliAdedi / 7;
    EXPECT_EQ(d->kanallar().size(), 100);
    EXPECT_FALSE(d->bitti());
    EXPECT_EQ(d->model().rowCount(), 101); // the place of the next page
    kategorilerGeldi(*d);
    EXPECT_EQ(d->kategoriler().size(), 4);
    d->_kaydirildi(100, 1000); // far from the end: nothing
    dinlen(*d);
    EXPECT_EQ(d->kanallar().size(), 100);
    while (!d->bitti()) {
        d->_kaydirildi(601, 1000);
        dinlen(*d);
    }
    EXPECT_EQ(d->kanallar().size(), gorunen);
    EXPECT_EQ(adresler(*d).size(), gorunen);
    EXPECT_EQ(d->model().rowCount(), gorunen);
    EXPECT_EQ(d->kanallar().front().ad(), QStringLiteral("Kanal 0000"));
}

TEST_F(BolumDurumuTesti, TamYuzlukBolumBosSayfaylaBiter) {
    QList<Kanal> yuz;
    for (int i = 0; i < 100; ++i) {
        yuz.append(test::kanal({.ad = QStringLiteral("F%1").arg(i),
                                .adres = QStringLiteral("http://t/f%1.mp4").arg(i),
                                .bolum = Bolum::film}));
    }
    bitir(katalog.yerelKatalog().bolumuYaz(liste.kimlik, Bolum::film, yuz));
    const auto d = durum(Bolum::film);
    acildi(*d);
    EXPECT_FALSE(d->bitti());
    d->_kaydirildi(0, 0);
    dinlen(*d);
    EXPECT_TRUE(d->bitti());
    EXPECT_EQ(d->kanallar().size(), 100);
}

// A page of an older generation that arrives while the newer one reads its own first page
// neither re-opens the gate nor lands twice.
TEST_F(BolumDurumuTesti, EskiNesilSayfasiKapiyiAcmaz) {
    const auto d = durum();
    acildi(*d);
    dinlen(*d);
    // A long write of another playlist holds the catalog's worker first, so that the reads below
    // are all under way together (a read that finds the worker idle may end before the next line).
    QList<Kanal> tikac;
    for (int i = 0; i < 30000; ++i) {
        tikac.append(test::kanal(
            {.ad = QStringLiteral("T%1").arg(i), .adres = QStringLiteral("http://t/t%1").arg(i)}));
    }
    auto yazma = katalog.yerelKatalog().bolumuYaz(QStringLiteral("L2"), Bolum::canli, std::move(tikac));
    auto eski = d->_dahaOku();    // page 2 of generation 1, under way
    auto yeni = d->_yenidenOku(); // generation 2: categories, then its page 1
    d->_kaydirildi(0, 0);         // scrolled at once: generation 2's page 1
    test::bitir(std::move(yazma));
    test::bitir(std::move(eski));
    test::bitir(std::move(yeni));
    dinlen(*d);
    EXPECT_EQ(d->nesil(), 2);
    EXPECT_EQ(d->kanallar().size(), 100);
    EXPECT_EQ(adresler(*d).size(), 100);
    EXPECT_EQ(d->kanallar().front().ad(), QStringLiteral("Kanal 0000"));
    d->_kaydirildi(0, 0);
    dinlen(*d);
    EXPECT_EQ(d->kanallar().size(), 200);
    EXPECT_EQ(adresler(*d).size(), 200);
}

TEST_F(BolumDurumuTesti, AramaGecikmesiVeKategori) {
    const auto d = durum();
    acildi(*d);
    dinlen(*d);
    d->_kategoriSec(QStringLiteral("Spor"));
    dinlen(*d);
    for (const Kanal& k : d->kanallar()) {
        ASSERT_EQ(k.kategori(), QStringLiteral("Spor"));
    }
    const int nesil = d->nesil();
    d->_aramayiDegistir();
    EXPECT_TRUE(d->aramaAcik());
    for (const char* metin : {" ", " 0", " 00", " 001", " 0012 "}) {
        d->aramaMetniDegisti(QString::fromLatin1(metin));
    }
    EXPECT_EQ(d->nesil(), nesil); // nothing before the pause
    aramaBitti(*d, nesil);
    test::bekle([] { return false; }, 400ms);
    EXPECT_EQ(d->nesil(), nesil + 1); // five changes, one re-read
    // The category is not searched within: "Kanal 0012" lies in "Haber".
    ASSERT_EQ(d->kanallar().size(), 1);
    EXPECT_EQ(d->kanallar().front().ad(), QStringLiteral("Kanal 0012"));
    EXPECT_EQ(d->kategori(), QStringLiteral("Spor"));

    bitir(tercihler.kategoriIcindeAramaYaz(true));
    d->aramaMetniDegisti(QStringLiteral("001"));
    aramaBitti(*d, d->nesil());
    for (const Kanal& k : d->kanallar()) {
        EXPECT_EQ(k.kategori(), QStringLiteral("Spor"));
        EXPECT_TRUE(k.ad().contains(QStringLiteral("001")));
    }

    // Blanks only count as no search: the category applies.
    d->aramaMetniDegisti(QStringLiteral("   "));
    aramaBitti(*d, d->nesil());
    EXPECT_EQ(d->kanallar().size(), 100);
    const int oncekiNesil = d->nesil();
    d->_aramayiDegistir(); // closed after a search: re-reads
    dinlen(*d);
    EXPECT_EQ(d->nesil(), oncekiNesil + 1);
    d->_aramayiDegistir();
    d->_aramayiDegistir(); // closed with an empty text: no re-read
    dinlen(*d);
    EXPECT_EQ(d->nesil(), oncekiNesil + 1);
}

TEST_F(BolumDurumuTesti, YetiskinKipleri) {
    katalog.yerelKatalog().kip = YetiskinKipi::hepsi;
    auto d = durum();
    acildi(*d);
    kategorilerGeldi(*d);
    EXPECT_EQ(d->kategoriler().size(), 5);
    d.reset();
    katalog.yerelKatalog().kip = YetiskinKipi::gizle;
    d = durum(Bolum::canli, false, true); // the adult area
    acildi(*d);
    for (const Kanal& k : d->kanallar()) {
        ASSERT_EQ(k.kategori(), QStringLiteral("XXX Gece"));
    }
    kategorilerGeldi(*d);
    ASSERT_EQ(d->kategoriler().size(), 1);
    EXPECT_EQ(d->kategoriler().front().adet, canliAdedi / 7);
}

// The emptiness test counts hidden entries too: a section of adult entries only starts no sync.
TEST_F(BolumDurumuTesti, GizliBolumEsitlenmez) {
    QList<Kanal> gizli;
    for (int i = 0; i < 3; ++i) {
        gizli.append(test::kanal({.ad = QStringLiteral("G%1").arg(i),
                                  .adres = QStringLiteral("http://t/g%1.mp4").arg(i),
                                  .kategori = QStringLiteral("Adult"),
                                  .bolum = Bolum::film}));
    }
    bitir(katalog.yerelKatalog().bolumuYaz(liste.kimlik, Bolum::film, gizli));
    int bildirim = 0;
    QObject::connect(&katalog, &KatalogServisi::degisti, [&] { ++bildirim; });
    const auto d = durum(Bolum::film);
    d->baslat();
    ASSERT_TRUE(test::bekle([&] { return d->nesil() > 0 && !d->yukleniyor() && d->bitti(); }));
    EXPECT_TRUE(d->kanallar().isEmpty());
    EXPECT_EQ(bildirim, 0);
}

// An empty section syncs once from the provider, then shows what arrived.
TEST_F(BolumDurumuTesti, BosBolumBirKezEsitlenir) {
    test::TestSunucusu s;
    std::atomic<int> istek{0};
    s.sunucu().Get("/liste.m3u", [&](const httplib::Request& i, httplib::Response& y) {
        istek += i.method == "GET";
        y.set_content("#EXTM3U\n#EXTINF:-1 group-title=\"Haber\",Yeni Kanal\nhttp://t/yeni.ts\n",
                      "audio/x-mpegurl");
    });
    s.baslat();
    liste = CalmaListesi{.kimlik = QStringLiteral("L2"), .adres = s.adres(QStringLiteral("/liste.m3u"))};
    const auto d = durum();
    acildi(*d);
    dinlen(*d);
    EXPECT_EQ(istek, 1);
    ASSERT_EQ(d->kanallar().size(), 1);
    EXPECT_EQ(d->kanallar().front().ad(), QStringLiteral("Yeni Kanal"));
}

TEST_F(BolumDurumuTesti, FavorilerGorunumu) {
    YerelKatalog& yk = katalog.yerelKatalog();
    const QList<Kanal> ilk = bitir(yk.kanallar(liste.kimlik, Bolum::canli, {}, 0));
    for (int i : {0, 1, 2}) {
        bitir(yk.favoriDegistir(liste.kimlik, ilk[i]));
    }
    const auto d = durum(Bolum::canli, true);
    acildi(*d);
    dinlen(*d);
    EXPECT_TRUE(d->bitti()); // one read
    EXPECT_EQ(d->kanallar().size(), 3);
    EXPECT_TRUE(test::bekle([&] { return d->favoriAdresleri().size() == 3; }));
    d->aramaMetniDegisti(QStringLiteral("KANAL 0001"));
    aramaBitti(*d, d->nesil());
    ASSERT_EQ(d->kanallar().size(), 1);
    d->aramaMetniDegisti({});
    aramaBitti(*d, d->nesil());
    bitir(d->_favoriDegistir(ilk[0]));
    dinlen(*d);
    EXPECT_EQ(d->kanallar().size(), 2);
    EXPECT_FALSE(d->favoriAdresleri().contains(ilk[0].adres()));
}

TEST_F(BolumDurumuTesti, SonKanal) {
    const QList<Kanal> ilk = bitir(katalog.yerelKatalog().kanallar(liste.kimlik, Bolum::canli, {}, 0));
    bitir(tercihler.acilistaSonKanalYaz(true));
    bitir(tercihler.sonKanaliYaz(liste.kimlik, ilk[5].adres()));
    struct Durum {
        Bolum bolum;
        bool favoriler;
        bool oynar;
    };
    for (const Durum& o : {Durum{Bolum::canli, false, true}, Durum{Bolum::canli, true, false},
                           Durum{Bolum::radyo, false, false}}) {
        const auto d = durum(o.bolum, o.favoriler);
        std::optional<Kanal> oynayan;
        d->_oynat = [&](const Kanal& k) {
            oynayan = k;
        };
        if (o.favoriler) {
            bitir(katalog.yerelKatalog().favoriDegistir(liste.kimlik, ilk[5]));
        }
        d->baslat();
        ASSERT_TRUE(
            test::bekle([&] { return d->nesil() > 0 && !d->yukleniyor() && !d->kanallar().isEmpty(); }));
        dinlen(*d);
        EXPECT_EQ(oynayan.has_value(), o.oynar) << bolumAdi(o.bolum).toStdString() << o.favoriler;
        if (oynayan) {
            EXPECT_EQ(oynayan->adres(), ilk[5].adres());
        }
    }
}

} // namespace

} // namespace test_bolum_ekrani_durumu
