#pragma once

#include "app/kok_gorunum.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

class AgIstemcisi;
class GorselYukleyici;
class DurumServisi;
class GuncellemeServisi;
class GuvenliDepo;
class IndirmeServisi;
class IndirmeYoneticisi;
class KatalogServisi;
class SistemArayuzu;
class Tercihler;
class YerelKatalog;

// The app's composition root: creates the four long-lived services and the process-wide download
// service, wires them to each other, keeps the catalog's adult filter in step with the adult
// lock, follows the chosen language and builds the first screen. Each wiring step is one named
// function, called in the order the start needs.
class ZarvoUygulamasi : public QObject {
    Q_OBJECT
public:
    struct Ortam {
        std::shared_ptr<SistemArayuzu> sistem;
        std::shared_ptr<GuvenliDepo> guvenliDepo;
        QString arkaUcKoku; // the backend's origin: "https://host[:port]"
        bool arsivIcinde;   // running from inside an unextracted zip archive
        // The display of the first view, as the host publishes it (none where the system is
        // asked for it).
        std::optional<QSize> ilkEkran;
    };

    // Creates the services in order, each given its stores and HTTP client: status, catalog,
    // preferences, update.
    explicit ZarvoUygulamasi(Ortam ortam, QObject* ust = nullptr);
    // The end of the run (the engine stopping): the screens and the status service go, the HTTP
    // clients close, the other services stay to the end of the process; nothing queued is sent.
    ~ZarvoUygulamasi() override;

    // Runs once: starts the services in order (nothing awaited) and shows the first screen.
    void baslat();
    // The view to hand to the engine; the engine's view owns it.
    KokGorunum* kok() const { return _kok; }

    // Disposes in order: preferences, update, catalog, status (which sends what is queued).
    void dispose();

    DurumServisi& durumServisi() const { return *_durum; }
    KatalogServisi& katalogServisi() const { return *_katalog; }
    Tercihler& tercihler() const { return *_tercihler; }
    GuncellemeServisi& guncellemeServisi() const { return *_guncelleme; }
    bool arsivIcinde() const { return _arsivIcinde; }

signals:
    // The preferences finished loading (true) or could not be read (false).
    void tercihlerYuklendi(bool basarili);

private:
    void _indirmeServisiniKur();
    void _gorselleriKur();
    // The hosts the pictures and downloads belong with: the backend's and the selected playlist's.
    void _kaynakKonaklariniAta();
    void _katalogGeriCagirimlariniKur();
    void _tercihleriYukle();
    QCoro::Task<> _tercihleriYukleIsi();
    void _tercihleriDinle();
    // The catalog's default adult filter from the adult lock: on hides adult entries, off shows all.
    void _yetiskinKipiniUygula();
    void _pinSifirlamaGeriCagiriminiKur();
    QCoro::Task<> _yetiskinPiniSifirla();
    void _guncellemeyiDenetle();
    void _kabuguKur();
    void _diliUygula();
    void _ilkEkran();
    void _anaEkraniAc();
    // Hands the services that outlive the root to the application's end.
    void _sonaKadarBirak();

    Ortam _ortam;
    // What the services are given. Each service has an HTTP client of its own: disposing a
    // service closes the client it was given.
    std::unique_ptr<YerelKatalog> _yerelKatalog;
    std::unique_ptr<AgIstemcisi> _katalogIstemcisi;
    std::unique_ptr<AgIstemcisi> _guncellemeIstemcisi;
    std::unique_ptr<AgIstemcisi> _indirmeIstemcisi;
    // The section screens' details reads; a read still running shares it.
    std::shared_ptr<AgIstemcisi> _icerikIstemcisi;
    std::unique_ptr<DurumServisi> _durum;
    std::unique_ptr<KatalogServisi> _katalog;
    std::unique_ptr<Tercihler> _tercihler;
    std::unique_ptr<GuncellemeServisi> _guncelleme;
    bool _arsivIcinde;
    std::unique_ptr<IndirmeYoneticisi> _indirici;
    std::unique_ptr<IndirmeServisi> _indirme;
    std::unique_ptr<GorselYukleyici> _gorseller;
    std::optional<bool> _tercihYuklemesi; // none while the load runs
    std::optional<std::optional<QString>> _uygulananDil;
    QPointer<KokGorunum> _kok;
};

} // namespace zarvo
