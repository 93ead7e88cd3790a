// Kept apart from the tests: the X headers define names (None, Bool, Status) that clash with
// GoogleTest's.
#include <X11/Xlib.h>

namespace zarvo::test {

// Asks a window to close the way a window manager does (WM_DELETE_WINDOW); false without a display.
bool pencereyiKapat(unsigned long pencere) {
    Display* ekran = XOpenDisplay(nullptr);
    if (!ekran) {
        return false;
    }
    XEvent olay{};
    olay.xclient.type = ClientMessage;
    olay.xclient.window = pencere;
    olay.xclient.message_type = XInternAtom(ekran, "WM_PROTOCOLS", False);
    olay.xclient.format = 32;
    olay.xclient.data.l[0] = long(XInternAtom(ekran, "WM_DELETE_WINDOW", False));
    olay.xclient.data.l[1] = CurrentTime;
    XSendEvent(ekran, pencere, False, NoEventMask, &olay);
    XFlush(ekran);
    XCloseDisplay(ekran);
    return true;
}

} // namespace zarvo::test
