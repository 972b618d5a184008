#include "DataFile.h"

#include "SysUtils.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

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

    void Read(int& Value)
    {
        if (FEnd || FFailed)
            return;
        SkipWhiteSpace();
        if (Peek() == Eof) {
            FEnd = true;
            return;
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
            return;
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
            return;
        }
        Value = static_cast<int>(Negative ? -Magnitude : Magnitude);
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

void EmptyDataCells(TCellTable& Times, TCellTable& Routes)
{
    for (int C = 1; C <= LastNumber; ++C)
        for (int R = 1; R <= LastNumber; ++R) {
            Times.SetCell(C, R, "");
            Routes.SetCell(C, R, "");
        }
}

// A file the user marked read-only keeps its content, even for a user whose rights would allow the write.
bool MarkedReadOnly(const std::string& Path)
{
    struct stat St { };
    if (stat(Path.c_str(), &St) != 0)
        return false;
    return (St.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(Path.c_str(), W_OK) != 0;
}

bool WriteAll(int Fd, const std::string& Bytes)
{
    size_t Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t N = write(Fd, Bytes.data() + Done, Bytes.size() - Done);
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return false;
        Done += static_cast<size_t>(N);
    }
    return true;
}

// Reads entries until the data end, a part number left at 100, or a number out of range.
void ReadEntries(TIntegerReader& Reader, TCellTable& Times, TCellTable& Routes, const TMessageSink& Message)
{
    int Step[LastNumber + 1];
    for (int& S : Step)
        S = 1;
    while (!Reader.EndReached()) {
        int Part = EndMarkerPart;
        int Machine = 1;
        int Time = 0;
        Reader.Read(Part);
        Reader.Read(Machine);
        Reader.Read(Time);
        if (Part == EndMarkerPart)
            return;
        if (Part > LastNumber || Machine > LastNumber) {
            if (Message)
                Message("Номер детали или станка не может быть больше " + IntToStr(LastNumber), InputErrorCaption,
                    MB_OK | MB_ICONWARNING);
            return;
        }
        if (Part < 1 || Machine < 1) {
            if (Message)
                Message("Номер детали или станка должен быть от 1 до 10", InputErrorCaption, MB_OK | MB_ICONWARNING);
            return;
        }
        Times.SetCell(Part, Machine, IntToStr(Time));
        // Steps past row 10 are dropped by the table; the counter stops there so it can never overflow.
        Routes.SetCell(Part, Step[Part], IntToStr(Machine));
        if (Step[Part] <= LastNumber)
            ++Step[Part];
    }
}

} // namespace

void ForEachTimedStep(const TCellTable& Times, const TCellTable& Routes, const TStepVisitor& Visit)
{
    for (int C = 1; C <= LastNumber; ++C)
        for (int K = 1; K <= LastNumber; ++K) {
            const std::string& Route = Routes.Cells(C, K);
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

std::string FormatData(const TCellTable& Times, const TCellTable& Routes)
{
    std::string Bytes;
    ForEachTimedStep(Times, Routes, [&](int Part, int Machine, int Time) {
        Bytes += IntToStr(Part) + " " + IntToStr(Machine) + " " + IntToStr(Time) + "\r\n";
    });
    return Bytes;
}

bool WriteDataFile(const std::string& Bytes, const std::string& Path)
{
    if (MarkedReadOnly(Path))
        return false;
    std::string Temp = Path + ".XXXXXX";
    const int Fd = mkstemp(Temp.data());
    if (Fd < 0)
        return false;
    // mkstemp creates the file for its owner only; give it the rights a newly created data file gets.
    const mode_t Mask = umask(0);
    umask(Mask);
    bool Ok = fchmod(Fd, 0666 & ~Mask) == 0 && WriteAll(Fd, Bytes) && fsync(Fd) == 0;
    Ok = close(Fd) == 0 && Ok;
    Ok = Ok && rename(Temp.c_str(), Path.c_str()) == 0;
    if (!Ok)
        unlink(Temp.c_str());
    return Ok;
}

bool SaveData(const TCellTable& Times, const TCellTable& Routes, const std::string& Path)
{
    return WriteDataFile(FormatData(Times, Routes), Path);
}

void LoadDataFrom(std::istream& In, TCellTable& Times, TCellTable& Routes, const TMessageSink& Message)
{
    EmptyDataCells(Times, Routes);
    std::streambuf* Buf = In.rdbuf();
    if (!Buf)
        return;
    TIntegerReader Reader(*Buf);
    try {
        ReadEntries(Reader, Times, Routes, Message);
    } catch (const std::ios_base::failure&) {
        // A read error (a folder in place of the file, a failing disk) ends the data like its end would.
    }
}

bool LoadData(TCellTable& Times, TCellTable& Routes, const std::string& Path, const TMessageSink& Message)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In.is_open()) {
        EmptyDataCells(Times, Routes);
        return false;
    }
    LoadDataFrom(In, Times, Routes, Message);
    return true;
}
