#pragma once

class QWidget;

namespace zarvo {

// Starts loading the player library, then the OpenGL driver the video view draws with, on a
// worker thread once `gorunum` is next painted on the screen, if nothing asked for that before.
// The home screen asks for it with the frame that shows its counts: loaded any earlier, the
// library's 200 shared objects and the driver hold up those counts; loaded by the first player,
// that player waits for them.
void sonrakiKaredenSonraOynaticiyiHazirla(QWidget* gorunum);

} // namespace zarvo
