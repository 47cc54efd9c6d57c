// How the extended parameters window shows what its columns' behaviours give it.

#include "extended/TForm5ColumnViews.h"

#include "extended/TForm5.h"

namespace extended {

// Passes what the column behaviours give straight to the form's widgets, with no checks or
// conversions. The views keep a reference to the form and look a widget up at each call; only the
// port lists and status buttons are bound at construction.
void TForm5BaseView::ShowSkp(const QString& skp) {
    form_.LabEdSKP->setText(skp);
}

void TForm5BaseView::ShowUartSpeedText(const QString& speedText) {
    form_.LabEd3->setText(speedText);
}

// Index 0 selects the first speed; -1 leaves the list with nothing selected.
void TForm5BaseView::ShowUartIndex(int index) {
    form_.CBoxUART1_M->setCurrentIndex(index);
}

// Both pointers are dereferenced here, so the form must make these controls before this view.
TForm5SubscriberView::TForm5SubscriberView(TForm5& form)
    : ConnectionControls(*form.CBComUnit2, *form.SBStatusSlave), form_(form) {}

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

// A changed text emits textChanged even when set from code, so handlers of that signal run too.
void TForm5SubscriberView::ShowBandwidth(const QString& kHz) {
    form_.Edit2->setText(kHz);
}

void TForm5SubscriberView::ShowBitrate(const QString& text) {
    form_.Edit4->setText(text);
}

// The base keeps these two references; reassigning the form's pointers later would not reach it.
TForm5DemodulatorView::TForm5DemodulatorView(TForm5& form)
    : ConnectionControls(*form.CBComUnit3, *form.SBStatusUnit3), form_(form) {}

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

// setText also drops the undo history, so undo cannot bring the old text back.
void TForm5DemodulatorView::ClearPassword() {
    form_.MaskEdit1->setText(QString());
}

} // namespace extended
