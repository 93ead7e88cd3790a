/*
 * Sets or clears the calling thread's request to keep the display and the system awake.
 */
#include "platform/windows/ekran_uyanik.h"

#include <windows.h>

namespace zarvo::windows {

bool ekranUyanikTut(bool evet) {
    const EXECUTION_STATE durum =
        evet ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED : ES_CONTINUOUS;
    return SetThreadExecutionState(durum) != 0;
}

} // namespace zarvo::windows
