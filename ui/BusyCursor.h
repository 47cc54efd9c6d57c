#pragma once
// The busy (hourglass) mouse cursor of long device operations. Setting it twice or restoring
// it when it is not shown does nothing, so handlers that nest stay balanced.

namespace ui {

void ShowBusyCursor();
void RestoreNormalCursor();
bool BusyCursorShown();

} // namespace ui
