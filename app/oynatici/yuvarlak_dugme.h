#pragma once

#include <QAbstractButton>
#include <QString>

class QVariantAnimation;

namespace zarvo {

// The circular button at the top right: filled with the accent colour, glowing in it, a dark
// icon; it shows the focus frame while focused.
class YuvarlakDugme : public QAbstractButton {
public:
    explicit YuvarlakDugme(QWidget* ust);
    void ata(const QString& ikon, const QString& etiket);
    const QString& ikon() const { return _ikon; }
    void gorunurAta(bool gorunur);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _ikon;
    bool _gorunur = true;
    // Painted at this opacity: every step of the fade is a paint of the button, which a drawing of
    // it taken elsewhere (over the picture) follows.
    qreal _saydamlik = 1;
    QVariantAnimation* _solma;
};

} // namespace zarvo
