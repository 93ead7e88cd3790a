/*
 * Keeps the device identity, key and last status in the secure store under fixed names, and the
 * selected playlist in preferences. Every read goes to the stores. Each read or write of the key
 * also registers it for cutting from reported texts, and deleting the identity clears that
 * registration.
 */
#include "app/veri/depo.h"

#include "platform/kirpma.h"

namespace zarvo {

namespace {

const QString kimlikAnahtari = QStringLiteral("zarvo_cihaz_kimligi");
const QString cihazAnahtari = QStringLiteral("zarvo_cihaz_anahtari");
const QString durumAnahtari = QStringLiteral("zarvo_son_durum");
const QString secilenListeAnahtari = QStringLiteral("zarvo_secilen_liste");

// The device key is cut out of every text that is reported or shown.
void anahtariBildir(const QString& anahtar) {
    // An empty key registers an empty list rather than a list holding one empty entry.
    gizliDegerleriBildir(QStringLiteral("cihaz_anahtari"),
                         anahtar.isEmpty() ? QStringList{} : QStringList{anahtar});
}

} // namespace

Depo::Depo(std::shared_ptr<GuvenliDepo> guvenli, std::shared_ptr<TercihDeposu> tercihler)
    : _guvenli(std::move(guvenli)), _tercihler(std::move(tercihler)) {}

QCoro::Task<std::optional<QString>> Depo::kimlikOku() {
    return _guvenli->oku(kimlikAnahtari);
}

QCoro::Task<std::optional<QString>> Depo::anahtarOku() {
    auto anahtar = co_await _guvenli->oku(cihazAnahtari);
    // A missing key registers as empty, the same as after deletion.
    anahtariBildir(anahtar.value_or(QString()));
    co_return anahtar;
}

QCoro::Task<> Depo::kimligiYaz(QString kimlik, QString anahtar) {
    // The key is registered before either write, so it is cut from reports even if a write throws
    // midway.
    anahtariBildir(anahtar);
    co_await _guvenli->yaz(kimlikAnahtari, kimlik);
    co_await _guvenli->yaz(cihazAnahtari, anahtar);
}

QCoro::Task<> Depo::kimligiSil() {
    co_await _guvenli->sil(kimlikAnahtari);
    co_await _guvenli->sil(cihazAnahtari);
    // The registration is cleared only after both deletions finish; if one throws, the old key
    // stays registered.
    anahtariBildir({});
}

QCoro::Task<std::optional<QString>> Depo::secilenListeOku() {
    // Preferences are read at once; the task only wraps the value.
    co_return _tercihler->metin(secilenListeAnahtari);
}

QCoro::Task<> Depo::secilenListeYaz(QString listeKimligi) {
    _tercihler->yaz(secilenListeAnahtari, listeKimligi);
    co_return;
}

QCoro::Task<> Depo::durumYaz(Durum durum) {
    co_await _guvenli->yaz(durumAnahtari, QString::fromStdString(durum.jsona().dump()));
}

QCoro::Task<std::optional<Durum>> Depo::sonDurumOku() {
    try {
        const auto metin = co_await _guvenli->oku(durumAnahtari);
        if (!metin) {
            co_return std::nullopt;
        }
        const Json json = jsonCozumle(*metin);
        // Valid JSON that is not an object, such as an array or a number, gives none and never
        // reaches `jsondan`.
        if (!json.is_object()) {
            co_return std::nullopt;
        }
        co_return Durum::jsondan(json);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace zarvo
