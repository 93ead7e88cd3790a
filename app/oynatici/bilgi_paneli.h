#pragma once

#include "app/icerik/program.h"

#include <QDateTime>
#include <QScrollArea>
#include <QStringList>
#include <QTimer>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace zarvo {

class OynaticiPaneli;

// The guide rows the information pane shows: at most `enFazla` programmes, starting a few rows
// before the one on air (the guide keeps past programmes too, so its first rows can lie days
// back). A guide without a programme on air starts before the next one to come, or shows its
// last rows when everything is over. Gives the first index and the count.
std::pair<std::size_t, std::size_t> akisPenceresi(const std::vector<Program>& akis, const QDateTime& simdi,
                                                  std::size_t enFazla = 20);

// The information pane under the video: the name, the category, the programme on air or the
// catch-up block, and the guide. The guide scrolls under the rest, which stays in view (the pane
// takes no focus, so a keyboard user could not scroll back to it).
class BilgiPaneliGorunumu : public QScrollArea {
public:
    explicit BilgiPaneliGorunumu(OynaticiPaneli& panel, QWidget* ust);

    void yenile();

protected:
    void changeEvent(QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    // The part above the guide, over the whole width, with the guide's viewport below it.
    void _ustuYerlestir();
    void _kur(const std::optional<Program>& suAnki, std::size_t ilk, std::size_t sayi,
              const QDateTime& simdi);
    // A programme's block: a line of `simgeAdi` and `ustSatir` in `renk`, then the title on up to
    // two lines. The caller adds what goes under them to `sutun`.
    QWidget* _programBlogu(const QString& ad, int aralik, const QString& simgeAdi, QRgb renk,
                           const QString& ustSatir, const Program& p, QWidget* ust, QVBoxLayout*& sutun);
    QWidget* _suAnkiProgram(const Program& p, const QDateTime& simdi, QWidget* ust);
    QWidget* _tekrarSeridi(const Program& p, QWidget* ust);
    QWidget* _akisSatiri(const Program& p, const QDateTime& simdi, QWidget* ust);

    OynaticiPaneli& _panel;
    QStringList _imza;
    QString _odak; // the programme on air last brought into view
    QWidget* _ust = nullptr;
    QTimer _saat;
};

} // namespace zarvo
