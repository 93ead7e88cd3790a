#pragma once

#include <QLayout>
#include <QList>

namespace zarvo {

// Items in reading order, wrapping onto further lines when the width is short; each item keeps
// its size hint and is centred on its line. Lines are centred, or start at the leading edge (the
// right in a right-to-left layout). It has a height for every width, so a scroll area or a
// column around it gives it the height its lines need.
class AkisYerlesimi : public QLayout {
public:
    enum class Hiza { orta, bas };

    AkisYerlesimi(QWidget* ust, int yatayAralik, int dikeyAralik, Hiza hiza = Hiza::orta);
    explicit AkisYerlesimi(int yatayAralik, int dikeyAralik, Hiza hiza = Hiza::orta);
    ~AkisYerlesimi() override;

    void addItem(QLayoutItem* oge) override;
    int count() const override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    void setGeometry(const QRect& alan) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    // Lays the shown items out in `alan` (placing them when `yerlestir`); returns the height used.
    int _diz(const QRect& alan, bool yerlestir) const;

    QList<QLayoutItem*> _ogeler;
    int _yatay;
    int _dikey;
    Hiza _hiza;
};

} // namespace zarvo
