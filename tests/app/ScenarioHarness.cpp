/*
 * Plays a scenario text through the console binary as a child process, while a simulator inside
 * the test process serves its ports, and compares the printed lines with the expected ones. Run
 * starts the simulator when needed, prepares a working folder, hands the script over as a
 * temporary file and collects the results. The exit code and the error text belong to the latest
 * run, so ExpectRunPrinted has to judge a run before the next one starts. The free functions below
 * it read scenario files and the simulator options written in them.
 */
#include "ScenarioHarness.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace apptest {

// dir_ is declared before sim_ and so is already set here. The ports get a subfolder, apart from
// the script, the settings and the working folder, which also lie in dir_.
ScenarioHarness::ScenarioHarness() : sim_(std::make_unique<sim::Simulator>(dir_ + "/ports")) {}

ScenarioHarness::~ScenarioHarness() {
    // The simulator has to end while the folder with its ports still exists; folder_ is destroyed
    // only after this body.
    sim_.reset();
}

QStringList ScenarioHarness::Run(const std::string& script) {
    // Without an action the delay is never used, so -1 is only a filler.
    return Run(script, -1, {});
}

QStringList ScenarioHarness::Run(const std::string& script, int actionAfterMs,
                                 const std::function<void()>& action) {
    // Devices are added through Sim() before the first run; later runs meet the same running
    // simulator.
    if (!sim_->IsRunning())
        sim_->Start();
    QTemporaryFile file(QString::fromStdString(dir_ + "/scenario-XXXXXX.txt"));
    if (!file.open())
        throw std::runtime_error("cannot write the scenario file");
    file.write(script.data(), static_cast<qint64>(script.size()));
    // The console opens the file by name in another process and would miss whatever is still in
    // this object's buffer.
    file.flush();

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A value inherited from the caller's environment is dropped, which leaves --port-dir to name
    // the port folder.
    environment.remove(QStringLiteral("ORVENNA_PORT_DIR"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // The console's settings stay in the test's folder.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir_ + "/config"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(UseOwnWorkingFolder()));
    process.start(QStringLiteral(ORVENNA_DESK),
                  {QStringLiteral("--port-dir"), QString::fromStdString(sim_->PortDir()),
                   QStringLiteral("--script"), file.fileName()});
    if (action) {
        // The wait serves as the delay, and its result is ignored: the action is called whichever
        // way it ends.
        process.waitForFinished(actionAfterMs);
        action();
    }
    // The two minutes count from here, after any delay and action. The codes -1 and -2 (a crash)
    // both differ from the 0 that ExpectRunPrinted asks for.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        exitCode_ = -1;
    } else {
        exitCode_ = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    errors_ = QString::fromUtf8(process.readAllStandardError());
    // Blank lines are dropped, so an expected line must not be empty: it would never be found.
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

std::string ScenarioHarness::UseOwnWorkingFolder() {
    // A set path means the folder is complete, as it is stored last. A test may therefore call
    // this first to learn the path, and Run then uses the same folder.
    if (!workingFolder_.empty())
        return workingFolder_;
    namespace fs = std::filesystem;
    const fs::path source(ORVENNA_SOURCE_DIR);
    const fs::path work = fs::path(dir_) / "work";
    fs::create_directories(work);
    // ICO is only linked, so a write below it would land in the repository; Data is copied to keep
    // such writes out.
    fs::create_directory_symlink(source / "ICO", work / "ICO");
    fs::copy(source / "Data", work / "Data", fs::copy_options::recursive);
    // An empty action journal: the console appends to it but never creates it.
    fs::create_directories(work / "Info");
    QFile journal(QString::fromStdString((work / "Info" / "Info1.inf").string()));
    if (!journal.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot create the action journal");
    workingFolder_ = work.string();
    return workingFolder_;
}

int ScenarioHarness::TimesSent(const sim::Device& device, const std::string& command) {
    int times = 0;
    for (const sim::Request& request : device.Requests())
        times += request.bytes == command ? 1 : 0;
    return times;
}

// Quotes join text to the word they touch and are dropped themselves: a'b c'd gives the one word
// "ab cd". Only the space separates words, a tab is an ordinary character, and an unclosed quote
// runs to the end of the line.
std::vector<std::string> ShellWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            // A quote alone starts a word, so '' yields an empty word, while a run of blanks
            // yields none.
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

namespace {

// The script's lines without their line ends and surrounding blanks.
std::vector<std::string> Lines(const std::string& script) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(" \t\r");
        const size_t last = line.find_last_not_of(" \t\r");
        // A blank line stays in the list as an empty text; without this case substr would throw on
        // npos.
        lines.push_back(first == std::string::npos ? std::string()
                                                   : line.substr(first, last - first + 1));
    }
    return lines;
}

} // namespace

bool SimulatorOptions(const std::string& script, std::vector<std::string>* words) {
    static const std::string kPrefix = "# sim:";
    bool any = false;
    for (const std::string& line : Lines(script)) {
        // A search limited to position 0 is a test for the beginning; the lines come trimmed, so
        // an indented option line counts too.
        if (line.rfind(kPrefix, 0) != 0)
            continue;
        any = true;
        // Words are added behind those the caller already has, so several option lines add up.
        for (std::string& word : ShellWords(line.substr(kPrefix.size())))
            words->push_back(std::move(word));
    }
    return any;
}

bool ChecksItself(const std::string& script) {
    for (const std::string& line : Lines(script))
        if (line.rfind("expect ", 0) == 0 || line.rfind("# sim:", 0) == 0)
            return true;
    return false;
}

std::string Script(const std::string& name) {
    std::ifstream file(std::string(ORVENNA_SOURCE_DIR) + "/tests/scenarios/" + name + ".scenario",
                       std::ios::binary);
    // A failed EXPECT lets the function go on and return its text; an ASSERT cannot stand in a
    // function that returns a value.
    EXPECT_TRUE(file.is_open()) << "no scenario file " << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void ExpectRunPrinted(const ScenarioHarness& harness, const QStringList& output,
                      const QStringList& expected) {
    EXPECT_EQ(harness.ExitCode(), 0) << harness.Errors().toStdString();
    const QString mismatch = MatchLines(output, expected);
    EXPECT_TRUE(mismatch.isEmpty()) << mismatch.toStdString() << "\n--- output:\n"
                                    << output.join('\n').toStdString();
}

// Lines are compared whole. Each match moves the start behind itself, so a line expected twice
// must be printed twice: a, b, a satisfies "a", "a" but not "b", "b". A "!" line is looked for in
// the whole output, wherever it stands in the list, and leaves the position as it is.
QString MatchLines(const QStringList& output, const QStringList& expected) {
    qsizetype at = 0;
    for (const QString& line : expected) {
        if (line.startsWith('!')) {
            if (output.contains(line.mid(1)))
                return QStringLiteral("unexpected line: ") + line.mid(1);
            continue;
        }
        const qsizetype found = output.indexOf(line, at);
        if (found < 0)
            return QStringLiteral("missing (in order): ") + line;
        at = found + 1;
    }
    return {};
}

} // namespace apptest
