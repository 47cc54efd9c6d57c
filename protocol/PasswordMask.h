#pragma once
// The video-link password never leaves the console in the clear: every text that is logged,
// shown, printed or written passes through MaskPasswords, which shows as asterisks
//   - the digits that follow a password command's name ("VL_PASW", "ATSP", and "PASW" as a base
//     may echo it) in any letter case, behind any separator ("VL_PASW:", "VL_PASW: ",
//     "VL_PASW=", a tab, also escaped as "\t"), every group of them ("ATSP482913,482913"), also
//     cut short; this rule needs no knowledge of the password, so a late echo under any command
//     is masked as well;
//   - while a HeldPassword lives and for kPasswordHeldAfterMs after, the typed password itself
//     wherever it appears, in whatever form a device echoes it ("SP 482913 OK").
// The typed password is kept only in memory and wiped once its time has passed.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The text with the password's digits replaced by '*'.
QString MaskPasswords(const QString& text);
std::string MaskPasswords(std::string text);

// The digit groups of text that follow a password command's name: what the operator typed as
// the password in a command.
std::vector<std::string> PasswordsIn(std::string_view text);

// How long a typed password is still masked after the exchange that carried it ended: a device
// may echo it late, under the next command.
constexpr int kPasswordHeldAfterMs = 5000;
// A shorter digit run is never held (it would mask ordinary figures).
constexpr size_t kShortestHeldPassword = 4;

// Masks password (its digits as typed) in every text from now until kPasswordHeldAfterMs after
// this object goes.
class HeldPassword {
public:
    explicit HeldPassword(std::string_view password);
    ~HeldPassword();
    HeldPassword(const HeldPassword&) = delete;
    HeldPassword& operator=(const HeldPassword&) = delete;

private:
    long long id_ = 0; // 0 when nothing is held
};

// Forgets at once every held password whose holder has gone, as if its time had passed.
void ForgetReleasedPasswords();

} // namespace orv
