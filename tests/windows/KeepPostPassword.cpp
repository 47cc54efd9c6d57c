// keep_post_password USER PASSWORD: keeps PASSWORD in the Credential Manager where the console
// reads the command post's password for USER, as its dialog would; for the test under Wine
// (scripts/windows/post-test.sh), which has no one to type it.

#include "post/CredentialStoreWin32.h"

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: keep_post_password USER PASSWORD\n", stderr);
        return 2;
    }
    const unsigned long code =
        post::WriteCredential(post::PostPasswordTarget(argv[1]), argv[1], argv[2]);
    if (code != 0) {
        std::fprintf(stderr, "keep_post_password: the Credential Manager said %lu\n", code);
        return 1;
    }
    return 0;
}
