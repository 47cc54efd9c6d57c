#include "ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

namespace {
bool g_busy = false;
}

void ShowBusyCursor() {
    if (g_busy)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    g_busy = true;
}

void RestoreNormalCursor() {
    if (!g_busy)
        return;
    QGuiApplication::restoreOverrideCursor();
    g_busy = false;
}

bool BusyCursorShown() {
    return g_busy;
}

} // namespace ui
