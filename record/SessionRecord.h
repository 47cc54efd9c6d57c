#pragma once
// The session record the operator switches on with the main window's "Logfile" box: while it
// runs, every exchange with every device (told by the ports' tap), every non-empty line of the
// log pane and every poll tick's figures go to two files under the working folder's Logs/
// (RecordLines.h has their lines). Each line is written as it happens. The first write that fails
// stops the record: Failed says why, once, and the console goes on without it.
// The exchanges are told on the device links' threads, the rest on the window's: one lock keeps
// each line whole and the files' state in one piece.

#include "record/AppendFile.h"
#include "record/RecordLines.h"

#include "plot/TickFigures.h"

#include "console/Console.h"
#include "journal/ExchangeLog.h"
#include "link/ExchangeTap.h"

#include <QDateTime>
#include <QDir>
#include <QObject>
#include <QString>

#include <mutex>

namespace record {

class SessionRecord : public QObject, public orv::ExchangeTap {
    Q_OBJECT
public:
    // console: the device of an exchange is named by the console's port it went through.
    // folder: where Logs/ is made (the working folder).
    SessionRecord(const orv::Console& console, QString folder)
        : console_(console), folder_(std::move(folder)) {}

    // How many pairs of files one second may begin.
    static constexpr int kNamesPerSecond = 100;

    // Starts a session with two new files named for start (a running one ends first), the
    // first pair of names that nothing holds yet. False when a file could not be made; Failed
    // has been emitted then.
    bool Start(const QDateTime& start = QDateTime::currentDateTime());
    void Stop();
    bool Running() const {
        const std::lock_guard lock(mutex_);
        return running_;
    }

    // The folder the session files go to (it may not exist yet).
    QString LogsFolder() const { return QDir(folder_).filePath(LogsFolderName()); }
    // The files of the running or last session.
    QString SessionLogPath() const { return log_.FileName(); }
    QString TelemetryPath() const { return telemetry_.FileName(); }

    void Sent(const orv::PortHandle& port, std::string_view bytes) override;
    void NotSent(const orv::PortHandle& port, std::string_view bytes, int written) override;
    void Received(const orv::PortHandle& port, orv::ExchangeResult result,
                  std::string_view text) override;
    // A line appended to the log pane (empty lines are spacing and are left out).
    void PaneLine(const orv::LogLine& line);
    // A poll tick's figures.
    void Tick(const plot::TickFigures& figures);

signals:
    // Writing failed and the record stopped; the text (Ukrainian) says which file and why.
    void Failed(const QString& text);

private:
    void Write(AppendFile& file, const QByteArray& line);
    // Stops and reports file's failure (why, when given, instead of its own reason).
    void StopOnFailure(const AppendFile& file, const QString& why = {});
    const char* DeviceOf(const orv::PortHandle& port) const;

    const orv::Console& console_;
    const QString folder_;
    AppendFile log_;
    AppendFile telemetry_;
    Timestamps times_;
    bool running_ = false;
    mutable std::recursive_mutex mutex_;
};

} // namespace record
