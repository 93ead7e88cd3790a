#include "tests/app/oynatici/sahte_saat.h"

#include <QCoreApplication>
#include <algorithm>

namespace zarvo::test {

class SahteSaat::SahteZamanlayici : public Zamanlayici {
public:
    SahteZamanlayici(SahteSaat& saat, std::function<void()> is) : _saat(&saat), is(std::move(is)) {
        _saat->_zamanlayicilar.push_back(this);
    }
    ~SahteZamanlayici() override {
        if (_saat) {
            std::erase(_saat->_zamanlayicilar, this);
        }
    }
    void baslat(std::chrono::milliseconds sure, bool tekrarli) override {
        aralik = std::max(sure, std::chrono::milliseconds(1));
        _tekrarli = tekrarli;
        vakit = _saat ? _saat->_simdi.addMSecs(aralik.count()) : QDateTime();
    }
    void durdur() override { vakit = QDateTime(); }
    bool calisiyor() const override { return vakit.isValid(); }

    // Runs the work; a periodic timer is armed for its next period first.
    void calistir() {
        if (_tekrarli) {
            vakit = vakit.addMSecs(aralik.count());
        } else {
            vakit = QDateTime();
        }
        is();
    }
    void saatGitti() { _saat = nullptr; }

    SahteSaat* _saat;
    std::function<void()> is;
    QDateTime vakit;
    std::chrono::milliseconds aralik{0};
    bool _tekrarli = false;
};

SahteSaat::SahteSaat(QDateTime baslangic) : _simdi(std::move(baslangic)) {}

SahteSaat::~SahteSaat() {
    for (auto* z : _zamanlayicilar) {
        z->saatGitti();
    }
}

std::unique_ptr<Zamanlayici> SahteSaat::zamanlayici(std::function<void()> is) {
    return std::make_unique<SahteZamanlayici>(*this, std::move(is));
}

void SahteSaat::olaylariIsle() {
    // Each answer of the scripted player comes one pass of the loop after its request, and a
    // sample asks ten or more in a row.
    for (int i = 0; i < 200; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void SahteSaat::ilerle(std::chrono::milliseconds sure) {
    const QDateTime hedef = _simdi.addMSecs(sure.count());
    // What is under way finishes at the time it began.
    olaylariIsle();
    for (;;) {
        SahteZamanlayici* ilk = nullptr;
        for (auto* z : _zamanlayicilar) {
            if (z->calisiyor() && z->vakit <= hedef && (!ilk || z->vakit < ilk->vakit)) {
                ilk = z;
            }
        }
        if (!ilk) {
            break;
        }
        _simdi = std::max(_simdi, ilk->vakit);
        ilk->calistir();
        olaylariIsle();
    }
    _simdi = hedef;
    olaylariIsle();
}

} // namespace zarvo::test
