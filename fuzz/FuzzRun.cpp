// A whole run from two tables of arbitrary cell texts: it ends with a conversion error, a refusal of the
// times, or a schedule that keeps every invariant; it always ends.

#include "Exception.h"
#include "RunSchedule.h"
#include "ScheduleInvariants.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Cell texts are drawn from pieces that matter to the conversions: digits, signs, blanks, hex prefixes,
// huge and negative numbers.
const char* const Pieces[] = { "0", "1", "2", "3", "5", "7", "9", "10", "11", "00", "-", "+", " ", "$", "0x", "x", "a",
    "F", "999999999", "2147483647", "2147483648", "-1", "500000000", "07", "\t", ".", "ю" };

class TBytes {
public:
    TBytes(const std::uint8_t* Data, std::size_t Size)
        : FData(Data)
        , FSize(Size)
    { }
    bool Empty() const { return FPos >= FSize; }
    std::uint8_t Next() { return FPos < FSize ? FData[FPos++] : 0; }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

std::string CellText(TBytes& In)
{
    const int Length = In.Next() % 4;
    std::string Text;
    for (int I = 0; I < Length; ++I)
        Text += Pieces[In.Next() % (sizeof(Pieces) / sizeof(Pieces[0]))];
    return Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TBytes In(Data, Size);
    TCellTable Times, Routes;
    // Each instruction fills one cell of one table; the byte stream says which and with what.
    while (!In.Empty()) {
        const std::uint8_t Where = In.Next();
        const int Col = 1 + In.Next() % 10;
        const int Row = In.Next() % 11; // row 0 too: the header row can be named by a route cell "0"
        TCellTable& Table = (Where & 1) ? Routes : Times;
        Table.SetCell(Col, Row == 0 && (Where & 2) ? 0 : (Row == 0 ? 1 : Row), CellText(In));
    }
    ShopModel Model;
    InitModel(Model);
    const TCellTable TimesBefore = Times, RoutesBefore = Routes;
    TRunResult Run;
    try {
        Run = RunSchedule(Model, Times, Routes, "", { (Size & 1) != 0, (Size & 2) != 0, true }, {});
    } catch (const EConvertError&) {
        if (!(Times == TimesBefore && Routes == RoutesBefore))
            std::abort(); // a refused save changes no table
        return 0;
    }
    if (!Run.TimeError.empty()) {
        if (Model.MachinesUsed != 0 || Model.BatchTime != 1)
            std::abort(); // a refused run leaves nothing scheduled
        for (const auto& Machine : Model.Machines)
            if (Machine.First)
                std::abort();
        return 0;
    }
    if (!Violation(Model).empty())
        std::abort();
    return 0;
}
