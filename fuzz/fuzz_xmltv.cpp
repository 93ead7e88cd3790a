// The XMLTV reader behind the gzip decoder, whole, in pieces and cut into chunks parsed side by
// side: either all fail or all give the same programmes.
#include "app/icerik/xmltv_ayristirici.h"
#include "fuzz/fuzz_ortak.h"

#include <optional>

using namespace zarvo;

namespace {

// Reads the guide through a gzip decoder capped at 16 << 20 = 16,777,216 bytes. Whole reading
// feeds one piece of the input's full size; piece reading feeds 1 to 64 bytes at a time. Any
// XmltvHatasi becomes nullopt, so an unreadable guide compares as absent.
std::optional<std::vector<Program>> oku(const QByteArray& girdi, bool parcali) {
    try {
        XmltvAyristirici ayristirici({});
        GzipAcici acici(16 << 20);
        // The decoder hands each decoded piece on to the parser.
        const auto besle = [&](QByteArrayView p) {
            ayristirici.ekle(p);
        };
        qsizetype sira = 0;
        for (qsizetype bas = 0; bas < girdi.size();) {
            const qsizetype n =
                parcali ? std::min(fuzz::parcaBoyu(girdi, sira++), girdi.size() - bas) : girdi.size();
            acici.ekle(QByteArrayView(girdi).sliced(bas, n), besle);
            bas += n;
        }
        // The decoder's tail must be flushed into the parser before the parser finishes.
        acici.bitir(besle);
        return ayristirici.bitir();
    } catch (const XmltvHatasi&) {
        return std::nullopt;
    }
}

// Cut into chunks of 1 to 64 bytes, parsed on two workers.
std::optional<std::vector<Program>> bolerekOku(const QByteArray& girdi) {
    // The source pushes the raw bytes to the given output in input-derived pieces, the same way
    // piece reading cuts them.
    const XmltvKaynagi kaynak = [&](const std::function<void(QByteArrayView)>& cikis) {
        qsizetype sira = 0;
        for (qsizetype bas = 0; bas < girdi.size();) {
            const qsizetype n = std::min(fuzz::parcaBoyu(girdi, sira++), girdi.size() - bas);
            cikis(QByteArrayView(girdi).sliced(bas, n));
            bas += n;
        }
    };
    XmltvBolme bolme;
    // The chunk size is taken from the byte at the middle of the input, giving 1 to 64. An empty
    // input gives 1.
    bolme.bolumBoyu = fuzz::parcaBoyu(girdi, girdi.size() / 2);
    bolme.isciSayisi = 2;
    try {
        // Uses the same 16 MiB cap, so all three paths share one limit.
        return xmltvOku(kaynak, {}, 16 << 20, bolme);
    } catch (const XmltvHatasi&) {
        return std::nullopt;
    }
}

// Only channel, start, stop and title are compared.
bool ayni(const Program& a, const Program& b) {
    return a.kanalKimligi == b.kanalKimligi && a.baslangic == b.baslangic && a.bitis == b.bitis &&
           a.baslik == b.baslik;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, std::size_t boyut) {
    const QByteArray girdi = fuzz::baytlar(veri, boyut);
    const auto butun = oku(girdi, false);
    const auto parcali = oku(girdi, true);
    const auto bolunmus = bolerekOku(girdi);
    // A guide must be readable or unreadable on all three paths alike.
    if (butun.has_value() != parcali.has_value() || butun.has_value() != bolunmus.has_value()) {
        fuzz::bozuk("whole, piece and chunk reading disagree on whether the guide is readable");
    }
    if (butun) {
        if (butun->size() != parcali->size() || butun->size() != bolunmus->size()) {
            fuzz::bozuk("programme count differs between whole, piece and chunk reading");
        }
        for (std::size_t i = 0; i < butun->size(); ++i) {
            const Program& p = (*butun)[i];
            if (!ayni(p, (*parcali)[i]) || !ayni(p, (*bolunmus)[i])) {
                fuzz::bozuk("a programme differs between whole, piece and chunk reading");
            }
            // Each programme must start before it ends, and its title in UTF-8 must stay within
            // the parser's bound.
            if (!(p.baslangic < p.bitis) || p.baslik.toUtf8().size() > XmltvAyristirici::enUzunBaslik) {
                fuzz::bozuk("a programme ends before it starts or has a title past the bound");
            }
        }
    }
    return 0;
}
