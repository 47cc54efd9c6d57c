#pragma once
// A file that loaded with a complaint holds what the console could not take; its next rewrite
// would keep only what loaded. So before that, the original is kept beside it, byte for byte,
// as NAME.damaged-yyyyMMdd-HHmmss. Such a copy never replaces another file, and a copy with the
// same content that is already there serves again instead of a new one (a damaged file left as
// it is gives one copy, not one per start).

#include <QDateTime>
#include <QString>

namespace files {

// Larger files are not copied (nor then rewritten by their owners).
inline constexpr qint64 kMaxDamagedCopyBytes = 64LL * 1024 * 1024;

struct DamagedCopy {
    QString path;         // the copy, absolute; empty when none could be made
    bool earlier = false; // an earlier copy with the same content
    QString error;        // why no copy could be made
};

// Copies the regular file path (a link: its target's content, beside the link) to
// path.damaged-<now as yyyyMMdd-HHmmss>, or to that name with -2, -3, ... when it is taken.
DamagedCopy KeepDamagedCopy(const QString& path, const QDateTime& now);

} // namespace files
