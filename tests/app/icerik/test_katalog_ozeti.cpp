// The summary the grouped reads answer from follows every kind of write of entries.

#include "app/icerik/metin_katlama.h"
#include "tests/app/icerik/katalog_yardim.h"

namespace test_katalog_ozeti {

using namespace zarvo;
using namespace zarvo::test;

namespace {

// Two playlists: L2 gets part of L1's live section, so rewrites of L1 can be checked to leave it
// alone.
const QString l1 = QStringLiteral("L1");
const QString l2 = QStringLiteral("L2");

// Builds an entry whose address joins its section name and name, so equal names in different
// sections get distinct addresses. Every entry carries 1, 1 for the two numeric fields.
Kanal girdi(const QString& ad, const QString& kategori, Bolum bolum = Bolum::canli, const QString& seri = {},
            const QString& logo = {}) {
    return kanal(
        {ad, QStringLiteral("http://h/%1/%2").arg(bolumAdi(bolum), ad), kategori, bolum, seri, 1, 1, logo});
}

// Six live entries. Gece (category XXX) and Erotik (category Haber) are the ones the tests expect
// hidden as adult. Kategorisiz counts in adet but falls in no category.
QList<Kanal> canliBolum() {
    return {girdi(QStringLiteral("Haber 1"), QStringLiteral("Haber")),
            girdi(QStringLiteral("Spor 1"), QStringLiteral("Spor")),
            girdi(QStringLiteral("Gece"), QStringLiteral("XXX")),
            girdi(QStringLiteral("Haber 2"), QStringLiteral("Haber")),
            girdi(QStringLiteral("Kategorisiz"), {}),
            girdi(QStringLiteral("Erotik"), QStringLiteral("Haber"))};
}

// Spor_Ozet holds the underscore the search test needs taken literally.
QList<Kanal> diziBolumu() {
    const auto b = [](const char* ad, const char* kategori, const char* seri, const char* logo) {
        return girdi(QString::fromUtf8(ad), QString::fromUtf8(kategori), Bolum::dizi, QString::fromUtf8(seri),
                     QString::fromUtf8(logo));
    };
    // A series in two categories, one with an adult episode, episodes without a logo.
    return {b("İstanbul S01E01", "Dram", "İstanbul", "http://h/b.jpg"),
            b("Kuzey S01E01", "Dram", "Kuzey", "http://h/k.jpg"),
            b("İstanbul S01E02", "Belgesel", "İstanbul", "http://h/a.jpg"),
            b("Kuzey S01E02", "Dram", "Kuzey", ""),
            b("Kuzey S09E09", "Yetişkin", "Kuzey", "http://h/x.jpg"),
            b("Spor_Ozet S01E01", "Spor", "Spor_Ozet", "")};
}

} // namespace

// Adds to KatalogTesti a check that kanal_ozeti matches a grouping of kanal, plus shortcuts that
// default to L1 and hidden adult entries.
class OzetTesti : public KatalogTesti {
protected:
    // The summary holds what grouping the stored entries gives, row for row.
    void girdilereUyar() {
        // Key columns are joined with '|' into one text per row, so each row compares as one
        // string.
        const QString sutunlar = QStringLiteral("liste_kimligi || '|' || bolum || '|' || kategori || '|' || "
                                                "yetiskin || '|' || seri_adi || '|' || ");
        // The expected side regroups kanal directly: count, smallest id, and the smallest logo for
        // series rows only, empty otherwise. Both sides are sorted by the whole text, so any
        // extra, missing or stale summary row makes the lists differ.
        EXPECT_EQ(
            metinler(QStringLiteral("SELECT ") + sutunlar +
                     QStringLiteral("adet || '|' || ilk_id || '|' || logo FROM kanal_ozeti ORDER BY 1")),
            metinler(QStringLiteral("SELECT ") + sutunlar +
                     QStringLiteral("COUNT(*) || '|' || MIN(id) || '|' || "
                                    "CASE WHEN seri_adi <> '' THEN MIN(logo) ELSE '' END "
                                    "FROM kanal GROUP BY liste_kimligi, bolum, kategori, yetiskin, "
                                    "seri_adi ORDER BY 1")));
        // Both reads sort by the same key, so the i-th series name pairs with the i-th folded
        // name, which must equal aramaKatlamasi of it.
        const QStringList seriler = metinler(QStringLiteral(
            "SELECT seri_adi FROM kanal_ozeti ORDER BY liste_kimligi, bolum, kategori, yetiskin, seri_adi"));
        const QStringList katlilar =
            metinler(QStringLiteral("SELECT katli_seri_adi FROM kanal_ozeti ORDER BY liste_kimligi, bolum, "
                                    "kategori, yetiskin, seri_adi"));
        ASSERT_EQ(seriler.size(), katlilar.size());
        for (qsizetype i = 0; i < seriler.size(); ++i) {
            EXPECT_EQ(katlilar[i], aramaKatlamasi(seriler[i]));
        }
    }
    QList<KategoriSayisi> kategoriler(Bolum bolum, bool dizi, YetiskinKipi kip = YetiskinKipi::gizle,
                                      const QString& liste = l1) {
        return bitir(katalog->kategoriler(liste, bolum, dizi, kip));
    }
    // Calls diziBasliklari with the third argument fixed at 0.
    QList<Kanal> basliklar(const QString& arama, const QString& kategori = {},
                           YetiskinKipi kip = YetiskinKipi::gizle) {
        return bitir(katalog->diziBasliklari(l1, arama, 0, kategori, kip));
    }
};

TEST_F(OzetTesti, GrupluOkumalarOzettenAynenGelir) {
    bitir(katalog->bolumuYaz(l1, Bolum::canli, canliBolum()));
    bitir(katalog->bolumuYaz(l1, Bolum::dizi, diziBolumu()));
    girdilereUyar();
    // Categories come in the order of their first entry, so Haber (first) comes before Spor. In
    // adult-only mode, XXX (from Gece, third) precedes Haber (from Erotik, sixth). Kategorisiz
    // appears in neither list.
    EXPECT_EQ(kategoriler(Bolum::canli, false),
              (QList<KategoriSayisi>{{QStringLiteral("Haber"), 2}, {QStringLiteral("Spor"), 1}}));
    EXPECT_EQ(kategoriler(Bolum::canli, false, YetiskinKipi::yalniz),
              (QList<KategoriSayisi>{{QStringLiteral("XXX"), 1}, {QStringLiteral("Haber"), 1}}));
    // 4 with adult hidden (Haber 1, Spor 1, Haber 2, Kategorisiz), 6 with all.
    EXPECT_EQ(bitir(katalog->adet(l1, Bolum::canli)), 4);
    EXPECT_EQ(bitir(katalog->adet(l1, Bolum::canli, YetiskinKipi::hepsi)), 6);

    // "İstanbul" counts in both its categories; its first category is that of its first episode.
    EXPECT_EQ(kategoriler(Bolum::dizi, true), (QList<KategoriSayisi>{{QStringLiteral("Dram"), 2},
                                                                     {QStringLiteral("Belgesel"), 1},
                                                                     {QStringLiteral("Spor"), 1}}));
    // Yetişkin, first reached by the fifth episode, falls between Belgesel (third) and Spor
    // (sixth).
    EXPECT_EQ(kategoriler(Bolum::dizi, true, YetiskinKipi::hepsi),
              (QList<KategoriSayisi>{{QStringLiteral("Dram"), 2},
                                     {QStringLiteral("Belgesel"), 1},
                                     {QString::fromUtf8("Yetişkin"), 1},
                                     {QStringLiteral("Spor"), 1}}));
    EXPECT_EQ(bitir(katalog->diziSayisi(l1)), 3);
    const QList<Kanal> hepsi = basliklar({});
    ASSERT_EQ(adlar(hepsi), QStringList({QString::fromUtf8("İstanbul"), QStringLiteral("Kuzey"),
                                         QStringLiteral("Spor_Ozet")}));
    // Logo and category are the smallest over the episodes the filters let through.
    EXPECT_EQ(hepsi[0].logo(), QStringLiteral("http://h/a.jpg"));
    // Belgesel wins as the smaller of Belgesel and Dram. Kuzey's logo is empty because its second
    // episode has none and the adult episode is filtered out.
    EXPECT_EQ(hepsi[0].kategori(), QStringLiteral("Belgesel"));
    EXPECT_EQ(hepsi[1].logo(), QString());
    // Limited to Dram, İstanbul has only its b.jpg episode left.
    EXPECT_EQ(basliklar({}, QStringLiteral("Dram"))[0].logo(), QStringLiteral("http://h/b.jpg"));
    EXPECT_EQ(basliklar({}, QStringLiteral("Dram"))[0].kategori(), QStringLiteral("Dram"));
    EXPECT_EQ(adlar(basliklar({}, QString::fromUtf8("Yetişkin"), YetiskinKipi::yalniz)),
              QStringList({QStringLiteral("Kuzey")}));

    // The search folds as the rest of the app does, the Turkish capitals included, and takes
    // "_" and "%" as the letters they are.
    EXPECT_EQ(adlar(basliklar(QString::fromUtf8(" istanbul "))),
              QStringList({QString::fromUtf8("İstanbul")}));
    EXPECT_EQ(adlar(basliklar(QString::fromUtf8("İSTAN"))), QStringList({QString::fromUtf8("İstanbul")}));
    EXPECT_EQ(adlar(basliklar(QStringLiteral("r_o"))), QStringList({QStringLiteral("Spor_Ozet")}));
    // If % were a wildcard, r%o would match the folded spor_ozet; the empty result shows it is
    // taken as a letter.
    EXPECT_TRUE(basliklar(QStringLiteral("r%o")).isEmpty());
    // Kuzey has no Belgesel episode, so the category filter and the search together leave nothing.
    EXPECT_TRUE(basliklar(QStringLiteral("kuzey"), QStringLiteral("Belgesel")).isEmpty());
}

TEST_F(OzetTesti, OzetHerYazmayiIzler) {
    bitir(katalog->bolumuYaz(l1, Bolum::canli, canliBolum()));
    bitir(katalog->bolumuYaz(l1, Bolum::dizi, diziBolumu()));
    // L2 holds only Haber 1 and Spor 1.
    bitir(katalog->bolumuYaz(l2, Bolum::canli, canliBolum().mid(0, 2)));
    girdilereUyar();

    // A section rewritten: the other sections and playlists keep theirs.
    bitir(katalog->bolumuYaz(l1, Bolum::canli, {girdi(QStringLiteral("Yeni"), QStringLiteral("Spor"))}));
    girdilereUyar();
    EXPECT_EQ(kategoriler(Bolum::canli, false), (QList<KategoriSayisi>{{QStringLiteral("Spor"), 1}}));
    // L2 still has its two categories after L1's live section is replaced.
    EXPECT_EQ(kategoriler(Bolum::canli, false, YetiskinKipi::gizle, l2).size(), 2);
    // L1's series section is untouched by the live rewrite.
    EXPECT_EQ(bitir(katalog->diziSayisi(l1)), 3);

    // A section emptied.
    bitir(katalog->bolumuYaz(l1, Bolum::dizi, {}));
    girdilereUyar();
    EXPECT_TRUE(kategoriler(Bolum::dizi, true, YetiskinKipi::hepsi).isEmpty());
    EXPECT_EQ(bitir(katalog->diziSayisi(l1, YetiskinKipi::hepsi)), 0);
    EXPECT_TRUE(basliklar({}, {}, YetiskinKipi::hepsi).isEmpty());

    // The whole playlist rewritten as a sync does, undecided entries moved to their sections at the
    // end; an entry left undecided stays where it was added.
    const auto m3u = [&](bool basarisiz) {
        // Entries added with true are undecided. kararsiziOku and tasi index among undecided
        // entries in the order they were added, so 0 and 2 are the two Kuzey episodes, and 1, Tek,
        // stays a film.
        return katalog->m3uYaz(l1, [basarisiz](M3uBolumYazici& y) {
            y.ekle(girdi(QStringLiteral("Kuzey S01E01"), QStringLiteral("Dram"), Bolum::film), true);
            for (const Kanal& k : canliBolum()) {
                y.ekle(k, false);
            }
            // Its group loses its first entry to the series.
            y.ekle(girdi(QStringLiteral("Film"), QStringLiteral("Dram"), Bolum::film), false);
            y.ekle(girdi(QStringLiteral("Tek"), QStringLiteral("Sinema"), Bolum::film), true);
            y.ekle(girdi(QStringLiteral("Kuzey S01E02"), QStringLiteral("Dram"), Bolum::film), true);
            for (std::size_t sira : {std::size_t(0), std::size_t(2)}) {
                const Kanal eski = y.kararsiziOku(sira);
                y.tasi(sira, girdi(eski.ad(), eski.kategori(), Bolum::dizi, QStringLiteral("Kuzey"),
                                   QStringLiteral("http://h/%1.jpg").arg(sira)));
            }
            if (basarisiz) {
                throw std::runtime_error("cut off");
            }
        });
    };
    // 10 entries: one series episode, six live, Film, Tek, and one more series episode.
    EXPECT_EQ(bitir(m3u(false)).adet, 10);
    girdilereUyar();
    EXPECT_EQ(kategoriler(Bolum::canli, false).size(), 2);
    // Film's Dram group comes before Sinema once the first Kuzey episode has left it for the
    // series.
    EXPECT_EQ(kategoriler(Bolum::film, false),
              (QList<KategoriSayisi>{{QStringLiteral("Dram"), 1}, {QStringLiteral("Sinema"), 1}}));
    EXPECT_EQ(kategoriler(Bolum::dizi, true), (QList<KategoriSayisi>{{QStringLiteral("Dram"), 1}}));
    ASSERT_EQ(basliklar({}).size(), 1);
    // The series logo is the smaller of 0.jpg and 2.jpg.
    EXPECT_EQ(basliklar({})[0].logo(), QStringLiteral("http://h/0.jpg"));

    // A failed rewrite leaves entries, summary and the indexes it had dropped as they were.
    const QString dizinler = QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'kanal' ORDER BY name");
    const QStringList onceki = metinler(dizinler);
    // The writer's exception reaches the caller through bitir.
    EXPECT_THROW(bitir(m3u(true)), std::runtime_error);
    EXPECT_EQ(metinler(dizinler), onceki);
    girdilereUyar();
    // L1 still has the six live entries the successful rewrite left.
    EXPECT_EQ(bitir(katalog->adet(l1, Bolum::canli, YetiskinKipi::hepsi)), 6);

    // A section that moves to memory, and a playlist whose stored entries are removed.
    bitir(katalog->bolumuYaz(l1, Bolum::film, {girdi(QStringLiteral("Bellek"), QStringLiteral("Sinema"))},
                             true));
    girdilereUyar();
    // A section written with true keeps its entries out of the summary.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM kanal_ozeti WHERE bolum = 'film'")), 0);
    bitir(katalog->diskKalintisiniSil(l2));
    girdilereUyar();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM kanal_ozeti WHERE liste_kimligi = 'L2'")), 0);
}

// Opening a file that lacks kanal_ozeti at schema version 16 rebuilds the summary and raises the
// version to semaSurumu. Every grouped read must then match what it gave before.
TEST_F(OzetTesti, OzetsizEskiDosyaAcilirkenOzetiniKurar) {
    bitir(katalog->bolumuYaz(l1, Bolum::canli, canliBolum()));
    bitir(katalog->bolumuYaz(l1, Bolum::dizi, diziBolumu()));
    bitir(katalog->bolumuYaz(l2, Bolum::canli, canliBolum()));
    const auto canli = kategoriler(Bolum::canli, false);
    const auto dizi = kategoriler(Bolum::dizi, true, YetiskinKipi::hepsi);
    const QStringList seriler = adlar(basliklar({}));
    // The catalog is closed before the file is changed under it.
    katalog.reset();
    // The file as the version before the summary left it.
    dosyayiKur(QStringLiteral("DROP TABLE kanal_ozeti; PRAGMA user_version = 16;"));
    katalog = std::make_unique<YerelKatalog>(klasor.path());
    // L2 compares to L1's result because both were written from the same live section.
    EXPECT_EQ(kategoriler(Bolum::canli, false), canli);
    EXPECT_EQ(kategoriler(Bolum::canli, false, YetiskinKipi::gizle, l2), canli);
    EXPECT_EQ(kategoriler(Bolum::dizi, true, YetiskinKipi::hepsi), dizi);
    EXPECT_EQ(adlar(basliklar({})), seriler);
    EXPECT_EQ(bitir(katalog->adet(l1, Bolum::canli)), 4);
    girdilereUyar();
    EXPECT_EQ(sayi(QStringLiteral("PRAGMA user_version")), YerelKatalog::semaSurumu);
}

} // namespace test_katalog_ozeti
