#pragma once
// A request's exchanges as one job on a device link's port, and what they came to shown on the
// window's thread once the job has ended; an error of either ends in the general error report.

#include "ui/Guarded.h"

#include "journal/Dialogs.h"
#include "link/DeviceLink.h"

#include <utility>

namespace ui {

// Runs job() with link's port (DeviceLink::RunOnPort), then show(value) here, unless context is
// gone by then. The job captures every value it needs; it touches no widget.
template <typename Job, typename Show>
void RunThenShow(orv::DeviceLink& link, QObject* context, orv::Dialogs& dialogs, Job job,
                 Show show) {
    link.RunOnPort(context, std::move(job),
                   [&dialogs, show = std::move(show)](auto& outcome) mutable {
                       Guarded(dialogs, [&] { show(outcome.Get()); });
                   });
}

} // namespace ui
