#include "app/veri/guncelleme_paketi.h"

#include "app/veri/guncelleme_hatasi.h"

#include <QFile>
#include <algorithm>
#include <sodium.h>

namespace zarvo {

namespace {

[[noreturn]] void reddet(const QString& neden) {
    throw GuncellemeHatasi(neden);
}

quint64 okuLE(const QByteArray& veri, qint64 konum, int genislik) {
    quint64 sayi = 0;
    for (int i = genislik - 1; i >= 0; --i) {
        sayi = (sayi << 8) | static_cast<quint8>(veri[konum + i]);
    }
    return sayi;
}

QByteArray oku(QFile& dosya, qint64 konum, qint64 uzunluk) {
    if (konum < 0 || uzunluk < 0 || konum + uzunluk > dosya.size() || !dosya.seek(konum)) {
        reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
    }
    QByteArray veri = dosya.read(uzunluk);
    if (veri.size() != uzunluk) {
        reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
    }
    return veri;
}

struct MerkeziDizin {
    quint64 kayitSayisi = 0;
    quint64 boyut = 0;
    quint64 konum = 0;
};

constexpr quint32 sonKaydiImi = 0x06054b50;
constexpr quint32 zip64SonKaydiImi = 0x06064b50;
constexpr quint32 zip64YeriImi = 0x07064b50;
constexpr quint32 dizinKaydiImi = 0x02014b50;

// The end-of-central-directory record lies in the last 22 bytes plus at most 65535 of comment;
// zip64 archives point from there to a larger record of their own.
MerkeziDizin merkeziDiziniBul(QFile& dosya) {
    const qint64 kuyrukBoyu = std::min<qint64>(dosya.size(), 22 + 0xFFFF);
    const qint64 kuyrukBasi = dosya.size() - kuyrukBoyu;
    const QByteArray kuyruk = oku(dosya, kuyrukBasi, kuyrukBoyu);
    qint64 son = -1;
    for (qint64 i = kuyruk.size() - 22; i >= 0; --i) {
        if (okuLE(kuyruk, i, 4) == sonKaydiImi) {
            son = i;
            break;
        }
    }
    if (son < 0) {
        reddet(QStringLiteral("paket bozuk: zip degil"));
    }
    MerkeziDizin dizin{okuLE(kuyruk, son + 10, 2), okuLE(kuyruk, son + 12, 4), okuLE(kuyruk, son + 16, 4)};
    if (dizin.kayitSayisi != 0xFFFF && dizin.boyut != 0xFFFFFFFF && dizin.konum != 0xFFFFFFFF) {
        return dizin;
    }
    const qint64 yerKonumu = kuyrukBasi + son - 20;
    const QByteArray yer = oku(dosya, yerKonumu, 20);
    if (okuLE(yer, 0, 4) != zip64YeriImi) {
        reddet(QStringLiteral("paket bozuk: zip64 kaydi yok"));
    }
    const QByteArray kayit = oku(dosya, static_cast<qint64>(okuLE(yer, 8, 8)), 56);
    if (okuLE(kayit, 0, 4) != zip64SonKaydiImi) {
        reddet(QStringLiteral("paket bozuk: zip64 kaydi yok"));
    }
    return {okuLE(kayit, 32, 8), okuLE(kayit, 40, 8), okuLE(kayit, 48, 8)};
}

// Windows drops trailing dots and blanks from a path component, so ". ." and ".. " mean ".." there.
bool yalnizNoktaBosluk(const QByteArray& parca) {
    return !parca.isEmpty() &&
           std::all_of(parca.begin(), parca.end(), [](char c) { return c == '.' || c == ' '; });
}

void adiDenetle(const QByteArray& ad) {
    const QString gosterilen = QString::fromUtf8(ad);
    if (ad.isEmpty() || ad.startsWith('/') || ad.startsWith('\\') || ad.contains(':') || ad.contains('\0')) {
        reddet(QStringLiteral("paket reddedildi: gecersiz yol: ") + gosterilen);
    }
    QByteArray ayrik = ad;
    ayrik.replace('\\', '/');
    for (const QByteArray& parca : ayrik.split('/')) {
        if (yalnizNoktaBosluk(parca)) {
            reddet(QStringLiteral("paket reddedildi: gecersiz yol: ") + gosterilen);
        }
    }
}

} // namespace

void paketImzasiniDogrula(const QString& dosya, const QString& imzaBase64, const QByteArray& acikAnahtar) {
    if (acikAnahtar.size() != crypto_sign_PUBLICKEYBYTES) {
        reddet(QStringLiteral("imza dogrulanamadi: acik anahtar yok"));
    }
    const auto cozulen =
        QByteArray::fromBase64Encoding(imzaBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!cozulen || cozulen.decoded.size() != crypto_sign_BYTES) {
        reddet(QStringLiteral("imza dogrulanamadi: imza yok ya da bozuk"));
    }
    if (sodium_init() < 0) {
        reddet(QStringLiteral("imza dogrulanamadi: libsodium acilamadi"));
    }
    QFile paket(dosya);
    if (!paket.open(QIODevice::ReadOnly)) {
        reddet(QStringLiteral("imza dogrulanamadi: paket okunamadi"));
    }
    // Mapped, not read: the package is never held in memory as a whole.
    const qint64 boyut = paket.size();
    const uchar* bayt = boyut > 0 ? paket.map(0, boyut) : nullptr;
    if (boyut > 0 && bayt == nullptr) {
        reddet(QStringLiteral("imza dogrulanamadi: paket okunamadi"));
    }
    const int sonuc =
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(cozulen.decoded.constData()), bayt,
                                    static_cast<unsigned long long>(boyut),
                                    reinterpret_cast<const unsigned char*>(acikAnahtar.constData()));
    if (sonuc != 0) {
        reddet(QStringLiteral("imza dogrulanamadi: paket imzayla eslesmiyor"));
    }
}

void zipAdlariniDenetle(const QString& dosya) {
    QFile paket(dosya);
    if (!paket.open(QIODevice::ReadOnly)) {
        reddet(QStringLiteral("paket okunamadi"));
    }
    const MerkeziDizin dizin = merkeziDiziniBul(paket);
    if (dizin.boyut > static_cast<quint64>(paket.size()) ||
        dizin.konum > static_cast<quint64>(paket.size())) {
        reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
    }
    const QByteArray kayitlar =
        oku(paket, static_cast<qint64>(dizin.konum), static_cast<qint64>(dizin.boyut));
    qint64 konum = 0;
    for (quint64 sira = 0; sira < dizin.kayitSayisi; ++sira) {
        if (konum + 46 > kayitlar.size() || okuLE(kayitlar, konum, 4) != dizinKaydiImi) {
            reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
        }
        const qint64 adBoyu = static_cast<qint64>(okuLE(kayitlar, konum + 28, 2));
        const qint64 ekBoyu = static_cast<qint64>(okuLE(kayitlar, konum + 30, 2));
        const qint64 yorumBoyu = static_cast<qint64>(okuLE(kayitlar, konum + 32, 2));
        if (konum + 46 + adBoyu > kayitlar.size()) {
            reddet(QStringLiteral("paket bozuk: zip dizini okunamadi"));
        }
        adiDenetle(kayitlar.mid(konum + 46, adBoyu));
        konum += 46 + adBoyu + ekBoyu + yorumBoyu;
    }
}

} // namespace zarvo
