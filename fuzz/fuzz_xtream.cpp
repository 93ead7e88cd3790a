// Every decoder of a panel's answers, each over the same bytes.
#include "app/icerik/xtream_istemcisi.h"
#include "fuzz/fuzz_ortak.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    const QByteArray govde = fuzz::baytlar(veri, boyut);
    // The user name and password hold '@', a non-ASCII letter and '/', so address building must
    // escape them.
    const xtream::AkisBilgisi akis{QStringLiteral("http://panel.example:8080"), QStringLiteral("k@llanıcı"),
                                   QStringLiteral("pa/rola")};
    // The same body serves as both the category and the stream answers for each section.
    for (Bolum bolum : {Bolum::canli, Bolum::film, Bolum::dizi}) {
        // Each decoder runs under its own guard, so a rejected input stops only that decoder.
        fuzz::dene([&] { xtream::kanallar(akis, bolum, govde, govde); });
    }
    fuzz::dene([&] { xtream::filmBilgisi(govde); });
    fuzz::dene([&] { xtream::diziBilgisi(akis, govde); });
    fuzz::dene([&] { xtream::kisaAkis(QStringLiteral("1"), govde); });
    fuzz::dene([&] { xtream::hesapBitisi(govde); });
    fuzz::dene([&] { xtream::girisReddi(govde); });
    return 0;
}
