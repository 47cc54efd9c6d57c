/*
 * Steps a 32-bit state whose unsigned wrap-around is the modulus; after Seed(0) the state is 1 and
 * the next Draw returns 346.
 */
#include "channels/RandomSource.h"

namespace channels {

void RandomSource::Seed(std::uint32_t seed) {
    state_ = seed;
    Draw();
}

int RandomSource::Draw() {
    state_ = state_ * 22695477u + 1u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

long double RandomSource::Fraction(int r) {
    static const long double kStep = 1.0L / kMax;
    return static_cast<long double>(r) * kStep;
}

} // namespace channels
