#pragma once
// How an exchange knows its reply: by a text the reply must hold (a marker such as "MST POW:").

#include <string_view>

namespace orv {

// Whether text occurs in reply; an empty text occurs nowhere.
inline bool Contains(std::string_view reply, std::string_view text) {
    return !text.empty() && reply.find(text) != std::string_view::npos;
}

} // namespace orv
