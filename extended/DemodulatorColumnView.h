#pragma once
// What the demodulator column of the extended window shows: its connection (DirectLinkView),
// the receive settings and the IP address read from the demodulator, and the password edit,
// which gives the typed password up once it is being sent.

#include "extended/DirectLinkView.h"

#include <QString>

namespace extended {

class DemodulatorColumnView : public DirectLinkView {
public:
    virtual void ShowFrequency(const QString& mhz) = 0;
    virtual void ShowBandwidth(const QString& kHz) = 0;
    // Setting the video standard from code sends nothing.
    virtual void ShowVideoStandard(int index) = 0;
    virtual void ShowAddress(const QString& address) = 0;
    virtual void ClearPassword() = 0;
};

} // namespace extended
