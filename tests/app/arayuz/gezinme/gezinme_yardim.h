#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>
#include <gtest/gtest.h>

namespace zarvo::test {

// A shown, active top-level window with the theme and the navigation filter installed, so that
// key events take the same path as a real keyboard's.
class PencereTesti : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows and activates the window; call once its content is built.
    void goster();
    // Presses and releases `tus` on the active window.
    void bas(int tus, Qt::KeyboardModifiers kip = Qt::NoModifier);
    // The colour the window shows at `nokta` of `w`.
    QColor renkte(QWidget* w, QPoint nokta);

    QWidget* pencere = nullptr;
};

// The colour of the text `w` draws, from a grab of its shown window: of the pixels inside `w`,
// the one farthest from the colour most of them have (the background); anti-aliased edges lie
// between the two, so the farthest is the text's own colour.
QRgb yaziRengi(const QWidget* w);

// Whether the text of `w` is drawn in `renk`, up to the rounding of anti-aliasing: a few steps
// apart at most, where another colour of the palette lies far off. Tells what was drawn.
::testing::AssertionResult yaziRengindeCizilir(const QWidget* w, QRgb renk);

} // namespace zarvo::test
