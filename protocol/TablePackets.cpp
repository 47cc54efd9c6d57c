/*
 * Builds the binary packets and requests for the base station's channel tables and decodes the
 * replies. RowPacket lays out both kinds of write packet and DecodeRow reads both kinds of
 * read-back, which differ only in their starting offset. Each read of a reply goes through ByteAt,
 * which supplies 0 past the end.
 */
#include "protocol/TablePackets.h"

#include <cmath>
#include <string_view>

namespace orv {

namespace {

template <size_t N> void PutText(std::array<std::uint8_t, N>& out, std::string_view text) {
    for (size_t i = 0; i < text.size() && i < N; ++i)
        out[i] = static_cast<std::uint8_t>(text[i]);
}

TablePacket RowPacket(std::string_view head, std::uint8_t index, const ChannelRow& row) {
    TablePacket packet{};
    PutText(packet, head);
    // The nine characters of head fill bytes 0..8 and the channels start at 10, so the last one
    // ends at byte 137 and fills the packet exactly. Channel 42000 (0xA410) is sent as A4 10.
    packet[9] = index;
    for (size_t c = 0; c < row.size(); ++c) {
        packet[10 + 2 * c] = static_cast<std::uint8_t>(row[c] >> 8);
        packet[11 + 2 * c] = static_cast<std::uint8_t>(row[c] & 0xFF);
    }
    return packet;
}

std::uint8_t ByteAt(std::span<const std::uint8_t> received, size_t offset) {
    return offset < received.size() ? received[offset] : 0;
}

ChannelRow DecodeRow(std::span<const std::uint8_t> received, size_t first) {
    ChannelRow row{};
    for (size_t c = 0; c < row.size(); ++c) {
        const unsigned high = ByteAt(received, first + 2 * c);
        const unsigned low = ByteAt(received, first + 2 * c + 1);
        // A reply cut between the two bytes keeps the high one: 42000 would read as 41984.
        row[c] = static_cast<std::uint16_t>((high << 8) | low);
    }
    return row;
}

} // namespace

std::uint16_t ChannelNumber(double mhz) {
    const long double code = std::trunc((static_cast<long double>(mhz) - 280.0L) * 100.0L);
    // This test must precede the cast, since converting a value that long long cannot hold is
    // undefined.
    if (!std::isfinite(code) || std::fabs(code) > 1.0e18L)
        return 0;
    // The low 16 bits are kept: 279 MHz gives -100, stored as 65436.
    return static_cast<std::uint16_t>(static_cast<long long>(code));
}

TablePacket ServiceTablePacket(const ChannelRow& row) {
    return RowPacket("SET_SERV:", 0x30, row);
}

TablePacket WorkingTablePacket(int k, const ChannelRow& row) {
    return RowPacket("SET_WORK:", static_cast<std::uint8_t>(k), row);
}

std::array<std::uint8_t, 9> ServiceReadRequest() {
    std::array<std::uint8_t, 9> request{};
    PutText(request, "GET_SERV:");
    return request;
}

std::array<std::uint8_t, 10> WorkingReadRequest(int k) {
    std::array<std::uint8_t, 10> request{};
    PutText(request, "GET_WORK:");
    // Only the low byte of k is sent and its range is not checked.
    request[9] = static_cast<std::uint8_t>(k);
    return request;
}

std::array<std::uint8_t, 10> ChannelLevelsRequest() {
    std::array<std::uint8_t, 10> request{};
    PutText(request, "GET_RSSI:");
    return request;
}

ChannelRow DecodeServiceReadback(std::span<const std::uint8_t> received) {
    return DecodeRow(received, 4);
}

ChannelRow DecodeWorkingReadback(std::span<const std::uint8_t> received) {
    return DecodeRow(received, 5);
}

ChannelLevelSeries DecodeChannelLevels(std::span<const std::uint8_t> received) {
    ChannelLevelSeries levels;
    for (size_t c = 0; c < levels.first.size(); ++c) {
        levels.first[c] = ByteAt(received, 9 + 2 * c);
        levels.second[c] = ByteAt(received, 10 + 2 * c);
    }
    return levels;
}

} // namespace orv
