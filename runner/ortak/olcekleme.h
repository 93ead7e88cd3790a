#pragma once

namespace zarvo {

// A logical length on a monitor of `dpi` dots per inch, in physical pixels: scaled by dpi / 96
// and truncated toward zero (125 % turns 10 into 12, not 13).
int dpiIleOlcekle(int mantiksal, unsigned dpi);

} // namespace zarvo
