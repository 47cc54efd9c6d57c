#include "channels/FrequencyPanel.h"

#include "ui/Guarded.h"

namespace channels {

FrequencyPanel::FrequencyPanel(orv::Console& console, RandomSource& random, TForm3& bindingWindow,
                               const PlanControls& planControls,
                               const ProgrammingControls& programming,
                               const BindingControls& bindingControls)
    : planPanel(planControls), generator(console, random, plan, planPanel),
      programmingPanel(programming), bindingPanel(bindingWindow, bindingControls),
      programmer(console, plan, generator, levels, programmingPanel),
      binding(console, bindingPanel) {
    orv::Dialogs& dialogs = console.dialogs;
    QObject::connect(&bindingWindow, &TForm3::Shown, &bindingWindow,
                     [this, &dialogs] { ui::Guarded(dialogs, [this] { binding.FormShow(); }); });
    QObject::connect(bindingWindow.Timer1, &QTimer::timeout, &bindingWindow,
                     [this, &dialogs] { ui::Guarded(dialogs, [this] { binding.Timer1Timer(); }); });
    QObject::connect(&bindingWindow, &TForm3::Closing, &bindingWindow,
                     [this, &dialogs] { ui::Guarded(dialogs, [this] { binding.FormClose(); }); });
}

} // namespace channels
