#pragma once

#include <QString>
#include <string>
#include <vector>

namespace zarvo {

// What an engine is created from: the paths of the "data" folder's asset folder, ICU data and
// app code, and the entry-point arguments handed to the app.
struct MotorProjesi {
    QString varlikKlasoru;
    QString icuVerisi;
    QString uygulamaKodu;
    std::vector<std::string> argumanlar;

    // The project of a "data" folder; ICU data is asked for only where the engine needs it.
    static MotorProjesi veriKlasorunden(const QString& veriKlasoru, std::vector<std::string> argumanlar = {});

    // Whether every file the engine needs is there.
    bool dosyalarTamam() const;
};

} // namespace zarvo
