/*
 * Converts cell text to integers and numbers to text, trims blanks and swaps file extensions, with
 * no state kept between calls. The integer reader sends every rejection through one helper, so the
 * error quotes the whole input, blanks and sign included.
 */
#include "SysUtils.h"

#include "Exception.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

[[noreturn]] void ThrowNotInteger(std::string_view Text)
{
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
}

int HexDigit(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

} // namespace

int StrToInt(std::string_view Text)
{
    size_t I = 0;
    // Only leading spaces are skipped: a tab, or a space after the sign or the digits, is
    // rejected.
    while (I < Text.size() && Text[I] == ' ')
        ++I;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) {
        Negative = Text[I] == '-';
        ++I;
    }
    int Base = 10;
    if (I < Text.size() && Text[I] == '$') {
        Base = 16;
        ++I;
    } else if (I < Text.size() && (Text[I] == 'x' || Text[I] == 'X')) {
        Base = 16;
        ++I;
    } else if (I + 1 < Text.size() && Text[I] == '0' && (Text[I + 1] == 'x' || Text[I + 1] == 'X')) {
        Base = 16;
        I += 2;
    }
    // Without this check an empty text, a lone sign or a bare "$" would pass the loop and read as
    // 0.
    if (I == Text.size())
        ThrowNotInteger(Text);

    // The magnitude may reach 2^31 for the most negative value; stop as soon as it cannot fit.
    const std::int64_t Limit = std::int64_t(std::numeric_limits<int>::max()) + (Negative ? 1 : 0);
    std::int64_t Magnitude = 0;
    for (; I < Text.size(); ++I) {
        const int Digit = Base == 16 ? HexDigit(Text[I]) : (Text[I] >= '0' && Text[I] <= '9' ? Text[I] - '0' : -1);
        if (Digit < 0)
            ThrowNotInteger(Text);
        Magnitude = Magnitude * Base + Digit;
        // Testing after each digit keeps the 64-bit product from overflowing. "-2147483648"
        // passes, while "2147483648" and "$FFFFFFFF" throw instead of wrapping to a negative
        // number.
        if (Magnitude > Limit)
            ThrowNotInteger(Text);
    }
    return static_cast<int>(Negative ? -Magnitude : Magnitude);
}

std::string IntToStr(int Value)
{
    return std::to_string(Value);
}

std::string FormatDecimal(double Value, int Decimals)
{
    char Text[400]; // room for the largest double written out in full
    const auto Written = std::to_chars(Text, Text + sizeof Text, Value, std::chars_format::fixed, Decimals);
    // Too many Decimals for the buffer gives an empty text, not a cut-off number.
    if (Written.ec != std::errc())
        return "";
    std::string Result(Text, Written.ptr);
    std::replace(Result.begin(), Result.end(), '.', ',');
    return Result;
}

// The result points into the caller's characters, so it must not outlive them.
std::string_view TrimBlanks(std::string_view Text)
{
    const auto Blank = [](char C) { return C == ' ' || C == '\t'; };
    while (!Text.empty() && Blank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && Blank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

std::string ChangeFileExt(std::string_view FileName, std::string_view Extension)
{
    // Both the Windows separators and "/" end a folder name, so a dot in a folder never counts.
    const size_t Dot = FileName.find_last_of(".\\:/");
    // With ".txt", "a.b/c" stops at the slash and becomes "a.b/c.txt"; "c.old" becomes "c.txt".
    const size_t Stem = (Dot != std::string_view::npos && FileName[Dot] == '.') ? Dot : FileName.size();
    return std::string(FileName.substr(0, Stem)) + std::string(Extension);
}
