/*
 * Plays the far end of a serial line in virtual time: writes are gathered into commands, each
 * non-empty reply is queued with a due time, and reads and waits move the clock on. All of them
 * share one queue whose due times never decrease, so its front alone tells whether anything has
 * arrived.
 */
#include "MemoryLine.h"

#include "link/Deadline.h"

#include <algorithm>
#include <cstring>

namespace test {

namespace {
constexpr long long kMs = 1000000;
constexpr long long kSameCommandNs = 3 * kMs; // a block's chunks follow 2 ms apart
constexpr long long kAnswerNs = 5 * kMs;      // how long the device takes to answer
constexpr long long kIntervalNs = 2 * kMs;    // a read ends 2 ms after its last byte
} // namespace

orv::PortHandle MemoryDevice::Handle() {
    orv::PortHandle handle;
    handle.stream = this;
    handle.number = 1;
    return handle;
}

void MemoryDevice::Write(std::string_view bytes) {
    const long long now = clock_.NowNs();
    const bool continues = lastWriteNs_ >= 0 && now - lastWriteNs_ <= kSameCommandNs;
    lastWriteNs_ = now;
    if (continues) {
        commands_.back() += bytes;
        // The answer to the part so far is replaced by one to the whole. It is still queued, as
        // kSameCommandNs is shorter than kAnswerNs; keep it so.
        if (lastPending_)
            out_.pop_back();
    } else {
        commands_.emplace_back(bytes);
        // Set only when a command starts, so later chunks keep the delay its head matched.
        lastDelayMs_ = 0;
        for (auto it = delays_.begin(); it != delays_.end(); ++it)
            if (commands_.back().rfind(it->first, 0) == 0) {
                lastDelayMs_ = it->second;
                delays_.erase(it);
                break;
            }
    }
    Answer();
}

void MemoryDevice::Answer() {
    const std::string reply = respond ? respond(commands_.back()) : std::string();
    // A silent command queues nothing; without this flag its next chunk would remove an earlier
    // command's reply.
    lastPending_ = !reply.empty();
    if (reply.empty())
        return;
    long long due = clock_.NowNs() + kAnswerNs + lastDelayMs_ * kMs;
    if (!out_.empty())
        due = std::max(due, out_.back().dueNs); // never before what was asked earlier
    out_.push_back({due, reply});
}

int MemoryDevice::Read(char* buffer, int maxCount) {
    // Limit for the whole read: 100 bytes asked for gives 110 ms. Once bytes come, the shorter
    // interval ends it.
    const long long total = clock_.NowNs() + (maxCount + 10LL) * kMs;
    int have = 0;
    long long until = total;
    while (have < maxCount) {
        if (Arrived()) {
            std::string& bytes = out_.front().bytes;
            const int n = std::min<int>(maxCount - have, static_cast<int>(bytes.size()));
            std::memcpy(buffer + have, bytes.data(), static_cast<size_t>(n));
            bytes.erase(0, static_cast<size_t>(n));
            if (bytes.empty())
                out_.pop_front();
            have += n;
            until = std::min(total, clock_.NowNs() + kIntervalNs);
            continue;
        }
        if (out_.empty() || out_.front().dueNs > until) {
            clock_.SleepUntilNs(until);
            break;
        }
        clock_.SleepUntilNs(out_.front().dueNs);
    }
    return have;
}

// Drops only what has arrived; a reply still due comes later.
void MemoryDevice::Purge() {
    while (Arrived())
        out_.pop_front();
}

orv::InputWait MemoryDevice::Wait(const orv::Deadline& until) {
    // A deadline already past counts as now, so the clock never goes back.
    const long long at = clock_.NowNs() + std::max(0LL, until.LeftNs());
    if (Arrived())
        return orv::InputWait::Input;
    if (!out_.empty() && out_.front().dueNs <= at) {
        clock_.SleepUntilNs(out_.front().dueNs);
        return orv::InputWait::Input;
    }
    clock_.SleepUntilNs(at);
    return orv::InputWait::Quiet;
}

} // namespace test
