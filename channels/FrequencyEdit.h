#pragma once
// The four frequency edits of the main window's "Частоти" panel, as the generator names them.

namespace channels {

enum class FrequencyEdit { MinServ, MaxServ, MinWork, MaxWork };

} // namespace channels
