#pragma once

// The sequence file: a hand-made schedule's machine orders as text, written and read back against the routes.
// Opening and saving the file is the caller's, but for reading a file whole.

#include "TSequence.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// The largest sequence file read: ten machines' orders take a few hundred bytes, so anything larger is no sequence.
constexpr std::uintmax_t SequenceFileLimit = 1024 * 1024;

// The sequence file's text: one line "machine: parts in order" per machine that works, 1-based, machine 1 first
// ("3: 2 1 3").
std::string SequenceText(const TSequence& Sequence);

struct TSequenceRead {
    TSequence Sequence; // empty when refused
    std::string Refusal; // "" when the text holds a sequence of Routes; otherwise what is wrong, naming the line
};

// Reads a sequence file's text for Routes. Blank lines and lines beginning with "#" are skipped, as are a byte
// order mark and the CR of CR LF line ends. Refused, naming the line ("Строка 4: ..."), are a line that is not
// "machine: parts", a machine or part that does not exist, a machine given twice, a part that does not visit the
// machine or appears more often than it visits it, and a machine's line without all of its visits; a machine that
// works and has no line is refused too, and so is a text longer than SequenceFileLimit. Whether the orders wait
// in a circle is for EvaluateSequence to say.
TSequenceRead ReadSequence(const TShopRoutes& Routes, std::string_view Text);
// The same read from In, which is read no further than the first refused line, nor past SequenceFileLimit bytes.
TSequenceRead ReadSequence(const TShopRoutes& Routes, std::istream& In);
// The same read from the file at Path (UTF-8); none when it cannot be read. Only a file is opened (a FIFO or a
// device might never end), and one larger than SequenceFileLimit is refused unread.
std::optional<TSequenceRead> ReadSequenceFile(const TShopRoutes& Routes, const std::string& Path);
