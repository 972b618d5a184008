// The data-file reader on arbitrary bytes: every stored cell is in range, and saving what was loaded and
// loading it again gives the same tables wherever the file can speak for them.

#include "DataFile.h"
#include "SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

bool IsPlainDecimal(const std::string& Text)
{
    try {
        return IntToStr(StrToInt(Text)) == Text;
    } catch (...) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TCellTable Times, Routes;
    int Messages = 0;
    const TMessageSink Count = [&](const std::string&, const std::string&, unsigned) { ++Messages; };
    std::istringstream In(std::string(reinterpret_cast<const char*>(Data), Size));
    LoadDataFrom(In, Times, Routes, Count);
    Check(Messages <= 1);

    for (int C = 0; C <= 10; ++C)
        for (int R = 0; R <= 10; ++R) {
            const bool Header = C == 0 || R == 0;
            Check(!Header || (Times.Cells(C, R).empty() && Routes.Cells(C, R).empty()));
            Check(Times.Cells(C, R).empty() || IsPlainDecimal(Times.Cells(C, R)));
            if (!Routes.Cells(C, R).empty()) {
                const int M = StrToInt(Routes.Cells(C, R));
                Check(M >= 1 && M <= 10 && IntToStr(M) == Routes.Cells(C, R));
                Check(!Times.Cells(C, M).empty()); // every step read came with its time
            }
        }

    const std::string Saved = FormatData(Times, Routes);
    TCellTable Times2, Routes2;
    std::istringstream Again(Saved);
    LoadDataFrom(Again, Times2, Routes2, Count);
    Check(Messages <= 1);
    Check(Routes2 == Routes);
    for (int C = 1; C <= 10; ++C)
        for (int M = 1; M <= 10; ++M) {
            bool Named = false;
            for (int K = 1; K <= 10; ++K)
                Named = Named || Routes.Cells(C, K) == IntToStr(M);
            // A time that no step names (its step fell past row 10) is the one thing a file cannot keep.
            Check(Times2.Cells(C, M) == (Named ? Times.Cells(C, M) : std::string()));
        }
    Check(FormatData(Times2, Routes2) == Saved);
    return 0;
}
