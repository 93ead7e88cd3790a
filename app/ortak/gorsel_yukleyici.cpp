/*
 * Loads pictures for views through three layers tried in order: a memory cache of decoded images
 * keyed by address and size, a disk folder of raw bytes named by a hash of the address, and the
 * network. Disk reads, decoding, disk writes and the startup trim run on background threads, while
 * the memory cache and the table of running downloads are touched only outside that background
 * work. Simultaneous downloads of one address share one GorselIndirmesi, whose bitti signal hands
 * the bytes to every waiter. One process-wide instance is installed with ata and reached through
 * su.
 */
#include "app/ortak/gorsel_yukleyici.h"

#include "platform/ag.h"
#include "platform/gelecek.h"
#include "platform/gorev.h"
#include "platform/tek_sinyal.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace zarvo {

// One download that several loads wait for; `bitti` carries its bytes, empty on failure.
class GorselIndirmesi : public QObject {
    Q_OBJECT
signals:
    void bitti(const QByteArray& veri);
};

namespace {

// Example: a 300 by 200 size appends "|300x200" to the fully encoded address, so one address drawn
// at two sizes makes two cache entries.
QString anahtar(const QUrl& adres, QSize boyut) {
    return adres.toString(QUrl::FullyEncoded) + QLatin1Char('|') + QString::number(boyut.width()) +
           QLatin1Char('x') + QString::number(boyut.height());
}

// Decodes on a worker thread, straight to the size it is drawn at: at least `boyut` in both
// directions, so that it can also fill a box of that size, and never larger than the picture.
QImage coz(QByteArray veri, QSize boyut, int ayirmaSiniriMb) {
    // Qt would pick a decoder by the content itself, and reach decoders of formats no poster
    // uses: only the four formats' own decoders see the bytes.
    const QByteArray bicim = gorselBicimi(veri);
    if (bicim.isEmpty()) {
        return {};
    }
    QBuffer tampon(&veri);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon, bicim);
    okuyucu.setAutoDetectImageFormat(false);
    okuyucu.setAllocationLimit(ayirmaSiniriMb);
    okuyucu.setAutoTransform(true);
    const QSize asil = okuyucu.size();
    // Example: a 2000 by 1000 picture for a 300 by 300 box expands to 600 by 300, narrower than
    // the original, so it is decoded at that size; a 200 by 100 picture also expands to 600 by
    // 300, wider than itself, so it is read at its own size.
    if (asil.isValid() && !boyut.isEmpty()) {
        const QSize hedef = asil.scaled(boyut, Qt::KeepAspectRatioByExpanding);
        if (hedef.width() < asil.width() && !hedef.isEmpty()) {
            okuyucu.setScaledSize(hedef);
        }
    }
    // Null when reading fails, including a picture whose pixels exceed the allocation limit.
    return okuyucu.read();
}

QImage diskten(const QString& yol, QSize boyut, int ayirmaSiniriMb) {
    QFile dosya(yol);
    if (yol.isEmpty() || !dosya.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImage resim = coz(dosya.readAll(), boyut, ayirmaSiniriMb);
    // Closed first so that a broken file can be removed below.
    dosya.close();
    if (resim.isNull()) {
        dosya.remove(); // a broken copy is fetched again
    }
    return resim;
}

void diskeYaz(const QString& yol, const QByteArray& veri) {
    if (yol.isEmpty()) {
        return;
    }
    QDir().mkpath(QFileInfo(yol).path());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short or
    // failed write leaves no partial picture behind.
    QSaveFile dosya(yol);
    if (dosya.open(QIODevice::WriteOnly) && dosya.write(veri) == veri.size()) {
        dosya.commit();
    }
}

void diskiBuda(const QString& klasor, qint64 sinir) {
    // Time order reversed puts the oldest files first, so the loop deletes from the oldest until
    // the total fits: 300 MB in the folder with a 256 MB limit loses its oldest files until at
    // most 256 MB remain.
    QFileInfoList dosyalar = QDir(klasor).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    qint64 toplam = 0;
    for (const QFileInfo& d : dosyalar) {
        toplam += d.size();
    }
    for (const QFileInfo& d : dosyalar) {
        if (toplam <= sinir) {
            break;
        }
        toplam -= d.size();
        QFile::remove(d.filePath());
    }
}

// Set by ata; while null, su hands out the idle fallback.
GorselYukleyici* kurulanYukleyici = nullptr;

} // namespace

QByteArray gorselBicimi(QByteArrayView b) {
    if (b.startsWith("\x89PNG\r\n\x1a\n")) {
        return QByteArrayLiteral("png");
    }
    if (b.startsWith("\xff\xd8\xff")) {
        return QByteArrayLiteral("jpeg");
    }
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) {
        return QByteArrayLiteral("gif");
    }
    // The WebP check needs at least twelve bytes because its marker is read at offset 8.
    if (b.size() >= 12 && b.startsWith("RIFF") && b.sliced(8, 4) == "WEBP") {
        return QByteArrayLiteral("webp");
    }
    return {};
}

GorselYukleyici::GorselYukleyici(std::shared_ptr<AgIstemcisi> ag, QString diskKlasoru, Sinirlar sinirlar)
    : _ag(std::move(ag)), _diskKlasoru(std::move(diskKlasoru)), _sinirlar(sinirlar) {
    // The cache's cost is counted in bytes, since each image is inserted at its sizeInBytes, so
    // bellekBayti bounds the decoded pixels held.
    _bellek.setMaxCost(_sinirlar.bellekBayti);
    if (!_diskKlasoru.isEmpty()) {
        // The trim runs once, off the calling thread, and only when a disk folder is set.
        arkaPlanHavuzu().start(
            [klasor = _diskKlasoru, sinir = _sinirlar.diskBayti] { diskiBuda(klasor, sinir); });
    }
}

GorselYukleyici::GorselYukleyici(std::shared_ptr<AgIstemcisi> ag, QString diskKlasoru)
    : GorselYukleyici(std::move(ag), std::move(diskKlasoru), Sinirlar{}) {}

GorselYukleyici::~GorselYukleyici() = default;

GorselYukleyici& GorselYukleyici::su() {
    if (kurulanYukleyici) {
        return *kurulanYukleyici;
    }
    // The fallback has no client and no disk folder: diskten gets an empty path and _indir returns
    // empty at once, so every load yields a null image.
    static GorselYukleyici bosta(nullptr, QString());
    return bosta;
}

void GorselYukleyici::ata(GorselYukleyici* yukleyici) {
    kurulanYukleyici = yukleyici;
}

void GorselYukleyici::kaynakKonaklariniAta(const QStringList& konaklar) {
    // One local-network host among the sources is enough to allow local pictures; a list without
    // one turns the allowance off again.
    _yerelAgaIzin = std::any_of(konaklar.begin(), konaklar.end(), [](const QString& konak) {
        return !konak.isEmpty() && yerelAgKonagiMi(konak);
    });
}

bool GorselYukleyici::_getirilirMi(const QUrl& adres) const {
    // Hosts are refused here by name; the addresses they resolve to are checked again per request
    // in _indir.
    return agAdresiMi(adres) && (_yerelAgaIzin || !yerelAgKonagiMi(adres.host()));
}

QString GorselYukleyici::varsayilanDiskKlasoru() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("gorseller"));
}

QImage GorselYukleyici::bellekte(const QUrl& adres, QSize boyut) const {
    const QImage* resim = _bellek.object(anahtar(adres, boyut));
    return resim ? *resim : QImage();
}

QString GorselYukleyici::_diskYolu(const QUrl& adres) const {
    if (_diskKlasoru.isEmpty()) {
        return {};
    }
    // The file name is the SHA-1 hex of the address alone, so every size of one picture decodes
    // from the same file.
    const QByteArray ozet =
        QCryptographicHash::hash(adres.toString(QUrl::FullyEncoded).toUtf8(), QCryptographicHash::Sha1)
            .toHex();
    return QDir(_diskKlasoru).filePath(QString::fromLatin1(ozet));
}

QCoro::Task<QImage> GorselYukleyici::yukle(QUrl adres, QSize boyut) {
    if (!_getirilirMi(adres)) {
        co_return QImage();
    }
    const QString bellekAnahtari = anahtar(adres, boyut);
    if (const QImage* resim = _bellek.object(bellekAnahtari)) {
        co_return *resim;
    }
    // Checked after every await: if the loader was destroyed meanwhile, the result goes back
    // without touching the cache.
    QPointer self(this);
    const int sinir = _sinirlar.ayirmaSiniriMb;
    const QString diskYolu = _diskYolu(adres);

    // An absent or undecodable disk copy gives a null image here and falls through to the network.
    auto diskIsi = arkaPlandaHesapla(diskten, diskYolu, boyut, sinir);
    QImage resim = co_await diskIsi;
    if (!self) {
        co_return resim;
    }
    if (resim.isNull()) {
        const QByteArray veri = co_await _indir(adres);
        if (!self || veri.isEmpty()) {
            co_return QImage();
        }
        // Only bytes that decode are kept for later runs.
        auto cozIsi = arkaPlandaHesapla(
            [diskYolu, boyut, sinir](const QByteArray& baytlar) {
                QImage cozulen = coz(baytlar, boyut, sinir);
                // A file already written by another load for this address is not written again.
                if (!cozulen.isNull() && !QFileInfo::exists(diskYolu)) {
                    diskeYaz(diskYolu, baytlar);
                }
                return cozulen;
            },
            veri);
        resim = co_await cozIsi;
        if (!self) {
            co_return resim;
        }
    }
    if (!resim.isNull()) {
        // The cost is at least 1 so that even an image reporting zero bytes counts against the
        // cache.
        _bellek.insert(bellekAnahtari, new QImage(resim), std::max<qsizetype>(1, resim.sizeInBytes()));
    }
    co_return resim;
}

QCoro::Task<QByteArray> GorselYukleyici::_indir(QUrl adres) {
    if (!_ag) {
        co_return QByteArray();
    }
    const QString adresAnahtari = adres.toString(QUrl::FullyEncoded);
    // A download already running for this address is joined by waiting for its bitti signal
    // instead of sending another request.
    if (auto suren = _suren.value(adresAnahtari)) {
        TekSinyal bekleyici(suren.get(), &GorselIndirmesi::bitti);
        co_return co_await bekleyici;
    }
    auto indirme = std::make_shared<GorselIndirmesi>();
    _suren.insert(adresAnahtari, indirme);
    // Counts only requests actually sent, not joined ones.
    ++_indirmeSayisi;
    QPointer self(this);

    AgIstegi istek;
    istek.adres = adres;
    istek.enFazlaBoyut = _sinirlar.enFazlaBayt;
    istek.basliklarIcin = _sinirlar.basliklarIcin;
    istek.tamamiIcin = _sinirlar.tamamiIcin;
    // A name says nothing of where it leads: the client judges every host by its addresses.
    istek.adresSiniri = [izin = _yerelAgaIzin](const QHostAddress& ip) {
        return izin || !yerelAgIpMi(ip);
    };
    QByteArray veri;
    try {
        AgCevabi cevap = co_await _ag->gonder(std::move(istek));
        // Any status other than 200 leaves the bytes empty, the same as a failure.
        if (cevap.durum == 200) {
            veri = std::move(cevap.govde);
        }
    } catch (...) {
        // Any failure shows the view's fallback; a later view asks again.
    }
    // The entry leaves the table before bitti, so a call after this point starts a new download;
    // the local shared pointer keeps the object alive to emit even when the loader is gone.
    if (self) {
        _suren.remove(adresAnahtari);
    }
    emit indirme->bitti(veri);
    co_return veri;
}

} // namespace zarvo

#include "gorsel_yukleyici.moc"
