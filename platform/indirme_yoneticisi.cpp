#include "platform/indirme_yoneticisi.h"

#include "platform/ag.h"
#include "platform/aralikli_bildirici.h"
#include "platform/gorev.h"
#include "platform/indirme_bildirimleri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

namespace zarvo {

namespace {

constexpr const char* kayitDosyaAdi = "indirme_gorevleri.json";

// What a reply holds between the network and the file. The file is written as the bytes are
// read, so while the disk is behind the reply stops reading and the server waits; without a
// bound a server faster than the disk would fill memory with the rest of the film.
constexpr qint64 okumaTamponu = 4 * 1024 * 1024;

// The body of an error page or a redirect is read only to be thrown away.
constexpr qint64 atilanGovdeSiniri = 64 * 1024;

qint64 birimBosAlani(const QString& klasor) {
    const QStorageInfo birim(klasor);
    return birim.isValid() ? birim.bytesAvailable() : -1;
}

const GorevDurumu tumDurumlar[] = {
    GorevDurumu::kuyrukta,  GorevDurumu::calisiyor, GorevDurumu::tamamlandi,     GorevDurumu::bulunamadi,
    GorevDurumu::basarisiz, GorevDurumu::iptal,     GorevDurumu::denemeBekliyor, GorevDurumu::duraklatildi};

std::optional<GorevDurumu> durumCozumle(const QString& ad) {
    for (const auto d : tumDurumlar) {
        if (gorevDurumuAdi(d) == ad) {
            return d;
        }
    }
    return std::nullopt;
}

bool bekleyenDurum(GorevDurumu d) {
    return d == GorevDurumu::kuyrukta || d == GorevDurumu::calisiyor || d == GorevDurumu::denemeBekliyor ||
           d == GorevDurumu::duraklatildi;
}

QString hostu(const QString& adres) {
    return QUrl(adres).host().toLower();
}

// A name of a file in the folder itself: no separator, no step up.
bool duzDosyaAdi(const QString& ad) {
    return !ad.isEmpty() && ad != QLatin1String(".") && ad != QLatin1String("..") &&
           !ad.contains(QLatin1Char('/')) && !ad.contains(QLatin1Char('\\')) && !ad.contains(QChar(0));
}

// Server errors and throttling may pass; other client errors will not change on a retry.
bool tekrarlanabilirKod(int kod) {
    return kod >= 500 || kod == 408 || kod == 429;
}

} // namespace

// Runs the transfers in the manager's worker thread. Every transfer carries the number the
// manager gave it, so a report of a transfer that was cancelled or replaced is recognised.
class IndirmeIscisi : public QObject {
    Q_OBJECT
public:
    // `yerelAgaKapali`: a redirect may not lead onto the local network (`yerelAgIpMi`).
    void aktar(const QString& kimlik, quint64 no, const QString& adres, const QString& yol,
               bool devamEdilebilir, int hareketsizlikMs, bool yerelAgaKapali);
    void cozucuAta(AdresCozucu cozucu) { _cozucu = std::move(cozucu); }
    // Also removes the partial file when the transfer had already ended on its own.
    void iptal(quint64 no, const QString& yol);
    void bosAlanOlcusuAta(std::function<qint64(const QString&)> olcu) { _bosAlan = std::move(olcu); }

signals:
    void ilerledi(const QString& kimlik, quint64 no, qint64 alinan, qint64 toplam);
    // httpKodu is 0 when no response came; an empty `aciklama` with a 2xx code is success.
    void bitti(const QString& kimlik, quint64 no, int httpKodu, const QString& aciklama, bool tekrarlanabilir,
               const QString& mime);

private:
    struct Aktarim {
        QString kimlik;
        QString yol;
        QUrl adres; // where the last redirect led
        QString host;
        int hareketsizlikMs = 0;
        bool yerelAgaKapali = false;
        int kalanYonlendirme = QNetworkRequest().maximumRedirectsAllowed();
        QNetworkReply* yanit = nullptr; // none while a redirect's host is resolved
        QFile dosya;
        qint64 alinan = 0;
        qint64 toplam = -1;
        qint64 sinir = -1; // of a body of unannounced length: where the free space ends
        qint64 atilan = 0;
        bool basladi = false;
        QString hata;
        bool hataTekrarlanabilir = true;
        std::optional<AralikliBildirici> ilerleme; // reports at most every 100 ms
    };

    void _iste(quint64 no, Aktarim& a, const std::optional<QHostAddress>& ip = std::nullopt);
    bool _yonlendir(quint64 no, Aktarim& a);
    void _cozuldu(quint64 no, const QList<QHostAddress>& ipler);
    void _basliklar(quint64 no);
    void _veri(quint64 no);
    void _at(Aktarim& a);
    void _son(quint64 no);
    void _bitir(quint64 no);
    void _kes(Aktarim& a, const QString& neden, bool tekrarlanabilir);

    QNetworkAccessManager* _ag = nullptr;
    AdresCozucu _cozucu = sistemdenCoz;
    std::map<quint64, std::unique_ptr<Aktarim>> _aktarimlar;
    std::function<qint64(const QString&)> _bosAlan = birimBosAlani;
};

void IndirmeIscisi::aktar(const QString& kimlik, quint64 no, const QString& adres, const QString& yol,
                          bool devamEdilebilir, int hareketsizlikMs, bool yerelAgaKapali) {
    if (!_ag) {
        _ag = new QNetworkAccessManager(this);
    }
    auto a = std::make_unique<Aktarim>();
    a->kimlik = kimlik;
    a->yol = yol;
    a->adres = QUrl(adres);
    a->host = a->adres.host();
    a->dosya.setFileName(yol + QLatin1String(IndirmeYoneticisi::parcaUzantisi));
    QDir().mkpath(QFileInfo(yol).absolutePath());
    const qint64 eldeki = devamEdilebilir && a->dosya.exists() ? a->dosya.size() : 0;
    if (!devamEdilebilir) {
        a->dosya.remove();
    }
    a->alinan = eldeki;
    a->hareketsizlikMs = hareketsizlikMs;
    a->yerelAgaKapali = yerelAgaKapali;
    a->ilerleme.emplace(std::chrono::milliseconds(100), [this, no, aktarim = a.get()] {
        emit ilerledi(aktarim->kimlik, no, aktarim->alinan, aktarim->toplam);
    });
    _iste(no, *a);
    _aktarimlar[no] = std::move(a);
}

// Redirects are followed here, each as a request of its own: a reply that Qt leads on to a
// redirect's target may keep the redirect's own headers (its "Content-Length: 0" joined to the
// file's), and the file's length would then be misread.
void IndirmeIscisi::_iste(quint64 no, Aktarim& a, const std::optional<QHostAddress>& ip) {
    QNetworkRequest istek = ip ? ipyeBaglananIstek(a.adres, *ip) : QNetworkRequest(a.adres);
    istek.setTransferTimeout(a.hareketsizlikMs);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (a.alinan > 0) {
        istek.setRawHeader("Range", "bytes=" + QByteArray::number(a.alinan) + "-");
    }
    a.yanit = _ag->get(istek);
    a.yanit->setReadBufferSize(okumaTamponu);
    connect(a.yanit, &QNetworkReply::metaDataChanged, this, [this, no] { _basliklar(no); });
    connect(a.yanit, &QIODevice::readyRead, this, [this, no] { _veri(no); });
    connect(a.yanit, &QNetworkReply::finished, this, [this, no] { _son(no); });
}

void IndirmeIscisi::_kes(Aktarim& a, const QString& neden, bool tekrarlanabilir) {
    if (a.hata.isEmpty()) {
        a.hata = neden;
        a.hataTekrarlanabilir = tekrarlanabilir;
    }
    a.yanit->abort();
}

// True when the ended reply was a redirect that the transfer now follows; a redirect the network
// layer's rules refuse, or one too many, is the transfer's error.
bool IndirmeIscisi::_yonlendir(quint64 no, Aktarim& a) {
    const QVariant hedef = a.yanit->attribute(QNetworkRequest::RedirectionTargetAttribute);
    const int kod = a.yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!a.hata.isEmpty() || a.yanit->error() != QNetworkReply::NoError || !hedef.isValid() || kod < 300 ||
        kod >= 400) {
        return false;
    }
    const QUrl adres = a.adres.resolved(hedef.toUrl());
    if (!yonlendirmeIzinli(a.adres, adres, false) || a.kalanYonlendirme-- <= 0) {
        a.hata = AgArizasi(AgArizaTuru::yonlendirme, a.host).metin();
        a.hataTekrarlanabilir = true;
        return false;
    }
    a.yanit->disconnect(this);
    a.yanit->deleteLater();
    a.yanit = nullptr;
    a.adres = adres;
    // A name says nothing of where it leads: the hop is judged by its addresses, and connected
    // to the one judged.
    QtConcurrent::run(&arkaPlanHavuzu(), _cozucu, adres.host())
        .then(this, [this, no](const QList<QHostAddress>& ipler) { _cozuldu(no, ipler); });
    return true;
}

void IndirmeIscisi::_cozuldu(quint64 no, const QList<QHostAddress>& ipler) {
    auto it = _aktarimlar.find(no);
    if (it == _aktarimlar.end()) {
        return; // cancelled meanwhile
    }
    Aktarim& a = *it->second;
    if (ipler.isEmpty() || (a.yerelAgaKapali && std::any_of(ipler.begin(), ipler.end(), yerelAgIpMi))) {
        a.hata = AgArizasi(AgArizaTuru::yonlendirme, a.host).metin();
        a.hataTekrarlanabilir = true;
        _bitir(no);
        return;
    }
    _iste(no, a, ipler.first());
}

void IndirmeIscisi::_basliklar(quint64 no) {
    auto it = _aktarimlar.find(no);
    if (it == _aktarimlar.end() || it->second->basladi) {
        return;
    }
    Aktarim& a = *it->second;
    const int kod = a.yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (kod < 200 || kod >= 300) {
        return; // redirects pass through here; errors are settled when the reply ends
    }
    const qint64 uzunluk = a.yanit->header(QNetworkRequest::ContentLengthHeader).isValid()
                               ? a.yanit->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                               : -1;
    bool ekle = false;
    if (kod == 206 && a.alinan > 0) {
        static const QRegularExpression aralik(QStringLiteral(R"(bytes\s+(\d+)-(\d+)/(\d+|\*))"));
        const auto m = aralik.match(QString::fromLatin1(a.yanit->rawHeader("Content-Range")));
        if (!m.hasMatch() || m.captured(1).toLongLong() != a.alinan) {
            // The server resumed elsewhere than asked: start the file over on the next attempt.
            a.dosya.remove();
            _kes(a, QStringLiteral("range mismatch"), true);
            return;
        }
        ekle = true;
        a.toplam = m.captured(3) == QLatin1String("*") ? (uzunluk >= 0 ? a.alinan + uzunluk : -1)
                                                       : m.captured(3).toLongLong();
    } else {
        a.alinan = 0;
        a.toplam = uzunluk;
    }
    if (a.toplam < 0) {
        // Without a length nothing else stops a server from filling the disk.
        const qint64 bos = _bosAlan(QFileInfo(a.yol).absolutePath());
        a.sinir = bos < 0 ? -1 : a.alinan + std::max<qint64>(0, bos - IndirmeYoneticisi::bosAlanPayi);
    }
    if (!a.dosya.open(ekle ? (QIODevice::WriteOnly | QIODevice::Append)
                           : (QIODevice::WriteOnly | QIODevice::Truncate))) {
        _kes(a, QStringLiteral("file cannot be written"), false);
        return;
    }
    a.basladi = true;
}

void IndirmeIscisi::_veri(quint64 no) {
    auto it = _aktarimlar.find(no);
    if (it == _aktarimlar.end()) {
        return;
    }
    if (!it->second->basladi) {
        _basliklar(no);
        // An abort inside may already have ended and removed the transfer.
        it = _aktarimlar.find(no);
        if (it == _aktarimlar.end()) {
            return;
        }
        if (!it->second->basladi) {
            _at(*it->second);
            return;
        }
    }
    Aktarim& a = *it->second;
    const QByteArray parca = a.yanit->readAll();
    if (parca.isEmpty()) {
        return;
    }
    if (a.toplam >= 0 && !govdeyeSigar(a.alinan, parca.size(), a.toplam)) {
        _kes(a, QStringLiteral("more data than announced"), true);
        return;
    }
    if (a.sinir >= 0 && !govdeyeSigar(a.alinan, parca.size(), a.sinir)) {
        _kes(a, QStringLiteral("not enough space"), false);
        return;
    }
    if (a.dosya.write(parca) != parca.size()) {
        _kes(a, QStringLiteral("file cannot be written"), false);
        return;
    }
    a.alinan += parca.size();
    a.ilerleme->degisti();
}

// An error page or a redirect's body: of no use, and a server may send it without end. Past the
// bound an error page ends with its own status, anything else as too large.
void IndirmeIscisi::_at(Aktarim& a) {
    a.atilan += a.yanit->readAll().size();
    if (a.atilan <= atilanGovdeSiniri) {
        return;
    }
    if (a.yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400) {
        a.yanit->abort();
    } else {
        _kes(a, AgArizasi(AgArizaTuru::buyuk, a.host).metin(), true);
    }
}

void IndirmeIscisi::_son(quint64 no) {
    auto it = _aktarimlar.find(no);
    if (it == _aktarimlar.end()) {
        return;
    }
    if (it->second->hata.isEmpty() && it->second->yanit->error() == QNetworkReply::NoError) {
        _veri(no); // the last bytes may arrive together with the end
        it = _aktarimlar.find(no);
        if (it == _aktarimlar.end()) {
            return;
        }
    }
    if (_yonlendir(no, *it->second)) {
        return;
    }
    _bitir(no);
}

// Ends the transfer with its last reply, or with the error set while it had none.
void IndirmeIscisi::_bitir(quint64 no) {
    auto it = _aktarimlar.find(no);
    std::unique_ptr<Aktarim> a = std::move(it->second);
    _aktarimlar.erase(it);
    int kod = 0;
    QString mime;
    QNetworkReply::NetworkError agHatasi = QNetworkReply::NoError;
    if (a->yanit) {
        a->yanit->deleteLater();
        kod = a->yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        mime = a->yanit->header(QNetworkRequest::ContentTypeHeader).toString();
        agHatasi = a->yanit->error();
    }
    QString hata = a->hata;
    bool tekrarlanabilir = a->hataTekrarlanabilir;
    if (hata.isEmpty() && kod >= 400) {
        hata = QStringLiteral("HTTP %1").arg(kod);
        tekrarlanabilir = tekrarlanabilirKod(kod);
    } else if (hata.isEmpty() && agHatasi != QNetworkReply::NoError) {
        // The network layer's kinds and text, never errorString(): that one carries the whole
        // address. Only the inactivity limit cancels a reply that was not stopped here.
        const auto tur = agHatasi == QNetworkReply::OperationCanceledError ? AgArizaTuru::zamanAsimi
                                                                           : arizaTuru(agHatasi, kod > 0);
        hata = AgArizasi(tur, a->host).metin();
        tekrarlanabilir = true;
    } else if (hata.isEmpty() && a->alinan == 0) {
        hata = QStringLiteral("empty response");
        tekrarlanabilir = true;
    } else if (hata.isEmpty() && a->toplam >= 0 && a->alinan != a->toplam) {
        hata = QStringLiteral("response cut off");
        tekrarlanabilir = true;
    }
    a->dosya.close();
    // The last count, which the interval may still hold back: the bytes in the file.
    emit ilerledi(a->kimlik, no, a->alinan, a->toplam);
    if (hata.isEmpty()) {
        QFile::remove(a->yol);
        if (!a->dosya.rename(a->yol)) {
            hata = QStringLiteral("file cannot be written");
            tekrarlanabilir = false;
        }
    }
    if (!hata.isEmpty() && !tekrarlanabilir) {
        a->dosya.remove();
    }
    emit bitti(a->kimlik, no, hata.isEmpty() ? kod : (kod >= 400 ? kod : 0), hata, tekrarlanabilir,
               hata.isEmpty() ? mime : QString());
}

void IndirmeIscisi::iptal(quint64 no, const QString& yol) {
    if (auto it = _aktarimlar.find(no); it != _aktarimlar.end()) {
        std::unique_ptr<Aktarim> a = std::move(it->second);
        _aktarimlar.erase(it);
        if (a->yanit) {
            a->yanit->disconnect(this);
            a->yanit->abort();
            a->yanit->deleteLater();
        }
        a->dosya.close();
    }
    QFile::remove(yol + QLatin1String(IndirmeYoneticisi::parcaUzantisi));
}

IndirmeYoneticisi::IndirmeYoneticisi(QString kayitKlasoru, QString indirmeKlasoru, QObject* ebeveyn)
    : QObject(ebeveyn), _kayitDosyasi(QDir(kayitKlasoru).filePath(QLatin1String(kayitDosyaAdi))),
      _indirmeKlasoru(QDir::cleanPath(indirmeKlasoru)),
      _bildirimler(std::make_unique<IndirmeBildirimleri>()) {
    QDir().mkpath(kayitKlasoru);
    _yukle();
    _isci = new IndirmeIscisi;
    _isci->moveToThread(&_isParcacigi);
    connect(&_isParcacigi, &QThread::finished, _isci, &QObject::deleteLater);
    connect(_isci, &IndirmeIscisi::ilerledi, this, &IndirmeYoneticisi::_ilerleme);
    connect(_isci, &IndirmeIscisi::bitti, this, &IndirmeYoneticisi::_aktarimBitti);
    _isParcacigi.start();
}

IndirmeYoneticisi::~IndirmeYoneticisi() {
    _isParcacigi.quit();
    _isParcacigi.wait();
}

void IndirmeYoneticisi::yapilandir(int enFazlaCalisan, int hostBasinaEnFazla) {
    _enFazlaCalisan = std::max(1, enFazlaCalisan);
    _hostBasinaEnFazla = std::max(1, hostBasinaEnFazla);
}

void IndirmeYoneticisi::sureleriAyarla(std::chrono::milliseconds denemeAraligi,
                                       std::chrono::milliseconds hareketsizlikSiniri) {
    _denemeAraligi = denemeAraligi;
    _hareketsizlikSiniri = hareketsizlikSiniri;
}

void IndirmeYoneticisi::kaynakKonaklariniAta(const QStringList& konaklar) {
    _yerelAgaIzin = std::any_of(konaklar.begin(), konaklar.end(), [](const QString& konak) {
        return !konak.isEmpty() && yerelAgKonagiMi(konak);
    });
}

void IndirmeYoneticisi::cozucuAta(AdresCozucu cozucu) {
    QMetaObject::invokeMethod(_isci, [isci = _isci, cozucu = std::move(cozucu)] { isci->cozucuAta(cozucu); });
}

void IndirmeYoneticisi::bosAlanOlcusuAta(std::function<qint64(const QString& klasor)> olcu) {
    // In order with the transfers that follow.
    QMetaObject::invokeMethod(_isci,
                              [isci = _isci, olcu = std::move(olcu)] { isci->bosAlanOlcusuAta(olcu); });
}

void IndirmeYoneticisi::baslat() {
    for (const QString& kimlik : std::as_const(_sira)) {
        Kayit& k = _kayitlar[kimlik];
        if (bekleyenDurum(k.kalici.durum)) {
            k.kalici.durum = GorevDurumu::kuyrukta;
        }
    }
    _kaydet();
    QMetaObject::invokeMethod(this, &IndirmeYoneticisi::_siradakiniBaslat, Qt::QueuedConnection);
}

bool IndirmeYoneticisi::_calisabilirMi(const IndirmeGorevi& gorev) const {
    return !gorev.gorevKimligi.isEmpty() && duzDosyaAdi(gorev.dosyaAdi) &&
           QDir::isAbsolutePath(gorev.klasor) && QDir::cleanPath(gorev.klasor) == _indirmeKlasoru &&
           agAdresiMi(QUrl(gorev.adres));
}

bool IndirmeYoneticisi::kuyrugaEkle(const IndirmeGorevi& gorev) {
    if (!_calisabilirMi(gorev)) {
        return false;
    }
    if (auto it = _kayitlar.constFind(gorev.gorevKimligi);
        it != _kayitlar.cend() && bekleyenDurum(it->kalici.durum)) {
        return false;
    }
    Kayit k;
    k.kalici.gorev = gorev;
    k.kalici.durum = GorevDurumu::kuyrukta;
    _kayitlar.insert(gorev.gorevKimligi, k);
    _sira.removeAll(gorev.gorevKimligi);
    _sira.append(gorev.gorevKimligi);
    _kaydet();
    const QString kimlik = gorev.gorevKimligi;
    // Reported after the caller has returned, in order with everything that follows.
    QMetaObject::invokeMethod(
        this,
        [this, kimlik] {
            auto it = _kayitlar.find(kimlik);
            if (it != _kayitlar.end() && it->kalici.durum == GorevDurumu::kuyrukta) {
                emit durumGuncellendi({it->kalici.gorev, GorevDurumu::kuyrukta, std::nullopt, {}});
            }
            _siradakiniBaslat();
        },
        Qt::QueuedConnection);
    return true;
}

bool IndirmeYoneticisi::iptalEt(const QString& gorevKimligi) {
    auto it = _kayitlar.find(gorevKimligi);
    if (it == _kayitlar.end()) {
        return false;
    }
    _aktarimiDurdur(gorevKimligi, it->kalici.gorev.dosyaYolu());
    _durumAta(*it, GorevDurumu::iptal);
    QMetaObject::invokeMethod(this, &IndirmeYoneticisi::_siradakiniBaslat, Qt::QueuedConnection);
    return true;
}

std::optional<KaliciGorevKaydi> IndirmeYoneticisi::kayit(const QString& gorevKimligi) const {
    auto it = _kayitlar.constFind(gorevKimligi);
    if (it == _kayitlar.cend()) {
        return std::nullopt;
    }
    return it->kalici;
}

void IndirmeYoneticisi::kayitSil(const QString& gorevKimligi) {
    auto it = _kayitlar.find(gorevKimligi);
    if (it == _kayitlar.end()) {
        return;
    }
    if (_calisanlar.contains(gorevKimligi)) {
        _aktarimiDurdur(gorevKimligi, it->kalici.gorev.dosyaYolu());
        QMetaObject::invokeMethod(this, &IndirmeYoneticisi::_siradakiniBaslat, Qt::QueuedConnection);
    }
    if (bekleyenDurum(it->kalici.durum)) {
        _bildirimler->kaldir(gorevKimligi);
    }
    _kayitlar.erase(it);
    _sira.removeAll(gorevKimligi);
    _kaydet();
}

void IndirmeYoneticisi::_aktarimiDurdur(const QString& gorevKimligi, const QString& yol) {
    // Zero (no transfer) still has the worker remove the partial file, in order with its work.
    const quint64 no = _calisanlar.take(gorevKimligi);
    QMetaObject::invokeMethod(_isci, [isci = _isci, no, yol] { isci->iptal(no, yol); });
}

QStringList IndirmeYoneticisi::kayitliGorevler() const {
    return _sira;
}

void IndirmeYoneticisi::_durumAta(Kayit& kayit, GorevDurumu durum, std::optional<GorevHatasi> hata,
                                  const QString& mime) {
    kayit.kalici.durum = durum;
    kayit.kalici.hata = std::move(hata);
    _kaydet();
    _bildirimler->durumDegisti(kayit.kalici.gorev, durum);
    emit durumGuncellendi({kayit.kalici.gorev, durum, kayit.kalici.hata, mime});
}

int IndirmeYoneticisi::_calisanSayisi(const QString& host) const {
    int sayi = 0;
    for (auto it = _calisanlar.cbegin(); it != _calisanlar.cend(); ++it) {
        if (host.isEmpty() || hostu(_kayitlar.value(it.key()).kalici.gorev.adres) == host) {
            ++sayi;
        }
    }
    return sayi;
}

void IndirmeYoneticisi::_siradakiniBaslat() {
    for (const QString& kimlik : std::as_const(_sira)) {
        if (_calisanSayisi() >= _enFazlaCalisan) {
            return;
        }
        auto it = _kayitlar.find(kimlik);
        if (it == _kayitlar.end() || it->kalici.durum != GorevDurumu::kuyrukta ||
            _calisanlar.contains(kimlik)) {
            continue;
        }
        const IndirmeGorevi gorev = it->kalici.gorev;
        if (_calisanSayisi(hostu(gorev.adres)) >= _hostBasinaEnFazla) {
            continue;
        }
        const quint64 no = ++_sonAktarimNo;
        _calisanlar.insert(kimlik, no);
        _durumAta(*it, GorevDurumu::calisiyor);
        const int sinir = int(_hareketsizlikSiniri.count());
        QMetaObject::invokeMethod(_isci, [isci = _isci, gorev, no, sinir, kapali = !_yerelAgaIzin] {
            isci->aktar(gorev.gorevKimligi, no, gorev.adres, gorev.dosyaYolu(), gorev.duraklatilabilir, sinir,
                        kapali);
        });
    }
}

void IndirmeYoneticisi::_ilerleme(const QString& kimlik, quint64 no, qint64 alinan, qint64 toplam) {
    if (_calisanlar.value(kimlik) != no) {
        return;
    }
    auto it = _kayitlar.find(kimlik);
    if (it == _kayitlar.end()) {
        return;
    }
    it->beklenenBoyut = toplam;
    IlerlemeGuncellemesi g;
    g.gorev = it->kalici.gorev;
    g.beklenenBoyut = toplam > 0 ? toplam : -1;
    g.alinanBayt = alinan;
    g.oran = toplam > 0 ? std::clamp(double(alinan) / double(toplam), 0.0, 1.0) : 0.0;
    _bildirimler->ilerledi(g.gorev, toplam > 0 ? std::optional(int(g.oran * 100)) : std::nullopt);
    emit ilerlemeGuncellendi(g);
}

void IndirmeYoneticisi::_aktarimBitti(const QString& kimlik, quint64 no, int httpKodu,
                                      const QString& aciklama, bool tekrarlanabilir, const QString& mime) {
    if (_calisanlar.value(kimlik) != no) {
        return; // cancelled or replaced meanwhile
    }
    _calisanlar.remove(kimlik);
    auto it = _kayitlar.find(kimlik);
    if (it == _kayitlar.end()) {
        _siradakiniBaslat();
        return;
    }
    Kayit& k = *it;
    if (aciklama.isEmpty()) {
        _durumAta(k, GorevDurumu::tamamlandi, std::nullopt, mime);
    } else if (httpKodu == 404) {
        _durumAta(k, GorevDurumu::bulunamadi, GorevHatasi{404, aciklama});
    } else if (tekrarlanabilir && k.deneme < k.kalici.gorev.yenidenDeneme) {
        ++k.deneme;
        _durumAta(k, GorevDurumu::denemeBekliyor);
        QTimer::singleShot(_denemeAraligi, this, [this, kimlik] {
            auto it = _kayitlar.find(kimlik);
            if (it != _kayitlar.end() && it->kalici.durum == GorevDurumu::denemeBekliyor) {
                _durumAta(*it, GorevDurumu::kuyrukta);
                _siradakiniBaslat();
            }
        });
    } else {
        std::optional<int> kod;
        if (httpKodu >= 400) {
            kod = httpKodu;
        }
        _durumAta(k, GorevDurumu::basarisiz, GorevHatasi{kod, aciklama});
    }
    _siradakiniBaslat();
}

void IndirmeYoneticisi::_kaydet() const {
    nlohmann::ordered_json liste = nlohmann::ordered_json::array();
    for (const QString& kimlik : _sira) {
        const KaliciGorevKaydi& k = _kayitlar.value(kimlik).kalici;
        nlohmann::ordered_json j{{"gorevKimligi", k.gorev.gorevKimligi.toStdString()},
                                 {"adres", k.gorev.adres.toStdString()},
                                 {"dosyaAdi", k.gorev.dosyaAdi.toStdString()},
                                 {"klasor", k.gorev.klasor.toStdString()},
                                 {"gorunenAd", k.gorev.gorunenAd.toStdString()},
                                 {"ustVeri", k.gorev.ustVeri.toStdString()},
                                 {"yenidenDeneme", k.gorev.yenidenDeneme},
                                 {"duraklatilabilir", k.gorev.duraklatilabilir},
                                 {"durum", gorevDurumuAdi(k.durum).toStdString()}};
        if (!k.gorev.bildirim.indiriliyor.isEmpty()) {
            j["bildirim"] = {{"indiriliyor", k.gorev.bildirim.indiriliyor.toStdString()},
                             {"indirildi", k.gorev.bildirim.indirildi.toStdString()},
                             {"hata", k.gorev.bildirim.hata.toStdString()}};
        }
        if (k.hata) {
            j["hata"] = {{"aciklama", k.hata->aciklama.toStdString()}};
            if (k.hata->httpKodu) {
                j["hata"]["httpKodu"] = *k.hata->httpKodu;
            }
        }
        liste.push_back(std::move(j));
    }
    QSaveFile dosya(_kayitDosyasi);
    if (dosya.open(QIODevice::WriteOnly)) {
        dosya.write(QByteArray::fromStdString(liste.dump()));
        dosya.commit();
    }
}

void IndirmeYoneticisi::_yukle() {
    _kayitlar.clear();
    _sira.clear();
    QFile dosya(_kayitDosyasi);
    if (!dosya.open(QIODevice::ReadOnly)) {
        return;
    }
    const auto liste = nlohmann::ordered_json::parse(dosya.readAll().toStdString(), nullptr, false);
    if (!liste.is_array()) {
        return; // a damaged store starts empty rather than failing every start
    }
    const auto metin = [](const nlohmann::ordered_json& j, const char* ad) {
        const auto it = j.find(ad);
        return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    };
    // Absent: the default; present: only a value of the right type counts.
    const auto tamsayi = [](const nlohmann::ordered_json& j, const char* ad,
                            int varsayilan) -> std::optional<int> {
        const auto it = j.find(ad);
        if (it == j.end()) {
            return varsayilan;
        }
        if (!it->is_number_integer() || it->get<qint64>() < 0 || it->get<qint64>() > 1000) {
            return std::nullopt;
        }
        return int(it->get<qint64>());
    };
    const auto mantik = [](const nlohmann::ordered_json& j, const char* ad,
                           bool varsayilan) -> std::optional<bool> {
        const auto it = j.find(ad);
        if (it == j.end()) {
            return varsayilan;
        }
        return it->is_boolean() ? std::optional(it->get<bool>()) : std::nullopt;
    };
    for (const auto& j : liste) {
        if (!j.is_object()) {
            continue;
        }
        Kayit k;
        k.kalici.gorev.gorevKimligi = metin(j, "gorevKimligi");
        k.kalici.gorev.adres = metin(j, "adres");
        k.kalici.gorev.dosyaAdi = metin(j, "dosyaAdi");
        k.kalici.gorev.klasor = metin(j, "klasor");
        k.kalici.gorev.gorunenAd = metin(j, "gorunenAd");
        k.kalici.gorev.ustVeri = metin(j, "ustVeri");
        const auto yenidenDeneme = tamsayi(j, "yenidenDeneme", 2);
        const auto duraklatilabilir = mantik(j, "duraklatilabilir", true);
        const auto durum = durumCozumle(metin(j, "durum"));
        // A value of the wrong type or out of range marks a damaged record: it is skipped. So is
        // a task that would not be accepted as a new one: the store is a file anyone of this
        // user can edit, and its address, folder and name are run and written to as they stand.
        if (!yenidenDeneme || !duraklatilabilir || !durum || !_calisabilirMi(k.kalici.gorev) ||
            _kayitlar.contains(k.kalici.gorev.gorevKimligi)) {
            continue;
        }
        k.kalici.gorev.yenidenDeneme = *yenidenDeneme;
        k.kalici.gorev.duraklatilabilir = *duraklatilabilir;
        k.kalici.durum = *durum;
        if (const auto b = j.find("bildirim"); b != j.end() && b->is_object()) {
            k.kalici.gorev.bildirim = {metin(*b, "indiriliyor"), metin(*b, "indirildi"), metin(*b, "hata")};
        }
        if (const auto h = j.find("hata"); h != j.end() && h->is_object()) {
            GorevHatasi hata{std::nullopt, metin(*h, "aciklama")};
            if (const auto kod = h->find("httpKodu"); kod != h->end() && kod->is_number_integer()) {
                hata.httpKodu = kod->get<int>();
            }
            k.kalici.hata = hata;
        }
        _sira.append(k.kalici.gorev.gorevKimligi);
        _kayitlar.insert(k.kalici.gorev.gorevKimligi, k);
    }
}

} // namespace zarvo

#include "indirme_yoneticisi.moc"
