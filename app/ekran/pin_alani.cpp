#include "app/ekran/pin_alani.h"

#include <QRegularExpressionValidator>

namespace zarvo {

PinAlani::PinAlani(bool rakamlar, bool maskeli, QWidget* ust) : QLineEdit(ust) {
    setMaxLength(6);
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    if (rakamlar) {
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this));
    }
    if (maskeli) {
        setEchoMode(QLineEdit::Password);
        // The style's own mask differs between platforms; a PIN always shows "•".
        setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    }
}

} // namespace zarvo
