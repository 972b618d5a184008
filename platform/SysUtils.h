#pragma once

// Number and file-name conversions used by every layer: the strict cell reader, the decimal writers,
// and the rule that puts the data file beside the program.

#include <string>
#include <string_view>

// Converts a cell text: leading blanks, an optional sign and decimal digits, or a hexadecimal number
// behind "$", "x", "X", "0x" or "0X". Anything else raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(std::string_view Text);

// Decimal text, with a minus sign for a negative value.
std::string IntToStr(int Value);

// Value rounded to Decimals places after a decimal comma, as Russian texts write it: "1,5". The same in every
// locale.
std::string FormatDecimal(double Value, int Decimals);

// Text without the blanks and tabs around it, as the readers of hand-written files take a line or a field.
std::string_view TrimBlanks(std::string_view Text);

// Replaces the extension (from the last "." after the last path separator) or appends Extension.
std::string ChangeFileExt(std::string_view FileName, std::string_view Extension);
