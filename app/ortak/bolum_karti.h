#pragma once

#include <QAbstractButton>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace zarvo {

class SimgeGorunumu;
class TekSatirEtiket;

// The summary of one section: its entry count and when it was last synchronised.
struct BolumOzeti {
    qint64 adet = 0;
    std::optional<QDateTime> sonEsitleme;
};

// The section card of the home, my-list and adult screens: an accent icon at the top, the title
// over a subtitle at the bottom, the whole card one focusable tap target whose border shows the
// focus. Without a tap action it is inert and takes no focus.
class BolumKarti : public QAbstractButton {
    Q_OBJECT
public:
    struct Girdiler {
        QString baslik;
        QString simge; // icon font name
        std::function<void()> dokununca;
        std::optional<BolumOzeti> ozet;
        bool yalnizSayi = false; // the subtitle is the count alone
        bool xtreamMi = false;
        bool otomatikOdak = false;       // takes the focus when first shown (only with a tap action)
        qreal olcek = 1;                 // size factor of the texts, the icon and the spacing
        std::optional<QString> altMetin; // a fixed subtitle in place of the count line
    };

    explicit BolumKarti(Girdiler girdiler, QWidget* ust = nullptr);

    // Takes new inputs in place (a refresh keeps the card and its focus).
    void girdileriAta(Girdiler girdiler);
    const Girdiler& girdiler() const { return _girdiler; }
    bool odakta() const { return _odakta; }

    // The subtitle for these inputs at the moment `simdi`.
    static QString altyazi(const Girdiler& girdiler, const QDateTime& simdi = QDateTime::currentDateTime());

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent* olay) override;
    void focusOutEvent(QFocusEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    void changeEvent(QEvent* olay) override;

private:
    void _uygula();

    Girdiler _girdiler;
    bool _odakta = false;
    bool _gosterildi = false;
    SimgeGorunumu* _simge;
    TekSatirEtiket* _baslik;
    TekSatirEtiket* _altyazi;
};

} // namespace zarvo
