#pragma once

#include "app/veri/kayitlar.h"
#include "app/veri/tercih_deposu.h"
#include "platform/guvenli_depo.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

// What the device keeps about itself between runs: its identity and key and the last status
// (secure store; the status holds playlist accounts and the device PIN) and the selected
// playlist (preferences). Nothing is kept in memory, so the key is read anew for every request.
class Depo {
public:
    Depo(std::shared_ptr<GuvenliDepo> guvenli, std::shared_ptr<TercihDeposu> tercihler);

    QCoro::Task<std::optional<QString>> kimlikOku();
    // Callers treat none and the empty text alike: the device is not registered.
    QCoro::Task<std::optional<QString>> anahtarOku();
    // Writes the id, then the key.
    QCoro::Task<> kimligiYaz(QString kimlik, QString anahtar);
    // Deletes the id, then the key.
    QCoro::Task<> kimligiSil();
    QCoro::Task<std::optional<QString>> secilenListeOku();
    QCoro::Task<> secilenListeYaz(QString listeKimligi);
    QCoro::Task<> durumYaz(Durum durum);
    // None when nothing is stored and for every failure: a damaged cache is no cache.
    QCoro::Task<std::optional<Durum>> sonDurumOku();

private:
    std::shared_ptr<GuvenliDepo> _guvenli;
    std::shared_ptr<TercihDeposu> _tercihler;
};

} // namespace zarvo
