#pragma once

#include <QString>

namespace zarvo {

// Full Unicode lower-casing that also folds the Turkish capital "İ" to "i". Plain toLower turns
// "İ" into "i" followed by a combining dot above, so "YETİŞKİN" would never equal "yetişkin".
QString turkceKucukHarf(const QString& metin);

// The form in which names and search texts are compared: full Unicode case folding ("ß" and "SS"
// alike) in which the Turkish "İ", "I", "ı" and "i" are one letter, so a name is found however it
// was written in either alphabet. Every search of entries compares these forms, one a substring of
// the other.
QString aramaKatlamasi(const QString& metin);

} // namespace zarvo
