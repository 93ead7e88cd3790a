#pragma once

#include "app/arayuz/gezinme/soru_diyalogu.h"

namespace zarvo {

// A modal sheet that rises from the bottom edge of its window: as wide as the window up to 640
// logical pixels, as tall as its content up to 60 % of the window's height (the content scrolls
// beyond that). The back chain and Escape close it; `kapat` closes it from inside (a row that
// was chosen).
class AltPanel : public SoruDiyalogu {
    Q_OBJECT
public:
    // `icerik` is owned by the panel.
    AltPanel(QWidget* baglam, QWidget* icerik);

    // Shows the sheet and completes when it has closed.
    QCoro::Task<> goster();
    void kapat() { hayir(); }

protected:
    void showEvent(QShowEvent* olay) override;
    void paintEvent(QPaintEvent*) override;
    // Along the bottom edge of the window, centred across it.
    void yerlestir() override;

private:
    QWidget* _icerik;
};

} // namespace zarvo
