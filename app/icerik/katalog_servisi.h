#pragma once

#include "app/icerik/icerik_hatasi.h"
#include "app/icerik/kanal.h"
#include "app/icerik/program.h"
#include "app/icerik/program_rehberi.h"
#include "app/icerik/veritabani.h"
#include "app/icerik/yerel_katalog.h"
#include "app/veri/kayitlar.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zarvo {

class AgIstemcisi;

// Reads the downloaded playlist `liste` at `yol` in pieces straight into the catalog's writer;
// runs on the database worker, inside the writing job of `YerelKatalog::m3uYaz`.
void listeyiYaz(const QString& liste, const QString& yol, M3uBolumYazici& yazici);

// Keeps the catalog of the device's playlists up to date: an M3U playlist is downloaded to a
// temporary file when it may have changed, then read from it piece by piece off the
// user-interface thread straight into the catalog database; a panel playlist is read one section at a time
// into memory. It also holds the programme guide and answers the provider's account expiry. Listeners of
// `degisti` re-read the busy state, the error and the catalog.
class KatalogServisi : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool mesgul READ mesgul NOTIFY degisti)
public:
    // `katalog` and `istemci` belong to the owner and outlive the service.
    KatalogServisi(YerelKatalog& katalog, AgIstemcisi& istemci, QObject* ebeveyn = nullptr);
    ~KatalogServisi() override;

    YerelKatalog& yerelKatalog() { return _katalog; }
    AgIstemcisi& istemci() { return _istemci; }

    // Set once by the app root. Until then the device counts as online and nothing is reported.
    std::function<bool()> cevrimiciMi = [] {
        return true;
    };
    std::function<void(const IcerikHatasi&, const QString& alan)> uygulamaHatasiBildir;
    std::function<void(const QString& tur, int deger, const QString& metin)> performansBildir;

    // Synchronises a section; never fails (errors end in `sonHata` and `hataMetni`). A sync of
    // the same section already under way, for any playlist, makes this return at once.
    QCoro::Task<> esitle(CalmaListesi liste, Bolum bolum, bool boyutSor = true);
    bool esitleniyorMu(Bolum bolum) const;
    bool mesgul() const;
    const std::optional<QString>& hataMetni() const { return _hataMetni; }
    const std::optional<IcerikHatasi>& sonHata() const { return _sonHata; }

    // The start-up refresh, at most once per playlist per run, and the manual refresh.
    QCoro::Task<> acilistaTazele(CalmaListesi liste);
    QCoro::Task<> elleTazele(CalmaListesi liste);

    // The provider account's expiry; answers are kept for the run, failures are asked again.
    QCoro::Task<std::optional<QDateTime>> saglayiciBitisi(CalmaListesi liste);
    // The panel login hidden in an M3U address, if there is one.
    static std::optional<CalmaListesi> m3udenXtream(const CalmaListesi& liste);

    QCoro::Task<> akisEsitle(CalmaListesi liste, bool zorla = false);
    QCoro::Task<bool> akisVarMi(CalmaListesi liste);
    QCoro::Task<std::vector<Program>> kanalAkisi(CalmaListesi liste, Kanal kanal);
    bool akisYukleniyor() const { return _rehber->akisYukleniyor(); }
    const std::optional<QString>& akisListesi() const { return _rehber->akisListesi(); }
    ProgramRehberi& rehber() { return *_rehber; }

    // Closes the HTTP client it was given; the catalog stays open and nothing under way is
    // cancelled.
    void dispose();

signals:
    void degisti();

private:
    struct Damgalar {
        std::optional<qint64> boyut;
        QString degisim;
        QString etiket;
        QString govdeOzeti;
    };
    enum class TazelemeKipi { acilis, elle };

    // Downloads the playlist when it may have changed and rewrites its sections; none when it
    // had not changed.
    QCoro::Task<std::optional<M3uYazimi>> _m3uEsitle(CalmaListesi liste, bool boyutSor);
    QCoro::Task<std::vector<Kanal>> _xtreamdenOku(CalmaListesi liste, Bolum bolum);
    QCoro::Task<std::optional<qint64>> _listeBoyutu(QString adres);
    QCoro::Task<> _tazele(CalmaListesi liste, TazelemeKipi kip);
    QCoro::Task<std::vector<Program>> _kisaAkis(CalmaListesi liste, QString kanalKimligi);
    IcerikHatasi _sinifla(std::exception_ptr hata) const;
    void _hatayiKaydet(std::exception_ptr hata);

    YerelKatalog& _katalog;
    AgIstemcisi& _istemci;
    std::unique_ptr<ProgramRehberi> _rehber;
    std::map<Bolum, bool> _esitleniyor;
    std::optional<QString> _hataMetni;
    std::optional<IcerikHatasi> _sonHata;
    QHash<QString, std::optional<QDateTime>> _bitisler;
    QSet<QString> _tazelenenler;
    QHash<QString, Damgalar> _bekleyenDamgalar;
    // M3U playlists whose download and writes are under way: a second sync of one of them
    // waits, so the stamps written always belong to the content written.
    QSet<QString> _m3uSuruyor;
};

} // namespace zarvo
