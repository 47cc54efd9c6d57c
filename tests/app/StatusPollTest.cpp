// The status poll against a scripted base station on a pseudo-terminal, with a view that
// records what the poll shows: which requests a tick makes in which state, what it shows in
// which order, where a reading that is not a number ends the tick, and a base that stops
// answering.

#include "app/StatusPoll.h"
#include "app/PollView.h"

#include "common/ListDialogs.h"
#include "common/LogTexts.h"
#include "common/TempDir.h"

#include "link/PtyPeer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace {

using orv::test::PtyPeer;
using ::test::TempDir;

QString Bit(orv::BitReport bit) {
    switch (bit) {
    case orv::BitReport::Zero:
        return QStringLiteral("0");
    case orv::BitReport::One:
        return QStringLiteral("1");
    // Whatever is neither 0 nor 1 counts as a bit that the reply did not carry.
    default:
        return QStringLiteral("missing");
    }
}

// A list as lines, so that a failure shows which call differs.
std::string Lines(const QStringList& list) {
    return list.join('\n').toStdString();
}

// Every call of the poll as one line.
class RecordingView : public app::PollView {
public:
    // The one value the poll asks of the view; all other calls only hand readings over.
    int CheckedRate() const override { return rate; }
    void ShowStateReply(const QString& reply) override {
        calls << "state reply " + reply.trimmed();
    }
    void ShowState(const app::StateReading& state) override {
        // A text wins over the flag: MST_OFF is recorded with its text, MST_ON as "on". "(kept)"
        // stands for a reading with neither, where the view has nothing new to show.
        calls << "state " + state.text.value_or(state.on ? "on" : "(kept)");
    }
    // A dash marks a figure that was not read, which keeps it apart from an empty one.
    void ShowQuality(const app::QualityReading& quality) override {
        calls << "quality " + quality.stateText.trimmed() + " | " +
                     quality.transmitted.value_or("-") + " | " +
                     quality.subscriberLevel.value_or("-");
    }
    void ShowStreams(orv::BitReport mus, orv::BitReport aus) override {
        calls << "streams " + Bit(mus) + " " + Bit(aus);
    }
    void ShowSubscriber(const app::SubscriberTelemetry& telemetry) override {
        // A missing temperature is recorded as -1, here and for the base.
        calls << QStringLiteral("subscriber %1").arg(telemetry.temperature.value_or(-1));
    }
    void ShowBaseTemperature(std::optional<int> temperature) override {
        calls << QStringLiteral("base %1").arg(temperature.value_or(-1));
    }
    void ShowVoltages(const QString& text) override { calls << "voltages " + text; }
    void ShowTickSummary(const QString& text) override {
        // The duration varies; only that it is there counts.
        calls << (text.endsWith(" ms") ? "summary" : "summary without duration");
    }
    void ShowBaseIndicator(bool connected) override {
        calls << (connected ? "base indicator on" : "base indicator off");
    }
    void ShowTransmitIndicator(bool lit) override {
        calls << (lit ? "transmit lit" : "transmit dark");
    }

    int rate = 1;
    QStringList calls;
};

// Connects a real base link to a peer that answers from a table of replies. A test changes the
// table with Answer, calls Tick, waits for the jobs and then compares two records: the requests
// the peer received and the calls the view got.
class StatusPollTest : public ::testing::Test {
protected:
    void SetUp() override {
        console.ports = orv::PortMap(dir.Path());
        // The peer provides port 1 in the folder that the port map points to, so it has to exist
        // before OpenPort.
        peer = std::make_unique<PtyPeer>(dir.Path(), 1);
        peer->SetResponder([this](PtyPeer& p, std::string_view bytes) {
            // The table is shared between this responder and Answer, so both take the mutex.
            std::lock_guard lock(mutex);
            for (const auto& [command, reply] : replies) {
                // Only the beginning is compared, so the keys need no line end. The map is walked
                // in sorted order and the first fit wins: a key "GET" would hide "GET_TYPE".
                if (bytes.substr(0, command.size()) == command) {
                    // An empty reply makes the base silent for that command, as does a command
                    // without an entry.
                    if (!reply.empty())
                        p.Send(reply);
                    return;
                }
            }
        });
        ASSERT_TRUE(console.base.OpenPort(console.ports, 1));
        // Makes the base one that the poll asks; the last test calls Opened instead and sees no
        // requests.
        console.base.Identified();
        console.FirmwareVersion = 4;
        // Connected only after the port is open and identified, so that changes holds just what a
        // test causes.
        QObject::connect(&console.base, &orv::BaseLink::Changed,
                         [this](orv::BaseLink::Change change) { changes.push_back(change); });
    }
    // The link lets go of the port while the peer and its folder still exist. This also runs when
    // a test has already lost the base.
    void TearDown() override { console.base.ClosePort(); }

    void Answer(const std::string& command, const std::string& reply) {
        // Replaces the reply for the next matching request on, so it is called before the tick
        // that should see it.
        std::lock_guard lock(mutex);
        replies[command] = reply;
    }
    // The commands the base received, in order, each without its line end.
    QStringList Requests() const {
        QStringList names;
        for (const PtyPeer::Chunk& chunk : peer->Chunks())
            names << QString::fromStdString(chunk.bytes).trimmed();
        return names;
    }

    TempDir dir;
    std::unique_ptr<PtyPeer> peer;
    std::mutex mutex;
    // A healthy base with its link up. The expected lines follow from these figures: Vpow:125 is
    // shown as 12.5 V and 120 as 12 V, Temper:035 as 35, and MRSSI=100 as -100 dBm.
    std::map<std::string, std::string> replies{
        {"GET_TYPE", "FR_HOPP_MASTER\r\n"},
        {"GET_STATE", "MST_ON\r\n"},
        {"GET_QVOL_PACK", "TRx:91 Rx:45 MRSSI=100 ARSSI=051 MUS 1 AUS 0\r\n"},
        {"GET_TELEMETRY_ABN", "ABN Vpow:120; Temper:035 S:12 Q:3 L:1 VLINP:2\r\n"},
        {"GET_TELEMETRY_BASE", "MST Vpow:125; Temper:041\r\n"},
    };
    ::test::ListDialogs dialogs;
    orv::ExchangeLog log;
    // The order of these members matters: the console refers to log and dialogs, and the poll to
    // console and view, so each must be built after what it uses and destroyed before it.
    orv::Console console{log, dialogs};
    RecordingView view;
    app::StatusPoll poll{console, view};
    std::vector<orv::BaseLink::Change> changes;
};

TEST_F(StatusPollTest, ATickWithTheLinkUpReadsAndShowsEverythingInOrder) {
    console.base.SetRadioLinkOn(true);
    poll.Tick();
    // Tick only starts the work; the requests and the view's calls are complete once the jobs have
    // ended.
    orv::WaitForJobs();
    EXPECT_EQ(Lines(Requests()), Lines(QStringList{"GET_TYPE", "GET_STATE", "GET_QVOL_PACK",
                                                   "GET_TELEMETRY_ABN", "GET_TELEMETRY_BASE"}));
    EXPECT_EQ(Lines(view.calls),
              Lines(QStringList{
                  "state reply MST_ON",
                  "state on",
                  "quality TRx:91 Rx:45 MRSSI=100 ARSSI=051 MUS 1 AUS 0 | 100 % | -100 dBm",
                  "streams 1 0",
                  "subscriber 35",
                  "base 41",
                  "voltages Vmst - 12.5 V;   Vslv - 12 V",
                  "base indicator on",
                  "transmit lit",
                  "summary",
              }));
    EXPECT_TRUE(log.Lines().empty()) << "the poll logs nothing while all is well";
    EXPECT_TRUE(dialogs.seen.isEmpty());

    // The transmit indicator blinks from tick to tick while the link is on.
    view.calls.clear();
    poll.Tick();
    orv::WaitForJobs();
    // The summary is the last call of a tick, and the transmit indicator comes right before it.
    EXPECT_EQ(view.calls.at(view.calls.size() - 2), "transmit dark");
    view.calls.clear();
    poll.Tick();
    orv::WaitForJobs();
    EXPECT_EQ(view.calls.at(view.calls.size() - 2), "transmit lit");
}

TEST_F(StatusPollTest, ATickAsksOnTheLinkThreadAndAnotherStartedMeanwhileIsSkipped) {
    poll.Tick();
    EXPECT_TRUE(poll.TickRunning());
    EXPECT_TRUE(view.calls.isEmpty()) << "the window shows a step only after it was read";
    // Comes before the wait, so it meets the first tick still running. Were it queued and not
    // skipped, ten requests would be counted below instead of five.
    poll.Tick();
    orv::WaitForJobs();
    EXPECT_FALSE(poll.TickRunning());
    EXPECT_EQ(Requests().size(), 5) << Lines(Requests());
    EXPECT_EQ(view.calls.back(), "summary");
}

TEST_F(StatusPollTest, ALinkThatIsNotOnSkipsTheQualityAndTheSubscriber) {
    Answer("GET_STATE", "MST_OFF\r\n");
    poll.Tick();
    orv::WaitForJobs();
    // The base's own telemetry is read in this state too. The subscriber is not asked, so its
    // voltage is shown as N/A although the table has a reply for it.
    EXPECT_EQ(Lines(Requests()), Lines(QStringList{"GET_TYPE", "GET_STATE", "GET_TELEMETRY_BASE"}));
    EXPECT_EQ(Lines(view.calls), Lines(QStringList{
                                     "state reply MST_OFF",
                                     "state Зв'язок вимкнено",
                                     "base 41",
                                     "voltages Vmst - 12.5 V;   Vslv - N/A",
                                     "base indicator on",
                                     "transmit dark",
                                     "summary",
                                 }));
}

TEST_F(StatusPollTest, AFigureThatIsNotANumberEndsTheTickAfterWhatCameBeforeIt) {
    // The bad figure stands between two good ones: TRx before it still gives 100 %, while the
    // level from MRSSI after it stays a dash.
    Answer("GET_QVOL_PACK", "TRx:91 Rx:4x MRSSI=100 ARSSI=051 MUS 1 AUS 1\r\n");
    poll.Tick();
    orv::WaitForJobs();
    // The tick ends within the quality reply, so neither telemetry request is sent, and the view
    // gets no summary either.
    EXPECT_EQ(Lines(Requests()), Lines(QStringList{"GET_TYPE", "GET_STATE", "GET_QVOL_PACK"}));
    EXPECT_EQ(
        Lines(view.calls),
        Lines(QStringList{"state reply MST_ON", "state on",
                          "quality TRx:91 Rx:4x MRSSI=100 ARSSI=051 MUS 1 AUS 1 | 100 % | -"}))
        << "neither the two bits nor the indicators";
    QCoreApplication::processEvents(); // the report opens once the tick has returned
    EXPECT_EQ(dialogs.seen, QStringList{"error: '4x' is not a valid integer value"});
}

TEST_F(StatusPollTest, ABaseThatStopsAnsweringIsLostAndShownAsSuch) {
    console.base.SetRadioLinkOn(true);
    // The base falls silent at the first request of the tick, so the state is never asked for.
    Answer("GET_TYPE", "");
    poll.Tick();
    orv::WaitForJobs();
    EXPECT_EQ(Lines(Requests()), Lines(QStringList{"GET_TYPE", "GET_TYPE"}))
        << "the probe is repeated once";
    // No reading is shown, yet the tick still finishes with both indicators and its summary.
    EXPECT_EQ(Lines(view.calls),
              Lines(QStringList{"base indicator off", "transmit dark", "summary"}));
    EXPECT_EQ(::test::LogTexts(log), (QStringList{"Пристрій відключено.", ""}));
    // Exactly one change is reported, although the probe went unanswered twice.
    EXPECT_EQ(changes, std::vector<orv::BaseLink::Change>{orv::BaseLink::Change::Lost});
    EXPECT_FALSE(console.base.Connected());
    EXPECT_FALSE(console.base.RadioLinkOn());
    EXPECT_TRUE(console.base.Port().empty());

    view.calls.clear();
    poll.Tick();
    orv::WaitForJobs();
    // The two are the probes of the first tick, still in the peer's record.
    EXPECT_EQ(Requests().size(), 2) << "nothing more is asked of a lost base";
    EXPECT_EQ(Lines(view.calls),
              Lines(QStringList{"base indicator off", "transmit dark", "summary"}));
}

TEST_F(StatusPollTest, ABaseConnectedButNotPolledIsLeftAlone) {
    // Undoes the connection made in SetUp, then opens the same port again without identifying the
    // base.
    console.base.ClosePort();
    console.base.Disconnected();
    ASSERT_TRUE(console.base.OpenPort(console.ports, 1));
    console.base.Opened(); // as the service terminal connects it: not polled
    poll.Tick();
    orv::WaitForJobs();
    // Zero also shows that opening the port, in SetUp and here, sends nothing by itself.
    EXPECT_EQ(Requests().size(), 0);
    // The base indicator follows the connection and not the polling, so it is on without a single
    // reply.
    EXPECT_EQ(Lines(view.calls),
              Lines(QStringList{"base indicator on", "transmit dark", "summary"}));
}

} // namespace
