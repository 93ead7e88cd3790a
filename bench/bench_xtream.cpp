// Decoding and mapping of large Xtream Codes list answers, as the section read does it on a
// background worker.
#include "app/icerik/xtream_istemcisi.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Streams are numbered from 1. category_id is i % 200, so every id falls in the 0–199 range built
// by kategoriler: i = 200 gives "0". Every tenth stream has tv_archive 1. Film lists use
// stream_type movie and extension mkv.
QByteArray yayinListesi(int adet, bool film) {
    std::string govde = "[";
    for (int i = 1; i <= adet; ++i) {
        if (i > 1) {
            govde += ',';
        }
        const std::string no = std::to_string(i);
        govde += R"({"num":)" + no + R"(,"name":"Yayin )" + no + R"( HD","stream_type":")" +
                 (film ? "movie" : "live") + R"(","stream_id":)" + no +
                 R"(,"stream_icon":"http://logo.example/)" + no + R"(.png","epg_channel_id":"k)" + no +
                 R"(","added":"1700000000","category_id":")" + std::to_string(i % 200) +
                 R"(","custom_sid":null,"tv_archive":)" + (i % 10 == 0 ? "1" : "0") +
                 R"(,"direct_source":"","tv_archive_duration":3,"container_extension":")" +
                 (film ? "mkv" : "") + R"(","rating":"6.5","is_adult":"0"})";
    }
    return QByteArray::fromStdString(govde + "]");
}

QByteArray kategoriler() {
    std::string govde = "[";
    // Exactly 200 categories, with ids 0 through 199.
    for (int i = 0; i < 200; ++i) {
        govde += (i ? "," : "") + std::string(R"({"category_id":")") + std::to_string(i) +
                 R"(","category_name":"Kategori )" + std::to_string(i) + R"(","parent_id":0})";
    }
    return QByteArray::fromStdString(govde + "]");
}

// Both JSON bodies are built once, outside the timed loop. Each iteration maps the full list, and
// the MB counter reports only the stream list's size.
void bolumCoz(benchmark::State& durum, int adet, zarvo::Bolum bolum) {
    const QByteArray yayinlar = yayinListesi(adet, bolum == zarvo::Bolum::film);
    const QByteArray kategori = kategoriler();
    const zarvo::xtream::AkisBilgisi akis{QStringLiteral("http://panel.example:8080"),
                                          QStringLiteral("kullanici"), QStringLiteral("parola")};
    for (auto _ : durum) {
        // The result is passed to DoNotOptimize so the mapping is not discarded.
        benchmark::DoNotOptimize(zarvo::xtream::kanallar(akis, bolum, kategori, yayinlar));
    }
    durum.counters["MB"] = double(yayinlar.size()) / 1e6;
}

void canli50Bin(benchmark::State& durum) {
    bolumCoz(durum, 50000, zarvo::Bolum::canli);
}
void film100Bin(benchmark::State& durum) {
    bolumCoz(durum, 100000, zarvo::Bolum::film);
}

BENCHMARK(canli50Bin)->Unit(benchmark::kMillisecond);
BENCHMARK(film100Bin)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which runs the two registered benchmarks.
BENCHMARK_MAIN();
