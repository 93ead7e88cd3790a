/*
 * On Windows the hold is the thread's execution state, changed only when tut's argument differs;
 * the destructor drops it.
 */
#include "platform/ekran_uyanik.h"
#include "platform/windows/ekran_uyanik.h"

namespace zarvo {

EkranUyanik::EkranUyanik(QObject* ebeveyn) : QObject(ebeveyn) {}

EkranUyanik::~EkranUyanik() {
    tut(false);
}

void EkranUyanik::tut(bool evet) {
    if (evet != _tutuyor) {
        _tutuyor = evet;
        windows::ekranUyanikTut(evet);
    }
}

void EkranUyanik::_birak() {}

} // namespace zarvo
