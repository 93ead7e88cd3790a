/*
 * Holds the user's settings in fields loaded from the TercihDeposu that `yukle` opens through the
 * given opener, and the PIN from the secure store. Most setters change the field first, store it
 * when a depot is open, then emit `degisti`. The subtitle size and aspect store only a changed
 * value and emit nothing. The last channel is written straight to the depot as a list id and an
 * address digest. `pinDogruMu` depends on `_pinOkundu`, which only a successful secure-store read
 * or write sets.
 */
#include "app/veri/tercihler.h"

#include "app/dil/derleme_ayarlari.h"

#include <QCryptographicHash>

namespace zarvo {

namespace {

const QString sonKanaliOynatAnahtari = QStringLiteral("ayar_son_kanali_oynat");
const QString kategoriIcindeAraAnahtari = QStringLiteral("ayar_kategori_icinde_ara");
const QString yetiskinKilidiAnahtari = QStringLiteral("ayar_yetiskin_kilidi");
const QString dilAnahtari = QStringLiteral("ayar_dil");
const QString izlenenSilGunAnahtari = QStringLiteral("ayar_izlenen_sil_gun");
const QString altyaziBoyutuAnahtari = QStringLiteral("ayar_altyazi_boyutu");
const QString goruntuOraniAnahtari = QStringLiteral("ayar_goruntu_orani");
const QString pinAnahtari = QStringLiteral("ayar_pin");
const QString sonKanalListesiAnahtari = QStringLiteral("son_kanal_listesi");
const QString sonKanalAdresiAnahtari = QStringLiteral("son_kanal_adresi");

} // namespace

Tercihler::Tercihler(std::shared_ptr<GuvenliDepo> guvenli, DepoAcici depoAcici)
    : _guvenli(std::move(guvenli)), _depoAcici(std::move(depoAcici)) {}

std::shared_ptr<TercihDeposu> Tercihler::varsayilanDepo() {
    return std::make_shared<TercihDeposu>();
}

QCoro::Task<> Tercihler::yukle() {
    // The opener runs on each load, and a later load replaces the depot held before; a missing or
    // malformed value falls back to the same default as the field's initialiser.
    _depo = _depoAcici();
    _acilistaSonKanal = _depo->mantik(sonKanaliOynatAnahtari).value_or(false);
    _kategoriIcindeArama = _depo->mantik(kategoriIcindeAraAnahtari).value_or(false);
    _yetiskinKilidi = _depo->mantik(yetiskinKilidiAnahtari).value_or(false);
    _dil = _depo->metin(dilAnahtari);
    _izlenenSilGun = _depo->tamsayi(izlenenSilGunAnahtari).value_or(0);
    _altyaziBoyutu = _depo->metin(altyaziBoyutuAnahtari).value_or(QStringLiteral("orta"));
    _goruntuOrani = _depo->metin(goruntuOraniAnahtari).value_or(QStringLiteral("orijinal"));
    // A read that throws GuvenliDepoHatasi clears both the PIN and `_pinOkundu`, so `pin()` gives
    // the default while `pinDogruMu` refuses every text; any other exception leaves the coroutine
    // before `degisti`.
    try {
        _pin = co_await _guvenli->oku(pinAnahtari);
        _pinOkundu = true;
    } catch (const GuvenliDepoHatasi&) {
        _pin.reset();
        _pinOkundu = false;
    }
    emit degisti();
}

void Tercihler::yazVeBildir(const QString& anahtar, const QVariant& deger) {
    if (_depo) {
        // If yaz throws TercihYazmaHatasi, the field already holds the new value but `degisti` is
        // not emitted.
        _depo->yaz(anahtar, deger);
    }
    emit degisti();
}

QCoro::Task<> Tercihler::acilistaSonKanalYaz(bool deger) {
    _acilistaSonKanal = deger;
    yazVeBildir(sonKanaliOynatAnahtari, deger);
    co_return;
}

QCoro::Task<> Tercihler::kategoriIcindeAramaYaz(bool deger) {
    _kategoriIcindeArama = deger;
    yazVeBildir(kategoriIcindeAraAnahtari, deger);
    co_return;
}

QCoro::Task<> Tercihler::yetiskinKilidiYaz(bool deger) {
    _yetiskinKilidi = deger;
    yazVeBildir(yetiskinKilidiAnahtari, deger);
    co_return;
}

QCoro::Task<> Tercihler::izlenenSilGunYaz(qint64 gun) {
    _izlenenSilGun = gun;
    // The qint64 goes into a QVariant and is stored as its decimal text, which `tamsayi` parses on
    // the next load.
    yazVeBildir(izlenenSilGunAnahtari, gun);
    co_return;
}

QCoro::Task<> Tercihler::dilYaz(std::optional<QString> kod) {
    _dil = kod;
    if (_depo) {
        if (kod) {
            _depo->yaz(dilAnahtari, *kod);
        } else {
            _depo->sil(dilAnahtari);
        }
    }
    emit degisti();
    co_return;
}

void Tercihler::sessizceYaz(QString& alan, const QString& anahtar, const QString& deger) {
    // An equal value returns early, so repeating the same value never touches the file.
    if (deger == alan) {
        return;
    }
    alan = deger;
    if (_depo) {
        _depo->yaz(anahtar, deger);
    }
}

QCoro::Task<> Tercihler::altyaziBoyutuYaz(QString deger) {
    sessizceYaz(_altyaziBoyutu, altyaziBoyutuAnahtari, deger);
    co_return;
}

QCoro::Task<> Tercihler::goruntuOraniYaz(QString deger) {
    sessizceYaz(_goruntuOrani, goruntuOraniAnahtari, deger);
    co_return;
}

QString Tercihler::pin() const {
    return _pin.value_or(varsayilanYetiskinPini());
}

QCoro::Task<> Tercihler::pinYaz(QString pin) {
    // The in-memory copy changes only once the store holds the new PIN; from then on it is the
    // stored PIN, also after a failed read (the backend's reset writes the default this way).
    if (_depo) {
        // If this write throws, `_pin` and `_pinOkundu` keep their old values and nothing is
        // emitted. Without a depot (before `yukle`) only the memory copy changes and `_pinOkundu`
        // keeps its value.
        co_await _guvenli->yaz(pinAnahtari, pin);
        _pinOkundu = true;
    }
    _pin = pin;
    emit degisti();
}

bool Tercihler::pinDogruMu(const QString& metin) const {
    // Example: before `yukle`, `_pin` is none and `pin()` returns the default, yet the default
    // itself gets false here because `_pinOkundu` is still false.
    return _pinOkundu && metin == pin();
}

namespace {

// An address as it is kept in the plain preferences: its SHA-256 digest in hex, since a panel
// stream address carries the account.
QString adresOzeti(const QString& adres) {
    // Example: any address becomes 64 lower-case hex characters (32 digest bytes), whatever its
    // length.
    return QString::fromLatin1(QCryptographicHash::hash(adres.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

QCoro::Task<> Tercihler::sonKanaliYaz(QString listeKimligi, QString adres) {
    if (_depo) {
        _depo->yaz(sonKanalListesiAnahtari, listeKimligi);
        _depo->yaz(sonKanalAdresiAnahtari, adresOzeti(adres));
    }
    co_return;
}

bool Tercihler::sonKanalMi(const QString& listeKimligi, const QString& adres) const {
    // A different or missing list id fails, and an empty address never matches, even against a
    // stored digest of the empty text.
    if (!_depo || _depo->metin(sonKanalListesiAnahtari) != listeKimligi || adres.isEmpty()) {
        return false;
    }
    const auto kayitli = _depo->metin(sonKanalAdresiAnahtari);
    // An earlier version kept the address itself.
    return kayitli && (*kayitli == adresOzeti(adres) || *kayitli == adres);
}

void Tercihler::dispose() {
    // Disconnects every connection of this object's signals, so no listener of `degisti` is called
    // after this.
    disconnect();
}

} // namespace zarvo
