#include "app/icerik/indirme_servisi.h"

#include "app/dil/sozluk.h"
#include "app/icerik/medya_kabi.h"
#include "app/icerik/yerel_katalog.h"
#include "platform/gorev.h"
#include "platform/kirpma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace zarvo {

using namespace std::chrono_literals;

// Awaited calls are given named values, never temporaries: g++ 12 can destroy a temporary of
// an awaited expression twice.

namespace {

IndirmeServisi* suAnki = nullptr;

constexpr auto yoklamaSuresi = 15s;
constexpr auto bildirimAraligi = 400ms;
constexpr int hataUzunlugu = 200;

// An HLS playlist or a web page where a media file was expected.
bool medyaDegilMi(const QString& mimeTuru) {
    const QString tur = mimeTuru.toLower();
    return tur.contains(QLatin1String("mpegurl")) || tur.contains(QLatin1String("text/html"));
}

std::optional<qint64> uzunlukBasligi(const QByteArray& deger) {
    bool sayi = false;
    const qint64 uzunluk = deger.trimmed().toLongLong(&sayi);
    return sayi ? std::optional(uzunluk) : std::nullopt;
}

// A file with content: an empty one is no download.
bool doluDosya(const QString& yol) {
    const QFileInfo bilgi(yol);
    return bilgi.isFile() && bilgi.size() > 0;
}

} // namespace

IndirmeServisi* IndirmeServisi::su() {
    return suAnki;
}

void IndirmeServisi::ata(IndirmeServisi* servis) {
    suAnki = servis;
}

IndirmeServisi::IndirmeServisi(YerelKatalog& katalog, IndirmeYoneticisi& indirici, AgIstemcisi& istemci,
                               QString destekKlasoru, QObject* ebeveyn)
    : QObject(ebeveyn), _katalog(katalog), _indirici(indirici), _istemci(istemci),
      _dizin(klasoru(destekKlasoru)), _ilerlemeBildirici(bildirimAraligi, [this] { emit degisti(); }) {}

QString IndirmeServisi::klasoru(const QString& destekKlasoru) {
    return QDir(destekKlasoru).filePath(QStringLiteral("indirilen"));
}

QString IndirmeServisi::_klasoruHazirla() const {
    QDir().mkpath(_dizin);
    return _dizin;
}

// Pure rules.

bool IndirmeServisi::indirilebilirMi(const Kanal& kanal) {
    if (kanal.bolum() == Bolum::canli || kanal.bolum() == Bolum::radyo || !kanal.oynatilabilirMi()) {
        return false;
    }
    const QString adres = kanal.adres().toLower();
    if (adres.contains(QLatin1String(".m3u8")) || adres.startsWith(QLatin1String("rtmp")) ||
        adres.startsWith(QLatin1String("rtsp"))) {
        return false;
    }
    // Nothing but http and https is probed or handed to the manager.
    return adres.startsWith(QLatin1String("http://")) || adres.startsWith(QLatin1String("https://"));
}

QString IndirmeServisi::ozet(const QString& adres) {
    // The UTF-8 bytes: two addresses that differ in any character never share a task or a file.
    return QString::fromLatin1(
        QCryptographicHash::hash(adres.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

QString IndirmeServisi::_uzanti(const QString& adres) {
    // Only media types: the extension decides what opens the file when the user opens it from the
    // folder, so nothing that runs (".exe", ".bat", ".lnk", ".ps1" ...) may come from an address.
    static const QStringList medya{
        QStringLiteral(".mp4"), QStringLiteral(".m4v"), QStringLiteral(".mkv"),  QStringLiteral(".webm"),
        QStringLiteral(".avi"), QStringLiteral(".mov"), QStringLiteral(".ts"),   QStringLiteral(".m2ts"),
        QStringLiteral(".mts"), QStringLiteral(".mpg"), QStringLiteral(".mpeg"), QStringLiteral(".vob"),
        QStringLiteral(".flv"), QStringLiteral(".wmv"), QStringLiteral(".asf"),  QStringLiteral(".3gp"),
        QStringLiteral(".ogv"), QStringLiteral(".mp3"), QStringLiteral(".m4a"),  QStringLiteral(".aac"),
        QStringLiteral(".ogg"), QStringLiteral(".oga"), QStringLiteral(".opus"), QStringLiteral(".flac"),
        QStringLiteral(".wav"), QStringLiteral(".mka")};
    const QUrl url(adres);
    if (url.isValid()) {
        const QString son = url.path().section(QLatin1Char('/'), -1);
        const qsizetype nokta = son.lastIndexOf(QLatin1Char('.'));
        if (nokta >= 0) {
            const QString uzanti = son.mid(nokta).toLower();
            if (medya.contains(uzanti)) {
                return uzanti;
            }
        }
    }
    return QStringLiteral(".mp4");
}

QString IndirmeServisi::_hataMetni(const std::optional<GorevHatasi>& hata, GorevDurumu durum) {
    if (durum == GorevDurumu::bulunamadi) {
        return QStringLiteral("HTTP 404");
    }
    if (hata && hata->httpKodu) {
        return QStringLiteral("HTTP %1").arg(*hata->httpKodu);
    }
    if (hata && !hata->aciklama.isEmpty()) {
        return hata->aciklama;
    }
    return gorevDurumuAdi(durum);
}

// Reads.

std::optional<Indirme> IndirmeServisi::kayit(const QString& adres) const {
    const auto it = _kayitlar.constFind(adres);
    return it == _kayitlar.cend() ? std::nullopt : std::optional(*it);
}

QList<Indirme> IndirmeServisi::hepsi() const {
    QList<Indirme> liste = _kayitlar.values();
    // Records made in the same millisecond keep one order from call to call: by address.
    std::sort(liste.begin(), liste.end(), [](const Indirme& a, const Indirme& b) {
        return a.olusturma != b.olusturma ? a.olusturma > b.olusturma : a.adres < b.adres;
    });
    return liste;
}

bool IndirmeServisi::calisiyor() const {
    return std::any_of(_kayitlar.cbegin(), _kayitlar.cend(), [](const Indirme& k) {
        return k.durum == IndirmeDurumu::bekliyor || k.durum == IndirmeDurumu::indiriliyor;
    });
}

bool IndirmeServisi::_gorunurMu(const Indirme& kayit) const {
    return kipGosterir(_katalog.kip, kayit.kanal().yetiskinMi());
}

QList<Indirme> IndirmeServisi::gorunenler() const {
    QList<Indirme> liste = hepsi();
    liste.removeIf([this](const Indirme& k) { return !_gorunurMu(k); });
    return liste;
}

qint64 IndirmeServisi::toplamBoyut() const {
    qint64 toplam = 0;
    for (const Indirme& k : _kayitlar) {
        if (_gorunurMu(k)) {
            toplam += k.durum == IndirmeDurumu::tamam ? k.boyut : k.indirilen;
        }
    }
    return toplam;
}

int IndirmeServisi::tamamlananSayisi() const {
    return int(std::count_if(_kayitlar.cbegin(), _kayitlar.cend(), [this](const Indirme& k) {
        return k.durum == IndirmeDurumu::tamam && _gorunurMu(k);
    }));
}

std::optional<QString> IndirmeServisi::yerelYol(const QString& adres) const {
    const auto k = kayit(adres);
    if (!k || k->durum != IndirmeDurumu::tamam || !QFile::exists(k->dosyaYolu)) {
        return std::nullopt;
    }
    return k->dosyaYolu;
}

// Start-up.

QCoro::Task<> IndirmeServisi::baslat() {
    const QPointer self(this);
    _klasoruHazirla();
    if (!_abone) {
        _abone = true;
        connect(&_indirici, &IndirmeYoneticisi::durumGuncellendi, this,
                [this](const DurumGuncellemesi& g) { arkaPlandaCalistir(_durumGeldi(g)); });
        connect(&_indirici, &IndirmeYoneticisi::ilerlemeGuncellendi, this, &IndirmeServisi::_ilerlemeGeldi);
    }
    _indirici.yapilandir(1, 1);
    const QList<Indirme> satirlar = co_await _katalog.indirmeler();
    if (!self) {
        co_return;
    }
    for (Indirme k : satirlar) {
        // Re-based by file name, so records survive a move of the application data.
        const QString yol = QDir(_dizin).filePath(QFileInfo(k.dosyaYolu).fileName());
        const bool tasindi = yol != k.dosyaYolu;
        if (tasindi) {
            k = k.kopyala({.dosyaYolu = yol});
        }
        if (k.durum == IndirmeDurumu::tamam && !QFile::exists(k.dosyaYolu)) {
            co_await _katalog.indirmeSil(k.adres);
        } else {
            if (tasindi) {
                co_await _katalog.indirmeYaz(k);
            }
            if (self) {
                _kayitlar.insert(k.adres, k);
            }
        }
        if (!self) {
            co_return;
        }
    }
    _sahipsizDosyalariSil();
    emit degisti();
    _indirici.baslat();
    co_await _uzlastir();
    if (self) {
        co_await _suresiDolanlariSil();
    }
}

void IndirmeServisi::_sahipsizDosyalariSil() const {
    // A file that a delete could not remove (in use by a player, say) would otherwise stay for
    // ever: no record names it any more. A record's partial file is the manager's, beside it.
    QSet<QString> adlar;
    for (const Indirme& k : _kayitlar) {
        const QString ad = QFileInfo(k.dosyaYolu).fileName();
        adlar.insert(ad);
        adlar.insert(ad + QLatin1String(IndirmeYoneticisi::parcaUzantisi));
    }
    const QDir klasor(_dizin);
    for (const QString& ad : klasor.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!adlar.contains(ad)) {
            QFile::remove(klasor.filePath(ad));
        }
    }
}

QCoro::Task<> IndirmeServisi::_uzlastir() {
    const QPointer self(this);
    const QList<Indirme> kayitlar = hepsi();
    for (const Indirme& eski : kayitlar) {
        if (!self) {
            co_return;
        }
        // The record as it is now: updates may have arrived while an earlier one was stored.
        const auto k = kayit(eski.adres);
        if (!k || (k->durum != IndirmeDurumu::bekliyor && k->durum != IndirmeDurumu::indiriliyor)) {
            continue;
        }
        const auto kalici = _indirici.kayit(ozet(k->adres));
        if (!kalici) {
            co_await _kuyrugaKoy(*k);
            continue;
        }
        switch (kalici->durum) {
        case GorevDurumu::kuyrukta:
        case GorevDurumu::denemeBekliyor:
        case GorevDurumu::duraklatildi:
            co_await _durumAta(*k, IndirmeDurumu::bekliyor);
            break;
        case GorevDurumu::calisiyor:
            co_await _durumAta(*k, IndirmeDurumu::indiriliyor);
            break;
        case GorevDurumu::tamamlandi:
            co_await _tamamlandi(*k, kalici->gorev);
            break;
        case GorevDurumu::bulunamadi:
        case GorevDurumu::basarisiz: {
            const QString metin = _hataMetni(kalici->hata, kalici->durum);
            co_await _hata(*k, metin);
            break;
        }
        case GorevDurumu::iptal:
            co_await _kuyrugaKoy(*k);
            break;
        }
    }
}

// Adding, queueing and storing.

QCoro::Task<> IndirmeServisi::ekle(Kanal kanal, QString listeKimligi) {
    if (!indirilebilirMi(kanal)) {
        throw IndirilemezHatasi();
    }
    if (const auto var = kayit(kanal.adres()); var && var->durum != IndirmeDurumu::hata) {
        co_return;
    }
    Indirme k = Indirme::kanaldan(kanal, listeKimligi);
    k.dosyaYolu = QDir(_klasoruHazirla()).filePath(ozet(k.adres) + _uzanti(k.adres));
    k.olusturma = QDateTime::currentDateTime();
    // Into the map before the first wait: a second tap in the meantime finds it and stops.
    _kayitlar.insert(k.adres, k);
    const QPointer self(this);
    co_await _katalog.indirmeYaz(k);
    if (!self) {
        co_return;
    }
    emit degisti();
    co_await _kuyrugaKoy(k);
}

IndirmeGorevi IndirmeServisi::_gorev(const Indirme& k) const {
    IndirmeGorevi g;
    g.gorevKimligi = ozet(k.adres);
    g.adres = k.adres;
    g.dosyaAdi = g.gorevKimligi + _uzanti(k.adres);
    g.klasor = _dizin;
    g.gorunenAd = !k.grup().isEmpty() && k.sezon > 0
                      ? QStringLiteral("%1 S%2 E%3").arg(k.grup()).arg(k.sezon).arg(k.bolumNo)
                      : k.ad;
    const auto metin = Sozluk::su();
    // Under the adult lock an adult entry's title stays inside the app: the desktop notification
    // names only its kind.
    if (k.kanal().yetiskinMi() && !kipGosterir(_katalog.kip, true)) {
        g.gorunenAd = k.bolum == Bolum::dizi ? metin->bolumDiziler() : metin->bolumFilmler();
    }
    g.ustVeri = k.adres;
    g.yenidenDeneme = 2;
    g.duraklatilabilir = true;
    g.bildirim = {metin->bildirimIndiriliyor(), metin->bildirimIndirildi(), metin->bildirimIndirmeHata()};
    return g;
}

QCoro::Task<> IndirmeServisi::_kuyrugaKoy(Indirme k) {
    const Indirme bekleyen = k.kopyala({.durum = IndirmeDurumu::bekliyor, .hata = QString(), .indirilen = 0});
    const QPointer self(this);
    co_await _guncelle(bekleyen);
    if (!self) {
        co_return;
    }
    if (!_indirici.kuyrugaEkle(_gorev(bekleyen))) {
        const QString metin = QStringLiteral("enqueue");
        co_await _hata(bekleyen, metin);
    }
}

QCoro::Task<> IndirmeServisi::_guncelle(Indirme k) {
    // A download removed meanwhile is never brought back by a late report.
    const auto it = _kayitlar.find(k.adres);
    if (it == _kayitlar.end()) {
        co_return;
    }
    *it = k;
    const QPointer self(this);
    co_await _katalog.indirmeYaz(k);
    if (self) {
        emit degisti();
    }
}

QCoro::Task<> IndirmeServisi::_durumAta(Indirme k, IndirmeDurumu durum) {
    k.durum = durum;
    co_await _guncelle(k);
}

QCoro::Task<> IndirmeServisi::_hata(Indirme k, QString metin) {
    QFile::remove(k.dosyaYolu);
    const Indirme basarisiz =
        k.kopyala({.durum = IndirmeDurumu::hata, .hata = gizliBilgiyiKirp(metin).left(hataUzunlugu)});
    co_await _guncelle(basarisiz);
}

QCoro::Task<> IndirmeServisi::_tamamlandi(Indirme k, IndirmeGorevi gorev) {
    QString yol = k.dosyaYolu;
    if (!QFile::exists(yol) && QFile::exists(gorev.dosyaYolu())) {
        yol = gorev.dosyaYolu();
    }
    if (!doluDosya(yol)) {
        const QString metin = QStringLiteral("dosya yok");
        co_await _hata(k, metin);
        co_return;
    }
    // Only media is kept, whatever the server called it: played as a local file, a playlist
    // would open the files and addresses it names, and FFmpeg's own formats open files beside
    // it or sockets.
    if (!dosyaninMedyaKabi(yol)) {
        QFile::remove(yol);
        const QString metin = QStringLiteral("playlist");
        co_await _hata(k, metin);
        co_return;
    }
    const qint64 boyut = QFileInfo(yol).size();
    const Indirme biten =
        k.kopyala({.boyut = boyut, .dosyaYolu = yol, .durum = IndirmeDurumu::tamam, .indirilen = boyut});
    co_await _guncelle(biten);
}

// The manager's reports.

QCoro::Task<> IndirmeServisi::_durumGeldi(DurumGuncellemesi g) {
    const auto k = kayit(g.gorev.ustVeri);
    if (!k) {
        co_return;
    }
    switch (g.durum) {
    case GorevDurumu::calisiyor:
        if (k->durum != IndirmeDurumu::indiriliyor) {
            co_await _durumAta(*k, IndirmeDurumu::indiriliyor);
        }
        break;
    case GorevDurumu::tamamlandi:
        if (medyaDegilMi(g.mimeTuru)) {
            const QString metin = QStringLiteral("hls");
            co_await _hata(*k, metin);
        } else {
            co_await _tamamlandi(*k, g.gorev);
        }
        break;
    case GorevDurumu::bulunamadi:
    case GorevDurumu::basarisiz: {
        const QString metin = _hataMetni(g.hata, g.durum);
        co_await _hata(*k, metin);
        break;
    }
    case GorevDurumu::iptal:
        if (k->durum != IndirmeDurumu::tamam) {
            co_await sil(k->adres);
        }
        break;
    case GorevDurumu::kuyrukta:
    case GorevDurumu::denemeBekliyor:
    case GorevDurumu::duraklatildi:
        if (k->durum == IndirmeDurumu::indiriliyor || k->durum == IndirmeDurumu::hata) {
            co_await _durumAta(*k, IndirmeDurumu::bekliyor);
        }
        break;
    }
}

void IndirmeServisi::_ilerlemeGeldi(const IlerlemeGuncellemesi& g) {
    const auto it = _kayitlar.find(g.gorev.ustVeri);
    if (it == _kayitlar.end() || g.oran < 0 || g.oran > 1) {
        return;
    }
    // A report that arrives after the end cannot turn a finished or failed download back.
    if (it->durum == IndirmeDurumu::tamam || it->durum == IndirmeDurumu::hata) {
        return;
    }
    // Of unknown size: the bytes received so far, and no size until the end, also when an
    // earlier attempt had one (a figure of that size would show a fraction of another answer).
    qint64 boyut = 0;
    qint64 indirilen = g.alinanBayt;
    if (g.beklenenBoyut >= 1) {
        boyut = g.beklenenBoyut;
        indirilen = std::llround(double(boyut) * g.oran);
    }
    *it = it->kopyala({.boyut = boyut, .durum = IndirmeDurumu::indiriliyor, .indirilen = indirilen});
    if (g.oran == 1) {
        _ilerlemeBildirici.hemenBildir();
    } else {
        _ilerlemeBildirici.degisti();
    }
}

// Removing.

QCoro::Task<> IndirmeServisi::sil(QString adres) {
    const auto it = _kayitlar.find(adres);
    if (it == _kayitlar.end()) {
        co_return;
    }
    const Indirme k = *it;
    _kayitlar.erase(it);
    const QString kimlik = ozet(adres);
    if (k.durum != IndirmeDurumu::tamam) {
        _indirici.iptalEt(kimlik);
    }
    _indirici.kayitSil(kimlik);
    QFile::remove(k.dosyaYolu);
    const QPointer self(this);
    co_await _katalog.indirmeSil(adres);
    if (self) {
        emit degisti();
    }
}

QCoro::Task<> IndirmeServisi::hepsiniSil() {
    const QPointer self(this);
    QStringList adresler;
    for (const Indirme& k : gorunenler()) {
        adresler.append(k.adres);
    }
    for (const QString& adres : std::as_const(adresler)) {
        if (!self) {
            co_return;
        }
        co_await sil(adres);
    }
}

QCoro::Task<> IndirmeServisi::izlendi(QString adres) {
    const auto k = kayit(adres);
    if (k && k->durum == IndirmeDurumu::tamam) {
        const Indirme izlenen = k->kopyala({.izlenme = QDateTime::currentDateTime()});
        co_await _guncelle(izlenen);
    }
}

QCoro::Task<> IndirmeServisi::izlenenSilGunAta(int gun) {
    _izlenenSilGun = gun;
    co_await _suresiDolanlariSil();
}

QCoro::Task<> IndirmeServisi::_suresiDolanlariSil() {
    if (_izlenenSilGun < 1) {
        co_return;
    }
    const QDateTime sinir = QDateTime::currentDateTime().addMSecs(-qint64(_izlenenSilGun) * 24 * 3600 * 1000);
    const QPointer self(this);
    const QList<Indirme> kayitlar = hepsi();
    for (const Indirme& k : kayitlar) {
        if (!self) {
            co_return;
        }
        if (k.durum == IndirmeDurumu::tamam && k.izlenme && *k.izlenme < sinir) {
            co_await sil(k.adres);
        }
    }
}

// The probe before a download.

QCoro::Task<IndirmeBilgisi> IndirmeServisi::bilgiAl(Kanal kanal) {
    if (!indirilebilirMi(kanal)) {
        throw IndirilemezHatasi();
    }
    const QUrl adres(kanal.adres());
    if (!adres.isValid() || !agAdresiMi(adres)) {
        throw GecersizAdres(adres.scheme());
    }
    const QPointer self(this);
    QString tur;
    std::optional<qint64> boyut;
    try {
        AgIstegi bas;
        bas.yontem = QByteArrayLiteral("HEAD");
        bas.adres = adres;
        bas.tamamiIcin = yoklamaSuresi;
        const AgCevabi cevap = co_await _istemci.gonder(bas);
        if (cevap.durum < 400) {
            tur = QString::fromLatin1(cevap.baslik("Content-Type"));
            boyut = uzunlukBasligi(cevap.baslik("Content-Length"));
        }
    } catch (...) {
        // A failed HEAD only leaves the size unknown.
    }
    if (!boyut || *boyut < 1) {
        // One byte asked for: the total comes back in the range header. The body is never
        // read, so a server that ignores the range and sends the whole file tells its length.
        AgIstemcisi ayri;
        try {
            AgIstegi aralik;
            aralik.adres = adres;
            aralik.basliklar = {{QByteArrayLiteral("Range"), QByteArrayLiteral("bytes=0-0")}};
            aralik.tamamiIcin = yoklamaSuresi;
            aralik.yalnizBasliklar = true;
            const AgCevabi cevap = co_await ayri.gonder(aralik);
            if (cevap.durum < 400) {
                if (const QByteArray t = cevap.baslik("Content-Type"); !t.isEmpty()) {
                    tur = QString::fromLatin1(t);
                }
                static const QRegularExpression toplam(QStringLiteral("/(\\d+)"));
                const auto eslesme = toplam.match(QString::fromLatin1(cevap.baslik("Content-Range")));
                if (eslesme.hasMatch()) {
                    boyut = eslesme.captured(1).toLongLong();
                } else if (cevap.durum == 200) {
                    boyut = uzunlukBasligi(cevap.baslik("Content-Length"));
                }
            }
        } catch (...) {
            // As with the HEAD: the size stays as it was.
        }
        ayri.kapat();
    }
    if (!self) {
        co_return {};
    }
    if (medyaDegilMi(tur)) {
        throw IndirilemezHatasi();
    }
    IndirmeBilgisi bilgi;
    if (boyut && *boyut >= 1) {
        bilgi.boyut = boyut;
    }
    try {
        const QString klasor = _klasoruHazirla();
        bilgi.bosAlan = co_await bosAlanOku(klasor, _bosAlanSorusu);
    } catch (...) {
        // Free space stays unknown.
    }
    co_return bilgi;
}

} // namespace zarvo
