/*
 * Builds the three PIN cards of the settings screen on one shared frame: PinKarti lays out an icon
 * and title, a muted explanation, a body column (_govde) that each card fills, a stretch, and a
 * button column that _dugme appends to. Each card's yenile reads every text from the current
 * Sozluk dictionary, so calling it again re-applies the language; PinDegeri and BayiDevri also
 * rerun their yenile on DurumServisi::degisti. Clicks start coroutines through arkaPlandaCalistir,
 * and _pinDegistir, _sifirlamaIste, _belirle and _uret keep a QPointer to the card and stop
 * touching it if it was destroyed during an await.
 */
#include "app/ekran/pin_ayarlari.h"

#include "app/arayuz/bicimler.h"
#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/bildirim.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/dil/sozluk.h"
#include "app/ekran/pin_diyalogu.h"
#include "app/ortak/sistem_arayuzu.h"
#include "app/veri/durum_servisi.h"
#include "app/veri/tercihler.h"
#include "platform/gorev.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo {

namespace {

// The status record's view of the device; without a record yet a provider counts as managing it.
bool bayiVar(const DurumServisi& durum) {
    // With no status record yet this returns true, so the parental card shows the reset button and
    // the transfer card uses the provider texts until a record says otherwise.
    return !durum.durum() || durum.durum()->bayiVar;
}

// The families are tried in order, so a platform without Menlo falls back to another monospace
// face; the spacing is in absolute pixels, and callers pass wider spacing for the larger dialog
// PIN.
QFont pinYazisi(int boyut, qreal aralik) {
    QFont f(QStringLiteral("Menlo"));
    f.setStyleHint(QFont::Monospace);
    f.setFamilies({QStringLiteral("Menlo"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    f.setPixelSize(boyut);
    f.setWeight(QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, aralik);
    return f;
}

// The PIN on a dark rounded box.
QLabel* pinKutusu(const QString& pin, const QFont& yazi, QWidget* ust) {
    auto* e = new QLabel(ust);
    e->setObjectName(QStringLiteral("pin"));
    e->setTextFormat(Qt::PlainText);
    e->setText(pin);
    e->setFont(yazi);
    e->setAlignment(Qt::AlignCenter);
    // The mask drops the alpha byte and the value is written as six zero-padded lowercase hex
    // digits, e.g. a value of 0xFF0A0B0C gives "#0a0b0c", which the style sheet reads as an opaque
    // colour.
    e->setStyleSheet(QStringLiteral("background: #%1; border-radius: 10px; padding: 10px 14px;")
                         .arg(renk::zemin & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    return e;
}

void goster(QWidget* kart, const QString& metin) {
    Bildirim::goster(kart, metin);
}

} // namespace

QString devirSuresiMetni(const Metin& metin, const std::optional<QDateTime>& bitis, const QDateTime& simdi) {
    // A missing deadline, or one at or before `simdi`, gives the short-time text. Otherwise the
    // minutes are whole minutes rounded down: a deadline 150 seconds ahead gives 2, and one 59
    // seconds ahead gives 0.
    if (!bitis || *bitis <= simdi) {
        return metin.devirKisaSure();
    }
    return metin.devirGecerli(saatYazisi(*bitis), simdi.secsTo(*bitis) / 60);
}

// ---- the card ----

PinKarti::PinKarti(const QString& simge, QWidget* ust) : QFrame(ust) {
    kartYap(this);
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(16, 14, 16, 14);
    dikey->setSpacing(8);
    auto* ustSatir = new QHBoxLayout;
    ustSatir->setSpacing(8);
    ustSatir->addWidget(new SimgeGorunumu(simge, 22, QColor::fromRgba(renk::vurgu), this), 0, Qt::AlignTop);
    QFont f = yaziTipi(YaziStili::baslikKucuk);
    f.setWeight(QFont::DemiBold);
    _baslik = new SatirSinirliEtiket(f, QColor::fromRgba(renk::yazi), this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    ustSatir->addWidget(_baslik, 1);
    dikey->addLayout(ustSatir);
    _aciklama = solukYazi(QString(), 12.5, this);
    _aciklama->setObjectName(QStringLiteral("aciklama"));
    dikey->addWidget(_aciklama);
    _govde = new QVBoxLayout;
    _govde->setSpacing(6);
    dikey->addLayout(_govde);
    // The stretch sits between the body and the buttons, so on a card taller than its content the
    // buttons keep to the bottom edge.
    dikey->addStretch();
    _dugmeler = new QVBoxLayout;
    _dugmeler->setSpacing(8);
    dikey->addLayout(_dugmeler);
}

// Buttons stack in the order this is called, and the object name `ad` is the only handle other
// code has on them; their text is set later in each card's yenile.
QPushButton* PinKarti::_dugme(const QString& ad, const QString& simge) {
    auto* d = new QPushButton(this);
    d->setObjectName(ad);
    d->setIcon(zarvo::simge(simge, QColor::fromRgba(renk::yazi)));
    d->setFont(pikselYazisi(13));
    _dugmeler->addWidget(d);
    return d;
}

// ---- the parental PIN ----

PinBolumu::PinBolumu(Tercihler& tercihler, DurumServisi& durum, std::function<void()> degisince, QWidget* ust)
    : PinKarti(QStringLiteral("lock"), ust), _tercihler(tercihler), _durum(durum),
      _degisince(std::move(degisince)) {
    _unuttum = solukYazi(QString(), 11, this);
    _govde->addWidget(_unuttum);
    _degistir = _dugme(QStringLiteral("pinDegistir"), QStringLiteral("vpn_key"));
    _sifirla = _dugme(QStringLiteral("pinSifirla"), QStringLiteral("support_agent"));
    // The lambdas only start the coroutines, and arkaPlandaCalistir runs them without the click
    // handler waiting on them.
    connect(_degistir, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(_pinDegistir()); });
    connect(_sifirla, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(_sifirlamaIste()); });
    // yenile runs last because it writes to _unuttum, _degistir and _sifirla, which must exist by
    // then.
    yenile();
}

void PinBolumu::yenile() {
    const auto m = Sozluk::su();
    _baslik->metinAta(m->yetiskinPinBaslik());
    const QString varsayilan = varsayilanYetiskinPini();
    _aciklama->setText(_tercihler.pin() == varsayilan ? m->yetiskinPinVarsayilan(varsayilan)
                                                      : m->yetiskinPinTanimli());
    _unuttum->setText(m->pinUnuttum());
    _degistir->setText(m->pinDegistirDugmesi());
    _sifirla->setText(m->pinSifirlamaIste());
    // This card does not listen to DurumServisi itself, so the reset button shows or hides only
    // when yenile is called again.
    _sifirla->setVisible(bayiVar(_durum));
}

QCoro::Task<> PinBolumu::_pinDegistir() {
    // The dialog is a child of this card, so destroying the card during the await also destroys
    // the dialog; the QPointer then reads null, both field texts come back empty, and deleting a
    // null pointer does nothing.
    const QPointer self(this);
    const auto m = Sozluk::su();
    QPointer<PinDiyalogu> diyalog = new PinDiyalogu(this, m->pinDegistirDugmesi(), m->kaydet());
    diyalog->alanEkle(m->cihazPinMevcut(), true, true);
    diyalog->alanEkle(m->pinYeniAlan(), true, true);
    auto soru = diyalog->sor();
    // The dialog is deleted right after the answer, so both field texts are copied out first.
    const bool evet = co_await soru;
    const QString mevcut = diyalog ? diyalog->metin(0) : QString();
    const QString yeni = diyalog ? diyalog->metin(1) : QString();
    delete diyalog.data();
    if (!evet || !self) {
        co_return;
    }
    // The current PIN is checked before the length of the new one, so a wrong current PIN is
    // always the reported error even when the new PIN is too short.
    if (!_tercihler.pinDogruMu(mevcut)) {
        goster(this, m->pinMevcutYanlis());
        co_return;
    }
    // The dialog fields take at most six characters, so a new PIN of four to six characters passes
    // this check.
    if (yeni.size() < 4) {
        goster(this, m->pinEnAzDortHane());
        co_return;
    }
    try {
        // The card can be destroyed while the PIN is being written, so self is checked again
        // before the callback and the notice.
        co_await _tercihler.pinYaz(yeni);
    } catch (...) {
        // The secure store refused it: the old PIN stays, and the user hears so.
        if (self) {
            goster(this, m->islemTamamlanamadi());
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    // The callback runs only after the write has succeeded and only while this card still exists.
    if (_degisince) {
        _degisince();
    }
    goster(this, m->pinDegistirildi());
}

QCoro::Task<> PinBolumu::_sifirlamaIste() {
    const QPointer self(this);
    bool istendi = false;
    try {
        // A thrown error is reported the same way as a backend answer of false.
        istendi = co_await _durum.yetiskinPinIstekGonder();
    } catch (...) {
        istendi = false;
    }
    if (self) {
        const auto m = Sozluk::su();
        goster(this, istendi ? m->pinSifirlamaIstendi() : m->islemTamamlanamadi());
    }
}

// ---- the device PIN ----

PinDegeri::PinDegeri(DurumServisi& durum, QWidget* ust) : QWidget(ust), _durum(durum) {
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    _pin = pinKutusu(QString(), pinYazisi(20, 5), this);
    _bilgi = new QLabel(this);
    _bilgi->setObjectName(QStringLiteral("bilgi"));
    _bilgi->setTextFormat(Qt::PlainText);
    _bilgi->setWordWrap(true);
    dikey->addWidget(_pin);
    dikey->addWidget(_bilgi);
    connect(&_durum, &DurumServisi::degisti, this, &PinDegeri::yenile);
    yenile();
}

void PinDegeri::yenile() {
    const auto& d = _durum.durum();
    // Without a record the PIN is empty. An empty PIN hides the box and shows the information line
    // instead, and pinVar decides whether that line says a PIN exists but is not shown or that
    // there is none.
    const QString pin = d ? d->pin : QString();
    _pin->setText(pin);
    _pin->setVisible(!pin.isEmpty());
    const auto m = Sozluk::su();
    _bilgi->setText(d && d->pinVar ? m->cihazPinGorunmuyor() : m->cihazPinYok());
    _bilgi->setVisible(pin.isEmpty());
}

CihazPini::CihazPini(DurumServisi& durum, QWidget* ust)
    : PinKarti(QStringLiteral("shield"), ust), _durum(durum) {
    _mevcut = solukYazi(QString(), 11, this);
    _govde->addWidget(_mevcut);
    // PinDegeri follows DurumServisi::degisti itself, so the shown value updates without this
    // card's yenile; yenile still calls it so a language change reaches its text.
    _deger = new PinDegeri(_durum, this);
    _govde->addWidget(_deger);
    _degistir = _dugme(QStringLiteral("cihazPinDegistir"), QStringLiteral("password"));
    connect(_degistir, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(_belirle()); });
    yenile();
}

void CihazPini::yenile() {
    const auto m = Sozluk::su();
    _baslik->metinAta(m->cihazPinBaslik());
    _aciklama->setText(m->cihazPinAciklama());
    _mevcut->setText(m->cihazPinMevcut());
    _degistir->setText(m->cihazPinDegistir());
    _deger->yenile();
}

// While busy the button cannot start a second request, and its icon spins in place.
void CihazPini::_mesgulAta(bool mesgul) {
    _mesgul = mesgul;
    _degistir->setEnabled(!mesgul);
    simgeYerindeDonen(_degistir, mesgul);
}

QCoro::Task<> CihazPini::_belirle() {
    const QPointer self(this);
    const auto m = Sozluk::su();
    QPointer<PinDiyalogu> diyalog = new PinDiyalogu(this, m->cihazPinBaslik(), m->kaydet());
    diyalog->aciklamaEkle(m->cihazPinPencereAciklama());
    // The new device PIN field takes only digits and stays unmasked, so the user can read what
    // they type.
    diyalog->alanEkle(m->cihazPinYeniAlan(), true, false);
    auto soru = diyalog->sor();
    const bool evet = co_await soru;
    const QString pin = diyalog ? diyalog->metin(0) : QString();
    delete diyalog.data();
    if (!evet || !self) {
        co_return;
    }
    // The field holds at most six characters, so only a PIN of exactly six passes.
    if (pin.size() < 6) {
        goster(this, m->pinAltiHane());
        co_return;
    }
    _mesgulAta(true);
    std::optional<QString> sonuc;
    try {
        sonuc = co_await _durum.cihazPiniBelirle(pin);
    } catch (...) {
        // A thrown error becomes the failure text, so every path ends in one notice.
        sonuc = m->islemTamamlanamadi();
    }
    if (!self) {
        co_return;
    }
    _mesgulAta(false);
    // An empty result means success and shows the saved text; otherwise the returned text is shown
    // as is.
    goster(this, sonuc.value_or(m->cihazPinKaydedildi()));
}

// ---- the transfer PIN ----

namespace {

// The new transfer PIN, how long it holds, and a copy button.
class DevirPenceresi : public SoruDiyalogu {
public:
    DevirPenceresi(QWidget* ust, SistemArayuzu& sistem, const QString& pin,
                   const std::optional<QDateTime>& bitis)
        : SoruDiyalogu(ust) {
        const auto m = Sozluk::su();
        setWindowTitle(m->devirPinBaslik());
        setMinimumWidth(380);
        auto* dikey = new QVBoxLayout(this);
        dikey->setContentsMargins(24, 20, 24, 16);
        dikey->setSpacing(14);
        auto* ustSatir = new QHBoxLayout;
        ustSatir->setSpacing(8);
        ustSatir->addWidget(
            new SimgeGorunumu(QStringLiteral("swap_horiz"), 22, QColor::fromRgba(renk::vurgu), this));
        auto* baslik = new QLabel(this);
        baslik->setTextFormat(Qt::PlainText);
        baslik->setText(m->devirPinBaslik());
        baslik->setFont(yaziTipi(YaziStili::baslikOrta));
        ustSatir->addWidget(baslik, 1);
        dikey->addLayout(ustSatir);
        dikey->addWidget(pinKutusu(pin, pinYazisi(30, 8), this));
        // The remaining time is computed once, when the window opens, and does not count down
        // while the window stays open.
        auto* sure = solukYazi(devirSuresiMetni(*m, bitis, QDateTime::currentDateTime()), 13, this);
        sure->setObjectName(QStringLiteral("sure"));
        sure->setAlignment(Qt::AlignCenter);
        dikey->addWidget(sure);
        auto* dugmeler = new QHBoxLayout;
        dugmeler->addStretch();
        auto* kopyala = new QPushButton(m->kopyala(), this);
        kopyala->setObjectName(QStringLiteral("kopyala"));
        auto* tamam = new QPushButton(m->tamam(), this);
        tamam->setObjectName(QStringLiteral("tamam"));
        for (QPushButton* d : {kopyala, tamam}) {
            dugmeTuruVer(d, DugmeTuru::metin);
            dugmeler->addWidget(d);
        }
        connect(kopyala, &QPushButton::clicked, this, [this, &sistem, pin] {
            // The coroutine lambda takes its inputs as parameters, not captures: parameters are
            // copied into the coroutine frame, while a lambda's captures die with the temporary
            // lambda once the coroutine suspends. The window closes with true only after the
            // clipboard write, and only if it still exists.
            arkaPlandaCalistir(
                [](QPointer<DevirPenceresi> pencere, SistemArayuzu& s, QString p) -> QCoro::Task<> {
                    auto yazma = s.panoyaYaz(p);
                    co_await yazma;
                    if (pencere) {
                        pencere->evet();
                    }
                }(this, sistem, pin));
        });
        connect(tamam, &QPushButton::clicked, this, &SoruDiyalogu::evet);
        dikey->addLayout(dugmeler);
    }
};

} // namespace

BayiDevri::BayiDevri(DurumServisi& durum, SistemArayuzu& sistem, QWidget* ust)
    : PinKarti(QStringLiteral("swap_horiz"), ust), _durum(durum), _sistem(sistem) {
    _uretDugmesi = _dugme(QStringLiteral("devirPinUret"), QStringLiteral("swap_horiz"));
    connect(_uretDugmesi, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(_uret()); });
    connect(&_durum, &DurumServisi::degisti, this, &BayiDevri::yenile);
    yenile();
}

void BayiDevri::yenile() {
    const auto m = Sozluk::su();
    const bool bayi = bayiVar(_durum);
    _baslik->metinAta(bayi ? m->bayiDevriBaslik() : m->bayiDevriBaslikKendi());
    _aciklama->setText(bayi ? m->bayiDevriAciklama() : m->bayiDevriAciklamaKendi());
    _uretDugmesi->setText(m->devirPinUret());
    // The button's state comes from _mesgul, so a status change during generation that calls
    // yenile does not enable the button again early.
    _uretDugmesi->setEnabled(!_mesgul);
}

QCoro::Task<> BayiDevri::_uret() {
    const QPointer self(this);
    // The busy state ends before any window opens, so the button is enabled again while the PIN
    // window is showing.
    _mesgul = true;
    _uretDugmesi->setEnabled(false);
    std::optional<DevirPini> devir;
    bool basarisiz = false;
    try {
        devir = co_await _durum.devirPiniUret();
    } catch (...) {
        basarisiz = true;
    }
    if (!self) {
        co_return;
    }
    _mesgul = false;
    _uretDugmesi->setEnabled(true);
    const auto m = Sozluk::su();
    if (basarisiz) {
        goster(this, m->islemTamamlanamadi());
    } else if (!devir || devir->pin.isEmpty()) {
        goster(this, m->devirPinUretilemedi());
    } else {
        co_await _pinPenceresi(devir->pin, devir->bitis);
    }
}

QCoro::Task<> BayiDevri::_pinPenceresi(QString pin, std::optional<QDateTime> bitis) {
    QPointer<DevirPenceresi> pencere = new DevirPenceresi(this, _sistem, pin, bitis);
    auto soru = pencere->sor();
    co_await soru;
    // The window is a child of this card; if the card is destroyed first, the QPointer is null and
    // this delete does nothing.
    delete pencere.data();
}

} // namespace zarvo
