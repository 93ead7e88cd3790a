#pragma once

#include "app/icerik/bos_alan.h"
#include "app/icerik/indirme.h"
#include "app/icerik/kanal.h"
#include "platform/ag.h"
#include "platform/aralikli_bildirici.h"
#include "platform/hata.h"
#include "platform/indirme_yoneticisi.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

class YerelKatalog;

// What the probe before a download learned: the content length and the free bytes of the
// downloads volume, each when known.
struct IndirmeBilgisi {
    std::optional<qint64> boyut;
    std::optional<qint64> bosAlan;
};

// An entry that cannot be downloaded: live, radio, a series header, no address, a playlist or
// a stream protocol, or an address that is not http or https.
class IndirilemezHatasi : public MetinliHata {
public:
    QString metin() const override { return QStringLiteral("IndirilemezHatasi"); }
};

// Downloads movies and episodes for offline viewing. Keeps every download record in memory by
// content address, mirrors each change of state into the catalog's download table, and hands
// the transfers to the background download manager, whose reports it turns into the four
// record states. Progress changes only the record in memory and is announced at most every
// 400 ms, the latest change at the end of its interval. Everything runs on the user-interface
// thread; after each wait a step checks that the service still exists, so a write or report
// that ends after it is gone changes nothing.
class IndirmeServisi : public QObject {
    Q_OBJECT
public:
    // The process-wide instance, set once by the app root.
    static IndirmeServisi* su();
    static void ata(IndirmeServisi* servis);

    // `destekKlasoru` is the application-support folder; the files go to its "indirilen".
    // Nothing is loaded until `baslat`.
    // `katalog`, `indirici` and `istemci` (the probe's HTTP client) belong to the owner and
    // outlive the service.
    IndirmeServisi(YerelKatalog& katalog, IndirmeYoneticisi& indirici, AgIstemcisi& istemci,
                   QString destekKlasoru, QObject* ebeveyn = nullptr);
    // The downloads folder under an application-support folder: the manager's too.
    static QString klasoru(const QString& destekKlasoru);

    QCoro::Task<> baslat();

    static bool indirilebilirMi(const Kanal& kanal);
    // Throws IndirilemezHatasi for an entry that cannot be downloaded.
    QCoro::Task<> ekle(Kanal kanal, QString listeKimligi);
    QCoro::Task<IndirmeBilgisi> bilgiAl(Kanal kanal);
    QCoro::Task<> sil(QString adres);
    // Every download the lists show (`gorunenler`): with the adult lock on, the adult ones stay.
    QCoro::Task<> hepsiniSil();

    std::optional<Indirme> kayit(const QString& adres) const;
    // Newest first; equal creation times by address.
    QList<Indirme> hepsi() const;
    // The downloads the lists show, in the same order: all of them, or none of the adult ones
    // while the catalog hides adult entries (the adult lock).
    QList<Indirme> gorunenler() const;
    bool calisiyor() const;
    // The size and the number of finished ones of the downloads shown.
    qint64 toplamBoyut() const;
    int tamamlananSayisi() const;
    // The file of a finished download while it exists.
    std::optional<QString> yerelYol(const QString& adres) const;
    QCoro::Task<> izlendi(QString adres);
    QCoro::Task<> izlenenSilGunAta(int gun);

    // The free-space question of the probe; unset, free space stays unknown.
    void bosAlanSorusunuAta(BosAlanSorusu soru) { _bosAlanSorusu = std::move(soru); }
    QString dizin() const { return _dizin; }

    // The task id and file stem of an address: the first 20 hex digits of the SHA-1 of its
    // characters, each taken as one byte.
    static QString ozet(const QString& adres);
    // The file extension of an address, lower-cased: a dot and 2 to 4 letters or digits, else
    // ".mp4".
    static QString _uzanti(const QString& adres);
    // The record's error text for a manager's failed or not-found report.
    static QString _hataMetni(const std::optional<GorevHatasi>& hata, GorevDurumu durum);

signals:
    void degisti();

private:
    bool _gorunurMu(const Indirme& kayit) const;
    QString _klasoruHazirla() const;
    // Removes every file of the folder that no loaded record names.
    void _sahipsizDosyalariSil() const;
    QCoro::Task<> _guncelle(Indirme kayit);
    QCoro::Task<> _durumAta(Indirme kayit, IndirmeDurumu durum);
    QCoro::Task<> _kuyrugaKoy(Indirme kayit);
    IndirmeGorevi _gorev(const Indirme& kayit) const;
    QCoro::Task<> _hata(Indirme kayit, QString metin);
    QCoro::Task<> _tamamlandi(Indirme kayit, IndirmeGorevi gorev);
    QCoro::Task<> _uzlastir();
    QCoro::Task<> _suresiDolanlariSil();
    QCoro::Task<> _durumGeldi(DurumGuncellemesi guncelleme);
    void _ilerlemeGeldi(const IlerlemeGuncellemesi& guncelleme);

    YerelKatalog& _katalog;
    IndirmeYoneticisi& _indirici;
    AgIstemcisi& _istemci;
    int _izlenenSilGun = 0;
    QString _dizin;
    QHash<QString, Indirme> _kayitlar;
    bool _abone = false;
    AralikliBildirici _ilerlemeBildirici;
    BosAlanSorusu _bosAlanSorusu;
};

} // namespace zarvo
