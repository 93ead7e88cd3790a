/*
 * Checks a downloaded update package before it is unpacked: the manifest's signature is verified
 * against a public key with libsodium, the file's size and SHA-256 must match the manifest, and
 * every name in the zip's central directory is checked for paths that could reach outside the
 * target folder. paketiDogrula runs these steps in that order; each failure throws
 * GuncellemeHatasi with a reason, so a caller learns of a rejection only by catching it. The zip
 * is read only through its central directory, found from the end of the file, with every offset
 * bounded by the file or by the buffer read.
 */
#include "app/veri/guncelleme_paketi.h"

#include "app/veri/guncelleme_hatasi.h"
#include "app/veri/json_alan.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <limits>
#include <sodium.h>

namespace zarvo {

namespace {

[[noreturn]] void reddet(const QString& neden) {
    throw GuncellemeHatasi(neden);
}

// Assembles genislik bytes little-endian from the most significant one down: bytes 0x34 0x12 at
// konum with width 2 give 0x1234. There is no bounds check, so callers keep konum + genislik
// within veri.
quint64 okuLE(const QByteArray& veri, qint64 konum, int genislik) {
    quint64 sayi = 0;
    for (int i = genislik - 1; i >= 0; --i) {
        sayi = (sayi << 8) | static_cast<quint8>(veri[konum + i]);
    }
    return sayi;
}

QByteArray oku(QFile& dosya, qint64 konum, qint64 uzunluk) {
    // Compared without adding: an offset read from the file may lie near the largest value.
    if (konum < 0 || uzunluk < 0 || uzunluk > dosya.size() || konum > dosya.size() - uzunluk ||
        !dosya.seek(konum)) {
        reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
    }
    QByteArray veri = dosya.read(uzunluk);
    // A short read is rejected too, so callers never parse a buffer smaller than they asked for.
    if (veri.size() != uzunluk) {
        reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
    }
    return veri;
}

// The four values of the end record: entries on this disk, entries in all, the directory's size in
// bytes and its offset from the start of the file.
struct MerkeziDizin {
    quint64 diskteKayit = 0; // entries on this disk, which must be all of them
    quint64 kayitSayisi = 0;
    quint64 boyut = 0;
    quint64 konum = 0;
};

constexpr quint32 sonKaydiImi = 0x06054b50;
constexpr quint32 zip64SonKaydiImi = 0x06064b50;
constexpr quint32 zip64YeriImi = 0x07064b50;
constexpr quint32 dizinKaydiImi = 0x02014b50;
// The Info-ZIP Unicode Path extra field: a second name that some unpackers prefer to the entry's.
constexpr quint64 unicodeYolAlani = 0x7075;

// The end-of-central-directory record lies in the last 22 bytes plus at most 65535 of comment;
// zip64 archives point from there to a larger record of their own.
MerkeziDizin merkeziDiziniBul(QFile& dosya) {
    // For a file under 22 bytes the whole file is the tail, the search loop below starts below
    // zero, and the file is rejected as no zip.
    const qint64 kuyrukBoyu = std::min<qint64>(dosya.size(), 22 + 0xFFFF);
    const qint64 kuyrukBasi = dosya.size() - kuyrukBoyu;
    const QByteArray kuyruk = oku(dosya, kuyrukBasi, kuyrukBoyu);
    qint64 son = -1;
    // Searched from the end backwards, starting 22 bytes before the end because the record itself
    // is 22 bytes long.
    for (qint64 i = kuyruk.size() - 22; i >= 0; --i) {
        if (okuLE(kuyruk, i, 4) == sonKaydiImi) {
            son = i;
            break;
        }
    }
    if (son < 0) {
        reddet(QStringLiteral("paket bozuk: zip degil"));
    }
    MerkeziDizin dizin{okuLE(kuyruk, son + 8, 2), okuLE(kuyruk, son + 10, 2), okuLE(kuyruk, son + 12, 4),
                       okuLE(kuyruk, son + 16, 4)};
    // A field at its all-ones maximum means the real value lies in the zip64 record instead.
    if (dizin.diskteKayit != 0xFFFF && dizin.kayitSayisi != 0xFFFF && dizin.boyut != 0xFFFFFFFF &&
        dizin.konum != 0xFFFFFFFF) {
        return dizin;
    }
    // The zip64 locator is the 20 bytes just before the end record; its 8 bytes at offset 8 give
    // where the zip64 end record starts, and oku rejects either position if it falls outside the
    // file.
    const qint64 yerKonumu = kuyrukBasi + son - 20;
    const QByteArray yer = oku(dosya, yerKonumu, 20);
    if (okuLE(yer, 0, 4) != zip64YeriImi) {
        reddet(QStringLiteral("paket bozuk: zip64 kaydi yok"));
    }
    const QByteArray kayit = oku(dosya, static_cast<qint64>(okuLE(yer, 8, 8)), 56);
    if (okuLE(kayit, 0, 4) != zip64SonKaydiImi) {
        reddet(QStringLiteral("paket bozuk: zip64 kaydi yok"));
    }
    return {okuLE(kayit, 24, 8), okuLE(kayit, 32, 8), okuLE(kayit, 40, 8), okuLE(kayit, 48, 8)};
}

// Windows drops trailing dots and blanks from a path component, so ". ." and ".. " mean ".." there.
bool yalnizNoktaBosluk(const QByteArray& parca) {
    return !parca.isEmpty() &&
           std::all_of(parca.begin(), parca.end(), [](char c) { return c == '.' || c == ' '; });
}

void adiDenetle(const QByteArray& ad) {
    const QString gosterilen = QString::fromUtf8(ad);
    // A leading slash or backslash makes the name absolute, a colon can bring in a drive letter,
    // and a NUL byte can cut the name short.
    if (ad.isEmpty() || ad.startsWith('/') || ad.startsWith('\\') || ad.contains(':') || ad.contains('\0')) {
        reddet(QStringLiteral("paket reddedildi: gecersiz yol: ") + gosterilen);
    }
    QByteArray ayrik = ad;
    // Both separators are made one so that a name like a\..\b is split into its parts like a/../b.
    ayrik.replace('\\', '/');
    for (const QByteArray& parca : ayrik.split('/')) {
        // Empty parts, as after a folder entry's trailing slash or from a doubled slash, are not
        // caught by yalnizNoktaBosluk and pass.
        if (yalnizNoktaBosluk(parca)) {
            reddet(QStringLiteral("paket reddedildi: gecersiz yol: ") + gosterilen);
        }
    }
}

void ekAlanlariniDenetle(const QByteArray& ekler, const QByteArray& ad) {
    // Each extra field is a 2-byte id, a 2-byte length and that many bytes of data; the walk ends
    // once fewer than 4 bytes remain, including when a length runs past the end.
    for (qint64 konum = 0; konum + 4 <= ekler.size();) {
        if (okuLE(ekler, konum, 2) == unicodeYolAlani) {
            reddet(QStringLiteral("paket reddedildi: ikinci ad: ") + QString::fromUtf8(ad));
        }
        konum += 4 + static_cast<qint64>(okuLE(ekler, konum + 2, 2));
    }
}

} // namespace

// These exact bytes are what the signature covers, so any change to this text makes manifests
// signed in the old form fail verification.
QByteArray PaketManifestosu::metin() const {
    return QStringLiteral("Zarvo-Windows\nyapi=%1\nboyut=%2\nsha256=%3\n")
        .arg(yapi)
        .arg(boyut)
        .arg(sha256)
        .toUtf8();
}

QByteArray PaketManifestosu::jsona() const {
    return QByteArray::fromStdString(
        Json{{"yapi", yapi}, {"boyut", boyut}, {"sha256", sha256.toStdString()}, {"imza", imza.toStdString()}}
            .dump());
}

// Any malformed input gives no manifest rather than an error; boyut is not range-checked here, and
// manifestoyuDogrula rejects it when below 1.
std::optional<PaketManifestosu> PaketManifestosu::jsondan(const QByteArray& metin) {
    Json json;
    try {
        json = jsonCozumle(metin);
    } catch (const JsonCozmeHatasi&) {
        return std::nullopt;
    }
    if (!json.is_object() || !json.value("yapi", Json()).is_number_integer() ||
        !json.value("boyut", Json()).is_number_integer() || !json.value("sha256", Json()).is_string() ||
        !json.value("imza", Json()).is_string()) {
        return std::nullopt;
    }
    const auto yapi = json["yapi"].get<qint64>();
    if (yapi <= 0 || yapi > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return PaketManifestosu{static_cast<int>(yapi), json["boyut"].get<qint64>(),
                            QString::fromStdString(json["sha256"].get<std::string>()),
                            QString::fromStdString(json["imza"].get<std::string>())};
}

// A key of any other length, the empty one included, counts as no key, and manifestoyuDogrula then
// refuses every package.
bool guncellemeAnahtariVar(const QByteArray& acikAnahtar) {
    return acikAnahtar.size() == crypto_sign_PUBLICKEYBYTES;
}

void manifestoyuDogrula(const PaketManifestosu& manifesto, const QByteArray& acikAnahtar, int calisanYapi) {
    if (!guncellemeAnahtariVar(acikAnahtar)) {
        reddet(QStringLiteral("imza dogrulanamadi: acik anahtar yok"));
    }
    const auto cozulen =
        QByteArray::fromBase64Encoding(manifesto.imza.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // AbortOnBase64DecodingErrors makes any character outside Base64 fail the decode, and the
    // decoded signature must be exactly crypto_sign_BYTES long.
    if (!cozulen || cozulen.decoded.size() != crypto_sign_BYTES) {
        reddet(QStringLiteral("imza dogrulanamadi: imza yok ya da bozuk"));
    }
    if (sodium_init() < 0) {
        reddet(QStringLiteral("imza dogrulanamadi: libsodium acilamadi"));
    }
    const QByteArray imzali = manifesto.metin();
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(cozulen.decoded.constData()),
                                    reinterpret_cast<const unsigned char*>(imzali.constData()),
                                    static_cast<unsigned long long>(imzali.size()),
                                    reinterpret_cast<const unsigned char*>(acikAnahtar.constData())) != 0) {
        reddet(QStringLiteral("imza dogrulanamadi: manifesto imzayla eslesmiyor"));
    }
    // Checked after the signature, so the build number compared is the signed one; a package of
    // the running build itself is refused as well.
    if (manifesto.yapi <= calisanYapi) {
        reddet(QStringLiteral("paket reddedildi: yapi %1, calisan %2").arg(manifesto.yapi).arg(calisanYapi));
    }
    if (manifesto.boyut < 1) {
        reddet(QStringLiteral("paket reddedildi: boyut yok"));
    }
}

void paketiDogrula(const QString& dosya, const PaketManifestosu& manifesto, const QByteArray& acikAnahtar,
                   int calisanYapi) {
    manifestoyuDogrula(manifesto, acikAnahtar, calisanYapi);
    QFile paket(dosya);
    if (!paket.open(QIODevice::ReadOnly)) {
        reddet(QStringLiteral("paket okunamadi"));
    }
    // The size is compared first, so a file of the wrong length is never hashed.
    if (paket.size() != manifesto.boyut) {
        reddet(QStringLiteral("paket boyutu tutmuyor: %1 / %2").arg(paket.size()).arg(manifesto.boyut));
    }
    // Read in pieces: the package is never held in memory as a whole.
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    if (!ozet.addData(&paket)) {
        reddet(QStringLiteral("paket okunamadi"));
    }
    // toHex gives lowercase digits, so the manifest's sha256 matches only when written in
    // lowercase.
    if (QString::fromLatin1(ozet.result().toHex()) != manifesto.sha256) {
        reddet(QStringLiteral("paket reddedildi: SHA-256 tutmuyor"));
    }
    // Closed here because zipAdlariniDenetle opens the file again for itself.
    paket.close();
    zipAdlariniDenetle(dosya);
}

void zipAdlariniDenetle(const QString& dosya) {
    QFile paket(dosya);
    if (!paket.open(QIODevice::ReadOnly)) {
        reddet(QStringLiteral("paket okunamadi"));
    }
    const MerkeziDizin dizin = merkeziDiziniBul(paket);
    // A quick screen against the file size; oku checks the offset and length together below.
    if (dizin.boyut > static_cast<quint64>(paket.size()) ||
        dizin.konum > static_cast<quint64>(paket.size())) {
        reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
    }
    const QByteArray kayitlar =
        oku(paket, static_cast<qint64>(dizin.konum), static_cast<qint64>(dizin.boyut));
    qint64 konum = 0;
    quint64 sayilan = 0;
    while (konum < kayitlar.size()) {
        // The fixed part of each directory record is 46 bytes, with the name, extra and comment
        // lengths at offsets 28, 30 and 32 and the three variable parts following in that order.
        if (konum + 46 > kayitlar.size() || okuLE(kayitlar, konum, 4) != dizinKaydiImi) {
            reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
        }
        const qint64 adBoyu = static_cast<qint64>(okuLE(kayitlar, konum + 28, 2));
        const qint64 ekBoyu = static_cast<qint64>(okuLE(kayitlar, konum + 30, 2));
        const qint64 yorumBoyu = static_cast<qint64>(okuLE(kayitlar, konum + 32, 2));
        if (konum + 46 + adBoyu + ekBoyu + yorumBoyu > kayitlar.size()) {
            reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
        }
        const QByteArray ad = kayitlar.mid(konum + 46, adBoyu);
        adiDenetle(ad);
        ekAlanlariniDenetle(kayitlar.mid(konum + 46 + adBoyu, ekBoyu), ad);
        konum += 46 + adBoyu + ekBoyu + yorumBoyu;
        ++sayilan;
    }
    // The records walked must match both counts in the end record, so a split archive or a
    // directory with records missing or added is refused.
    if (sayilan != dizin.kayitSayisi || dizin.diskteKayit != dizin.kayitSayisi) {
        reddet(QStringLiteral("paket bozuk: zip dizini %1 girdi tutuyor, son kayit %2 diyor")
                   .arg(sayilan)
                   .arg(dizin.kayitSayisi));
    }
}

} // namespace zarvo
