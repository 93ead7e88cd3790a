#include "runner/ortak/olcekleme.h"

namespace zarvo {

int dpiIleOlcekle(int mantiksal, unsigned dpi) {
    return static_cast<int>(mantiksal * (dpi / 96.0));
}

} // namespace zarvo
