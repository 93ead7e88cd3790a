#pragma once

#include <QString>

namespace zarvo {

// Strips credentials from a text before it is shown, reported or stored: in every address it
// contains, the user info, the query and fragment, and the account segments of stream paths
// ("/live/<user>/<password>/…", "/movie/…", "/series/…", "/timeshift/…" and the short
// "/<user>/<password>/<id>" form) are replaced by "***".
QString gizliBilgiyiKirp(const QString& metin);

} // namespace zarvo
