#include "platform/gorev.h"

#include "platform/hata.h"

#include <QCoreApplication>
#include <exception>
#include <map>
#include <vector>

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

// The waits still suspended, in the order they began.
std::map<quint64, Bekleme*>& beklemeler() {
    static std::map<quint64, Bekleme*> hepsi;
    return hepsi;
}

std::vector<std::function<void()>>& tutulanlar() {
    static std::vector<std::function<void()>> hepsi;
    return hepsi;
}

quint64 sonKayit = 0;
bool sonaKayitli = false;

void uygulamaSonunuBekle(void (*sonunda)()) {
    if (!sonaKayitli) {
        // Called while the application object goes down: its event loop is over, and the events
        // still queued (resumptions among them) are dropped after this.
        qAddPostRoutine(sonunda);
        sonaKayitli = true;
    }
}

} // namespace

Bekleme::~Bekleme() {
    _kaydiSil();
}

void Bekleme::bekle(std::coroutine_handle<> devam) {
    _devam = devam;
    _kayit = ++sonKayit;
    beklemeler().emplace(_kayit, this);
    uygulamaSonunuBekle(&Bekleme::_uygulamaSonu);
    if (_bitti) {
        _bitti = false;
        _bitir(_iptal);
    }
}

void Bekleme::surdur() {
    _bitir(false);
}

void Bekleme::iptalEt() {
    _bitir(true);
}

void Bekleme::hemenSurdur() {
    _bitti = true;
    _kaydiSil();
    _devam.resume();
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
    if (_kayit != 0) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [kayit = _kayit] { _devamEttir(kayit, false); },
            Qt::QueuedConnection);
    }
}

void Bekleme::_kaydiSil() {
    if (_kayit != 0) {
        beklemeler().erase(_kayit);
        _kayit = 0;
    }
}

void Bekleme::_devamEttir(quint64 kayit, bool iptal) {
    const auto yer = beklemeler().find(kayit);
    if (yer == beklemeler().end()) {
        return;
    }
    Bekleme* bekleme = yer->second;
    bekleme->_kaydiSil();
    bekleme->_bitti = true;
    bekleme->_iptal = bekleme->_iptal || iptal;
    // The coroutine may end here and take the wait with it.
    bekleme->_devam.resume();
}

void Bekleme::_uygulamaSonu() {
    // Ending a coroutine, or freeing a kept object, may suspend or cancel further waits: those end
    // here too.
    for (;;) {
        if (!beklemeler().empty()) {
            _devamEttir(beklemeler().begin()->first, true);
        } else if (!tutulanlar().empty()) {
            const auto birak = std::move(tutulanlar().back());
            tutulanlar().pop_back();
            birak();
        } else {
            break;
        }
    }
    sonaKayitli = false;
}

void uygulamaSonunaKadarTut(std::function<void()> birak) {
    tutulanlar().push_back(std::move(birak));
    uygulamaSonunuBekle(&Bekleme::_uygulamaSonu);
}

} // namespace zarvo
