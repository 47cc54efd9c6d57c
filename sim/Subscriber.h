// A subscriber modem on a direct serial connection, with its COFDM modulator settings.
#pragma once

#include <string>

#include "sim/Device.h"

namespace sim {

class Subscriber : public Device {
public:
    Subscriber(std::string portDir, int comNumber);

    void SetFirmwareText(const std::string& text); // 3 characters after "Vers:"
    std::string FirmwareText() const;
    void SetSerialNumber(const std::string& number); // 7 characters
    std::string SerialNumber() const;
    void SetUartSpeed(const std::string& speed);
    std::string UartSpeed() const;
    void SetGainCode(const std::string& code); // 3 characters, quarter decibels
    std::string GainCode() const;
    void SetGuardInterval(int index); // 0..3
    int GuardInterval() const;
    void SetCodeRate(int index); // 0..4
    int CodeRate() const;
    void SetConstellation(int index); // 0..2
    int Constellation() const;
    void SetBandwidth(const std::string& khz); // 4 characters
    std::string Bandwidth() const;
    int AppliedCount() const; // how many "VL_APPLY_SETT" were received

protected:
    std::string Respond(const std::string& command, Clock::time_point now) override;

private:
    std::string firmware_ = "004";
    std::string serial_ = "0004321";
    std::string uartSpeed_ = "115200";
    std::string threshold_ = "70";
    std::string gain_ = "320";
    int guard_ = 0;
    int codeRate_ = 1;
    int constellation_ = 2;
    std::string bandwidth_ = "8000";
    int applied_ = 0;
};

} // namespace sim
