#include "app/arayuz/gezinme/soru_diyalogu.h"

#include "app/arayuz/gezinme/tek_sinyal.h"

#include <QHideEvent>

namespace zarvo {

SoruDiyalogu::SoruDiyalogu(QWidget* ust) : QDialog(ust) {
    setModal(true);
}

SoruDiyalogu::~SoruDiyalogu() {
    _yanitla(false);
}

QCoro::Task<bool> SoruDiyalogu::sor() {
    TekSinyal bekleyici(this, &SoruDiyalogu::yanitlandi);
    open();
    co_return co_await bekleyici;
}

void SoruDiyalogu::done(int sonuc) {
    QDialog::done(sonuc);
    _yanitla(sonuc == QDialog::Accepted);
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
