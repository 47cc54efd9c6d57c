#pragma once
// The repository the tests were built from: its shipped pictures, lists and scenarios. Taken
// from the build rather than from __FILE__, which a compiler cache may make relative.

#include <QString>

inline QString RepositoryRoot() {
    return QStringLiteral(ORVENNA_SOURCE_DIR);
}
