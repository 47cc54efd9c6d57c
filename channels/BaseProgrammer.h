#pragma once
// Loading the channel plan into the base station: stop transmission, send the line identifier,
// write the service row and the 16 working rows as binary packets, read them all back and
// compare. Also the two hidden service read-backs (tables, per-channel levels). Each runs as one
// job of the base link with a copy of what it needs; the plan and the levels take what was read
// once the job has ended. What the window shows goes through the programming's view.

#include "channels/ChannelLevels.h"
#include "channels/ChannelPlan.h"
#include "channels/PlanGenerator.h"
#include "channels/ProgrammingView.h"

#include "console/Console.h"
#include "link/Exchanges.h"

#include <QObject>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace channels {

class BaseProgrammer : public QObject {
    Q_OBJECT
public:
    static constexpr int kReplyLimit = 256;
    static constexpr int kServicePauseMs = 500;

    BaseProgrammer(orv::Console& console, ChannelPlan& plan, PlanGenerator& generator,
                   ChannelLevelData& levels, ProgrammingView& view)
        : console_(console), plan_(plan), generator_(generator), levels_(levels), view_(view) {}

    // SBSaveFromBaseClick: the programming run.
    void Program();
    // Button1Click: reads both tables back and lists them next to the plan.
    void ReadTables();
    // Button2Click: reads the per-channel levels and hands both series to the profile graph; the
    // status poll is held off meanwhile.
    void ReadChannelLevels();

signals:
    // The two series of 64 levels each, for the path profile graph.
    void ChannelLevelsRead(const std::vector<double>& first, const std::vector<double>& second);

private:
    // A programming run: what goes to the base, and what came back.
    struct Run {
        std::string lineId; // "SET_ID:..."
        ChannelPlan plan;   // the tables sent; their read-backs
        bool allAnswered = true;
    };
    // The run's exchanges, as a job of the base link: progress(value) shows the progress bar.
    void Write(Run& run, const std::function<void(int)>& progress);
    // The read-backs into the plan, compared with what was sent.
    void Verify(const Run& run);
    // The table read's exchanges, as a job of the base link: the read-backs go into plan, and
    // are listed next to its rows.
    void ReadAndList(ChannelPlan& plan);
    // The level read's exchanges, as a job of the base link: the levels read go into levels, and
    // are listed.
    void ReadAndList(ChannelLevelData& levels);
    // One binary request on the base port; a reply is what the read brought, no more.
    orv::Reply Send(std::span<const std::uint8_t> bytes);
    // Logs the reply of a table write: its text up to the first zero byte, or the failure.
    // True when the base answered.
    bool LogWriteReply(const orv::Reply& reply);
    // Logs a failed read of a hidden service button with the byte count of the run's last
    // successful read.
    void LogServiceFailure(int lastCount);

    orv::Console& console_;
    ChannelPlan& plan_;
    PlanGenerator& generator_;
    ChannelLevelData& levels_;
    ProgrammingView& view_;
};

} // namespace channels
