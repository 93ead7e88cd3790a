#include "platform/gorev.h"

#include "platform/hata.h"

#include <QCoreApplication>
#include <exception>
#include <map>

namespace zarvo {

namespace {

Q_GLOBAL_STATIC(QThreadPool, havuz)

} // namespace

QThreadPool& arkaPlanHavuzu() {
    return *havuz();
}

QString yakalananHataMetni() {
    try {
        throw;
    } catch (const MetinliHata& h) {
        return h.metin();
    } catch (const std::exception& h) {
        return QString::fromUtf8(h.what());
    } catch (...) {
        return QStringLiteral("bilinmeyen hata");
    }
}

namespace {

QCoro::Task<> calistir(QCoro::Task<> gorev, std::function<void(const QString&)> hataOlursa) {
    try {
        co_await std::move(gorev);
    } catch (const BeklemeIptali&) {
        // What it waited for went away: nothing failed.
    } catch (...) {
        const QString metin = yakalananHataMetni();
        if (hataOlursa) {
            try {
                hataOlursa(metin);
            } catch (...) {
                // The listener's own failure has nowhere further to go.
            }
        }
    }
}

} // namespace

void arkaPlandaCalistir(QCoro::Task<> gorev, std::function<void(const QString&)> hataOlursa) {
    // Tasks start eagerly; dropping the handle leaves the coroutine to free itself when it ends.
    auto ayrilan = calistir(std::move(gorev), std::move(hataOlursa));
}

namespace {

// The queued resumptions by their order, until the event loop (or the application's end) runs
// them.
std::map<quint64, Bekleme*>& siradakiler() {
    static std::map<quint64, Bekleme*> hepsi;
    return hepsi;
}

quint64 sonSira = 0;
bool kapanistaIptalKayitli = false;

} // namespace

Bekleme::~Bekleme() {
    if (_sira != 0) {
        siradakiler().erase(_sira);
    }
}

void Bekleme::bekle(std::coroutine_handle<> devam) {
    _devam = devam;
    if (_bitti) {
        _sirayaKoy();
    }
}

void Bekleme::surdur() {
    _bitir(false);
}

void Bekleme::iptalEt() {
    _bitir(true);
}

void Bekleme::iptalseAt() const {
    if (_iptal) {
        throw BeklemeIptali();
    }
}

void Bekleme::_bitir(bool iptal) {
    if (_bitti) {
        return;
    }
    _bitti = true;
    _iptal = iptal;
    if (_devam) {
        _sirayaKoy();
    }
}

void Bekleme::_sirayaKoy() {
    _sira = ++sonSira;
    siradakiler().emplace(_sira, this);
    if (!kapanistaIptalKayitli) {
        // Called while the application object goes down, before the queued events are dropped.
        qAddPostRoutine(&Bekleme::_hepsiniIptalEt);
        kapanistaIptalKayitli = true;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [sira = _sira] { _sirasiGelen(sira, false); }, Qt::QueuedConnection);
}

void Bekleme::_sirasiGelen(quint64 sira, bool iptal) {
    const auto yer = siradakiler().find(sira);
    if (yer == siradakiler().end()) {
        return;
    }
    Bekleme* bekleme = yer->second;
    siradakiler().erase(yer);
    bekleme->_sira = 0;
    bekleme->_iptal = bekleme->_iptal || iptal;
    // The coroutine may end here and take the wait with it.
    bekleme->_devam.resume();
}

void Bekleme::_hepsiniIptalEt() {
    kapanistaIptalKayitli = false;
    // A coroutine that ends here may queue another resumption; that one is cancelled too.
    while (!siradakiler().empty()) {
        _sirasiGelen(siradakiler().begin()->first, true);
    }
}

} // namespace zarvo
