#pragma once
// The busy (hourglass) mouse cursor of long device operations, shown for the lifetime of a
// guard: an error that ends the handler cannot leave it behind, and nested guards keep it
// until the outermost one ends.

namespace ui {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace ui
