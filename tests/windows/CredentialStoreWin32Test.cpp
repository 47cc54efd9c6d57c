// The Windows Credential Manager behind the command post's password, for real (under Wine in
// scripts/windows/test.sh). Each test keeps its credentials under target names of its own,
// removed again at its end, so the user's own credentials are never touched.

#include "post/CredentialStoreWin32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace post {
namespace {

class CredentialStoreWin32Test : public ::testing::Test {
protected:
    // A target name no one else uses.
    std::wstring Target(const std::wstring& what) {
        std::wstring name =
            L"orvenna-desk test " + std::to_wstring(::GetCurrentProcessId()) + L"/" + what;
        made.push_back(name);
        return name;
    }
    void TearDown() override {
        for (const std::wstring& name : made)
            DeleteCredential(name);
    }

    std::vector<std::wstring> made;
};

TEST_F(CredentialStoreWin32Test, WhatIsWrittenIsReadBackExactlyAndReplaced) {
    const std::wstring target = Target(L"broker:post");
    const std::wstring secrets[] = {
        L"s3cret-Word",
        L"пароль №1 ґїє",             // outside the ANSI code page
        std::wstring(L"a\0b", 3),     // an embedded NUL is kept too
        std::wstring(256, L'x'),      // the longest kept
        L"\U0001F512 surrogate pair", // UTF-16 surrogates survive
    };
    for (const std::wstring& secret : secrets) {
        SCOPED_TRACE(secret.size());
        ASSERT_EQ(WriteCredential(target, L"post", secret), 0u);
        std::wstring read = L"stale";
        ASSERT_EQ(ReadCredential(target, &read), 0u);
        EXPECT_EQ(read, secret);
    }
}

TEST_F(CredentialStoreWin32Test, AMissingOneIsNotFoundAndRemovingIsFinal) {
    const std::wstring target = Target(L"broker:gone");
    std::wstring read = L"stale";
    EXPECT_EQ(ReadCredential(target, &read), kCredentialNotFound);
    EXPECT_EQ(read, L"");
    EXPECT_EQ(DeleteCredential(target), kCredentialNotFound);

    ASSERT_EQ(WriteCredential(target, L"gone", L"x"), 0u);
    EXPECT_EQ(DeleteCredential(target), 0u);
    EXPECT_EQ(ReadCredential(target, &read), kCredentialNotFound);
    EXPECT_EQ(read, L"");
}

TEST_F(CredentialStoreWin32Test, EachTargetKeepsItsOwnAndATooLongOneChangesNothing) {
    const std::wstring first = Target(L"broker:first");
    const std::wstring second = Target(L"broker:second");
    ASSERT_EQ(WriteCredential(first, L"first", L"one"), 0u);
    ASSERT_EQ(WriteCredential(second, L"second", L"two"), 0u);
    // Beyond what a generic credential may hold: refused, and the kept one stays.
    EXPECT_NE(WriteCredential(first, L"first", std::wstring(257, L'y')), 0u);

    std::wstring read;
    ASSERT_EQ(ReadCredential(first, &read), 0u);
    EXPECT_EQ(read, L"one");
    ASSERT_EQ(DeleteCredential(first), 0u);
    ASSERT_EQ(ReadCredential(second, &read), 0u);
    EXPECT_EQ(read, L"two");
}

} // namespace
} // namespace post
