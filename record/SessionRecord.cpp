#include "record/SessionRecord.h"

#include "record/RecordLines.h"

#include <QDir>

namespace record {

namespace {

std::string_view ColourWord(orv::LogColour colour) {
    switch (colour) {
    case orv::LogColour::Green:
        return "ok";
    case orv::LogColour::Red:
        return "error";
    default:
        return "info";
    }
}

} // namespace

bool SessionRecord::Start(const QDateTime& start) {
    Stop();
    const QDir folder(folder_);
    if (!log_.Open(folder.filePath(SessionLogName(start)), SessionLogHeader())) {
        StopOnFailure(log_);
        return false;
    }
    if (!telemetry_.Open(folder.filePath(TelemetryName(start)), TelemetryHeader())) {
        StopOnFailure(telemetry_);
        return false;
    }
    running_ = true;
    return true;
}

void SessionRecord::Stop() {
    running_ = false;
    log_.Close();
    telemetry_.Close();
}

void SessionRecord::Sent(const orv::PortHandle& port, std::string_view bytes) {
    if (running_)
        Write(log_, RequestLine(times_.Now(), DeviceOf(port), port.number, bytes));
}

void SessionRecord::Received(const orv::PortHandle& port, orv::ExchangeResult result,
                             std::string_view text) {
    if (running_)
        Write(log_, ReplyLine(times_.Now(), DeviceOf(port), port.number, result, text));
}

void SessionRecord::PaneLine(const orv::LogLine& line) {
    if (running_ && !line.text.isEmpty())
        Write(log_, record::PaneLine(times_.Now(), ColourWord(line.style.colour), line.text));
}

void SessionRecord::Tick(const plot::TickFigures& figures) {
    if (running_)
        Write(telemetry_, TelemetryRow(times_.At(figures.timeMs), figures));
}

void SessionRecord::Write(AppendFile& file, const QByteArray& line) {
    if (!file.Write(line))
        StopOnFailure(file);
}

void SessionRecord::StopOnFailure(const AppendFile& file) {
    const QString name = QDir(folder_).relativeFilePath(file.FileName());
    const QString reason = file.ErrorText();
    Stop();
    emit Failed(
        QStringLiteral("Запис у файл %1 не вдався (%2): журнал сесії зупинено.").arg(name, reason));
}

const char* SessionRecord::DeviceOf(const orv::PortHandle& port) const {
    if (&port == &console_.base.Port())
        return "base";
    if (&port == &console_.SubscriberPort)
        return "subscriber";
    if (&port == &console_.DemodulatorPort)
        return "demodulator";
    return "port";
}

} // namespace record
