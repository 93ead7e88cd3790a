#pragma once

#include <QByteArray>

namespace zarvo::test {

// `veri` as one gzip member, for tests and benchmarks that serve compressed files.
QByteArray gzipSikistir(const QByteArray& veri);

} // namespace zarvo::test
