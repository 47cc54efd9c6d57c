#pragma once
// The console's message boxes as real Qt message boxes.

#include "journal/Dialogs.h"

namespace ui {

class QtDialogs : public orv::Dialogs {
public:
    void Message(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    bool AskYesNoTitled(const QString& title, const QString& text) override;
    void ErrorReport(const QString& text) override;
};

} // namespace ui
