#pragma once

#include <QString>
#include <QStringView>

namespace zarvo {

struct BaslikBilgisi {
    QString baslik;
    QString yil; // four digits, or empty
};

// Strips a release title of its year, its "|"-separated decorations and its episode markers.
class BaslikAyristirici {
public:
    static BaslikBilgisi coz(QStringView baslik);
};

} // namespace zarvo
