#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QVariant>
#include <qcoro/qcorotask.h>

namespace zarvo {

class SayfaYigini;

// One screen of the page stack. A page may refuse the back step and may end itself with a
// result for the one that opened it.
class Sayfa : public QWidget {
    Q_OBJECT
public:
    // A page is a focus scope: arrows and the first focus stay inside it.
    explicit Sayfa(QWidget* ust = nullptr);
    ~Sayfa() override;

    // Asked before the back step takes the page off; false keeps it.
    virtual bool geriDonulebilir() { return true; }

    // Takes this page off its stack; `tamamlandi` carries `sonuc` to the opener.
    void tamamla(const QVariant& sonuc = {});

signals:
    // Emitted once when the page leaves: with the page's result, or with none after a back step or
    // when the page goes down with its stack.
    void tamamlandi(const QVariant& sonuc);

private:
    friend class SayfaYigini;
    void _bitir(const QVariant& sonuc);

    bool _bitti = false;
    QPointer<QWidget> _sonOdak; // the focus on this page when another page covered it
};

// The app's pages over a QStackedWidget: the top page is shown, a back step takes it off, and the
// focus returns to where it was on the page below.
class SayfaYigini : public QStackedWidget {
    Q_OBJECT
public:
    using QStackedWidget::QStackedWidget;

    // Puts `sayfa` on top (the stack owns it) and gives the focus to its first focusable widget.
    void ac(Sayfa* sayfa);

    // Opens `sayfa` and completes with its result once it has left the stack.
    QCoro::Task<QVariant> acVeBekle(Sayfa* sayfa);

    // The back step: takes the top page off unless it refuses or is the only one. Returns whether the
    // step was taken or refused (false: nothing to go back to).
    bool geri();

    Sayfa* ustSayfa() const;

private:
    friend class Sayfa;
    void _kaldir(Sayfa* sayfa, const QVariant& sonuc);
};

} // namespace zarvo
