#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zarvo {

class AgIstemcisi;
class GorselIndirmesi;

// The picture formats posters and logos come in, by their first bytes: "png", "jpeg", "gif",
// "webp"; empty for any other.
QByteArray gorselBicimi(QByteArrayView baytlar);

// The one loader of network pictures (the playlist QR image, channel logos, posters, covers).
// Only http and https addresses are fetched, and none on the local network while the pictures'
// playlist is not there itself (`kaynakKonaklariniAta`): every host, redirects included, is
// judged by the addresses it resolves to, and the one checked is the one connected to. A download is
// bounded in bytes and time; only PNG, JPEG, GIF and WebP bytes are decoded, off the
// user-interface thread under an allocation limit, straight to the size it is drawn at. Decoded
// pictures stay in a bounded memory cache by address and size, downloaded bytes in a disk cache;
// two views asking for one address at once share one request.
class GorselYukleyici : public QObject {
    Q_OBJECT
public:
    struct Sinirlar {
        qint64 enFazlaBayt = 8 * 1024 * 1024;
        // Qt's decoding allocation limit, in megabytes: a picture whose pixels need more fails.
        int ayirmaSiniriMb = 64;
        qint64 bellekBayti = 96 * 1024 * 1024;
        // The disk cache is trimmed to this at start, the oldest files first.
        qint64 diskBayti = qint64(256) * 1024 * 1024;
        std::chrono::milliseconds basliklarIcin = std::chrono::seconds(15);
        std::chrono::milliseconds tamamiIcin = std::chrono::seconds(30);
    };

    // `diskKlasoru`: where downloaded pictures are kept between runs; empty keeps none. Without
    // `ag` nothing is fetched.
    GorselYukleyici(std::shared_ptr<AgIstemcisi> ag, QString diskKlasoru, Sinirlar sinirlar);
    explicit GorselYukleyici(std::shared_ptr<AgIstemcisi> ag, QString diskKlasoru = varsayilanDiskKlasoru());
    ~GorselYukleyici() override;

    // The process-wide loader, given by the app root over its HTTP client; before it gives one
    // (and after it takes it back), an idle loader that fetches nothing, so views show their
    // fallbacks.
    static GorselYukleyici& su();
    static void ata(GorselYukleyici* yukleyici);
    // "gorseller" in the app's cache folder.
    static QString varsayilanDiskKlasoru();

    // The hosts the pictures belong with: the selected playlist's and the app's own services'.
    // Pictures on loopback, link-local or private hosts are fetched only while one of these is
    // such a host itself (a playlist served on the local network); none are before the first call.
    void kaynakKonaklariniAta(const QStringList& konaklar);

    // The picture at `adres` fitted into `boyut` physical pixels (never enlarged; an empty size
    // keeps the picture's own). A null image when the address is not http or https or is refused
    // on the local network, the download fails, or the bytes are no picture of the four formats
    // that Qt can decode within its limits.
    QCoro::Task<QImage> yukle(QUrl adres, QSize boyut);
    // Already decoded at that size: given at once, without waiting.
    QImage bellekte(const QUrl& adres, QSize boyut) const;

    // Downloads started since construction (the disk and memory caches and shared requests
    // keep this low).
    int indirmeSayisi() const { return _indirmeSayisi; }

private:
    // The bytes at `adres` from the network; a request already running for it is shared. Empty
    // on any failure.
    QCoro::Task<QByteArray> _indir(QUrl adres);
    QString _diskYolu(const QUrl& adres) const;
    bool _getirilirMi(const QUrl& adres) const;

    std::shared_ptr<AgIstemcisi> _ag;
    QString _diskKlasoru;
    Sinirlar _sinirlar;
    QCache<QString, QImage> _bellek;
    QHash<QString, std::shared_ptr<GorselIndirmesi>> _suren;
    int _indirmeSayisi = 0;
    bool _yerelAgaIzin = false;
};

} // namespace zarvo
