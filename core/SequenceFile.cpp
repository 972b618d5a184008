#include "SequenceFile.h"

#include "FileSystem.h"
#include "SequenceFaults.h"
#include "ShownLine.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace SequenceFaults;

namespace {

const std::string SequenceTooLarge = "файл больше 1 МБ, это не последовательность";

bool IsBlank(char C)
{
    return C == ' ' || C == '\t';
}

bool IsNumber(std::string_view Text)
{
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// The 0-based index a 1-based number from 1 to Count stands for, or -1; the text is digits only, of any length.
int IndexOf(std::string_view Digits, int Count)
{
    int Value = 0;
    for (const char C : Digits) {
        Value = Value * 10 + (C - '0');
        if (Value > Count)
            return -1;
    }
    return Value - 1;
}

// A sequence file's lines read one at a time, so that reading a file can stop at the first refused line.
class TSequenceLines {
public:
    explicit TSequenceLines(const TShopRoutes& Routes)
        : FVisits(Routes)
        , FLineOf(static_cast<size_t>(FVisits.Machines()))
    {
        FRead.Sequence = TSequence(FVisits.Machines());
        FRead.Refusal = RoutesRefusal(Routes);
    }

    // Takes the next line, without its line feed; false once the text is refused.
    bool Take(std::string_view Line)
    {
        if (!FRead.Refusal.empty())
            return false;
        if (++FLineNumber == 1 && Line.substr(0, 3) == "\xEF\xBB\xBF")
            Line.remove_prefix(3);
        if (!Line.empty() && Line.back() == '\r')
            Line.remove_suffix(1);
        Line = TrimBlanks(Line);
        if (Line.empty() || Line.front() == '#')
            return true;
        const size_t Colon = Line.find(':');
        const std::string_view MachineText = TrimBlanks(Line.substr(0, Colon));
        if (Colon == std::string_view::npos || !IsNumber(MachineText))
            return Refuse("ожидается «станок: детали по порядку», например «3: 2 1 3»");
        const int M = IndexOf(MachineText, FVisits.Machines());
        if (M < 0)
            return Refuse("нет станка " + std::string(MachineText));
        if (FLineOf[M] != 0)
            return Refuse("станок " + Number(M) + " уже был в строке " + std::to_string(FLineOf[M]));
        FLineOf[M] = FLineNumber;
        return TakeParts(M, Line.substr(Colon + 1));
    }

    // The sequence read, or why not, once every line is taken.
    TSequenceRead Finish()
    {
        if (FRead.Refusal.empty())
            for (int M = 0; M < FVisits.Machines(); ++M)
                if (FLineOf[M] == 0 && ShortPart(FVisits, M, {}) >= 0)
                    return { {}, "Нет строки для станка " + Number(M) };
        if (!FRead.Refusal.empty())
            FRead.Sequence = {};
        return FRead;
    }

private:
    bool TakeParts(int M, std::string_view Parts)
    {
        TSeen Seen(static_cast<size_t>(FVisits.Parts));
        while (!(Parts = TrimBlanks(Parts)).empty()) {
            size_t Length = 0;
            while (Length < Parts.size() && !IsBlank(Parts[Length]))
                ++Length;
            const std::string_view PartText = Parts.substr(0, Length);
            Parts.remove_prefix(Length);
            if (!IsNumber(PartText))
                return Refuse(ShownLine(PartText, false) + " — не номер детали");
            const int P = IndexOf(PartText, FVisits.Parts);
            if (P < 0)
                return Refuse(UnknownPart(PartText));
            if (Seen[P] == FVisits.Count[M][P])
                return Refuse(ExtraWork(M, P, FVisits));
            ++Seen[P];
            FRead.Sequence.Machines[M].push_back(P);
        }
        if (const int P = ShortPart(FVisits, M, Seen); P >= 0)
            return Refuse(MissingWork(M, P));
        return true;
    }

    bool Refuse(const std::string& Why)
    {
        FRead.Refusal = "Строка " + std::to_string(FLineNumber) + ": " + Why;
        return false;
    }

    TVisits FVisits;
    TSequenceRead FRead;
    std::vector<int> FLineOf;
    int FLineNumber = 0;
};

} // namespace

std::string SequenceText(const TSequence& Sequence)
{
    std::string Text;
    for (int M = 0; M < static_cast<int>(Sequence.Machines.size()); ++M) {
        if (Sequence.Machines[M].empty())
            continue;
        Text += Number(M) + ":";
        for (const int P : Sequence.Machines[M])
            Text += " " + Number(P);
        Text += "\n";
    }
    return Text;
}

TSequenceRead ReadSequence(const TShopRoutes& Routes, std::string_view Text)
{
    std::istringstream In{ std::string(Text) };
    return ReadSequence(Routes, In);
}

TSequenceRead ReadSequence(const TShopRoutes& Routes, std::istream& In)
{
    TSequenceLines Lines(Routes);
    std::string Line;
    std::uintmax_t Count = 0;
    // Byte by byte, so that neither a long line nor a long file is ever held whole.
    for (std::istreambuf_iterator<char> It(In), End; It != End; ++It) {
        if (++Count > SequenceFileLimit)
            return { {}, SequenceTooLarge };
        if (*It != '\n') {
            Line += *It;
            continue;
        }
        if (!Lines.Take(Line)) {
            // Past the line feed and no further: the rest stays unread.
            ++It;
            return Lines.Finish();
        }
        Line.clear();
    }
    if (!Line.empty())
        Lines.Take(Line);
    return Lines.Finish();
}

std::optional<TSequenceRead> ReadSequenceFile(const TShopRoutes& Routes, const std::string& Path)
{
    // Only a file is opened: a FIFO or a device might never end.
    if (FileKind(Path) != TFileKind::File)
        return std::nullopt;
    std::error_code Error;
    const std::uintmax_t Size = std::filesystem::file_size(PathFromUtf8(Path), Error);
    if (Error)
        return std::nullopt;
    if (Size > SequenceFileLimit)
        return TSequenceRead{ {}, SequenceTooLarge };
    std::ifstream In(PathFromUtf8(Path), std::ios::binary);
    if (!In.is_open())
        return std::nullopt;
    return ReadSequence(Routes, In);
}
