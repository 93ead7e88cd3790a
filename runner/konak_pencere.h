#pragma once

#include "motor/proje.h"
#include "runner/ortak/pencere_kanali.h"

#include <QRect>
#include <QWidget>
#include <memory>

namespace zarvo {

class GorunumDenetleyici;
class Motor;
class MetotKanali;

// The main window where Windows is not: hosts the engine's view, answers the window channel and
// shows itself only when the app has drawn its first frame. Its sizes are logical pixels; Qt
// maps them to the monitor's scale.
class KonakPencere : public QWidget, public TamEkranPenceresi {
    Q_OBJECT
public:
    explicit KonakPencere(MotorProjesi proje);
    ~KonakPencere() override;

    // Starts the engine in the window, which stays hidden until the first frame. False (and the
    // reason on standard error) when the engine's view controller cannot be created.
    bool olustur(const QString& baslik, QPoint konum, QSize boyut);

    bool tamEkranMi() const override { return _tamEkranda; }
    bool pencereVar() const override { return isVisible(); }
    void tamEkranaGec(bool acik) override;

protected:
    bool event(QEvent* olay) override;
    void closeEvent(QCloseEvent* olay) override;

private:
    void _motoruDurdur();
    void _ekranBoyutunuYayinla(Motor& motor);

    MotorProjesi _proje;
    std::unique_ptr<GorunumDenetleyici> _denetleyici;
    std::unique_ptr<MetotKanali> _kanal;
    bool _tamEkranda = false;
    QRect _eskiGeometri;
    bool _eskidenEnBuyuk = false;
};

} // namespace zarvo
