#pragma once

#include <QObject>

namespace zarvo {

// Keeps the screen from blanking while a video plays. Linux: the desktop's screen-saver
// inhibition over D-Bus, silently nothing where no such service runs; Windows: the thread's
// execution state. Released when told so or when the holder goes.
class EkranUyanik : public QObject {
    Q_OBJECT
public:
    explicit EkranUyanik(QObject* ebeveyn = nullptr);
    ~EkranUyanik() override;

    void tut(bool evet);
    bool tutuyor() const { return _tutuyor; }

private:
    void _birak();

    bool _tutuyor = false;
    quint32 _cerez = 0;    // the inhibition's cookie, 0 while none is held
    bool _istekte = false; // an inhibition request is under way
};

} // namespace zarvo
