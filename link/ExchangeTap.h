#pragma once
// Who is told of every exchange on a port: each command as it went out (or did not) and what came
// back.
// A port map hands its tap to every port it opens (PortMap::SetTap); a port without one tells
// nobody. The tap sees the bytes as they went over the line: a secret in them is its to hide.

#include <string_view>

namespace orv {

struct PortHandle;
enum class ExchangeResult : int;

class ExchangeTap {
public:
    virtual ~ExchangeTap() = default;
    // A command went out on the port, whole (a probe's repeat is written, and told, again).
    virtual void Sent(const PortHandle& port, std::string_view bytes) = 0;
    // A command that did not go out whole (the device vanished, the write timed out): only its
    // first `written` bytes went out, none when 0.
    virtual void NotSent(const PortHandle& port, std::string_view bytes, int written) = 0;
    // The exchange ended: its result and the bytes it read (the partial line of a time-out).
    virtual void Received(const PortHandle& port, ExchangeResult result, std::string_view text) = 0;
};

} // namespace orv
