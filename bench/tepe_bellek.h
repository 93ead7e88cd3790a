#pragma once

#include <sys/resource.h>

namespace zarvo::bench {

// The most memory the process has held so far (peak resident set), in kilobytes.
inline long tepeBellekKb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

} // namespace zarvo::bench
