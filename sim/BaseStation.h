// The base station of the frequency-hopping link, with the video transmitter behind it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Device.h"

namespace sim {

using ChannelRow = std::array<std::uint16_t, 64>;

class BaseStation : public Device {
public:
    static constexpr int kWorkingRows = 16;
    static constexpr int kServiceRow = -1; // row argument naming the service table

    BaseStation(std::string portDir, int comNumber);

    // Identification and version line.
    void SetFirmware(int version); // 3, or 4 and above for the video telemetry
    int Firmware() const;
    void SetBand(const std::string& fminKhz, const std::string& fmaxKhz); // texts as sent
    std::string BandMin() const;
    std::string BandMax() const;
    void SetSerialNumber(const std::string& number); // 8 characters
    std::string SerialNumber() const;

    // Radio settings.
    void SetPowerLevels(int base, int subscriber);
    int BasePower() const;
    int SubscriberPower() const;
    void SetRate(int rate); // 142, 95 or 56
    int Rate() const;
    void SetSkp(int skp);
    int Skp() const;
    void SetUartSpeed(const std::string& speed);
    std::string UartSpeed() const;
    void SetTemperatureThreshold(const std::string& text); // as sent after the marker, e.g. "05"
    std::string TemperatureThreshold() const;
    int ActiveSubscriber() const;
    int Antenna() const;
    std::string ControlMode() const;
    std::string LineId() const; // last "SET_ID:" argument

    // State word: "MST_OFF", "MST_ON", "MST_PRG_ABN", "MST_CALL_AB", "MST_ERR_CRC", ...
    void SetStateWord(const std::string& word);
    std::string StateWord() const;

    // After "ON_WORK" the state reads "MST_CALL_AB" for this long, then "MST_ON" (default 0).
    void SetCallDuration(std::chrono::milliseconds duration);

    // Binding: "END,OK" is reported once the delay has passed after "PRG_ABN:0n".
    void SetBindingDelay(std::chrono::milliseconds delay);
    int BoundSubscriber() const; // 0 until a binding has finished

    // Link quality. Packet counts follow the rate (91, 65, 41 per second) unless fixed here;
    // tx or rx of 251 means "no figure"; a negative value returns to following the rate.
    void SetPacketCounts(int tx, int rx);
    void SetPacketVariation(int spread); // counts drop by up to spread below the nominal figure
    void SetSignalCodes(int baseCode, int subscriberCode);
    void SetVideoBits(bool master, bool subscriber);

    // Telemetry: voltages in tenths of a volt, temperatures in degrees.
    void SetSubscriberTelemetry(int voltageTenths, int temperature);
    void SetBaseTelemetry(int voltageTenths, int temperature);
    void SetVideoTelemetryText(const std::string& text); // "" = generated from the video state
    void SetLedMode(int mode);                           // 0 LEDs on, 1 off
    int LedMode() const;
    void SetVideoInput(int input); // 0 auto, 1 CVBS, 2 HDMI, 3 no input
    int VideoInput() const;

    // Video transmitter.
    bool VideoOutputOn() const;
    int VideoAttenuation() const; // quarter-decibel steps, 0..120
    long VideoFrequencyKhz() const;
    std::string VideoPassword() const;

    // Channel tables; row kServiceRow or 0..15.
    void SetChannelRow(int row, const ChannelRow& channels);
    ChannelRow ChannelRowAt(int row) const;
    void SetChannelLevels(const std::array<std::uint8_t, 128>& levels);
    // Read-backs of row return the channel at index changed (stored table untouched).
    void SetReadbackCorruption(int row, int index);
    void ClearReadbackCorruption();

protected:
    std::string Respond(const std::string& command, Clock::time_point now) override;

private:
    // The text commands: one table gives both what the framer takes as complete and the
    // replies (BaseStation.cpp).
    struct Command;
    static const std::vector<Command>& Protocol();
    static FramerGrammar Grammar();

    std::string RespondBinary(const std::string& command);
    std::string QualityLine(Clock::time_point now);
    std::string EffectiveState(Clock::time_point now) const;
    std::string SubscriberTelemetryLine() const;
    std::string RowBytes(int row) const;
    ChannelRow& Row(int row);

    int firmware_ = 4;
    std::string fmin_ = "470000";
    std::string fmax_ = "700000";
    std::string serial_ = "00012345";
    int basePower_ = 5;
    int subscriberPower_ = 3;
    int rate_ = 142;
    int skp_ = 50;
    std::string uartSpeed_ = "115200";
    std::string threshold_ = "70";
    int activeSubscriber_ = 1;
    int antenna_ = 1;
    std::string controlMode_ = "USB";
    std::string antennaControl_ = "USB";
    std::string lineId_ = "00000000";
    std::string state_ = "MST_OFF";

    std::chrono::milliseconds callDuration_{0};
    Clock::time_point onSince_{};
    std::chrono::milliseconds bindingDelay_{3000};
    bool binding_ = false;
    int bindingNumber_ = 0;
    Clock::time_point bindingStart_{};
    int boundSubscriber_ = 0;

    int fixedTx_ = -1;
    int fixedRx_ = -1;
    int variation_ = 0;
    std::uint32_t random_ = 1;
    int baseCode_ = 90;
    int subscriberCode_ = 100;
    bool masterVideo_ = true;
    bool subscriberVideo_ = true;

    int subscriberVoltage_ = 124;
    int subscriberTemperature_ = 25;
    int baseVoltage_ = 120;
    int baseTemperature_ = 31;
    std::string videoText_;
    int ledMode_ = 0;
    int videoInput_ = 2; // HDMI, as the console assumes at start

    bool videoOn_ = false;
    int attenuation_ = 0;
    long videoFrequency_ = 1350000;
    std::string videoPassword_ = "000000";

    ChannelRow service_{};
    std::array<ChannelRow, kWorkingRows> working_{};
    std::array<std::uint8_t, 128> levels_{};
    int corruptRow_ = -2;
    int corruptIndex_ = -1;
};

} // namespace sim
