#include "platform/ag.h"

#include "platform/gelecek.h"
#include "platform/gorev.h"
#include "platform/gzip_cozucu.h"
#include "platform/tek_sinyal.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace zarvo {

QString agArizaTuruAdi(AgArizaTuru tur) {
    switch (tur) {
    case AgArizaTuru::baglanti:
        return QStringLiteral("baglanti");
    case AgArizaTuru::tls:
        return QStringLiteral("tls");
    case AgArizaTuru::zamanAsimi:
        return QStringLiteral("zamanAsimi");
    case AgArizaTuru::yonlendirme:
        return QStringLiteral("yonlendirme");
    case AgArizaTuru::kesildi:
        return QStringLiteral("kesildi");
    case AgArizaTuru::protokol:
        return QStringLiteral("protokol");
    case AgArizaTuru::buyuk:
        return QStringLiteral("buyuk");
    case AgArizaTuru::kapali:
        return QStringLiteral("kapali");
    case AgArizaTuru::yazilamadi:
        return QStringLiteral("yazilamadi");
    }
    return {};
}

QString AgArizasi::metin() const {
    return agArizaTuruAdi(_tur) + QLatin1Char('(') + _host + QLatin1Char(')');
}

QString GecersizAdres::metin() const {
    return QStringLiteral("GecersizAdres(") + _sema + QLatin1Char(')');
}

bool agAdresiMi(const QUrl& adres) {
    const QString sema = adres.scheme();
    return adres.isValid() && (sema == QLatin1String("http") || sema == QLatin1String("https")) &&
           !adres.host().isEmpty();
}

namespace {

constexpr int enFazlaYonlendirme = 10;

bool yerelIpv4(quint32 a) {
    return (a >> 24) == 127 || (a >> 24) == 10 || (a >> 24) == 0 || // loopback, 10/8, "this host"
           (a >> 16) == 0xA9FE ||                                   // link-local 169.254/16
           (a >> 20) == 0xAC1 ||                                    // 172.16/12
           (a >> 16) == 0xC0A8 ||                                   // 192.168/16
           (a >> 22) == 0x191 ||                                    // shared 100.64/10
           (a >> 28) == 0xE;                                        // multicast 224/4
}

} // namespace

bool yerelAgIpMi(const QHostAddress& ip) {
    bool dort = false;
    const quint32 v4 = ip.toIPv4Address(&dort); // also an IPv4 address mapped into IPv6
    if (dort) {
        return yerelIpv4(v4);
    }
    if (ip.protocol() != QAbstractSocket::IPv6Protocol) {
        return true; // no address that could be judged
    }
    const Q_IPV6ADDR a = ip.toIPv6Address();
    const auto sifir = [&a](int bas, int son) {
        for (int i = bas; i < son; ++i) {
            if (a[i] != 0) {
                return false;
            }
        }
        return true;
    };
    // "::a.b.c.d" (":: and ::1 among them) and NAT64's "64:ff9b::a.b.c.d" reach the IPv4 address.
    if (sifir(0, 12) || (a[0] == 0 && a[1] == 0x64 && a[2] == 0xff && a[3] == 0x9b && sifir(4, 12))) {
        return yerelIpv4(quint32(a[12]) << 24 | quint32(a[13]) << 16 | quint32(a[14]) << 8 | a[15]);
    }
    return ip.isLoopback() || ip.isLinkLocal() || ip.isUniqueLocalUnicast() || ip.isSiteLocal() ||
           ip.isMulticast();
}

bool yerelAgKonagiMi(const QString& konak) {
    // QUrl writes every IPv4 form ("2130706433", "0x7f.1") as a dotted address.
    QUrl adres;
    adres.setHost(konak);
    QString ad = adres.host().toLower();
    if (ad.endsWith(QLatin1Char('.'))) {
        ad.chop(1);
    }
    if (ad == QLatin1String("localhost") || ad.endsWith(QLatin1String(".localhost"))) {
        return true;
    }
    QHostAddress ip;
    return ip.setAddress(ad) && yerelAgIpMi(ip);
}

QList<QHostAddress> sistemdenCoz(const QString& konak) {
    return QHostInfo::fromName(konak).addresses();
}

QNetworkRequest ipyeBaglananIstek(const QUrl& adres, const QHostAddress& ip) {
    QUrl baglanti = adres;
    baglanti.setHost(ip.toString());
    QNetworkRequest talep(baglanti);
    talep.setRawHeader("Host", adres.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toUtf8());
    talep.setPeerVerifyName(adres.host());
    // HTTP/2 names the site by the address connected to.
    talep.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return talep;
}

namespace {

bool ayniKaynak(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

bool yonlendirmeIzinli(const QUrl& onceki, const QUrl& hedef, bool kimlikli) {
    return agAdresiMi(hedef) &&
           !(onceki.scheme() == QLatin1String("https") && hedef.scheme() != QLatin1String("https")) &&
           (!kimlikli || ayniKaynak(onceki, hedef));
}

QByteArray AgCevabi::baslik(QByteArrayView ad) const {
    for (const auto& [anahtar, deger] : basliklar) {
        if (anahtar.compare(ad, Qt::CaseInsensitive) == 0) {
            return deger;
        }
    }
    return {};
}

namespace {

bool kimlikliMi(const AgIstegi& istek) {
    return std::any_of(istek.basliklar.begin(), istek.basliklar.end(), [](const auto& b) {
        return b.first.compare("Authorization", Qt::CaseInsensitive) == 0;
    });
}

bool yonlendirmeyeIzin(const QUrl& onceki, const QUrl& hedef, bool kimlikli,
                       const std::function<bool(const QUrl&)>& sinir) {
    return yonlendirmeIzinli(onceki, hedef, kimlikli) && (!sinir || sinir(hedef));
}

// Watches one reply: its deadlines, the body bound, the redirects it may follow. It only
// aborts the reply; the coroutine awaiting `finished` reads what happened.
class Aktarim : public QObject {
public:
    // `elleYonlendirme`: a redirect ends the reply, and its body is thrown away.
    Aktarim(QNetworkReply* cevap, const AgIstegi& istek, const QUrl& adres, bool elleYonlendirme)
        : QObject(cevap), _cevap(cevap), _enFazla(istek.enFazlaBoyut), _sessizlik(istek.sessizlikIcin),
          _hedef(istek.govdeHedefi), _ilerleme(istek.ilerlemeIcin), _yalnizBasliklar(istek.yalnizBasliklar),
          _elleYonlendirme(elleYonlendirme) {
        QUrl onceki = adres;
        connect(cevap, &QNetworkReply::redirected, this,
                [this, kimlikli = kimlikliMi(istek), onceki,
                 sinir = istek.yonlendirmeSiniri](const QUrl& hedef) mutable {
                    if (!yonlendirmeyeIzin(onceki, hedef, kimlikli, sinir)) {
                        durdur(AgArizaTuru::yonlendirme);
                        return;
                    }
                    onceki = hedef;
                    emit _cevap->redirectAllowed();
                });
        if (istek.basliklarIcin) {
            _basliklar = sayac(*istek.basliklarIcin);
        }
        if (istek.tamamiIcin) {
            sayac(*istek.tamamiIcin);
        }
        if (_sessizlik) {
            _sessiz = sayac(*_sessizlik);
        }
        connect(cevap, &QNetworkReply::metaDataChanged, this, [this] {
            if (!_cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
                return;
            }
            if (_basliklar) {
                _basliklar->stop();
            }
            if (_elleYonlendirme &&
                yonlendirmeDurumu(_cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) &&
                !_cevap->rawHeader("Location").isEmpty()) {
                _yonlendirmeGeldi = true;
                QMetaObject::invokeMethod(_cevap, &QNetworkReply::abort, Qt::QueuedConnection);
                return;
            }
            if (_yalnizBasliklar) {
                // A redirect that is followed is not the answer yet.
                if (_cevap->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()) {
                    return;
                }
                _basliklarGeldi = true;
                // Not inside the reply's own signal: Qt's reply would report its end twice.
                QMetaObject::invokeMethod(_cevap, &QNetworkReply::abort, Qt::QueuedConnection);
                return;
            }
            bool sayi = false;
            const qint64 uzunluk = _cevap->rawHeader("Content-Length").toLongLong(&sayi);
            _duyurulan = sayi ? uzunluk : -1;
            if (sayi && !govdeyeSigar(0, uzunluk, _enFazla)) {
                durdur(AgArizaTuru::buyuk);
            }
        });
        connect(cevap, &QNetworkReply::readyRead, this, [this] { oku(); });
        if (istek.iptal) {
            connect(istek.iptal, &AgIptali::iptalEdildi, this, [this] { durdur(AgArizaTuru::kapali); });
        }
    }

    void oku() {
        if (_ariza || _basliklarGeldi || _yonlendirmeGeldi) {
            return;
        }
        if (_sessiz) {
            _sessiz->start(*_sessizlik);
        }
        const QByteArray parca = _cevap->readAll();
        if (parca.isEmpty()) {
            return;
        }
        if (!govdeyeSigar(_alinan, parca.size(), _enFazla)) {
            durdur(AgArizaTuru::buyuk);
            return;
        }
        _alinan += parca.size();
        if (!_kodlamaBelli) {
            kodlamayiBelirle();
        }
        if (!_gzip) {
            yaz(parca);
        } else {
            try {
                _gzip->ekle(parca, [this](QByteArrayView cikan) { yaz(cikan); });
            } catch (const GzipHatasi& hata) {
                durdur(gzipArizasi(hata));
            }
        }
        if (_ilerleme && !_ariza) {
            _ilerleme(_alinan, _duyurulan);
        }
    }

    // After the last piece: a compressed body must have ended whole.
    void bitir() {
        if (_gzip && !_ariza) {
            try {
                _gzip->bitir();
            } catch (const GzipHatasi& hata) {
                durdur(gzipArizasi(hata));
            }
        }
    }

    std::optional<AgArizaTuru> ariza() const { return _ariza; }
    // A request for the headers alone has them, and was stopped here.
    bool yalnizBasliklarGeldi() const { return _basliklarGeldi; }
    // A redirect not to be followed by the reply came, and the reply was stopped here.
    bool yonlendirmeGeldi() const { return _yonlendirmeGeldi; }
    QByteArray govdeyiAl() { return std::move(_govde); }

private:
    static bool yonlendirmeDurumu(int durum) {
        return durum == 301 || durum == 302 || durum == 303 || durum == 307 || durum == 308;
    }

    static AgArizaTuru gzipArizasi(const GzipHatasi& hata) {
        return hata.tur() == GzipArizaTuru::buyuk ? AgArizaTuru::buyuk : AgArizaTuru::protokol;
    }

    // Only gzip is asked for, and it is inflated here: Qt's own decoding takes a cut-off stream
    // for a whole one. Any other coding cannot be read.
    void kodlamayiBelirle() {
        _kodlamaBelli = true;
        const QByteArray kodlama = _cevap->rawHeader("Content-Encoding").trimmed().toLower();
        if (kodlama == "gzip" || kodlama == "x-gzip") {
            // The inflated body has the same bound as a plain one.
            _gzip = std::make_unique<GzipCozucu>(_enFazla);
        } else if (!kodlama.isEmpty() && kodlama != "identity") {
            durdur(AgArizaTuru::protokol);
        }
    }

    void yaz(QByteArrayView parca) {
        if (_ariza) {
            return;
        }
        if (!_hedef) {
            _govde += parca;
        } else if (_hedef->write(parca.data(), parca.size()) != parca.size()) {
            durdur(AgArizaTuru::yazilamadi);
        }
    }

    QTimer* sayac(std::chrono::milliseconds sure) {
        auto* s = new QTimer(this);
        s->setSingleShot(true);
        connect(s, &QTimer::timeout, this, [this] { durdur(AgArizaTuru::zamanAsimi); });
        s->start(sure);
        return s;
    }

    // Also after the reply finished: its last piece is read then, and may be the faulty one.
    void durdur(AgArizaTuru neden) {
        if (_ariza) {
            return;
        }
        _ariza = neden;
        if (!_cevap->isFinished()) {
            _cevap->abort();
        }
    }

    QNetworkReply* _cevap;
    qint64 _enFazla;
    std::optional<std::chrono::milliseconds> _sessizlik;
    QTimer* _basliklar = nullptr;
    QTimer* _sessiz = nullptr;
    QIODevice* _hedef;
    std::function<void(qint64, qint64)> _ilerleme;
    bool _yalnizBasliklar;
    bool _elleYonlendirme;
    bool _basliklarGeldi = false;
    bool _yonlendirmeGeldi = false;
    qint64 _alinan = 0;
    qint64 _duyurulan = -1;
    bool _kodlamaBelli = false;
    std::unique_ptr<GzipCozucu> _gzip;
    QByteArray _govde;
    std::optional<AgArizaTuru> _ariza;
};

} // namespace

AgArizaTuru arizaTuru(QNetworkReply::NetworkError hata, bool basliklarGeldi) {
    switch (hata) {
    case QNetworkReply::SslHandshakeFailedError:
        return AgArizaTuru::tls;
    case QNetworkReply::TimeoutError:
        return AgArizaTuru::zamanAsimi;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    // Only http and https are ever requested, so an unknown scheme came with a redirect.
    case QNetworkReply::ProtocolUnknownError:
        return AgArizaTuru::yonlendirme;
    default:
        break;
    }
    if (hata > 0 && hata < 200) {
        // Connection and proxy errors: after the headers they mean the body was cut off.
        return basliklarGeldi ? AgArizaTuru::kesildi : AgArizaTuru::baglanti;
    }
    return AgArizaTuru::protokol;
}

AgIstemcisi::AgIstemcisi(QObject* ebeveyn) : QObject(ebeveyn), _yonetici(new QNetworkAccessManager(this)) {}

AgIstemcisi::~AgIstemcisi() = default;

void AgIptali::iptalEt() {
    if (!_iptal) {
        _iptal = true;
        emit iptalEdildi();
    }
}

void AgIstemcisi::kapat() {
    _kapali = true;
}

QCoro::Task<AgCevabi> AgIstemcisi::gonder(AgIstegi istek) {
    if (!agAdresiMi(istek.adres)) {
        throw GecersizAdres(istek.adres.scheme());
    }
    QUrl yonlendirme;
    if (!istek.adresSiniri) {
        co_return co_await _tekIstek(istek, istek.adres, std::nullopt, yonlendirme);
    }
    const QString host = istek.adres.host();
    const QPointer self(this);
    QUrl adres = istek.adres;
    for (int kalan = enFazlaYonlendirme;; --kalan) {
        auto cozum = arkaPlandaHesapla(_cozucu, adres.host());
        const QList<QHostAddress> ipler = co_await cozum;
        if (!self) {
            throw BeklemeIptali();
        }
        const AgArizaTuru reddi =
            kalan == enFazlaYonlendirme ? AgArizaTuru::baglanti : AgArizaTuru::yonlendirme;
        if (ipler.isEmpty() || !std::all_of(ipler.begin(), ipler.end(), istek.adresSiniri)) {
            throw AgArizasi(reddi, host);
        }
        AgCevabi cevap = co_await _tekIstek(istek, adres, ipler.first(), yonlendirme);
        if (yonlendirme.isEmpty()) {
            co_return cevap;
        }
        if (kalan == 0) {
            throw AgArizasi(AgArizaTuru::yonlendirme, host);
        }
        adres = std::exchange(yonlendirme, QUrl());
    }
}

QCoro::Task<AgCevabi> AgIstemcisi::_tekIstek(const AgIstegi& istek, QUrl adres,
                                             std::optional<QHostAddress> ip, QUrl& yonlendirme) {
    const QString host = istek.adres.host();
    if (_kapali || (istek.iptal && istek.iptal->iptalMi())) {
        throw AgArizasi(AgArizaTuru::kapali, host);
    }
    QNetworkRequest talep = ip ? ipyeBaglananIstek(adres, *ip) : QNetworkRequest(adres);
    for (const auto& [ad, deger] : istek.basliklar) {
        talep.setRawHeader(ad, deger);
    }
    // Asked for by name, so Qt leaves the body as it comes (see `Aktarim::kodlamayiBelirle`).
    if (!talep.hasRawHeader("Accept-Encoding")) {
        talep.setRawHeader("Accept-Encoding", "gzip");
    }
    // A redirect to be judged by its address is followed by `gonder`, which resolves it first.
    talep.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       ip ? QNetworkRequest::ManualRedirectPolicy
                          : QNetworkRequest::UserVerifiedRedirectPolicy);
    talep.setMaximumRedirectsAllowed(enFazlaYonlendirme);
    talep.setTransferTimeout(0);

    QNetworkReply* cevap = nullptr;
    if (istek.yontem == "GET" && !istek.govde) {
        cevap = _yonetici->get(talep);
    } else if (istek.yontem == "HEAD") {
        cevap = _yonetici->head(talep);
    } else {
        cevap = _yonetici->sendCustomRequest(talep, istek.yontem, istek.govde.value_or(QByteArray()));
    }
    // A request with a body (a POST among them) starts only from a call queued to its reply, and
    // a read buffer size set before that start never reaches the thread that reads the socket,
    // which then takes in the whole body however large: start it here, as `get` and `head` do.
    QCoreApplication::sendPostedEvents(cevap, QEvent::MetaCall);
    // Without a bound, a fast server fills the reply's buffer far ahead of the reads: the body's
    // bound would be checked only after hundreds of megabytes had come in, and a file's piece
    // would be megabytes that the user-interface thread takes in one go before it can paint.
    cevap->setReadBufferSize(istek.govdeHedefi ? 256 * 1024 : 1024 * 1024);
    // The watcher goes with the reply; a reply that goes with its client ends the request with
    // `BeklemeIptali`, also when it had finished just before.
    auto* izleyici = new Aktarim(cevap, istek, adres, ip.has_value());
    const QPointer<QNetworkReply> canli(cevap);
    TekSinyal bitis(cevap, &QNetworkReply::finished);
    if (!cevap->isFinished()) {
        co_await bitis;
    }
    if (!canli) {
        throw BeklemeIptali();
    }
    izleyici->oku();
    cevap->deleteLater();

    const QVariant durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    AgCevabi sonuc;
    sonuc.durum = durum.toInt();
    sonuc.basliklar = cevap->rawHeaderPairs();
    if (izleyici->yalnizBasliklarGeldi() && !izleyici->ariza()) {
        co_return sonuc;
    }
    if (izleyici->yonlendirmeGeldi() && !izleyici->ariza()) {
        const QUrl hedef = adres.resolved(QUrl(QString::fromUtf8(cevap->rawHeader("Location"))));
        if (!yonlendirmeyeIzin(adres, hedef, kimlikliMi(istek), istek.yonlendirmeSiniri)) {
            throw AgArizasi(AgArizaTuru::yonlendirme, host);
        }
        yonlendirme = hedef;
        co_return sonuc;
    }
    if (const auto ariza = izleyici->ariza()) {
        throw AgArizasi(*ariza, host);
    }
    const auto hata = cevap->error();
    // Below 200 lie the connection, TLS, redirect and proxy errors. Above, an error may only
    // mirror a status of 400 or more, whose answer goes to the caller; with any other status
    // the answer is not whole.
    const bool agHatasi = hata > 0 && hata < 200;
    const bool durumuYansitir = durum.isValid() && durum.toInt() >= 400 && !agHatasi;
    if (hata != QNetworkReply::NoError && !durumuYansitir) {
        throw AgArizasi(arizaTuru(hata, durum.isValid()), host);
    }
    izleyici->bitir();
    if (const auto ariza = izleyici->ariza()) {
        throw AgArizasi(*ariza, host);
    }
    sonuc.govde = izleyici->govdeyiAl();
    co_return sonuc;
}

GeciciDosya::GeciciDosya(const QString& kalip) {
    if (!kalip.isEmpty()) {
        setFileTemplate(kalip);
    }
    setAutoRemove(false);
}

GeciciDosya::~GeciciDosya() {
    const QString yol = fileName();
    close();
    if (!yol.isEmpty()) {
        arkaPlanHavuzu().start([yol] { QFile::remove(yol); });
    }
}

QCoro::Task<AgCevabi> AgIstemcisi::dosyayaGonder(AgIstegi istek, QFile& dosya) {
    const QString host = istek.adres.host();
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw AgArizasi(AgArizaTuru::yazilamadi, host);
    }
    istek.govdeHedefi = &dosya;
    AgCevabi cevap = co_await gonder(std::move(istek));
    if (!dosya.flush()) {
        throw AgArizasi(AgArizaTuru::yazilamadi, host);
    }
    co_return cevap;
}

} // namespace zarvo
