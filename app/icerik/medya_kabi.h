#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace zarvo {

// How many first bytes of a file tell its container (a transport stream needs 389).
inline constexpr qsizetype medyaKabiOkunacak = 512;

// The media container that a file's first bytes begin with, among those of the download
// service's extensions, as the name of the FFmpeg demuxer that reads it; none for anything else
// (text, playlists, session descriptions). A downloaded file is kept and played only with one,
// and played with that demuxer named, so no probe can take it for a format that opens other
// files or sockets.
std::optional<QString> medyaKabi(QByteArrayView bas);

// The same for a file on disk; none when it cannot be read.
std::optional<QString> dosyaninMedyaKabi(const QString& yol);

} // namespace zarvo
