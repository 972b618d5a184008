#pragma once

// How a message about a file the user chose shows one of its lines: the start of the line in «», when it is
// text, or the words "двоичные данные" when it is not, so that a program or a picture never puts its bytes
// into a message. What the line should have held is for the message to say.

#include <cstddef>
#include <string>
#include <string_view>

// Of a line, a message shows no more than this many characters; this many bytes of it are enough to tell.
inline constexpr std::size_t ShownLineChars = 40;
inline constexpr std::size_t ShownLineBytes = 4 * ShownLineChars;

// Whether Bytes, the start of a line without its end, is text: valid UTF-8 without control characters, tabs
// aside. When Cut, the line goes on, so a character broken off at the end still counts as text.
bool IsLineText(std::string_view Bytes, bool Cut);

// The line as a message shows it: "«" and "»" around its first ShownLineChars characters, a tab as a blank,
// a character that shows nothing or turns the text about as the mark "�", and "…" when the line goes on
// (Cut, or longer than shown); or "двоичные данные" when the line is not text.
std::string ShownLine(std::string_view Bytes, bool Cut);
