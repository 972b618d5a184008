#pragma once

// What every file of the companion says alike: its name, which begins its own messages and its help, and how wide
// a text stands in a terminal. Below every other file of the companion.

#include <cstddef>
#include <string>

inline constexpr const char* CliName = "algorithm5-cli";

// Letters, not bytes: the texts are Cyrillic, two bytes a letter in UTF-8.
inline std::size_t Letters(const std::string& Text)
{
    std::size_t Count = 0;
    for (const unsigned char C : Text)
        Count += (C & 0xC0) != 0x80;
    return Count;
}
