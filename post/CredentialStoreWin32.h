#pragma once
// Generic credentials of the Windows Credential Manager, the logged-on user's own (what
// "Credential Manager" lists under Windows Credentials): a secret kept under a target name,
// readable only by that user, on this machine only. Plain Win32 (advapi32), no Qt.

#include <string>

namespace post {

// The target name the console keeps the command post's broker password under, for user.
std::wstring PostPasswordTarget(const std::wstring& user);

// Each returns 0 when done, otherwise the system's error code (GetLastError);
// kCredentialNotFound when nothing is kept under target.
constexpr unsigned long kCredentialNotFound = 1168; // ERROR_NOT_FOUND

// Keeps secret (up to 256 UTF-16 units) under target, in the name of user, replacing what was
// kept there.
unsigned long WriteCredential(const std::wstring& target, const std::wstring& user,
                              const std::wstring& secret);
// The secret kept under target.
unsigned long ReadCredential(const std::wstring& target, std::wstring* secret);
// Removes what is kept under target.
unsigned long DeleteCredential(const std::wstring& target);

} // namespace post
