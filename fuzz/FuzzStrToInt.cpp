// StrToInt on arbitrary text, against a plain reference of the accepted forms.

#include "Exception.h"
#include "SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Leading blanks, a sign, then decimal digits or a hexadecimal number behind $, x, X, 0x or 0X; the value
// must fit an int.
std::optional<int> Reference(const std::string& S)
{
    size_t I = S.find_first_not_of(' ');
    if (I == std::string::npos)
        return std::nullopt;
    long long Sign = 1;
    if (S[I] == '+' || S[I] == '-')
        Sign = S[I++] == '-' ? -1 : 1;
    std::string Digits = S.substr(I);
    int Base = 10;
    for (const std::string Prefix : { "0x", "0X", "$", "x", "X" })
        if (Digits.rfind(Prefix, 0) == 0) {
            Base = 16;
            Digits = Digits.substr(Prefix.size());
            break;
        }
    if (Digits.empty())
        return std::nullopt;
    long long Value = 0;
    for (char C : Digits) {
        int D = -1;
        if (C >= '0' && C <= '9')
            D = C - '0';
        else if (Base == 16 && C >= 'a' && C <= 'f')
            D = C - 'a' + 10;
        else if (Base == 16 && C >= 'A' && C <= 'F')
            D = C - 'A' + 10;
        if (D < 0)
            return std::nullopt;
        Value = Value * Base + D;
        if (Value > 2147483648LL)
            return std::nullopt;
    }
    Value *= Sign;
    if (Value < -2147483648LL || Value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(Value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    const std::optional<int> Expected = Reference(Text);
    try {
        const int Value = StrToInt(Text);
        if (!Expected || *Expected != Value)
            std::abort();
    } catch (const EConvertError& E) {
        if (Expected || E.Message() != "'" + Text + "' is not a valid integer value")
            std::abort();
    }
    return 0;
}
