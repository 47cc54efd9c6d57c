// The windows' icon is built into the program: every size the installed icons come in.

#include "app/ApplicationIcon.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationIcon, HoldsEverySizeOfTheInstalledIcons) {
    const QIcon icon = app::ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size));
    }
}

} // namespace
