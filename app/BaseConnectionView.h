#pragma once
// What the base connection shows and reads of the main window: the base button, the progress
// bar, the poll's timer and the values the connection sequence loads into the controls. The main
// window implements it; the connection never reaches a widget.

#include <QString>

namespace app {

// The four frequency limits of the band the base reported, MHz.
struct FrequencyLimits {
    double serviceMin, serviceMax, workMin, workMax;
};

class BaseConnectionView {
public:
    virtual ~BaseConnectionView() = default;

    // The base button: pressed asks for a connection, released for a disconnection.
    virtual bool BaseButtonPressed() const = 0;
    virtual void SetBaseButtonPressed(bool pressed) = 0;
    virtual void ShowConnectionProgress(int value) = 0;
    // The status poll's timer (the poll stays off while the connection reads the base).
    virtual void StopPollTimer() = 0;
    virtual void StartPollTimer() = 0;

    // The two power track bars can be moved.
    virtual void EnablePowerControls(bool enabled) = 0;
    // A power level read from the base: its edit and its track bar. The track bar's handler
    // runs; the caller marks the controls as being loaded.
    virtual void ShowBasePower(int level) = 0;
    virtual void ShowSubscriberPower(int level) = 0;
    // The rate button 1..3 the base reported (checked as a click would); others change nothing.
    virtual void ShowRate(int button) = 0;
    // The status bar's identity panel: the serial number, then the firmware after it.
    virtual void ShowSerialNumber(const QString& serial) = 0;
    virtual void ShowFirmware(const QString& firmware) = 0;
    virtual void ShowFrequencyLimits(const FrequencyLimits& limits) = 0;
    // The video controls of a firmware that has them (4 or later), the first level selected.
    virtual void EnableVideoControls(bool enabled) = 0;
    // The active subscriber's button 1..8 checked.
    virtual void ShowActiveSubscriber(int number) = 0;
    // Status bar panels 0 and 1 as they read without a base station.
    virtual void ShowBaseNotConnected() = 0;
};

} // namespace app
