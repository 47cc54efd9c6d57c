/*
 * Converts between the text of device replies or operator input and numbers, and between
 * Windows-1251 bytes and QString. TextPos and SubText work as a pair on 1-based positions, with 0
 * for "not found". Numbers are parsed strictly and failures leave as ConversionError with the
 * offending text escaped and masked. The decimal separator is the one piece of shared state: it
 * lives in Qt's default locale, is set through SetDecimalSeparator, and affects ParseDecimal and
 * FormatReal from then on.
 */
#include "protocol/TextHelpers.h"

#include "protocol/PasswordMask.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orv {

namespace {

// Windows-1251 upper half, 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F. 0x98 has no character
// and is kept as U+0098 so that the conversion stays lossless.
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The message quotes the text with its control bytes escaped: a NUL would end it.
std::string Quoted(std::string_view text) {
    // Masking is applied to the finished text, so a password in a failed field does not reach the
    // exception's message and whatever logs it.
    return "'" + MaskPasswords(EscapeControlBytes(text)) + "'";
}

[[noreturn]] void ThrowNotInteger(std::string_view text) {
    throw ConversionError(Quoted(text) + " is not a valid integer value");
}

[[noreturn]] void ThrowNotReal(std::string_view text) {
    throw ConversionError(Quoted(text) + " is not a valid floating point value");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts [blanks] [sign] digits [sep digits] [e [sign] digits] [blanks] with at least one
// mantissa digit; returns the same number written with a dot for std::from_chars.
bool NormaliseReal(std::string_view text, char separator, std::string& out) {
    // out is appended to, so it must be empty on entry, and it holds a partial number when the
    // result is false.
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    // A plus sign is dropped because std::from_chars does not accept one in front of the mantissa.
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            out += '-';
        ++i;
    }
    int digits = 0;
    while (i < n && IsDigit(text[i])) {
        out += text[i++];
        ++digits;
    }
    if (i < n && text[i] == separator) {
        out += '.';
        ++i;
        while (i < n && IsDigit(text[i])) {
            out += text[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            out += text[i++];
        int expDigits = 0;
        while (i < n && IsDigit(text[i])) {
            out += text[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    // Anything left over, such as a second separator or a unit, makes the text invalid.
    return i == n;
}

} // namespace

char DecimalSeparator() {
    return QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

// Replaces the default locale of the whole process, so each QLocale created without arguments
// afterwards follows it as well.
void SetDecimalSeparator(char separator) {
    // Ukrainian writes a decimal comma; the C locale a point.
    QLocale::setDefault(separator == ',' ? QLocale(QLocale::Ukrainian, QLocale::Ukraine)
                                         : QLocale::c());
}

int TextPos(std::string_view marker, std::string_view text) {
    if (marker.empty())
        return 0;
    const size_t at = text.find(marker);
    // Counting from 1 leaves 0 free for "not found", and callers do arithmetic on that 0 without
    // testing it.
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string SubText(std::string_view text, int start, int count) {
    // Testing start against the size also keeps substr from throwing. A count that runs past the
    // end is simply cut: "ABC" from 2 with count 5 gives "BC".
    if (count < 1 || start > static_cast<int>(text.size()))
        return {};
    // The count is not reduced when start is raised, so start 0 with count 3 still gives three
    // characters.
    if (start < 1)
        start = 1;
    return std::string(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

int TextToInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string_view number = text.substr(i);
    // std::from_chars rejects a leading plus, so one is removed here. "+-5" has to be refused
    // explicitly, as the remaining "-5" would otherwise convert.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        if (!number.empty() && number.front() == '-')
            ThrowNotInteger(text);
    }
    if (number.empty() || number.front() == '+')
        ThrowNotInteger(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The end test refuses trailing characters, blanks included ("12 "), and ec refuses values
    // outside int, such as 2147483648.
    if (ec != std::errc() || end != number.data() + number.size())
        ThrowNotInteger(text);
    return value;
}

int TextToInt(const QString& text) {
    // Characters without a Windows-1251 byte become '?', so digits of other scripts are refused
    // rather than converted.
    return TextToInt(ToCp1251(text));
}

double ParseDecimal(std::string_view text) {
    // Empty text and a lone "-" count as zero, but text made only of blanks goes on and throws.
    if (text.empty() || text == "-")
        return 0.0;
    const char separator = DecimalSeparator();
    const char other = separator == ',' ? '.' : ',';
    std::string source(text);
    const size_t q = source.find(other);
    // Either separator is accepted by turning the first foreign one into the current one. At most
    // ten characters are kept behind it, an exponent included; text that already uses the current
    // separator is not cut. With '.' current, "12,5" becomes "12.5", while "1,234.5" becomes
    // "1.234.5" and is refused.
    if (q != std::string::npos)
        source = source.substr(0, q) + separator + source.substr(q + 1, 10);
    std::string normal;
    if (!NormaliseReal(source, separator, normal))
        ThrowNotReal(text);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // Overflow such as "1e999" is reported as an error here, so no infinity is returned.
    if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value))
        ThrowNotReal(text);
    return value;
}

double ParseDecimal(const QString& text) {
    return ParseDecimal(ToCp1251(text));
}

std::string FormatReal(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // Negative zero compares equal to 0.0 as well, so "-0" is never shown.
    if (value == 0.0)
        return "0";
    char buffer[64];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text(buffer);
    // "%G" writes exponents as E+05 / E-07; the general format writes E5 / E-7.
    const size_t e = text.find('E');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
            exponent.erase(0, 1);
        // Stops at one digit so that the exponent cannot become empty: "1E-05" turns into "1E-5"
        // and "1E+15" into "1E15".
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        text = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    const size_t dot = text.find('.');
    if (dot != std::string::npos)
        text[dot] = DecimalSeparator();
    return text;
}

std::string FormatDecimalDot(double value) {
    std::string text = FormatReal(value);
    // FormatReal writes no group separators, so the only comma there can be is the decimal one.
    const size_t comma = text.find(',');
    if (comma != std::string::npos)
        text[comma] = '.';
    return text;
}

double RoundToDecimals(double x, int n) {
    const double scale = std::pow(10.0, n);
    // Rounds halves away from zero. The 0.5 carries the value's sign because trunc cuts toward
    // zero: 1.25 with n = 1 goes 12.5, 13, 1.3, and -1.25 gives -1.3.
    const double shifted = x >= 0 ? x * scale + 0.5 : x * scale - 0.5;
    return std::trunc(shifted) / scale;
}

std::string EscapeControlBytes(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // The unsigned value is needed: where char is signed, Cyrillic bytes would be negative,
        // pass the test below and index outside kHex.
        const auto b = static_cast<unsigned char>(c);
        // Tab, line feed and carriage return stay as they are; EscapeLine is the one that also
        // escapes these three. Byte 0x1B becomes "\x1b".
        if ((b < 0x20 && c != '\t' && c != '\n' && c != '\r') || b == 0x7F) {
            escaped += "\\x";
            escaped += kHex[b >> 4];
            escaped += kHex[b & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QString EscapeLine(const QString& text) {
    static const char kHex[] = "0123456789abcdef";
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\\r");
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\t");
        } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            // C0 and C1 controls and DEL: a terminal would act on them, and a NUL would end
            // the printed line.
            out += QStringLiteral("\\x");
            // Units that get here are at most 0x9F, so two hex digits are enough and the index
            // stays inside kHex. A backslash already in the text is not doubled, so the result
            // cannot be turned back unambiguously.
            out += QLatin1Char(kHex[u >> 4]);
            out += QLatin1Char(kHex[u & 0x0F]);
        } else {
            out += c;
        }
    }
    return out;
}

QString FromCp1251(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        // Without the unsigned conversion, bytes from 0x80 up could be negative and would be taken
        // for ASCII. Each byte gives one character, the last range running from 0xC0 as U+0410 to
        // 0xFF as U+044F.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text += QChar(static_cast<char16_t>(b));
        else if (b < 0xC0)
            text += QChar(kCp1251High[b - 0x80]);
        else
            text += QChar(static_cast<char16_t>(0x0410 + (b - 0xC0)));
    }
    return text;
}

std::string ToCp1251(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            bytes += static_cast<char>(u);
        } else if (u >= 0x0410 && u <= 0x044F) {
            bytes += static_cast<char>(0xC0 + (u - 0x0410));
        } else {
            // The '?' stands when the table has no match. Each UTF-16 unit gives one byte, so a
            // character outside the basic plane turns into two question marks.
            char out = '?';
            for (size_t i = 0; i < kCp1251High.size(); ++i) {
                if (kCp1251High[i] == u) {
                    out = static_cast<char>(0x80 + i);
                    break;
                }
            }
            bytes += out;
        }
    }
    return bytes;
}

void Wipe(std::string& text) {
    // Volatile stores, so the compiler cannot drop them as dead writes.
    volatile char* bytes = text.data();
    // The overwrite has to come before clear, which sets the size to 0. Only this string's current
    // characters are reached; copies made elsewhere keep theirs.
    for (size_t i = 0; i < text.size(); ++i)
        bytes[i] = 0;
    text.clear();
}

} // namespace orv
