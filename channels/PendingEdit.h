#pragma once
// A number edit whose text is a value still being typed until it settles: red while it is
// typed, digits and backspace only; Enter or leaving the edit settles it against its rule (the
// typed value is stored, or the stored value's text is put back) and turns it black again. The
// main window's four frequency edits and the frequency table editor's Fmin, Fmax and dF work
// this way.

#include "channels/ChannelPlan.h"

#include "channels/PendingField.h"

namespace channels {

// The text changed: red until it settles.
void ShowPending(PendingField& edit);
// A typed character: anything but a digit or backspace is dropped (made a null character).
void FilterPendingKey(QChar& key);
// True for the keys that settle the edit: Enter and Return.
bool SettlesPending(int key);
// Settles the edit: stores what the rule takes or puts the stored value's text back, then black.
// Throws orv::ConversionError when the text is not a number: the value and the red stay.
void SettlePending(PendingField& edit, double& stored, const FrequencyRule& rule);

} // namespace channels
