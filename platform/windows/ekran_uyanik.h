#pragma once

namespace zarvo::windows {

// Keeps the display and the system awake (true) or lets them sleep again (false), for the
// calling thread. False when the system refused.
bool ekranUyanikTut(bool evet);

} // namespace zarvo::windows
