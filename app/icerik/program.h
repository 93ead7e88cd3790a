#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>

namespace zarvo {

// One programme of the guide.
struct Program {
    QString kanalKimligi{}; // matched against Kanal::kimlik
    QDateTime baslangic{};
    QDateTime bitis{};
    QString baslik{};

    std::chrono::milliseconds sure() const;
    bool suAndaMi(const QDateTime& simdi = QDateTime::currentDateTime()) const;
    // The elapsed fraction in 0..1; 0 for a programme shorter than a second.
    double ilerleme(const QDateTime& simdi = QDateTime::currentDateTime()) const;
};

} // namespace zarvo
