#pragma once
// The telemetry and events waiting for the broker: kept in the order they were made, for as
// long as the broker is away, up to the last ten minutes of them. When it is full the oldest
// go first: a message older than ten minutes before the newest, or beyond the count or size
// limit that keeps a storm of events from filling the memory. Not thread-safe by itself.

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <deque>
#include <optional>

namespace post {

struct PostMessage {
    QByteArray topic;
    QByteArray payload;
    qint64 timeMs = 0; // when it was made, milliseconds since the epoch
    bool retained = false;
};

class PostQueue {
public:
    static constexpr qint64 kKeptMs = 10 * 60 * 1000;
    static constexpr std::size_t kMostMessages = 20000;
    static constexpr std::size_t kMostBytes = 16 * 1024 * 1024;

    // Appends message, then lets go of what no longer fits; how many messages went.
    std::size_t Push(PostMessage message);
    std::optional<PostMessage> Pop();
    const PostMessage* Front() const { return messages_.empty() ? nullptr : &messages_.front(); }
    std::size_t Size() const { return messages_.size(); }
    bool Empty() const { return messages_.empty(); }
    // How many messages were let go unsent since the start.
    std::size_t Dropped() const { return dropped_; }

private:
    static std::size_t BytesOf(const PostMessage& message);

    std::deque<PostMessage> messages_;
    std::size_t bytes_ = 0;
    std::size_t dropped_ = 0;
};

} // namespace post
