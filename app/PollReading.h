#pragma once
// What one poll tick reads from the base station, as plain values: the texts and choices the
// main window shows, built from the replies without widgets. A reply field that is not a number
// ends the reading there: the fields before it are kept (they are shown) and the conversion
// error is kept to end the tick after them.

#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

#include <QColor>
#include <QString>

#include <optional>
#include <string>

namespace app {

// The first conversion error of a reading, if any.
struct ReadingError {
    std::optional<orv::ConversionError> error;

    // Runs one conversion step unless an earlier one failed.
    template <typename Step> void Run(Step&& step) {
        if (error)
            return;
        try {
            step();
        } catch (const orv::ConversionError& e) {
            error = e;
        }
    }
    void ThrowIfAny() const {
        if (error)
            throw *error;
    }
};

// A GET_STATE reply. Anything but "MST_ON" ends the tick's reading of link quality and the
// subscriber's telemetry.
struct StateReading {
    bool on = false;
    // The text and colour of the state line (none for an unknown state or "MST_ON", which
    // keeps the line's text and turns it black).
    std::optional<QString> text;
    QColor colour = Qt::black;
    // The quality and subscriber figures go back to "0 %", "-125 dBm" and "N/A".
    bool resetTelemetry = false;
};
StateReading ReadState(const std::string& reply);

// A GET_QVOL_PACK reply, for the checked rate button (1..3, 0 for none).
struct QualityReading {
    // "!!!" when the reply lacks one of its markers; nothing else is shown then.
    QString stateText;
    bool complete = false;
    std::optional<QString> transmitted; // "N %" (no text when the rate gives no divisor)
    std::optional<QString> received;
    std::optional<QString> baseLevel; // "N dBm"
    std::optional<QString> subscriberLevel;
    // The same figures as numbers (a stream without a figure reads 0 %).
    std::optional<long long> transmittedPercent;
    std::optional<long long> receivedPercent;
    std::optional<int> baseLevelDbm;
    std::optional<int> subscriberLevelDbm;
    orv::BitReport mus = orv::BitReport::Missing;
    orv::BitReport aus = orv::BitReport::Missing;
    ReadingError failure;
};
QualityReading ReadQuality(const std::string& reply, int rateButton);

// A GET_TELEMETRY_ABN reply; empty when it lacks its markers.
struct SubscriberTelemetry {
    int voltage = 0; // tenths of a volt
    std::optional<int> temperature;
    // Firmware 4 on: the video telemetry text, the LED mode (0 on, 1 off) and the video input
    // (0 auto, 1 CVBS, 2 HDMI, 3 no input).
    std::optional<QString> videoText;
    std::optional<int> ledMode;
    std::optional<int> videoInput;
    ReadingError failure;
};
std::optional<SubscriberTelemetry> ReadSubscriberTelemetry(const std::string& reply,
                                                           int firmwareVersion);

// A GET_TELEMETRY_BASE reply; empty when it lacks its markers.
struct BaseTelemetry {
    int voltage = 0;
    std::optional<int> temperature;
    ReadingError failure;
};
std::optional<BaseTelemetry> ReadBaseTelemetry(const std::string& reply);

// Status panel 2: "Vmst - 12.3 V;   Vslv - N/A". A base voltage not read in this tick shows
// "N/A"; a subscriber voltage outside 1..499 too.
QString VoltagePanelText(std::optional<int> baseVoltage, std::optional<int> subscriberVoltage);

} // namespace app
