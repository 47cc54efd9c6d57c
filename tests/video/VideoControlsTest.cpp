// The video panel's behaviour against a scripted base station: the send-and-retry and its
// indicators, the guard, the level codes and the frequency requests served by the timer.

#include "video/VideoControls.h"
#include "video/VideoCommand.h"

#include "common/ConsoleFixture.h"
#include "common/TempDir.h"

#include "ui/FormControls.h"
#include "ui/RecordingDialogs.h"

#include "link/PortNames.h"
#include "link/SerialPort.h"

#include "link/PtyPeer.h"

#include <QButtonGroup>
#include <QWidget>
#include <gtest/gtest.h>

#include <mutex>

namespace {

using orv::test::PtyPeer;
using ::test::TempDir;
using ui::LedPicture;

// The console with its base station comes from the parent fixture and outlives the members
// declared here, which is why the port is closed in TearDown and not left to destruction.
class VideoPanelTest : public ::test::ConsoleFixture {
protected:
    void SetUp() override {
        console.ports = orv::PortMap(dir.Path());
        // The scripted station has to exist before the port is opened, since port 1 is looked up
        // in the same temporary folder. The radio link is then switched on because the controls
        // refuse to send without it.
        peer = std::make_unique<PtyPeer>(dir.Path(), 1);
        ASSERT_TRUE(console.base.OpenPort(console.ports, 1));
        console.base.Opened();
        console.base.SetRadioLinkOn(true);
        AnswerInTurn({"OK\r\n"});
    }
    void TearDown() override { console.base.ClosePort(); }

    // The base answers the n-th command with replies[n] ("" = no answer); the last reply
    // answers every further command.
    void AnswerInTurn(std::vector<std::string> replies) {
        // The counter is shared so that it survives copies of the responder. The index stops at
        // the last reply, so the list must hold at least one entry.
        auto turn = std::make_shared<size_t>(0);
        peer->SetResponder([replies, turn](PtyPeer& p, std::string_view) {
            const std::string& reply = replies[std::min(*turn, replies.size() - 1)];
            // Silent turns count as well, so an empty reply uses up its place and the next command
            // gets the following one.
            ++*turn;
            if (!reply.empty())
                p.Send(reply);
        });
    }
    // A fresh base station with an empty record of what it received.
    void Reconnect(std::vector<std::string> replies) {
        // The port is closed first and the old station destroyed before the new one is made. A
        // plain assignment would build the second station on port 1 while the first still held it.
        console.base.ClosePort();
        peer.reset();
        peer = std::make_unique<PtyPeer>(dir.Path(), 1);
        // Opens the port object directly, without the base's own opening steps, so this function
        // itself leaves the radio link setting alone.
        ASSERT_TRUE(orv::OpenComPort(console.ports, 1, console.base.Port(), orv::ComBaudRate));
        AnswerInTurn(std::move(replies));
    }
    size_t TimesSent(std::string_view command) const { return peer->TimesReceived(command); }
    void ExpectIndicators(LedPicture status, LedPicture power) const {
        EXPECT_EQ(panel.SB_Video_Status->Picture(), status);
        EXPECT_EQ(panel.SB_Video_Power->Picture(), power);
    }

    // Declared before the station so that the folder is still there when the station is destroyed.
    TempDir dir;
    std::unique_ptr<PtyPeer> peer;
    ui::LedPictures pictures;
    QWidget window;
    // Filled by position, so the order must follow the fields of VideoPanel. The level box holds 0
    // to -30 in steps of -3, which makes index 10 the last.
    video::VideoPanel panel{
        ui::MakePictureButton(&window, pictures, "SB_Video_Status", false, LedPicture::LedRed),
        ui::MakePictureButton(&window, pictures, "SB_Video_Power", false, LedPicture::LedGray),
        ui::MakeDropDown(&window, "CBoxLevelVideo", ui::NumberItems(0, -30, -3)),
        ui::MakeRadio(&window, "RButtonHDMI", "HDMI"),
        ui::MakeRadio(&window, "RButtonCVBS", "CVBS"),
        ui::MakeRadio(&window, "RButtonAuto", "Auto"),
        ui::MakeDropDown(&window, "CBFreqVid", ui::NumberItems(1350, 1800, 10)),
        ui::MakeCheckBox(&window, "CheckBox3", "Випадково"),
        ui::MakeCheckBox(&window, "CheckBox4", "Змінювати автоматично"),
        ui::MakeDropDown(&window, "ComboBox1", ui::NumberItems(10, 50, 10)),
        new QTimer(&window)};
    video::VideoControls controls{console, panel};
    // A fixed seed, so the random picks are the same in every run.
    channels::RandomSource random{12345};
    video::FrequencyChanger changer{console, panel, random, controls};
};

// The number of sends tells a retry from a single attempt, which the indicators alone cannot do
// when both end in red.
struct RetryCase {
    const char* name;
    std::vector<std::string> replies;
    size_t sends;
    LedPicture status;
    LedPicture power;
    bool noReplyLogged;
};

TEST_F(VideoPanelTest, RfOnRetriesWhileRefusedAtMostThreeSends) {
    const RetryCase cases[] = {
        {"accepted at once",
         {"OK TX_GAIN\r\n"},
         1,
         LedPicture::LedGreen,
         LedPicture::LedBlue,
         false},
        {"ERR once", {"ERR\r\n", "OK\r\n"}, 2, LedPicture::LedGreen, LedPicture::LedBlue, false},
        {"ERR thrice",
         {"ERR\r\n", "ERR\r\n", "ERR\r\n", "OK\r\n"},
         3,
         LedPicture::LedRed,
         LedPicture::LedGray,
         false},
        {"no reply first", {"", "OK\r\n"}, 1, LedPicture::LedRed, LedPicture::LedGray, true},
        {"ERR then no reply",
         {"ERR\r\n", "", "OK\r\n"},
         2,
         LedPicture::LedRed,
         LedPicture::LedGray,
         true},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reconnect(c.replies);
        panel.SB_Video_Status->SetPicture(LedPicture::LedYellow);
        panel.SB_Video_Power->SetPicture(LedPicture::LedYellow);
        controls.TransmitterOn();
        orv::WaitForJobs();
        EXPECT_EQ(TimesSent("VL_SET_TX_GAIN:1"), c.sends);
        ExpectIndicators(c.status, c.power);
        EXPECT_EQ(LogTexts().contains("Немає відповіді"), c.noReplyLogged);
        EXPECT_TRUE(boxes.isEmpty());
    }
}

TEST_F(VideoPanelTest, RfOffAcceptedShowsTheOutputOff) {
    controls.TransmitterOff();
    orv::WaitForJobs();
    EXPECT_EQ(TimesSent("VL_SET_TX_GAIN:0"), 1u);
    ExpectIndicators(LedPicture::LedGreen, LedPicture::LedGray);
}

TEST_F(VideoPanelTest, WithTheLinkOffEveryControlRefusesAndSendsNothing) {
    console.base.SetRadioLinkOn(false);
    // Marks the log, so the comparison at the end shows that no action added to it or cleared it.
    log.AppendLogLine("kept");
    panel.RButtonCVBS->setChecked(true);
    const std::function<void()> actions[] = {
        [&] { controls.TransmitterOn(); }, [&] { controls.TransmitterOff(); },
        [&] { controls.LevelChosen(); },   [&] { controls.InputChosen(); },
        [&] { changer.Request(); },
    };
    for (const auto& action : actions) {
        boxes.clear();
        // Set to the working colours before each action, so that every refusal has to change them
        // itself.
        panel.SB_Video_Status->SetPicture(LedPicture::LedGreen);
        panel.SB_Video_Power->SetPicture(LedPicture::LedBlue);
        action();
        EXPECT_EQ(boxes, QStringList({"message: Радіолінія вимкнена. Керування відеолінією "
                                      "неможливе."}));
        ExpectIndicators(LedPicture::LedRed, LedPicture::LedGray);
    }
    EXPECT_FALSE(console.VideoFreqChangeRequested);
    EXPECT_EQ(LogTexts(), QStringList({"kept"}));
    // Checked once after all five actions, since the record keeps anything that any of them had
    // sent.
    EXPECT_TRUE(peer->Received().empty());
    EXPECT_TRUE(panel.RButtonCVBS->isChecked()); // the choice stays
}

TEST_F(VideoPanelTest, LevelCodesAndInputNumbers) {
    const std::pair<int, const char*> levels[] = {
        {0, "VL_SET_DELTA_GAIN:000"}, {1, "VL_SET_DELTA_GAIN:012"}, {10, "VL_SET_DELTA_GAIN:120"}};
    for (const auto& [index, command] : levels) {
        panel.CBoxLevelVideo->setCurrentIndex(index);
        controls.LevelChosen();
        orv::WaitForJobs();
        EXPECT_EQ(TimesSent(command), 1u) << command;
    }
    ExpectIndicators(LedPicture::LedGreen, LedPicture::LedBlue);

    QButtonGroup group;
    for (QRadioButton* button : {panel.RButtonHDMI, panel.RButtonCVBS, panel.RButtonAuto})
        group.addButton(button);
    const std::pair<QRadioButton*, const char*> inputs[] = {{panel.RButtonAuto, "VL_SET_VIN:0"},
                                                            {panel.RButtonCVBS, "VL_SET_VIN:1"},
                                                            {panel.RButtonHDMI, "VL_SET_VIN:2"}};
    for (const auto& [button, command] : inputs) {
        button->setChecked(true);
        controls.InputChosen();
        orv::WaitForJobs();
        EXPECT_EQ(TimesSent(command), 1u) << command;
    }
}

TEST_F(VideoPanelTest, RequestsWithinOneTickGiveOneSend) {
    panel.CheckBox3->setChecked(false);
    panel.CBFreqVid->setCurrentText("1400");
    changer.Serve(); // nothing asked yet
    orv::WaitForJobs();
    changer.Request();
    changer.Request();
    EXPECT_TRUE(console.VideoFreqChangeRequested);
    EXPECT_TRUE(peer->Received().empty()); // nothing goes out from the click itself
    console.base.SetRadioLinkOn(false);    // switched off in between: still served
    changer.Serve();
    orv::WaitForJobs();
    changer.Serve();
    orv::WaitForJobs();
    EXPECT_EQ(peer->Received(), "VL_SET_FREQ:1400000");
    EXPECT_FALSE(console.VideoFreqChangeRequested);
    ExpectIndicators(LedPicture::LedGreen, LedPicture::LedBlue);
}

TEST_F(VideoPanelTest, RandomModePicksFromTheSharedSourceWithinTheList) {
    panel.CheckBox3->setChecked(true);
    panel.CBFreqVid->clear();
    panel.CBFreqVid->addItems(ui::NumberItems(1350, 1650, 10)); // 31 items
    channels::RandomSource copy = random;
    for (int tick = 0; tick < 5; ++tick) {
        const int expected = video::RandomPickIndex(31, copy.Draw());
        changer.Request();
        changer.Serve();
        orv::WaitForJobs();
        ASSERT_EQ(panel.CBFreqVid->currentIndex(), expected);
        EXPECT_EQ(peer->Received(),
                  "VL_SET_FREQ:" + panel.CBFreqVid->currentText().toStdString() + "000");
        Reconnect({"OK\r\n"});
    }
    // A list of one item always sends that item.
    panel.CBFreqVid->clear();
    panel.CBFreqVid->addItem("1700");
    changer.Request();
    changer.Serve();
    orv::WaitForJobs();
    EXPECT_EQ(peer->Received(), "VL_SET_FREQ:1700000");
}

TEST_F(VideoPanelTest, AnEmptyListIsRefusedInsteadOfSendingNoFrequency) {
    panel.CBFreqVid->clear();
    changer.Request();
    EXPECT_EQ(boxes, QStringList({"message: Не введено ні однієї частоти!"}));
    EXPECT_FALSE(console.VideoFreqChangeRequested);
    // The automatic change stays quiet with an empty list.
    panel.CheckBox3->setChecked(true);
    panel.CheckBox4->setChecked(true);
    changer.AutomaticTick();
    EXPECT_FALSE(console.VideoFreqChangeRequested);
    // A list emptied after the request: the tick refuses and clears the request.
    console.VideoFreqChangeRequested = true;
    changer.Serve();
    orv::WaitForJobs();
    EXPECT_FALSE(console.VideoFreqChangeRequested);
    EXPECT_EQ(boxes.size(), 2);
    ExpectIndicators(LedPicture::LedRed, LedPicture::LedGray);
    EXPECT_TRUE(peer->Received().empty());
}

TEST_F(VideoPanelTest, AutomaticRequestsNeedBothBoxesAndTheLink) {
    struct Case {
        bool random, automatic, link, requested;
    };
    // The first case meets all three conditions and each of the others drops one, so every
    // condition is shown to be needed.
    const Case cases[] = {{true, true, true, true},
                          {false, true, true, false},
                          {true, false, true, false},
                          {true, true, false, false}};
    for (const Case& c : cases) {
        // A request stays set until it is served, so the flag from the first case would otherwise
        // carry over into the next.
        console.VideoFreqChangeRequested = false;
        panel.CheckBox3->setChecked(c.random);
        panel.CheckBox4->setChecked(c.automatic);
        console.base.SetRadioLinkOn(c.link);
        changer.AutomaticTick();
        EXPECT_EQ(console.VideoFreqChangeRequested, c.requested);
    }
    // With the link off the automatic tick gives up silently, unlike Request, which shows a
    // message.
    EXPECT_TRUE(boxes.isEmpty());

    panel.Timer1->start(10000);
    // Index 2 of the items 10 to 50 is 30, which gives an interval of 30000 ms. The timer was
    // started with 10000, so the check shows a real change, and it must keep running.
    panel.ComboBox1->setCurrentIndex(2);
    changer.PeriodChosen();
    EXPECT_EQ(panel.Timer1->interval(), 30000);
    EXPECT_TRUE(panel.Timer1->isActive());
}

} // namespace
