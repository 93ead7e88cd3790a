#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace zarvo {

class Tercihler;

// Whether the parental PIN was entered correctly in this run: false at every start, cleared by
// the app root when the backend resets the PIN, never stored.
inline bool yetiskinPinGirildi = false;

// Asks the parental PIN before adult content opens, at most once per run: true at once when it was
// already entered, else one attempt in a dialog. A wrong PIN tells so on `cagiran`'s page while it
// is still shown; a cancelled prompt says nothing. Both give false.
QCoro::Task<bool> yetiskinPinSor(QWidget* cagiran, Tercihler& tercihler);

} // namespace zarvo
