#pragma once
// Builds the console's windows the way start-up does, in a chosen working folder, with the
// message boxes recorded instead of shown.

#include "app/Windows.h"

#include "common/SourceTree.h"

#include "ui/RecordingDialogs.h"

#include "link/PortNames.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

class WindowsFixture : public ::testing::Test {
protected:
    // folder: the working folder during start-up (the repository, with its ICO folder, by
    // default).
    void StartUp(const QString& folder = RepositoryRoot()) {
        const QString previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder));
        windows = std::make_unique<app::Windows>(dialogs, ports);
        QDir::setCurrent(previous);
        windows->Form1->show();
    }

    // Window tests never reach the machine's own serial ports.
    orv::PortMap ports{"/nonexistent/orvenna-test-ports"};
    QStringList boxes;
    // Runs while a box is "open", after it was recorded (a modal box runs the event loop).
    std::function<void(const QString& line)> whileBoxOpen;
    ui::RecordingDialogs dialogs{[this](const QString& line) {
        boxes << line;
        if (whileBoxOpen)
            whileBoxOpen(line);
    }};
    std::unique_ptr<app::Windows> windows;
};
