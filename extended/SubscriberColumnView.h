#pragma once
// What the subscriber column of the extended window shows: its connection (DirectLinkView), the
// captions of the found subscriber, its UART1 speed and the modulator settings read from it,
// and the bitrate they give. Setting a list's item from code runs no handler; a changed
// bandwidth text runs the bandwidth edit's change handler (the bitrate is computed again).

#include "extended/DirectLinkView.h"

#include <QString>

namespace extended {

class SubscriberColumnView : public DirectLinkView {
public:
    virtual void ShowUartIndex(int index) = 0;
    virtual void ShowFirmwareCaption(const QString& caption) = 0;
    virtual void ShowNumberCaption(const QString& caption) = 0;
    virtual void ShowGain(const QString& gainDb) = 0;
    // An index past its list leaves the list without a chosen item.
    virtual void ShowGuardInterval(int index) = 0;
    virtual void ShowCodeRate(int index) = 0;
    virtual void ShowConstellation(int index) = 0;
    virtual void ShowBandwidth(const QString& kHz) = 0;
    virtual void ShowBitrate(const QString& text) = 0;
};

} // namespace extended
