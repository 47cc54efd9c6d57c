#pragma once
// Builds the console's windows the way start-up does, in a chosen working folder, with the
// message boxes recorded instead of shown; or over an in-process simulator.

#include "app/Windows.h"

#include "common/TempDir.h"

#include "ui/RecordingDialogs.h"

#include "link/PortNames.h"
#include "sim/Simulator.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

inline QString RepositoryRoot() {
    return QStringLiteral(ORVENNA_SOURCE_DIR);
}

class WindowsFixture : public ::testing::Test {
protected:
    // folder: the working folder during start-up; by default a temporary one with the
    // repository's pictures, a copy of its lists and an empty journal, so that nothing the
    // windows write reaches the repository.
    void StartUp() { StartUp(OwnWorkingFolder()); }
    void StartUp(const QString& folder) {
        const QString previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder));
        windows = std::make_unique<app::Windows>(dialogs, ports);
        QDir::setCurrent(previous);
        windows->Form1->show();
    }

    QString OwnWorkingFolder() {
        const QString root = RepositoryRoot();
        const QDir work(ownFolder.QPath());
        EXPECT_TRUE(QFile::link(root + "/ICO", work.filePath("ICO")));
        EXPECT_TRUE(work.mkpath("Data") && work.mkpath("Info"));
        for (const QString& name : QDir(root + "/Data").entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(root + "/Data/" + name, work.filePath("Data/" + name)));
        QFile journal(work.filePath("Info/Info1.inf"));
        EXPECT_TRUE(journal.open(QIODevice::WriteOnly));
        return work.path();
    }

    ::test::TempDir ownFolder;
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

// The windows over an in-process simulator that publishes its ports in a temporary folder: a
// test adds its devices to `simulator`, then calls StartUpWithSimulator().
class SimulatedWindowsFixture : public WindowsFixture {
protected:
    SimulatedWindowsFixture() { ports = orv::PortMap(portFolder); }
    // Starts the simulator's devices, then builds the windows over its ports.
    void StartUpWithSimulator() {
        simulator->Start();
        StartUp();
    }
    void TearDown() override {
        windows.reset();
        simulator.reset();
    }

    ::test::TempDir folder;
    const std::string portFolder = folder.Path() + "/ports";
    std::unique_ptr<sim::Simulator> simulator = std::make_unique<sim::Simulator>(portFolder);
};
