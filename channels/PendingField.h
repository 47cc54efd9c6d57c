#pragma once
// The edit a value is typed into, as the rules of a value still being typed see it: its text
// and its colour. The windows' edits stand behind it (LineEditField).

#include "ui/FormControls.h"
#include "ui/LineEdit.h"

#include <QColor>
#include <QString>

namespace channels {

class PendingField {
public:
    virtual ~PendingField() = default;
    virtual QString Text() const = 0;
    // A change like any other: the edit's own change handler runs.
    virtual void SetText(const QString& text) = 0;
    virtual void SetTextColour(const QColor& colour) = 0;
};

// A window's edit as a pending field.
class LineEditField : public PendingField {
public:
    explicit LineEditField(ui::LineEdit& edit) : edit_(edit) {}

    QString Text() const override { return edit_.text(); }
    void SetText(const QString& text) override { edit_.setText(text); }
    void SetTextColour(const QColor& colour) override { ui::SetTextColour(edit_, colour); }

private:
    ui::LineEdit& edit_;
};

} // namespace channels
