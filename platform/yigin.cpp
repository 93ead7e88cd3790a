#include "platform/yigin.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zarvo {

void kucukBloklariHemenBirlestir() {
#ifdef __GLIBC__
    mallopt(M_MXFAST, 0); // no fast bins
#endif
}

} // namespace zarvo
