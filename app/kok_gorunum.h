#pragma once

#include <QWidget>

namespace zarvo {

class SayfaYigini;

// The view the app hands to the engine: its page stack fills it.
class KokGorunum : public QWidget {
    Q_OBJECT
public:
    explicit KokGorunum(QWidget* ust = nullptr);

    // The app's pages; the root puts its first screen at the bottom.
    SayfaYigini* yigin() const { return _yigin; }

private:
    SayfaYigini* _yigin;
};

} // namespace zarvo
