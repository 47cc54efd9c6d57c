/*
 * Writes the channel plan to the base station, reads it back and compares the two; it also reads
 * the stored tables or the channel levels on their own. Each operation starts by checking the
 * connection, then hands a job to the base link with its own copy of the data. The job does the
 * blocking exchanges and fills that copy, and the handler given with it takes the results into
 * plan_ or levels_. Programming and the level reading stop the status poll before their job and
 * deal with it again in the handler.
 */
#include "channels/BaseProgrammer.h"

#include "ui/Guarded.h"
#include "ui/RunThenShow.h"

#include "console/LoggedExchanges.h"
#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/TablePackets.h"
#include "protocol/TextHelpers.h"

namespace channels {

namespace {

// A view into the reply's own text, not a copy: the reply must outlive it. The callers keep the
// reply in the if statement that decodes it.
std::span<const std::uint8_t> Bytes(const orv::Reply& reply) {
    return {reinterpret_cast<const std::uint8_t*>(reply.text.data()), reply.text.size()};
}

QString PacketLine(int number) {
    return QStringLiteral("Пишемо пакет №:") + QString::number(number);
}

} // namespace

// Blocks until the reply or the kReplyLimit, so it is called from the jobs on the base link. It
// logs nothing; what to log is left to the caller.
orv::Reply BaseProgrammer::Send(std::span<const std::uint8_t> bytes) {
    return orv::BlockExchange(console_.base.Port(), bytes.data(), static_cast<int>(bytes.size()),
                              kReplyLimit);
}

// Success means that the exchange brought a reply; the reply's text is logged but not judged. The
// text is cut at its first zero byte, so "OK" followed by padding logs as "OK", and a text without
// a zero byte is logged whole.
bool BaseProgrammer::LogWriteReply(const orv::Reply& reply) {
    orv::ExchangeLog& log = console_.log;
    if (reply.Ok()) {
        log.AppendLogLine("Відповідь:");
        const std::string_view text(reply.text);
        log.AppendLogLine(text.substr(0, text.find('\0')));
    } else {
        log.AppendLogLine(orv::ExchangeFailureText(reply.result));
    }
    log.AppendLogLine(QString());
    return reply.Ok();
}

void BaseProgrammer::Program() {
    orv::ExchangeLog& log = console_.log;
    view_.ShowProgress(0);
    log.ClearLog();
    generator_.SettleAll();
    if (!console_.base.Connected()) {
        console_.dialogs.Message(
            QStringLiteral("Базова станція не підключена. Оновлення даних неможливо!!!"));
        return;
    }
    log.ClearLog();
    // The tables must be final before the run copies the plan below; a later change would not
    // reach the base in this run.
    if (!view_.KeepTable())
        generator_.Generate();
    log.AppendLogLine(QString());
    log.AppendLogLine(QString());

    // The run goes on the base link's thread with the plan as it stands now; the poll waits for
    // its end, and the read-backs come back into the plan.
    console_.base.SetRadioLinkOn(false);
    // Remembered so that a poll that was already stopped stays stopped after the run.
    const bool polling = view_.PollRunning();
    view_.StopPoll();
    // The job works on this copy, so the exchanges never touch plan_ while the window may be using
    // it.
    Run run{.lineId = "SET_ID:" + orv::ToCp1251(view_.LineIdHex()), .plan = plan_};
    console_.base.RunOnPort(
        this,
        [this, run]() mutable {
            // Write calls this from the link's thread; the queued call moves the view's update to
            // the thread this object lives in, without making the exchanges wait for it.
            Write(run, [this](int value) {
                QMetaObject::invokeMethod(
                    this, [this, value] { view_.ShowProgress(value); }, Qt::QueuedConnection);
            });
            return run;
        },
        [this, polling](orv::JobOutcome<Run>& outcome) {
            // Restarted before Verify, which can put up a message, and whatever the run's outcome
            // was.
            if (polling)
                view_.StartPoll();
            ui::Guarded(console_.dialogs, [&] { Verify(outcome.Get()); });
        });
}

// Changes only the run it is given. A table exchange that fails clears allAnswered but does not
// stop the run: the remaining packets are still sent and read. Progress counts the working rows
// twice, first written and then read: row k = 3 reports 4 when written and 4 + kTableRows when
// read back.
void BaseProgrammer::Write(Run& run, const std::function<void(int)>& progress) {
    orv::ExchangeLog& log = console_.log;
    orv::LoggedCommand(console_, orv::kOffWork);
    orv::LoggedCommand(console_, run.lineId);

    for (const char* line :
         {"", "Завантаження каналів в базову станцію...", "", "Завантажуємо службові канали:", ""})
        log.AppendLogLine(line);
    // The run verifies only what the base answered in it: a row kept from an earlier read-back
    // proves nothing about this one.
    ChannelPlan& plan = run.plan;
    log.AppendLogLine(PacketLine(1));
    // The &= always evaluates its right side, so the packet goes out even after an earlier
    // failure; a short-circuiting && with allAnswered on the left would skip it.
    run.allAnswered &= LogWriteReply(Send(orv::ServiceTablePacket(plan.ServiceTable[0])));
    orv::SleepMs(kServicePauseMs);

    log.AppendLogLine("Завантажуємо робочі канали:");
    log.AppendLogLine(QString());
    for (int k = 0; k < kTableRows; ++k) {
        progress(k + 1);
        log.AppendLogLine(PacketLine(k + 1));
        run.allAnswered &=
            LogWriteReply(Send(orv::WorkingTablePacket(k, plan.WorkingTable[size_t(k)])));
    }

    // Read-backs. A reply shorter than its row gives zeros where its data is missing, never
    // values left from an earlier read.
    if (const orv::Reply reply = Send(orv::ServiceReadRequest()); reply.Ok()) {
        plan.ServiceReadback[0] = orv::DecodeServiceReadback(Bytes(reply));
    } else {
        run.allAnswered = false;
        log.AppendLogLine(orv::ExchangeFailureText(reply.result));
    }
    log.AppendLogLine(QString());
    for (int k = 0; k < kTableRows; ++k) {
        progress(k + 1 + kTableRows);
        if (const orv::Reply reply = Send(orv::WorkingReadRequest(k)); reply.Ok()) {
            plan.WorkingReadback[size_t(k)] = orv::DecodeWorkingReadback(Bytes(reply));
        } else {
            run.allAnswered = false;
            log.AppendLogLine(orv::ExchangeFailureText(reply.result));
        }
    }
}

// Takes over only the read-backs, so the job's copy never overwrites the tables in plan_. They are
// stored even when the check fails. One missing answer is enough for the failure message, even if
// the rows happen to match.
void BaseProgrammer::Verify(const Run& run) {
    plan_.ServiceReadback = run.plan.ServiceReadback;
    plan_.WorkingReadback = run.plan.WorkingReadback;
    if (!run.allAnswered || !ReadbackMatches(plan_)) {
        console_.dialogs.Message(
            QStringLiteral("Канали запрограмовано невірно. Повторіть програмування."));
        return;
    }
    console_.log.AppendLogLine("Канали записано вірно.");
}

// The number logged is the size of the last reply that did arrive, or 0 if there was none, not a
// size of the failed one. If one row answers with 40 bytes and the next is silent, the log shows
// 40 under the failure line.
void BaseProgrammer::LogServiceFailure(int lastCount) {
    console_.log.AppendLogLine("Немає відповіді");
    console_.log.AppendLogLine(QString::number(lastCount));
}

void BaseProgrammer::ReadTables() {
    if (!console_.base.Connected())
        return;
    // The job fills a copy of the plan, and only its read-backs return to plan_.
    ui::RunThenShow(
        console_.base, this, console_.dialogs,
        [this, plan = plan_]() mutable {
            ReadAndList(plan);
            return plan;
        },
        [this](const ChannelPlan& read) {
            plan_.ServiceReadback = read.ServiceReadback;
            plan_.WorkingReadback = read.WorkingReadback;
        });
}

// A row that does not answer keeps the read-back it had in the plan passed in, so the listing can
// show values from an earlier read; the failure line logged before it tells them apart. The
// working rows are listed after all the reads, each planned row above its read-back.
void BaseProgrammer::ReadAndList(ChannelPlan& plan) {
    orv::ExchangeLog& log = console_.log;
    log.ClearLog();
    int lastCount = 0;
    if (const orv::Reply reply = Send(orv::ServiceReadRequest()); reply.Ok()) {
        lastCount = reply.count;
        plan.ServiceReadback[0] = orv::DecodeServiceReadback(Bytes(reply));
        log.AppendLogLine(RowLine(plan.ServiceTable[0]));
        log.AppendLogLine(RowLine(plan.ServiceReadback[0]));
    } else {
        LogServiceFailure(lastCount);
    }
    log.AppendLogLine(QString());
    for (int k = 0; k < kTableRows; ++k) {
        if (const orv::Reply reply = Send(orv::WorkingReadRequest(k)); reply.Ok()) {
            lastCount = reply.count;
            plan.WorkingReadback[size_t(k)] = orv::DecodeWorkingReadback(Bytes(reply));
        } else {
            LogServiceFailure(lastCount);
        }
        log.AppendLogLine(QString());
    }
    for (int k = 0; k < kTableRows; ++k) {
        log.AppendLogLine(RowLine(plan.WorkingTable[size_t(k)]));
        log.AppendLogLine(RowLine(plan.WorkingReadback[size_t(k)]));
        log.AppendLogLine(QString());
    }
}

// Every path ends with the poll started, also when the base is not connected and also when the
// poll was not running before, unlike Program.
void BaseProgrammer::ReadChannelLevels() {
    if (!console_.base.Connected()) {
        view_.StartPoll();
        return;
    }
    view_.StopPoll();
    console_.base.RunOnPort(
        this,
        [this, levels = levels_]() mutable {
            ReadAndList(levels);
            return levels;
        },
        [this](orv::JobOutcome<ChannelLevelData>& outcome) {
            ui::Guarded(console_.dialogs, [&] {
                // levels_ is replaced before the signal goes out, so a receiver that comes back to
                // this object finds the same levels the signal carries.
                levels_ = outcome.Get();
                emit ChannelLevelsRead(levels_.FirstSeries(), levels_.SecondSeries());
            });
            // Placed outside the guarded part, so that a failed reading does not leave the poll
            // stopped.
            view_.StartPoll();
        });
}

// Without an answer the levels passed in stay as they were, and these earlier values are what is
// listed here and then signalled by ReadChannelLevels.
void BaseProgrammer::ReadAndList(ChannelLevelData& levels) {
    orv::ExchangeLog& log = console_.log;
    log.ClearLog();
    if (const orv::Reply reply = Send(orv::ChannelLevelsRequest()); reply.Ok())
        levels.TakeReply(Bytes(reply));
    else
        LogServiceFailure(0);
    log.AppendLogLine(QString());
    QString first;
    QString second;
    // Each series becomes one log line, its values in channel order with a tab after each, the
    // last included.
    for (int channel = 0; channel < kLevelChannels; ++channel) {
        first += QString::number(levels.First(channel)) + QLatin1Char('\t');
        second += QString::number(levels.Second(channel)) + QLatin1Char('\t');
    }
    log.AppendLogLine(first);
    log.AppendLogLine(second);
}

} // namespace channels
