#pragma once
// Text and number rules shared by every reply parser and every edit the console reads.
// Device texts are 8-bit (Windows-1251) std::strings; positions are 1-based, 0 = absent.

#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orv {

// The one error raised by a text that is not a number; handlers stop where it is thrown.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Position (1-based) of the first occurrence of marker in text, byte for byte; 0 when absent.
int TextPos(std::string_view marker, std::string_view text);

// Characters from start (1-based, clamped up to 1) on, at most count of them; empty when start
// lies past the end or count < 1.
std::string SubText(std::string_view text, int start, int count);

// The text with every control character other than TAB, line feed and carriage return
// written as \xNN (a NUL as \x00), so that nothing of a device reply is cut or garbled.
// Works on the bytes of Windows-1251 and of UTF-8 text alike: the control characters are the
// same bytes in both.
std::string EscapeControlBytes(std::string_view text);

// Line feeds, carriage returns and tabs written as \n, \r, \t so one item stays one line;
// every other control character (C0, DEL, C1) as \xNN, so none reaches a terminal or a file
// raw.
QString EscapeLine(const QString& text);

// Decimal integer, optional sign, leading blanks skipped; anything else throws ConversionError.
int TextToInt(std::string_view text);
int TextToInt(const QString& text);
inline int TextToInt(const char* text) {
    return TextToInt(std::string_view(text));
}

// Decimal with either "." or "," as separator, at most 10 fractional digits counted;
// empty text and "-" give 0; anything else throws ConversionError.
double ParseDecimal(std::string_view text);
double ParseDecimal(const QString& text);
inline double ParseDecimal(const char* text) {
    return ParseDecimal(std::string_view(text));
}

// General format: up to 15 significant digits, no trailing zeros, locale decimal separator.
std::string FormatReal(double value);
// FormatReal with the decimal separator always a dot.
std::string FormatDecimalDot(double value);
// x rounded to n decimals, halves away from zero.
double RoundToDecimals(double x, int n);

// The user's decimal separator ("." or ","): that of the application's default locale, which is
// the system locale unless SetDecimalSeparator changed it.
char DecimalSeparator();
// Makes the default locale one that writes separator (tests, and a change at run time).
void SetDecimalSeparator(char separator);

// Windows-1251 in both directions; characters without a code become "?".
QString FromCp1251(std::string_view bytes);
std::string ToCp1251(const QString& text);

// Overwrites the characters of a text that held a secret, then empties it.
void Wipe(std::string& text);

} // namespace orv
