// How the extended parameters window shows what its columns' behaviours give it.

#include "extended/TForm5ColumnViews.h"

#include "extended/TForm5.h"

namespace extended {

namespace {

ui::LedPicture Indicator(bool connected) {
    return connected ? ui::LedPicture::LedGreen : ui::LedPicture::LedRed;
}

} // namespace

void TForm5BaseView::ShowSkp(const QString& skp) {
    form_.LabEdSKP->setText(skp);
}

void TForm5BaseView::ShowUartSpeedText(const QString& speedText) {
    form_.LabEd3->setText(speedText);
}

void TForm5BaseView::ShowUartIndex(int index) {
    form_.CBoxUART1_M->setCurrentIndex(index);
}

ui::ComboPortList TForm5SubscriberView::PortList() {
    return ui::ComboPortList(*form_.CBComUnit2);
}

// A latching button's down state set from code: its click handler does not run.
void TForm5SubscriberView::ShowButtonDown(bool down) {
    form_.SBStatusSlave->setChecked(down);
}

void TForm5SubscriberView::ShowIndicator(bool connected) {
    form_.SBStatusSlave->SetPicture(Indicator(connected));
}

void TForm5SubscriberView::ShowUartIndex(int index) {
    form_.CBoxUART1_S->setCurrentIndex(index);
}

void TForm5SubscriberView::ShowFirmwareCaption(const QString& caption) {
    form_.Label22->setText(caption);
}

void TForm5SubscriberView::ShowNumberCaption(const QString& caption) {
    form_.Label8->setText(caption);
}

void TForm5SubscriberView::ShowGain(const QString& gainDb) {
    form_.Edit3->setText(gainDb);
}

void TForm5SubscriberView::ShowGuardInterval(int index) {
    form_.ComboBox1->setCurrentIndex(index);
}

void TForm5SubscriberView::ShowCodeRate(int index) {
    form_.ComboBox2->setCurrentIndex(index);
}

void TForm5SubscriberView::ShowConstellation(int index) {
    form_.ComboBox3->setCurrentIndex(index);
}

void TForm5SubscriberView::ShowBandwidth(const QString& kHz) {
    form_.Edit2->setText(kHz);
}

void TForm5SubscriberView::ShowBitrate(const QString& text) {
    form_.Edit4->setText(text);
}

ui::ComboPortList TForm5DemodulatorView::PortList() {
    return ui::ComboPortList(*form_.CBComUnit3);
}

void TForm5DemodulatorView::ShowButtonDown(bool down) {
    form_.SBStatusUnit3->setChecked(down);
}

void TForm5DemodulatorView::ShowIndicator(bool connected) {
    form_.SBStatusUnit3->SetPicture(Indicator(connected));
}

void TForm5DemodulatorView::ShowFrequency(const QString& mhz) {
    form_.Edit6->setText(mhz);
}

void TForm5DemodulatorView::ShowBandwidth(const QString& kHz) {
    form_.Edit5->setText(kHz);
}

void TForm5DemodulatorView::ShowVideoStandard(int index) {
    form_.ComboBox4->setCurrentIndex(index);
}

void TForm5DemodulatorView::ShowAddress(const QString& address) {
    form_.Edit1->setText(address);
}

void TForm5DemodulatorView::ClearPassword() {
    form_.MaskEdit1->setText(QString());
}

} // namespace extended
