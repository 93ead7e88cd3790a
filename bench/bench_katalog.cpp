// Catalog writes and reads at provider-list sizes.

#include "app/icerik/katalog_servisi.h"
#include "app/icerik/katalog_sorgu.h"
#include "app/icerik/m3u_ayristirici.h"
#include "app/icerik/yerel_katalog.h"
#include "bench/m3u_uretici.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sqlite3.h>

using namespace zarvo;

namespace {

template <typename T> T bitir(QCoro::Task<T>&& gorev) {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> sonuc;
    bool bitti = false;
    auto sarmal = [&](QCoro::Task<T> g) -> QCoro::Task<> {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(g);
        } else {
            sonuc = co_await std::move(g);
        }
        bitti = true;
    };
    auto calisan = sarmal(std::move(gorev));
    while (!bitti) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*sonuc);
    }
}

const QString liste = QStringLiteral("L1");

// The sections of a generated 300,000-entry playlist, the live one cut to 100,000 entries.
std::map<Bolum, QList<Kanal>>& bolumler(bench::KategoriDizilisi dizilis = bench::KategoriDizilisi::bitisik) {
    static std::map<bench::KategoriDizilisi, std::map<Bolum, QList<Kanal>>> hepsi;
    auto& sonuc = hepsi[dizilis];
    if (sonuc.empty()) {
        for (Kanal& kanal : M3uAyristirici::coz(QString::fromUtf8(bench::m3uUret(300000, dizilis)))) {
            sonuc[kanal.bolum()].append(std::move(kanal));
        }
        if (sonuc[Bolum::canli].size() > 100000) {
            sonuc[Bolum::canli].resize(100000);
        }
    }
    return sonuc;
}

// A catalog holding every section of the playlist.
YerelKatalog& doluKatalog(bench::KategoriDizilisi dizilis = bench::KategoriDizilisi::bitisik) {
    static std::map<bench::KategoriDizilisi,
                    std::pair<std::unique_ptr<QTemporaryDir>, std::unique_ptr<YerelKatalog>>>
        kataloglar;
    auto& [klasor, katalog] = kataloglar[dizilis];
    if (!katalog) {
        klasor = std::make_unique<QTemporaryDir>();
        katalog = std::make_unique<YerelKatalog>(klasor->path());
        for (const auto& [bolum, kanallar] : bolumler(dizilis)) {
            bitir(katalog->bolumuYaz(liste, bolum, kanallar));
        }
    }
    return *katalog;
}

void BM_BolumYaz100Bin(benchmark::State& durum) {
    const QList<Kanal>& kanallar = bolumler()[Bolum::canli];
    QTemporaryDir klasor;
    YerelKatalog katalog(klasor.path());
    for (auto _ : durum) {
        bitir(katalog.bolumuYaz(liste, Bolum::canli, kanallar));
    }
    durum.SetItemsProcessed(durum.iterations() * kanallar.size());
}
BENCHMARK(BM_BolumYaz100Bin)->Unit(benchmark::kMillisecond)->Iterations(3);

// The second argument of each read is the adult mode: 0 hides adult entries, 2 shows everything.
YetiskinKipi kipi(const benchmark::State& durum, int sira) {
    return static_cast<YetiskinKipi>(durum.range(sira));
}

void BM_Adet(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    for (auto _ : durum) {
        benchmark::DoNotOptimize(bitir(katalog.adet(liste, Bolum::canli, kipi(durum, 0))));
    }
}
BENCHMARK(BM_Adet)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Sayfa(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    for (auto _ : durum) {
        benchmark::DoNotOptimize(
            bitir(katalog.kanallar(liste, Bolum::canli, {}, durum.range(0), {}, kipi(durum, 1))));
    }
}
BENCHMARK(BM_Sayfa)->ArgsProduct({{0, 50000}, {0, 2}})->Unit(benchmark::kMillisecond);

// The page at the same place read as the section screen reads pages after the first: from the
// catalog row of the entry before it.
void BM_SonrakiSayfa(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    const qint64 ofset = durum.range(0);
    // The page of 100 before it ends at that entry.
    const std::optional<qint64> sonrasi =
        bitir(katalog.kanalSayfasi(liste, Bolum::canli, {}, ofset - 100, std::nullopt, {}, kipi(durum, 1)))
            .sonSira;
    for (auto _ : durum) {
        benchmark::DoNotOptimize(
            bitir(katalog.kanalSayfasi(liste, Bolum::canli, {}, ofset, sonrasi, {}, kipi(durum, 1))));
    }
}
BENCHMARK(BM_SonrakiSayfa)->ArgsProduct({{100, 50000}, {0, 2}})->Unit(benchmark::kMillisecond);

// The last category of the section, on the playlist whose categories are contiguous (its first
// entry far down the section) and on the one that spreads them at random (the second argument, 1).
void BM_KategoriSayfasi(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog(static_cast<bench::KategoriDizilisi>(durum.range(1)));
    const QString kategori = bitir(katalog.kategoriler(liste, Bolum::canli, false)).constLast().ad;
    for (auto _ : durum) {
        benchmark::DoNotOptimize(
            bitir(katalog.kanallar(liste, Bolum::canli, {}, 0, kategori, kipi(durum, 0))));
    }
}
BENCHMARK(BM_KategoriSayfasi)->ArgsProduct({{0, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_Kategoriler(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    for (auto _ : durum) {
        benchmark::DoNotOptimize(bitir(katalog.kategoriler(liste, Bolum::canli, false, kipi(durum, 0))));
    }
}
BENCHMARK(BM_Kategoriler)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Arama(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    for (auto _ : durum) {
        benchmark::DoNotOptimize(
            bitir(katalog.kanallar(liste, Bolum::canli, QStringLiteral("spor"), 0, {}, kipi(durum, 0))));
    }
}
BENCHMARK(BM_Arama)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DiziKategorileri(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    for (auto _ : durum) {
        benchmark::DoNotOptimize(bitir(katalog.kategoriler(liste, Bolum::dizi, true, kipi(durum, 0))));
    }
}
BENCHMARK(BM_DiziKategorileri)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DiziSayisi(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    for (auto _ : durum) {
        benchmark::DoNotOptimize(bitir(katalog.diziSayisi(liste, kipi(durum, 0))));
    }
}
BENCHMARK(BM_DiziSayisi)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DiziBasliklari(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    for (auto _ : durum) {
        benchmark::DoNotOptimize(bitir(katalog.diziBasliklari(liste, {}, 0, {}, kipi(durum, 0))));
    }
}
BENCHMARK(BM_DiziBasliklari)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// A page deep in the series titles, and the first page of a search among them.
void BM_DiziBasliklariDerin(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    const qint64 adet = bitir(katalog.diziSayisi(liste, YetiskinKipi::hepsi));
    for (auto _ : durum) {
        benchmark::DoNotOptimize(
            bitir(katalog.diziBasliklari(liste, {}, adet - 100, {}, YetiskinKipi::hepsi)));
    }
    durum.counters["seriler"] = double(adet);
}
BENCHMARK(BM_DiziBasliklariDerin)->Unit(benchmark::kMillisecond);

void BM_DiziBasliklariArama(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    for (auto _ : durum) {
        benchmark::DoNotOptimize(
            bitir(katalog.diziBasliklari(liste, QStringLiteral("spor"), 0, {}, kipi(durum, 0))));
    }
}
BENCHMARK(BM_DiziBasliklariArama)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The playlist FILE parsed and written into a catalog in DIR as the sync does it: read in pieces
// straight into the rewrite of the playlist's four sections, one transaction.
qint64 esitlemeGibiYaz(YerelKatalog& katalog, const QString& yol) {
    return bitir(katalog.m3uYaz(liste, [yol](M3uBolumYazici& yazici) { listeyiYaz(liste, yol, yazici); }))
        .adet;
}

// For the side-by-side figures (bench/yan_yana), in DIR: the rows the sync writes for the playlist
// FILE as satirlar.csv (row id and the 14 columns), an empty catalog zarvo_katalog.db, the same
// file without the indexes of its entries as yalin.db, and the sqlite3 command-line scripts
// dizinli.sql (the rows imported into the table with its indexes in place) and yalin.sql (into the
// bare table, the indexes created afterwards), both with the catalog's 32 MB page cache.
int sqlYaz(const QString& yol, const QString& klasor) {
    const QDir dizin(klasor);
    {
        YerelKatalog bos(klasor);
        bitir(bos.bolumuYaz(liste, Bolum::canli, {}));
    }
    QFile::copy(dizin.filePath(YerelKatalog::dosyaAdi), dizin.filePath(QStringLiteral("yalin.db")));
    QTemporaryDir gecici;
    {
        YerelKatalog katalog(gecici.path());
        esitlemeGibiYaz(katalog, yol);
    }
    sqlite3* db = nullptr;
    sqlite3_open(QDir(gecici.path()).filePath(YerelKatalog::dosyaAdi).toUtf8().constData(), &db);
    QFile csv(dizin.filePath(QStringLiteral("satirlar.csv")));
    if (!csv.open(QIODevice::WriteOnly)) {
        return 1;
    }
    {
        QTextStream akis(&csv);
        Komut satirlar(db, QStringLiteral("SELECT * FROM kanal ORDER BY id"));
        while (satirlar.adim()) {
            QStringList alanlar;
            for (const auto& [ad, deger] : satirlar.satir()) {
                alanlar << (deger.typeId() == QMetaType::QString
                                ? QLatin1Char('"') +
                                      deger.toString().replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                                      QLatin1Char('"')
                                : deger.toString());
            }
            akis << alanlar.join(QLatin1Char(',')) << '\n';
        }
    }
    QStringList dizinler;
    {
        Komut komut(
            db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'kanal' "
                               "AND sql IS NOT NULL"));
        while (komut.adim()) {
            dizinler << komut.metin(0) + QLatin1Char(';');
        }
    }
    sqlite3_close(db);
    sqlite3* yalin = nullptr;
    sqlite3_open(dizin.filePath(QStringLiteral("yalin.db")).toUtf8().constData(), &yalin);
    for (const QString& tanim : dizinler) {
        sqlCalistir(yalin, QStringLiteral("DROP INDEX ") + tanim.section(QLatin1Char(' '), 2, 2));
    }
    sqlite3_close(yalin);
    const QString yukleme = QStringLiteral("PRAGMA cache_size = -32768;\n.import --csv %1 kanal\n")
                                .arg(QFileInfo(csv).absoluteFilePath());
    const auto betik = [&](const QString& ad, const QString& metin) {
        QFile dosya(dizin.filePath(ad));
        return dosya.open(QIODevice::WriteOnly) && dosya.write(metin.toUtf8()) > 0;
    };
    return betik(QStringLiteral("dizinli.sql"), yukleme) &&
                   betik(QStringLiteral("yalin.sql"),
                         yukleme + dizinler.join(QLatin1Char('\n')) + QLatin1Char('\n'))
               ? 0
               : 1;
}

// The playlist FILE parsed and written into an empty catalog in DIR as the sync does, as one process.
int katalogaYaz(const QString& yol, const QString& klasor) {
    YerelKatalog katalog(klasor);
    bitir(katalog.bolumuYaz(liste, Bolum::canli, {}));
    QElapsedTimer sure;
    sure.start();
    const qint64 adet = esitlemeGibiYaz(katalog, yol);
    std::printf("%lld rows read and written in %lld ms\n", adet, sure.elapsed());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--sql") == 0) {
        return sqlYaz(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 4 && qstrcmp(argv[1], "--yaz") == 0) {
        return katalogaYaz(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
