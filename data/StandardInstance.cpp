#include "StandardInstance.h"

#include "DataFile.h"
#include "InstanceLines.h"
#include "ShownLine.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace {

constexpr int MaxParts = 10;
constexpr int MaxMachines = 10;
constexpr int MaxSteps = 10;
// No line of a table-sized instance comes near this; a longer one is not an instance, and is not kept whole.
constexpr size_t MaxLineLength = 4096;
using InstanceLines::Huge;

struct TLine {
    std::uint64_t Number = 0;
    std::vector<std::uint64_t> Values;
};

// The file's lines as instance lines; nothing when a line is not of the shape.
struct TInstanceText {
    std::uint64_t Parts = 0;
    std::uint64_t Machines = 0;
    // The first part lines only, enough to refuse a file with too many; PartLineCount counts them all.
    std::vector<TLine> PartLines;
    std::uint64_t PartLineCount = 0;
};

// One line up to LF without its CR bytes, at most MaxLineLength kept; false at the end of the data.
bool ReadLine(std::streambuf& Buf, std::string& Line, bool& TooLong)
{
    constexpr auto Eof = std::char_traits<char>::eof();
    Line.clear();
    TooLong = false;
    auto C = Buf.sbumpc();
    if (C == Eof)
        return false;
    for (; C != Eof && C != '\n'; C = Buf.sbumpc()) {
        if (C == 0x1A && Buf.sgetc() == Eof)
            break;
        if (C == '\r')
            continue;
        if (Line.size() < MaxLineLength)
            Line += static_cast<char>(C);
        else
            TooLong = true;
    }
    return true;
}

// The numbers of a line, or nothing when it holds anything else.
std::optional<std::vector<std::uint64_t>> Numbers(std::string_view Line)
{
    std::vector<std::uint64_t> Values;
    if (!InstanceLines::ReadNumbers(Line, Values))
        return std::nullopt;
    return Values;
}

struct TShape {
    bool Standard = false; // the first line holds two numbers
    TInstanceText Text;
    std::string Refusal; // the first line that breaks the standard format, or headings of a collection
};

// What a file the user chose holds, told by its shape as it is read line by line. Once the first line (blank
// and comment lines aside) holds two numbers the file is in the standard format, and the first line that breaks
// the format refuses it. A file of several instances with their headings, as the collections give them, is
// refused whatever its first line: commented headings name a second instance, or a heading stands uncommented.
class TShapeReader {
public:
    explicit TShapeReader(const std::string& Name)
        : FName(Name)
    { }

    const TShape& Shape() const { return FShape; }
    void CannotRead() { FShape.Refusal = "Не удалось прочитать файл «" + FName + "»."; }

    // Takes the next line; false once the shape is known and no more lines need be read.
    bool Take(std::uint64_t Number, const std::string& Line, bool TooLong)
    {
        const std::string_view Body = TrimBlanks(Line);
        if (Body.empty() && !TooLong)
            return true;
        const bool Comment = !Body.empty() && Body.front() == '#';
        const std::string_view Heading = Comment ? TrimBlanks(Body.substr(1)) : Body;
        const bool Named = !InstanceLines::HeadingName(Heading).empty();
        if ((Named && ++FNamed == 2) || (!Comment && (Named || InstanceLines::FramesAHeading(Heading))))
            return Refuse("похож на сборник задач, строка " + std::to_string(Number) + " (" + Shown(Line, TooLong)
                + "): каждая задача должна быть в отдельном файле, а строки её заголовка — начинаться с «#»");
        if (Comment)
            return true;
        const std::optional<std::vector<std::uint64_t>> Values = TooLong ? std::nullopt : Numbers(Line);
        if (FShape.Standard)
            return TakePartLine(Number, Line, TooLong, Values);
        if (!FFirstLineRead && Values && Values->size() == 2) {
            FShape.Standard = true;
            FShape.Text.Parts = (*Values)[0];
            FShape.Text.Machines = (*Values)[1];
            return true;
        }
        FFirstLineRead = true;
        // After a first line of neither format, headings further on may still show a collection; a line of three
        // numbers is a data file's, and bytes that are no text are no collection's.
        return !(Values && Values->size() == 3) && IsLineText(Line, TooLong);
    }

private:
    bool TakePartLine(std::uint64_t Number, const std::string& Line, bool TooLong,
        const std::optional<std::vector<std::uint64_t>>& Values)
    {
        if (!Values || Values->empty() || Values->size() % 2 != 0)
            return Refuse("не является описанием задачи: строка " + std::to_string(Number) + " (" + Shown(Line, TooLong)
                + ") не состоит из пар чисел «станок время»");
        if (++FShape.Text.PartLineCount <= MaxParts + 1)
            FShape.Text.PartLines.push_back({ Number, *Values });
        return true;
    }

    static std::string Shown(const std::string& Line, bool TooLong)
    {
        const std::string_view Start = std::string_view(Line).substr(0, ShownLineBytes);
        return ShownLine(Start, TooLong || Line.size() > Start.size());
    }
    bool Refuse(const std::string& Why)
    {
        FShape.Refusal = "Файл «" + FName + "» " + Why + ".";
        return false;
    }

    const std::string& FName;
    TShape FShape;
    bool FFirstLineRead = false;
    int FNamed = 0;
};

TShape ReadShape(std::istream& In, const std::string& Name)
{
    TShapeReader Reader(Name);
    std::streambuf* Buf = In.rdbuf();
    if (!Buf)
        return Reader.Shape();
    std::string Line;
    bool TooLong = false;
    std::uint64_t Number = 0;
    try {
        while (ReadLine(*Buf, Line, TooLong) && Reader.Take(++Number, Line, TooLong)) { }
    } catch (const std::ios_base::failure&) {
        Reader.CannotRead();
    }
    return Reader.Shape();
}

std::string Str(std::uint64_t Value)
{
    return Value >= Huge ? "больше " + std::to_string(Huge - 1) : std::to_string(Value);
}

// The refusal of an instance that the tables cannot hold, or "".
std::string CheckInstance(const TInstanceText& Text, const std::string& Name)
{
    const std::string File = "«" + Name + "»";
    if (Text.Parts == 0 || Text.Machines == 0)
        return "В файле " + File + " в первой строке число деталей и число станков должны быть больше нуля.";
    if (Text.Parts > MaxParts)
        return "В файле " + File + " деталей " + Str(Text.Parts) + ", а в таблицах помещается не больше "
            + std::to_string(MaxParts) + ".";
    if (Text.Machines > MaxMachines)
        return "В файле " + File + " станков " + Str(Text.Machines) + ", а в таблицах помещается не больше "
            + std::to_string(MaxMachines) + ".";
    if (Text.PartLineCount != Text.Parts)
        return "В файле " + File + " заявлено деталей: " + Str(Text.Parts)
            + ", а строк с маршрутами деталей: " + std::to_string(Text.PartLineCount) + ".";
    for (size_t P = 0; P < Text.PartLines.size(); ++P) {
        const TLine& Line = Text.PartLines[P];
        const std::string Part
            = "Деталь " + std::to_string(P + 1) + " в файле " + File + " (строка " + std::to_string(Line.Number) + ")";
        const size_t Steps = Line.Values.size() / 2;
        if (Steps > MaxSteps)
            return Part + " проходит " + std::to_string(Steps)
                + " операций, а в таблице маршрутов помещается не больше " + std::to_string(MaxSteps) + ".";
        std::set<std::uint64_t> Visited;
        for (size_t S = 0; S < Steps; ++S) {
            const std::uint64_t Machine = Line.Values[2 * S];
            const std::uint64_t Time = Line.Values[2 * S + 1];
            if (Machine >= Text.Machines)
                return Part + " идёт на станок " + Str(Machine) + ", а станки в файле нумеруются от 0 до "
                    + std::to_string(Text.Machines - 1) + ".";
            if (!Visited.insert(Machine).second)
                return Part + " дважды проходит станок " + Str(Machine)
                    + ", а в таблице времени для детали на каждом станке есть место только для одного времени.";
            if (Time > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return Part + ": время " + Str(Time) + " слишком велико.";
        }
    }
    return "";
}

std::string NotAnInstance(const std::string& Name)
{
    return "Файл «" + Name
        + "» не является описанием задачи: нужна строка «число_деталей число_станков», а за ней "
          "по строке пар «станок время» на каждую деталь.";
}

// Puts an instance of the standard format into the tables, or returns why the tables cannot hold it.
std::string FillTables(const TInstanceText& Text, const std::string& Name, TCellTable& Times, TCellTable& RouteTable)
{
    if (std::string Refusal = CheckInstance(Text, Name); !Refusal.empty())
        return Refusal;
    for (int C = 1; C < TCellTable::Size; ++C)
        for (int R = 1; R < TCellTable::Size; ++R) {
            Times.SetCell(C, R, "");
            RouteTable.SetCell(C, R, "");
        }
    for (size_t P = 0; P < Text.PartLines.size(); ++P) {
        const std::vector<std::uint64_t>& Values = Text.PartLines[P].Values;
        const int Part = static_cast<int>(P) + 1;
        for (size_t S = 0; S < Values.size() / 2; ++S) {
            const int Machine = static_cast<int>(Values[2 * S]) + 1;
            Times.SetCell(Part, Machine, IntToStr(static_cast<int>(Values[2 * S + 1])));
            RouteTable.SetCell(Part, static_cast<int>(S) + 1, IntToStr(Machine));
        }
    }
    return "";
}

} // namespace

bool IsStandardInstance(std::istream& In)
{
    const TShape Shape = ReadShape(In, "");
    return Shape.Standard && Shape.Refusal.empty() && Shape.Text.PartLineCount > 0;
}

bool TablesRead(TInstanceFormat Format, std::istream& In)
{
    if (Format == TInstanceFormat::None)
        return true;
    if (Format != TInstanceFormat::Standard)
        return false;
    const auto Counts = StatedCounts(In);
    return !Counts || (Counts->Parts <= MaxParts && Counts->Machines <= MaxMachines);
}

std::string ReadStandardInstance(std::istream& In, const std::string& Name, TCellTable& Times, TCellTable& RouteTable)
{
    const TShape Shape = ReadShape(In, Name);
    if (!Shape.Refusal.empty())
        return Shape.Refusal;
    if (!Shape.Standard)
        return NotAnInstance(Name);
    return FillTables(Shape.Text, Name, Times, RouteTable);
}

std::string LoadAnyInstance(std::istream& In, const std::string& Name, TCellTable& Times, TCellTable& RouteTable,
    const TMessageSink& Message, TRangeRule Range)
{
    const TShape Shape = ReadShape(In, Name);
    if (!Shape.Refusal.empty())
        return Shape.Refusal;
    if (Shape.Standard)
        return FillTables(Shape.Text, Name, Times, RouteTable);
    const std::string CannotRead = "Не удалось прочитать файл «" + Name + "».";
    const auto Rewind = [&In] {
        In.clear();
        return static_cast<bool>(In.seekg(0));
    };
    if (!Rewind())
        return CannotRead;
    // The whole file is checked before the tables are touched: a file that is not a data file would otherwise
    // empty them, and the next run or the close would write the empty tables over the user's data.
    if (std::string Refusal = CheckDataFile(In, Name, Range); !Refusal.empty())
        return Refusal;
    if (!Rewind())
        return CannotRead;
    LoadCheckedDataFrom(In, Times, RouteTable, Message);
    return "";
}
