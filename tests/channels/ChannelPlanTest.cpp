// The random source, plan generation from known seeds, the log listing, the identifier texts,
// the read-back comparison and the checks of the frequency edits. Known answers were worked
// out separately with exact rational arithmetic rounded to a 64-bit mantissa at every step.

#include "channels/ChannelPlan.h"
#include "channels/RandomSource.h"

#include "protocol/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using channels::ChannelPlan;
using channels::ChannelRow;
using channels::ChannelSpan;
using channels::PlanBounds;
using channels::RandomSource;

// The state is compared right after seeding as well as the draws, so a missing or an extra
// discarded draw is told apart from a wrong generator step. Seed 0 shows it plainly: the state is
// already 1 before the first draw.
TEST(RandomSourceTest, SeedDiscardsOneDrawThenFollowsTheGenerator) {
    struct Case {
        std::uint32_t seed;
        std::uint32_t stateAfterSeed;
        std::vector<int> draws;
    };
    const Case cases[] = {
        {12345, 1002789326u, {24996, 10921, 23577, 19316, 10386}},
        {0, 1u, {346, 130, 10982, 1090, 11656}},
        {1700000000, 1204741377u, {27381, 8621, 85, 10834, 17333}},
    };
    for (const Case& c : cases) {
        RandomSource random(c.seed);
        EXPECT_EQ(random.State(), c.stateAfterSeed) << c.seed;
        std::vector<int> draws;
        for (size_t i = 0; i < c.draws.size(); ++i)
            draws.push_back(random.Draw());
        EXPECT_EQ(draws, c.draws) << c.seed;
    }
}

// The divisor is kMax itself, not kMax + 1, so the greatest draw gives exactly 1 and scaled values
// can reach their upper bound.
TEST(RandomSourceTest, FractionEndsExactlyAtOne) {
    EXPECT_EQ(RandomSource::Fraction(0), 0.0L);
    EXPECT_EQ(RandomSource::Fraction(RandomSource::kMax), 1.0L);
    EXPECT_LT(RandomSource::Fraction(RandomSource::kMax - 1), 1.0L);
}

TEST(LineIdTest, EqualsTheIntegerQuotientForEveryDraw) {
    EXPECT_EQ(channels::LineIdFromDraw(0), 0);
    // 2147483647 / 32767 is 65538 with remainder 1. The fraction is dropped, so draw 16384 gives
    // 16384 * 65538 = 1073774592, and only the greatest draw gains the last unit.
    EXPECT_EQ(channels::LineIdFromDraw(1), 65538);
    EXPECT_EQ(channels::LineIdFromDraw(16384), 1073774592);
    EXPECT_EQ(channels::LineIdFromDraw(32767), 2147483647);
    // Goes through the whole draw range, since a rounding slip might show at a few values only.
    // The product needs 64 bits: from draw 2 on it no longer fits into 32.
    for (int r = 0; r <= RandomSource::kMax; ++r)
        ASSERT_EQ(channels::LineIdFromDraw(r), std::int64_t{r} * 2147483647 / 32767) << r;
}

TEST(LineIdTest, HexTextHasEightUpperCaseDigits) {
    EXPECT_EQ(channels::LineIdHex(0), "00000000");
    EXPECT_EQ(channels::LineIdHex(1), "00000001");
    // This is the identifier from draw 24996, the first after seed 12345: 24996 * 65538 =
    // 1638187848.
    EXPECT_EQ(channels::LineIdHex(1638187848), "61A4C348");
    EXPECT_EQ(channels::LineIdHex(2147483647), "7FFFFFFF");
}

TEST(PlanBoundsTest, ChannelNumbersOfTheFourFrequencies) {
    struct Case {
        double servMin, servMax, workMin, workMax;
        PlanBounds bounds;
    };
    // The numbers follow (MHz - 280) * 100, cut to a whole number: 433.05 gives 15305, and 280 to
    // 935.35 spans 0 to 65535. 470.01 gives 19000 and not 19001 because the nearest double lies
    // just below it. Equal limits give a span of one channel.
    const Case cases[] = {
        {470, 700, 470, 700, {{19000, 42000}, {19000, 42000}}},
        {433.05, 434.79, 470.01, 700.01, {{15305, 15479}, {19000, 42000}}},
        {500, 500, 280, 935.35, {{22000, 22000}, {0, 65535}}},
    };
    for (const Case& c : cases) {
        const PlanBounds b = channels::BoundsOf(c.servMin, c.servMax, c.workMin, c.workMax);
        EXPECT_EQ(b.service.lo, c.bounds.service.lo) << c.servMin;
        EXPECT_EQ(b.service.hi, c.bounds.service.hi) << c.servMax;
        EXPECT_EQ(b.working.lo, c.bounds.working.lo) << c.workMin;
        EXPECT_EQ(b.working.hi, c.bounds.working.hi) << c.workMax;
    }
}

// A few columns of a generated plan: the draw order (identifier, service row, working rows in
// order, lower before upper within a pair) decides every one of them.
struct KnownPlan {
    const char* name;
    std::uint32_t seed;
    PlanBounds bounds;
    bool split;
    std::int32_t lineId;
    std::array<int, 4> serviceHead; // service columns 0..3
    std::array<int, 2> serviceTail; // service columns 62, 63
    std::array<int, 2> working0;    // working row 0, columns 0, 1
    std::array<int, 2> working15;   // working row 15, columns 62, 63
};

// Plain and Split share seed and bounds, so they get the same identifier and use the same draws
// differently. The first service draw is 10921: plain 19000 + 10921 * 23000 / 32767 = 26665, split
// 19000 + 10921 * 11500 / 32767 = 22832. The next, 23577, gives 35549 in plain mode, but 38774 in
// split mode, where it counts from the middle, 30500.
const KnownPlan kKnownPlans[] = {
    {"Plain",
     12345,
     {{19000, 42000}, {19000, 42000}},
     false,
     1638187848,
     {26665, 35549, 32558, 26290},
     {40379, 34418},
     {34218, 26290},
     {31733, 21340}},
    {"Split",
     12345,
     {{19000, 42000}, {19000, 42000}},
     true,
     1638187848,
     {22832, 38774, 25779, 34145},
     {29689, 38209},
     {26609, 34145},
     {25366, 31670}},
    {"SplitOddWidthAndNarrowBand",
     777,
     {{19000, 42001}, {15305, 15479}},
     true,
     1925899668,
     {22741, 39473, 25570, 38839},
     {23628, 38525},
     {15312, 15474},
     {15383, 15411}},
    {"EqualBounds",
     99,
     {{22000, 22000}, {22000, 22000}},
     false,
     770923494,
     {22000, 22000, 22000, 22000},
     {22000, 22000},
     {22000, 22000},
     {22000, 22000}},
};

class KnownPlanTest : public ::testing::TestWithParam<KnownPlan> {};

// The few known columns pin the draw order and the arithmetic; the check of the spans below then
// covers all the columns between them.
TEST_P(KnownPlanTest, ReproducesFromItsSeed) {
    const KnownPlan& k = GetParam();
    ChannelPlan plan;
    RandomSource random(k.seed);
    channels::GeneratePlan(plan, random, k.bounds, k.split);
    EXPECT_EQ(plan.LineId, k.lineId);
    const ChannelRow& s = plan.ServiceTable[0];
    EXPECT_EQ((std::array<int, 4>{s[0], s[1], s[2], s[3]}), k.serviceHead);
    EXPECT_EQ((std::array<int, 2>{s[62], s[63]}), k.serviceTail);
    EXPECT_EQ((std::array<int, 2>{plan.WorkingTable[0][0], plan.WorkingTable[0][1]}), k.working0);
    EXPECT_EQ((std::array<int, 2>{plan.WorkingTable[15][62], plan.WorkingTable[15][63]}),
              k.working15);

    // Every channel lies in its table's span; in split mode even columns in the lower part,
    // odd ones in the upper part, the middle belonging to both.
    auto check = [&](const ChannelRow& row, ChannelSpan span) {
        // Rounds down, so an odd width gives the upper part the extra channel: for 19000 to 42001
        // the middle is 30500.
        const int mid = span.lo + (span.hi - span.lo) / 2;
        for (size_t c = 0; c < row.size(); ++c) {
            const bool even = c % 2 == 0;
            const int lo = k.split && !even ? mid : span.lo;
            const int hi = k.split && even ? mid : span.hi;
            ASSERT_GE(row[c], lo) << c;
            ASSERT_LE(row[c], hi) << c;
        }
    };
    // Only service row 0 is checked, as generation leaves the other service rows at zero and these
    // would fall outside the span.
    check(s, k.bounds.service);
    for (const ChannelRow& row : plan.WorkingTable)
        check(row, k.bounds.working);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KnownPlanTest, ::testing::ValuesIn(kKnownPlans),
                         [](const auto& plan) { return std::string(plan.param.name); });

TEST(ScaledDrawTest, EndsOfTheDrawRangeReachBothBounds) {
    // Split with an odd width 23001: half 11500, so the upper part is one channel wider.
    EXPECT_EQ(channels::ScaledDraw(0, 11500, 19000), 19000);
    EXPECT_EQ(channels::ScaledDraw(32767, 11500, 19000), 30500);
    EXPECT_EQ(channels::ScaledDraw(0, 11501, 30500), 30500);
    EXPECT_EQ(channels::ScaledDraw(32767, 11501, 30500), 42001);
    // The result is the start plus draw * width / 32767 with the fraction dropped. One below the
    // greatest draw gives 22999.3 here, so 41999: the upper bound is reached by a single draw
    // value only.
    EXPECT_EQ(channels::ScaledDraw(32766, 23000, 19000), 41999);
}

TEST(GeneratePlanTest, LeavesReadbacksAndOtherServiceRowsAlone) {
    ChannelPlan plan;
    // These odd values mark places outside the generated part; finding them unchanged afterwards
    // shows that generation neither clears nor fills them.
    plan.ServiceTable[1][5] = 7;
    plan.ServiceReadback[0][0] = 11;
    plan.WorkingReadback[15][63] = 13;
    RandomSource random(1);
    channels::GeneratePlan(plan, random, {{19000, 42000}, {19000, 42000}}, false);
    EXPECT_EQ(plan.ServiceTable[1][5], 7);
    EXPECT_EQ(plan.ServiceTable[15], ChannelRow{});
    EXPECT_EQ(plan.ServiceReadback[0][0], 11);
    EXPECT_EQ(plan.WorkingReadback[15][63], 13);
    // 1 identifier + 64 service + 1024 working draws were made.
    RandomSource replay(1);
    for (int i = 0; i < 1 + 64 + 1024; ++i)
        replay.Draw();
    // Equal states mean equally many draws. One draw more or fewer would shift every later plan
    // from the same source, even if this plan looked right.
    EXPECT_EQ(random.State(), replay.State());
}

TEST(PlanListingTest, SpansThenServiceRowThenWorkingRows) {
    ChannelPlan plan;
    RandomSource random(12345);
    // The two spans differ, so that service and working figures swapped in the listing would be
    // noticed.
    const PlanBounds bounds{{19000, 42000}, {15305, 15479}};
    channels::GeneratePlan(plan, random, bounds, false);
    const QStringList lines = channels::PlanListing(plan, bounds);
    ASSERT_EQ(lines.size(), 6 + 3 + 16);
    EXPECT_EQ(lines[0], "Службові канали:");
    EXPECT_EQ(lines[1], "Номер початкового каналу - 19000, Номер кінцевого каналу - 42000");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Робочі канали:");
    EXPECT_EQ(lines[4], "Номер початкового каналу - 15305, Номер кінцевого каналу - 15479");
    EXPECT_EQ(lines[5], "");
    EXPECT_TRUE(lines[6].startsWith("26665\t35549\t32558\t26290\t"));
    EXPECT_TRUE(lines[6].endsWith("\t40379\t34418\t"));
    // Each channel is followed by a tab, the last one too, hence 64 tabs and not 63.
    EXPECT_EQ(lines[6].count('\t'), 64);
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], channels::RowLine(plan.WorkingTable[0]));
    EXPECT_EQ(lines[24], channels::RowLine(plan.WorkingTable[15]));
    EXPECT_EQ(channels::RowLine(ChannelRow{}), QString("0\t").repeated(64));
}

TEST(ReadbackMatchesTest, OneDifferentChannelAnywhereFails) {
    ChannelPlan plan;
    RandomSource random(5);
    channels::GeneratePlan(plan, random, {{19000, 42000}, {19000, 42000}}, false);
    // Copying the tables stands in for a faultless read-back, so that each difference made below
    // is the only one.
    plan.ServiceReadback = plan.ServiceTable;
    plan.WorkingReadback = plan.WorkingTable;
    EXPECT_TRUE(channels::ReadbackMatches(plan));
    plan.ServiceReadback[3][0] = 1; // rows 1..15 of the service table are not compared
    EXPECT_TRUE(channels::ReadbackMatches(plan));

    ChannelPlan service = plan;
    // XOR changes the channel whatever was drawn, while a fixed number might happen to equal it.
    // The last column is used to show that the comparison runs to the end of the row.
    service.ServiceReadback[0][63] ^= 1;
    EXPECT_FALSE(channels::ReadbackMatches(service));
    ChannelPlan working = plan;
    working.WorkingReadback[15][17] ^= 0x0101;
    EXPECT_FALSE(channels::ReadbackMatches(working));
}

TEST(SettleFrequencyTest, AcceptsWithinBandAndPairOtherwisePutsTheValueBack) {
    struct Case {
        const char* text;
        double stored;
        channels::FrequencyRule rule;
        double value;
        const char* retext; // nullptr: the text stays as typed
    };
    const channels::FrequencyRule maxServ{470, 700, 470, false};
    const channels::FrequencyRule minServ{470, 700, 600, true};
    const Case cases[] = {
        {"650", 700, maxServ, 650, nullptr},
        {"800", 700, maxServ, 700, "700"},                     // above the band
        {"450", 470, minServ, 470, "470"},                     // below the band
        {"650", 470, minServ, 470, "470"},                     // above its pair's maximum
        {"600", 470, minServ, 600, nullptr},                   // equal to it is accepted
        {"", 433.05, {433, 435, 434, true}, 433.05, "433.05"}, // empty: the stored value
        {"469", 500, {470, 700, 470, false}, 500, "500"},      // a maximum below its minimum
        {"700", 600, maxServ, 700, nullptr},
        {"100", 10, {1, 100}, 100, nullptr}, // no partner: the band alone
        {"101", 10, {1, 100}, 10, "10"},
    };
    for (const Case& c : cases) {
        const channels::SettledFrequency s = channels::SettleFrequency(c.text, c.stored, c.rule);
        EXPECT_EQ(s.value, c.value) << c.text;
        EXPECT_EQ(s.retext.has_value(), c.retext != nullptr) << c.text;
        if (c.retext && s.retext) {
            EXPECT_EQ(*s.retext, c.retext) << c.text;
        }
    }
    EXPECT_THROW(channels::SettleFrequency("5x0", 470, minServ), orv::ConversionError);
}

TEST(FrequencyKeyTest, OnlyDigitsAndBackspace) {
    // The std::string leaves out the literal's closing zero, which a loop over the bare literal
    // would test as one more key.
    for (const char c : std::string("0123456789\b"))
        EXPECT_TRUE(channels::FrequencyKeyAllowed(QChar(c))) << int(c);
    // The carriage return is refused as a character; settling a value on Enter goes through
    // KeyDown instead.
    for (const char c : std::string(".,-+ aZ\r"))
        EXPECT_FALSE(channels::FrequencyKeyAllowed(QChar(c))) << int(c);
}

} // namespace
