/*
 * Wraps the system's write, read and delete calls for generic credentials, all addressed by target
 * name. Secrets pass through as raw UTF-16 bytes with a length and no terminator, and the
 * intermediate buffers are wiped before they are released.
 */
#include "post/CredentialStoreWin32.h"

#include <windows.h>

#include <wincred.h>

#include <cstring>
#include <vector>

namespace post {

// The header repeats the number so that its users need no windows.h; the build stops if the two
// differ.
static_assert(kCredentialNotFound == ERROR_NOT_FOUND);

namespace {

// What every Credential Manager takes (Windows takes up to 2560 bytes, Wine 512): 256
// characters.
constexpr DWORD kMostSecretBytes = 512;

} // namespace

std::wstring PostPasswordTarget(const std::wstring& user) {
    return L"orvenna-desk command post/broker:" + user;
}

unsigned long WriteCredential(const std::wstring& target, const std::wstring& user,
                              const std::wstring& secret) {
    // The secret as UTF-16 bytes, as Windows keeps a generic credential's password.
    const DWORD bytes = static_cast<DWORD>(secret.size() * sizeof(wchar_t));
    // 256 units make 512 bytes and pass; 257 make 514 and are refused before the system is asked.
    if (bytes > kMostSecretBytes)
        return ERROR_BAD_LENGTH;
    // The structure's string fields are non-const pointers, hence writable, zero-terminated
    // copies, which must outlive the CredWriteW call.
    std::vector<wchar_t> targetName(target.begin(), target.end());
    targetName.push_back(L'\0');
    std::vector<wchar_t> userName(user.begin(), user.end());
    userName.push_back(L'\0');
    std::vector<BYTE> blob(bytes);
    if (bytes > 0)
        std::memcpy(blob.data(), secret.data(), bytes);

    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = targetName.data();
    credential.UserName = userName.data();
    credential.CredentialBlobSize = bytes;
    credential.CredentialBlob = blob.empty() ? nullptr : blob.data();
    // Kept for this user on this machine, across logons; never roams to other machines.
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    const BOOL written = CredWriteW(&credential, 0);
    // Wiped whether or not the write succeeded; the caller's own string is left as it is.
    SecureZeroMemory(blob.data(), blob.size());
    return written ? 0 : GetLastError();
}

unsigned long ReadCredential(const std::wstring& target, std::wstring* secret) {
    // Cleared first, so a failed read leaves an empty string, not an earlier secret.
    secret->clear();
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential))
        return GetLastError();
    const DWORD bytes = credential->CredentialBlobSize;
    if (bytes > 0 && credential->CredentialBlob != nullptr) {
        // Whole units only: a blob of 7 bytes gives 3 units, and the copy below takes 6 bytes.
        secret->resize(bytes / sizeof(wchar_t));
        std::memcpy(secret->data(), credential->CredentialBlob, secret->size() * sizeof(wchar_t));
        // Must come before CredFree, after which this memory no longer belongs to the function.
        SecureZeroMemory(credential->CredentialBlob, bytes);
    }
    CredFree(credential);
    return 0;
}

unsigned long DeleteCredential(const std::wstring& target) {
    return CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0) ? 0 : GetLastError();
}

} // namespace post
