// The modulator's useful bitrate against the reference figures of the DVB-T channel.

#include "extended/Bitrate.h"

#include "common/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Useful bitrate in Mbit/s of an 8 MHz channel: [constellation][code rate][guard interval],
// guard intervals 1/32, 1/16, 1/8, 1/4 (the list order of the window).
constexpr double kReference8MHz[3][5][4] = {
    // QPSK
    {{6.03, 5.85, 5.53, 4.98},
     {8.04, 7.81, 7.37, 6.64},
     {9.05, 8.78, 8.29, 7.46},
     {10.05, 9.76, 9.22, 8.29},
     {10.56, 10.25, 9.68, 8.71}},
    // 16-QAM
    {{12.06, 11.71, 11.06, 9.95},
     {16.09, 15.61, 14.75, 13.27},
     {18.10, 17.56, 16.59, 14.93},
     {20.11, 19.52, 18.43, 16.59},
     {21.11, 20.49, 19.35, 17.42}},
    // 64-QAM
    {{18.10, 17.56, 16.59, 14.93},
     {24.13, 23.42, 22.12, 19.91},
     {27.14, 26.35, 24.88, 22.39},
     {30.16, 29.27, 27.65, 24.88},
     {31.67, 30.74, 29.03, 26.13}},
};

// The fixture pins the dot for every test here, because std::stod and the expected literals both
// need it. The user's locale returns when the member is destroyed, after each test, since gtest
// builds a new fixture per test.
class Bitrate : public ::testing::Test {
protected:
    test::ScopedDecimalSeparator point_{'.'};
};

// The shown text is compared, so rounding to two decimals is covered too. Mind the index order:
// the call takes guard, rate, constellation, while the table is [m][r][g]. For example,
// BitrateText(8000, 0, 4, 2) must match kReference8MHz[2][4][0], 31.67.
TEST_F(Bitrate, EveryModulationOfAnEightMegahertzChannelGivesTheReferenceFigure) {
    for (int m = 0; m < 3; ++m)
        for (int r = 0; r < 5; ++r)
            for (int g = 0; g < 4; ++g) {
                const std::string text = extended::BitrateText(8000, g, r, m);
                EXPECT_DOUBLE_EQ(std::stod(text), kReference8MHz[m][r][g])
                    << "constellation " << m << ", code rate " << r << ", guard " << g;
            }
}

TEST_F(Bitrate, ScalesWithTheBandwidth) {
    for (const double kHz : {2000.0, 5000.0, 6000.0, 7000.0, 8001.0})
        for (int m = 0; m < 3; ++m)
            for (int r = 0; r < 5; ++r)
                for (int g = 0; g < 4; ++g) {
                    const long double full = *extended::ModulatorBitrate(8000, g, r, m);
                    const long double scaled = *extended::ModulatorBitrate(kHz, g, r, m);
                    // The unrounded figures are compared, so the ratio must be the bandwidth's
                    // own, 0.875 for 7000, and the tolerance leaves room for floating-point noise
                    // only.
                    EXPECT_NEAR(static_cast<double>(scaled / full), kHz / 8000, 1e-15);
                }
    // The 7 and 6 MHz channels' figures of the reference tables.
    EXPECT_EQ(extended::BitrateText(7000, 0, 4, 2), "27.71");
    // Scaling must start from the unrounded rate: 4.98 * 7 / 8 is 4.3575 and would show 4.36, but
    // the exact 4.9765 gives 4.354.
    EXPECT_EQ(extended::BitrateText(7000, 3, 0, 0), "4.35");
    EXPECT_EQ(extended::BitrateText(6000, 0, 4, 2), "23.75");
    EXPECT_EQ(extended::BitrateText(6000, 3, 0, 0), "3.73");
}

TEST_F(Bitrate, FiguresTheOperatorSees) {
    struct Case {
        double kHz;
        int g, r, m;
        const char* shown;
    };
    const Case cases[] = {
        {8000, 0, 0, 0, "6.03"}, // the window's start value
        {8000, 0, 4, 2, "31.67"}, {8000, 3, 4, 2, "26.13"},
        {2000, 3, 0, 0, "1.24"},  {5000, 1, 3, 2, "18.3"}, // no trailing zero
        {0, 0, 0, 0, "0"},                                 // an empty bandwidth edit converts to 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(extended::BitrateText(c.kHz, c.g, c.r, c.m), c.shown) << c.kHz;
    // This scope saves the dot locale and ends before the fixture's member, so the two are undone
    // in reverse order.
    const test::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(extended::BitrateText(8000, 0, 0, 0), "6,03");
}

// -1 is what a Qt list reports without a selection; 5, 3 and 4 are each one past the last valid
// index. The text is then empty and the number absent, which differs from the "0" of a zero
// bandwidth.
TEST_F(Bitrate, AListWithoutSelectionGivesNoFigure) {
    EXPECT_EQ(extended::BitrateText(8000, -1, 0, 0), "");
    EXPECT_EQ(extended::BitrateText(8000, 0, 5, 0), "");
    EXPECT_EQ(extended::BitrateText(8000, 0, 0, 3), "");
    EXPECT_FALSE(extended::ModulatorBitrate(8000, 4, 0, 0).has_value());
}

} // namespace
