// The two video frequency list files on arbitrary bytes: a damaged file loads what is valid,
// reports the rest and never allocates from its count line alone. Each input is read as the
// working list and as the forbidden ranges, and what was read is written back and read again.

#include "video/FrequencyLists.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const video::WorkingListFile working = video::ParseWorkingList(bytes);
    video::ParseWorkingList(video::FormatWorkingList(working.frequencies));
    const video::ForbiddenRangeFile forbidden = video::ParseForbiddenRanges(bytes);
    video::ParseForbiddenRanges(video::FormatForbiddenRanges(forbidden.ranges));
    return 0;
}
