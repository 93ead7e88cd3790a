#include "app/veri/durum_servisi.h"

#include "app/dil/dil.h"
#include "app/dil/sozluk.h"
#include "app/veri/ag_hatalari.h"
#include "app/veri/kademe.h"
#include "app/veri/oynatici_secenekleri.h"
#include "platform/gorev.h"
#include "platform/kirpma.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <climits>

namespace zarvo {

namespace {

// In the service's seconds (`Baglantilar::saniye`).
constexpr qint64 beklemeAraligi = 20;
constexpr qint64 olcumBeklemesi = 60;
constexpr qint64 devirOmru = 1800;
constexpr size_t olcumPaketi = 20;
constexpr qsizetype ekUzunlugu = 255;
// QTimer holds its period in int milliseconds.
constexpr qint64 enUzunAralikSaniye = INT_MAX / 1000;

const QString eskiBildirimlerAnahtari = QStringLiteral("bildirilen_icerikler");
const QString yerelKademeAnahtari = QStringLiteral("yerel_kademe");
const QString kademeTemizAnahtari = QStringLiteral("yerel_kademe_temiz_1");
const QString kunyeOzetiAnahtari = QStringLiteral("kunye_ozeti");

// The playlists' users and passwords are cut out of every text that is reported or shown.
void listeGizlileriniBildir(const std::optional<Durum>& durum) {
    QStringList degerler;
    for (const CalmaListesi& liste : durum ? durum->listeler : std::vector<CalmaListesi>{}) {
        degerler << liste.kullanici << liste.parola;
    }
    gizliDegerleriBildir(QStringLiteral("calma_listeleri"), degerler);
}

QString dilIndirge(const QString& yerelAdi) {
    return desteklenenDil(dilKodu(yerelAdi)).value_or(QStringLiteral("en"));
}

} // namespace

DurumServisi::DurumServisi(Baglantilar baglantilar)
    : _api(std::move(baglantilar.api)), _depo(std::move(baglantilar.guvenli), baglantilar.tercihler),
      _tercihler(std::move(baglantilar.tercihler)), _cihazBilgisi(std::move(baglantilar.cihazBilgisi)),
      _saniye(baglantilar.saniye) {
    connect(&_zamanlayici, &QTimer::timeout, this, [this] { arkaPlandaCalistir(yokla()); });
    _olcumZamanlayici.setSingleShot(true);
    connect(&_olcumZamanlayici, &QTimer::timeout, this, [this] { arkaPlandaCalistir(_performansGonder()); });
}

DurumServisi::~DurumServisi() = default;

QCoro::Task<> DurumServisi::baslat() {
    QPointer self(this);
    // The kept status and the chosen playlist come first: the home screen shows its counts from
    // them, and the reads of the identity and key from the secure store come after.
    std::optional<Durum> onbellekteki = co_await _depo.sonDurumOku();
    if (!self) {
        co_return;
    }
    _durum = std::move(onbellekteki);
    listeGizlileriniBildir(_durum);
    auto secilen = co_await _depo.secilenListeOku();
    if (!self) {
        co_return;
    }
    _seciliKimlik = std::move(secilen);
    if (_tercihler->iceriyor(eskiBildirimlerAnahtari)) {
        _tercihler->sil(eskiBildirimlerAnahtari);
    }
    if (!_tercihler->mantik(kademeTemizAnahtari).value_or(false)) {
        _tercihler->sil(yerelKademeAnahtari);
        _tercihler->yaz(kademeTemizAnahtari, true);
    }
    _yerelKademe = _tercihler->metin(yerelKademeAnahtari);
    if (_durum) {
        _erisimiHesapla();
        emit degisti();
    }

    std::optional<QString> anahtar;
    bool depoOkundu = true;
    try {
        _kimlik = (co_await _depo.kimlikOku()).value_or(QString());
        anahtar = co_await _depo.anahtarOku();
    } catch (const GuvenliDepoHatasi&) {
        depoOkundu = false;
    }
    if (!self) {
        co_return;
    }
    if (_durum && !_kimlik.isEmpty()) {
        emit degisti(); // the identity the screens show
    }

    if (!depoOkundu) {
        // A locked or missing secure store: registering again would leave the backend with a new
        // device on every start, so this run goes on with what it has.
        _kayitBasarisiz();
    } else if (anahtar && !anahtar->isEmpty()) {
        co_await yokla();
    } else {
        co_await _kaydol();
    }
    if (!self) {
        co_return;
    }
    _zamanlayiciyiKur();
    arkaPlandaCalistir(_kunyeyiGonder());
}

void DurumServisi::_kayitBasarisiz() {
    if (!_durum) {
        _erisim = Erisim::kayitYapilamadi;
    }
    emit degisti();
}

QCoro::Task<> DurumServisi::_kaydol() {
    const auto api = _api;
    QPointer self(this);
    QString model;
    QString parmakIzi;
    try {
        const CihazBilgisi bilgi = _cihazBilgisi();
        model = bilgi.urunAdi;
        parmakIzi = bilgi.makineKimligi;
    } catch (...) {
        // Registration goes on without the device facts.
    }
    try {
        const KayitSonucu sonuc =
            co_await api->kayit(model, dilIndirge(QLocale::system().name()), parmakIzi, _surumOku());
        if (!self) {
            co_return;
        }
        if (sonuc.anahtar.isEmpty()) {
            // Without a key nothing later can succeed: this is a failed registration, not one
            // that leaves the access undetermined for the run.
            _kayitBasarisiz();
            co_return;
        }
        co_await _depo.kimligiYaz(sonuc.kimlik, sonuc.anahtar);
        if (!self) {
            co_return;
        }
        _kimlik = sonuc.kimlik;
    } catch (const MetinliHata&) {
        // An error status, no answer, a store that cannot keep the identity, and an answer that
        // cannot be read at all (values of the wrong JSON type, undecodable text) alike: without
        // this the start-up would end here with the access never determined.
        if (self) {
            _kayitBasarisiz();
        }
        co_return;
    }
    co_await yokla();
}

QCoro::Task<std::optional<QString>> DurumServisi::_anahtar() {
    try {
        auto anahtar = co_await _depo.anahtarOku();
        if (anahtar && anahtar->isEmpty()) {
            anahtar.reset();
        }
        co_return anahtar;
    } catch (...) {
        // A store that cannot be read counts as no registered device: nothing is sent.
        co_return std::nullopt;
    }
}

QCoro::Task<> DurumServisi::yokla() {
    if (_yoklaniyor) {
        co_return;
    }
    // Marked before the key is read, so a second poll cannot start while the read runs, and
    // cleared before what the answer leads to: registering anew polls again at its end.
    _yoklaniyor = true;
    QPointer self(this);
    const Yoklama yoklama = co_await _durumuOku();
    if (!self) {
        co_return;
    }
    _yoklaniyor = false;
    switch (yoklama.sonuc) {
    case YoklamaSonucu::anahtarYok:
        break;
    case YoklamaSonucu::reddedildi:
        co_await _anahtarReddedildi();
        break;
    case YoklamaSonucu::cevapYok:
        _cevrimici = false;
        _yoklamaBitti(yoklama.bekliyordu);
        break;
    case YoklamaSonucu::okundu:
        _yoklamaBitti(yoklama.bekliyordu);
        break;
    }
}

QCoro::Task<DurumServisi::Yoklama> DurumServisi::_durumuOku() {
    const auto api = _api;
    QPointer self(this);
    const auto anahtar = co_await _anahtar();
    if (!self || !anahtar) {
        co_return Yoklama{YoklamaSonucu::anahtarYok};
    }
    // Noted before the answer replaces the status: a new playlist list changes the waiting state
    // as much as a new access does.
    Yoklama yoklama{YoklamaSonucu::okundu, beklemeKipinde()};
    QElapsedTimer sure;
    sure.start();
    try {
        Durum yeni = co_await api->durumOku(*anahtar, _arayuzDili());
        if (!self) {
            co_return yoklama;
        }
        _gecikmeMs = sure.elapsed();
        _cevrimici = true;
        _durum = yeni;
        listeGizlileriniBildir(_durum);
        if (!yeni.kimlik.isEmpty()) {
            _kimlik = yeni.kimlik;
        }
        try {
            co_await _depo.durumYaz(yeni);
        } catch (const GuvenliDepoHatasi&) {
            // The status is still used; only the next start lacks the cached copy.
        }
        if (!self) {
            co_return yoklama;
        }
        if (yeni.yetiskinPinSifirla && yetiskinPinSifirlaninca) {
            bool uygulandi = false;
            try {
                co_await yetiskinPinSifirlaninca();
                uygulandi = true;
            } catch (...) {
                // Not applied, so not confirmed: the backend asks again with a later status.
            }
            if (uygulandi) {
                try {
                    co_await api->yetiskinPinSifirlandi(*anahtar);
                } catch (...) {
                }
            }
        }
    } catch (const ApiHatasi& hata) {
        if (hata.durumKodu() == 401) {
            yoklama.sonuc = YoklamaSonucu::reddedildi;
        }
    } catch (const AgHatasi&) {
        yoklama.sonuc = YoklamaSonucu::cevapYok;
    } catch (...) {
        // A malformed answer (wrong JSON types, undecodable text) or any other failure keeps the
        // held status and leaves polling running, like an error status.
    }
    co_return yoklama;
}

QCoro::Task<> DurumServisi::_anahtarReddedildi() {
    if (_yenidenKaydolundu) {
        _erisim = Erisim::cihazTaninmadi;
        emit degisti();
        co_return;
    }
    _yenidenKaydolundu = true;
    QPointer self(this);
    bool silindi = true;
    try {
        co_await _depo.kimligiSil();
    } catch (const GuvenliDepoHatasi&) {
        silindi = false;
    }
    if (!self) {
        co_return;
    }
    _kimlik.clear();
    // What was reported under the refused key did not reach the device the backend knows:
    // the next reports go out again under the new one.
    _sonAdet.reset();
    _sonHata.reset();
    _oynatmaBildirildi = false;
    if (silindi) {
        co_await _kaydol();
    } else {
        _kayitBasarisiz();
    }
}

void DurumServisi::_yoklamaBitti(bool bekliyordu) {
    _erisimiHesapla();
    bool kur = bekliyordu != beklemeKipinde();
    if (_devirBitisi && *_devirBitisi <= QDateTime::currentDateTime()) {
        _devirBitisi.reset();
        kur = true;
    }
    if (kur && _zamanlayici.isActive()) {
        _zamanlayiciyiKur();
    }
    emit degisti();
}

void DurumServisi::_erisimiHesapla() {
    _erisim = _durum ? Erisim::acik : Erisim::kayitYapilamadi;
}

bool DurumServisi::beklemeKipinde() const {
    return _erisim != Erisim::acik || !_durum || _durum->listeler.empty();
}

bool DurumServisi::_devirBekleniyor() const {
    return _devirBitisi && *_devirBitisi > QDateTime::currentDateTime();
}

void DurumServisi::_zamanlayiciyiKur() {
    _zamanlayici.stop();
    qint64 saniye = beklemeAraligi;
    if (!beklemeKipinde() && !_devirBekleniyor()) {
        const qint64 aralik = _durum ? _durum->ayarlar.yoklamaAraligi : Ayarlar{}.yoklamaAraligi;
        saniye = std::min(aralik < 1 ? 3600 : aralik, enUzunAralikSaniye);
    }
    _zamanlayici.start(saniye * _saniye);
}

std::optional<std::chrono::milliseconds> DurumServisi::yoklamaPeriyodu() const {
    if (!_zamanlayici.isActive()) {
        return std::nullopt;
    }
    return _zamanlayici.intervalAsDuration();
}

std::optional<CalmaListesi> DurumServisi::seciliListe() const {
    if (!_durum || _durum->listeler.empty()) {
        return std::nullopt;
    }
    const auto& listeler = _durum->listeler;
    for (const auto& l : listeler) {
        if (_seciliKimlik && l.kimlik == *_seciliKimlik) {
            return l;
        }
    }
    for (const auto& l : listeler) {
        if (l.varsayilan) {
            return l;
        }
    }
    return listeler.front();
}

QCoro::Task<> DurumServisi::listeSec(CalmaListesi liste) {
    _seciliKimlik = liste.kimlik;
    co_await _depo.secilenListeYaz(liste.kimlik);
    emit degisti();
}

QString DurumServisi::_surumOku() const {
    try {
        return surumParcasi(_cihazBilgisi().uygulamaSurumu);
    } catch (...) {
        return {};
    }
}

QString DurumServisi::_arayuzDili() const {
    return dilIndirge(Sozluk::su()->yerelAdi());
}

QCoro::Task<std::optional<QString>> DurumServisi::cihazPiniBelirle(QString pin) {
    const auto api = _api;
    const auto anahtar = co_await _anahtar();
    if (!anahtar) {
        co_return Sozluk::su()->cihazKaydiTamamlanmadi();
    }
    try {
        co_await api->pinBelirle(*anahtar, pin);
    } catch (const ApiHatasi& hata) {
        if (hata.kod() == QStringLiteral("bayi_yonetiminde")) {
            co_return Sozluk::su()->bayiYonetiyor();
        }
        co_return gizliBilgiyiKirp(hata.hata());
    } catch (const AgHatasi&) {
        co_return Sozluk::su()->baglantiKurulamadiKisa();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DevirPini>> DurumServisi::devirPiniUret() {
    const auto api = _api;
    QPointer self(this);
    const auto anahtar = co_await _anahtar();
    if (!anahtar) {
        co_return std::nullopt;
    }
    DevirPini sonuc;
    try {
        sonuc = co_await api->devirPiniUret(*anahtar);
    } catch (...) {
        co_return std::nullopt;
    }
    if (self && !sonuc.pin.isEmpty()) {
        _devirBitisi =
            sonuc.bitis.value_or(QDateTime::currentDateTime().addMSecs(devirOmru * _saniye.count()));
        if (_zamanlayici.isActive()) {
            _zamanlayiciyiKur();
        }
    }
    co_return sonuc;
}

QCoro::Task<bool> DurumServisi::yetiskinPinIstekGonder() {
    const auto api = _api;
    const auto anahtar = co_await _anahtar();
    if (!anahtar) {
        co_return false;
    }
    try {
        co_await api->yetiskinPinIstek(*anahtar);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

void DurumServisi::performansBildir(const QString& tur, qint64 deger, const QString& ek) {
    Json olay{{"tur", tur.toStdString()}, {"deger", deger}};
    const QString temiz = gizliBilgiyiKirp(ek);
    if (!temiz.isEmpty()) {
        olay["ek"] = temiz.left(ekUzunlugu).toStdString();
    }
    _olcumKuyrugu.push_back(std::move(olay));
    if (_olcumKuyrugu.size() >= olcumPaketi) {
        arkaPlandaCalistir(_performansGonder());
    } else if (!_olcumZamanlayici.isActive()) {
        _olcumZamanlayici.start(olcumBeklemesi * _saniye);
    }
}

void DurumServisi::performansHemenGonder() {
    arkaPlandaCalistir(_performansGonder());
}

QCoro::Task<> DurumServisi::_performansGonder() {
    _olcumZamanlayici.stop();
    if (_olcumKuyrugu.empty()) {
        co_return;
    }
    std::vector<Json> paket;
    paket.swap(_olcumKuyrugu);
    const auto api = _api;
    const auto anahtar = co_await _anahtar();
    if (!anahtar) {
        co_return;
    }
    try {
        co_await api->performansBildir(*anahtar, std::move(paket));
    } catch (...) {
        // Measurements are never sent twice nor retried.
    }
}

QCoro::Task<> DurumServisi::_olcumGonder(OlcumBilgisi olcum) {
    const auto api = _api;
    QPointer self(this);
    const auto anahtar = co_await _anahtar();
    if (!anahtar || !self) {
        co_return;
    }
    olcum.gecikmeMs = _gecikmeMs;
    olcum.surum = _surumOku();
    const bool oynatma = olcum.oynatma.value_or(false);
    const bool adetli = olcum.listeKayit.has_value();
    try {
        co_await api->olcumBildir(*anahtar, std::move(olcum));
    } catch (const ApiHatasi&) {
    } catch (const AgHatasi&) {
        // Not delivered: the report goes out again at its next occasion.
        if (self && oynatma) {
            _oynatmaBildirildi = false;
        }
        if (self && adetli) {
            _sonAdet.reset();
        }
    }
}

QCoro::Task<> DurumServisi::esitlemeBildir(QString hataMetni, qint64 adet, std::optional<QString> kaynak,
                                           std::optional<qint64> kod) {
    hataMetni = gizliBilgiyiKirp(hataMetni);
    if (_sonAdet == adet && _sonHata == hataMetni) {
        co_return;
    }
    _sonAdet = adet;
    _sonHata = hataMetni;
    OlcumBilgisi olcum;
    olcum.listeKayit = adet;
    olcum.listeHata = hataMetni;
    olcum.listeHataKaynak = hataMetni.isEmpty() || !kaynak ? QString() : gizliBilgiyiKirp(*kaynak);
    olcum.listeHataKod = !hataMetni.isEmpty() && kod ? *kod : 0;
    co_await _olcumGonder(std::move(olcum));
}

QCoro::Task<> DurumServisi::oynatmaBildir() {
    if (_oynatmaBildirildi) {
        co_return;
    }
    _oynatmaBildirildi = true;
    OlcumBilgisi olcum;
    olcum.oynatma = true;
    co_await _olcumGonder(std::move(olcum));
}

QCoro::Task<> DurumServisi::uygulamaHatasiBildir(QString mesaj, QString alan) {
    const auto api = _api;
    mesaj = gizliBilgiyiKirp(mesaj);
    if (_bildirilenHatalar.contains(mesaj)) {
        co_return;
    }
    _bildirilenHatalar.insert(mesaj);
    QPointer self(this);
    const auto anahtar = co_await _anahtar();
    if (!anahtar || !self) {
        co_return;
    }
    try {
        co_await api->istemciHatasiBildir(*anahtar, gizliBilgiyiKirp(alan), mesaj, _surumOku());
    } catch (...) {
        if (self) {
            _bildirilenHatalar.remove(mesaj);
        }
    }
}

QCoro::Task<bool> DurumServisi::sunucuyuYokla() {
    const auto api = _api;
    const auto anahtar = co_await _anahtar();
    if (!anahtar) {
        co_return true;
    }
    try {
        co_await api->oynatmaHatasiYokla(*anahtar);
    } catch (const ApiHatasi&) {
    } catch (const AgHatasi&) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<> DurumServisi::_kunyeyiGonder() {
    const auto api = _api;
    QPointer self(this);
    const auto anahtar = co_await _anahtar();
    if (!anahtar || !self) {
        co_return;
    }
    const auto kunye = co_await cihazKunyesi(_cihazBilgisi);
    if (!kunye || !self) {
        co_return;
    }
    const QString metin = QString::fromStdString(kunye->dump());
    if (_tercihler->metin(kunyeOzetiAnahtari) == metin) {
        co_return;
    }
    try {
        co_await api->kunyeBildir(*anahtar, *kunye);
    } catch (const std::exception&) {
        co_return;
    }
    if (self) {
        _tercihler->yaz(kunyeOzetiAnahtari, metin);
    }
}

SiraliMetinHaritasi DurumServisi::oynaticiAyari() const {
    return izinliOynaticiSecenekleri(
        kademeUygula(_durum ? _durum->ayarlar.oynatici : SiraliMetinHaritasi{}, _yerelKademe));
}

void DurumServisi::dispose() {
    _zamanlayici.stop();
    _olcumZamanlayici.stop();
    const auto api = _api;
    arkaPlandaCalistir([](QCoro::Task<> gonderim, std::shared_ptr<ZarvoApi> api) -> QCoro::Task<> {
        try {
            co_await std::move(gonderim);
        } catch (...) {
        }
        api->kapat();
    }(_performansGonder(), api));
    disconnect();
}

} // namespace zarvo
