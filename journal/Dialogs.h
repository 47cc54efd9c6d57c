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
    // A Yes/No box under a title of its own; the title is only shown by real boxes.
    virtual bool AskYesNoTitled(const QString& title, const QString& text) {
        static_cast<void>(title);
        return AskYesNo(text);
    }
    // The general error report: a handler stopped on an error (a conversion error and such).
    virtual void ErrorReport(const QString& text) = 0;
};

} // namespace orv
