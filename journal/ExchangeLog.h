#pragma once
// The exchange log: an append-only list of lines, each carrying the style that was current
// when it was appended. The main window's pane renders it; every window logs into it.
// A device link's job logs from its own thread: its calls are posted to the log's thread and
// take effect there, in the order they were made.

#include <QObject>
#include <QString>

#include <atomic>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace orv {

enum class LogColour { Black, Green, Red };

struct LogStyle {
    LogColour colour = LogColour::Black;
    bool bold = false;
    int size = 8; // points

    bool operator==(const LogStyle&) const = default;
};

struct LogLine {
    QString text; // may itself hold line feeds
    LogStyle style;
};

class ExchangeLog : public QObject {
    Q_OBJECT
public:
    explicit ExchangeLog(QObject* parent = nullptr) : QObject(parent) {}

    // Empties the log; the current style is kept.
    void ClearLog();
    void AppendLogLine(const QString& text);
    // Device text (Windows-1251 bytes).
    void AppendLogLine(std::string_view deviceText);
    void AppendLogLine(const char* text) { AppendLogLine(QString::fromUtf8(text)); }
    // Changes the given attributes of the current style. Bold can only be added.
    void SetLogStyle(std::optional<LogColour> colour, bool addBold = false,
                     std::optional<int> size = std::nullopt);

    // Only on the log's own thread.
    const LogStyle& CurrentStyle() const { return style_; }
    const std::vector<LogLine>& Lines() const { return lines_; }

signals:
    void Cleared();
    void LineAppended(const orv::LogLine& line);

private:
    // True off the log's thread (the call is to be posted). On it, the calls posted before are
    // made first, so that the lines keep the order they were given in.
    bool Elsewhere();
    template <typename Call> void Post(Call call);
    void Clear();
    void Append(const QString& text);
    void SetStyle(std::optional<LogColour> colour, bool addBold, std::optional<int> size);

    std::vector<LogLine> lines_;
    LogStyle style_;
    std::atomic<int> posted_{0}; // calls posted from other threads and not made yet
};

// Appends lines in red; the colour is as it was afterwards. On the log's own thread.
void AppendInRed(ExchangeLog& log, std::initializer_list<QString> lines);

} // namespace orv
