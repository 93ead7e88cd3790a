#pragma once

#include "app/arayuz/gezinme/sayfa_yigini.h"

#include <functional>

class QLabel;
class QPushButton;

namespace zarvo {

// The warning shown in place of the home screen when the app runs from inside a zip archive that
// Windows opened into the temporary folder: close (ends the process at once) or open anyway.
class ArsivUyarisi : public Sayfa {
    Q_OBJECT
public:
    // `kapat` ends the process; the default does it at once with exit code 0, so nothing is
    // disposed and nothing queued is sent.
    explicit ArsivUyarisi(std::function<void()> devamEt, std::function<void()> kapat = hemenCik,
                          QWidget* ust = nullptr);

    static void hemenCik();

    QPushButton* kapatDugmesi() const { return _kapat; }
    QPushButton* devamDugmesi() const { return _devam; }

protected:
    void changeEvent(QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void _metinleriKoy();

    QLabel* _baslik;
    QLabel* _metin;
    QPushButton* _kapat;
    QPushButton* _devam;
};

} // namespace zarvo
