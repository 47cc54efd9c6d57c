#pragma once
// The channel plan: the line identifier, the service row and the 16 working rows that the base
// station hops over, with what the base returned when they were read back. Generation, the
// listing shown in the log and the checks of the frequency edits are plain functions here;
// the windows only show their results.

#include "channels/RandomSource.h"

#include "protocol/TablePackets.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace channels {

using orv::ChannelRow;
inline constexpr int kTableRows = 16;
using ChannelTable = std::array<ChannelRow, kTableRows>;

struct ChannelPlan {
    std::int32_t LineId = 1;
    // Only row 0 of the service table is generated, sent and verified.
    ChannelTable ServiceTable{};
    ChannelTable WorkingTable{};
    ChannelTable ServiceReadback{};
    ChannelTable WorkingReadback{};
};

// Channel numbers bounding one table, lo..hi inclusive.
struct ChannelSpan {
    int lo = 0;
    int hi = 0;
};

struct PlanBounds {
    ChannelSpan service;
    ChannelSpan working;
};

// The bounds of both tables from the four frequency values (MHz).
PlanBounds BoundsOf(double servMin, double servMax, double workMin, double workMax);

// Integer part of u × 2147483647 for a draw r (0 → 0, 32767 → 2147483647).
std::int32_t LineIdFromDraw(int r);
// Integer part of u × width + base in extended precision, u the fraction of draw r.
int ScaledDraw(int r, int width, int base);

// One row drawn column by column: every channel from lo..hi.
ChannelRow PlainRow(RandomSource& random, ChannelSpan span);
// One row of 32 pairs: the even column from lo..mid, then the odd one from mid..hi, where
// mid = lo + (hi − lo) / 2 (integer division truncating toward zero).
ChannelRow SplitRow(RandomSource& random, ChannelSpan span);

// A new plan in the order the draws are made: the line identifier, service row 0, working rows
// 0..15. The read-backs and service rows 1..15 keep their contents.
void GeneratePlan(ChannelPlan& plan, RandomSource& random, PlanBounds bounds, bool split);

// The generation's listing in the exchange log: both spans, service row 0, the working rows.
QStringList PlanListing(const ChannelPlan& plan, PlanBounds bounds);
// The row's 64 numbers in decimal, each followed by a tab.
QString RowLine(const ChannelRow& row);
// The identifier as exactly 8 upper-case hexadecimal digits.
QString LineIdHex(std::int32_t lineId);

// True when service row 0 and all 16 working rows were read back as generated.
bool ReadbackMatches(const ChannelPlan& plan);

// What a frequency edit is checked against: its band and its partner in the pair, if it has
// one.
struct FrequencyRule {
    double low = 0;
    double high = 0;
    std::optional<double> partner; // the stored other end of the pair
    bool minimum = true; // a minimum may not lie above its partner, a maximum not below it
};

struct SettledFrequency {
    double value;                  // the stored value afterwards
    std::optional<QString> retext; // the edit's new text, when it changes
};

// Commits or rejects the text of a frequency edit: an empty text stands for the stored value;
// a number within the band and on the right side of its partner (if any) is stored (text kept as
// typed); anything else puts the stored value's text back. Throws orv::ConversionError when
// the text is not a number.
SettledFrequency SettleFrequency(const QString& text, double stored, const FrequencyRule& rule);
// The stored value as its edit shows it (470 as "470", 433.05 as "433.05").
QString FrequencyText(double mhz);
// The characters a frequency edit takes: digits and backspace.
bool FrequencyKeyAllowed(QChar key);

} // namespace channels
