#pragma once
// The console's icon (a mast with radio waves) for its windows and the task bar, drawn in the
// sizes the desktop entry's icons come in (packaging/icons).

#include <QIcon>

namespace app {

QIcon ApplicationIcon();

} // namespace app
