#pragma once
// Every message box of the console goes through this interface, so that the scenario runner
// and tests can record and answer them. The widget layer supplies the real boxes.

#include <QString>

namespace orv {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An information box with an OK button.
    virtual void Message(const QString& text) = 0;
    // A Yes/No box; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // The general error report: a handler stopped on an error (a conversion error and such).
    virtual void ErrorReport(const QString& text) = 0;
};

} // namespace orv
