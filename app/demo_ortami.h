#pragma once

#include "app/zarvo_uygulamasi.h"

namespace zarvo {

// The demo build of the app talks to the demo backend of tools/ on this machine: its origin comes
// from the environment variable ZARVO_DEMO_ARKA_UC, which must be "http://127.0.0.1:<port>".
// The build keeps its data apart from the app's own (the folders of "zarvo-demo", the secure
// store's keys under "demo/"), so a demo run never touches a real device identity. False, and the
// reason on standard error, when the variable is missing or names another address.
bool demoOrtaminaCevir(ZarvoUygulamasi::Ortam& ortam);

} // namespace zarvo
