#pragma once

// The lines of an instance file as InstanceFile's readers see them: each line read and told what it is (a
// heading, a frame, a comment, numbers, text or bytes that are no text), the refusal that names a line, and the
// checks every reader makes of a part's steps. The formats themselves are InstanceFile's.

#include "TInstance.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace InstanceLines {

// Numbers are saturated here, well above every limit, so that no count of digits overflows.
constexpr std::uint64_t Huge = std::uint64_t{ 1 } << 40;

// The numbers of a line, blanks and tabs between them, or false when it holds anything else.
bool ReadNumbers(std::string_view Line, std::vector<std::uint64_t>& Values);
// "instance ft06", the line that names an instance in the collections; the name, or "".
std::string_view HeadingName(std::string_view Line);
// A row of "+" that frames an instance's heading in the collections.
bool FramesAHeading(std::string_view Line);

// One line without its end and its CR bytes; Cut when it went on past what is kept of it.
struct TLine {
    std::uint64_t Number = 0;
    std::string Text;
    bool Cut = false;
};

// The lines of a stream in order; a stream that fails to read ends them, and Failed says so.
class TLineReader {
public:
    explicit TLineReader(std::istream& In)
        : FBuf(In.rdbuf())
    { }
    bool Next(TLine& Line);
    bool Failed() const { return FFailed; }

private:
    std::streambuf* FBuf;
    std::uint64_t FNumber = 0;
    bool FFailed = false;
};

enum class TKind { Blank, Heading, Frame, Comment, Numbers, Text, Binary };

// What a line is. Body is its text without blanks around it and without its "#" when Commented: the name of a
// heading, the text of a comment or of a text line. Numbers are saturated far above every limit.
struct TSense {
    TKind Kind = TKind::Blank;
    bool Commented = false;
    std::string_view Body;
    std::vector<std::uint64_t> Values;
};

TSense Classify(const TLine& Line);

// A number as a message tells it, a saturated one as "больше ...".
std::string Str(std::uint64_t Value);

// Thrown by a reader to refuse the whole file.
struct TRefused {
    std::string Text;
};

// The refusals of one file, each naming it; At adds the line and shows it.
class TRefuser {
public:
    explicit TRefuser(const std::string& FileName)
        : FFile(FileName)
    { }
    [[noreturn]] void At(const TLine& Line, const std::string& Why) const;
    [[noreturn]] void Whole(const std::string& Why) const;
    const std::string& File() const { return FFile; }

private:
    const std::string& FFile;
};

// Takes a line "parts machines" (or the counts of Taillard's line) into Instance, refusing counts of zero or
// beyond the limits; returns the part count.
int TakeCounts(
    TInstance& Instance, std::uint64_t Parts, std::uint64_t Machines, const TLine& Line, const TRefuser& Refuser);

// Counts the operations of a file, refusing an instance or a file with too many.
class TOperationCount {
public:
    void StartInstance() { FInInstance = 0; }
    void Add(std::size_t Steps, const TLine& Line, const TRefuser& Refuser);

private:
    std::size_t FInInstance = 0;
    std::size_t FInFile = 0;
};

// Checks one part's steps, (machine from First, time) pairs as the file gives them, and appends the part to
// Instance with its machines from 0.
void AddPart(TInstance& Instance, const std::vector<std::pair<std::uint64_t, std::uint64_t>>& Steps, int First,
    const TLine& Line, const TRefuser& Refuser);

// Keeps a comment line of Instance while it has room and the line is text.
void KeepComment(TInstance& Instance, const TLine& Line, std::string_view Body);

// The file's name without its folder.
std::string BaseName(const std::string& FileName);

} // namespace InstanceLines
