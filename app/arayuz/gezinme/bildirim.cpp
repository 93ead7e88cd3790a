/*
 * Shows a short plain-text notice as a child label near the bottom of a window, reusing the notice
 * that window already has, and a single-shot timer hides it. goster masks the text, places and
 * raises the label, and restarts the timer on every call. geriAl hides the notice early, but only
 * while it shows the same masked text. The window's resize events are filtered so that a visible
 * notice is placed again.
 */
#include "app/arayuz/gezinme/bildirim.h"

#include "app/arayuz/gezinme/odak_gezgini.h"
#include "platform/kirpma.h"

#include <QEvent>
#include <algorithm>

namespace zarvo {

namespace {
constexpr int kenarBoslugu = 16;
constexpr int enGenis = 560;
} // namespace

Bildirim::Bildirim(QWidget* pencere) : QLabel(pencere) {
    setProperty("bildirim", true);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _zamanlayici.setSingleShot(true);
    _zamanlayici.setInterval(sureMs);
    connect(&_zamanlayici, &QTimer::timeout, this, &QWidget::hide);
    pencere->installEventFilter(this);
}

Bildirim* Bildirim::goster(QWidget* baglam, const QString& metin) {
    QWidget* pencere = gosterenPencere(baglam);
    // Only direct children are searched, which is where the constructor puts the notice.
    auto* bildirim = pencere->findChild<Bildirim*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bildirim) {
        bildirim = new Bildirim(pencere);
    }
    bildirim->setText(gizliBilgiyiKirp(metin));
    bildirim->_yerlestir();
    bildirim->show();
    bildirim->raise();
    bildirim->_zamanlayici.start();
    return bildirim;
}

void Bildirim::geriAl(QWidget* baglam, const QString& metin) {
    auto* bildirim = gosterenPencere(baglam)->findChild<Bildirim*>(QString(), Qt::FindDirectChildrenOnly);
    // Compares against the masked text, since that is what setText stored.
    if (bildirim && bildirim->isVisible() && bildirim->text() == gizliBilgiyiKirp(metin)) {
        bildirim->_zamanlayici.stop();
        bildirim->hide();
    }
}

bool Bildirim::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == parent() && olay->type() == QEvent::Resize && isVisible()) {
        _yerlestir();
    }
    return QLabel::eventFilter(nesne, olay);
}

void Bildirim::_yerlestir() {
    const QWidget* pencere = parentWidget();
    ensurePolished();
    const int genislik =
        std::min({enGenis, pencere->width() - 2 * kenarBoslugu, std::max(sizeHint().width(), 288)});
    // Word wrap makes the height follow from the chosen width.
    const int yukseklik = heightForWidth(genislik);
    setGeometry((pencere->width() - genislik) / 2, pencere->height() - kenarBoslugu - yukseklik, genislik,
                yukseklik);
}

} // namespace zarvo
