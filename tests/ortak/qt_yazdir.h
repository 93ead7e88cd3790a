#pragma once

#include <QString>
#include <ostream>

// Lets GoogleTest show Qt texts as text in its failure messages.
inline void PrintTo(const QString& metin, std::ostream* akis) {
    *akis << '"' << metin.left(200).toStdString() << (metin.size() > 200 ? "…\"" : "\"");
}
