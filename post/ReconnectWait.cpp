/*
 * Doubles the wait per failure: 1000, 2000, 4000, 8000, 16000, then 30000 ms.
 */
#include "post/ReconnectWait.h"

#include <algorithm>

namespace post {

int ReconnectWait::NextMs() {
    waitMs_ = waitMs_ == 0 ? kFirstMs : std::min(waitMs_ * 2, kLongestMs);
    return waitMs_;
}

} // namespace post
