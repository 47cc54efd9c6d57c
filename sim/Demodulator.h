// The COFDM video demodulator: a short AT-style language, every command ending in "_".
#pragma once

#include <string>

#include "sim/Device.h"

namespace sim {

class Demodulator : public Device {
public:
    Demodulator(std::string portDir, int comNumber);

    void SetFrequencyKhz(const std::string& text); // as reported, e.g. "445000"
    std::string FrequencyKhz() const;
    void SetBandwidthKhz(const std::string& text);
    std::string BandwidthKhz() const;
    void SetVideoStandard(int standard); // 0 PAL, 1 NTSC
    int VideoStandard() const;
    void SetIpAddress(const std::string& text);
    std::string IpAddress() const;
    void SetPassword(const std::string& text);
    std::string Password() const;

protected:
    std::string Respond(const std::string& command, Clock::time_point now) override;

private:
    std::string frequency_ = "445000";
    std::string bandwidth_ = "8000";
    int standard_ = 1;
    std::string ip_ = "192.168.1.10";
    std::string password_ = "000000";
};

} // namespace sim
