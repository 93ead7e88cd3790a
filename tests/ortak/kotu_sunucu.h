#pragma once

#include "tests/ortak/test_sunucu.h"

namespace zarvo::test {

// Misbehaving answers for network tests, each under its own path:
//   /tamam               200 "tamam"
//   /yavas-baslik?ms=N   the status line and headers only after N ms
//   /duran-govde?ms=N    headers and a first piece at once, the rest after N ms
//   /damla?parca=N       N pieces 100 ms apart: slow as a whole, never silent for long; with
//                        "&medya=1" the first bytes are those of a media file
//   /kesik-govde         announces 1000 bytes, sends 10 and closes the connection
//   /durum/<code>        that status with a short text body
//   /html                200 with an HTML error page where a list or JSON is expected
//   /buyuk               200 with 2 MiB of text
//   /sonsuz              200 without a length, 64 KiB pieces for as long as the client reads
//   /yonlendir?hedef=U   302 to U
void kotuYollariEkle(TestSunucusu& sunucu);

// Answers with a JSON list of zeros ("[0,0,0,…", never closed) `boyut` bytes long, without a
// length, in pieces as the client reads them; compressed with gzip as it goes when `gzip`. The
// server's memory stays small whatever the size.
void devListeyleCevapla(httplib::Response& cevap, std::int64_t boyut, bool gzip);

} // namespace zarvo::test
