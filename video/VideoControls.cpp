#include "video/VideoControls.h"

#include "video/VideoCommand.h"

#include "ui/RunThenShow.h"

#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/TextHelpers.h"

namespace video {

namespace {

constexpr int kSettlePauseMs = 500;

} // namespace

// An empty list gets index -1, so its current text is empty and no frequency command can be built
// from it.
void ShowWorkingList(QComboBox& CBFreqVid, const QStringList& frequencies) {
    CBFreqVid.clear();
    CBFreqVid.addItems(frequencies);
    CBFreqVid.setCurrentIndex(frequencies.isEmpty() ? -1 : 0);
}

void VideoControls::ShowFailure() {
    view_.ShowVideoStatus(ui::LedPicture::LedRed);
    view_.ShowVideoPower(ui::LedPicture::LedGray);
}

// On false the user has been told and the indicators show the failure, so callers simply return.
bool VideoControls::LinkOnOrRefuse() {
    if (console_.base.RadioLinkOn())
        return true;
    console_.dialogs.Message(
        QStringLiteral("Радіолінія вимкнена. Керування відеолінією неможливе."));
    ShowFailure();
    return false;
}

void VideoControls::ShowOutcome(bool taken, ui::LedPicture successPower) {
    if (!taken) {
        ShowFailure();
        return;
    }
    view_.ShowVideoStatus(ui::LedPicture::LedGreen);
    view_.ShowVideoPower(successPower);
}

void VideoControls::SendVideoCommand(std::string command, ui::LedPicture successPower, bool settle,
                                     int settleAfterMs) {
    orv::Console& console = console_;
    ui::RunThenShow(
        console_.base, &jobs_, console_.dialogs,
        [&console, command = std::move(command), settle, settleAfterMs] {
            console.log.ClearLog();
            if (settle)
                orv::SleepMs(kSettlePauseMs);
            const bool taken = SendWithRetry(console, command, settle);
            orv::SleepMs(settleAfterMs);
            return taken;
        },
        [this, successPower](bool taken) { ShowOutcome(taken, successPower); });
}

void VideoControls::TransmitterOn() {
    if (LinkOnOrRefuse())
        SendVideoCommand(orv::VideoTxGain(true), ui::LedPicture::LedBlue, true);
}

void VideoControls::TransmitterOff() {
    if (LinkOnOrRefuse())
        SendVideoCommand(orv::VideoTxGain(false), ui::LedPicture::LedGray, true);
}

void VideoControls::LevelChosen() {
    const double level = orv::ParseDecimal(view_.VideoLevelText());
    if (!LinkOnOrRefuse())
        return;
    SendVideoCommand(orv::VideoDeltaGainForLevel(level), ui::LedPicture::LedBlue, true,
                     kSettlePauseMs);
}

void VideoControls::InputChosen() {
    const int input = view_.CheckedVideoInput();
    if (!LinkOnOrRefuse() || input < 0)
        return;
    SendVideoCommand(orv::VideoInput(input), ui::LedPicture::LedBlue, true);
}

void FrequencyChanger::Request() {
    if (!controls_.LinkOnOrRefuse())
        return;
    if (view_.FrequencyCount() == 0) {
        console_.dialogs.Message(QString::fromUtf8(kNoFrequencyMessage));
        return;
    }
    console_.VideoFreqChangeRequested = true;
}

void FrequencyChanger::PeriodChosen() {
    const int seconds = orv::TextToInt(view_.ChangePeriodText());
    view_.StartChangeTimer(seconds * 1000); // a new interval counts from now
}

void FrequencyChanger::AutomaticTick() {
    // An empty list makes no request: a message every period would pile up.
    if (view_.AutomaticChange() && view_.RandomChange() && console_.base.RadioLinkOn() &&
        view_.FrequencyCount() > 0)
        Request();
}

void FrequencyChanger::Serve() {
    if (!console_.VideoFreqChangeRequested)
        return;
    // The request is served once, whatever happens below.
    console_.VideoFreqChangeRequested = false;
    const int count = view_.FrequencyCount();
    if (count > 0 && view_.RandomChange())
        view_.ChooseFrequency(RandomPickIndex(count, random_.Draw()));
    // The list may have been cleared since the request, or hold an empty line.
    const std::optional<std::string> command = FrequencyCommand(view_.FrequencyText());
    if (!command) {
        console_.dialogs.Message(QString::fromUtf8(kNoFrequencyMessage));
        controls_.ShowFailure();
        return;
    }
    controls_.SendVideoCommand(*command, ui::LedPicture::LedBlue, false);
}

} // namespace video
