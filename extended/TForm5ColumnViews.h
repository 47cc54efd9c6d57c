#pragma once
// How the extended parameters window shows what its three columns' behaviours give it: one
// view for each column, on that column's controls.

#include "extended/BaseColumnView.h"
#include "extended/DemodulatorColumnView.h"
#include "extended/SubscriberColumnView.h"

#include "ui/PictureButton.h"

#include <QComboBox>

namespace extended {

class TForm5;

// A direct device's connection controls in its column: the port list and the latching button.
template <typename View> class ConnectionControls : public View {
public:
    ConnectionControls(QComboBox& ports, ui::PictureButton& button)
        : ports_(ports), button_(button) {}

    ui::ComboPortList PortList() override { return ui::ComboPortList(ports_); }
    // Set from code: the button's click handler does not run.
    void ShowButtonDown(bool down) override { button_.setChecked(down); }
    void ShowIndicator(bool connected) override {
        button_.SetPicture(connected ? ui::LedPicture::LedGreen : ui::LedPicture::LedRed);
    }

private:
    QComboBox& ports_;
    ui::PictureButton& button_;
};

class TForm5BaseView : public BaseColumnView {
public:
    explicit TForm5BaseView(TForm5& form) : form_(form) {}

    void ShowSkp(const QString& skp) override;
    void ShowUartSpeedText(const QString& speedText) override;
    void ShowUartIndex(int index) override;

private:
    TForm5& form_;
};

class TForm5SubscriberView : public ConnectionControls<SubscriberColumnView> {
public:
    explicit TForm5SubscriberView(TForm5& form);

    void ShowUartIndex(int index) override;
    void ShowFirmwareCaption(const QString& caption) override;
    void ShowNumberCaption(const QString& caption) override;
    void ShowGain(const QString& gainDb) override;
    void ShowGuardInterval(int index) override;
    void ShowCodeRate(int index) override;
    void ShowConstellation(int index) override;
    void ShowBandwidth(const QString& kHz) override;
    void ShowBitrate(const QString& text) override;

private:
    TForm5& form_;
};

class TForm5DemodulatorView : public ConnectionControls<DemodulatorColumnView> {
public:
    explicit TForm5DemodulatorView(TForm5& form);

    void ShowFrequency(const QString& mhz) override;
    void ShowBandwidth(const QString& kHz) override;
    void ShowVideoStandard(int index) override;
    void ShowAddress(const QString& address) override;
    void ClearPassword() override;

private:
    TForm5& form_;
};

} // namespace extended
