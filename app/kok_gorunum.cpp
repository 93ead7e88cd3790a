/*
 * Builds the root view: a widget painted in the window colour whose only child, the page stack,
 * fills it with no margins.
 */
#include "app/kok_gorunum.h"

#include "app/arayuz/gezinme/sayfa_yigini.h"

#include <QVBoxLayout>

namespace zarvo {

KokGorunum::KokGorunum(QWidget* ust) : QWidget(ust), _yigin(new SayfaYigini(this)) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(_yigin);
}

} // namespace zarvo
