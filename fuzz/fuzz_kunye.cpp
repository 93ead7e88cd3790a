// The content-details service's answers: a title's details and a series' episodes.
#include "app/icerik/qovi_istemcisi.h"
#include "fuzz/fuzz_ortak.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    const QByteArray govde = fuzz::baytlar(veri, boyut);
    fuzz::dene([&] { qovi::kunye(govde); });
    fuzz::dene([&] { qovi::bolumler(govde); });
    qovi::dakikaYazisi(QString::fromUtf8(govde));
    return 0;
}
