#pragma once

#include <QByteArray>
#include <cstddef>
#include <string>

namespace zarvo::test {

// Data made for tests and benchmarks.

// `veri` as one gzip member, for serving compressed files.
QByteArray gzipSikistir(const QByteArray& veri);

// `boyut` bytes of repeating letters: a file body whose every offset is recognisable. From 16
// bytes on it begins as a media file does (an ISO base media file-type box), so the download
// service keeps it.
std::string ornekIcerik(std::size_t boyut);

} // namespace zarvo::test
