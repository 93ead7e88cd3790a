#include "platform/gzip_cozucu.h"

#include <zlib.h>

namespace zarvo {

QString GzipHatasi::metin() const {
    switch (_tur) {
    case GzipArizaTuru::bozuk:
        return QStringLiteral("GzipHatasi(bozuk)");
    case GzipArizaTuru::kesik:
        return QStringLiteral("GzipHatasi(kesik)");
    case GzipArizaTuru::buyuk:
        break;
    }
    return QStringLiteral("GzipHatasi(buyuk)");
}

struct GzipCozucu::Akis {
    z_stream z{};
    bool hazir = false;
    bool bitti = false;      // the last member read so far is complete
    bool sonrasiYok = false; // padding followed the last member; the rest is ignored
};

GzipCozucu::GzipCozucu(qint64 enFazla) : _akis(std::make_unique<Akis>()), _enFazla(enFazla) {}

GzipCozucu::~GzipCozucu() {
    if (_akis->hazir) {
        inflateEnd(&_akis->z);
    }
}

void GzipCozucu::ekle(QByteArrayView parca, const Cikis& cikis) {
    Akis& a = *_akis;
    if (a.sonrasiYok || parca.isEmpty()) {
        return;
    }
    if (!a.hazir) {
        // 16 + the largest window: gzip framing only.
        if (inflateInit2(&a.z, 15 + 16) != Z_OK) {
            throw GzipHatasi(GzipArizaTuru::bozuk);
        }
        a.hazir = true;
    }
    a.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(parca.data()));
    a.z.avail_in = uInt(parca.size());
    char tampon[64 * 1024];
    for (;;) {
        if (a.bitti) {
            if (a.z.avail_in == 0) {
                return;
            }
            if (*a.z.next_in != 0x1F) {
                a.sonrasiYok = true;
                return;
            }
            // Another member follows the one that ended.
            inflateReset(&a.z);
            a.bitti = false;
        }
        a.z.next_out = reinterpret_cast<Bytef*>(tampon);
        a.z.avail_out = sizeof tampon;
        const int sonuc = inflate(&a.z, Z_NO_FLUSH);
        if (sonuc != Z_OK && sonuc != Z_STREAM_END && sonuc != Z_BUF_ERROR) {
            throw GzipHatasi(GzipArizaTuru::bozuk);
        }
        const qsizetype cikan = qsizetype(sizeof tampon - a.z.avail_out);
        _cikan += cikan;
        if (_cikan > _enFazla) {
            throw GzipHatasi(GzipArizaTuru::buyuk);
        }
        if (cikan > 0) {
            cikis(QByteArrayView(tampon, cikan));
        }
        if (sonuc == Z_STREAM_END) {
            a.bitti = true;
        } else if (a.z.avail_out > 0) {
            // All input is taken and all it gave is out; a full buffer may leave more behind.
            return;
        }
    }
}

void GzipCozucu::bitir() const {
    if (_akis->hazir && !_akis->bitti) {
        throw GzipHatasi(GzipArizaTuru::kesik);
    }
}

} // namespace zarvo
