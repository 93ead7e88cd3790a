#pragma once

#include <QtGlobal>

class QWidget;

namespace zarvo {

// Physical pixels that `mantiksalBoyut` logical pixels cover at the device pixel ratio `oran`,
// rounded up: the decode size of a picture that is drawn at that logical size.
int gorselPikseli(qreal mantiksalBoyut, qreal oran);

// The same on the display that shows `baglam`.
int gorselPikseli(const QWidget* baglam, qreal mantiksalBoyut);

// Whether the window that shows `baglam` is at least 500 logical pixels tall; the width plays no
// part. Chooses the roomier layouts.
bool buyukEkranBaglam(const QWidget* baglam);

} // namespace zarvo
