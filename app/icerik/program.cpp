/*
 * Time arithmetic for one guide programme: its length, whether a given moment falls within it
 * (start included, end excluded), and how far into it that moment is.
 */
#include "app/icerik/program.h"

#include <algorithm>

namespace zarvo {

std::chrono::milliseconds Program::sure() const {
    return std::chrono::milliseconds(bitis.toMSecsSinceEpoch() - baslangic.toMSecsSinceEpoch());
}

bool Program::suAndaMi(const QDateTime& simdi) const {
    return baslangic <= simdi && bitis > simdi;
}

double Program::ilerleme(const QDateTime& simdi) const {
    const qint64 uzunluk = std::chrono::duration_cast<std::chrono::seconds>(sure()).count();
    if (uzunluk < 1) {
        return 0;
    }
    // Whole seconds, then clamped. For example, 90 s into a 180 s programme gives 0.5, and a
    // moment before the start gives 0.
    const qint64 gecen = (simdi.toMSecsSinceEpoch() - baslangic.toMSecsSinceEpoch()) / 1000;
    return std::clamp(double(gecen) / double(uzunluk), 0.0, 1.0);
}

} // namespace zarvo
