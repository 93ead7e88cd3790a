#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace zarvo {

class SimgeGorunumu;

// What a page shows in place of its content when it has none: an icon, a title and a muted
// explanation under it, centred. Its vertical stretches centre it in a height given to it with a
// stretch factor; where its place has stretches of its own it takes only the height it needs.
class BosGorunum : public QWidget {
    Q_OBJECT
public:
    // `aciklamaGenisligi`: the widest the explanation runs before it wraps, 0 for the view's width.
    explicit BosGorunum(const QString& simgeAdi = {}, int aciklamaGenisligi = 0, QWidget* ust = nullptr);

    void simgeAta(const QString& simgeAdi);
    void metinleriAta(const QString& baslik, const QString& aciklama);

private:
    SimgeGorunumu* _simge;
    QLabel* _baslik;
    QLabel* _aciklama;
};

} // namespace zarvo
