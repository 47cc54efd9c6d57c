// The list files, generation and typed-frequency rules, without windows.

#include "video/FrequencyLists.h"

#include "common/TempDir.h"

#include "video/VideoCommand.h"

#include "protocol/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace video;

// Runs both steps, planning from the texts as typed and then generating. A refusal fails the test
// but does not stop it, so the caller still gets a list to compare.
std::vector<double> Generate(const char* fmin, const char* fmax, const char* step,
                             const std::vector<Range>& forbidden = {}) {
    const GenerationPlan plan = PlanGeneration(fmin, fmax, step);
    EXPECT_TRUE(plan.refusal.isEmpty()) << plan.refusal.toStdString();
    return GenerateFrequencies(plan, forbidden);
}

TEST(FrequencyListFiles, BothFormatsByteForByte) {
    // Windows-1251, CR LF after every line, no byte-order mark; a TAB after every field.
    EXPECT_EQ(FormatWorkingList({"1350", "1400,5", "Частота"}),
              QByteArray("1350\r\n1400,5\r\n\xD7\xE0\xF1\xF2\xEE\xF2\xE0\r\n"));
    // An empty working list is a file of no bytes, whereas an empty range file still has its count
    // line, `0`.
    EXPECT_EQ(FormatWorkingList({}), QByteArray());
    // The first line is the number of ranges. Each range then ends with a TAB after its second
    // field too, and the parser depends on that TAB.
    EXPECT_EQ(FormatForbiddenRanges({{"1400", "1420"}, {"1700", "1710"}}),
              QByteArray("2\r\n1400\t1420\t\r\n1700\t1710\t\r\n"));
    EXPECT_EQ(FormatForbiddenRanges({}), QByteArray("0\r\n"));
    // A TAB or line end typed into a cell cannot break a file's lines.
    EXPECT_EQ(FormatForbiddenRanges({{"14\t00", "1420\r\n"}}),
              QByteArray("1\r\n14 00\t1420  \t\r\n"));

    // Edges are kept as text, so the decimal comma in `1700,5` survives writing and reading
    // unchanged.
    const std::vector<RangeRow> ranges = {{"1400", "1420"}, {"1700,5", "1710"}};
    const ForbiddenRangeFile read = ParseForbiddenRanges(FormatForbiddenRanges(ranges));
    EXPECT_EQ(read.ranges, ranges);
    EXPECT_TRUE(read.problems.isEmpty());
    // The last line needs no line end to be read.
    EXPECT_EQ(ParseWorkingList("1350\r\n1400,5\r\n1360").frequencies,
              QStringList({"1350", "1400,5", "1360"}));
}

// A working-list line that is not a number would go to the transmitter as it stands: it is
// reported (with its line number) and skipped.
TEST(FrequencyListFiles, WorkingListLinesThatAreNotNumbersAreReportedAndSkipped) {
    // An empty line counts as a problem, as does a lone minus sign. Spaces around a number are
    // accepted and kept in the stored text.
    const struct {
        QByteArray bytes;
        QStringList frequencies;
        int problems;
    } cases[] = {
        {"1350\r\nroot:x:0:0\r\n1360\r\n", {"1350", "1360"}, 1},
        {"1350\r\n\r\n1360\r\n", {"1350", "1360"}, 1},
        {"-\r\n\xD7\r\n1400.5\r\n", {"1400.5"}, 2},
        {" 1350 \r\n", {" 1350 "}, 0},
    };
    for (const auto& c : cases) {
        const WorkingListFile file = ParseWorkingList(c.bytes);
        EXPECT_EQ(file.frequencies, c.frequencies) << c.bytes.toStdString();
        EXPECT_EQ(file.problems.size(), c.problems) << file.problems.join(" | ").toStdString();
    }
    EXPECT_TRUE(ParseWorkingList("1350\r\nroot:x:0:0\r\n")
                    .problems.value(0)
                    .startsWith("рядок 2: \"root:x:0:0\""));
}

// `ranges` is what must still load from the damaged bytes, and `problems` is how many reports that
// gives.
struct ForbiddenCase {
    const char* name;
    QByteArray bytes;
    std::vector<RangeRow> ranges;
    int problems;
};

TEST(FrequencyListFiles, DamagedForbiddenRangeFilesLoadWhatIsValid) {
    // Exactly 1000 digits. The line holding this field is reported and dropped, and the line after
    // it still loads.
    const QByteArray longField = QByteArray(1000, '1');
    // The count limits how many lines are read but is never trusted as a size: with 2000000000 and
    // one line present, that range loads and one problem is reported. A skipped line uses up its
    // place in the count, so with a count of 3 and a bad second line, the first and third load and
    // only one problem results.
    const ForbiddenCase cases[] = {
        {"count 0", "0\r\n", {}, 0},
        {"bare line feeds", "1\n1400\t1420\t\n", {{"1400", "1420"}}, 0},
        {"first line not a number", "x\r\n1400\t1420\t\r\n", {}, 1},
        {"empty file", "", {}, 1},
        {"negative count", "-5\r\n1400\t1420\t\r\n", {}, 2},
        {"huge count, nothing sized from it",
         "2000000000\r\n1400\t1420\t\r\n",
         {{"1400", "1420"}},
         1},
        {"a line without its second TAB is skipped",
         "3\r\n1400\t1420\t\r\n1500\t1510\r\n1700\t1710\t\r\n",
         {{"1400", "1420"}, {"1700", "1710"}},
         1},
        {"edges that are not numbers are kept as stored",
         "2\r\n1510 \xCC\xC3\xF6\t\t\r\n1700\t1710\t\r\n",
         {{"1510 МГц", ""}, {"1700", "1710"}},
         0},
        {"a field past 1000 characters",
         "2\r\n" + longField + "\t1\t\r\n1700\t1710\t\r\n",
         {{"1700", "1710"}},
         1},
        {"lines beyond the count", "1\r\n1400\t1420\t\r\n1700\t1710\t\r\n", {{"1400", "1420"}}, 1},
        {"an empty line after the ranges is no surplus",
         "1\r\n1400\t1420\t\r\n\r\n",
         {{"1400", "1420"}},
         0},
    };
    for (const ForbiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ForbiddenRangeFile file = ParseForbiddenRanges(c.bytes);
        EXPECT_EQ(file.ranges, c.ranges);
        EXPECT_EQ(file.problems.size(), c.problems) << file.problems.join(" | ").toStdString();
    }
}

TEST(FrequencyListFiles, WorkingListBeyondTheLimitIsCutAndReported) {
    QByteArray bytes;
    // Five lines over the limit. The surplus gives a single report, not one for each line.
    for (int i = 0; i < kMaxEntries + 5; ++i)
        bytes += "1350\r\n";
    const WorkingListFile file = ParseWorkingList(bytes);
    EXPECT_EQ(file.frequencies.size(), kMaxEntries);
    EXPECT_EQ(file.problems.size(), 1);
}

TEST(FrequencyListFiles, ReadingAndAtomicWriting) {
    ::test::TempDir dir;
    const QString path = dir.FilePath("FreqList.txt");
    // The writer returns the error text, so an empty string means success.
    EXPECT_EQ(WriteListFile(path, "1350\r\n"), QString());
    EXPECT_EQ(ReadListFile(path).bytes, QByteArray("1350\r\n"));
    // A second write replaces the old contents and does not append to them.
    EXPECT_EQ(WriteListFile(path, "1400\r\n"), QString());
    EXPECT_EQ(ReadListFile(path).bytes, QByteArray("1400\r\n"));
    // Nothing but the file itself is left behind.
    EXPECT_EQ(QDir(dir.QPath()).entryList(QDir::Files), QStringList({"FreqList.txt"}));

    // A missing folder is an error; the writer does not create it.
    EXPECT_FALSE(WriteListFile(dir.FilePath("missing/FreqList.txt"), "1350\r\n").isEmpty());
    EXPECT_FALSE(ReadListFile(dir.FilePath("missing.txt")).error.isEmpty());

    QFile big(dir.FilePath("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the size limit. Such a file is refused whole, with no partial contents
    // returned.
    big.write(QByteArray(kMaxFileBytes + 1, '1'));
    big.close();
    const FileBytes tooBig = ReadListFile(big.fileName());
    EXPECT_FALSE(tooBig.error.isEmpty());
    EXPECT_TRUE(tooBig.bytes.isEmpty());
}

TEST(Generation, SkipsForbiddenRangesAndTheBandEdgesIncluded) {
    // Steps of 10 give 1350 to 1510, which is 17 values at indices 0 to 16, then 1670 to 1800,
    // which is 14 more, 31 in all. Everything from 1520 to 1660 is left out, both edges included.
    std::vector<double> defaults = Generate("1350", "1800", "10");
    ASSERT_EQ(defaults.size(), 31u);
    EXPECT_EQ(defaults.front(), 1350);
    EXPECT_EQ(defaults[16], 1510);
    EXPECT_EQ(defaults[17], 1670);
    EXPECT_EQ(defaults.back(), 1800);

    // The range removes 1400, 1410 and 1420, so 31 becomes 28. Five values, 1350 to 1390, come
    // before the gap, which puts 1430 at index 5.
    const std::vector<double> without = Generate("1350", "1800", "10", {{1400, 1420}});
    EXPECT_EQ(without.size(), 28u);
    EXPECT_EQ(std::count(without.begin(), without.end(), 1410.0), 0);
    EXPECT_EQ(without[5], 1430);

    // The next step, 1360, would pass 1355. Fmax is not added when no step lands on it.
    EXPECT_EQ(Generate("1350", "1355", "10"), std::vector<double>({1350}));
    EXPECT_EQ(Generate("1520", "1660", "10"), std::vector<double>());
    // Fmax below Fmin gives an empty list, as asked.
    EXPECT_EQ(Generate("1800", "1350", "10"), std::vector<double>());
}

TEST(Generation, ParametersThatCannotWorkAreRefused) {
    // Refused are a step that is zero, negative or empty, an empty limit, and spans with too many
    // values: 450 MHz in steps of 0,00001 would be 45 million entries.
    const char* refused[][3] = {
        {"1350", "1800", "0"}, {"1350", "1800", "-10"},     {"1350", "1800", ""},
        {"", "1800", "10"},    {"1350", "", "10"},          {"1", "999999999", "1"},
        {"0", "1e308", "1"},   {"1350", "1800", "0,00001"},
    };
    for (const auto& p : refused) {
        SCOPED_TRACE(std::string(p[0]) + " / " + p[1] + " / " + p[2]);
        try {
            // Either outcome passes, a refusal text or a conversion error. A refused plan must
            // also generate nothing, so a caller that overlooks the refusal gets an empty list.
            const GenerationPlan plan = PlanGeneration(p[0], p[1], p[2]);
            EXPECT_FALSE(plan.refusal.isEmpty());
            EXPECT_TRUE(GenerateFrequencies(plan, {}).empty());
        } catch (const orv::ConversionError&) {
            // "1e308" is not a number the console reads: stopped as well.
        }
    }
    // Text that is not a number throws, unlike an empty text, which may be refused with a message.
    EXPECT_THROW(PlanGeneration("13a0", "1800", "10"), orv::ConversionError);
    // The limit itself is allowed.
    EXPECT_TRUE(PlanGeneration("1", "10000", "1").refusal.isEmpty());
}

TEST(TypedFrequency, BroughtIntoTheRangeAndOutOfTheBand) {
    // An empty result means the value can stay as typed. Anything strictly between 1520 and 1660
    // goes down to 1520, even 1659.9, which is nearer the upper edge. The edges themselves are
    // accepted here, although generation leaves them out.
    const std::pair<double, const char*> cases[] = {
        {1300, "1350"}, {1349.9, "1350"}, {0, "1350"},      {1900, "1800"},
        {1600, "1520"}, {1521, "1520"},   {1659.9, "1520"}, {1520, ""},
        {1660, ""},     {1350, ""},       {1800, ""},       {1400.5, ""},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(ClampTypedFrequency(v), QString(text)) << v;
}

TEST(FrequencyCommand, WholeMegahertzAsTypedOtherNumbersInWholeKilohertz) {
    const std::pair<const char*, const char*> cases[] = {
        // A whole number of MHz in digits: the text followed by "000", exactly as typed.
        {"1350", "VL_SET_FREQ:1350000"},
        {"1800", "VL_SET_FREQ:1800000"},
        // Other numbers in kHz, to the nearest, with either separator.
        {"1400,5", "VL_SET_FREQ:1400500"},
        {"1400.5", "VL_SET_FREQ:1400500"},
        {"1400,25", "VL_SET_FREQ:1400250"},
        {"1400,0004", "VL_SET_FREQ:1400000"},
        {"1400,0006", "VL_SET_FREQ:1400001"},
        {"1399,9996", "VL_SET_FREQ:1400000"},
        {"1350,0", "VL_SET_FREQ:1350000"},
        {" 1350", "VL_SET_FREQ:1350000"},
    };
    // Rounding is to the nearest kHz: 1400,0004 MHz is 1400000.4 kHz and gives 1400000, while
    // 1400,0006 MHz is 1400000.6 kHz and gives 1400001.
    for (const auto& [item, command] : cases)
        EXPECT_EQ(FrequencyCommand(item), std::optional<std::string>(command)) << item;
    // A blank item gives no command at all, while text that is not a number throws.
    EXPECT_EQ(FrequencyCommand(""), std::nullopt);
    EXPECT_EQ(FrequencyCommand("  "), std::nullopt);
    EXPECT_THROW(FrequencyCommand("1400 МГц"), orv::ConversionError);
}

TEST(RandomPick, CoversEveryItemAndTheLastDrawPicksTheLastItem) {
    // The draw runs from 0 to 32767 and is scaled to the number of items. 16384 is half the span,
    // half of 31 is 15.5, and the fraction is dropped to give 15. The largest draw must give 30,
    // since 31 would be one past the end.
    EXPECT_EQ(RandomPickIndex(31, 0), 0);
    EXPECT_EQ(RandomPickIndex(31, 32767), 30);
    EXPECT_EQ(RandomPickIndex(31, 32766), 30);
    EXPECT_EQ(RandomPickIndex(31, 16384), 15);
    EXPECT_EQ(RandomPickIndex(1, 32767), 0);
    EXPECT_EQ(RandomPickIndex(1, 12345), 0);
    // Steps of 97 sample the span cheaply but end at 32689, so the largest draw is checked on its
    // own above.
    for (int r = 0; r <= 32767; r += 97) {
        const int index = RandomPickIndex(31, r);
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 30);
    }
}

} // namespace
