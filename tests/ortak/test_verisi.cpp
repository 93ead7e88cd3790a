#include "tests/ortak/test_verisi.h"

#include <zlib.h>

namespace zarvo::test {

QByteArray gzipSikistir(const QByteArray& veri) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray cikti(qsizetype(deflateBound(&z, uLong(veri.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(veri.data()));
    z.avail_in = uInt(veri.size());
    z.next_out = reinterpret_cast<Bytef*>(cikti.data());
    z.avail_out = uInt(cikti.size());
    deflate(&z, Z_FINISH);
    cikti.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return cikti;
}

std::string ornekIcerik(std::size_t boyut) {
    std::string s(boyut, '\0');
    for (std::size_t i = 0; i < boyut; ++i) {
        s[i] = char('a' + i % 26);
    }
    static const std::string kutu("\0\0\0\x10"
                                  "ftypisom"
                                  "\0\0\0\0",
                                  16);
    if (boyut >= kutu.size()) {
        s.replace(0, kutu.size(), kutu);
    }
    return s;
}

} // namespace zarvo::test
