/*
 * Runs the player's requests and tracks the state of what it plays. Each request gets a new id and
 * parks an awaiter in `_bekleyenler`; then the subclass's primitive sends it, and `_yanitGeldi`
 * resumes the awaiter that has the same id. `ac` checks the address first: network schemes with
 * filtered socket queries, or local files the approver accepts. It then sends the load command and
 * records the playlist entry in the answer. `_olayGeldi` records which entry started and which
 * loaded. `_ozellikGeldi` folds changes to the followed properties into cached values and emits
 * signals. Per-file values are used only while the loaded entry is the one of the latest open.
 * Destruction cancels every pending awaiter.
 */
#include "app/oynatici/oynatici.h"

#include "app/icerik/medya_kabi.h"
#include "app/oynatici/mpv_adlari.h"
#include "platform/gorev.h"

#include <QPointer>
#include <QUrl>
#include <cmath>

namespace zarvo {

namespace {

const QString reddedilenAdres = QStringLiteral("Address refused: not a stream the player opens");

// None unless the variant is valid and converts to a double: "abc" gives none.
std::optional<double> sayi(const QVariant& deger) {
    bool tamam = false;
    const double d = deger.toDouble(&tamam);
    return deger.isValid() && tamam ? std::optional<double>(d) : std::nullopt;
}

// libmpv passes on what a file claims: a 2 s file may say it lasts 1e297 s, and a value like
// that turned into whole milliseconds is undefined. Beyond about 115 days a duration or a
// position is taken as unknown.
constexpr double enUzunZamanSn = 1e7;

// On top of `sayi`, negative, NaN, infinite or over-1e7 values give none.
std::optional<double> zaman(const QVariant& deger) {
    const auto saniye = sayi(deger);
    return saniye && std::isfinite(*saniye) && *saniye >= 0 && *saniye <= enUzunZamanSn ? saniye
                                                                                        : std::nullopt;
}

bool zamanAdi(const QString& ad) {
    return ad == mpv::konum || ad == mpv::sure;
}

// FFmpeg takes socket options from the query of these schemes (and from a "?" anywhere after
// the host): `srt://0.0.0.0:9000?mode=listener` would have the player listen for callers. Of
// the query, only options that change what is received, never where the player binds or
// listens, are kept; a fragment goes too (FFmpeg would read it as part of the last value).
const QStringList soketSemalari{"udp", "rtp", "srt"};
const QStringList izinliSoketSecenekleri{"overrun_nonfatal", "streamid", "passphrase", "pbkeylen", "latency"};

QString soketSecenekleriniSuz(const QString& adres) {
    const qsizetype soru = adres.indexOf(QLatin1Char('?'));
    const qsizetype diyez = adres.indexOf(QLatin1Char('#'));
    const qsizetype son = diyez < 0 ? adres.size() : diyez;
    // There is no query, or the '?' lies inside the fragment, so only the fragment is cut off.
    if (soru < 0 || soru > son) {
        return adres.left(son);
    }
    QStringList kalan;
    for (const QString& secenek : adres.mid(soru + 1, son - soru - 1).split(QLatin1Char('&'))) {
        // The option's name is the text before its first '='; an option without '=' is compared
        // whole.
        if (izinliSoketSecenekleri.contains(secenek.section(QLatin1Char('='), 0, 0))) {
            kalan.append(secenek);
        }
    }
    return adres.left(soru) + (kalan.isEmpty() ? QString() : QLatin1Char('?') + kalan.join(QLatin1Char('&')));
}

std::optional<int> tamsayi(const QVariant& deger) {
    bool tamam = false;
    const qlonglong d = deger.toLongLong(&tamam);
    return deger.isValid() && tamam ? std::optional<int>(int(d)) : std::nullopt;
}

} // namespace

// Awaits the answer to one request. The answer comes from the event loop already, so it resumes
// the coroutine at once; a player that goes first cancels the wait.
class Oynatici::YanitBekleyici {
public:
    YanitBekleyici(Oynatici& oynatici, std::function<void(quint64)> gonder)
        : _oynatici(oynatici), _gonder(std::move(gonder)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> devam) {
        // Ids count up from 1, so none is 0. The awaiter is registered before the send, so the
        // answer always finds it in the map.
        const quint64 kimlik = ++_oynatici._sonKimlik;
        _bekleme->bekle(devam);
        _oynatici._bekleyenler.insert(kimlik, this);
        _gonder(kimlik);
    }
    Yanit await_resume() {
        _bekleme->iptalseAt();
        return std::move(_yanit);
    }

    // Called from `_yanitGeldi` after the entry has been taken out of the map.
    void yanitla(Yanit yanit) {
        _yanit = std::move(yanit);
        _bekleme->hemenSurdur();
    }
    void iptalEt() { _bekleme->iptalEt(); }

private:
    Oynatici& _oynatici;
    std::function<void(quint64)> _gonder;
    // Shared: QCoro awaits a copy of the awaiter.
    std::shared_ptr<Bekleme> _bekleme = std::make_shared<Bekleme>();
    Yanit _yanit;
};

Oynatici::Oynatici(QObject* ebeveyn) : QObject(ebeveyn) {}

Oynatici::~Oynatici() {
    // Every pending request is cancelled, so no coroutine stays waiting on a player that is gone.
    _bekleyenleriBirak();
}

const std::vector<Oynatici::Gozlem>& Oynatici::gozlenenler() {
    static const std::vector<Gozlem> liste{
        {mpv::duraklatildi, Bicim::bayrak},
        {mpv::cekirdekBosta, Bicim::bayrak},
        {mpv::onbellekIcinDurdu, Bicim::bayrak},
        {mpv::konum, Bicim::ondalik},
        {mpv::sure, Bicim::ondalik},
        {mpv::videoGenisligi, Bicim::tamsayi},
        {mpv::videoYuksekligi, Bicim::tamsayi},
        {mpv::izListesi, Bicim::dugum},
        {mpv::sesIzi, Bicim::metin},
        {mpv::altyaziIzi, Bicim::metin},
        {mpv::sesDuzeyi, Bicim::ondalik},
    };
    return liste;
}

bool Oynatici::agAdresiMi(const QString& adres) {
    static const QStringList semalar{"http", "https", "rtmp", "rtmps", "rtsp", "rtsps", "rtp", "udp", "srt"};
    const QUrl url(adres.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && semalar.contains(url.scheme().toLower());
}

std::optional<Oynatici::Acilacak> Oynatici::_acilacak(const QString& adres) const {
    const QString kirpik = adres.trimmed();
    if (agAdresiMi(kirpik)) {
        const bool soket = soketSemalari.contains(QUrl(kirpik).scheme().toLower());
        return Acilacak{soket ? soketSecenekleriniSuz(kirpik) : kirpik, false, {}};
    }
    // A local path is accepted only if an approver is set, the text has no "://", the approver
    // agrees and the file's container is recognised; otherwise the address is refused.
    if (_yerelOnay && !kirpik.contains(QStringLiteral("://")) && _yerelOnay(kirpik)) {
        if (const auto kap = dosyaninMedyaKabi(kirpik)) {
            return Acilacak{kirpik, true, *kap};
        }
    }
    return std::nullopt;
}

bool Oynatici::acilabilirMi(const QString& adres) const {
    return _acilacak(adres).has_value();
}

QCoro::Task<Oynatici::Yanit> Oynatici::_istek(std::function<void(quint64)> gonder) {
    // Built beforehand: g++ 12 destroys a temporary inside a co_await expression twice.
    YanitBekleyici bekleyici(*this, std::move(gonder));
    co_return co_await bekleyici;
}

void Oynatici::_yanitGeldi(quint64 kimlik, int hata, const QVariant& deger) {
    // `take` removes the entry, so a repeated or unknown id is ignored.
    if (YanitBekleyici* bekleyen = _bekleyenler.take(kimlik)) {
        bekleyen->yanitla(Yanit{hata, deger});
    }
}

void Oynatici::_bekleyenleriBirak() {
    // The map is emptied before cancelling, so the loop does not walk a map that cancellation
    // might change.
    for (YanitBekleyici* bekleyen : std::exchange(_bekleyenler, {})) {
        bekleyen->iptalEt();
    }
}

QCoro::Task<bool> Oynatici::_komut(QVariantMap komut) {
    auto istek = _istek([this, komut](quint64 kimlik) { _komutGonder(kimlik, komut); });
    const auto yanit = co_await std::move(istek);
    // A negative code is failure; 0 or more is success.
    co_return yanit.hata >= 0;
}

QCoro::Task<bool> Oynatici::ac(QString adres, std::optional<double> baslangicSn) {
    // Notices that the player was destroyed while suspended at any `co_await` below.
    QPointer self(this);
    // Each open raises the sequence; later checks against it let only the latest open emit signals
    // or set state.
    const quint64 sira = ++_acmaSirasi;
    // Until this open's answer arrives, `yeniDosyada` is false, so the previous file's values and
    // end stop being passed on.
    _istenenGiris = 0;
    // A reopen of the same address keeps the user's tracks; another address starts from the
    // automatic choice, in the player too (a track set there stays for every later file). The
    // player takes requests in order: these come before the open.
    if (adres != std::exchange(_sonAdres, adres)) {
        if (_sesSecimi != QStringLiteral("auto") || _altyaziSecimi != QStringLiteral("auto")) {
            _sesSecimi = _altyaziSecimi = QStringLiteral("auto");
            for (const char* ad : {mpv::sesIzi, mpv::altyaziIzi}) {
                // Each is sent as it starts, before the open below.
                arkaPlandaCalistir([](Oynatici& o, const char* a) -> QCoro::Task<> {
                    co_await o.yaz(a, "auto");
                }(*this, ad));
            }
        }
        emit izlerDegisti();
    }
    const auto acilacak = _acilacak(adres);
    if (!acilacak) {
        // The entry asked for must not go on showing the previous one's picture.
        co_await durdur();
        if (self && sira == _acmaSirasi) {
            emit hataIletisi(reddedilenAdres);
        }
        co_return false;
    }
    QVariantMap secenekler;
    if (baslangicSn) {
        // Negative starts become 0, and the value has 3 decimals: 12.3456 gives "12.346".
        secenekler.insert("start", QString::number(std::max(0.0, *baslangicSn), 'f', 3));
    }
    if (acilacak->yerel) {
        // A downloaded file is opened with local-file trust: a playlist inside it would open
        // other local files and any address, and a format that FFmpeg's probe might take it for
        // could open files beside it or sockets. It is read only as the container it begins with.
        secenekler.insert(QString::fromLatin1(mpv::referanslaraErisim), QStringLiteral("no"));
        secenekler.insert(QString::fromLatin1(mpv::cozucu), QStringLiteral("lavf"));
        secenekler.insert(QString::fromLatin1(mpv::lavfCozucusu), acilacak->kap);
    }
    QVariantMap komut{{"name", QString::fromLatin1(mpv::dosyaYukle)},
                      {"url", acilacak->adres},
                      {"flags", QStringLiteral("replace")}};
    if (!secenekler.isEmpty()) {
        komut.insert("options", secenekler);
    }
    auto istek = _istek([this, komut](quint64 kimlik) { _komutGonder(kimlik, komut); });
    const auto yanit = co_await std::move(istek);
    // The player is gone or a newer open took over: only the result is returned, with no signal or
    // state change.
    if (!self || sira != _acmaSirasi) {
        co_return yanit.hata >= 0;
    }
    if (yanit.hata < 0) {
        emit hataIletisi(QStringLiteral("Failed to open the stream"));
        co_return false;
    }
    // 0 when the result has no entry id, which then leaves `yeniDosyada` false.
    _istenenGiris = yanit.deger.toMap().value(QStringLiteral("playlist_entry_id")).toLongLong();
    // When the load event came first, `_olayGeldi` saw `_istenenGiris` still at 0 and skipped this
    // work, so it is done here.
    if (_istenenGiris != 0 && _yuklenenGiris == _istenenGiris) {
        // The file loaded before the answer came.
        _dosyaDegerleriniSifirla();
        emit dosyaYuklendi();
        arkaPlandaCalistir(_dosyaDegerleriniOku());
    }
    co_return true;
}

QCoro::Task<bool> Oynatici::durdur() {
    const QVariantMap komut{{"name", QString::fromLatin1(mpv::durdur)}};
    co_return co_await _komut(komut);
}

QCoro::Task<bool> Oynatici::duraklat(bool evet) {
    co_return co_await yaz(mpv::duraklatildi, evet ? "yes" : "no");
}

QCoro::Task<bool> Oynatici::duraklatmayiDegistir() {
    // Toggles from the last pause state the player reported, not from the last request.
    co_return co_await duraklat(!_duraklatildi);
}

QCoro::Task<bool> Oynatici::git(double saniye) {
    const QVariantMap komut{{"name", QString::fromLatin1(mpv::sar)},
                            {"target", QString::number(std::max(0.0, saniye), 'f', 3)},
                            {"flags", QStringLiteral("absolute")}};
    co_return co_await _komut(komut);
}

QCoro::Task<bool> Oynatici::sesDuzeyiAta(int duzey) {
    // Out-of-range levels are clamped: 150 becomes "100".
    const QString deger = QString::number(std::clamp(duzey, 0, 100));
    co_return co_await yaz(QString::fromLatin1(mpv::sesDuzeyi), deger);
}

QCoro::Task<bool> Oynatici::sesIziSec(QString kimlik) {
    // The choice is recorded and signalled before the library's answer comes.
    _sesSecimi = kimlik;
    emit izlerDegisti();
    const QString ad = QString::fromLatin1(mpv::sesIzi);
    co_return co_await yaz(ad, kimlik);
}

QCoro::Task<bool> Oynatici::altyaziIziSec(QString kimlik) {
    _altyaziSecimi = kimlik;
    emit izlerDegisti();
    const QString ad = QString::fromLatin1(mpv::altyaziIzi);
    co_return co_await yaz(ad, kimlik);
}

QCoro::Task<std::optional<QString>> Oynatici::oku(QString ad) {
    auto istek = _istek([this, ad](quint64 kimlik) { _okumaGonder(kimlik, ad); });
    const auto yanit = co_await std::move(istek);
    // An error or a value-less answer gives none.
    if (yanit.hata < 0 || !yanit.deger.isValid()) {
        co_return std::nullopt;
    }
    co_return yanit.deger.toString();
}

QCoro::Task<std::optional<double>> Oynatici::sayiOku(QString ad) {
    // Decided before `ad` is moved into `oku`.
    const bool zamanDegeri = zamanAdi(ad);
    auto okuma = oku(std::move(ad));
    const auto metin = co_await std::move(okuma);
    if (!metin) {
        co_return std::nullopt;
    }
    // Position and duration go through the 1e7 s range check; other numbers only need to convert.
    co_return zamanDegeri ? zaman(*metin) : sayi(*metin);
}

QCoro::Task<bool> Oynatici::yaz(QString ad, QString deger) {
    auto istek = _istek([this, ad, deger](quint64 kimlik) { _yazmaGonder(kimlik, ad, deger); });
    const auto yanit = co_await std::move(istek);
    co_return yanit.hata >= 0;
}

void Oynatici::_dosyaDegerleriniSifirla() {
    _konum.reset();
    _sure.reset();
    _genislik.reset();
    _yukseklik.reset();
    _videoVar.reset();
}

QCoro::Task<> Oynatici::_dosyaDegerleriniOku() {
    QPointer self(this);
    // After each await, the reads stop if the player is gone or another file has started since.
    const quint64 nesil = _dosyaNesli;
    const auto konum = co_await sayiOku(mpv::konum);
    if (!self || nesil != _dosyaNesli) {
        co_return;
    }
    // A value that property changes already delivered meanwhile is not overwritten.
    if (konum && !_konum) {
        _ozellikGeldi(mpv::konum, *konum);
    }
    const auto sure = co_await sayiOku(mpv::sure);
    if (!self || nesil != _dosyaNesli) {
        co_return;
    }
    if (sure && !_sure) {
        _ozellikGeldi(mpv::sure, *sure);
    }
    const auto vid = co_await oku(mpv::videoIzi);
    if (!self || nesil != _dosyaNesli) {
        co_return;
    }
    // A failed read, "no" or empty text means no picture.
    _videoVar = vid && *vid != QStringLiteral("no") && !vid->isEmpty();
    emit videoVarDegisti();
    if (*_videoVar) {
        co_await _boyutuOku();
    }
}

QCoro::Task<> Oynatici::_boyutuOku() {
    QPointer self(this);
    const quint64 nesil = _dosyaNesli;
    const auto genislik = co_await sayiOku(mpv::videoGenisligi);
    // The second read is skipped when the player went away during the first.
    const auto yukseklik = self ? co_await sayiOku(mpv::videoYuksekligi) : std::nullopt;
    // Also dropped when the loaded entry is no longer the latest open.
    if (!self || nesil != _dosyaNesli || !yeniDosyada()) {
        co_return;
    }
    const std::optional<int> g = genislik ? std::optional<int>(int(*genislik)) : std::nullopt;
    const std::optional<int> y = yukseklik ? std::optional<int>(int(*yukseklik)) : std::nullopt;
    if (g != _genislik || y != _yukseklik) {
        _genislik = g;
        _yukseklik = y;
        emit videoBoyutuDegisti();
    }
}

void Oynatici::_olayGeldi(const OynaticiOlayi& olay) {
    switch (olay.tur) {
    case OynaticiOlayTuru::dosyaBasladi:
        // The new generation stops reads in flight for the earlier file; with no loaded entry,
        // `yeniDosyada` is false until this one loads.
        ++_dosyaNesli;
        _baslayanGiris = olay.giris;
        _yuklenenGiris = 0;
        _dosyaDegerleriniSifirla();
        break;
    case OynaticiOlayTuru::dosyaYuklendi:
        _yuklenenGiris = _baslayanGiris;
        if (yeniDosyada()) {
            _dosyaDegerleriniSifirla();
            emit dosyaYuklendi();
            arkaPlandaCalistir(_dosyaDegerleriniOku());
        }
        break;
    case OynaticiOlayTuru::videoAyarlandi:
        if (yeniDosyada()) {
            arkaPlandaCalistir(_boyutuOku());
        }
        break;
    case OynaticiOlayTuru::dosyaBitti:
        // Only the latest open's entry is reported. The end of the file counts only if that entry
        // had loaded.
        if (olay.giris != 0 && olay.giris == _istenenGiris) {
            if (olay.neden == BitisNedeni::hata) {
                emit hataIletisi(olay.metin);
            } else if (olay.neden == BitisNedeni::son && _yuklenenGiris == _istenenGiris) {
                emit dosyaSonu();
            }
            _yuklenenGiris = 0;
        }
        break;
    case OynaticiOlayTuru::bosta:
        emit bosta();
        break;
    case OynaticiOlayTuru::gunluk:
        emit gunlukIletisi(olay.metin);
        break;
    }
}

void Oynatici::_ozellikGeldi(const QString& ad, const QVariant& deger) {
    if (ad == mpv::duraklatildi) {
        const bool d = deger.toBool();
        if (d != _duraklatildi) {
            // `tamponda` depends on the pause flag, so it is compared before and after the change.
            const bool onceTamponda = tamponda();
            _duraklatildi = d;
            emit oynamaDegisti(!d);
            if (tamponda() != onceTamponda) {
                emit tamponDegisti(tamponda());
            }
        }
    } else if (ad == mpv::cekirdekBosta || ad == mpv::onbellekIcinDurdu) {
        const bool onceTamponda = tamponda();
        (ad == mpv::cekirdekBosta ? _cekirdekBosta : _onbellekIcinDurdu) = deger.toBool();
        if (tamponda() != onceTamponda) {
            emit tamponDegisti(tamponda());
        }
    } else if (ad == mpv::izListesi) {
        _izler = deger;
        emit izlerDegisti();
    } else if (ad == mpv::sesIzi || ad == mpv::altyaziIzi) {
        (ad == mpv::sesIzi ? _sesIzi : _altyaziIzi) = deger.toString();
        emit izlerDegisti();
    } else if (ad == mpv::sesDuzeyi) {
        _sesDuzeyi = sayi(deger);
        emit sesDuzeyiDegisti();
    } else if (!yeniDosyada()) {
        // A per-file value of a file that is being replaced.
    } else if (ad == mpv::konum) {
        // A value out of range or invalid becomes none and emits nothing.
        _konum = zaman(deger);
        if (_konum) {
            emit konumDegisti(*_konum);
        }
    } else if (ad == mpv::sure) {
        _sure = zaman(deger);
        if (_sure) {
            emit sureDegisti(*_sure);
        }
    } else if (ad == mpv::videoGenisligi || ad == mpv::videoYuksekligi) {
        const auto yeni = tamsayi(deger);
        auto& alan = ad == mpv::videoGenisligi ? _genislik : _yukseklik;
        // Emits only on a real change, so a repeated width is silent.
        if (yeni != alan) {
            alan = yeni;
            emit videoBoyutuDegisti();
        }
    }
}

} // namespace zarvo
