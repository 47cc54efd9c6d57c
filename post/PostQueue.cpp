/*
 * Keeps messages in order with a running byte total, which Push and Pop must both adjust for the
 * limits to hold.
 */
#include "post/PostQueue.h"

namespace post {

std::size_t PostQueue::BytesOf(const PostMessage& message) {
    return static_cast<std::size_t>(message.topic.size() + message.payload.size());
}

std::size_t PostQueue::Push(PostMessage message) {
    const qint64 newest = message.timeMs;
    bytes_ += BytesOf(message);
    messages_.push_back(std::move(message));
    std::size_t gone = 0;
    // The newest message stays even if it alone exceeds the byte limit. With the newest at 700000
    // ms, a front at 99999 goes and one at 100000 stays.
    while (messages_.size() > 1 && (messages_.front().timeMs < newest - kKeptMs ||
                                    messages_.size() > kMostMessages || bytes_ > kMostBytes)) {
        bytes_ -= BytesOf(messages_.front());
        messages_.pop_front();
        ++gone;
    }
    dropped_ += gone;
    return gone;
}

std::optional<PostMessage> PostQueue::Pop() {
    if (messages_.empty())
        return std::nullopt;
    PostMessage message = std::move(messages_.front());
    messages_.pop_front();
    bytes_ -= BytesOf(message);
    return message;
}

} // namespace post
