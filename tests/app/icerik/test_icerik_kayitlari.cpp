/*
 * Checks the content records through their public calls: when a watch position is worth keeping,
 * how watch and episode records turn into playable entries and database rows, how durations and
 * programme progress are shown, how content details merge, and how content errors pick a source, a
 * detail and a user message. Several cases trace how these records cut values to whole
 * milliseconds or seconds. Tests that read localized text install the English catalog for their
 * duration and restore the earlier one afterwards.
 */
#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/icerik/dizi.h"
#include "app/icerik/icerik_bilgisi.h"
#include "app/icerik/icerik_hatasi.h"
#include "app/icerik/izleme.h"
#include "app/icerik/program.h"

#include <gtest/gtest.h>

namespace test_icerik_kayitlari {

using namespace zarvo;
using namespace std::chrono_literals;

namespace {

// One case for Izleme::kaydedilirMi: the section, the position reached, the total duration (zero
// when unknown) and whether that position should be kept.
struct KayitDurumu {
    Bolum bolum;
    Sure konum;
    Sure sure;
    bool beklenen;
};

} // namespace

class KonumKaydi : public ::testing::TestWithParam<KayitDurumu> {};

TEST_P(KonumKaydi, YalnizFilmVeBolumlerIcinUcDakikadanYuzdeDoksanBeseKadar) {
    const KayitDurumu& d = GetParam();
    EXPECT_EQ(Izleme::kaydedilirMi(d.bolum, d.konum, d.sure), d.beklenen);
}

// The cases fix both bounds. At 180s a position is kept, but at 179s or 179.999999s it is not, so
// three minutes is an inclusive floor. With a 1000s duration, 950s (exactly 95%) is refused and
// 949.999s is kept, so the ceiling is exclusive. A zero duration checks only the floor, and live
// and radio positions are not kept.
INSTANTIATE_TEST_SUITE_P(Durumlar, KonumKaydi,
                         ::testing::Values(KayitDurumu{Bolum::film, 180s, 0s, true},
                                           KayitDurumu{Bolum::film, 179s, 0s, false},
                                           KayitDurumu{Bolum::film, 179999999us, 0s, false},
                                           KayitDurumu{Bolum::canli, 1000s, 0s, false},
                                           KayitDurumu{Bolum::radyo, 1000s, 5000s, false},
                                           KayitDurumu{Bolum::dizi, 200s, 1000s, true},
                                           KayitDurumu{Bolum::film, 950s, 1000s, false},
                                           KayitDurumu{Bolum::film, 949999ms, 1000s, true},
                                           // Fractions of a millisecond do not count.
                                           KayitDurumu{Bolum::film, 950000900us, 1000000900us, false}));

// A 3s position resumes at 0s and a 100s position at 95s, so resuming steps back five seconds
// without going below zero. The ratio is absent while the duration is zero and is capped at 1.0:
// 100s of 50s gives 1.0, and 100s of 400s gives 0.25.
TEST(Izleme, DevamKonumuVeOran) {
    Izleme kayit;
    kayit.konum = 3s;
    EXPECT_EQ(kayit.devamKonumu(), 0s);
    EXPECT_FALSE(kayit.oran().has_value());
    kayit.konum = 100s;
    EXPECT_EQ(kayit.devamKonumu(), 95s);
    kayit.sure = 50s;
    EXPECT_EQ(kayit.oran(), 1.0);
    kayit.sure = 400s;
    EXPECT_EQ(kayit.oran(), 0.25);
}

TEST(Izleme, SatirGidisDonusVeTanimsizBolum) {
    Izleme kayit{.adres = QStringLiteral("http://h/film.mkv"),
                 .ad = QStringLiteral("Film"),
                 .bolum = Bolum::dizi,
                 .kategori = QStringLiteral("Dram"),
                 .logo = QStringLiteral("http://h/l.png"),
                 .konum = 200500900us,
                 .sure = 3600s,
                 .guncelleme = QDateTime::fromMSecsSinceEpoch(1700000000123)};
    // The row has ten columns with the given list id first. Column 6 holds the position in whole
    // milliseconds, so 200500900us is stored as 200500 and comes back as 200500ms.
    const Satir satir = kayit.satira(QStringLiteral("L1"));
    ASSERT_EQ(satir.size(), 10u);
    EXPECT_EQ(satir[0].second.toString(), QStringLiteral("L1"));
    EXPECT_EQ(satir[6].second.toLongLong(), 200500);
    const Izleme geri = Izleme::satirdan(satir);
    EXPECT_EQ(geri.adres, kayit.adres);
    EXPECT_EQ(geri.bolum, Bolum::dizi);
    EXPECT_EQ(geri.konum, 200500ms);
    EXPECT_EQ(geri.sure, 3600s);
    EXPECT_EQ(geri.guncelleme, kayit.guncelleme);

    // A row holding only a section still decodes: the missing position and update time come back
    // as zero, and the text "Film" yields the film section.
    const Izleme bos = Izleme::satirdan({{QStringLiteral("bolum"), QStringLiteral("Film")}});
    EXPECT_EQ(bos.bolum, Bolum::film);
    EXPECT_EQ(bos.konum, 0s);
    EXPECT_EQ(bos.guncelleme.toMSecsSinceEpoch(), 0);

    // The entry built from the record uses its address as both id and address; this record was
    // built without an adult flag, so the entry is not adult.
    const Kanal kanal = kayit.kanal();
    EXPECT_EQ(kanal.kimlik(), kayit.adres);
    EXPECT_EQ(kanal.adres(), kayit.adres);
    EXPECT_EQ(kanal.bolum(), Bolum::dizi);
    EXPECT_FALSE(kanal.yetiskin());
}

// Entry to record and back: the record keeps what plays the entry again, its address as the id.
TEST(Izleme, KanalGidisDonusu) {
    const Kanal kanal({.kimlik = QStringLiteral("x:7"),
                       .ad = QStringLiteral("Film"),
                       .bolum = Bolum::film,
                       .kategori = QStringLiteral("Dram"),
                       .logo = QStringLiteral("http://h/l.png"),
                       .adres = QStringLiteral("http://h/film/7.mkv"),
                       .arsivGun = 3,
                       .yetiskin = true});
    const QDateTime zaman = QDateTime::fromMSecsSinceEpoch(1700000000123);
    const Izleme kayit = Izleme::kanaldan(kanal, 200s, 3600s, zaman);
    EXPECT_EQ(kayit.konum, 200s);
    EXPECT_EQ(kayit.sure, 3600s);
    EXPECT_EQ(kayit.guncelleme, zaman);
    // The id comes back as the address, so the stored record is keyed by what plays it. The
    // source's catch-up days are dropped, but its adult result is kept.
    const KanalAlanlari geri = kayit.kanal().alanlar();
    EXPECT_EQ(geri.kimlik, kanal.adres());
    EXPECT_EQ(geri.ad, kanal.ad());
    EXPECT_EQ(geri.bolum, kanal.bolum());
    EXPECT_EQ(geri.kategori, kanal.kategori());
    EXPECT_EQ(geri.logo, kanal.logo());
    EXPECT_EQ(geri.adres, kanal.adres());
    EXPECT_EQ(geri.arsivGun, 0);
    EXPECT_TRUE(geri.yetiskin); // the entry's adult result stays with it
}

// Under an hour the text is mm:ss. From 60 minutes on it is h:mm:ss, with the hour unpadded and
// not wrapped at 24. Sub-second parts are dropped, not rounded: 59min 59.999s still shows 59:59.
TEST(SureYazisi, SaatlerGerektigiKadarHane) {
    const std::pair<Sure, const char*> durumlar[] = {
        {Sure(0), "00:00"},          {5min + 7s, "05:07"}, {59min + 59s, "59:59"},     {60min, "1:00:00"},
        {1h + 2min + 3s, "1:02:03"}, {26h, "26:00:00"},    {59min + 59999ms, "59:59"},
    };
    for (const auto& [sure, beklenen] : durumlar) {
        EXPECT_EQ(sureYazisi(sure).toStdString(), beklenen);
    }
}

TEST(Program, IlerlemeVeSuAnda) {
    const QDateTime bas = QDateTime::fromMSecsSinceEpoch(1700000000000);
    const Program kisa{QStringLiteral("k"), bas, bas.addMSecs(500), QStringLiteral("t")};
    // A 500 ms programme has a zero duration in whole seconds, and its progress is 0.0 even
    // halfway through.
    EXPECT_EQ(kisa.ilerleme(bas.addMSecs(250)), 0.0);

    const Program p{QStringLiteral("k"), bas, bas.addSecs(100), QStringLiteral("t")};
    EXPECT_EQ(p.sure(), 100s);
    // Running covers the start instant but not the end instant.
    EXPECT_TRUE(p.suAndaMi(bas));
    EXPECT_FALSE(p.suAndaMi(bas.addSecs(100)));
    EXPECT_EQ(p.ilerleme(bas.addSecs(-10)), 0.0);
    // Elapsed time is cut to whole seconds before dividing: 25.9s into 100s gives 25/100 = 0.25.
    // Progress is 0.0 before the start and 1.0 after the end.
    EXPECT_EQ(p.ilerleme(bas.addMSecs(25900)), 0.25);
    EXPECT_EQ(p.ilerleme(bas.addSecs(500)), 1.0);
}

TEST(IcerikBilgisi, BirlestirVeBosluk) {
    const IcerikBilgisi bu{.ozet = QStringLiteral("ozet"), .sayfa = QStringLiteral("s1")};
    const IcerikBilgisi diger{.ozet = QStringLiteral("baska"),
                              .tur = QStringLiteral("Dram"),
                              .afis = QStringLiteral("http://h/a.jpg"),
                              .arkaPlan = QStringLiteral("http://h/b.jpg"),
                              .sayfa = QStringLiteral("s2"),
                              .tmdbId = QStringLiteral("42"),
                              .hazirlaniyor = true};
    // Merging keeps this record's non-empty summary and page, and fills genre, poster and TMDB id
    // from the other record. The other record's background and preparing flag are not taken over.
    const IcerikBilgisi birlesik = bu.birlestir(diger);
    EXPECT_EQ(birlesik.ozet, QStringLiteral("ozet"));
    EXPECT_EQ(birlesik.tur, QStringLiteral("Dram"));
    EXPECT_EQ(birlesik.afis, QStringLiteral("http://h/a.jpg"));
    EXPECT_EQ(birlesik.tmdbId, QStringLiteral("42"));
    EXPECT_TRUE(birlesik.arkaPlan.isEmpty());
    EXPECT_EQ(birlesik.sayfa, QStringLiteral("s1"));
    EXPECT_FALSE(birlesik.hazirlaniyor);

    // Emptiness ignores director and poster, so a record with only those counts as empty. A
    // preparing flag or a cast makes a record non-empty.
    EXPECT_TRUE((IcerikBilgisi{.yonetmen = QStringLiteral("Y"), .afis = QStringLiteral("a")}).bosMu());
    EXPECT_FALSE((IcerikBilgisi{.hazirlaniyor = true}).bosMu());
    EXPECT_FALSE((IcerikBilgisi{.oyuncular = QStringLiteral("O")}).bosMu());
}

namespace {

struct AgDurumu {
    AgArizaTuru tur;
    bool cevrimici;
    HataKaynagi beklenen;
};

} // namespace

class AgHatasiSiniflama : public ::testing::TestWithParam<AgDurumu> {};

TEST_P(AgHatasiSiniflama, KaynakCevrimiciDurumaGore) {
    const AgDurumu& d = GetParam();
    // When online, timeout, TLS, cut-off and protocol failures are blamed on the provider; when
    // offline, the listed failures count as the network's. A write failure is the app's either
    // way. The detail is the failure type's name with the host in brackets, and these errors carry
    // no status code and no rejection.
    const IcerikHatasi hata = IcerikHatasi::agdan(AgArizasi(d.tur, QStringLiteral("h.tv")), d.cevrimici);
    EXPECT_EQ(hata.kaynak(), d.beklenen);
    EXPECT_EQ(hata.ayrinti(), agArizaTuruAdi(d.tur) + QStringLiteral("(h.tv)"));
    EXPECT_FALSE(hata.kod().has_value());
    EXPECT_FALSE(hata.reddedildi());
}

INSTANTIATE_TEST_SUITE_P(Durumlar, AgHatasiSiniflama,
                         ::testing::Values(AgDurumu{AgArizaTuru::zamanAsimi, true, HataKaynagi::saglayici},
                                           AgDurumu{AgArizaTuru::zamanAsimi, false, HataKaynagi::ag},
                                           AgDurumu{AgArizaTuru::baglanti, false, HataKaynagi::ag},
                                           AgDurumu{AgArizaTuru::tls, true, HataKaynagi::saglayici},
                                           AgDurumu{AgArizaTuru::yonlendirme, false, HataKaynagi::ag},
                                           AgDurumu{AgArizaTuru::kesildi, true, HataKaynagi::saglayici},
                                           AgDurumu{AgArizaTuru::protokol, true, HataKaynagi::saglayici},
                                           AgDurumu{AgArizaTuru::buyuk, false, HataKaynagi::ag},
                                           AgDurumu{AgArizaTuru::kapali, false, HataKaynagi::ag},
                                           AgDurumu{AgArizaTuru::yazilamadi, false, HataKaynagi::uygulama},
                                           AgDurumu{AgArizaTuru::yazilamadi, true, HataKaynagi::uygulama}));

TEST(IcerikHatasi, MetinBicimleri) {
    // The text names the source, then the status code when there is one, then the detail. An app
    // error's detail has each whitespace run collapsed to one space and both ends trimmed.
    EXPECT_EQ(IcerikHatasi::durumKodu(404, QStringLiteral("yok")).metin(),
              QStringLiteral("IcerikHatasi(saglayici 404): yok"));
    const IcerikHatasi ag =
        IcerikHatasi::agdan(AgArizasi(AgArizaTuru::zamanAsimi, QStringLiteral("h.tv")), false);
    EXPECT_EQ(ag.metin(), QStringLiteral("IcerikHatasi(ag): zamanAsimi(h.tv)"));
    EXPECT_EQ(ag.kaynakKodu(), QStringLiteral("ag"));
    EXPECT_EQ(IcerikHatasi::uygulama(QStringLiteral("  bozuk\n\t json ")).metin(),
              QStringLiteral("IcerikHatasi(uygulama): bozuk json"));

    // A 200 status can still be marked as rejected, and the code is kept alongside the flag.
    const IcerikHatasi red(HataKaynagi::saglayici, 200, QStringLiteral("html"), true);
    EXPECT_TRUE(red.reddedildi());
    EXPECT_EQ(red.kod(), 200);
}

TEST(IcerikHatasi, UygulamaHatasiKesilirVeIlkKendiSatiriEklenir) {
    const QString uzun(250, QLatin1Char('x'));
    const QString yigin =
        QStringLiteral("#0 /usr/lib/libQt6Core.so\n  #1 /src/app/icerik/kanal.cpp:12  \n#2 /src/app/b.cpp:3");
    // The 250-character message is cut to 200 characters and joined by " @ " to the first stack
    // line in the app's sources, trimmed. The library frame before it and the later app frame are
    // left out, and a stack holding only a library frame adds nothing.
    const IcerikHatasi hata = IcerikHatasi::uygulama(uzun, yigin);
    EXPECT_EQ(hata.kaynak(), HataKaynagi::uygulama);
    EXPECT_EQ(hata.ayrinti(),
              QString(200, QLatin1Char('x')) + QStringLiteral(" @ #1 /src/app/icerik/kanal.cpp:12"));
    EXPECT_EQ(
        IcerikHatasi::uygulama(QStringLiteral("bozuk json"), QStringLiteral("#0 /usr/lib/x.so")).ayrinti(),
        QStringLiteral("bozuk json"));
}

TEST(IcerikHatasi, AyrintiHesapBilgisiTasimaz) {
    const IcerikHatasi hata(HataKaynagi::saglayici, std::nullopt,
                            QStringLiteral("GET http://h.tv/live/ali/p1/1.ts refused"));
    EXPECT_EQ(hata.ayrinti(), QStringLiteral("GET http://h.tv/live/***/***/1.ts refused"));
}

namespace {

struct KullaniciMetniDurumu {
    HataKaynagi kaynak;
    std::optional<int> kod;
    bool reddedildi;
    // A pointer to a Metin member, so the expected text is read from whichever catalog is active
    // when the case runs.
    QString (Metin::*beklenen)() const;
};

// Sets the English catalog for one test and puts the one before it back.
class IngilizceSozluk {
public:
    IngilizceSozluk() : _onceki(Sozluk::su()) { Sozluk::ata(lookupMetin(u"en")); }
    ~IngilizceSozluk() { Sozluk::ata(_onceki); }

private:
    // The catalog that was active before construction; the destructor puts it back so later tests
    // see it.
    std::shared_ptr<const Metin> _onceki;
};

} // namespace

class KullaniciMetni : public ::testing::TestWithParam<KullaniciMetniDurumu> {};

TEST_P(KullaniciMetni, KaynakDurumVeRetteGore) {
    const IngilizceSozluk sozluk;
    const KullaniciMetniDurumu& d = GetParam();
    const IcerikHatasi hata(d.kaynak, d.kod, QStringLiteral("ayrinti"), d.reddedildi);
    // The source decides first: an app error gets the app text even with a 404 and a rejection.
    // Provider errors split by status: 401, 403 or a rejection read as refused, 404 as a bad
    // address, and 500 or no status as a server fault.
    EXPECT_EQ(hata.kullaniciMetni(), (Sozluk::su().get()->*d.beklenen)());
}

INSTANTIATE_TEST_SUITE_P(
    Durumlar, KullaniciMetni,
    ::testing::Values(KullaniciMetniDurumu{HataKaynagi::uygulama, 404, true, &Metin::hataUygulama},
                      KullaniciMetniDurumu{HataKaynagi::ag, std::nullopt, false, &Metin::hataInternetYok},
                      KullaniciMetniDurumu{HataKaynagi::saglayici, 200, true, &Metin::hataSaglayiciRed},
                      KullaniciMetniDurumu{HataKaynagi::saglayici, 401, false, &Metin::hataSaglayiciRed},
                      KullaniciMetniDurumu{HataKaynagi::saglayici, 403, false, &Metin::hataSaglayiciRed},
                      KullaniciMetniDurumu{HataKaynagi::saglayici, 404, false, &Metin::hataSaglayiciAdres},
                      KullaniciMetniDurumu{HataKaynagi::saglayici, 500, false, &Metin::hataSaglayiciSunucu},
                      KullaniciMetniDurumu{HataKaynagi::saglayici, std::nullopt, false,
                                           &Metin::hataSaglayiciSunucu}));

TEST(DiziBolumu, KanalaCevir) {
    // The English catalog is set because an untitled episode's name is built from localized text.
    const IngilizceSozluk sozluk;
    const Kanal seri(KanalAlanlari{.kimlik = QStringLiteral("s1"),
                                   .ad = QStringLiteral("Kuzey"),
                                   .bolum = Bolum::dizi,
                                   .kategori = QStringLiteral("Drama"),
                                   .logo = QStringLiteral("http://h/k.jpg")});
    const DiziBolumu adsiz{
        .kimlik = QStringLiteral("e3"), .bolumNo = 3, .adres = QStringLiteral("http://h/e3.mp4")};
    const Kanal kanal = adsiz.kanalaCevir(seri, 2);
    // With no title, the name is the series name, a middle dot, then "Episode" and the number. The
    // id comes from the episode and the logo from the series. A title, when present, is the whole
    // name, and a default episode shows number 0.
    EXPECT_EQ(kanal.ad(), QString::fromUtf8("Kuzey · Episode 3"));
    EXPECT_EQ(kanal.kimlik(), QStringLiteral("e3"));
    EXPECT_EQ(kanal.bolum(), Bolum::dizi);
    EXPECT_EQ(kanal.logo(), QStringLiteral("http://h/k.jpg"));
    EXPECT_TRUE(kanal.oynatilabilirMi());
    EXPECT_FALSE(kanal.yetiskin());
    EXPECT_EQ((DiziBolumu{.baslik = QStringLiteral("Pilot")}).kanalaCevir(seri, 1).ad(),
              QStringLiteral("Pilot"));
    EXPECT_EQ((DiziBolumu{}).kanalaCevir(seri, 1).ad(), QString::fromUtf8("Kuzey · Episode 0"));
}

// An episode keeps its series' data: downloads group it under the series, and an adult
// series' episodes stay behind the adult lock wherever they turn up (continue watching).
TEST(DiziBolumu, DiziVerisiniTasir) {
    // This series is adult only through its category text. The episode inherits that text along
    // with the series name, season and number.
    const Kanal yetiskinSeri(KanalAlanlari{
        .ad = QStringLiteral("Gece"), .bolum = Bolum::dizi, .kategori = QStringLiteral("XXX Series")});
    const Kanal kanal = DiziBolumu{.kimlik = QStringLiteral("e"), .bolumNo = 4}.kanalaCevir(yetiskinSeri, 2);
    EXPECT_EQ(kanal.seriAdi(), QStringLiteral("Gece"));
    EXPECT_EQ(kanal.sezon(), 2);
    EXPECT_EQ(kanal.bolumNo(), 4);
    EXPECT_EQ(kanal.kategori(), QStringLiteral("XXX Series"));
    EXPECT_TRUE(kanal.yetiskin());
    // A series flagged adult passes the flag on; a series with neither the flag nor an adult
    // category gives a non-adult episode.
    const Kanal isaretli(KanalAlanlari{.ad = QStringLiteral("Aile"), .bolum = Bolum::dizi, .yetiskin = true});
    EXPECT_TRUE(DiziBolumu{}.kanalaCevir(isaretli, 1).yetiskin());
    EXPECT_FALSE(DiziBolumu{}.kanalaCevir(Kanal(KanalAlanlari{.ad = QStringLiteral("Aile")}), 1).yetiskin());
}

} // namespace test_icerik_kayitlari
