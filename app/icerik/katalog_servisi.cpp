/*
 * Keeps the stored catalog of each playlist current. For M3U, `esitle` waits until no other sync
 * of that playlist runs. `_m3uEsitle` then compares the stored stamps, may ask the size with HEAD,
 * downloads conditionally into a temporary file and hashes it on a worker. For a new body that
 * looks like M3U, it queues the stamps and has `YerelKatalog::m3uYaz` run `listeyiYaz` over the
 * file; `esitle` stores the queued stamps only after that write. A panel section is fetched whole
 * and written with `bolumuYaz`. After each await, a `QPointer` check stops work on a deleted
 * service.
 */
#include "app/icerik/katalog_servisi.h"

#include "app/dil/sozluk.h"
#include "app/icerik/m3u_ayristirici.h"
#include "app/icerik/xtream_istemcisi.h"
#include "app/veri/ag_hatalari.h"
#include "platform/ag.h"
#include "platform/gelecek.h"
#include "platform/gorev.h"
#include "platform/hata.h"
#include "platform/kirpma.h"
#include "platform/tek_sinyal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFuture>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>

using namespace std::chrono_literals;

namespace zarvo {

namespace {

// Calls `parca` for each piece of the file, in order, a few hundred kilobytes at a time.
template <typename F> void parcaParcaOku(const QString& yol, F&& parca) {
    // A failure to open and a failure to read throw the same application error.
    const auto okunamadi = [] {
        return IcerikHatasi::uygulama(QStringLiteral("downloaded playlist cannot be read"));
    };
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        throw okunamadi();
    }
    // One 256 KiB buffer is reused for every read, so the view passed to `parca` is valid only
    // during that call. A caller that keeps bytes must copy them.
    QByteArray tampon(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 okunan = dosya.read(tampon.data(), tampon.size());
        if (okunan < 0) {
            throw okunamadi();
        }
        if (okunan == 0) {
            return;
        }
        parca(QByteArrayView(tampon.constData(), okunan));
    }
}

// The digest of a downloaded body, worked out from its file; exceptions do not cross the worker.
struct GovdeOzeti {
    QString ozet; // SHA-256, lower-case hexadecimal
    qint64 boyut = 0;
    bool m3uMu = false; // it holds "#EXTM3U" or "#EXTINF" somewhere
    std::optional<IcerikHatasi> hata;
};

GovdeOzeti govdeyiOzetle(const QString& yol) {
    GovdeOzeti sonuc;
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    // Both markers are ASCII, and UTF-8 never makes ASCII out of other bytes: looking for them
    // in the bytes finds what looking in the decoded text finds. The last bytes of a piece are
    // kept so a marker split between two pieces is found too.
    const QByteArrayView isaretler[] = {"#EXTM3U", "#EXTINF"};
    // One less than the seven-byte markers. The last six bytes of one piece plus the first six of
    // the next hold every marker that crosses the boundary. Example: a piece ending in "#EXT" and
    // a next piece starting "M3U" give a window that holds "#EXTM3U".
    constexpr qsizetype kenar = 6;
    QByteArray sinir;
    try {
        parcaParcaOku(yol, [&](QByteArrayView parca) {
            ozet.addData(parca);
            sonuc.boyut += parca.size();
            // Once a marker is found the search stops, but hashing and counting go on to the end
            // of the file.
            if (sonuc.m3uMu) {
                return;
            }
            sinir += parca.first(std::min(kenar, parca.size()));
            for (QByteArrayView isaret : isaretler) {
                sonuc.m3uMu = sonuc.m3uMu || parca.contains(isaret) || QByteArrayView(sinir).contains(isaret);
            }
            // Copied, since the next read overwrites the buffer behind `parca`.
            sinir = parca.last(std::min(kenar, parca.size())).toByteArray();
        });
    } catch (const IcerikHatasi& hata) {
        // The digest of the bytes read so far is still filled in, but the caller throws this error
        // before using it.
        sonuc.hata = hata;
    }
    sonuc.ozet = QString::fromLatin1(ozet.result().toHex());
    return sonuc;
}

} // namespace

void listeyiYaz(const QString& liste, const QString& yol, M3uBolumYazici& yazici) {
    // The first callback hands each entry to the writer with its undecided flag. The second is
    // called when an earlier undecided entry, known by its position, turns out to belong to
    // `bolum`. It has the writer read that entry back and move it into that section.
    M3uOkuyucu okuyucu([&](Kanal kanal, bool kararsiz) { yazici.ekle(kanal, kararsiz); },
                       [&](std::size_t sira, Bolum bolum) {
                           yazici.tasi(sira, M3uOkuyucu::bolumeTasi(yazici.kararsiziOku(sira), bolum));
                       });
    parcaParcaOku(yol, [&](QByteArrayView parca) { okuyucu.besle(parca); });
    // Flushes whatever the reader still holds after the last piece.
    okuyucu.bitir();
    // The account in the entries' addresses is cut from reports wherever it appears.
    gizliDegerleriBildir(QStringLiteral("m3u:") + liste, okuyucu.hesapDegerleri());
    // Written after every piece is read, so a guide address found anywhere in the file is stored.
    yazici.akisAdresiniYaz(okuyucu.yayinAkisiAdresi());
}

KatalogServisi::KatalogServisi(YerelKatalog& katalog, AgIstemcisi& istemci, QObject* ebeveyn)
    : QObject(ebeveyn), _katalog(katalog), _istemci(istemci) {
    ProgramRehberi::Kaynaklar kaynaklar;
    // Every guide source goes through this service: the stored guide address, the channel ids, the
    // panel's short guide and the shared error text. A guide failure writes into `_hataMetni` just
    // as a failed sync does.
    kaynaklar.akisAdresiOku = [this](QString liste) {
        return _katalog.akisAdresiOku(std::move(liste));
    };
    kaynaklar.kanalKimlikleri = [this](QString liste) {
        return _katalog.kanalKimlikleri(std::move(liste));
    };
    kaynaklar.kisaAkis = [this](CalmaListesi liste, QString kanal) {
        return _kisaAkis(std::move(liste), std::move(kanal));
    };
    kaynaklar.hataMetniAta = [this](std::optional<QString> metin) {
        _hataMetni = std::move(metin);
    };
    _rehber = std::make_unique<ProgramRehberi>(_istemci, std::move(kaynaklar));
    // Guide changes reach this service's listeners as the service's own change.
    connect(_rehber.get(), &ProgramRehberi::degisti, this, &KatalogServisi::degisti);
}

KatalogServisi::~KatalogServisi() = default;

bool KatalogServisi::esitleniyorMu(Bolum bolum) const {
    const auto yer = _esitleniyor.find(bolum);
    // A section never synced counts as idle.
    return yer != _esitleniyor.end() && yer->second;
}

bool KatalogServisi::mesgul() const {
    if (akisYukleniyor()) {
        return true;
    }
    for (Bolum bolum : tumBolumler) {
        if (esitleniyorMu(bolum)) {
            return true;
        }
    }
    return false;
}

void KatalogServisi::dispose() {
    _istemci.kapat();
    // Guide changes stop reaching this service's listeners.
    disconnect(_rehber.get(), nullptr, this, nullptr);
}

QCoro::Task<> KatalogServisi::esitle(CalmaListesi liste, Bolum bolum, bool boyutSor) {
    // The flag is per section, not per playlist. While one playlist syncs its live section, a call
    // for another playlist's live section returns at once.
    if (esitleniyorMu(bolum)) {
        co_return;
    }
    // Set before the first await, so a second call made while this one waits sees it. The old
    // error is cleared and listeners see the busy state.
    _esitleniyor[bolum] = true;
    _hataMetni.reset();
    _sonHata.reset();
    emit degisti();
    QElapsedTimer sure;
    sure.start();
    // The service may be deleted while a step waits; no step goes on after that.
    QPointer self(this);
    const bool xtream = liste.tur == ListeTuru::xtream;
    // True only once this call holds the playlist's M3U slot. A call that fails while still
    // waiting therefore never releases a slot that another call holds.
    bool sirada = false;
    try {
        if (xtream) {
            std::vector<Kanal> ogeler = co_await _xtreamdenOku(liste, bolum);
            if (!self) {
                co_return;
            }
            if (performansBildir) {
                performansBildir(QStringLiteral("katalog_ms"), int(sure.elapsed()),
                                 QStringLiteral("xtream/%1/%2").arg(bolumAdi(bolum)).arg(ogeler.size()));
            }
            QList<Kanal> bolumOgeleri(ogeler.begin(), ogeler.end());
            co_await _katalog.bolumuYaz(liste.kimlik, bolum, std::move(bolumOgeleri), true);
            if (!self) {
                co_return;
            }
            co_await _katalog.favorileriTazele(liste.kimlik);
        } else {
            // A wait on the service's own signal ends with the service (`BeklemeIptali`).
            while (_m3uSuruyor.contains(liste.kimlik)) {
                TekSinyal degisim(this, &KatalogServisi::degisti);
                co_await degisim;
                if (!self) {
                    co_return;
                }
            }
            _m3uSuruyor.insert(liste.kimlik);
            sirada = true;
            const std::optional<M3uYazimi> yazim = co_await _m3uEsitle(liste, boyutSor);
            if (!self) {
                co_return;
            }
            // Nothing new was written, so only the sync time is refreshed and the stored stamps
            // stay.
            if (!yazim) {
                if (performansBildir) {
                    performansBildir(QStringLiteral("katalog_ms"), int(sure.elapsed()),
                                     QStringLiteral("m3u/degismedi/0"));
                }
                co_await _katalog.esitlemeZamaniniTazele(liste.kimlik);
            } else {
                // Reading and parsing ran between the writes; only they are measured.
                if (performansBildir) {
                    performansBildir(QStringLiteral("katalog_ms"), int(sure.elapsed() - yazim->yazmaMs),
                                     QStringLiteral("m3u/%1/%2").arg(bolumAdi(bolum)).arg(yazim->adet));
                }
                // The stamps queued by `_m3uEsitle` are stored only now that the write has
                // succeeded. A failed write keeps the old stamps, so the next sync downloads
                // again.
                const auto bekleyen = _bekleyenDamgalar.find(liste.kimlik);
                if (bekleyen != _bekleyenDamgalar.end()) {
                    const Damgalar damga = *bekleyen;
                    _bekleyenDamgalar.erase(bekleyen);
                    co_await _katalog.damgaYaz(liste.kimlik, damga.boyut, damga.degisim, damga.etiket,
                                               damga.govdeOzeti);
                    if (!self) {
                        co_return;
                    }
                }
                co_await _katalog.favorileriTazele(liste.kimlik);
            }
        }
    } catch (...) {
        if (!self) {
            co_return;
        }
        // The queued stamps of a failed sync are dropped so that no later sync stores them.
        _bekleyenDamgalar.remove(liste.kimlik);
        _hatayiKaydet(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // Reached after success and after a caught error alike, so while the service lives the slot
    // and the section flag are released.
    if (sirada) {
        _m3uSuruyor.remove(liste.kimlik);
    }
    _esitleniyor[bolum] = false;
    emit degisti();
}

// A service deleted meanwhile ends this with none, and its caller stops.
QCoro::Task<std::optional<M3uYazimi>> KatalogServisi::_m3uEsitle(CalmaListesi liste, bool boyutSor) {
    QPointer self(this);
    DegisimDamgasi eski = co_await _katalog.damgaOku(liste.kimlik);
    if (!self) {
        co_return std::nullopt;
    }
    const bool esitlendi = co_await _katalog.esitlendiMi(liste.kimlik);
    if (!self) {
        co_return std::nullopt;
    }
    if (!esitlendi) {
        // The first download is unconditional: stamps of an earlier run stop nothing.
        eski.degisim.clear();
        eski.etiket.clear();
        eski.govdeOzeti.clear();
    }
    std::optional<qint64> boyut;
    // HEAD is skipped when a conditional request can be made. It is also skipped on a size-asking
    // run when the stored size is negative, that is, when an earlier HEAD found no usable size.
    // Example: a stored -1 with `boyutSor` true skips HEAD; a stored -1 with `boyutSor` false asks
    // again.
    const bool boyutuAtla = !eski.etiket.isEmpty() || !eski.degisim.isEmpty() || (eski.boyut < 0 && boyutSor);
    if (!boyutuAtla) {
        boyut = co_await _listeBoyutu(liste.adres);
        if (!self) {
            co_return std::nullopt;
        }
        // The size alone is trusted only when it was asked for, is positive, equals the stored
        // size, and a digest of an earlier body exists. Then nothing is downloaded.
        if (boyutSor && boyut && *boyut > 0 && *boyut == eski.boyut && !eski.govdeOzeti.isEmpty()) {
            co_return std::nullopt;
        }
    }

    AgIstegi istek;
    istek.adres = QUrl(liste.adres);
    if (!eski.etiket.isEmpty()) {
        istek.basliklar.append({QByteArrayLiteral("If-None-Match"), eski.etiket.toUtf8()});
    }
    if (!eski.degisim.isEmpty()) {
        istek.basliklar.append({QByteArrayLiteral("If-Modified-Since"), eski.degisim.toUtf8()});
    }
    istek.tamamiIcin = 60s;
    // The largest real playlists (a few hundred thousand entries) take tens of megabytes.
    istek.enFazlaBoyut = qint64(128) * 1024 * 1024;
    // The body goes to a file that is read in pieces: a large playlist is never held whole.
    GeciciDosya govde(QDir::temp().filePath(QStringLiteral("zarvo_liste_XXXXXX.m3u")));
    AgCevabi cevap;
    try {
        cevap = co_await _istemci.dosyayaGonder(std::move(istek), govde);
    } catch (const AgArizasi& ariza) {
        if (!self) {
            co_return std::nullopt;
        }
        // No fall back to http after an https failure: it would send the address, login
        // included, in clear text.
        throw IcerikHatasi::agdan(ariza, cevrimiciMi());
    }
    if (!self) {
        co_return std::nullopt;
    }
    // Not modified: there is no body, and the stored stamps stay as they are.
    if (cevap.durum == 304) {
        co_return std::nullopt;
    }
    // A provider error carries the status code and its message for the user.
    if (cevap.durum >= 400) {
        throw IcerikHatasi(HataKaynagi::saglayici, cevap.durum, Sozluk::su()->listeDurumKodu(cevap.durum));
    }
    const QString yol = govde.fileName();
    // Kept in a variable of its own: g++ 12 destroys a lambda temporary inside a co_await
    // expression twice.
    auto ozetleme = arkaPlandaHesapla([yol] { return govdeyiOzetle(yol); });
    const GovdeOzeti ozet = co_await ozetleme;
    if (!self) {
        co_return std::nullopt;
    }
    if (ozet.hata) {
        throw *ozet.hata;
    }
    const QString etiket = QString::fromUtf8(cevap.baslik("etag"));
    const QString degisim = QString::fromUtf8(cevap.baslik("last-modified"));
    // Same bytes under new headers: only the stamps are refreshed and nothing is rewritten.
    if (!eski.govdeOzeti.isEmpty() && eski.govdeOzeti == ozet.ozet) {
        co_await _katalog.damgaYaz(liste.kimlik, boyut, degisim, etiket);
        co_return std::nullopt;
    }
    if (!ozet.m3uMu) {
        const QByteArray tur = cevap.baslik("content-type");
        const QString turMetni = tur.isEmpty() ? QStringLiteral("tür yok") : QString::fromUtf8(tur);
        throw IcerikHatasi(HataKaynagi::saglayici, std::nullopt,
                           QStringLiteral("Liste M3U değil (%1 bayt, %2)").arg(ozet.boyut).arg(turMetni),
                           true);
    }
    // Queued under the playlist, for `esitle` to store once the write finishes. The lambda
    // captures the id and path by value because it runs on the database worker while this frame is
    // suspended. `govde` stays in scope until the write has been awaited.
    _bekleyenDamgalar.insert(liste.kimlik, Damgalar{boyut, degisim, etiket, ozet.ozet});
    QCoro::Task<M3uYazimi> yazma =
        _katalog.m3uYaz(liste.kimlik, [liste = liste.kimlik, yol](M3uBolumYazici& yazici) {
            listeyiYaz(liste, yol, yazici);
        });
    co_return co_await std::move(yazma);
}

QCoro::Task<std::optional<qint64>> KatalogServisi::_listeBoyutu(QString adres) {
    AgIstegi istek;
    istek.yontem = QByteArrayLiteral("HEAD");
    istek.adres = QUrl(adres);
    istek.tamamiIcin = 10s;
    AgCevabi cevap;
    try {
        cevap = co_await _istemci.gonder(std::move(istek));
    } catch (const MetinliHata&) {
        co_return std::nullopt;
    }
    // A failed request or a 5xx gives none, meaning the size could not be asked. A 4xx, or a
    // missing, malformed or zero Content-Length, gives -1, meaning the server answered with no
    // usable size. On a stored -1, `_m3uEsitle` skips HEAD on later size-asking runs.
    if (cevap.durum >= 500) {
        co_return std::nullopt;
    }
    if (cevap.durum >= 400) {
        co_return qint64(-1);
    }
    bool sayiMi = false;
    const qint64 boyut = cevap.baslik("content-length").trimmed().toLongLong(&sayiMi);
    // Example: " 1048576 " trims to 1048576, while "0" or "abc" give -1.
    co_return (sayiMi && boyut >= 1) ? boyut : qint64(-1);
}

QCoro::Task<std::vector<Kanal>> KatalogServisi::_xtreamdenOku(CalmaListesi liste, Bolum bolum) {
    // The panel client lives in this frame, so it outlives the read that is awaited here.
    XtreamIstemcisi xtream(std::move(liste), _istemci);
    QCoro::Task<std::vector<Kanal>> okuma = xtream.kanallariOku(bolum);
    co_return co_await std::move(okuma);
}

QCoro::Task<std::vector<Program>> KatalogServisi::_kisaAkis(CalmaListesi liste, QString kanalKimligi) {
    XtreamIstemcisi xtream(std::move(liste), _istemci);
    QCoro::Task<QList<Program>> okuma = xtream.kisaAkisOku(std::move(kanalKimligi));
    const QList<Program> programlar = co_await std::move(okuma);
    co_return std::vector<Program>(programlar.begin(), programlar.end());
}

IcerikHatasi KatalogServisi::_sinifla(std::exception_ptr hata) const {
    try {
        // Rethrowing the stored exception lets the catch clauses below pick its kind.
        std::rethrow_exception(hata);
    } catch (const IcerikHatasi& icerik) {
        return icerik;
    } catch (const AgHatasi& ag) {
        // A transport failure is judged together with the device's online state. Otherwise the
        // panel answered with an HTTP status and its reason.
        if (ag.ariza()) {
            return IcerikHatasi::agdan(*ag.ariza(), cevrimiciMi());
        }
        return IcerikHatasi::durumKodu(*ag.durumKodu(), ag.nedenMetni());
    } catch (...) {
        return IcerikHatasi::uygulama(yakalananHataMetni());
    }
}

void KatalogServisi::_hatayiKaydet(std::exception_ptr hata) {
    IcerikHatasi sinifli = _sinifla(std::move(hata));
    _hataMetni = sinifli.kullaniciMetni();
    _sonHata = sinifli;
    // Only the app's own faults are reported; network and provider failures are only shown to the
    // user.
    if (sinifli.kaynak() == HataKaynagi::uygulama && uygulamaHatasiBildir) {
        uygulamaHatasiBildir(sinifli, QStringLiteral("katalog"));
    }
}

QCoro::Task<> KatalogServisi::acilistaTazele(CalmaListesi liste) {
    // `_tazelenenler` also holds playlists refreshed by hand, so a start-up refresh after one of
    // those does nothing.
    if (_tazelenenler.contains(liste.kimlik)) {
        co_return;
    }
    _tazelenenler.insert(liste.kimlik);
    // A panel playlist is not downloaded at start-up; only the catalog's leftovers on disk are
    // removed.
    if (liste.tur == ListeTuru::xtream) {
        QPointer self(this);
        co_await _katalog.diskKalintisiniSil(liste.kimlik);
        if (!self) {
            co_return;
        }
        emit degisti();
        co_return;
    }
    co_await _tazele(std::move(liste), TazelemeKipi::acilis);
}

QCoro::Task<> KatalogServisi::elleTazele(CalmaListesi liste) {
    _tazelenenler.insert(liste.kimlik);
    co_await _tazele(std::move(liste), TazelemeKipi::elle);
}

QCoro::Task<> KatalogServisi::_tazele(CalmaListesi liste, TazelemeKipi kip) {
    // A panel playlist syncs each section it holds in memory. An M3U playlist is one download that
    // rewrites all its sections, so it is synced once, under the live section.
    const QList<Bolum> bolumler = liste.tur == ListeTuru::xtream ? _katalog.bellektekiBolumler(liste.kimlik)
                                                                 : QList<Bolum>{Bolum::canli};
    const bool acilis = kip == TazelemeKipi::acilis;
    QPointer self(this);
    for (Bolum bolum : bolumler) {
        if (acilis) {
            const std::optional<QDateTime> son = co_await _katalog.sonEsitleme(liste.kimlik, bolum);
            if (!self) {
                co_return;
            }
            // At start-up, a section synced within the last 86,400 seconds is skipped. One synced
            // 23 hours ago is skipped; one synced 25 hours ago syncs.
            if (son && son->secsTo(QDateTime::currentDateTimeUtc()) < 24 * 3600) {
                continue;
            }
        }
        // Only the start-up refresh lets the size decide whether to download.
        co_await esitle(liste, bolum, acilis);
        if (!self) {
            co_return;
        }
    }
    // A manual refresh also forces a guide sync when the playlist has a guide. `self` is checked
    // after the query's await.
    if (!acilis && co_await akisVarMi(liste) && self) {
        co_await akisEsitle(liste, true);
    }
}

QCoro::Task<std::optional<QDateTime>> KatalogServisi::saglayiciBitisi(CalmaListesi liste) {
    const auto bilinen = _bitisler.constFind(liste.kimlik);
    // A cached none is an answer too: the playlist gives no panel login.
    if (bilinen != _bitisler.constEnd()) {
        co_return *bilinen;
    }
    std::optional<CalmaListesi> giris =
        liste.tur == ListeTuru::xtream ? std::optional(liste) : m3udenXtream(liste);
    if (!giris) {
        _bitisler.insert(liste.kimlik, std::nullopt);
        co_return std::nullopt;
    }
    QPointer self(this);
    try {
        XtreamIstemcisi xtream(*giris, _istemci);
        QCoro::Task<std::optional<QDateTime>> sorgu = xtream.hesapBitisi();
        const std::optional<QDateTime> bitis = co_await std::move(sorgu);
        if (self) {
            // Only answers are cached. A thrown failure returns none without caching, so the next
            // call asks again.
            _bitisler.insert(liste.kimlik, bitis);
        }
        co_return bitis;
    } catch (...) {
        co_return std::nullopt;
    }
}

std::optional<CalmaListesi> KatalogServisi::m3udenXtream(const CalmaListesi& liste) {
    // Strict parsing refuses a malformed address rather than repairing it.
    const QUrl adres(liste.adres, QUrl::StrictMode);
    if (!adres.isValid() || adres.host().isEmpty()) {
        return std::nullopt;
    }
    const QUrlQuery sorgu(adres);
    // Credentials set on the playlist come first; otherwise the decoded `username` and `password`
    // query values are used.
    const QString kullanici = !liste.kullanici.isEmpty()
                                  ? liste.kullanici
                                  : sorgu.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded);
    const QString parola = !liste.parola.isEmpty()
                               ? liste.parola
                               : sorgu.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
    if (kullanici.isEmpty() || parola.isEmpty()) {
        return std::nullopt;
    }
    CalmaListesi sonuc;
    sonuc.kimlik = liste.kimlik;
    sonuc.ad = liste.ad;
    sonuc.varsayilan = liste.varsayilan;
    sonuc.tur = ListeTuru::xtream;
    sonuc.adres = adres.scheme() + QStringLiteral("://") + adres.host();
    if (adres.port() != -1) {
        sonuc.adres += QLatin1Char(':') + QString::number(adres.port());
    }
    sonuc.kullanici = kullanici;
    sonuc.parola = parola;
    return sonuc;
}

QCoro::Task<> KatalogServisi::akisEsitle(CalmaListesi liste, bool zorla) {
    // The guide does the work. The task is held in a variable before it is awaited, as elsewhere
    // in this file.
    QCoro::Task<> yukleme = _rehber->akisEsitle(std::move(liste), zorla);
    co_await std::move(yukleme);
}

QCoro::Task<bool> KatalogServisi::akisVarMi(CalmaListesi liste) {
    QCoro::Task<bool> sorgu = _rehber->akisVarMi(std::move(liste));
    co_return co_await std::move(sorgu);
}

QCoro::Task<std::vector<Program>> KatalogServisi::kanalAkisi(CalmaListesi liste, Kanal kanal) {
    QCoro::Task<std::vector<Program>> sorgu = _rehber->kanalAkisi(std::move(liste), std::move(kanal));
    co_return co_await std::move(sorgu);
}

} // namespace zarvo
