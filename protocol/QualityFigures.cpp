#include "protocol/QualityFigures.h"

#include <cmath>

namespace orv {

int QualityDivisor(int rateButton) {
    switch (rateButton) {
    case 1:
        return 91;
    case 2:
        return 65;
    case 3:
        return 41;
    default:
        return 0;
    }
}

long long StreamQualityPercent(int w, int n) {
    if (n <= 0)
        return 0;
    // On x86-64 long double is the x87 extended format: the reciprocal is rounded to a 64-bit
    // mantissa and the product rounded again, which is what turns 205 / 41 into 499.
    const long double reciprocal = 1.0L / static_cast<long double>(n);
    const long double product = static_cast<long double>(w) * 100.0L * reciprocal;
    return static_cast<long long>(std::trunc(product));
}

int SignalLevelDbm(int code) {
    return code / 2 - 125;
}

} // namespace orv
