#include "app/arayuz/gezinme/soru_diyalogu.h"

#include "app/arayuz/gezinme/odak_gezgini.h"
#include "platform/tek_sinyal.h"

#include <QHideEvent>
#include <QScreen>
#include <algorithm>

namespace zarvo {

namespace {

// Asked from inside a graphics view (a scaled page), the dialog belongs to the real window:
// Qt would otherwise show it inside the scene, scaled and without a window of its own.
QWidget* sahibi(QWidget* ust) {
    return ust && gosterenPencere(ust) != ust->window() ? gosterenPencere(ust) : ust;
}

} // namespace

SoruDiyalogu::SoruDiyalogu(QWidget* ust) : QDialog(sahibi(ust)) {
    setModal(true);
    if (ust && parent() != ust) {
        // It still goes away with the widget that asked.
        connect(ust, &QObject::destroyed, this, &QObject::deleteLater);
    }
}

SoruDiyalogu::~SoruDiyalogu() {
    _yanitla(false);
}

QCoro::Task<bool> SoruDiyalogu::sor() {
    TekSinyal bekleyici(this, &SoruDiyalogu::yanitlandi);
    kapanincaOdagiGeriVer(this);
    open();
    co_return co_await bekleyici;
}

void SoruDiyalogu::done(int sonuc) {
    QDialog::done(sonuc);
    _yanitla(sonuc == QDialog::Accepted);
}

void SoruDiyalogu::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    yerlestir();
}

// A content that settles its height for its width after the first placement grows the dialog
// from its top left corner: it is centred again on every change of size.
void SoruDiyalogu::resizeEvent(QResizeEvent* olay) {
    QDialog::resizeEvent(olay);
    if (isVisible()) {
        yerlestir();
    }
}

// Kept inside the owner's screen.
void SoruDiyalogu::yerlestir() {
    const QWidget* sahip = parentWidget() ? parentWidget()->window() : nullptr;
    if (!sahip || !sahip->isVisible()) {
        return;
    }
    QRect yer = frameGeometry();
    yer.moveCenter(sahip->frameGeometry().center());
    if (const QScreen* ekran = sahip->screen()) {
        const QRect alan = ekran->availableGeometry();
        yer.moveLeft(
            std::clamp(yer.left(), alan.left(), std::max(alan.left(), alan.right() - yer.width() + 1)));
        yer.moveTop(
            std::clamp(yer.top(), alan.top(), std::max(alan.top(), alan.bottom() - yer.height() + 1)));
    }
    move(yer.topLeft());
}

void SoruDiyalogu::hideEvent(QHideEvent* olay) {
    QDialog::hideEvent(olay);
    // Hidden by other means than an answer (a minimised parent does not count).
    if (!olay->spontaneous()) {
        _yanitla(result() == QDialog::Accepted);
    }
}

void SoruDiyalogu::_yanitla(bool evet) {
    if (_yanitlandi) {
        return;
    }
    _yanitlandi = true;
    emit yanitlandi(evet);
}

} // namespace zarvo
