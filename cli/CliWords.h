#pragma once

// What every file of the companion says alike: its name, which begins its own messages and its help, its exit
// statuses, how it adds a message to what it tells about a file, and how it quotes, pads and writes numbers for a
// terminal. Below every other file of the companion.

#include <cstddef>
#include <string>

inline constexpr const char* CliName = "algorithm5-cli";

enum TCliExit { ceSuccess = 0, ceBadData = 1, ceUsage = 2 };

// Letters, not bytes: the texts are Cyrillic, two bytes a letter in UTF-8.
std::size_t Letters(const std::string& Text);

// A file name or a typed value as the companion's messages quote it.
std::string Quoted(const std::string& Text);

// Text and blanks up to Width letters, the blanks after it or before it; a longer text stays whole.
std::string PadRight(const std::string& Text, std::size_t Width);
std::string PadLeft(const std::string& Text, std::size_t Width);

// A message after its caption, as the program's box shows it, as one line of Messages.
void Tell(std::string& Messages, const std::string& Text, const std::string& Caption);

// The companion's own words, after its name, as one line of Messages.
void Say(std::string& Messages, const std::string& Text);

// Value with Decimals digits after a point, as a planner's figures are written ("42.9").
std::string Fixed(double Value, int Decimals);
