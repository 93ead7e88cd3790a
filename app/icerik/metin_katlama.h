#pragma once

#include <QString>

namespace zarvo {

// Full Unicode lower-casing that also folds the Turkish capital "İ" to "i". Plain toLower turns
// "İ" into "i" followed by a combining dot above, so "YETİŞKİN" would never equal "yetişkin".
QString turkceKucukHarf(const QString& metin);

} // namespace zarvo
