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

} // namespace zarvo::test
