#pragma once
// The video frequency lists without widgets: the two file formats, reading and atomic
// rewriting, generation of the working list and the rules for a typed frequency.
//
// Working list file: one frequency text per line, CR LF after every line, Windows-1251, no
// byte-order mark, nothing else. Forbidden-range file: a first line with the number of ranges,
// then per range the lower edge, TAB, the upper edge, TAB; CR LF after every line.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace video {

inline constexpr const char* kWorkingListFile = "Data/FreqList.txt";
inline constexpr const char* kForbiddenRangeFile = "Data/FreqTabuList.txt";

// The band no working frequency may fall into, MHz.
inline constexpr double kBandLow = 1520.0;
inline constexpr double kBandHigh = 1660.0;
// What a typed working frequency is brought into, MHz.
inline constexpr double kTypedLow = 1350.0;
inline constexpr double kTypedHigh = 1800.0;

// The tables are small; anything much larger is a damaged file or a typing slip. Files and
// generation never go beyond these.
inline constexpr int kMaxEntries = 10000;
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;

// A forbidden range as typed; its edges are texts, kept as they are (they need not be numbers).
struct RangeRow {
    QString low;
    QString high;
    bool operator==(const RangeRow&) const = default;
};

// ---- Files ----

QByteArray FormatWorkingList(const QStringList& frequencies);
QByteArray FormatForbiddenRanges(const std::vector<RangeRow>& ranges);

// What was read from a list file, and what could not be taken (one text per problem).
struct WorkingListFile {
    QStringList frequencies;
    QStringList problems;
};
struct ForbiddenRangeFile {
    std::vector<RangeRow> ranges;
    QStringList problems;
};

// Every line that is a number, in order (at most kMaxEntries); the others are reported and
// skipped.
WorkingListFile ParseWorkingList(const QByteArray& bytes);
// The ranges of the well-formed lines, their edges as stored; a damaged count, a line without
// its two TAB-ended fields (each within 1000 characters), missing or surplus lines are reported
// and skipped. Nothing is sized from the count line.
ForbiddenRangeFile ParseForbiddenRanges(const QByteArray& bytes);

// The whole file (at most kMaxFileBytes); error empty on success. Only a regular file (or a
// link to one) is read.
struct FileBytes {
    QByteArray bytes;
    QString error;
};
FileBytes ReadListFile(const QString& path);
// Replaces the file atomically (a new file renamed over the old one; through a link, over its
// target): on failure the old file stays as it was. Only a regular file is replaced, or
// created where none is. Empty on success, else why it failed.
QString WriteListFile(const QString& path, const QByteArray& bytes);

// ---- Generation ----

// The parameters of a generation, read from the three edits as they stand.
struct GenerationPlan {
    double fmin = 0;
    double fmax = 0;
    double step = 0;
    long long count = 0; // candidates Fmin + i × dF, i = 0 .. count − 1
    QString refusal;     // non-empty: generate nothing, with this message
};
// Throws orv::ConversionError for a text that is not a number. Refuses an empty text, a step
// of 0 or below and a count beyond kMaxEntries.
GenerationPlan PlanGeneration(const QString& fmin, const QString& fmax, const QString& step);

struct Range {
    double low;
    double high;
};
// Frequencies Fmin + i × dF that lie in no forbidden range and not in kBandLow..kBandHigh
// (edges included).
std::vector<double> GenerateFrequencies(const GenerationPlan& plan,
                                        const std::vector<Range>& forbidden);

// ---- Typed working frequencies ----

// The text a typed frequency v is replaced with: "1350" below 1350, "1800" above 1800,
// "1520" strictly between 1520 and 1660; empty when it stays as typed.
QString ClampTypedFrequency(double v);

} // namespace video
