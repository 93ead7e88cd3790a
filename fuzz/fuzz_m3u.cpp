// The M3U reader: the whole text and the same bytes in pieces must give the same entries.
#include "app/icerik/katalog_sorgu.h"
#include "app/icerik/m3u_ayristirici.h"
#include "fuzz/fuzz_ortak.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    const QByteArray girdi = fuzz::baytlar(veri, boyut);
    const QString metin = QString::fromUtf8(girdi);
    const std::vector<Kanal> butun = M3uAyristirici::coz(metin);

    std::vector<Kanal> parcali;
    // The reader appends each finished entry into parcali.
    M3uOkuyucu okuyucu = M3uOkuyucu::listeye(parcali);
    qsizetype sira = 0;
    for (qsizetype bas = 0; bas < girdi.size();) {
        // Piece sizes come from the input's own bytes (1 to 64), clamped so the last piece ends at
        // the input's end.
        const qsizetype n = std::min(fuzz::parcaBoyu(girdi, sira++), girdi.size() - bas);
        okuyucu.besle(QByteArrayView(girdi).sliced(bas, n));
        bas += n;
    }
    // The feed must be closed before comparing, since the reader only knows the input is over
    // here.
    okuyucu.bitir();

    if (okuyucu.yayinAkisiAdresi() != M3uAyristirici::yayinAkisiAdresi(metin)) {
        fuzz::bozuk("guide address differs between whole and piece reading");
    }
    if (parcali.size() != butun.size()) {
        fuzz::bozuk("entry count differs between whole and piece reading");
    }
    // Indexing parcali by butun's size is reached only when the counts agree, because bozuk aborts
    // first.
    for (std::size_t i = 0; i < butun.size(); ++i) {
        // Entries are compared through their rendered row form, not field by field.
        if (kanalSatira(parcali[i], {}) != kanalSatira(butun[i], {})) {
            fuzz::bozuk("an entry differs between whole and piece reading");
        }
    }
    return 0;
}
