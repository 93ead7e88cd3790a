#pragma once

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <utility>

namespace zarvo {

// Puts each value where its `{name}` stands in `kalip`, in one pass: an inserted value is never
// scanned again, so braces or percent signs inside it stay as they are. A `{` that does not open
// a known name is kept as written.
QString bicimle(const QString& kalip, std::initializer_list<std::pair<QStringView, QString>> degerler);

// `metin` as an isolated run of the text around it (first strong isolate): an address, a device id
// or a size with a Latin unit inside a right-to-left sentence reads as written, and an Arabic name
// inside a left-to-right one too.
QString yonuYalit(const QString& metin);

} // namespace zarvo
