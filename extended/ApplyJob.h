#pragma once
// An apply of the extended window as a job of its device's link: the commands go out on the
// link's thread with the link's port (the request's values captured before), then what they
// came to is shown here, on the window's thread; an error of either is the general error
// report.

#include "ui/Guarded.h"

#include "console/Console.h"

#include <QObject>

#include <utility>

namespace extended {

// send() on link's thread; then shown(value) here, unless context has gone by then.
template <typename Send, typename Shown>
void RunApply(orv::Console& console, orv::DeviceLink& link, QObject* context, Send send,
              Shown shown) {
    link.RunOnPort(context, std::move(send),
                   [&dialogs = console.dialogs, shown = std::move(shown)](auto& outcome) {
                       ui::Guarded(dialogs, [&] { shown(outcome.Get()); });
                   });
}

} // namespace extended
