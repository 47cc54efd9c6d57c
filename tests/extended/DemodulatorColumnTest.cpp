// The COFDM demodulator: identification and the status reply, the receive settings command,
// and the password, which never appears in the log, the journal or any file.

#include "ExtendedFixture.h"

#include "extended/DemodulatorColumn.h"

#include <chrono>

namespace extest {
namespace {

using DemodulatorColumn = ExtendedFixture;

// Drives the window's demodulator controls against simulated devices and compares what the devices
// received with what the window, the log and the journal show. A test scripts its devices on sim,
// calls Start, clicks, and then calls WaitForJobs before it looks at results, because commands go
// out on link threads. Status replies fill Edit6, Edit5 and ComboBox4, and the same controls feed
// the receive settings command. A password goes to the base and then to the demodulator, and may
// appear in the log only as asterisks.
TEST(PasswordText, OnlySixDigitsAreAPassword) {
    EXPECT_TRUE(extended::IsCompletePassword("123456"));
    EXPECT_TRUE(extended::IsCompletePassword("000000"));
    // The last text has six digits, but not ASCII ones, so a check that accepts any Unicode digit
    // would fail here. The texts with blanks have the right length and must still be refused.
    for (const char* bad : {"", "12345", "1234567", "12 456", "      ", "12345a", "١٢٣٤٥٦"})
        EXPECT_FALSE(extended::IsCompletePassword(bad)) << bad;
}

// The base on COM1 answers the scan with the wrong type, so the test also covers going on to COM3.
TEST_F(DemodulatorColumn, IdentificationRefusesOtherDevicesAndReadsTheSettings) {
    sim->AddBase(1);
    sim::Demodulator& demodulator = sim->AddDemodulator(3);
    demodulator.SetFrequencyKhz("445250");
    demodulator.SetBandwidthKhz("7000");
    demodulator.SetVideoStandard(1);
    demodulator.SetIpAddress("192.168.1.10");
    Start();
    // The interval of a minute keeps the poll from firing during the test; what counts is that it
    // is running again, or still, once the settings are read.
    poll.start(60000);

    form->SBStatusUnit3->click();
    orv::WaitForJobs();

    EXPECT_TRUE(console.demodulator.Connected());
    EXPECT_TRUE(poll.isActive());
    const QStringList lines = LogLines();
    const qsizetype refused = lines.indexOf("Тип пристрою не відповідає.");
    ASSERT_GE(refused, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[refused + 1], "Помилка данных. Переходимо до наступного пристрою.");
    EXPECT_GT(lines.indexOf("Демодулятор COFDM підключено."), refused);
    // The order is fixed: identification first, then the receive settings, then the address.
    EXPECT_EQ(Received(3), (std::vector<std::string>{"ATDR_", "ATGR_", "ATGIP_"}));
    // The device speaks in kilohertz, the log shows hertz and Edit6 shows megahertz: 445250
    // becomes 445250000 and 445.25. The bandwidth stays in kilohertz in Edit5.
    EXPECT_GE(lines.indexOf("445250000"), 0);
    EXPECT_GE(lines.indexOf("7000000"), 0);
    EXPECT_EQ(form->Edit6->text(), "445.25");
    EXPECT_EQ(form->Edit5->text(), "7000");
    EXPECT_EQ(form->ComboBox4->currentIndex(), 1);
    EXPECT_EQ(form->Edit1->text(), "192.168.1.10");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

struct StatusCase {
    const char* name;
    // A std::string and not a char pointer, because one reply holds a NUL in the middle.
    std::string reply;
    const char* frequency; // Edit6 afterwards
    const char* bandwidth; // Edit5 afterwards
    int standard;          // ComboBox4 afterwards (it starts at 1)
    bool error;
};

class StatusReply : public ExtendedFixture, public ::testing::WithParamInterface<StatusCase> {};

// A damaged reply may cost an error box, but must neither drop the demodulator nor stop the poll.
TEST_P(StatusReply, IsReadWithinItsBytesAndTheWindowStaysUsable) {
    const StatusCase& c = GetParam();
    sim->AddDemodulator(3).SetReplyOverride("ATGR_", c.reply);
    Start();
    poll.start(60000);
    // Starting from 1 tells a list that was left alone from one that was set to 0.
    form->ComboBox4->setCurrentIndex(1);
    form->SBStatusUnit3->click();
    orv::WaitForJobs();

    EXPECT_EQ(form->Edit6->text(), c.frequency);
    EXPECT_EQ(form->Edit5->text(), c.bandwidth);
    EXPECT_EQ(form->ComboBox4->currentIndex(), c.standard);
    // Asserted, because the next check reads boxes[0].
    ASSERT_EQ(boxes.size(), c.error ? 1 : 0) << boxes.join('\n').toStdString();
    if (c.error) {
        EXPECT_TRUE(boxes[0].startsWith("error: "));
    }
    EXPECT_TRUE(console.demodulator.Connected());
    EXPECT_TRUE(poll.isActive());

    // The requests of the connection are forgotten first, so the count below covers the apply
    // alone.
    sim->DeviceAt(3)->ClearRequests();
    form->SpeedButton3->click();
    orv::WaitForJobs();
    EXPECT_EQ(Received(3).size(), 1u) << "the receive settings still go out";
}

// Fields are taken from left to right until one is missing: "ATGR446000,6000" sets the frequency
// to 446, leaves the bandwidth at 8000 and reports an error. Without any comma the frequency
// becomes 0. A video value outside the list, such as cvbs:2, or one with text run on to it, as in
// LongerThanAsked, leaves ComboBox4 at 1 without an error.
INSTANTIATE_TEST_SUITE_P(
    Replies, StatusReply,
    ::testing::Values(
        StatusCase{"Pal", "ATGR445000,8000,0,aes:0,cvbs:0 OK\r\n", "445", "8000", 0, false},
        StatusCase{"CvbsTwoLeavesTheList", "ATGR445000,8000,0,aes:1,cvbs:2 OK\r\n", "445", "8000",
                   1, false},
        StatusCase{"NoCommas", "ATGR445000 OK\r\n", "0", "8000", 1, true},
        StatusCase{"NoSecondComma", "ATGR446000,6000\r\n", "446", "8000", 1, true},
        StatusCase{"NoThirdComma", "ATGR446000,6000,0\r\n", "446", "6000", 1, true},
        StatusCase{"EightBitAndNul", Bytes("ATGR\xFF\x00,7000,0\r\n"), "445", "8000", 1, true},
        StatusCase{"LongerThanAsked",
                   "ATGR447000,5000,0,aes:0,cvbs:0" + std::string(400, 'x') + " OK\r\n", "447",
                   "5000", 1, false}),
    [](const ::testing::TestParamInfo<StatusCase>& row) { return std::string(row.param.name); });

// A demodulator that vanishes or falls silent while its settings are read is not kept
// connected: the button is released and "Застосувати" sends nothing on it.
TEST_F(DemodulatorColumn, LostWhileConnectingEndsNotConnected) {
    sim::Demodulator& demodulator = sim->AddDemodulator(3);
    Start();
    const struct {
        const char* command;
        bool vanishes; // else silent
    } cases[] = {{"ATGR_", false}, {"ATGR_", true}, {"ATGIP_", false}, {"ATGIP_", true}};
    // The cases run on one window, so each must leave the button released, the boxes empty and the
    // device ready to be plugged in again for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.vanishes ? " vanishes" : " silent"));
        if (!demodulator.IsPlugged())
            demodulator.Plug();
        // Otherwise the silence scripted for an earlier case would still hold in this one.
        demodulator.ClearReplyOverrides();
        if (!c.vanishes)
            demodulator.SetReplyOverride(c.command, "");
        else // its reply comes late: the log line of the request unplugs the device first
            demodulator.DelayNextReply(c.command, std::chrono::milliseconds(500));
        const QString request = QString::fromLatin1(c.command) + "\n";
        const QMetaObject::Connection unplug =
            QObject::connect(&log, &orv::ExchangeLog::LineAppended, [&](const orv::LogLine& line) {
                if (c.vanishes && line.text == request)
                    demodulator.Unplug();
            });
        // A button that is still down would be released by the click instead of starting a
        // connection.
        ASSERT_FALSE(form->SBStatusUnit3->isChecked());
        form->SBStatusUnit3->click();
        orv::WaitForJobs();
        // The lambda refers to c and request of this round, so it must not outlive them.
        QObject::disconnect(unplug);

        // The identification itself succeeded; the connection was announced and then taken back,
        // as the last log lines show.
        EXPECT_GE(LogLines().indexOf("Демодулятор COFDM підключено."), 0);
        EXPECT_FALSE(console.demodulator.Connected());
        EXPECT_TRUE(console.demodulator.Port().empty());
        EXPECT_FALSE(form->SBStatusUnit3->isChecked());
        EXPECT_EQ(LogLines().mid(LogLines().size() - 2),
                  QStringList({"Демодулятор COFDM відключено.", ""}));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        boxes.clear();
        // There is no wait here: the refusal comes within the click, and no command is started.
        form->SpeedButton3->click();
        EXPECT_EQ(boxes, QStringList{"message: Пристрій не підключено"});
        boxes.clear();
    }
}

TEST_F(DemodulatorColumn, ReceiveSettingsCommandTakesTheFrequencyInKilohertzWithADot) {
    sim->AddDemodulator(3);
    Start();
    form->SpeedButton3->click();
    EXPECT_EQ(boxes, QStringList{"message: Пристрій не підключено"});
    ConnectWithButton(*form->CBComUnit3, *form->SBConnectUnit3, 3);
    // Set only after the connection, and put back when the test ends.
    const test::ScopedDecimalSeparator comma(',');
    const struct {
        const char* mhz;
        const char* kHz;
        int standard;
        const char* command;
    } cases[] = {
        {"445", "8000", 0, "ATSR445000,8000,0,0_"},   {"445", "8000", 1, "ATSR445000,8000,0,1_"},
        {"445,5", "8000", 0, "ATSR445500,8000,0,0_"}, {"445.25", "7000", 0, "ATSR445250,7000,0,0_"},
        {"445", "", 0, "ATSR445000,,0,0_"},
    };
    for (const auto& c : cases) {
        sim->DeviceAt(3)->ClearRequests();
        form->Edit6->setText(QString::fromLatin1(c.mhz));
        form->Edit5->setText(QString::fromLatin1(c.kHz));
        form->ComboBox4->setCurrentIndex(c.standard);
        form->SpeedButton3->click();
        orv::WaitForJobs();
        EXPECT_EQ(Received(3), std::vector<std::string>{c.command}) << c.mhz;
    }
    const QStringList journal = NewJournalLines();
    // Five applies with two lines each. The apply refused before the connection would have made it
    // more, so this also shows that a refusal is not journalled.
    ASSERT_EQ(journal.size(), 10);
    EXPECT_EQ(journal[0], Header("\tpush aplly Demodulator"));
    EXPECT_EQ(journal[1], "FREQ:445\tBW:8000\tVideoOut:PAL");
    EXPECT_EQ(journal[9], "FREQ:445\tBW:\tVideoOut:PAL");
}

// The device is silent from the start, yet the connection holds until the first command, because
// connecting with this button asks the demodulator nothing. Only an apply that was answered is
// journalled.
TEST_F(DemodulatorColumn, AReceiveSettingsCommandWithoutReplyDropsTheDemodulator) {
    sim->AddDemodulator(3).SetSilent(true);
    Start();
    ConnectWithButton(*form->CBComUnit3, *form->SBConnectUnit3, 3);
    form->SpeedButton3->click();
    orv::WaitForJobs();
    EXPECT_FALSE(console.demodulator.Connected());
    EXPECT_TRUE(console.demodulator.Port().empty());
    EXPECT_EQ(LogLines().mid(LogLines().size() - 3),
              QStringList({"Немає відповіді", "Демодулятор COFDM відключено.", ""}));
    EXPECT_TRUE(NewJournalLines().isEmpty());
}

class Password : public ExtendedFixture {
protected:
    void Connect(bool demodulatorAnswers) {
        sim->AddBase(1);
        // The silence is set before Start, so the tests differ only in how the demodulator takes
        // the password command.
        sim->AddDemodulator(3).SetSilent(!demodulatorAnswers);
        Start();
        ConnectBase(1);
        ConnectWithButton(*form->CBComUnit3, *form->SBConnectUnit3, 3);
        // The log checks that follow then see only lines written after the connection.
        log.ClearLog();
    }
};

// The radio link is checked with a complete password, and the password with the link on, so each
// refusal has one possible cause. The devices' empty request lists also show that connecting and
// SetRadioLinkOn send nothing.
TEST_F(Password, RefusedWithoutTheSwitchedOnLinkOrWithoutSixDigits) {
    Connect(true);
    form->MaskEdit1->setText(QStringLiteral("123456"));
    form->SpeedButton5->click();
    EXPECT_EQ(boxes,
              QStringList{"message: Не підключено базу та абонента, або не ввімкнено зв'язок"});

    console.base.SetRadioLinkOn(true);
    boxes.clear();
    form->MaskEdit1->setText(QStringLiteral("12345"));
    form->SpeedButton5->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("шість цифр"))) << boxes[0].toStdString();
    EXPECT_TRUE(Received(1).empty());
    EXPECT_TRUE(Received(3).empty());
    EXPECT_TRUE(NewJournalLines().isEmpty());
}

TEST_F(Password, GoesToBothDevicesAndIsNeverShownOrStored) {
    Connect(true);
    console.base.SetRadioLinkOn(true);
    form->MaskEdit1->setText(QStringLiteral("123456"));
    form->SpeedButton5->click();
    orv::WaitForJobs();

    EXPECT_EQ(Received(1), std::vector<std::string>{"VL_PASW:123456"});
    EXPECT_EQ(Received(3), std::vector<std::string>{"ATSP123456,123456_"});
    EXPECT_TRUE(console.demodulator.Connected());
    const QStringList lines = LogLines();
    // Each digit is replaced by an asterisk, so the log keeps the form of the command: one group
    // for the base and two for the demodulator.
    EXPECT_GE(lines.indexOf("VL_PASW:******\n"), 0) << lines.join('\n').toStdString();
    EXPECT_GE(lines.indexOf("ATSP******,******_\n"), 0);
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("123456")));
    EXPECT_EQ(form->MaskEdit1->text(), QString()) << "the edit gives the password up";
    EXPECT_EQ(NewJournalLines(), QStringList{Header("\tpush Password")});
    // The files are searched as well, since a password could reach the disk without passing
    // through the log.
    EXPECT_FALSE(WorkingFolderHolds("123456"));
}

// The base has taken the new password by the time the demodulator fails, so the journal records
// the push although the demodulator is dropped.
TEST_F(Password, FailingOnTheDemodulatorStillSentToTheBaseAndJournalled) {
    Connect(false);
    console.base.SetRadioLinkOn(true);
    form->MaskEdit1->setText(QStringLiteral("654321"));
    form->SpeedButton5->click();
    orv::WaitForJobs();

    EXPECT_EQ(Received(1), std::vector<std::string>{"VL_PASW:654321"});
    EXPECT_EQ(Received(3), std::vector<std::string>{"ATSP654321,654321_"});
    EXPECT_FALSE(console.demodulator.Connected());
    EXPECT_GE(LogLines().indexOf("Демодулятор COFDM відключено."), 0);
    EXPECT_FALSE(LogLines().join('\n').contains(QStringLiteral("654321")));
    EXPECT_EQ(NewJournalLines(), QStringList{Header("\tpush Password")});
    EXPECT_FALSE(WorkingFolderHolds("654321"));
}

// The demodulator's command follows the base's at once: a receive settings apply asked while
// the base's reply is awaited goes out after it, and is journalled after it.
TEST_F(Password, NothingAskedOfTheDemodulatorMeanwhileComesBetweenTheTwoCommands) {
    Connect(true);
    console.base.SetRadioLinkOn(true);
    // The delay keeps the base's exchange open for 300 ms, which leaves time for the second apply
    // to be asked for.
    sim->DeviceAt(1)->DelayNextReply("VL_PASW:123456", std::chrono::milliseconds(300));
    const QMetaObject::Connection applyMeanwhile =
        QObject::connect(&log, &orv::ExchangeLog::LineAppended, [&](const orv::LogLine& line) {
            // The masked text is what the log holds; a comparison with the real password would not
            // match and the click would not happen.
            if (line.text == "VL_PASW:******\n")
                form->SpeedButton3->click();
        });
    form->MaskEdit1->setText(QStringLiteral("123456"));
    form->SpeedButton5->click();
    orv::WaitForJobs();
    // Later log lines must not reach the lambda once the exchange is over.
    QObject::disconnect(applyMeanwhile);

    EXPECT_EQ(Received(1), std::vector<std::string>{"VL_PASW:123456"});
    // The settings command was asked for before the password reached the demodulator, and still
    // comes second.
    EXPECT_EQ(Received(3),
              (std::vector<std::string>{"ATSP123456,123456_", "ATSR445000,8000,0,0_"}));
    EXPECT_EQ(NewJournalLines(),
              QStringList({Header("\tpush Password"), Header("\tpush aplly Demodulator"),
                           "FREQ:445\tBW:8000\tVideoOut:PAL"}));
    // The base's reply is logged before the demodulator's request.
    const QStringList lines = LogLines();
    // indexOf gives -1 for a missing line, which would let the comparison below pass, so the
    // reply's presence is checked first.
    EXPECT_GE(lines.indexOf("Відповідь:"), 0) << lines.join('\n').toStdString();
    EXPECT_LT(lines.indexOf("Відповідь:"), lines.indexOf("ATSP******,******_\n"));
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("123456")));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

} // namespace
} // namespace extest
#include "link/LinkWorker.h"
