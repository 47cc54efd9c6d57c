/*
 * Turns changes of the radio controls into commands for the base station. A handler takes what it
 * needs from the view and the console, then hands ui::RunThenShow a job that clears the log and
 * makes the exchanges, and a second function that receives the job's result. The jobs capture
 * values and the console, not the view. Two shared flags steer the handlers: ControlsUpdating
 * silences power and rate changes, and the base's radio link flag decides whether on, off and LED
 * requests go ahead.
 */
#include "app/RadioControls.h"

#include "ui/RunThenShow.h"

#include "console/LoggedExchanges.h"
#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/TextHelpers.h"

#include "video/VideoCommand.h"
#include "video/VideoControls.h"

namespace app {

namespace {

constexpr int kPowerPauseMs = 100;
constexpr int kRfOnPauseMs = 500;

// How switching the link on ended for the video transmitter.
enum class VideoFrequency { Taken, Refused, NoneChosen };

} // namespace

// The command is taken by value and moved into the job, which must own its text after the caller
// has returned. The job's result is ignored, so callers learn nothing of how the exchange went.
void RadioControls::ClearLogAndSend(std::string command) {
    orv::Console& console = console_;
    ui::RunThenShow(
        console_.base, &jobs_, console_.dialogs,
        [&console, command = std::move(command)] {
            console.log.ClearLog();
            orv::LoggedExchange(console, command);
            return true;
        },
        [](bool) {});
}

void RadioControls::BasePowerChanged() {
    PowerChanged(PowerOf::Base);
}

void RadioControls::SubscriberPowerChanged() {
    PowerChanged(PowerOf::Subscriber);
}

void RadioControls::PowerChanged(PowerOf whose) {
    if (console_.ControlsUpdating)
        return;
    const bool base = whose == PowerOf::Base;
    // The bar counts down from the top: position 0 gives level 7, position 2 gives level 5. The
    // level is shown and stored before the connection check, so a change made while disconnected
    // is kept but not sent.
    const int level = kTopPowerPosition - view_.PowerPosition(whose);
    view_.ShowPowerLevel(whose, level);
    (base ? console_.BasePowerLevel : console_.SubscriberPowerLevel) = level;
    if (!console_.base.Connected()) {
        console_.dialogs.Message(QStringLiteral("Устройство не подключено"));
        return;
    }
    orv::Console& console = console_;
    ui::RunThenShow(
        console_.base, &jobs_, console_.dialogs,
        [&console, base, command = base ? orv::SetPowMst(level) : orv::SetPowAbn(level)] {
            console.log.ClearLog();
            orv::LoggedPowerExchange(console, command, base);
            // The pause belongs to the job, so the job does not end before it has passed.
            orv::SleepMs(kPowerPauseMs);
            return true;
        },
        [](bool) {});
}

void RadioControls::RfOn() {
    if (!console_.base.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    if (console_.base.RadioLinkOn())
        return;
    // The link counts as on from the request: a second click meanwhile sends nothing, and what
    // is asked for after it goes out after its sequence.
    console_.base.SetRadioLinkOn(true);
    orv::Console& console = console_;
    // Firmware version, video level and frequency are captured at the click, so a later change of
    // the lists does not alter this sequence.
    ui::RunThenShow(
        console_.base, &jobs_, console_.dialogs,
        [&console, resendLevel = console_.FirmwareVersion >= 4, level = view_.VideoLevelText(),
         frequency = view_.FrequencyText()] {
            console.log.ClearLog();
            orv::LoggedExchange(console, orv::kOnWork);
            orv::SleepMs(kRfOnPauseMs);
            if (resendLevel) {
                orv::LoggedExchange(console, orv::VideoDeltaGain(orv::TextToInt(level)));
                orv::SleepMs(kRfOnPauseMs);
            }
            // The working frequency again, with the video commands' send-and-retry. An empty
            // list has no frequency to send.
            const std::optional<std::string> command = video::FrequencyCommand(frequency);
            // By now the link command, and for firmware 4 on the video level, have already gone
            // out; only the frequency is left unsent.
            if (!command)
                return VideoFrequency::NoneChosen;
            return video::SendWithRetry(console, *command, true) ? VideoFrequency::Taken
                                                                 : VideoFrequency::Refused;
        },
        [this](VideoFrequency sent) {
            // Only the status indicator shows how it went.
            if (sent == VideoFrequency::NoneChosen)
                console_.dialogs.Message(QString::fromUtf8(video::kNoFrequencyMessage));
            // An empty frequency list turns the indicator red just as a refused command does; the
            // message above is what tells them apart.
            view_.ShowVideoStatus(sent == VideoFrequency::Taken ? ui::LedPicture::LedGreen
                                                                : ui::LedPicture::LedRed);
        });
}

void RadioControls::RfOff() {
    if (!console_.base.RadioLinkOn())
        return;
    // The flag below is cleared without waiting for this command's outcome, and a further RfOff
    // then returns at the check above.
    ClearLogAndSend(std::string(orv::kOffWork));
    console_.base.SetRadioLinkOn(false);
}

void RadioControls::RateChosen(int button) {
    if (console_.ControlsUpdating)
        return;
    ClearLogAndSend(orv::SetRate(button));
}

void RadioControls::MultiSubscriberToggled() {
    const bool multi = view_.MultiSubscriber();
    view_.EnableSubscriberChoice(multi);
    if (multi)
        return;
    // Subscriber 1 checked in another's place is chosen as a click would choose it.
    if (view_.CheckFirstSubscriber())
        SubscriberChosen();
    // Needed when SubscriberChosen was not called: the active number must be 1 on both paths.
    console_.ActiveSubscriber = 1;
}

void RadioControls::SubscriberChosen() {
    // With no button checked the previous active number stays and is sent again.
    if (const int checked = view_.CheckedSubscriber(); checked > 0)
        console_.ActiveSubscriber = checked;
    ClearLogAndSend(orv::SetNumAbn(console_.ActiveSubscriber));
}

void RadioControls::AntennaControlToggled() {
    // Switching the control on only enables the buttons. Switching it off sends a command only if
    // antenna 1 was not yet checked.
    if (view_.AntennaControl()) {
        view_.EnableAntennaChoice(true);
        return;
    }
    // Antenna 1 checked in the other's place is chosen as a click would choose it.
    if (view_.CheckFirstAntenna())
        AntennaChosen(1);
    view_.EnableAntennaChoice(false);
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
