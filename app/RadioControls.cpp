#include "app/RadioControls.h"

#include "app/TForm1.h"

#include "link/Commands.h"
#include "link/Exchanges.h"
#include "link/Pauses.h"
#include "link/TextHelpers.h"

#include "video/VideoCommand.h"
#include "video/VideoControls.h"

namespace app {

void RadioControls::Send(std::string_view command) {
    c_.log.ClearLog();
    orv::LoggedExchange(c_, command);
}

void RadioControls::BasePowerChanged() {
    PowerChanged(true);
}

void RadioControls::SubscriberPowerChanged() {
    PowerChanged(false);
}

void RadioControls::PowerChanged(bool base) {
    TForm1& f = f_;
    orv::Console& c = c_;
    if (c.ControlsUpdating)
        return;
    const int level = kTopPowerPosition - (base ? f.TrackBarPowBase : f.TrackBarPowSlave)->value();
    (base ? f.Edit1 : f.Edit2)->setText(QString::number(level));
    (base ? c.BasePowerLevel : c.SubscriberPowerLevel) = level;
    if (!c.base.Connected()) {
        c.dialogs.Message(QStringLiteral("Устройство не подключено"));
        return;
    }
    const std::string command = base ? orv::SetPowMst(level) : orv::SetPowAbn(level);
    c_.log.ClearLog();
    orv::LoggedPowerExchange(c, command, base);
    orv::SleepMs(100);
}

void RadioControls::RfOn() {
    orv::Console& c = c_;
    if (!c.base.Connected()) {
        c.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    if (c.base.RadioLinkOn())
        return;
    Send(orv::kOnWork);
    c.base.SetRadioLinkOn(true);
    orv::SleepMs(500);
    if (c.FirmwareVersion >= 4) {
        const int level = orv::TextToInt(f_.CBoxLevelVideo->currentText());
        orv::LoggedExchange(c, orv::VideoDeltaGain(level));
        orv::SleepMs(500);
    }
    // The working frequency again, with the video commands' send-and-retry; only the status
    // indicator shows how it went. An empty list has no frequency to send.
    QComboBox& frequencies = *f_.CBFreqVid;
    if (!video::FrequencyCommand(frequencies.currentText())) {
        c.dialogs.Message(QString::fromUtf8(video::kNoFrequencyMessage));
        f_.SB_Video_Status->SetPicture(ui::LedPicture::LedRed);
        return;
    }
    const bool taken = video::SendWithRetry(
        c, [&frequencies] { return video::FrequencyCommand(frequencies.currentText()).value(); },
        true);
    f_.SB_Video_Status->SetPicture(taken ? ui::LedPicture::LedGreen : ui::LedPicture::LedRed);
}

void RadioControls::RfOff() {
    if (!c_.base.RadioLinkOn())
        return;
    Send(orv::kOffWork);
    c_.base.SetRadioLinkOn(false);
}

void RadioControls::RateChosen(int button) {
    if (c_.ControlsUpdating)
        return;
    Send(orv::SetRate(button));
}

void RadioControls::MultiSubscriberToggled() {
    TForm1& f = f_;
    const bool multi = f.CheckBox_Multi_ABN->isChecked();
    for (QRadioButton* button : f.SubscriberButtons())
        button->setEnabled(multi);
    if (multi)
        return;
    f.RB_ABN_1->setChecked(true);
    c_.ActiveSubscriber = 1;
}

void RadioControls::SubscriberChosen() {
    const auto buttons = f_.SubscriberButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            c_.ActiveSubscriber = static_cast<int>(i) + 1;
            break;
        }
    }
    Send(orv::SetNumAbn(c_.ActiveSubscriber));
}

void RadioControls::AntennaControlToggled() {
    TForm1& f = f_;
    if (f.CheckBox_Remoute_ANT->isChecked()) {
        f.RB_ANT1->setEnabled(true);
        f.RB_ANT2->setEnabled(true);
        return;
    }
    f.RB_ANT1->setChecked(true);
    f.RB_ANT1->setEnabled(false);
    f.RB_ANT2->setEnabled(false);
}

void RadioControls::AntennaChosen(int antenna) {
    Send(orv::SetAnt(antenna));
}

void RadioControls::LedsChosen(int mode) {
    if (!c_.base.RadioLinkOn()) {
        c_.dialogs.Message(
            QStringLiteral("Радіолінія вимкнена. Керування світлодіодами неможливе."));
        return;
    }
    Send(orv::StateLed(mode));
}

} // namespace app
