#pragma once
// The base station's binary channel-table transfers: the write packets, the read-back requests,
// and the decoding of their replies. Channel numbers go on the wire high byte first.

#include <array>
#include <cstdint>
#include <span>

namespace orv {

inline constexpr int kChannelsPerRow = 64;
inline constexpr int kWorkingRows = 16;
inline constexpr int kTablePacketSize = 138;

// One row of a channel table: 64 channel numbers.
using ChannelRow = std::array<std::uint16_t, kChannelsPerRow>;
using TablePacket = std::array<std::uint8_t, kTablePacketSize>;

// Channel number of a frequency: the integer part of (F − 280) × 100, F in MHz, computed in
// extended precision so that 700.01 MHz gives 42000 (its binary value lies just below the
// 10 kHz step). Results outside 0..65535 wrap as a 16-bit store does; non-finite or absurd
// frequencies give 0.
std::uint16_t ChannelNumber(double mhz);

// "SET_SERV:", the byte 0x30 (the character "0"), then the 64 channels.
TablePacket ServiceTablePacket(const ChannelRow& row);
// "SET_WORK:", the row index k as a binary byte, then the 64 channels.
TablePacket WorkingTablePacket(int k, const ChannelRow& row);

// "GET_SERV:" (9 bytes).
std::array<std::uint8_t, 9> ServiceReadRequest();
// "GET_WORK:" followed by the row index k as a binary byte (10 bytes).
std::array<std::uint8_t, 10> WorkingReadRequest(int k);
// "GET_RSSI:" followed by the byte 0x00 (10 bytes).
std::array<std::uint8_t, 10> ChannelLevelsRequest();

// Decoders take exactly the bytes received. Bytes the reply does not hold (a short reply) read
// as 0, so a short reply gives zeros where its data is missing and never reads past it.

// Service read-back: bytes 4..131, 64 channels high byte first.
ChannelRow DecodeServiceReadback(std::span<const std::uint8_t> received);
// Working read-back: bytes 5..132, 64 channels high byte first.
ChannelRow DecodeWorkingReadback(std::span<const std::uint8_t> received);

// Per-channel levels: bytes 9..136 are 64 pairs; the first byte of each pair belongs to the
// first series, the second to the second.
struct ChannelLevelSeries {
    std::array<std::uint8_t, kChannelsPerRow> first{};
    std::array<std::uint8_t, kChannelsPerRow> second{};
};
ChannelLevelSeries DecodeChannelLevels(std::span<const std::uint8_t> received);

} // namespace orv
