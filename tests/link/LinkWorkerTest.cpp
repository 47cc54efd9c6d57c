// A link's jobs run off the window's thread, one after another; what they log and what they
// come to arrives on the window's thread in the order it was made; links run side by side; a
// job's error comes back with its outcome; nothing is left counted as pending.

#include "console/PortListMirror.h"
#include "journal/ExchangeLog.h"
#include "journal/HeldDialogs.h"
#include "link/DeviceLink.h"
#include "link/Handoff.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

class LinkWorker : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "test_link";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }

    // What the window's thread saw, in order.
    QStringList seen;
    QObject context;
};

TEST_F(LinkWorker, JobsRunOffTheWindowsThreadAndTheirLinesComeBeforeTheirOutcomes) {
    orv::ExchangeLog log;
    QObject::connect(&log, &orv::ExchangeLog::LineAppended,
                     [this](const orv::LogLine& line) { seen << "line " + line.text; });
    orv::DeviceLink link(orv::Device::Base);
    const QThread* window = QThread::currentThread();
    for (int job = 1; job <= 3; ++job) {
        link.Run(
            &context,
            [&log, window, job] {
                EXPECT_NE(QThread::currentThread(), window);
                orv::SleepMs(job == 1 ? 50 : 0); // the later jobs wait for it
                log.SetLogStyle(orv::LogColour::Red);
                log.AppendLogLine(QStringLiteral("job %1").arg(job));
                return job;
            },
            [this, window](orv::JobOutcome<int>& outcome) {
                EXPECT_EQ(QThread::currentThread(), window);
                seen << QStringLiteral("outcome %1").arg(outcome.Get());
            });
    }
    EXPECT_TRUE(orv::JobsPending());
    orv::WaitForJobs();
    EXPECT_FALSE(orv::JobsPending());
    EXPECT_EQ(seen, QStringList({"line job 1", "outcome 1", "line job 2", "outcome 2", "line job 3",
                                 "outcome 3"}));
    EXPECT_EQ(log.CurrentStyle().colour, orv::LogColour::Red) << "the style given on the worker";
}

TEST_F(LinkWorker, LinksRunSideBySide) {
    orv::DeviceLink base(orv::Device::Base);
    orv::DeviceLink subscriber(orv::Device::Subscriber);
    const auto after = [this](const char* name) { return [this, name] { seen << name; }; };
    base.After(300, &context, after("base"));
    subscriber.After(0, &context, after("subscriber"));
    orv::WaitForJobs();
    EXPECT_EQ(seen, QStringList({"subscriber", "base"}));
}

TEST_F(LinkWorker, AJobsErrorComesBackWithItsOutcome) {
    orv::DeviceLink link(orv::Device::Demodulator);
    QString error;
    link.Run(
        &context, []() -> int { throw std::runtime_error("no reply"); },
        [&error](orv::JobOutcome<int>& outcome) {
            try {
                outcome.Get();
            } catch (const std::exception& e) {
                error = e.what();
            }
        });
    orv::WaitForJobs();
    EXPECT_EQ(error, "no reply");
}

TEST_F(LinkWorker, NothingStaysPendingWhenTheAskerOrTheLinkGoes) {
    bool delivered = false;
    {
        auto gone = std::make_unique<QObject>();
        orv::DeviceLink link(orv::Device::Base);
        link.Run(
            gone.get(), [] { return 1; },
            [&delivered](orv::JobOutcome<int>&) { delivered = true; });
        gone.reset();
        orv::WaitForJobs();
        EXPECT_FALSE(delivered) << "the asker is gone";

        link.After(100, &context, [&delivered] { delivered = true; });
        link.After(0, &context, [&delivered] { delivered = true; });
        EXPECT_TRUE(orv::JobsPending());
    } // the link goes with a job running and one queued
    EXPECT_FALSE(orv::JobsPending());
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);

    // Stopped for the console's end: the running job ends, nothing more runs or comes back.
    orv::DeviceLink link(orv::Device::Subscriber);
    link.After(100, &context, [&delivered] { delivered = true; });
    link.StopJobs();
    link.After(0, &context, [&delivered] { delivered = true; });
    EXPECT_FALSE(orv::JobsPending());
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

// Boxes as the window's thread sees them: their texts, and whether one came on another thread.
class SeenBoxes : public orv::Dialogs {
public:
    SeenBoxes(QStringList& seen, const QThread* window) : seen_(seen), window_(window) {}
    void Message(const QString& text) override { See("message " + text); }
    bool AskYesNo(const QString& text) override {
        See("ask " + text);
        return true;
    }
    void ErrorReport(const QString& text) override { See("error " + text); }

private:
    void See(const QString& text) {
        seen_ << (QThread::currentThread() == window_ ? text : "off the window's thread");
    }
    QStringList& seen_;
    const QThread* window_;
};

TEST_F(LinkWorker, ABoxAJobGivesIsShownOnTheWindowsThreadInItsPlaceAndAHeldOneIsWaitedFor) {
    orv::ExchangeLog log;
    QObject::connect(&log, &orv::ExchangeLog::LineAppended,
                     [this](const orv::LogLine& line) { seen << "line " + line.text; });
    SeenBoxes boxes(seen, QThread::currentThread());
    orv::HeldDialogs dialogs(boxes);
    orv::DeviceLink link(orv::Device::Base);
    link.Run(
        &context,
        [&log, &dialogs] {
            log.AppendLogLine("before");
            dialogs.Message("not connected");
            dialogs.ErrorReport("stopped");
            log.AppendLogLine("after");
            return 0;
        },
        [this](orv::JobOutcome<int>&) { seen << "outcome"; });
    orv::WaitForJobs();
    EXPECT_EQ(seen, QStringList({"line before", "message not connected", "error stopped",
                                 "line after", "outcome"}));

    // A box held while a tick runs is shown once the hold ends, and waited for like a job.
    seen.clear();
    auto hold = std::make_unique<orv::HeldDialogs::Hold>(dialogs);
    dialogs.Message("held");
    EXPECT_TRUE(seen.isEmpty());
    hold.reset();
    EXPECT_TRUE(orv::JobsPending()) << "the held box is still to be shown";
    orv::WaitForJobs();
    EXPECT_EQ(seen, QStringList({"message held"}));
}

TEST_F(LinkWorker, AQuestionAJobAsksWaitsForTheWindowsAnswer) {
    SeenBoxes boxes(seen, QThread::currentThread());
    orv::HeldDialogs dialogs(boxes);
    orv::DeviceLink link(orv::Device::Base);
    link.Run(
        &context,
        [this, &dialogs] {
            const bool yes = dialogs.AskYesNo("go on?");
            // Asked and answered on the window's thread before the job goes on.
            return yes && seen == QStringList({"ask go on?"});
        },
        [this](orv::JobOutcome<bool>& outcome) {
            seen << (outcome.Get() ? "answered first" : "went on unanswered");
        });
    orv::WaitForJobs();
    EXPECT_EQ(seen, QStringList({"ask go on?", "answered first"}));
}

// One operation over two links: the second link's job, given at once, waits for the first's
// end, so that its lines follow the first's and what the second link was given meanwhile
// follows both.
TEST_F(LinkWorker, AJobHandedOnGoesAfterTheOtherLinksJobAndBeforeItsOwnLaterJobs) {
    orv::ExchangeLog log;
    QObject::connect(&log, &orv::ExchangeLog::LineAppended,
                     [this](const orv::LogLine& line) { seen << line.text; });
    orv::DeviceLink base(orv::Device::Base);
    orv::DeviceLink demodulator(orv::Device::Demodulator);
    const orv::Handoff handoff;
    base.Run(
        &context,
        [&log, handoff, baton = handoff.TakeBaton()] {
            orv::SleepMs(150);
            log.AppendLogLine(QStringLiteral("base"));
            handoff.Pass();
            return true;
        },
        [](orv::JobOutcome<bool>&) {});
    bool passed = false;
    demodulator.Run(
        &context,
        [&log, handoff] {
            const bool wasPassed = handoff.Await();
            log.AppendLogLine(QStringLiteral("demodulator"));
            return wasPassed;
        },
        [&passed](orv::JobOutcome<bool>& outcome) { passed = outcome.Get(); });
    demodulator.Run(
        &context,
        [&log] {
            log.AppendLogLine(QStringLiteral("demodulator, asked later"));
            return true;
        },
        [](orv::JobOutcome<bool>&) {});
    orv::WaitForJobs();
    EXPECT_EQ(seen, QStringList({"base", "demodulator", "demodulator, asked later"}));
    EXPECT_TRUE(passed);
}

// The first job stopped on an error, or never ran (its link stopped at the console's end): the
// second is not held for ever, and knows it.
TEST_F(LinkWorker, AHandoffWhoseFirstJobDidNotPassStillLetsTheSecondEnd) {
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "thrown");
        orv::DeviceLink base(orv::Device::Base);
        orv::DeviceLink demodulator(orv::Device::Demodulator);
        const orv::Handoff handoff;
        if (dropped)
            base.After(100, &context, [] {});
        base.Run(
            &context,
            [baton = handoff.TakeBaton()]() -> bool { throw std::runtime_error("stopped"); },
            [](orv::JobOutcome<bool>&) {});
        std::optional<bool> passed;
        demodulator.Run(
            &context, [handoff] { return handoff.Await(); },
            [&passed](orv::JobOutcome<bool>& outcome) { passed = outcome.Get(); });
        if (dropped)
            base.StopJobs();
        orv::WaitForJobs();
        EXPECT_EQ(passed, std::optional<bool>(false));
    }
}

// A list shown in the window: the entries and which one is chosen.
struct ShownList : orv::PortList, orv::PortChoice {
    struct State {
        QStringList entries;
        int chosen = -1;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    void Clear() override { state->entries.clear(); }
    void Add(const QString& text) override { state->entries << text; }
    int Count() const override { return static_cast<int>(state->entries.size()); }
    QString Entry(int index) const override { return state->entries.at(index); }
    void Choose(int index) override { state->chosen = index; }
};

TEST_F(LinkWorker, AMirroredListShowsWhatTheJobListedAndOnlyAChoiceThatStillHolds) {
    orv::DeviceLink link(orv::Device::Base);
    ShownList shown;
    shown.Add("9");
    const auto fill = [&](int choose) {
        orv::PortListMirror<ShownList> mirror(shown, &context, &link);
        link.Run(
            &context,
            [mirror, choose]() mutable {
                mirror.Clear();
                mirror.Add("3");
                mirror.AddNamed("5", "USB adapter");
                EXPECT_EQ(mirror.Count(), 2);
                EXPECT_EQ(mirror.Entry(1), "5");
                mirror.Choose(choose);
                return true;
            },
            [](orv::JobOutcome<bool>&) {});
    };
    fill(1);
    orv::WaitForJobs();
    EXPECT_EQ(shown.state->entries, QStringList({"3", "5"}));
    EXPECT_EQ(shown.state->chosen, 1);

    // The window's list changed under the job: its choice is not shown.
    shown.state->chosen = -1;
    orv::PortListMirror<ShownList> mirror(shown, &context, &link);
    link.Run(
        &context,
        [mirror]() mutable {
            mirror.Add("4");
            mirror.Choose(0);
            return true;
        },
        [](orv::JobOutcome<bool>&) {});
    shown.state->entries = {"7"};
    orv::WaitForJobs();
    EXPECT_EQ(shown.state->entries, QStringList({"7", "4"}));
    EXPECT_EQ(shown.state->chosen, -1);
}

} // namespace
