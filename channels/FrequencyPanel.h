#pragma once
// Everything of the channel plans the console keeps for the whole run: the plan, the channel
// levels, and the behaviours of the "Частоти" panel (generation, programming the base station,
// binding a subscriber with the binding window).

#include "channels/BaseProgrammer.h"
#include "channels/BindingPanel.h"
#include "channels/ChannelLevels.h"
#include "channels/ChannelPlan.h"
#include "channels/PlanGenerator.h"
#include "channels/ProgrammingPanel.h"
#include "channels/RandomSource.h"
#include "channels/SubscriberBinding.h"
#include "channels/TForm3.h"

#include "console/Console.h"

namespace channels {

struct FrequencyPanel {
    // Shows programming and binding in the given controls, and connects the binding window's
    // events to the binding.
    FrequencyPanel(orv::Console& console, RandomSource& random, TForm3& bindingWindow,
                   const PlanControls& plan, const ProgrammingControls& programming,
                   const BindingControls& binding);
    FrequencyPanel(const FrequencyPanel&) = delete;
    FrequencyPanel& operator=(const FrequencyPanel&) = delete;

    ChannelPlan plan;
    ChannelLevelData levels;
    // What the generator shows, in the controls given.
    PlanPanel planPanel;
    PlanGenerator generator;
    // What programming and binding show, in the controls given.
    ProgrammingPanel programmingPanel;
    BindingPanel bindingPanel;
    BaseProgrammer programmer;
    SubscriberBinding binding;
};

} // namespace channels
