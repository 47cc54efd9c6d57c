#pragma once
// A dialogs interface for tests: every box is kept as a line ("message: …", "ask: …",
// "error: …"); Yes/No boxes are answered No.

#include "journal/Dialogs.h"

#include <QStringList>

namespace test {

class ListDialogs : public orv::Dialogs {
public:
    void Message(const QString& text) override { seen << "message: " + text; }
    bool AskYesNo(const QString& text) override {
        seen << "ask: " + text;
        return false;
    }
    void ErrorReport(const QString& text) override { seen << "error: " + text; }

    QStringList seen;
};

} // namespace test
