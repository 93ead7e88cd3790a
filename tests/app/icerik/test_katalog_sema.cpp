#include "tests/app/icerik/katalog_yardim.h"
#include "tests/ortak/test_yardim.h"

#include <QFile>

namespace test_katalog_sema {

using namespace zarvo;
using namespace zarvo::test;

namespace {

// Reads a fixture SQL script from the katalog/ fixture folder as UTF-8. If the file is missing,
// the test fails with the script's name, but an empty string is still returned so the test can go
// on.
QString betik(const QString& ad) {
    QFile dosya(fixtureYolu(QStringLiteral("katalog/") + ad));
    EXPECT_TRUE(dosya.open(QIODevice::ReadOnly)) << ad.toStdString();
    return QString::fromUtf8(dosya.readAll());
}

// Lists user tables by name. It skips sqlite_sequence, which SQLite creates on its own for
// AUTOINCREMENT tables, so the expected list does not depend on it.
const QString tablolarSql = QStringLiteral(
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name");
// Only indexes whose names start like the catalog's own. The automatic indexes SQLite makes for
// constraints are named sqlite_autoindex_… and so stay out.
const QString dizinlerSql =
    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'i_%' "
                   "ORDER BY name");

} // namespace

// The file must not exist before the first request. A count on an empty list is enough to create
// it with every table and index and to stamp user_version with semaSurumu.
TEST_F(KatalogTesti, IlkAcilisTumTablolariVeDizinleriKurar) {
    EXPECT_FALSE(QFile::exists(dosya()));
    EXPECT_EQ(bitir(katalog->adet(QStringLiteral("L1"), Bolum::canli)), 0);
    EXPECT_EQ(metinler(tablolarSql),
              QStringList({QStringLiteral("esitleme"), QStringLiteral("favori"), QStringLiteral("indirme"),
                           QStringLiteral("izleme"), QStringLiteral("kanal"), QStringLiteral("kanal_ozeti"),
                           QStringLiteral("liste_bilgi")}));
    EXPECT_EQ(metinler(dizinlerSql),
              QStringList({QStringLiteral("i_kanal_ad"), QStringLiteral("i_kanal_adres"),
                           QStringLiteral("i_kanal_bolum"), QStringLiteral("i_kanal_seri"),
                           QStringLiteral("i_kanal_sira"), QStringLiteral("i_kanal_yetiskin")}));
    EXPECT_EQ(sayi(QStringLiteral("PRAGMA user_version")), YerelKatalog::semaSurumu);
}

// A file already at the current version, but with two indexes dropped and one extra index added.
// On reopening, the missing ones come back and the extra one is removed, so the index set equals
// what a new file gets, and the stored rows stay.
TEST_F(KatalogTesti, AyniSurumDosyasiEksikDizinleriniKazanirEskileriniBirakir) {
    const QString liste = QStringLiteral("L1");
    bitir(katalog->bolumuYaz(liste, Bolum::dizi,
                             {kanal({.ad = QStringLiteral("Dizi S01 E01"),
                                     .adres = QStringLiteral("http://h/1.mp4"),
                                     .bolum = Bolum::dizi,
                                     .seriAdi = QStringLiteral("Dizi")})}));
    // A snapshot of the index names exactly as a new file built them, taken before anything is
    // dropped.
    const QStringList kurulan = metinler(dizinlerSql);
    // Closes the catalog so the file can be edited underneath it and then opened again.
    katalog.reset();
    // Two indexes missing, and the covering one the grouped reads once read.
    dosyayiKur(
        QStringLiteral("DROP INDEX i_kanal_sira; DROP INDEX i_kanal_adres;"
                       "CREATE INDEX i_kanal_kategori ON kanal (liste_kimligi, bolum, kategori, yetiskin);"));
    katalog = std::make_unique<YerelKatalog>(klasor.path());
    // The one dizi row written before the reopen is still there, so repairing the indexes did not
    // touch the data.
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::dizi)), 1);
    EXPECT_EQ(metinler(dizinlerSql), kurulan);
}

// The version-13 fixture is upgraded by discarding its catalog data: no rows, no sync mark, no
// guide address, and no program table. The personal tables (favourites, downloads, watch records)
// are kept and given their new columns.
TEST_F(KatalogTesti, Surum13GirdileriSilerKisiselKayitlariOnarir) {
    dosyayiKur(betik(QStringLiteral("surum13.sql")));
    const QString liste = QStringLiteral("L1");
    // hepsi is passed so that adult filtering cannot be the reason the count is zero.
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::canli, YetiskinKipi::hepsi)), 0);
    EXPECT_FALSE(bitir(katalog->esitlendiMi(liste)));
    EXPECT_EQ(bitir(katalog->akisAdresiOku(liste)), QString());
    EXPECT_FALSE(metinler(tablolarSql).contains(QStringLiteral("program")));
    EXPECT_EQ(sayi(QStringLiteral("PRAGMA user_version")), YerelKatalog::semaSurumu);

    // Favourites gain their columns; those with an adult keyword in name or category are flagged.
    EXPECT_EQ(metinler(QStringLiteral("SELECT adres FROM favori WHERE yetiskin = 1 ORDER BY adres")),
              QStringList({QStringLiteral("http://h/2.ts"), QStringLiteral("http://h/3.mp4"),
                           QStringLiteral("http://h/4.mp4")}));
    // Every favourite gets the new columns at their defaults (kayip 0, sezon 0, empty seri_adi);
    // the fixture holds four such rows.
    EXPECT_EQ(
        sayi(QStringLiteral("SELECT COUNT(*) FROM favori WHERE kayip = 0 AND sezon = 0 AND seri_adi = ''")),
        4);
    // The download table gains izlenme, and the fixture's single download is left NULL there.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM indirme WHERE izlenme IS NULL")), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT konum FROM izleme")), 400000);
}

// A version-14 file keeps its channel row and guide address. Its stamp gains a boyut of 0 next to
// the fixture's stamp texts, and i_kanal_bolum is rebuilt over three columns.
TEST_F(KatalogTesti, Surum14BoyutKazanirGirdileriKorur) {
    dosyayiKur(betik(QStringLiteral("surum14.sql")));
    const QString liste = QStringLiteral("L1");
    EXPECT_EQ(bitir(katalog->damgaOku(liste)),
              (DegisimDamgasi{0, QStringLiteral("d1"), QStringLiteral("e1"), QStringLiteral("o1")}));
    EXPECT_EQ(bitir(katalog->adet(liste, Bolum::canli)), 1);
    EXPECT_EQ(bitir(katalog->akisAdresiOku(liste)), QStringLiteral("http://h/epg.xml"));
    EXPECT_EQ(
        metinler(QStringLiteral("SELECT name FROM pragma_index_info('i_kanal_bolum')")),
        QStringList({QStringLiteral("liste_kimligi"), QStringLiteral("bolum"), QStringLiteral("kategori")}));
    EXPECT_EQ(sayi(QStringLiteral("PRAGMA user_version")), YerelKatalog::semaSurumu);
}

// A version-15 file is the version-14 fixture with boyut already added, set to default 7. Only the
// sort indexes may be rebuilt here.
TEST_F(KatalogTesti, Surum15YalnizSiraDizinleriniYeniler) {
    dosyayiKur(betik(QStringLiteral("surum14.sql")) +
               QStringLiteral("ALTER TABLE liste_bilgi ADD COLUMN boyut INTEGER NOT NULL DEFAULT 7;"
                              "PRAGMA user_version = 15;"));
    // Seeing 7, not 0, shows the step that adds boyut did not run again. A second ADD COLUMN
    // fails, as BasarisizSemaAdimiDosyayiOlduguGibiBirakir shows.
    EXPECT_EQ(bitir(katalog->damgaOku(QStringLiteral("L1"))).boyut, 7);
    EXPECT_EQ(metinler(QStringLiteral("SELECT name FROM pragma_index_info('i_kanal_bolum')")).size(), 3);
    EXPECT_TRUE(metinler(dizinlerSql).contains(QStringLiteral("i_kanal_yetiskin")));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM kanal")), 1);
}

// In version-17 files, neither izleme nor indirme has a yetiskin column. The upgrade must fill it
// in: from the matching catalog row when the address is in the catalog, otherwise from keywords in
// the record's own name or category.
TEST_F(KatalogTesti, Surum17KayitlarininYetiskinSonucuKatalogdanYaDaSozcuklerden) {
    const QString liste = QStringLiteral("L1");
    // Adult in the catalog by the provider's flag and by the series name; the records alone say
    // neither.
    KanalAlanlari bayrakli{.kimlik = QStringLiteral("1"),
                           .ad = QStringLiteral("Gece"),
                           .bolum = Bolum::film,
                           .adres = QStringLiteral("http://h/bayrak.mp4"),
                           .yetiskin = true};
    KanalAlanlari serili{.kimlik = QStringLiteral("2"),
                         .ad = QStringLiteral("S01 E01"),
                         .bolum = Bolum::dizi,
                         .adres = QStringLiteral("http://h/seri.mp4"),
                         .seriAdi = QStringLiteral("XXX Kulup")};
    KanalAlanlari sade{.kimlik = QStringLiteral("3"),
                       .ad = QStringLiteral("Belgesel"),
                       .bolum = Bolum::film,
                       .adres = QStringLiteral("http://h/sade.mp4")};
    // Writing both sections makes all three addresses known to the catalog before the records
    // refer to them.
    bitir(katalog->bolumuYaz(liste, Bolum::film, {Kanal(bayrakli), Kanal(sade)}));
    bitir(katalog->bolumuYaz(liste, Bolum::dizi, {Kanal(serili)}));
    // Each Kayit holds the texts a record is written with, plus the adult verdict expected after
    // the upgrade.
    struct Kayit {
        QString adres;
        QString ad;
        QString kategori;
        QString seriAdi;
        bool yetiskin;
    };
    const QList<Kayit> kayitlar = {
        {QStringLiteral("http://h/bayrak.mp4"), QStringLiteral("Gece"), {}, {}, true},
        {QStringLiteral("http://h/seri.mp4"),
         QStringLiteral("S01 E01"),
         {},
         QStringLiteral("XXX Kulup"),
         true},
        {QStringLiteral("http://h/sade.mp4"), QStringLiteral("Belgesel"), {}, {}, false},
        // Not in the catalog: the keyword test on the record's own texts.
        {QStringLiteral("http://h/ad.mp4"), QStringLiteral("Adult Gece"), {}, {}, true},
        {QStringLiteral("http://h/kategori.mp4"), QStringLiteral("Gece"), QStringLiteral("Erotik"), {}, true},
        {QStringLiteral("http://h/yok.mp4"), QStringLiteral("Yolculuk"), QStringLiteral("Film"), {}, false},
    };
    // Every address gets both a watch record and a download record carrying the same texts, so
    // both tables go through the same upgrade rule.
    for (const Kayit& k : kayitlar) {
        Izleme iz{.adres = k.adres,
                  .ad = k.ad,
                  .kategori = k.kategori,
                  .konum = std::chrono::minutes(5),
                  .guncelleme = QDateTime::currentDateTime()};
        bitir(katalog->izlemeYaz(liste, iz));
        Indirme in{.listeKimligi = liste,
                   .kimlik = k.adres,
                   .ad = k.ad,
                   .kategori = k.kategori,
                   .adres = k.adres,
                   .seriAdi = k.seriAdi,
                   .olusturma = QDateTime::currentDateTime()};
        bitir(katalog->indirmeYaz(in));
    }
    // The records were written at the current schema. Dropping the column and lowering the version
    // below makes the new instance run the version-17 step over them.
    katalog.reset();
    // A version-17 file: neither record table has the column yet.
    dosyayiKur(QStringLiteral("ALTER TABLE izleme DROP COLUMN yetiskin; ALTER TABLE indirme DROP COLUMN "
                              "yetiskin; PRAGMA user_version = 17;"));
    katalog = std::make_unique<YerelKatalog>(klasor.path());
    // Only the non-adult addresses should stay visible once adults are hidden. Both lists are
    // sorted, because the order izlemeler returns them in is not the point here.
    QStringList beklenen;
    for (const Kayit& k : kayitlar) {
        if (!k.yetiskin) {
            beklenen.append(k.adres);
        }
    }
    beklenen.sort();
    // In gizle mode the list and the count must hide the same records; izlemeSayisi is checked
    // against the same expectation.
    katalog->kip = YetiskinKipi::gizle;
    QStringList gorunen;
    for (const Izleme& iz : bitir(katalog->izlemeler(liste, 100))) {
        gorunen.append(iz.adres);
    }
    gorunen.sort();
    EXPECT_EQ(gorunen, beklenen);
    EXPECT_EQ(bitir(katalog->izlemeSayisi(liste)), beklenen.size());
    // Each download is checked twice: on the stored flag, and on the Kanal built from it. This
    // holds for both the catalog-matched and the keyword-only records.
    for (const Indirme& in : bitir(katalog->indirmeler())) {
        const auto kayit = std::find_if(kayitlar.begin(), kayitlar.end(),
                                        [&](const Kayit& k) { return k.adres == in.adres; });
        ASSERT_NE(kayit, kayitlar.end());
        EXPECT_EQ(in.yetiskin, kayit->yetiskin) << in.adres.toStdString();
        EXPECT_EQ(in.kanal().yetiskinMi(), kayit->yetiskin) << in.adres.toStdString();
    }
    EXPECT_EQ(sayi(QStringLiteral("PRAGMA user_version")), YerelKatalog::semaSurumu);
}

// A file whose user_version is above semaSurumu. Because i_kanal_yetiskin stays missing after
// reopening, no index repair ran on it.
TEST_F(KatalogTesti, YeniSurumDosyasiDokunulmadanKullanilir) {
    // The first request creates the file so there is something to edit.
    bitir(katalog->esitlendiMi(QStringLiteral("L1")));
    katalog.reset();
    dosyayiKur(QStringLiteral("DROP INDEX i_kanal_yetiskin; PRAGMA user_version = %1;")
                   .arg(YerelKatalog::semaSurumu + 1));
    katalog = std::make_unique<YerelKatalog>(klasor.path());
    bitir(katalog->esitlendiMi(QStringLiteral("L1")));
    EXPECT_FALSE(metinler(dizinlerSql).contains(QStringLiteral("i_kanal_yetiskin")));
    EXPECT_EQ(sayi(QStringLiteral("PRAGMA user_version")), YerelKatalog::semaSurumu);
}

// A failed open throws VeritabaniHatasi and is not remembered. Once the obstacle is gone, the very
// next request opens the file and creates it from scratch.
TEST_F(KatalogTesti, AcilamayanDosyaSonrakiIsteYenidenDenenir) {
    // A folder where the file should be cannot be opened as a database.
    ASSERT_TRUE(QDir(klasor.path()).mkdir(YerelKatalog::dosyaAdi));
    EXPECT_THROW(bitir(katalog->adet(QStringLiteral("L1"), Bolum::canli)), VeritabaniHatasi);
    ASSERT_TRUE(QDir(klasor.path()).rmdir(YerelKatalog::dosyaAdi));
    EXPECT_EQ(bitir(katalog->adet(QStringLiteral("L1"), Bolum::canli)), 0);
    EXPECT_EQ(sayi(QStringLiteral("PRAGMA user_version")), YerelKatalog::semaSurumu);
}

// The upgrade step fails because the column already exists. Afterwards the version is still 14 and
// i_kanal_bolum keeps the fixture's two columns, so the earlier steps of that upgrade did not stay
// in the file either.
TEST_F(KatalogTesti, BasarisizSemaAdimiDosyayiOlduguGibiBirakir) {
    // A version-14 file whose stamps table already has the column the upgrade adds.
    dosyayiKur(betik(QStringLiteral("surum14.sql")) +
               QStringLiteral("ALTER TABLE liste_bilgi ADD COLUMN boyut INTEGER; PRAGMA user_version = 14;"));
    EXPECT_THROW(bitir(katalog->adet(QStringLiteral("L1"), Bolum::canli)), VeritabaniHatasi);
    EXPECT_EQ(sayi(QStringLiteral("PRAGMA user_version")), 14);
    EXPECT_EQ(metinler(QStringLiteral("SELECT name FROM pragma_index_info('i_kanal_bolum')")).size(), 2);
}

} // namespace test_katalog_sema
