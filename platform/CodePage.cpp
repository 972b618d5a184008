/*
 * Converts single characters between UTF-16 and a one-byte code; both directions share one set of
 * constants, so each supported character survives a round trip.
 */
#include "CodePage.h"

namespace {
constexpr char16_t CapitalA = 0x0410; // А
constexpr char16_t SmallYa = 0x044F; // я
constexpr char16_t CapitalYo = 0x0401; // Ё
constexpr char16_t SmallYo = 0x0451; // ё
constexpr char16_t Numero = 0x2116; // №
constexpr unsigned char CodeOfA = 0xC0;
constexpr unsigned char CodeOfCapitalYo = 0xA8;
constexpr unsigned char CodeOfSmallYo = 0xB8;
constexpr unsigned char CodeOfNumero = 0xB9;
} // namespace

unsigned char CodePageOf(char16_t Unit)
{
    if (Unit < 0x80)
        return static_cast<unsigned char>(Unit);
    // Both ranges run in the same order, so the offset carries over: я is 0x044F - 0x0410 = 0x3F,
    // giving 0xFF.
    if (Unit >= CapitalA && Unit <= SmallYa)
        return static_cast<unsigned char>(CodeOfA + (Unit - CapitalA));
    if (Unit == CapitalYo)
        return CodeOfCapitalYo;
    if (Unit == SmallYo)
        return CodeOfSmallYo;
    if (Unit == Numero)
        return CodeOfNumero;
    return '?';
}

char16_t UnicodeOf(unsigned char Code)
{
    if (Code < 0x80)
        return Code;
    // Needs no upper check: the largest byte, 0xFF, lands exactly on я.
    if (Code >= CodeOfA)
        return static_cast<char16_t>(CapitalA + (Code - CodeOfA));
    if (Code == CodeOfCapitalYo)
        return CapitalYo;
    if (Code == CodeOfSmallYo)
        return SmallYo;
    if (Code == CodeOfNumero)
        return Numero;
    return u'?';
}
