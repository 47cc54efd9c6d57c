#pragma once
// A window with an edit and a check box whose handlers count their runs.

#include "ui/LineEdit.h"
#include "ui/WindowHandlers.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QWidget>

namespace uitest {

struct Counts {
    int exits = 0;    // the window's own handler
    int toggles = 0;  // a body run while whole
    int reported = 0; // the edit's signal as anyone else sees it
    int keys = 0;
};

class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(Counts& counts) : counts_(counts) {
        auto* column = new QVBoxLayout(this);
        Edit = new ui::LineEdit(this);
        Box = new QCheckBox(this);
        column->addWidget(Box);
        column->addWidget(Edit);
        ui::ConnectHandler(Edit, &ui::LineEdit::Exited, this, &Window::EditExit);
        ui::ConnectHandler(Edit, &ui::LineEdit::KeyPress, this, &Window::EditKeyPress);
        ui::ConnectWhileWhole(Box, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                ++counts_.toggles;
        });
    }

    ui::LineEdit* Edit;
    QCheckBox* Box;

public slots:
    void EditExit() { ++counts_.exits; }
    // Handlers take the signal's arguments by reference where it gives one.
    void EditKeyPress(QChar& key) {
        ++counts_.keys;
        if (key == QLatin1Char('x'))
            key = QChar();
    }

private:
    Counts& counts_;
};

} // namespace uitest
