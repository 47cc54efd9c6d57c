// Every reply parser of the link and of the poll, and the table read-back decoding, on arbitrary
// bytes: a reply may be short, long, binary or lack its markers. Conversion errors (and the
// demodulator fields' missing commas) are how the parsers refuse a reply; anything else is a fault.

#include "app/PollReading.h"

#include "protocol/QualityFigures.h"
#include "protocol/ReplyFields.h"
#include "protocol/TablePackets.h"
#include "protocol/TextHelpers.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace {

template <typename Parse> void Try(Parse&& parse) {
    try {
        parse();
    } catch (const orv::ConversionError&) {
    } catch (const std::out_of_range&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    Try([&] { orv::PowerLevel(reply, orv::kMstPowMarker); });
    Try([&] { orv::RateButton(reply); });
    Try([&] { orv::SerialNumber(reply); });
    Try([&] { orv::SubscriberSerialNumber(reply); });
    Try([&] { orv::TextToInt(std::string_view(orv::FirmwareText(reply))); });
    Try([&] { orv::BandMHz(reply); });
    Try([&] { orv::SkpValue(reply); });
    Try([&] { orv::UartSpeedIndex(orv::TextAfterToCr(reply, orv::kBaseValueMarker)); });
    Try([&] { orv::NeedsTemperThreshold(reply); });
    Try([&] { orv::ModulatorGainDb(reply); });
    Try([&] { orv::GuardIntervalIndex(reply); });
    Try([&] { orv::CodeRateIndex(reply); });
    Try([&] { orv::ConstellationIndex(reply); });
    Try([&] { orv::BandwidthText(reply); });
    Try([&] { orv::DemodFrequencyHz(reply); });
    Try([&] { orv::DemodBandwidthHz(reply); });
    Try([&] { orv::DemodThirdField(reply); });
    Try([&] { orv::VideoStandardIndex(orv::DemodCvbsText(reply)); });
    Try([&] { orv::DemodAesText(reply); });
    Try([&] { orv::DemodIpText(reply); });
    Try([&] { orv::ParseDecimal(reply); });
    Try([&] { orv::FromCp1251(orv::EscapeControlBytes(reply)); });

    const std::span<const std::uint8_t> bytes(data, size);
    orv::DecodeServiceReadback(bytes);
    orv::DecodeWorkingReadback(bytes);

    Try([&] { app::ReadState(reply); });
    for (int rate = 0; rate <= 3; ++rate)
        Try([&] { app::ReadQuality(reply, rate); });
    Try([&] { app::ReadSubscriberTelemetry(reply, 4); });
    Try([&] { app::ReadSubscriberTelemetry(reply, 3); });
    Try([&] { app::ReadBaseTelemetry(reply); });
    return 0;
}
