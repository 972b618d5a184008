#pragma once

// The single-byte code page in which the grid's key handlers see typed characters: ASCII as it is, the Russian
// alphabet from 192 (А) to 255 (я), Ё at 168, ё at 184 and № at 185. A handler then tells digits, Latin and
// Russian letters apart by comparing one byte.

// The code of one typed UTF-16 unit. A character the code page lacks becomes '?', which a handler that lets only
// digits through drops like any other sign.
unsigned char CodePageOf(char16_t Unit);

// The character a code stands for; a code without a character of its own (128 to 191 apart from Ё, ё and №)
// stands for '?'.
char16_t UnicodeOf(unsigned char Code);
