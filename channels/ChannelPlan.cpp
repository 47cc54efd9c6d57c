#include "channels/ChannelPlan.h"

#include "protocol/TextHelpers.h"

namespace channels {

namespace {

constexpr long double kLineIdRange = 2147483647.0L;

std::uint16_t Channel(int value) {
    return static_cast<std::uint16_t>(value);
}

QString SpanLine(ChannelSpan span) {
    return QStringLiteral("Номер початкового каналу - ") + QString::number(span.lo) +
           QStringLiteral(", Номер кінцевого каналу - ") + QString::number(span.hi);
}

} // namespace

PlanBounds BoundsOf(double servMin, double servMax, double workMin, double workMax) {
    return {{orv::ChannelNumber(servMin), orv::ChannelNumber(servMax)},
            {orv::ChannelNumber(workMin), orv::ChannelNumber(workMax)}};
}

std::int32_t LineIdFromDraw(int r) {
    // The top draw gives exactly 2147483647, the largest value the type holds, so the cast cannot
    // overflow.
    return static_cast<std::int32_t>(RandomSource::Fraction(r) * kLineIdRange);
}

int ScaledDraw(int r, int width, int base) {
    const long double value = RandomSource::Fraction(r) * static_cast<long double>(width) +
                              static_cast<long double>(base);
    // The cast drops the fraction: with width 10 and base 100, a fraction of 0.55 gives 105.5 and
    // so channel 105. The upper end, 110, comes only from a fraction of 1.
    return static_cast<int>(value);
}

ChannelRow PlainRow(RandomSource& random, ChannelSpan span) {
    ChannelRow row{};
    for (std::uint16_t& channel : row)
        channel = Channel(ScaledDraw(random.Draw(), span.hi - span.lo, span.lo));
    return row;
}

ChannelRow SplitRow(RandomSource& random, ChannelSpan span) {
    // For 10..21 half is 5 and mid is 15: even columns draw from 10..15, odd ones from 15..21. The
    // odd side takes the remainder, so hi stays within reach.
    const int half = (span.hi - span.lo) / 2;
    const int mid = span.lo + half;
    ChannelRow row{};
    for (size_t pair = 0; pair < row.size() / 2; ++pair) {
        row[2 * pair] = Channel(ScaledDraw(random.Draw(), half, span.lo));
        row[2 * pair + 1] = Channel(ScaledDraw(random.Draw(), span.hi - mid, mid));
    }
    return row;
}

void GeneratePlan(ChannelPlan& plan, RandomSource& random, PlanBounds bounds, bool split) {
    plan.LineId = LineIdFromDraw(random.Draw());
    auto row = [&](ChannelSpan span) {
        return split ? SplitRow(random, span) : PlainRow(random, span);
    };
    // One draw for the identifier, 64 for this row and 16 × 64 for the working rows make 1089 per
    // plan; changing their order changes the plan a given sequence yields.
    plan.ServiceTable[0] = row(bounds.service);
    for (ChannelRow& working : plan.WorkingTable)
        working = row(bounds.working);
}

QStringList PlanListing(const ChannelPlan& plan, PlanBounds bounds) {
    QStringList lines = {QStringLiteral("Службові канали:"), SpanLine(bounds.service), QString(),
                         QStringLiteral("Робочі канали:"),   SpanLine(bounds.working), QString()};
    lines << RowLine(plan.ServiceTable[0]) << QString() << QString();
    for (const ChannelRow& working : plan.WorkingTable)
        lines << RowLine(working);
    return lines;
}

QString RowLine(const ChannelRow& row) {
    QString line;
    for (const std::uint16_t channel : row)
        line += QString::number(channel) + QLatin1Char('\t');
    return line;
}

QString LineIdHex(std::int32_t lineId) {
    // The unsigned cast keeps a minus sign out of the text: 1 gives 00000001, -1 gives FFFFFFFF.
    return QStringLiteral("%1")
        .arg(static_cast<std::uint32_t>(lineId), 8, 16, QLatin1Char('0'))
        .toUpper();
}

bool ReadbackMatches(const ChannelPlan& plan) {
    return plan.ServiceTable[0] == plan.ServiceReadback[0] &&
           plan.WorkingTable == plan.WorkingReadback;
}

SettledFrequency SettleFrequency(const QString& text, double stored, const FrequencyRule& rule) {
    const QString typed = text.isEmpty() ? FrequencyText(stored) : text;
    const double v = orv::ParseDecimal(typed);
    const bool inBand = v >= rule.low && v <= rule.high;
    // Equal ends pass. A minimum of 440 against a partner of 433 is refused even when it lies in
    // the band, and the stored value comes back.
    const bool ordered = !rule.partner || (rule.minimum ? v <= *rule.partner : v >= *rule.partner);
    if (inBand && ordered)
        return {v, text.isEmpty() ? std::optional<QString>(typed) : std::nullopt};
    return {stored, FrequencyText(stored)};
}

QString FrequencyText(double mhz) {
    return QString::fromStdString(orv::FormatReal(mhz));
}

bool FrequencyKeyAllowed(QChar key) {
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('\b');
}

} // namespace channels
