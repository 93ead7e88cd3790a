// Catalog writes and reads at provider-list sizes.

#include "app/icerik/katalog_sorgu.h"
#include "app/icerik/m3u_ayristirici.h"
#include "app/icerik/yerel_katalog.h"
#include "bench/m3u_uretici.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>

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
std::map<Bolum, QList<Kanal>>& bolumler() {
    static std::map<Bolum, QList<Kanal>> bolumler = [] {
        std::map<Bolum, QList<Kanal>> sonuc;
        for (Kanal& kanal : M3uAyristirici::coz(QString::fromUtf8(bench::m3uUret(300000)))) {
            sonuc[kanal.bolum()].append(std::move(kanal));
        }
        if (sonuc[Bolum::canli].size() > 100000) {
            sonuc[Bolum::canli].resize(100000);
        }
        return sonuc;
    }();
    return bolumler;
}

// A catalog holding every section of the playlist.
YerelKatalog& doluKatalog() {
    static QTemporaryDir klasor;
    static YerelKatalog katalog(klasor.path());
    static const bool yazildi = [] {
        for (const auto& [bolum, kanallar] : bolumler()) {
            bitir(katalog.bolumuYaz(liste, bolum, kanallar));
        }
        return true;
    }();
    (void)yazildi;
    return katalog;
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

void BM_KategoriSayfasi(benchmark::State& durum) {
    YerelKatalog& katalog = doluKatalog();
    const QString kategori = bitir(katalog.kategoriler(liste, Bolum::canli, false)).constLast().ad;
    for (auto _ : durum) {
        benchmark::DoNotOptimize(
            bitir(katalog.kanallar(liste, Bolum::canli, {}, 0, kategori, kipi(durum, 0))));
    }
}
BENCHMARK(BM_KategoriSayfasi)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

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

// The entries of a playlist file by section, as the sync places them.
std::map<Bolum, QList<Kanal>> dosyaBolumleri(const QString& yol) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(yol));
        std::exit(1);
    }
    std::map<Bolum, QList<Kanal>> sonuc;
    for (Kanal& kanal : M3uAyristirici::coz(QString::fromUtf8(dosya.readAll()))) {
        sonuc[kanal.bolum()].append(std::move(kanal));
    }
    return sonuc;
}

// For the side-by-side figure (bench/yan_yana): an empty catalog in DIR and DIR/satirlar.sql, the
// rows of the playlist FILE as one transaction for the sqlite3 command line.
int sqlYaz(const QString& yol, const QString& klasor) {
    {
        YerelKatalog bos(klasor);
        bitir(bos.bolumuYaz(liste, Bolum::canli, {}));
    }
    QFile dosya(QDir(klasor).filePath(QStringLiteral("satirlar.sql")));
    if (!dosya.open(QIODevice::WriteOnly)) {
        return 1;
    }
    QTextStream akis(&dosya);
    akis << "BEGIN;\n";
    for (const auto& [bolum, kanallar] : dosyaBolumleri(yol)) {
        for (const Kanal& kanal : kanallar) {
            const Satir satir = kanalSatira(kanal, liste);
            QStringList adlar;
            QStringList degerler;
            for (const auto& [ad, deger] : satir) {
                adlar << ad;
                degerler << (deger.typeId() == QMetaType::QString
                                 ? QLatin1Char('\'') +
                                       deger.toString().replace(QLatin1Char('\''), QLatin1String("''")) +
                                       QLatin1Char('\'')
                                 : deger.toString());
            }
            akis << "INSERT INTO kanal (" << adlar.join(QLatin1Char(',')) << ") VALUES ("
                 << degerler.join(QLatin1Char(',')) << ");\n";
        }
    }
    akis << "COMMIT;\n";
    return 0;
}

// The same rows written section by section into an empty catalog in DIR, as one process.
int katalogaYaz(const QString& yol, const QString& klasor) {
    const auto bolumler = dosyaBolumleri(yol);
    YerelKatalog katalog(klasor);
    bitir(katalog.bolumuYaz(liste, Bolum::canli, {}));
    QElapsedTimer sure;
    sure.start();
    qint64 adet = 0;
    for (const auto& [bolum, kanallar] : bolumler) {
        bitir(katalog.bolumuYaz(liste, bolum, kanallar));
        adet += kanallar.size();
    }
    std::printf("%lld rows written in %lld ms\n", adet, sure.elapsed());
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
