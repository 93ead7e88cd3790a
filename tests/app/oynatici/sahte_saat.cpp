#include "tests/app/oynatici/sahte_saat.h"

#include <QCoreApplication>
#include <algorithm>

namespace zarvo::test {

class SahteSaat::SahteZamanlayici : public Zamanlayici {
public:
    SahteZamanlayici(SahteSaat& saat, std::function<void()> is) : sahip(&saat), is(std::move(is)) {
        sahip->_zamanlayicilar.push_back(this);
    }
    ~SahteZamanlayici() override {
        if (sahip) {
            std::erase(sahip->_zamanlayicilar, this);
        }
    }
    void baslat(std::chrono::milliseconds sure, bool tekrarli) override {
        aralik = std::max(sure, std::chrono::milliseconds(1));
        yinelenir = tekrarli;
        vakit = sahip ? sahip->_simdi.addMSecs(aralik.count()) : QDateTime();
    }
    void durdur() override { vakit = QDateTime(); }
    bool calisiyor() const override { return vakit.isValid(); }

    // Runs the work; a periodic timer is armed for its next period first.
    void calistir() {
        if (yinelenir) {
            vakit = vakit.addMSecs(aralik.count());
        } else {
            vakit = QDateTime();
        }
        is();
    }
    void saatGitti() { sahip = nullptr; }

    SahteSaat* sahip;
    std::function<void()> is;
    QDateTime vakit; // invalid while it is not armed
    std::chrono::milliseconds aralik{0};
    bool yinelenir = false;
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
