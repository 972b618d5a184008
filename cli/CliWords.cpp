/*
 * Builds message lines and pads table columns by letters, so that Cyrillic text lines up.
 */
#include "CliWords.h"

#include <cstdio>

std::size_t Letters(const std::string& Text)
{
    // UTF-8 continuation bytes begin with the bits 10 and are skipped, so "да", four bytes long,
    // counts as two.
    std::size_t Count = 0;
    for (const unsigned char C : Text)
        Count += (C & 0xC0) != 0x80;
    return Count;
}

std::string Quoted(const std::string& Text)
{
    return "«" + Text + "»";
}

std::string PadRight(const std::string& Text, std::size_t Width)
{
    // The widths are compared before subtracting because an unsigned difference below zero would
    // wrap to a huge count of blanks.
    return Text + std::string(Width > Letters(Text) ? Width - Letters(Text) : 0, ' ');
}

std::string PadLeft(const std::string& Text, std::size_t Width)
{
    return std::string(Width > Letters(Text) ? Width - Letters(Text) : 0, ' ') + Text;
}

void Tell(std::string& Messages, const std::string& Text, const std::string& Caption)
{
    Messages += Caption + ": " + Text + "\n";
}

void Say(std::string& Messages, const std::string& Text)
{
    Messages += std::string(CliName) + ": " + Text + "\n";
}

std::string Fixed(double Value, int Decimals)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.*f", Decimals, Value);
    return Buffer;
}
