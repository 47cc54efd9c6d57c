#include "video/VideoControls.h"

#include "video/VideoCommand.h"

#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/TextHelpers.h"

namespace video {

namespace {

constexpr int kSettlePauseMs = 500;

} // namespace

void ShowWorkingList(QComboBox& CBFreqVid, const QStringList& frequencies) {
    CBFreqVid.clear();
    CBFreqVid.addItems(frequencies);
    CBFreqVid.setCurrentIndex(frequencies.isEmpty() ? -1 : 0);
}

void VideoControls::ShowFailure() {
    panel_.SB_Video_Status->SetPicture(ui::LedPicture::LedRed);
    panel_.SB_Video_Power->SetPicture(ui::LedPicture::LedGray);
}

bool VideoControls::LinkOnOrRefuse() {
    if (console_.base.RadioLinkOn())
        return true;
    console_.dialogs.Message(
        QStringLiteral("Радіолінія вимкнена. Керування відеолінією неможливе."));
    ShowFailure();
    return false;
}

void VideoControls::SendVideoCommand(const std::function<std::string()>& command,
                                     ui::LedPicture successPower, bool pauseAfterFirst) {
    if (!SendWithRetry(console_, command, pauseAfterFirst)) {
        ShowFailure();
        return;
    }
    panel_.SB_Video_Status->SetPicture(ui::LedPicture::LedGreen);
    panel_.SB_Video_Power->SetPicture(successPower);
}

void VideoControls::ClearLogPauseAndSend(const std::string& command, ui::LedPicture successPower) {
    console_.log.ClearLog();
    orv::SleepMs(kSettlePauseMs);
    SendVideoCommand([&command] { return command; }, successPower, true);
}

void VideoControls::TransmitterOn() {
    if (LinkOnOrRefuse())
        ClearLogPauseAndSend(orv::VideoTxGain(true), ui::LedPicture::LedBlue);
}

void VideoControls::TransmitterOff() {
    if (LinkOnOrRefuse())
        ClearLogPauseAndSend(orv::VideoTxGain(false), ui::LedPicture::LedGray);
}

void VideoControls::LevelChosen() {
    const double level = orv::ParseDecimal(panel_.CBoxLevelVideo->currentText());
    if (!LinkOnOrRefuse())
        return;
    ClearLogPauseAndSend(orv::VideoDeltaGainForLevel(level), ui::LedPicture::LedBlue);
    orv::SleepMs(kSettlePauseMs);
}

void VideoControls::InputChosen() {
    int input = -1;
    if (panel_.RButtonHDMI->isChecked())
        input = 2;
    else if (panel_.RButtonCVBS->isChecked())
        input = 1;
    else if (panel_.RButtonAuto->isChecked())
        input = 0;
    if (!LinkOnOrRefuse() || input < 0)
        return;
    ClearLogPauseAndSend(orv::VideoInput(input), ui::LedPicture::LedBlue);
}

void FrequencyChanger::Request() {
    if (!controls_.LinkOnOrRefuse())
        return;
    if (panel_.CBFreqVid->count() == 0) {
        console_.dialogs.Message(QString::fromUtf8(kNoFrequencyMessage));
        return;
    }
    console_.VideoFreqChangeRequested = true;
}

void FrequencyChanger::PeriodChosen() {
    const int seconds = orv::TextToInt(panel_.ComboBox1->currentText());
    panel_.Timer1->start(seconds * 1000); // a new interval counts from now
}

void FrequencyChanger::AutomaticTick() {
    // An empty list makes no request: a message every period would pile up.
    if (panel_.CheckBox4->isChecked() && panel_.CheckBox3->isChecked() &&
        console_.base.RadioLinkOn() && panel_.CBFreqVid->count() > 0)
        Request();
}

void FrequencyChanger::Serve() {
    if (!console_.VideoFreqChangeRequested)
        return;
    // The request is served once, whatever happens below.
    console_.VideoFreqChangeRequested = false;
    QComboBox& list = *panel_.CBFreqVid;
    if (list.count() > 0 && panel_.CheckBox3->isChecked())
        list.setCurrentIndex(RandomPickIndex(list.count(), random_.Draw()));
    // The list may have been cleared since the request, or hold an empty line.
    if (!FrequencyCommand(list.currentText())) {
        console_.dialogs.Message(QString::fromUtf8(kNoFrequencyMessage));
        controls_.ShowFailure();
        return;
    }
    console_.log.ClearLog();
    controls_.SendVideoCommand(
        [&list] { return FrequencyCommand(list.currentText()).value_or(std::string()); },
        ui::LedPicture::LedBlue, false);
}

} // namespace video
