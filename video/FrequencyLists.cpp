/*
 * Converts the two frequency lists between text and file bytes, plans and generates an evenly
 * spaced working list, and adjusts a typed frequency. When reading, bytes are cut into lines and
 * decoded from Windows-1251, and lines that do not fit are skipped with a problem text, so one bad
 * line does not lose the rest. Generation has two steps: PlanGeneration checks the three texts and
 * counts candidates, then GenerateFrequencies filters them. The functions share no state; results,
 * problems and refusals travel in the returned values.
 */
#include "video/FrequencyLists.h"

#include "files/RegularFile.h"

#include "protocol/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace video {

namespace {

constexpr int kMaxFieldChars = 1000; // a field's closing TAB is looked for this far
constexpr int kMaxReportedProblems = 10;

// A cell text as one field of one line: TAB, CR and LF would break the file's structure.
std::string FieldBytes(const QString& text) {
    QString field = text;
    // Each such character becomes one space, so the text keeps its length and neighbouring words
    // stay apart.
    for (QChar& c : field) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return orv::ToCp1251(field);
}

// The file's lines without their ends (CR LF, or a bare LF); a final line end adds no line.
std::vector<QByteArray> SplitLines(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    // Empty input gives no lines, while an empty line in the middle is kept, so that line numbers
    // in the problem texts match the file.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

QString Decode(const QByteArray& line) {
    return orv::FromCp1251(std::string_view(line.constData(), static_cast<size_t>(line.size())));
}

// A frequency of the working list: a number with at least one digit (the empty text and "-",
// which a cell would read as 0, are none).
bool IsFrequency(const QString& text) {
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    try {
        orv::ParseDecimal(text);
        return true;
    } catch (const orv::ConversionError&) {
        return false;
    }
}

// Keeps the first ten problems, puts "…" in as the eleventh entry and drops the rest: with 50 bad
// lines the list ends at 11 entries.
void Report(QStringList& problems, const QString& problem) {
    if (problems.size() < kMaxReportedProblems)
        problems << problem;
    else if (problems.size() == kMaxReportedProblems)
        problems << QStringLiteral("…");
}

} // namespace

QByteArray FormatWorkingList(const QStringList& frequencies) {
    QByteArray bytes;
    for (const QString& frequency : frequencies) {
        bytes += FieldBytes(frequency);
        bytes += "\r\n";
    }
    return bytes;
}

QByteArray FormatForbiddenRanges(const std::vector<RangeRow>& ranges) {
    // The count is taken from the rows themselves, so it agrees with the lines that follow.
    QByteArray bytes = QByteArray::number(static_cast<qlonglong>(ranges.size())) + "\r\n";
    for (const RangeRow& range : ranges) {
        bytes += FieldBytes(range.low);
        bytes += '\t';
        bytes += FieldBytes(range.high);
        // The upper edge needs its closing TAB too: ParseForbiddenRanges skips a line without a
        // second one.
        bytes += "\t\r\n";
    }
    return bytes;
}

WorkingListFile ParseWorkingList(const QByteArray& bytes) {
    WorkingListFile file;
    const std::vector<QByteArray> lines = SplitLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only accepted frequencies count towards the limit. A file with exactly kMaxEntries of
        // them loads without a problem, since the check is reached only when another line follows.
        if (file.frequencies.size() == kMaxEntries) {
            Report(file.problems,
                   QStringLiteral("понад %1 частот не завантажено").arg(kMaxEntries));
            break;
        }
        const QString frequency = Decode(lines[i]);
        if (!IsFrequency(frequency)) {
            // The line's own text is inserted last, so a "%1" inside it is not taken for a
            // placeholder; it is cut to 40 characters to keep the message short.
            Report(file.problems, QStringLiteral("рядок %1: \"%2\" не є частотою, пропущено")
                                      .arg(i + 1)
                                      .arg(frequency.left(40)));
            continue;
        }
        file.frequencies << frequency;
    }
    return file;
}

ForbiddenRangeFile ParseForbiddenRanges(const QByteArray& bytes) {
    ForbiddenRangeFile file;
    const std::vector<QByteArray> lines = SplitLines(bytes);
    long long count = 0;
    try {
        // An empty file takes the same path as an unreadable count, and lines[0] below is sure to
        // exist.
        if (lines.empty())
            throw orv::ConversionError("empty file");
        count = orv::TextToInt(Decode(lines[0]));
    } catch (const orv::ConversionError&) {
        file.problems << QStringLiteral("перший рядок не є кількістю діапазонів");
        return file;
    }
    if (count < 0) {
        file.problems << QStringLiteral("від'ємна кількість діапазонів (%1)").arg(count);
        // With the count taken as 0 no range is loaded, and any non-blank lines below are reported
        // as surplus.
        count = 0;
    }
    const long long available = static_cast<long long>(lines.size()) - 1;
    if (count > available)
        Report(file.problems, QStringLiteral("заявлено діапазонів: %1, рядків у файлі: %2")
                                  .arg(count)
                                  .arg(available));
    // A count of 5 over 3 range lines gives 3, so the loop stays inside the file. Neither operand
    // is negative here, which the conversion to size_t after the loop relies on.
    const long long last = std::min(count, available); // line index of the last range
    for (long long i = 1; i <= last; ++i) {
        if (static_cast<int>(file.ranges.size()) == kMaxEntries) {
            Report(file.problems,
                   QStringLiteral("понад %1 діапазонів не завантажено").arg(kMaxEntries));
            break;
        }
        const QByteArray& line = lines[static_cast<size_t>(i)];
        const qsizetype firstTab = line.indexOf('\t');
        // Whatever follows the second TAB is ignored.
        const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf('\t', firstTab + 1);
        const QString where = QStringLiteral("рядок %1: ").arg(i + 1);
        if (secondTab < 0) {
            Report(file.problems,
                   where + QStringLiteral("немає двох полів, що закінчуються табуляцією"));
            continue;
        }
        if (firstTab >= kMaxFieldChars || secondTab >= kMaxFieldChars) {
            Report(file.problems,
                   where + QStringLiteral("поле довше за %1 символів").arg(kMaxFieldChars));
            continue;
        }
        // The edges as stored: they are not checked (the table keeps them as typed), and
        // generation reads them as numbers when it uses them.
        file.ranges.push_back({Decode(line.left(firstTab)),
                               Decode(line.mid(firstTab + 1, secondTab - firstTab - 1))});
    }
    // Starts just past the declared ranges: a count of 3 makes index 4 the first surplus line.
    // Blank lines are tolerated, and one report covers all the others.
    for (size_t i = static_cast<size_t>(last) + 1; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty()) {
            Report(file.problems,
                   QStringLiteral("рядки після заявлених %1 діапазонів не завантажено").arg(count));
            break;
        }
    }
    return file;
}

FileBytes ReadListFile(const QString& path) {
    files::FileBytes read = files::ReadRegularFile(path, kMaxFileBytes);
    return {std::move(read.bytes), std::move(read.error)};
}

QString WriteListFile(const QString& path, const QByteArray& bytes) {
    return files::ReplaceRegularFile(path, bytes);
}

GenerationPlan PlanGeneration(const QString& fmin, const QString& fmax, const QString& step) {
    GenerationPlan plan;
    // All three texts are parsed first, so one that is not a number throws even when another is
    // empty. An empty text reads as 0 and does not throw, hence the separate check below.
    plan.fmin = orv::ParseDecimal(fmin);
    plan.fmax = orv::ParseDecimal(fmax);
    plan.step = orv::ParseDecimal(step);
    if (fmin.trimmed().isEmpty() || fmax.trimmed().isEmpty() || step.trimmed().isEmpty()) {
        plan.refusal = QStringLiteral("Не задано Fmin, Fmax або dF. Таблицю не сформовано.");
        return plan;
    }
    // Written as a negation so that a NaN step is refused as well.
    if (!(plan.step > 0)) {
        plan.refusal = QStringLiteral("Крок dF має бути більшим за 0. Таблицю не сформовано.");
        return plan;
    }
    // Both ends count: 1350 to 1800 by 10 gives 450 / 10 + 1 = 46.
    const double candidates = (plan.fmax - plan.fmin) / plan.step + 1;
    // Excessive counts are refused while still a double, before the conversion to an integer. The
    // extra 1.0 lets through fractions such as 10000.5, which truncate to an allowed 10000;
    // exactly 10001 passes here and is refused below.
    if (!std::isfinite(candidates) || candidates > kMaxEntries + 1.0) {
        plan.refusal = QStringLiteral("Забагато частот: допустимо не більше %1. "
                                      "Таблицю не сформовано.")
                           .arg(kMaxEntries);
        return plan;
    }
    // Truncation keeps the last candidate at or below Fmax: 1350 to 1375 by 10 gives 3.5, so 1350,
    // 1360 and 1370. Fmax below Fmin can give 0, an empty list rather than a refusal.
    plan.count = std::max(0LL, static_cast<long long>(std::trunc(candidates)));
    if (plan.count > kMaxEntries)
        plan.refusal = QStringLiteral("Забагато частот: допустимо не більше %1. "
                                      "Таблицю не сформовано.")
                           .arg(kMaxEntries);
    return plan;
}

std::vector<double> GenerateFrequencies(const GenerationPlan& plan,
                                        const std::vector<Range>& forbidden) {
    std::vector<double> frequencies;
    if (!plan.refusal.isEmpty())
        return frequencies;
    for (long long i = 0; i < plan.count; ++i) {
        // Computed from the index rather than by repeated adding, so rounding errors do not build
        // up along the list.
        const double d = plan.fmin + static_cast<double>(i) * plan.step;
        bool skip = d >= kBandLow && d <= kBandHigh;
        // A range whose low edge is above its high edge excludes nothing.
        for (const Range& range : forbidden)
            skip = skip || (range.low <= d && d <= range.high);
        if (!skip)
            frequencies.push_back(d);
    }
    return frequencies;
}

QString ClampTypedFrequency(double v) {
    if (v < kTypedLow)
        return QStringLiteral("1350");
    if (v > kTypedHigh)
        return QStringLiteral("1800");
    // The edges stay as typed, so the replacement 1520 is itself accepted: 1600 becomes 1520,
    // while 1660 is kept. Generation differs, as it leaves out both edges.
    if (v > kBandLow && v < kBandHigh)
        return QStringLiteral("1520");
    return {};
}

} // namespace video
