// How the main window shows what the status poll read.

#include "app/TForm1.h"

#include "ui/FormControls.h"

namespace app {

namespace {

// Checks a radio button unless it is checked already (its request is raised as for a click).
void Check(QRadioButton& button) {
    if (!button.isChecked())
        button.setChecked(true);
}

} // namespace

// Numbers the rates as ShowRate() does; 0 means that no rate button is checked.
int TForm1::CheckedRate() const {
    if (RB_Rate1->isChecked())
        return 1;
    if (RB_Rate2->isChecked())
        return 2;
    if (RB_Rate3->isChecked())
        return 3;
    return 0;
}

void TForm1::ShowStateReply(const QString& reply) {
    EditSTATE2->setText(reply);
}

void TForm1::ShowState(const StateReading& state) {
    if (state.text)
        EditSTATE->setText(*state.text);
    // The colour also changes with no new text while the state is on; with neither, text and
    // colour both stay as they were.
    if (state.on || state.text)
        ui::SetTextColour(*EditSTATE, state.colour);
    // Puts placeholders in for the last figures, so that old readings do not look current. Edit8,
    // the base temperature, is not reset here.
    if (state.resetTelemetry) {
        Edit4->setText(QStringLiteral("0 %"));
        Edit6->setText(QStringLiteral("0 %"));
        Edit5->setText(QStringLiteral("-125 dBm"));
        Edit7->setText(QStringLiteral("-125 dBm"));
        Edit9->setText(QStringLiteral("N/A"));
    }
}

void TForm1::ShowQuality(const QualityReading& quality) {
    EditSTATE->setText(quality.stateText);
    const std::pair<QLineEdit*, const std::optional<QString>*> figures[] = {
        {Edit4, &quality.transmitted},
        {Edit6, &quality.received},
        {Edit5, &quality.baseLevel},
        {Edit7, &quality.subscriberLevel},
    };
    for (const auto& [edit, text] : figures) {
        // An absent figure leaves the last one on the screen. The outer pointer is to a member of
        // quality and is not null.
        if (*text)
            edit->setText(**text);
    }
}

void TForm1::ShowStreams(orv::BitReport mus, orv::BitReport aus) {
    // A report that is neither Zero nor One leaves the box alone. Each Zero calls ShowVideoLost(),
    // even if the box was already clear, so two zero bits call it twice.
    auto showBit = [&](QCheckBox& box, orv::BitReport bit) {
        if (bit == orv::BitReport::Zero) {
            box.setChecked(false);
            ShowVideoLost();
        } else if (bit == orv::BitReport::One) {
            box.setChecked(true);
        }
    };
    showBit(*CheckBoxMUS, mus);
    showBit(*CheckBoxAUS, aus);
}

void TForm1::ShowSubscriber(const SubscriberTelemetry& telemetry) {
    if (telemetry.temperature)
        Edit9->setText(QString::number(*telemetry.temperature));
    // With no mode read, both comparisons are false and the LED choice stays. Check() raises
    // LedsChosen if it changes the button.
    if (telemetry.ledMode == 0)
        Check(*RadioButton1);
    else if (telemetry.ledMode == 1)
        Check(*RadioButton2);
    // An absent input becomes -1 and falls to default. Value 3 picks no input button and reports
    // the video as lost.
    switch (telemetry.videoInput.value_or(-1)) {
    case 0:
        Check(*RButtonAuto);
        break;
    case 1:
        Check(*RButtonCVBS);
        break;
    case 2:
        Check(*RButtonHDMI);
        break;
    case 3:
        ShowVideoLost();
        break;
    default:
        break;
    }
}

void TForm1::ShowBaseTemperature(std::optional<int> temperature) {
    if (temperature)
        Edit8->setText(QString::number(*temperature));
}

void TForm1::ShowVoltages(const QString& text) {
    StatusBar1->SetPanelText(2, text);
}

void TForm1::ShowTickSummary(const QString& text) {
    StatusBar1->SetPanelText(3, text);
}

void TForm1::ShowBaseIndicator(bool connected) {
    if (connected) {
        SBStatusBase->SetPicture(ui::LedPicture::LedGreen);
    } else {
        SBStatusBase->SetPicture(ui::LedPicture::LedRed);
        ShowVideoLost();
    }
}

void TForm1::ShowTransmitIndicator(bool lit) {
    SBStatusPower->SetPicture(lit ? ui::LedPicture::LedBlue : ui::LedPicture::LedGray);
}

} // namespace app
