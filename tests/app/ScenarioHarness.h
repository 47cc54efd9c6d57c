#pragma once
// Runs the console binary on a scenario against an in-process simulator in a fresh port
// directory, and checks the printed lines.

#include "common/TempDir.h"

#include "sim/Simulator.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

class ScenarioHarness {
public:
    ScenarioHarness();
    ~ScenarioHarness();

    sim::Simulator& Sim() { return *sim_; }
    const std::string& PortDir() const { return dir_; }

    // Runs `orvenna-desk --port-dir DIR --script FILE` with the scenario text; returns its
    // standard output lines. The exit code is kept in ExitCode().
    QStringList Run(const std::string& script);
    // The same, calling action from the test's thread actionAfterMs after the start (to change
    // a device while the console runs).
    QStringList Run(const std::string& script, int actionAfterMs,
                    const std::function<void()>& action);
    // The console always runs in a working folder of its own (DIR/work, with the repository's
    // ICO, a copy of its Data and an empty action journal), so that what it writes stays out of
    // the repository. Makes it on the first call; returns the folder.
    std::string UseOwnWorkingFolder();

    int ExitCode() const { return exitCode_; }
    const QString& Errors() const { return errors_; }

    // How many requests of device com were exactly command (terminator included).
    static int TimesSent(const sim::Device& device, const std::string& command);

private:
    ::test::TempDir folder_;
    const std::string dir_ = folder_.Path();
    std::string workingFolder_;
    std::unique_ptr<sim::Simulator> sim_;
    int exitCode_ = -1;
    QString errors_;
};

// Splits a command line as the shell does for simulator options: blanks, and single quotes.
std::vector<std::string> ShellWords(const std::string& line);

// The simulator options a scenario text carries on its "# sim: OPTIONS" lines, in order; false
// when it has no such line.
bool SimulatorOptions(const std::string& script, std::vector<std::string>* words);

// True when the scenario text names its simulator or has "expect" lines: it is a test by
// itself.
bool ChecksItself(const std::string& script);

// The text of tests/scenarios/NAME.scenario (an empty text when it cannot be read, so the
// scenario then fails visibly).
std::string Script(const std::string& name);

// Checks that a run ended normally (exit code 0) and printed the expected lines, as
// MatchLines reads them; on a mismatch the whole output is shown.
void ExpectRunPrinted(const ScenarioHarness& harness, const QStringList& output,
                      const QStringList& expected);

// Expected lines must appear in this order (other lines may come between); a line starting
// with "!" must not appear at all. Returns a description of the first mismatch, or empty.
QString MatchLines(const QStringList& output, const QStringList& expected);

} // namespace apptest
