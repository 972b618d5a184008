#include "ShownLine.h"

namespace {

// One character decoded from UTF-8: its code and length, or a length of 0 where the bytes are no character.
struct TChar {
    char32_t Code = 0;
    std::size_t Length = 0;
};

TChar Decode(std::string_view Bytes, std::size_t At)
{
    const auto Lead = static_cast<unsigned char>(Bytes[At]);
    std::size_t Length = 0;
    char32_t Code = 0;
    if (Lead < 0x80) {
        Length = 1;
        Code = Lead;
    } else if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        Code = Lead & 0x1Fu;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        Code = Lead & 0x0Fu;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        Code = Lead & 0x07u;
    }
    if (Length == 0 || At + Length > Bytes.size())
        return {};
    for (std::size_t K = 1; K < Length; ++K) {
        const auto Next = static_cast<unsigned char>(Bytes[At + K]);
        if ((Next & 0xC0u) != 0x80u)
            return {};
        Code = (Code << 6) | (Next & 0x3Fu);
    }
    // Overlong forms and surrogates are no characters either.
    if ((Length == 3 && Code < 0x800) || (Length == 4 && (Code < 0x10000 || Code > 0x10FFFF))
        || (Code >= 0xD800 && Code <= 0xDFFF))
        return {};
    return { Code, Length };
}

bool Control(char32_t C)
{
    return (C < 0x20 && C != '\t') || (C >= 0x7F && C < 0xA0);
}

// Characters of text that show nothing or move the text about: the message marks them so they can be seen.
bool Invisible(char32_t C)
{
    return (C >= 0x200B && C <= 0x200F) || (C >= 0x2028 && C <= 0x202E) || (C >= 0x2060 && C <= 0x206F) || C == 0xFEFF;
}

// The bytes at At that begin a character but run past the end of a cut line.
bool BrokenOff(std::string_view Bytes, std::size_t At)
{
    const std::size_t Left = Bytes.size() - At;
    const auto Lead = static_cast<unsigned char>(Bytes[At]);
    const std::size_t Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC2 ? 2 : 1;
    if (Length <= Left || Lead > 0xF4)
        return false;
    for (std::size_t K = 1; K < Left; ++K)
        if ((static_cast<unsigned char>(Bytes[At + K]) & 0xC0u) != 0x80u)
            return false;
    return true;
}

} // namespace

bool IsLineText(std::string_view Bytes, bool Cut)
{
    for (std::size_t I = 0; I < Bytes.size();) {
        const TChar C = Decode(Bytes, I);
        if (C.Length == 0)
            return Cut && BrokenOff(Bytes, I);
        if (Control(C.Code))
            return false;
        I += C.Length;
    }
    return true;
}

std::string ShownLine(std::string_view Bytes, bool Cut)
{
    if (!IsLineText(Bytes, Cut))
        return "двоичные данные";
    std::string Out = "«";
    std::size_t I = 0;
    for (std::size_t Count = 0; I < Bytes.size() && Count < ShownLineChars; ++Count) {
        const TChar C = Decode(Bytes, I);
        if (C.Length == 0) {
            I = Bytes.size(); // the character broken off where the line was cut
            break;
        }
        if (C.Code == '\t')
            Out += ' ';
        else if (Invisible(C.Code))
            Out += "\uFFFD";
        else
            Out.append(Bytes.substr(I, C.Length));
        I += C.Length;
    }
    if (Cut || I < Bytes.size())
        Out += "…";
    return Out + "»";
}
