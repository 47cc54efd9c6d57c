#include "app/RadioControls.h"

#include "ui/PictureButton.h"

#include "console/LoggedExchanges.h"
#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/TextHelpers.h"

#include "video/VideoCommand.h"
#include "video/VideoControls.h"

namespace app {

void RadioControls::ClearLogAndSend(std::string_view command) {
    console_.log.ClearLog();
    orv::LoggedExchange(console_, command);
}

void RadioControls::BasePowerChanged() {
    PowerChanged(true);
}

void RadioControls::SubscriberPowerChanged() {
    PowerChanged(false);
}

void RadioControls::PowerChanged(bool base) {
    if (console_.ControlsUpdating)
        return;
    const int level =
        kTopPowerPosition - (base ? panel_.TrackBarPowBase : panel_.TrackBarPowSlave)->value();
    (base ? panel_.Edit1 : panel_.Edit2)->setText(QString::number(level));
    (base ? console_.BasePowerLevel : console_.SubscriberPowerLevel) = level;
    if (!console_.base.Connected()) {
        console_.dialogs.Message(QStringLiteral("Устройство не подключено"));
        return;
    }
    const std::string command = base ? orv::SetPowMst(level) : orv::SetPowAbn(level);
    console_.log.ClearLog();
    orv::LoggedPowerExchange(console_, command, base);
    orv::SleepMs(100);
}

void RadioControls::RfOn() {
    if (!console_.base.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    if (console_.base.RadioLinkOn())
        return;
    ClearLogAndSend(orv::kOnWork);
    console_.base.SetRadioLinkOn(true);
    orv::SleepMs(500);
    if (console_.FirmwareVersion >= 4) {
        const int level = orv::TextToInt(panel_.CBoxLevelVideo->currentText());
        orv::LoggedExchange(console_, orv::VideoDeltaGain(level));
        orv::SleepMs(500);
    }
    // The working frequency again, with the video commands' send-and-retry; only the status
    // indicator shows how it went. An empty list has no frequency to send.
    QComboBox& frequencies = *panel_.CBFreqVid;
    if (!video::FrequencyCommand(frequencies.currentText())) {
        console_.dialogs.Message(QString::fromUtf8(video::kNoFrequencyMessage));
        panel_.SB_Video_Status->SetPicture(ui::LedPicture::LedRed);
        return;
    }
    const bool taken = video::SendWithRetry(
        console_,
        [&frequencies] { return video::FrequencyCommand(frequencies.currentText()).value(); },
        true);
    panel_.SB_Video_Status->SetPicture(taken ? ui::LedPicture::LedGreen : ui::LedPicture::LedRed);
}

void RadioControls::RfOff() {
    if (!console_.base.RadioLinkOn())
        return;
    ClearLogAndSend(orv::kOffWork);
    console_.base.SetRadioLinkOn(false);
}

void RadioControls::RateChosen(int button) {
    if (console_.ControlsUpdating)
        return;
    ClearLogAndSend(orv::SetRate(button));
}

void RadioControls::MultiSubscriberToggled() {
    const bool multi = panel_.CheckBox_Multi_ABN->isChecked();
    for (QRadioButton* button : panel_.subscriberButtons)
        button->setEnabled(multi);
    if (multi)
        return;
    panel_.subscriberButtons[0]->setChecked(true);
    console_.ActiveSubscriber = 1;
}

void RadioControls::SubscriberChosen() {
    const auto buttons = panel_.subscriberButtons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            console_.ActiveSubscriber = static_cast<int>(i) + 1;
            break;
        }
    }
    ClearLogAndSend(orv::SetNumAbn(console_.ActiveSubscriber));
}

void RadioControls::AntennaControlToggled() {
    if (panel_.CheckBox_Remoute_ANT->isChecked()) {
        panel_.RB_ANT1->setEnabled(true);
        panel_.RB_ANT2->setEnabled(true);
        return;
    }
    panel_.RB_ANT1->setChecked(true);
    panel_.RB_ANT1->setEnabled(false);
    panel_.RB_ANT2->setEnabled(false);
}

void RadioControls::AntennaChosen(int antenna) {
    ClearLogAndSend(orv::SetAnt(antenna));
}

void RadioControls::LedsChosen(int mode) {
    if (!console_.base.RadioLinkOn()) {
        console_.dialogs.Message(
            QStringLiteral("Радіолінія вимкнена. Керування світлодіодами неможливе."));
        return;
    }
    ClearLogAndSend(orv::StateLed(mode));
}

} // namespace app
