#include "app/dil/derleme_ayarlari.h"

#include <utility>

namespace zarvo {

namespace {
// Set once, by the app root before its screens and services start.
QString& listeSayfasi() {
    static QString adres = QStringLiteral(ZARVO_LISTE_SAYFASI);
    return adres;
}
} // namespace

QString listeSayfasiAdresi() {
    return listeSayfasi();
}

void listeSayfasiAdresiAta(QString adres) {
    listeSayfasi() = std::move(adres);
}

} // namespace zarvo
