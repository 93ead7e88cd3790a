#include "platform/ag.h"

#include "platform/gorev.h"
#include "platform/gzip_cozucu.h"
#include "platform/tek_sinyal.h"

#include <QFile>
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

// Watches one reply: its deadlines, the body bound, the redirects it may follow. It only
// aborts the reply; the coroutine awaiting `finished` reads what happened.
class Aktarim : public QObject {
public:
    Aktarim(QNetworkReply* cevap, const AgIstegi& istek)
        : QObject(cevap), _cevap(cevap), _enFazla(istek.enFazlaBoyut), _sessizlik(istek.sessizlikIcin),
          _hedef(istek.govdeHedefi), _ilerleme(istek.ilerlemeIcin), _yalnizBasliklar(istek.yalnizBasliklar) {
        const bool kimlikli = std::any_of(istek.basliklar.begin(), istek.basliklar.end(), [](const auto& b) {
            return b.first.compare("Authorization", Qt::CaseInsensitive) == 0;
        });
        QUrl onceki = istek.adres;
        connect(cevap, &QNetworkReply::redirected, this,
                [this, kimlikli, onceki, sinir = istek.yonlendirmeSiniri](const QUrl& hedef) mutable {
                    if (!yonlendirmeIzinli(onceki, hedef, kimlikli) || (sinir && !sinir(hedef))) {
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
        if (_ariza || _basliklarGeldi) {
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
    QByteArray govdeyiAl() { return std::move(_govde); }

private:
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
    bool _basliklarGeldi = false;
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
    const QString host = istek.adres.host();
    if (_kapali || (istek.iptal && istek.iptal->iptalMi())) {
        throw AgArizasi(AgArizaTuru::kapali, host);
    }
    QNetworkRequest talep(istek.adres);
    for (const auto& [ad, deger] : istek.basliklar) {
        talep.setRawHeader(ad, deger);
    }
    // Asked for by name, so Qt leaves the body as it comes (see `Aktarim::kodlamayiBelirle`).
    if (!talep.hasRawHeader("Accept-Encoding")) {
        talep.setRawHeader("Accept-Encoding", "gzip");
    }
    talep.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    talep.setMaximumRedirectsAllowed(10);
    talep.setTransferTimeout(0);

    QNetworkReply* cevap = nullptr;
    if (istek.yontem == "GET" && !istek.govde) {
        cevap = _yonetici->get(talep);
    } else if (istek.yontem == "HEAD") {
        cevap = _yonetici->head(talep);
    } else {
        cevap = _yonetici->sendCustomRequest(talep, istek.yontem, istek.govde.value_or(QByteArray()));
    }
    if (istek.govdeHedefi) {
        // Without a bound, a fast server fills the reply's buffer far ahead of the reads, and
        // the user-interface thread then takes in megabytes in one go before it can paint.
        cevap->setReadBufferSize(256 * 1024);
    }
    // The watcher goes with the reply; a reply that goes with its client ends the request with
    // `BeklemeIptali`, also when it had finished just before.
    auto* izleyici = new Aktarim(cevap, istek);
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
