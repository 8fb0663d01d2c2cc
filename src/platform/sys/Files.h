#pragma once
// File helpers the business code calls by their old names' meaning:
// temporary folder, last part of a path, extension, size.
#include <QString>

namespace platform::sys::files {

// The private temporary folder of this run, ending in "/".
QString temporaryFolder();
// Text after the last "/" or "\" (the whole text when there is none); works on
// paths and web addresses alike.
QString fileName(const QString& pathOrUrl);
// Text after the last "." without the dot (the whole text when there is none).
QString extension(const QString& fileName);
// Size in bytes, or -1 when there is no such file.
qint64 size(const QString& path);
// Size in bytes of a file that must exist and be readable; raises platform::Error otherwise.
qint64 sizeOfReadable(const QString& path);
// Whether two paths name the same file: through symbolic links, "..", or a second hard
// link. A path that does not exist is compared by where it would be created.
bool sameFile(const QString& a, const QString& b);

} // namespace platform::sys::files
