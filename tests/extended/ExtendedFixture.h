#pragma once
// The extended parameters window on its own, against simulated devices in a fresh working
// folder (its journal starts with one earlier line), with message boxes recorded.

#include "extended/TForm5.h"

#include "common/ConsoleFixture.h"
#include "common/TempDir.h"

#include "ui/RecordingDialogs.h"

#include "journal/ExchangeLog.h"
#include "link/PortNames.h"
#include "protocol/TextHelpers.h"

#include "sim/Simulator.h"

#include "common/DecimalSeparator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace extest {

// A string literal's bytes, NULs included.
template <size_t N> std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

inline const QDateTime kMoment(QDate(2026, 3, 14), QTime(9, 5, 7));

class ExtendedFixture : public ::test::ConsoleFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(work.QPath()).mkdir(QStringLiteral("Info")));
        QFile journal(JournalPath());
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(kEarlier);
        journal.close();
        sim =
            std::make_unique<sim::Simulator>(work.FilePath(QStringLiteral("ports")).toStdString());
        console.ports = orv::PortMap(sim->PortDir());
    }

    void TearDown() override {
        form.reset();
        console.base.ClosePort();
        orv::CloseComPort(console.subscriber.Port());
        orv::CloseComPort(console.demodulator.Port());
        sim.reset();
    }

    // Starts the devices added so far and builds the window.
    void Start() {
        sim->Start();
        form = std::make_unique<extended::TForm5>(
            pictures, console, poll,
            extended::ActionJournal(JournalPath(), [] { return kMoment; }));
    }

    QString JournalPath() const { return work.FilePath(QStringLiteral("Info/Info1.inf")); }

    // The journal's lines after the earlier one.
    QStringList NewJournalLines() const {
        QFile file(JournalPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(kEarlier));
        QStringList lines =
            QString::fromUtf8(bytes.mid(sizeof kEarlier - 1)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString()) << "every line ends with CR LF";
        return lines;
    }

    static QString Header(const char* action) {
        return extended::ActionJournal::HeaderLine(kMoment, QString::fromUtf8(action));
    }

    QStringList LogLines() const {
        QStringList lines;
        for (const orv::LogLine& line : log.Lines())
            lines << line.text;
        return lines;
    }

    // What the device on COMn received, in order.
    std::vector<std::string> Received(int com) const {
        std::vector<std::string> bytes;
        for (const sim::Request& request : sim->DeviceAt(com)->Requests())
            bytes.push_back(request.bytes);
        return bytes;
    }

    // Whether any file under the working folder holds text (the port names are links to
    // terminals, not files).
    bool WorkingFolderHolds(const QByteArray& text) const {
        QDirIterator files(work.QPath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                return true;
        }
        return false;
    }

    void ConnectBase(int com) {
        ASSERT_TRUE(console.base.OpenPort(console.ports, com));
        console.base.Opened();
    }

    // The column's Connect button on port com (no identification).
    static void ConnectWithButton(QComboBox& ports, QAbstractButton& connect, int com) {
        ports.clear();
        ports.addItem(QString::number(com));
        connect.click();
    }

    static constexpr char kEarlier[] = "14.03.2026\t08:00:00\tearlier\r\n";

    test::ScopedDecimalSeparator point{'.'};
    ::test::TempDir work;
    std::unique_ptr<sim::Simulator> sim;
    ui::LedPictures pictures;
    QTimer poll;
    std::unique_ptr<extended::TForm5> form;
};

} // namespace extest
