#include "protocol/PasswordMask.h"

#include "link/Clock.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace orv {

namespace {

// "VL_PASW" holds "PASW".
constexpr std::string_view kNames[] = {"PASW", "ATSP"};

unsigned Code(char c) {
    return static_cast<unsigned char>(c);
}
unsigned Code(QChar c) {
    return c.unicode();
}

bool IsDigit(unsigned c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(unsigned c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsHex(unsigned c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned Upper(unsigned c) {
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

template <typename Char>
bool NameAt(const Char* text, size_t size, size_t at, std::string_view name) {
    if (size - at < name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (Upper(Code(text[at + i])) != static_cast<unsigned char>(name[i]))
            return false;
    return true;
}

// The length of the separator at `at` (0 when there is none): a punctuation or blank character
// other than a line break, or a tab or another control byte as the log escapes it ("\t",
// "\x09"). Letters, digits and line breaks end a password form.
template <typename Char> size_t SeparatorAt(const Char* text, size_t size, size_t at) {
    const unsigned c = Code(text[at]);
    if (c == '\\' && at + 1 < size && Code(text[at + 1]) == 't')
        return 2;
    if (c == '\\' && at + 3 < size && Code(text[at + 1]) == 'x' && IsHex(Code(text[at + 2])) &&
        IsHex(Code(text[at + 3])))
        return 4;
    const bool plain = c < 0x80 && !IsDigit(c) && !IsAsciiLetter(c) && c != '\r' && c != '\n';
    return plain ? 1 : 0;
}

// Calls found(start, end) for every digit group behind a password command's name.
template <typename Char, typename Found>
void FindForms(const Char* text, size_t size, Found found) {
    for (size_t at = 0; at < size; ++at) {
        const auto name = std::find_if(std::begin(kNames), std::end(kNames),
                                       [&](auto n) { return NameAt(text, size, at, n); });
        if (name == std::end(kNames))
            continue;
        size_t i = at + name->size();
        for (;;) {
            size_t digits = i;
            while (digits < size) {
                const size_t separator = SeparatorAt(text, size, digits);
                if (separator == 0)
                    break;
                digits += separator;
            }
            if (digits >= size || !IsDigit(Code(text[digits])))
                break;
            size_t end = digits;
            while (end < size && IsDigit(Code(text[end])))
                ++end;
            found(digits, end);
            i = end;
        }
        at = i - 1;
    }
}

// Passwords typed by the operator, each until its time has passed.
struct Held {
    long long id;
    std::string digits;
    long long untilNs; // 0 while its holder lives
};

std::mutex heldMutex;
std::vector<Held> held;
long long lastId = 0;

void Wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

// Drops the passwords whose time has passed; the caller holds heldMutex.
void ForgetExpired(long long nowNs) {
    for (Held& h : held)
        if (h.untilNs != 0 && h.untilNs <= nowNs)
            Wipe(h.digits);
    std::erase_if(held, [](const Held& h) { return h.digits.empty(); });
}

template <typename Char> void MaskHeld(Char* text, size_t size) {
    const std::lock_guard lock(heldMutex);
    ForgetExpired(MonotonicNs());
    for (const Held& h : held) {
        const size_t n = h.digits.size();
        for (size_t at = 0; n <= size && at <= size - n; ++at) {
            if (!std::equal(h.digits.begin(), h.digits.end(), text + at,
                            [](char d, Char c) { return Code(d) == Code(c); }))
                continue;
            std::fill(text + at, text + at + n, Char('*'));
            at += n - 1;
        }
    }
}

// Masks in place; text points at size characters.
template <typename Char> void Mask(Char* text, size_t size) {
    if (size == 0)
        return;
    FindForms(text, size,
              [text](size_t start, size_t end) { std::fill(text + start, text + end, Char('*')); });
    MaskHeld(text, size);
}

} // namespace

QString MaskPasswords(const QString& text) {
    QString masked = text;
    if (!masked.isEmpty())
        Mask(masked.data(), static_cast<size_t>(masked.size()));
    return masked;
}

std::string MaskPasswords(std::string text) {
    Mask(text.data(), text.size());
    return text;
}

std::vector<std::string> PasswordsIn(std::string_view text) {
    std::vector<std::string> found;
    FindForms(text.data(), text.size(), [&](size_t start, size_t end) {
        found.emplace_back(text.substr(start, end - start));
    });
    return found;
}

HeldPassword::HeldPassword(std::string_view password) {
    if (password.size() < kShortestHeldPassword ||
        !std::all_of(password.begin(), password.end(), [](char c) { return IsDigit(Code(c)); }))
        return;
    const std::lock_guard lock(heldMutex);
    id_ = ++lastId;
    held.push_back({id_, std::string(password), 0});
}

HeldPassword::~HeldPassword() {
    if (id_ == 0)
        return;
    const std::lock_guard lock(heldMutex);
    const long long nowNs = MonotonicNs();
    for (Held& h : held)
        if (h.id == id_)
            h.untilNs = nowNs + kPasswordHeldAfterMs * 1'000'000LL;
    ForgetExpired(nowNs);
}

void ForgetReleasedPasswords() {
    const std::lock_guard lock(heldMutex);
    ForgetExpired(std::numeric_limits<long long>::max());
}

} // namespace orv
