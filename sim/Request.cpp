/*
 * Turns raw bytes into printable one-line text and back. Whatever EscapeBytes writes,
 * UnescapeBytes restores exactly, because backslashes are doubled and unprintable bytes get two
 * hex digits.
 */
#include "sim/Request.h"

namespace sim {

std::string Request::Text() const {
    return EscapeBytes(bytes);
}

std::string EscapeBytes(std::string_view bytes) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // A plain char may be negative from 0x80 up, which would index outside the hex table.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (u >= 0x20 && u <= 0x7E) {
                out += c;
            } else {
                out += "\\x";
                out += kHex[u >> 4];
                out += kHex[u & 0x0F];
            }
        }
    }
    return out;
}

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string UnescapeBytes(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A single backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char e = text[i + 1];
        if (e == 'r' || e == 'n' || e == 't' || e == '\\' || e == '0') {
            out += e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e == '0' ? '\0' : '\\';
            ++i;
        } else if (e == 'x' && i + 3 < text.size() && HexValue(text[i + 2]) >= 0 &&
                   HexValue(text[i + 3]) >= 0) {
            // For "\x4F" this is 4 * 16 + 15 = 79, the letter O; the loop's own step then passes
            // the last digit.
            out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            // An unknown or incomplete escape keeps its backslash, and the next character is read
            // as ordinary text, so "\q" stays unchanged.
            out += text[i];
        }
    }
    return out;
}

} // namespace sim
