#include "DataFile.h"

#include "FileSystem.h"
#include "ShownLine.h"
#include "SysUtils.h"

#include <cstdint>
#include <fstream>
#include <limits>

namespace {

constexpr int LastNumber = 10; // parts and machines are numbered 1 to 10
constexpr int EndMarkerPart = 100; // a part number still 100 after reading means nothing more was read

// Pulls integers from the data leniently, so files written by hand or by other tools still load: white space
// (line ends included) separates them, CR bytes do not exist, 0x1A ends the data, and after the end or a failed
// read every later integer keeps its preset.
class TIntegerReader {
public:
    explicit TIntegerReader(std::streambuf& Buf)
        : FBuf(Buf)
    { }

    bool EndReached() const { return FEnd; }

    // Returns whether Value was read; it keeps its preset otherwise.
    bool Read(int& Value)
    {
        if (FEnd || FFailed)
            return false;
        SkipWhiteSpace();
        if (Peek() == Eof) {
            FEnd = true;
            return false;
        }
        bool Negative = false;
        if (Peek() == '+' || Peek() == '-') {
            Negative = Peek() == '-';
            Take();
            SkipWhiteSpace();
        }
        if (!IsDigit(Peek())) {
            FFailed = true;
            FEnd = Peek() == Eof;
            return false;
        }
        const std::int64_t Limit = std::int64_t(std::numeric_limits<int>::max()) + (Negative ? 1 : 0);
        std::int64_t Magnitude = 0;
        while (IsDigit(Peek())) {
            // Keep consuming digits after an overflow so the value is refused whole.
            if (Magnitude <= Limit)
                Magnitude = Magnitude * 10 + (Take() - '0');
            else
                Take();
        }
        if (Peek() == Eof)
            FEnd = true;
        if (Magnitude > Limit) {
            FFailed = true;
            return false;
        }
        Value = static_cast<int>(Negative ? -Magnitude : Magnitude);
        return true;
    }

private:
    static constexpr int Eof = -1;

    static bool IsDigit(int C) { return C >= '0' && C <= '9'; }
    static bool IsWhiteSpace(int C) { return C == ' ' || (C >= '\t' && C <= '\r'); }

    int Peek()
    {
        for (;;) {
            const auto C = FBuf.sgetc();
            if (C == std::char_traits<char>::eof() || C == 0x1A)
                return Eof;
            if (C != '\r')
                return C;
            FBuf.sbumpc();
        }
    }
    int Take()
    {
        const int C = Peek();
        FBuf.sbumpc();
        return C;
    }
    void SkipWhiteSpace()
    {
        while (IsWhiteSpace(Peek()))
            Take();
    }

    std::streambuf& FBuf;
    bool FEnd = false;
    bool FFailed = false;
};

void EmptyDataCells(TCellTable& Times, TCellTable& RouteTable)
{
    for (int C = 1; C <= LastNumber; ++C)
        for (int R = 1; R <= LastNumber; ++R) {
            Times.SetCell(C, R, "");
            RouteTable.SetCell(C, R, "");
        }
}

// Puts entries into the tables in the order the file gives them, each part's steps down its route column.
class TEntryStore {
public:
    TEntryStore(TCellTable& Times, TCellTable& RouteTable, const TMessageSink& Message)
        : FTimes(Times)
        , FRoutes(RouteTable)
        , FMessage(Message)
    {
        for (int& S : FStep)
            S = 1;
    }

    // Stores one entry, or shows the range message and returns false.
    bool Store(int Part, int Machine, int Time)
    {
        if (Part > LastNumber || Machine > LastNumber) {
            if (FMessage)
                FMessage("Номер детали или станка не может быть больше " + IntToStr(LastNumber), InputErrorCaption,
                    MB_OK | MB_ICONWARNING);
            return false;
        }
        if (Part < 1 || Machine < 1) {
            if (FMessage)
                FMessage("Номер детали или станка должен быть от 1 до 10", InputErrorCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        FTimes.SetCell(Part, Machine, IntToStr(Time));
        // Steps past row 10 are dropped by the table; the counter stops there so it can never overflow.
        FRoutes.SetCell(Part, FStep[Part], IntToStr(Machine));
        if (FStep[Part] <= LastNumber)
            ++FStep[Part];
        return true;
    }

private:
    TCellTable& FTimes;
    TCellTable& FRoutes;
    const TMessageSink& FMessage;
    int FStep[LastNumber + 1];
};

// Reads entries until the data end, a part number left at 100, or a number out of range.
void ReadEntries(TIntegerReader& Reader, TEntryStore& Store)
{
    while (!Reader.EndReached()) {
        int Part = EndMarkerPart;
        int Machine = 1;
        int Time = 0;
        Reader.Read(Part);
        Reader.Read(Machine);
        Reader.Read(Time);
        if (Part == EndMarkerPart || !Store.Store(Part, Machine, Time))
            return;
    }
}

// Reads the entries of a checked file, each one whole, until the data end or a number out of range.
void ReadCheckedEntries(TIntegerReader& Reader, TEntryStore& Store)
{
    for (;;) {
        int Part = 0;
        int Machine = 0;
        int Time = 0;
        if (!Reader.Read(Part))
            return;
        Reader.Read(Machine);
        Reader.Read(Time);
        if (!Store.Store(Part, Machine, Time))
            return;
    }
}

// One line of a file the user chose, checked byte by byte as it is read, so that a line without end (a
// binary file) costs no memory. Keeps the first bytes for the message.
class TLineCheck {
public:
    // Takes one byte of the line; line ends and CR bytes are not given.
    void Add(char C)
    {
        if (FKept.size() < ShownLineBytes)
            FKept += C;
        else
            FCut = true;
        if (FBad)
            return;
        if (C == ' ' || C == '\t') {
            EndNumber();
        } else if (C == '+' || C == '-') {
            FBad = FInNumber || FNumbers == 3;
            StartNumber(C == '-');
        } else if (C >= '0' && C <= '9') {
            if (!FInNumber) {
                FBad = FNumbers == 3;
                StartNumber(false);
            }
            ++FDigits;
            FMagnitude = FMagnitude * 10 + (C - '0');
            // The number must fit the reader's int; once it does not, the line is refused and no more digits add.
            if (FMagnitude > std::int64_t(std::numeric_limits<int>::max()) + (FNegative ? 1 : 0))
                FBad = true;
        } else {
            FBad = true;
        }
    }

    // False as soon as the line can no longer be a data line.
    bool Good() const { return !FBad; }
    // At the line's end: ends its last number; the line is then an entry (three numbers), blank, or neither.
    void End() { EndNumber(); }
    bool Entry() const { return !FBad && FNumbers == 3; }
    bool Blank() const { return !FBad && FNumbers == 0; }
    // Of an entry, its part (0) and its machine (1).
    std::int64_t Number(int Index) const { return FValues[Index]; }

    const std::string& Kept() const { return FKept; }
    bool Cut() const { return FCut; }

private:
    void StartNumber(bool Negative)
    {
        FInNumber = true;
        FNegative = Negative;
        FDigits = 0;
        FMagnitude = 0;
    }
    void EndNumber()
    {
        if (!FInNumber)
            return;
        FInNumber = false;
        if (FDigits == 0) {
            FBad = true; // a sign alone
            return;
        }
        if (FNumbers < 3)
            FValues[FNumbers] = FNegative ? -FMagnitude : FMagnitude;
        ++FNumbers;
    }
    int FNumbers = 0;
    std::int64_t FValues[3] = {};
    bool FInNumber = false;
    bool FNegative = false;
    int FDigits = 0;
    std::int64_t FMagnitude = 0;
    bool FBad = false;
    std::string FKept;
    bool FCut = false;
};

// Why a line of a file the user chose may not be opened for its part or machine number, or "": where the
// program's own file would stop with the range message, such a file is refused whole, so that the tables never
// hold part of it.
std::string RangeFault(const TLineCheck& Line, TRangeRule Range)
{
    if (!Line.Entry() || Range != TRangeRule::RefuseFile)
        return "";
    const std::int64_t Part = Line.Number(0);
    const std::int64_t Machine = Line.Number(1);
    if (Part > LastNumber || Machine > LastNumber)
        return "номер детали или станка больше " + IntToStr(LastNumber);
    if (Part < 1 || Machine < 1)
        return "номер детали или станка меньше 1";
    return "";
}

// Empties the data cells and fills them from In with Read, one way of reading entries.
void LoadEntries(std::istream& In, TCellTable& Times, TCellTable& RouteTable, const TMessageSink& Message,
    void (*Read)(TIntegerReader&, TEntryStore&))
{
    EmptyDataCells(Times, RouteTable);
    std::streambuf* Buf = In.rdbuf();
    if (!Buf)
        return;
    TIntegerReader Reader(*Buf);
    TEntryStore Store(Times, RouteTable, Message);
    try {
        Read(Reader, Store);
    } catch (const std::ios_base::failure&) {
        // A read error (a folder in place of the file, a failing disk) ends the data like its end would.
    }
}

} // namespace

void ForEachTimedStep(const TCellTable& Times, const TCellTable& RouteTable, const TStepVisitor& Visit)
{
    for (int C = 1; C <= LastNumber; ++C)
        for (int K = 1; K <= LastNumber; ++K) {
            const std::string& Route = RouteTable.Cells(C, K);
            if (Route.empty())
                continue;
            const int M = StrToInt(Route);
            // A machine number below 1 names no row of the time table, just like one above 10.
            if (M < 1)
                continue;
            const std::string& Time = Times.Cells(C, M);
            if (Time.empty())
                continue;
            Visit(C, M, StrToInt(Time));
        }
}

std::string FormatData(const TCellTable& Times, const TCellTable& RouteTable)
{
    std::string Bytes;
    ForEachTimedStep(Times, RouteTable, [&](int Part, int Machine, int Time) {
        Bytes += IntToStr(Part) + " " + IntToStr(Machine) + " " + IntToStr(Time) + "\r\n";
    });
    return Bytes;
}

bool WriteDataFile(const std::string& Bytes, const std::string& Path)
{
    return ReplaceFileContents(Path, Bytes);
}

bool SaveData(const TCellTable& Times, const TCellTable& RouteTable, const std::string& Path)
{
    return WriteDataFile(FormatData(Times, RouteTable), Path);
}

void LoadDataFrom(std::istream& In, TCellTable& Times, TCellTable& RouteTable, const TMessageSink& Message)
{
    LoadEntries(In, Times, RouteTable, Message, ReadEntries);
}

std::string CheckDataFile(std::istream& In, const std::string& Name, TRangeRule Range)
{
    const std::string NoData = "В файле нет данных: «" + Name + "».";
    std::streambuf* Buf = In.rdbuf();
    if (!Buf)
        return NoData;
    constexpr auto Eof = std::char_traits<char>::eof();
    std::uint64_t LineNumber = 1;
    bool AnyEntry = false;
    TLineCheck Line;
    try {
        for (;;) {
            auto C = Buf->sbumpc();
            // A 0x1A that ends the file is the old end-of-file mark, not part of the data.
            if (C == 0x1A && Buf->sgetc() == Eof)
                C = Eof;
            if (C == '\r')
                continue;
            if (C == Eof || C == '\n') {
                Line.End();
                if (!Line.Entry() && !Line.Blank())
                    break;
                if (const std::string Fault = RangeFault(Line, Range); !Fault.empty())
                    return "Файл «" + Name + "» не открыт: строка " + std::to_string(LineNumber) + ": " + Fault + ".";
                AnyEntry = AnyEntry || Line.Entry();
                if (C == Eof)
                    return AnyEntry ? "" : NoData;
                Line = {};
                ++LineNumber;
                continue;
            }
            Line.Add(static_cast<char>(C));
            if (!Line.Good()) {
                // Only the start of the line is shown; the rest need not be read.
                for (auto Next = Buf->sgetc(); Next != Eof && Next != '\n' && !Line.Cut(); Next = Buf->sgetc()) {
                    if (Next != '\r')
                        Line.Add(static_cast<char>(Next));
                    Buf->sbumpc();
                }
                break;
            }
        }
    } catch (const std::ios_base::failure&) {
        return "Не удалось прочитать файл «" + Name + "».";
    }
    return "Файл «" + Name + "» не является файлом данных: строка " + std::to_string(LineNumber) + " ("
        + ShownLine(Line.Kept(), Line.Cut()) + ") не состоит из трёх чисел «деталь станок время».";
}

void LoadCheckedDataFrom(std::istream& In, TCellTable& Times, TCellTable& RouteTable, const TMessageSink& Message)
{
    LoadEntries(In, Times, RouteTable, Message, ReadCheckedEntries);
}

bool LoadData(TCellTable& Times, TCellTable& RouteTable, const std::string& Path, const TMessageSink& Message)
{
    // Only a file is opened: a FIFO planted in its place would block the start, a device might never end.
    std::ifstream In;
    if (FileKind(Path) == TFileKind::File)
        In.open(PathFromUtf8(Path), std::ios::binary);
    if (!In.is_open()) {
        EmptyDataCells(Times, RouteTable);
        return false;
    }
    LoadDataFrom(In, Times, RouteTable, Message);
    return true;
}
