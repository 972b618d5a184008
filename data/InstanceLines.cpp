/*
 * Turns the bytes of an instance file into classified lines and checked parts. TLineReader cuts
 * the stream into numbered lines, Classify tells what each one is, and the numbers it finds go to
 * TakeCounts and AddPart, which fill a TInstance. TakeCounts has to come before AddPart, since
 * machines are checked against the count it stores. Numbers stay 64-bit and saturated at Huge
 * until a check has passed them, and are narrowed to int only then. A failed check throws TRefused
 * through TRefuser, so a check that returns has accepted its input.
 */
#include "InstanceLines.h"

#include "ShownLine.h"
#include "SysUtils.h"

#include <algorithm>
#include <limits>

namespace InstanceLines {

namespace {

// A part line of a full shop of the largest size comes far below this; a longer line is kept only in part.
constexpr std::size_t MaxLineLength = std::size_t{ 1 } << 22;
constexpr std::size_t MaxComments = 100;
constexpr std::size_t MaxCommentLength = 1000;
constexpr auto MaxInt = static_cast<std::uint64_t>(std::numeric_limits<int>::max());

bool Blank(char C)
{
    return C == ' ' || C == '\t';
}

} // namespace

// An empty or blank line gives true with no values. On false, Values may still hold the numbers
// read before the bad character.
bool ReadNumbers(std::string_view Line, std::vector<std::uint64_t>& Values)
{
    Values.clear();
    std::size_t I = 0;
    while (I < Line.size()) {
        if (Blank(Line[I])) {
            ++I;
            continue;
        }
        if (Line[I] < '0' || Line[I] > '9')
            return false;
        std::uint64_t Value = 0;
        // Clamping after every digit keeps Value at 2^40 or less, so the next multiplication by 10
        // cannot overflow 64 bits, however long the run of digits.
        for (; I < Line.size() && Line[I] >= '0' && Line[I] <= '9'; ++I)
            Value = std::min(Value * 10 + static_cast<std::uint64_t>(Line[I] - '0'), Huge);
        // A number must end at a blank or at the end of the line, so "12a" is refused, not read as
        // 12.
        if (I < Line.size() && !Blank(Line[I]))
            return false;
        Values.push_back(Value);
    }
    return true;
}

// The result is a view into Line. "instance ft06" gives "ft06", while "instances" and "instance a
// b" give "", so a sentence that starts with the word is not taken for a heading.
std::string_view HeadingName(std::string_view Line)
{
    constexpr std::string_view Word = "instance";
    if (!Line.starts_with(Word) || Line.size() == Word.size() || !Blank(Line[Word.size()]))
        return {};
    const std::string_view Rest = TrimBlanks(Line.substr(Word.size()));
    return Rest.find_first_of(" \t") == std::string_view::npos ? Rest : std::string_view();
}

bool FramesAHeading(std::string_view Line)
{
    return Line.size() >= 3 && Line.find_first_not_of('+') == std::string_view::npos;
}

// Reads the stream's buffer directly. False means the end or a failure, which Failed tells apart.
// An LF at the very end starts no further line.
bool TLineReader::Next(TLine& Line)
{
    constexpr auto Eof = std::char_traits<char>::eof();
    Line.Text.clear();
    Line.Cut = false;
    if (!FBuf || FFailed)
        return false;
    try {
        auto C = FBuf->sbumpc();
        if (C == Eof)
            return false;
        for (; C != Eof && C != '\n'; C = FBuf->sbumpc()) {
            // sgetc only peeks, so a 0x1A with bytes after it stays in the text.
            if (C == 0x1A && FBuf->sgetc() == Eof)
                break;
            if (C == '\r')
                continue;
            // Bytes past the limit are still consumed, so the next call starts at a real line and
            // the numbering holds.
            if (Line.Text.size() < MaxLineLength)
                Line.Text += static_cast<char>(C);
            else
                Line.Cut = true;
        }
    } catch (const std::ios_base::failure&) {
        FFailed = true;
        return false;
    }
    Line.Number = ++FNumber;
    return true;
}

// Body points into Line.Text, so the result must not be used after Line changes or is gone. Values
// count only when Kind is Numbers: a text line such as "6 jobs" leaves a 6 there. A cut line is
// never Numbers, as part of it is lost.
TSense Classify(const TLine& Line)
{
    TSense Sense;
    const std::string_view Body = TrimBlanks(Line.Text);
    // A cut line whose kept part is all blanks is not blank: something followed that was not kept.
    if (Body.empty() && !Line.Cut)
        return Sense;
    Sense.Commented = !Body.empty() && Body.front() == '#';
    Sense.Body = Sense.Commented ? TrimBlanks(Body.substr(1)) : Body;
    const bool Text = IsLineText(Line.Text, Line.Cut);
    // Headings and frames are tried before comments, so "# instance ft06" is a heading with
    // Commented set.
    if (Text && !HeadingName(Sense.Body).empty()) {
        Sense.Kind = TKind::Heading;
        Sense.Body = HeadingName(Sense.Body);
    } else if (Text && FramesAHeading(Sense.Body))
        Sense.Kind = TKind::Frame;
    else if (Sense.Commented)
        Sense.Kind = TKind::Comment;
    else if (!Line.Cut && ReadNumbers(Sense.Body, Sense.Values))
        Sense.Kind = TKind::Numbers;
    else
        Sense.Kind = Text ? TKind::Text : TKind::Binary;
    return Sense;
}

std::string Str(std::uint64_t Value)
{
    // A saturated value is known only to be at least Huge, hence "больше 1099511627775".
    return Value >= Huge ? "больше " + std::to_string(Huge - 1) : std::to_string(Value);
}

void TRefuser::At(const TLine& Line, const std::string& Why) const
{
    // The cut may split a character, so the line is then passed on as cut, which lets IsLineText
    // accept the broken end.
    const std::string_view Start = std::string_view(Line.Text).substr(0, ShownLineBytes);
    const std::string Shown = ShownLine(Start, Line.Cut || Line.Text.size() > Start.size());
    throw TRefused{ "Файл «" + FFile + "», строка " + std::to_string(Line.Number) + " (" + Shown + "): " + Why + "." };
}

void TRefuser::Whole(const std::string& Why) const
{
    throw TRefused{ "Файл «" + FFile + "» " + Why + "." };
}

// Both counts are compared in 64 bits before the casts, so a huge count cannot wrap into a valid
// int.
int TakeCounts(
    TInstance& Instance, std::uint64_t Parts, std::uint64_t Machines, const TLine& Line, const TRefuser& Refuser)
{
    if (Parts == 0 || Machines == 0)
        Refuser.At(Line, "число деталей и число станков должны быть больше нуля");
    if (Parts > static_cast<std::uint64_t>(MaxInstanceParts))
        Refuser.At(
            Line, "деталей " + Str(Parts) + ", а программа принимает не больше " + std::to_string(MaxInstanceParts));
    if (Machines > static_cast<std::uint64_t>(MaxInstanceMachines))
        Refuser.At(Line,
            "станков " + Str(Machines) + ", а программа принимает не больше " + std::to_string(MaxInstanceMachines));
    Instance.Machines = static_cast<int>(Machines);
    return static_cast<int>(Parts);
}

// The file's total is not reset by StartInstance, so many small instances together can still be
// refused.
void TOperationCount::Add(std::size_t Steps, const TLine& Line, const TRefuser& Refuser)
{
    FInInstance += Steps;
    FInFile += Steps;
    if (FInInstance > static_cast<std::size_t>(MaxInstanceOperations))
        Refuser.At(Line,
            "в задаче больше " + std::to_string(MaxInstanceOperations) + " операций, а программа принимает не больше "
                + std::to_string(MaxInstanceOperations));
    if (FInFile > static_cast<std::size_t>(MaxFileOperations))
        Refuser.At(Line,
            "во всех задачах файла больше " + std::to_string(MaxFileOperations)
                + " операций, а программа принимает не больше " + std::to_string(MaxFileOperations));
}

void AddPart(TInstance& Instance, const std::vector<std::pair<std::uint64_t, std::uint64_t>>& Steps, int First,
    const TLine& Line, const TRefuser& Refuser)
{
    // The part being added is not stored yet, hence the + 1.
    const std::string Part = "деталь " + std::to_string(Instance.Jobs.size() + 1);
    const auto Machines = static_cast<std::uint64_t>(Instance.Machines);
    const auto Low = static_cast<std::uint64_t>(First);
    std::vector<std::pair<int, int>> Route;
    Route.reserve(Steps.size());
    std::uint64_t Sum = 0;
    for (const auto& [Machine, Time] : Steps) {
        // Testing against Low first keeps the unsigned subtraction from wrapping. With First 1 and
        // 10 machines, 0 and 11 are refused, and 10 is stored as 9.
        if (Machine < Low || Machine - Low >= Machines)
            Refuser.At(Line,
                Part + " идёт на станок " + Str(Machine) + ", а станки в задаче нумеруются от " + std::to_string(Low)
                    + " до " + std::to_string(Low + Machines - 1));
        if (Time > MaxInt)
            Refuser.At(Line, Part + ": время " + Str(Time) + " слишком велико");
        Sum += Time;
        // A sum equal to the limit is refused too.
        if (Sum >= static_cast<std::uint64_t>(InstanceTimeLimit))
            Refuser.At(Line,
                Part + ": её операции длятся в сумме " + std::to_string(InstanceTimeLimit)
                    + " или дольше, а расписание должно кончиться раньше");
        Route.emplace_back(static_cast<int>(Machine - Low), static_cast<int>(Time));
    }
    // Reached only when every step has passed, so a refused part leaves nothing in Jobs.
    Instance.Jobs.push_back(std::move(Route));
}

// A comment that does not qualify is dropped silently; it never refuses the file.
void KeepComment(TInstance& Instance, const TLine& Line, std::string_view Body)
{
    if (!Body.empty() && Instance.Comments.size() < MaxComments && !Line.Cut && Body.size() <= MaxCommentLength
        && IsLineText(Body, false))
        Instance.Comments.emplace_back(Body);
}

std::string BaseName(const std::string& FileName)
{
    // Both separators count on every platform. The extension stays: "dir\ft06.txt" gives
    // "ft06.txt".
    const std::size_t Slash = FileName.find_last_of("/\\");
    return Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
}

} // namespace InstanceLines
