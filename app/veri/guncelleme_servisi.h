#pragma once

#include "app/veri/guncelleme_paketi.h"
#include "app/veri/surum_kaydi.h"
#include "platform/surec.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

class AgIptali;
class AgIstemcisi;

#ifdef Q_OS_WIN
inline constexpr bool calisanSistemWindows = true;
#else
inline constexpr bool calisanSistemWindows = false;
#endif

// What the update service takes from its surroundings. `varsayilan()` reads the running app and
// the build settings; tests put in their own folders, key, limits and a fake process layer.
struct GuncellemeOrtami {
    QString tabanAdres;     // the backend's base address; the version record lies under "/surum"
    QByteArray acikAnahtar; // Ed25519 public key that signs the packages (32 bytes)
    QString geciciKlasor;   // the user's temporary folder
    QString exeYolu;        // the running executable, a Windows path
    bool windowsta = calisanSistemWindows; // the installation and the archive rule exist only there
    int calisanYapi = 0;                   // the running build number
    qint64 surecKimligi = 0;               // the running process's id
    std::chrono::milliseconds denetimSuresi{std::chrono::seconds(15)};
    std::chrono::milliseconds basliklarSuresi{std::chrono::seconds(120)};
    std::chrono::milliseconds parcaArasiSure{std::chrono::seconds(120)};
    std::shared_ptr<SurecBaslatici> surecler;

    static GuncellemeOrtami varsayilan();
};

// Keeps the Windows installation up to date: once per run it installs a package that an earlier
// run downloaded, or finds a newer version on the backend and downloads it in the background;
// installing hands over to a script in a separate process and ends the app at once. Every
// package is verified (signed manifest, newer build, size, digest, entry names) before the
// installer starts; without an update key nothing is asked or downloaded.
class GuncellemeServisi : public QObject {
    Q_OBJECT
public:
    // `istemci` belongs to the owner and outlives the service.
    GuncellemeServisi(AgIstemcisi& istemci, GuncellemeOrtami ortam, QObject* ebeveyn = nullptr);
    ~GuncellemeServisi() override;

    // The app was started from inside a zip archive that Windows opened into the temporary folder.
    // Elsewhere a program in the temporary folder is just a program there: never inside an archive.
    static bool windowsArsivIcinde();
    static bool windowsArsivIcinde(const QString& exeYolu, const QString& geciciKlasor, bool windowsta);

    const std::optional<SurumKaydi>& yeniSurum() const { return _yeniSurum; }
    const std::optional<double>& ilerleme() const { return _ilerleme; }
    const std::optional<QString>& hata() const { return _hata; }

    // The once-per-run check; its failures leave no trace.
    QCoro::Task<> denetle();
    // The update strip's action: install the downloaded package, or download it and install then.
    QCoro::Task<> guncelle();
    void dispose();

    // The work folder and the file name of a build's package in it.
    QString calismaKlasoru() const;
    static QString paketAdi(int yapi);

signals:
    void degisti();

private:
    QCoro::Task<bool> _windowsBekleyeniKur(int calisanYapi);
    QCoro::Task<> _windowsIndir(SurumKaydi kayit, bool sonraKur);
    QCoro::Task<> _paketiIndir(const PaketManifestosu& manifesto, const QString& adres, const QString& paket);
    QCoro::Task<bool> _windowsKur(QString paket);
    QCoro::Task<std::optional<SurumKaydi>> _surumKaydiniOku();
    void _paketiDogrula(const QString& paket, const PaketManifestosu& manifesto) const;
    void _hatayiGoster(const QString& metin);
    void _bildir();

    GuncellemeOrtami _ortam;
    AgIstemcisi& _ag;
    AgIptali* _iptal; // raised by dispose: ends the package download
    std::optional<SurumKaydi> _yeniSurum;
    std::optional<double> _ilerleme;
    std::optional<QString> _hata;
    bool _denetlendi = false;
    bool _kapali = false;
    std::optional<QString> _inenPaket;
};

} // namespace zarvo
