#include "link/PasswordMask.h"

#include <string_view>

namespace orv {

namespace {

struct Form {
    std::string_view head;
    bool twice; // a comma and a second copy follow
};

constexpr Form kForms[] = {{"VL_PASW:", false}, {"ATSP", true}};

template <typename Char> bool IsDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

template <typename Char>
bool HeadAt(const Char* text, size_t size, size_t at, std::string_view head) {
    if (size - at < head.size())
        return false;
    for (size_t i = 0; i < head.size(); ++i)
        if (text[at + i] != Char(head[i]))
            return false;
    return true;
}

// Masks in place; text points at size characters.
template <typename Char> void Mask(Char* text, size_t size) {
    for (const Form& form : kForms) {
        for (size_t at = 0; at < size; ++at) {
            if (!HeadAt(text, size, at, form.head))
                continue;
            size_t i = at + form.head.size();
            for (;;) {
                while (i < size && IsDigit(text[i]))
                    text[i++] = Char('*');
                if (!form.twice || i + 1 >= size || text[i] != Char(',') || !IsDigit(text[i + 1]))
                    break;
                ++i;
            }
            at = i > at ? i - 1 : at;
        }
    }
}

} // namespace

QString MaskPasswords(const QString& text) {
    QString masked = text;
    // data() gives masked a buffer of its own, so the caller's text keeps its digits.
    if (!masked.isEmpty())
        Mask(masked.data(), static_cast<size_t>(masked.size()));
    return masked;
}

std::string MaskPasswords(std::string text) {
    Mask(text.data(), text.size());
    return text;
}

} // namespace orv
