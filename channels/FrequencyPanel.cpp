#include "channels/ChannelPlans.h"

#include "ui/Guarded.h"

namespace channels {

ChannelPlans::ChannelPlans(orv::Console& console, RandomSource& random, TForm3& bindingWindow,
                           const PlanControls& planControls, const ProgrammingControls& programming,
                           const BindingControls& bindingControls)
    : planner(console, random, plan, planControls),
      programmer(console, plan, planner, levels, programming),
      binding(console, bindingWindow, bindingControls) {
    orv::Dialogs& dialogs = console.dialogs;
    QObject::connect(&bindingWindow, &TForm3::Shown, &bindingWindow,
                     [this, &dialogs] { ui::Guarded(dialogs, [this] { binding.FormShow(); }); });
    QObject::connect(bindingWindow.Timer1, &QTimer::timeout, &bindingWindow,
                     [this, &dialogs] { ui::Guarded(dialogs, [this] { binding.Timer1Timer(); }); });
    QObject::connect(&bindingWindow, &TForm3::Closing, &bindingWindow,
                     [this, &dialogs] { ui::Guarded(dialogs, [this] { binding.FormClose(); }); });
}

} // namespace channels
