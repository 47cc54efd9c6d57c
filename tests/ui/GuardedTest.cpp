#include "ui/Guarded.h"

#include "common/ListDialogs.h"

#include "protocol/TextHelpers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using test::ListDialogs;

TEST(Guarded, AnErrorEndsTheBodyWithOneErrorReport) {
    ListDialogs dialogs;
    int steps = 0;
    ui::Guarded(dialogs, [&] {
        ++steps;
        orv::TextToInt(QStringLiteral("12а")); // Cyrillic letter: quoted back readable
        ++steps;
    });
    // The conversion throws between the two increments, so the second one is skipped.
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(dialogs.seen.size(), 1);
    EXPECT_EQ(dialogs.seen[0], QStringLiteral("error: '12а' is not a valid integer value"));

    // A standard exception is reported by its what() text. A thrown int has none, so just the
    // prefix is checked for it.
    ui::Guarded(dialogs, [] { throw std::out_of_range("index out of range"); });
    ui::Guarded(dialogs, [] { throw 42; });
    ASSERT_EQ(dialogs.seen.size(), 3);
    EXPECT_EQ(dialogs.seen[1], QStringLiteral("error: index out of range"));
    EXPECT_TRUE(dialogs.seen[2].startsWith("error: "));
}

TEST(Guarded, ABodyWithoutErrorReportsNothing) {
    ListDialogs dialogs;
    bool ran = false;
    ui::Guarded(dialogs, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialogs.seen.empty());
}

} // namespace
