// The radio link controls against a base station on a pseudo-terminal, with their own small
// panel of controls instead of the main window: the order of the RF On sequence, the refusals
// without a connection or a frequency, and the subscriber choice.

#include "app/RadioControls.h"

#include "common/ConsoleFixture.h"
#include "common/TempDir.h"

#include "ui/FormControls.h"
#include "ui/LedPictures.h"
#include "ui/PictureButton.h"
#include "ui/RecordingDialogs.h"

#include "link/PortNames.h"
#include "link/PtyPeer.h"

#include "video/VideoControls.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using orv::test::PtyPeer;
using ::test::TempDir;
using ui::LedPicture;

// Puts the radio controls on a small panel of widgets and connects the console to a
// pseudo-terminal peer that answers OK to whatever it gets. A test changes a widget, calls the
// matching handler itself and waits for the jobs. The peer keeps the received bytes as one text,
// so the order of commands is read from their positions in it.
class RadioControlsTest : public ::test::ConsoleFixture {
protected:
    void SetUp() override {
        console.ports = orv::PortMap(dir.Path());
        // The peer has to be there before OpenPort(), which looks for port 1 in the same temporary
        // directory.
        peer = std::make_unique<PtyPeer>(dir.Path(), 1);
        peer->SetResponder([](PtyPeer& p, std::string_view) { p.Send("OK\r\n"); });
        ASSERT_TRUE(console.base.OpenPort(console.ports, 1));
        console.base.Opened();
        panel.subscriberButtons[0]->setChecked(true);
    }
    // The console belongs to the base class and outlives this fixture's members, so the port is
    // closed here while the peer still exists.
    void TearDown() override { console.base.ClosePort(); }

    // Where a command first appears in what the base received from offset on; npos when never.
    size_t At(std::string_view command, size_t from = 0) const {
        // The position counts from the start of the text, not from the offset, so results of
        // different searches can be compared with each other.
        return peer->Received().find(command, from);
    }
    // Index 0 is RB_ABN_1, so index 2 stands for subscriber 3. Being static, it can be called
    // while the panel is still being initialised.
    static std::array<QRadioButton*, 8> SubscriberButtons(QWidget* window) {
        std::array<QRadioButton*, 8> buttons{};
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i] = ui::MakeRadio(window, QStringLiteral("RB_ABN_%1").arg(i + 1), QString());
        return buttons;
    }

    // The order of these members matters: the panel's widgets need the window and the pictures,
    // and the controls need the panel. Destruction runs the other way round, so the window deletes
    // its widgets last.
    TempDir dir;
    std::unique_ptr<PtyPeer> peer;
    ui::LedPictures pictures;
    QWidget window;
    app::RadioPanel panel{
        ui::MakeTrackBar(&window, "TrackBarPowBase", 0),
        ui::MakeTrackBar(&window, "TrackBarPowSlave", 0),
        ui::MakeReadOnlyEdit(&window, "Edit1", "7"),
        ui::MakeReadOnlyEdit(&window, "Edit2", "7"),
        ui::MakeDropDown(&window, "CBoxLevelVideo", ui::NumberItems(0, -30, -3)),
        ui::MakeDropDown(&window, "CBFreqVid", {"1400", "1410"}),
        ui::MakePictureButton(&window, pictures, "SB_Video_Status", false, LedPicture::LedGray),
        ui::MakeCheckBox(&window, "CheckBox_Multi_ABN", "Multi"),
        SubscriberButtons(&window),
        ui::MakeCheckBox(&window, "CheckBox_Remoute_ANT", "Remote"),
        ui::MakeRadio(&window, "RB_ANT1", "1"),
        ui::MakeRadio(&window, "RB_ANT2", "2"),
    };
    app::RadioControls controls{console, panel};
};

TEST_F(RadioControlsTest, RfOnSwitchesTheLinkThenSetsTheVideoLevelThenTheFrequency) {
    struct Case {
        int firmware;
        bool levelSent;
    };
    // The video level goes out with firmware 4 but not with 3; the rest of the sequence is the
    // same for both.
    for (const Case c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.firmware);
        // The first pass leaves the link on, and RfOn() sends nothing then, so the second pass
        // needs the flag cleared.
        console.base.SetRadioLinkOn(false);
        console.FirmwareVersion = c.firmware;
        panel.CBoxLevelVideo->setCurrentText("-3");
        // Without the reset, the green of the first pass could satisfy the check of the second.
        panel.SB_Video_Status->SetPicture(LedPicture::LedGray);
        // Searching from here keeps the commands of the first pass from being found in the second.
        const size_t from = peer->Received().size();

        controls.RfOn();
        orv::WaitForJobs();
        EXPECT_TRUE(console.base.RadioLinkOn());
        const size_t on = At("ON_WORK", from);
        const size_t level = At("VL_SET_DELTA_GAIN:012", from);
        // The list holds "1400" and the command carries three more zeros; likewise the level "-3"
        // goes out as 012.
        const size_t frequency = At("VL_SET_FREQ:1400000", from);
        ASSERT_NE(on, std::string::npos);
        ASSERT_NE(frequency, std::string::npos);
        EXPECT_LT(on, frequency);
        // Covers both cases: the level must be found with firmware 4 and must be missing with
        // firmware 3.
        EXPECT_EQ(level != std::string::npos, c.levelSent);
        if (c.levelSent) {
            EXPECT_LT(on, level);
            EXPECT_LT(level, frequency);
        }
        EXPECT_EQ(panel.SB_Video_Status->Picture(), LedPicture::LedGreen);

        // Comparing the whole text catches any further command, not just a repeated ON_WORK.
        const std::string before = peer->Received();
        controls.RfOn(); // already on: nothing goes out again
        orv::WaitForJobs();
        EXPECT_EQ(peer->Received(), before);
        EXPECT_TRUE(boxes.isEmpty());
    }
}

TEST_F(RadioControlsTest, RfOffOnlyWhenOnAndRfOnWithoutAFrequencyShowsRed) {
    controls.RfOff();
    orv::WaitForJobs();
    EXPECT_TRUE(peer->Received().empty()) << "the link is already off";

    // An empty list leaves no frequency to send. The link is still switched on first, so the
    // failure concerns the video alone and shows as one box and a red picture.
    panel.CBFreqVid->clear();
    controls.RfOn();
    orv::WaitForJobs();
    EXPECT_TRUE(console.base.RadioLinkOn()) << "the link itself was switched on";
    EXPECT_EQ(At("VL_SET_FREQ"), std::string::npos);
    EXPECT_EQ(boxes, QStringList({QStringLiteral("message: ") +
                                  QString::fromUtf8(video::kNoFrequencyMessage)}));
    EXPECT_EQ(panel.SB_Video_Status->Picture(), LedPicture::LedRed);

    controls.RfOff();
    orv::WaitForJobs();
    // The first RfOff() sent nothing, so an OFF_WORK found anywhere in the text belongs to this
    // second call.
    EXPECT_NE(At("OFF_WORK"), std::string::npos);
    EXPECT_FALSE(console.base.RadioLinkOn());
}

TEST_F(RadioControlsTest, WithoutTheBaseNothingGoesOutButThePowerLevelIsKept) {
    // Tells the console that the base on its own port went silent, which ends the connection
    // without touching the peer.
    console.base.StoppedAnswering(console.base.Port().number);
    controls.RfOn();
    orv::WaitForJobs();
    // The track bar runs against the level: position 0 is level 7, so position 2 gives 7 - 2 = 5.
    panel.TrackBarPowBase->setValue(2);
    controls.BasePowerChanged();
    orv::WaitForJobs();
    EXPECT_EQ(boxes, QStringList(
                         {"message: Пристрій не підключено", "message: Устройство не подключено"}));
    EXPECT_EQ(panel.Edit1->text(), "5");
    // The level is stored although it could not be sent.
    EXPECT_EQ(console.BasePowerLevel, 5);

    boxes.clear();
    // Must be a named object: the loading state lasts as long as it lives. Otherwise position 4
    // would change the shown level to 3.
    const orv::ControlsUpdating loading(console);
    panel.TrackBarPowSlave->setValue(4);
    controls.SubscriberPowerChanged();
    orv::WaitForJobs();
    EXPECT_EQ(panel.Edit2->text(), "7") << "values being loaded are not acted on";
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(peer->Received().empty());
}

TEST_F(RadioControlsTest, SingleSubscriberModeFallsBackToTheFirstAndAChoiceIsSent) {
    panel.CheckBox_Multi_ABN->setChecked(true);
    controls.MultiSubscriberToggled();
    orv::WaitForJobs();
    // The third button is subscriber 3, sent with two digits as 03.
    panel.subscriberButtons[2]->setChecked(true);
    controls.SubscriberChosen();
    orv::WaitForJobs();
    EXPECT_EQ(console.ActiveSubscriber, 3);
    EXPECT_NE(At("SET_NUM_ABN:03"), std::string::npos);

    // Subscriber 3 is still active here, so falling back to 1 is a real change and not the
    // starting value.
    panel.CheckBox_Multi_ABN->setChecked(false);
    controls.MultiSubscriberToggled();
    orv::WaitForJobs();
    EXPECT_EQ(console.ActiveSubscriber, 1);
    EXPECT_TRUE(panel.subscriberButtons[0]->isChecked());
    for (QRadioButton* button : panel.subscriberButtons)
        EXPECT_FALSE(button->isEnabled());
}

} // namespace
