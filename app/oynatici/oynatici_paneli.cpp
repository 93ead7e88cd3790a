/*
 * Runs one player panel. It opens an entry on the player and moves a fixed table of playback
 * states on each player signal and user action, and it reports start-up attempts, sessions and
 * errors to the status service. Each open is a coroutine stamped with a sequence number, so a
 * later open, a stop or the panel's destruction makes an earlier one return at its next wait.
 * After the first frame a session samples the player on a timer, and each sample feeds a watchdog
 * that reopens a stalled stream or gives up with a warning. Positions of films and series are
 * saved as they advance and deleted once the file really ends.
 */
#include "app/oynatici/oynatici_paneli.h"

#include "app/arayuz/tek_dugmeli_diyalog.h"
#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin.h"
#include "app/icerik/indirme_servisi.h"
#include "app/icerik/katalog_servisi.h"
#include "app/icerik/tekrar_izle.h"
#include "app/oynatici/mpv_adlari.h"
#include "app/oynatici/mpv_oynatici.h"
#include "app/oynatici/yasam_dongusu.h"
#include "app/veri/durum_servisi.h"
#include "app/veri/oynatici_secenekleri.h"
#include "app/veri/tercihler.h"
#include "platform/gorev.h"
#include "platform/kirpma.h"
#include "platform/uyandirici.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <qcoro/qcorotimer.h>

namespace zarvo {

using namespace std::chrono_literals;

// A result that several steps wait for: the backend probe of one failure, the options applied.
struct OrtakSonuc {
    // Empty until ver is called. Once it is set, bekle returns it at once and registers no waiter.
    std::optional<bool> deger;
    std::vector<Uyandirici*> bekleyenler;

    // The waiters are moved out with std::exchange before the loop, so the list is already empty
    // while they wake, and a waiter erasing itself afterwards never touches the vector being
    // walked.
    void ver(bool d) {
        deger = d;
        for (auto* u : std::exchange(bekleyenler, {})) {
            u->uyandir();
        }
    }
};

namespace {

// Waits for the result; none when it did not come within `sure` of the clock `saat`.
QCoro::Task<std::optional<bool>> bekle(std::shared_ptr<OrtakSonuc> sonuc, std::shared_ptr<Saat> saat = {},
                                       std::chrono::milliseconds sure = std::chrono::hours(1)) {
    // Already given: no wait and no registration.
    if (sonuc->deger) {
        co_return sonuc->deger;
    }
    Uyandirici uyandirici;
    // Without a clock no limit is set, so the wait ends only with ver or with the waker's own
    // 24-hour wait.
    std::unique_ptr<Zamanlayici> sinir;
    if (saat) {
        // The limit wakes the same waker that ver would. The value is still empty then, which the
        // caller reads as no answer.
        sinir = saat->zamanlayici([&uyandirici] { uyandirici.uyandir(); });
        sinir->baslat(sure);
    }
    // Registered by address: the waker lives in this coroutine frame, so it must be erased again
    // below before the frame ends.
    sonuc->bekleyenler.push_back(&uyandirici);
    co_await uyandirici.bekle(std::chrono::hours(24));
    // Needed when the limit woke the waker. After ver the list is already empty and this erase
    // finds nothing.
    std::erase(sonuc->bekleyenler, &uyandirici);
    // Empty when the limit or the 24-hour wait ended it first.
    co_return sonuc->deger;
}

// How near the position asked for the player's position must come to be taken as there: an
// exact seek lands on it, a seek to a key frame a little before.
constexpr auto hedefPayi = std::chrono::seconds(3);

// Films and series are the parts whose positions are read, saved and deleted; every other part
// starts from its beginning.
bool devamEdenBolum(Bolum bolum) {
    return bolum == Bolum::film || bolum == Bolum::dizi;
}

// A negative report clamps to zero before the conversion, so −0.5 s gives Sure{0}; the cast then
// truncates toward zero.
Sure saniyeden(double saniye) {
    return std::chrono::duration_cast<Sure>(std::chrono::duration<double>(std::max(0.0, saniye)));
}

double saniyeye(Sure sure) {
    return std::chrono::duration<double>(sure).count();
}

// A file the download service wrote into its own folder, and that exists.
bool indirilenDosyaMi(const QString& yol) {
    // No download service means no file counts as downloaded.
    const auto* servis = IndirmeServisi::su();
    if (!servis) {
        return false;
    }
    const QFileInfo dosya(yol);
    // The folder is resolved to its canonical path, which is empty when the folder does not exist.
    // An empty folder then refuses every file instead of matching on a bare slash.
    const QString klasor = QFileInfo(servis->dizin()).canonicalFilePath();
    // Canonical paths resolve links and "..", so a link leading outside is refused. The trailing
    // slash keeps a sibling folder whose name starts with the same text from matching.
    return dosya.isFile() && !klasor.isEmpty() &&
           dosya.canonicalFilePath().startsWith(klasor + QLatin1Char('/'));
}

} // namespace

// The panel's start-up attempt, with the backend probe started for it.
struct PanelDenemesi : AcilisDenemesi {
    using AcilisDenemesi::AcilisDenemesi;
    // Started by the first failure or check that needs it and then shared, so later needs of the
    // same attempt join that probe instead of starting another.
    std::shared_ptr<OrtakSonuc> yoklama;
};

// One process-wide set of the panels that play, keyed by address.
OynayanPaneller& OynayanPaneller::su() {
    static OynayanPaneller deger;
    return deger;
}

// Only a real change is stored and signalled, so listeners are not woken on every recomputation.
void OynayanPaneller::yayinla(QSet<quintptr> yeni) {
    if (yeni != _deger) {
        _deger = std::move(yeni);
        emit degisti();
    }
}

OynaticiPaneli::OynaticiPaneli(OynaticiGirdileri girdiler, QWidget* ebeveyn, PanelGorunumuKurucu gorunumKur,
                               OynaticiDuzeni duzen)
    : QWidget(ebeveyn), _g(std::move(girdiler)), _d(std::move(duzen)) {
    // A layout without a player factory gets an MpvOynatici built with the size it is handed.
    if (!_d.oynaticiKur) {
        _d.oynaticiKur = [](int arabellekMiB) {
            return std::make_unique<MpvOynatici>(arabellekMiB);
        };
    }
    if (!_d.saat) {
        // Without a clock, the wall clock is used.
        _d.saat = Saat::duvar();
    }
    // Gives the watchdog a reference time before any move has set one.
    _sonIlerleme = _simdi();
    // Every timer of the panel runs on its clock.
    auto& saat = *_d.saat;
    _devamZamanlayicisi = saat.zamanlayici([this] { devamSeridiniKapat(); });
    // Fires when the error window ends. The exchange takes the attempt, so a later _acilisVazgec
    // or _basla finds none and does not report it a second time.
    _acilisZamanlayicisi = saat.zamanlayici([this] {
        if (auto deneme = std::exchange(_acilis, nullptr)) {
            arkaPlandaCalistir(_acilisHatasiniYaz(std::move(deneme)));
        }
    });
    _ornekZamanlayicisi = saat.zamanlayici([this] { arkaPlandaCalistir(_ornekle()); });
    _acilisBekcisi = saat.zamanlayici([this] { _acilisaBak(); });
    // The mark clears itself after the time isaretGoster gave it.
    _isaretZamanlayicisi = saat.zamanlayici([this] {
        _isaret.clear();
        emit degisti();
    });
    _gizlemeZamanlayicisi = saat.zamanlayici([this] {
        // A button with the keyboard focus keeps them: the bar is where the keys are now.
        if (_gorunum && _gorunum->dugmelerOdakta()) {
            // Checked again three seconds later, for as long as the focus stays on the buttons.
            _gizlemeZamanlayicisi->baslat(3s);
            return;
        }
        _dugmelerGorunur = false;
        emit degisti();
    });
    // A plain QWidget paints its style-sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Its own background only: a sheet without a selector would paint every view inside black.
    setObjectName(QStringLiteral("oynaticiPaneli"));
    setStyleSheet(QStringLiteral("#oynaticiPaneli { background-color: black; }"));
    // Without preferences, the members' default fit and subtitle size stay.
    if (_g.ortam.tercihler) {
        _enBoy = enBoyKipiAddan(_g.ortam.tercihler->goruntuOrani());
        _altyaziBoyutu = altyaziBoyutuAddan(_g.ortam.tercihler->altyaziBoyutu());
    }
    // The player and the view exist before the lifecycle subscription is made.
    _oynaticiyiKur(gorunumKur);
    _abonelikler.push_back(connect(&UygulamaYasamDongusu::su(), &UygulamaYasamDongusu::degisti, this,
                                   &OynaticiPaneli::_yasamDegisti));
}

OynaticiPaneli::~OynaticiPaneli() {
    // Take-down, in order: the position (not awaited), the attempt, the session with its report
    // sent at once, the subscriptions, then the player (its picture first).
    arkaPlandaCalistir(_konumuKaydet());
    // The attempt ends before the session, so an open that never gave a frame is still reported,
    // either as abandoned or as a failure.
    _acilisVazgec();
    // true sends the session's report at once instead of leaving it queued.
    _oturumuBitir(true);
    _devamZamanlayicisi->durdur();
    _gizlemeZamanlayicisi->durdur();
    _isaretZamanlayicisi->durdur();
    _acilisBekcisi->durdur();
    // Disconnected by hand, so no player or lifecycle signal reaches the panel while its members
    // go.
    for (const auto& abonelik : _abonelikler) {
        disconnect(abonelik);
    }
    // Removed from the playing set here, because a panel being destroyed gets no later
    // _oynayanlariGuncelle call to do it.
    auto oynayanlar = OynayanPaneller::su().deger();
    oynayanlar.remove(quintptr(this));
    OynayanPaneller::su().yayinla(oynayanlar);
    // The view with the picture goes before the player.
    delete _gorunum;
    _oynatici.reset();
}

bool OynaticiPaneli::_gosteriliyor() const {
    // The panel counts as showing while it holds a player, which it does from construction until
    // the destructor resets it.
    return _oynatici != nullptr;
}

void OynaticiPaneli::_oynaticiyiKur(PanelGorunumuKurucu gorunumKur) {
    _oynatici = _d.oynaticiKur(_g.ortam.arabellekSaniye);
    // The player is given indirilenDosyaMi as its check for local files.
    _oynatici->yerelDosyaOnayiAta(indirilenDosyaMi);
    const auto secenekler =
        oynaticiSecenekleri(_g.ortam.durum ? _g.ortam.durum->oynaticiAyari() : SiraliMetinHaritasi{});
    _gorunum = gorunumKur(*this);
    // The picture is created inside the place the view offers, handed back to the view, and then
    // sized to the panel.
    _goruntu = _oynatici->goruntuOlustur(_gorunum->goruntuYeri());
    _gorunum->goruntuAta(_goruntu);
    _goruntuAyarla();
    // A fresh shared result is made before the writes start. kanaliAc waits on it, so no open
    // reaches the player before the options and the stored fit.
    _secenekler = std::make_shared<OrtakSonuc>();
    arkaPlandaCalistir(_secenekleriUygula(secenekler));

    auto* o = _oynatici.get();
    // Each connection is kept so the destructor can break it before the player goes.
    const auto abone = [&](auto sinyal, auto isleyici) {
        _abonelikler.push_back(connect(o, sinyal, this, isleyici));
    };
    abone(&Oynatici::gunlukIletisi, &OynaticiPaneli::_gunlukGeldi);
    abone(&Oynatici::hataIletisi, &OynaticiPaneli::_hataGeldi);
    abone(&Oynatici::oynamaDegisti, [this] { _oynayanlariGuncelle(); });
    abone(&Oynatici::bosta, [this] { _oynayanlariGuncelle(); });
    abone(&Oynatici::tamponDegisti, &OynaticiPaneli::_tamponDegisti);
    // A change of video size is taken as the first frame. _ilkKare ignores a width that is not
    // positive and any change after the start.
    abone(&Oynatici::videoBoyutuDegisti, &OynaticiPaneli::_ilkKare);
    abone(&Oynatici::konumDegisti, &OynaticiPaneli::_konumGeldi);
    // Stored through saniyeden, so a negative duration becomes zero.
    abone(&Oynatici::sureDegisti, [this](double saniye) { _sure = saniyeden(saniye); });
    abone(&Oynatici::dosyaSonu, &OynaticiPaneli::_dosyaSonu);
    abone(&Oynatici::dosyaYuklendi, &OynaticiPaneli::_akisAcildi);
    abone(&Oynatici::videoVarDegisti, [this] { _oynayanlariGuncelle(); });
}

QCoro::Task<> OynaticiPaneli::_secenekleriUygula(SiraliMetinHaritasi secenekler) {
    // Copied first, because it must still be given after the panel is gone; otherwise the waiters
    // on it would never wake.
    const auto bitti = _secenekler;
    QPointer self(this);
    for (const auto& [ad, deger] : secenekler) {
        // The video output and the decoder are the player's own.
        if (!self || ad == QLatin1String(mpv::videoCikisi) || ad == QLatin1String(mpv::donanimCozme)) {
            continue;
        }
        co_await _oynatici->yaz(ad, deger);
    }
    // The stored fit, after the backend's options, before the first open.
    if (self) {
        _enBoyuUygula();
    }
    // Given as true even when options were skipped because the panel went.
    bitti->ver(true);
}

void OynaticiPaneli::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    _goruntuAyarla();
}

void OynaticiPaneli::_goruntuAyarla() {
    if (_gorunum) {
        // The view always covers the whole panel, so a resize of the panel resizes the view and
        // its picture.
        _gorunum->setGeometry(rect());
    }
}

void OynaticiPaneli::girdileriAta(OynaticiGirdileri girdiler) {
    // Only a switch between windowed and full screen touches the buttons; any other change of the
    // inputs is just stored.
    const bool tamEkranOncesi = _g.tamEkranda;
    _g = std::move(girdiler);
    if (_g.tamEkranda == tamEkranOncesi) {
        return;
    }
    if (_g.tamEkranda) {
        // Entering full screen hides the bar at once. Leaving it shows the buttons, and
        // dugmeleriGoster starts no hide timer outside full screen.
        _gizlemeZamanlayicisi->durdur();
        _dugmelerGorunur = false;
    } else {
        dugmeleriGoster();
    }
    emit degisti();
}

void OynaticiPaneli::buyutIste() {
    if (_g.buyut) {
        _g.buyut();
    }
}

void OynaticiPaneli::kucultIste() {
    if (_g.kucult) {
        _g.kucult();
    }
}

void OynaticiPaneli::dugmeleriGoster() {
    // Each call restarts the 3 s hide countdown in full screen. In a window the timer is not
    // started, so the buttons stay shown.
    _gizlemeZamanlayicisi->durdur();
    if (_g.tamEkranda) {
        _gizlemeZamanlayicisi->baslat(3s);
    }
    // degisti is emitted only when the visibility changes.
    if (!_dugmelerGorunur) {
        _dugmelerGorunur = true;
        emit degisti();
    }
}

// True from the first frame on, through a stall, a reconnect and the end. False while empty, while
// opening and after a failure.
bool OynaticiPaneli::basladi() const {
    switch (_durum) {
    case OynatmaDurumu::oynuyor:
    case OynatmaDurumu::yenidenAciliyor:
    case OynatmaDurumu::kesildi:
    case OynatmaDurumu::bitti:
        return true;
    case OynatmaDurumu::bos:
    case OynatmaDurumu::aciliyor:
    case OynatmaDurumu::basarisiz:
        return false;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

namespace {

// Every allowed move; a pair not listed is refused.
struct Gecis {
    // The state the move starts from.
    OynatmaDurumu durum;
    OynatmaOlayi olay;
    OynatmaDurumu sonraki;
};

using D = OynatmaDurumu;
using O = OynatmaOlayi;

// Searched in order by sonrakiDurum, and each state and event pair appears once. For example,
// bitti with hata is absent, so an error after the end is refused and the state stays bitti.
constexpr Gecis gecisler[] = {
    // An open and a stop are taken in every state.
    {D::bos, O::acma, D::aciliyor},
    {D::aciliyor, O::acma, D::aciliyor},
    {D::oynuyor, O::acma, D::aciliyor},
    {D::yenidenAciliyor, O::acma, D::aciliyor},
    {D::kesildi, O::acma, D::aciliyor},
    {D::bitti, O::acma, D::aciliyor},
    {D::basarisiz, O::acma, D::aciliyor},
    {D::bos, O::durdurma, D::bos},
    {D::aciliyor, O::durdurma, D::bos},
    {D::oynuyor, O::durdurma, D::bos},
    {D::yenidenAciliyor, O::durdurma, D::bos},
    {D::kesildi, O::durdurma, D::bos},
    {D::bitti, O::durdurma, D::bos},
    {D::basarisiz, O::durdurma, D::bos},
    // The first frame, also when it follows an error within the attempt's window.
    {D::aciliyor, O::ilkKare, D::oynuyor},
    {D::basarisiz, O::ilkKare, D::oynuyor},
    {D::aciliyor, O::hata, D::basarisiz},
    {D::basarisiz, O::hata, D::basarisiz},
    {D::oynuyor, O::hata, D::kesildi},
    {D::yenidenAciliyor, O::hata, D::kesildi},
    {D::kesildi, O::hata, D::kesildi},
    {D::aciliyor, O::erkenSon, D::basarisiz},
    // The watchdog: an open without a first frame is tried again in place, a stream that stands
    // still is reopened, and either is given up with a warning.
    {D::aciliyor, O::yenidenAcma, D::aciliyor},
    {D::oynuyor, O::yenidenAcma, D::yenidenAciliyor},
    {D::yenidenAciliyor, O::yenidenAcildi, D::oynuyor},
    {D::aciliyor, O::vazgecme, D::basarisiz},
    {D::oynuyor, O::vazgecme, D::kesildi},
    // Closing the warning lets the watchdog act again; a stream that runs again needs none.
    {D::kesildi, O::uyariKapandi, D::oynuyor},
    {D::basarisiz, O::uyariKapandi, D::aciliyor},
    {D::kesildi, O::ilerleme, D::oynuyor},
    {D::oynuyor, O::son, D::bitti},
    {D::kesildi, O::son, D::bitti},
};

} // namespace

// An empty result means the move is refused. uyariyiKapat uses this to test a move without making
// it.
std::optional<OynatmaDurumu> sonrakiDurum(OynatmaDurumu durum, OynatmaOlayi olay) {
    for (const auto& g : gecisler) {
        if (g.durum == durum && g.olay == olay) {
            return g.sonraki;
        }
    }
    return std::nullopt;
}

// Returns false and changes nothing when the move is refused.
bool OynaticiPaneli::_olay(OynatmaOlayi olay) {
    const auto yeni = sonrakiDurum(_durum, olay);
    if (!yeni) {
#ifndef NDEBUG
        qDebug("player panel: event %d refused in state %d", int(olay), int(_durum));
#endif
        return false;
    }
    // The state changes before the side effects, so _oynayanlariGuncelle and the degisti listeners
    // already see the new one.
    const OynatmaDurumu eski = std::exchange(_durum, *yeni);
    switch (olay) {
    case OynatmaOlayi::acma:
        // A new open: what was measured and said of the one before goes.
        _oturumuBitir();
        _bildirilenHatalar.clear();
        _uyari.reset();
        _ilkKonum.reset();
        _hedef.reset();
        break;
    case OynatmaOlayi::ilkKare:
        _uyari.reset();
        // The session starts with the first frame. The yenidenAcildi move of a reopen keeps the
        // running session.
        _oturumBaslat();
        break;
    case OynatmaOlayi::durdurma:
        _acilisVazgec();
        _oturumuBitir();
        _uyari.reset();
        _hedef.reset();
        break;
    case OynatmaOlayi::vazgecme:
        // The warning is set whichever watched state gave up, but only a give-up while opening
        // also ends the attempt.
        _uyari = PanelUyarisi{Sozluk::su()->yayinKesildi()};
        if (eski == OynatmaDurumu::aciliyor) {
            // The attempt ends as one that never opened or gave no frame.
            _acilisVazgec();
        }
        break;
    case OynatmaOlayi::uyariKapandi:
        // The user asks for another try: the reopens counted so far are forgiven.
        _uyari.reset();
        _yenidenAcmalar.clear();
        break;
    case OynatmaOlayi::ilerleme:
        _uyari.reset();
        break;
    case OynatmaOlayi::hata:
    case OynatmaOlayi::erkenSon:
    case OynatmaOlayi::yenidenAcma:
    case OynatmaOlayi::yenidenAcildi:
    case OynatmaOlayi::son:
        break;
    }
    // The watchdog counts its time from every move into a watched state.
    _sonIlerleme = _simdi();
    // In aciliyor the first-frame limit restarts on every move, so a retry in place gets a full
    // ilkKareSiniri again. Any other state stops it.
    if (_durum == OynatmaDurumu::aciliyor) {
        _acilisBekcisi->baslat(_d.ilkKareSiniri);
    } else {
        _acilisBekcisi->durdur();
    }
    _oynayanlariGuncelle();
    emit degisti();
    return true;
}

// Recomputed from scratch on each call, so any signal can call it without keeping counts.
void OynaticiPaneli::_oynayanlariGuncelle() {
    auto oynayanlar = OynayanPaneller::su().deger();
    const bool etkin = _durum == OynatmaDurumu::aciliyor || _durum == OynatmaDurumu::oynuyor ||
                       _durum == OynatmaDurumu::yenidenAciliyor;
    // Counts as playing only in a watched state, with an entry, and with a player that plays and
    // reports yeniDosyada.
    const bool oynuyor = etkin && _kanal && _oynatici && _oynatici->oynuyor() && _oynatici->yeniDosyada();
    // The device is kept awake while playing unless the player answers a definite false for video.
    _uyanik.tut(oynuyor && _oynatici->videoVar() != false);
    // A local file never joins the set, even while it plays.
    if (oynuyor && _tur != OynatmaTuru::yerel) {
        oynayanlar.insert(quintptr(this));
    } else {
        oynayanlar.remove(quintptr(this));
    }
    OynayanPaneller::su().yayinla(std::move(oynayanlar));
}

QCoro::Task<> OynaticiPaneli::kanaliAc(Kanal kanal, bool bastan, std::optional<QList<Kanal>>) {
    // Picking the entry that plays does nothing but close a warning over it, unless catch-up
    // plays (back to live) or it does not play now (ended, failed, stopped): then it opens again.
    const bool oynatiyor = _durum == OynatmaDurumu::aciliyor || _durum == OynatmaDurumu::oynuyor ||
                           _durum == OynatmaDurumu::yenidenAciliyor;
    // Example: picking the live channel that is opening or playing, not in catch-up and not from
    // the start, returns here. The same channel after bitti or basarisiz falls through and opens
    // again.
    if (!bastan && oynatiyor && _kanal && _kanal->adres() == kanal.adres() && _tur != OynatmaTuru::tekrar) {
        if (_uyari) {
            uyariyiKapat();
        }
        co_return;
    }
    QPointer self(this);
    // Each open takes a new number, and every wait below is followed by gecerli. Another kanaliAc,
    // tekrarIzle, canliyaDon or durdurVeUnut raises _acmaSirasi, and then this open returns
    // without touching the panel.
    const quint64 sira = ++_acmaSirasi;
    const auto gecerli = [&] {
        return self && sira == _acmaSirasi;
    };
    // The attempt starts before the saves and waits below, so its measured time includes them.
    _acilisBaslat(kanal);
    // The previous entry's position is saved before _kanal and _konum are replaced below, since
    // _konumuKaydet reads both.
    co_await _konumuKaydet();
    if (!gecerli()) {
        co_return;
    }
    _oturumuBitir();
    _yenidenAcmalar.clear();
    // Waits until the options and the stored fit have been written.
    co_await bekle(_secenekler);
    if (!gecerli()) {
        co_return;
    }
    const QString listeKimligi = _g.ortam.liste.kimlik;
    YerelKatalog* katalog = _g.ortam.katalog ? &_g.ortam.katalog->yerelKatalog() : nullptr;
    std::optional<Izleme> kayit;
    // Only a resumable part that is not restarted from the beginning reads its record.
    if (!bastan && devamEdenBolum(kanal.bolum()) && katalog) {
        kayit = co_await katalog->izlemeOku(listeKimligi, kanal.adres());
        if (!gecerli()) {
            co_return;
        }
    }
    // A restart from the beginning deletes the record, so a later open does not resume it.
    if (bastan && katalog) {
        co_await katalog->izlemeSil(listeKimligi, kanal.adres());
        if (!gecerli()) {
            co_return;
        }
    }
    _basaSarilabilir = devamEdenBolum(kanal.bolum());
    const auto* indirmeler = IndirmeServisi::su();
    const auto yerelYol = indirmeler ? indirmeler->yerelYol(kanal.adres()) : std::nullopt;
    _kanal = kanal;
    _tekrarProgrami.reset();
    // A local copy decides first. Otherwise live and radio play as canli and every other part as
    // film.
    _tur = yerelYol                                                         ? OynatmaTuru::yerel
           : kanal.bolum() == Bolum::canli || kanal.bolum() == Bolum::radyo ? OynatmaTuru::canli
                                                                            : OynatmaTuru::film;
    _akis.clear();
    _devamKaydi = kayit;
    // The shown and the last saved position both start at the record's, so the first save waits
    // for 10 s of movement away from it.
    _konum = _kayitliKonum = kayit ? kayit->devamKonumu() : Sure{0};
    _sure = Sure{0};
    _devamZamanlayicisi->durdur();
    // The resume strip closes itself after devamSeridi.
    if (kayit) {
        _devamZamanlayicisi->baslat(_d.devamSeridi);
    }
    dugmeleriGoster();
    _acmaZamani = _simdi();
    // The acma move comes after the entry and positions are set and before the player opens, so
    // the first-frame limit covers the player's open.
    _olay(OynatmaOlayi::acma);
    // Kept so the watchdog's retry in _yenidenIste opens the same address and start.
    _acilanAdres = yerelYol.value_or(kanal.adres());
    _acilanBaslangic = kayit ? std::optional<double>(saniyeye(kayit->devamKonumu())) : std::nullopt;
    // The start is the record's position in seconds, or none for a fresh start.
    auto acma = _oynatici->ac(_acilanAdres, _acilanBaslangic);
    co_await std::move(acma);
    if (!gecerli()) {
        co_return;
    }
    _oynayanlariGuncelle();
    if (_g.ortam.tercihler) {
        // The last channel is stored only after the open returned and is still current.
        co_await _g.ortam.tercihler->sonKanaliYaz(listeKimligi, kanal.adres());
        if (!gecerli()) {
            co_return;
        }
    }
    // The guide is read last and only for live channels; see _akisiOku.
    co_await _akisiOku(kanal);
}

// Pauses first, then saves the position if the panel is still there.
QCoro::Task<> OynaticiPaneli::duraklat() {
    QPointer self(this);
    co_await _oynatici->duraklat(true);
    if (self) {
        co_await _konumuKaydet();
    }
}

QCoro::Task<> OynaticiPaneli::durdurVeUnut() {
    QPointer self(this);
    ++_acmaSirasi; // an open under way stops at its next wait
    _kanal.reset();
    _tekrarProgrami.reset();
    _devamKaydi.reset();
    _uyari.reset();
    _akis.clear();
    _acmaZamani.reset();
    // Position, saved position and duration all become zero.
    _konum = _kayitliKonum = _sure = Sure{0};
    _devamZamanlayicisi->durdur();
    // Stopping is taken in every state; the move ends the attempt and the session.
    _olay(OynatmaOlayi::durdurma);
    co_await _oynatici->durdur();
    if (self) {
        _oynayanlariGuncelle();
    }
}

void OynaticiPaneli::_yasamDegisti(YasamDurumu durum) {
    // inactive only saves the position. paused also ends the attempt and sends the session's
    // report at once. resumed starts a new session for a stream that had started and has none.
    switch (durum) {
    case YasamDurumu::inactive:
        arkaPlandaCalistir(_konumuKaydet());
        break;
    case YasamDurumu::paused:
        arkaPlandaCalistir(_konumuKaydet());
        _acilisVazgec();
        _oturumuBitir(true);
        break;
    case YasamDurumu::resumed:
        if (!_oturum && basladi() && _kanal) {
            _oturumBaslat();
        }
        break;
    }
}

void OynaticiPaneli::uyariyiKapat() {
    // The warning of a stream that does not play goes with its state, and the watchdog acts
    // again; a note over a stream that plays only goes.
    if (sonrakiDurum(_durum, OynatmaOlayi::uyariKapandi)) {
        _olay(OynatmaOlayi::uyariKapandi);
    } else if (_uyari) {
        _uyari.reset();
        emit degisti();
    }
}

void OynaticiPaneli::devamSeridiniKapat() {
    // Also called by its own timer; the stop covers a strip the user closed first.
    _devamZamanlayicisi->durdur();
    if (_devamKaydi) {
        _devamKaydi.reset();
        emit degisti();
    }
}

void OynaticiPaneli::enBoyAta(EnBoyKipi kip) {
    // The same fit writes nothing to the preferences or the player.
    if (kip == _enBoy) {
        return;
    }
    _enBoy = kip;
    if (_g.ortam.tercihler) {
        arkaPlandaCalistir(_g.ortam.tercihler->goruntuOraniYaz(enBoyKipiAdi(kip)));
    }
    _enBoyuUygula();
    emit degisti();
}

void OynaticiPaneli::_enBoyuUygula() {
    // Both writes are awaited in order. ger writes no to enBoyKorunur, kapla writes 1.0 to kirpma,
    // and any other fit writes yes and 0.0.
    arkaPlandaCalistir([](Oynatici& o, EnBoyKipi k) -> QCoro::Task<> {
        co_await o.yaz(mpv::enBoyKorunur, k == EnBoyKipi::ger ? "no" : "yes");
        co_await o.yaz(mpv::kirpma, k == EnBoyKipi::kapla ? "1.0" : "0.0");
    }(*_oynatici, _enBoy));
}

void OynaticiPaneli::altyaziBoyutuAta(AltyaziBoyutu boyut) {
    if (boyut == _altyaziBoyutu) {
        return;
    }
    // Only stored, saved and signalled here; nothing is written to the player in this method.
    _altyaziBoyutu = boyut;
    if (_g.ortam.tercihler) {
        arkaPlandaCalistir(_g.ortam.tercihler->altyaziBoyutuYaz(altyaziBoyutuAdi(boyut)));
    }
    emit degisti();
}

// ---- Start-up attempt ------------------------------------------------------------------------

void OynaticiPaneli::_acilisBaslat(const Kanal& kanal, const std::optional<QString>& adres) {
    // An attempt under way ends first and is reported as abandoned or as a failure.
    _acilisVazgec();
    const auto* indirmeler = IndirmeServisi::su();
    const bool yerel = indirmeler && indirmeler->yerelYol(kanal.adres());
    // A local file has no server address. Otherwise the address is the one given for catch-up, or
    // else the entry's.
    _acilis = std::make_shared<PanelDenemesi>(
        _simdi(), yerel ? QString() : sunucuAdresi(adres.value_or(kanal.adres())), bolumAdi(kanal.bolum()));
    // The network type stays empty on this platform.
}

void OynaticiPaneli::_akisAcildi() {
    _ilkKonum.reset();
    // Only the first stream opened within an attempt is recorded.
    if (_acilis && !_acilis->akisZamani()) {
        _acilis->akisAcildi(_simdi());
        // Radio gives no frame to wait for, so its attempt completes when the stream opens,
        // without the decoder reads.
        if (_kanal && _kanal->bolum() == Bolum::radyo) {
            arkaPlandaCalistir(_acilisTamam(std::exchange(_acilis, nullptr), false));
        }
    }
    _oynayanlariGuncelle();
}

QCoro::Task<> OynaticiPaneli::_acilisTamam(std::shared_ptr<PanelDenemesi> deneme, bool kare) {
    // The time is taken before the reads, so the awaits do not lengthen the measured open.
    const QDateTime simdi = _simdi();
    // Stops the error window, so a completed attempt is not later written as a failure.
    _acilisZamanlayicisi->durdur();
    QPointer self(this);
    QPointer<DurumServisi> durum = _g.ortam.durum;
    QString donanim, kodek;
    if (kare) {
        // The decoder is read only after a frame. The format is tried first, then the codec name's
        // first word: "h264 (main)" gives "h264".
        const auto d = co_await _oynatici->oku(mpv::donanimCozucu);
        if (d && self) {
            donanim = *d;
            auto v = co_await _oynatici->oku(mpv::videoBicimi);
            if (self && (!v || v->isEmpty())) {
                const auto c = co_await _oynatici->oku(mpv::videoKodegi);
                v = c ? std::optional<QString>(c->section(QLatin1Char(' '), 0, 0)) : std::nullopt;
            }
            kodek = v.value_or(QString());
        }
    }
    // The height is 0 when no frame came or the panel went.
    const int yukseklik = kare && self ? _oynatici->videoYuksekligi().value_or(0) : 0;
    const auto sonuc = deneme->ok(simdi, yukseklik, kare, kodek.toLower(), donanim);
    // ok may return nothing. A report goes only with a result and a status service that still
    // exists.
    if (sonuc && durum) {
        durum->performansBildir(QStringLiteral("acilis"), sonuc->first, sonuc->second);
    }
}

void OynaticiPaneli::_gunlukGeldi(const QString& metin) {
    // Only messages that are neither harmless, transient nor audio-output failures are kept with
    // the attempt.
    const QString temiz = metin.trimmed();
    if (_acilis && !temiz.isEmpty() && !oynaticiHatasiZararsiz(temiz) && !oynaticiHatasiGecici(temiz) &&
        !oynaticiSesCikisiHatasi(temiz)) {
        _acilis->ileti(temiz);
    }
}

void OynaticiPaneli::_hataGeldi(const QString& metin) {
    if (metin.isEmpty() || oynaticiHatasiZararsiz(metin)) {
        return;
    }
    // Counted once per open as the text that leaves the device, without any account in it.
    const QString temiz = gizliBilgiyiKirp(metin);
    // Each cleaned text is reported once per open, since the acma move clears the set.
    if (!_bildirilenHatalar.contains(temiz)) {
        _bildirilenHatalar.insert(temiz);
        if (_g.ortam.durum) {
            _g.ortam.durum->performansBildir(QStringLiteral("oynatici_hata"), 1, temiz);
        }
    }
    // A transient error changes no state; only the playing set is refreshed.
    if (oynaticiHatasiGecici(metin)) {
        _oynayanlariGuncelle();
        return;
    }
    // After the start, an audio-output failure is handled as the end of the file. Before the start
    // it falls through as a failure.
    if (oynaticiSesCikisiHatasi(metin) && basladi()) {
        // Without a sound device the picture plays on, silent; the library names the failure
        // only when it leaves the file, which then played to its end.
        _dosyaSonu();
        return;
    }
    // Recorded with the attempt first. The warning and probe follow only when there is an entry
    // and the hata move is taken; bos and bitti refuse it.
    _acilisHatasi(metin);
    if (_kanal && _olay(OynatmaOlayi::hata)) {
        arkaPlandaCalistir(_oynatmaHatasi());
    }
}

void OynaticiPaneli::_acilisHatasi(const QString& metin) {
    if (!_acilis) {
        return;
    }
    _acilis->hataGoruldu(_simdi(), metin);
    // The first error starts the window, and later errors neither restart nor extend it. A frame
    // within hataPenceresi still moves basarisiz to oynuyor.
    if (!_acilisZamanlayicisi->calisiyor()) {
        _acilisZamanlayicisi->baslat(_d.hataPenceresi);
    }
}

namespace {

// Without a status service the probe answers true at once.
std::shared_ptr<OrtakSonuc> yoklamaBaslat(DurumServisi* durum) {
    auto sonuc = std::make_shared<OrtakSonuc>();
    if (!durum) {
        sonuc->ver(true);
        return sonuc;
    }
    arkaPlandaCalistir([](std::shared_ptr<OrtakSonuc> s, DurumServisi* d) -> QCoro::Task<> {
        bool yanit = true; // a probe that fails to run counts as an answer
        try {
            yanit = co_await d->sunucuyuYokla();
        } catch (...) {
        }
        // ver runs even when the probe throws, so the waiters always wake.
        s->ver(yanit);
    }(sonuc, durum));
    return sonuc;
}

} // namespace

QCoro::Task<> OynaticiPaneli::_acilisHatasiniYaz(std::shared_ptr<PanelDenemesi> deneme) {
    QPointer<DurumServisi> durum = _g.ortam.durum;
    // Shares the attempt's probe with _sunucuYoklamasi, so a single probe serves both.
    if (!deneme->yoklama) {
        deneme->yoklama = yoklamaBaslat(_g.ortam.durum);
    }
    // The wait is limited to yoklamaSiniri on the panel's clock. An answer that did not come in
    // time counts as false.
    const auto yanit = co_await bekle(deneme->yoklama, _d.saat, _d.yoklamaSiniri);
    const auto sonuc = deneme->hata(yanit.value_or(false));
    if (sonuc && durum) {
        durum->performansBildir(QStringLiteral("acilis"), sonuc->first, sonuc->second);
    }
}

void OynaticiPaneli::_acilisVazgec() {
    // Taken, and the window stopped, in every case, so the error timer cannot fire later for an
    // attempt ended here.
    auto deneme = std::exchange(_acilis, nullptr);
    _acilisZamanlayicisi->durdur();
    if (!deneme) {
        return;
    }
    // Without an error seen, the attempt is abandoned at this moment. With one, it is written as a
    // failure after the probe.
    if (!deneme->ilkHata()) {
        const auto sonuc = deneme->vaz(_simdi());
        if (sonuc && _g.ortam.durum) {
            _g.ortam.durum->performansBildir(QStringLiteral("acilis"), sonuc->first, sonuc->second);
        }
    } else {
        arkaPlandaCalistir(_acilisHatasiniYaz(std::move(deneme)));
    }
}

QCoro::Task<bool> OynaticiPaneli::_sunucuYoklamasi() {
    std::shared_ptr<OrtakSonuc> yoklama;
    if (_acilis) {
        if (!_acilis->yoklama) {
            _acilis->yoklama = yoklamaBaslat(_g.ortam.durum);
        }
        yoklama = _acilis->yoklama;
    } else {
        // One probe at a time: a failure after another joins the one in flight.
        if (!_bosYoklama || _bosYoklama->deger) {
            _bosYoklama = yoklamaBaslat(_g.ortam.durum);
        }
        yoklama = _bosYoklama;
    }
    // No limit here. An empty result counts as the server being reachable.
    const auto yanit = co_await bekle(yoklama);
    co_return yanit.value_or(true);
}

QCoro::Task<> OynaticiPaneli::_oynatmaHatasi() {
    const auto metin = Sozluk::su();
    // The first warning shows at once, before the probe answers.
    const PanelUyarisi w1{metin->oynatilamadi() + QLatin1Char(' ') + metin->oynatilamadiOneri()};
    _uyari = w1;
    emit degisti();
    if (!_kanal) {
        co_return;
    }
    QPointer self(this);
    const bool yanit = co_await _sunucuYoklamasi();
    // If the warning changed during the probe, a newer state owns it and this answer is dropped.
    if (!self || _uyari != w1) {
        co_return;
    }
    // When the server answers, a hint is added that depends on whether downloads run. When it does
    // not, the connection warning replaces the text.
    if (yanit) {
        const auto* indirmeler = IndirmeServisi::su();
        _uyari =
            PanelUyarisi{w1.metin, indirmeler && indirmeler->calisiyor() ? metin->oynatilamadiIndirmeSuruyor()
                                                                         : metin->oynatilamadiBayisiz()};
    } else {
        _uyari = PanelUyarisi{metin->baglantiYok()};
    }
    emit degisti();
}

void OynaticiPaneli::_ilkKare() {
    const auto genislik = _oynatici->videoGenisligi();
    // Only the first positive width of an entry that has not started counts.
    if (!genislik || *genislik <= 0 || !_kanal || basladi()) {
        return;
    }
    _basla(true);
}

void OynaticiPaneli::_basla(bool kare) {
    // The attempt's decoder reads go before the session's first sample.
    if (auto deneme = std::exchange(_acilis, nullptr)) {
        arkaPlandaCalistir(_acilisTamam(std::move(deneme), kare));
    }
    // The session starts within this move, after the attempt's reads were launched.
    _olay(OynatmaOlayi::ilkKare);
    // _acmaZamani is set by kanaliAc, not by tekrarIzle or canliyaDon, and is reset here, so the
    // time to the frame is reported once per open.
    if (_acmaZamani) {
        if (_g.ortam.durum) {
            _g.ortam.durum->performansBildir(QStringLiteral("oynatma_ms"),
                                             std::max<qint64>(0, _acmaZamani->msecsTo(_simdi())),
                                             _kanal ? bolumAdi(_kanal->bolum()) : QString());
        }
        _acmaZamani.reset();
    }
    if (_g.ortam.durum) {
        arkaPlandaCalistir(_g.ortam.durum->oynatmaBildir());
    }
}

// ---- Session and watchdog ----------------------------------------------------------------------

void OynaticiPaneli::_oturumBaslat() {
    if (!_kanal) {
        return;
    }
    _oturum = std::make_shared<OturumOlcer>(bolumAdi(_kanal->bolum()), _simdi());
    _oturum->sunucu = _tur == OynatmaTuru::yerel ? QString() : sunucuAdresi(_kanal->adres());
    _sonZaman.reset();
    _sonIlerleme = _simdi();
    // Zero, so the catch-up check counts stall time from this session's start.
    _sonAcmaTakilmaMs = 0;
    // The sample timer starts with ornekAraligi, and a first sample runs at once.
    _ornekZamanlayicisi->baslat(_d.ornekAraligi, true);
    arkaPlandaCalistir(_ornekle());
}

QCoro::Task<> OynaticiPaneli::_ornekle() {
    // The session is captured, so a sample that outlives it, through a reopen or an end, is
    // checked against the current one below.
    auto oturum = _oturum;
    if (!oturum || !_oynatici) {
        co_return;
    }
    QPointer self(this);
    auto& o = *_oynatici;
    // In this order, each awaited: drops, decoder drops, buffered seconds, position, download
    // speed, video and audio bitrates.
    static constexpr const char* adlar[] = {mpv::kareDusmesi, mpv::cozucuKareDusmesi, mpv::onbellekSuresi,
                                            mpv::konum,       mpv::onbellekHizi,      mpv::videoBitHizi,
                                            mpv::sesBitHizi};
    std::array<std::optional<double>, std::size(adlar)> d;
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = co_await o.sayiOku(adlar[i]);
        if (!self) {
            co_return;
        }
    }
    const auto& [dusme, cozucuDusme, onbellek, konum, hiz, videoBit, sesBit] = d;
    // Frame rate, height and decoder are read once per session, until each has a value. The
    // negated test also catches NaN.
    if (!(oturum->kareHizi > 0)) {
        auto fps = co_await o.sayiOku(mpv::kapsayiciKareHizi);
        if (!self) {
            co_return;
        }
        if (!fps) {
            fps = co_await o.sayiOku(mpv::tahminiKareHizi);
            if (!self) {
                co_return;
            }
        }
        oturum->kareHizi = fps.value_or(0);
    }
    if (oturum->yukseklik < 1) {
        oturum->yukseklik = o.videoYuksekligi().value_or(0);
    }
    if (oturum->donanim.isEmpty()) {
        const auto donanim = co_await o.oku(mpv::donanimCozucu);
        if (!self) {
            co_return;
        }
        oturum->donanim = donanim.value_or(QString());
    }
    // If the session was replaced or ended during the reads, the sample is dropped.
    if (_oturum != oturum) {
        co_return;
    }
    std::optional<double> bitHizi;
    // The bitrate is the sum of whatever was reported: video 2 000 000 with no audio gives 2 000
    // 000. It is none when neither was reported.
    if (videoBit || sesBit) {
        bitHizi = videoBit.value_or(0) + sesBit.value_or(0);
    }
    oturum->hizOrnegi(hiz, bitHizi);
    if (dusme || cozucuDusme) {
        oturum->ornek(qint64(dusme.value_or(0) + cozucuDusme.value_or(0)), onbellek.value_or(0));
    }
    const QDateTime simdi = _simdi();
    // Progress means a position that differs from the last read. The first read only sets the
    // reference and never counts as playing again.
    if (konum && konum != _sonZaman) {
        const bool ilkOkuma = !_sonZaman;
        _sonZaman = konum;
        _sonIlerleme = simdi;
        // The stream the watchdog gave up on plays again: its warning goes.
        if (!ilkOkuma && _durum == OynatmaDurumu::kesildi && _oynatici->oynuyor()) {
            _olay(OynatmaOlayi::ilerleme);
        }
    }
    co_await _bekciyeBak(oturum, simdi);
}

QCoro::Task<> OynaticiPaneli::_bekciyeBak(std::shared_ptr<OturumOlcer> oturum, QDateTime simdi) {
    // It watches a live channel or a film from the network while it plays and is not paused; a
    // warning of a stream that stopped is a state of its own, in which it rests.
    if (!_kanal || _durum != OynatmaDurumu::oynuyor ||
        (_tur != OynatmaTuru::canli && _tur != OynatmaTuru::film) || !_oynatici->oynuyor()) {
        _sonIlerleme = simdi;
        co_return;
    }
    // Reopens older than yenidenAcmaPenceresi are forgotten, so bekciKarari sees only the count
    // within that window.
    std::erase_if(_yenidenAcmalar, [&](const QDateTime& t) {
        return std::chrono::milliseconds(t.msecsTo(simdi)) > yenidenAcmaPenceresi;
    });
    const auto takilma = oturum->takilmaSuresi(simdi);
    // While buffering, the time without progress is 0 and the stall time decides. Otherwise it is
    // the time since the last progress.
    const auto ilerlemesiz =
        oturum->takiliyor() ? 0ms : std::chrono::milliseconds(_sonIlerleme.msecsTo(simdi));
    switch (bekciKarari(int(_yenidenAcmalar.size()), ilerlemesiz, takilma)) {
    case BekciKarari::vazgec:
        _olay(OynatmaOlayi::vazgecme);
        break;
    case BekciKarari::yenidenAc:
        _yenidenAcmalar.push_back(simdi);
        co_await _yayiniYenidenAc(oturum);
        break;
    case BekciKarari::bekle:
        // While waiting, a live channel that has stalled long enough since the last reopen is
        // reopened to catch up. This reopen is not counted in _yenidenAcmalar.
        if (canliyaYetisilmeli(oturum->takilmaMs - _sonAcmaTakilmaMs, _kanal->bolum() == Bolum::canli,
                               oturum->takiliyor())) {
            co_await _yayiniYenidenAc(oturum);
        }
        break;
    }
}

QCoro::Task<> OynaticiPaneli::_yayiniYenidenAc(std::shared_ptr<OturumOlcer> oturum) {
    if (!_kanal) {
        co_return;
    }
    QPointer self(this);
    // oynuyor moves to yenidenAciliyor. The stall in progress ends, and the next catch-up counts
    // from this stall total.
    _olay(OynatmaOlayi::yenidenAcma);
    ++oturum->yenidenAcma;
    oturum->takilmaBitti(_simdi());
    oturum->sonDusmeSayaci.reset();
    _sonAcmaTakilmaMs = oturum->takilmaMs;
    // Cleared, so the first read after the reopen sets the reference again.
    _sonZaman.reset();
    _sonIlerleme = _simdi();
    isaretGoster(Sozluk::su()->yayinYenidenBaglaniyor(), _d.isaretSuresi);
    const bool canli = _kanal->bolum() == Bolum::canli;
    if (!canli) {
        // The film goes on where the user was, not where the stalled stream last said it was.
        _hedef = _konum;
        _hedefZamani = _simdi();
    }
    auto acma =
        _oynatici->ac(_kanal->adres(), canli ? std::nullopt : std::optional<double>(saniyeye(_konum)));
    co_await std::move(acma);
    // The state goes back to oynuyor only if nothing else moved it during the open.
    if (self && _durum == OynatmaDurumu::yenidenAciliyor) {
        _olay(OynatmaOlayi::yenidenAcildi);
    }
}

void OynaticiPaneli::_acilisaBak() {
    if (_durum != OynatmaDurumu::aciliyor || !_kanal || !_gosteriliyor()) {
        return;
    }
    // A paused open, a downloaded file and catch-up wait as the watchdog does for them.
    if (!_oynatici->oynuyor() || (_tur != OynatmaTuru::canli && _tur != OynatmaTuru::film)) {
        _acilisBekcisi->baslat(_d.ilkKareSiniri);
        return;
    }
    const QDateTime simdi = _simdi();
    std::erase_if(_yenidenAcmalar, [&](const QDateTime& t) {
        return std::chrono::milliseconds(t.msecsTo(simdi)) > yenidenAcmaPenceresi;
    });
    // Asks as though the full watchdog time passed with no progress and no stall. Any decision but
    // a reopen gives up.
    if (bekciKarari(int(_yenidenAcmalar.size()), bekciSuresi, 0ms) == BekciKarari::yenidenAc) {
        _yenidenAcmalar.push_back(simdi);
        _olay(OynatmaOlayi::yenidenAcma);
        isaretGoster(Sozluk::su()->yayinYenidenBaglaniyor(), _d.isaretSuresi);
        // The retry reuses the address and start of the last open.
        arkaPlandaCalistir(_yenidenIste());
    } else {
        _olay(OynatmaOlayi::vazgecme);
    }
}

QCoro::Task<> OynaticiPaneli::_yenidenIste() {
    auto acma = _oynatici->ac(_acilanAdres, _acilanBaslangic);
    co_await std::move(acma);
}

void OynaticiPaneli::_oturumuBitir(bool hemenGonder) {
    _ornekZamanlayicisi->durdur();
    // Taken out before reporting, so a second call finds no session.
    auto oturum = std::exchange(_oturum, nullptr);
    if (!oturum) {
        return;
    }
    const auto rapor = oturum->bitir(_simdi());
    if (!rapor || !_g.ortam.durum) {
        return;
    }
    _g.ortam.durum->performansBildir(QStringLiteral("takilma"), rapor->takilma, oturum->bolum);
    _g.ortam.durum->performansBildir(QStringLiteral("kare_dusme"), rapor->dakikadaDusme, rapor->donanim);
    _g.ortam.durum->performansBildir(QStringLiteral("oturum"), rapor->saniye, rapor->ek);
    if (hemenGonder) {
        _g.ortam.durum->performansHemenGonder();
    }
}

void OynaticiPaneli::_tamponDegisti(bool tamponda) {
    // Buffering without a session, before the start or during a reopen is not counted as a stall.
    if (!_oturum || !basladi() || _durum == OynatmaDurumu::yenidenAciliyor) {
        return;
    }
    if (tamponda) {
        _oturum->takilmaBasladi(_simdi());
    } else {
        _oturum->takilmaBitti(_simdi());
    }
    emit degisti();
}

void OynaticiPaneli::isaretGoster(const QString& metin, std::chrono::milliseconds sure) {
    _isaret = metin;
    _isaretZamanlayicisi->baslat(sure);
    emit degisti();
}

// ---- Guide, catch-up, resume and completion ----------------------------------------------------

QCoro::Task<> OynaticiPaneli::_akisiOku(Kanal kanal) {
    if (kanal.bolum() != Bolum::canli || !_g.ortam.katalog) {
        co_return;
    }
    QPointer self(this);
    auto akis = co_await _g.ortam.katalog->kanalAkisi(_g.ortam.liste, kanal);
    // The guide is kept only if the same channel is still shown when it arrives.
    if (self && _kanal && _kanal->kimlik() == kanal.kimlik()) {
        _akis = std::move(akis);
        emit degisti();
    }
}

std::optional<Program> OynaticiPaneli::suAnki() const {
    const QDateTime simdi = _simdi();
    for (const auto& program : _akis) {
        // Half-open interval: a programme ending exactly now is not the current one.
        if (program.baslangic <= simdi && program.bitis > simdi) {
            return program;
        }
    }
    return std::nullopt;
}

bool OynaticiPaneli::tekrarIzlenebilir(const Program& program) const {
    // Needs an archive of at least one day and a programme that has already ended.
    return _kanal && _kanal->arsivGun() > 0 && program.bitis < _simdi();
}

QCoro::Task<> OynaticiPaneli::tekrarIzle(Program program) {
    if (!_kanal) {
        co_return;
    }
    const Kanal kanal = *_kanal;
    const auto adres = TekrarIzle::adres(kanal, _g.ortam.liste, program.baslangic, program.sure(), _simdi());
    if (!adres) {
        _uyari = PanelUyarisi{Sozluk::su()->tekrarIzlemeYok()};
        emit degisti();
        co_return;
    }
    QPointer self(this);
    // A new open number, so a kanaliAc under way stops at its next wait.
    const quint64 sira = ++_acmaSirasi;
    _acilisBaslat(kanal, *adres);
    _tekrarProgrami = program;
    // Catch-up is not resumed: _konumuKaydet and _konumGeldi skip positions while _tekrarProgrami
    // is set.
    _tur = OynatmaTuru::tekrar;
    _olay(OynatmaOlayi::acma);
    _acilanAdres = *adres;
    _acilanBaslangic.reset();
    co_await _oynatici->ac(*adres);
    if (self && sira == _acmaSirasi) {
        _oynayanlariGuncelle();
    }
}

QCoro::Task<> OynaticiPaneli::canliyaDon() {
    if (!_kanal) {
        co_return;
    }
    const Kanal kanal = *_kanal;
    QPointer self(this);
    const quint64 sira = ++_acmaSirasi;
    _acilisBaslat(kanal);
    _tekrarProgrami.reset();
    _tur = OynatmaTuru::canli;
    _olay(OynatmaOlayi::acma);
    _acilanAdres = kanal.adres();
    _acilanBaslangic.reset();
    co_await _oynatici->ac(kanal.adres());
    if (self && sira == _acmaSirasi) {
        _oynayanlariGuncelle();
    }
}

QCoro::Task<> OynaticiPaneli::git(Sure hedef) {
    if (!_kanal) {
        co_return;
    }
    // The target is also the shown position until the player reaches it; see _konumGeldi.
    _hedef = _konum = std::max(Sure{0}, hedef);
    _hedefZamani = _simdi();
    emit konumDegisti();
    auto gitme = _oynatici->git(saniyeye(*_hedef));
    co_await std::move(gitme);
}

QCoro::Task<> OynaticiPaneli::bastanBaslat() {
    if (!_kanal) {
        co_return;
    }
    _devamKaydi.reset();
    emit degisti();
    auto acma = kanaliAc(*_kanal, true);
    co_await std::move(acma);
}

QCoro::Task<> OynaticiPaneli::_konumuKaydet() {
    // Nothing is saved for catch-up, for a part that is not resumed, for a finished file, or
    // without a catalog. A finished file's record is deleted instead.
    if (!_kanal || _tekrarProgrami || !devamEdenBolum(_kanal->bolum()) || _durum == OynatmaDurumu::bitti ||
        !_g.ortam.katalog) {
        co_return;
    }
    Izleme kayit = Izleme::kanaldan(*_kanal, _konum, _sure, _simdi());
    co_await _g.ortam.katalog->yerelKatalog().izlemeYaz(_g.ortam.liste.kimlik, std::move(kayit));
}

void OynaticiPaneli::_konumGeldi(double saniye) {
    // Example: reports of 0.0, 0.0, then 0.2 keep 0.0 as the first position and start at 0.2.
    if (_durum == OynatmaDurumu::aciliyor && _oynatici->videoVar() == false) {
        // A stream without picture has started once its time runs.
        if (!_ilkKonum) {
            _ilkKonum = saniye;
        } else if (saniye != *_ilkKonum) {
            _basla(false);
        }
    }
    const Sure yeni = saniyeden(saniye);
    if (_hedef) {
        // Until the player gets to the place asked for, what it says is the stream it leaves;
        // after the watchdog's time without getting there, it went elsewhere.
        if (std::chrono::abs(yeni - *_hedef) > hedefPayi &&
            std::chrono::milliseconds(_hedefZamani.msecsTo(_simdi())) < bekciSuresi) {
            return;
        }
        _hedef.reset();
    }
    _konum = yeni;
    emit konumDegisti();
    if (!_kanal || !devamEdenBolum(_kanal->bolum()) || _tekrarProgrami || _durum == OynatmaDurumu::bitti) {
        return;
    }
    // Saves once the position is 10 s or more from the last saved one, forward or back. From 100
    // s, a report of 109 s saves nothing, but 110 s or 90 s saves.
    if (std::abs(saniyeye(_konum) - saniyeye(_kayitliKonum)) >= 10.0) {
        _kayitliKonum = _konum;
        arkaPlandaCalistir(_konumuKaydet());
    }
}

QCoro::Task<> OynaticiPaneli::_izlemeyiSil() {
    if (_kanal && devamEdenBolum(_kanal->bolum()) && _g.ortam.katalog) {
        co_await _g.ortam.katalog->yerelKatalog().izlemeSil(_g.ortam.liste.kimlik, _kanal->adres());
    }
}

void OynaticiPaneli::_dosyaSonu() {
    if (!_kanal) {
        return;
    }
    if (!basladi()) {
        // It ended before anything of it played: it did not open.
        if (_olay(OynatmaOlayi::erkenSon)) {
            arkaPlandaCalistir(_oynatmaHatasi());
        }
        return;
    }
    if (_tur == OynatmaTuru::canli || (_tur == OynatmaTuru::film && !_sonunaGeldi())) {
        // A live server that closes its stream, or a film's stream cut short, leaves the picture
        // standing: a stall, which the watchdog ends by opening it again (the film where the
        // user was). Only a real end forgets the film's resume position.
        if (_oturum) {
            _oturum->takilmaBasladi(_simdi());
        }
        _oynayanlariGuncelle();
        return;
    }
    _tamamlandi();
}

// Example: a 3600 s duration gives a margin of 180 s, so 3420 s or later is the end. A 120 s
// duration gives 10 s, so 110 s or later. An unknown duration always counts as the end.
bool OynaticiPaneli::_sonunaGeldi() const {
    // The catalog keeps positions below 95 % of a known duration: past that, or in the last
    // seconds of a short one (whose last reported position may lag its end), it was watched.
    return _sure <= Sure{0} || _sure - _konum <= std::max<Sure>(_sure / 20, std::chrono::seconds(10));
}

void OynaticiPaneli::_tamamlandi() {
    // A refused move, such as a second end, does nothing more.
    if (!_olay(OynatmaOlayi::son)) {
        return;
    }
    arkaPlandaCalistir(_izlemeyiSil());
    if (_tur == OynatmaTuru::yerel) {
        // Only a downloaded file leads to the question about deleting its copy.
        arkaPlandaCalistir(_indirmeyiSilSor());
    }
}

QCoro::Task<> OynaticiPaneli::_indirmeyiSilSor() {
    auto* indirmeler = IndirmeServisi::su();
    if (!_kanal || !indirmeler) {
        co_return;
    }
    const Kanal kanal = *_kanal;
    QPointer self(this);
    QPointer<IndirmeServisi> servis = indirmeler;
    // The file is marked as watched before the question is asked.
    co_await indirmeler->izlendi(kanal.adres());
    if (!self || !servis) {
        co_return;
    }
    const auto metin = Sozluk::su();
    const bool sil =
        co_await ikiDugmeliSor(this, metin->indirmeSilSoru(), kanal.ad(), metin->kalsin(), metin->sil());
    if (!sil || !self || !servis) {
        co_return;
    }
    // The player lets go of the file first: an open file cannot be deleted everywhere.
    if (_kanal && _kanal->adres() == kanal.adres()) {
        co_await durdurVeUnut();
    }
    // Checked again, since the service may have gone while the player stopped.
    if (servis) {
        co_await servis->sil(kanal.adres());
    }
}

} // namespace zarvo
