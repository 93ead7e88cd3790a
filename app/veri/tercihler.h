#pragma once

#include "app/veri/tercih_deposu.h"
#include "platform/guvenli_depo.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

// The user's own settings over the preferences file; the parental PIN lies in the secure store.
// Setters of the screens' settings notify through `degisti`; the aspect, the subtitle size and
// the last channel, which the player writes while it plays, only store. Until `yukle` has the
// file, setters change the field and notify but store nothing.
class Tercihler : public QObject {
    Q_OBJECT

public:
    using DepoAcici = std::function<std::shared_ptr<TercihDeposu>()>;

    Tercihler(std::shared_ptr<GuvenliDepo> guvenli, DepoAcici depoAcici);

    static std::shared_ptr<TercihDeposu> varsayilanDepo();

    bool acilistaSonKanal() const { return _acilistaSonKanal; }
    bool kategoriIcindeArama() const { return _kategoriIcindeArama; }
    bool yetiskinKilidi() const { return _yetiskinKilidi; }
    qint64 izlenenSilGun() const { return _izlenenSilGun; }
    const QString& altyaziBoyutu() const { return _altyaziBoyutu; }
    const QString& goruntuOrani() const { return _goruntuOrani; }
    const std::optional<QString>& dil() const { return _dil; }

    // Reads every setting, then the PIN, then notifies once. A PIN that cannot be read leaves
    // the lock closed: no text passes `pinDogruMu` until a later load reads it.
    QCoro::Task<> yukle();

    QCoro::Task<> acilistaSonKanalYaz(bool deger);
    QCoro::Task<> kategoriIcindeAramaYaz(bool deger);
    QCoro::Task<> yetiskinKilidiYaz(bool deger);
    QCoro::Task<> izlenenSilGunYaz(qint64 gun);
    // None removes the choice: the app follows the device language.
    QCoro::Task<> dilYaz(std::optional<QString> kod);
    QCoro::Task<> altyaziBoyutuYaz(QString deger);
    QCoro::Task<> goruntuOraniYaz(QString deger);

    // The stored PIN, else the configured default.
    QString pin() const;
    QCoro::Task<> pinYaz(QString pin);
    // Only against a PIN read from or written to the store (or its absence confirmed by the
    // store): before loading, or after the read failed, nothing matches, not even the default.
    bool pinDogruMu(const QString& metin) const;

    QCoro::Task<> sonKanaliYaz(QString listeKimligi, QString adres);
    // Whether `adres` is the entry opened last in the playlist; only its digest is stored.
    bool sonKanalMi(const QString& listeKimligi, const QString& adres) const;

    void dispose();

signals:
    void degisti();

private:
    void yazVeBildir(const QString& anahtar, const QVariant& deger);
    // Stores a changed value without notifying.
    void sessizceYaz(QString& alan, const QString& anahtar, const QString& deger);

    std::shared_ptr<GuvenliDepo> _guvenli;
    DepoAcici _depoAcici;
    std::shared_ptr<TercihDeposu> _depo;
    bool _acilistaSonKanal = false;
    bool _kategoriIcindeArama = false;
    bool _yetiskinKilidi = false;
    qint64 _izlenenSilGun = 0;
    QString _altyaziBoyutu = QStringLiteral("orta");
    QString _goruntuOrani = QStringLiteral("orijinal");
    std::optional<QString> _dil;
    std::optional<QString> _pin;
    bool _pinOkundu = false;
};

} // namespace zarvo
