#include "app/zarvo_uygulamasi.h"

#include "app/arayuz/dil_degisimi.h"
#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/arayuz/tema.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/ekran/ana_ekran.h"
#include "app/ekran/arsiv_uyarisi.h"
#include "app/ekran/liste_sayfasi.h"
#include "app/ekran/yetiskin_pin.h"
#include "app/icerik/indirme_servisi.h"
#include "app/icerik/katalog_servisi.h"
#include "app/icerik/yerel_katalog.h"
#include "app/kok_gorunum.h"
#include "app/ortak/gorsel_yukleyici.h"
#include "app/ortak/sistem_arayuzu.h"
#include "app/veri/durum_servisi.h"
#include "app/veri/guncelleme_servisi.h"
#include "app/veri/tercihler.h"
#include "platform/ag.h"
#include "platform/cihaz_bilgisi.h"
#include "platform/gorev.h"
#include "platform/indirme_yoneticisi.h"
#include "platform/tek_sinyal.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace zarvo {

namespace {

// The preferences could not be read: a parental-PIN reset is not confirmed to the backend.
class TercihlerOkunamadiHatasi : public MetinliHata {
public:
    QString metin() const override { return QStringLiteral("TercihlerOkunamadi"); }
};

QString destekKlasoru() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

ZarvoUygulamasi::ZarvoUygulamasi(Ortam ortam, QObject* ust) : QObject(ust), _ortam(std::move(ortam)) {
    // The texts name the page of this backend, the one the empty state opens.
    listeSayfasiAdresiAta(ListeSayfasi{_ortam.arkaUcKoku}.gorunenAdres());
    const std::optional<QSize> ilkEkran = _ortam.ilkEkran;
    _durum = std::make_unique<DurumServisi>(DurumServisi::Baglantilar{
        std::make_shared<ZarvoApi>(std::make_shared<AgIstemcisi>(),
                                   _ortam.arkaUcKoku + QStringLiteral("/api/zarvo/v1")),
        _ortam.guvenliDepo, Tercihler::varsayilanDepo(), [ilkEkran] {
            return cihazBilgisiOku(ilkEkran);
        }});
    _yerelKatalog = std::make_unique<YerelKatalog>(veritabaniKlasoru());
    _katalogIstemcisi = std::make_unique<AgIstemcisi>();
    _katalog = std::make_unique<KatalogServisi>(*_yerelKatalog, *_katalogIstemcisi);
    _tercihler = std::make_unique<Tercihler>(_ortam.guvenliDepo, Tercihler::varsayilanDepo);
    GuncellemeOrtami guncellemeOrtami = GuncellemeOrtami::varsayilan();
    guncellemeOrtami.tabanAdres = _ortam.arkaUcKoku + QStringLiteral("/api/zarvo/v1");
    _guncellemeIstemcisi = std::make_unique<AgIstemcisi>();
    _guncelleme = std::make_unique<GuncellemeServisi>(*_guncellemeIstemcisi, std::move(guncellemeOrtami));
    _icerikIstemcisi = std::make_shared<AgIstemcisi>();
    _arsivIcinde = _ortam.arsivIcinde;
}

// The end of the run. The screens go first (they hold the services), then the status service
// with its timers, so no poll or report starts on the way out (its own steps check that it still
// exists after every wait); nothing queued is sent. The HTTP clients close, so what still waits on
// the network ends with an error. The catalog with its database worker, the preferences, the
// update service and the download service stay until the application goes down: work still
// suspended inside them (a sync, a database read, a download) resumes into live objects and ends
// there, or is cancelled then, before they go; no thread is destroyed while it runs.
ZarvoUygulamasi::~ZarvoUygulamasi() {
    delete _kok.data();
    _icerikIstemcisi->kapat();
    disconnect(_tercihler.get(), nullptr, this, nullptr);
    _katalog->cevrimiciMi = [] {
        return false;
    };
    _katalog->uygulamaHatasiBildir = nullptr;
    _katalog->performansBildir = nullptr;
    GorselYukleyici::ata(nullptr);
    _durum.reset();
    _katalog->dispose();
    _guncelleme->dispose();
    _sonaKadarBirak();
}

// The last one kept goes first: each service before what it uses.
void ZarvoUygulamasi::_sonaKadarBirak() {
    uygulamaSonunaKadarTut(std::move(_yerelKatalog));
    uygulamaSonunaKadarTut(std::move(_katalogIstemcisi));
    uygulamaSonunaKadarTut(std::move(_guncellemeIstemcisi));
    uygulamaSonunaKadarTut(std::move(_indirmeIstemcisi));
    uygulamaSonunaKadarTut(std::move(_indirici));
    uygulamaSonunaKadarTut(std::move(_tercihler));
    uygulamaSonunaKadarTut(std::move(_guncelleme));
    uygulamaSonunaKadarTut(std::move(_katalog));
    uygulamaSonunaKadarTut(std::move(_indirme));
    uygulamaSonunaKadarTut(std::move(_gorseller));
}

void ZarvoUygulamasi::baslat() {
    arkaPlandaCalistir(_durum->baslat());
    _indirmeServisiniKur();
    _gorselleriKur();
    _katalogGeriCagirimlariniKur();
    _tercihleriYukle();
    _tercihleriDinle();
    _pinSifirlamaGeriCagiriminiKur();
    _guncellemeyiDenetle();
    _kabuguKur();
}

// The one download service of the process, over the catalog store; the system answers its
// free-space question.
void ZarvoUygulamasi::_indirmeServisiniKur() {
    _indirici = std::make_unique<IndirmeYoneticisi>(
        QDir(destekKlasoru()).filePath(QStringLiteral("indirme_gorevleri")),
        IndirmeServisi::klasoru(destekKlasoru()));
    _indirmeIstemcisi = std::make_unique<AgIstemcisi>();
    _indirme =
        std::make_unique<IndirmeServisi>(*_yerelKatalog, *_indirici, *_indirmeIstemcisi, destekKlasoru());
    IndirmeServisi::ata(_indirme.get());
    _indirme->bosAlanSorusunuAta(
        [sistem = _ortam.sistem](QString yol) { return sistem->bosAlan(std::move(yol)); });
    arkaPlandaCalistir(_indirme->baslat());
}

// The one image loader of the process, over a client of its own.
void ZarvoUygulamasi::_gorselleriKur() {
    _gorseller = std::make_unique<GorselYukleyici>(std::make_shared<AgIstemcisi>());
    GorselYukleyici::ata(_gorseller.get());
    _kaynakKonaklariniAta();
    connect(_durum.get(), &DurumServisi::degisti, this, &ZarvoUygulamasi::_kaynakKonaklariniAta);
}

void ZarvoUygulamasi::_kaynakKonaklariniAta() {
    QStringList konaklar{QUrl(_ortam.arkaUcKoku).host()};
    if (const std::optional<CalmaListesi> liste = _durum->seciliListe()) {
        konaklar.append(QUrl(liste->adres).host());
    }
    _gorseller->kaynakKonaklariniAta(konaklar);
    _indirici->kaynakKonaklariniAta(konaklar);
}

void ZarvoUygulamasi::_katalogGeriCagirimlariniKur() {
    DurumServisi* durum = _durum.get();
    _katalog->cevrimiciMi = [durum] {
        return durum->cevrimici();
    };
    _katalog->uygulamaHatasiBildir = [durum](const IcerikHatasi& hata, const QString& alan) {
        arkaPlandaCalistir(durum->uygulamaHatasiBildir(hata.metin(), alan));
    };
    _katalog->performansBildir = [durum](const QString& tur, int deger, const QString& metin) {
        durum->performansBildir(tur, deger, metin);
    };
}

void ZarvoUygulamasi::_tercihleriYukle() {
    arkaPlandaCalistir(_tercihleriYukleIsi());
}

// After the load: the watched-download retention, then the adult mode. A failed load leaves both
// as they were.
QCoro::Task<> ZarvoUygulamasi::_tercihleriYukleIsi() {
    QPointer self(this);
    bool basarili = true;
    try {
        co_await _tercihler->yukle();
    } catch (...) {
        basarili = false;
    }
    if (!self) {
        co_return;
    }
    _tercihYuklemesi = basarili;
    if (basarili) {
        arkaPlandaCalistir(IndirmeServisi::su()->izlenenSilGunAta(int(_tercihler->izlenenSilGun())));
        _yetiskinKipiniUygula();
    }
    emit tercihlerYuklendi(basarili);
}

// Every change of a preference applies the adult mode again and rebuilds the shell (the
// language above all).
void ZarvoUygulamasi::_tercihleriDinle() {
    connect(_tercihler.get(), &Tercihler::degisti, this, &ZarvoUygulamasi::_yetiskinKipiniUygula);
    connect(_tercihler.get(), &Tercihler::degisti, this, &ZarvoUygulamasi::_diliUygula);
}

void ZarvoUygulamasi::_yetiskinKipiniUygula() {
    _katalog->yerelKatalog().kip = _tercihler->yetiskinKilidi() ? YetiskinKipi::gizle : YetiskinKipi::hepsi;
}

void ZarvoUygulamasi::_pinSifirlamaGeriCagiriminiKur() {
    _durum->yetiskinPinSifirlaninca = [this] {
        return _yetiskinPiniSifirla();
    };
}

// The backend reset the parental PIN: the default is written once the preferences are loaded, and
// only then may the reset be confirmed. A load that failed, or a write that fails, throws, so the
// reset waits for the next status answer.
QCoro::Task<> ZarvoUygulamasi::_yetiskinPiniSifirla() {
    QPointer self(this);
    if (!_tercihYuklemesi) {
        TekSinyal yukleme(this, &ZarvoUygulamasi::tercihlerYuklendi);
        co_await yukleme;
        if (!self) {
            throw TercihlerOkunamadiHatasi();
        }
    }
    if (!*_tercihYuklemesi) {
        throw TercihlerOkunamadiHatasi();
    }
    co_await _tercihler->pinYaz(varsayilanYetiskinPini());
    yetiskinPinGirildi = false;
}

void ZarvoUygulamasi::_guncellemeyiDenetle() {
    arkaPlandaCalistir(_guncelleme->denetle());
}

// The shell: the theme, the language on screen (the device's until the preferences say
// otherwise) and the first screen at the bottom of the page stack.
void ZarvoUygulamasi::_kabuguKur() {
    temayiKur(zarvoTemasi());
    _diliUygula();
    _kok = new KokGorunum;
    _kok->setWindowTitle(QStringLiteral("Zarvo"));
    _ilkEkran();
}

// Only a new choice switches: every screen then sets its texts again and turns its direction.
void ZarvoUygulamasi::_diliUygula() {
    if (_uygulananDil && *_uygulananDil == _tercihler->dil()) {
        return;
    }
    _uygulananDil = _tercihler->dil();
    diliUygula(_tercihler->dil());
}

void ZarvoUygulamasi::_ilkEkran() {
    if (!_arsivIcinde) {
        _anaEkraniAc();
        return;
    }
    auto* uyari = new ArsivUyarisi([this] {
        _arsivIcinde = false;
        QPointer<Sayfa> ust = _kok->yigin()->ustSayfa();
        _anaEkraniAc();
        if (ust) {
            ust->tamamla();
        }
    });
    _kok->yigin()->ac(uyari);
}

void ZarvoUygulamasi::_anaEkraniAc() {
    _kok->yigin()->ac(new AnaEkran(*_durum, *_katalog, *_tercihler, *_guncelleme, *_ortam.sistem,
                                   _icerikIstemcisi, ListeSayfasi{_ortam.arkaUcKoku}));
}

void ZarvoUygulamasi::dispose() {
    disconnect(_tercihler.get(), nullptr, this, nullptr);
    _tercihler->dispose();
    _guncelleme->dispose();
    _katalog->dispose();
    _durum->dispose();
}

} // namespace zarvo
