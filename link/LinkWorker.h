#pragma once
// A thread of its own for one device link. Its jobs (straight-line code: blocking exchanges and
// real sleeps) run there one after another, in the order they were given, and each job's outcome
// is handed back, in the same order, on the thread that gave it, through its event queue. Jobs of
// one link never interleave; the links run side by side. What a job logs reaches the log pane
// before its outcome does (ExchangeLog posts lines given on another thread).

#include <QObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace orv {

// What a job came to: its value, or the error that ended it.
template <typename T> class JobOutcome {
public:
    explicit JobOutcome(T value) : value_(std::move(value)) {}
    explicit JobOutcome(std::exception_ptr error) : error_(std::move(error)) {}
    // The job's value; the job's error is thrown again here.
    T& Get() {
        if (error_)
            std::rethrow_exception(error_);
        return *value_;
    }

private:
    std::optional<T> value_;
    std::exception_ptr error_;
};

// Counts as a pending job while it lives: what a job's outcome leaves to be done later on the
// window's thread (a box held until the poll's tick has ended) is waited for with the jobs.
class PendingWork {
public:
    PendingWork();
    ~PendingWork();
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;
};

// Whether a job of any link is queued, running, or its outcome not yet handed back, or other
// pending work lives.
bool JobsPending();
// Serves the calling thread's events until no job is pending (the scenario runner, tests).
void WaitForJobs();

class LinkWorker {
public:
    explicit LinkWorker(const QString& name);
    // Stops the worker as Stop does.
    ~LinkWorker();
    LinkWorker(const LinkWorker&) = delete;
    LinkWorker& operator=(const LinkWorker&) = delete;

    // Runs job as Run does, as a job that uses the link's own port: until it has ended, the port
    // is the job's, and AwaitPortJobs holds every other thread off it.
    template <typename Job, typename Done> void RunOnPort(QObject* context, Job job, Done done) {
        if (stopped_)
            return;
        ++portJobs_;
        Run(
            context,
            [this, job = std::move(job)]() mutable {
                const PortJobEnd end(portJobs_);
                return job();
            },
            std::move(done));
    }
    // On any thread but the worker's: returns once no job that uses the port is queued or
    // running (at once when none is).
    void AwaitPortJobs() const;

    // Ends the worker: the running job ends first (nothing is served meanwhile); the queued jobs
    // are dropped with their outcomes, and later ones are not run. For the console's end, before
    // what the jobs may reach (the exchange tap) goes.
    void Stop();

    // Runs job() on the worker, then done(outcome) on the thread that made this worker, unless
    // context is gone by then. The job must touch nothing of the windows: only its own values,
    // the ports it opens and the log.
    template <typename Job, typename Done> void Run(QObject* context, Job job, Done done) {
        using Value = std::invoke_result_t<Job&>;
        if (stopped_)
            return;
        auto ticket = std::make_shared<const PendingWork>();
        Post([this, ticket, context = QPointer<QObject>(context), job = std::move(job),
              done = std::move(done)]() mutable {
            auto outcome = Outcome<Value>(job);
            // The job counts until its outcome has been handed back: the ticket goes along.
            Deliver(
                [ticket = std::move(ticket), context, outcome, done = std::move(done)]() mutable {
                    if (context)
                        done(*outcome);
                });
        });
    }

private:
    // Ends a port job's count as the job ends, also on an error.
    class PortJobEnd {
    public:
        explicit PortJobEnd(std::atomic<int>& count) : count_(count) {}
        ~PortJobEnd() { --count_; }
        PortJobEnd(const PortJobEnd&) = delete;
        PortJobEnd& operator=(const PortJobEnd&) = delete;

    private:
        std::atomic<int>& count_;
    };

    template <typename Value, typename Job>
    static std::shared_ptr<JobOutcome<Value>> Outcome(Job& job) {
        try {
            return std::make_shared<JobOutcome<Value>>(job());
        } catch (...) {
            return std::make_shared<JobOutcome<Value>>(std::current_exception());
        }
    }

    template <typename F> void Post(F&& f) {
        QMetaObject::invokeMethod(worker_, std::forward<F>(f), Qt::QueuedConnection);
    }
    template <typename F> void Deliver(F&& f) {
        QMetaObject::invokeMethod(&home_, std::forward<F>(f), Qt::QueuedConnection);
    }

    QObject home_; // on the thread that made the worker: outcomes are handed back through it
    QThread thread_;
    QObject* worker_; // on thread_: jobs run through it
    bool stopped_ = false;
    std::atomic<int> portJobs_{0}; // port jobs queued or running
};

} // namespace orv
