#pragma once
// What a directly connected device's connection shows in its column: the port list its scans
// fill and choose from, and its latching connection button. The extended window implements it
// once for each column; tests may implement it with a record of the calls.

#include "ui/ComboPortList.h"

namespace extended {

class DirectLinkView {
public:
    virtual ~DirectLinkView() = default;

    // A handle on the column's port list, for a scan's job to mirror its own list into (on the
    // window's thread).
    virtual ui::ComboPortList PortList() = 0;
    // The connection button shown down or up; its handler does not run.
    virtual void ShowButtonDown(bool down) = 0;
    // The button's indicator: green for a connected device, red for none.
    virtual void ShowIndicator(bool connected) = 0;
};

} // namespace extended
