#pragma once
// Message boxes raised while a timer's handler runs are shown once it has returned: a box
// opened inside the handler runs its own event loop, in which that timer never fires again,
// so the status poll (and its keep-alives) would stop until the operator closed it.
// HeldDialogs passes every box straight through, except while held: then messages and error
// reports wait and are shown, in order, after the last hold has ended. A question cannot
// wait for its answer and always goes straight through. A message or error report given on
// another thread (a device link's job: an exchange that finds its device not connected) is
// shown on this one, after what the job logged before it; a question given there is asked
// here, and the job waits for its answer (the window must not wait for that job meanwhile).

#include "journal/Dialogs.h"

#include <QObject>
#include <QStringList>

#include <vector>

namespace orv {

class HeldDialogs : public Dialogs {
public:
    explicit HeldDialogs(Dialogs& boxes) : boxes_(boxes) {}

    void Message(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    bool AskYesNoTitled(const QString& title, const QString& text) override;
    void ErrorReport(const QString& text) override;

    // While a Hold lives, messages and error reports wait.
    class Hold {
    public:
        explicit Hold(HeldDialogs& dialogs) : held_(dialogs) { ++held_.holds_; }
        ~Hold() { held_.Release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        HeldDialogs& held_;
    };

private:
    struct Waiting {
        bool error;
        QString text;
    };
    void Release();
    // Off the boxes' thread: the box is posted there; true then.
    bool PostedFromElsewhere(bool error, const QString& text);
    // ask() on the boxes' thread, the caller waiting for its answer when it is on another.
    template <typename Ask> bool Answer(Ask ask);

    Dialogs& boxes_;
    int holds_ = 0;
    std::vector<Waiting> waiting_;
    QObject context_; // posted showings go with it
};

} // namespace orv
