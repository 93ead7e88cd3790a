/*
 * Keeps pages on a QStackedWidget with the top page shown and each covered page's focus
 * remembered. Opening stores the covered page's focused widget in its _sonOdak. Removal, from geri
 * or tamamla, refocuses that widget or the new top's first focusable one, then detaches and
 * deletes the page. _bitti lets tamamlandi fire only once, whether from removal or the destructor.
 */
#include "app/arayuz/gezinme/sayfa_yigini.h"

#include "app/arayuz/gezinme/odak_kapsami.h"
#include "platform/tek_sinyal.h"

#include <QApplication>

namespace zarvo {

Sayfa::Sayfa(QWidget* ust) : QWidget(ust) {
    odakKapsamiYap(this);
}

Sayfa::~Sayfa() {
    _bitir({});
}

void Sayfa::tamamla(const QVariant& sonuc) {
    if (auto* yigin = qobject_cast<SayfaYigini*>(parentWidget())) {
        yigin->_kaldir(this, sonuc);
    } else {
        _bitir(sonuc);
    }
}

void Sayfa::_bitir(const QVariant& sonuc) {
    if (_bitti) {
        return;
    }
    _bitti = true;
    emit tamamlandi(sonuc);
}

void SayfaYigini::ac(Sayfa* sayfa) {
    if (auto* ust = ustSayfa()) {
        QWidget* odak = QApplication::focusWidget();
        // Only a focus inside the covered page is kept; otherwise null, and going back falls to
        // the first focusable widget.
        ust->_sonOdak = odak && ust->isAncestorOf(odak) ? odak : nullptr;
    }
    addWidget(sayfa);
    setCurrentWidget(sayfa);
    if (QWidget* ilk = ilkOdaklanabilir(sayfa)) {
        odakla(ilk);
    }
}

QCoro::Task<QVariant> SayfaYigini::acVeBekle(Sayfa* sayfa) {
    TekSinyal bekleyici(sayfa, &Sayfa::tamamlandi);
    ac(sayfa);
    co_return co_await bekleyici;
}

bool SayfaYigini::geri() {
    Sayfa* ust = ustSayfa();
    // Fewer than two pages means nothing to go back to; a refusal still returns true.
    if (!ust || count() < 2) {
        return false;
    }
    if (ust->geriDonulebilir()) {
        _kaldir(ust, {});
    }
    return true;
}

Sayfa* SayfaYigini::ustSayfa() const {
    return qobject_cast<Sayfa*>(widget(count() - 1));
}

void SayfaYigini::_kaldir(Sayfa* sayfa, const QVariant& sonuc) {
    const bool ustteydi = sayfa == ustSayfa();
    removeWidget(sayfa);
    if (ustteydi) {
        if (auto* yeniUst = ustSayfa()) {
            setCurrentWidget(yeniUst);
            QWidget* odak = yeniUst->_sonOdak ? yeniUst->_sonOdak.data() : ilkOdaklanabilir(yeniUst);
            if (odak) {
                odakla(odak);
            }
        }
    }
    sayfa->hide();
    sayfa->setParent(nullptr);
    sayfa->_bitir(sonuc);
    sayfa->deleteLater();
}

} // namespace zarvo
