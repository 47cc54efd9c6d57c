// The service terminal's buttons against simulated devices on pseudo-terminals: what reaches
// the device, what the exchange log shows and what the base link announces (the main window's
// test shows how the announcements look).

#include "terminal/TForm2.h"

#include "common/ConsoleFixture.h"
#include "common/TempDir.h"

#include "ui/RecordingDialogs.h"

#include "link/Deadline.h"
#include "link/LinkWorker.h"
#include "link/PortNames.h"
#include "link/SerialPort.h"
#include "protocol/PasswordMask.h"
#include "sim/Simulator.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

using Change = orv::BaseLink::Change;
const QString kHistoryKey = terminal::kSettingsKey;

// The settings the terminal keeps its commands in (the test binary puts them in a temporary
// folder).
std::unique_ptr<QSettings> Settings() {
    return std::make_unique<QSettings>(QSettings::UserScope, terminal::kSettingsOrganisation,
                                       terminal::kSettingsApplication);
}

class ServiceTerminal : public ::test::ConsoleFixture {
protected:
    void SetUp() override {
        // The settings live in the test binary's temporary folder; each test starts without
        // commands of earlier ones.
        Settings()->remove(kHistoryKey);
        simulator = std::make_unique<sim::Simulator>(dir.Path() + "/ports");
        base = &simulator->AddBase(1);
        silent = &simulator->AddBase(2);
        silent->SetSilent(true);
        simulator->Start();
        console.ports = orv::PortMap(dir.Path() + "/ports");
        form = std::make_unique<terminal::TForm2>(console);
        QObject::connect(&console.base, &orv::BaseLink::Changed,
                         [this](Change change) { changes.push_back(change); });
    }
    void TearDown() override {
        form.reset();
        console.base.ClosePort();
        simulator.reset();
        Settings()->remove(kHistoryKey);
    }

    void Connect(const QString& port) {
        form->CBComUnit1->clear();
        form->CBComUnit1->addItem(port);
        form->SBConnectUnit1->click();
    }
    void Send(const QString& command) {
        form->CBCommandUnit1->setEditText(command);
        form->SBSendUnit1->click();
        orv::WaitForJobs();
    }
    // The milliseconds of the closing "Час: N, мс" line, or -1 when it is missing.
    int TimingLine() const {
        static const QRegularExpression shape(QStringLiteral("^Час: (\\d+), мс$"));
        const QStringList lines = LogTexts();
        const QRegularExpressionMatch m = shape.match(lines.isEmpty() ? QString() : lines.last());
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    ::test::TempDir dir;
    std::unique_ptr<sim::Simulator> simulator;
    sim::BaseStation* base = nullptr;
    sim::BaseStation* silent = nullptr;

    std::vector<Change> changes; // what the base link announced, in order
    std::unique_ptr<terminal::TForm2> form;
};

TEST_F(ServiceTerminal, SendWithoutConnectionShowsTheBoxAndSendsNothing) {
    log.AppendLogLine("earlier");
    Send("GET_TYPE");
    EXPECT_EQ(boxes, QStringList{"message: Пристрій не підключено"});
    EXPECT_EQ(LogTexts(), QStringList{"earlier"}) << "the log is not even cleared";
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(base->Requests().empty());
}

TEST_F(ServiceTerminal, GetTypeShowsRequestReplyAndRoundTrip) {
    Connect("1");
    EXPECT_EQ(LogTexts(), (QStringList{"Підключаємося до порту № - 1", "", "Пристрій підключено.",
                                       "COM Port № - 1", ""}));
    EXPECT_TRUE(console.base.Connected());
    EXPECT_FALSE(console.base.Polled());
    EXPECT_EQ(changes, std::vector<Change>{Change::Opened});

    ASSERT_EQ(form->CBCommandUnit1->currentText(), "GET_TYPE");
    form->SBSendUnit1->click();
    orv::WaitForJobs();
    const QStringList lines = LogTexts();
    ASSERT_EQ(lines.size(), 6) << lines.join('|').toStdString();
    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{"Запит:", "GET_TYPE\n", "Відповідь:", "FR_HOPP_MASTER\r\n", ""}));
    const int ms = TimingLine();
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 500) << "a few tens of milliseconds; wide band for loaded machines";
    ASSERT_EQ(base->Requests().size(), 1u);
    EXPECT_EQ(base->Requests()[0].bytes, "GET_TYPE\n");
    EXPECT_TRUE(boxes.isEmpty());
}

// What goes out for a command text, and what the log shows between the request and the timing.
struct SendCase {
    const char* name;
    QString command;   // typed; empty = pick commandEntry
    int commandEntry;  // index of the entry picked when command is empty
    std::string sent;  // bytes the device receives; empty = nothing sent
    QString firstLine; // the log line after the request
};

void PrintTo(const SendCase& c, std::ostream* os) {
    *os << c.name;
}

class TerminalSend : public ServiceTerminal, public ::testing::WithParamInterface<SendCase> {};

TEST_P(TerminalSend, SendsTheTextWithALineFeed) {
    const SendCase& c = GetParam();
    Connect("1");
    if (c.command.isEmpty())
        form->CBCommandUnit1->setCurrentIndex(c.commandEntry);
    else
        form->CBCommandUnit1->setEditText(c.command);
    form->SBSendUnit1->click();
    orv::WaitForJobs();

    const QStringList lines = LogTexts();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "Запит:");
    EXPECT_EQ(lines[1], form->CBCommandUnit1->currentText() + "\n");
    EXPECT_EQ(lines[2], c.firstLine);
    EXPECT_GE(TimingLine(), 0) << lines.last().toStdString();
    if (c.sent.empty()) {
        EXPECT_EQ(lines.size(), 4) << "nothing between the failure and the timing line";
        std::this_thread::sleep_for(50ms);
        EXPECT_TRUE(base->Requests().empty());
    } else {
        // A long command may reach the device in more than one piece, the last after the reply.
        std::string received;
        for (int i = 0; i < 100 && received.size() < c.sent.size(); ++i) {
            if (i > 0)
                std::this_thread::sleep_for(10ms);
            received.clear();
            for (const sim::Request& r : base->Requests())
                received += r.bytes;
        }
        EXPECT_EQ(received, c.sent);
    }
}

const SendCase kSendCases[] = {
    {"Separator13Dashes", {}, 4, "-------------\n", "Відповідь:"},
    {"Separator12Dashes", {}, 14, "------------\n", "Відповідь:"},
    {"TemplateSentAsTyped", {}, 44, "SET_TEMPER_THRESHOLD:xx\n", "Відповідь:"},
    {"CyrillicInWindows1251", QStringLiteral("ТЕСТ"), 0, "\xD2\xC5\xD1\xD2\n", "Відповідь:"},
    {"LongestAccepted", QString(1023, 'A'), 0, std::string(1023, 'A') + "\n", "Відповідь:"},
    {"OverLongNothingSent", QString(1024, 'A'), 0, {}, "Перевищено довжину повідомлення"},
};

INSTANTIATE_TEST_SUITE_P(Commands, TerminalSend, ::testing::ValuesIn(kSendCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServiceTerminal, CommandBoxHoldsTheEntriesAndTakesFreeText) {
    QComboBox& box = *form->CBCommandUnit1;
    EXPECT_TRUE(box.isEditable());
    ASSERT_EQ(box.count(), 53);
    EXPECT_EQ(box.itemText(0), "GET_TYPE");
    EXPECT_EQ(box.itemText(4), QString(13, '-'));
    EXPECT_EQ(box.itemText(14), QString(12, '-'));
    EXPECT_EQ(box.itemText(51), "SND_COMM:$01$01$00$xx");
    EXPECT_EQ(box.itemText(52), "ST_SND_COM");
    EXPECT_EQ(box.maxVisibleItems(), 80);
    Send("GET_STATE");
    EXPECT_EQ(box.count(), 53) << "a sent text does not become an entry";
}

TEST_F(ServiceTerminal, PortWithoutAnsweringDeviceStillConnectsAndTimesOut) {
    Connect("2");
    EXPECT_TRUE(console.base.Connected());
    EXPECT_EQ(changes, std::vector<Change>{Change::Opened});
    Send("GET_TYPE");
    const QStringList lines = LogTexts();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], "Немає відповіді");
    EXPECT_GE(TimingLine(), 990);
    EXPECT_LT(TimingLine(), 3000);
    EXPECT_EQ(silent->Requests().size(), 1u);
}

// The command goes out on the base link's thread: while a silent base is waited for, the window
// serves its events; the command is remembered once it has gone out.
TEST_F(ServiceTerminal, ACommandToASilentBaseLeavesTheWindowFree) {
    Connect("2");
    form->CBCommandUnit1->setEditText("GET_VERS");
    long long longestNs = 0;
    long long lastNs = orv::MonotonicNs();
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const long long now = orv::MonotonicNs();
        longestNs = std::max(longestNs, now - lastNs);
        lastNs = now;
    });
    beat.start(5);
    form->SBSendUnit1->click();
    EXPECT_TRUE(terminal::CommandHistory().Commands().isEmpty()) << "not before it went out";
    orv::WaitForJobs();
    beat.stop();

    EXPECT_GE(TimingLine(), 990);
    EXPECT_LT(longestNs, 500'000'000LL) << "a wide band for loaded machines; the ask takes 1 s";
    EXPECT_EQ(silent->Requests().size(), 1u);
    EXPECT_EQ(terminal::CommandHistory().Commands(), QStringList{"GET_VERS"});
}

// Only a command that went out is remembered: one refused as too long is never written, and
// one for a base that went away finds no port to take it.
TEST_F(ServiceTerminal, ACommandThatDidNotGoOutIsNotRemembered) {
    Connect("1");
    Send(QString(2000, QLatin1Char('A')));
    EXPECT_TRUE(LogTexts().contains("Перевищено довжину повідомлення"));
    Send("GET_VERS");
    base->Unplug();
    // The simulator lets go of the line as its thread wakes: the console sees the hang-up then.
    ASSERT_NE(orv::WaitComInput(console.base.Port(), orv::Deadline(2000)), orv::InputWait::Quiet);
    Send("GET_SER_NUMB");
    EXPECT_TRUE(LogTexts().contains("Немає відповіді"));
    EXPECT_EQ(terminal::CommandHistory().Commands(), QStringList{"GET_VERS"});
    EXPECT_EQ(Settings()->value(kHistoryKey).toStringList(), QStringList{"GET_VERS"});
}

// A password typed in a command of the operator's own goes out, and never shows in the clear,
// also where the base echoes it in a form of its own.
TEST_F(ServiceTerminal, APasswordTypedInACommandIsSentAndNeverShown) {
    Connect("1");
    for (const char* command : {"vl_pasw:482913", "VL_PASW:\t482913", "ATSP 482913,482913"}) {
        Send(command);
        for (const QString& line : LogTexts())
            EXPECT_FALSE(line.contains("482913")) << command << ": " << line.toStdString();
    }
    ASSERT_EQ(base->Requests().size(), 3u);
    EXPECT_EQ(base->Requests()[0].bytes, "vl_pasw:482913\n");
    EXPECT_TRUE(terminal::CommandHistory().Commands().isEmpty());
    orv::ForgetReleasedPasswords();
}

TEST_F(ServiceTerminal, ConnectFailures) {
    Connect("9");
    EXPECT_EQ(LogTexts(), (QStringList{"Підключаємося до порту № - 9", "",
                                       "Нема підключення. COM Port № - 9", ""}));
    EXPECT_FALSE(console.base.Connected());
    EXPECT_TRUE(changes.empty()) << "nothing announced";
    EXPECT_TRUE(boxes.isEmpty());

    form->CBComUnit1->clear();
    form->SBConnectUnit1->click();
    EXPECT_EQ(LogTexts(), (QStringList{"Підключаємося до порту № - ", ""}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("error: ")) << boxes[0].toStdString();
    EXPECT_FALSE(console.base.Connected());
}

TEST_F(ServiceTerminal, ConnectOverAnOpenPortClosesItFirst) {
    Connect("1");
    ASSERT_FALSE(orv::ComPortIsFree(console.ports, 1));
    Connect("1");
    EXPECT_EQ(LogTexts(),
              (QStringList{"Підключаємося до порту № - 1", "", "Попередній порт закрито.",
                           "Пристрій підключено.", "COM Port № - 1", ""}));
    Connect("2");
    EXPECT_TRUE(orv::ComPortIsFree(console.ports, 1)) << "the first port is not left open";
    EXPECT_FALSE(orv::ComPortIsFree(console.ports, 2));

    // A failed open after the close leaves no port behind.
    Connect("9");
    EXPECT_TRUE(orv::ComPortIsFree(console.ports, 2));
    EXPECT_TRUE(console.base.Port().empty());
}

TEST_F(ServiceTerminal, DisconnectAnnouncesTheClosedBaseWithOrWithoutAPort) {
    // A base identified by the connection sequence: polled, its radio link on.
    ASSERT_TRUE(console.base.OpenPort(console.ports, 1));
    console.base.Identified();
    console.base.SetRadioLinkOn(true);
    changes.clear();
    form->SBDisconnectUnit1->click();
    EXPECT_EQ(LogTexts(), (QStringList{"Пристрій відключено.", ""}));
    EXPECT_FALSE(console.base.Connected());
    EXPECT_TRUE(console.base.Polled()) << "left as it was";
    EXPECT_TRUE(console.base.RadioLinkOn()) << "left as it was";
    EXPECT_TRUE(orv::ComPortIsFree(console.ports, 1));
    EXPECT_EQ(changes, std::vector<Change>{Change::Closed});

    console.base.Opened();
    changes.clear();
    form->SBDisconnectUnit1->click();
    EXPECT_EQ(LogTexts(), (QStringList{"Помилка при відключенні.", ""}));
    EXPECT_FALSE(console.base.Connected());
    EXPECT_EQ(changes, std::vector<Change>{Change::Closed});
}

TEST_F(ServiceTerminal, ScanListsTheFreePorts) {
    Connect("2");
    form->SBScanUnit1->click();
    orv::WaitForJobs();
    QStringList listed;
    for (int i = 0; i < form->CBComUnit1->count(); ++i)
        listed << form->CBComUnit1->itemText(i);
    EXPECT_EQ(listed, QStringList{"1"}) << "the port the terminal holds is not free";
    EXPECT_EQ(LogTexts(),
              (QStringList{"Визначаємо перелік вільних COM-портів", "", "ComPort № - 1", ""}));
}

// The commands sent from the terminal, kept across runs.

// Commands added one after another and the history they leave, newest first.
struct HistoryCase {
    const char* name;
    QStringList added;
    QStringList kept;
};

void PrintTo(const HistoryCase& c, std::ostream* os) {
    *os << c.name;
}

class HistoryAdd : public ::testing::TestWithParam<HistoryCase> {
protected:
    void SetUp() override { Settings()->remove(kHistoryKey); }
    void TearDown() override { Settings()->remove(kHistoryKey); }
};

// "SET_SKP:first" .. "SET_SKP:last", counting up or down.
QStringList Numbered(int first, int last) {
    QStringList commands;
    const int step = first <= last ? 1 : -1;
    for (int i = first; i != last + step; i += step)
        commands << QStringLiteral("SET_SKP:%1").arg(i);
    return commands;
}

TEST_P(HistoryAdd, KeepsEachCommandOnceNewestFirstAcrossRuns) {
    const HistoryCase& c = GetParam();
    {
        terminal::CommandHistory history;
        for (const QString& command : c.added)
            history.Add(command);
        EXPECT_EQ(history.Commands(), c.kept);
    }
    EXPECT_EQ(terminal::CommandHistory().Commands(), c.kept) << "the next run reads the same";
}

const HistoryCase kHistoryCases[] = {
    {"NewestFirst", {"GET_TYPE", "GET_VERS", "GET_STATE"}, {"GET_STATE", "GET_VERS", "GET_TYPE"}},
    {"RepeatMovesToTheFront", {"GET_TYPE", "GET_VERS", "GET_TYPE"}, {"GET_TYPE", "GET_VERS"}},
    {"BlankIsNotKept", {"GET_TYPE", "", "   "}, {"GET_TYPE"}},
    // The settings file is plain text: the password's commands go out but are not remembered.
    {"PasswordIsNotKept",
     {"GET_TYPE", "VL_PASW:4711", "ATSP4711,4711", "VL_PASW:"},
     {"VL_PASW:", "GET_TYPE"}},
    // The password's command names in any case, behind any separator.
    {"PasswordInAnyFormIsNotKept",
     {"GET_TYPE", "vl_pasw:482913", "VL_PASW: 482913", "VL_PASW:\t482913", "VL_PASW=482913",
      "ATSP 482913,482913", "atsp482913,482913_", "Atsp 482913"},
     {"GET_TYPE"}},
    // Text is kept as typed: another case or a trailing blank is another command.
    {"KeptAsTyped", {"get_type", "GET_TYPE", "GET_TYPE "}, {"GET_TYPE ", "GET_TYPE", "get_type"}},
    {"OldestBeyondTheBoundGo", Numbered(1, 60), Numbered(60, 11)},
};

INSTANTIATE_TEST_SUITE_P(Commands, HistoryAdd, ::testing::ValuesIn(kHistoryCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServiceTerminal, DamagedStoredHistoryIsReadAsFarAsItMakesSense) {
    QStringList stored{"GET_TYPE", "", "VL_PASW:4711", "GET_TYPE", "GET_VERS"};
    stored += Numbered(100, 1);
    Settings()->setValue(kHistoryKey, stored);
    const QStringList commands = terminal::CommandHistory().Commands();
    ASSERT_EQ(commands.size(), terminal::CommandHistory::kMaxCommands);
    EXPECT_EQ(commands.mid(0, 3), (QStringList{"GET_TYPE", "GET_VERS", "SET_SKP:100"}));
    EXPECT_FALSE(Settings()->value(kHistoryKey).toStringList().contains("VL_PASW:4711"))
        << "a stored password is removed from the file";

    Settings()->setValue(kHistoryKey, "GET_TYPE"); // one value, not a list
    EXPECT_EQ(terminal::CommandHistory().Commands(), QStringList{"GET_TYPE"});
}

TEST_F(ServiceTerminal, WalkGoesToTheOldestAndBackToWhatWasTyped) {
    terminal::CommandHistory history;
    EXPECT_EQ(history.Older("typed"), std::nullopt) << "no commands yet";
    EXPECT_EQ(history.Newer(), std::nullopt);
    for (const char* command : {"C", "B", "A"})
        history.Add(command);

    EXPECT_EQ(history.Newer(), std::nullopt) << "not walking";
    EXPECT_EQ(history.Older("typed"), "A");
    EXPECT_EQ(history.Older("A"), "B");
    EXPECT_EQ(history.Older("B"), "C");
    EXPECT_EQ(history.Older("C"), std::nullopt) << "nothing past the oldest";
    EXPECT_EQ(history.Newer(), "B");
    EXPECT_EQ(history.Newer(), "A");
    EXPECT_EQ(history.Newer(), "typed");
    EXPECT_EQ(history.Newer(), std::nullopt);

    EXPECT_EQ(history.Older("again"), "A");
    history.Add("B");
    EXPECT_EQ(history.Older("x"), "B") << "a sent command starts the walk from the newest again";
}

// The command box's keys, as the operator presses them with the focus in the box.
class TerminalKeys : public ServiceTerminal {
protected:
    QLineEdit& Edit() { return *form->CBCommandUnit1->lineEdit(); }
    void Press(Qt::Key key) { QTest::keyClick(&Edit(), key); }
    std::string Received() {
        std::string received;
        for (const sim::Request& r : base->Requests())
            received += r.bytes;
        return received;
    }
};

TEST_F(TerminalKeys, EnterSendsAndTheSentCommandsAreRecalledNewestFirst) {
    Connect("1");
    form->CBCommandUnit1->setEditText("GET_VERS");
    Press(Qt::Key_Return);
    orv::WaitForJobs();
    form->CBCommandUnit1->setEditText("GET_SER_NUMB");
    Press(Qt::Key_Enter);
    orv::WaitForJobs();
    EXPECT_EQ(Received(), "GET_VERS\nGET_SER_NUMB\n");
    EXPECT_EQ(LogTexts().mid(0, 2), (QStringList{"Запит:", "GET_SER_NUMB\n"}));
    EXPECT_EQ(form->CBCommandUnit1->count(), 53) << "the box's entries stay as designed";

    form->CBCommandUnit1->setEditText("SET_");
    Press(Qt::Key_Up);
    EXPECT_EQ(form->CBCommandUnit1->currentText(), "GET_SER_NUMB");
    Press(Qt::Key_Up);
    EXPECT_EQ(form->CBCommandUnit1->currentText(), "GET_VERS");
    Press(Qt::Key_Up);
    EXPECT_EQ(form->CBCommandUnit1->currentText(), "GET_VERS") << "the oldest stays";
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(form->CBCommandUnit1->currentText(), "SET_") << "back to what was typed";

    // A new window, as in the next run, offers the same commands.
    form = std::make_unique<terminal::TForm2>(console);
    Press(Qt::Key_Up);
    EXPECT_EQ(form->CBCommandUnit1->currentText(), "GET_SER_NUMB");
    Press(Qt::Key_Return);
    orv::WaitForJobs();
    EXPECT_EQ(Received(), "GET_VERS\nGET_SER_NUMB\nGET_SER_NUMB\n");
    EXPECT_EQ((Settings()->value(kHistoryKey).toStringList()),
              (QStringList{"GET_SER_NUMB", "GET_VERS"}));
}

TEST_F(TerminalKeys, WithoutAConnectionEnterShowsTheBoxAndNothingIsKept) {
    form->CBCommandUnit1->setEditText("GET_VERS");
    Press(Qt::Key_Return);
    orv::WaitForJobs();
    EXPECT_EQ(boxes, QStringList{"message: Пристрій не підключено"});
    EXPECT_FALSE(Settings()->contains(kHistoryKey)) << "the settings are not even written";
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(base->Requests().empty());
}

TEST_F(TerminalKeys, WithoutSentCommandsUpAndDownMoveThroughTheEntries) {
    ASSERT_EQ(form->CBCommandUnit1->currentIndex(), 0);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(form->CBCommandUnit1->currentText(), "GET_SER_NUMB");
    Press(Qt::Key_Up);
    EXPECT_EQ(form->CBCommandUnit1->currentText(), "GET_VERS");
}

} // namespace
