#include "sim/BaseStation.h"

#include "sim/ArgumentText.h"
#include "sim/DigitSetting.h"
#include "sim/LockedAccessors.h"

namespace sim {

namespace {

const char* const kOk = "OK\r\n";
const char* const kErr = "ERR\r\n";

FramerGrammar BaseGrammar() {
    FramerGrammar grammar;
    grammar.binaryPackets = true;
    grammar.completeCommands = {
        "GET_TYPE",
        "GET_POW_MST",
        "GET_POW_ABN",
        "GET_RATE",
        "GET_SER_NUMB",
        "GET_VERS",
        "GET_SKP",
        "GET_US",
        "GET_TEMPER_THRESHOLD",
        "GET_STATE",
        "GET_QVOL_PACK",
        "GET_TELEMETRY_ABN",
        "GET_TELEMETRY_BASE",
        "ON_WORK",
        "OFF_WORK",
        "SET_POW_MST:#",
        "SET_POW_ABN:#",
        "SET_RATE:142",
        "SET_RATE:95",
        "SET_RATE:56",
        "SET_NUM_ABN:0#",
        "SET_ANT:#",
        "STATE_LED:#",
        "SET_CNTRL:USB",
        "SET_CNTRL:MAN",
        "SET_TEMPER_THRESHOLD:##",
        "SET_ID:%%%%%%%%",
        "PRG_ABN:0#",
        "GET_PRG_ABN",
        "END_PRG_ABN",
        "VL_SET_TX_GAIN:#",
        "VL_SET_DELTA_GAIN:###",
        "VL_SET_VIN:#",
        "VL_GET_FREQ",
        "GET_NUM_ABN",
        "GET_ANT",
        "SET_CNTRL_ANT:USB",
        "SET_CNTRL_ANT:MAN",
        "ST_SND_COM",
        "GET_ID",
    };
    return grammar;
}

int NominalPackets(int rate) {
    switch (rate) {
    case 142:
        return 91;
    case 95:
        return 65;
    case 56:
        return 41;
    default:
        return 251;
    }
}

void AppendChannels(std::string* out, const ChannelRow& row) {
    for (std::uint16_t channel : row) {
        *out += static_cast<char>(channel >> 8);
        *out += static_cast<char>(channel & 0xFF);
    }
}

ChannelRow ChannelsFrom(const std::string& bytes, std::size_t offset) {
    ChannelRow row{};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const auto high = static_cast<unsigned char>(bytes[offset + 2 * i]);
        const auto low = static_cast<unsigned char>(bytes[offset + 2 * i + 1]);
        row[i] = static_cast<std::uint16_t>(high << 8 | low);
    }
    return row;
}

} // namespace

BaseStation::BaseStation(std::string portDir, int comNumber)
    : Device(std::move(portDir), comNumber, BaseGrammar(), "FR_HOPP_MASTER") {
    for (std::size_t i = 0; i < levels_.size(); ++i)
        levels_[i] = static_cast<std::uint8_t>(80 + (i * 7) % 40);
}

SIM_LOCKED_ACCESSORS(BaseStation, int, Firmware, firmware_)
SIM_LOCKED_GETTER(BaseStation, std::string, BandMin, fmin_)
SIM_LOCKED_GETTER(BaseStation, std::string, BandMax, fmax_)
SIM_LOCKED_ACCESSORS(BaseStation, const std::string&, SerialNumber, serial_)
SIM_LOCKED_GETTER(BaseStation, int, BasePower, basePower_)
SIM_LOCKED_GETTER(BaseStation, int, SubscriberPower, subscriberPower_)
SIM_LOCKED_ACCESSORS(BaseStation, int, Rate, rate_)
SIM_LOCKED_ACCESSORS(BaseStation, int, Skp, skp_)
SIM_LOCKED_ACCESSORS(BaseStation, const std::string&, UartSpeed, uartSpeed_)
SIM_LOCKED_ACCESSORS(BaseStation, const std::string&, TemperatureThreshold, threshold_)
SIM_LOCKED_GETTER(BaseStation, int, ActiveSubscriber, activeSubscriber_)
SIM_LOCKED_GETTER(BaseStation, int, Antenna, antenna_)
SIM_LOCKED_GETTER(BaseStation, std::string, ControlMode, controlMode_)
SIM_LOCKED_GETTER(BaseStation, std::string, LineId, lineId_)
SIM_LOCKED_ACCESSORS(BaseStation, const std::string&, StateWord, state_)
SIM_LOCKED_GETTER(BaseStation, int, BoundSubscriber, boundSubscriber_)
SIM_LOCKED_ACCESSORS(BaseStation, int, LedMode, ledMode_)
SIM_LOCKED_ACCESSORS(BaseStation, int, VideoInput, videoInput_)
SIM_LOCKED_GETTER(BaseStation, bool, VideoOutputOn, videoOn_)
SIM_LOCKED_GETTER(BaseStation, int, VideoAttenuation, attenuation_)
SIM_LOCKED_GETTER(BaseStation, long, VideoFrequencyKhz, videoFrequency_)
SIM_LOCKED_GETTER(BaseStation, std::string, VideoPassword, videoPassword_)
SIM_LOCKED_SETTER(BaseStation, SetBindingDelay, std::chrono::milliseconds, bindingDelay_)
SIM_LOCKED_SETTER(BaseStation, SetCallDuration, std::chrono::milliseconds, callDuration_)
SIM_LOCKED_SETTER(BaseStation, SetVideoTelemetryText, const std::string&, videoText_)

void BaseStation::SetBand(const std::string& fminKhz, const std::string& fmaxKhz) {
    std::lock_guard lock(mutex_);
    fmin_ = fminKhz;
    fmax_ = fmaxKhz;
}

void BaseStation::SetPowerLevels(int base, int subscriber) {
    std::lock_guard lock(mutex_);
    basePower_ = base;
    subscriberPower_ = subscriber;
}

std::string BaseStation::EffectiveState(Clock::time_point now) const {
    if (state_ == "MST_ON" && now - onSince_ < callDuration_)
        return "MST_CALL_AB";
    return state_;
}

void BaseStation::SetPacketCounts(int tx, int rx) {
    std::lock_guard lock(mutex_);
    fixedTx_ = tx;
    fixedRx_ = rx;
}

void BaseStation::SetPacketVariation(int spread) {
    std::lock_guard lock(mutex_);
    variation_ = spread < 0 ? 0 : spread;
}

void BaseStation::SetSignalCodes(int baseCode, int subscriberCode) {
    std::lock_guard lock(mutex_);
    baseCode_ = baseCode;
    subscriberCode_ = subscriberCode;
}

void BaseStation::SetVideoBits(bool master, bool subscriber) {
    std::lock_guard lock(mutex_);
    masterVideo_ = master;
    subscriberVideo_ = subscriber;
}

void BaseStation::SetSubscriberTelemetry(int voltageTenths, int temperature) {
    std::lock_guard lock(mutex_);
    subscriberVoltage_ = voltageTenths;
    subscriberTemperature_ = temperature;
}

void BaseStation::SetBaseTelemetry(int voltageTenths, int temperature) {
    std::lock_guard lock(mutex_);
    baseVoltage_ = voltageTenths;
    baseTemperature_ = temperature;
}

void BaseStation::SetChannelRow(int row, const ChannelRow& channels) {
    std::lock_guard lock(mutex_);
    if (row >= kServiceRow && row < kWorkingRows)
        Row(row) = channels;
}

ChannelRow BaseStation::ChannelRowAt(int row) const {
    std::lock_guard lock(mutex_);
    if (row == kServiceRow)
        return service_;
    if (row >= 0 && row < kWorkingRows)
        return working_[static_cast<std::size_t>(row)];
    return ChannelRow{};
}

void BaseStation::SetChannelLevels(const std::array<std::uint8_t, 128>& levels) {
    std::lock_guard lock(mutex_);
    levels_ = levels;
}

void BaseStation::SetReadbackCorruption(int row, int index) {
    std::lock_guard lock(mutex_);
    corruptRow_ = row;
    corruptIndex_ = index;
}

void BaseStation::ClearReadbackCorruption() {
    std::lock_guard lock(mutex_);
    corruptRow_ = -2;
    corruptIndex_ = -1;
}

ChannelRow& BaseStation::Row(int row) {
    return row == kServiceRow ? service_ : working_[static_cast<std::size_t>(row)];
}

std::string BaseStation::RowBytes(int row) const {
    ChannelRow channels = row == kServiceRow ? service_ : working_[static_cast<std::size_t>(row)];
    if (row == corruptRow_ && corruptIndex_ >= 0 && corruptIndex_ < 64)
        channels[static_cast<std::size_t>(corruptIndex_)] ^= 0x0101;
    std::string out;
    AppendChannels(&out, channels);
    return out;
}

std::string BaseStation::QualityLine(Clock::time_point now) {
    const bool on = EffectiveState(now) == "MST_ON";
    int tx = fixedTx_;
    int rx = fixedRx_;
    if (tx < 0 || rx < 0) {
        const int nominal = on ? NominalPackets(rate_) : 251;
        int drop = 0;
        if (variation_ > 0 && nominal != 251) {
            random_ = random_ * 1103515245u + 12345u;
            drop = static_cast<int>((random_ >> 16) % static_cast<unsigned>(variation_ + 1));
        }
        if (tx < 0)
            tx = nominal - drop;
        if (rx < 0)
            rx = nominal - drop;
    }
    return "TRx:" + std::to_string(tx) + " Rx:" + std::to_string(rx) +
           " MRSSI=" + Padded(on ? baseCode_ : 0, 3) +
           " ARSSI=" + Padded(on ? subscriberCode_ : 0, 3) + " MUS " + (masterVideo_ ? "1" : "0") +
           " AUS " + (subscriberVideo_ ? "1" : "0") + "\r\n";
}

std::string BaseStation::SubscriberTelemetryLine() const {
    std::string line = "ABN Vpow:" + std::to_string(subscriberVoltage_) +
                       "; Temper:" + Padded(subscriberTemperature_, 3);
    if (firmware_ >= 4) {
        std::string text = videoText_;
        if (text.empty())
            text = std::string("TX:") + (videoOn_ ? "ON" : "OFF") +
                   " F=" + std::to_string(videoFrequency_) + " ATT=" + Padded(attenuation_, 3);
        line += " S:" + text + " L:" + std::to_string(ledMode_) +
                " VLINP:" + std::to_string(videoInput_);
    }
    return line + "\r\n";
}

std::string BaseStation::RespondBinary(const std::string& command) {
    const std::string name = command.substr(0, 9);
    if (name == "SET_SERV:") {
        if (command[9] != '0')
            return kErr;
        service_ = ChannelsFrom(command, 10);
        return "SERV:OK\r\n";
    }
    if (name == "SET_WORK:") {
        const int row = static_cast<unsigned char>(command[9]);
        if (row >= kWorkingRows)
            return kErr;
        working_[static_cast<std::size_t>(row)] = ChannelsFrom(command, 10);
        return "WORK:OK\r\n";
    }
    if (name == "GET_SERV:")
        return "SERV" + RowBytes(kServiceRow) + "\r\n";
    if (name == "GET_WORK:") {
        const int row = static_cast<unsigned char>(command[9]);
        if (row >= kWorkingRows)
            return kErr;
        return "WORK" + std::string(1, command[9]) + RowBytes(row) + "\r\n";
    }
    // Channel levels: 9 header bytes, then one byte of each series per channel.
    return "RSSI_LEV:" + std::string(levels_.begin(), levels_.end()) + "\r\n";
}

std::string BaseStation::RespondVideo(const std::string& command) {
    std::string arg;
    if (SplitPrefix(command, "VL_SET_TX_GAIN:", &arg)) {
        const auto on = SingleDigit(arg, 0, 1);
        if (!on)
            return kErr;
        videoOn_ = *on == 1;
        return "OK TX_GAIN\r\n";
    }
    if (SplitPrefix(command, "VL_SET_DELTA_GAIN:", &arg)) {
        const auto value = DigitsValue(arg, 3);
        if (arg.size() != 3 || !value || *value > 120)
            return kErr;
        attenuation_ = static_cast<int>(*value);
        return "OK DELTA_GAIN\r\n";
    }
    if (SplitPrefix(command, "VL_SET_VIN:", &arg)) {
        const auto input = SingleDigit(arg, 0, 2);
        if (!input)
            return kErr;
        videoInput_ = *input;
        return "OK VIN\r\n";
    }
    if (SplitPrefix(command, "VL_SET_FREQ:", &arg)) {
        const auto khz = DigitsValue(arg, 7);
        if (!khz || *khz < 100000 || *khz > 6000000)
            return kErr;
        videoFrequency_ = *khz;
        return "OK FREQ\r\n";
    }
    if (command == "VL_GET_FREQ")
        return "FREQ:" + std::to_string(videoFrequency_) + "\r\n";
    if (SplitPrefix(command, "VL_PASW:", &arg)) {
        if (arg.size() != 6 || !IsDigits(arg, 6))
            return kErr;
        videoPassword_ = arg;
        return "OK PASW\r\n";
    }
    return kErr;
}

std::string BaseStation::Respond(const std::string& command, Clock::time_point now) {
    if (IsBinaryCommand(command))
        return RespondBinary(command);
    if (command.rfind("VL_", 0) == 0)
        return RespondVideo(command);

    std::string arg;
    if (command == "GET_TYPE")
        return IdentityText() + "\r\n";
    if (command == "GET_POW_MST")
        return "MST POW:" + std::to_string(basePower_) + "\r\n";
    if (command == "GET_POW_ABN")
        return "ABN POW:" + std::to_string(subscriberPower_) + "\r\n";
    if (command == "GET_RATE")
        return "RATE:" + std::to_string(rate_) + "\r\n";
    if (command == "GET_SER_NUMB")
        return "NUM:" + serial_ + "\r\n";
    if (command == "GET_VERS")
        return "Vers:" + Padded(firmware_, 3) + " FMIN:" + fmin_ + " FMAX:" + fmax_ + "\r\n";
    if (command == "GET_SKP")
        return "MST:" + std::to_string(skp_) + "\r\n";
    if (command == "GET_US" || command == "GET_US:")
        return "MST:" + uartSpeed_ + "\r\n";
    if (command == "GET_TEMPER_THRESHOLD")
        return "TEMPER_THRESHOLD:" + threshold_ + "\r\n";
    if (command == "GET_STATE")
        return EffectiveState(now) + "\r\n";
    if (command == "GET_QVOL_PACK")
        return QualityLine(now);
    if (command == "GET_TELEMETRY_ABN")
        return SubscriberTelemetryLine();
    if (command == "GET_TELEMETRY_BASE")
        return "MST Vpow:" + std::to_string(baseVoltage_) +
               "; Temper:" + Padded(baseTemperature_, 3) + "\r\n";
    if (command == "GET_NUM_ABN")
        return "NUM_ABN:" + Padded(activeSubscriber_, 2) + "\r\n";
    if (command == "GET_ANT")
        return "ANT:" + std::to_string(antenna_) + "\r\n";
    if (command == "GET_ID")
        return "ID:" + lineId_ + "\r\n";
    if (command == "GET_RSSI:0") {
        std::string line = "RSSI:";
        for (std::size_t i = 0; i < levels_.size(); i += 2)
            line += (i ? "," : "") + Padded(levels_[i], 3);
        return line + "\r\n";
    }
    if (command == "ON_WORK") {
        state_ = "MST_ON";
        onSince_ = now;
        return "ON_WORK:OK\r\n";
    }
    if (command == "OFF_WORK") {
        state_ = "MST_OFF";
        binding_ = false;
        return "OFF_WORK:OK\r\n";
    }
    if (SplitPrefix(command, "PRG_ABN:0", &arg)) {
        const auto number = SingleDigit(arg, 1, 8);
        if (!number)
            return kErr;
        binding_ = true;
        bindingNumber_ = *number;
        bindingStart_ = now;
        state_ = "MST_PRG_ABN";
        return "PRG_ABN:START\r\n";
    }
    if (command == "GET_PRG_ABN") {
        if (!binding_)
            return "PRG_ABN:IDLE\r\n";
        if (now - bindingStart_ < bindingDelay_)
            return "PRG_ABN:WAIT\r\n";
        boundSubscriber_ = bindingNumber_;
        return "PRG_ABN:END,OK\r\n";
    }
    if (command == "END_PRG_ABN") {
        binding_ = false;
        if (state_ == "MST_PRG_ABN")
            state_ = "MST_OFF";
        return "END_PRG_ABN:OK\r\n";
    }
    if (const auto stored = ApplyDigitSetting(command, {{"SET_POW_MST:", 0, 7, &basePower_},
                                                        {"SET_POW_ABN:", 0, 7, &subscriberPower_},
                                                        {"SET_NUM_ABN:0", 1, 8, &activeSubscriber_},
                                                        {"SET_ANT:", 1, 2, &antenna_},
                                                        {"STATE_LED:", 0, 1, &ledMode_}}))
        return *stored ? kOk : kErr;
    if (SplitPrefix(command, "SET_RATE:", &arg)) {
        if (arg != "142" && arg != "95" && arg != "56")
            return kErr;
        rate_ = std::stoi(arg);
        return kOk;
    }
    if (SplitPrefix(command, "SET_CNTRL:", &arg) || SplitPrefix(command, "SET_CNTRL_ANT:", &arg)) {
        if (arg != "USB" && arg != "MAN")
            return kErr;
        (command.rfind("SET_CNTRL_ANT:", 0) == 0 ? antennaControl_ : controlMode_) = arg;
        return kOk;
    }
    if (SplitPrefix(command, "SET_TEMPER_THRESHOLD:", &arg)) {
        if (!IsDigits(arg, 3))
            return kErr;
        threshold_ = arg;
        return kOk;
    }
    if (SplitPrefix(command, "SET_SKP:", &arg)) {
        const auto skp = DigitsValue(arg, 3);
        if (!skp)
            return kErr;
        skp_ = static_cast<int>(*skp);
        return kOk;
    }
    if (SplitPrefix(command, "SET_US:", &arg)) {
        const auto speed = UartSpeedArgument(arg);
        if (!speed)
            return kErr;
        uartSpeed_ = *speed;
        return kOk;
    }
    if (SplitPrefix(command, "SET_ID:", &arg)) {
        if (arg.size() != 8 || arg.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
            return kErr;
        lineId_ = arg;
        return kOk;
    }
    if (command.rfind("SND_COMM:", 0) == 0 || command == "ST_SND_COM")
        return kOk;
    return kErr;
}

} // namespace sim
