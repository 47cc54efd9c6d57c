#pragma once
// The console's one pseudo-random generator, shared by the channel plans and the video
// frequency changes: a 32-bit linear congruential generator giving values 0..32767.

#include <cstdint>

namespace channels {

class RandomSource {
public:
    static constexpr int kMax = 32767;

    RandomSource() = default;
    explicit RandomSource(std::uint32_t seed) { Seed(seed); }

    // Sets the state to the seed and discards one draw.
    void Seed(std::uint32_t seed);
    // state = state × 22695477 + 1 (mod 2^32); returns (state >> 16) & 0x7FFF.
    int Draw();
    // The fraction of a draw, r × (1/32767) in extended precision: 0 for r = 0, exactly 1 for
    // r = 32767.
    static long double Fraction(int r);

    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_ = 0;
};

} // namespace channels
