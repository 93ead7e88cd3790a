/*
 * Keeps one update in flight per run, with the Windows work folder in the temporary folder as the
 * state carried between runs. `denetle` first looks there for a package left by an earlier run and
 * installs it; failing that it reads the backend's version record and, for a newer build, starts
 * `_windowsIndir` in the background. A download streams into a ".indiriliyor" file, is verified,
 * gets its signed manifest written beside it as ".imza" and only then takes the package name.
 * `_windowsKur` re-reads that manifest, verifies the package again, leaves a marker, launches the
 * installer script through PowerShell and ends the app. `_ilerleme` marks a running download,
 * `_inenPaket` a finished one; every change is announced through `_bildir`.
 */
#include "app/veri/guncelleme_servisi.h"

#include "app/veri/guncelleme_ayarlari.h"
#include "app/veri/guncelleme_hatasi.h"
#include "app/veri/guncelleme_komutu.h"
#include "app/veri/guncelleme_paketi.h"
#include "app/veri/json_alan.h"
#include "app/veri/zarvo_api.h"
#include "platform/ag.h"
#include "platform/gorev.h"
#include "platform/kirpma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace zarvo {

namespace {

// Marker file that `_windowsKur` writes, holding the process id, just before the installer is
// launched; it is removed again only when the launch fails.
const QString isaretAdi = QStringLiteral("deneniyor");
// The installer script, written afresh from `kurucuBetigi()` before each launch.
const QString betikAdi = QStringLiteral("guncelle.ps1");
// A package keeps this suffix until it has passed verification, so the ".zip$" pattern of
// `_windowsBekleyeniKur` never picks up a partial download.
const QString inisEki = QStringLiteral(".indiriliyor");
// The signed manifest that came with a package lies beside it, so a pending package is checked again.
const QString imzaEki = QStringLiteral(".imza");

// Only turns forward slashes into backslashes; case and trailing separators are left to the
// caller.
QString pencereYolu(const QString& yol) {
    QString sonuc = yol;
    sonuc.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return sonuc;
}

// The folder of a Windows path; a drive root keeps its backslash ("C:\").
QString klasoru(const QString& yol) {
    // "C:\Apps\zarvo.exe" gives "C:\Apps"; "C:\zarvo.exe" gives "C:", which then gets its
    // backslash back as "C:\"; a path with no separator gives an empty text.
    const qsizetype ayirac = yol.lastIndexOf(QRegularExpression(QStringLiteral(R"([\\/])")));
    if (ayirac < 0) {
        return {};
    }
    QString klasor = yol.left(ayirac);
    if (klasor.isEmpty() || (klasor.size() == 2 && klasor[1] == QLatin1Char(':'))) {
        klasor += yol[ayirac];
    }
    return klasor;
}

// A link where the work folder should be: another user of the temporary folder may have put it
// there, so what it leads to is never touched.
bool baglantiMi(const QString& yol) {
    // QFileInfo describes the link itself here, so this holds even when its target is missing.
    const QFileInfo bilgi(yol);
    return bilgi.isSymbolicLink() || bilgi.isJunction();
}

// The link itself, never what it leads to: a symbolic link is a file, a junction a folder.
void baglantiyiKaldir(const QString& yol) {
    // A symbolic link goes with QFile::remove; when that fails the junction is taken with rmdir,
    // which never removes contents recursively.
    if (!QFile::remove(yol)) {
        QDir().rmdir(yol);
    }
}

// The build is the number after '+': "1.4.0+237" gives 237; no '+' or a non-number after it gives
// 0.
int yapiNumarasi(const QString& surum) {
    const qsizetype arti = surum.indexOf(QLatin1Char('+'));
    if (arti < 0) {
        return 0;
    }
    bool oldu = false;
    const int yapi = surum.mid(arti + 1).toInt(&oldu);
    return oldu ? yapi : 0;
}

} // namespace

// A key that does not decode to 32 bytes leaves `guncellemeAnahtariVar` false, so `denetle` stops
// before any request.
GuncellemeOrtami GuncellemeOrtami::varsayilan() {
    GuncellemeOrtami ortam;
    ortam.tabanAdres = arkaUcTabanAdresi();
    ortam.acikAnahtar = QByteArray::fromBase64(QByteArrayLiteral(ZARVO_GUNCELLEME_ANAHTARI));
    ortam.geciciKlasor = QDir::tempPath();
    ortam.exeYolu = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    ortam.calisanYapi = yapiNumarasi(QStringLiteral(ZARVO_GUNCELLEME_SURUM));
    ortam.surecKimligi = QCoreApplication::applicationPid();
    ortam.surecler = yerelSurecBaslatici();
    return ortam;
}

// `_iptal` has the service as parent, so it is deleted with it, and each package download request
// carries it.
GuncellemeServisi::GuncellemeServisi(AgIstemcisi& istemci, GuncellemeOrtami ortam, QObject* ebeveyn)
    : QObject(ebeveyn), _ortam(std::move(ortam)), _ag(istemci), _iptal(new AgIptali(this)) {}

GuncellemeServisi::~GuncellemeServisi() {
    // A download still running ends here, not later into a service that is gone.
    _kapali = true;
    _iptal->iptalEt();
}

// The same test with the running executable, the real temporary folder and the real platform.
bool GuncellemeServisi::windowsArsivIcinde() {
    return windowsArsivIcinde(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                              QDir::toNativeSeparators(QDir::tempPath()), calisanSistemWindows);
}

bool GuncellemeServisi::windowsArsivIcinde(const QString& exeYolu, const QString& geciciKlasor,
                                           bool windowsta) {
    if (!windowsta) {
        return false;
    }
    // Both sides are lowercased because Windows compares paths without case. Example: temp
    // "C:\Temp\" and exe "c:\temp\Temp1_x.zip\zarvo.exe": the trailing backslash goes, the exe
    // begins with "c:\temp\" and the result is true; an exe under "...\ZarvoGuncelleme\" does not
    // count.
    const QString exe = pencereYolu(exeYolu).toLower();
    QString gecici = pencereYolu(geciciKlasor).toLower();
    while (gecici.endsWith(QLatin1Char('\\'))) {
        gecici.chop(1);
    }
    // Inside the temporary folder itself, not in a sibling whose name merely begins alike.
    return !gecici.isEmpty() && exe.startsWith(gecici + QLatin1Char('\\')) &&
           !exe.contains(QStringLiteral("zarvoguncelleme"));
}

QString GuncellemeServisi::calismaKlasoru() const {
    return QDir(_ortam.geciciKlasor).filePath(QStringLiteral("ZarvoGuncelleme"));
}

QString GuncellemeServisi::paketAdi(int yapi) {
    return QStringLiteral("Zarvo-Windows-%1.zip").arg(yapi);
}

// Unlike the destructor it also closes the network client, so later requests from this service
// fail too.
void GuncellemeServisi::dispose() {
    _kapali = true;
    _ag.kapat();
    _iptal->iptalEt();
}

// All notifications pass here, so none is emitted after `dispose` or during destruction.
void GuncellemeServisi::_bildir() {
    if (!_kapali) {
        emit degisti();
    }
}

// The message is trimmed with gizliBilgiyiKirp before it is stored and shown.
void GuncellemeServisi::_hatayiGoster(const QString& metin) {
    _hata = gizliBilgiyiKirp(metin);
    _bildir();
}

QCoro::Task<> GuncellemeServisi::denetle() {
    // Only a Windows installation is kept up to date: elsewhere its work folder in the
    // temporary folder, shared by every user there, is never looked at.
    if (_denetlendi || !_ortam.windowsta ||
        windowsArsivIcinde(_ortam.exeYolu, _ortam.geciciKlasor, _ortam.windowsta)) {
        co_return;
    }
    // Set before the first await, so a second call made while the first is still running returns
    // at once.
    _denetlendi = true;
    if (!guncellemeAnahtariVar(_ortam.acikAnahtar)) {
        // No package could pass the check, so none is fetched.
        co_return;
    }
    // The coroutine can resume after the service is destroyed; the QPointer is then null and no
    // member is touched.
    QPointer<GuncellemeServisi> self(this);
    try {
        // An installer is running and the app is ending, so the backend is not asked.
        if (co_await _windowsBekleyeniKur(_ortam.calisanYapi)) {
            co_return;
        }
        if (!self) {
            co_return;
        }
        const std::optional<SurumKaydi> kayit = co_await _surumKaydiniOku();
        if (!self || !kayit || kayit->yapi <= _ortam.calisanYapi) {
            co_return;
        }
        _yeniSurum = kayit;
        _bildir();
        // Downloads only (`sonraKur` false); installing waits for the user's `guncelle`.
        arkaPlandaCalistir(_windowsIndir(*kayit, false));
    } catch (...) {
        // A failed check leaves no trace; the next run asks again.
    }
}

QCoro::Task<std::optional<SurumKaydi>> GuncellemeServisi::_surumKaydiniOku() {
    AgIstegi istek;
    istek.adres = QUrl(_ortam.tabanAdres + QStringLiteral("/surum?platform=windows"));
    istek.tamamiIcin = _ortam.denetimSuresi;
    // The version record is small; a body over 64 KiB is refused by the network layer.
    istek.enFazlaBoyut = 64 * 1024;
    const AgCevabi cevap = co_await _ag.gonder(std::move(istek));
    // Error statuses and unparsable bodies both give no record; other failures reach the catch-all
    // in `denetle`.
    if (cevap.durum > 399) {
        co_return std::nullopt;
    }
    try {
        co_return SurumKaydi::cozumle(jsonCozumle(cevap.govde));
    } catch (const JsonCozmeHatasi&) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> GuncellemeServisi::_windowsBekleyeniKur(int calisanYapi) {
    // A link at the work folder is removed and nothing is installed from it this run.
    if (baglantiMi(calismaKlasoru())) {
        baglantiyiKaldir(calismaKlasoru());
        co_return false;
    }
    QDir klasor(calismaKlasoru());
    if (!klasor.exists()) {
        co_return false;
    }
    if (QFileInfo::exists(klasor.filePath(isaretAdi))) {
        // An earlier run started an installation; whatever became of it, its files are done with.
        klasor.removeRecursively();
        co_return false;
    }
    // Matches the end of the absolute path: ".../Zarvo-Windows-240.zip" captures 240, while
    // ".zip.indiriliyor" and ".zip.imza" files do not match. toLongLong fails on a number too
    // large for qint64, so such a name is skipped.
    static const QRegularExpression paketKalibi(QStringLiteral(R"(Zarvo-Windows-([0-9]+)\.zip$)"));
    std::optional<QString> secilen;
    // Starting from the running build, a package at or below it is never chosen and ends up
    // removed with the folder.
    qint64 enYuksek = calisanYapi;
    for (const QFileInfo& bilgi : klasor.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
        const auto eslesme = paketKalibi.match(bilgi.absoluteFilePath());
        bool oldu = false;
        const qint64 yapi = eslesme.hasMatch() ? eslesme.captured(1).toLongLong(&oldu) : 0;
        if (oldu && yapi > enYuksek) {
            enYuksek = yapi;
            secilen = bilgi.absoluteFilePath();
        }
    }
    if (secilen) {
        // Counts as installed only when the installer really started; otherwise the start goes on.
        co_return co_await _windowsKur(*secilen);
    }
    // No newer package: old packages, manifests and partial downloads all go.
    klasor.removeRecursively();
    co_return false;
}

QCoro::Task<> GuncellemeServisi::guncelle() {
    // A set `_ilerleme` means a download is under way.
    if (!_yeniSurum || _ilerleme) {
        co_return;
    }
    _hata.reset();
    if (_inenPaket) {
        co_await _windowsKur(*_inenPaket);
    } else {
        co_await _windowsIndir(*_yeniSurum, true);
    }
}

QCoro::Task<> GuncellemeServisi::_windowsIndir(SurumKaydi kayit, bool sonraKur) {
    // Checked again here because `denetle` calls this directly, not through `guncelle`.
    if (_ilerleme) {
        co_return;
    }
    // Zero shows the download as started before any byte arrives.
    _ilerleme = 0.0;
    _hata.reset();
    _bildir();
    QPointer<GuncellemeServisi> self(this);
    // For build 240: "<temp>/ZarvoGuncelleme/Zarvo-Windows-240.zip", downloaded first as the same
    // name plus ".indiriliyor".
    const QString paket = QDir(calismaKlasoru()).filePath(paketAdi(kayit.yapi));
    const QString inen = paket + inisEki;
    try {
        if (baglantiMi(calismaKlasoru()) || !QDir().mkpath(calismaKlasoru())) {
            throw GuncellemeHatasi(QStringLiteral("klasor olusturulamadi"));
        }
        // A leftover partial file is removed so the download starts from nothing.
        QFile::remove(inen);
        // The record holds the whole signed manifest: nothing is fetched for one that fails it.
        const PaketManifestosu manifesto{kayit.yapi, kayit.boyut, kayit.sha256, kayit.imza};
        // Throws before any request when the signature, the build or the size fails.
        manifestoyuDogrula(manifesto, _ortam.acikAnahtar, _ortam.calisanYapi);
        co_await _paketiIndir(manifesto, kayit.adres, inen);
        if (!self) {
            co_return;
        }
        // Checked while the file still has its temporary name, so an unverified file never carries
        // the package name.
        _paketiDogrula(inen, manifesto);
        // QFile::rename fails when the target exists, so an older file of the same name goes
        // first.
        QFile::remove(paket);
        // The manifest is committed before the rename, so a file under the package name already
        // has its manifest beside it.
        QSaveFile imza(paket + imzaEki);
        if (!imza.open(QIODevice::WriteOnly) || imza.write(manifesto.jsona()) < 0 || !imza.commit() ||
            !QFile::rename(inen, paket)) {
            throw GuncellemeHatasi(QStringLiteral("paket yazilamadi"));
        }
        _inenPaket = paket;
    } catch (...) {
        if (!self) {
            co_return;
        }
        // The failure text, trimmed, becomes the shown error and the partial file is removed.
        _hata = gizliBilgiyiKirp(yakalananHataMetni());
        QFile::remove(inen);
    }
    // Reached on success and failure alike, ending the in-progress state before any installation.
    _ilerleme.reset();
    _bildir();
    if (sonraKur && _inenPaket) {
        co_await _windowsKur(*_inenPaket);
    }
}

QCoro::Task<> GuncellemeServisi::_paketiIndir(const PaketManifestosu& manifesto, const QString& adres,
                                              const QString& hedef) {
    // Stopped the moment it grows past its signed size: it is never kept whole.
    const qint64 sinir = manifesto.boyut;
    // The answer's length when it gives one, else the signed size.
    qint64 toplam = sinir;
    qint64 alinan = 0;
    AgIstegi istek;
    istek.adres = QUrl(adres);
    istek.basliklarIcin = _ortam.basliklarSuresi;
    istek.sessizlikIcin = _ortam.parcaArasiSure;
    // The signed size is the network layer's limit, which reports a larger body as `buyuk`.
    istek.enFazlaBoyut = sinir;
    istek.iptal = _iptal;
    // `toplam` and `alinan` live in this coroutine's frame, which stays alive while it waits in
    // `dosyayaGonder`. Example: no announced length (-1), signed size 1000, 250 received: progress
    // 0.25.
    istek.ilerlemeIcin = [self = QPointer(this), sinir, &toplam, &alinan](qint64 gelen, qint64 duyurulan) {
        alinan = gelen;
        toplam = duyurulan >= 0 ? duyurulan : sinir;
        if (self && toplam >= 1) {
            GuncellemeServisi* const s = self;
            // Clamped because more bytes can arrive than the answer announced.
            s->_ilerleme = std::clamp(static_cast<double>(alinan) / static_cast<double>(toplam), 0.0, 1.0);
            s->_bildir();
        }
    };
    const auto eksik = [&] {
        return GuncellemeHatasi(QStringLiteral("eksik indi: %1 / %2").arg(alinan).arg(toplam));
    };
    QFile dosya(hedef);
    AgCevabi cevap;
    try {
        cevap = co_await _ag.dosyayaGonder(std::move(istek), dosya);
    } catch (const AgArizasi& ariza) {
        // A too-large or unwritable body and a cut-off transfer short of the expected total get
        // their own messages; any other failure is rethrown unchanged.
        if (ariza.tur() == AgArizaTuru::buyuk) {
            throw GuncellemeHatasi(QStringLiteral("paket sinirdan buyuk: %1").arg(sinir));
        }
        if (ariza.tur() == AgArizaTuru::yazilamadi) {
            throw GuncellemeHatasi(QStringLiteral("paket yazilamadi"));
        }
        if (ariza.tur() == AgArizaTuru::kesildi && toplam > 0 && alinan < toplam) {
            throw eksik();
        }
        throw;
    }
    if (cevap.durum > 399) {
        throw GuncellemeHatasi(QStringLiteral("HTTP ") + QString::number(cevap.durum));
    }
    // A transfer that ended normally but short still fails, e.g. "eksik indi: 900 / 1000".
    if (toplam > 0 && alinan < toplam) {
        throw eksik();
    }
}

void GuncellemeServisi::_paketiDogrula(const QString& paket, const PaketManifestosu& manifesto) const {
    paketiDogrula(paket, manifesto, _ortam.acikAnahtar, _ortam.calisanYapi);
}

QCoro::Task<bool> GuncellemeServisi::_windowsKur(QString paket) {
    try {
        // The manifest beside the package must be under 4096 bytes and parse; missing, too large
        // and malformed all give the same error.
        QFile imza(paket + imzaEki);
        const auto manifesto = imza.open(QIODevice::ReadOnly) && imza.size() < 4096
                                   ? PaketManifestosu::jsondan(imza.readAll())
                                   : std::nullopt;
        if (!manifesto) {
            throw GuncellemeHatasi(QStringLiteral("imza dogrulanamadi: imza yok"));
        }
        // Verified again at install time, against the build running now and the file as it lies on
        // disk now.
        _paketiDogrula(paket, *manifesto);
    } catch (...) {
        // A package that fails is deleted with its manifest, and forgotten in memory so `guncelle`
        // downloads afresh.
        QFile::remove(paket);
        QFile::remove(paket + imzaEki);
        if (_inenPaket == paket) {
            _inenPaket.reset();
        }
        _hatayiGoster(yakalananHataMetni());
        co_return false;
    }

    // Written before the launch; if the marker cannot be opened the installation still goes on.
    const QDir klasor(calismaKlasoru());
    const QString isaret = klasor.filePath(isaretAdi);
    {
        QFile dosya(isaret);
        if (dosya.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            dosya.write(QByteArray::number(_ortam.surecKimligi));
        }
    }
    QPointer<GuncellemeServisi> self(this);
    // This copy keeps the process layer alive even if the service is destroyed while the launch is
    // awaited.
    const std::shared_ptr<SurecBaslatici> surecler = _ortam.surecler;
    try {
        const QString betik = klasor.filePath(betikAdi);
        QSaveFile betikDosyasi(betik);
        if (!betikDosyasi.open(QIODevice::WriteOnly) || betikDosyasi.write(kurucuBetigi().toUtf8()) < 0 ||
            !betikDosyasi.commit()) {
            throw GuncellemeHatasi(QStringLiteral("betik yazilamadi"));
        }
        // Script, process id, package, the executable's folder, the executable and the work
        // folder, in Windows form.
        const KurulumYollari yollar{
            QDir::toNativeSeparators(betik), _ortam.surecKimligi, QDir::toNativeSeparators(paket),
            klasoru(_ortam.exeYolu),         _ortam.exeYolu,      QDir::toNativeSeparators(klasor.path())};
        const SurecSonucu sonuc = co_await surecler->calistir(
            QStringLiteral("powershell.exe"), kodluKomutArgumanlari(wmiKomutu(kurucuKomutSatiri(yollar))));
        // Counts as started only when the process ran and exited with code 0.
        if (!sonuc.basladi || sonuc.cikisKodu != 0) {
            throw GuncellemeHatasi(QStringLiteral("guncelleyici baslatilamadi: ") + sonuc.hataCiktisi);
        }
    } catch (...) {
        if (!self) {
            co_return false;
        }
        // Nothing was started, so the package stays usable at the next start.
        QFile::remove(isaret);
        _hatayiGoster(yakalananHataMetni());
        co_return false;
    }
    // The installer waits for this process; nothing may run on.
    surecler->hemenBitir(0);
    co_return true;
}

} // namespace zarvo
