#pragma once

#include <QLabel>
#include <QTimer>

namespace zarvo {

// The short notice that tells the result of an action: a floating strip above the bottom edge of
// the window, over everything else, gone after a few seconds. A window shows one notice at a time;
// a new one takes the place of the shown one.
class Bildirim : public QLabel {
    Q_OBJECT
public:
    static constexpr int sureMs = 4000;

    // Shows `metin` at the bottom of `baglam`'s window; credentials in it are masked.
    static Bildirim* goster(QWidget* baglam, const QString& metin);
    // Takes the notice of `baglam`'s window away while it still shows `metin`: a message that no
    // longer holds (a wrong PIN corrected at once) must not stand over what follows.
    static void geriAl(QWidget* baglam, const QString& metin);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    explicit Bildirim(QWidget* pencere);
    void _yerlestir();

    QTimer _zamanlayici;
};

} // namespace zarvo
