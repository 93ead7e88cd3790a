// Reading and classifying generated provider playlists of 100,000 and 300,000 entries.
// `bench_m3u --yaz DIR [N...]` only writes liste_100000.m3u and liste_300000.m3u (or liste_N.m3u
// for each N given) for side-by-side runs;
// `bench_m3u --bellek FILE` reads FILE once and prints the peak memory that took;
// `bench_m3u --oku FILE` reads and classifies FILE once as the sync does (bench/yan_yana).
#include "app/icerik/m3u_ayristirici.h"
#include "bench/m3u_uretici.h"
#include "bench/tepe_bellek.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

using namespace zarvo;

namespace {

const QByteArray& liste(int girisSayisi) {
    static std::map<int, QByteArray> listeler;
    auto& l = listeler[girisSayisi];
    if (l.isEmpty())
        l = bench::m3uUret(girisSayisi);
    return l;
}

// Counts the sections of one result; the old list is freed with the clock stopped, so each
// round parses into memory as empty as the first.
void olc(benchmark::State& durum, const QByteArray& veri, std::vector<Kanal> kanallar) {
    benchmark::DoNotOptimize(kanallar.data());
    durum.PauseTiming();
    int bolumler[4] = {};
    for (const Kanal& k : kanallar)
        ++bolumler[int(k.bolum())];
    durum.counters["girisler"] = double(kanallar.size());
    durum.counters["canli"] = bolumler[int(Bolum::canli)];
    durum.counters["film"] = bolumler[int(Bolum::film)];
    durum.counters["dizi"] = bolumler[int(Bolum::dizi)];
    durum.counters["MB"] = double(veri.size()) / 1e6;
    kanallar = {};
    durum.ResumeTiming();
}

// The decoded text to entries with their sections, as the background worker does it.
void BM_M3uCozVeSiniflandir(benchmark::State& durum) {
    const QByteArray& veri = liste(int(durum.range(0)));
    const QString metin = QString::fromUtf8(veri);
    for (auto _ : durum)
        olc(durum, veri, M3uAyristirici::coz(metin));
}
BENCHMARK(BM_M3uCozVeSiniflandir)->Arg(100'000)->Arg(300'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same with the UTF-8 decoding of the downloaded body.
void BM_M3uCozumleVeCoz(benchmark::State& durum) {
    const QByteArray& veri = liste(int(durum.range(0)));
    for (auto _ : durum)
        olc(durum, veri, M3uAyristirici::coz(QString::fromUtf8(veri)));
}
BENCHMARK(BM_M3uCozumleVeCoz)->Arg(100'000)->Arg(300'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--yaz") == 0) {
        const QDir klasor(QString::fromLocal8Bit(argv[2]));
        std::vector<int> sayilar;
        for (int i = 3; i < argc; ++i) {
            sayilar.push_back(std::atoi(argv[i]));
        }
        if (sayilar.empty()) {
            sayilar = {100'000, 300'000};
        }
        for (int sayi : sayilar) {
            QFile f(klasor.filePath(QStringLiteral("liste_%1.m3u").arg(sayi)));
            const QByteArray& veri = liste(sayi);
            if (!f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
                return 1;
            }
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--bellek") == 0) {
        QFile f(QString::fromLocal8Bit(argv[2]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        const long bas = bench::tepeBellekKb();
        const QString metin = QString::fromUtf8(f.readAll());
        const long metinle = bench::tepeBellekKb();
        const auto kanallar = M3uAyristirici::coz(metin);
        std::printf(
            "%zu entries; peak rise: %.1f MB reading and decoding the file, %.1f MB more while parsing\n",
            kanallar.size(), double(metinle - bas) / 1e3, double(bench::tepeBellekKb() - metinle) / 1e3);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--oku") == 0) {
        // One read of FILE as the sync reads it: 256 KB pieces into the reader, each entry
        // counted in its section.
        QFile f(QString::fromLocal8Bit(argv[2]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        std::map<Bolum, qint64> bolumler;
        std::vector<Bolum> kararsizlar;
        M3uOkuyucu okuyucu(
            [&](Kanal kanal, bool kararsiz) {
                ++bolumler[kanal.bolum()];
                if (kararsiz)
                    kararsizlar.push_back(kanal.bolum());
            },
            [&](std::size_t sira, Bolum bolum) {
                --bolumler[kararsizlar[sira]];
                ++bolumler[bolum];
            });
        QByteArray parca(256 * 1024, Qt::Uninitialized);
        for (qint64 n; (n = f.read(parca.data(), parca.size())) > 0;)
            okuyucu.besle(QByteArrayView(parca.constData(), n));
        okuyucu.bitir();
        std::printf("%lld live, %lld films, %lld episodes\n", bolumler[Bolum::canli], bolumler[Bolum::film],
                    bolumler[Bolum::dizi]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
