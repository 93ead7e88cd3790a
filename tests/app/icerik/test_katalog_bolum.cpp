/*
 * Tests how the local catalog stores, reads and keeps each section of a list. A section is written
 * with bolumuYaz, either into the kanal table or held in memory when the last argument is true.
 * The BolumOkuma tests run once for each of these, and their reads must agree: counts per adult
 * mode, pages by offset or from the previous page's last key, search, category lists, and series
 * titles and episodes. The other tests check what a rewrite replaces, what a failed write leaves,
 * that a memory section clears the table's rows, stamps and the feed address, sync times, and
 * leftover removal.
 */
#include "tests/app/icerik/katalog_yardim.h"

namespace test_katalog_bolum {

using namespace zarvo;
using namespace zarvo::test;

namespace {

// Every test writes list "L1". "L2" and "xtream" name lists that were never written.
const QString liste = QStringLiteral("L1");

// Six live entries. Two are adult: "Gece" by its "XXX Kanallar" category and "Erotik Gece" by its
// name. The default mode hides both, so four are visible. "Belgesel" has no category.
QList<Kanal> ornekBolum() {
    return {
        kanal({QStringLiteral("Haber 1"), QStringLiteral("http://h/1.ts"), QStringLiteral("Haber")}),
        kanal({QStringLiteral("Spor Max"), QStringLiteral("http://h/2.ts"), QStringLiteral("Spor")}),
        kanal({QStringLiteral("Gece"), QStringLiteral("http://h/3.ts"), QStringLiteral("XXX Kanallar")}),
        kanal({QStringLiteral("Haber 2"), QStringLiteral("http://h/4.ts"), QStringLiteral("Haber")}),
        kanal({QStringLiteral("Belgesel"), QStringLiteral("http://h/5.ts")}),
        kanal({QStringLiteral("Erotik Gece"), QStringLiteral("http://h/6.ts"), QStringLiteral("Haber")}),
    };
}

// Entries "Kanal 0" to "Kanal adet-1", each with its own address and no category, used for paging
// and rewrites.
QList<Kanal> uzunBolum(int adet) {
    QList<Kanal> kanallar;
    for (int i = 0; i < adet; ++i) {
        kanallar.append(kanal({QStringLiteral("Kanal %1").arg(i), QStringLiteral("http://h/%1.ts").arg(i)}));
    }
    return kanallar;
}

} // namespace

// The same reads answered from the table and from an in-memory section.
class BolumOkuma : public KatalogTesti, public ::testing::WithParamInterface<bool> {
protected:
    // The test parameter picks where the section is written: true holds it in memory, false writes
    // it to the table.
    void yaz(const QList<Kanal>& kanallar) {
        bitir(katalog->bolumuYaz(liste, Bolum::canli, kanallar, GetParam()));
    }
    // A missing mode falls back to the catalog's own kip, as the count test shows once kip is set
    // to hepsi.
    QStringList sayfa(const QString& arama, qint64 ofset, const QString& kategori = {},
                      std::optional<YetiskinKipi> kip = std::nullopt) {
        return adlar(bitir(katalog->kanallar(liste, Bolum::canli, arama, ofset, kategori, kip)));
    }
};

// From the six entries: the default mode counts 4, yalniz counts the 2 adult ones, and hepsi
// counts all 6. An unwritten section or list counts 0.
TEST_P(BolumOkuma, SayilarYetiskinKipineGore) {
    yaz(ornekBolum());
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::canli)), 4);
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::canli, YetiskinKipi::yalniz)), 2);
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::canli, YetiskinKipi::hepsi)), 6);
    katalog->kip = YetiskinKipi::hepsi;
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::canli)), 6);
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::film)), 0);
    EXPECT_EQ(bitir(katalog->adet(QStringLiteral("L2"), Bolum::canli)), 0);
}

// The four visible entries in section order. A search is trimmed, so whitespace alone means no
// search. The offset counts within the filtered result: "haber" at offset 1 gives only "Haber 2".
// The category "Haber" still hides "Erotik Gece" unless the mode is yalniz.
TEST_P(BolumOkuma, SayfaAramaVeKategori) {
    yaz(ornekBolum());
    const QStringList gizli{QStringLiteral("Haber 1"), QStringLiteral("Spor Max"), QStringLiteral("Haber 2"),
                            QStringLiteral("Belgesel")};
    EXPECT_EQ(sayfa({}, 0), gizli);
    EXPECT_EQ(sayfa({}, 2), gizli.mid(2));
    EXPECT_TRUE(sayfa({}, 4).isEmpty());
    EXPECT_TRUE(sayfa({}, 50).isEmpty());
    EXPECT_EQ(sayfa(QStringLiteral("   "), 0), gizli);
    EXPECT_EQ(sayfa(QStringLiteral("  haber "), 0),
              QStringList({QStringLiteral("Haber 1"), QStringLiteral("Haber 2")}));
    EXPECT_EQ(sayfa(QStringLiteral("haber"), 1), QStringList({QStringLiteral("Haber 2")}));
    EXPECT_EQ(sayfa({}, 0, QStringLiteral("Haber")),
              QStringList({QStringLiteral("Haber 1"), QStringLiteral("Haber 2")}));
    EXPECT_EQ(sayfa({}, 0, QStringLiteral("Haber"), YetiskinKipi::yalniz),
              QStringList({QStringLiteral("Erotik Gece")}));
    EXPECT_EQ(sayfa(QStringLiteral("gece"), 0, {}, YetiskinKipi::hepsi),
              QStringList({QStringLiteral("Gece"), QStringLiteral("Erotik Gece")}));
    EXPECT_TRUE(sayfa({}, 0, QStringLiteral("Yok")).isEmpty());
}

// A page holds 100 entries, so 250 entries give pages of 100, 100 and 50. "kanal 1" matches 1 + 10
// + 100 = 111 names, leaving 11 after offset 100.
TEST_P(BolumOkuma, YuzlukSayfalar) {
    yaz(uzunBolum(250));
    EXPECT_EQ(sayfa({}, 0).size(), 100);
    EXPECT_EQ(sayfa({}, 100).first(), QStringLiteral("Kanal 100"));
    EXPECT_EQ(sayfa({}, 200).size(), 50);
    EXPECT_EQ(sayfa(QStringLiteral("kanal 1"), 100).size(), 11); // "Kanal 1", 10-19 and 100-199
}

// Each page read from the last entry of the one before gives the pages read by offset, also where
// entries tie on everything shown (the same name, address and category), with a search, a
// category and each adult mode.
TEST_P(BolumOkuma, SonrakiSayfaSonGiristenOkunur) {
    // Each run of seven entries shares name and address (i / 7). The seventh goes to the adult
    // "XXX" category, and the rest alternate "Grup 0" and "Grup 1". For i = 0..6 the categories
    // are Grup 0, 1, 0, 1, 0, 1, XXX, so entries 0, 2 and 4 are identical in every shown field.
    QList<Kanal> kanallar;
    for (int i = 0; i < 1500; ++i) {
        const int e = i % 7; // seven alike entries after one another
        kanallar.append(
            kanal({QStringLiteral("Kanal %1").arg(i / 7), QStringLiteral("http://h/%1.ts").arg(i / 7),
                   e == 6 ? QStringLiteral("XXX") : QStringLiteral("Grup %1").arg(i % 2)}));
    }
    yaz(kanallar);
    struct Durum {
        QString arama;
        QString kategori;
        std::optional<YetiskinKipi> kip;
    };
    // Five cases: no filter, a search, a category, hepsi and yalniz.
    for (const Durum& d :
         {Durum{}, Durum{QStringLiteral("kanal 1"), {}, {}}, Durum{{}, QStringLiteral("Grup 1"), {}},
          Durum{{}, {}, YetiskinKipi::hepsi}, Durum{{}, {}, YetiskinKipi::yalniz}}) {
        SCOPED_TRACE((d.arama + QLatin1Char('|') + d.kategori).toStdString());
        // Only the shown fields are joined, so tied entries give equal strings and only the order
        // of the list is compared.
        const auto satirlar = [](const QList<Kanal>& sayfa) {
            QStringList s;
            for (const Kanal& k : sayfa) {
                s.append(k.ad() + k.adres() + k.kategori());
            }
            return s;
        };
        QStringList ofsetle;
        // Reading goes on while every page so far was full, that is while the total is a multiple
        // of 100. A short page ends it, and an empty page stops before being added.
        for (QList<Kanal> s; ofsetle.size() % 100 == 0; ofsetle += satirlar(s)) {
            s = bitir(katalog->kanallar(liste, Bolum::canli, d.arama, ofsetle.size(), d.kategori, d.kip));
            if (s.isEmpty()) {
                break;
            }
        }
        QStringList anahtarla;
        std::optional<qint64> sonSira;
        // The same walk passes the previous page's sonSira along with the offset. A table section
        // returns a key for each page, while a memory section returns none and is read by the
        // offset alone.
        for (KanalSayfasi sayfa; anahtarla.size() % 100 == 0; anahtarla += satirlar(sayfa.kanallar)) {
            sayfa = bitir(katalog->kanalSayfasi(liste, Bolum::canli, d.arama, anahtarla.size(), sonSira,
                                                d.kategori, d.kip));
            if (sayfa.kanallar.isEmpty()) {
                break;
            }
            EXPECT_EQ(sayfa.sonSira.has_value(), !GetParam()); // a section in memory pages by offset
            sonSira = sayfa.sonSira;
        }
        // More than one page, so at least one read started from a key.
        EXPECT_GT(anahtarla.size(), 100);
        EXPECT_EQ(anahtarla, ofsetle);
    }
}

// Categories come in order of first appearance, counting only visible entries. By default "Haber"
// counts 2 because "Erotik Gece" is hidden, and "Belgesel" has no category. hepsi adds that entry
// and "XXX Kanallar".
TEST_P(BolumOkuma, KategorilerBolumSirasiylaGorunumSayilariyla) {
    yaz(ornekBolum());
    const auto kategoriler = [&](std::optional<YetiskinKipi> kip) {
        return bitir(katalog->kategoriler(liste, Bolum::canli, false, kip));
    };
    EXPECT_EQ(kategoriler(std::nullopt),
              (QList<KategoriSayisi>{{QStringLiteral("Haber"), 2}, {QStringLiteral("Spor"), 1}}));
    EXPECT_EQ(kategoriler(YetiskinKipi::hepsi), (QList<KategoriSayisi>{{QStringLiteral("Haber"), 3},
                                                                       {QStringLiteral("Spor"), 1},
                                                                       {QStringLiteral("XXX Kanallar"), 1}}));
}

// Test names end in "tablo" or "bellek" for the table and memory runs.
INSTANTIATE_TEST_SUITE_P(TabloVeBellek, BolumOkuma, ::testing::Values(false, true),
                         [](const auto& bilgi) { return bilgi.param ? "bellek" : "tablo"; });

namespace {

// Seven episodes of four series, out of order. Each address is built from series, season and
// episode number.
QList<Kanal> diziBolumu() {
    const auto bolum = [](const char* seri, int sezon, int no, const char* kategori, const char* logo,
                          const char* ad) {
        return kanal({QString::fromUtf8(ad),
                      QStringLiteral("http://h/%1/%2/%3").arg(QString::fromUtf8(seri)).arg(sezon).arg(no),
                      QString::fromUtf8(kategori), Bolum::dizi, QString::fromUtf8(seri), sezon, no,
                      QString::fromUtf8(logo)});
    };
    return {
        bolum("Kuzey", 1, 2, "Dram", "http://h/k2.jpg", "Kuzey S01 E02"),
        bolum("Kuzey", 1, 1, "Dram", "http://h/k1.jpg", "Kuzey S01 E01"),
        bolum("Güney", 1, 1, "Dram", "", "Güney S01 E01"),
        bolum("Güney", 1, 2, "Dram", "http://h/g.jpg", "Güney S01 E02"),
        bolum("Kuzey", 0, 5, "Dram", "http://h/k0.jpg", "Kuzey E05"),
        // Classified as series by its address but without an episode marker: the reader gives
        // it its cleaned name as the series name.
        bolum("Tek Parça", 0, 0, "Belgesel", "http://h/t.jpg", "Tek Parça"),
        bolum("Gizli", 1, 1, "Adult", "", "Gizli S01 E01"),
    };
}

} // namespace

// Titles come in order of each series' first appearance; "Gizli" is hidden as adult. A title's
// address and id are "seri:" plus the series name. Its logo is that of its first episode by season
// and number: for Kuzey, season 0 E05 comes before S01 E01, giving k0.jpg.
TEST_F(KatalogTesti, DiziBasliklariIlkBolumSirasiyla) {
    bitir(katalog->bolumuYaz(liste, Bolum::dizi, diziBolumu()));
    const QList<Kanal> basliklar = bitir(katalog->diziBasliklari(liste, {}, 0));
    EXPECT_EQ(adlar(basliklar), QStringList({QStringLiteral("Kuzey"), QString::fromUtf8("Güney"),
                                             QString::fromUtf8("Tek Parça")}));
    const Kanal& kuzey = basliklar[0];
    EXPECT_EQ(kuzey.adres(), QStringLiteral("seri:Kuzey"));
    EXPECT_EQ(kuzey.kimlik(), QStringLiteral("seri:Kuzey"));
    EXPECT_EQ(kuzey.seriAdi(), QStringLiteral("Kuzey"));
    EXPECT_EQ(kuzey.logo(), QStringLiteral("http://h/k0.jpg"));
    EXPECT_TRUE(kuzey.diziBasligiMi());
    EXPECT_FALSE(kuzey.oynatilabilirMi());
    // Güney's first episode, S01 E01, has no logo, so the title has none, even though E02 has one.
    EXPECT_TRUE(basliklar[1].logo().isEmpty());

    // Three visible series, four with the adult one.
    EXPECT_EQ(bitir(katalog->diziSayisi(liste)), 3);
    EXPECT_EQ(bitir(katalog->diziSayisi(liste, YetiskinKipi::hepsi)), 4);
    // Title search ignores case and matches any part: "PARÇA" and "tek" both find "Tek Parça".
    EXPECT_EQ(adlar(bitir(katalog->diziBasliklari(liste, QString::fromUtf8("PARÇA"), 0))),
              QStringList({QString::fromUtf8("Tek Parça")}));
    EXPECT_EQ(adlar(bitir(katalog->diziBasliklari(liste, QStringLiteral("tek"), 0))),
              QStringList({QString::fromUtf8("Tek Parça")}));
    EXPECT_EQ(adlar(bitir(katalog->diziBasliklari(liste, {}, 0, QStringLiteral("Belgesel")))),
              QStringList({QString::fromUtf8("Tek Parça")}));
    // Offset 3 is past the three visible titles.
    EXPECT_TRUE(bitir(katalog->diziBasliklari(liste, {}, 3)).isEmpty());
    // A page further on starts after the series of the pages before, with adult ones shown too.
    EXPECT_EQ(
        adlar(bitir(katalog->diziBasliklari(liste, {}, 1, {}, YetiskinKipi::hepsi))),
        QStringList({QString::fromUtf8("Güney"), QString::fromUtf8("Tek Parça"), QStringLiteral("Gizli")}));
    // With true, categories count series titles: Dram 2 (Kuzey, Güney). With false they count
    // episodes: Dram 5.
    EXPECT_EQ(bitir(katalog->kategoriler(liste, Bolum::dizi, true)),
              (QList<KategoriSayisi>{{QStringLiteral("Dram"), 2}, {QStringLiteral("Belgesel"), 1}}));
    EXPECT_EQ(bitir(katalog->kategoriler(liste, Bolum::dizi, false)),
              (QList<KategoriSayisi>{{QStringLiteral("Dram"), 5}, {QStringLiteral("Belgesel"), 1}}));
}

// Episodes are ordered by season, then number, so season 0 E05 comes before season 1.
TEST_F(KatalogTesti, DiziBolumleriSezonVeBolumSirasiyla) {
    bitir(katalog->bolumuYaz(liste, Bolum::dizi, diziBolumu()));
    EXPECT_EQ(adlar(bitir(katalog->diziBolumleri(liste, QStringLiteral("Kuzey")))),
              QStringList({QStringLiteral("Kuzey E05"), QStringLiteral("Kuzey S01 E01"),
                           QStringLiteral("Kuzey S01 E02")}));
    // The adult filter as everywhere: the adult area asks for the whole series.
    EXPECT_TRUE(bitir(katalog->diziBolumleri(liste, QStringLiteral("Gizli"))).isEmpty());
    // The adult series lists its one episode only under hepsi.
    EXPECT_EQ(bitir(katalog->diziBolumleri(liste, QStringLiteral("Gizli"), YetiskinKipi::hepsi)).size(), 1);
    EXPECT_EQ(bitir(katalog->diziSayisi(QStringLiteral("xtream"))), 0);
}

// A rewrite replaces the list's section. The new rows get ids above the old maximum, they keep the
// order given (here reversed), and the sync row records their count, 3.
TEST_F(KatalogTesti, IkinciYazmaYalnizIkinciListeyiBirakir) {
    bitir(katalog->bolumuYaz(liste, Bolum::canli, ornekBolum()));
    const qint64 ilkEnBuyuk = sayi(QStringLiteral("SELECT MAX(id) FROM kanal"));
    QList<Kanal> ters = uzunBolum(3);
    std::reverse(ters.begin(), ters.end());
    bitir(katalog->bolumuYaz(liste, Bolum::canli, ters));
    EXPECT_EQ(adlar(bitir(katalog->kanallar(liste, Bolum::canli, {}, 0))),
              QStringList({QStringLiteral("Kanal 2"), QStringLiteral("Kanal 1"), QStringLiteral("Kanal 0")}));
    EXPECT_GT(sayi(QStringLiteral("SELECT MIN(id) FROM kanal")), ilkEnBuyuk);
    EXPECT_EQ(sayi(QStringLiteral("SELECT adet FROM esitleme")), 3);

    // Writing an empty section removes every row and records 0, yet a sync time remains.
    bitir(katalog->bolumuYaz(liste, Bolum::canli, {}));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM kanal")), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT adet FROM esitleme")), 0);
    EXPECT_TRUE(bitir(katalog->sonEsitleme(liste, Bolum::canli)).has_value());
}

// A trigger aborts the insert of "Kanal 2", the third entry of uzunBolum(5), so the write throws
// midway.
TEST_F(KatalogTesti, BasarisizYazmaBolumuOlduguGibiBirakir) {
    bitir(katalog->bolumuYaz(liste, Bolum::canli, ornekBolum()));
    sql(QStringLiteral("UPDATE esitleme SET zaman = 1000"));
    // The third row of the new list fails half-way through the write.
    sql(QStringLiteral("CREATE TRIGGER bozuk BEFORE INSERT ON kanal WHEN NEW.ad = 'Kanal 2' "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    // The index definitions, sorted by name, are captured so they can be compared after the failed
    // write.
    const QString dizinler = QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'kanal' ORDER BY name");
    const QStringList onceki = metinler(dizinler);
    EXPECT_THROW(bitir(katalog->bolumuYaz(liste, Bolum::canli, uzunBolum(5))), VeritabaniHatasi);
    // The rewrite of the whole table had dropped its indexes: they are back.
    EXPECT_EQ(metinler(dizinler), onceki);
    // The old six entries, their order, the stamp 1000 and the count 6 all remain.
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::canli, YetiskinKipi::hepsi)), 6);
    EXPECT_EQ(adlar(bitir(katalog->kanallar(liste, Bolum::canli, {}, 0, {}, YetiskinKipi::hepsi))),
              adlar(ornekBolum()));
    EXPECT_EQ(bitir(katalog->sonEsitleme(liste, Bolum::canli))->toMSecsSinceEpoch(), 1000);
    EXPECT_EQ(sayi(QStringLiteral("SELECT adet FROM esitleme")), 6);
    // The catalog stays usable.
    sql(QStringLiteral("DROP TRIGGER bozuk"));
    // With the trigger gone, the same write succeeds and five entries are visible.
    bitir(katalog->bolumuYaz(liste, Bolum::canli, uzunBolum(5)));
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::canli)), 5);
}

// Holding the film section in memory deletes its table rows and its sync row, while the live
// section's stamp stays.
TEST_F(KatalogTesti, BellekBolumuTabloKalintisiniBirKezSiler) {
    bitir(katalog->bolumuYaz(liste, Bolum::film, ornekBolum()));
    bitir(katalog->bolumuYaz(liste, Bolum::canli, ornekBolum()));
    sql(QStringLiteral("UPDATE esitleme SET zaman = 1000"));
    bitir(katalog->bolumuYaz(liste, Bolum::film, uzunBolum(2), true));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM kanal WHERE bolum = 'film'")), 0);
    EXPECT_EQ(metinler(QStringLiteral("SELECT bolum FROM esitleme")), QStringList({QStringLiteral("canli")}));
    EXPECT_EQ(katalog->bellektekiBolumler(liste), QList<Bolum>({Bolum::film}));
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::film)), 2);
    // The memory time wins over any table stamp.
    EXPECT_GT(bitir(katalog->sonEsitleme(liste, Bolum::film))->toMSecsSinceEpoch(), 1000);

    sql(QStringLiteral(
        "INSERT INTO kanal (liste_kimligi, kimlik, ad, bolum, adres) VALUES ('L1', 'x', 'x', 'film', 'x')"));
    sql(QStringLiteral("INSERT INTO esitleme VALUES ('L1', 'film', 1000, 1)"));
    // A stray film row and stamp added after the first memory write survive a second one, so the
    // table leftover is cleared only when a section first moves to memory.
    bitir(katalog->bolumuYaz(liste, Bolum::film, uzunBolum(3), true));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM kanal WHERE bolum = 'film'")), 1);
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::film)), 3);
    EXPECT_GT(bitir(katalog->sonEsitleme(liste, Bolum::film))->toMSecsSinceEpoch(), 1000);
}

// Ids from table and memory are joined for L1 only. The live table has addresses 0 to 2 and the
// film memory has 0 to 3. Ids are "id:" plus the address, so seven entries give 4 distinct ids,
// and L2 is left out.
TEST_F(KatalogTesti, KanalKimlikleriTabloVeBellekBirlesimi) {
    bitir(katalog->bolumuYaz(liste, Bolum::canli, uzunBolum(3)));
    bitir(katalog->bolumuYaz(liste, Bolum::film, uzunBolum(4), true));
    bitir(katalog->bolumuYaz(QStringLiteral("L2"), Bolum::canli, ornekBolum()));
    const QSet<QString> kimlikler = bitir(katalog->kanalKimlikleri(liste));
    EXPECT_EQ(kimlikler.size(), 4);
    EXPECT_TRUE(kimlikler.contains(QStringLiteral("id:http://h/3.ts")));
}

// An unknown list reads as a default stamp.
TEST_F(KatalogTesti, DamgalarVeAkisAdresi) {
    EXPECT_EQ(bitir(katalog->damgaOku(liste)), DegisimDamgasi{});
    bitir(katalog->damgaYaz(liste, 1234, QStringLiteral("dun"), QStringLiteral("\"e1\""),
                            QStringLiteral("abc")));
    bitir(katalog->damgaYaz(liste, std::nullopt, QStringLiteral("bugun"), QString()));
    // The second write passed nullopt as size, which kept 1234. "bugun" and an explicit empty
    // string replaced their values, and leaving out the last argument kept "abc".
    EXPECT_EQ(bitir(katalog->damgaOku(liste)),
              (DegisimDamgasi{1234, QStringLiteral("bugun"), QString(), QStringLiteral("abc")}));
    // Giving -1, empty values and an explicit empty last string clears every text part.
    bitir(katalog->damgaYaz(liste, -1, {}, {}, QString()));
    EXPECT_EQ(bitir(katalog->damgaOku(liste)), (DegisimDamgasi{-1, {}, {}, {}}));

    EXPECT_EQ(bitir(katalog->akisAdresiOku(liste)), QString());
    bitir(katalog->akisAdresiYaz(liste, QStringLiteral("http://h/epg.xml.gz")));
    EXPECT_EQ(bitir(katalog->akisAdresiOku(liste)), QStringLiteral("http://h/epg.xml.gz"));
    // Writing the feed address leaves the stamp's size at -1.
    EXPECT_EQ(bitir(katalog->damgaOku(liste)).boyut, -1);
    bitir(katalog->akisAdresiYaz(liste, {}));
    EXPECT_EQ(bitir(katalog->akisAdresiOku(liste)), QString());
}

// Refreshing a list with no sections records no sync time, and the list does not count as synced.
TEST_F(KatalogTesti, EsitlemeZamanlariVeKalintiSilme) {
    bitir(katalog->esitlemeZamaniniTazele(liste));
    EXPECT_FALSE(bitir(katalog->sonEsitleme(liste, Bolum::canli)).has_value());
    EXPECT_FALSE(bitir(katalog->esitlendiMi(liste)));

    bitir(katalog->bolumuYaz(liste, Bolum::canli, ornekBolum()));
    bitir(katalog->bolumuYaz(liste, Bolum::film, {}));
    bitir(katalog->akisAdresiYaz(liste, QStringLiteral("http://h/epg.xml")));
    sql(QStringLiteral("UPDATE esitleme SET zaman = 1000"));
    // Refreshing moves the time of each stored section, including the empty film one, past 1000
    // while keeping the live count of 6.
    bitir(katalog->esitlemeZamaniniTazele(liste));
    EXPECT_GT(bitir(katalog->sonEsitleme(liste, Bolum::film))->toMSecsSinceEpoch(), 1000);
    EXPECT_EQ(sayi(QStringLiteral("SELECT adet FROM esitleme WHERE bolum = 'canli'")), 6);
    EXPECT_TRUE(bitir(katalog->esitlendiMi(liste)));

    // Leftover removal drops the rows and stamps, so the list is no longer synced, but the feed
    // address stays.
    bitir(katalog->diskKalintisiniSil(liste));
    EXPECT_FALSE(bitir(katalog->esitlendiMi(liste)));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM kanal")), 0);
    EXPECT_EQ(bitir(katalog->akisAdresiOku(liste)), QStringLiteral("http://h/epg.xml"));

    // Without stamps stray rows stay: nothing says they belong to a stored section.
    sql(QStringLiteral(
        "INSERT INTO kanal (liste_kimligi, kimlik, ad, bolum, adres) VALUES ('L1', 'x', 'x', 'canli', 'x')"));
    // A row with no stamp for its section is kept.
    bitir(katalog->diskKalintisiniSil(liste));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM kanal")), 1);
}

} // namespace test_katalog_bolum
