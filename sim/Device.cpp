/*
 * Carries one simulated port from raw bytes to timed replies. OnReadable feeds bytes to the
 * framer, HandleCommand records a finished command and queues its reply with a due time, and
 * FlushOutput writes what is due; Service does the same for commands ended by a pause, and
 * NextDeadline tells when it has work again. They share mutex_, which is not recursive, so code
 * running under it, Respond included, must not call the locking methods. Unplug and Plug raise
 * generation_, so that work polled for an earlier terminal is dropped.
 */
#include "sim/Device.h"

#include "sim/LockedAccessors.h"

#include <cerrno>
#include <iterator>
#include <unistd.h>

namespace sim {

Device::Device(std::string portDir, int comNumber, FramerGrammar grammar, std::string identity)
    : portPath_(portDir + "/COM" + std::to_string(comNumber)), comNumber_(comNumber),
      identity_(std::move(identity)), framer_(std::move(grammar)) {
    // No wake callback is attached yet, so this wakes nobody. A failure to open or publish the
    // terminal throws out of the constructor.
    Plug();
}

Device::~Device() {
    pty_.Close();
    RemoveSymlink(portPath_);
}

std::string Device::SlavePath() const {
    std::lock_guard lock(mutex_);
    return pty_.SlavePath();
}

std::vector<Request> Device::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void Device::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

bool Device::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The condition is tested before waiting too, so requests recorded before the call count.
    return requestAdded_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

SIM_LOCKED_SETTER(Device, SetSilent, bool, silent_)
SIM_LOCKED_SETTER(Device, SetReplyDelay, std::chrono::milliseconds, delay_)
SIM_LOCKED_SETTER(Device, SetHalfLine, bool, halfLine_)
SIM_LOCKED_SETTER(Device, SetRepliesInOrder, bool, inOrder_)
SIM_LOCKED_SETTER(Device, FailVideoCommands, int, videoErrors_)
SIM_LOCKED_SETTER(Device, SetGarbageReplies, bool, garbage_)
SIM_LOCKED_SETTER(Device, SetIdentity, const std::string&, identityOverride_)

void Device::DelayNextReply(const std::string& command, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    lateOnce_[command] = delay;
}

// Replies already queued keep their bytes and due times; just commands handled from now on are
// free of the faults.
void Device::ClearFaults() {
    std::lock_guard lock(mutex_);
    silent_ = false;
    delay_ = std::chrono::milliseconds(0);
    lateOnce_.clear();
    inOrder_ = false;
    halfLine_ = false;
    videoErrors_ = 0;
    garbage_ = false;
    identityOverride_.clear();
}

void Device::SetReplyOverride(const std::string& command, const std::string& reply) {
    std::lock_guard lock(mutex_);
    overrides_[command] = reply;
}

void Device::ClearReplyOverride(const std::string& command) {
    std::lock_guard lock(mutex_);
    overrides_.erase(command);
}

void Device::ClearReplyOverrides() {
    std::lock_guard lock(mutex_);
    overrides_.clear();
}

void Device::SetIdleGap(std::chrono::milliseconds gap) {
    std::lock_guard lock(mutex_);
    framer_.SetIdleGap(gap);
}

void Device::Unplug() {
    {
        std::lock_guard lock(mutex_);
        if (!pty_.IsOpen())
            return;
        RemoveSymlink(portPath_);
        pty_.Close();
        ++generation_;
        // A half-received command and unsent replies must not leak into the next terminal.
        // Recorded requests, faults and overrides survive.
        framer_.Reset();
        output_.clear();
        exclusiveCheckUntil_ = {};
    }
    // Called after the inner block has released mutex_, because Wake locks it again.
    Wake();
}

void Device::Plug() {
    {
        std::lock_guard lock(mutex_);
        if (pty_.IsOpen())
            return;
        // The new pair stays local until its link is published; if that throws, the local object
        // closes it and the device remains unplugged.
        PseudoTerminal pty = PseudoTerminal::Open();
        PublishSymlink(portPath_, pty.SlavePath());
        pty_ = std::move(pty);
        ++generation_;
    }
    Wake();
}

bool Device::IsPlugged() const {
    std::lock_guard lock(mutex_);
    return pty_.IsOpen();
}

const std::string& Device::IdentityText() const {
    return identityOverride_.empty() ? identity_ : identityOverride_;
}

void Device::AttachSimulator(std::function<void()> wake,
                             std::function<void(int, const Request&)> recorder) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
    recorder_ = std::move(recorder);
}

void Device::Wake() const {
    // The callback is copied under the lock but called without it, so it may call back into this
    // device without a deadlock.
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        wake = wake_;
    }
    if (wake)
        wake();
}

Device::PollSet Device::PollFds() const {
    std::lock_guard lock(mutex_);
    PollSet set;
    set.master = pty_.Master();
    set.closeWatch = pty_.CloseWatch();
    // Asks for writability just when a reply is due; otherwise a writable master would end the
    // poll at once while a delayed reply is still waiting.
    set.wantsWrite = !output_.empty() && output_.front().due <= Clock::now();
    set.generation = generation_;
    return set;
}

// The closing program drops its lock only after the close is reported, so the check is
// repeated for a short while.
constexpr auto kExclusiveCheckPeriod = std::chrono::milliseconds(500);
constexpr auto kExclusiveCheckStep = std::chrono::milliseconds(5);

void Device::OnPortClosed(std::uint64_t generation, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (generation != generation_ || !pty_.IsOpen())
        return;
    pty_.DrainCloseWatch();
    // A zero time point means that no check is pending, since the current time is never before it.
    exclusiveCheckUntil_ =
        pty_.ReleaseStaleExclusive() ? Clock::time_point{} : now + kExclusiveCheckPeriod;
}

void Device::OnReadable(std::uint64_t generation, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (generation != generation_ || !pty_.IsOpen())
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pty_.Master(), buffer, sizeof buffer);
        if (n > 0) {
            for (auto& command : framer_.Feed(std::string_view(buffer, n), now))
                HandleCommand(std::move(command), now);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN, or nothing more to read
    }
    FlushOutput(now);
}

void Device::Service(std::uint64_t generation, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (generation != generation_ || !pty_.IsOpen())
        return;
    while (auto command = framer_.Expire(now))
        HandleCommand(std::move(*command), now);
    FlushOutput(now);
    if (now < exclusiveCheckUntil_ && pty_.ReleaseStaleExclusive())
        exclusiveCheckUntil_ = {};
}

std::optional<Clock::time_point> Device::NextDeadline() const {
    std::lock_guard lock(mutex_);
    if (!pty_.IsOpen())
        return std::nullopt;
    std::optional<Clock::time_point> deadline = framer_.Deadline();
    if (!output_.empty() && (!deadline || output_.front().due < *deadline))
        deadline = output_.front().due;
    // While a check is pending the deadline is at most 5 ms away, which gives roughly 100 tries in
    // the 500 ms period.
    if (const auto now = Clock::now(); now < exclusiveCheckUntil_) {
        if (!deadline || now + kExclusiveCheckStep < *deadline)
            deadline = now + kExclusiveCheckStep;
    }
    return deadline;
}

void Device::HandleCommand(std::string bytes, Clock::time_point now) {
    Request request{now, bytes};
    requests_.push_back(request);
    requestAdded_.notify_all();
    if (recorder_)
        recorder_(comNumber_, request);

    // A binary packet may end in a byte equal to CR or LF that belongs to its data, so line ends
    // are stripped from text alone.
    const bool binary = framer_.IsBinaryPacket(bytes);
    std::string command = std::move(bytes);
    while (!binary && !command.empty() && (command.back() == '\n' || command.back() == '\r'))
        command.pop_back();
    // The request is already recorded here. A silent device uses up neither a pending video error
    // nor a one-time delay.
    if (silent_ || command.empty())
        return;

    std::string reply;
    // An override for the whole packet wins over one for its 9-byte name. Overridden commands skip
    // the video error count and Respond, so they change no device state.
    auto found = overrides_.find(command);
    if (found == overrides_.end() && binary)
        found = overrides_.find(command.substr(0, 9));
    if (found != overrides_.end()) {
        reply = found->second;
    } else if (videoErrors_ > 0 && command.rfind("VL_", 0) == 0) {
        --videoErrors_;
        reply = "ERR\r\n";
    } else {
        reply = Respond(command, now);
    }
    if (garbage_ && !reply.empty())
        reply = Garbage();
    // Halving comes after the garbage step, so both faults combine: 18 bytes of noise become 9. A
    // one-byte reply becomes empty and is not sent.
    if (halfLine_)
        reply.resize(reply.size() / 2);
    Clock::time_point due = now + delay_;
    auto late = lateOnce_.find(command);
    if (late == lateOnce_.end() && binary)
        late = lateOnce_.find(command.substr(0, 9)); // a packet by its name
    // The one-time delay adds to the general one and is used up even when the reply turns out
    // empty.
    if (late != lateOnce_.end()) {
        due += late->second;
        lateOnce_.erase(late);
    }
    if (reply.empty())
        return;
    // With a reply due at 1000 ms queued, a new one due at 200 ms is moved to 1000 here; without
    // this setting the loop below puts it in front.
    if (inOrder_ && !output_.empty())
        due = std::max(due, output_.back().due);
    // Replies leave in the order they are due.
    auto at = output_.end();
    // The strict comparison leaves replies with equal due times in the order of their commands.
    while (at != output_.begin() && std::prev(at)->due > due)
        --at;
    output_.insert(at, {due, std::move(reply)});
}

void Device::FlushOutput(Clock::time_point now) {
    while (!output_.empty() && output_.front().due <= now) {
        std::string& bytes = output_.front().bytes;
        const ssize_t n = ::write(pty_.Master(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN)
                return; // the other side is not reading; wait for room
            // With other errors the reply is dropped, so that it cannot block those behind it.
            output_.pop_front();
            continue;
        }
        // A write may take just part of the reply; the rest stays at the front for the next round.
        bytes.erase(0, static_cast<std::size_t>(n));
        if (bytes.empty())
            output_.pop_front();
    }
}

std::string Device::Garbage() {
    // Built from a character list because a string literal would end at its leading NUL.
    std::string noise = {'\0', '\xFF', '\x80'};
    for (int i = 0; i < 13; ++i) {
        // The state carries over between calls, so successive replies differ, yet a new device
        // repeats the same sequence. Bits 16 to 23 are used because the low bits of such a
        // generator repeat quickly.
        noise_ = noise_ * 1103515245u + 12345u;
        noise += static_cast<char>((noise_ >> 16) & 0xFF);
    }
    noise += "\r\n";
    return noise;
}

} // namespace sim
