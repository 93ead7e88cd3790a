// A whole M3U playlist sync from a loopback server: download, digest, parse and write, as the
// synchronisation service runs it, next to the parse and write it replaced (the decoded body
// parsed into a list, the list written section by section). Both start from an empty catalog.
// Beside them, the load of the playlist's guide.
// `bench_esitleme --bellek FILE` syncs FILE once (written by `bench_m3u --yaz DIR`) and prints
// the peak memory that took.
#include "app/icerik/katalog_servisi.h"
#include "app/icerik/m3u_ayristirici.h"
#include "bench/durma_olcer.h"
#include "bench/m3u_uretici.h"
#include "bench/tepe_bellek.h"
#include "bench/xmltv_uretici.h"
#include "tests/ortak/test_sunucu.h"
#include "tests/ortak/test_verisi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <qcoro/qcorotask.h>

using namespace zarvo;

namespace {

const std::string& govde(int girisSayisi) {
    static std::map<int, std::string> govdeler;
    auto& g = govdeler[girisSayisi];
    if (g.empty())
        g = bench::m3uUret(girisSayisi).toStdString();
    return g;
}

// The loopback provider: "/N.m3u" is the generated playlist of N entries, "/dosya.m3u" the file
// given to `--bellek`, read in pieces so the server holds none of it.
test::TestSunucusu& sunucu(const QString& dosyaYolu = {}) {
    static test::TestSunucusu s;
    static bool basladi = false;
    if (!basladi) {
        s.sunucu().Get(R"(/(\d+)\.m3u)", [](const httplib::Request& istek, httplib::Response& cevap) {
            cevap.set_content(govde(std::stoi(istek.matches[1])), "audio/x-mpegurl");
        });
        s.sunucu().Get("/dosya.m3u", [dosyaYolu](const httplib::Request&, httplib::Response& cevap) {
            auto dosya = std::make_shared<QFile>(dosyaYolu);
            if (!dosya->open(QIODevice::ReadOnly)) {
                cevap.status = 404;
                return;
            }
            cevap.set_content_provider(size_t(dosya->size()), "audio/x-mpegurl",
                                       [dosya](size_t konum, size_t uzunluk, httplib::DataSink& hedef) {
                                           dosya->seek(qint64(konum));
                                           const QByteArray parca =
                                               dosya->read(qint64(std::min<size_t>(uzunluk, 64 * 1024)));
                                           hedef.write(parca.constData(), size_t(parca.size()));
                                           return !parca.isEmpty();
                                       });
        });
        s.baslat();
        basladi = true;
    }
    return s;
}

struct Esitleme {
    qint64 girisler = 0;
    double enUzunDurmaMs = 0;
    QString hata;
};

// One sync of the playlist at `yol` into an empty catalog in `klasor`.
Esitleme esitle(const QString& klasor, const QString& yol) {
    YerelKatalog katalog(klasor);
    AgIstemcisi istemci;
    KatalogServisi servis(katalog, istemci);
    Esitleme sonuc;
    servis.performansBildir = [&](const QString&, int, const QString& metin) {
        sonuc.girisler = metin.section(QLatin1Char('/'), 2).toLongLong();
    };
    CalmaListesi liste;
    liste.kimlik = QStringLiteral("p");
    liste.adres = sunucu().adres(yol);
    {
        const bench::DurmaOlcer olcer;
        QCoro::waitFor(servis.esitle(liste, Bolum::canli));
        sonuc.enUzunDurmaMs = olcer.enUzunMs();
    }
    if (servis.sonHata()) {
        sonuc.hata = servis.sonHata()->metin();
    }
    return sonuc;
}

void BM_TamEsitleme(benchmark::State& durum) {
    const int sayi = int(durum.range(0));
    govde(sayi);
    double enUzunDurma = 0;
    qint64 girisler = 0;
    for (auto _ : durum) {
        durum.PauseTiming();
        auto klasor = std::make_unique<QTemporaryDir>();
        durum.ResumeTiming();
        const Esitleme e = esitle(klasor->path(), QStringLiteral("/%1.m3u").arg(sayi));
        if (!e.hata.isEmpty()) {
            durum.SkipWithError(qPrintable(e.hata));
            break;
        }
        enUzunDurma = std::max(enUzunDurma, e.enUzunDurmaMs);
        girisler = e.girisler;
        durum.PauseTiming();
        klasor.reset();
        durum.ResumeTiming();
    }
    durum.counters["girisler"] = double(girisler);
    durum.counters["enUzunDurma_ms"] = enUzunDurma;
}
BENCHMARK(BM_TamEsitleme)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The parse and write the sync replaced: the decoded body parsed into one list, split by
// section and written section by section, each in a transaction of its own.
void BM_CozVeYaz(benchmark::State& durum) {
    const int sayi = int(durum.range(0));
    const QByteArray veri = QByteArray::fromStdString(govde(sayi));
    for (auto _ : durum) {
        durum.PauseTiming();
        auto klasor = std::make_unique<QTemporaryDir>();
        auto katalog = std::make_unique<YerelKatalog>(klasor->path());
        durum.ResumeTiming();
        std::map<Bolum, QList<Kanal>> bolumler;
        for (Kanal& kanal : M3uAyristirici::coz(QString::fromUtf8(veri)))
            bolumler[kanal.bolum()].append(std::move(kanal));
        for (Bolum bolum : tumBolumler)
            QCoro::waitFor(katalog->bolumuYaz(QStringLiteral("p"), bolum, std::move(bolumler[bolum])));
        durum.PauseTiming();
        katalog.reset();
        klasor.reset();
        durum.ResumeTiming();
    }
}
BENCHMARK(BM_CozVeYaz)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The playlist's guide loaded as the service loads it (download, inflate, parse, then the
// programmes grouped by channel), from a loopback server; the counter is the longest the
// user-interface thread went without running its 1 ms timer meanwhile. The argument is the number
// of channels over 7 days (1,000 give 149,834 programmes).
void BM_RehberYukleme(benchmark::State& durum) {
    const int kanalSayisi = int(durum.range(0));
    static std::map<int, std::string> rehberler;
    std::string& gz = rehberler[kanalSayisi];
    if (gz.empty()) {
        gz = test::gzipSikistir(bench::xmltvUret(kanalSayisi, 7)).toStdString();
        sunucu().sunucu().Get(QStringLiteral("/rehber%1.xml.gz").arg(kanalSayisi).toStdString(),
                              [&gz](const httplib::Request&, httplib::Response& cevap) {
                                  cevap.set_content(gz, "application/gzip");
                              });
    }
    AgIstemcisi istemci;
    ProgramRehberi::Kaynaklar kaynaklar;
    kaynaklar.akisAdresiOku = [kanalSayisi](QString) -> QCoro::Task<QString> {
        co_return sunucu().adres(QStringLiteral("/rehber%1.xml.gz").arg(kanalSayisi));
    };
    kaynaklar.kanalKimlikleri = [kanalSayisi](QString) -> QCoro::Task<QSet<QString>> {
        co_return bench::xmltvKanallari(kanalSayisi);
    };
    kaynaklar.hataMetniAta = [&durum](std::optional<QString> hata) {
        if (hata) {
            durum.SkipWithError(qPrintable(*hata));
        }
    };
    CalmaListesi liste;
    liste.kimlik = QStringLiteral("p");
    double enUzunDurma = 0;
    double islemci = 0;
    // The first request of the process sets the network layer up, which the app has done long
    // before it loads a guide.
    {
        ProgramRehberi isinma(istemci, kaynaklar);
        QCoro::waitFor(isinma.akisEsitle(liste));
    }
    for (auto _ : durum) {
        ProgramRehberi rehber(istemci, kaynaklar);
        const bench::DurmaOlcer olcer;
        QCoro::waitFor(rehber.akisEsitle(liste));
        if (olcer.enUzunMs() > enUzunDurma) {
            enUzunDurma = olcer.enUzunMs();
            islemci = olcer.enUzunIslemciMs();
        }
    }
    durum.counters["enUzunDurma_ms"] = enUzunDurma;
    // The thread's own processor time in that gap.
    durum.counters["durmaIslemci_ms"] = islemci;
}
BENCHMARK(BM_RehberYukleme)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--bellek") == 0) {
        sunucu(QString::fromLocal8Bit(argv[2]));
        QTemporaryDir klasor;
        const long once = bench::tepeBellekKb();
        QElapsedTimer sure;
        sure.start();
        const Esitleme e = esitle(klasor.path(), QStringLiteral("/dosya.m3u"));
        if (!e.hata.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e.hata));
            return 1;
        }
        std::printf(
            "%lld entries in %lld ms; peak memory %.1f MB (%.1f MB before the sync); longest stall of "
            "the user-interface thread %.1f ms\n",
            e.girisler, sure.elapsed(), double(bench::tepeBellekKb()) / 1e3, double(once) / 1e3,
            e.enUzunDurmaMs);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
