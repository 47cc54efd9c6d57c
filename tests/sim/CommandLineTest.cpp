// orvenna-sim's options, and the program itself run as a process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "SimFixture.h"
#include "sim/CommandLine.h"

namespace simtest {
namespace {

// Turns lists of option strings into SimOptions, applies those to a simulator, and runs the built
// programs as real processes. ParseCommandLine checks syntax and fills the fields, ApplyOptions
// then matches faults and overrides to devices, and it is called before Start so that they hold
// from the beginning. The effects are observed through the port links that appear in a temporary
// folder. The process tests expect the programs one folder above the test binary.
TEST(CommandLineTest, OptionsAreParsed) {
    sim::SimOptions options;
    std::string error;
    ASSERT_TRUE(sim::ParseCommandLine(
        {"--port-dir", "/tmp/x", "--base", "4", "--fault", "4:delay=1200", "--override",
         "4:GET_POW_MST=MST POW:X\\r\\n", "--fmin", "470000,5", "--firmware", "3"},
        &options, &error))
        << error;
    EXPECT_EQ(options.portDir, "/tmp/x");
    EXPECT_EQ(options.base, 4);
    // An option that was not given leaves its field at the default, here 0.
    EXPECT_EQ(options.subscriber, 0);
    EXPECT_EQ(options.fmin, "470000,5");
    EXPECT_EQ(options.firmware, 3);
    ASSERT_EQ(options.faults.size(), 1u);
    EXPECT_EQ(options.faults[0].name, "delay");
    EXPECT_EQ(options.faults[0].value, "1200");
    ASSERT_EQ(options.overrides.size(), 1u);
    EXPECT_EQ(options.overrides[0].name, "GET_POW_MST");
    // The argument holds backslashes followed by letters; parsing has turned them into a real
    // carriage return and line feed.
    EXPECT_EQ(options.overrides[0].value, "MST POW:X\r\n");

    // In turn: a missing value, a value that is no number, an unknown option, and a fault without
    // a port. The first element names its type so that the type of the list can be deduced.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--base"},
                                                {"--base", "x"},
                                                {"--bogus", "1"},
                                                {"--fault", "silent"}}) {
        // A new object for each case, so nothing left by one failed parse can affect the next.
        sim::SimOptions ignored;
        EXPECT_FALSE(sim::ParseCommandLine(bad, &ignored, &error)) << bad[0];
    }
    sim::SimOptions defaults;
    ASSERT_TRUE(sim::ParseCommandLine({"--help"}, &defaults, &error));
    EXPECT_TRUE(defaults.help);
    sim::SimOptions version;
    ASSERT_TRUE(sim::ParseCommandLine({"--version"}, &version, &error));
    EXPECT_TRUE(version.version);
    for (const char* option : {"--port-dir", "--base", "--subscriber", "--demodulator", "--record",
                               "--fault", "--override", "--binding-delay", "--idle-gap"})
        EXPECT_NE(sim::UsageText().find(option), std::string::npos) << option;
}

TEST(CommandLineTest, ValuesMayFollowAnEqualsSign) {
    sim::SimOptions options;
    std::string error;
    // Only the first equals sign separates option and value: --port-dir=/tmp/x=y gives /tmp/x=y,
    // and the fault keeps its own delay=1200. Both ways of writing a value may be mixed in one
    // list.
    ASSERT_TRUE(sim::ParseCommandLine({"--port-dir=/tmp/x=y", "--base=4", "--fault=4:delay=1200",
                                       "--override=4:GET_POW_MST=MST POW:X", "--fmin", "470000"},
                                      &options, &error))
        << error;
    EXPECT_EQ(options.portDir, "/tmp/x=y");
    EXPECT_EQ(options.base, 4);
    ASSERT_EQ(options.faults.size(), 1u);
    EXPECT_EQ(options.faults[0].name, "delay");
    EXPECT_EQ(options.faults[0].value, "1200");
    ASSERT_EQ(options.overrides.size(), 1u);
    EXPECT_EQ(options.overrides[0].name, "GET_POW_MST");
    EXPECT_EQ(options.overrides[0].value, "MST POW:X");
    EXPECT_EQ(options.fmin, "470000");
    for (const char* bad : {"--base=", "--base=x", "--bogus=1"}) {
        sim::SimOptions ignored;
        EXPECT_FALSE(sim::ParseCommandLine({bad}, &ignored, &error)) << bad;
    }
}

TEST(CommandLineTest, ApplyOptionsSetsUpFaultsAndOverrides) {
    // Declared outside the block so that the folder outlives the simulators and clients that use
    // it.
    const ::test::TempDir folder;
    const std::string& dir = folder.Path();
    {
        sim::SimOptions options;
        std::string error;
        ASSERT_TRUE(sim::ParseCommandLine({"--port-dir", dir, "--fault", "1:silent", "--override",
                                           "3:ATGIP_=ATGIP OK\\r\\n", "--fault", "2:unplugged"},
                                          &options, &error));
        sim::Simulator simulator(options.portDir);
        // Applied before Start, so the device on port 2 is unplugged from the outset and its link
        // does not appear.
        sim::ApplyOptions(options, &simulator);
        simulator.Start();
        EXPECT_FALSE(std::filesystem::exists(dir + "/COM2"));
        PortClient base(dir + "/COM1");
        base.Write("GET_TYPE\n");
        EXPECT_EQ(base.ReadFor(Ms(200)), "");
        PortClient demod(dir + "/COM3");
        EXPECT_EQ(demod.Ask("ATGIP_"), "ATGIP OK\r\n");

        sim::SimOptions wrong;
        // The parser accepts this, since it does not know which ports have devices. The mismatch
        // is found by ApplyOptions, which throws because the fault names port 6.
        ASSERT_TRUE(sim::ParseCommandLine({"--port-dir", dir, "--base", "5", "--fault", "6:silent"},
                                          &wrong, &error));
        sim::Simulator other(dir);
        EXPECT_THROW(sim::ApplyOptions(wrong, &other), std::invalid_argument);
    }
}

std::string ProgramPath() {
    // The test binary lives in BUILD/tests, the program in BUILD.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
            "orvenna-sim")
        .string();
}

// What a program prints on standard output, and its exit code.
std::pair<std::string, int> Output(const std::string& command) {
    // The command goes through a shell, which is why callers can add redirections such as 2>&1.
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    // Waits for the program to end, so it comes after the output has been read to its end. A
    // program stopped by a signal has no exit code and is reported as -1.
    const int status = ::pclose(pipe);
    return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(CommandLineTest, ProgramsAnswerHelpAndVersion) {
    const std::filesystem::path build = std::filesystem::path(ProgramPath()).parent_path();
    struct Case {
        const char* program;
        const char* option;
        std::string startsWith;
    };
    // The version macro is a string literal and is joined with its neighbours at compile time. The
    // line feed after it makes sure that nothing follows the version number.
    const Case cases[] = {
        {"orvenna-sim", "--version", "orvenna-sim " ORVENNA_VERSION "\n"},
        {"orvenna-sim", "--help", "Usage: orvenna-sim"},
        {"orvenna-bench", "--help", "Usage: orvenna-bench"},
        {"orvenna-bench", "--version", "orvenna-bench " ORVENNA_VERSION "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.option);
        // Fatal, so a program that was not built is reported as such and not as a shell error.
        ASSERT_TRUE(std::filesystem::exists(build / c.program));
        const auto [text, code] = Output((build / c.program).string() + " " + c.option + " 2>&1");
        EXPECT_EQ(code, 0);
        EXPECT_EQ(text.substr(0, c.startsWith.size()), c.startsWith) << text;
    }
}

TEST(CommandLineTest, ProgramServesUntilTerminatedThenRemovesItsPorts) {
    const std::string program = ProgramPath();
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "orvenna-sim not built at " << program;
    const ::test::TempDir folder;
    const std::string& dir = folder.Path();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // In the child, execl returns only on failure. _exit then leaves without running the exit
    // handlers or flushing the buffers copied from the test process.
    if (pid == 0) {
        ::execl(program.c_str(), program.c_str(), "--port-dir", dir.c_str(), "--base", "7",
                "--demodulator", "8", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string name = dir + "/COM7";
    // Waits at most 200 times 10 ms, about 2 s, for the demodulator's link to appear.
    for (int i = 0; i < 200 && !std::filesystem::exists(dir + "/COM8"); ++i)
        std::this_thread::sleep_for(Ms(10));
    {
        // The client lives in its own block so that the port is closed before the program is told
        // to stop.
        PortClient port(name);
        ASSERT_TRUE(port.IsOpen());
        EXPECT_EQ(port.Ask("GET_TYPE\n"), "FR_HOPP_MASTER\r\n");
    }
    // The base station was moved to port 7, so nothing may be left at its usual place.
    EXPECT_FALSE(std::filesystem::exists(dir + "/COM1"));
    ::kill(pid, SIGTERM);
    int status = 0;
    // Blocks until the program has ended, so the link checks below come after its clean-up.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A normal exit with code 0 shows that the program handled the signal and was not killed by
    // it.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // exists would follow the link and report a dangling one as absent; is_symlink looks at the
    // link itself.
    EXPECT_FALSE(std::filesystem::is_symlink(name));
    EXPECT_FALSE(std::filesystem::is_symlink(dir + "/COM8"));
}

} // namespace
} // namespace simtest
