#pragma once
// The console's command line: its own options, read before the application object exists (so
// that --help and --version need no display), and Qt's options, which are left to Qt.

#include <QStringList>

namespace app {

// The arguments without Qt's own options (`-style Fusion`, `-platform offscreen`,
// `--style=Fusion`, `-reverse`, ...) and their values; the program name stays first. The value
// after one of the console's options that take one (ownWithValue: "script", ...) is kept
// whatever it looks like.
QStringList WithoutQtOptions(const QStringList& arguments, const QStringList& ownWithValue);

// The options Qt itself takes, for --help-all.
QString QtOptionsHelp();

} // namespace app
