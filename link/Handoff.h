#pragma once
// One operation that goes on from a job of one link to a job of another (the video-link
// password, set on the base station and then on the demodulator). The second link's job is
// given at once, so that nothing given to that link meanwhile goes out first; it waits on its
// own thread until the first link's job has ended, or was dropped unrun (a link stopped at the
// console's end), and its log lines follow the first job's.

#include <condition_variable>
#include <memory>
#include <mutex>

namespace orv {

class Handoff {
public:
    // Held by the first job (a copy in what it captures): the wait ends once the last copy goes,
    // when the job has run or has been dropped.
    using Baton = std::shared_ptr<void>;

    Handoff();
    Baton TakeBaton() const;
    // The first job came to its end: the second may go on.
    void Pass() const;
    // On the second job's thread: waits until the baton has gone; true when the first job
    // passed, false when it stopped on an error or never ran.
    bool Await() const;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable releasedChanged;
        bool passed = false;
        bool released = false;
    };
    std::shared_ptr<State> state_;
};

} // namespace orv
