#pragma once

#include <QLineEdit>

namespace zarvo {

// A PIN field: at most six characters, a numeric keyboard, no counter. `rakamlar` lets only digits
// in; `maskeli` shows every character as "•".
class PinAlani : public QLineEdit {
    Q_OBJECT
public:
    PinAlani(bool rakamlar, bool maskeli, QWidget* ust = nullptr);
};

} // namespace zarvo
