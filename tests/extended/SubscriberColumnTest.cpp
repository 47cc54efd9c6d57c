// The directly connected subscriber: identification, the settings read, the modulator and
// UART applies with their commands and journal lines.

#include "ExtendedFixture.h"

#include "extended/SubscriberColumn.h"

#include "link/LinkWorker.h"

#include <algorithm>

namespace extest {
namespace {

using SubscriberColumn = ExtendedFixture;

// Compares whole commands, so a prefix such as "SET_BANDWIDTH:" alone does not match.
bool Has(const std::vector<std::string>& sent, const std::string& command) {
    return std::find(sent.begin(), sent.end(), command) != sent.end();
}

// The text between "SLV:" and the carriage return must be exactly a known speed, and its place in
// the speed list is returned. Trailing spaces, an empty value, another prefix or a missing
// carriage return all give -1, which selects nothing in a combo box.
TEST(SubscriberReplies, UartSpeedNeedsTheCarriageReturnAfterTheValue) {
    const struct {
        const char* reply;
        int index;
    } cases[] = {
        {"SLV:57600\r\n", 3}, {"SLV:9600\r\n", 0},   {"SLV:115200\r\n", 4},
        {"SLV:57600\n", -1},  {"SLV:57600", -1},     {"SLV:9600  \r\n", -1},
        {"SLV:\r\n", -1},     {"MST:57600\r\n", -1}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extended::SubscriberUartIndex(c.reply), c.index) << c.reply;
}

// The scan meets the base on COM1 first, refuses it and moves on to COM2. Every simulated setting
// has its own recognisable value, so a reply put in the wrong control shows up in the checks
// below.
TEST_F(SubscriberColumn, IdentificationRefusesABaseStationAndReadsTheSubscriber) {
    sim->AddBase(1);
    sim::Subscriber& subscriber = sim->AddSubscriber(2);
    subscriber.SetFirmwareText("005");
    subscriber.SetSerialNumber("1234567");
    subscriber.SetUartSpeed("19200");
    subscriber.SetGainCode("321");
    subscriber.SetGuardInterval(2);
    subscriber.SetCodeRate(4);
    subscriber.SetConstellation(2);
    subscriber.SetBandwidth("5000");
    Start();
    // The interval is long enough that the poll should not tick during the test; only whether it
    // is active afterwards matters.
    poll.start(60000);

    form->SBStatusSlave->click();
    orv::WaitForJobs();

    EXPECT_TRUE(console.subscriber.Connected());
    EXPECT_TRUE(form->SBStatusSlave->isChecked());
    EXPECT_TRUE(poll.isActive());
    const QStringList lines = LogLines();
    const qsizetype refused = lines.indexOf("Пристрій не відповідає.");
    // Must hold before going on, because the position is used as an index into the lines below.
    ASSERT_GE(refused, 0) << lines.join('\n').toStdString();
    EXPECT_GT(refused, lines.indexOf("Підключаємося до порту № - 1"));
    EXPECT_EQ(lines[refused + 1], "Помилка читання даних. Переходимо до наступного пристрою.");
    EXPECT_GT(lines.indexOf("Абонент підключений."), refused);
    EXPECT_GE(lines.indexOf("COM порт № - 2"), 0);

    // Identification is asked once, then each setting in a fixed order. The subscriber's list
    // holds nothing else, so no command is repeated.
    EXPECT_EQ(Received(2),
              (std::vector<std::string>{"GET_TYPE\n", "GET_US:", "GET_TEMPER_THRESHOLD", "GET_VERS",
                                        "GET_SER_NUMB", "GET_GAIN_VL", "GET_GARDINTERV",
                                        "GET_CONVCODERATE", "GET_CONSTELLATION", "GET_BANDWIDTH"}));
    EXPECT_EQ(form->CBoxUART1_S->currentIndex(), 1);
    EXPECT_EQ(form->Label22->text(), "Версія ПЗ - 005");
    EXPECT_EQ(form->Label8->text(), "Абонент №1234567");
    // The gain code counts quarter decibels: 321 / 4 = 80.25.
    EXPECT_EQ(form->Edit3->text(), "80.25");
    EXPECT_EQ(form->ComboBox1->currentIndex(), 2);
    EXPECT_EQ(form->ComboBox2->currentIndex(), 4);
    EXPECT_EQ(form->ComboBox3->currentIndex(), 2);
    EXPECT_EQ(form->Edit2->text(), "5000");
    // Compare the 31.67 that the bitrate test gets at 8000 kHz with guard interval 1/32 and the
    // same code rate and constellation. Scaling by 5000/8000 gives 19.79, and the longer guard 1/8
    // multiplies that by (33/32) / (9/8), giving 18.14.
    EXPECT_EQ(form->Edit4->text(), "18.14"); // recomputed once, from all values read
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // Releasing the button drops the connection; the serial number stays shown.
    form->SBStatusSlave->click();
    orv::WaitForJobs();
    EXPECT_FALSE(console.subscriber.Connected());
    EXPECT_EQ(LogLines().mid(LogLines().size() - 2), QStringList({"Абонент відключений.", ""}));
    EXPECT_EQ(form->Label22->text(), "Версія ПЗ - ");
    EXPECT_EQ(form->Label8->text(), "Абонент №1234567");
}

// Each click toggles a checkable button, so the window has to put the checked state back itself
// while the connection is under way. The two extra clicks hit different stages, the port scan and
// the settings read, and neither may cancel the work.
TEST_F(SubscriberColumn, AClickOfTheButtonWhileItConnectsLetsTheConnectionGoOn) {
    sim->AddSubscriber(2);
    Start();
    form->SBStatusSlave->click();
    form->SBStatusSlave->click(); // while the scan runs
    // The log line for the command serves as the trigger, which places the click inside the
    // settings read without relying on timing.
    QObject::connect(&console.log, &orv::ExchangeLog::LineAppended, [&](const orv::LogLine& line) {
        if (line.text.startsWith("GET_VERS"))
            form->SBStatusSlave->click(); // while the settings are read
    });
    orv::WaitForJobs();

    EXPECT_TRUE(console.subscriber.Connected());
    EXPECT_TRUE(form->SBStatusSlave->isChecked());
    EXPECT_EQ(Received(2).back(), "GET_BANDWIDTH") << "the read went on to its end";
    EXPECT_FALSE(LogLines().contains("Абонент відключений."));
}

// Only a connection under way holds the button down: released while another job of the link
// runs (an apply), it drops the subscriber once that job has ended.
TEST_F(SubscriberColumn, ReleasingTheButtonWhileAnApplyRunsDropsTheSubscriber) {
    sim::Subscriber& subscriber = sim->AddSubscriber(2);
    Start();
    form->SBStatusSlave->click();
    orv::WaitForJobs();
    ASSERT_TRUE(console.subscriber.Connected());
    // The apply sends the speed selected here, so the delay set below only takes effect if this is
    // 115200.
    ASSERT_EQ(form->CBoxUART1_S->currentIndex(), 4) << "as the subscriber said";
    // Keeps the apply running well past the click, yet the reply still arrives within the
    // exchange's time limit, so the apply itself succeeds.
    subscriber.DelayNextReply("SET_US:115200", std::chrono::milliseconds(300));
    const QMetaObject::Connection release =
        QObject::connect(&log, &orv::ExchangeLog::LineAppended, [&](const orv::LogLine& line) {
            if (line.text == "SET_US:115200\n")
                form->SBStatusSlave->click();
        });
    form->SpeedButton2->click();
    orv::WaitForJobs();
    // The handler clicks on every matching line, so it is removed once its single click has been
    // made.
    QObject::disconnect(release);

    EXPECT_FALSE(console.subscriber.Connected());
    EXPECT_FALSE(form->SBStatusSlave->isChecked());
    const QStringList lines = LogLines();
    EXPECT_GT(lines.indexOf("Абонент відключений."), lines.indexOf("Відповідь:"))
        << lines.join('\n').toStdString();
    // The apply is journaled in full although the connection was dropped right after it.
    EXPECT_EQ(NewJournalLines(), QStringList({Header("\tpush aplly abn"), "UART1:115200"}));
}

TEST_F(SubscriberColumn, AFieldThatIsNotANumberStopsTheReadButNotThePoll) {
    sim::Subscriber& subscriber = sim->AddSubscriber(2);
    // Bytes keeps the NUL inside the reply, where a plain C string would end at it and lose the
    // line end.
    subscriber.SetReplyOverride("GET_GARDINTERV", Bytes("GARDINTERV:\xFF\x00\r\n"));
    Start();
    poll.start(60000);
    // Selects something other than the first entry, so the check below can tell an untouched list
    // from one that was reset.
    form->ComboBox1->setCurrentIndex(1);

    form->SBStatusSlave->click();
    orv::WaitForJobs();

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("error: ")) << boxes[0].toStdString();
    EXPECT_EQ(form->ComboBox1->currentIndex(), 1);
    // The failed field ends the read: the code rate, constellation and bandwidth are not asked
    // for, but the connection stays.
    EXPECT_EQ(Received(2).back(), "GET_GARDINTERV");
    EXPECT_TRUE(console.subscriber.Connected());
    EXPECT_TRUE(poll.isActive()) << "the status poll runs again after the stopped read";
}

// The code is the gain times four with the fraction dropped: 10.3 gives 41.2, so 41, sent as 041.
// The command is limited to 320, while the journal records the code before that limit: 100 dB
// sends 320 and journals 400.
TEST_F(SubscriberColumn, GainCodeDecidesTheGainCommandAndTheJournalRecordsTheCode) {
    sim->AddSubscriber(2);
    Start();
    // This connects without identification or a settings read, so the other controls keep their
    // initial values, and those appear in each expected command list.
    ConnectWithButton(*form->CBComUnit2, *form->SBConnectUnit2, 2);
    ASSERT_TRUE(console.subscriber.Connected());
    EXPECT_EQ(form->SBStatusSlave->Picture(), ui::LedPicture::LedGreen);
    const struct {
        const char* dB;
        const char* command;
        const char* code;
    } cases[] = {
        {"80", "SET_GAIN_VL:320", "320"},  {"2", "SET_GAIN_VL:008", "8"},
        {"10.3", "SET_GAIN_VL:041", "41"}, {"100", "SET_GAIN_VL:320", "400"},
        {"-1", "SET_GAIN_VL:00-4", "-4"},
    };
    QStringList expectedJournal;
    for (const auto& c : cases) {
        // Drops the previous row's commands, so each comparison sees one apply only. The journal
        // is not cleared, which is why its expected lines accumulate.
        sim->DeviceAt(2)->ClearRequests();
        form->Edit3->setText(QString::fromLatin1(c.dB));
        form->SpeedButton4->click();
        orv::WaitForJobs();
        EXPECT_EQ(Received(2), (std::vector<std::string>{c.command, "WR_GARDINTERV:0",
                                                         "WR_CONVCODERATE:0", "CONSTELLATION:0",
                                                         "SET_BANDWIDTH:8000", "VL_APPLY_SETT"}))
            << c.dB;
        expectedJournal << Header("\tpush aplly modulator")
                        << QStringLiteral(
                               "SET_GAIN_VL:%1\tGI:1/32\tCR:1/2\tCONSTELLATION:QPSK\tBW:8000")
                               .arg(QString::fromLatin1(c.code));
    }
    EXPECT_EQ(NewJournalLines(), expectedJournal);
}

// Both limits are included. A value outside them leaves out just the bandwidth command: the apply
// still ends with VL_APPLY_SETT and no message box appears.
TEST_F(SubscriberColumn, BandwidthIsSentOnlyFrom2000To8000) {
    sim->AddSubscriber(2);
    Start();
    ConnectWithButton(*form->CBComUnit2, *form->SBConnectUnit2, 2);
    const struct {
        const char* kHz;
        bool sent;
    } cases[] = {{"1999", false}, {"2000", true}, {"8000", true}, {"8001", false}};
    for (const auto& c : cases) {
        sim->DeviceAt(2)->ClearRequests();
        form->Edit2->setText(QString::fromLatin1(c.kHz));
        form->SpeedButton4->click();
        orv::WaitForJobs();
        const std::vector<std::string> sent = Received(2);
        EXPECT_EQ(Has(sent, std::string("SET_BANDWIDTH:") + c.kHz), c.sent) << c.kHz;
        EXPECT_EQ(sent.back(), "VL_APPLY_SETT") << c.kHz;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(SubscriberColumn, UartApplySendsTheSpeedAndJournalsIt) {
    sim->AddSubscriber(2);
    Start();
    // Without a connection both apply buttons only show a message, at once, so there are no jobs
    // to wait for. They journal nothing either: the list at the end holds just the two later
    // applies.
    form->SpeedButton2->click();
    EXPECT_EQ(boxes, QStringList{"message: Пристрій не підключено"});
    form->SpeedButton4->click();
    EXPECT_EQ(boxes.size(), 2);

    ConnectWithButton(*form->CBComUnit2, *form->SBConnectUnit2, 2);
    form->SpeedButton2->click();
    orv::WaitForJobs();
    form->CBoxUART1_S->setCurrentIndex(0);
    form->SpeedButton2->click();
    orv::WaitForJobs();
    EXPECT_EQ(Received(2), (std::vector<std::string>{"SET_US:576000", "SET_US:9600"}));
    // The journal takes the speed as the list shows it, padding included: "UART1:9600  " with two
    // trailing spaces, while the command carries "9600" alone.
    EXPECT_EQ(NewJournalLines(), QStringList({Header("\tpush aplly abn"), "UART1:57600",
                                              Header("\tpush aplly abn"), "UART1:9600  "}));
}

TEST_F(SubscriberColumn, BitrateFollowsTheControlsAndReportsABadBandwidth) {
    Start();
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The new
    // code rate therefore counts only at the next recalculation.
    form->ComboBox2->setCurrentIndex(4);
    EXPECT_EQ(form->Edit4->text(), "6.03") << "a list set from code runs no handler";
    form->ComboBox3->setCurrentIndex(2);
    // Stands in for the user's choice and recalculates from all controls, so the code rate set
    // earlier is included as well: 6.03 becomes 31.67.
    emit form->ComboBox3->activated(2);
    EXPECT_EQ(form->Edit4->text(), "31.67");
    // Unlike the lists, an edit's setText does emit textChanged, so the bitrate follows at once.
    // An empty bandwidth counts as 0 and raises no message, as the single box after the next edit
    // confirms.
    form->Edit2->setText(QString());
    EXPECT_EQ(form->Edit4->text(), "0");
    form->Edit2->setText(QStringLiteral("80a"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("error: ")) << boxes[0].toStdString();
    EXPECT_EQ(form->Edit4->text(), "0");
    // QComboBox turns an index past its end into -1, no selection. With no guard interval chosen,
    // even a valid bandwidth leaves the bitrate blank instead of showing 0.
    form->ComboBox1->setCurrentIndex(9); // a device naming an index past the list
    EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
    form->Edit2->setText(QStringLiteral("8000"));
    EXPECT_EQ(form->Edit4->text(), "");
}

} // namespace
} // namespace extest
