/*
 * Tests the local catalog's per-playlist favourites and watch records, driven through the
 * fixture's katalog, with each call awaited by bitir. Favourites are toggled, listed, and counted
 * by section and adult mode. After bolumuYaz rewrites a section, favourites are relinked by
 * address or name, or reported by kayipFavoriler when their entry is gone. Direct SQL through sql,
 * sayi and metinler sets columns the public calls cannot reach and checks what was stored. Watch
 * records are written, hidden by adult mode, read back newest first, and dropped when finished or
 * too short.
 */
#include "tests/app/icerik/katalog_yardim.h"

namespace test_katalog_favori {

using namespace zarvo;
using namespace zarvo::test;
using namespace std::chrono_literals;

namespace {

// Playlist id every test writes under; "L2" below stands for a playlist that holds no favourites.
const QString liste = QStringLiteral("L1");

// Fixed entries: haber has category Ulusal and spor has none. gece has category Adult, and the
// adult-only read below returns it alone. film sits in the film section.
const Kanal haber =
    kanal({QStringLiteral("Haber"), QStringLiteral("http://h/1.ts"), QStringLiteral("Ulusal")});
const Kanal spor = kanal({QStringLiteral("Spor"), QStringLiteral("http://h/2.ts")});
const Kanal gece = kanal({QStringLiteral("Gece"), QStringLiteral("http://h/3.ts"), QStringLiteral("Adult")});
const Kanal film = kanal({QStringLiteral("Film"), QStringLiteral("http://h/f.mp4"), {}, Bolum::film});

// Copy of k with only address and logo replaced, standing for an entry the provider moved while
// keeping its name. The logo defaults to empty, so the old logo is cleared, not kept.
Kanal adresiDegismis(const Kanal& k, const QString& adres, const QString& logo = {}) {
    KanalAlanlari a = k.alanlar();
    a.adres = adres;
    a.logo = logo;
    return Kanal(std::move(a));
}

} // namespace

// favoriDegistir returns true when it adds and false when it removes. Spor's eklenme is forced to
// 1 while Haber's row is gone, so Haber, added back afterwards, has the larger value. The expected
// order Haber, Spor shows favoriler puts the larger eklenme first.
TEST_F(KatalogTesti, FavoriDegistirmeVeSira) {
    EXPECT_TRUE(bitir(katalog->favoriDegistir(liste, haber)));
    EXPECT_TRUE(bitir(katalog->favoriDegistir(liste, spor)));
    EXPECT_TRUE(bitir(katalog->favoriMi(liste, haber)));
    EXPECT_FALSE(bitir(katalog->favoriMi(QStringLiteral("L2"), haber)));
    EXPECT_FALSE(bitir(katalog->favoriDegistir(liste, haber)));
    EXPECT_FALSE(bitir(katalog->favoriMi(liste, haber)));
    sql(QStringLiteral("UPDATE favori SET eklenme = 1"));
    EXPECT_TRUE(bitir(katalog->favoriDegistir(liste, haber)));
    EXPECT_EQ(adlar(bitir(katalog->favoriler(liste))),
              QStringList({QStringLiteral("Haber"), QStringLiteral("Spor")}));
    // Removing deletes the row instead of flagging it, so two rows remain after Haber is removed
    // and added again.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM favori")), 2);
}

// With the default adult mode Gece is hidden: 3 favourites, where live Haber and Spor give canli 2
// and Film gives film 1.
TEST_F(KatalogTesti, FavoriSayilariVeYetiskinKipi) {
    for (const Kanal& k : {haber, spor, gece, film}) {
        bitir(katalog->favoriDegistir(liste, k));
    }
    EXPECT_EQ(adlar(bitir(katalog->favoriler(liste, std::nullopt, YetiskinKipi::yalniz))),
              QStringList({QStringLiteral("Gece")}));
    EXPECT_EQ(adlar(bitir(katalog->favoriler(liste, Bolum::film))), QStringList({QStringLiteral("Film")}));
    EXPECT_EQ(bitir(katalog->favoriSayisi(liste)), 3);
    EXPECT_EQ(bitir(katalog->favoriSayilari(liste)),
              (QMap<Bolum, qint64>{{Bolum::canli, 2}, {Bolum::film, 1}}));
    // kip is the mode the catalog applies where a call passes none; from here every count includes
    // Gece.
    katalog->kip = YetiskinKipi::hepsi;
    EXPECT_EQ(bitir(katalog->favoriSayisi(liste)), 4);
    // Under hepsi the live count would be 3. Moving Spor to the text 'tv' leaves only Haber and
    // Gece as live, and the expected map has no key for 'tv'.
    sql(QStringLiteral("UPDATE favori SET bolum = 'tv' WHERE ad = 'Spor'"));
    EXPECT_EQ(bitir(katalog->favoriSayilari(liste)),
              (QMap<Bolum, qint64>{{Bolum::canli, 2}, {Bolum::film, 1}}));
}

TEST_F(KatalogTesti, FavorilerTablodakiYeniListeyeBaglanir) {
    bitir(katalog->favoriDegistir(liste, haber));
    bitir(katalog->favoriDegistir(liste, spor));
    bitir(katalog->favoriDegistir(liste, kanal({QString(), QStringLiteral("http://h/adsiz.ts")})));
    // Marker value: after relinking, Haber's row still holds 7, so the row is updated in place
    // rather than replaced.
    sql(QStringLiteral("UPDATE favori SET eklenme = 7 WHERE ad = 'Haber'"));
    // The provider moved Haber to a new address and dropped Spor and the nameless entry.
    bitir(katalog->bolumuYaz(
        liste, Bolum::canli,
        {adresiDegismis(haber, QStringLiteral("http://h/yeni.ts"), QStringLiteral("http://h/l.png")),
         kanal({QString(), QStringLiteral("http://h/baska.ts")})}));
    // Haber is matched by name to the entry at its new address. The stored nameless favourite is
    // not matched to the new nameless entry, so an empty name links nothing.
    bitir(katalog->favorileriTazele(liste));
    EXPECT_FALSE(bitir(katalog->favoriMi(liste, haber)));
    EXPECT_TRUE(bitir(katalog->favoriMi(liste, adresiDegismis(haber, QStringLiteral("http://h/yeni.ts")))));
    EXPECT_EQ(sayi(QStringLiteral("SELECT eklenme FROM favori WHERE ad = 'Haber'")), 7);
    EXPECT_EQ(metinler(QStringLiteral("SELECT logo FROM favori WHERE ad = 'Haber'")),
              QStringList({QStringLiteral("http://h/l.png")}));
    // Lost favourites are reported by their stored address.
    EXPECT_EQ(bitir(katalog->kayipFavoriler(liste)),
              (QSet<QString>{QStringLiteral("http://h/2.ts"), QStringLiteral("http://h/adsiz.ts")}));

    // A lost favourite whose entry comes back is found again.
    bitir(katalog->bolumuYaz(liste, Bolum::canli, {spor}));
    bitir(katalog->favorileriTazele(liste));
    EXPECT_EQ(bitir(katalog->kayipFavoriler(liste)),
              (QSet<QString>{QStringLiteral("http://h/yeni.ts"), QStringLiteral("http://h/adsiz.ts")}));
    // Lost favourites stay stored and listed: Haber, Spor and the nameless one.
    EXPECT_EQ(bitir(katalog->favoriler(liste)).size(), 3);
}

// A series title favourited from diziBasliklari is stored under the address seri:Kuzey. On refresh
// it takes its episode's logo back in place of a stale one.
TEST_F(KatalogTesti, DiziFavorisiBolumunLogosunuAlir) {
    const Kanal bolum =
        kanal({QStringLiteral("Kuzey S01 E01"), QStringLiteral("http://h/k1.mp4"), QStringLiteral("Dram"),
               Bolum::dizi, QStringLiteral("Kuzey"), 1, 1, QStringLiteral("http://h/k.jpg")});
    bitir(katalog->bolumuYaz(liste, Bolum::dizi, {bolum}));
    const QList<Kanal> basliklar = bitir(katalog->diziBasliklari(liste, {}, 0));
    ASSERT_EQ(basliklar.size(), 1);
    bitir(katalog->favoriDegistir(liste, basliklar[0]));
    sql(QStringLiteral("UPDATE favori SET logo = 'eski'"));
    bitir(katalog->favorileriTazele(liste));
    EXPECT_EQ(metinler(QStringLiteral("SELECT logo FROM favori WHERE adres = 'seri:Kuzey'")),
              QStringList({QStringLiteral("http://h/k.jpg")}));
    EXPECT_TRUE(bitir(katalog->kayipFavoriler(liste)).isEmpty());

    // Writing the section empty, rather than leaving it unwritten, makes the series favourite
    // lost.
    bitir(katalog->bolumuYaz(liste, Bolum::dizi, {}));
    bitir(katalog->favorileriTazele(liste));
    EXPECT_EQ(bitir(katalog->kayipFavoriler(liste)), QSet<QString>{QStringLiteral("seri:Kuzey")});
}

// Film's section is never written in this run, so the refresh neither relinks Film nor reports it
// lost. Spor, absent from the live section that was loaded, is lost.
TEST_F(KatalogTesti, FavorilerBellektekiBolumlereBaglanir) {
    bitir(katalog->favoriDegistir(liste, haber));
    bitir(katalog->favoriDegistir(liste, spor));
    bitir(katalog->favoriDegistir(liste, film));
    // Only the live section of a panel playlist is loaded in this run.
    bitir(katalog->bolumuYaz(liste, Bolum::canli, {adresiDegismis(haber, QStringLiteral("http://h/yeni.ts"))},
                             true));
    bitir(katalog->favorileriTazele(liste));
    EXPECT_TRUE(bitir(katalog->favoriMi(liste, adresiDegismis(haber, QStringLiteral("http://h/yeni.ts")))));
    EXPECT_EQ(bitir(katalog->kayipFavoriler(liste)), QSet<QString>{QStringLiteral("http://h/2.ts")});
    EXPECT_TRUE(bitir(katalog->favoriMi(liste, film)));
}

// Haber is a favourite both at its old address and at yeni.ts. Refreshing would link the old one
// by name to yeni.ts, which already has a favourite, so the catalog throws VeritabaniHatasi. All
// three favourites remain afterwards, so the failed refresh left them as they were.
TEST_F(KatalogTesti, AyniAdreseIkiFavoriBaglanamaz) {
    bitir(katalog->favoriDegistir(liste, haber));
    bitir(katalog->favoriDegistir(liste, adresiDegismis(haber, QStringLiteral("http://h/yeni.ts"))));
    bitir(katalog->favoriDegistir(liste, spor));
    sql(QStringLiteral("UPDATE favori SET kayip = 1 WHERE adres = 'http://h/2.ts'"));
    bitir(
        katalog->bolumuYaz(liste, Bolum::canli, {adresiDegismis(haber, QStringLiteral("http://h/yeni.ts"))}));
    EXPECT_THROW(bitir(katalog->favorileriTazele(liste)), VeritabaniHatasi);
    EXPECT_EQ(bitir(katalog->favoriler(liste)).size(), 3);
}

TEST_F(KatalogTesti, YenidenBaglamaAramalariDizinKullanir) {
    bitir(katalog->adet(liste, Bolum::canli));
    for (const char* sutun : {"adres", "ad"}) {
        // Column 3 of an EXPLAIN QUERY PLAN row is its detail text. Each lookup by playlist and
        // address or name must search its own two-column index, i_kanal_adres or i_kanal_ad.
        Komut plan(gozcu(),
                   QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM kanal WHERE liste_kimligi = 'L1' "
                                  "AND %1 = 'x' LIMIT 1")
                       .arg(QLatin1String(sutun)));
        ASSERT_TRUE(plan.adim());
        EXPECT_EQ(plan.metin(3),
                  QStringLiteral("SEARCH kanal USING INDEX i_kanal_%1 (liste_kimligi=? AND %1=?)")
                      .arg(QLatin1String(sutun)));
    }
}

TEST_F(KatalogTesti, IzlemeKayitlari) {
    // zaman is in milliseconds since the epoch; a sure of 0s stands for a length the record does
    // not know.
    const auto izleme = [](const char* adres, const char* ad, Bolum bolum, Sure konum, Sure sure,
                           qint64 zaman) {
        return Izleme{.adres = QString::fromUtf8(adres),
                      .ad = QString::fromUtf8(ad),
                      .bolum = bolum,
                      .konum = konum,
                      .sure = sure,
                      .guncelleme = QDateTime::fromMSecsSinceEpoch(zaman)};
    };
    bitir(katalog->izlemeYaz(liste, izleme("http://h/a.mp4", "A", Bolum::film, 600s, 3600s, 1000)));
    bitir(katalog->izlemeYaz(liste, izleme("http://h/b.mp4", "B", Bolum::dizi, 300s, 0s, 3000)));
    bitir(katalog->izlemeYaz(liste, izleme("http://h/x.mp4", "XXX Gece", Bolum::film, 300s, 0s, 4000)));
    bitir(katalog->izlemeYaz(liste, izleme("http://h/c.ts", "Canli", Bolum::canli, 900s, 0s, 5000)));
    bitir(katalog->izlemeYaz(liste, izleme("http://h/y.mp4", "YETİŞKİN Kuşak", Bolum::film, 300s, 0s, 4500)));
    // Only A and B count under the default mode: the XXX and YETİŞKİN names are hidden as adult.
    // The live record is not read back at all, as izlemeOku on c.ts shows.
    EXPECT_EQ(bitir(katalog->izlemeSayisi(liste)), 2);
    const QList<Izleme> kayitlar = bitir(katalog->izlemeler(liste, 200));
    ASSERT_EQ(kayitlar.size(), 2);
    // B, updated at 3000, comes before A at 1000, so records are listed newest first. The second
    // argument caps how many are returned.
    EXPECT_EQ(kayitlar[0].ad, QStringLiteral("B"));
    EXPECT_EQ(bitir(katalog->izlemeler(liste, 1)).size(), 1);
    katalog->kip = YetiskinKipi::hepsi;
    EXPECT_EQ(bitir(katalog->izlemeSayisi(liste)), 4);

    const auto okunan = bitir(katalog->izlemeOku(liste, QStringLiteral("http://h/a.mp4")));
    ASSERT_TRUE(okunan.has_value());
    EXPECT_EQ(okunan->konum, 600s);
    EXPECT_EQ(okunan->guncelleme.toMSecsSinceEpoch(), 1000);
    EXPECT_FALSE(bitir(katalog->izlemeOku(liste, QStringLiteral("http://h/c.ts"))).has_value());

    // Finished (96 %) or too short (2 min) positions remove the stored record.
    bitir(katalog->izlemeYaz(liste, izleme("http://h/a.mp4", "A", Bolum::film, 3456s, 3600s, 6000)));
    EXPECT_FALSE(bitir(katalog->izlemeOku(liste, QStringLiteral("http://h/a.mp4"))).has_value());
    // B has no known length, so its position alone decides: 120 s removes the record where 300 s
    // kept it.
    bitir(katalog->izlemeYaz(liste, izleme("http://h/b.mp4", "B", Bolum::dizi, 120s, 0s, 7000)));
    EXPECT_FALSE(bitir(katalog->izlemeOku(liste, QStringLiteral("http://h/b.mp4"))).has_value());
    bitir(katalog->izlemeSil(liste, QStringLiteral("http://h/x.mp4")));
    bitir(katalog->izlemeSil(liste, QStringLiteral("http://h/y.mp4")));
    // Deleting the two adult records by address leaves none, counted under hepsi.
    EXPECT_EQ(bitir(katalog->izlemeSayisi(liste)), 0);
}

} // namespace test_katalog_favori
