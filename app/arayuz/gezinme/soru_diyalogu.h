#pragma once

#include <QDialog>
#include <qcoro/qcorotask.h>

namespace zarvo {

// A question: a modal dialog that completes with true only when answered yes (`evet`); any other
// close (no, Escape, the back chain, closing the window, going away) completes with false.
// Subclasses build the content and wire their buttons to `evet` and `hayir`.
class SoruDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit SoruDiyalogu(QWidget* ust);
    ~SoruDiyalogu() override;

    // Shows the dialog modally and completes with the answer.
    QCoro::Task<bool> sor();

    void evet() { accept(); }
    void hayir() { reject(); }
    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    // Places the dialog when it shows and whenever its size changes: centred on the window it
    // belongs to.
    virtual void yerlestir();

signals:
    // Emitted once with the answer.
    void yanitlandi(bool evet);

private:
    void _yanitla(bool evet);

    bool _yanitlandi = false;
};

} // namespace zarvo
