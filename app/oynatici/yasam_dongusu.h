#pragma once

#include <QObject>

namespace zarvo {

// The app's lifecycle states: `inactive` (the window lost focus), `paused` (minimised or hidden),
// `resumed` (active again).
enum class YasamDurumu { resumed, inactive, paused };

// The process-wide source of the lifecycle states, from the application's state and the
// minimising of its windows. A state is announced once, when it changes.
class UygulamaYasamDongusu : public QObject {
    Q_OBJECT
public:
    static UygulamaYasamDongusu& su();
    YasamDurumu durum() const { return _durum; }
    // Announces a state (the sources above call it; tests may too).
    void bildir(YasamDurumu durum);

signals:
    void degisti(YasamDurumu durum);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    UygulamaYasamDongusu();
    void _uygulamaDurumu(Qt::ApplicationState durum);

    YasamDurumu _durum = YasamDurumu::resumed;
};

} // namespace zarvo
