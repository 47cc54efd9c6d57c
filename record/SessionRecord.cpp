/*
 * Writes exchanges, pane lines and tick figures to a pair of files between Start and Stop. Each
 * event method takes the lock, checks running_ and turns its data into one line, which Write
 * appends; a failed append goes through StopOnFailure, which ends the session and emits Failed.
 * The lock is recursive because Start and the failure path call Stop while already holding it.
 */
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
    const std::lock_guard lock(mutex_);
    Stop();
    const QDir folder(folder_);
    // Names already taken (an earlier session of the same second, or anything an attacker put
    // there) are passed over, never opened.
    for (int number = 1; number <= kNamesPerSecond; ++number) {
        // Both files take the same number: if number 1 is free for the log but taken for the
        // telemetry, the log is discarded and number 2 is tried for both.
        const AppendFile::Made log =
            log_.Create(folder.filePath(SessionLogName(start, number)), SessionLogHeader());
        if (log == AppendFile::Made::Taken)
            continue;
        if (log == AppendFile::Made::Failed) {
            StopOnFailure(log_);
            return false;
        }
        const AppendFile::Made telemetry =
            telemetry_.Create(folder.filePath(TelemetryName(start, number)), TelemetryHeader());
        if (telemetry == AppendFile::Made::Taken) {
            log_.Discard();
            continue;
        }
        if (telemetry == AppendFile::Made::Failed) {
            log_.Discard();
            StopOnFailure(telemetry_);
            return false;
        }
        // Set only once both files are made, so no event is written to half a pair.
        running_ = true;
        return true;
    }
    StopOnFailure(log_, QStringLiteral("усі імена цієї секунди зайняті"));
    return false;
}

void SessionRecord::Stop() {
    const std::lock_guard lock(mutex_);
    running_ = false;
    log_.Close();
    telemetry_.Close();
}

void SessionRecord::Sent(const orv::PortHandle& port, std::string_view bytes) {
    const std::lock_guard lock(mutex_);
    if (running_)
        Write(log_, RequestLine(times_.Now(), DeviceOf(port), port.number, bytes));
}

void SessionRecord::NotSent(const orv::PortHandle& port, std::string_view bytes, int written) {
    const std::lock_guard lock(mutex_);
    if (running_)
        Write(log_, NotSentLine(times_.Now(), DeviceOf(port), port.number, bytes, written));
}

void SessionRecord::Received(const orv::PortHandle& port, orv::ExchangeResult result,
                             std::string_view text) {
    const std::lock_guard lock(mutex_);
    if (running_)
        Write(log_, ReplyLine(times_.Now(), DeviceOf(port), port.number, result, text));
}

void SessionRecord::PaneLine(const orv::LogLine& line) {
    const std::lock_guard lock(mutex_);
    if (running_ && !line.text.isEmpty())
        Write(log_, record::PaneLine(times_.Now(), ColourWord(line.style.colour), line.text));
}

void SessionRecord::Tick(const plot::TickFigures& figures) {
    const std::lock_guard lock(mutex_);
    // The row carries the tick's own time, not the moment of writing.
    if (running_)
        Write(telemetry_, TelemetryRow(times_.At(figures.timeMs), figures));
}

void SessionRecord::Write(AppendFile& file, const QByteArray& line) {
    // The failure clears running_, so later events return without writing and Failed is not
    // repeated.
    if (!file.Write(line))
        StopOnFailure(file);
}

void SessionRecord::StopOnFailure(const AppendFile& file, const QString& why) {
    // Name and reason are read before Stop closes the files, and Failed is emitted with the
    // caller's lock still held.
    const QString name = QDir(folder_).relativeFilePath(file.FileName());
    const QString reason = why.isEmpty() ? file.ErrorText() : why;
    Stop();
    emit Failed(
        QStringLiteral("Запис у файл %1 не вдався (%2): журнал сесії зупинено.").arg(name, reason));
}

// Compares addresses, not port numbers: a port that is none of the console's own falls back to its
// owner text, then to "port".
const char* SessionRecord::DeviceOf(const orv::PortHandle& port) const {
    for (const orv::Device device : orv::kDevices)
        if (&port == &console_.Link(device).Port())
            return orv::DeviceKey(device);
    return port.owner != nullptr ? port.owner : "port";
}

} // namespace record
