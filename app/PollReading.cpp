/*
 * Turns base station replies into plain values, texts and colours ready to be shown. A reader
 * first checks the reply as a whole, by its state word or its markers, and returns early when
 * there is nothing further to read. The remaining fields then go one at a time through
 * ReadingError::Run, so the first conversion error skips the later steps while the values already
 * stored are returned beside it. No state is kept between calls.
 */
#include "app/PollReading.h"

#include "protocol/QualityFigures.h"

namespace app {

namespace {

struct StateRow {
    orv::BaseState state;
    const char* text;
    Qt::GlobalColor colour;
    bool resetTelemetry;
};

// On has no row because ReadState returns before the search. The texts are UTF-8 and are decoded
// as such there.
const StateRow kStateRows[] = {
    {orv::BaseState::Off, "Зв'язок вимкнено", Qt::red, true},
    {orv::BaseState::CallingSubscriber, "Виклик абонента", Qt::blue, true},
    {orv::BaseState::ProgrammingSubscriber, "Програмування абонента", Qt::darkGreen, false},
    {orv::BaseState::MemoryError, "Помилка FRAM", Qt::red, false},
    {orv::BaseState::NotTuned, "База не налагоджена", Qt::red, false},
    {orv::BaseState::HighVoltage, "Перевищена напруга живлення вихідного каскаду", Qt::red, false},
};

QString Volts(int tenths) {
    return QString::fromStdString(orv::FormatReal(tenths * 0.1)) + QStringLiteral(" V");
}

} // namespace

StateReading ReadState(const std::string& reply) {
    StateReading reading;
    const orv::BaseState state = orv::StateWord(reply);
    if (state == orv::BaseState::On) {
        reading.on = true;
        return reading;
    }
    // The loop does not stop at a match, so if a state had two rows the later one would win. A
    // state without a row leaves the defaults: no text, black, no reset.
    for (const StateRow& row : kStateRows) {
        if (row.state != state)
            continue;
        reading.text = QString::fromUtf8(row.text);
        reading.colour = row.colour;
        reading.resetTelemetry = row.resetTelemetry;
    }
    return reading;
}

QualityReading ReadQuality(const std::string& reply, int rateButton) {
    QualityReading reading;
    const std::optional<orv::QualityReply> quality = orv::ParseQualityReply(reply);
    // This early return leaves failure empty as well, so a caller has to look at complete to tell
    // it from a full reading.
    if (!quality) {
        reading.stateText = QStringLiteral("!!!");
        return reading;
    }
    reading.complete = true;
    reading.stateText = orv::FromCp1251(reply);
    auto stream = [&](const std::string& countText, std::optional<QString>& text,
                      std::optional<long long>& percent) {
        const int packets = orv::TextToInt(std::string_view(countText));
        // Tested before the divisor, so a stream without a figure reads "0 %" even with rate
        // button 0. With a figure but no divisor, text and number both stay empty.
        if (packets == orv::kNoPacketFigure) {
            percent = 0;
        } else if (const int n = orv::QualityDivisor(rateButton); n > 0) {
            percent = orv::StreamQualityPercent(packets, n);
        } else {
            return;
        }
        text = QString::number(*percent) + QStringLiteral(" %");
    };
    auto level = [](const std::string& codeText, std::optional<QString>& text,
                    std::optional<int>& dbm) {
        dbm = orv::SignalLevelDbm(orv::TextToInt(std::string_view(codeText)));
        text = QString::number(*dbm) + QStringLiteral(" dBm");
    };
    // The order of these steps decides what survives: if the received count is not a number, the
    // transmitted figure is kept and both levels stay empty.
    ReadingError& failure = reading.failure;
    failure.Run(
        [&] { stream(quality->transmitted, reading.transmitted, reading.transmittedPercent); });
    failure.Run([&] { stream(quality->received, reading.received, reading.receivedPercent); });
    failure.Run([&] { level(quality->baseRssi, reading.baseLevel, reading.baseLevelDbm); });
    failure.Run([&] {
        level(quality->subscriberRssi, reading.subscriberLevel, reading.subscriberLevelDbm);
    });
    // One bad figure leaves both bits Missing, even though the reply was split successfully.
    if (!failure.error) {
        reading.mus = quality->mus;
        reading.aus = quality->aus;
    }
    return reading;
}

std::optional<SubscriberTelemetry> ReadSubscriberTelemetry(const std::string& reply,
                                                           int firmwareVersion) {
    if (!orv::HasTelemetry(reply, orv::kAbnVpowMarker))
        return std::nullopt;
    SubscriberTelemetry reading;
    // The voltage is not shown by itself: without it the reading has nothing to show.
    reading.voltage = orv::TelemetryVoltage(reply, orv::kAbnVpowMarker);
    ReadingError& failure = reading.failure;
    failure.Run([&] { reading.temperature = orv::Temperature(reply); });
    // Older firmware leaves the three video and LED fields empty; a temperature error still
    // travels in failure.
    if (firmwareVersion < 4)
        return reading;
    failure.Run([&] { reading.videoText = orv::FromCp1251(orv::VideoTelemetryText(reply)); });
    failure.Run([&] { reading.ledMode = orv::SubscriberLedMode(reply); });
    failure.Run([&] { reading.videoInput = orv::SubscriberVideoInput(reply); });
    return reading;
}

std::optional<BaseTelemetry> ReadBaseTelemetry(const std::string& reply) {
    if (!orv::HasTelemetry(reply, orv::kMstVpowMarker))
        return std::nullopt;
    BaseTelemetry reading;
    // Read outside Run: a conversion error here leaves the function as an exception, while a bad
    // temperature still returns the voltage.
    reading.voltage = orv::TelemetryVoltage(reply, orv::kMstVpowMarker);
    reading.failure.Run([&] { reading.temperature = orv::Temperature(reply); });
    return reading;
}

QString VoltagePanelText(std::optional<int> baseVoltage, std::optional<int> subscriberVoltage) {
    // Only a missing base voltage gives "N/A"; a value of 0 is formatted like another. The
    // subscriber's 0 or 500 gives "N/A", while 499 is formatted from 49.9.
    const QString base = baseVoltage ? Volts(*baseVoltage) : QStringLiteral("N/A");
    const QString subscriber =
        subscriberVoltage && *subscriberVoltage >= 1 && *subscriberVoltage <= 499
            ? Volts(*subscriberVoltage)
            : QStringLiteral("N/A");
    return QStringLiteral("Vmst - ") + base + QStringLiteral(";   Vslv - ") + subscriber;
}

} // namespace app
