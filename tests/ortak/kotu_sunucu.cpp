/*
 * Registers deliberately misbehaving routes on a test server, and streams huge list-shaped bodies,
 * optionally gzip-compressed, without holding them in memory. Routes that delay or trickle call
 * the server's uyu and stop the response when it returns false. Streamed bodies use httplib
 * content providers. httplib calls them again and again with the offset already sent, until they
 * call done or return false.
 */
#include "tests/ortak/kotu_sunucu.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <zlib.h>

namespace zarvo::test {

namespace {

// The server compresses text answers, which holds back every piece until the end; streams
// that must arrive piece by piece use a type it leaves alone.
const char* const akisTuru = "application/octet-stream";

// Reads the `ms` query value; std::stoi throws when it is missing or not a number.
std::chrono::milliseconds sorguMs(const httplib::Request& istek) {
    return std::chrono::milliseconds(std::stoi(istek.get_param_value("ms")));
}

} // namespace

void kotuYollariEkle(TestSunucusu& sunucu) {
    auto& s = sunucu.sunucu();
    s.Get("/tamam", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content("tamam", "text/plain");
    });
    s.Get("/yavas-baslik", [&sunucu](const httplib::Request& istek, httplib::Response& cevap) {
        sunucu.uyu(sorguMs(istek));
        cevap.set_content("gec", "text/plain");
    });
    s.Get("/duran-govde", [&sunucu](const httplib::Request& istek, httplib::Response& cevap) {
        const auto sure = sorguMs(istek);
        // The first call, at offset 0, sends four bytes at once. The next call, at offset 4,
        // waits, then sends the rest and ends the body.
        cevap.set_chunked_content_provider(akisTuru, [&sunucu, sure](size_t sira, httplib::DataSink& hedef) {
            if (sira == 0) {
                hedef.write("ilk-", 4);
                return true;
            }
            if (!sunucu.uyu(sure)) {
                return false;
            }
            hedef.write("son", 3);
            hedef.done();
            return true;
        });
    });
    s.Get("/damla", [&sunucu](const httplib::Request& istek, httplib::Response& cevap) {
        const int parca = std::stoi(istek.get_param_value("parca"));
        // An ISO base media file-type box, as a media file begins.
        const std::string bas = istek.has_param("medya") ? std::string("\0\0\0\x10"
                                                                       "ftypisom"
                                                                       "\0\0\0\0",
                                                                       16)
                                                         : "";
        cevap.set_chunked_content_provider(
            akisTuru, [&sunucu, parca, bas, sayilan = 0](size_t, httplib::DataSink& hedef) mutable {
                if (sayilan == parca) {
                    hedef.done();
                    return true;
                }
                if (!sunucu.uyu(std::chrono::milliseconds(100))) {
                    return false;
                }
                const char bayt = size_t(sayilan) < bas.size() ? bas[size_t(sayilan)] : 'x';
                ++sayilan;
                hedef.write(&bayt, 1);
                return true;
            });
    });
    s.Get("/kesik-govde", [](const httplib::Request&, httplib::Response& cevap) {
        // The declared length of 1000 goes into the headers. The second call, at offset 10,
        // returns false, so httplib drops the connection with 990 bytes unsent.
        cevap.set_content_provider(1000, "text/plain", [](size_t sira, size_t, httplib::DataSink& hedef) {
            if (sira > 0) {
                return false;
            }
            hedef.write("0123456789", 10);
            return true;
        });
    });
    // The captured digits become the status, so /durum/503 answers 503 with the body "durum 503".
    s.Get(R"(/durum/(\d+))", [](const httplib::Request& istek, httplib::Response& cevap) {
        cevap.status = std::stoi(istek.matches[1]);
        cevap.set_content("durum " + std::string(istek.matches[1]), "text/plain");
    });
    s.Get("/html", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content("<!DOCTYPE html><html><body><h1>Hesap askıda</h1></body></html>",
                          "text/html; charset=utf-8");
    });
    s.Get("/buyuk", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content(std::string(2 * 1024 * 1024, 'a'), "text/plain");
    });
    s.Get("/sonsuz", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_chunked_content_provider(
            akisTuru, [parca = std::string(64 * 1024, 'z')](size_t, httplib::DataSink& hedef) {
                // Returns whatever write reports, so the stream ends only once a write fails, as
                // when the client stops reading.
                return hedef.write(parca.data(), parca.size());
            });
    });
    s.Get("/yonlendir", [](const httplib::Request& istek, httplib::Response& cevap) {
        // set_redirect uses 302 unless told otherwise.
        cevap.set_redirect(istek.get_param_value("hedef"));
    });
}

namespace {

// The most list bytes generated and handed on in one step: 256 KiB.
constexpr std::int64_t parcaBoyu = 256 * 1024;

// The list's bytes from `ofset` on: "[" and then "0," for ever.
void listeParcasi(std::int64_t ofset, std::string& parca, std::size_t uzunluk) {
    // Each byte depends only on its absolute position, so pieces made at any offset join into one
    // list. Offset 0 with length 5 gives "[0,0," and offset 5 with length 3 gives "0,0".
    parca.resize(uzunluk);
    for (std::size_t i = 0; i < uzunluk; ++i) {
        const std::int64_t yer = ofset + std::int64_t(i);
        parca[i] = yer == 0 ? '[' : (yer % 2 == 1 ? '0' : ',');
    }
}

// Compression state kept between provider calls. kalan is the list bytes still to generate,
// verilen the bytes generated so far (the offset of the next piece), girdi the piece being
// compressed and cikti a 64 KiB output buffer. Copying is deleted because z_stream points into
// this object's own buffers and deflateEnd must run only once.
struct GzipAkisi {
    explicit GzipAkisi(std::int64_t boyut) : kalan(boyut) {
        // Uses level 1; window bits of 15 + 16 make zlib write a gzip header and trailer instead
        // of a zlib one.
        deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    }
    ~GzipAkisi() { deflateEnd(&z); }
    GzipAkisi(const GzipAkisi&) = delete;
    GzipAkisi& operator=(const GzipAkisi&) = delete;

    z_stream z{};
    std::int64_t kalan;
    std::int64_t verilen = 0;
    std::string girdi;
    std::string cikti = std::string(64 * 1024, '\0');
};

} // namespace

void devListeyleCevapla(httplib::Response& cevap, std::int64_t boyut, bool gzip) {
    // Stands in for a network's round trip. Qt hands a reply's read-buffer bound to its network
    // thread in a call queued right after the request starts; an answer already waiting when
    // that thread first reads is taken in whole, as a loopback server on a busy machine can
    // manage and a server a network's round trip away hardly ever.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!gzip) {
        cevap.set_chunked_content_provider(
            akisTuru, [boyut, parca = std::string()](size_t ofset, httplib::DataSink& hedef) mutable {
                // ofset is what has been sent so far. With boyut at 300 KiB the pieces are 256 KiB
                // and then 44 KiB, and the third call ends the body.
                const std::int64_t kalan = boyut - std::int64_t(ofset);
                if (kalan <= 0) {
                    hedef.done();
                    return true;
                }
                listeParcasi(std::int64_t(ofset), parca, std::size_t(std::min(kalan, parcaBoyu)));
                return hedef.write(parca.data(), parca.size());
            });
        return;
    }
    cevap.set_header("Content-Encoding", "gzip");
    // Held by shared_ptr because httplib keeps the provider in a std::function, which needs a
    // copyable callable, and GzipAkisi cannot be copied.
    auto akis = std::make_shared<GzipAkisi>(boyut);
    cevap.set_chunked_content_provider(akisTuru, [akis](size_t, httplib::DataSink& hedef) {
        GzipAkisi& a = *akis;
        // New input is made only once zlib has used up the last piece. Input left unread because
        // the output buffer filled is compressed on the next call.
        if (a.z.avail_in == 0 && a.kalan > 0) {
            listeParcasi(a.verilen, a.girdi, std::size_t(std::min(a.kalan, parcaBoyu)));
            a.verilen += std::int64_t(a.girdi.size());
            a.kalan -= std::int64_t(a.girdi.size());
            a.z.next_in = reinterpret_cast<Bytef*>(a.girdi.data());
            a.z.avail_in = uInt(a.girdi.size());
        }
        a.z.next_out = reinterpret_cast<Bytef*>(a.cikti.data());
        a.z.avail_out = uInt(a.cikti.size());
        // Z_FINISH starts once the last piece has been fed. With a 64 KiB buffer it can take
        // several calls before deflate reports Z_STREAM_END, and only then does the body end.
        const int sonuc = deflate(&a.z, a.kalan > 0 ? Z_NO_FLUSH : Z_FINISH);
        const std::size_t yazilan = a.cikti.size() - a.z.avail_out;
        // A call that produced no output writes nothing and returns true, so httplib calls again.
        if (yazilan > 0 && !hedef.write(a.cikti.data(), yazilan)) {
            return false;
        }
        if (sonuc == Z_STREAM_END) {
            hedef.done();
        }
        return true;
    });
}

} // namespace zarvo::test
