/*
 * Answers each underscore-terminated command from a handful of fields: queries format them, two
 * commands validate and change them, and whatever is not recognised gets an error line. Respond
 * runs with the device mutex already held, so it uses the fields directly; the generated accessors
 * lock that same mutex and must not be called from it.
 */
#include "sim/Demodulator.h"

#include <vector>

#include "sim/ArgumentText.h"
#include "sim/LockedAccessors.h"

namespace sim {

namespace {

FramerGrammar DemodulatorGrammar() {
    FramerGrammar grammar;
    // A line end also finishes a command, but Respond insists on a final underscore, so "ATGR"
    // sent with a newline is answered with ERR.
    grammar.terminators = "\n_";
    return grammar;
}

std::vector<std::string> SplitFields(const std::string& text) {
    // Starting with one empty field keeps empty pieces: "a,,b" gives three fields and an empty
    // text gives one.
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

} // namespace

Demodulator::Demodulator(std::string portDir, int comNumber)
    : Device(std::move(portDir), comNumber, DemodulatorGrammar(), "ATDRSHD1") {}

SIM_LOCKED_ACCESSORS(Demodulator, const std::string&, FrequencyKhz, frequency_)
SIM_LOCKED_ACCESSORS(Demodulator, const std::string&, BandwidthKhz, bandwidth_)
SIM_LOCKED_ACCESSORS(Demodulator, int, VideoStandard, standard_)
SIM_LOCKED_ACCESSORS(Demodulator, const std::string&, IpAddress, ip_)
SIM_LOCKED_ACCESSORS(Demodulator, const std::string&, Password, password_)

std::string Demodulator::Respond(const std::string& command, Clock::time_point) {
    if (command.empty() || command.back() != '_')
        return "ERR\r\n";
    const std::string body = command.substr(0, command.size() - 1);
    std::string arg;
    if (body == "ATDR")
        return IdentityText() + " OK\r\n";
    if (body == "ATGR")
        return "ATGR" + frequency_ + "," + bandwidth_ +
               ",0,aes:0,cvbs:" + std::to_string(standard_) + " OK\r\n";
    if (body == "ATGIP")
        return "ATGIP" + ip_ + " OK\r\n";
    if (SplitPrefix(body, "ATSR", &arg)) {
        const auto fields = SplitFields(arg);
        // All four fields are checked before the first assignment, so a refused command changes
        // nothing.
        if (fields.size() != 4 || !IsDecimal(fields[0]) || !IsDigits(fields[1], 5) ||
            fields[2] != "0" || !SingleDigit(fields[3], 0, 1))
            return "ATSR ERR\r\n";
        frequency_ = fields[0];
        bandwidth_ = fields[1];
        standard_ = fields[3][0] - '0';
        return "ATSR OK\r\n";
    }
    if (SplitPrefix(body, "ATSP", &arg)) {
        const auto fields = SplitFields(arg);
        if (fields.size() != 2 || fields[0] != fields[1] || fields[0].size() != 6 ||
            !IsDigits(fields[0], 6))
            return "ATSP ERR\r\n";
        password_ = fields[0];
        return "ATSP OK\r\n";
    }
    return "ERR\r\n";
}

} // namespace sim
